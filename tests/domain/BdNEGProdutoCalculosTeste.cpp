// The product facade's price, cost and tax calculations, with the customer
// identifier and the tax regime of the configuration row set per case.
#include "domain/NEGProduto.h"
#include "fixtures/BancoLoja.h"
#include "platform/Erros.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Reads SQL notation with a decimal point, unlike Moeda::deTexto, which the pre-sale tests feed
// with a decimal comma.
Moeda m(const char* texto) { return Moeda::deSql(QString::fromLatin1(texto)); }

// Gives four decimals, so comparing the text also pins the rounding: 4,9995 must come out as
// 5.0000 where a result is kept to cents.
QString dinheiro(Moeda v) { return v.paraSql(); }
QString percentual(double p) { return QString::number(p, 'f', 2); }

class BdNEGProdutoCalculos : public BancoLoja {
protected:
    // Replaces the whole configuration with a single row, so nothing from an earlier case carries
    // over. The identifier goes to campo_19 and the regime to tpEmpresa, which the calculations
    // consult when they are given "-1".
    void configura(const QString& empresa, const QString& regime, double aliqSimples = 0, const QString& uf = "SP")
    {
        sql("DELETE FROM Configuracao");
        Consulta(db())
            .sql("INSERT INTO Configuracao (cdConfiguracao, campo_19, tpEmpresa, aliqIcmsSimples, dsUF) "
                 "VALUES (1, :e, :r, :s, :u)")
            .bind(":e", empresa)
            .bind(":r", regime)
            .bind(":s", aliqSimples)
            .bind(":u", uf)
            .exec();
    }
    // A product built without this helper has a null ncm. Here the classification exists and
    // vlTaxa alone tells whether it carries a tax burden.
    static TDOMProduto comNcm(double vlTaxa, const QString& cst)
    {
        TDOMProduto p;
        p.ncm = std::make_shared<TNcm>();
        p.ncm->vlTaxa = vlTaxa;
        p.cst = cst;
        return p;
    }
};

