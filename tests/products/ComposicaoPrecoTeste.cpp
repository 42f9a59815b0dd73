/*
 * Checks the price composition against worked figures: acquisition cost, sale ICMS, selling
 * prices, theoretical price and the marks for changed prices. The calculation tests take a sample
 * purchase, change a few input fields and call a method that leaves its results in the same
 * object. Inputs are texts with a decimal comma, while results are decimals compared through
 * texto(), so rounding and the number of places are part of the check. A calculation also reads
 * prices left by an earlier one, which makes fresh objects and the order of calls matter.
 */
#include "products/ComposicaoPreco.h"

#include "platform/Erros.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// A purchase of 100,00 with 12 % ICMS, 10 % IPI and 5,00 of freight from a
// supplier of the store's own state, under the presumed-profit regime.
TComposicaoPreco compra()
{
    // cliente stays unset, so the rules tied to one customer take no part until a test names that
    // customer.
    TComposicaoPreco c;
    c.C = QStringLiteral("100,00");
    c.icmsC = QStringLiteral("12");
    c.redC = QStringLiteral("0");
    c.ipiC = QStringLiteral("10");
    c.stRate = QStringLiteral("0");
    c.F = QStringLiteral("5");
    c.icmsV = QStringLiteral("18");
    c.icmsVnom = QStringLiteral("18");
    c.redV = QStringLiteral("0");
    c.cst = QStringLiteral("000");
    c.codTrib = QStringLiteral("T1");
    c.ufForn = QStringLiteral("SP");
    c.ufLoja = QStringLiteral("SP");
    c.regime = QStringLiteral("N");
    c.o = QStringLiteral("0");
    c.f = QStringLiteral("0");
    c.vAliquota = Moeda::inteiro(18);
    return c;
}

