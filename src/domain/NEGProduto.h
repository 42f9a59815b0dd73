#pragma once
#include "domain/DAOProduto.h"

// The product facade every window and business class goes through. Loading
// and listing products, the small questions about one product, stock and
// composition, the product writes and the replication staging forward
// unchanged to TDAOProduto. It also holds the product's price, cost and tax
// calculations (NEGProdutoCalculos.cpp, NEGProdutoValores.cpp).
//
// The calculations' texts nmEmpresa (the installation's customer
// identifier) and regimeTributario (the store's tax regime: "S" the
// simplified regime of small businesses, "N", "R") are read from the
// configuration row when they are "-1" and used as given otherwise; the
// identifier is compared upper-cased. Money is Moeda, and a percentage is a
// plain number (18 means 18 %). Where a result is rounded, it is rounded
// once, half away from zero.
class TNEGProduto {
public:
    using ListaProdutos = TDAOProduto::ListaProdutos;

    static std::unique_ptr<TDOMProduto> buscarProduto(int cdProduto, bool buscarNaNuvem = false)
    {
        return TDAOProduto::BuscarProduto(cdProduto, buscarNaNuvem);
    }
    static std::unique_ptr<TDOMProduto> BuscarProdutoPorCodigoBarras(const QString& cdBarras)
    {
        return TDAOProduto::BuscarProdutoPorCodigoBarras(cdBarras);
    }
    static std::unique_ptr<TDOMProduto> BuscarProdutoPorCodigoPedidoOnline(int codPedidoOnline, bool acompanhamento)
    {
        return TDAOProduto::BuscarProdutoPorCodigoPedidoOnline(codPedidoOnline, acompanhamento);
    }
    static std::unique_ptr<TDOMProduto> BuscarProdutoPorDescricao(const QString& nmProduto)
    {
        return TDAOProduto::BuscarProdutoPorDescricao(nmProduto);
    }
    static ListaProdutos BuscarProdutosParaSincronizacao(const QString& situacao)
    {
        return TDAOProduto::BuscarProdutosParaSincronizacao(situacao);
    }

    static ListaProdutos getProdutos(const QString& tipoProduto, bool estoqueNegativo)
    {
        return TDAOProduto::getProdutos(tipoProduto, estoqueNegativo);
    }
    static QList<TDOMProdutoDelivery> getProdutos(const QString& tipoProduto, bool estoqueNegativo, bool isApp,
                                                  const QString& descricao, const QString& cdGrupo,
                                                  const QString& cdSubGrupo)
    {
        return TDAOProduto::getProdutos(tipoProduto, estoqueNegativo, isApp, descricao, cdGrupo, cdSubGrupo);
    }
    static ListaProdutos getProdutos(const QString& tipoProduto, bool estoqueNegativo, bool isApp,
                                     const QString& descricao, int cdGrupo, int cdSubGrupo, int codigoFornecedor,
                                     int codigoFabricante)
    {
        return TDAOProduto::getProdutos(tipoProduto, estoqueNegativo, isApp, descricao, cdGrupo, cdSubGrupo,
                                        codigoFornecedor, codigoFabricante);
    }

    static Moeda getValorAtacadoPreVenda(int cdProduto) { return TDAOProduto::getValorAtacadoPreVenda(cdProduto); }
    static double getValorIPIVenda(int cdProduto) { return TDAOProduto::getValorIPIVenda(cdProduto); }
    static bool produtoIsServico(int cdProduto) { return TDAOProduto::produtoIsServico(cdProduto); }
    static bool isProdutoIsento(int cdProduto) { return TDAOProduto::isProdutoIsento(cdProduto); }
    static bool usaPrecoPorTamanho(int cdProduto) { return TDAOProduto::usaPrecoPorTamanho(cdProduto); }
    static bool VerificaSeProdutoEstaEmPromocao(int cdProduto)
    {
        return TDAOProduto::VerificaSeProdutoEstaEmPromocao(cdProduto);
    }

