/*
 * Builds the frame window that holds the program's child windows, arranges those children and runs
 * the start-up sequence. The constructor makes the named actions first, and the tool bar and the
 * menus then fetch them by name. FormCreate goes through the steps plugged into passos and answers
 * whether the program may go on. The four status panels are shared with the login window, which
 * writes to them through defineTextoPainel. Closing asks for confirmation unless the login
 * attempts ran out, and then calls aoTerminar.
 */
#include "shell/FrmPrincipal.h"

#include "core/DataModulo.h"
#include "core/EstadoLogin.h"
#include "core/LogEventos.h"
#include "core/RelogioServidor.h"
#include "shell/FrmPedeSenha.h"
#include "shell/Programa.h"
#include "shell/RotuloClicavel.h"
#include "shell/Sobre.h"
#include "platform/Ambiente.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/Esquema.h"
#include "platform/FiltroMensagens.h"
#include "platform/Mensagens.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QStyleOption>
#include <QToolBar>
#include <QToolButton>

// Set by the first frame constructed and cleared by that same one; a further instance leaves it
// alone.
TFormPrincipal* FormPrincipal = nullptr;

namespace {

const QString kTitulo = QStringLiteral("Vesk Vizeruvo");
// In order: the login name, the hint, the shop's name and the internet state. They add up to 1355
// pixels, more than the 1024 the window opens with, so the panels have to be able to shrink.
constexpr int kLargurasPaineis[4] = {75, 600, 350, 330};
// How long a hint stays up.
constexpr int kPausaDica = 500000;

// A status panel keeps its width while the window is wide enough and gives
// way, instead of widening the window, when it is not.
class PainelStatus : public QLabel {
public:
    PainelStatus(int largura, QWidget* pai) : QLabel(pai), m_largura(largura)
    {
        // Maximum makes the size hint an upper limit, so a panel does not grow past its width but
        // may shrink.
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
        setFrameShape(QFrame::Panel);
        setFrameShadow(QFrame::Sunken);
    }
    // The width is the fixed one whatever the text, so a long hint does not push the other panels
    // aside. The 8 pixels below are how far a panel can give way.
    QSize sizeHint() const override { return {m_largura, QLabel::sizeHint().height()}; }
    QSize minimumSizeHint() const override { return {8, QLabel::minimumSizeHint().height()}; }

private:
    int m_largura;
};

// The tool bar's pictures: the item's initials on a coloured tile.
QIcon iconeBarra(const QString& sigla, const QColor& cor)
{
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(cor);
    g.setPen(cor.darker(140));
    // One pixel is left free on each side so that the outline is not cut at the edge of the
    // picture.
    g.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    QFont f = g.font();
    f.setBold(true);
    f.setPixelSize(14);
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, sigla);
    return QIcon(p);
}

// Hints may be written as "short|long". The part after the first bar goes to the status bar:
// "Clientes|Abre o cadastro" gives "Abre o cadastro". A hint without a bar is used whole.
// RevealHint takes the other half.
QString dicaLonga(const QString& dica)
{
    const int barra = dica.indexOf(u'|');
    return barra < 0 ? dica : dica.mid(barra + 1);
}

}  // namespace

TFormPrincipal::TFormPrincipal(QWidget* pai) : QMainWindow(pai), m_mdi(new QMdiArea(this))
{
    setObjectName(QStringLiteral("FormPrincipal"));
    setWindowTitle(kTitulo);
    m_mdi->setObjectName(QStringLiteral("AreaFilhas"));
    setCentralWidget(m_mdi);
    resize(1024, 700);

    // Read before the parts are built, because montaFundoELink takes the site and the pictures
    // from it.
    m_ajustes = Programa::ajustes();

    // Both are replaceable functions; the places that call them accept an empty one and then do
    // nothing.
    abreEndereco = [](const QUrl& u) { QDesktopServices::openUrl(u); };
    aoTerminar = [] { QCoreApplication::exit(0); };

    menuBar()->setObjectName(QStringLiteral("MmPrincipal"));
    // The order counts. The tool bar and the help menu look up actions created by montaAcoes, and
    // the main menus are on the bar before montaJanela appends Janela and Ajuda after them.
    montaAcoes();
    montaBarra();
    montaJanela();
    montaStatus();
    montaFundoELink();
    if (!FormPrincipal) FormPrincipal = this;
}

