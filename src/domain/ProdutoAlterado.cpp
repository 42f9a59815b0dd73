/*
 * Records in alteracaoPreco, one row per product, the old and new price, date and person of a
 * retail, wholesale or purchase price change. Salvar compares each new price with its old one and
 * picks the write. The inserir methods pair the object's values with a set of column and parameter
 * names and hand them to gravaHistoricoPrecos, which inserts or updates in one statement;
 * alterarPrecoCompra instead reads first and then chooses its statement. The object's fields must
 * be filled before a write, since every value comes from them.
 */
#include "domain/ProdutoAlterado.h"

#include <QStringList>
#include <initializer_list>

namespace {

// The columns of one price in alteracaoPreco (vlPreco<tipo>Antigo,
// vlPreco<tipo>Novo, dtAlteracao<tipo>, cdPessoa<tipo>) and the names of the
// parameters they take in a statement. All of it fixed here.
struct ColunasHistoricoPreco {
    // Goes into the SQL text itself, not through a bind, so it must match the column names
    // exactly.
    const char* tipo;
    const char* antigo;
    const char* novo;
    const char* data;
    const char* pessoa;
};

// These three share their parameter names, so only one of them can be used in a statement.
constexpr ColunasHistoricoPreco kHistoricoVarejo{"Varejo", ":PRECOANTIGO", ":PRECONOVO", ":DATA", ":PESSOA"};
constexpr ColunasHistoricoPreco kHistoricoAtacado{"Atacado", ":PRECOANTIGO", ":PRECONOVO", ":DATA", ":PESSOA"};
constexpr ColunasHistoricoPreco kHistoricoCompra{"Compra", ":PRECOANTIGO", ":PRECONOVO", ":DATA", ":PESSOA"};
// Retail and wholesale in one statement name their parameters apart.
constexpr ColunasHistoricoPreco kHistoricoVarejoDeDois{"Varejo", ":PRECOVAREJOANTIGO", ":PRECOVAREJONOVO",
                                                       ":DATAVAREJO", ":PESSOA1"};
constexpr ColunasHistoricoPreco kHistoricoAtacadoDeDois{"Atacado", ":PRECOATACADOANTIGO", ":PRECOATACADONOVO",
                                                        ":DATAATACADO", ":PESSOA2"};

// One price to write: its columns and the values they get.
struct PrecoHistoricoGravado {
    // Holds pointers to string literals, so copying it is cheap and they stay valid.
    ColunasHistoricoPreco colunas;
    Moeda antigo;
    Moeda novo;
    QDateTime data;
};

// The product's row with these prices' columns, or those columns of the row
// it already has, in one statement. Taking any failure of a plain insert for
// "the row exists" and updating instead would hide a real failure, and on
// PostgreSQL the failed insert would abort the caller's transaction.
void gravaHistoricoPrecos(Consulta& q, int cdProduto, int cdPessoa, std::initializer_list<PrecoHistoricoGravado> precos)
{
    // colunas and valores grow in step, so each column meets its own parameter. atualizadas leaves
    // out cdProduto, the key that decides the conflict.
    QStringList colunas{QStringLiteral("cdProduto")};
    QStringList valores{QStringLiteral(":PRODUTO")};
    QStringList atualizadas;
    for (const auto& p : precos) {
        const QString tipo = QLatin1String(p.colunas.tipo);
        const QString nomes[] = {QStringLiteral("vlPreco%1Antigo").arg(tipo), QStringLiteral("vlPreco%1Novo").arg(tipo),
                                 QStringLiteral("dtAlteracao%1").arg(tipo), QStringLiteral("cdPessoa%1").arg(tipo)};
        // Must keep the order of nomes: old price, new price, date, person.
        const char* parametros[] = {p.colunas.antigo, p.colunas.novo, p.colunas.data, p.colunas.pessoa};
        for (int i = 0; i < 4; ++i) {
            colunas << nomes[i];
            valores << QLatin1String(parametros[i]);
            // "excluded" is the row the insert proposed, so each value is bound once for both
            // outcomes: vlPrecoVarejoNovo = excluded.vlPrecoVarejoNovo.
            atualizadas << QStringLiteral("%1 = excluded.%1").arg(nomes[i]);
        }
    }
    // ON CONFLICT needs a unique key on cdProduto. An update touches only the columns of the
    // prices passed, so the other prices keep their history. With an empty list SET would have
    // nothing after it, so at least one price is required.
    q.sql(QStringLiteral("INSERT INTO alteracaoPreco (%1) VALUES (%2) ON CONFLICT (cdProduto) DO UPDATE SET %3")
              .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")),
                   atualizadas.join(QStringLiteral(", "))));
    q.bind(QStringLiteral(":PRODUTO"), cdProduto);
    // The same person is bound for each price; with two prices it fills both :PESSOA1 and
    // :PESSOA2.
    for (const auto& p : precos) {
        q.bind(QLatin1String(p.colunas.antigo), p.antigo)
            .bind(QLatin1String(p.colunas.novo), p.novo)
            .bind(QLatin1String(p.colunas.data), p.data)
            .bind(QLatin1String(p.colunas.pessoa), cdPessoa);
    }
    q.exec();
}

