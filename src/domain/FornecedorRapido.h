#pragma once
#include <QString>

class TPessoa;

// The rows a quick supplier or maker registration writes: Pessoa (kind 'F',
// active, registered today by the workstation's date), an active Fornecedor
// row with no terms, the P_Fisica or P_Juridica row and the main Endereco.
// Runs inside the caller's transaction and answers the new code, the first
// free one after the largest (1 on an empty table).
namespace FornecedorRapido {

struct Documentos {
    QString cpfCnpj;              // dsCPF or CGC
    QString dsInscricaoEstadual;  // a company's; empty writes NULL
    QString nmRazao;              // a company's; empty writes NULL
};

int insere(const TPessoa& pessoa, const Documentos& documentos);

}  // namespace FornecedorRapido
