// The arithmetic of the product window's price composition.
#include "products/ComposicaoPreco.h"

#include "products/ComposicaoPrecoExata.h"

#include "core/FuncoesTexto.h"
#include "domain/NEGLoja.h"

using namespace ComposicaoExata;

QString FiguraPreco::texto() const { return FormataValor(casas, valor); }

bool TComposicaoPreco::retem() const { return TNEGLoja::isCstRetencaoIcms(cst); }

// Matches upper-case codes exactly; whatever is in neither list, even an empty code, counts as
// "SU". ES belongs to the "NE" list here.
QString TComposicaoPreco::RegiaoDoEstado(const QString& uf)
{
    static const QStringList nordeste = {"AL", "BA", "CE", "MA", "PB", "PI", "PE", "RN", "SE", "ES"};
    static const QStringList norte = {"AC", "AP", "AM", "PA", "RO", "RR", "TO"};
    if (nordeste.contains(uf)) return QStringLiteral("NE");
    if (norte.contains(uf)) return QStringLiteral("NO");
    return QStringLiteral("SU");
}

// Derives A from the purchase fields. Without a two-letter ufForn it calls semFornecedor, if set,
// and returns false before changing any figure. Relies on mvaRetVisivel, which ConfigurarCamposMVA
// sets.
bool TComposicaoPreco::CalculaCustoAquisicao()
{
    if (ufForn.size() != 2) {
        if (semFornecedor) semFornecedor();
        return false;
    }
    escreveFigura(ICMSc, (leOu0Composicao(C) * leOu0Composicao(icmsC)).cento(), 2);
    const ExC reducao = leOu0Composicao(redC);
    // With C 200, icmsC 12 and redC 25, ICMSc is first 24.00 and then 24 * 75 / 100 = 18.00.
    if (reducao > ExC{}) escreveFigura(ICMSc, (daFigura(ICMSc) * (cemComposicao() - reducao)).cento(), 2);
    retencao = retem();
    // Taken before AjustaIcmsSimples, which may zero or rewrite ICMSc: the cost below deducts the
    // amount as it stood here.
    const ExC d = retencao ? ExC{} : daFigura(ICMSc);
    AjustaIcmsSimples();
    const ExC compra = leEstritoComposicao(C);
    escreveFigura(IPIc, (compra * leEstritoComposicao(ipiC)).cento(), 2);
    escreveFigura(CI, compra + daFigura(IPIc), 2);
    if (ST.valor > Moeda() || mvaRetVisivel) {
        zeraFigura(DV);
        zeraFigura(DA);
    }
    const ExC frete = leEstritoComposicao(F);
    // a product without a purchase price has no freight share (not a division error)
    if (compra.zero()) zeraFigura(Fp);
    else escreveFigura(Fp, frete / compra * cemComposicao(), 2);
    if (simples()) zeraFigura(ICMSf);
    else escreveFigura(ICMSf, (frete * leEstritoComposicao(icmsC)).cento(), 2);
    const ExC mva = leOu0Composicao(mvaRet);
    // With CI 220, no freight, mvaRet 40 and stRate 18, the base is 308 and the debit 55.44; C 200
    // at icmsC 12 gives a credit of 24, so ST is 31.44. The credit ignores redC. Each step is
    // rounded to four places before the next, so merging them could change the cents.
    if (mva > ExC{} && mvaRetVisivel && leEstritoComposicao(stRate) > ExC{}) {
        const ExC base = ExC::de((daFigura(CI) + frete).arredonda(4));
        const ExC baseST = ExC::de((base * (cemComposicao() + mva).cento()).arredonda(4));
        const ExC debito = ExC::de((baseST * leEstritoComposicao(stRate)).cento().arredonda(4));
        const ExC credito = ExC::de((leOu0Composicao(C) * leOu0Composicao(icmsC)).cento().arredonda(4));
        escreveFigura(ST, debito - credito, 2);
    } else {
        zeraFigura(ST);
    }
    // Has to come before the figures are read for the sum below, or the freight ICMS would still
    // be deducted.
    if (cliente_("VORN")) zeraFigura(ICMSf);

    const ExC ipi = daFigura(IPIc), st = daFigura(ST), icmsFrete = daFigura(ICMSf);
    // Skips the first character: "0500" gives "500", but a three-character "060" gives "60".
    const QString situacao = cst.mid(1, 3);
    ExC a;
    if (cliente_("QIX") && cst != u"060") {
        a = compra + ipi + frete + st - icmsFrete;
    } else if (!simples()) {
        a = compra - d + ipi + frete + st - icmsFrete;
    } else {
        if (ufForn != ufLoja) {
            if (situacao != u"500" && codTrib != u"FF") {
                a = cliente_("SOLFIRKA_OLD")
                        ? compra + ipi + frete
                        : compra - d + ipi + frete + st - icmsFrete + (compra * leOu0Composicao(icmsVnom)).cento();
            } else {
                a = compra + ipi + frete + st - d;
            }
        } else {
            a = retencao ? compra + ipi + frete + st - d : compra + ipi + frete;
        }
        // The later tests win: codTrib II or NN replaces the cost chosen by state, and a reduction
        // in redV replaces both.
        if (codTrib == u"II" || codTrib == u"NN") a = compra + ipi + frete;
        const ExC reducaoVenda = leOu0Composicao(redV);
        if (reducaoVenda > ExC{}) {
            const ExC aliquota = ExC::de(vAliquota);
            // With redV 40 and vAliquota 18, the difference is |7.2 - 18| = 10.8, so a purchase of
            // 200 adds 21.60 to the cost.
            const ExC diferenca = ((reducaoVenda.cento() * aliquota) - aliquota).abs();
            a = compra - d + ipi + frete + st - icmsFrete + (compra * diferenca).cento();
        }
    }
    escreveFigura(A, a, casasPreco);
    const ExC credito = leOu0Composicao(pcCred);
    if (regime == u"R" && credito > ExC{}) {
        creditoPisCofins = credito.arredonda(4);
        // The credit is a share of the purchase price, not of A: with C 200, A 196 and pcCred
        // 9.25, A becomes 196 - 18.50 = 177.50.
        escreveFigura(A, daFigura(A) - (compra * credito).cento(), casasPreco);
    }
    // Done last, so it changes the ICMSc figure but not the cost already computed.
    if (cliente_("QIX") && leEstritoComposicao(stRate).zero()) zeraFigura(ICMSc);
    return true;
}

