// The price composition as the user sets a price or a markup: the figures at
// the price typed, the price a markup asks for, the warnings about a price
// below a cost, and the federal taxes' breakdown of the suggested prices.
#include "products/ComposicaoPrecoExata.h"

#include "core/FuncoesTexto.h"

using namespace ComposicaoExata;

namespace {

const QString kAvisoSugeridoVarejo = QStringLiteral("O preço de venda deste produto é menor que o preço sugerido!");
const QString kAvisoSugeridoAtacado =
    QStringLiteral("O preço de venda de ATACADO deste produto é menor que o preço sugerido!");

// The wholesale price of a shop that sells wholesale at retail plus 17,65 %.
ExC atacadoDoVarejo(const ExC& varejo) { return varejo + varejo * ExC::de(Moeda::deDecimos(1765)); }

// P / CF × 100 − 100, at the margin's two decimals; 0 without a final cost.
QString margemNoPreco(const ExC& preco, const FiguraPreco& custoFinal)
{
    FiguraPreco fig;
    // The zero test has to come first because the division throws on a zero divisor. A price of 15
    // over a final cost of 12 gives 1,25 × 100 − 100, shown as 25,00.
    if (daFigura(custoFinal).zero()) zeraFigura(fig);
    else escreveFigura(fig, preco / daFigura(custoFinal) * cemComposicao() - cemComposicao(), 2);
    return fig.texto();
}

// A price's text taken as a figure with the decimals it shows.
FiguraPreco figuraEstrita(const QString& texto)
{
    // The value read is dropped: the call is here for its exception, since
    // figuraDoRotuloComposicao ignores a failed parse and would carry on without a valid number.
    leEstritoComposicao(texto);
    return figuraDoRotuloComposicao(texto);
}

// price × rate ÷ 100 at four decimals, halves to even, shown with two.
FiguraPreco parcelaFederal(const ExC& preco, const ExC& aliquota)
{
    FiguraPreco fig;
    // Both factors are brought to Moeda's four decimals before the percentage is taken, so this
    // figure is rounded twice, at four decimals and then at two, unlike the other figures here.
    escreveFigura(fig, ExC::de(CalculaPercentual(preco.arredonda(4), aliquota.arredonda(4))), 2);
    return fig;
}

}  // namespace

QString TComposicaoPreco::NormalizaPreco(const QString& preco) const
{
    ExC v = leEstritoComposicao(preco);
    // An empty text reads as 0 and so ends up at this floor, like a negative price. Moeda counts
    // ten-thousandths, which makes 10 the value 0,001.
    if (!(v > ExC{})) v = ExC::de(Moeda::deDecimos(10));  // 0,001
    return FormataValor(casasPreco, v.arredonda(4));
}

// Expects SV to hold the price already: the costs are taken from SV, and `preco` serves the margin
// alone. CFV sums DV and IV, so CalculaIcmsVenda and CalculaIpiVenda must run before it.
void TComposicaoPreco::ComposicaoNoPrecoVarejo(const QString& preco)
{
    AplicaDescontoFederal();
    // Both terms are percentage points: with o at 20 and descFederal at 3, 17 % of an SV of 100
    // puts 17,00 in OV.
    const ExC outros = leEstritoComposicao(o) - ExC::de(descFederal);
    escreveFigura(OV, (daFigura(SV) * outros).cento(), 2);
    // For TESSIR the share is taken from A and does not move with the price: with f at 5, A at 60
    // and SV at 100, FV is 3,00 instead of 5,00.
    escreveFigura(FV, ((cliente_("TESSIR") ? daFigura(A) : daFigura(SV)) * leEstritoComposicao(f)).cento(), 2);
    CalculaIcmsVenda();
    CalculaIpiVenda();
    const ExC icms = simples() ? ExC{} : daFigura(DV);
    escreveFigura(CFV, daFigura(A) + icms + daFigura(OV) + daFigura(FV) + daFigura(IV), 2);
    m = margemNoPreco(leEstritoComposicao(preco), CFV);
    // The margin is read back from its two-decimal text, so MV carries that rounding: a price of
    // 100 over a CFV of 70 gives 42,86, and MV becomes 30,002, not 30,000.
    escreveFigura(MV, (daFigura(CFV) * leEstritoComposicao(m)).cento(), 3);
    // kV is a share of the price, where m is a share of the cost. IV is in CFV but is not taken
    // off here. With SV 100, A 60 and 10, 5 and 5 for the other three, kV is 20,00.
    if (daFigura(SV).zero()) zeraFigura(kV);
    else escreveFigura(kV, (daFigura(SV) - daFigura(A) - icms - daFigura(OV) - daFigura(FV)) * cemComposicao() / daFigura(SV), 2);
}

