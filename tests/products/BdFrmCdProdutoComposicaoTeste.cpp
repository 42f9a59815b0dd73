// The price composition tab on the product window: the substitution fields'
// layout by regime and situation code, the substitute rate's question, the
// figures of a load and the remarking markers.
#include "ProdutosCadastroBanco.h"

#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

namespace {

// Loads product 12 with known tax figures and compares what the composition tab shows. The tests
// set the regime and other globals before opening the window, then either read the loaded figures
// or call the window's handlers directly.
class BdFrmCdProdutoComposicao : public BancoProdutos {
protected:
    void SetUp() override
    {
        BancoProdutos::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        gDsUf = QStringLiteral("SP");
        // Stored as a fraction: 0.04 appears in EdtOutrosImpostos as 4,00 under regime S.
        gAliquotaSimples = 0.04;
        sql("INSERT INTO Estado (dsUf, nrIcms) VALUES ('SP', 18)");
        // The situation codes must be in the table for the combo to list them, otherwise situacao
        // cannot select them. Codes 000, 060 and 0102 are used by the tests too but are not
        // inserted here.
        for (const char* cst : {"010", "030", "070", "090", "0500", "0202", "0300"})
            Consulta(db())
                .sql(QStringLiteral("INSERT INTO CodigoST (dsSituacaoTributaria, dsDescricao) VALUES (:C, 'X')"))
                .bind(QStringLiteral(":C"), QString::fromLatin1(cst))
                .exec();
        produto({12, "PAO DE QUEIJO"});
        // These figures feed the expected texts: the margin 35.5 is shown as 35,50, and 12 % of
        // ICMS on a purchase of 100 gives 12,00.
        sql("UPDATE Produto SET MVAST = 35.5, nrIcms = 12, nrIpi = 10, nrFrete = 5, vlCompra = 100 "
            "WHERE cdProduto = 12");
    }

    // The product loaded on the data tab.
    std::unique_ptr<TFrmCdProduto> abreCarregado()
    {
        auto j = abre();
        pesquisa(*j, QStringLiteral("Código"), QStringLiteral("12"));
        // Calls the grid's double-click handler directly to load the row found by the search.
        j->DBGrid1DblClick();
        return j;
    }

    // Selects a situation code with the combo's signals blocked, so that nothing connected to them
    // runs and the test itself decides when the fields are reconfigured. A code that is not listed
    // gives index -1 and fails the assertion.
    static void situacao(TFrmCdProduto& j, const char* cst)
    {
        const QSignalBlocker sem(j.CbxST);
        j.CbxST->setCurrentIndex(j.CbxST->findText(QString::fromLatin1(cst)));
        ASSERT_GE(j.CbxST->currentIndex(), 0) << cst;
    }
};

TEST_F(BdFrmCdProdutoComposicao, CamposDaMVAPorRegimeESituacao)
{
    // Which margin is left showing: neither, EdtMVAST with its label (Cobrada), or EdtMVASTRET
    // with Image2 (Retida).
    enum Mostra { Nenhum, Cobrada, Retida };
    struct Caso {
        const char* regime;
        const char* cst;
        bool checado;
        Mostra mostra;
        // When true, the substitute rate must end up read-only and zeroed.
        bool taxaTravada;
    };
    // Under N, code 000 follows the check box: ticked shows EdtMVAST with the rate still editable,
    // unticked shows neither margin. Under S, a ticked box shows EdtMVAST for 0202 but has no
    // effect for 0102.
    const Caso casos[] = {
        {"N", "010", false, Cobrada, true},   {"N", "030", false, Cobrada, true}, {"N", "060", false, Retida, false},
        {"N", "070", false, Retida, false},   {"N", "090", false, Retida, false}, {"N", "000", true, Cobrada, false},
        {"N", "000", false, Nenhum, false},   {"S", "0500", false, Retida, false},
        {"S", "0202", true, Cobrada, true},   {"S", "0102", true, Nenhum, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.regime) + " " + k.cst);
        gTpEmpresa = QString::fromLatin1(k.regime);
        gFlagEmpresa = QStringLiteral("DRUVENTAL");  // the check box is shown
        RespostasMensagem respostas;
        auto j = abreCarregado();
        situacao(*j, k.cst);
        // The starting texts differ from the results expected of a change: a locked rate goes from
        // 12,00 to 0,00, a margin of 0 is replaced by the stored 35,50, and 7,5 becomes 4,00 under
        // S but stays unformatted under N.
        j->Edt_IcmsSub->setText(QStringLiteral("12,00"));
        j->EdtMVAST->setText(QStringLiteral("0"));
        j->EdtMVASTRET->setText(QStringLiteral("0"));
        j->EdtOutrosImpostos->setText(QStringLiteral("7,5"));
        j->CkbMVAST->setChecked(k.checado);
        // Read before the call, because the Retida rows expect this state to be kept rather than a
        // fixed value.
        const bool travadaAntes = j->Edt_IcmsSub->isReadOnly();  // the display mode's
        ASSERT_TRUE(j->ConfigurarCamposMVA());
        // isHidden tells whether the widget itself was hidden; isVisible would also be false for a
        // shown field on a tab that is not in front.
        EXPECT_EQ(!j->EdtMVAST->isHidden(), k.mostra == Cobrada);
        EXPECT_EQ(!j->lblMVAST->isHidden(), k.mostra == Cobrada);
        EXPECT_EQ(!j->EdtMVASTRET->isHidden(), k.mostra == Retida);
        EXPECT_EQ(!j->Image2->isHidden(), k.mostra == Retida);
        if (k.mostra == Cobrada) {
            EXPECT_EQ(j->EdtMVAST->text(), QStringLiteral("35,50"));
        }
        if (k.mostra == Retida) {
            EXPECT_EQ(j->EdtMVASTRET->text(), QStringLiteral("35,50"));
        }
        // the retained margin leaves the rate as it was
        EXPECT_EQ(j->Edt_IcmsSub->isReadOnly(), k.mostra == Retida ? travadaAntes : k.taxaTravada);
        EXPECT_EQ(j->Edt_IcmsSub->text(), k.taxaTravada ? QStringLiteral("0,00") : QStringLiteral("12,00"));
        EXPECT_EQ(j->EdtOutrosImpostos->text(),
                  gTpEmpresa.texto() == u"S" ? QStringLiteral("4,00") : QStringLiteral("7,5"));
    }
}

