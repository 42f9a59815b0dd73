/*
 * Drives the product window's composition tab against a real test database and checks three things
 * together: the grid, the messages shown and the stored rows. A fixture stores a small family of
 * products, opens the window on one of them and offers short helpers that type, click and read
 * cells as a user would. The tests then cover adding, looking up, removing and showing components,
 * changing the composition type and saving. The window and the message recorder are shared through
 * the fixture, so a test clears the recorded messages before counting those of one step.
 */
#include "products/ProdutosCadastroBanco.h"

#include "fixtures/FalhaForcada.h"
#include "platform/Transacao.h"
#include "products/FrmConsultaDados.h"
#include "products/GradeLinhasLivres.h"

#include <QHeaderView>
#include <QToolButton>
#include <QTableWidget>
#include <functional>

namespace {

// Pizza 10 composed of what the shop sells: cheese 11 (stock 5, price 10,
// cost 4), sauce 12 (stock 3), dough 13, an inactive 14, and 15, which holds
// the pizza in its own composition. Three quantity decimals; the window
// shows the pizza on "Composição de produtos".
class BdFrmCdProdutoFormula : public BancoProdutos {
protected:
    // Stores the products before any window exists; each test opens its own through abreNaFormula,
    // after adding whatever rows it needs.
    void SetUp() override
    {
        BancoProdutos::SetUp();
        // A skip or fatal failure in the base only leaves the base's SetUp, so it has to be asked
        // for here; otherwise the inserts below would run without a usable database.
        if (IsSkipped() || HasFatalFailure()) return;
        // Governs the quantity fields and the stock column ("0,000", "3,000"); the grid's quantity
        // column shows four decimals all the same ("0,5000").
        gCasasQtd = 3;
        produto({10, "PIZZA"});
        produto({11, "MUSSARELA", "", 3, "S", true, 30, "", 10, 5});
        produto({12, "MOLHO", "", 3, "S", true, 30, "", 2, 3});
        produto({13, "MASSA"});
        produto({14, "OREGANO VELHO", "", 3, "N"});
        produto({15, "COMBO PIZZA"});
        // Makes the two stock columns equal, so the stock figures expected by the tests do not
        // depend on which of them is read.
        sql("UPDATE Produto SET nrQtdReal = nrQtdContab");
        // This row is what makes 15 a forbidden component of 10: adding it would close the circle
        // 10, 15, 10.
        sql("INSERT INTO Formula (cdProduto, cdProdFormula, nrQtd, qtdFixa) VALUES (15, 10, 1, 0)");
    }
    void TearDown() override
    {
        // The window goes before the base takes the database down. Left to the fixture's
        // destructor it would be destroyed only after TearDown, when its connection may no longer
        // serve it.
        j.reset();
        BancoProdutos::TearDown();
    }

