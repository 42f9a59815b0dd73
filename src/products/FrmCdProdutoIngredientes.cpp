// The tab "Ingredientes": the ingredients order entry may add to or take
// from the product, chosen one by one or a whole group at a time, stored as
// one link per ingredient.
#include "products/FrmCdProduto.h"

#include "core/DataModulo.h"
#include "core/FuncoesTexto.h"
#include "core/RotinasTela.h"
#include "domain/FrmBuscaBase.h"
#include "domain/NEGGrupoIngrediente.h"
#include "domain/NEGIngrediente.h"
#include "domain/NEGIngredienteProduto.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "platform/Transacao.h"
#include "products/ControlesProduto.h"
#include "products/DAOSelecaoIngredientes.h"
#include "products/GradeLinhasLivres.h"
#include "shell/BuscaObjetos.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace ControlesProduto;

namespace {

// These are the positions of the options in rgSelecaoIngredientes, so they must change together
// with the order of the captions given to it. They also tell whether the codes in the grid are
// groups or ingredients.
constexpr int kPorGrupo = 0;
constexpr int kPorIngrediente = 1;

}  // namespace

// Builds the controls of both modes in the same layout and leaves the choice of what is seen to
// mostraModoIngredientes, called once all of them exist.
void TFrmCdProduto::montaIngredientes()
{
    QWidget* t = TbSheetIngredientes;
    auto* v = new QVBoxLayout(t);
    auto* cabecalho = new QHBoxLayout;
    EdtCodigoProduto = edita(t, "EdtCodigoProduto");
    EdtDescricaoProduto = edita(t, "EdtDescricaoProduto");
    for (QLineEdit* e : {EdtCodigoProduto, EdtDescricaoProduto}) e->setReadOnly(true);
    cabecalho->addWidget(new QLabel(QStringLiteral("Código"), t));
    cabecalho->addWidget(EdtCodigoProduto);
    cabecalho->addWidget(new QLabel(QStringLiteral("Descrição do produto"), t));
    cabecalho->addWidget(EdtDescricaoProduto, 1);
    v->addLayout(cabecalho);

    rgSelecaoIngredientes =
        new GrupoOpcoes(QStringLiteral("Seleção"), {QStringLiteral("Por Grupo"), QStringLiteral("Por Ingrediente")}, t);
    rgSelecaoIngredientes->setObjectName(QStringLiteral("rgSelecaoIngredientes"));
    // The starting option must agree with the mode shown at the end of this method, because
    // rgSelecaoIngredientesClick compares the two.
    rgSelecaoIngredientes->setItemIndex(kPorIngrediente);
    auto* escolha = new QGridLayout;
    escolha->addWidget(rgSelecaoIngredientes, 0, 0, 2, 1);
    Label130 = rotulo(t, "Label130", QStringLiteral("Código *"));
    EdtCdIngrediente = edita(t, "EdtCdIngrediente");
    EdtCdIngrediente->setToolTip(
        QStringLiteral("Código do produto que compõe este produto composto. Aperte (*) para pesquisar"));
    Label131 = rotulo(t, "Label131", QStringLiteral("Descrição do Ingrediente"));
    CbxIngrediente = combo(t, "CbxIngrediente");
    // The name is not chosen here: it follows the code through mostraNomeDoCodigo, so the box only
    // displays it.
    CbxIngrediente->setEnabled(false);
    cbxGrupoIngrediente = combo(t, "cbxGrupoIngrediente");
    btnAddGrupoIngrediente = new QPushButton(QStringLiteral("Adicionar Grupo"), t);
    btnAddGrupoIngrediente->setObjectName(QStringLiteral("btnAddGrupoIngrediente"));
    btnAddGrupoIngrediente->setToolTip(QStringLiteral("Adiciona todos os ingredientes pertencentes ao grupo selecionado"));
    escolha->addWidget(Label130, 0, 1);
    escolha->addWidget(EdtCdIngrediente, 1, 1);
    escolha->addWidget(Label131, 0, 2);
    escolha->addWidget(CbxIngrediente, 1, 2);
    escolha->addWidget(cbxGrupoIngrediente, 1, 3);
    escolha->addWidget(btnAddGrupoIngrediente, 1, 4);
    escolha->setColumnStretch(2, 1);
    escolha->setColumnStretch(3, 1);
    v->addLayout(escolha);

    // Column 0 holds the code and column 1 the name. The rows passed to GradeLinhasLivres follow
    // this order, and saving uses the codes alone.
    SgIngredienteProduto = new QTableWidget(1, 2, t);
    SgIngredienteProduto->setObjectName(QStringLiteral("SgIngredienteProduto"));
    SgIngredienteProduto->setToolTip(QStringLiteral("Para excluir uma linha basta dar um duplo click na mesma"));
    SgIngredienteProduto->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Ingrediente")});
    SgIngredienteProduto->setColumnWidth(0, 66);
    SgIngredienteProduto->setColumnWidth(1, 461);
    SgIngredienteProduto->verticalHeader()->hide();
    // With editing off, codes enter the grid only through the add and conversion methods, and a
    // double click is free to mean deletion.
    SgIngredienteProduto->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SgIngredienteProduto->setSelectionMode(QAbstractItemView::SingleSelection);
    v->addWidget(SgIngredienteProduto, 1);

    BtnSalvarIngredientes = new QPushButton(QStringLiteral("Sal&var Ingredientes"), t);
    BtnSalvarIngredientes->setObjectName(QStringLiteral("BtnSalvarIngredientes"));
    BtnSalvarIngredientes->setToolTip(QStringLiteral("Salva os ingredientes"));
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(BtnSalvarIngredientes);
    rodape->addStretch(1);
    v->addLayout(rodape);
    mostraModoIngredientes(kPorIngrediente);
}

