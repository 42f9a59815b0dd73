// A small registration window derived from the template, on a real database:
// the list with its filter, navigation over pages and failures, the highlight
// of the current row and the save of a new record whose code is taken inside
// the saving transaction.
#include "core/EstadoLogin.h"
#include "core/RelogioServidor.h"
#include "shell/FrmCadEstados.h"
#include "fixtures/BancoTeste.h"
#include "fixtures/Respostas.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/Tabela.h"
#include "platform/Transacao.h"
#include "schema/Tabelas.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The usual shape of a derived window, kept to what the template must carry.
class JanelaTeste : public TFrmMdCadastro {
public:
    // The order matters: the connection is set before anything can query, and the combo is filled
    // and put on "Descrição" before the filter is connected, so the first read comes from the
    // explicit call at the end. From then on each change of the filter text reads the list again,
    // which is why the tests only need setText.
    explicit JanelaTeste(const QSqlDatabase& db)
    {
        defineConexao(db);
        FormCreate();
        ligaTeclasConsulta();
        CmbConsulta->addItems({QStringLiteral("Código"), QStringLiteral("Descrição")});
        CmbConsulta->setCurrentIndex(1);
        connect(EdtConsulta, &QLineEdit::textChanged, this, [this] { executaConsulta(); });
        // The data tab is the parent and deletes the field, so the raw pointer is never deleted
        // here.
        EdtDescricao = new QLineEdit(TBSheetMdCadastroDados);
        EdtDescricao->setObjectName(QStringLiteral("EdtDescricao"));
        executaConsulta();
    }
    // The page query and the count are built from the same condition and parameters, so they speak
    // of the same rows. A blank filter adds no condition; otherwise the combo decides: index 0
    // compares cdTeste, the other dsTeste. "WHERE 1 = 1" gives the added condition something to
    // follow in both cases.
    ConsultaPaginada montaConsulta() const override
    {
        ConsultaPaginada c;
        QString onde = QStringLiteral(" WHERE 1 = 1");
        const QString texto = EdtConsulta->text();
        if (!texto.trimmed().isEmpty())
            onde += CmbConsulta->currentIndex() == 0
                        ? ListaConsulta::condicaoCodigo(texto, QStringLiteral("cdTeste"), QStringLiteral(":cd"),
                                                        c.parametros)
                        : ListaConsulta::condicaoComo(texto, QStringLiteral("dsTeste"), QStringLiteral(":ds"),
                                                      c.parametros, Conexoes::motor(conexao()));
        // Ordered by the primary key, so no two rows tie and successive pages neither repeat nor
        // skip a row while the data stays the same.
        c.selecao = QStringLiteral("SELECT cdTeste, dsTeste FROM ") + tabela + onde
                  + QStringLiteral(" ORDER BY cdTeste");
        c.contagem = QStringLiteral("SELECT COUNT(*) FROM ") + tabela + onde;
        return c;
    }
    using TFrmMdCadastro::linhaAtual;
    using TFrmMdCadastro::valorAtual;
    // Runs the template's own step first, then the transaction that ends up in salvaRegistro. When
    // that fails the method leaves at once: Status stays Novo and the typed text stays, so the
    // user can press save again. Only a success puts the buttons and Status back and reloads the
    // list.
    void BtnMdSalvarClick() override
    {
        TFrmMdCadastro::BtnMdSalvarClick();
        if (!salvaEmTransacao()) return;
        TrataBotoesPadrao(BtnMdSalvar, Tstatus::Padrao);
        Status = {Tstatus::Padrao};
        executaConsulta();
    }
    // Code, row and event log entry all belong to one transaction, so they are kept or undone
    // together. The code is taken here and not when the new record is begun, because two
    // workstations may both have one open.
    void salvaRegistro() override
    {
        codigo = proximoCodigo(QStringLiteral("CadTeste"), QStringLiteral("cdTeste"));
        Consulta(conexao())
            .sql(QStringLiteral("INSERT INTO CadTeste (cdTeste, dsTeste) VALUES (:cd, :ds)"))
            .bind(QStringLiteral(":cd"), codigo)
            .bind(QStringLiteral(":ds"), EdtDescricao->text())
            .exec();
        registraEvento(QStringLiteral("Inclusão de teste"), QString::number(codigo), QString(),
                       QStringLiteral("99"));
        // Thrown after both inserts, so that there really is something to undo.
        if (falhaDepoisDeGravar) throw ErroBanco(QStringLiteral("falha simulada"));
    }

