/*
 * Turns a product code into a pre-sale line by loading the product and copying its fields into the
 * base part of the line. The line's own fields, such as quantity and sale price, keep their
 * in-class defaults for the caller to fill.
 */
#include "domain/ItemPrevenda.h"

#include "domain/NEGProduto.h"
#include "platform/Erros.h"

TItemPrevenda::TItemPrevenda(int codigoProduto)
{
    // The loaded product lives only until the constructor ends, so the line keeps copies. A field
    // left out of the list below stays at its default in the line.
    std::unique_ptr<TDOMProduto> produto = TNEGProduto::buscarProduto(codigoProduto, false);
    // Must come before the dereference: a null result means there is no such product.
    if (!produto) throw Erro(QStringLiteral("Produto %1 não encontrado.").arg(codigoProduto));
    const TDOMProduto& p = *produto;
    cdProduto = p.cdProduto;
    descricao = p.descricao;
    descricaoNota = p.descricaoNota;
    nrQtdReal = p.nrQtdReal;
    dsAtivo = p.dsAtivo;
    nrQtdContab = p.nrQtdContab;
    tipoComposicao = p.tipoComposicao;
    referenciaFabrica = p.referenciaFabrica;
    referenciaInterna = p.referenciaInterna;
    codigoBarras = p.codigoBarras;
    unidade = p.unidade;
    prateleira = p.prateleira;
    vlPreco = p.vlPreco;
    vlPrecoNovo = p.vlPrecoNovo;
    vlAtacado = p.vlAtacado;
    vlAtacadoNovo = p.vlAtacadoNovo;
    ValorMarkupA = p.ValorMarkupA;
    ValorMarkupV = p.ValorMarkupV;
    ValorCompra = p.ValorCompra;
    Grupo = p.Grupo;
    aliquotaIPI = p.aliquotaIPI;
    dsTIPO_ITEM = p.dsTIPO_ITEM;
    ncm = p.ncm;
    cst = p.cst;
    nrOutrosImpostos = p.nrOutrosImpostos;
    nrCustoAquisicao = p.nrCustoAquisicao;
    nrCustoFixo = p.nrCustoFixo;
    nrIcms = p.nrIcms;
    nrIcmsVenda = p.nrIcmsVenda;
    vlCompra = p.vlCompra;
    Fornecedor = p.Fornecedor;
    dsSituacaoTributaria = p.dsSituacaoTributaria;
}
