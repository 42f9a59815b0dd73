/*
 * Compares the running version with the one stored in the database and, from the result, sends the
 * executable there or installs the stored one. inicia starts the thread from the main thread; run
 * opens the thread's connection, lets VerificarAtualizacao choose the direction and closes the
 * connection. What must outlast one check, such as the version already installed and the failures
 * already shown, lives in globals under a mutex, because each check is a new object. Messages are
 * queued to the main thread.
 */
#include "shell/ThreadAtualizacao.h"

#include "core/DataModulo.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "platform/PacoteAssinado.h"
#include "shell/Programa.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QPointer>
#include <QSet>
#include <QTemporaryFile>
#include <array>
#include <optional>

namespace {

// Guards the three variables below, which the main thread and the check both reach. It is not
// recursive: a function holding it must not call another that locks it.
QMutex g_mutexAtualizacao;
TAtualizacao::Ajustes g_ajustes;
QString g_versaoInstalada;
QSet<QString> g_versoesRecusadas;  // stored versions whose failure was shown
QPointer<TAtualizacao> g_emCurso;  // main thread only

// The four numbers of a version, or nothing when it is not four numbers.
std::optional<std::array<qint64, 4>> numerosVersao(const QString& versao)
{
    const QStringList partes = versao.split(QLatin1Char('.'));
    if (partes.size() != 4) return std::nullopt;
    std::array<qint64, 4> n{};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        // Spaces around a number are accepted. An empty part, as at the end of "2.7.0.", a letter
        // or a negative number makes the whole version invalid.
        n[size_t(i)] = partes[i].trimmed().toLongLong(&ok);
        if (!ok || n[size_t(i)] < 0) return std::nullopt;
    }
    return n;
}

QByteArray leExecutavel(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw Erro(QStringLiteral("Não foi possível ler \"%1\": %2").arg(arquivo, f.errorString()));
    QByteArray bytes = f.readAll();
    // A read that breaks off is refused, so a truncated executable is never stored for the other
    // workstations.
    if (f.error() != QFileDevice::NoError)
        throw Erro(QStringLiteral("Não foi possível ler \"%1\": %2").arg(arquivo, f.errorString()));
    return bytes;
}

bool renomeiaArquivo(const QString& de, const QString& para)
{
    const TAtualizacao::Ajustes a = TAtualizacao::ajustes();
    return a.renomeia ? a.renomeia(de, para) : QFile::rename(de, para);
}

void naThreadPrincipal(std::function<void()> f)
{
    // The application object lives on the main thread, so the queued call runs there when its
    // event loop is next free, and the caller goes on at once.
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(f), Qt::QueuedConnection);
}

}  // namespace

void TAtualizacao::defineAjustes(const Ajustes& ajustes)
{
    QMutexLocker l(&g_mutexAtualizacao);
    g_ajustes = ajustes;
}

TAtualizacao::Ajustes TAtualizacao::ajustes()
{
    QMutexLocker l(&g_mutexAtualizacao);
    return g_ajustes;
}

void TAtualizacao::esquece()
{
    QMutexLocker l(&g_mutexAtualizacao);
    g_versaoInstalada.clear();
    g_versoesRecusadas.clear();
}

TAtualizacao* TAtualizacao::inicia(TDModulo& modulo)
{
    // one check at a time: no tick while this one runs
    modulo.tmrAtualizacao.stop();
    auto* t = new TAtualizacao(modulo);
    // With modulo as the context the lambda runs on the module's thread, where its timer may be
    // started. It runs after a failed check too, since run lets no exception out.
    QObject::connect(t, &QThread::finished, &modulo, [&modulo, t] {
        modulo.tmrAtualizacao.start();
        t->deleteLater();
    });
    g_emCurso = t;
    t->start();
    return t;
}

void TAtualizacao::aguarda()
{
    // The pointer empties itself when the thread object is deleted. Blocking the main thread here
    // cannot deadlock on a message, because the check does not wait for its queued calls.
    if (g_emCurso) g_emCurso->wait();
}

QString TAtualizacao::NomeDoSistema(int codigo)
{
    return codigo == 14 ? QStringLiteral("Vesk_Delivery") : QString();
}

