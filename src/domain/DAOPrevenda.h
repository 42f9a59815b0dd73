#pragma once
#include "domain/DOMPrevenda.h"
#include "domain/DOMProdutoVendidoJunto.h"
#include "domain/DOMVendaDeProduto.h"
#include "platform/Moeda.h"

#include <QString>
#include <memory>

// Pre-sales and quotes in the order tables (Orcamento, IteOrcamento,
// MemoOrcamento), and the small questions about them. Every statement runs
// on the main connection, bound; none opens a transaction: the caller that
// saves holds one around the write, so a failure leaves nothing behind.
class TDAOPrevenda {
public:
    // The document with its active lines (neither 'C' nor 'T'), in the
    // configured print order. somenteAberta leaves settled documents out,
    // somentePrevenda quotes. Raises Erro "Pré-venda ou orçamento não
    // encontrado." when nothing is left.
    static std::unique_ptr<TPrevenda> getPrevenda(int numeroPrevenda, bool somenteAberta, bool somentePrevenda);

    // Writes the header, the note and the lines numbered 1..n in list order;
    // with baixarEstoque each line lowers its product's stock. The checks
    // (salesperson, customer, number, at least one line) run before anything
    // is written. Every error is raised as "Falha ao inserir pré-venda.
    // Motivo: " + its message. atualizarNumeroPrevenda changes nothing.
    static bool inserirPrevenda(const TPrevenda& prevenda, bool atualizarNumeroPrevenda, bool baixarEstoque);
    // The header, the note and the lines.
    static void excluirPrevenda(int numeroPrevenda);

    static bool existe(int numeroPrevenda);
    // dsEmUso 'S'; raises Erro "Pré-venda ou orçamento não encontrado" without the row.
    static bool emUso(int numeroPrevenda);
    static bool isComanda(int numeroPrevenda);  // the document has a Comanda row
    static bool isSimplesRemessa(int numeroPrevenda);
    // Σ gross unit prices − Σ net unit prices of every line, quantities not
    // applied; 0 without lines.
    static Moeda getDescontoValor(int numeroPrevenda);
    // dsServico of the document's line of that product; "" when none.
    static QString getdsServicoItemPrevenda(int nrOrcamento, int idProduto);
    // The linked professional's name; "" when none.
    static QString getNomeProfissional(int numeroPrevenda);
    // vlValor = Σ quantity × net price of the active lines, less the
    // document's discount percentage.
    static void recalculaValorTotal(int numeroPrevenda);
    // Acts on the document's first line of the product: deletes it when qtd
    // equals its quantity, lowers it by qtd when qtd is smaller, leaves it
    // when qtd is larger.
    static void removerItemPrevenda(int numeroPrevenda, int cdProduto, double qtd);
    // The purchase order linked to the document's product; 0 when none.
    static int buscaPedidoDeCompraVinculadoAProduto(int numeroPrevenda, int cdProduto);
    // Unlinks the product from that purchase order: its itePedComp and
    // LivroPedido rows go.
    static void removerItemDoPedidoDeCompra(int numeroPrevenda, int cdProduto);
    static void ConfirmaImpressao(int numeroPrevenda);
    // Whether qtdSolicitada fits in the product's stock less what open
    // pre-sales hold of it (lines not cancelled). The document is not read.
    static bool validarQuantidadeSuficienteParaPrevendas(const TPrevenda& prevenda, int cdProduto,
                                                         double qtdSolicitada);
    // The products sold on the same sale documents as the given one over the
    // server's last twelve months, the most frequent first (then by code).
    static ListaProdutosVendidosJunto getProdutosVendidosJunto(int codigoProduto);
    // The newest qtdVendasResultado sales of the product to the customer,
    // newest first; none for a count of 0 or below.
    static ListaVendasDeProduto getUltimasVendasDoProdutoAoCliente(int codigoProduto, int codigoCliente,
                                                                   int qtdVendasResultado);
};
