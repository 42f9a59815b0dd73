// The product cost consultation: its lookups of the last purchase and sale
// prices, the price-change record and the competitors' latest survey, the
// figures copied from the price tab, and its (disabled) edit-and-save path.
#include "ProdutosCadastroBanco.h"

#include "fixtures/FalhaForcada.h"
#include "platform/Mensagens.h"
#include "products/FrmProdAux.h"

#include <functional>

namespace {

// Fixture that seeds product 12, opens its product window and reads the consultation dialog while
// that dialog is still open. The lookup tests write rows straight into the document, price-change
// and survey tables, go through abreProduto, and hand consulta a callback that does the checking.
// The save and formatting tests build TFrmProdAux directly and call its button handlers instead.
// Rows must be in place before the product window opens, and the dialog responder installed along
// the way must not outlive its test.
class BdFrmProdAux : public BancoProdutos {
protected:
    void SetUp() override
    {
        BancoProdutos::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this check the inserts below would still run.
        if (IsSkipped() || HasFatalFailure()) return;
        gDsUf = QStringLiteral("SP");
        gTpEmpresa = QStringLiteral("N");
        sql("INSERT INTO Estado (dsUf, nrIcms) VALUES ('SP', 18)");
        sql("UPDATE Endereco SET nmLogradouro = 'RUA DAS FLORES 10', dsCidade = 'CAMPINAS', dsCep = '13010000' "
            "WHERE cdPessoa = 3");
        // Only the wholesale price is set here. The 10,00 retail and 4,00 purchase prices that the
        // lookup table counts on come with the inherited produto helper.
        produto({12, "PAO DE QUEIJO"});
        sql("UPDATE Produto SET vlAtacado = 9.5 WHERE cdProduto = 12");
        sql("INSERT INTO Concorrente (cdConcorrente, nmConcorrente) VALUES (1, 'MERCADO A')");
        sql("INSERT INTO Concorrente (cdConcorrente, nmConcorrente) VALUES (2, 'MERCADO B')");
        sql("INSERT INTO Concorrente (cdConcorrente, nmConcorrente) VALUES (3, 'MERCADO C')");
    }
    void TearDown() override
    {
        // Covers a test that stops inside consulta: its ASSERT returns before the removal there,
        // leaving a responder that refers to locals already gone.
        Dialogos::removeRespondedor();
        BancoProdutos::TearDown();
    }

