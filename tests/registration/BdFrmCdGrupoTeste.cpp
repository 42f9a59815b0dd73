// The groups window on a real database: codes taken in the saving
// transaction, commissions stored exactly, the fields the configuration hides,
// the factor kept by New, deletion with the subgroups and its product guard,
// the price factor in one transaction, failed saves that keep what was typed,
// and the subgroups following the list.
#include "GruposBanco.h"
#include "registration/FrmCdGrupo.h"

#include "fixtures/Referencias.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Adds to GruposBanco the grant of tag 101, a way to open the window and two readings of the Grupo
// table, one of them with the commissions at full precision.
class BdFrmCdGrupo : public GruposBanco {
protected:
    void SetUp() override
    {
        GruposBanco::SetUp();
        // The base set-up may have skipped or failed, and its return does not end this function;
        // the grant needs a set-up that went through.
        if (IsSkipped() || HasFatalFailure()) return;
        concedeTag("101");
    }
    static std::unique_ptr<TFrmCdGrupo> abre() { return abreCadastro<TFrmCdGrupo>(); }
    // The whole table as text, used here to check that nothing was written or how many groups
    // remain; gruposExatos() is the one for comparing values.
    QStringList grupos()
    {
        return linhas(QStringLiteral("SELECT cdGrupo, nmGrupo, vlComissao, vlComissao1, vlComissao2, dsLote, vlFator "
                                     "FROM Grupo ORDER BY cdGrupo"));
    }
    // Code, name, the three commissions, lot and factor as the database holds them.
    QStringList gruposExatos()
    {
        // Commissions are written with paraSql(), which keeps four decimals, so a value rounded to
        // the two shown on screen would be noticed. The factor is a plain number. A typical row is
        // "1|PIZZAS|1.5000|0.0000|2.0000|0".
        Consulta q(db());
        q.sql(QStringLiteral("SELECT cdGrupo, nmGrupo, vlComissao, vlComissao1, vlComissao2, vlFator FROM Grupo "
                             "ORDER BY cdGrupo"))
            .exec();
        QStringList r;
        while (q.next())
            r << QStringLiteral("%1|%2|%3|%4|%5|%6")
                     .arg(q.inteiro(QStringLiteral("cdGrupo")))
                     .arg(q.texto(QStringLiteral("nmGrupo")),
                          q.moeda(QStringLiteral("vlComissao")).paraSql(),
                          q.moeda(QStringLiteral("vlComissao1")).paraSql(),
                          q.moeda(QStringLiteral("vlComissao2")).paraSql())
                     .arg(q.real(QStringLiteral("vlFator")));
        return r;
    }
    // Types into a commission field and leaves it for the next one.
    static void digita(QLineEdit* campo, const QString& texto)
    {
        // Taking the focus also makes the field typed before lose it, which formats that one. The
        // field typed last keeps its raw text until the caller moves the focus on.
        campo->setFocus();
        campo->selectAll();
        // keyClicks sends nothing for an empty text, so the selected content has to be removed
        // with a key.
        if (texto.isEmpty()) QTest::keyClick(campo, Qt::Key_Delete);
        else QTest::keyClicks(campo, texto);
    }
};

