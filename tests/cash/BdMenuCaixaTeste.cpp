// The main menu's "Caixa..." opens the cash window once registered: one at a
// time, the item greyed while it is open and enabled again when it closes.
#include "CaixaBanco.h"
#include "cash/RegistroCaixa.h"
#include "shell/FrmPrincipal.h"
#include "shell/RegistroFilhas.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class BdMenuCaixa : public CaixaBanco {
protected:
    void SetUp() override
    {
        CaixaBanco::SetUp();
        // A skip or fatal failure in the base only ends the base's own SetUp, so it must be tested
        // here before anything touches the database or builds the frame.
        if (IsSkipped() || HasFatalFailure()) return;
        RegistraCaixa();
        frame = std::make_unique<TFormPrincipal>();
        frame->aoTerminar = [] {};
        frame->resize(1600, 900);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }
    void TearDown() override
    {
        {
            // The responder lives just as long as the frame's destruction, so a message raised
            // while windows close meets it, and it is gone before the base tears down.
            RespostasMensagem fecha;
            frame.reset();
        }
        RegistroFilhas::remove(QStringLiteral("TFrmCaixa"));
        CaixaBanco::TearDown();
    }
    QList<QMdiSubWindow*> filhas() const { return frame->areaFilhas()->subWindowList(); }
    static void liberaFechadas()
    {
        // Closed windows leave as DeferredDelete events, which processEvents alone does not
        // deliver outside a running loop, so they are sent by hand; three rounds cover work that
        // one deletion posts for the next.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

    std::unique_ptr<TFormPrincipal> frame;
};

TEST_F(BdMenuCaixa, CaixaAbreUmaVezEOItemVoltaAoFechar)
{
    // The default right is to view; the other test grants nothing and gets the refusal.
    concede(QStringLiteral("32"));
    lancamento({});
    QAction* item = frame->acao(QStringLiteral("MiCaixa"));
    ASSERT_TRUE(item);
    item->trigger();
    ASSERT_EQ(filhas().size(), 1);
    auto* caixa = qobject_cast<TFrmCaixa*>(filhas().first()->widget());
    ASSERT_TRUE(caixa);
    EXPECT_EQ(RegistroFilhas::aberta<TFrmCaixa>(QStringLiteral("FrmCaixa")), caixa);
    EXPECT_EQ(caixa->LblListados->text(), QStringLiteral("Listados --> 1"));
    EXPECT_FALSE(item->isEnabled());

    caixa->BtnMdSair->click();
    liberaFechadas();
    EXPECT_TRUE(item->isEnabled());
    EXPECT_EQ(RegistroFilhas::aberta(QStringLiteral("FrmCaixa")), nullptr);

    // closed by its frame's close box
    item->trigger();
    ASSERT_EQ(filhas().size(), 1);
    EXPECT_FALSE(item->isEnabled());
    filhas().first()->close();
    liberaFechadas();
    EXPECT_TRUE(item->isEnabled());
    EXPECT_TRUE(filhas().isEmpty());
}

TEST_F(BdMenuCaixa, SemPermissaoDeVerOCaixaNaoAbre)
{
    // Declared before the trigger, because the refusal message is raised inside it.
    RespostasMensagem respostas;
    frame->acao(QStringLiteral("MiCaixa"))->trigger();
    EXPECT_TRUE(filhas().isEmpty());
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Acesso Negado!"));
}

}  // namespace
