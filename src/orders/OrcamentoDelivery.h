#pragma once
#include "domain/HoraEntrega.h"
#include "platform/Moeda.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

// The order records, one per order table row, as plain values. An order
// number is an integer key in the database and text here ("000000" on
// screen). What an order may lack (its note, progress, comanda or delivery
// window) is an empty optional; an order record holds the rest by value, so
// a copy of the order is a copy of all of it.

// The order's free-text note (MemoOrcamento).
struct TMemoOrcamento {
    QString dsMemo;
    QString nrOrcamento;
};

// The order's progress row (AndamentoPedido); dsStatus is one of the
// AndamentoPedido letters (CodigosPedido.h). Its times are the workstation's.
struct TAndamentoPedido {
    QDateTime dtDataPedido;       // when the order was taken
    QString dsStatus;
    QString dsEntregaResidencia;  // "S" delivered to the customer, "N" collected
    QString nrOrcamento;
    QDateTime dtUltimaAlteracao;  // last change; for a table order, its last item
};

// The comanda (a numbered customer tab) a table order is kept on.
struct TComanda {
    QString nrComanda;
    bool finalizada = false;  // closed
    QString nrOrcamento;
};

// The order header (Orcamento).
struct TOrcamentoDelivery {
    int cdCliente = 0;
    QString tipoPedido;            // TipoPedido
    Moeda vlValor;                 // the order total
    Moeda trocoPara;               // what the customer pays with, for change
    Moeda vlTaxaEntrega;           // delivery fee
    QString dsFlag;                // FlagPedido
    QDateTime dtEntregaPrevista;   // promised delivery
    bool entregaFutura = false;    // delivery on a later day
    QString dsLancamento_1;        // empty while unsettled, else LancamentoPedido or the sale document
    bool quitado = false;          // paid when taken
    QString nrOrcamentoDia;        // the daily number of a delivery order
    QString dsFormatacao;
    int tipoEndereco = 0;          // 0 the customer's main address, 1 the separate delivery address
    int cdPessoa = 0;              // the user who entered the order
    QString formaPgto;             // FormaPgto code; empty when none was announced
    double nrDesconto = 0;         // discount of the whole order, percent
    QDateTime hrHora;              // when the header was written, by the workstation's clock
    QDate dtEmissao;               // issue date, the server's
    QString dsImpresso;            // ImpressoPedido
    QString nrOrcamento;
    int cdMesa = 0;                // the restaurant table of a table order
    int cdGarcom = 0;              // the waiter of a table order
    Moeda vlServico;               // the service fee of a table order
    QString dsSolicitante;         // who placed a counter order
    std::optional<TMemoOrcamento> memoOrcamento;
    std::optional<TAndamentoPedido> andamentoPedido;
    std::optional<TComanda> comanda;
    QString dsEmUso;               // EmUsoPedido
    std::optional<THoraEntrega> horaEntrega;  // Orcamento.idHoraEntrega
    // The order's IteOrcamento rows, every state counted, as the reader
    // counted them; nothing writes it back.
    int nrItens = 0;
};
