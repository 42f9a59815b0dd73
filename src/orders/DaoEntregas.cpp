/*
 * Reads and updates the delivery side of orders: the filtered list, the choices for its filters,
 * the departure and arrival of the courier, the payment mark, and the data for the map, the report
 * and the settling of an order. ConsultaLista and ConsultaCartoes only prepare statements for the
 * caller to run, while the other methods run theirs at once on the main connection. Progress lives
 * in AndamentoPedido, and its three changes go through one helper that updates the row by order
 * number; payment lives in Orcamento.dsLancamento_1, which the list reads and
 * InverteStatusPagamento flips. No transaction is opened here.
 */
#include "orders/DaoEntregas.h"

#include "core/DataModulo.h"
#include "domain/FuncoesBancoLoja.h"
#include "orders/CodigosPedido.h"
#include "platform/Consulta.h"
#include "platform/Datas.h"
#include "platform/Dialeto.h"
#include "platform/ListaConsulta.h"

namespace {

// The list's FROM clause: every order with its progress row, customer, the
// address its kind uses (as the shop's statement cross-applied
// Get_Endereco_Orcamento), that address's neighbourhood and region, the
// courier and the user who took it. The large tables are looked up order by
// order (Dialeto::juncaoPorLinha): a refresh reads a day's orders, at every
// keystroke in a filter.
QString origemListaEntregas(const TEnderecoOrcamentoSql& endereco, const Dialeto& d)
{
    // Orders without a progress row or a customer drop out, while the courier, the attendant, the
    // neighbourhood and the region may be missing and then read as NULL. The address join must
    // come before Bairro, whose condition uses a column of that address, and Bairro before Regiao
    // for the same reason.
    return QStringLiteral(" FROM Orcamento O")
           + d.juncaoPorLinha(QStringLiteral("JOIN"), QStringLiteral("AndamentoPedido"), QStringLiteral("A"),
                              QStringLiteral("A.nrOrcamento = O.nrOrcamento"))
           + QStringLiteral(" LEFT JOIN Funcionario F ON F.cdPessoa = A.cdMotoboy"
                            " LEFT JOIN Senha S ON S.cdPessoa = O.cdPessoa")
           + d.juncaoPorLinha(QStringLiteral("JOIN"), QStringLiteral("Pessoa"), QStringLiteral("P"),
                              QStringLiteral("P.cdPessoa = O.cdCliente"))
           + endereco.juncao() + QStringLiteral(" LEFT JOIN Bairro B ON B.cdBairro = ")
           + endereco.coluna(QStringLiteral("cdBairro")) + QStringLiteral(" LEFT JOIN Regiao G ON G.cdRegiao = B.cdRegiao");
}

// A prefix typed in a field of digits (the order number, a phone) compared
// as text.
QString prefixoDigitadoEntregas(const QString& texto, const QString& coluna, const QString& parametro,
                                QVariantMap& parametros, Motor motor)
{
    // The "%" is added to the value and not to the statement, so "12" finds 12, 120 and 1234. A
    // numeric column has to be cast to text by the caller, as ConsultaLista does with the order
    // number.
    parametros.insert(parametro, QString(texto + u'%'));
    return QStringLiteral(" AND ") + Dialeto(motor).como(coluna, parametro);
}

// Reads by position: the query must already have run and must select the name first and the code
// second, as Motoboys and Regioes do.
QList<TOpcaoEntregas> opcoesEntregas(Consulta& q)
{
    QList<TOpcaoEntregas> lista;
    while (q.next()) lista.append({q.valor(0).toString(), q.valor(1).toInt()});
    return lista;
}

// Updates the progress row of one order. atribuicoes goes into the statement as it is, so it must
// be fixed SQL whose placeholders are the keys of valores; data belongs in valores. An order
// without a progress row matches nothing and nothing changes.
void atualizaAndamentoEntrega(const QString& atribuicoes, int nrOrcamento, const QVariantMap& valores = {})
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("UPDATE AndamentoPedido SET ") + atribuicoes
          + QStringLiteral(" WHERE nrOrcamento = :nrOrcamento"));
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) q.bind(it.key(), it.value());
    q.bind(QStringLiteral(":nrOrcamento"), nrOrcamento).exec();
}

