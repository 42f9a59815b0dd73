/*
 * Turns connection texts into DescricaoConexao and back, and opens, reopens and closes Qt
 * connections by name. abrir configures the connection through preparaNua, opens it, prepares it
 * when it is SQLite, and last records its description in a registry under a mutex. cloneParaThread
 * reads that record to open the same database for another thread, so its origin has to come from
 * abrir. reabre works on the parameters Qt keeps in the connection, and fechar drops both the
 * connection and its record.
 */
#include "platform/Conexao.h"

#include "platform/Erros.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>
#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Guards the map that registro() returns by reference, so callers hold it while they touch the
// map. It is not recursive: code that already holds it must not call fechar or descricao.
QMutex g_mutexConexoes;
QHash<QString, DescricaoConexao>& registro()
{
    static QHash<QString, DescricaoConexao> r;
    return r;
}

// Values that hold ';' or quotes are wrapped in double quotes, inner quotes
// doubled, as connection strings have always done.
QString citar(const QString& v)
{
    // A leading apostrophe would be read by partes as an opening quote, and outer blanks would be
    // trimmed away, so such values are quoted too.
    if (!v.contains(u';') && !v.contains(u'"') && !v.startsWith(u'\'') && v.trimmed() == v)
        return v;
    QString r = v;
    r.replace(u'"', QStringLiteral("\"\""));
    return u'"' + r + u'"';
}

// Gives the pairs in the order of the text, repeated keys included, so the reader decides which
// one counts. Password="a;b""c";User ID=x gives a;b"c for the first key and x for the second.
QList<QPair<QString, QString>> partes(const QString& texto)
{
    QList<QPair<QString, QString>> out;
    int i = 0;
    const int n = texto.size();
    while (i < n) {
        int eq = texto.indexOf(u'=', i);
        // Blanks after the last pair end the text quietly; anything else without "=" is an error.
        if (eq < 0) {
            if (!texto.mid(i).trimmed().isEmpty())
                throw Erro(QStringLiteral("Texto de conexão inválido: parte sem \"=\"."));
            break;
        }
        const QString chave = texto.mid(i, eq - i).trimmed();
        i = eq + 1;
        QString valor;
        if (i < n && (texto[i] == u'"' || texto[i] == u'\'')) {
            const QChar aspa = texto[i++];
            bool fechou = false;
            while (i < n) {
                // A doubled quote stands for one quote inside the value; a single one closes it.
                if (texto[i] == aspa) {
                    if (i + 1 < n && texto[i + 1] == aspa) {
                        valor += aspa;
                        i += 2;
                        continue;
                    }
                    ++i;
                    fechou = true;
                    break;
                }
                valor += texto[i++];
            }
            if (!fechou)
                throw Erro(QStringLiteral("Texto de conexão inválido: aspas sem fechamento."));
            while (i < n && texto[i] != u';') ++i;
        } else {
            // An unquoted value runs to the next ";", so it may itself hold "=".
            int fim = texto.indexOf(u';', i);
            if (fim < 0) fim = n;
            valor = texto.mid(i, fim - i).trimmed();
            i = fim;
        }
        if (i < n && texto[i] == u';') ++i;
        out.append({chave, valor});
    }
    return out;
}

// Splits at spaces first, so a value ends at the first space. Keys outside the list are skipped, a
// repeated one takes its last value, and a missing port leaves 5432.
DescricaoConexao deLibpq(const QString& texto)
{
    DescricaoConexao d;
    d.motor = Motor::PostgreSQL;
    const auto itens = texto.split(u' ', Qt::SkipEmptyParts);
    for (const QString& item : itens) {
        const int eq = item.indexOf(u'=');
        if (eq <= 0) throw Erro(QStringLiteral("Texto de conexão inválido: \"%1\".").arg(item));
        const QString k = item.left(eq).toLower();
        const QString v = item.mid(eq + 1);
        if (k == u"host" || k == u"hostaddr") d.servidor = v;
        else if (k == u"port") d.porta = v.toInt();
        else if (k == u"dbname") d.banco = v;
        else if (k == u"user") d.usuario = v;
        else if (k == u"password") d.senha = v;
    }
    return d;
}

