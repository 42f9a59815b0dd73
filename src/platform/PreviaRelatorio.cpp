/*
 * Shows a report page by page in a dialog and lets the user print it or save it to a file. The
 * constructor lays out the window, runs the report into m_documento and asks the preview widget to
 * paint; the widget calls back into desenha, which draws that stored run. The print and save
 * buttons open a dialog first, then call imprimeEm or salvaEm, which work on a fresh run and leave
 * m_documento as it was. Preview and printer share one page loop, while saving goes through
 * ExportaRelatorio. The Relatorio is held by reference and must outlive the window.
 */
#include "platform/PreviaRelatorio.h"

#include "platform/DesenhoRelatorio.h"
#include "platform/Erros.h"
#include "platform/ExportaRelatorio.h"
#include "platform/Mensagens.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QPushButton* botaoPrevia(QWidget* pai, QBoxLayout* barra, const char* nome, const QString& texto,
                         const QString& dica = {})
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(dica);
    // Buttons in a QDialog are auto-default unless told otherwise, and pressing Enter could then
    // click one of them.
    b->setAutoDefault(false);
    barra->addWidget(b);
    return b;
}

QString extensao(FormatoExportacao f)
{
    switch (f) {
    case FormatoExportacao::Pdf: return QStringLiteral("pdf");
    case FormatoExportacao::Planilha: return QStringLiteral("xlsx");
    case FormatoExportacao::Rtf: return QStringLiteral("rtf");
    }
    return {};
}

void desenhaPaginas(QPainter& p, QPrinter& impressora, const DocumentoRelatorio& doc)
{
    for (int i = 0; i < doc.paginas.size(); ++i) {
        // The printer already has a first page when painting begins, so a break is needed only
        // between pages: three pages take two calls. A break before the first would leave a blank
        // sheet.
        if (i > 0) impressora.newPage();
        DesenhoRelatorio::pagina(p, impressora, doc, i);
    }
}

}  // namespace

