/*
 * Builds the command text for product labels in one of five layouts, two or three labels side by
 * side. escolhe picks the layout, linhas turns a number of labels into a number of printed rows,
 * and comandos passes the data and the rows to the layout's builder. The builders cut the
 * description first and then drop or escape the characters that would end a field in their printer
 * language. Nothing is sent to a printer here. The one piece of shared state is the script pause.
 */
#include "products/EtiquetasProduto.h"

#include "products/CadastroProduto.h"

#include <QAtomicInt>
#include <QStringList>
#include <cmath>

namespace {

// Milliseconds. Atomic, so it can be read and set from different threads without a lock.
QAtomicInt g_pausaEtiqueta(5000);

// A control character inside a field would end its command line.
QString semControles(const QString& texto)
{
    // Characters below 32 are dropped, not replaced by a space: AB and CD with a tab between them
    // become ABCD.
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto)
        if (c.unicode() >= 32) r.append(c);
    return r;
}

// The Code 128 field carries no ^FH\: its value may hold no command prefix.
QString semPrefixosZpl(const QString& texto)
{
    QString r = semControles(texto);
    r.remove(u'^');
    r.remove(u'~');
    return r;
}

QString etiquetaZpl(const EtiquetasProduto::Dados& d, qint64 n)
{
    using namespace EtiquetasProduto;
    // Cut first, escape after: campoZpl turns one ^ into the three characters \5E, and a later cut
    // would count them as three and could split them.
    const QString d1 = campoZpl(linha1(d.descricao));
    const QString d2 = campoZpl(linha2(d.descricao));
    const QString k = semPrefixosZpl(d.interno);
    // In the Code 128 field >; starts in subset C, which packs digits in pairs, and >6 changes to
    // subset B for the rest. With interno 1234567890123 the field is ^FD>;123456789012>63^FS. The
    // first twelve characters therefore need to be digits, and nothing past the 25th is used.
    const QString barras = QStringLiteral("^FD>;") + k.left(12) + QStringLiteral(">6") + k.mid(12, 13)
                         + QStringLiteral("^FS");
    const QString p = campoZpl(d.preco);
    // The first literal is split after \x10 because a hex escape takes in the hex digits that
    // follow, and the C would be one of them. The same fields stand at three horizontal positions,
    // one per label, so a change to one column has to be made in all three. ^PQ repeats the whole
    // row n times.
    return QStringList{
        QStringLiteral("\x10" "CT~~CD,~CC^~CT~"),
        QStringLiteral("^XA~TA000~JSN^LT0^MNW^MTT^PON^PMN^LH0,0^JMA^PR5,5~SD15^JUS^LRN^CI0^XZ"),
        QStringLiteral("^XA"),
        QStringLiteral("^MMT"),
        QStringLiteral("^PW830"),
        QStringLiteral("^LL0160"),
        QStringLiteral("^LS0"),
        QStringLiteral("^FT582,36^ABN,11,7^FH\\^FD") + d2 + QStringLiteral("^FS"),
        QStringLiteral("^FT297,36^ABN,11,7^FH\\^FD") + d2 + QStringLiteral("^FS"),
        QStringLiteral("^FT582,20^ABN,11,7^FH\\^FD") + d1 + QStringLiteral("^FS"),
        QStringLiteral("^FT9,37^ABN,11,7^FH\\^FD") + d2 + QStringLiteral("^FS"),
        QStringLiteral("^FT297,20^ABN,11,7^FH\\^FD") + d1 + QStringLiteral("^FS"),
        QStringLiteral("^FT9,21^ABN,11,7^FH\\^FD") + d1 + QStringLiteral("^FS"),
        QStringLiteral("^BY2,3,49^FT579,136^BCN,,Y,N"),
        barras,
        QStringLiteral("^BY2,3,49^FT292,136^BCN,,Y,N"),
        barras,
        QStringLiteral("^BY2,3,49^FT3,137^BCN,,Y,N"),
        barras,
        QStringLiteral("^FT583,74^A0N,28,28^FH\\^FDR$") + p + QStringLiteral("^FS"),
        QStringLiteral("^FT295,75^A0N,28,28^FH\\^FDR$") + p + QStringLiteral("^FS"),
        QStringLiteral("^FT8,75^A0N,28,28^FH\\^FDR$") + p + QStringLiteral("^FS"),
        QStringLiteral("^PQ%1,0,1,Y^XZ").arg(n),
    }.join(u'\n');
}

