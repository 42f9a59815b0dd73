/*
 * Answers read-only questions about a stored pre-sale or quote, works out how much of a product's
 * stock is still free, and lists past sales for suggestions. The queries run on the shared
 * DModulo->Conexao connection. The one-document lookups mostly go through consultaPorPrevenda,
 * which binds the number and executes, so a method only has to look at the first row or at whether
 * there is one. The stock check compares quantities as whole millionths, and the two suggestion
 * methods copy their rows into lists.
 */
#include "domain/DAOPrevenda.h"

#include "core/DataModulo.h"
#include "core/RelogioServidor.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"

#include <cmath>

// The small questions about a document, the stock held by open pre-sales
// and the sales suggestions.

namespace {

// The statement must contain the :NRORCAMENTO marker. The query comes back already executed but
// not yet on a row, so a caller has to call next() before reading a column, or vazia() if only the
// presence of a row matters.
Consulta consultaPorPrevenda(const QString& sql, int numeroPrevenda)
{
    Consulta q(DModulo->Conexao);
    q.sql(sql).bind(QStringLiteral(":NRORCAMENTO"), numeroPrevenda).exec();
    return q;
}

// Whole millionths make the comparison exact: 0.1 + 0.2 and 0.3 differ as doubles, yet both become
// 300000. A NULL value converts to 0.0 and so to 0.
qint64 milionesimosReservados(const QVariant& v) { return std::llround(v.toDouble() * 1000000.0); }

}  // namespace

// Only the presence of a row counts; the selected constant is not read.
bool TDAOPrevenda::existe(int numeroPrevenda)
{
    return !consultaPorPrevenda(QStringLiteral("SELECT 0 FROM Orcamento WHERE nrOrcamento = :NRORCAMENTO"),
                                numeroPrevenda)
                .vazia();
}

// A missing document raises an error here instead of answering false, so "not in use" is said only
// of a document that exists.
bool TDAOPrevenda::emUso(int numeroPrevenda)
{
    Consulta q =
        consultaPorPrevenda(QStringLiteral("SELECT dsEmUso FROM Orcamento WHERE nrOrcamento = :NRORCAMENTO"), numeroPrevenda);
    if (!q.next()) throw Erro(QStringLiteral("Pré-venda ou orçamento não encontrado"));
    return q.texto(QStringLiteral("dsEmUso")) == u"S";
}

bool TDAOPrevenda::isComanda(int numeroPrevenda)
{
    return !consultaPorPrevenda(QStringLiteral("SELECT 1 FROM Comanda WHERE nrOrcamento = :NRORCAMENTO"),
                                numeroPrevenda)
                .vazia();
}

// A document that does not exist answers false, the same as one whose column is 0.
bool TDAOPrevenda::isSimplesRemessa(int numeroPrevenda)
{
    Consulta q = consultaPorPrevenda(
        QStringLiteral("SELECT simplesRemessa FROM Orcamento WHERE nrOrcamento = :NRORCAMENTO"), numeroPrevenda);
    return q.next() && q.inteiro(QStringLiteral("simplesRemessa")) != 0;
}

Moeda TDAOPrevenda::getDescontoValor(int numeroPrevenda)
{
    Consulta q = consultaPorPrevenda(QStringLiteral("SELECT SUM(vlDesconto) - SUM(vlPreco) AS desconto "
                                                    "FROM IteOrcamento WHERE nrOrcamento = :NRORCAMENTO"),
                                     numeroPrevenda);
    return q.next() ? q.moeda(QStringLiteral("desconto")) : Moeda();
}

// When the product is on several lines, the one with the lowest cdIteLcto answers. Without such a
// line the result is an empty text.
QString TDAOPrevenda::getdsServicoItemPrevenda(int nrOrcamento, int idProduto)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT dsServico FROM IteOrcamento WHERE nrOrcamento = :NRORCAMENTO "
                         "AND cdProduto = :PRODUTO ORDER BY cdIteLcto"))
        .bind(QStringLiteral(":NRORCAMENTO"), nrOrcamento)
        .bind(QStringLiteral(":PRODUTO"), idProduto)
        .exec();
    return q.next() ? q.texto(QStringLiteral("dsServico")) : QString();
}

// The inner joins drop a document with no professional, so that case gives no row and an empty
// name, just like an unknown number.
QString TDAOPrevenda::getNomeProfissional(int numeroPrevenda)
{
    Consulta q = consultaPorPrevenda(
        QStringLiteral("SELECT COALESCE(P.nmPessoa, '') AS NOME FROM Pessoa P "
                       "INNER JOIN Profissional PR ON PR.cdPessoa = P.cdPessoa "
                       "INNER JOIN Orcamento O ON O.cdProfissional = P.cdPessoa WHERE O.nrOrcamento = :NRORCAMENTO"),
        numeroPrevenda);
    return q.next() ? q.texto(QStringLiteral("NOME")) : QString();
}

