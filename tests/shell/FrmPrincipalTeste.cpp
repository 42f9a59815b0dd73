/*
 * Drives the real main window with synthetic Qt events and checks what the user would see: the
 * closing question, tool bar, status panels, child window menu, about box, site link and hint. The
 * fixture builds and shows a new window for each of its tests and replaces the callbacks for
 * ending the program and opening an address with a counter and a list. A local RespostasMensagem
 * records message boxes and answers them from a queue, so replies have to be queued before the
 * action that asks. Tests outside the fixture cover the version text, the settings read from a
 * temporary installation folder and the files accepted as pictures.
 */
#include "core/EstadoLogin.h"
#include "core/Permissoes.h"
#include "shell/FrmPrincipal.h"
#include "shell/Sobre.h"
#include "fixtures/Respostas.h"

#include <QToolBar>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRegularExpression>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

class FrmPrincipalTeste : public ::testing::Test {
protected:
    // The login counter and the permission table are globals, so they are reset before the window
    // is built. A failed ASSERT here makes the framework skip the test body, which keeps tests
    // from clicking in a window that never appeared.
    void SetUp() override
    {
        gTentativasLogin = 0;
        LimpaPermissoes();
        frame = std::make_unique<TFormPrincipal>();
        frame->aoTerminar = [this] { ++terminou; };
        frame->abreEndereco = [this](const QUrl& u) { enderecos << u; };
        // Wide enough for the four status panels at full width: 75 + 600 + 350 + 330 = 1355 of
        // 1600 pixels.
        frame->resize(1600, 900);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }
    void TearDown() override
    {
        // The callbacks write to terminou and enderecos, which are declared after frame and would
        // be destroyed before it. Releasing the window here keeps both alive while it goes.
        frame.reset();
        gTentativasLogin = 0;
    }

    template <typename T>
    T* achar(const char* nome) const
    {
        // Searches the whole tree below the window and gives null when no object has both this
        // name and this type, so callers check the result first.
        return frame->findChild<T*>(QString::fromLatin1(nome));
    }

    std::unique_ptr<TFormPrincipal> frame;
    int terminou = 0;
    QList<QUrl> enderecos;
};

}  // namespace

TEST_F(FrmPrincipalTeste, FecharPerguntaENaoMantemAJanela)
{
    RespostasMensagem respostas;
    // The reply is queued beforehand because close() asks and returns within the same call. A No
    // makes the window ignore the close event, which close() reports as false.
    respostas.respostas.enqueue(QMessageBox::No);
    EXPECT_FALSE(frame->close());
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Confirmação"));
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Tem certeza que deseja sair do sistema?"));
    EXPECT_EQ(respostas.exibidas.last().icone, Mensagem::Icone::Aviso);
    EXPECT_EQ(respostas.exibidas.last().botoes, QMessageBox::Yes | QMessageBox::No);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(terminou, 0);

    // "Sair" asks the same; Sim ends the program
    respostas.respostas.enqueue(QMessageBox::Yes);
    // The earlier box stays in the record, so one more question brings the count to 2.
    frame->acao(QStringLiteral("Sair1"))->trigger();
    EXPECT_EQ(respostas.exibidas.size(), 2);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(terminou, 1);
}

TEST_F(FrmPrincipalTeste, DepoisDaTerceiraFalhaDeLoginFechaSemPerguntar)
{
    RespostasMensagem respostas;
    // With the counter at 3 the question is skipped. No reply is queued, and the empty record
    // shows that none was needed, while the end callback still runs once.
    gTentativasLogin = 3;
    EXPECT_TRUE(frame->close());
    EXPECT_TRUE(respostas.exibidas.isEmpty());
    EXPECT_EQ(terminou, 1);
}

