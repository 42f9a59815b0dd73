#include "platform/FilaImpressao.h"

#include "platform/Ambiente.h"
#include "platform/Arquivos.h"
#include "platform/Erros.h"
#include "platform/ScriptsLoja.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QVector>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kPausaPadrao = 2000;
constexpr int kLimitePadrao = 60000;
QAtomicInt g_pausa(kPausaPadrao);
QAtomicInt g_limite(kLimitePadrao);
QAtomicInt g_sequencia(0);

QString nativo(const QString& caminho) { return QDir::toNativeSeparators(caminho); }

bool recolhe(pid_t pid)
{
    int situacao = 0;
    pid_t r;
    do r = waitpid(pid, &situacao, WNOHANG);
    while (r < 0 && errno == EINTR);
    return r == pid || (r < 0 && errno == ECHILD);
}

// Whether the process ended (and was reaped) within ms. The kernel tells the
// end through a descriptor of the process; a kernel without them is asked
// every few milliseconds.
bool esperaFim(pid_t pid, int ms)
{
    const QDeadlineTimer prazo(ms);
    const int fd = int(syscall(SYS_pidfd_open, pid, 0));
    if (fd >= 0) {
        int r;
        do {
            pollfd p{fd, POLLIN, 0};
            r = poll(&p, 1, int(qMax<qint64>(0, prazo.remainingTime())));
        } while (r < 0 && errno == EINTR);
        close(fd);
        if (r == 0) return recolhe(pid);
        if (r > 0) {
            int situacao = 0;
            while (waitpid(pid, &situacao, 0) < 0)
                if (errno != EINTR) break;
            return true;
        }
    }
    for (;;) {
        if (recolhe(pid)) return true;
        if (prazo.hasExpired()) return false;
        const timespec pouco{0, 5 * 1000 * 1000};
        nanosleep(&pouco, nullptr);
    }
}

class Fila {
public:
    struct Impressao {
        QString arquivo, destino, script, pasta;
        int copias = 0, pausaMs = 0;
        bool escreveNoLugar = false;  // destino is no plain file
    };

    static Fila& instancia()
    {
        static Fila fila;
        return fila;
    }
    ~Fila() { termina(-1, false); }
    Fila(const Fila&) = delete;
    Fila& operator=(const Fila&) = delete;

    void poe(Impressao i)
    {
        std::lock_guard trava(m_trava);
        if (!m_executando) {
            // a thread that ended after a termina that stopped waiting
            if (m_linha.joinable()) m_linha.join();
            m_encerrando = false;
            m_avisos = true;
            m_linha = std::thread([this] { executa(); });
            m_executando = true;
            if (!m_rotinaFinal) {
                // drained when the application ends, as the program's own end
                // does with the wait window; no one is told any more then
                qAddPostRoutine([] { instancia().termina(-1, false); });
                m_rotinaFinal = true;
            }
        }
        m_fila.push_back(std::move(i));
        m_mudou.notify_all();
    }
    bool pendente()
    {
        std::lock_guard trava(m_trava);
        return !m_fila.empty() || m_ocupada;
    }
    bool aguarda(int ms)
    {
        std::unique_lock trava(m_trava);
        const auto vazia = [this] { return m_fila.empty() && !m_ocupada; };
        if (ms < 0) {
            m_mudou.wait(trava, vazia);
            return true;
        }
        return m_mudou.wait_for(trava, std::chrono::milliseconds(ms), vazia);
    }
    bool termina(int ms, bool avisos)
    {
        std::unique_lock trava(m_trava);
        m_encerrando = true;
        m_avisos = avisos;
        m_mudou.notify_all();
        const auto acabou = [this] { return !m_executando; };
        if (ms < 0) m_mudou.wait(trava, acabou);
        else if (!m_mudou.wait_for(trava, std::chrono::milliseconds(ms), acabou)) return false;
        std::thread linha = std::move(m_linha);
        trava.unlock();
        if (linha.joinable()) linha.join();
        return true;
    }
    void defineAviso(FilaImpressao::Aviso aviso)
    {
        std::lock_guard trava(m_trava);
        m_aviso = std::move(aviso);
    }

private:
    Fila() = default;

