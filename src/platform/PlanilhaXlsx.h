#pragma once
#include <QHash>
#include <QString>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// An .xlsx workbook with one sheet: text, number and blank cells, each with a
// number format or none, written when closed. The one place that calls
// libxlsxwriter. Rows and columns count from 0.
class PlanilhaXlsx {
public:
    // The sheet takes nomePlanilha made valid (nomeValido). Raises Erro when
    // the file cannot be started.
    explicit PlanilhaXlsx(const QString& arquivo, const QString& nomePlanilha = {});
    ~PlanilhaXlsx();  // closes, if fecha() was not called, without reporting
    PlanilhaXlsx(const PlanilhaXlsx&) = delete;
    PlanilhaXlsx& operator=(const PlanilhaXlsx&) = delete;

    // formato as the spreadsheet writes it ("#,##0.00", "@"); empty for none.
    void texto(int linha, int coluna, const QString& valor, const QString& formato = {});
    void numero(int linha, int coluna, double valor, const QString& formato = {});
    // Exact up to 2^53, far beyond any code or count of the shop.
    void inteiro(int linha, int coluna, qint64 valor, const QString& formato = {});
    // A cell with no value that keeps its format (a NULL in a formatted column).
    void vazia(int linha, int coluna, const QString& formato);
    // Width in characters of the default font, as the spreadsheet counts it.
    void larguraColuna(int coluna, double largura);
    // The cell selected when the workbook opens.
    void seleciona(int linha, int coluna);

    // Writes the file. Raises Erro with the file's name when it cannot.
    void fecha();

    // A sheet name the spreadsheet accepts: cut to 31 characters, and the
    // characters a sheet name refuses ([ ] : * ? / \, an apostrophe at
    // either end) replaced by "_".
    static QString nomeValido(const QString& nome);

private:
    lxw_format* formatoNumerico(const QString& formato);

    QString m_arquivo;
    lxw_workbook* m_livro = nullptr;
    lxw_worksheet* m_planilha = nullptr;
    QHash<QString, lxw_format*> m_formatos;
};
