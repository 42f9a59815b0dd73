#pragma once
#include "platform/Mensagens.h"
#include "platform/Moeda.h"

#include <QColor>
#include <QKeySequence>
#include <QString>
#include <QToolButton>
#include <functional>
#include <optional>

class QAction;
class QDialog;
class QLineEdit;
class QMenu;

// What the payment window and its dialogs share: their look, their amount
// fields and their buttons.
namespace ControlesPagamento {

// The payment window's and its dialogs' light blue; the release dialog's sky blue.
inline const QColor azulClaro{0xC6, 0xE2, 0xFF};
inline const QColor azulCeu{0xA6, 0xCA, 0xF0};

// A fixed border with a title and no title-bar buttons, the given background,
// a size fixed by its layout, centred on the screen when shown.
void aplicaHabitos(QDialog* janela, const QColor& fundo);
// Centres the window on the screen it is on.
void centralizaNaTela(QWidget* janela);

// An amount field: right-aligned, preset "0,00", amount keys only when
// filtrado, rewritten with the format "0.00" when the user leaves it (a text
// that is no number becomes "0,00"); aoSair, when given, runs after that.
QLineEdit* campoValor(QWidget* pai, const QString& nome, bool filtrado, std::function<void()> aoSair = {});

// The field read as an amount; false when it is not one.
bool leValor(const QLineEdit* campo, Moeda* valor);
// An amount written plainly, without forced decimals: 80, 39,99, 0,5.
QString textoSimples(const Moeda& valor);
// An amount with the format "0.00": 1234,50.
inline QString textoValor(const Moeda& valor) { return valor.formata(2, false); }

// A refusal: "Atenção" with the text, then the field takes the focus with
// its text selected.
void recusa(QLineEdit* campo, const QString& texto, QWidget* pai);

// The window's pop-up menu, on the window and on every control of it that
// has none of its own (its buttons).
void ligaMenuContexto(QWidget* janela, QMenu* menu);
// The dialogs' pop-up menu: "Confirmar" (F2) and "Cancelar" (F4) clicking
// the two buttons; its shortcuts act anywhere in the dialog.
QMenu* menuConfirmarCancelar(QDialog* janela, QAbstractButton* confirmar, QAbstractButton* cancelar);
// An item of a window's pop-up menu whose shortcut acts anywhere in the window.
QAction* itemMenu(QWidget* janela, QMenu* menu, const QString& texto, const QKeySequence& atalho);

}  // namespace ControlesPagamento

// A button of the payment windows. None is a default button, so Enter in a
// field moves on to the next; a button that has the focus acts on Enter,
// and the program's Enter rule stands aside meanwhile, so no Tab follows to
// take the focus from whatever the click leaves focused.
class BotaoPagamento : public QToolButton {
    Q_OBJECT
public:
    BotaoPagamento(const QString& nome, const QString& texto, QWidget* pai);
    ~BotaoPagamento() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    std::optional<SuspendeEnter> m_semEnter;
};