TEST_F(BdNEGProdutoCalculos, CalculosComAConfiguracaoDeCadaCaso)
{
    // QString named as the result: a QStringBuilder would outlive its parts
    const auto margem = [](int tipo, const char* venda, const char* custo, const char* sugerido,
                           const char* markup) -> QString {
        // The placeholder would show up in the result if a margin type left the label alone. Type
        // 5 and cost 0 are expected to write 0,00 over it.
        QString rotulo = QStringLiteral("(não escrito)");
        // The call stands in its own statement so that the label is written before it is joined to
        // the percentage. Types 1 and 2 take 30 / 24 - 1 = 25 % and label the difference, 6,00.
        // Type 3 takes 25 % of the suggested 40 = 10,00, and 10 / 24 = 41,67 %.
        const double p = TNEGProduto::calcValorMargem(tipo, m(venda), m(custo), m(sugerido), m(markup), rotulo);
        return percentual(p) + " " + rotulo;
    };
    // An explicit regime wins over the configured one: "N" gives 3,65 even when the row says "S".
    // With "-1" the row decides.
    const auto desconto = [](const TDOMProduto& p, const char* regime) {
        return dinheiro(TNEGProduto::calcularDescontoImpostosFederais(p, QString::fromLatin1(regime)));
    };
    // The parts add up to 20. Regime "S" leaves out the ICMS of 4, giving 16, and DRUVENTAL leaves
    // out the IPI of 1, giving 19.
    const auto custoFinal = [](const char* regime) {
        return dinheiro(TNEGProduto::calcValorCustoFinal(m("1"), m("10"), m("2"), m("3"), m("4"), regime));
    };
    // For most identifiers the answer is 40 + 12,5 = 52,5. MIRTALE divides 60 by the share of the
    // price that the percentages leave, and counts the 18 % of ICMS only outside the Simples.
    const auto sugerido = [] {
        return dinheiro(TNEGProduto::calcPrecoSugerido(m("40"), m("12.5"), m("60"), m("18"), m("30"), m("10")));
    };
    // A null classification must yield a deduction of 0, not an error.
    const TDOMProduto semNcm;

    struct Caso {
        const char* nome;
        const char* empresa;
        const char* regime;
        // Held as a function so that the calculation runs inside the loop, after the case's
        // configuration is in place. Evaluating it while the table is built would read the wrong
        // row.
        std::function<QString()> calcula;
        const char* esperado;
    };
    // Identifiers match in any letter case, as "Vorn" and "mirtale" show. Freight ICMS is rounded
    // to cents: 12 % of 50,05 = 6,006 gives 6,01. Fixed cost is 5 % of the price, 40,10 to 2,01,
    // but for TESSIR 5 % of the acquisition, 20 to 1,00. Mark-up is what remains of the price:
    // (100 - 50 - 10 - 5 - 18) / 100 = 17 %, or 35 % in the Simples, where the 18 of ICMS stays
    // out.
    const Caso casos[] = {
        {"IPI de 100,00 a 10%", "X", "N", [] { return dinheiro(TNEGProduto::calcValorIPI(m("100"), 10)); }, "10.0000"},
        {"IPI de 33,33 a 15%: 4,9995", "X", "N", [] { return dinheiro(TNEGProduto::calcValorIPI(m("33.33"), 15)); },
         "5.0000"},
        {"ICMS substituto", "X", "N",
         [] {
             // The base of 100 raised by the MVA of 40 % is 140; 18 % of that is 25,20, and taking
             // off the 12,00 leaves 13,20.
             return dinheiro(TNEGProduto::calcValorICMSSubstituto(false, "SP", "RJ", m("40"), m("18"), m("100"), m("0"),
                                                                  m("0"), m("12"), "-1"));
         },
         "13.2000"},
        // the MVA of 33,3333 % is kept as 0,3333 before the base of 10.000,00
        // is raised: 13.333,00 (not 13.333,33), taxed at 10 %
        {"ICMS substituto com a MVA em quatro casas", "X", "N",
         [] {
             // The 9.990,00 and the 10,00 together make the base of 10.000,00. An amount this
             // large is needed for the fifth decimal of the MVA factor to change the result.
             return dinheiro(TNEGProduto::calcValorICMSSubstituto(true, "SP", "SP", m("33.3333"), m("10"), m("9990"),
                                                                  m("10"), m("0"), m("0"), "X"));
         },
         "1333.3000"},
        {"margem tipo 1", "X", "N", [&] { return margem(1, "30", "24", "0", "0"); }, "25.00 6,00"},
        {"margem tipo 2 igual ao tipo 1", "X", "N", [&] { return margem(2, "30", "24", "0", "0"); }, "25.00 6,00"},
        {"margem tipo 3 pelo markup", "X", "N", [&] { return margem(3, "0", "24", "40", "25"); }, "41.67 10,00"},
        {"margem negativa", "X", "N", [&] { return margem(1, "20", "24", "0", "0"); }, "-16.67 -4,00"},
        {"margem tipo 5", "X", "N", [&] { return margem(5, "30", "24", "0", "0"); }, "0.00 0,00"},
        {"margem de custo 0", "X", "N", [&] { return margem(1, "30", "0", "0", "0"); }, "0.00 0,00"},
        {"desconto federal sem NCM", "X", "N", [&] { return desconto(semNcm, "N"); }, "0.0000"},
        {"desconto federal com carga no NCM", "X", "N", [&] { return desconto(comNcm(12, "000"), "N"); }, "0.0000"},
        {"desconto federal sem carga, N", "X", "S", [&] { return desconto(comNcm(0, "000"), "N"); }, "3.6500"},
        {"desconto federal sem carga, R da configuracao", "X", "R", [&] { return desconto(comNcm(0, "000"), "-1"); },
         "9.2500"},
        {"desconto federal no Simples com CST 0500", "X", "S", [&] { return desconto(comNcm(0, "0500"), "-1"); },
         "4.5000"},
        {"desconto federal no Simples sem CST 500", "X", "S", [&] { return desconto(comNcm(0, "0102"), "S"); },
         "0.0000"},
        {"ICMS do frete", "X", "N",
         [] { return dinheiro(TNEGProduto::calcValorICMSFrete(m("50.05"), m("12"), "-1", "-1")); }, "6.0100"},
        {"ICMS do frete de VORN", "X", "N",
         [] { return dinheiro(TNEGProduto::calcValorICMSFrete(m("50"), m("12"), "vorn", "N")); }, "0.0000"},
        {"ICMS do frete de VORN da configuracao", "Vorn", "N",
         [] { return dinheiro(TNEGProduto::calcValorICMSFrete(m("50"), m("12"), "-1", "N")); }, "0.0000"},
        {"ICMS do frete no Simples", "X", "S",
         [] { return dinheiro(TNEGProduto::calcValorICMSFrete(m("50"), m("12"), "X", "-1")); }, "0.0000"},
        {"custo fixo sobre o preco", "X", "N",
         [] { return dinheiro(TNEGProduto::calcValorCustoFixo(m("20"), m("5"), m("40.10"), "-1")); }, "2.0100"},
        {"custo fixo de TESSIR sobre a aquisicao", "TESSIR", "N",
         [] { return dinheiro(TNEGProduto::calcValorCustoFixo(m("20"), m("5"), m("40"), "-1")); }, "1.0000"},
        {"custo fixo de TESSIR dado", "X", "N",
         [] { return dinheiro(TNEGProduto::calcValorCustoFixo(m("20"), m("5"), m("40"), "Tessir")); }, "1.0000"},
        {"custo final com ICMS", "X", "N", [&] { return custoFinal("-1"); }, "20.0000"},
        {"custo final no Simples sem ICMS", "X", "N", [&] { return custoFinal("S"); }, "16.0000"},
        {"custo final de DRUVENTAL sem IPI", "DRUVENTAL", "N", [&] { return custoFinal("N"); }, "19.0000"},
        {"markup", "X", "N",
         [] { return percentual(TNEGProduto::calcValorMarkup(m("100"), m("50"), m("10"), m("5"), m("18"), "-1")); },
         "17.00"},
        {"markup no Simples sem ICMS", "X", "S",
         [] { return percentual(TNEGProduto::calcValorMarkup(m("100"), m("50"), m("10"), m("5"), m("18"), "-1")); },
         "35.00"},
        {"markup arredondado", "X", "N",
         [] { return percentual(TNEGProduto::calcValorMarkup(m("30"), m("15"), m("1.9"), m("1.5"), m("5.4"), "N")); },
         "20.67"},
        {"preco sugerido", "X", "N", sugerido, "52.5000"},
        // 60 / |(30 + 10 - 100) / 100|
        {"preco sugerido de MIRTALE no Simples", "MIRTALE", "S", sugerido, "100.0000"},
        // 60 / |(30 + 18 + 10 - 100) / 100| = 142,857142...
        {"preco sugerido de MIRTALE fora do Simples", "mirtale", "N", sugerido, "142.8571"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The 4,5 is the Simples rate that the case with CST 0500 expects back as its deduction.
        configura(QString::fromLatin1(c.empresa), QString::fromLatin1(c.regime), 4.5);
        // Turning the result into std::string makes this compare characters, not pointers.
        EXPECT_EQ(c.calcula().toStdString(), c.esperado);
    }
}

TEST_F(BdNEGProdutoCalculos, MarkupDePrecoZeroNemLeAConfiguracao)
{
    EXPECT_EQ(TNEGProduto::calcValorMarkup(Moeda(), m("10"), m("1"), m("1"), m("1"), "-1"), 0.0);
    // With the database gone, reading the row for "-1" would fail. Getting 0 for both a zero and a
    // negative price shows that the price is tested first, which also keeps it from being used as
    // a divisor.
    semBanco();
    EXPECT_EQ(TNEGProduto::calcValorMarkup(Moeda(), m("10"), m("1"), m("1"), m("1"), "-1"), 0.0);
    EXPECT_EQ(TNEGProduto::calcValorMarkup(m("-5"), m("10"), m("1"), m("1"), m("1"), "-1"), 0.0);
}

TEST_F(BdNEGProdutoCalculos, PrecoSugeridoDeMirtaleSemSobraDosPercentuais)
{
    // In the Simples the percentages are 90 + 10 = 100, so the divisor would be zero and the
    // calculation has to throw.
    configura("MIRTALE", "S");
    try {
        TNEGProduto::calcPrecoSugerido(m("40"), m("12"), m("60"), m("18"), m("90"), m("10"));
        FAIL() << "no error";
    } catch (const Erro& e) {
        EXPECT_EQ(e.texto(),
                  QStringLiteral("Não foi possível calcular o preço sugerido: os percentuais somam 100%."));
    }
    // Outside the Simples the 18 % joins in and the sum is 118 %. The absolute value turns the
    // -0,18 into 0,18, so a sum above 100 % still yields a positive price; it is the exact 100 %
    // that is refused.
    configura("MIRTALE", "N");
    EXPECT_EQ(dinheiro(TNEGProduto::calcPrecoSugerido(m("40"), m("12"), m("60"), m("18"), m("90"), m("10"))),
              "333.3333");  // 60 / |(90 + 18 + 10 - 100) / 100|
}

// A purchase of 100,00 with IPI 10,00, freight 5,00, substitute ICMS 8,00,
// freight ICMS 2,00, purchase ICMS 12,00, other taxes 4 % and a sale rate of
// 18 %, unless the case says otherwise.
TEST_F(BdNEGProdutoCalculos, CustoDeAquisicao)
{
    // The defaults hold the base purchase, so a case names just the fields in which it differs
    // from it.
    struct Caso {
        const char* nome;
        const char* regime;
        const char* empresa = "X";
        int tpFrete = 0;
        const char* mva = "0";
        const char* ufEmitente = "SP";
        const char* cst = "0000";
        const char* tributacao = "TT";
        const char* reducao = "0";
        double creditoPisCofins = 0;
        const char* liquido = "100";
        const char* esperado = "";
        // The value -1 stands for an output the calculation leaves alone. Only the ICMS reduction
        // case and the regime R credit case expect something else.
        double reducaoEsperada = -1;
        double creditoEsperado = -1;
    };
    // With freight 0, an MVA or QIX keeps the purchase ICMS in the cost: 104 + 12 = 116. With paid
    // freight QIX keeps it only without an MVA: 109 + 12 = 121, against 109 with one. In regime S
    // the plain case in the same state adds the other taxes of 4 and does not take off the freight
    // ICMS: 100 - 12 + 10 + 5 + 8 + 4 = 115. Regime R subtracts the credit: 104 - 9,25 = 94,75.
    // Results are rounded to three decimals, so 37,3345 gives 37,335 and 37,3344 gives 37,334.
    const Caso casos[] = {
        {.nome = "N, frete 0, sem MVA: 100 + 10 + 8 - 2 - 12", .regime = "N", .esperado = "104.0000"},
        {.nome = "N, frete 0, com MVA", .regime = "N", .mva = "40", .esperado = "116.0000"},
        {.nome = "N, frete 0, QIX mantem o ICMS da compra", .regime = "N", .empresa = "qix", .esperado = "116.0000"},
        {.nome = "N, frete pago: + 5", .regime = "N", .tpFrete = 1, .esperado = "109.0000"},
        {.nome = "N, frete pago, QIX sem MVA", .regime = "N", .empresa = "QIX", .tpFrete = 1, .esperado = "121.0000"},
        {.nome = "N, frete pago, QIX com MVA", .regime = "N", .empresa = "QIX", .tpFrete = 1, .mva = "40",
         .esperado = "109.0000"},
        {.nome = "S, mesmo estado, CST 0500: 100 + 10 + 5 + 8 - 12", .regime = "S", .cst = "0500",
         .esperado = "111.0000"},
        {.nome = "S, mesmo estado, FF", .regime = "S", .tributacao = "FF", .esperado = "111.0000"},
        {.nome = "S, mesmo estado, nenhum", .regime = "S", .esperado = "115.0000"},
        {.nome = "S, outro estado, SOLFIRKA", .regime = "S", .empresa = "SOLFIRKA", .ufEmitente = "PR",
         .esperado = "115.0000"},
        {.nome = "S, outro estado: 100 - 12 + 10 + 5 + 8 - 2 + 4", .regime = "S", .ufEmitente = "PR",
         .esperado = "113.0000"},
        {.nome = "S, outro estado, CST 1500", .regime = "S", .ufEmitente = "PR", .cst = "1500",
         .esperado = "111.0000"},
        {.nome = "S, II no lugar", .regime = "S", .ufEmitente = "PR", .tributacao = "II", .esperado = "115.0000"},
        {.nome = "S, NN no lugar", .regime = "S", .cst = "0500", .tributacao = "NN", .esperado = "115.0000"},
        // |18 × (0,3333 - 1)| = 12,0006: 109 + 12,0006 = 121,0006 to three decimals
        {.nome = "S, reducao de ICMS", .regime = "S", .reducao = "33.33", .esperado = "121.0010",
         .reducaoEsperada = 12.0006},
        {.nome = "R, credito de PIS/COFINS", .regime = "R", .creditoPisCofins = 9.25, .esperado = "94.7500",
         .creditoEsperado = 9.25},
        {.nome = "N, credito de PIS/COFINS fica de fora", .regime = "N", .creditoPisCofins = 9.25,
         .esperado = "104.0000"},
        // 33,3345 + 10 + 8 - 2 - 12 = 37,3345
        {.nome = "tres casas decimais", .regime = "N", .liquido = "33.3345", .esperado = "37.3350"},
        {.nome = "tres casas decimais abaixo", .regime = "N", .liquido = "33.3344", .esperado = "37.3340"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Both outputs are set again for every case, so a value written by the previous one cannot
        // pass for this one's.
        double reducao = -1;
        double credito = -1;
        // The 999 is far from the other amounts, so a result that took it in would stand out at
        // once.
        const Moeda v = TNEGProduto::calcValorAquisicao(
            m(c.mva), false, c.tpFrete, c.ufEmitente, "SP", c.cst, c.tributacao, m(c.liquido), m("10"), m("5"), m("8"),
            m("2"), m("4"), m(c.reducao), m("12"), m("18"), m("999"), reducao, c.creditoPisCofins, credito, c.empresa,
            c.regime);
        EXPECT_EQ(dinheiro(v).toStdString(), c.esperado);
        // The reduction is a double, 18 × 0,6667, so it is compared within a tolerance.
        EXPECT_NEAR(reducao, c.reducaoEsperada, 1e-9);
        EXPECT_NEAR(credito, c.creditoEsperado, 1e-9);
    }
    // "-1" reads both from the configuration
    configura("QIX", "N");
    // These start at 0 and are not checked; this call is about the cost alone.
    double reducao = 0;
    double credito = 0;
    // The result equals that of the QIX case in the table, 104 + 12 = 116. An ordinary identifier
    // would give 104, so the match shows that QIX came from the row.
    EXPECT_EQ(dinheiro(TNEGProduto::calcValorAquisicao(m("0"), false, 0, "SP", "SP", "", "", m("100"), m("10"), m("5"),
                                                       m("8"), m("2"), m("4"), m("0"), m("12"), m("18"), m("0"),
                                                       reducao, 0, credito, "-1", "-1")),
              "116.0000");
}

TEST_F(BdNEGProdutoCalculos, SituacaoTributariaLevadaAoRegime)
{
    struct Caso {
        const char* regime;
        const char* origem;
        const char* esperado;
    };
    // Regimes N and R end with three digits, S with four. Under N a code ending in 500 becomes 60
    // behind its origin digit, 1500 to 160, but origin 3 falls back to 000. Under S the reverse
    // holds, 860 to 8500, while 960 and 040 fall back to 0102. Codes already in the regime's form,
    // such as 060 under N or 2500 under S, stay as they are.
    const Caso casos[] = {
        {"N", "3500", "000"}, {"N", "0500", "060"}, {"N", "1500", "160"}, {"N", "2500", "260"},
        {"N", "060", "060"},  {"S", "0102", "0102"}, {"S", "040", "0102"}, {"S", "060", "0500"},
        {"S", "860", "8500"}, {"S", "960", "0102"}, {"S", "2500", "2500"}, {"R", "0101", "000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.regime) + " " + c.origem);
        // The regime comes from the row alone, since the conversion receives nothing but the code.
        configura("X", c.regime);
        EXPECT_EQ(TNEGProduto::alterarCST_importacao_filial(c.origem).toStdString(), c.esperado);
    }
}

// The store is in SP; the product sells at 18 % and was bought at 12 %.
TEST_F(BdNEGProdutoCalculos, ICMSDoDebitoDaVenda)
{
    struct Caso {
        const char* nome;
        const char* regime;
        const char* ufFornecedor;  // nullptr: a supplier without address
        const char* tributacao = "TT";
        const char* cst = "000";
        double icmsVenda = 18;
        const char* esperado = "";
    };
    // Outside the Simples the debit is 18 % of the price, 50 to 9,00. In the Simples it is 18 % of
    // the purchase, 20 to 3,60, and falls to zero for a supplier in the store's state, for NN, for
    // FF with CST 0500, or when the sale rate of 7 % is below the purchase rate of 12 %. A
    // supplier without an address counts as one from outside the state.
    const Caso casos[] = {
        {.nome = "fora do Simples, sobre o preco", .regime = "N", .ufFornecedor = "SP", .esperado = "9.0000"},
        {.nome = "Simples, fornecedor do estado", .regime = "S", .ufFornecedor = "SP", .esperado = "0.0000"},
        {.nome = "Simples, fornecedor de fora, sobre a compra", .regime = "S", .ufFornecedor = "PR",
         .esperado = "3.6000"},
        {.nome = "Simples, fornecedor sem endereco", .regime = "S", .ufFornecedor = nullptr, .esperado = "3.6000"},
        {.nome = "Simples, FF com CST 0500", .regime = "S", .ufFornecedor = "PR", .tributacao = "FF", .cst = "0500",
         .esperado = "0.0000"},
        {.nome = "Simples, FF sem CST 500", .regime = "S", .ufFornecedor = "PR", .tributacao = "FF",
         .esperado = "3.6000"},
        {.nome = "Simples, aliquota de venda abaixo da compra", .regime = "S", .ufFornecedor = "PR", .icmsVenda = 7,
         .esperado = "0.0000"},
        {.nome = "Simples, NN", .regime = "S", .ufFornecedor = "PR", .tributacao = "NN", .esperado = "0.0000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        configura("X", c.regime);
        TDOMProduto p;
        p.vlCompra = m("20");
        p.nrIcms = 12;
        p.nrIcmsVenda = c.icmsVenda;
        p.dsSituacaoTributaria = c.tributacao;
        p.cst = c.cst;
        // The supplier itself is set in all cases; what varies is its address.
        p.Fornecedor = std::make_shared<DOMFornecedor::TFornecedor>();
        if (c.ufFornecedor) {
            // The address is optional and starts empty, so it has to be created before its state
            // can be assigned.
            p.Fornecedor->endereco.emplace();
            p.Fornecedor->endereco->dsUF = c.ufFornecedor;
        }
        // The selling price of 50 goes in as an argument; the product's own price is not set here.
        EXPECT_EQ(dinheiro(TNEGProduto::getValorICMS_Debito(p, 50)).toStdString(), c.esperado);
    }
}

// Price 30,00, wholesale 25,00, acquisition 15,00, sale ICMS 18 %, other
// taxes 10 %, fixed cost 5 %, regime "N", a classification without tax
// burden (a deduction of 3,65 %) and no IPI.
TEST_F(BdNEGProdutoCalculos, ValoresDoProduto)
{
    configura("X", "N");
    TDOMProduto p = comNcm(0, "000");
    p.cdProduto = 1;
    p.vlPreco = m("30");
    p.vlAtacado = m("25");
    p.nrCustoAquisicao = m("15");
    p.nrIcmsVenda = 18;
    // The third decimal is there to show that the rate is rounded before use and stored back as
    // 10,00.
    p.nrOutrosImpostos = 10.004;
    p.nrCustoFixo = 5;
    // The results are written into the product itself, so the checks below read its fields.
    TNEGProduto::CalculaValoresProduto(p);

    // Retail: ICMS 5,40; other taxes (10 - 3,65) % of 30 = 1,905; fixed cost
    // 1,50. Final cost 15 + 1,91 + 1,50 + 5,40 = 23,81; margin
    // 30 / 23,81 - 1 = 25,997 %; mark-up (30 - 15 - 1,905 - 1,50 - 5,40) / 30
    // = 6,195 / 30 = 20,65 %.
    EXPECT_EQ(dinheiro(p.nrCustoFinal_v), "23.8100");
    EXPECT_EQ(dinheiro(p.nrMargem), "26.0000");
    EXPECT_DOUBLE_EQ(p.ValorMarkupV, 20.65);
    // Wholesale: ICMS 4,50; other taxes 6,35 % of 25 = 1,5875; fixed cost
    // 1,25. Final cost 15 + 1,5875 + 1,25 + 4,50 = 22,3375, to 22,34; margin
    // 25 / 22,34 - 1 = 11,9069 %; mark-up (25 - 15 - 1,59 - 1,25 - 4,50) / 25
    // = 2,66 / 25 = 10,64 %.
    EXPECT_EQ(dinheiro(p.nrCustoFinal_a), "22.3400");
    EXPECT_EQ(dinheiro(p.nrMargemAtacado), "11.9100");
    EXPECT_DOUBLE_EQ(p.ValorMarkupA, 10.64);
    // Only the rounding is stored back: the 3,65 deducted from the rate during the calculation
    // must not reduce the field, or a second run would deduct it again.
    EXPECT_DOUBLE_EQ(p.nrOutrosImpostos, 10.0);
    // The selling price is an input and has to come out unchanged.
    EXPECT_EQ(dinheiro(p.vlPreco), "30.0000");
}

// The same product bought at 15,006: the retail final cost takes the other
// taxes to two decimals, 15,006 + 1,91 + 1,50 + 5,40 = 23,816 (1,905 would
// give 23,81); the wholesale final cost takes them unrounded, 15,006 + 1,5875
// + 1,25 + 4,50 = 22,3435 (1,59 would give 22,35). The mark-ups take the
// acquisition to two decimals, 15,01.
TEST_F(BdNEGProdutoCalculos, ValoresDoProdutoNoVarejoENoAtacado)
{
    configura("X", "N");
    TDOMProduto p = comNcm(0, "000");
    p.cdProduto = 1;
    p.vlPreco = m("30");
    p.vlAtacado = m("25");
    // The extra 0,006 is small enough to leave most figures alone, yet it pushes the retail cost
    // over the half cent, which reveals which parts were rounded beforehand.
    p.nrCustoAquisicao = m("15.006");
    p.nrIcmsVenda = 18;
    p.nrOutrosImpostos = 10;
    p.nrCustoFixo = 5;
    TNEGProduto::CalculaValoresProduto(p);
    // The sum of 23,816 is rounded to 23,82, and the margin below starts from that rounded cost.
    EXPECT_EQ(dinheiro(p.nrCustoFinal_v), "23.8200");
    EXPECT_EQ(dinheiro(p.nrMargem), "25.9400");      // 6,18 / 23,82
    EXPECT_DOUBLE_EQ(p.ValorMarkupV, 20.62);          // 6,185 / 30
    // The sum of 22,3435 rounds to the same 22,34 as with an acquisition of 15,00, so the
    // wholesale margin stays at 11,91 too.
    EXPECT_EQ(dinheiro(p.nrCustoFinal_a), "22.3400");
    EXPECT_EQ(dinheiro(p.nrMargemAtacado), "11.9100");
    // Here the other taxes enter as 1,59: 25 - 15,01 - 1,59 - 1,25 - 4,50 = 2,65.
    EXPECT_DOUBLE_EQ(p.ValorMarkupA, 10.6);           // 2,65 / 25
}

TEST_F(BdNEGProdutoCalculos, ValoresDoProdutoComCustoFinalZero)
{
    configura("X", "N");
    struct Caso {
        const char* nome;
        const char* preco;
        const char* atacado;
    };
    // With no acquisition cost, a price of 0 makes all the parts of its final cost 0, and the
    // margin would divide by it. In the second case the retail side can be calculated and only the
    // wholesale side fails.
    const Caso casos[] = {{"varejo", "0", "25"}, {"atacado", "30", "0"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TDOMProduto p;
        p.cdProduto = 1;
        p.vlPreco = m(c.preco);
        p.vlAtacado = m(c.atacado);
        p.nrIcmsVenda = 18;
        // Rounding would store this rate as 10,01, so the field reveals whether anything was
        // written before the error.
        p.nrOutrosImpostos = 10.006;
        p.nrCustoFixo = 5;
        // Recognisable values put in beforehand, which the calculation would overwrite if it
        // stored any result.
        p.nrCustoFinal_v = p.nrCustoFinal_a = p.nrMargem = p.nrMargemAtacado = m("1.2345");
        p.ValorMarkupV = p.ValorMarkupA = 6.5;
        try {
            TNEGProduto::CalculaValoresProduto(p);
            // Unlike FAIL, this does not leave the test, so the field checks below still run.
            ADD_FAILURE() << "no error";
        } catch (const Erro& e) {
            EXPECT_EQ(e.texto(),
                      QStringLiteral("Não foi possível calcular os valores do produto: custo final igual a zero."));
        }
        // The calculation is all or nothing: after the error the product keeps its earlier values,
        // including the retail ones in the case where just the wholesale cost is zero.
        EXPECT_DOUBLE_EQ(p.nrOutrosImpostos, 10.006);
        for (const Moeda& v : {p.nrCustoFinal_v, p.nrCustoFinal_a, p.nrMargem, p.nrMargemAtacado})
            EXPECT_EQ(dinheiro(v), "1.2345");
        EXPECT_EQ(p.ValorMarkupV, 6.5);
        EXPECT_EQ(p.ValorMarkupA, 6.5);
    }
}

}  // namespace
