#pragma once
#include "platform/Moeda.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

// The statements of the product cost consultation (TFrmProdAux) and of the
// product window's bulk maintenance actions. Every value travels bound.
namespace TDAOProdAux {

struct FornecedorProduto {
    QString nome, uf, logradouro, cidade, cep;
};
// The supplier with its first address; empty when there is none.
FornecedorProduto fornecedor(const QSqlDatabase& db, int cdPessoa);

struct PrecoDatado {
    Moeda preco;  // rounded to three decimals
    QDate data;   // invalid: the document carries no effective date
};
// The newest purchase ("C"/"D" documents) whose unit price, rounded to three
// decimals, differs from atual; nothing when every purchase was at it.
std::optional<PrecoDatado> ultimaCompraDiferente(const QSqlDatabase& db, int cdProduto, const Moeda& atual);
// The same over the items' retail prices above 0.
std::optional<PrecoDatado> ultimaVendaDiferente(const QSqlDatabase& db, int cdProduto, const Moeda& atual);

struct AlteracaoPrecos {
    QDateTime varejo, atacado, compra;  // invalid: never changed
    QString pessoaVarejo, pessoaAtacado, pessoaCompra;
};
AlteracaoPrecos alteracaoPreco(const QSqlDatabase& db, int cdProduto);

struct PrecoConcorrente {
    QString nome;
    Moeda preco;
};
// The first two competitors (by code) of the product's latest price survey.
QList<PrecoConcorrente> concorrentes(const QSqlDatabase& db, int cdProduto);

// Produto.MargTeorica; null when it has none.
QVariant margemTeorica(const QSqlDatabase& db, int cdProduto);
// The competitor prices and theoretical margin, inside the caller's transaction.
void gravaConcorrencia(const QSqlDatabase& db, int cdProduto, const Moeda& pv1, const Moeda& pv2,
                       const Moeda& margem);

// Before a recalculation: a purchase price not above 0 becomes 0,10, a
// wholesale price not above 0 the retail price (current and new).
void normalizaPrecosBase(const QSqlDatabase& db);

struct CustosRecalculados {
    Moeda custoFinalVarejo, custoFinalAtacado, custoAquisicao, markupVarejo, markupAtacado, margem, margemAtacado;
};
void gravaCustos(const QSqlDatabase& db, int cdProduto, const CustosRecalculados& c);

// Estado.nrMVA of the state; null when the state has no row.
QVariant mvaDoEstado(const QSqlDatabase& db, const QString& uf);
// Writes mva (null allowed) to MVASTRET when the product is under situation
// "060" or "0500"; any other product is left alone.
void gravaMvaRetido(const QSqlDatabase& db, int cdProduto, const QVariant& mva);

}  // namespace TDAOProdAux
