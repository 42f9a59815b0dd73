#pragma once
#include <QString>
#include <QStringList>

// A workstation INI file, read and written key by key under the rules these
// files have always followed on the shops' machines: section and key names
// compare without regard to case, the first of two equal sections or keys
// wins, a value is the raw text after "=" (blanks around it and one pair of
// enclosing quotes dropped), lines end in CR LF and the text is in the
// workstations' code page. Lines this class does not understand (comments,
// stray text) are kept as they are when the file is written back.
//
// The file name itself is matched without regard to case within its folder,
// so "ConfSql.ini" finds a file written as "CONFSQL.INI".
class ArquivoIni {
public:
    explicit ArquivoIni(const QString& caminho);

    const QString& caminho() const { return m_caminho; }
    bool existe() const { return m_existe; }

    // The key's value, or padrao when the file, the section or the key is absent.
    QString le(const QString& secao, const QString& chave, const QString& padrao = QString()) const;
    bool contem(const QString& secao, const QString& chave) const;
    QStringList secoes() const;

    // Writes one key to the file at once, creating the file, the section and
    // the key as needed; what other programs wrote meanwhile is kept.
    // Throws Erro when the file cannot be written or a name or value would
    // break the file's lines.
    void grava(const QString& secao, const QString& chave, const QString& valor);

    // The existing file in caminho's folder whose name equals caminho's
    // without regard to case (the exact spelling preferred); caminho itself
    // when there is none.
    static QString localiza(const QString& caminho);

private:
    void carrega();
    // Index of the section's header line, or -1.
    qsizetype linhaSecao(const QString& secao) const;
    // Index of the key's line within the section starting at `inicio`, or -1.
    qsizetype linhaChave(qsizetype inicio, const QString& chave) const;

    QString m_caminho;
    QStringList m_linhas;
    bool m_existe = false;
};
