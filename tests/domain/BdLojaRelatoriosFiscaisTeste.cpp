// The detailed ICMS report, the sales of a distributor's products, the lines
// of one document, and the tax-number formatting the shop's database offered.
#include "RelatoriosLojaBanco.h"
#include "core/FuncoesTexto.h"
#include "domain/FuncoesBancoLoja.h"

#include <gtest/gtest.h>

namespace {

// Seeds a small shop per test and compares what the database returns with figures worked by hand,
// for a tax-number formatting expression and for three report queries. Headers go in through
// lancamento and their products through linha; a TNEGLoja builder then hands back a query, and
// linhas copies its rows into maps keyed by lower-case column name. The ICMS and document queries
// are executed by the test after the builder returns, while the distributor query arrives already
// open. Rows meant to stay out sit beside the expected ones, so the row counts carry as much of
// the check as the values do.
class BdLojaRelatoriosFiscaisTeste : public RelatoriosLojaBanco {
protected:
    // Sorts on document number and product name run together, so "V1ARROZ" comes before "V1FEIJAO"
    // and "V2ARROZ". The list is taken by value, which leaves the caller's rows in the order the
    // query gave. Joining without a separator works here because the document numbers have the
    // same length.
    static QList<QMap<QString, QVariant>> porNota(QList<QMap<QString, QVariant>> rows)
    {
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
            return a.value("nota_fiscal").toString() + a.value("apresentacao").toString()
                   < b.value("nota_fiscal").toString() + b.value("apresentacao").toString();
        });
        return rows;
    }
};

TEST_F(BdLojaRelatoriosFiscaisTeste, FormatarCnpjCpfComoFormataCpfCnpj)
{
    // Bare and punctuated forms of 11 and 14 digits, then texts that fit neither length: too
    // short, empty, and oddly punctuated.
    const QVariant entradas[] = {"12345678909", "123.456.789-09", "12345678000195", "12.345.678/0001-95",
                                 "1234",        "",               "12-34/5.6"};
    for (const QVariant& e : entradas) {
        // The inner SELECT gives the value a column name, X.doc, for the expression to work on, so
        // it is bound once however often the expression mentions its argument.
        const QVariant r = Consulta(db())
                               .sql(QStringLiteral("SELECT %1 FROM (SELECT CAST(:d AS VARCHAR(20)) AS doc) X")
                                        .arg(formatarCNPJCPF(QStringLiteral("X.doc"))))
                               .bind(":d", e)
                               .execEscalar();
        // The expected text comes from the C++ function and not from a literal: the SQL expression
        // and FormataCpfCnpj must change together or this comparison breaks.
        EXPECT_EQ(r.toString(), FormataCpfCnpj(e.toString())) << e.toString().toStdString();
    }
    // NULL is tested apart from the loop because toString turns a null QVariant into an empty
    // text, which would hide the difference between NULL and ''.
    const QVariant nulo = Consulta(db())
                              .sql(QStringLiteral("SELECT %1 FROM (SELECT CAST(NULL AS VARCHAR(20)) AS doc) X")
                                       .arg(formatarCNPJCPF(QStringLiteral("X.doc"))))
                              .execEscalar();
    EXPECT_TRUE(nulo.isNull());
}

