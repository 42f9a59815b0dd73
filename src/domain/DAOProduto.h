#pragma once
#include "domain/Produto.h"
#include "platform/Moeda.h"

#include <QList>
#include <QString>
#include <memory>
#include <vector>

// Products read from the database, as whole objects or as answers to small
// questions. Stateless: every operation runs its own statements on the main
// connection and hands back new objects that belong to the caller.
//
// A product can be loaded only when it has its promotion row (ItePromocao)
// and its ICMS/ISS rate row (Aliquotas): the product lists and the order
// windows rely on both. Such a product is "nothing" to the loads and is left
// out of the lists.
//
// Item types (Produto.dsTIPO_ITEM) travel as one text of quoted two-digit
// codes separated by commas, as the order windows pass them:
// "'00','01','04','09','99'". Each code is bound as a parameter.
class TDAOProduto {
public:
    using ListaProdutos = std::vector<std::unique_ptr<TDOMProduto>>;

    // The whole product: its row, the promotion, the unit, fiscal
    // classification, group, subgroup, maker, supplier, tax rates and, for a
    // manufactured or composed product, the formula. buscarNaNuvem reads the
    // product row and its formula from the second database (connected on
    // first use); the rows it points to come from the main one.
    //
    // Never raises. Nothing when there is no such product or the product row
    // cannot be read. A row it points to that is missing (a product without
    // supplier, maker or unit) leaves that part empty and the load goes on;
    // a database failure on any part is written to the error log and leaves
    // that part empty too.
    static std::unique_ptr<TDOMProduto> BuscarProduto(int cdProduto, bool buscarNaNuvem = false);

    // The three searches below answer the lowest code when several match.
    // The first product with that online-ordering code; with acompanhamento
    // only among the products of the group "Acompanhamento" (side items).
    static std::unique_ptr<TDOMProduto> BuscarProdutoPorCodigoPedidoOnline(int codPedidoOnline, bool acompanhamento);
    // The active product with that bar code (Produto.cdFabricante).
    static std::unique_ptr<TDOMProduto> BuscarProdutoPorCodigoBarras(const QString& cdBarras);
    // The product with exactly that name (case aside).
    static std::unique_ptr<TDOMProduto> BuscarProdutoPorDescricao(const QString& nmProduto);

    // The products waiting to be sent to the online ordering service
    // (SINCRONIZAPRODUTO.enviadoParaWs 0), each with the Flag and
    // cdImportacao of its entry: the active ones for situacao "A", the
    // inactive ones for any other text.
    static ListaProdutos BuscarProdutosParaSincronizacao(const QString& situacao);

    // Active products of the given item types, by code; only those with
    // physical stock unless estoqueNegativo.
    static ListaProdutos getProdutos(const QString& tipoProduto, bool estoqueNegativo);

    // The delivery list: one light line per active product of the given item
    // types, by name (nameless first), with the promotion price while its promotion is on.
    // Optional filters (an empty text applies none): the name starts with
    // descricao (case aside), group code, subgroup code. A group or subgroup
    // code that is not a number raises Erro. isApp changes nothing.
    static QList<TDOMProdutoDelivery> getProdutos(const QString& tipoProduto, bool estoqueNegativo, bool isApp,
                                                  const QString& descricao, const QString& cdGrupo,
                                                  const QString& cdSubGrupo);

    // Whole active products of the given item types, by code. Optional
    // filters: the name starts with descricao (empty: none), group, subgroup,
    // supplier and maker codes (-1: none). isApp changes nothing.
    static ListaProdutos getProdutos(const QString& tipoProduto, bool estoqueNegativo, bool isApp,
                                     const QString& descricao, int cdGrupo, int cdSubGrupo, int codigoFornecedor,
                                     int codigoFabricante);

    // The wholesale price a pre-sale charges: the wholesale promotion price
    // while the retail promotion flag is on. 0 when there is no product.
    static Moeda getValorAtacadoPreVenda(int cdProduto);
    // The IPI rate of the product's IPI code, percent; 0 when it has none.
    static double getValorIPIVenda(int cdProduto);
    // Whether the retail promotion is on and today (the workstation's date)
    // lies within its period.
    static bool VerificaSeProdutoEstaEmPromocao(int cdProduto);
    // Whether the product's ICMS/ISS rate is a service (ISS) rate.
    static bool produtoIsServico(int cdProduto);
    // Whether the product's tax situation is exempt or not taxed: exactly
    // three characters ending in 40 or 41. Any other text (empty, shorter,
    // longer, not a number) and a missing product answer false.
    static bool isProdutoIsento(int cdProduto);
    static bool isProdutoAtivo(int cdProduto);
    // Whether the product has prices per pizza size.
    static bool usaPrecoPorTamanho(int cdProduto);

