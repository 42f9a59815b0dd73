// The product search on a real database, driven through its named controls:
// what each way of searching finds, the similar products, the state kept in
// "Corvane.ini" between uses, the search tuning and choosing.
#include "BuscaProdutoBanco.h"

#include "core/ArquivosEstacao.h"
#include "platform/ArquivoIni.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The guard is needed because a skip or a fatal failure inside the base SetUp only returns from
// that function. Without it loja() would go on to use a database that may not be there.
class BdFrmBuscaProduto : public BuscaProdutoBanco {
protected:
    void SetUp() override
    {
        BuscaProdutoBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        loja();
    }
};

// An aggregate filled by position in the table below, so the order of the fields is part of its
// contract. A row that sets a late field, such as tipoItem, must spell out the ones before it.
struct CasoBusca {
    const char* nome;
    int item;               // RadioGroup1
    const char* texto;
    QList<int> esperados;   // in the list's order, unless porNome is false
    bool ordenados = true;  // false: names whose order the engines' collations decide
    bool ativos = true;
    // An index in CBxTpItem, handed to setCurrentIndex.
    int tipoItem = TFormBuscaProduto::TodosOsTipos;
    bool somenteProdutos = false;
};

// Each case opens a dialog of its own and sets the controls before typing, since choosing a way of
// searching clears the text. The list and its count label are then checked against the same
// expected codes.
TEST_F(BdFrmBuscaProduto, CadaFormaDePesquisaAchaOQueDiz)
{
    using F = TFormBuscaProduto;
    // Codes match by their beginning and come in numeric order: "12" gives 12, 120, 1200. A scale
    // label such as 2001234567890 is found through its first seven digits, 2001234, which are the
    // product's code, while 7891234567895 is matched whole.
    const CasoBusca casos[] = {
        {"codigo pelo comeco, por codigo", F::PorCodigo, "12", {12, 120, 1200}},
        {"codigo com letras nada acha", F::PorCodigo, "1a", {}},
        {"descricao sem caixa nem acento perdido", F::PorDescricao, "pão", {12, 120}, false},
        {"etiqueta de balanca: sete primeiros", F::PorCodigoBarras, "2001234567890", {2001234}},
        {"codigo de barras inteiro", F::PorCodigoBarras, "7891234567895", {12}},
        {"referencia de fabrica", F::PorReferenciaFabrica, "ref-q", {12}},
        {"codigo adicional, cada produto uma vez", F::PorCodAdicional, "abc", {6}},
        {"descricao contendo", F::PorDescricaoContendo, "QUEI", {12, 2001234}, false},
        {"referencia interna", F::PorReferenciaInterna, "dic1", {12}},
        {"prateleira", F::PorPrateleira, "a1", {12}},
        {"apostrofo ligado como valor", F::PorDescricao, "copo d'", {1200}},
        {"sem fabricante nem grupo", F::PorDescricao, "SEM", {50}},
        {"so ativos", F::PorDescricao, "PRODUTO", {31}},
        {"inativos tambem", F::PorDescricao, "PRODUTO", {31, 30}, true, false},
        {"tipo do item 09: so servicos", F::PorDescricao, "", {40}, true, true, 9},
        {"servico listado", F::PorDescricao, "TAXA", {40}},
        {"so produtos: servico fora", F::PorDescricao, "TAXA", {}, true, true, F::TodosOsTipos, true},
        {"so produtos: o resto fica", F::PorCodigo, "12", {12, 120, 1200}, true, true, F::TodosOsTipos, true},
    };
    for (const CasoBusca& c : casos) {
        SCOPED_TRACE(c.nome);
        abre(c.somenteProdutos);
        dialogo->RadioGroup1->botao(c.item)->click();
        // A click toggles the box, so it is sent only when the present state differs from the one
        // the case wants.
        if (dialogo->CheckBox1->isChecked() != c.ativos) dialogo->CheckBox1->click();
        dialogo->CBxTpItem->setCurrentIndex(c.tipoItem);
        digita(QString::fromUtf8(c.texto));
        QList<int> achados = codigos();
        QList<int> esperados = c.esperados;
        // Both sides are sorted, so the engine's collation does not matter, yet a missing product
        // or one listed twice still fails the comparison.
        if (!c.ordenados) {
            std::sort(achados.begin(), achados.end());
            std::sort(esperados.begin(), esperados.end());
        }
        EXPECT_EQ(achados, esperados);
        EXPECT_EQ(dialogo->LblListados->text(), QStringLiteral("Listados--> %1").arg(esperados.size()));
    }
}

