/*
 * Runs the group and subgroup search dialogs side by side on a real database and checks that both
 * behave as one family. SetUp seeds eight groups with one subgroup each, and abreGrupos() and
 * abreSubGrupos() open a dialog that empties the fixture's grupo or subgrupo. Tests type into the
 * filter, read the listed codes with codigos(), and find the loaded object in that same pointer
 * after a choice. The dialogs are held by QPointer because they can delete themselves on closing;
 * TearDown deletes those still open before the base class takes the database down.
 */
#include "BuscaFixture.h"
#include "SelecaoFixture.h"

#include "domain/FrmBuscaGrupo.h"
#include "domain/FrmBuscaSubGrupo.h"
#include "fixtures/Respostas.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// Groups coded so that "1" begins many of them; each group's subgroup has
// the group's code plus 1000.
class BdFrmBuscaGrupoSubGrupo : public BancoBusca {
protected:
    void SetUp() override
    {
        BancoBusca::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The codes are inserted out of order, so a sorted list cannot come from insertion order.
        // The name pads the code with zeros to three digits, 2 giving "GRUPO 002", which makes the
        // order by name equal to the order by number.
        for (int cd : {2, 100, 21, 1, 19, 10, 11, 15}) {
            Consulta(db())
                .sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (:c, :n)"))
                .bind(QStringLiteral(":c"), cd)
                .bind(QStringLiteral(":n"), QStringLiteral("GRUPO %1").arg(cd, 3, 10, QChar(u'0')))
                .exec();
            // The subgroup comes after its group because it refers to it by cdGrupo. For code 2
            // that is subgroup 1002, named "SUB 002".
            Consulta(db())
                .sql(QStringLiteral("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo, cdGrupo) VALUES (:c, :n, :g)"))
                .bind(QStringLiteral(":c"), cd + 1000)
                .bind(QStringLiteral(":n"), QStringLiteral("SUB %1").arg(cd, 3, 10, QChar(u'0')))
                .bind(QStringLiteral(":g"), cd)
                .exec();
        }
        respostas = std::make_unique<RespostasMensagem>();
    }
    void TearDown() override
    {
        delete grupos.data();
        delete subgrupos.data();
        respostas.reset();
        // One test installs an observer that captures a local list by reference. Clearing it here
        // keeps it from being called after that test has ended.
        Consulta::defineObservador({});
        BancoBusca::TearDown();
    }
    void abreGrupos()
    {
        grupos = new TFormBuscaGrupo(nullptr, grupo);
        grupos->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(grupos));
    }
    void abreSubGrupos()
    {
        subgrupos = new TFormBuscaSubGrupo(nullptr, subgrupo);
        subgrupos->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(subgrupos));
    }

    // Both pointers start non-null, so finding them empty after opening proves that the dialog
    // cleared them.
    std::unique_ptr<TGrupo> grupo = std::make_unique<TGrupo>();
    std::unique_ptr<TSubgrupo> subgrupo = std::make_unique<TSubgrupo>();
    QPointer<TFormBuscaGrupo> grupos;
    QPointer<TFormBuscaSubGrupo> subgrupos;
    std::unique_ptr<RespostasMensagem> respostas;
};

