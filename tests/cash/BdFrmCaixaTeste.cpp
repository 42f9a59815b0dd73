// The cash window on a real database: the entries it lists and leaves out,
// the totals of a day, a restricted user, an empty period, the bank list,
// the tabs' permissions and buttons.
#include "CaixaBanco.h"
#include "cash/ConsultaCaixa.h"
#include "cash/GradeLancamentosCaixa.h"

#include <QAction>
#include <QDateEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// The tests compare the boxes of the window by name, through valor(), with amounts worked out from
// known entries.
class BdFrmCaixa : public CaixaBanco {
protected:
    // The day of the totals: every kind of entry once.
    void diaDeTotais(bool comDinheiro = true)
    {
        if (comDinheiro) lancamento({.valor = QStringLiteral("100.00"), .documento = QStringLiteral("000001")});
        lancamento({.forma = QStringLiteral("Ch a Vista"), .valor = QStringLiteral("50.00"),
                    .documento = QStringLiteral("000002")});
        lancamento({.forma = QStringLiteral("Compra Prazo"), .categoria = QStringLiteral("Entrada"),
                    .valor = QStringLiteral("7.00"), .documento = QStringLiteral("000003")});
        lancamento({.forma = QStringLiteral("Cheque"), .valor = QStringLiteral("8.00"),
                    .documento = QStringLiteral("000004")});
        lancamento({.tipo = QStringLiteral("D"), .categoria = QStringLiteral("Sangria"),
                    .valor = QStringLiteral("30.00"), .documento = QStringLiteral("000005"),
                    .status = QStringLiteral("N")});
        lancamento({.tipo = QStringLiteral("D"), .categoria = QStringLiteral("Pagamento de Contas"),
                    .valor = QStringLiteral("10.00"), .documento = QStringLiteral("000006")});
        lancamento({.tipo = QStringLiteral("D"), .forma = QStringLiteral("Cheque"),
                    .categoria = QStringLiteral("Sangria"), .valor = QStringLiteral("40.00"),
                    .documento = QStringLiteral("000007"), .status = QStringLiteral("N")});
        lancamento({.tipo = QStringLiteral("D"), .forma = QStringLiteral("Credito"),
                    .categoria = QStringLiteral("Pagamento de Contas"), .valor = QStringLiteral("5.00"),
                    .documento = QStringLiteral("000008")});
    }

    // The names of the amount boxes. Going through all of them lets a test notice an amount that
    // lands in the wrong box as well as one that is missing.
    QStringList caixasDeValores() const
    {
        return {"edtCredDinheiro", "EdtChVista",    "EdtChPrazo",    "EdtCartao",     "EdtVPrazo",
                "EdtDeposito",     "EdtDupbanco",   "EdtTicket",     "Edit18",        "EdtSangDin",
                "EdtPgtoCheque",   "EdtSangChe",    "EdtCompAPrazo", "EdtCompDep",    "EdtDuplBancoDeb",
                "EdtCartaoDebito", "Edit19",        "EdtSaldo",      "EdtSaldoCheque"};
    }
};

