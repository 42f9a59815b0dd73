// The recomputation of an invoice's item rows and totals for the business
// branches "O" and "A": ICMS with its base reductions, exemptions and return
// rates, IPI, PIS/COFINS, the import tax, the substitution, then the totals
// and the observation texts.
#include "products/CalculoItensNota.h"

#include "core/ConfiguracaoSnapshot.h"
#include "products/NumerosNota.h"

using NumerosNota::formata;
using NumerosNota::le;
using NumerosNota::cstDaSituacao;
using NumerosNota::kZeroNota;
using NumerosNota::origemImportada;

// Short rows are padded to the full width at the first access, so any ColNota index is valid
// afterwards. Later calls no longer change the row's size, which lets the methods below hold
// references to several cells of one row at once. The row itself must exist.
QString& TCalculoItensNota::celula(int linha, int coluna)
{
    QStringList& l = SgDados[linha];
    while (l.size() < ColNota::Colunas) l.append(QString());
    return l[coluna];
}

// False past the end of the grid, on a row too short to reach the product column, and on a blank
// product. Being const it pads nothing, and it is the stop condition of the walks over the grid.
bool TCalculoItensNota::temProduto(int linha) const
{
    return linha < SgDados.size() && SgDados[linha].size() > ColNota::Produto
           && !SgDados[linha][ColNota::Produto].trimmed().isEmpty();
}

QList<int> TCalculoItensNota::codigosDaGrade() const
{
    // Row 0 is skipped, and the first row without a product ends the walk: with products in rows
    // 1, 2 and 4 only the codes of rows 1 and 2 are returned. A code that is no integer comes back
    // as 0.
    QList<int> codigos;
    for (int linha = 1; temProduto(linha); ++linha) codigos.append(SgDados[linha][ColNota::Produto].trimmed().toInt());
    return codigos;
}

int TCalculoItensNota::ultimaLinhaItem() const
{
    int linha = 1;
    while (temProduto(linha)) ++linha;
    // The loop stops one past the last item, so a grid whose row 1 has no product gives 0.
    return linha - 1;
}

bool TCalculoItensNota::clienteEh(const char* cliente) const
{
    // Only the configured name is put in upper case; the argument must already be, or it can never
    // match.
    return gFlagEmpresa.texto().toUpper() == QLatin1String(cliente);
}

bool TCalculoItensNota::dentroDoEstado() const { return CbxEstado == gDsUf.texto(); }

void TCalculoItensNota::somaNaCaixa(CaixaNota& caixa, Moeda valor)
{
    // The running total lives in the box as text: it is parsed, added to and formatted again each
    // time, so it carries only the digits formata writes.
    caixa.texto = formata(le(caixa.texto) + valor);
}

// Runs the whole computation: prepare the total boxes, load the taxes, compute and add up each
// row, then close the totals and write the observations. The rows add straight into the boxes, so
// the boxes must be prepared before the loop. With CkbEditar set or RgTipo 6, grid and totals stay
// as they are.
void TCalculoItensNota::CalculaImpostosItensOA()
{
    if (CkbEditar || RgTipo == 6) return;
    gUfEmitente = gDsUf;
    preparaTotais();

    // Loaded once for all the product codes of the grid, before the loop that looks up each row's
    // product; fechaTotaisNota() empties it again.
    m_impostos = carregaImpostos(codigosDaGrade());

    // For other values of RgTipo the percentage keeps what it held before, and the ICMS and ISS
    // bases of the rows still use it.
    if (RgTipo == 2 || RgTipo == 4 || RgTipo == 5) gPercentualDesconto = le(EdtDesconto.texto);

    Moeda somaIcmsFrete, somaIcmsDespesas;
    bool ultimaComFrete = false, ultimaComDespesas = false;
    int contador = 0;
    for (int linha = 1; temProduto(linha); ++linha) {
        calculaLinha(linha, somaIcmsFrete, somaIcmsDespesas);
        // Only the last row's marks decide whether freight and expenses
        // enter the ICMS totals.
        ultimaComFrete = le(celula(linha, ColNota::IcmsFrete)) > Moeda();
        ultimaComDespesas = le(celula(linha, ColNota::IcmsDespesas)) > Moeda();
        // EdtTotal takes the total of every item row, whatever its type; EdtSubTotal takes only
        // those of types "S" and "I".
        somaNaCaixa(EdtTotal, le(celula(linha, ColNota::Total)));
        ++contador;
    }

    contaItensNota(contador);
    if (ultimaComFrete) {
        // By now EdtVlFrete has gathered the freight of the "I" rows, so the base receives that
        // whole amount, while the tax added next to it is the sum of the rows' own freight ICMS.
        somaNaCaixa(EdtBaseCalculoICMS, le(EdtVlFrete.texto));
        somaNaCaixa(EdtValorIcms, somaIcmsFrete);
    }
    if (ultimaComDespesas) {
        somaNaCaixa(EdtBaseCalculoICMS, le(EdtvlDespAcess.texto));
        somaNaCaixa(EdtValorIcms, somaIcmsDespesas);
    }
    // This comes after the freight and expenses have been added, because it may zero the ICMS
    // totals; an addition made later would put amounts back.
    fechaTotaisNota();
    MontaObservacoesNota();
    ObservacoesNcm();
}

