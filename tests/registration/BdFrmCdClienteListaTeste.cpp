// The customer window's list and the family's handlers around it: the
// filter items and groups on one shop, the ordering by a column title, the
// painting of the rows, the permission checks, activation and the buttons
// that reach other folders' windows.
#include "ClientesBanco.h"

#include "domain/FrmBuscaBase.h"
#include "shell/RegistroBuscas.h"
#include "shell/RegistroFilhas.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Sets up one small shop of seven customers, 101 to 107, and checks what the customer window
// lists, orders, paints and allows. The customers differ in the points the filters look at, and an
// untouched window shows 101, 102, 106 and 107. Tests change a filter through the helpers, which
// imitate the operator so that the window's own handlers run, and then compare the codes in row
// order. Expected codes, row numbers and counts across the tests depend on this data, so a
// customer added here changes many of them.
class BdFrmCdClienteLista : public BancoClientes {
protected:
    void SetUp() override
    {
        BancoClientes::SetUp();
        // Returning from the base setup does not stop this one. If the base skipped or failed
        // there may be no database to fill, so the inserts are left out.
        if (IsSkipped() || HasFatalFailure()) return;
        cliente({.codigo = 101, .nome = "ANA PAULA", .vendedor = 5, .nascimento = "1990-05-10", .rua = "RUA B"});
        cliente({.codigo = 102, .nome = "BETO LTDA", .juridica = true, .vendedor = 15, .cidade = "São Paulo",
                 .uf = "SP", .rua = "RUA A", .atacado = true, .tipo = 2});
        // The next three never reach the default list: 103 is inactive, 104 has no address and 105
        // points to region 9.
        cliente({.codigo = 103, .nome = "CARLOS", .ativo = false, .vendedor = 50});
        cliente({.codigo = 104, .nome = "DANI SEM ENDERECO", .semEndereco = true});
        cliente({.codigo = 105, .nome = "EDU SEM REGIAO", .regiao = 9});
        // No salesperson and an apostrophe in the name. The customer must still be listed, but
        // drops out when the filter is on salespeople.
        cliente({.codigo = 106, .nome = "FABI O'HARA", .vendedor = std::nullopt, .nascimento = "1990-05-12"});
        cliente({.codigo = 107, .nome = "GABI", .vendedor = 50, .nascimento = "1990-05-20", .cidade = "São Paulo",
                 .uf = "SP"});
        // Two numbers for 101 make a phone search return that customer twice, and the 11 prefix of
        // 107 keeps it out of a search for 79.
        telefone(1, 101, "79 3211-1111");
        telefone(2, 101, "79 9999-1111");
        telefone(3, 107, "11 3211-7777");
        // Leaves 107 with no credit limit at all, the case the painting test needs to tell an
        // empty limit from an amount.
        sql("UPDATE Cliente SET dsLimCredito = NULL WHERE cdPessoa = 107");
    }
    // Returns the codes from top to bottom, so comparing the result checks the order as well as
    // the selection.
    static QList<int> codigos(TFrmCdCliente& j)
    {
        QList<int> r;
        for (int l = 0; l < j.ADOQryConsulta->rowCount(); ++l)
            r << j.ADOQryConsulta->valor(l, QStringLiteral("Código")).toInt();
        return r;
    }
    // Picks a search item and types a text, leaving the window to run the list by itself as it
    // does for a user.
    static void filtro(TFrmCdCliente& j, ListaClientes::Item item, const QString& texto)
    {
        j.CmbConsulta->setCurrentIndex(item);
        // Qt emits activated for a choice made by the user and not for an index set from code, so
        // the signal is sent by hand.
        Q_EMIT j.CmbConsulta->activated(item);
        // the list runs at each change of the text, as the user types it
        j.EdtConsulta->clear();
        // The field is emptied first because setting the text it already holds emits no change: %
        // over % would not run the list again.
        j.EdtConsulta->setText(texto);
    }
    // Clicks the real button instead of setting the index, so that the group reacts as it does to
    // the mouse.
    static void grupo(GrupoOpcoes* g, int item)
    {
        g->botao(item)->click();
    }
};

