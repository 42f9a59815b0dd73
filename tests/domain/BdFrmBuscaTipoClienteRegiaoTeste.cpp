/*
 * Drives two small search dialogs, one for customer types and one for regions, on a real database,
 * through the same keys and clicks a user would give. Each fixture inserts a few rows, opens its
 * dialog with a reference to a smart pointer, and the dialog answers through that pointer: empty
 * on opening, filled by a choice, still empty after Esc. The dialogs free themselves when they
 * end, so the fixtures hold them through a QPointer and delete what is left before the database is
 * taken down. The two differ in how a change of filter treats the text: types keep it, regions
 * clear it.
 */
#include "BuscaFixture.h"
#include "SelecaoFixture.h"

#include "domain/FrmBuscaRegiao.h"
#include "domain/FrmBuscaTipoCliente.h"
#include "fixtures/Respostas.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

namespace {

// Code 0 is a type of its own: an empty code text looks for it.
class BdFrmBuscaTipoCliente : public BancoBusca {
protected:
    void SetUp() override
    {
        BancoBusca::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // VAREJO and Varejista share a beginning but differ in case, so a search for "var" has to
        // ignore case to find both.
        for (const auto& [cd, nome] : std::initializer_list<std::pair<int, const char*>>{
                 {0, "BALCAO"}, {3, "VAREJO"}, {5, "Varejista"}, {7, "ATACADO"}})
            Consulta(db())
                .sql(QStringLiteral("INSERT INTO TpCliente (cdCodigo, nmTipo) VALUES (:c, :n)"))
                .bind(QStringLiteral(":c"), cd)
                .bind(QStringLiteral(":n"), nome)
                .exec();
    }
    // The dialog goes before the database it reads from. If it has already freed itself the
    // QPointer is null, and deleting null does nothing.
    void TearDown() override
    {
        delete dialogo.data();
        BancoBusca::TearDown();
    }
    // Overwrites the pointer to any earlier dialog, so that one must have been freed first. The
    // ASSERT leaves only this helper, not the test that called it.
    void abre()
    {
        dialogo = new TFormBuscaTipoCliente(nullptr, escolhido);
        dialogo->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialogo));
    }

    // Starts out filled, so that finding it null after opening shows the dialog itself cleared it.
    std::unique_ptr<TDOMTipoCliente> escolhido = std::make_unique<TDOMTipoCliente>();
    QPointer<TFormBuscaTipoCliente> dialogo;
};

