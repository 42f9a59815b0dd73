// The invoice computation's rules that need no database: the interstate
// rates, the destination's share by year, the own ICMS of a substitution,
// the PIS/COFINS codes of returns and transfers, the strict code reads, and
// the rate question.
#include "core/ConfiguracaoSnapshot.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "products/CalculoItensNota.h"
#include "products/NumerosNota.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The first digit of the situation code is looked at before the states: 1, 2, 3 and 8 give 4%
// whatever the route, while 0 and 5 leave it to the route. From SP or PR to BA or MS the rate is
// 7, and the other routes in the table, an empty destination included, give 12.
TEST(CalculoItensNotaRegras, AliquotaInterestadual)
{
    // The destination comes before the origin, as in the arguments of the function; the failure
    // message prints them the other way round, as a route.
    const struct {
        const char* destino;
        const char* origem;
        const char* cst;
        int aliquota;
    } casos[] = {
        {"BA", "SP", "000", 7},  {"SP", "BA", "000", 12}, {"RJ", "SP", "000", 12}, {"BA", "SP", "200", 4},
        {"SP", "SE", "100", 4},  {"SP", "SE", "300", 4},  {"SP", "SE", "800", 4},  {"BA", "SP", "500", 7},
        {"MS", "PR", "060", 7},  {"", "SP", "000", 12},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TCalculoItensNota::AliquotaInterestadual(QString::fromLatin1(c.destino),
                                                           QString::fromLatin1(c.origem), QString::fromLatin1(c.cst)),
                  Moeda::inteiro(c.aliquota))
            << c.origem << " -> " << c.destino << " " << c.cst;
    // The group is matched by exact capitals, so "ba" falls outside it, and so does "EX". A caller
    // with typed text has to put it in capitals first.
    EXPECT_FALSE(TCalculoItensNota::UfGrupoNorteNordeste(QStringLiteral("ba")));
    EXPECT_FALSE(TCalculoItensNota::UfGrupoNorteNordeste(QStringLiteral("EX")));
}

TEST(CalculoItensNotaRegras, PercentualPartilhaDestinoPorAno)
{
    // Both ends of 2016 and 2017 are tested, as the share changes on the first of January: 40, 60,
    // 80, then 100 from 2019 on. On a difference of 6,00 that is 2,40, 3,60, 4,80 and 6,00 for the
    // destination.
    const struct {
        const char* data;
        int percentual;
    } casos[] = {{"01/01/2016", 40}, {"31/12/2016", 40}, {"01/01/2017", 60}, {"31/12/2017", 60},
                 {"15/06/2018", 80}, {"31/12/2018", 80}, {"01/01/2019", 100}, {"10/03/2026", 100}};
    for (const auto& c : casos)
        EXPECT_EQ(TCalculoItensNota::PercentualPartilhaDestino(QString::fromLatin1(c.data)), Moeda::inteiro(c.percentual))
            << c.data;
    // An empty date raises the error instead of falling back on some share, so the system date has
    // to be loaded before the sharing runs.
    EXPECT_THROW(TCalculoItensNota::PercentualPartilhaDestino(QString()), Erro);
}

TEST(CalculoItensNotaRegras, IcmsProprioSubstituicao)
{
    // On 200 the results give away the rate used: 34,00 is 17%, 24,00 is 12%, 8,00 is 4% and 0,00
    // is an exempt code.
    const Moeda valor = Moeda::inteiro(200);
    const struct {
        const char* cst;
        bool revenda;
        // Codes ending in 40 and 41 give zero with or without resale, and the other consumer rows
        // use 17%. For resale, 130, 230 and 330 take 4%, but 100 takes 12%, and so does the four
        // digit 0130, which is not treated like 130.
        const char* esperado;
    } casos[] = {{"040", false, "0,00"}, {"041", true, "0,00"},  {"000", false, "34,00"}, {"130", false, "34,00"},
                 {"130", true, "8,00"},  {"230", true, "8,00"},  {"330", true, "8,00"},   {"100", true, "24,00"},
                 {"0130", true, "24,00"}};
    for (const auto& c : casos)
        EXPECT_EQ(NumerosNota::formata(TCalculoItensNota::IcmsProprioSubstituicao(QString::fromLatin1(c.cst),
                                                                                 c.revenda, valor)),
                  QString::fromLatin1(c.esperado))
            << c.cst << (c.revenda ? " revenda" : " consumidor");
}