// Follows the controls into parametros(), the values the search runs with: first as the dialog
// opens, then after each menu action, then after the item type and the active-only box change.
TEST_F(BdFrmBuscaProduto, ParametrosSeguemOsControles)
{
    abre(true);
    EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Pesquisar Produto"));
    EXPECT_EQ(dialogo->RadioGroup1->itemIndex(), TFormBuscaProduto::PorDescricao);
    EXPECT_EQ(dialogo->CBxTpItem->currentText(), QStringLiteral("<<Todos>>"));
    EXPECT_EQ(dialogo->CBxTpItem->count(), 13);
    EXPECT_TRUE(dialogo->CheckBox1->isChecked());
    EXPECT_FALSE(dialogo->RGAtvInatv->isVisible());
    EXPECT_EQ(dialogo->EdtConsulta->maxLength(), 35);
    EXPECT_EQ(dialogo->parametros().OPCAO, 1);
    // Goes with abre(true), the opening that lists products and leaves services out.
    EXPECT_EQ(dialogo->parametros().DSFLAG_S, QStringLiteral("C"));
    // "Pesquisar por" in two columns of four, filled one column after the other
    EXPECT_EQ(dialogo->RadioGroup1->title(), QStringLiteral("Pesquisar por"));
    EXPECT_EQ(dialogo->RadioGroup1->botao(0)->text(), QStringLiteral("Código - F2"));
    EXPECT_EQ(dialogo->RadioGroup1->botao(7)->text(), QStringLiteral("Prateleira - Ctrl + P"));
    auto* grade = qobject_cast<QGridLayout*>(dialogo->RadioGroup1->layout());
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(grade->columnCount(), 2);
    int linha = -1, coluna = -1, linhas = 0, colunas = 0;
    grade->getItemPosition(grade->indexOf(dialogo->RadioGroup1->botao(4)), &linha, &coluna, &linhas, &colunas);
    // Eight buttons in two columns filled downwards put button 4 at row 4 % 4 = 0 and column 4 / 4
    // = 1. Filling by rows would give row 2, column 0 instead.
    EXPECT_EQ(std::pair(linha, coluna), std::pair(0, 1));

    // The numbers are OPCAO values, not button positions: Prateleira is button 7 in the group but
    // OPCAO 8. The 6 absent here is the value set by the similar products search.
    const std::pair<QAction*, int> atalhos[] = {
        {dialogo->Codigo1, 0},    {dialogo->Descricao1, 1},          {dialogo->CodigoBarras1, 2},
        {dialogo->ReferenciaInterna1, 3}, {dialogo->Grupo1, 4},      {dialogo->DescricaoContendo1, 5},
        {dialogo->ReferenciaFabrica1, 7}, {dialogo->Prateleira1, 8}};
    for (const auto& [acao, opcao] : atalhos) {
        SCOPED_TRACE(acao->objectName().toStdString());
        // Text is put back before each action, so that finding it empty afterwards proves that
        // this action cleared it.
        dialogo->EdtConsulta->setText(QStringLiteral("X"));
        acao->trigger();
        EXPECT_EQ(dialogo->EdtConsulta->text(), QString());  // the choice clears the text
        EXPECT_EQ(dialogo->parametros().OPCAO, opcao);
    }
    // the keys reach the menu from the search text
    QTest::keyClick(dialogo->EdtConsulta, Qt::Key_F2);
    EXPECT_EQ(dialogo->RadioGroup1->itemIndex(), TFormBuscaProduto::PorCodigo);
    QTest::keyClick(dialogo->EdtConsulta, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(dialogo->RadioGroup1->itemIndex(), TFormBuscaProduto::PorPrateleira);
    QTest::keyClicks(dialogo->EdtConsulta, QStringLiteral("A1"));
    QTest::keyClick(dialogo->EdtConsulta, Qt::Key_Backspace, Qt::AltModifier);
    // One Alt+Backspace empties the text of both letters, where a plain Backspace would leave "A".
    EXPECT_EQ(dialogo->EdtConsulta->text(), QString());
    // nothing behind them: shown, never active
    EXPECT_FALSE(dialogo->Ajuda1->isEnabled());
    EXPECT_FALSE(dialogo->ProcuraVendas1->isEnabled());

    dialogo->CBxTpItem->setCurrentIndex(9);
    dialogo->CheckBox1->click();
    // The type goes out as two digits, so index 9 becomes "09". With the active-only box unticked,
    // DSATIVO becomes the SQL wildcard "%".
    EXPECT_EQ(dialogo->parametros().TIPO_PRODUTO, QStringLiteral("09"));
    EXPECT_EQ(dialogo->parametros().DSATIVO, QStringLiteral("%"));
}

TEST_F(BdFrmBuscaProduto, SimilaresNosDoisSentidosComAGradeNaCorDeDestaque)
{
    abre();
    digita(QStringLiteral("PIZZA"));
    // The order follows the descriptions, not the codes, so 8 comes first and is the current row.
    // That is why a single Down lands on 5.
    EXPECT_EQ(codigos(), (QList<int>{8, 5, 6, 7}));
    const QColor normal = dialogo->DBGrid1->palette().color(QPalette::Base);
    QTest::keyClick(dialogo->EdtConsulta, Qt::Key_Down);  // PIZZA CALABRESA, 5
    QTest::keyClick(dialogo->EdtConsulta, Qt::Key_F8);
    // Product 5 stays in the list together with its similar products 6 and 7, while 8, which
    // merely shared the word PIZZA, drops out.
    EXPECT_EQ(codigos(), (QList<int>{5, 6, 7}));
    EXPECT_EQ(dialogo->LblListados->text(), QStringLiteral("Listados--> 3"));
    EXPECT_EQ(dialogo->parametros().OPCAO, 6);
    // The search value is now the code of the row that was current, not the typed text. The text
    // box keeps PIZZA, which the next step relies on.
    EXPECT_EQ(dialogo->parametros().PESQUISA, QStringLiteral("5"));
    EXPECT_EQ(dialogo->DBGrid1->palette().color(QPalette::Base),
              dialogo->DBGrid1->palette().color(QPalette::Active, QPalette::Highlight));
    // the next letter searches again, on the usual colour
    QTest::keyClicks(dialogo->EdtConsulta, QStringLiteral(" M"));
    // The letters were added to the PIZZA still in the box, so the search was for "PIZZA M", which
    // matches product 6 alone.
    EXPECT_EQ(codigos(), QList<int>{6});
    EXPECT_EQ(dialogo->DBGrid1->palette().color(QPalette::Base), normal);

    // nothing listed, nothing to pair
    digita(QStringLiteral("ZZZ"));
    dialogo->ProdutosSimilares1->trigger();
    // With no current row the action leaves the description search, OPCAO 1, in place instead of
    // switching to 6.
    EXPECT_EQ(dialogo->parametros().OPCAO, 1);
}

// Leaves the dialog with Esc after changing its controls, checks what was written to the ini file,
// then opens it again and expects the same controls, list and row. Cancelling therefore saves the
// state just as choosing would need to.
TEST_F(BdFrmBuscaProduto, AbrirDeNovoVoltaComoFoiDeixado)
{
    abre();
    dialogo->Codigo1->trigger();
    dialogo->CBxTpItem->setCurrentIndex(0);
    dialogo->CheckBox1->click();
    digita(QStringLiteral("12"));
    QTest::keyClick(dialogo->EdtConsulta, Qt::Key_Down);
    ASSERT_EQ(dialogo->codigoAtual(), 120);
    QTest::keyClick(dialogo->EdtConsulta, Qt::Key_Escape);
    // The dialog is freed through a deferred delete, which Qt carries out from an event loop. None
    // is running at this point of the test, so the pending deletes are sent by hand before the
    // pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialogo.isNull());  // it freed itself
    EXPECT_EQ(escolhido, nullptr);

    const ArquivoIni ini(ArquivosEstacao::arquivoCorvane());
    const std::pair<const char*, const char*> chaves[] = {
        {"RadioGroup1.ItemIndex", "0"}, {"CBxTpItem.ItemIndex", "0"}, {"CmbConsulta.ItemIndex", "12"},
        {"EdtConsulta.Text", "12"},     {"CheckBox1.checked", "False"}, {"cdproduto.setado", "120"}};
    // The fallback "(ausente)" tells a key that is missing from one stored with an empty value.
    // The lookup ignores case: it asks for "cdproduto.setado" although the file holds
    // "Cdproduto.setado".
    for (const auto& [chave, valor] : chaves)
        EXPECT_EQ(ini.le("FormBuscaProduto", chave, "(ausente)"), QString::fromLatin1(valor)) << chave;
    // the code's key keeps the case it has always been written with
    QFile arquivo(ArquivosEstacao::arquivoCorvane());
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    // Read as raw bytes because the lookup above would accept either case. The line ends on both
    // sides make the whole line match, so a value such as 1200 would not pass for 120.
    EXPECT_TRUE(arquivo.readAll().contains("\r\nCdproduto.setado=120\r\n"));

    abre();
    EXPECT_EQ(dialogo->RadioGroup1->itemIndex(), TFormBuscaProduto::PorCodigo);
    EXPECT_EQ(dialogo->CBxTpItem->currentIndex(), 0);
    EXPECT_EQ(dialogo->EdtConsulta->text(), QStringLiteral("12"));
    // The restored text comes back selected, so the first key typed replaces it instead of being
    // added to it.
    EXPECT_EQ(dialogo->EdtConsulta->selectedText(), QStringLiteral("12"));
    EXPECT_FALSE(dialogo->CheckBox1->isChecked());
    EXPECT_EQ(codigos(), (QList<int>{12, 120, 1200}));
    // The first row is 12, so finding 120 here shows that the saved product was looked for in the
    // new list.
    EXPECT_EQ(dialogo->codigoAtual(), 120);
}

// Each bad value falls back on its own: "abc" and "x" are not numbers, 13 is one past the last of
// the 13 entries (0 to 12), -2 is negative and "talvez" is no truth value. The valid text PIZZA in
// the same section is still used.
TEST_F(BdFrmBuscaProduto, EstadoIlegivelTomaOPadrao)
{
    QFile f(ArquivosEstacao::arquivoCorvane());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[FormBuscaProduto]\r\nRadioGroup1.ItemIndex=abc\r\nCBxTpItem.ItemIndex=13\r\n"
            "CmbConsulta.ItemIndex=-2\r\nEdtConsulta.Text=PIZZA\r\nCheckBox1.checked=talvez\r\n"
            "cdproduto.setado=x\r\n");
    // Closing flushes the buffered bytes, so the dialog opened next reads the complete file.
    f.close();
    abre();
    EXPECT_EQ(dialogo->RadioGroup1->itemIndex(), TFormBuscaProduto::PorDescricao);
    EXPECT_EQ(dialogo->CBxTpItem->currentIndex(), TFormBuscaProduto::TodosOsTipos);
    EXPECT_EQ(dialogo->CmbConsulta->currentIndex(), TFormBuscaProduto::TodosOsTipos);
    EXPECT_TRUE(dialogo->CheckBox1->isChecked());
    EXPECT_EQ(codigos(), (QList<int>{8, 5, 6, 7}));
    // No usable code was stored, so the row stays at the first of the list.
    EXPECT_EQ(dialogo->codigoAtual(), 8);
}

