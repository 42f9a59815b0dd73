// The data layer on a real database, run on SQLite and on PostgreSQL.
#include "fixtures/BancoTeste.h"
#include "platform/Consulta.h"
#include "platform/Dialeto.h"
#include "platform/Erros.h"
#include "platform/Esquema.h"
#include "platform/Tabela.h"
#include "platform/Transacao.h"

#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Each test creates the tables it needs through the same DDL generator the program code offers, so
// the generated statements are exercised on the engine under test along with the data calls.
class BdBanco : public BancoTeste {
protected:
    void cria(const Tabela& t)
    {
        for (const QString& s : Ddl::criar(t, motor())) executa(db(), s);
    }
    // The argument is pasted in right after FROM, so it may carry a WHERE clause too, as the first
    // observer test does. Nothing in it is bound, so it takes only text fixed in the tests.
    int conta(const QString& tabela)
    {
        return Consulta(db()).sql(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).execEscalar().toInt();
    }
    // Covers one column of each common kind. dsNome is the required one: the transaction test
    // relies on a NULL there being refused. The other columns can be left out of an INSERT. The
    // two empty lists are the key columns and the foreign keys, which the Pai and Filho tables
    // fill in. Column order matters to the inspector test, which expects dsNome in second place.
    Tabela tabelaItens()
    {
        return Tabela{QStringLiteral("Itens"),
                      {Col::identidade(QStringLiteral("cdItem")), Col::texto(QStringLiteral("dsNome"), 60, true),
                       Col::moeda(QStringLiteral("vlPreco")), Col::data(QStringLiteral("dtCadastro")),
                       Col::dataHora(QStringLiteral("dtAlteracao")), Col::hora(QStringLiteral("hrHora")),
                       Col::bit(QStringLiteral("flAtivo"), false, QStringLiteral("0"))},
                      {},
                      {},
                      {Indice{QStringLiteral("IX_Itens_Nome"), {QStringLiteral("dsNome")}, false}}};
    }
};

TEST_F(BdBanco, IdentidadeRetornadaCresce)
{
    cria(tabelaItens());
    Consulta q(db());
    // RETURNING hands back the key from the INSERT itself, so the number is that of this very row
    // and no second query is needed to find it.
    q.sql(QStringLiteral("INSERT INTO Itens (dsNome) VALUES (:n) RETURNING cdItem"));
    const qint64 a = q.bind(QStringLiteral(":n"), QStringLiteral("a")).execEscalar().toLongLong();
    Consulta q2(db());
    q2.sql(QStringLiteral("INSERT INTO Itens (dsNome) VALUES (:n) RETURNING cdItem"));
    const qint64 b = q2.bind(QStringLiteral(":n"), QStringLiteral("b")).execEscalar().toLongLong();
    // Only growth is required, not 1 and 2: a generated key promises no exact start or step here.
    EXPECT_GT(a, 0);
    EXPECT_GT(b, a);
}

