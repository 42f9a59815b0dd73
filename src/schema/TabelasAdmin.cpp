#include "schema/ColunasLoja.h"
#include "schema/Tabelas.h"

Tabela tabelaConfiguracao();  // TabelasAdminConfiguracao.cpp

// Users and their permission rows, the configuration row and the tables its
// save writes beside it, and the fiscal reference tables the configuration
// window reads.
QVector<Tabela> tabelasAdmin()
{
    using namespace Col;
    using ColLoja::percentual;
    using ColLoja::quantidade;
    return {
        // One row per login. The stored password is an Argon2id string, or the
        // legacy six-character scramble until that password is changed.
        Tabela{.nome = "Senha",
               .colunas = {texto("dsNome", 10, true), inteiro("cdPessoa"), texto("dsSenha", 128), texto("dsskin", 50)},
               .chavePrimaria = {"dsNome"},
               .indices = {{"IX_Senha_Pessoa", {"cdPessoa"}}}},
        // One row per item a user holds, keyed by the login and the stored
        // password together; other programs may leave duplicates, so no key.
        Tabela{.nome = "Permissao",
               .colunas = {texto("dsNome", 10), texto("dsSenha", 128), inteiro("nrTag"), texto("dsIncluir", 1),
                           texto("dsAlterar", 1), texto("dsExcluir", 1), texto("dsVisualizar", 1),
                           texto("dsImprimir", 1), texto("dsBaixa", 1)},
               .indices = {{"IX_Permissao_Usuario", {"dsNome", "dsSenha"}}}},
        tabelaConfiguracao(),
        // The store's accountant; the configuration save inserts it without a key.
        Tabela{.nome = "Contabilista",
               .colunas = {identidade("CDCODIGO"), texto("NMPESSOA", 100), texto("DSCPF", 11), texto("DSCRC", 15),
                           texto("DSCNPJ", 14), texto("DSCEP", 8), texto("DSENDERECO", 60), texto("NRNUMERO", 10),
                           texto("DSCOMPLEMENTO", 60), texto("DSBAIRRO", 60), texto("DSFONE", 13),
                           texto("DSFAX", 13), texto("DSEMAIL", 100), texto("dsEmailXML", 100),
                           ColLoja::municipio("COD_MUN"), texto("DSCIDADE", 60), texto("DSUF", 2)}},
        // Next consumer-invoice number per series; rows are only updated.
        Tabela{.nome = "SequencialNFC",
               .colunas = {texto("nrSerie", 2, true), inteiro("nrNFC")},
               .chavePrimaria = {"nrSerie"}},
        Tabela{.nome = "CodigoST",
               .colunas = {texto("dsSituacaoTributaria", 4, true), texto("dsDescricao", 200), percentual("AliqCredSN"),
                           texto("MEMOADIC", 0)},
               .chavePrimaria = {"dsSituacaoTributaria"}},
        Tabela{.nome = "reducaoz_R1", .colunas = {texto("dsCnpjUsuario", 20), texto("dsIeUsuario", 20)}},
        Tabela{.nome = "CNAE",
               .colunas = {texto("CDCNAE", 10, true), texto("DSCNAE", 200)},
               .chavePrimaria = {"CDCNAE"}},
        Tabela{.nome = "tb_Cofins", .colunas = {texto("dsCofins", 100)}},
        // Electronic fiscal documents stored by the shop's invoicing programs.
        Tabela{.nome = "xml_emitidos",
               .colunas = {ColLoja::documento("dsLancamento"), texto("dsModelo", 2), texto("nrProtocolo", 20),
                           texto("arquivo", 0), dataHora("dtemissao"), inteiro("NRCOD_SIT")},
               .indices = {{"IX_xml_emitidos_Modelo", {"dsModelo", "dtemissao"}}}},
    };
}
