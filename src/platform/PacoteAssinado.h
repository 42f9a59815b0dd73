#pragma once
#include <QByteArray>
#include <QString>

// A program file as the publisher ships it: the file's bytes followed by a
// trailer, the fixed marker and the 64-byte Ed25519 signature of every byte
// before the trailer. The package is installed whole: program loaders ignore
// bytes after the image, so an installed file still carries its signature.
// No downloaded program file is installed unless it verifies here against
// the key this build trusts.
namespace PacoteAssinado {

constexpr int kTamanhoAssinatura = 64;
constexpr int kTamanhoChavePublica = 32;

// The marker that opens the trailer.
QByteArray marcador();

// Whether `pacote` ends with a trailer whose signature, made with the secret
// half of `chavePublica`, covers every byte before the trailer. A key that is
// not 32 bytes refuses everything.
bool verifica(const QByteArray& pacote, const QByteArray& chavePublica);
// The same for the bytes of a file; a file that cannot be read is refused.
bool verificaArquivo(const QString& arquivo, const QByteArray& chavePublica);
// Against the trusted key.
bool verificaArquivo(const QString& arquivo);

// 64 hexadecimal digits as the 32 bytes of a key; empty for anything else.
QByteArray chaveDeHex(const QString& hex);

// The key this build trusts (the build setting VESK_CHAVE_ATUALIZACAO),
// unless a test put one of its own in use; empty when the build has none,
// and then no downloaded copy is accepted.
QByteArray chaveConfiada();
// Tests only: a key of their own; an empty one goes back to the build's.
void defineChaveConfiada(const QByteArray& chave);

}  // namespace PacoteAssinado
