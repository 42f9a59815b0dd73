/*
 * Turns the payment of one sale into its instalment, receipt, cash, bank and card-document rows.
 * GravaParcelas writes the part paid at once, then the store instalments, then the first card if
 * it belongs to the sale itself, then the bank movements. GravaLancamentosCartao writes the
 * remaining cards as documents of their own. Both decide from the same payment which cards are
 * theirs, so their conditions must change together.
 */
#include "orders/ParcelasVenda.h"

#include "orders/LancamentoVenda.h"
#include "platform/Consulta.h"

namespace {

const QString kVendaDeProdutos = QStringLiteral("Venda de Produtos");
const QString kCredito = QStringLiteral("C");  // every sale entry credits the cash
// Serves as the status of the sale's own entries and instalments, and also as dsFlag of every cash
// entry built here, including those of card documents whose status is "B".
const QString kDocumentoVenda = QStringLiteral("F");
const QString kRecebivelCartao = QStringLiteral("B");
const QString kHistoricoTransferencia = QStringLiteral("Transferencia no ato da venda");
// The card positions of one sale; the payment is refused before more reach here.
constexpr int kUltimaPosicaoCartao = 6;

// A cash entry of the sale's payment under the given status and person.
TCaixaVenda entradaCaixa(const TContextoVenda& c, const QString& status, int cdPessoa, int nrRecibo, Moeda valor,
                         const QString& extenso)
{
    TCaixaVenda e;
    // The document number comes from the context, so an entry for another document needs a context
    // copy with that number, as GravaLancamentosCartao makes.
    e.dsLancamento = c.dsLancamento;
    e.cdPessoa = cdPessoa;
    e.dtEfetiva = c.agora;
    e.dsStatus = status;
    e.cdPessoa_1 = c.cdOperador;
    e.dtData = c.agora.date();
    e.nrRecibo = nrRecibo;
    e.vlValor = valor;
    e.dsDebCred = kCredito;
    e.dsExtenso = extenso;
    e.dsCaixa = kVendaDeProdutos;
    e.cdTurno = c.cdTurno;
    e.cdCaixa = c.cdCaixa;
    e.dsFlag = kDocumentoVenda;
    return e;
}

void gravaEntradaVenda(const QSqlDatabase& db, const TContextoVenda& c, int nrRecibo, Moeda valor,
                       const QString& extenso)
{
    GravaCaixa(db, entradaCaixa(c, kDocumentoVenda, c.cdCliente, nrRecibo, valor, extenso));
}

// An open instalment of the sale (store or card), nothing paid yet.
TParcelaVenda parcelaEmAberto(const QString& documento, int cdPessoa, const QString& status, int k,
                              const QString& texto, const TPagamentoPedido::Parcela& p)
{
    TParcelaVenda r;
    r.dsLancamento = documento;
    r.cdPessoa = cdPessoa;
    r.dsStatus = status;
    r.nrParcelas = k;
    r.dsDocumento = texto;
    r.vlValor = p.valor;
    r.dtVencimento = p.dataVencimento;
    return r;
}

// The card-receivable document of one card (Lancto status "B").
void gravaDocumentoCartao(const QSqlDatabase& db, const TContextoVenda& c, const QString& numero, int cdPessoa,
                          const TPagamentoPedido::Cartao& cartao)
{
    Consulta q(db);
    // The document row itself carries vlValor 0; the card's amount is found in the cash entry and
    // instalments that GravaLancamentosCartao writes after it.
    q.sql(QStringLiteral(
              "INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, cdTipo, dsUF, vlAcrescimo, dtEmissao, "
              "Dt_Efefiva_E_S, nrParcelas, vlValor, vlDesconto, vlFrete, cdConvenio, CDTIPOCARTAO, cdComissao, "
              "nrFrete, dsEmitente, IND_PGTO, nrBaseCalculoIcms, nrValorIcms, nrBaseIcmsSub, nrIcmsSub, vlvalorProd, "
              "vlIpi_Nota, vlDesPAcessorias, vlSeguro, vlComissao, vlPIS, vlCOFINS) VALUES (:dsLancamento, "
              ":cdPessoa, 'B', 6, :dsUF, 0, :dtEmissao, :dtEmissao, :nrParcelas, 0, 0, 0, :cdConvenio, "
              ":CDTIPOCARTAO, :cdComissao, 9, 'P', '2', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)"))
        .bind(QStringLiteral(":dsLancamento"), numero)
        .bind(QStringLiteral(":cdPessoa"), cdPessoa)
        .bind(QStringLiteral(":dsUF"), c.uf)
        .bind(QStringLiteral(":dtEmissao"), c.agora.date())
        .bind(QStringLiteral(":nrParcelas"), int(cartao.parcelas.size()))
        .bind(QStringLiteral(":cdConvenio"), cartao.codigo)
        .bind(QStringLiteral(":CDTIPOCARTAO"), cartao.codigoTipoCartao);
    // An absent code is stored as NULL rather than 0, and the placeholder gets a value either way.
    if (c.cdComissao) q.bind(QStringLiteral(":cdComissao"), *c.cdComissao);
    else q.bindNulo(QStringLiteral(":cdComissao"));
    q.exec();
}

// The number of the card document at position i: the sale's own for the
// first two, then one more leading zero for each later card, so that two
// cards of one company never share a number; at most ten characters.
QString numeroDocumentoCartao(const QString& dsLancamento, int i, int inicio)
{
    // With inicio 0 and sale "123456", positions 0 and 1 give "123456", position 2 gives "0123456"
    // and position 3 "00123456". The cut to ten keeps the left end, so the zeros stay and final
    // digits drop.
    if (i <= inicio + 1) return dsLancamento;
    return QString(QString(i - inicio - 1, u'0') + dsLancamento).left(10);
}

}  // namespace

