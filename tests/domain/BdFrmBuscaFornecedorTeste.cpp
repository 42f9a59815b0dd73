/*
 * Drives the supplier search dialog on a real database and checks its list, its filters, the
 * choice of a row and when it closes or stays open. SetUp seeds five people, and abre() opens the
 * dialog and finds the filter edit and the grid by object name. Results come back through
 * escolhido, which the dialog empties on opening and fills on a choice, and through the message
 * boxes recorded in respostas. The dialog deletes itself after closing, so fechado() flushes
 * pending deletions and then tests the QPointer. Once that returns true, edt and grade dangle
 * until abre() runs again.
 */
#include "core/FuncoesTexto.h"
#include "domain/FrmBuscaFornecedor.h"
#include "FornecedoresBanco.h"
#include "fixtures/Respostas.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class BdFrmBuscaFornecedor : public FornecedoresBanco {
protected:
    void SetUp() override
    {
        FornecedoresBanco::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked here before anything is inserted.
        if (IsSkipped() || HasFatalFailure()) return;
        pessoa(1, "ZECA BEBIDAS", "F", "J", "S");
        fornecedor(1, 1);
        pessoa(2, "ATACADAO", "F", "J", "N");
        fornecedor(2, 0);
        pessoa(3, "DISTRIBUIDORA SUL", "F", "J", "S");
        fornecedor(3);
        pessoa(4, "MARIA CLIENTE", "C", "F", "S");  // not a supplier
        pessoa(5, "AAA SEM FORNECEDOR", "F", "J", "S");  // kind F, no supplier row
        // The callback captures this, so TearDown has to remove it before the fixture is
        // destroyed.
        InstalaBipe([this] { ++bipes; });
        respostas = std::make_unique<RespostasMensagem>();
    }
    void TearDown() override
    {
        respostas.reset();
        RemoveBipe();
        // If the dialog already deleted itself, the QPointer is null and the delete does nothing.
        // It runs before the base TearDown, so the dialog is gone before the database is taken
        // down.
        delete dialogo.data();
        FornecedoresBanco::TearDown();
    }
    void abre()
    {
        // The dialog has no parent and is held only by a QPointer, which does not own it: it goes
        // away either by closing or in TearDown.
        dialogo = new TFormBuscaFornecedor(nullptr, escolhido);
        dialogo->show();
        // A failed ASSERT in a helper leaves only the helper; the calling test would carry on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialogo));
        edt = dialogo->findChild<QLineEdit*>("EdtConsulta");
        grade = dialogo->findChild<QTableView*>("DBGrid1");
        ASSERT_TRUE(edt && grade);
    }
    QStringList nomes() const
    {
        QStringList r;
        const auto* m = grade->model();
        for (int i = 0; i < m->rowCount(); ++i) r << m->index(i, 1).data().toString();
        return r;
    }
    QString listados() const { return dialogo->findChild<QLabel*>("LblListados")->text(); }
    void situacao(const char* texto)
    {
        // Picks the button by its visible caption. A text that matches no button clicks nothing
        // and reports nothing, so the caption must be exact.
        for (QRadioButton* b : dialogo->findChild<QWidget*>("RGAtvInatv")->findChildren<QRadioButton*>())
            if (b->text() == QLatin1String(texto)) b->click();
    }
    bool fechado()
    {
        // An object passed to deleteLater() is destroyed only when the event loop gets to it, and
        // no loop runs between the test's steps. Sending the DeferredDelete events by hand makes
        // the deletion happen now, so the QPointer tells whether the dialog is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return dialogo.isNull();
    }

    // Starts out non-null so that a test can see the dialog empty it on opening.
    std::unique_ptr<DOMFornecedor::TFornecedor> escolhido = std::make_unique<DOMFornecedor::TFornecedor>();
    QPointer<TFormBuscaFornecedor> dialogo;
    QLineEdit* edt = nullptr;
    QTableView* grade = nullptr;
    int bipes = 0;
    std::unique_ptr<RespostasMensagem> respostas;  // no box ever waits for a hand
};

TEST_F(BdFrmBuscaFornecedor, ListaPessoasFornecedorasPorNomeESituacao)
{
    abre();
    EXPECT_FALSE(escolhido);  // the caller's variable is emptied at once
    EXPECT_EQ(dialogo->windowTitle(), "Pesquisar");
    EXPECT_EQ(dialogo->findChild<QComboBox*>("CmbConsulta")->currentText(), "Nome");
    // The list depends on the kind of person and not on the supplier row: person 5 is listed
    // without one and the client is left out. The inactive ATACADAO is present too, because no
    // situation is filtered at first.
    EXPECT_EQ(nomes(), (QStringList{"AAA SEM FORNECEDOR", "ATACADAO", "DISTRIBUIDORA SUL", "ZECA BEBIDAS"}));
    EXPECT_EQ(listados(), "Listados -> 4");

    situacao("Inativos");
    EXPECT_EQ(nomes(), QStringList{"ATACADAO"});
    situacao("Ativos");
    EXPECT_EQ(nomes(), (QStringList{"AAA SEM FORNECEDOR", "DISTRIBUIDORA SUL", "ZECA BEBIDAS"}));

    QTest::keyClicks(edt, "di");  // the beginning of the name, in any case
    EXPECT_EQ(nomes(), QStringList{"DISTRIBUIDORA SUL"});
    EXPECT_EQ(listados(), "Listados -> 1");
    // setText replaces the "di" typed before and emits textChanged without textEdited, so the list
    // must refresh on programmatic changes too.
    edt->setText("xyz");
    EXPECT_TRUE(nomes().isEmpty());
    EXPECT_EQ(listados(), "Listados -> 0");
}

