/*
 * Turns a finished DocumentoRelatorio into a PDF, a spreadsheet or RTF. The PDF is painted page by
 * page through DesenhoRelatorio, while the other two walk the pages, their bands and the lines of
 * LinhasDaBanda and keep just the text. Both drop a line in which textosDaLinha finds nothing, so
 * spreadsheet rows and RTF paragraphs correspond. The RTF body is built before its header, because
 * linhaRtf fills the font and colour tables of TabelasRtf as it goes.
 */
#include "platform/ExportaRelatorio.h"

#include "platform/CodePage1252.h"
#include "platform/DesenhoRelatorio.h"
#include "platform/Erros.h"
#include "platform/PlanilhaXlsx.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <cmath>

namespace {

// 1440 twips to the inch, rounded to the nearest: 210 mm gives 11906.
int twips(double mm) { return int(std::lround(mm / 25.4 * 1440.0)); }

// The texts of a printed line, left to right; pictures and shapes have none.
QStringList textosDaLinha(const QList<const ItemImpresso*>& linha)
{
    QStringList out;
    for (const ItemImpresso* i : linha) {
        // TextoDoItem would give "[imagem]" for a picture, so pictures are passed over before it
        // is asked; shapes fall out below by their empty text.
        if (i->tipo == TipoItem::Imagem) continue;
        const QString t = TextoDoItem(*i);
        if (!t.isEmpty()) out << t;
    }
    return out;
}

QByteArray escapaRtf(const QString& texto)
{
    QByteArray out;
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += char(u);
        } else if (u == u'\n') {
            // The space ends the control word and is swallowed by the reader, so it adds nothing
            // to the text.
            out += "\\line ";
        } else if (u == u'\t') {
            out += "\\tab ";
        } else if (u >= 0x20 && u < 0x7F) {
            out += char(u);
        } else if (u < 0x20) {
            continue;
        } else if (CodePage1252::deByte(uchar(CodePage1252::paraByte(u))) == u) {
            // Only characters that survive the trip to Windows-1252 and back come here: "é"
            // (U+00E9) becomes \'e9.
            out += QByteArrayLiteral("\\'") + QByteArray::number(uchar(CodePage1252::paraByte(u)), 16).rightJustified(2, '0');
        } else {
            out += "\\u" + QByteArray::number(int(int16_t(u))) + '?';
        }
    }
    return out;
}

// Fonts and colours numbered in order of first use. Entries are only appended, since the body
// already holds their numbers.
struct TabelasRtf {
    QStringList fontes;
    QList<QRgb> cores;

    int fonte(const QString& familia)
    {
        if (!fontes.contains(familia)) fontes << familia;
        return int(fontes.indexOf(familia));
    }
    int cor(const QColor& c)
    {
        if (!cores.contains(c.rgb())) cores << c.rgb();
        return int(cores.indexOf(c.rgb())) + 1;  // entry 0 is the reader's default colour
    }
};

QByteArray linhaRtf(const QList<const ItemImpresso*>& linha, double margemEsquerda, TabelasRtf& t)
{
    QByteArray paragrafo = "\\pard\\plain";
    QByteArray corpo;
    int ultimaParada = 0;
    for (const ItemImpresso* i : linha) {
        if (i->tipo == TipoItem::Imagem || i->tipo == TipoItem::Forma) continue;
        const QString texto = TextoDoItem(*i);
        if (texto.isEmpty()) continue;
        const int parada = twips(i->retangulo.left() - margemEsquerda);
        // Stops must advance. With a 10 mm margin, an item at 10 mm gives 0 and no tab, one at
        // 35.4 mm gives a stop at 1440; an item at or before the last stop simply follows the
        // previous text.
        if (parada > ultimaParada) {
            paragrafo += "\\tx" + QByteArray::number(parada);
            corpo += "\\tab";
            ultimaParada = parada;
        }
        // The braces keep the formatting to this item. Size is in half-points (10.5 pt is 21), and
        // the space after the colour number keeps a text starting with digits from being read as
        // part of it.
        corpo += "{\\f" + QByteArray::number(t.fonte(i->fonte.familia)) + "\\fs"
                 + QByteArray::number(int(std::lround(i->fonte.pontos * 2))) + (i->fonte.negrito ? "\\b" : "")
                 + "\\cf" + QByteArray::number(t.cor(i->cor)) + ' ' + escapaRtf(texto) + '}';
    }
    return paragrafo + ' ' + corpo + "\\par\n";
}

