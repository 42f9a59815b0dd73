/*
 * Builds small windows, lists and tables in code and checks the shared screen helpers on them:
 * searching and clearing controls, requiring fields, editing table rows, maximizing print
 * previews, switching form buttons and framing a control in red. Helpers at the top create named
 * child controls and fill or read tables. The tests are independent of each other, but several
 * look at state that belongs to the whole application, such as the focus, the message responder or
 * the suspended Enter rule.
 */
#include "core/RotinasTela.h"

#include "fixtures/Respostas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The parent owns the new control and deletes it along with itself. The object name matters beyond
// lookups: the focus checks compare it, and the name of the red frame is derived from it.
template <typename T>
T* filho(QWidget* pai, const QString& nome)
{
    auto* w = new T(pai);
    w->setObjectName(nome);
    return w;
}

// A missing cell and a cell with empty text both read as an empty string here, so a test that must
// tell them apart has to look at the item itself.
QStringList textosGrade(const QTableWidget& g)
{
    QStringList r;
    for (int i = 0; i < g.rowCount(); ++i) r << (g.item(i, 0) ? g.item(i, 0)->text() : QString());
    return r;
}

// A null entry adds no cells to its row, while an empty but non-null one such as "" gets two
// cells, the second reading -nome. The table takes ownership of the items.
void preencheGrade(QTableWidget& g, const QStringList& linhas)
{
    g.setColumnCount(2);
    g.setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Nome")});
    g.setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        if (linhas[i].isNull()) continue;
        g.setItem(i, 0, new QTableWidgetItem(linhas[i]));
        g.setItem(i, 1, new QTableWidgetItem(linhas[i] + QStringLiteral("-nome")));
    }
}

}  // namespace

TEST(RotinasTela, IndiceItemListaIgnoraCaixaERecusaOutroControle)
{
    QComboBox combo;
    combo.addItems({QStringLiteral("SP"), QStringLiteral("rj"), QStringLiteral("RJ")});
    QListWidget lista;
    lista.addItems({QStringLiteral("Dinheiro"), QStringLiteral("Cartão")});
    // Both rj at 1 and RJ at 2 match when case is ignored, and the first one wins.
    EXPECT_EQ(IndiceItemLista(&combo, QStringLiteral("Rj")), 1);
    EXPECT_EQ(IndiceItemLista(&combo, QStringLiteral("MG")), -1);
    EXPECT_EQ(IndiceItemLista(&lista, QStringLiteral("CARTÃO")), 1);

    RespostasMensagem respostas;
    QLineEdit edit;
    // A control of the wrong kind answers 0, the same number as a hit on the first entry; the
    // error message is what marks the difference.
    EXPECT_EQ(IndiceItemLista(&edit, QStringLiteral("SP")), 0);
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Erro"));
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Parâmetro ComboList de tipo errado"));
}

TEST(RotinasTela, LimpaCamposLimpaSoOsControlesDiretosDaAba)
{
    QWidget aba;
    auto* edit = filho<QLineEdit>(&aba, "EdtNome");
    edit->setText(QStringLiteral("Maria"));
    auto* data = filho<QLineEdit>(&aba, "EdtData");
    data->setInputMask(QStringLiteral("99/99/9999"));
    data->setText(QStringLiteral("01022024"));
    auto* memo = filho<QPlainTextEdit>(&aba, "MemObs");
    memo->setPlainText(QStringLiteral("sem cebola"));
    auto* combo = filho<QComboBox>(&aba, "CbxUf");
    combo->addItems({QStringLiteral("SP"), QStringLiteral("RJ")});
    combo->setCurrentIndex(1);
    auto* editavel = filho<QComboBox>(&aba, "CbxCidade");
    // An editable combo box keeps its text in a line edit of its own, so both the index and the
    // text are checked after the clearing.
    editavel->setEditable(true);
    editavel->addItems({QStringLiteral("Santos")});
    editavel->setCurrentIndex(0);
    auto* lista = filho<QListWidget>(&aba, "LstFormas");
    lista->addItems({QStringLiteral("a"), QStringLiteral("b")});
    lista->setCurrentRow(1);
    auto* radio1 = filho<QRadioButton>(&aba, "RbFisica");
    auto* radio2 = filho<QRadioButton>(&aba, "RbJuridica");
    radio2->setChecked(true);
    auto* marca = filho<QCheckBox>(&aba, "CbxAtivo");
    marca->setChecked(true);
    auto* rotulo = filho<QLabel>(&aba, "LblTitulo");
    rotulo->setText(QStringLiteral("Cliente"));
    auto* painel = filho<QWidget>(&aba, "PnlInterno");
    // The parent is the inner panel and not the tab, which is what must keep this text from being
    // cleared.
    auto* interno = filho<QLineEdit>(painel, "EdtInterno");
    interno->setText(QStringLiteral("fica"));

    LimpaCampos(&aba);

    EXPECT_EQ(edit->text(), QString());
    // With this mask an empty date still shows its two slashes, with blanks in place of the eight
    // digits, so the cleared field is compared with that and not with an empty string.
    EXPECT_EQ(data->displayText(), QStringLiteral("  /  /    "));
    EXPECT_EQ(memo->toPlainText(), QString());
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(editavel->currentIndex(), -1);
    EXPECT_EQ(editavel->currentText(), QString());
    EXPECT_EQ(combo->count(), 2);  // items stay, only the choice goes
    EXPECT_EQ(lista->currentRow(), -1);
    EXPECT_TRUE(lista->selectedItems().isEmpty());
    EXPECT_FALSE(radio1->isChecked());
    EXPECT_FALSE(radio2->isChecked());
    // Qt does not let the checked button of an exclusive group be unchecked directly, so clearing
    // both normally means lifting this property for a moment. It must be on again afterwards, or
    // both buttons could be checked together.
    EXPECT_TRUE(radio2->autoExclusive());
    EXPECT_FALSE(marca->isChecked());
    EXPECT_EQ(rotulo->text(), QStringLiteral("Cliente"));
    EXPECT_EQ(interno->text(), QStringLiteral("fica"));
}