TEST_F(BdFrmBuscaTipoCliente, FormaAoAbrir)
{
    abre();
    EXPECT_EQ(escolhido, nullptr);
    EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Pesquisar"));
    EXPECT_EQ(dialogo->PgCtrolMdCadastro->tabText(0), QStringLiteral("Consulta em &Lista"));
    EXPECT_EQ(dialogo->CmbConsulta->count(), 3);
    EXPECT_EQ(dialogo->CmbConsulta->currentText(), QStringLiteral("Descrição"));
    EXPECT_EQ(dialogo->EdtConsulta->maxLength(), 35);
    EXPECT_FALSE(dialogo->RGAtvInatv->isVisible());
    EXPECT_EQ(dialogo->Fechar1, nullptr);
    EXPECT_EQ(dialogo->AdoQryConsulta->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Código"));
    EXPECT_EQ(dialogo->AdoQryConsulta->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome"));
    const QList<int> todos = codigos(*dialogo);
    ASSERT_EQ(todos.size(), 4);
    // ATACADO and BALCAO come first under any collation. The order of VAREJO and Varejista depends
    // on how the engine treats case, so the other two places are not checked.
    EXPECT_EQ(todos.mid(0, 2), QList<int>({7, 0}));  // by description
    EXPECT_EQ(dialogo->LblListados->text(), QStringLiteral("Listados -> 4"));
}

TEST_F(BdFrmBuscaTipoCliente, FiltrosDoTextoDigitadoOuColado)
{
    // Typed text goes through key events and so meets the filter's check on each key, while pasted
    // text is set directly and skips it. Each case needs one of the two, since the trace line
    // builds a string from whichever is not null.
    struct Caso {
        TFormBuscaTipoCliente::Filtro filtro;
        const char* digitado;
        const char* colado;
        QList<int> codigos;  // in any order
        const char* fica;    // what the filter text holds afterwards
        int bipes;
    };
    // Under FiltroTodos a digit is kept but a letter is refused with one beep, and the list stays
    // whole either way. Under FiltroCodigo a pasted "x" or 99999999999, beyond the 32-bit limit of
    // 2147483647, lists nothing and shows no message.
    const QList<Caso> casos = {
        {TFormBuscaTipoCliente::FiltroTodos, "12", nullptr, {0, 3, 5, 7}, "12", 0},
        {TFormBuscaTipoCliente::FiltroTodos, "a", nullptr, {0, 3, 5, 7}, "", 1},
        {TFormBuscaTipoCliente::FiltroCodigo, "", nullptr, {0}, "", 0},
        {TFormBuscaTipoCliente::FiltroCodigo, "3", nullptr, {3}, "3", 0},
        {TFormBuscaTipoCliente::FiltroCodigo, nullptr, "x", {}, "x", 0},
        {TFormBuscaTipoCliente::FiltroCodigo, nullptr, "99999999999", {}, "99999999999", 0},
        {TFormBuscaTipoCliente::FiltroDescricao, "var", nullptr, {3, 5}, "var", 0},
        {TFormBuscaTipoCliente::FiltroDescricao, "", nullptr, {0, 3, 5, 7}, "", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.digitado ? c.digitado : c.colado) + " / filtro " + std::to_string(c.filtro));
        // Created anew for each case, so beeps and messages from one do not count in the next.
        RespostasMensagem respostas;
        ContaBipes bipes;
        abre();
        dialogo->CmbConsulta->setCurrentIndex(c.filtro);
        if (c.digitado) QTest::keyClicks(dialogo->EdtConsulta, QString::fromUtf8(c.digitado));
        if (c.colado) dialogo->EdtConsulta->setText(QString::fromUtf8(c.colado));
        QList<int> achados = codigos(*dialogo);
        std::sort(achados.begin(), achados.end());
        EXPECT_EQ(achados, c.codigos);
        EXPECT_EQ(dialogo->EdtConsulta->text(), QString::fromUtf8(c.fica));
        EXPECT_EQ(bipes.bipes, c.bipes);
        EXPECT_EQ(dialogo->LblListados->text(), QStringLiteral("Listados -> %1").arg(c.codigos.size()));
        EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
        // Nothing was chosen, so the dialog is still open. It is deleted here because the next
        // abre() would lose the pointer to it.
        delete dialogo.data();
    }
}

TEST_F(BdFrmBuscaTipoCliente, EnterEscolheEEscNaoDaNada)
{
    abre();
    QTest::keyClicks(dialogo->EdtConsulta, QStringLiteral("var"));
    // another choice keeps the text and runs the list again
    dialogo->CmbConsulta->setCurrentIndex(TFormBuscaTipoCliente::FiltroTodos);
    EXPECT_EQ(dialogo->EdtConsulta->text(), QStringLiteral("var"));
    EXPECT_EQ(codigos(*dialogo).size(), 4);
    dialogo->CmbConsulta->setCurrentIndex(TFormBuscaTipoCliente::FiltroCodigo);
    dialogo->EdtConsulta->setText(QStringLiteral("5"));
    QTest::keyClick(dialogo->EdtConsulta, Qt::Key_Return);
    ASSERT_NE(escolhido, nullptr);
    EXPECT_EQ(escolhido->codigo, 5);
    EXPECT_EQ(escolhido->tipo, QStringLiteral("Varejista"));
    EXPECT_TRUE(liberado(dialogo));

    abre();
    QTest::keyClick(dialogo->EdtConsulta, Qt::Key_Escape);
    // The pointer still held type 5 from the first half, so null here shows that opening cleared
    // the earlier choice and Esc put nothing in its place.
    EXPECT_EQ(escolhido, nullptr);
    EXPECT_TRUE(liberado(dialogo));
}

// ---------------------------------------------------------------------------

class BdFrmBuscaRegiao : public BancoBusca {
protected:
    void SetUp() override
    {
        BancoBusca::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The codes are inserted out of order and differ in length. Sorted as text they would come
        // as 1, 100, 12, 2, 21, which tells that order from the numeric one the test expects.
        for (const auto& [cd, nome] : std::initializer_list<std::pair<int, const char*>>{
                 {100, "OESTE"}, {2, "NORTE"}, {21, "LESTE"}, {12, "SUL"}, {1, "CENTRO"}})
            Consulta(db())
                .sql(QStringLiteral("INSERT INTO Regiao (cdRegiao, dsRegiao) VALUES (:c, :n)"))
                .bind(QStringLiteral(":c"), cd)
                .bind(QStringLiteral(":n"), nome)
                .exec();
    }
    void TearDown() override
    {
        delete dialogo.data();
        BancoBusca::TearDown();
    }
    void abre()
    {
        dialogo = new TFormBuscaRegiao(nullptr, escolhida);
        dialogo->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialogo));
    }

    std::unique_ptr<TRegiao> escolhida = std::make_unique<TRegiao>();
    QPointer<TFormBuscaRegiao> dialogo;
};

