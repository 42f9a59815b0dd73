#pragma once
#include <QString>

// Pieces of SQL that the store's report queries share, written in code.
namespace SqlRelatoriosLoja {

// Document headers L with their lines I (joined on number, person and status).
inline QString lancamentosComLinhas()
{
    return QStringLiteral("Lancto L INNER JOIN IteLcto I ON I.dsLancamento = L.dsLancamento "
                          "AND I.cdPessoa = L.cdPessoa AND I.dsStatus = L.dsStatus");
}

// The stock a document moves: its header's flag, else its line's.
inline QString flagEstoque() { return QStringLiteral("COALESCE(L.dsflag, I.fl_estoque)"); }

// A derived table of each product's last purchase: cdProduto, the day
// (column `dia` of the header, named dtCompra) and the quantity bought on it
// (nrQtd), over the documents L with lines I that `condicao` keeps.
inline QString ultimaCompra(const QString& dia, const QString& condicao)
{
    return QStringLiteral("(SELECT I.cdProduto, %1 AS dtCompra, SUM(I.nrQtd) AS nrQtd FROM %2 "
                          "INNER JOIN (SELECT I.cdProduto AS cdUltimo, MAX(%1) AS dtUltima FROM %2 WHERE %3 "
                          "GROUP BY I.cdProduto) U ON U.cdUltimo = I.cdProduto AND U.dtUltima = %1 "
                          "WHERE %3 GROUP BY I.cdProduto, %1)")
        .arg(dia, lancamentosComLinhas(), condicao);
}

}  // namespace SqlRelatoriosLoja
