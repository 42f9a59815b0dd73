/*
 * Carries out FTP logins, folder changes, listings, transfers and commands over one libcurl
 * handle, which keeps its connection between requests. Each operation calls preparaPedido to set
 * the handle back, adds its own options and then calls executa, which turns a failure into Erro;
 * options set before preparaPedido may be lost. The current folder is kept here as m_pasta and
 * goes into each URL, while commands build a plain path from m_entrada, read at login. Local
 * objects are lent to the handle for one request, and small guard structs take them back even when
 * it throws.
 */
#include "platform/Ftp.h"

#include "platform/Erros.h"

#include <QFile>
#include <QIODevice>
#include <QUrl>
#include <curl/curl.h>
#include <mutex>

namespace {

CURL* ch(void* p) { return static_cast<CURL*>(p); }

// Feeds an upload from the open file. 0 tells libcurl the file has ended; a read error (-1) must
// become the abort code, as a plain cast would make it a huge count.
size_t leArquivo(char* destino, size_t tamanho, size_t n, void* arquivo)
{
    const qint64 lidos = static_cast<QFile*>(arquivo)->read(destino, qint64(tamanho * n));
    return lidos < 0 ? CURL_READFUNC_ABORT : size_t(lidos);
}

// Nothing of the listing or of other answers is kept.
size_t descarta(char*, size_t tamanho, size_t n, void*) { return tamanho * n; }

// Any count other than the one received would make libcurl end the transfer with an error, so the
// full size is answered.
size_t acumula(char* dados, size_t tamanho, size_t n, void* destino)
{
    static_cast<QByteArray*>(destino)->append(dados, qsizetype(tamanho * n));
    return tamanho * n;
}

// What baixa and grava share during one download. A negative limite means no limit.
struct Recebimento {
    QIODevice* destino = nullptr;
    qint64 limite = -1;
    qint64 recebidos = 0;
    bool excedeu = false;
};

size_t grava(char* dados, size_t tamanho, size_t n, void* r)
{
    auto* rec = static_cast<Recebimento*>(r);
    const qint64 total = qint64(tamanho * n);
    // Checked before writing, so a block that would cross the limit is refused whole: with a limit
    // of 100 and 80 received, a block of 30 makes 110 and destino stays at 80 bytes. Exactly 100
    // passes.
    if (rec->limite >= 0 && rec->recebidos + total > rec->limite) {
        rec->excedeu = true;
        return 0;  // ends the transfer with a write error
    }
    rec->recebidos += total;
    return rec->destino->write(dados, total) == total ? size_t(total) : 0;
}

// Encodes "/" too, so a name stays one level of the path: "a b/c" becomes "a%20b%2Fc".
QString codificado(const QString& segmento) { return QString::fromLatin1(QUrl::toPercentEncoding(segmento)); }

}  // namespace