DescricaoConexao deUrl(const QString& texto)
{
    const QUrl url(texto);
    if (!url.isValid()) throw Erro(QStringLiteral("Endereço de conexão inválido."));
    DescricaoConexao d;
    d.motor = Motor::PostgreSQL;
    d.servidor = url.host();
    d.porta = url.port(5432);
    // The path starts with "/": "/loja" gives "loja", and an address without a path gives an empty
    // name.
    d.banco = url.path().mid(1);
    d.usuario = url.userName();
    d.senha = url.password();
    return d;
}

// SQL Server compares text without regard to case; SQLite's own UPPER only
// knows ASCII. Replacing UPPER and LOWER with Unicode-aware versions lets
// "josé" and "JOSÉ" meet in the same comparison on both engines.
void funcaoCaixa(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool maiuscula)
{
    // NULL stays NULL, as with SQLite's own functions.
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // The text is asked for before its length: this call may convert the value to UTF-8, and the
    // byte count has to be that of the converted text.
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int len = sqlite3_value_bytes(argv[0]);
    const QString s = QString::fromUtf8(p, len);
    const QByteArray r = (maiuscula ? s.toUpper() : s.toLower()).toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy, since r is gone when this function returns.
    sqlite3_result_text(ctx, r.constData(), int(r.size()), SQLITE_TRANSIENT);
}
void upperUnicode(sqlite3_context* c, int n, sqlite3_value** v) { funcaoCaixa(c, n, v, true); }
void lowerUnicode(sqlite3_context* c, int n, sqlite3_value** v) { funcaoCaixa(c, n, v, false); }

// A value of the server's connection request, quoted as libpq reads it.
QString valorConexao(QString v)
{
    // Backslashes are doubled first; in the other order, those put before the apostrophes would be
    // doubled as well. The value a'b comes out as 'a\'b'.
    v.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
    return u'\'' + v + u'\'';
}

