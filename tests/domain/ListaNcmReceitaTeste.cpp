#include "domain/ListaNcmReceita.h"
#include "domain/NEGNcm.h"
#include "core/ArquivosEstacao.h"
#include "fixtures/PastaPrograma.h"
#include "fixtures/ServidorHttpTeste.h"
#include "platform/Erros.h"

#include <QDateTime>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// A small list in the service's own form: chapters and positions (not NCM
// codes), two codes in force, one that has ended.
const char* const kListaJson = R"({
  "Data_Ultima_Atualizacao_NCM": "Vigente em 01/04/2024",
  "Nomenclaturas": [
    {"Codigo": "21", "Descricao": "Preparações alimentícias diversas.", "Data_Inicio": "01/04/2022", "Data_Fim": "31/12/9999"},
    {"Codigo": "2106", "Descricao": "Preparações alimentícias não especificadas", "Data_Inicio": "01/04/2022", "Data_Fim": "31/12/9999"},
    {"Codigo": "2106.90.90", "Descricao": "-- Outras", "Data_Inicio": "01/04/2022", "Data_Fim": "31/12/9999"},
    {"Codigo": "2202.10.00", "Descricao": "- Águas", "Data_Inicio": "01/04/2022", "Data_Fim": "31/12/9999"},
    {"Codigo": "1905.31.00", "Descricao": "-- Bolachas", "Data_Inicio": "01/01/2017", "Data_Fim": "31/03/2022"}
  ]
})";

// The file is closed when f goes out of scope, so the content is on disk once this returns. A
// failed ASSERT leaves only this helper, and the test goes on.
void grava(const QString& caminho, const QByteArray& conteudo)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

class ListaNcmReceitaTeste : public ::testing::Test {
protected:
    void configura(const QString& chave, const QString& valor)
    {
        // Must run before the validation that is to use the setting.
        GravaIni("NCM", chave, valor, ArquivosEstacao::arquivoCorvane());
    }
    PastaPrograma pasta;
};

TEST_F(ListaNcmReceitaTeste, validarPelaListaDaInstalacao)
{
    grava(pasta.arquivo("ListaNCM.json"), kListaJson);
    // A closed port makes a download fail, so the answers below can only come from the file.
    configura("UrlLista", QStringLiteral("http://127.0.0.1:%1/lista").arg(ServidorHttpTeste::portaFechada()));

    // The list has this code as 2106.90.90; dots make no difference, in the list or in the
    // argument.
    EXPECT_TRUE(TNegNcm::ValidarNCM_ReceitaFederal("21069090"));
    EXPECT_TRUE(TNegNcm::ValidarNCM_ReceitaFederal("2202.10.00"));
    EXPECT_FALSE(TNegNcm::ValidarNCM_ReceitaFederal("22021099"));  // not in the list
    EXPECT_FALSE(TNegNcm::ValidarNCM_ReceitaFederal("19053100"));  // no longer in force
    EXPECT_FALSE(TNegNcm::ValidarNCM_ReceitaFederal("2106"));      // a position, not a code
    // Eight characters long, but one is a letter.
    EXPECT_FALSE(TNegNcm::ValidarNCM_ReceitaFederal("2106909A"));
}

TEST_F(ListaNcmReceitaTeste, listaEmTextoNoArquivoConfigurado)
{
    const QString arquivo = pasta.arquivo("ncm.txt");
    // In the text form a line begins with its code, dotted or not, followed by a semicolon or a
    // space. The blank line and the one without a code are passed over and don't spoil the list.
    grava(arquivo, "21069090;Outras\r\n2202.10.00 Aguas\r\n\r\nlinha sem codigo\r\n");
    // The name differs from ListaNCM.json, so the file is found only through this setting.
    configura("ArquivoLista", arquivo);

    EXPECT_TRUE(TNegNcm::ValidarNCM_ReceitaFederal("22021000"));
    EXPECT_FALSE(TNegNcm::ValidarNCM_ReceitaFederal("19053100"));
}

