// The pizza composition on a real database: the size and flavour lists, the
// prices of each flavour's share and of the whole pizza, the slice limit,
// removing flavours, the keys of the grid, and the hand-over to the order
// window, recorded in the order it happens.
#include "PizzasBanco.h"
#include "fixtures/Respostas.h"
#include "orders/PizzaComposicao.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The order window as the composition drives it: every call, in order.
class PedidoGravado : public TPedidoRecebePizza {
public:
    // Starts empty in each test, since gtest builds a new fixture for each one; a test that opens
    // several dialogs in a loop has to clear it between them, or the calls add up.
    QStringList passos;
    void defineEdtQtd(const QString& t) override { passos << QStringLiteral("EdtQtd=") + t; }
    void defineEdtPreco(const QString& t) override { passos << QStringLiteral("EdtPreco=") + t; }
    void defineEdtCodigo(const QString& t) override { passos << QStringLiteral("EdtCodigo=") + t; }
    void EdtCodigoExit() override { passos << QStringLiteral("EdtCodigoExit"); }
    void EdtQtdKeyPress(QChar& tecla) override
    {
        // Recorded before the key is zeroed, so the list holds what the caller passed. A caller
        // that reused one QChar for several calls without setting it again would show up as
        // EdtQtdKeyPress=0 from the second call on.
        passos << QStringLiteral("EdtQtdKeyPress=%1").arg(tecla.unicode());
        tecla = QChar(0);  // as a handler that swallows its key would
    }
    // The brackets make a blank note visible: a single space is recorded as saborObservacao=[ ],
    // which differs from an empty text.
    void defineSaborObservacao(const QString& t) override { passos << QStringLiteral("saborObservacao=[%1]").arg(t); }
    void defineTipoItem(const QString& t) override { passos << QStringLiteral("tipoItem=") + t; }
};

// The fixture shared by the dialog tests: three sizes, a drinks group and a pizza group with six
// flavours. The expected prices and codes below depend on these rows, so a changed price or slice
// count here changes the numbers in several tests.
class BdPizzaComposicao : public PizzasBanco {
protected:
    void SetUp() override
    {
        PizzasBanco::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be checked here before rows are inserted.
        if (IsSkipped() || HasFatalFailure()) return;
        // The last argument is the number of slices in the whole pizza. GRANDE's 8 is the divisor
        // in the price tests, and the size with 0 covers the case where nothing can be divided.
        tamanho(1, QStringLiteral("BROTO"), 4);
        tamanho(2, QStringLiteral("GRANDE"), 8);
        tamanho(3, QStringLiteral("SEM FATIAS"), 0);
        grupo(1, QStringLiteral("BEBIDAS"));
        // Mixed case on purpose of the lookup: the flavours must be found although the group is
        // not spelled PIZZA. The soft drink goes to the other group and must stay out of the
        // flavour list.
        grupo(2, QStringLiteral("Pizza"));
        const struct {
            int cd;
            const char* nome;
            // Null means no price row for size 2. Only Portuguesa has it, so that flavour is
            // priced in BROTO and unpriced in GRANDE.
            const char* grande;
        } sabores[] = {{21, "Calabresa", "40,00"}, {22, "Mussarela", "48,00"}, {23, "Atum", "30,00"},
                       {24, "Frango", "30,00"},    {25, "Queijos", "30,00"},   {26, "Portuguesa", nullptr}};
        for (const auto& s : sabores) {
            produto(s.cd, QString::fromLatin1(s.nome), 2);
            preco(1, s.cd, "25,00");
            if (s.grande) preco(2, s.cd, s.grande);
        }
        produto(30, QStringLiteral("Refrigerante"), 1);
    }

