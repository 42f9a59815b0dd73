#pragma once
#include "orders/DOMMesa.h"
#include "platform/Conexao.h"
#include "platform/ModeloConsulta.h"

#include <QSqlDatabase>
#include <optional>

// Restaurant tables in table Mesa, read on the main connection; the writes
// run on the connection holding the caller's transaction and open none.
class TDAOMesa {
public:
    // A table number no row has raises Erro "Mesa inexistente no cadastro de
    // mesas!"; a database failure raises ErroBanco with its message.
    static TDOMMEsa getMesa(int cdMesa);

    // --- the table registration (TFrmCdMesas) ---
    enum class Filtro { Todos, Numero, Descricao };
    // The list by number: columns cdMesa, dsMesa, Ocupacao ("Livre" when
    // EmUso is 0, "Ocupada" otherwise). An empty texto lists every table;
    // Numero the table of that number (a texto that is no whole number:
    // no statement at all, the list stays empty); Descricao the descriptions
    // LIKE texto as typed, ignoring case, no wildcard added.
    static ConsultaPaginada consulta(Filtro filtro, const QString& texto, Motor motor);
    // Whether another table than excetoMesa has this description, ignoring case.
    static bool existeDescricao(const QString& dsMesa, std::optional<int> excetoMesa);
    static bool existeNumero(int cdMesa);
    // Whether any order, settled or not, names the table.
    static bool temOrcamento(int cdMesa);
    static void insere(const QSqlDatabase& db, int cdMesa, const QString& dsMesa);
    // Number and description of the table numbered cdMesaAtual; its orders
    // follow a new number through the key's ON UPDATE CASCADE.
    static void altera(const QSqlDatabase& db, int cdMesaAtual, int cdMesa, const QString& dsMesa);
    static void exclui(const QSqlDatabase& db, int cdMesa);
    // Table 0 "Mesa Virtual" when there is none, in a transaction of its own
    // on the main connection; answers whether it was made. A failure is rolled
    // back and answered as false: the window works without it.
    static bool criaMesaVirtual() noexcept;
};
