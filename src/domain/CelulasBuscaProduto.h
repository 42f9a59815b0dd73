#pragma once
#include "core/DestaqueLinhaAtual.h"

// The cells of the product search's list: the current row sky blue and
// bold; the text of a product without stock (none above 0) red; the retail
// and wholesale prices of a product on promotion on green; prices with the
// shop's decimals (1 to 5; 6 and 7 as the value reads), stock with three,
// the description cut to its width (40 characters, 100 for some shops).
// Columns are known by their names in any case, so the order entry's
// search, which names them in capitals, paints its cells the same way.
class CelulasBuscaProduto : public DestaqueLinhaAtual {
public:
    CelulasBuscaProduto(QObject* pai, int casasPreco, int larguraDescricao)
        : DestaqueLinhaAtual(pai), m_casasPreco(casasPreco), m_larguraDescricao(larguraDescricao)
    {
    }
    static QColor corSemEstoque() { return QColor(Qt::red); }
    static QColor corPromocao() { return QColor(0, 128, 0); }

    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override;

private:
    int m_casasPreco;
    int m_larguraDescricao;
};
