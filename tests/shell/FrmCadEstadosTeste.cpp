// The registration-window template without a database: the button rules of
// each state and the rules of entering its tabs.
#include "shell/FrmCadEstados.h"

#include <QAction>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

using Estados = std::map<QString, bool>;

const QStringList Botoes = {"BtnMdNovo",     "BtnMdSalvar",   "BtnMdAlterar", "BtnMdExcluir",
                            "BtnMdCancelar", "BtnMdPrimeiro", "BtnMdProximo", "BtnMdAnterior",
                            "BtnMdUltimo",   "BtnMdImprimir", "BtnMdSair"};

// Holds one shown template window per test. The helpers set the buttons to a known pattern, let a
// handler run, and compare the whole pattern afterwards.
class FrmCadEstados : public ::testing::Test {
protected:
    void SetUp() override
    {
        janela = new TFrmMdCadastro;
        // guarda owns the window and janela is the plain pointer the tests use. The test that
        // closes the window has to release guarda first.
        guarda.reset(janela);
        janela->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(janela));
    }

    QPushButton* botao(const QString& nome) { return janela->findChild<QPushButton*>(nome); }
    // Returns all buttons as one map, so a single comparison also catches a button that should
    // have been left alone.
    Estados estados()
    {
        Estados e;
        for (const QString& n : Botoes) e[n] = botao(n)->isEnabled();
        return e;
    }
    // Sets only the buttons named in e; the others keep their state.
    void define(const Estados& e)
    {
        for (const auto& [n, v] : e) botao(n)->setEnabled(v);
    }
    // every button set to v
    void todos(bool v)
    {
        for (const QString& n : Botoes) botao(n)->setEnabled(v);
    }
    QTabWidget* paginas() { return janela->findChild<QTabWidget*>(QStringLiteral("PgCtrolMdCadastro")); }
    // makes a page current without running its enter rules
    void paginaSemRegras(int i)
    {
        // Blocking the tab widget's signals keeps currentChanged from reaching the window, while
        // the page itself still changes. The blocker ends with this function.
        QSignalBlocker b(paginas());
        paginas()->setCurrentIndex(i);
    }

    TFrmMdCadastro* janela = nullptr;
    std::unique_ptr<TFrmMdCadastro> guarda;
};

TEST_F(FrmCadEstados, ComponentesComNomesTextosEStatusVazio)
{
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Modelo"));
    // A new window has an empty set of states, which is not the same as holding Tstatus::Padrao.
    EXPECT_TRUE(janela->Status.vazio());
    const std::map<QString, QString> textos = {
        {"BtnMdNovo", "&Novo"},         {"BtnMdSalvar", "&Salvar"},       {"BtnMdAlterar", "&Alterar"},
        {"BtnMdExcluir", "&Excluir"},   {"BtnMdCancelar", "&Cancelar"},   {"BtnMdPrimeiro", "&Primeiro"},
        {"BtnMdProximo", "Pró&ximo"},   {"BtnMdAnterior", "An&terior"},   {"BtnMdUltimo", "Últi&mo"},
        {"BtnMdImprimir", "&Imprimir"}, {"BtnMdSair", "Sai&r"}};
    for (const auto& [nome, texto] : textos) {
        ASSERT_NE(botao(nome), nullptr) << nome.toStdString();
        EXPECT_EQ(botao(nome)->text(), texto) << nome.toStdString();
    }
    EXPECT_EQ(botao("BtnMdCancelar")->toolTip(), QStringLiteral("Cancela as alterações"));
    ASSERT_EQ(paginas()->count(), 3);
    EXPECT_EQ(paginas()->tabText(0), QStringLiteral("Consulta em &Lista"));
    EXPECT_EQ(paginas()->tabText(1), QStringLiteral("&Dados"));
    EXPECT_EQ(paginas()->tabText(2), QStringLiteral("Imprime Dad&os"));
    auto* ajuda = janela->findChild<QAction*>(QStringLiteral("Help1"));
    ASSERT_NE(ajuda, nullptr);
    EXPECT_EQ(ajuda->text(), QStringLiteral("Ajuda..."));
    EXPECT_EQ(ajuda->shortcut(), QKeySequence(Qt::Key_F1));

    QList<int> contextos;
    // Replaces the help call with one that notes the context number. The template passes 0, its
    // number for a window without a help topic of its own.
    janela->abreAjuda = [&](int c) { contextos << c; };
    ajuda->trigger();
    EXPECT_EQ(contextos, QList<int>{0});
}

