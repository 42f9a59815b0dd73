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

// Starts the script found by localiza `copias` times, each start followed by
// the pause now in force, one after another on a thread of its own, and
// returns at once: the shell's start takes milliseconds and the pause
// seconds, which the window need not wait for. Starts asked of it run in the
// order asked. False, with nothing started, when there is no such script or
// copias is not positive. A shell that then fails to start is not told.
bool iniciaSemEsperar(const QString& nome, int copias);
// Blocks until every start iniciaSemEsperar was asked and the pause after it
// are over: a print's text file is rewritten only then, so the script before
// has read its own.
void aguardaImpressoes();

// The pause after each print, which gives the script time to read its text
// file before the next print rewrites it: 2000 ms unless changed (tests
// shorten it).
int pausaAposImpressao();
void definePausaAposImpressao(int milissegundos);
// Blocks the calling thread for that pause.
void pausa();

}  // namespace ScriptsLoja
