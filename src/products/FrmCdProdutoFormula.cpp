// The tab "Composição de produtos": the components of a manufactured or
// composed product, edited in memory and stored whole with the type and the
// simulation of one manufacture.
#include "products/FrmCdProduto.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/EstadoLogin.h"
#include "core/FuncoesTexto.h"
#include "core/LogEventos.h"
#include "core/Permissoes.h"
#include "core/RelogioServidor.h"
#include "core/RotinasLoja.h"
#include "domain/FrmBuscaBase.h"
#include "domain/NEGIngredienteProduto.h"
#include "domain/NEGProduto.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "platform/Transacao.h"
#include "products/CadastroProduto.h"
#include "products/ControlesProduto.h"
#include "products/DAOFormulaProduto.h"
#include "products/FrmConsultaDados.h"
#include "products/GradeLinhasLivres.h"
#include "products/TeclasCampoCodigo.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

using namespace ControlesProduto;

namespace {

// Index of the seventh column, which exists only for a manufactured product. Code that touches it
// must first check the column count or expect an empty text.
constexpr int kColunaQtdFixa = 6;

// The flag column shows a green tick for "1" and a red cross for "0", one
// pixel right of the cell's left edge and two below its top.
class DesenhoQtdFixa : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static QPixmap imagem(bool marcada)
    {
        QPixmap p(16, 16);
        // A new pixmap has undefined contents, so it must be cleared before drawing; transparent
        // lets the cell's background show around the mark.
        p.fill(Qt::transparent);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(QPen(marcada ? QColor(0, 160, 0) : QColor(210, 0, 0), 3));
        if (marcada) {
            g.drawPolyline(QPolygon({QPoint(2, 8), QPoint(6, 12), QPoint(13, 3)}));
        } else {
            g.drawLine(3, 3, 12, 12);
            g.drawLine(12, 3, 3, 12);
        }
        return p;
    }

    void paint(QPainter* g, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        const QString texto = indice.data().toString();
        // Other columns, and flag cells holding anything but "1" or "0" such as those of free
        // rows, are painted the standard way.
        if (indice.column() != kColunaQtdFixa || (texto != u"1" && texto != u"0")) {
            QStyledItemDelegate::paint(g, opcao, indice);
            return;
        }
        // Built at the first paint and then reused for each cell. They cannot be globals, because
        // a QPixmap needs the application object to exist already.
        static const QPixmap marcada = imagem(true);
        static const QPixmap desmarcada = imagem(false);
        g->drawPixmap(opcao.rect.topLeft() + QPoint(1, 2), texto == u"1" ? marcada : desmarcada);
    }
};

// A mouse button released anywhere over the grid.
class SoltaBotaoFormula : public QObject {
public:
    // The parent owns the filter, so it lives as long as the grid and needs no delete.
    SoltaBotaoFormula(QObject* pai, std::function<void()> acao) : QObject(pai), m_acao(std::move(acao)) {}

protected:
    bool eventFilter(QObject*, QEvent* ev) override
    {
        if (ev->type() == QEvent::MouseButtonRelease) m_acao();
        // Returning false lets the grid handle the release as usual; the action only runs before
        // it.
        return false;
    }

private:
    std::function<void()> m_acao;
};