void gravaArquivo(const QString& arquivo, const QByteArray& conteudo)
{
    // QSaveFile replaces the target only at commit, so a failed write leaves an existing file as
    // it was.
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size() || !f.commit())
        throw Erro(QStringLiteral("Não foi possível gravar o arquivo %1: %2.").arg(arquivo, f.errorString()));
}

}  // namespace

namespace ExportaRelatorio {

void pdf(const DocumentoRelatorio& doc, const QString& arquivo)
{
    {
        // QPdfWriter says nothing of a file it cannot open: try it first
        QFile teste(arquivo);
        // Opening for writing already empties an existing file, so a later failure does not bring
        // its contents back.
        if (!teste.open(QIODevice::WriteOnly))
            throw Erro(QStringLiteral("Não foi possível gravar o arquivo %1: %2.").arg(arquivo, teste.errorString()));
    }
    QPdfWriter w(arquivo);
    w.setTitle(doc.titulo);
    w.setCreator(QStringLiteral("Vesk Vizeruvo"));
    DesenhoRelatorio::ajustaPagina(w, doc);
    QPainter p;
    if (!p.begin(&w)) throw Erro(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo));
    for (int i = 0; i < doc.paginas.size(); ++i) {
        // begin() has already opened the first page.
        if (i > 0) w.newPage();
        DesenhoRelatorio::pagina(p, w, doc, i);
    }
    if (!p.end()) throw Erro(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo));
}

void planilha(const DocumentoRelatorio& doc, const QString& arquivo)
{
    PlanilhaXlsx x(arquivo);
    // Runs on across bands and pages, so a page break leaves no gap in the sheet.
    int linha = 0;
    for (const PaginaImpressa& p : doc.paginas)
        for (const BandaImpressa& b : p.bandas)
            for (const auto& itens : LinhasDaBanda(b)) {
                const QStringList textos = textosDaLinha(itens);
                if (textos.isEmpty()) continue;
                for (int c = 0; c < textos.size(); ++c) x.texto(linha, c, textos[c]);
                ++linha;
            }
    x.fecha();
}

QByteArray textoRtf(const DocumentoRelatorio& doc)
{
    TabelasRtf t;
    QByteArray corpo;
    for (int p = 0; p < doc.paginas.size(); ++p) {
        if (p > 0) corpo += "\\page\n";
        for (const BandaImpressa& b : doc.paginas[p].bandas)
            for (const auto& itens : LinhasDaBanda(b))
                if (!textosDaLinha(itens).isEmpty()) corpo += linhaRtf(itens, doc.margens.left(), t);
    }

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\n{\\fonttbl";
    // The position in the list is the number that the body's \f refers to.
    for (int f = 0; f < t.fontes.size(); ++f)
        out += "{\\f" + QByteArray::number(f) + "\\fswiss\\fcharset0 " + escapaRtf(t.fontes[f]) + ";}";
    out += "}\n{\\colortbl;";
    for (QRgb c : t.cores)
        out += "\\red" + QByteArray::number(qRed(c)) + "\\green" + QByteArray::number(qGreen(c)) + "\\blue"
               + QByteArray::number(qBlue(c)) + ';';
    out += "}\n";
    const bool paisagem = doc.papel.width() > doc.papel.height();
    out += "\\paperw" + QByteArray::number(twips(doc.papel.width())) + "\\paperh"
           + QByteArray::number(twips(doc.papel.height())) + "\\margl" + QByteArray::number(twips(doc.margens.left()))
           + "\\margr" + QByteArray::number(twips(doc.margens.right())) + "\\margt"
           + QByteArray::number(twips(doc.margens.top())) + "\\margb" + QByteArray::number(twips(doc.margens.bottom()))
           + (paisagem ? "\\landscape" : "") + '\n';
    return out + corpo + "}\n";
}

void rtf(const DocumentoRelatorio& doc, const QString& arquivo) { gravaArquivo(arquivo, textoRtf(doc)); }

}  // namespace ExportaRelatorio
