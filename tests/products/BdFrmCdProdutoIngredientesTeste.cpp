/*
 * Drives the ingredients tab of the product window against a test database, from a typed code or a
 * chosen group to the rows stored in IngredienteProduto. The fixture seeds groups, ingredients and
 * one link, opens the window on product 10 and empties the record of messages before a test
 * begins. The tests act through the window's own widgets and compare the codes in the grid, the
 * messages shown and the links read back with SQL. Dialogs opened on the way are answered by a
 * callback installed through Dialogos, which a test must install before the action that opens the
 * dialog.
 */
#include "products/ProdutosCadastroBanco.h"

#include "domain/FrmBuscaIngredientes.h"
#include "fixtures/IngredientesBanco.h"
#include "platform/Transacao.h"
#include "products/GradeLinhasLivres.h"
#include "shell/BuscaObjetos.h"

#include <QListWidget>
#include <QTableWidget>

namespace {

// Groups QUEIJOS (mussarela, catupiry) and CARNES (calabresa, bacon), and
// pizza 10 that accepts mussarela; the window shows the pizza.
class BdFrmCdProdutoIngredientes : public BancoProdutos {
protected:
    void SetUp() override
    {
        BancoProdutos::SetUp();
        // A skip or a fatal failure in the base set-up merely returns from that function, so it is
        // tested here before anything uses the database.
        if (IsSkipped() || HasFatalFailure()) return;
        produto({10, "PIZZA"});
        produto({11, "REFRIGERANTE"});
        queijos = IngredientesBanco::grupo(db(), QStringLiteral("QUEIJOS"));
        carnes = IngredientesBanco::grupo(db(), QStringLiteral("CARNES"));
        mussarela = IngredientesBanco::ingrediente(db(), QStringLiteral("MUSSARELA"), queijos);
        catupiry = IngredientesBanco::ingrediente(db(), QStringLiteral("CATUPIRY"), queijos);
        calabresa = IngredientesBanco::ingrediente(db(), QStringLiteral("CALABRESA"), carnes);
        bacon = IngredientesBanco::ingrediente(db(), QStringLiteral("BACON"), carnes);
        IngredientesBanco::liga(db(), 10, mussarela);
        sql("UPDATE Configuracao SET UsaVeskDelivery = 1");  // the tab is shown
        j = abre();
        mostraProduto(*j, 10);
        // Widgets on a page that is not current are hidden and cannot hold the keyboard focus,
        // which the asterisk test checks.
        j->PgCtrolDadosProdutos->setCurrentWidget(j->TbSheetIngredientes);
        QApplication::processEvents();
        // RecusasDoCodigoEDoGrupo counts the messages exactly, so none from opening the window may
        // remain.
        respostas.exibidas.clear();
    }
    void TearDown() override
    {
        // The responder goes first because one of them captures locals of its test body by
        // reference, and those are gone by now. The window then goes before the base class takes
        // down its own part.
        Dialogos::removeRespondedor();
        j.reset();
        BancoProdutos::TearDown();
    }

    // Codes in row order without the free row at the end: one ingredient gives one code although
    // rowCount() is 2.
    QStringList grade() const { return GradeLinhasLivres::codigos(j->SgIngredienteProduto); }
    static QString n(int codigo) { return QString::number(codigo); }
    void enter(const QString& codigo)
    {
        j->EdtCdIngrediente->setText(codigo);
        QTest::keyClick(j->EdtCdIngrediente, Qt::Key_Return);
    }
    // Finds the group by the code that ends its text, as in "CARNES | 2". The "| " before the code
    // keeps 2 from matching an item that ends in "| 12". If nothing matches, the selection stays
    // as it was and the button is clicked all the same.
    void escolheGrupo(int codigo)
    {
        for (int i = 0; i < j->cbxGrupoIngrediente->count(); ++i)
            if (j->cbxGrupoIngrediente->itemText(i).endsWith(QStringLiteral("| ") + n(codigo)))
                j->cbxGrupoIngrediente->setCurrentIndex(i);
        clica(j->btnAddGrupoIngrediente);
    }
    // The product's stored ingredients, sorted.
    QStringList ligados(int produto)
    {
        QStringList l;
        Consulta q(db());
        q.sql(QStringLiteral("SELECT cdIngrediente FROM IngredienteProduto WHERE cdProduto = :p"))
            .bind(QStringLiteral(":p"), produto)
            .exec();
        while (q.next()) l << n(q.valor(0).toInt());
        // The codes are sorted as text, so "10" comes before "9". An expected list of several
        // codes has to pass through ordenada() to get the same order.
        l.sort();
        return l;
    }
    static QStringList ordenada(QStringList l)
    {
        l.sort();
        return l;
    }

