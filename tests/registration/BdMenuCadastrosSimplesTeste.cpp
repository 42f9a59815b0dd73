// The menu items of the regions and job titles windows open them (after the
// view right of their items), grey themselves while they are open and come
// back when they close; the windows' help contexts.
#include "CadastrosSimplesBanco.h"
#include "registration/FrmCdCargos.h"
#include "registration/FrmCdRegioes.h"
#include "registration/RegistroCadastros.h"
#include "shell/FrmPrincipal.h"
#include "shell/RegistroBuscas.h"
#include "shell/RegistroFilhas.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

namespace {

// Registers the windows before each test and removes them afterwards, since the registries are
// reached through static calls and would carry their entries into other tests.
class BdMenuCadastrosSimples : public CadastrosSimplesBanco {
protected:
    void SetUp() override
    {
        CadastrosSimplesBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        RegistraCadastros();
    }
    // The entries are removed by class name, three child windows and one search. A window added to
    // RegistraCadastros needs its name here as well.
    void TearDown() override
    {
        for (const char* classe : {"TFrmCdCliente", "TFrmCdRegioes", "TFrmCdCargos"})
            RegistroFilhas::remove(QString::fromLatin1(classe));
        RegistroBuscas::remove(QStringLiteral("TFrmCdTelefone"));
        CadastrosSimplesBanco::TearDown();
    }
};

TEST_F(BdMenuCadastrosSimples, ItensAbremAsJanelasEVoltamAoFechar)
{
    concedeTag("116");
    // concedeTag fills row 0 only, so the second item's right is written by hand into row 1.
    // Viewing alone is enough to open a window.
    gPermissoes[1][Permissoes::Tag] = QStringLiteral("102");
    gPermissoes[1][Permissoes::Visualizar] = QStringLiteral("X");
    RespostasMensagem respostas;
    auto frame = std::make_unique<TFormPrincipal>();
    frame->aoTerminar = [] {};
    frame->show();
    const struct {
        const char* item;
        const char* titulo;
    } casos[] = {{"MiRegiao", "Cadastro de regiões"}, {"MiCargos", "Cadastro de cargos dos funcionários"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.item);
        QAction* item = frame->acao(QString::fromLatin1(c.item));
        ASSERT_NE(item, nullptr);
        item->trigger();
        QMdiSubWindow* sub = frame->areaFilhas()->activeSubWindow();
        ASSERT_NE(sub, nullptr);
        // Both windows share this base class, which lets one loop check them through the same
        // members.
        auto* janela = qobject_cast<TFrmCadSimples*>(sub->widget());
        ASSERT_NE(janela, nullptr);
        EXPECT_EQ(janela->windowTitle(), QString::fromUtf8(c.titulo));
        EXPECT_FALSE(item->isEnabled());
        EXPECT_FALSE(janela->BtnMdImprimir->isVisible());
        EXPECT_FALSE(janela->PgCtrolMdCadastro->isTabVisible(2));
        janela->BtnMdSairClick();
        // Closing only schedules the window's deletion, and no event loop runs here to carry it
        // out. Delivering it by hand completes the close before the item is checked; janela must
        // not be used after this.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(item->isEnabled());
    }
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
}

TEST_F(BdMenuCadastrosSimples, SemDireitoDeVerNaoAbre)
{
    // Row 0 has 116 without the view right and no row has 102, so a missing right and a missing
    // item are both refused.
    concedeTag("116", {Permissoes::Visualizar});
    RespostasMensagem respostas;
    auto frame = std::make_unique<TFormPrincipal>();
    frame->aoTerminar = [] {};
    frame->show();
    for (const char* item : {"MiRegiao", "MiCargos"}) {
        SCOPED_TRACE(item);
        frame->acao(QString::fromLatin1(item))->trigger();
        EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Acesso Negado!"));
        EXPECT_TRUE(frame->acao(QString::fromLatin1(item))->isEnabled());
    }
    // The refusal comes before any window is created, not after one was hidden.
    EXPECT_EQ(frame->findChild<TFrmCadSimples*>(), nullptr);
}

// Asking for help calls the handler twice, first with 0 and then with 14, and the order counts.
// The window needs neither the main form nor to be shown.
TEST_F(BdMenuCadastrosSimples, AjudaDosCargosNoContexto14)
{
    QList<int> contextos;
    TFrmCdCargos cargos;
    cargos.abreAjuda = [&](int contexto) { contextos << contexto; };
    cargos.Help1Click();
    EXPECT_EQ(contextos, (QList<int>{0, 14}));
}

}  // namespace
