// The paged grid model on a real database: pages follow each other without
// gaps or repeats, and the row count needs no count query while the first
// page holds every row; a list read whole in one statement, and walked
// through a view of its own.
#include "fixtures/BancoTeste.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/ListaConsulta.h"
#include "platform/ModeloConsulta.h"
#include "platform/Transacao.h"

#include <QSet>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

class BdModeloConsulta : public BancoTeste {
protected:
    void SetUp() override
    {
        BancoTeste::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        executa(db(), QStringLiteral("CREATE TABLE Linhas (cd INTEGER NOT NULL PRIMARY KEY, nome VARCHAR(20))"));
        Transacao t(db());
        Consulta q(db());
        q.sql(QStringLiteral("INSERT INTO Linhas (cd, nome) VALUES (:cd, :nome)"));
        // names repeat, so only the code makes the order total
        for (int i = 1; i <= 45; ++i)
            q.bind(QStringLiteral(":cd"), i).bind(QStringLiteral(":nome"), QStringLiteral("N%1").arg(i % 7)).exec();
        t.commit();
    }

    static ConsultaPaginada consulta(const QString& contagem)
    {
        return {QStringLiteral("SELECT cd AS Codigo, nome FROM Linhas WHERE cd > :minimo ORDER BY nome, cd"),
                contagem, {{QStringLiteral(":minimo"), 0}}};
    }
};

TEST_F(BdModeloConsulta, BuscaPaginasAoRolarSemRepetirNemPular)
{
    ModeloConsulta m;
    m.defineTamanhoPagina(20);
    m.defineConsulta(db(), consulta(QStringLiteral("SELECT COUNT(*) FROM Linhas WHERE cd > :minimo")));
    EXPECT_EQ(m.rowCount(), 20);
    EXPECT_TRUE(m.canFetchMore());
    EXPECT_EQ(m.totalLinhas(), 45);

    while (m.canFetchMore()) m.fetchMore();
    ASSERT_EQ(m.rowCount(), 45);
    QSet<int> vistos;
    QString anterior;
    for (int l = 0; l < m.rowCount(); ++l) {
        vistos.insert(m.valor(l, QStringLiteral("CODIGO")).toInt());
        const QString nome = m.data(m.index(l, 1)).toString();
        EXPECT_LE(anterior, nome);
        anterior = nome;
    }
    EXPECT_EQ(vistos.size(), 45);
}

TEST_F(BdModeloConsulta, PrimeiraPaginaIncompletaContaSemConsultaDeContagem)
{
    ModeloConsulta m;
    m.defineTamanhoPagina(50);
    // a count query that would fail shows it is never run
    m.defineConsulta(db(), consulta(QStringLiteral("SELECT COUNT(*) FROM TabelaQueNaoExiste")));
    EXPECT_FALSE(m.canFetchMore());
    EXPECT_EQ(m.totalLinhas(), 45);
}

TEST_F(BdModeloConsulta, FalhaDaConsultaDeixaModeloVazioComMensagemDoBanco)
{
    ModeloConsulta m;
    m.defineConsulta(db(), consulta({}));
    ASSERT_GT(m.rowCount(), 0);
    EXPECT_THROW(m.defineConsulta(db(), {QStringLiteral("SELECT x FROM TabelaQueNaoExiste ORDER BY x"), {}, {}}),
                 ErroBanco);
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_FALSE(m.canFetchMore());
}

