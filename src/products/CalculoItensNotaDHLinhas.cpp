// The recomputation of an invoice's item rows and totals for the business
// branches "D" and "H": the destination's ICMS rate before every row, the
// agricultural groups, the prices two customers get rebuilt from column 17,
// the substitution of one customer, and a freight rule of their own.
#include "products/CalculoItensNota.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/FuncoesTexto.h"
#include "products/NumerosNota.h"

using NumerosNota::cstDaSituacao;
using NumerosNota::formata;
using NumerosNota::kZeroNota;
using NumerosNota::le;
using NumerosNota::leEstrito;
using NumerosNota::origemImportada;
using NumerosNota::percentual;

namespace {

// Group names are compared after toUpper(), so these must stay in capitals.
const QString kGrupoSeringa = QStringLiteral("SERINGA DESCARTAVEL");
const QString kGrupoImplementos = QStringLiteral("IMPLEMENTOS AGRICOLA");
const QString kGrupoEquipamentos = QStringLiteral("EQUIP. AGRICOLA");

// Column 17 grossed up by the 17 percent ICMS the customer is exempt from.
QString precoSemIsencaoDH(Moeda referencia)
{
    // 0,2048 is 1 / 0,83 less 1, to four decimals: a reference of 100,00 becomes 120,4800, and
    // taking 17 percent off that leads back to about 100,00.
    return (referencia + referencia.vezes(Moeda::deDecimos(2048))).formata(4, false);
}

// The CST must be one of these four, so an imported item with CST 40 or 60 does not receive the 4
// percent rate.
bool importadoComIcmsDH(const QString& situacao)
{
    return origemImportada(situacao) && gTpEmpresa != "S"
           && QStringList{"00", "10", "20", "70"}.contains(cstDaSituacao(situacao));
}

}  // namespace

// Works in three passes: the boxes are cleared, each row is computed and added to them, and then
// freight, discount and texts are applied to the sums. The rows can be recomputed repeatedly
// because the boxes restart from zero.
void TCalculoItensNota::CalculaImpostosItensDH()
{
    if (CkbEditar || RgTipo == 6) return;
    // Must come before the rows, which compare CbxEstado with it to tell a sale within the state
    // from one outside.
    gUfEmitente = gDsUf;
    // Has to be tested before the boxes are cleared, since EdtTotal is one of them. An invalid
    // text throws here, with the grid and boxes still untouched.
    if (leEstrito(EdtTotal.texto).zero()) return;
    // One statement covers the whole grid, and each row then looks its product up in m_impostos.
    // The false keeps dsReferencia as the reference for all installations.
    m_impostos = carregaImpostos(codigosDaGrade(), false);
    // Freight, expenses and the import tax keep what the caller left.
    for (CaixaNota* c : {&EdtSubTotal, &EdtTotal, &EdtBaseCalculoICMS, &EdtIcmsSub, &EdtBaseCalcIcmsSub, &EdtvlPIS,
                         &edtvlIR, &edtvlCSL, &edtvlINSS, &EdtvlCOFINS, &EdtTotalIpi, &EdtBaseCalculoISS,
                         &EdtValorISS, &EdtValorIcms})
        c->texto = kZeroNota;

    Moeda somaIcmsFrete, somaIcmsDespesas;
    bool ultimaComFrete = false, ultimaComDespesas = false;
    int contador = 0;
    for (int linha = 1; temProduto(linha); ++linha) {
        calculaLinhaDH(linha);
        somaIcmsFrete += le(celula(linha, ColNota::IcmsFrete));
        somaIcmsDespesas += le(celula(linha, ColNota::IcmsDespesas));
        ultimaComFrete = le(celula(linha, ColNota::IcmsFrete)) > Moeda();
        ultimaComDespesas = le(celula(linha, ColNota::IcmsDespesas)) > Moeda();
        ++contador;
    }
    contaItensNota(contador);
    // Only the last row decides, and the expenses only enter with the freight.
    if (ultimaComFrete) {
        // The base takes the whole freight box, while the ICMS is the sum of what the rows hold in
        // their freight column.
        somaEstritaNaCaixa(EdtBaseCalculoICMS, le(EdtVlFrete.texto));
        somaEstritaNaCaixa(EdtValorIcms, somaIcmsFrete);
        if (ultimaComDespesas) {
            somaEstritaNaCaixa(EdtBaseCalculoICMS, le(EdtvlDespAcess.texto));
            somaEstritaNaCaixa(EdtValorIcms, somaIcmsDespesas);
        }
    }
    // The percentage discount falls on the sum of the rows alone; IPI and expenses are added after
    // it. A total of 1000,00 with 5 percent discount, 50,00 of IPI and 20,00 of expenses gives
    // 1020,00.
    const Moeda total = leEstrito(EdtTotal.texto);
    Moeda comDesconto = total - percentual(total, le(EdtDesconto.texto)) + le(EdtTotalIpi.texto)
                        + le(EdtvlDespAcess.texto);
    // Freight is charged on the invoice for types 1 and 2; in the example, 30,00 of freight makes
    // 1050,00.
    if (RGFrete == 1 || RGFrete == 2) comDesconto += le(EdtVlFrete.texto);
    EdtTotal.texto = formata(comDesconto);
    // The texts come last because they quote EdtTotal and the rows' final situations.
    fechaTotaisNota();
    MontaObservacoesNota();
    ObservacoesNcm();
    ObservacoesNotaDH();
    if (!ckComprasNet) ObservacaoIsencaoIcms();
}

