/*
 * Reads delivery orders back from the database, either whole or one value at a time. One method
 * gathers header, delivery window, progress, memo, line count and comanda into a single object
 * through separate statements; the others fetch the order's type, its amounts, one line, or a
 * pizza size's price and slice limit. Order numbers arrive as text and pass through numero before
 * they are bound as integers. A row that isn't found becomes an empty, zero or default value,
 * except for a single line, where the result is an empty optional.
 */
#include "orders/DaoOrcamentoDelivery.h"

#include "core/DataModulo.h"
#include "domain/NegHoraEntrega.h"
#include "domain/RepassaComMotivo.h"
#include "platform/Consulta.h"

namespace {

// One money column of the order's header; 0 for NULL and for no order.
Moeda moedaDoCabecalho(const QString& sql, int nr)
{
    // The value is read by position, so the statement must select the wanted column first and must
    // contain the :nrOrcamento placeholder.
    Consulta q(DModulo->Conexao);
    q.sql(sql).bind(QStringLiteral(":nrOrcamento"), nr).exec();
    return q.next() ? Moeda::deVariant(q.valor(0)) : Moeda();
}

// Copies the current row into o by column name, so the SELECT may be reordered but must keep every
// name used here. The caller must have moved q onto a row with next() beforehand. The order
// number, the delivery window and the related records are left for GetOrcamento to fill.
void leCabecalho(const Consulta& q, TOrcamentoDelivery& o)
{
    o.cdCliente = q.inteiro(QStringLiteral("cdCliente"));
    o.tipoPedido = q.texto(QStringLiteral("tipoPedido"));
    o.vlValor = q.moeda(QStringLiteral("vlValor"));
    o.trocoPara = q.moeda(QStringLiteral("trocoPara"));
    o.vlTaxaEntrega = q.moeda(QStringLiteral("vlTaxaEntrega"));
    o.dsFlag = q.texto(QStringLiteral("dsFlag"));
    o.dtEntregaPrevista = q.dataHora(QStringLiteral("dtEntregaPrevista"));
    o.entregaFutura = q.bit(QStringLiteral("EntregaFutura"));
    o.dsLancamento_1 = q.texto(QStringLiteral("dsLancamento_1"));
    o.quitado = q.bit(QStringLiteral("quitado"));
    o.nrOrcamentoDia = q.texto(QStringLiteral("nrOrcamentoDia"));
    o.dsFormatacao = q.texto(QStringLiteral("dsFormatacao"));
    o.tipoEndereco = q.inteiro(QStringLiteral("tipoEndereco"));
    o.cdPessoa = q.inteiro(QStringLiteral("cdPessoa"));
    o.formaPgto = q.texto(QStringLiteral("formaPgto"));
    o.nrDesconto = q.real(QStringLiteral("nrDesconto"));
    o.hrHora = q.dataHora(QStringLiteral("hrHora"));
    o.dtEmissao = q.data(QStringLiteral("dtEmissao"));
    o.dsImpresso = q.texto(QStringLiteral("dsImpresso"));
    o.cdMesa = q.inteiro(QStringLiteral("cdMesa"));
    o.cdGarcom = q.inteiro(QStringLiteral("cdGarcom"));
    o.vlServico = q.moeda(QStringLiteral("vlServico"));
    o.dsSolicitante = q.texto(QStringLiteral("dsSolicitante"));
    o.dsEmUso = q.texto(QStringLiteral("dsEmUso"));
}

}  // namespace

