#include "domain/ConfiguracaoPrevenda.h"

#include "core/ArquivosEstacao.h"
#include "core/FuncoesTexto.h"

#include <QStringList>

namespace {
const QString kSecaoPrevenda = QStringLiteral("Prevenda");
}

bool ConfiguracaoPrevenda::contem(const char* chave, const QString& cnpj)
{
    const QString digitos = SoNumeros(cnpj);
    if (digitos.isEmpty()) return false;
    const QStringList lista = LeIni(kSecaoPrevenda, QString::fromLatin1(chave), QString()).split(u',');
    for (const QString& item : lista)
        if (SoNumeros(item) == digitos) return true;
    return false;
}

QString ConfiguracaoPrevenda::linhaContato()
{
    return LeIni(kSecaoPrevenda, QStringLiteral("LinhaContato"), QString());
}
