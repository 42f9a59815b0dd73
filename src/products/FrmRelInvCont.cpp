/*
 * Lays out the inventory report on top of the base report's heading: product columns, optional
 * grouping by nmGrupo, and totals per group and for the whole run. The constructor only describes
 * the bands and hands them functions; the figures are computed while printing. Group totals build
 * up in three members as detail lines print, whereas the final totals are summed afresh from the
 * query rows. QRMdRelBeforePrint clears the group counters at the start of a run.
 */
#include "products/FrmRelInvCont.h"

#include "products/RelCabecalhoProduto.h"

namespace {

// Title, field, left edge, width and mask of each column. Each column starts one unit after the
// previous one ends: 0 + 12 leads to 13, and 13 + 20 to 34. An empty mask marks a text column; one
// with a mask is right-aligned. The field name also forms the item names, two of which are looked
// up further down.
const ColunaRelProduto kColunasInvCont[] = {
    {"Código", "cdProduto", 0, 12, ""},
    {"Referência", "dsReferencia", 13, 20, ""},
    {"NCM", "cdClassificacao", 34, 14, ""},
    {"Descrição", "nmProduto", 49, 44, ""},
    {"Embalagem", "dsEmbalagem", 94, 16, ""},
    {"Unid", "dsUnidade", 111, 8, ""},
    {"Quantd", "nrQtdContab", 120, 17, "#,##0.00"},
    {"Preço Compra", "P_Compra", 138, 18, "0.00"},
    {"Custo Aquisição", "Custo_Aquisicao", 157, 22, "#,##0.00"},
};
// Follows the last column, which ends at 179, and closes at 196. The value in the totals bands,
// 172 plus 24, ends there too, so the right-aligned figures line up.
const QRectF kTotalInvCont{180, 0.25, 16, 4};

const QString kMascaraItensInvCont = QStringLiteral("#,##0.## ítens");
const QString kMascaraTotaisInvCont = QStringLiteral("#,##0.00");

// The one definition of a line's value, 12 units at 3,50 giving 42,00. The detail line, the group
// total and the final total all use it, so a change here keeps them in agreement.
Moeda totalDaLinhaInvCont(const LinhaRelatorio& l)
{
    return l.moeda(QStringLiteral("nrQtdContab")).vezes(l.moeda(QStringLiteral("Custo_Aquisicao")));
}

}  // namespace

