/*
 * Cuts a text to the width its column declares in the base schema, using an index of the sized
 * text columns built once from EsquemaBase::tabelas().
 */
#include "schema/LarguraColuna.h"

#include "platform/Tabela.h"
#include "schema/EsquemaBase.h"

#include <QHash>
#include <stdexcept>

namespace {

QString chave(const QString& tabela, const QString& coluna) { return tabela.toLower() + u'.' + coluna.toLower(); }

// "tabela.coluna" in lower case -> width, for every text column with one
const QHash<QString, int>& larguras()
{
    static const QHash<QString, int> h = [] {
        QHash<QString, int> l;
        for (const Tabela& t : EsquemaBase::tabelas())
            for (const Coluna& c : t.colunas)
                if (c.tipo == TipoColuna::Texto && c.tamanho > 0) l.insert(chave(t.nome, c.nome), c.tamanho);
        return l;
    }();
    return h;
}

}  // namespace

QString cortaParaColuna(const QString& tabela, const QString& coluna, const QString& texto)
{
    const auto it = larguras().constFind(chave(tabela, coluna));
    // A misspelt name, a column that is not text or one without a width throws here, so the text
    // is not passed on uncut.
    if (it == larguras().constEnd())
        throw std::logic_error("Sem largura declarada para " + chave(tabela, coluna).toStdString());
    return cortaNaLargura(texto, *it);
}
