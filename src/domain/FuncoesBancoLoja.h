#pragma once
#include "domain/DOMEndereco.h"
#include "platform/Conexao.h"

#include <QList>
#include <QString>
#include <QStringList>

// The functions of the shop's database that the order lists and the store's
// reports call (dbo.Get_Endereco_Orcamento, dbo.Telefones and
// dbo.formatarCNPJCPF), kept
// here as our own with the same names and results. Each is offered twice: for
// one order or person, and as SQL that a list statement puts into its own
// text, so a list of orders stays one statement. The SQL forms are written
// in code from column expressions the caller passes (never user text) and
// bind no values of their own.

// The address rows an order of kind tipoEndereco uses for the customer
// cdCliente: kind 1 (delivery elsewhere) the customer's EnderecoEntrega row,
// or the main Endereco rows when the customer has none; any other kind the
// main Endereco rows. Each row carries cdPessoa, cdBairro and the street
// columns; no row when the customer has no such address. Main rows come in
// the order of their cdEndereco.
QList<TEndereco> Get_Endereco_Orcamento(int tipoEndereco, int cdCliente);

// The same rows joined to every order of a list statement, as the shop's
// statements cross-applied the function: placed in the FROM clause after the
// order's table, with its condition among the WHERE terms (an order whose
// customer has no such address drops out of the list). The columns are read
// through coluna().
class TEnderecoOrcamentoSql {
public:
    // apelido prefixes the aliases of the joined tables; tipoEndereco and
    // cdCliente are the order's column expressions ("O.tipoEndereco"). The
    // addresses are looked up order by order on both engines (see
    // Dialeto::juncaoPorLinha).
    TEnderecoOrcamentoSql(const QString& apelido, const QString& tipoEndereco, const QString& cdCliente, Motor motor);

    const QString& juncao() const { return m_juncao; }
    const QString& condicao() const { return m_condicao; }
    // The expression of one of colunas(); any other name is a programming
    // error (std::logic_error).
    QString coluna(const QString& nome) const;
    // cdPessoa, cdBairro, nmLogradouro, nrNumero, dsComplemento, dsBairro,
    // dsCidade, dsUF, dsCep.
    static const QStringList& colunas();

private:
    QString m_entrega;
    QString m_principal;
    QString m_juncao;
    QString m_condicao;
};

// The person's phone numbers joined by ", " in the order they were
// registered; empty when there are none.
QString Telefones(int cdPessoa);
// The same as an expression of a list statement (empty text, never NULL);
// cdPessoa is a column expression of that statement.
QString TelefonesSql(const QString& cdPessoa, Motor motor);

// dbo.formatarCNPJCPF as an expression of a statement: the tax number
// `documento` (a column expression written in code) as FormataCpfCnpj writes
// it, 11 characters as a CPF, 14 as a CNPJ, anything else without ".", "-"
// and "/". NULL stays NULL.
QString formatarCNPJCPF(const QString& documento);