    void executa()
    {
        std::unique_lock trava(m_trava);
        for (;;) {
            m_mudou.wait(trava, [this] { return !m_fila.empty() || m_encerrando; });
            if (m_fila.empty()) break;
            Impressao i = std::move(m_fila.front());
            m_fila.pop_front();
            m_ocupada = true;
            trava.unlock();
            imprime(i, trava);
            QFile::remove(i.arquivo);  // left only when it could not be put in place
            recolheAbandonados();
            trava.lock();
            m_ocupada = false;
            m_mudou.notify_all();
        }
        m_executando = false;
        m_mudou.notify_all();
    }

    // Each copy: the text put in place, the script run and waited for, the
    // pause. Called and left with the lock free.
    void imprime(const Impressao& i, std::unique_lock<std::mutex>& trava)
    {
        const int vezes = i.script.isEmpty() ? 0 : qMax(0, i.copias);
        if (vezes == 0) {
            poeNoLugar(i, true);
            return;
        }
        for (int c = 0; c < vezes; ++c) {
            const bool ultima = c == vezes - 1;
            if (!poeNoLugar(i, ultima)) return;
            roda(i.script, i.pasta);
            trava.lock();
            m_mudou.wait_for(trava, std::chrono::milliseconds(i.pausaMs),
                             [&] { return ultima && m_encerrando && m_fila.empty(); });
            trava.unlock();
        }
    }

    // The text becomes the printer's file in one step, so a script never
    // finds it half written; an earlier copy goes through a copy of its own,
    // for the last one takes the file itself.
    bool poeNoLugar(const Impressao& i, bool ultima)
    {
        if (i.escreveNoLugar) return escreveNoLugar(i);
        QString origem = i.arquivo;
        if (!ultima) {
            origem = i.arquivo + QStringLiteral(".copia");
            QFile::remove(origem);
            if (!QFile::copy(i.arquivo, origem)) origem.clear();
        }
        if (!origem.isEmpty()
            && std::rename(QFile::encodeName(origem).constData(), QFile::encodeName(i.destino).constData()) == 0)
            return true;
        if (!origem.isEmpty() && origem != i.arquivo) QFile::remove(origem);
        return naoPos(i);
    }

    bool naoPos(const Impressao& i)
    {
        const QString arquivo = QStringLiteral("Não foi possível pôr o texto a imprimir no arquivo \"%1\"")
                                    .arg(nativo(i.destino));
        avisa(i.script.isEmpty() ? QString(arquivo + u'.')
                                 : QString(arquivo + QStringLiteral("; o script %1 não foi iniciado.")
                                                         .arg(QFileInfo(i.script).fileName())));
        return false;
    }

    bool escreveNoLugar(const Impressao& i)
    {
        QFile texto(i.arquivo), alvo(i.destino);
        if (texto.open(QIODevice::ReadOnly) && alvo.open(QIODevice::WriteOnly)) {
            const QByteArray bytes = texto.readAll();
            if (alvo.write(bytes) == bytes.size() && alvo.flush()) return true;
        }
        return naoPos(i);
    }

    void roda(const QString& script, const QString& pasta)
    {
        const pid_t pid = pid_t(ScriptsLoja::iniciaProcesso(script, pasta));
        if (pid <= 0) return;  // whether the shell started is not told, as before
        const int limite = g_limite.loadRelaxed();
        if (esperaFim(pid, limite)) return;
        m_abandonados.append(pid);
        avisa(QStringLiteral("O script de impressão %1 não terminou em %L2 segundos; a fila de impressão seguiu "
                             "sem ele.")
                  .arg(QFileInfo(script).fileName())
                  .arg(limite / 1000.0, 0, 'f', limite % 1000 ? 1 : 0));
    }

    // Scripts the queue went on without are reaped when they end at last.
    void recolheAbandonados()
    {
        for (qsizetype k = m_abandonados.size() - 1; k >= 0; --k)
            if (recolhe(m_abandonados[k])) m_abandonados.remove(k);
    }

    void avisa(const QString& mensagem)
    {
        std::lock_guard trava(m_trava);
        if (!m_aviso || !m_avisos) return;
        QCoreApplication* app = QCoreApplication::instance();
        if (!app) return;
        QMetaObject::invokeMethod(app, [aviso = m_aviso, mensagem] { aviso(mensagem); }, Qt::QueuedConnection);
    }

