#pragma once
#include "domain/LinhaRelatorioPedido.h"
#include "platform/Conexao.h"
#include "platform/Moeda.h"
#include "platform/ModeloConsulta.h"

#include <QDate>
#include <QList>
#include <QString>

class Consulta;

// The dispatch list's filters as the delivery window holds them. Texts are
// as typed; an empty one filters nothing.
struct TFiltroEntregas {
    QDate data;                    // the delivery day
    QString dsStatus;              // an AndamentoPedido letter; empty for every status
    bool balcao = false;           // orders fetched at the counter instead of delivered ones
    bool mirtaleVelmoris = false;  // the kind rule of the MIRTALE and VELMORIS installations
    QString cdRegiao;              // the region's code
    QString cdMotoboy;             // the courier's person code
    QString nome;                  // the start of the customer's name
    QString telefone;              // the start of a phone number, digits
    QString nrOrcamento;           // the start of the order number, digits
    QString nrOrcamentoDia;        // the number of the day
    bool porNome = false;          // sorted by the customer's name; else by when the order was placed
};

// A name of a filter list with its code.
struct TOpcaoEntregas {
    QString nome;
    int codigo = 0;
};

// An order line as the settlement panel lists it.
struct TLinhaBaixaEntrega {
    int cdProduto = 0;
    QString nmProduto;
    double nrQtd = 0;
    Moeda vlPreco;  // net unit price
    int cdIteLcto = 0;
};

// The order's values the settlement panel opens with.
struct TPedidoBaixaEntrega {
    int cdCliente = 0;
    Moeda vlValor;
    Moeda vlTaxaEntrega;
};

// What the delivery window reads and writes: its list, its two filter lists,
// the progress row at departure, delivery and their undoing, the payment
// mark, the address its map searches, the lines its products report shows
// and what its settlement panel opens with (the settlement itself is
// GravaBaixaEntrega). Stateless, on the main connection; nothing here opens a transaction
// (the window holds them). Database failures raise ErroBanco with the
// database's message. Nothing checks the order's state: the window does,
// and two workstations acting on one order leave the last write.
class TDaoEntregas {
public:
    // The list of confirmed orders of the filter's day as one statement,
    // every value bound. Its columns, in the grid's order: nrOrcamentoDia,
    // nrOrcamento, nmPessoa, dtDataPedido, dtEntregaPrevista, Atendente,
    // nmFuncionario, hrSaida, dsRegiao, dsBairro, vlValor, StatusCaixa; then
    // dsStatus, cdCliente and dsEntregaResidencia, which the grid hides.
    static ConsultaPaginada ConsultaLista(const TFiltroEntregas& filtro, Motor motor);

    // Every employee whose job title is MOTOBOY (in any case), active or
    // not, by name and then code.
    static QList<TOpcaoEntregas> Motoboys();
    // Every region by name and then code.
    static QList<TOpcaoEntregas> Regioes();

    // Departure: status E, the departure time "hh:mm:ss" and the courier.
    static void ConfirmaSaida(int nrOrcamento, int cdMotoboy, const QString& hrSaida);
    // Delivery without settlement: status F and the arrival time.
    static void ConfirmaEntrega(int nrOrcamento, const QString& hrChegada);
    // Back to open: status A without departure time or courier; the arrival
    // time and any sale stay.
    static void CancelaSaida(int nrOrcamento);
    // The payment mark of a MIRTALE installation: a NULL dsLancamento_1
    // becomes "1" and any other value NULL, in one statement.
    static void InverteStatusPagamento(int nrOrcamento);

    // The customer's main address as the map searches it: street, number,
    // neighbourhood, city and state joined by ", "; empty when the customer
    // has no main address with a registered neighbourhood.
    static QString EnderecoMapa(int nrOrcamento);
    // The order's lines that are not cancelled, each with the order's
    // header, customer, courier, table and delivery window, by line number.
    static QList<TLinhaRelatorioPedido> LinhasRelatorio(int nrOrcamento);

    // The settlement panel's reads. The order's lines that are not cancelled
    // (a line dropped in an earlier settlement that was undone stays
    // cancelled, and the order's value leaves it out), by line number.
    static QList<TLinhaBaixaEntrega> ItensBaixa(int nrOrcamento);
    // The order's customer, value and delivery fee; an order that is no
    // more gives zeros.
    static TPedidoBaixaEntrega PedidoBaixa(int nrOrcamento);
    // The card companies' list: name and code of every active person with a
    // Cartao row, by name; q prepared, not run.
    static void ConsultaCartoes(Consulta& q);
};