// Counts the list's statements (its page reads) while it lives.
struct ContaPesquisas {
    // The observer is shared by the whole Consulta class and captures this object's address. The
    // counter must therefore stay where it was built, and no second observer may be set while it
    // lives.
    ContaPesquisas()
    {
        Consulta::defineObservador([this](const Consulta::Executada& e) {
            // The column alias singles out the list's own statement, so other queries made
            // meanwhile do not raise the count.
            if (e.sql.contains(QStringLiteral("AS \"Código\""))) ++vezes;
        });
    }
    // Takes the observer away again, otherwise later statements would write to a counter that no
    // longer exists.
    ~ContaPesquisas() { Consulta::defineObservador({}); }
    int vezes = 0;
};

// Runs the same typing with the tuning on ("S") and off ("N"). With it on, five letters lead to
// one search after a pause. With it off, each letter searches at once.
TEST_F(BdFrmBuscaProduto, AjusteDaBuscaEsperaAUltimaTecla)
{
    configura("", 2, "S");
    TFormBuscaProduto::defineIntervaloOtimizacao(60);
    abre();
    // Empties any text brought back from an earlier use before counting starts, so the searches
    // made by opening and clearing stay out of the count.
    digita(QString());
    {
        ContaPesquisas conta;
        QTest::keyClicks(dialogo->EdtConsulta, QStringLiteral("PIZZA"));
        EXPECT_EQ(conta.vezes, 0);
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // one search once the pause after the last key is over
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogo->TmrOtimizacao->isActive(); }, 60000));
        EXPECT_EQ(conta.vezes, 1);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(codigos(), (QList<int>{8, 5, 6, 7}));
        // the arrows move the row and search nothing, nor start the pause
        QTest::keyClick(dialogo->EdtConsulta, Qt::Key_Down);
        EXPECT_FALSE(dialogo->TmrOtimizacao->isActive());
        // Lets events already posted run first, so a search queued by the arrow key would be seen
        // by the count below.
        QCoreApplication::processEvents();
        EXPECT_EQ(conta.vezes, 1);
        EXPECT_EQ(dialogo->codigoAtual(), 5);
    }

    // Set before opening, as in the first half, so that the new dialog works with the tuning off.
    configura("", 2, "N");
    abre();
    digita(QString());
    ContaPesquisas conta;
    QTest::keyClicks(dialogo->EdtConsulta, QStringLiteral("PIZZA"));
    // PIZZA has five letters, hence five searches, none of them delayed and none showing the wait
    // cursor.
    EXPECT_EQ(conta.vezes, 5);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Enter and a double click on the row must hand over the same complete product: its promotion
