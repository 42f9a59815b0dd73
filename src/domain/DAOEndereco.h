#pragma once
#include "domain/DOMEndereco.h"
#include "platform/Moeda.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

// Reads and writes of a person's main address (Endereco), a customer's
// delivery address (EnderecoEntrega) and the neighbourhood fee (Bairro).
// Nothing here opens a transaction: a save runs inside the caller's.
// Database failures reach the caller as ErroBanco with the database's message.
class TDAOEndereco {
public:
    // Never absent: a person without a main address gets an empty one.
    static TEndereco GetEnderecoPrincipal(int cdPessoa);
    // The main addresses of a list of persons in one statement, each read as
    // GetEnderecoPrincipal reads it; a person without one is left out.
    static QHash<int, TEndereco> GetEnderecosPrincipais(const QList<int>& cdPessoas);
    // Nothing when the customer has no delivery address.
    static std::optional<TEndereco> GetEnderecoEntrega(int cdPessoa);
    // 0 for an unknown neighbourhood (0 and -1 mean none) or one without a fee.
    static Moeda GetTaxaEntrega(int cdBairro);
    // With overWrite an existing row is updated and keeps its nrPedidoApp and
    // CpfCnpj; otherwise a row is inserted with every column.
    static void SalvaEnderecoEntrega(const TEndereco& Endereco, bool overWrite);
    static void AlteraEnderecoPrincipal(const TEndereco& Endereco);
    // Codes by the whole name, compared as the shop's database compares text
    // (ignoring case); 0 when there is none, the lowest code when several
    // share the name (on both engines: PostgreSQL keeps no order by itself).
    static int GetCdBairro(const QString& dsBairro);
    static int GetCdMunicipio(const QString& dsCidade);
};
