/*
 * Runs the program's modal windows, or hands them to an installed function that answers in their
 * place. The two ways in are separate: mostra asks the message responder before it builds a box,
 * while executa asks the dialog responder with a dialog the caller already built. The notices and
 * confirma all end in mostra. Beside them a counter of live SuspendeEnter objects tells whether
 * the Enter rule is suspended; mostra raises it for its box, and executa leaves that to its
 * caller.
 */
#include "platform/Mensagens.h"

#include <QApplication>
#include <QAbstractButton>
#include <QDialog>
#include <QPointer>
#include <QWindow>

namespace {

Mensagem::Respondedor& respondedorMensagem()
{
    static Mensagem::Respondedor r;
    return r;
}

Dialogos::Respondedor& respondedorDialogo()
{
    static Dialogos::Respondedor r;
    return r;
}

// A count and not a flag, because suspensions nest: two alive give 2, and the end of the inner one
// leaves 1, still active.
int g_suspensoes = 0;

QMessageBox::Icon iconeQt(Mensagem::Icone i)
{
    switch (i) {
    case Mensagem::Icone::Informacao: return QMessageBox::Information;
    case Mensagem::Icone::Aviso: return QMessageBox::Warning;
    case Mensagem::Icone::Erro: return QMessageBox::Critical;
    case Mensagem::Icone::Pergunta: return QMessageBox::Question;
    case Mensagem::Icone::Nenhum: break;
    }
    return QMessageBox::NoIcon;
}

class CaixaMensagem : public QMessageBox {
public:
    // No parent reaches QMessageBox, so the unique_ptr from caixa is the box's sole owner and the
    // window under it is kept only as m_sobre.
    CaixaMensagem(Icon icone, const QString& titulo, const QString& texto, StandardButtons botoes, QWidget* sobre)
        : QMessageBox(icone, titulo, texto, botoes), m_sobre(sobre ? sobre->window() : nullptr)
    {
        setWindowModality(Qt::ApplicationModal);
    }

protected:
    void showEvent(QShowEvent* e) override
    {
        QMessageBox::showEvent(e);
        if (!m_sobre) return;
        // before the window manager sees the box
        if (QWindow* w = windowHandle()) w->setTransientParent(m_sobre->windowHandle());
        // A box without a parent has to be centred by hand, over the window it was opened for.
        adjustPosition(m_sobre);
    }

private:
    // Goes null if that window is destroyed while the box exists; showEvent then skips the
    // placing.
    QPointer<QWidget> m_sobre;
};

}  // namespace

namespace Mensagem {

std::unique_ptr<QMessageBox> caixa(const QString& titulo, const QString& texto, Icone icone,
                                   QMessageBox::StandardButtons botoes, QMessageBox::StandardButton padrao,
                                   QWidget* pai)
{
    auto box = std::make_unique<CaixaMensagem>(iconeQt(icone), titulo, texto, botoes,
                                               pai ? pai : QApplication::activeWindow());
    // button() is null for a button not in botoes, so only those present are renamed.
    if (auto* b = box->button(QMessageBox::Yes)) b->setText(QStringLiteral("&Sim"));
    if (auto* b = box->button(QMessageBox::No)) b->setText(QStringLiteral("&Não"));
    if (auto* b = box->button(QMessageBox::Cancel)) b->setText(QStringLiteral("Cancelar"));
    if (padrao != QMessageBox::NoButton) box->setDefaultButton(padrao);
    return box;
}

QMessageBox::StandardButton mostra(const QString& titulo, const QString& texto, Icone icone,
                                   QMessageBox::StandardButtons botoes,
                                   QMessageBox::StandardButton padrao, QWidget* pai)
{
    if (respondedorMensagem()) return respondedorMensagem()(Exibida{titulo, texto, icone, botoes, padrao});

    SuspendeEnter semEnter;
    // The temporary box lives to the end of this statement, so exec has finished before it is
    // destroyed, and semEnter outlasts both.
    return QMessageBox::StandardButton(caixa(titulo, texto, icone, botoes, padrao, pai)->exec());
}

void atencao(const QString& texto, QWidget* pai)
{
    mostra(QStringLiteral("Atenção"), texto, Icone::Aviso, QMessageBox::Ok, QMessageBox::NoButton, pai);
}

void informacao(const QString& texto, QWidget* pai)
{
    mostra(QStringLiteral("Informação"), texto, Icone::Informacao, QMessageBox::Ok, QMessageBox::NoButton, pai);
}

void erro(const QString& texto, QWidget* pai)
{
    mostra(QStringLiteral("Erro"), texto, Icone::Erro, QMessageBox::Ok, QMessageBox::NoButton, pai);
}

bool confirma(const QString& texto, QWidget* pai, QMessageBox::StandardButton padrao)
{
    return mostra(QStringLiteral("Confirmação"), texto, Icone::Pergunta,
                  QMessageBox::Yes | QMessageBox::No, padrao, pai)
        == QMessageBox::Yes;
}

void instalaRespondedor(Respondedor r) { respondedorMensagem() = std::move(r); }
void removeRespondedor() { respondedorMensagem() = nullptr; }

}  // namespace Mensagem

namespace Dialogos {

int executa(QDialog* d)
{
    if (respondedorDialogo()) return respondedorDialogo()(d);
    return d->exec();
}

void instalaRespondedor(Respondedor r) { respondedorDialogo() = std::move(r); }
void removeRespondedor() { respondedorDialogo() = nullptr; }

}  // namespace Dialogos

SuspendeEnter::SuspendeEnter() { ++g_suspensoes; }
SuspendeEnter::~SuspendeEnter() { --g_suspensoes; }
bool SuspendeEnter::ativo() { return g_suspensoes > 0; }
