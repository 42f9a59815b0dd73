/*
 * Measures the refresh of the open counter orders' list with 20 orders added to the shop.
 * criaPedidosBalcao replaces the orders of an earlier run in one transaction, and then the window
 * is shown and its refresh is called directly, in turns with the raw replay. One set of runs fills
 * two results, the 99th percentile and the median. The figure fails if the list is short or a
 * message appeared.
 */
#include "Figuras.h"

#include "ModuloBench.h"
#include "Reproducao.h"
#include "orders/FrmPedidosBalcao.h"
#include "platform/Transacao.h"

#include <QAbstractItemModel>
#include <stdexcept>

namespace Figuras {

namespace {

// The open counter orders the figure adds, numbered above every order of the
// history; the customers are the shop's own.
constexpr int kPrimeiroPedidoBalcao = 996001;
// With the first number this gives orders 996001 to 996020.
constexpr int kPedidosBalcao = 20;
constexpr int kAtualizacoesMedidas = 200;  // enough runs for a 99th percentile

// Runs a statement over the figure's own orders. The text must use both :de and :ate, and since
// BETWEEN takes in both ends, the upper one is first + count - 1.
void executaNoBalcao(const QSqlDatabase& db, const QString& sql)
{
    Consulta(db)
        .sql(sql)
        .bind(QStringLiteral(":de"), kPrimeiroPedidoBalcao)
        .bind(QStringLiteral(":ate"), kPrimeiroPedidoBalcao + kPedidosBalcao - 1)
        .exec();
}

// The shop is kept between runs: an earlier run's orders go first.
void criaPedidosBalcao(const QSqlDatabase& db)
{
    Transacao t(db);
    // The progress rows go before the orders whose number they carry.
    executaNoBalcao(db, QStringLiteral("DELETE FROM AndamentoPedido WHERE nrOrcamento BETWEEN :de AND :ate"));
    executaNoBalcao(db, QStringLiteral("DELETE FROM Orcamento WHERE nrOrcamento BETWEEN :de AND :ate"));
    // Taken once, so that the ages of the orders are spaced exactly.
    const QDateTime agora = QDateTime::currentDateTime();
    // Order i belongs to customer 1001 + i, is worth 20 + i and was opened 5 + 3 * i minutes ago:
    // the first 5 minutes ago, the last, i = 19, 62 minutes ago.
    for (int i = 0; i < kPedidosBalcao; ++i) {
        const int nr = kPrimeiroPedidoBalcao + i;
        Consulta(db)
            .sql(QStringLiteral("INSERT INTO Orcamento (nrOrcamento, tipoPedido, cdPessoa, cdCliente, dsFlag, "
                                "dsImpresso, dsEmUso, vlValor, nrDesconto, nrOrcamentoDia, vlServico) "
                                "VALUES (:n, 'B', 1, :c, 'C', 'N', 'N', :v, 0, :d, 0)"))
            .bind(QStringLiteral(":n"), nr)
            .bind(QStringLiteral(":c"), 1001 + i)
            .bind(QStringLiteral(":v"), 20 + i)
            .bind(QStringLiteral(":d"), i + 1)
            .exec();
        Consulta(db)
            .sql(QStringLiteral("INSERT INTO AndamentoPedido (nrOrcamento, dsStatus, dtDataPedido, dtUltimaAlteracao, "
                                "dsEntregaResidencia) VALUES (:n, 'A', :abertura, :abertura, 'N')"))
            .bind(QStringLiteral(":n"), nr)
            .bind(QStringLiteral(":abertura"), agora.addSecs(-60 * (5 + 3 * i)))
            .exec();
    }
    t.commit();
}

}  // namespace

QList<Resultado> pedidosBalcao(const Contexto& c)
{
    const QString figura = QStringLiteral("pedidos do balcão: atualização da lista com 20 pedidos abertos");
    Resultado p99{figura, c.nomeMotor};
    Resultado mediana{figura, c.nomeMotor};
    ModuloBench m(c.banco);
    criaPedidosBalcao(m.modulo.Conexao);

    TFrmPedidosBalcao j;
    // Stopped so that a tick does not add a refresh of its own between the measured ones.
    j.Timer1->stop();
    j.show();
    // Fills p99 and mediana by reference. The number it returns is reported as the statement
    // count.
    const int instrucoes = Reproducao::medeEmTurnos(
        m.modulo.Conexao, kAtualizacoesMedidas,
        [&] { return Medicao::cronometra([&] { j.AtualizaPedidosBalcao(); }); }, p99, mediana);
    p99.observacao = QStringLiteral("%1 atualizações; %2 pedidos listados; %3 instruções")
                         .arg(kAtualizacoesMedidas)
                         .arg(j.AdoQryConsulta->rowCount())
                         .arg(instrucoes);
    mediana.observacao = p99.observacao;
    // More rows than 20 are accepted, since the shop may have open counter orders of its own.
    if (j.AdoQryConsulta->rowCount() < kPedidosBalcao) throw std::runtime_error("a lista do balcão veio incompleta");
    if (m.mensagens) throw std::runtime_error("a lista do balcão mostrou mensagens");
    return {p99, mediana};
}

}  // namespace Figuras
