/*
 * Measures report texts in millimetres and paints laid-out pages on any painter. Both sides take
 * their font from fonte(), which is what makes a measured line break hold when drawn. A page's
 * items are scaled from millimetres to device pixels by Escala and drawn in document order, later
 * ones over earlier ones. For a printer or PDF writer ajustaPagina comes first, because the
 * device's page layout decides where the page's origin falls.
 */
#include "platform/DesenhoRelatorio.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

namespace {

// Measures at a printer's resolution; without hinting the advances scale
// linearly, so any other resolution draws the same widths.
constexpr double kDpiMedida = 1200.0;

// By value: a later insert may move the cached entries.
QFontMetricsF metricas(const FonteRelatorio& f)
{
    static QHash<QString, QFontMetricsF> cache;
    // The key must carry every property that fonte() reads, or two different fonts would share one
    // set of metrics.
    const QString chave = f.familia + u'|' + QString::number(f.pontos) + (f.negrito ? u"|b" : u"|");
    auto it = cache.constFind(chave);
    if (it != cache.constEnd()) return *it;
    // The single pixel only carries a resolution: 1200 dots per inch is 47244 per metre.
    static QImage dispositivo = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        const int pontosPorMetro = qRound(kDpiMedida / 0.0254);
        img.setDotsPerMeterX(pontosPorMetro);
        img.setDotsPerMeterY(pontosPorMetro);
        return img;
    }();
    const QFontMetricsF m(DesenhoRelatorio::fonte(f), &dispositivo);
    cache.insert(chave, m);
    return m;
}

double mmDe(double pixelsMedida) { return pixelsMedida * 25.4 / kDpiMedida; }

Qt::Alignment alinhamentoQt(Alinhamento a)
{
    switch (a) {
    case Alinhamento::Centro: return Qt::AlignHCenter;
    case Alinhamento::Direita: return Qt::AlignRight;
    case Alinhamento::Esquerda: break;
    }
    return Qt::AlignLeft;
}

// Pixels per millimetre on each axis, plus the paper's corner in pixels. At 300 dpi x is about
// 11.81, so an item 10 mm from the left starts 118 pixels after the origin.
struct Escala {
    double x;
    double y;
    QPointF origem;
    QRectF emPixels(const QRectF& mm) const
    {
        return QRectF(origem.x() + mm.left() * x, origem.y() + mm.top() * y, mm.width() * x, mm.height() * y);
    }
};

void desenhaItem(QPainter& p, const Escala& e, const ItemImpresso& i)
{
    const QRectF r = e.emPixels(i.retangulo);
    switch (i.tipo) {
    case TipoItem::Forma:
        if (i.forma == TipoForma::Linha) {
            // A line is a filled rectangle, so its thickness is the rectangle's own height or
            // width.
            p.fillRect(r, i.cor);
        } else {
            QPen caneta(i.cor);
            // Never thinner than one device pixel, so a frame stays visible at screen resolution.
            caneta.setWidthF(qMax(1.0, e.x * mmDePixels(1)));
            p.setPen(caneta);
            p.setBrush(Qt::NoBrush);
            p.drawRect(r);
        }
        return;
    case TipoItem::Imagem:
        p.drawImage(r, i.imagem);
        return;
    default:
        break;
    }
    p.setFont(DesenhoRelatorio::fonte(i.fonte));
    p.setPen(i.cor);
    // The step between lines is the measured line height. With 4 mm lines the third one starts 8
    // mm below the top. The lines come already broken, and TextSingleLine keeps Qt from breaking
    // them again.
    const double alturaLinha = DesenhoRelatorio::alturaLinhaMm(i.fonte) * e.y;
    for (int n = 0; n < i.linhas.size(); ++n) {
        const QRectF linha(r.left(), r.top() + n * alturaLinha, r.width(), alturaLinha);
        p.drawText(linha, int(alinhamentoQt(i.alinhamento) | Qt::AlignTop | Qt::TextSingleLine), i.linhas[n]);
    }
}

}  // namespace

