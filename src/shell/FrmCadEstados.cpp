/*
 * Builds the common registration window and drives its editing state. The constructor creates the
 * tabs, the button column and the list, and wires their signals to virtual handlers, so a derived
 * window changes behaviour by overriding. The click handlers set the buttons through
 * TrataBotoesPadrao() and then Status, while the tab handlers decide which buttons a page allows.
 * Navigation and cell reading go to m_lista, and database work asks conexao() for its connection.
 * A save runs the derived salvaRegistro() inside salvaEmTransacao(), so codes and audit rows taken
 * there share its transaction.
 */
#include "shell/FrmCadEstados.h"

#include "core/DataModulo.h"
#include "core/EstadoLogin.h"
#include "core/LogEventos.h"
#include "core/RelogioServidor.h"
#include "platform/Ambiente.h"
#include "platform/Consulta.h"
#include "platform/Datas.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "platform/Transacao.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QPushButton* botao(QWidget* pai, const char* nome, const QString& texto, const QString& dica)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(dica);
    b->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
    return b;
}

}  // namespace

TFrmMdCadastro::TFrmMdCadastro(QWidget* pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("FrmMdCadastro"));
    setWindowTitle(QStringLiteral("Modelo"));
    // Closing deletes the window, so it must be created with new, and a pointer kept by its opener
    // is invalid after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    resize(556, 430);

    PnlMoBotoes = new QFrame(this);
    PnlMoBotoes->setObjectName(QStringLiteral("PnlMoBotoes"));
    PnlMoBotoes->setFixedWidth(100);
    BtnMdNovo = botao(PnlMoBotoes, "BtnMdNovo", QStringLiteral("&Novo"), QStringLiteral("Inclui novo"));
    BtnMdSalvar = botao(PnlMoBotoes, "BtnMdSalvar", QStringLiteral("&Salvar"), QStringLiteral("Salva dados"));
    BtnMdAlterar = botao(PnlMoBotoes, "BtnMdAlterar", QStringLiteral("&Alterar"), QStringLiteral("Altera dados"));
    BtnMdExcluir = botao(PnlMoBotoes, "BtnMdExcluir", QStringLiteral("&Excluir"), QStringLiteral("Exclui dados"));
    BtnMdCancelar = botao(PnlMoBotoes, "BtnMdCancelar", QStringLiteral("&Cancelar"),
                          QStringLiteral("Cancela as alterações"));
    BtnMdPrimeiro = botao(PnlMoBotoes, "BtnMdPrimeiro", QStringLiteral("&Primeiro"),
                          QStringLiteral("Primeiro registro"));
    BtnMdProximo = botao(PnlMoBotoes, "BtnMdProximo", QStringLiteral("Pró&ximo"), QStringLiteral("Próximo registro"));
    BtnMdAnterior = botao(PnlMoBotoes, "BtnMdAnterior", QStringLiteral("An&terior"),
                          QStringLiteral("Registro anterior"));
    BtnMdUltimo = botao(PnlMoBotoes, "BtnMdUltimo", QStringLiteral("Últi&mo"), QStringLiteral("Último registro"));
    BtnMdImprimir = botao(PnlMoBotoes, "BtnMdImprimir", QStringLiteral("&Imprimir"),
                          QStringLiteral("Impressão de relatório"));
    BtnMdSair = botao(PnlMoBotoes, "BtnMdSair", QStringLiteral("Sai&r"), QStringLiteral("Fecha este formulário"));
    BtnMdExcluir->setIcon(style()->standardIcon(QStyle::SP_BrowserStop));
    BtnMdCancelar->setIcon(style()->standardIcon(QStyle::SP_DialogNoButton));

    auto* colunaBotoes = new QVBoxLayout(PnlMoBotoes);
    for (QPushButton* b : {BtnMdNovo, BtnMdSalvar, BtnMdAlterar, BtnMdExcluir, BtnMdCancelar, BtnMdPrimeiro,
                           BtnMdProximo, BtnMdAnterior, BtnMdUltimo, BtnMdImprimir})
        colunaBotoes->addWidget(b);
    // The stretch takes the spare height, which keeps the exit button at the bottom, apart from
    // the others.
    colunaBotoes->addStretch();
    colunaBotoes->addWidget(BtnMdSair);

    PgCtrolMdCadastro = new QTabWidget(this);
    PgCtrolMdCadastro->setObjectName(QStringLiteral("PgCtrolMdCadastro"));
    // The pages are created without a parent; addTab() below hands them to the tab widget, which
    // then owns them.
    TBSheetMdCadastroConsulta = new QWidget;
    TBSheetMdCadastroConsulta->setObjectName(QStringLiteral("TBSheetMdCadastroConsulta"));
    TBSheetMdCadastroDados = new QWidget;
    TBSheetMdCadastroDados->setObjectName(QStringLiteral("TBSheetMdCadastroDados"));
    TBSheetMdCdRelatorio = new QWidget;
    TBSheetMdCdRelatorio->setObjectName(QStringLiteral("TBSheetMdCdRelatorio"));
    // The first page added becomes current at once. currentChanged is not connected yet, so no
    // enter handler runs for it and the buttons keep their initial state.
    PgCtrolMdCadastro->addTab(TBSheetMdCadastroConsulta, style()->standardIcon(QStyle::SP_FileDialogListView),
                              QStringLiteral("Consulta em &Lista"));
    PgCtrolMdCadastro->addTab(TBSheetMdCadastroDados, style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                              QStringLiteral("&Dados"));
    PgCtrolMdCadastro->addTab(TBSheetMdCdRelatorio, style()->standardIcon(QStyle::SP_FileIcon),
                              QStringLiteral("Imprime Dad&os"));

    PnlMdConsulta = new QFrame(TBSheetMdCadastroConsulta);
    PnlMdConsulta->setObjectName(QStringLiteral("PnlMdConsulta"));
    LblCmbConsulta = new QLabel(QStringLiteral("Filtrar Por:"), PnlMdConsulta);
    LblCmbConsulta->setObjectName(QStringLiteral("LblCmbConsulta"));
    CmbConsulta = new QComboBox(PnlMdConsulta);
    CmbConsulta->setObjectName(QStringLiteral("CmbConsulta"));
    CmbConsulta->setToolTip(QStringLiteral("Gostaria de filtrar por"));
    LblMdConsulta = new QLabel(QStringLiteral("Texto Para Filtro"), PnlMdConsulta);
    LblMdConsulta->setObjectName(QStringLiteral("LblMdConsulta"));
    EdtConsulta = new QLineEdit(PnlMdConsulta);
    EdtConsulta->setObjectName(QStringLiteral("EdtConsulta"));
    EdtConsulta->setToolTip(QStringLiteral("Digite aqui o texto para filtro"));
    EdtConsulta->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
    auto* filtro = new QHBoxLayout(PnlMdConsulta);
    auto* colCombo = new QVBoxLayout;
    colCombo->addWidget(LblCmbConsulta);
    colCombo->addWidget(CmbConsulta);
    auto* colTexto = new QVBoxLayout;
    colTexto->addWidget(LblMdConsulta);
    colTexto->addWidget(EdtConsulta);
    filtro->addLayout(colCombo);
    filtro->addLayout(colTexto, 1);

    DBGrid1 = new QTableView(TBSheetMdCadastroConsulta);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setToolTip(QStringLiteral("Resultado da pesquisa"));
    // The list gets callables, not results: each call sees the connection set at that moment and
    // the derived window's montaConsulta(). Calling the virtual directly in this constructor would
    // reach only the empty base version.
    m_lista = new ListaConsulta(DBGrid1, [this] { return conexao(); }, [this] { return montaConsulta(); });
    ADOQryConsulta = m_lista->modelo();
    ADOQryConsulta->setObjectName(QStringLiteral("ADOQryConsulta"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setTabKeyNavigation(true);
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // A view does not take ownership of its delegate, so the grid is also passed as its parent. A
    // derived window that installs another delegate has to delete this one itself.
    DBGrid1->setItemDelegate(new DestaqueLinhaAtual(DBGrid1));
    QPalette p = DBGrid1->palette();
    p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
    DBGrid1->setPalette(p);
    auto* lista = new QVBoxLayout(TBSheetMdCadastroConsulta);
    lista->addWidget(PnlMdConsulta);
    lista->addWidget(DBGrid1, 1);

    auto* dados = new QVBoxLayout(TBSheetMdCadastroDados);
    for (int i = 0; i < 2; ++i) {
        auto* chanfro = new QFrame(TBSheetMdCadastroDados);
        chanfro->setFrameShape(QFrame::HLine);
        chanfro->setFrameShadow(QFrame::Sunken);
        dados->addWidget(chanfro);
    }
    dados->addStretch();

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Help1 = PopupMenu1->addAction(QStringLiteral("Ajuda..."));
    Help1->setObjectName(QStringLiteral("Help1"));
    Help1->setShortcut(QKeySequence(Qt::Key_F1));
    // The menu alone would not make F1 work from the fields, so the action is also added to the
    // window. This context limits the key to focus inside this window, so several open windows do
    // not compete for it.
    Help1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(Help1);

    auto* principal = new QHBoxLayout(this);
    principal->addWidget(PgCtrolMdCadastro, 1);
    principal->addWidget(PnlMoBotoes);

    // tab order of the button column as the users know it: Cancel last
    QWidget::setTabOrder(BtnMdNovo, BtnMdSalvar);
    // Each call places its second button right after its first, so the calls have to follow the
    // chain from start to end.
    QWidget::setTabOrder(BtnMdSalvar, BtnMdAlterar);
    QWidget::setTabOrder(BtnMdAlterar, BtnMdExcluir);
    QWidget::setTabOrder(BtnMdExcluir, BtnMdPrimeiro);
    QWidget::setTabOrder(BtnMdPrimeiro, BtnMdProximo);
    QWidget::setTabOrder(BtnMdProximo, BtnMdAnterior);
    QWidget::setTabOrder(BtnMdAnterior, BtnMdUltimo);
    QWidget::setTabOrder(BtnMdUltimo, BtnMdImprimir);
    QWidget::setTabOrder(BtnMdImprimir, BtnMdSair);
    QWidget::setTabOrder(BtnMdSair, BtnMdCancelar);

    // handlers go through the virtual slots so a derived window's override runs
    connect(BtnMdNovo, &QPushButton::clicked, this, [this] { BtnMdNovoClick(); });
    connect(BtnMdSalvar, &QPushButton::clicked, this, [this] { BtnMdSalvarClick(); });
    connect(BtnMdAlterar, &QPushButton::clicked, this, [this] { BtnMdAlterarClick(); });
    connect(BtnMdExcluir, &QPushButton::clicked, this, [this] { BtnMdExcluirClick(); });
    connect(BtnMdCancelar, &QPushButton::clicked, this, [this] { BtnMdCancelarClick(); });
    connect(BtnMdPrimeiro, &QPushButton::clicked, this, [this] { BtnMdPrimeiroClick(); });
    connect(BtnMdAnterior, &QPushButton::clicked, this, [this] { BtnMdAnteriorClick(); });
    connect(BtnMdProximo, &QPushButton::clicked, this, [this] { BtnMdProximoClick(); });
    connect(BtnMdUltimo, &QPushButton::clicked, this, [this] { BtnMdUltimoClick(); });
    connect(BtnMdSair, &QPushButton::clicked, this, [this] { BtnMdSairClick(); });
    connect(Help1, &QAction::triggered, this, [this] { Help1Click(); });
    connect(CmbConsulta, QOverload<int>::of(&QComboBox::activated), this, [this] { CmbConsultaClick(); });
    // The page becomes current before its enter handler runs, as the users'
    // windows have always behaved: entering the data or print tab by a click
    // only runs the part of its rule meant for that case.
    connect(PgCtrolMdCadastro, &QTabWidget::currentChanged, this, [this](int) {
        // Runs before the page's enter handler, so the button states set by the enter handler are
        // the ones that remain.
        PgCtrolMdCadastroChange();
        QWidget* pagina = PgCtrolMdCadastro->currentWidget();
        if (pagina == TBSheetMdCadastroConsulta)
            TBSheetMdCadastroConsultaEnter();
        else if (pagina == TBSheetMdCadastroDados)
            TBSheetMdCadastroDadosEnter();
        else if (pagina == TBSheetMdCdRelatorio)
            TBSheetMdCdRelatorioEnter();
    });

    // Default help opener, which a caller may replace. It does nothing when the help file is
    // absent; otherwise the context number becomes the URL fragment, so context 12 is passed as
    // "#12".
    abreAjuda = [](int contexto) {
        const QString arquivo = QDir(Ambiente::pastaPrograma()).filePath(QStringLiteral("HELP VESK.HLP"));
        if (!QFileInfo::exists(arquivo)) return;
        QUrl url = QUrl::fromLocalFile(arquivo);
        url.setFragment(QString::number(contexto));
        QDesktopServices::openUrl(url);
    };
}

TFrmMdCadastro::~TFrmMdCadastro() = default;

// Every state except Padrao counts as editing. With Novo, navegando is false: the new, change,
// delete and navigation buttons go off, and save and cancel go on. Printing is off in both cases,
// since only the tab handlers allow it. The sender is ignored.
void TFrmMdCadastro::TrataBotoesPadrao(QObject*, Tstatus estado)
{
    const bool navegando = estado == Tstatus::Padrao;
    for (QPushButton* b : {BtnMdNovo, BtnMdAlterar, BtnMdExcluir, BtnMdPrimeiro, BtnMdProximo, BtnMdAnterior,
                           BtnMdUltimo})
        b->setEnabled(navegando);
    BtnMdSalvar->setEnabled(!navegando);
    BtnMdCancelar->setEnabled(!navegando);
    BtnMdImprimir->setEnabled(false);
}

// A connection given with defineConexao() wins over the shared one. isValid() only says that a
// driver is set, not that the connection is open. Without either source this throws, so callers
// never receive an unusable default connection from here.
QSqlDatabase TFrmMdCadastro::conexao() const
{
    if (m_conexao.isValid()) return m_conexao;
    if (!DModulo) throw ErroBanco(QStringLiteral("Sem conexão com o banco de dados."));
    return DModulo->Conexao;
}

void TFrmMdCadastro::BtnMdNovoClick()
{
    TrataBotoesPadrao(BtnMdNovo, Tstatus::Novo);
    // Assigning replaces the whole set instead of adding to it. Novo has the value 1, so the set
    // holds the bit 1 << 1 = 2, and a previous Padrao (bit 1) is gone.
    Status = {Tstatus::Novo};
}

void TFrmMdCadastro::BtnMdAlterarClick()
{
    TrataBotoesPadrao(BtnMdAlterar, Tstatus::Alterar);
    Status = {Tstatus::Alterar};
}

// Restores only the buttons and Status. Putting the stored values back in the fields is left to
// the derived window's override.
void TFrmMdCadastro::BtnMdCancelarClick()
{
    TrataBotoesPadrao(BtnMdCancelar, Tstatus::Padrao);
    Status = {Tstatus::Padrao};
}

// The template saves nothing here; it only applies the data tab's button rule. With the data tab
// current that means printing goes off and Status stays, so an override can still read whether to
// insert or update after calling this one.
void TFrmMdCadastro::BtnMdSalvarClick() { TBSheetMdCadastroDadosEnter(); }

// Deletes nothing by itself, like the save handler above; the derived window does the deletion
// after calling it.
void TFrmMdCadastro::BtnMdExcluirClick() { TBSheetMdCadastroDadosEnter(); }

bool TFrmMdCadastro::executaConsulta() { return m_lista->executa(); }

int TFrmMdCadastro::linhaAtual() const { return m_lista->linhaAtual(); }

QVariant TFrmMdCadastro::valorAtual(const QString& coluna) const { return m_lista->valorAtual(coluna); }

// The four navigation handlers only move the list's current row. A derived window that shows the
// row in its data tab has to refill its fields afterwards.
void TFrmMdCadastro::BtnMdPrimeiroClick() { m_lista->primeiro(); }

void TFrmMdCadastro::BtnMdAnteriorClick() { m_lista->anterior(); }

void TFrmMdCadastro::BtnMdProximoClick() { m_lista->proximo(); }

void TFrmMdCadastro::BtnMdUltimoClick() { m_lista->ultimo(); }

// Deletion after close() is deferred by Qt until control returns to the event loop, so the click
// handler can finish normally.
void TFrmMdCadastro::BtnMdSairClick() { close(); }

// The constructor does not call this, because a derived override could not be reached from there.
// It has to be called once the derived window is built.
void TFrmMdCadastro::FormCreate() {}

// Has two uses. After a click on the tab the page is already current, so only printing is switched
// off and an edit in progress is kept. Called while another page is current, it also returns the
// window to Padrao, unless it is editing.
void TFrmMdCadastro::TBSheetMdCadastroDadosEnter()
{
    BtnMdImprimir->setEnabled(false);
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroDados) return;
    // The sets are compared whole, so each test matches only when that state is the single member.
    // An empty Status, as at creation, falls through and becomes Padrao.
    if (Status == TipoStatus{Tstatus::Alterar} || Status == TipoStatus{Tstatus::Novo}) return;
    TrataBotoesPadrao(this, Tstatus::Padrao);
    Status = {Tstatus::Padrao};
}