    // Opens the dialog on the fixture's recorder and shows it, as the visibility checks and the
    // simulated clicks need. The caller owns it, and the recorder, being a fixture member,
    // outlives it.
    std::unique_ptr<TfrmPizzaComposicao> dialogo()
    {
        auto d = std::make_unique<TfrmPizzaComposicao>(pedido);
        d->show();
        return d;
    }
    static void escolheTamanho(TfrmPizzaComposicao& d, int cd)
    {
        // Looks for the code at the end of the text, separator included, so that 1 finds "BROTO |
        // 1" and would not match an entry ending in " | 21". With no match the selection stays as
        // it was.
        for (int i = 0; i < d.cbxTamanhoPizza->count(); ++i)
            if (d.cbxTamanhoPizza->itemText(i).endsWith(QStringLiteral(" | %1").arg(cd)))
                d.cbxTamanhoPizza->setCurrentIndex(i);
    }
    static void escolheSabor(TfrmPizzaComposicao& d, int cd)
    {
        for (int i = 0; i < d.cbxAcompanhamentos->count(); ++i)
            if (d.cbxAcompanhamentos->itemText(i).endsWith(QStringLiteral(" | %1").arg(cd)))
                d.cbxAcompanhamentos->setCurrentIndex(i);
    }
    // Goes through the real button and reports nothing itself: a refused flavour leaves the grid
    // unchanged, so callers check the rows or the messages afterwards.
    static void adiciona(TfrmPizzaComposicao& d, int cd, const QString& fatias)
    {
        escolheSabor(d, cd);
        d.edtQtdFatias->setText(fatias);
        QTest::mouseClick(d.btnAdicionar, Qt::LeftButton);
    }
    // Leaving the slices edit for another control of the dialog.
    static void saiDasFatias(TfrmPizzaComposicao& d)
    {
        // The event is sent straight to the edit, so the result does not depend on the window
        // being active. sendEvent runs the handler before it returns and does not take ownership,
        // which is why a local event is enough.
        QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(d.edtQtdFatias, &saida);
    }
    static QString celula(const TfrmPizzaComposicao& d, int l, int c)
    {
        // A cell that was never filled has no item at all; it reads as empty text, like a cleared
        // one.
        const QTableWidgetItem* i = d.sgDados->item(l, c);
        return i ? i->text() : QString();
    }
    // The filled rows: code, description, slices, price and note.
    static QStringList linhas(const TfrmPizzaComposicao& d)
    {
        QStringList r;
        // Stops at the first row without a code, so the blank row at the bottom is left out, and a
        // gap in the middle would hide the rows after it. A row without a note ends in a bare
        // separator, as in "23|ATUM|3|11,25|".
        for (int l = 0; l < d.sgDados->rowCount() && !celula(d, l, 0).isEmpty(); ++l)
            r << QStringList{celula(d, l, 0), celula(d, l, 1), celula(d, l, 2), celula(d, l, 3), celula(d, l, 4)}.join(
                u'|');
        return r;
    }
    static void clicaDuasVezes(TfrmPizzaComposicao& d, int linha)
    {
        // visualRect answers in viewport coordinates, so the clicks go to the viewport and not to
        // the table itself. The row must exist and be in view.
        const QRect r = d.sgDados->visualRect(d.sgDados->model()->index(linha, 0));
        QTest::mouseClick(d.sgDados->viewport(), Qt::LeftButton, {}, r.center());
        // Follows a single click on the same spot, as a double click by hand would.
        QTest::mouseDClick(d.sgDados->viewport(), Qt::LeftButton, {}, r.center());
    }

    PedidoGravado pedido;
};

TEST_F(BdPizzaComposicao, ListasDeTamanhosESaboresAoAbrir)
{
    // Declared before the dialog so that a message raised while it opens is recorded too.
    RespostasMensagem respostas;
    auto d = dialogo();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Composição da pizza"));
    QStringList tamanhos;
    for (int i = 0; i < d->cbxTamanhoPizza->count(); ++i) tamanhos << d->cbxTamanhoPizza->itemText(i);
    EXPECT_EQ(tamanhos, (QStringList{"BROTO | 1", "GRANDE | 2", "SEM FATIAS | 3"}));
    EXPECT_EQ(d->cbxTamanhoPizza->currentIndex(), 0);
    // Six flavours, Portuguesa included although it lacks a price in one size; the soft drink is
    // not among them.
    EXPECT_EQ(d->cbxAcompanhamentos->count(), 6);
    // Atum comes first by name, although it was inserted third and has code 23.
    EXPECT_EQ(d->cbxAcompanhamentos->currentText(), QStringLiteral("Atum | 23"));
    EXPECT_EQ(d->lblMaiorPreco->text(), QStringLiteral("0,00"));
    EXPECT_EQ(d->lblPrecoProporcional->text(), QStringLiteral("0,00"));
    // An empty composition still shows one blank row.
    EXPECT_EQ(d->sgDados->rowCount(), 1);
    QStringList titulos;
    for (int c = 0; c < d->sgDados->columnCount(); ++c) titulos << d->sgDados->horizontalHeaderItem(c)->text();
    EXPECT_EQ(titulos, (QStringList{"Código", "Descrição", "Qtd", "Preço", "Observação"}));
    EXPECT_TRUE(respostas.exibidas.isEmpty());
}

