#pragma once
class QWidget;
class TDModulo;

// Reads the workstation's connection from "ConfSQL.ini" beside the program
// and connects the data module's main connection. At a workstation's first
// start (no file) it asks for the connection and stores it enciphered. Once
// connected, this instance registers among the running ones and, at the end
// of the run, releases its database among those in use.
//
// A connection that cannot be made is told with the reason the program
// found (the file and what is wrong with it, or the server's own message).
// A lost secrets file is not made again behind the user's back, and a
// configured database file that is gone is not replaced by an empty one: the
// user is asked in both cases.
//
// False when the program must end; the user has been told why.
bool CriarIniSQL(QWidget* pai, TDModulo& modulo);
