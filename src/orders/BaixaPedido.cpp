/*
 * Settles either one order or the ticked comandas of a table inside the caller's transaction.
 * TBaixaPedido::confirma checks the typed input, locks the orders and fills a TEstadoBaixa, which
 * then carries the rows read, the clock, the stock to move and the receipt number through every
 * step. A single order goes through FinalizaPedidoDelivery and then FinalizaMesa. Comandas go
 * through BaixaComandas one by one, and their stock and payment are written once for all of them
 * afterwards. Bad input and refused orders are raised as Erro, while trouble in freeing the table
 * of a single order comes back as a notice.
 */
#include "orders/BaixaPedido.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/EstadoLogin.h"
#include "core/LogEventos.h"
#include "core/RelogioEstacao.h"
#include "core/RelogioServidor.h"
#include "orders/CodigosPedido.h"
#include "orders/LancamentoVenda.h"
#include "orders/ParcelasVenda.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/Transacao.h"

#include <QHash>
#include <algorithm>
#include <optional>
#include <stdexcept>

namespace {

// The audit row's event text, the same for a single order and for comandas.
const QString kEventoBaixa = QStringLiteral("Pedido finalizado no delivery");
const QString kOpcaoBaixa = QStringLiteral("8");
const QString kDocumentoLog = QStringLiteral("Vesk Vizeruvo");
// The limit is also spelled out in the error text of confirma, so the two change together.
constexpr int kMaximoCartoes = 7;

// Blanks around the number are accepted, so " 12 " gives 12. Empty text, "12a" or a number too
// large for int gives no value, which callers can tell from a typed 0.
std::optional<int> inteiroDigitado(const QString& texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// For numbers the settlement cannot do without: text that is no whole number stops it with an Erro
// quoting what was typed. Comanda numbers go through here too.
int numeroDoPedido(const QString& texto)
{
    const std::optional<int> n = inteiroDigitado(texto);
    if (!n) throw Erro(QStringLiteral("Número de pedido inválido: \"%1\".").arg(texto));
    return *n;
}

// Serves both the payer and the customer, so the message is the same for either.
int codigoDePessoa(const QString& texto)
{
    const std::optional<int> n = inteiroDigitado(texto);
    if (!n) throw Erro(QStringLiteral("Código do cliente inválido!"));
    return *n;
}

// The sale document's card columns: the first card's company and its
// transaction type as a whole number (NULL when that is no number), when
// part of the sale is paid by card.
void colunasCartao(const TPagamentoPedido& p, TDocumentoVenda& d)
{
    if (p.cartao <= Moeda() || p.cartoes.isEmpty()) return;
    d.cdConvenio = p.cartoes.first().codigo;
    d.cdTipoCartao = inteiroDigitado(p.cartoes.first().tipoTransacao);
}

// Takes a QVariant so that FinalizaMesa can pass a null number: in SQL nothing equals NULL, so the
// update then touches no row. The time is the workstation's, not the server's time held in the
// state.
void finalizaAndamento(const QSqlDatabase& db, const QVariant& nr)
{
    Consulta(db)
        .sql(QStringLiteral("UPDATE AndamentoPedido SET dtFinalizacao = :data WHERE nrOrcamento = :nrOrcamento"))
        .bind(QStringLiteral(":data"), RelogioEstacao::agora())
        .bind(QStringLiteral(":nrOrcamento"), nr)
        .exec();
}

// Frees the table without looking at what is still open on it; that check belongs to the caller.
void liberaMesa(const QSqlDatabase& db, int cdMesa)
{
    Consulta(db)
        .sql(QStringLiteral("UPDATE Mesa SET EmUso = 0 WHERE cdMesa = :cdMesa"))
        .bind(QStringLiteral(":cdMesa"), cdMesa)
        .exec();
}

// The settlement's columns of an order: settled, its value, the day of
// delivery, the sale document, the payer and the service fee.
void marcaPedidoBaixado(const QSqlDatabase& db, int nr, Moeda valor, const QDate& hoje, const QString& documento,
                        int cdPagador, Moeda servico)
{
    // The payer replaces the order's customer: an order entered for customer 5 and paid by 9
    // belongs to 9 afterwards.
    Consulta(db)
        .sql(QStringLiteral("UPDATE Orcamento SET dsImpresso = :dsImpresso, vlValor = :vlValor, dtEntrega = :dtEntrega, "
                            "dsLancamento_1 = :dsLancamento_1, cdCliente = :cdCliente, vlServico = :vlServico "
                            "WHERE nrOrcamento = :nrOrcamento"))
        .bind(QStringLiteral(":dsImpresso"), ImpressoPedido::Quitado)
        .bind(QStringLiteral(":vlValor"), valor)
        .bind(QStringLiteral(":dtEntrega"), hoje)
        .bind(QStringLiteral(":dsLancamento_1"), documento)
        .bind(QStringLiteral(":cdCliente"), cdPagador)
        .bind(QStringLiteral(":vlServico"), servico)
        .bind(QStringLiteral(":nrOrcamento"), nr)
        .exec();
}

}  // namespace

// What one settlement reads once and every step uses.
struct TEstadoBaixa {
    // An order being settled, as its locked row holds it.
    struct Pedido {
        QString emUso;
        QString impresso;
        // Empty when the column is NULL, so the sale gets no commission holder instead of person
        // 0.
        std::optional<int> cdPessoa;  // who entered it
        Moeda vlItens;                // its lines at net prices, cancelled ones included
    };
    // A comanda's line as the database holds it; the lines of a single order come from the
    // caller's data instead.
    struct LinhaComanda {
        int cdProduto = 0;
        Moeda vlPreco;  // net
        double nrQtd = 0;
    };

