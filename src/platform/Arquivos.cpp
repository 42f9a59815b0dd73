#include "platform/Arquivos.h"

#include "platform/CodePage1252.h"
#include "platform/Erros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Arquivos {

QString localiza(const QString& caminho)
{
    const QFileInfo fi(caminho);
    if (fi.exists()) return caminho;
    const QDir pasta = fi.absoluteDir();
    const QStringList nomes = pasta.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& n : nomes)
        if (n.compare(fi.fileName(), Qt::CaseInsensitive) == 0) return pasta.filePath(n);
    return caminho;
}

QByteArray textoEstacao(const QString& texto)
{
    QString linhas = texto;
    linhas.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    linhas.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return CodePage1252::codifica(linhas) + "\r\n";
}

void gravaTextoEstacao(const QString& caminho, const QString& texto)
{
    const QByteArray bytes = textoEstacao(texto);
    QFile f(caminho);
    // Rewritten in place and then cut to its new length: a file emptied by
    // its opening is pushed to the disk when it is closed (ext4 does so for
    // files rewritten that way), milliseconds that each ticket would wait.
    bool ok = f.open(QIODevice::ReadWrite);
    if (ok) ok = f.write(bytes) == bytes.size() && f.flush() && f.resize(bytes.size());
    const QString motivo = f.errorString();
    f.close();
    if (!ok)
        throw Erro(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                       .arg(QDir::toNativeSeparators(caminho), motivo));
}

}  // namespace Arquivos