// Two workstations taking numbers from the same counter at once never get the same one.
TEST_F(BdBanco, ContadorConcorrenteNaoRepete)
{
    executa(db(), QStringLiteral("CREATE TABLE Sequencial (nrPedido INTEGER NOT NULL)"));
    executa(db(), QStringLiteral("INSERT INTO Sequencial (nrPedido) VALUES (0)"));
    // Copied into the lambda, so that neither thread has to touch the fixture or its connection.
    const DescricaoConexao d = descricao();

    // Body of one workstation. A QSqlDatabase connection may be used only in the thread that
    // opened it, so each thread opens its own, under a name made unique by id. An exception must
    // not leave a thread's function, so it is turned into text that the main thread checks after
    // the wait.
    auto trabalho = [d](int id, QList<qint64>* saida, QString* erro) {
        const QString nome = QStringLiteral("contador_%1").arg(id);
        try {
            QSqlDatabase c = Conexoes::abrir(d, nome);
            for (int i = 0; i < 50; ++i) {
                // One transaction per number. The UPDATE holds the row, or on SQLite the
                // database's write lock, until the commit, so the other thread cannot raise the
                // same value meanwhile. RETURNING gives the value this UPDATE wrote; a separate
                // SELECT and UPDATE would leave a gap between reading and writing.
                Transacao t(c);
                Consulta q(c);
                q.sql(QStringLiteral("UPDATE Sequencial SET nrPedido = nrPedido + 1 RETURNING nrPedido"));
                saida->append(q.execEscalar().toLongLong());
                t.commit();
            }
            // The handle must let go before the connection is closed by name, since Qt complains
            // when a connection is removed while a QSqlDatabase still refers to it. After an
            // exception, leaving the try block has the same effect.
            c = QSqlDatabase();
        } catch (const std::exception& e) {
            *erro = QString::fromUtf8(e.what());
        }
        Conexoes::fechar(nome);
    };
    // Each thread has its own list and error text, so no lock is needed; the main thread reads
    // them only once both waits have returned.
    QList<qint64> a, b;
    QString ea, eb;
    QThread* t1 = QThread::create(trabalho, 1, &a, &ea);
    QThread* t2 = QThread::create(trabalho, 2, &b, &eb);
    t1->start();
    t2->start();
    t1->wait();
    t2->wait();
    delete t1;
    delete t2;
    // Checked before the counts, so a thread that failed shows its message and not just a short
    // total.
    ASSERT_TRUE(ea.isEmpty()) << ea.toStdString();
    ASSERT_TRUE(eb.isEmpty()) << eb.toStdString();
    QSet<qint64> todos;
    for (qint64 v : a + b) todos.insert(v);
    // Two threads times 50 numbers: a number handed out twice would leave the set below 100. The
    // counter itself must also have gone from 0 to 100, which shows that no increment was lost.
    EXPECT_EQ(todos.size(), 100);
    EXPECT_EQ(Consulta(db()).sql(QStringLiteral("SELECT nrPedido FROM Sequencial")).execEscalar().toInt(), 100);
}

TEST_F(BdBanco, DatasComparadasComoDatas)
{
    cria(tabelaItens());
    // The name holds the same date as day-first text, so the row found can be recognised by it.
    for (const QDate& d : {QDate(2025, 1, 31), QDate(2025, 2, 1)}) {
        Consulta q(db());
        q.sql(QStringLiteral("INSERT INTO Itens (dsNome, dtCadastro) VALUES (:n, :d)"))
            .bind(QStringLiteral(":n"), Datas::texto(d))
            .bind(QStringLiteral(":d"), d)
            .exec();
    }
    Consulta q(db());
    // Compared as day-first text, "31/01/2025" would come after "01/02/2025" and both rows would
    // be returned. As dates, 31 January is earlier and only the second row qualifies.
    q.sql(QStringLiteral("SELECT dsNome, dtCadastro FROM Itens WHERE dtCadastro >= :d"))
        .bind(QStringLiteral(":d"), QDate(2025, 2, 1))
        .exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.texto(QStringLiteral("dsNome")), QStringLiteral("01/02/2025"));
    EXPECT_EQ(q.data(QStringLiteral("dtCadastro")), QDate(2025, 2, 1));
    EXPECT_FALSE(q.next());
}