// Zero means that no purchase order is linked to this product in this document.
int TDAOPrevenda::buscaPedidoDeCompraVinculadoAProduto(int numeroPrevenda, int cdProduto)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT nrLancto FROM LivroPedido WHERE nrOrcamento = :NRORCAMENTO AND cdProduto = :CDPRODUTO"))
        .bind(QStringLiteral(":NRORCAMENTO"), numeroPrevenda)
        .bind(QStringLiteral(":CDPRODUTO"), cdProduto)
        .exec();
    return q.next() ? q.inteiro(QStringLiteral("nrLancto")) : 0;
}

// Free stock is the real stock minus what open pre-sales hold. Lines marked 'C' hold nothing, and
// quotes hold nothing either, since they are saved with dsImpresso 'O' and the sum takes only 'N'.
// With 10 in stock and 7.5 reserved, 2.5 is free: a request for 2.5 passes and one for 2.6 does
// not.
bool TDAOPrevenda::validarQuantidadeSuficienteParaPrevendas(const TPrevenda& prevenda, int cdProduto,
                                                           double qtdSolicitada)
{
    Q_UNUSED(prevenda);
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral(
              "SELECT (SELECT nrQtdReal FROM Produto WHERE cdProduto = :CODIGO) AS estoque, "
              "(SELECT SUM(I.nrQtd) FROM Orcamento O INNER JOIN IteOrcamento I ON I.nrOrcamento = O.nrOrcamento "
              "WHERE I.cdProduto = :CDPRODUTO AND COALESCE(I.dsSituacao, '') <> 'C' AND O.dsImpresso = 'N') "
              "AS reservado"))
        .bind(QStringLiteral(":CODIGO"), cdProduto)
        .bind(QStringLiteral(":CDPRODUTO"), cdProduto)
        .exec();
    // A SELECT without FROM gives exactly one row, so the result of next() needs no test. An
    // unknown product or one without open lines makes its subquery NULL, which counts as 0.
    q.next();
    const qint64 livre = milionesimosReservados(q.valor(QStringLiteral("estoque")))
                         - milionesimosReservados(q.valor(QStringLiteral("reservado")));
    return std::llround(qtdSolicitada * 1000000.0) <= livre;
}

// The DISTINCT in both steps keeps a product repeated on several lines of one document from
// counting twice. The result comes most frequent first, with ties settled by product code.
ListaProdutosVendidosJunto TDAOPrevenda::getProdutosVendidosJunto(int codigoProduto)
{
    // A sale document is its number, status and person together; the given
    // product's documents of the last twelve months, then every other
    // product on them, each document counted once per product.
    Consulta q(DModulo->Conexao);
    // A NULL cancellation flag has to be accepted explicitly, because NULL <> 'S' is not true in
    // SQL and those rows would be dropped. ItePromocao is left joined so that a product without a
    // promotion row still appears.
    q.sql(QStringLiteral(
              "WITH Docs AS (SELECT DISTINCT L.dsLancamento, L.dsStatus, L.cdPessoa FROM Lancto L "
              "INNER JOIN IteLcto I ON I.dsLancamento = L.dsLancamento AND I.dsStatus = L.dsStatus "
              "AND I.cdPessoa = L.cdPessoa "
              "WHERE I.cdProduto = :PRODUTO AND L.dsStatus IN ('E', 'X', 'F') AND L.dtEmissao >= :DESDE "
              "AND (L.dsCancelado IS NULL OR L.dsCancelado <> 'S') AND (I.dsCancelado IS NULL OR I.dsCancelado <> 'S')), "
              "Juntos AS (SELECT DISTINCT D.dsLancamento, D.dsStatus, D.cdPessoa, I.cdProduto FROM Docs D "
              "INNER JOIN IteLcto I ON I.dsLancamento = D.dsLancamento AND I.dsStatus = D.dsStatus "
              "AND I.cdPessoa = D.cdPessoa "
              "WHERE I.cdProduto <> :OUTRO AND (I.dsCancelado IS NULL OR I.dsCancelado <> 'S')) "
              "SELECT J.cdProduto, COUNT(*) AS nrVezes_comprados_juntos, "
              "(SELECT COUNT(*) FROM Docs) AS nrVezes_primario, P.nmProduto, P.vlPreco AS PRECO_VAREJO, "
              "P.vlAtacado AS PRECO_ATACADO, PR.vlPreco AS PRECO_PROMO_VAREJO, PR.dsPromocao AS PROMOCAO_VAREJO, "
              "PR.vlAtacado AS PRECO_PROMO_ATACADO, PR.dsPromocaoAtacado AS PROMOCAO_ATACADO "
              "FROM Juntos J INNER JOIN Produto P ON P.cdProduto = J.cdProduto "
              "LEFT JOIN ItePromocao PR ON PR.cdProduto = J.cdProduto "
              "GROUP BY J.cdProduto, P.nmProduto, P.vlPreco, P.vlAtacado, PR.vlPreco, PR.dsPromocao, PR.vlAtacado, "
              "PR.dsPromocaoAtacado ORDER BY COUNT(*) DESC, J.cdProduto"))
        .bind(QStringLiteral(":PRODUTO"), codigoProduto)
        .bind(QStringLiteral(":OUTRO"), codigoProduto)
        .bind(QStringLiteral(":DESDE"), RelogioServidor::agora().date().addMonths(-12))
        .exec();
    ListaProdutosVendidosJunto lista;
    while (q.next()) {
        TProdutoVendidoJunto p;
        p.cdProduto = q.inteiro(QStringLiteral("cdProduto"));
        p.descricao = q.texto(QStringLiteral("nmProduto"));
        p.nrVezes_comprados_juntos = q.inteiro(QStringLiteral("nrVezes_comprados_juntos"));
        p.nrVezes_primario = q.inteiro(QStringLiteral("nrVezes_primario"));
        // The share of the given product's documents that also carry this one: 6 of 8 documents
        // gives 0.75.
        p.frequencia = p.nrVezes_primario > 0 ? double(p.nrVezes_comprados_juntos) / p.nrVezes_primario : 0.0;
        // Retail and wholesale each have their own promotion flag, so one may take the promotional
        // price while the other keeps the normal one.
        p.vlPreco = q.texto(QStringLiteral("PROMOCAO_VAREJO")) == u"S" ? q.moeda(QStringLiteral("PRECO_PROMO_VAREJO"))
                                                                       : q.moeda(QStringLiteral("PRECO_VAREJO"));
        p.vlAtacado = q.texto(QStringLiteral("PROMOCAO_ATACADO")) == u"S"
                          ? q.moeda(QStringLiteral("PRECO_PROMO_ATACADO"))
                          : q.moeda(QStringLiteral("PRECO_ATACADO"));
        lista.push_back(std::move(p));
    }
    return lista;
}