void TCalculoItensNota::calculaLinhaDH(int linha)
{
    // Repeated for each row because an imported item sets AliquotaIcms to 4, which must not decide
    // the rate of the next row where this call chooses one.
    DefineAliquotaIcms();
    const ImpostoProduto& imposto = impostoDoProduto(celula(linha, ColNota::Produto));
    // Decided on the situation as it came in, before the steps below may rewrite it.
    celula(linha, ColNota::Cest) = CstComSubstituicao(celula(linha, ColNota::Situacao)) ? imposto.CEST : QString();
    // Placed before the CST is read: the row becomes CST 40, unless it is 60, and so takes the
    // first path below, whatever the state.
    if (ckComprasNet) isentaLinhaDH(linha);

    const QString cst = cstDaSituacao(celula(linha, ColNota::Situacao));
    // CST 20 and 40 are tested before the state, so those rows do not reach the two general paths.
    if (cst == QStringLiteral("20") || cst == QStringLiteral("40")) icmsCst20Ou40DH(linha, imposto);
    else if (CbxEstado != gUfEmitente) icmsForaDoEstadoDH(linha, imposto);
    else icmsDentroDoEstadoDH(linha, imposto);

    const Moeda quantidade = le(celula(linha, ColNota::Quantidade));
    // The gross uses the discounted price of column 44, not the line total: 3 units at 9,50 give
    // 28,50 as the PIS/COFINS base.
    const Moeda bruto = quantidade.vezes(le(celula(linha, ColNota::UnitarioDesconto)));
    celula(linha, ColNota::BasePisCofins) = formata(bruto);
    celula(linha, ColNota::ValorPercentualDH) = formata(percentual(bruto, le(celula(linha, ColNota::PercentualDH))));
    // The situation is read again because the ICMS step may have changed it.
    if (cstDaSituacao(celula(linha, ColNota::Situacao)) == QStringLiteral("60"))
        for (int c : {ColNota::AliqIcms, ColNota::ValorIcms, ColNota::BaseIcms}) celula(linha, c) = kZeroNota;
    // A comparison of texts: it relies on the rate having been written as "0,00", which formata
    // and kZeroNota both produce.
    if (celula(linha, ColNota::AliqIcms) == kZeroNota) celula(linha, ColNota::BaseIcms) = kZeroNota;
    // Needed before substituicaoDH, which adds this value to its base.
    celula(linha, ColNota::ValorIpi) = formata(percentual(bruto, le(celula(linha, ColNota::AliqIpi))));
    // Anything but "C" makes the row a service, including a product the tax query did not return,
    // whose flag is empty.
    celula(linha, ColNota::Tipo) = imposto.dsFlag == QStringLiteral("C") ? QStringLiteral("I") : QStringLiteral("S");

    ajustesLinhaDH(linha);
    // Runs after the adjustments because it subtracts the row's own ICMS, which they may still
    // change. Without a margin, columns 30 and 31 stay as they were.
    if (le(celula(linha, ColNota::Mva)) > Moeda()) substituicaoDH(linha);
    AjustaCstPisCofins(CbxNatureza, linha);
    // Last, since it adds up the columns the steps above have settled.
    somaLinhaDH(linha, imposto);
}