// Switches off editing, saving and printing whatever Status says, and leaves Status itself
// unchanged. The navigation buttons are not touched, because the list still needs them.
void TFrmMdCadastro::TBSheetMdCadastroConsultaEnter()
{
    for (QPushButton* b : {BtnMdAlterar, BtnMdExcluir, BtnMdImprimir, BtnMdNovo, BtnMdSalvar, BtnMdCancelar})
        b->setEnabled(false);
}

// As with the data tab, a click finds the page already current and changes nothing. The rest
// applies to a call made from another page: only printing and the exit button are then left
// enabled.
void TFrmMdCadastro::TBSheetMdCdRelatorioEnter()
{
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCdRelatorio) return;
    // Must come before the next line, because it disables the print button too.
    TBSheetMdCadastroConsultaEnter();
    BtnMdImprimir->setEnabled(true);
    for (QPushButton* b : {BtnMdPrimeiro, BtnMdProximo, BtnMdAnterior, BtnMdUltimo}) b->setEnabled(false);
}

void TFrmMdCadastro::PgCtrolMdCadastroChange()
{
    if (PgCtrolMdCadastro->currentWidget() != TBSheetMdCadastroConsulta) return;
    // isVisible() is false until the window itself is shown, so a page change made while it is
    // being prepared does not move the focus.
    if (!EdtConsulta->isEnabled() || !EdtConsulta->isVisible()) return;
    EdtConsulta->selectAll();
    EdtConsulta->setFocus();
}