TEST_F(BdFrmCdGrupo, NovoGravaComissoesExatasEAuditoria)
{
    RespostasMensagem respostas;
    auto j = abre();
    EXPECT_EQ(j->CmbConsulta->currentText(), QStringLiteral("Codigo"));
    EXPECT_EQ(j->EdtConsulta->text(), QStringLiteral("%"));
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    clica(j->BtnMdNovo);
    // With an empty table the first code offered is 1.
    EXPECT_EQ(j->EdtCodgrup->text(), QStringLiteral("1"));
    for (QLineEdit* e : {j->EdtComissao, j->EdtComParc, j->EdtComCartao}) EXPECT_EQ(e->text(), QStringLiteral("0,00"));
    QTest::keyClicks(j->EdtGrupo, QStringLiteral(" PIZZAS "));
    // Three ways of typing are covered: a dot as decimal separator, a field left empty and a whole
    // number.
    digita(j->EdtComissao, QStringLiteral("1.5"));
    digita(j->EdtComParc, QString());
    digita(j->EdtComCartao, QStringLiteral("2"));
    // Leaves the last commission field, which would otherwise still show "2".
    j->EdtGrupo->setFocus();
    EXPECT_EQ(j->EdtComissao->text(), QStringLiteral("1,50"));
    EXPECT_EQ(j->EdtComParc->text(), QStringLiteral("0,00"));
    EXPECT_EQ(j->EdtComCartao->text(), QStringLiteral("2,00"));
    clica(j->BtnMdSalvar);
    ASSERT_EQ(respostas.exibidas.size(), 1) << respostas.ultimoTexto().toStdString();
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
    // The blanks typed around PIZZAS are gone, and the empty commission was stored as zero.
    EXPECT_EQ(gruposExatos(), QStringList{"1|PIZZAS|1.5000|0.0000|2.0000|0"});
    EXPECT_EQ(eventos(), QStringList{evento("Cadastro de grupo", 1, "7")});
    EXPECT_EQ(j->Status, TipoStatus{Tstatus::Padrao});

    // loaded again, then altered
    mostraLinha(*j, 0);
    EXPECT_EQ(j->EdtComissao->text(), QStringLiteral("1,50"));
    clica(j->BtnMdAlterar);
    digita(j->EdtComParc, QStringLiteral("0,25"));
    j->EdtGrupo->setFocus();
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Alteração Ok!"));
    // Only the altered commission changes; the other two go through the screen and back without
    // losing their value.
    EXPECT_EQ(gruposExatos(), QStringList{"1|PIZZAS|1.5000|0.2500|2.0000|0"});
    // The alteration adds its own event and leaves the one from the insertion in place.
    EXPECT_EQ(eventos(), (QStringList{evento("Cadastro de grupo", 1, "7"), evento("Alteração de grupo", 1, "7")}));
}

TEST_F(BdFrmCdGrupo, ComissaoQueNaoENumeroERecusadaENadaSeGrava)
{
    RespostasMensagem respostas;
    auto j = abre();
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    clica(j->BtnMdNovo);
    QTest::keyClicks(j->EdtGrupo, QStringLiteral("BEBIDAS"));
    // setText puts in a text with two commas without any key press, so the refusal has to come
    // from the reading of the value on saving.
    j->EdtComissao->setText(QStringLiteral("1,2,3"));
    clica(j->BtnMdSalvar);
    ASSERT_FALSE(respostas.exibidas.isEmpty());
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Valor inválido!"));
    // The refused text and the Novo status both stay, so the user can correct the value and save
    // again.
    EXPECT_EQ(j->EdtComissao->text(), QStringLiteral("1,2,3"));
    EXPECT_EQ(j->Status, TipoStatus{Tstatus::Novo});
    EXPECT_TRUE(grupos().isEmpty());
}

TEST_F(BdFrmCdGrupo, ComissoesOcultasPeloPadraoDoFabricanteGravamZero)
{
    // Set before the window opens, because the fields are checked for being hidden straight after.
    gCampo_11 = QStringLiteral("1");
    RespostasMensagem respostas;
    auto j = abre();
    // The list type is spelled out because the edits and the label have different pointer types,
    // from which the loop could not deduce a common one.
    for (QWidget* w : std::initializer_list<QWidget*>{j->EdtComissao, j->EdtComParc, j->EdtComCartao, j->LblComissao})
        EXPECT_TRUE(w->isHidden());
    EXPECT_TRUE(j->CkbLote->isHidden());
    EXPECT_TRUE(j->GbFator->isHidden());
    EXPECT_TRUE(j->chkbxVESKComanda->isHidden());
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    clica(j->BtnMdNovo);
    QTest::keyClicks(j->EdtGrupo, QStringLiteral("LANCHES"));
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
    // A hidden commission still goes into the insert, as zero, and does not stop the save.
    EXPECT_EQ(gruposExatos(), QStringList{"1|LANCHES|0.0000|0.0000|0.0000|0"});
}

