#pragma once
#include <QCollator>
#include <QSortFilterProxyModel>
#include <QString>
#include <QVector>
#include <array>

// The cash entries as the query tab's grid shows them, over the rows the
// query read (a ModeloConsulta with the columns of ConsultaCaixa): the day
// as "dd/MM/yyyy", the amount as "12,50", debit rows in red and credit rows
// in green, narrowed by the four search boxes and put in the order chosen
// in "Ordem da lista", both in memory, without a new query.
class GradeLancamentosCaixa : public QSortFilterProxyModel {
    Q_OBJECT
public:
    // The items of "Ordem da lista", in their order. Each sorts by the day
    // first; rows equal in every key keep the order the server gave them.
    enum Ordem { PorData, PorLancamento, PorRecibo, PorHistorico, PorFormaPagamento, PorValor, PorTipo, PorPessoa };

    // A row stays visible when each box with text is the beginning of its
    // column's text, letter case aside (as the database compares texts).
    struct Busca {
        QString recibo;
        QString lancamento;
        QString destinatario;
        QString valor;
        bool vazia() const
        {
            return recibo.isEmpty() && lancamento.isEmpty() && destinatario.isEmpty() && valor.isEmpty();
        }
        bool operator==(const Busca&) const = default;
    };

    explicit GradeLancamentosCaixa(QObject* pai = nullptr);

    void setSourceModel(QAbstractItemModel* fonte) override;

    void defineOrdem(int ordem);
    void defineBusca(const Busca& busca);

    // The amount as the grid and the value search show it: two decimals, a
    // decimal comma and no thousands separator.
    static QString textoValor(const QVariant& valor);

    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;

protected:
    bool filterAcceptsRow(int linha, const QModelIndex& pai) const override;
    bool lessThan(const QModelIndex& esquerda, const QModelIndex& direita) const override;

private:
    using Chave = std::array<qint64, 3>;
    // The keys of the current order for every row read, made once per
    // query and order: each text ranked among its column's distinct texts.
    void montaChaves() const;
    QString texto(int linha, int coluna) const;

    // names and categories compare as Portuguese sorts them, case aside
    QCollator m_colacao;
    int m_ordem = PorData;
    Busca m_busca;
    mutable QVector<Chave> m_chaves;
    mutable bool m_chavesValidas = false;
};
