// Store lists of customers, suppliers, makers and products for the filter
// boxes of the report windows, and the supplier lookup by code.
#include "domain/DAOLoja.h"

#include "core/DataModulo.h"
#include "platform/Consulta.h"

namespace {

// The piece starts with AND and names the alias P, so it fits only after an open WHERE in a
// statement that calls Pessoa P. Its closing space keeps it apart from the ORDER BY added next;
// without the flag it adds nothing.
QString filtroAtivos(bool apenasAtivos) { return apenasAtivos ? QStringLiteral("AND P.dsAtivo = 'S' ") : QString(); }

// Reads by position, so getFornecedores and getFornecedor must both select code, name, payment
// form and freight in that order. The query must already stand on a row.
Fornecedor::TFornecedor fornecedorDaLinha(const Consulta& q)
{
    // A person without a supplier row has no freight terms; on PostgreSQL a
    // NULL integer would read as "0" (CIF) if taken as text directly.
    const QVariant frete = q.valor(3);
    return Fornecedor::TFornecedor(q.valor(0).toInt(), q.valor(1).toString(), q.valor(2).toString(),
                                   frete.isNull() ? QString() : frete.toString());
}

// Walks an already executed query to its end, taking the code from column 0 and the description
// from column 1. Repeated rows stay repeated, and no rows give an empty list.
TDAOLoja::ListaProdutos listaProdutos(Consulta& q)
{
    TDAOLoja::ListaProdutos lista;
    while (q.next()) lista.push_back(std::make_unique<TDOMProduto>(q.valor(0).toInt(), q.valor(1).toString()));
    return lista;
}

}  // namespace

ListaClientes TDAOLoja::getClientes(bool apenasAtivos)
{
    Consulta q(DModulo->Conexao);
    // The INNER JOIN leaves out persons without a Cliente row. The test on the name drops NULL
    // names as well as empty ones, because NULL <> '' is not true in SQL, so the order needs no
    // NULLS FIRST here.
    q.sql(QStringLiteral("SELECT P.cdPessoa codigo, P.nmPessoa nome FROM Pessoa P "
                         "INNER JOIN Cliente C ON P.cdPessoa = C.cdPessoa WHERE P.nmPessoa <> '' ")
          + filtroAtivos(apenasAtivos) + QStringLiteral("ORDER BY 2"))
        .exec();
    ListaClientes lista;
    while (q.next()) {
        auto c = std::make_unique<TCliente>();
        c->codigo = q.valor(0).toInt();
        c->nome = q.valor(1).toString();
        lista.push_back(std::move(c));
    }
    return lista;
}

// The LEFT JOIN keeps a person marked 'F' who has no Fornecedor row; payment form and freight then
// come back NULL. With inserir_credores the persons marked 'D' come in the same list, sorted among
// the others.
QList<Fornecedor::TFornecedor> TDAOLoja::getFornecedores(bool apenasAtivos, bool inserir_credores)
{
    Consulta q(DModulo->Conexao);
    // PostgreSQL sorts NULL last in ascending order by default, so NULLS FIRST is spelled out to
    // keep unnamed persons at the top.
    q.sql(QStringLiteral("SELECT P.cdPessoa codigo, P.nmPessoa nome, F.dsFormaPagamento, F.TipoFreteFornecedor "
                         "FROM Pessoa P LEFT JOIN Fornecedor F ON P.cdPessoa = F.cdPessoa "
                         "LEFT JOIN Diversos D ON P.cdPessoa = D.cdPessoa ")
          + (inserir_credores ? QStringLiteral("WHERE P.Ser IN ('F','D') ") : QStringLiteral("WHERE P.Ser = 'F' "))
          + filtroAtivos(apenasAtivos) + QStringLiteral("ORDER BY 2 NULLS FIRST"))
        .exec();
    QList<Fornecedor::TFornecedor> lista;
    while (q.next()) lista.append(fornecedorDaLinha(q));
    return lista;
}

// A maker here is a person marked 'F' whose Fornecedor row has dsFlag 'S'. Unlike in
// getFornecedores, a person without that row cannot appear.
QList<Fabricante::TFabricante> TDAOLoja::getFabricantes(bool apenasAtivos)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT P.cdPessoa codigo, P.nmPessoa nome FROM Pessoa P "
                         "INNER JOIN Fornecedor F ON P.cdPessoa = F.cdPessoa WHERE P.Ser = 'F' AND F.dsFlag = 'S' ")
          + filtroAtivos(apenasAtivos) + QStringLiteral("ORDER BY 2 NULLS FIRST"))
        .exec();
    QList<Fabricante::TFabricante> lista;
    while (q.next()) lista.append(Fabricante::TFabricante(q.valor(0).toInt(), q.valor(1).toString()));
    return lista;
}