TEST_F(BdPizzaComposicao, PrecosDasFatiasEDaPizza)
{
    // All in GRANDE, 8 slices. A flavour's share is its full price times its slices over 8:
    // Calabresa 40,00 x 4/8 = 20,00 and Mussarela 48,00 x 4/8 = 24,00. The highest price compares
    // the full prices, 48,00; the proportional one adds the shares, 44,00. An unpriced flavour
    // counts as zero in both, so with half a Calabresa they are 40,00 and 20,00.
    const struct {
        const char* caso;
        QList<QPair<int, QString>> sabores;
        QStringList precos;
        const char* maior;
        const char* proporcional;
    } casos[] = {
        {"metade de cada", {{21, "4"}, {22, "4"}}, {"20,00", "24,00"}, "48,00", "44,00"},
        {"três sabores", {{23, "3"}, {24, "3"}, {25, "2"}}, {"11,25", "11,25", "7,50"}, "30,00", "30,00"},
        {"sabor sem preço", {{26, "4"}, {21, "4"}}, {"0,00", "20,00"}, "40,00", "20,00"},
        {"só o sem preço", {{26, "8"}}, {"0,00"}, "0,00", "0,00"},
    };
    for (const auto& c : casos) {
        RespostasMensagem respostas;
        auto d = dialogo();
        escolheTamanho(*d, 2);
        for (const auto& [cd, fatias] : c.sabores) adiciona(*d, cd, fatias);
        QStringList precos;
        for (int l = 0; l < c.sabores.size(); ++l) precos << celula(*d, l, 3);
        EXPECT_EQ(precos, c.precos) << c.caso;
        EXPECT_EQ(d->lblMaiorPreco->text(), QString::fromLatin1(c.maior)) << c.caso;
        EXPECT_EQ(d->lblPrecoProporcional->text(), QString::fromLatin1(c.proporcional)) << c.caso;
        // The shares were worked out for this size's slices, so the size is locked once a flavour
        // is in.
        EXPECT_FALSE(d->cbxTamanhoPizza->isEnabled()) << c.caso;
        // One blank row stays below the flavours.
        EXPECT_EQ(d->sgDados->rowCount(), c.sabores.size() + 1) << c.caso;
        // A flavour without a price is accepted silently, at zero.
        EXPECT_TRUE(respostas.exibidas.isEmpty()) << c.caso << ": " << respostas.ultimoTexto().toStdString();
    }
}

