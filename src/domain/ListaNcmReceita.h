#pragma once
#include <QSet>
#include <QString>
#include <QUrl>

// The federal revenue service's list of NCM codes in force, kept as a file
// beside the program so that the check works without reaching the service.
// When the file is missing, or older than the validity the installation
// sets, it is fetched again from the download address; a stale file stays in
// use when that fails. Settings: "Corvane.ini" section [NCM], keys
// ArquivoLista (the file; a bare name lives in the program's folder),
// UrlLista (the download address) and DiasValidade (0: never fetch again
// while the file exists).
//
// The file is the service's JSON nomenclature (an object whose "Nomenclaturas"
// array holds objects with "Codigo", dotted or not, and "Data_Fim") or plain
// text with one code at the start of each line. Only eight-digit codes count.
class TListaNcmReceita {
public:
    struct Configuracao {
        QString arquivo;
        QUrl endereco;
        int diasValidade = 30;
        int tempoLimiteMs = 60000;
        qint64 tamanhoMaximo = 64LL * 1024 * 1024;
    };

    static Configuracao daInstalacao();

    explicit TListaNcmReceita(Configuracao configuracao) : m_cfg(std::move(configuracao)) {}

    // Whether the code (dots and blanks ignored) is in the list. A code that
    // is not eight digits is not. Raises Erro when there is no list to read
    // and none can be fetched, or when the file is not a list.
    bool Validar(const QString& ncm);

    // The eight-digit codes of a list's contents; Erro when it is not a list.
    static QSet<QString> interpreta(const QByteArray& conteudo);
    // The code with dots and blanks taken out; empty when what is left is
    // not eight digits.
    static QString normaliza(const QString& ncm);

private:
    QSet<QString> codigos();
    QByteArray baixa(QString* erro) const;

    Configuracao m_cfg;
};
