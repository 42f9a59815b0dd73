// The previews of the templates, offscreen: full screen and on top for
// TFrmMdRel, a normal window for TFrmRelModelo, and every open preview
// maximised by a TFrmMdRel run.
#include "platform/PreviaRelatorio.h"
#include "shell/RelatoriosBanco.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

class BdPreviasRelatorio : public RelatoriosBanco {
protected:
    void SetUp() override
    {
        RelatoriosBanco::SetUp();
        // A skip or fatal failure inside the base SetUp only leaves that function, so it is tested
        // here before loja() relies on what the base prepared.
        if (IsSkipped() || HasFatalFailure()) return;
        loja(QStringLiteral("PIZZARIA BOA MASSA"));
    }

    // Each preview opened is handed to `aoAbrir`, then closed.
    void respondePrevias(const std::function<void(PreviaRelatorio&)>& aoAbrir)
    {
        // The responder is called while the dialog is open, so aoAbrir sees a live preview. It
        // holds its own copy of aoAbrir because it is used after respondePrevias has returned.
        // Dialogs of other kinds are rejected without reaching aoAbrir.
        Dialogos::instalaRespondedor([aoAbrir](QDialog* d) {
            if (auto* p = qobject_cast<PreviaRelatorio*>(d)) aoAbrir(*p);
            return int(QDialog::Rejected);
        });
    }
};

}  // namespace

TEST_F(BdPreviasRelatorio, EstadoDaJanelaDeCadaModelo)
{
    struct Visto {
        bool maximizada = false;
        bool noTopo = false;
        bool salvar = false;
    };
    Visto visto;
    respondePrevias([&visto](PreviaRelatorio& p) {
        visto.maximizada = p.windowState() & Qt::WindowMaximized;
        visto.noTopo = p.windowFlags() & Qt::WindowStaysOnTopHint;
        visto.salvar = p.findChild<QWidget*>(QStringLiteral("BtnSalvar"))->isEnabled();
    });

    TFrmRelTeste mdRel;
    mdRel.QRMdRel.previa();
    EXPECT_TRUE(visto.maximizada);
    EXPECT_TRUE(visto.noTopo);
    EXPECT_TRUE(visto.salvar);

    // Cleared before the next report, so values left by the previous preview cannot satisfy the
    // checks below.
    visto = {};
    TformMDRel3 rel3;
    rel3.QuickRep1.previa();
    EXPECT_TRUE(visto.maximizada);
    EXPECT_TRUE(visto.noTopo);
    EXPECT_TRUE(visto.salvar);

    visto = {};
    TFrmRelModeloTeste modelo;
    modelo.QuickReport.previa();
    EXPECT_FALSE(visto.maximizada);
    EXPECT_FALSE(visto.noTopo);
    EXPECT_FALSE(visto.salvar);  // no file format unless the descendant adds one
}

TEST_F(BdPreviasRelatorio, ExecucaoDeTFrmMdRelMaximizaTodasAsPrevias)
{
    TFrmRelModeloTeste modelo;
    TFrmRelTeste mdRel;
    QPointer<PreviaRelatorio> previaModelo;
    bool normalAntes = false;
    bool ambasMaximizadas = false;
    respondePrevias([&](PreviaRelatorio& p) {
        // The responder is re-entered. The first call records the template's preview and opens the
        // second report from inside itself; the nested call finds previaModelo set and goes on to
        // the check below, while the first preview is still open.
        if (!previaModelo) {
            previaModelo = &p;
            p.show();
            normalAntes = !(p.windowState() & Qt::WindowMaximized);
            mdRel.QRMdRel.previa();  // a second report opened over the first
            return;
        }
        ambasMaximizadas = (p.windowState() & Qt::WindowMaximized) && (previaModelo->windowState() & Qt::WindowMaximized);
    });
    modelo.QuickReport.previa();
    EXPECT_TRUE(normalAntes);
    EXPECT_TRUE(ambasMaximizadas);
    EXPECT_EQ(mdRel.execucoes, 1);
}

TEST_F(BdPreviasRelatorio, ExecucaoDeTFrmRelModeloNaoMexeNasPrevias)
{
    TFrmRelModeloTeste modelo;
    bool normal = false;
    respondePrevias([&](PreviaRelatorio& p) {
        p.show();
        // Runs the report without a preview of its own, while the preview of `outro` is open, so
        // the window state read next shows whether that run touched it.
        modelo.QuickReport.executa();
        normal = !(p.windowState() & Qt::WindowMaximized);
    });
    TFrmRelModeloTeste outro;
    outro.QuickReport.previa();
    EXPECT_TRUE(normal);
}

TEST_F(BdPreviasRelatorio, RedimensionarOcupaATela)
{
    QWidget janela;
    janela.resize(300, 200);
    janela.move(120, 80);
    janela.show();
    TFrmMdRel::Redimensionar(&janela);
    // geometry() is the whole screen, including the strip a taskbar would take, which
    // availableGeometry() would leave out.
    const QRect tela = janela.screen()->geometry();
    EXPECT_EQ(janela.pos(), tela.topLeft());
    EXPECT_EQ(janela.size(), tela.size());
}