// Called midway through CalculaCustoAquisicao; outside the simples regime it changes nothing. The
// retention test comes before the state test, so a retained CST is treated alike whatever the
// state.
void TComposicaoPreco::AjustaIcmsSimples()
{
    if (!simples()) return;
    const bool retencaoIcms = retem();
    const bool mesmoEstado = ufForn == ufLoja;
    if (mesmoEstado && !retencaoIcms) {
        zeraFigura(ICMSc);
        zeraFigura(DV);
    }
    const ExC aliquotaInterna = ExC::de(vAliquota).abs();
    if (retencaoIcms) {
        escreveFigura(ICMSc, (leEstritoComposicao(C) * leEstritoComposicao(icmsC)).cento(), 2);
        escreveFigura(ICMSc, (daFigura(ICMSc) * (cemComposicao() - leEstritoComposicao(redV))).cento(), 2);
        escreveFigura(DV, (leEstritoComposicao(C) * aliquotaInterna).cento(), 2);
    } else if (!mesmoEstado) {
        // Only a purchase rate above the nominal sale rate zeroes both; equal rates still compute.
        // With C 200, icmsC 12, icmsVnom 18 and vAliquota 18, ICMSc is 24.00 and DV 36.00.
        if (leEstritoComposicao(icmsC) > leEstritoComposicao(icmsVnom)) {
            zeraFigura(ICMSc);
            zeraFigura(DV);
        } else {
            escreveFigura(ICMSc, (leEstritoComposicao(C) * leEstritoComposicao(icmsC).abs()).cento(), 2);
            escreveFigura(DV, (leEstritoComposicao(C) * aliquotaInterna).cento(), 2);
        }
    }
    DA = DV;
    if (retencaoIcms) zeraFigura(ICMSc);
}