TFormPrincipal::~TFormPrincipal()
{
    if (FormPrincipal == this) FormPrincipal = nullptr;
}

// The name serves both as object name and as key in m_acoes, so it must be unique; the later
// building steps ask for the action by it. The frame is the parent and frees the action.
QAction* TFormPrincipal::novaAcao(const QString& nome, const QString& texto, const QString& dica)
{
    auto* a = new QAction(texto, this);
    a->setObjectName(nome);
    if (!dica.isEmpty()) a->setStatusTip(dica);
    m_acoes.insert(nome, a);
    return a;
}

void TFormPrincipal::montaAcoes()
{
    montaMenuPrincipal();
    // These two get no menu here; montaJanela places them under Ajuda.
    connect(novaAcao(QStringLiteral("MiSobre"), QStringLiteral("Sobre..."), QString()), &QAction::triggered, this,
            &TFormPrincipal::MiSobreClick);
    connect(novaAcao(QStringLiteral("SiteCorvaneInformtica1"), QStringLiteral("Site Corvane Informática"), QString()),
            &QAction::triggered, this, &TFormPrincipal::SiteCorvaneInformtica1Click);
}

void TFormPrincipal::montaBarra()
{
    m_barra = addToolBar(QStringLiteral("Barra de ferramentas"));
    m_barra->setObjectName(QStringLiteral("TBarFrmPrincpal"));
    m_barra->setMovable(false);
    m_barra->setIconSize(QSize(20, 20));
    m_barra->setToolButtonStyle(Qt::ToolButtonIconOnly);

    struct Botao {
        const char* item;  // nullptr: a separator
        const char* sigla;
        QColor cor;
        const char* nome;  // the button's own name, where it has one
    };
    // Gives the order of the buttons from left to right; a row with a null item becomes a
    // separator.
    const Botao botoes[] = {
        {"MiClientes", "Cl", QColor(0x2e, 0x7d, 0x32), nullptr},
        {"MiFornecedores", "Fo", QColor(0x55, 0x8b, 0x2f), nullptr},
        {"MiProdutos", "Pr", QColor(0x00, 0x83, 0x8f), nullptr},
        {"MiBairros", "Ba", QColor(0x45, 0x5a, 0x64), nullptr},
        {"MiMesas", "Me", QColor(0x6d, 0x4c, 0x41), nullptr},
        {nullptr, nullptr, QColor(), nullptr},
        {"MiCaixa", "Cx", QColor(0xf9, 0xa8, 0x25), nullptr},
        {nullptr, nullptr, QColor(), nullptr},
        {"MiPedidos", "Pe", QColor(0xc6, 0x28, 0x28), "ToolButton9"},
        {"MiPedidoRapido", "PR", QColor(0xd8, 0x43, 0x15), "ToolButton16"},
        {"MiEntregas", "En", QColor(0x15, 0x65, 0xc0), nullptr},
        {nullptr, nullptr, QColor(), nullptr},
        {"MiUsuario", "Us", QColor(0x5e, 0x35, 0xb1), nullptr},
        {"MiConfigurar", "Cf", QColor(0x61, 0x61, 0x61), nullptr},
        {nullptr, nullptr, QColor(), nullptr},
        {"Sair1", "Sa", QColor(0x37, 0x47, 0x4f), nullptr},
    };
    for (const Botao& b : botoes) {
        if (!b.item) {
            m_barra->addSeparator();
            continue;
        }
        // Each item in the table must be the name of an action already created, since the result
        // is used without a test.
        QAction* a = acao(QString::fromLatin1(b.item));
        // The icon belongs to the action, so the menu entry shares it with the button.
        a->setIcon(iconeBarra(QString::fromLatin1(b.sigla), b.cor));
        m_barra->addAction(a);
        // The tool bar creates the button when the action is added, so it can be fetched from here
        // on.
        QWidget* w = m_barra->widgetForAction(a);
        // A row without its own name gets "Tb" before the item's: MiCaixa becomes "TbMiCaixa",
        // while MiPedidos is "ToolButton9".
        w->setObjectName(b.nome ? QString::fromLatin1(b.nome) : QStringLiteral("Tb") + QString::fromLatin1(b.item));
        w->setFixedSize(41, 25);
    }
}