// The code filter works on the beginning of the number: "1" keeps 1, 12 and 100 but not 21, and
// the added "2" narrows it to 12. A change of filter then clears the text and lists the regions
// again.
TEST_F(BdFrmBuscaRegiao, CodigoComecaPelosDigitosEmOrdemNumerica)
{
    abre();
    EXPECT_EQ(escolhida, nullptr);
    EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Pesquisa de Região"));
    EXPECT_EQ(dialogo->CmbConsulta->currentText(), QStringLiteral("Código"));
    EXPECT_FALSE(dialogo->LblListados->isVisible());
    EXPECT_EQ(dialogo->AdoQryConsulta->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Região"));
    EXPECT_EQ(codigos(*dialogo), QList<int>({1, 2, 12, 21, 100}));
    QTest::keyClicks(dialogo->EdtConsulta, QStringLiteral("1"));
    EXPECT_EQ(codigos(*dialogo), QList<int>({1, 12, 100}));
    QTest::keyClicks(dialogo->EdtConsulta, QStringLiteral("2"));
    EXPECT_EQ(codigos(*dialogo), QList<int>({12}));

    dialogo->CmbConsulta->setCurrentIndex(TFormBuscaRegiao::FiltroRegiao);
    EXPECT_TRUE(dialogo->EdtConsulta->text().isEmpty());
    EXPECT_TRUE(dialogo->EdtConsulta->hasFocus());
    // By name the rows are CENTRO, LESTE, NORTE, OESTE and SUL, which puts the codes in an order
    // unlike the numeric one.
    EXPECT_EQ(codigos(*dialogo), QList<int>({1, 21, 2, 100, 12}));  // by name
    QTest::keyClicks(dialogo->EdtConsulta, QStringLiteral("no"));
    EXPECT_EQ(codigos(*dialogo), QList<int>({2}));
    dialogo->CmbConsulta->setCurrentIndex(TFormBuscaRegiao::FiltroTodos);
    EXPECT_TRUE(dialogo->EdtConsulta->text().isEmpty());
    QTest::keyClicks(dialogo->EdtConsulta, QStringLiteral("xyz"));  // any key, and ignored
    EXPECT_EQ(codigos(*dialogo).size(), 5);
}

TEST_F(BdFrmBuscaRegiao, DuploCliqueDaARegiaoEEscNaoDaNada)
{
    abre();
    QTableView* grade = dialogo->DBGrid1;
    // Row 2 is the third in numeric order (1, 2, 12), so the click lands on region 12, SUL.
    const QPoint ponto = grade->visualRect(grade->model()->index(2, 1)).center();
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, ponto);
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, ponto);
    ASSERT_NE(escolhida, nullptr);
    EXPECT_EQ(escolhida->cdRegiao, 12);
    EXPECT_EQ(escolhida->dsRegiao, QStringLiteral("SUL"));
    EXPECT_TRUE(liberado(dialogo));

    abre();
    // The grid belongs to the dialog, so the pointer must be taken again from the new one. The
    // earlier grid was freed with its dialog.
    grade = dialogo->DBGrid1;
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(grade->model()->index(1, 1)).center());
    EXPECT_TRUE(dialogo->EdtConsulta->hasFocus());  // a click hands the focus back to the text
    QTest::keyClick(dialogo->EdtConsulta, Qt::Key_Escape);
    EXPECT_EQ(escolhida, nullptr);
    EXPECT_TRUE(liberado(dialogo));
}

}  // namespace