TRelInvCont::TRelInvCont()
{
    QRMdRel.tituloImpressao = QStringLiteral("Inventário");
    camposConsulta = {
        {QStringLiteral("cdProduto"), QStringLiteral("Código"), TipoCampo::Inteiro},
        {QStringLiteral("nmProduto"), QStringLiteral("Descrição"), TipoCampo::Texto},
        {QStringLiteral("nrQtdContab"), {}, TipoCampo::Valor},
        {QStringLiteral("vlCustoMedio"), {}, TipoCampo::Valor},
        {QStringLiteral("Total"), {}, TipoCampo::Valor},
        {QStringLiteral("dsReferencia"), QStringLiteral("Referência"), TipoCampo::Texto},
        {QStringLiteral("dsUnidade"), QStringLiteral("UND"), TipoCampo::Texto},
        {QStringLiteral("dsEmbalagem"), QStringLiteral("Embalagem"), TipoCampo::Texto},
        {QStringLiteral("vlCompra"), QStringLiteral("Preço Compra"), TipoCampo::Valor},
        {QStringLiteral("P_Compra"), QStringLiteral("Custo Compra"), TipoCampo::Valor},
        {QStringLiteral("Custo_Aquisicao"), {}, TipoCampo::Valor},
        {QStringLiteral("nmGrupo"), QStringLiteral("Grupo"), TipoCampo::Texto},
        {QStringLiteral("cdClassificacao"), {}, TipoCampo::Texto},
    };
    // The list has to be filled before this call, which declares the report query's fields from
    // it.
    DeclaraCamposInventario(ADOQryRelDados, camposConsulta);

    const FonteRelatorio negrito{QStringLiteral("Tahoma"), 7, true};
    const FonteRelatorio comum{QStringLiteral("Tahoma"), 7, false};
    const FonteRelatorio cabecalho{QStringLiteral("Tahoma"), 8, false};
    // The width between the margins. Items at the right of the heading are placed back from it, so
    // they follow a change of page size or margins.
    const double largura = QRMdRel.pagina().width() - QRMdRel.margens.left() - QRMdRel.margens.right();

    // the heading: the date of the run gives way to the inventory's date,
    // and the store's tax numbers and address go under the title
    QRSysData2->habilitado = false;
    // The band grows to make room for the store's line, which occupies 12 to 16.5. The rule is
    // then moved so that its lower edge rests on the new bottom of the band.
    QRB1->altura = 18;
    QRShape1->retangulo.moveTop(18 - QRShape1->retangulo.height());
    QRSysData1->retangulo = {largura - 22, 0.5, 10, 5};
    QRLblPagina->retangulo.moveLeft(largura - 43);
    // Each time the page number prints, its text is passed on so that the second number can be
    // derived from it. The hook reads the label's pointer at print time, so setting it up before
    // the label exists does no harm.
    QRSysData1->aoImprimir = [this](ItemRelatorio&, QString& texto) { QRSysData1Print(texto); };
    QRLblNumeroPagina =
        &QRB1->rotulo(QStringLiteral("QRLblNumeroPagina"), {largura - 10, 0.5, 10, 5}, QStringLiteral("1"));
    QRLblDataInventario =
        &QRB1->rotulo(QStringLiteral("QRLblDataInventario"), {largura - 50, 6, 50, 5}, QStringLiteral("Página:"));
    for (ItemRelatorio* i : {QRLblNumeroPagina, QRLblDataInventario}) {
        i->fonte = cabecalho;
        i->alinhamento = Alinhamento::Direita;
    }
    // The texts are copied from ADOQryConfig now, not at print time, so a later change there does
    // not reach this report.
    const auto linhaLoja = [&](const char* nome, double x, double w, const QString& texto) {
        QRB1->rotulo(QString::fromLatin1(nome), {x, 12, w, 4.5}, texto).fonte = cabecalho;
    };
    linhaLoja("QRLblCnpj", 0, 10, QStringLiteral("CNPJ:"));
    linhaLoja("QRLblDsCgc", 10, 38, ADOQryConfig.dsCgc);
    linhaLoja("QRLblIe", 50, 8, QStringLiteral("I.E.:"));
    linhaLoja("QRLblDsInscricao", 58, 34, ADOQryConfig.dsInscricao);
    linhaLoja("QRLblDsEndereco", 94, largura - 94, ADOQryConfig.dsEndereco);
    // Needs both page numbers in place, as it sets their colours.
    defineInicioNaPagina2(false);

    BandaRelatorio& titulos = QRMdRel.adicionaBanda(TipoBanda::CabecalhoColuna, QStringLiteral("QRBColunas"), 5);
    QRGroup1 = &QRMdRel.adicionaBanda(TipoBanda::CabecalhoGrupo, QStringLiteral("QRGroup1"), 5);
    QRGroup1->campoGrupo = QStringLiteral("nmGrupo");
    QRGroup1->campoDados(QStringLiteral("QRDBTextGrupo"), {0, 0.5, 120, 4}, QStringLiteral("nmGrupo")).fonte = negrito;
    BandaRelatorio& detalhe = QRMdRel.adicionaBanda(TipoBanda::Detalhe, QStringLiteral("QRBDetalhe"), 4.5);
    // Title and value come from the same entry, so a column moved or resized in the table moves in
    // both bands.
    for (const ColunaRelProduto& c : kColunasInvCont) {
        const QString campo = QString::fromLatin1(c.campo);
        const bool numero = *c.mascara != 0;
        ItemRelatorio& t =
            titulos.rotulo(QStringLiteral("QRLbl") + campo, {c.x, 0.5, c.largura, 4}, QString::fromUtf8(c.titulo));
        ItemRelatorio& d = detalhe.campoDados(QStringLiteral("QRDBText") + campo, {c.x, 0.25, c.largura, 4}, campo,
                                              QString::fromLatin1(c.mascara));
        t.fonte = negrito;
        d.fonte = comum;
        if (numero) t.alinhamento = d.alinhamento = Alinhamento::Direita;
    }
    // Finds the items by the names the loop has just composed, prefix plus field. Renaming
    // P_Compra in the table would break both lookups.
    QRLblPCompra = titulos.item(QStringLiteral("QRLblP_Compra"));
    QRDBTextPCompra = detalhe.item(QStringLiteral("QRDBTextP_Compra"));
    ItemRelatorio& tituloTotal = titulos.rotulo(
        QStringLiteral("QRLblTotal"), {kTotalInvCont.x(), 0.5, kTotalInvCont.width(), 4}, QStringLiteral("Total"));
    ItemRelatorio& total = detalhe.expressao(QStringLiteral("QRExprTotal"), kTotalInvCont, [](const LinhaRelatorio& l) {
        return FormataValorRelatorio(QVariant::fromValue(totalDaLinhaInvCont(l)), kMascaraTotaisInvCont);
    });
    tituloTotal.fonte = negrito;
    total.fonte = comum;
    tituloTotal.alinhamento = total.alinhamento = Alinhamento::Direita;
    // Adds up after the line has printed, so by the time a group's footer comes its counters cover
    // exactly the lines above it.
    detalhe.depoisImprimir = [this](BandaRelatorio&, const LinhaRelatorio& l) {
        ++m_itensGrupo;
        m_qtdGrupo += l.moeda(QStringLiteral("nrQtdContab"));
        m_totalGrupo += totalDaLinhaInvCont(l);
    };

    // The three totals under their columns: the count, the quantity, the value.
    const auto totais = [&](BandaRelatorio& b, const QString& sufixo, std::function<int()> itens,
                            std::function<Moeda()> quantidade, std::function<Moeda()> valor) {
        // The suffix keeps item names distinct between the two bands that use this. The figures
        // arrive as functions because the report is described before its values exist; they are
        // captured by value since the parameters are gone by the time it prints.
        b.forma(QStringLiteral("QRShape") + sufixo, {0, 0, largura, mmDePixels(1)}, TipoForma::Linha);
        b.rotulo(QStringLiteral("QRLblListados") + sufixo, {0, 1, 22, 4}, QStringLiteral("Listados --->")).fonte =
            negrito;
        b.expressao(QStringLiteral("QRExprItens") + sufixo, {23, 1, 40, 4}, [itens](const LinhaRelatorio&) {
             return FormataValorRelatorio(itens(), kMascaraItensInvCont);
         }).fonte = negrito;
        // Same left edge and width as the Quantd column, so the sum stands directly under the
        // figures it adds.
        ItemRelatorio& q =
            b.expressao(QStringLiteral("QRExprQtd") + sufixo, {120, 1, 17, 4}, [quantidade](const LinhaRelatorio&) {
                return FormataValorRelatorio(QVariant::fromValue(quantidade()), kMascaraTotaisInvCont);
            });
        ItemRelatorio& v =
            b.expressao(QStringLiteral("QRExprTotal") + sufixo, {172, 1, 24, 4}, [valor](const LinhaRelatorio&) {
                return FormataValorRelatorio(QVariant::fromValue(valor()), kMascaraTotaisInvCont);
            });
        for (ItemRelatorio* i : {&q, &v}) {
            i->fonte = negrito;
            i->alinhamento = Alinhamento::Direita;
        }
    };
    QRBand3 = &QRMdRel.adicionaBanda(TipoBanda::RodapeGrupo, QStringLiteral("QRBand3"), 6);
    QRBand3->campoGrupo = QStringLiteral("nmGrupo");
    totais(
        *QRBand3, QStringLiteral("Grupo"), [this] { return m_itensGrupo; }, [this] { return m_qtdGrupo; },
        [this] { return m_totalGrupo; });
    // The counters are cleared after the footer has printed. Clearing them earlier would print
    // zeros, and not at all would carry one group's sums into the next.
    QRBand3->depoisImprimir = [this](BandaRelatorio&, const LinhaRelatorio&) {
        m_itensGrupo = 0;
        m_qtdGrupo = m_totalGrupo = {};
    };
    // Grouping starts switched off. Header and footer belong together: with just the header on,
    // groups would be named without totals or a reset between them.
    QRGroup1->habilitada = QRBand3->habilitada = false;

    BandaRelatorio& sumario = QRMdRel.adicionaBanda(TipoBanda::Sumario, QStringLiteral("QRBSumario"), 6);
    // Walks all the rows of the query and does not rely on the group counters, which restart with
    // each group. An empty query gives zero.
    const auto soma = [this](const std::function<Moeda(const LinhaRelatorio&)>& valor) {
        Moeda s;
        for (int i = 0; i < ADOQryRelDados.quantidade(); ++i) s += valor(LinhaRelatorio(&ADOQryRelDados, i));
        return s;
    };
    totais(
        sumario, QString(), [this] { return ADOQryRelDados.quantidade(); },
        [soma] { return soma([](const LinhaRelatorio& l) { return l.moeda(QStringLiteral("nrQtdContab")); }); },
        [soma] { return soma(totalDaLinhaInvCont); });
}

// Chooses which of the two page numbers is seen. Both are printed on every page, the unwanted one
// in white, so switching needs no change to the layout.
void TRelInvCont::defineInicioNaPagina2(bool ligado)
{
    m_paginaMaisUm = ligado;
    QRSysData1->cor = ligado ? CoresRelatorio::clWhite : CoresRelatorio::clBlack;
    QRLblNumeroPagina->cor = ligado ? CoresRelatorio::clBlack : CoresRelatorio::clWhite;
}

// A run may have ended with counters still filled, for instance when no group footer cleared them.
// Starting from zero keeps a second print of the same report from adding to the first.
void TRelInvCont::QRMdRelBeforePrint()
{
    TFrmMdRel::QRMdRelBeforePrint();
    m_itensGrupo = 0;
    m_qtdGrupo = m_totalGrupo = {};
}

void TRelInvCont::QRSysData1Print(const QString& pagina)
{
    // With the option on, page 1 is printed as 2 and page 2 as 3. With it off the label keeps its
    // old text, which does not matter as it is then white.
    if (m_paginaMaisUm) QRLblNumeroPagina->texto = QString::number(pagina.toInt() + 1);
}
