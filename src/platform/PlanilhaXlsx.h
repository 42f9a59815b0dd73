#pragma once
#include <QHash>
#include <QString>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// An .xlsx workbook with one sheet: text cells and number cells with a
// number format, written when closed. The one place that calls
// libxlsxwriter. Rows and columns count from 0.
class PlanilhaXlsx {
public:
    // Raises Erro when the file cannot be started.
    explicit PlanilhaXlsx(const QString& arquivo, const QString& nomePlanilha = {});
    ~PlanilhaXlsx();  // closes, if fecha() was not called, without reporting
    PlanilhaXlsx(const PlanilhaXlsx&) = delete;
    PlanilhaXlsx& operator=(const PlanilhaXlsx&) = delete;

    void texto(int linha, int coluna, const QString& valor);
    // formato as the spreadsheet writes it ("#,##0.00"); empty for none.
    void numero(int linha, int coluna, double valor, const QString& formato = {});

    // Writes the file. Raises Erro with the file's name when it cannot.
    void fecha();

private:
    lxw_format* formatoNumerico(const QString& formato);

    QString m_arquivo;
    lxw_workbook* m_livro = nullptr;
    lxw_worksheet* m_planilha = nullptr;
    QHash<QString, lxw_format*> m_formatos;
};
