// The report preview, offscreen: pages, navigation, window state, and the
// print and save actions, each running the report again.
#include "fixtures/ArquivosExportados.h"
#include "fixtures/Respostas.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "platform/PreviaRelatorio.h"

#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// 100 detail lines (three pages), counting its runs.
class PreviaTeste : public ::testing::Test {
protected:
    // Builds the report afresh for each test. With a 279.4 mm page, 10 mm margins and the 10 mm
    // header, 249.4 mm are left for 6 mm lines: 41 fit, so 100 rows make pages of 41, 41 and 18.
    void SetUp() override
    {
        relatorio.tituloImpressao = QStringLiteral("Lista de Sabores");
        // This handler runs at the start of a report run, so the counter tells how often the
        // report was really produced and not merely shown.
        relatorio.antesImprimir = [this](Relatorio&) { ++execucoes; };
        relatorio.adicionaBanda(TipoBanda::CabecalhoPagina, QStringLiteral("Cab"), 10)
            .sistema(QStringLiteral("Pagina"), {0, 0, 30, 5}, DadoSistema::Pagina);
        relatorio.adicionaBanda(TipoBanda::Detalhe, QStringLiteral("Det"), 6)
            .campoDados(QStringLiteral("Nome"), {0, 0, 80, 5}, QStringLiteral("nome"));
        relatorio.dados().campo(QStringLiteral("nome"));
        for (int i = 1; i <= 100; ++i) relatorio.dados().adiciona({QStringLiteral("Sabor %1").arg(i)});
    }
    // The responder installed by comPrevia captures that call's locals by reference and must not
    // outlive the test.
    void TearDown() override { Dialogos::removeRespondedor(); }

    // Opens the preview and runs `acao` on it while it is "shown"; further
    // dialogs (printer, file) go to `outros`.
    void comPrevia(const std::function<void(PreviaRelatorio&)>& acao,
                   const std::function<int(QDialog*)>& outros = {})
    {
        bool aberta = false;
        // Dialogs are answered by this function in place of a user. The preview is recognised by
        // its type; a dialog opened from inside acao comes back here while the first call is still
        // running and goes to outros, or is cancelled when there is none.
        Dialogos::instalaRespondedor([&](QDialog* d) {
            if (auto* p = qobject_cast<PreviaRelatorio*>(d)) {
                aberta = true;
                acao(*p);
                // The cast to int gives the lambda's return statements one type, which its deduced
                // return type needs.
                return int(QDialog::Rejected);
            }
            return outros ? outros(d) : int(QDialog::Rejected);
        });
        relatorio.previa();
        // If the preview never opened, the checks inside acao would not have run and the test
        // would pass with nothing checked.
        EXPECT_TRUE(aberta);
    }

    static QPushButton* botao(QWidget* w, const char* nome)
    {
        auto* b = w->findChild<QPushButton*>(QString::fromLatin1(nome));
        // Throwing names the missing button in the failure, where a null pointer would crash the
        // click.
        if (!b) throw std::runtime_error(std::string("sem botão ") + nome);
        return b;
    }

    Relatorio relatorio;
    // Opening the preview counts one run; a print or a save that goes ahead adds another.
    int execucoes = 0;
    QTemporaryDir dir;
};

}  // namespace

