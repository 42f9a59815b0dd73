#pragma once
#include "platform/Moeda.h"

#include <QDate>
#include <QString>
#include <optional>

// The customer the order window finds by a phone: one person with its
// address, the neighbourhood of that address and the phone that matched.
struct TClienteTelefone {
    int cdPessoa = 0;
    QString nmPessoa;
    QString nmLogradouro;
    QString nrNumero;
    QString dsBairro;       // the neighbourhood's name; empty without one
    QString dsCep;
    QString dsComplemento;
    Moeda vlTaxa;           // the neighbourhood's delivery fee; 0 without one
    QString cdMunicipio;    // the neighbourhood's municipality
    QString cdBairro;       // empty without a neighbourhood
    int cdTelefone = 0;
    QString dsCpf;          // a natural person's CPF; empty otherwise
};

// A customer registered on the spot by the order window (or brought up to
// date), as its fields hold it.
struct TClienteRapido {
    int codigo = 0;     // the code shown; 0 (or a code that names no person) registers a new customer
    bool balcao = false;  // the counter's registration, else the delivery's
    QString nome;
    QString documento;  // the digits of the CPF/CNPJ field: 14 make a company
    QString telefone;
    // the main address: empty texts and codes for the counter
    QString logradouro;
    QString numero;
    QString complemento;
    QString cep;          // digits
    QString bairro;       // the neighbourhood's name as chosen
    QString cdMunicipio;  // empty: NULL
    QString cdBairro;     // empty: NULL
    // who and when, and the store's city and state for a new address
    QDate dtCadastro;
    QString dsUsuario;
    int cdUsuario = 0;
    QString cidade;
    QString uf;
};

// The order window's reads and writes of its customer, on the main
// connection. Database failures raise ErroBanco with the database's message.
class TDaoClientePedido {
public:
    // The consumer customer: never written by a registration.
    static constexpr int kConsumidor = 1;

    // The person whose phone number is LIKE `padrao` (its "%" and "_" as
    // typed), limited to cdPessoa when given: persons of any kind, only with
    // an address row. Of several, the lowest code, its main address and its
    // lowest matching phone. One read.
    static std::optional<TClienteTelefone> BuscaPorTelefone(const QString& padrao, std::optional<int> cdPessoa);
    // Whether any person has a phone number LIKE `padrao`, address or not.
    static bool ExistePessoaComTelefone(const QString& padrao);
    // The customer's highest order number, whatever its flag; nothing when
    // the customer has no order.
    static std::optional<int> UltimoPedido(int cdCliente);

    // Registers the customer or brings it up to date, inside the caller's
    // transaction, and answers its code. The consumer customer is left as
    // it is. A new customer takes the next person and phone codes under
    // their tables' code locks (never the consumer's code), with its person,
    // customer, document, address and phone rows. A stored one gets its name,
    // the user stamp and, when digits were typed, its kind and the document
    // row of that kind (updated in place, or added), the other kind's row
    // deleted only when the kind changed; the delivery's also its employee in
    // charge and its address rows. Its phones stay as they are.
    static int SalvaCliente(const TClienteRapido& cliente);
};
