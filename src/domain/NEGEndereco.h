#pragma once
#include "domain/DAOEndereco.h"

// The address operations as windows and other facades call them.
class TNEGEndereco {
public:
    // The main address with its street, complement, neighbourhood and city
    // made safe for the receipts and exchange files: accents and the
    // characters & < > taken out, double quotes as &quot;, apostrophes blank.
    static TEndereco GetEnderecoPrincipal(int cdPessoa);
    static std::optional<TEndereco> GetEnderecoEntrega(int cdPessoa) { return TDAOEndereco::GetEnderecoEntrega(cdPessoa); }
    static Moeda GetTaxaEntrega(int cdBairro) { return TDAOEndereco::GetTaxaEntrega(cdBairro); }
    // A failure reaches the caller with the database's message; the caller's
    // transaction decides what stays.
    static void SalvaEnderecoEntrega(const TEndereco& Endereco, bool overWrite)
    {
        TDAOEndereco::SalvaEnderecoEntrega(Endereco, overWrite);
    }
    static void AlteraEnderecoPrincipal(const TEndereco& Endereco) { TDAOEndereco::AlteraEnderecoPrincipal(Endereco); }
    static int GetCdBairro(const QString& dsBairro) { return TDAOEndereco::GetCdBairro(dsBairro); }
    static int GetCdMunicipio(const QString& dsCidade) { return TDAOEndereco::GetCdMunicipio(dsCidade); }

    // A typed address is complete: false with the first missing field's
    // message in mensagemErro, true with mensagemErro empty. Which of the
    // neighbourhood's code or name is required follows the shop's delivery
    // switch. A text of blanks counts as filled.
    static bool ValidaCamposEndereco(const TEndereco& Endereco, QString& mensagemErro);
};