QString FormataDocumentoParcela(const QString& documento, int total, int numero)
{
    // The total comes before the number in the parameters but after it in the text. Document
    // "123456", instalment 3 of 12, makes the eleven characters "123456-3/12", stored as
    // "23456-3/12": the cut spares the instalment part.
    const QString texto = QStringLiteral("%1-%2/%3").arg(documento).arg(numero).arg(total);
    return texto.size() > 10 ? texto.right(10) : texto;
}

int TotalParcelas(const TPagamentoPedido& pagamento)
{
    // Without cards, a part paid at once plus four store instalments gives 1 + 4 = 5, so the texts
    // run from 1/5 to 5/5.
    int total = 0;
    if (!pagamento.cartoes.isEmpty())
        total = pagamento.cartoes.first().numeroParcelas;
    else
        total = pagamento.valorPagoAvista() > Moeda() ? 1 : 0;
    if (pagamento.crediario > Moeda()) total += int(pagamento.parcelas.size());
    return total == 0 ? 1 : total;
}

int GravaRecibo(const QSqlDatabase& db, const TContextoVenda& c, const TPagamentoPedido& pagamento,
                const QString& dsDocumento)
{
    const Moeda avista = pagamento.valorPagoAvista();
    if (avista <= Moeda()) return 0;
    TItemRecibo item;
    // The header goes first because it yields the receipt number the item row refers to.
    item.nrRecibo = GravaCabecalhoRecibo(db, c.cdCliente, c.agora.date(), c.cdPagador, avista);
    item.dsLancamento = c.dsLancamento;
    item.dsDocumento = dsDocumento;
    item.vlPagamento = avista;
    item.dtEmissaoDoc = c.agora.date();
    item.dtVencimentoDoc = c.agora.date();
    item.vlValorParcela = avista;
    item.vlAcrescimo = Moeda();
    item.vlDesconto = Moeda();
    GravaItemRecibo(db, item);
    return item.nrRecibo;
}

