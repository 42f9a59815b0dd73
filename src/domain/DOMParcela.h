#pragma once
#include "domain/DOMPessoa.h"
#include "platform/Moeda.h"

#include <QDate>
#include <QList>
#include <QString>
#include <memory>

// Receivable instalments select cost kinds 'C', payable ones 'D'.
enum class TTipoParcela { tpReceber, tpPagar };

// One open instalment of a sale document (Parcela with its Lancto), as the
// boleto issue works with it. The debtor is shared, not owned: every
// instalment of one load points at the customer the caller gave.
struct TParcela {
    Moeda desconto;               // Parcela.vlDesconto
    Moeda acrescimo;              // the document's Lancto.vlAcrescimo
    Moeda valor;                  // vlValor + vlAcrescimo of the instalment
    QString numeroBoleto;         // Parcela.dsBoleto
    QString documento;            // Parcela.dsDocumento
    QDate vencimento;
    Moeda amortizado;
    QDate emissao;                // Lancto.dtEmissao
    Moeda saldo;                  // (vlValor + vlAcrescimo) − (vlAmortizado + vlDesconto)
    QString lancamento;           // dsLancamento
    QString parcela;              // nrParcelas
    QString dsStatus;
    bool selecionadaParaBoleto = false;
    std::shared_ptr<const TPessoa> pessoa;
    QString observacao;           // Parcela.dsObservacao
};

using ListaParcelas = QList<TParcela>;
