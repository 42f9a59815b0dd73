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
};