// Under regime S, a code that lays out no fields still refreshes the Simples rate, and a margin
// already typed is not overwritten by the stored one.
TEST_F(BdFrmCdProdutoComposicao, SimplesSoAliquotaEMargemDigitadaFica)
{
    gTpEmpresa = QStringLiteral("S");
    RespostasMensagem respostas;
    auto j = abreCarregado();
    // Starts from 0500 so that the retained margin is showing and the next code can be seen to
    // leave it alone.
    situacao(*j, "0500");
    j->ConfigurarCamposMVA();
    ASSERT_FALSE(j->EdtMVASTRET->isHidden());
    // "0300" changes no field but the Simples rate
    situacao(*j, "0300");
    j->EdtOutrosImpostos->setText(QStringLiteral("9"));
    j->EdtMVASTRET->setText(QStringLiteral("40,00"));
    j->ConfigurarCamposMVA();
    EXPECT_FALSE(j->EdtMVASTRET->isHidden());
    EXPECT_EQ(j->EdtMVASTRET->text(), QStringLiteral("40,00"));
    EXPECT_EQ(j->EdtOutrosImpostos->text(), QStringLiteral("4,00"));
    // Back on a code that does handle the retained margin: 40,00 must survive, because the stored
    // 35,50 only replaces a zero.
    situacao(*j, "0500");
    j->ConfigurarCamposMVA();
    EXPECT_EQ(j->EdtMVASTRET->text(), QStringLiteral("40,00"));
}

