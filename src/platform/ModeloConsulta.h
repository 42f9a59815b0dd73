#pragma once
#include <QAbstractTableModel>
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
    // A cell by the column's name as the SELECT gives it (any case).
    QVariant valor(int linha, const QString& coluna) const;
    int indiceColuna(const QString& coluna) const;
    // The name the SELECT gives column i; empty outside the columns.
    QString nomeColuna(int i) const { return i >= 0 && i < m_colunas.size() ? m_colunas[i] : QString(); }

    // Titles shown for the columns, by name; a column without one shows its name.
    void defineTitulo(const QString& coluna, const QString& titulo);

    void defineTamanhoPagina(int n) { m_tamanhoPagina = qMax(1, n); }
    int tamanhoPagina() const { return m_tamanhoPagina; }

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& pai = {}) const override;
    void fetchMore(const QModelIndex& pai = {}) override;

private:
    // Reads the page starting at m_linhas.size(); answers the rows read.
    QVector<QVector<QVariant>> lePagina();

    QSqlDatabase m_db;
    ConsultaPaginada m_consulta;
    QStringList m_colunas;
    QVariantMap m_titulos;  // by column name in lower case
    QVector<QVector<QVariant>> m_linhas;
    bool m_fim = true;
    int m_total = -1;
    int m_tamanhoPagina = 200;
};