// Sets DV and DA through successive overrides, so the order of the blocks matters.
// ConfigurarCamposMVA goes first because it decides mvaRetVisivel, which is tested here. Outside
// the simples regime the amounts are shares of SV and SA, so those must be current before the
// call.
void TComposicaoPreco::CalculaIcmsVenda()
{
    ConfigurarCamposMVA();
    if (mvaRetVisivel && mvaRet.trimmed().isEmpty()) mvaRet = QStringLiteral("0,00");
    const bool retencaoIcms = retem();
    if (simples() && ufForn == ufLoja) {
        zeraFigura(DV);
        zeraFigura(DA);
    } else if (simples()) {
        if (retencaoIcms || !cliente_("SOLFIRKA_OLD")) {
            escreveFigura(DV, (leEstritoComposicao(C) * leEstritoComposicao(icmsV)).cento(), 2);
        } else {
            zeraFigura(DV);
            zeraFigura(DA);
        }
        if (leEstritoComposicao(icmsC) > leEstritoComposicao(icmsV)) {
            zeraFigura(DV);
            zeraFigura(DA);
            if (cst.mid(1, 3) != u"500") zeraFigura(ICMSc);
        }
        DA = DV;
    } else {
        const ExC aliquota = leEstritoComposicao(icmsV);
        escreveFigura(DV, (daFigura(SV) * aliquota).cento(), 2);
        escreveFigura(DA, (daFigura(SA) * aliquota).cento(), 2);
    }
    if (simples() && (codTrib == u"II" || codTrib == u"NN")) {
        zeraFigura(DV);
        zeraFigura(DA);
    }
    // A purchase rate of 4 selects its own factor whatever the state; otherwise the supplier's
    // region decides, and an unlisted state takes the "SU" factor. The factor multiplies A
    // directly, with no division by 100.
    if (cliente_("QIX") && ST.valor.zero()) {
        ExC fator;
        if (leOu0Composicao(icmsC) == ExC::inteiro(4)) fator = ExC::de(Moeda::deDecimos(1000));
        else {
            const QString regiao = RegiaoDoEstado(ufForn);
            fator = ExC::de(Moeda::deDecimos(regiao == u"SU" ? 600 : 300));
        }
        escreveFigura(DV, daFigura(A) * fator, 2);
        DA = DV;
    }
    // Last of the overrides: with ST charged or the retained MVA showing, it also cancels what the
    // blocks above wrote.
    if (ST.valor > Moeda() || mvaRetVisivel) {
        zeraFigura(DV);
        zeraFigura(DA);
    }
    detalharImpostosFederais();
}

// The base is PV and PA, not the suggested SV and SA: PV 150 at ipiV 10 gives IV 15.00.
void TComposicaoPreco::CalculaIpiVenda()
{
    const ExC ipi = leOu0Composicao(ipiV);
    if (ipi > ExC{} && !cliente_("DRUVENTAL")) {
        escreveFigura(IV, ExC::de((leOu0Composicao(PV) * ipi).cento().arredonda(4)), 2);
        escreveFigura(IA, ExC::de((leOu0Composicao(PA) * ipi).cento().arredonda(4)), 2);
    } else {
        zeraFigura(IV);
        zeraFigura(IA);
    }
}

// Must run before descFederal is subtracted from o. With o at zero the discount is dropped too;
// otherwise a discount of 1 would make the difference -1.
void TComposicaoPreco::AplicaDescontoFederal()
{
    descFederal = leOu0Composicao(o).zero() ? Moeda() : vDescFederal;
}