TEST_F(BdFrmCdGrupo, CamposDasInstalacoes)
{
    // Lot and factor follow the installation: BORVANTE shows the lot and DUNEK the factor. The
    // comanda box follows gUsaVeskDelivery instead, so the table sets that flag apart from the
    // name.
    const struct {
        const char* empresa;
        bool comanda;
        bool lote, fator;
    } casos[] = {{"BORVANTE", false, true, false}, {"DUNEK", true, false, true}, {"", true, false, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.empresa);
        // Both globals are set before each opening, and every pass builds a new window, so nothing
        // carries over from the case before.
        gFlagEmpresa = QString::fromLatin1(c.empresa);
        gUsaVeskDelivery = c.comanda;
        auto j = abre();
        EXPECT_EQ(!j->CkbLote->isHidden(), c.lote);
        EXPECT_EQ(!j->GbFator->isHidden(), c.fator);
        EXPECT_EQ(!j->chkbxVESKComanda->isHidden(), c.comanda);
        // The commissions stay visible in all three cases; it is gCampo_11 that hides them, in the
        // test above.
        EXPECT_FALSE(j->EdtComissao->isHidden());
    }
}

TEST_F(BdFrmCdGrupo, NovoGrupoFicaComOFatorVistoPorUltimo)
{
    gFlagEmpresa = QStringLiteral("DUNEK");
    grupo(1, "PAES");
    // Written straight to the table so that the loaded group has a factor and a lot mark, and New
    // can be seen to treat the two differently.
    sql(QStringLiteral("UPDATE Grupo SET vlFator = 3, dsLote = 'S' WHERE cdGrupo = 1"));
    RespostasMensagem respostas;
    auto j = abre();
    mostraLinha(*j, 0);
    EXPECT_EQ(j->EdtFator->text(), QStringLiteral("3,00"));
    EXPECT_TRUE(j->CkbLote->isChecked());
    clica(j->BtnMdNovo);
    EXPECT_EQ(j->EdtCodgrup->text(), QStringLiteral("2"));
    // New keeps the 3,00 of the group seen last but clears the lot box. Nobody types the factor
    // for BOLOS, yet it is saved with 3, as the last row shows.
    EXPECT_EQ(j->EdtFator->text(), QStringLiteral("3,00"));
    EXPECT_FALSE(j->CkbLote->isChecked());
    QTest::keyClicks(j->EdtGrupo, QStringLiteral("BOLOS"));
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(gruposExatos().last(), QStringLiteral("2|BOLOS|0.0000|0.0000|0.0000|3"));
}

TEST_F(BdFrmCdGrupo, GrupoComProdutoNaoSaiEComSubgruposSaiInteiro)
{
    grupo(1, "BEBIDAS");
    grupo(2, "PIZZAS");
    subgrupo(10, "DOCES", 2);
    subgrupo(11, "SALGADAS", 2);
    subgrupo(12, "REFRIGERANTES", 1);
    // This product ties group 1 down through subgroup 12, while group 2 has subgroups but no
    // product.
    produto(1, 1, 12);
    RespostasMensagem respostas;
    auto j = abre();
    // Lists both groups, with BEBIDAS in row 0 and PIZZAS in row 1; the rows used below depend on
    // that order.
    j->CmbConsulta->setCurrentText(QStringLiteral("Todos"));
    ASSERT_EQ(coluna(*j, "Grupo"), (QStringList{"BEBIDAS", "PIZZAS"}));

    mostraLinha(*j, 0);
    clica(j->BtnMdExcluir);
    // A single message means that the product check comes before the question: a group in use is
    // refused without asking for confirmation.
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Esse grupo não poderá ser excluido, enquanto o mesmo estiver "
                                                      "vinculado a um ou mais produto(s)"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Atenção"));

    mostraLinha(*j, 1);
    // One queued answer serves one question. The click after this one finds the queue empty, and
    // its question is then accepted.
    respostas.respostas.enqueue(QMessageBox::No);
    clica(j->BtnMdExcluir);
    ASSERT_EQ(respostas.exibidas.size(), 2);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Confirma a exclusão deste grupo?"));
    EXPECT_EQ(grupos().size(), 2);

    clica(j->BtnMdExcluir);
    // Two more than before: the question again and the notice of success.
    ASSERT_EQ(respostas.exibidas.size(), 4);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Grupo excluído com sucesso!"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT cdGrupo FROM Grupo")), QStringList{"1"});
    // Subgroups 10 and 11 go with their group; 12 belongs to the other one and stays.
    EXPECT_EQ(linhas(QStringLiteral("SELECT cdSubGrupo FROM SubGrupo")), QStringList{"12"});
    // One event only: neither the refused deletion nor the one answered with No leaves a trace.
    EXPECT_EQ(eventos(), QStringList{evento("Exclusaão de grupo", 2, "7")});
    // After the deletion the data tab holds the remaining group, not the one just removed.
    EXPECT_EQ(j->EdtCodgrup->text(), QStringLiteral("1"));
}

