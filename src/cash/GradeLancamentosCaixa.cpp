#include "cash/GradeLancamentosCaixa.h"

#include "cash/ConsultaCaixa.h"
#include "platform/Datas.h"
#include "platform/Moeda.h"

#include <QBrush>
#include <QCollator>
#include <QHash>
#include <QLocale>
#include <algorithm>

namespace {

// The columns each order compares after the day; -1 ends the list.
const std::array<int, 2> kChavesDaOrdem[] = {
    {ConsultaCaixa::Descricao, ConsultaCaixa::Caixa},  // "Data"
    {ConsultaCaixa::Lancamento, -1},                   // "Lançamento"
    {ConsultaCaixa::Recibo, -1},                       // "Recibo"
    {ConsultaCaixa::Descricao, -1},                    // "Histórico"
    {ConsultaCaixa::Caixa, -1},                        // "Forma Pag."
    {ConsultaCaixa::VlValor, -1},                      // "Valor": by the amount, not by its text
    {ConsultaCaixa::Tipo, -1},                         // "Tipo"
    {ConsultaCaixa::Nome, -1},                         // "Pessoa"
};

// The day as ISO text, which sorts by date: PostgreSQL gives a date, whose
// text is that; SQLite the text it keeps. Read without a time zone, which
// the C library would look up on disk for every row.
QString diaOrdenavel(const QVariant& v) { return v.toString().left(10); }

}  // namespace

GradeLancamentosCaixa::GradeLancamentosCaixa(QObject* pai)
    : QSortFilterProxyModel(pai), m_colacao(QLocale(QLocale::Portuguese, QLocale::Brazil))
{
    // kept in order as the rows come and as the search lets them through
    setDynamicSortFilter(true);
    sort(0, Qt::AscendingOrder);
    m_colacao.setCaseSensitivity(Qt::CaseInsensitive);
}

void GradeLancamentosCaixa::setSourceModel(QAbstractItemModel* fonte)
{
    QSortFilterProxyModel::setSourceModel(fonte);
    // a new query: the keys are made again at the first comparison
    connect(fonte, &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_chavesValidas = false; });
}

QString GradeLancamentosCaixa::textoValor(const QVariant& valor)
{
    if (valor.isNull()) return {};
    return Moeda::deVariant(valor).formata(2, false);
}

QString GradeLancamentosCaixa::texto(int linha, int coluna) const
{
    const QVariant v = sourceModel()->index(linha, coluna).data();
    return coluna == ConsultaCaixa::Valor ? textoValor(v) : v.toString();
}

void GradeLancamentosCaixa::defineOrdem(int ordem)
{
    ordem = std::clamp(ordem, int(PorData), int(PorPessoa));
    if (ordem == m_ordem) return;
    m_ordem = ordem;
    m_chavesValidas = false;
    invalidate();
}

void GradeLancamentosCaixa::defineBusca(const Busca& busca)
{
    if (busca == m_busca) return;
    m_busca = busca;
    invalidateRowsFilter();
}

QVariant GradeLancamentosCaixa::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid()) return {};
    if (papel == Qt::ForegroundRole) {
        const QString tipo = QSortFilterProxyModel::data(index(indice.row(), ConsultaCaixa::Tipo)).toString();
        if (tipo == u"D") return QBrush(Qt::red);
        if (tipo == u"C") return QBrush(Qt::darkGreen);
        return {};
    }
    if (papel != Qt::DisplayRole) return QSortFilterProxyModel::data(indice, papel);
    const QVariant v = QSortFilterProxyModel::data(indice, papel);
    if (indice.column() == ConsultaCaixa::Data)
        return v.isNull() ? v : QVariant(Datas::texto(QDate::fromString(diaOrdenavel(v), Qt::ISODate)));
    if (indice.column() == ConsultaCaixa::Valor) return textoValor(v);
    return v;
}

bool GradeLancamentosCaixa::filterAcceptsRow(int linha, const QModelIndex&) const
{
    if (m_busca.vazia()) return true;
    const std::pair<const QString*, int> caixas[] = {
        {&m_busca.recibo, ConsultaCaixa::Recibo},
        {&m_busca.lancamento, ConsultaCaixa::Lancamento},
        {&m_busca.destinatario, ConsultaCaixa::Nome},
        {&m_busca.valor, ConsultaCaixa::Valor}};
    for (const auto& [procura, coluna] : caixas)
        if (!procura->isEmpty() && !texto(linha, coluna).startsWith(*procura, Qt::CaseInsensitive)) return false;
    return true;
}

void GradeLancamentosCaixa::montaChaves() const
{
    const int n = sourceModel()->rowCount();
    m_chaves = QVector<Chave>(n, Chave{0, 0, 0});

    // the days by their ISO text, which sorts as the dates do
    QStringList dias(n);
    for (int l = 0; l < n; ++l) dias[l] = diaOrdenavel(sourceModel()->index(l, ConsultaCaixa::Data).data());
    QHash<QString, qint64> posicaoDia;
    for (const QString& d : dias) posicaoDia.insert(d, 0);
    QStringList distintos = posicaoDia.keys();
    distintos.sort();
    for (int i = 0; i < distintos.size(); ++i) posicaoDia[distintos[i]] = i;
    for (int l = 0; l < n; ++l) m_chaves[l][0] = posicaoDia.value(dias[l]);

    const QCollator& colacao = m_colacao;
    const auto& chaves = kChavesDaOrdem[m_ordem];
    for (int k = 0; k < int(chaves.size()); ++k) {
        const int coluna = chaves[k];
        if (coluna < 0) break;
        if (coluna == ConsultaCaixa::VlValor) {
            for (int l = 0; l < n; ++l)
                m_chaves[l][k + 1] = Moeda::deVariant(sourceModel()->index(l, coluna).data()).decimos();
            continue;
        }
        // each distinct text once through the collation, then its rank
        QStringList textos(n);
        for (int l = 0; l < n; ++l) textos[l] = texto(l, coluna);
        QHash<QString, qint64> posicoes;
        for (const QString& t : textos) posicoes.insert(t, 0);
        QStringList distintos = posicoes.keys();
        std::sort(distintos.begin(), distintos.end(),
                  [&](const QString& a, const QString& b) { return colacao.compare(a, b) < 0; });
        // texts the collation holds equal (letter case aside) share a rank
        qint64 posicao = 0;
        for (int i = 0; i < distintos.size(); ++i) {
            if (i > 0 && colacao.compare(distintos[i - 1], distintos[i]) != 0) ++posicao;
            posicoes[distintos[i]] = posicao;
        }
        for (int l = 0; l < n; ++l) m_chaves[l][k + 1] = posicoes.value(textos[l]);
    }
    m_chavesValidas = true;
}

bool GradeLancamentosCaixa::lessThan(const QModelIndex& esquerda, const QModelIndex& direita) const
{
    if (!m_chavesValidas || m_chaves.size() != sourceModel()->rowCount()) montaChaves();
    return m_chaves[esquerda.row()] < m_chaves[direita.row()];
}