    // One item of a purchase ("C") or sale ("D") document of product 12.
    void item(const char* doc, const char* status, const QDate& efetiva, double unitario, double varejo)
    {
        // The header carries the date and the item the prices. Both rows must have the same
        // document, person 3 and status, or they would not describe one document.
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, Dt_Efefiva_E_S) "
                                "VALUES (:L, 3, :S, :D)"))
            .bind(QStringLiteral(":L"), QString::fromLatin1(doc))
            .bind(QStringLiteral(":S"), QString::fromLatin1(status))
            .bind(QStringLiteral(":D"), efetiva)
            .exec();
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdProduto, vlUnitario, "
                                "vlVarejo) VALUES (:L, 3, :S, 12, :U, :V)"))
            .bind(QStringLiteral(":L"), QString::fromLatin1(doc))
            .bind(QStringLiteral(":S"), QString::fromLatin1(status))
            .bind(QStringLiteral(":U"), unitario)
            .bind(QStringLiteral(":V"), varejo)
            .exec();
    }
    void alteracao(const QDateTime& varejo, const QDateTime& atacado, const QDateTime& compra)
    {
        Consulta q(db());
        q.sql(QStringLiteral("INSERT INTO alteracaoPreco (cdProduto, dtAlteracaoVarejo, dtAlteracaoAtacado, "
                             "dtAlteracaoCompra) VALUES (12, :V, :A, :C)"));
        // An invalid QDateTime, which is what {} gives, is stored as NULL, so a case can register
        // a change of one price and leave the other two without a date.
        const auto liga = [&](const char* nome, const QDateTime& d) {
            if (d.isValid()) q.bind(QString::fromLatin1(nome), d);
            else q.bindNulo(QString::fromLatin1(nome));
        };
        liga(":V", varejo);
        liga(":A", atacado);
        liga(":C", compra);
        q.exec();
    }
    // pesquisa is the survey's number; rows that share it are the prices of several competitors in
    // the same survey.
    void preco(int pesquisa, int concorrente, double valor)
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO ItePrecoConcorrente (id_PrecoConcorrente, cdConcorrente, cdProduto, "
                                "vlPreco) VALUES (:I, :C, 12, :V)"))
            .bind(QStringLiteral(":I"), pesquisa)
            .bind(QStringLiteral(":C"), concorrente)
            .bind(QStringLiteral(":V"), valor)
            .exec();
    }

    // Product 12 on the data tab.
    std::unique_ptr<TFrmCdProduto> abreProduto()
    {
        auto j = abre();
        mostraProduto(*j, 12);
        j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
        return j;
    }

    // Opens the consultation from the pop-up item; olha sees it open.
    void consulta(TFrmCdProduto& j, const std::function<void(TFrmProdAux&)>& olha)
    {
        bool aberta = false;
        // The responder runs inside trigger(), so the checks see the dialog with its fields
        // filled. Any other dialog is rejected and leaves aberta false.
        Dialogos::instalaRespondedor([&](QDialog* d) {
            auto* aux = qobject_cast<TFrmProdAux*>(d);
            if (!aux) return int(QDialog::Rejected);
            aberta = true;
            olha(*aux);
            return int(QDialog::Rejected);
        });
        ASSERT_TRUE(j.CustodeMercadorias1->isVisible());
        j.CustodeMercadorias1->trigger();
        Dialogos::removeRespondedor();
        // Without this, a consultation that never opened would pass, because none of the checks in
        // olha would have run.
        EXPECT_TRUE(aberta);
    }
};

QDate dia(int m, int d) { return QDate(2026, m, d); }
QDateTime momento(int m, int d) { return QDateTime(dia(m, d), QTime(10, 0)); }

