// The tax data of the product window on a real database: the rate code that
// turns a product into a service and back, the situation and what follows
// from it, IPI, CFOPs, the Anvisa code and the purchase-side rates.
#include "ProdutosCadastroBanco.h"

#include "products/DAOCadastroProduto.h"

#include <QGroupBox>

namespace {

// The inserts and product 7 are made afresh for each test, on top of what BancoProdutos::SetUp
// prepares. The tests also use rate codes T1, S1 and FF and situation 000 without inserting them,
// so that base data has to hold them.
class BdFrmCdProdutoTributaria : public BancoProdutos {
protected:
    // A skip or a fatal failure in the base SetUp only leaves that function. Without the check on
    // the second line the inserts would go on to run without a usable database.
    void SetUp() override
    {
        BancoProdutos::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // 041 and 0400 are the situations the window picks for a service, the first under regime N
        // and the second under regime S. They need rows here because their descriptions are read
        // back.
        sql("INSERT INTO CodigoST (dsSituacaoTributaria, dsDescricao) VALUES ('041', 'NAO INCIDENCIA')");
        sql("INSERT INTO CodigoST (dsSituacaoTributaria, dsDescricao) VALUES ('0400', 'SIMPLES SEM TRIBUTACAO')");
        sql("INSERT INTO AliquotasIPI (dsCodtributacao, vlValor) VALUES ('10', 10)");
        sql("INSERT INTO CodigoStIPI (dsStIPI, dsDescricao) VALUES ('50', 'SAIDA TRIBUTADA')");
        sql("INSERT INTO CodigoStIPI (dsStIPI, dsDescricao) VALUES ('99', 'OUTRAS SAIDAS')");
        // a product whose goods fields all hold something
        produto({7, "AGUA"});
        // The values are all different and none is blank or zero, so a field that comes back with
        // another field's value, or not at all, shows up in the comparison.
        sql("UPDATE Produto SET dsEmbalagem = 'CX 12', dsPrateleira = 'A1', nrPeso = 1.5, nrPesoBruto = 1.75, "
            "vlCustoMedio = 3.2, nrQtdMinima = 2, nrQtdMaxima = 40, nrQtdReal = 6, nrQtdContab = 5 "
            "WHERE cdProduto = 7");
    }

    // The user's choice of an item, as a click on it.
    static void escolhe(QComboBox* lista, const QString& texto)
    {
        const int i = lista->findText(texto);
        // findText gives -1 for a text that is not in the list. The ASSERT leaves only this
        // helper, so the calling test carries on with the old choice and a recorded failure.
        ASSERT_GE(i, 0) << texto.toStdString();
        lista->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, which Qt keeps for the user's own action, so it
        // is emitted here by hand. It also fires when the same item is chosen again, which
        // CamposDaAliquota needs when it picks F2 twice.
        Q_EMIT lista->activated(i);
    }

    // Product 7 being altered, its tax tab in front.
    std::unique_ptr<TFrmCdProduto> altera(QWidget* TFrmCdProduto::*aba = &TFrmCdProduto::TabSheetInfoTributaria)
    {
        auto j = abre();
        mostraProduto(*j, 7);
        clica(j->BtnMdAlterar);
        // The tab has to be in front because a widget on a hidden page cannot take the focus, and
        // sai and digitaESai work by moving it.
        j->PgCtrolDadosProdutos->setCurrentWidget((*j).*aba);
        return j;
    }

    // The focus leaves campo for outro; what the exit put off has run.
    static void sai(QWidget* campo, QWidget* outro)
    {
        campo->setFocus();
        // If campo never had the focus, nothing would happen on leaving it, and a test that
        // expects no message or no change would pass for the wrong reason.
        EXPECT_TRUE(campo->hasFocus()) << campo->objectName().toStdString();
        outro->setFocus();
        QCoreApplication::processEvents();
    }

    // The user types texto into campo, which had the focus, and leaves it for outro.
    static void digitaESai(QLineEdit* campo, const QString& texto, QWidget* outro)
    {
        campo->setFocus();
        // setText replaces the whole text without any key press, so filters on typed keys do not
        // see it. Tests of such filters use QTest::keyClicks instead.
        campo->setText(texto);
        outro->setFocus();
        QCoreApplication::processEvents();
    }

