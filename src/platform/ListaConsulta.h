#pragma once
#include "platform/Conexao.h"
#include "platform/ModeloConsulta.h"

#include <QObject>
#include <functional>

class QAbstractItemModel;
class QAbstractProxyModel;
class QTableView;

// The list of a window over one query, the same wherever it is shown (the
// list tab of a registration window, a search dialog): the grid reads a
// ModeloConsulta page by page; the query is built again for each filter and
// run with its first row current; first, previous, next and last move the
// current row, fetching the pages they reach; the current row is the one the
// window reads and the grid marks.
class ListaConsulta : public QObject {
    Q_OBJECT
public:
    // conexao and consulta are asked each time the list runs, so a window
    // gives its own connection and the query of its filter as they are then.
    // The grid gets the model, made here.
    ListaConsulta(QTableView* grade, std::function<QSqlDatabase()> conexao,
                  std::function<ConsultaPaginada()> consulta);

    ModeloConsulta* modelo() const { return m_modelo; }

    // Shows the rows through visao, a proxy over modelo() (an order and a
    // search applied in memory): the grid gets visao, and the navigation
    // walks the rows as the grid shows them.
    void defineVisao(QAbstractProxyModel* visao);

    // Runs after each query that ran (hides columns, sets widths, shows the
    // row count); a failure there counts as the query's.
    std::function<void()> depoisDaConsulta;

    // Runs the query (an empty SELECT empties the list) and makes its first
    // row current. A database failure shows its message over the grid's
    // window, leaves the list empty and answers false; the window stays.
    bool executa();

    // The row of modelo() the window reads: -1 when the grid shows no row,
    // the first shown while the grid has no current row.
    int linhaAtual() const;
    // A cell of the current row by column name; invalid when the list is empty.
    QVariant valorAtual(const QString& coluna) const;

    // Makes linha (a row as the grid shows it, kept within the rows read)
    // current and visible.
    void moveLinha(int linha);
    void primeiro();
    void anterior();
    // At the last row read, the next page is read first.
    void proximo();
    // Reads every page left; a list whose query names its keys reads the
    // last page alone.
    void ultimo();
    // Makes current the first row whose column holds valor (compared as
    // text): among the rows read, then, when the query names its keys
    // (ConsultaPaginada::posicao, valor being the key), by asking the
    // database where that row stands; otherwise by reading the pages after
    // those read until it is found. False, with the current row left where
    // it was, when no row holds it.
    bool posicionaEm(const QString& coluna, const QVariant& valor);

    // The filter conditions list queries share, each putting its value in
    // parametros. coluna and parametro are the caller's own names, never
    // text typed by the user.
    //
    // A code typed: " AND coluna = parametro"; a text that is no number
    // (pasted) finds nothing instead of failing in the database.
    static QString condicaoCodigo(const QString& texto, const QString& coluna, const QString& parametro,
                                  QVariantMap& parametros);
    // The codes that begin with the digits typed (1 finds 1, 12 and 100):
    // " AND CAST(coluna AS VARCHAR(10)) LIKE parametro" with the text and
    // "%"; a text with anything but digits finds nothing.
    static QString condicaoCodigoComeca(const QString& texto, const QString& coluna, const QString& parametro,
                                        QVariantMap& parametros, Motor motor);
    // " AND UPPER(coluna) LIKE UPPER(parametro)" with the text followed by
    // "%", compared as the shop's database compares names (ignoring case,
    // the backslash an ordinary character on both engines); a pattern of "%"
    // alone keeps every row with a value, with no function called on each of them.
    static QString condicaoComo(const QString& texto, const QString& coluna, const QString& parametro,
                                QVariantMap& parametros, Motor motor);
    // A column that a condition compares without its index, so the planner
    // walks the index that yields the ORDER BY and the page's LIMIT stops
    // early. SQLite, which without statistics would take the index of the
    // condition and sort every row, gets the unary + for that; PostgreSQL's
    // planner weighs the LIMIT itself and gets the column as is.
    static QString colunaSemIndice(const QString& coluna, Motor motor)
    {
        return motor == Motor::SQLite ? QStringLiteral("+") + coluna : coluna;
    }

private:
    // The rows as the grid shows them: modelo() or the view over it.
    QAbstractItemModel* visivel() const;
    int linhaVisivelAtual() const;

    QTableView* m_grade;
    ModeloConsulta* m_modelo;
    std::function<QSqlDatabase()> m_conexao;
    std::function<ConsultaPaginada()> m_consulta;
    ConsultaPaginada m_ultimaConsulta;
};
