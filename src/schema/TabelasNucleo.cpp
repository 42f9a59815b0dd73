#include "schema/ColunasLoja.h"
#include "schema/Tabelas.h"

using namespace ColLoja;

namespace {

// The audit trail. Other programs of the shop write it too; the identity is
// what SalvaLogEventos hands back.
Tabela logEventos()
{
    return {s("LogEventos"),
            {Col::identidade(s("idLogEventos")),
             Col::dataHora(s("dtEvento")),
             Col::texto(s("hrEvento"), 8),
             Col::texto(s("dsEvento"), 50),
             Col::texto(s("dsLancamento"), 12),
             Col::texto(s("dsDocumento"), 12),
             Col::moeda(s("vlValor")),
             Col::inteiro(s("cdUsuario")),
             Col::texto(s("cdOpcao"), 10),
             Col::texto(s("DadosAlteracao"), 0)},
            {},
            {},
            {indice(s("IX_LogEventos_dtEvento"), {s("dtEvento")}),
             indice(s("IX_LogEventos_cdOpcao"), {s("cdOpcao"), s("dtEvento")})}};
}

// One copy of each program's executable. The columns keep this order: the
// self-update inserts without a column list.
Tabela programasCorvane()
{
    return {s("ProgramasCorvane"),
            {Col::inteiro(s("cdSistema"), true),
             Col::texto(s("nrVersao"), 30),
             Col::blob(s("dsBinary")),
             Col::inteiro(s("Flag"))},
            {s("cdSistema")}};
}

Tabela mensagem()
{
    return {s("Mensagem"),
            {Col::inteiro(s("cdMensagem"), true),
             Col::texto(s("dsSistema"), 50),
             Col::dataHora(s("dtAlteracao")),
             Col::texto(s("dsAlteracao"), 5000)},
            {s("cdMensagem")}};
}

Tabela mensagemUsuarios()
{
    return {s("MensagemUsuarios"),
            {Col::identidade(s("cdMensagemUsuarios")),
             Col::inteiro(s("cdMensagem")),
             Col::inteiro(s("cdUsuario")),
             bit0(s("lido"))},
            {},
            {},
            {indice(s("IX_MensagemUsuarios_cdUsuario"), {s("cdUsuario"), s("lido")})}};
}

// Reference list of municipalities; the neighbourhoods point at it.
Tabela tabelaMunicipio()
{
    return {s("Municipio"),
            {ColLoja::municipio(s("CDMUNICIPIO"), true),
             Col::texto(s("DSMUNICIPIO"), 60),
             uf(s("DSUF"))},
            {s("CDMUNICIPIO")},
            {},
            {indice(s("IX_Municipio_DSUF"), {s("DSUF"), s("DSMUNICIPIO")}),
             indice(s("IX_Municipio_DSMUNICIPIO"), {s("DSMUNICIPIO")})}};
}

// Cost kinds of the shop's documents (Lancto.cdTipo).
Tabela tpLancto()
{
    return {s("TpLancto"),
            {Col::inteiro(s("cdTipo"), true),
             Col::texto(s("dsCusto"), 50),
             letra(s("dsStatus")),
             letra(s("dsExcluir")),
             letra(s("dsFlag")),
             Col::texto(s("dsMemo"), 0),
             letra(s("dsAtivo"))},
            {s("cdTipo")}};
}

// Cash openings of the point-of-sale programs (operator, day, shift).
Tabela abreCupom()
{
    return {s("AbreCupom"),
            {Col::inteiro(s("cdPessoa")),
             Col::inteiro(s("cdTurno")),
             letra(s("dsStatus")),
             Col::data(s("dtCaixa"))},
            {},
            {},
            {indice(s("IX_AbreCupom_cdPessoa_dtCaixa"), {s("cdPessoa"), s("dtCaixa")})}};
}

Tabela cfop()
{
    return {s("CFOP"),
            {Col::texto(s("cdCFOP"), 4, true), Col::bit(s("FL_AlterarEstoque"))},
            {s("cdCFOP")}};
}

// Creditors: only its person code is ever joined.
Tabela diversos()
{
    return {s("Diversos"), {Col::inteiro(s("cdPessoa"), true)}, {s("cdPessoa")}};
}

// Monthly stock snapshots; Ano is the month followed by the four-digit year.
Tabela iteInventario()
{
    return {s("ite_Inventario"),
            {Col::inteiro(s("cdProduto"), true),
             Col::inteiro(s("Ano"), true),
             Col::dataHora(s("dtData")),
             quantidade(s("nrQtdReal")),
             quantidade(s("nrQtdContab")),
             Col::moeda(s("VLCOMPRA")),
             quantidade(s("VLCUSTOMEDIO")),
             Col::moeda(s("NRCUSTOFINAL_V")),
             Col::moeda(s("NRCUSTOFINAL_A")),
             quantidade(s("NRCUSTOAQUISICAO")),
             percentual(s("NRICMS")),
             percentual(s("NRIPI")),
             quantidade(s("NRFRETE")),
             percentual(s("MVASTRET")),
             percentual(s("NRICMSSUB"))},
            {},
            {},
            {indice(s("IX_ite_Inventario_cdProduto_Ano"), {s("cdProduto"), s("Ano")})}};
}

// Price re-markings: a header and one line per product.
Tabela remarcacao()
{
    return {s("remarcacao"),
            {Col::inteiro(s("codigo"), true),
             Col::dataHora(s("data")),
             Col::inteiro(s("cdOperador"))},
            {s("codigo")},
            {},
            {indice(s("IX_remarcacao_data"), {s("data")})}};
}

Tabela itemRemarcacao()
{
    return {s("itemRemarcacao"),
            {Col::inteiro(s("codigo"), true),
             Col::inteiro(s("codigoRemarcacao")),
             Col::inteiro(s("codigoProduto")),
             Col::moeda(s("precoVarejoAntigo")),
             Col::moeda(s("precoVarejoNovo")),
             Col::moeda(s("precoAtacadoAntigo")),
             Col::moeda(s("precoAtacadoNovo"))},
            {s("codigo")},
            {},
            {indice(s("IX_itemRemarcacao_codigoRemarcacao"), {s("codigoRemarcacao")})}};
}

// Purchase orders: only the header's flag and the quantities received are touched.
Tabela pedidoCompra()
{
    return {s("pedidoCompra"),
            {Col::inteiro(s("nrlancto"), true), letra(s("dsFlag"))},
            {s("nrlancto")}};
}

Tabela itePedComp()
{
    return {s("itePedComp"),
            {Col::inteiro(s("nrLancto"), true),
             Col::inteiro(s("cdProduto"), true),
             quantidade(s("nrQtdChegada"), false, s("0"))},
            {},
            {},
            {indice(s("IX_itePedComp_nrLancto"), {s("nrLancto"), s("cdProduto")})}};
}

// Pairs of similar products. Its name is a reserved word of PostgreSQL: the
// DDL writes it as "similar", and statements must name it the same way (the
// double-quoted lower-case name works on both engines).
Tabela similar()
{
    return {s("SIMILAR"),
            {Col::inteiro(s("CDPRODUTO"), true), Col::inteiro(s("CDSIMILAR"), true)},
            {s("CDPRODUTO"), s("CDSIMILAR")},
            {},
            {indice(s("IX_SIMILAR_CDSIMILAR"), {s("CDSIMILAR")})}};
}

}  // namespace

QVector<Tabela> tabelasNucleo()
{
    return {logEventos(),    programasCorvane(), mensagem(),     mensagemUsuarios(), tabelaMunicipio(),
            tpLancto(),      abreCupom(),        cfop(),         diversos(),         iteInventario(),
            remarcacao(),    itemRemarcacao(),   pedidoCompra(), itePedComp(),       similar()};
}
