/*
 * Exercises the window that lists a user's notices, from the selection by period and read state to
 * the click that shows a text and marks it as read. Each test stores its notices first, then opens
 * the window inside a main frame with Abre(), because the list is loaded on opening. After that it
 * changes a date, the filter or the selection, and compares the model, the memo or the stored
 * flag. The server date and the user code are shared state, which the fixture sets before the
 * frame exists and on which the expected rows depend.
 */
#include "core/EstadoLogin.h"
#include "shell/FrmMudancasSistemaTodas.h"
#include "shell/FrmPrincipal.h"
#include "fixtures/BancoLoja.h"
#include "fixtures/Respostas.h"

#include <QDateEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// The notices of user 7 (and one of user 8) around a server date of
// 10/03/2026, with the workstation's clock somewhere else entirely.
class BdFrmMudancasSistemaTodas : public BancoLoja {
protected:
    void SetUp() override
    {
        BancoLoja::SetUp();
        // A skip or fatal failure in the base only leaves the base's own function, so without this
        // test the set-up would go on without a usable database.
        if (IsSkipped() || HasFatalFailure()) return;
        relogioEm(QDateTime(QDate(2026, 3, 10), QTime(15, 0)));
        // The same code is the default user in aviso(), so notices belong to the logged-in user
        // unless a test says otherwise.
        gCodigoUsuario = "7";
        frame = std::make_unique<TFormPrincipal>();
        // With an empty end-of-program hook, closing the frame has no effect on the test process.
        frame->aoTerminar = [] {};
        frame->resize(1400, 900);
        frame->show();
    }
    void TearDown() override
    {
        frame.reset();
        // Deferred deletions wait for an event loop that is not running here, so they are
        // delivered by hand. This comes before the base's TearDown, so that widgets are destroyed
        // while the database fixture is still up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gCodigoUsuario.clear();
        BancoLoja::TearDown();
    }

    // A notice for a user; answers its MensagemUsuarios code.
    int aviso(int cdMensagem, const QDateTime& quando, const QString& texto, int cdUsuario = 7, bool lido = false)
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Mensagem (cdMensagem, dsSistema, dtAlteracao, dsAlteracao) "
                                "VALUES (:cd, :sis, :dt, :txt)"))
            .bind(QStringLiteral(":cd"), cdMensagem)
            .bind(QStringLiteral(":sis"), QStringLiteral("Vesk"))
            .bind(QStringLiteral(":dt"), quando)
            .bind(QStringLiteral(":txt"), texto)
            .exec();
        // The text and date belong to the notice, but the read flag belongs to the pair of notice
        // and user. The code returned is that of the pair, which is what lido() expects, not
        // cdMensagem.
        return Consulta(db())
            .sql(QStringLiteral("INSERT INTO MensagemUsuarios (cdMensagem, cdUsuario, lido) VALUES (:cd, :us, :lido) "
                                "RETURNING cdMensagemUsuarios"))
            .bind(QStringLiteral(":cd"), cdMensagem)
            .bind(QStringLiteral(":us"), cdUsuario)
            .bind(QStringLiteral(":lido"), lido)
            .execEscalar()
            .toInt();
    }
    // Reads the table and not the window's model, so it proves that the flag was really saved.
    int lido(int cdMensagemUsuarios)
    {
        return Consulta(db())
            .sql(QStringLiteral("SELECT lido FROM MensagemUsuarios WHERE cdMensagemUsuarios = :cd"))
            .bind(QStringLiteral(":cd"), cdMensagemUsuarios)
            .execEscalar()
            .toInt();
    }

    // Keeps the order of the rows, so comparing the result also checks the sorting.
    static QStringList textos(TFormMudancasSistemaTodas* w)
    {
        QStringList out;
        for (int i = 0; i < w->AdoQryConsulta->rowCount(); ++i)
            out << w->AdoQryConsulta->item(i, TFormMudancasSistemaTodas::ColMensagem)->text();
        return out;
    }

    // The rectangle is in viewport coordinates, hence the click on the viewport. It is valid only
    // for a row that is laid out, which is why the fixture shows the frame at a generous size. A
    // failed ASSERT here leaves this helper, not the calling test.
    static void clicaLinha(TFormMudancasSistemaTodas* w, int linha)
    {
        const QRect r = w->DBGrid1->visualRect(w->AdoQryConsulta->index(linha, TFormMudancasSistemaTodas::ColMensagem));
        ASSERT_TRUE(r.isValid());
        QTest::mouseClick(w->DBGrid1->viewport(), Qt::LeftButton, {}, r.center());
    }

    std::unique_ptr<TFormPrincipal> frame;
};

QDateTime em(int a, int m, int d, int h, int min = 0) { return QDateTime(QDate(a, m, d), QTime(h, min)); }

}  // namespace

