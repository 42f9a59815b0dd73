#pragma once
#include "platform/Moeda.h"

#include <QDateTime>
#include <QString>
#include <vector>

// A price re-marking: who made a product's new prices current, and when,
// with one line per product. Plain values, as the store facade's loaders
// fill them; a new one is all zero or empty.
struct TItemRemarcacao {
    int codigo = 0;  // line number
    int codigoProduto = 0;
    QString descricaoProduto;
    Moeda precoVarejoAntigo;
    Moeda precoVarejoNovo;
    Moeda precoAtacadoAntigo;
    Moeda precoAtacadoNovo;
    Moeda precoCompraAntigo;
    Moeda precoCompraNovo;
    double nrCustoFinal_A_Antes = 0;  // wholesale final cost before
    double nrCustoFinal_V_Antes = 0;  // retail final cost before
};

// The header owns its lines; a new one has none (an empty list, never a
// missing one).
struct TRemarcacao {
    int codigo = 0;
    QDateTime dataHora;
    std::vector<TItemRemarcacao> itens;
    int cdOperador = 0;
};