namespace Ftp {

Sessao::Sessao(const Conta& conta) : m_conta(conta)
{
    // libcurl's global start must come before the first handle and run once, even when sessions
    // are opened from several threads.
    static std::once_flag iniciada;
    std::call_once(iniciada, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    if (conta.host.trimmed().isEmpty())
        throw Erro(QStringLiteral("Servidor FTP não configurado."));
    m_curl = curl_easy_init();
    if (!m_curl) throw Erro(QStringLiteral("Não foi possível iniciar a conexão FTP."));

    // libcurl copies the strings it is given, so these local arrays need not outlive the
    // constructor.
    const QByteArray usuario = conta.usuario.toUtf8();
    const QByteArray senha = conta.senha.toUtf8();
    curl_easy_setopt(ch(m_curl), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(ch(m_curl), CURLOPT_USERNAME, usuario.constData());
    curl_easy_setopt(ch(m_curl), CURLOPT_PASSWORD, senha.constData());
    curl_easy_setopt(ch(m_curl), CURLOPT_CONNECTTIMEOUT_MS, long(conta.tempoLimiteConexaoMs));
    // A transfer is given up when it stays under 1 byte per second for tempoSemProgressoS seconds;
    // a slow one that still moves goes on.
    curl_easy_setopt(ch(m_curl), CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(ch(m_curl), CURLOPT_LOW_SPEED_TIME, long(conta.tempoSemProgressoS));
    curl_easy_setopt(ch(m_curl), CURLOPT_FTP_RESPONSE_TIMEOUT, long(conta.tempoSemProgressoS));
    curl_easy_setopt(ch(m_curl), CURLOPT_WRITEFUNCTION, descarta);
    // Passive mode: the default of the library, stated here on purpose.
    curl_easy_setopt(ch(m_curl), CURLOPT_FTPPORT, nullptr);
    const QString proxy = conta.proxy.trimmed();
    if (!proxy.isEmpty()) {
        // the control and every data connection go through a CONNECT tunnel
        const QByteArray endereco =
            (proxy.contains(QLatin1String("://")) ? proxy : QStringLiteral("http://") + proxy).toUtf8();
        curl_easy_setopt(ch(m_curl), CURLOPT_PROXY, endereco.constData());
        curl_easy_setopt(ch(m_curl), CURLOPT_HTTPPROXYTUNNEL, 1L);
        if (!conta.usuarioProxy.isEmpty()) {
            const QByteArray usuarioProxy = conta.usuarioProxy.toUtf8();
            const QByteArray senhaProxy = conta.senhaProxy.toUtf8();
            curl_easy_setopt(ch(m_curl), CURLOPT_PROXYUSERNAME, usuarioProxy.constData());
            curl_easy_setopt(ch(m_curl), CURLOPT_PROXYPASSWORD, senhaProxy.constData());
        }
    }
    // The destructor does not run for an object whose constructor throws, so a failed login must
    // free the handle here.
    try {
        entra(false);
    } catch (...) {
        curl_easy_cleanup(ch(m_curl));
        m_curl = nullptr;
        throw;
    }
}

void Sessao::entra(bool novaConexao)
{
    // Logging in is one request for the login folder itself.
    preparaPedido(url(QString()), true);
    // Set after preparaPedido, which clears it; the next request clears it again, so only this one
    // forces a new connection.
    curl_easy_setopt(ch(m_curl), CURLOPT_FRESH_CONNECT, novaConexao ? 1L : 0L);
    executa(QStringLiteral("conectar ao servidor FTP"));
    // Reached only after a successful login: when reconecta fails, the folder and entry path stay
    // as they were.
    m_pasta.clear();
    // where the login put us: commands name their files from there, as the
    // connection may stand in another folder after a transfer
    const char* entrada = nullptr;
    // The text belongs to the handle, hence the copy below. When there is none, commands name
    // their files without a leading folder.
    curl_easy_getinfo(ch(m_curl), CURLINFO_FTP_ENTRY_PATH, &entrada);
    m_entrada = entrada ? QByteArray(entrada) : QByteArray();
}

void Sessao::reconecta() { entra(true); }

// Puts the options below back to a neutral state, so that an earlier upload, listing or command
// does not leak into the next request. With semCorpo no listing or file content is transferred.
// The login, proxy and time limits set by the constructor are left alone.
void Sessao::preparaPedido(const QString& endereco, bool semCorpo)
{
    const QByteArray u = endereco.toUtf8();
    curl_easy_setopt(ch(m_curl), CURLOPT_URL, u.constData());
    curl_easy_setopt(ch(m_curl), CURLOPT_NOBODY, semCorpo ? 1L : 0L);
    curl_easy_setopt(ch(m_curl), CURLOPT_FRESH_CONNECT, 0L);
    curl_easy_setopt(ch(m_curl), CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(ch(m_curl), CURLOPT_APPEND, 0L);
    curl_easy_setopt(ch(m_curl), CURLOPT_DIRLISTONLY, 0L);
    curl_easy_setopt(ch(m_curl), CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_NONE));
    curl_easy_setopt(ch(m_curl), CURLOPT_QUOTE, nullptr);
    curl_easy_setopt(ch(m_curl), CURLOPT_RESUME_FROM_LARGE, curl_off_t(0));
    curl_easy_setopt(ch(m_curl), CURLOPT_WRITEFUNCTION, descarta);
    curl_easy_setopt(ch(m_curl), CURLOPT_WRITEDATA, nullptr);
    curl_easy_setopt(ch(m_curl), CURLOPT_READDATA, nullptr);
}

Sessao::~Sessao()
{
    if (m_curl) curl_easy_cleanup(ch(m_curl));  // also closes the connection
}

// In an FTP URL the path starts at the login folder. A final "/" makes the last level a folder;
// without it libcurl takes that level as a file.
QString Sessao::url(const QString& caminho) const
{
    QUrl u;
    u.setScheme(QStringLiteral("ftp"));
    u.setHost(m_conta.host.trimmed());
    u.setPort(m_conta.porta);
    // `caminho` comes percent-encoded: tolerant mode keeps its escapes as they are.
    u.setPath(QLatin1Char('/') + caminho, QUrl::TolerantMode);
    return u.toString(QUrl::FullyEncoded);
}

QString Sessao::urlNaPasta(const QString& nome) const
{
    // Only the name is encoded here, as m_pasta already is; encoding the joined path would turn
    // "%20" into "%2520".
    QString caminho = codificado(nome);
    if (!m_pasta.isEmpty()) caminho = m_pasta + QLatin1Char('/') + caminho;
    return url(caminho);
}

void Sessao::executa(const QString& oQue)
{
    // The buffer lives on this stack frame, so the handle must let go of it before the function
    // returns or throws.
    char detalhe[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(ch(m_curl), CURLOPT_ERRORBUFFER, detalhe);
    const CURLcode c = curl_easy_perform(ch(m_curl));
    curl_easy_setopt(ch(m_curl), CURLOPT_ERRORBUFFER, nullptr);
    if (c != CURLE_OK) {
        // libcurl may leave the buffer empty; the general text for the code is used then.
        const QString motivo = detalhe[0] ? QString::fromUtf8(detalhe)
                                          : QString::fromUtf8(curl_easy_strerror(c));
        throw Erro(QStringLiteral("Falha ao %1 (%2): %3").arg(oQue, m_conta.host, motivo));
    }
}

// The name is encoded as a single level and replaces m_pasta instead of extending it, so the path
// starts at the login folder whatever the current folder is.
void Sessao::entraNaPasta(const QString& pasta)
{
    const QString seg = codificado(pasta);
    preparaPedido(url(seg + QLatin1Char('/')), true);
    // Makes libcurl try to create the folder when it cannot enter it. It comes after
    // preparaPedido, which turns this off.
    curl_easy_setopt(ch(m_curl), CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR));
    executa(QStringLiteral("entrar na pasta \"%1\"").arg(pasta));
    m_pasta = seg;
}

// Works out the new path locally, then asks the server to enter it. From "a/b", "../c d" gives
// "a/c%20d". Empty levels are skipped, so a leading "/" does not lead to the root: "/x" is still
// relative to the current folder.
void Sessao::mudaPasta(const QString& caminho)
{
    QStringList niveis = m_pasta.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& nivel : caminho.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (nivel == QLatin1String(".")) continue;
        if (nivel == QLatin1String("..")) {
            if (!niveis.isEmpty()) niveis.removeLast();
            continue;
        }
        niveis << codificado(nivel);
    }
    const QString nova = niveis.join(QLatin1Char('/'));
    preparaPedido(url(nova.isEmpty() ? nova : nova + QLatin1Char('/')), true);
    executa(QStringLiteral("entrar na pasta \"%1\"").arg(caminho));
    // Stored only once the server has accepted the path, so a failure leaves the current folder as
    // it was.
    m_pasta = nova;
}

QStringList Sessao::listaNomes()
{
    QByteArray resposta;
    preparaPedido(url(m_pasta.isEmpty() ? m_pasta : m_pasta + QLatin1Char('/')), false);
    // Asks for names alone, without the sizes and dates of a full listing.
    curl_easy_setopt(ch(m_curl), CURLOPT_DIRLISTONLY, 1L);
    curl_easy_setopt(ch(m_curl), CURLOPT_WRITEFUNCTION, acumula);
    curl_easy_setopt(ch(m_curl), CURLOPT_WRITEDATA, &resposta);
    struct Restaura {
        void* c;
        ~Restaura() { curl_easy_setopt(ch(c), CURLOPT_WRITEDATA, nullptr); }
    } restaura{m_curl};
    executa(QStringLiteral("listar a pasta"));
    QStringList nomes;
    // Accepts lines ended by CR LF or by LF alone: "a\r\nb\n" gives "a" and "b", and the empty
    // piece after the last break is dropped.
    for (const QByteArray& linha : resposta.split('\n')) {
        const QByteArray nome = linha.endsWith('\r') ? linha.chopped(1) : linha;
        if (!nome.isEmpty()) nomes << QString::fromUtf8(nome);
    }
    return nomes;
}

void Sessao::baixa(const QString& nomeRemoto, QIODevice& destino, qint64 limite)
{
    Recebimento rec;
    rec.destino = &destino;
    rec.limite = limite;
    preparaPedido(urlNaPasta(nomeRemoto), false);
    curl_easy_setopt(ch(m_curl), CURLOPT_WRITEFUNCTION, grava);
    curl_easy_setopt(ch(m_curl), CURLOPT_WRITEDATA, &rec);
    struct Restaura {
        void* c;
        ~Restaura() { curl_easy_setopt(ch(c), CURLOPT_WRITEDATA, nullptr); }
    } restaura{m_curl};
    try {
        executa(QStringLiteral("baixar \"%1\"").arg(nomeRemoto));
    } catch (const Erro&) {
        // libcurl reports a refused block as a plain write error; the flag tells the limit apart
        // from a failure of destino, whose error is passed on.
        if (rec.excedeu)
            throw Erro(QStringLiteral("O arquivo \"%1\" passa de %2 bytes.").arg(nomeRemoto).arg(limite));
        throw;
    }
}

void Sessao::envia(const QString& arquivoLocal, const QString& nomeRemoto)
{
    // Opened before the request is prepared, so an unreadable file raises Erro without contacting
    // the server. Being declared before the guard, it is also destroyed after it, and the handle
    // never keeps a pointer to a dead file.
    QFile arquivo(arquivoLocal);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw Erro(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2")
                       .arg(arquivoLocal, arquivo.errorString()));

    preparaPedido(urlNaPasta(nomeRemoto), false);
    curl_easy_setopt(ch(m_curl), CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(ch(m_curl), CURLOPT_READFUNCTION, leArquivo);
    curl_easy_setopt(ch(m_curl), CURLOPT_READDATA, &arquivo);
    // Tells libcurl how many bytes to expect; the size is taken now, so the file should not change
    // while it is sent.
    curl_easy_setopt(ch(m_curl), CURLOPT_INFILESIZE_LARGE, curl_off_t(arquivo.size()));
    struct Restaura {
        void* c;
        ~Restaura()
        {
            curl_easy_setopt(ch(c), CURLOPT_UPLOAD, 0L);
            curl_easy_setopt(ch(c), CURLOPT_READDATA, nullptr);
        }
    } restaura{m_curl};
    executa(QStringLiteral("enviar \"%1\"").arg(nomeRemoto));
}

void Sessao::apaga(const QString& nomeRemoto)
{
    comando(QStringLiteral("DELE"), nomeRemoto, QStringLiteral("apagar \"%1\"").arg(nomeRemoto));
}

void Sessao::criaPasta(const QString& nome)
{
    comando(QStringLiteral("MKD"), nome, QStringLiteral("criar a pasta \"%1\"").arg(nome));
}

// A command on a file or folder of the current folder, named by its path from
// the login folder: the library sends it before going to any folder, where a
// reused connection may still stand in the folder of the last transfer.
void Sessao::comando(const QString& verbo, const QString& nome, const QString& oQue)
{
    // The command goes out as one line of text: a line break would end it early, and a null would
    // cut the C string passed to libcurl.
    if (nome.isEmpty() || nome.contains(QLatin1Char('\r')) || nome.contains(QLatin1Char('\n'))
        || nome.contains(QChar(u'\0')))
        throw Erro(QStringLiteral("Nome inválido para o servidor FTP: \"%1\"").arg(nome));
    QByteArray caminho = m_entrada;
    if (!caminho.isEmpty() && !caminho.endsWith('/')) caminho += '/';
    // Quoted commands are sent as they stand, so the folder is decoded first: entry "/home",
    // m_pasta "a%20b" and name "x.txt" give "/home/a b/x.txt".
    if (!m_pasta.isEmpty()) caminho += QByteArray::fromPercentEncoding(m_pasta.toLatin1()) + '/';
    caminho += nome.toUtf8();
    const QByteArray linha = verbo.toLatin1() + ' ' + caminho;

    curl_slist* lista = curl_slist_append(nullptr, linha.constData());
    if (!lista) throw Erro(QStringLiteral("Falha ao %1: memória insuficiente.").arg(oQue));
    // The request only carries the command: it names the login folder and transfers no content.
    preparaPedido(url(QString()), true);
    curl_easy_setopt(ch(m_curl), CURLOPT_QUOTE, lista);
    // libcurl keeps the pointer to the list without copying it, so the list must last until the
    // request ends, and the option is cleared before the list is freed.
    struct Libera {
        void* c;
        curl_slist* l;
        ~Libera()
        {
            curl_easy_setopt(ch(c), CURLOPT_QUOTE, nullptr);
            curl_slist_free_all(l);
        }
    } libera{m_curl, lista};
    // A command the server refuses makes the whole request fail, and so raises Erro.
    executa(oQue);
}

}  // namespace Ftp