TEST(ComposicaoPreco, CustoDeAquisicao)
{
    struct Caso {
        const char* nome;
        std::function<void(TComposicaoPreco&)> prepara;
        // Expected texts. A null icmsVenda skips the sale ICMS step for that row.
        const char *icmsC, *icmsFrete, *aquisicao, *icmsVenda;
    };
    // The first row credits both ICMS amounts: 100,00 + 10,00 IPI + 5,00 freight - 12,00 - 0,60
    // (12 % of the freight) = 102,40.
    const std::vector<Caso> casos = {
        {"lucro presumido", [](TComposicaoPreco&) {}, "12,00", "0,60", "102,40", nullptr},
        {"simples do proprio estado",
         [](TComposicaoPreco& c) {
             // Regime S gives no credit at all, so the cost is the full 115,00. The next row keeps
             // CST 000 to show that the regime decides this, not the CST.
             c.regime = QStringLiteral("S");
             c.cst = QStringLiteral("0102");
         },
         "0,00", "0,00", "115,00", "0,00"},
        {"simples do proprio estado com CST 000",
         [](TComposicaoPreco& c) { c.regime = QStringLiteral("S"); }, "0,00", "0,00", "115,00", "0,00"},
        {"QIX compra a 4", [](TComposicaoPreco& c) {
             // Here the goods give no credit but the freight still does: 4 % of 5,00 is 0,20,
             // leaving 114,80. The sale ICMS is then 10 % of that cost, 11,48.
             c.cliente = QStringLiteral("QIX");
             c.icmsC = QStringLiteral("4");
         }, "0,00", "0,20", "114,80", "11,48"},
        {"QIX fornecedor do ES", [](TComposicaoPreco& c) {
             c.cliente = QStringLiteral("QIX");
             // The supplier's state changes the sale ICMS but not the cost: 3 % of 114,40 is 3,43
             // for ES, and the SP row gets 6 %, 6,86.
             c.ufForn = QStringLiteral("ES");
         }, "0,00", "0,60", "114,40", "3,43"},
        {"QIX fornecedor de SP", [](TComposicaoPreco& c) { c.cliente = QStringLiteral("QIX"); }, "0,00", "0,60",
         "114,40", "6,86"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // A new object per row, since the methods write their results into it and a leftover
        // figure could hide a wrong one.
        TComposicaoPreco c = compra();
        k.prepara(c);
        // A failed ASSERT leaves the whole test, so the rows after it are not run; the trace above
        // tells which row stopped it.
        ASSERT_TRUE(c.CalculaCustoAquisicao());
        EXPECT_EQ(c.ICMSc.texto(), QString::fromUtf8(k.icmsC));
        EXPECT_EQ(c.IPIc.texto(), QStringLiteral("10,00"));
        EXPECT_EQ(c.CI.texto(), QStringLiteral("110,00"));
        EXPECT_EQ(c.Fp.texto(), QStringLiteral("5,00"));
        EXPECT_EQ(c.ICMSf.texto(), QString::fromUtf8(k.icmsFrete));
        EXPECT_EQ(c.A.texto(), QString::fromUtf8(k.aquisicao));
        if (k.icmsVenda) {
            c.CalculaIcmsVenda();
            EXPECT_EQ(c.DV.texto(), QString::fromUtf8(k.icmsVenda));
            EXPECT_EQ(c.DA.texto(), QString::fromUtf8(k.icmsVenda));
        }
    }
}

TEST(ComposicaoPreco, SemFornecedorAvisaENaoCalcula)
{
    TComposicaoPreco c = compra();
    // A state made of underscores counts as no supplier, like an input mask nobody filled in.
    c.ufForn = QStringLiteral("___");
    int avisos = 0;
    // The warning goes through this callback, so the test can count it without opening a window.
    c.semFornecedor = [&] { ++avisos; };
    EXPECT_FALSE(c.CalculaCustoAquisicao());
    EXPECT_EQ(avisos, 1);
    // Still the initial value: the method gives up before writing the cost.
    EXPECT_EQ(c.A.texto(), QStringLiteral("0,00"));
}

TEST(ComposicaoPreco, CompraZeradaNaoMudaNadaNemDivide)
{
    TComposicaoPreco c = compra();
    c.C = QStringLiteral("0,00");
    // Seeds that no calculation here would produce, so an overwritten field shows. deDecimos
    // counts ten-thousandths and the second member is the number of places shown: 123456 is
    // 12,3456, read as 12,35.
    c.A = {Moeda::deDecimos(123456), 2};
    c.SV = {Moeda::deDecimos(500000), 3};
    c.CFV = {Moeda::deDecimos(77700), 2};
    c.CalculaComposicaoPreco();
    EXPECT_EQ(c.A.texto(), QStringLiteral("12,35"));
    EXPECT_EQ(c.SV.texto(), QStringLiteral("50,000"));
    EXPECT_EQ(c.CFV.texto(), QStringLiteral("7,77"));
    // the load calls the acquisition cost directly: no division by the price
    ASSERT_TRUE(c.CalculaCustoAquisicao());
    // Fp is the freight as a percentage of the purchase price, 5 on 100 in the other tests. With a
    // price of zero it is set to 0 instead of dividing.
    EXPECT_EQ(c.Fp.texto(), QStringLiteral("0,00"));
    // The freight amount still enters the cost without a price: 5,00 - 0,60 of ICMS credit = 4,40.
    EXPECT_EQ(c.A.texto(), QStringLiteral("4,40"));
}

TComposicaoPreco paraOitoPassos()
{
    TComposicaoPreco c = compra();
    c.o = QStringLiteral("10");
    c.f = QStringLiteral("5");
    c.m = QStringLiteral("30");
    c.mA = QStringLiteral("20");
    return c;
}

TEST(ComposicaoPreco, OitoPassos)
{
    // Each pass takes the percentages from the price of the pass before, so the price closes in on
    // its final value and stops slightly short of it after eight passes.
    TComposicaoPreco c = paraOitoPassos();
    c.CalculaComposicaoPreco();
    EXPECT_EQ(c.A.texto(), QStringLiteral("102,40"));
    // CFV is 102,40 + 23,25 + 11,63 + 41,85 = 179,13, and 30 % on top gives 232,869. The margin is
    // applied to the cost, whereas kV below is measured on the price: 53,739 / 232,869 = 23,08 %.
    EXPECT_EQ(c.SV.texto(), QStringLiteral("232,869"));
    EXPECT_EQ(c.CFV.texto(), QStringLiteral("179,13"));
    EXPECT_EQ(c.MV.texto(), QStringLiteral("53,739"));
    // 10 % of about 232,5, the seventh pass's price, not of the 232,869 the eighth one ends with.
    // FV and DV lag in the same way.
    EXPECT_EQ(c.OV.texto(), QStringLiteral("23,25"));
    EXPECT_EQ(c.FV.texto(), QStringLiteral("11,63"));
    EXPECT_EQ(c.DV.texto(), QStringLiteral("41,85"));
    EXPECT_EQ(c.kV.texto(), QStringLiteral("23,08"));
    EXPECT_EQ(c.SA.texto(), QStringLiteral("203,316"));
    EXPECT_EQ(c.CFA.texto(), QStringLiteral("169,43"));
    EXPECT_EQ(c.kA.texto(), QStringLiteral("16,67"));
    // a second run starts from the prices the first one left
    c.CalculaComposicaoPreco();
    // Closer to the exact solution, 133,12 / (1 - 1,3 x 0,33), about 233,135. Calling the method
    // twice is therefore not the same as calling it once.
    EXPECT_EQ(c.SV.texto(), QStringLiteral("233,129"));
    EXPECT_EQ(c.CFV.texto(), QStringLiteral("179,33"));
}

TEST(ComposicaoPreco, MargemZeroEPrecoZero)
{
    TComposicaoPreco c = paraOitoPassos();
    c.m = QStringLiteral("0");
    c.mA = QString();
    c.CalculaComposicaoPreco();
    EXPECT_EQ(c.MV.texto(), QStringLiteral("0,00"));
    // Compares the raw values because the two are shown with different numbers of places.
    EXPECT_EQ(c.SV.valor, c.CFV.valor);
    EXPECT_EQ(c.MA.texto(), QStringLiteral("0,00"));

    // a product loaded with no price has no markup, not a division error
    TComposicaoPreco z = paraOitoPassos();
    z.CompoePrecosArmazenados(QStringLiteral("0,00"), QStringLiteral("0,00"));
    EXPECT_EQ(z.kV.texto(), QStringLiteral("0,00"));
    EXPECT_EQ(z.kA.texto(), QStringLiteral("0,00"));
}

TEST(ComposicaoPreco, DescontoFederal)
{
    struct Caso {
        const char* outros;
        const char* outrosVarejo;  // OV at a price of 100
    };
    // The rate of 3,65 comes off the first figure: 10 - 3,65 = 6,35 and 2 - 3,65 = -1,65, so a
    // negative result is kept. A first figure of 0 switches the discount off instead of giving
    // -3,65.
    for (const Caso k : std::initializer_list<Caso>{{"10", "6,35"}, {"0", "0,00"}, {"2", "-1,65"}}) {
        SCOPED_TRACE(k.outros);
        TComposicaoPreco c = paraOitoPassos();
        c.o = QString::fromUtf8(k.outros);
        c.vDescFederal = Moeda::deDecimos(36500);
        c.CompoePrecosArmazenados(QStringLiteral("100"), QStringLiteral("100"));
        EXPECT_EQ(c.OV.texto(), QString::fromUtf8(k.outrosVarejo));
        EXPECT_EQ(c.OA.texto(), QString::fromUtf8(k.outrosVarejo));
        // the eight passes take the same share of the price they start from
        c.SV = {Moeda::inteiro(100), 3};
        c.CalculaComposicaoPreco();
        EXPECT_EQ(c.descFederal, c.o == u"0" ? Moeda() : Moeda::deDecimos(36500));
    }
    TComposicaoPreco c = paraOitoPassos();
    c.vDescFederal = Moeda::deDecimos(36500);
    c.m = QStringLiteral("0");
    c.SV = {Moeda::inteiro(100), 3};
    c.f = QStringLiteral("0");
    c.icmsV = QStringLiteral("0");
    // with no margin, ICMS or fixed cost the first pass starts at 100: OV 6,35,
    // and the passes settle at A / (1 - 6,35 %)
    c.CalculaComposicaoPreco();
    // Each share is rounded to cents before it is added: 6,35 % of 109,34 gives 6,94, and 102,40 +
    // 6,94 is 109,34 again. The unrounded quotient would be 109,343.
    EXPECT_EQ(c.SV.texto(), QStringLiteral("109,340"));
}

TEST(ComposicaoPreco, PrecoTeoricoMirtale)
{
    TComposicaoPreco c = paraOitoPassos();
    c.cliente = QStringLiteral("MIRTALE");
    c.mT = QStringLiteral("30");
    c.PV = QStringLiteral("10");
    c.PVn = QStringLiteral("10");
    c.CalculaPrecoTeorico();
    EXPECT_EQ(c.A.texto(), QStringLiteral("102,40"));
    // 102,40 / (1 - (10 + 18 + 30) / 100) = 102,40 / 0,42 = 243,81. The 5 held in f takes no part.
    EXPECT_EQ(c.ST_T.texto(), QStringLiteral("243,81"));
    EXPECT_EQ(c.C, QStringLiteral("100,00"));
    // The typed "10" is rewritten with two places.
    EXPECT_EQ(c.PV, QStringLiteral("10,00"));
    // 10 + 18 + 72 = 100 leaves a divisor of zero, which must yield 0,00 and not an error.
    c.mT = QStringLiteral("72");
    c.CalculaPrecoTeorico();
    EXPECT_EQ(c.ST_T.texto(), QStringLiteral("0,00"));
}

TEST(ComposicaoPreco, LeituraEstritaParaNoTextoInvalido)
{
    TComposicaoPreco c = paraOitoPassos();
    c.F = QStringLiteral("abc");
    EXPECT_THROW(c.CalculaComposicaoPreco(), Erro);
    // the figures before the freight were written
    EXPECT_EQ(c.IPIc.texto(), QStringLiteral("10,00"));
    // the purchase ICMS is taken as 0 for the credit, but the freight's
    // credit needs a number; an empty field stands for 0 everywhere
    TComposicaoPreco d = compra();
    d.icmsC = QStringLiteral("x");
    EXPECT_THROW(d.CalculaCustoAquisicao(), Erro);
    EXPECT_EQ(d.ICMSc.texto(), QStringLiteral("0,00"));
    EXPECT_EQ(d.IPIc.texto(), QStringLiteral("10,00"));
    TComposicaoPreco e = compra();
    e.icmsC = QString();
    e.F = QString();
    ASSERT_TRUE(e.CalculaCustoAquisicao());
    EXPECT_EQ(e.A.texto(), QStringLiteral("110,00"));
}

TEST(ComposicaoPreco, SubstituicaoRetida)
{
    // MVA 50 %, purchase 100,00 with 7 % ICMS, internal rate 17 %: 18,50
    TComposicaoPreco c = compra();
    // The base is 100,00 raised by 50 %, 150,00; 17 % of it is 25,50, less the 7,00 of purchase
    // ICMS.
    c.icmsC = QStringLiteral("7");
    c.ipiC = QStringLiteral("0");
    c.F = QStringLiteral("0");
    c.cst = QStringLiteral("060");
    c.stRate = QStringLiteral("17");
    c.mvaRet = QStringLiteral("50");
    c.mvaRetVisivel = true;
    ASSERT_TRUE(c.CalculaCustoAquisicao());
    EXPECT_EQ(c.ST.texto(), QStringLiteral("18,50"));
    EXPECT_TRUE(c.retencao);
    // 100,00 + 18,50: the 7,00 is already used up in the tax above and is not credited a second
    // time.
    EXPECT_EQ(c.A.texto(), QStringLiteral("118,50"));
}

TEST(ComposicaoPreco, LayoutDaMVA)
{
    using L = TComposicaoPreco::LayoutMVA;
    struct Caso {
        const char *regime, *cst;
        L layout;
    };
    // The regime decides how the code is read: the last row has a four-digit code under regime N
    // and matches nothing.
    for (const Caso& k : std::initializer_list<Caso>{{"N", "010", L::Cobrado},   {"N", "030", L::Cobrado},
                                                      {"N", "060", L::Retido},    {"N", "070", L::Retido},
                                                      {"N", "090", L::Retido},    {"N", "000", L::Nenhum},
                                                      {"S", "0500", L::Retido},   {"S", "0202", L::Cobrado},
                                                      {"S", "0102", L::Nenhum},   {"S", "0300", L::SoAliquota},
                                                      {"N", "0010", L::Nenhum}}) {
        SCOPED_TRACE(std::string(k.regime) + " " + k.cst);
        EXPECT_EQ(TComposicaoPreco::layoutMVA(QString::fromLatin1(k.regime), QString::fromLatin1(k.cst)), k.layout);
    }
    EXPECT_EQ(TComposicaoPreco::RegiaoDoEstado(QStringLiteral("ES")), QStringLiteral("NE"));
    EXPECT_EQ(TComposicaoPreco::RegiaoDoEstado(QStringLiteral("AM")), QStringLiteral("NO"));
    // An empty state falls back to the SU region.
    EXPECT_EQ(TComposicaoPreco::RegiaoDoEstado(QString()), QStringLiteral("SU"));
}

TEST(ComposicaoPreco, MarcadoresDeRemarcacao)
{
    TComposicaoPreco c = paraOitoPassos();
    c.informarRemarcacao = true;
    c.PV = c.PVn = QStringLiteral("10,00");
    c.PA = c.PAn = QStringLiteral("9,00");
    c.CFV = {Moeda::inteiro(5), 2};
    c.CFA = {Moeda::inteiro(4), 2};
    c.custoFinalVAntes = Moeda::inteiro(5);
    c.MarcaPrecoAlterado();
    EXPECT_FALSE(c.marcador1);
    EXPECT_FALSE(c.marcador2);  // no stored wholesale reference: its own figure
    // The final cost moves from 5 to 6 while PV and PVn stay equal, so a cost change alone is
    // enough for the first mark.
    c.CFV = {Moeda::inteiro(6), 2};
    c.PAn = QStringLiteral("9,50");
    c.MarcaPrecoAlterado();
    EXPECT_TRUE(c.marcador1);
    EXPECT_TRUE(c.marcador2);
    c.cliente = QStringLiteral("MIRTALE");
    // Cleared by hand, as is marcador1 further down, so that a false afterwards proves the call
    // did not set it. PAn still differs from PA here.
    c.marcador2 = false;
    c.MarcaPrecoAlterado();
    EXPECT_FALSE(c.marcador2);
    c.novo = true;
    c.marcador1 = false;
    c.MarcaPrecoAlterado();
    EXPECT_FALSE(c.marcador1);
}

}  // namespace
