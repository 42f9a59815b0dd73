/*
 * Checks how calls made by name behave when nothing is registered under the name, when a matching
 * function is, and when the registered one has another signature. A test puts lambdas into
 * RegistroBuscas, calls TBuscaObjeto or PagamentoVenda, and compares what the lambdas received
 * with what the caller got back. Dialogs run through Dialogos::executa are answered by the
 * fixture's responder, which notes their captions.
 */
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
        // The answer is the property "resposta", which mostra() sets before it runs the dialog;
        // without it the result is 0, QDialog::Rejected. The lambda holds this fixture, so
        // TearDown has to take it out.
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

    // A test that registers a further name must add it here, or its lambda stays registered for
    // the tests that follow.
    static constexpr const char* kNomes[] = {"LiberaAutorizacao", "AbrePagamento", "PagamentoAtual",
                                             "DescartaPagamento"};
    QStringList abertos;
};

TEST_F(BuscaObjetosTeste, semDialogoRegistradoNadaAbreENadaVolta)
{
    // Counted as well because abertos lists just the dialogs that went through the responder.
    const int janelasAntes = QApplication::topLevelWidgets().size();

    TBuscaObjeto::ExisteAtualizacao();
    TBuscaObjeto::VerificaSeExisteAtualizacao();
    TBuscaObjeto::AbreLauncher();
    bool temPermissao = false;
    EXPECT_FALSE(TBuscaObjeto::LiberaAutorizacao("121", "N", temPermissao, 3, "ANA"));
    EXPECT_FALSE(temPermissao);

    EXPECT_FALSE(PagamentoVenda::abre(nullptr, Moeda::inteiro(100), "15"));
    EXPECT_FALSE(PagamentoVenda::atual().has_value());
    PagamentoVenda::descarta();

    EXPECT_TRUE(abertos.isEmpty());
    EXPECT_EQ(QApplication::topLevelWidgets().size(), janelasAntes);
}

// The payment folder's functions get the order window's values as they were
// passed, and the caller gets their answers.
TEST_F(BuscaObjetosTeste, pagamentoRegistradoRecebeOsValoresEDevolveAResposta)
{
    // The lambdas below hold references to these locals, so they may run only while this test body
    // does.
    QWidget dono;
    Moeda valorRecebido;
    QString destinatario;
    QWidget* donoRecebido = nullptr;
    int descartes = 0;
    RegistroBuscas::registra<bool(QWidget*, const Moeda&, const QString&)>(
        "AbrePagamento", [&](QWidget* d, const Moeda& v, const QString& c) {
            donoRecebido = d;
            valorRecebido = v;
            destinatario = c;
            return mostra("Formas de Pagamento", true) == QDialog::Accepted;
        });
    RegistroBuscas::registra<std::optional<TPagamentoPedido>()>("PagamentoAtual", [] {
        TPagamentoPedido p;
        p.valor = Moeda::inteiro(90);
        p.dinheiro = Moeda::inteiro(90);
        return std::optional<TPagamentoPedido>(p);
    });
    RegistroBuscas::registra<void()>("DescartaPagamento", [&] { ++descartes; });

    EXPECT_TRUE(PagamentoVenda::abre(&dono, Moeda::inteiro(90), "15"));
    EXPECT_EQ(donoRecebido, &dono);
    EXPECT_EQ(valorRecebido, Moeda::inteiro(90));
    EXPECT_EQ(destinatario, "15");
    EXPECT_EQ(abertos, QStringList({"Formas de Pagamento"}));
    const std::optional<TPagamentoPedido> atual = PagamentoVenda::atual();
    ASSERT_TRUE(atual.has_value());
    EXPECT_EQ(atual->valorPagoAvista(), Moeda::inteiro(90));
    PagamentoVenda::descarta();
    EXPECT_EQ(descartes, 1);
}

TEST_F(BuscaObjetosTeste, liberacaoDevolveOQueODialogoDecidiuComCopiaDoCodigo)
{
    using Assinatura = bool(const QString&, const QString&, bool&, int&, const QString&);
    RegistroBuscas::registra<Assinatura>(
        "LiberaAutorizacao", [](const QString& tag, const QString&, bool& tem, int& cd, const QString&) {
            // For "121" the function returns true but clears the flag, and the call must still
            // answer false: the function's own return value is not enough.
            tem = tag == "851";
            cd = 99;  // the caller's value is not touched
            return true;
        });
    bool tem = false;
    // The literal 3 cannot bind to the int& of the signature, so the function gets a copy and its
    // 99 stays there.
    EXPECT_TRUE(TBuscaObjeto::LiberaAutorizacao("851", "N", tem, 3, "ANA"));
    EXPECT_TRUE(tem);
    EXPECT_FALSE(TBuscaObjeto::LiberaAutorizacao("121", "N", tem, 3, "ANA"));
}

TEST_F(BuscaObjetosTeste, registroComOutraAssinaturaEErroDeProgramacao)
{
    RegistroBuscas::registra<bool()>("LiberaAutorizacao", [] { return true; });
    bool temPermissao = false;
    // A wrong signature throws, while a missing name just answers false, as in the first test.
    EXPECT_THROW(TBuscaObjeto::LiberaAutorizacao("121", "N", temPermissao, 3, "ANA"), Erro);
}

}  // namespace