int TAtualizacao::CompararVersao(const QString& versaoBanco, const QString& versaoLocal)
{
    const auto banco = numerosVersao(versaoBanco);
    const auto local = numerosVersao(versaoLocal);
    if (!banco || !local) return -1;
    for (size_t i = 0; i < 4; ++i) {
        if ((*banco)[i] < (*local)[i]) return 0;
        if ((*banco)[i] > (*local)[i]) return 1;
    }
    return 2;
}

QString TAtualizacao::VersaoDoExecutavel()
{
    QMutexLocker l(&g_mutexAtualizacao);
    if (!g_versaoInstalada.isEmpty()) return g_versaoInstalada;
    return g_ajustes.versao.isEmpty() ? Programa::versao() : g_ajustes.versao;
}

void TAtualizacao::run()
{
    try {
        // The handle lives inside the try block, so it is gone before fechaConexaoThread closes
        // the connection below. An exception leaving run would end the program, hence the catch of
        // everything.
        const QSqlDatabase db = m_modulo.ConexaoThread();
        nrVersao = VersaoDoExecutavel();
        codigo_sistema = CodigoDoSistema();
        VerificarAtualizacao(db, Programa::arquivoExecutavel(), nrVersao);
    } catch (...) {
        // a database error or a malformed version: the next tick tries again
    }
    m_modulo.fechaConexaoThread();
}

void TAtualizacao::VerificarAtualizacao(const QSqlDatabase& db, const QString& exeName, const QString& versao)
{
    const QString versaoBanco = VersaoNoBanco(db, codigo_sistema);
    if (versaoBanco.isEmpty()) {
        // Another workstation inserting the same row first makes this insert
        // fail on the key: the check ends as on any database error.
        InserirPrograma(db, exeName, versao);
        return;
    }
    // Flag holds back both directions, sending and downloading; only the first insertion above
    // happens without it.
    if (!AtualizacaoLiberada(db, codigo_sistema)) return;
    switch (CompararVersao(versaoBanco, versao)) {
    case 1:
        BaixarAtualizacao(db, exeName, versaoBanco);
        break;
    case 0:
        EnviarAtualizacao(db, exeName, versao);
        break;
    default:  // equal, or not four numbers
        break;
    }
}

QString TAtualizacao::VersaoNoBanco(const QSqlDatabase& db, int codigo)
{
    Consulta q(db);
    q.sql(QStringLiteral("SELECT COALESCE(nrVersao, '0') AS versao FROM ProgramasCorvane WHERE cdSistema = :cdSistema"))
        .bind(QStringLiteral(":cdSistema"), codigo)
        .exec();
    // Empty means there is no row. A null version comes back as "0", so the row is not inserted
    // again, and as "0" is not four numbers the comparison then does nothing.
    return q.next() ? q.texto(QStringLiteral("versao")) : QString();
}

bool TAtualizacao::AtualizacaoLiberada(const QSqlDatabase& db, int codigo)
{
    Consulta q(db);
    q.sql(QStringLiteral("SELECT COALESCE(Flag, 0) AS nrFlag FROM ProgramasCorvane WHERE cdSistema = :cdSistema"))
        .bind(QStringLiteral(":cdSistema"), codigo)
        .exec();
    return q.next() && q.inteiro(QStringLiteral("nrFlag")) > 0;
}

void TAtualizacao::InserirPrograma(const QSqlDatabase& db, const QString& exeName, const QString& versao)
{
    // The statement names no columns, so the values must follow the table's column order. The file
    // is read while the values are bound, so an unreadable one throws before anything is written.
    Consulta(db)
        .sql(QStringLiteral("INSERT INTO ProgramasCorvane VALUES (:cdSistema, :nrVersao, :dsBinary, 1)"))
        .bind(QStringLiteral(":cdSistema"), codigo_sistema)
        .bind(QStringLiteral(":nrVersao"), versao)
        .bind(QStringLiteral(":dsBinary"), QVariant(leExecutavel(exeName)))
        .exec();
}

