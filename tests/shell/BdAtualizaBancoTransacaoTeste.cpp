// Each upgrade step whole or not at all, once with two workstations, and the
// SQLite table rebuild keeping what the table had.
#include "BancoAntigo.h"
#include "platform/Erros.h"
#include "platform/Transacao.h"
#include "shell/AtualizaBancoTabelas.h"

#include <QSemaphore>
#include <QThread>
#include <gtest/gtest.h>

namespace {

using AtualizaBanco::Passo;

class BdAtualizaBancoTransacao : public BdAtualizaBanco {
protected:
    bool chavesLigadas()
    {
        return motor() == Motor::PostgreSQL
               || Consulta(db()).sql(s("PRAGMA foreign_keys")).execEscalar().toInt() == 1;
    }
    Passo criaTabela(const char* nome)
    {
        const QString t = s(nome);
        return {t, [t](const QSqlDatabase& b) { return !Esquema::tabelaExiste(b, t); },
                [t](const QSqlDatabase& b) { executa(b, QStringLiteral("CREATE TABLE %1 (cd INTEGER)").arg(t)); }};
    }
};

TEST_F(BdAtualizaBancoTransacao, PassoQueFalhaNaSegundaMudancaNaoDeixaAPrimeiraERodaInteiroDepois)
{
    executa(db(), s("CREATE TABLE Caixa (cdCaixa INTEGER)"));
    bool falha = true;
    int corpos = 0;
    const Passo duasMudancas{
        s("Caixa.dsCaixa"), [](const QSqlDatabase& b) { return !Esquema::colunaExiste(b, s("Caixa"), s("dsCaixa")); },
        [&](const QSqlDatabase& b) {
            ++corpos;
            executa(b, s("ALTER TABLE Caixa ADD COLUMN dsCaixa VARCHAR(20)"));
            // the second change meets a column an older program already added
            executa(b, falha ? s("ALTER TABLE Caixa ADD COLUMN dsCaixa VARCHAR(20)")
                             : s("ALTER TABLE Caixa ADD COLUMN vlSaldo INTEGER"));
        }};
    const QVector<Passo> lista{criaTabela("Antes"), duasMudancas, criaTabela("Depois")};

    EXPECT_THROW(AtualizaBanco::executaPassos(db(), lista), ErroBanco);
    EXPECT_TRUE(Esquema::tabelaExiste(db(), s("Antes")));  // the step before stays done
    EXPECT_FALSE(Esquema::colunaExiste(db(), s("Caixa"), s("dsCaixa")));
    EXPECT_FALSE(Esquema::tabelaExiste(db(), s("Depois")));
    EXPECT_TRUE(duasMudancas.necessario(db()));
    EXPECT_FALSE(Transacao::emCurso(db()));
    EXPECT_TRUE(chavesLigadas());

    // the next start runs the step whole, and what follows it
    falha = false;
    EXPECT_EQ(AtualizaBanco::executaPassos(db(), lista), 2);
    EXPECT_EQ(Esquema::colunas(db(), s("Caixa")), (QStringList{s("cdcaixa"), s("dscaixa"), s("vlsaldo")}));
    EXPECT_TRUE(Esquema::tabelaExiste(db(), s("Depois")));
    EXPECT_EQ(corpos, 2);
    EXPECT_EQ(AtualizaBanco::executaPassos(db(), lista), 0);
    EXPECT_TRUE(chavesLigadas());
}

// A real step of two changes, the second refused by the server: the address
// gains its neighbourhood only together with the wider complement.
TEST_F(BdAtualizaBancoTransacao, PassoRealRecusadoNaSegundaMudancaRodaInteiroNoProximoInicio)
{
    if (motor() != Motor::PostgreSQL) GTEST_SKIP() << "SQLite widens nothing";
    criaTabelasAntigas(db(), layoutAntigo(true));
    // a view of the shop's other programs holds the complement's type
    executa(db(), s("CREATE VIEW Complementos AS SELECT dsComplemento FROM Endereco"));
    try {
        AtualizaBanco::AtualizaEstruturaBanco(db());
        ADD_FAILURE() << "o complemento foi alargado com uma visão presa a ele";
    } catch (const ErroBanco& e) {
        EXPECT_TRUE(e.texto().contains(s("complementos"), Qt::CaseInsensitive)) << e.what();
    }
    EXPECT_FALSE(Esquema::colunaExiste(db(), s("Endereco"), s("CDBAIRRO")));
    EXPECT_TRUE(Esquema::tabelaExiste(db(), s("BAIRRO")));  // the steps before it stay done

    executa(db(), s("DROP VIEW Complementos"));
    atualiza();
    EXPECT_TRUE(Esquema::colunaExiste(db(), s("Endereco"), s("CDBAIRRO")));
    Consulta(db())
        .sql(s("INSERT INTO Endereco (cdPessoa, cdEndereco, dsComplemento) VALUES (1, 1, :c)"))
        .bind(s(":c"), QString(100, u'c'))
        .exec();
}

// Two workstations starting at the same moment on a database that needs every
// step: each step runs once, and neither start fails.
TEST_F(BdAtualizaBancoTransacao, DuasEstacoesIniciandoJuntasRodamCadaPassoUmaVez)
{
    criaTabelasAntigas(db(), layoutAntigo(true));
    const DescricaoConexao d = descricao();
    QSemaphore largada;
    auto estacao = [d, &largada](int id, int* corpos, QString* erro) {
        const QString nome = QStringLiteral("estacao_%1").arg(id);
        try {
            QSqlDatabase c = Conexoes::abrir(d, nome);
            largada.acquire();
            *corpos = AtualizaBanco::AtualizaEstruturaBanco(c) + AtualizaBanco::AtualizaVersaoBanco(c);
            c = QSqlDatabase();
        } catch (const std::exception& e) {
            *erro = QString::fromUtf8(e.what());
        }
        Conexoes::fechar(nome);
    };
    int a = 0, b = 0;
    QString ea, eb;
    std::unique_ptr<QThread> t1(QThread::create(estacao, 1, &a, &ea)), t2(QThread::create(estacao, 2, &b, &eb));
    t1->start();
    t2->start();
    largada.release(2);
    t1->wait();
    t2->wait();
    EXPECT_TRUE(ea.isEmpty()) << ea.toStdString();
    EXPECT_TRUE(eb.isEmpty()) << eb.toStdString();

    // as many bodies as one start alone runs
    const QMap<QString, QStringList> juntas = retrato();
    apagaTudo();
    criaTabelasAntigas(db(), layoutAntigo(true));
    EXPECT_EQ(a + b, atualiza());
    EXPECT_EQ(juntas, retrato());
}

// An older Mesa rebuilt (SQLite) or changed in place (PostgreSQL) keeps its
// indexes, and a description longer than the new width whole.
TEST_F(BdAtualizaBancoTransacao, MesaAntigaGuardaIndicesEDescricaoLonga)
{
    criaTabelasAntigas(db(), layoutAntigo(true));
    criaTabelasAntigas(db(), {Tabela{s("Mesa"),
                                     {Col::inteiro(s("idMesa"), true), Col::inteiro(s("cdMesa")),
                                      Col::texto(s("dsMesa"), 40)},
                                     {s("idMesa")},
                                     {},
                                     {Indice{s("IX_Mesa_dsMesa"), {s("dsMesa")}, false}}}});
    const QString longa = s("MESA DA VARANDA PERTO DA JANELA");  // 31 characters, the layout has 20
    Consulta(db()).sql(s("INSERT INTO Mesa (idMesa, cdMesa, dsMesa) VALUES (1, 1, :d)")).bind(s(":d"), longa).exec();

    atualiza();

    EXPECT_TRUE(Esquema::indiceExiste(db(), s("IX_Mesa_dsMesa")));
    EXPECT_EQ(Consulta(db()).sql(s("SELECT dsMesa FROM Mesa WHERE cdMesa = 1")).execEscalar().toString(), longa);
    EXPECT_TRUE(Esquema::colunaExiste(db(), s("Mesa"), s("EmUso")));
    EXPECT_EQ(AtualizaBanco::AtualizaEstruturaBanco(db()), 0);
}

// Names read from the catalogue reach the DDL quoted, whatever they hold.
TEST_F(BdAtualizaBancoTransacao, NomesLidosDoCatalogoEntreAspas)
{
    criaTabelasAntigas(db(), layoutAntigo(true));
    if (motor() == Motor::SQLite) {
        // a column the rebuild carries over by the name it read
        executa(db(), s("CREATE TABLE Mesa (cdMesa INTEGER, \"nr \"\"lugares\"\"\" INTEGER)"));
        executa(db(), s("INSERT INTO Mesa (cdMesa, \"nr \"\"lugares\"\"\") VALUES (7, 4)"));
    } else {
        // a key the change in place drops by the names it read
        executa(db(), s("CREATE TABLE Mesa (\"IdMesa\" INTEGER CONSTRAINT \"Chave da Mesa\" PRIMARY KEY, cdMesa INTEGER)"));
        executa(db(), s("INSERT INTO Mesa (\"IdMesa\", cdMesa) VALUES (1, 7)"));
    }

    atualiza();

    EXPECT_EQ(contaLinhas(db(), s("SELECT COUNT(*) FROM Mesa WHERE cdMesa = 7 AND EmUso = 0")), 1);
    EXPECT_THROW(executa(db(), s("INSERT INTO Mesa (cdMesa) VALUES (7)")), ErroBanco);  // cdMesa is the key now
    if (motor() == Motor::SQLite) {
        EXPECT_EQ(contaLinhas(db(), s("SELECT \"nr \"\"lugares\"\"\" FROM Mesa WHERE cdMesa = 7")), 4);
    }
}

// The rebuild checks the references from and to the table it made again: one
// it would break undoes the step, one the data broke before does not stop it.
TEST_F(BdAtualizaBancoTransacao, ReconstrucaoNaoQuebraReferencias)
{
    if (motor() != Motor::SQLite) GTEST_SKIP() << "only SQLite rebuilds a table";
    executa(db(), s("CREATE TABLE Pai (cdPai INTEGER PRIMARY KEY)"));
    executa(db(), s("INSERT INTO Pai (cdPai) VALUES (1)"));
    executa(db(), s("CREATE TABLE Filha (cdFilha INTEGER PRIMARY KEY, dsFilha VARCHAR(10))"));
    executa(db(), s("INSERT INTO Filha (cdFilha, dsFilha) VALUES (1, 'a'), (2, 'b')"));
    // a reference to it that the shop's data broke long ago
    executa(db(), s("CREATE TABLE Neta (cdFilha INTEGER REFERENCES Filha (cdFilha))"));
    executa(db(), s("PRAGMA foreign_keys = OFF"));
    executa(db(), s("INSERT INTO Neta (cdFilha) VALUES (1), (5)"));
    executa(db(), s("PRAGMA foreign_keys = ON"));
    auto refaz = [](const QString& paiDeCada) {
        AtualizaBanco::Layout l(s("Filha"), Motor::SQLite);
        l.coluna(Col::inteiro(s("cdFilha"), true))
            .referencia(Col::inteiro(s("cdPai")), s("FK_Filha_Pai"), s("Pai"), s("cdPai"))
            .restricao(s("CONSTRAINT PK_Filha PRIMARY KEY (cdFilha)"));
        return Passo{s("Filha.cdPai"), [](const QSqlDatabase& b) { return !Esquema::colunaExiste(b, s("Filha"), s("cdPai")); },
                     [l, paiDeCada](const QSqlDatabase& b) { AtualizaBanco::reconstroiSqlite(b, l, {{s("cdpai"), paiDeCada}}); }};
    };

    // every row would point at a parent that does not exist
    EXPECT_THROW(AtualizaBanco::executaPassos(db(), {refaz(s("99"))}), Erro);
    EXPECT_FALSE(Esquema::colunaExiste(db(), s("Filha"), s("cdPai")));
    EXPECT_EQ(contaLinhas(db(), s("SELECT COUNT(*) FROM Filha")), 2);
    EXPECT_TRUE(chavesLigadas());

    EXPECT_EQ(AtualizaBanco::executaPassos(db(), {refaz(s("1"))}), 1);
    EXPECT_EQ(contaLinhas(db(), s("SELECT COUNT(*) FROM Filha WHERE cdPai = 1 AND dsFilha IS NOT NULL")), 2);
    EXPECT_EQ(contaLinhas(db(), s("SELECT COUNT(*) FROM Neta")), 2);
    // the references hold again
    EXPECT_THROW(executa(db(), s("UPDATE Filha SET cdPai = 99")), ErroBanco);
    EXPECT_THROW(executa(db(), s("DELETE FROM Filha WHERE cdFilha = 1")), ErroBanco);
}

}  // namespace