// Tries the search items and groups one at a time, each in a window opened afresh so that no
// filter carries over from the previous case.
TEST_F(BdFrmCdClienteLista, FiltrosEGruposListamAsLinhasCertas)
{
    auto j = abre();
    ASSERT_EQ(j->CmbConsulta->currentText(), QStringLiteral("Nome"));
    ASSERT_EQ(j->EdtConsulta->text(), QStringLiteral("%"));
    EXPECT_EQ(codigos(*j), (QList<int>{101, 102, 106, 107}));
    EXPECT_EQ(j->LblListados->text(), QStringLiteral("Listados --> 4"));

    using L = ListaClientes::Item;
    // The typed text matches from the start and ignores case: ana finds ANA PAULA but not a name
    // with ana further in, while %L finds an L anywhere, as in PAULA and LTDA. The salesperson
    // code is exact, so 5 finds 101 and leaves out 15 and 50, and % there means having any
    // salesperson, which drops 106. The item for all ignores the text, so XYZ still lists four.
    const struct {
        const char* caso;
        std::function<void(TFrmCdCliente&)> filtra;
        QList<int> esperado;
    } casos[] = {
        {"nome", [](TFrmCdCliente& j) { filtro(j, L::Nome, QStringLiteral("ana")); }, {101}},
        {"curinga no nome", [](TFrmCdCliente& j) { filtro(j, L::Nome, QStringLiteral("%L")); }, {101, 102}},
        {"aspas procuram a si mesmas", [](TFrmCdCliente& j) { filtro(j, L::Nome, QStringLiteral("FABI O'")); }, {106}},
        {"texto com SQL", [](TFrmCdCliente& j) { filtro(j, L::Nome, QStringLiteral("' OR 1=1 --")); }, {}},
        {"código", [](TFrmCdCliente& j) { filtro(j, L::Codigo, QStringLiteral("10")); }, {101, 102, 106, 107}},
        {"código exato", [](TFrmCdCliente& j) { filtro(j, L::Codigo, QStringLiteral("106")); }, {106}},
        {"telefone: uma linha por número", [](TFrmCdCliente& j) { filtro(j, L::Telefone, QStringLiteral("79")); },
         {101, 101}},
        {"telefone", [](TFrmCdCliente& j) { filtro(j, L::Telefone, QStringLiteral("79 32")); }, {101}},
        {"vendedor 5", [](TFrmCdCliente& j) { filtro(j, L::CodVendedor, QStringLiteral("5")); }, {101}},
        {"vendedor %", [](TFrmCdCliente& j) { filtro(j, L::CodVendedor, QStringLiteral("%")); }, {101, 102, 107}},
        {"apelido", [](TFrmCdCliente& j) { filtro(j, L::Apelido, QStringLiteral("ANA")); }, {}},
        {"cidade", [](TFrmCdCliente& j) { filtro(j, L::Cidade, QStringLiteral("são")); }, {102, 107}},
        {"sigla do estado", [](TFrmCdCliente& j) { filtro(j, L::SiglaEstado, QStringLiteral("SE")); }, {101, 106}},
        {"endereço", [](TFrmCdCliente& j) { filtro(j, L::Endereco, QStringLiteral("RUA A")); }, {102}},
        {"região", [](TFrmCdCliente& j) { filtro(j, L::Regiao, QStringLiteral("CEN")); }, {101, 102, 106, 107}},
        {"razão social", [](TFrmCdCliente& j) { filtro(j, L::RazaoSocial, QStringLiteral("BETO")); }, {102}},
        {"todos", [](TFrmCdCliente& j) { filtro(j, L::Todos, QStringLiteral("XYZ")); }, {101, 102, 106, 107}},
        {"jurídicas",
         [](TFrmCdCliente& j) {
             filtro(j, L::Nome, QStringLiteral("%"));
             grupo(j.RgPessoa, ListaClientes::Juridicas);
         },
         {102}},
        {"inativos", [](TFrmCdCliente& j) { grupo(j.RGAtvInatv, ListaClientes::Inativos); }, {103}},
        {"atacado", [](TFrmCdCliente& j) { grupo(j.RGTipoCliente, ListaClientes::Atacado); }, {102}},
        {"por tipo",
         [](TFrmCdCliente& j) {
             // Customer 102 has type 2, which is the code of ATACADISTA, so ticking the box
             // without choosing a type is enough to single it out.
             j.ChkBTpcliente->click();  // the first type by name: ATACADISTA
         },
         {102}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        RespostasMensagem respostas;
        auto janela = abre();
        c.filtra(*janela);
        EXPECT_EQ(codigos(*janela), c.esperado);
        EXPECT_EQ(janela->LblListados->text(), QStringLiteral("Listados --> %1").arg(c.esperado.size()));
        // No message may appear. For the apostrophe and the text with SQL this shows that they
        // were searched as plain text and caused no database error.
        EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
    }
}

// A list longer than its first page: the count follows when the typing
// pauses, the last row and the customer just saved are reached without
// reading the pages before them.
TEST_F(BdFrmCdClienteLista, ListaLongaContaDepoisEChegaAoClienteGravado)
{
    RespostasMensagem respostas;
    auto j = abre();
    // With pages of two rows the four customers no longer fit the first page, which brings out the
    // behaviour of a long list without needing a large shop.
    j->ADOQryConsulta->defineTamanhoPagina(2);
    // %% matches the same customers as % but is a different text, so the list runs again with the
    // new page size.
    j->EdtConsulta->setText(QStringLiteral("%%"));
    // Right after typing, the label has no number yet. The next check keeps the event loop running
    // until the delayed count arrives, so the two must stay in this order.
    EXPECT_EQ(j->LblListados->text(), QStringLiteral("Listados --> "));
    QTRY_COMPARE(j->LblListados->text(), QStringLiteral("Listados --> 4"));

    clica(j->BtnMdUltimo);
    // The last row lies on the second page, and its customer must be loaded into the form.
    EXPECT_EQ(j->EdtCodigo->text(), QStringLiteral("107"));

    novoPreenchido(*j);
    clica(j->BtnMdSalvar);
    ASSERT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(j->EdtCodigo->text(), QStringLiteral("108"));
    const int linha = j->DBGrid1->currentIndex().row();
    // The new customer gets 107 + 1 = 108 and sorts after GABI, so it is the fifth row, index 4,
    // beyond the pages read so far.
    EXPECT_EQ(linha, 4);
    EXPECT_EQ(j->ADOQryConsulta->valor(linha, QStringLiteral("Código")).toInt(), 108);
    EXPECT_EQ(j->LblListados->text(), QStringLiteral("Listados --> 5"));

    // and in the order of a clicked title too
    j->DBGrid1TitleClick(QStringLiteral("Cidade"));
    // The new order moves the customer from row 4 to row 2, and the selection must follow the
    // customer and not stay on the row number.
    EXPECT_EQ(j->ADOQryConsulta->valor(j->DBGrid1->currentIndex().row(), QStringLiteral("Código")).toInt(), 108);
    EXPECT_EQ(j->DBGrid1->currentIndex().row(), 2);  // Aracaju: 101, 106, 108; São Paulo: 102, 107
}

TEST_F(BdFrmCdClienteLista, SemTipoDeClienteAvisaEAbreAssimMesmo)
{
    // With no customer type left, opening the window raises a warning. The message catcher is
    // created before the window because the box appears while it is opening.
    sql("DELETE FROM TpCliente");
    RespostasMensagem respostas;
    auto j = abre();
    ASSERT_FALSE(respostas.exibidas.isEmpty());
    // the two characters backslash and r, twice, as the shops have always read it
    EXPECT_EQ(respostas.exibidas.first().texto,
              QStringLiteral("Para cadastrar os clients você deverá cadastrar primeiro pelo menos um Tipo para este "
                             "cliente!\\r \\rAcesse o menu de cadastro, selecione Parametros e em seguida a opção "
                             "Tipo de Cliente"));
    EXPECT_TRUE(j->isVisible());
    // The warning does not stop anything: the window is shown and lists the usual customers.
    EXPECT_EQ(codigos(*j), (QList<int>{101, 102, 106, 107}));
}

TEST_F(BdFrmCdClienteLista, TelefoneMostraONumeroDeCadaLinha)
{
    auto j = abre();
    // Customer 101 appears once for each of its numbers, and each row must carry its own number
    // instead of repeating the first.
    filtro(*j, ListaClientes::Telefone, QStringLiteral("79"));
    ASSERT_EQ(j->ADOQryConsulta->rowCount(), 2);
    EXPECT_EQ(j->ADOQryConsulta->valor(0, QStringLiteral("nmTelefone")).toString(), QStringLiteral("79 3211-1111"));
    EXPECT_EQ(j->ADOQryConsulta->valor(1, QStringLiteral("nmTelefone")).toString(), QStringLiteral("79 9999-1111"));
    const int coluna = j->ADOQryConsulta->indiceColuna(QStringLiteral("nmTelefone"));
    EXPECT_EQ(j->ADOQryConsulta->headerData(coluna, Qt::Horizontal).toString(), QStringLiteral("Telefone"));
    // Under any other item one row stands for the whole customer, so the phone column is still
    // there but blank, although 101 has two numbers.
    filtro(*j, ListaClientes::Nome, QStringLiteral("ANA"));
    EXPECT_EQ(j->ADOQryConsulta->valor(0, QStringLiteral("nmTelefone")).toString(), QString());
}

// Choosing birth date changes the form as well as the query: it moves the group to individuals,
// hides the text field and shows two dates. Going back to a text item must undo the change of
// fields.
TEST_F(BdFrmCdClienteLista, DataDeNascimentoPassaParaFisicasEIncluiOsDoisDias)
{
    auto j = abre();
    j->CmbConsulta->setCurrentIndex(ListaClientes::DataNascimento);
    Q_EMIT j->CmbConsulta->activated(ListaClientes::DataNascimento);
    EXPECT_EQ(j->RgPessoa->itemIndex(), ListaClientes::Fisicas);
    EXPECT_EQ(j->LblMdConsulta->text(), QStringLiteral("Período de Nascimento"));
    EXPECT_FALSE(j->EdtConsulta->isVisible());
    EXPECT_TRUE(j->dtData1->isVisible());
    // Both ends count. 101 was born on the 10th and 106 on the 12th, so both are listed, and 107,
    // born on the 20th, is not. Changing a date runs the list without any button.
    j->dtData1->setDate(QDate(1990, 5, 10));
    j->dtData2->setDate(QDate(1990, 5, 12));
    EXPECT_EQ(codigos(*j), (QList<int>{101, 106}));
    // The start is now after the end, 13 against 12. The period is not turned round; the list is
    // simply empty.
    j->dtData1->setDate(QDate(1990, 5, 13));
    EXPECT_EQ(codigos(*j), QList<int>{});

    // back to a text item
    j->CmbConsulta->setCurrentIndex(ListaClientes::Nome);
    Q_EMIT j->CmbConsulta->activated(ListaClientes::Nome);
    EXPECT_TRUE(j->EdtConsulta->isVisible());
    EXPECT_FALSE(j->dtData1->isVisible());
    EXPECT_EQ(j->LblMdConsulta->text(), QStringLiteral("Texto para Pesquisa"));
}

TEST_F(BdFrmCdClienteLista, TituloDaColunaOrdenaEMemoNaoOrdena)
{
    RespostasMensagem respostas;
    auto j = abre();
    EXPECT_EQ(codigos(*j), (QList<int>{101, 102, 106, 107}));
    // Aracaju comes before São Paulo, and inside a city the customers keep their usual order: 101
    // and 106, then 102 and 107.
    j->DBGrid1TitleClick(QStringLiteral("Cidade"));
    EXPECT_EQ(codigos(*j), (QList<int>{101, 106, 102, 107}));
    // All four names contain an A, so the selection stays the same and the check shows that the
    // chosen order survives a new search.
    j->EdtConsulta->setText(QStringLiteral("%A"));
    EXPECT_EQ(codigos(*j), (QList<int>{101, 106, 102, 107}));

    // through the grid's header
    const int nome = j->ADOQryConsulta->indiceColuna(QStringLiteral("Cliente"));
    // Sends the header's own signal, which checks that it is connected to the handler the other
    // steps call directly.
    Q_EMIT j->DBGrid1->horizontalHeader()->sectionClicked(nome);
    j->EdtConsulta->setText(QStringLiteral("%"));
    EXPECT_EQ(codigos(*j), (QList<int>{101, 102, 106, 107}));

    j->DBGrid1TitleClick(QStringLiteral("Cidade"));
    const QList<int> antes = codigos(*j);
    // A memo column cannot be used for ordering. The rows on screen stay as they were, in city
    // order, but Clickou goes back to false.
    j->DBGrid1TitleClick(QStringLiteral("dsMemo"));
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Não e possivel ordenar por Campos do Tipo BLOB E MEMO ,favor "
                                                      "selecionar outra coluna com tipo diferente !"));
    EXPECT_EQ(codigos(*j), antes);
    EXPECT_FALSE(j->Clickou);
    // a name from outside the list's columns orders nothing
    j->DBGrid1TitleClick(QStringLiteral("1; DROP TABLE Pessoa"));
    EXPECT_FALSE(j->Clickou);
    // With Clickou false the next search falls back to the default order, 101, 102, 106, 107, so
    // the city order does not outlive the refused title. That the query still finds its rows shows
    // that the text sent as a title never ran.
    j->EdtConsulta->setText(QStringLiteral("%%"));
    EXPECT_EQ(codigos(*j), (QList<int>{101, 102, 106, 107}));
}

