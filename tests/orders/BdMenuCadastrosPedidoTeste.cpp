// The menu items of the neighbourhood, table and price windows open them,
// grey themselves while they are open and come back when they close.
#include "CadastrosPedidoBanco.h"
#include "orders/CdBairros.h"
#include "orders/CdPrecoPorTamanho.h"
#include "orders/FormCdMesas.h"
#include "orders/RegistroPedidos.h"
#include "shell/FrmPrincipal.h"
#include "shell/RegistroFilhas.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

namespace {

// Triggers menu actions on a real main window and checks the child window each one opens, its
// title and the state of the action before and after closing. The fixture registers the order
// windows before each test and takes them out of the registry by class name afterwards, so one
// test's registrations do not reach the next. Permissions are set before the main window is built,
// and message boxes are captured so that a refusal can be read as text.
class BdMenuCadastrosPedido : public CadastrosPedidoBanco {
protected:
    void SetUp() override
    {
        CadastrosPedidoBanco::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be tested here before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        RegistraPedidos();
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even after a skipped SetUp, so these names may be removed
        // without having been registered.
        for (const char* classe : {"TFrmEntregas", "TFrmPedidos", "TFrmReimpressao", "TFrmcdTamanhoPizza",
                                   "TFrmCdBairro", "TFrmCdMesas", "TFrmcdPrecoTamanhoPizza"})
            RegistroFilhas::remove(QString::fromLatin1(classe));
        CadastrosPedidoBanco::TearDown();
    }
};

TEST_F(BdMenuCadastrosPedido, ItensAbremAsJanelasEVoltamAoFechar)
{
    concedeTag("801");
    gPermissoes[1][Permissoes::Tag] = QStringLiteral("811");
    gPermissoes[1][Permissoes::Visualizar] = QStringLiteral("X");
    RespostasMensagem respostas;
    auto frame = std::make_unique<TFormPrincipal>();
    frame->aoTerminar = [] {};
    frame->show();
    const struct {
        const char* item;
        const char* titulo;
    } casos[] = {{"MiBairros", "Cadastro de Bairros"},
                 {"MiMesas", "Cadastro de Mesas"},
                 {"miPrecoTamanhoPizzas", "Preço por tamanho das pizzas"}};
    for (const auto& c : casos) {
        QAction* item = frame->acao(QString::fromLatin1(c.item));
        ASSERT_NE(item, nullptr) << c.item;
        item->trigger();
        QMdiSubWindow* sub = frame->areaFilhas()->activeSubWindow();
        ASSERT_NE(sub, nullptr) << c.item;
        QWidget* janela = sub->widget();
        EXPECT_TRUE(qobject_cast<TFrmCadPedido*>(janela)) << c.item;
        EXPECT_EQ(janela->windowTitle(), QString::fromUtf8(c.titulo));
        EXPECT_FALSE(item->isEnabled()) << c.item;
        static_cast<TFrmMdCadastro*>(janela)->BtnMdSairClick();
        // No event loop runs in the test, so the closed window's deferred deletion is delivered by
        // hand; the checks that follow depend on it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(item->isEnabled()) << c.item;
    }
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
    EXPECT_EQ(frame->findChild<TFrmCadPedido*>(), nullptr);
}

TEST_F(BdMenuCadastrosPedido, MesasSemDireitoDeVerNaoAbre)
{
    // The right listed here is the one withheld: the tag is granted without viewing, hence the
    // refusal expected below.
    concedeTag("811", {Permissoes::Visualizar});
    RespostasMensagem respostas;
    auto frame = std::make_unique<TFormPrincipal>();
    frame->aoTerminar = [] {};
    frame->show();
    frame->acao(QStringLiteral("MiMesas"))->trigger();
    EXPECT_EQ(frame->findChild<TFrmCdMesas*>(), nullptr);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Acesso Negado!"));
    EXPECT_TRUE(frame->acao(QStringLiteral("MiMesas"))->isEnabled());
}

}  // namespace