TEST_F(FrmPrincipalTeste, BotoesDaBarraSeguemSeusItens)
{
    struct Caso {
        const char* item;
        const char* botao;
    };
    for (const Caso& c : {Caso{"MiPedidos", "ToolButton9"}, Caso{"MiPedidoRapido", "ToolButton16"},
                          Caso{"MiClientes", "TbMiClientes"}}) {
        SCOPED_TRACE(c.item);
        QAction* item = frame->acao(QString::fromLatin1(c.item));
        auto* botao = achar<QToolButton>(c.botao);
        ASSERT_TRUE(item && botao);
        // The button holds the menu item itself as its default action. Text, enabled state and
        // clicks are therefore shared, and the checks below rely on that.
        EXPECT_EQ(botao->defaultAction(), item);
        EXPECT_EQ(botao->size(), QSize(41, 25));
        EXPECT_TRUE(botao->isEnabled());
        int cliques = 0;
        // Counted on the menu item, not on the button, so a count of 1 shows that the click went
        // through the item exactly once, even though the right was refused.
        QObject::connect(item, &QAction::triggered, [&] { ++cliques; });
        {
            RespostasMensagem respostas;  // a user without the right: refused
            QTest::mouseClick(botao, Qt::LeftButton);
            EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Acesso Negado!"));
        }
        EXPECT_EQ(cliques, 1);
        // Only the item is changed here; the button has to follow without being told.
        item->setEnabled(false);
        EXPECT_FALSE(botao->isEnabled());
        item->setText(QStringLiteral("Outro"));
        EXPECT_EQ(botao->text(), QStringLiteral("Outro"));
    }

    // the bar's order, separators included
    QStringList ordem;
    // Separators have no name worth comparing, so each becomes a dash and the joined string also
    // fixes how the buttons are grouped.
    for (QAction* a : frame->TBarFrmPrincpal()->actions()) ordem << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    EXPECT_EQ(ordem.join(u' '), QStringLiteral("MiClientes MiFornecedores MiProdutos MiBairros MiMesas - MiCaixa - "
                                               "MiPedidos MiPedidoRapido MiEntregas - MiUsuario MiConfigurar - Sair1"));
}

TEST_F(FrmPrincipalTeste, PaineisDeStatusEDica)
{
    const int larguras[4] = {75, 600, 350, 330};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(frame->painelStatus(i)->width(), larguras[i]) << i;
    EXPECT_EQ(frame->painelStatus(0)->text(), QStringLiteral("Vesk Vizeruvo"));
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Vesk Vizeruvo"));
    EXPECT_EQ(frame->ACBrBAL.porta, QStringLiteral("COM1"));

    // the long part of a hint goes to panel 1; the panels stay in place
    QStatusTipEvent dica(QStringLiteral("Curta|Cadastro de bairros das cidades."));
    // sendEvent delivers before it returns, so the panel can be read on the next line.
    QApplication::sendEvent(frame.get(), &dica);
    EXPECT_EQ(frame->painelStatus(1)->text(), QStringLiteral("Cadastro de bairros das cidades."));
    // A temporary message of QStatusBar hides the ordinary widgets of the bar while it shows. A
    // panel that stays visible shows that the hint does not go that way.
    EXPECT_TRUE(frame->painelStatus(0)->isVisible());
    // Without a bar character there is no short part, and the whole text is shown.
    QStatusTipEvent inteira(QStringLiteral("Fechar o sistema..."));
    QApplication::sendEvent(frame.get(), &inteira);
    EXPECT_EQ(frame->painelStatus(1)->text(), QStringLiteral("Fechar o sistema..."));

    // a narrow window keeps its own width instead of being widened by them
    frame->resize(800, 600);
    // The panels together want 1355 pixels. Layout requests are posted, so they have to be
    // processed before the width is read, or a later widening to that minimum would go unnoticed.
    QCoreApplication::processEvents();
    EXPECT_EQ(frame->width(), 800);
}

