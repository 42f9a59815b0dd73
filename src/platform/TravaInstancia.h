#pragma once
#include <QString>

// A lock that every running instance of the program holds for its whole run,
// so that one instance can tell whether another is still running. It is a
// shared hold on a lock file: any number of instances hold it together, and
// the system drops a process's hold when the process ends, however it ends.
namespace TravaInstancia {

// Takes this process's hold on the lock file `arquivo` (created when
// missing) and keeps it until the process ends. Taking it again is harmless.
// False when the file cannot be opened or locked.
bool toma(const QString& arquivo);

// Whether another process holds the lock file `arquivo`. This process's own
// hold does not count. False when the file does not exist.
bool outroProcesso(const QString& arquivo);

// Gives this process's hold back (tests; the program keeps it to the end).
void solta(const QString& arquivo);

}  // namespace TravaInstancia
