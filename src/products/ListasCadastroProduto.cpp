/*
 * Tells whether the configured store's tax number is in one of the ini file's lists; each question
 * calls LeIni again, as nothing is kept here.
 */
#include "products/ListasCadastroProduto.h"

#include "core/ArquivosEstacao.h"
#include "core/ConfiguracaoSnapshot.h"
#include "core/FuncoesTexto.h"

namespace ListasCadastroProduto {

QStringList lista(const QString& chave)
{
    QStringList numeros;
    for (const QString& n : LeIni(QStringLiteral("CadastroProduto"), chave, {}).split(u',', Qt::SkipEmptyParts)) {
        const QString digitos = SoNumeros(n);
        if (!digitos.isEmpty()) numeros << digitos;
    }
    return numeros;
}

bool contemLoja(const QString& chave)
{
    const QString loja = gDsCGC.texto().trimmed();
    if (loja.isEmpty()) return false;
    const QStringList l = lista(chave);
    // The store's number may carry punctuation while list entries are reduced to digits, so both
    // forms are tried.
    return l.contains(loja) || l.contains(SoNumeros(loja));
}

}  // namespace ListasCadastroProduto