    // The situation, unit and the nine other goods fields, in the stash's order.
    static QStringList camposDeMercadoria(const TFrmCdProduto& j)
    {
        // The order is part of the contract: ServicoEVoltaAMercadoria reads positions 0 and 2 by
        // number, and the expected lists are written in the same order.
        return {j.CbxST->currentText(),   j.EdtUnd->currentText(),    j.EdtEmbalagem->text(),
                j.EdtPrateleira->text(),  j.EdtPeso->text(),          j.EdtPesoBruto->text(),
                j.EdtCustoMedio->text(),  j.EdtQtdMinima->text(),     j.EdtQtdMaxima->text(),
                j.EdtQtdReal->text(),     j.EdtQtdContabil->text()};
    }
    // The ten widgets that a service switches off. EdtUnd is left out because it stays enabled,
    // which ServicoEVoltaAMercadoria checks on its own.
    static QList<QWidget*> desligadosNoServico(const TFrmCdProduto& j)
    {
        return {j.CbxST,        j.EdtEmbalagem, j.EdtPrateleira, j.EdtPeso,       j.EdtPesoBruto,
                j.EdtCustoMedio, j.EdtQtdMinima, j.EdtQtdMaxima,  j.EdtQtdReal,    j.EdtQtdContabil};
    }