TEST_F(FrmPrincipalTeste, MenuJanelaArrumaEListaAsFilhas)
{
    QMdiArea* mdi = frame->areaFilhas();
    QMdiSubWindow* a = mdi->addSubWindow(new QLabel(QStringLiteral("a")));
    a->setWindowTitle(QStringLiteral("Cadastro de Clientes"));
    QMdiSubWindow* b = mdi->addSubWindow(new QLabel(QStringLiteral("b")));
    b->setWindowTitle(QStringLiteral("Pedidos"));
    a->show();
    b->show();

    QAction* horizontal = frame->acao(QStringLiteral("MiLadoHorizontal"));
    QAction* vertical = frame->acao(QStringLiteral("MiLadoVertical"));
    QAction* cascata = frame->acao(QStringLiteral("MiCascata"));
    // Cascade is the arrangement marked before anything has been chosen. The checks after each
    // trigger then show that marking one entry clears the one marked before.
    EXPECT_TRUE(cascata->isChecked());
    EXPECT_EQ(horizontal->text(), QStringLiteral("Lado a Lado &Horizontalmente"));
    EXPECT_EQ(vertical->text(), QStringLiteral("Lado a Lado &Verticalmente"));
    EXPECT_EQ(cascata->text(), QStringLiteral("&Cascata"));

    // The viewport is the area that children can fill, without the frame of the MDI area, so tiled
    // sizes are compared with it.
    const QRect area = mdi->viewport()->rect();
    horizontal->trigger();
    EXPECT_TRUE(horizontal->isChecked());
    EXPECT_FALSE(cascata->isChecked());
    EXPECT_EQ(a->width(), area.width());
    EXPECT_EQ(b->width(), area.width());
    // The children touch without gap or overlap: with the first at y 0 and 300 high, the second
    // starts at y 300.
    EXPECT_EQ(b->y(), a->y() + a->height());

    vertical->trigger();
    EXPECT_TRUE(vertical->isChecked());
    EXPECT_FALSE(horizontal->isChecked());
    EXPECT_EQ(a->height(), area.height());
    // The same rule sideways: both children take the full height, and the second starts at the x
    // where the first ends.
    EXPECT_EQ(b->x(), a->x() + a->width());

    cascata->trigger();
    EXPECT_TRUE(cascata->isChecked());
    // Cascading promises no exact offset here, only that one child does not cover the other at the
    // same position.
    EXPECT_NE(a->pos(), b->pos());

    // the open children are listed in the same menu
    QMenu* janela = frame->MiJanela();
    EXPECT_EQ(janela->title(), QStringLiteral("&Janela"));
    // Emitted by hand so that entries filled in as the menu opens are there, without a popup that
    // would wait for the user.
    Q_EMIT janela->aboutToShow();
    QStringList textos;
    for (QAction* acao : janela->actions()) textos << acao->text();
    // The number is the shortcut key and follows the order in which the children were added; the
    // rest is the caption of the child window.
    EXPECT_TRUE(textos.contains(QStringLiteral("&1 Cadastro de Clientes")));
    EXPECT_TRUE(textos.contains(QStringLiteral("&2 Pedidos")));
}

