/*
 * Converts values between the database columns and the window's controls, driven by the field
 * descriptions in campos(). ValorParaControle() serves the load and ValorParaColuna() the save;
 * both switch on the field's codificacao and lean on the small helpers around them. In both, an
 * empty optional means "leave the target alone", while on the save side an invalid QVariant inside
 * the optional means NULL. Bad typed numbers raise Erro on the way to the column.
 */
#include "admin/MapaConfiguracao.h"

#include "core/Cifra.h"
#include "core/FuncoesTexto.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/Tabela.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Empty text counts as a value here; callers that treat it like NULL test for it themselves.
bool semValorArmazenado(const QVariant& v) { return !v.isValid() || v.isNull(); }

// A text bound as itself: Qt binds a null QString as NULL.
QString naoNulo(const QString& t) { return t.isNull() ? QStringLiteral("") : t; }

// Turns the kItemDoProjeto marker into the design item. The result may be -1, nothing chosen, when
// padrao is -1.
int posicaoResolvida(const CampoConfiguracao& c, int regra)
{
    return regra == kItemDoProjeto ? c.padrao.toInt() : regra;
}

// Finds the item for a stored value in three steps: NULL goes to an item whose own value is
// invalid, if there is one; otherwise NULL and empty text go to itemSemValor; text that matches no
// item goes to itemDesconhecido. With values 0, 1 and no value, NULL loads position 2 and a stored
// 1 loads position 1.
int itemCarregado(const CampoConfiguracao& c, const QVariant& armazenado)
{
    if (semValorArmazenado(armazenado)) {
        for (int i = 0; i < c.valores.size(); ++i)
            if (!c.valores.at(i).isValid()) return i;  // the item that stands for no value
        return posicaoResolvida(c, c.itemSemValor);
    }
    const QString texto = armazenado.toString();
    if (texto.isEmpty()) return posicaoResolvida(c, c.itemSemValor);
    // Both sides are compared as text, so a stored "2" matches an item value of 2. Case and blanks
    // count.
    for (int i = 0; i < c.valores.size(); ++i)
        if (c.valores.at(i).isValid() && c.valores.at(i).toString() == texto) return i;
    return posicaoResolvida(c, c.itemDesconhecido);
}

// Text that holds a fraction fails the whole-number conversion and is rounded through double:
// "7.6" shows as 8. Text that is no number at all is shown as stored.
QString inteiroMostrado(const CampoConfiguracao& c, const QVariant& armazenado)
{
    bool ok = false;
    qint64 n = armazenado.toLongLong(&ok);
    if (!ok) {
        const double d = armazenado.toDouble(&ok);
        if (!ok) return armazenado.toString();
        n = std::llround(d);
    }
    // With digitos 3 a stored 5 shows as "005"; with 0 there is no padding.
    return QStringLiteral("%1").arg(n, c.digitos, 10, QLatin1Char('0'));
}

qint64 inteiroDigitado(const CampoConfiguracao& c, const QString& texto)
{
    // An empty edit counts as 0. Fields that need NULL instead must test for emptiness before
    // calling this.
    if (texto.trimmed().isEmpty()) return 0;
    const std::optional<qint64> n = CodificaConfiguracao::inteiro(texto);
    if (!n)
        throw Erro(QStringLiteral("O valor \"%1\" digitado para %2 não é um número inteiro.").arg(texto, c.coluna));
    return *n;
}

// Adjusts text on its way to the column. Each path ends in naoNulo(), so an empty edit is stored
// as empty text and not as NULL. Only Corta looks at largura; the other adjustments do not shorten
// the text to it.
QString textoAjustado(const CampoConfiguracao& c, const QString& texto)
{
    switch (c.ajuste) {
    case AjusteTexto::Apara:
        return naoNulo(texto.trimmed());
    case AjusteTexto::Maiusculas:
        return naoNulo(texto.toUpper());
    case AjusteTexto::Corta:
        return naoNulo(cortaNaLargura(texto, c.largura));
    case AjusteTexto::Nenhum:
        break;
    }
    return naoNulo(texto);
}

QString valorDescrito(const QVariant& v)
{
    if (!v.isValid()) return QStringLiteral("nulo");
    if (v.typeId() == QMetaType::QString) return QStringLiteral("'%1'").arg(v.toString());
    return v.toString();
}

}  // namespace