void TCalculoItensNota::icmsCst20Ou40DH(int linha, const ImpostoProduto& imposto)
{
    const QString grupo = imposto.nmGrupo.toUpper();
    // The agricultural rules apply within the state, or to a covered customer in "BA", when no
    // return rate is in force and the group is not equipment. They replace the rest of this
    // method.
    if (!EdtIcmsDevolucao.habilitado && (CbxEstado == gUfEmitente || clienteBalserinCobertoDH(linha))
        && grupo != kGrupoEquipamentos) {
        icmsAgricolaDH(linha, imposto);
        return;
    }
    QString& situacao = celula(linha, ColNota::Situacao);
    // The reference points into the grid, so the later tests see the new code: "040" becomes
    // "020", and the reduction then comes from the product's DistRed.
    if (gCampo_8 == "D" && gTpEmpresa != "S" && !clienteEh("VOSKEM") && cstDaSituacao(situacao) == u"40") {
        situacao = situacao.left(1) + QStringLiteral("20");
        celula(linha, ColNota::TextoSituacao) = MemoAdicionalCst(situacao);
        celula(linha, ColNota::Reducao) = formata(imposto.DistRed);
    }
    QString& aliquota = celula(linha, ColNota::AliqIcms);
    // The order gives precedence: 4 percent for imported goods, then zero for a product with
    // neither rate nor DistRed, then the internal rate for a recipient without registration or the
    // resale rate for one with it.
    if (importadoComIcmsDH(situacao) && !clienteEh("RASKUVA")) {
        aliquota = QStringLiteral("4,00");
        AliquotaIcms = Moeda::inteiro(4);
    } else if (imposto.ICMS.zero() && imposto.DistRed.zero()) {
        aliquota = kZeroNota;
    } else {
        aliquota = formata(EdtIERG.trimmed().isEmpty() ? AliquotaInterna : AliquotaRevenda);
    }
    // A return to a supplier overrides all of these, though for an imported item AliquotaIcms has
    // just become 4 as well.
    if (CbxNatureza == 2) aliquota = formata(AliquotaIcms);
    celula(linha, ColNota::BaseIcms) = formata(baseDescontoDH(linha));
    reduzBaseDH(linha);
    // The mark makes ObservacoesNotaDH write the reduced base line in branch "D".
    if (grupo == kGrupoImplementos) celula(linha, ColNota::MarcaDH) = QStringLiteral("I");
    // The exemption has to precede valorIcmsDH, which then works out a value of zero from the
    // cleared base and rate.
    if (ckIsencao || ckComprasNet) {
        isentaLinhaDH(linha);
        if (clienteEh("BALSERIN") && ckComprasNet)
            celula(linha, ColNota::Unitario) =
                precoSemIsencaoDH(leEstrito(celula(linha, ColNota::UnitarioReferencia)));
    }
    valorIcmsDH(linha);
    if (gCampo_8 == "H" && cstDaSituacao(situacao) == u"40") celula(linha, ColNota::BaseIcms) = kZeroNota;
}

