/*
 * Shows a customer's prizes in a modal dialog and hands a copy of the chosen one to the caller.
 * The constructor empties the caller's pointer, builds the widgets and fills the grid, where row r
 * stands for m_premios[r]; that pairing is what turns the current row into a prize. A choice ends
 * in SelecionaPremio, which writes through m_premio and accepts, while BtnCancelarClick empties
 * the pointer and rejects. Because the dialog writes into a variable it does not own, Escolhe
 * keeps that variable alive for longer than the dialog.
 */
#include "domain/FrmConsultaPremios.h"

#include "core/ArquivosEstacao.h"
#include "domain/NEGCliente.h"
#include "domain/NEGLoja.h"
#include "domain/NEGPremio.h"
#include "platform/Erros.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The font is changed on a copy, so it has to be set back on the label to take effect.
QLabel* rotuloNegrito(QWidget* pai, const char* nome)
{
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Whether this shop confirms a prize before it is used.
bool lojaConfirmaPremio()
{
    // An Erro raised here is caught in BtnConfirmarClick, which shows it and leaves the dialog
    // open with nothing chosen.
    return CnpjNaListaIni(QStringLiteral("Fidelidade"), QStringLiteral("CnpjConfirmaPremio"),
                          TNEGLoja::getCongiguracaoCNPJ());
}

}  // namespace