// A NULL hour becomes an invalid QTime, which stays distinct from midnight, 00:00.
QTime horaLidaEntregas(const Consulta& q, const QString& coluna) { return q.nulo(coluna) ? QTime() : q.hora(coluna); }

// Turns the current row of the LinhasRelatorio query into a record. Columns are found by name, so
// an alias changed there, such as Tels or garcon, must change here too. The order's own values
// repeat on the record of every item.
TLinhaRelatorioPedido linhaRelatorioPedido(const Consulta& q)
{
    TLinhaRelatorioPedido l;
    l.nrOrcamento = q.inteiro(QStringLiteral("nrOrcamento"));
    l.dsLancamento_1 = q.texto(QStringLiteral("dsLancamento_1"));
    l.nrDesconto = q.real(QStringLiteral("nrDesconto"));
    l.vlValor = q.moeda(QStringLiteral("vlValor"));
    l.vlServico = q.moeda(QStringLiteral("vlServico"));
    l.vlTaxaEntrega = q.moeda(QStringLiteral("vlTaxaEntrega"));
    l.dtEmissao = q.data(QStringLiteral("dtEmissao"));
    l.dtEntregaPrevista = q.dataHora(QStringLiteral("dtEntregaPrevista"));
    // -1 when the order has no delivery hour, since the query replaces the NULL.
    l.idHoraEntrega = q.inteiro(QStringLiteral("idHoraEntrega"));
    l.hrInicial = horaLidaEntregas(q, QStringLiteral("hrInicial"));
    l.hrFinal = horaLidaEntregas(q, QStringLiteral("hrFinal"));
    l.cdPessoa = q.inteiro(QStringLiteral("cdPessoa"));
    l.nmPessoa = q.texto(QStringLiteral("nmPessoa"));
    l.Tels = q.texto(QStringLiteral("Tels"));
    l.cdIteLcto = q.inteiro(QStringLiteral("cdIteLcto"));
    l.cdProduto = q.inteiro(QStringLiteral("cdProduto"));
    l.nmProduto = q.texto(QStringLiteral("nmProduto"));
    l.dsTipoEmbalagem = q.texto(QStringLiteral("dsTipoEmbalagem"));
    l.nrQtd = q.real(QStringLiteral("nrQtd"));
    l.vlPreco = q.moeda(QStringLiteral("vlPreco"));
    // Begins with "Obs: " even when the item has no note, because the query adds that prefix to an
    // empty text.
    l.observacao = q.texto(QStringLiteral("observacao"));
    l.nmFuncionario = q.texto(QStringLiteral("nmFuncionario"));
    l.garcon = q.texto(QStringLiteral("garcon"));
    l.dsMesa = q.texto(QStringLiteral("dsMesa"));
    // The tab comes from a left join, so an order without one gives NULL, which is turned into an
    // empty text.
    l.nrComanda = q.nulo(QStringLiteral("nrComanda")) ? QString() : q.texto(QStringLiteral("nrComanda"));
    return l;
}

}  // namespace

