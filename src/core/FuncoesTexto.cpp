/*
 * Filters typed and pasted characters, reshapes text, and rounds numbers on their decimal digits
 * instead of on the binary double. A key filter edits its character in place, a null character
 * meaning refused; FiltraTecla picks the filter by kind, and FiltraTextoColado sends pasted text
 * through the same filters one character at a time. The number routines start from the shortest
 * decimal text of a double, split by partesDecimais, then round either the digit string or an
 * exact integer made from it. The installed beep is the one thing callers can change between
 * calls, and Bipa reads it when a filter refuses aloud.
 */
#include "core/FuncoesTexto.h"

#include "platform/Mensagens.h"

#include <QApplication>
#include <QClipboard>
#include <QLocale>
#include <cmath>
#include <limits>

namespace {

// ASCII digits only: QChar::isDigit would also let through digits of other scripts.
bool digito(QChar c) { return c >= u'0' && c <= u'9'; }

// The function-local static is built on first use, so a beep can be installed at any point of
// start-up.
Bipe& bipeInstalado()
{
    static Bipe b;
    return b;
}

// Trims what the old string routines trimmed: every character up to the blank.
QString apara(const QString& s)
{
    // The range is [ini, fim). For a text of blanks ini runs up to fim, the second loop does not
    // start, and the result is empty.
    qsizetype ini = 0, fim = s.size();
    while (ini < fim && s[ini].unicode() <= u' ') ++ini;
    while (fim > ini && s[fim - 1].unicode() <= u' ') --fim;
    return s.mid(ini, fim - ini);
}

// ---------------------------------------------------------------------------
// Exact decimal view of a double: the shortest text that reads back as the
// same double, so 1.005 is taken as the 1.005 the user typed.

// Splits the shortest fixed text of v into sign, integer digits and fraction digits.
void partesDecimais(double v, bool* negativo, QString* inteira, QString* fracao)
{
    // -12.5 gives true, "12" and "5"; a whole number such as 7 has no point and gives an empty
    // fraction.
    QString t = QString::number(v, 'f', QLocale::FloatingPointShortest);
    *negativo = t.startsWith(u'-');
    if (*negativo) t.remove(0, 1);
    const qsizetype ponto = t.indexOf(u'.');
    *inteira = ponto < 0 ? t : t.left(ponto);
    *fracao = ponto < 0 ? QString() : t.mid(ponto + 1);
}

// Rounds a digit string (no sign) half away from zero, keeping `casas`
// fraction digits. Returns integer and fraction parts.
void arredondaMeioAcima(QString inteira, QString fracao, int casas, QString* i, QString* f)
{
    // Nothing to round: the fraction is only padded, "5" with casas 2 becoming "50". Past this
    // return fracao[casas] surely exists.
    if (fracao.size() <= casas) {
        *i = inteira;
        *f = fracao + QString(casas - fracao.size(), u'0');
        return;
    }
    const bool sobe = fracao[casas] >= u'5';
    // Integer and kept fraction digits are joined so that a carry can cross the decimal point.
    // With casas 2, "1" and "005" give "100", then "101", split again as "1" and "01".
    QString todos = inteira + fracao.left(casas);
    if (sobe) {
        qsizetype k = todos.size() - 1;
        while (k >= 0 && todos[k] == u'9') { todos[k] = u'0'; --k; }
        // Every digit was a 9 and is now a 0, so the number grows by one digit: "9" and "995" with
        // casas 2 go from "999" to "1000", read as "10" and "00". The split below counts from the
        // right for this reason.
        if (k < 0) todos.prepend(u'1');
        else todos[k] = QChar(todos[k].unicode() + 1);
    }
    *i = todos.left(todos.size() - casas);
    *f = todos.right(casas);
    if (i->isEmpty()) *i = QStringLiteral("0");
}

// v as an exact integer mantissa over 10^escala (escala >= 0); false when it
// does not fit comfortably. The shortest text has at most 17 significant
// digits, so below 1e18 the mantissa stays under 1e18.
bool mantissa(double v, __int128* m, int* escala)
{
    // The finite test comes first because the text of an infinity or a NaN has no digits to read.
    if (!std::isfinite(v) || std::fabs(v) >= 1e18) return false;
    bool neg;
    QString inteira, fracao;
    partesDecimais(v, &neg, &inteira, &fracao);
    // A very small value has a long run of zeros after the point; the caller then falls back to
    // double arithmetic.
    if (fracao.size() > 30) return false;
    __int128 r = 0;
    // 1.005 yields mantissa 1005 with escala 3; the leading zeros of a fraction add nothing to r
    // but still count in escala.
    for (QChar c : QString(inteira + fracao)) r = r * 10 + (c.unicode() - u'0');
    *m = neg ? -r : r;
    *escala = int(fracao.size());
    return true;
}

// Fits __int128 up to n = 38; the caller must keep to that.
__int128 pot10(int n)
{
    __int128 p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// n / d (d > 0), halves to even.
int64_t divideMeioPar(__int128 n, __int128 d)
{
    // Works on the magnitude and puts the sign back at the end, so negatives round as mirror
    // images. 25/10 has quotient 2 and an exact half: 2 is even and stays. 35/10 has quotient 3,
    // which is odd, and goes to 4.
    const bool neg = n < 0;
    const __int128 a = neg ? -n : n;
    __int128 q = a / d;
    const __int128 dobroResto = (a % d) * 2;
    if (dobroResto > d || (dobroResto == d && (q % 2) == 1)) ++q;
    return int64_t(neg ? -q : q);
}

}  // namespace

// ---------------------------------------------------------------------------
// Key filters

void InstalaBipe(Bipe bipe) { bipeInstalado() = std::move(bipe); }
// An empty function sends Bipa back to the application's own beep.
void RemoveBipe() { bipeInstalado() = nullptr; }

void Bipa()
{
    // Calling an empty std::function would throw, hence the test.
    if (bipeInstalado()) bipeInstalado()();
    else QApplication::beep();
}

void FiltraTeclaValor(QChar& tecla)
{
    const char16_t c = tecla.unicode();
    // Each key is judged alone, without the field's text, so signs and commas pass at any position
    // and in any number.
    if (c == CodigoBackspace || c == u'*' || c == u',' || c == u'-' || digito(tecla)) return;
    if (c == u'.') { tecla = u','; return; }
    tecla = QChar();
    Bipa();
}

void FiltraTeclaNumero(QChar& tecla)
{
    if (tecla.unicode() == CodigoBackspace || digito(tecla)) return;
    tecla = QChar();
    Bipa();
}

void FiltraTeclaBarraVertical(QChar& tecla)
{
    if (tecla != u'|') return;
    tecla = QChar();
    Bipa();
}

void FiltraTeclaSemNumero(QChar& tecla)
{
    if (digito(tecla)) tecla = QChar();
}

void FiltraTeclaBarraSilenciosa(QChar& tecla)
{
    if (tecla == u'|') tecla = QChar();
}

void FiltraTeclaSemBranco(QChar& tecla)
{
    if (tecla == u' ') tecla = QChar();
}

void FiltraTeclaUnidade(QChar& tecla)
{
    // Both superscripts are tested before the fallback, which lets every character but the bar
    // through unchanged.
    if (tecla == u'\u00B3') tecla = u'3';
    else if (tecla == u'\u00B2') tecla = u'2';
    else FiltraTeclaBarraSilenciosa(tecla);
}

void FiltraTeclaValorSilencioso(QChar& tecla)
{
    const char16_t c = tecla.unicode();
    if (c == CodigoBackspace || c == u',' || c == u'.' || digito(tecla)) return;
    tecla = QChar();
}

QString FiltraTextoDecimal(const QString& texto)
{
    // A point is dropped here, not turned into a comma as a typed one is: "1.234,56" becomes
    // "1234,56". Later commas vanish while their digits stay, so "1,2,3" becomes "1,23".
    QString r;
    bool virgula = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (digito(c)) r += c;
        else if (c == u'-' && i == 0) r += c;
        else if (c == u',' && !virgula) { r += c; virgula = true; }
    }
    return r;
}

