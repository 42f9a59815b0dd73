/*
 * Builds the whole layout in the constructor, before any row exists: the bands keep field names
 * and lambdas, which take their values from ADOQryConsulta's rows at print time. One column table
 * drives both the heading band and the detail band, so a title and its value share position and
 * width. The header's company and title items are exposed as pointers for the caller to fill
 * before the preview.
 */
#include "products/RelProdutos2.h"

namespace {

// The code comes first and prints in six digits.
const ColunaRelProduto kColunasLista2[] = {
    {"Código", "Código", 0, 14, ""},             {"Cód.Barras", "CodBarras", 15, 28, ""},
    {"Referência", "Referencia", 44, 22, ""},    {"Class.Fiscal", "dsMercosul", 67, 18, ""},
    {"Descrição", "Descrição", 86, 70, ""},      {"Prateleira", "Prateleira", 157, 20, ""},
    {"Und", "Und", 178, 12, ""},
};

}  // namespace

TfrmRelProdutos2::TfrmRelProdutos2()
{
    QuickRep1.papel = Relatorio::A4;
    QuickRep1.orientacao = Orientacao::Retrato;
    QuickRep1.tituloImpressao = QStringLiteral("Relatório de Produtos");
    cabecalho = CabecalhoRelProduto::monta(QuickRep1, QStringLiteral("Vesk - v 2.7 ->"), DadoSistema::Data);
    QRLblEmpresa = cabecalho.QRLblEmpresa;
    QRLblTitulo = cabecalho.QRLblTitulo;
    ADOQryConsulta.campo(QStringLiteral("Código"), TipoCampo::Inteiro);

    const FonteRelatorio negrito{QStringLiteral("Tahoma"), 7, true};
    const FonteRelatorio comum{QStringLiteral("Tahoma"), 7, false};
    BandaRelatorio& titulos = QuickRep1.adicionaBanda(TipoBanda::CabecalhoColuna, QStringLiteral("QRBColunas"), 5);
    QRGroup2 = &QuickRep1.adicionaBanda(TipoBanda::CabecalhoGrupo, QStringLiteral("QRGroup2"), 6);
    // The subgroup's name alone is the key of the group; Grupo is only printed in the band.
    QRGroup2->campoGrupo = QStringLiteral("nmSubGrupo");
    QRGroup2->rotulo(QStringLiteral("QRLblGrupo"), {0, 0.5, 12, 4}, QStringLiteral("Grupo:")).fonte = negrito;
    QRGroup2->campoDados(QStringLiteral("QRDBTextGrupo"), {13, 0.5, 70, 4}, QStringLiteral("Grupo")).fonte = negrito;
    QRGroup2->rotulo(QStringLiteral("QRLblSubGrupo"), {90, 0.5, 18, 4}, QStringLiteral("Sub-Grupo:")).fonte = negrito;
    QRGroup2->campoDados(QStringLiteral("QRDBTextSubGrupo"), {109, 0.5, 70, 4}, QStringLiteral("nmSubGrupo")).fonte =
        negrito;
    QRGroup2->forma(QStringLiteral("QRShapeGrupo"), {0, 5.5, 190, mmDePixels(1)}, TipoForma::Linha);

    BandaRelatorio& detalhe = QuickRep1.adicionaBanda(TipoBanda::Detalhe, QStringLiteral("QRBDetalhe"), 4.5);
    // Each entry places a heading and its value at the same x and width, so a column is moved in
    // the table only. Entries leave 1 mm between them: Descrição ends at 86 + 70 = 156 and
    // Prateleira starts at 157. The last one ends at 178 + 12 = 190, the length of the group's
    // line.
    for (const ColunaRelProduto& c : kColunasLista2) {
        // Titles and field names hold accents, so they are read as UTF-8; Latin-1 would split "ó"
        // into two characters and the field name would no longer match.
        titulos.rotulo(QStringLiteral("QRLbl") + QString::fromUtf8(c.campo), {c.x, 0.5, c.largura, 4},
                       QString::fromUtf8(c.titulo))
            .fonte = negrito;
        // The code column is recognised by its position, so whichever entry stands at x = 0 gets
        // the padding.
        if (c.x == 0) {
            // the code in six digits ("000000"), which the engine's masks do not pad
            detalhe.expressao(QStringLiteral("QRDBTextCodigo"), {c.x, 0.25, c.largura, 4}, [](const LinhaRelatorio& l) {
                // Six is a minimum width: 123 prints as "000123", while 1234567 prints whole.
                return QStringLiteral("%1").arg(l.inteiro(QStringLiteral("Código")), 6, 10, QChar(u'0'));
            }).fonte = comum;
            continue;
        }
        detalhe.campoDados(QStringLiteral("QRDBText") + QString::fromUtf8(c.campo), {c.x, 0.25, c.largura, 4},
                           QString::fromUtf8(c.campo), QString::fromLatin1(c.mascara))
            .fonte = comum;
    }

    BandaRelatorio& total = QuickRep1.adicionaBanda(TipoBanda::Sumario, QStringLiteral("QRBTotal"), 7);
    total.rotulo(QStringLiteral("QRLblListados"), {0, 2, 20, 4}, QStringLiteral("Listados-->")).fonte = negrito;
    // The count is taken inside the lambda because the rows are loaded after the constructor. It
    // captures this, so the object must stay where it was built while the report is in use.
    total.expressao(QStringLiteral("QRExprListados"), {21, 2, 20, 4},
                    [this](const LinhaRelatorio&) { return ContagemRelProduto(QuickRep1); })
        .fonte = negrito;
}
