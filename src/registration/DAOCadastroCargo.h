#pragma once
#include "platform/Conexao.h"
#include "registration/ExclusaoSemUso.h"

#include <QSqlDatabase>
#include <QString>

struct ConsultaPaginada;

// The statements of the job titles window over Cargo, on the connection the
// window saves on. The writes open no transaction of their own; a failure
// raises ErroBanco with the database's message. A new title's code is the
// table's highest plus one, taken by the saving window under the table's
// code lock (TFrmMdCadastro::proximoCodigo). Names may repeat.
class TDAOCadastroCargo {
public:
    enum class Filtro { Todos, Codigo, Cargo };

    // The window's list, columns Codigo and Cargo: every title by name
    // (Todos, texto unused), the codes that begin with texto in code order
    // (Codigo), the names that begin with texto, ignoring case, by name
    // (Cargo).
    static ConsultaPaginada consulta(Filtro filtro, const QString& texto, Motor motor);

    static void insere(const QSqlDatabase& db, int cdCargo, const QString& nmCargo);
    static void altera(const QSqlDatabase& db, int cdCargo, const QString& nmCargo);

    // The title goes unless an employee holds it (Funcionario.cdCargo; EmUso):
    // the employee lists join the title, and an employee left without one
    // would vanish from them. The check and the deletion are one statement.
    static ExclusaoSemUso exclui(const QSqlDatabase& db, int cdCargo);
};