// Builds the phrase from the encoding first, then its options, then the flags that apply to any
// encoding. Settings at their default are left out: a number with 2 decimals is just "número",
// while one with none is "número 0 casas". An Inteiro with digitos 3 and no width gives "inteiro
// mostrado 000".
QString CampoConfiguracao::descricao() const
{
    QString d;
    const QString n = largura > 0 ? QStringLiteral(" %1").arg(largura) : QString();
    switch (codificacao) {
    case Codificacao::Texto:
    case Codificacao::TextoOuNulo:
        d = QStringLiteral("texto") + n;
        if (ajuste == AjusteTexto::Apara) d += QStringLiteral(" aparado");
        if (ajuste == AjusteTexto::Maiusculas) d += QStringLiteral(" maiúsculas");
        if (ajuste == AjusteTexto::Corta) d += QStringLiteral(" cortado");
        if (codificacao == Codificacao::TextoOuNulo) d += QStringLiteral(" ou nulo");
        break;
    case Codificacao::Numero:
        d = casas == 2 ? QStringLiteral("número") : QStringLiteral("número %1 casas").arg(casas);
        if (ajuste == AjusteTexto::Apara) d += QStringLiteral(" aparado");
        break;
    case Codificacao::Inteiro:
        d = QStringLiteral("inteiro") + n;
        if (digitos > 0) d += QStringLiteral(" mostrado ") + QString(digitos, QLatin1Char('0'));
        break;
    case Codificacao::InteiroOuNulo:
        d = QStringLiteral("inteiro ou nulo");
        break;
    case Codificacao::Limitado:
        d = QStringLiteral("inteiro %1..%2").arg(minimo).arg(maximo);
        break;
    case Codificacao::Bit:
        d = invertido ? QStringLiteral("sim/não invertido") : QStringLiteral("sim/não");
        break;
    case Codificacao::Letras:
        d = valorDescrito(valores.value(0)) + QLatin1Char('/') + valorDescrito(valores.value(1));
        if (marcadaSemValor) d += QStringLiteral(" (nulo marca)");
        break;
    case Codificacao::Item: {
        QStringList v;
        for (const QVariant& x : valores) v << valorDescrito(x);
        d = QStringLiteral("itens ") + v.join(QLatin1Char(','));
        if (itemSemValor != kItemDoProjeto) d += QStringLiteral(" (nulo: %1)").arg(itemSemValor);
        if (itemDesconhecido != kItemDoProjeto) d += QStringLiteral(" (outro: %1)").arg(itemDesconhecido);
        if (manterSemEscolha) d += QStringLiteral(" (nenhum: mantém)");
        if (valorSemEscolha.isValid()) d += QStringLiteral(" (nenhum: %1)").arg(valorDescrito(valorSemEscolha));
        break;
    }
    case Codificacao::Memo:
        d = QStringLiteral("memo");
        break;
    case Codificacao::SemLiterais:
        d = QStringLiteral("máscara ") + mascara;
        break;
    case Codificacao::Cifrado:
        d = QStringLiteral("CifraTexto");
        break;
    case Codificacao::SenhaNDG:
        d = QStringLiteral("CodificaSenhaNDG");
        break;
    case Codificacao::Figura:
        d = QStringLiteral("figura");
        break;
    }
    if (carregaSoComValor) d += QStringLiteral(" só com valor");
    if (soAtualizacaoSite) d += QStringLiteral(" só no site");
    return d;
}