TEST_F(BdBanco, DataDigitadaIgnoraEstiloDoServidor)
{
    cria(tabelaItens());
    // On SQLite the test stays on this connection; on PostgreSQL it is replaced by one opened
    // after the server setting has changed.
    QSqlDatabase c = db();
    QString banco;
    if (motor() == Motor::PostgreSQL) {
        // a server whose default date style reads and writes month first
        banco = Consulta(db()).sql(QStringLiteral("SELECT current_database()")).execEscalar().toString();
        // ALTER DATABASE ... SET reaches only sessions started afterwards, so the connection
        // already open would not show the effect and a new one is opened.
        executa(db(), QStringLiteral("ALTER DATABASE %1 SET DateStyle = 'SQL, MDY'").arg(banco));
        c = outraConexao(QStringLiteral("estilo_mdy"));
    }
    // Day first, this is 5 April. Read month first it would be 4 May, also a valid date, so a
    // mix-up would raise no error and only the value can reveal it.
    const QDate digitada = Datas::deTexto(QStringLiteral("05/04/2023"));
    Consulta(c)
        .sql(QStringLiteral("INSERT INTO Itens (dsNome, dtCadastro, dtAlteracao, hrHora) VALUES ('x', :d, :dh, :h)"))
        .bind(QStringLiteral(":d"), digitada)
        .bind(QStringLiteral(":dh"), QDateTime(digitada, QTime(10, 20, 30)))
        .bind(QStringLiteral(":h"), QTime(21, 5, 7))
        .exec();
    Consulta q(c);
    // The date is built from its parts here, so the search does not depend on how the typed text
    // was read.
    q.sql(QStringLiteral("SELECT dtCadastro, dtAlteracao, hrHora FROM Itens WHERE dtCadastro = :d"))
        .bind(QStringLiteral(":d"), QDate(2023, 4, 5))
        .exec();
    // Everything is read into locals first and judged only after the database setting has been
    // reset. An ASSERT that failed earlier would leave the test and skip the reset.
    const bool achou = q.next();
    // the session's own settings win over the database's, from the connection request on
    const QString estilo = motor() == Motor::PostgreSQL
                               ? Consulta(c).sql(QStringLiteral("SELECT current_setting('DateStyle')")).execEscalar().toString()
                               : QStringLiteral("ISO, DMY");
    // For SQLite this is simply the expected text, so the check on it says something only on
    // PostgreSQL.
    const QString codificacao = motor() == Motor::PostgreSQL
                                    ? Consulta(c).sql(QStringLiteral("SELECT pg_client_encoding()")).execEscalar().toString()
                                    : QStringLiteral("UTF8");
    const QDate lida = achou ? q.data(QStringLiteral("dtCadastro")) : QDate();
    const QDateTime lidaHora = achou ? q.dataHora(QStringLiteral("dtAlteracao")) : QDateTime();
    const QTime hora = achou ? q.hora(QStringLiteral("hrHora")) : QTime();
    // banco is filled in only on PostgreSQL, so this runs just where the setting was changed.
    if (!banco.isEmpty())
        executa(db(), QStringLiteral("ALTER DATABASE %1 RESET DateStyle").arg(banco));
    EXPECT_EQ(estilo, QStringLiteral("ISO, DMY"));
    EXPECT_EQ(codificacao, QStringLiteral("UTF8"));
    ASSERT_TRUE(achou);
    EXPECT_EQ(lida, QDate(2023, 4, 5));
    EXPECT_EQ(lidaHora, QDateTime(QDate(2023, 4, 5), QTime(10, 20, 30)));
    EXPECT_EQ(hora, QTime(21, 5, 7));
}

TEST_F(BdBanco, RelogioDoServidor)
{
    const Dialeto d(db());
    Consulta q(db());
    // agora() and hoje() give SQL expressions for the engine in use, which is why they are put
    // into the text and not bound as values.
    q.sql(QStringLiteral("SELECT %1 AS agora, %2 AS hoje").arg(d.agora(), d.hoje())).exec();
    ASSERT_TRUE(q.next());
    const QDateTime agora = q.dataHora(QStringLiteral("agora"));
    ASSERT_TRUE(agora.isValid());
    // The server's time comes in whole seconds on both engines.
    EXPECT_EQ(agora.time().msec(), 0);
    EXPECT_EQ(q.data(QStringLiteral("hoje")), agora.date());
    // Two minutes either way allow for a slow run or clocks slightly apart, yet still catch a time
    // given in another zone: one hour off is already 3600 seconds.
    EXPECT_LT(qAbs(agora.secsTo(QDateTime::currentDateTime())), 120);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}$"))
                    .match(Datas::texto(agora.date())).hasMatch());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"))
                    .match(Datas::hora(agora.time())).hasMatch());
}

