/*
 * Keeps no settings of its own: every call goes to the shared ini helpers with the section name
 * fixed here.
 */
#include "domain/ConfiguracaoPrevenda.h"

#include "core/ArquivosEstacao.h"

namespace {
const QString kSecaoPrevenda = QStringLiteral("Prevenda");
}

bool ConfiguracaoPrevenda::contem(const char* chave, const QString& cnpj)
{
    return CnpjNaListaIni(kSecaoPrevenda, QString::fromLatin1(chave), cnpj);
}

QString ConfiguracaoPrevenda::linhaContato()
{
    return LeIni(kSecaoPrevenda, QStringLiteral("LinhaContato"), QString());
}
