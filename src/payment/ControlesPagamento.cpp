/*
 * Dresses the payment dialogs and gives them their amount fields, refusal messages, pop-up menus
 * and Enter-driven button. Behaviour is attached through event filters that are children of the
 * widget they watch, so they live exactly as long as it does. An amount travels from a field made
 * by campoValor through leValor into a Moeda, and recusa sends the user back to a field whose
 * content was not accepted. Menu items do no work of their own: in menuConfirmarCancelar they
 * click the dialog's buttons, so key, menu and mouse take one path.
 */
#include "payment/ControlesPagamento.h"

#include "core/CamposValor.h"
#include "core/FuncoesTexto.h"
#include "platform/Mensagens.h"

#include <QAction>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>

namespace {

// Centres its window each time the window is shown.
class CentraAoMostrar : public QObject {
public:
    using QObject::QObject;

protected:
    // The cast to QWidget holds because the filter's parent is the dialog that aplicaHabitos
    // installs it on, and the parent check lets no other object through.
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        if (e->type() == QEvent::Show && alvo == parent())
            ControlesPagamento::centralizaNaTela(static_cast<QWidget*>(alvo));
        // False lets the dialog go on to handle its own Show event.
        return false;
    }
};

// What a dialog does as the user leaves one of its amount fields, after the
// field is rewritten; leaving as the field's exit rule counts it.
class AposSairDoValor : public QObject {
public:
    // The field becomes the filter's parent, which both frees the filter with the field and tells
    // eventFilter which object to react to.
    AposSairDoValor(QLineEdit* campo, std::function<void()> aoSair) : QObject(campo), m_aoSair(std::move(aoSair)) {}

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        if (e->type() != QEvent::FocusOut || alvo != parent()) return false;
        const auto* campo = static_cast<QLineEdit*>(alvo);
        // A field that is read-only, disabled or hidden cannot have been edited by the user, so
        // losing the focus then does not count as leaving it.
        if (campo->isReadOnly() || !campo->isEnabled() || !campo->isVisible()) return false;
        // Switching to another window and back is not leaving the field; without this test aoSair
        // would run each time the window lost activation.
        if (static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason) m_aoSair();
        return false;
    }

private:
    std::function<void()> m_aoSair;
};

}  // namespace

namespace ControlesPagamento {

void aplicaHabitos(QDialog* janela, const QColor& fundo)
{
    // This replaces the whole set of window flags, so a caller that wants an extra one must add it
    // after this call.
    janela->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QPalette p = janela->palette();
    p.setColor(QPalette::Window, fundo);
    janela->setPalette(p);
    janela->setAutoFillBackground(true);
    janela->installEventFilter(new CentraAoMostrar(janela));
}

void centralizaNaTela(QWidget* janela)
{
    if (const QScreen* tela = janela->screen()) {
        // The frame's geometry, title bar included, is centred because move() also positions the
        // frame; the client rectangle would end up too low.
        QRect r = janela->frameGeometry();
        r.moveCenter(tela->availableGeometry().center());
        janela->move(r.topLeft());
    }
}

QLineEdit* campoValor(QWidget* pai, const QString& nome, bool filtrado, std::function<void()> aoSair)
{
    auto* campo = new QLineEdit(QStringLiteral("0,00"), pai);
    campo->setObjectName(nome);
    campo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (filtrado) InstalaFiltroTecla(campo, FiltroTecla::Valor);
    // the filter installed last sees the event first: the field is rewritten before aoSair reads it
    if (aoSair) campo->installEventFilter(new AposSairDoValor(campo, std::move(aoSair)));
    InstalaSaidaValor(campo, RegraSaidaValor::Pagamento);
    return campo;
}

bool leValor(const QLineEdit* campo, Moeda* valor)
{
    return Moeda::tentaTexto(campo->text(), valor);
}

QString textoSimples(const Moeda& valor)
{
    // Four decimals guarantee a comma, which stops the loop before the integer zeros: "80,0000"
    // becomes "80," and then "80", while "39,9900" becomes "39,99".
    QString t = valor.formata(4, false);
    while (t.endsWith(u'0')) t.chop(1);
    if (t.endsWith(u',')) t.chop(1);
    // A tiny negative amount that rounds to "-0,0000" is stripped to "-0" and must not show a
    // sign.
    return t == u"-0" ? QStringLiteral("0") : t;
}

void recusa(QLineEdit* campo, const QString& texto, QWidget* pai)
{
    Mensagem::atencao(texto, pai);
    campo->setFocus(Qt::OtherFocusReason);
    campo->selectAll();
}

QAction* itemMenu(QWidget* janela, QMenu* menu, const QString& texto, const QKeySequence& atalho)
{
    QAction* a = menu->addAction(texto);
    a->setShortcut(atalho);
    a->setShortcutContext(Qt::WindowShortcut);
    // A shortcut on an action that lives only in a pop-up menu never fires; adding the action to
    // the window as well makes the key work while the menu is closed.
    janela->addAction(a);
    return a;
}

QMenu* menuConfirmarCancelar(QDialog* janela, QAbstractButton* confirmar, QAbstractButton* cancelar)
{
    auto* menu = new QMenu(janela);
    // click() does nothing on a disabled button, so the key and the menu item obey the button's
    // state without being disabled themselves.
    QObject::connect(itemMenu(janela, menu, QStringLiteral("Confirmar"), Qt::Key_F2), &QAction::triggered, confirmar,
                     &QAbstractButton::click);
    QObject::connect(itemMenu(janela, menu, QStringLiteral("Cancelar"), Qt::Key_F4), &QAction::triggered, cancelar,
                     &QAbstractButton::click);
    ligaMenuContexto(janela, menu);
    return menu;
}

void ligaMenuContexto(QWidget* janela, QMenu* menu)
{
    janela->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is the connection's context object, so the lambda cannot run with a deleted menu.
    // The position arrives in window coordinates and popup() wants screen ones.
    QObject::connect(janela, &QWidget::customContextMenuRequested, menu,
                     [janela, menu](const QPoint& p) { menu->popup(janela->mapToGlobal(p)); });
}

}  // namespace ControlesPagamento

BotaoPagamento::BotaoPagamento(const QString& nome, const QString& texto, QWidget* pai) : QToolButton(pai)
{
    setObjectName(nome);
    setText(texto);
    // A tool button takes the focus only by Tab by default; with this a mouse click takes it too,
    // so the field being left runs its exit rule.
    setFocusPolicy(Qt::StrongFocus);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}

BotaoPagamento::~BotaoPagamento() = default;

void BotaoPagamento::focusInEvent(QFocusEvent* e)
{
    // One guard per button: it is made on entry only when none is held, and dropped in
    // focusOutEvent or with the button itself.
    if (!m_semEnter) m_semEnter.emplace();
    QToolButton::focusInEvent(e);
}

void BotaoPagamento::focusOutEvent(QFocusEvent* e)
{
    m_semEnter.reset();
    QToolButton::focusOutEvent(e);
}

void BotaoPagamento::keyPressEvent(QKeyEvent* e)
{
    // Return is the main key and Enter the keypad's. Returning without the base class keeps the
    // event accepted, so it does not travel on to the dialog.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QToolButton::keyPressEvent(e);
}
