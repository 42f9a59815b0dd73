#pragma once
#include "platform/Moeda.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The open counter orders as the counter window lists them: counter orders
// not settled (dsImpresso other than "S"; NULL is not listed), with the
// minutes since they were opened and since their last change by the
// server's clock. A database failure reaches the caller as ErroBanco.
struct PedidoBalcaoAberto {
    QDateTime dtDataPedido;
    QDateTime UltimoPedido;   // the progress row's dtUltimaAlteracao
    int TempoSemConsumo = 0;  // minutes since then
    int Permanencia = 0;      // minutes since dtDataPedido
    Moeda vlValor;
    int nrOrcamento = 0;
    QString nmPessoa;
    int cdPessoa = 0;
};

class TDaoPedidosBalcao {
public:
    // The list in the order of a column's field ("nrOrcamento", "nmPessoa",
    // "dtDataPedido" newest first, "Permanencia" longest open first,
    // "vlValor" highest first), minutes counted up to agora. An unknown
    // field orders as "dtDataPedido".
    static QList<PedidoBalcaoAberto> lista(const QString& ordem, const QDateTime& agora);
    // Whether lista knows the field.
    static bool ordemConhecida(const QString& ordem);
};