void TCalculoItensNota::fechaTotaisNota()
{
    if (gDescontoOs != "N" || RgTipo == 2 || RgTipo == 7) CalculaTotalComDesconto();
    else CalculaTotalNota();
    m_impostos.clear();
    // These cases show no ICMS on the note at all, so the sums gathered from the rows are
    // discarded here, after the total has been computed.
    if ((gTpEmpresa == "S" && CbxNatureza == 0) || DestacaIcms == QStringLiteral("N") || ckIsencao) {
        EdtBaseCalculoICMS.texto = kZeroNota;
        EdtValorIcms.texto = kZeroNota;
    }
    // The discount in money is the percentage box applied to the subtotal: 200,00 at 5 percent
    // gives 10,00.
    EdtvlDesconto.texto = formata(NumerosNota::percentual(le(EdtSubTotal.texto), le(EdtDesconto.texto)));
}

void TCalculoItensNota::contaItensNota(int contador)
{
    gQtdItensNota = contador;
    lblCont = QStringLiteral("Nr. Itens: ") + QString::number(contador);
}

// Any CbxNatureza but 8 starts the boxes from zero, provided the current total is not negative; 8
// keeps the amounts and opens the boxes. A negative total with another value of CbxNatureza
// matches neither branch, so amounts and box states stay.
void TCalculoItensNota::preparaTotais()
{
    if (CbxNatureza != 8 && le(EdtTotal.texto) >= Moeda()) {
        for (CaixaNota* c : {&EdtSubTotal, &EdtTotal, &EdtBaseCalculoICMS, &EdtValorIcms, &EdtvlPIS, &EdtvlCOFINS,
                             &edtvlII, &EdtIcmsSub, &EdtTotalIpi, &EdtBaseCalcIcmsSub, &EdtBaseCalculoISS,
                             &EdtValorISS, &EdtVlFrete, &EdtvlDespAcess})
            c->texto = kZeroNota;
        for (CaixaNota* c : {&EdtSubTotal, &EdtTotal, &EdtBaseCalculoISS, &EdtValorISS}) c->habilitada = false;
        // The ICMS and substitution boxes can be typed in only when CbxNatureza is 2; the colour
        // set below is the same either way.
        for (CaixaNota* c : {&EdtBaseCalculoICMS, &EdtValorIcms, &EdtBaseCalcIcmsSub, &EdtIcmsSub})
            c->habilitada = CbxNatureza == 2;
        for (CaixaNota* c : {&EdtSubTotal, &EdtTotal, &EdtBaseCalculoISS, &EdtValorISS, &EdtBaseCalculoICMS,
                             &EdtValorIcms, &EdtBaseCalcIcmsSub, &EdtIcmsSub})
            c->cor = CaixaNota::Cor::Info;
    } else if (CbxNatureza == 8) {
        // A complement is typed by hand: the totals stay and are editable.
        for (CaixaNota* c : {&EdtSubTotal, &EdtTotal, &EdtValorIcms, &EdtIcmsSub, &EdtBaseCalcIcmsSub,
                             &EdtBaseCalculoISS, &EdtValorISS}) {
            c->habilitada = true;
            c->cor = CaixaNota::Cor::Janela;
        }
        EdtSubTotal.somenteLeitura = false;
        EdtTotal.somenteLeitura = false;
    }
}