    // Keeps the messages shown in exibidas and answers questions from the queue in respostas. An
    // empty exibidas at the end of a test proves that nothing was reported on the way.
    RespostasMensagem respostas;
};

// A product altered into a service is stored as one; a failed save keeps
// what the switch back to goods showed.
TEST_F(BdFrmCdProdutoTributaria, ServicoAlteradoGravaEFalhaMantemATela)
{
    auto j = altera();
    // Choosing S1 is the only change made before saving. The unit SER, the situation 041 and the
    // emptied packaging found in the row below all follow from it.
    escolhe(j->CbxTributacao, QStringLiteral("S1"));
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Produto alterado com sucesso!"));
    Consulta p(db());
    p.sql(QStringLiteral("SELECT dsUnidade, dsSituacaoTributaria, dsCodTributacao, dsEmbalagem FROM Produto "
                         "WHERE cdProduto = 7"))
        .exec();
    ASSERT_TRUE(p.next());
    EXPECT_EQ(p.valor(0).toString(), QStringLiteral("SER"));
    EXPECT_EQ(p.valor(1).toString(), QStringLiteral("041"));
    EXPECT_EQ(p.valor(2).toString(), QStringLiteral("S1"));
    EXPECT_TRUE(p.valor(3).toString().isEmpty());

    // stored as a service, loaded as one: the way back to goods has nothing
    // of the old goods fields to give, and a failing save loses nothing typed
    clica(j->BtnMdAlterar);
    // The unit and the situation are chosen by hand after T1, because a product loaded as a
    // service has no goods values to give back.
    j->PgCtrolDadosProdutos->setCurrentWidget(j->TabSheetInfoTributaria);
    escolhe(j->CbxTributacao, QStringLiteral("T1"));
    escolhe(j->CbxST, QStringLiteral("000"));
    j->EdtUnd->setCurrentIndex(j->EdtUnd->findText(QStringLiteral("UN")));
    j->EdtEmbalagem->setText(QStringLiteral("CX 6"));
    // With LogEventos renamed away the save fails. The row still says SER afterwards, so a failure
    // at the log leaves no half-made change in the product. The table gets its name back before
    // any check runs.
    executa(db(), QStringLiteral("ALTER TABLE LogEventos RENAME TO LogEventosFora"));
    clica(j->BtnMdSalvar);
    executa(db(), QStringLiteral("ALTER TABLE LogEventosFora RENAME TO LogEventos"));
    EXPECT_TRUE(respostas.ultimoTexto().startsWith(QStringLiteral("Produto não pode ser alterado!")))
        << respostas.ultimoTexto().toStdString();
    EXPECT_EQ(escalar("SELECT dsUnidade FROM Produto WHERE cdProduto = 7").toString(), QStringLiteral("SER"));
    EXPECT_EQ(j->EdtUnd->currentText(), QStringLiteral("UN"));
    EXPECT_EQ(j->EdtEmbalagem->text(), QStringLiteral("CX 6"));
    // The ICMS label shows that the screen was not loaded again from the row, which still holds a
    // service and would have brought back the ISS label.
    EXPECT_EQ(j->Label13->text(), QStringLiteral("Alí ICMS%"));
}

// An altered product turns into a service and back under both kinds of
// situation code, and gets back what its goods fields held.
TEST_F(BdFrmCdProdutoTributaria, ServicoEVoltaAMercadoria)
{
    // situacao is the goods code stored before the switch, and deServico is the code the window
    // must pick when the product becomes a service.
    struct Caso {
        const char* regime;
        const char* situacao;
        const char* deServico;
    };
    // Regime N works with three-digit codes and goes from 000 to 041; regime S works with
    // four-digit codes and goes from 0102 to 0400.
    for (const Caso& c : {Caso{"N", "000", "041"}, Caso{"S", "0102", "0400"}}) {
        SCOPED_TRACE(c.regime);
        // The regime and the stored situation are both set before altera opens a new window, so
        // the product is loaded under the regime being tested.
        gTpEmpresa = QString::fromLatin1(c.regime);
        Consulta(db())
            .sql(QStringLiteral("UPDATE Produto SET dsSituacaoTributaria = :S WHERE cdProduto = 7"))
            .bind(QStringLiteral(":S"), QString::fromLatin1(c.situacao))
            .exec();
        auto j = altera();
        const QStringList antes = camposDeMercadoria(*j);
        // These two guards prove that the snapshot holds the stored values. Without them, two
        // equally blank lists would also compare equal after the return to goods.
        ASSERT_EQ(antes[0], QString::fromLatin1(c.situacao));
        ASSERT_EQ(antes[2], QStringLiteral("CX 12"));

        escolhe(j->CbxTributacao, QStringLiteral("S1"));
        EXPECT_EQ(j->Label13->text(), QStringLiteral("Alí ISS%"));
        // The rate of S1 replaces that of the goods code, together with the label above it.
        EXPECT_EQ(j->EdtValorImposto->text(), QStringLiteral("5,00"));
        // A service gets fixed values: the situation and SER, blank texts, zero for weights, cost
        // and limits, and 1000,00 for both stock quantities. The stored quantities 6 and 5 must no
        // longer show.
        EXPECT_EQ(camposDeMercadoria(*j),
                  (QStringList{QString::fromLatin1(c.deServico), "SER", "", "", "0,00", "0,00", "0,00", "0,00", "0,00",
                               "1000,00", "1000,00"}));
        // The expected description is read from CodigoST, so one check serves both regimes: NAO
        // INCIDENCIA for 041 and SIMPLES SEM TRIBUTACAO for 0400.
        EXPECT_EQ(j->EditDescricaoCST->text(),
                  escalar(QStringLiteral("SELECT dsDescricao FROM CodigoST WHERE dsSituacaoTributaria = '%1'")
                              .arg(QString::fromLatin1(c.deServico)))
                      .toString());
        for (QWidget* w : desligadosNoServico(*j)) EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_TRUE(j->EdtUnd->isEnabled());
        EXPECT_EQ(j->EdtMercosul->toolTip(), QStringLiteral("NCM do serviço"));

        // Going back to a goods code restores all eleven values that were on screen before S1, so
        // the quantities return from 1000,00 to the 6 and 5 of the row.
        escolhe(j->CbxTributacao, QStringLiteral("T1"));
        EXPECT_EQ(j->Label13->text(), QStringLiteral("Alí ICMS%"));
        EXPECT_EQ(camposDeMercadoria(*j), antes);
        for (QWidget* w : desligadosNoServico(*j)) EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_EQ(j->EdtMercosul->toolTip(), QStringLiteral("NCM do produto"));
    }
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
}

// A new product: a goods code keeps what was typed; the way back from a
// service gives the emptied stash.
TEST_F(BdFrmCdProdutoTributaria, NovoVoltaDoServicoComCamposVazios)
{
    respostas.respostas.enqueue(QMessageBox::No);  // not a similar product
    auto j = abre();
    novoPreenchido(*j);
    j->EdtEmbalagem->setText(QStringLiteral("FARDO"));
    j->PgCtrolDadosProdutos->setCurrentWidget(j->TabSheetInfoTributaria);
    // Moving from one goods code to another must leave the fields alone. The typed FARDO, the unit
    // and the situation stay as they are.
    escolhe(j->CbxTributacao, QStringLiteral("FF"));
    EXPECT_EQ(j->EdtUnd->currentText(), QStringLiteral("UN"));
    EXPECT_EQ(j->EdtEmbalagem->text(), QStringLiteral("FARDO"));
    EXPECT_EQ(j->CbxST->currentText(), QStringLiteral("000"));

    escolhe(j->CbxTributacao, QStringLiteral("S1"));
    EXPECT_EQ(j->EdtUnd->currentText(), QStringLiteral("SER"));
    EXPECT_EQ(j->CbxST->currentText(), QStringLiteral("041"));
    escolhe(j->CbxTributacao, QStringLiteral("T1"));
    // For a new product FARDO is not given back, unlike the CX 12 of an altered one: the unit, the
    // situation and the texts end up blank. The stock quantities also lose the 1000,00 of the
    // service and return to 0,00.
    EXPECT_EQ(camposDeMercadoria(*j),
              (QStringList{"", "", "", "", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"}));
    for (QWidget* w : desligadosNoServico(*j)) EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
}

// Checks how a row of Aliquotas becomes the figures on screen, and what is shown when the row no
// longer exists.
TEST_F(BdFrmCdProdutoTributaria, CamposDaAliquota)
{
    // F2 shows vlValor plus vlAliqFCP, 18 + 2 = 20,00, and its reduction with four decimals. Its
    // vlAliquotaReduzida is 0, so LblIcmsC01 repeats the full 20,00. R1 has no addition and stays
    // at 18,00, but its reduced rate of 12 is what LblIcmsC01 shows.
    sql("INSERT INTO Aliquotas (dsCodtributacao, vlValor, vlAliqFCP, dsFlag, nrReducao, vlAliquotaReduzida) "
        "VALUES ('F2', 18, 2, 'C', 33.3333, 0)");
    sql("INSERT INTO Aliquotas (dsCodtributacao, vlValor, vlAliqFCP, dsFlag, nrReducao, vlAliquotaReduzida) "
        "VALUES ('R1', 18, 0, 'C', 0, 12)");
    auto j = altera();
    // Both states of the check box must give the same 20,00: the addition comes from the row and
    // is made once, whether the box was ticked or not.
    for (bool fcp : {false, true}) {
        j->ckbFundoCombatePobreza->setChecked(fcp);
        escolhe(j->CbxTributacao, QStringLiteral("F2"));
        EXPECT_EQ(j->EdtValorImposto->text(), QStringLiteral("20,00"));
        EXPECT_EQ(j->EdtReducao->text(), QStringLiteral("33,3333"));
        EXPECT_EQ(j->LblIcmsC01->text(), QStringLiteral("20,00"));
    }
    escolhe(j->CbxTributacao, QStringLiteral("R1"));
    EXPECT_EQ(j->EdtValorImposto->text(), QStringLiteral("18,00"));
    EXPECT_EQ(j->LblIcmsC01->text(), QStringLiteral("12,00"));

    // a code whose row is gone: no rate, and the mode stays a service
    escolhe(j->CbxTributacao, QStringLiteral("S1"));
    // The row is deleted after the window has filled its list, so FF can still be chosen although
    // the lookup finds nothing.
    sql("DELETE FROM Aliquotas WHERE dsCodtributacao = 'FF'");
    escolhe(j->CbxTributacao, QStringLiteral("FF"));
    EXPECT_EQ(j->EdtValorImposto->text(), QStringLiteral("0,00"));
    EXPECT_EQ(j->EdtReducao->text(), QStringLiteral("0,0000"));
    EXPECT_EQ(j->LblIcmsC01->text(), QStringLiteral("0,00"));
    // Without a row nothing tells goods from service, so the ISS label set by S1 stays.
    EXPECT_EQ(j->Label13->text(), QStringLiteral("Alí ISS%"));
    // the shop database told codes apart ignoring case
    const auto a = TDAOCadastroProduto::aliquota(db(), QStringLiteral("r1"));
    // A fatal check, because the next line reads through the optional and must not do so when it
    // is empty.
    ASSERT_TRUE(a.has_value());
    EXPECT_DOUBLE_EQ(a->reduzida, 12);
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
}

// Covers the two stages of a CFOP field: the filter on each typed key, and the check against the
// CFOP table when the focus leaves.
TEST_F(BdFrmCdProdutoTributaria, CFOPs)
{
    sql("INSERT INTO CFOP (cdCFOP) VALUES ('5102')");
    // 510 is registered on purpose. When it is refused below, the reason can only be its length
    // and not a missing row.
    sql("INSERT INTO CFOP (cdCFOP) VALUES ('510')");
    auto j = altera();
    // at the start of each field only its own first digit
    const std::initializer_list<std::pair<QLineEdit*, const char*>> campos = {
        {j->EdtCFOPD, "5"}, {j->EdtCFOPF, "6"}, {j->edtCFOPentradaD, "1"}, {j->edtCFOPentradaF, "2"}};
    for (const auto& [campo, primeiro] : campos) {
        // The field must be empty so that the keys arrive at its first position, where the strict
        // rule applies.
        campo->clear();
        QTest::keyClicks(campo, QStringLiteral("7a"));
        // The first digits of the other fields are refused as well: EdtCFOPD accepts 5 but not 1,
        // 2 or 6.
        for (const char* outro : {"1", "2", "5", "6"})
            if (QByteArray(outro) != primeiro) QTest::keyClicks(campo, QString::fromLatin1(outro));
        EXPECT_EQ(campo->text(), QString()) << campo->objectName().toStdString();
        // After the right first digit any digit is accepted and letters are still dropped, so 59x1
        // becomes 591.
        QTest::keyClicks(campo, QString::fromLatin1(primeiro) + QStringLiteral("9x1"));
        EXPECT_EQ(campo->text(), QString::fromLatin1(primeiro) + QStringLiteral("91"));
    }
    // The fields still hold three-digit texts such as 691. Left there, they would be refused as
    // the focus passes through them and would upset the message counts below.
    for (const auto& c : campos) c.first->clear();

    digitaESai(j->EdtCFOPD, QStringLiteral("5102"), j->EdtCFOPF);
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
    // three digits are no CFOP, registered or not
    digitaESai(j->EdtCFOPD, QStringLiteral("510"), j->EdtCFOPF);
    // Fatal, because the checks below read the last message, which must exist.
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("CFOP não cadastrado"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Aviso"));
    EXPECT_EQ(respostas.exibidas.last().icone, Mensagem::Icone::Aviso);
    // A refused field takes the focus back with its text selected, so the next key typed replaces
    // the wrong code.
    EXPECT_TRUE(j->EdtCFOPD->hasFocus());
    EXPECT_EQ(j->EdtCFOPD->selectedText(), QStringLiteral("510"));
    // The refused code has to be replaced first, or leaving the field would report it again. The
    // empty edtCFOPentradaF then adds no message, since a CFOP may be left blank.
    j->EdtCFOPD->setText(QStringLiteral("5102"));
    digitaESai(j->edtCFOPentradaF, QString(), j->EdtCFOPF);
    EXPECT_EQ(respostas.exibidas.size(), 1);

    // two refused fields: the focus comes back once, with one message
    digitaESai(j->EdtCFOPF, QStringLiteral("6999"), j->EdtCFOPD);
    EXPECT_EQ(respostas.exibidas.size(), 2);
    EXPECT_TRUE(j->EdtCFOPF->hasFocus());
    // Both fields now hold unregistered codes. Moving to EdtCFOPD leaves the refused EdtCFOPF,
    // which reports and takes the focus back, and that in turn leaves EdtCFOPD with 5999. The
    // second exit must stay silent, or the two fields would pass the focus back and forth.
    j->EdtCFOPD->setText(QStringLiteral("5999"));
    j->EdtCFOPD->setFocus();
    // Several rounds, because a focus return that is put off can put off another. A repeated
    // exchange would show as more than three messages.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(respostas.exibidas.size(), 3);
    EXPECT_TRUE(j->EdtCFOPF->hasFocus());
}

// The reduction cuts the ICMS credit of the purchase. At 10,00 and 12% the credit is 1,20 with no
// reduction and 0,00 with a reduction of 100.
TEST_F(BdFrmCdProdutoTributaria, ReducaoDoIcmsDeCompra)
{
    auto j = altera(&TFrmCdProduto::TabSheetComposicaoPreco);
    j->EdtValCompra->setText(QStringLiteral("10,00"));
    j->EdtIcms->setText(QStringLiteral("12,00"));
    j->EdtRedIcmComp->setText(QStringLiteral("0"));
    sai(j->EdtRedIcmComp, j->EdtFrete);
    EXPECT_EQ(j->EdtRedIcmComp->text(), QStringLiteral("0,00"));
    EXPECT_EQ(j->LblIcms->text(), QStringLiteral("1,20"));
    j->EdtRedIcmComp->setText(QStringLiteral("100"));
    sai(j->EdtRedIcmComp, j->EdtFrete);
    EXPECT_EQ(j->EdtRedIcmComp->text(), QStringLiteral("100,00"));
    EXPECT_EQ(j->LblIcms->text(), QStringLiteral("0,00"));  // the composition ran: no credit left
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();

    // 0 and 100 were accepted above, so these values lie just outside both ends. A refused value
    // is replaced by 0,00 and the field keeps the focus.
    for (const char* fora : {"100,01", "-1"}) {
        SCOPED_TRACE(fora);
        // Cleared in each round so that the message found afterwards belongs to the value just
        // tried.
        respostas.exibidas.clear();
        j->EdtRedIcmComp->setText(QString::fromLatin1(fora));
        sai(j->EdtRedIcmComp, j->EdtFrete);
        EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Valor não valido. Digite um valor entre 0 e 100!"));
        EXPECT_EQ(j->EdtRedIcmComp->text(), QStringLiteral("0,00"));
        EXPECT_TRUE(j->EdtRedIcmComp->hasFocus());
    }
}

// Covers the three ways the code changes: the filter on typed keys, the padding on exit and the
// check box that marks the product as exempt.
TEST_F(BdFrmCdProdutoTributaria, CodigoAnvisa)
{
    gCampo_8 = QStringLiteral("H");
    auto j = altera(&TFrmCdProduto::TbSheetMdEspecificacao);
    j->EdtAnvisa->clear();
    // The letter is dropped, which leaves 123, and the exit fills it with zeros on the left to 13
    // digits.
    QTest::keyClicks(j->EdtAnvisa, QStringLiteral("1a23"));
    sai(j->EdtAnvisa, j->edtANP);
    EXPECT_EQ(j->EdtAnvisa->text(), QStringLiteral("0000000000123"));
    // The word must come through the exit unchanged, neither padded nor stripped of its letters.
    j->EdtAnvisa->setText(QStringLiteral("ISENTO"));
    sai(j->EdtAnvisa, j->edtANP);
    EXPECT_EQ(j->EdtAnvisa->text(), QStringLiteral("ISENTO"));

    // A number is put in first so that the tick is seen to replace it. Taking the tick away leaves
    // the field empty and open for typing; the number does not come back.
    j->EdtAnvisa->setText(QStringLiteral("0000000000123"));
    clica(j->chkAnvisa);
    EXPECT_EQ(j->EdtAnvisa->text(), QStringLiteral("ISENTO"));
    EXPECT_TRUE(j->EdtAnvisa->isReadOnly());
    clica(j->chkAnvisa);
    EXPECT_TRUE(j->EdtAnvisa->text().isEmpty());
    EXPECT_FALSE(j->EdtAnvisa->isReadOnly());
}

// The veterinary branch shows the situation's other variant on the SPED tab.
TEST_F(BdFrmCdProdutoTributaria, GrupoDeReducaoVeterinario)
{
    // ramo goes to gCampo_8, empresa to gFlagEmpresa and grupo to the product's group; situacao is
    // the code chosen on the tax tab. The remaining members are what the SPED tab must show.
    struct Caso {
        const char* ramo;
        const char* empresa;
        const char* grupo;
        const char* situacao;
        const char* titulo;  // nullptr: the group stays hidden
        const char* outra;
        const char* descricao;
        bool reducaoVisivel;
    };
    // 040 and 020 each show the other as the variant, and the reduction field appears only when
    // that variant is 020. EQUIP. AGRICOLA has the group for 040 only. The last two rows start
    // from the first one and change just empresa or ramo, which is enough to hide the group.
    const Caso casos[] = {
        {"D", "", "BEBIDAS", "040", "Fora do estado", "020", "Redução de ICMS", true},
        {"D", "", "BEBIDAS", "020", "Dentro do estado", "040", "Nacional. NAO tributado", false},
        {"D", "", "EQUIP. AGRICOLA", "040", "Fora do estado", "020", "Redução de ICMS", true},
        {"D", "", "EQUIP. AGRICOLA", "020", nullptr, "", "", false},
        {"D", "VOSKEM", "BEBIDAS", "040", nullptr, "", "", false},
        {"O", "", "BEBIDAS", "040", nullptr, "", "", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.ramo) + c.empresa + " " + c.grupo + " " + c.situacao);
        gCampo_8 = QString::fromLatin1(c.ramo);
        gFlagEmpresa = QString::fromLatin1(c.empresa);
        // There is no WHERE, so each group takes the name and the product's own group has it
        // whatever its code is.
        Consulta(db())
            .sql(QStringLiteral("UPDATE Grupo SET nmGrupo = :G"))
            .bind(QStringLiteral(":G"), QString::fromLatin1(c.grupo))
            .exec();
        auto j = altera();
        // A value other than zero, so that the 0,00 expected when the reduction is hidden proves
        // that the field was reset.
        j->edtDistRed->setText(QStringLiteral("5,00"));
        escolhe(j->CbxST, QString::fromLatin1(c.situacao));
        // isHidden looks at the widget's own flag. isVisible would be false here in any case,
        // because the SPED tab is behind the tax tab.
        EXPECT_EQ(j->grpReducao->isHidden(), c.titulo == nullptr);
        if (!c.titulo) continue;
        EXPECT_EQ(j->grpReducao->title(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(j->edtCSTfora->text(), QString::fromLatin1(c.outra));
        EXPECT_EQ(j->edtDescCST->text(), QString::fromUtf8(c.descricao));
        EXPECT_EQ(j->edtDistRed->isHidden(), !c.reducaoVisivel);
        EXPECT_EQ(j->Label124->isHidden(), !c.reducaoVisivel);
        if (!c.reducaoVisivel) {
            EXPECT_EQ(j->edtDistRed->text(), QStringLiteral("0,00"));
            continue;
        }
        // The tab comes to the front so that edtDistRed can take the focus; leaving it turns 7
        // into 7,00.
        j->PgCtrolDadosProdutos->setCurrentWidget(j->TbShtSped);
        digitaESai(j->edtDistRed, QStringLiteral("7"), j->CBxTpItem);
        EXPECT_EQ(j->edtDistRed->text(), QStringLiteral("7,00"));
    }
}

// The IPI code brings the rate and the IPI situation brings its description. Both are followed
// through the load, a choice, a blank choice and typed keys.
TEST_F(BdFrmCdProdutoTributaria, IpiDoCodigoEDaSituacao)
{
    sql("UPDATE Produto SET cdIPI = '10', dsStIPI = '99' WHERE cdProduto = 7");
    for (const char* empresa : {"", "DRUVENTAL"}) {
        SCOPED_TRACE(empresa);
        gFlagEmpresa = QString::fromLatin1(empresa);
        auto j = altera();
        // the load runs both handlers for the stored codes
        EXPECT_EQ(j->EdtValorIPI->text(), QStringLiteral("10,00"));
        // In the round with a non-empty gFlagEmpresa the sale rate shows 0,00, although
        // EdtValorIPI still has the 10,00 of the code.
        EXPECT_EQ(j->lblpIpi->text(), QString::fromLatin1(*empresa ? "0,00" : "10,00"));
        EXPECT_EQ(j->EdtStIPI->text(), QStringLiteral("OUTRAS SAIDAS"));
        // and the figures at the stored prices carry the sale IPI, which
        // DRUVENTAL leaves out of the price
        EXPECT_EQ(j->lblvIpiVarejo->text() == u"0,00", *empresa != 0);

        // The blank entry of this list is a single space, while that of CbxSitIPI further down is
        // an empty text. It clears the rate and sets the three sale labels to zero.
        escolhe(j->CbxTributacaoIPI, QStringLiteral(" "));
        EXPECT_TRUE(j->EdtValorIPI->text().isEmpty());
        for (QLabel* l : {j->lblpIpi, j->lblvIpiVarejo, j->lblvIpiAtacado}) EXPECT_EQ(l->text(), QStringLiteral("0,00"));
        escolhe(j->CbxTributacaoIPI, QStringLiteral("10"));
        EXPECT_EQ(j->EdtValorIPI->text(), QStringLiteral("10,00"));
        EXPECT_EQ(j->lblvIpiVarejo->text() == u"0,00", *empresa != 0);  // the composition ran
        EXPECT_EQ(j->lblpIpi->text(), QString::fromLatin1(*empresa ? "0,00" : "10,00"));

        escolhe(j->CbxSitIPI, QStringLiteral("50"));
        EXPECT_EQ(j->EdtStIPI->text(), QStringLiteral("SAIDA TRIBUTADA"));
        escolhe(j->CbxSitIPI, QString());
        EXPECT_TRUE(j->EdtStIPI->text().isEmpty());

        // typed keys choose nothing
        escolhe(j->CbxSitIPI, QStringLiteral("50"));
        // A plain QComboBox searches its items by typed keys, so 9 would move CbxSitIPI from 50 to
        // 99. The index, the rate and the description must all stay.
        for (QComboBox* lista : {j->CbxTributacaoIPI, j->CbxSitIPI}) {
            const int antes = lista->currentIndex();
            lista->setFocus();
            QTest::keyClicks(lista, QStringLiteral("9 1"));
            EXPECT_EQ(lista->currentIndex(), antes) << lista->objectName().toStdString();
        }
        EXPECT_EQ(j->EdtValorIPI->text(), QStringLiteral("10,00"));
        EXPECT_EQ(j->EdtStIPI->text(), QStringLiteral("SAIDA TRIBUTADA"));
    }
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
}

// Leaving a purchase rate formats it and recomputes the acquisition cost, unless its text is not a
// number.
TEST_F(BdFrmCdProdutoTributaria, TaxasDeCompra)
{
    auto j = altera(&TFrmCdProduto::TabSheetComposicaoPreco);
    j->EdtValCompra->setText(QStringLiteral("10,00"));
    j->EdtIcms->setText(QStringLiteral("0"));
    sai(j->EdtIcms, j->EdtFrete);
    // The cost without ICMS credit is the baseline. After 12% it only has to differ, so the check
    // does not depend on the exact formula.
    const QString semCredito = j->LblAquisicao->text();
    j->EdtIcms->setText(QStringLiteral("12"));
    sai(j->EdtIcms, j->EdtFrete);
    EXPECT_EQ(j->EdtIcms->text(), QStringLiteral("12,00"));
    EXPECT_NE(j->LblAquisicao->text(), semCredito);
    // An emptied rate counts as zero and is written back as 0,00 without a message.
    j->EdtFrete->clear();
    sai(j->EdtFrete, j->EdtIcms);
    EXPECT_EQ(j->EdtFrete->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();

    // a text that is no number: reported, kept, nothing recomputed
    j->EdtIpi->setFocus();
    // Read only after EdtIpi has the focus, so that whatever leaving the previous field recomputed
    // is already in the baseline.
    const QString aquisicao = j->LblAquisicao->text();
    // Two decimal commas cannot be read as a number.
    digitaESai(j->EdtIpi, QStringLiteral("1,2,3"), j->EdtFrete);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Valor inválido!"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Erro"));
    EXPECT_EQ(j->EdtIpi->text(), QStringLiteral("1,2,3"));
    EXPECT_EQ(j->LblAquisicao->text(), aquisicao);
}

// Leaving the rate code or the situation composes the prices again only
// once there is a purchase price and an acquisition cost.
TEST_F(BdFrmCdProdutoTributaria, SaidaDoCodigoRecompoeComCompraECusto)
{
    auto j = altera();
    for (QWidget* lista : {static_cast<QWidget*>(j->CbxTributacao), static_cast<QWidget*>(j->CbxST)}) {
        SCOPED_TRACE(lista->objectName().toStdString());
        // a purchase price the composition would use, but no acquisition cost yet
        j->EdtValCompra->setText(QStringLiteral("4,00"));
        j->LblAquisicao->setText(QStringLiteral("0,00"));
        // A marker that a composition would overwrite: still there after the first exit, gone
        // after the second. Between the two exits only the acquisition cost changes, from 0,00 to
        // 4,00.
        j->LblPrecoSugerido->setText(QStringLiteral("999,99"));
        sai(lista, j->EdtCFOPD);
        EXPECT_EQ(j->LblPrecoSugerido->text(), QStringLiteral("999,99"));
        j->LblAquisicao->setText(QStringLiteral("4,00"));
        sai(lista, j->EdtCFOPD);
        EXPECT_NE(j->LblPrecoSugerido->text(), QStringLiteral("999,99"));
    }
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
}

// The PIS/COFINS credit rate is typed only under the real-profit regime;
// leaving it runs the ICMS rate's exit.
TEST_F(BdFrmCdProdutoTributaria, CreditoPisCofinsDoLucroReal)
{
    for (const char* regime : {"N", "R"}) {
        SCOPED_TRACE(regime);
        gTpEmpresa = QString::fromLatin1(regime);
        auto j = altera();
        EXPECT_EQ(j->edtAliqCredPisCofins->isReadOnly(), *regime == 'N');
        if (*regime == 'N') continue;
        // StrongFocus lets the field be reached by Tab as well as by a click once it can be typed
        // in.
        EXPECT_EQ(j->edtAliqCredPisCofins->focusPolicy(), Qt::StrongFocus);
        // EdtIcms is not the field being left, so its change from 7 to 7,00 shows that the exit of
        // edtAliqCredPisCofins ran the ICMS handler.
        j->EdtIcms->setText(QStringLiteral("7"));
        sai(j->edtAliqCredPisCofins, j->EdtMercosul);
        EXPECT_EQ(j->EdtIcms->text(), QStringLiteral("7,00"));
    }
}

// A similar product's copied codes bring their rate, description and mode.
TEST_F(BdFrmCdProdutoTributaria, ProdutoSemelhanteSegueOsCodigosCopiados)
{
    auto j = abre();
    mostraProduto(*j, 7);
    // Both rows change after the product is on screen. The new 7,00 and NOVA DESCRICAO can
    // therefore only come from a fresh lookup of the copied codes, not from the copied texts.
    sql("UPDATE Aliquotas SET vlValor = 7 WHERE dsCodtributacao = 'T1'");
    sql("UPDATE CodigoST SET dsDescricao = 'NOVA DESCRICAO' WHERE dsSituacaoTributaria = '000'");
    // The answer must be in the queue before the click, because the question is asked while the
    // click is being handled.
    respostas.respostas.enqueue(QMessageBox::Yes);
    clica(j->BtnMdNovo);
    ASSERT_EQ(respostas.ultimoTexto(), QStringLiteral("Deseja cadastrar um produto semelhante a este?"));
    EXPECT_EQ(j->EdtValorImposto->text(), QStringLiteral("7,00"));
    EXPECT_EQ(j->EditDescricaoCST->text(), QStringLiteral("NOVA DESCRICAO"));
    EXPECT_EQ(j->Label13->text(), QStringLiteral("Alí ICMS%"));
    // a goods product's copied fields stay
    EXPECT_EQ(j->EdtUnd->currentText(), QStringLiteral("UN"));
    EXPECT_EQ(j->EdtEmbalagem->text(), QStringLiteral("CX 12"));
}

// The item type filters the product list, but a change made while the list is behind another tab
// waits until the list is in front.
TEST_F(BdFrmCdProdutoTributaria, TipoDoItemPesquisaSoComAListaNaFrente)
{
    auto j = abre();
    mostraProduto(*j, 7);  // every item type
    EXPECT_EQ(codigos(*j), QList<int>{7});
    // the data tab in front: goods for resale chosen, nothing searched
    j->cbxTipoItem->setCurrentIndex(0);
    EXPECT_EQ(codigos(*j), QList<int>{7});
    // Bringing the list to the front runs the search with the type chosen meanwhile, and product 7
    // does not match it. From then on a change of type searches at once, so index 4 finds the
    // product again.
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroConsulta);
    EXPECT_EQ(codigos(*j), QList<int>{});
    j->cbxTipoItem->setCurrentIndex(4);
    EXPECT_EQ(codigos(*j), QList<int>{7});
}

}  // namespace
