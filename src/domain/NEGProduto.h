#pragma once
#include "domain/DAOProduto.h"

// The product facade every window and business class goes through. Loading
// and listing products, and the small questions about one product, forward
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
};