// The audit row fails after the subgroups and the group went: all stays.
TEST_F(BdFrmCdGrupo, FalhaAoExcluirDevolveOsSubgrupos)
{
    grupo(2, "PIZZAS");
    subgrupo(10, "DOCES", 2);
    RespostasMensagem respostas;
    auto j = abre();
    mostraLinha(*j, 0);
    // From here the audit row cannot be written, which makes the last step of the deletion fail.
    semAuditoria();
    clica(j->BtnMdExcluir);
    comAuditoria();
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Você não  pode excluir este grupo!"));
    // Group and subgroup are both back, so the two deletions and the audit row must share one
    // transaction.
    EXPECT_EQ(linhas(QStringLiteral("SELECT cdGrupo FROM Grupo")), QStringList{"2"});
    EXPECT_EQ(linhas(QStringLiteral("SELECT cdSubGrupo FROM SubGrupo")), QStringList{"10"});
}

// Two groups with products for the price factor, under the installation that shows it. The factor
// tests all start from group 1 with these weights and prices.
class BdFrmCdGrupoFator : public BdFrmCdGrupo {
protected:
    void SetUp() override
    {
        BdFrmCdGrupo::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        gFlagEmpresa = QStringLiteral("DUNEK");
        grupo(1, "PAES");
        grupo(2, "BOLOS");
        // The last two values are the weight and the price. Product 1 has a weight to multiply,
        // product 2 has none, and product 3 belongs to the other group.
        produto(1, 1, 0, "1.2", "10");
        produto(2, 1, 0, "0", "7");
        produto(3, 2, 0, "2", "5");
    }
    // Opens the window with group 1 loaded and hands it over to the caller. The code is checked
    // with EXPECT because an ASSERT needs a function returning void.
    std::unique_ptr<TFrmCdGrupo> abreNoGrupo1()
    {
        auto j = abre();
        mostraLinha(*j, 0);
        EXPECT_EQ(j->EdtCodgrup->text(), QStringLiteral("1"));
        return j;
    }
};

TEST_F(BdFrmCdGrupoFator, AplicaPesoVezesFatorAvisandoDosSemPeso)
{
    RespostasMensagem respostas;
    auto j = abreNoGrupo1();
    j->EdtFator->setText(QStringLiteral("2,5"));
    clica(j->btnAplicarFator);
    // The question, the notice about products without weight and the success, in that order; the
    // last two are not reached when the question is answered with No.
    ASSERT_EQ(respostas.exibidas.size(), 3);
    EXPECT_EQ(respostas.exibidas[0].titulo, QStringLiteral("Atenção"));
    EXPECT_TRUE(respostas.exibidas[0].texto.startsWith(QStringLiteral("Este procedimento altera os preços")));
    EXPECT_EQ(respostas.exibidas[1].titulo, QStringLiteral("Aviso"));
    EXPECT_TRUE(respostas.exibidas[1].texto.startsWith(QStringLiteral("Existem produtos deste grupo com o Peso líquido "
                                                                      "zerado!")));
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Fator aplicado com sucesso!"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Informação"));
    // Product 1 goes from 10,00 to 3,00, its weight 1.2 times 2.5. Product 2 has weight zero and
    // keeps 7,00 instead of dropping to 0,00.
    EXPECT_EQ(produtos(), (QStringList{"1|1|0|3,00|3,00", "2|1|0|7,00|7,00", "3|2|0|5,00|5,00"}));
    EXPECT_TRUE(eventos().isEmpty());
    // the factor is not the group's until saved
    EXPECT_EQ(linhas(QStringLiteral("SELECT vlFator FROM Grupo WHERE cdGrupo = 1")).value(0).toDouble(), 0.0);
}

