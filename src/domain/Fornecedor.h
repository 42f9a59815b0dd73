#pragma once
#include <QString>

// Freight terms of a supplier, kept in Fornecedor.TipoFreteFornecedor as a
// code: 0 CIF, 1 FOB. Screens and lists show the text.
namespace Frete {

// "CIF" for 0, "FOB" for 1, "" for anything else (-1 means none).
inline QString texto(int codigo)
{
    if (codigo == 0) return QStringLiteral("CIF");
    if (codigo == 1) return QStringLiteral("FOB");
    return QString();
}

// The stored code read as text (as the data access hands it over): a text
// that is not a whole number counts as none.
inline QString textoDoCodigo(const QString& codigo)
{
    bool ok = false;
    const int n = codigo.trimmed().toInt(&ok);
    return texto(ok ? n : -1);
}

}  // namespace Frete

// The supplier as a line of a list: code, name and commercial terms.
//
// A supplier exists twice in this system. This light record serves the
// store-wide supplier lists; DOMFornecedor::TFornecedor is the full person
// (documents, address, discount limits) that product loading and the
// supplier search answer. They are different classes on purpose.
namespace Fornecedor {

struct TFornecedor {
    int codigo = 0;                // Pessoa.cdPessoa
    QString nome;
    QString formaPagamento;        // Fornecedor.dsFormaPagamento
    QString TipoFreteFornecedor;   // "CIF", "FOB" or ""

    TFornecedor() = default;
    // codigoFrete is the stored code as text; it is kept as its text.
    TFornecedor(int codigo, const QString& nome, const QString& formaPagamento, const QString& codigoFrete)
        : codigo(codigo), nome(nome), formaPagamento(formaPagamento),
          TipoFreteFornecedor(Frete::textoDoCodigo(codigoFrete))
    {
    }
};

}  // namespace Fornecedor
