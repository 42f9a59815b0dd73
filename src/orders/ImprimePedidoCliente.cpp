/*
 * Reads one order and the store's data, then appends the receipt block by block to a single list
 * of lines, which becomes the caller's text only at the very end. The block writers share nothing
 * but that list and the margin m handed to them, so the order of the calls in ImprimePedidoCliente
 * is the order on paper. The kind of order picks either the table block or the one for deliveries
 * and counter orders, which in turn brings in the address block for a delivery.
 * ReciboCliente::itens must run before pagamentoETotais, because the amount it returns goes into
 * the totals.
 */
#include "orders/ImprimePedidoCliente.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/FuncoesTexto.h"
#include "core/RelogioEstacao.h"
#include "domain/NEGEndereco.h"
#include "domain/NegHoraEntrega.h"
#include "orders/CodigosPedido.h"
#include "orders/DAOPedidoCliente.h"
#include "orders/LayoutTexto.h"
#include "orders/ReciboCliente.h"
#include "platform/Datas.h"
#include "platform/Mensagens.h"

namespace {

using ReciboCliente::Linhas;

// Date and time as the receipt prints them; empty for a missing progress row.
QString dataHoraDoRecibo(const QDateTime& dt) { return dt.isValid() ? Datas::dataHora(dt) : QString(); }

// The promised delivery in the locale's date-and-time form, which leaves the
// time out at midnight.
QString entregaPrevista(const QDateTime& dt)
{
    if (!dt.isValid()) return QString();
    // Exactly 00:00 prints the date alone, while 00:01 prints date and time.
    return dt.time() == QTime(0, 0) ? Datas::texto(dt.date()) : Datas::dataHora(dt);
}

void cabecalhoDaLoja(Linhas& t, const TLojaRecibo& loja, const QString& m)
{
    const QString nome = gNmEmpresa.texto();
    t << m + LayoutTexto::separador();
    // Half of what the name leaves of 42 columns goes in front of it: a name of 20 characters gets
    // (42 - 20) / 2 = 11 blanks. The floor of 0 keeps a longer name from asking for a negative
    // count.
    t << m + QString(qMax<qsizetype>(0, (42 - nome.size()) / 2), u' ') + RetiraAcento(nome);
    t << m + loja.dsEndereco + QStringLiteral(", ") + loja.dsNumero;
    t << m + loja.dsBairro + QStringLiteral(", ") + loja.dsCidade + QStringLiteral(", ") + loja.dsUF;
    t << m + QStringLiteral("CNPJ: ") + FormataCpfCnpj(loja.dsCgc);
    t << m + QStringLiteral("TEL: ") + loja.dsTelefone;
    t << m + LayoutTexto::separador();
}

// Table orders, and any kind other than delivery and counter.
void blocoDaMesa(Linhas& t, const TPedidoRecibo& p, const QString& nrOrcamento, const QString& nrComanda,
                 const QString& m)
{
    const QDateTime agora = RelogioEstacao::agora();
    // Whole minutes between the order's date and now: 150 seconds print as 2. The absolute value
    // keeps the figure positive when the order's date lies ahead of this workstation's clock, and
    // an order without a valid date counts as 0.
    const qint64 minutos = p.dtDataPedido.isValid() ? qAbs(p.dtDataPedido.secsTo(agora)) / 60 : 0;
    t << m + QStringLiteral("MESA: ") + p.cdMesa;
    t << m + QStringLiteral("PERMANENCIA: ") + QString::number(minutos) + QStringLiteral(" minutos");
    // With a nrComanda the date shown is the order's own; without one it is the present moment,
    // from the same clock reading that gave the stay.
    if (!nrComanda.isEmpty()) {
        t << m + QStringLiteral("DATA: ") + dataHoraDoRecibo(p.dtDataPedido);
        t << m + QStringLiteral("Pedido: ") + nrOrcamento + QStringLiteral("    Comanda: ") + nrComanda;
    } else {
        t << m + QStringLiteral("Pedido: ") + nrOrcamento;
        t << m + QStringLiteral("DATA: ") + Datas::dataHora(agora);
    }
    t << QString();
}

// "HORA DA ENTREGA" of a delivery or counter order with a delivery window.
void janelaDeEntrega(Linhas& t, const TPedidoRecibo& p)
{
    const std::optional<THoraEntrega> h = TNegHoraEntrega::GetHoraEntrega(p.idHoraEntrega);
    if (!h) return;
    t << QStringLiteral("HORA DA ENTREGA: ") + h->hrInicial.toString(QStringLiteral("hh:mm")) + QStringLiteral(" as ")
            + h->hrFinal.toString(QStringLiteral("hh:mm"));
}

// The pieces after the first of a long text, each trimmed, the empty ones
// left out, under the label's nine columns.
void continuacoes(Linhas& t, const QStringList& pecas, const QString& m)
{
    for (const QString& p : pecas)
        if (!p.trimmed().isEmpty()) t << m + QString(9, u' ') + p.trimmed();
}

void blocoDoEndereco(Linhas& t, const TPedidoRecibo& p, const TLojaRecibo& loja, const QString& m)
{
    // The main address comes through the facade already without accents;
    // passing it again would spoil its escaped quotes. The delivery one
    // comes as typed. A delivery address asked for and not registered
    // leaves the main one.
    std::optional<TEndereco> entrega;
    if (p.tipoEndereco != 0) entrega = TNEGEndereco::GetEnderecoEntrega(p.cdCliente);
    const TEndereco e = entrega ? *entrega : TNEGEndereco::GetEnderecoPrincipal(p.cdCliente);
    // Tests the same optional that chose the address, so the text and its treatment cannot
    // disagree.
    const auto limpo = [&entrega](const QString& s) { return entrega ? RetiraAcento(s) : s; };

    if (loja.agendaEntregaDelivery) t << m + QStringLiteral("DT ENTREGA: ") + entregaPrevista(p.dtEntregaPrevista);
    janelaDeEntrega(t, p);
    // The address's own name wins. The order's customer name stands in when that is empty, and
    // limpo does not cover it, so its accents are removed here.
    const QString nome = e.nomePessoa.isEmpty() ? RetiraAcento(p.nmCliente) : e.nomePessoa;
    t << m + QStringLiteral("NOME...: ") + CompletaEspacosDireita(nome, 33);
    t << m + QStringLiteral("CPF/CNJP: ") + p.documento;
    const QString rua = limpo(e.nmLogradouro);
    // Nine columns of label and 32 of text fill the 41 of the layout. A street of 70 characters
    // prints characters 0 to 31 here, then 32 to 63 and 64 to 69 as continuations; the last piece
    // takes whatever is left, so no text is dropped.
    t << m + QStringLiteral("END....: ") + rua.left(32);
    continuacoes(t, {rua.mid(32, 32), rua.mid(64)}, m);
    t << m + QStringLiteral("NUMERO.: ") + e.nrNumero;
    t << m + QStringLiteral("CEP....: ") + e.dsCep;
    t << m + QStringLiteral("BAIRRO.: ") + CompletaEspacosDireita(limpo(e.dsBairro), 33);
    const QString complemento = limpo(e.dsComplemento);
    t << m + QStringLiteral("PROXIMO: ") + complemento.left(32);
    // At most six lines in all, the last one starting at character 160 and taking the rest.
    continuacoes(t, {complemento.mid(32, 32), complemento.mid(64, 32), complemento.mid(96, 32),
                     complemento.mid(128, 32), complemento.mid(160)},
                 m);
    // The address's phone ends the block. Only when it has none are the order's phones listed, the
    // first under the label and the others aligned below it.
    if (!e.telefone.isEmpty()) {
        t << m + QStringLiteral("TEL....: ") + CompletaEspacosDireita(e.telefone, 33);
        return;
    }
    for (int i = 0; i < p.telefones.size(); ++i)
        t << m + (i == 0 ? QStringLiteral("FONE...: ") : QString(9, u' ')) + p.telefones[i];
}

// Delivery and counter orders.
void blocoDeEntregaOuBalcao(Linhas& t, const TPedidoRecibo& p, const QString& nrOrcamento, const TLojaRecibo& loja,
                            const QString& m)
{
    const bool delivery = p.tipoPedido == TipoPedido::Delivery;
    const bool cancelado = p.dsFlag == FlagPedido::Cancelado;
    const QString atendente = m + QStringLiteral("ATENDENTE: ") + RetiraAcento(p.nmAtendente);
    // The heading follows dsEntregaResidencia, not the kind of order, so a delivery that is not
    // taken to the home gets the counter heading. In both branches a cancelled order shows the
    // cancellation banner instead.
    if (p.dsEntregaResidencia != AndamentoPedido::EntregaNaResidencia) {
        t << m + (cancelado ? QStringLiteral(" ********** C A N C E L A D A ********** ")
                            : QStringLiteral("   E N T R E G A   N O   B A L C A O "));
        t << m + LayoutTexto::separador() << atendente;
        if (!delivery) {
            t << m + QStringLiteral("CLIETNE..: ") + RetiraAcento(p.nmCliente);
            t << m + QStringLiteral("CPF/CNJP.: ") + p.documento;
        }
        t << QStringLiteral("DATA.....: ") + dataHoraDoRecibo(p.dtDataPedido);
    } else {
        t << m + (cancelado ? QStringLiteral(" ********** C A N C E L A D A ********** ")
                            : QStringLiteral(" E N T R E G A   E M   D O M I C I L I O "));
        t << m + LayoutTexto::separador() << atendente;
    }
    if (delivery)
        t << m + QStringLiteral("SEQ.DIA: ") + p.nrOrcamentoDia + QStringLiteral(" DATA: ")
                + dataHoraDoRecibo(p.dtDataPedido);
    t << m + QStringLiteral("PEDIDO...: ") + nrOrcamento;
    if (delivery) {
        blocoDoEndereco(t, p, loja, m);
    } else {
        janelaDeEntrega(t, p);
        // last() needs a non-empty list, hence the test. Of several phones only the final one is
        // printed.
        t << m + QStringLiteral("Fone.....: ") + (p.telefones.isEmpty() ? QString() : p.telefones.last());
    }
}

void memoEFim(Linhas& t, const TPedidoRecibo& p, const TLojaRecibo& loja, const QString& m)
{
    if (!p.dsMemo.isEmpty()) {
        t << m + QStringLiteral("Observações:");
        // Five slices of 40 characters, 200 in all. A note of 90 gives 40, 40, 10 and two empty
        // lines, since mid past the end yields an empty string.
        for (int i = 0; i < 5; ++i) t << p.dsMemo.mid(i * 40, 40);
    }
    if (p.tipoPedido == TipoPedido::Delivery)
        t << m + QStringLiteral("x") << m + QString(LayoutTexto::Largura, u'-')
          << m + QStringLiteral("               (ASSINATURA)              ");
    t << QString() << m + RetiraAcento(loja.dsMenPromocional);
    // six empty lines and one more feed the paper past the cutter
    for (int i = 0; i < 7; ++i) t << QString();
}

}  // namespace

