#include "fixtures/ImpressorasTeste.h"
#include "fixtures/PastaPrograma.h"
#include "fixtures/Respostas.h"
#include "platform/Erros.h"
#include "platform/FilaImpressao.h"
#include "platform/ImprimeArquivoTexto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class ImprimeArquivoTextoTeste : public ::testing::Test {
protected:
    ImprimeArquivoTextoTeste() { impressoras.instalaTodas(); }

    PastaPrograma pasta;
    ImpressorasTeste impressoras{pasta};
    RespostasMensagem mensagens;
};

const QString kTextoDaRota = QStringLiteral("Texto.txt");
const QString kScriptDaRota = QStringLiteral("Print_BAR.bat");

TEST_F(ImprimeArquivoTextoTeste, ZeroCopiasGravaENaoImprime)
{
    EXPECT_FALSE(ImprimeArquivoTexto(QStringLiteral("linha"), kTextoDaRota, kScriptDaRota, true, true, 0));
    EXPECT_EQ(impressoras.conteudo(kTextoDaRota), QByteArray("linha\r\n"));
    EXPECT_TRUE(impressoras.impressoes().isEmpty());
    EXPECT_TRUE(mensagens.exibidas.isEmpty());
}

// The printer's script takes a second before it reads the text file and the
// pause after a print is 0: each run still reads its own print's text, the
// three copies of the first print and then the second, and the caller went
// on at once, its prints still under way when it had both queued.
TEST_F(ImprimeArquivoTextoTeste, CadaCopiaLeOSeuTextoComScriptLentoESemPausa)
{
    impressoras.instala(kScriptDaRota, kTextoDaRota, QString(), 1);
    EXPECT_TRUE(ImprimeArquivoTexto(QStringLiteral("Observações:\r\nprimeira"), kTextoDaRota, kScriptDaRota, true,
                                    false, 3));
    EXPECT_TRUE(ImprimeArquivoTexto(QStringLiteral("segunda"), kTextoDaRota, kScriptDaRota, true, false, 1));
    EXPECT_TRUE(FilaImpressao::pendente());
    const auto impressas = impressoras.impressoes(4);
    ASSERT_EQ(impressas.size(), 4);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(impressas[i].script, kScriptDaRota) << i;
        EXPECT_EQ(impressas[i].bytes, QByteArray("Observa\xE7\xF5" "es:\r\nprimeira\r\n")) << i;
    }
    EXPECT_EQ(impressas[3].bytes, QByteArray("segunda\r\n"));
    EXPECT_EQ(impressoras.conteudo(kTextoDaRota), QByteArray("segunda\r\n"));
    EXPECT_TRUE(mensagens.exibidas.isEmpty());
}

// Two printers of the same text file, one print after the other: the second
// script reads the second text, whatever the first one's script does.
TEST_F(ImprimeArquivoTextoTeste, DoisScriptsDoMesmoArquivoEmOrdem)
{
    impressoras.instala(QStringLiteral("Print_COZINHA.bat"), kTextoDaRota, QString(), 1);
    EXPECT_TRUE(ImprimeArquivoTexto(QStringLiteral("cozinha"), kTextoDaRota, QStringLiteral("Print_COZINHA.bat"),
                                    true, true, 1));
    EXPECT_TRUE(ImprimeArquivoTexto(QStringLiteral("bar"), kTextoDaRota, kScriptDaRota, true, true, 1));
    EXPECT_TRUE(ImprimeArquivoTexto(QStringLiteral("local"), QStringLiteral("Texto2.txt"),
                                    QStringLiteral("Print2.bat"), true, true, 1));
    const auto impressas = impressoras.impressoes(3);
    ASSERT_EQ(impressas.size(), 3);
    EXPECT_EQ(impressas[0].script, QStringLiteral("Print_COZINHA.bat"));
    EXPECT_EQ(impressas[0].bytes, QByteArray("cozinha\r\n"));
    EXPECT_EQ(impressas[1].script, kScriptDaRota);
    EXPECT_EQ(impressas[1].bytes, QByteArray("bar\r\n"));
    EXPECT_EQ(impressas[2].script, QStringLiteral("Print2.bat"));
    EXPECT_EQ(impressas[2].bytes, QByteArray("local\r\n"));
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
    EXPECT_FALSE(FilaImpressao::pendente());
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

// Without the checks a missing script is not run, and not told; the text
// still goes to the file.
TEST_F(ImprimeArquivoTextoTeste, SemVerificacoesScriptQueFaltaNaoInicia)
{
    impressoras.remove(kScriptDaRota);
    EXPECT_FALSE(ImprimeArquivoTexto(QStringLiteral("linha"), kTextoDaRota, kScriptDaRota, false, false, 2));
    EXPECT_EQ(impressoras.conteudo(kTextoDaRota), QByteArray("linha\r\n"));
    EXPECT_TRUE(impressoras.impressoes().isEmpty());
    EXPECT_TRUE(mensagens.exibidas.isEmpty());
}

// A text file that is a link to the printer's file elsewhere stays a link;
// the text reaches the file it names.
TEST_F(ImprimeArquivoTextoTeste, TextoQueEhLigacaoContinuaLigacao)
{
    ASSERT_TRUE(QDir(pasta.raiz()).mkpath(QStringLiteral("fila")));
    const QString alvo = QDir(pasta.raiz()).filePath(QStringLiteral("fila/texto-da-impressora.txt"));
    impressoras.remove(kTextoDaRota);
    impressoras.escreve(QStringLiteral("../fila/texto-da-impressora.txt"), "anterior");
    ASSERT_TRUE(QFile::link(alvo, pasta.arquivo(kTextoDaRota)));
    EXPECT_TRUE(ImprimeArquivoTexto(QStringLiteral("linha"), kTextoDaRota, kScriptDaRota, true, true, 1));
    const auto impressas = impressoras.impressoes(1);
    ASSERT_EQ(impressas.size(), 1);
    EXPECT_EQ(impressas[0].bytes, QByteArray("linha\r\n"));
    EXPECT_TRUE(QFileInfo(pasta.arquivo(kTextoDaRota)).isSymLink());
    QFile f(alvo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("linha\r\n"));
}

// A text file that cannot be rewritten is told to the caller at once, and
// nothing is queued nor left behind in the folder.
TEST_F(ImprimeArquivoTextoTeste, ArquivoQueNaoSeGravaChegaAoChamadorSemImprimir)
{
    impressoras.remove(kTextoDaRota);
    ASSERT_TRUE(QDir(pasta.caminho()).mkdir(kTextoDaRota));
    try {
        ImprimeArquivoTexto(QStringLiteral("linha"), kTextoDaRota, kScriptDaRota, false, false, 1);
        ADD_FAILURE() << "sem erro";
    } catch (const Erro& e) {
        EXPECT_TRUE(e.texto().startsWith(QStringLiteral("Não foi possível gravar o arquivo \"%1\"")
                                              .arg(QDir::toNativeSeparators(pasta.arquivo(kTextoDaRota)))))
            << e.what();
    }
    EXPECT_FALSE(FilaImpressao::pendente());
    EXPECT_TRUE(impressoras.impressoes().isEmpty());
    EXPECT_TRUE(QDir(pasta.caminho()).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden).isEmpty());
}

}  // namespace
