#pragma once
#include "domain/DOMCliente.h"
#include "platform/Moeda.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <memory>
#include <vector>

// Customers: a Pessoa of kind C and its Cliente row, on the main connection.
// Nothing here opens a transaction; database failures raise ErroBanco with
// the database's message.
class TDAOCliente {
public:
    // Null when no customer (kind C) has that code, or when it is inactive
    // and somenteAtivo is set. Fills the fields the load fills (isAtacado,
    // descontoPercentual, apelido, observacaoPrevenda, fator, dtFidelizacao,
    // ...), not the address. A customer without a Cliente row loads with no
    // discount, not wholesale and without a factor.
    static std::unique_ptr<TCliente> getCliente(int codigoCliente, bool somenteAtivo);
    // The active customer with the lowest code whose name contains
    // "consumidor" in any case; null when there is none.
    static std::unique_ptr<TCliente> GetClientePadrao();
    // Customers by name (a nameless one first); only those with an unpaid instalment when asked.
    static ListaClientes getClientesBoleto(bool somenteClientesComParcelasAbertas);
    // vlDescVista; 0 when NULL or when there is no Cliente row.
    static double getDescontoPercentual(int cdCliente);
    // The factor a price is multiplied by: 1 − discount / 100 (10 gives 0,9,
    // a surcharge of −5 gives 1,05); 1 when there is none.
    static double getPercentualDoPrecoComDescontoDecimal(int cdCliente);
    // A discount kept as text in Cliente.dsMotivo, to two decimals; 0 when
    // empty. Raises a message when the text is not a number.
    static Moeda getDescontoSiltrek(int codigoCliente);
    // The main address as one text (street, number, neighbourhood,
    // complement, city and state, each only when present); "" without one.
    static QString getEndereco(int cdCliente);
    // The nickname: P_Fisica.dsNaturalidade or P_Juridica.nmContato.
    static QString getApelido(int cdCliente);
    // Pessoa.Existir ('F' or 'J'); "" when there is no such person.
    static QString getTipoPessoa(int cdCliente);
    // Whether the customer's type name contains CREDIÁRIO, with or without
    // the accent, in any case.
    static bool isCliente_Crediario(const QString& cdPessoa);
    // True with motivo = Cliente.dsMotivo when the customer is restricted
    // (dsRestricao 'S' in any case); motivo is left alone otherwise.
    static bool possuiRestricaoPrevenda(int codigoCliente, QString& motivo);
    // Open instalments overdue beyond the shop's tolerance (Configuracao.
    // dsDiasAtrazo days before the server's date).
    static bool emAtraso(const TCliente& cliente);
    // Returned cheques not yet settled.
    static bool possuiChequeDevolvido(const TCliente& cliente);

    // The customer's net purchases from the first day to the last, both
    // whole days included: what its sales not cancelled took in cash-desk
    // sale entries other than customer credit, by the day of their moment,
    // less the lines of products excluded from loyalty on those sales, by
    // their issue day (each line once, however many entries paid its sale);
    // never below 0.
    static Moeda GetValorLiquidoComprasCliente(const QDate& dtInicial, const QDate& dtFinal,
                                               const TCliente& cliente);
    // Enrols the customer with the factor from the day of DataFidelizacao;
    // the object is not changed. A failure raises a plain Erro carrying the
    // database's message.
    static void FidelizaCliente(const TCliente& cliente, const TFator& fator, const QDateTime& DataFidelizacao);
    // Ends the enrolment: no factor and no enrolment date. Fails as
    // FidelizaCliente does.
    static void DesvincularClienteFidelidade(const TCliente& cliente);
};
