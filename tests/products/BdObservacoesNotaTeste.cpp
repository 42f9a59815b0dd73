// The invoice's additional data rebuilt after a recomputation, the
// interstate difference for consumers, the order complement and the
// choice of the destination's ICMS rate.
#include "core/ArquivosEstacao.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "products/NotaFiscalBanco.h"

#include <QMessageBox>

namespace {

// Base for the tests below: each one works on the `nota` member, fills SgDados with itemNota rows,
// runs the recomputation or one of its steps and then compares EdtObs1. The rows and the person
// and state tables must be set before the call, since the expected memo is built from them.
class BdObservacoesNota : public BancoNotaFiscal {
protected:
    // A sale from Sergipe to a consumer in Bahia.
    void vendaParaBahia()
    {
        // With a rate of 12 here and an internal rate of 18 for BA, the difference to share is 6
        // points, so a row of 100,00 gives 6,00. The sharing tests take their amounts from these
        // two values; changing either moves their expected texts.
        nota.CbxEstado = QStringLiteral("BA");
        nota.AliquotaIcms = Moeda::inteiro(12);
    }
};

TEST_F(BdObservacoesNota, SemObservacoesConfiguradasOMemoFica)
{
    // With this setting at "0" the recomputation leaves the memo alone: the row carries a text
    // with a macro, yet the typed line is still the whole memo afterwards.
    gCampo_15 = "0";
    nota.SgDados << itemNota("I", 1, "2", "10,00", "20,00", "000", {{ColNota::TextoSituacao, "Total @6"}});
    nota.EdtObs1 = QStringList{"digitada"};
    nota.CalculaImpostosItensOA();
    EXPECT_EQ(nota.EdtObs1, QStringList{"digitada"});
}

// The situation code's text takes its code's total; a line already in the
// memo is not added twice.
TEST_F(BdObservacoesNota, TextoDaSituacaoComTotalDoCst)
{
    // @6 sums by situation code: the two rows of code 000 give 20,00 + 20,00 = 40,00, and the 5,00
    // rows of codes 020 and 100 stay out of it. Both 000 rows expand to the same line, so it goes
    // in once, and the same holds for the text shared by codes 020 and 100.
    nota.SgDados << itemNota("I", 1, "2", "10,00", "20,00", "000", {{ColNota::TextoSituacao, "Tributado R$ @6"}})
                 << itemNota("I", 1, "2", "10,00", "20,00", "000", {{ColNota::TextoSituacao, "Tributado R$ @6"}})
                 << itemNota("I", 1, "1", "5,00", "5,00", "020", {{ColNota::TextoSituacao, "Conforme RICMS"}})
                 << itemNota("I", 1, "1", "5,00", "5,00", "100", {{ColNota::TextoSituacao, "Conforme RICMS"}});
    // This line is absent from the expected list: here the memo is emptied before it is rebuilt,
    // unlike in the test above, where it was kept.
    nota.EdtObs1 = QStringList{"anterior"};
    nota.CalculaImpostosItensOA();
    EXPECT_EQ(nota.EdtObs1, (QStringList{"Tributado R$ 40,00", "Conforme RICMS"}));
}

// The macros take the totals: @1 the invoice total, @3 the subtotal, @8
// the configured credit rate, @9 the discount on the total.
TEST_F(BdObservacoesNota, MacrosDosTotais)
{
    // The rate shows as 2,5 for @8 and gives @7 as 2,50, which is 2,5% of the 100,00 before the
    // discount; on 90,00 it would be 2,25.
    gBsCalcIcmsSubst = 2.5;
    gDescontoOs = "S";  // the discount taken off the goods
    nota.SgDados << itemNota("I", 1, "1", "100,00", "100,00", "0101",
                             {{ColNota::TextoSituacao, "Total @1 de @3; credito @8% = @7; desc @9"}});
    // The discount is a percentage. 10% off 100,00 leaves the total of 90,00, and @9 is 10% of
    // that total, 9,00, not the 10,00 taken off the goods.
    nota.EdtDesconto.texto = QStringLiteral("10,00");
    nota.CalculaImpostosItensOA();
    EXPECT_EQ(nota.EdtTotal.texto, QStringLiteral("90,00"));
    EXPECT_EQ(nota.EdtObs1, QStringList{"Total 90,00 de 100,00; credito 2,5% = 2,50; desc 9,00"});
}

TEST_F(BdObservacoesNota, PartilhaParaConsumidorDeOutroEstado)
{
    vendaParaBahia();
    // Product 2 does not pay the poverty fund, so there are two lines and no third. The 6 point
    // difference on 100,00 is 6,00, split as 40% for the origin, 2,40, and 60% for the
    // destination, 3,60; 60 is the share PercentualPartilhaDestino gives for 2017.
    nota.SgDados << itemNota("I", 2, "1", "100,00", "100,00", "000");
    nota.CalculaImpostosItensOA();
    EXPECT_EQ(nota.EdtObs1, (QStringList{"Valor total do ICMS Interestadual para a UF de origem: 2,40",
                                         "Valor total do ICMS Interestadual para a UF de destino: 3,60"}));
}

// The poverty fund for the product that pays it, at the state's rate.
TEST_F(BdObservacoesNota, PartilhaComFundoDePobreza)
{
    vendaParaBahia();
    // From 2019 on the destination's share is 100%, so the full 6,00 goes to it and the line for
    // the origin is not written. The fund is 2% of 100,00, shown on its own line and not taken out
    // of the 6,00.
    gDataSistema = "10/03/2026";
    nota.SgDados << itemNota("I", 1, "1", "100,00", "100,00", "000");
    nota.CalculaImpostosItensOA();
    EXPECT_EQ(nota.EdtObs1, (QStringList{"Valor total do ICMS Interestadual para a UF de destino: 6,00",
                                         "Valor do Fundo de Combate a Pobreza: 2,00"}));
}

// A service row ends the sharing, though goods follow it.
TEST_F(BdObservacoesNota, ServicoEncerraAPartilha)
{
    vendaParaBahia();
    // The two goods rows are equal, so the expected amounts tell whether the second was counted:
    // one row gives 2,40 and 3,60, both would give 4,80 and 7,20. The order of the rows is what
    // this test depends on.
    nota.SgDados << itemNota("I", 2, "1", "100,00", "100,00", "000") << itemNota("S", 3, "1", "50,00", "50,00", "000")
                 << itemNota("I", 2, "1", "100,00", "100,00", "000");
    nota.CalculaImpostosItensOA();
    EXPECT_EQ(nota.EdtObs1, (QStringList{"Valor total do ICMS Interestadual para a UF de origem: 2,40",
                                         "Valor total do ICMS Interestadual para a UF de destino: 3,60"}));
}

// A taxpayer recipient (registration, indicator not 1) has no sharing; the
// indicator 1 brings it back.
TEST_F(BdObservacoesNota, DestinatarioContribuinteSemPartilha)
{
    vendaParaBahia();
    sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES (40, 'CLIENTE BA', 'C', 'J', 'S')");
    // The indicator starts at 0, which together with the registration in EdtIERG below marks the
    // recipient as having no sharing.
    sql("INSERT INTO Cliente (cdPessoa, dsIndIEDest) VALUES (40, 0)");
    nota.EdtCdCliente = QStringLiteral("40");
    nota.EdtIERG = QStringLiteral("123456");
    nota.SgDados << itemNota("I", 2, "1", "100,00", "100,00", "000");
    // The first computation runs on a copy, so the second one starts from the same untouched rows
    // and memo.
    TCalculoItensNota n = nota;
    n.CalculaImpostosItensOA();
    EXPECT_TRUE(n.EdtObs1.isEmpty()) << n.EdtObs1.join(u'|').toStdString();

    // The indicator is changed in the table and not in the object, so the next computation has to
    // read it again from there. Two lines are then expected, origin and destination.
    sql("UPDATE Cliente SET dsIndIEDest = 1 WHERE cdPessoa = 40");
    EXPECT_EQ(TCalculoItensNota::IndicadorIeDestinatario(40), 1);
    nota.CalculaImpostosItensOA();
    EXPECT_EQ(nota.EdtObs1.size(), 2);
}

// A situation code that is not a number stops the sharing with the
// conversion error.
TEST_F(BdObservacoesNota, SituacaoInvalidaNaPartilha)
{
    vendaParaBahia();
    nota.SgDados << itemNota("I", 1, "1", "100,00", "100,00", "0");
    // The step is called directly, without the rest of the recomputation, so the Erro is known to
    // come from the sharing itself.
    EXPECT_THROW(nota.ObservacoesPartilhaIcms(), Erro);
}

TEST_F(BdObservacoesNota, LinhasFixasEDeCupom)
{
    gTpEmpresa = "S";
    nota.RgTipo = 0;
    nota.CuponsNota = QStringList{"000123", "000124"};
    nota.EdtIERG = QStringLiteral("27123");
    // The freight of 5,00 on the row goes with the freight line expected first in the memo.
    nota.SgDados << itemNota("I", 2, "1", "100,00", "100,00", "0500", {{ColNota::Frete, "5,00"}});
    nota.CalculaImpostosItensOA();
    // The comparison covers order and blanks: freight, the Simples Nacional text, the heading for
    // the coupons, then one line per coupon in the order of CuponsNota. The heading and the coupon
    // lines end in a blank that is part of the text.
    EXPECT_EQ(nota.EdtObs1,
              (QStringList{"Frete isento conforme Tabela I, anexo I, Item 25 RICMS/SE",
                           "Documento emitido por ME ou EPP optante pelo Simples Nacional não gera direito a crédito "
                           "fiscal de IPI",
                           "Impostos pagos no (s) cupom (s) fiscal (s) de nr. ", "000123 ", "000124 "}));
}

// GOLVENTE's lines: the installation's two texts, the seller and order,
// and the order's complement and memo.
TEST_F(BdObservacoesNota, LinhasDaGolventeComComplementoDoPedido)
{
    gFlagEmpresa = "golvente";
    // One text is written to the station's file, and the expected memo has one such line, with no
    // empty line for the other.
    GravaIni(QStringLiteral("OBS_NOTA"), QStringLiteral("Golvente1"), QStringLiteral("Regime especial 1/2020"),
             ArquivosEstacao::arquivoCorvane());
    sql("INSERT INTO COMPLEMENTOORCAMENTO (NRORCAMENTO, DSESPECIE, DSMARCA, NRVOLUME, NRNUMERO) "
        "VALUES (77, 'CAIXA', 'VESK', 3, '1-3')");
    sql("INSERT INTO MemoOrcamento (nrOrcamento, dsMemo) VALUES (77, 'Entregar pela manhã')");
    // NumeroPedido is the key by which the complement and the memo of order 77 are found, as the
    // test ComplementoDoPedido shows by setting nothing else.
    nota.NumeroPedido = QStringLiteral("77");
    nota.EdtVendedor = QStringLiteral("ANA");
    nota.EdtPedido = QStringLiteral("77");
    nota.SgDados << itemNota("I", 1, "1", "10,00", "10,00", "000");
    nota.CalculaImpostosItensOA();
    EXPECT_EQ(nota.EdtObs1,
              (QStringList{"Regime especial 1/2020", "Vendedor: ANA - Pedido: 77", "Entregar pela manhã"}));
    // The species and volume of the complement go to their own fields of the invoice, not to the
    // memo; the number 3 arrives as text.
    EXPECT_EQ(nota.EdtEspecieNota, QStringLiteral("CAIXA"));
    EXPECT_EQ(nota.EdtQtdNota, QStringLiteral("3"));
}

TEST_F(BdObservacoesNota, ComplementoDoPedido)
{
    sql("INSERT INTO COMPLEMENTOORCAMENTO (NRORCAMENTO, DSESPECIE, DSMARCA, NRVOLUME, NRNUMERO) "
        "VALUES (10, 'VOLUME', 'MARCA X', 2, '10/11')");
    // The line break inside the memo separates two entries of EdtObs1; the text is not added as a
    // single entry.
    sql("INSERT INTO MemoOrcamento (nrOrcamento, dsMemo) VALUES (10, 'Primeira linha\nSegunda linha')");
    sql("INSERT INTO MemoOrcamento (nrOrcamento, dsMemo) VALUES (11, 'Só o memo')");
    // Order 11 gets a memo and an instalment but no complement row, while order 10 has the first
    // two reversed: complement and memo, no instalment.
    sql("INSERT INTO PARCELAORCAMENTO (NRORCAMENTO) VALUES (11)");

    TCalculoItensNota n = nota;
    n.EdtObs1 = QStringList{"existente"};
    n.NumeroPedido = QStringLiteral("10");
    // Starts as true so that the false expected below proves the load resets it: order 10 has no
    // row in PARCELAORCAMENTO.
    n.TemParcelas = true;
    n.CarregaComplementoPedido();
    EXPECT_EQ(n.EdtEspecieNota, QStringLiteral("VOLUME"));
    EXPECT_EQ(n.EdtMarcaNota, QStringLiteral("MARCA X"));
    EXPECT_EQ(n.EdtQtdNota, QStringLiteral("2"));
    EXPECT_EQ(n.EdtNumeroNota, QStringLiteral("10/11"));
    // The memo of the order is appended after what was there, in contrast with the recomputation,
    // which may empty the memo first.
    EXPECT_EQ(n.EdtObs1, (QStringList{"existente", "Primeira linha", "Segunda linha"}));
    EXPECT_FALSE(n.TemParcelas);

    // Only the memo, no complement: nothing comes back; the instalments do.
    TCalculoItensNota m = nota;
    m.EdtObs1 = QStringList{"existente"};
    // A value set beforehand shows that a load without a complement leaves the field as it was
    // instead of blanking it.
    m.EdtEspecieNota = QStringLiteral("ANTES");
    m.NumeroPedido = QStringLiteral("11");
    m.CarregaComplementoPedido();
    EXPECT_EQ(m.EdtEspecieNota, QStringLiteral("ANTES"));
    EXPECT_EQ(m.EdtObs1, QStringList{"existente"});
    EXPECT_TRUE(m.TemParcelas);
}

TEST_F(BdObservacoesNota, ConsultasDoEstadoEDoProduto)
{
    EXPECT_EQ(TCalculoItensNota::AliquotaInternaUf(QStringLiteral("BA")), Moeda::inteiro(18));
    // For XX the answer is a zero rate and not an error, so a caller cannot tell it from a state
    // whose rate is zero.
    EXPECT_EQ(TCalculoItensNota::AliquotaInternaUf(QStringLiteral("XX")), Moeda());
    EXPECT_EQ(TCalculoItensNota::AliquotaFcpUf(QStringLiteral("BA")), Moeda::inteiro(2));
    // The row names the state and nothing else, and its fund rate is then read as zero.
    sql("INSERT INTO Estado (dsUf) VALUES ('AM')");
    EXPECT_EQ(TCalculoItensNota::AliquotaFcpUf(QStringLiteral("AM")), Moeda());
    EXPECT_TRUE(TCalculoItensNota::ProdutoTemFcp(1));
    EXPECT_FALSE(TCalculoItensNota::ProdutoTemFcp(2));
    EXPECT_FALSE(TCalculoItensNota::ProdutoTemFcp(99));
    EXPECT_EQ(TCalculoItensNota::IndicadorIeDestinatario(99), 0);
    EXPECT_EQ(TCalculoItensNota::MemoAdicionalCst(QStringLiteral("060")), QStringLiteral("Texto do 060"));
    EXPECT_TRUE(TCalculoItensNota::MemoAdicionalCst(QStringLiteral("999")).isEmpty());
    // The destination's rate is looked up by the state in CbxEstado and stored in AliquotaIcms, so
    // the state must be set before the call.
    nota.CbxEstado = QStringLiteral("SP");
    nota.CarregaAliquotaIcmsDestino();
    EXPECT_EQ(nota.AliquotaIcms, Moeda::inteiro(18));
}

// The rate for a recipient with a registration in another state, before any
// item is typed: the question; "Revenda" keeps the state's resale rate,
// "Consumidor" ends on the interstate rate of a consumer outside.
TEST_F(BdObservacoesNota, DefineAliquotaIcmsPelaResposta)
{
    vendaParaBahia();
    nota.EdtIERG = QStringLiteral("123456");
    nota.AliquotaInterna = Moeda::inteiro(18);
    const struct {
        QMessageBox::StandardButton resposta;
        bool revenda;
        int aliquota;
    } casos[] = {{QMessageBox::Yes, true, 12}, {QMessageBox::No, false, 12}};
    // 10 differs from both the 12 and the 18 already in the note, so the rate found at the end
    // tells which branch was taken.
    sql("UPDATE Estado SET Icms_Revenda = 10 WHERE dsUf = 'BA'");
    for (const auto& c : casos) {
        TCalculoItensNota n = nota;
        int perguntas = 0;
        // Stands in for the user: it counts the question and returns the button. It holds
        // references to variables of this loop turn, so it has to be removed before they go out of
        // scope.
        Dialogos::instalaRespondedor([&](QDialog*) {
            ++perguntas;
            return int(c.resposta);
        });
        n.DefineAliquotaIcms();
        Dialogos::removeRespondedor();
        EXPECT_EQ(perguntas, 1);
        EXPECT_EQ(n.DestinoRevenda, c.revenda);
        EXPECT_EQ(n.AliquotaRevenda, Moeda::inteiro(10));
        // "Yes" ends on the resale rate of 10. "No" ends on 12, not on the internal 18 that
        // PerguntaTipoDestinatario sets for that answer when it is called alone.
        EXPECT_EQ(n.AliquotaIcms, c.revenda ? Moeda::inteiro(10) : Moeda::inteiro(c.aliquota));
    }
    // Items typed already: the destination's rate, no question.
    nota.SgDados << itemNota("I", 1, "1", "10,00", "10,00", "000");
    // Set to true to show that, once a row exists, the flag does not bring in the resale rate: the
    // result is BA's 18 and not 10. The loop worked on copies, so `nota` still holds its initial
    // 12 here.
    nota.DestinoRevenda = true;
    int perguntas = 0;
    Dialogos::instalaRespondedor([&](QDialog*) {
        ++perguntas;
        return int(QMessageBox::Yes);
    });
    nota.DefineAliquotaIcms();
    Dialogos::removeRespondedor();
    EXPECT_EQ(perguntas, 0);
    EXPECT_EQ(nota.AliquotaIcms, Moeda::inteiro(18));
    EXPECT_EQ(nota.lblQtdItens, QStringLiteral("Itens digitados: 1"));
}

TEST_F(BdObservacoesNota, ObservacoesDoRamoD)
{
    gCampo_8 = "D";
    nota.gUfEmitente = QStringLiteral("SE");
    GravaIni(QStringLiteral("OBS_NOTA"), QStringLiteral("Texto"), QStringLiteral("Texto da loja"),
             ArquivosEstacao::arquivoCorvane());
    // The 83,00 row is a net value: 83,00 divided by 0,83 gives goods of 100,00, of which 17% is
    // the 17,00 deducted. The two rows marked "S" give a line each with a running total, 20,00 and
    // then 20,00 + 30,00 = 50,00.
    nota.SgDados << itemNota("I", 1, "1", "83,00", "83,00", "040", {{ColNota::MarcaDH, "I"}})
                 << itemNota("I", 1, "1", "20,00", "20,00", "000", {{ColNota::MarcaDH, "S"}})
                 << itemNota("I", 1, "1", "30,00", "30,00", "000", {{ColNota::MarcaDH, "S"}});
    nota.ObservacoesNotaDH();
    EXPECT_EQ(nota.EdtObs1, (QStringList{"Texto da loja", "Base de cálculo reduzida conforme RICMS/SE anexo II item 5",
                                         "Outros / Substituiçao R$ 20,00", "Outros / Substituiçao R$ 50,00",
                                         "Valor das Mercadorias Isentas R$ 100,00 Icms deduzido 17 % R$ 17,00 "
                                         "Vl Liquido R$ 83,00",
                                         " Anexo I Tabela II item 2 do RICMS"}));
}

TEST_F(BdObservacoesNota, IsencaoDeIcmsRefeita)
{
    gFlagEmpresa = "Balserin";
    nota.gUfEmitente = QStringLiteral("SE");
    // An earlier exemption block is the heading plus the three lines after it. These four go and
    // "fica" stays, ahead of the new block, so repeated computations do not pile up old blocks.
    nota.EdtObs1 = QStringList{"ISENTO CONF.CONV.100/97 bloco", "a", "b", "c", "fica"};
    // The amount is the subtotal less the total, 120,00 - 100,00 = 20,00. It is not 17% of the
    // subtotal, which would be 20,40; the same 20 is left in ValorIsento.
    nota.EdtSubTotal.texto = QStringLiteral("120,00");
    nota.EdtTotal.texto = QStringLiteral("100,00");
    nota.EdtDesconto.texto = QStringLiteral("0,00");
    nota.SgDados << itemNota("I", 1, "1", "120,00", "120,00", "040") << itemNota("S", 3, "1", "9,00", "9,00", "000");
    nota.ObservacaoIsencaoIcms();
    EXPECT_EQ(nota.EdtObs1, (QStringList{"fica", "MERCADORIA ISENTA CONFORME ANEXO 1, NOTA 6 DO RICMS",
                                         "DESC ICMS 17% R$ 20,00"}));
    EXPECT_EQ(nota.ValorIsento, Moeda::inteiro(20));
}

}  // namespace