void TFrmMdCadastro::CmbConsultaClick()
{
    if (EdtConsulta->isEnabled() || EdtConsulta->isVisible()) EdtConsulta->setFocus();
}

// The template has no help context of its own and passes 0. An emptied abreAjuda turns help off.
void TFrmMdCadastro::Help1Click()
{
    if (abreAjuda) abreAjuda(0);
}

void TFrmMdCadastro::ligaTeclasConsulta()
{
    // Makes repeated calls harmless: the second one returns without installing the filter again.
    if (m_teclasLigadas) return;
    EdtConsulta->installEventFilter(this);
    m_teclasLigadas = true;
}

// Answers true when the key was used. It calls the virtual click handlers, not the list, so
// whatever a derived window does after moving the row happens for the arrow keys as well.
bool TFrmMdCadastro::EdtConsultaKeyDown(int tecla)
{
    if (tecla == Qt::Key_Down) {
        BtnMdProximoClick();
        return true;
    }
    if (tecla == Qt::Key_Up) {
        BtnMdAnteriorClick();
        return true;
    }
    return false;
}

bool TFrmMdCadastro::eventFilter(QObject* alvo, QEvent* evento)
{
    // The type test has to come before the cast, which is valid only for key events. A key that is
    // not used goes on to the line edit and is typed normally.
    if (alvo == EdtConsulta && evento->type() == QEvent::KeyPress)
        if (EdtConsultaKeyDown(static_cast<QKeyEvent*>(evento)->key())) return true;
    return QWidget::eventFilter(alvo, evento);
}