void TCalculoItensNota::icmsAgricolaDH(int linha, const ImpostoProduto& imposto)
{
    const QString grupo = imposto.nmGrupo.toUpper();
    QString& situacao = celula(linha, ColNota::Situacao);
    // Turns "020" into "040" except for item type "08", implements and branch "H"; the price and
    // the zeroing below follow the new code.
    if (cstDaSituacao(situacao) == u"20" && imposto.dsTIPO_ITEM != QStringLiteral("08") && grupo != kGrupoImplementos
        && gCampo_8 != "H") {
        situacao = situacao.left(1) + QStringLiteral("40");
        celula(linha, ColNota::TextoSituacao) = MemoAdicionalCst(situacao);
    }
    const bool cst40 = cstDaSituacao(situacao) == u"40";
    // The price is rebuilt from column 17 each time, so a repeated computation does not gross up a
    // price already grossed up.
    const Moeda referencia = leEstrito(celula(linha, ColNota::UnitarioReferencia));
    QString& unitario = celula(linha, ColNota::Unitario);
    // For an individual a reference of 83,00 gives 100,0000; the second customer's CST 40 rows go
    // from 100,00 to 120,4800. Other rows take the reference at the shop's number of price
    // decimals.
    if (clienteEh("VOSKEM") && SoNumeros(EdtCnpjCpf).size() == 11)
        unitario = referencia.divide(Moeda::deDecimos(8300)).formata(4, false);
    else if (clienteEh("BALSERIN") && cst40)
        unitario = precoSemIsencaoDH(referencia);
    else
        unitario = referencia.formata(gCasasPreco, false);

    const Moeda quantidade = le(celula(linha, ColNota::Quantidade));
    // Multiplies the price as written, after its rounding, so that the line total agrees with the
    // unit price shown.
    celula(linha, ColNota::Total) = formata(le(unitario).vezes(quantidade));
    celula(linha, ColNota::AliqIcms) = imposto.ICMS > Moeda() ? formata(imposto.ICMS) : kZeroNota;
    if (grupo == kGrupoSeringa) {
        seringaDH(linha);
    } else if (grupo == kGrupoImplementos) {
        celula(linha, ColNota::MarcaDH) = QStringLiteral("I");
        // Here the discount enters the base without asking column 79, and the reduction is the
        // product's nrReducao, not column 16. A total of 1000,00 with 10 percent discount and a
        // reduction of 60 gives 900,00 and then 360,00.
        const Moeda total = leEstrito(celula(linha, ColNota::Total));
        Moeda base = total - percentual(total, le(EdtDesconto.texto));
        if (ST_Trib_IPI.habilitado) base += le(celula(linha, ColNota::ValorIpi));
        if (imposto.nrReducao > Moeda()) base = (Moeda::inteiro(100) - imposto.nrReducao).vezes(base).divide(100);
        celula(linha, ColNota::BaseIcms) = cst40 ? kZeroNota : formata(base);
        valorIcmsDH(linha);
    }
    // Clears what the group branches wrote, so a CST 40 row ends without ICMS in any group.
    if (cst40)
        for (int c : {ColNota::AliqIcms, ColNota::ValorIcms, ColNota::BaseIcms}) celula(linha, c) = kZeroNota;
}

void TCalculoItensNota::icmsForaDoEstadoDH(int linha, const ImpostoProduto& imposto)
{
    QString& aliquota = celula(linha, ColNota::AliqIcms);
    const QString& situacao = celula(linha, ColNota::Situacao);
    // Zero is the starting point; a product without a rate keeps it unless one of the conditions
    // below applies.
    aliquota = kZeroNota;
    if (clienteEh("VOSKEM")) {
        CarregaAliquotaIcmsDestino();
        aliquota = formata(AliquotaIcms);
    }
    // Gives the rate to a registered company's CST 10 row under CFOP 6404 even when the product's
    // own rate is zero.
    if (clienteEh("QUORVIL") && SoNumeros(EdtCnpjCpf).size() > 11 && !SoNumeros(EdtIERG).isEmpty()
        && QStringList{"P", "N", "U"}.contains(celula(linha, ColNota::TipoDestinatario))
        && cstDaSituacao(situacao) == u"10" && celula(linha, ColNota::Cfop).trimmed() == u"6404")
        aliquota = formata(AliquotaIcms);
    // Comes after the customer rules, so an imported item ends at 4 percent even where one of them
    // has set another rate.
    if (importadoComIcmsDH(situacao) && !clienteEh("RASKUVA")) {
        aliquota = QStringLiteral("4,00");
        AliquotaIcms = Moeda::inteiro(4);
    } else if (imposto.ICMS > Moeda()) {
        aliquota = formata(AliquotaIcms);
    }
    if (CbxNatureza == 2) aliquota = formata(AliquotaIcms);
    celula(linha, ColNota::BaseIcms) = formata(baseDescontoDH(linha));
    reduzBaseDH(linha);
    // An exempt row carries no ICMS value: the exemption comes before the value.
    if (ckIsencao || ckComprasNet) isentaLinhaDH(linha);
    valorIcmsDH(linha);
}

