#include "RecibosBanco.h"
#include "core/ConfiguracaoSnapshot.h"
#include "fixtures/Referencias.h"
#include "orders/ImpressaoRecibo.h"
#include "platform/Erros.h"
#include "platform/Transacao.h"

#include <gtest/gtest.h>

namespace {

const QString kSepConta(41, u'=');
const QString kPrintConta = QStringLiteral("Print.bat");

// The joined bill of a table's comandas, printed as the tables-in-use window
// prints it. Table 5's customer 50 has a person row and no address row.
class BdContaUnida : public RecibosBanco {
protected:
    void SetUp() override
    {
        RecibosBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        cliente(50, QStringLiteral("Maria"));
        mesa(5);
    }

    // A table order of customer 50 issued on 05/04/2025, opened at `aberto`
    // (no progress row when invalid), its stored total `valor` after
    // `desconto` percent.
    void pedidoDaMesa(int nr, const QDateTime& aberto, const char* valor, double desconto = 0)
    {
        pedido(nr, "M", 50, 5);
        orcamento(nr, "dtEmissao", Datas::paraBanco(QDate(2025, 4, 5)));
        orcamentoValor(nr, "vlValor", valor);
        orcamento(nr, "nrDesconto", desconto);
        if (aberto.isValid()) andamento(nr, aberto, "N");
    }

    // Prints the bill and answers what its printer got, decoded, once it
    // printed (the `n`th print of the test).
    QString imprime(const QStringList& orcamentos, const QStringList& comandas = {},
                    const TPagamentoPedido* pagamento = nullptr, int n = 1)
    {
        TImpressaoRecibo::ImprimeOrcamentosUnidos(orcamentos, comandas, pagamento, [this] { ++liberacoes; });
        const auto impressas = impressoras.impressoes(n);
        if (impressas.size() != n) return QStringLiteral("(%1 impressões)").arg(impressas.size());
        EXPECT_EQ(impressas.last().script, kPrintConta);
        return CodePage1252::decodifica(impressas.last().bytes);
    }
    QStringList linhasDaConta(const QStringList& orcamentos, const QStringList& comandas = {},
                              const TPagamentoPedido* pagamento = nullptr, int n = 1)
    {
        return imprime(orcamentos, comandas, pagamento, n).split(QStringLiteral("\r\n"));
    }
    // The totals' three amounts, as printed.
    static QStringList totais(const QStringList& l)
    {
        QStringList r;
        for (const QString& s : l)
            if (s.contains(QStringLiteral(">>-------------->"))) r << s.section(QStringLiteral("R$ "), 1);
        return r;
    }

