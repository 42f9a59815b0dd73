#pragma once
#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QThread>
#include <functional>

class TDModulo;

// The self-update through the table of executables (ProgramasCorvane):
// once a minute a check on a thread of its own compares the running
// program with the stored copy. No row: the running file is stored. Updates
// released (Flag > 0) and the stored copy older: the running file replaces
// it. Released and newer: the stored copy is put in the executable's place
// for the next start, and only when it carries the publisher's signature
// (PacoteAssinado); the running file is kept as OLD_Vesk_Delivery.
//
// The check runs its statements only on the data module's per-thread
// connection (ConexaoThread), closed at its end; a database error or a
// version that is not four numbers ends it without a message. Messages reach
// the user as queued calls on the main thread, which the check never waits
// for.
class TAtualizacao : public QThread {
    Q_OBJECT
public:
    struct Ajustes {
        QString versao;     // the running program's version; empty: Programa::versao()
        int pausaMs = 2000; // each of the two pauses around the move-aside
        // Renames a file (false when it failed); empty: QFile::rename. Tests
        // make one rename fail.
        std::function<bool(const QString& de, const QString& para)> renomeia;
    };
    // Tests only; the executable itself is Programa::arquivoExecutavel().
    static void defineAjustes(const Ajustes& ajustes);
    static Ajustes ajustes();
    // Forgets what this run learnt: the version it installed and the stored
    // versions whose failure was shown.
    static void esquece();

    // The data module's tick: stops its timer, starts one check on a new
    // thread and starts the timer again once the check has ended, on the main
    // thread. The thread object frees itself afterwards.
    static TAtualizacao* inicia(TDModulo& modulo);
    // Waits for the check that runs, if one does (the program ending).
    static void aguarda();

    static int CodigoDoSistema() { return 14; }
    // "Vesk_Delivery" for 14; empty for the other programs of the table.
    static QString NomeDoSistema(int codigo);
    // The stored version against the running one, four numbers each compared
    // as numbers: 1 the stored is newer, 0 older, 2 equal; -1 when either
    // is not four numbers.
    static int CompararVersao(const QString& versaoBanco, const QString& versaoLocal);
    // The running version; after a replacement in this run, the version
    // installed, which is the file now on disk.
    static QString VersaoDoExecutavel();

protected:
    void run() override;

private:
    explicit TAtualizacao(TDModulo& modulo) : m_modulo(modulo) {}

    void VerificarAtualizacao(const QSqlDatabase& db, const QString& exeName, const QString& versao);
    QString VersaoNoBanco(const QSqlDatabase& db, int codigo);
    bool AtualizacaoLiberada(const QSqlDatabase& db, int codigo);
    void InserirPrograma(const QSqlDatabase& db, const QString& exeName, const QString& versao);
    void EnviarAtualizacao(const QSqlDatabase& db, const QString& exeName, const QString& versao);
    void BaixarAtualizacao(const QSqlDatabase& db, const QString& exeName, const QString& versaoBanco);
    // Puts the signed copy in the executable's place; false when anything
    // failed, and then the executable is still the running file.
    bool instala(const QString& exeName, const QByteArray& binario);
    void ExibirAtualizado();
    void ExibirResultadoAtualizacao(const QString& versaoBanco);

    TDModulo& m_modulo;
    QString nrVersao;
    int codigo_sistema = 0;
    int opcaoMsg = 0;  // 1 success, 2 failure of a download
};
