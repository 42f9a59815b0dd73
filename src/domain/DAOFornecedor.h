#pragma once
#include "domain/DOMFornecedor.h"

#include <memory>

// Suppliers: the supplier of a product, a supplier by code, the discount
// limit of a sale line and the quick registration. Reads raise the
// database's message; results belong to the caller. The freight type comes
// as the stored code in text; the facade turns it into "CIF"/"FOB".
class TDAOFornecedor {
public:
    // The supplier a product points to (Produto.cdPessoa): code, name,
    // payment form, freight code and the two discount limits. A product
    // without a supplier, or with a code that is no supplier, raises
    // "Fornecedor não encontrado!".
    static std::unique_ptr<DOMFornecedor::TFornecedor> getFornecedor(int codigoProduto);
    // A supplier (a person of kind 'F' with a Fornecedor row) with its terms,
    // its tax documents and its main address; "Fornecedor não encontrado!"
    // when there is none.
    static std::unique_ptr<DOMFornecedor::TFornecedor> getFornecedorPorCodigo(int codigoFornecedor);
    // The largest discount percentage for this customer on this product: the
    // product supplier's limit for the customer's kind (natural or legal
    // person). 100 (no limit) when the customer or the supplier is unknown,
    // or the limit is empty, zero or negative.
    static double GetLimiteDescontoFornecedor(int cdCliente, int cdProduto);
    // Registers a supplier at once from its name, kind, tax number (and, for
    // a company, state registration and corporate name) and main address, in
    // a transaction of its own: the caller must hold none. Answers the
    // supplier as stored; a failed registration leaves nothing behind and
    // raises "Fornecedor não encontrado!".
    static std::unique_ptr<DOMFornecedor::TFornecedor> inserirFornecedor(const DOMFornecedor::TFornecedor& fornecedor);
};