// The columns by type: the flag column only for "Produto Fabricado". A flag
// column that appears again holds "0" on the component rows.
void colunasDaFormula(QTableWidget* grade, bool fabricado)
{
    // The column order is a contract: the class reads the code at 0, the quantity at 3 and the
    // flag at 6 by number, and the rows are built in this same order.
    static const QStringList titulos = {QStringLiteral("Código"),     QStringLiteral("Componente"),
                                        QStringLiteral("Unid"),       QStringLiteral("Quantidade"),
                                        QStringLiteral("Estoque"),    QStringLiteral("Preço"),
                                        QStringLiteral("Qtd Fixa?")};
    static const int larguras[] = {50, 280, 47, 69, 64, 74, 64};
    // Going from seven columns to six discards the flag cells with their values. This is why a
    // product switched from manufactured to composed and back finds "0" where a "1" had been.
    grade->setColumnCount(fabricado ? 7 : 6);
    // All seven titles are passed even with six columns; Qt ignores the extra one.
    grade->setHorizontalHeaderLabels(titulos);
    for (int c = 0; c < grade->columnCount(); ++c) grade->setColumnWidth(c, larguras[c]);
    if (!fabricado) return;
    // Free rows, which have no code, stay without a flag, and a flag already present is kept.
    for (int r = 0; r < grade->rowCount(); ++r)
        if (!GradeLinhasLivres::celula(grade, r, 0).isEmpty()
            && GradeLinhasLivres::celula(grade, r, kColunaQtdFixa).isEmpty())
            grade->setItem(r, kColunaQtdFixa, new QTableWidgetItem(QStringLiteral("0")));
}

}  // namespace