TFormConsultaPremios::TFormConsultaPremios(QWidget* AOwner, const TCliente& Cliente, std::unique_ptr<TPremio>& Premio)
    : QDialog(AOwner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_premio(&Premio)
{
    // Emptied before anything else, so that closing by the window's own button, which passes
    // through neither slot, also leaves the caller with nothing.
    Premio.reset();
    setObjectName(QStringLiteral("FormConsultaPremios"));
    setWindowTitle(QStringLiteral("Consulta de prêmios para escolha do cliente"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    // Creates the labels and the grid that the lines below fill; before it those pointers hold no
    // widget.
    montaTela();

    LblCPFCNPJ->setText(Cliente.CPF_CNPJ());
    LblNomeCliente->setText(Cliente.nome);
    LblPontos->setText(QString::number(TNEGCliente::GetTotalPontosClienteFidelidade(&Cliente)));
    CarregaPremios(Cliente);
}

TFormConsultaPremios::~TFormConsultaPremios() = default;

std::unique_ptr<TPremio> TFormConsultaPremios::Escolhe(QWidget* AOwner, const TCliente& Cliente)
{
    std::unique_ptr<TPremio> escolhido;
    // The dialog may delete itself on closing. The QPointer then turns null and the delete below
    // does nothing; otherwise that delete ends the dialog before escolhido goes out of scope.
    QPointer<TFormConsultaPremios> dialogo = new TFormConsultaPremios(AOwner, Cliente, escolhido);
    Dialogos::executa(dialogo);
    // it writes to escolhido while it lives: never beyond this call
    delete dialogo.data();
    return escolhido;
}

void TFormConsultaPremios::montaTela()
{
    GrpCliente = new QGroupBox(QStringLiteral("Dados do Cliente"), this);
    GrpCliente->setObjectName(QStringLiteral("GrpCliente"));
    LblCPFCNPJ = rotuloNegrito(GrpCliente, "LblCPFCNPJ");
    LblNomeCliente = rotuloNegrito(GrpCliente, "LblNomeCliente");
    auto* dados = new QGridLayout(GrpCliente);
    dados->addWidget(new QLabel(QStringLiteral("CPF/ CNPJ: "), GrpCliente), 0, 0);
    dados->addWidget(LblCPFCNPJ, 0, 1);
    dados->addWidget(new QLabel(QStringLiteral("Nome........:"), GrpCliente), 1, 0);
    dados->addWidget(LblNomeCliente, 1, 1);
    dados->setColumnStretch(1, 1);

    GrpPontuacao = new QGroupBox(QStringLiteral("Pontuação:"), this);
    GrpPontuacao->setObjectName(QStringLiteral("GrpPontuacao"));
    LblPontos = new QLabel(GrpPontuacao);
    LblPontos->setObjectName(QStringLiteral("LblPontos"));
    LblPontos->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(GrpPontuacao))->addWidget(LblPontos);

    SgDados = new QTableWidget(0, NumColunas, this);
    SgDados->setObjectName(QStringLiteral("SgDados"));
    // The titles follow the order of the Coluna enum, which CarregaPremios also uses to place its
    // values; a new column has to be added in all three places, before NumColunas.
    SgDados->setHorizontalHeaderLabels({QStringLiteral("Prêmio"), QStringLiteral("Tipo"), QStringLiteral("Valor"),
                                        QStringLiteral("Codigo do Produto"), QStringLiteral("Descrição do produto"),
                                        QStringLiteral("Id Premio")});
    SgDados->verticalHeader()->hide();
    SgDados->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    SgDados->verticalHeader()->setDefaultSectionSize(35);
    SgDados->setSelectionBehavior(QAbstractItemView::SelectRows);
    SgDados->setSelectionMode(QAbstractItemView::SingleSelection);
    SgDados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SgDados->horizontalHeader()->setStretchLastSection(true);
    SgDados->setColumnWidth(ColPremio, 220);
    SgDados->setColumnWidth(ColProduto, 260);
    SgDados->setColumnHidden(ColCdProduto, true);
    SgDados->setColumnHidden(ColIdPremio, true);
    // The grid's focus and key events pass through eventFilter before the grid handles them.
    SgDados->installEventFilter(this);

    BtnConfirmar = new QPushButton(QStringLiteral("F2 Confirmar"), this);
    BtnConfirmar->setObjectName(QStringLiteral("BtnConfirmar"));
    BtnCancelar = new QPushButton(QStringLiteral("F4 Cancelar"), this);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    // Without focus the buttons never take it from the grid when clicked, and without autoDefault
    // QDialog does not press one of them on Enter.
    for (QPushButton* b : {BtnConfirmar, BtnCancelar}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
    }

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Confirmar1 = PopupMenu1->addAction(QStringLiteral("Confirmar"));
    Confirmar1->setObjectName(QStringLiteral("Confirmar1"));
    Confirmar1->setShortcut(Qt::Key_F2);
    Cancelar1 = PopupMenu1->addAction(QStringLiteral("Cancelar"));
    Cancelar1->setObjectName(QStringLiteral("Cancelar1"));
    Cancelar1->setShortcut(Qt::Key_F4);
    // The actions are added to the dialog as well as to the menu, so F2 and F4 work with the focus
    // on the dialog or a child of it while the menu is closed.
    for (QAction* a : {Confirmar1, Cancelar1}) {
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
    }
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(mapToGlobal(p)); });

    auto* topo = new QHBoxLayout;
    topo->addWidget(GrpCliente, 3);
    topo->addWidget(GrpPontuacao, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnConfirmar);
    botoes->addWidget(BtnCancelar);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(topo);
    principal->addWidget(SgDados, 1);
    principal->addLayout(botoes);
    resize(640, 420);
    // Fixes the size given just above, so the resize has to come first.
    setFixedSize(size());  // a single border: it does not resize

    connect(BtnConfirmar, &QPushButton::clicked, this, &TFormConsultaPremios::BtnConfirmarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFormConsultaPremios::BtnCancelarClick);
    connect(Confirmar1, &QAction::triggered, this, &TFormConsultaPremios::BtnConfirmarClick);
    connect(Cancelar1, &QAction::triggered, this, &TFormConsultaPremios::BtnCancelarClick);
}

