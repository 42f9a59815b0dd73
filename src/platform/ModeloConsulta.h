#pragma once
#include <QAbstractTableModel>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QVector>

// A list query as a grid runs it: the SELECT (with an ORDER BY that gives
// every row one place, so pages never overlap), the COUNT(*) of the same
// rows, and the values of their named parameters.
struct ConsultaPaginada {
    QString selecao;
    QString contagem;
    QVariantMap parametros;
    // A list that may be placed on a row far down (a long list that shows the
    // row just saved) names it by a key (:CHAVE, beside the parameters
    // above): existe answers a row when the key is listed, posicao the
    // 0-based place of its first row in the order of selecao. Both empty: the
    // list is read from its top, page after page.
    QString existe;
    QString posicao;
};

// Read-only grid model over one SELECT, fetched a page at a time as the grid
// scrolls (LIMIT/OFFSET on both engines), so a list of a hundred thousand
// rows shows its first rows at once. Each page is read whole and its
// statement finished, so no read stays open on the connection between pages.
//
// The number of rows of the whole result costs nothing while the first page
// is not full; otherwise the count query runs once, when asked.
class ModeloConsulta : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloConsulta(QObject* pai = nullptr);

    // Runs the first page. Throws ErroBanco with the database's message; the
    // model is then empty.
    void defineConsulta(const QSqlDatabase& db, const ConsultaPaginada& consulta);
    void limpa();

    // Rows of the whole result, not only those fetched.
    int totalLinhas();
    // Rows read from the top, one page after another.
    int linhasLidas() const { return int(m_linhas.size()); }

    // The place of the first row with that key, through the query's existe
    // and posicao; -1 when no row holds it or the query names no key.
    int posicaoDe(const QVariant& chave);
    // Makes linha readable without the pages before it: the model takes every
    // row of the result (the count query runs), each page read when it is
    // first shown. Rows already read stay.
    void alcanca(int linha);
    // A cell by the column's name as the SELECT gives it (any case).
    QVariant valor(int linha, const QString& coluna) const;
    int indiceColuna(const QString& coluna) const;
    // The name the SELECT gives column i; empty outside the columns.
    QString nomeColuna(int i) const { return i >= 0 && i < m_colunas.size() ? m_colunas[i] : QString(); }

    // Titles shown for the columns, by name; a column without one shows its name.
    void defineTitulo(const QString& coluna, const QString& titulo);

    void defineTamanhoPagina(int n) { m_tamanhoPagina = qMax(1, n); }
    int tamanhoPagina() const { return m_tamanhoPagina; }
    // The whole result in one read, with no LIMIT: for a list whose totals,
    // order and search cover every row in memory (a query without ORDER BY
    // cannot be paged). The count query is then never run.
    void defineLeituraInteira(bool inteira) { m_inteira = inteira; }

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& pai = {}) const override;
    void fetchMore(const QModelIndex& pai = {}) override;

private:
    // Reads the page starting at inicio; answers the rows read.
    QVector<QVector<QVariant>> lePagina(int inicio);
    // Row l, reading its page when the model took every row and it was not read yet.
    const QVector<QVariant>* linha(int l) const;

    QSqlDatabase m_db;
    ConsultaPaginada m_consulta;
    QStringList m_colunas;
    QVariantMap m_titulos;  // by column name in lower case
    QVector<QVector<QVariant>> m_linhas;
    // Once the model took every row: the pages after m_linhas, by number,
    // as they are shown; a few at a time are kept.
    mutable QHash<int, QVector<QVector<QVariant>>> m_alem;
    bool m_todas = false;
    bool m_fim = true;
    int m_total = -1;
    int m_tamanhoPagina = 200;
    bool m_inteira = false;
};
