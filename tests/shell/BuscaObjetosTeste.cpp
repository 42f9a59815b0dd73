#include "shell/BuscaObjetos.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

// Every entry point answers through the registry; a test registers only
// what it needs and the fixture clears every name again.
class BuscaObjetosTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        Dialogos::instalaRespondedor([this](QDialog* d) {
            abertos << d->windowTitle();
            return d->property("resposta").toInt();
        });
    }
    void TearDown() override
    {
        Dialogos::removeRespondedor();
        for (const char* n : kNomes) RegistroBuscas::remove(QString::fromLatin1(n));
    }

    // A small stand-in dialog with a caption, answered by the test's
    // respondent: accepted or rejected.
    static int mostra(const QString& titulo, bool aceita)
    {
        auto* d = new QDialog;
        d->setWindowTitle(titulo);
        d->setProperty("resposta", aceita ? int(QDialog::Accepted) : int(QDialog::Rejected));
        const int r = Dialogos::executa(d);
        delete d;
        return r;
    }

    static constexpr const char* kNomes[] = {
        "GetFilialSelecionadas", "GetTipoClienteSelecionados", "BuscaTipoCliente", "BuscaRegiao", "BuscaGrupo",
        "BuscaSubGrupo", "BuscaCentroCusto", "GetCentroCustoSelecionados", "BuscaMedico", "BuscaConvenio",
        "BuscaPremios", "BuscaProduto", "EmiteBoletoBancario", "BuscaRecibosParcelas",
        "LiberaAutorizacao", "ExisteAtualizacao", "VerificaSeExisteAtualizacao"};
    QStringList abertos;
};

struct TMedicoTeste {
    int codigo = 0;
};

TEST_F(BuscaObjetosTeste, semDialogoRegistradoNadaAbreENadaVolta)
{
    const int janelasAntes = QApplication::topLevelWidgets().size();

    EXPECT_EQ(TBuscaObjeto::BuscaGrupo(), nullptr);
    EXPECT_EQ(TBuscaObjeto::BuscaProduto("1", "", true), nullptr);
    EXPECT_EQ(TBuscaObjeto::BuscaSubGrupo(), nullptr);
    EXPECT_EQ(TBuscaObjeto::BuscaRegiao(), nullptr);
    EXPECT_EQ(TBuscaObjeto::BuscaTipoCliente(), nullptr);
    auto padrao = std::make_shared<ListaPessoas>();
    EXPECT_EQ(TBuscaObjeto::GetFilialSelecionadas("A", padrao), nullptr);
    EXPECT_EQ(TBuscaObjeto::GetTipoClienteSelecionados(std::make_shared<ListaTiposCliente>()), nullptr);
    EXPECT_EQ(TBuscaObjeto::BuscaMedico<TMedicoTeste>(), nullptr);
    EXPECT_EQ(TBuscaObjeto::BuscaCentroCusto<TMedicoTeste>("A"), nullptr);
    TBuscaObjeto::EmiteBoletoBancario(QList<int>{1}, "1");
    TBuscaObjeto::BuscaRecibosParcelas(nullptr, "1", "2", "3", "4", "5", "6");
    TBuscaObjeto::ExisteAtualizacao();
    TBuscaObjeto::VerificaSeExisteAtualizacao();
    TBuscaObjeto::AbreLauncher();
    bool temPermissao = false;
    EXPECT_FALSE(TBuscaObjeto::LiberaAutorizacao("121", "N", temPermissao, 3, "ANA"));
    EXPECT_FALSE(temPermissao);

    EXPECT_TRUE(abertos.isEmpty());
    EXPECT_EQ(QApplication::topLevelWidgets().size(), janelasAntes);
}

TEST_F(BuscaObjetosTeste, dialogoRegistradoAbreEDevolveAEscolha)
{
    RegistroBuscas::registra<std::unique_ptr<TGrupo>()>("BuscaGrupo", [] {
        std::unique_ptr<TGrupo> escolhido;
        if (mostra("Pesquisar", true) == QDialog::Accepted) escolhido = std::make_unique<TGrupo>(4, "BEBIDAS", false);
        return escolhido;
    });
    const auto grupo = TBuscaObjeto::BuscaGrupo();
    ASSERT_NE(grupo, nullptr);
    EXPECT_EQ(grupo->codigo, 4);
    EXPECT_EQ(grupo->nome, "BEBIDAS");
    EXPECT_EQ(abertos, QStringList({"Pesquisar"}));

    RegistroBuscas::registra<std::unique_ptr<TMedicoTeste>()>("BuscaMedico", [] {
        std::unique_ptr<TMedicoTeste> escolhido;
        if (mostra(QString::fromUtf8("Pesquisa de Médicos"), false) == QDialog::Accepted)
            escolhido = std::make_unique<TMedicoTeste>();
        return escolhido;
    });
    EXPECT_EQ(TBuscaObjeto::BuscaMedico<TMedicoTeste>(), nullptr);  // closed without a choice
    EXPECT_EQ(abertos.size(), 2);
}

TEST_F(BuscaObjetosTeste, selecaoCanceladaDevolveAMesmaListaPadrao)
{
    using Assinatura = std::shared_ptr<ListaPessoas>(const QString&, std::shared_ptr<ListaPessoas>);
    QString statusRecebido;
    RegistroBuscas::registra<Assinatura>("GetFilialSelecionadas",
                                         [&](const QString& status, std::shared_ptr<ListaPessoas> padrao) {
                                             statusRecebido = status;
                                             return mostra("Selecione as Filiais", false) == QDialog::Accepted
                                                        ? std::make_shared<ListaPessoas>()
                                                        : padrao;
                                         });
    auto padrao = std::make_shared<ListaPessoas>();
    padrao->push_back(std::make_unique<TPessoa>());
    EXPECT_EQ(TBuscaObjeto::GetFilialSelecionadas("T", padrao), padrao);
    EXPECT_EQ(statusRecebido, "T");
}

TEST_F(BuscaObjetosTeste, liberacaoDevolveOQueODialogoDecidiuComCopiaDoCodigo)
{
    using Assinatura = bool(const QString&, const QString&, bool&, int&, const QString&);
    RegistroBuscas::registra<Assinatura>(
        "LiberaAutorizacao", [](const QString& tag, const QString&, bool& tem, int& cd, const QString&) {
            tem = tag == "851";
            cd = 99;  // the caller's value is not touched
            return true;
        });
    bool tem = false;
    EXPECT_TRUE(TBuscaObjeto::LiberaAutorizacao("851", "N", tem, 3, "ANA"));
    EXPECT_TRUE(tem);
    EXPECT_FALSE(TBuscaObjeto::LiberaAutorizacao("121", "N", tem, 3, "ANA"));
}

TEST_F(BuscaObjetosTeste, registroComOutraAssinaturaEErroDeProgramacao)
{
    RegistroBuscas::registra<std::unique_ptr<TSubgrupo>()>("BuscaGrupo", [] { return std::unique_ptr<TSubgrupo>(); });
    EXPECT_THROW(TBuscaObjeto::BuscaGrupo(), Erro);
}

}  // namespace