// The same steps as ComposicaoNoPrecoVarejo on the wholesale figures, with SA set by the caller
// beforehand; a change to one formula normally belongs in both.
void TComposicaoPreco::ComposicaoNoPrecoAtacado(const QString& preco)
{
    AplicaDescontoFederal();
    const ExC outros = leEstritoComposicao(o) - ExC::de(descFederal);
    escreveFigura(OA, (daFigura(SA) * outros).cento(), 2);
    escreveFigura(FA, ((cliente_("TESSIR") ? daFigura(A) : daFigura(SA)) * leEstritoComposicao(f)).cento(), 2);
    CalculaIcmsVenda();
    CalculaIpiVenda();
    const ExC icms = simples() ? ExC{} : daFigura(DA);
    escreveFigura(CFA, daFigura(A) + icms + daFigura(OA) + daFigura(FA) + daFigura(IA), 2);
    mA = margemNoPreco(leEstritoComposicao(preco), CFA);
    escreveFigura(MA, (daFigura(CFA) * leEstritoComposicao(mA)).cento(), 3);
    if (daFigura(SA).zero()) zeraFigura(kA);
    else escreveFigura(kA, (daFigura(SA) - daFigura(A) - icms - daFigura(OA) - daFigura(FA)) * cemComposicao() / daFigura(SA), 2);
}

void TComposicaoPreco::AplicaPrecoVarejo()
{
    PV = NormalizaPreco(PV);
    // SV still holds the suggested price at this point. Once it is replaced by the price below,
    // there is nothing left to compare with.
    if (daFigura(SV) > leEstritoComposicao(PV) && !cliente_("MIRTALE")) avisos << kAvisoSugeridoVarejo;
    if (icmsVnom.isEmpty()) icmsV = QStringLiteral("0,00");
    // With informarRemarcacao the figures are composed at PVn, while the warning above and the
    // wholesale price below keep to PV.
    const QString preco = informarRemarcacao ? PVn : PV;
    SV = figuraEstrita(preco);
    ComposicaoNoPrecoVarejo(preco);
    if (atacadoPeloVarejo) {
        FiguraPreco fig;
        // A PV of 100,00 gives 117,65. The text always has two decimals here, whereas
        // EntradaPrecoVarejoNovo writes PAn with casasPreco decimals.
        escreveFigura(fig, atacadoDoVarejo(leEstritoComposicao(PV)), 2);
        PA = fig.texto();
    }
    if (cliente_("MIRTALE")) {
        // This rounding waits until the figures are composed: with casasPreco at 3, a price of
        // 10,125 goes into them as it is and only then becomes 10,13.
        PV = FormataValor(2, leEstritoComposicao(PV).arredonda(2));
        if (novo) PVn = PV;
    }
}

void TComposicaoPreco::EntradaPrecoVarejoNovo()
{
    PVn = NormalizaPreco(PVn);
    // The copy is made before the two-decimal rounding that MIRTALE gets at the end, so PV keeps
    // the casasPreco decimals.
    if (novo) PV = PVn;
    if (leEstritoComposicao(PVn) < daFigura(SV) && !cliente_("MIRTALE")) avisos << kAvisoSugeridoVarejo;
    if (icmsVnom.isEmpty()) icmsV = QStringLiteral("0,00");
    SV = figuraEstrita(PVn);
    ComposicaoNoPrecoVarejo(PVn);
    if (atacadoPeloVarejo) PAn = FormataValor(casasPreco, atacadoDoVarejo(leEstritoComposicao(PVn)).arredonda(4));
    if (cliente_("MIRTALE")) PVn = FormataValor(2, leEstritoComposicao(PVn).arredonda(2));
}