void FiltraTeclaDecimal(QChar& tecla, const QString& textoAtual)
{
    const char16_t c = tecla.unicode();
    // tecla stays Ctrl+V, so the field goes on to paste what was just rewritten. A clipboard
    // without text is not touched, which keeps an image or other content there.
    if (c == CodigoCtrlV) {
        QClipboard* area = QGuiApplication::clipboard();
        const QString colado = area->text();
        if (!colado.isEmpty()) area->setText(FiltraTextoDecimal(colado));
        return;
    }
    if (c == CodigoBackspace || digito(tecla)) return;
    // These three keys never beep, even when refused. With text in the field the minus is refused,
    // and so are comma and point once a comma is there; otherwise the point becomes the comma.
    if (c == u',' || c == u'-' || c == u'.') {
        if (!textoAtual.isEmpty()) {
            if (c == u'-') tecla = QChar();
            else if (textoAtual.contains(u',')) tecla = QChar();
            else if (c == u'.') tecla = u',';
        } else if (c == u'.') {
            tecla = u',';
        }
        return;
    }
    tecla = QChar();
    Bipa();
}

void FiltraTecla(FiltroTecla filtro, QChar& tecla, const QString& textoAtual)
{
    // Login has no case of its own because it shares the value of SemNumero; a second label would
    // not compile.
    switch (filtro) {
    case FiltroTecla::Valor: FiltraTeclaValor(tecla); break;
    case FiltroTecla::Numero: FiltraTeclaNumero(tecla); break;
    case FiltroTecla::BarraVertical: FiltraTeclaBarraVertical(tecla); break;
    case FiltroTecla::SemNumero: FiltraTeclaSemNumero(tecla); break;
    case FiltroTecla::Decimal: FiltraTeclaDecimal(tecla, textoAtual); break;
    case FiltroTecla::BarraSilenciosa: FiltraTeclaBarraSilenciosa(tecla); break;
    case FiltroTecla::SemBranco: FiltraTeclaSemBranco(tecla); break;
    case FiltroTecla::Unidade: FiltraTeclaUnidade(tecla); break;
    case FiltroTecla::ValorSilencioso: FiltraTeclaValorSilencioso(tecla); break;
    }
}

