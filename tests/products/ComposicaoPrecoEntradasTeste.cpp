/*
 * Checks how a typed markup or price runs through TComposicaoPreco and what it leaves in the
 * prices, margins and warnings. The tests fill the public fields as a screen would, call one entry
 * method and read the fields back, so a value the method depends on, such as the acquisition
 * value, has to be set first. Markup entries work towards a suggested price from the cost, while
 * price entries work back from the price to the margin and markup. Warnings gather in `avisos`,
 * and fields given odd values beforehand show which ones a call leaves alone. The last tests cover
 * the federal tax detail, computed on the suggested prices.
 */
#include "products/ComposicaoPreco.h"

#include "platform/Erros.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// A purchase of 70,00 without taxes, freight, fixed cost or other taxes from
// a supplier of the store's own state: the final cost is 70,00.
TComposicaoPreco compraSemImpostos()
{
    TComposicaoPreco c;
    c.C = QStringLiteral("70,00");
    // With these rates at zero nothing is added to the 70,00, so the suggested price depends on
    // the markup alone and can be worked out by hand.
    for (QString* t : {&c.icmsC, &c.redC, &c.ipiC, &c.stRate, &c.F, &c.icmsV, &c.icmsVnom, &c.redV, &c.o, &c.f})
        *t = QStringLiteral("0,00");
    c.cst = QStringLiteral("000");
    c.codTrib = QStringLiteral("T1");
    c.ufForn = QStringLiteral("SP");
    c.ufLoja = QStringLiteral("SP");
    c.regime = QStringLiteral("N");
    // The prices in force start below the cost on purpose: a composition that does not replace
    // them ends in a warning.
    c.PV = c.PA = c.PVn = c.PAn = QStringLiteral("10,00");
    return c;
}

FiguraPreco markupDigitado(const char* texto)
{
    FiguraPreco f;
    // The value is set directly, without its display text, as if just typed and not yet formatted.
    f.valor = Moeda::deTexto(QString::fromLatin1(texto));
    return f;
}

TEST(ComposicaoPrecoEntradas, MarkupDeVarejoFazQuinzePassos)
{
    TComposicaoPreco c = compraSemImpostos();
    c.kV = markupDigitado("30");
    c.EntradaMarkupVarejo();
    EXPECT_EQ(c.CFV.texto(), QStringLiteral("70,00"));
    // The markup is a share of the selling price, so the goal is 70,00 / (1 - 0,30) = 100. It is
    // approached in steps, price = 70 + 30% of the previous price: 70, 91, 97,3 and so on. After
    // fifteen steps the gap is below the third decimal.
    EXPECT_EQ(c.SV.texto(), QStringLiteral("100,000"));
    EXPECT_EQ(c.MV.texto(), QStringLiteral("30,000"));
    // The margin `m` is over the cost and not over the price: 30 / 70 = 42,86%, against the typed
    // markup of 30%.
    EXPECT_EQ(c.m, QStringLiteral("42,86"));
    // outside "Novo" the prices stay as typed; 10,00 is below the cost
    EXPECT_EQ(c.PV, QStringLiteral("10,00"));
    EXPECT_EQ(c.avisos,
              QStringList{QStringLiteral("O preço de venda deste produto é menor ou igual ao valor de aquisição do mesmo!")});
}

TEST(ComposicaoPrecoEntradas, MarkupDeAtacadoFazOitoPassos)
{
    TComposicaoPreco c = compraSemImpostos();
    c.kA = markupDigitado("30");
    c.EntradaMarkupAtacado();
    EXPECT_EQ(c.CFA.texto(), QStringLiteral("70,00"));
    // Eight steps leave a gap of 100 x 0,3^8, about 0,0066, hence 99,993 and not the 100,000 of
    // retail. More steps here would change the suggested wholesale prices.
    EXPECT_EQ(c.SA.texto(), QStringLiteral("99,993"));
    // Follows from the shorter run: 29,993 / 70 is 42,85%, where retail gets 42,86%.
    EXPECT_EQ(c.mA, QStringLiteral("42,85"));
    EXPECT_EQ(c.PA, QStringLiteral("10,00"));
}