// Only creates and places the widgets of the tab. Their signals are connected in
// ligaFormulaEIngredientes, and the contents come from TabSheFormulaEnter.
void TFrmCdProduto::montaFormula()
{
    QWidget* t = TabSheFormula;
    auto* v = new QVBoxLayout(t);
    auto* cabecalho = new QHBoxLayout;
    EdtCodigo = edita(t, "EdtCodigo");
    EdtFormula = edita(t, "EdtFormula");
    for (QLineEdit* e : {EdtCodigo, EdtFormula}) e->setReadOnly(true);
    cabecalho->addWidget(new QLabel(QStringLiteral("Código"), t));
    cabecalho->addWidget(EdtCodigo);
    cabecalho->addWidget(new QLabel(QStringLiteral("Descrição do produto composto"), t));
    cabecalho->addWidget(EdtFormula, 1);
    v->addLayout(cabecalho);

    auto* tipo = new QHBoxLayout;
    // The position of each item is the stored type: 0 simple, 1 manufactured, 2 composed. The code
    // compares these indexes and BtSalvarClick writes them, so the items must keep this order.
    cbxTipoComposicao =
        combo(t, "cbxTipoComposicao",
              {QStringLiteral("Produto Simples"), QStringLiteral("Produto Fabricado"), QStringLiteral("Produto Composto")});
    cbxTipoComposicao->setToolTip(QStringLiteral("Informe se o produto é simples, fabricado ou composto."));
    tipo->addWidget(new QLabel(QStringLiteral("Tipo de composição"), t));
    tipo->addWidget(cbxTipoComposicao);
    auto* simular = new QGroupBox(QStringLiteral("Simular fabricação"), t);
    auto* s = new QHBoxLayout(simular);
    edtQtdFabricada = edita(simular, "edtQtdFabricada");
    edtQtdFabricada->setToolTip(QStringLiteral("Quantidade a ser fabricada (apenas simulação)."));
    edtQtdRendimento = edita(simular, "edtQtdRendimento");
    edtQtdRendimento->setToolTip(QStringLiteral("Quantidade produzida após a fabricação (apenas simulação)."));
    s->addWidget(new QLabel(QStringLiteral("Quantidade fabricada"), simular));
    s->addWidget(edtQtdFabricada);
    s->addWidget(new QLabel(QStringLiteral("Rendimento"), simular));
    s->addWidget(edtQtdRendimento);
    // The simulation starts from one unit made and one obtained, the same values used when the
    // stored ones are not positive.
    for (QLineEdit* e : {edtQtdFabricada, edtQtdRendimento}) e->setText(QStringLiteral("1"));
    tipo->addWidget(simular);
    tipo->addStretch(1);
    v->addLayout(tipo);

    auto* linha = new QGridLayout;
    EdtCdCodigo = edita(t, "EdtCdCodigo");
    EdtCdCodigo->setToolTip(
        QStringLiteral("Código do produto que compõe este produto composto. Aperte (*) para pesquisar"));
    BtnPesquisaProduto = new QToolButton(t);
    BtnPesquisaProduto->setObjectName(QStringLiteral("BtnPesquisaProduto"));
    BtnPesquisaProduto->setText(QStringLiteral("..."));
    BtnPesquisaProduto->setToolTip(QStringLiteral("Pesquisar o Produto (Ingrediente)"));
    CbdescFormula = combo(t, "CbdescFormula");
    // The name is only shown here, set through mostraNomeDoCodigo; InsereComponente later copies
    // this text into the grid.
    CbdescFormula->setEnabled(false);
    edtUnidadeF = edita(t, "edtUnidadeF");
    edtUnidadeF->setReadOnly(true);
    EdtQtdFormula = edita(t, "EdtQtdFormula");
    EdtQtdFormula->setText(QStringLiteral("0,0000"));
    EdtQtdFormula->setToolTip(QStringLiteral("Quantidade deste ingrediente nesta formulação"));
    // The counter runs twice, first over the titles and then over the fields, so both lists need
    // the same length and order. The empty title stands above the search button.
    int c = 0;
    for (const QString& r : {QStringLiteral("Código"), QString(), QStringLiteral("Descrição do Ingrediente"),
                             QStringLiteral("Unidade"), QStringLiteral("Quantidade")})
        linha->addWidget(new QLabel(r, t), 0, c++);
    c = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{EdtCdCodigo, BtnPesquisaProduto, CbdescFormula, edtUnidadeF,
                                                      EdtQtdFormula})
        linha->addWidget(w, 1, c++);
    linha->setColumnStretch(2, 1);
    v->addLayout(linha);

    SgFormulacao = new QTableWidget(1, 6, t);
    SgFormulacao->setObjectName(QStringLiteral("SgFormulacao"));
    SgFormulacao->setToolTip(QStringLiteral("Para excluir uma linha basta dar um duplo click na mesma"));
    SgFormulacao->verticalHeader()->hide();
    SgFormulacao->verticalHeader()->setDefaultSectionSize(18);
    // Cells cannot be edited by typing; the flag changes only through SgFormulacaoMouseUp, and a
    // quantity by removing the row and inserting it again.
    SgFormulacao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SgFormulacao->setSelectionMode(QAbstractItemView::SingleSelection);
    SgFormulacao->setItemDelegate(new DesenhoQtdFixa(SgFormulacao));
    // The grid starts without the flag column; the loading methods set the columns again once the
    // type of the product is known.
    colunasDaFormula(SgFormulacao, false);
    v->addWidget(SgFormulacao, 1);

    auto* rodape = new QHBoxLayout;
    BtSalvar = new QPushButton(QStringLiteral("Sal&var Componentes"), t);
    BtSalvar->setObjectName(QStringLiteral("BtSalvar"));
    BtSalvar->setToolTip(QStringLiteral("Salva os ingredientes desta formulação"));
    BBtnImpFormula = new QPushButton(QStringLiteral("Imp. Componentes"), t);
    BBtnImpFormula->setObjectName(QStringLiteral("BBtnImpFormula"));
    BBtnImpFormula->setToolTip(QStringLiteral("Impressão dos ingredientes desta formulação"));
    LblTotal = rotulo(t, "LblTotal", QStringLiteral("0,000"));
    rodape->addWidget(BtSalvar);
    rodape->addWidget(BBtnImpFormula);
    rodape->addStretch(1);
    rodape->addWidget(new QLabel(QStringLiteral("Estoque possível -->"), t));
    rodape->addWidget(LblTotal);
    v->addLayout(rodape);
}