// Answers the top menu with this title and creates it when there is none, so callers can ask for
// the same menu repeatedly.
QMenu* TFormPrincipal::menuTopo(const QString& titulo)
{
    // The mnemonic mark is ignored on both sides, so "&Relatórios" finds a menu entitled
    // "Relatórios" and no second one is made.
    const QString procurado = QString(titulo).remove(u'&');
    for (QAction* a : menuBar()->actions())
        if (a->menu() && a->text().remove(u'&') == procurado) return a->menu();
    auto* m = new QMenu(titulo, menuBar());
    // Once Janela exists, a new menu goes in front of it, which keeps Janela and Ajuda last.
    // Before that the position is null and the menu is appended.
    QAction* antes = m_miJanela ? m_miJanela->menuAction() : nullptr;
    menuBar()->insertMenu(antes, m);
    return m;
}

void TFormPrincipal::montaJanela()
{
    m_miJanela = new QMenu(QStringLiteral("&Janela"), menuBar());
    m_miJanela->setObjectName(QStringLiteral("MiJanela"));
    menuBar()->addMenu(m_miJanela);

    m_arranjo = new QActionGroup(this);
    // One arrangement at a time carries the mark. It shows the last one chosen: Cascata is marked
    // below without being run, and children moved by hand do not change it.
    m_arranjo->setExclusive(true);
    auto item = [this](const char* nome, const QString& texto, void (TFormPrincipal::*slot)()) {
        QAction* a = novaAcao(QString::fromLatin1(nome), texto, QString());
        a->setCheckable(true);
        m_arranjo->addAction(a);
        m_miJanela->addAction(a);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    item("MiLadoHorizontal", QStringLiteral("Lado a Lado &Horizontalmente"), &TFormPrincipal::ladoALadoHorizontal);
    item("MiLadoVertical", QStringLiteral("Lado a Lado &Verticalmente"), &TFormPrincipal::ladoALadoVertical);
    item("MiCascata", QStringLiteral("&Cascata"), &TFormPrincipal::cascata)->setChecked(true);
    // The list of children is rebuilt each time the menu opens, so nothing has to follow children
    // opening, closing or changing title.
    connect(m_miJanela, &QMenu::aboutToShow, this, &TFormPrincipal::listaFilhas);

    QMenu* ajuda = new QMenu(QStringLiteral("Ajuda"), menuBar());
    ajuda->setObjectName(QStringLiteral("MiAjuda"));
    ajuda->addAction(acao(QStringLiteral("SiteCorvaneInformtica1")));
    ajuda->addAction(acao(QStringLiteral("MiSobre")));
    menuBar()->addMenu(ajuda);
}

// Removes the entries of the previous opening, separator included, before adding the current ones;
// otherwise they would pile up. With no child open the menu ends after the arrangement items.
void TFormPrincipal::listaFilhas()
{
    for (QAction* a : std::as_const(m_acoesFilhas)) {
        m_miJanela->removeAction(a);
        a->deleteLater();
    }
    m_acoesFilhas.clear();
    const QList<QMdiSubWindow*> filhas = m_mdi->subWindowList();
    if (filhas.isEmpty()) return;
    m_acoesFilhas << m_miJanela->addSeparator();
    int n = 0;
    for (QMdiSubWindow* f : filhas) {
        // The mark stands before the number, so keys 1 to 9 pick the first nine children; "&10"
        // answers to 1 again.
        QAction* a = m_miJanela->addAction(QStringLiteral("&%1 %2").arg(++n).arg(f->windowTitle()));
        a->setCheckable(true);
        a->setChecked(f == m_mdi->activeSubWindow());
        // A child may be closed while its entry still exists; the guarded pointer is null by then
        // and the click does nothing.
        connect(a, &QAction::triggered, this, [this, f = QPointer<QMdiSubWindow>(f)] {
            if (f) m_mdi->setActiveSubWindow(f);
        });
        m_acoesFilhas << a;
    }
}

void TFormPrincipal::montaStatus()
{
    QStatusBar* s = statusBar();
    s->setObjectName(QStringLiteral("StBPrincipal"));
    s->setSizeGripEnabled(false);
    for (int i = 0; i < 4; ++i) {
        m_paineis[i] = new PainelStatus(kLargurasPaineis[i], s);
        m_paineis[i]->setObjectName(QStringLiteral("StBPrincipalPainel%1").arg(i));
        s->addWidget(m_paineis[i]);
    }
    // Stands here until a login window closes and puts the user's name in its place.
    m_paineis[0]->setText(kTitulo);
}

// The index must be from 0 to 3; it is not checked.
void TFormPrincipal::defineTextoPainel(int i, const QString& texto) { m_paineis[i]->setText(texto); }

// Puts the background picture, the site link and the QR code on the viewport of the child area.
// Their places are set later by posicionaLink, which runs when the window is shown or resized.
void TFormPrincipal::montaFundoELink()
{
    QWidget* area = m_mdi->viewport();
    // The area can change size on its own account, and eventFilter then places the link again.
    area->installEventFilter(this);

    const Programa::Ajustes& ajustes = m_ajustes;
    m_drown = new QLabel(area);
    m_drown->setObjectName(QStringLiteral("drown"));
    m_drown->setAlignment(Qt::AlignCenter);
    // Clicks on the picture go through to the area beneath it.
    m_drown->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_drown->setPixmap(Programa::figura(ajustes.arquivoFundo));
    // Behind the link, the QR code and the child windows, which share the same parent.
    m_drown->lower();

    m_lblLinkSite = new RotuloClicavel(area, true);
    m_lblLinkSite->setObjectName(QStringLiteral("lblLinkSite"));
    m_lblLinkSite->setText(m_ajustes.site);
    m_lblLinkSite->setToolTip(QStringLiteral("Clique aqui para ir ao nosso site"));
    m_lblLinkSite->setStatusTip(m_lblLinkSite->toolTip());
    m_lblLinkSite->setVisible(!m_ajustes.site.isEmpty());
    // posicionaLink works from the label's real size, so it has to fit the text by then.
    m_lblLinkSite->adjustSize();
    connect(m_lblLinkSite, &RotuloClicavel::clicado, this, &TFormPrincipal::SiteCorvaneInformtica1Click);

    m_imgQRCode = new RotuloClicavel(area);
    m_imgQRCode->setObjectName(QStringLiteral("imgQRCode"));
    m_imgQRCode->setToolTip(QStringLiteral("Acesse o nosso site."));
    m_imgQRCode->setStatusTip(m_imgQRCode->toolTip());
    const QPixmap qr = Programa::figura(ajustes.arquivoQRCode);
    m_imgQRCode->setPixmap(qr);
    // Needs both a picture and a site, because a click on it leads to the site.
    m_imgQRCode->setVisible(!qr.isNull() && !m_ajustes.site.isEmpty());
    m_imgQRCode->adjustSize();
    connect(m_imgQRCode, &RotuloClicavel::clicado, this, &TFormPrincipal::SiteCorvaneInformtica1Click);
}

int TFormPrincipal::alturaFundo() const { return m_mdi->viewport()->height(); }

// Stretches the background over the area and works back from the lower right corner. In an area of
// 1000 by 600, a link of 200 by 20 goes to (786, 568), and a QR code of 100 by 100 to (886, 466).
void TFormPrincipal::posicionaLink()
{
    const QWidget* area = m_mdi->viewport();
    m_drown->setGeometry(area->rect());
    // lower right corner, the QR code just above the address
    const int xLink = area->width() - m_lblLinkSite->width() - 14;
    const int yLink = area->height() - m_lblLinkSite->height() - 12;
    m_lblLinkSite->move(xLink, yLink);
    m_imgQRCode->move(area->width() - m_imgQRCode->width() - 14, yLink - m_imgQRCode->height() - 2);
}

// Called for each status tip; an empty one clears panel 1.
void TFormPrincipal::DisplayHint(const QString& dica)
{
    posicionaLink();
    m_paineis[1]->setText(dicaLonga(dica));
}

// Shows the short half of a control's tooltip in a label just below the control. The label is a
// child of the control and goes with it, unless the caller passes it to RemoveHint earlier.
QWidget* TFormPrincipal::RevealHint(QWidget* controle)
{
    auto* dica = new QLabel(controle, Qt::ToolTip);
    dica->setObjectName(QStringLiteral("DicaControle"));
    dica->setWordWrap(true);
    const QString texto = controle->toolTip().section(u'|', 0, 0);
    const QScreen* tela = controle->screen();
    const int larguraTela = tela ? tela->availableGeometry().width() : 1024;
    // Measures the text as it will wrap within the width of the screen. A text of 120 by 15 gives
    // a label of 126 by 17, the extra pixels being its margin.
    const QRect r = dica->fontMetrics().boundingRect(QRect(0, 0, larguraTela, 0), Qt::TextWordWrap, texto);
    dica->setText(texto);
    dica->resize(r.width() + 6, r.height() + 2);
    dica->move(controle->mapToGlobal(QPoint(0, controle->height() + 6)));
    dica->show();
    return dica;
}

// The caller's pointer is set to null, so calling this again with it does no harm.
void TFormPrincipal::RemoveHint(QWidget*& dica)
{
    delete dica;
    dica = nullptr;
}

bool TFormPrincipal::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::StatusTip:
        // the hint goes to panel 1, leaving the other panels in place
        DisplayHint(static_cast<QStatusTipEvent*>(e)->tip());
        // Ends the event here. QMainWindow would show the tip as a temporary status bar message,
        // which hides the panels while it is up.
        return true;
    case QEvent::WindowActivate:
        posicionaLink();
        break;
    default:
        break;
    }
    return QMainWindow::event(e);
}