void TFrmCdProduto::MontarGrupoIngrediente()
{
    cbxGrupoIngrediente->clear();
    // The code travels inside the item text, after the name. btnAddGrupoIngredienteClick takes
    // them apart again as fields 1 and 2, so both places must keep the same order.
    for (const TGrupoIngrediente& g : TNegGrupoIngrediente::GetGrupoIngredientes())
        cbxGrupoIngrediente->addItem(g.nmNome + QString::fromUtf16(SeparadorItemLista) + QString::number(g.cdCodigo));
    // A combo box selects the first item added to it when it was empty; this clears that, so no
    // group is chosen until the user picks one.
    cbxGrupoIngrediente->setCurrentIndex(-1);
}

// This tab has its own save button, so the window's general buttons are switched off on entry.
// Nothing in this method switches them on again.
void TFrmCdProduto::TbSheetIngredientesEnter()
{
    for (QPushButton* b : {BtnMdImprimir, BtnMdAlterar, BtnMdNovo, BtnMdExcluir, BtnMdSalvar, BtnMdCancelar})
        b->setEnabled(false);
}

// Changes only which controls are seen and the caption of Label130, which both modes share. The
// codes in the grid are not converted here, so a change of mode also needs
// AlternarEntreGrupoeIngredientes.
void TFrmCdProduto::mostraModoIngredientes(int opcao)
{
    const bool grupo = opcao == kPorGrupo;
    Label130->setText(grupo ? QStringLiteral("Grupo de Ingredientes") : QStringLiteral("Código *"));
    for (QWidget* w : std::initializer_list<QWidget*>{cbxGrupoIngrediente, btnAddGrupoIngrediente})
        w->setVisible(grupo);
    for (QWidget* w : std::initializer_list<QWidget*>{EdtCdIngrediente, Label131, CbxIngrediente})
        w->setVisible(!grupo);
}

void TFrmCdProduto::rgSelecaoIngredientesClick()
{
    // The add button doubles as the record of the mode on screen. isHidden tells whether it was
    // hidden explicitly, so the answer holds even while the tab itself is not visible. Without the
    // test below, a second click on "Por Grupo" would read the group codes in the grid as
    // ingredient codes and convert them again.
    const int opcao = rgSelecaoIngredientes->itemIndex();
    // a click on the mode already shown converts nothing
    if ((opcao == kPorGrupo) == !btnAddGrupoIngrediente->isHidden()) return;
    mostraModoIngredientes(opcao);
    AlternarEntreGrupoeIngredientes(opcao);
}

