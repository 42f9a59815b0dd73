/*
 * Reads what the customer's receipt prints: the store's details through getLoja, and an order
 * through getPedido. The order's header comes from one wide joined row, and the customer code
 * found in it leads to the phones; the lines are read next, and the side items are attached to
 * them last. Columns that may be NULL go through one helper that turns them into empty text. The
 * steps of getPedido depend on one another, so their order matters.
 */
#include "orders/DAOPedidoCliente.h"

#include "core/DataModulo.h"
#include "platform/Consulta.h"

#include <QHash>

namespace {

// A NULL text or number column as empty text: PostgreSQL's driver reads a
// NULL number as "0", and a missing table number must stay empty.
QString textoDoRecibo(const Consulta& q, const QString& coluna)
{
    return q.nulo(coluna) ? QString() : q.texto(coluna);
}

// The customer, the attendant, the progress row and the note are left joins:
// an order whose customer code names no person (the consumer customer's code
// 1 when none is registered) still gets its receipt. An order may carry more
// than one progress row; the first one is the order's.
void leCabecalhoRecibo(const Consulta& q, TPedidoRecibo& p)
{
    // The row is read where q stands, so the caller must already have moved to it with next().
    const auto t = [&q](const char* coluna) { return textoDoRecibo(q, QLatin1String(coluna)); };
    p.tipoPedido = t("tipoPedido");
    p.dsFlag = t("dsFlag");
    p.cdMesa = t("cdMesa");
    p.nrOrcamentoDia = t("nrOrcamentoDia");
    p.tipoEndereco = q.inteiro(QStringLiteral("tipoEndereco"));
    p.cdCliente = q.inteiro(QStringLiteral("cdCliente"));
    p.dtEntregaPrevista = q.dataHora(QStringLiteral("dtEntregaPrevista"));
    p.quitado = q.bit(QStringLiteral("quitado"));
    p.formaPgto = t("formaPgto");
    p.trocoPara = q.moeda(QStringLiteral("trocoPara"));
    p.vlValor = q.moeda(QStringLiteral("vlValor"));
    p.vlServico = q.moeda(QStringLiteral("vlServico"));
    p.nrDesconto = q.real(QStringLiteral("nrDesconto"));
    p.vlTaxaEntrega = q.moeda(QStringLiteral("vlTaxaEntrega"));
    p.idHoraEntrega = q.inteiro(QStringLiteral("idHoraEntrega"));
    p.nmCliente = t("nmCliente");
    // Existir chooses the document: "F" takes the CPF from P_Fisica, and anything else, NULL
    // included, takes the CGC from P_Juridica. A customer with no Pessoa row falls in the second
    // case.
    p.documento = t("Existir") == u"F" ? t("dsCpf") : t("CGC");
    p.nmAtendente = t("nmAtendente");
    p.dsEntregaResidencia = t("dsEntregaResidencia");
    p.dtDataPedido = q.dataHora(QStringLiteral("dtDataPedido"));
    p.dsMemo = t("dsMemo");
}

QStringList telefonesDoRecibo(int cdCliente)
{
    Consulta q(DModulo->Conexao);
    // The receipt has no order of its own for the phones: the ascending CdTelefone is what places
    // them.
    q.sql(QStringLiteral("SELECT nmTelefone FROM Telefone WHERE cdPessoa = :cdPessoa ORDER BY CdTelefone"))
        .bind(QStringLiteral(":cdPessoa"), cdCliente)
        .exec();
    QStringList r;
    while (q.next()) r << textoDoRecibo(q, QStringLiteral("nmTelefone"));
    return r;
}

// The lines that count in the order's total: a line of no state at all
// (NULL, as older programs left it) is out of the total, so it is out of the
// receipt too.
QList<TLinhaRecibo> linhasDoRecibo(int nrOrcamento)
{
    Consulta q(DModulo->Conexao);
    // The condition drops the lines of no state without naming them, since NULL <> 'C' is not true
    // in SQL. Adding "OR I.dsSituacao IS NULL" would print lines that the total does not include.
    // The left joins keep a line whose product or packaging type is missing, with those names
    // empty.
    q.sql(QStringLiteral(
              "SELECT I.cdIteLcto, I.cdProduto, P.nmProduto, I.cdTipoEmbalagem, T.dsTipoEmbalagem, I.vlDesconto, "
              "I.nrQtd, I.observacao "
              "FROM IteOrcamento I LEFT JOIN Produto P ON P.cdProduto = I.cdProduto "
              "LEFT JOIN tipoEmbalagem T ON T.cdTipoEmbalagem = I.cdTipoEmbalagem "
              "WHERE I.nrOrcamento = :nrOrcamento AND I.dsSituacao <> 'C' ORDER BY I.cdIteLcto"))
        .bind(QStringLiteral(":nrOrcamento"), nrOrcamento)
        .exec();
    QList<TLinhaRecibo> r;
    while (q.next()) {
        TLinhaRecibo l;
        l.cdIteLcto = q.inteiro(QStringLiteral("cdIteLcto"));
        l.cdProduto = q.inteiro(QStringLiteral("cdProduto"));
        l.nmProduto = textoDoRecibo(q, QStringLiteral("nmProduto"));
        l.cdTipoEmbalagem = q.inteiro(QStringLiteral("cdTipoEmbalagem"));
        l.dsTipoEmbalagem = textoDoRecibo(q, QStringLiteral("dsTipoEmbalagem"));
        l.vlDesconto = q.moeda(QStringLiteral("vlDesconto"));
        l.nrQtd = q.real(QStringLiteral("nrQtd"));
        l.observacao = textoDoRecibo(q, QStringLiteral("observacao"));
        r << l;
    }
    return r;
}

void acompanhamentosDoRecibo(int nrOrcamento, QList<TLinhaRecibo>& linhas)
{
    QHash<int, TLinhaRecibo*> porNumero;
    // The pointers aim at the elements inside linhas, so the list must be complete before this
    // runs and must not grow while the side items are added.
    for (TLinhaRecibo& l : linhas) porNumero.insert(l.cdIteLcto, &l);
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT A.cdIteLcto, P.nmProduto, A.nrQtd, A.observacao "
                         "FROM IteAcompanhamento A LEFT JOIN Produto P ON P.cdProduto = A.cdProdAcomp "
                         "WHERE A.nrOrcamento = :nrOrcamento ORDER BY A.cdIteLcto, A.cdIteAcomp"))
        .bind(QStringLiteral(":nrOrcamento"), nrOrcamento)
        .exec();
    while (q.next()) {
        // a cancelled line's side items go with it
        TLinhaRecibo* l = porNumero.value(q.inteiro(QStringLiteral("cdIteLcto")));
        // The statement reads the side items of the whole order whatever the state of their lines;
        // those whose line linhasDoRecibo left out find no pointer and are skipped.
        if (!l) continue;
        l->acompanhamentos << TAcompanhamentoRecibo{textoDoRecibo(q, QStringLiteral("nmProduto")),
                                                    q.inteiro(QStringLiteral("nrQtd")),
                                                    textoDoRecibo(q, QStringLiteral("observacao"))};
    }
}

}  // namespace

