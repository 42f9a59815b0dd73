#pragma once
#include "domain/Produto.h"

#include <QString>
#include <QStringList>

class Consulta;

// The columns TDAOProduto's writes put a product into, each named once with
// the property it takes: the Produto insert, the Produto update of a branch
// import and the full one, and the replication queue row
// (ProdutoAlteracoes). The statements are built from these lists, so the
// writes can never disagree on what goes where.
namespace GravacaoProduto {

enum Uso : unsigned {
    Insercao = 1,           // the Produto insert
    Alteracao = 2,          // the Produto update, a branch import's too
    AlteracaoCompleta = 4,  // the Produto update, not a branch import's
    Replicacao = 8,         // the ProdutoAlteracoes row, inserted or updated
};

// What one statement writes besides the product itself.
struct Escrita {
    Uso uso = Insercao;
    int codigo = 0;                 // the code written (an insert may take another)
    bool importacaoFilial = false;  // an inserted branch import has no stock or average cost yet
    bool remarcacao = false;        // the queue row takes the prices waiting for a re-marking
};

// The columns of the given uses (a combination of Uso), in the Produto
// insert's order. CDPRODUTO is among them for Insercao and Replicacao only.
QStringList colunas(unsigned usos);

// "INSERT INTO tabela (A, B) VALUES (:A, :B)" in the order given.
QString insercao(const QString& tabela, const QStringList& colunas);
// "UPDATE tabela SET A = :A, ... WHERE cdProduto = :CDPRODUTO". A column
// whose missing value keeps the stored one (descriptive text, shelf life) is
// set to COALESCE of the new value and the stored one.
QString alteracao(const QString& tabela, const QStringList& colunas);

// Binds the product's value for that column under ":" and its name.
void liga(Consulta& q, const QString& coluna, const TDOMProduto& p, const Escrita& e);

}  // namespace GravacaoProduto