TEST(RotinasTela, CamposObrigatoriosPreenchidos)
{
    // Each case: one required control left empty (or none), the control that
    // must get the focus.
    struct Caso { const char* nome; std::function<void(QWidget&)> monta; const char* foco; };
    // Marks a control as required through a dynamic property and hands it back as a plain QWidget,
    // which is why the filled case below sets its text with setProperty.
    const auto obrigatorio = [](QWidget* w) { w->setProperty("obrigatorio", true); return w; };
    const Caso casos[] = {
        {"data vazia", [&](QWidget& p) {
             auto* nome = filho<QLineEdit>(&p, "EdtNome");
             nome->setText(QStringLiteral("Ana"));
             obrigatorio(nome);
             auto* d = filho<QLineEdit>(&p, "EdtNascimento");
             d->setInputMask(QStringLiteral("99/99/9999"));
             obrigatorio(d);
         }, "EdtNascimento"},
        {"data vazia com outro branco", [&](QWidget& p) {
             auto* d = filho<QLineEdit>(&p, "EdtNascimento");
             // The character after the semicolon fills the empty positions, so this date shows
             // underscores where the previous one shows blanks. A check that looked for blanks in
             // the displayed text would take it as filled.
             d->setInputMask(QStringLiteral("99/99/9999;_"));
             obrigatorio(d);
         }, "EdtNascimento"},
        {"edit vazio nao obrigatorio", [&](QWidget& p) {
             filho<QLineEdit>(&p, "EdtApelido");
             auto* d = filho<QLineEdit>(&p, "EdtNascimento");
             d->setInputMask(QStringLiteral("99/99/9999"));
             d->setText(QStringLiteral("01022024"));
             obrigatorio(d);
         }, nullptr},
        {"combo sem texto", [&](QWidget& p) {
             auto* c = filho<QComboBox>(&p, "CbxUf");
             c->addItems({QStringLiteral("SP")});
             // Adding items to an empty combo box selects the first one, so the choice has to be
             // removed here. The filled case at the end relies on that automatic selection, and a
             // QListWidget starts without one.
             c->setCurrentIndex(-1);
             obrigatorio(c);
         }, "CbxUf"},
        {"lista sem selecao", [&](QWidget& p) {
             auto* l = filho<QListWidget>(&p, "LstTipos");
             l->addItems({QStringLiteral("A")});
             obrigatorio(l);
         }, "LstTipos"},
        {"memo vazio", [&](QWidget& p) { obrigatorio(filho<QPlainTextEdit>(&p, "MemObs")); }, "MemObs"},
        {"o primeiro vazio ganha o foco", [&](QWidget& p) {
             obrigatorio(filho<QLineEdit>(&p, "EdtPrimeiro"));
             obrigatorio(filho<QLineEdit>(&p, "EdtSegundo"));
         }, "EdtPrimeiro"},
        {"dentro de um painel nao conta", [&](QWidget& p) {
             auto* painel = filho<QWidget>(&p, "PnlInterno");
             obrigatorio(filho<QLineEdit>(painel, "EdtInterno"));
         }, nullptr},
        {"outro tipo de controle nao conta", [&](QWidget& p) { obrigatorio(filho<QLabel>(&p, "LblVazio")); }, nullptr},
        {"tudo preenchido", [&](QWidget& p) {
             obrigatorio(filho<QLineEdit>(&p, "EdtNome"))->setProperty("text", QStringLiteral("Ana"));
             auto* c = filho<QComboBox>(&p, "CbxUf");
             c->addItems({QStringLiteral("SP")});
             obrigatorio(c);
         }, nullptr},
    };
    for (const Caso& c : casos) {
        QWidget janela;
        janela.setLayout(new QHBoxLayout);
        filho<QLineEdit>(&janela, "EdtFora");
        c.monta(janela);
        // The direct children come back in the order of their creation, so the layout shows
        // EdtFora first and then the controls of the case in the order in which it made them.
        for (QWidget* w : janela.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) janela.layout()->addWidget(w);
        janela.show();
        janela.activateWindow();
        // A control receives the application's focus only in an active window, so without this
        // wait focusWidget() could be null in the checks below.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
        // The focus starts on a control that is not required, so finding it on the expected one
        // later shows that the call moved it.
        janela.findChild<QLineEdit*>("EdtFora")->setFocus();

        RespostasMensagem respostas;
        // Sampled while the message is being answered, because the suspension must already be over
        // when the call returns and could not be seen then.
        bool enterSuspensoNaMensagem = false;
        // on top of the recording answerer: was the Enter rule set aside?
        Mensagem::instalaRespondedor([&](const Mensagem::Exibida& m) {
            respostas.exibidas.append(m);
            enterSuspensoNaMensagem = SuspendeEnter::ativo();
            return QMessageBox::Ok;
        });
        const bool ok = CamposObrigatoriosPreenchidos(&janela);
        EXPECT_FALSE(SuspendeEnter::ativo()) << c.nome;
        if (c.foco) {
            EXPECT_FALSE(ok) << c.nome;
            ASSERT_EQ(respostas.exibidas.size(), 1) << c.nome;
            EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Atenção")) << c.nome;
            EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Você não preencheu os campos obrigatórios!")) << c.nome;
            EXPECT_TRUE(enterSuspensoNaMensagem) << c.nome;
            ASSERT_NE(QApplication::focusWidget(), nullptr) << c.nome;
            EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromUtf8(c.foco)) << c.nome;
        } else {
            EXPECT_TRUE(ok) << c.nome;
            EXPECT_TRUE(respostas.exibidas.isEmpty()) << c.nome;
        }
    }
}