    // The exemption rule of isProdutoIsento on a tax situation text.
    static bool cstIsento(const QString& cst);

    // ---- stock and composition (DAOProdutoEstoque.cpp)
    // Each runs on the main connection inside whatever transaction the
    // caller holds there; none opens one. Database failures are raised.

    // Lower the physical (nrQtdReal) or book (nrQtdContab) stock: subtracted
    // in the statement, so two workstations lowering the same product at once
    // both count; the stock may go below zero.
    static void BaixarEstoqueFisico(int cdproduto, double quantidade);
    static void BaixarEstoqueContabil(int cdproduto, double quantidade);

    // The whole units of a composed product its components' stock allows:
    // for each formula line with a quantity above 0, the component's physical
    // stock divided by that quantity, rounded down; the smallest of these.
    // With comReservas 1 a component's stock first loses what lines not
    // cancelled of open orders (Orcamento.dsImpresso 'N') hold of it. 0 for a
    // product without such lines or with a component that has no product
    // row; never below 0. The shop database's function of the same name.
    static int getEstoqueProdutoComposto(int cdProduto, int comReservas);
    static int getEstoquePossivelProdutoComposto(int codigoProdutoComposto, int comReservas);
    // A composed product by its possible stock, any other (a manufactured
    // one too) by its own physical stock. False when there is no product.
    static bool possuiEstoqueReal(int cdProduto);
    // The quantity of a batch not held by open orders' lines; never below 0.
    static double QuantidadeDispNoLote(const QString& nrLote, int cdProduto);
    // The quantity of a component in one unit of the product; 0 when it is
    // not in the formula.
    static double getQuantidadeNaComposicao(int cdproduto, int cdProdutoComponente);
    // Every component of the formula, fully loaded (BuscarProduto), in the
    // order the database gives the lines. A component that cannot be loaded
    // keeps its place as an empty entry.
    static ListaProdutos RetornarProdutosComponentes(int cdproduto);
    static void RemoverComposicaoDoProduto(int cdproduto);

    // ---- writes and replication staging (DAOProdutoGravacao.cpp)
    // A product without unit, classification, group, subgroup, supplier or
    // maker writes NULL in that column.

    // The product's row in the replication queue (ProdutoAlteracoes), on the
    // main connection: part of the caller's transaction there, or committed
    // at once when there is none. Remarcacao: the prices waiting for a
    // re-marking are the ones staged. A shelf life below 1 is NULL.
    static void InserirProdutoNuvem(const TDOMProduto& Produto, bool Remarcacao);
    // Inserts the row, or overwrites the one the product has; the update
    // keeps a stored shelf life when the product has none. A failure is
    // raised with " Produto Cod. <code> - Cod. Field:<step>" after the
    // database's message.
    static void AlteraProdutoNuvem(const TDOMProduto& Produto, bool Remarcacao);

    // The product, its promotion row and its formula, in a transaction of
    // their own on the main connection: a caller must hold none there (that
    // is a programming error, std::logic_error, and nothing is written). A
    // database failure rolls everything back and is raised.
    //
    // A code another product has gives way to the highest code plus one;
    // the product then carries the code it was written with. A branch import
    // starts with no stock and no average cost.
    static void InserirProduto(TDOMProduto& Produto, bool isImportacaoFilial);
    // A branch import writes names, codes, prices, classification, rows
    // pointed to, active flag, descriptive text and shelf life and rewrites the
    // formula; the full update also stock, costs, margins, tax data, weights
    // and the promotion row. An empty descriptive text and a shelf life below 1
    // keep the stored ones.
    static void AlteraProduto(const TDOMProduto& Produto, bool isImportacaoFilial);
    // The classification, tax-rate code, CFOPs, item type, IPPT, retained
    // MVA and CST of a product of own or third-party production (dsIPPT "P"
    // or "T") whose item type is 00 to 09 or 99; any other product is left
    // alone. A tax-rate code missing from Aliquotas keeps the stored one.
    // False when the database refused; inside a caller's transaction the
    // failure is undone alone and that transaction goes on.
    static bool updateProdutoNCMAliquotaICMS(const TDOMProduto& produto);
};