TEST_F(BdFrmProdAux, ConsultasDeCriacao)
{
    // prepara writes the rows of a case; the strings are the exact field texts expected
    // afterwards. The decimals tell where a price came from: three for one read from a document
    // (or none found, 0,000), two for one copied from the price tab.
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        const char *ultAltPC, *dtAlt, *ultAltPv, *dtUltAltPV;
        const char *conc1, *pv1, *conc2, *pv2, *margemTeorica;
    };
    const QString varejo = QStringLiteral("10,00"), atacado = QStringLiteral("9,50"), compra = QStringLiteral("4,00");
    const Caso casos[] = {
        {"sem documentos nem registro de alteracao", [] {}, "0,000", "", "0,000", "", "", "0,00", "", "0,00", ""},
        {"a ultima pesquisa mostra os dois primeiros concorrentes",
         [&] {
             // Survey 2 wins over survey 1, so the 5,00 is ignored. Its rows go in as C, B, A, yet
             // A at 6,00 and B at 6,50 are shown and C is left out, so insertion order does not
             // matter.
             preco(1, 1, 5);
             preco(2, 3, 7);
             preco(2, 2, 6.5);
             preco(2, 1, 6);
             sql("UPDATE Produto SET MargTeorica = 12.5 WHERE cdProduto = 12");
         },
         "0,000", "", "0,000", "", "MERCADO A", "6,00", "MERCADO B", "6,50", "12,50"},
        {"uma pesquisa antiga de um so concorrente",
         [&] { preco(4, 3, 7.25); },
         "0,000", "", "0,000", "", "MERCADO C", "7,25", "", "0,00", ""},
        {"a ultima compra a outro preco",
         [&] {
             // Document 11 is the newest but costs the current 4,00, so it is passed over. Of the
             // other two, document 10 (3,5 on 3 January) is later than document 12 (3,2 on 1
             // January), and also later than the change registered on 2 January.
             item("10", "C", dia(1, 3), 3.5, 0);
             item("11", "C", dia(1, 6), 4, 0);
             item("12", "C", dia(1, 1), 3.2, 0);
             alteracao({}, {}, QDateTime(dia(1, 2), QTime(9, 0)));
         },
         "3,500", "03/01/2026", "0,000", "", "", "0,00", "", "0,00", ""},
        {"compras sempre ao preco atual, com a alteracao registrada",
         [&] {
             // No purchase differs from the current 4,00, so the price comes from the tab and the
             // date from the change record.
             item("10", "C", dia(1, 5), 4, 0);
             alteracao({}, {}, momento(2, 1));
         },
         "4,00", "01/02/2026", "0,000", "", "", "0,00", "", "0,00", ""},
        // the purchase lookup reads the "D" documents as well as the "C" ones
        {"varejo alterado depois da ultima venda a outro preco",
         [&] {
             // The purchase side takes document 21, the latest with a unit price other than 4,00.
             // The sale side skips it and finds document 20 on 10 January; the retail change of 3
             // February is later, so the current 10,00 is shown with that date.
             item("20", "D", dia(1, 10), 9, 9);
             item("21", "D", dia(1, 12), 10, 0);  // no retail price: not a sale price
             alteracao(momento(2, 3), {}, {});
         },
         "10,000", "12/01/2026", "10,00", "03/02/2026", "", "0,00", "", "0,00", ""},
        {"atacado alterado depois do varejo",
         [&] {
             // Both changes come after the sale, and the later one decides: wholesale on 5
             // February beats retail on 3 February, giving 9,50.
             item("20", "D", dia(1, 10), 9, 9);
             alteracao(momento(2, 3), momento(2, 5), {});
         },
         "9,000", "10/01/2026", "9,50", "05/02/2026", "", "0,00", "", "0,00", ""},
        {"venda posterior as alteracoes",
         [&] {
             // The sale of 1 March is later than both changes, so its own price and date are
             // shown.
             item("20", "D", dia(3, 1), 8.75, 8.75);
             alteracao(momento(2, 3), momento(2, 5), {});
         },
         "8,750", "01/03/2026", "8,750", "01/03/2026", "", "0,00", "", "0,00", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share one database and reuse document numbers such as 10 and 20, so each
        // starts from empty tables. The margin is cleared too, or the 12,50 of the survey case
        // would show up in the ones after it.
        sql("DELETE FROM IteLcto");
        sql("DELETE FROM Lancto");
        sql("DELETE FROM alteracaoPreco");
        sql("DELETE FROM ItePrecoConcorrente");
        sql("UPDATE Produto SET MargTeorica = NULL");
        c.prepara();
        auto j = abreProduto();
        // The expected texts above assume these three prices. If one differs, the test stops here
        // instead of reporting misleading lookup failures.
        ASSERT_EQ(j->EdtValor->text(), varejo);
        ASSERT_EQ(j->EdtVlatacado->text(), atacado);
        ASSERT_EQ(j->EdtValCompra->text(), compra);
        consulta(*j, [&](TFrmProdAux& a) {
            EXPECT_EQ(a.EdtUltAltPC->text(), QString::fromUtf8(c.ultAltPC));
            EXPECT_EQ(a.EdtdtAlt->text(), QString::fromUtf8(c.dtAlt));
            EXPECT_EQ(a.EdtUltAltPv->text(), QString::fromUtf8(c.ultAltPv));
            EXPECT_EQ(a.EdtDtUltAltPV->text(), QString::fromUtf8(c.dtUltAltPV));
            EXPECT_EQ(a.EdtNmConc1->text(), QString::fromUtf8(c.conc1));
            EXPECT_EQ(a.EdtpvCon1->text(), QString::fromUtf8(c.pv1));
            EXPECT_EQ(a.EdtNmConc2->text(), QString::fromUtf8(c.conc2));
            EXPECT_EQ(a.EdtpvCon2->text(), QString::fromUtf8(c.pv2));
            EXPECT_EQ(a.EdtMgTeorica->text(), QString::fromUtf8(c.margemTeorica));
        });
    }
}

