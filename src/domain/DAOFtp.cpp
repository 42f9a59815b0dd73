#include "domain/DAOFtp.h"

#include "core/DataModulo.h"
#include "platform/Consulta.h"

namespace {

// One column of the first row; the name is one of this file's literals.
QString colunaConfiguracaoFtp(const char* coluna)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT %1 AS valor FROM Configuracao ORDER BY cdConfiguracao").arg(QLatin1String(coluna))
          + q.dialeto().limite(1))
        .exec();
    return q.next() ? q.texto(QStringLiteral("valor")) : QString();
}

}  // namespace

QString TDAOFtp::getCodFtp() { return colunaConfiguracaoFtp("cdCodFtp"); }
QString TDAOFtp::getVProxy() { return colunaConfiguracaoFtp("PROXY"); }
QString TDAOFtp::getVSenhaProxy() { return colunaConfiguracaoFtp("SENHAPROXY"); }
QString TDAOFtp::getVUsuarioProxy() { return colunaConfiguracaoFtp("USUARIOPROXY"); }