TEST_F(BdFrmCdClienteLista, InativosEmVermelhoELimiteVazioEmBranco)
{
    auto j = abre();
    // The default list hides inactive customers, so all situations are asked for to get 103 on a
    // row that can be painted.
    grupo(j->RGAtvInatv, ListaClientes::TodasSituacoes);
    const QList<int> linhas = codigos(*j);
    // Asks the grid's delegate for the style of one cell, as the view does before painting, so
    // colour and text are checked without looking at pixels. The row is found by customer code,
    // which must be in the list: a missing code gives -1 and an invalid index.
    const auto opcao = [&](int codigo, const char* coluna) {
        QStyleOptionViewItem o;
        const QModelIndex i = j->ADOQryConsulta->index(int(linhas.indexOf(codigo)),
                                                       j->ADOQryConsulta->indiceColuna(QString::fromUtf8(coluna)));
        // Starts from the grid's own palette; the delegate then changes what the row calls for.
        o.initFrom(j->DBGrid1);
        static_cast<DestaqueLinhaAtual*>(j->DBGrid1->itemDelegate())->initStyleOption(&o, i);
        return o;
    };
    EXPECT_EQ(opcao(103, "Cliente").palette.color(QPalette::Text), QColor(Qt::red));
    EXPECT_NE(opcao(106, "Cliente").palette.color(QPalette::Text), QColor(Qt::red));
    // An absent limit is shown as nothing, not as 0,00, which would read as a limit of zero.
    EXPECT_EQ(opcao(107, "Limite_Crédito").text, QString());
    EXPECT_EQ(opcao(101, "Limite_Crédito").text, QStringLiteral("100,00"));
}

