#pragma once
#include "domain/DOMPessoa.h"

#include <QList>
#include <QString>
#include <memory>
#include <vector>

using ListaPessoas = std::vector<std::unique_ptr<TPessoa>>;

// Persons of every kind in Pessoa, P_Fisica, P_Juridica, Endereco, Telefone
// and Cliente, on the main connection. Results are new objects the caller
// owns. Database failures raise ErroBanco with the database's message.
class TDAOPessoa {
public:
    // Never null: a code without a row gives a person with codigo -1, no
    // address and no region. A person without a Cliente row has empty
    // dsRestricao, dsMotivo and nomeFuncionario. A legal person carries its
    // registration date in dtNascimento and its corporate name in razaoSocial.
    static std::unique_ptr<TPessoa> getPessoa(int codigo);
    // Code and name only; code 0 and an empty name when there is no row.
    static TPessoaDelivery getPessoa(int codigo, bool isApp);
    // Every person of those kinds, each fully loaded.
    static ListaPessoas getPessoas(TTiposPessoas pessoas);
    // Active persons of those kinds with a name, whose name begins with `nome`
    // (ignoring case; every one when `nome` is empty), in code order.
    static QList<TPessoaDelivery> getPessoas(TTiposPessoas pessoas, bool isApp, const QString& nome);
    // The three searches below answer the lowest code when several match.
    // The person with exactly that phone number; raises "Pessoa não
    // encontrada" when there is none. Only the name, code, tax number, kind,
    // natural/legal flag and address are filled.
    static std::unique_ptr<TPessoa> getPessoaPorTelefone(const QString& telefone);
    // By the digits of a CPF (11 digits, P_Fisica) or CNPJ (any other count,
    // P_Juridica), among active persons of those kinds (any kind for an
    // empty set). Never null: codigo -1 when none matches.
    static std::unique_ptr<TPessoa> getPessoaPorCPFCNPJ(const QString& Cpf_CNPJ, TTiposPessoas pessoas);
    // By the whole name, compared ignoring case. Never null: codigo -1 when
    // none matches.
    static std::unique_ptr<TPessoa> getPessoaPorNome(const QString& nome);
    // Marks the person inactive and writes its audit row, dated by this
    // workstation's clock, inside the caller's transaction. A failure of
    // either statement raises ErroBanco with the database's message: the
    // caller's transaction then undoes both.
    static bool inativarPessoaporCodigo(int cdPessoa, int cdOperador);
    // Persons waiting to be sent to the outside system: active ones when
    // situacao is "A", inactive ones otherwise, ordered by name (nameless first). A row
    // flagged "E" (deleted) gives an empty person; each carries flag and
    // cdImportacao.
    static ListaPessoas getPessoasParaSincronizacao(TTiposPessoas pessoas, const QString& situacao);
    // The next free person code: the highest plus one, 1 for an empty table.
    // Taken under the table's code lock (Dialeto::travaTabela), so only inside
    // the transaction that inserts with it.
    static int GetUltimoCodigoPessoa();
    // Inserts a new person with the next code (set into pessoa.codigo), its
    // details, phones, main address and, for a customer, its Cliente row.
    // Runs in the caller's transaction, or in one of its own when the caller
    // holds none, so a failure leaves nothing behind. Raises "Erro ao salvar
    // pessoa. " followed by the database's message.
    static void SalvarPessoa(TPessoa& pessoa);
    // Rewrites a stored person keyed by pessoa.codigo. Empty texts and a
    // commission of 0 keep what is stored; phones never read are read first
    // and written back. Transaction as in SalvarPessoa; raises the database's
    // message.
    static void AlterarPessoa(TPessoa& pessoa);
};

namespace PessoaSql {
// The kinds' letters as a list of quoted constants for an IN clause ("'C','U'").
// The letters are constants of the program. Raises Erro when the set selects
// no letter (empty, or only tpCredor).
QString letrasIn(TTiposPessoas pessoas);
}  // namespace PessoaSql