bool TFormPrincipal::eventFilter(QObject* alvo, QEvent* e)
{
    if (alvo == m_mdi->viewport() && e->type() == QEvent::Resize) posicionaLink();
    // The event is passed on, so the area still carries out its own resizing.
    return QMainWindow::eventFilter(alvo, e);
}

void TFormPrincipal::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    posicionaLink();
}

void TFormPrincipal::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    posicionaLink();
}

// Puts its answer in CanClose and does not close anything itself. Any reply other than Yes,
// closing the box included, keeps the program running.
void TFormPrincipal::FormCloseQuery(bool& CanClose)
{
    if (gTentativasLogin >= 3) {
        CanClose = true;  // the login ended the program
        return;
    }
    CanClose = Mensagem::mostra(QStringLiteral("Confirmação"), QStringLiteral("Tem certeza que deseja sair do sistema?"),
                                Mensagem::Icone::Aviso, QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton, this)
        == QMessageBox::Yes;
}

void TFormPrincipal::closeEvent(QCloseEvent* e)
{
    bool pode = true;
    FormCloseQuery(pode);
    if (!pode) {
        e->ignore();
        return;
    }
    e->accept();
    // Called after the close has been accepted; the default one ends the application's event loop
    // with code 0.
    if (aoTerminar) aoTerminar();
}