TEST_F(BdFrmCdProdutoComposicao, TaxaSubstitutaPerguntaForaDe60E500)
{
    struct Caso {
        const char* regime;
        const char* cst;
        bool pergunta;
        QMessageBox::StandardButton resposta;
        // The text left in the rate edit: 17 is reformatted to 17,00 unless the question is
        // answered with Yes.
        const char* fica;
    };
    // The rows without a question still carry Yes, so a question asked by mistake would be
    // answered with Yes and zero the rate.
    const Caso casos[] = {
        {"N", "070", true, QMessageBox::Yes, "0,00"},
        {"N", "070", true, QMessageBox::No, "17,00"},
        {"N", "060", false, QMessageBox::Yes, "17,00"},
        {"S", "0500", false, QMessageBox::Yes, "17,00"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.cst) + (k.resposta == QMessageBox::Yes ? " sim" : " nao"));
        gTpEmpresa = QString::fromLatin1(k.regime);
        RespostasMensagem respostas;
        auto j = abreCarregado();
        situacao(*j, k.cst);
        // Forgets any message from the load, since the check below looks at the first one.
        respostas.exibidas.clear();
        // A marker text that the composition has to overwrite, which shows that it ran whether or
        // not the question came up.
        j->LblAquisicao->setText(QStringLiteral("999,99"));
        j->Edt_IcmsSub->setText(QStringLiteral("17"));
        respostas.respostas.enqueue(k.resposta);
        j->Edt_IcmsSubExit();
        // The emptiness test comes first because first() must not be called on an empty list.
        const bool perguntou = !respostas.exibidas.isEmpty()
                               && respostas.exibidas.first().texto.startsWith(u"Não existe alíquota de ICMS Substituto");
        EXPECT_EQ(perguntou, k.pergunta);
        if (perguntou) {
            EXPECT_EQ(respostas.exibidas.first().texto,
                      QStringLiteral("Não existe alíquota de ICMS Substituto para CSOSN ou CST diferentes de 60 ou "
                                     "500.\n\nDeseja zerar esse campo?"));
            EXPECT_EQ(respostas.exibidas.first().icone, Mensagem::Icone::Informacao);
        }
        EXPECT_EQ(j->Edt_IcmsSub->text(), QString::fromLatin1(k.fica));
        // the composition ran again
        EXPECT_NE(j->LblAquisicao->text(), QStringLiteral("999,99"));
    }
}

// Follows a load through the whole composition at the stored price of 200, without any message.
TEST_F(BdFrmCdProdutoComposicao, CargaCompoeNosPrecosArmazenados)
{
    gTpEmpresa = QStringLiteral("N");
    sql("UPDATE Produto SET vlPreco = 200, vlAtacado = 180, nrOutrosImpostos = 10, nrCustoFixo = 5 "
        "WHERE cdProduto = 12");
    RespostasMensagem respostas;
    auto j = abreCarregado();
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
    EXPECT_EQ(j->LblIcms->text(), QStringLiteral("12,00"));
    EXPECT_EQ(j->LblAquisicao->text(), QStringLiteral("102,40"));
    EXPECT_EQ(j->LblPrecoSugerido->text(), QStringLiteral("200,00"));
    // Other taxes and fixed cost are percentages of the sale price, not of the purchase: 10 % and
    // 5 % of 200 give 20,00 and 10,00.
    EXPECT_EQ(j->LblOutrosImpostos->text(), QStringLiteral("20,00"));
    EXPECT_EQ(j->LblCustoFixo->text(), QStringLiteral("10,00"));
    // T1 is 18 %: 36,00 of sale ICMS
    EXPECT_EQ(j->LblIcmsC02->text(), QStringLiteral("36,00"));
    // 102,40 of acquisition + 20,00 + 10,00 + 36,00 of sale ICMS = 168,40.
    EXPECT_EQ(j->LblCustoFinal->text(), QStringLiteral("168,40"));
    // Margin is measured over the cost and markup over the price: 200 / 168,40 - 1 = 18,76 %,
    // while (200 - 168,40) / 200 = 15,80 %.
    EXPECT_EQ(j->EdtMargem->text(), QStringLiteral("18,76"));
    EXPECT_EQ(j->EdtMarkup->text(), QStringLiteral("15,80"));
    EXPECT_EQ(j->Label28->text(), QStringLiteral("( - )"));
}

// With a purchase of zero the stored freight of 5 comes to 0,00, and the load must finish without
// a message.
TEST_F(BdFrmCdProdutoComposicao, CompraZeradaCarregaSemErro)
{
    gTpEmpresa = QStringLiteral("N");
    sql("UPDATE Produto SET vlCompra = 0 WHERE cdProduto = 12");
    RespostasMensagem respostas;
    auto j = abreCarregado();
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
    EXPECT_EQ(j->LblFrete->text(), QStringLiteral("0,00"));
}

