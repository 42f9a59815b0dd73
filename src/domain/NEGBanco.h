/*
 * Gives callers one static entry to the bank accounts kept by TDAOBanco. It adds no check, state
 * or transaction of its own, so results and exceptions arrive just as the data layer produces
 * them. Apart from the full list and the bank's name, an account is addressed by bank number plus
 * account number.
 */
#pragma once
#include "domain/DAOBanco.h"

// The bank accounts as the boleto code reaches them; each forwards.
class TNEGBanco {
public:
    static std::unique_ptr<TBanco> getBanco(const QString& numeroBanco, const QString& contaCorrente)
    {
        return TDAOBanco::getBanco(numeroBanco, contaCorrente);
    }
    static ListaBancos getBancos() { return TDAOBanco::getBancos(); }
    static QString GetNossoNumero(const QString& numeroBanco, const QString& ContaCorrente)
    {
        return TDAOBanco::GetNossoNumero(numeroBanco, ContaCorrente);
    }
    static void AtualizaNossoNumero(const QString& numeroBanco, const QString& ContaCorrente)
    {
        TDAOBanco::AtualizaNossoNumero(numeroBanco, ContaCorrente);
    }
    static QString TomaNossoNumero(const QString& numeroBanco, const QString& ContaCorrente)
    {
        return TDAOBanco::TomaNossoNumero(numeroBanco, ContaCorrente);
    }
    static void AtualizaSequencialRemessa(const QString& numeroBanco, const QString& ContaCorrente)
    {
        TDAOBanco::AtualizaSequencialRemessa(numeroBanco, ContaCorrente);
    }
    // GerarArquivoRemessa reads this after the optional update, so the moved number is the one
    // handed to the file writer.
    static int GetSequencialRemessa(const QString& numeroBanco, const QString& ContaCorrente)
    {
        return TDAOBanco::GetSequencialRemessa(numeroBanco, ContaCorrente);
    }
    static QString getNomeBanco(int codigo) { return TDAOBanco::getNomeBanco(codigo); }
};