// price and its formula with the ingredients, not just the columns of the list.
TEST_F(BdFrmBuscaProduto, EscolhaDevolveOProdutoInteiro)
{
    formula(12, 120, 2);
    sql("UPDATE Produto SET tipoComposicao = 1 WHERE cdProduto = 12");
    // The actions capture the fixture and read dialogo when they are called, so each one works on
    // the dialog opened in its own turn of the loop.
    const std::function<void()> escolhas[] = {
        [this] { QTest::keyClick(dialogo->EdtConsulta, Qt::Key_Return); },
        [this] {
            const QPoint linha = dialogo->DBGrid1->visualRect(dialogo->DBGrid1->currentIndex()).center();
            // A real double click begins with an ordinary click, so both are sent. They go to the
            // viewport because visualRect gives coordinates relative to it.
            QTest::mouseClick(dialogo->DBGrid1->viewport(), Qt::LeftButton, {}, linha);
            QTest::mouseDClick(dialogo->DBGrid1->viewport(), Qt::LeftButton, {}, linha);
        },
    };
    for (const auto& escolhe : escolhas) {
        abre();
        dialogo->Codigo1->trigger();
        digita(QStringLiteral("12"));
        escolhe();
        // These checks stop the test at once, since the lines after them dereference the product,
        // its formula and the first ingredient.
        ASSERT_NE(escolhido, nullptr);
        EXPECT_EQ(escolhido->cdProduto, 12);
        EXPECT_EQ(escolhido->descricao, QStringLiteral("PÃO DE QUEIJO"));
        EXPECT_EQ(escolhido->dsPromocao, QStringLiteral("S"));
        EXPECT_EQ(escolhido->PrecoPromocao, Moeda::deTexto("9.00"));
        ASSERT_TRUE(escolhido->formula);
        ASSERT_EQ(escolhido->formula->listaIngredientes.size(), 1);
        EXPECT_EQ(escolhido->formula->listaIngredientes[0].cdproduto, 120);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(dialogo.isNull());
    }
}

