// The wait window shown and closed by the store facade, offscreen.
#include "core/FrmAguarde.h"
#include "core/ThreadAguardar.h"
#include "domain/NEGLoja.h"
#include "fixtures/Respostas.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// TearDown destroys the window first, because its thread runs until then and may still use the
// period, the observer and the picture source. These are static, so they are put back for the next
// test.
class FormAguardeTeste : public ::testing::Test {
protected:
    // A short period lets whole cycles of frames go by quickly.
    void SetUp() override { TThreadAguarde::definePeriodoMs(2); }
    void TearDown() override
    {
        TNEGLoja::destruirFormAguarde();
        TformAguarde::defineFonteQuadros({});
        TThreadAguarde::defineObservadorQuadros({});
        TThreadAguarde::definePeriodoMs(50);
    }

    // The facade keeps the window, so callers must not delete it. A function that returns a value
    // can't use ASSERT, so callers check the pointer themselves before using it.
    static TformAguarde* cria()
    {
        TNEGLoja::criarFormAguarde();
        TformAguarde* janela = TNEGLoja::formAguarde();
        EXPECT_NE(janela, nullptr);
        return janela;
    }
    // Finds the label by its object name; like cria, it may return null after reporting the
    // failure.
    static QLabel* rotulo(TformAguarde* janela, const char* nome)
    {
        auto* l = janela->findChild<QLabel*>(QString::fromLatin1(nome));
        EXPECT_NE(l, nullptr) << nome;
        return l;
    }
};

