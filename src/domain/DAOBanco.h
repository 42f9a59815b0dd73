#pragma once
#include "domain/DOMBanco.h"

#include <QString>
#include <memory>

// The shop's bank accounts (table Banco) and their two counters: the next
// our-number and the number of the last remittance file. Every statement
// picks the account by its bank number and the account text: the stored
// account, trimmed, equal to the text given, or equal to it followed by one
// check digit (with or without a "-" before it), since the issue window shows
// the account split from its digit.
class TDAOBanco {
public:
    // Never nothing: an empty object (numeroBanco empty) when no row matches.
    static std::unique_ptr<TBanco> getBanco(const QString& numeroBanco, const QString& contaCorrente);
    // Every account with an agency and an account, ordered by the bank's
    // name, read in one statement.
    static ListaBancos getBancos();
    // The current our-number as text; "0" for NULL or no row.
    static QString GetNossoNumero(const QString& numeroBanco, const QString& ContaCorrente);
    static void AtualizaNossoNumero(const QString& numeroBanco, const QString& ContaCorrente);
    // The our-number to use now, with the counter moved past it in the same
    // statement (UPDATE ... RETURNING), inside the caller's transaction, so
    // that two workstations never draw one number and a rolled-back issue
    // gives its number back. Empty when the account has no row.
    static QString TomaNossoNumero(const QString& numeroBanco, const QString& ContaCorrente);
    // Adds 1 to the remittance sequence in a transaction of its own (a
    // caller's transaction open on the main connection is a programming
    // error); any failure, no row included, raises the sequence error with
    // the rows changed, the account and the cause.
    static void AtualizaSequencialRemessa(const QString& numeroBanco, const QString& ContaCorrente);
    static int GetSequencialRemessa(const QString& numeroBanco, const QString& ContaCorrente);
    static QString getNomeBanco(int codigo);

    // The agency and account of a row split by bank number into the
    // account's agency, account and their digits.
    static void divideAgenciaConta(TBanco& banco, const QString& cdAgencia, const QString& contaCorrente);
};