QString etiquetaEplDupla(const EtiquetasProduto::Dados& d, qint64 n)
{
    using namespace EtiquetasProduto;
    const QString c = campoEpl(d.codigo);
    const QString d1 = campoEpl(linha1(d.descricao));
    const QString d2 = campoEpl(linha2Repetida(d.descricao));
    const QString p = campoEpl(QStringLiteral("R$") + d.preco);
    const QString loja = campoEpl(QStringLiteral("FARNE"));
    // campoEpl already supplies the quotes, so the command prefixes end at the comma. There are
    // two columns, near x 24 and x 360, and each carries the bar code and the description twice. P
    // repeats the whole form n times.
    return QStringList{
        QStringLiteral("N"),
        QStringLiteral("q600"),
        QStringLiteral("Q480,24"),
        QStringLiteral("JB"),
        QStringLiteral("D7"),
        QStringLiteral("S2"),
        QStringLiteral("O"),
        QStringLiteral("B356,344,0,1,2,6,43,B,") + c,
        QStringLiteral("B360,128,0,1,2,6,61,B,") + c,
        QStringLiteral("A362,312,0,2,1,1,N,") + d1,
        QStringLiteral("A364,254,0,4,1,1,N,") + p,
        QStringLiteral("A366,90,0,2,1,1,N,") + d1,
        QStringLiteral("A364,220,0,1,1,1,N,") + c,
        QStringLiteral("B24,348,0,1,2,6,43,B,") + c,
        QStringLiteral("B22,126,0,1,2,6,61,B,") + c,
        QStringLiteral("A28,312,0,2,1,1,N,") + d1,
        QStringLiteral("A26,256,0,4,1,1,N,") + p,
        QStringLiteral("A26,88,0,2,1,1,N,") + d1,
        QStringLiteral("A26,222,0,1,1,1,N,") + c,
        QStringLiteral("A120,60,0,3,1,1,N,") + loja,
        QStringLiteral("A438,62,0,3,1,1,N,") + loja,
        QStringLiteral("A26,106,0,2,1,1,N,") + d2,
        QStringLiteral("A366,108,0,2,1,1,N,") + d2,
        QStringLiteral("A30,330,0,2,1,1,N,") + d2,
        QStringLiteral("A354,330,0,2,1,1,N,") + d2,
        QStringLiteral("A26,422,0,1,1,1,N,") + p,
        QStringLiteral("A364,422,0,1,1,1,N,") + p,
        QStringLiteral("P%1").arg(n),
    }.join(u'\n');
}

QString etiquetaDpl(const EtiquetasProduto::Dados& d, qint64 n)
{
    using namespace EtiquetasProduto;
    // Kept apart from the commands: in a single literal the escape would take in the c0000 that
    // follows as further hex digits.
    const QString stx = QStringLiteral("\x02");
    const QString c = campoDpl(d.codigo);
    const QString d1 = campoDpl(linha1(d.descricao));
    const QString d2 = campoDpl(linha2Repetida(d.descricao));
    const QString p = campoDpl(d.preco);
    // L opens the label format and E closes it, so the field lines have to stay between them and
    // carry no STX. The count is padded with zeros to four digits: 7 rows become Q0007.
    return QStringList{
        stx + QStringLiteral("c0000"),
        stx + QStringLiteral("KI503"),
        stx + QStringLiteral("O0220"),
        stx + QStringLiteral("f220"),
        stx + QStringLiteral("KW0394"),
        stx + QStringLiteral("KI7\x01"),
        stx + QStringLiteral("V0"),
        stx + QStringLiteral("L"),
        QStringLiteral("H12"),
        QStringLiteral("PC"),
        QStringLiteral("A2"),
        QStringLiteral("D11"),
        QStringLiteral("191100202230026Desc..:"),
        QStringLiteral("191100202220230Desc..:"),
        QStringLiteral("191100202100029") + d1,
        QStringLiteral("191100201970029") + d2,
        QStringLiteral("191100202090234") + d1,
        QStringLiteral("191100201960234") + d2,
        QStringLiteral("191100500040025R$ ") + p,
        QStringLiteral("191100001330026Data da compra"),
        QStringLiteral("191100001210026Prazo de troca de 30 dias."),
        QStringLiteral("1E3303600310024A") + c,
        QStringLiteral("1E3303600320231A") + c,
        QStringLiteral("191100500040232R$ ") + p,
        QStringLiteral("191100001090026Pecas em promocao, troca apenas"),
        QStringLiteral("191100000970026durante o periodo promocional."),
        QStringLiteral("191100001330230Data da compra"),
        QStringLiteral("191100001210230Prazo de troca de 30 dias."),
        QStringLiteral("191100001090230Pecas em promocao, troca apenas"),
        QStringLiteral("191100000970230durante o periodo promocional."),
        QStringLiteral("1Y1100002190316PB19"),
        QStringLiteral("1Y1100001300094PB20"),
        QStringLiteral("1E3303601460025A") + c,
        QStringLiteral("1Y1100001300300PB22"),
        QStringLiteral("1E3303601460230A") + c,
        QStringLiteral("1Y1100002210112PB24"),
        QStringLiteral("^01"),
        QStringLiteral("Q%1").arg(n, 4, 10, QLatin1Char('0')),
        QStringLiteral("E"),
    }.join(u'\n');
}