TEST_F(BdPizzaComposicao, PrecoDasFatiasArredondaParaOsCentavos)
{
    // Full price, slices taken, slices of the size, expected share. 10,00 x 2/3 = 6,666... gives
    // 6,67, while 49,99/99 = 0,5049... gives 0,50. The exact half, 0,05/2 = 0,025, goes up to
    // 0,03. A size of 0 slices answers 0,00 instead of dividing by zero.
    const struct {
        const char* cheio;
        int fatias;
        int doTamanho;
        const char* parte;
    } casos[] = {
        {"30,00", 3, 8, "11,25"}, {"10,00", 1, 3, "3,33"},  {"10,00", 2, 3, "6,67"},
        {"0,05", 1, 2, "0,03"},   {"49,99", 1, 99, "0,50"}, {"30,00", 1, 0, "0,00"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TfrmPizzaComposicao::precoDasFatias(Moeda::deTexto(QString::fromLatin1(c.cheio)), c.fatias,
                                                      c.doTamanho)
                      .formata(),
                  QString::fromLatin1(c.parte))
            << c.cheio << " " << c.fatias << "/" << c.doTamanho;
}

TEST_F(BdPizzaComposicao, FatiasAlemDoTamanhoSaoRecusadas)
{
    RespostasMensagem respostas;
    auto d = dialogo();
    // With 3 + 3 of the 8 slices taken, 2 are left; that is the number the messages must give.
    escolheTamanho(*d, 2);
    adiciona(*d, 21, QStringLiteral("3"));
    adiciona(*d, 22, QStringLiteral("3"));
    ASSERT_EQ(linhas(*d).size(), 2);

    // leaving the edit
    escolheSabor(*d, 23);
    d->edtQtdFatias->setText(QStringLiteral("3"));
    saiDasFatias(*d);
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Você pode adicionar 2 fatias para o tamanho selecionado."));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Atenção"));
    EXPECT_TRUE(d->edtQtdFatias->text().isEmpty());
    // The refusal emptied the edit, so this click has no slices to add: no row, and no second
    // message.
    QTest::mouseClick(d->btnAdicionar, Qt::LeftButton);
    EXPECT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(linhas(*d).size(), 2);

    // straight to "Adicionar"
    d->edtQtdFatias->setText(QStringLiteral("3"));
    // No focus event is sent for this value, so the button has to make the same check by itself.
    QTest::mouseClick(d->btnAdicionar, Qt::LeftButton);
    ASSERT_EQ(respostas.exibidas.size(), 2);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Você pode adicionar 2 fatias para o tamanho selecionado."));
    EXPECT_TRUE(d->edtQtdFatias->text().isEmpty());
    EXPECT_EQ(linhas(*d).size(), 2);

    // what fits goes in
    adiciona(*d, 23, QStringLiteral("2"));
    EXPECT_EQ(respostas.exibidas.size(), 2);
    EXPECT_EQ(linhas(*d).size(), 3);
}

TEST_F(BdPizzaComposicao, SaborOuFatiasInvalidosNaoAcrescentamNada)
{
    RespostasMensagem respostas;
    auto d = dialogo();
    escolheTamanho(*d, 2);
    // Slices that are zero, not a number, empty or fractional, then a flavour text without a code
    // and one whose code is no product. All run on the same dialog, so a row let in by one case
    // would also fail the ones after it.
    const struct {
        const char* sabor;
        const char* fatias;
    } casos[] = {{"Atum | 23", "0"}, {"Atum | 23", "x"}, {"Atum | 23", ""}, {"Atum | 23", "2,5"},
                 {"Atum", "2"},      {"Pizza | 99", "2"}};
    for (const auto& c : casos) {
        // Writes the text as if typed, without choosing a list entry, which is how a flavour that
        // is not in the list can reach the button.
        d->cbxAcompanhamentos->setEditText(QString::fromLatin1(c.sabor));
        d->edtQtdFatias->setText(QString::fromLatin1(c.fatias));
        QTest::mouseClick(d->btnAdicionar, Qt::LeftButton);
        EXPECT_TRUE(linhas(*d).isEmpty()) << c.sabor << " " << c.fatias;
        // The edit is cleared even when the fault lies in the flavour and the 2 slices were valid.
        EXPECT_TRUE(d->edtQtdFatias->text().isEmpty()) << c.sabor << " " << c.fatias;
        EXPECT_TRUE(d->cbxTamanhoPizza->isEnabled());
    }
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
}

TEST_F(BdPizzaComposicao, PrecoComFatiasFaltandoNaoEntregaNada)
{
    RespostasMensagem respostas;
    auto d = dialogo();
    escolheTamanho(*d, 2);
    adiciona(*d, 21, QStringLiteral("3"));
    adiciona(*d, 22, QStringLiteral("3"));
    // Both price buttons make the check: 6 of the 8 slices are filled, so 2 are missing. Neither
    // closes the dialog, which is why one dialog serves for both.
    for (QPushButton* b : {d->btnMaiorPreco, d->btnPrecoProporcional}) {
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("2 fatia(s) de pizzas faltando"));
        EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Atenção"));
        EXPECT_TRUE(d->isVisible());
    }
    EXPECT_EQ(respostas.exibidas.size(), 2);
    // The check comes before the first call to the order, so a refusal leaves no half-entered
    // pizza there.
    EXPECT_TRUE(pedido.passos.isEmpty());
}

