/*
 * Prints the lines of an order that were not printed yet, as one ticket for each printer code. The
 * order is loaded once, its lines are sorted into groups by printer, each group becomes a text and
 * goes to its script, and the lines dealt with are then marked in the database. Marking comes
 * after printing, so a line whose ticket did not go out is offered again on the next call.
 */
#include "orders/ImprimeComanda.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/DataModulo.h"
#include "core/FuncoesTexto.h"
#include "core/RelogioEstacao.h"
#include "domain/NEGLoja.h"
#include "orders/CodigosPedido.h"
#include "orders/DAOComandaCozinha.h"
#include "platform/ImprimeArquivoTexto.h"
#include "orders/LayoutTexto.h"
#include "platform/Erros.h"
#include "platform/Transacao.h"

#include <QMap>
#include <exception>

namespace {

struct DestinoComanda {
    QString arquivoTexto;
    QString script;
    // Chooses the ticket's heading only, independently of the script: an empty code goes to
    // Print_COZINHA.bat under the bar heading.
    bool tituloCozinha = false;
};

// Where the tickets of a printer code go; none for "N" and any other code.
std::optional<DestinoComanda> destinoDaImpressora(const QString& codigo)
{
    if (codigo == u"L") return DestinoComanda{QStringLiteral("Texto2.txt"), QStringLiteral("Print2.bat"), true};
    if (codigo == u"B") return DestinoComanda{QStringLiteral("Texto.txt"), QStringLiteral("Print_BAR.bat"), false};
    if (codigo == u"C") return DestinoComanda{QStringLiteral("Texto.txt"), QStringLiteral("Print_COZINHA.bat"), true};
    // product registration never writes it, but older rows hold it
    if (codigo.isEmpty())
        return DestinoComanda{QStringLiteral("Texto.txt"), QStringLiteral("Print_COZINHA.bat"), false};
    return std::nullopt;
}

// The name's part on the ticket's own line, and its continuation after it.
constexpr int kNomeComPreco = 22;
// Without the price column the name gets more room: the fields are 6 + 28 + 6 = 40 wide, against 6
// + 22 + 7 + 6 = 41 with prices, the margin not counted.
constexpr int kNomeSemPreco = 28;
constexpr int kContinuacaoNome = 22;

// Appends one order line to the ticket: its own row, then ingredient groups, remarks and side
// items. A name gets at most two rows and the rest is dropped: of 55 characters, 22 + 22 are
// printed with prices and 28 + 22 without.
void blocoDaLinha(QStringList& t, const TLinhaComanda& l, bool precos, const QString& m)
{
    const QString codigo = LayoutTexto::campo(QString::number(l.item.cdProduto), 6);
    const QString qtd = FormataValor(gCasasQtd, l.item.nrQtd);
    const int nome = precos ? kNomeComPreco : kNomeSemPreco;
    if (precos)
        t << m + codigo + LayoutTexto::campo(l.nmProduto.left(nome), nome) + LayoutTexto::campo(qtd, 7)
                 + LayoutTexto::campoADireita(FormataValor(gCasasPreco, l.item.valorLiquido()), 6);
    else
        t << m + codigo + LayoutTexto::campo(l.nmProduto.left(nome), nome) + LayoutTexto::campoADireita(qtd, 6);
    if (l.nmProduto.size() > nome)
        t << QString(6, u' ') + LayoutTexto::campo(l.nmProduto.mid(nome, kContinuacaoNome), kContinuacaoNome);

    for (const TGrupoIngredientesComanda& g : l.grupos) {
        t << QString(7, u' ') + m + g.nmNome;
        for (const QString& i : g.ingredientes) t << QString(10, u' ') + m + i;
    }

    const QStringList obs = LayoutTexto::pedacos(l.item.observacao.toUpper(), 36, 5);
    // The label and the blanks that replace it on later pieces are both 7 characters, which keeps
    // the remark's pieces aligned.
    for (int i = 0; i < obs.size(); ++i)
        t << (i == 0 ? QStringLiteral("Obs:   ") : QString(7, u' ')) + m + obs[i];

    // Side items show a quantity but no value, even when prices are on; the row is 6 + 19 + 3 + 13
    // = 41 wide, like a priced row.
    for (const TAcompanhamentoComanda& a : l.acompanhamentos) {
        t << m + QString(6, u' ') + LayoutTexto::campo(a.nmProduto, 19)
                 + LayoutTexto::campoADireita(QString::number(a.acompanhamento.nrQtd), 3) + QString(13, u' ');
        for (const QString& p : LayoutTexto::pedacos(a.acompanhamento.observacao.toUpper(), 40, 3))
            t << QString(10, u' ') + m + p;
    }
}

QString textoDaComanda(const TPedidoComanda& p, const QString& nrOrcamento, bool tituloCozinha,
                       const QList<const TLinhaComanda*>& linhas, bool precos)
{
    const QString m = LayoutTexto::margem();
    QStringList t;
    t << m + LayoutTexto::separador();
    t << m + (tituloCozinha ? QStringLiteral("          C  O  Z  I  N  H  A")
                            : QStringLiteral("                 B  A  R"));
    t << m + LayoutTexto::separador();
    if (p.tipoPedido == TipoPedido::Mesa) {
        t << m + QStringLiteral("MESA:    ") + p.cdMesa;
        if (!p.nrComanda.isEmpty()) t << m + QStringLiteral("COMANDA: ") + p.nrComanda;
    } else if (p.tipoPedido == TipoPedido::Balcao) {
        t << m + QStringLiteral("BALCAO") << m + QStringLiteral("CLIENTE: ") + p.nmCliente;
    } else if (p.tipoPedido == TipoPedido::Delivery) {
        t << m + QStringLiteral("DELIVERY") << m + QStringLiteral("CLIENTE: ") + p.nmCliente
          << m + QStringLiteral("BAIRRO:  ") + p.dsBairro;
    }
    // This is the workstation's time when the ticket is built, not the time of the order.
    t << m + QStringLiteral("DATA:    ") + RelogioEstacao::agora().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    t << m + QStringLiteral("PEDIDO:  ") + nrOrcamento;
    t << m + LayoutTexto::separador();
    t << m + (precos ? QStringLiteral("COD   DESCRICAO             QTD     VALOR")
                     : QStringLiteral("COD   DESCRICAO                       QTD"));
    t << m + LayoutTexto::separador();
    Moeda total;
    // The total covers this ticket's lines only: if an order has 30,00 for the kitchen and 12,00
    // for the bar, each ticket shows its own amount and neither shows 42,00.
    for (const TLinhaComanda* l : linhas) {
        blocoDaLinha(t, *l, precos, m);
        total += l->item.valorLiquido();
    }
    t << m + LayoutTexto::separador();
    if (precos) {
        t << m + QStringLiteral("TOTAL: ") + LayoutTexto::campoADireita(FormataValor(gCasasPreco, total), 34);
        t << m + LayoutTexto::separador();
    }
    if (!p.dsMemo.isEmpty()) t << m + QStringLiteral("Observações:") << p.dsMemo;
    // three blank lines and one more feed the paper past the cutter, then
    // the printer's cut command
    t << QString() << QString() << QString() << QString();
    // join puts line ends between entries only, so the last one needs its own before the escape
    // sequence.
    return t.join(LayoutTexto::FimDeLinha) + LayoutTexto::FimDeLinha + QChar(27) + u'm';
}

// Swallows an Erro of its own, so a failed marking cannot replace the print failure that
// ImprimeComanda rethrows after calling this.
void marcaLinhasImpressas(int nrOrcamento, const QList<int>& linhas)
{
    if (linhas.isEmpty()) return;
    try {
        Transacao t(DModulo->Conexao);
        TDAOComandaCozinha::marcaImpressas(nrOrcamento, linhas);
        t.commit();
    } catch (const Erro&) {
        // the lines stay unmarked and print again on the next call
    }
}

}  // namespace

