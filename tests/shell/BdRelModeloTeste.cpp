// A report built on TFrmMdRel, on both engines: its text form against the
// golden file, a second run, pages, and what its preview prints and saves.
#include "fixtures/ArquivosExportados.h"
#include "fixtures/Referencias.h"
#include "platform/ExportaRelatorio.h"
#include "platform/PreviaRelatorio.h"
#include "shell/RelatoriosBanco.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class BdRelModelo : public RelatoriosBanco {
protected:
    // Opens the sample's preview and runs `acao` on it.
    void naPrevia(TFrmRelTeste& r, const std::function<void(PreviaRelatorio&)>& acao)
    {
        // Checks inside acao count only if it ran. This flag makes a preview that never opened
        // fail the test instead of passing it silently.
        bool aberta = false;
        Dialogos::instalaRespondedor([&](QDialog* d) {
            auto* p = qobject_cast<PreviaRelatorio*>(d);
            if (!p) return int(QDialog::Rejected);
            aberta = true;
            acao(*p);
            return int(QDialog::Rejected);
        });
        r.QRMdRel.previa();
        EXPECT_TRUE(aberta);
    }

    // Belongs to the fixture, which is built anew for each test, so files of the same name do not
    // meet and the folder goes away with the test.
    QTemporaryDir dir;
};

// Gives one name per printed band, in print order and with repeats kept, so a count of a name is
// the number of times that band was printed on the page.
QStringList nomesDasBandasImpressas(const PaginaImpressa& p)
{
    QStringList out;
    for (const BandaImpressa& b : p.bandas) out << b.nome;
    return out;
}

}  // namespace

TEST_F(BdRelModelo, TextoDoRelatorioEIgualNasDuasExecucoes)
{
    loja(QStringLiteral("PIZZARIA BOA MASSA"));
    TFrmRelTeste r;
    tresLinhas(r.ADOQryRelDados);
    // executa() returns the finished document without opening a preview, so this test needs no
    // responder.
    const QString preview = TextoRelatorio::de(r.QRMdRel.executa());
    EXPECT_TRUE(ConfereReferencia(preview, QStringLiteral("RelatorioTeste.txt")));
    // printing from the preview runs it again: the same text, total included
    EXPECT_EQ(TextoRelatorio::de(r.QRMdRel.executa()), preview);
    EXPECT_EQ(r.execucoes, 2);
}

TEST_F(BdRelModelo, CentoECinquentaLinhasEmPaginasNumeradas)
{
    loja(QStringLiteral("PIZZARIA BOA MASSA"));
    TFrmRelTeste r;
    // Every row is worth 1.00, so the expected total equals the number of rows: 150 rows give
    // 150,00.
    for (int i = 1; i <= 150; ++i) r.ADOQryRelDados.adiciona({i, QStringLiteral("Sabor %1").arg(i), QStringLiteral("1.00")});
    const DocumentoRelatorio doc = r.QRMdRel.executa();
    // (279,4 - 2 × 10 - 12 - 6) / 6 = 40 rows a page
    ASSERT_EQ(doc.paginas.size(), 4);
    // The 241,4 mm left for rows hold 40 of 6 mm. 150 rows therefore fill three pages and leave 30
    // for the fourth, where the summary also fits. p starts at 0, so the last page is p == 3.
    for (int p = 0; p < 4; ++p) {
        const QStringList nomes = nomesDasBandasImpressas(doc.paginas[p]);
        EXPECT_EQ(nomes.mid(0, 2), (QStringList{QStringLiteral("QRB1"), QStringLiteral("QRBColunas")}));
        EXPECT_EQ(nomes.count(QStringLiteral("QRBDetalhe")), p < 3 ? 40 : 30);
        EXPECT_EQ(nomes.count(QStringLiteral("QRBSumario")), p == 3 ? 1 : 0);
        // Wraps one page in a document with the same paper and margins to get the text of that
        // page alone. The number expected is still p + 1, for example 3 for p == 2, because it was
        // fixed when the report ran and not when the text is made.
        EXPECT_TRUE(TextoRelatorio::de(DocumentoRelatorio{doc.papel, doc.margens, {}, {doc.paginas[p]}})
                        .contains(QStringLiteral("[QRB1] PIZZARIA BOA MASSA | Página: | %1\n").arg(p + 1)));
    }
    EXPECT_TRUE(TextoRelatorio::de(doc).endsWith(QStringLiteral("[QRBSumario] Total: | 150,00\n")));
}