TEST_F(BdFrmBuscaGrupoSubGrupo, FormaDaFamilia)
{
    abreGrupos();
    EXPECT_EQ(grupo, nullptr);
    EXPECT_EQ(grupos->windowTitle(), QStringLiteral("Pesquisar"));
    EXPECT_EQ(grupos->CmbConsulta->currentText(), QStringLiteral("Grupo"));
    EXPECT_EQ(grupos->CmbConsulta->toolTip(), QStringLiteral("Gostaria de filtrar por"));
    EXPECT_EQ(grupos->EdtConsulta->toolTip(), QStringLiteral("Digite aqui o texto para filtro"));
    EXPECT_EQ(grupos->LblMdConsulta->text(), QStringLiteral("Texto Para Filtro"));
    EXPECT_EQ(grupos->LblCmbConsulta->text(), QStringLiteral("Filtrar Por:"));
    EXPECT_EQ(grupos->RGAtvInatv->title(), QStringLiteral("Situação"));
    EXPECT_TRUE(grupos->RGAtvInatv->isVisible());
    EXPECT_EQ(grupos->RGAtvInatv->itemIndex(), TFormBuscaBase::Todos);
    // isVisible() on a child is true only while its ancestors are shown as well, so these
    // visibility checks need the dialog to be already on screen.
    EXPECT_FALSE(grupos->PnlMoBotoes->isVisible());
    EXPECT_EQ(grupos->Label1->text(), QStringLiteral("Pressione Esc para sair"));
    EXPECT_EQ(grupos->LblListados->text(), QStringLiteral("Listados"));  // never a count
    EXPECT_EQ(grupos->AdoQryConsulta->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Grupo"));
    EXPECT_EQ(codigos(*grupos), QList<int>({1, 2, 10, 11, 15, 19, 21, 100}));  // by name

    abreSubGrupos();
    EXPECT_EQ(subgrupos->CmbConsulta->itemText(2), QStringLiteral("Grupo"));
    EXPECT_EQ(subgrupos->AdoQryConsulta->headerData(1, Qt::Horizontal).toString(), QStringLiteral("SubGrupo"));
    // Case is ignored and the match starts at the beginning of the name: "sub 01" fits SUB 010,
    // 011, 015 and 019, but not SUB 001 or SUB 100.
    QTest::keyClicks(subgrupos->EdtConsulta, QStringLiteral("sub 01"));
    EXPECT_EQ(codigos(*subgrupos), QList<int>({1010, 1011, 1015, 1019}));
}

TEST_F(BdFrmBuscaGrupoSubGrupo, CodigoUmListaOsQueComecamPorUmComoNumeros)
{
    abreGrupos();
    QTest::keyClicks(grupos->EdtConsulta, QStringLiteral("GRU"));
    // Changing the filter drops the "GRU" typed before and gives the focus back to the edit, so
    // the user can type a code at once.
    grupos->CmbConsulta->setCurrentIndex(TFormBuscaGrupo::FiltroCodigo);
    EXPECT_TRUE(grupos->EdtConsulta->text().isEmpty());
    EXPECT_TRUE(grupos->EdtConsulta->hasFocus());
    QTest::keyClicks(grupos->EdtConsulta, QStringLiteral("1"));
    // 21 contains a 1 but does not begin with it, so it is left out. The order is numeric: as
    // text, 100 would come right after 10.
    EXPECT_EQ(codigos(*grupos), QList<int>({1, 10, 11, 15, 19, 100}));
    EXPECT_EQ(grupos->LblListados->text(), QStringLiteral("Listados"));

    abreSubGrupos();
    subgrupos->CmbConsulta->setCurrentIndex(TFormBuscaSubGrupo::FiltroCodigo);
    QTest::keyClicks(subgrupos->EdtConsulta, QStringLiteral("101"));
    // 1001, 1002, 1021 and 1100 share the first digits but do not begin with 101.
    EXPECT_EQ(codigos(*subgrupos), QList<int>({1010, 1011, 1015, 1019}));
}

TEST_F(BdFrmBuscaGrupoSubGrupo, TodosSoAceitaDigitosESituacaoRodaAMesmaConsulta)
{
    abreGrupos();
    grupos->CmbConsulta->setCurrentIndex(TFormBuscaGrupo::FiltroTodos);
    ContaBipes bipes;
    // Under this filter the letter beeps and is dropped, while the digit is accepted.
    QTest::keyClicks(grupos->EdtConsulta, QStringLiteral("a5"));
    EXPECT_EQ(bipes.bipes, 1);
    EXPECT_EQ(grupos->EdtConsulta->text(), QStringLiteral("5"));
    QTest::keyClick(grupos->EdtConsulta, Qt::Key_Backspace);
    EXPECT_TRUE(grupos->EdtConsulta->text().isEmpty());
    const QList<int> antes = codigos(*grupos);
    EXPECT_EQ(antes.size(), 8);

    QStringList vistas;
    Consulta::defineObservador([&](const Consulta::Executada& e) { vistas << e.sql; });
    grupos->RGAtvInatv->botao(TFormBuscaBase::Todos)->click();
    grupos->RGAtvInatv->botao(TFormBuscaBase::Ativos)->click();
    // The observer is removed before the assertions, so a failing ASSERT cannot leave it holding a
    // reference to vistas.
    Consulta::defineObservador({});
    ASSERT_GE(vistas.size(), 2);
    EXPECT_EQ(vistas.first(), vistas.last());  // run again, unchanged
    EXPECT_EQ(codigos(*grupos), antes);
}

TEST_F(BdFrmBuscaGrupoSubGrupo, EnterNaListaVaziaNadaFazEscEFecharNaoDaoNada)
{
    abreGrupos();
    QTest::keyClicks(grupos->EdtConsulta, QStringLiteral("ZZZ"));
    ASSERT_EQ(grupos->AdoQryConsulta->rowCount(), 0);
    // With no rows, Return neither chooses nor closes; the Esc that follows is what ends the
    // dialog.
    QTest::keyClick(grupos->EdtConsulta, Qt::Key_Return);
    EXPECT_TRUE(grupos->isVisible());
    EXPECT_EQ(grupo, nullptr);
    QTest::keyClick(grupos->EdtConsulta, Qt::Key_Escape);
    EXPECT_EQ(grupo, nullptr);
    EXPECT_TRUE(liberado(grupos));

    abreSubGrupos();
    ASSERT_NE(subgrupos->Fechar1, nullptr);
    EXPECT_EQ(subgrupos->contextMenuPolicy(), Qt::ActionsContextMenu);
    // With ActionsContextMenu, Qt builds the context menu from the widget's own actions, so
    // Fechar1 appears there only if it was added to the dialog.
    EXPECT_TRUE(subgrupos->actions().contains(subgrupos->Fechar1));
    subgrupos->Fechar1->trigger();
    EXPECT_EQ(subgrupo, nullptr);
    EXPECT_TRUE(liberado(subgrupos));
}

TEST_F(BdFrmBuscaGrupoSubGrupo, EscolhaCarregaPelaFachada)
{
    abreGrupos();
    QTest::keyClicks(grupos->EdtConsulta, QStringLiteral("grupo 01"));
    // "grupo 01" leaves 10, 11, 15 and 19 in name order, so one Down from the first row reaches
    // group 11.
    QTest::keyClick(grupos->EdtConsulta, Qt::Key_Down);
    QTest::keyClick(grupos->EdtConsulta, Qt::Key_Return);
    ASSERT_NE(grupo, nullptr);
    EXPECT_EQ(grupo->codigo, 11);
    EXPECT_EQ(grupo->nome, QStringLiteral("GRUPO 011"));

    abreSubGrupos();
    subgrupos->CmbConsulta->setCurrentIndex(TFormBuscaSubGrupo::FiltroCodigo);
    // The code filter narrows the list to one row, and the double-click handler, called directly,
    // takes it. Code 1021 belongs to group 21, which the loaded object must carry in cdGrupo.
    QTest::keyClicks(subgrupos->EdtConsulta, QStringLiteral("1021"));
    subgrupos->DBGrid1DblClick();
    ASSERT_NE(subgrupo, nullptr);
    EXPECT_EQ(subgrupo->codigo, 1021);
    EXPECT_EQ(subgrupo->nome, QStringLiteral("SUB 021"));
    EXPECT_EQ(subgrupo->cdGrupo, 21);
    EXPECT_TRUE(respostas->exibidas.isEmpty()) << respostas->ultimoTexto().toStdString();
}

}  // namespace