void TFormPrincipal::Sair1Click() { close(); }

void TFormPrincipal::MiUsuarioClick()
{
    // non-modal, above the open child windows; it disables this window
    auto* login = new TFrmPedeSenha(this);
    login->show();
    login->raise();
    login->activateWindow();
}

void TFormPrincipal::MiSobreClick()
{
    auto* sobre = new TfrmSobre();
    sobre->show();
}

void TFormPrincipal::SiteCorvaneInformtica1Click()
{
    if (m_ajustes.site.isEmpty() || !abreEndereco) return;
    // fromUserInput completes an address configured without its scheme.
    abreEndereco(QUrl::fromUserInput(m_ajustes.site));
}

namespace {

// The children that take part in tiling: shown and not minimised.
QList<QMdiSubWindow*> filhasVisiveis(QMdiArea* mdi)
{
    QList<QMdiSubWindow*> out;
    for (QMdiSubWindow* f : mdi->subWindowList())
        if (f->isVisible() && !f->isMinimized()) out << f;
    for (QMdiSubWindow* f : out)
        if (f->isMaximized()) f->showNormal();
    return out;
}

}  // namespace

void TFormPrincipal::cascata()
{
    // Each child one title bar lower and to the right of the one beneath it,
    // keeping its size as far as the area allows (Qt's own cascade would
    // shrink every child to its size hint, the order window included); back
    // to the corner once the steps pass the middle of the area.
    const QList<QMdiSubWindow*> visiveis = filhasVisiveis(m_mdi);
    if (visiveis.isEmpty()) return;
    const QRect area = m_mdi->viewport()->rect();
    QStyleOptionTitleBar opcao;
    opcao.initFrom(visiveis.first());
    // The step follows the title bar of the current style, with at least 16 pixels so that each
    // title underneath stays visible.
    const int passo = qMax(16, visiveis.first()->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opcao));
    QPoint p(0, 0);
    // This order runs from the bottom child to the top one, so the active window ends up in front
    // at the lowest step.
    for (QMdiSubWindow* f : m_mdi->subWindowList(QMdiArea::StackingOrder)) {
        if (!visiveis.contains(f)) continue;
        // With an area of 1000 by 600 and a step of 24, thirteen children go from 0 to 288; the
        // next would be at 312, past 300, and starts again in the corner.
        if (p.x() > area.width() / 2 || p.y() > area.height() / 2) p = QPoint(0, 0);
        f->move(p);
        const QSize cabe = QSize(area.width() - p.x(), area.height() - p.y());
        // Cut to the room that is left, but not below the child's minimum, which wins. With 304 by
        // 204 free, a child of 500 by 150 becomes 304 by 150.
        f->resize(f->size().boundedTo(cabe).expandedTo(f->minimumSize()));
        p += QPoint(passo, passo);
    }
}