void TComposicaoPreco::EntradaPrecoAtacado()
{
    PA = NormalizaPreco(PA);
    // When wholesale follows retail, the text is normalized but the wholesale figures and warnings
    // are left alone.
    if (atacadoPeloVarejo) return;
    if (leEstritoComposicao(PA) < daFigura(SA) && !cliente_("MIRTALE")) avisos << kAvisoSugeridoAtacado;
    if (icmsVnom.isEmpty()) icmsV = QStringLiteral("0,00");
    const QString preco = informarRemarcacao ? PAn : PA;
    SA = figuraEstrita(preco);
    ComposicaoNoPrecoAtacado(preco);
}

void TComposicaoPreco::AplicaPrecoAtacadoNovo()
{
    PAn = NormalizaPreco(PAn);
    if (novo) PA = PAn;
    if (atacadoPeloVarejo) return;
    if (leEstritoComposicao(PAn) < daFigura(SA) && !cliente_("MIRTALE")) avisos << kAvisoSugeridoAtacado;
    if (icmsVnom.isEmpty()) icmsV = QStringLiteral("0,00");
    SA = figuraEstrita(PAn);
    ComposicaoNoPrecoAtacado(PAn);
}

void TComposicaoPreco::EntradaMarkupVarejo()
{
    AplicaDescontoFederal();
    // the window has read the markup typed (an empty one is 0)
    escreveFigura(kV, daFigura(kV), 2);
    // Without a positive C (an empty one reads as 0) no price can be derived, and just the
    // rounding of kV above remains.
    if (!(leEstritoComposicao(C) > ExC{})) return;
    CalculaCustoAquisicao();
    if (icmsVnom.isEmpty()) icmsV = QStringLiteral("0,00");
    AplicaDescontoFederal();
    const bool tessir = cliente_("TESSIR");
    // Recomputes the costs that depend on the price, from whatever SV holds when it is called; the
    // loop relies on running it before SV moves.
    const auto custos = [&] {
        const ExC outros = leEstritoComposicao(o) - ExC::de(descFederal);
        escreveFigura(OV, (daFigura(SV) * outros).cento(), 2);
        escreveFigura(FV, ((tessir ? daFigura(A) : daFigura(SV)) * leEstritoComposicao(f)).cento(), 2);
        CalculaIcmsVenda();
        CalculaIpiVenda();
        const ExC icms = simples() ? ExC{} : daFigura(DV);
        escreveFigura(CFV, daFigura(A) + icms + daFigura(OV) + daFigura(FV) + daFigura(IV), 2);
    };
    // Always fifteen: each pass brings the price-dependent costs closer to
    // the price the markup is a share of.
    for (int passo = 0; passo < 15; ++passo) {
        custos();
        // MV is a share of SV and SV contains MV, hence the repetition. With CFV fixed at 80, kV
        // at 20 and MV starting at 0, SV goes 80, 96, 99,2 and on towards 100, where MV is 20.
        escreveFigura(SV, daFigura(CFV) + daFigura(MV), 3);
        escreveFigura(MV, (daFigura(SV) * daFigura(kV)).cento(), 3);
        FiguraPreco margem;
        if (daFigura(CFV).zero()) zeraFigura(margem);
        else escreveFigura(margem, ((daFigura(MV) + daFigura(CFV)) / daFigura(CFV) - ExC::inteiro(1)) * cemComposicao(), 2);
        m = margem.texto();
    }
    // The last pass changed SV after its costs were computed, so they are taken once more at the
    // final price; MV and m stay as the loop left them.
    custos();
    // For an existing product the result stays in SV and the prices entered are untouched, so the
    // check below judges those.
    if (novo) {
        PV = SV.texto();
        PVn = SV.texto();
    }
    VerificaPrecoVarejo();
}