PreviaRelatorio::PreviaRelatorio(Relatorio& relatorio, QWidget* pai)
    : QDialog(pai), m_relatorio(relatorio), m_impressoraPrevia(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("PreviaRelatorio"));
    // Qt::Window gives the preview a frame of its own with minimise and maximise buttons, although
    // it has a parent.
    Qt::WindowFlags f = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                        | Qt::WindowCloseButtonHint;
    if (relatorio.previaNoTopo) f |= Qt::WindowStaysOnTopHint;
    setWindowFlags(f);
    resize(900, 700);

    auto* barra = new QHBoxLayout;
    auto* primeira = botaoPrevia(this, barra, "BtnPrimeira", QStringLiteral("|<"), QStringLiteral("Primeira página"));
    auto* anterior = botaoPrevia(this, barra, "BtnAnterior", QStringLiteral("<"), QStringLiteral("Página anterior"));
    m_pagina = new QLabel(this);
    m_pagina->setObjectName(QStringLiteral("LblPagina"));
    barra->addWidget(m_pagina);
    auto* proxima = botaoPrevia(this, barra, "BtnProxima", QStringLiteral(">"), QStringLiteral("Próxima página"));
    auto* ultima = botaoPrevia(this, barra, "BtnUltima", QStringLiteral(">|"), QStringLiteral("Última página"));
    auto* mais = botaoPrevia(this, barra, "BtnZoomMais", QStringLiteral("+"), QStringLiteral("Aumentar o zoom"));
    auto* menos = botaoPrevia(this, barra, "BtnZoomMenos", QStringLiteral("-"), QStringLiteral("Diminuir o zoom"));
    auto* largura = botaoPrevia(this, barra, "BtnLarguraPagina", QStringLiteral("Largura da página"));
    barra->addStretch();
    auto* imprimir = botaoPrevia(this, barra, "BtnImprimir", QStringLiteral("Imprimir"));
    auto* salvar = botaoPrevia(this, barra, "BtnSalvar", QStringLiteral("Salvar"));
    auto* fechar = botaoPrevia(this, barra, "BtnFechar", QStringLiteral("Fechar"));
    // salvar takes the first format as its fallback, so the button is enabled only when the report
    // offers at least one.
    salvar->setEnabled(!relatorio.formatosExportacao.isEmpty());

    m_visualizacao = new QPrintPreviewWidget(m_impressoraPrevia.get(), this);
    m_visualizacao->setObjectName(QStringLiteral("WgtVisualizacao"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(barra);
    layout->addWidget(m_visualizacao, 1);

    connect(m_visualizacao, &QPrintPreviewWidget::paintRequested, this, &PreviaRelatorio::desenha);
    // Scrolling changes the current page without passing through vaiParaPagina, so the label also
    // follows this signal.
    connect(m_visualizacao, &QPrintPreviewWidget::previewChanged, this, &PreviaRelatorio::mostraPagina);
    connect(primeira, &QPushButton::clicked, this, [this] { vaiParaPagina(1); });
    connect(anterior, &QPushButton::clicked, this, [this] { vaiParaPagina(m_visualizacao->currentPage() - 1); });
    connect(proxima, &QPushButton::clicked, this, [this] { vaiParaPagina(m_visualizacao->currentPage() + 1); });
    connect(ultima, &QPushButton::clicked, this, [this] { vaiParaPagina(m_visualizacao->pageCount()); });
    connect(mais, &QPushButton::clicked, m_visualizacao, [this] { m_visualizacao->zoomIn(); });
    connect(menos, &QPushButton::clicked, m_visualizacao, [this] { m_visualizacao->zoomOut(); });
    connect(largura, &QPushButton::clicked, m_visualizacao, &QPrintPreviewWidget::fitToWidth);
    connect(imprimir, &QPushButton::clicked, this, &PreviaRelatorio::imprimir);
    connect(salvar, &QPushButton::clicked, this, &PreviaRelatorio::salvar);
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);

    // The run comes once this window exists: a report's before-print
    // handler may look for the open previews.
    m_documento = relatorio.executa();
    setWindowTitle(m_documento.titulo.isEmpty() ? QStringLiteral("Visualização do relatório") : m_documento.titulo);
    if (relatorio.previaMaximizada) setWindowState(windowState() | Qt::WindowMaximized);
    // The page setup comes from the document, so it has to follow the run, and it must precede the
    // painting that updatePreview sets off.
    DesenhoRelatorio::ajustaPagina(*m_impressoraPrevia, m_documento);
    // Full page puts the origin at the corner of the paper instead of the corner of the printable
    // area.
    m_impressoraPrevia->setFullPage(true);
    m_visualizacao->fitToWidth();
    // Makes the widget emit paintRequested, which reaches desenha; m_documento must be filled by
    // now.
    m_visualizacao->updatePreview();
}

// The preview widget goes before the printer it draws on.
PreviaRelatorio::~PreviaRelatorio() { delete m_visualizacao; }

// Draws the run kept in m_documento and never starts another, so repainting the preview shows the
// same data and does not trigger the report's handlers again.
void PreviaRelatorio::desenha(QPrinter* impressora)
{
    QPainter p(impressora);
    desenhaPaginas(p, *impressora, m_documento);
}

void PreviaRelatorio::vaiParaPagina(int pagina)
{
    // The buttons ask for the current page plus or minus one without checking the ends; the limit
    // is applied here. On page 1 of 5, "previous" asks for 0 and stays on 1; on page 5, "next"
    // asks for 6 and stays on 5.
    m_visualizacao->setCurrentPage(qBound(1, pagina, m_visualizacao->pageCount()));
    mostraPagina();
}

void PreviaRelatorio::mostraPagina()
{
    m_pagina->setText(QStringLiteral("Página %1 de %2").arg(m_visualizacao->currentPage()).arg(m_visualizacao->pageCount()));
}

