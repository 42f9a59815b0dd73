#pragma once
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

enum class Motor { SQLite, PostgreSQL };

// Where the shop database lives. Its text form follows the connection strings
// the shops already keep ("Provider=...;User ID=...;Initial Catalog=...;
// Data Source=..."), so the workstation file stores one line as before:
//   SQLite:     Provider=SQLite;Data Source=/caminho/vesk.db
//   PostgreSQL: Provider=PostgreSQL;Password=...;Persist Security Info=True;
//               User ID=vesk;Initial Catalog=loja;Data Source=servidor,5432
struct DescricaoConexao {
    Motor motor = Motor::SQLite;
    QString arquivo;   // SQLite: the database file
    QString servidor;  // PostgreSQL
    int porta = 5432;
    QString banco;
    QString usuario;
    QString senha;
    QString esquema;   // PostgreSQL: search_path, used by the tests' private schemas
    bool exigeTls = false;  // PostgreSQL: refuse a connection that is not encrypted

    QString paraTexto() const;
    // Takes our own form, or for convenience a libpq "host=... port=..." line
    // or a postgresql:// address. Throws Erro on a text it cannot read.
    static DescricaoConexao deTexto(const QString& texto);
    bool vazia() const { return motor == Motor::SQLite ? arquivo.isEmpty() : servidor.isEmpty(); }
};

namespace Conexoes {

// Opens (and registers under `nome`) a connection ready for the data layer:
// SQLite gets WAL, a busy time-out, foreign keys and the Unicode-aware UPPER
// and LOWER; PostgreSQL gets UTF-8. Throws ErroBanco with the driver's message.
QSqlDatabase abrir(const DescricaoConexao& d, const QString& nome);
// The connection abrir opens, registered under `nome` with the same driver,
// parameters and connect options, left closed and unprepared: opened as it is,
// it costs what the driver and the server cost, which the start-up benchmark
// takes for its floor.
QSqlDatabase preparaNua(const DescricaoConexao& d, const QString& nome);

// A second connection to the same database for the calling thread (Qt binds a
// connection to the thread that opened it). Opened on first use per thread.
QSqlDatabase cloneParaThread(const QSqlDatabase& origem, const QString& prefixo);

void fechar(const QString& nome);

// Whether a connection that had been open is closed or broken now (on
// PostgreSQL: the server restarted or dropped it), told by the connection
// or by the error of the statement that just failed on it.
bool perdida(const QSqlDatabase& db, const QSqlError& erro = {});
// Opens a lost connection again in place, as it was first opened: every copy
// of it sees the new one. Throws ErroBanco when the database cannot be reached.
void reabre(QSqlDatabase db);
// What a statement raises when it finds its connection lost inside a
// transaction: nothing of that transaction was kept.
QString textoConexaoPerdida();

Motor motor(const QSqlDatabase& db);

// The description a connection was opened with (kept beside it).
DescricaoConexao descricao(const QSqlDatabase& db);

}  // namespace Conexoes