QString etiquetaEplTripla(const EtiquetasProduto::Dados& d, qint64 n)
{
    using namespace EtiquetasProduto;
    const QString p = campoEpl(QStringLiteral("R$") + d.preco);
    // The bars and the text under them come from barras here, while the two-column EPL layout with
    // bars takes codigo.
    const QString e = campoEpl(d.barras);
    const QString d1 = campoEpl(linha1(d.descricao));
    const QString d2 = campoEpl(linha2(d.descricao));
    return QStringList{
        QStringLiteral("I8,A,001"),
        QString(),
        QString(),
        QStringLiteral("Q160,024"),
        QStringLiteral("q831"),
        QStringLiteral("rN"),
        QStringLiteral("S4"),
        QStringLiteral("D7"),
        QStringLiteral("ZT"),
        QStringLiteral("JF"),
        QStringLiteral("OD"),
        QStringLiteral("R0,0"),
        QStringLiteral("f100"),
        QStringLiteral("N"),
        QStringLiteral("A244,91,2,4,1,1,N,") + p,
        QStringLiteral("A528,91,2,4,1,1,N,") + p,
        QStringLiteral("A823,91,2,4,1,1,N,") + p,
        QStringLiteral("B246,66,2,1,2,6,46,B,") + e,
        QStringLiteral("B530,66,2,1,2,6,46,B,") + e,
        QStringLiteral("B825,67,2,1,2,6,46,B,") + e,
        QStringLiteral("A244,126,2,1,1,2,N,") + d2,
        QStringLiteral("A526,126,2,1,1,2,N,") + d2,
        QStringLiteral("A244,153,2,1,1,2,N,") + d1,
        QStringLiteral("A820,127,2,1,1,2,N,") + d2,
        QStringLiteral("A526,153,2,1,1,2,N,") + d1,
        QStringLiteral("A821,154,2,1,1,2,N,") + d1,
        QStringLiteral("A245,18,2,2,1,1,N,") + e,
        QStringLiteral("A528,18,2,2,1,1,N,") + e,
        QStringLiteral("A822,18,2,2,1,1,N,") + e,
        QStringLiteral("P%1").arg(n),
    }.join(u'\n');
}

QString etiquetaEplPrateleira(const EtiquetasProduto::Dados& d, qint64 n)
{
    using namespace EtiquetasProduto;
    // Captions and values are joined before campoEpl, so that one pair of quotes encloses the
    // whole line. An empty value leaves its caption in place with nothing after it.
    const QString data = campoEpl(QStringLiteral("Data: ") + d.compra + QStringLiteral("  Prat: ") + d.prateleira);
    const QString cods = campoEpl(QStringLiteral("Cod: ") + d.codigo + QStringLiteral("  Fab: ") + d.fabricante
                                  + QStringLiteral("  Forn: ") + d.fornecedor);
    const QString d1 = campoEpl(linha1(d.descricao));
    const QString d2 = campoEpl(linha2(d.descricao));
    return QStringList{
        QStringLiteral("I8,A,001"),
        QString(),
        QString(),
        QStringLiteral("Q240,024"),
        QStringLiteral("q863"),
        QStringLiteral("rN"),
        QStringLiteral("S3"),
        QStringLiteral("D7"),
        QStringLiteral("ZT"),
        QStringLiteral("JF"),
        QStringLiteral("O"),
        QStringLiteral("R32,0"),
        QStringLiteral("f100"),
        QStringLiteral("N"),
        QStringLiteral("A441,11,0,4,1,1,N,") + campoEpl(QStringLiteral("Auto Pecas Meridolt")),
        QStringLiteral("A14,11,0,4,1,1,N,") + campoEpl(QStringLiteral("Auto Peca Meridolt")),
        QStringLiteral("A420,169,0,2,1,1,N,") + data,
        QStringLiteral("A1,169,0,2,1,1,N,") + data,
        QStringLiteral("A420,131,0,2,1,1,N,") + cods,
        QStringLiteral("A419,84,0,3,1,1,N,") + d2,
        QStringLiteral("A1,131,0,2,1,1,N,") + cods,
        QStringLiteral("A0,83,0,3,1,1,N,") + d2,
        QStringLiteral("A419,56,0,3,1,1,N,") + d1,
        QStringLiteral("A0,54,0,3,1,1,N,") + d1,
        QStringLiteral("P%1").arg(n),
    }.join(u'\n');
}

}  // namespace