// SQLite creates a missing database file readable by everyone, and gives its
// -wal and -shm files the database file's own mode: made here first, empty,
// the shop's data stays its owner's. An existing file is left as it is.
void criaSoParaODono(const QString& arquivo)
{
    // O_EXCL makes the call fail on a file that exists, which is the usual case and so raises
    // nothing.
    const int fd = ::open(QFile::encodeName(arquivo).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
}

// Needs an open connection. The two functions and the foreign key setting belong to the session
// and not to the file, so this runs after every opening, in abrir and in reabre.
void prepararSqlite(QSqlDatabase& db)
{
    const QVariant h = db.driver()->handle();
    // The handle comes as a QVariant, and its type name is checked before the cast below reads it
    // as a sqlite3 pointer.
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        throw ErroBanco(QStringLiteral("Driver SQLite sem acesso ao banco."));
    sqlite3* s = *static_cast<sqlite3* const*>(h.constData());
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    // Registering a function with a built-in's name and argument count replaces the built-in on
    // this connection.
    sqlite3_create_function_v2(s, "upper", 1, flags, nullptr, upperUnicode, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(s, "lower", 1, flags, nullptr, lowerUnicode, nullptr, nullptr, nullptr);

    QSqlQuery q(db);
    for (const char* pragma : {"PRAGMA journal_mode = WAL", "PRAGMA foreign_keys = ON",
                               "PRAGMA synchronous = NORMAL"}) {
        if (!q.exec(QString::fromLatin1(pragma))) {
            const QString motivo = q.lastError().text().trimmed();
            throw ErroBanco(QStringLiteral("Não foi possível preparar o banco de dados (%1).%2")
                                .arg(QString::fromLatin1(pragma), motivo.isEmpty() ? QString() : u'\n' + motivo));
        }
    }
}

// The driver's reason for a failed open; never empty.
QString motivoSemConexao(const QSqlDatabase& db)
{
    const QString m = db.lastError().text().trimmed();
    return m.isEmpty() ? QStringLiteral("Não foi possível abrir a conexão com o banco de dados.") : m;
}

}  // namespace

QString DescricaoConexao::paraTexto() const
{
    if (motor == Motor::SQLite)
        return QStringLiteral("Provider=SQLite;Data Source=") + citar(arquivo);
    QString fonte = servidor;
    // The port is written only when it is not the default: servidor "srv" with porta 5433 gives
    // "srv,5433", which deTexto takes apart again.
    if (porta != 5432) fonte += u',' + QString::number(porta);
    QString t = QStringLiteral("Provider=PostgreSQL;Password=%1;Persist Security Info=True;"
                               "User ID=%2;Initial Catalog=%3;Data Source=%4")
                    .arg(citar(senha), citar(usuario), citar(banco), citar(fonte));
    if (!esquema.isEmpty()) t += QStringLiteral(";Schema=") + citar(esquema);
    return t;
}

DescricaoConexao DescricaoConexao::deTexto(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.startsWith(u"postgres://") || t.startsWith(u"postgresql://")) return deUrl(t);
    // A text with "=" but neither ";" nor "Provider=" is taken for a libpq line, such as "host=srv
    // dbname=loja".
    if (!t.contains(u';') && !t.contains(QStringLiteral("Provider="), Qt::CaseInsensitive)
        && t.contains(u'='))
        return deLibpq(t);

    DescricaoConexao d;
    QString provedor;
    for (const auto& [chave, valor] : partes(t)) {
        const QString k = chave.toLower();
        if (k == u"provider") provedor = valor;
        else if (k == u"data source") {
            // The provider may come after this key, so the value goes into both fields, and the
            // one that does not fit the engine is cleared after the loop.
            d.servidor = valor;
            d.arquivo = valor;
        } else if (k == u"initial catalog") d.banco = valor;
        else if (k == u"user id") d.usuario = valor;
        else if (k == u"password") d.senha = valor;
        else if (k == u"schema") d.esquema = valor;
    }
    if (provedor.compare(u"SQLite", Qt::CaseInsensitive) == 0) {
        d.motor = Motor::SQLite;
        d.servidor.clear();
    } else if (provedor.compare(u"PostgreSQL", Qt::CaseInsensitive) == 0) {
        d.motor = Motor::PostgreSQL;
        d.arquivo.clear();
        // "srv,5433" gives the server "srv" and port 5433; without a comma the port stays at 5432.
        const int virgula = d.servidor.lastIndexOf(u',');
        if (virgula > 0) {
            bool ok = false;
            const int p = d.servidor.mid(virgula + 1).trimmed().toInt(&ok);
            if (!ok) throw Erro(QStringLiteral("Porta do servidor inválida no texto de conexão."));
            d.porta = p;
            d.servidor = d.servidor.left(virgula).trimmed();
        }
    } else {
        // A text with no Provider key ends here too, with an empty name in the message.
        throw Erro(QStringLiteral("Tipo de banco de dados desconhecido: \"%1\".").arg(provedor));
    }
    return d;
}

