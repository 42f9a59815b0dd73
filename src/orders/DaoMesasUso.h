#pragma once
#include "platform/Conexao.h"
#include "platform/ModeloConsulta.h"

#include <QList>
#include <QString>

// What the tables-in-use window and the comandas window of a table read and
// the one mark the first writes, on the main connection.
class TDaoMesasUso {
public:
    // The tables-in-use list, read whole. Columns, in order: cdMesa,
    // nrComanda (text; empty without comandas), dtDataPedido, Permanencia and
    // TempoSemConsumo (the server's minutes since the opening and since the
    // last addition, followed by " min"), vlValor, then dsMesa, UltimoPedido
    // (dtUltimaAlteracao), nrOrcamento and solicitouConta.
    //
    // With comandas one row per open comanda of a confirmed table order not
    // printed; without them one row per table, its highest order whose
    // dsImpresso is set and not "S", when that one is a confirmed table
    // order. Only tables in use; only table cdMesa when it holds a number
    // (a text that is none lists nothing). campoOrdenacao is a column's name
    // (cdMesa when unknown); with comandas the two minute columns sort by
    // their moments, the longest open or idle first, without them by their
    // text.
    static ConsultaPaginada consulta(Motor motor, bool comComandas, const QString& cdMesa,
                                     const QString& campoOrdenacao);

    struct MesaCadastrada {
        int cdMesa = 0;
        QString dsMesa;
    };
    // Every table, by code.
    static QList<MesaCadastrada> mesas();

    // Orcamento.SolicitouConta := 1 at once, in a statement of its own and
    // outside any transaction: the mark must not wait for, or be undone
    // with, anything else.
    static void MarcaContaSolicitada(int nrOrcamento);

    struct ComandaAberta {
        int cdMesa = 0;
        int nrOrcamento = 0;
        int nrComanda = 0;
    };
    // The open comandas (finalizada 0) of the orders of table cdMesa, in the
    // order the database gives them.
    static QList<ComandaAberta> comandasAbertas(int cdMesa);
    // The same as a list by comanda number: columns cdmesa, nrOrcamento,
    // nrComanda. A cdMesa that is no number lists nothing.
    static ConsultaPaginada consultaComandas(const QString& cdMesa);
};
