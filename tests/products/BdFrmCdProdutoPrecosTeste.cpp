// The price and margin edits of the product window: the price entries and
// their warnings, the numeric exits, the save's price defaults, and the
// federal taxes' breakdown rows and detail dialog.
#include "ProdutosCadastroBanco.h"

#include "platform/Mensagens.h"
#include "products/FrmConsultaImpFederais.h"

#include <functional>

namespace {

// Each test opens the real product window on a database seeded here, types into its edits and
// labels, and then either calls the exit handler directly or clicks the button a user would. The
// outcome is read back as the window's formatted text, as the messages recorded by
// RespostasMensagem, or, for a save, from the Produto row. Regime, company flag and decimal places
// are globals, so a test that varies them sets them before it opens the window.
class BdFrmCdProdutoPrecos : public BancoProdutos {
protected:
    void SetUp() override
    {
        BancoProdutos::SetUp();
        // A skip or fatal failure inside the base SetUp only returns from that function, so it has
        // to be checked again here; otherwise the inserts below would run against a database that
        // was not prepared.
        if (IsSkipped() || HasFatalFailure()) return;
        // The state and tax regime are globals, set here as the starting point of each test. The
        // regime starts as "N", and the federal tax tests overwrite it case by case.
        gDsUf = QStringLiteral("SP");
        gTpEmpresa = QStringLiteral("N");
        sql("INSERT INTO Estado (dsUf, nrIcms) VALUES ('SP', 18)");
        // Two fiscal classes give the tax tests their contrast: code 5 carries PIS 0,65 and COFINS
        // 3, while code 6 exists but has both rates at zero.
        sql("INSERT INTO ClFiscal (cdCodigo, cdClassificacao, nrPIS, nrCOFINS) VALUES (5, '22021000', 0.65, 3)");
        sql("INSERT INTO ClFiscal (cdCodigo, cdClassificacao, nrPIS, nrCOFINS) VALUES (6, '22030000', 0, 0)");
        produto({12, "PAO DE QUEIJO"});
    }
    void TearDown() override
    {
        // The responders installed by the tests capture local variables by reference. Removing the
        // responder here as well covers a test that leaves early through a failed ASSERT, so no
        // later dialog can call into variables that are gone.
        Dialogos::removeRespondedor();
        BancoProdutos::TearDown();
    }

    // Product 12 on the data tab, being altered.
    std::unique_ptr<TFrmCdProduto> abreAlterando()
    {
        auto j = abre();
        // The order matters: the product has to be shown before the data tab is selected and the
        // alter button clicked, because altering works on the product being shown.
        mostraProduto(*j, 12);
        j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
        clica(j->BtnMdAlterar);
        return j;
    }

