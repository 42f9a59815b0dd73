/*
 * Looks a CFOP code up: the row's presence is the answer, not the 0 selected.
 */
#include "products/DAOCFOP.h"

#include "core/DataModulo.h"
#include "platform/Consulta.h"

bool TDAOCFOP::existe(const QString& cfop)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT 0 FROM CFOP WHERE cdCFOP = :CFOP")).bind(QStringLiteral(":CFOP"), cfop).exec();
    return q.next();
}