void TFrmMdCadastro::closeEvent(QCloseEvent* evento)
{
    // WA_DeleteOnClose frees the window, as every registration window expects
    evento->accept();
}

// The commit is the last step, so an exception from salvaRegistro() or from the commit itself
// leads to the failure branch. Only Erro is handled here; any other exception leaves this method.
bool TFrmMdCadastro::salvaEmTransacao()
{
    try {
        Transacao t(conexao());
        salvaRegistro();
        t.commit();
        return true;
    } catch (const Erro& e) {
        // Leaving the try block has already destroyed t, so the message box does not hold a
        // transaction open while the user reads it.
        falhaAoSalvar(e);
        return false;
    }
}

void TFrmMdCadastro::falhaAoSalvar(const Erro& e)
{
    Mensagem::erro(QStringLiteral("Não foi possível salvar os dados:\n%1").arg(e.texto()), this);
}

int TFrmMdCadastro::proximoCodigo(const QString& tabela, const QString& coluna) const
{
    // The lock has to be taken before the maximum is read. In the other order two workstations
    // could both read 41 and both save code 42.
    Dialeto::travaTabela(conexao(), tabela);
    return codigoPrevisto(tabela, coluna);
}

// An empty table gives a null maximum, which COALESCE turns into 0, so the first code is 1. With 7
// as the highest code the answer is 8; gaps below the maximum are not filled.
int TFrmMdCadastro::codigoPrevisto(const QString& tabela, const QString& coluna) const
{
    return Consulta(conexao())
               .sql(QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 FROM %2").arg(coluna, tabela))
               .execEscalar()
               .toInt();
}

void TFrmMdCadastro::registraEvento(const QString& dsEvento, const QString& dsLancamento,
                                    const QString& dsDocumento, const QString& cdOpcao,
                                    const QString& dadosAlteracao)
{
    // The clock is read once so that date and time belong to the same instant; two readings around
    // midnight could join one day with the other's time. The day is passed on as a date at 00:00
    // and the time separately.
    const QDateTime agora = RelogioServidor::agora();
    SalvaLogEventosEm(conexao(), dsEvento, QDateTime(agora.date(), QTime(0, 0)), Datas::hora(agora.time()),
                      dsLancamento, dsDocumento, 0, gCodigoUsuario.texto().toInt(), cdOpcao, dadosAlteracao);
}