TEST_F(FrmCadEstados, TrataBotoesPadraoPorEstadoSemTocarSairNemStatus)
{
    // Exit is left out on purpose: its expected value is taken from the starting pattern in the
    // loop.
    const Estados navegando = {{"BtnMdNovo", true},      {"BtnMdSalvar", false},  {"BtnMdAlterar", true},
                               {"BtnMdExcluir", true},   {"BtnMdCancelar", false}, {"BtnMdPrimeiro", true},
                               {"BtnMdProximo", true},   {"BtnMdAnterior", true},  {"BtnMdUltimo", true},
                               {"BtnMdImprimir", false}};
    Estados editando;
    // While editing, Save and Cancel are the only ones enabled, so BtnMdNovo becomes false and
    // BtnMdSalvar true.
    for (const auto& [n, v] : navegando) editando[n] = n == "BtnMdSalvar" || n == "BtnMdCancelar";

    const struct {
        Tstatus estado;
        const Estados& esperado;
    } casos[] = {{Tstatus::Padrao, navegando},
                 {Tstatus::Novo, editando},
                 {Tstatus::Alterar, editando},
                 {Tstatus::Baixa, editando}};
    for (const auto& caso : casos) {
        // Starting once with all enabled and once with all disabled shows a button the call
        // forgot: its old value is wrong in one of the two runs.
        for (bool inicial : {true, false}) {
            todos(inicial);
            // Set to Alterar whatever state is passed, to show that the call goes by its argument
            // and leaves Status as it was.
            janela->Status = {Tstatus::Alterar};
            janela->TrataBotoesPadrao(janela, caso.estado);
            Estados esperado = caso.esperado;
            esperado["BtnMdSair"] = inicial;  // never touched
            EXPECT_EQ(estados(), esperado) << int(caso.estado) << " partindo de " << inicial;
            EXPECT_EQ(janela->Status, TipoStatus{Tstatus::Alterar});
        }
    }
}

TEST_F(FrmCadEstados, NovoAlterarCancelarDeixamUmSoEstado)
{
    const struct {
        const char* botao;
        Tstatus estado;
    } casos[] = {{"BtnMdNovo", Tstatus::Novo},
                 {"BtnMdAlterar", Tstatus::Alterar},
                 {"BtnMdCancelar", Tstatus::Padrao}};
    for (const auto& caso : casos) {
        // A disabled button ignores the mouse. The click on New disables Alter, so without this
        // the next case would do nothing.
        todos(true);
        QTest::mouseClick(botao(caso.botao), Qt::LeftButton);
        // The set must hold one state: Alter after New gives {Alterar} and not both.
        EXPECT_EQ(janela->Status, TipoStatus{caso.estado}) << caso.botao;
        EXPECT_EQ(botao("BtnMdSalvar")->isEnabled(), caso.estado != Tstatus::Padrao) << caso.botao;
        EXPECT_EQ(botao("BtnMdNovo")->isEnabled(), caso.estado == Tstatus::Padrao) << caso.botao;
    }
}

