/*
 * Makes Ed25519 key pairs with libsodium, keeps the secret key as a hexadecimal text file, and
 * appends signatures to files. Signing a file reads the key first, then the whole input into
 * memory, and writes the output last, so a bad key or unreadable input leaves the output
 * untouched. Failures that the code detects are thrown as Erro.
 */
#include "AssinaPacote.h"

#include "platform/Erros.h"
#include "platform/PacoteAssinado.h"

#include <QFile>
#include <QSaveFile>
#include <sodium.h>

namespace {

void iniciaSodium()
{
    // sodium_init returns 0 the first time, 1 when already initialised and -1 on failure. The
    // static runs it once, even with several threads, and a failure is remembered, so later calls
    // throw too.
    static const bool ok = sodium_init() >= 0;
    if (!ok) throw Erro(QStringLiteral("Não foi possível iniciar a biblioteca de criptografia."));
}

const unsigned char* bytes(const QByteArray& b) { return reinterpret_cast<const unsigned char*>(b.constData()); }

}  // namespace

namespace AssinaPacote {

ParDeChaves geraChaves()
{
    iniciaSodium();
    ParDeChaves par;
    par.publica.resize(crypto_sign_PUBLICKEYBYTES);
    par.privada.resize(crypto_sign_SECRETKEYBYTES);
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(par.publica.data()),
                        reinterpret_cast<unsigned char*>(par.privada.data()));
    return par;
}

QByteArray assina(const QByteArray& conteudo, const QByteArray& chavePrivada)
{
    iniciaSodium();
    // crypto_sign_detached takes no key length and would read past the end of a shorter buffer.
    if (chavePrivada.size() != crypto_sign_SECRETKEYBYTES)
        throw Erro(QStringLiteral("A chave privada deve ter %1 bytes.").arg(crypto_sign_SECRETKEYBYTES));
    QByteArray assinatura(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(assinatura.data()), nullptr, bytes(conteudo),
                         static_cast<unsigned long long>(conteudo.size()), bytes(chavePrivada));
    // The signature covers the content alone, not the marker. A content of 1000 bytes gives 1000,
    // plus the marker, plus 64.
    return conteudo + PacoteAssinado::marcador() + assinatura;
}

void gravaChavePrivada(const QString& arquivo, const QByteArray& chavePrivada)
{
    QFile f(arquivo);
    // created with its final mode: the secret is never readable by others,
    // not even for a moment
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw Erro(QStringLiteral("Não foi possível criar \"%1\" (um arquivo existente nunca é substituído): %2")
                       .arg(arquivo, f.errorString()));
    const QByteArray texto = chavePrivada.toHex() + '\n';
    // The flush makes a full disk show up here and not at closing. The partial file is removed
    // because NewOnly would refuse the next attempt.
    if (f.write(texto) != texto.size() || !f.flush()) {
        f.remove();
        throw Erro(QStringLiteral("Não foi possível gravar \"%1\".").arg(arquivo));
    }
}

QByteArray leChavePrivada(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw Erro(QStringLiteral("Não foi possível ler \"%1\": %2").arg(arquivo, f.errorString()));
    const QByteArray texto = f.read(4096).trimmed();
    const QByteArray chave = QByteArray::fromHex(texto);
    // fromHex skips characters that are not hexadecimal, so the key is encoded again and compared
    // with the text. The length must be 128 digits; upper case is accepted.
    if (texto.size() != 2 * crypto_sign_SECRETKEYBYTES || chave.toHex() != texto.toLower())
        throw Erro(QStringLiteral("\"%1\" não contém uma chave privada.").arg(arquivo));
    return chave;
}

void assinaArquivo(const QString& arquivoChave, const QString& entrada, const QString& saida)
{
    const QByteArray chave = leChavePrivada(arquivoChave);
    QFile in(entrada);
    if (!in.open(QIODevice::ReadOnly))
        throw Erro(QStringLiteral("Não foi possível ler \"%1\": %2").arg(entrada, in.errorString()));
    const QByteArray conteudo = in.readAll();
    if (in.error() != QFileDevice::NoError)
        throw Erro(QStringLiteral("Não foi possível ler \"%1\": %2").arg(entrada, in.errorString()));
    // Taken before the output is written, since both paths may name the same file.
    const QFileDevice::Permissions permissoes = in.permissions();
    in.close();

    // QSaveFile writes to a temporary file and replaces the target at commit, which also fails if
    // an earlier write did; that is why the write below is not tested.
    QSaveFile out(saida);
    if (!out.open(QIODevice::WriteOnly))
        throw Erro(QStringLiteral("Não foi possível gravar \"%1\": %2").arg(saida, out.errorString()));
    const QByteArray pacote = assina(conteudo, chave);
    out.write(pacote);
    if (!out.commit())
        throw Erro(QStringLiteral("Não foi possível gravar \"%1\": %2").arg(saida, out.errorString()));
    // a signed program stays executable
    QFile::setPermissions(saida, permissoes);
}

}  // namespace AssinaPacote