TEST(CalculoItensNotaRegras, CodigosLidosComoNumeroEstrito)
{
    // The three digit codes listed end in 10, 30, 60, 70 or 90, and the four digit ones are 0201,
    // 0202, 0203, 0500 and 0900. A blank inside, as in "2 10", does not spoil the number.
    for (const char* cst : {"010", "030", "060", "070", "090", "0201", "0202", "0203", "0500", "0900", "2 10"})
        EXPECT_TRUE(TCalculoItensNota::CstComSubstituicao(QString::fromLatin1(cst))) << cst;
    for (const char* cst : {"000", "020", "040", "0101", "0400"})
        EXPECT_FALSE(TCalculoItensNota::CstComSubstituicao(QString::fromLatin1(cst))) << cst;
    // An empty code or one with letters raises the error and is not taken as "no substitution", so
    // a row without a code stops the caller.
    EXPECT_THROW(TCalculoItensNota::CstComSubstituicao(QString()), Erro);
    EXPECT_THROW(TCalculoItensNota::CstComSubstituicao(QStringLiteral("0AB")), Erro);

    // The codes are picked singly or in short runs, and the false list below probes the
    // neighbours: 1473 and 1475 belong but 1474 does not, 1503 and 1505 belong but 1504 does not.
    for (int c : {97, 98, 99, 181, 293, 294, 349, 350, 909, 911, 1473, 1475, 1480, 1482, 1503, 1505})
        EXPECT_TRUE(TCalculoItensNota::ClienteSemIcmsSt(QString::number(c))) << c;
    for (int c : {96, 100, 1474, 1483, 1504})
        EXPECT_FALSE(TCalculoItensNota::ClienteSemIcmsSt(QString::number(c))) << c;
    // An empty client code is an error too, so the client must be known before this is asked.
    EXPECT_THROW(TCalculoItensNota::ClienteSemIcmsSt(QString()), Erro);
}

class CalculoItensNotaPisCofins : public ::testing::Test {
protected:
    // ajusta writes the company regime to a global, so the configuration is cleared after each
    // test to keep the last regime from reaching the next one.
    void TearDown() override { LimpaConfiguracaoSnapshot(); }

    // One row with PIS/COFINS rates 1,65 and 7,60 on a base of 100, the
    // COFINS code and the CFOP given, adjusted for the regime and nature.
    static QStringList ajusta(const char* regime, int natureza, const char* cofins, const char* cfop = "5202")
    {
        gTpEmpresa = regime;
        TCalculoItensNota n;
        QStringList linha;
        // The row is filled to the full number of columns first, because the assignments below
        // index it by column and would go out of range on a shorter list.
        for (int i = 0; i < ColNota::Colunas; ++i) linha << QString();
        linha[ColNota::Produto] = QStringLiteral("1");
        linha[ColNota::BasePisCofins] = QStringLiteral("100,00");
        linha[ColNota::AliqPis] = QStringLiteral("1,65");
        linha[ColNota::AliqCofins] = QStringLiteral("7,60");
        // Both codes start equal, and the expected lists show that they stay equal after the
        // adjustment.
        linha[ColNota::CstPis] = linha[ColNota::CstCofins] = QString::fromLatin1(cofins);
        linha[ColNota::Cfop] = QString::fromLatin1(cfop);
        // Index 0 is an empty row, so the row under test is at 1, the number passed to
        // AjustaCstPisCofins and the one read back.
        n.SgDados = {QStringList(), linha};
        n.AjustaCstPisCofins(natureza, 1);
        const QStringList& l = n.SgDados[1];
        return {l[ColNota::CstPis], l[ColNota::CstCofins], l[ColNota::BasePisCofins], l[ColNota::AliqPis],
                l[ColNota::AliqCofins]};
    }
};

