#pragma once
#include "platform/Moeda.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// What the customer's receipt prints of an order and of the store, as plain
// values.

// The store's part of the configuration row, as it stands at the moment of
// reading (the receipt reads it at each call, not from the login's snapshot).
struct TLojaRecibo {
    QString dsEndereco;
    QString dsNumero;
    QString dsBairro;
    QString dsCidade;
    QString dsUF;
    QString dsCgc;
    QString dsTelefone;
    QString dsMenPromocional;  // the closing message
    bool agendaEntregaDelivery = false;  // the promised delivery date is printed
    int cdServico = 0;                   // the service-fee product, left off the receipt
};

struct TAcompanhamentoRecibo {
    QString nmProduto;
    int nrQtd = 0;
    QString observacao;
};

// One order line not cancelled.
struct TLinhaRecibo {
    int cdIteLcto = 0;
    int cdProduto = 0;
    QString nmProduto;          // empty when the product row is gone
    int cdTipoEmbalagem = 0;    // 0 without a packaging type
    QString dsTipoEmbalagem;
    Moeda vlDesconto;           // the gross unit price, the one printed
    double nrQtd = 0;
    QString observacao;
    QList<TAcompanhamentoRecibo> acompanhamentos;  // by side-item code
};

struct TPedidoRecibo {
    QString tipoPedido;     // TipoPedido
    QString dsFlag;         // FlagPedido
    QString cdMesa;         // empty unless a table order
    QString nrOrcamentoDia;
    int tipoEndereco = 0;   // 0 the customer's main address, otherwise the delivery one
    int cdCliente = 0;
    QDateTime dtEntregaPrevista;  // invalid when NULL
    bool quitado = false;
    QString formaPgto;
    Moeda trocoPara;
    Moeda vlValor;
    Moeda vlServico;
    double nrDesconto = 0;  // percent
    Moeda vlTaxaEntrega;
    int idHoraEntrega = 0;  // 0 without a delivery window
    // The customer's name, and its CPF (a person) or CNPJ (a company) as
    // stored; empty when the customer code names no person.
    QString nmCliente;
    QString documento;
    QString nmAtendente;  // empty when the attendant's code names no person
    // From the order's progress row; empty and invalid without one.
    QString dsEntregaResidencia;
    QDateTime dtDataPedido;
    QString dsMemo;
    QStringList telefones;  // the customer's phone rows, in the order they were registered
    QList<TLinhaRecibo> linhas;  // by line number
};

// Reads the receipt's rows on the main connection. Database failures raise
// ErroBanco with the database's message.
class TDAOPedidoCliente {
public:
    // Empty when the configuration row is missing.
    static TLojaRecibo getLoja();
    // The order in five statements whatever the number of lines; nothing
    // when no Orcamento row has that number. The customer, the attendant,
    // the progress row and the note are optional: an order lacking them
    // still prints.
    static std::optional<TPedidoRecibo> getPedido(int nrOrcamento);
};
