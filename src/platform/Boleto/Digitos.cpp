/*
 * Computes check digits from weighted sums taken from the right, where characters that are not
 * digits use up no weight.
 */
#include "platform/Boleto/Digitos.h"

namespace BoletoDigitos {

int modulo10(const QString& numero)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = numero.size() - 1; i >= 0; --i) {
        if (!numero.at(i).isDigit()) continue;
        int p = numero.at(i).digitValue() * peso;
        // A two-digit product adds its digits: "18" gives 8 x 2 = 16, so 7, plus 1 makes 8, and
        // the check digit is 2.
        soma += p > 9 ? p / 10 + p % 10 : p;
        peso = peso == 2 ? 1 : 2;
    }
    const int d = 10 - soma % 10;
    return d == 10 ? 0 : d;
}

int modulo11(const QString& numero, int acimaDeNove)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = numero.size() - 1; i >= 0; --i) {
        if (!numero.at(i).isDigit()) continue;
        soma += numero.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int d = 11 - soma % 11;
    // Remainders 0 and 1 give 11 and 10, which do not fit one digit.
    return d > 9 ? acimaDeNove : d;
}

}  // namespace BoletoDigitos

QString DigitoVerificadorModulo11(const QString& texto)
{
    return QString::number(BoletoDigitos::modulo11(texto, texto.size() == 43 ? 1 : 0));
}