TEST_F(BdFrmCdClienteLista, SemDireitoNovoAlterarEExcluirVoltamAoPadrao)
{
    for (const char* botao : {"BtnMdNovo", "BtnMdAlterar", "BtnMdExcluir"}) {
        SCOPED_TRACE(botao);
        // Granted before the window opens, and again on each round. The fourth position alone is
        // marked, and none of the three buttons may work with that.
        concede(QStringLiteral("   X "));
        RespostasMensagem respostas;
        auto j = abre();
        j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
        // The button is looked up by its object name, so the three names in the loop must match
        // those of the window.
        clica(j->findChild<QPushButton*>(QString::fromLatin1(botao)));
        EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Acesso Negado!"));
        EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Padrao});
        // A refusal must leave the form on the first listed customer, filled and read-only, not
        // emptied as a new record would be.
        EXPECT_EQ(j->EdtCodigo->text(), QStringLiteral("101"));
        EXPECT_EQ(j->EdtNome->text(), QStringLiteral("ANA PAULA"));
        EXPECT_TRUE(j->EdtNome->isReadOnly());
        EXPECT_TRUE(j->BtnMdNovo->isEnabled());
        EXPECT_FALSE(j->BtnMdSalvar->isEnabled());
        // All seven customers are still there: the refused buttons neither added nor deleted one.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM Pessoa WHERE Ser = 'C'"), 7);
    }
}

