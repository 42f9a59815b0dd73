#pragma once
#include "platform/Moeda.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// The composition of a product (table Formula) as the product window's tab
// "Composição de produtos" reads and stores it, and the lookups of its
// component line. The writes run inside the caller's transaction.
namespace DAOFormulaProduto {

struct Componente {
    int codigo = 0;
    QString nome;
    QString unidade;
    double quantidade = 0;
    double estoque = 0;
    Moeda preco;
    bool fixa = false;  // qtdFixa, NULL read as 0
};
// The product's components with their product rows, in the database's order.
QList<Componente> componentes(const QSqlDatabase& db, int cdProduto);

// The name of the active product of that code other than cdAtual, when
// exactly one row answers.
std::optional<QString> nomeAtivoOutro(const QSqlDatabase& db, int codigo, int cdAtual);

// Unit, stock and retail price of the active product of that code; an
// inactive or unknown code answers an empty unit and zeros.
struct DadosComponente {
    QString unidade;
    double estoque = 0;
    Moeda preco;
};
DadosComponente dadosAtivo(const QSqlDatabase& db, int codigo);

// Would cdComponente in the composition of cdProduto close a cycle: is it the
// product itself, or does its composition hold the product at any depth?
bool fechaCiclo(const QSqlDatabase& db, int cdComponente, int cdProduto);

// The stored simulation (qtdFabricada, nrRendimento) of the product.
struct Simulacao {
    double qtdFabricada = 0;
    double rendimento = 0;
};
std::optional<Simulacao> simulacao(const QSqlDatabase& db, int cdProduto);

// One row of the composition as stored.
struct Linha {
    int componente = 0;
    double quantidade = 0;
    int fixa = 0;
};
// Replaces the product's rows by linhas and stores its type and simulation.
void grava(const QSqlDatabase& db, int cdProduto, const QList<Linha>& linhas, int tipoComposicao,
           double qtdFabricada, double rendimento);

}  // namespace DAOFormulaProduto