void ImprimePedidoCliente(const QString& nrOrcamento, const QString& nrComanda, const TPagamentoPedido* pagamento,
                          QString& texto)
{
    bool numero = false;
    const int nr = nrOrcamento.trimmed().toInt(&numero);
    // A number that does not parse never reaches the database and is answered like an order that
    // was not found.
    const std::optional<TPedidoRecibo> pedido = numero ? TDAOPedidoCliente::getPedido(nr) : std::nullopt;
    if (!pedido) {
        texto.clear();
        Mensagem::informacao(QStringLiteral("Lançamento não encontrado!"));
        return;
    }
    const TPedidoRecibo& p = *pedido;
    const TLojaRecibo loja = TDAOPedidoCliente::getLoja();
    const QString m = LayoutTexto::margem();

    Linhas t;
    cabecalhoDaLoja(t, loja, m);
    if (p.tipoPedido == TipoPedido::Delivery || p.tipoPedido == TipoPedido::Balcao)
        blocoDeEntregaOuBalcao(t, p, nrOrcamento, loja, m);
    else
        blocoDaMesa(t, p, nrOrcamento, nrComanda, m);
    const Moeda itens = ReciboCliente::itens(t, p, loja.cdServico, m);
    ReciboCliente::pagamentoETotais(t, p, pagamento, itens, m);
    memoEFim(t, p, loja, m);
    // join puts the line ending only between lines, so one more closes the last line before ESC m.
    // Apart from the not-found branch this is the only assignment to texto, which is why a failure
    // in any earlier read leaves it as it was.
    texto = t.join(LayoutTexto::FimDeLinha) + LayoutTexto::FimDeLinha + QChar(27) + u'm';
}