void TComposicaoPreco::EntradaMarkupAtacado()
{
    escreveFigura(kA, daFigura(kA), 2);
    if (atacadoPeloVarejo || !(leEstritoComposicao(C) > ExC{})) return;
    CalculaCustoAquisicao();
    if (icmsVnom.isEmpty()) icmsV = QStringLiteral("0,00");
    AplicaDescontoFederal();
    const bool tessir = cliente_("TESSIR");
    // Always eight, as the full recalculation.
    for (int passo = 0; passo < 8; ++passo) {
        const ExC outros = leEstritoComposicao(o) - ExC::de(descFederal);
        escreveFigura(OA, (daFigura(SA) * outros).cento(), 2);
        escreveFigura(FA, ((tessir ? daFigura(A) : daFigura(SA)) * leEstritoComposicao(f)).cento(), 2);
        CalculaIcmsVenda();
        CalculaIpiVenda();
        const ExC icms = simples() ? ExC{} : daFigura(DA);
        escreveFigura(CFA, daFigura(A) + icms + daFigura(OA) + daFigura(FA) + daFigura(IA), 2);
        escreveFigura(SA, daFigura(CFA) + daFigura(MA), 3);
        escreveFigura(MA, (daFigura(SA) * daFigura(kA)).cento(), 3);
        FiguraPreco margem;
        if (daFigura(CFA).zero()) zeraFigura(margem);
        else escreveFigura(margem, ((daFigura(MA) + daFigura(CFA)) / daFigura(CFA) - ExC::inteiro(1)) * cemComposicao(), 2);
        mA = margem.texto();
    }
    if (novo) {
        PA = SA.texto();
        PAn = SA.texto();
    }
    VerificaPrecoVarejo();
}

void TComposicaoPreco::VerificaPrecoVarejo()
{
    const ExC preco = leEstritoComposicao(informarRemarcacao ? PVn : PV);
    // The tests go from the lowest threshold up and at most one warning is added. With A 60, CFV
    // 80 and SV 100, a price of 60 gets the first, 80 the second, 90 the third and 100 none.
    if (preco <= daFigura(A))
        avisos << QStringLiteral("O preço de venda deste produto é menor ou igual ao valor de aquisição do mesmo!");
    else if (preco <= daFigura(CFV))
        avisos << QStringLiteral("O preço de venda deste produto é menor ou igual ao custo final do mesmo!");
    else if (preco < daFigura(SV) && !cliente_("MIRTALE"))
        avisos << QStringLiteral("O preço de venda deste produto é menor que o valor sugerido pelo sistema!");
}

void TComposicaoPreco::detalharImpostosFederais()
{
    // Reads aliqDebPisCofins, so each branch must set that rate before calling it.
    const auto debitos = [this] {
        debPisCofins = parcelaFederal(daFigura(SV), daFigura(aliqDebPisCofins));
        debPisCofinsA = parcelaFederal(daFigura(SA), daFigura(aliqDebPisCofins));
        // The rest of o after the deduction and PIS/COFINS: 12 − 1 − 3,65 leaves 7,35. An o that
        // is no number counts as 0 here instead of throwing.
        escreveFigura(aliqDebIrCsll, leOu0Composicao(o) - ExC::de(descFederal) - daFigura(aliqDebPisCofins), 2);
        debIrCsll = parcelaFederal(daFigura(SV), daFigura(aliqDebIrCsll));
        debIrCsllA = parcelaFederal(daFigura(SA), daFigura(aliqDebIrCsll));
    };
    const ExC pisCofins = leOu0Composicao(pis) + leOu0Composicao(cofins);
    // A regime other than S, N, E or R matches no branch and leaves the earlier figures as they
    // are.
    if (regime == u"S") {
        pcCred = QStringLiteral("0,00");
        for (FiguraPreco* fig : {&credPisCofins, &aliqDebPisCofins, &debPisCofins, &debPisCofinsA, &aliqDebIrCsll,
                                 &debIrCsll, &debIrCsllA})
            zeraFigura(*fig);
    } else if (regime == u"N" || regime == u"E") {
        pcCred = QStringLiteral("0,00");
        zeraFigura(credPisCofins);
        escreveFigura(aliqDebPisCofins, pisCofins, 2);
        debitos();
    } else if (regime == u"R") {
        FiguraPreco credito;
        escreveFigura(credito, pisCofins, 2);
        pcCred = credito.texto();
        // Credit and debit share one rate but not one base: at 9,25, a C of 100 gives a credit of
        // 9,25 and an SV of 200 a debit of 18,50.
        credPisCofins = parcelaFederal(leOu0Composicao(C), daFigura(credito));
        aliqDebPisCofins = credito;
        debitos();
    }
}
