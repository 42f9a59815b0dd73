#include "platform/ModeloConsulta.h"

#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"

#include <QSqlRecord>

namespace {

void vincula(Consulta& q, const QVariantMap& parametros)
{
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it) q.bind(it.key(), it.value());
}

}  // namespace

ModeloConsulta::ModeloConsulta(QObject* pai) : QAbstractTableModel(pai) {}

void ModeloConsulta::defineConsulta(const QSqlDatabase& db, const ConsultaPaginada& consulta)
{
    beginResetModel();
    m_db = db;
    m_consulta = consulta;
    m_colunas.clear();
    m_linhas.clear();
    m_total = -1;
    m_fim = false;
    try {
        m_linhas = lePagina();
    } catch (...) {
        m_fim = true;
        m_linhas.clear();
        endResetModel();
        throw;
    }
    endResetModel();
}

void ModeloConsulta::limpa()
{
    beginResetModel();
    m_consulta = {};
    m_colunas.clear();
    m_linhas.clear();
    m_total = -1;
    m_fim = true;
    endResetModel();
}

QVector<QVector<QVariant>> ModeloConsulta::lePagina()
{
    // The page bounds are numbers made here, never outside text.
    Consulta q(m_db);
    q.sql(m_consulta.selecao + QStringLiteral(" LIMIT ") + QString::number(m_tamanhoPagina)
          + QStringLiteral(" OFFSET ") + QString::number(m_linhas.size()));
    vincula(q, m_consulta.parametros);
    q.exec();

    const QSqlRecord registro = q.qsql().record();
    if (m_colunas.isEmpty())
        for (int i = 0; i < registro.count(); ++i) m_colunas << registro.fieldName(i);
    const int n = registro.count();

    QVector<QVector<QVariant>> pagina;
    pagina.reserve(m_tamanhoPagina);
    while (q.next()) {
        QVector<QVariant> linha(n);
        for (int i = 0; i < n; ++i) linha[i] = q.valor(i);
        pagina.append(std::move(linha));
    }
    q.qsql().finish();
    if (pagina.size() < m_tamanhoPagina) {
        m_fim = true;
        m_total = int(m_linhas.size() + pagina.size());
    }
    return pagina;
}

int ModeloConsulta::totalLinhas()
{
    if (m_total >= 0) return m_total;
    if (m_consulta.contagem.isEmpty()) return int(m_linhas.size());
    Consulta q(m_db);
    q.sql(m_consulta.contagem);
    vincula(q, m_consulta.parametros);
    m_total = q.execEscalar().toInt();
    return m_total;
}

int ModeloConsulta::indiceColuna(const QString& coluna) const
{
    for (int i = 0; i < m_colunas.size(); ++i)
        if (m_colunas[i].compare(coluna, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant ModeloConsulta::valor(int linha, const QString& coluna) const
{
    const int c = indiceColuna(coluna);
    if (linha < 0 || linha >= m_linhas.size() || c < 0) return {};
    return m_linhas[linha][c];
}

void ModeloConsulta::defineTitulo(const QString& coluna, const QString& titulo)
{
    m_titulos.insert(coluna.toLower(), titulo);
    if (!m_colunas.isEmpty()) Q_EMIT headerDataChanged(Qt::Horizontal, 0, int(m_colunas.size()) - 1);
}

int ModeloConsulta::rowCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : int(m_linhas.size());
}

int ModeloConsulta::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : int(m_colunas.size());
}

QVariant ModeloConsulta::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid() || (papel != Qt::DisplayRole && papel != Qt::EditRole)) return {};
    const int l = indice.row(), c = indice.column();
    if (l >= m_linhas.size() || c >= m_colunas.size()) return {};
    return m_linhas[l][c];
}

QVariant ModeloConsulta::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole)
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    if (secao < 0 || secao >= m_colunas.size()) return {};
    const QVariant t = m_titulos.value(m_colunas[secao].toLower());
    return t.isValid() ? t : QVariant(m_colunas[secao]);
}

bool ModeloConsulta::canFetchMore(const QModelIndex& pai) const
{
    return !pai.isValid() && !m_fim;
}

void ModeloConsulta::fetchMore(const QModelIndex& pai)
{
    if (pai.isValid() || m_fim) return;
    QVector<QVector<QVariant>> pagina;
    try {
        pagina = lePagina();
    } catch (const Erro& e) {
        // called by the grid while it scrolls: nobody above to catch it
        m_fim = true;
        Mensagem::erro(e.texto());
        return;
    }
    if (pagina.isEmpty()) return;
    const int inicio = int(m_linhas.size());
    beginInsertRows({}, inicio, inicio + int(pagina.size()) - 1);
    m_linhas += pagina;
    endInsertRows();
}
