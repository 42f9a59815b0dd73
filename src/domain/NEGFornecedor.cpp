/*
 * Loads a supplier by product or by its own code and sends both results through one helper, so the
 * freight type reaches callers in one form.
 */
#include "domain/NEGFornecedor.h"

namespace {

std::unique_ptr<DOMFornecedor::TFornecedor> comFreteEmTexto(std::unique_ptr<DOMFornecedor::TFornecedor> f)
{
    // The field holds the code before this line and its text after it, so convert a supplier only
    // once.
    f->TipoFreteFornecedor = Frete::textoDoCodigo(f->TipoFreteFornecedor);
    return f;
}

}  // namespace

std::unique_ptr<DOMFornecedor::TFornecedor> TNEGFornecedor::getFornecedor(int codigoProduto)
{
    return comFreteEmTexto(TDAOFornecedor::getFornecedor(codigoProduto));
}

std::unique_ptr<DOMFornecedor::TFornecedor> TNEGFornecedor::getFornecedorPorCodigo(int codigoFornecedor)
{
    return comFreteEmTexto(TDAOFornecedor::getFornecedorPorCodigo(codigoFornecedor));
}
