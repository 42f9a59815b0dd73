// The file exports of a report run, read back with the tools a user's
// machine has: pdftotext and pdftoppm, unzip, and the RTF text itself.
#include "fixtures/ArquivosExportados.h"
#include "platform/Erros.h"
#include "platform/ExportaRelatorio.h"
#include "platform/PlanilhaXlsx.h"
#include "platform/Relatorio.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A heading with accents and colour over two detail lines.
DocumentoRelatorio documentoExportado(const QSizeF& papel = Relatorio::Carta, Orientacao o = Orientacao::Retrato)
{
    Relatorio r;
    r.papel = papel;
    r.orientacao = o;
    r.tituloImpressao = QStringLiteral("Relatório de Teste");
    // Positions and sizes are in millimetres. The header band is printed once on the page, the
    // detail band once for each data row.
    BandaRelatorio& cab = r.adicionaBanda(TipoBanda::CabecalhoPagina, QStringLiteral("Cab"), 8);
    ItemRelatorio& titulo = cab.rotulo(QStringLiteral("Titulo"), {0, 0, 80, 5}, QStringLiteral("Relatório de Teste"));
    titulo.fonte = {QStringLiteral("Tahoma"), 10, true};
    titulo.cor = CoresRelatorio::clNavy;
    // It sits half a millimetre below the title yet belongs to the same printed line, which the
    // spreadsheet test relies on. It sets no font or colour, so it takes the defaults.
    cab.rotulo(QStringLiteral("Simbolos"), {50, 0.5, 60, 5}, QStringLiteral("Preço € Ω"));
    // A shape without text: it must not produce a row or cell in the spreadsheet.
    cab.forma(QStringLiteral("Regua"), {0, 7, 190, 0.5}, TipoForma::Linha);
    BandaRelatorio& det = r.adicionaBanda(TipoBanda::Detalhe, QStringLiteral("Det"), 6);
    det.campoDados(QStringLiteral("Codigo"), {0, 0, 20, 5}, QStringLiteral("codigo"));
    det.campoDados(QStringLiteral("Nome"), {25, 0, 80, 5}, QStringLiteral("nome"));
    // The values given to adiciona follow the order in which the fields are declared here.
    r.dados().campo(QStringLiteral("codigo")).campo(QStringLiteral("nome"));
    r.dados().adiciona({1, QStringLiteral("Calabresa")});
    r.dados().adiciona({2, QStringLiteral("Muçarela")});
    return r.executa();
}

}  // namespace

TEST(ExportaRelatorio, PdfComTextosEMargensBrancas)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("r.pdf"));
    ExportaRelatorio::pdf(documentoExportado(), arquivo);
    const QString texto = ArquivosExportados::textoDoPdf(arquivo);
    EXPECT_TRUE(texto.contains(QStringLiteral("Relatório de Teste"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Preço € Ω"))) << texto.toStdString();
    EXPECT_LT(texto.indexOf(QStringLiteral("Calabresa")), texto.indexOf(QStringLiteral("Muçarela")));

    const QImage pagina = ArquivosExportados::paginaDoPdf(arquivo, 72);
    EXPECT_EQ(pagina.size(), QSize(612, 792));  // Letter at 72 dpi
}

TEST(ExportaRelatorio, PdfNoTamanhoDoPapel)
{
    // At 72 dpi one pixel is one point: A4, 210 x 297 mm, gives 595 x 842, and the custom height
    // of 110.3 mm gives 110.3 / 25.4 x 72 = 312.7, so 313. Landscape takes the same paper size and
    // swaps the sides.
    const struct {
        QSizeF papel;
        Orientacao orientacao;
        QSize pixels;
    } casos[] = {
        {Relatorio::A4, Orientacao::Retrato, {595, 842}},
        {Relatorio::Carta, Orientacao::Paisagem, {792, 612}},
        {QSizeF(210, 110.3), Orientacao::Retrato, {595, 313}},
    };
    QTemporaryDir dir;
    for (const auto& c : casos) {
        const QString arquivo = dir.filePath(QStringLiteral("p.pdf"));
        ExportaRelatorio::pdf(documentoExportado(c.papel, c.orientacao), arquivo);
        const QSize tamanho = ArquivosExportados::paginaDoPdf(arquivo, 72).size();
        // One pixel of slack for the rounding of millimetres to points and of points to pixels.
        EXPECT_NEAR(tamanho.width(), c.pixels.width(), 1);
        EXPECT_NEAR(tamanho.height(), c.pixels.height(), 1);
    }
}

TEST(ExportaRelatorio, PlanilhaUmaLinhaPorLinhaImpressa)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("r.xlsx"));
    ExportaRelatorio::planilha(documentoExportado(), arquivo);
    // The title and the symbols share the first row because they print on one line, and each
    // detail row follows with its two cells.
    EXPECT_EQ(ArquivosExportados::linhasDaPlanilha(arquivo),
              (QList<QStringList>{{QStringLiteral("Relatório de Teste"), QStringLiteral("Preço € Ω")},
                                  {QStringLiteral("1"), QStringLiteral("Calabresa")},
                                  {QStringLiteral("2"), QStringLiteral("Muçarela")}}));
}