// Within the state the product's own rate applies, and the 4 percent rule for imported goods is
// not consulted.
void TCalculoItensNota::icmsDentroDoEstadoDH(int linha, const ImpostoProduto& imposto)
{
    QString& aliquota = celula(linha, ColNota::AliqIcms);
    if (clienteEh("VOSKEM")) {
        CarregaAliquotaIcmsDestino();
        aliquota = formata(AliquotaIcms);
    } else {
        aliquota = imposto.ICMS > Moeda() ? formata(imposto.ICMS) : kZeroNota;
    }
    celula(linha, ColNota::BaseIcms) = formata(baseDescontoDH(linha));
    if (ckIsencao || ckComprasNet) isentaLinhaDH(linha);
    valorIcmsDH(linha);
    // After the value, so that the zeros and the situation "010" are what remains in the row.
    if (imposto.nmGrupo.toUpper() == kGrupoSeringa) seringaDH(linha);
}

void TCalculoItensNota::ajustesLinhaDH(int linha)
{
    QString& aliquota = celula(linha, ColNota::AliqIcms);
    // Without a return, the codes and regimes that carry no ICMS are cleared. With one, the rate
    // of the return is applied, except on a row at "4,00", which keeps its imported rate.
    if (!EdtIcmsDevolucao.habilitado) {
        suprimeIcmsLinha(linha);
        if (gTpEmpresa == "E") celula(linha, ColNota::AliqPis) = celula(linha, ColNota::AliqCofins) = kZeroNota;
    } else if (aliquota != QStringLiteral("4,00")) {
        devolucaoDH(linha);
    }
    // A total of 1000,00 with a base of 400,00 leaves a difference of 600,00.
    celula(linha, ColNota::DiferencaBase) =
        formata(leEstrito(celula(linha, ColNota::Total)) - le(celula(linha, ColNota::BaseIcms)));

    QString& situacao = celula(linha, ColNota::Situacao);
    const QString cfop = celula(linha, ColNota::Cfop).trimmed();
    if (clienteEh("FENTRAVO") && QStringList{"2919", "1919", "6114", "5114"}.contains(cfop)) {
        // The origin digit stays and the CST becomes 41: "700" turns into "741". Rows that already
        // carry "741" or "241" are cleared as well.
        if (situacao == u"700") situacao = QStringLiteral("741");
        else if (situacao == u"200") situacao = QStringLiteral("241");
        if (situacao == u"741" || situacao == u"241")
            for (int c : {ColNota::AliqIcms, ColNota::ValorIcms, ColNota::BaseIcms}) celula(linha, c) = kZeroNota;
    }
    // Applied again because a return may have written a rate and a base since the first time. The
    // zero IPI rate keeps somaLinhaDH from adding the row's IPI to the total.
    if (ckComprasNet) {
        isentaLinhaDH(linha);
        for (int c : {ColNota::ValorIcms, ColNota::AliqIpi}) celula(linha, c) = kZeroNota;
    }
    if (clienteEh("GOLVENTE") && !NumeroPedido.trimmed().isEmpty() && simplesRemessa)
        for (int c : {ColNota::AliqIcms, ColNota::ValorIcms, ColNota::BaseIcms}) celula(linha, c) = kZeroNota;
}

// Starts over from the line total, so the reduction is not applied on top of an earlier one.
void TCalculoItensNota::devolucaoDH(int linha)
{
    QString& aliquota = celula(linha, ColNota::AliqIcms);
    aliquota = celula(linha, ColNota::AliqDevolucao);
    celula(linha, ColNota::BaseIcms) = formata(baseDescontoDH(linha));
    reduzBaseDH(linha);
    // An empty rate falls back to the internal rate of the recipient's state, at the cost of a
    // query. A typed "0,00" is not empty: it stays, and the base is cleared.
    if (aliquota.trimmed().isEmpty()) aliquota = formata(AliquotaInternaUf(CbxEstado));
    if (aliquota == kZeroNota) celula(linha, ColNota::BaseIcms) = kZeroNota;
    valorIcmsLinha(linha);
}