// An unknown number still yields an object: it carries nrOrcamento as given, default header fields
// and whatever the other tables hold for that number. The return type alone therefore doesn't tell
// a caller that the order is missing.
TOrcamentoDelivery TDaoOrcamentoDelivery::GetOrcamento(const QString& nrOrcamento)
{
    const int nr = numero(nrOrcamento);
    const QSqlDatabase& db = DModulo->Conexao;
    TOrcamentoDelivery o;
    o.nrOrcamento = nrOrcamento;

    Consulta cabecalho(db);
    // The window's id is taken from H.id through the LEFT JOIN and not from O.idHoraEntrega. A
    // window whose row is gone then reads as NULL instead of a dangling id, and the order itself
    // is still returned.
    cabecalho
        .sql(QStringLiteral(
            "SELECT O.cdCliente, O.tipoPedido, O.vlValor, O.trocoPara, O.vlTaxaEntrega, O.dsFlag, "
            "O.dtEntregaPrevista, O.EntregaFutura, O.dsLancamento_1, O.quitado, O.nrOrcamentoDia, O.dsFormatacao, "
            "O.tipoEndereco, O.cdPessoa, O.formaPgto, O.nrDesconto, O.hrHora, O.dtEmissao, O.dsImpresso, O.cdMesa, "
            "O.cdGarcom, O.vlServico, O.dsSolicitante, O.dsEmUso, H.id AS idJanela "
            "FROM Orcamento O LEFT JOIN HoraEntrega H ON H.id = O.idHoraEntrega WHERE O.nrOrcamento = :nrOrcamento"))
        .bind(QStringLiteral(":nrOrcamento"), nr)
        .exec();
    // Stays 0 when there is no order, so the lookup below then asks for window 0.
    int idJanela = 0;
    if (cabecalho.next()) {
        leCabecalho(cabecalho, o);
        idJanela = cabecalho.inteiro(QStringLiteral("idJanela"));
    }
    o.horaEntrega = TNegHoraEntrega::GetHoraEntrega(idJanela);

    Consulta andamento(db);
    andamento
        .sql(QStringLiteral("SELECT nrOrcamento, dtDataPedido, dsStatus, dsEntregaResidencia, dtUltimaAlteracao "
                            "FROM AndamentoPedido WHERE nrOrcamento = :nrOrcamento ORDER BY cdAndamentoPedido"))
        .bind(QStringLiteral(":nrOrcamento"), nr)
        .exec();
    TAndamentoPedido a;
    // Only the first row is read. With progress rows 10 and 15 for one order, row 10 is used, so
    // this is the earliest record by code and not the latest. Without a row, the default-built
    // object goes into the result.
    if (andamento.next()) {
        a.nrOrcamento = andamento.texto(QStringLiteral("nrOrcamento"));
        a.dtDataPedido = andamento.dataHora(QStringLiteral("dtDataPedido"));
        a.dsStatus = andamento.texto(QStringLiteral("dsStatus"));
        a.dsEntregaResidencia = andamento.texto(QStringLiteral("dsEntregaResidencia"));
        a.dtUltimaAlteracao = andamento.dataHora(QStringLiteral("dtUltimaAlteracao"));
    }
    o.andamentoPedido = a;

    Consulta memo(db);
    memo.sql(QStringLiteral("SELECT nrOrcamento, dsMemo FROM MemoOrcamento WHERE nrOrcamento = :nrOrcamento"))
        .bind(QStringLiteral(":nrOrcamento"), nr)
        .exec();
    TMemoOrcamento m;
    if (memo.next()) {
        m.nrOrcamento = memo.texto(QStringLiteral("nrOrcamento"));
        m.dsMemo = memo.texto(QStringLiteral("dsMemo"));
    }
    o.memoOrcamento = m;

    // Counts every line of the order whatever its dsSituacao, and also lines whose product row is
    // gone, which GetIteOrcamentoDelivery would not find.
    o.nrItens = Consulta(db)
                    .sql(QStringLiteral("SELECT COUNT(*) FROM IteOrcamento WHERE nrOrcamento = :nrOrcamento"))
                    .bind(QStringLiteral(":nrOrcamento"), nr)
                    .execEscalar()
                    .toInt();

    Consulta comanda(db);
    comanda.sql(QStringLiteral("SELECT nrComanda, finalizada FROM Comanda WHERE nrOrcamento = :nrOrcamento"))
        .bind(QStringLiteral(":nrOrcamento"), nr)
        .exec();
    // Assigned only when a row exists; otherwise o.comanda keeps its initial state. The order
    // number stored in it is the caller's text, not a value read back from the table.
    if (comanda.next())
        o.comanda = TComanda{comanda.texto(QStringLiteral("nrComanda")), comanda.bit(QStringLiteral("finalizada")),
                             nrOrcamento};
    return o;
}

// An empty result covers an order that doesn't exist, so callers must not take it for a type.
QString TDaoOrcamentoDelivery::GetTipoPedido(const QString& nrOrcamento)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT tipoPedido FROM Orcamento WHERE nrOrcamento = :nrOrcamento"))
        .bind(QStringLiteral(":nrOrcamento"), numero(nrOrcamento))
        .exec();
    return q.next() ? q.texto(QStringLiteral("tipoPedido")) : QString();
}