TEST_F(BdFrmCaixa, UmDiaDaOsTotaisPorFormaDePagamentoEOsSaldos)
{
    diaDeTotais();
    TFrmCaixa& j = abre();

    // Just the boxes that must show an amount are listed. The cash balance is 100 - 30 - 10 = 60
    // and the cheque balance 50 - 40 = 10.
    const QMap<QString, QString> esperados = {
        {QStringLiteral("edtCredDinheiro"), QStringLiteral("100,00")}, {QStringLiteral("EdtChVista"), QStringLiteral("50,00")},
        {QStringLiteral("EdtSangDin"), QStringLiteral("30,00")},       {QStringLiteral("Edit18"), QStringLiteral("10,00")},
        {QStringLiteral("EdtSangChe"), QStringLiteral("40,00")},       {QStringLiteral("Edit19"), QStringLiteral("5,00")},
        {QStringLiteral("EdtSaldo"), QStringLiteral("60,00")},         {QStringLiteral("EdtSaldoCheque"), QStringLiteral("10,00")}};
    for (const QString& caixa : caixasDeValores()) {
        SCOPED_TRACE(caixa.toStdString());
        // A box absent from the map is expected at 0,00. That covers the credits of 7 (Compra
        // Prazo) and 8 (Cheque), which are listed in the grid but go to no box.
        EXPECT_EQ(valor(caixa.toLatin1().constData()), esperados.value(caixa, QStringLiteral("0,00")));
    }
    // Credits are 100 + 50 = 150, without the 7 and the 8; debits are 30 + 10 + 40 + 5 = 85. The
    // count still covers all eight entries.
    EXPECT_EQ(j.lblTotalCredito->text(), QStringLiteral("150,00"));
    EXPECT_EQ(j.lblTotalDebito->text(), QStringLiteral("85,00"));
    EXPECT_EQ(j.LblListados->text(), QStringLiteral("Listados --> 8"));
    // the cash credits also go to the hidden box the detailed report reads
    EXPECT_EQ(j.EdtConsulta->text(), QStringLiteral("100,00"));
    EXPECT_FALSE(j.EdtConsulta->isVisibleTo(&j));
    EXPECT_EQ(j.EdtSaldo->palette().color(QPalette::Text), QColor(Qt::darkGreen));

    // debit rows red, credit rows green, every cell of them
    const QAbstractItemModel* m = j.DBGrid1->model();
    // The row count is asserted first, because an empty grid would let the loop pass without
    // checking a colour.
    ASSERT_EQ(m->rowCount(), 8);
    for (int l = 0; l < m->rowCount(); ++l) {
        const QString tipo = m->index(l, ConsultaCaixa::Tipo).data().toString();
        for (int c = 0; c <= ConsultaCaixa::Nome; ++c)
            EXPECT_EQ(m->index(l, c).data(Qt::ForegroundRole).value<QBrush>().color(),
                      tipo == u"D" ? QColor(Qt::red) : QColor(Qt::darkGreen));
    }
}

