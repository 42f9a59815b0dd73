#pragma once
#include "orders/TamanhoPizza.h"
#include "platform/Conexao.h"
#include "platform/ModeloConsulta.h"

#include <QList>
#include <QSqlDatabase>
#include <optional>

// Pizza sizes in TamanhoPizza. The writes run on the connection the saving
// window holds its transaction on, and open none themselves; a failure
// raises ErroBanco with the database's message. A new size's code is the
// table's highest plus one, taken by the saving window under the table's
// code lock (TFrmMdCadastro::proximoCodigo).
class TDaoTamanhoPizza {
public:
    enum class Filtro { Todos, Descricao };

    // The registration window's list: the columns Codigo, Descricao and
    // Quantd_Fatias, ordered by description; with Descricao only the sizes
    // whose description begins with texto (ignoring case).
    static ConsultaPaginada consulta(Filtro filtro, const QString& texto, Motor motor);

    // Every size by code, on the main connection.
    static QList<TTamanhoPizza> getTamanhos();
    // The size of that code; nothing when there is none.
    static std::optional<TTamanhoPizza> getTamanho(int cdTamanhoPizza);

    static void insere(const QSqlDatabase& db, const TTamanhoPizza& tamanho);
    // Description and slices of the size with that code.
    static void altera(const QSqlDatabase& db, const TTamanhoPizza& tamanho);
    // The size alone: the prices given for it in IteTamanhoPizza stay.
    static void exclui(const QSqlDatabase& db, int cdTamanhoPizza);
};
