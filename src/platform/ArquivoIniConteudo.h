#pragma once
#include "platform/ArquivoIni.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <memory>

// The inside of ArquivoIni: a file's lines with the index that finds a
// section or key without going through them, how the file's bytes become
// lines and back, and the process-wide copy of each file read.

// The lines of one reading of a file. Never changed once built: readers on
// any thread share it.
struct ArquivoIni::Conteudo {
    QStringList linhas;
    Codificacao codificacao = Codificacao::Cp1252;

    static std::shared_ptr<const Conteudo> de(QStringList linhas, Codificacao codificacao);
    static std::shared_ptr<const Conteudo> vazio();

    // The header line of the first section of that name, or -1.
    qsizetype linhaSecao(const QString& secao) const;
    // The key's line within that first section, or -1.
    qsizetype linhaChave(const QString& secao, const QString& chave) const;

private:
    QHash<QString, qsizetype> m_secoes;
    QHash<QString, qsizetype> m_chaves;
};

namespace ConteudoIni {

bool ehSecao(const QString& linha, QString* nome = nullptr);
// Splits "chave = valor"; false for a line that holds no key.
bool ehChave(const QString& linha, QString* chave, QString* valor);

// The file's bytes as lines, in the encoding they turn out to be in.
std::shared_ptr<const ArquivoIni::Conteudo> decodifica(const QByteArray& bytes);
QByteArray codifica(const QStringList& linhas, ArquivoIni::Codificacao codificacao);

struct Leitura {
    std::shared_ptr<const ArquivoIni::Conteudo> conteudo;
    bool existe = false;
    bool ilegivel = false;
};
// The file as it is now: the kept copy while the file is unchanged, a new
// reading otherwise (always a new one when guardada is false).
Leitura le(const QString& caminho, bool guardada = true);

// What the file's descriptor identifies: its inode, size and modification time.
struct Identidade {
    quint64 dispositivo = 0;
    quint64 inode = 0;
    qint64 tamanho = -1;
    qint64 segundos = 0;
    qint64 nanos = 0;
    bool operator==(const Identidade&) const = default;
};
bool identidade(int descritor, Identidade* id);
// Keeps conteudo as what the file identified by id holds (the program's own write).
void guarda(const QString& caminho, const Identidade& id, std::shared_ptr<const ArquivoIni::Conteudo> conteudo);

}  // namespace ConteudoIni