void TFormConsultaPremios::CarregaPremios(const TCliente& Cliente)
{
    // Kept in the member because SelecionaPremio later picks from it by row number; sorting or
    // filtering only the grid would break that match.
    m_premios = TNegPremio::getPremios(Cliente);
    SgDados->clearContents();
    SgDados->setRowCount(int(m_premios.size()));
    for (int r = 0; r < SgDados->rowCount(); ++r) {
        const TPremio& p = m_premios[size_t(r)];
        // The cells stand in Coluna order. A prize without a type or without a product leaves the
        // matching cells blank.
        QStringList celulas{p.dsPremio, p.tipo ? p.tipo->dsTipo : QString(), p.vlValor.formata(2, false),
                            QString(), QString(), QString::number(p.idPremio)};
        // Product 12 "Caneca" gives "12" in the hidden code column and "12 - Caneca" in the
        // visible one.
        if (p.produto) {
            celulas[ColCdProduto] = QString::number(p.produto->cdProduto);
            celulas[ColProduto] = celulas[ColCdProduto] + QStringLiteral(" - ") + p.produto->descricao;
        }
        for (int c = 0; c < NumColunas; ++c) SgDados->setItem(r, c, new QTableWidgetItem(celulas[c]));
    }
    // Makes the first prize the current row, so confirming straight away has a prize to take.
    if (SgDados->rowCount() > 0) SgDados->selectRow(0);
}

// Copies the current prize for the caller, since m_premios goes away with the dialog. With no
// current row (-1) the caller's pointer stays empty and the dialog is accepted all the same.
void TFormConsultaPremios::SelecionaPremio()
{
    const int r = SgDados->currentRow();
    if (r >= 0 && r < int(m_premios.size())) *m_premio = std::make_unique<TPremio>(m_premios[size_t(r)]);
    m_semEnter.reset();
    accept();
}

void TFormConsultaPremios::BtnConfirmarClick()
{
    if (SgDados->rowCount() == 0) {
        BtnCancelarClick();
        return;
    }
    bool pergunta = false;
    // Whether the question is needed must be known before a prize is handed over, so a failure
    // here stops the confirmation but not the dialog.
    try {
        pergunta = lojaConfirmaPremio();
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        return;
    }
    // "No" is the preselected answer, and any answer other than "Yes" closes the whole dialog
    // without a prize instead of going back to the grid.
    if (pergunta && Mensagem::mostra(QStringLiteral("Aviso"),
                                     QStringLiteral("Confirma o uso do premio de fidelidade agora?"),
                                     Mensagem::Icone::Pergunta, QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
                                     this) != QMessageBox::Yes) {
        BtnCancelarClick();
        return;
    }
    SelecionaPremio();
}

void TFormConsultaPremios::BtnCancelarClick()
{
    m_premio->reset();
    m_semEnter.reset();
    reject();
}

bool TFormConsultaPremios::eventFilter(QObject* alvo, QEvent* e)
{
    if (alvo != SgDados) return QDialog::eventFilter(alvo, e);
    switch (e->type()) {
    case QEvent::FocusIn:
        // Held from the moment the grid gains focus until it loses it or the dialog closes; a
        // repeated FocusIn keeps the one already there.
        if (!m_semEnter) m_semEnter.emplace();
        break;
    case QEvent::FocusOut:
        m_semEnter.reset();
        break;
    case QEvent::KeyPress: {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        // Covers the main Enter key and the keypad's. The key is consumed even with no rows, so an
        // empty grid ignores it and QDialog never sees it.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (SgDados->rowCount() > 0) SelecionaPremio();
            return true;
        }
        // Goes through the cancel slot, so the pointer is emptied and m_semEnter released before
        // the dialog closes.
        if (tecla == Qt::Key_Escape) {
            BtnCancelarClick();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(alvo, e);
}

// A click on the dialog's bare area puts the focus back in the grid, where Enter and Esc get their
// handling from eventFilter.
void TFormConsultaPremios::mousePressEvent(QMouseEvent* e)
{
    SgDados->setFocus(Qt::MouseFocusReason);
    QDialog::mousePressEvent(e);
}
