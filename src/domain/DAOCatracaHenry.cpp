/*
 * Looks the turnstile folder up afresh on each call, so a changed setting is seen without a
 * restart.
 */
#include "domain/DAOCatracaHenry.h"

#include "core/DataModulo.h"
#include "platform/Consulta.h"

QString TDAOCatracaHenry::getCaminhoXML()
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT dsCaminhoCatraca AS CAMINHO FROM Configuracao")).exec();
    if (!q.next()) return QString();
    return q.texto(QStringLiteral("CAMINHO"));
}