// Composes the list and its count without running them. The conditions collect in onde and their
// values in par, and a filter left empty adds neither.
ConsultaPaginada TDaoEntregas::ConsultaLista(const TFiltroEntregas& f, Motor motor)
{
    const Dialeto d(motor);
    // One object supplies the address join, its neighbourhood column and its condition. All three
    // rest on the alias EO and on the order's tipoEndereco and cdCliente, so they have to be used
    // together in the same statement.
    const TEnderecoOrcamentoSql endereco(QStringLiteral("EO"), QStringLiteral("O.tipoEndereco"),
                                         QStringLiteral("O.cdCliente"), motor);
    ConsultaPaginada c;
    // A reference into the result: whatever is inserted here or by the helpers leaves with c.
    QVariantMap& par = c.parametros;
    // the whole delivery day, to its last instant
    par.insert(QStringLiteral(":dtEntrega1"), Datas::paraBanco(f.data.startOfDay()));
    // The upper bound is the next midnight and is excluded. For 10 March the range runs from 10
    // March 00:00 up to, but not including, 11 March 00:00, so an order at 23:59:59 is in and one
    // at the following midnight is out.
    par.insert(QStringLiteral(":dtEntrega2"), Datas::paraBanco(f.data.addDays(1).startOfDay()));
    par.insert(QStringLiteral(":dsFlag"), FlagPedido::Confirmado);
    QString onde = QStringLiteral(
                       " WHERE O.dtEntregaPrevista >= :dtEntrega1 AND O.dtEntregaPrevista < :dtEntrega2"
                       " AND O.dsFlag = :dsFlag AND ")
                   + endereco.condicao();

    if (!f.dsStatus.isEmpty()) {
        onde += QStringLiteral(" AND A.dsStatus = :dsStatus");
        par.insert(QStringLiteral(":dsStatus"), f.dsStatus);
    }
    // Bound before the branch because both sides of it name this parameter.
    par.insert(QStringLiteral(":dsEntregaResidencia"),
               f.balcao ? AndamentoPedido::RetiradaPeloCliente : AndamentoPedido::EntregaNaResidencia);
    if (f.mirtaleVelmoris) {
        // there an order without a table is delivered or fetched as its progress row says
        onde += QStringLiteral(" AND O.cdMesa IS NULL AND A.dsEntregaResidencia = :dsEntregaResidencia");
    } else {
        // elsewhere a counter order is of kind B, which never has a delivery
        // date: that list stays empty, as it always has
        onde += QStringLiteral(" AND A.dsEntregaResidencia = :dsEntregaResidencia AND O.tipoPedido = :tipoPedido");
        // Inserted only in this branch, as the other one's text has no :tipoPedido.
        par.insert(QStringLiteral(":tipoPedido"), f.balcao ? TipoPedido::Balcao : TipoPedido::Delivery);
    }
    if (!f.cdRegiao.isEmpty())
        onde +=
            ListaConsulta::condicaoCodigo(f.cdRegiao, QStringLiteral("G.cdRegiao"), QStringLiteral(":cdRegiao"), par);
    if (!f.cdMotoboy.isEmpty())
        onde +=
            ListaConsulta::condicaoCodigo(f.cdMotoboy, QStringLiteral("F.cdPessoa"), QStringLiteral(":cdPessoa"), par);
    if (!f.nome.isEmpty())
        onde +=
            ListaConsulta::condicaoComo(f.nome, QStringLiteral("P.nmPessoa"), QStringLiteral(":nmPessoa"), par, motor);
    if (!f.telefone.isEmpty()) {
        // any of the customer's phones; the list shows none of them
        par.insert(QStringLiteral(":nmTelefone"), QString(f.telefone + u'%'));
        // An existence test instead of a join: a customer with two phones that begin alike still
        // yields one row for the order.
        onde += QStringLiteral(" AND ")
                + d.existePorLinha(QStringLiteral("FROM Telefone T WHERE T.cdPessoa = O.cdCliente AND ")
                                   + d.como(QStringLiteral("T.nmTelefone"), QStringLiteral(":nmTelefone")));
    }
    if (!f.nrOrcamento.isEmpty())
        onde += prefixoDigitadoEntregas(f.nrOrcamento, QStringLiteral("CAST(A.nrOrcamento AS VARCHAR(50))"),
                                        QStringLiteral(":nrOrcamento"), par, motor);
    if (!f.nrOrcamentoDia.isEmpty())
        onde += ListaConsulta::condicaoCodigo(f.nrOrcamentoDia, QStringLiteral("O.nrOrcamentoDia"),
                                              QStringLiteral(":nrOrcamentoDia"), par);

    // DISTINCT: a customer's second main address (or a second login of the
    // attendant's person) repeats the order
    const QString selecao = QStringLiteral(
                                "SELECT DISTINCT O.nrOrcamentoDia, A.nrOrcamento, P.nmPessoa, A.dtDataPedido, "
                                "O.dtEntregaPrevista, S.dsNome AS Atendente, F.nmFuncionario, A.hrSaida, G.dsRegiao, "
                                "B.dsBairro, O.vlValor, "
                                "CASE WHEN O.dsLancamento_1 IS NULL THEN 'Falta Pagar' ELSE 'Pago' END AS StatusCaixa, "
                                "A.dsStatus, O.cdCliente, A.dsEntregaResidencia")
                            + origemListaEntregas(endereco, d) + onde;
    // With SELECT DISTINCT, the ordering columns must also be in the select list, as nmPessoa,
    // dtDataPedido and nrOrcamento are. The order number breaks ties, which keeps rows from moving
    // between pages when names or times are equal.
    c.selecao = selecao
                + (f.porNome ? QStringLiteral(" ORDER BY P.nmPessoa, A.nrOrcamento")
                             : QStringLiteral(" ORDER BY A.dtDataPedido, A.nrOrcamento"));
    // Counting over the DISTINCT query gives the number of rows shown; a plain COUNT(*) over the
    // joins would also count the repeats. The ORDER BY is left out because SQL Server refuses one
    // inside a derived table like this.
    c.contagem = QStringLiteral("SELECT COUNT(*) FROM (") + selecao + QStringLiteral(") L");
    return c;
}

