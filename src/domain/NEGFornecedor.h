#pragma once
#include "domain/DAOFornecedor.h"

#include <memory>

// The business face of suppliers. The two reads hand the freight type over
// as its text ("CIF", "FOB" or ""); everything else forwards to
// TDAOFornecedor.
class TNEGFornecedor {
public:
    static std::unique_ptr<DOMFornecedor::TFornecedor> getFornecedor(int codigoProduto);
    static std::unique_ptr<DOMFornecedor::TFornecedor> getFornecedorPorCodigo(int codigoFornecedor);
    static double GetLimiteDescontoFornecedor(int cdCliente, int cdProduto)
    {
        return TDAOFornecedor::GetLimiteDescontoFornecedor(cdCliente, cdProduto);
    }
    // -1 (none) and any code but 0 and 1 give "".
    static QString getTipoFreteFornecedor(int TipoFreteFornecedor) { return Frete::texto(TipoFreteFornecedor); }
    static std::unique_ptr<DOMFornecedor::TFornecedor> inserirFornecedor(const DOMFornecedor::TFornecedor& fornecedor)
    {
        return TDAOFornecedor::inserirFornecedor(fornecedor);
    }
};