// Coming back to the window does one of two things, depending on the open tab: on the list it
// resets the search to %, on the data tab it reloads the phones and leaves the tab alone.
TEST_F(BdFrmCdClienteLista, AtivacaoListaDeNovoOuRecarregaOsTelefones)
{
    auto j = abre();
    j->EdtConsulta->setText(QStringLiteral("BETO"));
    ASSERT_EQ(codigos(*j), QList<int>{102});
    j->FormActivate();
    EXPECT_EQ(j->EdtConsulta->text(), QStringLiteral("%"));
    EXPECT_EQ(codigos(*j), (QList<int>{101, 102, 106, 107}));

    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    ASSERT_EQ(j->CbxTelefone->count(), 2);
    // Written straight to the database, behind the window's back, as another window would do while
    // this one is inactive.
    telefone(9, 101, "79 8888-0000", "3", "CELULAR");
    j->FormActivate();
    EXPECT_EQ(j->CbxTelefone->count(), 3);
    EXPECT_NE(j->CbxTelefone->findText(QStringLiteral("79 8888-0000")), -1);
    EXPECT_EQ(j->PgCtrolMdCadastro->currentWidget(), j->TBSheetMdCadastroDados);
    // choosing a number shows its extension and kind
    escolhe(j->CbxTelefone, QStringLiteral("79 8888-0000"));
    EXPECT_EQ(j->EdtRamal->text(), QStringLiteral("3"));
    EXPECT_EQ(j->EdtTipoTel->text(), QStringLiteral("CELULAR"));
}

