#pragma once
#include "core/SondaInternet.h"  // gInternetConectada, the probe's answer
#include "core/TextoLimitado.h"

#include <QString>

// Who is logged in on this workstation. The login fills these; every window
// reads them. All start empty and are overwritten by each login (also by a
// later user switch).

extern TextoLimitado<6> gCodigoUsuario;     // Senha.cdPessoa of the user
extern TextoLimitado<15> gUsuarioLogado;    // the login name as typed, upper case
extern QString gAlteraCaixa;                // "S" when tag 32 grants alter, else "N"
extern TextoLimitado<1> gTurno;             // the user's current cash shift
extern int gTentativasLogin;                // failed attempts since the login window opened
extern TextoLimitado<10> gDataSistema;      // server date "dd/MM/yyyy", read once at start-up
extern int gFlagLiberacao;                  // kind of supervisor release requested
extern QString gCaminhoXMLCatraca;          // turnstile folder, set at login
extern TextoLimitado<50> gFlagEtiqueta;     // Corvane.ini [ETIQUETA] Flag, read at login

// Back to the program's starting values (tests; the start of a fresh login
// state). The permission matrix and the snapshot have their own.
void LimpaEstadoLogin();