// Connects both tabs, composition and ingredients, so the widgets of both must have been created
// before this is called.
void TFrmCdProduto::ligaFormulaEIngredientes()
{
    InstalaFiltroTecla(EdtCdCodigo, FiltroTecla::Numero);
    for (QLineEdit* e : {EdtQtdFormula, edtQtdFabricada, edtQtdRendimento}) InstalaFiltroTecla(e, FiltroTecla::Valor);
    // The slots are the search, EdtCdCodigoEnter and EdtCdCodigoExit, in that order. The quantity
    // field below fills only the second slot, the one that inserts the component.
    TeclasCampoCodigo::instala(EdtCdCodigo, {[this] { BtnPesquisaProdutoClick(); }, [this] { EdtCdCodigoEnter(); },
                                             [this] { EdtCdCodigoExit(); }});
    TeclasCampoCodigo::instala(EdtQtdFormula, {{}, [this] { InsereComponente(); }, {}});
    // Rewrites the number with three decimals once editing ends, so 2,5 becomes 2,500.
    for (QLineEdit* e : {edtQtdFabricada, edtQtdRendimento})
        connect(e, &QLineEdit::editingFinished, this, [e] { e->setText(FormataValor(3, NumeroDigitado(e->text()))); });
    connect(BtnPesquisaProduto, &QToolButton::clicked, this, [this] { BtnPesquisaProdutoClick(); });
    // activated is emitted only for a choice made by the user. Setting the type by code while a
    // product loads therefore never raises the question about losing the composition.
    connect(cbxTipoComposicao, &QComboBox::activated, this, [this] { cbxTipoComposicaoChange(); });
    connect(SgFormulacao, &QTableWidget::cellDoubleClicked, this, [this] { SgIngredientes(); });
    // A table receives its mouse events on the viewport, so a filter installed on the table itself
    // would not see them.
    SgFormulacao->viewport()->installEventFilter(new SoltaBotaoFormula(SgFormulacao, [this] { SgFormulacaoMouseUp(); }));
    connect(BtSalvar, &QPushButton::clicked, this, [this] { BtSalvarClick(); });
    connect(PgCtrolDadosProdutos, &QTabWidget::currentChanged, this, [this] { entraNaFormulaOuIngredientes(); });

    InstalaFiltroTecla(EdtCdIngrediente, FiltroTecla::Numero);
    TeclasCampoCodigo::instala(EdtCdIngrediente,
                               {[this] { BuscaIngredienteClick(); }, [this] { InsereIngrediente(); }, {}, true});
    connect(rgSelecaoIngredientes, &GrupoOpcoes::itemIndexChanged, this, [this] { rgSelecaoIngredientesClick(); });
    connect(btnAddGrupoIngrediente, &QPushButton::clicked, this, [this] { btnAddGrupoIngredienteClick(); });
    connect(SgIngredienteProduto, &QTableWidget::cellDoubleClicked, this, [this] { SgIngredienteProdutoDblClick(); });
    connect(BtnSalvarIngredientes, &QPushButton::clicked, this, [this] { BtnSalvarIngredientesClick(); });
}

// The inner tab change, after the window's own rule (which keeps a new
// product out of both tabs): the simulation, the header copies and the
// tab's entry.
void TFrmCdProduto::entraNaFormulaOuIngredientes()
{
    QWidget* p = PgCtrolDadosProdutos->currentWidget();
    // Acts only for these two tabs, and not for a new product, whose code is not stored yet.
    if ((p != TabSheFormula && p != TbSheetIngredientes) || Status == TipoStatus{Tstatus::Novo}) return;
    if (p == TabSheFormula) {
        try {
            // Without a stored simulation the fields keep their texts. A stored value that is not
            // positive is shown as 1: 0 made and 12 obtained appear as 1,000 and 12,000.
            if (const auto s = DAOFormulaProduto::simulacao(conexao(), EdtCodProd->text().trimmed().toInt())) {
                edtQtdFabricada->setText(FormataValor(3, s->qtdFabricada > 0 ? s->qtdFabricada : 1.0));
                edtQtdRendimento->setText(FormataValor(3, s->rendimento > 0 ? s->rendimento : 1.0));
            }
        } catch (const Erro& e) {
            // An error here affects only the simulation; the headers and the entry into the tab
            // still go on.
            Mensagem::erro(e.texto(), this);
        }
    }
    // The header copies have to be set before the tab's entry, because BtSalvarClick takes the
    // product's code from EdtCodigo.
    for (QLineEdit* e : {Edit1, Edit3, EdtCodigoProduto, EdtCodigo}) e->setText(EdtCodProd->text());
    for (QLineEdit* e : {Edit2, Edit4, EdtDescricaoProduto, EdtFormula}) e->setText(EdtDescricao->text());
    if (p == TabSheFormula) TabSheFormulaEnter();
    else TbSheetIngredientesEnter();
}

