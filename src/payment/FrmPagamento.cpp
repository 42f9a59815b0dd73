/*
 * Builds the window where a sale is paid and shows the state of the current TPagamentoComposto.
 * That payment lives outside the window and is reached through gPagamentoComposto(); the labels
 * and grids are only copies of it. The constructor creates the widgets, then starts or resumes the
 * payment, then fills the grids, the totals and the confirm button from it. Nothing refreshes by
 * itself: code that changes the payment has to call the matching montaGrade method, atualizaTotais
 * and tratarBotoes again.
 */
#include "payment/FrmPagamento.h"

#include "core/DataModulo.h"
#include "core/RotinasTela.h"
#include "payment/ControlesPagamento.h"
#include "payment/PagamentoAtual.h"
#include "platform/Consulta.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QValidator>
#include <QVBoxLayout>

using namespace ControlesPagamento;

namespace {

// Upper case as it is typed or pasted.
class ValidadorMaiusculas : public QValidator {
public:
    using QValidator::QValidator;
    // The text is rewritten in place through the reference, which is how the field receives the
    // capitals; as the answer is always Acceptable, no input is refused.
    State validate(QString& texto, int&) const override
    {
        texto = texto.toUpper();
        return Acceptable;
    }
};

// The grid starts with one blank row below its titles.
QTableWidget* gradeComTitulos(QWidget* pai, const char* nome, const QStringList& titulos)
{
    auto* g = new QTableWidget(1, int(titulos.size()), pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setHorizontalHeaderLabels(titulos);
    // With editing off, a double click opens no cell editor and is free for the handlers connected
    // in montaAbas.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// The grid comes back through the reference, so the caller's member is set here. The page has no
// parent until it is added to the tab widget, which then owns it.
QWidget* abaComGrade(QTableWidget*& grade, const char* nomeGrade, const QStringList& titulos)
{
    auto* aba = new QWidget;
    grade = gradeComTitulos(aba, nomeGrade, titulos);
    auto* l = new QVBoxLayout(aba);
    l->addWidget(grade);
    return aba;
}

// The row must already exist, because setItem does not add rows: callers set the row count first.
// The grid owns the items and deletes one that is replaced.
void poeLinha(QTableWidget* grade, int linha, const QStringList& celulas)
{
    for (int c = 0; c < celulas.size(); ++c) grade->setItem(linha, c, new QTableWidgetItem(celulas[c]));
}

}  // namespace

// The fourth parameter is unnamed and has no effect. The widgets have to be built first, since the
// rest of the constructor writes to them.
TfrmPagamento::TfrmPagamento(QWidget* dono, const Moeda& valorVenda, const Moeda& descontoNF, bool,
                             const QString& codigoDestinatario)
    : QDialog(dono)
{
    montaJanela();

    TPagamentoComposto* pagamento = gPagamentoComposto();
    Moeda desconto = descontoNF;
    // A payment that already holds card money is resumed with its cards and its customer. Without
    // any, a new one takes its place and the discount passed in is dropped, so only a resumed
    // payment starts with a discount.
    if (!pagamento || pagamento->cartao.valor().zero()) {
        // nothing authorised yet: the sale starts over
        pagamento = &PagamentoAtual::substitui(DModulo->Conexao);
        pagamento->codigoDestinatario = codigoDestinatario;
        desconto = Moeda();
    }
    isNFC = true;
    // The sale's value comes with the discount already taken off, so it is added back to get the
    // subtotal: 90,00 with a discount of 10,00 shows Subtotal 100,00, Desconto 10,00 and Total
    // 90,00.
    pagamento->valor = valorVenda + desconto;
    pagamento->valorDesconto = desconto;
    lblSubtotal->setText(textoValor(pagamento->valor));
    lblDesctoValor->setText(textoValor(pagamento->valorDesconto));
    lblTotal->setText(textoValor(pagamento->valor - pagamento->valorDesconto));
    // The percentage is written with four decimals, unlike the amounts, which have two.
    lblDesctoPorcentagem->setText(pagamento->getDescontoPorcentagem(Moeda()).formata(4, false));

    // a resumed payment shows everything it holds
    montaGradeCartoes();
    montaGradeCrediario();
    montaGradeTransferencias();
    atualizaTotais();
    // The confirm button compares the value and discount set above with what has been paid, so
    // this must come after both.
    tratarBotoes();

    // The payment's own customer code is used rather than the parameter, because a resumed payment
    // keeps the code it was started with.
    leComprarPrazo(pagamento->codigoDestinatario);
}

// Closing the window does not discard the payment, which is what lets a later window resume it.
TfrmPagamento::~TfrmPagamento() = default;

// Creates the whole window without reading the payment, so it works before one exists. The three
// helper calls come before the layouts, which need the panels they return and the tab widget in
// pg.
void TfrmPagamento::montaJanela()
{
    setObjectName(QStringLiteral("frmPagamento"));
    setWindowTitle(QStringLiteral("Formas de Pagamento"));

    chkRecibo = new QCheckBox(QStringLiteral("&Imprimir Recibo"), this);
    chkRecibo->setObjectName(QStringLiteral("chkRecibo"));
    chkRecibo->setToolTip(QStringLiteral("Imprimir recibo papel A4"));
    // A hidden widget takes no room in the footer's layout.
    chkRecibo->hide();
    EdtObservacao = new QLineEdit(this);
    EdtObservacao->setObjectName(QStringLiteral("EdtObservacao"));
    EdtObservacao->setMaxLength(44);
    EdtObservacao->setValidator(new ValidadorMaiusculas(EdtObservacao));
    auto* observacao = new QLabel(QStringLiteral("Observação"), this);
    observacao->setBuddy(EdtObservacao);

    btnConfirmar = new BotaoPagamento(QStringLiteral("btnConfirmar"), QStringLiteral("F2 &Confirmar"), this);
    btnCancelar = new BotaoPagamento(QStringLiteral("btnCancelar"), QStringLiteral("F4 Cancelar"), this);
    btnConfirmar->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    btnCancelar->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    // The button's constructor asks for text only, so without this the icons set above would not
    // be seen.
    for (BotaoPagamento* b : {btnConfirmar, btnCancelar}) b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    QWidget* botoesFormas = montaBotoes();
    QWidget* totais = montaTotais();
    montaAbas();

    auto* meio = new QHBoxLayout;
    meio->addWidget(totais);
    meio->addWidget(pg, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(observacao);
    rodape->addWidget(EdtObservacao, 1);
    rodape->addWidget(chkRecibo);
    rodape->addWidget(btnConfirmar);
    rodape->addWidget(btnCancelar);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(botoesFormas);
    principal->addLayout(meio, 1);
    principal->addLayout(rodape);
    principal->setSizeConstraint(QLayout::SetFixedSize);
    // The tabs have a fixed size so that filling the grids does not change the size of the window,
    // which follows its layout.
    pg->setFixedSize(560, 260);

    montaMenu();
    aplicaHabitos(this, azulClaro);
}

QWidget* TfrmPagamento::montaBotoes()
{
    struct Forma {
        // A reference to the member pointer: the loop below creates each button and stores it in
        // the member through this field.
        BotaoPagamento*& botao;
        const char* nome;
        const char* texto;
        const char* dica;
        QStyle::StandardPixmap figura;
    };
    const Forma formas[] = {
        {btnDinheiro, "btnDinheiro", "[F5] &Dinheiro", "Pagamento com dinheiro", QStyle::SP_DialogYesButton},
        {btnCartao, "btnCartao", "[F6] &Cartão", "Pagamento com cartão", QStyle::SP_DriveHDIcon},
        {btnCrediario, "btnCrediario", "[F7] C&rediário", "Pagamento a prazo", QStyle::SP_FileDialogDetailedView},
        {btnCheque, "btnCheque", "[F8] C&heque", "Pagamento com cheque", QStyle::SP_FileIcon},
        {btnCredito, "btnCredito", "[F9] Cr&édito", "Pagamento com crédito de devolução", QStyle::SP_BrowserReload},
        {btnDeposito, "btnDeposito", "[F10] &Transferência", "Pagamento através de transferência bancária",
         QStyle::SP_ArrowRight},
        {btnDesconto, "btnDesconto", "[F3] &Desconto em %", "Aplicar um desconto em porcentagem",
         QStyle::SP_ArrowDown},
    };
    auto* painel = new QWidget(this);
    auto* l = new QHBoxLayout(painel);
    l->setContentsMargins(0, 0, 0, 0);
    for (const Forma& f : formas) {
        // The captions hold accented letters and are decoded as UTF-8; the object names are plain
        // ASCII, for which Latin-1 is enough.
        f.botao = new BotaoPagamento(QString::fromLatin1(f.nome), QString::fromUtf8(f.texto), painel);
        f.botao->setToolTip(QString::fromUtf8(f.dica));
        f.botao->setIcon(style()->standardIcon(f.figura));
        f.botao->setIconSize(QSize(32, 32));
        f.botao->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        f.botao->setMinimumWidth(96);
        l->addWidget(f.botao);
    }
    // their dialogs come later: never a button that does nothing
    for (BotaoPagamento* b : {btnCrediario, btnCheque, btnCredito}) b->setEnabled(false);
    // Hidden explicitly, so showing the window does not bring the button up with its siblings.
    btnDesconto->hide();
    l->addStretch(1);
    return painel;
}

QWidget* TfrmPagamento::montaTotais()
{
    struct Total {
        // As with the buttons, the loop sets the member labels through this reference, so no label
        // may be used before montaTotais has run.
        QLabel*& rotulo;
        const char* nome;
        const char* titulo;
    };
    const Total totais[] = {
        {lblSubtotal, "lblSubtotal", "Subtotal"},
        {lblDesctoPorcentagem, "lblDesctoPorcentagem", "Desconto em %"},
        {lblDesctoValor, "lblDesctoValor", "Desconto"},
        {lblTotal, "lblTotal", "Total"},
        {lblDinheiro, "lblDinheiro", "Dinheiro"},
        {lblCartao, "lblCartao", "Cartão"},
        {lblCrediario, "lblCrediario", "Crediário"},
        {lblCheque, "lblCheque", "Cheque"},
        {lblCredito, "lblCredito", "Crédito"},
        {lblTransf, "lblTransf", "Transferência"},
        {lblRecebido, "lblRecebido", "Recebido"},
        {lblTrocoDinheiro, "lblTrocoDinheiro", "Troco em Dinheiro"},
    };
    auto* painel = new QWidget(this);
    auto* g = new QGridLayout(painel);
    g->setContentsMargins(0, 0, 0, 0);
    int linha = 0;
    for (const Total& t : totais) {
        // Every value starts as "0,00" and keeps it until the constructor or atualizaTotais writes
        // over it.
        t.rotulo = new QLabel(QStringLiteral("0,00"), painel);
        t.rotulo->setObjectName(QString::fromLatin1(t.nome));
        t.rotulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        t.rotulo->setMinimumWidth(90);
        QFont negrito = t.rotulo->font();
        negrito.setBold(true);
        t.rotulo->setFont(negrito);
        g->addWidget(new QLabel(QString::fromUtf8(t.titulo), painel), linha, 0);
        g->addWidget(t.rotulo, linha, 1);
        ++linha;
    }
    // After the loop linha is 12, one past the last of the rows 0 to 11; that empty row takes the
    // spare height and keeps the totals together at the top.
    g->setRowStretch(linha, 1);
    return painel;
}

// Creates the four pages with their grids. The column titles fix the order of the cells that the
// montaGrade methods pass to poeLinha, so the two must change together.
void TfrmPagamento::montaAbas()
{
    pg = new QTabWidget(this);
    pg->setObjectName(QStringLiteral("pg"));
    tabCartao = abaComGrade(sgCartao, "sgCartao",
                            {QStringLiteral("CARTÃO"), QStringLiteral("TIPO PAGAMENTO"), QStringLiteral("Nº PARCELAS"),
                             QStringLiteral("VALOR"), QStringLiteral("ID")});
    tabCrediario = abaComGrade(sgCrediario, "sgCrediario",
                               {QStringLiteral("PARCELA"), QStringLiteral("VALOR"), QStringLiteral("VENCIMENTO"),
                                QStringLiteral("OBSERVAÇÃO")});
    lblTipoCobranca = new QLabel(tabCrediario);
    lblTipoCobranca->setObjectName(QStringLiteral("lblTipoCobranca"));
    auto* cobranca = new QHBoxLayout;
    cobranca->addWidget(new QLabel(QStringLiteral("TIPO DE COBRANÇA:"), tabCrediario));
    cobranca->addWidget(lblTipoCobranca, 1);
    // The cast holds because abaComGrade gives every page a QVBoxLayout; position 0 puts the
    // charge type above the grid.
    static_cast<QVBoxLayout*>(tabCrediario->layout())->insertLayout(0, cobranca);
    tabCheque = abaComGrade(sgCheque, "sgCheque",
                            {QStringLiteral("CHEQUE"), QStringLiteral("BANCO"), QStringLiteral("N. CHEQUE"),
                             QStringLiteral("BOM PARA"), QStringLiteral("VALOR")});
    TabTransferencia = abaComGrade(sgTransferencia, "sgTransferencia",
                                   {QStringLiteral("ID"), QStringLiteral("VALOR"), QStringLiteral("CONTA")});
    sgTransferencia->setToolTip(QStringLiteral("Dois clicks para excluir a transferência."));

    tabCartao->setObjectName(QStringLiteral("tabCartao"));
    tabCrediario->setObjectName(QStringLiteral("tabCrediario"));
    tabCheque->setObjectName(QStringLiteral("tabCheque"));
    TabTransferencia->setObjectName(QStringLiteral("TabTransferencia"));
    pg->addTab(tabCartao, QStringLiteral("Cartão"));
    pg->addTab(tabCrediario, QStringLiteral("Crediário"));
    // addTab returns the new page's index, used at once to disable it: the cheque tab is visible
    // but cannot be opened.
    pg->setTabEnabled(pg->addTab(tabCheque, QStringLiteral("Cheque(s)")), false);
    pg->addTab(TabTransferencia, QStringLiteral("Transferência(s)"));
    pg->setCurrentWidget(tabCartao);
    // Both grids pass the row and column of the double-clicked cell to their handlers.
    connect(sgTransferencia, &QTableWidget::cellDoubleClicked, this, &TfrmPagamento::sgTransferenciaDblClick);
    connect(sgCartao, &QTableWidget::cellDoubleClicked, this, &TfrmPagamento::sgCartaoDblClick);
}

void TfrmPagamento::tratarBotoes()
{
    const TPagamentoComposto* p = gPagamentoComposto();
    // Confirming needs the exact total, not merely enough: with 100,00 and a discount of 10,00,
    // montante() must be 90,00. Without a payment the button is disabled.
    btnConfirmar->setEnabled(p && p->valor - p->valorDesconto == p->montante());
}

void TfrmPagamento::atualizaTotais()
{
    const TPagamentoComposto* p = gPagamentoComposto();
    // Without a payment the labels keep what they last showed.
    if (!p) return;
    lblDinheiro->setText(textoValor(p->dinheiro.valor));
    lblCartao->setText(textoValor(p->cartao.valor()));
    lblCrediario->setText(textoValor(p->crediario.valor));
    lblCheque->setText(textoValor(p->cheque.valor));
    lblCredito->setText(textoValor(p->credito.valor));
    lblTransf->setText(textoValor(p->transferencia.valor()));
    lblTrocoDinheiro->setText(textoValor(p->getTrocoEmDinheiro()));
    // The change is added to montante() to give what was handed over: 90,00 with a change of 10,00
    // shows 100,00 received.
    lblRecebido->setText(textoValor(p->montante() + p->getTrocoEmDinheiro()));
}

void TfrmPagamento::montaGradeCartoes()
{
    // Cleared before the checks, so cards shown earlier do not stay when there is no payment or
    // its list is empty.
    LimpaGrid(sgCartao);
    const TPagamentoComposto* p = gPagamentoComposto();
    if (!p || p->cartao.cartoes().isEmpty()) return;
    sgCartao->setRowCount(int(p->cartao.cartoes().size()));
    int linha = 0;
    // Rows follow the order of the card list, so row n shows card n.
    for (const TCartao& c : p->cartao.cartoes())
        poeLinha(sgCartao, linha++,
                 {c.nomeCartaoSistema, c.DescricaoTipoTransacao(), QString::number(c.numeroParcelas),
                  textoValor(c.valor), c.identificacao});
}

// Fills both the charge type label and the instalments. Unlike the card and transfer grids it does
// not stop at an empty list, so the label is updated even when there are no instalments.
void TfrmPagamento::montaGradeCrediario()
{
    LimpaGrid(sgCrediario);
    const TPagamentoComposto* p = gPagamentoComposto();
    if (!p) return;
    lblTipoCobranca->setText(p->crediario.descricaoTipoCobranca);
    // one empty row always follows the instalments
    sgCrediario->setRowCount(int(p->crediario.parcelas.size()) + 1);
    int linha = 0;
    for (const TParcelaPgto& parcela : p->crediario.parcelas) {
        poeLinha(sgCrediario, linha, {QString::number(linha + 1), textoValor(parcela.valor),
                                      parcela.dataVencimento.toString(QStringLiteral("dd/MM/yyyy")),
                                      parcela.observacao});
        ++linha;
    }
}

// Works like the card grid: clear first, then one row per transfer in list order.
void TfrmPagamento::montaGradeTransferencias()
{
    LimpaGrid(sgTransferencia);
    const TPagamentoComposto* p = gPagamentoComposto();
    if (!p || p->transferencia.listaTransferencias().isEmpty()) return;
    sgTransferencia->setRowCount(int(p->transferencia.listaTransferencias().size()));
    int linha = 0;
    // The ID column shows the transfer's own _index, not its row, so the two need not match.
    for (const TTransferencia& t : p->transferencia.listaTransferencias())
        poeLinha(sgTransferencia, linha++, {QString::number(t._index), textoValor(t.valor), t._conta});
}

// Decides whether the customer may buy on credit and stores the answer in comprarPrazo, which is
// true unless the database says otherwise.
void TfrmPagamento::leComprarPrazo(const QString& codigoDestinatario)
{
    bool numero = false;
    const int codigo = codigoDestinatario.trimmed().toInt(&numero);
    // Set before the early return, so a blank or non-numeric code also leaves credit allowed,
    // without a query.
    comprarPrazo = true;  // a customer without a row may buy on credit
    if (!numero) return;
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT dsVista FROM Cliente WHERE cdPessoa = :CODIGO"))
        .bind(QStringLiteral(":CODIGO"), codigo)
        .exec();
    // Only a dsVista of exactly "S" turns credit off; any other content, a lower-case "s"
    // included, leaves it on.
    if (q.next()) comprarPrazo = q.texto(QStringLiteral("dsVista")) != u"S";
}