TEST_F(CalculoItensNotaPisCofins, RegimePorNatureza)
{
    const QStringList zerada75 = {"75", "75", "0,00", "0,00", "0,00"};
    // For "R" and nature 1 the code is mapped: 01 to 50 with base and rates kept, 04 and 06 to 73,
    // 05 to 75, 07 to 71, 08 to 74, 09 to 72, these with zeros. Nature 2 gives 49, or 99 for "S".
    // In nature 7 the CFOP's first digit counts: for "N", 1152 gives 98, 6152 gives 49, and 7152
    // keeps its code but loses base and rates. Regime "X" changes nothing.
    const struct {
        const char* regime;
        int natureza;
        const char* cofins;
        const char* cfop;
        QStringList esperado;
    } casos[] = {
        {"R", 1, "05", "1202", zerada75},
        {"R", 1, "01", "1202", {"50", "50", "100,00", "1,65", "7,60"}},
        {"R", 1, "04", "1202", {"73", "73", "0,00", "0,00", "0,00"}},
        {"R", 1, "06", "1202", {"73", "73", "0,00", "0,00", "0,00"}},
        {"R", 1, "07", "1202", {"71", "71", "0,00", "0,00", "0,00"}},
        {"R", 1, "08", "1202", {"74", "74", "0,00", "0,00", "0,00"}},
        {"R", 1, "09", "1202", {"72", "72", "0,00", "0,00", "0,00"}},
        {"R", 1, "49", "1202", {"49", "49", "100,00", "1,65", "7,60"}},
        {"R", 2, "01", "5202", {"49", "49", "0,00", "0,00", "0,00"}},
        {"R", 7, "01", "5152", {"49", "49", "0,00", "0,00", "0,00"}},
        {"R", 7, "01", "1152", {"01", "01", "100,00", "1,65", "7,60"}},
        {"R", 0, "01", "5102", {"01", "01", "100,00", "1,65", "7,60"}},
        {"N", 1, "01", "1202", {"99", "99", "0,00", "0,00", "0,00"}},
        {"N", 2, "01", "5202", {"49", "49", "0,00", "0,00", "0,00"}},
        {"N", 7, "01", "1152", {"98", "98", "0,00", "0,00", "0,00"}},
        {"N", 7, "01", "6152", {"49", "49", "0,00", "0,00", "0,00"}},
        {"N", 7, "01", "7152", {"01", "01", "0,00", "0,00", "0,00"}},
        {"E", 1, "01", "1202", {"99", "99", "0,00", "0,00", "0,00"}},
        {"S", 2, "01", "5202", {"99", "99", "0,00", "0,00", "0,00"}},
        {"S", 7, "01", "2152", {"99", "99", "0,00", "0,00", "0,00"}},
        {"E", 7, "01", "7152", {"01", "01", "0,00", "0,00", "0,00"}},
        {"X", 2, "01", "5202", {"01", "01", "100,00", "1,65", "7,60"}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ajusta(c.regime, c.natureza, c.cofins, c.cfop), c.esperado)
            << c.regime << " natureza " << c.natureza << " COFINS " << c.cofins << " CFOP " << c.cfop;
}

// The rate question: its text, title and buttons, and what each answer sets.
TEST(CalculoItensNotaRegras, PerguntaRevendaOuConsumidor)
{
    for (const QMessageBox::StandardButton resposta : {QMessageBox::No, QMessageBox::Yes}) {
        TCalculoItensNota n;
        n.AliquotaInterna = Moeda::inteiro(18);
        // deDecimos counts ten-thousandths, so 125000 is 12,5. The three rates differ from one
        // another, so the final AliquotaIcms shows which was copied.
        n.AliquotaRevenda = Moeda::deDecimos(125000);  // 12,5
        n.AliquotaIcms = Moeda::inteiro(7);
        // Starts as the opposite of what the answer should set, so an answer that left the flag
        // alone would fail the check.
        n.DestinoRevenda = resposta == QMessageBox::No;
        QString texto, titulo;
        QStringList botoes;
        QMessageBox::StandardButton padrao = QMessageBox::NoButton;
        QMessageBox::Icon icone = QMessageBox::NoIcon;
        // The dialog is read while the question is open, since the box is not available after it
        // returns. Another kind of dialog is rejected and leaves the texts empty, which makes the
        // checks below fail.
        Dialogos::instalaRespondedor([&](QDialog* d) {
            auto* caixa = dynamic_cast<QMessageBox*>(d);
            if (!caixa) return int(QDialog::Rejected);
            texto = caixa->text();
            titulo = caixa->windowTitle();
            icone = caixa->icon();
            for (QAbstractButton* b : caixa->buttons()) botoes << b->text();
            if (caixa->defaultButton()) padrao = caixa->standardButton(caixa->defaultButton());
            return int(resposta);
        });
        n.PerguntaTipoDestinatario();
        Dialogos::removeRespondedor();

        // The 12,5% comes from AliquotaRevenda, so that rate must be loaded before asking; the
        // internal 18 does not appear in the text, though "Consumidor" sets it.
        EXPECT_EQ(texto, QStringLiteral("Selecione o tipo do destinatário:\nRevenda (12,5%/4%) ou Consumidor final "
                                        "(12%/7%/4%)"));
        EXPECT_EQ(titulo, QStringLiteral("Alíquota de ICMS"));
        EXPECT_EQ(icone, QMessageBox::Warning);
        // The order of the buttons in a QMessageBox depends on the platform, so the labels are
        // sorted before comparing.
        botoes.sort();
        EXPECT_EQ(botoes, (QStringList{"Consumidor", "Revenda"}));
        // Yes stands for "Revenda" and No for "Consumidor", so pressing Enter on the default picks
        // resale.
        EXPECT_EQ(padrao, QMessageBox::Yes);
        if (resposta == QMessageBox::No) {
            EXPECT_EQ(n.AliquotaIcms, Moeda::inteiro(18));
            EXPECT_FALSE(n.DestinoRevenda);
        } else {
            EXPECT_EQ(n.AliquotaIcms, Moeda::deDecimos(125000));
            EXPECT_TRUE(n.DestinoRevenda);
        }
    }
}

TEST(CalculoItensNotaRegras, NumerosDaGrade)
{
    // le takes empty text or letters as zero, which suits blank grid cells, while leEstrito raises
    // the error on empty text. Swapping one for the other changes whether a blank cell stops the
    // computation.
    EXPECT_EQ(NumerosNota::le(QStringLiteral("1,5")), Moeda::deDecimos(15000));
    EXPECT_EQ(NumerosNota::le(QStringLiteral("abc")), Moeda());
    EXPECT_EQ(NumerosNota::le(QString()), Moeda());
    EXPECT_THROW(NumerosNota::leEstrito(QString()), Erro);
    // 12345 is 1,2345 and rounds to 1,23. 12350 is exactly 1,2350 and goes up to 1,24, and its
    // negative goes to -1,24, so a half moves away from zero on both sides.
    EXPECT_EQ(NumerosNota::formata(Moeda::deDecimos(12345)), QStringLiteral("1,23"));
    EXPECT_EQ(NumerosNota::formata(Moeda::deDecimos(12350)), QStringLiteral("1,24"));
    EXPECT_EQ(NumerosNota::formata(Moeda::deDecimos(-12350)), QStringLiteral("-1,24"));
    // No thousands separator is written; simples differs from formata in dropping the decimals
    // that are not needed, 18 and not 18,00.
    EXPECT_EQ(NumerosNota::formata(Moeda::inteiro(1234)), QStringLiteral("1234,00"));
    EXPECT_EQ(NumerosNota::simples(Moeda::inteiro(18)), QStringLiteral("18"));
    EXPECT_EQ(NumerosNota::simples(Moeda::deDecimos(35000)), QStringLiteral("3,5"));
}

}  // namespace
