// The product's price, cost and tax calculations that need nothing of the
// database but the configuration row.
#include "domain/NEGProduto.h"

#include "domain/NEGLoja.h"
#include "domain/NEGProdutoRegras.h"
#include "platform/Erros.h"

#include <cmath>

namespace RegrasPreco {

// Only the exact text "-1" triggers the configuration read; an empty text stays empty and so
// matches none of the customer names. Upper-casing both sources lets the callers compare with
// upper-case literals.
QString empresa(const QString& nmEmpresa)
{
    return (nmEmpresa == QLatin1String("-1") ? TNEGLoja::getFlagEmpresaConfiguracao() : nmEmpresa).toUpper();
}

// Unlike the customer identifier, the regime is not upper-cased, so the comparisons with "S", "N"
// and "R" are case-sensitive: "s" counts as a regime other than "S".
QString regime(const QString& regimeTributario)
{
    return regimeTributario == QLatin1String("-1") ? TNEGLoja::getConfiguracaoRegimeTributario() : regimeTributario;
}

// The first character is skipped, so "0500" and "1500" match, while a bare "500" does not, since
// its characters from the second on are "00".
bool cst500(const QString& cst) { return cst.mid(1, 3) == QLatin1String("500"); }

// The ratio arrives as a Moeda with four decimals, so multiplying by 100 leaves a percentage with
// two: 0,2048 becomes 20,48. The rounding has already happened in the caller's division.
double percentualArredondado(Moeda razao) { return (razao * 100).paraDouble(); }

}  // namespace RegrasPreco

Moeda TNEGProduto::calcularDescontoImpostosFederais(const TDOMProduto& produto, const QString& regimeTributario)
{
    const QString tpEmpresa = RegrasPreco::regime(regimeTributario);
    // This test must stay ahead of the vlTaxa check below, which dereferences ncm.
    if (!produto.ncm) return {};
    Moeda taxa;
    if (tpEmpresa == QLatin1String("S") && RegrasPreco::cst500(produto.cst))
        taxa = Moeda::deDouble(TNEGLoja::getConfiguracaoAliqIcmsSimples());
    // Regime "S" matches neither branch, so a Simples rate set above survives a vlTaxa of 0. The
    // constants are in ten-thousandths: 36500 is 3,65.
    if (produto.ncm->vlTaxa == 0.0) {
        if (tpEmpresa == QLatin1String("N")) taxa = Moeda::deDecimos(36500);
        else if (tpEmpresa == QLatin1String("R")) taxa = Moeda::deDecimos(92500);
    }
    return taxa;
}

// The regime picks the formula, and the PIS/COFINS credit comes off last. For example, in regime
// "R" with net price 100, IPI 10, freight 10, freight ICMS 1,20, purchase ICMS 18, no ST and
// tpFrete 1, the cost is 100 + 10 - 1,20 + 10 - 18 = 100,80; a credit rate of 9,25 takes off 9,25
// and leaves 91,55.
Moeda TNEGProduto::calcValorAquisicao(Moeda aliqMVA, bool /*isFabricante*/, int tpFrete, const QString& UFEmiente,
                                      const QString& UFDestinatario, const QString& CST, const QString& dsTributacao,
                                      Moeda vlPrecoCompraLiq, Moeda vlIPI, Moeda vlFrete, Moeda vlICMSST,
                                      Moeda vlICMSFrete, Moeda vlOutrosImpostos, Moeda percRedICMS,
                                      Moeda vlICMSCompra, Moeda aliqICMSVenda, Moeda /*vlPrecoCompraBruto*/,
                                      double& reducaoICMS, double vauxi_Credito_PIS_COFINS,
                                      double& Credito_PIS_COFINS, const QString& nmEmpresa,
                                      const QString& regimeTributario)
{
    const Moeda liquido = vlPrecoCompraLiq;
    const QString cliente = RegrasPreco::empresa(nmEmpresa);
    const QString tpEmpresa = RegrasPreco::regime(regimeTributario);
    const bool qix = cliente == QLatin1String("QIX");
    Moeda valor;
    if (tpEmpresa != QLatin1String("S")) {
        valor = liquido + vlIPI + vlICMSST - vlICMSFrete;
        // With a tpFrete other than 0 the freight is added and the purchase ICMS deducted, except
        // for QIX without an MVA. With tpFrete 0 the freight stays out, and the ICMS is deducted
        // only without an MVA and for customers other than QIX.
        if (tpFrete != 0) {
            valor += vlFrete;
            if (!(qix && aliqMVA.zero())) valor -= vlICMSCompra;
        } else if (aliqMVA.zero() && !qix) {
            valor -= vlICMSCompra;
        }
    } else {
        // In regime "S" the order of the tests matters: each later match replaces valor
        // completely. The "II"/"NN" formula overrides the first three, and a percRedICMS above 0
        // overrides that one too.
        const bool substituido = RegrasPreco::cst500(CST) || dsTributacao == QLatin1String("FF");
        if (substituido)
            valor = liquido + vlIPI + vlFrete + vlICMSST - vlICMSCompra;
        else if (UFEmiente == UFDestinatario || cliente == QLatin1String("SOLFIRKA"))
            valor = liquido + vlIPI + vlFrete;
        else
            valor = liquido - vlICMSCompra + vlIPI + vlFrete + vlICMSST - vlICMSFrete
                    + liquido.percentual(vlOutrosImpostos);
        if (dsTributacao == QLatin1String("II") || dsTributacao == QLatin1String("NN"))
            valor = liquido + vlIPI + vlFrete;
        // A sale rate of 18 with a reduction of 50 gives |18 × (0,5 - 1)| = 9, so 9 % of the net
        // price is added. The caller's reducaoICMS is written only here.
        if (percRedICMS > Moeda()) {
            // the sale rate as the reduction leaves it
            reducaoICMS = std::abs(aliqICMSVenda.paraDouble() * (percRedICMS.paraDouble() / 100.0 - 1.0));
            valor = liquido - vlICMSCompra + vlIPI + vlFrete + vlICMSST - vlICMSFrete
                    + liquido.vezesReal(reducaoICMS / 100.0);
        }
    }
    if (tpEmpresa == QLatin1String("R") && vauxi_Credito_PIS_COFINS > 0.0) {
        // The credit is calculated on the net purchase price alone, without IPI or freight, and is
        // handed back unrounded to two decimals, as only the final cost is rounded, to three.
        const Moeda credito = liquido.vezesReal(vauxi_Credito_PIS_COFINS / 100.0);
        Credito_PIS_COFINS = credito.paraDouble();
        valor -= credito;
    }
    return valor.arredondado(3);
}