TEST_F(BdFrmCdProdutoComposicao, SemFornecedorAvisaNaCarga)
{
    gTpEmpresa = QStringLiteral("N");
    // Only the address is deleted; the product still points to the supplier, yet the load must
    // give the supplier warning and bring the general tab to the front.
    sql("DELETE FROM Endereco WHERE cdPessoa = 3");
    RespostasMensagem respostas;
    auto j = abreCarregado();
    ASSERT_FALSE(respostas.exibidas.isEmpty());
    EXPECT_EQ(respostas.exibidas.first().texto,
              QStringLiteral("Para calcular o custo dos produtos você deverá primeiro selecionar um fornecedor!"));
    EXPECT_EQ(j->PgCtrolDadosProdutos->currentWidget(), j->TbSheetGeral);
}

TEST_F(BdFrmCdProdutoComposicao, MarcadoresDeRemarcacao)
{
    gTpEmpresa = QStringLiteral("N");
    // Set before the window is opened, like the regime, so that the load already sees it.
    gInformarRemarcacao = true;
    sql("UPDATE Produto SET vlPreco = 200, vlAtacado = 180, vlPrecoNovo = 200, vlAtacadoNovo = 180 "
        "WHERE cdProduto = 12");
    {
        RespostasMensagem respostas;
        auto j = abreCarregado();
        // the load's margins come from the new prices
        EXPECT_EQ(j->LblPrecoSugerido->text(), QStringLiteral("200,00"));
        // no stored reference: the figures are their own
        EXPECT_TRUE(j->shpPrecoAlterado1->isHidden());
        EXPECT_TRUE(j->shpPrecoAlterado2->isHidden());
        EXPECT_EQ(j->shpPrecoAlterado1->toolTip(),
                  QStringLiteral("Informe a remarcação do produto para que a alteração tenha efeito."));
    }
    // the cost stored at the last save, then a dearer purchase
    sql("UPDATE Produto SET nrCustoFinal_V_Antes = 138.40, nrCustoFinal_A_Antes = 132.40, vlCompra = 110 "
        "WHERE cdProduto = 12");
    {
        RespostasMensagem respostas;
        auto j = abreCarregado();
        EXPECT_FALSE(j->shpPrecoAlterado1->isHidden());
        EXPECT_FALSE(j->shpPrecoAlterado2->isHidden());
    }
    // The rows stay as the previous block left them, so the second marker is now hidden because of
    // this flag and not because the costs agree.
    gFlagEmpresa = QStringLiteral("MIRTALE");
    {
        RespostasMensagem respostas;
        auto j = abreCarregado();
        EXPECT_TRUE(j->shpPrecoAlterado2->isHidden());
        EXPECT_TRUE(j->EdtVlatacado->isHidden());
        EXPECT_FALSE(j->EdtMargemT->isHidden());
        // the wholesale row holds the altered price now
        auto* grade = qobject_cast<QGridLayout*>(j->TabSheetComposicaoPreco->layout());
        QLabel* alterado = nullptr;
        // The label is looked up by its caption among all descendants of the tab.
        for (QLabel* l : j->TabSheetComposicaoPreco->findChildren<QLabel*>())
            if (l->text() == u"Preço Alterado") alterado = l;
        ASSERT_TRUE(alterado);
        EXPECT_FALSE(alterado->isHidden());
        // getItemPosition also returns the row and column spans; l and c only receive those and
        // are not checked.
        int linhaRotulo = 0, colunaRotulo = 0, linhaCampo = 0, colunaCampo = 0, l = 0, c = 0;
        grade->getItemPosition(grade->indexOf(alterado), &linhaRotulo, &colunaRotulo, &l, &c);
        grade->getItemPosition(grade->indexOf(j->edtValorNovo), &linhaCampo, &colunaCampo, &l, &c);
        EXPECT_EQ(linhaCampo, linhaRotulo);
        // The field must sit in the cell immediately to the right of its label.
        EXPECT_EQ(colunaCampo, colunaRotulo + 1);
    }
}

TEST_F(BdFrmCdProdutoComposicao, InfoMVAEAliquotaDoEstado)
{
    RespostasMensagem respostas;
    auto j = abre();
    // No product is loaded here: the 18 matches the Estado row inserted for SP, the state in
    // gDsUf.
    EXPECT_EQ(j->vAliquota, 18);
    EXPECT_TRUE(j->EdtMVASTRET->toolTip().startsWith(
        u"A MVA (Margem de Valor Agregado) é um percentual estipulado pelo Fisco"));
    EXPECT_TRUE(j->EdtMVASTRET->toolTip().contains(u"18,50"));
}

}  // namespace