TEST_F(BdFrmBuscaFornecedor, LetraNoFiltroPorCodigoBipaEEhDescartada)
{
    abre();
    edt->setText("ZE");
    dialogo->findChild<QComboBox*>("CmbConsulta")->setCurrentIndex(0);
    EXPECT_TRUE(edt->text().isEmpty());  // a new filter starts from an empty text
    QTest::keyClick(edt, Qt::Key_A);
    EXPECT_EQ(bipes, 1);
    EXPECT_TRUE(edt->text().isEmpty());
    EXPECT_EQ(nomes().size(), 4);

    QTest::keyClick(edt, Qt::Key_3);
    EXPECT_EQ(edt->text(), "3");
    EXPECT_EQ(bipes, 1);
    EXPECT_EQ(nomes(), QStringList{"DISTRIBUIDORA SUL"});
    // Backspace passes the digit check without a beep, and the emptied filter lists all four
    // suppliers again.
    QTest::keyClick(edt, Qt::Key_Backspace);
    EXPECT_EQ(bipes, 1);
    EXPECT_EQ(nomes().size(), 4);
}

TEST_F(BdFrmBuscaFornecedor, EnterEscolheOFornecedorDaLinhaEFecha)
{
    abre();
    QTest::keyClick(edt, Qt::Key_Down);
    QTest::keyClick(edt, Qt::Key_Down);
    QTest::keyClick(edt, Qt::Key_Up);
    // Starting on row 0, the keys go to 1, 2 and back to 1, although they are typed in the filter
    // edit and not in the grid.
    EXPECT_EQ(grade->currentIndex().row(), 1);
    // The filter leaves one row, so the earlier position 1 no longer exists; Return must take the
    // row now current, ZECA BEBIDAS, code 1.
    QTest::keyClicks(edt, "ze");
    QTest::keyClick(edt, Qt::Key_Return);
    ASSERT_TRUE(escolhido);
    EXPECT_EQ(escolhido->codigo, 1);
    EXPECT_EQ(escolhido->TipoFreteFornecedor, "FOB");
    EXPECT_TRUE(fechado());
    EXPECT_TRUE(respostas->exibidas.isEmpty());
}

TEST_F(BdFrmBuscaFornecedor, PessoaSemLinhaDeFornecedorAvisaEFicaAberto)
{
    abre();
    ASSERT_EQ(nomes().first(), "AAA SEM FORNECEDOR");
    // visualRect() gives viewport coordinates, so the mouse events are sent to the viewport and
    // not to the table itself.
    const QPoint linha = grade->visualRect(grade->model()->index(0, 1)).center();
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, linha);
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, linha);
    ASSERT_EQ(respostas->exibidas.size(), 1);
    EXPECT_EQ(respostas->ultimoTexto(), QString::fromUtf8("Fornecedor não encontrado!"));
    EXPECT_FALSE(escolhido);
    EXPECT_FALSE(fechado());
    EXPECT_TRUE(dialogo->isVisible());

    // Esc leaves with nothing chosen
    edt->setFocus();
    QTest::keyClick(edt, Qt::Key_Escape);
    EXPECT_FALSE(escolhido);
    EXPECT_TRUE(fechado());
}

TEST_F(BdFrmBuscaFornecedor, SemFornecedorEhAvisoEFalhaDoBancoEhErro)
{
    abre();
    ASSERT_EQ(nomes().first(), "AAA SEM FORNECEDOR");
    // The first row is the person without a supplier row: a missing record is a warning, titled
    // Atenção.
    QTest::keyClick(edt, Qt::Key_Return);
    ASSERT_EQ(respostas->exibidas.size(), 1);
    EXPECT_EQ(respostas->ultimoTitulo(), QString::fromUtf8("Atenção"));

    QTest::keyClick(edt, Qt::Key_Down);  // ATACADAO, whose reading now fails
    // ATACADAO does have a supplier row, so this time the lookup breaks on the missing table and
    // must be reported as an error instead of as "not found".
    executa(db(), QStringLiteral("DROP TABLE P_Fisica"));  // DDL cannot be prepared on PostgreSQL
    QTest::keyClick(edt, Qt::Key_Return);
    ASSERT_EQ(respostas->exibidas.size(), 2);
    EXPECT_EQ(respostas->ultimoTitulo(), "Erro");
    EXPECT_FALSE(escolhido);
    EXPECT_FALSE(fechado());
}

TEST_F(BdFrmBuscaFornecedor, EnterSemLinhasNaoEscolheNada)
{
    abre();
    // Nothing matches this name, so Return has no current row to choose and must leave the dialog
    // open.
    edt->setText("NINGUEM");
    QTest::keyClick(edt, Qt::Key_Return);
    EXPECT_FALSE(escolhido);
    EXPECT_FALSE(fechado());
}

}  // namespace
