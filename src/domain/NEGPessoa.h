#pragma once
#include "domain/DAOPessoa.h"

// The person operations as windows call them: each forwards to TDAOPessoa
// with its failures unchanged; the save adds its audit row.
class TNEGPEssoa {
public:
    static std::unique_ptr<TPessoa> getPessoa(int codigo) { return TDAOPessoa::getPessoa(codigo); }
    static ListaPessoas getPessoas(TTiposPessoas pessoas) { return TDAOPessoa::getPessoas(pessoas); }
    static QList<TPessoaDelivery> getPessoas(TTiposPessoas pessoas, bool isApp, const QString& nome)
    {
        return TDAOPessoa::getPessoas(pessoas, isApp, nome);
    }
    static std::unique_ptr<TPessoa> getPessoaPorTelefone(const QString& telefone)
    {
        return TDAOPessoa::getPessoaPorTelefone(telefone);
    }
    static std::unique_ptr<TPessoa> getPessoaPorCPFCNPJ(const QString& Cpf_CNPJ, TTiposPessoas pessoas)
    {
        return TDAOPessoa::getPessoaPorCPFCNPJ(Cpf_CNPJ, pessoas);
    }
    static std::unique_ptr<TPessoa> getPessoaPorNome(const QString& nome) { return TDAOPessoa::getPessoaPorNome(nome); }
    // Raises the database's message when either statement fails; the caller
    // runs it inside its transaction so the deactivation and its audit row
    // stand or fall together.
    static bool inativarPessoaporCodigo(int cdPessoa, int cdOperador)
    {
        return TDAOPessoa::inativarPessoaporCodigo(cdPessoa, cdOperador);
    }
    static ListaPessoas getPessoasParaSincronizacao(TTiposPessoas pessoas, const QString& situacao)
    {
        return TDAOPessoa::getPessoasParaSincronizacao(pessoas, situacao);
    }
    // Saves the new person and writes the audit row "Cadastro de cliente"
    // (option "1", the new code, the given user) in the same transaction:
    // the caller's, or one of its own when the caller holds none.
    static void SalvarPessoa(TPessoa& pessoa, int cdUsuarioLogado);
    static void AlterarPessoa(TPessoa& pessoa) { TDAOPessoa::AlterarPessoa(pessoa); }
};
