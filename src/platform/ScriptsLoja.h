#pragma once
#include <QString>

// The shop's print scripts: small files the shop keeps in the program's
// folder (Ambiente::pastaPrograma), each sending a text file to one printer.
// They keep the names the shops know ("Print.bat", "Print_BAR.bat", ...),
// are found whatever the case of their names and run with /bin/sh.
namespace ScriptsLoja {

// The script's path in the program's folder, matched without regard to case;
// empty when there is none.
QString localiza(const QString& nome);

// Starts the script found by localiza as a process of its own, with the
// program's folder as its working folder and no arguments, and does not wait
// for it. False when there is no such script or the shell could not be
// started.
bool inicia(const QString& nome);

// Starts /bin/sh on the script (a full path), its only argument, with pasta
// as its working folder; the caller waits for the process and reaps it. Its
// id, or -1 when the shell could not be started. Prints, which must not read
// one another's text, go through the print queue (FilaImpressao) instead.
qint64 iniciaProcesso(const QString& script, const QString& pasta);

}  // namespace ScriptsLoja