// Characters are replaced in texto as the loop advances, so after a false answer it may be half
// converted and the caller must discard it.
bool FiltraTextoColado(FiltroTecla filtro, QString& texto)
{
    while (texto.endsWith(u'\n') || texto.endsWith(u'\r')) texto.chop(1);
    if (filtro == FiltroTecla::Decimal) {
        texto = FiltraTextoDecimal(texto);
        return true;
    }
    for (QChar& c : texto) {
        // the filters pass Backspace as the erase key; pasted, it is a stray code
        if (c.unicode() == CodigoBackspace) {
            Bipa();
            return false;
        }
        // The filter works on a copy, so a refused character is not overwritten with a null one.
        QChar filtrado = c;
        FiltraTecla(filtro, filtrado);
        if (filtrado.isNull()) return false;  // beeped by the filter, as for the key
        c = filtrado;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Text routines

QString PegaCampo(const QString& texto, const QString& separador, int n)
{
    if (n <= 0 || separador.size() > 1) return {};
    // With no separator the whole text counts as field 1, and no other field exists.
    if (separador.isEmpty()) return n == 1 ? apara(texto) : QString();
    // Empty parts are kept so that positions hold: field 3 of "a||c" is "c".
    const QStringList campos = texto.split(separador[0], Qt::KeepEmptyParts);
    if (n > campos.size()) return {};
    return apara(campos[n - 1]);
}

QString TextoAntesDoSeparador(const QString& texto, QChar separador)
{
    const qsizetype i = texto.indexOf(separador);
    if (i < 0) return {};
    // In "12 | NOME" the bar is at index 3, so two characters are taken. The one before the bar is
    // dropped whatever it is, so items must carry that blank. qMax matters for a bar at index 0,
    // since left(-1) would return the whole text.
    return texto.left(qMax<qsizetype>(0, i - 1));
}

QString SoNumeros(const QString& texto)
{
    QString r;
    for (QChar c : texto)
        if (digito(c)) r += c;
    return r;
}

QString SoNumerosVirgulaPonto(const QString& texto)
{
    QString r;
    for (QChar c : texto)
        if (digito(c) || c == u',' || c == u'.') r += c;
    return r;
}

QString TrocaPontoPorVirgula(const QString& texto)
{
    QString r = texto;
    return r.replace(u'.', u',');
}

QString RemoveTexto(const QString& texto, const QString& parte)
{
    // Every text contains the empty text, so without this return the loop below would not end.
    if (parte.isEmpty()) return texto;
    QString r = texto;
    while (r.contains(parte)) r.remove(parte);
    return r;
}

QString EscapaHtml(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    // A single pass over the source, so the "&" of an entity just written is not escaped again.
    for (QChar c : texto) {
        switch (c.unicode()) {
        case u'&': r += QStringLiteral("&amp;"); break;
        case u'<': r += QStringLiteral("&lt;"); break;
        case u'>': r += QStringLiteral("&gt;"); break;
        case u'"': r += QStringLiteral("&quot;"); break;
        default: r += c;
        }
    }
    return r;
}

QString RetiraAcentoSemEscape(const QString& texto)
{
    QString r = texto;
    for (QChar& c : r) {
        if (c == u'&' || c == u'<' || c == u'>') {
            c = u' ';
            continue;
        }
        // the capital decides the plain letter; a small letter stays small
        const QChar maiuscula = LetraMaiuscula(c);
        char16_t simples = 0;
        switch (maiuscula.unicode()) {
        case u'À': case u'Á': case u'Â': case u'Ã': case u'Ä': simples = u'A'; break;
        case u'Ç': simples = u'C'; break;
        case u'È': case u'É': case u'Ê': case u'Ë': simples = u'E'; break;
        case u'Ì': case u'Í': case u'Î': case u'Ï': simples = u'I'; break;
        case u'Ñ': simples = u'N'; break;
        case u'Ò': case u'Ó': case u'Ô': case u'Õ': case u'Ö': simples = u'O'; break;
        case u'Ù': case u'Ú': case u'Û': case u'Ü': simples = u'U'; break;
        // This continue belongs to the for loop: a character without a listed capital is left as
        // it is.
        default: continue;
        }
        // "ç" has the capital "Ç", gets "C" and is brought down to "c"; "Ç" equals its own capital
        // and stays "C".
        c = maiuscula == c ? QChar(simples) : LetraMinuscula(QChar(simples));
    }
    return r;
}

QString RetiraAcento(const QString& texto)
{
    try {
        return EscapaHtml(RetiraAcentoSemEscape(texto));
    } catch (const std::exception&) {
        Mensagem::erro(QStringLiteral("Erro na função RetiraAcento. Variavel = ") + texto);
        return {};
    }
}

QString RetiraCaracteresEspeciais(const QString& texto)
{
    try {
        static const QString especiais = QStringLiteral("!&(),-./<=>?[\\]{}");
        QString r = texto;
        // Each listed character becomes one blank, so words stay apart. As "&", "<" and ">" are in
        // the list, the escape that follows has only double quotes left to replace.
        for (QChar& c : r)
            if (especiais.contains(c)) c = u' ';
        return EscapaHtml(r);
    } catch (const std::exception&) {
        Mensagem::erro(QStringLiteral("Erro na função RetiraAcento. Variavel = ") + texto);
        return {};
    }
}

QChar LetraMaiuscula(QChar c)
{
    const char16_t u = c.unicode();
    // Small and capital letters lie 32 codes apart here: "é" is 233 and "É" 201.
    if ((u >= u'a' && u <= u'z') || (u >= 224 && u <= 253)) return QChar(char16_t(u - 32));
    return c;
}

QChar LetraMinuscula(QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= u'A' && u <= u'Z') || (u >= 192 && u <= 221)) return QChar(char16_t(u + 32));
    return c;
}

