#include "RecibosBanco.h"
#include "core/ArquivosEstacao.h"
#include "orders/ImpressaoRecibo.h"
#include "platform/Erros.h"

#include <gtest/gtest.h>

namespace {

const QString kPrintDoRecibo = QStringLiteral("Print.bat");
const QString kCozinhaDoRecibo = QStringLiteral("Print_COZINHA.bat");
const QString kPrintNaoEncontrado = QStringLiteral("Arquivo Print.bat não foi encontrado!");

// The customer's receipt printed as the order window prints it: order 40, a
// delivery carried home, and the shop's four printers.
class BdImpressaoRecibo : public RecibosBanco {
protected:
    void SetUp() override
    {
        RecibosBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        cliente(50, QStringLiteral("Maria"));
        pedidoCompleto(40, "D", 50, "S");
        linha(40, {.item = 1, .produto = kPizza, .preco = "37"});
        // the receipt's own text, as its printer is to get it
        impresso = CodePage1252::codifica(recibo(QStringLiteral("000040")) + QStringLiteral("\r\n"));
        ASSERT_GT(impresso.size(), 100);
        impressoras.escreve(QStringLiteral("Texto.txt"), "anterior");
    }

    // Prints the receipt of `nr` as the order window does, counting the calls
    // that give its confirm button back.
    void imprime(int opcao, const QString& nr = QStringLiteral("000040"), const TPagamentoPedido* pagamento = nullptr)
    {
        TImpressaoRecibo::ImprimeOrcamento(nr, QString(), opcao, pagamento, [this] { ++liberacoes; });
    }
    // The scripts that printed, in order, once there are `esperadas` prints;
    // each must have found the receipt whole.
    QStringList scripts(qsizetype esperadas)
    {
        QStringList r;
        for (const auto& i : impressoras.impressoes(int(esperadas))) {
            r << i.script;
            EXPECT_EQ(i.bytes, impresso) << i.script.toStdString();
        }
        return r;
    }
    // The scripts that printed when none should have, once the queue is empty.
    QStringList nenhumScript()
    {
        return scripts(0);
    }
    static void caixaDaEstacao(const QString& valor)
    {
        GravaIni(QStringLiteral("TIPO_COMPUTADOR"), QStringLiteral("CAIXA"), valor, ArquivosEstacao::arquivoCorvane());
    }

