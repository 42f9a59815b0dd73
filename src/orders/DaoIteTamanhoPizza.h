#pragma once
#include "orders/TamanhoPizza.h"
#include "platform/Conexao.h"
#include "platform/ModeloConsulta.h"

#include <QList>
#include <QSqlDatabase>
#include <optional>

// The prices of pizza flavours per size in IteTamanhoPizza (one row per
// product and size). The writes run on the connection the saving window
// holds its transaction on, and open none themselves; a failure raises
// ErroBanco with the database's message.
class TDaoIteTamanhoPizza {
public:
    enum class Filtro { Todos, Codigo, Descricao };

    // The products that have at least one price, with the columns cdProduto
    // and nmProduto. Todos: all of them by name; Codigo: those whose code,
    // written out, begins with texto, by code; Descricao: those whose name
    // begins with texto (ignoring case), by name. An empty texto filters
    // too: a product without a name is left out of Descricao.
    static ConsultaPaginada consultaProdutos(Filtro filtro, const QString& texto, Motor motor);

    // The product's prices with their sizes, by size code, on the main
    // connection. A price whose size no longer exists is left out.
    static QList<TPrecoTamanhoPizza> getPrecosProduto(int cdProduto);

    // The name of a product that may be priced per size: one that exists,
    // is active ("S") and is of item type "00", "03" or "04"; nothing
    // otherwise.
    static std::optional<QString> nomeSabor(int cdProduto);

    // Every price of the product.
    static void excluiPrecosProduto(const QSqlDatabase& db, int cdProduto);
    // The prices of the product in the sizes listed, and those whose size no
    // longer exists; the others stay.
    static void excluiPrecosTamanhos(const QSqlDatabase& db, int cdProduto, const QList<int>& tamanhos);
    static void inserePreco(const QSqlDatabase& db, int cdTamanhoPizza, int cdProduto, const Moeda& vlTamanhoPreco);
};
