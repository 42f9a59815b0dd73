#pragma once
#include <QString>

// The withdrawal voucher of the receipt printer: 25 lines of text, each
// ending in CR LF, framed 39 characters wide. The reason is printed in
// pieces of 26 characters on at most four lines; what follows its 104th
// character is not printed.
QString ImprimeSuprimentoSangria(const QString& motivo, const QString& tipo, const QString& valor,
                                 const QString& operador, const QString& data);

// Prints it as the shop's other text slips are printed: the text replaces the
// content of "Texto.txt" in the program's folder, which must already be
// there, in the workstations' code page followed by one more line end; then
// the script "print.bat" (whatever the case of its name) runs once, both in
// the print queue's turn (FilaImpressao), which the window does not wait for.
// Raises Erro when the file is missing or cannot be written (nothing is
// queued then), or the script is not there to run (the text still replaces
// the file's).
void ImprimeComprovanteTexto(const QString& texto);