// Covers the ways of leaving without a product: the button, Esc, closing the window, and Enter on
// a product deleted after it was listed.
TEST_F(BdFrmBuscaProduto, SairEscEProdutoApagadoNaoDevolvemNada)
{
    const std::function<void()> saidas[] = {
        [this] { dialogo->BtnMdSair->click(); },
        [this] { QTest::keyClick(dialogo->EdtConsulta, Qt::Key_Escape); },
        [this] { dialogo->close(); },
    };
    for (const auto& sai : saidas) {
        abre();
        // With rows listed there is a product that could have been returned, so the null result
        // comes from the way out and not from an empty list.
        ASSERT_GT(dialogo->AdoQryConsulta->rowCount(), 0);
        sai();
        EXPECT_EQ(escolhido, nullptr);
        EXPECT_FALSE(dialogo->isVisible());
    }

    abre();
    dialogo->Codigo1->trigger();
    digita(QStringLiteral("1200"));
    // The promotion item goes first because it refers to the product by its code. The list on
    // screen was read earlier and still shows 1200.
    sql("DELETE FROM ItePromocao WHERE cdProduto = 1200");
    sql("DELETE FROM Produto WHERE cdProduto = 1200");
    QTest::keyClick(dialogo->EdtConsulta, Qt::Key_Return);
    // Enter looks the product up again instead of trusting the listed row. Finding nothing, the
    // dialog closes with an empty result.
    EXPECT_EQ(escolhido, nullptr);
    EXPECT_FALSE(dialogo->isVisible());
}

