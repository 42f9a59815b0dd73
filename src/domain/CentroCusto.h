#pragma once
#include <QList>
#include <QString>

// A cost centre: a kind of financial entry (a row of TpLancto). A plain value.
struct TCentroCusto {
    int cdCentroCusto = 0;  // cdTipo
    QString dsCentroCusto;  // dsCusto
    QString tipo;           // dsStatus: "D" debit kinds, "C" credit kinds
    bool ativo = false;     // dsFlag 'S'
    QString aplicacao;      // dsMemo: what it applies to
};

using ListaCentrosCustos = QList<TCentroCusto>;
