#pragma once
#include "platform/BandaRelatorio.h"
#include "platform/ItemRelatorio.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

// What one run of a report produced, page by page, every position in
// millimetres from the paper's top-left corner. Preview, printer, PDF,
// spreadsheet, RTF and the text form are all drawn from it.
struct ItemImpresso {
    QString nome;
    TipoItem tipo = TipoItem::Rotulo;
    QRectF retangulo;
    QString texto;       // as printed, after the item's print handler
    QStringList linhas;  // the text broken into the lines drawn (one for a plain text)
    FonteRelatorio fonte;
    QColor cor;
    Alinhamento alinhamento = Alinhamento::Esquerda;
    TipoForma forma = TipoForma::Linha;
    QImage imagem;
};

struct BandaImpressa {
    TipoBanda tipo = TipoBanda::Detalhe;
    QString nome;
    QRectF retangulo;
    QList<ItemImpresso> itens;
};

struct PaginaImpressa {
    QList<BandaImpressa> bandas;  // in print order
};

struct DocumentoRelatorio {
    QSizeF papel;       // as the page lies (landscape: wider than high)
    QMarginsF margens;  // left, top, right, bottom
    QString titulo;     // the print job's title
    QList<PaginaImpressa> paginas;
};

// The items of a printed band grouped into the lines a reader sees: items
// whose tops lie within 1 mm of each other share a line; lines top to
// bottom, items left to right.
QList<QList<const ItemImpresso*>> LinhasDaBanda(const BandaImpressa& banda);
// The text an item shows as one piece: its lines joined by " / ", and
// "[imagem]" for a picture. Empty for shapes.
QString TextoDoItem(const ItemImpresso& item);

// The text form of a document, the one thing golden files hold. UTF-8; each
// page opens with "=== página N ==="; then one line per printed line of a
// band: "[" + band name + "] " + the texts joined by " | ", a text printed in
// a colour other than black followed by "{#RRGGBB}". Shapes and empty texts
// write nothing.
namespace TextoRelatorio {
QString de(const DocumentoRelatorio& doc);
}