// Refreshes both tabs for the product now in the fields, without depending on a change of tab.
void TFrmCdProduto::carregaFormulaEIngredientes()
{
    colunasDaFormula(SgFormulacao, cbxTipoComposicao->currentIndex() == 1);
    for (QLineEdit* e : {EdtCodigoProduto, EdtCodigo}) e->setText(EdtCodProd->text());
    for (QLineEdit* e : {EdtDescricaoProduto, EdtFormula}) e->setText(EdtDescricao->text());
    // When the composition tab is already in front no currentChanged will come, so its entry is
    // called directly.
    if (PgCtrolDadosProdutos->currentWidget() == TabSheFormula) TabSheFormulaEnter();
    rgSelecaoIngredientes->setItemIndex(1);  // a choice made in code converts nothing
    mostraModoIngredientes(1);
    try {
        // The rows are gathered first and put in the grid together, so an error while reading
        // never leaves half a list.
        QList<QStringList> linhas;
        for (const TIngredienteProduto& i :
             TNegIngredienteProduto::GetIngredientesProduto(EdtCodProd->text().trimmed().toInt(), -1))
            linhas.append({QString::number(i.Ingrediente.cdIngrediente), i.Ingrediente.dsIngrediente});
        GradeLinhasLivres::preenche(SgIngredienteProduto, linhas);
    } catch (const Erro& e) {
        // Clearing the grid keeps the ingredients of the previous product from appearing under
        // this one.
        GradeLinhasLivres::limpa(SgIngredienteProduto);
        Mensagem::erro(e.texto(), this);
    }
}

// Loads the stored composition into the grid, replacing rows that were edited but not saved.
// Without a selected product it does nothing.
void TFrmCdProduto::TabSheFormulaEnter()
{
    if (linhaAtual() < 0) return;
    // Reset before reading, so that an error or an empty composition does not leave the total of
    // the previous product.
    LblTotal->setText(QStringLiteral("0,000"));
    // The main buttons are switched off for as long as this tab is in use; this method does not
    // switch them on again, even when the read below fails.
    for (QPushButton* b : {BtnMdImprimir, BtnMdAlterar, BtnMdNovo, BtnMdExcluir}) b->setEnabled(false);
    // The columns must match the type before the rows are filled, since the flag is the seventh
    // text of each row.
    colunasDaFormula(SgFormulacao, cbxTipoComposicao->currentIndex() == 1);
    QList<DAOFormulaProduto::Componente> componentes;
    try {
        componentes = DAOFormulaProduto::componentes(conexao(), EdtCodProd->text().trimmed().toInt());
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        return;
    }
    QList<QStringList> linhas;
    // Quantities get one decimal more than stocks: with three decimals for stock, a component's
    // quantity shows four.
    for (const auto& c : componentes)
        linhas.append({QString::number(c.codigo), c.nome, c.unidade, FormataValor(gCasasQtd + 1, c.quantidade),
                       FormataValor(gCasasQtd, c.estoque), FormataValor(gCasasPreco, c.preco),
                       c.fixa ? QStringLiteral("1") : QStringLiteral("0")});
    GradeLinhasLivres::preenche(SgFormulacao, linhas);
    if (!componentes.isEmpty()) mostraEstoquePossivel();
}

