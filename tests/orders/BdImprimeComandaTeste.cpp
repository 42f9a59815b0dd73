#include "ComandasBanco.h"
#include "fixtures/IngredientesBanco.h"
#include "orders/ImprimeComanda.h"
#include "platform/Erros.h"

#include <gtest/gtest.h>

namespace {

const QString kSeparador(41, u'=');
const QString kCozinha = QStringLiteral("          C  O  Z  I  N  H  A");
const QString kBar = QStringLiteral("                 B  A  R");
const QString kData = QStringLiteral("DATA:    05/04/2025 20:15:30");
const QString kSemPrecos = QStringLiteral("COD   DESCRICAO                       QTD");
const QString kScriptCozinha = QStringLiteral("Print_COZINHA.bat");
const QString kScriptBar = QStringLiteral("Print_BAR.bat");

class BdImprimeComanda : public ComandasBanco {
protected:
    // Table 7, comanda 45: a pizza with two cheeses of one group, an
    // observation and a side item, and a pastry for the kitchen; a soft
    // drink for the bar; a pastry printed before; a cancelled juice.
    void pedidoDeMesa()
    {
        produto(10, QStringLiteral("PIZZA CALABRESA"), "C");
        produto(11, QStringLiteral("REFRIGERANTE LATA"), "B");
        produto(12, QStringLiteral("PASTEL DE QUEIJO"), "C");
        produto(13, QStringLiteral("BORDA RECHEADA"), "N");
        produto(14, QStringLiteral("SUCO DE LARANJA"), "C");
        const int queijos = IngredientesBanco::grupo(db(), QStringLiteral("QUEIJOS"));
        const int cheddar = IngredientesBanco::ingrediente(db(), QStringLiteral("CHEDDAR"), queijos);
        const int catupiry = IngredientesBanco::ingrediente(db(), QStringLiteral("CATUPIRY"), queijos);
        mesa(7);
        pedido(123, "M", 1, 7);
        comanda(123, 45);
        linha(123, {.item = 1, .produto = 10, .preco = "45", .observacao = QStringLiteral("sem cebola")});
        linha(123, {.item = 2, .produto = 11, .qtd = 2, .preco = "6", .impresso = 0});
        linha(123, {.item = 3, .produto = 12, .impresso = 1});
        linha(123, {.item = 4, .produto = 12, .qtd = 3, .preco = "8"});
        linha(123, {.item = 5, .produto = 14, .situacao = "C"});
        ingredienteEscolhido(123, 1, 10, catupiry);
        ingredienteEscolhido(123, 1, 10, cheddar);
        acompanhamento(123, 1, 10, 13, 1, QStringLiteral("bem assada"));
    }
    QStringList cabecalhoDaMesa(const QString& titulo) const
    {
        return {kSeparador, titulo, kSeparador, QStringLiteral("MESA:    7"), QStringLiteral("COMANDA: 45"), kData,
                QStringLiteral("PEDIDO:  000123"), kSeparador, kSemPrecos, kSeparador};
    }
    QString barDaMesa() const
    {
        return comandaImpressa(kScriptBar, cabecalhoDaMesa(kBar)
                                               << QStringLiteral("11    REFRIGERANTE LATA                2")
                                               << kSeparador);
    }
    QString cozinhaDaMesa() const
    {
        return comandaImpressa(kScriptCozinha, cabecalhoDaMesa(kCozinha)
                                                   << QStringLiteral("10    PIZZA CALABRESA                  1")
                                                   << QStringLiteral("       QUEIJOS")
                                                   << QStringLiteral("          CHEDDAR")
                                                   << QStringLiteral("          CATUPIRY")
                                                   << QStringLiteral("Obs:   SEM CEBOLA")
                                                   << QStringLiteral("      BORDA RECHEADA       1             ")
                                                   << QStringLiteral("          BEM ASSADA")
                                                   << QStringLiteral("12    PASTEL DE QUEIJO                 3")
                                                   << kSeparador);
    }
};

// One ticket per printer, bar before kitchen, each with its own unprinted
// lines; afterwards every line is marked and nothing is left to print.
TEST_F(BdImprimeComanda, MesaComCozinhaEBarDaDuasComandasEMarcaTudo)
{
    pedidoDeMesa();
    ImprimeComanda(QStringLiteral("000123"));
    EXPECT_EQ(textos(2), (QStringList{barDaMesa(), cozinhaDaMesa()}));
    EXPECT_TRUE(naoImpressas(123).isEmpty());
    EXPECT_TRUE(mensagens.exibidas.isEmpty());

    ImprimeComanda(QStringLiteral("000123"));
    EXPECT_EQ(textos().size(), 2);
    EXPECT_TRUE(mensagens.exibidas.isEmpty());
}

// The file is in the workstations' code page, every line ends in CR LF, and
// the ticket ends feeding the paper and cutting it.
TEST_F(BdImprimeComanda, BytesDoArquivoDaComanda)
{
    produto(10, QStringLiteral("PIZZA CALABRESA"), "C");
    pedido(5, "B", 1);
    linha(5, {.item = 1, .produto = 10});
    memo(5, QStringLiteral("Entregar às 20h\nsem troco"));
    ImprimeComanda(QStringLiteral("5"));
    const auto impressas = impressoras.impressoes(1);
    ASSERT_EQ(impressas.size(), 1);
    const QByteArray& b = impressas[0].bytes;
    EXPECT_TRUE(b.contains("\r\nObserva\xE7\xF5" "es:\r\nEntregar \xE0s 20h\r\nsem troco\r\n")) << b.constData();
    for (qsizetype i = b.indexOf('\n'); i >= 0; i = b.indexOf('\n', i + 1)) EXPECT_EQ(b.at(i - 1), '\r') << i;
    EXPECT_TRUE(b.endsWith("sem troco\r\n\r\n\r\n\r\n\r\n\x1bm\r\n"));
}

// The bar's script is missing: the kitchen's lines are marked, the bar's
// line waits for the next call. Meanwhile another workstation adds a line
// to the order; it was not printed, so it is not marked either.
TEST_F(BdImprimeComanda, ComandaQueNaoImprimiuSaiNaProximaChamada)
{
    pedidoDeMesa();
    produto(15, QStringLiteral("AGUA MINERAL"), "B");
    impressoras.remove(kScriptBar);
    QSqlDatabase outra = outraConexao(QStringLiteral("estacaoB"));
    mensagens.respostas.clear();
    Mensagem::instalaRespondedor([&](const Mensagem::Exibida& m) {
        mensagens.exibidas << m;
        linha(123, {.item = 6, .produto = 15}, outra);
        return QMessageBox::Ok;
    });
    ImprimeComanda(QStringLiteral("000123"));
    ASSERT_EQ(mensagens.exibidas.size(), 1);
    EXPECT_EQ(mensagens.exibidas[0].titulo, QStringLiteral("Erro ao imprimir"));
    EXPECT_EQ(mensagens.exibidas[0].texto, QStringLiteral("Arquivo Print_BAR.bat não foi encontrado!"));
    EXPECT_EQ(textos(1), QStringList{cozinhaDaMesa()});
    EXPECT_EQ(naoImpressas(123), (QList<int>{2, 6}));

    Mensagem::removeRespondedor();
    RespostasMensagem semMensagens;
    impressoras.instala(kScriptBar);
    ImprimeComanda(QStringLiteral("000123"));
    const QStringList impressas = textos(2);
    ASSERT_EQ(impressas.size(), 2);
    EXPECT_EQ(impressas[1], comandaImpressa(kScriptBar, cabecalhoDaMesa(kBar)
                                                << QStringLiteral("11    REFRIGERANTE LATA                2")
                                                << QStringLiteral("15    AGUA MINERAL                     1")
                                                << kSeparador));
    EXPECT_TRUE(naoImpressas(123).isEmpty());
    EXPECT_TRUE(semMensagens.exibidas.isEmpty());
}

// Lines no ticket is meant for are marked without one: products of the
// "N" printer, of an unknown letter or of none, and cancelled lines. A
// missing text file prints nothing and says nothing, and its lines wait.
TEST_F(BdImprimeComanda, LinhasSemImpressoraMarcadasSemComanda)
{
    produto(20, QStringLiteral("EMBALAGEM"), "N");
    produto(21, QStringLiteral("TAXA"), "X");
    produto(22, QStringLiteral("ANTIGO"), QVariant(QMetaType::fromType<QString>()));
    produto(23, QStringLiteral("LANCHE"), "L");
    pedido(8, "B", 1);
    linha(8, {.item = 1, .produto = 20});
    linha(8, {.item = 2, .produto = 21});
    linha(8, {.item = 3, .produto = 22});
    linha(8, {.item = 4, .produto = 23});
    linha(8, {.item = 5, .produto = 23, .situacao = "C"});
    impressoras.remove(QStringLiteral("Texto2.txt"));
    ImprimeComanda(QStringLiteral("8"));
    EXPECT_EQ(naoImpressas(8), QList<int>{4});
    EXPECT_TRUE(mensagens.exibidas.isEmpty());

    impressoras.escreve(QStringLiteral("Texto2.txt"), {});
    ImprimeComanda(QStringLiteral("8"));
    const auto impressas = impressoras.impressoes(1);
    ASSERT_EQ(impressas.size(), 1);
    EXPECT_EQ(impressas[0].script, QStringLiteral("Print2.bat"));
    const QString texto = CodePage1252::decodifica(impressas[0].bytes);
    EXPECT_TRUE(texto.contains(QStringLiteral("\r\n") + kCozinha + QStringLiteral("\r\n"))) << texto.toStdString();
    EXPECT_TRUE(naoImpressas(8).isEmpty());
}

// An empty printer code goes to the kitchen's script under the bar heading.
TEST_F(BdImprimeComanda, CodigoVazioNaCozinhaComTituloDoBar)
{
    produto(30, QStringLiteral("PORCAO"), "");
    pedido(9, "B", 1);
    linha(9, {.item = 1, .produto = 30});
    ImprimeComanda(QStringLiteral("9"));
    const auto impressas = impressoras.impressoes(1);
    ASSERT_EQ(impressas.size(), 1);
    EXPECT_EQ(impressas[0].script, kScriptCozinha);
    const QString texto = CodePage1252::decodifica(impressas[0].bytes);
    EXPECT_TRUE(texto.startsWith(kSeparador + QStringLiteral("\r\n") + kBar + QStringLiteral("\r\n")))
        << texto.toStdString();
}

// The marking fails inside its transaction (the lines' table is gone for a
// moment, as the bar's missing script is being told): it is rolled back,
// nothing more is shown, the connection is left without a transaction, and
// the next call prints the same lines again.
TEST_F(BdImprimeComanda, MarcacaoQueFalhaDesfazENaoMostraNada)
{
    pedidoDeMesa();
    impressoras.remove(kScriptBar);
    Mensagem::instalaRespondedor([&](const Mensagem::Exibida& m) {
        mensagens.exibidas << m;
        executa(db(), QStringLiteral("ALTER TABLE IteOrcamento RENAME TO IteOrcamentoFora"));
        return QMessageBox::Ok;
    });
    EXPECT_NO_THROW(ImprimeComanda(QStringLiteral("000123")));
    EXPECT_EQ(mensagens.exibidas.size(), 1);
    EXPECT_FALSE(Transacao::emCurso(db()));
    executa(db(), QStringLiteral("ALTER TABLE IteOrcamentoFora RENAME TO IteOrcamento"));
    EXPECT_EQ(naoImpressas(123), (QList<int>{1, 2, 4, 5}));

    Mensagem::removeRespondedor();
    RespostasMensagem semMensagens;
    impressoras.instala(kScriptBar);
    ImprimeComanda(QStringLiteral("000123"));
    EXPECT_EQ(textos(3), (QStringList{cozinhaDaMesa(), barDaMesa(), cozinhaDaMesa()}));
    EXPECT_TRUE(naoImpressas(123).isEmpty());
}

// A failure while reading reaches the caller before anything is printed or
// marked.
TEST_F(BdImprimeComanda, LeituraQueFalhaChegaAoChamadorSemImprimir)
{
    pedidoDeMesa();
    executa(db(), QStringLiteral("DROP TABLE MemoOrcamento"));
    EXPECT_THROW(ImprimeComanda(QStringLiteral("000123")), ErroBanco);
    EXPECT_TRUE(textos().isEmpty());
    EXPECT_EQ(naoImpressas(123), (QList<int>{1, 2, 4, 5}));
}

// The local printer's file cannot be written: the failure reaches the
// caller, but the bar's ticket, printed before it, and the line no ticket
// is meant for are marked; the local printer's line waits.
TEST_F(BdImprimeComanda, ArquivoQueNaoSeGravaMarcaOQueJaImprimiu)
{
    produto(11, QStringLiteral("REFRIGERANTE LATA"), "B");
    produto(13, QStringLiteral("BORDA RECHEADA"), "N");
    produto(16, QStringLiteral("LANCHE"), "L");
    pedido(9, "B", 1);
    linha(9, {.item = 1, .produto = 11});
    linha(9, {.item = 2, .produto = 13});
    linha(9, {.item = 3, .produto = 16});
    impressoras.remove(QStringLiteral("Texto2.txt"));
    // a file that exists and refuses to be written, even to the superuser
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/version"), pasta.arquivo(QStringLiteral("Texto2.txt"))));
    EXPECT_THROW(ImprimeComanda(QStringLiteral("9")), Erro);
    const auto impressas = impressoras.impressoes(1);
    ASSERT_EQ(impressas.size(), 1);
    EXPECT_EQ(impressas[0].script, kScriptBar);
    EXPECT_EQ(naoImpressas(9), QList<int>{3});
}

}  // namespace