TEST_F(BdFrmCdGrupoFator, FatorZeroNaoOuInvalidoNaoMudaNada)
{
    // Each case ends at its first message. Zero, a negative value and a text that is not a number
    // stop before the question; "2,5" is valid and gets as far as the question, where the No ends
    // it.
    const struct {
        const char* fator;
        QMessageBox::StandardButton resposta;
        const char* ultima;
    } casos[] = {{"0", QMessageBox::Ok, "Digite um valor maior que zero para o fator!"},
                 {"-1", QMessageBox::Ok, "Digite um valor maior que zero para o fator!"},
                 {"2,5", QMessageBox::No, "Este procedimento altera os preços dos produtos desse grupo.\nDeseja prosseguir "
                                          "com a aplicação do fator? \n"},
                 {"abc", QMessageBox::Ok, "Valor inválido!"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.fator);
        // A new recorder for each pass, so the count of messages starts from zero and no unused
        // answer reaches the next case.
        RespostasMensagem respostas;
        respostas.respostas.enqueue(c.resposta);
        auto j = abreNoGrupo1();
        j->EdtFator->setText(QString::fromUtf8(c.fator));
        clica(j->btnAplicarFator);
        ASSERT_EQ(respostas.exibidas.size(), 1);
        EXPECT_EQ(respostas.ultimoTexto(), QString::fromUtf8(c.ultima));
        EXPECT_EQ(produtos(), (QStringList{"1|1|0|10,00|10,00", "2|1|0|7,00|7,00", "3|2|0|5,00|5,00"}));
    }
}

// The second product refuses its update after the first was written.
TEST_F(BdFrmCdGrupoFator, FalhaDesfazTodosOsPrecos)
{
    // Gives product 2 a weight, since one with weight zero would keep its price without an update
    // and the forced failure would not be met.
    sql(QStringLiteral("UPDATE Produto SET nrPeso = 2 WHERE cdProduto = 2"));
    falhaAoAlterarProduto2();
    RespostasMensagem respostas;
    auto j = abreNoGrupo1();
    j->EdtFator->setText(QStringLiteral("2,5"));
    clica(j->btnAplicarFator);
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Erro"));
    // Only the beginning is compared, as the reason given by the database follows it.
    EXPECT_TRUE(respostas.ultimoTexto().startsWith(QStringLiteral("Erro ao aplicar fator!\nMotivo: ")))
        << respostas.ultimoTexto().toStdString();
    EXPECT_TRUE(respostas.ultimoTexto().contains(QStringLiteral("falha forcada")));
    // Product 1 would stand at 3,00 had its update been kept; it is back at 10,00.
    EXPECT_EQ(produtos(), (QStringList{"1|1|0|10,00|10,00", "2|1|0|7,00|7,00", "3|2|0|5,00|5,00"}));
}

TEST_F(BdFrmCdGrupo, FalhaAoIncluirRegistraNoLogEMantemODigitado)
{
    RespostasMensagem respostas;
    auto j = abre();
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    clica(j->BtnMdNovo);
    QTest::keyClicks(j->EdtGrupo, QStringLiteral("MASSAS"));
    semAuditoria();
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Cancelada"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Atenção"));
    // The audit row shares the transaction of the insert, so the group goes when it fails.
    EXPECT_TRUE(grupos().isEmpty());
    EXPECT_EQ(j->Status, TipoStatus{Tstatus::Novo});
    EXPECT_EQ(j->EdtGrupo->text(), QStringLiteral("MASSAS"));
    // The screen only says that the insertion was cancelled; the log tells which handler failed.
    EXPECT_TRUE(linhasDoLog().join(u'\n').contains(QStringLiteral("TFrmCdGrupo.BtnMdSalvarClick")));

    comAuditoria();
    // Saving again without retyping must work, so the failed attempt may not clear the fields or
    // leave the status. The group still gets code 1, so the failure used up no number.
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(gruposExatos(), QStringList{"1|MASSAS|0.0000|0.0000|0.0000|0"});
}

