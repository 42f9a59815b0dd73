/*
 * Lets the user make up one pizza from flavours and hands it to the order window through
 * TPedidoRecebePizza. The constructor builds the widgets and FormCreate fills the two lists. Each
 * flavour added becomes a row of sgDados, and the filled rows are the only record of the pizza:
 * the slice total, both prices and the handover are worked out from them. The rows hold shares
 * priced for one size, so the size list stays locked while slices are listed. Either price button
 * ends in entregaPizza, which requires all slices to be taken, closes the dialog and then replays
 * the entry of the lines.
 */
#include "orders/PizzaComposicao.h"

#include "core/FuncoesTexto.h"
#include "core/RegistroErros.h"
#include "core/RotinasTela.h"
#include "domain/NEGGrupo.h"
#include "domain/NEGProduto.h"
#include "orders/DaoTamanhoPizza.h"
#include "orders/NegOrcamentoDelivery.h"
#include "platform/Erros.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The order here is the grid's column order, which the widths in the constructor and the header
// labels in FormCreate follow by position. TotalColunasSabor has to stay last, since it serves as
// the count.
enum ColunaSabor { ColCodigo, ColDescricao, ColQtd, ColPreco, ColObservacao, TotalColunasSabor };

// Flavours offered: the item types of what a pizza may be made of.
const QString kTiposSabor = QStringLiteral("'00','01','04','09','99'");

// Only the note of a flavour is typed in the grid.
class SoObservacaoEditavel : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // A null editor makes the view refuse the edit. This also covers cells without an item, which
    // QTableWidget treats as editable and which carry no flag from escreveCelula.
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        if (indice.column() != ColObservacao) return nullptr;
        return QStyledItemDelegate::createEditor(pai, opcao, indice);
    }
};

// nome may be null for a label that needs no object name, as the "R$" ones.
QLabel* rotuloComposicao(QWidget* pai, const char* nome, const QString& texto, bool negrito = false)
{
    auto* r = new QLabel(texto, pai);
    if (nome) r->setObjectName(QString::fromLatin1(nome));
    if (negrito) {
        QFont f = r->font();
        f.setBold(true);
        r->setFont(f);
    }
    return r;
}

QPushButton* botaoComposicao(QWidget* pai, const char* nome, const QString& texto)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    // Enter moves on, as everywhere in the program, instead of pressing a button
    b->setAutoDefault(false);
    return b;
}

// A cell without an item reads as empty, so the blank row at the end of the grid needs no items;
// linhasPreenchidas relies on that.
QString celula(const QTableWidget* grade, int linha, int coluna)
{
    const QTableWidgetItem* item = grade->item(linha, coluna);
    return item ? item->text() : QString();
}

// setItem hands the item to the grid, which deletes the one it replaces, so a cell can be written
// again. The note column alone keeps its editable flag.
void escreveCelula(QTableWidget* grade, int linha, int coluna, const QString& texto)
{
    auto* item = new QTableWidgetItem(texto);
    if (coluna != ColObservacao) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    grade->setItem(linha, coluna, item);
}

// "NOME | 12", the code read back from it as the second field
QString itemLista(const QString& texto, int codigo)
{
    return texto + QStringView(SeparadorItemLista).toString() + QString::number(codigo);
}

// toInt answers 0 when the field is not a number, so a malformed entry gives code 0 and raises no
// error.
int codigoDoItem(const QString& textoItem) { return PegaCampo(textoItem, QStringLiteral("|"), 2).toInt(); }

}  // namespace