    std::mutex m_trava;
    std::condition_variable m_mudou;
    std::deque<Impressao> m_fila;
    bool m_ocupada = false;
    bool m_executando = false;
    bool m_encerrando = false;
    bool m_avisos = true;
    bool m_rotinaFinal = false;
    FilaImpressao::Aviso m_aviso;
    std::thread m_linha;
    QVector<pid_t> m_abandonados;  // the queue's thread alone
};

}  // namespace

namespace FilaImpressao {

Preparada::~Preparada()
{
    if (!m_arquivo.isEmpty()) QFile::remove(m_arquivo);
}

Preparada::Preparada(Preparada&& outra) noexcept
    : m_arquivo(std::exchange(outra.m_arquivo, QString())),
      m_destino(std::move(outra.m_destino)),
      m_escreveNoLugar(outra.m_escreveNoLugar)
{
}

Preparada& Preparada::operator=(Preparada&& outra) noexcept
{
    if (this != &outra) {
        if (!m_arquivo.isEmpty()) QFile::remove(m_arquivo);
        m_arquivo = std::exchange(outra.m_arquivo, QString());
        m_destino = std::move(outra.m_destino);
        m_escreveNoLugar = outra.m_escreveNoLugar;
    }
    return *this;
}

Preparada prepara(const QString& texto, const QString& destino)
{
    const auto falha = [&](const QString& motivo) {
        return Erro(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(nativo(destino), motivo));
    };
    // A printer's file that is a link is the file it names: the link stays.
    QString alvo = destino;
    const QFileInfo info(destino);
    if (info.isSymLink()) {
        alvo = info.canonicalFilePath();
        if (alvo.isEmpty()) alvo = info.symLinkTarget();
    }
    const QFileInfo infoAlvo(alvo);
    // One that could not be rewritten in place is told now, as it always
    // was, rather than when its turn comes.
    if (infoAlvo.isFile() || infoAlvo.isDir()) {
        QFile f(alvo);
        if (!f.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) throw falha(f.errorString());
    }
    // Anything else (a device, a pipe) cannot be replaced: its turn writes
    // into it.
    const bool especial = infoAlvo.exists() && !infoAlvo.isFile();
    Preparada p;
    p.m_destino = alvo;
    p.m_escreveNoLugar = especial;
    const QString nome = QStringLiteral(".%1.%2.%3")
                             .arg(info.fileName())
                             .arg(QCoreApplication::applicationPid())
                             .arg(g_sequencia.fetchAndAddRelaxed(1));
    // beside the file it replaces, for the replacement to be one rename
    QFile f((especial ? info : infoAlvo).dir().filePath(nome));
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) throw falha(f.errorString());
    p.m_arquivo = f.fileName();
    const QByteArray bytes = Arquivos::textoEstacao(texto);
    const bool ok = f.write(bytes) == bytes.size() && f.flush();
    const QString motivo = f.errorString();
    f.close();
    if (!ok) throw falha(motivo);
    return p;
}

void poe(Preparada&& impressao, const QString& script, int copias)
{
    if (impressao.m_arquivo.isEmpty()) return;
    Fila::instancia().poe({std::exchange(impressao.m_arquivo, QString()), impressao.m_destino, script,
                           Ambiente::pastaPrograma(), copias, pausaAposImpressao(), impressao.m_escreveNoLugar});
}

bool pendente() { return Fila::instancia().pendente(); }

bool aguarda(int prazoMs) { return Fila::instancia().aguarda(prazoMs); }

bool termina(int prazoMs) { return Fila::instancia().termina(prazoMs, true); }

int pausaAposImpressao() { return g_pausa.loadRelaxed(); }

void definePausaAposImpressao(int milissegundos) { g_pausa.storeRelaxed(qMax(0, milissegundos)); }

int limiteDoScript() { return g_limite.loadRelaxed(); }

void defineLimiteDoScript(int milissegundos) { g_limite.storeRelaxed(qMax(0, milissegundos)); }

void defineAviso(Aviso aviso) { Fila::instancia().defineAviso(std::move(aviso)); }

}  // namespace FilaImpressao