    // Can be called again within a test: the new window is built first, then the assignment
    // destroys the old one, and whatever was not saved is lost with it. Messages shown while
    // opening are forgotten, but answers already queued stay queued.
    void abreNaFormula(int codigo = 10)
    {
        j = abre();
        mostraProduto(*j, codigo);
        j->PgCtrolDadosProdutos->setCurrentWidget(j->TabSheFormula);
        QApplication::processEvents();  // the tab laid out, so its buttons take clicks
        respostas.exibidas.clear();
    }
    // Picks a composition type by index: 0 simple, 1 manufactured, 2 composed. Setting the index
    // in code does not emit activated, which Qt keeps for the user's choice, so the signal is
    // emitted by hand to run the window's reaction.
    void tipo(int t)
    {
        j->cbxTipoComposicao->setCurrentIndex(t);
        Q_EMIT j->cbxTipoComposicao->activated(t);
    }
    // Enter in the quantity field is what adds the row. The code is set directly, without the key
    // that would look the product up, so rows added this way have an empty name column.
    void adiciona(const QString& codigo, const QString& quantidade)
    {
        j->EdtCdCodigo->setText(codigo);
        j->EdtQtdFormula->setText(quantidade);
        QTest::keyClick(j->EdtQtdFormula, Qt::Key_Return);
    }
    // Free rows give no entry, so this list can be shorter than the row count: after a removal it
    // may hold two codes while the grid has four rows.
    QStringList codigosDaGrade() const { return GradeLinhasLivres::codigos(j->SgFormulacao); }
    QString celula(int linha, int coluna) const { return GradeLinhasLivres::celula(j->SgFormulacao, linha, coluna); }
    // The stored rows of a product as "component:quantity:flag", sorted.
    QStringList formula(int produto)
    {
        // The query sets no order, so the lines are sorted as text to make the comparison stable.
        // A NULL flag is written "null", which keeps it apart from a stored 0; 0.5 of product 11
        // with the flag on reads "11:0.5:1".
        QStringList l;
        Consulta q(db());
        q.sql(QStringLiteral("SELECT cdProdFormula, nrQtd, qtdFixa FROM Formula WHERE cdProduto = :p"))
            .bind(QStringLiteral(":p"), produto)
            .exec();
        while (q.next())
            l << QStringLiteral("%1:%2:%3").arg(q.valor(0).toInt()).arg(q.valor(1).toDouble()).arg(
                     q.valor(2).isNull() ? QStringLiteral("null") : QString::number(q.valor(2).toInt()));
        l.sort();
        return l;
    }
    // Sends a real mouse click to the middle of the cell, in viewport coordinates. It needs the
    // tab laid out, which abreNaFormula sees to by processing events.
    void clicaLinha(int linha, int coluna = 0)
    {
        const QRect r = j->SgFormulacao->visualRect(j->SgFormulacao->model()->index(linha, coluna));
        QTest::mouseClick(j->SgFormulacao->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Calls the window's handler directly instead of sending mouse events. The handler is given no
    // row, so the current cell must be set first.
    void duploCliqueNaLinha(int linha)
    {
        j->SgFormulacao->setCurrentCell(linha, 0);
        j->SgIngredientes();
    }

    std::unique_ptr<TFrmCdProduto> j;
    // With no answer queued, a question is answered Yes; a test queues an answer only where it
    // wants No or wants to be explicit.
    RespostasMensagem respostas;
};

// Runs each case on a grid holding just product 11, and expects either exactly one message with
// the grid unchanged, or no message and a second component.
TEST_F(BdFrmCdProdutoFormula, AdicionarComponenteRecusasEAceite)
{
    const QString tipoMsg = QStringLiteral("Informe o tipo da composição do produto: \"Fabricado\" ou \"Composto\"");
    const QString jaExiste = QStringLiteral("Já existe esse produto para esta fórmula!");
    const QString qtdMsg = QStringLiteral("Não é permitido inserir um produto com quantidade menor ou igual a zero.");
    const QString ciclo = QStringLiteral("Um produto não pode ser componente de si mesmo!");
    // 16 holds 15, which holds the pizza: refused two levels down as well
    sql("INSERT INTO Formula (cdProduto, cdProdFormula, nrQtd, qtdFixa) VALUES (16, 15, 1, 0)");
    produto({16, "FESTA"});
    struct Caso {
        const char* nome;
        int tipo;
        const char* codigo;
        const char* quantidade;
        QString mensagem;  // empty: added
    };
    // An empty code gets the same message as a duplicate one. Text that is no number counts as
    // quantity zero. The last two cases use the manufactured type, so both the cycle check and the
    // accepted row are seen outside the composed type too.
    const std::vector<Caso> casos = {
        {"tipo simples", 0, "12", "1", tipoMsg},
        {"codigo ja na grade", 2, "11", "1", jaExiste},
        {"codigo vazio", 2, "", "1", jaExiste},
        {"quantidade zero", 2, "12", "0", qtdMsg},
        {"quantidade negativa", 2, "12", "-1", qtdMsg},
        {"quantidade sem numero", 2, "12", "abc", qtdMsg},
        {"o proprio produto", 2, "10", "1", ciclo},
        {"produto cuja formula o contem", 2, "15", "1", ciclo},
        {"contem mais abaixo", 1, "16", "1", ciclo},
        {"aceito", 1, "12", "0,5", {}},
    };
    abreNaFormula();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Entering the tab again reloads the stored composition, which is empty for product 10,
        // and so throws away what the previous case left in the grid.
        j->TabSheFormulaEnter();
        tipo(2);
        adiciona(QStringLiteral("11"), QStringLiteral("2"));
        ASSERT_EQ(codigosDaGrade(), QStringList{QStringLiteral("11")});
        // Going back to the simple type asks whether to drop the components. Without this No the
        // question would be answered Yes and the grid would be empty before the refusal is tested.
        if (c.tipo == 0) respostas.respostas.enqueue(QMessageBox::No);  // the components stay
        tipo(c.tipo);
        // Forgets the question that changing the type may have shown, so that the count below
        // covers the addition alone.
        respostas.exibidas.clear();
        adiciona(QString::fromLatin1(c.codigo), QString::fromLatin1(c.quantidade));
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
            EXPECT_EQ(codigosDaGrade(), (QStringList{QStringLiteral("11"), QStringLiteral("12")}));
            EXPECT_EQ(celula(1, 2), QStringLiteral("UN"));
            EXPECT_EQ(celula(1, 3), QStringLiteral("0,5000"));
            EXPECT_EQ(celula(1, 4), QStringLiteral("3,000"));
            EXPECT_EQ(celula(1, 5), QStringLiteral("2,00"));
            EXPECT_EQ(celula(1, 6), QStringLiteral("0"));
            // Two components and the free row kept after them.
            EXPECT_EQ(j->SgFormulacao->rowCount(), 3);
            EXPECT_EQ(j->EdtQtdFormula->text(), QStringLiteral("0,000"));
            EXPECT_TRUE(j->EdtCdCodigo->text().isEmpty());
            continue;
        }
        ASSERT_EQ(respostas.exibidas.size(), 1);
        EXPECT_EQ(respostas.ultimoTexto(), c.mensagem);
        EXPECT_EQ(codigosDaGrade(), QStringList{QStringLiteral("11")});
    }
}

// Enter and Tab apply different rules to the same code field: Enter takes only another active
// product and clears the field otherwise, while Tab also accepts an inactive one.
TEST_F(BdFrmCdProdutoFormula, EnterSoOutroAtivoTabQualquerProduto)
{
    abreNaFormula();
    const auto enter = [this](const char* codigo) {
        j->EdtCdCodigo->setText(QString::fromLatin1(codigo));
        QTest::keyClick(j->EdtCdCodigo, Qt::Key_Return);
    };
    enter("12");
    EXPECT_EQ(j->EdtCdCodigo->text(), QStringLiteral("12"));
    EXPECT_EQ(j->CbdescFormula->currentText(), QStringLiteral("MOLHO"));
    // 14 is inactive, 10 is the product being composed and 99 is not among the products stored
    // here. The 12 accepted just before leaves a name on screen, so the empty name also shows that
    // a refusal clears the old one.
    for (const char* recusado : {"14", "10", "99"}) {
        enter(recusado);
        EXPECT_TRUE(j->EdtCdCodigo->text().isEmpty()) << recusado;
        EXPECT_TRUE(j->CbdescFormula->currentText().isEmpty()) << recusado;
    }
    // leaving the code with Tab takes the inactive product too
    j->EdtCdCodigo->setFocus();
    j->EdtCdCodigo->setText(QStringLiteral("14"));
    QTest::keyClick(j->EdtCdCodigo, Qt::Key_Tab);
    // Confirms that the key really moved the focus away, since it is leaving the field that starts
    // the lookup.
    EXPECT_FALSE(j->EdtCdCodigo->hasFocus());
    EXPECT_EQ(j->EdtCdCodigo->text(), QStringLiteral("14"));
    EXPECT_EQ(j->CbdescFormula->currentText(), QStringLiteral("OREGANO VELHO"));
    EXPECT_EQ(j->edtUnidadeF->text(), QStringLiteral("UN"));
    // "*" and the button open the lookup of active products; the chosen
    // product's code, name and unit are written
    for (const bool botao : {false, true}) {
        SCOPED_TRACE(botao);
        // Empties the code, so the second pass cannot succeed on what the first one wrote.
        j->EdtCdCodigo->clear();
        // Stands in for the user while the lookup dialog is open: it types the search, selects the
        // first row and chooses it. Of the stored names only MOLHO contains "MOL", so row 0 is
        // product 12. A dialog of another class is rejected, and the checks after it then fail.
        Dialogos::instalaRespondedor([](QDialog* d) {
            auto* c = qobject_cast<TFormConsultaDados*>(d);
            if (!c) return int(QDialog::Rejected);
            EXPECT_EQ(c->tipo, QStringLiteral("Produto"));
            d->show();
            c->EdtConsulta->setText(QStringLiteral("MOL"));
            c->DBGrid1->setCurrentIndex(c->DBGrid1->model()->index(0, 0));
            c->DBGrid1DblClick();
            return int(QDialog::Accepted);
        });
        j->EdtCdCodigo->setFocus();
        if (botao) clica(j->BtnPesquisaProduto);
        else QTest::keyClick(j->EdtCdCodigo, '*');
        // The responder is installed globally, so it is withdrawn as soon as the lookup has closed
        // and cannot answer a later dialog.
        Dialogos::removeRespondedor();
        EXPECT_EQ(j->EdtCdCodigo->text(), QStringLiteral("12"));
        EXPECT_EQ(j->CbdescFormula->currentText(), QStringLiteral("MOLHO"));
        EXPECT_EQ(j->edtUnidadeF->text(), QStringLiteral("UN"));
    }
}

// The simulation fields take three decimals when left, 0 for what is no number.
TEST_F(BdFrmCdProdutoFormula, SimulacaoComTresCasas)
{
    abreNaFormula();
    EXPECT_EQ(j->edtQtdFabricada->text(), QStringLiteral("1,000"));  // no simulation stored: 0 shown as 1
    // The comma is the decimal separator, and a negative number is kept and only formatted: "-1"
    // becomes "-1,000". Both simulation fields follow the same rule.
    for (const auto& [digitado, mostrado] : std::vector<std::pair<const char*, const char*>>{
             {"2,5", "2,500"}, {"abc", "0,000"}, {"", "0,000"}, {"-1", "-1,000"}}) {
        for (QLineEdit* e : {j->edtQtdFabricada, j->edtQtdRendimento}) {
            e->setText(QString::fromLatin1(digitado));
            // Setting the text in code does not count as finishing an edit, so the signal that
            // triggers the formatting is emitted by hand.
            Q_EMIT e->editingFinished();
            EXPECT_EQ(e->text(), QString::fromLatin1(mostrado)) << digitado;
        }
    }
}

// Removing asks first: No and Yes on a free row change nothing; Yes on a
// component moves the next one up and keeps the row count, and the next
// component goes right after the remaining ones.
TEST_F(BdFrmCdProdutoFormula, RemoverLinhaDaGrade)
{
    abreNaFormula();
    tipo(2);
    for (const char* c : {"11", "12", "13"}) adiciona(QString::fromLatin1(c), QStringLiteral("1"));
    ASSERT_EQ(codigosDaGrade(), (QStringList{"11", "12", "13"}));
    // Just one No is queued, for the first question; the two removals after it fall back to Yes.
    respostas.respostas.enqueue(QMessageBox::No);
    duploCliqueNaLinha(1);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Deseja excluir esta linha?"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Confirmação"));
    EXPECT_EQ(codigosDaGrade(), (QStringList{"11", "12", "13"}));
    duploCliqueNaLinha(3);  // the free row, answered Yes
    EXPECT_EQ(j->SgFormulacao->rowCount(), 4);
    EXPECT_EQ(codigosDaGrade(), (QStringList{"11", "12", "13"}));
    duploCliqueNaLinha(1);
    EXPECT_EQ(codigosDaGrade(), (QStringList{"11", "13"}));
    EXPECT_EQ(celula(1, 1), QStringLiteral(""));  // typed codes carry no looked-up name
    // Removing 12 moves 13 up to row 1 and leaves rows 2 and 3 free. The current row becomes 2,
    // the first free one, which is where the next component is expected.
    EXPECT_EQ(j->SgFormulacao->rowCount(), 4);
    EXPECT_EQ(j->SgFormulacao->currentRow(), 2);
    adiciona(QStringLiteral("12"), QStringLiteral("1"));
    EXPECT_EQ(celula(2, 0), QStringLiteral("12"));
    EXPECT_EQ(codigosDaGrade(), (QStringList{"11", "13", "12"}));
}

