#pragma once
#include "domain/DAOPrevenda.h"

#include <QStringList>
#include <optional>

// The business face of pre-sales and quotes: saving a document with its
// audit row, the discount and stock checks, the totals and the receipt
// texts (NEGPrevendaComprovante.cpp). The rest forwards to TDAOPrevenda.
// Saving runs inside the caller's transaction.
class TNEGPrevenda {
public:
    static std::unique_ptr<TPrevenda> getPrevenda(int numeroPrevenda, bool somenteAberta, bool somentePrevenda)
    {
        return TDAOPrevenda::getPrevenda(numeroPrevenda, somenteAberta, somentePrevenda);
    }
    static bool existe(int numeroPrevenda) { return TDAOPrevenda::existe(numeroPrevenda); }
    static void excluirPrevenda(int numeroPrevenda) { TDAOPrevenda::excluirPrevenda(numeroPrevenda); }
    static void removerItemPrevenda(int numeroPrevenda, int cdProduto, double qtd)
    {
        TDAOPrevenda::removerItemPrevenda(numeroPrevenda, cdProduto, qtd);
    }
    static void removerItemDoPedidoDeCompra(int numeroPrevenda, int cdProduto)
    {
        TDAOPrevenda::removerItemDoPedidoDeCompra(numeroPrevenda, cdProduto);
    }
    static void recalculaValorTotal(int numeroPrevenda) { TDAOPrevenda::recalculaValorTotal(numeroPrevenda); }
    static int buscaPedidoDeCompraVinculadoAProduto(int numeroPrevenda, int cdProduto)
    {
        return TDAOPrevenda::buscaPedidoDeCompraVinculadoAProduto(numeroPrevenda, cdProduto);
    }
    static bool isSimplesRemessa(int numeroPrevenda) { return TDAOPrevenda::isSimplesRemessa(numeroPrevenda); }
    static bool isComanda(int numeroPrevenda) { return TDAOPrevenda::isComanda(numeroPrevenda); }
    static Moeda getDescontoValor(int numeroPrevenda) { return TDAOPrevenda::getDescontoValor(numeroPrevenda); }
    static QString getNomeProfissional(int numeroPrevenda) { return TDAOPrevenda::getNomeProfissional(numeroPrevenda); }
    static QString getdsServicoItemPrevenda(int nrOrcamento, int idProduto)
    {
        return TDAOPrevenda::getdsServicoItemPrevenda(nrOrcamento, idProduto);
    }
    static void ConfirmaImpressao(int numeroPrevenda) { TDAOPrevenda::ConfirmaImpressao(numeroPrevenda); }
    static ListaVendasDeProduto getUltimasVendasDoProdutoAoCliente(int codigoProduto, int codigoCliente,
                                                                   int qtdVendasResultado)
    {
        return TDAOPrevenda::getUltimasVendasDoProdutoAoCliente(codigoProduto, codigoCliente, qtdVendasResultado);
    }
    // Nothing for a code of 0 or below.
    static std::optional<ListaProdutosVendidosJunto> getProdutosVendidosJunto(int codigoProduto)
    {
        if (codigoProduto <= 0) return std::nullopt;
        return TDAOPrevenda::getProdutosVendidosJunto(codigoProduto);
    }

    // ---- saving: inside the caller's transaction, which rolls back on failure

    // The document (lowering stock when asked), then its audit row (option
    // "16"). Every error comes under the sentence "Não foi possível salvar
    // esta Pré Venda (backslash) Orçamento!", a CR and its message; an
    // alteration without its authoriser is refused that way before anything
    // is written.
    static void inserirPrevenda(const TPrevenda& prevenda, bool baixarEstoque);
    // The document without stock change nor audit row.
    static void inserirNFe(const TPrevenda& prevenda);
    static void inserirTransferencia(const TPrevenda& prevenda);

    // ---- checks: true, or Erro with the message

    // The suppliers' discount limits against the document's percentage, or
    // against `desconto` (a percentage); only when the store limits them.
    static bool validarDescontoNosProdutos(const TPrevenda& prevenda);
    static bool validarDescontoNosProdutos(const TPrevenda& prevenda, double desconto);
    // Each line's stock, then what other open pre-sales hold; nothing when
    // the store sells with negative stock.
    static bool validarEstoqueSuficiente(const TPrevenda& prevenda);

    // ---- totals

    // Σ quantity × list price (wholesale for a wholesale customer).
    static Moeda getTotalBruto(const TPrevenda& prevenda);
    // Σ quantity × net price, the running sum in cents after each line; for
    // DRUVENTAL_OLD plus the lines' IPI; in cents.
    static Moeda getTotalLiquido(const TPrevenda& prevenda);
    // DRUVENTAL_OLD: Σ cents(rate % × quantity × net price); 0 elsewhere.
    static Moeda getTotalIPILiquido(const TPrevenda& prevenda);
    static Moeda GetValorItensComPromocao(const TPrevenda& prevenda);
    static Moeda GetValorItensSemPromocao(const TPrevenda& prevenda);

    // ---- receipt texts (NEGPrevendaComprovante.cpp)

    // Form A, about 41 columns. Raises the loader's message for a missing document.
    static QStringList getComprovantePrevenda(int numeroPrevenda, bool reimpressao, bool exibirFormaPagamento,
                                              const QString& qtdParcelas);
    // Form B, 48 columns; the printer model does not change the text.
    static QStringList getComprovantePrevenda(int numeroPrevenda, bool reimpressao, bool exibirFormaPagamento,
                                              const QString& modeloImpressora, const QString& qtdParcelas);
    // The store's header in the receipt printer's tags.
    static QString retornarCabecalhoEmitente();
    static QString copy_campo(const QString& texto, const QString& caracter_delimitador, int coluna);
    // "&", "<", ">" become blanks; the accented capitals and small letters
    // lose their accents; everything else stays.
    static QString LimpaTextoComprovante(const QString& texto);
};