TEST_F(BdFrmCaixa, SaldoNegativoEmVermelho)
{
    diaDeTotais(false);
    TFrmCaixa& j = abre();
    // 0 - 30 - 10 = -40. The cheque balance does not depend on the cash entry and stays at 10,00,
    // so it keeps its green.
    EXPECT_EQ(j.EdtSaldo->text(), QStringLiteral("-40,00"));
    EXPECT_EQ(j.EdtSaldo->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(j.EdtSaldoCheque->palette().color(QPalette::Text), QColor(Qt::darkGreen));
    EXPECT_EQ(j.lblTotalCredito->text(), QStringLiteral("50,00"));
}

TEST_F(BdFrmCaixa, LancamentosQueNaoSaoListados)
{
    // CARLA is registered as a user with an employee record, so her entry further down is listed;
    // person 10 has no such record and his entry drops out.
    usuario(9, QStringLiteral("CARLA"));
    pessoa(10, QStringLiteral("SEM FICHA"), QStringLiteral("U"));  // a user who is no employee
    pessoa(200, QStringLiteral("CONVENIO SAUDE"), QStringLiteral("C"));
    lancamento({.documento = QStringLiteral("LISTADO")});
    lancamento({.documento = QStringLiteral("STATUS Y"), .status = QStringLiteral("Y")});
    lancamento({.documento = QStringLiteral("SEM FUNC"), .operador = 10});
    // No person 555 is registered, and an entry whose person cannot be found is not listed.
    lancamento({.documento = QStringLiteral("SEM PESSOA"), .pessoa = 555});
    // an issued 'G' document turned into another is left out; one not turned stays
    documento(QStringLiteral("G TRANSF"), kCliente, QStringLiteral("G"), QStringLiteral("T"), QStringLiteral("000900"));
    lancamento({.documento = QStringLiteral("G TRANSF"), .status = QStringLiteral("G")});
    documento(QStringLiteral("G ABERTO"), kCliente, QStringLiteral("G"), QStringLiteral("T"));
    lancamento({.documento = QStringLiteral("G ABERTO"), .status = QStringLiteral("G")});
    // a received bill shows its agreement, or its own person without one
    documento(QStringLiteral("RECEB 1"), kCliente, QStringLiteral("F"), {}, {}, 200);
    lancamento({.categoria = QStringLiteral("Recebimento de Contas"), .documento = QStringLiteral("RECEB 1")});
    documento(QStringLiteral("RECEB 2"), kCliente, QStringLiteral("F"));
    lancamento({.categoria = QStringLiteral("Recebimento de Contas"), .documento = QStringLiteral("RECEB 2")});
    // another category of the same document keeps its own person
    lancamento({.categoria = QStringLiteral("Venda de Produtos"), .documento = QStringLiteral("RECEB 1"),
                .operador = 9});

    TFrmCaixa& j = abre();
    // Ordering by document brings the two RECEB 1 rows together at positions 2 and 3. Which of
    // them comes first is left open, so the loop below tells them apart by category.
    j.cbxOrdem->setCurrentIndex(GradeLancamentosCaixa::PorLancamento);
    EXPECT_EQ(coluna(QStringLiteral("Lançamento")),
              (QStringList{QStringLiteral("G ABERTO"), QStringLiteral("LISTADO"), QStringLiteral("RECEB 1"),
                           QStringLiteral("RECEB 1"), QStringLiteral("RECEB 2")}));
    EXPECT_EQ(j.LblListados->text(), QStringLiteral("Listados --> 5"));
    const QStringList nomes = coluna(QStringLiteral("Pessoa"));
    const QStringList categorias = coluna(QStringLiteral("Histórico"));
    // The names are read by fixed position, so a shorter list has to stop the test here.
    ASSERT_EQ(nomes.size(), 5);
    for (int l = 2; l < 4; ++l)
        EXPECT_EQ(nomes[l], categorias[l] == u"Recebimento de Contas" ? QStringLiteral("CONVENIO SAUDE")
                                                                     : QStringLiteral("ANA CLIENTE"));
    EXPECT_EQ(nomes[4], QStringLiteral("ANA CLIENTE"));
}

TEST_F(BdFrmCaixa, ColunasDaGradeComSeusTitulosEValoresComoTexto)
{
    lancamento({.valor = QStringLiteral("1234.5"), .documento = QStringLiteral("001043"), .recibo = 987654});
    TFrmCaixa& j = abre();
    QStringList titulos;
    // Hidden columns are skipped because the model holds more columns than the grid shows.
    for (int c = 0; c < j.DBGrid1->model()->columnCount(); ++c)
        if (!j.DBGrid1->isColumnHidden(c)) titulos << j.DBGrid1->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{"Data", "Lançamento", "Recibo", "Histórico", "Forma Pag.", "Valor", "Tipo",
                                    "Pessoa"}));
    EXPECT_EQ(coluna(QStringLiteral("Data")), QStringList{QStringLiteral("14/03/2026")});
    // The grid writes the amount with two decimals and no thousands separator, unlike the box
    // checked below.
    EXPECT_EQ(coluna(QStringLiteral("Valor")), QStringList{QStringLiteral("1234,50")});
    EXPECT_EQ(coluna(QStringLiteral("Recibo")), QStringList{QStringLiteral("987654")});
    EXPECT_EQ(coluna(QStringLiteral("Forma Pag.")), QStringList{QStringLiteral("Dinheiro")});
    // the box shows the amount grouped
    EXPECT_EQ(j.edtCredDinheiro->text(), QStringLiteral("1.234,50"));
}