TEST_F(BdFrmCdProdutoFormula, MostrarAComposicaoGravada)
{
    // an empty list leaves the tab as it was
    abreNaFormula();
    // A value that the tab would not compute here: if it is still there after entering the tab
    // with an empty product list, nothing was recalculated.
    j->LblTotal->setText(QStringLiteral("7"));
    pesquisa(*j, QStringLiteral("Código"), QStringLiteral("999"));
    j->TabSheFormulaEnter();
    EXPECT_EQ(j->LblTotal->text(), QStringLiteral("7"));

    // no components: the titles, one free row, "0,000"
    mostraProduto(*j, 10);
    // Selecting the page that is already current does nothing, so the tab is left and entered
    // again to make it load the product now shown.
    j->PgCtrolDadosProdutos->setCurrentWidget(j->TbSheetGeral);
    j->PgCtrolDadosProdutos->setCurrentWidget(j->TabSheFormula);
    EXPECT_EQ(j->EdtCodigo->text(), QStringLiteral("10"));
    EXPECT_EQ(j->EdtFormula->text(), QStringLiteral("PIZZA"));
    EXPECT_EQ(j->SgFormulacao->rowCount(), 1);
    // The seventh column, the fixed quantity flag, appears once the product is of the manufactured
    // type; a simple one has six.
    EXPECT_EQ(j->SgFormulacao->columnCount(), 6);
    EXPECT_EQ(j->SgFormulacao->horizontalHeaderItem(3)->text(), QStringLiteral("Quantidade"));
    EXPECT_EQ(j->SgFormulacao->columnWidth(1), 280);
    EXPECT_EQ(j->LblTotal->text(), QStringLiteral("0,000"));
    EXPECT_FALSE(j->BtnMdAlterar->isEnabled());
    EXPECT_TRUE(j->BBtnImpFormula->isEnabled());  // the cost sheet

    // a manufactured product: flags (NULL as 0), the simulation, the possible stock
    sql("UPDATE Produto SET tipoComposicao = 1, qtdFabricada = 0, nrRendimento = 2.5 WHERE cdProduto = 10");
    sql("INSERT INTO Formula (cdProduto, cdProdFormula, nrQtd, qtdFixa) VALUES (10, 11, 2, NULL)");
    sql("INSERT INTO Formula (cdProduto, cdProdFormula, nrQtd, qtdFixa) VALUES (10, 12, 1, 1)");
    mostraProduto(*j, 10);
    j->PgCtrolDadosProdutos->setCurrentWidget(j->TbSheetGeral);
    j->PgCtrolDadosProdutos->setCurrentWidget(j->TabSheFormula);
    EXPECT_EQ(j->cbxTipoComposicao->currentIndex(), 1);
    EXPECT_EQ(j->edtQtdFabricada->text(), QStringLiteral("1,000"));
    EXPECT_EQ(j->edtQtdRendimento->text(), QStringLiteral("2,500"));
    ASSERT_EQ(j->SgFormulacao->columnCount(), 7);
    EXPECT_EQ(j->SgFormulacao->horizontalHeaderItem(6)->text(), QStringLiteral("Qtd Fixa?"));
    // The rows are joined and sorted because their order in the grid is not part of what is
    // checked; for the same reason the cheese row is searched for further down.
    QStringList linhas;
    for (int r = 0; r < 2; ++r) {
        QStringList l;
        for (int c = 0; c < 7; ++c) l << celula(r, c);
        linhas << l.join(u'|');
    }
    linhas.sort();
    EXPECT_EQ(linhas, (QStringList{"11|MUSSARELA|UN|2,0000|5,000|10,00|0", "12|MOLHO|UN|1,0000|3,000|2,00|1"}));
    EXPECT_EQ(j->SgFormulacao->rowCount(), 3);
    // Cheese is the limit: 5 in stock at 2 each gives 2.5, shown as 2 whole units, while sauce
    // would allow 3 / 1 = 3.
    EXPECT_EQ(j->LblTotal->text(), QStringLiteral("2"));  // 5 / 2 of cheese

    // the flag toggles on component rows only, and is drawn as tick or cross
    const int linhaQueijo = celula(0, 0) == u"11" ? 0 : 1;
    // A click on the first column toggles the flag, and so does the later one on the quantity
    // column, so the click need not hit the flag itself. Cheese goes from 0 to 1 and back to 0,
    // while the free row stays empty.
    clicaLinha(linhaQueijo);
    EXPECT_EQ(celula(linhaQueijo, 6), QStringLiteral("1"));
    clicaLinha(2);
    EXPECT_EQ(celula(2, 6), QString());
    clicaLinha(linhaQueijo, 3);
    EXPECT_EQ(celula(linhaQueijo, 6), QStringLiteral("0"));
    QApplication::processEvents();
    const QImage imagem = j->SgFormulacao->viewport()->grab().toImage();
    ASSERT_FALSE(imagem.isNull());
    // Tells tick from cross by colour, in the first 19 pixel columns of the flag cell. More than
    // three strongly green or strongly red pixels are required, so a stray pixel does not count.
    // The pair is (tick, cross): cheese, back at 0, must give (false, true) and sauce, at 1,
    // (true, false).
    const auto cor = [&](int linha) {
        const QRect r = j->SgFormulacao->visualRect(j->SgFormulacao->model()->index(linha, 6));
        int verdes = 0, vermelhos = 0;
        for (int x = r.left(); x <= r.left() + 18; ++x)
            for (int y = r.top(); y <= r.bottom(); ++y) {
                const QColor c = imagem.pixelColor(x, y);
                if (c.green() > 120 && c.red() < 80 && c.blue() < 80) ++verdes;
                if (c.red() > 150 && c.green() < 80 && c.blue() < 80) ++vermelhos;
            }
        return std::pair{verdes > 3, vermelhos > 3};
    };
    EXPECT_EQ(cor(linhaQueijo), (std::pair{false, true}));
    EXPECT_EQ(cor(1 - linhaQueijo), (std::pair{true, false}));
}