    QLineEdit* EdtDescricao;
    // Used by the list queries only; the insert names CadTeste itself. A test can therefore break
    // the reading without touching the save.
    QString tabela = QStringLiteral("CadTeste");
    // The code taken by the latest try; it is set before the insert, so it keeps its value even
    // when the save is then undone.
    int codigo = 0;
    bool falhaDepoisDeGravar = false;
};

class BdFrmCadEstados : public BancoTeste {
protected:
    void SetUp() override
    {
        BancoTeste::SetUp();
        // A skip or fatal failure in the base only returns from the base's SetUp. Without this
        // line the tables would be created on a database that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        Transacao t(db());
        // The log table comes from the program's own schema, so the events are written to the real
        // columns; the rest of the schema is not needed here.
        for (const Tabela& tab : tabelasNucleo())
            if (tab.nome.compare(QStringLiteral("LogEventos"), Qt::CaseInsensitive) == 0)
                for (const QString& s : Ddl::criar(tab, motor())) executa(db(), s);
        executa(db(), QStringLiteral("CREATE TABLE CadTeste (cdTeste INTEGER NOT NULL PRIMARY KEY, "
                                     "dsTeste VARCHAR(30))"));
        t.commit();
        RelogioServidor::defineFonte({});
        // A global that outlives the test, hence cleared in TearDown. The log entries are later
        // looked up with this user, 7.
        gCodigoUsuario = QStringLiteral("7");
    }
    void TearDown() override
    {
        gCodigoUsuario = QString();
        BancoTeste::TearDown();
    }
    // Codes go in tens: the row at index 0 has code 10, index 2 has code 30. A code can thus not
    // be mistaken for a row number, and lower codes stay free for rows that must sort first.
    void linhas(int n)
    {
        for (int i = 1; i <= n; ++i)
            Consulta(db())
                .sql(QStringLiteral("INSERT INTO CadTeste (cdTeste, dsTeste) VALUES (:cd, :ds)"))
                .bind(QStringLiteral(":cd"), i * 10)
                .bind(QStringLiteral(":ds"), QStringLiteral("ITEM %1").arg(i))
                .exec();
    }
    std::unique_ptr<JanelaTeste> janela(const QSqlDatabase& banco)
    {
        auto j = std::make_unique<JanelaTeste>(banco);
        // The unique_ptr owns the window; if closing it also deleted it, it would be deleted
        // twice.
        j->setAttribute(Qt::WA_DeleteOnClose, false);
        j->show();
        return j;
    }
    QVariant escalar(const QString& sql) { return Consulta(db()).sql(sql).execEscalar(); }
    static void clica(JanelaTeste& j, const char* botao)
    {
        QTest::mouseClick(j.findChild<QPushButton*>(QString::fromLatin1(botao)), Qt::LeftButton);
    }
    static int linhaDaGrade(JanelaTeste& j) { return j.DBGrid1->currentIndex().row(); }
};