TEST_F(FrmPrincipalTeste, SobreAbreSemModalEFechaAoClicar)
{
    frame->acao(QStringLiteral("MiSobre"))->trigger();
    QPointer<TfrmSobre> sobre;
    // The action hands nothing back, so the box is looked for among the visible top-level widgets.
    // The QPointer turns null by itself once the box is deleted.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<TfrmSobre*>(w); s && s->isVisible()) sobre = s;
    ASSERT_TRUE(sobre);
    EXPECT_FALSE(sobre->isModal());
    EXPECT_TRUE(sobre->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(sobre->LblData()->text().isEmpty());
    EXPECT_FALSE(sobre->LblUltCompilacao()->text().isEmpty());

    QTest::mouseClick(sobre->findChild<QWidget*>(QStringLiteral("Image1")), Qt::LeftButton);
    // A deferred delete waits for control to return to an event loop, which a test body does not
    // do. Sending those events by hand runs it now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sobre.isNull());  // closing freed it
}

TEST_F(FrmPrincipalTeste, LinkDoSiteAbreOEnderecoESublinhaAoPassar)
{
    auto* link = achar<QLabel>("lblLinkSite");
    ASSERT_TRUE(link);
    EXPECT_EQ(link->toolTip(), QStringLiteral("Clique aqui para ir ao nosso site"));
    EXPECT_EQ(achar<QLabel>("imgQRCode")->toolTip(), QStringLiteral("Acesse o nosso site."));

    // at the lower right corner of the client area
    const QWidget* area = frame->areaFilhas()->viewport();
    // Both coordinates have to lie past the middle while the far edges stay inside the area, which
    // places the label in the lower right quarter without fixing exact margins.
    EXPECT_GT(link->x(), area->width() / 2);
    EXPECT_GT(link->y(), area->height() / 2);
    EXPECT_LE(link->geometry().right(), area->width());
    EXPECT_LE(link->geometry().bottom(), area->height());

    QTest::mouseClick(link, Qt::LeftButton);
    frame->acao(QStringLiteral("SiteCorvaneInformtica1"))->trigger();
    ASSERT_EQ(enderecos.size(), 2);
    // Label and menu entry are two ways to one address. Comparing host() with the label text shows
    // that the host name ends up as the authority of the URL and not as a plain path.
    EXPECT_EQ(enderecos[0], enderecos[1]);
    EXPECT_EQ(enderecos[0].host(), link->text());

    // Enter and leave events are sent directly, so the outcome does not depend on where the real
    // mouse pointer is.
    QEnterEvent entra(QPointF(1, 1), QPointF(1, 1), link->mapToGlobal(QPointF(1, 1)));
    QApplication::sendEvent(link, &entra);
    EXPECT_TRUE(link->font().underline());
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    QEvent sai(QEvent::Leave);
    QApplication::sendEvent(link, &sai);
    EXPECT_FALSE(link->font().underline());
    EXPECT_EQ(link->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(FrmPrincipalTeste, DicaDeUmControleAbaixoDele)
{
    QWidget* controle = achar<QWidget>("lblLinkSite");
    QWidget* dica = frame->RevealHint(controle);
    ASSERT_TRUE(dica);
    EXPECT_TRUE(dica->isVisible());
    // The hint lines up with the left edge of the control, 6 pixels below it. A control 20 pixels
    // high whose top is at screen y 500 gets its hint at y 526.
    EXPECT_EQ(dica->pos(), controle->mapToGlobal(QPoint(0, controle->height() + 6)));
    // Takes the pointer by reference and clears it, so the caller is not left holding a hint that
    // is gone.
    frame->RemoveHint(dica);
    EXPECT_EQ(dica, nullptr);
}

TEST(FrmPrincipalVersao, QuatroNumerosDoBuild)
{
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$"))
                    .match(TFormPrincipal::GetVersaoArq())
                    .hasMatch())
        << TFormPrincipal::GetVersaoArq().toStdString();
}

TEST(FrmPrincipalAjustes, EnderecoContatoEQRCodeDaInstalacao)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // The environment belongs to the whole process, so the old value is kept and put back at the
    // end. An empty value counts as not set.
    const QByteArray antes = qgetenv("VESK_PASTA");
    qputenv("VESK_PASTA", pasta.path().toLocal8Bit());
    QPixmap qr(60, 60);
    qr.fill(Qt::black);
    ASSERT_TRUE(qr.save(pasta.filePath(QStringLiteral("qr.png"))));
    QFile ini(pasta.filePath(QStringLiteral("Corvane.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The picture is given by name only and is found in the folder of the settings file. The
    // contact line repeats the host name, yet the label has to show just the value of Site.
    ini.write("[VESK]\r\nSite=loja.exemplo.com.br\r\nContato=(19) 3232-0000 loja.exemplo.com.br\r\nQRCode=qr.png\r\n");
    // Closing writes out the buffered bytes before the window reads the file.
    ini.close();

    {
        // Built only after the variable, the picture and the settings are in place. The inner
        // scope destroys the window before the variable changes back.
        TFormPrincipal frame;
        QList<QUrl> abertos;
        frame.abreEndereco = [&](const QUrl& u) { abertos << u; };
        frame.show();
        auto* link = frame.findChild<QLabel*>(QStringLiteral("lblLinkSite"));
        auto* img = frame.findChild<QLabel*>(QStringLiteral("imgQRCode"));
        EXPECT_EQ(link->text(), QStringLiteral("loja.exemplo.com.br"));
        EXPECT_TRUE(img->isVisible());
        // The picture keeps its own 60 by 60 pixels and is not scaled.
        EXPECT_EQ(img->pixmap().size(), QSize(60, 60));
        EXPECT_LT(img->geometry().bottom(), link->y());  // just above the address
        QTest::mouseClick(img, Qt::LeftButton);
        ASSERT_EQ(abertos.size(), 1);
        EXPECT_EQ(abertos[0].host(), QStringLiteral("loja.exemplo.com.br"));
    }
    if (antes.isEmpty()) qunsetenv("VESK_PASTA");
    else qputenv("VESK_PASTA", antes);
}

// A FIFO named as the background picture held the start for good: opening it
// waits for a writer. Should the program open it, this writer comes after a
// while and says it found a reader there, so the test fails instead of
// hanging.
class EscritorAtrasado {
public:
    explicit EscritorAtrasado(const QString& fila) : m_nome(QFile::encodeName(fila))
    {
        // Started in the body, when the mutex, the condition and both flags already exist, since
        // the thread uses them at once.
        m_fio = std::thread([this] {
            std::unique_lock l(m_mutex);
            if (m_cv.wait_for(l, std::chrono::seconds(60), [this] { return m_fim; })) return;
            // a writer's open that does not wait succeeds only with a reader
            const int fd = ::open(m_nome.constData(), O_WRONLY | O_NONBLOCK);
            // With O_NONBLOCK, opening a FIFO for writing fails at once when nobody reads it, so a
            // valid descriptor means that a reader was there. The open also releases a reader
            // blocked in its own open.
            m_leitor = fd >= 0;
            if (fd >= 0) ::close(fd);
        });
    }
    // Needed for tests that leave early through an ASSERT: destroying a std::thread that is still
    // joinable ends the process.
    ~EscritorAtrasado() { termina(); }

    // Ends the writer (at once unless it already came) and says whether it
    // found the program waiting to read the FIFO.
    bool achouLeitor()
    {
        // Joining first makes the plain read of m_leitor valid, because the thread can no longer
        // write to it.
        termina();
        return m_leitor;
    }

private:
    void termina()
    {
        // After the first join the thread is no longer joinable, so the destructor can follow
        // achouLeitor() without effect.
        if (!m_fio.joinable()) return;
        {
            // The flag changes under the mutex, so the thread cannot miss it between testing the
            // predicate and going to sleep. If it has not started waiting yet, the predicate ends
            // the wait at once.
            std::lock_guard l(m_mutex);
            m_fim = true;
        }
        m_cv.notify_one();
        m_fio.join();
    }

    QByteArray m_nome;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_fim = false;
    bool m_leitor = false;
    std::thread m_fio;
};

TEST(FrmPrincipalAjustes, FiguraSoDeArquivoComumDeTamanhoRazoavel)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString png = pasta.filePath(QStringLiteral("fundo.png"));
    QPixmap p(40, 30);
    p.fill(Qt::darkRed);
    ASSERT_TRUE(p.save(png));
    // a picture decoders read whole, trailing bytes ignored, in a file of 21 MB
    const QString grande = pasta.filePath(QStringLiteral("grande.png"));
    ASSERT_TRUE(QFile::copy(png, grande));
    ASSERT_TRUE(QFile::resize(grande, 21 * 1024 * 1024));
    // Shows that Qt itself can decode the file of 22,020,096 bytes, so a null picture further down
    // comes from a refusal and not from a damaged image.
    ASSERT_FALSE(QPixmap(grande).isNull());
    const QString fila = pasta.filePath(QStringLiteral("fila.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fila).constData(), 0600), 0);

    struct Caso {
        QString arquivo;
        QSize tamanho;
    };
    // Only the small PNG gives a picture. The large file, the FIFO, the directory, the missing
    // file and the empty name all have to give a null one.
    const Caso casos[] = {
        {png, QSize(40, 30)},
        {grande, QSize()},
        {fila, QSize()},
        {pasta.path(), QSize()},
        {pasta.filePath(QStringLiteral("falta.png")), QSize()},
        {QString(), QSize()},
    };
    // Started after mkfifo, so the name exists, and before the loop, so a blocked read has someone
    // to release it.
    EscritorAtrasado escritor(fila);
    for (const Caso& c : casos) {
        const QPixmap figura = Programa::figura(c.arquivo);
        // A null QPixmap reports 0 by 0, while a default QSize is -1 by -1, so null is translated
        // before the comparison.
        EXPECT_EQ(figura.isNull() ? QSize() : figura.size(), c.tamanho) << c.arquivo.toStdString();
    }
    EXPECT_FALSE(escritor.achouLeitor()) << "the FIFO was opened";
}