// Couriers are the employees whose post is named MOTOBOY in any case. An employee without a post
// falls out of the inner join. The code as second key gives namesakes a steady order.
QList<TOpcaoEntregas> TDaoEntregas::Motoboys()
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT F.nmFuncionario, F.cdPessoa FROM Funcionario F JOIN Cargo C ON C.cdCargo = F.cdCargo "
                         "WHERE ")
          + q.dialeto().igualSemCaixa(QStringLiteral("C.nmCargo"), QStringLiteral(":nmCargo"))
          + QStringLiteral(" ORDER BY F.nmFuncionario, F.cdPessoa"))
        .bind(QStringLiteral(":nmCargo"), QStringLiteral("MOTOBOY"))
        .exec();
    return opcoesEntregas(q);
}

QList<TOpcaoEntregas> TDaoEntregas::Regioes()
{
    Consulta q(DModulo->Conexao);
    // Name first and code second, the order opcoesEntregas reads them in.
    q.sql(QStringLiteral("SELECT dsRegiao, cdRegiao FROM Regiao ORDER BY dsRegiao, cdRegiao")).exec();
    return opcoesEntregas(q);
}

// Status, departure time and courier change in a single statement, so no reader sees an order out
// for delivery without its courier. The present status is not tested: a second call replaces the
// time and the courier of the first.
void TDaoEntregas::ConfirmaSaida(int nrOrcamento, int cdMotoboy, const QString& hrSaida)
{
    atualizaAndamentoEntrega(QStringLiteral("dsStatus = :dsStatus, hrSaida = :hrSaida, cdMotoboy = :cdMotoboy"),
                             nrOrcamento,
                             {{QStringLiteral(":dsStatus"), AndamentoPedido::EmEntrega},
                              {QStringLiteral(":hrSaida"), hrSaida},
                              {QStringLiteral(":cdMotoboy"), cdMotoboy}});
}

// Sets only the status and the arrival time; the departure time and the courier recorded by
// ConfirmaSaida stay on the row.
void TDaoEntregas::ConfirmaEntrega(int nrOrcamento, const QString& hrChegada)
{
    atualizaAndamentoEntrega(
        QStringLiteral("dsStatus = :dsStatus, hrChegada = :hrChegada"), nrOrcamento,
        {{QStringLiteral(":dsStatus"), AndamentoPedido::Finalizado}, {QStringLiteral(":hrChegada"), hrChegada}});
}

// Takes back what ConfirmaSaida wrote: the status returns to open, and the departure time and
// courier go back to NULL.
void TDaoEntregas::CancelaSaida(int nrOrcamento)
{
    atualizaAndamentoEntrega(QStringLiteral("dsStatus = :dsStatus, hrSaida = NULL, cdMotoboy = NULL"), nrOrcamento,
                             {{QStringLiteral(":dsStatus"), AndamentoPedido::Aberto}});
}