// The dialog keeps a reference to pedido and does not own it, so the order window has to outlive
// the dialog.
TfrmPizzaComposicao::TfrmPizzaComposicao(TPedidoRecebePizza& pedido, QWidget* pai) : QDialog(pai), m_pedido(pedido)
{
    setObjectName(QStringLiteral("frmPizzaComposicao"));
    setWindowTitle(QStringLiteral("Composição da pizza"));
    setModal(true);

    cbxTamanhoPizza = new QComboBox(this);
    cbxTamanhoPizza->setObjectName(QStringLiteral("cbxTamanhoPizza"));
    cbxAcompanhamentos = new QComboBox(this);
    cbxAcompanhamentos->setObjectName(QStringLiteral("cbxAcompanhamentos"));
    cbxAcompanhamentos->setEditable(true);
    // What is typed in the list only looks for a flavour; without this, Enter would add the typed
    // text as a new entry with no product behind it.
    cbxAcompanhamentos->setInsertPolicy(QComboBox::NoInsert);
    cbxAcompanhamentos->setMinimumWidth(260);
    edtQtdFatias = new QLineEdit(this);
    edtQtdFatias->setObjectName(QStringLiteral("edtQtdFatias"));
    edtQtdFatias->setMaximumWidth(60);
    btnAdicionar = botaoComposicao(this, "btnAdicionar", QStringLiteral("Adicionar"));

    // The grid starts with one blank row and btnAdicionarClick adds another after each flavour, so
    // there is a free row at the end to write into.
    sgDados = new QTableWidget(1, TotalColunasSabor, this);
    sgDados->setObjectName(QStringLiteral("sgDados"));
    sgDados->verticalHeader()->hide();
    sgDados->setSelectionMode(QAbstractItemView::SingleSelection);
    // Double click is left out of the edit triggers because it deletes the row, through
    // sgDadosDblClick.
    sgDados->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    // setItemDelegate does not take ownership, so the grid is given as the delegate's parent to
    // have it deleted along.
    sgDados->setItemDelegate(new SoObservacaoEditavel(sgDados));
    // Tab then leaves the grid for the price buttons, by the tab order below, instead of walking
    // through the cells.
    sgDados->setTabKeyNavigation(false);
    const int larguras[TotalColunasSabor] = {64, 141, 64, 64, 183};
    for (int c = 0; c < TotalColunasSabor; ++c) sgDados->setColumnWidth(c, larguras[c]);
    sgDados->horizontalHeader()->setStretchLastSection(true);

    btnMaiorPreco = botaoComposicao(this, "btnMaiorPreco", QStringLiteral("Maior preço"));
    btnPrecoProporcional = botaoComposicao(this, "btnPrecoProporcional", QStringLiteral("Preço proporcional"));
    lblMaiorPreco = rotuloComposicao(this, "lblMaiorPreco", QStringLiteral("0,00"), true);
    lblPrecoProporcional = rotuloComposicao(this, "lblPrecoProporcional", QStringLiteral("0,00"), true);

    auto* escolha = new QGridLayout;
    escolha->addWidget(rotuloComposicao(this, "lblTamanho", QStringLiteral("Tamanho")), 0, 0);
    escolha->addWidget(rotuloComposicao(this, "lblSabor", QStringLiteral("Sabor")), 0, 1);
    escolha->addWidget(rotuloComposicao(this, "lblFatias", QStringLiteral("Fatias")), 0, 2);
    escolha->addWidget(cbxTamanhoPizza, 1, 0);
    escolha->addWidget(cbxAcompanhamentos, 1, 1);
    escolha->addWidget(edtQtdFatias, 1, 2);
    escolha->addWidget(btnAdicionar, 1, 3);
    escolha->setColumnStretch(1, 1);

    auto* precos = new QHBoxLayout;
    precos->addWidget(btnMaiorPreco);
    precos->addWidget(rotuloComposicao(this, nullptr, QStringLiteral("R$"), true));
    precos->addWidget(lblMaiorPreco);
    precos->addStretch();
    precos->addWidget(btnPrecoProporcional);
    precos->addWidget(rotuloComposicao(this, nullptr, QStringLiteral("R$"), true));
    precos->addWidget(lblPrecoProporcional);

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(escolha);
    principal->addWidget(sgDados, 1);
    principal->addLayout(precos);
    resize(560, 360);

    QWidget::setTabOrder(cbxTamanhoPizza, cbxAcompanhamentos);
    QWidget::setTabOrder(cbxAcompanhamentos, edtQtdFatias);
    QWidget::setTabOrder(edtQtdFatias, btnAdicionar);
    QWidget::setTabOrder(btnAdicionar, sgDados);
    QWidget::setTabOrder(sgDados, btnMaiorPreco);
    QWidget::setTabOrder(btnMaiorPreco, btnPrecoProporcional);

    edtQtdFatias->installEventFilter(this);
    // The list and its inner line edit are both watched, so entering it is noticed whichever of
    // the two receives the focus event.
    cbxAcompanhamentos->installEventFilter(this);
    cbxAcompanhamentos->lineEdit()->installEventFilter(this);
    btnAdicionar->installEventFilter(this);
    sgDados->installEventFilter(this);
    connect(btnAdicionar, &QPushButton::clicked, this, [this] { btnAdicionarClick(); });
    connect(btnMaiorPreco, &QPushButton::clicked, this, [this] { btnMaiorPrecoClick(); });
    connect(btnPrecoProporcional, &QPushButton::clicked, this, [this] { btnPrecoProporcionalClick(); });
    connect(sgDados, &QTableWidget::cellDoubleClicked, this, [this] { sgDadosDblClick(); });
    // Has to come after the widgets are created, as it fills the lists and the grid's header.
    FormCreate();
}