TEST_F(BdFrmCadEstados, SetasDoFiltroAndamPelaListaSemPassarDasPontas)
{
    linhas(3);
    auto j = janela(db());
    auto* grade = j->findChild<QTableView*>(QStringLiteral("DBGrid1"));
    auto* filtro = j->findChild<QLineEdit*>(QStringLiteral("EdtConsulta"));
    filtro->setFocus();
    // "IT" matches all three rows, so the filter is in use but the list keeps its length.
    filtro->setText(QStringLiteral("IT"));
    QTest::mouseClick(j->findChild<QPushButton*>(QStringLiteral("BtnMdPrimeiro")), Qt::LeftButton);
    ASSERT_EQ(grade->currentIndex().row(), 0);

    // Each entry is a key and the row expected after it. The repeated Down at row 2 and Up at row
    // 0 check that the ends hold and do not wrap around.
    const struct {
        Qt::Key tecla;
        int linha;
    } passos[] = {{Qt::Key_Up, 0}, {Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_Down, 2},
                  {Qt::Key_Up, 1}, {Qt::Key_Up, 0},   {Qt::Key_Up, 0}};
    for (const auto& p : passos) {
        QTest::keyClick(filtro, p.tecla);
        EXPECT_EQ(grade->currentIndex().row(), p.linha) << "tecla " << p.tecla;
    }
    EXPECT_EQ(filtro->text(), QStringLiteral("IT"));

    QTest::mouseClick(j->findChild<QPushButton*>(QStringLiteral("BtnMdUltimo")), Qt::LeftButton);
    EXPECT_EQ(grade->currentIndex().row(), 2);
    QTest::mouseClick(j->findChild<QPushButton*>(QStringLiteral("BtnMdProximo")), Qt::LeftButton);
    EXPECT_EQ(grade->currentIndex().row(), 2);
    QTest::mouseClick(j->findChild<QPushButton*>(QStringLiteral("BtnMdAnterior")), Qt::LeftButton);
    EXPECT_EQ(grade->currentIndex().row(), 1);
}

// Read two rows at a time, and walked from the data tab, where the grid is
// hidden and reads nothing itself: the navigation reads the pages it reaches.
TEST_F(BdFrmCadEstados, NavegacaoLePaginasSemPassarDasPontas)
{
    const int total = 60;
    linhas(total);
    RespostasMensagem respostas;
    auto j = janela(db());
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    // The window already read its list while being built, so it is read again with the small page.
    // The check that more can be fetched keeps the test honest: with all rows loaded, the
    // navigation would have no page to read.
    j->ADOQryConsulta->defineTamanhoPagina(2);
    ASSERT_TRUE(j->executaConsulta());
    ASSERT_TRUE(j->ADOQryConsulta->canFetchMore());

    // The grid, the template's idea of the current row and the value read from it must agree at
    // every step. Row 2, for example, has to give code 30.
    auto confere = [&](int linha, const char* passo) {
        EXPECT_EQ(linhaDaGrade(*j), linha) << passo;
        EXPECT_EQ(j->linhaAtual(), linha) << passo;
        EXPECT_EQ(j->valorAtual(QStringLiteral("cdTeste")).toInt(), (linha + 1) * 10) << passo;
    };
    clica(*j, "BtnMdAnterior");
    confere(0, "anterior na primeira");
    for (int l = 1; l < total; ++l) {
        clica(*j, "BtnMdProximo");
        confere(l, "próximo");
    }
    clica(*j, "BtnMdProximo");
    confere(total - 1, "próximo na última");
    clica(*j, "BtnMdPrimeiro");
    confere(0, "primeiro");

    // The walk above has loaded all 60 rows. Reading again goes back to a partly read list, so the
    // last button must fetch the remaining pages itself.
    ASSERT_TRUE(j->executaConsulta());
    ASSERT_TRUE(j->ADOQryConsulta->canFetchMore());
    clica(*j, "BtnMdUltimo");
    confere(total - 1, "último");
    EXPECT_EQ(j->ADOQryConsulta->rowCount(), total);
    clica(*j, "BtnMdAnterior");
    confere(total - 2, "anterior");
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
}