// Computes one row's cells and adds them to the total boxes. The steps depend on their order: the
// cells are zeroed or adjusted first and summed afterwards, so an amount suppressed for the row
// does not reach the totals.
void TCalculoItensNota::calculaLinha(int linha, Moeda& somaIcmsFrete, Moeda& somaIcmsDespesas)
{
    const ImpostoProduto& imposto = impostoDoProduto(celula(linha, ColNota::Produto));
    // Any other situation clears the cell, so a code left from an earlier situation does not stay
    // on the row.
    celula(linha, ColNota::Cest) =
        CstComSubstituicao(celula(linha, ColNota::Situacao)) ? imposto.CEST : QString();

    calculaIcmsLinha(linha);
    const bool devolucao = EdtIcmsDevolucao.habilitado;
    // On a return the row's ICMS is worked out again with the return rate, except where the
    // imported-goods rate was applied. The test compares text, so it relies on calculaIcmsLinha()
    // writing exactly "4,00".
    if (devolucao && celula(linha, ColNota::AliqIcms) != QStringLiteral("4,00")) recalculaIcmsDevolucao(linha);
    somaIcmsFrete += le(celula(linha, ColNota::IcmsFrete));
    somaIcmsDespesas += le(celula(linha, ColNota::IcmsDespesas));

    const Moeda bruto = le(celula(linha, ColNota::Quantidade)).vezes(le(celula(linha, ColNota::UnitarioDesconto)));
    // With ST_Trib_IPI on, freight is taxed too: 10 units at 5,00 with 10,00 of freight give a
    // base of 60,00, and at 10 percent an IPI of 6,00.
    const Moeda baseIpi = ST_Trib_IPI.habilitado ? bruto + le(celula(linha, ColNota::Frete)) : bruto;
    celula(linha, ColNota::ValorIpi) = formata(NumerosNota::percentual(baseIpi, le(celula(linha, ColNota::AliqIpi))));

    // Returns are left out, so the rate and value just recomputed for them survive.
    if (!devolucao) suprimeIcmsLinha(linha);
    if (gTpEmpresa == "E") celula(linha, ColNota::AliqPis) = celula(linha, ColNota::AliqCofins) = kZeroNota;
    // The IPI value computed above stays in its cell, but with its rate at zero it is kept out of
    // EdtTotalIpi further down.
    if (ckComprasNet)
        for (int c : {ColNota::AliqIcms, ColNota::ValorIcms, ColNota::BaseIcms, ColNota::AliqIpi})
            celula(linha, c) = kZeroNota;
    AjustaCstPisCofins(CbxNatureza, linha);

    // The import tax: the line total is a strict read.
    const Moeda aliqII = le(celula(linha, ColNota::AliqII));
    const Moeda total = NumerosNota::leEstrito(celula(linha, ColNota::Total));
    // The line total already contains the import tax, so the base is found by dividing it out: a
    // total of 110,00 at 10 percent gives a base of 100,00 and a tax of 10,00. A rate of zero
    // leaves the base equal to the total.
    celula(linha, ColNota::BaseII) = formata(total.divide(aliqII.divide(100) + Moeda::inteiro(1)));
    celula(linha, ColNota::ValorII) =
        formata(NumerosNota::percentual(le(celula(linha, ColNota::BaseII)), aliqII));
    // PIS and COFINS are not charged on the import tax. It must be computed first, since it is
    // taken off the gross value here.
    celula(linha, ColNota::BasePisCofins) = formata(bruto - le(celula(linha, ColNota::ValorII)));

    const Moeda basePisCofins = le(celula(linha, ColNota::BasePisCofins));
    somaNaCaixa(EdtvlCOFINS, NumerosNota::percentual(basePisCofins, le(celula(linha, ColNota::AliqCofins))));
    somaNaCaixa(EdtvlPIS, NumerosNota::percentual(basePisCofins, le(celula(linha, ColNota::AliqPis))));
    somaNaCaixa(edtvlIR, le(celula(linha, ColNota::ValorIR)));
    somaNaCaixa(edtvlCSL, le(celula(linha, ColNota::ValorCSL)));
    somaNaCaixa(edtvlINSS, le(celula(linha, ColNota::ValorINSS)));

    const Moeda totalLinha = le(celula(linha, ColNota::Total));
    const QString tipo = celula(linha, ColNota::Tipo);
    // Service rows feed the ISS, "I" rows the freight, expenses, ICMS and IPI. A row of another
    // type enters neither these nor the subtotal.
    if (tipo == u'S') {
        somaIssLinha(totalLinha, imposto);
        somaNaCaixa(EdtSubTotal, totalLinha);
    } else if (tipo == u'I') {
        somaNaCaixa(EdtVlFrete, le(celula(linha, ColNota::Frete)));
        somaNaCaixa(EdtvlDespAcess, le(celula(linha, ColNota::DespesasAcessorias)));
        somaNaCaixa(EdtBaseCalculoICMS, le(celula(linha, ColNota::BaseIcms)));
        somaNaCaixa(EdtValorIcms, le(celula(linha, ColNota::ValorIcms)));
        somaNaCaixa(EdtSubTotal, totalLinha);
        if (le(celula(linha, ColNota::AliqIpi)) > Moeda())
            somaNaCaixa(EdtTotalIpi, le(celula(linha, ColNota::ValorIpi)));
    }
    somaNaCaixa(edtvlII, le(celula(linha, ColNota::ValorII)));
    // Kept after the sums above because calculaSubstituicao() reads EdtvlDespAcess, which must
    // already include this row's expenses.
    if (le(celula(linha, ColNota::Mva)) > Moeda()) calculaSubstituicao(linha);
}