TEST_F(BdBanco, MoedaIdaEVoltaExata)
{
    cria(tabelaItens());
    // Amounts at the edges of four decimal places: the smallest step below zero, a large one with
    // every decimal in use, a whole number and the default value.
    const Moeda valores[] = {Moeda::deSql(QStringLiteral("1234.5678")), Moeda::deSql(QStringLiteral("-0.0001")),
                             Moeda::inteiro(5), Moeda::deSql(QStringLiteral("99999999.9999")), Moeda()};
    for (const Moeda& v : valores) {
        // Emptied on each round, so the row read below can only be the one just inserted.
        Consulta(db()).sql(QStringLiteral("DELETE FROM Itens")).exec();
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Itens (dsNome, vlPreco) VALUES ('x', :v)"))
            .bind(QStringLiteral(":v"), v)
            .exec();
        Consulta q(db());
        // The amount is also the search value, so the engine itself must find the stored one equal
        // to it. One rounded on the way in, say 1234.5678 kept as 1234.57, would match no row and
        // next() would fail.
        q.sql(QStringLiteral("SELECT vlPreco, vlPreco * 2 AS dobro FROM Itens WHERE vlPreco = :v"))
            .bind(QStringLiteral(":v"), v)
            .exec();
        ASSERT_TRUE(q.next()) << v.paraSql().toStdString();
        EXPECT_EQ(q.moeda(QStringLiteral("vlPreco")), v);
        // The engine's own arithmetic has to agree with Moeda's to the last decimal: 99999999.9999
        // doubled is 199999999.9998.
        EXPECT_EQ(q.moeda(QStringLiteral("dobro")), v * 2);
    }
}

TEST_F(BdBanco, BuscaSemCaixaComAcento)
{
    cria(tabelaItens());
    for (const char* n : {"JOSÉ DA SILVA", "josé maria", "MARIA JOSEFA", "Antônio"}) {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Itens (dsNome) VALUES (:n)"))
            .bind(QStringLiteral(":n"), QString::fromUtf8(n))
            .exec();
    }
    const Dialeto d(db());
    Consulta q(db());
    // comoSemCaixa takes the column and the parameter's name and returns the whole condition,
    // leaving the pattern to be bound as usual. The pattern is tied to the start of the name:
    // "MARIA JOSEFA" contains jos as well but must not be found.
    q.sql(QStringLiteral("SELECT dsNome FROM Itens WHERE %1 ORDER BY cdItem")
              .arg(d.comoSemCaixa(QStringLiteral("dsNome"), QStringLiteral(":p"))))
        .bind(QStringLiteral(":p"), QStringLiteral("jos%"))
        .exec();
    QStringList achados;
    while (q.next()) achados << q.texto(QStringLiteral("dsNome"));
    // Ordered by cdItem, so the names come in the order they were inserted.
    EXPECT_EQ(achados, (QStringList{QString::fromUtf8("JOSÉ DA SILVA"), QString::fromUtf8("josé maria")}));

    // equal ignoring case, but an accent still counts
    Consulta e(db());
    e.sql(QStringLiteral("SELECT COUNT(*) FROM Itens WHERE %1")
              .arg(d.igualSemCaixa(QStringLiteral("dsNome"), QStringLiteral(":p"))));
    // Differs from the stored "Antônio" only in its first letter, so it counts as equal.
    EXPECT_EQ(e.bind(QStringLiteral(":p"), QString::fromUtf8("antônio")).execEscalar().toInt(), 1);
    Consulta e2(db());
    e2.sql(QStringLiteral("SELECT COUNT(*) FROM Itens WHERE %1")
               .arg(d.igualSemCaixa(QStringLiteral("dsNome"), QStringLiteral(":p"))));
    EXPECT_EQ(e2.bind(QStringLiteral(":p"), QStringLiteral("antonio")).execEscalar().toInt(), 0);
}

