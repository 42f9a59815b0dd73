#pragma once
#include <QString>

// The error-log line of a registration save that failed: when (the server's
// date and time, the workstation's when the server is the one away), the
// user's code, where (origem) and the database's message. A log that cannot
// be written hides nothing: the window tells the failure itself.
void AnotaFalhaGravacao(const QString& origem, const QString& mensagem);