    static int getEstoquePossivelProdutoComposto(int codigoProdutoComposto, int comReservas)
    {
        return TDAOProduto::getEstoquePossivelProdutoComposto(codigoProdutoComposto, comReservas);
    }
    static bool possuiEstoqueReal(int cdProduto) { return TDAOProduto::possuiEstoqueReal(cdProduto); }
    static double QuantidadeDispNoLote(const QString& nrLote, int cdProduto)
    {
        return TDAOProduto::QuantidadeDispNoLote(nrLote, cdProduto);
    }
    static void BaixarEstoqueFisico(int cdproduto, double quantidade)
    {
        TDAOProduto::BaixarEstoqueFisico(cdproduto, quantidade);
    }
    static void BaixarEstoqueContabil(int cdproduto, double quantidade)
    {
        TDAOProduto::BaixarEstoqueContabil(cdproduto, quantidade);
    }
    static void RemoverComposicaoDoProduto(int cdproduto) { TDAOProduto::RemoverComposicaoDoProduto(cdproduto); }

    static void inserirProduto(TDOMProduto& Produto, bool isImportacaoFilial)
    {
        TDAOProduto::InserirProduto(Produto, isImportacaoFilial);
    }
    static void AlteraProduto(const TDOMProduto& Produto, bool isImportacaoFilial)
    {
        TDAOProduto::AlteraProduto(Produto, isImportacaoFilial);
    }
    static void inserirProdutoNuvem(const TDOMProduto& Produto, bool Remarcacao)
    {
        TDAOProduto::InserirProdutoNuvem(Produto, Remarcacao);
    }
    static void AlteraProdutoNuvem(const TDOMProduto& Produto, bool Remarcacao)
    {
        TDAOProduto::AlteraProdutoNuvem(Produto, Remarcacao);
    }
    static bool updateProdutoNCMAliquotaICMS(const TDOMProduto& produto)
    {
        return TDAOProduto::updateProdutoNCMAliquotaICMS(produto);
    }

    // ---- calculations (NEGProdutoCalculos.cpp): nothing read but the
    // configuration row