TEST_F(BdFrmProdAux, JanelaCopiaAAbaDePrecosComOProdutoMinimizado)
{
    auto j = abreProduto();
    EXPECT_FALSE(j->isMinimized());
    bool minimizado = false;
    consulta(*j, [&](TFrmProdAux& a) {
        // Has to be read inside the callback, because the product window is restored by the time
        // consulta returns.
        minimizado = j->isMinimized();
        EXPECT_EQ(a.windowTitle(), QStringLiteral("Consulta do Custo do Produto"));
        EXPECT_EQ(a.EditnmForn->text(), QStringLiteral("DISTRIBUIDORA"));
        EXPECT_EQ(a.EdtufFon->text(), QStringLiteral("SP"));
        EXPECT_EQ(a.EdtEndForn->text(), QStringLiteral("RUA DAS FLORES 10"));
        EXPECT_EQ(a.EdtCidForn->text(), QStringLiteral("CAMPINAS"));
        EXPECT_EQ(a.EdtCep->text(), QStringLiteral("13010000"));
        EXPECT_EQ(a.LbcdForn->text(), QStringLiteral("3"));
        EXPECT_EQ(a.EdtnmProd->text(), QStringLiteral("PAO DE QUEIJO"));
        EXPECT_EQ(a.EdtcdProd->text(), QStringLiteral("12"));
        // Each pair is a dialog field and the product window field it copies. The names are no
        // guide to the pairing: EdtICMSEnAta takes EdtIpi, while EdtIPIAta takes LblIpi.
        const std::initializer_list<std::pair<QLineEdit*, QString>> copias = {
            {a.EdtPrCAta, j->EdtValCompra->text()},          {a.EdtFreteAta, j->EdtFrete->text()},
            {a.EdtICMSEnAta, j->EdtIpi->text()},             {a.EdtICMSSaiAta, j->LblIcmsC02_A->text()},
            {a.EdtICMSSaiVAr, j->LblIcmsC02->text()},        {a.EdtIPIAta, j->LblIpi->text()},
            {a.EdtIPIVar, j->LblCompraIpi->text()},          {a.EdtImpFedAta, j->LblOutrosImpostos_A->text()},
            {a.EdtImpFedVar, j->LblOutrosImpostos->text()},  {a.EdtPrCustAta, j->LblCustoFinal_A->text()},
            {a.EdtPrCustVar, j->LblCustoFinal->text()},      {a.EdtMarkAta, j->EdtMarkup_A->text()},
            {a.EdtMarkVar, j->EdtMarkup->text()},            {a.EdtPvRealAta, j->EdtVlatacado->text()},
            {a.EdtPvRealVar, j->EdtValor->text()},           {a.EdtPvSugAta, j->LblPrecoSugerido_A->text()},
            {a.EdtPvSugVar, j->LblPrecoSugerido->text()}};
        for (const auto& [campo, esperado] : copias) EXPECT_EQ(campo->text(), esperado) << campo->objectName().toStdString();
        // Two empty texts would also compare equal above, so this proves that at least the final
        // cost was really filled in.
        EXPECT_FALSE(a.EdtPrCustVar->text().isEmpty());
        EXPECT_TRUE(a.EdtDesAta->text().isEmpty());
        EXPECT_FALSE(a.BitBtn1->isEnabled());
        EXPECT_FALSE(a.BitBtn2->isEnabled());
        for (QLineEdit* e : {a.EdtUltAltPv, a.EdtDtUltAltPV, a.EdtUltAltPC, a.EdtdtAlt, a.EdtpvCon1, a.EdtpvCon2,
                             a.EdtMgTeorica})
            EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
    });
    EXPECT_TRUE(minimizado);
    EXPECT_FALSE(j->isMinimized());
}