PrecoHistoricoGravado historicoVarejo(const TProdutoAlterado& a, const ColunasHistoricoPreco& colunas)
{
    return {colunas, a.precoVarejoAntigo, a.precoVarejoNovo, a.dataAlteracaoVarejo};
}

PrecoHistoricoGravado historicoAtacado(const TProdutoAlterado& a, const ColunasHistoricoPreco& colunas)
{
    return {colunas, a.precoAtacadoAntigo, a.precoAtacadoNovo, a.dataAlteracaoAtacado};
}

}  // namespace

// The connection is kept beside the query because alterarPrecoCompra opens a second query on it.
TProdutoAlterado::TProdutoAlterado(const QSqlDatabase& con) : m_conexao(con), m_query(con) {}

bool TProdutoAlterado::existe()
{
    // The selected 0 is only a marker: a valid result means the row exists, whatever its value.
    return m_query.sql(QStringLiteral("SELECT 0 FROM alteracaoPreco WHERE cdProduto = :PRODUTO"))
        .bind(QStringLiteral(":PRODUTO"), cdProduto)
        .execEscalar()
        .isValid();
}

void TProdutoAlterado::inserirVarejo()
{
    gravaHistoricoPrecos(m_query, cdProduto, cdPessoa, {historicoVarejo(*this, kHistoricoVarejo)});
}

void TProdutoAlterado::inserirAtacado()
{
    gravaHistoricoPrecos(m_query, cdProduto, cdPessoa, {historicoAtacado(*this, kHistoricoAtacado)});
}

void TProdutoAlterado::inserirAtacadoEVarejo()
{
    // Uses the DeDois sets, as with the plain ones the second price's binds would hit the same
    // parameter names as the first's.
    gravaHistoricoPrecos(m_query, cdProduto, cdPessoa,
                         {historicoVarejo(*this, kHistoricoVarejoDeDois),
                          historicoAtacado(*this, kHistoricoAtacadoDeDois)});
}

void TProdutoAlterado::inserirPrecoCompra()
{
    gravaHistoricoPrecos(m_query, cdProduto, cdPessoa,
                         {{kHistoricoCompra, precoCompraAntigo, precoCompraNovo, dataAlteracaoCompra}});
}

// These three can reuse the inserir methods because the statement there updates a row that already
// exists.
void TProdutoAlterado::alterarVarejo() { inserirVarejo(); }
void TProdutoAlterado::alterarAtacado() { inserirAtacado(); }
void TProdutoAlterado::alterarVarejoEAtacado() { inserirAtacadoEVarejo(); }

void TProdutoAlterado::alterarPrecoCompra()
{
    // A separate query for the check leaves m_query to the write alone.
    Consulta le(m_conexao);
    const bool tem = le.sql(QStringLiteral("SELECT 0 FROM alteracaoPreco WHERE cdProduto = :cdProduto"))
                         .bind(QStringLiteral(":cdProduto"), cdProduto)
                         .execEscalar()
                         .isValid();
    // Both statements take the same five parameter names, so one chain of binds serves either.
    m_query.sql(tem ? QStringLiteral("UPDATE alteracaoPreco SET vlPrecoCompraAntigo = :PRECOANTIGO, "
                                     "vlPrecoCompraNovo = :PRECONOVO, dtAlteracaoCompra = :DATA, "
                                     "cdPessoaCompra = :PESSOA WHERE cdProduto = :PRODUTO")
                    : QStringLiteral("INSERT INTO alteracaoPreco (cdProduto, vlPrecoCompraAntigo, vlPrecoCompraNovo, "
                                     "dtAlteracaoCompra, cdPessoaCompra) "
                                     "VALUES (:PRODUTO, :PRECOANTIGO, :PRECONOVO, :DATA, :PESSOA)"))
        .bind(QStringLiteral(":PRODUTO"), cdProduto)
        .bind(QStringLiteral(":PRECOANTIGO"), precoCompraAntigo)
        .bind(QStringLiteral(":PRECONOVO"), precoCompraNovo)
        .bind(QStringLiteral(":DATA"), dataAlteracaoCompra)
        .bind(QStringLiteral(":PESSOA"), cdPessoa)
        .exec();
}

void TProdutoAlterado::Salvar()
{
    // Only a difference counts: 10.00 to 10.00 is no change, and when all three prices are equal
    // nothing is read or written.
    const bool varejo = precoVarejoNovo != precoVarejoAntigo;
    const bool atacado = precoAtacadoNovo != precoAtacadoAntigo;
    const bool compra = precoCompraNovo != precoCompraAntigo;
    if (!varejo && !atacado && !compra) return;

    if (existe()) {
        // Both prices changed go in one statement, so they are stored together or not at all.
        if (varejo && atacado) alterarVarejoEAtacado();
        else if (varejo) alterarVarejo();
        else if (atacado) alterarAtacado();
        if (compra) alterarPrecoCompra();
        return;
    }
    if (varejo && atacado) inserirAtacadoEVarejo();
    else if (varejo) inserirVarejo();
    else if (atacado) inserirAtacado();
    // the retail or wholesale write may just have made the row
    if (compra) {
        // With retail and purchase changed on a product without a row, inserirVarejo has made it
        // and this takes the update; with purchase alone there is still none, so it is inserted.
        if (existe()) alterarPrecoCompra();
        else inserirPrecoCompra();
    }
}