    // The federal-tax deduction rate of a sale: 0 without a fiscal
    // classification; the Simples ICMS rate in regime "S" for a tax situation
    // whose characters 2 to 4 are "500"; for a classification without a tax
    // burden (vlTaxa 0) 3,65 in regime "N" and 9,25 in "R".
    static Moeda calcularDescontoImpostosFederais(const TDOMProduto& produto, const QString& regimeTributario);
    // The acquisition cost of a purchase, to three decimals. reducaoICMS
    // gets the reduced sale rate when percRedICMS is above 0 (regime "S"),
    // Credito_PIS_COFINS the PIS/COFINS credit when its rate is above 0
    // (regime "R"); otherwise each is left as it was. isFabricante and
    // vlPrecoCompraBruto do not enter the result.
    static Moeda calcValorAquisicao(Moeda aliqMVA, bool isFabricante, int tpFrete, const QString& UFEmiente,
                                    const QString& UFDestinatario, const QString& CST, const QString& dsTributacao,
                                    Moeda vlPrecoCompraLiq, Moeda vlIPI, Moeda vlFrete, Moeda vlICMSST,
                                    Moeda vlICMSFrete, Moeda vlOutrosImpostos, Moeda percRedICMS,
                                    Moeda vlICMSCompra, Moeda aliqICMSVenda, Moeda vlPrecoCompraBruto,
                                    double& reducaoICMS, double vauxi_Credito_PIS_COFINS, double& Credito_PIS_COFINS,
                                    const QString& nmEmpresa, const QString& regimeTributario);
    // The ICMS on the freight, to two decimals; 0 for VORN and in regime "S".
    static Moeda calcValorICMSFrete(Moeda vlFrete, Moeda aliqICMS, const QString& nmEmpresa,
                                    const QString& regimeTributario);
    // The ICMS by tax substitution, to two decimals: the purchase with its
    // IPI and freight, raised by the purchase MVA (kept to four decimals),
    // taxed at the current rate, less the ICMS already paid. The customer
    // identifier, isFabricante and the two states do not enter the result.
    static Moeda calcValorICMSSubstituto(bool isFabricante, const QString& UFEmitente, const QString& UFDestinatario,
                                         Moeda aliqMVACompra, Moeda aliqMVAAtual, Moeda vlPrecoCompra, Moeda vlIPI,
                                         Moeda vlFrete, Moeda vlICMS, const QString& nmEmpresa);
    // vlProduto × aliqIPI %, to two decimals.
    static Moeda calcValorIPI(Moeda vlProduto, double aliqIPI);
    // The fixed-cost percentage on the price, to two decimals; on the
    // acquisition cost for TESSIR.
    static Moeda calcValorCustoFixo(Moeda vlAquisicao, Moeda vlCustoFixoCadastrado, Moeda vlPrecoSugerido,
                                    const QString& nmEmpresa);
    // Acquisition, other taxes, fixed cost, the ICMS unless in regime "S",
    // and the IPI unless the configured customer is DRUVENTAL; to two
    // decimals.
    static Moeda calcValorCustoFinal(Moeda vlIPIVenda, Moeda vlAquisicao, Moeda vlOutrosImpostosA, Moeda vlCustoFixoA,
                                     Moeda vlICMS, const QString& regimeTributario);
    // What is left of the price after the costs (and the ICMS unless in
    // regime "S"), as a percentage of the price to two decimals; 0 for a
    // price not above 0, without reading the configuration.
    static double calcValorMarkup(Moeda vlPrecoSugerido, Moeda vlAquisicao, Moeda vlOutrosImpostos, Moeda vlCustoFixo,
                                  Moeda vlICMS, const QString& regimeTributario);
    // The margin over the final cost, percent to two decimals: tipo 1 and 2
    // of the sale price, 3 and 4 of the mark-up on the suggested price, any
    // other 0. LblMargem gets the margin in money as "0,00" text. A cost
    // not above 0 answers 0 and "0,00".
    static double calcValorMargem(int tipo, Moeda vlPrecoVenda, Moeda vlCustoFinal, Moeda vlPrecoSugerido,
                                  Moeda vlMarkup, QString& LblMargem);
    // The final cost plus the margin; for MIRTALE the acquisition cost
    // divided by what the margin and the taxes leave of 100 %, which raises
    // Erro when they leave nothing.
    static Moeda calcPrecoSugerido(Moeda vlCustoFinal, Moeda vlMargemA, Moeda vlCustoAquisicao, Moeda AliqICMSVenda,
                                   Moeda vMargemT, Moeda AliqOutroImpostos);
    // A tax situation code brought to the configured regime: a code of more
    // than three characters outside regime "S" becomes "060", "160", "260"
    // (from "0500", "1500", "2500") or "000"; a code of three characters or
    // fewer in regime "S" becomes its "x500" (from "x60") or "0102"; any
    // other is returned unchanged.
    static QString alterarCST_importacao_filial(const QString& cst_origem);

    // ---- calculations that read the product's rows (NEGProdutoValores.cpp)

    // The ICMS a sale at vlPrecoSugerido owes, with the configured regime
    // and the store's and the supplier's states.
    static Moeda getValorICMS_Debito(const TDOMProduto& Produto, double vlPrecoSugerido);
    // Fills the product's final costs, mark-ups and margins, retail and
    // wholesale, from its prices, acquisition cost and tax rates (and
    // rounds its price and other-taxes rate). A final cost of 0 raises Erro
    // and leaves the product as it was.
    static void CalculaValoresProduto(TDOMProduto& produto);
    // The components of a composed product, fully loaded, each price scaled
    // so that the formula's quantities at the new prices add up to
    // precoVenda (the product's own price when precoVenda is not above 0).
    // Raises Erro, before any price changes, for a product that cannot be
    // loaded when its price is needed, a component that cannot be loaded
    // and components that add up to 0.
    static ListaProdutos RetornarProdutosComponentes(int cdproduto, double precoVenda);
};
