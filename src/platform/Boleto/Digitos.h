#pragma once
#include <QString>

// Check digits of the FEBRABAN boleto fields and of the banks' agency and
// our-number codes. Characters that are not digits are skipped.
namespace BoletoDigitos {

// Weights 2, 1, 2, 1, ... from the right; a product above 9 counts by its
// digits; 10 − (sum mod 10), 0 when that is 10.
int modulo10(const QString& numero);
// Weights 2 to 9 from the right, then 2 again: 11 − (sum mod 11), with
// `acimaDeNove` standing for a result of 10 or 11.
int modulo11(const QString& numero, int acimaDeNove);

}  // namespace BoletoDigitos

// The modulo-11 digit of the banks' agency and account codes and of the
// bar code: a result above 9 gives "1" for a text of 43 characters (the bar
// code without its digit) and "0" otherwise.
QString DigitoVerificadorModulo11(const QString& texto);
