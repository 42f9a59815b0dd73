/*
 * Sets up a report's preview, export formats and clock, then builds its 12 mm page header and
 * hands back pointers to the header's items. The company and title captions start empty, for the
 * caller to fill through those pointers. A separate helper formats the number of rows for a
 * summary.
 */
#include "products/RelCabecalhoProduto.h"

#include "core/RelogioServidor.h"
#include "core/RotinasTela.h"

CabecalhoRelProduto CabecalhoRelProduto::monta(Relatorio& r, const QString& programa, DadoSistema dado)
{
    r.previaMaximizada = true;
    r.previaNoTopo = true;
    r.formatosExportacao = {FormatoExportacao::Pdf, FormatoExportacao::Planilha, FormatoExportacao::Rtf};
    r.relogio = [] { return RelogioServidor::agora(); };
    r.antesImprimir = [](Relatorio&) { AjustaPreviewRelatorio(); };

    // The right-hand items are placed back from this printable width, so paper, orientation and
    // margins must be set before monta is called.
    const double largura = r.pagina().width() - r.margens.left() - r.margens.right();
    const FonteRelatorio titulo{QStringLiteral("Tahoma"), 10, true};
    const FonteRelatorio comum{QStringLiteral("Tahoma"), 8, false};
    BandaRelatorio& b = r.adicionaBanda(TipoBanda::CabecalhoPagina, QStringLiteral("QRBCabecalho"), 12);
    CabecalhoRelProduto c;
    c.QRLblEmpresa = &b.rotulo(QStringLiteral("QRLblEmpresa"), {0, 0.5, 120, 5}, QString());
    c.QRLblEmpresa->fonte = titulo;
    // This box ends at largura - 16, 1 mm before the page number's box begins.
    c.QRLblPagina = &b.rotulo(QStringLiteral("QRLblPagina"), {largura - 36, 0.5, 20, 5}, QStringLiteral("Página:"));
    c.QRLblPagina->fonte = comum;
    c.QRLblPagina->alinhamento = Alinhamento::Direita;
    c.QRSysData1 = &b.sistema(QStringLiteral("QRSysData1"), {largura - 15, 0.5, 15, 5}, DadoSistema::Pagina);
    c.QRSysData1->fonte = comum;
    c.QRSysData1->alinhamento = Alinhamento::Direita;
    c.QRLblPrograma = &b.rotulo(QStringLiteral("QRLblPrograma"), {0, 6, 36, 5}, programa);
    c.QRLblPrograma->fonte = titulo;
    c.QRLblPrograma->cor = CoresRelatorio::clNavy;
    c.QRLblPrograma->cresce = true;
    c.QRLblTitulo = &b.rotulo(QStringLiteral("QRLblTitulo"), {38, 6, 120, 5}, QString());
    c.QRLblTitulo->fonte = titulo;
    c.QRSysData2 = &b.sistema(QStringLiteral("QRSysData2"), {largura - 50, 6, 50, 5}, dado);
    c.QRSysData2->fonte = comum;
    c.QRSysData2->alinhamento = Alinhamento::Direita;
    // Starting at 12 mm less its own height, the two-pixel rule ends flush with the bottom of the
    // band.
    b.forma(QStringLiteral("QRShape1"), {0, 12 - mmDePixels(2), largura, mmDePixels(2)}, TipoForma::Linha);
    return c;
}

QString ContagemRelProduto(const Relatorio& r, const QString& mascara)
{
    return FormataValorRelatorio(QVariant(r.dados().quantidade()), mascara);
}
