/*
 * Exercises loyalty from purchases to points: the net amount spent over a range of days, the
 * points it earns with the customer's factor, the moment from which points count, and joining or
 * leaving. Rows are laid down first with the helpers of FidelidadeBanco; the customer is then
 * loaded, or built in memory, and handed to TNEGCliente or TNEGUsoPontos. Loaded customers are
 * snapshots, so a test loads again to see what an enrolment wrote.
 */
#include "FidelidadeBanco.h"

#include "domain/NEGUsoPontos.h"
#include "platform/Erros.h"

#include <functional>
#include <typeinfo>

namespace {

class BdFidelidadeCliente : public FidelidadeBanco {};

// Customer 15: a sale paid in two kinds with a line of a product excluded
// from loyalty, a cancelled sale, a sale paid by customer credit alone, a
// sale of status X and a delivered sale late on the last day of March.
TEST_F(BdFidelidadeCliente, ComprasLiquidasPorDiasInteiros)
{
    produtoFidelidade(3, "REFRIGERANTE", "5.00", true);
    produtoFidelidade(4, "PIZZA", "40.00", false);
    cliente(15, "ANA", "12345678909");
    cliente(16, "BRUNO", "11144477735");
    cliente(17, "CARLA", "52998224725");

    venda("000101", 15, QDateTime(QDate(2025, 3, 10), QTime(12, 0)));
    caixa("000101", 15, "60.00", "Dinheiro");
    caixa("000101", 15, "40.00", "Cartao");
    item("000101", 15, 3, "5.00", 2);
    item("000101", 15, 4, "40.00", 2);
    venda("000103", 15, QDateTime(QDate(2025, 3, 11), QTime(12, 0)), "F", "S");
    caixa("000103", 15, "30.00");
    venda("000104", 15, QDateTime(QDate(2025, 3, 12), QTime(12, 0)));
    caixa("000104", 15, "25.00", "Credito");
    // Neither side of this sale counts: the 25.00 of credit is not added, and these 25.00 of
    // excluded product must not be subtracted, or March would fall from 100.00 to 75.00.
    item("000104", 15, 3, "5.00", 5);
    venda("000105", 15, QDateTime(QDate(2025, 3, 13), QTime(12, 0)), "X");
    caixa("000105", 15, "20.00", "Dinheiro", "X");
    venda("000102", 15, QDateTime(QDate(2025, 3, 31), QTime(23, 30)), "E");
    caixa("000102", 15, "10.00", "Dinheiro", "E");
    // the cash desk's other entries of the sale do not count
    caixa("000102", 15, "7.00", "Dinheiro", "E", "Suprimento");

    // more excluded products than money
    vendaSimples("000201", 16, QDate(2025, 3, 5), "5.00");
    // Two at 5.00 make 10.00 against 5.00 paid; the net amount stops at zero instead of going to
    // -5.00.
    item("000201", 16, 3, "5.00", 2);

    // For customer 15 the whole of March is 60 + 40 + 10 received less 2 × 5.00 of excluded
    // product, 100.00. Ending on the 30th drops the sale of 23:30 on the 31st and leaves 90.00, so
    // the end date covers its whole day. From the 11th to the 30th there are only the cancelled,
    // credit and X sales, which give zero.
    const struct {
        int cliente;
        QDate inicio, fim;
        const char* liquido;
    } casos[] = {
        {15, QDate(2025, 3, 1), QDate(2025, 3, 31), "100.00"},  // a line-by-entry join gives 90,00
        {15, QDate(2025, 3, 1), QDate(2025, 3, 30), "90.00"},
        {15, QDate(2025, 3, 31), QDate(2025, 3, 31), "10.00"},
        {15, QDate(2025, 3, 11), QDate(2025, 3, 30), "0.00"},
        {16, QDate(2025, 3, 1), QDate(2025, 3, 31), "0.00"},
        {17, QDate(2025, 3, 1), QDate(2025, 3, 31), "0.00"},
    };
    for (const auto& c : casos) {
        const auto cli = carrega(c.cliente);
        ASSERT_TRUE(cli);
        EXPECT_EQ(TNEGCliente::GetValorLiquidoComprasCliente(c.inicio, c.fim, *cli),
                  Moeda::deTexto(QString::fromLatin1(c.liquido)))
            << c.cliente << " " << c.inicio.toString().toStdString() << " " << c.fim.toString().toStdString();
    }
}

TEST_F(BdFidelidadeCliente, PontosDoPeriodoAteOntem)
{
    fator(1, "0.5000", 30);
    cliente(20, "ANA", "12345678909", 1, QDate(2025, 4, 1));
    vendaSimples("000301", 20, QDate(2025, 4, 5), "45.00");
    const auto ana = carrega(20);
    ASSERT_TRUE(ana);
    EXPECT_TRUE(TNEGCliente::isClienteFidelizado(*ana));
    EXPECT_EQ(TNEGCliente::GetTotalPontosClienteFidelidade(ana.get()), 23);  // 22,5: the half gives the point

    vendaSimples("000302", 20, hoje(), "100.00");
    EXPECT_EQ(TNEGCliente::GetTotalPontosClienteFidelidade(ana.get()), 23);  // today's counts from tomorrow
    vendaSimples("000303", 20, hoje().addDays(-1), "10.00");
    // Yesterday is the last day counted: (45 + 10) × 0.5 is 27.5, again rounded up at the half,
    // while the 100.00 of today stays out.
    EXPECT_EQ(TNEGCliente::GetTotalPontosClienteFidelidade(ana.get()), 28);

    // a factor is exact to four decimals: 45 + 10 = 55 × 0,0273 = 1,5015
    fator(2, "0.0273", 30);
    cliente(21, "BETO", "11144477735", 2, QDate(2025, 4, 1));
    vendaSimples("000304", 21, QDate(2025, 4, 5), "55.00");
    // 1.5015 rounds to 2; a factor cut to 0.027 would give 1.485 and only 1 point.
    EXPECT_EQ(TNEGCliente::GetTotalPontosClienteFidelidade(carrega(21).get()), 2);
}

TEST_F(BdFidelidadeCliente, SemFidelidadeNaoHaPontos)
{
    fator(1, "0.5000", 30);
    cliente(22, "SEM DATA", "12345678909", 1);
    cliente(23, "SEM FATOR", "11144477735", {}, QDate(2025, 4, 1));
    // One customer has a factor but no enrolment date, the other a date but no factor; enrolment
    // needs both. Each has a sale, so the zero points do not come from a lack of purchases.
    for (int cd : {22, 23}) {
        vendaSimples(QStringLiteral("0004%1").arg(cd), cd, QDate(2025, 4, 5), "45.00");
        const auto c = carrega(cd);
        ASSERT_TRUE(c);
        EXPECT_FALSE(TNEGCliente::isClienteFidelizado(*c)) << cd;
        EXPECT_EQ(TNEGCliente::GetTotalPontosClienteFidelidade(c.get()), 0) << cd;
    }
    EXPECT_EQ(TNEGCliente::GetTotalPontosClienteFidelidade(nullptr), 0);
}

TEST_F(BdFidelidadeCliente, FatorExcluidoFidelizaComZeroPontos)
{
    fator(9, "0.5000", 30);
    cliente(24, "ANA", "12345678909", 9, QDate(2025, 4, 1));
    vendaSimples("000501", 24, QDate(2025, 4, 5), "45.00");
    // Only the factor row goes; the customer stays enrolled with a factor worth zero, so the 45.00
    // earns nothing.
    sql("DELETE FROM Fator WHERE idFator = 9");
    const auto c = carrega(24);
    ASSERT_TRUE(c);
    EXPECT_TRUE(TNEGCliente::isClienteFidelizado(*c));
    EXPECT_EQ(TNEGCliente::GetTotalPontosClienteFidelidade(c.get()), 0);
}

// The start of the points period, from an in-memory customer (code, factor
// and enrolment) over the uses of points written for it.
TEST_F(BdFidelidadeCliente, InicioDoPeriodoDePontos)
{
    tipoPremio(1, "R$");
    premio(1, 1, "PIZZA GRANDE", 10, {}, "10.00", QDate(2025, 1, 1), QDate(2025, 12, 31));
    premio(2, 1, "Zerar Pontuação", 0, {}, "1.00", QDate(2025, 1, 1), QDate(2025, 12, 31));
    const QDateTime meiaNoite(hoje(), QTime(0, 0));
    const auto diasAtras = [&](int n, QTime hora = QTime(0, 0)) { return QDateTime(hoje().addDays(-n), hora); };
    // a use of points on a sale of that moment
    const auto usoEmVenda = [&](int cd, const QString& doc, const QDateTime& quando, bool cancelada = false) {
        venda(doc, cd, quando, "F", cancelada ? QVariant("S") : QVariant());
        uso(1, cd, doc, quando.addSecs(60));
    };
    // Without uses, the start is the later of the enrolment and today less the validity: with 30
    // days, enrolled 10 days ago gives 10 days ago and enrolled 40 days ago gives 30. A use that
    // counts can move it forward, one on a cancelled sale is passed over, and without a factor the
    // period starts at today's midnight.
    const struct {
        const char* nome;
        int diasExpiracao;
        int fidelizadoHaDias;  // -1: no enrolment date
        std::function<void(int cd)> usos;
        QDateTime inicio;
    } casos[] = {
        {"inscrito ha 10 dias", 30, 10, [](int) {}, diasAtras(10)},
        {"inscrito ha 40 dias", 30, 40, [](int) {}, diasAtras(30)},
        {"sem data de inscricao", 30, -1, [](int) {}, diasAtras(30)},
        {"uso e zerar, validade 30", 30, 40,
         [&](int cd) {
             usoEmVenda(cd, "000601", diasAtras(5));
             // Zeroing the points needs no sale: document 000602 has none, and the start is the
             // moment of the use itself.
             uso(2, cd, "000602", diasAtras(2));
         },
         diasAtras(2)},
        {"uso e zerar, validade 1", 1, 40,
         [&](int cd) {
             usoEmVenda(cd, "000603", diasAtras(5));
             // Two days ago at midnight is 48 hours before today's midnight, beyond a validity of
             // 1, so the start is one day ago. The next case, at 15:00, is 33 hours before, a
             // single full day, and its own moment stands.
             uso(2, cd, "000604", diasAtras(2));
         },
         diasAtras(1)},
        {"zerar as 15h, validade 1", 1, 40, [&](int cd) { uso(2, cd, "000605", diasAtras(2, QTime(15, 0))); },
         diasAtras(2, QTime(15, 0))},
        {"uso em venda cancelada", 30, 10, [&](int cd) { usoEmVenda(cd, "000606", diasAtras(3), true); },
         diasAtras(10)},
        {"o uso de maior codigo", 30, 40,
         [&](int cd) {
             venda("000607", cd, diasAtras(6, QTime(9, 0)));
             usoEmVenda(cd, "000608", diasAtras(3));
             // This use is written last although its sale is older than that of 000608, and it is
             // the one that decides. The start is the moment of its sale, six days ago at 09:00,
             // not the moment of the use.
             uso(1, cd, "000607", diasAtras(1));
         },
         diasAtras(6, QTime(9, 0))},
        {"sem fator", 0, 10, [](int) {}, meiaNoite},
    };
    int cd = 100;
    for (const auto& c : casos) {
        // Each case has its own customer, from 101 on, so the uses written for one case cannot
        // reach the next.
        ++cd;
        c.usos(cd);
        TCliente cli;
        cli.codigo = cd;
        if (c.diasExpiracao > 0) cli.fator = TFator{Moeda::inteiro(1), QStringLiteral("F"), 1, c.diasExpiracao};
        if (c.fidelizadoHaDias >= 0) cli.dtFidelizacao = hoje().addDays(-c.fidelizadoHaDias);
        EXPECT_EQ(TNEGUsoPontos::GetUltimaDataDeUsoDePontos(cli), c.inicio) << c.nome;
    }
}

TEST_F(BdFidelidadeCliente, FidelizaEDesvincula)
{
    fator(3, "1.0000", 30);
    cliente(25, "ANA", "12345678909");
    const auto ana = carrega(25);
    ASSERT_TRUE(ana);
    ASSERT_FALSE(TNEGCliente::isClienteFidelizado(*ana));

    TFator tres;
    tres.idFator = 3;
    TNEGCliente::FidelizaCliente(*ana, tres, QDateTime(QDate(2025, 3, 15), QTime(10, 30)));
    EXPECT_FALSE(ana->fator.has_value());  // the object in memory stays as it was
    EXPECT_EQ(escalar("SELECT idFator FROM Cliente WHERE cdPessoa = 25").toInt(), 3);
    const auto inscrita = carrega(25);
    EXPECT_EQ(inscrita->dtFidelizacao, QDate(2025, 3, 15));
    EXPECT_TRUE(TNEGCliente::isClienteFidelizado(*inscrita));

    // Passes the object read before the enrolment, whose factor is still empty: leaving does not
    // depend on what the object holds.
    TNEGCliente::DesvincularClienteFidelidade(*ana);
    EXPECT_TRUE(escalar("SELECT idFator FROM Cliente WHERE cdPessoa = 25").isNull());
    EXPECT_TRUE(escalar("SELECT dtFidelizacao FROM Cliente WHERE cdPessoa = 25").isNull());
    const auto fora = carrega(25);
    EXPECT_FALSE(fora->fator.has_value());
    EXPECT_FALSE(fora->dtFidelizacao.isValid());
    EXPECT_FALSE(TNEGCliente::isClienteFidelizado(*fora));
}

// Another workstation sees the enrolment when it is committed, not before;
// a rolled-back one leaves the customer as it was.
TEST_F(BdFidelidadeCliente, FidelizacaoDentroDaTransacaoDoChamador)
{
    fator(3, "1.0000", 30);
    cliente(26, "ANA", "12345678909");
    const auto ana = carrega(26);
    TFator tres;
    tres.idFator = 3;
    const QSqlDatabase outra = outraConexao("outraEstacao");
    const auto fatorNaOutra = [&] {
        return Consulta(outra).sql("SELECT idFator FROM Cliente WHERE cdPessoa = 26").execEscalar();
    };
    {
        // Leaving the block without commit rolls the enrolment back. Until then the second
        // connection reads NULL, which shows that FidelizaCliente works within the caller's
        // transaction and does not commit on its own.
        Transacao t(db());
        TNEGCliente::FidelizaCliente(*ana, tres, agora);
        EXPECT_TRUE(fatorNaOutra().isNull());
    }
    EXPECT_TRUE(escalar("SELECT idFator FROM Cliente WHERE cdPessoa = 26").isNull());
    {
        Transacao t(db());
        TNEGCliente::FidelizaCliente(*ana, tres, agora);
        t.commit();
    }
    EXPECT_EQ(fatorNaOutra().toInt(), 3);
}

TEST_F(BdFidelidadeCliente, FalhaAoFidelizarOuDesvincularEErroSimples)
{
    cliente(27, "ANA", "12345678909");
    const auto ana = carrega(27);
    semBanco();
    try {
        TNEGCliente::FidelizaCliente(*ana, TFator{}, agora);
        ADD_FAILURE() << "fidelizou sem banco";
    } catch (const Erro& e) {
        // A handler for Erro also accepts classes derived from it; comparing typeid demands Erro
        // itself.
        EXPECT_EQ(typeid(e), typeid(Erro));
        EXPECT_FALSE(e.texto().isEmpty());
    }
    try {
        TNEGCliente::DesvincularClienteFidelidade(*ana);
        ADD_FAILURE() << "desvinculou sem banco";
    } catch (const Erro& e) {
        EXPECT_EQ(typeid(e), typeid(Erro));
        EXPECT_FALSE(e.texto().isEmpty());
    }
}

}  // namespace
