#include "platform/FiltroMensagens.h"
#include "platform/Mensagens.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// A window with two edits over a five-row grid, shown and active, with the
// program's filter installed on the application.
class FiltroMensagensTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        FiltroMensagens::instala();
        janela = std::make_unique<QWidget>();
        auto* l = new QVBoxLayout(janela.get());
        primeiro = new QLineEdit(janela.get());
        segundo = new QLineEdit(janela.get());
        grade = new QTableWidget(5, 2, janela.get());
        l->addWidget(primeiro);
        l->addWidget(segundo);
        l->addWidget(grade);
        janela->show();
        QApplication::setActiveWindow(janela.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    }

    void foca(QWidget* w)
    {
        w->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), w);
    }

    // One notch of the wheel over `sobre`: positive away from the user.
    void roda(QWidget* sobre, int delta)
    {
        const QPointF meio = QRectF(sobre->rect()).center();
        QWheelEvent e(meio, sobre->mapToGlobal(meio), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(sobre, &e);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<QWidget> janela;
    QLineEdit* primeiro = nullptr;
    QLineEdit* segundo = nullptr;
    QTableWidget* grade = nullptr;
};

}  // namespace

TEST_F(FiltroMensagensTeste, EnterPassaAoProximoCampoEAindaChegaAoControle)
{
    foca(primeiro);
    QSignalSpy enter(primeiro, &QLineEdit::returnPressed);
    QTest::keyClick(primeiro, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(enter.count(), 1);
    EXPECT_EQ(QApplication::focusWidget(), segundo);

    // the keypad's Enter as well, from the second edit on to the grid
    QTest::keyClick(segundo, Qt::Key_Enter);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), grade);
}

TEST_F(FiltroMensagensTeste, SobAGuardaOEnterFicaNoControle)
{
    foca(primeiro);
    QSignalSpy enter(primeiro, &QLineEdit::returnPressed);
    {
        SuspendeEnter guarda;
        QTest::keyClick(primeiro, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(enter.count(), 1);
    EXPECT_EQ(QApplication::focusWidget(), primeiro);

    // restored when the guard goes
    QTest::keyClick(primeiro, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), segundo);
}

TEST_F(FiltroMensagensTeste, OTabVaiAoControleQueTemOFocoQuandoSaiDaFila)
{
    // an Enter handler that moves the focus itself: the Tab follows it, as a
    // typed key would
    foca(primeiro);
    QObject::connect(primeiro, &QLineEdit::returnPressed, [this] { grade->setFocus(); });
    grade->setCurrentCell(0, 0);
    QTest::keyClick(primeiro, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), grade);
    EXPECT_EQ(grade->currentColumn(), 1);  // the grid took the Tab to its next cell
}

TEST_F(FiltroMensagensTeste, UmTabDescartadoNaoChegaANenhumControle)
{
    // an Enter handler that opens a window drops the Tab first: the focus
    // stays where the handler left it, and the next Enter moves on again
    foca(primeiro);
    QObject::connect(primeiro, &QLineEdit::returnPressed, [] { FiltroMensagens::descartaTabPendente(); });
    QTest::keyClick(primeiro, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), primeiro);

    foca(segundo);
    QTest::keyClick(segundo, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), grade);
}

TEST_F(FiltroMensagensTeste, UmEntalheDaRodaMoveUmaLinhaDaGradeComFoco)
{
    foca(grade);
    grade->setCurrentCell(2, 0);  // the third row
    roda(grade->viewport(), 120);
    EXPECT_EQ(grade->currentRow(), 1);
    roda(grade->viewport(), -120);
    roda(grade->viewport(), -120);
    EXPECT_EQ(grade->currentRow(), 3);

    // the rule stands also while Enter is suspended
    SuspendeEnter guarda;
    roda(grade->viewport(), 120);
    EXPECT_EQ(grade->currentRow(), 2);
}

TEST_F(FiltroMensagensTeste, SemGradeComFocoARodaNaoMudaALinha)
{
    grade->setCurrentCell(2, 0);
    foca(primeiro);
    roda(grade->viewport(), 120);
    EXPECT_EQ(grade->currentRow(), 2);
    EXPECT_EQ(QApplication::focusWidget(), primeiro);
}
