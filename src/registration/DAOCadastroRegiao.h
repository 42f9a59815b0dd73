#pragma once
#include "platform/Conexao.h"
#include "registration/ExclusaoSemUso.h"

#include <QSqlDatabase>
#include <QString>

struct ConsultaPaginada;

// The statements of the regions window over Regiao, on the connection the
// window saves on. The writes open no transaction of their own; a failure
// raises ErroBanco with the database's message. A new region's code is the
// table's highest plus one, taken by the saving window under the table's
// code lock (TFrmMdCadastro::proximoCodigo).
class TDAOCadastroRegiao {
public:
    enum class Filtro { Todos, Codigo, Regiao };

    // The window's list, columns Codigo and Regiao: every region by
    // description (Todos, texto unused), the codes that begin with texto
    // in code order (Codigo), the descriptions that begin with texto,
    // ignoring case, by description (Regiao).
    static ConsultaPaginada consulta(Filtro filtro, const QString& texto, Motor motor);

    static void insere(const QSqlDatabase& db, int cdRegiao, const QString& dsRegiao);
    static void altera(const QSqlDatabase& db, int cdRegiao, const QString& dsRegiao);

    // The region goes unless a customer is in it (EmUso): the check and the
    // deletion are one statement. A neighbourhood still in the region makes
    // the database refuse (ErroBanco).
    static ExclusaoSemUso exclui(const QSqlDatabase& db, int cdRegiao);
};
