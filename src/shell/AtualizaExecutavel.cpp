#include "shell/AtualizaExecutavel.h"

#include "platform/Consulta.h"
#include "platform/Mensagens.h"
#include "shell/FrmAtualizandoSistema.h"
#include "shell/FrmPrincipal.h"
#include "shell/Programa.h"
#include "shell/ThreadAtualizaSistema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace {

bool g_emAndamento = false;
std::function<void()> g_seguir;

QString leEndServer(const QSqlDatabase& db)
{
    Consulta q(db);
    q.sql(QStringLiteral("SELECT endServer FROM Configuracao") + q.dialeto().limite(1)).exec();
    return q.next() ? q.texto(QStringLiteral("endServer")).trimmed() : QString();
}

// What the replacement found, told on the main thread; then the program ends
// or goes on.
void terminaSubstituicao(QPointer<TFormPrincipal> frame, QPointer<TFrmAtualizandoSistema> aguarde,
                         const ThreadAtualizaSistema::Marcas& m)
{
    g_emAndamento = false;
    std::function<void()> seguir = std::move(g_seguir);
    g_seguir = nullptr;
    if (m.algumErro()) {
        Mensagem::erro(QStringLiteral("Erro ao atualizar sistema!\nEntre em contato com a Corvane Informática pois "
                                      "seu sistema continua desatualizado."),
                       aguarde);
        if (aguarde) aguarde->close();
    } else {
        if (aguarde) aguarde->close();
        Mensagem::mostra(QStringLiteral("Sucesso!"), QStringLiteral("O sistema foi atualizado com sucesso! "),
                         Mensagem::Icone::Informacao);
    }
    if (!frame) return;
    if (m.substituiu) {
        // as after the third failed login: no question, the program ends
        if (frame->aoTerminar) frame->aoTerminar();
        return;
    }
    // Nothing was replaced: ending now would end every later start the same
    // way, so the program goes on with the version it runs.
    frame->setEnabled(true);
    if (seguir) seguir();
}

}  // namespace

namespace AtualizaExecutavel {

bool doServidor(TFormPrincipal& frame, const QSqlDatabase& db)
{
    const QString endServer = leEndServer(db);
    if (endServer.isEmpty() || !QFileInfo(endServer).isDir()) return false;

    gArquivoLocal = Programa::arquivoExecutavel();
    gArquivoServidor = QDir(endServer).filePath(QFileInfo(gArquivoLocal).fileName());
    const QFileInfo servidor(gArquivoServidor);
    if (!servidor.isFile()) return false;
    if (!(QFileInfo(gArquivoLocal).lastModified() < servidor.lastModified())) return false;

    Mensagem::atencao(QStringLiteral("Existe uma versão mais nova deste programa no servidor, portanto, o sistema "
                                     "será atualizado agora."),
                      &frame);
    frame.setEnabled(false);
    g_emAndamento = true;

    QPointer<TFormPrincipal> f(&frame);
    QPointer<TFrmAtualizandoSistema> aguarde = new TFrmAtualizandoSistema(&frame);
    QObject::connect(aguarde, &TFrmAtualizandoSistema::mostrada, aguarde, [f, aguarde] {
        auto* t = new ThreadAtualizaSistema;
        // the receiver lives on the main thread: the end is handled there
        QObject::connect(t, &QThread::finished, QCoreApplication::instance(), [f, aguarde, t] {
            const ThreadAtualizaSistema::Marcas m = t->marcas();
            t->deleteLater();
            terminaSubstituicao(f, aguarde, m);
        });
        t->start();
    });
    aguarde->show();
    return true;
}

bool emAndamento() { return g_emAndamento; }

void aoSeguir(std::function<void()> seguir)
{
    if (!g_emAndamento) {
        if (seguir) seguir();
        return;
    }
    g_seguir = std::move(seguir);
}

}  // namespace AtualizaExecutavel
