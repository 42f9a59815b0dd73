/*
 * Works out what a customer's purchases are worth for loyalty and switches the enrolment on and
 * off in the Cliente row. The purchase total comes from one statement with two separate sums,
 * cash-desk entries and excluded product lines, which share the same sale conditions and are
 * subtracted afterwards. Both enrolment updates write the factor and the date together and run
 * inside repassaComoErro.
 */
#include "domain/DAOCliente.h"

#include "core/DataModulo.h"
#include "domain/RepassaComMotivo.h"
#include "platform/Consulta.h"

namespace {

// The customer's sales that count: settled, delivered or billed, not cancelled.
const QString kVendasDoCliente = QStringLiteral(
    "L.cdPessoa = :cdPessoa AND L.dsStatus IN ('E', 'F', 'B') AND (L.dsCancelado IS NULL OR L.dsCancelado <> 'S')");
// The cash-desk sale entries of the document L, customer credit apart.
const QString kEntradaDeVenda = QStringLiteral(
    "C.dsLancamento = L.dsLancamento AND C.cdPessoa = L.cdPessoa AND C.dsStatus = L.dsStatus "
    "AND C.dsExtenso <> 'Credito' AND C.dsCaixa = 'Venda de Produtos'");

}  // namespace

Moeda TDAOCliente::GetValorLiquidoComprasCliente(const QDate& dtInicial, const QDate& dtFinal,
                                                 const TCliente& cliente)
{
    // A sale paid in two kinds has two sale entries: its excluded lines are
    // subtracted once, from a sale that has any entry at all.
    Consulta q(DModulo->Conexao);
    // Joining entries and lines in one sum would multiply them. A sale of 100 paid as 60 and 40,
    // with an excluded line of 30, gives 100 − 30 = 70 here; a plain join would subtract the 30
    // twice. The entries are bounded by the day after dtFinal, exclusive, because dtDataHora
    // carries a time and the last day's afternoon must count.
    q.sql(QStringLiteral("SELECT (SELECT COALESCE(SUM(C.vlValor), 0) FROM Lancto L JOIN Caixa C ON ") + kEntradaDeVenda
          + QStringLiteral(" WHERE ") + kVendasDoCliente
          + QStringLiteral(" AND L.dtDataHora >= :inicio AND L.dtDataHora < :diaSeguinte) AS vendas, "
                           "(SELECT COALESCE(SUM(I.vlUnitario * I.nrQtd), 0) FROM Lancto L JOIN IteLcto I "
                           "ON I.dsLancamento = L.dsLancamento AND I.cdPessoa = L.cdPessoa AND I.dsStatus = L.dsStatus "
                           "JOIN Produto P ON P.cdProduto = I.cdProduto WHERE ")
          + kVendasDoCliente
          + QStringLiteral(" AND L.dtEmissao BETWEEN :inicio AND :fim AND COALESCE(P.ExcluirProdutoFidelidade, 0) = 1 AND ")
          + q.dialeto().existePorLinha(QStringLiteral("FROM Caixa C WHERE ") + kEntradaDeVenda)
          + QStringLiteral(") AS excluidos"))
        .bind(QStringLiteral(":cdPessoa"), cliente.codigo)
        .bind(QStringLiteral(":inicio"), dtInicial)
        .bind(QStringLiteral(":fim"), dtFinal)
        .bind(QStringLiteral(":diaSeguinte"), dtFinal.addDays(1))
        .exec();
    if (!q.next()) return {};
    const Moeda liquido = q.moeda(QStringLiteral("vendas")) - q.moeda(QStringLiteral("excluidos"));
    // Excluded lines count in full even when customer credit paid part of the sale: 20 in cash
    // against an excluded line of 30 would give −10, returned as 0.
    return liquido < Moeda() ? Moeda() : liquido;
}

void TDAOCliente::FidelizaCliente(const TCliente& cliente, const TFator& fator, const QDateTime& DataFidelizacao)
{
    repassaComoErro([&] {
        // Only the day is stored; the time in DataFidelizacao is dropped. A customer without a
        // Cliente row matches nothing, so no enrolment is recorded.
        Consulta(DModulo->Conexao)
            .sql(QStringLiteral("UPDATE Cliente SET idFator = :idFator, dtFidelizacao = :dtFidelizacao "
                                "WHERE cdPessoa = :cdPessoa"))
            .bind(QStringLiteral(":idFator"), fator.idFator)
            .bind(QStringLiteral(":dtFidelizacao"), DataFidelizacao.date())
            .bind(QStringLiteral(":cdPessoa"), cliente.codigo)
            .exec();
    });
}

void TDAOCliente::DesvincularClienteFidelidade(const TCliente& cliente)
{
    // Both columns are cleared in one statement, so no enrolment date is left behind without its
    // factor.
    repassaComoErro([&] {
        Consulta(DModulo->Conexao)
            .sql(QStringLiteral("UPDATE Cliente SET idFator = NULL, dtFidelizacao = NULL WHERE cdPessoa = :cdPessoa"))
            .bind(QStringLiteral(":cdPessoa"), cliente.codigo)
            .exec();
    });
}