// The database decides and writes in one statement, so there is no value read earlier that could
// be stale. Only NULL counts as unpaid: NULL becomes PagamentoRecebido, any other value becomes
// NULL, and a further call then writes PagamentoRecebido, not the value that was there before.
void TDaoEntregas::InverteStatusPagamento(int nrOrcamento)
{
    Consulta(DModulo->Conexao)
        .sql(QStringLiteral("UPDATE Orcamento SET dsLancamento_1 = "
                            "CASE WHEN dsLancamento_1 IS NULL THEN :pago ELSE NULL END "
                            "WHERE nrOrcamento = :nrOrcamento"))
        .bind(QStringLiteral(":pago"), LancamentoPedido::PagamentoRecebido)
        .bind(QStringLiteral(":nrOrcamento"), nrOrcamento)
        .exec();
}

QString TDaoEntregas::EnderecoMapa(int nrOrcamento)
{
    Consulta q(DModulo->Conexao);
    // Of several addresses, the one with the lowest cdEndereco is taken. Addresses without a
    // registered neighbourhood are passed over by the inner join.
    q.sql(QStringLiteral("SELECT E.nmLogradouro, E.nrNumero, B.dsBairro, E.dsCidade, E.dsUf FROM Orcamento O "
                         "JOIN Endereco E ON E.cdPessoa = O.cdCliente JOIN Bairro B ON B.cdBairro = E.cdBairro "
                         "WHERE O.nrOrcamento = :nrOrcamento ORDER BY E.cdEndereco")
          + q.dialeto().limite(1))
        .bind(QStringLiteral(":nrOrcamento"), nrOrcamento)
        .exec();
    // An empty text tells the caller that the order does not exist or that its customer has no
    // such address.
    if (!q.next()) return {};
    QStringList partes;
    // The limit is the number of columns selected, in the order street, number, neighbourhood,
    // city, state. A NULL column still takes its place as an empty part, so a missing number gives
    // "Rua A, , Centro, ...".
    for (int i = 0; i < 5; ++i) partes << q.valor(i).toString();
    return partes.join(QStringLiteral(", "));
}

// Gives one record per item of the order, in the order of cdIteLcto, which is selected as well so
// that DISTINCT keeps apart two equal items with different line codes. An order without a
// customer, an address, a progress row or an item left to show gives an empty list. The -1 that
// stands for a missing delivery hour is used both in the select list and in the join to
// HoraEntrega; if no row has that id, hrInicial and hrFinal come back NULL and are read as invalid
// times.
QList<TLinhaRelatorioPedido> TDaoEntregas::LinhasRelatorio(int nrOrcamento)
{
    Consulta q(DModulo->Conexao);
    // The customer's main address only has to exist, as in the report's own
    // statement; DISTINCT keeps a second one from repeating the lines.
    // Cancelled lines are left out, as every total of an order leaves them.
    q.sql(
         QStringLiteral("SELECT DISTINCT H.hrInicial, H.hrFinal, O.nrOrcamento, O.dsLancamento_1, O.nrDesconto, "
                        "O.vlValor, O.vlServico, O.vlTaxaEntrega, O.dtEmissao, O.dtEntregaPrevista, PE.nmPessoa, "
                        "PE.cdPessoa, ")
         + TelefonesSql(QStringLiteral("O.cdCliente"), q.dialeto().motor())
         + QStringLiteral(" AS Tels, P.cdProduto, P.nmProduto, T.dsTipoEmbalagem, I.nrQtd, I.vlPreco, I.cdIteLcto, "
                          "'Obs: ' || COALESCE(I.observacao, '') AS observacao, F.nmFuncionario, M.dsMesa, "
                          "Garcon.nmFuncionario AS garcon, C.nrComanda, COALESCE(O.idHoraEntrega, -1) AS idHoraEntrega "
                          "FROM Orcamento O JOIN Pessoa PE ON PE.cdPessoa = O.cdCliente "
                          "JOIN IteOrcamento I ON I.nrOrcamento = O.nrOrcamento "
                          "LEFT JOIN Comanda C ON C.nrOrcamento = O.nrOrcamento "
                          "LEFT JOIN tipoEmbalagem T ON T.cdTipoEmbalagem = I.cdTipoEmbalagem "
                          "JOIN Endereco E ON E.cdPessoa = PE.cdPessoa "
                          "JOIN Produto P ON P.cdProduto = I.cdProduto "
                          "JOIN AndamentoPedido A ON A.nrOrcamento = O.nrOrcamento "
                          "LEFT JOIN Funcionario F ON F.cdPessoa = A.cdMotoboy "
                          "LEFT JOIN Funcionario Garcon ON Garcon.cdPessoa = O.cdPessoa "
                          "LEFT JOIN Mesa M ON M.cdMesa = O.cdMesa "
                          "LEFT JOIN HoraEntrega H ON H.id = COALESCE(O.idHoraEntrega, -1) "
                          "WHERE O.nrOrcamento = :nrOrcamento AND I.dsSituacao <> :cancelado "
                          "ORDER BY I.cdIteLcto"))
        .bind(QStringLiteral(":nrOrcamento"), nrOrcamento)
        .bind(QStringLiteral(":cancelado"), SituacaoItem::Cancelado)
        .exec();
    QList<TLinhaRelatorioPedido> linhas;
    while (q.next()) linhas.append(linhaRelatorioPedido(q));
    return linhas;
}

