#pragma once
#include <QString>
#include <optional>

// The lookups of the four code fields of the product window's "Geral" tab,
// on the main connection. Each answers only when exactly one row matches the
// code: a code that is not registered (or matches twice) answers nothing.
namespace DAOCodigosProduto {

struct FornecedorCodigo {
    QString nome;
    QString uf;
};
// A person of kind 'F' with its supplier row and its address row.
std::optional<FornecedorCodigo> fornecedor(int cdPessoa);
// A supplier whose Fornecedor.dsFlag is 'S'.
std::optional<QString> fabricante(int cdPessoa);
std::optional<QString> grupo(int cdGrupo);
// Only a subgroup of that group.
std::optional<QString> subGrupo(int cdGrupo, int cdSubGrupo);

}  // namespace DAOCodigosProduto
