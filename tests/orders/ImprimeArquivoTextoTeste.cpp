#include "fixtures/ImpressorasTeste.h"
#include "fixtures/PastaPrograma.h"
#include "fixtures/Respostas.h"
#include "orders/ImprimeArquivoTexto.h"
#include "platform/Erros.h"
#include "platform/ScriptsLoja.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class ImprimeArquivoTextoTeste : public ::testing::Test {
protected:
    ImprimeArquivoTextoTeste() { impressoras.instalaTodas(); }

    PastaPrograma pasta;
    ImpressorasTeste impressoras{pasta, 100};
    RespostasMensagem mensagens;
};

const QString kTextoDaRota = QStringLiteral("Texto.txt");
const QString kScriptDaRota = QStringLiteral("Print_BAR.bat");

TEST_F(ImprimeArquivoTextoTeste, ZeroCopiasGravaENaoImprime)
{
    EXPECT_FALSE(ImprimeArquivoTexto(QStringLiteral("linha"), kTextoDaRota, kScriptDaRota, true, true, 0));
    EXPECT_EQ(impressoras.conteudo(kTextoDaRota), QByteArray("linha\r\n"));
    QThread::msleep(150);
    EXPECT_TRUE(impressoras.impressoes().isEmpty());
    EXPECT_TRUE(mensagens.exibidas.isEmpty());
}

// Each start is followed by the pause, apart from the caller, who goes on
// at once: the three copies take three pauses, which the next print waits
// for, and each script finds the text whole.
TEST_F(ImprimeArquivoTextoTeste, TresCopiasTresImpressoesCadaUmaSeguidaDaPausa)
{
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_TRUE(ImprimeArquivoTexto(QStringLiteral("Observações:\r\nlinha"), kTextoDaRota, kScriptDaRota, true, false, 3));
    EXPECT_LT(relogio.elapsed(), 300);
    ScriptsLoja::aguardaImpressoes();
    EXPECT_GE(relogio.elapsed(), 300);
    const auto impressas = impressoras.impressoes(3);
    ASSERT_EQ(impressas.size(), 3);
    for (const auto& i : impressas) {
        EXPECT_EQ(i.script, kScriptDaRota);
        EXPECT_EQ(i.bytes, QByteArray("Observa\xE7\xF5" "es:\r\nlinha\r\n"));
    }
    EXPECT_TRUE(mensagens.exibidas.isEmpty());
}

// A print asked while the copies of the one before are still starting
// rewrites the text file only after their last pause: none of them prints
// the new text.
TEST_F(ImprimeArquivoTextoTeste, ImpressaoSeguinteEsperaAsCopiasDaAnterior)
{
    EXPECT_TRUE(ImprimeArquivoTexto(QStringLiteral("primeira"), kTextoDaRota, kScriptDaRota, true, false, 3));
    EXPECT_TRUE(ImprimeArquivoTexto(QStringLiteral("segunda"), kTextoDaRota, QStringLiteral("Print.bat"), true, false, 1));
    const auto impressas = impressoras.impressoes(4);
    ASSERT_EQ(impressas.size(), 4);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(impressas[i].script, kScriptDaRota) << i;
        EXPECT_EQ(impressas[i].bytes, QByteArray("primeira\r\n")) << i;
    }
    EXPECT_EQ(impressas[3].script, QStringLiteral("Print.bat"));
    EXPECT_EQ(impressas[3].bytes, QByteArray("segunda\r\n"));
}

