/*
 * Builds descriptors for the loyalty, delivery, price-change, replication, fiscal-reference, card
 * and bank tables. Each table has a file-local function that returns one descriptor, and the
 * exported function at the end gathers them, calling each once. The functions keep no state and do
 * not depend on one another, so their links (a prize to its type, a boleto to its account) exist
 * only through matching columns. Descriptors are filled by position: name, columns, primary key,
 * one more list, indexes. The widths given to text columns are also the lengths at which
 * cortaParaColuna cuts, so changing one changes what writers store.
 */
#include "schema/ColunasLoja.h"
#include "schema/Tabelas.h"

using namespace ColLoja;

namespace {

// The customer's other address, to which deliveries go; one per customer.
Tabela enderecoEntrega()
{
    // The key is cdPessoa alone, unlike Endereco, which adds cdEndereco, so a new delivery address
    // has to replace the old row. Street, number, complement, district and city are as wide as in
    // Endereco and copy over whole. dsCEP takes 10 characters against 8 there, so a punctuated
    // code would not fit on the way back. CpfCnpj takes 18, the length of a punctuated CNPJ: 14
    // digits and 4 signs.
    return {s("EnderecoEntrega"),
            {Col::inteiro(s("cdPessoa"), true),
             Col::texto(s("nmLogradouro"), 100),
             Col::texto(s("dsComplemento"), 500),
             Col::texto(s("dsCEP"), 10),
             Col::texto(s("dsBairro"), 40),
             Col::texto(s("dsCidade"), 40),
             uf(s("dsUF")),
             municipio(s("cdMunicipio")),
             Col::texto(s("nrNumero"), 15),
             Col::inteiro(s("cdCidade")),
             Col::inteiro(s("cdBairro")),
             Col::texto(s("nmDestinatario"), 60),
             Col::texto(s("telefone"), 20),
             Col::inteiro(s("nrPedidoApp")),
             Col::texto(s("CpfCnpj"), 18)},
            {s("cdPessoa")}};
}

// Loyalty factor: points per unit of net purchases and their validity.
Tabela fator()
{
    // The number is generated by the identity column, while Cliente.idFator is a plain integer, so
    // a factor has to exist before a customer can carry its number.
    return {s("Fator"),
            {Col::identidade(s("idFator")),
             Col::texto(s("dsFator"), 50),
             Col::moeda(s("vlFator")),
             Col::inteiro(s("diasExpiracao"))}};
}

// Kinds of prize, matched by Premio.IDTIPO. The number is a plain integer rather than an identity,
// so whoever inserts a kind chooses it.
Tabela tipoValorPremio()
{
    return {s("TipoValorPremio"), {Col::inteiro(s("idTipo"), true), Col::texto(s("dsTipo"), 30)}, {s("idTipo")}};
}

// Prizes with their cost in points and their period of validity. A row has room for both a product
// and a money value, with IDTIPO pointing at the kind. IDPREMIO is generated, but no primary key
// is declared on it.
Tabela premio()
{
    return {s("Premio"),
            {Col::identidade(s("IDPREMIO")),
             Col::inteiro(s("IDTIPO")),
             Col::texto(s("DSPREMIO"), 60),
             Col::inteiro(s("NRPONTOS")),
             Col::inteiro(s("CDPRODUTO")),
             Col::moeda(s("VLVALOR")),
             Col::data(s("DTINICIO")),
             Col::data(s("DTFINAL"))}};
}

// One row per use of points, tying a prize to a person and an order. The index leads with
// cdPessoa, so it serves searches by person, narrowed by order and then status; a search by
// dsLancamento alone cannot seek on it.
Tabela usoPontos()
{
    return {s("UsoPontos"),
            {Col::identidade(s("iduso")),
             Col::inteiro(s("idPremio")),
             Col::inteiro(s("cdPessoa")),
             documento(s("dsLancamento")),
             letra(s("dsStatus")),
             Col::dataHora(s("dtUso"))},
            {},
            {},
            {indice(s("IX_UsoPontos_cdPessoa"), {s("cdPessoa"), s("dsLancamento"), s("dsStatus")})}};
}

// The last change of each of a product's three prices.
Tabela alteracaoPreco()
{
    // The product code starts the list and is the whole key, so a product has one row and a later
    // change overwrites the earlier one of the same price.
    QVector<Coluna> c{Col::inteiro(s("cdProduto"), true)};
    // Each name is pasted into four column names, so renaming one here renames columns in the
    // database. Three passes of four columns, plus the key, give 13.
    for (const char* tipo : {"Varejo", "Atacado", "Compra"}) {
        const QString t = s(tipo);
        // For "Varejo" this adds vlPrecoVarejoAntigo, vlPrecoVarejoNovo, dtAlteracaoVarejo and
        // cdPessoaVarejo. Each price has its own date and person, so changing one leaves the
        // record of the other two intact.
        c << Col::moeda(QStringLiteral("vlPreco%1Antigo").arg(t)) << Col::moeda(QStringLiteral("vlPreco%1Novo").arg(t))
          << Col::dataHora(QStringLiteral("dtAlteracao%1").arg(t)) << Col::inteiro(QStringLiteral("cdPessoa%1").arg(t));
    }
    return {s("alteracaoPreco"), c, {s("cdProduto")}};
}

// The hand-over of created or altered products to the replication of the
// second database: one row per product.
Tabela produtoAlteracoes()
{
    // With CDPRODUTO as the key, a product altered again while its row is still here needs an
    // update; a second insert would be refused.
    return {s("ProdutoAlteracoes"),
            {Col::inteiro(s("CDPRODUTO"), true),
             Col::texto(s("NMPRODUTO"), 100),
             Col::texto(s("DSPRODUTONOTA"), 60),
             Col::texto(s("DSREFERENCIA"), 20),
             Col::texto(s("CDCODIGODIC"), 20),
             Col::texto(s("CDFABRICANTE"), 15),
             Col::texto(s("DSUNIDADE"), 6),
             Col::texto(s("DSPRATELEIRA"), 20),
             Col::texto(s("DSCAMINHO"), 255),
             Col::moeda(s("VLCOMPRA")),
             Col::texto(s("DSMERCOSUL"), 20),
             Col::inteiro(s("CDCLASSIFICACAOFISCAL")),
             Col::texto(s("DSSITUACAOTRIBUTARIA"), 4),
             Col::texto(s("DSCODTRIBUTACAO"), 2),
             Col::texto(s("DSCFOPD"), 4),
             Col::texto(s("DSCFOPF"), 4),
             Col::texto(s("DSCFOPENTD"), 4),
             Col::texto(s("DSCFOPENTF"), 4),
             quantidade(s("NRPESO")),
             quantidade(s("NRPESOBRUTO")),
             Col::texto(s("DSEMBALAGEM"), 15),
             Col::inteiro(s("CDGRUPO")),
             Col::inteiro(s("CDSUBGRUPO")),
             Col::inteiro(s("CDPESSOA")),
             Col::inteiro(s("CDPESSOA_1")),
             Col::inteiro(s("DSOCULTARLOTE")),
             Col::inteiro(s("nrDiasValidade")),
             Col::texto(s("dsTIPO_ITEM"), 2),
             Col::moeda(s("VLPRECO")),
             Col::moeda(s("VLATACADO")),
             letra(s("DSATIVO"))},
            {s("CDPRODUTO")}};
}

// Persons and products waiting to be sent to an outside system.
Tabela sincronizaCliente()
{
    // The third list is empty: no primary key is declared, and cdPessoa is only indexed. Code that
    // reads this table should not count on one row per person.
    return {s("SINCRONIZACliente"),
            {Col::inteiro(s("cdPessoa"), true), Col::inteiro(s("cdImportacao")), letra(s("Flag")), bit0(s("enviadoParaWs"))},
            {},
            {},
            {indice(s("IX_SINCRONIZACliente_cdPessoa"), {s("cdPessoa")})}};
}

// Same layout as the customer queue above, with the product code in place of the person, so a
// change to the sending protocol usually concerns both.
Tabela sincronizaProduto()
{
    return {s("SINCRONIZAPRODUTO"),
            {Col::inteiro(s("cdProduto"), true), Col::inteiro(s("cdImportacao")), letra(s("Flag")), bit0(s("enviadoParaWs"))},
            {},
            {},
            {indice(s("IX_SINCRONIZAPRODUTO_cdProduto"), {s("cdProduto")})}};
}

// Tax-rate codes of the fiscal printer (ICMS and ISS) and of IPI.
Tabela aliquotas()
{
    // The code alone is the key, so two rates cannot share a code and differ only in DSFLAG.
    return {s("Aliquotas"),
            {Col::texto(s("DSCODTRIBUTACAO"), 2, true),
             percentual(s("VLVALOR")),
             letra(s("DSFLAG")),
             percentual(s("NRREDUCAO")),
             percentual(s("VLALIQUOTAREDUZIDA")),
             percentual(s("vlAliqFCP"))},
            {s("DSCODTRIBUTACAO")}};
}

// IPI rates stand apart from Aliquotas, so the same two-character code may exist in both tables
// with different rates.
Tabela aliquotasIPI()
{
    return {s("AliquotasIPI"), {Col::texto(s("DSCODTRIBUTACAO"), 2, true), percentual(s("vlValor"))}, {s("DSCODTRIBUTACAO")}};
}

// Fiscal classifications (NCM) with their PIS/COFINS data and CEST.
Tabela clFiscal()
{
    // The key is the internal cdCodigo, not the NCM. One cdClassificacao may therefore appear on
    // several rows, for instance with different EX_IPI values, and a search by NCM must expect
    // more than one.
    return {s("ClFiscal"),
            {Col::inteiro(s("cdCodigo"), true),
             Col::texto(s("cdClassificacao"), 10),
             Col::texto(s("dsClassificacao"), 200),
             percentual(s("vlTaxa")),
             percentual(s("nrPIS")),
             percentual(s("nrCOFINS")),
             Col::texto(s("dsPis"), 250),
             Col::texto(s("dsCofins"), 250),
             Col::texto(s("EX_IPI"), 3),
             Col::texto(s("MemoAdic"), 0),
             Col::inteiro(s("idCEST")),
             Col::texto(s("dsCodigoNaturezaReceita"), 10)},
            {s("cdCodigo")},
            {},
            {indice(s("IX_ClFiscal_cdClassificacao"), {s("cdClassificacao")})}};
}

// CEST codes, reached from ClFiscal.idCEST. The code is text because it can begin with a zero,
// which a number would lose.
Tabela tbCest()
{
    return {s("TB_CEST"), {Col::inteiro(s("idCEST"), true), Col::texto(s("CEST"), 7)}, {s("idCEST")}};
}

// Texts as wide as ClFiscal.dsPis, so one copied there fits whole; widen both together.
Tabela tbPis() { return {s("TB_PIS"), {Col::texto(s("dsPis"), 250)}}; }

Tabela tpCliente()
{
    return {s("TpCliente"), {Col::inteiro(s("cdCodigo"), true), Col::texto(s("nmTipo"), 30)}, {s("cdCodigo")}};
}

// Sales lost for lack of stock, summed per product over a period.
Tabela vendasPerdidas()
{
    // The product comes first in the index because it is matched exactly; the dates of a period
    // then lie side by side and can be read as one range before summing.
    return {s("VendasPerdidas"),
            {Col::inteiro(s("cdProduto"), true), quantidade(s("nrQtd")), Col::data(s("data")), Col::inteiro(s("cdPessoa"))},
            {},
            {},
            {indice(s("IX_VendasPerdidas_cdProduto_data"), {s("cdProduto"), s("data")})}};
}

// Card companies accepted by the shop, with their fees and settlement days.
Tabela cartao()
{
    // The company is itself a person, of kind T in Pessoa, and has a single row here, which is why
    // the different rates are separate columns.
    return {s("Cartao"),
            {Col::inteiro(s("cdPessoa"), true),
             Col::inteiro(s("idADM")),
             Col::inteiro(s("cdRede")),
             percentual(s("nrTaxa")),
             percentual(s("nrTaxa11")),
             percentual(s("nrTaxa12")),
             percentual(s("nrTaxa20")),
             Col::inteiro(s("nrPrazo")),
             Col::inteiro(s("nrPrazoDebito"))},
            {s("cdPessoa")}};
}

// One row per bank account that boletos are drawn on, with its two counters.
Tabela banco()
{
    // Both columns form the key, so bank 1 with accounts 111 and 222 has two rows, each with its
    // own counters. NossoNumero and sequencialRemessa default to 0 because adding 1 to a null
    // would leave it null.
    return {s("Banco"),
            {Col::inteiro(s("cdBanco"), true),
             Col::texto(s("ContaCorrente"), 20, true),
             Col::texto(s("nmBanco"), 50),
             Col::texto(s("cdAgencia"), 10),
             Col::texto(s("Instrucoes"), 500),
             Col::texto(s("Especie"), 10),
             Col::texto(s("LocalPGT"), 200),
             percentual(s("vlJuros")),
             Col::texto(s("nmCliente"), 60),
             Col::longo(s("NossoNumero"), false, s("0")),
             letra(s("Aceite")),
             Col::texto(s("cdMoeda"), 5),
             Col::texto(s("dsLayoutRemessa"), 10),
             Col::inteiro(s("nrLayoutBoleto")),
             percentual(s("vlMulta")),
             Col::texto(s("Carteira"), 10),
             Col::texto(s("cdCodigoBanco"), 20),
             Col::texto(s("AgenciaCedente"), 20),
             Col::inteiro(s("sequencialRemessa"), false, s("0")),
             letra(s("tpBoleto")),
             Col::texto(s("CPFCNPJCedente"), 18),
             Col::texto(s("dsModalidade"), 10),
             Col::texto(s("caminhoRemessaBanco"), 255),
             bit0(s("semRegistro")),
             bit0(s("emiteProtesto")),
             Col::inteiro(s("tipoNomeClienteBoleto")),
             bit0(s("GeraRemessa")),
             Col::inteiro(s("diasBaixa")),
             Col::texto(s("edi7"), 20),
             Col::texto(s("dsTipoCedente"), 2)},
            {s("cdBanco"), s("ContaCorrente")}};
}

// Issued boletos. cdBanco and ContaCorrente together name the account, as in the key of Banco, but
// cdBanco is text here and an integer there, so comparing them involves a conversion. The first
// index puts the bank before the number, since a number is meaningful only within its bank.
Tabela boleto()
{
    return {s("Boleto"),
            {Col::inteiro(s("cdBoleto"), true),
             Col::texto(s("NumBoleto"), 30),
             Col::inteiro(s("cdPessoa")),
             Col::moeda(s("Valor")),
             Col::data(s("dtVencimento")),
             Col::data(s("dtEmissao")),
             documento(s("dsLancamento")),
             Col::texto(s("NumDocumento"), 20),
             Col::texto(s("cdBanco"), 3),
             Col::texto(s("ContaCorrente"), 20),
             bit0(s("protestar")),
             Col::inteiro(s("qtdDiasProtesto")),
             Col::texto(s("docsSelecionados"), 200),
             bit0(s("gerouArquivoRemessa")),
             Col::texto(s("dsModalidade"), 10),
             Col::moeda(s("vlDesconto"))},
            {s("cdBoleto")},
            {},
            {indice(s("IX_Boleto_NumBoleto"), {s("cdBanco"), s("NumBoleto")}),
             indice(s("IX_Boleto_cdPessoa"), {s("cdPessoa")})}};
}

// Links between pre-sales and purchase orders, delivery places and
// professionals: the pre-sale framework reads them.
Tabela livroPedido()
{
    // No primary key is declared. The index serves searches by pre-sale, optionally with the
    // product; one by nrLancto alone gets no help from it.
    return {s("LivroPedido"),
            {Col::inteiro(s("nrLancto")), Col::inteiro(s("nrOrcamento")), Col::inteiro(s("cdProduto"))},
            {},
            {},
            {indice(s("IX_LivroPedido_nrOrcamento"), {s("nrOrcamento"), s("cdProduto")})}};
}

Tabela localEntrega()
{
    return {s("LocalEntrega"), {Col::inteiro(s("id"), true), Col::texto(s("descricao"), 100)}, {s("id")}};
}

// The row holds nothing but the person's code: its presence is the information, and name and
// contacts have to come from the person's own tables.
Tabela profissional()
{
    return {s("Profissional"), {Col::inteiro(s("cdPessoa"), true)}, {s("cdPessoa")}};
}

}  // namespace

// A new table function must also be added to this list; being local to the file, it is otherwise
// never reached by the schema.
QVector<Tabela> tabelasDominio()
{
    return {enderecoEntrega(),   fator(),         tipoValorPremio(), premio(),   usoPontos(),
            alteracaoPreco(),    produtoAlteracoes(), sincronizaCliente(), sincronizaProduto(), aliquotas(),
            aliquotasIPI(),      clFiscal(),      tbCest(),          tbPis(),    tpCliente(),
            vendasPerdidas(),    cartao(),        banco(),           boleto(),   livroPedido(),
            localEntrega(),      profissional()};
}