// Only the product's code is passed, so the answer concerns the stored product and does not
// receive the rows of the grid. On an error the label keeps its last text.
void TFrmCdProduto::mostraEstoquePossivel()
{
    try {
        LblTotal->setText(QString::number(
            TNEGProduto::getEstoquePossivelProdutoComposto(EdtCodProd->text().trimmed().toInt(), 0)));
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
}

void TFrmCdProduto::BtnPesquisaProdutoClick()
{
    // The dialog reports the chosen product through this callback, which fills the code, the name
    // and the unit. The type and the current product's code must be set before it is executed.
    auto* d = new TFormConsultaDados(this, [this](const TFormConsultaDados::Escolha& e) {
        EdtCdCodigo->setText(e.codigo);
        mostraNomeDoCodigo(CbdescFormula, e.nome);
        edtUnidadeF->setText(e.unidade);
    });
    d->tipo = QStringLiteral("Produto");
    d->cdProduto = EdtCodProd->text().trimmed();
    Dialogos::executa(d);
}

void TFrmCdProduto::EdtCdCodigoEnter()
{
    const QString codigo = EdtCdCodigo->text().trimmed();
    // An empty code also clears the name, so that the name of an earlier component cannot be
    // inserted with another code.
    if (codigo.isEmpty()) {
        mostraNomeDoCodigo(CbdescFormula, {});
        return;
    }
    try {
        // The current product's code goes along with the typed one. When no name comes back the
        // code is erased, so a refused code cannot go on to the quantity; a database error leaves
        // it as typed.
        const auto nome =
            DAOFormulaProduto::nomeAtivoOutro(conexao(), codigo.toInt(), EdtCodProd->text().trimmed().toInt());
        if (!nome) EdtCdCodigo->clear();
        mostraNomeDoCodigo(CbdescFormula, nome.value_or(QString()));
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
}

// Completes the line when the code field is left: the code is rewritten as stored and the name and
// unit are filled in.
void TFrmCdProduto::EdtCdCodigoExit()
{
    const QString codigo = EdtCdCodigo->text().trimmed();
    if (codigo.isEmpty()) return;
    try {
        const auto p = TNEGProduto::buscarProduto(codigo.toInt(), false);
        // A product not found leaves the fields untouched and gives no message.
        if (!p || p->cdProduto <= 0) return;
        // Puts the code in the plain form used for the rows loaded from the database, so 007
        // becomes 7. The duplicate test in InsereComponente compares this text with those rows.
        EdtCdCodigo->setText(QString::number(p->cdProduto));
        mostraNomeDoCodigo(CbdescFormula, p->descricao);
        // A product may have no unit, so the pointer is tested before it is read.
        edtUnidadeF->setText(p->unidade ? p->unidade->unidade : QString());
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
}

// Adds the typed component to the grid only; the database changes in BtSalvarClick. The tests run
// from the type to the duplicate, the quantity and the cycle, and the first that fails ends the
// insertion.
void TFrmCdProduto::InsereComponente()
{
    SuspendeEnter semEnter;
    // A refused component is cleared with its quantity. When only the type or the quantity is
    // wrong, the typed code is kept so the user can correct the rest. The focus goes back to the
    // code in both cases.
    const auto recusa = [this](bool limpa) {
        if (limpa) {
            EdtCdCodigo->clear();
            mostraNomeDoCodigo(CbdescFormula, {});
            EdtQtdFormula->clear();
        }
        EdtCdCodigo->setFocus();
    };
    // Covers both "Produto Simples", index 0, and a combo with nothing selected, index -1.
    if (cbxTipoComposicao->currentIndex() <= 0) {
        Mensagem::atencao(QStringLiteral("Informe o tipo da composição do produto: \"Fabricado\" ou \"Composto\""),
                          this);
        recusa(false);
        return;
    }
    const QString codigo = EdtCdCodigo->text().trimmed();
    if (GradeLinhasLivres::temCodigo(SgFormulacao, codigo)) {
        mensagemSimples(QStringLiteral("Já existe esse produto para esta fórmula!"));
        recusa(true);
        return;
    }
    const double quantidade = NumeroDigitado(EdtQtdFormula->text());
    // The formatted text is what goes into the grid, and BtSalvarClick reads it back from there,
    // so the stored quantity is the rounded one. With gCasasQtd at 3, 1,23456 is stored as 1,2346.
    EdtQtdFormula->setText(FormataValor(gCasasQtd + 1, quantidade));
    if (quantidade <= 0) {
        Mensagem::atencao(QStringLiteral("Não é permitido inserir um produto com quantidade menor ou igual a zero."),
                          this);
        recusa(false);
        return;
    }
    // Both reads share one try: an error inserts nothing and leaves the typed values in place for
    // another attempt. As an example of the cycle test, if product 20 contains product 10, then 20
    // is refused as a component of 10.
    DAOFormulaProduto::DadosComponente d;
    try {
        // a product in its own composition, at any depth, would make the
        // possible stock and the manufacture walk in a circle
        if (DAOFormulaProduto::fechaCiclo(conexao(), codigo.toInt(), EdtCodProd->text().trimmed().toInt())) {
            Mensagem::atencao(QStringLiteral("Um produto não pode ser componente de si mesmo!"), this);
            recusa(true);
            return;
        }
        // Unit, stock and price are read now from the database and not from the screen; only the
        // name is taken from the combo.
        d = DAOFormulaProduto::dadosAtivo(conexao(), codigo.toInt());
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        return;
    }
    // A new component starts with the flag at "0"; for a manufactured product a click on its row
    // changes it.
    GradeLinhasLivres::insere(SgFormulacao, {codigo, CbdescFormula->currentText(), d.unidade, EdtQtdFormula->text(),
                                             FormataValor(gCasasQtd, d.estoque), FormataValor(gCasasPreco, d.preco),
                                             QStringLiteral("0")});
    mostraEstoquePossivel();
    EdtCdCodigo->clear();
    mostraNomeDoCodigo(CbdescFormula, {});
    edtUnidadeF->clear();
    EdtQtdFormula->setText(QStringLiteral("0,000"));
    EdtFormula->setFocus();
}

// Removes the current row from the grid after asking. The stored composition still has the
// component until the user saves.
void TFrmCdProduto::SgIngredientes()
{
    {
        SuspendeEnter semEnter;
        if (!Mensagem::confirma(QStringLiteral("Deseja excluir esta linha?"), this)) {
            EdtCdCodigo->setFocus();
            return;
        }
    }
    const int linha = SgFormulacao->currentRow();
    // A free row has no code, so there is nothing to remove.
    if (GradeLinhasLivres::celula(SgFormulacao, linha, 0).isEmpty()) return;
    mostraEstoquePossivel();
    GradeLinhasLivres::remove(SgFormulacao, linha);
}

// Flips the fixed-quantity flag of the current row. The press has already made the clicked row
// current, and the column is not checked, so a click on any cell of the row counts.
void TFrmCdProduto::SgFormulacaoMouseUp()
{
    // With six columns the test is 6 <= 6 and the method ends; with the flag column it is 7 <= 6
    // and the method goes on.
    if (SgFormulacao->columnCount() <= kColunaQtdFixa) return;
    const int linha = SgFormulacao->currentRow();
    const QString flag = GradeLinhasLivres::celula(SgFormulacao, linha, kColunaQtdFixa);
    // Free rows have an empty flag and are left alone. This test also ensures that the cell has an
    // item before it is used below.
    if (flag != u"1" && flag != u"0") return;
    SgFormulacao->item(linha, kColunaQtdFixa)->setText(flag == u"1" ? QStringLiteral("0") : QStringLiteral("1"));
}

void TFrmCdProduto::cbxTipoComposicaoChange()
{
    const int tipo = cbxTipoComposicao->currentIndex();
    // Looking at the first row is enough to know whether there is a composition, as long as the
    // components fill the grid from the top.
    if (tipo == 0 && !GradeLinhasLivres::celula(SgFormulacao, 0, 0).isEmpty()) {
        SuspendeEnter semEnter;
        if (Mensagem::confirma(QStringLiteral("Tornando o tipo de composição \"Simples\", a composição atual será "
                                              "perdida. Deseja continuar?"),
                               this))
            GradeLinhasLivres::limpa(SgFormulacao);
    }
    // The columns are adjusted for any choice, also when no question was asked, so the flag column
    // appears or goes away with the type.
    colunasDaFormula(SgFormulacao, tipo == 1);
}

// Stores the whole grid as the composition of the product, then recalculates the cost of a
// manufactured one and refreshes the list.
void TFrmCdProduto::BtSalvarClick()
{
    if (VerificaPermissao(QStringLiteral("19"), QStringLiteral("A"), true) == u"N") return;
    const int codigo = EdtCodigo->text().trimmed().toInt();
    // A combo with nothing selected is stored as type 0, simple.
    const int tipo = cbxTipoComposicao->currentIndex() < 0 ? 0 : cbxTipoComposicao->currentIndex();
    const bool fabricado = tipo == 1;
    QList<DAOFormulaProduto::Linha> linhas;
    // Only rows with a code are saved. A grid with no components gives an empty list, which is
    // still passed on to be stored.
    for (int r = 0; r < SgFormulacao->rowCount(); ++r) {
        const QString componente = GradeLinhasLivres::celula(SgFormulacao, r, 0);
        if (componente.isEmpty()) continue;
        // The flag column exists only for a manufactured product; for the other types each
        // component is stored with 0.
        const bool fixa = fabricado && GradeLinhasLivres::celula(SgFormulacao, r, kColunaQtdFixa) == u"1";
        linhas.append({componente.toInt(), NumeroDigitado(GradeLinhasLivres::celula(SgFormulacao, r, 3)), fixa ? 1 : 0});
    }
    const QSqlDatabase db = conexao();
    try {
        // The composition, the type, the simulation and the log entry are committed together, so a
        // failure in any of them leaves the stored formula as it was.
        Transacao t(db);
        DAOFormulaProduto::grava(db, codigo, linhas, tipo, NumeroDigitado(edtQtdFabricada->text()),
                                 NumeroDigitado(edtQtdRendimento->text()));
        SalvaLogEventosEm(db,
                          QStringLiteral("Alteração/Inclusao de formula de produto (") + dataDoPrograma()
                              + QStringLiteral(") "),
                          QDateTime(PegaDatabanco(), QTime(0, 0)), pegaHoraBanco(), QString::number(codigo), {}, 0,
                          gCodigoUsuario.texto().toInt(), QStringLiteral("1"));
        t.commit();
    } catch (const Erro& e) {
        SuspendeEnter semEnter;
        Mensagem::erro(QStringLiteral("Inclusão Cancelada: ") + e.texto(), this);
        return;
    }
    // Comes after the commit, so the total is worked out from the composition just stored.
    mostraEstoquePossivel();
    {
        SuspendeEnter semEnter;
        Mensagem::informacao(QStringLiteral("Inclusão Ok!"), this);
    }
    // The recalculation runs after the commit and outside the transaction: if it fails the user
    // gets the message, but the composition stays saved.
    if (fabricado) {
        // The default replaces only text that is not a number. A typed 0 is a number and is passed
        // on as 0.
        const auto numeroOu = [](const QLineEdit* e, double padrao) {
            bool ok = false;
            const double v = NumeroDigitado(e->text(), &ok);
            return ok ? v : padrao;
        };
        try {
            RecalculaCustoProdutoFabricado(QString::number(codigo), EdtUnd->currentText(), tipo,
                                           numeroOu(edtQtdFabricada, 1), numeroOu(edtQtdRendimento, 1),
                                           numeroOu(EdtValCompra, 0));
        } catch (const Erro& e) {
            Mensagem::erro(e.texto(), this);
        }
    }
    // Reached even when the recalculation failed, because the composition has changed in any case.
    RealizarPesquisa();
}