// March 2023, cost kinds 1 ('D') and 2 ('C'):
//   E1 purchase 'C', model 55, issued by the person ('P'), effective 10 March, header 100.00
//      less 10.00: ARROZ (classification 10063021) 5 x 20.00, CST 000, CFOP 1102, ICMS 18 % on
//      100.00, other expenses 2.00, freight 3.00
//      -> discount 10 x 100 / 100 = 10.00; ICMS 18.00; total 100 - 10 + 3 + 2 = 95.00
//   E2 the same from a third party ('T'), headers summing to 0: FEIJAO (no classification)
//      2 x 8.00 -> no discount share, total 16.00
//   E3 like E1 but cancelled; E4 like E1 but effective in April: never
//   S1 sale 'E', model 65, cost kind 'C': ARROZ 1 x 25.00;  S2 the same on model 55
TEST_F(BdLojaRelatoriosFiscaisTeste, IcmsDetalhadoPorTipoENota)
{
    pessoa(50, "FORNECEDOR", "F");
    insere("TpLancto", {{"cdTipo", 1}, {"dsStatus", "D"}});
    insere("TpLancto", {{"cdTipo", 2}, {"dsStatus", "C"}});
    insere("ClFiscal", {{"cdCodigo", 7}, {"cdClassificacao", "10063021"}});
    produto(1, "ARROZ", {{"cdClassificacaoFiscal", 7}});
    produto(2, "FEIJAO");
    // Each header belongs to person 50 and is dated 1 March, so what separates E4 from the period
    // is its effective date alone: a query reading the header's own date would let it in. The
    // extra pairs are appended last, for the cancellation mark of E3.
    const auto nota = [this](const QString& numero, const char* status, const char* modelo, const char* emitente,
                             int tipo, const QDate& efetiva, double valor, double desconto, const Valores& extra = {}) {
        lancamento(numero, 50, status, QDate(2023, 3, 1),
                   Valores{{"dsModelo", modelo}, {"dsEmitente", emitente}, {"cdTipo", tipo}, {"Dt_Efefiva_E_S", efetiva},
                           {"vlValor", valor}, {"vlDesconto", desconto}}
                       + extra);
    };
    const Valores fiscal{{"dsSituacaoTributaria", "000"}, {"dsCFOP", "1102"}, {"nrAliquotaIcms", 18},
                         {"vlOutrasDespesas", 2}, {"vlFrete", 3}};
    nota("E1", "C", "55", "P", 1, QDate(2023, 3, 10), 100, 10);
    // The first list has to be spelled Valores{...}, since a bare braced list cannot stand on the
    // left of the + that appends the shared tax fields.
    linha("E1", 50, "C", 1, 5, Valores{{"vlUnitario", 20}, {"nrBaseCalculoIcms", 100}} + fiscal);
    // Both header amounts are 0, so a discount share worked as discount x line / header would
    // divide by zero; the expected share is 0.
    nota("E2", "C", "55", "T", 1, QDate(2023, 3, 11), 0, 0);
    linha("E2", 50, "C", 2, 2, {{"vlUnitario", 8}, {"nrBaseCalculoIcms", 0}, {"vlOutrasDespesas", 0}, {"vlFrete", 0}});
    nota("E3", "C", "55", "P", 1, QDate(2023, 3, 10), 100, 10, {{"dsCancelado", "S"}});
    linha("E3", 50, "C", 1, 5, Valores{{"vlUnitario", 20}} + fiscal);
    nota("E4", "C", "55", "P", 1, QDate(2023, 4, 1), 100, 10);
    linha("E4", 50, "C", 1, 5, Valores{{"vlUnitario", 20}} + fiscal);
    nota("S1", "E", "65", "P", 2, QDate(2023, 3, 12), 25, 0);
    linha("S1", 50, "E", 1, 1, {{"vlUnitario", 25}, {"vlOutrasDespesas", 0}, {"vlFrete", 0}});
    nota("S2", "E", "55", "P", 2, QDate(2023, 3, 12), 30, 0);
    linha("S2", 50, "E", 1, 1, {{"vlUnitario", 30}, {"vlOutrasDespesas", 0}, {"vlFrete", 0}});

    // The builder gets two invalid dates, and the period is bound afterwards under two pairs of
    // names. Both pairs must be bound to the same days before exec.
    const auto icms = [](int tipo, const QString& statusNota) {
        auto q = TNEGLoja::getQueryRelatorioICMSDetalhado(tipo, statusNota, QDate(), QDate());
        q->bind(":DTINI", QDate(2023, 3, 1))
            .bind(":DTFIM", QDate(2023, 3, 31))
            .bind(":DTINI_1", QDate(2023, 3, 1))
            .bind(":DTFIM_1", QDate(2023, 3, 31))
            .exec();
        return linhas(*q);
    };
    // The second argument changes meaning with the first. For type 0, purchases, "0" picks the
    // issuer 'P' and "1" the third party; for type 1, sales, "0" picks model 55 and "1" model 65.
    // One row here shows that E2, E3 and E4 all stayed out.
    const auto compras = icms(0, "0");
    ASSERT_EQ(compras.size(), 1);
    const auto& r = compras.at(0);
    EXPECT_EQ(r.value("cdproduto").toInt(), 1);
    EXPECT_EQ(r.value("nmproduto").toString(), "ARROZ");
    EXPECT_EQ(r.value("ncm").toString(), "10063021");
    EXPECT_EQ(r.value("dssituacaotributaria").toString(), "000");
    EXPECT_EQ(r.value("dscfop").toString(), "1102");
    const struct {
        const char* coluna;
        double valor;
    } valores[] = {{"qtd", 5},       {"vlunitario", 20},     {"subtotal", 100}, {"total_desconto", 10},
                   {"bc_icms", 100}, {"nraliquotaicms", 18}, {"valor_icms", 18}, {"despesas_ac", 2},
                   {"vlfrete", 3},   {"valor_total", 95}};
    // The column name is streamed into the failure message, as the ten checks share one line.
    for (const auto& v : valores) EXPECT_DOUBLE_EQ(r.value(v.coluna).toDouble(), v.valor) << v.coluna;

    const auto terceiros = icms(0, "1");
    ASSERT_EQ(terceiros.size(), 1);
    // This compares text, so NULL and an empty classification both pass; what matters is that a
    // product without one keeps its row.
    EXPECT_EQ(terceiros.at(0).value("ncm").toString(), "");
    EXPECT_DOUBLE_EQ(terceiros.at(0).value("total_desconto").toDouble(), 0);
    EXPECT_DOUBLE_EQ(terceiros.at(0).value("valor_total").toDouble(), 16);
    EXPECT_EQ(coluna(icms(1, "1"), "vlunitario").toDouble(), 25);
    EXPECT_EQ(coluna(icms(1, "0"), "vlunitario").toDouble(), 30);
    // Type 2 yields no rows whatever the status, and an unlisted status such as "9" gives an empty
    // result instead of lifting the filter.
    for (const char* s : {"0", "1", "3"}) EXPECT_TRUE(icms(2, s).isEmpty()) << s;
    EXPECT_TRUE(icms(0, "9").isEmpty());
}