TEST_F(BdPizzaComposicao, TamanhoSemFatiasEntregaSoAPizzaAZero)
{
    RespostasMensagem respostas;
    auto d = dialogo();
    escolheTamanho(*d, 3);
    // One slice is already more than a size of 0 allows, so leaving the edit is refused with a
    // remainder of 0.
    d->edtQtdFatias->setText(QStringLiteral("1"));
    saiDasFatias(*d);
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Você pode adicionar 0 fatias para o tamanho selecionado."));
    adiciona(*d, 21, QStringLiteral("1"));
    EXPECT_TRUE(linhas(*d).isEmpty());

    // No slices are needed and none are filled, so nothing counts as missing and the pizza goes
    // out at 0,00. The switch to side items is still made, with no flavour after it.
    QTest::mouseClick(d->btnMaiorPreco, Qt::LeftButton);
    EXPECT_EQ(pedido.passos,
              (QStringList{"EdtQtd=1", "EdtPreco=0,00", "EdtQtdKeyPress=13", "tipoItem=acompanhamento"}));
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_FALSE(d->isVisible());
}

// The pizza line at the chosen price, then each flavour in grid order as a
// side item with its slices and its note; every call given Enter.
TEST_F(BdPizzaComposicao, EntregaAPizzaEOsSaboresAoPedido)
{
    // The same composition through each button, picked by member pointer; only the pizza's price
    // may differ between the two runs. 20,00 + 24,00 = 44,00 is the proportional price and 48,00
    // the highest.
    const struct {
        QPushButton* TfrmPizzaComposicao::*botao;
        const char* preco;
    } casos[] = {{&TfrmPizzaComposicao::btnPrecoProporcional, "44,00"}, {&TfrmPizzaComposicao::btnMaiorPreco, "48,00"}};
    for (const auto& c : casos) {
        RespostasMensagem respostas;
        pedido.passos.clear();
        auto d = dialogo();
        escolheTamanho(*d, 2);
        adiciona(*d, 21, QStringLiteral("4"));
        adiciona(*d, 22, QStringLiteral("4"));
        // the note typed into its column
        d->sgDados->setCurrentCell(0, 4);
        // The key that opens the cell's editor is also its first character, so only the rest of
        // "SEM CEBOLA" is typed into the editor.
        QTest::keyClick(d->sgDados, 'S');
        auto* editor = d->sgDados->findChild<QLineEdit*>();
        // Fatal, because the keys that follow would go to a null widget.
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, QStringLiteral("EM CEBOLA"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();  // the grid takes the note after the key
        ASSERT_EQ(celula(*d, 0, 4), QStringLiteral("SEM CEBOLA"));

        // unique_ptr has no ->* operator, hence the dereference before the member pointer.
        QTest::mouseClick((*d).*(c.botao), Qt::LeftButton);
        // The order of the calls is part of what is checked: each flavour's code is entered and
        // left before its slices and note are set, and Enter closes the line. Flavours get no
        // EdtPreco call, and Mussarela's empty note is handed over as a single blank.
        EXPECT_EQ(pedido.passos,
                  (QStringList{"EdtQtd=1", QStringLiteral("EdtPreco=") + QString::fromLatin1(c.preco),
                               "EdtQtdKeyPress=13", "tipoItem=acompanhamento", "EdtCodigo=21", "EdtCodigoExit",
                               "EdtQtd=4", "saborObservacao=[SEM CEBOLA]", "EdtQtdKeyPress=13", "EdtCodigo=22",
                               "EdtCodigoExit", "EdtQtd=4", "saborObservacao=[ ]", "EdtQtdKeyPress=13"}))
            << c.preco;
        EXPECT_EQ(d->result(), QDialog::Accepted);
        EXPECT_FALSE(d->isVisible());
        EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
    }
}

TEST_F(BdPizzaComposicao, FechadoPelaCaixaNaoEntregaNada)
{
    RespostasMensagem respostas;
    auto d = dialogo();
    escolheTamanho(*d, 1);
    // Four slices fill a BROTO, so the composition is complete and nothing but the way of closing
    // keeps it from the order.
    adiciona(*d, 21, QStringLiteral("4"));
    d->close();
    EXPECT_EQ(d->result(), QDialog::Rejected);
    EXPECT_TRUE(pedido.passos.isEmpty());
}

TEST_F(BdPizzaComposicao, ExcluirLinhas)
{
    RespostasMensagem respostas;
    auto d = dialogo();
    escolheTamanho(*d, 2);
    adiciona(*d, 21, QStringLiteral("4"));

    // No keeps the row
    respostas.respostas.enqueue(QMessageBox::No);
    clicaDuasVezes(*d, 0);
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Deseja excluir esta linha?"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Confirmação"));
    EXPECT_EQ(linhas(*d).size(), 1);

    // the only row: the size may be chosen again
    clicaDuasVezes(*d, 0);
    EXPECT_TRUE(linhas(*d).isEmpty());
    EXPECT_TRUE(d->cbxTamanhoPizza->isEnabled());
    EXPECT_EQ(d->lblMaiorPreco->text(), QStringLiteral("0,00"));
    EXPECT_EQ(d->lblPrecoProporcional->text(), QStringLiteral("0,00"));
    EXPECT_EQ(d->sgDados->rowCount(), 2);  // the grid never loses rows

    // a middle row: the others keep their order
    adiciona(*d, 23, QStringLiteral("3"));
    adiciona(*d, 24, QStringLiteral("3"));
    adiciona(*d, 22, QStringLiteral("2"));
    EXPECT_FALSE(d->cbxTamanhoPizza->isEnabled());
    clicaDuasVezes(*d, 1);
    // Frango was in row 1, so Mussarela moves up from row 2 with its share intact, 48,00 x 2/8 =
    // 12,00.
    EXPECT_EQ(linhas(*d), (QStringList{"23|ATUM|3|11,25|", "22|MUSSARELA|2|12,00|"}));
    // Row 2 is now the first blank one, just below the two flavours left.
    EXPECT_EQ(d->sgDados->currentRow(), 2);
    EXPECT_EQ(d->lblMaiorPreco->text(), QStringLiteral("48,00"));
    // 11,25 + 12,00: the removed flavour's 11,25 has left the sum.
    EXPECT_EQ(d->lblPrecoProporcional->text(), QStringLiteral("23,25"));
    // Flavours remain, so the size stays locked; only an empty grid frees it.
    EXPECT_FALSE(d->cbxTamanhoPizza->isEnabled());
    EXPECT_TRUE(pedido.passos.isEmpty());
}