// The list is 8, 5, 6, 7, so last gives 7, previous 6, first 8 and next 5. The order of the list
// is followed, not that of the codes.
TEST_F(BdFrmBuscaProduto, BotoesDeRegistroAndamPelaLista)
{
    abre();
    digita(QStringLiteral("PIZZA"));
    dialogo->BtnMdUltimo->click();
    EXPECT_EQ(dialogo->codigoAtual(), 7);
    dialogo->BtnMdAnterior->click();
    EXPECT_EQ(dialogo->codigoAtual(), 6);
    dialogo->BtnMdPrimeiro->click();
    EXPECT_EQ(dialogo->codigoAtual(), 8);
    dialogo->BtnMdProximo->click();
    EXPECT_EQ(dialogo->codigoAtual(), 5);
    // The texts include the "&" that marks the shortcut letter, so a changed shortcut fails here
    // as well as a changed word.
    for (const char* texto : {"&Primeiro", "Pró&ximo", "An&terior", "Últi&mo", "Sai&r"}) {
        bool achou = false;
        for (auto* b : dialogo->PnlMoBotoes->findChildren<QPushButton*>())
            achou = achou || (b->text() == QString::fromUtf8(texto) && b->isVisible());
        EXPECT_TRUE(achou) << texto;
    }
}

}  // namespace