TLojaRecibo TDAOPedidoCliente::getLoja()
{
    Consulta q(DModulo->Conexao);
    // There is no WHERE: the first row of Configuracao is taken as the store's.
    q.sql(QStringLiteral("SELECT dsEndereco, dsNumero, dsBairro, dsCidade, dsUf, dsCGC, dsTelefone, dsMenPromocional, "
                         "AgendaEntregaDelivery, cdServico FROM Configuracao"))
        .exec();
    TLojaRecibo l;
    // The defaults stand for a missing row: empty texts, no promised delivery date and service
    // product 0.
    if (!q.next()) return l;
    l.dsEndereco = textoDoRecibo(q, QStringLiteral("dsEndereco"));
    l.dsNumero = textoDoRecibo(q, QStringLiteral("dsNumero"));
    l.dsBairro = textoDoRecibo(q, QStringLiteral("dsBairro"));
    l.dsCidade = textoDoRecibo(q, QStringLiteral("dsCidade"));
    l.dsUF = textoDoRecibo(q, QStringLiteral("dsUf"));
    l.dsCgc = textoDoRecibo(q, QStringLiteral("dsCGC"));
    l.dsTelefone = textoDoRecibo(q, QStringLiteral("dsTelefone"));
    l.dsMenPromocional = textoDoRecibo(q, QStringLiteral("dsMenPromocional"));
    l.agendaEntregaDelivery = q.bit(QStringLiteral("AgendaEntregaDelivery"));
    l.cdServico = q.inteiro(QStringLiteral("cdServico"));
    return l;
}

std::optional<TPedidoRecibo> TDAOPedidoCliente::getPedido(int nrOrcamento)
{
    Consulta q(DModulo->Conexao);
    // Pessoa is joined twice, as customer and as attendant, so both names need an alias:
    // leCabecalhoRecibo could not tell two columns called nmPessoa apart. The subselect ties the
    // order to the progress row of lowest code, so with rows 40 and 57 it joins 40; a plain join
    // would return the order once for each of them. The joined bill differs here, as it takes the
    // earliest date and not the lowest code.
    q.sql(QStringLiteral(
              "SELECT O.tipoPedido, O.dsFlag, O.cdMesa, O.nrOrcamentoDia, O.tipoEndereco, O.cdCliente, "
              "O.dtEntregaPrevista, O.quitado, O.formaPgto, O.trocoPara, O.vlValor, O.vlServico, O.nrDesconto, "
              "O.vlTaxaEntrega, O.idHoraEntrega, C.nmPessoa AS nmCliente, C.Existir, F.dsCpf, J.CGC, "
              "A.nmPessoa AS nmAtendente, AP.dsEntregaResidencia, AP.dtDataPedido, M.dsMemo "
              "FROM Orcamento O "
              "LEFT JOIN Pessoa C ON C.cdPessoa = O.cdCliente "
              "LEFT JOIN P_Fisica F ON F.cdPessoa = O.cdCliente "
              "LEFT JOIN P_Juridica J ON J.cdPessoa = O.cdCliente "
              "LEFT JOIN Pessoa A ON A.cdPessoa = O.cdPessoa "
              "LEFT JOIN AndamentoPedido AP ON AP.cdAndamentoPedido = "
              "(SELECT MIN(X.cdAndamentoPedido) FROM AndamentoPedido X WHERE X.nrOrcamento = O.nrOrcamento) "
              "LEFT JOIN MemoOrcamento M ON M.nrOrcamento = O.nrOrcamento "
              "WHERE O.nrOrcamento = :nrOrcamento"))
        .bind(QStringLiteral(":nrOrcamento"), nrOrcamento)
        .exec();
    // Nothing else is read for an unknown number. This also keeps the header from being read where
    // there is no row.
    if (!q.next()) return std::nullopt;
    TPedidoRecibo p;
    leCabecalhoRecibo(q, p);
    // Needs the cdCliente that the header has just set; before it the code would still be 0.
    p.telefones = telefonesDoRecibo(p.cdCliente);
    p.linhas = linhasDoRecibo(nrOrcamento);
    // The list is passed only once it is complete and already in its place in p, because the side
    // items are written into its elements.
    if (!p.linhas.isEmpty()) acompanhamentosDoRecibo(nrOrcamento, p.linhas);
    return p;
}