TEST(RotinasTela, LimpaGridDeixaUmaLinhaVaziaSobOTitulo)
{
    QTableWidget g;
    preencheGrade(g, {"1", "2", "3", "4"});
    LimpaGrid(&g);
    EXPECT_EQ(g.rowCount(), 1);
    EXPECT_EQ(textosGrade(g), QStringList{QString()});
    // The cell is gone altogether and not merely blanked, while the header checked next has to
    // survive.
    EXPECT_EQ(g.item(0, 1), nullptr);
    EXPECT_EQ(g.horizontalHeaderItem(1)->text(), QStringLiteral("Nome"));
}

TEST(RotinasTela, ExcluiLinhaGrid)
{
    struct Caso { int linha; bool reduzir; QStringList esperado; };
    // Without reduzir the rows below move up and a blank row stays at the end, so removing row 0
    // from A, B, C gives B, C and a blank. With it the table shrinks, so removing row 1 leaves A
    // and C.
    const Caso casos[] = {
        {0, false, {"B", "C", ""}},
        {1, true, {"A", "C"}},
        {2, false, {"A", "B", ""}},  // the last row is cleared
        {2, true, {"A", "B"}},       // and with reduzir removed
        {3, true, {"A", "B", "C"}},  // no such row: nothing changes
        {-1, true, {"A", "B", "C"}},
    };
    for (const Caso& c : casos) {
        QTableWidget g;
        preencheGrade(g, {"A", "B", "C"});
        ExcluiLinhaGrid(&g, c.linha, c.reduzir);
        EXPECT_EQ(textosGrade(g), c.esperado) << c.linha << " " << c.reduzir;
        // the other columns move with the row
        for (int i = 0; i < g.rowCount(); ++i) {
            // The blank row must be blank in this column too, so a C-nome left behind by the shift
            // would show here.
            const QString nome = g.item(i, 1) ? g.item(i, 1)->text() : QString();
            EXPECT_EQ(nome, c.esperado[i].isEmpty() ? QString() : c.esperado[i] + QStringLiteral("-nome"));
        }
    }
}

TEST(RotinasTela, PrimeiraLinhaVaziaGrid)
{
    QTableWidget g;
    // The second row still holds -nome in its other column, so the first column alone decides
    // whether a row is empty.
    preencheGrade(g, {"A", "", "C"});
    EXPECT_EQ(PrimeiraLinhaVaziaGrid(&g), 1);
    preencheGrade(g, {"A", QString(), "C"});  // a row without any cell
    EXPECT_EQ(PrimeiraLinhaVaziaGrid(&g), 1);
    preencheGrade(g, {"A", "B"});
    EXPECT_EQ(PrimeiraLinhaVaziaGrid(&g), -1);
}