namespace DesenhoRelatorio {

QFont fonte(const FonteRelatorio& f)
{
    const bool semNoSistema = f.familia.compare(QStringLiteral("Tahoma"), Qt::CaseInsensitive) == 0
                              || f.familia.compare(QStringLiteral("Arial"), Qt::CaseInsensitive) == 0;
    QFont q(semNoSistema ? QStringLiteral("DejaVu Sans") : f.familia);
    q.setPointSizeF(f.pontos);
    q.setBold(f.negrito);
    // Hinting and kerning would both shift advances with the resolution or the letter pair; widths
    // measured at 1200 dpi must hold on every device.
    q.setHintingPreference(QFont::PreferNoHinting);
    q.setKerning(false);
    return q;
}

double larguraMm(const FonteRelatorio& f, const QString& texto) { return mmDe(metricas(f).horizontalAdvance(texto)); }

double alturaLinhaMm(const FonteRelatorio& f) { return mmDe(metricas(f).lineSpacing()); }

// Fills each line greedily, word by word. Runs of blanks shrink to one, and an empty text gives
// one empty line.
QStringList quebraLinhas(const FonteRelatorio& f, const QString& texto, double largura)
{
    QStringList out;
    const QStringList paragrafos = QString(texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    for (const QString& paragrafo : paragrafos) {
        QString linha;
        for (const QString& palavra : paragrafo.split(u' ', Qt::SkipEmptyParts)) {
            const QString tentativa = linha.isEmpty() ? palavra : linha + u' ' + palavra;
            // The first word is taken unmeasured; otherwise a word too wide would leave an empty
            // line before it.
            if (linha.isEmpty() || larguraMm(f, tentativa) <= largura) {
                linha = tentativa;
            } else {
                out << linha;
                linha = palavra;
            }
        }
        // Added even when empty, so a blank line in the text keeps its height.
        out << linha;
    }
    return out;
}

void pagina(QPainter& p, const DocumentoRelatorio& doc, int indice, const QPointF& origemPx)
{
    if (indice < 0 || indice >= doc.paginas.size()) return;
    // Point-sized fonts follow the logical resolution as well, so texts and rectangles grow
    // together.
    const Escala e{p.device()->logicalDpiX() / 25.4, p.device()->logicalDpiY() / 25.4, origemPx};
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const BandaImpressa& b : doc.paginas[indice].bandas)
        for (const ItemImpresso& i : b.itens) desenhaItem(p, e, i);
    p.restore();
}

void pagina(QPainter& p, QPagedPaintDevice& dispositivo, const DocumentoRelatorio& doc, int indice)
{
    const QPageLayout layout = dispositivo.pageLayout();
    const int dpi = dispositivo.logicalDpiX();
    // Gives the paper's corner as seen from the printable area. With 10 mm margins at 300 dpi it
    // is about -118 on both axes, so an item at 10 mm lands on the painter's zero. In full page
    // mode both rectangles agree and the origin is zero.
    const QPointF origem = layout.fullRectPixels(dpi).topLeft() - layout.paintRectPixels(dpi).topLeft();
    pagina(p, doc, indice, origem);
}

void ajustaPagina(QPagedPaintDevice& dispositivo, const DocumentoRelatorio& doc)
{
    // QPageLayout wants the upright size and turns it itself: 297 x 210 goes in as 210 x 297 with
    // Landscape. Passed as it is, it would be turned back upright.
    const bool paisagem = doc.papel.width() > doc.papel.height();
    const QSizeF retrato = paisagem ? doc.papel.transposed() : doc.papel;
    dispositivo.setPageLayout(QPageLayout(QPageSize(retrato, QPageSize::Millimeter),
                                          paisagem ? QPageLayout::Landscape : QPageLayout::Portrait, doc.margens,
                                          QPageLayout::Millimeter));
}

}  // namespace DesenhoRelatorio