// "Simples" asks before the components go: Yes empties the grid, No keeps
// it (and the type stays "Produto Simples").
TEST_F(BdFrmCdProdutoFormula, TipoSimplesPerguntaAntes)
{
    // The No pass has to come last: the save after the loop works on the window it leaves, with
    // one component still in the grid under the simple type.
    for (const bool sim : {true, false}) {
        abreNaFormula();
        tipo(1);
        adiciona(QStringLiteral("11"), QStringLiteral("1"));
        respostas.respostas.enqueue(sim ? QMessageBox::Yes : QMessageBox::No);
        tipo(0);
        ASSERT_EQ(respostas.exibidas.size(), 1);
        EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Confirmação"));
        EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Tornando o tipo de composição \"Simples\", a composição "
                                                          "atual será perdida. Deseja continuar?"));
        EXPECT_EQ(codigosDaGrade(), sim ? QStringList{} : QStringList{QStringLiteral("11")});
        EXPECT_EQ(j->cbxTipoComposicao->currentIndex(), 0);
        // The flag column goes with either answer, since the type becomes simple in both.
        EXPECT_EQ(j->SgFormulacao->columnCount(), 6);
    }
    // kept as the window has it: No, then saving, stores the components under type 0
    j->BtSalvarClick();
    EXPECT_EQ(formula(10), QStringList{QStringLiteral("11:1:0")});
    EXPECT_EQ(conta(QStringLiteral("SELECT tipoComposicao FROM Produto WHERE cdProduto = 10")), 0);
}

