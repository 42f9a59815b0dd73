/*
 * Exercises the ingredient search dialog on a real database: what it lists, how its three filters
 * treat the typed text, and how a choice or Esc ends it. SetUp seeds six ingredients in two
 * groups, and abre() opens the dialog and finds the edit, grid and combo by object name. Tests
 * send input to those widgets and read the grid back with coluna(). The choice lands in escolhido,
 * which opening the dialog empties. A closed dialog deletes itself, so after fechado() returns
 * true the widget pointers must not be used until abre() has run again.
 */
#include "core/FuncoesTexto.h"
#include "domain/FrmBuscaIngrediente.h"
#include "fixtures/BancoLoja.h"
#include "fixtures/IngredientesBanco.h"
#include "fixtures/Respostas.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class BdFrmBuscaIngrediente : public BancoLoja {
protected:
    void SetUp() override
    {
        BancoLoja::SetUp();
        // The base SetUp may have skipped or failed without stopping this one, so the seeding is
        // guarded.
        if (IsSkipped() || HasFatalFailure()) return;
        // The group codes are taken from what grupo() returns, so no test can rely on a fixed
        // number for them.
        const int queijos = IngredientesBanco::grupo(db(), "QUEIJOS");
        const int carnes = IngredientesBanco::grupo(db(), "CARNES");
        // codes chosen so that "12" is in several of them
        ingrediente(1, "MUSSARELA", queijos);
        ingrediente(2, QString::fromUtf8("Mussarela de búfala"), queijos);
        ingrediente(3, "CALABRESA", carnes);
        ingrediente(12, "BACON", carnes);
        ingrediente(112, "LOMBO", carnes);
        ingrediente(21, "CHEDDAR", queijos);
        InstalaBipe([this] { ++bipes; });
        respostas = std::make_unique<RespostasMensagem>();
    }
    void TearDown() override
    {
        // The message hook and the beep callback, which captures this, go first, then a dialog
        // still open, and the database last. Deleting a null QPointer's data does nothing.
        respostas.reset();
        RemoveBipe();
        delete dialogo.data();
        BancoLoja::TearDown();
    }
    void ingrediente(int cd, const QString& nome, int grupo)
    {
        // The ingredient points at its group through cdCodigo, despite the column's general name;
        // the choice test compares it with the group's key.
        Consulta(db())
            .sql("INSERT INTO Ingrediente (cdIngrediente, dsIngrediente, cdCodigo) VALUES (:c, :n, :g)")
            .bind(":c", cd)
            .bind(":n", nome)
            .bind(":g", grupo)
            .exec();
    }
    void abre()
    {
        dialogo = new TFormBuscaIngrediente(nullptr, escolhido);
        dialogo->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialogo));
        edt = dialogo->findChild<QLineEdit*>("EdtConsulta");
        grade = dialogo->findChild<QTableView*>("DBGrid1");
        cmb = dialogo->findChild<QComboBox*>("CmbConsulta");
        ASSERT_TRUE(edt && grade && cmb);
    }
    // One column of the list, every row.
    QStringList coluna(int c) const
    {
        QStringList r;
        const auto* m = grade->model();
        for (int i = 0; i < m->rowCount(); ++i) r << m->index(i, c).data().toString();
        return r;
    }
    bool fechado()
    {
        // Runs the pending deleteLater() calls, which would otherwise wait for an event loop. Only
        // then does a null QPointer mean that the dialog has closed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return dialogo.isNull();
    }

    std::unique_ptr<TIngrediente> escolhido = std::make_unique<TIngrediente>();
    QPointer<TFormBuscaIngrediente> dialogo;
    QLineEdit* edt = nullptr;
    QTableView* grade = nullptr;
    QComboBox* cmb = nullptr;
    int bipes = 0;
    std::unique_ptr<RespostasMensagem> respostas;
};

TEST_F(BdFrmBuscaIngrediente, ListaTudoPorNomeComOGrupo)
{
    abre();
    EXPECT_FALSE(escolhido);  // the caller's variable is emptied at once
    EXPECT_EQ(dialogo->windowTitle(), "Pesquisar Ingrediente");
    EXPECT_EQ(cmb->currentText(), "Ingrediente");
    EXPECT_EQ(cmb->count(), 3);
    EXPECT_EQ(cmb->itemText(0), "Todos");
    EXPECT_EQ(cmb->itemText(1), QString::fromUtf8("Código"));
    EXPECT_EQ(edt->maxLength(), 35);
    EXPECT_TRUE(edt->hasFocus());
    // The situation group exists in this dialog but stays hidden, so there is no way to filter by
    // it here.
    EXPECT_FALSE(dialogo->findChild<QWidget*>("RGAtvInatv")->isVisible());
    EXPECT_EQ(dialogo->findChild<QLabel*>("Label1")->text(), "Pressione Esc para sair");
    const auto* m = grade->model();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QString::fromUtf8("Código"));
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "Ingrediente");
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), "Grupo");
    EXPECT_EQ(coluna(1), (QStringList{"BACON", "CALABRESA", "CHEDDAR", "LOMBO", "MUSSARELA",
                                      QString::fromUtf8("Mussarela de búfala")}));
    // Codes and groups are checked in the same row order as the names: BACON is 12 in CARNES,
    // CALABRESA 3 in CARNES, CHEDDAR 21 in QUEIJOS, and so on.
    EXPECT_EQ(coluna(0), (QStringList{"12", "3", "21", "112", "1", "2"}));
    EXPECT_EQ(coluna(2), (QStringList{"CARNES", "CARNES", "QUEIJOS", "CARNES", "QUEIJOS", "QUEIJOS"}));
}

