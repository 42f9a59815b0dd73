#pragma once
#include "platform/Moeda.h"

#include <QChar>
#include <QString>
#include <functional>

class QWidget;

// Key filters and the small text and number routines every window uses.
// Free functions without state; none touches the database.
//
// Positions are 1-based where a routine takes one; a character is one UTF-16
// code unit.

// ---------------------------------------------------------------------------
// Key filters
//
// Each takes the typed character and leaves it, replaces it, or sets it to
// QChar(0) (refused: the field ignores it). Backspace is QChar(8), Ctrl+V
// QChar(22). A refused key beeps where the filter says so.

inline constexpr char16_t CodigoBackspace = 8;
inline constexpr char16_t CodigoCtrlV = 22;

void FiltraTeclaValor(QChar& tecla);        // money, percentage, quantity: digits , . - * ("." becomes ",")
void FiltraTeclaNumero(QChar& tecla);       // codes, numbers, days: digits only
void FiltraTeclaBarraVertical(QChar& tecla);  // everything but "|" (the list-item separator)
void FiltraTeclaSemNumero(QChar& tecla);    // everything but digits, refused silently (also the login filter)
void FiltraTeclaBarraSilenciosa(QChar& tecla);  // everything but "|", refused without a beep
void FiltraTeclaSemBranco(QChar& tecla);     // everything but a blank, refused without a beep
// Unit abbreviations: "³" becomes "3" and "²" "2" (a unit travels in files
// of other programs that know no superscripts); "|" refused without a beep.
void FiltraTeclaUnidade(QChar& tecla);
// The card dialog's amount: digits , . only ("." stays), others refused without a beep.
void FiltraTeclaValorSilencioso(QChar& tecla);
// Barcode fields: one comma, a leading minus; Ctrl+V puts the filtered
// clipboard text back on the clipboard so the field pastes that.
void FiltraTeclaDecimal(QChar& tecla, const QString& textoAtual);

// The clipboard text as FiltraTeclaDecimal pastes it: every digit, a "-"
// only as the first character, the first "," only.
QString FiltraTextoDecimal(const QString& texto);

// Login is the users window's login field: digits refused silently, as SemNumero.
enum class FiltroTecla {
    Valor,
    Numero,
    BarraVertical,
    SemNumero,
    Decimal,
    BarraSilenciosa,
    SemBranco,
    Unidade,
    ValorSilencioso,
    Login = SemNumero
};

// One typed character through the filter of that kind; textoAtual is the
// field's text, which only Decimal reads.
void FiltraTecla(FiltroTecla filtro, QChar& tecla, const QString& textoAtual = {});

// Text pasted into a field bound to filtro, taken as typed: each character
// goes through the filter (a "." pasted into a money field becomes ","), and
// when the filter refuses one the whole paste is refused, with the beep the
// filter gives that key, and the answer is false. A line break ending the
// text (a copied spreadsheet cell) is left out. Decimal pastes what
// FiltraTextoDecimal keeps.
bool FiltraTextoColado(FiltroTecla filtro, QString& texto);

// Binds a filter to a field (an edit, an editable combo, a plain-text memo).
// Typed characters go through the filter; navigation keys, Enter, Tab and
// shortcuts are left alone. What is pasted goes through FiltraTextoColado:
// the Paste keys (Ctrl+V, Shift+Insert) in every field; in an edit or combo
// also its menu's Paste, the middle button and a drop. The Paste key in a
// Decimal field runs its clipboard rule instead. Installing again replaces
// the field's previous filter.
void InstalaFiltroTecla(QWidget* campo, FiltroTecla filtro);
// Takes the field's filter away: every key passes again.
void RemoveFiltroTecla(QWidget* campo);

// The beep of a refused key. Tests install their own to count beeps.
using Bipe = std::function<void()>;
void InstalaBipe(Bipe bipe);
void RemoveBipe();
void Bipa();

// ---------------------------------------------------------------------------
// Text routines

// The n-th field (1-based) of texto split at a one-character separator,
// trimmed; empty for n <= 0, a longer separator, or too few fields.
QString PegaCampo(const QString& texto, const QString& separador, int n);
// The key of a list item "12 | NOME": the text before the separator minus the
// blank in front of it; empty when the separator is absent.
QString TextoAntesDoSeparador(const QString& texto, QChar separador);
QString SoNumeros(const QString& texto);
QString SoNumerosVirgulaPonto(const QString& texto);
QString TrocaPontoPorVirgula(const QString& texto);
// Deletes parte until none is left ("aabb" less "ab" is "").
QString RemoveTexto(const QString& texto, const QString& parte);
// Safe for a text ticket or a web address: "&", "<", ">" become blanks, the
// Portuguese accented letters lose their accents, then a double quote becomes
// "&quot;".
QString RetiraAcento(const QString& texto);
// The same without the last step (double quotes stay): the pre-sale receipt.
QString RetiraAcentoSemEscape(const QString& texto);
QString RetiraCaracteresEspeciais(const QString& texto);
QString EscapaHtml(const QString& texto);
// Proper-name capitalisation: "rua da estação" → "Rua da Estação",
// "beco d'areia" → "Beco d'Areia".
QString FormataNomeProprio(const QString& nome);
// Latin-1 case mapping of one character, as the name routine uses it.
QChar LetraMaiuscula(QChar c);
QChar LetraMinuscula(QChar c);
// 999.999.999-99 for 11 characters, 99.999.999/9999-99 for 14, otherwise
// the text stripped of ".", "-" and "/".
QString FormataCpfCnpj(const QString& texto);
// Blanks in front of texto that centre it on a ticket line with a margin of 4.
int EspacosParaCentralizar(const QString& texto, int largura);
QString CompletaEspacosDireita(const QString& texto, int largura);
QString CompletaZerosEsquerda(const QString& texto, int largura);
QString NumeroComZerosEsquerda(int largura, double valor);
// The postal-code answer's decoders DecodificaTextoCep and
// DecodificaCaractereCep live with the lookup, in Rede.h.

// ---------------------------------------------------------------------------
// Number routines

// "0" for casas <= 0, otherwise "0." and casas zeros.
QString MascaraDecimais(int casas);
// casas decimals, decimal comma, no thousands separator: (2, 1234.5) → "1234,50".
QString FormataValor(int casas, double valor);
QString FormataValor(int casas, const Moeda& valor);
// valor × percentual ÷ 100 to four decimals, halves to even.
Moeda CalculaPercentual(double valor, double percentual);
Moeda CalculaPercentual(const Moeda& valor, const Moeda& percentual);
int LimitaValor(int valor, int minimo, int maximo);