TEST_F(BdFrmCdGrupo, FalhaAoAlterarMantemODigitado)
{
    grupo(1, "MASSAS");
    RespostasMensagem respostas;
    auto j = abre();
    mostraLinha(*j, 0);
    clica(j->BtnMdAlterar);
    j->EdtGrupo->setText(QStringLiteral("MASSAS FRESCAS"));
    semAuditoria();
    clica(j->BtnMdSalvar);
    comAuditoria();
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Não é possivel Alterar !"));
    // The window stays in alteration with the new name on screen, while the table keeps the old
    // one.
    EXPECT_EQ(j->Status, TipoStatus{Tstatus::Alterar});
    EXPECT_EQ(j->EdtGrupo->text(), QStringLiteral("MASSAS FRESCAS"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT nmGrupo FROM Grupo")), QStringList{"MASSAS"});
}

TEST_F(BdFrmCdGrupo, SubgruposSeguemOGrupoDaLista)
{
    grupo(1, "BEBIDAS");
    grupo(2, "PIZZAS");
    subgrupo(10, "DOCES", 2);
    subgrupo(11, "SALGADAS", 2);
    RespostasMensagem respostas;
    auto j = abre();
    ASSERT_EQ(coluna(*j, "Codigo"), (QStringList{"1", "2"}));
    // The model is fetched once and read again after the row changes, so the window has to refill
    // this same model and not put another in its place.
    const QAbstractItemModel* sub = j->DBGridSubGrupo->model();
    // Group 1 has no subgroups, so the lower grid starts empty.
    EXPECT_EQ(sub->rowCount(), 0);
    // Making the second row current is enough to bring its subgroups; nothing is loaded into the
    // data tab.
    j->DBGrid1->setCurrentIndex(j->ADOQryConsulta->index(1, 0));
    ASSERT_EQ(sub->rowCount(), 2);
    EXPECT_EQ(sub->index(1, 1).data().toString(), QStringLiteral("SALGADAS"));
    EXPECT_EQ(sub->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Código"));

    // filters: codes as text, names ignoring case
    const struct {
        const char* filtro;
        const char* texto;
        QStringList codigos;
    } casos[] = {{"Codigo", "2", {"2"}}, {"Grupo", "piz", {"2"}}, {"Grupo", "'", {}}, {"Todos", "x", {"1", "2"}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.filtro) + " " + c.texto);
        j->CmbConsulta->setCurrentText(QString::fromLatin1(c.filtro));
        j->EdtConsulta->setText(QString::fromLatin1(c.texto));
        EXPECT_EQ(coluna(*j, "Codigo"), c.codigos);
    }
    // Covers the quote in the table above as well: it finds nothing and raises no error message,
    // so it must be searched for as ordinary text.
    EXPECT_TRUE(respostas.exibidas.isEmpty());
}

TEST_F(BdFrmCdGrupo, RelatorioComESemSubgruposENadaQuandoOFiltroNaoAcha)
{
    loja(QStringLiteral("PIZZARIA BOA MASSA"));
    gruposDoRelatorio();
    RespostasMensagem respostas;
    auto j = abre();
    j->CmbConsulta->setCurrentText(QStringLiteral("Todos"));
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroConsulta);
    // Called by hand, as if the list tab had just been entered; the print button is checked right
    // after it.
    j->TBSheetMdCadastroConsultaEnter();
    ASSERT_TRUE(j->BtnMdImprimir->isEnabled());

    // The No goes to the question about subgroups on the first print. The second print has no
    // queued answer, so the question is accepted and the report includes them.
    respostas.respostas.enqueue(QMessageBox::No);
    const auto semSub = relatorioDe(j->BtnMdImprimir);
    // The result is dereferenced in the comparison below, so the test has to stop here if no
    // report came out.
    ASSERT_TRUE(semSub);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Exibir os subgrupos dos grupos listados?"));
    EXPECT_TRUE(ConfereReferencia(*semSub, QStringLiteral("grupos.txt")));

    const auto comSub = relatorioDe(j->BtnMdImprimir);
    ASSERT_TRUE(comSub);
    EXPECT_TRUE(ConfereReferencia(*comSub, QStringLiteral("grupos_com_subgrupos.txt")));

    // Emptied so that the last check counts only the messages of the print that finds nothing.
    respostas.exibidas.clear();
    j->CmbConsulta->setCurrentText(QStringLiteral("Grupo"));
    j->EdtConsulta->setText(QStringLiteral("LANCHE"));
    j->TBSheetMdCadastroConsultaEnter();
    // With no group listed there is no report, and the question about subgroups is not asked
    // either.
    EXPECT_FALSE(relatorioDe(j->BtnMdImprimir));
    EXPECT_TRUE(respostas.exibidas.isEmpty());
}

}  // namespace