std::vector<std::unique_ptr<TTransportador>> TDAOLoja::getTransportadores()
{
    Consulta q(DModulo->Conexao);
    // Pessoa has no alias P in this statement, so filtroAtivos could not be added as it stands;
    // inactive persons are listed too.
    q.sql(QStringLiteral("SELECT cdPessoa, nmPessoa FROM Pessoa WHERE Ser = 'P' ORDER BY 2 NULLS FIRST")).exec();
    std::vector<std::unique_ptr<TTransportador>> lista;
    while (q.next()) lista.push_back(std::make_unique<TTransportador>(q.valor(0).toInt(), q.valor(1).toString()));
    return lista;
}

// A code of 0 or less means no filter. With group 3, subgroup 0 and supplier 7 the text gains the
// conditions on cdGrupo and cdPessoa, and just those two values are bound.
TDAOLoja::ListaProdutos TDAOLoja::getProdutos(int codigoGrupo, int codigoSubGrupo, int codigoFornecedor,
                                              bool apenasProdutosAtivos, bool apenasProdutosComLotes)
{
    // With batches a product comes once per batch that still holds stock.
    QString texto = apenasProdutosComLotes
                        ? QStringLiteral("SELECT P.cdProduto codigo, P.nmProduto descricao FROM Produto P "
                                         "INNER JOIN IteLote L ON P.cdProduto = L.cdProduto "
                                         "WHERE P.dsTipo_Item = '00' AND L.nrqtd > 0 ")
                        : QStringLiteral("SELECT P.cdProduto codigo, P.nmProduto descricao FROM Produto P "
                                         "WHERE P.dsTipo_Item = '00' ");
    if (codigoGrupo > 0) texto += QStringLiteral("AND P.cdGrupo = :codigoGrupo ");
    if (codigoSubGrupo > 0) texto += QStringLiteral("AND P.cdSubgrupo = :codigoSubgrupo ");
    if (codigoFornecedor > 0) texto += QStringLiteral("AND P.cdPessoa = :codigoFornecedor ");
    if (apenasProdutosAtivos) texto += QStringLiteral("AND P.dsAtivo = 'S' ");
    texto += QStringLiteral("ORDER BY 2 NULLS FIRST");
    Consulta q(DModulo->Conexao);
    q.sql(texto);
    // These tests must stay equal to the ones that built the text, or a placeholder is left
    // without a value or a value without its placeholder.
    if (codigoGrupo > 0) q.bind(QStringLiteral(":codigoGrupo"), codigoGrupo);
    if (codigoSubGrupo > 0) q.bind(QStringLiteral(":codigoSubgrupo"), codigoSubGrupo);
    if (codigoFornecedor > 0) q.bind(QStringLiteral(":codigoFornecedor"), codigoFornecedor);
    q.exec();
    return listaProdutos(q);
}

TDAOLoja::ListaProdutos TDAOLoja::getProdutosPrevenda()
{
    Consulta q(DModulo->Conexao);
    // A product stands in many quote lines, and DISTINCT brings it down to one row. Neither the
    // item type nor the active flag is tested, so this list can hold products that getProdutos
    // leaves out.
    q.sql(QStringLiteral("SELECT DISTINCT P.cdProduto codigo, P.nmProduto descricao FROM Produto P "
                         "INNER JOIN IteOrcamento I ON P.cdProduto = I.cdProduto ORDER BY 2 NULLS FIRST"))
        .exec();
    return listaProdutos(q);
}

// Returns null for an empty code, for text that gives no number and for a code not found. The
// INNER JOIN is stricter than the LEFT JOIN of getFornecedores: a person listed there without a
// Fornecedor row gives null here.
std::unique_ptr<Fornecedor::TFornecedor> TDAOLoja::getFornecedor(const QString& cod)
{
    if (cod.isEmpty()) return nullptr;
    const std::optional<int> codigo = codigoDoTexto(cod);
    if (!codigo) return nullptr;
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT P.cdPessoa codigo, P.nmPessoa nome, F.dsFormaPagamento, TipoFreteFornecedor "
                         "FROM Pessoa P INNER JOIN Fornecedor F ON P.cdPessoa = F.cdPessoa "
                         "WHERE P.Ser = 'F' AND P.cdPessoa = :cdPessoa"))
        .bind(QStringLiteral(":cdPessoa"), *codigo)
        .exec();
    if (!q.next()) return nullptr;
    return std::make_unique<Fornecedor::TFornecedor>(fornecedorDaLinha(q));
}