TEST_F(BdRelModelo, SemLinhasUmaPaginaComCabecalhoESumario)
{
    loja(QStringLiteral("PIZZARIA BOA MASSA"));
    TFrmRelTeste r;
    // With no rows the heading, column titles and summary are still printed, no QRBDetalhe line
    // appears and the total is 0,00. The date and time are literal, so the report must read a
    // clock held at that moment. The braces after the program tag carry its text colour.
    EXPECT_EQ(TextoRelatorio::de(r.QRMdRel.executa()),
              QStringLiteral("=== página 1 ===\n"
                             "[QRB1] PIZZARIA BOA MASSA | Página: | 1\n"
                             "[QRB1] Vesk - v 2.7 ->{#000080} | Relatório de Teste | 05/04/2025 20:15:30\n"
                             "[QRBColunas] Código | Nome | Valor\n"
                             "[QRBSumario] Total: | 0,00\n"));
}

TEST_F(BdRelModelo, PdfDaPrevia)
{
    loja(QStringLiteral("PIZZARIA BOA MASSA"));
    TFrmRelTeste r;
    tresLinhas(r.ADOQryRelDados);
    const QString pdf = dir.filePath(QStringLiteral("relatorio.pdf"));
    naPrevia(r, [&](PreviaRelatorio& p) { p.salvaEm(pdf, FormatoExportacao::Pdf); });
    EXPECT_EQ(r.execucoes, 2);  // the preview's run and the file's

    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Every PDF starts with these four bytes, so a file that is empty or in another format stops
    // here.
    EXPECT_TRUE(f.read(4) == "%PDF");
    const QString texto = ArquivosExportados::textoDoPdf(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("Relatório de Teste"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Página:")));
    const qsizetype a = texto.indexOf(QStringLiteral("Calabresa"));
    const qsizetype b = texto.indexOf(QStringLiteral("Muçarela"));
    const qsizetype c = texto.indexOf(QStringLiteral("Portuguesa"));
    // indexOf gives -1 for a missing name. Requiring a >= 0 and then strictly rising positions
    // checks presence and row order together: if "Muçarela" were missing, b would be -1 and a < b
    // would fail.
    EXPECT_TRUE(a >= 0 && a < b && b < c) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("1.234,50")));

    // At 72 dots per inch a pixel is one point, so a Letter page of 8.5 by 11 inches measures 612
    // by 792. Format_RGB32 makes every pixel opaque, which the exact comparison with white below
    // needs.
    const QImage pagina = ArquivosExportados::paginaDoPdf(pdf, 72).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(pagina.size(), QSize(612, 792));
    int foraDaMargem = 0;
    for (int y = 0; y < pagina.height(); ++y)
        for (int x = 0; x < pagina.width(); ++x) {
            // The 10 mm margin is about 28 pixels at this scale. Testing 25 leaves some 3 pixels
            // for smoothed glyph edges that spill over the margin line.
            const bool borda = x < 25 || y < 25 || x >= pagina.width() - 25 || y >= pagina.height() - 25;
            if (borda && pagina.pixel(x, y) != qRgb(255, 255, 255)) ++foraDaMargem;
        }
    EXPECT_EQ(foraDaMargem, 0);
    // the program tag, navy, on the heading's second line (16 to 21 mm from the top)
    int marinho = 0;
    // 16 to 21 mm is about 45 to 60 pixels; the range 42 to 61 adds a little on both sides.
    for (int y = 42; y < 62; ++y)
        for (int x = 25; x < 150; ++x) {
            const QColor c = pagina.pixelColor(x, y);
            // Navy is (0, 0, 128), so its blue stands 128 above red and green, while black and
            // grey text has equal channels and is not counted. The limit on red also drops pale
            // edge pixels: navy mixed half with white is about (128, 128, 192), which passes the
            // differences but not red < 100.
            if (c.blue() - c.red() > 60 && c.blue() - c.green() > 60 && c.red() < 100) ++marinho;
        }
    EXPECT_GT(marinho, 10);
}