QString FormataNomeProprio(const QString& nome)
{
    QString r = nome;
    for (qsizetype i = 0; i < r.size(); ++i) {
        if (i == 0) {
            r[i] = LetraMaiuscula(r[i]);
        } else if (r[i - 1] == u' ') {
            // de, da, do, dos stay as typed
            if (r[i] != u'd') r[i] = LetraMaiuscula(r[i]);
        } else if (r[i - 1] == u'\'') {
            r[i] = LetraMaiuscula(r[i]);
            // The letter before the apostrophe goes small: in "BECO D'AREIA" the D, kept after the
            // blank, is lowered only when the A is reached, giving "Beco d'Areia".
            if (i >= 2) r[i - 2] = LetraMinuscula(r[i - 2]);
        } else if (r[i] != u' ') {
            r[i] = LetraMinuscula(r[i]);
        }
    }
    return r;
}

QString FormataCpfCnpj(const QString& texto)
{
    QString s = texto;
    // Stripping first lets an already formatted number come in again with the same result; after
    // that the length alone chooses the mask.
    s.remove(u'.').remove(u'-').remove(u'/');
    if (s.size() == 11)
        return s.mid(0, 3) + u'.' + s.mid(3, 3) + u'.' + s.mid(6, 3) + u'-' + s.mid(9, 2);
    if (s.size() == 14)
        return s.mid(0, 2) + u'.' + s.mid(2, 3) + u'.' + s.mid(5, 3) + u'/' + s.mid(8, 4) + u'-' + s.mid(12, 2);
    return s;
}

