// The recomputation of an invoice's rows and totals for the branches "D"
// and "H", on small grids, with the products' tax data read from the shop
// database.
#include "core/ArquivosEstacao.h"
#include "platform/Erros.h"
#include "products/NotaFiscalBanco.h"

#include <functional>

namespace {

// Branch "D", prices with two decimals, and the agricultural groups:
// product 5 goes out exempt with a default reduction of 40, 6 is a
// disposable syringe, 7 an agricultural implement whose rate code reduces
// the base by half, 8 agricultural equipment, 9 goods of a rate code
// without ICMS.
class BdCalculoItensNotaDH : public BancoNotaFiscal {
protected:
    void SetUp() override
    {
        BancoNotaFiscal::SetUp();
        // A skip or fatal failure inside the base SetUp merely returns from that function, so it
        // has to be asked for here; without the early return the inserts would run against a shop
        // database that may not be open.
        if (IsSkipped() || HasFatalFailure()) return;
        gCampo_8 = "D";
        gCasasPreco = 2;
        sql("INSERT INTO Aliquotas (dsCodTributacao, vlValor, dsFlag, nrReducao) VALUES ('T2', 12, 'C', 50)");
        sql("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (2, 'Seringa Descartavel')");
        sql("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (3, 'Implementos Agricola')");
        sql("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (4, 'EQUIP. AGRICOLA')");
        sql("INSERT INTO Produto (cdProduto, nmProduto, cdGrupo, dsCodTributacao, dsSituacaoTributaria, DistRed) "
            "VALUES (5, 'VACINA', 1, 'T1', '040', 40)");
        sql("INSERT INTO Produto (cdProduto, nmProduto, cdGrupo, dsCodTributacao, dsSituacaoTributaria) "
            "VALUES (6, 'SERINGA 5ML', 2, 'T1', '000')");
        sql("INSERT INTO Produto (cdProduto, nmProduto, cdGrupo, dsCodTributacao, dsSituacaoTributaria) "
            "VALUES (7, 'PULVERIZADOR', 3, 'T2', '020')");
        sql("INSERT INTO Produto (cdProduto, nmProduto, cdGrupo, dsCodTributacao, dsSituacaoTributaria) "
            "VALUES (8, 'TRATOR', 4, 'T1', '040')");
        sql("INSERT INTO Aliquotas (dsCodTributacao, vlValor, dsFlag, nrReducao) VALUES ('T0', 0, 'C', 0)");
        sql("INSERT INTO Produto (cdProduto, nmProduto, cdGrupo, dsCodTributacao, dsSituacaoTributaria) "
            "VALUES (9, 'RACAO', 1, 'T0', '010')");
        nota.EdtTotal.texto = QStringLiteral("1,00");  // the caller's total: not 0
        nota.EdtCFOP = QStringLiteral("5102");
    }
};

// One grid to recompute: prepara fills a copy of the invoice and may set configuration globals,
// celulas and caixas list the texts expected afterwards, and confere holds further checks or stays
// empty.
struct CasoGradeDH {
    const char* nome;
    std::function<void(TCalculoItensNota&)> prepara;
    QList<CelulaEsperada> celulas;
    QList<CaixaEsperada> caixas;
    std::function<void(const TCalculoItensNota&)> confere;
};

// The configuration values a case may change are the fixture's again for
// the next case.
void confereCasosDH(const TCalculoItensNota& base, const QList<CasoGradeDH>& casos)
{
    const QString ramo = gCampo_8, regime = gTpEmpresa, cliente = gFlagEmpresa;
    for (const CasoGradeDH& c : casos) {
        SCOPED_TRACE(c.nome);
        gCampo_8 = ramo;
        gTpEmpresa = regime;
        gFlagEmpresa = cliente;
        // Rows are appended by prepara, so every case needs its own copy: on a shared invoice the
        // second case would find its row at index 2 and the totals of the first.
        TCalculoItensNota n = base;
        c.prepara(n);
        // A fatal failure returns from this helper and leaves the remaining cases of the list
        // unrun; the cell and box checks below are non-fatal and report all differences of a case.
        ASSERT_NO_THROW(n.CalculaImpostosItensDH());
        // Row 0 is already in the grid before a case adds anything, so the first appended item is
        // row 1.
        for (const CelulaEsperada& e : c.celulas)
            EXPECT_EQ(n.SgDados[e.linha][e.coluna], QString::fromUtf8(e.texto))
                << "linha " << e.linha << " coluna " << e.coluna;
        for (const CaixaEsperada& e : c.caixas) EXPECT_EQ((n.*e.caixa).texto, QString::fromUtf8(e.texto));
        if (c.confere) c.confere(n);
    }
}

using C = TCalculoItensNota;

// The list is built during static initialisation, before a fixture exists. That works because
// invoice and globals are touched inside the lambdas, which run later from confereCasosDH.
const QList<CasoGradeDH> kCasosLinhasDH = {
    {"EdtTotal 0: grade e totais ficam",
     [](C& n) {
         // With the total at 0,00 the method leaves before the grid: the rate typed in the row
         // stays, the ICMS cells stay empty and even the item counter lblCont is not written.
         n.EdtTotal.texto = QStringLiteral("0,00");
         n.EdtSubTotal.texto = QStringLiteral("7,00");
         n.SgDados << itemNota("I", 1, "1", "50,00", "50,00", "000", {{ColNota::AliqIcms, "18,00"}});
     },
     {{1, ColNota::BaseIcms, ""}, {1, ColNota::ValorIcms, ""}, {1, ColNota::AliqIcms, "18,00"}},
     {{&C::EdtTotal, "0,00"}, {&C::EdtSubTotal, "7,00"}},
     [](const C& n) { EXPECT_TRUE(n.lblCont.isEmpty()); }},
    {"valores digitados à mão: nada muda",
     [](C& n) {
         n.CkbEditar = true;
         n.EdtSubTotal.texto = QStringLiteral("7,00");
         n.SgDados << itemNota("I", 1, "1", "50,00", "50,00", "000");
     },
     {{1, ColNota::BaseIcms, ""}},
     {{&C::EdtSubTotal, "7,00"}},
     {}},
    {"ramo D fora do Simples: CST 40 vira 20 com a redução do produto",
     [](C& n) {
         // Product 5 brings the reduction of 40: base 100,00 less 40 percent is 60,00, and 18
         // percent of that is 10,80. The 40,00 left out goes to DiferencaBase, while subtotal and
         // total keep the full 100,00.
         n.CbxEstado = QStringLiteral("SP");
         n.SgDados << itemNota("I", 5, "1", "100,00", "100,00", "040");
     },
     {{1, ColNota::Situacao, "020"}, {1, ColNota::Reducao, "40,00"}, {1, ColNota::TextoSituacao, "Texto do 020"},
      {1, ColNota::AliqIcms, "18,00"}, {1, ColNota::BaseIcms, "60,00"}, {1, ColNota::ValorIcms, "10,80"},
      {1, ColNota::DiferencaBase, "40,00"}, {1, ColNota::Tipo, "I"}},
     {{&C::EdtBaseCalculoICMS, "60,00"}, {&C::EdtValorIcms, "10,80"}, {&C::EdtSubTotal, "100,00"},
      {&C::EdtTotal, "100,00"}},
     [](const C& n) {
         EXPECT_EQ(n.lblCont, QStringLiteral("Nr. Itens: 1"));
         EXPECT_TRUE(n.EdtSubTotal.habilitada);
         EXPECT_EQ(n.EdtSubTotal.cor, CaixaNota::Cor::Padrao);
     }},
    {"ramo D no Simples: o CST 40 fica e não leva ICMS",
     [](C& n) {
         // Same row and state as the case before; the tax regime alone decides. With S the
         // situation is not rewritten, the reduction cell stays empty and base and ICMS are 0,00.
         gTpEmpresa = "S";
         n.CbxEstado = QStringLiteral("SP");
         n.SgDados << itemNota("I", 5, "1", "100,00", "100,00", "040");
     },
     {{1, ColNota::Situacao, "040"}, {1, ColNota::Reducao, ""}, {1, ColNota::BaseIcms, "0,00"},
      {1, ColNota::ValorIcms, "0,00"}},
     {{&C::EdtValorIcms, "0,00"}},
     {}},
    {"BALSERIN, CST 40 no estado: preço da coluna 17 × 1,2048, total pela coluna 17",
     [](C& n) {
         gFlagEmpresa = "Balserin";
         n.RgTipo = 2;
         // Unit price 10,00 × 1,2048 is 12,0480, and two units give 24,096, rounded to 24,10 in
         // row and subtotal. The invoice total stays at 2 × 10,00 = 20,00; the 4,10 between them
         // is the amount named in the remark.
         n.SgDados << itemNota("I", 1, "2", "10,00", "20,00", "040", {{ColNota::UnitarioReferencia, "10,00"}});
     },
     {{1, ColNota::Unitario, "12,0480"}, {1, ColNota::Total, "24,10"}, {1, ColNota::AliqIcms, "0,00"},
      {1, ColNota::BaseIcms, "0,00"}, {1, ColNota::ValorIcms, "0,00"}},
     {{&C::EdtSubTotal, "24,10"}, {&C::EdtTotal, "20,00"}},
     [](const C& n) { EXPECT_TRUE(n.EdtObs1.contains(QStringLiteral("DESC ICMS 17% R$ 4,10"))); }},
    {"VOSKEM com CPF: preço da coluna 17 ÷ 0,83",
     [](C& n) {
         gFlagEmpresa = "VOSKEM";
         n.EdtCnpjCpf = QStringLiteral("123.456.789-01");
         n.RgTipo = 2;
         // The eleven-digit number above is a CPF, which this case depends on. 8,30 ÷ 0,83 gives
         // 10,0000, so two units make 20,00 in the row while the total stays at 2 × 8,30 = 16,60.
         n.SgDados << itemNota("I", 1, "2", "8,30", "16,60", "040", {{ColNota::UnitarioReferencia, "8,30"}});
     },
     {{1, ColNota::Unitario, "10,0000"}, {1, ColNota::Total, "20,00"}},
     {{&C::EdtSubTotal, "20,00"}, {&C::EdtTotal, "16,60"}},
     {}},
    {"importado (origem 2) para outro estado fora do Simples: 4%",
     [](C& n) {
         n.CbxEstado = QStringLiteral("SP");
         // The first digit of the situation is the origin and the last two are the CST: 200 is
         // origin 2 with CST 00. The 4 percent replaces the product's rate and is also left in
         // AliquotaIcms.
         n.SgDados << itemNota("I", 1, "1", "100,00", "100,00", "200");
     },
     {{1, ColNota::AliqIcms, "4,00"}, {1, ColNota::BaseIcms, "100,00"}, {1, ColNota::ValorIcms, "4,00"}},
     {{&C::EdtValorIcms, "4,00"}},
     [](const C& n) { EXPECT_EQ(n.AliquotaIcms, Moeda::inteiro(4)); }},
    {"importado para a RASKUVA: a alíquota do destino",
     [](C& n) {
         gFlagEmpresa = "RASKUVA";
         n.CbxEstado = QStringLiteral("SP");
         n.SgDados << itemNota("I", 1, "1", "100,00", "100,00", "200");
     },
     {{1, ColNota::AliqIcms, "12,00"}, {1, ColNota::ValorIcms, "12,00"}},
     {},
     {}},
    {"seringa descartável no estado: marca S, situação 010, sem ICMS",
     [](C& n) { n.SgDados << itemNota("I", 6, "1", "50,00", "50,00", "000"); },
     {{1, ColNota::MarcaDH, "S"}, {1, ColNota::Situacao, "010"}, {1, ColNota::AliqIcms, "0,00"},
      {1, ColNota::BaseIcms, "0,00"}, {1, ColNota::ValorIcms, "0,00"}},
     {{&C::EdtValorIcms, "0,00"}, {&C::EdtSubTotal, "50,00"}},
     {}},
    {"implemento agrícola, CST 20 no estado: marca I, base reduzida pela alíquota",
     [](C& n) {
         // The price of column 17, 100,00, replaces the 90,00 of the row. Half of it is the base,
         // 50,00, and 12 percent of that is 6,00.
         n.SgDados << itemNota("I", 7, "1", "90,00", "90,00", "020", {{ColNota::UnitarioReferencia, "100,00"}});
     },
     {{1, ColNota::Situacao, "020"}, {1, ColNota::MarcaDH, "I"}, {1, ColNota::Unitario, "100,00"},
      {1, ColNota::Total, "100,00"}, {1, ColNota::AliqIcms, "12,00"}, {1, ColNota::BaseIcms, "50,00"},
      {1, ColNota::ValorIcms, "6,00"}},
     {{&C::EdtBaseCalculoICMS, "50,00"}, {&C::EdtValorIcms, "6,00"}},
     {}},
    {"CST 20 comum no estado: vira 40 no ramo D, sem ICMS",
     [](C& n) {
         n.SgDados << itemNota("I", 1, "1", "100,00", "100,00", "020", {{ColNota::UnitarioReferencia, "100,00"}});
     },
     {{1, ColNota::Situacao, "040"}, {1, ColNota::TextoSituacao, "Texto do 040"}, {1, ColNota::ValorIcms, "0,00"}},
     {},
     {}},
    {"CST 20 comum no estado: fica 20 no ramo H",
     [](C& n) {
         gCampo_8 = "H";
         n.SgDados << itemNota("I", 1, "1", "100,00", "100,00", "020", {{ColNota::UnitarioReferencia, "100,00"}});
     },
     {{1, ColNota::Situacao, "020"}, {1, ColNota::AliqIcms, "18,00"}},
     {},
     {}},
    {"equipamento agrícola no estado: fora das regras agrícolas",
     [](C& n) { n.SgDados << itemNota("I", 8, "1", "100,00", "100,00", "040"); },
     {{1, ColNota::Situacao, "020"}, {1, ColNota::Reducao, "0,00"}, {1, ColNota::AliqIcms, "18,00"},
      {1, ColNota::ValorIcms, "18,00"}},
     {},
     {}},
};

const QList<CasoGradeDH> kCasosClientesDH = {
    {"FENTRAVO, CFOP 5114: 700 vira 741 sem ICMS; outro CFOP fica",
     [](C& n) {
         gFlagEmpresa = "FENTRAVO";
         // The rows differ in CFOP alone. The 18,00 in the ICMS box is therefore the second row's,
         // and shows that the first adds nothing to the totals.
         n.SgDados << itemNota("I", 1, "1", "100,00", "100,00", "700", {{ColNota::Cfop, "5114"}})
                   << itemNota("I", 1, "1", "100,00", "100,00", "700", {{ColNota::Cfop, "5102"}});
     },
     {{1, ColNota::Situacao, "741"}, {1, ColNota::AliqIcms, "0,00"}, {1, ColNota::BaseIcms, "0,00"},
      {1, ColNota::ValorIcms, "0,00"}, {2, ColNota::Situacao, "700"}, {2, ColNota::ValorIcms, "18,00"}},
     {{&C::EdtValorIcms, "18,00"}},
     {}},
    {"GOLVENTE, CNPJ e inscrição, CST 30, CFOP 6404: base L + L × m, valor × 0,17 menos o ICMS próprio",
     [](C& n) {
         gFlagEmpresa = "GOLVENTE";
         n.CbxEstado = QStringLiteral("BA");
         n.EdtCnpjCpf = QStringLiteral("12.345.678/0001-90");
         n.EdtIERG = QStringLiteral("27.123.456-7");
         // Base 100,00 + 100,00 × 0,30 = 130,00. 130,00 × 0,17 is 22,10, and taking off 17,00 of
         // own ICMS leaves 5,10, although the row's own ICMS cell reads 0,00. The total is 100,00
         // + 5,10 = 105,10.
         n.SgDados << itemNota("I", 2, "1", "100,00", "100,00", "030",
                               {{ColNota::Cfop, "6404"}, {ColNota::Mva, "30"}});
     },
     {{1, ColNota::BaseSt, "130,00"}, {1, ColNota::ValorSt, "5,10"}, {1, ColNota::ValorIcms, "0,00"},
      {1, ColNota::Cest, "2800100"}},
     {{&C::EdtBaseCalcIcmsSub, "130,00"}, {&C::EdtIcmsSub, "5,10"}, {&C::EdtTotal, "105,10"}},
     {}},
    {"GOLVENTE, CFOP 5405: base L, valor L × 0,03",
     [](C& n) {
         gFlagEmpresa = "GOLVENTE";
         n.EdtCnpjCpf = QStringLiteral("12.345.678/0001-90");
         n.EdtIERG = QStringLiteral("27.123.456-7");
         // With CFOP 5405 the MVA of 30 is ignored: the base stays at 100,00 and the tax is 100,00
         // × 0,03 = 3,00.
         n.SgDados << itemNota("I", 2, "1", "100,00", "100,00", "030",
                               {{ColNota::Cfop, "5405"}, {ColNota::Mva, "30"}});
     },
     {{1, ColNota::BaseSt, "100,00"}, {1, ColNota::ValorSt, "3,00"}},
     {{&C::EdtBaseCalcIcmsSub, "100,00"}, {&C::EdtIcmsSub, "3,00"}},
     {}},
    {"GOLVENTE com CPF: a substituição comum",
     [](C& n) {
         gFlagEmpresa = "GOLVENTE";
         n.CbxEstado = QStringLiteral("BA");
         // A CPF instead of a CNPJ takes the row out of the client's rule. The base is the same
         // 130,00, but the tax is 130,00 × 18 percent = 23,40 with nothing deducted.
         n.EdtCnpjCpf = QStringLiteral("123.456.789-01");
         n.EdtIERG = QStringLiteral("27.123.456-7");
         n.SgDados << itemNota("I", 2, "1", "100,00", "100,00", "030",
                               {{ColNota::Cfop, "6404"}, {ColNota::Mva, "30"}});
     },
     {{1, ColNota::BaseSt, "130,00"}, {1, ColNota::ValorSt, "23,40"}},
     {},
     {}},
    {"QUORVIL, CNPJ, inscrição, destinatário P, CST 10, CFOP 6404: a alíquota do destino",
     [](C& n) {
         gFlagEmpresa = "QUORVIL";
         n.CbxEstado = QStringLiteral("BA");
         n.EdtCnpjCpf = QStringLiteral("12.345.678/0001-90");
         n.EdtIERG = QStringLiteral("27.123.456-7");
         // Product 9 has rate 0, so the second row, for recipient type J, stays at 0,00, while
         // type P receives the destination's 12 percent. The type is read from the row, not from
         // the invoice.
         n.SgDados << itemNota("I", 9, "1", "100,00", "100,00", "010",
                               {{ColNota::Cfop, "6404"}, {ColNota::TipoDestinatario, "P"}})
                   << itemNota("I", 9, "1", "100,00", "100,00", "010",
                               {{ColNota::Cfop, "6404"}, {ColNota::TipoDestinatario, "J"}});
     },
     {{1, ColNota::AliqIcms, "12,00"}, {1, ColNota::ValorIcms, "12,00"}, {2, ColNota::AliqIcms, "0,00"},
      {2, ColNota::ValorIcms, "0,00"}},
     {},
     {}},
    {"GOLVENTE, pedido de simples remessa: sem ICMS",
     [](C& n) {
         gFlagEmpresa = "GOLVENTE";
         n.NumeroPedido = QStringLiteral("15");
         n.simplesRemessa = true;
         n.SgDados << itemNota("I", 1, "1", "100,00", "100,00", "000");
     },
     {{1, ColNota::AliqIcms, "0,00"}, {1, ColNota::BaseIcms, "0,00"}, {1, ColNota::ValorIcms, "0,00"}},
     {},
     {}},
};

// Two rows of 100 at 18 percent inside the state; freight 10 and expenses 5
// with their ICMS marks on the rows named.
void duasLinhasComFrete(C& n, std::initializer_list<std::pair<int, const char*>> primeira,
                        std::initializer_list<std::pair<int, const char*>> ultima)
{
    // Here the amounts of freight and expenses stand in the invoice's boxes; the rows carry just
    // the ICMS on them, 10,00 × 18 percent = 1,80 and 5,00 × 18 percent = 0,90.
    n.EdtVlFrete.texto = QStringLiteral("10,00");
    n.EdtvlDespAcess.texto = QStringLiteral("5,00");
    n.SgDados << itemNota("I", 1, "1", "100,00", "100,00", "000", primeira)
              << itemNota("I", 1, "1", "100,00", "100,00", "000", ultima);
}

// The marks of the last row decide for the whole invoice, and expenses depend on the freight mark.
// From a base of 200,00 and an ICMS of 36,00, both marks give 215,00 and 38,70, the freight mark
// alone gives 210,00 and 37,80, and expenses without freight, or marks on the first row alone,
// change nothing.
const QList<CasoGradeDH> kCasosFreteDH = {
    {"a última linha marca frete e despesas: os dois entram",
     [](C& n) { duasLinhasComFrete(n, {}, {{ColNota::IcmsFrete, "1,80"}, {ColNota::IcmsDespesas, "0,90"}}); },
     {},
     {{&C::EdtBaseCalculoICMS, "215,00"}, {&C::EdtValorIcms, "38,70"}, {&C::EdtVlFrete, "10,00"}},
     {}},
    {"só a primeira linha marca: nada entra",
     [](C& n) { duasLinhasComFrete(n, {{ColNota::IcmsFrete, "1,80"}, {ColNota::IcmsDespesas, "0,90"}}, {}); },
     {},
     {{&C::EdtBaseCalculoICMS, "200,00"}, {&C::EdtValorIcms, "36,00"}},
     {}},
    {"a última marca só despesas: sem o frete as despesas ficam fora",
     [](C& n) { duasLinhasComFrete(n, {}, {{ColNota::IcmsDespesas, "0,90"}}); },
     {},
     {{&C::EdtBaseCalculoICMS, "200,00"}, {&C::EdtValorIcms, "36,00"}},
     {}},
    {"a última marca só frete: o frete entra",
     [](C& n) { duasLinhasComFrete(n, {{ColNota::IcmsDespesas, "0,90"}}, {{ColNota::IcmsFrete, "1,80"}}); },
     {},
     {{&C::EdtBaseCalculoICMS, "210,00"}, {&C::EdtValorIcms, "37,80"}},
     {}},
    {"frete do destinatário: o total com desconto leva despesas e frete",
     [](C& n) {
         gFlagEmpresa = "BALSERIN";
         n.RgTipo = 2;
         // Neither row has marks, so the ICMS on freight is out of play. This case and the next
         // differ in RGFrete: 1 puts the freight of 10,00 into the total, 3 leaves it out, hence
         // 195,00 against 185,00.
         n.RGFrete = 1;
         n.EdtDesconto.texto = QStringLiteral("10,00");
         duasLinhasComFrete(n, {}, {});
     },
     {},
     {{&C::EdtTotal, "195,00"}},
     {}},
    {"sem frete: o total com desconto leva só as despesas",
     [](C& n) {
         gFlagEmpresa = "BALSERIN";
         n.RgTipo = 2;
         n.RGFrete = 3;
         n.EdtDesconto.texto = QStringLiteral("10,00");
         duasLinhasComFrete(n, {}, {});
     },
     {},
     {{&C::EdtTotal, "185,00"}},
     {}},
};

TEST_F(BdCalculoItensNotaDH, RegrasDasLinhas) { confereCasosDH(nota, kCasosLinhasDH); }

TEST_F(BdCalculoItensNotaDH, RegrasDosClientes) { confereCasosDH(nota, kCasosClientesDH); }

TEST_F(BdCalculoItensNotaDH, FreteEDespesasPelaUltimaLinha) { confereCasosDH(nota, kCasosFreteDH); }

// The lines of branch "D" after a recomputation: the configured text, the
// reduced base once at the first implement, the running substitution total
// of the syringes sold inside the state.
TEST_F(BdCalculoItensNotaDH, ObservacoesDoRamoD)
{
    // The text goes into the station's ini before the recomputation, which reads it and puts it
    // first among the remarks.
    GravaIni(QStringLiteral("OBS_NOTA"), QStringLiteral("Texto"), QStringLiteral("Texto da loja"),
             ArquivosEstacao::arquivoCorvane());
    // Both implements carry a price of 83,00, and 83,00 ÷ 0,83 is 100,00, so the remark on exempt
    // goods names 200,00, a deduction of 17 percent = 34,00 and a net 166,00. The syringes add up
    // as they pass: 20,00 after the first, 20,00 + 30,00 = 50,00 after the second.
    nota.SgDados << itemNota("I", 7, "1", "83,00", "83,00", "040", {{ColNota::UnitarioReferencia, "83,00"}})
                 << itemNota("I", 7, "1", "83,00", "83,00", "040", {{ColNota::UnitarioReferencia, "83,00"}})
                 << itemNota("I", 6, "1", "20,00", "20,00", "000") << itemNota("I", 6, "1", "30,00", "30,00", "000");
    ASSERT_NO_THROW(nota.CalculaImpostosItensDH());
    EXPECT_EQ(celula(1, ColNota::MarcaDH), QStringLiteral("I"));
    EXPECT_EQ(celula(3, ColNota::MarcaDH), QStringLiteral("S"));
    EXPECT_EQ(nota.EdtObs1, (QStringList{"Texto da loja", "Base de cálculo reduzida conforme RICMS/SE anexo II item 5",
                                         "Outros / Substituiçao R$ 20,00", "Outros / Substituiçao R$ 50,00",
                                         "Valor das Mercadorias Isentas R$ 200,00 Icms deduzido 17 % R$ 34,00 "
                                         "Vl Liquido R$ 166,00",
                                         " Anexo I Tabela II item 2 do RICMS"}));
}

// Column 17 and the caller's total are strict reads: text that is not a
// number stops the recomputation, the rows before it keep what they got.
TEST_F(BdCalculoItensNotaDH, LeiturasEstritasInterrompem)
{
    // The second row has CST 40 and text in column 17; the first is complete before the error
    // comes up.
    nota.SgDados << itemNota("I", 1, "1", "100,00", "100,00", "000")
                 << itemNota("I", 1, "1", "10,00", "10,00", "040", {{ColNota::UnitarioReferencia, "dez"}});
    TCalculoItensNota n = nota;
    EXPECT_THROW(n.CalculaImpostosItensDH(), Erro);
    EXPECT_EQ(n.SgDados[1][ColNota::ValorIcms], QStringLiteral("18,00"));
    // The totals boxes grow row by row, so the ICMS of the first row is already there when the
    // second fails; the remarks have not been written yet.
    EXPECT_EQ(n.EdtValorIcms.texto, QStringLiteral("18,00"));
    EXPECT_TRUE(n.EdtObs1.isEmpty());

    n = nota;
    n.EdtTotal.texto = QStringLiteral("cem");
    EXPECT_THROW(n.CalculaImpostosItensDH(), Erro);
    // The total is read before the rows, so here not even the first one gets a base.
    EXPECT_TRUE(n.SgDados[1][ColNota::BaseIcms].isEmpty());
    EXPECT_EQ(n.EdtTotal.texto, QStringLiteral("cem"));
}

// The D/H computation's tax query keeps the product's own reference even
// at the installation whose O/A query takes the internal code.
TEST_F(BdCalculoItensNotaDH, ConsultaSemAVarianteGarven)
{
    gFlagEmpresa = "GARVEN";
    // Passing false switches off the exchange of the reference; without the argument the client
    // GARVEN gets the internal code DIC1.
    EXPECT_EQ(TCalculoItensNota::carregaImpostos({1}, false)[1].dsReferencia, QStringLiteral("REF1"));
    EXPECT_EQ(TCalculoItensNota::carregaImpostos({1})[1].dsReferencia, QStringLiteral("DIC1"));
}

}  // namespace