// Expects the row's total, IPI and own ICMS to be final, and a margin above zero.
void TCalculoItensNota::substituicaoDH(int linha)
{
    const Moeda mva = le(celula(linha, ColNota::Mva));
    const Moeda total = leEstrito(celula(linha, ColNota::Total));
    // With a margin of 40, a total of 1000,00 and IPI of 50,00 the base is 1,4 × 1050,00 =
    // 1470,00. At an internal rate of 17 percent that is 249,90; less 120,00 of own ICMS, 129,90
    // remains.
    Moeda baseSt = (mva.divide(100) + Moeda::inteiro(1)).vezes(total + le(celula(linha, ColNota::ValorIpi)));
    Moeda valorSt = NumerosNota::arredonda(percentual(NumerosNota::arredonda(baseSt), AliquotaInterna)
                                           - le(celula(linha, ColNota::ValorIcms)));
    const QString cfop = celula(linha, ColNota::Cfop).trimmed();
    const QString& situacao = celula(linha, ColNota::Situacao);
    // These CST 30 cases replace both results and leave the IPI out. On a total of 1000,00 with a
    // margin of 40, the "AL" customer gets 400,00 on a base of 1000,00, and CFOP 5405 gets 3
    // percent, 30,00. Otherwise the base is 1400,00 and the 17 percent, 238,00, is lowered by the
    // own ICMS.
    if (clienteEh("GOLVENTE") && SoNumeros(EdtCnpjCpf).size() > 11 && !SoNumeros(EdtIERG).isEmpty()
        && cstDaSituacao(situacao) == u"30" && (cfop == u"6404" || cfop == u"5405")) {
        const Moeda margem = mva.divide(100);
        if (CbxEstado == QStringLiteral("AL") && EdtCdCliente.trimmed() == u"36") {
            baseSt = total;
            valorSt = total.vezes(margem);
        } else if (cfop == u"5405") {
            baseSt = total;
            valorSt = total.vezes(Moeda::deDecimos(300));
        } else {
            baseSt = total + total.vezes(margem);
            valorSt = baseSt.vezes(Moeda::deDecimos(1700))
                      - IcmsProprioSubstituicao(situacao, DestinoRevenda, total);
        }
    }
    celula(linha, ColNota::BaseSt) = formata(baseSt);
    celula(linha, ColNota::ValorSt) = formata(valorSt);
}

void TCalculoItensNota::somaLinhaDH(int linha, const ImpostoProduto& imposto)
{
    const Moeda quantidade = le(celula(linha, ColNota::Quantidade));
    // Such a row enters the invoice at two prices: ten units with a reference of 100,00 and a
    // price of 120,48 add 1204,80 to the subtotal and 1000,00 to the total. ObservacaoIsencaoIcms
    // reports the gap.
    const bool referencia = precoDeReferenciaDH(linha);
    const Moeda pelaReferencia =
        referencia ? quantidade.vezes(leEstrito(celula(linha, ColNota::UnitarioReferencia))) : Moeda();
    const Moeda baseContribuicoes = referencia ? pelaReferencia : le(celula(linha, ColNota::BasePisCofins));
    somaNaCaixa(EdtvlCOFINS, percentual(baseContribuicoes, le(celula(linha, ColNota::AliqCofins))));
    somaNaCaixa(EdtvlPIS, percentual(baseContribuicoes, le(celula(linha, ColNota::AliqPis))));
    // Rows priced from the reference add nothing to IR, CSL and INSS.
    if (!referencia) {
        somaNaCaixa(edtvlIR, le(celula(linha, ColNota::ValorIR)));
        somaNaCaixa(edtvlCSL, le(celula(linha, ColNota::ValorCSL)));
        somaNaCaixa(edtvlINSS, le(celula(linha, ColNota::ValorINSS)));
    }

    const Moeda totalLinha = leEstrito(celula(linha, ColNota::Total));
    const QString tipo = celula(linha, ColNota::Tipo);
    // A service feeds the ISS boxes, goods feed the ICMS and IPI ones; both go into the subtotal.
    if (tipo == u'S') {
        somaIssLinha(totalLinha, imposto);
        somaEstritaNaCaixa(EdtSubTotal, totalLinha);
    } else if (tipo == u'I') {
        somaEstritaNaCaixa(EdtBaseCalculoICMS, le(celula(linha, ColNota::BaseIcms)));
        somaEstritaNaCaixa(EdtSubTotal, referencia ? le(celula(linha, ColNota::Unitario)).vezes(quantidade)
                                                   : totalLinha);
        // Tests the rate, not the value, so a row whose rate was cleared adds no IPI even if
        // column 12 still holds an amount.
        if (le(celula(linha, ColNota::AliqIpi)) > Moeda())
            somaNaCaixa(EdtTotalIpi, le(celula(linha, ColNota::ValorIpi)));
        somaEstritaNaCaixa(EdtValorIcms, le(celula(linha, ColNota::ValorIcms)));
    }
    // Independent of the item type, and of whether the substitution was computed in this pass.
    if (le(celula(linha, ColNota::ValorSt)) > Moeda()) {
        somaNaCaixa(EdtBaseCalcIcmsSub, le(celula(linha, ColNota::BaseSt)));
        somaNaCaixa(EdtIcmsSub, le(celula(linha, ColNota::ValorSt)));
    }
    somaEstritaNaCaixa(EdtTotal, referencia ? pelaReferencia : totalLinha);
}

