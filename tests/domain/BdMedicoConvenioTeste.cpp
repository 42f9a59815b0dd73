/*
 * Runs the doctor and health-plan lookups and their search dialogs against a test database. The
 * fixture inserts people of several types, some inactive. Lookups by code return a record by
 * value, while a dialog writes its choice into a pointer owned by the fixture, so the dialogs must
 * go before that pointer does. The tests open a dialog, drive it with simulated keys and clicks,
 * then check the listed codes and the pointer.
 */
#include "BuscaFixture.h"
#include "SelecaoFixture.h"

#include "domain/FrmBuscaConvenio.h"
#include "domain/FrmBuscaMedico.h"
#include "domain/NEGConvenio.h"
#include "domain/NEGMedico.h"
#include "fixtures/Respostas.h"
#include "platform/Erros.h"
#include "platform/FiltroMensagens.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

class BdMedicoConvenio : public BancoBusca {
protected:
    void SetUp() override
    {
        BancoBusca::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it is
        // tested here before anything is inserted.
        if (IsSkipped() || HasFatalFailure()) return;
        pessoa({.cd = 1, .nome = QStringLiteral("DR ANA"), .ser = QStringLiteral("M")});
        // Codes 2 and 7 are inactive: a lookup by code still loads them, but the dialogs leave
        // them out.
        pessoa({.cd = 2, .nome = QStringLiteral("DR BRUNO"), .ser = QStringLiteral("M"), .ativo = QStringLiteral("N")});
        pessoa({.cd = 3, .nome = QStringLiteral("UNIMAIS"), .ser = QStringLiteral("V")});
        pessoa({.cd = 4, .nome = QStringLiteral("DR CLIENTE"), .ser = QStringLiteral("C")});
        pessoa({.cd = 6, .nome = QStringLiteral("DR CARLOS"), .ser = QStringLiteral("M")});
        pessoa({.cd = 7, .nome = QStringLiteral("SAUDE JA"), .ser = QStringLiteral("V"), .ativo = QStringLiteral("N")});
    }
    void TearDown() override
    {
        // A dialog that has already closed and been destroyed leaves its QPointer null, and
        // deleting null does nothing.
        delete medicos.data();
        delete convenios.data();
        BancoBusca::TearDown();
    }
    // A failed ASSERT here returns from this helper only; the calling test carries on.
    void abreMedicos()
    {
        medicos = new TformBuscaMedico(nullptr, medico);
        medicos->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(medicos));
    }

    // Both pointers start non-null, so finding null after a dialog opens proves that opening it
    // cleared the earlier choice.
    std::unique_ptr<TMedico> medico = std::make_unique<TMedico>();
    std::unique_ptr<TConvenio> convenio = std::make_unique<TConvenio>();
    QPointer<TformBuscaMedico> medicos;
    QPointer<TFormBuscaConvenio> convenios;
};

TEST_F(BdMedicoConvenio, CodigoDeOutroTipoDaRegistroVazioEInativoCarrega)
{
    // Code 3 exists but has type V, so the doctor lookup answers with code 0, just as it does for
    // 99, which has no row.
    const TMedico plano = TNEGMedico::GetMedico(3);
    EXPECT_EQ(plano.Codigo, 0);
    EXPECT_TRUE(plano.Nome.isEmpty());
    EXPECT_EQ(TNEGMedico::GetMedico(4).Codigo, 0);
    EXPECT_EQ(TNEGMedico::GetMedico(99).Codigo, 0);
    const TMedico inativo = TNEGMedico::GetMedico(2);
    EXPECT_EQ(inativo.Codigo, 2);
    EXPECT_EQ(inativo.Nome, QStringLiteral("DR BRUNO"));
    EXPECT_TRUE(inativo.CRM.isEmpty());

    EXPECT_EQ(TNEGConvenio::GetConvenio(1).Codigo, 0);
    EXPECT_EQ(TNEGConvenio::GetConvenio(3).Nome, QStringLiteral("UNIMAIS"));
    EXPECT_EQ(TNEGConvenio::GetConvenio(7).Codigo, 7);

    // Not found gives an empty record, but a lost database throws.
    semBanco();
    EXPECT_THROW(TNEGMedico::GetMedico(1), ErroBanco);
}