TEST_F(BdFrmProdAux, SalvarGravaConcorrentesEMargemComDuasCasas)
{
    auto j = abreProduto();
    auto outra = outraConexao(QStringLiteral("estacao2"));
    TFrmProdAux a(j.get(), 3);
    // The handler is called directly because the button is disabled in the window, as the previous
    // test checks.
    a.BitBtn1Click();
    EXPECT_TRUE(a.BitBtn2->isEnabled());
    EXPECT_FALSE(a.EdtpvCon1->isReadOnly());
    a.EdtpvCon1->setText(QStringLiteral("7,456"));
    a.EdtpvCon2->setText(QStringLiteral("8,1"));
    a.EdtMgTeorica->setText(QStringLiteral("15,555"));
    // Must exist before the click so that it receives the message the save shows.
    RespostasMensagem r;
    a.BitBtn2Click();
    EXPECT_EQ(r.ultimoTexto(), QStringLiteral("Operação realizada com Suicesso !"));
    EXPECT_FALSE(a.BitBtn2->isEnabled());
    EXPECT_TRUE(a.EdtpvCon1->isReadOnly());
    // committed: the other workstation reads it
    const auto le = [&](const char* coluna) {
        return Moeda::deVariant(Consulta(outra)
                                    .sql(QStringLiteral("SELECT %1 FROM Produto WHERE cdProduto = 12")
                                             .arg(QString::fromLatin1(coluna)))
                                    .execEscalar());
    };
    EXPECT_EQ(le("PVConcorrente1"), Moeda::deTexto(QStringLiteral("7,46")));
    EXPECT_EQ(le("PVConcorrente2"), Moeda::deTexto(QStringLiteral("8,10")));
    // 15,555 lies exactly halfway, but rounding half up and rounding half to even both give 15,56,
    // so this value does not tell the two apart.
    EXPECT_EQ(le("MargTeorica"), Moeda::deTexto(QStringLiteral("15,56")));
}

TEST_F(BdFrmProdAux, SalvarQueFalhaDesfazEDizOMotivo)
{
    auto j = abreProduto();
    TFrmProdAux a(j.get(), 3);
    a.BitBtn1Click();
    a.EdtpvCon1->setText(QStringLiteral("7,00"));
    // Set only after the product is open and in edit, so that the save is the statement that meets
    // the failure.
    FalhaForcada::em(db(), motor(), "Produto", "UPDATE");
    RespostasMensagem r;
    a.BitBtn2Click();
    // Lifted before any check, so the table works normally again whatever the checks find.
    FalhaForcada::retira(db(), motor(), "Produto", "UPDATE");
    EXPECT_TRUE(r.ultimoTexto().startsWith(QStringLiteral("Não foi possivel realizar a Operação ,Motivo")));
    // the error's own text follows
    EXPECT_GT(r.ultimoTexto().size(), QStringLiteral("Não foi possivel realizar a Operação ,Motivo").size());
    // A failed save leaves edit mode just as a successful one does.
    EXPECT_FALSE(a.BitBtn2->isEnabled());
    EXPECT_TRUE(a.EdtpvCon1->isReadOnly());
    // The column was NULL before the save, so NULL now means the typed 7,00 was not kept.
    EXPECT_TRUE(escalar(QStringLiteral("SELECT PVConcorrente1 FROM Produto WHERE cdProduto = 12")).isNull());
}

TEST_F(BdFrmProdAux, SaidasFormatamOValor)
{
    auto j = abreProduto();
    TFrmProdAux a(j.get(), 3);
    a.show();
    // Qt delivers focus changes only within the active window, and the formatting under test
    // happens when a field loses focus.
    QApplication::setActiveWindow(&a);
    a.BitBtn1Click();
    a.EdtpvCon1->setText(QStringLiteral("7,5"));
    // Moving the focus here is what makes EdtpvCon1 lose it and turn 7,5 into 7,50.
    a.EdtpvCon2->setFocus();
    EXPECT_EQ(a.EdtpvCon1->text(), QStringLiteral("7,50"));
    a.EdtpvCon2->setText(QStringLiteral("abc"));
    RespostasMensagem r;
    a.EdtMgTeorica->setFocus();
    EXPECT_EQ(r.ultimoTexto(), QStringLiteral("Valor inválido!"));
    // Text that is not a number stays as typed, so the user can correct it.
    EXPECT_EQ(a.EdtpvCon2->text(), QStringLiteral("abc"));
}

}  // namespace