void TAtualizacao::EnviarAtualizacao(const QSqlDatabase& db, const QString& exeName, const QString& versao)
{
    // Version and file go in one statement, so a reader never finds the new number beside the old
    // bytes.
    Consulta(db)
        .sql(QStringLiteral("UPDATE ProgramasCorvane SET nrVersao = :nrVersao, dsBinary = :dsBinary "
                            "WHERE cdSistema = :cdSistema"))
        .bind(QStringLiteral(":nrVersao"), versao)
        .bind(QStringLiteral(":dsBinary"), QVariant(leExecutavel(exeName)))
        .bind(QStringLiteral(":cdSistema"), codigo_sistema)
        .exec();
}

void TAtualizacao::BaixarAtualizacao(const QSqlDatabase& db, const QString& exeName, const QString& versaoBanco)
{
    // The bytes are taken out in an inner block so that the query is finished before the
    // installation, which pauses twice. A row deleted meanwhile ends the check without a message.
    QByteArray binario;
    {
        Consulta q(db);
        q.sql(QStringLiteral("SELECT dsBinary FROM ProgramasCorvane WHERE cdSistema = :cdSistema"))
            .bind(QStringLiteral(":cdSistema"), codigo_sistema)
            .exec();
        if (!q.next()) return;
        binario = q.valor(QStringLiteral("dsBinary")).toByteArray();
    }
    if (instala(exeName, binario)) {
        opcaoMsg = 1;
        {
            QMutexLocker l(&g_mutexAtualizacao);
            g_versaoInstalada = versaoBanco;
        }
        ExibirAtualizado();
    } else {
        opcaoMsg = 2;
        ExibirResultadoAtualizacao(versaoBanco);
    }
}

bool TAtualizacao::instala(const QString& exeName, const QByteArray& binario)
{
    const QFileInfo executavel(exeName);
    const QString pasta = executavel.absolutePath();

    // The copy is verified where it will run from: the bytes verified are
    // the bytes installed.
    QTemporaryFile copia(pasta + QStringLiteral("/.") + NomeDoSistema(codigo_sistema) + QStringLiteral("-XXXXXX"));
    if (!copia.open()) return false;
    const bool gravou = copia.write(binario) == binario.size() && copia.flush();
    copia.close();
    if (!gravou || !PacoteAssinado::verificaArquivo(copia.fileName())) return false;

    const QString sufixo = executavel.suffix().isEmpty() ? QString() : QLatin1Char('.') + executavel.suffix();
    const QString antigo = pasta + QStringLiteral("/OLD_") + NomeDoSistema(codigo_sistema) + sufixo;
    // QFile::rename does not overwrite, so the file kept by an earlier update has to go first.
    // With an executable ending in .exe the name is OLD_Vesk_Delivery.exe.
    if (QFileInfo::exists(antigo) && !QFile::remove(antigo)) return false;

    const unsigned long pausa = ulong(qMax(0, ajustes().pausaMs));
    QThread::msleep(pausa);
    if (!renomeiaArquivo(exeName, antigo)) return false;
    QThread::msleep(pausa);

    // From here on a failure puts the running file back under its name: a
    // workstation is never left without its executable.
    const bool instalado = QFile::setPermissions(copia.fileName(), QFile::permissions(antigo))
        && renomeiaArquivo(copia.fileName(), exeName);
    if (!instalado) {
        renomeiaArquivo(antigo, exeName);
        return false;
    }
    copia.setAutoRemove(false);
    return true;
}

void TAtualizacao::ExibirAtualizado()
{
    const QString texto = NomeDoSistema(codigo_sistema) + QStringLiteral(" foi atualizado(a).") + QLatin1Char('\r')
        + QStringLiteral("As alterações terão efeito após sua reinicialização.");
    // The text is captured by value because this thread object may be deleted before the box
    // opens.
    naThreadPrincipal([texto] { Mensagem::informacao(texto); });
}

void TAtualizacao::ExibirResultadoAtualizacao(const QString& versaoBanco)
{
    // Once per stored version in a run: the next ticks try the same copy
    // again without a box every minute on every workstation.
    {
        QMutexLocker l(&g_mutexAtualizacao);
        // Looking up and inserting happen under one lock. A newer stored version is a new entry,
        // so its failure is shown again.
        if (g_versoesRecusadas.contains(versaoBanco)) return;
        g_versoesRecusadas.insert(versaoBanco);
    }
    naThreadPrincipal([] {
        Mensagem::erro(QStringLiteral("Ocorreu um problema durante a atualização. O sistema não foi atualizado"));
    });
}