// Translates the grid into the mode just chosen: the codes present are read as the other kind,
// looked up, and replaced as a whole by the result. The database links stay as they are until the
// save button is used.
void TFrmCdProduto::AlternarEntreGrupoeIngredientes(int opcao)
{
    QList<int> codigos;
    for (const QString& c : GradeLinhasLivres::codigos(SgIngredienteProduto)) codigos << c.toInt();
    try {
        // The option names the kind wanted, so the codes collected above are of the opposite kind:
        // choosing "Por Grupo" sends ingredient codes and receives groups.
        const auto achados = opcao == kPorGrupo
                               ? DAOSelecaoIngredientes::gruposDosIngredientes(DModulo->Conexao, codigos)
                               : DAOSelecaoIngredientes::ingredientesDosGrupos(DModulo->Conexao, codigos);
        QList<QStringList> linhas;
        for (const auto& a : achados) linhas.append({QString::number(a.codigo), a.nome});
        GradeLinhasLivres::preenche(SgIngredienteProduto, linhas);
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
}

void TFrmCdProduto::BuscaIngredienteClick()
{
    const auto i = TBuscaObjeto::BuscaIngrediente();
    // A search that ends without a choice leaves the code and name already there untouched.
    if (!i) return;
    // The result only fills the entry fields; the row enters the grid through InsereIngrediente.
    EdtCdIngrediente->setText(QString::number(i->cdIngrediente));
    mostraNomeDoCodigo(CbxIngrediente, i->dsIngrediente);
}

// Moves the code and name from the entry fields to the grid. A repeated code is reported and not
// added, and in both cases the fields are emptied and focused for the next entry.
void TFrmCdProduto::InsereIngrediente()
{
    const QString codigo = EdtCdIngrediente->text().trimmed();
    if (codigo.isEmpty()) {
        SuspendeEnter semEnter;
        Mensagem::atencao(QStringLiteral("Pressione * para buscar um ingrediente!"), this);
        EdtCdIngrediente->setFocus();
        return;
    }
    if (GradeLinhasLivres::temCodigo(SgIngredienteProduto, codigo)) {
        mensagemSimples(QStringLiteral("Já existe esse ingrediente para este produto!"));
    } else {
        // The name is read from the box here, so this has to happen before the box is cleared
        // below.
        GradeLinhasLivres::insere(SgIngredienteProduto, {codigo, CbxIngrediente->currentText()});
    }
    EdtCdIngrediente->clear();
    mostraNomeDoCodigo(CbxIngrediente, {});
    EdtCdIngrediente->setFocus();
}

// Adds the group itself as one row, with its own code. Its ingredients are looked up only when the
// tab is saved or the mode is changed, so the duplicate test compares group codes with group
// codes.
void TFrmCdProduto::btnAddGrupoIngredienteClick()
{
    const QString item = cbxGrupoIngrediente->currentText();
    const QString codigo = PegaCampo(item, QStringLiteral("|"), 2);
    if (GradeLinhasLivres::temCodigo(SgIngredienteProduto, codigo))
        mensagemSimples(QStringLiteral("Já existe esse grupo de ingredientes para este produto!"));
    else
        GradeLinhasLivres::insere(SgIngredienteProduto, {codigo, PegaCampo(item, QStringLiteral("|"), 1)});
    cbxGrupoIngrediente->setFocus();
}

void TFrmCdProduto::SgIngredienteProdutoDblClick()
{
    {
        // The inner block ends the SuspendeEnter object before the row is removed, so it covers
        // the question alone.
        SuspendeEnter semEnter;
        if (!Mensagem::confirma(QStringLiteral("Deseja excluir esta linha?"), this)) {
            EdtCdIngrediente->setFocus();
            return;
        }
    }
    // Removes the row from the grid only. The stored link stays until BtnSalvarIngredientesClick
    // rewrites the product's links.
    GradeLinhasLivres::remove(SgIngredienteProduto, SgIngredienteProduto->currentRow());
}

// Saves by replacement: the product's links are deleted and written again from the grid, so no
// comparison of old and new rows is needed. A grid without codes therefore leaves the product
// without ingredients.
void TFrmCdProduto::BtnSalvarIngredientesClick()
{
    const int produto = EdtCodProd->text().trimmed().toInt();
    // Decides how the grid's codes are read, so the option must match what the rows hold; the
    // conversion on each change of mode serves that.
    const bool porGrupo = rgSelecaoIngredientes->itemIndex() == kPorGrupo;
    try {
        // Opened before the deletion so that old links and new ones change together; the commit is
        // reached only after the last insert.
        Transacao t(DModulo->Conexao);
        TNegIngredienteProduto::ExcluiIngredientesProduto(produto);
        for (const QString& codigo : GradeLinhasLivres::codigos(SgIngredienteProduto)) {
            QList<TIngrediente> ingredientes;
            if (porGrupo) {
                // A group is stored as its present ingredients, not as a group. Two rows for
                // groups of 4 and 2 ingredients lead to six calls that save a link.
                ingredientes = TNegIngrediente::GetIngredientes(codigo.toInt());
            } else {
                // The grid gives just the code, so the other fields of the ingredient keep their
                // initial values.
                TIngrediente i;
                i.cdIngrediente = codigo.toInt();
                ingredientes << i;
            }
            for (const TIngrediente& i : ingredientes)
                TNegIngredienteProduto::SalvaIngredienteProduto({0, produto, i});
        }
        t.commit();
    } catch (const Erro& e) {
        SuspendeEnter semEnter;
        Mensagem::erro(e.texto(), this);
        // Leaves here so that the success message below is not shown after an error.
        return;
    }
    SuspendeEnter semEnter;
    Mensagem::informacao(QStringLiteral("Ingredientes salvos com sucesso!"), this);
}
