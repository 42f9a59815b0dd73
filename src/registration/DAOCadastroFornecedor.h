#pragma once
#include "registration/CadastroFornecedor.h"
#include "registration/DAOCadastroCliente.h"

#include <optional>

// The statements of the supplier window, on the main connection. The writes
// run inside the caller's transaction and open none; every failure raises
// ErroBanco with the database's message.
class TDAOCadastroFornecedor {
public:
    // A new supplier: its code taken under the person codes' lock (set into
    // f.codigo), then Pessoa (kind F, stamped with dsUsuario and the server's
    // date), P_Fisica or P_Juridica, Fornecedor (I.R. 15 and resupply time 1
    // when blank), Endereco and, when a number was typed, its first Telefone
    // (code taken under the phone codes' lock).
    static void insere(TCadastroFornecedor& f, const QString& dsUsuario);
    // A stored supplier: both kind rows deleted and the current kind's
    // inserted, Pessoa, Endereco and Fornecedor (I.R. 15 and resupply time 30
    // when blank) rewritten; the registration date, the writer's stamp and
    // the phones untouched.
    static void altera(const TCadastroFornecedor& f);
    // The supplier's rows: its kind row, Endereco, Telefone, Fornecedor, Pessoa.
    static void exclui(int codigo, bool juridica);
    // What a deletion leaves of a supplier while products travel to the
    // cloud database: everything, inactive.
    static void desativa(int codigo);

    // Another supplier (kind F, code other than exceto) holding that CNPJ
    // (or CPF): code and name of the first found.
    static std::optional<ItemCodigo> fornecedorComDocumento(const QString& documento, bool juridica, int exceto);
    // Products naming the supplier as their maker.
    static int produtosDoFabricante(int codigo);

    // The kind rows of a stored supplier, for the data tab; fields of a
    // missing row stay empty.
    static TCadastroFornecedor documentos(int codigo, bool juridica);

    // The stored scores of a supplier (empty texts for NULL columns).
    static TAvaliacaoFornecedor avaliacao(int codigo);
    // The rating save: Ser = 'F' and the score columns of the supplier; with
    // comCriterios (any state but New) also the criteria's "s"/"n" letters
    // and the score columns the alteration names. Each score must be a whole
    // number ("15", "15,00"): any other refuses the save before the statement
    // with ErroBanco, as a database refusing the text in a whole-number
    // column would.
    static void gravaAvaliacao(int codigo, const TAvaliacaoFornecedor& a, bool comCriterios, bool criteriosMarcados);
};
