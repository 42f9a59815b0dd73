#pragma once
#include "platform/Ftp.h"
#include "shell/ArquivoFTP.h"

#include <QList>
#include <QStringList>
#include <memory>

// The vendor's update server over FTP: which program files are newer there
// than in the program's folder, their download, the vendor's message file
// and the monthly upload of an invoice archive.
//
// The accounts are the installation's settings, none built in: "Corvane.ini"
// section ATUALIZACAO keys Servidor, Porta, Usuario (the update server) and
// ServidorVerificacao, PortaVerificacao, UsuarioVerificacao (the second
// account, of the update check), and UrlArquivos (the public base address of
// uploaded archives); the passwords in "Segredos.ini" (mode 0600) section
// ATUALIZACAO keys Senha and SenhaVerificacao.
//
// Names read from the server are data: a listed name that is not a bare file
// name is never used, and a downloaded file replaces the local one only whole
// and only when it carries the publisher's signature (PacoteAssinado).
class TNegFtp {
public:
    // Configuracao.cdCodFtp as a whole number; 0 when it is not one.
    static int getCodFtp();
    // The update server: the installation's account with the proxy of the
    // configuration row (PROXY, USUARIOPROXY, SENHAPROXY).
    static Ftp::Conta contaAtualizacao();
    // The second account, of the update check; no proxy.
    static Ftp::Conta contaVerificacao();
    // A new session on the update server, logged in; raises Erro.
    static std::unique_ptr<Ftp::Sessao> getFtp();

    // The session standing in "Download/Arquivos/Atualizacoes/": the entries
    // of "Geral/infoArquivos.txt" whose file the program's folder lacks or
    // has older than listed. Errors end the reading silently; the session
    // ends where it started. nullptr: a session of getFtp().
    static QList<TArquivoFTP> getListaArquivosParaDownload(Ftp::Sessao* FTp);
    // The same for the installation's own folder ("Clientes/<n>", or "0"
    // for installation 0, created when missing), read only when listed there.
    static QList<TArquivoFTP> getListaArquivosEspecifico(Ftp::Sessao* FTp);
    static QList<TArquivoFTP> getListaArquivosEspecifico(Ftp::Sessao* FTp, int codFtp);

    // Downloads each listed file from "httpdocs/Arquivos/Atualizacoes/Geral"
    // into the program's folder, from its first byte into a temporary file
    // there that replaces the local file once complete and signed; a refused
    // file is deleted and the local copy stays. A transfer error ends the
    // downloads. The session is freed in every case (an empty one: a session
    // of getFtp()). Answers the names not installed.
    static QStringList baixarArquivosFtp(std::unique_ptr<Ftp::Sessao>& Ftp, const QList<TArquivoFTP>& listaArquivos);

    // The lines of "Geral/mensagem.txt", one empty line, and the lines of the
    // installation's own; what could not be read is left out.
    static QStringList getMensagem(Ftp::Sessao* FTp);

    // Sends the archive to "httpdocs/Arquivos/XML/<n>" as
    // <cnpj>-<mesAno>.rar (reduced to safe characters), after deleting the
    // folder's ".rar" files; answers its public address. Raises Erro when
    // the connection or the upload fails.
    static QString UploadXml(Ftp::Sessao& Ftp, const QString& caminhoArquivo, const QString& cnpj,
                             const QString& mesAno);

    // A name the server gave that may be used as a file of the program's
    // folder: not empty, not "." or "..", without separators or control
    // characters.
    static bool nomeSeguro(const QString& nome);
};
