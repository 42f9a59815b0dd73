#pragma once
#include <QString>

// A turnstile controller that is told which table comandas are blocked or
// released.
class ICatraca {
public:
    virtual ~ICatraca() = default;
    virtual bool bloquearComanda(qint64 id, const QString& caminhoArquivo) = 0;
    virtual bool liberarComanda(qint64 id, const QString& caminhoArquivo) = 0;
};

// The controller watches a folder and picks up one XML data packet per
// comanda, named after the comanda's number in ten digits ("0000000057.xml");
// each event replaces the comanda's earlier file. A file that cannot be
// written raises Erro. The results mean nothing.
class CatracaHenrry : public ICatraca {
public:
    bool bloquearComanda(qint64 id, const QString& caminhoArquivo) override;
    bool liberarComanda(qint64 id, const QString& caminhoArquivo) override;

    // The packet's text for one event ("C" block, "L" release).
    static QString documento(qint64 id, const QString& evento);
    // The file of comanda id inside the folder, with or without its
    // trailing separator.
    static QString arquivo(qint64 id, const QString& pasta);

private:
    static void grava(qint64 id, const QString& pasta, const QString& evento);
};
