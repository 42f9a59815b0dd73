/*
 * Sorts the lines of a pre-sale in place. The chosen order turns each line into one text key, and
 * the keys are compared character by character; an order without a key is refused before the list
 * is touched.
 */
#include "domain/DOMPrevenda.h"

#include <algorithm>

namespace {

// Texts compare as the shop's sorting always did: a to z as capitals, every
// other character by its code (so "_" comes after the letters).
QChar chaveOrdenacaoPrevenda(QChar c) { return (c >= u'a' && c <= u'z') ? QChar(c.unicode() - 32) : c; }

bool antesNaOrdenacaoPrevenda(const QString& a, const QString& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QChar x = chaveOrdenacaoPrevenda(a[i]);
        const QChar y = chaveOrdenacaoPrevenda(b[i]);
        if (x != y) return x < y;
    }
    // When one text begins the other, the shorter comes first, so an empty key leads the list.
    return a.size() < b.size();
}

QString chaveDoItemPrevenda(const TItemPrevenda& item, int ordenacao)
{
    switch (ordenacao) {
    // Codes sort as text, not by size: 10 comes before 9 because "1" is below "9".
    case 0: return QString::number(item.cdProduto);
    case 1: return item.descricao;
    case 2: return item.referenciaInterna;
    case 3: return item.prateleira;
    case 5: return item.Grupo ? QString::number(item.Grupo->codigo) : QString();
    default: return {};
    }
}

}  // namespace

bool TPrevenda::ordenarItemsPrevenda(ListaItensPrevenda& lista, int ordenacao)
{
    if (ordenacao < 0 || ordenacao > 5 || ordenacao == 4) return false;
    std::sort(lista.begin(), lista.end(),
              [ordenacao](const std::shared_ptr<TItemPrevenda>& a, const std::shared_ptr<TItemPrevenda>& b) {
                  // Both pointers are dereferenced unchecked, so the list must hold no null line.
                  return antesNaOrdenacaoPrevenda(chaveDoItemPrevenda(*a, ordenacao),
                                                  chaveDoItemPrevenda(*b, ordenacao));
              });
    return true;
}
