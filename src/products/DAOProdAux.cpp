/*
 * Reads a product's supplier, price history, competitor prices and margins, and writes
 * recalculated costs and margins back to Produto. The readers run one statement each and answer a
 * missing row with an empty struct, list, optional or QVariant. The purchase and sale look-ups
 * share one query that differs in its price column and filter. normalizaPrecosBase works on the
 * whole table, while the other writers touch one product. No function here opens or ends a
 * transaction.
 */
#include "products/DAOProdAux.h"

#include "platform/Consulta.h"
#include "platform/Datas.h"

namespace {

const QString kProdutoAux = QStringLiteral(":CDPRODUTO");

// The items of the product's purchase or sale documents, grouped by the
// price column rounded and the effective date, newest first.
std::optional<TDAOProdAux::PrecoDatado> ultimoPrecoDiferente(const QSqlDatabase& db, int cdProduto,
                                                             const Moeda& atual, bool venda)
{
    const QString preco = venda ? QStringLiteral("ROUND(I.vlVarejo, 3)") : QStringLiteral("ROUND(I.vlUnitario, 3)");
    const QString soVenda = venda ? QStringLiteral(" AND I.vlVarejo > 0") : QString();
    Consulta q(db);
    // Both sides of the comparison have three decimals: atual 12.3456 is bound as 12.346, so an
    // item at 12.34561, which also rounds to 12.346, is passed over. An item without a price drops
    // out too, because NULL <> :ATUAL is not true. The CASE key keeps rows without an effective
    // date behind the dated ones.
    q.sql(QStringLiteral("SELECT %1, L.Dt_Efefiva_E_S FROM IteLcto I INNER JOIN Lancto L ON L.cdPessoa = I.cdPessoa "
                         "AND L.dsStatus = I.dsStatus AND L.dsLancamento = I.dsLancamento "
                         "WHERE I.cdProduto = :CDPRODUTO AND I.dsStatus IN ('C', 'D')%2 AND %1 <> :ATUAL "
                         "GROUP BY %1, L.Dt_Efefiva_E_S "
                         "ORDER BY CASE WHEN L.Dt_Efefiva_E_S IS NULL THEN 1 ELSE 0 END, L.Dt_Efefiva_E_S DESC "
                         "LIMIT 1")
              .arg(preco, soVenda))
        .bind(kProdutoAux, cdProduto)
        .bind(QStringLiteral(":ATUAL"), atual.arredondado(3))
        .exec();
    if (!q.next()) return std::nullopt;
    return TDAOProdAux::PrecoDatado{Moeda::deVariant(q.valor(0)).arredondado(3), Datas::dataDoBanco(q.valor(1))};
}

}  // namespace