    int liberacoes = 0;
};

// Two comandas of table 5: one of three lines worth 30,00 gross at 10 %
// (stored total 27,00), one of 20,00 without discount. The discount is what
// the first order's total left out, not 10 % of everything; the heading
// takes the earlier order's opening, and its minutes run to the server's
// clock.
TEST_F(BdContaUnida, DuasComandasDaMesa)
{
    pedidoDaMesa(70, QDateTime(QDate(2025, 4, 5), QTime(19, 40, 12)), "27", 10);
    linha(70, {.item = 1, .produto = kPizza, .preco = "15"});
    linha(70, {.item = 2, .produto = kRefrigerante, .qtd = 2, .preco = "5"});
    linha(70, {.item = 3, .produto = kPizza, .preco = "5"});
    acompanhamento(70, 1, kPizza, kBorda, 1, QStringLiteral("bem assada"));
    pedidoDaMesa(71, QDateTime(QDate(2025, 4, 5), QTime(20, 5)), "20");
    linha(71, {.item = 1, .produto = kPizza, .preco = "20"});
    // the server's clock decides the minutes, not the workstation's
    relogioEm(QDateTime(QDate(2025, 4, 5), QTime(20, 15, 20)));

    const QString texto = imprime({QStringLiteral("000070"), QStringLiteral("000071")},
                                  {QStringLiteral("12"), QStringLiteral("15")});
    EXPECT_EQ(texto.count(QStringLiteral("\r\n")), texto.count(u'\n')) << "every line ends in CR LF";
    EXPECT_TRUE(ConfereReferencia(QString(texto).remove(u'\r'), QStringLiteral("ContaUnida.txt")));
    EXPECT_EQ(totais(texto.split(QStringLiteral("\r\n"))),
              (QStringList{QStringLiteral("50,00"), QStringLiteral("3,00"), QStringLiteral("47,00")}));
    EXPECT_EQ(liberacoes, 1);
    EXPECT_TRUE(mensagens.exibidas.isEmpty());
}

// A fully discounted order (stored total 0): with the service fee charged
// its discount is eleven times the fee, without it the value of its lines.
// A discount of 100 % on a stored total above 0 counts the lines' value.
TEST_F(BdContaUnida, DescontosDoPedido)
{
    struct Caso {
        const char* oque;
        bool cobrarServico;
        const char* pizza;
        const char* valor;
        double desconto;
        QStringList totais;
    } casos[] = {
        {"de graça com serviço", true, "20", "0", 100, {"22,00", "22,00", "0,00"}},
        {"de graça, serviço cobrado à parte", true, "30", "0", 100, {"32,00", "22,00", "10,00"}},
        {"de graça sem serviço", false, "30", "0", 100, {"32,00", "32,00", "0,00"}},
        {"100 % com total gravado", false, "20", "5", 100, {"22,00", "22,00", "0,00"}},
        {"mais de 100 %", false, "20", "5", 120, {"22,00", "22,00", "0,00"}},
    };
    int nr = 80;
    for (const Caso& c : casos) {
        ++nr;
        gCobrarServico = c.cobrarServico;
        pedidoDaMesa(nr, QDateTime(QDate(2025, 4, 5), QTime(20, 0)), c.valor, c.desconto);
        orcamentoValor(nr, "vlServico", "2");
        linha(nr, {.item = 1, .produto = kPizza, .preco = c.pizza});
        linha(nr, {.item = 2, .produto = kServico, .preco = "2"});
        EXPECT_EQ(totais(linhasDaConta({QString::number(nr)}, {}, nullptr, nr - 80)), c.totais) << c.oque;
    }
    EXPECT_EQ(liberacoes, nr - 80);
}

// The payment of the sale being settled, its parts above 0 in their fixed
// order; a payment of 0 prints no payment lines. The bill ends in a
// separator and thirteen empty lines, without the cut command.
TEST_F(BdContaUnida, PagamentoEFimDaConta)
{
    pedidoDaMesa(72, QDateTime(QDate(2025, 4, 5), QTime(20, 0)), "50");
    linha(72, {.item = 1, .produto = kPizza, .preco = "50"});
    TPagamentoPedido pagamento;
    pagamento.valor = Moeda::inteiro(50);
    pagamento.dinheiro = Moeda::inteiro(30);
    pagamento.transferencia = Moeda::inteiro(20);
    const QString texto = imprime({QStringLiteral("72")}, {QStringLiteral("3")}, &pagamento);
    QStringList l = texto.split(QStringLiteral("\r\n"));
    const qsizetype itens = l.indexOf(QStringLiteral("VALOR ITENS  >>-------------->   R$ 50,00"));
    ASSERT_GE(itens, 4) << texto.toStdString();
    EXPECT_EQ(l.mid(itens - 4, 4), (QStringList{kSepConta, QStringLiteral("FORMA PGTO: "),
                                                QStringLiteral("Dinheiro: 30,00"), QStringLiteral("PIX / Dep: 20,00")}));
    EXPECT_FALSE(texto.contains(QChar(27)));
    EXPECT_TRUE(texto.endsWith(QStringLiteral("TOTAL GERAL  >>-------------->   R$ 50,00\r\n") + kSepConta
                               + QStringLiteral("\r\n").repeated(14)));

    pagamento.valor = Moeda();
    l = linhasDaConta({QStringLiteral("72")}, {QStringLiteral("3")}, &pagamento, 2);
    EXPECT_EQ(l.value(l.indexOf(QStringLiteral("VALOR ITENS  >>-------------->   R$ 50,00")) - 1), kSepConta);
    EXPECT_FALSE(l.contains(QStringLiteral("FORMA PGTO: ")));
}

// Quantities print as on the receipt, in three columns: a whole one without
// decimals, a fractional one with the configured decimals, and at QUILMARETO
// rounded to a whole number; the line's value is the exact quantity times
// the price.
TEST_F(BdContaUnida, Quantidades)
{
    gCasasQtd = 1;
    pedidoDaMesa(73, QDateTime(QDate(2025, 4, 5), QTime(20, 0)), "27");
    linha(73, {.item = 1, .produto = kPizza, .qtd = 1.5, .preco = "10"});
    linha(73, {.item = 2, .produto = kRefrigerante, .qtd = 2, .preco = "6"});
    const QString blancos(23, u' ');
    QStringList l = linhasDaConta({QStringLiteral("73")});
    EXPECT_TRUE(l.contains(blancos + QStringLiteral("1,5 10,00  15,00")));
    EXPECT_TRUE(l.contains(blancos + QStringLiteral("  2  6,00  12,00")));
    gFlagEmpresa = QStringLiteral("QUILMARETO");
    l = linhasDaConta({QStringLiteral("73")}, {}, nullptr, 2);
    EXPECT_TRUE(l.contains(blancos + QStringLiteral("  2 10,00  15,00")));
    EXPECT_EQ(totais(l).value(0), QStringLiteral("27,00"));
}

// No order with a progress row: the bill starts at its first line, and
// nothing of the bill before it is left in the text file.
TEST_F(BdContaUnida, SemAndamentoNaoHaCabecalho)
{
    pedidoDaMesa(74, QDateTime(QDate(2025, 4, 5), QTime(20, 0)), "30");
    linha(74, {.item = 1, .produto = kPizza, .preco = "30"});
    pedidoDaMesa(75, QDateTime(), "6");
    linha(75, {.item = 1, .produto = kRefrigerante, .preco = "6"});
    const QString primeira = imprime({QStringLiteral("74")}, {QStringLiteral("1")});
    ASSERT_TRUE(primeira.startsWith(kSepConta)) << primeira.toStdString();

    const QString segunda = imprime({QStringLiteral("75")}, {QStringLiteral("2")}, nullptr, 2);
    EXPECT_TRUE(segunda.startsWith(QStringLiteral("11    REFRIGERANTE 2L     ") + QString(12, u' ') + QStringLiteral("\r\n")))
        << segunda.toStdString();
    EXPECT_FALSE(segunda.contains(QStringLiteral("MESA")));
    EXPECT_FALSE(segunda.contains(QStringLiteral("PIZZA")));
    EXPECT_EQ(impressoras.conteudo(QStringLiteral("Texto.txt")), CodePage1252::codifica(segunda));
    EXPECT_EQ(totais(segunda.split(QStringLiteral("\r\n"))),
              (QStringList{QStringLiteral("6,00"), QStringLiteral("0,00"), QStringLiteral("6,00")}));
}

// The bill needs no checks: without Texto.txt it makes it and prints once;
// without its script it writes the text and starts nothing, telling
// nothing.
TEST_F(BdContaUnida, SemArquivosDaImpressora)
{
    pedidoDaMesa(76, QDateTime(QDate(2025, 4, 5), QTime(20, 0)), "30");
    linha(76, {.item = 1, .produto = kPizza, .preco = "30"});
    impressoras.remove(QStringLiteral("Texto.txt"));
    gQtdCopiaDelivery = 3;
    const QString texto = imprime({QStringLiteral("76")});
    EXPECT_EQ(impressoras.conteudo(QStringLiteral("Texto.txt")), CodePage1252::codifica(texto));
    EXPECT_EQ(impressoras.impressoes().size(), 1);

    impressoras.remove(kPrintConta);
    impressoras.escreve(QStringLiteral("Texto.txt"), "anterior");
    TImpressaoRecibo::ImprimeOrcamentosUnidos({QStringLiteral("76")}, {}, nullptr, [this] { ++liberacoes; });
    EXPECT_EQ(impressoras.conteudo(QStringLiteral("Texto.txt")), CodePage1252::codifica(texto));
    EXPECT_EQ(impressoras.impressoes().size(), 1);
    EXPECT_EQ(liberacoes, 2);
    EXPECT_TRUE(mensagens.exibidas.isEmpty());
}

// A text file that cannot be written reaches the caller after the confirm
// button came back; a failing read reaches it with nothing written and the
// button as it was.
TEST_F(BdContaUnida, FalhasChegamAoChamador)
{
    pedidoDaMesa(77, QDateTime(QDate(2025, 4, 5), QTime(20, 0)), "30");
    linha(77, {.item = 1, .produto = kPizza, .preco = "30"});
    const auto imprimeSemEsperar = [this] {
        TImpressaoRecibo::ImprimeOrcamentosUnidos({QStringLiteral("77")}, {}, nullptr, [this] { ++liberacoes; });
    };
    impressoras.remove(QStringLiteral("Texto.txt"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/version"), pasta.arquivo(QStringLiteral("Texto.txt"))));
    EXPECT_THROW(imprimeSemEsperar(), Erro);
    EXPECT_EQ(liberacoes, 1);

    impressoras.remove(QStringLiteral("Texto.txt"));
    impressoras.escreve(QStringLiteral("Texto.txt"), "anterior");
    executa(db(), QStringLiteral("DROP TABLE IteAcompanhamento"));
    EXPECT_THROW(imprimeSemEsperar(), ErroBanco);
    EXPECT_EQ(liberacoes, 1);
    EXPECT_EQ(impressoras.conteudo(QStringLiteral("Texto.txt")), QByteArray("anterior"));
    EXPECT_TRUE(impressoras.impressoes().isEmpty());
}

// Cancelled lines and their side items are out of the bill and its values;
// a line another workstation is adding meanwhile neither holds the bill up
// nor prints before it is committed.
TEST_F(BdContaUnida, LinhasCanceladasEDeOutraEstacao)
{
    pedidoDaMesa(78, QDateTime(QDate(2025, 4, 5), QTime(20, 0)), "30");
    linha(78, {.item = 1, .produto = kPizza, .preco = "30"});
    linha(78, {.item = 2, .produto = kPizza, .preco = "40", .situacao = "C"});
    acompanhamento(78, 2, kPizza, kBorda, 1, QString());
    QSqlDatabase outra = outraConexao(QStringLiteral("outraEstacao"));
    Transacao t(outra);
    linha(78, {.item = 3, .produto = kRefrigerante, .preco = "6"}, outra);

    const QString texto = imprime({QStringLiteral("78")});
    EXPECT_EQ(texto.count(QStringLiteral("PIZZA CALABRESA")), 1);
    EXPECT_FALSE(texto.contains(QStringLiteral("BORDA")));
    EXPECT_FALSE(texto.contains(QStringLiteral("REFRIGERANTE")));
    EXPECT_EQ(totais(texto.split(QStringLiteral("\r\n"))).value(0), QStringLiteral("30,00"));
    t.commit();
    EXPECT_EQ(totais(linhasDaConta({QStringLiteral("78")}, {}, nullptr, 2)).value(0), QStringLiteral("36,00"));
}

}  // namespace
