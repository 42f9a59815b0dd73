#include "schema/ColunasLoja.h"
#include "schema/Tabelas.h"

// Every party the shop deals with is one `Pessoa` row, with one row of
// `P_Fisica` or `P_Juridica`, its main `Endereco`, its `Telefone` rows and the
// row of its role (`Cliente`, `Fornecedor`, `Funcionario`). Codes are the
// table's maximum plus one, taken inside the saving transaction. Beside them
// stand the registrations the windows of this area keep: job titles, sectors,
// regions, units and product groups.
QVector<Tabela> tabelasCadastros()
{
    using namespace Col;
    using ColLoja::percentual;
    using ColLoja::quantidade;
    return {
        // `Ser` is the kind letter: C customer, F supplier or maker, U employee,
        // I branch, T card administrator, P carrier.
        Tabela{.nome = "Pessoa",
               .colunas = {inteiro("cdPessoa", true), texto("nmPessoa", 40), data("dtCadastro"),
                           texto("dsTipoRecebimento", 20), texto("dsAtivo", 1), texto("Ser", 1),
                           texto("Existir", 1), texto("dsMemo", 0), texto("dsHomePage", 60), texto("dsEmail", 60),
                           texto("dsEmailNFe", 60), data("dtAlteracao"),
                           // the user's code, a blank and the login name of nine characters
                           texto("dsUsuario", 20), percentual("vlComissao"), percentual("vlComAtacado"),
                           inteiro("dsIndIEDest"),
                           // supplier ratings
                           inteiro("nrAtendimento"), inteiro("nrCompetitividade"), inteiro("nrPontualidade"),
                           inteiro("nrConformidade"), inteiro("nrQualidade"), inteiro("nrAtend"), inteiro("nrPont"),
                           inteiro("nrQual"), texto("nrClassificacao", 1), texto("dsClassificacao", 1),
                           texto("dsAtendimento", 1), texto("dsCompetitividade", 1), texto("dsPontualidade", 1),
                           texto("dsConformidade", 1), texto("dsQualidade", 1)},
               .chavePrimaria = {"cdPessoa"},
               .indices = {{"IX_Pessoa_Nome", {"nmPessoa"}}, {"IX_Pessoa_Ser", {"Ser", "dsAtivo"}}}},
        Tabela{.nome = "P_Fisica",
               .colunas = {inteiro("cdPessoa", true), texto("dsCpf", 11), texto("dsIdentidade", 20),
                           data("dtNascimento"), texto("dsNaturalidade", 35), texto("dsInscricaoEstadual", 20)},
               .chavePrimaria = {"cdPessoa"},
               .indices = {{"IX_P_Fisica_Cpf", {"dsCpf"}}}},
        Tabela{.nome = "P_Juridica",
               .colunas = {inteiro("cdPessoa", true), texto("CGC", 14), texto("dsInscricaoEstadual", 20),
                           texto("nmRazao", 100), texto("nmContato", 35), texto("dsTelefContato", 15),
                           texto("dsRamalContato", 4)},
               .chavePrimaria = {"cdPessoa"},
               .indices = {{"IX_P_Juridica_CGC", {"CGC"}}}},
        Tabela{.nome = "Cliente",
               .colunas = {inteiro("cdPessoa", true), inteiro("cdCodigo"), texto("dsPublicoPrivado", 1),
                           texto("dsExcluir", 1), moeda("dsLimCredito"), inteiro("nrDiaVenc"), inteiro("nrDiaVenc2"),
                           inteiro("cdRegiao"), inteiro("cdPessoa_1"), texto("dsMotivo", 40), texto("dsAtacado", 1),
                           texto("dsRestricao", 1), texto("dsLocalizacao", 40), texto("dsPreVenda", 40),
                           percentual("vlDescVista"), percentual("vlDescPrazo"), texto("dsVista", 1), texto("nrCartao", 7),
                           texto("dsInscricaoMunicipal", 16),
                           // a contract with technician visits, for one installation
                           texto("dsContrato", 10), data("dtInicio"), data("dtFim"), inteiro("nrVisitas"),
                           inteiro("tpStatus"), texto("dsEquipamentos", 100), inteiro("nrRamais"),
                           texto("dsOutros", 100), inteiro("cdTecnico"), inteiro("nrObjeto"),
                           // loyalty, price table, invoicing
                           inteiro("idFator"), data("dtFidelizacao"), inteiro("cdTabelaPreco"), texto("dsIsento", 1),
                           bit("dsFaturaUnica"), inteiro("cdMatriz"), bit("naoEmiteBoleto"), bit("dsIndIEDest")},
               .chavePrimaria = {"cdPessoa"},
               .indices = {{"IX_Cliente_Vendedor", {"cdPessoa_1"}}}},
        // The main address has cdEndereco = cdPessoa. cdBairro points at the
        // neighbourhoods that the start-up upgrade creates, so it carries no
        // foreign key here. Municipality codes are text of digits everywhere.
        Tabela{.nome = "Endereco",
               .colunas = {inteiro("cdPessoa", true), inteiro("cdEndereco", true), texto("nmLogradouro", 100),
                           texto("nrNumero", 15), texto("dsComplemento", 500), texto("dsBairro", 40),
                           inteiro("cdBairro"), texto("dsCidade", 40), ColLoja::municipio("cdMunicipio"),
                           ColLoja::municipio("cdCidade"), texto("dsUf", 2), texto("dsCep", 8)},
               .chavePrimaria = {"cdPessoa", "cdEndereco"}},
        // The order window finds the customer by the phone typed.
        Tabela{.nome = "Telefone",
               .colunas = {inteiro("CdTelefone", true), inteiro("cdPessoa"), texto("nmTelefone", 15),
                           texto("dsRamal", 4), texto("dsTelefone", 20), texto("nrDDD", 2)},
               .chavePrimaria = {"CdTelefone"},
               .indices = {{"IX_Telefone_Numero", {"nmTelefone"}}, {"IX_Telefone_Pessoa", {"cdPessoa"}}}},
        // Previous content of a participant's tax-register fields, one row per
        // person, day and field.
        Tabela{.nome = "PESSOA_ALT_SPED",
               .colunas = {inteiro("cdPessoa", true), data("dtAlteracao", true), texto("nrCampo", 2, true),
                           texto("dsConteudoAnterior", 500)},
               .chavePrimaria = {"cdPessoa", "dtAlteracao", "nrCampo"}},
        Tabela{.nome = "itePreco",
               .colunas = {inteiro("cdPessoa", true), inteiro("cdProduto", true), moeda("vlPreco"),
                           moeda("vlAtacado")},
               .chavePrimaria = {"cdPessoa", "cdProduto"}},
        Tabela{.nome = "Objeto",
               .colunas = {inteiro("cdPessoa"), inteiro("nrObjeto"), texto("dsModelo", 50)},
               .indices = {{"IX_Objeto_Pessoa", {"cdPessoa"}}}},
        // dsFlag 'S': the supplier is also a maker.
        Tabela{.nome = "Fornecedor",
               .colunas = {inteiro("cdPessoa", true), inteiro("TipoFreteFornecedor"), real("DescontoMaxPFisica"),
                           real("DescontoMaxPJuridica"), inteiro("nrIR"), inteiro("nrTR"), texto("dsFlag", 1),
                           texto("dsFormaPagamento", 25)},
               .chavePrimaria = {"cdPessoa"}},
        Tabela{.nome = "Funcionario",
               .colunas = {inteiro("cdPessoa", true), inteiro("cdCargo", true), texto("nmFuncionario", 35),
                           moeda("vlSalario"), data("dtDemissao"), texto("nmMae", 35), texto("nmPai", 35),
                           texto("dsInss", 30), texto("dsIss", 30), texto("dsCarTrab", 20), texto("dsEstCivil", 10),
                           data("dtAdmissao"), real("vlDesconto"), inteiro("cdSetor"), texto("obs", 100)},
               .chavePrimaria = {"cdPessoa"},
               .indices = {{"IX_Funcionario_Cargo", {"cdCargo"}}}},
        // Names with a fixed meaning, which the employee lists compare as the
        // database compares text: 'MOTOBOY' picks the couriers, 'GARCOM' the
        // waiters (in some installations), 'Vendedor' the salespeople, and
        // 'VENDEDOR', 'CAIXA', 'MECANICO' and 'TÉCNICO' the technicians of a
        // service contract (one installation). A title renamed takes its
        // employees out of those lists.
        Tabela{.nome = "Cargo",
               .colunas = {inteiro("cdCargo", true), texto("nmCargo", 20)},
               .chavePrimaria = {"cdCargo"}},
        Tabela{.nome = "Setor",
               .colunas = {inteiro("cdSetor", true), texto("dsSetor", 30)},
               .chavePrimaria = {"cdSetor"}},
        Tabela{.nome = "Regiao",
               .colunas = {inteiro("cdRegiao", true), texto("dsRegiao", 30)},
               .chavePrimaria = {"cdRegiao"}},
        // Fracionado 1 means whole quantities only.
        Tabela{.nome = "Unidade",
               .colunas = {texto("dsUnidade", 6, true), texto("dsDescricaoUnidade", 40), bit("Fracionado"),
                           inteiro("numero")},
               .chavePrimaria = {"dsUnidade"}},
        Tabela{.nome = "Grupo",
               .colunas = {inteiro("cdGrupo", true), texto("nmGrupo", 20), moeda("vlComissao"), moeda("vlComissao1"),
                           moeda("vlComissao2"), texto("dsLote", 1), real("vlFator"), bit("dsAtivoVESKComanda"),
                           bit("AtivoApp")},
               .chavePrimaria = {"cdGrupo"}},
        // Subgroup codes are unique over the whole table, not per group.
        Tabela{.nome = "SubGrupo",
               .colunas = {inteiro("cdSubGrupo", true), texto("nmSubGrupo", 20), inteiro("cdGrupo"),
                           real("vlComissao"), bit("dsAtivoVESKComanda"), bit("AtivoApp")},
               .chavePrimaria = {"cdSubGrupo"},
               .indices = {{"IX_SubGrupo_Grupo", {"cdGrupo"}}}},
        // Technician visits, written for one installation.
        Tabela{.nome = "Chamado",
               .colunas = {inteiro("cdChamado", true), texto("dsStatus", 1), texto("dsTipo", 1), data("dtData"),
                           texto("dsCausa", 100), inteiro("cdPessoa"), inteiro("cdPessoa_1"), hora("hrmarcada"),
                           texto("dsContato", 20)},
               .chavePrimaria = {"cdChamado"}},
    };
}