// Works from cost to suggested price by repeated passes. Unless C is above zero, no figure is
// recomputed and just the MIRTALE rounding at the end can apply.
void TComposicaoPreco::CalculaComposicaoPreco()
{
    if (leEstritoComposicao(C) > ExC{}) {
        // SV and SA are not in this list, so the first pass starts from the values they already
        // hold.
        for (FiguraPreco* fig : {&IPIc, &CI, &ICMSf, &A, &CFV, &CFA, &MV, &MA, &DV, &DA, &OV, &OA, &FV, &FA, &IV, &IA})
            escreveFigura(*fig, ExC{}, 0);
        zeraFigura(kV);
        zeraFigura(kA);
        CalculaCustoAquisicao();
        if (icmsVnom.isEmpty()) icmsV = QStringLiteral("0,00");
        AplicaDescontoFederal();
        const ExC desconto = ExC::de(descFederal);
        const bool tessir = cliente_("TESSIR");
        // Always eight: each pass brings the price-dependent costs closer to
        // the price they are a share of; there is no test of convergence.
        for (int passo = 0; passo < 8; ++passo) {
            // Read again in every pass because CalculaIcmsVenda, through ConfigurarCamposMVA,
            // rewrites o in the simples regime.
            const ExC outros = leEstritoComposicao(o) - desconto;
            const ExC fixo = leEstritoComposicao(f);
            escreveFigura(OV, (daFigura(SV) * outros).cento(), 2);
            escreveFigura(FV, (tessir ? daFigura(A) * fixo : daFigura(SV) * fixo).cento(), 2);
            escreveFigura(OA, (daFigura(SA) * outros).cento(), 2);
            // In this case FV is a share of A, not of a price, so both columns have the same
            // amount.
            if (tessir) FA = FV;
            else escreveFigura(FA, (daFigura(SA) * fixo).cento(), 2);
            CalculaIcmsVenda();
            CalculaIpiVenda();

            // Closes one column's pass by writing the sug that the next pass starts from. With A
            // 100, a net o of 10, m 20 and no other costs, starting from SV 0, SV goes 120,
            // 134.40, 136.128, towards 136.36. In the second pass cf is 112, mg 22.40 and mk 22.40
            // * 100 / 134.40 = 16.67. iv enters cf but is not deducted in mk. A zero sug gives a
            // zero mk, avoiding a division by zero.
            const auto coluna = [&](FiguraPreco& cf, FiguraPreco& mg, FiguraPreco& sug, FiguraPreco& mk,
                                    const FiguraPreco& d, const FiguraPreco& ov, const FiguraPreco& fv,
                                    const FiguraPreco& iv, const QString& margem) {
                const ExC icms = simples() ? ExC{} : daFigura(d);
                escreveFigura(cf, daFigura(A) + icms + daFigura(ov) + daFigura(fv) + daFigura(iv), 2);
                const ExC mgm = leOu0Composicao(margem);
                if (daFigura(cf).zero() || mgm.zero()) zeraFigura(mg);
                else escreveFigura(mg, (daFigura(cf) * ExC::de(mgm.arredonda(3))).cento(), 3);
                escreveFigura(sug, daFigura(cf) + daFigura(mg), 3);
                if (daFigura(sug).zero()) zeraFigura(mk);
                else escreveFigura(mk, (daFigura(sug) - daFigura(A) - icms - daFigura(ov) - daFigura(fv)) * cemComposicao() / daFigura(sug), 2);
            };
            coluna(CFV, MV, SV, kV, DV, OV, FV, IV, m);
            coluna(CFA, MA, SA, kA, DA, OA, FA, IA, mA);
        }
        if (novo) {
            PVn = PV;
            PAn = PA;
        }
    }
    // Runs even when C is zero; fig is a scratch figure that rounds the text fields to two places.
    if (cliente_("MIRTALE")) {
        FiguraPreco fig;
        escreveFigura(fig, leEstritoComposicao(C), 2);
        C = fig.texto();
        escreveFigura(A, daFigura(A), 2);
        escreveFigura(fig, leEstritoComposicao(PV), 2);
        PV = fig.texto();
        escreveFigura(fig, leEstritoComposicao(PVn), 2);
        PVn = fig.texto();
    }
}