namespace MapaConfiguracao {

// Matches the control name exactly, case included. The pointer leads into the static table of
// campos(), so it stays good and must not be deleted.
const CampoConfiguracao* doControle(const QString& controle)
{
    for (const CampoConfiguracao& c : campos())
        if (c.controle == controle) return &c;
    return nullptr;
}

const CampoConfiguracao* daColuna(const QString& tabela, const QString& coluna)
{
    for (const CampoConfiguracao& c : campos())
        if (c.tabela.compare(tabela, Qt::CaseInsensitive) == 0 && c.coluna.compare(coluna, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

ValoresControles valoresDoProjeto()
{
    ValoresControles v;
    for (const CampoConfiguracao& c : campos()) v.insert(c.controle, c.padrao);
    return v;
}

}  // namespace MapaConfiguracao

// Turns a stored value into the type its kind of control expects. NULL becomes empty text, zero or
// an unchecked box unless the field's options say otherwise; it does not bring back the design
// value of an edit or a box.
std::optional<QVariant> ValorParaControle(const CampoConfiguracao& c, const QVariant& armazenado)
{
    const bool semValor = semValorArmazenado(armazenado);
    // Only NULL stops here; an empty text still goes on and replaces what the control shows.
    if (c.carregaSoComValor && semValor) return std::nullopt;
    const QString texto = semValor ? QString() : armazenado.toString();
    switch (c.codificacao) {
    case Codificacao::Texto:
    case Codificacao::TextoOuNulo:
    case Codificacao::SemLiterais:
        return QVariant(naoNulo(texto));
    case Codificacao::Numero:
        return QVariant(FormataValor(c.casas, semValor ? 0.0 : armazenado.toDouble()));
    case Codificacao::Inteiro:
    case Codificacao::InteiroOuNulo:
    case Codificacao::Limitado:
        return QVariant(semValor ? QStringLiteral("") : inteiroMostrado(c, armazenado));
    case Codificacao::Bit: {
        // The inversion comes after NULL is read as off, so NULL checks an inverted box.
        const bool ligado = !semValor && Consulta::bitDe(armazenado);
        return QVariant(c.invertido ? !ligado : ligado);
    }
    case Codificacao::Letras:
        // Covers NULL and empty text alike, and must come before the comparison, which gives false
        // for NULL.
        if (texto.isEmpty() && c.marcadaSemValor) return QVariant(true);
        // Any value other than the checked one leaves the box clear. The NULL test matters when
        // the checked value is itself empty text, which NULL would otherwise equal.
        return QVariant(!semValor && texto == c.valores.value(0).toString());
    case Codificacao::Item:
        return QVariant(itemCarregado(c, armazenado));
    case Codificacao::Memo:
        return QVariant(CodificaConfiguracao::separaMemo(texto));
    case Codificacao::Cifrado:
        return QVariant(naoNulo(CifraTexto(QStringLiteral("D"), texto)));
    case Codificacao::SenhaNDG:
        return QVariant(naoNulo(DecodificaSenhaNDG(texto)));
    case Codificacao::Figura: {
        const QByteArray bytes = semValor ? QByteArray() : armazenado.toByteArray();
        if (bytes.isEmpty()) return std::nullopt;  // the picture shown stays
        return QVariant(bytes);
    }
    }
    return std::nullopt;
}

// The way back from control to column. Besides the encoding, each case decides what an empty
// control means: empty text, 0, NULL or no write at all.
std::optional<QVariant> ValorParaColuna(const CampoConfiguracao& c, const QVariant& controle)
{
    const QString texto = controle.toString();
    switch (c.codificacao) {
    case Codificacao::Texto:
        return QVariant(textoAjustado(c, texto));
    case Codificacao::TextoOuNulo: {
        const QString t = textoAjustado(c, texto);
        // Emptiness is judged after the adjustment, so blanks alone become NULL only when the
        // field trims.
        return t.isEmpty() ? QVariant() : QVariant(t);
    }
    case Codificacao::SemLiterais:
        return QVariant(CodificaConfiguracao::semLiterais(texto, c.mascara));
    case Codificacao::Numero: {
        const std::optional<double> n = CodificaConfiguracao::numero(texto);
        if (!n) throw Erro(QStringLiteral("O valor \"%1\" digitado para %2 não é um número.").arg(texto, c.coluna));
        return QVariant(*n);
    }
    case Codificacao::Inteiro:
        return QVariant(inteiroDigitado(c, texto));
    case Codificacao::InteiroOuNulo:
        // Tested here because inteiroDigitado() would turn the empty edit into 0.
        if (texto.trimmed().isEmpty()) return QVariant();
        return QVariant(inteiroDigitado(c, texto));
    case Codificacao::Limitado: {
        // Clamping to the int range comes before the cast. Otherwise 4294967299 would wrap to 3
        // and pass as a value inside 2..4 instead of being limited as too large.
        const qint64 n = std::clamp<qint64>(inteiroDigitado(c, texto), INT_MIN, INT_MAX);
        return QVariant(LimitaValor(int(n), c.minimo, c.maximo));
    }
    case Codificacao::Bit: {
        const bool marcada = controle.toBool();
        return QVariant((c.invertido ? !marcada : marcada) ? 1 : 0);
    }
    case Codificacao::Letras:
        return controle.toBool() ? c.valores.value(0) : c.valores.value(1);
    case Codificacao::Item: {
        // An invalid QVariant would convert to 0 and pick the first item, so it is turned into -1,
        // nothing chosen.
        const int i = controle.isValid() ? controle.toInt() : -1;
        if (i >= 0 && i < c.valores.size()) return c.valores.at(i);
        // Keeping the column wins over valorSemEscolha, which is NULL when the field does not set
        // it.
        if (c.manterSemEscolha) return std::nullopt;
        return c.valorSemEscolha;
    }
    case Codificacao::Memo:
        return QVariant(CodificaConfiguracao::juntaMemo(controle.toStringList()));
    case Codificacao::Cifrado:
        return QVariant(naoNulo(CifraTexto(QStringLiteral("C"), texto)));
    case Codificacao::SenhaNDG:
        return QVariant(naoNulo(CodificaSenhaNDG(texto)));
    case Codificacao::Figura: {
        const QByteArray bytes = controle.toByteArray();
        // An empty picture writes NULL, although loading a NULL leaves the shown picture in place.
        return bytes.isEmpty() ? QVariant() : QVariant(bytes);
    }
    }
    return std::nullopt;
}

namespace CodificaConfiguracao {

// The pattern settles the form and the conversion settles the range: 9223372036854775808 has the
// right form but does not fit in qint64, so it gives nothing.
std::optional<qint64> inteiro(const QString& texto)
{
    static const QRegularExpression re(QStringLiteral("^[-+]?\\d+$"));
    const QString t = texto.trimmed();
    if (!re.match(t).hasMatch()) return std::nullopt;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

std::optional<double> numero(const QString& texto)
{
    // At most one separator is allowed, and it is always the decimal one: "12,50" is 12.5, ",5" is
    // 0.5, "1.234" is 1.234 and "1.234,56" is refused.
    static const QRegularExpression re(QStringLiteral("^[-+]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    const QString t = texto.trimmed();
    if (t.isEmpty()) return 0.0;
    if (!re.match(t).hasMatch()) return std::nullopt;
    bool ok = false;
    const double n = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok && std::isfinite(n) ? std::optional<double>(n) : std::nullopt;
}

// Collects the mask's literal characters, then drops them from the text wherever they stand, not
// just at their places in the mask. With "00\.000\-999;0;_" the text "40.123-456" becomes
// "40123456". The second section is not consulted.
QString semLiterais(const QString& texto, const QString& mascara)
{
    // The mask's sections: the pattern, whether literals are kept, the blank.
    const QStringList secoes = mascara.split(QLatin1Char(';'));
    const QString padrao = secoes.value(0);
    static const QString posicoes = QStringLiteral("09#LlAaCc");
    static const QString diretivas = QStringLiteral("!<>");
    QSet<QChar> literais;
    for (qsizetype i = 0; i < padrao.size(); ++i) {
        const QChar ch = padrao.at(i);
        // A backslash makes the next character a literal even if it is normally a position code;
        // the extra ++i keeps it from being read again.
        if (ch == u'\\' && i + 1 < padrao.size())
            literais.insert(padrao.at(++i));
        else if (!posicoes.contains(ch) && !diretivas.contains(ch))
            literais.insert(ch);
    }
    // The blank marks places not yet typed, so it is dropped too.
    if (const QString branco = secoes.value(2); !branco.isEmpty()) literais.insert(branco.at(0));
    QString r;
    for (const QChar ch : texto)
        if (!literais.contains(ch)) r += ch;
    return naoNulo(r);
}

// Missing lines count as empty, so there are always two separators: one line "A" is stored as "A |
// | ", and separaMemo() gives back just "A".
QString juntaMemo(const QStringList& linhas)
{
    QStringList tres;
    for (int i = 0; i < 3; ++i) tres << linhas.value(i);
    return tres.join(QStringLiteral(" | "));
}

QStringList separaMemo(const QString& texto)
{
    QStringList linhas;
    if (texto.isEmpty()) return linhas;
    // Splitting on the bare bar and trimming reads "a|b" and "a | b" alike.
    const QStringList partes = texto.split(QLatin1Char('|'));
    // Parts after the third are dropped. An empty part between two filled ones stays, so the later
    // line keeps its place.
    for (int i = 0; i < partes.size() && i < 3; ++i) linhas << partes.at(i).trimmed();
    while (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    return linhas;
}

}  // namespace CodificaConfiguracao