TEST_F(PreviaTeste, MostraAsPaginasDeUmaExecucaoENavega)
{
    comPrevia([&](PreviaRelatorio& p) {
        EXPECT_EQ(p.windowTitle(), QStringLiteral("Lista de Sabores"));
        EXPECT_EQ(p.documento().paginas.size(), 3);
        QPrintPreviewWidget* v = p.visualizacao();
        EXPECT_EQ(v->pageCount(), 3);
        EXPECT_EQ(v->zoomMode(), QPrintPreviewWidget::FitToWidth);
        EXPECT_FALSE(botao(&p, "BtnSalvar")->isEnabled());  // this report offers no file format
        QTest::mouseClick(botao(&p, "BtnUltima"), Qt::LeftButton);
        // Pages count from 1, so the last of three is page 3.
        EXPECT_EQ(v->currentPage(), 3);
        QTest::mouseClick(botao(&p, "BtnAnterior"), Qt::LeftButton);
        EXPECT_EQ(v->currentPage(), 2);
        EXPECT_EQ(p.findChild<QLabel*>(QStringLiteral("LblPagina"))->text(), QStringLiteral("Página 2 de 3"));
        QTest::mouseClick(botao(&p, "BtnPrimeira"), Qt::LeftButton);
        EXPECT_EQ(v->currentPage(), 1);
        // Going back from the first page must leave it there.
        QTest::mouseClick(botao(&p, "BtnAnterior"), Qt::LeftButton);
        EXPECT_EQ(v->currentPage(), 1);
        QTest::mouseClick(botao(&p, "BtnProxima"), Qt::LeftButton);
        EXPECT_EQ(v->currentPage(), 2);
        const qreal antes = v->zoomFactor();
        QTest::mouseClick(botao(&p, "BtnZoomMais"), Qt::LeftButton);
        EXPECT_GT(v->zoomFactor(), antes);
        QTest::mouseClick(botao(&p, "BtnZoomMenos"), Qt::LeftButton);
        // The first click out offsets the click in above; the second brings the zoom below where
        // it started.
        QTest::mouseClick(botao(&p, "BtnZoomMenos"), Qt::LeftButton);
        EXPECT_LT(v->zoomFactor(), antes);
        EXPECT_FALSE(p.windowState() & Qt::WindowMaximized);
        EXPECT_FALSE(p.windowFlags() & Qt::WindowStaysOnTopHint);
    });
    // The navigation and zoom worked on the pages already made and did not run the report again.
    EXPECT_EQ(execucoes, 1);
}

// Both flags are off by default, as the navigation test checks; here the report sets them before
// the preview opens.
TEST_F(PreviaTeste, MaximizadaENoTopoQuandoORelatorioPede)
{
    relatorio.previaMaximizada = true;
    relatorio.previaNoTopo = true;
    comPrevia([](PreviaRelatorio& p) {
        EXPECT_TRUE(p.windowState() & Qt::WindowMaximized);
        EXPECT_TRUE(p.windowFlags() & Qt::WindowStaysOnTopHint);
    });
}