TEST(ComposicaoPrecoEntradas, MarkupEmNovoDaOPrecoSugeridoAosDoisPrecos)
{
    TComposicaoPreco v = compraSemImpostos();
    v.novo = true;
    v.kV = markupDigitado("30");
    v.EntradaMarkupVarejo();
    // The suggested price is copied with its three decimals to both the price in force and the new
    // one. As the price then equals the suggestion, no warning is raised.
    EXPECT_EQ(v.PV, QStringLiteral("100,000"));
    EXPECT_EQ(v.PVn, QStringLiteral("100,000"));
    EXPECT_TRUE(v.avisos.isEmpty()) << v.avisos.join(u'|').toStdString();

    TComposicaoPreco a = compraSemImpostos();
    a.novo = true;
    a.kA = markupDigitado("30");
    a.EntradaMarkupAtacado();
    EXPECT_EQ(a.PA, QStringLiteral("99,993"));
    EXPECT_EQ(a.PAn, QStringLiteral("99,993"));
}

TEST(ComposicaoPrecoEntradas, MarkupSemPrecoDeCompraSoFormata)
{
    for (bool atacado : {false, true}) {
        TComposicaoPreco c = compraSemImpostos();
        c.C = QStringLiteral("0,00");
        // 55 is a marker: had the composition run without a purchase price, it would have
        // overwritten these values. The typed markup is still formatted to 30,00.
        c.SV.valor = c.SA.valor = Moeda::inteiro(55);
        (atacado ? c.kA : c.kV) = markupDigitado("30");
        if (atacado) c.EntradaMarkupAtacado();
        else c.EntradaMarkupVarejo();
        EXPECT_EQ((atacado ? c.kA : c.kV).texto(), QStringLiteral("30,00"));
        EXPECT_EQ(c.SV.valor, Moeda::inteiro(55));
        EXPECT_EQ(c.SA.valor, Moeda::inteiro(55));
        EXPECT_TRUE(c.avisos.isEmpty());
    }
}

TEST(ComposicaoPrecoEntradas, PrecoNormalizado)
{
    struct Caso {
        const char* texto;
        int casas;
        const char* esperado;
    };
    // The lowest price depends on the decimals: with two, empty or negative text becomes 0,00;
    // with three, empty or zero becomes 0,001, so the price is not zero. Other numbers are rounded
    // to the decimals, 12,3456 to 12,346.
    const Caso casos[] = {{"", 2, "0,00"},     {"", 3, "0,001"},     {"-5", 2, "0,00"},
                          {"0", 3, "0,001"},   {"12,5", 2, "12,50"}, {"12,3456", 3, "12,346"}};
    for (const Caso& k : casos) {
        TComposicaoPreco c;
        c.casasPreco = k.casas;
        EXPECT_EQ(c.NormalizaPreco(QString::fromLatin1(k.texto)), QString::fromLatin1(k.esperado)) << k.texto;
    }
}