void TComposicaoPreco::CalculaPrecoTeorico()
{
    const ExC nominal = leEstritoComposicao(icmsVnom);
    AplicaDescontoFederal();
    detalharImpostosFederais();
    // Repeated inside CalculaComposicaoPreco, but only when C is above zero; this call refreshes A
    // in the other case too.
    CalculaCustoAquisicao();
    CalculaComposicaoPreco();
    if (leOu0Composicao(PV) > ExC{}) {
        AplicaPrecoVarejo();
        AplicaPrecoAtacadoNovo();
    }
    // With mT 20, nominal 18, o 7 and no discount, |45 - 100| / 100 = 0.55, so A 110 gives 200.00.
    // Percentages that total exactly 100 would divide by zero, so ST_T is zeroed; above 100, the
    // absolute value keeps the divisor positive.
    const ExC soma = (leEstritoComposicao(mT) + nominal + leEstritoComposicao(o) - ExC::de(descFederal) - cemComposicao()).cento().abs();
    if (soma.zero()) zeraFigura(ST_T);
    else escreveFigura(ST_T, daFigura(A) / soma, 2);
}

// A zero earlier cost means there is nothing to compare with, so the current one stands in and
// only the price decides. Prices are compared as text: "150" and "150,00" count as different. For
// MIRTALE marcador2 keeps its previous value.
void TComposicaoPreco::MarcaPrecoAlterado()
{
    if (!informarRemarcacao || novo) return;
    const Moeda refV = custoFinalVAntes.zero() ? CFV.valor : custoFinalVAntes;
    marcador1 = !(PV == PVn && CFV.valor == refV);
    if (cliente_("MIRTALE")) return;
    const Moeda refA = custoFinalAAntes.zero() ? CFA.valor : custoFinalAAntes;
    marcador2 = !(PA == PAn && CFA.valor == refA);
}

TComposicaoPreco::LayoutMVA TComposicaoPreco::layoutMVA(const QString& regime, const QString& cst)
{
    // Drops the first character, so "060" is matched as "60" and "0500" as "500"; a bare "500"
    // becomes "00" and matches nothing.
    const QString c = cst.mid(1);
    if (regime != u"S") {
        if (c == u"500" || c == u"60" || c == u"70" || c == u"90") return LayoutMVA::Retido;
        if (cst.size() == 3 && (c == u"10" || c == u"30")) return LayoutMVA::Cobrado;
        return LayoutMVA::Nenhum;
    }
    if (c == u"300" || c == u"400") return LayoutMVA::SoAliquota;
    if (c == u"500" || c == u"60") return LayoutMVA::Retido;
    if (c == u"201" || c == u"202" || c == u"203" || c == u"900") return LayoutMVA::Cobrado;
    return LayoutMVA::Nenhum;
}

// Changes values as well as visibility, so the calculations depend on it. The stored MVA fills a
// field only when that field reads as zero, which keeps a typed value.
void TComposicaoPreco::ConfigurarCamposMVA()
{
    const auto armazenada = [this] {
        FiguraPreco fig;
        escreveFigura(fig, ExC::de(mvaArmazenada), 2);
        return fig.texto();
    };
    switch (layoutMVA(regime, cst)) {
    case LayoutMVA::Retido:
        mvaSTVisivel = false;
        mvaRetVisivel = true;
        if (leOu0Composicao(mvaRet).zero()) mvaRet = armazenada();
        break;
    case LayoutMVA::Cobrado:
        mvaRetVisivel = false;
        mvaSTVisivel = true;
        if (leOu0Composicao(mvaST).zero()) mvaST = armazenada();
        // With stRate zeroed and mvaRetVisivel off, CalculaCustoAquisicao also leaves ST at zero.
        stRate = QStringLiteral("0,00");
        zeraFigura(ST);
        icmsSubSomenteLeitura = true;
        break;
    case LayoutMVA::Nenhum:
        mvaSTVisivel = false;
        mvaRetVisivel = false;
        icmsSubSomenteLeitura = false;
        zeraFigura(ST);
        break;
    // Leaves visibility, ST and the read-only flag as the previous layout set them.
    case LayoutMVA::SoAliquota:
        break;
    }
    if (simples()) {
        FiguraPreco fig;
        escreveFigura(fig, ExC::de(aliquotaSimples), 2);
        // Replaces whatever o held, and the return means ckbMVAST has effect only outside the
        // simples regime.
        o = fig.texto();
        return;
    }
    if (ckbMVAST) {
        mvaSTVisivel = true;
        if (leOu0Composicao(mvaST).zero()) mvaST = armazenada();
    }
}