TEST_F(BdMedicoConvenio, ListaSoOsAtivosDoTipo)
{
    abreMedicos();
    EXPECT_EQ(medico, nullptr);
    EXPECT_EQ(medicos->windowTitle(), QStringLiteral("Pesquisa de Médicos"));
    EXPECT_EQ(medicos->CmbConsulta->currentText(), QStringLiteral("Nome"));
    EXPECT_FALSE(medicos->RGAtvInatv->isVisible());
    EXPECT_EQ(medicos->LblListados->text(), QStringLiteral("Listados"));
    EXPECT_EQ(medicos->Label1->text(), QStringLiteral("Pressione Esc para sair"));
    EXPECT_EQ(codigos(*medicos), QList<int>({1, 6}));
    // Typing in lower case finds DR CARLOS. DR CLIENTE matches the text too, but its type C keeps
    // it out.
    QTest::keyClicks(medicos->EdtConsulta, QStringLiteral("dr c"));
    EXPECT_EQ(codigos(*medicos), QList<int>({6}));
    // Changing the search field empties the text typed for the previous one.
    medicos->CmbConsulta->setCurrentIndex(TformBuscaMedico::FiltroCodigo);
    EXPECT_TRUE(medicos->EdtConsulta->text().isEmpty());
    ContaBipes bipes;
    QTest::keyClicks(medicos->EdtConsulta, QStringLiteral("x"));  // no digits-only rule
    EXPECT_EQ(bipes.bipes, 0);
    EXPECT_TRUE(codigos(*medicos).isEmpty());

    convenios = new TFormBuscaConvenio(nullptr, convenio);
    convenios->show();
    EXPECT_EQ(convenio, nullptr);
    EXPECT_EQ(convenios->windowTitle(), QStringLiteral("Pesquisa de Convenios"));
    EXPECT_EQ(codigos(*convenios), QList<int>({3}));
}

TEST_F(BdMedicoConvenio, EnterPassaOFocoEscESetasNadaFazemDuploCliqueEscolhe)
{
    RespostasMensagem respostas;
    FiltroMensagens regras;  // the program's Enter-to-Tab rule, as at run time
    qApp->installEventFilter(&regras);
    abreMedicos();
    // Qt reports a focus widget only for the active window, so activation comes before the focus
    // checks.
    QApplication::setActiveWindow(medicos);
    ASSERT_TRUE(QTest::qWaitForWindowActive(medicos));
    medicos->EdtConsulta->setFocus();
    ASSERT_EQ(medicos->linhaAtual(), 0);

    QTest::keyClick(medicos->EdtConsulta, Qt::Key_Down);
    QTest::keyClick(medicos->EdtConsulta, Qt::Key_Escape);
    EXPECT_EQ(medicos->linhaAtual(), 0);
    EXPECT_TRUE(medicos->isVisible());
    QTest::keyClick(medicos->EdtConsulta, Qt::Key_Return);
    // Delivers events still queued after Enter before the focus is read.
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&regras);
    EXPECT_TRUE(medicos->isVisible());
    EXPECT_NE(QApplication::focusWidget(), medicos->EdtConsulta);
    EXPECT_EQ(medico, nullptr);

    QTableView* grade = medicos->DBGrid1;
    QTest::keyClick(grade, Qt::Key_Escape);  // nor anywhere else in the dialog
    EXPECT_TRUE(medicos->isVisible());
    // Row 1 is the second of codes 1 and 6. The rectangle is in viewport coordinates, so the
    // clicks go to the viewport.
    const QPoint linha = grade->visualRect(grade->model()->index(1, 1)).center();
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, linha);
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, linha);
    ASSERT_NE(medico, nullptr);
    EXPECT_EQ(medico->Codigo, 6);
    EXPECT_EQ(medico->Nome, QStringLiteral("DR CARLOS"));
    EXPECT_TRUE(liberado(medicos));
    EXPECT_TRUE(respostas.exibidas.isEmpty());
}

TEST_F(BdMedicoConvenio, FecharDoMenuSaiSemEscolha)
{
    // Closing from the menu leaves the pointer null, which callers can read as no choice.
    abreMedicos();
    ASSERT_NE(medicos->Fechar1, nullptr);
    medicos->Fechar1->trigger();
    EXPECT_EQ(medico, nullptr);
    EXPECT_TRUE(liberado(medicos));
}

}  // namespace
