#pragma once
#include "platform/DocumentoRelatorio.h"
#include "platform/Relatorio.h"

#include <QDialog>
#include <memory>

class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QPushButton;

// The preview of a report: the pages of one run, zoomed to the page width,
// with page navigation, zoom, "Imprimir", "Salvar" and "Fechar". Printing
// and saving each run the report again, as the user may have changed
// nothing but the report's handlers expect a run per output. Opened through
// Dialogos::executa (Relatorio::previa), so tests take it without a loop.
class PreviaRelatorio : public QDialog {
    Q_OBJECT
public:
    // Runs the report once for the pages shown.
    explicit PreviaRelatorio(Relatorio& relatorio, QWidget* pai = nullptr);
    ~PreviaRelatorio() override;

    const DocumentoRelatorio& documento() const { return m_documento; }
    QPrintPreviewWidget* visualizacao() const { return m_visualizacao; }

    // A new run drawn on the printer given (after the printer dialog, for
    // "Imprimir").
    void imprimeEm(QPrinter& impressora);
    // A new run written to the file in the format given (after the file
    // dialog, for "Salvar"). Raises Erro when the file cannot be written.
    void salvaEm(const QString& arquivo, FormatoExportacao formato);

    // The file dialog's filter of a format, "PDF (*.pdf)" and the like.
    static QString filtro(FormatoExportacao formato);

private:
    void desenha(QPrinter* impressora);
    void imprimir();
    void salvar();
    void vaiParaPagina(int pagina);
    void mostraPagina();

    Relatorio& m_relatorio;
    DocumentoRelatorio m_documento;
    std::unique_ptr<QPrinter> m_impressoraPrevia;
    QPrintPreviewWidget* m_visualizacao = nullptr;
    QLabel* m_pagina = nullptr;
};
