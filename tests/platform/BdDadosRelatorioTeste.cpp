// A report's rows read from a query on each engine: the declared kinds make
// dates, amounts and times print alike on SQLite and PostgreSQL.
#include "fixtures/BancoTeste.h"
#include "platform/Consulta.h"
#include "platform/Relatorio.h"
#include "platform/Tabela.h"

#include <gtest/gtest.h>

namespace {

class BdDadosRelatorio : public BancoTeste {
protected:
    void SetUp() override
    {
        BancoTeste::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it has
        // to be checked here before the connection is used.
        if (IsSkipped() || HasFatalFailure()) return;
        const Tabela t{QStringLiteral("Vendas"),
                       {Col::inteiro(QStringLiteral("cdVenda")), Col::texto(QStringLiteral("dsCliente"), 40),
                        Col::moeda(QStringLiteral("vlTotal")), Col::data(QStringLiteral("dtVenda")),
                        Col::dataHora(QStringLiteral("dtAlteracao")), Col::hora(QStringLiteral("hrVenda"))},
                       {},
                       {},
                       {}};
        for (const QString& s : Ddl::criar(t, motor())) executa(db(), s);
        const struct {
            int codigo;
            const char* cliente;
            // Kept as text, so the amount becomes a Moeda without passing through a double, where
            // 0.1 has no exact form.
            const char* total;
            // Also supplies dtVenda through its date part. The second sale is at midnight, to show
            // how a date and time without a time of day prints.
            QDateTime alteracao;
        } vendas[] = {{1, "Ana", "1234.5", QDateTime(QDate(2025, 4, 5), QTime(14, 30))},
                      {2, "José", "0.1", QDateTime(QDate(2025, 4, 6), QTime(0, 0))}};
        for (const auto& v : vendas)
            Consulta(db())
                .sql(QStringLiteral("INSERT INTO Vendas (cdVenda, dsCliente, vlTotal, dtVenda, dtAlteracao, hrVenda) "
                                    "VALUES (:c, :n, :v, :d, :a, :h)"))
                .bind(QStringLiteral(":c"), v.codigo)
                .bind(QStringLiteral(":n"), QString::fromUtf8(v.cliente))
                .bind(QStringLiteral(":v"), Moeda::deSql(QString::fromLatin1(v.total)))
                .bind(QStringLiteral(":d"), v.alteracao.date())
                .bind(QStringLiteral(":a"), v.alteracao)
                .bind(QStringLiteral(":h"), QTime(9, 5, 7))
                .exec();
    }
};

}  // namespace

// SQLite has no date or time column types of its own, so the kinds declared here tell the report
// what each value is. One expected text then serves both engines.
TEST_F(BdDadosRelatorio, TiposDeclaradosImprimemIgualNosDoisMotores)
{
    Relatorio r;
    // Declared in another order than the query's columns, and without dsCliente, so values must be
    // matched by name and not by position.
    r.dados()
        .campo(QStringLiteral("vlTotal"), TipoCampo::Valor)
        .campo(QStringLiteral("dtVenda"), TipoCampo::Data)
        .campo(QStringLiteral("dtAlteracao"), TipoCampo::DataHora)
        .campo(QStringLiteral("hrVenda"), TipoCampo::Hora)
        .campo(QStringLiteral("cdVenda"), TipoCampo::Inteiro);
    Consulta q(db());
    q.sql(QStringLiteral("SELECT cdVenda, dsCliente, vlTotal, dtVenda, dtAlteracao, hrVenda FROM Vendas ORDER BY cdVenda"))
        .exec();
    r.dados().carrega(q);
    // the column nobody declared joins after the declared ones
    EXPECT_EQ(r.dados().campos().size(), 6);
    BandaRelatorio& det = r.adicionaBanda(TipoBanda::Detalhe, QStringLiteral("Venda"), 5);
    // Spelled in capitals on purpose: the field is found in any case.
    det.campoDados(QStringLiteral("Codigo"), {0, 0, 10, 4}, QStringLiteral("CDVENDA"));
    det.campoDados(QStringLiteral("Cliente"), {12, 0, 30, 4}, QStringLiteral("dsCliente"));
    det.campoDados(QStringLiteral("Total"), {45, 0, 25, 4}, QStringLiteral("vlTotal"), QStringLiteral("#,##0.00"));
    // The same amount without a mask: 1234.5 prints as "1234,5" here and as "1.234,50" in the
    // field above.
    det.campoDados(QStringLiteral("Bruto"), {72, 0, 20, 4}, QStringLiteral("vlTotal"));
    det.campoDados(QStringLiteral("Dia"), {95, 0, 25, 4}, QStringLiteral("dtVenda"));
    det.campoDados(QStringLiteral("Alteracao"), {122, 0, 40, 4}, QStringLiteral("dtAlteracao"));
    det.campoDados(QStringLiteral("Hora"), {165, 0, 20, 4}, QStringLiteral("hrVenda"));
    // In the second row dtAlteracao falls at midnight, so only its date is printed, while the
    // first row shows 14:30:00 in full.
    EXPECT_EQ(TextoRelatorio::de(r.executa()),
              QStringLiteral("=== página 1 ===\n"
                             "[Venda] 1 | Ana | 1.234,50 | 1234,5 | 05/04/2025 | 05/04/2025 14:30:00 | 09:05:07\n"
                             "[Venda] 2 | José | 0,10 | 0,1 | 06/04/2025 | 06/04/2025 | 09:05:07\n"));
}

TEST_F(BdDadosRelatorio, ConsultaSemLinhasDeixaOsDadosVazios)
{
    DadosRelatorio d;
    d.campo(QStringLiteral("dsCliente"));
    // A row already there, which loading must remove even when the query brings nothing to replace
    // it.
    d.adiciona({QStringLiteral("antigo")});
    Consulta q(db());
    // The fixture's sales are numbered 1 and 2, so 99 finds none.
    q.sql(QStringLiteral("SELECT dsCliente FROM Vendas WHERE cdVenda = :c")).bind(QStringLiteral(":c"), 99).exec();
    d.carrega(q);
    EXPECT_TRUE(d.vazia());
    // Loading replaces the rows but keeps the declared field, and the query's column of the same
    // name does not join a second time.
    EXPECT_EQ(d.campos(), QStringList{QStringLiteral("dsCliente")});
}