TEST_F(BdPizzaComposicao, SoAObservacaoAceitaTeclas)
{
    RespostasMensagem respostas;
    auto d = dialogo();
    escolheTamanho(*d, 2);
    adiciona(*d, 21, QStringLiteral("4"));
    const QStringList antes = linhas(*d);
    // Code, description, slices and price: neither typing nor F2 may open an editor. The current
    // cell must not move either, as it could if the table took the letters for a search.
    for (int coluna : {0, 1, 2, 3}) {
        d->sgDados->setCurrentCell(0, coluna);
        QTest::keyClicks(d->sgDados, QStringLiteral("9x"));
        QTest::keyClick(d->sgDados, Qt::Key_F2);
        EXPECT_EQ(d->sgDados->findChild<QLineEdit*>(), nullptr) << coluna;
        EXPECT_EQ(d->sgDados->currentColumn(), coluna);
        EXPECT_EQ(d->sgDados->currentRow(), 0);
    }
    EXPECT_EQ(linhas(*d), antes);

    d->sgDados->setCurrentCell(0, 4);
    // The counterpart in the note column, without which the loop above would also pass on a grid
    // that accepts no keys anywhere.
    QTest::keyClick(d->sgDados, Qt::Key_X);
    auto* editor = d->sgDados->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    // The note reaches the cell only once pending events are handled; read earlier, it could still
    // be the old text.
    QCoreApplication::processEvents();
    EXPECT_EQ(celula(*d, 0, 4), QStringLiteral("x"));
}

