#pragma once
#include "domain/DAOProduto.h"

// The product facade every window and business class goes through. Loading
// and listing products, the small questions about one product, stock and
// composition, the product writes and the replication staging forward
// unchanged to TDAOProduto.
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
};