namespace Conexoes {

QSqlDatabase preparaNua(const DescricaoConexao& d, const QString& nome)
{
    // A name already in use is closed first, which also drops its record; copies of the old
    // connection held elsewhere stop working.
    if (QSqlDatabase::contains(nome)) fechar(nome);
    QSqlDatabase db = QSqlDatabase::addDatabase(
        d.motor == Motor::SQLite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"), nome);
    if (d.motor == Motor::SQLite) {
        db.setDatabaseName(d.arquivo);
        // A statement that finds the database locked waits up to 10 seconds before it fails.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    } else {
        db.setHostName(d.servidor);
        db.setPort(d.porta);
        db.setDatabaseName(d.banco);
        db.setUserName(d.usuario);
        db.setPassword(d.senha);
        // The session settings travel with the connection request instead of
        // costing a round trip each afterwards. Dates come back as ISO text
        // whatever the server's own date style, so they are read the same on
        // every installation (the driver's own "SET DATESTYLE TO 'ISO'" keeps
        // the day-month order given here).
        QString servidor = QStringLiteral("-c DateStyle=ISO,DMY");
        if (!d.esquema.isEmpty()) servidor += QStringLiteral(" -c search_path=") + d.esquema;
        // A server that does not answer is given up after 10 s, with libpq's
        // "timeout expired", rather than holding the start for longer.
        QString opcoes = QStringLiteral("connect_timeout=10;client_encoding=UTF8;options=") + valorConexao(servidor);
        // Without this, libpq's default mode may fall back to an unencrypted session.
        if (d.exigeTls) opcoes += QStringLiteral(";sslmode=require");
        db.setConnectOptions(opcoes);
    }
    return db;
}

QSqlDatabase abrir(const DescricaoConexao& d, const QString& nome)
{
    if (d.motor == Motor::SQLite) criaSoParaODono(d.arquivo);
    QSqlDatabase db = preparaNua(d, nome);
    if (!db.open()) {
        // The reason is copied out while the connection still exists. The handle is then emptied,
        // because removeDatabase expects no live handle to that name.
        const QString msg = motivoSemConexao(db);
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(nome);
        throw ErroBanco(msg);
    }
    if (d.motor == Motor::SQLite) {
        prepararSqlite(db);
    }
    // The lock is taken only now: preparaNua may call fechar, which takes the same lock. The
    // record is written once opening and preparation have succeeded.
    QMutexLocker l(&g_mutexConexoes);
    registro().insert(nome, d);
    return db;
}

QSqlDatabase cloneParaThread(const QSqlDatabase& origem, const QString& prefixo)
{
    // The thread's id in hexadecimal makes the name its own: prefix "x" on thread 0x1f gives
    // "x_1f".
    const QString nome = prefixo + u'_'
        + QString::number(reinterpret_cast<quintptr>(QThread::currentThreadId()), 16);
    if (QSqlDatabase::contains(nome)) {
        // The false keeps Qt from opening the connection during the lookup. One found closed goes
        // on to abrir, which replaces it.
        QSqlDatabase db = QSqlDatabase::database(nome, false);
        if (db.isOpen()) return db;
    }
    return abrir(descricao(origem), nome);
}

void fechar(const QString& nome)
{
    {
        // The inner block ends this handle's life before removeDatabase runs, which would
        // otherwise find the connection still in use.
        QSqlDatabase db = QSqlDatabase::database(nome, false);
        if (db.isValid()) db.close();
    }
    QSqlDatabase::removeDatabase(nome);
    QMutexLocker l(&g_mutexConexoes);
    registro().remove(nome);
}

bool perdida(const QSqlDatabase& db, const QSqlError& erro)
{
    if (!db.isValid()) return false;
    // Qt's PostgreSQL driver answers isOpen() from the libpq connection's status
    if (!db.isOpen()) return true;
    // SQLite has no server session to lose, so an open SQLite connection is never taken for lost,
    // whatever the error.
    if (motor(db) != Motor::PostgreSQL) return false;
    // A session the server ended (restart, shutdown, an administrator) says
    // so in its last answer, before libpq has seen the socket close.
    const QString estado = erro.nativeErrorCode();
    // Class 08 is SQLSTATE's group of connection failures; the three 57P codes report a server
    // shutting down, crashing or not yet accepting connections.
    return estado.startsWith(u"08") || estado == u"57P01" || estado == u"57P02" || estado == u"57P03";
}

// The handle comes by value but shares the connection with its copies. Name and description do not
// change, so the registry is left alone.
void reabre(QSqlDatabase db)
{
    db.close();
    if (!db.open())
        throw ErroBanco(QStringLiteral("A conexão com o banco de dados foi perdida e não pôde ser refeita.\n")
                        + motivoSemConexao(db));
    // PostgreSQL's session settings return with the connect options; SQLite's have to be made
    // again.
    if (motor(db) == Motor::SQLite) prepararSqlite(db);
}

QString textoConexaoPerdida()
{
    return QStringLiteral("A conexão com o banco de dados foi perdida. Repita a operação.");
}

Motor motor(const QSqlDatabase& db)
{
    // Every driver other than QPSQL counts as SQLite, an invalid handle's empty name included.
    return db.driverName() == u"QPSQL" ? Motor::PostgreSQL : Motor::SQLite;
}

DescricaoConexao descricao(const QSqlDatabase& db)
{
    QMutexLocker l(&g_mutexConexoes);
    // Returns a copy, valid after the lock is released. A name abrir did not record gives a
    // default description: SQLite with no file.
    return registro().value(db.connectionName());
}

}  // namespace Conexoes
