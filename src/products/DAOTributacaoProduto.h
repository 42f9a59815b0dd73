#pragma once
#include <QSqlDatabase>
#include <QString>
#include <optional>

// The IPI look-ups of the product window's tax tab. Stateless; each takes
// the connection it runs on.
namespace TDAOTributacaoProduto {

// The rate of an IPI code, none when the code is not registered.
std::optional<double> aliquotaIpi(const QSqlDatabase& db, const QString& codigo);
// The description of an IPI situation, empty when it is not registered.
QString descricaoSituacaoIpi(const QSqlDatabase& db, const QString& situacao);

}  // namespace TDAOTributacaoProduto
