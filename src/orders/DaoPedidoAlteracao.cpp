/*
 * Loads what is needed to reopen an existing order for alteration. The header query brings the
 * order with its customer and works out whether it qualifies; separate lookups give the settlement
 * state, a login name, the delivery text of the progress record and the lines. The methods share
 * no state beyond the connection and don't call one another, so the caller combines their results.
 * All of them take the order or person code already as an integer.
 */
#include "orders/DaoPedidoAlteracao.h"

#include "core/DataModulo.h"
#include "platform/Consulta.h"

namespace {

// Tests for NULL before converting, because a NULL variant typed as a number would otherwise turn
// into "0" instead of empty text.
QString textoOuVazioAlteracao(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

}  // namespace

std::optional<PedidoAlteracao> TDaoPedidoAlteracao::pedido(int nrOrcamento)
{
    Consulta q(DModulo->Conexao);
    // Every customer table is joined with LEFT JOIN, so the order comes back even when its person
    // row is gone. P.Existir is then NULL, the CASE falls to its ELSE branch and dsCPF is read
    // from P_Juridica. The phone comes from a subquery with LIMIT 1, since a plain join would
    // repeat the order once per phone.
    q.sql(QStringLiteral(
              "SELECT O.dsFlag, O.vlServico, P.cdPessoa AS cdPessoaCliente, "
              "(SELECT T.nmTelefone FROM Telefone T WHERE T.cdPessoa = O.cdCliente "
              "ORDER BY T.CdTelefone LIMIT 1) AS nmTelefone, "
              "O.dtEntregaPrevista, O.tipoEndereco, O.trocoPara, O.EntregaFutura, O.cdPessoa, O.tipoPedido, "
              "O.cdCliente, P.nmPessoa, CASE WHEN P.Existir = 'F' THEN F.dsCPF ELSE J.CGC END AS dsCPF, "
              "COALESCE(O.idHoraEntrega, 0) AS idHoraEntrega, O.dsLancamento_1, O.nrOrcamentoDia, O.nrDesconto, "
              "O.vlValor, O.vlTaxaEntrega, O.quitado, O.formaPgto "
              "FROM Orcamento O LEFT JOIN Pessoa P ON P.cdPessoa = O.cdCliente "
              "LEFT JOIN P_Fisica F ON F.cdPessoa = O.cdCliente "
              "LEFT JOIN P_Juridica J ON J.cdPessoa = O.cdCliente "
              "WHERE O.nrOrcamento = :nr"))
        .bind(QStringLiteral(":nr"), nrOrcamento)
        .exec();
    if (!q.next()) return std::nullopt;
    PedidoAlteracao p;
    const QString flag = q.texto(QStringLiteral("dsFlag"));
    // An order that fails this test is still returned in full, so the caller has to look at
    // qualifica. With flag "C", a vlServico of 0.00 and a customer row it is true; with vlServico
    // NULL it is false. cdPessoaCliente comes from Pessoa, so it is NULL when that row is missing
    // even though O.cdCliente has a value.
    p.qualifica = (flag == u"C" || flag == u"X") && !q.nulo(QStringLiteral("vlServico"))
                  && !q.nulo(QStringLiteral("cdPessoaCliente"));
    p.nmTelefone = textoOuVazioAlteracao(q.valor(QStringLiteral("nmTelefone")));
    p.dtEntregaPrevista = q.dataHora(QStringLiteral("dtEntregaPrevista"));
    p.tipoEndereco = q.inteiro(QStringLiteral("tipoEndereco"));
    p.trocoPara = q.moeda(QStringLiteral("trocoPara"));
    p.entregaFutura = q.bit(QStringLiteral("EntregaFutura"));
    p.cdPessoa = q.inteiro(QStringLiteral("cdPessoa"));
    p.tipoPedido = q.texto(QStringLiteral("tipoPedido"));
    p.cdCliente = q.inteiro(QStringLiteral("cdCliente"));
    p.nmPessoa = q.texto(QStringLiteral("nmPessoa"));
    p.dsCPF = textoOuVazioAlteracao(q.valor(QStringLiteral("dsCPF")));
    p.idHoraEntrega = q.inteiro(QStringLiteral("idHoraEntrega"));
    p.dsLancamento_1 = textoOuVazioAlteracao(q.valor(QStringLiteral("dsLancamento_1")));
    p.nrOrcamentoDia = q.inteiro(QStringLiteral("nrOrcamentoDia"));
    p.nrDesconto = q.real(QStringLiteral("nrDesconto"));
    p.vlValor = q.moeda(QStringLiteral("vlValor"));
    p.vlTaxaEntrega = q.moeda(QStringLiteral("vlTaxaEntrega"));
    p.quitado = q.bit(QStringLiteral("quitado"));
    p.formaPgto = q.texto(QStringLiteral("formaPgto"));
    return p;
}

// One matching row is enough, and its content is not read.
bool TDaoPedidoAlteracao::baixadoNoCaixa(int nrOrcamento)
{
    Consulta q(DModulo->Conexao);
    // The number is compared as text, so both spellings have to be listed: order 123 is looked up
    // as "000123" and "123". Padding never shortens, so 1234567 gives the same text twice.
    q.sql(QStringLiteral("SELECT 1 FROM Lancto WHERE dsStatus = 'F' AND dsLancamento IN (:seis, :simples)"))
        .bind(QStringLiteral(":seis"), QString::number(nrOrcamento).rightJustified(6, u'0'))
        .bind(QStringLiteral(":simples"), QString::number(nrOrcamento))
        .exec();
    return q.next();
}

QString TDaoPedidoAlteracao::nomeUsuario(int cdPessoa)
{
    Consulta q(DModulo->Conexao);
    // The LEFT JOIN keeps a login whose person row is gone. Its dsAtivo is then NULL, which isn't
    // equal to 'S', so it ranks 1, behind the active ones.
    q.sql(QStringLiteral("SELECT S.dsNome FROM Senha S LEFT JOIN Pessoa P ON P.cdPessoa = S.cdPessoa "
                         "WHERE S.cdPessoa = :c "
                         "ORDER BY CASE WHEN P.dsAtivo = 'S' THEN 0 ELSE 1 END, S.dsNome LIMIT 1"))
        .bind(QStringLiteral(":c"), cdPessoa)
        .exec();
    return q.next() ? q.texto(QStringLiteral("dsNome")) : QString();
}

QString TDaoPedidoAlteracao::entregaResidencia(int nrOrcamento)
{
    Consulta q(DModulo->Conexao);
    // With several progress rows the lowest cdAndamentoPedido wins, the same row that
    // TDaoOrcamentoDelivery::GetOrcamento picks.
    q.sql(QStringLiteral("SELECT dsEntregaResidencia FROM AndamentoPedido WHERE nrOrcamento = :nr "
                         "ORDER BY cdAndamentoPedido LIMIT 1"))
        .bind(QStringLiteral(":nr"), nrOrcamento)
        .exec();
    return q.next() ? textoOuVazioAlteracao(q.valor(0)) : QString();
}

QList<LinhaCarregada> TDaoPedidoAlteracao::linhasAtivas(int nrOrcamento)
{
    Consulta q(DModulo->Conexao);
    // A NULL dsSituacao makes the <> comparison unknown, which is why such lines drop out together
    // with the cancelled ones. The LEFT JOINs keep a line whose product or packaging row is gone;
    // it then has an empty name instead of disappearing from the order.
    q.sql(QStringLiteral("SELECT I.cdProduto, P.nmProduto, T.dsTipoEmbalagem, I.cdTipoEmbalagem, I.nrQtd, "
                         "I.vlDesconto, I.cdIteLcto, I.impresso, I.observacao, I.dsSituacao "
                         "FROM IteOrcamento I LEFT JOIN Produto P ON P.cdProduto = I.cdProduto "
                         "LEFT JOIN tipoEmbalagem T ON T.cdTipoEmbalagem = I.cdTipoEmbalagem "
                         "WHERE I.nrOrcamento = :nr AND I.dsSituacao <> 'C' ORDER BY I.cdIteLcto"))
        .bind(QStringLiteral(":nr"), nrOrcamento)
        .exec();
    QList<LinhaCarregada> linhas;
    while (q.next()) {
        // by position, in the SELECT's order
        LinhaCarregada l;
        // The indexes 0 to 9 follow the column list above, so a column inserted in the middle
        // shifts all those after it and must be matched here.
        l.cdProduto = q.valor(0).toInt();
        l.nmProduto = q.valor(1).toString();
        l.dsTipoEmbalagem = q.valor(2).toString();
        l.cdTipoEmbalagem = textoOuVazioAlteracao(q.valor(3));
        l.nrQtd = q.valor(4).toDouble();
        l.vlDesconto = Moeda::deVariant(q.valor(5));
        l.cdIteLcto = q.valor(6).toInt();
        l.impresso = Consulta::bitDe(q.valor(7));
        l.observacao = q.valor(8).toString();
        l.dsSituacao = q.valor(9).toString();
        linhas << l;
    }
    return linhas;
}