TEST_F(BdFrmCaixa, PeriodoSemLancamentos)
{
    // The entry is three days old, outside the period the window opens with, and comes into it
    // when the start date moves back.
    lancamento({.dia = kHoje.addDays(-3)});
    TFrmCaixa& j = abre();
    EXPECT_EQ(j.CmbConsulta->count(), 1);
    EXPECT_EQ(j.CmbConsulta->currentText(), QStringLiteral("<Todos>"));
    EXPECT_EQ(j.CmbCodigo->count(), 0);
    for (const QString& caixa : caixasDeValores()) EXPECT_EQ(valor(caixa.toLatin1().constData()), QStringLiteral("0,00"));
    EXPECT_EQ(j.lblTotalCredito->text(), QStringLiteral("0,00"));
    EXPECT_EQ(j.lblTotalDebito->text(), QStringLiteral("0,00"));
    EXPECT_EQ(j.LblListados->text(), QStringLiteral("Listados --> 0"));
    QStringList titulos;
    for (int c = 0; c < j.DBGrid1->model()->columnCount(); ++c)
        if (!j.DBGrid1->isColumnHidden(c)) titulos << j.DBGrid1->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{"Data", "Lançamento", "Recibo", "Histórico", "Forma Pag.", "Valor", "Tipo",
                                    "Pessoa"}));

    // the period with entries lists its operator before "<Todos>", on the
    // closing tab too, and the supply tab gets the period's operators
    j.DtInicial->setDate(kHoje.addDays(-3));
    EXPECT_EQ(j.CmbConsulta->count(), 2);
    EXPECT_EQ(j.CmbConsulta->itemText(0), QStringLiteral("MARIA"));
    EXPECT_EQ(j.CmbConsulta->currentText(), QStringLiteral("<Todos>"));
    EXPECT_EQ(j.CmbCodigo->itemText(0), QStringLiteral("7"));
    EXPECT_EQ(j.ComboBox1->count(), 2);
    EXPECT_EQ(j.CbxCaixa->count(), 1);
    EXPECT_EQ(j.CbxCaixa->itemText(0), QStringLiteral("MARIA"));
    EXPECT_EQ(j.LblListados->text(), QStringLiteral("Listados --> 1"));
}

TEST_F(BdFrmCaixa, ListasDeOperadoresNaCriacao)
{
    usuario(9, QStringLiteral("BRUNO"));
    usuario(11, QStringLiteral("ZECA"));
    // The 'N' marks this user as inactive, which must keep him out of the list of the supply tab.
    pessoa(12, QStringLiteral("INATIVO"), QStringLiteral("U"), QStringLiteral("N"));
    lancamento({.operador = kOutroOperador});
    lancamento({.operador = 11});
    // MARIA's entry is of yesterday, so she is missing from the operators of the period but
    // present among the active users.
    lancamento({.operador = kOperador, .dia = kHoje.addDays(-1)});
    TFrmCaixa& j = abre();
    QStringList itens;
    for (int i = 0; i < j.CmbConsulta->count(); ++i) itens << j.CmbConsulta->itemText(i);
    EXPECT_EQ(itens, (QStringList{"JOAO", "ZECA", "<Todos>"}));
    EXPECT_EQ(j.CmbCodigo->itemText(0), QStringLiteral("8"));
    EXPECT_EQ(j.CmbCodigo->itemText(1), QStringLiteral("11"));
    EXPECT_EQ(j.CmbCodigo->currentIndex(), -1);
    EXPECT_EQ(j.ComboBox1->count(), 3);
    // at creation the supply tab lists every active user
    QStringList usuarios;
    for (int i = 0; i < j.CbxCaixa->count(); ++i) usuarios << j.CbxCaixa->itemText(i);
    EXPECT_EQ(usuarios, (QStringList{"BRUNO", "JOAO", "MARIA", "ZECA"}));

    // choosing an operator narrows the list, marks the combo and shows the code
    j.CmbConsulta->setCurrentIndex(1);
    EXPECT_EQ(j.CmbCodigo->currentText(), QStringLiteral("11"));
    EXPECT_EQ(j.LblListados->text(), QStringLiteral("Listados --> 1"));
    EXPECT_TRUE(destacado(j.CmbConsulta));
    // a code chosen alone follows the name back
    j.CmbCodigo->setCurrentIndex(0);
    EXPECT_EQ(j.CmbCodigo->currentText(), QStringLiteral("11"));
    j.CmbConsulta->setCurrentIndex(2);
    EXPECT_EQ(j.CmbCodigo->currentIndex(), -1);
    EXPECT_FALSE(destacado(j.CmbConsulta));
    EXPECT_EQ(j.LblListados->text(), QStringLiteral("Listados --> 2"));
}