TEST(ComposicaoPrecoEntradas, PrecosNovos)
{
    // in "Novo" the price in force follows the new one; the composition is taken at the new price
    TComposicaoPreco v = compraSemImpostos();
    // The acquisition value is put in by hand because entering a price does not start from C here;
    // the margin below is measured against it.
    v.A.valor = Moeda::inteiro(70);
    v.novo = true;
    v.PVn = QStringLiteral("140");
    v.EntradaPrecoVarejoNovo();
    EXPECT_EQ(v.PVn, QStringLiteral("140,00"));
    EXPECT_EQ(v.PV, QStringLiteral("140,00"));
    // The suggested price is set to the typed one, and the rest follows from 140 - 70 = 70: that
    // is 100% of the acquisition in `m` and 50% of the price in kV.
    EXPECT_EQ(v.SV.texto(), QStringLiteral("140,00"));
    EXPECT_EQ(v.m, QStringLiteral("100,00"));
    EXPECT_EQ(v.kV.texto(), QStringLiteral("50,00"));
    // Without atacadoPeloVarejo the wholesale price is left as it was.
    EXPECT_EQ(v.PAn, QStringLiteral("10,00"));

    // the wholesale price follows the retail one; its own entries only normalise
    TComposicaoPreco w = compraSemImpostos();
    w.A.valor = Moeda::inteiro(70);
    w.atacadoPeloVarejo = true;
    w.PVn = QStringLiteral("100,00");
    w.EntradaPrecoVarejoNovo();
    // 117,65 is 100,00 / 0,85, rounded to two decimals.
    EXPECT_EQ(w.PAn, QStringLiteral("117,65"));
    // 500 is a marker that must outlast both wholesale calls, which shows that neither recomputes
    // the suggestion. It is also far above the 90,00 typed next, yet no warning comes while
    // wholesale follows retail.
    w.SA.valor = Moeda::inteiro(500);
    w.PA = QString();
    w.EntradaPrecoAtacado();
    EXPECT_EQ(w.PA, QStringLiteral("0,00"));
    EXPECT_EQ(w.SA.valor, Moeda::inteiro(500));
    w.novo = true;
    w.PAn = QStringLiteral("90");
    w.AplicaPrecoAtacadoNovo();
    EXPECT_EQ(w.PA, QStringLiteral("90,00"));
    EXPECT_EQ(w.SA.valor, Moeda::inteiro(500));
    EXPECT_TRUE(w.avisos.isEmpty());

    // the wholesale new price below its suggested price
    TComposicaoPreco a = compraSemImpostos();
    a.A.valor = Moeda::inteiro(70);
    // 105 is above the acquisition of 70 but below the suggested 120, which gives the wholesale
    // warning. The margin is still worked out: 105 - 70 = 35, or 50% of 70.
    a.SA.valor = Moeda::inteiro(120);
    a.PAn = QStringLiteral("105");
    a.AplicaPrecoAtacadoNovo();
    EXPECT_EQ(a.avisos,
              QStringList{QStringLiteral("O preço de venda de ATACADO deste produto é menor que o preço sugerido!")});
    EXPECT_EQ(a.mA, QStringLiteral("50,00"));
    EXPECT_EQ(a.MA.texto(), QStringLiteral("35,000"));
}

TEST(ComposicaoPrecoEntradas, PrecoQueNaoENumeroParaARotina)
{
    TComposicaoPreco c = compraSemImpostos();
    c.PV = QStringLiteral("1,2,3");
    EXPECT_THROW(c.AplicaPrecoVarejo(), Erro);
    // The text is unchanged after the error, so the user still sees what was typed.
    EXPECT_EQ(c.PV, QStringLiteral("1,2,3"));
}

TEST(ComposicaoPrecoEntradas, AvisosDoPreco)
{
    struct Caso {
        const char* nome;
        const char* preco;
        const char* cliente;
        const char* aviso;
    };
    // acquisition 70, final cost 80, suggested 90
    const Caso casos[] = {
        {"igual a aquisicao", "70,00", "", "O preço de venda deste produto é menor ou igual ao valor de aquisição do mesmo!"},
        {"igual ao custo final", "80,00", "", "O preço de venda deste produto é menor ou igual ao custo final do mesmo!"},
        {"abaixo do sugerido", "85,00", "", "O preço de venda deste produto é menor que o valor sugerido pelo sistema!"},
        {"abaixo do sugerido em MIRTALE", "85,00", "MIRTALE", nullptr},
        {"no sugerido", "90,00", "", nullptr},
    };
    for (const Caso& k : casos) {
        TComposicaoPreco c;
        c.A.valor = Moeda::inteiro(70);
        c.CFV.valor = Moeda::inteiro(80);
        c.SV.valor = Moeda::inteiro(90);
        c.PV = QString::fromLatin1(k.preco);
        c.cliente = QString::fromLatin1(k.cliente);
        c.VerificaPrecoVarejo();
        EXPECT_EQ(c.avisos, k.aviso ? QStringList{QString::fromUtf8(k.aviso)} : QStringList()) << k.nome;
    }
    // with remarking the new price is the one checked
    TComposicaoPreco r;
    r.A.valor = Moeda::inteiro(70);
    r.CFV.valor = Moeda::inteiro(80);
    r.SV.valor = Moeda::inteiro(90);
    r.informarRemarcacao = true;
    // 10,00 would raise the acquisition warning if it were the price checked; the 95,00 in PVn is
    // above the three limits, hence no warning.
    r.PV = QStringLiteral("10,00");
    r.PVn = QStringLiteral("95,00");
    r.VerificaPrecoVarejo();
    EXPECT_TRUE(r.avisos.isEmpty());
}