Moeda TNEGProduto::calcValorICMSFrete(Moeda vlFrete, Moeda aliqICMS, const QString& nmEmpresa,
                                      const QString& regimeTributario)
{
    if (RegrasPreco::empresa(nmEmpresa) == QLatin1String("VORN")
        || RegrasPreco::regime(regimeTributario) == QLatin1String("S"))
        return {};
    return vlFrete.vezesReal(aliqICMS.paraDouble() / 100.0, 2);
}

// Net price 100, IPI 10 and freight 10 make a base of 120; an MVA of 40 % raises it to 168, 18 %
// of that is 30,24, and less 18 of ICMS already paid the result is 12,24. There is no floor at
// zero: a larger vlICMS gives a negative result.
Moeda TNEGProduto::calcValorICMSSubstituto(bool /*isFabricante*/, const QString& /*UFEmitente*/,
                                           const QString& /*UFDestinatario*/, Moeda aliqMVACompra, Moeda aliqMVAAtual,
                                           Moeda vlPrecoCompra, Moeda vlIPI, Moeda vlFrete, Moeda vlICMS,
                                           const QString& /*nmEmpresa*/)
{
    // the margin is kept to four decimals, as the base and the tax are
    const Moeda margem = aliqMVACompra.divide(100);
    const Moeda base = vlPrecoCompra + vlIPI + vlFrete;
    const Moeda baseST = base.vezes(Moeda::inteiro(1) + margem);
    const Moeda imposto = baseST.percentual(aliqMVAAtual);
    return (imposto - vlICMS).arredondado(2).arredondado(2);
}

Moeda TNEGProduto::calcValorIPI(Moeda vlProduto, double aliqIPI) { return vlProduto.vezesReal(aliqIPI / 100.0, 2); }

Moeda TNEGProduto::calcValorCustoFixo(Moeda vlAquisicao, Moeda vlCustoFixoCadastrado, Moeda vlPrecoSugerido,
                                      const QString& nmEmpresa)
{
    const Moeda sobre = RegrasPreco::empresa(nmEmpresa) == QLatin1String("TESSIR") ? vlAquisicao : vlPrecoSugerido;
    return sobre.vezesReal(vlCustoFixoCadastrado.paraDouble() / 100.0, 2);
}

Moeda TNEGProduto::calcValorCustoFinal(Moeda vlIPIVenda, Moeda vlAquisicao, Moeda vlOutrosImpostosA,
                                       Moeda vlCustoFixoA, Moeda vlICMS, const QString& regimeTributario)
{
    // The other taxes and the fixed cost are added as amounts here, not as percentages.
    Moeda custo = vlAquisicao + vlOutrosImpostosA + vlCustoFixoA;
    if (RegrasPreco::regime(regimeTributario) != QLatin1String("S")) custo += vlICMS;
    // The customer is read from the configuration on every call, since there is no parameter for
    // it; the regime can still be given by the caller.
    if (TNEGLoja::getFlagEmpresaConfiguracao().toUpper() != QLatin1String("DRUVENTAL")) custo += vlIPIVenda;
    return custo.arredondado(2);
}