TEST(RotinasTela, AjustaPreviewRelatorioMaximizaSoAsJanelasDeVisualizacao)
{
    QPrintPreviewDialog preview;
    preview.show();
    QWidget relatorio;  // a report window holding the preview widget
    // A plain window counts as a preview as soon as it holds this widget, which the window owns
    // and deletes.
    new QPrintPreviewWidget(&relatorio);
    relatorio.show();
    QDialog outra;
    outra.show();
    const Qt::WindowFlags flagsOutra = outra.windowFlags();

    AjustaPreviewRelatorio();

    for (QWidget* w : {static_cast<QWidget*>(&preview), &relatorio}) {
        // Changing the window flags hides a window that is already shown, so this checks that it
        // was shown again afterwards.
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
        EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_TRUE(w->windowFlags() & Qt::WindowCloseButtonHint);
    }
    EXPECT_FALSE(outra.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(outra.windowFlags(), flagsOutra);
}

TEST(RotinasTela, HabilitaBotoesCadastro)
{
    QWidget janela;
    auto* salvar = filho<QPushButton>(&janela, "BtnSalvar");
    auto* excluir = filho<QPushButton>(&janela, "BtnExcluir");
    auto* cancelar = filho<QPushButton>(&janela, "BtnCancelar");
    auto* novo = filho<QPushButton>(&janela, "BtnNovo");
    auto* alterar = filho<QPushButton>(&janela, "BtnAlterar");
    struct Caso { QPushButton* origem; bool editando; };
    // The button that was pressed decides the mode: novo and alterar start editing, which leaves
    // just salvar and cancelar enabled, and the other three end it with the reverse. The same
    // buttons pass through the cases in turn, so a state not set by the call would carry over from
    // the case before.
    const Caso casos[] = {
        {novo, true}, {alterar, true}, {salvar, false}, {excluir, false}, {cancelar, false},
    };
    for (const Caso& c : casos) {
        HabilitaBotoesCadastro(salvar, excluir, cancelar, novo, alterar, c.origem);
        const QString o = c.origem->objectName();
        EXPECT_EQ(salvar->isEnabled(), c.editando) << o.toStdString();
        EXPECT_EQ(cancelar->isEnabled(), c.editando) << o.toStdString();
        EXPECT_EQ(novo->isEnabled(), !c.editando) << o.toStdString();
        EXPECT_EQ(alterar->isEnabled(), !c.editando) << o.toStdString();
        EXPECT_EQ(excluir->isEnabled(), !c.editando) << o.toStdString();
    }
}

TEST(RotinasTela, DestacaControleDeixaUmaSoMolduraVermelhaEmVoltaDoControle)
{
    QWidget janela;
    auto* combo = filho<QComboBox>(&janela, "cbxTurno");
    combo->setGeometry(20, 30, 100, 24);
    janela.show();
    // Searches again on each call, since the frame comes and goes during the test. Its name is
    // that of the control followed by Destaque.
    const auto molduras = [&] { return janela.findChildren<QWidget*>("cbxTurnoDestaque"); };

    DestacaControle(combo, false);
    // A repeated call must reuse the frame already there and not stack a second one over it.
    DestacaControle(combo, false);
    ASSERT_EQ(molduras().size(), 1);
    QWidget* m = molduras().first();
    EXPECT_EQ(m->parentWidget(), &janela);
    // The frame reaches 3 pixels beyond the control on each side: 20 - 3 = 17, 30 - 3 = 27, 100 +
    // 6 = 106 and 24 + 6 = 30.
    EXPECT_EQ(m->geometry(), QRect(17, 27, 106, 30));
    EXPECT_TRUE(m->isVisible());
    EXPECT_EQ(m->palette().color(QPalette::Window), QColor(Qt::red));
    // beneath the control, so only the 3-pixel rim shows
    const QObjectList ordem = janela.children();
    // Siblings are painted in the order of the children list, so the lower index puts the frame
    // underneath.
    EXPECT_LT(ordem.indexOf(m), ordem.indexOf(combo));

    combo->move(50, 60);
    // The frame has to follow the control by itself, with no further call: 50 - 3 = 47 and 60 - 3
    // = 57, at the same size.
    EXPECT_EQ(m->geometry(), QRect(47, 57, 106, 30));

    DestacaControle(combo, true);
    EXPECT_TRUE(molduras().isEmpty());
    // Taking the highlight off a control that has none is allowed and changes nothing.
    DestacaControle(combo, true);
    EXPECT_TRUE(molduras().isEmpty());

    // the frame goes with its control
    DestacaControle(combo, false);
    // A deleted child leaves its parent's list, so the window does not delete the combo box a
    // second time.
    delete combo;
    // No event loop runs here, so a frame removed with deleteLater() would still be counted unless
    // the pending deletions are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(molduras().isEmpty());
}