void TFormPrincipal::ladoALadoHorizontal()
{
    // wide children, one under the other
    const QList<QMdiSubWindow*> filhas = filhasVisiveis(m_mdi);
    if (filhas.isEmpty()) return;
    const QRect area = m_mdi->viewport()->rect();
    // The division drops the remainder: three children in 700 pixels get 233 each and one pixel
    // stays free at the bottom. The early return above keeps the divisor from being zero.
    const int altura = area.height() / int(filhas.size());
    for (int i = 0; i < filhas.size(); ++i)
        filhas[i]->setGeometry(0, i * altura, area.width(), altura);
}

void TFormPrincipal::ladoALadoVertical()
{
    // tall children, side by side
    const QList<QMdiSubWindow*> filhas = filhasVisiveis(m_mdi);
    if (filhas.isEmpty()) return;
    const QRect area = m_mdi->viewport()->rect();
    // As with the heights, the remainder stays free, here at the right edge: 1000 pixels for three
    // children give 333 each.
    const int largura = area.width() / int(filhas.size());
    for (int i = 0; i < filhas.size(); ++i)
        filhas[i]->setGeometry(i * largura, 0, largura, area.height());
}

QString TFormPrincipal::GetVersaoArq() { return Programa::versao(); }

void TFormPrincipal::LerSkin()
{
    if (gCodigoUsuario.isEmpty() || !DModulo) return;
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT dsskin FROM Senha WHERE cdPessoa = :OPERADOR"))
        .bind(QStringLiteral(":OPERADOR"), gCodigoUsuario.texto().toInt())
        .exec();
    // the program applies no skin; the name is read and let go
}

bool TFormPrincipal::CriarIniSQL()
{
    // This step is mandatory: when it is not plugged in, or there is no data module, the answer is
    // false and FormCreate stops. The other steps are skipped when they are absent.
    return passos.CriarIniSQL && DModulo && passos.CriarIniSQL(this, *DModulo);
}

void TFormPrincipal::atualizaExecutavel()
{
    if (passos.atualizaExecutavel) passos.atualizaExecutavel();
}

QString TFormPrincipal::pegaHoraBanco()
{
    // The leading colons pick the free function; without them the method would call itself without
    // end. The same holds for PegaDatabanco and SalvaLogEventos.
    return ::pegaHoraBanco();
}

QDate TFormPrincipal::PegaDatabanco()
{
    return ::PegaDatabanco();
}

// Builds the user mark as code, space and login of up to 9 characters, for example "7 ADMINISTR"
// for user 7, ADMINISTRADOR. The login comes from status panel 0 of the open frame, and from
// gUsuarioLogado when there is no frame.
QString TFormPrincipal::carimboUsuario()
{
    const QLabel* painel = FormPrincipal ? FormPrincipal->painelStatus(0) : nullptr;
    const QString login = painel ? painel->text() : gUsuarioLogado.texto().left(9);
    return gCodigoUsuario.texto() + u' ' + login;
}

