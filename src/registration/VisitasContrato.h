#pragma once
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// The preventive technician visits of a customer's service contract (one
// installation), scheduled at once as open calls in Chamado, and the lookups
// of the contract tab.
namespace VisitasContrato {

// The visit dates of a contract: the step in whole months is
// ((fim - inicio) in days / visitas / 30) truncated toward zero; from inicio,
// each visit moves the previous date on by the step and takes the first day
// of that month, or fim when that day falls after it. More visits than
// months give a step of 0 (every visit on the first day of inicio's month);
// fim before inicio a negative step. visitas must be above 0.
QList<QDate> datas(const QDate& inicio, const QDate& fim, int visitas);

// Whether the customer has an open preventive call whose technician is an
// employee (a call of no technician, or of another person, does not count).
bool haChamadoAberto(const QSqlDatabase& db, int cdPessoa);

struct Visita {
    int cdPessoa = 0;
    int tecnico = 0;   // the technician's person code, 0 for none
    QString contato;   // the customer's name, cut to the column's 20
};

// Inside the caller's transaction: under the lock of Chamado's codes, taken
// before the first maximum is read, one open preventive call per date at
// 08:00:00, each numbered the table's highest code plus one. Answers the
// codes written. Raises ErroBanco.
QList<int> agenda(const QSqlDatabase& db, const QList<QDate>& datas, const Visita& visita);

// The contract tab's lookups: the technicians (active employees whose job
// title is 'VENDEDOR', 'CAIXA', 'MECANICO' or 'TÉCNICO' in any case) by
// name, and the equipment models of every customer with their numbers.
struct Opcao {
    QString nome;
    int codigo = 0;
};
QList<Opcao> tecnicos(const QSqlDatabase& db);
QList<Opcao> equipamentos(const QSqlDatabase& db);

}  // namespace VisitasContrato
