#pragma once
#include "domain/DOMCliente.h"
#include "domain/DOMFuncionario.h"
#include "domain/ItemPrevenda.h"
#include "platform/Moeda.h"

#include <QDate>
#include <QString>
#include <memory>
#include <vector>

using ListaItensPrevenda = std::vector<std::shared_ptr<TItemPrevenda>>;

// A pre-sale: a document a salesperson prepares for a customer before the
// sale is settled at the till; with status 'O' it is a quote. It lives in
// Orcamento, IteOrcamento and MemoOrcamento. The document owns its customer
// and salesperson; its lines and the authoriser live as long as anyone holds
// them.
class TPrevenda {
public:
    double descontoPercentual = 0.0;  // discount of the whole document, percent; derived on load
    int numeroPrevenda = 0;           // nrOrcamento
    QDate dataEmissao;                // dtEmissao
    bool prevendaAberta = false;      // dsImpresso is not 'S'
    QString codigoFormaPagamento;     // dsFormatacao
    QString observacao;               // MemoOrcamento.dsMemo
    bool isOrcamento = false;         // dsImpresso 'O'
    std::unique_ptr<TCliente> Cliente;
    std::unique_ptr<TFuncionario> vendedor;  // Orcamento.cdPessoa
    int codigoDaLista = 0;            // cdLista as a number; -1 when it is not one
    int codigoDoProfissional = 0;     // cdProfissional; below 1 none
    int nrOrcamentoDia = 0;           // number of the day; below 1 none
    int simplesRemessa = 0;
    QString emUso;                    // dsEmUso, 'S' in use
    QString dsImpresso;               // 'N' open pre-sale, 'S' settled, 'O' quote
    QString turno;                    // cdTurno
    QString cdLista;                  // not filled by the loader
    QString tipoForracao;
    bool conferida = false;           // Conferido
    bool isAlteracao = false;         // the save alters an existing document (audit text only)
    std::shared_ptr<TFuncionario> Autorizador;  // who authorised an alteration (audit row only)
    int cdImportacao = 0;             // not stored by this framework
    bool dsVendaWeb = false;
    QString dsReferencia;
    QString isDescontoOculto;         // written into the audit text only
    Moeda vlTaxaEntrega;
    QString parcelasCartao;           // dsFPagamento
    Moeda vlValor;                    // total as stored

    ListaItensPrevenda itens;         // the lines, in their order

    // Sorts the lines in place by the configured print order: 0 code as
    // decimal text, 1 description, 2 internal reference, 3 shelf, 5 group
    // code as decimal text; texts compare ignoring case for a to z only; 4
    // and any other order leave the list as it is. Not stable. Answers
    // nothing meaningful.
    static bool ordenarItemsPrevenda(ListaItensPrevenda& lista, int ordenacao);
};