// Part of the name anywhere, in any case, accents compared as written.
TEST_F(BdFrmBuscaIngrediente, IngredienteContemOTextoSemCaixa)
{
    abre();
    QTest::keyClicks(edt, "mus");
    EXPECT_EQ(coluna(1), (QStringList{"MUSSARELA", QString::fromUtf8("Mussarela de búfala")}));
    // "REL" sits in the middle of MUSSARELA, so the match is not tied to the beginning of the
    // name.
    edt->setText("REL");
    EXPECT_EQ(coluna(1), (QStringList{"MUSSARELA", QString::fromUtf8("Mussarela de búfala")}));
    // Case is ignored for accented letters as well, Ú matching ú, but a plain U does not match ú,
    // so "BUF" finds nothing.
    edt->setText(QString::fromUtf8("BÚF"));
    EXPECT_EQ(coluna(1), QStringList{QString::fromUtf8("Mussarela de búfala")});
    edt->setText("BUF");
    EXPECT_TRUE(coluna(1).isEmpty());
    EXPECT_EQ(dialogo->findChild<QLabel*>("LblListados")->text(), "Listados -> 0");
}

TEST_F(BdFrmBuscaIngrediente, CodigoComparaUmNumeroInteiro)
{
    abre();
    edt->setText("MU");
    cmb->setCurrentIndex(TFormBuscaIngrediente::FiltroCodigo);
    EXPECT_TRUE(edt->text().isEmpty());  // a new filter starts from an empty text
    // An empty code filter lists all six ingredients instead of none.
    EXPECT_EQ(coluna(1).size(), 6);
    QTest::keyClicks(edt, "12");
    // Codes 112 and 12 both contain "12", but the comparison is with the whole number, so only 12
    // is listed.
    EXPECT_EQ(coluna(0), QStringList{"12"});
    QTest::keyClicks(edt, "a");  // not a number: nothing, and no failure
    EXPECT_EQ(edt->text(), "12a");
    EXPECT_TRUE(coluna(0).isEmpty());
    EXPECT_EQ(bipes, 0);
    EXPECT_TRUE(respostas->exibidas.isEmpty());
}

TEST_F(BdFrmBuscaIngrediente, TodosIgnoraOTextoERecusaLetras)
{
    abre();
    cmb->setCurrentIndex(TFormBuscaIngrediente::FiltroTodos);
    QTest::keyClick(edt, Qt::Key_A);
    EXPECT_EQ(bipes, 1);
    EXPECT_TRUE(edt->text().isEmpty());
    QTest::keyClicks(edt, "12");
    EXPECT_EQ(edt->text(), "12");
    // "12" is accepted into the edit but does not narrow the list.
    EXPECT_EQ(coluna(1).size(), 6);
    QTest::keyClick(edt, Qt::Key_Backspace);
    EXPECT_EQ(edt->text(), "1");
    EXPECT_EQ(bipes, 1);

    // The "1" left in the edit has to be cleared by the change of filter; otherwise the text would
    // become "1ba" and BACON would not be found.
    cmb->setCurrentIndex(TFormBuscaIngrediente::FiltroIngrediente);  // letters pass again
    QTest::keyClicks(edt, "ba");
    EXPECT_EQ(coluna(1), QStringList{"BACON"});
}

TEST_F(BdFrmBuscaIngrediente, EnterEscolheALinhaSelecionada)
{
    abre();
    QTest::keyClicks(edt, "mus");
    // "mus" leaves MUSSARELA and Mussarela de búfala, so one Down selects the second, code 2.
    QTest::keyClick(edt, Qt::Key_Down);
    QTest::keyClick(edt, Qt::Key_Return);
    ASSERT_TRUE(escolhido);
    EXPECT_EQ(escolhido->cdIngrediente, 2);
    EXPECT_EQ(escolhido->dsIngrediente, QString::fromUtf8("Mussarela de búfala"));
    // The expected group code is looked up by name because the fixture does not choose it.
    EXPECT_EQ(escolhido->cdCodigo, escalar("SELECT cdCodigo FROM GrupoIngrediente WHERE nmNome = 'QUEIJOS'").toInt());
    EXPECT_TRUE(fechado());
}

TEST_F(BdFrmBuscaIngrediente, DuploCliqueEscolheEEscNaoDaNada)
{
    abre();
    // Row 1 by name is CALABRESA, and the point is in viewport coordinates, where the mouse events
    // are sent.
    const QPoint linha = grade->visualRect(grade->model()->index(1, 1)).center();
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, linha);
    EXPECT_TRUE(edt->hasFocus());  // a click gives the focus back to the filter
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, linha);
    ASSERT_TRUE(escolhido);
    EXPECT_EQ(escolhido->dsIngrediente, "CALABRESA");
    EXPECT_TRUE(fechado());

    // The first dialog is gone by now, so its pointers can be replaced. escolhido still holds
    // CALABRESA, and opening again must clear it for the null check after Esc to pass.
    abre();
    QTest::keyClicks(edt, "xyz");
    QTest::keyClick(edt, Qt::Key_Return);  // no rows: nothing happens
    EXPECT_FALSE(fechado());
    QTest::keyClick(edt, Qt::Key_Escape);
    EXPECT_FALSE(escolhido);
    EXPECT_TRUE(fechado());
}

}  // namespace
