#pragma once
#include "platform/Conexao.h"
#include "platform/ModeloConsulta.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

// The delivery control list's filters as its window holds them. Texts are
// as typed; an empty one filters nothing.
struct TFiltroControleEntregas {
    QDate dia;           // the delivery day: the workstation's today
    QDateTime agora;     // the server's time the waiting minutes count up to
    QString dsStatus;    // an AndamentoPedido letter; empty for every status
    QString cdMotoboy;   // the courier's person code
    QString nome;        // the start of the customer's name
    QString telefone;    // the start of one of the customer's phones
    QString nrOrcamento;     // the order number, whole
    QString cdBairro;        // the neighbourhood's code
    QString nrOrcamentoDia;  // the number of the day
};

// What the delivery control list reads, on the main connection.
class TDaoControleEntregas {
public:
    // The day's confirmed, unsettled delivery orders whose customer has a
    // phone and a main address, one row per order, as one statement with
    // every value bound. Columns: nrOrcamentoDia, nmPessoa, dsBairro,
    // nmFuncionario, dtDataPedido, Duracao (the server's minutes since the
    // order was taken, followed by " MIN"), hrSaida, then nrOrcamento and
    // dsStatus. The newest order first, or for a status "E" or "F" the
    // latest departure first; then the highest order number.
    //
    // An order number or number of the day that is not a whole number
    // raises Erro, as the database would fail on it.
    static ConsultaPaginada consulta(const TFiltroControleEntregas& filtro, Motor motor);

    // The names of every neighbourhood whose municipality is registered, in
    // the order of their codes. A database failure raises ErroBanco.
    static QStringList bairros();
};