// The IPI is added after the discount and is not reduced by it: 1000,00 less 10 percent plus 50,00
// gives 950,00.
Moeda TCalculoItensNota::baseDescontoDH(int linha)
{
    Moeda base = leEstrito(celula(linha, ColNota::Total));
    if (celula(linha, ColNota::DescontoNaBase) == u'S') base -= percentual(base, le(EdtDesconto.texto));
    if (ST_Trib_IPI.habilitado) base += le(celula(linha, ColNota::ValorIpi));
    return base;
}

// Works on the base already in the grid: with a reduction of 60, 1000,00 becomes 400,00. A second
// call would reduce it again to 160,00, so the base must be freshly written first.
void TCalculoItensNota::reduzBaseDH(int linha)
{
    const Moeda reducao = le(celula(linha, ColNota::Reducao));
    QString& base = celula(linha, ColNota::BaseIcms);
    if (reducao > Moeda()) base = formata((Moeda::inteiro(100) - reducao).vezes(le(base)).divide(100));
}

// Keeps the origin digit: "120" becomes "140", while "060" stays. It leaves the ICMS value alone,
// so callers compute or clear that column afterwards.
void TCalculoItensNota::isentaLinhaDH(int linha)
{
    celula(linha, ColNota::BaseIcms) = celula(linha, ColNota::AliqIcms) = kZeroNota;
    QString& situacao = celula(linha, ColNota::Situacao);
    if (cstDaSituacao(situacao) != u"60") situacao = situacao.left(1) + QStringLiteral("40");
}

// The "S" mark is what ObservacoesNotaDH looks for when it sums the substitution amount. The whole
// situation is replaced, origin digit included.
void TCalculoItensNota::seringaDH(int linha)
{
    celula(linha, ColNota::MarcaDH) = QStringLiteral("S");
    for (int c : {ColNota::BaseIcms, ColNota::AliqIcms, ColNota::ValorIcms}) celula(linha, c) = kZeroNota;
    celula(linha, ColNota::Situacao) = QStringLiteral("010");
}

// Reads both factors back from the grid, so base and rate must be in their final, rounded form:
// 1000,00 at 17,00 gives 170,00.
void TCalculoItensNota::valorIcmsDH(int linha)
{
    celula(linha, ColNota::ValorIcms) =
        formata(percentual(le(celula(linha, ColNota::BaseIcms)), le(celula(linha, ColNota::AliqIcms))));
}

bool TCalculoItensNota::clienteBalserinCobertoDH(int linha)
{
    return clienteEh("BALSERIN") && CbxEstado == QStringLiteral("BA")
           && celula(linha, ColNota::MarcaIsencaoDH) == u"1";
}

// Has to agree with the cases in which icmsAgricolaDH grosses up the price; otherwise the subtotal
// and the total would part for the wrong rows. The situation is read after the adjustments, so the
// final CST counts.
bool TCalculoItensNota::precoDeReferenciaDH(int linha)
{
    const bool dentro = CbxEstado == gUfEmitente;
    if (clienteEh("VOSKEM")) return dentro && SoNumeros(EdtCnpjCpf).size() == 11;
    return clienteEh("BALSERIN") && (dentro || clienteBalserinCobertoDH(linha))
           && cstDaSituacao(celula(linha, ColNota::Situacao)) == u"40";
}

// An invalid text in the box throws instead of counting as 0, so a damaged sum is not silently
// restarted. The boxes it adds to are set to "0,00" before the first row.
void TCalculoItensNota::somaEstritaNaCaixa(CaixaNota& caixa, Moeda valor)
{
    caixa.texto = formata(leEstrito(caixa.texto) + valor);
}