TEST_F(BdFrmCdProdutoFormula, SalvarGravaAsLinhasComCodigoOTipoEAAuditoria)
{
    // An older composition with a product, quantity and flag that the save does not repeat, so any
    // trace of it afterwards would show that the old rows were not replaced.
    sql("INSERT INTO Formula (cdProduto, cdProdFormula, nrQtd, qtdFixa) VALUES (10, 13, 9, 1)");
    for (const int t : {2, 1}) {
        SCOPED_TRACE(t);
        // Empties the audit table, so that each pass can expect exactly one row.
        sql("DELETE FROM LogEventos");
        abreNaFormula();
        // The manufactured type comes first whatever the pass saves, because the flag can only be
        // clicked while its column exists.
        tipo(1);
        // The stored 13 was loaded into the grid when the tab opened; it is cleared so that the
        // three additions start at the first row and 13 is not refused as a duplicate.
        j->SgFormulacao->clearContents();
        GradeLinhasLivres::limpa(j->SgFormulacao);
        for (const char* c : {"11", "12", "13"}) adiciona(QString::fromLatin1(c), QStringLiteral("0,5"));
        duploCliqueNaLinha(2);  // the third goes: two free rows follow the others
        clicaLinha(0);          // cheese's flag on while manufactured
        EXPECT_EQ(celula(0, 6), QStringLiteral("1"));
        // In the composed pass the type changes after cheese's flag was switched on, which shows
        // that the flag is saved as 0 for that type; the manufactured pass keeps the 1.
        tipo(t);
        j->edtQtdFabricada->setText(QStringLiteral("3,000"));
        j->edtQtdRendimento->setText(QStringLiteral("2,500"));
        respostas.exibidas.clear();
        clica(j->BtSalvar);
        ASSERT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
        EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Informação"));
        EXPECT_EQ(formula(10), t == 1 ? (QStringList{"11:0.5:1", "12:0.5:0"}) : (QStringList{"11:0.5:0", "12:0.5:0"}));
        EXPECT_EQ(conta(QStringLiteral("SELECT tipoComposicao FROM Produto WHERE cdProduto = 10")), t);
        EXPECT_DOUBLE_EQ(escalar("SELECT qtdFabricada FROM Produto WHERE cdProduto = 10").toDouble(), 3.0);
        EXPECT_DOUBLE_EQ(escalar("SELECT nrRendimento FROM Produto WHERE cdProduto = 10").toDouble(), 2.5);
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LogEventos")), 1);
        EXPECT_TRUE(escalar("SELECT dsEvento FROM LogEventos")
                        .toString()
                        .startsWith(QStringLiteral("Alteração/Inclusao de formula de produto (")));
        EXPECT_EQ(escalar("SELECT dsLancamento FROM LogEventos").toString().trimmed(), QStringLiteral("10"));
        EXPECT_EQ(escalar("SELECT cdOpcao FROM LogEventos").toString().trimmed(), QStringLiteral("1"));
        // The smaller of 5 / 0,5 = 10 for cheese and 3 / 0,5 = 6 for sauce.
        EXPECT_EQ(j->LblTotal->text(), QStringLiteral("6"));  // 3 of sauce / 0,5
        // Puts the old composition back, so the second pass also has something to replace.
        sql("DELETE FROM Formula WHERE cdProduto = 10");
        sql("INSERT INTO Formula (cdProduto, cdProdFormula, nrQtd, qtdFixa) VALUES (10, 13, 9, 1)");
    }
}