void ImprimeComanda(const QString& nrOrcamento)
{
    bool numero = false;
    // Blanks around the number are accepted; empty, non-numeric or overflowing text makes the
    // conversion fail, and the call ends silently.
    const int nr = nrOrcamento.trimmed().toInt(&numero);
    if (!numero) return;
    // The groups below hold pointers into pedido.linhas, so pedido must stay alive and unchanged
    // until the tickets are printed.
    const TPedidoComanda pedido = TDAOComandaCozinha::getPedido(nr);
    const bool precos = TNEGLoja::getConfiguracaoExibirPrecoTotalComandaCozinha();

    QList<int> impressas;
    QMap<QString, QList<const TLinhaComanda*>> porImpressora;  // codes by letter
    for (const TLinhaComanda& l : pedido.linhas) {
        if (l.item.impresso) continue;
        // Cancelled lines, lines without a printer and codes without a destination get no ticket
        // but are still marked, so later calls skip them. The printer is tested before it is
        // dereferenced.
        const bool semComanda = l.item.dsSituacao == SituacaoItem::Cancelado || !l.impressora
            || !destinoDaImpressora(*l.impressora);
        if (semComanda) impressas << l.item.cdIteLcto;
        else porImpressora[*l.impressora] << &l;
    }

    std::exception_ptr falha;
    try {
        for (auto it = porImpressora.cbegin(); it != porImpressora.cend(); ++it) {
            // Always has a value here, because the loop above grouped only codes that have a
            // destination.
            const DestinoComanda d = *destinoDaImpressora(it.key());
            const QString texto = textoDaComanda(pedido, nrOrcamento, d.tituloCozinha, it.value(), precos);
            // A refused print leaves its lines unmarked and goes on to the next printer.
            if (!ImprimeArquivoTexto(texto, d.arquivoTexto, d.script, true, true, 1)) continue;
            for (const TLinhaComanda* l : it.value()) impressas << l->item.cdIteLcto;
        }
    } catch (const Erro&) {
        // An Erro ends the loop but is kept until the marking is done. With codes B, C and L,
        // taken in that order, a failure at C leaves B's lines to be marked, while those of C and
        // L stay unmarked for the next call.
        falha = std::current_exception();
    }
    marcaLinhasImpressas(nr, impressas);
    if (falha) std::rethrow_exception(falha);
}
