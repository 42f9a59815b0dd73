#include "platform/Ftp.h"

#include "platform/Erros.h"

#include <QFile>
#include <QUrl>
#include <curl/curl.h>
#include <mutex>

namespace {

CURL* ch(void* p) { return static_cast<CURL*>(p); }

size_t leArquivo(char* destino, size_t tamanho, size_t n, void* arquivo)
{
    const qint64 lidos = static_cast<QFile*>(arquivo)->read(destino, qint64(tamanho * n));
    return lidos < 0 ? CURL_READFUNC_ABORT : size_t(lidos);
}

// Nothing of the listing or of other answers is kept.
size_t descarta(char*, size_t tamanho, size_t n, void*) { return tamanho * n; }

}  // namespace

namespace Ftp {

Sessao::Sessao(const Conta& conta) : m_conta(conta)
{
    static std::once_flag iniciada;
    std::call_once(iniciada, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    if (conta.host.trimmed().isEmpty())
        throw Erro(QStringLiteral("Servidor FTP não configurado."));
    m_curl = curl_easy_init();
    if (!m_curl) throw Erro(QStringLiteral("Não foi possível iniciar a conexão FTP."));

    const QByteArray usuario = conta.usuario.toUtf8();
    const QByteArray senha = conta.senha.toUtf8();
    curl_easy_setopt(ch(m_curl), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(ch(m_curl), CURLOPT_USERNAME, usuario.constData());
    curl_easy_setopt(ch(m_curl), CURLOPT_PASSWORD, senha.constData());
    curl_easy_setopt(ch(m_curl), CURLOPT_CONNECTTIMEOUT_MS, long(conta.tempoLimiteConexaoMs));
    curl_easy_setopt(ch(m_curl), CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(ch(m_curl), CURLOPT_LOW_SPEED_TIME, long(conta.tempoSemProgressoS));
    curl_easy_setopt(ch(m_curl), CURLOPT_FTP_RESPONSE_TIMEOUT, long(conta.tempoSemProgressoS));
    curl_easy_setopt(ch(m_curl), CURLOPT_WRITEFUNCTION, descarta);
    // Passive mode: the default of the library, stated here on purpose.
    curl_easy_setopt(ch(m_curl), CURLOPT_FTPPORT, nullptr);

    // Logging in is one request for the login folder itself.
    const QByteArray u = url(QString()).toUtf8();
    curl_easy_setopt(ch(m_curl), CURLOPT_URL, u.constData());
    curl_easy_setopt(ch(m_curl), CURLOPT_NOBODY, 1L);
    executa(QStringLiteral("conectar ao servidor FTP"));
}

Sessao::~Sessao()
{
    if (m_curl) curl_easy_cleanup(ch(m_curl));  // also closes the connection
}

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

void Sessao::executa(const QString& oQue)
{
    char detalhe[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(ch(m_curl), CURLOPT_ERRORBUFFER, detalhe);
    const CURLcode c = curl_easy_perform(ch(m_curl));
    curl_easy_setopt(ch(m_curl), CURLOPT_ERRORBUFFER, nullptr);
    if (c != CURLE_OK) {
        const QString motivo = detalhe[0] ? QString::fromUtf8(detalhe)
                                          : QString::fromUtf8(curl_easy_strerror(c));
        throw Erro(QStringLiteral("Falha ao %1 (%2): %3").arg(oQue, m_conta.host, motivo));
    }
}

void Sessao::entraNaPasta(const QString& pasta)
{
    const QString seg = QString::fromLatin1(QUrl::toPercentEncoding(pasta));
    const QString url = this->url(seg + QLatin1Char('/'));
    const QByteArray u = url.toUtf8();
    curl_easy_setopt(ch(m_curl), CURLOPT_URL, u.constData());
    curl_easy_setopt(ch(m_curl), CURLOPT_NOBODY, 1L);
    curl_easy_setopt(ch(m_curl), CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(ch(m_curl), CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR));
    executa(QStringLiteral("entrar na pasta \"%1\"").arg(pasta));
    m_pasta = seg;
}

void Sessao::envia(const QString& arquivoLocal, const QString& nomeRemoto)
{
    QFile arquivo(arquivoLocal);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw Erro(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2")
                       .arg(arquivoLocal, arquivo.errorString()));

    QString caminho = QString::fromLatin1(QUrl::toPercentEncoding(nomeRemoto));
    if (!m_pasta.isEmpty()) caminho = m_pasta + QLatin1Char('/') + caminho;
    const QByteArray u = url(caminho).toUtf8();
    curl_easy_setopt(ch(m_curl), CURLOPT_URL, u.constData());
    curl_easy_setopt(ch(m_curl), CURLOPT_NOBODY, 0L);
    curl_easy_setopt(ch(m_curl), CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(ch(m_curl), CURLOPT_APPEND, 0L);
    curl_easy_setopt(ch(m_curl), CURLOPT_READFUNCTION, leArquivo);
    curl_easy_setopt(ch(m_curl), CURLOPT_READDATA, &arquivo);
    curl_easy_setopt(ch(m_curl), CURLOPT_INFILESIZE_LARGE, curl_off_t(arquivo.size()));
    executa(QStringLiteral("enviar \"%1\"").arg(nomeRemoto));
    curl_easy_setopt(ch(m_curl), CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(ch(m_curl), CURLOPT_READDATA, nullptr);
}

}  // namespace Ftp