TEST_F(PreviaTeste, ImprimirRodaORelatorioDeNovoNaImpressora)
{
    const QString pdf = dir.filePath(QStringLiteral("impresso.pdf"));
    QString titulo;
    comPrevia([&](PreviaRelatorio& p) { QTest::mouseClick(botao(&p, "BtnImprimir"), Qt::LeftButton); },
              [&](QDialog* d) {
                  auto* dialogo = qobject_cast<QPrintDialog*>(d);
                  if (!dialogo) return int(QDialog::Rejected);
                  // The output goes to a PDF file, so the test needs no real printer and can read
                  // back what was printed.
                  dialogo->printer()->setOutputFormat(QPrinter::PdfFormat);
                  dialogo->printer()->setOutputFileName(pdf);
                  // The document name is read while the dialog is open, as the printer belongs to
                  // it.
                  titulo = dialogo->printer()->docName();
                  return int(QDialog::Accepted);
              });
    EXPECT_EQ(titulo, QStringLiteral("Lista de Sabores"));
    EXPECT_EQ(execucoes, 2);
    const QString texto = ArquivosExportados::textoDoPdf(pdf);
    // The line break keeps Sabor 10 and Sabor 100 from satisfying the search for Sabor 1.
    EXPECT_TRUE(texto.contains(QStringLiteral("Sabor 1\n")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Sabor 100")));
    EXPECT_NO_THROW(ArquivosExportados::paginaDoPdf(pdf, 20, 3));
    // Page 3 can be read and page 4 cannot, so the printout has exactly three pages.
    EXPECT_THROW(ArquivosExportados::paginaDoPdf(pdf, 20, 4), std::runtime_error);
}

// The single run is the one that filled the preview: the printer dialog is answered before the
// report would run again.
TEST_F(PreviaTeste, ImpressaoCanceladaNaoRoda)
{
    comPrevia([&](PreviaRelatorio& p) { QTest::mouseClick(botao(&p, "BtnImprimir"), Qt::LeftButton); },
              [](QDialog*) { return int(QDialog::Rejected); });
    EXPECT_EQ(execucoes, 1);
}

TEST_F(PreviaTeste, SalvarOfereceOsFormatosDoRelatorioComPdfPrimeiro)
{
    // The formats are given in reverse on purpose: the dialog must list PDF, spreadsheet and RTF
    // whatever the order here, with PDF preselected.
    relatorio.formatosExportacao = {FormatoExportacao::Rtf, FormatoExportacao::Planilha, FormatoExportacao::Pdf};
    QStringList filtros;
    QString escolhidoPrimeiro;
    comPrevia(
        [&](PreviaRelatorio& p) {
            // ASSERT returns from this lambda alone; the checks after comPrevia still run.
            ASSERT_TRUE(botao(&p, "BtnSalvar")->isEnabled());
            QTest::mouseClick(botao(&p, "BtnSalvar"), Qt::LeftButton);
        },
        [&](QDialog* d) {
            auto* dialogo = qobject_cast<QFileDialog*>(d);
            if (!dialogo) return int(QDialog::Rejected);
            filtros = dialogo->nameFilters();
            escolhidoPrimeiro = dialogo->selectedNameFilter();
            dialogo->selectNameFilter(PreviaRelatorio::filtro(FormatoExportacao::Rtf));
            // The name has no suffix, so the file found below as sabores.rtf shows that the chosen
            // filter supplied it.
            dialogo->selectFile(dir.filePath(QStringLiteral("sabores")));
            return int(QDialog::Accepted);
        });
    EXPECT_EQ(filtros, (QStringList{QStringLiteral("Arquivo PDF (*.pdf)"), QStringLiteral("Planilha do Excel (*.xlsx)"),
                                    QStringLiteral("Documento RTF (*.rtf)")}));
    EXPECT_EQ(escolhidoPrimeiro, filtros.value(0));
    QFile rtf(dir.filePath(QStringLiteral("sabores.rtf")));  // the format's suffix added
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    const QByteArray conteudo = rtf.readAll();
    EXPECT_TRUE(conteudo.startsWith("{\\rtf1"));
    EXPECT_TRUE(conteudo.contains("Sabor 100"));
    // One run for the preview and one for the file.
    EXPECT_EQ(execucoes, 2);
}

TEST_F(PreviaTeste, ArquivoQueNaoSeGravaMostraOErro)
{
    relatorio.formatosExportacao = {FormatoExportacao::Pdf};
    RespostasMensagem respostas;
    // Called directly, salvaEm lets the error out to its caller.
    comPrevia([&](PreviaRelatorio& p) { EXPECT_THROW(p.salvaEm(QStringLiteral("/nao/existe/r.pdf"), FormatoExportacao::Pdf), Erro); });
    // Through the button, the same failure becomes a message, since an exception must not leave a
    // Qt event handler.
    comPrevia([&](PreviaRelatorio& p) { QTest::mouseClick(botao(&p, "BtnSalvar"), Qt::LeftButton); },
              [](QDialog* d) {
                  auto* dialogo = qobject_cast<QFileDialog*>(d);
                  if (!dialogo) return int(QDialog::Rejected);
                  dialogo->selectFile(QStringLiteral("/nao/existe/r.pdf"));
                  return int(QDialog::Accepted);
              });
    // Exactly one message: the direct call above threw and showed nothing.
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Erro"));
    EXPECT_TRUE(respostas.ultimoTexto().contains(QStringLiteral("/nao/existe/r.pdf"))) << respostas.ultimoTexto().toStdString();
}
