#pragma once
#include "platform/DadosRelatorio.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>

enum class TipoItem { Rotulo, Campo, Sistema, Expressao, Memo, Forma, Imagem };
enum class Alinhamento { Esquerda, Centro, Direita };
// What a system text shows: the page number, or the moment of the run.
enum class DadoSistema { Pagina, Data, Hora, DataHora };
// A rule is filled across its whole rectangle; a box is its outline.
enum class TipoForma { Linha, Caixa };

// A font by the name the report gives it; drawing maps the families that a
// Debian machine lacks (DesenhoRelatorio::fonte).
struct FonteRelatorio {
    QString familia = QStringLiteral("Arial");
    double pontos = 10;
    bool negrito = false;
    bool operator==(const FonteRelatorio&) const = default;
};

// The colours report layouts name, by those names (clNavy is #000080).
namespace CoresRelatorio {
inline const QColor clBlack(0x00, 0x00, 0x00);
inline const QColor clWhite(0xFF, 0xFF, 0xFF);
inline const QColor clNavy(0x00, 0x00, 0x80);
inline const QColor clRed(0xFF, 0x00, 0x00);
inline const QColor clGreen(0x00, 0x80, 0x00);
inline const QColor clPurple(0x80, 0x00, 0x80);
inline const QColor clMaroon(0x80, 0x00, 0x00);
inline const QColor clTeal(0x00, 0x80, 0x80);
inline const QColor clFuchsia(0xFF, 0x00, 0xFF);
inline const QColor clGray(0x80, 0x80, 0x80);
inline const QColor clBlue(0x00, 0x00, 0xFF);
inline const QColor clYellow(0xFF, 0xFF, 0x00);
inline const QColor clSkyBlue(0xA6, 0xCA, 0xF0);
}  // namespace CoresRelatorio

// A millimetre length from pixels at 96 dpi, the unit report layouts give
// rules and pictures in.
constexpr double mmDePixels(double pixels) { return pixels * 25.4 / 96.0; }

// One thing a band prints. Its properties are public, as a report designer
// shows them: a descendant report or a handler changes them directly. The
// rectangle is in millimetres from the band's top-left corner.
class ItemRelatorio {
public:
    ItemRelatorio(TipoItem tipo, const QString& nome, const QRectF& retangulo)
        : retangulo(retangulo), m_tipo(tipo), m_nome(nome) {}

    TipoItem tipo() const { return m_tipo; }
    const QString& nome() const { return m_nome; }

    QRectF retangulo;
    FonteRelatorio fonte;
    QColor cor = CoresRelatorio::clBlack;
    Alinhamento alinhamento = Alinhamento::Esquerda;
    bool habilitado = true;
    // The rectangle widens to the text's width (keeping its left edge, its
    // right edge when right-aligned, its centre when centred).
    bool cresce = false;
    // The text breaks into lines at the rectangle's width; the item, and its
    // band, grow downwards to hold them.
    bool quebra = false;

    QString texto;             // Rotulo
    QString campo;             // Campo: the column of the current row
    QString mascara;           // Campo: "0", "0.00", "#,##0.00"... (FormataValorRelatorio)
    // Campo: a data set of its own (a heading's store data), read at its
    // first row instead of the report's current row.
    const DadosRelatorio* dadosProprios = nullptr;
    DadoSistema dado = DadoSistema::Pagina;  // Sistema
    std::function<QString(const LinhaRelatorio&)> expressao;  // Expressao
    QStringList linhas;        // Memo
    TipoForma forma = TipoForma::Linha;  // Forma
    QImage imagem;             // Imagem: drawn stretched into the rectangle; none prints nothing

    // Called with the text about to print, which it may change.
    std::function<void(ItemRelatorio&, QString& texto)> aoImprimir;

private:
    TipoItem m_tipo;
    QString m_nome;
};

// A value as a report prints it, in pt_BR. With a numeric mask ("0", "0.0",
// "0.00", "#0.00", "0.000", "#,##0.00": a comma asks for thousands groups,
// the digits after the point are the decimals) the value is taken as an
// exact amount and rounded half away from zero; a "#" after the point is a
// decimal shown only when not zero, and text after the number is printed
// as it stands ("#,##0.## ítens" prints 3 as "3 ítens"). Without one: a date
// "dd/MM/yyyy", a date and time "dd/MM/yyyy hh:mm:ss" (the date alone at
// midnight), an amount its shortest text with a comma, a whole number as it
// is, anything else its text. Null prints as nothing. A mask of other
// characters raises Erro: it is a fault of the report, not of the data.
QString FormataValorRelatorio(const QVariant& valor, const QString& mascara = {});