TEST_F(FormAguardeTeste, MostraAJanelaPequenaSemDonoENaoModal)
{
    TformAguarde* janela = cria();
    ASSERT_NE(janela, nullptr);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(janela->size(), QSize(105, 105));
    EXPECT_EQ(janela->parentWidget(), nullptr);
    EXPECT_EQ(janela->windowModality(), Qt::NonModal);
    EXPECT_TRUE(janela->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(janela->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Palette and fill flag are checked as properties; no pixels are compared, so the result
    // doesn't depend on how the platform draws.
    EXPECT_EQ(janela->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_TRUE(janela->autoFillBackground());
    EXPECT_EQ(janela->geometry().center(), QGuiApplication::primaryScreen()->availableGeometry().center());

    QLabel* aguarde = rotulo(janela, "Label1");
    ASSERT_NE(aguarde, nullptr);
    EXPECT_EQ(aguarde->text(), QStringLiteral("Aguarde..."));
    EXPECT_TRUE(aguarde->isVisible());
    QLabel* imagem = rotulo(janela, "Image1");
    ASSERT_NE(imagem, nullptr);
    EXPECT_EQ(imagem->geometry(), janela->rect());  // the picture fills the window
    ASSERT_NE(janela->threadAguarde(), nullptr);
    EXPECT_TRUE(janela->threadAguarde()->isRunning());
}

// Frames 1 to 9 in order, then from 1 again, each a picture of its own.
TEST_F(FormAguardeTeste, QuadrosDeUmANoveEDeNovoDoUm)
{
    TformAguarde* janela = cria();
    ASSERT_NE(janela, nullptr);
    QLabel* imagem = rotulo(janela, "Image1");
    ASSERT_NE(imagem, nullptr);
    // Both lists grow in the same slot, so one index gives a frame's number and its picture. The
    // image is taken at once because the next frame replaces the label's pixmap.
    QList<int> numeros;
    QList<QImage> figuras;
    QObject::connect(janela, &TformAguarde::quadroMostrado, janela, [&](int n) {
        numeros << n;
        figuras << imagem->pixmap().toImage();
    });
    // Two whole cycles and three frames more, so the return to 1 is seen twice. The wait processes
    // events, which lets the frames reach the window.
    ASSERT_TRUE(QTest::qWaitFor([&] { return numeros.size() >= 2 * TformAguarde::Quadros + 3; }, 60000));

    for (int i = 0; i < numeros.size(); ++i) {
        // With nine frames, i = 0 gives 1, i = 8 gives 9 and i = 9 gives 1 again. The first frame
        // noted must be 1, so the connection has to be made before events are processed.
        EXPECT_EQ(numeros[i], i % TformAguarde::Quadros + 1) << i;
        EXPECT_FALSE(figuras[i].isNull()) << i;
    }
    // Compares each picture with its twin one cycle later and with those after it in the same
    // cycle, so each pair is tried once.
    for (int a = 0; a < TformAguarde::Quadros; ++a) {
        EXPECT_EQ(figuras[a], figuras[a + TformAguarde::Quadros]) << a + 1;  // the same frame in the next cycle
        for (int b = a + 1; b < TformAguarde::Quadros; ++b) EXPECT_NE(figuras[a], figuras[b]) << a + 1 << " e " << b + 1;
    }
}

TEST_F(FormAguardeTeste, DestruirEncerraALinhaDentroDeUmCiclo)
{
    // Slower than the fixture's 2 ms, so that the stop is asked for while a cycle is still under
    // way.
    TThreadAguarde::definePeriodoMs(30);
    // the frames the thread sends once asked to stop (read after it ended)
    QList<int> aposPedido;
    // isInterruptionRequested answers for the thread that calls it, so this relies on the observer
    // being run by the waiting thread itself.
    TThreadAguarde::defineObservadorQuadros([&aposPedido](int quadro) {
        if (QThread::currentThread()->isInterruptionRequested()) aposPedido << quadro;
    });
    TformAguarde* janela = cria();
    ASSERT_NE(janela, nullptr);
    QSignalSpy quadros(janela, &TformAguarde::quadroMostrado);
    ASSERT_TRUE(QTest::qWaitFor([&] { return quadros.count() >= 1; }, 60000));

    // QPointer turns null when its object is deleted; a plain pointer would dangle and could tell
    // nothing.
    const QPointer<TThreadAguarde> thread = janela->threadAguarde();
    const QPointer<TformAguarde> vigia = janela;
    ASSERT_TRUE(thread && thread->isRunning());
    TNEGLoja::destruirFormAguarde();
    // asked to stop in the middle of a cycle, it ends with that cycle: what
    // it sent afterwards is the rest of one cycle, up to its last frame
    QList<int> restoDoCiclo;
    // Builds the expected tail from its length alone. If the stop came after frame 3, six frames
    // follow and q runs from 9 - 6 + 1 = 4 to 9. With none noted, q starts at 10 and the list
    // stays empty. Ten or more would start at 0 or below, which no frame has, and the comparison
    // fails.
    for (int q = TformAguarde::Quadros - int(aposPedido.size()) + 1; q <= TformAguarde::Quadros; ++q)
        restoDoCiclo << q;
    EXPECT_EQ(aposPedido, restoDoCiclo);
    EXPECT_TRUE(thread.isNull());  // freed: a running QThread cannot be
    EXPECT_TRUE(vigia.isNull());
    EXPECT_EQ(TNEGLoja::formAguarde(), nullptr);
}

TEST_F(FormAguardeTeste, CriarDeNovoComecaOutraLinha)
{
    TformAguarde* primeira = cria();
    ASSERT_NE(primeira, nullptr);
    const QPointer<TThreadAguarde> antiga = primeira->threadAguarde();
    TNEGLoja::destruirFormAguarde();
    // The first thread must be gone before the second window is made, so the two never overlap.
    EXPECT_TRUE(antiga.isNull());

    TformAguarde* segunda = cria();
    ASSERT_NE(segunda, nullptr);
    ASSERT_NE(segunda->threadAguarde(), nullptr);
    EXPECT_TRUE(segunda->threadAguarde()->isRunning());
    // A running thread could still be idle; a frame that arrives shows the new one is at work.
    QSignalSpy quadros(segunda, &TformAguarde::quadroMostrado);
    EXPECT_TRUE(QTest::qWaitFor([&] { return quadros.count() >= 1; }, 60000));
}

// A second window asked for while one is open replaces it: none is left on
// top with its thread running.
TEST_F(FormAguardeTeste, CriarComUmaAbertaFechaAAnterior)
{
    TformAguarde* primeira = cria();
    const QPointer<TformAguarde> vigia = primeira;
    const QPointer<TThreadAguarde> thread = primeira->threadAguarde();
    TformAguarde* segunda = cria();
    // Checked through the QPointers, since a new window may get the old one's address. No events
    // are processed in between, so the replacement has to happen within the call.
    EXPECT_TRUE(vigia.isNull());
    EXPECT_TRUE(thread.isNull());
    EXPECT_EQ(TNEGLoja::formAguarde(), segunda);
}

TEST_F(FormAguardeTeste, SemOsQuadrosSoOAguarde)
{
    // A source that answers each name with a null pixmap, and notes what was asked, stands for
    // missing pictures.
    QStringList pedidos;
    TformAguarde::defineFonteQuadros([&pedidos](const QString& nome) {
        pedidos << nome;
        return QPixmap();
    });
    RespostasMensagem respostas;
    TformAguarde* janela = cria();
    ASSERT_NE(janela, nullptr);
    QSignalSpy quadros(janela, &TformAguarde::quadroMostrado);
    // The frames keep being announced without pictures; a full cycle gives a late failure time to
    // show.
    ASSERT_TRUE(QTest::qWaitFor([&] { return quadros.count() >= TformAguarde::Quadros; }, 60000));

    EXPECT_EQ(pedidos.mid(0, 3), (QStringList{QStringLiteral("Bitmap_1"), QStringLiteral("Bitmap_2"), QStringLiteral("Bitmap_3")}));
    QLabel* imagem = rotulo(janela, "Image1");
    ASSERT_NE(imagem, nullptr);
    EXPECT_TRUE(imagem->pixmap().isNull());
    QLabel* aguarde = rotulo(janela, "Label1");
    ASSERT_NE(aguarde, nullptr);
    EXPECT_TRUE(aguarde->isVisible());
    EXPECT_EQ(aguarde->text(), QStringLiteral("Aguarde..."));
    // The missing pictures must not raise a message to the user.
    EXPECT_TRUE(respostas.exibidas.isEmpty());
}

TEST_F(FormAguardeTeste, DestruirSemJanelaNadaFaz)
{
    RespostasMensagem respostas;
    // A window left open by another test would make the calls below do real work.
    ASSERT_EQ(TNEGLoja::formAguarde(), nullptr);
    TNEGLoja::destruirFormAguarde();
    TNEGLoja::destruirFormAguarde();
    EXPECT_EQ(TNEGLoja::formAguarde(), nullptr);
    EXPECT_TRUE(respostas.exibidas.isEmpty());
}

// The window itself: closed at once after showing, its thread is gone; shown
// again, it starts a new one.
TEST_F(FormAguardeTeste, JanelaFechadaLogoAposMostrarEMostradaDeNovo)
{
    // Made directly, not through the facade, so TearDown doesn't destroy it; it goes with the
    // scope.
    TformAguarde janela;
    janela.show();
    ASSERT_NE(janela.threadAguarde(), nullptr);
    janela.close();
    // No events are processed between the calls, so close itself has to end the thread and clear
    // the pointer.
    EXPECT_EQ(janela.threadAguarde(), nullptr);
    janela.show();
    ASSERT_NE(janela.threadAguarde(), nullptr);
    // The test ends with this thread running, so destroying the window must stop it: Qt aborts
    // when a running QThread is destroyed.
    EXPECT_TRUE(janela.threadAguarde()->isRunning());
}

}  // namespace
