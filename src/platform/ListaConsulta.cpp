/*
 * Loads a window's query into a model and keeps a current row over it. moveLinha counts rows as
 * the grid shows them and valorAtual as the model holds them; linhaAtual translates through the
 * proxy when one is set. executa keeps the query it ran, because its posicao later decides whether
 * ultimo and posicionaEm can jump ahead or must read page after page. The static functions build
 * filter conditions and put their values in the caller's map.
 */
#include "platform/ListaConsulta.h"

#include "platform/Dialeto.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"

#include <QAbstractProxyModel>
#include <QTableView>

// The grid owns this object and this object owns the model, so both go when the grid does.
ListaConsulta::ListaConsulta(QTableView* grade, std::function<QSqlDatabase()> conexao,
                             std::function<ConsultaPaginada()> consulta)
    : QObject(grade),
      m_grade(grade),
      m_modelo(new ModeloConsulta(this)),
      m_conexao(std::move(conexao)),
      m_consulta(std::move(consulta))
{
    m_grade->setModel(m_modelo);
}

bool ListaConsulta::executa()
{
    try {
        const ConsultaPaginada consulta = m_consulta();
        // Kept before the rows load, so that a depoisDaConsulta that navigates already goes by the
        // new query.
        m_ultimaConsulta = consulta;
        if (consulta.selecao.isEmpty())
            m_modelo->limpa();
        else
            m_modelo->defineConsulta(m_conexao(), consulta);
        if (depoisDaConsulta) depoisDaConsulta();
    } catch (const Erro& e) {
        // depoisDaConsulta may fail after the rows have loaded, so they are cleared here as well.
        m_modelo->limpa();
        Mensagem::erro(e.texto(), m_grade->window());
        return false;
    }
    primeiro();
    return true;
}

void ListaConsulta::defineVisao(QAbstractProxyModel* visao)
{
    visao->setSourceModel(m_modelo);
    // The grid starts a new selection with its new model, so no row is current until a move sets
    // one.
    m_grade->setModel(visao);
}

QAbstractItemModel* ListaConsulta::visivel() const { return m_grade->model(); }

int ListaConsulta::linhaVisivelAtual() const
{
    if (visivel()->rowCount() == 0) return -1;
    const int l = m_grade->currentIndex().row();
    return l < 0 ? 0 : l;
}

int ListaConsulta::linhaAtual() const
{
    const int l = linhaVisivelAtual();
    if (l < 0) return -1;
    const auto* visao = qobject_cast<const QAbstractProxyModel*>(visivel());
    // With a sorted view, the first row shown may be row 7 of the model, and 7 is the answer.
    return visao ? visao->mapToSource(visao->index(l, 0)).row() : l;
}

QVariant ListaConsulta::valorAtual(const QString& coluna) const
{
    const int l = linhaAtual();
    return l < 0 ? QVariant() : m_modelo->valor(l, coluna);
}

void ListaConsulta::moveLinha(int linha)
{
    QAbstractItemModel* m = visivel();
    const int n = m->rowCount();
    if (n == 0) return;
    // Callers may overshoot: proximo on the last of 50 rows asks for 50 and gets 49.
    linha = qBound(0, linha, n - 1);
    // the column the user stands on, unless the window hid it
    int coluna = m_grade->currentIndex().column();
    if (coluna < 0 || m_grade->isColumnHidden(coluna)) {
        // Stops at the last column even if that one is hidden too, so the index stays valid.
        coluna = 0;
        while (coluna + 1 < m->columnCount() && m_grade->isColumnHidden(coluna)) ++coluna;
    }
    const QModelIndex i = m->index(linha, coluna);
    m_grade->setCurrentIndex(i);
    m_grade->scrollTo(i);
}

void ListaConsulta::primeiro() { moveLinha(0); }

void ListaConsulta::anterior()
{
    const int l = linhaVisivelAtual();
    if (l > 0) moveLinha(l - 1);
}

void ListaConsulta::proximo()
{
    const int l = linhaVisivelAtual();
    if (l < 0) return;
    // Read before the move, or moveLinha would hold the user on the last row already read.
    if (l + 1 >= visivel()->rowCount() && m_modelo->canFetchMore()) m_modelo->fetchMore();
    moveLinha(l + 1);
}

void ListaConsulta::ultimo()
{
    if (!m_ultimaConsulta.posicao.isEmpty() && m_modelo->canFetchMore()) {
        // the last page alone, not every page before it
        m_modelo->alcanca(m_modelo->totalLinhas() - 1);
    }
    while (m_modelo->canFetchMore()) m_modelo->fetchMore();
    // Counted after the fetches, which add rows.
    moveLinha(visivel()->rowCount() - 1);
}

bool ListaConsulta::posicionaEm(const QString& coluna, const QVariant& valor)
{
    if (m_modelo->indiceColuna(coluna) < 0) return false;
    const QString procurado = valor.toString();
    const bool porChave = !m_ultimaConsulta.posicao.isEmpty();
    // The loop has no bound of its own: it ends at a match or at the edge of the rows read, where
    // a query with keys leaves for the database lookup below and one without reads another page.
    for (int l = 0;; ++l) {
        if (l >= m_modelo->linhasLidas()) {
            if (porChave) break;
            if (!m_modelo->canFetchMore()) return false;
            m_modelo->fetchMore();
            // A fetch may bring no row, and reading on would go past the end.
            if (l >= m_modelo->linhasLidas()) return false;
        }
        if (m_modelo->valor(l, coluna).toString() == procurado) {
            moveLinha(l);
            return true;
        }
    }
    // beyond the rows read: the database says where it stands, however far down
    const int n = m_modelo->posicaoDe(valor);
    if (n < 0) return false;
    m_modelo->alcanca(n);
    moveLinha(n);
    return true;
}

QString ListaConsulta::condicaoCodigo(const QString& texto, const QString& coluna, const QString& parametro,
                                      QVariantMap& parametros)
{
    bool ok = false;
    const int codigo = texto.trimmed().toInt(&ok);
    // Empty text lands here too, as does a number too large for an int; parametros is then left
    // untouched. " 12 " is trimmed and gives 12.
    if (!ok) return QStringLiteral(" AND 1 = 0");
    parametros.insert(parametro, codigo);
    return QStringLiteral(" AND ") + coluna + QStringLiteral(" = ") + parametro;
}

QString ListaConsulta::condicaoCodigoComeca(const QString& texto, const QString& coluna, const QString& parametro,
                                           QVariantMap& parametros, Motor motor)
{
    // Empty text passes this check and gives the pattern "%", which matches every code that is not
    // null.
    for (QChar c : texto)
        if (c < u'0' || c > u'9') return QStringLiteral(" AND 1 = 0");
    parametros.insert(parametro, QString(texto + u'%'));
    return QStringLiteral(" AND ")
         + Dialeto(motor).como(QStringLiteral("CAST(%1 AS VARCHAR(10))").arg(coluna), parametro);
}

QString ListaConsulta::condicaoComo(const QString& texto, const QString& coluna, const QString& parametro,
                                    QVariantMap& parametros, Motor motor)
{
    const QString padrao = texto + u'%';
    // The pattern always ends in "%", so empty text counts as wildcards alone. That condition
    // names no parameter, and none is put in the map.
    bool soCuringas = true;
    for (QChar c : padrao) soCuringas = soCuringas && c == u'%';
    if (soCuringas) return QStringLiteral(" AND ") + coluna + QStringLiteral(" IS NOT NULL");
    parametros.insert(parametro, padrao);
    return QStringLiteral(" AND ") + Dialeto(motor).comoSemCaixa(coluna, parametro);
}
