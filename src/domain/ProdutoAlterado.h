#pragma once
#include "platform/Consulta.h"
#include "platform/Moeda.h"

#include <QDateTime>
#include <QSqlDatabase>

// The last change of each of a product's three prices (retail, wholesale,
// purchase): old value, new value, date and the user who made it, one
// alteracaoPreco row per product. A new change of one price overwrites the
// record of that price and leaves the other two as they were.
//
// The product window keeps one instance while it is open, fills its fields
// each time a product is shown and again before an altered product is
// saved, and calls Salvar with the product's save. Every statement runs on
// the connection the instance was made with, inside whatever transaction the
// caller holds there; none opens one. Database failures are raised.
class TProdutoAlterado {
public:
    explicit TProdutoAlterado(const QSqlDatabase& con);
    TProdutoAlterado(const TProdutoAlterado&) = delete;
    TProdutoAlterado& operator=(const TProdutoAlterado&) = delete;

    int cdProduto = 0;
    Moeda precoVarejoAntigo;
    Moeda precoVarejoNovo;
    QDateTime dataAlteracaoVarejo;
    QDateTime dataAlteracaoAtacado;
    Moeda precoAtacadoNovo;
    Moeda precoAtacadoAntigo;
    int cdPessoa = 0;  // the user, written to the user column of each price written
    Moeda precoCompraNovo;
    Moeda precoCompraAntigo;
    QDateTime dataAlteracaoCompra;

    // The instance's own statement and the connection it was made with.
    Consulta& query() { return m_query; }
    const QSqlDatabase& conexao() const { return m_conexao; }

    // Whether the product has its row.
    bool existe();

    // Each writes the columns of its prices from the fields and cdProduto: a
    // new row when the product has none (the other prices' columns stay
    // NULL), those columns of its row otherwise. The inserir... and
    // alterar... of the same prices write the same.
    void inserirVarejo();
    void inserirAtacado();
    void inserirAtacadoEVarejo();
    void inserirPrecoCompra();
    void alterarVarejo();
    void alterarAtacado();
    void alterarVarejoEAtacado();
    // Reads whether the row exists, then updates or inserts.
    void alterarPrecoCompra();

    // Writes the prices whose new value differs from the old one (exactly:
    // 5,0000 against 5 has not changed); nothing when none did.
    void Salvar();

private:
    QSqlDatabase m_conexao;
    Consulta m_query;
};