// 1-7 April 2023, products of supplier 50: ARROZ (maker 60, reference REF1)
//   V1 'F' on 5 April to MERCADO (CNPJ, Campinas/SP, phones 3 and 5), seller VENDEDOR (90):
//      ARROZ 2.7 x 10.00 -> quantity 2 (whole units), subtotal 27.00; FEIJAO (supplier 51) 1
//   V2 'M' on 6 April to JOSE (CPF): ARROZ 3 x 9.00 -> kind 'D'
//   never: a customer without address, a header cancelled 'D', a cancelled line, 10 April
TEST_F(BdLojaRelatoriosFiscaisTeste, VendasDeDistribuidor)
{
    pessoa(90, "VENDEDOR", "U");
    pessoa(70, "MERCADO", "C");
    pessoa(71, "JOSE", "C");
    pessoa(72, "SEM ENDERECO", "C");
    // The person kind has to agree with the table that holds the number: 'J' with P_Juridica, 'F'
    // with P_Fisica. Customer 72 gets a complete CPF, so the missing address is what sets him
    // apart from 71.
    Consulta(db()).sql("UPDATE Pessoa SET Existir = 'J' WHERE cdPessoa = 70").exec();
    Consulta(db()).sql("UPDATE Pessoa SET Existir = 'F' WHERE cdPessoa IN (71, 72)").exec();
    insere("P_Juridica", {{"cdPessoa", 70}, {"CGC", "12345678000195"}});
    insere("P_Fisica", {{"cdPessoa", 71}, {"dsCpf", "12345678909"}});
    insere("P_Fisica", {{"cdPessoa", 72}, {"dsCpf", "98765432100"}});
    for (int cd : {70, 71})
        insere("Endereco", {{"cdPessoa", cd}, {"cdEndereco", cd}, {"dsCidade", "CAMPINAS"}, {"dsUf", "SP"}});
    // Code 5 is inserted before code 3, and the number of code 3 is expected, so the choice
    // follows the lowest code and not the order of insertion. Two phones must not double the
    // customer's rows either.
    insere("Telefone", {{"CdTelefone", 5}, {"cdPessoa", 70}, {"nmTelefone", "3333-1111"}});
    insere("Telefone", {{"CdTelefone", 3}, {"cdPessoa", 70}, {"nmTelefone", "3333-0000"}});
    produto(1, "ARROZ", {{"cdPessoa", 50}, {"cdPessoa_1", 60}, {"dsReferencia", "REF1"}});
    produto(2, "FEIJAO", {{"cdPessoa", 51}, {"cdPessoa_1", 60}});
    // The header is written along with item 1, so a document's first call must use item 1 and its
    // further lines higher numbers; cabecalho is ignored on those later calls. The header's
    // cdComissao, 90, is what comes back as the seller.
    const auto venda = [this](const QString& numero, const char* status, int cliente, const QDate& dia, int produto,
                              int item, double qtd, double unitario, const Valores& cabecalho = {},
                              const Valores& doItem = {}) {
        if (item == 1) lancamento(numero, cliente, status, dia, Valores{{"cdComissao", 90}} + cabecalho);
        linha(numero, cliente, status, produto, qtd,
              Valores{{"cdIteLcto", item}, {"vlUnitario", unitario}} + doItem);
    };
    // The fraction tells two columns apart: the quantity is cut to 2, while the subtotal keeps the
    // full 2.7 x 10.00 = 27.00. Rounding would give 3, and a subtotal from the cut quantity 20.00.
    venda("V1", "F", 70, QDate(2023, 4, 5), 1, 1, 2.7, 10);
    venda("V1", "F", 70, QDate(2023, 4, 5), 2, 2, 1, 8);
    venda("V1", "F", 70, QDate(2023, 4, 5), 1, 3, 1, 10, {}, {{"dsCancelado", "S"}});
    venda("V2", "M", 71, QDate(2023, 4, 6), 1, 1, 3, 9);
    venda("V3", "F", 72, QDate(2023, 4, 5), 1, 1, 1, 10);
    venda("V4", "F", 70, QDate(2023, 4, 5), 1, 1, 1, 10, {{"dsCancelado", "D"}});
    venda("V5", "F", 70, QDate(2023, 4, 10), 1, 1, 1, 10);

    // A 0 for the maker narrows nothing. Supplier 50 drops the FEIJAO line of V1, which belongs to
    // 51, and leaves one row for each of V1 and V2.
    auto q = TNEGLoja::getQueryRelatorioVendasDeDistribuidor(50, 0, QDate(2023, 4, 1), QDate(2023, 4, 7));
    const auto rows = porNota(linhas(*q));  // opened by the builder
    ASSERT_EQ(rows.size(), 2);
    const auto& v1 = rows.at(0);
    EXPECT_EQ(v1.value("cnpj_cpf").toString(), "12.345.678/0001-95");
    EXPECT_EQ(v1.value("nome_cliente").toString(), "MERCADO");
    EXPECT_EQ(v1.value("cidade").toString(), "CAMPINAS");
    EXPECT_EQ(v1.value("estado").toString(), "SP");
    EXPECT_EQ(v1.value("telefone").toString(), "3333-0000");
    EXPECT_EQ(v1.value("data_venda").toString(), "05/04/2023");
    EXPECT_EQ(v1.value("codigo_vendedor").toInt(), 90);
    EXPECT_EQ(v1.value("nome_vendedor").toString(), "VENDEDOR");
    EXPECT_EQ(v1.value("codigo_produto").toString(), "REF1");
    EXPECT_EQ(v1.value("apresentacao").toString(), "ARROZ");
    EXPECT_DOUBLE_EQ(v1.value("preco_lista").toDouble(), 10);
    EXPECT_DOUBLE_EQ(v1.value("subtotal").toDouble(), 27);
    EXPECT_EQ(v1.value("quantidade").toInt(), 2);
    EXPECT_EQ(v1.value("tipo_faturamento").toString(), "V");
    const auto& v2 = rows.at(1);
    EXPECT_EQ(v2.value("cnpj_cpf").toString(), "123.456.789-09");
    EXPECT_EQ(v2.value("nota_fiscal").toString(), "V2");
    EXPECT_EQ(v2.value("data_venda").toString(), "06/04/2023");
    EXPECT_EQ(v2.value("tipo_faturamento").toString(), "D");
    // A missing phone leaves the column NULL and keeps the row, whereas a missing address removes
    // the sale altogether.
    EXPECT_TRUE(v2.value("telefone").isNull());

    // The period now starts and ends on the very days of the two sales, so both limits are
    // inclusive. Maker 60 covers the products of both suppliers, which brings the FEIJAO line
    // back.
    auto todos = TNEGLoja::getQueryRelatorioVendasDeDistribuidor(0, 60, QDate(2023, 4, 5), QDate(2023, 4, 6));
    EXPECT_EQ(coluna(porNota(linhas(*todos)), "apresentacao"), "ARROZ FEIJAO ARROZ");
}