TEST_F(BdBanco, BitLigadoComBool)
{
    cria(tabelaItens());
    Consulta(db())
        .sql(QStringLiteral("INSERT INTO Itens (dsNome, flAtivo) VALUES ('sim', :a)"))
        .bind(QStringLiteral(":a"), true)
        .exec();
    // Here the bool arrives inside a QVariant, the other form in which a caller may hand one over.
    Consulta(db())
        .sql(QStringLiteral("INSERT INTO Itens (dsNome, flAtivo) VALUES ('nao', :a)"))
        .bind(QStringLiteral(":a"), QVariant(false))
        .exec();
    Consulta q(db());
    // The column is compared with a number. PostgreSQL has no comparison between boolean and
    // integer, so a bool has to be bound and stored as 1 or 0 for this one statement to work on
    // both engines.
    q.sql(QStringLiteral("SELECT dsNome, flAtivo FROM Itens WHERE flAtivo = 1")).exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.texto(QStringLiteral("dsNome")), QStringLiteral("sim"));
    EXPECT_TRUE(q.bit(QStringLiteral("flAtivo")));
    EXPECT_FALSE(q.next());
}

TEST_F(BdBanco, ParametroRepetidoENulo)
{
    cria(tabelaItens());
    Consulta(db())
        .sql(QStringLiteral("INSERT INTO Itens (dsNome, vlPreco) VALUES (:n, :v)"))
        .bind(QStringLiteral(":n"), QStringLiteral("a"))
        .bindNulo(QStringLiteral(":v"))
        .exec();
    Consulta q(db());
    // :n stands in two places and is bound once. The row 'a' meets the first condition, while the
    // second looks for 'ax', so the count is 1.
    q.sql(QStringLiteral("SELECT COUNT(*) FROM Itens WHERE dsNome = :n OR dsNome = :n || 'x'"))
        .bind(QStringLiteral(":n"), QStringLiteral("a"));
    EXPECT_EQ(q.execEscalar().toInt(), 1);
    Consulta v(db());
    v.sql(QStringLiteral("SELECT vlPreco FROM Itens")).exec();
    ASSERT_TRUE(v.next());
    // A NULL amount must stay distinguishable from an amount of zero.
    EXPECT_TRUE(v.nulo(QStringLiteral("vlPreco")));
}

// A query read by column name, then given another statement whose columns
// come in another order, reads each name from the new statement's columns.
TEST_F(BdBanco, ColunaPorNomeSegueACadaInstrucao)
{
    Consulta q(db());
    q.sql(QStringLiteral("SELECT 1 AS cdUm, 'a' AS dsDois")).exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.inteiro(QStringLiteral("cdUm")), 1);
    EXPECT_EQ(q.texto(QStringLiteral("dsDois")), QStringLiteral("a"));
    // cdUm moves from the first column to the second, so a position kept from the earlier
    // statement would read 'b' as the number.
    q.sql(QStringLiteral("SELECT 'b' AS dsDois, 2 AS cdUm, 3 AS nrTres")).exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.inteiro(QStringLiteral("cdUm")), 2);
    EXPECT_EQ(q.texto(QStringLiteral("dsDois")), QStringLiteral("b"));
    EXPECT_EQ(q.inteiro(QStringLiteral("NRTRES")), 3);  // the name in any case
    // An unknown name throws instead of giving an empty value, and the query can still be given
    // another statement afterwards.
    EXPECT_THROW(q.valor(QStringLiteral("cdQuatro")), ErroBanco);
    q.sql(QStringLiteral("SELECT 4 AS cdQuatro")).exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.inteiro(QStringLiteral("cdQuatro")), 4);
    // cdUm existed in both earlier statements, but the current one lacks it, so nothing remembered
    // may answer for it.
    EXPECT_THROW(q.valor(QStringLiteral("cdUm")), ErroBanco);
}

