#pragma once
#include "domain/DOMAmbiente.h"
#include "domain/Produto.h"
#include "platform/Moeda.h"

#include <QString>
#include <memory>
#include <optional>

// One line of a pre-sale or quote: the product it sells, with what the line
// adds. The product's rows (unit, group, tax rates, classification,
// supplier) are shared with the product it was built from.
class TItemPrevenda : public TDOMProduto {
public:
    // An empty line: no product loaded.
    TItemPrevenda() = default;
    // A line of the product with that code, loaded from the local database.
    // Raises Erro "Produto <code> não encontrado." when there is none.
    explicit TItemPrevenda(int codigoProduto);

    // Marks a line that is being let go: no quantity or price, and the
    // product's own marks.
    void destruir()
    {
        quantidade = 0.0;
        precoVenda = Moeda();
        TDOMProduto::destruir();
    }

    Moeda precoVenda;                   // net unit price (IteOrcamento.vlPreco)
    double quantidade = 0.0;            // nrQtd
    double fatorConversao = 0.0;        // nrFatorConversao: unit conversion factor
    QString lote;                       // nrLote
    QString tipoForro;                  // lining type of the line
    QString cfop;                       // dsCFOP
    bool cancelado = false;             // dsSituacao 'C'
    std::optional<TAmbiente> ambiente;  // cdAmbiente
    Moeda precoBruto;                   // gross unit price (IteOrcamento.vlDesconto holds it)
    Moeda SubTotal;                     // free for callers; not stored
    int cdFabricanteLote = 0;           // maker of the batch (IteOrcamento.cdpessoa); 0 none
    bool itemLinhaDestacada = false;    // free for callers
    bool Promocao_desconto_Item = false;  // the line carries its own discount (descontoItem)
    bool itemPromocao = false;          // sold at a promotion price
    QString localEntrega;               // "description | id" of the delivery place; empty none
};
