#pragma once
#include "platform/DocumentoRelatorio.h"

#include <QFont>
#include <QPointF>
#include <QString>
#include <QStringList>

class QPagedPaintDevice;
class QPainter;

// Measuring and drawing report pages. Texts are measured without hinting,
// so a text measured here takes the same room on screen, paper and PDF.
namespace DesenhoRelatorio {

// The font drawn for a report font: Tahoma and Arial, absent from a Debian
// machine, become DejaVu Sans at the same size.
QFont fonte(const FonteRelatorio& f);

double larguraMm(const FonteRelatorio& f, const QString& texto);
double alturaLinhaMm(const FonteRelatorio& f);
// The text broken at blanks (and at its own line ends) into lines no wider
// than larguraMm; a word wider than that stands alone on its line.
QStringList quebraLinhas(const FonteRelatorio& f, const QString& texto, double larguraMm);

// Draws one page of the document at the painter's device resolution.
// origemPx is where the paper's top-left corner lies in the painter's
// coordinates.
void pagina(QPainter& p, const DocumentoRelatorio& doc, int indice, const QPointF& origemPx = {});
// The same on a printer or PDF writer, whose painter starts at the
// printable area unless the device prints the full page.
void pagina(QPainter& p, QPagedPaintDevice& dispositivo, const DocumentoRelatorio& doc, int indice);

// Sets a printer or PDF writer to the document's paper, orientation and
// margins.
void ajustaPagina(QPagedPaintDevice& dispositivo, const DocumentoRelatorio& doc);

}  // namespace DesenhoRelatorio
