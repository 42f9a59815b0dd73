#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

class QSqlDatabase;

// One product as the product window writes it: the 91 columns of its insert,
// each under its column name, with the value already converted (numbers as
// numbers, dates as dates, a null QVariant for NULL). The window fills it
// from its controls; TDAOCadastroProduto writes it.
struct TCadastroProduto {
    QVariantMap valores;

    // The columns of the insert, in its order.
    static const QStringList& colunasInsercao();
    // Those the update leaves alone: written once, when the product is made.
    static const QStringList& somenteInsercao();

    QVariant valor(const QString& coluna) const { return valores.value(coluna); }
    void define(const QString& coluna, const QVariant& v) { valores.insert(coluna, v); }
};

// What the update writes besides the base columns, by the window's state.
struct OpcoesAlteracao {
    bool gravaEstoque = false;      // the quantities, with gCampo_10 "S"
    bool gravaMargemTeorica = false;  // Margteorica, while its edit is shown
    int codigoAnterior = 0;         // the row updated (a renumbering writes cdProduto anew)
};

// The audit document of a product row: Root > row > one element per column
// that is not null, in the order and under the names of the Produto table's
// descriptor, money with four decimals, the other decimals with their scale,
// dates "yyyy-MM-ddThh:mm:ss", so both engines write the same text.
QString DocumentoAuditoriaProduto(const QSqlDatabase& db, int cdProduto);

// A number typed with a decimal comma ("1.234,50", "12,5", "-3"); ok false
// when the text is no number.
double NumeroDigitado(const QString& texto, bool* ok = nullptr);
