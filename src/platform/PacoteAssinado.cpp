/*
 * Checks Ed25519 signatures appended to files and supplies the public key they are checked
 * against. The file version of the check reads the whole file into memory and passes it to
 * verifica, which finds the trailer by counting back from the end. The key is an override shared
 * under a mutex when one is set, or else the build's hexadecimal text, decoded on each call.
 */
#include "platform/PacoteAssinado.h"

#include "ChaveAtualizacao.h"

#include <QFile>
#include <QMutex>
#include <sodium.h>

namespace {

QMutex g_mutexChave;
QByteArray g_chaveDeTeste;

bool sodiumPronto()
{
    // The static makes sodium_init run once, even with concurrent first callers. It returns 1 when
    // the library was already initialised, so that counts as ready too.
    static const bool ok = sodium_init() >= 0;
    return ok;
}

}  // namespace

namespace PacoteAssinado {

QByteArray marcador() { return QByteArrayLiteral("\n--VESK-PACOTE-ASSINADO-ED25519--\n"); }

bool verifica(const QByteArray& pacote, const QByteArray& chavePublica)
{
    if (chavePublica.size() != kTamanhoChavePublica || !sodiumPronto()) return false;
    const QByteArray m = marcador();
    // The marker has 34 bytes and the trailer 98: in a 1000-byte package the content ends at 902
    // and the signature starts at 936.
    const qsizetype trailer = m.size() + kTamanhoAssinatura;
    if (pacote.size() < trailer) return false;
    const qsizetype conteudo = pacote.size() - trailer;
    if (pacote.mid(conteudo, m.size()) != m) return false;
    const auto* assinatura = reinterpret_cast<const unsigned char*>(pacote.constData() + conteudo + m.size());
    return crypto_sign_verify_detached(assinatura, reinterpret_cast<const unsigned char*>(pacote.constData()),
                                       static_cast<unsigned long long>(conteudo),
                                       reinterpret_cast<const unsigned char*>(chavePublica.constData()))
        == 0;
}

bool verificaArquivo(const QString& arquivo, const QByteArray& chavePublica)
{
    if (chavePublica.size() != kTamanhoChavePublica) return false;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) return false;
    return verifica(bytes, chavePublica);
}

bool verificaArquivo(const QString& arquivo) { return verificaArquivo(arquivo, chaveConfiada()); }

QByteArray chaveDeHex(const QString& hex)
{
    const QString t = hex.trimmed();
    if (t.size() != 2 * kTamanhoChavePublica) return {};
    // QByteArray::fromHex skips characters that are not hexadecimal, so without this loop a
    // mistyped text would decode to a shorter key instead of an empty one.
    for (QChar c : t) {
        const char16_t u = c.unicode();
        const bool hexa = (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
        if (!hexa) return {};
    }
    return QByteArray::fromHex(t.toLatin1());
}

QByteArray chaveConfiada()
{
    {
        QMutexLocker l(&g_mutexChave);
        if (!g_chaveDeTeste.isEmpty()) return g_chaveDeTeste;
    }
    return chaveDeHex(QStringLiteral(VESK_CHAVE_ATUALIZACAO));
}

void defineChaveConfiada(const QByteArray& chave)
{
    QMutexLocker l(&g_mutexChave);
    g_chaveDeTeste = chave;
}

}  // namespace PacoteAssinado
