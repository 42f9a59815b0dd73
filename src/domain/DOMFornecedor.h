#pragma once
#include "domain/DOMPessoa.h"
#include "domain/Fornecedor.h"
#include "platform/Moeda.h"

#include <QString>

// A supplier as a person (a Pessoa row with Ser 'F' and a Fornecedor row):
// the person's data and the commercial terms. The light list record of the
// same name is Fornecedor::TFornecedor.
namespace DOMFornecedor {

class TFornecedor : public TPessoa {
public:
    TFornecedor() { tipoPessoa = tpFornecedor; }
    // codigoFrete is the stored freight code as text, kept as its text.
    TFornecedor(int codigo, const QString& nome, const QString& formaPagamento, const QString& codigoFrete)
        : TFornecedor()
    {
        this->codigo = codigo;
        this->nome = nome;
        this->formaPagamento = formaPagamento;
        TipoFreteFornecedor = Frete::textoDoCodigo(codigoFrete);
    }

    QString formaPagamento;                 // Fornecedor.dsFormaPagamento
    // The stored code as text when it comes from the data access;
    // "CIF", "FOB" or "" once the facade has converted it.
    QString TipoFreteFornecedor;
    // Largest discount percentages on this supplier's products, for a
    // legal-person and a natural-person customer.
    Moeda descontoMaximoPessoaJuridica;     // Fornecedor.DescontoMaxPJuridica
    Moeda descontoMaximoPessoaFisica;       // Fornecedor.DescontoMaxPFisica
    QString dsFlag;                         // 'S' while the supplier row is active
};

}  // namespace DOMFornecedor
