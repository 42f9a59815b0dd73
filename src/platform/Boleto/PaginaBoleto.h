#pragma once
#include "platform/Boleto/TituloBoleto.h"

#include <QList>
#include <QRectF>
#include <QString>

class QPagedPaintDevice;
class QPainter;

// A boleto page as a list of what is drawn on it, in millimetres from the
// top left of an A4 page, so that the printer and the PDF are drawn by one
// routine and a test can read what the page says and where.
namespace BoletoMotor {

struct ElementoPagina {
    enum class Tipo { Texto, Linha, Barras, Imagem };
    Tipo tipo = Tipo::Texto;
    QRectF area;              // mm
    QString texto;            // Texto: the text; Imagem: the file
    double pontos = 7;        // font size
    bool negrito = false;
    bool direita = false;     // aligned right in its area
    QList<int> modulos;       // Barras: module widths, bar first
};

// The page of one title of the job, laid out by the job's print layout.
QList<ElementoPagina> montaPagina(const Lote& lote, const Titulo& titulo);
// Draws the elements on a painter whose device has `pontosPorMm` device
// points per millimetre.
void pintaPagina(QPainter& p, const QList<ElementoPagina>& elementos, double pontosPorMm);
// Every title on a page of its own (A4 portrait), on a printer or a PDF writer.
void desenhaLote(const Lote& lote, QPagedPaintDevice& dispositivo);
// The job as a PDF file; raises Erro when it cannot be written.
void salvaPdf(const Lote& lote, const QString& arquivo);

}  // namespace BoletoMotor
