#pragma once
#include "platform/Boleto/TituloBoleto.h"

#include <QString>

// The numbers of a title: the our-number in the bank's form, the free field,
// the 44-digit bar code and the 47-digit digitable line of the FEBRABAN
// general structure, and the bars of the interleaved 2-of-5 code.
namespace BoletoMotor {

// The our-number's digits zero-padded to the layout's width (CNAB 400: 11,
// CNAB 240: 10) followed by its modulo-11 digit; a number longer than the
// width keeps its last digits.
QString nossoNumeroFormatado(LayoutArquivo layout, const QString& nossoNumero);
// One layout of our own for every bank: agency (4), account (8), portfolio
// (2) and the our-number without its digit (11), digits only, zero-padded,
// 25 digits in all.
QString campoLivre(const Cedente& cedente, const Titulo& titulo, LayoutArquivo layout);
// Days from 07/10/1997, restarting at 1000 after 9999 (22/02/2025 is 1000).
int fatorVencimento(const QDate& vencimento);
QString codigoBarras(const Banco& banco, const Cedente& cedente, const Titulo& titulo);
// The digitable line of a bar code, digits only (47).
QString linhaDigitavel(const QString& codigoBarras);
// "AAAAA.AAAAA BBBBB.BBBBBB CCCCC.CCCCCC D EEEEEEEEEEEEEE"
QString linhaDigitavelFormatada(const QString& linha);
// The bar code as module widths, bar and space alternating from a bar: 1
// narrow, 3 wide; start and stop patterns included. An odd count of digits
// is refused (empty).
QList<int> barrasIntercalado2de5(const QString& digitos);

}  // namespace BoletoMotor
