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

// The pause after each print, which gives the script time to read its text
// file before the next print rewrites it: 2000 ms unless changed (tests
// shorten it).
int pausaAposImpressao();
void definePausaAposImpressao(int milissegundos);
// Blocks the calling thread for that pause.
void pausa();

}  // namespace ScriptsLoja
