#pragma once
#include "domain/DOMCliente.h"
#include "domain/DOMPremio.h"

#include <QDateTime>
#include <QString>

// The uses of a customer's loyalty points (table UsoPontos), each tied to the
// sale document that used them, on the main connection.
class TDAOUsoPontos {
public:
    // Records the use of the prize by the customer for that sale document, at
    // the workstation's moment. It runs inside the caller's transaction on the
    // main connection and raises "Erro ao registrar uso de pontos. Motivo: "
    // and the database's message, so the caller rolls back whole.
    static void RegistraUsoPontosFidelidade(const TPremio& Premio, const TCliente& Cliente,
                                            const QString& dsLancamento, const QString& dsStatus);
    // Removes the customer's uses for that document and status; a failure
    // raises "Erro ao cancelar uso de pontos. " and the database's message.
    static void CancelaUsoPontosFidelidade(int cdPessoa, const QString& dsLancamento, const QString& dsStatus);
    // Whether the customer used points on that document and status.
    static bool GetLancamento(int cdPessoa, const QString& dsLancamento, const QString& dsStatus);
    // When the customer last took the points-reset prize (its use of the
    // highest code); null when never.
    static QDateTime GetUltimaDataZerouPontos(const TCliente& cliente);
    // The sale moment (Lancto.dtDataHora) of the customer's last use of
    // points (the highest code) whose sale is not cancelled; null when none.
    static QDateTime GetUltimaDataDeUsoDePontos(const TCliente& cliente);
};
