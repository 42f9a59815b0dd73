#pragma once
#include "domain/DOMEndereco.h"
#include "domain/DOMRegiao.h"
#include "domain/DOMTelefone.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <initializer_list>
#include <optional>

// The kind of party a person is. The order is each member's bit in
// TTiposPessoas; the letters are those of Pessoa.Ser.
enum TTipoPessoa : std::uint8_t {
    tpCliente,        // C
    tpFuncionario,    // U: employee, and user of the system
    tpFornecedor,     // F
    tpFabricante,     // F too: a maker reads back as a supplier
    tpCartao,         // T: card company
    tpFilial,         // I: branch of the company
    tpTransportador,  // P: carrier
    tpCredor,         // no letter: never saved, selects nothing
};

// A set of kinds, one bit per member.
class TTiposPessoas {
public:
    constexpr TTiposPessoas() = default;
    constexpr TTiposPessoas(std::initializer_list<TTipoPessoa> tipos)
    {
        for (TTipoPessoa t : tipos) inclui(t);
    }
    constexpr TTiposPessoas& inclui(TTipoPessoa t)
    {
        m_bits = std::uint8_t(m_bits | bit(t));
        return *this;
    }
    constexpr TTiposPessoas& exclui(TTipoPessoa t)
    {
        m_bits = std::uint8_t(m_bits & ~bit(t));
        return *this;
    }
    constexpr bool contem(TTipoPessoa t) const { return (m_bits & bit(t)) != 0; }
    constexpr bool vazio() const { return m_bits == 0; }
    constexpr std::uint8_t bits() const { return m_bits; }
    constexpr bool operator==(const TTiposPessoas&) const = default;

private:
    static constexpr std::uint8_t bit(TTipoPessoa t) { return std::uint8_t(1u << unsigned(t)); }
    std::uint8_t m_bits = 0;
};

// The letter a kind is written with and filtered by; "" for tpCredor.
QString letraTipoPessoa(TTipoPessoa tipo);
// The kind a stored letter reads back as: F is always a supplier, and any
// letter that is none of C, U, F, T, I, P reads as a customer.
TTipoPessoa tipoPessoaDaLetra(const QString& ser);
// The letters a set selects, in the order the person statements list them
// (C, U, P, F, F, T, I); tpCredor adds none, so a set of only tpCredor
// selects no letter. Suppliers and makers share F: a filter on either finds
// both.
QStringList letrasTiposPessoas(TTiposPessoas tipos);

// The natural- or legal-person details a save writes to P_Fisica or
// P_Juridica. The loads leave it empty and fill the person's own fields.
struct TPessoaFisicaJuridica {
    QString nmContato;            // P_Juridica: contact person, a company's nickname
    QString dsInscricaoEstadual;  // P_Fisica or P_Juridica
    QString dsTelefContato;       // P_Juridica
    QString nmRazao;              // P_Juridica: corporate name
    QString dsNaturalidade;       // P_Fisica: a natural person's nickname
    QDate dtNascimento;           // P_Fisica
    QString dsCPF;                // P_Fisica
    QString dsRamalContato;       // P_Juridica
    QString dsIdentidade;         // P_Fisica: identity card number
    QString CGC;                  // P_Juridica: the CNPJ
};

// Any party the shop deals with (a row of Pessoa and its side tables):
// customer, employee, supplier, maker, card company, branch or carrier.
// Plain data: loading and saving belong to the data-access classes. A person
// owns what is attached to it (details, address, region, phones). Customers,
// employees, suppliers, makers and carriers derive from it, so lists hold
// persons by pointer and destroy them through this class.
class TPessoa {
public:
    // Empty texts, zero numbers, false switches, no address, no region, no
    // phones read yet, kind tpCliente; the natural/legal details exist at once.
    TPessoa() = default;
    virtual ~TPessoa() = default;
    TPessoa(const TPessoa&) = delete;
    TPessoa& operator=(const TPessoa&) = delete;

    QString nome;                        // Pessoa.nmPessoa (40 characters are written)
    int codigo = 0;                      // Pessoa.cdPessoa; -1 from a load that found nothing
    std::optional<TEndereco> endereco;   // the main address
    QString razaoSocial;                 // corporate name of a legal person
    bool isPessoaFisica = false;         // Existir 'F' (true) or 'J'
    TTipoPessoa tipoPessoa = tpCliente;  // Pessoa.Ser
    QString telefone;                    // one number as text; nothing fills it
    TPessoaFisicaJuridica pessoaFisicaJuridica;
    QString flag;                        // SINCRONIZACliente.Flag
    int cdImportacao = 0;                // SINCRONIZACliente.cdImportacao
    QString apelido;                     // nickname
    bool ativo = false;                  // Pessoa.dsAtivo 'S'
    QDate dtCadastro;                    // registration date
    QDateTime dtAlteracao;               // last alteration
    QString dsObservacao;                // Pessoa.dsMemo
    QString dsInscricaoEstadual;         // state registration
    QString dsEmailNFE;                  // e-mail for electronic invoices
    QString nomeFuncionario;             // employee who serves this customer
    QString dsEmail;
    QString formaRecebimento;            // Pessoa.dsTipoRecebimento
    QString dsHomePage;
    QString dsUsuario;                   // Pessoa.dsUsuario as kept
    double vlComissao = 0.0;             // commission rate
    bool dsIndIEDest = false;            // stored as 1 or 0
    QString dsMotivo;                    // reason of the customer's restriction
    QString dsRestricao;                 // 'S' when the customer is restricted
    QDate dtNascimento;                  // birth date; a company's registration date
    std::optional<TRegiao> regiao;       // the customer's delivery region

    // The tax number (CPF or CNPJ) as assigned, without leading and trailing
    // blanks; blanks inside stay.
    const QString& CPF_CNPJ() const { return m_CPF_CNPJ; }
    void setCPF_CNPJ(const QString& valor) { m_CPF_CNPJ = valor.trimmed(); }

    // The person's phones. The first read asks the phone facade for those of
    // `codigo` (an empty list when there are none) and keeps them; later
    // reads return the same list without asking again.
    QList<TTelefone>& telefones();
    // Replaces the list; no read of the database follows.
    void setTelefones(QList<TTelefone> lista) { m_telefones = std::move(lista); }

private:
    QString m_CPF_CNPJ;
    std::optional<QList<TTelefone>> m_telefones;
};

// One customer type (a row of TpCliente).
struct TDOMTipoCliente {
    int codigo = 0;  // TpCliente.cdCodigo
    QString tipo;    // TpCliente.nmTipo
};
using ListaTiposCliente = QList<TDOMTipoCliente>;

// A person reduced to code and name, for short lists.
struct TPessoaDelivery {
    int codigo = 0;
    QString nome;
};
