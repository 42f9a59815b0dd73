/*
 * Feeds a grid from a SELECT, holding the rows read from the top in m_linhas and adding more
 * through lePagina when the view calls fetchMore. After alcanca the model claims the whole result
 * instead: rowCount becomes the total, and linha reads missing pages into m_alem when a cell is
 * asked for. Three fields decide which way holds: m_fim ends the fetching, m_todas switches to the
 * second way, and m_total is -1 until known. defineConsulta and limpa reset them all.
 */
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
    m_alem.clear();
    m_todas = false;
    m_total = -1;
    m_fim = false;
    try {
        // lePagina counts m_linhas and fills m_colunas only when empty, so both were cleared
        // above; it may also set m_fim and m_total, which is why their resets come first.
        m_linhas = lePagina(0);
    } catch (...) {
        // The reset must be closed before the exception leaves, or attached views stay in the
        // middle of it; m_fim keeps them from asking for more.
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
    m_alem.clear();
    m_todas = false;
    m_total = -1;
    m_fim = true;
    endResetModel();
}

QVector<QVector<QVariant>> ModeloConsulta::lePagina(int inicio)
{
    // The page bounds are numbers made here, never outside text.
    Consulta q(m_db);
    if (m_inteira)
        q.sql(m_consulta.selecao);
    else
        q.sql(m_consulta.selecao + QStringLiteral(" LIMIT ") + QString::number(m_tamanhoPagina)
              + QStringLiteral(" OFFSET ") + QString::number(inicio));
    vincula(q, m_consulta.parametros);
    q.exec();

    const QSqlRecord registro = q.qsql().record();
    if (m_colunas.isEmpty())
        for (int i = 0; i < registro.count(); ++i) m_colunas << registro.fieldName(i);
    const int n = registro.count();

    QVector<QVector<QVariant>> pagina;
    if (!m_inteira) pagina.reserve(m_tamanhoPagina);
    while (q.next()) {
        QVector<QVariant> linha(n);
        for (int i = 0; i < n; ++i) linha[i] = q.valor(i);
        pagina.append(std::move(linha));
    }
    q.qsql().finish();
    // A short page is the last one: with pages of 200, 400 rows held and 37 read, the total is
    // 437. Under m_todas the page can come from the middle and m_linhas is not what precedes it,
    // so the sum would be wrong.
    if (m_inteira || (!m_todas && pagina.size() < m_tamanhoPagina)) {
        m_fim = true;
        m_total = int(m_linhas.size() + pagina.size());
    }
    return pagina;
}

int ModeloConsulta::posicaoDe(const QVariant& chave)
{
    if (m_consulta.existe.isEmpty() || m_consulta.posicao.isEmpty()) return -1;
    // a key not listed costs one read by the key, not a walk over the list
    Consulta existe(m_db);
    existe.sql(m_consulta.existe);
    vincula(existe, m_consulta.parametros);
    existe.bind(QStringLiteral(":CHAVE"), chave).exec();
    if (!existe.next()) return -1;
    existe.qsql().finish();
    Consulta posicao(m_db);
    posicao.sql(m_consulta.posicao);
    vincula(posicao, m_consulta.parametros);
    const QVariant n = posicao.bind(QStringLiteral(":CHAVE"), chave).execEscalar();
    return n.isNull() ? -1 : n.toInt();
}

void ModeloConsulta::alcanca(int linha)
{
    if (linha < m_linhas.size() || m_todas) return;
    const int total = totalLinhas();
    if (total <= m_linhas.size()) return;
    // With 200 rows held and a total of 1000, rows 200 to 999 are announced. m_todas changes
    // between the two calls because rowCount jumps with it.
    beginInsertRows({}, int(m_linhas.size()), total - 1);
    m_todas = true;
    endInsertRows();
}

const QVector<QVariant>* ModeloConsulta::linha(int l) const
{
    if (l < 0) return nullptr;
    if (l < m_linhas.size()) return &m_linhas[l];
    if (!m_todas || l >= m_total) return nullptr;
    // Pages are numbered from the top of the result: row 1234 with pages of 200 is in page 6, read
    // from offset 1200, at index 34. The pointer answered goes into a cache that a later call may
    // clear, so it must be used at once.
    const int pagina = l / m_tamanhoPagina;
    auto it = m_alem.constFind(pagina);
    if (it == m_alem.constEnd()) {
        // the grid asks while it paints: a failure is told here, the cells stay empty
        QVector<QVector<QVariant>> lidas;
        try {
            lidas = const_cast<ModeloConsulta*>(this)->lePagina(pagina * m_tamanhoPagina);
        } catch (const Erro& e) {
            Mensagem::erro(e.texto());
        }
        // A failed page is stored too, empty, so later paints do not repeat the query and the
        // message while it stays cached.
        if (m_alem.size() >= 32) m_alem.clear();
        it = m_alem.insert(pagina, lidas);
    }
    const int i = l - pagina * m_tamanhoPagina;
    return i < it->size() ? &(*it)[i] : nullptr;
}

int ModeloConsulta::totalLinhas()
{
    if (m_total >= 0) return m_total;
    // Without a count query the answer is the rows held so far, and it is not stored, since it
    // grows with each page.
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
    const QVector<QVariant>* l = c < 0 ? nullptr : this->linha(linha);
    return l ? l->value(c) : QVariant();
}

void ModeloConsulta::defineTitulo(const QString& coluna, const QString& titulo)
{
    m_titulos.insert(coluna.toLower(), titulo);
    if (!m_colunas.isEmpty()) Q_EMIT headerDataChanged(Qt::Horizontal, 0, int(m_colunas.size()) - 1);
}

int ModeloConsulta::rowCount(const QModelIndex& pai) const
{
    if (pai.isValid()) return 0;
    return m_todas ? m_total : int(m_linhas.size());
}

int ModeloConsulta::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : int(m_colunas.size());
}

QVariant ModeloConsulta::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid() || (papel != Qt::DisplayRole && papel != Qt::EditRole)) return {};
    const int c = indice.column();
    const QVector<QVariant>* l = c < m_colunas.size() ? linha(indice.row()) : nullptr;
    return l ? l->value(c) : QVariant();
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
    return !pai.isValid() && !m_fim && !m_todas;
}

void ModeloConsulta::fetchMore(const QModelIndex& pai)
{
    if (pai.isValid() || m_fim || m_todas) return;
    QVector<QVector<QVariant>> pagina;
    try {
        pagina = lePagina(int(m_linhas.size()));
    } catch (const Erro& e) {
        // called by the grid while it scrolls: nobody above to catch it
        m_fim = true;
        Mensagem::erro(e.texto());
        return;
    }
    // A result of exactly 400 rows ends in an empty third page; lePagina has set m_fim by then,
    // and there is no range to announce.
    if (pagina.isEmpty()) return;
    const int inicio = int(m_linhas.size());
    beginInsertRows({}, inicio, inicio + int(pagina.size()) - 1);
    m_linhas += pagina;
    endInsertRows();
}
