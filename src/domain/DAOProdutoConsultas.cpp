#include "domain/DAOProduto.h"

#include "core/DataModulo.h"
#include "core/RelogioEstacao.h"
#include "platform/Consulta.h"

// The small questions about one product: one statement each, with the
// product code bound. A code with no row answers 0 or false.

namespace {

QVariant primeiroValor(const QString& sql, int cdProduto)
{
    Consulta q(DModulo->Conexao);
    q.sql(sql).bind(QStringLiteral(":CDPRODUTO"), cdProduto).exec();
    if (!q.next()) return {};
    return q.valor(0);
}

// Whether the one value the statement selects is the flag 'S'.
bool ehS(const QString& sql, int cdProduto) { return primeiroValor(sql, cdProduto).toString() == u"S"; }

}  // namespace

Moeda TDAOProduto::getValorAtacadoPreVenda(int cdProduto)
{
    // The retail flag, not the wholesale one, chooses the wholesale promotion
    // price: that is how pre-sales have always been priced.
    return Moeda::deVariant(primeiroValor(
        QStringLiteral("SELECT CASE I.dsPromocao WHEN 'S' THEN I.vlAtacado ELSE P.vlAtacado END AS VLVALOR "
                       "FROM Produto P INNER JOIN ItePromocao I ON I.cdProduto = P.cdProduto "
                       "WHERE P.cdProduto = :CDPRODUTO"),
        cdProduto));
}

double TDAOProduto::getValorIPIVenda(int cdProduto)
{
    return primeiroValor(QStringLiteral("SELECT COALESCE(A.vlValor, 0) AS VLIPIVENDA FROM Produto P "
                                        "LEFT JOIN AliquotasIPI A ON A.DSCODTRIBUTACAO = P.cdIPI "
                                        "WHERE P.cdProduto = :CDPRODUTO"),
                         cdProduto)
        .toDouble();
}

bool TDAOProduto::VerificaSeProdutoEstaEmPromocao(int cdProduto)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT 1 FROM ItePromocao WHERE cdProduto = :CDPRODUTO "
                         "AND :DATA BETWEEN dtInicio AND dtFim AND dsPromocao = 'S'"))
        .bind(QStringLiteral(":CDPRODUTO"), cdProduto)
        .bind(QStringLiteral(":DATA"), RelogioEstacao::agora().date())
        .exec();
    return q.next();
}

bool TDAOProduto::produtoIsServico(int cdProduto)
{
    return ehS(QStringLiteral("SELECT A.dsFlag FROM Produto P "
                              "INNER JOIN Aliquotas A ON P.dsCodTributacao = A.dsCodTributacao "
                              "WHERE P.cdProduto = :CDPRODUTO"),
               cdProduto);
}

bool TDAOProduto::cstIsento(const QString& cst)
{
    // Origin digit then the two-digit situation: 40 exempt, 41 not taxed. A
    // four-character code belongs to the simplified regime and is never this.
    bool numero = false;
    const int situacao = cst.mid(1, 2).toInt(&numero);
    if (!numero || cst.size() < 3) return false;
    return (situacao == 40 || situacao == 41) && cst.size() == 3;
}

bool TDAOProduto::isProdutoIsento(int cdProduto)
{
    return cstIsento(
        primeiroValor(QStringLiteral("SELECT dsSituacaoTributaria FROM Produto WHERE cdProduto = :CDPRODUTO"), cdProduto)
            .toString());
}

bool TDAOProduto::isProdutoAtivo(int cdProduto)
{
    return ehS(QStringLiteral("SELECT dsAtivo FROM Produto WHERE cdProduto = :CDPRODUTO"), cdProduto);
}

bool TDAOProduto::usaPrecoPorTamanho(int cdProduto)
{
    return primeiroValor(QStringLiteral("SELECT COUNT(*) FROM Produto P "
                                        "INNER JOIN IteTamanhoPizza I ON I.cdProduto = P.cdProduto "
                                        "WHERE P.cdProduto = :CDPRODUTO"),
                         cdProduto)
               .toInt()
           > 0;
}
