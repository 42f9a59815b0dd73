// What is pasted into a field bound to a key filter follows the filter, by
// every way a paste reaches the field.
#include "core/FuncoesTexto.h"

#include "fixtures/Bipes.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A paste is judged as a whole: "R$ 1|2a" has several forbidden characters but causes one beep and
// inserts nothing. A line break at the end is dropped, while one in the middle refuses the text. A
// backspace character is refused too, although the same filter lets it through as a key. Decimal
// works differently and drops what does not fit, so "-12.345,6,7" loses its point and second comma
// and is accepted.
TEST(FiltroColagem, TextoColadoPassaPeloFiltroInteiroOuNada)
{
    struct Caso {
        FiltroTecla filtro;
        QString colado;
        bool aceito;
        QString esperado;
        int bipes;
    };
    const Caso casos[] = {
        {FiltroTecla::Valor, "R$ 1|2a", false, {}, 1},
        {FiltroTecla::Valor, "12.50", true, "12,50", 0},
        {FiltroTecla::Valor, "-3*2,5\r\n", true, "-3*2,5", 0},  // a spreadsheet cell
        {FiltroTecla::Valor, "1\n2", false, {}, 1},
        {FiltroTecla::Valor, QStringLiteral("1") + QChar(8) + u'2', false, {}, 1},
        {FiltroTecla::Numero, "0123\n", true, "0123", 0},
        {FiltroTecla::Numero, "1 2", false, {}, 1},
        {FiltroTecla::Numero, "1,5", false, {}, 1},
        {FiltroTecla::BarraVertical, "12 | PIZZA", false, {}, 1},
        {FiltroTecla::BarraVertical, "Pizza, 8 fatias", true, "Pizza, 8 fatias", 0},
        {FiltroTecla::SemNumero, "ab1", false, {}, 0},  // refused silently, as typed
        {FiltroTecla::Decimal, "-12.345,6,7", true, "-12345,67", 0},
    };
    for (const Caso& c : casos) {
        ContaBipes bipes;
        QString texto = c.colado;
        EXPECT_EQ(FiltraTextoColado(c.filtro, texto), c.aceito) << c.colado.toStdString();
        // The text is compared only after an acceptance; a refused case leaves its expected text
        // empty.
        if (c.aceito) {
            EXPECT_EQ(texto, c.esperado) << c.colado.toStdString();
        }
        EXPECT_EQ(bipes.bipes, c.bipes) << c.colado.toStdString();
    }
}

// The ways a paste reaches a field, each given the field and the text.
using Colagem = std::function<void(QWidget*, const QString&)>;

// The clipboard must hold the text before the key arrives, because the field reads it while
// handling the key.
void colaComTecla(QWidget* campo, const QString& texto, Qt::Key tecla, Qt::KeyboardModifier modificador)
{
    QGuiApplication::clipboard()->setText(texto);
    QTest::keyClick(campo, tecla, modificador);
}

void colaPeloMenu(QWidget* campo, const QString& texto)
{
    QGuiApplication::clipboard()->setText(texto);
    const QPoint ponto(2, 2);
    QContextMenuEvent pedido(QContextMenuEvent::Mouse, ponto, campo->mapToGlobal(ponto));
    QCoreApplication::sendEvent(campo, &pedido);
    // The line edit opens its menu without blocking, so the menu is already the active popup when
    // sendEvent returns.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // A failed ASSERT leaves only this helper; the calling test goes on to its own checks.
    ASSERT_NE(menu, nullptr);
    // Qt writes the shortcut after a tab in the action's text, which finds the paste entry
    // whatever language its label is in.
    const QString atalho = u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    QAction* colar = nullptr;
    for (QAction* a : menu->actions())
        if (a->text().endsWith(atalho)) colar = a;
    ASSERT_NE(colar, nullptr);
    colar->trigger();
    // Triggering the action from code does not close the menu, and one left open could be taken
    // for the next case's popup.
    menu->close();
}