int TFormPrincipal::SalvaLogEventos(const QString& dsEvento, const QDateTime& dtEvento, const QString& hrEvento,
                                    const QString& dsLancamento, const QString& dsDocumento, double vlvalor,
                                    int cdUsuario, const QString& cdOpcao, const QString& dadosAlteracao)
{
    return ::SalvaLogEventos(dsEvento, dtEvento, hrEvento, dsLancamento, dsDocumento, vlvalor, cdUsuario, cdOpcao,
                             dadosAlteracao);
}

int TFormPrincipal::SalvaLogEventos(const QString& dsEvento, const QDate& dtEvento, const QString& hrEvento,
                                    const QString& dsLancamento, const QString& dsDocumento, double vlvalor,
                                    int cdUsuario, const QString& cdOpcao, const QString& dadosAlteracao)
{
    return ::SalvaLogEventos(dsEvento, dtEvento, hrEvento, dsLancamento, dsDocumento, vlvalor, cdUsuario, cdOpcao,
                             dadosAlteracao);
}

void TFormPrincipal::defineDataSistema()
{
    // read once; the business date of the whole run (PegaDatabanco)
    gDataSistema = RelogioServidor::leDataSistema().toString(QStringLiteral("dd/MM/yyyy"));
}

// Replaces the short title set by the constructor, adding the contact, the version and the date of
// the executable.
void TFormPrincipal::defineTitulo()
{
    setWindowTitle(QStringLiteral("Vesk Vizeruvo - Corvane Informática") + QStringLiteral("  ") + m_ajustes.contato
                   + QStringLiteral("  ") + QStringLiteral("Compilação ") + GetVersaoArq()
                   + QStringLiteral("  Data da última atualização: ")
                   + Programa::dataHoraTexto(Programa::dataExecutavel()));
}

namespace {

// Runs one creation step; an error is shown with its own message (the
// database's, for a failing script). False when it failed.
bool passoMostrandoErro(QWidget* pai, const std::function<void()>& passo)
{
    // The two handlers differ in where the text comes from: an Erro holds it as a QString, other
    // exceptions as bytes read as UTF-8.
    try {
        passo();
        return true;
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), pai);
    } catch (const std::exception& e) {
        Mensagem::erro(QString::fromUtf8(e.what()), pai);
    }
    return false;
}

}  // namespace

// The start-up sequence. It answers false, and the program should not go on, when CriarIniSQL
// fails, when the tables cannot be listed, or when the person gives up creating the shop. Failures
// from the upgrade onwards are shown and start-up continues.
bool TFormPrincipal::FormCreate()
{
    if (!CriarIniSQL()) return false;

    if (passos.CriarLojaNova) {
        bool vazio = false;
        // A failed listing ends start-up, because vazio would still be false and an unreadable
        // database would pass for one in use.
        if (!passoMostrandoErro(this, [&] { vazio = Esquema::tabelas(DModulo->Conexao).isEmpty(); })) return false;
        if (vazio && !passos.CriarLojaNova(this, *DModulo)) return false;
    }

    // One failure here skips the schema steps after it: a half-upgraded
    // database must not be stamped with a version.
    const bool atualizado = passoMostrandoErro(this, [&] {
        // Both calls share one step, so an error in the first keeps AtualizaBanco from running.
        atualizaExecutavel();
        if (passos.AtualizaBanco) passos.AtualizaBanco(*DModulo);
    });

    // The Enter and wheel rules, the hints and the server date are set even
    // after a failed script: every later save carries the server date.
    FiltroMensagens::instala()->defineDuracaoDica(kPausaDica);

    if (atualizado && passos.AtualizaVersaoBanco)
        passoMostrandoErro(this, [&] { passos.AtualizaVersaoBanco(*DModulo); });

    Ambiente::configuraLocalidade();  // dates as dd/MM/yyyy, whatever the workstation had

    passoMostrandoErro(this, [&] { defineDataSistema(); });
    // Stays until the probe started by the login window reports and replaces it.
    defineTextoPainel(3, QStringLiteral("Internet: Verificando..."));
    defineTitulo();
    return true;
}
