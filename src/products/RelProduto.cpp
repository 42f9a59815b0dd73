/*
 * Builds the price list on the page header inherited from TFrmMdRel, adding a price table caption,
 * column headings, a group header, one line per product and a final count. A column table creates
 * the headings and values, which are then found again by name and kept in members. The group
 * header and three of the columns start switched off, so the plain list is what prints unless the
 * caller enables them through those members.
 */
#include "products/RelProduto.h"

#include "products/RelCabecalhoProduto.h"

namespace {

// Stock, maker and net weight start hidden; the maker's column is laid out
// under the heading "Grupo".
const ColunaRelProduto kColunasTabelaPreco[] = {
    {"Código", "Codigo", 0, 12, ""},
    {"Descrição", "Descricao", 13, 58, ""},
    {"Und", "Und", 72, 8, ""},
    {"Embalagem", "Complem", 81, 18, ""},
    {"Referência", "Referencia", 100, 18, ""},
    {"Atacado", "Atacado", 119, 16, "#,##0.00"},
    {"Varejo", "Varejo", 136, 16, "#,##0.00"},
    {"Estoque", "Estoque", 153, 14, "#,##0.00"},
    {"Grupo", "Grupo", 168, 16, ""},
    {"Peso Liq", "Peso_Liquido", 185, 10.9, "#,###0.000"},
};

}  // namespace

TFrmRelProduto::TFrmRelProduto()
{
    QRMdRel.tituloImpressao = QStringLiteral("Tabela de preços dos produtos");
    QRLblTitulo->texto = QStringLiteral("Tabela de preços dos produtos");
    // Makes the header's stamp show the date alone.
    QRSysData2->dado = DadoSistema::Data;
    ADOQryRelDados.campo(QStringLiteral("Codigo"), TipoCampo::Inteiro);
    for (const char* c : {"Atacado", "Varejo", "Estoque", "Peso_Liquido"})
        ADOQryRelDados.campo(QString::fromLatin1(c), TipoCampo::Valor);

    const FonteRelatorio negrito{QStringLiteral("Tahoma"), 7, true};
    const FonteRelatorio comum{QStringLiteral("Tahoma"), 7, false};
    // Takes its font from the inherited "Página:" label, so the two captions in the header stay
    // alike if the base changes.
    QRB1->rotulo(QStringLiteral("QRLblTabelaTitulo"), {124, 0.5, 12, 5}, QStringLiteral("Tabela:")).fonte =
        QRLblPagina->fonte;
    // Starts empty, 1 mm after its caption, for the caller to fill with the table's name.
    QRLblTabela = &QRB1->rotulo(QStringLiteral("QRLblTabela"), {137, 0.5, 12, 5}, QString());
    QRLblTabela->fonte = negrito;

    BandaRelatorio& titulos = QRMdRel.adicionaBanda(TipoBanda::CabecalhoColuna, QStringLiteral("QRBColunas"), 5);
    QRGroup2 = &QRMdRel.adicionaBanda(TipoBanda::CabecalhoGrupo, QStringLiteral("QRGroup2"), 6);
    // The break follows nmSubGrupo, while the header prints the separate fields Grupo, SubGrupo
    // and Fabricante.
    QRGroup2->campoGrupo = QStringLiteral("nmSubGrupo");
    QRGroup2->habilitada = false;
    QRDBTextGrupoCab = &QRGroup2->campoDados(QStringLiteral("QRDBTextGrupoCab"), {0, 0.5, 60, 4}, QStringLiteral("Grupo"));
    QRDBTextSubGrupoCab =
        &QRGroup2->campoDados(QStringLiteral("QRDBTextSubGrupoCab"), {62, 0.5, 60, 4}, QStringLiteral("SubGrupo"));
    QRDBTextFabricanteCab =
        &QRGroup2->campoDados(QStringLiteral("QRDBTextFabricanteCab"), {124, 0.5, 70, 4}, QStringLiteral("Fabricante"));
    for (ItemRelatorio* i : {QRDBTextGrupoCab, QRDBTextSubGrupoCab, QRDBTextFabricanteCab}) i->fonte = negrito;
    QRGroup2->forma(QStringLiteral("QRShapeGrupo"), {0, 5.5, 195.9, mmDePixels(1)}, TipoForma::Linha);

    BandaRelatorio& detalhe = QRMdRel.adicionaBanda(TipoBanda::Detalhe, QStringLiteral("QRBDetalhe"), 4.5);
    // Each entry creates a heading and a value at the same place and width, named after the field;
    // par depends on those names.
    for (const ColunaRelProduto& c : kColunasTabelaPreco) {
        const QString campo = QString::fromLatin1(c.campo);
        ItemRelatorio& t =
            titulos.rotulo(QStringLiteral("QRLbl") + campo, {c.x, 0.5, c.largura, 4}, QString::fromUtf8(c.titulo));
        t.fonte = negrito;
        ItemRelatorio& v = detalhe.campoDados(QStringLiteral("QRDBText") + campo, {c.x, 0.25, c.largura, 4}, campo,
                                              QString::fromLatin1(c.mascara));
        v.fonte = comum;
        if (*c.mascara) t.alinhamento = v.alinhamento = Alinhamento::Direita;
    }
    // Only looks up the two items of a column and stores them; hiding is done separately below,
    // because most of these columns stay visible at first.
    const auto par = [&](const char* campo, ItemRelatorio*& titulo, ItemRelatorio*& valor) {
        titulo = titulos.item(QStringLiteral("QRLbl") + QString::fromLatin1(campo));
        valor = detalhe.item(QStringLiteral("QRDBText") + QString::fromLatin1(campo));
    };
    // Only the heading of Complem is kept in a member; this local takes the value's pointer
    // because par needs somewhere to store it.
    ItemRelatorio* complem = nullptr;
    par("Complem", QRLblComplem, complem);
    par("Atacado", QRLblAtacado, QRDBTextAtacado);
    par("Varejo", QRLblVarejo, QRDBTextVarejo);
    par("Estoque", QRLblEstoque, QRDBTextEstoque);
    par("Grupo", QRLblGrupo, QRDBTextGrupo);
    par("Peso_Liquido", QRLblPeso, QRDBTextPeso);
    // Heading and value go off in pairs and must be enabled in pairs. The other columns keep their
    // places, so without these the line ends with Varejo, at 152 mm.
    for (ItemRelatorio* i : {QRLblEstoque, QRDBTextEstoque, QRLblGrupo, QRDBTextGrupo, QRLblPeso, QRDBTextPeso})
        i->habilitado = false;

    BandaRelatorio& total = QRMdRel.adicionaBanda(TipoBanda::Sumario, QStringLiteral("QRBTotal"), 7);
    total.rotulo(QStringLiteral("QRLblListados"), {0, 2, 20, 4}, QStringLiteral("Listados-->")).fonte = negrito;
    // Counted when the summary prints, after the caller has loaded the rows. No mask is passed, so
    // the default empty one applies.
    total.expressao(QStringLiteral("QRExprListados"), {21, 2, 20, 4},
                    [this](const LinhaRelatorio&) { return ContagemRelProduto(QRMdRel); })
        .fonte = negrito;
}