TEST_F(BdFrmCaixa, UsuarioSemDireitoDeAlterarVeSoOsSeus)
{
    // Set before the window opens, because the opening decides whether the operator and the dates
    // are locked.
    gAlteraCaixa = QStringLiteral("N");
    lancamento({.valor = QStringLiteral("10.00")});
    lancamento({.valor = QStringLiteral("25.00"), .operador = kOutroOperador});
    TFrmCaixa& j = abre();
    EXPECT_EQ(j.CmbConsulta->currentText(), QStringLiteral("MARIA"));
    EXPECT_EQ(j.CmbCodigo->currentText(), QStringLiteral("7"));
    EXPECT_FALSE(j.CmbConsulta->isEnabled());
    EXPECT_FALSE(j.DtInicial->isEnabled());
    EXPECT_FALSE(j.DtFinal->isEnabled());
    EXPECT_EQ(j.LblListados->text(), QStringLiteral("Listados --> 1"));
    // JOAO's 25,00 enters neither the list nor the totals; otherwise this box would read 35,00.
    EXPECT_EQ(j.edtCredDinheiro->text(), QStringLiteral("10,00"));
    // another code chosen in the code list goes back to his own
    j.CmbCodigo->setCurrentIndex(j.CmbCodigo->findText(QStringLiteral("8")));
    EXPECT_EQ(j.CmbCodigo->currentText(), QStringLiteral("7"));
    // Both entries are cash credits, so a type filter that lost the restriction to the user would
    // bring JOAO's back.
    j.cbxTipo->setCurrentIndex(1);
    EXPECT_EQ(j.LblListados->text(), QStringLiteral("Listados --> 1"));
    EXPECT_EQ(j.edtCredDinheiro->text(), QStringLiteral("10,00"));
}

// MARIA has no entry in the period, so her name is not in the operator list and there is no choice
// to restrict the query by. Nothing may be read then, since a query without an operator would list
// the entries of others.
TEST_F(BdFrmCaixa, UsuarioSemDireitoESemLancamentosNaoConsultaNada)
{
    gAlteraCaixa = QStringLiteral("N");
    lancamento({.valor = QStringLiteral("25.00"), .operador = kOutroOperador});
    std::vector<QString> executadas;
    Consulta::defineObservador([&](const Consulta::Executada& e) { executadas.push_back(e.sql); });
    TFrmCaixa& j = abre();
    Consulta::defineObservador({});
    // The list query is recognised by this piece of its text, so the piece has to change together
    // with the query.
    for (const QString& sql : executadas) EXPECT_FALSE(sql.contains(QStringLiteral("FROM Caixa C JOIN")));
    EXPECT_EQ(j.CmbConsulta->currentIndex(), -1);
    EXPECT_EQ(j.DBGrid1->model()->rowCount(), 0);
    for (const QString& caixa : caixasDeValores()) EXPECT_EQ(valor(caixa.toLatin1().constData()), QStringLiteral("0,00"));
    // A filter changed later must not run the query either, or JOAO's entry would appear through
    // it.
    j.cbxTipo->setCurrentIndex(1);
    EXPECT_EQ(j.DBGrid1->model()->rowCount(), 0);
    EXPECT_EQ(j.edtCredDinheiro->text(), QStringLiteral("0,00"));
}

TEST_F(BdFrmCaixa, ZeraValoresLimpaTresBuscasEMantemADeValor)
{
    lancamento({.valor = QStringLiteral("12.50")});
    TFrmCaixa& j = abre();
    j.edtbuscaRecibo->setText(QStringLiteral("1"));
    j.edtBuscaLancto->setText(QStringLiteral("0"));
    j.edtBuscaDestinatario->setText(QStringLiteral("A"));
    j.edtbuscaValor->setText(QStringLiteral("12"));
    // These boxes are given an amount by hand so that their return to zero can be seen; an
    // untouched one would read 0,00 anyway.
    j.Edit3->setText(QStringLiteral("7,00"));
    j.Edit16->setText(QStringLiteral("3,00"));
    j.LblLRD->setText(QStringLiteral("9,00"));
    j.ZeraValores();
    EXPECT_TRUE(j.edtbuscaRecibo->text().isEmpty());
    EXPECT_TRUE(j.edtBuscaLancto->text().isEmpty());
    EXPECT_TRUE(j.edtBuscaDestinatario->text().isEmpty());
    // The search by value survives the reset, unlike the three cleared above.
    EXPECT_EQ(j.edtbuscaValor->text(), QStringLiteral("12"));
    EXPECT_EQ(j.edtCredDinheiro->text(), QStringLiteral("0,00"));
    EXPECT_EQ(j.Edit3->text(), QStringLiteral("0,00"));
    EXPECT_EQ(j.Edit16->text(), QStringLiteral("0,00"));
    EXPECT_EQ(j.LblLRD->text(), QStringLiteral("0,00"));
    // the grand totals are the query's, not reset here
    EXPECT_EQ(j.lblTotalCredito->text(), QStringLiteral("12,50"));
}

