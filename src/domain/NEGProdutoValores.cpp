// The product facade's calculations over a product and the rows it points
// to: the ICMS debit of a sale, the derived figures of a product and the
// spreading of a composed product's price over its components.
#include "domain/NEGProduto.h"

#include "domain/NEGLoja.h"
#include "domain/NEGProdutoRegras.h"
#include "platform/Erros.h"

Moeda TNEGProduto::getValorICMS_Debito(const TDOMProduto& Produto, double vlPrecoSugerido)
{
    const double aliquota = Produto.nrIcmsVenda / 100.0;
    if (RegrasPreco::regime(QStringLiteral("-1")) != QLatin1String("S"))
        return Moeda::deDouble(vlPrecoSugerido).vezesReal(aliquota);

    const auto& fornecedor = Produto.Fornecedor;
    const QString ufFornecedor = fornecedor && fornecedor->endereco ? fornecedor->endereco->dsUF : QString();
    if (ufFornecedor == TNEGLoja::getUF()) return {};
    const QString& tributacao = Produto.dsSituacaoTributaria;
    if (tributacao == QLatin1String("II") || tributacao == QLatin1String("NN")) return {};
    if (Produto.nrIcmsVenda < Produto.nrIcms) return {};
    if (tributacao == QLatin1String("FF") && RegrasPreco::cst500(Produto.cst)) return {};
    return Produto.vlCompra.vezesReal(aliquota);
}

namespace {

// The final cost, mark-up and margin of one of a product's prices.
struct FigurasDoPreco {
    Moeda custoFinal;
    double markup = 0.0;
    Moeda margem;
};

}  // namespace

void TNEGProduto::CalculaValoresProduto(TDOMProduto& produto)
{
    // the configuration, read once for the whole product
    const QString cliente = RegrasPreco::empresa(QStringLiteral("-1"));
    const QString tpEmpresa = RegrasPreco::regime(QStringLiteral("-1"));
    const Moeda desconto = calcularDescontoImpostosFederais(produto, tpEmpresa).arredondado(2);
    // the rate rounded to two decimals, half away from zero
    const double outrosImpostos = Moeda::inteiro(1).vezesReal(produto.nrOutrosImpostos, 2).paraDouble();
    const double outrosLiquidos = (outrosImpostos - desconto.paraDouble()) / 100.0;
    const Moeda aquisicao = produto.nrCustoAquisicao;
    const Moeda custoFixo = Moeda::deDouble(produto.nrCustoFixo);

    // The retail and wholesale figures are worked differently on purpose:
    // the retail final cost takes the other taxes to two decimals and its
    // mark-up to three; the wholesale final cost takes them unrounded and
    // its mark-up to two.
    const auto figuras = [&](Moeda preco, bool doVarejo) {
        const Moeda icms = preco.vezesReal(produto.nrIcmsVenda / 100.0, 2);
        const Moeda outros = preco.vezesReal(outrosLiquidos);
        const Moeda outros2 = preco.vezesReal(outrosLiquidos, 2);
        const Moeda fixo = calcValorCustoFixo(aquisicao, custoFixo, preco, cliente);
        const Moeda ipi = Moeda::deDouble(getValorIPIVenda(produto.cdProduto));
        FigurasDoPreco f;
        f.custoFinal = calcValorCustoFinal(ipi, aquisicao, doVarejo ? outros2 : outros, fixo, icms, tpEmpresa);
        if (f.custoFinal.zero())
            throw Erro(QStringLiteral("Não foi possível calcular os valores do produto: custo final igual a zero."));
        f.margem = (preco - f.custoFinal).divide(f.custoFinal) * 100;
        const Moeda outrosDoMarkup = doVarejo ? preco.vezesReal(outrosLiquidos, 3) : outros2;
        f.markup = calcValorMarkup(preco, aquisicao.arredondado(2), outrosDoMarkup, fixo, icms, tpEmpresa);
        return f;
    };
    const FigurasDoPreco varejo = figuras(produto.vlPreco, true);
    const FigurasDoPreco atacado = figuras(produto.vlAtacado, false);

    produto.nrOutrosImpostos = outrosImpostos;
    produto.nrCustoFinal_v = varejo.custoFinal;
    produto.ValorMarkupV = varejo.markup;
    produto.nrMargem = varejo.margem;
    produto.nrCustoFinal_a = atacado.custoFinal;
    produto.ValorMarkupA = atacado.markup;
    produto.nrMargemAtacado = atacado.margem;
}

TNEGProduto::ListaProdutos TNEGProduto::RetornarProdutosComponentes(int cdproduto, double precoVenda)
{
    Moeda preco = Moeda::deDouble(precoVenda);
    if (precoVenda <= 0.0) {
        const auto composto = buscarProduto(cdproduto);
        if (!composto) throw Erro(QStringLiteral("Produto não encontrado."));
        preco = composto->vlPreco;
    }
    ListaProdutos componentes = TDAOProduto::RetornarProdutosComponentes(cdproduto);
    Moeda total;
    for (const auto& componente : componentes) {
        if (!componente)
            throw Erro(QStringLiteral("Não foi possível distribuir o preço: componente não encontrado."));
        total += componente->vlPreco.vezesReal(
            TDAOProduto::getQuantidadeNaComposicao(cdproduto, componente->cdProduto));
    }
    if (total.zero())
        throw Erro(QStringLiteral("Não foi possível distribuir o preço: a soma dos componentes é zero."));
    const double fator = double(preco.decimos()) / double(total.decimos());
    for (const auto& componente : componentes) componente->vlPreco = componente->vlPreco.vezesReal(fator);
    return componentes;
}