    int queijos = 0, carnes = 0, mussarela = 0, catupiry = 0, calabresa = 0, bacon = 0;
    std::unique_ptr<TFrmCdProduto> j;
    RespostasMensagem respostas;
};

TEST_F(BdFrmCdProdutoIngredientes, CargaEGrupos)
{
    // Button 1 is the mode by ingredient, button 0 the mode by group.
    EXPECT_EQ(j->rgSelecaoIngredientes->itemIndex(), 1);
    EXPECT_EQ(grade(), QStringList{n(mussarela)});
    EXPECT_EQ(GradeLinhasLivres::celula(j->SgIngredienteProduto, 0, 1), QStringLiteral("MUSSARELA"));
    // One row for the mussarela and the free row below it.
    EXPECT_EQ(j->SgIngredienteProduto->rowCount(), 2);
    EXPECT_EQ(j->SgIngredienteProduto->horizontalHeaderItem(1)->text(), QStringLiteral("Ingrediente"));
    EXPECT_EQ(j->EdtCodigoProduto->text(), QStringLiteral("10"));
    EXPECT_EQ(j->EdtDescricaoProduto->text(), QStringLiteral("PIZZA"));
    EXPECT_EQ(j->cbxGrupoIngrediente->count(), 2);
    // QUEIJOS comes first although CARNES precedes it in the alphabet, so the box is not in name
    // order.
    EXPECT_EQ(j->cbxGrupoIngrediente->itemText(0), QStringLiteral("QUEIJOS | ") + n(queijos));
}

TEST_F(BdFrmCdProdutoIngredientes, RecusasDoCodigoEDoGrupo)
{
    enter({});
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Pressione * para buscar um ingrediente!"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Atenção"));
    enter(n(mussarela));
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Já existe esse ingrediente para este produto!"));
    EXPECT_TRUE(j->EdtCdIngrediente->text().isEmpty());
    enter(n(bacon));
    EXPECT_EQ(grade(), (QStringList{n(mussarela), n(bacon)}));
    // The empty code and the duplicate gave one message each; accepting the bacon gave none.
    EXPECT_EQ(respostas.exibidas.size(), 2);

    // Going to group mode replaces the ingredients by their groups: mussarela becomes QUEIJOS and
    // bacon becomes CARNES, so adding CARNES below is a duplicate.
    j->rgSelecaoIngredientes->botao(0)->click();
    EXPECT_EQ(j->Label130->text(), QStringLiteral("Grupo de Ingredientes"));
    EXPECT_EQ(ordenada(grade()), ordenada({n(queijos), n(carnes)}));
    respostas.exibidas.clear();
    escolheGrupo(carnes);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Já existe esse grupo de ingredientes para este produto!"));
    j->cbxGrupoIngrediente->setCurrentIndex(-1);
    clica(j->btnAddGrupoIngrediente);  // no group chosen meets the free row
    // One message for CARNES and one for the empty choice, and the grid keeps its two groups.
    EXPECT_EQ(respostas.exibidas.size(), 2);
    EXPECT_EQ(grade().size(), 2);
}

TEST_F(BdFrmCdProdutoIngredientes, AsteriscoEscreveOIngredienteEscolhido)
{
    // Plays the user in the search dialog: the partial text brings CATUPIRY to row 0, which is
    // then picked by double click. Any other kind of dialog is rejected.
    Dialogos::instalaRespondedor([](QDialog* d) {
        auto* b = qobject_cast<TFormBuscaBase*>(d);
        if (!b) return int(QDialog::Rejected);
        d->show();
        b->EdtConsulta->setText(QStringLiteral("CATUP"));
        b->DBGrid1->setCurrentIndex(b->DBGrid1->model()->index(0, 0));
        b->DBGrid1DblClick();
        return int(QDialog::Accepted);
    });
    // the Enter rule stands aside while the code has the focus
    j->EdtCdIngrediente->setFocus();
    EXPECT_TRUE(SuspendeEnter::ativo());
    j->BtnSalvarIngredientes->setFocus();
    EXPECT_FALSE(SuspendeEnter::ativo());
    j->EdtCdIngrediente->setFocus();
    QTest::keyClick(j->EdtCdIngrediente, '*');
    // The box holds the chosen code and not the asterisk. The choice just fills the boxes; it
    // takes the Return below to add the row.
    EXPECT_EQ(j->EdtCdIngrediente->text(), n(catupiry));
    EXPECT_EQ(j->CbxIngrediente->currentText(), QStringLiteral("CATUPIRY"));
    QTest::keyClick(j->EdtCdIngrediente, Qt::Key_Return);
    EXPECT_EQ(grade(), (QStringList{n(mussarela), n(catupiry)}));
    EXPECT_EQ(GradeLinhasLivres::celula(j->SgIngredienteProduto, 1, 1), QStringLiteral("CATUPIRY"));
    // The focus stays on the code, ready for the next one.
    EXPECT_TRUE(j->EdtCdIngrediente->hasFocus());
}

