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

QString textoOuVazio(const Consulta& q, const QString& coluna)
{
    return q.nulo(coluna) ? QString() : q.texto(coluna);
}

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
            p.nrOrcamento = q.inteiro(QStringLiteral("nrOrcamento"));
            p.nrOrcamentoDia = textoOuVazio(q, QStringLiteral("nrOrcamentoDia"));
            p.nrDesconto = q.real(QStringLiteral("nrDesconto"));
            p.vlValor = q.moeda(QStringLiteral("vlValor"));
            p.cdGarcom = textoOuVazio(q, QStringLiteral("cdGarcom"));
            p.nmGarcom = q.texto(QStringLiteral("nmGarcomPedido"));
            p.cdCliente = q.inteiro(QStringLiteral("cdCliente"));
            p.dsEmUso = q.texto(QStringLiteral("dsEmUso"));
            p.dsImpresso = q.texto(QStringLiteral("dsImpresso"));
            p.formaPgto = q.texto(QStringLiteral("formaPgto"));
            pedido = p;
        }
        if (q.nulo(QStringLiteral("cdIteLcto")) || q.inteiro(QStringLiteral("nrOrcamento")) != pedido->nrOrcamento)
            continue;
        LinhaCarregada l;
        l.cdProduto = q.inteiro(QStringLiteral("cdProduto"));
        l.nmProduto = q.texto(QStringLiteral("nmProduto"));
        l.dsTipoEmbalagem = q.texto(QStringLiteral("dsTipoEmbalagem"));
        l.cdTipoEmbalagem = textoOuVazio(q, QStringLiteral("cdTipoEmbalagem"));
        l.nrQtd = q.real(QStringLiteral("nrQtd"));
        l.vlDesconto = q.moeda(QStringLiteral("vlDesconto"));
        l.cdIteLcto = q.inteiro(QStringLiteral("cdIteLcto"));
        l.impresso = q.bit(QStringLiteral("impresso"));
        l.observacao = q.texto(QStringLiteral("observacao"));
        l.dsSituacao = q.texto(QStringLiteral("dsSituacao"));
        l.cdGarcom = textoOuVazio(q, QStringLiteral("cdGarcomLinha"));
        l.nmGarcom = q.texto(QStringLiteral("nmGarcomLinha"));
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
        AcompanhamentoCarregado a;
        a.cdProdAcomp = q.inteiro(QStringLiteral("cdProdAcomp"));
        a.nmProduto = q.texto(QStringLiteral("nmProduto"));
        a.nrQtd = q.texto(QStringLiteral("nrQtd"));
        a.vlValor = q.moeda(QStringLiteral("vlValor"));
        a.observacao = q.texto(QStringLiteral("observacao"));
        porLinha[{q.inteiro(QStringLiteral("cdProduto")), q.inteiro(QStringLiteral("cdIteLcto"))}] << a;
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