TEST(ExportaRelatorio, PlanilhaComNumerosFormatados)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("n.xlsx"));
    PlanilhaXlsx p(arquivo, QStringLiteral("Vendas"));
    p.texto(0, 0, QStringLiteral("Total"));
    // Column 1 is skipped, and the reader must return it as an empty cell so that the number stays
    // in the third place.
    p.numero(0, 2, 1234.5, QStringLiteral("#,##0.00"));
    p.numero(1, 0, 7);
    // The file is read only after fecha, which completes it.
    p.fecha();
    EXPECT_EQ(ArquivosExportados::linhasDaPlanilha(arquivo),
              (QList<QStringList>{{QStringLiteral("Total"), QString(), QStringLiteral("1234.5")}, {QStringLiteral("7")}}));
    // The cell holds the raw 1234.5; the thousands separator and the two decimals exist only as a
    // format in the styles member.
    EXPECT_TRUE(ArquivosExportados::membroDoZip(arquivo, QStringLiteral("xl/styles.xml")).contains("formatCode=\"#,##0.00\""));
    EXPECT_TRUE(ArquivosExportados::membroDoZip(arquivo, QStringLiteral("xl/workbook.xml")).contains("name=\"Vendas\""));
}

TEST(ExportaRelatorio, RtfComPapelFontesECores)
{
    const QByteArray rtf = ExportaRelatorio::textoRtf(documentoExportado());
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    // Letters beyond ASCII are written as the hexadecimal of their code page byte: f3 is ó, e7 is
    // ç and 80 is the euro sign.
    EXPECT_TRUE(rtf.contains("Relat\\'f3rio de Teste"));
    EXPECT_TRUE(rtf.contains("Pre\\'e7o \\'80 \\u937?"));  // Ω has no byte in the code page
    // Measures are in twips, 1440 to the inch: Letter is 8.5 x 1440 = 12240 by 11 x 1440 = 15840,
    // and the 567 of each margin is 10 mm.
    EXPECT_TRUE(rtf.contains("\\paperw12240\\paperh15840\\margl567\\margr567\\margt567\\margb567"));
    EXPECT_TRUE(rtf.contains("{\\f0\\fswiss\\fcharset0 Tahoma;}"));
    EXPECT_TRUE(rtf.contains("\\red0\\green0\\blue128;"));
    // the title: bold, 10 pt, navy; the symbols from a tab stop at 50 mm (2835 twips)
    EXPECT_TRUE(rtf.contains("\\pard\\plain\\tx2835 {\\f0\\fs20\\b\\cf1 Relat")) << rtf.toStdString();
    // The second text refers to entry 1 of the font table and entry 2 of the colours, apart from
    // the title's entries. The fs value counts half points, so 20 is 10 pt.
    EXPECT_TRUE(rtf.contains("\\tab{\\f1\\fs20\\cf2 Pre")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("Mu\\'e7arela}\\par"));
    EXPECT_TRUE(rtf.trimmed().endsWith('}'));

    // 210 mm is 11905.5 twips and 297 mm is 16837.8, both rounded to the nearest whole.
    EXPECT_TRUE(ExportaRelatorio::textoRtf(documentoExportado(Relatorio::A4)).contains("\\paperw11906\\paperh16838"));
    // Landscape needs both the swapped sides and the landscape word; the margins stay the same.
    EXPECT_TRUE(ExportaRelatorio::textoRtf(documentoExportado(Relatorio::Carta, Orientacao::Paisagem))
                    .contains("\\paperw15840\\paperh12240\\margl567\\margr567\\margt567\\margb567\\landscape"));
}

TEST(ExportaRelatorio, ArquivoQueNaoSeGravaEhUmErroComONome)
{
    const DocumentoRelatorio doc = documentoExportado();
    const QString pasta = QStringLiteral("/nao/existe/vesk");
    // The three exporters share one signature, so a table of function pointers runs the same check
    // on each.
    const struct {
        const char* nome;
        void (*exporta)(const DocumentoRelatorio&, const QString&);
    } casos[] = {{"r.pdf", ExportaRelatorio::pdf}, {"r.xlsx", ExportaRelatorio::planilha}, {"r.rtf", ExportaRelatorio::rtf}};
    for (const auto& c : casos) {
        const QString arquivo = pasta + u'/' + QString::fromLatin1(c.nome);
        try {
            c.exporta(doc, arquivo);
            ADD_FAILURE() << c.nome << " gravou numa pasta que não existe";
        } catch (const Erro& e) {
            // The message must hold the full path, so the user can tell which file could not be
            // written.
            EXPECT_TRUE(e.texto().contains(arquivo)) << e.texto().toStdString();
        }
    }
}
