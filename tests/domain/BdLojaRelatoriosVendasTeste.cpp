// Sales of two periods, theoretical against real margin and the three-month
// average, on small shops whose expected rows are worked by hand.
#include "RelatoriosLojaBanco.h"

#include <gtest/gtest.h>

namespace {

// Feeds sales and purchases into a small shop and checks three product reports: two periods
// compared, theoretical against real margin, and the average of the three months before a
// reference day. The helper venda writes a header when needed and then a line; each test then runs
// a TNEGLoja query and reads its rows by product name through de, or as one joined text through
// coluna. The quantities meant to stay out differ from one another, so a wrong total points to the
// sale that slipped in. Dates on the first and last days of a month pin down the limits of each
// period.
class BdLojaRelatoriosVendasTeste : public RelatoriosLojaBanco {
protected:
    // A document of one line: `qtd` of `produto` at `unitario`.
    void venda(const QString& numero, const char* status, const QDate& dia, int produto, double qtd, double unitario,
               const Valores& cabecalho = {}, const Valores& doItem = {})
    {
        // A repeated number and status adds a line to the document already there, and the day and
        // cabecalho of that later call are then not used for a header. The second J1 call relies
        // on this to put a cancelled line under a valid header.
        if (!existe(numero, status)) lancamento(numero, 70, status, dia, cabecalho);
        linha(numero, 70, status, produto, qtd, Valores{{"vlUnitario", unitario}} + doItem);
    }
    // Number and status are enough to find a header because venda writes each one for the same
    // person, 70.
    bool existe(const QString& numero, const char* status)
    {
        return Consulta(db())
                   .sql("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = :n AND dsStatus = :s")
                   .bind(":n", numero)
                   .bind(":s", status)
                   .execEscalar()
                   .toInt()
               > 0;
    }
    static QMap<QString, QVariant> de(const QList<QMap<QString, QVariant>>& rows, const QString& coluna,
                                      const QString& valor)
    {
        // The first match is returned. With no match, a failure is recorded and an empty map comes
        // back: the test goes on, and the later reads of that row give 0 or an empty text.
        for (const auto& r : rows)
            if (r.value(coluna).toString() == valor) return r;
        ADD_FAILURE() << "sem " << valor.toStdString();
        return {};
    }
};

// January against February 2023:
//   ARROZ: January 2 x 10.00 + 1 x 10.00 (header cancelled 'G') = 3 / 30.00; a cancelled
//          header (5), a cancelled line (4) and a purchase (9) do not count;
//          February 4 x 10.50 + 1 x 3.00 (on the 28th) = 5 / 45.00 -> +15.00, +50 %
//   BOLO (group 2): February only, 2 x 7.50 = 15.00 -> growth 0 %
//   CAFE: January only (the 31st), 1 x 12.00 -> -12.00, -100 %
//   DOCE inactive: February 1 x 1.00;  SABAO not for resale: never
TEST_F(BdLojaRelatoriosVendasTeste, ComparativoDeDoisPeriodos)
{
    produto(1, "ARROZ", {{"cdGrupo", 1}});
    produto(2, "BOLO", {{"cdGrupo", 2}});
    produto(3, "CAFE", {{"cdGrupo", 1}});
    produto(4, "DOCE", {{"cdGrupo", 1}, {"dsAtivo", "N"}});
    produto(5, "SABAO", {{"cdGrupo", 1}, {"dsTIPO_ITEM", "07"}});
    venda("J1", "F", QDate(2023, 1, 10), 1, 2, 10);
    // The cancellation mark is not a plain yes or no: a header with 'G' still counts here, while
    // one with 'S' does not.
    venda("J2", "F", QDate(2023, 1, 11), 1, 1, 10, {{"dsCancelado", "G"}});
    venda("J3", "F", QDate(2023, 1, 12), 1, 5, 10, {{"dsCancelado", "S"}});
    venda("J1", "F", QDate(2023, 1, 10), 1, 4, 10, {}, {{"dsCancelado", "S"}});
    venda("J4", "C", QDate(2023, 1, 12), 1, 9, 10);
    // The sale falls on the last day of the first period, as F2 does for the second, so both end
    // dates must be inclusive.
    venda("J5", "F", QDate(2023, 1, 31), 3, 1, 12);
    venda("J6", "F", QDate(2023, 1, 20), 5, 1, 1);
    venda("F1", "E", QDate(2023, 2, 5), 1, 4, 10.5);
    venda("F2", "X", QDate(2023, 2, 28), 1, 1, 3);
    venda("F3", "F", QDate(2023, 2, 10), 2, 2, 7.5);
    venda("F4", "F", QDate(2023, 2, 11), 4, 1, 1);

    const auto compara = [](bool ativos, int grupo) {
        auto q = TNEGLoja::getQueryComparativoVendaPeriodo(0, grupo, 0, ativos, QDate(2023, 1, 1), QDate(2023, 1, 31),
                                                           QDate(2023, 2, 1), QDate(2023, 2, 28));
        q->exec();
        return linhas(*q);
    };
    const auto rows = compara(true, 0);
    EXPECT_EQ(coluna(rows, "descricao"), "ARROZ BOLO CAFE");
    const struct {
        const char* nome;
        double q1, v1, q2, v2, cresc, perc;
    } esperados[] = {
        {"ARROZ", 3, 30, 5, 45, 15, 50},
        {"BOLO", 0, 0, 2, 15, 15, 0},
        {"CAFE", 1, 12, 0, 0, -12, -100},
    };
    // The percentage is the growth over the first period: 15 / 30 = 50 and -12 / 12 = -100. BOLO
    // has nothing to divide by, and the result is 0 instead of an error or NULL.
    for (const auto& e : esperados) {
        const auto r = de(rows, "descricao", e.nome);
        SCOPED_TRACE(e.nome);
        EXPECT_DOUBLE_EQ(r.value("qtde_1").toDouble(), e.q1);
        EXPECT_DOUBLE_EQ(r.value("valor_1").toDouble(), e.v1);
        EXPECT_DOUBLE_EQ(r.value("qtde_2").toDouble(), e.q2);
        EXPECT_DOUBLE_EQ(r.value("valor_2").toDouble(), e.v2);
        EXPECT_DOUBLE_EQ(r.value("valor_cresc").toDouble(), e.cresc);
        EXPECT_DOUBLE_EQ(r.value("percentual_cresc").toDouble(), e.perc);
    }
    EXPECT_EQ(de(rows, "descricao", "BOLO").value("cod").toInt(), 2);
    // Turning the active filter off brings in DOCE but still not SABAO, so the item type is tested
    // independently of it.
    EXPECT_EQ(coluna(compara(false, 0), "descricao"), "ARROZ BOLO CAFE DOCE");
    EXPECT_EQ(coluna(compara(false, 2), "descricao"), "BOLO");
}

// Theoretical margin 20 for all; retail 100.00 against the final retail cost:
//   AZUL 75.00 -> real 25.00, +5.00 'B'    BRANCO 74.99 -> 25.01, +5.01 'G'
//   CINZA 85.01 -> 14.99, -5.01 'R'        ESCURO 85.00 -> 15.00, -5.00 'B'
//   DOURADO priced 0 -> no real margin, taken as 0: -20.00 'R'
TEST_F(BdLojaRelatoriosVendasTeste, MargemTeoricaContraRealECor)
{
    // With a price of 100 the real margin is simply 100 minus the cost. The costs sit on and just
    // beyond both limits: a difference of exactly 5 either way stays 'B', and one more hundredth
    // turns it to 'G' or 'R'.
    const struct {
        int codigo;
        const char* nome;
        double preco, custo;
    } produtos[] = {{1, "AZUL", 100, 75}, {2, "BRANCO", 100, 74.99}, {3, "CINZA", 100, 85.01},
                    {4, "DOURADO", 0, 10}, {5, "ESCURO", 100, 85}};
    for (const auto& p : produtos)
        produto(p.codigo, p.nome, {{"vlPreco", p.preco}, {"nrCustofinal_v", p.custo}, {"Margteorica", 20}});
    // The index selects by colour: 0 gives 'G', 1 gives 'B', 2 gives 'R', and 9 leaves the colour
    // open. A product code of 0 likewise narrows nothing.
    const auto margens = [](int indice, int produto = 0) {
        auto q = TNEGLoja::getQueryMargemTeoricaMargemReal(0, 0, 0, false, produto, indice);
        q->exec();
        return linhas(*q);
    };
    const auto todos = margens(9);
    EXPECT_EQ(coluna(todos, "descricao"), "AZUL BRANCO CINZA DOURADO ESCURO");
    EXPECT_EQ(coluna(todos, "cor"), "B G R R B");
    EXPECT_EQ(coluna(todos, "diferenca").split(u' ').size(), 5);
    // Listed in the order of the names checked above, since the loop pairs them with the rows by
    // position.
    const double diferencas[] = {5, 5.01, -5.01, -20, -5};
    for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(todos.at(i).value("diferenca").toDouble(), diferencas[i]) << i;
    EXPECT_NEAR(todos.at(1).value("margem_real").toDouble(), 25.01, 1e-9);
    EXPECT_TRUE(todos.at(3).value("margem_real").isNull());
    EXPECT_DOUBLE_EQ(todos.at(0).value("margem_teorica").toDouble(), 20);
    EXPECT_EQ(coluna(margens(0), "descricao"), "BRANCO");
    EXPECT_EQ(coluna(margens(1), "descricao"), "AZUL ESCURO");
    EXPECT_EQ(coluna(margens(2), "descricao"), "CINZA DOURADO");
    EXPECT_EQ(coluna(margens(9, 3), "descricao"), "CINZA");
}

// Reference day 15 March 2023: the average is of December, January and
// February; March shows apart.
//   ARROZ (GRAOS, stock 4): November 100 (out), December 6, January 3 + 3 (header
//     cancelled 'D'), February 9 (status 'L') and 20 (cancelled, out), March 50,
//     April 70 (out) -> 6, 6, 9 / 50; average 7; suggestion 7 + 10 % - 4 = 3.7;
//     last purchase 20 February: 5 ('P') + 3 ('C'); a cancelled one on 1 March is not
//   FEIJAO (GRAOS, stock 2): no sale, one row of zeros, suggestion -2
//   PAO (ALFA): February 3 -> average 1
TEST_F(BdLojaRelatoriosVendasTeste, MediaDosTresMesesAnteriores)
{
    subgrupo(1, "GRAOS", 1);
    subgrupo(2, "ALFA", 1);
    produto(1, "ARROZ", {{"cdSubGrupo", 1}, {"nrQtdReal", 4}, {"Margteorica", 30}, {"nrMarkup_V", 35},
                         {"vlCompra", 2}, {"vlPreco", 3}});
    produto(2, "FEIJAO", {{"cdSubGrupo", 1}, {"nrQtdReal", 2}});
    produto(3, "PAO", {{"cdSubGrupo", 2}});
    // 30 November and 1 December lie on either side of the first month's start; 100 against 6
    // makes a shifted limit obvious.
    venda("N1", "E", QDate(2022, 11, 30), 1, 100, 1);
    venda("D1", "E", QDate(2022, 12, 1), 1, 6, 1);
    venda("J1", "X", QDate(2023, 1, 5), 1, 3, 1);
    // A header marked 'D' counts in this average, although the distributor report leaves such a
    // header out. The rule belongs to each query and cannot be carried from one to the other.
    venda("J2", "E", QDate(2023, 1, 31), 1, 3, 1, {{"dsCancelado", "D"}});
    venda("F1", "L", QDate(2023, 2, 28), 1, 9, 1);
    venda("F2", "E", QDate(2023, 2, 10), 1, 20, 1, {{"dsCancelado", "S"}});
    venda("F3", "E", QDate(2023, 2, 11), 3, 3, 1);
    // This sale is later than the reference day, 15 March, and still counts: the current month is
    // taken whole, not up to that day.
    venda("M1", "E", QDate(2023, 3, 31), 1, 50, 1);
    venda("A1", "E", QDate(2023, 4, 1), 1, 70, 1);
    venda("C1", "C", QDate(2023, 2, 1), 1, 10, 1, {{"Dt_Efefiva_E_S", QDate(2023, 2, 1)}});
    // C2 and C3 have different header dates, 18 and 19 February, but the same effective date.
    // Going by the header date would give the 19th and a quantity of 3 instead of the 20th and 5 +
    // 3 = 8.
    venda("C2", "P", QDate(2023, 2, 18), 1, 5, 1, {{"Dt_Efefiva_E_S", QDate(2023, 2, 20)}});
    venda("C3", "C", QDate(2023, 2, 19), 1, 3, 1, {{"Dt_Efefiva_E_S", QDate(2023, 2, 20)}});
    venda("C4", "C", QDate(2023, 3, 1), 1, 8, 1, {{"Dt_Efefiva_E_S", QDate(2023, 3, 1)}, {"dsCancelado", "S"}});

    // The last argument is the percentage added to the average in the suggestion: 7 x 1.10 - 4 =
    // 3.7. The reference day is bound afterwards, and the months are counted back from it.
    auto q = TNEGLoja::getQueryMediaDeVendaMensalUltimos3Meses(0, 0, 0, false, 0, 10);
    q->bind(":dataBase", QDate(2023, 3, 15)).exec();
    const auto rows = linhas(*q);
    // Rows go by subgroup name first, so PAO of ALFA precedes the GRAOS products; ordering by
    // product name alone would put it last.
    EXPECT_EQ(coluna(rows, "descricao"), "PAO ARROZ FEIJAO");
    const auto arroz = de(rows, "descricao", "ARROZ");
    EXPECT_DOUBLE_EQ(arroz.value("tres_meses_atras").toDouble(), 6);
    EXPECT_DOUBLE_EQ(arroz.value("dois_meses_atras").toDouble(), 6);
    EXPECT_DOUBLE_EQ(arroz.value("um_mes_atras").toDouble(), 9);
    EXPECT_DOUBLE_EQ(arroz.value("mes_atual").toDouble(), 50);
    EXPECT_NEAR(arroz.value("media_vendas").toDouble(), 7, 1e-9);
    EXPECT_NEAR(arroz.value("sugestao").toDouble(), 3.7, 1e-9);
    EXPECT_EQ(Datas::dataDoBanco(arroz.value("dtcompra")), QDate(2023, 2, 20));
    EXPECT_DOUBLE_EQ(arroz.value("qtd_ultima_compra").toDouble(), 8);
    EXPECT_EQ(arroz.value("nmsubgrupo").toString(), "GRAOS");
    EXPECT_DOUBLE_EQ(arroz.value("estoque_atual").toDouble(), 4);
    EXPECT_DOUBLE_EQ(arroz.value("margem_teorica").toDouble(), 30);
    EXPECT_DOUBLE_EQ(arroz.value("margem_real").toDouble(), 35);
    EXPECT_DOUBLE_EQ(arroz.value("preco_compra").toDouble(), 2);
    EXPECT_DOUBLE_EQ(arroz.value("preco_venda").toDouble(), 3);
    const auto feijao = de(rows, "descricao", "FEIJAO");
    for (const char* c : {"tres_meses_atras", "dois_meses_atras", "um_mes_atras", "mes_atual", "media_vendas",
                          "qtd_ultima_compra"})
        EXPECT_DOUBLE_EQ(feijao.value(c).toDouble(), 0) << c;
    // The suggestion is not held at zero: 0 x 1.10 - 2 = -2 shows stock beyond the need.
    EXPECT_NEAR(feijao.value("sugestao").toDouble(), -2, 1e-9);
    EXPECT_TRUE(feijao.value("dtcompra").isNull());
    // The divisor is fixed at three months, 3 / 3 = 1, even though PAO sold in just one of them.
    EXPECT_NEAR(de(rows, "descricao", "PAO").value("media_vendas").toDouble(), 1, 1e-9);
}

}  // namespace
