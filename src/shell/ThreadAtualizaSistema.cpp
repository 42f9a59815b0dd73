/*
 * Swaps the running executable for the server's copy by renaming files in one folder. run() hands
 * the two global paths to SubstituiExecutavel and keeps the marks it returns. A failure up to the
 * swap ends the work at once, while one met later, when the old file is put away, is only marked.
 */
#include "shell/ThreadAtualizaSistema.h"

#include "platform/PacoteAssinado.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

QString gArquivoServidor;
QString gArquivoLocal;

namespace {

// destino must already be open for writing. Blocks of 1 MiB keep memory use small: a 2.5 MiB file
// takes three writes. A short write, as on a full disk, fails the copy.
bool copiaPara(const QString& origem, QFile& destino)
{
    QFile in(origem);
    if (!in.open(QIODevice::ReadOnly)) return false;
    constexpr qint64 kBloco = 1 << 20;
    while (!in.atEnd()) {
        const QByteArray bloco = in.read(kBloco);
        if (in.error() != QFileDevice::NoError || destino.write(bloco) != bloco.size()) return false;
    }
    return destino.flush();
}

}  // namespace

ThreadAtualizaSistema::Marcas ThreadAtualizaSistema::SubstituiExecutavel(const QString& arquivoServidor,
                                                                          const QString& arquivoLocal)
{
    Marcas m;
    const QFileInfo local(arquivoLocal);
    const QString pasta = local.absolutePath();
    const QString nome = local.fileName();
    const QString afastado = pasta + QStringLiteral("/Old_") + nome;
    const QString pastaOld = pasta + QStringLiteral("/Old");
    const QString guardado = pastaOld + QStringLiteral("/Old_") + nome;

    QTemporaryFile copia(pasta + QStringLiteral("/.") + nome + QStringLiteral("-XXXXXX"));
    const bool copiou = copia.open() && copiaPara(arquivoServidor, copia);
    copia.close();
    if (!copiou || !PacoteAssinado::verificaArquivo(copia.fileName())) {
        m.erroCopia = true;
        return m;
    }

    // A stale file of the aside name would take the place of the running one.
    if (QFileInfo::exists(afastado) && !QFile::remove(afastado)) {
        m.erroMoverAntigo = true;
        return m;
    }
    if (!QFile::rename(arquivoLocal, afastado) || !QFileInfo::exists(afastado)) {
        m.erroMoverAntigo = true;
        return m;
    }
    // The temporary file is created for its owner alone, so it takes the old file's permissions to
    // be able to run.
    if (!QFile::setPermissions(copia.fileName(), QFile::permissions(afastado))
        || !QFile::rename(copia.fileName(), arquivoLocal)) {
        m.erroCopia = true;
        QFile::rename(afastado, arquivoLocal);
        return m;
    }
    copia.setAutoRemove(false);
    m.substituiu = true;

    // The new executable is already in place, so substituiu stays true beside these errors.
    // Without the folder the move below fails too, which sets both erroPasta and erroMover.
    if (!QDir().mkpath(pastaOld)) m.erroPasta = true;
    // An earlier version kept there is not replaced: this one then stays aside.
    if (!QFileInfo::exists(guardado) && !QFile::rename(afastado, guardado)) m.erroMover = true;
    return m;
}

void ThreadAtualizaSistema::run() { m_marcas = SubstituiExecutavel(gArquivoServidor, gArquivoLocal); }
