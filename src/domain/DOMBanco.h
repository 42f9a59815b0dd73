#pragma once
#include "platform/Moeda.h"

#include <QString>
#include <memory>
#include <vector>

// One bank account of table Banco that boletos are drawn on, with what the
// boleto engine needs to know of it. Identified by (numeroBanco, conta).
// Loaded by TDAOBanco; a new one is empty.
struct TBanco {
    QString instrucoes;             // printed on the boleto
    QString especie;                // document kind
    QString localPgto;              // place-of-payment text
    Moeda jurosDia;                 // daily interest, a percentage
    QString nomeCedente;            // the payee's name on the boleto
    QString nossoNumero;            // the account's next our-number, or a boleto's own
    QString aceite;                 // "S": the boleto carries acceptance
    QString moeda;
    QString numeroBanco;            // cdBanco as "000"
    QString layoutRemessa;
    int layoutBoleto = 0;           // 0 standard, 1 booklet, 2 invoice, 3 delivery
    Moeda multaAtraso;              // late fine, a percentage
    QString conta;                  // split from ContaCorrente by bank
    QString carteira;
    QString cadastroBanco;          // the payee's code (agreement) at the bank
    QString agencia_codigoCedente;  // agency/payee code; transmission code of bank 33
    QString sequencialRemessa;      // "0000000"
    QString agencia;                // split from cdAgencia by bank
    QString nomeBanco;
    QString digitoConta;
    QString digitoAgencia;
    QString tipoBoleto;             // "S": SICOB collection of bank 104
    QString cpfCnpjCedente;         // empty: the store's own
    QString modaliddade;
    QString caminhoRemessaBanco;    // the bank software's folder for remittance copies
    bool semRegistro = false;
    bool emiteProtesto = false;
    int tipoNomeClienteBoleto = 0;  // 0: a legal person's name, else its corporate name
    bool GeraRemessa = false;
    int diasBaixa = 0;              // days after due at which an unprotested boleto is written off
    QString edi7;                   // EDI code of bank 047's remittance file name
    QString dsTipoCedente;          // "7": the newer layout of bank 104
};

using ListaBancos = std::vector<std::unique_ptr<TBanco>>;