void colaSoltando(QWidget* campo, const QString& texto)
{
    auto* linha = qobject_cast<QLineEdit*>(campo);
    ASSERT_NE(linha, nullptr);
    QMimeData dados;
    // A drop carries its own text and never touches the clipboard, so a filter that handled only
    // the clipboard would miss it.
    dados.setText(texto);
    // at the end of the text
    const QPoint ponto(linha->width() - 3, linha->height() / 2);
    // A drag enters before it drops, as in real use. Both events only point to dados, which has to
    // live until the second sendEvent returns.
    QDragEnterEvent entrada(ponto, Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(linha, &entrada);
    QDropEvent soltura(ponto, Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(linha, &soltura);
}

struct Via {
    const char* nome;
    Colagem cola;
};

// The combo test picks entries 0 and 2 by index, so changing the order changes what it covers.
const Via vias[] = {
    {"Ctrl+V", [](QWidget* c, const QString& t) { colaComTecla(c, t, Qt::Key_V, Qt::ControlModifier); }},
    {"Shift+Insert", [](QWidget* c, const QString& t) { colaComTecla(c, t, Qt::Key_Insert, Qt::ShiftModifier); }},
    {"menu", colaPeloMenu},
    {"soltura", colaSoltando},
};

TEST(FiltroColagem, CampoDeValorOuNumeroRecusaComBipeOuAceitaPorQualquerVia)
{
    struct Caso {
        FiltroTecla filtro;
        QString colado, depois;  // depois == "7": refused
        int bipes;
    };
    // The field already holds 7, so an accepted "3.5" gives 73,5 and a refused text leaves the 7
    // alone.
    const Caso casos[] = {
        {FiltroTecla::Valor, "R$ 1|2a", "7", 1},
        {FiltroTecla::Valor, "3.5", "73,5", 0},
        {FiltroTecla::Numero, "1a", "7", 1},
        {FiltroTecla::Numero, "42", "742", 0},
    };
    for (const Via& via : vias) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(via.nome) + " " + c.colado.toStdString());
            QLineEdit campo;
            // Shown because the menu and the drop work from the field's position and size.
            campo.show();
            InstalaFiltroTecla(&campo, c.filtro);
            // setText leaves the cursor at the end, which is where a keyboard paste lands.
            campo.setText(QStringLiteral("7"));
            campo.setFocus();
            ContaBipes bipes;
            via.cola(&campo, c.colado);
            EXPECT_EQ(campo.text(), c.depois);
            EXPECT_EQ(bipes.bipes, c.bipes);
        }
    }
}

TEST(FiltroColagem, ComboEditavelTambemEAoTirarOFiltroTudoPassa)
{
    QComboBox combo;
    combo.setEditable(true);
    combo.show();
    // The filter is installed on the combo itself, yet it must govern the edit inside it.
    InstalaFiltroTecla(&combo, FiltroTecla::Valor);
    combo.setFocus();
    for (const Via& via : {vias[0], vias[2]}) {
        SCOPED_TRACE(via.nome);
        combo.setEditText(QStringLiteral("7"));
        ContaBipes bipes;
        via.cola(&combo, QStringLiteral("R$ 1|2a"));
        EXPECT_EQ(combo.currentText(), QStringLiteral("7"));
        EXPECT_EQ(bipes.bipes, 1);
        // The refused paste left 7 in place, so this one is added to it and its point becomes a
        // comma.
        via.cola(&combo, QStringLiteral("1.5"));
        EXPECT_EQ(combo.currentText(), QStringLiteral("71,5"));
    }
    // a drop reaches the combo's own edit
    combo.setEditText(QStringLiteral("7"));
    colaSoltando(combo.lineEdit(), QStringLiteral("x|y"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("7"));

    RemoveFiltroTecla(&combo);
    combo.setEditText(QStringLiteral("7"));
    // Both texts contain bars that the Valor filter refuses. They arrive whole only if the removal
    // covers the keyboard and the drop alike.
    colaComTecla(&combo, QStringLiteral("x|y"), Qt::Key_V, Qt::ControlModifier);
    colaSoltando(combo.lineEdit(), QStringLiteral("|z"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("7x|y|z"));
}

}  // namespace