TEST_F(BdFrmCaixa, ListaDeBancosComControleBancario)
{
    // Bank 1 is registered with two current accounts, so its name exists twice in Banco.
    for (const auto& [banco, conta, nome] : {std::tuple{1, "111", "BANCO DO BRASIL"}, std::tuple{1, "222", "BANCO DO BRASIL"},
                                             std::tuple{2, "333", "CAIXA ECONOMICA"}, std::tuple{3, "444", "ITAU"}})
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Banco (cdBanco, ContaCorrente, nmBanco) VALUES (:b, :c, :n)"))
            .bind(QStringLiteral(":b"), banco)
            .bind(QStringLiteral(":c"), QString::fromLatin1(conta))
            .bind(QStringLiteral(":n"), QString::fromLatin1(nome))
            .exec();
    // Bank 1 gets two accounts, bank 3 one and bank 2 none. Bank 2 must therefore be missing from
    // the list, and bank 1 must appear once in spite of its repeated rows.
    for (const auto& [codigo, banco] : {std::pair{1, 1}, std::pair{2, 1}, std::pair{3, 3}})
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Conta (cdConta, cdBanco, nrConta) VALUES (:c, :b, '1234-5')"))
            .bind(QStringLiteral(":c"), codigo)
            .bind(QStringLiteral(":b"), banco)
            .exec();
    gControleBancario = true;
    {
        TFrmCaixa& j = abre();
        QStringList bancos;
        for (int i = 0; i < j.CbnmBanco->count(); ++i) bancos << j.CbnmBanco->itemText(i);
        EXPECT_EQ(bancos, (QStringList{"BANCO DO BRASIL", "ITAU"}));
        // isHidden tells whether the group itself was hidden, which holds even when the window is
        // not on screen.
        EXPECT_FALSE(j.GrbBanco->isHidden());
    }
    // The setting is changed between two openings, and the second window must neither show the
    // group nor fill its list.
    gControleBancario = false;
    TFrmCaixa& j = abre();
    EXPECT_TRUE(j.GrbBanco->isHidden());
    EXPECT_EQ(j.CbnmBanco->count(), 0);
}

