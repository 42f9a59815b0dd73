#pragma once
#include "platform/Conexao.h"
#include "platform/ModeloConsulta.h"
#include "platform/Moeda.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// The statements of the lot window over IteLote. A lot is the rows of one
// product with one lot number; its quantity is the sum of their nrqtd. The
// rows of documents (purchases, sales) come from other programs; the one row
// this window writes, the lot's adjustment row, has no document
// (dslancamento '', dsstatus '', cdpessoa -1) and holds what the documents
// leave missing from the total the user typed. Stateless; the window holds
// the transactions.
namespace TDAOLote {

enum class Filtro { Todos, Lote, Produto };

// One row per lot of the product, latest validity first (lots without one
// last), then by lot number: Lote, Quantidade (two decimals), Fabricacao and
// Validade ("dd/mm/yyyy", the latest of the lot's rows), and, for the window,
// the exact total nrQtdLote, the description dsLote, cdProduto, the maker cdFabricante / nmFabricante
// (a product whose maker is not in Pessoa lists nothing), nmProduto and
// dsReferencia. Lote and Produto keep the lots whose number, or the product's
// name, begins with texto (bound, compared as the shop's database compares
// names); Todos ignores texto.
ConsultaPaginada consulta(int cdProduto, Filtro filtro, const QString& texto, Motor motor);

// The sum of the lot's document rows, 0 when it has none.
Moeda quantidadeDocumentos(const QSqlDatabase& db, int cdProduto, const QString& nrLote);
bool existe(const QSqlDatabase& db, int cdProduto, const QString& nrLote);

struct Lote {
    std::optional<int> cdFabricante;
    int cdProduto = 0;
    QString nrLote;
    QString dsLote;
    // The lot's total as typed; nothing keeps the quantity the lot holds.
    std::optional<Moeda> quantidade;
    QDate fabricacao;
    QDate validade;
};

// Inside the caller's transaction. With a quantity, the adjustment row takes
// that total less the documents' sum, rounded to casasQtd decimals (halves to
// even). A lot that has its adjustment row gets the dates and description on
// every row; otherwise the adjustment row is inserted with them (0 when no
// quantity is given). Lot saves of every workstation run one at a time, so
// two never make a lot two adjustment rows.
void grava(const QSqlDatabase& db, const Lote& lote, int casasQtd);

// Every row of the lot, documents' rows included; inside the caller's
// transaction.
void exclui(const QSqlDatabase& db, int cdProduto, const QString& nrLote);

}  // namespace TDAOLote