// The reverse of CalculaComposicaoPreco: the prices P and W are given, and the margins are derived
// from them in a single pass. ConfigurarCamposMVA must come before the cost, which tests
// mvaRetVisivel, and before o is read, which it may rewrite.
void TComposicaoPreco::CompoePrecosArmazenados(const QString& P, const QString& W)
{
    ConfigurarCamposMVA();
    CalculaIcmsVenda();
    CalculaIpiVenda();
    CalculaCustoAquisicao();
    AplicaDescontoFederal();
    const ExC outros = leEstritoComposicao(o) - ExC::de(descFederal);
    const ExC fixo = leEstritoComposicao(f);
    const ExC varejo = leEstritoComposicao(P), atacado = leEstritoComposicao(W);
    escreveFigura(SV, varejo, 2);
    escreveFigura(OV, (outros * varejo).cento(), 2);
    escreveFigura(FV, (fixo * (cliente_("TESSIR") ? daFigura(A) : varejo)).cento(), 2);
    escreveFigura(SA, atacado, 2);
    escreveFigura(OA, (outros * atacado).cento(), 2);
    if (cliente_("TESSIR")) FA = FV;
    else escreveFigura(FA, (fixo * atacado).cento(), 2);
    // Needed a second time: outside the simples regime DV and DA are shares of the SV and SA just
    // written.
    CalculaIcmsVenda();
    CalculaIpiVenda();
    // With preco 150, A 100, ov 12, iv 8 and nothing else, cf is 120, the margin 25.00, mg 30.000
    // and mk (150 - 100 - 12) * 100 / 150 = 25.33. A price below cf gives a negative margin.
    const auto coluna = [&](const ExC& preco, FiguraPreco& cf, QString& margem, FiguraPreco& mg, FiguraPreco& mk,
                            const FiguraPreco& d, const FiguraPreco& ov, const FiguraPreco& fv, const FiguraPreco& iv) {
        const ExC icms = simples() ? ExC{} : daFigura(d);
        escreveFigura(cf, daFigura(A) + icms + daFigura(ov) + daFigura(fv) + daFigura(iv), 2);
        FiguraPreco fig;
        if (daFigura(cf).zero()) zeraFigura(fig);
        else escreveFigura(fig, preco / daFigura(cf) * cemComposicao() - cemComposicao(), 2);
        margem = fig.texto();
        // Uses the margin already rounded to two places, so mg can miss preco minus cf slightly:
        // price 100 over cost 30 gives 233.33 and 69.999, not 70.
        if (daFigura(cf).zero() || daFigura(fig).zero()) zeraFigura(mg);
        else escreveFigura(mg, (daFigura(cf) * daFigura(fig)).cento(), 3);
        if (preco.zero()) zeraFigura(mk);
        else escreveFigura(mk, (preco - daFigura(A) - icms - daFigura(ov) - daFigura(fv)) * cemComposicao() / preco, 2);
    };
    coluna(varejo, CFV, m, MV, kV, DV, OV, FV, IV);
    coluna(atacado, CFA, mA, MA, kA, DA, OA, FA, IA);
}
