/*
 * Prints kitchen tickets from orders built in the test database and compares their text line by
 * line, so a change of a single column or blank fails. Each test inserts customers, products and
 * order lines, sets the price option or the installation, and then calls ImprimeComanda through a
 * helper that picks out the one new ticket. Whole tickets are compared for column widths and
 * margin, and only the part between heading and date where the kind of order matters. Printing
 * marks the order's lines as printed, so a second ticket of the same order needs those marks
 * cleared first.
 */
#include "ComandasBanco.h"
#include "fixtures/IngredientesBanco.h"
#include "orders/ImprimeComanda.h"

#include <gtest/gtest.h>

namespace {

const QString kSeparadorLayout(41, u'=');
const QString kTituloCozinha = QStringLiteral("          C  O  Z  I  N  H  A");
// The date is compared as literal text, so the orders these tests print must carry exactly this
// moment.
const QString kDataFixa = QStringLiteral("DATA:    05/04/2025 20:15:30");
// Characters 1 to 50, each told apart from the others.
const QString kNome50 = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn");

class BdImprimeComandaLayout : public ComandasBanco {
protected:
    // The one ticket printed by this call.
    QString imprime(const QString& nrOrcamento)
    {
        // Earlier tickets stay in the list, so the count taken before the call tells the new one
        // from them.
        const int antes = int(textos().size());
        ImprimeComanda(nrOrcamento);
        const QStringList todos = textos(antes + 1);
        // With no new ticket, or more than one, the result is empty and the caller's comparison
        // fails instead of matching an older ticket.
        return todos.size() == antes + 1 ? todos.last() : QString();
    }
    // The ticket's lines between its heading and the date.
    QStringList cabecalho(const QString& nrOrcamento)
    {
        const QStringList linhas = imprime(nrOrcamento).split(QStringLiteral("\r\n"));
        // The match is on the whole line, so a date line with a margin before it is not found.
        const qsizetype data = linhas.indexOf(kDataFixa);
        // The first three lines are separator, title and separator. With the date at index 6, as
        // on a delivery ticket, mid(3, 3) gives the kind, the customer and the neighbourhood. A
        // date missing (-1) or too early returns all the lines, so the failure message shows the
        // whole ticket.
        return data < 3 ? linhas : linhas.mid(3, data - 3);
    }
};

// Prices shown: the first 22 characters of a long name on the line and the
// next 22 on the one below, the line's value (quantity times the net
// price: 2 at 10,00 is 20,00) and the total. Prices hidden: 28 characters and then 22. The
// observation, upper-cased, in pieces of 36 up to character 180.
TEST_F(BdImprimeComandaLayout, PrecosNomesLongosEObservacao)
{
    QString observacao;
    // 200 letters, 20 more than the ticket takes: five pieces of 36 make 180, and the last one
    // ends in X, the letter at index 179 (179 % 26 = 23).
    for (int i = 0; i < 200; ++i) observacao += QChar(u'a' + i % 26);
    cliente(50, QStringLiteral("Maria José"));
    endereco(50, QStringLiteral("Centro"));
    produto(20, kNome50, "C");
    // The cedilla is lost on the product line (MUCARELA), while the customer's name keeps its
    // accent in the heading.
    produto(21, QStringLiteral("PIZZA MUÇARELA"), "C");
    pedido(40, "D", 50);
    linha(40, {.item = 1, .produto = 20, .preco = "0", .observacao = observacao});
    linha(40, {.item = 2, .produto = 21, .qtd = 2, .preco = "10"});
    const QStringList cabecalho = {kSeparadorLayout, kTituloCozinha, kSeparadorLayout, QStringLiteral("DELIVERY"),
                                   QStringLiteral("CLIENTE: Maria José"), QStringLiteral("BAIRRO:  Centro"), kDataFixa,
                                   QStringLiteral("PEDIDO:  40"), kSeparadorLayout};
    // Each piece starts at column 8: the label with its blanks takes seven characters, and the
    // following lines have seven blanks in its place.
    const QStringList obs = {QStringLiteral("Obs:   ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJ"),
                             QStringLiteral("       KLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRST"),
                             QStringLiteral("       UVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZABCD"),
                             QStringLiteral("       EFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMN"),
                             QStringLiteral("       OPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWX")};

    // A 22-character name fills its column, so the quantity follows it with no blank between
    // (JKL1). The two name lines hold 44 of the 50 characters, and the last six, i to n, are not
    // printed.
    precosNaComanda(true);
    EXPECT_EQ(imprime(QStringLiteral("40")),
              comandaImpressa(QStringLiteral("Print_COZINHA.bat"),
                              QStringList(cabecalho)
                                  << QStringLiteral("COD   DESCRICAO             QTD     VALOR") << kSeparadorLayout
                                  << QStringLiteral("20    0123456789ABCDEFGHIJKL1        0,00")
                                  << QStringLiteral("      MNOPQRSTUVWXYZabcdefgh") << obs
                                  << QStringLiteral("21    PIZZA MUCARELA        2       20,00") << kSeparadorLayout
                                  << QStringLiteral("TOTAL:                              20,00") << kSeparadorLayout));

    // The first print marked both lines as printed; without this reset the second call would not
    // give the same lines again.
    sql(QStringLiteral("UPDATE IteOrcamento SET impresso = 0"));
    // With prices hidden the total and its closing separator go too, and the name fits whole: 28 +
    // 22 = 50.
    precosNaComanda(false);
    EXPECT_EQ(imprime(QStringLiteral("40")),
              comandaImpressa(QStringLiteral("Print_COZINHA.bat"),
                              QStringList(cabecalho)
                                  << QStringLiteral("COD   DESCRICAO                       QTD") << kSeparadorLayout
                                  << QStringLiteral("20    0123456789ABCDEFGHIJKLMNOPQR     1")
                                  << QStringLiteral("      STUVWXYZabcdefghijklmn") << obs
                                  << QStringLiteral("21    PIZZA MUCARELA                   2") << kSeparadorLayout));
}

// The heading by kind of order. The customer and the neighbourhood are left
// joins: no address row, or a customer code that names no person, still
// gives the kitchen its ticket.
TEST_F(BdImprimeComandaLayout, CabecalhoPorTipoDePedido)
{
    produto(10, QStringLiteral("PASTEL"), "C");
    cliente(60, QStringLiteral("João"));
    endereco(60, QStringLiteral("Centro"));
    cliente(61, QStringLiteral("Ana"));
    mesa(3);
    struct Caso {
        const char* oque;
        const char* tipo;
        int cliente;
        QVariant mesa;
        QStringList esperado;
    };
    // Customer 1 has no person here: the counter order still prints its CLIENTE line, with nothing
    // after the label, and the table order prints no customer line at all. Ana has no address,
    // which leaves BAIRRO blank in the same way.
    const Caso casos[] = {
        {"balcão", "B", 60, {}, {QStringLiteral("BALCAO"), QStringLiteral("CLIENTE: João")}},
        {"balcão sem pessoa", "B", 1, {}, {QStringLiteral("BALCAO"), QStringLiteral("CLIENTE: ")}},
        {"mesa sem comanda", "M", 1, 3, {QStringLiteral("MESA:    3")}},
        {"entrega sem endereço", "D", 61, {},
         {QStringLiteral("DELIVERY"), QStringLiteral("CLIENTE: Ana"), QStringLiteral("BAIRRO:  ")}},
    };
    int nr = 100;
    for (const Caso& c : casos) {
        // Each case gets its own order, 101 to 104, so the printed marks of one can't affect the
        // next.
        ++nr;
        pedido(nr, c.tipo, c.cliente, c.mesa);
        linha(nr, {.item = 1, .produto = 10});
        EXPECT_EQ(cabecalho(QString::number(nr)), c.esperado) << c.oque;
        // The line must also be marked as printed; a missing person or address must not leave it
        // waiting.
        EXPECT_TRUE(naoImpressas(nr).isEmpty()) << c.oque;
    }
}

// At a BREMA installation every line starts with three blanks, after the
// leading blanks of the ingredient and observation lines, except the
// name's continuation and the order's note.
TEST_F(BdImprimeComandaLayout, MargemDaBrema)
{
    gFlagEmpresa = QStringLiteral("Brema");
    precosNaComanda(true);
    cliente(60, QStringLiteral("João"));
    produto(20, kNome50, "C");
    produto(13, QStringLiteral("BORDA RECHEADA"), "N");
    // The ingredient is created under this group, and the ticket prints the group's name on a line
    // above the ingredient's.
    const int queijos = IngredientesBanco::grupo(db(), QStringLiteral("QUEIJOS"));
    const int cheddar = IngredientesBanco::ingrediente(db(), QStringLiteral("CHEDDAR"), queijos);
    pedido(70, "B", 60);
    // With a quantity of one the value is 5,50, and so is the total: the side item added below
    // prints its quantity but leaves the value column blank.
    linha(70, {.item = 1, .produto = 20, .preco = "5,5", .observacao = QStringLiteral("sem cebola")});
    ingredienteEscolhido(70, 1, 20, cheddar);
    acompanhamento(70, 1, 20, 13, 1, QStringLiteral("bem assada"));
    memo(70, QStringLiteral("Entregar rápido"));
    // Put in front of the lines whose margin comes first. The ingredient, side item and
    // observation lines are written out in full instead, as their three blanks come further in:
    // "Obs:" and its three blanks, then three more before SEM CEBOLA.
    const QString m = QStringLiteral("   ");
    EXPECT_EQ(imprime(QStringLiteral("70")),
              comandaImpressa(QStringLiteral("Print_COZINHA.bat"),
                              {m + kSeparadorLayout, m + kTituloCozinha, m + kSeparadorLayout,
                               m + QStringLiteral("BALCAO"), m + QStringLiteral("CLIENTE: João"), m + kDataFixa,
                               m + QStringLiteral("PEDIDO:  70"),
                               m + kSeparadorLayout, m + QStringLiteral("COD   DESCRICAO             QTD     VALOR"),
                               m + kSeparadorLayout, m + QStringLiteral("20    0123456789ABCDEFGHIJKL1        5,50"),
                               QStringLiteral("      MNOPQRSTUVWXYZabcdefgh"), QStringLiteral("          QUEIJOS"),
                               QStringLiteral("             CHEDDAR"), QStringLiteral("Obs:      SEM CEBOLA"),
                               QStringLiteral("         BORDA RECHEADA       1             "),
                               QStringLiteral("             BEM ASSADA"), m + kSeparadorLayout,
                               m + QStringLiteral("TOTAL:                               5,50"), m + kSeparadorLayout,
                               m + QStringLiteral("Observações:"), QStringLiteral("Entregar rápido")}));
}

}  // namespace