// To group mode and back widens the set to every ingredient of the groups
// touched; with no ingredients, group mode is empty.
TEST_F(BdFrmCdProdutoIngredientes, TrocarDeModoConverteAGrade)
{
    j->rgSelecaoIngredientes->botao(0)->click();
    EXPECT_EQ(grade(), QStringList{n(queijos)});
    EXPECT_EQ(GradeLinhasLivres::celula(j->SgIngredienteProduto, 0, 1), QStringLiteral("QUEIJOS"));
    EXPECT_TRUE(j->cbxGrupoIngrediente->isVisibleTo(j->TbSheetIngredientes));
    EXPECT_FALSE(j->CbxIngrediente->isVisibleTo(j->TbSheetIngredientes));
    j->rgSelecaoIngredientes->botao(1)->click();
    EXPECT_EQ(j->Label130->text(), QStringLiteral("Código *"));
    // QUEIJOS opens into both of its ingredients, though the grid began with mussarela alone.
    EXPECT_EQ(ordenada(grade()), ordenada({n(mussarela), n(catupiry)}));
    EXPECT_EQ(j->SgIngredienteProduto->rowCount(), 3);

    // Clears the grid but not the table, where mussarela is still linked. Group mode then comes up
    // empty, so the conversion works from the grid and not from the stored links.
    GradeLinhasLivres::limpa(j->SgIngredienteProduto);
    j->rgSelecaoIngredientes->botao(0)->click();
    EXPECT_TRUE(grade().isEmpty());
    EXPECT_EQ(j->SgIngredienteProduto->rowCount(), 1);
}

// Group mode stores every ingredient of each listed group; the stored links
// are what order entry's ingredient picker offers for the product.
TEST_F(BdFrmCdProdutoIngredientes, SalvarPorGrupoGravaTodosOsIngredientes)
{
    IngredientesBanco::liga(db(), 11, bacon);  // another product's link stays
    j->rgSelecaoIngredientes->botao(0)->click();
    escolheGrupo(carnes);
    clica(j->BtnSalvarIngredientes);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Ingredientes salvos com sucesso!"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Informação"));
    // QUEIJOS came from the mussarela already linked and CARNES was added by hand, so two groups
    // give four links.
    EXPECT_EQ(ligados(10), ordenada({n(mussarela), n(catupiry), n(calabresa), n(bacon)}));
    EXPECT_EQ(ligados(11), QStringList{n(bacon)});

    QStringList oferecidos;
    // Walks through the groups of the picker and collects the codes it offers, then leaves without
    // choosing.
    Dialogos::instalaRespondedor([&](QDialog* d) {
        auto* b = qobject_cast<TFormBuscaIngredientes*>(d);
        if (!b) return int(QDialog::Rejected);
        b->PreencheComboGrupo();
        for (int g = 0; g < b->cbxGrupoIngredientes->count(); ++g) {
            b->cbxGrupoIngredientes->setCurrentIndex(g);
            // setCurrentIndex() signals nothing when the index is already current, as it can be
            // for the first group, so the handler is called directly.
            b->cbxGrupoIngredientesChange();
            for (int i = 0; i < b->CbxIngredientes->count(); ++i)
                oferecidos << n(TFormBuscaIngredientes::codigoDoTexto(b->CbxIngredientes->item(i)->text()));
        }
        return int(QDialog::Rejected);
    });
    TBuscaObjeto::BuscaIngredientes(10);
    EXPECT_EQ(ordenada(oferecidos), ordenada({n(mussarela), n(catupiry), n(calabresa), n(bacon)}));
}

// A typed code no ingredient has: the database refuses the link, the error
// is shown and the former links stay.
TEST_F(BdFrmCdProdutoIngredientes, CodigoSemIngredienteFalhaSemPerderOsLigados)
{
    enter(n(bacon));
    // The grid takes the unknown code without a message box of its own being needed; the refusal
    // comes on saving.
    enter(QStringLiteral("9999"));
    clica(j->BtnSalvarIngredientes);
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Erro"));
    EXPECT_TRUE(respostas.ultimoTexto().startsWith(QStringLiteral("Erro ao salvar ingrediente do produto. Motivo: ")))
        << respostas.ultimoTexto().toStdString();
    // The save is all or nothing: bacon is a valid code, yet it is not stored either. The grid
    // keeps what was typed.
    EXPECT_EQ(ligados(10), QStringList{n(mussarela)});
    EXPECT_EQ(grade(), (QStringList{n(mussarela), n(bacon), QStringLiteral("9999")}));
}

// Another workstation links an ingredient while this one edits: the save
// leaves exactly the grid's set.
TEST_F(BdFrmCdProdutoIngredientes, OutraEstacaoAoMesmoTempo)
{
    enter(n(calabresa));
    {
        const QSqlDatabase outra = outraConexao(QStringLiteral("outraEstacaoIngredientes"));
        Transacao t(outra);
        IngredientesBanco::liga(outra, 10, bacon);
        // The link is committed before the window saves, so the save meets a row that its grid has
        // never shown.
        t.commit();
    }
    clica(j->BtnSalvarIngredientes);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Ingredientes salvos com sucesso!"));
    // The bacon of the other workstation is removed and the calabresa, until now just in the grid,
    // is added.
    EXPECT_EQ(ligados(10), ordenada({n(mussarela), n(calabresa)}));
}

}  // namespace