int EspacosParaCentralizar(const QString& texto, int largura)
{
    // Width 40 and 10 characters give (40 - 10 - 4) / 2 = 13. A text longer than the width allows
    // can make the result negative.
    return (largura - int(texto.size()) - 4) / 2;
}

QString CompletaEspacosDireita(const QString& texto, int largura)
{
    // Pads only: a text already longer than largura comes back whole, here and in
    // CompletaZerosEsquerda.
    return texto.leftJustified(largura, u' ');
}

QString CompletaZerosEsquerda(const QString& texto, int largura)
{
    return texto.rightJustified(largura, u'0');
}

QString NumeroComZerosEsquerda(int largura, double valor)
{
    QLocale local;
    // Without this option 1234 could carry a thousands separator between the zeros and the digits.
    local.setNumberOptions(QLocale::OmitGroupSeparator);
    return CompletaZerosEsquerda(local.toString(valor, 'g', 15), largura);
}

// ---------------------------------------------------------------------------
// Number routines

QString MascaraDecimais(int casas)
{
    if (casas <= 0) return QStringLiteral("0");
    return QStringLiteral("0.") + QString(casas, u'0');
}

QString FormataValor(int casas, double valor)
{
    if (casas < 0) casas = 0;
    if (!std::isfinite(valor)) return QString::number(valor);
    bool neg;
    QString inteira, fracao, i, f;
    partesDecimais(valor, &neg, &inteira, &fracao);
    arredondaMeioAcima(inteira, fracao, casas, &i, &f);
    bool zero = true;
    for (QChar c : QString(i + f))
        if (c != u'0') zero = false;
    // The sign is dropped when all shown digits are zero, so -0.001 with two decimals reads
    // "0,00".
    QString r = (neg && !zero ? QStringLiteral("-") : QString()) + i;
    if (casas > 0) r += QLocale().decimalPoint() + f;
    return r;
}

QString FormataValor(int casas, const Moeda& valor)
{
    if (casas <= 4) return valor.formata(qMax(casas, 0), false);
    // Moeda is asked for four decimals at most and zeros fill the rest.
    return valor.formata(4, false) + QString(casas - 4, u'0');
}

Moeda CalculaPercentual(double valor, double percentual)
{
    __int128 ma = 0, mb = 0;
    int ea = 0, eb = 0;
    const double aprox = valor * percentual / 100.0;
    if (mantissa(valor, &ma, &ea) && mantissa(percentual, &mb, &eb) && std::fabs(aprox) < 1e14) {
        // ten-thousandths = ma·mb·10000 / (100 · 10^(ea+eb))
        const int escala = ea + eb;
        // The 10000 over 100 leaves a factor of 100. For 10.01 at 2.5 percent, 1001 · 25 · 100
        // over 10^3 is 2502.5, and the half goes to the even 2502, that is 0.2502. Both mantissas
        // are below 10^18, so n stays below 10^38 and fits.
        const __int128 n = ma * mb * 100;
        // With such a divisor the quotient is under a tenth of a ten-thousandth and rounds to
        // nothing, and pot10 could not hold the power.
        if (escala > 38) return Moeda();
        return Moeda::deDecimos(divideMeioPar(n, pot10(escala)));
    }
    // Reached when a value is not finite, too large or too finely divided for the exact path;
    // nearbyint also takes halves to even under the default rounding mode.
    const double escalado = std::nearbyint(aprox * double(Moeda::Escala));
    if (!std::isfinite(escalado)) return Moeda();
    constexpr double limite = double(std::numeric_limits<int64_t>::max());
    return Moeda::deDecimos(int64_t(std::clamp(escalado, -limite, limite)));
}

Moeda CalculaPercentual(const Moeda& valor, const Moeda& percentual)
{
    return valor.percentual(percentual, Moeda::Arredonda::MeioPar);
}

int LimitaValor(int valor, int minimo, int maximo)
{
    if (valor < minimo) return minimo;
    if (valor > maximo) return maximo;
    return valor;
}