    static QStringList textos(const RespostasMensagem& r)
    {
        // Keeps the messages in the order they were shown. Tests compare the whole list, so an
        // extra or repeated warning fails as surely as a missing one.
        QStringList l;
        for (const auto& m : r.exibidas) l << m.texto;
        return l;
    }
};

const QString kAvisoSugerido = QStringLiteral("O preço de venda deste produto é menor que o preço sugerido!");

TEST_F(BdFrmCdProdutoPrecos, EntradasDePreco)
{
    // prepara fills the open window just before the price exit runs, and confere checks it
    // afterwards together with the warnings that the exit raised.
    struct Caso {
        const char* nome;
        const char* empresa;
        int casas;
        std::function<void(TFrmCdProduto&)> prepara;
        std::function<void(TFrmCdProduto&, const QStringList& avisos)> confere;
    };
    const Caso casos[] = {
        {"preco vazio com duas casas", "", 2,
         [](TFrmCdProduto& j) {
             // Against an acquisition cost of 4,00, an empty price counts as 0, so the margin is
             // (0 − 4) / 4 = −100%. Markup is relative to the price itself, and with a price of
             // zero it is expected to read 0,00 instead of dividing by it. The suggested price is
             // zero too, so no warning is due.
             j.LblAquisicao->setText(QStringLiteral("4,00"));
             j.LblPrecoSugerido->setText(QStringLiteral("0,000"));
             j.EdtValor->clear();
         },
         [](TFrmCdProduto& j, const QStringList& avisos) {
             EXPECT_EQ(j.EdtValor->text(), QStringLiteral("0,00"));
             EXPECT_EQ(j.EdtMargem->text(), QStringLiteral("-100,00"));
             EXPECT_EQ(j.EdtMarkup->text(), QStringLiteral("0,00"));
             EXPECT_TRUE(avisos.isEmpty()) << avisos.join(u'|').toStdString();
         }},
        {"preco vazio com tres casas", "", 3,
         [](TFrmCdProduto& j) {
             // With three decimal places an empty price is not left at zero: it becomes 0,001, the
             // smallest value that can be shown.
             j.LblPrecoSugerido->setText(QStringLiteral("0,000"));
             j.EdtValor->clear();
         },
         [](TFrmCdProduto& j, const QStringList&) { EXPECT_EQ(j.EdtValor->text(), QStringLiteral("0,001")); }},
        {"WOBRAL: o atacado segue o varejo", "WOBRAL", 2,
         [](TFrmCdProduto& j) { j.EdtValor->setText(QStringLiteral("100,00")); },
         [](TFrmCdProduto& j, const QStringList&) {
             // Under this flag the wholesale price is derived from the retail one: 100 / 0,85 =
             // 117,647, shown as 117,65. The wholesale margin and markup edits are locked, since
             // they no longer decide that price.
             EXPECT_EQ(j.EdtVlatacado->text(), QStringLiteral("117,65"));
             EXPECT_FALSE(j.EdtMargem_A->isEnabled());
             EXPECT_FALSE(j.EdtMarkup_A->isEnabled());
         }},
        {"abaixo do sugerido", "", 2,
         [](TFrmCdProduto& j) {
             j.LblPrecoSugerido->setText(QStringLiteral("50,000"));
             j.EdtValor->setText(QStringLiteral("40,00"));
         },
         [](TFrmCdProduto& j, const QStringList& avisos) {
             EXPECT_EQ(avisos, QStringList{kAvisoSugerido});
             // the price stays; the suggested price is now the price
             EXPECT_EQ(j.EdtValor->text(), QStringLiteral("40,00"));
             // The two decimals show that the label was really rewritten from the price, as it
             // started out as 50,000 with three.
             EXPECT_EQ(j.LblPrecoSugerido->text(), QStringLiteral("40,00"));
         }},
        {"abaixo do sugerido em MIRTALE", "MIRTALE", 2,
         [](TFrmCdProduto& j) {
             j.LblPrecoSugerido->setText(QStringLiteral("50,000"));
             // The same shortfall of 40 against 50 as in the case above, but under this flag no
             // warning is expected. Typing "40" without decimals also shows that the exit still
             // formats the price when it stays silent.
             j.EdtValor->setText(QStringLiteral("40"));
         },
         [](TFrmCdProduto& j, const QStringList& avisos) {
             EXPECT_TRUE(avisos.isEmpty()) << avisos.join(u'|').toStdString();
             EXPECT_EQ(j.EdtValor->text(), QStringLiteral("40,00"));
         }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Flag and decimal places are assigned for every case, even when empty or at the usual
        // two, so that nothing carries over from the case before. They come before abreAlterando
        // so that the window opens under them.
        gFlagEmpresa = QString::fromLatin1(k.empresa);
        gCasasPreco = k.casas;
        RespostasMensagem respostas;
        auto j = abreAlterando();
        k.prepara(*j);
        // Drops whatever was shown while opening the window and preparing the case, leaving
        // confere with the warnings of the exit alone.
        respostas.exibidas.clear();
        EXPECT_TRUE(j->EdtValorExit());
        k.confere(*j, textos(respostas));
    }
}

TEST_F(BdFrmCdProdutoPrecos, PrecoIgualAoCustoFinalSoAvisaDoCustoFinal)
{
    RespostasMensagem respostas;
    auto j = abreAlterando();
    // The price of 80 equals the final cost and is also below the suggested 90, so two warnings
    // could apply. Only the one about the final cost may appear, which pins the order of the
    // checks and that the first one ends them. Equality counts as too low; the price is above the
    // acquisition cost of 70.
    j->LblAquisicao->setText(QStringLiteral("70,00"));
    j->LblCustoFinal->setText(QStringLiteral("80,00"));
    j->LblPrecoSugerido->setText(QStringLiteral("90,000"));
    j->EdtValor->setText(QStringLiteral("80,00"));
    respostas.exibidas.clear();
    EXPECT_TRUE(j->VerificaPrecoVarejo());
    EXPECT_EQ(textos(respostas),
              QStringList{QStringLiteral("O preço de venda deste produto é menor ou igual ao custo final do mesmo!")});
    EXPECT_EQ(respostas.exibidas.first().icone, Mensagem::Icone::Nenhum);
    EXPECT_EQ(j->EdtValor->text(), QStringLiteral("80,00"));
}

TEST_F(BdFrmCdProdutoPrecos, MarkupNaJanela)
{
    RespostasMensagem respostas;
    auto j = abreAlterando();
    // Taxes, freight and fixed costs are set to zero so that the purchase price of 70 is the whole
    // cost and the figures below can be worked out by hand.
    for (QLineEdit* e : {j->EdtIcms, j->EdtIpi, j->EdtFrete, j->EdtRedIcmComp, j->EdtOutrosImpostos, j->EdtCustoFixo,
                         j->EdtValorImposto})
        e->setText(QStringLiteral("0,00"));
    j->LblIcmsC01->setText(QStringLiteral("0,00"));
    j->EdtValCompra->setText(QStringLiteral("70,00"));
    j->LblMargem->setText(QStringLiteral("0,000"));
    j->EdtValor->setText(QStringLiteral("150,00"));
    j->EdtMarkup->setText(QStringLiteral("30"));
    // Markup is a share of the sale price: 70 / (1 − 0,30) = 100. The margin is a share of the
    // cost, (100 − 70) / 70 = 42,86%. It is taken from the suggested price and not from the 150 in
    // the price edit, which would give 114,29%.
    EXPECT_TRUE(j->EdtMarkupExit());
    EXPECT_EQ(j->EdtMarkup->text(), QStringLiteral("30,00"));
    EXPECT_EQ(j->LblPrecoSugerido->text(), QStringLiteral("100,000"));
    EXPECT_EQ(j->EdtMargem->text(), QStringLiteral("42,86"));
    EXPECT_EQ(j->EdtValor->text(), QStringLiteral("150,00"));  // altered, not new: the price stays

    // Two commas make the text unreadable as a number. The exit returns false after its message,
    // and the suggested price computed from the earlier valid markup stays.
    j->EdtMarkup->setText(QStringLiteral("1,2,3"));
    EXPECT_FALSE(j->EdtMarkupExit());
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Valor inválido!"));
    EXPECT_EQ(j->LblPrecoSugerido->text(), QStringLiteral("100,000"));
}

TEST_F(BdFrmCdProdutoPrecos, SaidasDosCampos)
{
    RespostasMensagem respostas;
    auto j = abreAlterando();
    // leaving the "Especificações" page's edit rewrites "Geral"'s own
    j->PgCtrolDadosProdutos->setCurrentWidget(j->TbSheetMdEspecificacao);
    j->EdtPedidoEspecifc->setReadOnly(false);
    j->EdtQtdReal->setReadOnly(false);
    j->EdtQtdReal->setText(QStringLiteral("2,5"));
    j->EdtPedidoEspecifc->setText(QStringLiteral("7"));
    // The exit is driven by real focus changes: the edit must first receive focus and then lose it
    // to another one. That is why its page is made current beforehand, since a widget on a hidden
    // page cannot take focus.
    j->EdtPedidoEspecifc->setFocus();
    j->EdtEstoqueEspecifc->setFocus();
    EXPECT_EQ(j->EdtQtdReal->text(), QStringLiteral("2,500"));
    EXPECT_EQ(j->EdtPedidoEspecifc->text(), QStringLiteral("7"));

    // an empty other-taxes rate is 0 and the composition runs
    j->EdtOutrosImpostos->clear();
    // 999,99 is a marker that the composition would not produce. If it is gone after the exit, the
    // acquisition cost was calculated again.
    j->LblAquisicao->setText(QStringLiteral("999,99"));
    EXPECT_TRUE(j->EdtOutrosImpostosExit());
    EXPECT_EQ(j->EdtOutrosImpostos->text(), QStringLiteral("0,00"));
    EXPECT_NE(j->LblAquisicao->text(), QStringLiteral("999,99"));
    EXPECT_EQ(j->LblOutrosImpostos->text(), QStringLiteral("0,00"));

    // a margin that is no number changes nothing
    const QString sugerido = j->LblPrecoSugerido->text();
    // Both results are remembered before the bad margin is typed, so the test can tell that the
    // exit stopped before recalculating anything. The typed text is also expected to remain, so
    // that the user can correct it.
    const QString custo = j->LblCustoFinal->text();
    respostas.exibidas.clear();
    j->EdtMargem->setText(QStringLiteral("1,2,3"));
    EXPECT_FALSE(j->EdtMargemExit());
    EXPECT_EQ(textos(respostas), QStringList{QStringLiteral("Valor inválido!")});
    EXPECT_EQ(respostas.exibidas.first().titulo, QStringLiteral("Erro"));
    EXPECT_EQ(j->EdtMargem->text(), QStringLiteral("1,2,3"));
    EXPECT_EQ(j->LblPrecoSugerido->text(), sugerido);
    EXPECT_EQ(j->LblCustoFinal->text(), custo);
}

TEST_F(BdFrmCdProdutoPrecos, NovoComPrecoDeCompraZeroGravaDezCentavos)
{
    RespostasMensagem respostas;
    auto j = abre();
    novoPreenchido(*j);
    // The supplier's exit is what fills in the supplier's state. It is called by hand because the
    // combo is filled without focus moving, and the assertion stops the test early if the state
    // did not arrive.
    j->CbxCdFornecedorExit();
    ASSERT_EQ(j->Edt_Uf_Forneced->text(), QStringLiteral("SP"));
    // no sale ICMS on the price
    j->EdtValorImposto->setText(QStringLiteral("0,00"));
    j->LblIcmsC01->setText(QStringLiteral("0,00"));
    // A purchase price of zero is what the save has to replace by 0,10. The other taxes and the
    // fixed cost are cleared as well, so the final costs have nothing to add to that amount.
    j->EdtValCompra->setText(QStringLiteral("0"));
    j->EdtOutrosImpostos->setText(QStringLiteral("0,00"));
    j->EdtCustoFixo->setText(QStringLiteral("0,00"));
    clica(j->BtnMdSalvar);
    ASSERT_EQ(conta("SELECT COUNT(*) FROM Produto WHERE nmProduto = 'GUARANA 2L'"), 1)
        << textos(respostas).join(u'|').toStdString();
    Consulta p(db());
    // The values are read from the stored row and not from the window, because the default is
    // applied by the save and it is the saved amount that counts.
    p.sql(QStringLiteral("SELECT vlCompra, nrCustofinal_v, nrCustofinal_a FROM Produto WHERE nmProduto = 'GUARANA 2L'"))
        .exec();
    ASSERT_TRUE(p.next());
    EXPECT_EQ(p.moeda(QStringLiteral("vlCompra")), Moeda::deTexto(QStringLiteral("0,10")));
    // without sale taxes nor costs on the price, the final costs are the 0,10
    EXPECT_EQ(p.moeda(QStringLiteral("nrCustofinal_v")), Moeda::deTexto(QStringLiteral("0,10")));
    EXPECT_EQ(p.moeda(QStringLiteral("nrCustofinal_a")), Moeda::deTexto(QStringLiteral("0,10")));
}

// The federal taxes of a Lucro Presumido product: NCM 5 (PIS 0,65, COFINS
// 3,00), other taxes 11,33 without deduction, retail 100 and wholesale 80.
struct CasoFederal {
    const char* nome;
    const char* regime;
    // Runs after the common fields are filled, so a case needs to state only what differs from the
    // standard product.
    std::function<void(TFrmCdProduto&)> prepara;
    // the dialog: LblImpFederais, then its edits in the order of campos below
    const char* rotulo;
    const char* valores[18];
};

// These are object names for findChild, so spelling and case must match the dialog exactly,
// including the mix of "edt" and "Edt". The order has to stay in step with valores: credits first,
// then PIS, COFINS and IR + CSLL debits, and the federal totals last.
const char* const kCamposFederais[18] = {
    "edtAliqPisC",      "edtPisCredito",    "edtAliqCofinsC",   "edtCofinsCredito", "edtTotalAliqCredito",
    "edtTotalCredito",  "edtAliqPisD",      "EdtPisDebitoV",    "EdtPisDebitoA",    "edtAliqCofinsD",
    "EdtCofinsDebitoV", "EdtCofinsDebitoA", "edtAliqIRCSSL",    "edtIRCSSLV",       "edtIRCSSLA",
    "edtTotalFederal",  "edtTotalFederalV", "edtTotalFederalA"};

TEST_F(BdFrmCdProdutoPrecos, DetalheDosImpostosFederais)
{
    // Worked for the first case: PIS takes 0,65 of 100 and 0,52 of 80, COFINS 3,00 and 2,40. What
    // is left of the rate, 11,33 − 0,65 − 3,00 = 7,68, goes to IR + CSLL, giving 7,68 and 6,14.
    // Regime "R" adds credits on the purchase price of 40: 0,26 + 1,20 = 1,46. Without PIS and
    // COFINS rates the whole 11,33 falls to IR + CSLL.
    const CasoFederal casos[] = {
        {"lucro presumido", "N", [](TFrmCdProduto&) {}, "IR + CSLL",
         {"0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,65", "0,65", "0,52", "3,00", "3,00", "2,40", "7,68",
          "7,68", "6,14", "11,33", "11,33", "9,06"}},
        {"lucro real", "R", [](TFrmCdProduto&) {}, "IR + CSLL",
         {"0,65", "0,26", "3,00", "1,20", "3,65", "1,46", "0,65", "0,65", "0,52", "3,00", "3,00", "2,40", "7,68",
          "7,68", "6,14", "11,33", "11,33", "9,06"}},
        {"NCM monofasico", "N", [](TFrmCdProduto& j) { j.edtcdclass->setText(QStringLiteral("6")); }, "IR + CSLL",
         {"0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "11,33",
          "11,33", "9,06", "11,33", "11,33", "9,06"}},
        {"sem NCM", "N", [](TFrmCdProduto& j) { j.edtcdclass->clear(); }, "IR + CSLL",
         {"0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "11,33",
          "11,33", "9,06", "11,33", "11,33", "9,06"}},
        {"remarcacao: os precos novos", "N",
         [](TFrmCdProduto& j) {
             // With the repricing switch on, the debits are based on the new prices, 200 and 160,
             // instead of 100 and 80. The rates stay and the amounts double, so PIS becomes 1,30
             // and 1,04. The wholesale total is 160 × 11,33% = 18,128, shown as 18,13.
             j.edtValorNovo->setText(QStringLiteral("200,00"));
             j.edtVlAtacadoNovo->setText(QStringLiteral("160,00"));
             gInformarRemarcacao = true;
         },
         "IR + CSLL",
         {"0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,65", "1,30", "1,04", "3,00", "6,00", "4,80", "7,68",
          "15,36", "12,29", "11,33", "22,66", "18,13"}},
    };
    for (const CasoFederal& k : casos) {
        SCOPED_TRACE(k.nome);
        gTpEmpresa = QString::fromLatin1(k.regime);
        gInformarRemarcacao = false;
        RespostasMensagem respostas;
        auto j = abreAlterando();
        ASSERT_FALSE(j->btnImpFederais->isHidden());
        ASSERT_TRUE(j->btnImpFederais->isEnabled());
        EXPECT_EQ(j->btnImpFederais->toolTip(), QStringLiteral("Visualizar impostos federais"));
        j->edtcdclass->setText(QStringLiteral("5"));
        j->EdtValCompra->setText(QStringLiteral("40,00"));
        j->EdtValor->setText(QStringLiteral("100,00"));
        j->EdtVlatacado->setText(QStringLiteral("80,00"));
        j->EdtOutrosImpostos->setText(QStringLiteral("11,33"));
        j->Desc_Federal = 0;
        k.prepara(*j);
        QString titulo, rotulo;
        QStringList valores;
        bool somenteLeitura = true;
        // The click blocks while the dialog is open, so its contents must be collected in here. A
        // missing edit is recorded as "?" and clears somenteLeitura, which shows up as a failed
        // comparison and not as a crash. Returning Rejected closes the dialog.
        Dialogos::instalaRespondedor([&](QDialog* d) {
            titulo = d->windowTitle();
            rotulo = d->findChild<QLabel*>(QStringLiteral("LblImpFederais"))->text();
            for (const char* nome : kCamposFederais) {
                auto* e = d->findChild<QLineEdit*>(QString::fromLatin1(nome));
                valores << (e ? e->text() : QStringLiteral("?"));
                somenteLeitura = somenteLeitura && e && e->isReadOnly();
            }
            return int(QDialog::Rejected);
        });
        j->btnImpFederais->click();
        Dialogos::removeRespondedor();
        EXPECT_EQ(titulo, QStringLiteral("Detalhamento dos Impostos Federais"));
        EXPECT_EQ(rotulo, QString::fromLatin1(k.rotulo));
        QStringList esperado;
        for (const char* v : k.valores) esperado << QString::fromLatin1(v);
        EXPECT_EQ(valores, esperado);
        EXPECT_TRUE(somenteLeitura);
        EXPECT_TRUE(respostas.exibidas.isEmpty());
    }
}

// The rates cannot be read: the dialog is not shown and nothing is said.
TEST_F(BdFrmCdProdutoPrecos, DetalheQueFalhaNaoMostraNada)
{
    RespostasMensagem respostas;
    auto j = abreAlterando();
    j->edtcdclass->setText(QStringLiteral("5"));
    bool mostrado = false;
    Dialogos::instalaRespondedor([&](QDialog*) {
        mostrado = true;
        return int(QDialog::Rejected);
    });
    // The table is renamed only once the window is open and the class typed in, so that the
    // failure happens in the click itself. It gets its name back before the checks, leaving the
    // schema whole even if one of them fails.
    executa(db(), QStringLiteral("ALTER TABLE ClFiscal RENAME TO ClFiscalFora"));
    j->btnImpFederais->click();
    executa(db(), QStringLiteral("ALTER TABLE ClFiscalFora RENAME TO ClFiscal"));
    EXPECT_FALSE(mostrado);
    EXPECT_TRUE(respostas.exibidas.isEmpty());
    EXPECT_TRUE(j->isEnabled());
}

TEST_F(BdFrmCdProdutoPrecos, DialogoNoSimplesZeraPisECofins)
{
    gTpEmpresa = QStringLiteral("S");
    // The dialog is built directly, with purchase 40, retail 100, wholesale 80 and a federal rate
    // of 4. The window hides its button under regime "S", so this path cannot be reached by a
    // click.
    TFormConsultaImpFederais d(nullptr, QStringLiteral("5"), Moeda::inteiro(40), Moeda::inteiro(100),
                               Moeda::inteiro(80), Moeda::deTexto(QStringLiteral("4")));
    EXPECT_EQ(d.LblImpFederais->text(), QStringLiteral("Simples"));
    EXPECT_EQ(d.EdtPisDebitoV->text(), QStringLiteral("0,00"));
    EXPECT_EQ(d.edtAliqPisD->text(), QStringLiteral("0,00"));
    EXPECT_EQ(d.edtTotalCredito->text(), QStringLiteral("0,00"));
    // the looked-up rates still come off the federal rate
    EXPECT_EQ(d.edtAliqIRCSSL->text(), QStringLiteral("0,35"));
}

TEST_F(BdFrmCdProdutoPrecos, LinhasDosImpostosFederaisNaComposicao)
{
    struct Caso {
        const char* regime;
        const char* pis;
        // credit rate, credit, debit rate, retail, wholesale, IR+CSLL rate, retail, wholesale
        const char* linhas[8];
    };
    // PIS and COFINS are joined in one row here: 0,65 + 3,00 = 3,65% on 100 and on 80 gives 3,65
    // and 2,92. With PIS at zero the joint rate drops to 3,00 and IR + CSLL rises to 11,33 − 3,00
    // = 8,33, or 6,66 on wholesale. Regime "S" leaves every row at zero.
    const Caso casos[] = {
        {"N", "0,65", {"0,00", "0,00", "3,65", "3,65", "2,92", "7,68", "7,68", "6,14"}},
        {"R", "0,65", {"3,65", "1,46", "3,65", "3,65", "2,92", "7,68", "7,68", "6,14"}},
        {"N", "0", {"0,00", "0,00", "3,00", "3,00", "2,40", "8,33", "8,33", "6,66"}},
        {"S", "0,65", {"0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.regime) + " " + k.pis);
        gTpEmpresa = QString::fromLatin1(k.regime);
        RespostasMensagem respostas;
        auto j = abreAlterando();
        EXPECT_EQ(!j->btnImpFederais->isHidden(), gTpEmpresa.texto() != u"S");
        j->Edit9->setText(QString::fromLatin1(k.pis));
        j->Edit11->setText(QStringLiteral("3,00"));
        j->EdtOutrosImpostos->setText(QStringLiteral("11,33"));
        j->EdtValCompra->setText(QStringLiteral("40,00"));
        // The sale amounts are provided through the suggested price labels, 100 retail and 80
        // wholesale, whereas the dialog test fills the price edits.
        j->LblPrecoSugerido->setText(QStringLiteral("100,000"));
        j->LblPrecoSugerido_A->setText(QStringLiteral("80,000"));
        ASSERT_TRUE(j->detalharImpostosFederais());
        // Must list the widgets in the order given for linhas, as the two lists are compared
        // position by position.
        const QStringList obtido = {j->edtAliqCredPisCofins->text(), j->lblCredPisCofins->text(),
                                    j->lblAliqDebPisCofins->text(),  j->lblDebPisCofins->text(),
                                    j->lblDebPisCofins_A->text(),    j->lblAliqDebIrCsll->text(),
                                    j->lblDebIrCsll->text(),         j->lblDebIrCsll_A->text()};
        QStringList esperado;
        for (const char* l : k.linhas) esperado << QString::fromLatin1(l);
        EXPECT_EQ(obtido, esperado);
    }
}

}  // namespace