TEST_F(BdBanco, ErroDentroDaTransacaoNaoDeixaNada)
{
    cria(tabelaItens());
    try {
        Transacao t(db());
        // This row is valid by itself; its absence at the end is what shows that the whole
        // transaction was undone and not just the failing statement.
        Consulta(db()).sql(QStringLiteral("INSERT INTO Itens (dsNome) VALUES ('ok')")).exec();
        Consulta(db()).sql(QStringLiteral("INSERT INTO Itens (dsNome) VALUES (NULL)")).exec();  // NOT NULL
        // Not reached: the NULL above throws, and t is destroyed without a commit before the
        // handler runs.
        t.commit();
        FAIL() << "a inserção nula deveria falhar";
    } catch (const ErroBanco& e) {
        EXPECT_FALSE(e.texto().isEmpty());
        // The wording is the engine's own, so only the word both messages share is looked for, in
        // any case.
        EXPECT_TRUE(e.texto().contains(QStringLiteral("null"), Qt::CaseInsensitive)
                    || e.texto().contains(QStringLiteral("NOT NULL"), Qt::CaseInsensitive))
            << e.what();
    }
    EXPECT_FALSE(Transacao::emCurso(db()));
    // Also shows that the connection is usable again: PostgreSQL refuses further statements in a
    // failed transaction until it is rolled back.
    EXPECT_EQ(conta(QStringLiteral("Itens")), 0);
}

TEST_F(BdBanco, TransacaoForaDeEscopoDesfaz)
{
    cria(tabelaItens());
    {
        // Leaves its block without a commit, and the destructor rolls the insert back.
        Transacao t(db());
        Consulta(db()).sql(QStringLiteral("INSERT INTO Itens (dsNome) VALUES ('perdido')")).exec();
    }
    EXPECT_EQ(conta(QStringLiteral("Itens")), 0);
    {
        // The same steps with a commit: the row stays, and the destructor has nothing left to
        // undo.
        Transacao t(db());
        Consulta(db()).sql(QStringLiteral("INSERT INTO Itens (dsNome) VALUES ('salvo')")).exec();
        t.commit();
    }
    EXPECT_EQ(conta(QStringLiteral("Itens")), 1);
}

TEST_F(BdBanco, TransacaoAninhadaRecusada)
{
    Transacao t(db());
    // Starting a second transaction is a mistake in the calling code, hence std::logic_error and
    // not the database error. The refusal must leave the first one active and able to commit.
    EXPECT_THROW(Transacao outra(db()), std::logic_error);
    EXPECT_TRUE(t.ativa());
    t.commit();
    // t is still in scope here, but its commit has ended the transaction, so a new one may begin.
    // Being uncommitted, this one is rolled back at once.
    EXPECT_NO_THROW(Transacao depois(db()));
}

TEST_F(BdBanco, PontoDeSalvamentoMantemTransacaoUtil)
{
    cria(tabelaItens());
    Transacao t(db());
    Consulta(db()).sql(QStringLiteral("INSERT INTO Itens (dsNome) VALUES ('antes')")).exec();
    QString erro;
    // tenta reports failure through its result and the error text instead of throwing. The first
    // insert succeeds and the second fails, so going back to the savepoint must take 'dentro' away
    // as well.
    const bool ok = PontoSalvamento::tenta(db(), [&] {
        Consulta(db()).sql(QStringLiteral("INSERT INTO Itens (dsNome) VALUES ('dentro')")).exec();
        Consulta(db()).sql(QStringLiteral("INSERT INTO TabelaQueNaoExiste VALUES (1)")).exec();
    }, &erro);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(erro.isEmpty());
    // On PostgreSQL an error blocks the whole transaction until it returns to a savepoint, so
    // without that return this insert would be refused, and 'antes' could not be committed.
    Consulta(db()).sql(QStringLiteral("INSERT INTO Itens (dsNome) VALUES ('depois')")).exec();
    t.commit();
    Consulta q(db());
    q.sql(QStringLiteral("SELECT dsNome FROM Itens ORDER BY cdItem")).exec();
    QStringList nomes;
    while (q.next()) nomes << q.texto(QStringLiteral("dsNome"));
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("antes"), QStringLiteral("depois")}));
}