// Returns at most qtdVendasResultado sale lines of this product to this customer, newest issue
// date first. Each entry is a line, so a document listing the product twice gives two.
ListaVendasDeProduto TDAOPrevenda::getUltimasVendasDoProdutoAoCliente(int codigoProduto, int codigoCliente,
                                                                      int qtdVendasResultado)
{
    ListaVendasDeProduto lista;
    // Leaving early means LIMIT is only ever bound to a positive number.
    if (qtdVendasResultado <= 0) return lista;
    Consulta q(DModulo->Conexao);
    // Unlike the sold-together query, this one picks headers by particular dsCancelado values:
    // NULL and 'G' pass, while 'D' passes only with nrParcelas 0 or 1. Headers with dsLancamento_1
    // filled in are left out.
    q.sql(QStringLiteral(
              "SELECT L.dtEmissao AS DATA_EMISSAO, I.dsLancamento AS LANCAMENTO, I.nrQtd AS QUANTIDADE, "
              "I.vlUnitario AS PRECO_UNITARIO FROM IteLcto I INNER JOIN Lancto L ON L.dsLancamento = I.dsLancamento "
              "AND L.dsStatus = I.dsStatus AND L.cdPessoa = I.cdPessoa "
              "WHERE I.dsStatus IN ('E', 'X', 'F') AND (I.dsCancelado IS NULL OR I.dsCancelado <> 'S') "
              "AND (L.dsCancelado IS NULL OR L.dsCancelado = 'G' OR (L.dsCancelado = 'D' AND L.nrParcelas IN (0, 1))) "
              "AND L.dsLancamento_1 IS NULL AND I.cdProduto = :cdProduto AND L.cdPessoa = :cdPessoa "
              "ORDER BY L.dtEmissao DESC LIMIT :quantas"))
        .bind(QStringLiteral(":cdProduto"), codigoProduto)
        .bind(QStringLiteral(":cdPessoa"), codigoCliente)
        .bind(QStringLiteral(":quantas"), qtdVendasResultado)
        .exec();
    while (q.next()) {
        TVendaDeProduto v;
        v.dataLancamento = q.data(QStringLiteral("DATA_EMISSAO"));
        v.lancamento = q.texto(QStringLiteral("LANCAMENTO"));
        v.quantidadeVendida = q.real(QStringLiteral("QUANTIDADE"));
        v.precoVenda = q.moeda(QStringLiteral("PRECO_UNITARIO"));
        lista.push_back(std::move(v));
    }
    return lista;
}
