#pragma once
#include <QHash>
#include <QList>
#include <QRgb>
#include <QString>
#include <map>
#include <optional>
#include <utility>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// How a range of cells looks beyond its number format. Styles over the same
// cell add up in the order given: a later one sets what it names (a fill,
// a size, an alignment) and keeps the rest.
struct EstiloCelulas {
    enum class Horizontal { Geral, Esquerda, Centro, Direita };
    std::optional<QRgb> fundo;  // solid fill
    double tamanhoFonte = 0;    // points; 0 keeps the workbook's default
    bool negrito = false;
    bool italico = false;
    Horizontal horizontal = Horizontal::Geral;
    bool bordaFina = false;     // a thin black line on the four sides of each cell
};

// An .xlsx workbook with one sheet: text, number and blank cells, each with a
// number format or none, and styles over ranges, written when closed. The
// one place that calls libxlsxwriter. Rows and columns count from 0.
class PlanilhaXlsx {
public:
    // The sheet takes nomePlanilha made valid (nomeValido). Raises Erro when
    // the file cannot be started.
    explicit PlanilhaXlsx(const QString& arquivo, const QString& nomePlanilha = {});
    ~PlanilhaXlsx();  // closes, if fecha() was not called, without reporting
    PlanilhaXlsx(const PlanilhaXlsx&) = delete;
    PlanilhaXlsx& operator=(const PlanilhaXlsx&) = delete;

    // formato as the spreadsheet writes it ("#,##0.00", "@"); empty for none.
    // A text is always stored as text, never read as a formula ("=SOMA(1)").
    void texto(int linha, int coluna, const QString& valor, const QString& formato = {});
    void numero(int linha, int coluna, double valor, const QString& formato = {});
    // Exact up to 2^53, far beyond any code or count of the shop.
    void inteiro(int linha, int coluna, qint64 valor, const QString& formato = {});
    // A cell with no value that keeps its format (a NULL in a formatted column).
    void vazia(int linha, int coluna, const QString& formato);
    // The style over every cell from (linha1, coluna1) to (linha2, coluna2),
    // written or not: a cell of the range left without value is written
    // blank with it.
    void estilo(int linha1, int coluna1, int linha2, int coluna2, const EstiloCelulas& e);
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
    struct Celula {
        enum Tipo { Texto, Numero, Vazia } tipo = Vazia;
        QString texto;
        double numero = 0;
        QString formato;
    };
    struct Faixa {
        int linha1, coluna1, linha2, coluna2;
        EstiloCelulas estilo;
    };
    using Posicao = std::pair<int, int>;

    void gravaCelulas();
    lxw_format* formato(const QString& numerico, const EstiloCelulas* estilo);

    QString m_arquivo;
    lxw_workbook* m_livro = nullptr;
    lxw_worksheet* m_planilha = nullptr;
    // Held until the file is written, so a style may come after the values.
    std::map<Posicao, Celula> m_celulas;
    QList<Faixa> m_faixas;
    QHash<QString, lxw_format*> m_formatos;
};