TEST_F(ImprimeArquivoTextoTeste, ScriptQueFaltaEhDitoENadaSeGrava)
{
    impressoras.escreve(kTextoDaRota, "anterior");
    impressoras.remove(kScriptDaRota);
    EXPECT_FALSE(ImprimeArquivoTexto(QStringLiteral("linha"), kTextoDaRota, kScriptDaRota, true, true, 1));
    ASSERT_EQ(mensagens.exibidas.size(), 1);
    EXPECT_EQ(mensagens.exibidas[0].titulo, QStringLiteral("Erro ao imprimir"));
    EXPECT_EQ(mensagens.exibidas[0].texto, QStringLiteral("Arquivo Print_BAR.bat não foi encontrado!"));
    EXPECT_EQ(mensagens.exibidas[0].icone, Mensagem::Icone::Erro);
    EXPECT_EQ(impressoras.conteudo(kTextoDaRota), QByteArray("anterior"));
    // every printer's name is told as the caller gave it
    impressoras.remove(QStringLiteral("Print2.bat"));
    EXPECT_FALSE(ImprimeArquivoTexto(QStringLiteral("linha"), QStringLiteral("Texto2.txt"),
                                     QStringLiteral("Print2.bat"), true, true, 1));
    EXPECT_EQ(mensagens.ultimoTexto(), QStringLiteral("Arquivo Print2.bat não foi encontrado!"));
}

// With the checks, the text file must be there beforehand, as a shop's
// installation leaves it; without them (the table bill) it is made.
TEST_F(ImprimeArquivoTextoTeste, TextoQueFaltaSoImprimeSemAsVerificacoes)
{
    impressoras.remove(kTextoDaRota);
    EXPECT_FALSE(ImprimeArquivoTexto(QStringLiteral("linha"), kTextoDaRota, kScriptDaRota, true, true, 1));
    EXPECT_FALSE(QFileInfo::exists(pasta.arquivo(kTextoDaRota)));
    EXPECT_TRUE(mensagens.exibidas.isEmpty());

    EXPECT_TRUE(ImprimeArquivoTexto(QStringLiteral("linha"), kTextoDaRota, kScriptDaRota, false, false, 1));
    const auto impressas = impressoras.impressoes(1);
    ASSERT_EQ(impressas.size(), 1);
    EXPECT_EQ(impressas[0].bytes, QByteArray("linha\r\n"));
    EXPECT_TRUE(mensagens.exibidas.isEmpty());
}

TEST_F(ImprimeArquivoTextoTeste, NomesAchadosSemConsiderarMaiusculas)
{
    impressoras.remove(kScriptDaRota);
    impressoras.remove(kTextoDaRota);
    impressoras.instala(kScriptDaRota, QStringLiteral("TEXTO.TXT"), QStringLiteral("print_bar.BAT"));
    impressoras.escreve(QStringLiteral("TEXTO.TXT"), {});
    EXPECT_TRUE(ImprimeArquivoTexto(QStringLiteral("linha"), kTextoDaRota, kScriptDaRota, true, true, 1));
    const auto impressas = impressoras.impressoes(1);
    ASSERT_EQ(impressas.size(), 1);
    EXPECT_EQ(impressas[0].bytes, QByteArray("linha\r\n"));
    EXPECT_FALSE(QFileInfo::exists(pasta.arquivo(kTextoDaRota)));  // no second file beside the shop's
    EXPECT_TRUE(mensagens.exibidas.isEmpty());
}

// Without the checks a missing script is not started, and not told.
TEST_F(ImprimeArquivoTextoTeste, SemVerificacoesScriptQueFaltaNaoInicia)
{
    impressoras.remove(kScriptDaRota);
    EXPECT_FALSE(ImprimeArquivoTexto(QStringLiteral("linha"), kTextoDaRota, kScriptDaRota, false, false, 2));
    EXPECT_EQ(impressoras.conteudo(kTextoDaRota), QByteArray("linha\r\n"));
    EXPECT_TRUE(mensagens.exibidas.isEmpty());
}

TEST_F(ImprimeArquivoTextoTeste, ArquivoQueNaoSeGravaChegaAoChamadorSemImprimir)
{
    impressoras.remove(kTextoDaRota);
    ASSERT_TRUE(QDir(pasta.caminho()).mkdir(kTextoDaRota));
    EXPECT_THROW(ImprimeArquivoTexto(QStringLiteral("linha"), kTextoDaRota, kScriptDaRota, false, false, 1), Erro);
    QThread::msleep(150);
    EXPECT_TRUE(impressoras.impressoes().isEmpty());
}

}  // namespace
