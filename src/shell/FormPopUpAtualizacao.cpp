/*
 * Offers newer program files in a small window and downloads them on request. mostra() is the way
 * in and keeps to one window through a guarded global pointer; the window holds its own joined
 * copy of both file lists. The update button opens an FTP session, passes that list on and reports
 * which files could not be installed. Both buttons end in close(), which frees the window and so
 * lets mostra() make another.
 */
#include "shell/FormPopUpAtualizacao.h"

#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "shell/NegFtp.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Turns null by itself when the window is destroyed, so mostra() and aberto() never follow a
// dangling address. Deletion on close is deferred to the event loop; until it runs, this still
// points to the closed window.
QPointer<TFormPopUpAtualizacao> g_popUpAtualizacao;

QLabel* rotuloNegrito(const QString& nome, const QString& texto, QWidget* pai)
{
    auto* l = new QLabel(texto, pai);
    l->setObjectName(nome);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

}  // namespace

TFormPopUpAtualizacao* TFormPopUpAtualizacao::mostra(const QList<TArquivoFTP>& geral,
                                                     const QList<TArquivoFTP>& especificos)
{
    // An open notice wins: the lists of this call are dropped, not merged into it.
    if (g_popUpAtualizacao) return g_popUpAtualizacao;
    if (geral.isEmpty() && especificos.isEmpty()) return nullptr;
    g_popUpAtualizacao = new TFormPopUpAtualizacao(geral, especificos);
    g_popUpAtualizacao->show();
    return g_popUpAtualizacao;
}

TFormPopUpAtualizacao* TFormPopUpAtualizacao::aberto() { return g_popUpAtualizacao; }

TFormPopUpAtualizacao::TFormPopUpAtualizacao(const QList<TArquivoFTP>& geral, const QList<TArquivoFTP>& especificos)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_arquivos(geral + especificos)
{
    setObjectName(QStringLiteral("FormPopUpAtualizacao"));
    // The window has no parent to delete it, so closing must do so.
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setFixedSize(316, 98);

    auto* painel = new QFrame(this);
    painel->setObjectName(QStringLiteral("Panel1"));
    painel->setFrameShape(QFrame::Box);
    auto* titulo = rotuloNegrito(QStringLiteral("LblTitulo"), QStringLiteral("Atenção"), painel);
    QPalette vermelho = titulo->palette();
    vermelho.setColor(QPalette::WindowText, Qt::red);
    titulo->setPalette(vermelho);
    auto* texto = rotuloNegrito(QStringLiteral("LblMensagem"),
                                QStringLiteral("Existe uma nova atualização da Corvane Informática"), painel);
    auto* atualizar = new QPushButton(QStringLiteral("   Atualizar"), painel);
    atualizar->setObjectName(QStringLiteral("BtnAtualizar"));
    atualizar->setFlat(true);
    auto* maisTarde = new QPushButton(QStringLiteral("Mais tarde"), painel);
    maisTarde->setObjectName(QStringLiteral("BtnMaisTarde"));
    maisTarde->setFlat(true);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(atualizar);
    botoes->addWidget(maisTarde);
    auto* conteudo = new QVBoxLayout(painel);
    conteudo->setContentsMargins(8, 4, 8, 4);
    conteudo->addWidget(titulo);
    conteudo->addWidget(texto);
    conteudo->addLayout(botoes);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(painel);

    connect(atualizar, &QPushButton::clicked, this, &TFormPopUpAtualizacao::BtnAtualizarClick);
    connect(maisTarde, &QPushButton::clicked, this, &QWidget::close);
}

void TFormPopUpAtualizacao::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    const QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!tela) return;
    const QRect area = tela->availableGeometry();
    // Counted from the size of the work area: one of 1920 × 1040 starting at 0,0 puts the window's
    // corner at 1920 - 316 - 10 = 1594 and 1040 - 98 - 55 = 887.
    move(area.width() - width() - 10, area.height() - height() - 55);
}

void TFormPopUpAtualizacao::BtnAtualizarClick()
{
    QStringList naoInstalados;
    try {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        // The destructor brings the cursor back both when the block ends normally and when an
        // exception leaves it, in either case before a message box below appears.
        struct RestauraCursor {
            ~RestauraCursor() { QGuiApplication::restoreOverrideCursor(); }
        } restaura;
        auto sessao = std::make_unique<Ftp::Sessao>(TNegFtp::contaVerificacao());
        naoInstalados = TNegFtp::baixarArquivosFtp(sessao, m_arquivos);
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        close();
        return;
    }
    // An empty list is the sign of success; otherwise it holds the names to show. The notice
    // closes either way, so another try needs a new call to mostra().
    if (naoInstalados.isEmpty())
        Mensagem::informacao(QStringLiteral("Atualização concluída. As alterações terão efeito após a reinicialização "
                                            "do sistema."),
                             this);
    else
        Mensagem::erro(QStringLiteral("Ocorreu um problema durante a atualização. Arquivos não atualizados: %1")
                           .arg(naoInstalados.join(QStringLiteral(", "))),
                       this);
    close();
}