TEST_F(BdBanco, InspetorIgnoraCaixa)
{
    cria(tabelaItens());
    // PostgreSQL folds unquoted names to lower case while SQLite keeps them as written, so the
    // lookup has to match in any case to give one answer on both.
    EXPECT_TRUE(Esquema::tabelaExiste(db(), QStringLiteral("ITENS")));
    EXPECT_TRUE(Esquema::tabelaExiste(db(), QStringLiteral("itens")));
    EXPECT_FALSE(Esquema::tabelaExiste(db(), QStringLiteral("Outra")));
    EXPECT_TRUE(Esquema::colunaExiste(db(), QStringLiteral("itens"), QStringLiteral("DSNOME")));
    EXPECT_FALSE(Esquema::colunaExiste(db(), QStringLiteral("Itens"), QStringLiteral("dsOutro")));
    EXPECT_TRUE(Esquema::indiceExiste(db(), QStringLiteral("ix_itens_nome")));
    // The list is in table order and lower case: cditem is at 0, dsnome at 1.
    EXPECT_EQ(Esquema::colunas(db(), QStringLiteral("Itens")).value(1), QStringLiteral("dsnome"));

    // The default is a piece of SQL, so the quotes around N belong to the text passed in.
    executa(db(), Ddl::adicionarColuna(QStringLiteral("Itens"),
                                       Col::texto(QStringLiteral("flNovo"), 1, false, QStringLiteral("'N'")),
                                       motor()));
    EXPECT_TRUE(Esquema::colunaExiste(db(), QStringLiteral("Itens"), QStringLiteral("flnovo")));
    // flNovo is left out, so the N read next can only come from the new column's default.
    Consulta(db()).sql(QStringLiteral("INSERT INTO Itens (dsNome) VALUES ('x')")).exec();
    EXPECT_EQ(Consulta(db()).sql(QStringLiteral("SELECT flNovo FROM Itens")).execEscalar().toString(),
              QStringLiteral("N"));
}

TEST_F(BdBanco, ChaveEstrangeiraValeNosDois)
{
    // The parent goes first because PostgreSQL requires the referenced table to exist when the
    // child is created. It stays empty, so the 99 below has nothing to point to.
    cria(Tabela{QStringLiteral("Pai"), {Col::inteiro(QStringLiteral("cd"), true)}, {QStringLiteral("cd")}});
    cria(Tabela{QStringLiteral("Filho"),
                {Col::inteiro(QStringLiteral("cd"), true), Col::inteiro(QStringLiteral("cdPai"))},
                {QStringLiteral("cd")},
                {ChaveEstrangeira{{QStringLiteral("cdPai")}, QStringLiteral("Pai"), {QStringLiteral("cd")}}}});
    // SQLite checks foreign keys only on connections where that has been switched on, so this also
    // tells how the connection was set up.
    EXPECT_THROW(Consulta(db()).sql(QStringLiteral("INSERT INTO Filho (cd, cdPai) VALUES (1, 99)")).exec(),
                 ErroBanco);
}

}  // namespace

