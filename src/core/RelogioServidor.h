#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>

// The server clock. Documents, cash entries and the audit trail take their
// date and time from the database server, never from the workstation, so
// every workstation of the shop agrees on them.
namespace RelogioServidor {

// The server's date and time at this moment (whole seconds), asked afresh
// on every call. Raises ErroBanco when the server cannot be asked.
QDateTime agora();

// Where agora() reads the time from. The program always asks the database;
// tests put a clock of their own here. An empty function restores the server.
using Fonte = std::function<QDateTime()>;
void defineFonte(Fonte fonte);

// Start-up: reads the server date once and keeps it as the business date of
// the whole run (it does not move past midnight). Returns it.
QDate leDataSistema();
// The kept date, or an invalid date before leDataSistema.
QDate dataSistema();
// Forgets the kept date (tests, and a fresh start).
void esqueceDataSistema();

}  // namespace RelogioServidor

// The server's current time as "hh:mm:ss", asked at each call.
QString pegaHoraBanco();
// The business date: the server date read at start-up. It asks the server
// nothing (only once, should the start-up not have read it yet).
QDate PegaDatabanco();
// The server's current date as "dd/MM/yyyy", asked at each call.
QString DataServidor();
