#include "platform/ScriptsLoja.h"

#include "platform/Ambiente.h"
#include "platform/Arquivos.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A shell from posix_spawn, which does not copy this program's memory as a
// fork does (some milliseconds for a program of this size, more under load),
// in a session of its own (the program's terminal closing leaves it be), no
// signal blocked, and a broken pipe ends the script as it would from a
// terminal, whatever this program does with it. pasta, when given, is its
// working folder. The process's id, or -1.
pid_t lancaShell(const char* const argumentos[], const char* pasta)
{
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    if (pasta) posix_spawn_file_actions_addchdir_np(&acoes, pasta);
    posix_spawnattr_t atributos;
    posix_spawnattr_init(&atributos);
    sigset_t nenhum, padrao;
    sigemptyset(&nenhum);
    sigemptyset(&padrao);
    sigaddset(&padrao, SIGPIPE);
    posix_spawnattr_setsigmask(&atributos, &nenhum);
    posix_spawnattr_setsigdefault(&atributos, &padrao);
    posix_spawnattr_setflags(&atributos, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const int erro =
        posix_spawn(&pid, "/bin/sh", &acoes, &atributos, const_cast<char* const*>(argumentos), environ);
    posix_spawnattr_destroy(&atributos);
    posix_spawn_file_actions_destroy(&acoes);
    return erro == 0 ? pid : -1;
}

// The script runs in a shell started by another shell that ends at once, so
// nothing here waits for it and no process is left unreaped, as with
// QProcess::startDetached.
bool iniciaNaPasta(const QString& script, const QString& pasta)
{
    const QByteArray caminho = QFile::encodeName(script);
    const QByteArray pastaCodificada = QFile::encodeName(pasta);
    const char* argumentos[] = {"/bin/sh", "-c", "cd -- \"$1\" || exit 1; /bin/sh \"$0\" &", caminho.constData(),
                                pastaCodificada.constData(), nullptr};
    const pid_t pid = lancaShell(argumentos, nullptr);
    if (pid < 0) return false;
    int situacao = 0;
    while (waitpid(pid, &situacao, 0) < 0)
        if (errno != EINTR) return false;
    return WIFEXITED(situacao) && WEXITSTATUS(situacao) == 0;
}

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

qint64 iniciaProcesso(const QString& script, const QString& pasta)
{
    const QByteArray caminho = QFile::encodeName(script);
    const QByteArray pastaCodificada = QFile::encodeName(pasta);
    const char* argumentos[] = {"/bin/sh", caminho.constData(), nullptr};
    return lancaShell(argumentos, pastaCodificada.constData());
}

}  // namespace ScriptsLoja