TEST_F(ListaNcmReceitaTeste, semArquivoBaixaDoEnderecoEGuarda)
{
    ServidorHttpTeste servidor([](const PedidoHttpTeste&) { return RespostaHttpTeste{200, kListaJson, {}, false}; });
    configura("UrlLista", servidor.url("/lista"));

    EXPECT_TRUE(TNegNcm::ValidarNCM_ReceitaFederal("21069090"));
    // One request means the list was fetched once and the code looked up locally.
    ASSERT_EQ(servidor.pedidos.size(), 1);
    EXPECT_EQ(servidor.pedidos[0].alvo, "/lista");
    ASSERT_TRUE(QFile::exists(pasta.arquivo("ListaNCM.json")));

    // the copy kept serves the next check without the service
    EXPECT_FALSE(TNegNcm::ValidarNCM_ReceitaFederal("22021099"));
    // A code missing from the list is a plain "no", not a reason to download again.
    EXPECT_EQ(servidor.pedidos.size(), 1);
}

TEST_F(ListaNcmReceitaTeste, semArquivoESemServicoOErroChegaAoChamador)
{
    configura("UrlLista", QStringLiteral("http://127.0.0.1:%1/lista").arg(ServidorHttpTeste::portaFechada()));
    // The error is thrown rather than turned into false, so a check that couldn't be made isn't
    // mistaken for an invalid code.
    EXPECT_THROW(TNegNcm::ValidarNCM_ReceitaFederal("21069090"), Erro);

    // an answer that is not a list is refused and not kept
    ServidorHttpTeste servidor([](const PedidoHttpTeste&) { return RespostaHttpTeste{200, "<html>fora do ar</html>", {}, false}; });
    configura("UrlLista", servidor.url("/lista"));
    EXPECT_THROW(TNegNcm::ValidarNCM_ReceitaFederal("21069090"), Erro);
    // Had the page been stored, later checks would have taken it for the list.
    EXPECT_FALSE(QFile::exists(pasta.arquivo("ListaNCM.json")));
}

TEST_F(ListaNcmReceitaTeste, listaVencidaRenovadaEMantidaQuandoOServicoFalha)
{
    const QString arquivo = pasta.arquivo("ListaNCM.json");
    grava(arquivo, "21069090\n");
    {
        // The file time can only be set on an open file; the inner scope closes it again before
        // the validation reads it.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addDays(-40), QFileDevice::FileModificationTime));
    }
    // Renewal is tried because the file is 40 days old, and fails; the old list stays in use
    // instead of an error.
    configura("UrlLista", QStringLiteral("http://127.0.0.1:%1/lista").arg(ServidorHttpTeste::portaFechada()));
    EXPECT_TRUE(TNegNcm::ValidarNCM_ReceitaFederal("21069090"));  // the old copy still serves

    ServidorHttpTeste servidor([](const PedidoHttpTeste&) { return RespostaHttpTeste{200, kListaJson, {}, false}; });
    configura("UrlLista", servidor.url("/lista"));
    // The failed attempt didn't make the old copy count as fresh: this call tries again and gets
    // the new list.
    EXPECT_TRUE(TNegNcm::ValidarNCM_ReceitaFederal("22021000"));  // only in the new list
    EXPECT_EQ(servidor.pedidos.size(), 1);
}

TEST_F(ListaNcmReceitaTeste, arquivoQueNaoEListaDaMensagemClara)
{
    // Well-formed JSON but without the list of codes, and just written, so its age plays no part.
    grava(pasta.arquivo("ListaNCM.json"), "{\"outra\": 1}");
    try {
        TNegNcm::ValidarNCM_ReceitaFederal("21069090");
        // FAIL returns from the test without throwing, so the handler below can't swallow it.
        FAIL() << "sem erro";
    } catch (const Erro& e) {
        EXPECT_TRUE(e.texto().startsWith(QString::fromUtf8("A lista de NCM da Receita Federal"))) << e.what();
    }
}

}  // namespace