TEST_F(BdFrmCdClienteLista, BotoesDeOutrasPastasSoFuncionamQuandoRegistrados)
{
    // Starts from a known state, with no phone window registered, so the button has nothing to
    // open and must be disabled.
    RegistroBuscas::remove(QStringLiteral("TFrmCdTelefone"));
    auto j = abre();
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    EXPECT_FALSE(j->SBtnTelefone->isEnabled());
    EXPECT_FALSE(j->spBairro->isEnabled());

    QString codigo, nome;
    RegistroBuscas::registra<void(const QString&, const QString&)>(
        QStringLiteral("TFrmCdTelefone"),
        std::function<void(const QString&, const QString&)>([&](const QString& c, const QString& n) {
            codigo = c;
            nome = n;
        }));
    // read-only again, now with the phone window registered
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroConsulta);
    // Leaving the data tab and returning makes the window look at the registry again; registering
    // alone does not show on a button already disabled.
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    EXPECT_TRUE(j->SBtnTelefone->isEnabled());
    QTest::mouseClick(j->SBtnTelefone, Qt::LeftButton);
    // The phone window receives the code and the name of the customer on the form, 101 being the
    // first one listed.
    EXPECT_EQ(codigo, QStringLiteral("101"));
    EXPECT_EQ(nome, QStringLiteral("ANA PAULA"));
    // while editing the phones are the phone window's
    clica(j->BtnMdAlterar);
    EXPECT_FALSE(j->SBtnTelefone->isEnabled());
    RegistroBuscas::remove(QStringLiteral("TFrmCdTelefone"));
}

}  // namespace
