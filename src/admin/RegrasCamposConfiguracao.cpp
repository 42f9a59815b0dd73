/*
 * Turns the text typed in a configuration field into the text it shows afterwards.
 * TextoSaidaConfiguracao picks the rule, which fills in a default where it has one, parses the
 * number through the helpers above it and formats the result. A parse failure travels up as
 * nullopt unless the rule replaces it with zero.
 */
#include "admin/RegrasCamposConfiguracao.h"

#include "core/FuncoesTexto.h"
#include "platform/Moeda.h"

namespace {

std::optional<Moeda> numeroDoCampo(const QString& texto)
{
    Moeda valor;
    if (!Moeda::tentaTexto(texto, &valor)) return std::nullopt;
    return valor;
}

// Empty, or a single blank, stands for `padrao`.
QString comPadraoSeVazio(const QString& texto, const QString& padrao)
{
    return texto.isEmpty() || texto == u" " ? padrao : texto;
}

// Decimals, letters and numbers too large for an int all give 0, since toInt refuses them: " 3 "
// gives 3, but "3,5" gives 0.
int inteiroOuZero(const QString& texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

QString comZeros(int largura, const Moeda& valor) { return NumeroComZerosEsquerda(largura, valor.paraDouble()); }

std::optional<QString> emZeros(int largura, const QString& texto)
{
    const std::optional<Moeda> valor = numeroDoCampo(texto);
    if (!valor) return std::nullopt;
    return comZeros(largura, *valor);
}

// The value is rounded to two places before it is formatted, and text that is no number gives
// nullopt.
std::optional<QString> duasCasas(const QString& texto)
{
    const std::optional<Moeda> valor = numeroDoCampo(texto);
    if (!valor) return std::nullopt;
    return FormataValor(2, valor->arredondado(2));
}

}  // namespace

std::optional<QString> TextoSaidaConfiguracao(SaidaConfiguracao regra, const QString& texto)
{
    switch (regra) {
    case SaidaConfiguracao::DuasCasas:
        return duasCasas(texto);
    case SaidaConfiguracao::DuasCasasVazioZero:
        return duasCasas(comPadraoSeVazio(texto, QStringLiteral("0")));
    case SaidaConfiguracao::CopiasCartao: {
        const std::optional<Moeda> valor = numeroDoCampo(comPadraoSeVazio(texto, QStringLiteral("1")));
        if (!valor) return std::nullopt;
        // Only a value equal to 2 stays 2; 0, 3 or a negative number becomes 1. Text that is no
        // number has already left with nullopt.
        return *valor == Moeda::inteiro(2) ? QStringLiteral("2") : QStringLiteral("1");
    }
    case SaidaConfiguracao::Aidf:
        // Punctuation is dropped before parsing, so "12.345-6" becomes 000123456.
        return emZeros(9, SoNumeros(texto));
    case SaidaConfiguracao::Acrescimo: {
        const Moeda valor = numeroDoCampo(texto).value_or(Moeda());
        return valor > Moeda() ? FormataValor(2, valor.arredondado(2)) : QStringLiteral("0,00");
    }
    case SaidaConfiguracao::NaoNegativo: {
        const Moeda valor = numeroDoCampo(texto).value_or(Moeda());
        return FormataValor(2, valor < Moeda() ? Moeda() : valor.arredondado(2));
    }
    case SaidaConfiguracao::ZeroSeInvalido:
        return FormataValor(2, numeroDoCampo(texto).value_or(Moeda()).arredondado(2));
    case SaidaConfiguracao::CasasQuantidade:
        return QString::number(LimitaValor(inteiroOuZero(texto), 2, 4));
    case SaidaConfiguracao::CasasPreco:
        return QString::number(LimitaValor(inteiroOuZero(texto), 2, 10));
    case SaidaConfiguracao::SeteDigitos:
        // Only a truly empty text gets the default here; a single blank goes on to the parser,
        // unlike in the rules that use comPadraoSeVazio.
        return emZeros(7, texto.isEmpty() ? QStringLiteral("0") : texto);
    case SaidaConfiguracao::SeteDigitosSemFalha:
        // A failed parse becomes zero, so this rule has no nullopt result.
        return comZeros(7, numeroDoCampo(texto).value_or(Moeda()));
    case SaidaConfiguracao::CincoDigitos:
        return emZeros(5, texto.isEmpty() ? QStringLiteral("0") : texto);
    case SaidaConfiguracao::TresDigitos:
        return emZeros(3, comPadraoSeVazio(texto, QStringLiteral("0")));
    }
    // Each case above returns, so this is reached only with a value outside the enumeration.
    return std::nullopt;
}