int GravaParcelas(const QSqlDatabase& db, const TContextoVenda& c, const TPagamentoPedido& pagamento)
{
    const TPagamentoPedido& p = pagamento;
    const int n = TotalParcelas(p);
    const QDate hoje = c.agora.date();
    // One counter numbers all the instalments written here, whatever their kind: after a part paid
    // at once, the first store instalment is number 2.
    int k = 0;
    int nrRecibo = 0;

    if (p.valorPagoAvista() > Moeda()) {
        ++k;
        TParcelaVenda paga;
        paga.dsLancamento = c.dsLancamento;
        paga.cdPessoa = c.cdCliente;
        paga.dsStatus = kDocumentoVenda;
        paga.nrParcelas = k;
        paga.dsDocumento = FormataDocumentoParcela(c.dsLancamento, n, k);
        paga.vlValor = p.valorPagoAvista();
        paga.dtVencimento = hoje;
        // Amortised in full and dated today, this instalment is born settled, unlike those built
        // by parcelaEmAberto.
        paga.vlAmortizado = p.valorPagoAvista();
        paga.dtPagamento = hoje;
        GravaParcela(db, paga);
        // The receipt is written before the cash entries because each of them carries its number.
        nrRecibo = GravaRecibo(db, c, p, paga.dsDocumento);

        if (p.dinheiro > Moeda()) gravaEntradaVenda(db, c, nrRecibo, p.dinheiro, QStringLiteral("Dinheiro"));
        if (p.credito > Moeda()) gravaEntradaVenda(db, c, nrRecibo, p.credito, QStringLiteral("Credito"));
        if (p.transferencia > Moeda())
            for (const TPagamentoPedido::Transferencia& t : p.transferencias)
                gravaEntradaVenda(db, c, nrRecibo, t.valor, QStringLiteral("Depóst Bancário"));
        if (p.cheque > Moeda()) {
            // A cheque amount with no cheques listed still gets one entry, as a cheque at sight;
            // otherwise the loop writes one entry per cheque and this line writes none.
            if (p.cheques.isEmpty()) gravaEntradaVenda(db, c, nrRecibo, p.cheque, QStringLiteral("Ch a Vista"));
            for (const TPagamentoPedido::Cheque& ch : p.cheques)
                gravaEntradaVenda(db, c, nrRecibo, ch.valor,
                                  ch.aVista ? QStringLiteral("Ch a Vista") : QStringLiteral("Ch a Prazo"));
        }
    }

    if (p.crediario > Moeda()) {
        // The whole store part enters as a single cash entry, with receipt 0 because nothing of it
        // has been received yet.
        gravaEntradaVenda(db, c, 0, p.crediario, QStringLiteral("Vend Prazo"));
        for (const TPagamentoPedido::Parcela& parcela : p.parcelas) {
            ++k;
            TParcelaVenda r = parcelaEmAberto(c.dsLancamento, c.cdCliente, kDocumentoVenda, k,
                                              FormataDocumentoParcela(c.dsLancamento, n, k), parcela);
            r.dsObservacao = parcela.observacao;
            GravaParcela(db, r);
        }
    }

    // a single card with nothing else on account is the sale's own instalments;
    // otherwise every card goes to GravaLancamentosCartao
    if (p.cartao > Moeda() && (p.crediario + p.transferencia).zero() && !p.cartoes.isEmpty()) {
        // When several cards come without store part or transfer, only the first is written here
        // and GravaLancamentosCartao starts at the second. Changing one condition alone would
        // write a card twice or leave it out.
        const TPagamentoPedido::Cartao& primeiro = p.cartoes.first();
        gravaEntradaVenda(db, c, 0, primeiro.valor, QStringLiteral("Cartão"));
        for (const TPagamentoPedido::Parcela& parcela : primeiro.parcelas) {
            ++k;
            TParcelaVenda r = parcelaEmAberto(c.dsLancamento, c.cdCliente, kDocumentoVenda, k,
                                              FormataDocumentoParcela(c.dsLancamento, n, k), parcela);
            r.vlDesconto = parcela.desconto;
            GravaParcela(db, r);
        }
    }

    if (p.transferencia > Moeda())
        for (const TPagamentoPedido::Transferencia& t : p.transferencias) {
            // A transfer that names no account leaves no bank movement; its cash entry was handled
            // above.
            if (t.conta.isEmpty()) continue;
            TMovimentoConta m;
            m.nrConta = t.conta;
            m.dtData = hoje;
            m.dsTipo = kCredito;
            m.vlValor = t.valor;
            m.dsCheque = c.dsLancamento;
            m.dsHistorico = kHistoricoTransferencia;
            // Ties the movement to the receipt written earlier in this call, or holds 0 when there
            // was none.
            m.nrRecibo = nrRecibo;
            GravaMovimentoConta(db, m);
        }
    return nrRecibo;
}

void GravaLancamentosCartao(const QSqlDatabase& db, const TContextoVenda& c, const TPagamentoPedido& pagamento)
{
    const TPagamentoPedido& p = pagamento;
    const bool outrosAPrazo = p.crediario + p.transferencia > Moeda();
    if (p.cartao <= Moeda() || p.cartoes.isEmpty() || (p.cartoes.size() == 1 && !outrosAPrazo)) return;

    // Position 0 is skipped when GravaParcelas has already written the first card as the sale's
    // instalments. The upper limit is a position, not a count: starting at 0 allows seven cards,
    // starting at 1 allows six.
    const int inicio = outrosAPrazo ? 0 : 1;
    for (int i = inicio; i < p.cartoes.size() && i <= kUltimaPosicaoCartao; ++i) {
        const TPagamentoPedido::Cartao& cartao = p.cartoes[i];
        // The first document is filed under the customer and later ones under the card's codigo.
        // As the first two share the sale's number, the person is where they can differ.
        const int pessoa = i == inicio ? c.cdCliente : cartao.codigo;
        const QString numero = numeroDocumentoCartao(c.dsLancamento, i, inicio);
        gravaDocumentoCartao(db, c, numero, pessoa, cartao);
        // The copy lets the cash entry carry the card document's number while operator, shift,
        // register and time remain those of the sale.
        TContextoVenda doCartao = c;
        doCartao.dsLancamento = numero;
        GravaCaixa(db, entradaCaixa(doCartao, kRecebivelCartao, pessoa, 0, cartao.valor, QStringLiteral("Cartão")));

        // Each card document counts its own instalments from 1, independently of TotalParcelas and
        // of the counter in GravaParcelas.
        const int total = int(cartao.parcelas.size());
        for (int k = 1; k <= total; ++k) {
            QString texto = FormataDocumentoParcela(numero, total, k);
            // the first two positions have always lost a character here
            if (texto.size() > 6) {
                // For "123456-2/3", position 0 stores "123456-2/" and position 1 stores
                // "23456-2/3"; later positions keep the text whole.
                if (i == 0) texto.chop(1);
                else if (i == 1) texto.remove(0, 1);
            }
            // The instalment number k starts at 1 while the list starts at 0, hence the k - 1.
            TParcelaVenda r = parcelaEmAberto(numero, pessoa, kRecebivelCartao, k, texto, cartao.parcelas[k - 1]);
            r.vlDesconto = cartao.parcelas[k - 1].desconto;
            GravaParcela(db, r);
        }
    }
}