TEST_F(FrmCadEstados, SalvarEExcluirDoModeloConformeAbaEStatus)
{
    // an arbitrary mix, so that any change shows
    const Estados mistura = {{"BtnMdNovo", false},     {"BtnMdSalvar", true},   {"BtnMdAlterar", false},
                             {"BtnMdExcluir", true},   {"BtnMdCancelar", true}, {"BtnMdPrimeiro", false},
                             {"BtnMdProximo", true},   {"BtnMdAnterior", false}, {"BtnMdUltimo", true},
                             {"BtnMdImprimir", true},  {"BtnMdSair", false}};
    Estados mistaSemImprimir = mistura;
    // Stands for the outcome where the handler switches Print off and leaves the other buttons
    // alone.
    mistaSemImprimir["BtnMdImprimir"] = false;
    // Exit is false here because the starting mix has it false and the handlers do not touch it.
    Estados navegando = {{"BtnMdNovo", true},      {"BtnMdSalvar", false},  {"BtnMdAlterar", true},
                         {"BtnMdExcluir", true},   {"BtnMdCancelar", false}, {"BtnMdPrimeiro", true},
                         {"BtnMdProximo", true},   {"BtnMdAnterior", true},  {"BtnMdUltimo", true},
                         {"BtnMdImprimir", false}, {"BtnMdSair", false}};

    // On the data page, Status stays and only Print goes off. On the list page, an empty or Padrao
    // status ends in browsing, with Status {Padrao}, while Novo and Alterar are kept and again
    // only Print goes off.
    const struct {
        int pagina;
        TipoStatus status;
        TipoStatus statusDepois;
        const Estados& botoesDepois;
    } casos[] = {
        {1, {}, {}, mistaSemImprimir},
        {1, {Tstatus::Padrao}, {Tstatus::Padrao}, mistaSemImprimir},
        {1, {Tstatus::Novo}, {Tstatus::Novo}, mistaSemImprimir},
        {1, {Tstatus::Alterar}, {Tstatus::Alterar}, mistaSemImprimir},
        {0, {}, {Tstatus::Padrao}, navegando},
        {0, {Tstatus::Padrao}, {Tstatus::Padrao}, navegando},
        {0, {Tstatus::Novo}, {Tstatus::Novo}, mistaSemImprimir},
        {0, {Tstatus::Alterar}, {Tstatus::Alterar}, mistaSemImprimir},
    };
    for (const char* nome : {"BtnMdSalvar", "BtnMdExcluir"}) {
        for (const auto& caso : casos) {
            // The page is changed before the mix is set and without its enter rules, so the
            // pattern compared below comes from the handler alone.
            paginaSemRegras(caso.pagina);
            define(mistura);
            janela->Status = caso.status;
            // The comparison with a QString compares the characters, not the two pointers.
            if (nome == QStringLiteral("BtnMdSalvar"))
                janela->BtnMdSalvarClick();
            else
                janela->BtnMdExcluirClick();
            EXPECT_EQ(estados(), caso.botoesDepois) << nome << " na página " << caso.pagina;
            EXPECT_EQ(janela->Status, caso.statusDepois) << nome << " na página " << caso.pagina;
        }
    }
}

TEST_F(FrmCadEstados, EntrarNasAbas)
{
    // the list tab: only navigation and exit remain usable
    paginaSemRegras(1);
    // The test starts from page 1 because setting the page that is already current sends no
    // signal, and the enter rule would not run.
    todos(true);
    janela->Status = {Tstatus::Padrao};
    paginas()->setCurrentIndex(0);
    for (const QString& n : Botoes) {
        const bool navegacaoOuSair = n == "BtnMdPrimeiro" || n == "BtnMdProximo" || n == "BtnMdAnterior" ||
                                     n == "BtnMdUltimo" || n == "BtnMdSair";
        EXPECT_EQ(botao(n)->isEnabled(), navegacaoOuSair) << n.toStdString();
    }
    EXPECT_EQ(janela->Status, TipoStatus{Tstatus::Padrao});

    // the print tab's rule run while the list tab is active: Print and Exit only
    todos(true);
    // Called directly, since the next step shows that a change to the print tab does not apply
    // this rule.
    janela->TBSheetMdCdRelatorioEnter();
    for (const QString& n : Botoes)
        EXPECT_EQ(botao(n)->isEnabled(), n == "BtnMdImprimir" || n == "BtnMdSair") << n.toStdString();

    // the user clicking the print tab: the page is already current, nothing changes
    for (int de : {0, 1}) {
        paginaSemRegras(de);
        todos(true);
        // With Print off and the rest on, running the print rule would turn nearly every button
        // round, so equal patterns prove that it did nothing.
        botao("BtnMdImprimir")->setEnabled(false);
        const Estados antes = estados();
        paginas()->setCurrentIndex(2);
        EXPECT_EQ(paginas()->currentIndex(), 2);
        EXPECT_EQ(estados(), antes) << "vindo da página " << de;
    }

    // the user clicking the data tab: only Print is disabled, even while browsing
    paginaSemRegras(0);
    todos(true);
    // The empty set must remain empty: entering the data tab does not put Padrao into it.
    janela->Status = {};
    paginas()->setCurrentIndex(1);
    for (const QString& n : Botoes) EXPECT_EQ(botao(n)->isEnabled(), n != "BtnMdImprimir") << n.toStdString();
    EXPECT_TRUE(janela->Status.vazio());
}

TEST_F(FrmCadEstados, SairFechaEDestroiAJanela)
{
    QPointer<TFrmMdCadastro> vigia = janela;
    // The window destroys itself when closed, so guarda must give it up or it would be deleted
    // twice.
    guarda.release();
    QTest::mouseClick(botao("BtnMdSair"), Qt::LeftButton);
    // No event loop runs in the test, so the pending deletion has to be delivered by hand before
    // vigia can become null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vigia.isNull());
}

}  // namespace