TEST_F(BdFrmCaixa, AbasPedemSuaPermissaoEVoltamAConsulta)
{
    lancamento({});
    TFrmCaixa& j = abre();
    QStringList abas;
    for (int i = 0; i < j.PgCtrolMdCadastro->count(); ++i) abas << j.PgCtrolMdCadastro->tabText(i);
    EXPECT_EQ(abas, (QStringList{"Consulta &Lançamentos", "Saldos do Cofre", "Realizar Suprimentos ou Sangrias",
                                 "Lançamentos no Cofre", "&Fechamento Diário"}));
    RespostasMensagem respostas;
    for (QWidget* aba : {j.TBSheetCofre, j.TBSheetMdCadastroDados, j.TBSheetLancamentosCofre, j.TBSheetFechamento}) {
        respostas.exibidas.clear();
        j.PgCtrolMdCadastro->setCurrentWidget(aba);
        EXPECT_EQ(j.PgCtrolMdCadastro->currentWidget(), j.TBSheetMdCadastroConsulta);
        // Exactly one message: the return to the query tab, which is itself a change of tab, must
        // not bring another.
        ASSERT_EQ(respostas.exibidas.size(), 1);
        EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Acesso Negado!"));
    }
    const std::pair<QWidget*, const char*> tags[] = {{j.TBSheetCofre, "833"},
                                                     {j.TBSheetMdCadastroDados, "834"},
                                                     {j.TBSheetLancamentosCofre, "835"},
                                                     {j.TBSheetFechamento, "836"}};
    for (const auto& [aba, tag] : tags) {
        // The permission is granted just before its tab is chosen, so each step shows that the tab
        // opens with that tag.
        concede(QString::fromLatin1(tag));
        respostas.exibidas.clear();
        j.PgCtrolMdCadastro->setCurrentWidget(aba);
        EXPECT_EQ(j.PgCtrolMdCadastro->currentWidget(), aba);
        EXPECT_TRUE(respostas.exibidas.isEmpty());
        // The navigation buttons work on the tab of the safe's balances and stay off on the other
        // three tabs of this loop.
        const bool navega = aba == j.TBSheetCofre;
        for (QPushButton* b : {j.BtnMdPrimeiro, j.BtnMdAnterior, j.BtnMdProximo, j.BtnMdUltimo})
            EXPECT_EQ(b->isEnabled(), navega) << tag;
        // New opens a supply or a safe entry on their tabs
        EXPECT_EQ(j.BtnMdNovo->isEnabled(), aba == j.TBSheetMdCadastroDados || aba == j.TBSheetLancamentosCofre)
            << tag;
        for (QPushButton* b : {j.BtnMdSalvar, j.BtnMdAlterar, j.BtnMdCancelar, j.BtnMdExcluir, j.BtnMdImprimir,
                               j.BtnMdResumo, j.BtnResumo2})
            EXPECT_FALSE(b->isEnabled()) << tag << " " << b->objectName().toStdString();
    }
    // back on the query tab the query runs again and walks its rows
    lancamento({.documento = QStringLiteral("000200")});
    // The entry above was written while another tab was current, so a count of 2 proves that
    // coming back reads the database again.
    j.PgCtrolMdCadastro->setCurrentWidget(j.TBSheetMdCadastroConsulta);
    EXPECT_EQ(j.LblListados->text(), QStringLiteral("Listados --> 2"));
    for (QPushButton* b : {j.BtnMdPrimeiro, j.BtnMdAnterior, j.BtnMdProximo, j.BtnMdUltimo}) EXPECT_TRUE(b->isEnabled());
    for (QPushButton* b : {j.BtnMdNovo, j.BtnMdSalvar, j.BtnMdAlterar, j.BtnMdCancelar, j.BtnMdExcluir,
                           j.BtnMdImprimir, j.BtnMdResumo, j.BtnResumo2})
        EXPECT_FALSE(b->isEnabled());
}

TEST_F(BdFrmCaixa, NavegacaoAndaPelasLinhasDaConsultaESoNela)
{
    for (const char* doc : {"000001", "000002", "000003"})
        lancamento({.documento = QString::fromLatin1(doc)});
    TFrmCaixa& j = abre();
    // A fixed order by document makes the first, next and last rows predictable.
    j.cbxOrdem->setCurrentIndex(GradeLancamentosCaixa::PorLancamento);
    const auto atual = [&] {
        return j.DBGrid1->model()->index(j.DBGrid1->currentIndex().row(), ConsultaCaixa::Lancamento).data().toString();
    };
    j.BtnMdPrimeiro->click();
    EXPECT_EQ(atual(), QStringLiteral("000001"));
    j.BtnMdProximo->click();
    EXPECT_EQ(atual(), QStringLiteral("000002"));
    j.BtnMdUltimo->click();
    EXPECT_EQ(atual(), QStringLiteral("000003"));
    j.BtnMdAnterior->click();
    EXPECT_EQ(atual(), QStringLiteral("000002"));
    concede(QStringLiteral("836"));
    j.PgCtrolMdCadastro->setCurrentWidget(j.TBSheetFechamento);
    // The handler is called directly because the button is disabled on this tab and click() would
    // do nothing. The cursor of the query must stay on 000002.
    j.BtnMdUltimoClick();
    EXPECT_EQ(atual(), QStringLiteral("000002"));
}

TEST_F(BdFrmCaixa, AlterarEExcluirSoPedemODireitoENadaGravam)
{
    lancamento({});
    TFrmCaixa& j = abre();
    RespostasMensagem respostas;
    // Calling the handlers directly tests their own check of the right, whatever the state of the
    // buttons.
    j.BtnMdAlterarClick();
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Acesso Negado!"));
    // A refusal leaves the window in its normal state, with New available and Save off, as if the
    // command had not been given.
    EXPECT_TRUE(j.Status == TipoStatus{Tstatus::Padrao});
    EXPECT_TRUE(j.BtnMdNovo->isEnabled());
    EXPECT_FALSE(j.BtnMdSalvar->isEnabled());

    respostas.exibidas.clear();
    j.BtnMdExcluirClick();
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Acesso Negado!"));
    EXPECT_TRUE(j.Status == TipoStatus{Tstatus::Padrao});

    // The right to alter is asked under 32, a different number from those of the tabs.
    concede(QStringLiteral("32"), Permissoes::Alterar);
    respostas.exibidas.clear();
    j.BtnMdAlterarClick();
    EXPECT_TRUE(respostas.exibidas.isEmpty());
    EXPECT_TRUE(j.Status == TipoStatus{Tstatus::Alterar});
    EXPECT_TRUE(j.BtnMdSalvar->isEnabled());
    // Entering the altering state writes nothing: the one entry is still there and no other was
    // added.
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM Caixa")).toInt(), 1);
}

