#pragma once
#include "orders/DaoCargaPedido.h"
#include "platform/Moeda.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// What the order window reads to bring a delivery or counter order back for
// alteration: its header with the customer, the taker's login name, its
// progress, whether a sale settled it, and its lines. Plain values; every
// statement runs on the main connection and a database failure reaches the
// caller as ErroBanco.

// The order's row with its customer. The header's customer fields are empty
// when the person row is gone.
struct PedidoAlteracao {
    bool qualifica = false;  // dsFlag "C" or "X", vlServico not NULL, the customer on file
    QString nmTelefone;      // the customer's phone of the lowest code; empty without one
    QDateTime dtEntregaPrevista;  // invalid when NULL
    int tipoEndereco = 0;
    Moeda trocoPara;
    bool entregaFutura = false;
    int cdPessoa = 0;  // who took the order
    QString tipoPedido;
    int cdCliente = 0;
    QString nmPessoa;
    QString dsCPF;  // the CPF of a natural person, the CNPJ otherwise
    int idHoraEntrega = 0;
    QString dsLancamento_1;
    int nrOrcamentoDia = 0;
    double nrDesconto = 0;
    Moeda vlValor;
    Moeda vlTaxaEntrega;
    bool quitado = false;
    QString formaPgto;
};

class TDaoPedidoAlteracao {
public:
    // Nothing when the order does not exist at all.
    static std::optional<PedidoAlteracao> pedido(int nrOrcamento);
    // Whether a settled sale ("F") carries the order's number, in six digits
    // or plain: the order window's settlement writes the first, the
    // delivery settlement the second.
    static bool baixadoNoCaixa(int nrOrcamento);
    // The login name of the person: an active person's first by name, else
    // any login of that code; empty without a login.
    static QString nomeUsuario(int cdPessoa);
    // AndamentoPedido.dsEntregaResidencia of the order; empty without a row.
    static QString entregaResidencia(int nrOrcamento);
    // The lines that are neither cancelled nor without a situation, in
    // cdIteLcto order, with their product and packaging (no waiter).
    static QList<LinhaCarregada> linhasAtivas(int nrOrcamento);
};
