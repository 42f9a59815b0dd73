// The comandas of the table typed in the order window: "*" in the comanda
// field opens them over the order window, which waits minimised; Enter, Esc,
// any other key and "Sai&r" close them and give the field back.
#include "MesasUsoBanco.h"
#include "orders/FrmConsultaComandas.h"
#include "platform/ListaConsulta.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Table 3 holds the open comandas 9 (order 43) and 7 (order 42), written in
// that order, and the closed comanda 8 (order 44); table 5 its comanda 11.
class BdFrmConsultaComandas : public MesasUsoBanco {
protected:
    // The comandas of table 3 are inserted out of order and mixed with a closed one, so the
    // expected list shows both the sorting and the filter.
    void SetUp() override
    {
        MesasUsoBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Set before any test opens the order window and its comanda field.
        gUsaComanda = true;
        mesa(3, "SALAO", true);
        aberto({43, 3, 9});
        aberto({42, 3, 7});
        // Comanda 8 would fall between 7 and 9, so a list that let closed ones through would show
        // a third row.
        aberto({44, 3, 8, "10", 30, 5, QStringLiteral("N"), "C", "M", true});
        comanda(123, 11, false);
    }
    // The order window on table 3 with "*" typed in its comanda field.
    TFrmConsultaComandas* abreComandas(TFrmPedidos*& j, const char* comanda = "")
    {
        // The order window goes back through the reference and the comanda window as the result.
        // Either can be null, so callers assert before they use them.
        j = janelaNaMesa();
        if (!j) return nullptr;
        {
            // A collector just for typing the table number; it is gone again before the asterisk
            // is typed.
            RespostasMensagem semPerguntas;
            digitaMesa(j, "3");
        }
        // Whatever the field holds beforehand is put in before it gets the focus, so a test can
        // tell a field that was emptied from one left alone.
        j->EdtNrComanda->setText(QString::fromLatin1(comanda));
        entraEm(j->EdtNrComanda);
        QTest::keyClick(j->EdtNrComanda, Qt::Key_Asterisk);
        // Lets events still queued by the key run before the window is looked up.
        QCoreApplication::processEvents();
        return RegistroFilhas::aberta<TFrmConsultaComandas>(QStringLiteral("FrmConsultaComandas"));
    }
    static QStringList linhasDaLista(TFrmConsultaComandas* c)
    {
        QStringList r;
        const ModeloConsulta* m = c->lista()->modelo();
        for (int l = 0; l < m->rowCount(); ++l) {
            QStringList celulas;
            // Takes every column of the model, so a row reads like "3|42|7": table, order,
            // comanda.
            for (int k = 0; k < m->columnCount(); ++k) celulas << m->data(m->index(l, k)).toString();
            r << celulas.join(u'|');
        }
        return r;
    }
    static void devolvida(TFrmPedidos* j, QPointer<TFrmConsultaComandas>& c)
    {
        // Has to come first: the QPointer turns null only once the closed window is really
        // destroyed, not when it is merely hidden.
        liberaFechadas();
        EXPECT_TRUE(c.isNull());
        EXPECT_FALSE(moldura(j)->isMinimized());
        EXPECT_EQ(QApplication::focusWidget(), j->EdtNrComanda);
    }
    // As a member it exists before SetUp() and outlasts the test body.
    RespostasMensagem respostas;
};

TEST_F(BdFrmConsultaComandas, AsteriscoAbreAsComandasDaMesaEEnterEscolhe)
{
    TFrmPedidos* j = nullptr;
    QPointer<TFrmConsultaComandas> c = abreComandas(j);
    ASSERT_TRUE(c);
    EXPECT_TRUE(moldura(j)->isMinimized());
    EXPECT_EQ(c->windowTitle(), QStringLiteral("Consulta de comandas da mesa"));
    // The position belongs to the MDI frame around the window, which is why the parent is asked.
    EXPECT_EQ(c->parentWidget()->pos(), QPoint(10, 20));
    EXPECT_EQ(c->cdMesa, QStringLiteral("3"));
    const ModeloConsulta* m = c->lista()->modelo();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nº Mesa"));
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nº Pedido"));
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Nº Comanda"));
    // 42 comes before 43 although it was inserted later. Order and comanda numbers rise together
    // here, so these rows do not tell which of the two sorts the list.
    EXPECT_EQ(linhasDaLista(c), (QStringList{QStringLiteral("3|42|7"), QStringLiteral("3|43|9")}));
    EXPECT_EQ(QApplication::focusWidget(), c->DBGrid1);
    // The asterisk is taken as a command and never lands in the field.
    EXPECT_TRUE(j->EdtNrComanda->text().isEmpty());

    // Moves from comanda 7 to comanda 9, so the answer cannot be just the first row.
    c->BtnProximo->click();
    QTest::keyClick(c->DBGrid1, Qt::Key_Return);
    EXPECT_EQ(j->EdtNrComanda->text(), QStringLiteral("9"));
    devolvida(j, c);
    // The number comes back selected, so the next key typed replaces it.
    EXPECT_EQ(j->EdtNrComanda->selectedText(), QStringLiteral("9"));
}

TEST_F(BdFrmConsultaComandas, EscLetraESairFecham)
{
    struct Caso {
        const char* nome;
        std::function<void(TFrmConsultaComandas*)> acao;
        const char* comanda;  // what the field holds afterwards
    };
    // Each round starts with "5" in the field: Esc and "Sai&r" must clear it, while a letter
    // closes the window and leaves the "5" standing.
    const Caso casos[] = {
        {"Esc esvazia", [](TFrmConsultaComandas* c) { QTest::keyClick(c->DBGrid1, Qt::Key_Escape); }, ""},
        {"letra não muda", [](TFrmConsultaComandas* c) { QTest::keyClick(c->DBGrid1, Qt::Key_A); }, "5"},
        {"Sair esvazia", [](TFrmConsultaComandas* c) { c->BtnSair->click(); }, ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TFrmPedidos* j = nullptr;
        QPointer<TFrmConsultaComandas> c = abreComandas(j, "5");
        ASSERT_TRUE(c);
        EXPECT_EQ(c->BtnSair->text(), QStringLiteral("Sai&r"));
        caso.acao(c);
        EXPECT_EQ(j->EdtNrComanda->text(), QString::fromLatin1(caso.comanda));
        devolvida(j, c);
        // The order window goes too, and is destroyed before the next round opens its own.
        moldura(j)->close();
        liberaFechadas();
    }
}

}  // namespace
