/*
 * Calls the stored function SP_CON_ESTOQUE_GARVEN on PostgreSQL and checks the columns and rows it
 * answers. SetUp writes two products and one promotion, and chama runs the function with the given
 * arguments, reads its cursor and hands back the column names with each row's code and VALOR. One
 * test changes campo_19 of the configuration row and watches the column layout and the price
 * change with it; the other goes through a table of filters and compares the codes found, order
 * included.
 */
#include "fixtures/BancoLoja.h"
#include "platform/Consulta.h"
#include "platform/Esquema.h"
#include "platform/Transacao.h"
#include "schema/EsquemaBase.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

// Two products of one group and maker; the second is on promotion.
class BdConsultaEstoque : public BancoLoja {
protected:
    void SetUp() override
    {
        BancoLoja::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // GTEST_SKIP returns from SetUp at once, so with SQLite none of the inserts below run.
        if (motor() != Motor::PostgreSQL) GTEST_SKIP() << "SQLite keeps no stored code";
        sql("INSERT INTO Configuracao (cdConfiguracao, nmEmpresa, campo_19) VALUES (1, 'LOJA', '')");
        sql("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (1, 'BEBIDAS')");
        sql("INSERT INTO Pessoa (cdPessoa, nmPessoa) VALUES (5, 'FABRICA X')");
        sql("INSERT INTO Produto (cdProduto, nmProduto, cdFabricante, cdGrupo, cdPessoa_1, dsAtivo, vlPreco, "
            "vlAtacado, dsEspecificacao) VALUES (1, 'AGUA', '7891000000011', 1, 5, 'S', 2.5, 2, 'SEM GAS')");
        sql("INSERT INTO Produto (cdProduto, nmProduto, cdFabricante, cdGrupo, cdPessoa_1, dsAtivo, vlPreco, "
            "vlAtacado, dsEspecificacao) VALUES (2, 'REFRIGERANTE', '7891000000028', 1, 5, 'S', 8, 7, 'LATA')");
        // Only product 2 gets a promotion row, so its retail price can be told apart: 8 in
        // Produto, 6.5 here.
        sql("INSERT INTO ItePromocao (cdProduto, vlPreco, vlAtacado, dsPromocao) VALUES (2, 6.5, 6, 'S')");
    }
    void sql(const char* texto) { Consulta(db()).sql(QString::fromUtf8(texto)).exec(); }

    // The columns and rows (code and VALOR) the function answers.
    struct Resposta {
        QStringList colunas;
        QList<std::pair<int, double>> linhas;
    };
    // The function leaves its rows in a cursor, and a PostgreSQL cursor of this kind lives only as
    // long as its transaction. The call and the FETCH therefore share one Transacao, declared
    // first so that it outlives both queries.
    Resposta chama(const QString& argumentos)
    {
        Transacao t(db());
        QSqlQuery q(db());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT SP_CON_ESTOQUE_GARVEN(%1)").arg(argumentos)));
        QSqlQuery f(db());
        EXPECT_TRUE(f.exec(QStringLiteral("FETCH ALL IN sp_con_estoque_garven")));
        Resposta r;
        // Field names are taken from the result before any row is read, so colunas is filled even
        // when no product matches.
        const QSqlRecord rec = f.record();
        for (int i = 0; i < rec.count(); ++i) r.colunas << rec.fieldName(i);
        while (f.next())
            r.linhas.append({f.value(QStringLiteral("CÓDIGO")).toInt(), f.value(QStringLiteral("VALOR")).toDouble()});
        return r;
    }
};

// Order matters: the first test compares the whole list and builds the other layout from it by
// position, so a column added or moved here shifts the indexes used there.
const QStringList kGeral = {QStringLiteral("CÓDIGO"), QStringLiteral("CÓDIGO_BARRAS"), QStringLiteral("REFERÊNCIA"),
                            QStringLiteral("DESCRIÇÃO"), QStringLiteral("FABRICANTE"), QStringLiteral("PRECO"),
                            QStringLiteral("VALOR"), QStringLiteral("CDCODIGODIC"), QStringLiteral("PRATELEIRA"),
                            QStringLiteral("ESTOQUE"), QStringLiteral("PEDIDO"), QStringLiteral("UNIDADE"),
                            QStringLiteral("EMBALAGEM"), QStringLiteral("PESO"), QStringLiteral("GRUPO"),
                            QStringLiteral("FORNECEDOR"), QStringLiteral("DSPROMOCAO"), QStringLiteral("dsAtivo"),
                            QStringLiteral("dsCFOPD"), QStringLiteral("dsCFOPF")};

}  // namespace

TEST_F(BdConsultaEstoque, VarianteSegueOIdentificadorDoCliente)
{
    Resposta r = chama(QStringLiteral("p_opcao => '0'"));
    EXPECT_EQ(r.colunas, kGeral);
    ASSERT_EQ(r.linhas.size(), 2);
    EXPECT_EQ(r.linhas[0], std::make_pair(1, 2.5));
    EXPECT_EQ(r.linhas[1], std::make_pair(2, 6.5));  // the promotion price

    sql("UPDATE Configuracao SET campo_19 = 'garven'");
    r = chama(QStringLiteral("p_opcao => '0', p_atacadovarejo => 'A'"));
    // PRECO and VALOR change places at 5 and 6, and the last four names are set anew; positions 0
    // to 4 and 7 to 15 stay. chama reads VALOR by name, so the swap does not disturb the prices.
    QStringList garven = kGeral;
    garven.swapItemsAt(5, 6);
    garven.replace(16, QStringLiteral("DSPROMOCAO"));
    garven.replace(17, QStringLiteral("DSPROMOCAOVAREJO"));
    garven.replace(18, QStringLiteral("NRQTDPROMOCAO"));
    garven.replace(19, QStringLiteral("dsAtivo"));
    EXPECT_EQ(r.colunas, garven);
    ASSERT_EQ(r.linhas.size(), 2);
    EXPECT_EQ(r.linhas[1], std::make_pair(2, 7.0));  // GARVEN wholesale: no promotion split
}

TEST_F(BdConsultaEstoque, FiltrosPorOpcao)
{
    struct Caso {
        const char* argumentos;
        QList<int> codigos;
    };
    // The same text '00028' finds product 2 with p_opcao '1' and nothing without it, since only
    // the first looks inside the barcode. Both products are in BEBIDAS, so in the group case it is
    // 'GUA', found within AGUA, that narrows the answer to product 1.
    const Caso casos[] = {
        {"p_nmproduto => 'ref'", {2}},                                  // name starts with, any case
        {"p_opcao => '1', p_dsreferencia => 'gas'", {1}},               // reference contains
        {"p_opcao => '1', p_c_barras => '00028'", {2}},                 // barcode contains
        {"p_c_barras => '00028'", {}},                                  // barcode equals
        {"p_opcao => '1'", {1, 2}},                                     // ordered by name
        {"p_nmgrupo => 'BEB', p_nmproduto2 => 'GUA'", {1}},
        {"p_cdproduto => '1''; DROP TABLE Produto; --'", {}},           // a value, never statement text
    };
    for (const Caso& c : casos) {
        // chama has expectations of its own; the trace names the arguments when one of them fails.
        SCOPED_TRACE(c.argumentos);
        QList<int> codigos;
        for (const auto& l : chama(QString::fromUtf8(c.argumentos)).linhas) codigos << l.first;
        EXPECT_EQ(codigos, c.codigos);
    }
    EXPECT_TRUE(Esquema::tabelaExiste(db(), QStringLiteral("Produto")));
}