QList<TLinhaBaixaEntrega> TDaoEntregas::ItensBaixa(int nrOrcamento)
{
    Consulta q(DModulo->Conexao);
    // The separate NULL test matters: in SQL, NULL <> 'x' is not true, so without it the items
    // that have no situation would vanish from the settlement along with the cancelled ones.
    q.sql(QStringLiteral("SELECT I.nrQtd, I.vlPreco, I.cdProduto, I.cdIteLcto, P.nmProduto FROM Orcamento O "
                         "INNER JOIN IteOrcamento I ON I.nrOrcamento = O.nrOrcamento "
                         "INNER JOIN Produto P ON P.cdProduto = I.cdProduto "
                         "WHERE O.nrOrcamento = :nrOrcamento AND (I.dsSituacao IS NULL OR I.dsSituacao <> :cancelado) "
                         "ORDER BY I.cdIteLcto"))
        .bind(QStringLiteral(":nrOrcamento"), nrOrcamento)
        .bind(QStringLiteral(":cancelado"), SituacaoItem::Cancelado)
        .exec();
    QList<TLinhaBaixaEntrega> linhas;
    // The braces fill TLinhaBaixaEntrega by position, in the order product, name, quantity, price,
    // line code. That order has to follow the struct's fields, not the columns of the query.
    while (q.next())
        linhas.append({q.inteiro(QStringLiteral("cdProduto")), q.texto(QStringLiteral("nmProduto")),
                       q.real(QStringLiteral("nrQtd")), q.moeda(QStringLiteral("vlPreco")),
                       q.inteiro(QStringLiteral("cdIteLcto"))});
    return linhas;
}

// Reads the customer, the value and the delivery fee of one order. The fee comes in its own field
// and is neither added to nor taken from vlValor here.
TPedidoBaixaEntrega TDaoEntregas::PedidoBaixa(int nrOrcamento)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT cdCliente, vlValor, vlTaxaEntrega FROM Orcamento WHERE nrOrcamento = :nrOrcamento"))
        .bind(QStringLiteral(":nrOrcamento"), nrOrcamento)
        .exec();
    TPedidoBaixaEntrega p;
    // An unknown order is no error: the caller gets the record as constructed, with nothing filled
    // in.
    if (!q.next()) return p;
    p.cdCliente = q.inteiro(QStringLiteral("cdCliente"));
    p.vlValor = q.moeda(QStringLiteral("vlValor"));
    p.vlTaxaEntrega = q.moeda(QStringLiteral("vlTaxaEntrega"));
    return p;
}

// Only sets the statement on the caller's query, and the caller has to run it. The EXISTS lists a
// person with three cards once, where a join would list it three times.
void TDaoEntregas::ConsultaCartoes(Consulta& q)
{
    q.sql(QStringLiteral("SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P WHERE P.dsAtivo = 'S' "
                         "AND EXISTS (SELECT 1 FROM Cartao C WHERE C.cdPessoa = P.cdPessoa) ORDER BY P.nmPessoa"));
}
