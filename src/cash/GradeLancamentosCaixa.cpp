#include "cash/GradeLancamentosCaixa.h"

#include "cash/ConsultaCaixa.h"
#include "platform/Datas.h"
#include "platform/Moeda.h"

#include <QBrush>
#include <QCollator>
#include <QHash>
#include <QLocale>
#include <algorithm>

using namespace ConsultaCaixa;

namespace {

// The columns each order compares after the day; -1 ends the list.
const std::array<int, 2> kChavesDaOrdem[] = {
    {Descricao, Caixa},  // "Data"
    {Lancamento, -1},    // "Lançamento"
    {Recibo, -1},        // "Recibo"
    {Descricao, -1},     // "Histórico"
    {Caixa, -1},         // "Forma Pag."
    {VlValor, -1},       // "Valor": by the amount, not by its text
    {Tipo, -1},          // "Tipo"
    {Nome, -1},          // "Pessoa"
};

// The day as text that sorts by date, whichever form the engine gave it in.
QString diaOrdenavel(const QVariant& v)
{
    return Datas::dataDoBanco(v).toString(QStringLiteral("yyyy-MM-dd"));
}

}  // namespace

GradeLancamentosCaixa::GradeLancamentosCaixa(QObject* pai) : QSortFilterProxyModel(pai)
{
    setDynamicSortFilter(false);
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
    return coluna == Valor ? textoValor(v) : v.toString();
}

void GradeLancamentosCaixa::defineOrdem(int ordem)
{
    m_ordem = std::clamp(ordem, int(PorData), int(PorPessoa));
    m_chavesValidas = false;
    sort(0, Qt::AscendingOrder);
}

void GradeLancamentosCaixa::defineBusca(const Busca& busca)
{
    m_busca = busca;
    invalidateRowsFilter();
    // the rows shown again take their place in the order
    sort(0, Qt::AscendingOrder);
}

QVariant GradeLancamentosCaixa::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid()) return {};
    if (papel == Qt::ForegroundRole) {
        const QString tipo = QSortFilterProxyModel::data(index(indice.row(), Tipo)).toString();
        if (tipo == u"D") return QBrush(Qt::red);
        if (tipo == u"C") return QBrush(Qt::darkGreen);
        return {};
    }
    if (papel != Qt::DisplayRole) return QSortFilterProxyModel::data(indice, papel);
    const QVariant v = QSortFilterProxyModel::data(indice, papel);
    if (indice.column() == Data) return v.isNull() ? v : QVariant(Datas::texto(Datas::dataDoBanco(v)));
    if (indice.column() == Valor) return textoValor(v);
    return v;
}

bool GradeLancamentosCaixa::filterAcceptsRow(int linha, const QModelIndex&) const
{
    if (m_busca.vazia()) return true;
    const std::pair<const QString*, int> caixas[] = {
        {&m_busca.recibo, Recibo}, {&m_busca.lancamento, Lancamento}, {&m_busca.destinatario, Nome},
        {&m_busca.valor, Valor}};
    for (const auto& [procura, coluna] : caixas)
        if (!procura->isEmpty() && !texto(linha, coluna).startsWith(*procura, Qt::CaseInsensitive)) return false;
    return true;
}

void GradeLancamentosCaixa::montaChaves() const
{
    const int n = sourceModel()->rowCount();
    m_chaves = QVector<Chave>(n, Chave{0, 0, 0});

    // the days by their ISO text, which sorts as the dates do
    QHash<QString, qint64> dias;
    QStringList textosDias;
    for (int l = 0; l < n; ++l) {
        const QString d = diaOrdenavel(sourceModel()->index(l, Data).data());
        if (!dias.contains(d)) {
            dias.insert(d, 0);
            textosDias << d;
        }
    }
    textosDias.sort();
    for (int i = 0; i < textosDias.size(); ++i) dias[textosDias[i]] = i;
    for (int l = 0; l < n; ++l) m_chaves[l][0] = dias.value(diaOrdenavel(sourceModel()->index(l, Data).data()));

    QCollator colacao(QLocale(QLocale::Portuguese, QLocale::Brazil));
    colacao.setCaseSensitivity(Qt::CaseInsensitive);
    const auto& chaves = kChavesDaOrdem[m_ordem];
    for (int k = 0; k < int(chaves.size()); ++k) {
        const int coluna = chaves[k];
        if (coluna < 0) break;
        if (coluna == VlValor) {
            for (int l = 0; l < n; ++l)
                m_chaves[l][k + 1] = Moeda::deVariant(sourceModel()->index(l, coluna).data()).decimos();
            continue;
        }
        // each distinct text once through the collation, then its rank
        QHash<QString, qint64> posicoes;
        QStringList distintos;
        for (int l = 0; l < n; ++l) {
            const QString t = texto(l, coluna);
            if (!posicoes.contains(t)) {
                posicoes.insert(t, 0);
                distintos << t;
            }
        }
        std::sort(distintos.begin(), distintos.end(),
                  [&](const QString& a, const QString& b) { return colacao.compare(a, b) < 0; });
        for (int i = 0; i < distintos.size(); ++i) posicoes[distintos[i]] = i;
        for (int l = 0; l < n; ++l) m_chaves[l][k + 1] = posicoes.value(texto(l, coluna));
    }
    m_chavesValidas = true;
}

bool GradeLancamentosCaixa::lessThan(const QModelIndex& esquerda, const QModelIndex& direita) const
{
    if (!m_chavesValidas || m_chaves.size() != sourceModel()->rowCount()) montaChaves();
    return m_chaves[esquerda.row()] < m_chaves[direita.row()];
}
