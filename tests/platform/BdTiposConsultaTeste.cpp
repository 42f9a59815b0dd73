// The logical type of a query's columns, read back alike from both engines.
#include "fixtures/BancoTeste.h"
#include "platform/Consulta.h"
#include "platform/Tabela.h"
#include "platform/TiposConsulta.h"

#include <gtest/gtest.h>

namespace {

// Each test starts with an empty Amostras table that has one column per kind of descriptor,
// created for whichever engine motor() names. The tests then compare what TiposConsulta::colunas
// reads from an executed query with those declarations.
class BdTiposConsulta : public BancoTeste {
protected:
    void SetUp() override
    {
        BancoTeste::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this check the DDL below would still run with no usable database.
        if (IsSkipped() || HasFatalFailure()) return;
        const Tabela amostras{QStringLiteral("Amostras"),
                              {Col::identidade(QStringLiteral("cdAmostra")), Col::inteiro(QStringLiteral("nrInteiro")),
                               Col::longo(QStringLiteral("nrLongo")), Col::texto(QStringLiteral("dsTexto"), 30),
                               Col::texto(QStringLiteral("dsMemo"), 0), Col::moeda(QStringLiteral("vlPreco")),
                               Col::decimal(QStringLiteral("qtQuantidade"), 15, 3), Col::decimal(QStringLiteral("pcTaxa"), 9, 4),
                               Col::real(QStringLiteral("vlReal")), Col::data(QStringLiteral("dtData")),
                               Col::dataHora(QStringLiteral("dtMomento")), Col::hora(QStringLiteral("hrHora")),
                               Col::bit(QStringLiteral("flAtivo")), Col::blob(QStringLiteral("dsFoto"))}};
        for (const QString& sql : Ddl::criar(amostras, motor())) executa(db(), sql);
    }
};

TEST_F(BdTiposConsulta, CadaColunaComoODescritorDeclarou)
{
    Consulta q(db());
    q.sql(QStringLiteral("SELECT cdAmostra, nrInteiro, nrLongo, dsTexto, dsMemo, vlPreco, qtQuantidade, pcTaxa, vlReal, "
                         "dtData, dtMomento, hrHora, flAtivo, dsFoto FROM Amostras"))
        .exec();
    // The order follows the select list. The identity and the bit column both read back as
    // Inteiro, and a text of width 0 is still Texto.
    const QVector<std::optional<TipoColuna>> esperados{
        TipoColuna::Inteiro, TipoColuna::Inteiro, TipoColuna::InteiroLongo, TipoColuna::Texto, TipoColuna::Texto,
        TipoColuna::Moeda,   TipoColuna::Decimal, TipoColuna::Decimal,      TipoColuna::Real,  TipoColuna::Data,
        TipoColuna::DataHora, TipoColuna::Hora,   TipoColuna::Inteiro,      TipoColuna::Blob};
    EXPECT_EQ(TiposConsulta::colunas(q), esperados);
}

TEST_F(BdTiposConsulta, OsTiposValemDepoisDeLidasAsLinhas)
{
    Consulta(db()).sql(QStringLiteral("INSERT INTO Amostras (vlPreco, dtData) VALUES (12.5, '2024-03-05')")).exec();
    Consulta q(db());
    q.sql(QStringLiteral("SELECT vlPreco, dtData FROM Amostras")).exec();
    // Runs past the last row, so the types are asked for when the query no longer stands on a row.
    while (q.next()) {
    }
    EXPECT_EQ(TiposConsulta::colunas(q), (QVector<std::optional<TipoColuna>>{TipoColuna::Moeda, TipoColuna::Data}));
}

TEST_F(BdTiposConsulta, ExpressaoSemTipoDeclaradoNoSqlite)
{
    Consulta q(db());
    // The table is empty and GROUP BY then returns no rows, so the types have to come from the
    // result's columns and not from values.
    q.sql(QStringLiteral("SELECT COUNT(*) AS n, vlPreco AS preco FROM Amostras GROUP BY vlPreco")).exec();
    const auto tipos = TiposConsulta::colunas(q);
    ASSERT_EQ(tipos.size(), 2);
    // SQLite gives a declared type only to a result column that comes straight from a table
    // column, so the count has none. PostgreSQL types COUNT(*) as bigint, hence InteiroLongo.
    if (motor() == Motor::SQLite)
        EXPECT_FALSE(tipos[0].has_value());
    else
        EXPECT_EQ(tipos[0], TipoColuna::InteiroLongo);
    EXPECT_EQ(tipos[1], TipoColuna::Moeda);  // a column renamed keeps its table's type
}

}  // namespace
