/*
 * Defines the login globals and one function that returns them to their starting values; it also
 * resets gInternetConectada, which belongs to the internet probe.
 */
#include "core/EstadoLogin.h"

TextoLimitado<6> gCodigoUsuario;
TextoLimitado<15> gUsuarioLogado;
QString gAlteraCaixa;
TextoLimitado<1> gTurno;
int gTentativasLogin = 0;
TextoLimitado<10> gDataSistema;
int gFlagLiberacao = 0;
QString gCaminhoXMLCatraca;
TextoLimitado<50> gFlagEtiqueta;

void LimpaEstadoLogin()
{
    gCodigoUsuario.clear();
    gUsuarioLogado.clear();
    gAlteraCaixa.clear();
    gTurno.clear();
    gTentativasLogin = 0;
    gDataSistema.clear();
    gFlagLiberacao = 0;
    gInternetConectada = false;
    gCaminhoXMLCatraca.clear();
    gFlagEtiqueta.clear();
}