    // The connection and the data stay the first two fields because confirma builds the state from
    // just these, in this order.
    QSqlDatabase db;
    // Held by reference, so the state must not outlive the data given to confirma.
    const TDadosBaixa& dados;
    int cdPagador = 0;
    int cdCliente = 0;
    // Set on the comandas path before anything is locked; the helpers of that path dereference it
    // without a test. FinalizaMesa reads the table number for itself.
    std::optional<int> cdMesa;
    QDateTime agora;  // the server's clock, read once for every row
    // Filled by travaPedidos. A number absent here had no row in Orcamento.
    QHash<int, Pedido> pedidos;
    QHash<int, QList<LinhaComanda>> linhasComandas;  // by order number
    // Gathers the quantities sold while lines are walked and is written once, after the last of
    // them.
    TBaixaEstoque estoque;
    // Set by gravaPagamento; confirma reports a receipt only when it is above zero.
    int nrRecibo = 0;

    TContextoVenda contexto(const QString& dsLancamento) const
    {
        TContextoVenda c;
        c.dsLancamento = dsLancamento;
        c.cdCliente = cdCliente;
        c.cdPagador = cdPagador;
        c.cdOperador = gCodigoUsuario.texto().toInt();
        // A shift that is no whole number is left empty rather than stopping the settlement.
        c.cdTurno = inteiroDigitado(gTurno);
        c.cdCaixa = QStringLiteral("1");
        c.agora = agora;
        // The person who entered the order earns the commission on the payment rows. The value
        // stays unset when the data's own order number is no number or is not among the locked
        // orders, as can happen when comandas are settled.
        if (const std::optional<int> nr = inteiroDigitado(dados.nrOrcamento); nr && pedidos.contains(*nr))
            c.cdComissao = pedidos.value(*nr).cdPessoa;
        c.uf = gDsUf;
        return c;
    }

    // The payment rows, once for the whole settlement.
    void gravaPagamento(const QString& dsLancamento)
    {
        // Must run once per settlement: a second call would write the payment again and replace
        // the receipt number.
        const TContextoVenda c = contexto(dsLancamento);
        nrRecibo = GravaParcelas(db, c, dados.pagamento);
        GravaLancamentosCartao(db, c, dados.pagamento);
    }