// The benchmarks replay what the observer saw straight through the driver:
// it must see the text and every bound value under its name, the money value
// in the form the engine received, and nothing once removed.
TEST_F(BdBanco, ObservadorVeOQueRodouEParaQuandoRemovido)
{
    cria(tabelaItens());
    QList<Consulta::Executada> vistas;
    // The observer is shared by every Consulta and captures vistas by reference, so it must be
    // removed before the list goes out of scope. It is set after the table is created, which keeps
    // those statements out of the list.
    Consulta::defineObservador([&](const Consulta::Executada& e) { vistas.append(e); });
    const QString insere = QStringLiteral("INSERT INTO Itens (dsNome, vlPreco, flAtivo) VALUES (:N, :P, :A)");
    Consulta(db()).sql(insere).bind(QStringLiteral(":N"), QStringLiteral("PIZZA")).bind(QStringLiteral(":P"), Moeda::deTexto(QStringLiteral("12,50"))).bind(QStringLiteral(":A"), true).exec();
    executa(db(), QStringLiteral("UPDATE Itens SET flAtivo = 1"));
    Consulta::defineObservador({});
    // Runs with no observer, so the list must still hold just the insert and the update.
    Consulta(db()).sql(QStringLiteral("SELECT COUNT(*) FROM Itens")).execEscalar();

    ASSERT_EQ(vistas.size(), 2);
    EXPECT_TRUE(vistas[0].preparada);
    EXPECT_FALSE(vistas[1].preparada);  // run as text: transaction control cannot be prepared everywhere
    EXPECT_TRUE(vistas[1].valores.isEmpty());
    EXPECT_EQ(vistas[0].sql, insere);
    ASSERT_EQ(vistas[0].valores.size(), 3);
    EXPECT_EQ(vistas[0].valores[0].first, QStringLiteral(":N"));
    EXPECT_EQ(vistas[0].valores[0].second.toString(), QStringLiteral("PIZZA"));
    // Compared as a number because the form in which the amount is sent need not be the same on
    // both engines; "12,50" has become 12.5.
    EXPECT_DOUBLE_EQ(vistas[0].valores[1].second.toDouble(), 12.5);

    // replayed raw, the statement does the same
    QSqlQuery raw(db());
    ASSERT_TRUE(raw.prepare(vistas[0].sql));
    for (const auto& [nome, valor] : vistas[0].valores) raw.bindValue(nome, valor);
    ASSERT_TRUE(raw.exec());
    // Two matching rows: one from the Consulta, one from the replay.
    EXPECT_EQ(conta(QStringLiteral("Itens WHERE dsNome = 'PIZZA' AND vlPreco = 12.5 AND flAtivo = 1")), 2);
}

// A Consulta run again with new values, or given a new statement, shows the
// observer the values that run used and no others: a replay binds exactly those.
TEST_F(BdBanco, ObservadorVeOsValoresDeCadaExecucaoDaMesmaConsulta)
{
    cria(tabelaItens());
    QList<Consulta::Executada> vistas;
    Consulta::defineObservador([&](const Consulta::Executada& e) { vistas.append(e); });
    Consulta q(db());
    q.sql(QStringLiteral("INSERT INTO Itens (dsNome, vlPreco, flAtivo) VALUES (:N, :P, :A)"))
        .bind(QStringLiteral(":N"), QStringLiteral("PIZZA"))
        .bind(QStringLiteral(":P"), 10)
        .bind(QStringLiteral(":A"), true)
        .exec();
    // Only :N is bound again; :P and :A keep the values of the first run, so the observer must
    // still see three.
    q.bind(QStringLiteral(":N"), QStringLiteral("ESFIHA")).exec();
    // A new statement drops the old bindings, so :X alone is reported.
    q.sql(QStringLiteral("SELECT COUNT(*) FROM Itens WHERE dsNome = :X")).bind(QStringLiteral(":X"), QStringLiteral("ESFIHA")).exec();
    Consulta::defineObservador({});

    ASSERT_EQ(vistas.size(), 3);
    ASSERT_EQ(vistas[1].valores.size(), 3);
    EXPECT_EQ(vistas[1].valores[0].first, QStringLiteral(":N"));
    EXPECT_EQ(vistas[1].valores[0].second.toString(), QStringLiteral("ESFIHA"));
    // Index 2 is :A, carried over from the first run; the true bound there reads as 1.
    EXPECT_EQ(vistas[1].valores[2].second.toInt(), 1);
    ASSERT_EQ(vistas[2].valores.size(), 1);
    EXPECT_EQ(vistas[2].valores[0].first, QStringLiteral(":X"));
}