TEST_F(BdFrmCadEstados, FiltroPorDescricaoOuCodigoComecaNaPrimeiraLinha)
{
    linhas(12);
    RespostasMensagem respostas;
    auto j = janela(db());
    clica(*j, "BtnMdUltimo");
    ASSERT_EQ(linhaDaGrade(*j), 11);

    // ITEM 1, ITEM 10, ITEM 11 and ITEM 12, whatever the case typed
    j->EdtConsulta->setText(QStringLiteral("item 1"));
    // The window starts on "Descrição", so this filters the text. The current row was 11, which no
    // longer exists among four rows; the reload has to bring it back to 0.
    EXPECT_EQ(j->ADOQryConsulta->rowCount(), 4);
    EXPECT_EQ(linhaDaGrade(*j), 0);
    EXPECT_EQ(j->valorAtual(QStringLiteral("dsTeste")).toString(), QStringLiteral("ITEM 1"));
    clica(*j, "BtnMdUltimo");
    EXPECT_EQ(j->valorAtual(QStringLiteral("cdTeste")).toInt(), 120);

    j->CmbConsulta->setCurrentIndex(0);
    j->EdtConsulta->setText(QStringLiteral("30"));
    ASSERT_EQ(j->ADOQryConsulta->rowCount(), 1);
    EXPECT_EQ(j->valorAtual(QStringLiteral("dsTeste")).toString(), QStringLiteral("ITEM 3"));

    // a code that is no number finds nothing, without a database error
    j->EdtConsulta->setText(QStringLiteral("3x"));
    EXPECT_EQ(j->ADOQryConsulta->rowCount(), 0);
    // With no rows there is no current one: -1 for the row and an invalid value, which callers
    // must expect from an empty list.
    EXPECT_EQ(j->linhaAtual(), -1);
    EXPECT_FALSE(j->valorAtual(QStringLiteral("cdTeste")).isValid());
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
}

TEST_F(BdFrmCadEstados, DepoisDeRecarregarAPrimeiraLinhaEAAtualEMarcada)
{
    linhas(3);
    RespostasMensagem respostas;
    auto j = janela(db());
    clica(*j, "BtnMdUltimo");
    ASSERT_EQ(linhaDaGrade(*j), 2);

    // a save reloads the list
    QTest::mouseClick(j->BtnMdNovo, Qt::LeftButton);
    j->EdtDescricao->setText(QStringLiteral("NOVO"));
    QTest::mouseClick(j->BtnMdSalvar, Qt::LeftButton);
    ASSERT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
    EXPECT_EQ(j->ADOQryConsulta->rowCount(), 4);
    EXPECT_EQ(linhaDaGrade(*j), 0);
    EXPECT_EQ(j->linhaAtual(), 0);
    // The delegate is asked directly for the style it would paint with, row by row, so bold is
    // checked on the first row and its absence on the other three without comparing pixels.
    auto* delegado = dynamic_cast<DestaqueLinhaAtual*>(j->DBGrid1->itemDelegate());
    ASSERT_NE(delegado, nullptr);
    for (int linha = 0; linha < 4; ++linha) {
        QStyleOptionViewItem opcao;
        opcao.initFrom(j->DBGrid1);
        delegado->initStyleOption(&opcao, j->ADOQryConsulta->index(linha, 1));
        EXPECT_EQ(opcao.font.bold(), linha == 0) << linha;
    }

    // what another workstation saved shows at the next reload
    executa(outraConexao(QStringLiteral("estacaoB")),
            QStringLiteral("INSERT INTO CadTeste (cdTeste, dsTeste) VALUES (5, 'DA ESTACAO B')"));
    // Moves off the first row, so that the reload must reset the position. The other station's
    // code 5 sorts before 10 and so becomes the row read at the end.
    clica(*j, "BtnMdProximo");
    ASSERT_TRUE(j->executaConsulta());
    EXPECT_EQ(j->ADOQryConsulta->rowCount(), 5);
    EXPECT_EQ(j->valorAtual(QStringLiteral("dsTeste")).toString(), QStringLiteral("DA ESTACAO B"));
}

TEST_F(BdFrmCadEstados, FalhaAoLerAListaMostraMensagemEMantemAJanela)
{
    linhas(3);
    RespostasMensagem respostas;
    auto j = janela(db());
    j->tabela = QStringLiteral("TabelaQueNaoExiste");
    EXPECT_FALSE(j->executaConsulta());
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Erro"));
    EXPECT_FALSE(respostas.ultimoTexto().isEmpty());
    EXPECT_EQ(j->ADOQryConsulta->rowCount(), 0);
    // After a failed read the list is empty, and none of the buttons may move or raise another
    // message: the count is still 1 after all four.
    for (const char* b : {"BtnMdPrimeiro", "BtnMdProximo", "BtnMdAnterior", "BtnMdUltimo"}) {
        clica(*j, b);
        EXPECT_EQ(j->linhaAtual(), -1) << b;
    }
    EXPECT_EQ(respostas.exibidas.size(), 1);
    EXPECT_TRUE(j->isVisible());

    j->tabela = QStringLiteral("CadTeste");
    EXPECT_TRUE(j->executaConsulta());
    EXPECT_EQ(j->ADOQryConsulta->rowCount(), 3);
    EXPECT_EQ(linhaDaGrade(*j), 0);
}

