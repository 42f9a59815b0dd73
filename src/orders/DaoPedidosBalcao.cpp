/*
 * Lists the open counter orders in an order chosen by field name. A fixed table maps each accepted
 * name to its ORDER BY text; lista puts that text into the statement, while ordemConhecida
 * consults the same table to say whether a name is accepted.
 */
#include "orders/DaoPedidosBalcao.h"

#include "core/DataModulo.h"
#include "platform/Consulta.h"
#include "platform/Datas.h"
#include "platform/Dialeto.h"

namespace {

// The ORDER BY of each column's field, from code only; ties by order number
// so that a refresh keeps the rows where they were.
struct OrdemPedidosBalcao {
    const char* campo;
    const char* ordem;
};
// Position matters: ordemPedidosBalcao falls back to index 2, the dtDataPedido entry, so a new
// entry must go after it or the index must change.
const OrdemPedidosBalcao kOrdensPedidosBalcao[] = {
    {"nrOrcamento", "O.nrOrcamento"},
    {"nmPessoa", "P.nmPessoa, O.nrOrcamento"},
    {"dtDataPedido", "A.dtDataPedido DESC, O.nrOrcamento"},
    // the oldest opening is the longest open; minutes alone would tie orders
    // opened within the same minute
    {"Permanencia", "A.dtDataPedido, O.nrOrcamento"},
    {"vlValor", "O.vlValor DESC, O.nrOrcamento"},
};

// The match is exact, including case. "Permanencia" gives "A.dtDataPedido, O.nrOrcamento", while
// "permanencia" gets the fallback, newest first. The caller's text never enters the SQL itself.
QString ordemPedidosBalcao(const QString& campo)
{
    for (const OrdemPedidosBalcao& o : kOrdensPedidosBalcao)
        if (campo == QLatin1String(o.campo)) return QString::fromLatin1(o.ordem);
    return QString::fromLatin1(kOrdensPedidosBalcao[2].ordem);
}

}  // namespace

// Lets a caller detect an unknown field beforehand, since lista accepts one silently.
bool TDaoPedidosBalcao::ordemConhecida(const QString& ordem)
{
    for (const OrdemPedidosBalcao& o : kOrdensPedidosBalcao)
        if (ordem == QLatin1String(o.campo)) return true;
    return false;
}

QList<PedidoBalcaoAberto> TDaoPedidosBalcao::lista(const QString& ordem, const QDateTime& agora)
{
    const Dialeto d(DModulo->Conexao);
    Consulta q(DModulo->Conexao);
    // The INNER JOINs leave out an order without a progress row or customer, and would list one
    // with two progress rows twice.
    q.sql(QStringLiteral("SELECT A.dtDataPedido, A.dtUltimaAlteracao, %1 AS TempoSemConsumo, %2 AS Permanencia, "
                         "O.vlValor, O.nrOrcamento, P.nmPessoa, P.cdPessoa FROM AndamentoPedido A "
                         "INNER JOIN Orcamento O ON O.nrOrcamento = A.nrOrcamento "
                         "INNER JOIN Pessoa P ON P.cdPessoa = O.cdCliente "
                         "WHERE O.dsImpresso <> 'S' AND O.tipoPedido = 'B' ORDER BY %3")
              .arg(d.minutosEntre(QStringLiteral("A.dtUltimaAlteracao"), QStringLiteral(":agoraSemConsumo")),
                   d.minutosEntre(QStringLiteral("A.dtDataPedido"), QStringLiteral(":agoraPermanencia")),
                   ordemPedidosBalcao(ordem)))
        .bind(QStringLiteral(":agoraSemConsumo"), agora)
        .bind(QStringLiteral(":agoraPermanencia"), agora)
        .exec();
    QList<PedidoBalcaoAberto> pedidos;
    while (q.next()) {
        // by position, in the SELECT's order
        PedidoBalcaoAberto p;
        p.dtDataPedido = Datas::dataHoraDoBanco(q.valor(0));
        p.UltimoPedido = Datas::dataHoraDoBanco(q.valor(1));
        p.TempoSemConsumo = q.valor(2).toInt();
        p.Permanencia = q.valor(3).toInt();
        p.vlValor = Moeda::deVariant(q.valor(4));
        p.nrOrcamento = q.valor(5).toInt();
        p.nmPessoa = q.valor(6).toString();
        p.cdPessoa = q.valor(7).toInt();
        pedidos << p;
    }
    return pedidos;
}