// The document "X'1" of supplier 50 under the cost kind 'D' twice: status 'C'
// (emitted 1 March, line 1) and status 'D' (5 March, lines 1 and 2); "Y1" of a
// kind 'C' and "Z1" cancelled are never listed.
TEST_F(BdLojaRelatoriosFiscaisTeste, ConferenciaDeUmDocumento)
{
    pessoa(50, "FORNECEDOR", "F");
    insere("TpLancto", {{"cdTipo", 1}, {"dsStatus", "D"}});
    insere("TpLancto", {{"cdTipo", 2}, {"dsStatus", "C"}});
    insere("ClFiscal", {{"cdCodigo", 7}, {"cdClassificacao", "10063021"}});
    produto(1, "ARROZ", {{"cdClassificacaoFiscal", 7}, {"vlPreco", 15}, {"cdFabricante", "789100"}});
    produto(2, "FEIJAO");
    // The quote in the number checks that it reaches the database as data and does not end the SQL
    // text early. The same number and person appear under two statuses, so the status is part of
    // what tells the headers apart.
    lancamento("X'1", 50, "C", QDate(2023, 3, 1), {{"cdTipo", 1}});
    linha("X'1", 50, "C", 2, 4, {{"cdIteLcto", 1}, {"vlUnitario", 5}});
    lancamento("X'1", 50, "D", QDate(2023, 3, 5), {{"cdTipo", 1}, {"vlValor", 62}});
    linha("X'1", 50, "D", 1, 6, {{"cdIteLcto", 1}, {"vlUnitario", 10}, {"nrAliquotaIpi", 5}, {"conv_und", "CX"}});
    linha("X'1", 50, "D", 2, 2, {{"cdIteLcto", 2}, {"vlUnitario", 1}});
    // The header status is 'D', as on the listed document; what excludes Y1 is its cdTipo 2, whose
    // TpLancto row carries 'C'. The two status columns are separate things.
    lancamento("Y1", 50, "D", QDate(2023, 3, 5), {{"cdTipo", 2}});
    linha("Y1", 50, "D", 1, 1, {{"cdIteLcto", 1}});
    lancamento("Z1", 50, "D", QDate(2023, 3, 5), {{"cdTipo", 1}, {"dsCancelado", "S"}});
    linha("Z1", 50, "D", 1, 1, {{"cdIteLcto", 1}});

    const auto conferencia = [](const QString& numero, const QString& status) {
        auto q = TNEGLoja::getQueryConferencia(50, numero, status);
        q->exec();
        return linhas(*q);
    };
    // Asking with 'C' does not narrow to that status: the lines of both documents come back.
    // Asking with 'D' leaves the two lines of the 'D' document.
    const auto livre = conferencia("X'1", "C");
    EXPECT_EQ(coluna(livre, "dsstatus"), "C D D");  // line 1 of each, by date, then line 2
    EXPECT_EQ(coluna(livre, "cdproduto"), "2 1 2");
    const auto soD = conferencia("X'1", "D");
    ASSERT_EQ(soD.size(), 2);
    const auto& arroz = soD.at(0);
    EXPECT_EQ(arroz.value("dslancamento").toString(), "X'1");
    EXPECT_EQ(arroz.value("nmproduto").toString(), "ARROZ");
    EXPECT_EQ(arroz.value("cdfabricante").toString(), "789100");
    EXPECT_EQ(arroz.value("nmpessoa").toString(), "FORNECEDOR");
    EXPECT_EQ(arroz.value("cdpessoa").toInt(), 50);
    EXPECT_EQ(arroz.value("dsmercosul").toString(), "10063021");
    EXPECT_EQ(arroz.value("conv_und").toString(), "CX");
    EXPECT_DOUBLE_EQ(arroz.value("nrqtd").toDouble(), 6);
    // This is the header's vlValor repeated on the line: 6 x 10 + 2 x 1 = 62. A value worked from
    // this line would be 60.
    EXPECT_DOUBLE_EQ(arroz.value("vlvalor").toDouble(), 62);
    EXPECT_DOUBLE_EQ(arroz.value("vlpreco").toDouble(), 15);
    EXPECT_DOUBLE_EQ(arroz.value("custo").toDouble(), 10.5);  // 10.00 and its 5 % IPI
    // FEIJAO has no classification and still keeps its row, with NULL in the column.
    EXPECT_TRUE(soD.at(1).value("dsmercosul").isNull());
    // Both are asked for with their own header status, so an empty answer comes from the cost kind
    // of Y1 and the cancellation of Z1, not from the status argument.
    EXPECT_TRUE(conferencia("Y1", "D").isEmpty());
    EXPECT_TRUE(conferencia("Z1", "D").isEmpty());
}

}  // namespace