void TCalculoItensNota::suprimeIcmsLinha(int linha)
{
    const bool simplesOuCsosn = gTpEmpresa == "S" || EdtCST.size() == 4;
    // CbxNatureza 2 and 9 lift only the first condition; the listed situation codes suppress the
    // ICMS for any company and any CbxNatureza.
    const bool suprime = (simplesOuCsosn && CbxNatureza != 2 && CbxNatureza != 9)
                         || QStringList{"30", "40", "41", "50", "51", "60"}.contains(
                             cstDaSituacao(celula(linha, ColNota::Situacao)));
    if (suprime)
        for (int c : {ColNota::AliqIcms, ColNota::ValorIcms, ColNota::BaseIcms}) celula(linha, c) = kZeroNota;
}

void TCalculoItensNota::somaIssLinha(Moeda totalLinha, const ImpostoProduto& imposto)
{
    // The discount leaves the ISS base unless gDescontoOs is "N": 100,00 with 10 percent off
    // enters as 90,00.
    const Moeda baseIss =
        gDescontoOs == "N" ? totalLinha : totalLinha - NumerosNota::percentual(totalLinha, gPercentualDesconto);
    somaNaCaixa(EdtBaseCalculoISS, baseIss);
    // The value is set, not added to, because it is worked out from the accumulated base: two rows
    // of 100,00 and 50,00 at 5 percent show 5,00 and then 7,50. For a service row the product's
    // ICMS field supplies the ISS rate.
    EdtValorISS.texto = formata(NumerosNota::percentual(le(EdtBaseCalculoISS.texto), imposto.ICMS));
}