TfrmPizzaComposicao::~TfrmPizzaComposicao() = default;

void TfrmPizzaComposicao::FormCreate()
{
    sgDados->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Qtd"),
                                        QStringLiteral("Preço"), QStringLiteral("Observação")});
    // A failure to read the flavours is shown and caught here, so that the sizes are still loaded
    // and the dialog still opens.
    try {
        montaComboAcompanhamentos();
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
    CarregaTamanhos();
}

void TfrmPizzaComposicao::montaComboAcompanhamentos()
{
    cbxAcompanhamentos->clear();
    const auto grupos = TNEGGrupo::getGrupos();
    if (!grupos) return;
    for (const TGrupo& g : *grupos) {
        const QString nome = g.nome.toUpper();
        if (nome != u"ACOMPANHAMENTO" && nome != u"PIZZA") continue;
        for (const TDOMProdutoDelivery& p :
             TNEGProduto::getProdutos(kTiposSabor, true, true, QString(), QString::number(g.codigo), QString()))
            cbxAcompanhamentos->addItem(itemLista(p.descricao, p.cdProduto));
        // Only the first group with either name supplies flavours. With both present, the one
        // getGrupos lists first is used and the other is not read.
        break;
    }
    if (cbxAcompanhamentos->count() > 0) cbxAcompanhamentos->setCurrentIndex(0);
}

void TfrmPizzaComposicao::CarregaTamanhos()
{
    cbxTamanhoPizza->clear();
    try {
        for (const TTamanhoPizza& t : TDaoTamanhoPizza::getTamanhos())
            cbxTamanhoPizza->addItem(itemLista(t.dsDescricao, t.cdTamanhoPizza));
    } catch (const Erro& e) {
        // as the lists filled from a query are: the failure goes to the log
        RegistraErroNoLog(QStringLiteral("TfrmPizzaComposicao.CarregaTamanhos"), e.texto());
    }
    if (cbxTamanhoPizza->count() > 0) cbxTamanhoPizza->setCurrentIndex(0);
}

int TfrmPizzaComposicao::codigoTamanho() const { return codigoDoItem(cbxTamanhoPizza->currentText()); }

int TfrmPizzaComposicao::fatiasDoTamanho() const
{
    return TNegOrcamentoDelivery::getQtdFatiasMaxTamanho(codigoTamanho());
}

// Counts from the top down to the first row without a code, so the filled rows must stay
// contiguous: rows below a gap would drop out of the slices, the prices and the handover. The
// count is also the index of the row the next flavour goes into.
int TfrmPizzaComposicao::linhasPreenchidas() const
{
    int n = 0;
    while (n < sgDados->rowCount() && !celula(sgDados, n, ColCodigo).isEmpty()) ++n;
    return n;
}

// Rows of 4 and 2 slices give 6; a quantity that is not a whole number counts as 0.
int TfrmPizzaComposicao::SomaFatias() const
{
    int soma = 0;
    for (int l = 0, n = linhasPreenchidas(); l < n; ++l) soma += celula(sgDados, l, ColQtd).trimmed().toInt();
    return soma;
}

// Multiplies before dividing, so that only the final quotient is rounded: 35,90 for 3 of 8 slices
// is 107,70 / 8 = 13,4625, hence 13,46. The check on the size also keeps the division from meeting
// a zero.
Moeda TfrmPizzaComposicao::precoDasFatias(const Moeda& precoCheio, int fatias, int fatiasDoTamanho)
{
    if (fatiasDoTamanho <= 0) return Moeda();
    // Prices in cents and at most 99 slices: the share rounded first to
    // four decimals and then to cents rounds as the exact quotient would.
    return (precoCheio * fatias).divide(fatiasDoTamanho).arredondado(2);
}