namespace TDAOProdAux {

FornecedorProduto fornecedor(const QSqlDatabase& db, int cdPessoa)
{
    Consulta q(db);
    // The LEFT JOIN keeps a person who has no address, whose address fields then come out empty.
    // The lowest cdEndereco is taken when there are several.
    q.sql(QStringLiteral("SELECT P.nmPessoa, E.dsUf, E.nmLogradouro, E.dsCidade, E.dsCep FROM Pessoa P "
                         "LEFT JOIN Endereco E ON E.cdPessoa = P.cdPessoa WHERE P.cdPessoa = :C "
                         "ORDER BY E.cdEndereco LIMIT 1"))
        .bind(QStringLiteral(":C"), cdPessoa)
        .exec();
    if (!q.next()) return {};
    // The fields are filled by position, so the SELECT must keep the order of the struct: nome,
    // uf, logradouro, cidade, cep.
    return {q.valor(0).toString(), q.valor(1).toString(), q.valor(2).toString(), q.valor(3).toString(),
            q.valor(4).toString()};
}

std::optional<PrecoDatado> ultimaCompraDiferente(const QSqlDatabase& db, int cdProduto, const Moeda& atual)
{
    return ultimoPrecoDiferente(db, cdProduto, atual, false);
}

std::optional<PrecoDatado> ultimaVendaDiferente(const QSqlDatabase& db, int cdProduto, const Moeda& atual)
{
    return ultimoPrecoDiferente(db, cdProduto, atual, true);
}

AlteracaoPrecos alteracaoPreco(const QSqlDatabase& db, int cdProduto)
{
    Consulta q(db);
    // Pessoa is joined once per kind of price, since three different people may have made the
    // changes. The LEFT JOINs keep the dates when a person is not found; the name is then empty.
    q.sql(QStringLiteral("SELECT A.dtAlteracaoVarejo, A.dtAlteracaoAtacado, A.dtAlteracaoCompra, PV.nmPessoa, "
                         "PA.nmPessoa, PC.nmPessoa FROM alteracaoPreco A "
                         "LEFT JOIN Pessoa PV ON PV.cdPessoa = A.cdPessoaVarejo "
                         "LEFT JOIN Pessoa PA ON PA.cdPessoa = A.cdPessoaAtacado "
                         "LEFT JOIN Pessoa PC ON PC.cdPessoa = A.cdPessoaCompra WHERE A.cdProduto = :CDPRODUTO"))
        .bind(kProdutoAux, cdProduto)
        .exec();
    AlteracaoPrecos a;
    if (!q.next()) return a;
    a.varejo = Datas::dataHoraDoBanco(q.valor(0));
    a.atacado = Datas::dataHoraDoBanco(q.valor(1));
    a.compra = Datas::dataHoraDoBanco(q.valor(2));
    a.pessoaVarejo = q.valor(3).toString();
    a.pessoaAtacado = q.valor(4).toString();
    a.pessoaCompra = q.valor(5).toString();
    return a;
}

QList<PrecoConcorrente> concorrentes(const QSqlDatabase& db, int cdProduto)
{
    Consulta q(db);
    // The highest id_PrecoConcorrente counts as the latest survey. For a product with no survey
    // MAX is NULL, the comparison matches nothing and the list is empty.
    q.sql(QStringLiteral("SELECT C.nmConcorrente, I.vlPreco FROM ItePrecoConcorrente I "
                         "INNER JOIN Concorrente C ON C.cdConcorrente = I.cdConcorrente "
                         "WHERE I.cdProduto = :CDPRODUTO AND I.id_PrecoConcorrente = "
                         "(SELECT MAX(U.id_PrecoConcorrente) FROM ItePrecoConcorrente U WHERE U.cdProduto = :CD2) "
                         "ORDER BY I.cdConcorrente LIMIT 2"))
        .bind(kProdutoAux, cdProduto)
        .bind(QStringLiteral(":CD2"), cdProduto)
        .exec();
    QList<PrecoConcorrente> l;
    while (q.next()) l.append({q.valor(0).toString(), Moeda::deVariant(q.valor(1))});
    return l;
}

QVariant margemTeorica(const QSqlDatabase& db, int cdProduto)
{
    Consulta q(db);
    q.sql(QStringLiteral("SELECT MargTeorica FROM Produto WHERE cdProduto = :CDPRODUTO")).bind(kProdutoAux, cdProduto).exec();
    // An unknown product gives an invalid QVariant and a NULL column a null one; isNull() is true
    // for both.
    return q.next() ? q.valor(0) : QVariant();
}

void gravaConcorrencia(const QSqlDatabase& db, int cdProduto, const Moeda& pv1, const Moeda& pv2, const Moeda& margem)
{
    Consulta(db)
        .sql(QStringLiteral("UPDATE Produto SET PVConcorrente1 = :P1, PVConcorrente2 = :P2, MargTeorica = :M "
                            "WHERE cdProduto = :CDPRODUTO"))
        .bind(QStringLiteral(":P1"), pv1.arredondado(2))
        .bind(QStringLiteral(":P2"), pv2.arredondado(2))
        .bind(QStringLiteral(":M"), margem.arredondado(2))
        .bind(kProdutoAux, cdProduto)
        .exec();
}

void normalizaPrecosBase(const QSqlDatabase& db)
{
    // There is no product filter, so a call goes over the whole table. NULL prices stay as they
    // are, since NULL <= 0 is not true.
    executa(db, QStringLiteral("UPDATE Produto SET vlCompra = 0.10 WHERE vlCompra <= 0"));
    // A row with vlAtacado 0 and vlPreco 8.50 gets 8.50 in both wholesale columns, even if
    // vlAtacadoNovo already held another price.
    executa(db, QStringLiteral("UPDATE Produto SET vlAtacado = vlPreco, vlAtacadoNovo = vlPreco WHERE vlAtacado <= 0"));
}

void gravaCustos(const QSqlDatabase& db, int cdProduto, const CustosRecalculados& c)
{
    // The two final costs go into their own column and the matching _antes column alike, so the
    // pairs agree after the save. Unlike gravaConcorrencia this rounds nothing, so the amounts
    // must arrive with the decimals wanted.
    Consulta(db)
        .sql(QStringLiteral("UPDATE Produto SET nrCustofinal_v = :CFV, nrCustofinal_v_antes = :CFV2, "
                            "nrCustofinal_a = :CFA, nrCustofinal_a_antes = :CFA2, nrCustoAquisicao = :AQ, "
                            "nrMarkup_V = :KV, nrMarkup_A = :KA, nrMargem = :MV, nrMargemAtacado = :MA "
                            "WHERE cdProduto = :CDPRODUTO"))
        .bind(QStringLiteral(":CFV"), c.custoFinalVarejo)
        .bind(QStringLiteral(":CFV2"), c.custoFinalVarejo)
        .bind(QStringLiteral(":CFA"), c.custoFinalAtacado)
        .bind(QStringLiteral(":CFA2"), c.custoFinalAtacado)
        .bind(QStringLiteral(":AQ"), c.custoAquisicao)
        .bind(QStringLiteral(":KV"), c.markupVarejo)
        .bind(QStringLiteral(":KA"), c.markupAtacado)
        .bind(QStringLiteral(":MV"), c.margem)
        .bind(QStringLiteral(":MA"), c.margemAtacado)
        .bind(kProdutoAux, cdProduto)
        .exec();
}

QVariant mvaDoEstado(const QSqlDatabase& db, const QString& uf)
{
    Consulta q(db);
    q.sql(QStringLiteral("SELECT nrMVA FROM Estado WHERE dsUf = :UF")).bind(QStringLiteral(":UF"), uf).exec();
    return q.next() ? q.valor(0) : QVariant();
}

void gravaMvaRetido(const QSqlDatabase& db, int cdProduto, const QVariant& mva)
{
    Consulta q(db);
    q.sql(QStringLiteral("UPDATE Produto SET MVASTRET = :MVA WHERE cdProduto = :CDPRODUTO "
                         "AND dsSituacaoTributaria IN ('060', '0500')"));
    // Null is bound as NULL and so clears MVASTRET. The result of mvaDoEstado can be passed on as
    // it is: a state that is not registered then clears the column.
    if (mva.isNull()) q.bindNulo(QStringLiteral(":MVA"));
    else q.bind(QStringLiteral(":MVA"), Moeda::deVariant(mva));
    q.bind(kProdutoAux, cdProduto).exec();
}

}  // namespace TDAOProdAux
