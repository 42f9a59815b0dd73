/*
 * Builds a single-product sheet by trimming the page header inherited from TFrmMdRel and adding
 * one title band with a price line and a text memo. It loads no data: the price and memo start
 * empty and are filled through the two pointers kept here.
 */
#include "products/RelFichaProduto.h"

TFrmRelEspecificacao::TFrmRelEspecificacao()
{
    QRMdRel.papel = QSizeF(210.0, 110.3);
    QRMdRel.tituloImpressao = QStringLiteral("Especificações do produto");
    QRLblPrograma->texto = QStringLiteral("Produto:");
    QRLblTitulo->texto.clear();
    for (ItemRelatorio* i : {QRLblPagina, QRSysData1, QRSysData2}) i->habilitado = false;

    // Measured after the custom paper is set above, so that the memo spans that page between its
    // margins.
    const double largura = QRMdRel.pagina().width() - QRMdRel.margens.left() - QRMdRel.margens.right();
    const FonteRelatorio negrito{QStringLiteral("Tahoma"), 9, true};
    BandaRelatorio& b = QRMdRel.adicionaBanda(TipoBanda::Titulo, QStringLiteral("QRBTitulo"), 20);
    b.rotulo(QStringLiteral("QRLblPrecoTitulo"), {0, 0.5, 20, 5}, QStringLiteral("Preço....:")).fonte = negrito;
    QRLblPreco = &b.rotulo(QStringLiteral("QRLblPreco"), {21, 0.5, 40, 5}, QString());
    QRLblPreco->fonte = negrito;
    b.rotulo(QStringLiteral("QRLblEspecificacoes"), {0, 7, 80, 5}, QStringLiteral("Especificações Gerais")).fonte =
        negrito;
    QRMemo1 = &b.memo(QStringLiteral("QRMemo1"), {0, 13, largura, 5}, {});
    QRMemo1->fonte = {QStringLiteral("Tahoma"), 8, false};
    QRMemo1->quebra = true;
}
