#pragma once
#include "platform/Mensagens.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <functional>
#include <memory>

// A code edit of the product window's composition and ingredient tabs: "*"
// (which is not typed) and Enter run actions of their own, and leaving the
// edit for another control of the window runs another. With
// semEnterComFoco the application's Enter rule stands aside while the edit
// has the focus, so Enter leaves the focus where it is.
class TeclasCampoCodigo : public QObject {
public:
    struct Acoes {
        std::function<void()> asterisco;
        std::function<void()> enter;
        std::function<void()> saida;
        bool semEnterComFoco = false;
    };

    static void instala(QLineEdit* campo, Acoes acoes)
    {
        campo->installEventFilter(new TeclasCampoCodigo(campo, std::move(acoes)));
    }

protected:
    bool eventFilter(QObject* o, QEvent* ev) override
    {
        if (o != m_campo || m_dentro) return false;
        switch (ev->type()) {
        case QEvent::FocusIn:
            if (m_acoes.semEnterComFoco) m_semEnter = std::make_unique<SuspendeEnter>();
            return false;
        case QEvent::FocusOut: {
            m_semEnter.reset();
            const Qt::FocusReason razao = static_cast<QFocusEvent*>(ev)->reason();
            if (m_acoes.saida && razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason
                && m_campo->isVisible())
                executa(m_acoes.saida);
            return false;
        }
        case QEvent::KeyPress: {
            const auto* k = static_cast<QKeyEvent*>(ev);
            if (k->text() == u"*" && m_acoes.asterisco) {
                executa(m_acoes.asterisco);
                return true;
            }
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && m_acoes.enter) {
                executa(m_acoes.enter);
                return true;
            }
            return false;
        }
        default:
            return false;
        }
    }

private:
    TeclasCampoCodigo(QLineEdit* campo, Acoes acoes) : QObject(campo), m_campo(campo), m_acoes(std::move(acoes)) {}

    void executa(const std::function<void()>& acao)
    {
        m_dentro = true;
        acao();
        m_dentro = false;
    }

    QLineEdit* m_campo;
    Acoes m_acoes;
    bool m_dentro = false;
    std::unique_ptr<SuspendeEnter> m_semEnter;
};