TEST_F(BdFrmCadEstados, FalhaAoLerAProximaPaginaMostraMensagemEFicaComAsLidas)
{
    linhas(5);
    RespostasMensagem respostas;
    auto j = janela(db());
    j->ADOQryConsulta->defineTamanhoPagina(2);
    ASSERT_TRUE(j->executaConsulta());
    // the table goes away between two pages
    executa(outraConexao(QStringLiteral("estacaoB")), QStringLiteral("DROP TABLE CadTeste"));

    // Two of the five rows are loaded, so going to the last needs a page that can no longer be
    // read. The loaded rows stay and the current one becomes the last of them, index 1.
    clica(*j, "BtnMdUltimo");
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Erro"));
    EXPECT_EQ(j->ADOQryConsulta->rowCount(), 2);
    EXPECT_EQ(linhaDaGrade(*j), 1);
    clica(*j, "BtnMdProximo");
    EXPECT_EQ(linhaDaGrade(*j), 1);
    // Pressing next at that point does not report the same failure a second time.
    EXPECT_EQ(respostas.exibidas.size(), 1);
    EXPECT_TRUE(j->isVisible());
}

TEST_F(BdFrmCadEstados, LinhaAtualAzulENegritoMesmoSemFoco)
{
    linhas(3);
    auto j = janela(db());
    auto* grade = j->findChild<QTableView*>(QStringLiteral("DBGrid1"));
    QTest::mouseClick(j->findChild<QPushButton*>(QStringLiteral("BtnMdProximo")), Qt::LeftButton);
    ASSERT_EQ(grade->currentIndex().row(), 1);
    // Makes sure the highlight checked below does not come from the grid having the focus.
    ASSERT_FALSE(grade->hasFocus());

    auto* delegado = dynamic_cast<DestaqueLinhaAtual*>(grade->itemDelegate());
    ASSERT_NE(delegado, nullptr);
    for (int linha = 0; linha < 3; ++linha) {
        for (int coluna = 0; coluna < 2; ++coluna) {
            QStyleOptionViewItem opcao;
            opcao.initFrom(grade);
            delegado->initStyleOption(&opcao, grade->model()->index(linha, coluna));
            const bool atual = linha == 1;
            // Comparing with atual checks both directions: the cells of row 1 must have the
            // colour, and those of rows 0 and 2 must not.
            EXPECT_EQ(opcao.backgroundBrush.color() == QColor(166, 202, 240), atual) << linha << "," << coluna;
            EXPECT_EQ(opcao.font.bold(), atual) << linha << "," << coluna;
        }
    }
}

TEST_F(BdFrmCadEstados, DuasEstacoesNovoEntaoSalvarTemCodigosDiferentes)
{
    RespostasMensagem respostas;
    auto a = janela(db());
    auto b = janela(outraConexao(QStringLiteral("estacaoB")));

    // Both windows begin a record before either saves. A code taken at this moment would be the
    // same for both; taken at the save, the first gets 1 and the second, seeing that row, gets 2.
    QTest::mouseClick(a->BtnMdNovo, Qt::LeftButton);
    QTest::mouseClick(b->BtnMdNovo, Qt::LeftButton);
    a->EdtDescricao->setText(QStringLiteral("DA ESTACAO A"));
    b->EdtDescricao->setText(QStringLiteral("DA ESTACAO B"));
    QTest::mouseClick(a->BtnMdSalvar, Qt::LeftButton);
    QTest::mouseClick(b->BtnMdSalvar, Qt::LeftButton);

    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
    EXPECT_EQ(a->codigo, 1);
    EXPECT_EQ(b->codigo, 2);
    EXPECT_EQ(a->Status, TipoStatus{Tstatus::Padrao});
    EXPECT_EQ(b->Status, TipoStatus{Tstatus::Padrao});
    EXPECT_EQ(escalar(QStringLiteral("SELECT dsTeste FROM CadTeste WHERE cdTeste = 1")).toString(),
              QStringLiteral("DA ESTACAO A"));
    EXPECT_EQ(escalar(QStringLiteral("SELECT dsTeste FROM CadTeste WHERE cdTeste = 2")).toString(),
              QStringLiteral("DA ESTACAO B"));
    for (int cd : {1, 2})
        EXPECT_EQ(Consulta(db())
                      .sql(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE dsLancamento = :cd "
                                          "AND cdUsuario = 7 AND cdOpcao = '99'"))
                      .bind(QStringLiteral(":cd"), QString::number(cd))
                      .execEscalar()
                      .toInt(),
                  1)
            << cd;
}

