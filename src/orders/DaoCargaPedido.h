#pragma once
#include "platform/Moeda.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

// What the order window reads to put a stored order on screen: the open
// order of a table or of a comanda with its lines, the side items of an
// order, its note and its progress times. Plain values; every statement runs
// on the main connection and a database failure reaches the caller as
// ErroBanco.

// A side item as the grid shows it below its line.
struct AcompanhamentoCarregado {
    int cdProdAcomp = 0;
    QString nmProduto;  // the side product's
    QString nrQtd;      // as stored
    Moeda vlValor;
    QString observacao;
};

// A stored order line with its product, packaging and waiter.
struct LinhaCarregada {
    int cdProduto = 0;
    QString nmProduto;
    QString dsTipoEmbalagem;
    QString cdTipoEmbalagem;  // empty without a packaging type
    double nrQtd = 0;
    Moeda vlDesconto;  // the gross unit price
    int cdIteLcto = 0;
    bool impresso = false;
    QString observacao;
    QString dsSituacao;
    QString cdGarcom;  // empty when none is stored
    QString nmGarcom;
};

// The header of a table's or a comanda's open order, with its lines in
// cdIteLcto order (none for a comanda whose order has no line yet).
struct PedidoMesaCarregado {
    int nrOrcamento = 0;
    QString nrOrcamentoDia;
    double nrDesconto = 0;
    Moeda vlValor;  // as the load shows it (see the readers)
    QString cdGarcom;  // empty when none is stored
    QString nmGarcom;
    int cdCliente = 0;
    QString dsEmUso;
    QString dsImpresso;
    QString formaPgto;
    QList<LinhaCarregada> linhas;
};

// The times of an order's progress row; a NULL time is invalid.
struct TemposPedido {
    QDateTime dtDataPedido;
    QDateTime dtUltimaAlteracao;
};

class TDaoCargaPedido {
public:
    // The side items of a line, keyed by the line's product and number.
    using ChaveLinha = QPair<int, int>;
    using Acompanhamentos = QHash<ChaveLinha, QList<AcompanhamentoCarregado>>;

    // The open order of a table kept without comandas: the highest order
    // number of the table not settled (dsImpresso "S"; NULL left out too),
    // while the table is in use, every line of it, cancelled ones included;
    // vlValor is the value before the order's percentage discount. Nothing
    // when that order has no line left.
    static std::optional<PedidoMesaCarregado> pedidoDaMesa(int cdMesa);
    // The order of comanda nrComanda of the table in use, while the comanda
    // is open and its order not settled (dsImpresso "S"; NULL counts as
    // open); vlValor as stored. Nothing when there is no such comanda.
    static std::optional<PedidoMesaCarregado> pedidoDaComanda(int cdMesa, int nrComanda);
    // Every side item of the order in one read, each line's in cdIteAcomp
    // order.
    static Acompanhamentos acompanhamentos(int nrOrcamento);
    // The order's note; empty without one.
    static QString memo(int nrOrcamento);

    // The first progress row of the order.
    static std::optional<TemposPedido> temposDoPedido(int nrOrcamento);
    // The same, only while the order's comanda is open.
    static std::optional<TemposPedido> temposDaComandaAberta(int nrOrcamento);
    // The progress of the table's first open comanda (the lowest order
    // number among them).
    static std::optional<TemposPedido> temposDaPrimeiraComanda(int cdMesa);
};
