#pragma once
#include <QChar>
#include <QFlags>
#include <QString>
#include <QStringList>
#include <QVector>

// The fixed catalogue of permission items: every guarded function of the
// program is an item with a tag, a caption and a tab of the user window's
// grid. A user holds an item (the view right) or not; an item may offer up to
// five further rights. `Permissao` keeps one row per item a user holds, the
// rights in one column each, "X" when granted.

enum class Direito : quint8 {
    Incluir = 0x01,     // "N", dsIncluir
    Alterar = 0x02,     // "A", dsAlterar
    Excluir = 0x04,     // "E", dsExcluir
    Visualizar = 0x08,  // "V", dsVisualizar: holding the item
    Imprimir = 0x10,    // "I", dsImprimir
    Baixa = 0x20,       // "B", dsBaixa
};
Q_DECLARE_FLAGS(Direitos, Direito)
Q_DECLARE_OPERATORS_FOR_FLAGS(Direitos)

struct InfoDireito {
    Direito direito;
    QChar letra;     // the mode the permission check takes
    QString coluna;  // the column of Permissao
};

// The six rights in the column order of Permissao.
const QVector<InfoDireito>& direitosPermissao();
const InfoDireito& infoDireito(Direito d);
// "VNA" -> Visualizar|Incluir|Alterar; letters outside "NAEVIB" are ignored.
Direitos direitosDeLetras(const QString& letras);

struct ItemPermissao {
    int nrTag = 0;
    QString descricao;  // the caption of the item's line
    QString aba;        // the tab of the grid
    // Rights whose boxes the grid enables for this item; always has Visualizar.
    Direitos oferece;
    // Boxes the user cannot change but that a user's rows tick and a save
    // writes back, so a right stored by another program survives a save.
    Direitos mantidos;
    // Rights the save writes whenever the item is held, with no box of their own.
    Direitos fixos;
    // A box only "Acesso Total" ticks; the save writes it, the load ignores it.
    Direitos soAcessoTotal;
    bool oculto = false;  // the item's line is not shown
    Direitos ocultos;     // offered rights whose boxes are not shown

    // What the row of a user who holds the item with every right it offers carries.
    Direitos completos() const { return oferece | fixos; }
};

// The 201 items in the grid's order: tab by tab, line by line.
const QVector<ItemPermissao>& catalogoPermissoes();
// The 14 tabs in the grid's order.
const QStringList& abasPermissoes();
// The item of a tag, or nullptr when the catalogue has none.
const ItemPermissao* itemPermissao(int nrTag);