namespace EtiquetasProduto {

Layout escolhe(const QString& empresa, const QString& flagEtiqueta)
{
    // Case does not matter, but the whole name must match and spaces are not trimmed. The company
    // is tested first, so the setting counts when none of the four names matches.
    const QString e = empresa.toUpper();
    if (e == u"OSKANE") return Layout::Zpl;
    if (e == u"FARNE") return Layout::EplDupla;
    if (e == u"TOLVIRA") return Layout::Dpl;
    if (e == u"BROSKALENDO") return Layout::EplTripla;
    if (flagEtiqueta.toUpper() == u"MERIDOLT") return Layout::EplPrateleira;
    return Layout::Nenhum;
}

// Nenhum also gives 2, so the result is never 0 and can serve as the divisor n of linhas.
int porLinha(Layout layout) { return layout == Layout::Zpl || layout == Layout::EplTripla ? 3 : 2; }

bool exigeLinhaDaLista(Layout layout)
{
    return layout == Layout::EplDupla || layout == Layout::Dpl || layout == Layout::EplPrateleira;
}

bool pausaAntesDoScript(Layout layout) { return layout == Layout::EplDupla || layout == Layout::Dpl; }

bool avisaScriptAusente(Layout layout)
{
    // For the five real layouts this is the opposite of pausaAntesDoScript, and Nenhum is false in
    // both. A new layout is false in both as well until it is added by name.
    return layout == Layout::Zpl || layout == Layout::EplTripla || layout == Layout::EplPrateleira;
}

bool linhas(const QString& quantidade, int n, qint64* resultado)
{
    bool ok = false;
    const double q = NumeroDigitado(quantidade, &ok);
    // Blank text is refused on its own, n must be positive to divide by, and the 1e12 bound keeps
    // the casts to qint64 in range. On false *resultado is left as it was.
    if (!ok || quantidade.trimmed().isEmpty() || std::abs(q) >= 1e12 || n <= 0) return false;
    const double inteiras = q / n;
    // With 3 labels per row, 6 labels are exactly 2 rows, while 7 give 2.33: the integer division
    // 7 / 3 is 2, and one more row makes 3. A true result does not promise a positive count, as 0
    // labels give 0 rows.
    if (inteiras == std::trunc(inteiras)) *resultado = qint64(inteiras);
    else *resultado = qint64(std::nearbyint(q)) / n + 1;
    return true;
}

QString comandos(Layout layout, const Dados& d, qint64 linhas)
{
    // With no default label, a compiler that checks enum switches can point out a layout added
    // later. Nenhum falls through to the empty string.
    switch (layout) {
    case Layout::Zpl: return etiquetaZpl(d, linhas);
    case Layout::EplDupla: return etiquetaEplDupla(d, linhas);
    case Layout::Dpl: return etiquetaDpl(d, linhas);
    case Layout::EplTripla: return etiquetaEplTripla(d, linhas);
    case Layout::EplPrateleira: return etiquetaEplPrateleira(d, linhas);
    case Layout::Nenhum: break;
    }
    return QString();
}

// For a description of the 25 letters A to Y, linha1 is A to S, linha2 starts at T and
// linha2Repetida at S, since its cut begins one character earlier and so repeats the last letter
// of linha1. A description of 19 characters or fewer gives an empty linha2.
QString linha1(const QString& descricao) { return descricao.left(19).trimmed(); }
QString linha2(const QString& descricao) { return descricao.mid(19, 40).trimmed(); }
QString linha2Repetida(const QString& descricao) { return descricao.mid(18, 40).trimmed(); }

QString campoEpl(const QString& texto)
{
    QString r = semControles(texto);
    // Backslashes go first; done last, the one put before a quote would be doubled and the quote
    // would close the field. The text 5"\2 becomes "5\"\\2" with its outer quotes.
    r.replace(u'\\', QStringLiteral("\\\\"));
    r.replace(u'"', QStringLiteral("\\\""));
    return u'"' + r + u'"';
}

QString campoZpl(const QString& texto)
{
    QString r = semControles(texto);
    r.replace(u'\\', QStringLiteral("\\5C"));
    r.replace(u'^', QStringLiteral("\\5E"));
    r.replace(u'~', QStringLiteral("\\7E"));
    return r;
}

QString campoDpl(const QString& texto) { return semControles(texto); }

// Relaxed order is enough, as no other data is published along with this value.
int pausaDoScript() { return g_pausaEtiqueta.loadRelaxed(); }

// A negative pause is stored as 0, so readers never get a value below zero.
void definePausaDoScript(int milissegundos) { g_pausaEtiqueta.storeRelaxed(qMax(0, milissegundos)); }

}  // namespace EtiquetasProduto