TEST_F(BdFrmCdProdutoFormula, SemDireitoDeAlterarNadaSeGrava)
{
    abreNaFormula();
    tipo(2);
    adiciona(QStringLiteral("11"), QStringLiteral("1"));
    // The rights change only after the component is in the grid, so the refusal comes from the
    // save itself and not from opening or editing. The checks below cover the composition, the
    // type on the product and the audit row, all of which a successful save writes.
    concede(QStringLiteral("X_XXX"), true);
    clica(j->BtSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Acesso Negado!"));
    EXPECT_TRUE(formula(10).isEmpty());
    EXPECT_EQ(conta(QStringLiteral("SELECT tipoComposicao FROM Produto WHERE cdProduto = 10")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LogEventos")), 0);
}

// The audit row fails last: the deletes and inserts before it go back, and
// the grid keeps what was typed.
TEST_F(BdFrmCdProdutoFormula, FalhaNaTransacaoNaoPerdeAFormulaGravada)
{
    sql("INSERT INTO Formula (cdProduto, cdProdFormula, nrQtd, qtdFixa) VALUES (10, 13, 9, 1)");
    abreNaFormula();
    tipo(2);
    adiciona(QStringLiteral("11"), QStringLiteral("1"));
    // Makes inserts into the audit table fail, which lets the save get through its other writes
    // first. The failure is withdrawn right after the click, before anything is checked.
    FalhaForcada::em(db(), motor(), "LogEventos", "INSERT");
    clica(j->BtSalvar);
    FalhaForcada::retira(db(), motor(), "LogEventos", "INSERT");
    EXPECT_TRUE(respostas.ultimoTexto().startsWith(QStringLiteral("Inclusão Cancelada: ")));
    EXPECT_TRUE(respostas.ultimoTexto().contains(QStringLiteral("falha forcada"))) << respostas.ultimoTexto().toStdString();
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Erro"));
    EXPECT_EQ(formula(10), QStringList{QStringLiteral("13:9:1")});
    EXPECT_EQ(conta(QStringLiteral("SELECT tipoComposicao FROM Produto WHERE cdProduto = 10")), 0);
    // 13 was loaded from the database and 11 was typed; the failed save takes neither out of the
    // grid.
    EXPECT_EQ(codigosDaGrade(), (QStringList{"13", "11"}));
}

// Another workstation changes the compositions while this one edits: the
// save replaces the product's rows whole, and a cycle the other one stored
// meanwhile is refused when the component is added.
TEST_F(BdFrmCdProdutoFormula, OutraEstacaoAoMesmoTempo)
{
    abreNaFormula();
    tipo(2);
    adiciona(QStringLiteral("12"), QStringLiteral("1"));
    {
        // The second connection stores two rows: one gives the pizza a component this window has
        // not loaded, the other makes cheese contain the pizza. They are committed before the
        // window goes on, because uncommitted rows would not be visible to its cycle check.
        const QSqlDatabase outra = outraConexao(QStringLiteral("outraEstacaoFormula"));
        Transacao t(outra);
        Consulta(outra).sql(QStringLiteral("INSERT INTO Formula (cdProduto, cdProdFormula, nrQtd, qtdFixa) "
                                           "VALUES (10, 13, 4, 0)")).exec();
        Consulta(outra).sql(QStringLiteral("INSERT INTO Formula (cdProduto, cdProdFormula, nrQtd, qtdFixa) "
                                           "VALUES (11, 10, 1, 0)")).exec();
        t.commit();
    }
    respostas.exibidas.clear();
    // Cheese was an acceptable component when the window opened. The refusal shows that the check
    // reads the stored compositions at the moment of adding.
    adiciona(QStringLiteral("11"), QStringLiteral("1"));
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Um produto não pode ser componente de si mesmo!"));
    // The grid still holds only sauce, and that is what gets stored: the other station's row for
    // 13 is removed, not merged.
    clica(j->BtSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(formula(10), QStringList{QStringLiteral("12:1:0")});
}

// MIRTALE keeps a manufactured product's purchase price at its components'
// cost for the simulated manufacture: (2 × 4 + 1 × 4) × 3 / 2 = 18.
TEST_F(BdFrmCdProdutoFormula, MirtaleRecalculaOPrecoDeCompra)
{
    gFlagEmpresa = QStringLiteral("MIRTALE");
    abreNaFormula();
    tipo(1);
    // Each component costs 4, so one batch costs 12; making 3 with a yield of 2 turns it into 18.
    adiciona(QStringLiteral("11"), QStringLiteral("2"));
    adiciona(QStringLiteral("12"), QStringLiteral("1"));
    j->edtQtdFabricada->setText(QStringLiteral("3,000"));
    j->edtQtdRendimento->setText(QStringLiteral("2,000"));
    clica(j->BtSalvar);
    ASSERT_EQ(respostas.exibidas.last().texto, QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(Moeda::deVariant(escalar("SELECT vlCompra FROM Produto WHERE cdProduto = 10")), Moeda::inteiro(18));
    // The price replaced by the new one is kept here: 4, the pizza's own purchase price before the
    // save.
    EXPECT_EQ(Moeda::deVariant(escalar("SELECT vlCompra_antes FROM Produto WHERE cdProduto = 10")), Moeda::inteiro(4));
}

}  // namespace