// "Adicionar" puts the Enter rule aside until the flavour list is entered
// again; a dialog closed before that gives it back.
TEST_F(BdPizzaComposicao, AdicionarSuspendeARegraDoEnterAteVoltarAoSabor)
{
    RespostasMensagem respostas;
    // The suspension is visible outside any one dialog, so one left active by earlier code would
    // make the checks below meaningless.
    ASSERT_FALSE(SuspendeEnter::ativo());
    {
        // not shown: no focus moves by itself
        TfrmPizzaComposicao d(pedido);
        d.btnAdicionarClick();
        EXPECT_TRUE(SuspendeEnter::ativo());
        // Suspending twice must not need two releases: the single focus event that follows ends
        // it.
        d.btnAdicionarClick();
        QFocusEvent entrada(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(d.cbxAcompanhamentos, &entrada);
        EXPECT_FALSE(SuspendeEnter::ativo());
        // Suspended again on purpose, so that the end of the block destroys the dialog while the
        // rule is still aside.
        d.btnAdicionarClick();
        EXPECT_TRUE(SuspendeEnter::ativo());
    }
    EXPECT_FALSE(SuspendeEnter::ativo());
}

// A fixture of its own, without the sizes, groups and flavours that BdPizzaComposicao inserts, so
// each list holds only what the test puts in.
class BdSaboresDaPizza : public PizzasBanco {};

// The flavours are the first group, by name, called ACOMPANHAMENTO or PIZZA
// in any case: its active products of the pizza item types, by name.
TEST_F(BdSaboresDaPizza, PrimeiroGrupoPizzaOuAcompanhamento)
{
    // Group 1 has five products that qualify and two that do not: INATIVA is not active and CAIXA
    // is of type 02. Groups 2 and 3 have one product each, which shows at once whose products were
    // listed.
    const struct {
        int cd;
        const char* nome;
        int grupo;
        const char* tipo;
        const char* ativo;
    } produtos[] = {{41, "MUSSARELA", 1, "00", "S"}, {42, "CALABRESA", 1, "01", "S"}, {43, "ATUM", 1, "99", "S"},
                    {44, "BACON", 1, "04", "S"},     {45, "DOCE", 1, "09", "S"},      {46, "INATIVA", 1, "00", "N"},
                    {47, "CAIXA", 1, "02", "S"},     {51, "BORDA", 2, "00", "S"},     {61, "COCA", 3, "00", "S"}};
    for (const auto& p : produtos)
        produto(p.cd, QString::fromLatin1(p.nome), p.grupo, QString::fromLatin1(p.tipo), QString::fromLatin1(p.ativo));

    // Ordered by name, which is not the order of the codes.
    const QStringList pizzas = {"ATUM | 43", "BACON | 44", "CALABRESA | 42", "DOCE | 45", "MUSSARELA | 41"};
    // Only the group names change from case to case. ACOMPANHAMENTO wins over PIZZA by name
    // despite its higher code, and the lists are not merged: BORDA comes alone. The plurals match
    // nothing, since the whole name has to be equal.
    const struct {
        const char* caso;
        QList<QPair<int, QString>> grupos;
        QStringList sabores;
    } casos[] = {
        {"pizza em minúsculas", {{1, "pizza"}, {3, "BEBIDAS"}}, pizzas},
        {"acompanhamento vem antes pelo nome", {{1, "PIZZA"}, {2, "ACOMPANHAMENTO"}, {3, "BEBIDAS"}}, {"BORDA | 51"}},
        {"em qualquer caixa", {{1, "PIZZA"}, {2, "Acompanhamento"}}, {"BORDA | 51"}},
        {"nomes parecidos não servem", {{1, "PIZZAS"}, {2, "ACOMPANHAMENTOS"}, {3, "BEBIDAS"}}, {}},
        {"sem grupos", {}, {}},
    };
    for (const auto& c : casos) {
        // The products stay and keep their group codes, so recreating the groups is enough to put
        // the same products under other names.
        sql(QStringLiteral("DELETE FROM Grupo"));
        for (const auto& [cd, nome] : c.grupos) grupo(cd, nome);
        RespostasMensagem respostas;
        PedidoGravado pedido;
        // Not shown: the list is already filled by the constructor. The recorder is declared first
        // so that it outlives the dialog using it.
        TfrmPizzaComposicao d(pedido);
        QStringList sabores;
        for (int i = 0; i < d.cbxAcompanhamentos->count(); ++i) sabores << d.cbxAcompanhamentos->itemText(i);
        EXPECT_EQ(sabores, c.sabores) << c.caso;
        // An empty list has no current entry, -1; otherwise the first flavour is preselected.
        EXPECT_EQ(d.cbxAcompanhamentos->currentIndex(), c.sabores.isEmpty() ? -1 : 0) << c.caso;
        EXPECT_TRUE(respostas.exibidas.isEmpty()) << c.caso;
    }
}

}  // namespace