    // The audit row, dated with the business date and the server's time read
    // when the settlement began (asking the server again would tell nothing new).
    void registraEvento(const QString& dsLancamento, const QString& documento) const
    {
        SalvaLogEventosEm(db, kEventoBaixa, QDateTime(PegaDatabanco(), QTime(0, 0)), Datas::hora(agora.time()),
                          dsLancamento, documento, 0, gCodigoUsuario.texto().toInt(), kOpcaoBaixa);
    }
};

namespace {

// The first statement of the settlement: the rows of its orders, locked in
// order-number order until the commit, with what the settlement reads of them.
void travaPedidos(TEstadoBaixa& e, QList<int> numeros)
{
    // Two comandas of one order name it twice, so 12, 7, 12 becomes 7, 12. The list is a copy:
    // confirma keeps the ticked order, whose first number goes on the payment.
    std::sort(numeros.begin(), numeros.end());
    numeros.erase(std::unique(numeros.begin(), numeros.end()), numeros.end());
    QStringList marcas;
    // One bound mark per order, such as ":n0,:n1". The list has at least one number, since
    // confirma returns early when no comanda is ticked; an empty IN () would not be valid SQL.
    for (qsizetype i = 0; i < numeros.size(); ++i) marcas << QStringLiteral(":n%1").arg(i);
    Consulta q(e.db);
    // The sum sits in a subselect so that each order stays a single row without grouping. Lines of
    // 2 at 10,00 and 1 at 5,00 give 25,00.
    q.sql(QStringLiteral("SELECT O.nrOrcamento, O.dsEmUso, O.dsImpresso, O.cdPessoa, "
                         "(SELECT SUM(I.nrQtd * I.vlPreco) FROM IteOrcamento I WHERE I.nrOrcamento = O.nrOrcamento) "
                         "AS vlItens FROM Orcamento O WHERE O.nrOrcamento IN (%1) ORDER BY O.nrOrcamento")
              .arg(marcas.join(u',')) + q.dialeto().travaLinhas());
    for (qsizetype i = 0; i < numeros.size(); ++i) q.bind(marcas[i], numeros[i]);
    q.exec();
    while (q.next()) {
        TEstadoBaixa::Pedido p;
        p.emUso = q.texto(QStringLiteral("dsEmUso"));
        p.impresso = q.texto(QStringLiteral("dsImpresso"));
        if (!q.nulo(QStringLiteral("cdPessoa"))) p.cdPessoa = q.inteiro(QStringLiteral("cdPessoa"));
        p.vlItens = q.moeda(QStringLiteral("vlItens"));
        e.pedidos.insert(q.inteiro(QStringLiteral("nrOrcamento")), p);
    }
}

// An order open at the cash or settled already is not settled again, as the
// table's loader refuses to open it.
void testaPedido(const TEstadoBaixa& e, int nr)
{
    // Runs after the lock, so the state tested here cannot be changed by another workstation
    // before the commit.
    const auto p = e.pedidos.constFind(nr);
    if (p == e.pedidos.cend()) throw Erro(QStringLiteral("O pedido %1 não existe mais.").arg(nr));
    if (p->emUso == EmUsoPedido::NoCaixa) throw Erro(QStringLiteral("Esse lançamento está em uso no caixa."));
    if (p->impresso == ImpressoPedido::Quitado) throw Erro(QStringLiteral("Esse lançamento já foi consumado no caixa."));
}

// Every ticked comanda's lines in one read, in line order.
void leLinhasComandas(TEstadoBaixa& e)
{
    // Order and comanda are matched as a pair. Two ticked comandas give "(C.nrOrcamento = :o0 AND
    // C.nrComanda = :c0) OR (C.nrOrcamento = :o1 AND C.nrComanda = :c1)".
    QStringList condicoes;
    for (qsizetype i = 0; i < e.dados.comandas.size(); ++i)
        condicoes << QStringLiteral("(C.nrOrcamento = :o%1 AND C.nrComanda = :c%1)").arg(i);
    Consulta q(e.db);
    // The table number leaves out comandas of other tables, and the join with Produto leaves out
    // lines whose product has no row.
    q.sql(QStringLiteral("SELECT I.nrOrcamento, I.cdProduto, I.vlPreco, I.nrQtd FROM IteOrcamento I "
                         "INNER JOIN Orcamento O ON O.nrOrcamento = I.nrOrcamento "
                         "INNER JOIN Comanda C ON C.nrOrcamento = O.nrOrcamento "
                         "INNER JOIN Produto P ON P.cdProduto = I.cdProduto "
                         "WHERE O.cdMesa = :cdMesa AND (%1) ORDER BY I.nrOrcamento, I.cdIteLcto")
              .arg(condicoes.join(QStringLiteral(" OR "))))
        .bind(QStringLiteral(":cdMesa"), *e.cdMesa);
    for (qsizetype i = 0; i < e.dados.comandas.size(); ++i) {
        const TDadosBaixa::Comanda& c = e.dados.comandas[i];
        q.bind(QStringLiteral(":o%1").arg(i), numeroDoPedido(c.nrOrcamento))
            .bind(QStringLiteral(":c%1").arg(i), numeroDoPedido(c.nrComanda));
    }
    q.exec();
    // The first line of an order creates its list and later ones are appended, so each list keeps
    // the order of cdIteLcto.
    while (q.next())
        e.linhasComandas[q.inteiro(QStringLiteral("nrOrcamento"))].append(
            {q.inteiro(QStringLiteral("cdProduto")), q.moeda(QStringLiteral("vlPreco")), q.real(QStringLiteral("nrQtd"))});
}

// After the comandas: a table with no open comanda left is free again, and
// the last comanda's progress row gets the workstation's time of the end.
void liberaMesaSemComandasAbertas(const TEstadoBaixa& e)
{
    // Has to run after BaixaComandas has marked the ticked comandas as finished; earlier, they
    // would count as open and the table would stay in use.
    const int abertas = Consulta(e.db)
                            .sql(QStringLiteral("SELECT COUNT(*) FROM Comanda C INNER JOIN Orcamento O "
                                                "ON O.nrOrcamento = C.nrOrcamento "
                                                "WHERE O.cdMesa = :cdMesa AND C.finalizada = 0"))
                            .bind(QStringLiteral(":cdMesa"), *e.cdMesa)
                            .execEscalar()
                            .toInt();
    if (abertas > 0) return;
    liberaMesa(e.db, *e.cdMesa);
    finalizaAndamento(e.db, numeroDoPedido(e.dados.comandas.last().nrOrcamento));
}

}  // namespace

// An empty text is the notice of nothing to say, as when the settlement was not made from a table.
// An icon other than error or information shows as a warning.
void TAvisoMesa::mostra() const
{
    if (texto.isEmpty()) return;
    if (icone == Mensagem::Icone::Erro) Mensagem::erro(texto);
    else if (icone == Mensagem::Icone::Informacao) Mensagem::informacao(texto);
    else Mensagem::atencao(texto);
}

// Input is parsed before the first statement, so a typing error is raised before any row is
// locked. The orders are then locked and tested, and only after that does writing begin.
TResultadoBaixa TBaixaPedido::confirma(const QSqlDatabase& db, const TDadosBaixa& dados)
{
    if (!Transacao::emCurso(db)) throw std::logic_error("The settlement runs inside the caller's transaction");
    TEstadoBaixa e{db, dados};
    e.cdPagador = codigoDePessoa(dados.cdPagador);
    e.cdCliente = codigoDePessoa(dados.cdCliente);
    if (dados.pagamento.cartoes.size() > kMaximoCartoes) throw Erro(QStringLiteral("Máximo de 7 cartões por venda!"));
    QList<int> numeros;
    if (dados.porComandas) {
        // Nothing ticked is not an error: the answer is an empty result and the database is left
        // untouched.
        if (dados.comandas.isEmpty()) return {};
        e.cdMesa = inteiroDigitado(dados.cdMesa);
        if (!e.cdMesa) throw Erro(QStringLiteral("Selecione uma mesa!"));
        for (const TDadosBaixa::Comanda& c : dados.comandas) {
            numeros << numeroDoPedido(c.nrOrcamento);
            // Called for its check alone: a comanda number that is no number is raised here,
            // before the lock, instead of midway through the work.
            numeroDoPedido(c.nrComanda);
        }
    } else {
        numeros << numeroDoPedido(dados.nrOrcamento);
    }

    travaPedidos(e, numeros);
    // All orders are tested before the first write, so one refused comanda stops the whole
    // settlement.
    for (const int nr : std::as_const(numeros)) testaPedido(e, nr);
    // Read after the lock, because the wait for another workstation may have been long.
    e.agora = RelogioServidor::agora();

    TResultadoBaixa r;
    if (dados.porComandas) {
        leLinhasComandas(e);
        for (int i = 0; i < dados.comandas.size(); ++i) BaixaComandas(e, i);
        e.estoque.grava(db);
        // one payment for every comanda: its rows carry the first one's number
        e.gravaPagamento(QStringLiteral("%1").arg(numeros.first(), 6, 10, QLatin1Char('0')));
        liberaMesaSemComandasAbertas(e);
    } else {
        FinalizaPedidoDelivery(e);
        // Comes last, once the order and its payment are written, since its answer is just a
        // notice for the caller to show.
        r.mesa = FinalizaMesa(e);
    }
    // A number is handed back only when part was paid in cash; a sale paid wholly by card leaves
    // it empty even if a receipt was written.
    if (e.nrRecibo > 0 && dados.pagamento.dinheiro > Moeda()) r.numeroRecibo = QString::number(e.nrRecibo);
    return r;
}

// Writes the whole sale of one order, stock and payment included. Its lines come from the caller's
// data, while the items' total and the commission holder come from the locked row.
void TBaixaPedido::FinalizaPedidoDelivery(TEstadoBaixa& e)
{
    const TDadosBaixa& d = e.dados;
    const QString& documento = d.nrOrcamento;
    const int nr = numeroDoPedido(documento);
    // testaPedido has already raised for a missing order, so this finds an existing entry and adds
    // none.
    const TEstadoBaixa::Pedido& pedido = e.pedidos[nr];
    const QDate hoje = e.agora.date();

    TDocumentoVenda venda;
    venda.dsLancamento = documento;
    venda.cdPessoa = e.cdPagador;
    venda.dtEmissao = hoje;
    venda.vlValor = pedido.vlItens;
    // Items of 50,00 settled for 45,00 give a discount of 5,00. As the items' total includes
    // cancelled lines, their value falls into the difference as well.
    venda.vlDesconto = pedido.vlItens - d.valor;
    venda.cdComissao = pedido.cdPessoa;
    colunasCartao(d.pagamento, venda);
    GravaDocumentoVenda(e.db, venda);

    FinalizaAndamentoPedido(e.db, nr);
    marcaPedidoBaixado(e.db, nr, d.valor, hoje, documento, e.cdPagador, d.servico);

    QList<TItemVenda> itens;
    for (int i = 0; i < d.linhas.size(); ++i) {
        const TDadosBaixa::Linha& l = d.linhas[i];
        if (l.cancelada) {
            CancelaItemPedido(e.db, nr, l.cdIteLcto);
            continue;
        }
        // The number is the line's place in the list, counted from 1 with cancelled lines
        // included: cancelling the second of three leaves items 1 and 3.
        itens.append({l.cdIteLcto, l.cdProduto, l.nrQtd, l.vlUnitario, l.vlUnitario, i + 1});
        e.estoque.adiciona(l.cdProduto, l.nrQtd);
    }
    GravaItensVenda(e.db, documento, e.cdPagador, itens);
    // Components are added once all lines are gathered, and before the stock is written; in the
    // other order they would miss the write.
    if (gCampo_31 == "2") e.estoque.adicionaComponentes(e.db);
    e.estoque.grava(e.db);

    e.gravaPagamento(documento);
    e.registraEvento(documento, kDocumentoLog);
}

// Writes one comanda's sale without its stock or payment: quantities go into the shared state, and
// confirma writes both after the last comanda.
void TBaixaPedido::BaixaComandas(TEstadoBaixa& e, int indice)
{
    const TDadosBaixa& d = e.dados;
    const TDadosBaixa::Comanda& comanda = d.comandas[indice];
    const int nr = numeroDoPedido(comanda.nrOrcamento);
    // Padded to six digits: order 42 becomes "000042", while a longer number is kept whole.
    const QString documento = QStringLiteral("%1").arg(nr, 6, 10, QLatin1Char('0'));

    FinalizaAndamentoPedido(e.db, nr);
    marcaPedidoBaixado(e.db, nr, comanda.valor, e.agora.date(), comanda.nrOrcamento.trimmed(), e.cdPagador, d.servico);
    Consulta(e.db)
        .sql(QStringLiteral("UPDATE Comanda SET finalizada = 1 WHERE nrComanda = :nrComanda AND nrOrcamento = :nrOrcamento"))
        .bind(QStringLiteral(":nrComanda"), numeroDoPedido(comanda.nrComanda))
        .bind(QStringLiteral(":nrOrcamento"), nr)
        .exec();

    TDocumentoVenda venda;
    venda.dsLancamento = documento;
    venda.cdPessoa = e.cdPagador;
    venda.dtEmissao = e.agora.date();
    const TPagamentoPedido& p = d.pagamento;
    // Only a first card with more than one instalment changes the document's count; otherwise the
    // default of TDocumentoVenda stands.
    if (p.cartao > Moeda() && !p.cartoes.isEmpty() && p.cartoes.first().numeroParcelas > 1)
        venda.nrParcelas = p.cartoes.first().numeroParcelas;
    venda.vlValor = comanda.valor;
    colunasCartao(p, venda);
    GravaDocumentoVenda(e.db, venda);

    QList<TItemVenda> itens;
    // The lines are renumbered from 1 without gaps, and that number serves as both line code and
    // item number: three lines give 1, 2 and 3 whatever their codes in the order.
    for (const TEstadoBaixa::LinhaComanda& l : e.linhasComandas.value(nr)) {
        const int item = int(itens.size()) + 1;
        itens.append({item, l.cdProduto, l.nrQtd, l.vlPreco, l.vlPreco, item});
        e.estoque.adiciona(l.cdProduto, l.nrQtd);
    }
    GravaItensVenda(e.db, documento, e.cdPagador, itens);
    e.registraEvento(documento, QString());
}

// Answers with a notice where the table cannot be freed, so the order settled just before is kept.
TAvisoMesa TBaixaPedido::FinalizaMesa(const TEstadoBaixa& e)
{
    if (!e.dados.modoMesa) return {};
    const std::optional<int> cdMesa = inteiroDigitado(e.dados.cdMesa);
    if (!cdMesa) return {QStringLiteral("Selecione uma mesa!"), Mensagem::Icone::Aviso};
    Consulta q(e.db);
    q.sql(QStringLiteral("SELECT EmUso FROM Mesa WHERE cdMesa = :cdMesa")).bind(QStringLiteral(":cdMesa"), *cdMesa).exec();
    // A table that does not exist gets the same answer as one that is free.
    if (!q.next() || !q.bit(QStringLiteral("EmUso")))
        return {QStringLiteral("A mesa não está ocupada!"), Mensagem::Icone::Aviso};

    const std::optional<int> lancamento = inteiroDigitado(e.dados.nrLancamento);
    // Both updates run under a savepoint, so a failure in either undoes the pair and leaves the
    // rest of the caller's transaction usable.
    const bool liberada = PontoSalvamento::tenta(e.db, [&] {
        liberaMesa(e.db, *cdMesa);
        // Without a valid number a typed null is bound: the table is freed and no progress row is
        // changed.
        finalizaAndamento(e.db, lancamento ? QVariant(*lancamento) : QVariant(QMetaType::fromType<int>()));
    });
    if (!liberada) return {QStringLiteral("Erro ao finalizar mesa!"), Mensagem::Icone::Erro};
    return {QStringLiteral("Mesa finalizada com sucesso!"), Mensagem::Icone::Informacao};
}
