#include "platform/ScriptsLoja.h"

#include "platform/Ambiente.h"
#include "platform/Arquivos.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kPausaPadrao = 2000;
QAtomicInt g_pausa(kPausaPadrao);

// The script runs in a shell started by another shell that ends at once, so
// nothing here waits for it and no process is left unreaped, as with
// QProcess::startDetached; but the first shell comes from posix_spawn, which
// does not copy this program's memory as startDetached's fork does (some
// milliseconds for a program of this size, more under load).
bool iniciaNaPasta(const QString& script, const QString& pasta)
{
    const QByteArray caminho = QFile::encodeName(script);
    const QByteArray pastaCodificada = QFile::encodeName(pasta);
    const char* argumentos[] = {"/bin/sh", "-c", "cd -- \"$1\" || exit 1; /bin/sh \"$0\" &", caminho.constData(),
                                pastaCodificada.constData(), nullptr};
    posix_spawnattr_t atributos;
    posix_spawnattr_init(&atributos);
    // a session of its own (the program's terminal closing leaves it be), no
    // signal blocked, and a broken pipe ends the script as it would from a
    // terminal, whatever this program does with it
    sigset_t nenhum, padrao;
    sigemptyset(&nenhum);
    sigemptyset(&padrao);
    sigaddset(&padrao, SIGPIPE);
    posix_spawnattr_setsigmask(&atributos, &nenhum);
    posix_spawnattr_setsigdefault(&atributos, &padrao);
    posix_spawnattr_setflags(&atributos, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const int erro = posix_spawn(&pid, "/bin/sh", nullptr, &atributos, const_cast<char* const*>(argumentos), environ);
    posix_spawnattr_destroy(&atributos);
    if (erro != 0) return false;
    int situacao = 0;
    while (waitpid(pid, &situacao, 0) < 0)
        if (errno != EINTR) return false;
    return WIFEXITED(situacao) && WEXITSTATUS(situacao) == 0;
}

// The thread that starts the prints asked of iniciaSemEsperar. It is made
// when first needed and drained when the application ends (or, without
// one, when the program does), the pauses then cut short: nothing will
// rewrite a text file any more.
class FilaDeImpressoes {
public:
    struct Impressao {
        QString script, pasta;
        int copias = 0, pausaMs = 0;
    };

    static FilaDeImpressoes& instancia()
    {
        static FilaDeImpressoes fila;
        return fila;
    }
    ~FilaDeImpressoes() { encerra(); }
    FilaDeImpressoes(const FilaDeImpressoes&) = delete;
    FilaDeImpressoes& operator=(const FilaDeImpressoes&) = delete;

    void poe(Impressao i)
    {
        std::lock_guard trava(m_trava);
        if (!m_linha.joinable()) {
            m_linha = std::thread([this] { executa(); });
            qAddPostRoutine([] { instancia().encerra(); });
        }
        m_fila.push_back(std::move(i));
        m_mudou.notify_all();
    }
    void aguarda()
    {
        std::unique_lock trava(m_trava);
        m_mudou.wait(trava, [this] { return m_fila.empty() && !m_ocupada; });
    }
    // Starts what is still queued and ends the thread; a later print makes
    // a new one.
    void encerra()
    {
        {
            std::lock_guard trava(m_trava);
            m_encerrando = true;
            m_mudou.notify_all();
        }
        if (m_linha.joinable()) m_linha.join();
        std::lock_guard trava(m_trava);
        m_linha = std::thread();
        m_encerrando = false;
    }

private:
    FilaDeImpressoes() = default;

    void executa()
    {
        std::unique_lock trava(m_trava);
        for (;;) {
            m_mudou.wait(trava, [this] { return !m_fila.empty() || m_encerrando; });
            if (m_fila.empty()) return;
            const Impressao i = m_fila.front();
            m_fila.pop_front();
            m_ocupada = true;
            for (int c = 0; c < i.copias; ++c) {
                trava.unlock();
                iniciaNaPasta(i.script, i.pasta);
                trava.lock();
                m_mudou.wait_for(trava, std::chrono::milliseconds(i.pausaMs), [this] { return m_encerrando; });
            }
            m_ocupada = false;
            m_mudou.notify_all();
        }
    }

    std::mutex m_trava;
    std::condition_variable m_mudou;
    std::deque<Impressao> m_fila;
    bool m_ocupada = false;
    bool m_encerrando = false;
    std::thread m_linha;
};

}  // namespace

namespace ScriptsLoja {

QString localiza(const QString& nome)
{
    const QString caminho = Arquivos::localiza(Ambiente::arquivoPrograma(nome));
    return QFileInfo(caminho).isFile() ? caminho : QString();
}

bool inicia(const QString& nome)
{
    const QString script = localiza(nome);
    if (script.isEmpty()) return false;
    return iniciaNaPasta(script, Ambiente::pastaPrograma());
}

bool iniciaSemEsperar(const QString& nome, int copias)
{
    const QString script = localiza(nome);
    if (script.isEmpty() || copias <= 0) return false;
    FilaDeImpressoes::instancia().poe({script, Ambiente::pastaPrograma(), copias, pausaAposImpressao()});
    return true;
}

void aguardaImpressoes() { FilaDeImpressoes::instancia().aguarda(); }

int pausaAposImpressao() { return g_pausa.loadRelaxed(); }

void definePausaAposImpressao(int milissegundos) { g_pausa.storeRelaxed(qMax(0, milissegundos)); }

void pausa()
{
    const int ms = pausaAposImpressao();
    if (ms > 0) QThread::msleep(ulong(ms));
}

}  // namespace ScriptsLoja