TEST_F(BdFrmCaixa, AjudaAbreOContexto52)
{
    TFrmCaixa& j = abre();
    int contexto = -1;
    // Replacing abreAjuda catches the context number instead of opening a help viewer.
    j.abreAjuda = [&](int c) { contexto = c; };
    j.Help1->trigger();
    EXPECT_EQ(contexto, 52);
}

TEST_F(BdFrmCaixa, DatasComecamNoDiaDaEstacao)
{
    relogioEm(QDateTime(QDate(2026, 3, 20), QTime(10, 0)));  // the server's clock is not asked
    TFrmCaixa& j = abre();
    // The dates of every tab start on the station's day, kHoje, six days before the server's clock
    // set above.
    for (QDateEdit* d : {j.DtInicial, j.DtFinal, j.DtTransf, j.DtInicio, j.DtFim, j.DTData, j.DtData1})
        EXPECT_EQ(d->date(), kHoje) << d->objectName().toStdString();
    EXPECT_EQ(j.cbxTurno->currentText(), QStringLiteral("<Todos>"));
    EXPECT_EQ(j.cbxECF->currentText(), QStringLiteral("<Todos>"));
    // The 52 items end with "50" at position 51, so the position of a till in the combo is not its
    // number.
    EXPECT_EQ(j.cbxECF->count(), 52);
    EXPECT_EQ(j.cbxECF->itemText(51), QStringLiteral("50"));
    EXPECT_EQ(j.windowTitle(), QStringLiteral("Consulta de caixa - Lançamentos"));
}

TEST_F(BdFrmCaixa, LancamentoDeOutraEstacaoApareceNaProximaConsulta)
{
    lancamento({});
    TFrmCaixa& j = abre();
    EXPECT_EQ(j.LblListados->text(), QStringLiteral("Listados --> 1"));
    // A second connection plays the other station, with a transaction of its own.
    QSqlDatabase outra = outraConexao(QStringLiteral("outra_estacao"));
    {
        Transacao t(outra);
        lancamento({.valor = QStringLiteral("5.00"), .documento = QStringLiteral("000777")}, outra);
        // not yet committed: the window sees the first entry alone
        j.cbxTipo->setCurrentIndex(1);
        EXPECT_EQ(j.LblListados->text(), QStringLiteral("Listados --> 1"));
        t.commit();
    }
    // The same step after the commit brings the second entry; the cash box adds the default 10,00
    // and the new 5,00.
    j.cbxTipo->setCurrentIndex(0);
    EXPECT_EQ(j.LblListados->text(), QStringLiteral("Listados --> 2"));
    EXPECT_EQ(j.edtCredDinheiro->text(), QStringLiteral("15,00"));
}

TEST_F(BdFrmCaixa, FalhaDoBancoNaConsultaMostraAMensagemEEsvaziaALista)
{
    lancamento({});
    TFrmCaixa& j = abre();
    RespostasMensagem respostas;
    // The database goes away after the window has opened with one row, so the checks can tell an
    // emptied list from one that was never filled.
    semBanco();
    j.cbxTipo->setCurrentIndex(1);
    // The failed query must give one message, not one for each list or total that depends on it.
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Erro"));
    // The rows and totals of the previous query are dropped, so that old figures are not taken for
    // the result of the new filter.
    EXPECT_EQ(j.DBGrid1->model()->rowCount(), 0);
    EXPECT_EQ(j.edtCredDinheiro->text(), QStringLiteral("0,00"));
    EXPECT_EQ(j.LblListados->text(), QStringLiteral("Listados --> 0"));
}

}  // namespace