TEST_F(BdRelModelo, PlanilhaERtfDaPrevia)
{
    loja(QStringLiteral("PIZZARIA BOA MASSA"));
    TFrmRelTeste r;
    tresLinhas(r.ADOQryRelDados);
    const QString xlsx = dir.filePath(QStringLiteral("relatorio.xlsx"));
    const QString rtf = dir.filePath(QStringLiteral("relatorio.rtf"));
    naPrevia(r, [&](PreviaRelatorio& p) {
        p.salvaEm(xlsx, FormatoExportacao::Planilha);
        p.salvaEm(rtf, FormatoExportacao::Rtf);
    });
    // The preview's own run and one for each of the two files saved.
    EXPECT_EQ(r.execucoes, 3);
    // Each printed line becomes one row, so the two-line QRB1 band gives two. Amounts keep their
    // printed form and the tag loses the colour mark seen in the text form. The total is 45,90 +
    // 1.234,50 + 52,00 = 1.332,40, and its row has only two cells.
    EXPECT_EQ(ArquivosExportados::linhasDaPlanilha(xlsx),
              (QList<QStringList>{
                  {QStringLiteral("PIZZARIA BOA MASSA"), QStringLiteral("Página:"), QStringLiteral("1")},
                  {QStringLiteral("Vesk - v 2.7 ->"), QStringLiteral("Relatório de Teste"), QStringLiteral("05/04/2025 20:15:30")},
                  {QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Valor")},
                  {QStringLiteral("1"), QStringLiteral("Calabresa"), QStringLiteral("45,90")},
                  {QStringLiteral("2"), QStringLiteral("Muçarela"), QStringLiteral("1.234,50")},
                  {QStringLiteral("3"), QStringLiteral("Portuguesa"), QStringLiteral("52,00")},
                  {QStringLiteral("Total:"), QStringLiteral("1.332,40")},
              }));

    QFile f(rtf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray conteudo = f.readAll();
    EXPECT_TRUE(conteudo.startsWith("{\\rtf1"));
    // RTF text is kept to ASCII: the "ó" is written as \'f3, its code in Windows-1252.
    EXPECT_TRUE(conteudo.contains("Relat\\'f3rio de Teste"));
    // Paper width is in twips, 1440 to the inch, so Letter gives 8.5 × 1440 = 12240.
    EXPECT_TRUE(conteudo.contains("\\paperw12240"));
    // the A4 template
    TFrmRelModeloTeste modelo;
    // A4 is 210 mm wide: 210 / 25.4 × 1440 = 11905.5, rounded to 11906. This shows that the width
    // comes from the report's own paper.
    EXPECT_TRUE(ExportaRelatorio::textoRtf(modelo.QuickReport.executa()).contains("\\paperw11906"));
}

TEST_F(BdRelModelo, ImprimirDaPreviaRodaDeNovoEImprimeAsMesmasPaginas)
{
    loja(QStringLiteral("PIZZARIA BOA MASSA"));
    TFrmRelTeste r;
    tresLinhas(r.ADOQryRelDados);
    const QString impresso = dir.filePath(QStringLiteral("impresso.pdf"));
    const QString mostrado = dir.filePath(QStringLiteral("mostrado.pdf"));
    naPrevia(r, [&](PreviaRelatorio& p) {
        // A printer that writes to a PDF file takes the same path as a real one and leaves
        // something the test can read back.
        QPrinter impressora(QPrinter::HighResolution);
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(impresso);
        p.imprimeEm(impressora);
        // Exports the document the preview holds without running the report again, which is why
        // the count below is 2: the preview's run and the printing.
        ExportaRelatorio::pdf(p.documento(), mostrado);
    });
    EXPECT_EQ(r.execucoes, 2);
    const QString texto = ArquivosExportados::textoDoPdf(impresso);
    EXPECT_TRUE(texto.contains(QStringLiteral("Total:")));
    // The text is compared rather than the bytes, since a PDF also carries data such as its
    // creation time.
    EXPECT_EQ(texto, ArquivosExportados::textoDoPdf(mostrado));
}
