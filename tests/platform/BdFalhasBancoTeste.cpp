// What the data layer does when a statement fails, a row fails to arrive, a
// text carries what one engine cannot send, and two connections want the
// same table's next code: the same on SQLite and on PostgreSQL.
#include "fixtures/BancoTeste.h"
#include "platform/Consulta.h"
#include "platform/Dialeto.h"
#include "platform/Erros.h"
#include "platform/Transacao.h"

#include <gtest/gtest.h>

namespace {

class BdFalhas : public BancoTeste {
protected:
    void SetUp() override
    {
        BancoTeste::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        executa(db(), QStringLiteral("CREATE TABLE Itens (cdItem INTEGER PRIMARY KEY, dsNome VARCHAR(60))"));
    }
    void insere(const QSqlDatabase& c, int cd, const QString& nome)
    {
        Consulta(c)
            .sql(QStringLiteral("INSERT INTO Itens (cdItem, dsNome) VALUES (:cd, :nome)"))
            .bind(QStringLiteral(":cd"), cd)
            .bind(QStringLiteral(":nome"), nome)
            .exec();
    }
    QStringList nomes(const QString& onde = {}, const QString& valor = {})
    {
        Consulta q(db());
        q.sql(QStringLiteral("SELECT dsNome FROM Itens ") + onde + QStringLiteral(" ORDER BY cdItem"));
        if (!valor.isNull()) q.bind(QStringLiteral(":p"), valor);
        q.exec();
        QStringList r;
        while (q.next()) r << q.texto(QStringLiteral("dsNome"));
        return r;
    }
    void leituraQueFalha() { Consulta(db()).sql(QStringLiteral("SELECT nada FROM Itens")).exec(); }
};

// A save that caught a failed read and went on: PostgreSQL has aborted the
// transaction and answers its COMMIT with a rollback. The save must then
// raise; it may never come back as if saved with nothing written.
TEST_F(BdFalhas, CommitDepoisDeFalhaEngolidaGravaTudoOuLevanta)
{
    Transacao t(db());
    insere(db(), 1, QStringLiteral("antes"));
    try {
        leituraQueFalha();
    } catch (const ErroBanco&) {
        // the reader logs it and goes on
    }
    QString erro;
    try {
        t.commit();
    } catch (const ErroBanco& e) {
        erro = e.texto();
    }
    EXPECT_FALSE(Transacao::emCurso(db()));
    if (motor() == Motor::PostgreSQL) {
        EXPECT_TRUE(erro.contains(QStringLiteral("nada foi gravado"))) << erro.toStdString();
        EXPECT_TRUE(nomes().isEmpty());
    } else {
        EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
        EXPECT_EQ(nomes(), QStringList{QStringLiteral("antes")});
    }
    // the connection is ready for the next save
    Transacao depois(db());
    insere(db(), 2, QStringLiteral("depois"));
    depois.commit();
    EXPECT_TRUE(nomes().contains(QStringLiteral("depois")));
}

// The same read isolated in a savepoint: its failure reaches the caller and
// the save around it commits whole, on both engines.
TEST_F(BdFalhas, LeituraIsoladaFalhaSemDesfazerAGravacao)
{
    Transacao t(db());
    insere(db(), 1, QStringLiteral("antes"));
    EXPECT_THROW(PontoSalvamento::isola(db(), [&] { leituraQueFalha(); }), ErroBanco);
    const int lido = PontoSalvamento::isola(
        db(), [&] { return Consulta(db()).sql(QStringLiteral("SELECT COUNT(*) FROM Itens")).execEscalar().toInt(); });
    insere(db(), 2, QStringLiteral("depois"));
    t.commit();
    EXPECT_EQ(lido, 1);
    EXPECT_EQ(nomes(), (QStringList{QStringLiteral("antes"), QStringLiteral("depois")}));
    // with no transaction open it runs as it is, and its failure still reaches the caller
    EXPECT_THROW(PontoSalvamento::isola(db(), [&] { leituraQueFalha(); }), ErroBanco);
}

// The benchmarks replay what the observer saw: a transaction's end among it.
TEST_F(BdFalhas, ObservadorVeOInicioEOFimDaTransacao)
{
    QStringList vistas;
    Consulta::defineObservador([&](const Consulta::Executada& e) { vistas << e.sql; });
    {
        Transacao t(db());
        insere(db(), 1, QStringLiteral("x"));
        t.commit();
    }
    Consulta::defineObservador({});
    ASSERT_EQ(vistas.size(), 3);
    EXPECT_EQ(vistas[0], Dialeto(db()).inicioTransacao());
    EXPECT_EQ(vistas[2], QStringLiteral("COMMIT"));
}

// A row that fails to arrive is an error, not the end of the rows.
TEST_F(BdFalhas, ErroAoBuscarLinhaLevanta)
{
    // evaluated row by row: the third row fails, after two good ones
    const QString sql = motor() == Motor::PostgreSQL
                            ? QStringLiteral("SELECT 10 / (3 - x) AS v FROM generate_series(1, 5) AS x")
                            : QStringLiteral("SELECT json(column1) AS v FROM (VALUES ('1'), ('2'), ('x'), ('4'))");
    QList<int> lidos;
    try {
        Consulta q(db());
        q.sql(sql).exec();
        while (q.next()) lidos << q.valor(0).toInt();
        FAIL() << "a linha que falhou foi lida como fim do resultado";
    } catch (const ErroBanco& e) {
        EXPECT_FALSE(e.texto().trimmed().isEmpty());
    }
    // SQLite hands over the good rows first; Qt's PostgreSQL driver fetches
    // every row of a prepared statement with it, and fails there
    EXPECT_EQ(lidos, motor() == Motor::PostgreSQL ? QList<int>{} : (QList<int>{1, 2}));
}

// PostgreSQL's driver would send a text with a NUL as a broken statement;
// SQLite would store it. Both store and compare it without.
TEST_F(BdFalhas, TextoComNulGravadoEComparadoSemONul)
{
    const QString comNul = QStringLiteral("PIZZA") + QChar(0) + QStringLiteral("RIA");
    insere(db(), 1, comNul);
    EXPECT_EQ(nomes(), QStringList{QStringLiteral("PIZZARIA")});
    EXPECT_EQ(nomes(QStringLiteral("WHERE dsNome = :p"), comNul), QStringList{QStringLiteral("PIZZARIA")});
    EXPECT_EQ(nomes(QStringLiteral("WHERE dsNome = :p"), QString(QChar(0))), QStringList{});
}

// The backslash is an ordinary character of a pattern on both engines; "%"
// and "_" stay wildcards.
TEST_F(BdFalhas, PadraoComBarraInvertidaIgualNosDoisBancos)
{
    insere(db(), 1, QStringLiteral("C:\\PIZZA"));
    insere(db(), 2, QStringLiteral("C:PIZZA"));
    insere(db(), 3, QStringLiteral("C:_PIZZA"));
    insere(db(), 4, QStringLiteral("c:\\pizza grande"));
    const Dialeto d(db());
    const QString semCaixa = QStringLiteral("WHERE ") + d.comoSemCaixa(QStringLiteral("dsNome"), QStringLiteral(":p"));
    const QString simples = QStringLiteral("WHERE ") + d.como(QStringLiteral("dsNome"), QStringLiteral(":p"));
    const struct {
        QString onde, padrao;
        QStringList achados;
    } casos[] = {
        {semCaixa, QStringLiteral("c:\\pizza"), {QStringLiteral("C:\\PIZZA")}},
        {semCaixa, QStringLiteral("C:\\PIZZA%"), {QStringLiteral("C:\\PIZZA"), QStringLiteral("c:\\pizza grande")}},
        {semCaixa, QStringLiteral("C:_PIZZA"), {QStringLiteral("C:\\PIZZA"), QStringLiteral("C:_PIZZA")}},
        {semCaixa, QStringLiteral("%\\%"), {QStringLiteral("C:\\PIZZA"), QStringLiteral("c:\\pizza grande")}},
        {simples, QStringLiteral("C:\\_IZZA"), {QStringLiteral("C:\\PIZZA")}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(nomes(c.onde, c.padrao), c.achados) << c.padrao.toStdString();
}

// A code lock outside a transaction would be let go at once and protect nothing.
TEST_F(BdFalhas, TravaDeTabelaForaDeTransacaoRecusada)
{
    EXPECT_THROW(Dialeto::travaTabela(db(), QStringLiteral("Itens")), std::logic_error);
    Transacao t(db());
    EXPECT_NO_THROW(Dialeto::travaTabela(db(), QStringLiteral("Itens")));
    EXPECT_NO_THROW(Dialeto::travaTabela(db(), QStringLiteral("Itens")));  // taken again by its holder
    t.commit();
}

// Another connection that wants the same table's next code waits for the
// holder's transaction to end, whatever case it names the table in; one that
// wants another table's code, or writes the table, does not wait.
TEST_F(BdFalhas, TravaDeTabelaSeguraSoQuemQuerCodigoDaMesmaTabela)
{
    if (motor() == Motor::SQLite) GTEST_SKIP() << "no SQLite o BEGIN IMMEDIATE já serializa quem grava";
    insere(db(), 1, QStringLiteral("existente"));
    QSqlDatabase outra = outraConexao(QStringLiteral("outra_estacao"));
    executa(outra, QStringLiteral("SET lock_timeout = '300ms'"));

    Transacao t(db());
    Dialeto::travaTabela(db(), QStringLiteral("Itens"));
    {
        Transacao o(outra);
        EXPECT_THROW(Dialeto::travaTabela(outra, QStringLiteral("ITENS")), ErroBanco);
    }
    {
        Transacao o(outra);
        EXPECT_NO_THROW(Dialeto::travaTabela(outra, QStringLiteral("Outra")));
        Consulta(outra).sql(QStringLiteral("UPDATE Itens SET dsNome = 'mudado' WHERE cdItem = 1")).exec();
        insere(outra, 2, QStringLiteral("inserido"));
        EXPECT_NO_THROW(o.commit());
    }
    t.commit();
    Transacao o(outra);
    EXPECT_NO_THROW(Dialeto::travaTabela(outra, QStringLiteral("itens")));
    o.commit();
    EXPECT_EQ(nomes(), (QStringList{QStringLiteral("mudado"), QStringLiteral("inserido")}));
}

// A row read with the row lock holds up another connection that reads the
// same row so, until the holder's transaction ends; that reader then sees
// what the holder wrote. Another row, or a plain read, does not wait.
TEST_F(BdFalhas, TravaDeLinhasSeguraQuemLeAMesmaLinha)
{
    if (motor() == Motor::SQLite) GTEST_SKIP() << "no SQLite o BEGIN IMMEDIATE já serializa quem grava";
    insere(db(), 1, QStringLiteral("primeiro"));
    insere(db(), 2, QStringLiteral("segundo"));
    QSqlDatabase outra = outraConexao(QStringLiteral("outra_estacao"));
    executa(outra, QStringLiteral("SET lock_timeout = '300ms'"));
    const QString trava = Dialeto(db()).travaLinhas();
    const auto le = [&](const QSqlDatabase& c, int cd, const QString& cauda) {
        return Consulta(c)
            .sql(QStringLiteral("SELECT dsNome FROM Itens WHERE cdItem = :cd") + cauda)
            .bind(QStringLiteral(":cd"), cd)
            .execEscalar()
            .toString();
    };

    Transacao t(db());
    EXPECT_EQ(le(db(), 1, trava), QStringLiteral("primeiro"));
    Consulta(db()).sql(QStringLiteral("UPDATE Itens SET dsNome = 'mudado' WHERE cdItem = 1")).exec();
    {
        Transacao o(outra);
        EXPECT_THROW(le(outra, 1, trava), ErroBanco);
    }
    {
        Transacao o(outra);
        EXPECT_EQ(le(outra, 2, trava), QStringLiteral("segundo"));
        EXPECT_EQ(le(outra, 1, QString()), QStringLiteral("primeiro"));
        o.commit();
    }
    t.commit();
    Transacao o(outra);
    EXPECT_EQ(le(outra, 1, trava), QStringLiteral("mudado"));
    o.commit();
}

}  // namespace
