#pragma once
#include <QByteArray>
#include <QString>

// The publisher's side of a signed package (platform/PacoteAssinado.h):
// making the key pair and signing a file. Only the signing program and the
// tests link this; the program that verifies never holds a secret key.
namespace AssinaPacote {

struct ParDeChaves {
    QByteArray publica;  // 32 bytes: what the build trusts
    QByteArray privada;  // 64 bytes: kept by the publisher alone
};

ParDeChaves geraChaves();

// The package: `conteudo` followed by the marker and the signature of
// `conteudo`. Throws Erro for a secret key that is not 64 bytes.
QByteArray assina(const QByteArray& conteudo, const QByteArray& chavePrivada);

// The secret key as hexadecimal text in a new file readable by its owner
// only; an existing file is never replaced. Throws Erro.
void gravaChavePrivada(const QString& arquivo, const QByteArray& chavePrivada);
// Throws Erro when the file cannot be read or holds no secret key.
QByteArray leChavePrivada(const QString& arquivo);

// Writes the package of `entrada` to `saida` (which may be the same file),
// signed with the key in `arquivoChave`. Throws Erro.
void assinaArquivo(const QString& arquivoChave, const QString& entrada, const QString& saida);

}  // namespace AssinaPacote
