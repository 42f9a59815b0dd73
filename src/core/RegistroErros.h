#pragma once
#include <QString>

// Writes an unexpected failure to the workstation's error log: the server's
// date and time (the workstation clock when the server cannot be asked: the
// failure may be a lost connection), the logged-in user, where it happened
// ("TClasse.metodo") and the message. A log that cannot be written is
// ignored: the caller's answer must not change because of it.
//
// The date is the business date the start-up read, or, for the windows whose
// line has always carried it, the server's date of the moment.
enum class DataDoLog { Negocio, Servidor };
void RegistraErroNoLog(const QString& origem, const QString& mensagem, DataDoLog data = DataDoLog::Negocio) noexcept;