Moeda TDaoOrcamentoDelivery::GetvlServico(const QString& nrOrcamento)
{
    const int nr = numero(nrOrcamento);
    // numero runs before this wrapper, so a failure to convert the order number is not handled by
    // repassaComoErro; only what happens in the query is.
    return repassaComoErro([&] {
        return moedaDoCabecalho(QStringLiteral("SELECT vlServico FROM Orcamento WHERE nrOrcamento = :nrOrcamento"), nr);
    });
}

Moeda TDaoOrcamentoDelivery::GetvlValor(const QString& nrOrcamento)
{
    const int nr = numero(nrOrcamento);
    // Same arrangement as in GetvlServico: conversion outside, query inside the wrapper.
    return repassaComoErro([&] {
        return moedaDoCabecalho(QStringLiteral("SELECT vlValor FROM Orcamento WHERE nrOrcamento = :nrOrcamento"), nr);
    });
}

std::optional<TIteOrcamentoDelivery> TDaoOrcamentoDelivery::GetIteOrcamentoDelivery(const QString& nrOrcamento,
                                                                                     int cdIteLcto)
{
    const int nr = numero(nrOrcamento);
    Consulta q(DModulo->Conexao);
    // a line whose product row is gone is not found
    q.sql(QStringLiteral("SELECT I.nrOrcamento, I.cdIteLcto, I.cdProduto, I.nrQtd, I.dsSituacao, I.impresso, "
                         "I.observacao, I.vlDesconto FROM IteOrcamento I "
                         "INNER JOIN Produto P ON P.cdProduto = I.cdProduto "
                         "WHERE I.nrOrcamento = :nrOrcamento AND I.cdIteLcto = :cdIteLcto"))
        .bind(QStringLiteral(":nrOrcamento"), nr)
        .bind(QStringLiteral(":cdIteLcto"), cdIteLcto)
        .exec();
    // The join to Produto selects no column and serves purely as an existence test, so this also
    // catches a line that is present but has lost its product.
    if (!q.next()) return std::nullopt;
    TIteOrcamentoDelivery i;
    i.nrOrcamento = q.texto(QStringLiteral("nrOrcamento"));
    i.cdIteLcto = q.inteiro(QStringLiteral("cdIteLcto"));
    i.cdProduto = q.inteiro(QStringLiteral("cdProduto"));
    i.nrQtd = q.real(QStringLiteral("nrQtd"));
    i.dsSituacao = q.texto(QStringLiteral("dsSituacao"));
    i.impresso = q.bit(QStringLiteral("impresso"));  // NULL on old rows: not printed
    i.observacao = q.texto(QStringLiteral("observacao"));
    // both prices are the gross one: the caller applies the order's discount
    i.vlDesconto = q.moeda(QStringLiteral("vlDesconto"));
    // A stored vlDesconto of 30.00 gives 30.00 in both fields; no product or size price is looked
    // up here.
    i.vlPreco = i.vlDesconto;
    return i;
}

// Zero means either a stored price of zero or no row for this pair of size and product; the two
// can't be told apart from the result.
Moeda TDaoOrcamentoDelivery::getPrecoTamanho(int cdTamanhoPizza, int cdProduto)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT vlTamanhoPreco FROM IteTamanhoPizza "
                         "WHERE cdTamanhoPizza = :cdTamanhoPizza AND cdProduto = :cdProduto"))
        .bind(QStringLiteral(":cdTamanhoPizza"), cdTamanhoPizza)
        .bind(QStringLiteral(":cdProduto"), cdProduto)
        .exec();
    return q.next() ? q.moeda(QStringLiteral("vlTamanhoPreco")) : Moeda();
}

// An unknown size gives 0, so a caller that divides by the result or uses it as a limit has to
// handle that value.
int TDaoOrcamentoDelivery::getQtdFatiasMaxTamanho(int cdTamanhoPizza)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT nrFatiaMaxQtd FROM TamanhoPizza WHERE cdTamanhoPizza = :cdTamanhoPizza"))
        .bind(QStringLiteral(":cdTamanhoPizza"), cdTamanhoPizza)
        .exec();
    return q.next() ? q.inteiro(QStringLiteral("nrFatiaMaxQtd")) : 0;
}