// Lucro Presumido: an NCM with PIS 0,65 and COFINS 3,00, other taxes 11,33
// without deduction, suggested prices 100 and 80.
TComposicaoPreco federalPresumido()
{
    TComposicaoPreco c;
    c.regime = QStringLiteral("N");
    c.pis = QStringLiteral("0,65");
    c.cofins = QStringLiteral("3,00");
    c.o = QStringLiteral("11,33");
    c.C = QStringLiteral("40,00");
    // A marker that does not come from the rates, used to tell a credit rate written by the method
    // from one left alone.
    c.pcCred = QStringLiteral("9,99");
    c.SV.valor = Moeda::inteiro(100);
    c.SA.valor = Moeda::inteiro(80);
    return c;
}

TEST(ComposicaoPrecoEntradas, DetalheDosImpostosFederais)
{
    struct Caso {
        const char* nome;
        std::function<void(TComposicaoPreco&)> prepara;
        // credit rate, credit, debit PIS+COFINS rate, retail, wholesale, IR+CSLL rate, retail, wholesale
        const char* linhas[8];
    };
    // Debit is 0,65 + 3,00 = 3,65%, so 3,65 on 100 and 2,92 on 80. IR+CSLL is what remains of the
    // other taxes, 11,33 - 3,65 = 7,68%, or 6,14 on 80; a deduction of 3,65 lowers it to 4,03%.
    // "R" adds a credit on the purchase, 3,65% of 40,00 = 1,46. With PIS and COFINS at zero or
    // unreadable, the full 11,33% stays in IR+CSLL. "S" zeroes the eight values.
    const Caso casos[] = {
        {"lucro presumido", [](TComposicaoPreco&) {},
         {"0,00", "0,00", "3,65", "3,65", "2,92", "7,68", "7,68", "6,14"}},
        {"simples excesso", [](TComposicaoPreco& c) { c.regime = QStringLiteral("E"); },
         {"0,00", "0,00", "3,65", "3,65", "2,92", "7,68", "7,68", "6,14"}},
        {"lucro real", [](TComposicaoPreco& c) { c.regime = QStringLiteral("R"); },
         {"3,65", "1,46", "3,65", "3,65", "2,92", "7,68", "7,68", "6,14"}},
        {"monofasico", [](TComposicaoPreco& c) { c.pis = c.cofins = QStringLiteral("0"); },
         {"0,00", "0,00", "0,00", "0,00", "0,00", "11,33", "11,33", "9,06"}},
        {"aliquotas que nao sao numeros", [](TComposicaoPreco& c) { c.pis = c.cofins = QStringLiteral("x"); },
         {"0,00", "0,00", "0,00", "0,00", "0,00", "11,33", "11,33", "9,06"}},
        {"com deducao", [](TComposicaoPreco& c) { c.descFederal = Moeda::deTexto(QStringLiteral("3,65")); },
         {"0,00", "0,00", "3,65", "3,65", "2,92", "4,03", "4,03", "3,22"}},
        {"simples", [](TComposicaoPreco& c) { c.regime = QStringLiteral("S"); },
         {"0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"}},
    };
    for (const Caso& k : casos) {
        TComposicaoPreco c = federalPresumido();
        k.prepara(c);
        c.detalharImpostosFederais();
        // The order must follow that of `linhas`, as the two lists are compared by position.
        const QStringList obtido = {c.pcCred,           c.credPisCofins.texto(), c.aliqDebPisCofins.texto(),
                                    c.debPisCofins.texto(), c.debPisCofinsA.texto(), c.aliqDebIrCsll.texto(),
                                    c.debIrCsll.texto(),    c.debIrCsllA.texto()};
        QStringList esperado;
        for (const char* l : k.linhas) esperado << QString::fromLatin1(l);
        EXPECT_EQ(obtido, esperado) << k.nome;
    }
    // another letter leaves every row as it was
    TComposicaoPreco outro = federalPresumido();
    outro.regime = QStringLiteral("X");
    // 5 is another marker: for a regime letter with no rule the method returns without zeroing, so
    // values of an earlier regime would remain.
    outro.debIrCsll.valor = Moeda::inteiro(5);
    outro.detalharImpostosFederais();
    EXPECT_EQ(outro.pcCred, QStringLiteral("9,99"));
    EXPECT_EQ(outro.debIrCsll.valor, Moeda::inteiro(5));
}

}  // namespace