// A list that names its rows' keys is placed on a row far down by asking
// where it stands and reading that row's page alone; the rows between are
// read when they are shown.
TEST_F(BdModeloConsulta, PosicaoPelaChaveLeSoAPaginaDaLinha)
{
    ConsultaPaginada c = consulta(QStringLiteral("SELECT COUNT(*) FROM Linhas WHERE cd > :minimo"));
    c.existe = QStringLiteral("SELECT 1 FROM Linhas WHERE cd > :minimo AND cd = :CHAVE");
    c.posicao = QStringLiteral("SELECT COUNT(*) FROM Linhas L WHERE L.cd > :minimo AND EXISTS (SELECT 1 FROM Linhas A "
                               "WHERE A.cd = :CHAVE AND (L.nome < A.nome OR (L.nome = A.nome AND L.cd < A.cd)))");
    ModeloConsulta m;
    m.defineTamanhoPagina(10);
    m.defineConsulta(db(), c);
    ASSERT_EQ(m.rowCount(), 10);

    QStringList lidas;
    Consulta::defineObservador([&](const Consulta::Executada& e) { lidas << e.sql; });
    // "N6" holds 6, 13, 20, 27, 34 and 41: 41 is the last row
    const int n = m.posicaoDe(41);
    m.alcanca(n);
    const QVariant codigo = m.valor(n, QStringLiteral("Codigo"));
    Consulta::defineObservador({});
    EXPECT_EQ(n, 44);
    EXPECT_EQ(codigo.toInt(), 41);
    EXPECT_EQ(m.rowCount(), 45);
    EXPECT_FALSE(m.canFetchMore());
    ASSERT_EQ(lidas.size(), 4);  // where it is, how many there are, its page
    EXPECT_TRUE(lidas.last().endsWith(QStringLiteral("OFFSET 40")));

    // the rows between, read as they are shown, follow the order without gaps
    QSet<int> vistos;
    for (int l = 0; l < m.rowCount(); ++l) vistos.insert(m.data(m.index(l, 0)).toInt());
    EXPECT_EQ(vistos.size(), 45);
    EXPECT_EQ(m.posicaoDe(99), -1);
    EXPECT_EQ(m.posicaoDe(0), -1);
}

TEST_F(BdModeloConsulta, LeituraInteiraLeTodasAsLinhasNumaSoInstrucao)
{
    ModeloConsulta m;
    m.defineTamanhoPagina(20);
    m.defineLeituraInteira(true);
    QStringList executadas;
    Consulta::defineObservador([&](const Consulta::Executada& e) { executadas << e.sql; });
    m.defineConsulta(db(), consulta(QStringLiteral("SELECT COUNT(*) FROM TabelaQueNaoExiste")));
    EXPECT_EQ(m.totalLinhas(), 45);
    Consulta::defineObservador({});
    EXPECT_EQ(m.rowCount(), 45);
    EXPECT_FALSE(m.canFetchMore());
    ASSERT_EQ(executadas.size(), 1);
    EXPECT_FALSE(executadas.first().contains(QStringLiteral("LIMIT")));
}

// Odd codes only, from the highest down.
class ImparesDecrescentes : public QSortFilterProxyModel {
protected:
    bool filterAcceptsRow(int linha, const QModelIndex&) const override
    {
        return sourceModel()->index(linha, 0).data().toInt() % 2 == 1;
    }
    bool lessThan(const QModelIndex& a, const QModelIndex& b) const override
    {
        return sourceModel()->index(a.row(), 0).data().toInt() > sourceModel()->index(b.row(), 0).data().toInt();
    }
};

TEST_F(BdModeloConsulta, ListaAndaPelasLinhasComoAVisaoAsMostra)
{
    QTableView grade;
    ListaConsulta lista(&grade, [this] { return db(); }, [] { return consulta({}); });
    lista.modelo()->defineTamanhoPagina(10);
    ImparesDecrescentes visao;
    lista.defineVisao(&visao);
    visao.sort(0);
    EXPECT_EQ(grade.model(), &visao);
    ASSERT_TRUE(lista.executa());
    grade.show();

    // the view holds the first page read (names N0 and N1: 1, 7, 8, 14, 15,
    // 21, 22, 28, 35, 42), its odd codes from the highest down
    const auto atual = [&] { return lista.valorAtual(QStringLiteral("Codigo")).toInt(); };
    lista.primeiro();
    EXPECT_EQ(atual(), 35);
    lista.proximo();
    EXPECT_EQ(atual(), 21);
    // the row of the list's model behind the grid's current row
    EXPECT_EQ(lista.modelo()->valor(lista.linhaAtual(), QStringLiteral("Codigo")).toInt(), 21);
    EXPECT_EQ(lista.linhaAtual(), 2);  // N0: 7, 14, 21, ...
    // the last moves read every page left
    lista.ultimo();
    EXPECT_EQ(visao.rowCount(), 23);
    EXPECT_EQ(atual(), 1);
    lista.anterior();
    EXPECT_EQ(atual(), 3);
    lista.moveLinha(0);
    EXPECT_EQ(atual(), 45);
}

}  // namespace