    QByteArray impresso;
    int liberacoes = 0;
};

// Each copy is a run of the receipt printer's script, and each reads the
// receipt.
TEST_F(BdImpressaoRecibo, CincoCopiasCincoImpressoes)
{
    gQtdCopiaDelivery = 5;
    imprime(OpcaoPedido::Delivery);
    EXPECT_EQ(scripts(5), QStringList(5, kPrintDoRecibo));
    EXPECT_EQ(impressoras.conteudo(QStringLiteral("Texto.txt")), impresso);
    EXPECT_EQ(liberacoes, 1);
    EXPECT_TRUE(mensagens.exibidas.isEmpty());
}

TEST_F(BdImpressaoRecibo, ZeroCopiasGravaENaoImprime)
{
    for (int copias : {0, -1}) {
        gQtdCopiaDelivery = copias;
        impressoras.escreve(QStringLiteral("Texto.txt"), "anterior");
        imprime(OpcaoPedido::Delivery);
        EXPECT_EQ(impressoras.conteudo(QStringLiteral("Texto.txt")), impresso) << copias;
    }
    EXPECT_EQ(nenhumScript(), QStringList());
    EXPECT_EQ(liberacoes, 2);
}

// The confirm button comes back also when the text cannot be written; the
// failure reaches the caller and nothing prints.
TEST_F(BdImpressaoRecibo, TextoQueNaoSeGravaLiberaOConfirmarEChegaAoChamador)
{
    gQtdCopiaDelivery = 2;
    impressoras.remove(QStringLiteral("Texto.txt"));
    // a file that exists and refuses to be written, even to the superuser
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/version"), pasta.arquivo(QStringLiteral("Texto.txt"))));
    EXPECT_THROW(imprime(OpcaoPedido::Delivery), Erro);
    EXPECT_EQ(liberacoes, 1);
    EXPECT_EQ(nenhumScript(), QStringList());
}

// How many copies, by installation and kind of order.
TEST_F(BdImpressaoRecibo, CopiasPorInstalacao)
{
    gQtdCopiaDelivery = 3;
    struct Caso {
        const char* instalacao;
        int opcao;
        int copias;
    } casos[] = {
        {"MIRTALE", OpcaoPedido::Mesa, 1},      {"MIRTALE", OpcaoPedido::Balcao, 1},
        {"mirtale", OpcaoPedido::Delivery, 3},  {"VELMORIS", OpcaoPedido::Mesa, 1},
        {"VELMORIS", OpcaoPedido::Delivery, 3}, {"TRINCALHO", OpcaoPedido::Mesa, 3},
        {"", OpcaoPedido::Balcao, 3},
    };
    qsizetype total = 0;
    for (const Caso& c : casos) {
        gFlagEmpresa = QString::fromLatin1(c.instalacao);
        imprime(c.opcao);
        total += c.copias;
        EXPECT_EQ(scripts(total).size(), total) << c.instalacao << " " << c.opcao;
    }
    EXPECT_EQ(scripts(total), QStringList(total, kPrintDoRecibo));
    // MIRTALE's single copy of a table order holds whatever the setting says
    gFlagEmpresa = QStringLiteral("MIRTALE");
    gQtdCopiaDelivery = 0;
    imprime(OpcaoPedido::Mesa);
    EXPECT_EQ(scripts(total + 1).size(), total + 1);
    EXPECT_TRUE(mensagens.exibidas.isEmpty());
}

// At ZENTORIVA a cashier's workstation is asked where to print; any other
// prints in the kitchen, without asking.
TEST_F(BdImpressaoRecibo, ZentorivaPerguntaNoCaixaEImprimeNaCozinha)
{
    gFlagEmpresa = QStringLiteral("ZENTORIVA");
    gQtdCopiaDelivery = 2;
    caixaDaEstacao(QStringLiteral("SIM"));
    mensagens.respostas.enqueue(QMessageBox::No);
    imprime(OpcaoPedido::Mesa);
    ASSERT_EQ(mensagens.exibidas.size(), 1);
    EXPECT_EQ(mensagens.exibidas[0].titulo, QStringLiteral("Onde Imprimir?"));
    EXPECT_EQ(mensagens.exibidas[0].texto, QStringLiteral("Deseja imprimir localmente (sim) ou na cozinha (não)?"));
    EXPECT_EQ(mensagens.exibidas[0].icone, Mensagem::Icone::Pergunta);
    EXPECT_EQ(mensagens.exibidas[0].botoes, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(scripts(2), QStringList(2, kCozinhaDoRecibo));

    mensagens.respostas.enqueue(QMessageBox::Yes);
    imprime(OpcaoPedido::Mesa);
    EXPECT_EQ(mensagens.exibidas.size(), 2);
    EXPECT_EQ(scripts(4), (QStringList{kCozinhaDoRecibo, kCozinhaDoRecibo, kPrintDoRecibo, kPrintDoRecibo}));

    caixaDaEstacao(QStringLiteral("NAO"));
    imprime(OpcaoPedido::Delivery);
    QFile::remove(ArquivosEstacao::arquivoCorvane());
    imprime(OpcaoPedido::Delivery);
    EXPECT_EQ(mensagens.exibidas.size(), 2);
    EXPECT_EQ(scripts(8).mid(4), QStringList(4, kCozinhaDoRecibo));
    EXPECT_EQ(liberacoes, 4);
}

// Without the receipt printer's script nothing is written or printed, at
// ZENTORIVA too, whose receipts may go to the kitchen; the confirm button is
// left as it was.
TEST_F(BdImpressaoRecibo, SemPrintBatNadaImprime)
{
    gQtdCopiaDelivery = 2;
    impressoras.remove(kPrintDoRecibo);
    caixaDaEstacao(QStringLiteral("SIM"));
    for (const char* instalacao : {"", "ZENTORIVA"}) {
        gFlagEmpresa = QString::fromLatin1(instalacao);
        mensagens.exibidas.clear();
        imprime(OpcaoPedido::Delivery);
        ASSERT_EQ(mensagens.exibidas.size(), 1) << instalacao;
        EXPECT_EQ(mensagens.exibidas[0].titulo, QStringLiteral("Erro ao imprimir"));
        EXPECT_EQ(mensagens.exibidas[0].texto, kPrintNaoEncontrado);
        EXPECT_EQ(mensagens.exibidas[0].icone, Mensagem::Icone::Erro);
    }
    // a receipt with no text file present prints nothing and tells nothing
    impressoras.instala(kPrintDoRecibo);
    impressoras.remove(QStringLiteral("Texto.txt"));
    mensagens.exibidas.clear();
    imprime(OpcaoPedido::Delivery);
    EXPECT_TRUE(mensagens.exibidas.isEmpty());
    EXPECT_FALSE(QFile::exists(pasta.arquivo(QStringLiteral("Texto.txt"))));
    EXPECT_EQ(nenhumScript(), QStringList());
    EXPECT_EQ(liberacoes, 0);
}

// An order that does not exist is told, and its empty text printed.
TEST_F(BdImpressaoRecibo, PedidoQueNaoExisteImprimeOTextoVazio)
{
    gQtdCopiaDelivery = 2;
    imprime(OpcaoPedido::Delivery, QStringLiteral("999999"));
    ASSERT_EQ(mensagens.exibidas.size(), 1);
    EXPECT_EQ(mensagens.exibidas[0].texto, QStringLiteral("Lançamento não encontrado!"));
    EXPECT_EQ(mensagens.exibidas[0].titulo, QStringLiteral("Informação"));
    const auto impressas = impressoras.impressoes(2);
    ASSERT_EQ(impressas.size(), 2);
    for (const auto& i : impressas) {
        EXPECT_EQ(i.script, kPrintDoRecibo);
        EXPECT_EQ(i.bytes, QByteArray("\r\n"));
    }
    EXPECT_EQ(liberacoes, 1);
}

// The payment of the sale being settled reaches the receipt.
TEST_F(BdImpressaoRecibo, PagamentoAtualChegaAoRecibo)
{
    gQtdCopiaDelivery = 1;
    orcamento(40, "formaPgto", QVariant(QMetaType::fromType<QString>()));
    TPagamentoPedido pagamento;
    pagamento.valor = Moeda::inteiro(42);
    pagamento.dinheiro = Moeda::inteiro(42);
    imprime(OpcaoPedido::Delivery, QStringLiteral("000040"), &pagamento);
    const auto impressas = impressoras.impressoes(1);
    ASSERT_EQ(impressas.size(), 1);
    EXPECT_EQ(impressas[0].bytes,
              CodePage1252::codifica(recibo(QStringLiteral("000040"), {}, &pagamento) + QStringLiteral("\r\n")));
    EXPECT_TRUE(impressas[0].bytes.contains("\r\nDinheiro.: 42,00\r\n"));
}

}  // namespace
