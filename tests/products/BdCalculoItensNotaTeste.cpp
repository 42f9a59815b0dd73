// The recomputation of an invoice's rows and totals for the branches "O"
// and "A", on small grids, with the products' tax data read from the shop
// database.
#include "platform/Erros.h"
#include "products/NotaFiscalBanco.h"

#include <functional>

namespace {

class BdCalculoItensNota : public BancoNotaFiscal {};

struct CasoGrade {
    const char* nome;
    std::function<void(TCalculoItensNota&)> prepara;
    QList<CelulaEsperada> celulas;
    QList<CaixaEsperada> caixas;
    std::function<void(const TCalculoItensNota&)> confere;
};

const QList<CasoGrade> kCasosGrade = {
    {"linha 1 sem produto: nenhuma linha muda, totais zerados, memo refeito",
     [](TCalculoItensNota& n) {
         // The first row without a product ends the walk over the grid, so the second, complete
         // row keeps its empty ICMS cells. Totals and remarks start from other values because both
         // must be seen to be written: the boxes go to 0,00 and the old remark disappears.
         n.SgDados << itemNota("I", 0, "1", "50,00", "50,00", "000")
                   << itemNota("I", 1, "1", "50,00", "50,00", "000", {{ColNota::AliqIcms, "18,00"}});
         n.EdtTotal.texto = QStringLiteral("55,00");
         n.EdtSubTotal.texto = QStringLiteral("55,00");
         n.EdtObs1 = QStringList{"anterior"};
     },
     {{2, ColNota::BaseIcms, ""}, {2, ColNota::ValorIcms, ""}, {2, ColNota::AliqIcms, "18,00"}},
     {{&TCalculoItensNota::EdtTotal, "0,00"}, {&TCalculoItensNota::EdtSubTotal, "0,00"},
      {&TCalculoItensNota::EdtBaseCalculoICMS, "0,00"}},
     [](const TCalculoItensNota& n) {
         EXPECT_EQ(n.lblCont, QStringLiteral("Nr. Itens: 0"));
         EXPECT_EQ(n.gQtdItensNota, 0);
         EXPECT_TRUE(n.EdtObs1.isEmpty()) << n.EdtObs1.join(u'|').toStdString();
     }},
    {"complemento: os totais digitados ficam e as linhas somam",
     [](TCalculoItensNota& n) {
         n.CbxNatureza = 8;
         // The box begins in another state than the one expected, so the checks on its flags and
         // colour prove that the recomputation sets them.
         n.EdtSubTotal = {QStringLiteral("100,00"), false, true, CaixaNota::Cor::Info};
         n.EdtBaseCalculoICMS.texto = QStringLiteral("80,00");
         n.EdtValorIcms.texto = QStringLiteral("14,40");
         // The typed amounts are the starting point and the row is added to them: 100,00 + 50,00 =
         // 150,00 for the subtotal, 80,00 + 50,00 = 130,00 for the base and 14,40 + 9,00 = 23,40
         // for the ICMS.
         n.SgDados << itemNota("I", 1, "1", "50,00", "50,00", "000", {{ColNota::AliqIcms, "18,00"}});
     },
     {{1, ColNota::BaseIcms, "50,00"}, {1, ColNota::ValorIcms, "9,00"}},
     {{&TCalculoItensNota::EdtSubTotal, "150,00"}, {&TCalculoItensNota::EdtBaseCalculoICMS, "130,00"},
      {&TCalculoItensNota::EdtValorIcms, "23,40"}},
     [](const TCalculoItensNota& n) {
         EXPECT_TRUE(n.EdtSubTotal.habilitada);
         EXPECT_FALSE(n.EdtSubTotal.somenteLeitura);
         EXPECT_EQ(n.EdtSubTotal.cor, CaixaNota::Cor::Janela);
         EXPECT_EQ(n.lblCont, QStringLiteral("Nr. Itens: 1"));
     }},
    {"isenção: o CST 60 fica, os outros viram 40; alíquota e base zeradas",
     [](TCalculoItensNota& n) {
         n.ckIsencao = true;
         // The exemption clears rate and base in both rows but rewrites the situation of the
         // second one alone; the goods still count in full, 200,00.
         n.SgDados << itemNota("I", 2, "1", "100,00", "100,00", "060", {{ColNota::AliqIcms, "18,00"}})
                   << itemNota("I", 1, "1", "100,00", "100,00", "000", {{ColNota::AliqIcms, "18,00"}});
     },
     {{1, ColNota::Situacao, "060"}, {1, ColNota::AliqIcms, "0,00"}, {1, ColNota::BaseIcms, "0,00"},
      {1, ColNota::ValorIcms, "0,00"}, {2, ColNota::Situacao, "040"}, {2, ColNota::AliqIcms, "0,00"},
      {2, ColNota::BaseIcms, "0,00"}},
     {{&TCalculoItensNota::EdtBaseCalculoICMS, "0,00"}, {&TCalculoItensNota::EdtTotal, "200,00"}},
     {}},
    {"importado para outro estado fora do Simples: 4%",
     [](TCalculoItensNota& n) {
         n.CbxEstado = QStringLiteral("SP");
         // Starts at 12 so that the 4 checked at the end must come from the recomputation.
         n.AliquotaIcms = Moeda::inteiro(12);
         n.SgDados << itemNota("I", 1, "1", "100,00", "100,00", "100", {{ColNota::AliqIcms, "12,00"}});
     },
     {{1, ColNota::AliqIcms, "4,00"}, {1, ColNota::BaseIcms, "100,00"}, {1, ColNota::ValorIcms, "4,00"}},
     {{&TCalculoItensNota::EdtValorIcms, "4,00"}},
     [](const TCalculoItensNota& n) { EXPECT_EQ(n.AliquotaIcms, Moeda::inteiro(4)); }},
    {"substituição: MVA 30 sobre 100 com ICMS 18",
     [](TCalculoItensNota& n) {
         // Base 100,00 plus 30 percent is 130,00; 18 percent of it is 23,40, and less the row's
         // own 18,00 leaves 5,40, which is added to the total: 105,40.
         n.SgDados << itemNota("I", 2, "1", "100,00", "100,00", "010",
                               {{ColNota::AliqIcms, "18,00"}, {ColNota::Mva, "30"}});
     },
     {{1, ColNota::BaseIcms, "100,00"}, {1, ColNota::ValorIcms, "18,00"}, {1, ColNota::BaseSt, "130,00"},
      {1, ColNota::ValorSt, "5,40"}, {1, ColNota::Cest, "2800100"}},
     {{&TCalculoItensNota::EdtBaseCalcIcmsSub, "130,00"}, {&TCalculoItensNota::EdtIcmsSub, "5,40"},
      {&TCalculoItensNota::EdtTotal, "105,40"}},
     {}},
    {"frete na primeira linha só: a última linha decide e o frete fica fora",
     [](TCalculoItensNota& n) {
         // The freight of both rows, 10,00 + 10,00, reaches its box and the total either way.
         // Whether it also enters the ICMS totals depends on IcmsFrete in the last row, which is
         // empty here, so base and ICMS stay at 200,00 and 36,00.
         n.SgDados << itemNota("I", 1, "1", "100,00", "100,00", "000",
                               {{ColNota::AliqIcms, "18,00"}, {ColNota::Frete, "10,00"}, {ColNota::IcmsFrete, "1,80"}})
                   << itemNota("I", 1, "1", "100,00", "100,00", "000",
                               {{ColNota::AliqIcms, "18,00"}, {ColNota::Frete, "10,00"}});
     },
     {},
     {{&TCalculoItensNota::EdtVlFrete, "20,00"}, {&TCalculoItensNota::EdtBaseCalculoICMS, "200,00"},
      {&TCalculoItensNota::EdtValorIcms, "36,00"}, {&TCalculoItensNota::EdtTotal, "220,00"}},
     {}},
    {"frete na última linha: o frete entra nos totais do ICMS",
     [](TCalculoItensNota& n) {
         // The mark is now on the last row: the base takes the whole 20,00 and becomes 220,00, the
         // ICMS takes the 1,80 and becomes 37,80.
         n.SgDados << itemNota("I", 1, "1", "100,00", "100,00", "000",
                               {{ColNota::AliqIcms, "18,00"}, {ColNota::Frete, "10,00"}})
                   << itemNota("I", 1, "1", "100,00", "100,00", "000",
                               {{ColNota::AliqIcms, "18,00"}, {ColNota::Frete, "10,00"}, {ColNota::IcmsFrete, "1,80"}});
     },
     {},
     {{&TCalculoItensNota::EdtVlFrete, "20,00"}, {&TCalculoItensNota::EdtBaseCalculoICMS, "220,00"},
      {&TCalculoItensNota::EdtValorIcms, "37,80"}},
     {}},
    {"produto fora da consulta: sem o CEST da linha anterior",
     [](TCalculoItensNota& n) {
         // The tax query returns nothing for product 4, and its row must not inherit what the row
         // before had read; a CEST kept between rows would show up in the second cell.
         n.SgDados << itemNota("I", 2, "1", "10,00", "10,00", "060") << itemNota("I", 4, "1", "10,00", "10,00", "060");
     },
     {{1, ColNota::Cest, "2800100"}, {2, ColNota::Cest, ""}},
     {},
     {}},
    {"serviço fora da consulta: sem a alíquota de ISS da linha anterior",
     [](TCalculoItensNota& n) {
         // Service 3 has an ISS rate of 5 percent and service 4 has none to read. The base sums
         // both rows, while the expected tax is 0,00, as the rate is cleared at the second row.
         n.SgDados << itemNota("S", 3, "1", "100,00", "100,00", "000")
                   << itemNota("S", 4, "1", "100,00", "100,00", "000");
     },
     {},
     {{&TCalculoItensNota::EdtBaseCalculoISS, "200,00"}, {&TCalculoItensNota::EdtValorISS, "0,00"},
      {&TCalculoItensNota::EdtSubTotal, "200,00"}},
     {}},
    {"serviço da consulta: ISS pela alíquota do produto",
     [](TCalculoItensNota& n) { n.SgDados << itemNota("S", 3, "1", "100,00", "100,00", "000"); },
     {},
     {{&TCalculoItensNota::EdtBaseCalculoISS, "100,00"}, {&TCalculoItensNota::EdtValorISS, "5,00"}},
     {}},
};

TEST_F(BdCalculoItensNota, GradesPequenas)
{
    for (const CasoGrade& c : kCasosGrade) {
        SCOPED_TRACE(c.nome);
        TCalculoItensNota n = nota;
        c.prepara(n);
        ASSERT_NO_THROW(n.CalculaImpostosItensOA());
        for (const CelulaEsperada& e : c.celulas)
            EXPECT_EQ(n.SgDados[e.linha][e.coluna], QString::fromUtf8(e.texto))
                << "linha " << e.linha << " coluna " << e.coluna;
        for (const CaixaEsperada& e : c.caixas) EXPECT_EQ((n.*e.caixa).texto, QString::fromUtf8(e.texto));
        if (c.confere) c.confere(n);
    }
}

// A line total that is not a number stops the recomputation with the
// conversion error; the rows before it keep what they got.
TEST_F(BdCalculoItensNota, TotalInvalidoInterrompeComAsLinhasAnterioresFeitas)
{
    nota.SgDados << itemNota("I", 1, "1", "100,00", "100,00", "000", {{ColNota::AliqIcms, "18,00"}})
                 << itemNota("I", 1, "1", "50,00", "cinquenta", "000", {{ColNota::AliqIcms, "18,00"}});
    nota.EdtObs1 = QStringList{"anterior"};
    EXPECT_THROW(nota.CalculaImpostosItensOA(), Erro);
    EXPECT_EQ(celula(1, ColNota::BaseIcms), QStringLiteral("100,00"));
    EXPECT_EQ(celula(1, ColNota::ValorIcms), QStringLiteral("18,00"));
    EXPECT_EQ(celula(1, ColNota::BaseII), QStringLiteral("100,00"));
    EXPECT_EQ(nota.EdtBaseCalculoICMS.texto, QStringLiteral("100,00"));
    // BaseII is filled in the row that succeeded and empty here, so the total is read before
    // anything is written to that cell. The old remark survives because the remarks are rebuilt
    // after the rows.
    EXPECT_TRUE(celula(2, ColNota::BaseII).isEmpty());
    EXPECT_EQ(nota.EdtObs1, QStringList{"anterior"});
}

// Values typed by hand, and a complementary invoice, are not recomputed.
TEST_F(BdCalculoItensNota, EdicaoManualEComplementarNaoRecalculam)
{
    nota.SgDados << itemNota("I", 1, "1", "100,00", "100,00", "000", {{ColNota::AliqIcms, "18,00"}});
    // 7,00 matches neither the row nor the fixture's total, so it survives if the method returns
    // without recomputing.
    nota.EdtTotal.texto = QStringLiteral("7,00");
    // First pass: the flag for manual editing; second pass: type 6, a complementary invoice. Each
    // alone has to stop the method.
    for (int caso = 0; caso < 2; ++caso) {
        TCalculoItensNota n = nota;
        if (caso == 0) n.CkbEditar = true;
        else n.RgTipo = 6;
        n.CalculaImpostosItensOA();
        EXPECT_EQ(n.EdtTotal.texto, QStringLiteral("7,00"));
        EXPECT_TRUE(n.SgDados[1][ColNota::BaseIcms].isEmpty());
    }
}

// The tax query: one row per product of the invoice, the GARVEN
// installation's reference taken from the internal code, the service's
// classification from the service list.
TEST_F(BdCalculoItensNota, ConsultaDeImpostosPorProduto)
{
    // Product 1 is asked for twice and gives one entry; 4 and 99 give none, so the five codes end
    // in two entries.
    QHash<int, ImpostoProduto> p = TCalculoItensNota::carregaImpostos({1, 3, 4, 1, 99});
    // Fatal because operator[] on a QHash inserts a default value for a missing key: without it a
    // lost product would show as empty fields instead of a missing row.
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(p[1].dsReferencia, QStringLiteral("REF1"));
    EXPECT_EQ(p[1].dsMercosul, QStringLiteral("22021000"));
    EXPECT_EQ(p[1].CEST, QStringLiteral("2800100"));
    EXPECT_EQ(p[1].ICMS, Moeda::inteiro(18));
    EXPECT_EQ(p[1].dsPIS, QStringLiteral("01"));
    EXPECT_EQ(p[1].MEMOADIC, QStringLiteral("Texto do 000"));
    EXPECT_EQ(p[1].nmGrupo, QStringLiteral("GERAL"));
    EXPECT_EQ(p[3].dsMercosul, QStringLiteral("14.01"));
    // For a service the ICMS field carries the ISS rate.
    EXPECT_EQ(p[3].ICMS, Moeda::inteiro(5));
    EXPECT_TRUE(p[3].CEST.isEmpty());

    // Set after the first query, since the query looks at the client at the moment of the call.
    gFlagEmpresa = "GARVEN";
    p = TCalculoItensNota::carregaImpostos({1});
    EXPECT_EQ(p[1].dsReferencia, QStringLiteral("DIC1"));
}

}  // namespace