void PreviaRelatorio::imprimeEm(QPrinter& impressora)
{
    // A local document keeps the pages on screen as they are, even if this run gives different
    // data.
    const DocumentoRelatorio doc = m_relatorio.executa();
    // Has to come before the painter begins, because the first page is started with the settings
    // in force at that moment.
    DesenhoRelatorio::ajustaPagina(impressora, doc);
    impressora.setDocName(doc.titulo);
    QPainter p;
    // begin is called explicitly, rather than through the constructor as in desenha, so that a
    // printer that cannot start is reported as an Erro.
    if (!p.begin(&impressora)) throw Erro(QStringLiteral("Não foi possível iniciar a impressão."));
    desenhaPaginas(p, impressora, doc);
    p.end();
}

void PreviaRelatorio::salvaEm(const QString& arquivo, FormatoExportacao formato)
{
    // The report runs before the format is looked at, so its handlers run even if the export then
    // fails. Only formato picks the exporter; the extension of arquivo is not examined here, which
    // is why salvar completes it beforehand.
    const DocumentoRelatorio doc = m_relatorio.executa();
    switch (formato) {
    case FormatoExportacao::Pdf: ExportaRelatorio::pdf(doc, arquivo); break;
    case FormatoExportacao::Planilha: ExportaRelatorio::planilha(doc, arquivo); break;
    case FormatoExportacao::Rtf: ExportaRelatorio::rtf(doc, arquivo); break;
    }
}

QString PreviaRelatorio::filtro(FormatoExportacao formato)
{
    switch (formato) {
    case FormatoExportacao::Pdf: return QStringLiteral("Arquivo PDF (*.pdf)");
    case FormatoExportacao::Planilha: return QStringLiteral("Planilha do Excel (*.xlsx)");
    case FormatoExportacao::Rtf: return QStringLiteral("Documento RTF (*.rtf)");
    }
    return {};
}

void PreviaRelatorio::imprimir()
{
    QPrinter impressora(QPrinter::HighResolution);
    // This is the title of the run on screen; imprimeEm replaces it with the title of the new run.
    impressora.setDocName(m_documento.titulo);
    QPrintDialog dialogo(&impressora, this);
    // Cancelling leaves before imprimeEm, so the report is not run for an output nobody asked for.
    if (Dialogos::executa(&dialogo) != QDialog::Accepted) return;
    try {
        imprimeEm(impressora);
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
}

void PreviaRelatorio::salvar()
{
    // PDF first: the format most users save
    QList<FormatoExportacao> formatos = m_relatorio.formatosExportacao;
    // Sorts a copy by the enum's numeric values, leaving the report's own list in its order. The
    // PDF entry comes first only while Pdf has the lowest value.
    std::stable_sort(formatos.begin(), formatos.end(),
                     [](FormatoExportacao a, FormatoExportacao b) { return int(a) < int(b); });
    QStringList filtros;
    // One filter per format, in the same order, so that a position in filtros is also a position
    // in formatos.
    for (FormatoExportacao f : formatos) filtros << filtro(f);

    QFileDialog dialogo(this, QStringLiteral("Salvar relatório"));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setNameFilters(filtros);
    dialogo.selectNameFilter(filtros.value(0));
    if (Dialogos::executa(&dialogo) != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return;

    // Maps the chosen filter back to its format by position: with PDF and RTF on offer, the RTF
    // filter is at 1 and gives Rtf. A filter not found gives -1, and value() then falls back to
    // the first format.
    const FormatoExportacao formato = formatos.value(int(filtros.indexOf(dialogo.selectedNameFilter())), formatos.value(0));
    QString arquivo = dialogo.selectedFiles().constFirst();
    // The extension is added, not swapped, when the last suffix differs: for PDF, "vendas" becomes
    // "vendas.pdf", "vendas.v2" becomes "vendas.v2.pdf" and "vendas.PDF" stays as typed.
    if (QFileInfo(arquivo).suffix().compare(extensao(formato), Qt::CaseInsensitive) != 0)
        arquivo += u'.' + extensao(formato);
    // An Erro from the run or from the export becomes a message over this window, and the preview
    // stays open for another try.
    try {
        salvaEm(arquivo, formato);
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
}
