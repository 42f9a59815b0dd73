/*
 * Builds the payment part of the schema as plain data: a call returns a fresh list of Tabela
 * values and runs no SQL itself. Columns come from the Col helpers, and rates from
 * ColLoja::percentual. Keys and indexes refer to columns only by their text, so renaming a column
 * means changing it in those lists too.
 */
#include "schema/ColunasLoja.h"
#include "schema/Tabelas.h"

// Cards, cheques, the store's bank accounts and the charge types of store
// instalments. Only `Cheque` is written by the program; the others are
// reference tables that the shop's registrations fill.
QVector<Tabela> tabelasPagamento()
{
    using namespace Col;
    using ColLoja::percentual;
    using ColLoja::quantidade;
    // Designated initialisers must follow the order in which Tabela declares its members; a member
    // left out, such as indices for Filial, keeps its default. Every primary-key column is also
    // passed true, since a key cannot hold NULL. The two rate tables are keyed by card and parcela
    // together: card 3 may have rows for 2 and 6, but not a second row for 2.
    return {
        Tabela{.nome = "admCartao",
               .colunas = {inteiro("cdPessoa", true), inteiro("Prioridade")},
               .chavePrimaria = {"cdPessoa"}},
        Tabela{.nome = "Cheque",
               .colunas = {texto("nrCodigo", 5, true), data("DtCompensacao"), moeda("vlCheque"), data("dtcadastro"),
                           texto("dsstatus", 1), texto("dsDeb_Cred", 1), texto("dsCheque", 10), texto("nrConta", 10),
                           texto("dsMemo", 200), data("dtBompara"), inteiro("cdBanco"), inteiro("cdPessoa"),
                           texto("dscomp", 3), texto("dsAgencia", 10), texto("CpfCnpj", 20), data("dtAlteracao"),
                           texto("dsUsuario", 30), texto("dsVendedor", 40), texto("dsCorrentista", 35),
                           texto("dsNota", 40), texto("dsTel", 35), texto("dsSitCheque", 10)},
               .chavePrimaria = {"nrCodigo"},
               .indices = {{"IX_Cheque_Pessoa", {"cdPessoa"}}}},
        Tabela{.nome = "Conta",
               .colunas = {inteiro("cdConta", true), inteiro("cdBanco"), texto("nrConta", 20), texto("nrAgencia", 10),
                           bit("ativo")},
               .chavePrimaria = {"cdConta"},
               .indices = {{"IX_Conta_Banco", {"cdBanco", "nrAgencia"}}}},
        Tabela{.nome = "Filial", .colunas = {inteiro("cdPessoa", true)}, .chavePrimaria = {"cdPessoa"}},
        Tabela{.nome = "tb_TaxaCartaoParcelado",
               .colunas = {inteiro("cdCartao", true), inteiro("parcela", true), percentual("taxa")},
               .chavePrimaria = {"cdCartao", "parcela"}},
        Tabela{.nome = "tb_TaxaCartaoParceladoADM",
               .colunas = {inteiro("cdCartao", true), inteiro("parcela", true), percentual("taxa")},
               .chavePrimaria = {"cdCartao", "parcela"}},
        Tabela{.nome = "Tp_Cobranca",
               .colunas = {inteiro("cdCobranca", true), texto("dsDescricao", 50)},
               .chavePrimaria = {"cdCobranca"}},
    };
}
