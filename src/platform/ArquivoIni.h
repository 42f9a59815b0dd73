#pragma once
#include <QString>
#include <QStringList>
#include <memory>

// A workstation INI file, read and written key by key under the rules these
// files have always followed on the shops' machines: section and key names
// compare without regard to case, the first of two equal sections or keys
// wins, a value is the raw text after "=" (blanks around it and one pair of
// enclosing quotes dropped), lines end in CR LF and the text is in the
// workstations' code page. Lines this class does not understand (comments,
// stray text) are kept as they are when the file is written back.
//
// Files edited by hand come in other encodings too: one that starts with a
// byte-order mark is read in the encoding the mark names (UTF-8, UTF-16), and
// an unmarked one that is valid UTF-8 and holds bytes above 127 is read as
// UTF-8. A file is written back in the encoding it was read in.
//
// The file name itself is matched without regard to case within its folder,
// so "ConfSql.ini" finds a file written as "CONFSQL.INI".
//
// What a file holds is kept for the whole process while the file's size and
// modification time stay the same, so a setting read many times costs one
// reading of the file; only regular files are read.
class ArquivoIni {
public:
    enum class Codificacao { Cp1252, Utf8, Utf8ComBom, Utf16LE, Utf16BE };
    // Who may read a file this object creates: a file that holds what opens
    // the shop's database is its owner's only (mode 0600). An existing file
    // keeps its mode.
    enum class Criacao { Comum, SoDono };

    explicit ArquivoIni(const QString& caminho, Criacao criacao = Criacao::Comum);

    const QString& caminho() const { return m_caminho; }
    bool existe() const { return m_existe; }
    // Whether the file exists but could not be read (it then reads as empty).
    bool ilegivel() const { return m_ilegivel; }
    // Cp1252 for a file that does not exist yet.
    Codificacao codificacao() const;

    // The key's value, or padrao when the file, the section or the key is absent.
    QString le(const QString& secao, const QString& chave, const QString& padrao = QString()) const;
    bool contem(const QString& secao, const QString& chave) const;
    QStringList secoes() const;

    // Writes one key to the file at once, creating the file, the section and
    // the key as needed; what other programs wrote meanwhile is kept.
    // Throws Erro when the file cannot be written or a name or value would
    // break the file's lines.
    void grava(const QString& secao, const QString& chave, const QString& valor);

    // The INI file as Arquivos::localiza finds it: the existing file in
    // caminho's folder whose name equals caminho's without regard to case.
    static QString localiza(const QString& caminho);

    struct Conteudo;

private:
    QString m_caminho;
    Criacao m_criacao;
    std::shared_ptr<const Conteudo> m_conteudo;
    bool m_existe = false;
    bool m_ilegivel = false;
};
