#pragma once
#include <QString>

// The command files of the shop's label printers. Each installation has one
// printer and one layout; the text is built here from the product window's
// fields and the number of label rows, and the window writes it out.
namespace EtiquetasProduto {

enum class Layout {
    Nenhum,
    Zpl,            // OSKANE: three across
    EplDupla,       // FARNE: two across, shop word and prices
    Dpl,            // TOLVIRA: two across, exchange terms
    EplTripla,      // BROSKALENDO: three across, rotated
    EplPrateleira,  // MERIDOLT (by the label flag): two across, shelf and codes
};

// The installation's identifier wins over the label flag; both compared
// upper-cased.
Layout escolhe(const QString& empresa, const QString& flagEtiqueta);
int porLinha(Layout layout);
// Whether the layout's precondition reads the list's current row (and sends
// the focus back to the search) rather than the code shown.
bool exigeLinhaDaLista(Layout layout);
// FARNE's and TOLVIRA's printers read the file only after a pause.
bool pausaAntesDoScript(Layout layout);
// OSKANE, MERIDOLT and BROSKALENDO tell the user when the script is missing.
bool avisaScriptAusente(Layout layout);

// What the label shows, as the window's fields hold it.
struct Dados {
    QString codigo;      // C
    QString descricao;   // D1, D2 and D2' are cut from it
    QString preco;       // P, already "0,00"
    QString interno;     // K
    QString barras;      // E
    QString compra;      // T, "dd/MM/yyyy"
    QString prateleira;  // S
    QString fabricante;  // F
    QString fornecedor;  // R
};

// Label rows for q labels n across: q / n when whole, else q rounded (half
// to even, as the printers' own programs round) div n plus one. False when
// q is no number or too large to be a count of labels.
bool linhas(const QString& quantidade, int n, qint64* resultado);

// The whole command text, lines separated by "\n" (the file gets CR LF).
QString comandos(Layout layout, const Dados& d, qint64 linhas);

// A description's lines: characters 1-19, 20-59 and, for FARNE and TOLVIRA,
// 19-58, each trimmed.
QString linha1(const QString& descricao);
QString linha2(const QString& descricao);
QString linha2Repetida(const QString& descricao);

// Field texts made safe for each language: no field can end early or carry
// a command of its own.
QString campoEpl(const QString& texto);  // enclosed in quotes
QString campoZpl(const QString& texto);  // for lines under ^FH\ (hex escapes)
QString campoDpl(const QString& texto);

// The pause between the file and the script where the layout asks for it:
// 5000 ms unless changed (tests shorten it).
int pausaDoScript();
void definePausaDoScript(int milissegundos);

}  // namespace EtiquetasProduto
