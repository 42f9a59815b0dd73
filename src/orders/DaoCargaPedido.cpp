#include "orders/DaoCargaPedido.h"

#include "core/DataModulo.h"
#include "platform/Consulta.h"

namespace {

// The header, the lines and both waiters of a table's order in one read;
// the caller puts the join of the lines and the conditions between the two
// halves.
const char* const kCargaPedidoColunas =
    "SELECT O.nrOrcamento, O.nrOrcamentoDia, O.nrDesconto, O.vlValor, O.cdGarcom, FO.nmFuncionario AS nmGarcomPedido, "
    "O.cdCliente, O.dsEmUso, O.dsImpresso, O.formaPgto, I.cdProduto, P.nmProduto, T.dsTipoEmbalagem, "
    "I.cdTipoEmbalagem, I.nrQtd, I.vlDesconto, I.cdIteLcto, I.impresso, I.observacao, I.dsSituacao, "
    "I.cdGarcom AS cdGarcomLinha, FL.nmFuncionario AS nmGarcomLinha "
    "FROM Orcamento O INNER JOIN Mesa M ON M.cdMesa = O.cdMesa ";
const char* const kCargaPedidoJuncoes =
    "LEFT JOIN Produto P ON P.cdProduto = I.cdProduto "
    "LEFT JOIN tipoEmbalagem T ON T.cdTipoEmbalagem = I.cdTipoEmbalagem "
    "LEFT JOIN Funcionario FO ON FO.cdPessoa = O.cdGarcom "
    "LEFT JOIN Funcionario FL ON FL.cdPessoa = I.cdGarcom ";

// kCargaPedidoColunas in the order of its SELECT: the rows are read by
// position, not looked up by name for each cell, at every keystroke.
enum ColunaCargaPedido {
    CpNrOrcamento, CpNrOrcamentoDia, CpNrDesconto, CpVlValor, CpCdGarcom, CpNmGarcom, CpCdCliente, CpDsEmUso,
    CpDsImpresso, CpFormaPgto, CpCdProduto, CpNmProduto, CpDsTipoEmbalagem, CpCdTipoEmbalagem, CpNrQtd,
    CpVlDesconto, CpCdIteLcto, CpImpresso, CpObservacao, CpDsSituacao, CpCdGarcomLinha, CpNmGarcomLinha
};

QString textoOuVazio(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// The rows of a query of kCargaPedidoColunas, one per line; nothing
// without a row. A row without a line (a comanda's order without one) adds
// no line, and rows of a second order (a comanda number open twice on the
// table) are left out rather than mixed into the first one's lines.
std::optional<PedidoMesaCarregado> leCargaPedido(Consulta& q)
{
    std::optional<PedidoMesaCarregado> pedido;
    while (q.next()) {
        if (!pedido) {
            PedidoMesaCarregado p;
            p.nrOrcamento = q.valor(CpNrOrcamento).toInt();
            p.nrOrcamentoDia = textoOuVazio(q.valor(CpNrOrcamentoDia));
            p.nrDesconto = q.valor(CpNrDesconto).toDouble();
            p.vlValor = Moeda::deVariant(q.valor(CpVlValor));
            p.cdGarcom = textoOuVazio(q.valor(CpCdGarcom));
            p.nmGarcom = q.valor(CpNmGarcom).toString();
            p.cdCliente = q.valor(CpCdCliente).toInt();
            p.dsEmUso = q.valor(CpDsEmUso).toString();
            p.dsImpresso = q.valor(CpDsImpresso).toString();
            p.formaPgto = q.valor(CpFormaPgto).toString();
            pedido = p;
        }
        if (q.valor(CpCdIteLcto).isNull() || q.valor(CpNrOrcamento).toInt() != pedido->nrOrcamento) continue;
        LinhaCarregada l;
        l.cdProduto = q.valor(CpCdProduto).toInt();
        l.nmProduto = q.valor(CpNmProduto).toString();
        l.dsTipoEmbalagem = q.valor(CpDsTipoEmbalagem).toString();
        l.cdTipoEmbalagem = textoOuVazio(q.valor(CpCdTipoEmbalagem));
        l.nrQtd = q.valor(CpNrQtd).toDouble();
        l.vlDesconto = Moeda::deVariant(q.valor(CpVlDesconto));
        l.cdIteLcto = q.valor(CpCdIteLcto).toInt();
        l.impresso = Consulta::bitDe(q.valor(CpImpresso));
        l.observacao = q.valor(CpObservacao).toString();
        l.dsSituacao = q.valor(CpDsSituacao).toString();
        l.cdGarcom = textoOuVazio(q.valor(CpCdGarcomLinha));
        l.nmGarcom = q.valor(CpNmGarcomLinha).toString();
        pedido->linhas << l;
    }
    return pedido;
}

std::optional<TemposPedido> leTempos(Consulta& q)
{
    if (!q.next()) return std::nullopt;
    TemposPedido t;
    t.dtDataPedido = q.dataHora(QStringLiteral("dtDataPedido"));
    t.dtUltimaAlteracao = q.dataHora(QStringLiteral("dtUltimaAlteracao"));
    return t;
}

}  // namespace

std::optional<PedidoMesaCarregado> TDaoCargaPedido::pedidoDaMesa(int cdMesa)
{
    // The highest open order is chosen before its lines are joined: when it
    // has none left the table has no open order, even if an older one has.
    // Its condition on dsImpresso is the one of the index of open orders by
    // table: written otherwise, the history of the table is read.
    Consulta q(DModulo->Conexao);
    q.sql(QString::fromLatin1(kCargaPedidoColunas) + QStringLiteral("INNER JOIN IteOrcamento I ON I.nrOrcamento = O.nrOrcamento ")
          + QString::fromLatin1(kCargaPedidoJuncoes)
          + QStringLiteral("WHERE O.nrOrcamento = (SELECT MAX(X.nrOrcamento) FROM Orcamento X "
                           "WHERE X.cdMesa = :cdMesa AND X.dsImpresso <> 'S') AND M.EmUso = 1 "
                           "ORDER BY I.cdIteLcto"))
        .bind(QStringLiteral(":cdMesa"), cdMesa)
        .exec();
    std::optional<PedidoMesaCarregado> pedido = leCargaPedido(q);
    // the value before the order's percentage discount
    if (pedido) pedido->vlValor = pedido->vlValor.vezesReal(1 + pedido->nrDesconto / 100);
    return pedido;
}

std::optional<PedidoMesaCarregado> TDaoCargaPedido::pedidoDaComanda(int cdMesa, int nrComanda)
{
    Consulta q(DModulo->Conexao);
    q.sql(QString::fromLatin1(kCargaPedidoColunas)
          + QStringLiteral("INNER JOIN Comanda C ON C.nrOrcamento = O.nrOrcamento "
                           "LEFT JOIN IteOrcamento I ON I.nrOrcamento = O.nrOrcamento ")
          + QString::fromLatin1(kCargaPedidoJuncoes)
          + QStringLiteral("WHERE O.cdMesa = :cdMesa AND M.EmUso = 1 AND C.nrComanda = :nrComanda "
                           "AND C.finalizada = 0 AND (O.dsImpresso <> 'S' OR O.dsImpresso IS NULL) "
                           "ORDER BY O.nrOrcamento, I.cdIteLcto"))
        .bind(QStringLiteral(":cdMesa"), cdMesa)
        .bind(QStringLiteral(":nrComanda"), nrComanda)
        .exec();
    return leCargaPedido(q);
}

TDaoCargaPedido::Acompanhamentos TDaoCargaPedido::acompanhamentos(int nrOrcamento)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT A.cdProduto, A.cdIteLcto, A.cdProdAcomp, P.nmProduto, A.nrQtd, A.vlValor, "
                         "A.observacao FROM IteAcompanhamento A INNER JOIN Produto P ON P.cdProduto = A.cdProdAcomp "
                         "WHERE A.nrOrcamento = :nrOrcamento ORDER BY A.cdIteAcomp"))
        .bind(QStringLiteral(":nrOrcamento"), nrOrcamento)
        .exec();
    Acompanhamentos porLinha;
    while (q.next()) {
        // by position, in the SELECT's order
        AcompanhamentoCarregado a;
        a.cdProdAcomp = q.valor(2).toInt();
        a.nmProduto = q.valor(3).toString();
        a.nrQtd = q.valor(4).toString();
        a.vlValor = Moeda::deVariant(q.valor(5));
        a.observacao = q.valor(6).toString();
        porLinha[{q.valor(0).toInt(), q.valor(1).toInt()}] << a;
    }
    return porLinha;
}