TEST_F(BdFrmMudancasSistemaTodas, OPeriodoVaiDoServidorEIncluiODiaFinalInteiro)
{
    // The notices sit on the edges of the period 10/03/2025 to 10/03/2026. Midnight of the first
    // day is in and 23:59 of the day before is out; ten o'clock on the last day is in and the next
    // midnight is out. The fifth is within the period but belongs to user 8.
    aviso(1, em(2026, 3, 10, 10), QStringLiteral("Hoje às dez"));
    aviso(2, em(2025, 3, 10, 0), QStringLiteral("Primeiro dia do período"));
    aviso(3, em(2025, 3, 9, 23, 59), QStringLiteral("Véspera do período"));
    aviso(4, em(2026, 3, 11, 0), QStringLiteral("Amanhã"));
    aviso(5, em(2026, 1, 5, 9), QStringLiteral("Do outro usuário"), 8);
    aviso(6, em(2026, 2, 1, 8), QStringLiteral("Fevereiro"));

    TFormMudancasSistemaTodas* w = TFormMudancasSistemaTodas::Abre();
    ASSERT_TRUE(w);
    EXPECT_EQ(FormMudancasSistemaTodas, w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Visualizações dos alertas do sistema "));
    EXPECT_EQ(w->DtFinal->date(), QDate(2026, 3, 10));
    EXPECT_EQ(w->DtInicial->date(), QDate(2025, 3, 10));
    EXPECT_EQ(w->RgExibirIndice(), TFormMudancasSistemaTodas::Todas);
    // newest first
    EXPECT_EQ(textos(w), (QStringList{QStringLiteral("Hoje às dez"), QStringLiteral("Fevereiro"),
                                      QStringLiteral("Primeiro dia do período")}));
    EXPECT_EQ(w->AdoQryConsulta->item(0, TFormMudancasSistemaTodas::ColData)->text(),
              QStringLiteral("10/03/2026 10:00:00"));

    // a one-day period is that whole day
    w->DtInicial->setDate(QDate(2026, 3, 10));
    EXPECT_EQ(textos(w), QStringList{QStringLiteral("Hoje às dez")});
    // Setting a date is enough to reload the list. Moving the end by one day brings in the notice
    // stamped at midnight on 11/03.
    w->DtFinal->setDate(QDate(2026, 3, 11));
    EXPECT_EQ(textos(w), (QStringList{QStringLiteral("Amanhã"), QStringLiteral("Hoje às dez")}));

    // a child of the frame window, one at a time
    ASSERT_EQ(frame->areaFilhas()->subWindowList().size(), 1);
    EXPECT_EQ(frame->areaFilhas()->subWindowList().first()->widget(), w);
    EXPECT_EQ(TFormMudancasSistemaTodas::Abre(), w);
    EXPECT_EQ(frame->areaFilhas()->subWindowList().size(), 1);
}

TEST_F(BdFrmMudancasSistemaTodas, CliqueMostraOTextoEMarcaLido)
{
    const QString longo = QStringLiteral("Nova versão instalada.\nO fechamento do caixa agora pede a contagem.");
    const int naoLido = aviso(1, em(2026, 3, 10, 10), longo);
    aviso(2, em(2026, 3, 1, 9), QStringLiteral("Já lido"), 7, true);

    TFormMudancasSistemaTodas* w = TFormMudancasSistemaTodas::Abre();
    ASSERT_TRUE(w);
    w->defineRgExibir(TFormMudancasSistemaTodas::NaoLidas);
    ASSERT_EQ(w->AdoQryConsulta->rowCount(), 1);
    // A listed row does not fill the memo by itself; that takes a click.
    EXPECT_TRUE(w->MemoMSG->toPlainText().isEmpty());

    clicaLinha(w, 0);
    EXPECT_EQ(w->MemoMSG->toPlainText(), longo);
    EXPECT_TRUE(w->MemoMSG->isReadOnly());
    EXPECT_EQ(lido(naoLido), 1);
    // it stays listed until the list is read again
    EXPECT_EQ(w->AdoQryConsulta->rowCount(), 1);

    // The filter already has this value, so the call must read the list again even when nothing
    // changes. The clicked notice then drops out and its text leaves the memo.
    w->defineRgExibir(TFormMudancasSistemaTodas::NaoLidas);
    EXPECT_EQ(w->AdoQryConsulta->rowCount(), 0);
    EXPECT_TRUE(w->MemoMSG->toPlainText().isEmpty());
    w->defineRgExibir(TFormMudancasSistemaTodas::Lidas);
    // One was stored as read and the other became read through the click.
    EXPECT_EQ(w->AdoQryConsulta->rowCount(), 2);
    w->defineRgExibir(TFormMudancasSistemaTodas::Todas);
    EXPECT_EQ(w->AdoQryConsulta->rowCount(), 2);
}

TEST_F(BdFrmMudancasSistemaTodas, UsuarioSemAvisosVeListaEDetalheVazios)
{
    // With a notice for someone else in the table, an empty list shows that the user is filtered,
    // not merely that there is no data.
    aviso(1, em(2026, 3, 10, 10), QStringLiteral("De outro"), 8);
    TFormMudancasSistemaTodas* w = TFormMudancasSistemaTodas::Abre();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->AdoQryConsulta->rowCount(), 0);
    EXPECT_TRUE(w->MemoMSG->toPlainText().isEmpty());
}

TEST_F(BdFrmMudancasSistemaTodas, SairFechaSemMexerNoBotaoDoPedidoRapido)
{
    // the quick-order window is open: its item and button are grey
    frame->acao(QStringLiteral("MiPedidoRapido"))->setEnabled(false);
    auto* rapido = frame->findChild<QToolButton*>(QStringLiteral("ToolButton16"));
    ASSERT_TRUE(rapido);

    TFormMudancasSistemaTodas* w = TFormMudancasSistemaTodas::Abre();
    ASSERT_TRUE(w);
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    // processEvents() alone does not deliver deferred deletions, so they are sent explicitly. The
    // second round picks up those posted while the events between were handled.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FormMudancasSistemaTodas, nullptr);
    EXPECT_TRUE(frame->areaFilhas()->subWindowList().isEmpty());
    EXPECT_FALSE(rapido->isEnabled());
}