// Builds the base in a fixed order: discount, IPI, reduction, then the exceptions that override
// base or rate. A total of 200,00 with 10 percent off is 180,00, with 20,00 of IPI 200,00, and
// after a reduction of 25 percent 150,00.
void TCalculoItensNota::calculaIcmsLinha(int linha)
{
    const QString total = celula(linha, ColNota::Total);
    Moeda base = le(total);
    if (celula(linha, ColNota::DescontoNaBase) == u'S') base -= NumerosNota::percentual(base, gPercentualDesconto);
    QString& celBase = celula(linha, ColNota::BaseIcms);
    celBase = formata(base);
    if (ST_Trib_IPI.habilitado) celBase = formata(le(celBase) + le(celula(linha, ColNota::ValorIpi)));
    const Moeda reducao = le(celula(linha, ColNota::Reducao));
    if (reducao > Moeda()) celBase = formata((Moeda::inteiro(100) - reducao).vezes(le(celBase)).divide(100));

    QString& situacao = celula(linha, ColNota::Situacao);
    if (ckIsencao || ckIsencaoProduto) {
        celBase = kZeroNota;
        celula(linha, ColNota::AliqIcms) = kZeroNota;
        // The first character of the situation is kept and only the rest replaced: "100" becomes
        // "140", or "1400" when gTpEmpresa is "S". Code 60 stays as it is, though its base and
        // rate are zeroed too.
        if (cstDaSituacao(situacao) != QStringLiteral("60"))
            situacao = situacao.left(1) + (gTpEmpresa == "S" ? QStringLiteral("400") : QStringLiteral("40"));
    }
    if (gFlagEmpresa == "ZENDORAVILLES"
        && (CbxEstado == QStringLiteral("AL")
            || (ClienteSemIcmsSt(EdtCdCliente) && cstDaSituacao(situacao) == QStringLiteral("10")))) {
        celula(linha, ColNota::AliqIcms) = kZeroNota;
        celBase = kZeroNota;
    }
    // Checked after the exemption, whose rewritten codes are not in this list, so an exempt row
    // does not get its rate back. Where the shop rule above zeroed the base, the rate is still
    // written but the tax stays zero.
    if (origemImportada(situacao) && gTpEmpresa != "S"
        && QStringList{"00", "10", "20", "70"}.contains(cstDaSituacao(situacao)) && !dentroDoEstado()) {
        celula(linha, ColNota::AliqIcms) = QStringLiteral("4,00");
        AliquotaIcms = Moeda::inteiro(4);
    }
    // Last, because it reads the final base and rate from their cells.
    valorIcmsLinha(linha);
}

void TCalculoItensNota::valorIcmsLinha(int linha)
{
    celula(linha, ColNota::ValorIcms) = formata(
        NumerosNota::percentual(le(celula(linha, ColNota::BaseIcms)), le(celula(linha, ColNota::AliqIcms))));
    // This shop shows no ICMS inside its own state. Value and base are cleared after the
    // computation; the rate cell is left alone.
    if (clienteEh("NISTAVO") && dentroDoEstado()) {
        celula(linha, ColNota::ValorIcms) = kZeroNota;
        celula(linha, ColNota::BaseIcms) = kZeroNota;
    }
}

// Replaces the base from calculaIcmsLinha() instead of adjusting it, starting again from the line
// total. The discount comes from EdtDesconto and applies whatever the row's DescontoNaBase mark
// says.
void TCalculoItensNota::recalculaIcmsDevolucao(int linha)
{
    QString& aliq = celula(linha, ColNota::AliqIcms);
    aliq = celula(linha, ColNota::AliqDevolucao);
    const Moeda total = le(celula(linha, ColNota::Total));
    Moeda base = total - NumerosNota::percentual(total, le(EdtDesconto.texto));
    const Moeda ipi = le(celula(linha, ColNota::ValorIpi));
    if (ST_Trib_IPI.habilitado) base += ipi;
    QString& celBase = celula(linha, ColNota::BaseIcms);
    celBase = formata(base);
    if (chkImportacao) {
        // The import's ICMS is charged "por dentro": the base includes the tax itself.
        const Moeda basePisCofins = le(celula(linha, ColNota::BasePisCofins));
        const Moeda soma = le(celBase) + ipi + le(celula(linha, ColNota::OutrasDespesas))
                           + NumerosNota::percentual(basePisCofins, le(celula(linha, ColNota::AliqPis)))
                           + NumerosNota::percentual(basePisCofins, le(celula(linha, ColNota::AliqCofins)));
        // Dividing by one minus the rate puts the tax inside its own base: a sum of 820,00 at 18
        // percent gives 820 / 0,82 = 1000,00, whose 18 percent is the missing 180,00. The rate
        // must stay below 100, where the divisor reaches zero.
        celBase = formata(soma.divide(Moeda::inteiro(1) - le(aliq).divide(100)));
    }
    const Moeda reducao = le(celula(linha, ColNota::Reducao));
    if (reducao > Moeda()) celBase = formata((Moeda::inteiro(100) - reducao).vezes(le(celBase)).divide(100));
    if (aliq.trimmed().isEmpty()) aliq = formata(AliquotaInternaUf(CbxEstado));
    // The comparison is by text, so only a rate written exactly like kZeroNota clears the base.
    if (aliq == kZeroNota) celBase = kZeroNota;
    valorIcmsLinha(linha);
}