QString TDaoCargaPedido::memo(int nrOrcamento)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT dsMemo FROM MemoOrcamento WHERE nrOrcamento = :nrOrcamento"))
        .bind(QStringLiteral(":nrOrcamento"), nrOrcamento)
        .exec();
    return q.next() ? q.texto(QStringLiteral("dsMemo")) : QString();
}

std::optional<TemposPedido> TDaoCargaPedido::temposDoPedido(int nrOrcamento)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT dtDataPedido, dtUltimaAlteracao FROM AndamentoPedido "
                         "WHERE nrOrcamento = :nrOrcamento ORDER BY cdAndamentoPedido"))
        .bind(QStringLiteral(":nrOrcamento"), nrOrcamento)
        .exec();
    return leTempos(q);
}

std::optional<TemposPedido> TDaoCargaPedido::temposDaComandaAberta(int nrOrcamento)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT A.dtDataPedido, A.dtUltimaAlteracao FROM AndamentoPedido A "
                         "INNER JOIN Comanda C ON C.nrOrcamento = A.nrOrcamento "
                         "WHERE A.nrOrcamento = :nrOrcamento AND C.finalizada = 0 ORDER BY A.cdAndamentoPedido"))
        .bind(QStringLiteral(":nrOrcamento"), nrOrcamento)
        .exec();
    return leTempos(q);
}

std::optional<TemposPedido> TDaoCargaPedido::temposDaPrimeiraComanda(int cdMesa)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT A.dtDataPedido, A.dtUltimaAlteracao FROM AndamentoPedido A "
                         "WHERE A.nrOrcamento = (SELECT MIN(O.nrOrcamento) FROM Orcamento O "
                         "INNER JOIN Comanda C ON C.nrOrcamento = O.nrOrcamento "
                         "WHERE O.cdMesa = :cdMesa AND C.finalizada = 0) ORDER BY A.cdAndamentoPedido"))
        .bind(QStringLiteral(":cdMesa"), cdMesa)
        .exec();
    return leTempos(q);
}