double TNEGProduto::calcValorMarkup(Moeda vlPrecoSugerido, Moeda vlAquisicao, Moeda vlOutrosImpostos,
                                    Moeda vlCustoFixo, Moeda vlICMS, const QString& regimeTributario)
{
    // This guards the division below. For a price of 200 with costs of 100, 10 and 20 and an ICMS
    // of 36, 34 is left, or 17 %; in regime "S" the ICMS is not deducted and 70 gives 35 %. Costs
    // above the price give a negative mark-up.
    if (vlPrecoSugerido <= Moeda()) return 0.0;
    Moeda sobra = vlPrecoSugerido - vlAquisicao - vlOutrosImpostos - vlCustoFixo;
    if (RegrasPreco::regime(regimeTributario) != QLatin1String("S")) sobra -= vlICMS;
    return RegrasPreco::percentualArredondado(sobra.divide(vlPrecoSugerido));
}

double TNEGProduto::calcValorMargem(int tipo, Moeda vlPrecoVenda, Moeda vlCustoFinal, Moeda vlPrecoSugerido,
                                    Moeda vlMarkup, QString& LblMargem)
{
    const Moeda custo = vlCustoFinal;
    // Set before any return, so the caller's label never keeps an earlier text when the cost or
    // the tipo yields 0.
    LblMargem = QStringLiteral("0,00");
    if (custo <= Moeda()) return 0.0;
    // The margin in money, cost × p / 100 with p unrounded, is the sale
    // price less the cost for tipo 1 and 2, the mark-up's share of the
    // suggested price for 3 and 4.
    Moeda margem;
    // With tipo 1, a sale price of 150 over a cost of 120 gives "30,00" and 25 %. With tipo 3, a
    // suggested price of 200 at a mark-up of 17 gives 34 in money, which is then divided by the
    // cost, not by the price.
    if (tipo == 1 || tipo == 2) margem = vlPrecoVenda - custo;
    else if (tipo == 3 || tipo == 4) margem = vlPrecoSugerido.vezesReal(vlMarkup.paraDouble() / 100.0, 2);
    else return 0.0;
    LblMargem = margem.formata(2, false);
    return RegrasPreco::percentualArredondado(margem.divide(custo));
}

Moeda TNEGProduto::calcPrecoSugerido(Moeda vlCustoFinal, Moeda vlMargemA, Moeda vlCustoAquisicao,
                                     Moeda AliqICMSVenda, Moeda vMargemT, Moeda AliqOutroImpostos)
{
    if (TNEGLoja::getFlagEmpresaConfiguracao().toUpper() != QLatin1String("MIRTALE")) return vlCustoFinal + vlMargemA;
    // The sum is taken less 100, so percentages below 100 give a negative remainder, whose sign is
    // turned below. Margin 30, other taxes 5 and ICMS 18 give -47, then 47, and an acquisition
    // cost of 94 becomes 9400 / 47 = 200.
    Moeda resto = vMargemT + AliqOutroImpostos - Moeda::inteiro(100);
    if (TNEGLoja::getConfiguracaoRegimeTributario() != QLatin1String("S")) resto += AliqICMSVenda;
    // Must come before the division, which would otherwise have a zero divisor.
    if (resto.zero())
        throw Erro(QStringLiteral("Não foi possível calcular o preço sugerido: os percentuais somam 100%."));
    if (resto < Moeda()) resto = -resto;
    return (vlCustoAquisicao * 100).divide(resto);
}

QString TNEGProduto::alterarCST_importacao_filial(const QString& cst_origem)
{
    const bool simples = TNEGLoja::getConfiguracaoRegimeTributario() == QLatin1String("S");
    // The length tells the two kinds of code apart: four characters for regime "S", three for the
    // others. The three codes are compared whole, so "3500" becomes "000" and loses its first
    // digit.
    if (!simples && cst_origem.size() > 3) {
        if (cst_origem == QLatin1String("0500") || cst_origem == QLatin1String("1500")
            || cst_origem == QLatin1String("2500"))
            return cst_origem.left(1) + QStringLiteral("60");
        return QStringLiteral("000");
    }
    // An empty code also lands here and becomes "0102"; outside regime "S" it is returned as it
    // is. The size test comes first so that the first character is read only when it exists. "160"
    // becomes "1500", while "960" falls through to "0102".
    if (simples && cst_origem.size() <= 3) {
        // "060" to "860": the same origin with "500"
        if (cst_origem.size() == 3 && cst_origem.mid(1) == QLatin1String("60") && cst_origem[0] >= u'0'
            && cst_origem[0] <= u'8')
            return cst_origem.left(1) + QStringLiteral("500");
        return QStringLiteral("0102");
    }
    return cst_origem;
}
