/*
 * Adds a product group and a component line to the report inherited from TformMDRel3. One pass
 * over a single column table creates the heading, the product's value and the component's value at
 * the same horizontal place, so the three line up. The constructor then finds the price and
 * quantity items by name and keeps pointers to them, through which the caller adjusts their
 * decimals. It loads no rows itself.
 */
#include "products/RelProdComp.h"

namespace {

// Heading, the product's value under it and the component's value on the
// item line (an empty field: nothing there).
struct ColunaProdComp {
    const char* titulo;
    const char* produto;
    const char* item;
    double x, largura;
    // True for numbers: they are aligned right and start with the mask "0.00".
    bool valor;
};

// The maker's code appears only for the product, and the bar code, unit and quantity only for the
// component. The last column ends at 195 mm, or 195.5 with the offset added below, just inside the
// 195.9 mm frame.
const ColunaProdComp kColunasProdComp[] = {
    {"Código", "cdProduto", "codigo_item", 0, 14, false},
    {"Descrição", "nmProduto", "desc_item", 15, 55, false},
    {"Referência", "dsReferencia", "referencia_item", 71, 20, false},
    {"P. Varejo", "P_Varejo", "P_Varejo_Item", 92, 16, true},
    {"P. Atacado", "P_Atacado", "P_Atacado_Item", 109, 16, true},
    {"Cód. fabricante", "cdFabricante", "", 126, 22, false},
    {"Cód. barras", "", "codigoBarras_item", 149, 20, false},
    {"Unidade", "", "Unidade_Item", 170, 10, false},
    {"Quantidade", "", "Qtd_Item", 181, 14, true},
};

}  // namespace

TFormRelProdComp::TFormRelProdComp()
{
    QuickRep1.tituloImpressao = QStringLiteral("Relatório de Produtos Compostos");
    QRLabel8->texto = QStringLiteral("Relatório de Produtos Compostos");
    QRLabel8->habilitado = true;
    // These are the same five fields that the table marks as numbers; a new numeric column needs
    // an entry in both places.
    for (const char* c : {"P_Varejo", "P_Atacado", "P_Varejo_Item", "P_Atacado_Item", "Qtd_Item"})
        adoQryRelDados.campo(QString::fromLatin1(c), TipoCampo::Valor);

    const FonteRelatorio negrito{QStringLiteral("Arial"), 7, true};
    const FonteRelatorio comum{QStringLiteral("Arial"), 7, false};
    QRGroupProduto = &QuickRep1.adicionaBanda(TipoBanda::CabecalhoGrupo, QStringLiteral("QRGroupProduto"), 11);
    QRGroupProduto->campoGrupo = QStringLiteral("cdProduto");
    QRGroupProduto->forma(QStringLiteral("QRShapeProduto"), {0, 0.5, 195.9, 5}, TipoForma::Caixa);
    QRBandItem = &QuickRep1.adicionaBanda(TipoBanda::Detalhe, QStringLiteral("QRBandItem"), 4.5);
    for (const ColunaProdComp& c : kColunasProdComp) {
        // The heading's name comes from the column's whole millimetres, so Referência at 71
        // becomes "QRLbl71". Two columns starting within the same millimetre would share a name.
        ItemRelatorio& t = QRGroupProduto->rotulo(QStringLiteral("QRLbl") + QString::number(int(c.x)),
                                                  {c.x + 0.5, 1, c.largura, 4}, QString::fromUtf8(c.titulo));
        t.fonte = negrito;
        if (c.valor) t.alinhamento = Alinhamento::Direita;
        // Two decimals are only the starting point, as the caller may replace the mask through the
        // pointers kept at the end.
        const QString mascara = c.valor ? QStringLiteral("0.00") : QString();
        // Tests the first character: an empty field name creates no item, leaving that place blank
        // on the band.
        if (*c.produto) {
            ItemRelatorio& v = QRGroupProduto->campoDados(QStringLiteral("QRDBText") + QString::fromLatin1(c.produto),
                                                          {c.x + 0.5, 6, c.largura, 4}, QString::fromLatin1(c.produto),
                                                          mascara);
            // Product values are bold like the headings, which sets them apart from the plain
            // component lines below.
            v.fonte = negrito;
            if (c.valor) v.alinhamento = Alinhamento::Direita;
        }
        if (*c.item) {
            ItemRelatorio& v = QRBandItem->campoDados(QStringLiteral("QRDBText") + QString::fromLatin1(c.item),
                                                      {c.x + 0.5, 0.25, c.largura, 4}, QString::fromLatin1(c.item),
                                                      mascara);
            v.fonte = comum;
            if (c.valor) v.alinhamento = Alinhamento::Direita;
        }
    }
    // These names are "QRDBText" plus the field name, as built in the loop, so the lookups must
    // come after it and follow any renaming in the table.
    QRDBTextP_Varejo = QRGroupProduto->item(QStringLiteral("QRDBTextP_Varejo"));
    QRDBTextP_Atacado = QRGroupProduto->item(QStringLiteral("QRDBTextP_Atacado"));
    QRDBTextP_Varejo_Item = QRBandItem->item(QStringLiteral("QRDBTextP_Varejo_Item"));
    QRDBTextP_Atacado_Item = QRBandItem->item(QStringLiteral("QRDBTextP_Atacado_Item"));
    QRDBTextQtd_Item = QRBandItem->item(QStringLiteral("QRDBTextQtd_Item"));
}