TEST_F(BdFrmCadEstados, FalhaNoSalvarDesfazTudoEMantemOQueFoiDigitado)
{
    RespostasMensagem respostas;
    auto j = janela(db());
    QTest::mouseClick(j->BtnMdNovo, Qt::LeftButton);
    j->EdtDescricao->setText(QStringLiteral("NAO FICA"));
    j->falhaDepoisDeGravar = true;
    QTest::mouseClick(j->BtnMdSalvar, Qt::LeftButton);

    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Erro"));
    EXPECT_TRUE(respostas.ultimoTexto().contains(QStringLiteral("falha simulada")));
    // Both tables are checked, since the event was written in the same transaction as the row: an
    // entry left in the log would tell of a record that does not exist.
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM CadTeste")).toInt(), 0);
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM LogEventos")).toInt(), 0);
    EXPECT_EQ(j->EdtDescricao->text(), QStringLiteral("NAO FICA"));
    EXPECT_EQ(j->Status, TipoStatus{Tstatus::Novo});

    // a second try keeps working once the cause is gone
    j->falhaDepoisDeGravar = false;
    QTest::mouseClick(j->BtnMdSalvar, Qt::LeftButton);
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM CadTeste")).toInt(), 1);
    EXPECT_EQ(j->Status, TipoStatus{Tstatus::Padrao});
}

// The code is taken under the table's code lock: while another workstation
// holds it the save waits (here it gives up after a short lock time-out,
// saying so and keeping what was typed), and goes through once it is let go.
TEST_F(BdFrmCadEstados, SalvarEsperaQuemSeguraOsCodigosDaTabela)
{
    if (motor() == Motor::SQLite) GTEST_SKIP() << "no SQLite o BEGIN IMMEDIATE já serializa quem grava";
    RespostasMensagem respostas;
    auto j = janela(db());
    QTest::mouseClick(j->BtnMdNovo, Qt::LeftButton);
    j->EdtDescricao->setText(QStringLiteral("ESPEROU"));
    QSqlDatabase outra = outraConexao(QStringLiteral("estacaoB"));
    {
        Transacao segura(outra);
        Dialeto::travaTabela(outra, QStringLiteral("CadTeste"));
        // The lock is held by this same thread through the other connection, so without a time-out
        // the click would wait for ever. The setting goes to the window's own connection, and 0
        // afterwards turns the limit off again.
        executa(db(), QStringLiteral("SET lock_timeout = '200ms'"));
        QTest::mouseClick(j->BtnMdSalvar, Qt::LeftButton);
        executa(db(), QStringLiteral("SET lock_timeout = 0"));
        segura.commit();
    }
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Erro"));
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM CadTeste")).toInt(), 0);
    EXPECT_EQ(j->EdtDescricao->text(), QStringLiteral("ESPEROU"));

    // The other transaction has ended and let the lock go. The same window, with its text still
    // typed, now saves: no new message, and code 1, as the failed try left no row behind.
    QTest::mouseClick(j->BtnMdSalvar, Qt::LeftButton);
    EXPECT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(j->codigo, 1);
    EXPECT_EQ(escalar(QStringLiteral("SELECT dsTeste FROM CadTeste WHERE cdTeste = 1")).toString(),
              QStringLiteral("ESPEROU"));
}

}  // namespace