// True means only that the limit is not exceeded: empty, non-numeric or non-positive text passes
// as well, and btnAdicionarClick tests for those itself. With 8 slices in the size, 6 listed and 3
// typed, 8 is less than 9, so the message offers 2.
bool TfrmPizzaComposicao::confereLimiteFatias()
{
    bool numero = false;
    const double fatias = QLocale().toDouble(edtQtdFatias->text().trimmed(), &numero);
    if (!numero || fatias <= 0) return true;
    const int maximo = fatiasDoTamanho();
    const int soma = SomaFatias();
    if (maximo >= fatias + soma) return true;
    Mensagem::atencao(QStringLiteral("Você pode adicionar %1 fatias para o tamanho selecionado.").arg(maximo - soma),
                      this);
    // Emptied before the focus moves: if the edit still has the focus, setFocus makes it run this
    // check again through eventFilter, and an empty text passes without a second message.
    edtQtdFatias->clear();
    cbxAcompanhamentos->setFocus();
    return false;
}

// Called from eventFilter, and an exception must not travel out through Qt's event handling, so it
// ends here.
void TfrmPizzaComposicao::edtQtdFatiasExit()
{
    try {
        confereLimiteFatias();
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
}

void TfrmPizzaComposicao::btnAdicionarClick()
{
    // The guard is a member because it must outlast this handler; eventFilter drops it when the
    // flavour list receives the focus. One already held is kept rather than rebuilt.
    if (!m_semEnter) m_semEnter.emplace();
    try {
        // the limit is checked again: the edit may not have been left
        const int sabor = cbxAcompanhamentos->findText(cbxAcompanhamentos->currentText(), Qt::MatchFixedString);
        bool numero = false;
        const int fatias = edtQtdFatias->text().trimmed().toInt(&numero);
        // sabor is -1 when the typed text equals no entry, compared whole and regardless of case;
        // nothing is added then, and no message appears. The slices must be a whole number here,
        // although the limit check also reads decimals.
        if (confereLimiteFatias() && sabor >= 0 && numero && fatias > 0) {
            const int cdProduto = codigoDoItem(cbxAcompanhamentos->itemText(sabor));
            const auto produto = TNEGProduto::buscarProduto(cdProduto);
            if (!produto) {
                Mensagem::atencao(QStringLiteral("Produto não encontrado!"), this);
            } else {
                const int linha = linhasPreenchidas();
                // The row stores the flavour's share, not its full price: 4 of 8 slices at 40,00
                // give 20,00. It is computed before any cell is written, so a failing lookup
                // leaves no half-filled row that linhasPreenchidas would count.
                const Moeda preco = precoDasFatias(TNegOrcamentoDelivery::getPrecoTamanho(codigoTamanho(), cdProduto),
                                                   fatias, fatiasDoTamanho());
                escreveCelula(sgDados, linha, ColCodigo, QString::number(produto->cdProduto));
                escreveCelula(sgDados, linha, ColDescricao, produto->descricao.toUpper());
                escreveCelula(sgDados, linha, ColQtd, edtQtdFatias->text());
                escreveCelula(sgDados, linha, ColPreco, preco.formata(2, false));
                sgDados->setRowCount(sgDados->rowCount() + 1);
                calcularValor();
                // every flavour of the pizza is priced in one size
                cbxTamanhoPizza->setEnabled(false);
            }
        }
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
    // Runs after every outcome, including a refused entry or an error, leaving the dialog ready
    // for the next flavour.
    edtQtdFatias->clear();
    cbxAcompanhamentos->setFocus();
}

// The highest price needs the full prices, which the rows do not hold, so they are looked up
// again; the proportional one adds the shares in the grid. Two flavours at 40,00 and 50,00 with 4
// of 8 slices each give 50,00 and 20,00 + 25,00 = 45,00. Without flavours both are 0,00. The
// labels matter beyond display: the price buttons hand over their text.
void TfrmPizzaComposicao::calcularValor()
{
    Moeda maior;
    Moeda proporcional;
    const int tamanho = codigoTamanho();
    for (int l = 0, n = linhasPreenchidas(); l < n; ++l) {
        const Moeda cheio = TNegOrcamentoDelivery::getPrecoTamanho(tamanho, celula(sgDados, l, ColCodigo).toInt());
        if (cheio > maior) maior = cheio;
        Moeda parte;
        if (Moeda::tentaTexto(celula(sgDados, l, ColPreco), &parte)) proporcional += parte;
    }
    lblMaiorPreco->setText(maior.formata(2, false));
    lblPrecoProporcional->setText(proporcional.formata(2, false));
}

void TfrmPizzaComposicao::sgDadosDblClick()
{
    if (!Mensagem::confirma(QStringLiteral("Deseja excluir esta linha?"), this)) {
        cbxAcompanhamentos->setFocus();
        return;
    }
    ExcluiLinhaGrid(sgDados, sgDados->currentRow(), false);
    sgDados->setCurrentCell(PrimeiraLinhaVaziaGrid(sgDados), ColCodigo);
    try {
        calcularValor();
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
    // The size opens again only when no slices are left, because the remaining rows carry shares
    // computed for the current size.
    if (SomaFatias() == 0) cbxTamanhoPizza->setEnabled(true);
    cbxAcompanhamentos->setFocus();
}

// A size of 8 with 5 slices listed reports 3 missing and answers false.
bool TfrmPizzaComposicao::FatiasCompletas()
{
    const int faltam = fatiasDoTamanho() - SomaFatias();
    if (faltam <= 0) return true;
    Mensagem::atencao(QString::number(faltam) + QStringLiteral(" fatia(s) de pizzas faltando"), this);
    return false;
}

// The label's text is what gets entered, so the order line takes exactly the price shown on
// screen.
void TfrmPizzaComposicao::btnMaiorPrecoClick() { entregaPizza(lblMaiorPreco->text()); }

void TfrmPizzaComposicao::btnPrecoProporcionalClick() { entregaPizza(lblPrecoProporcional->text()); }

// A pizza of two flavours with 4 slices each becomes one line of quantity 1 at the chosen price,
// then two side items of quantity 4. With slices missing it returns before touching the order
// window, and the dialog stays open.
void TfrmPizzaComposicao::entregaPizza(const QString& preco)
{
    struct Sabor {
        QString codigo;
        QString fatias;
        QString observacao;
    };
    QList<Sabor> sabores;
    try {
        if (!FatiasCompletas()) return;
        for (int l = 0, n = linhasPreenchidas(); l < n; ++l)
            sabores.append({celula(sgDados, l, ColCodigo), celula(sgDados, l, ColQtd),
                            celula(sgDados, l, ColObservacao)});
        // The product code is not set for this first line, since the pizza's code already stands
        // in the order window; only quantity and price are filled before Enter.
        m_pedido.defineEdtQtd(QStringLiteral("1"));
        m_pedido.defineEdtPreco(preco);
        // accept hides the dialog but does not end this method. The flavours were copied
        // beforehand, so the rest works without the grid.
        accept();
        const QChar enter(u'\r');
        QChar tecla = enter;
        m_pedido.EdtQtdKeyPress(tecla);
        // Set after the pizza's own line is entered and before the first flavour, so that the
        // flavours go in as side items of that line.
        m_pedido.defineTipoItem(QStringLiteral("acompanhamento"));
        for (const Sabor& s : sabores) {
            m_pedido.defineEdtCodigo(s.codigo);
            m_pedido.EdtCodigoExit();
            m_pedido.defineEdtQtd(s.fatias);
            // a blank note, so the order window asks for none
            m_pedido.defineSaborObservacao(s.observacao.isEmpty() ? QStringLiteral(" ") : s.observacao);
            tecla = enter;
            m_pedido.EdtQtdKeyPress(tecla);
        }
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
}

// Returns true only for the keys it drops; every other event goes on to its widget after the extra
// step.
bool TfrmPizzaComposicao::eventFilter(QObject* alvo, QEvent* evento)
{
    const QEvent::Type tipo = evento->type();
    if (alvo == edtQtdFatias && tipo == QEvent::FocusOut) {
        // leaving for another control of the dialog, not the dialog losing the focus
        const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
        // Without these exceptions, the limit's own message box, by taking the focus from the
        // window, would start the check again.
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason) edtQtdFatiasExit();
    } else if ((alvo == cbxAcompanhamentos || alvo == cbxAcompanhamentos->lineEdit()) && tipo == QEvent::FocusIn) {
        m_semEnter.reset();
    } else if (alvo == btnAdicionar && tipo == QEvent::FocusOut) {
        const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
        // The focus is still on its way to the next control during FocusOut, so the move back to
        // the flavour list is queued until that has finished.
        if (razao == Qt::TabFocusReason || razao == Qt::BacktabFocusReason)
            QMetaObject::invokeMethod(cbxAcompanhamentos, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
    } else if (alvo == sgDados && tipo == QEvent::KeyPress) {
        // keys typed in a column other than the note are dropped
        const QString texto = static_cast<QKeyEvent*>(evento)->text();
        // Arrows have no text, and Enter or Backspace give control characters, so they pass; only
        // printable keys are held back.
        if (!texto.isEmpty() && texto.at(0).isPrint() && sgDados->currentColumn() != ColObservacao) return true;
    }
    return QDialog::eventFilter(alvo, evento);
}