void TCalculoItensNota::calculaSubstituicao(int linha)
{
    const Moeda mva = le(celula(linha, ColNota::Mva));
    // The margin as a multiplier: an Mva of 40 gives 1,40.
    const Moeda fator = mva.divide(100) + Moeda::inteiro(1);
    const Moeda total = le(celula(linha, ColNota::Total));
    const Moeda ipi = le(celula(linha, ColNota::ValorIpi));
    QString& baseSt = celula(linha, ColNota::BaseSt);
    QString& valorSt = celula(linha, ColNota::ValorSt);
    if (gFlagEmpresa == "DUMPREL" && dsSetor.toUpper() == QStringLiteral("MAT. DE CONSTRUCAO") && dentroDoEstado()) {
        // This shop's own ICMS in the substitution is a fixed 18 percent.
        baseSt = formata(fator.vezes(total + ipi));
        // With a total of 100,00, IPI of 10,00, a margin of 40 and an internal rate of 18, the
        // base is 154,00 and the value 27,72 - 18,00 = 9,72.
        valorSt = formata(NumerosNota::percentual(le(baseSt), AliquotaInterna)
                          - NumerosNota::percentual(total, Moeda::inteiro(18)));
    } else if (gFlagEmpresa != "ZENDORAVILLES") {
        // The row's own base and value only lend themselves to the
        // substitution: what the computation adds to them here is not kept.
        Moeda base = le(celula(linha, ColNota::BaseIcms));
        Moeda valor = le(celula(linha, ColNota::ValorIcms));
        // A row whose ICMS was suppressed has no base of its own, so the line total stands in for
        // it. Its ICMS value stays zero, and nothing is then deducted from the substitution tax.
        if (base.zero()) base = total;
        if (le(celula(linha, ColNota::IcmsFrete)) > Moeda()) {
            const Moeda frete = le(celula(linha, ColNota::Frete));
            base += frete;
            // The freight's ICMS joins the row's own, so it is deducted below along with it; the
            // freight itself has just raised the base.
            valor += NumerosNota::arredonda(NumerosNota::percentual(frete, AliquotaIcmsFrete()));
        }
        // Rounded before the margin multiplies it, so that a fraction is not enlarged by the
        // factor.
        base = NumerosNota::arredonda(base);
        baseSt = formata(fator.vezes(base + ipi));
        // Only the tax beyond the row's own ICMS is due. A base of 100,00 with 10,00 of IPI and a
        // margin of 40 gives 154,00; at 18 percent that is 27,72, less an own ICMS of 12,00 leaves
        // 15,72.
        valorSt = formata(NumerosNota::percentual(le(baseSt), AliquotaInterna) - valor);
    }
    // The running expenses enter with every substitution row.
    const Moeda despesas = le(EdtvlDespAcess.texto);
    // The shop left out of both branches computes nothing above, so its BaseSt and ValorSt cells
    // are added here as they already stood.
    somaNaCaixa(EdtBaseCalcIcmsSub, le(baseSt) + despesas);
    // The expenses' share of the substitution tax uses the freight rate, not the internal rate
    // applied to the goods.
    somaNaCaixa(EdtIcmsSub, le(valorSt) + NumerosNota::percentual(despesas, AliquotaIcmsFrete()));
}
