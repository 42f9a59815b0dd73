/*
 * Turns one message into an SMTP transfer with libcurl. The checks on file, relay and recipient
 * come first; then a session is opened, its options, headers and two MIME parts (text, then
 * attachment) are set, and one blocking call sends it. The lists and the MIME tree belong to the
 * session struct, because libcurl only keeps pointers to them, and its destructor releases them on
 * a normal return and on a raised Erro alike.
 */
#include "platform/Boleto/EmailBoleto.h"

#include "platform/Erros.h"

#include <QFileInfo>
#include <curl/curl.h>

#include <memory>

namespace BoletoMotor {

namespace {

// A header word in RFC 2047 form when it is not plain ASCII.
QByteArray palavraCabecalho(const QString& t)
{
    // One character outside 32 to 126 puts the whole text into a single Base64 word: José becomes
    // =?UTF-8?B?Sm9zw6k=?=.
    bool ascii = true;
    for (QChar c : t)
        if (c.unicode() < 32 || c.unicode() > 126) ascii = false;
    if (ascii) return t.toLatin1();
    return "=?UTF-8?B?" + t.toUtf8().toBase64() + "?=";
}

// Names and addresses go into headers: line breaks there would add headers.
QString semQuebras(QString t) { return t.remove(QLatin1Char('\r')).remove(QLatin1Char('\n')); }

QByteArray enderecoCabecalho(const QString& nome, const QString& email)
{
    const QByteArray e = "<" + semQuebras(email).trimmed().toUtf8() + ">";
    return nome.trimmed().isEmpty() ? e : palavraCabecalho(semQuebras(nome).trimmed()) + " " + e;
}

// Members that are still null are harmless here, since curl_mime_free and curl_slist_free_all
// ignore null. Must not be copied: both copies would free the same pointers.
struct SessaoCurlEmail {
    CURL* h = curl_easy_init();
    curl_slist* destinatarios = nullptr;
    curl_slist* cabecalhos = nullptr;
    curl_mime* mime = nullptr;
    ~SessaoCurlEmail()
    {
        // The MIME tree was created from the handle, so it goes before the handle does.
        curl_mime_free(mime);
        curl_slist_free_all(cabecalhos);
        curl_slist_free_all(destinatarios);
        if (h) curl_easy_cleanup(h);
    }
};

}  // namespace

void enviaEmail(const ServidorEmail& s, const Email& m)
{
    const QFileInfo anexo(m.anexo);
    if (!anexo.isFile()) throw Erro(QStringLiteral("O arquivo %1 não foi encontrado.").arg(m.anexo));
    if (s.host.trimmed().isEmpty()) throw Erro(QStringLiteral("O servidor de e-mail não está configurado."));
    if (m.destinatario.trimmed().isEmpty()) throw Erro(QStringLiteral("O e-mail do destinatário está vazio."));

    SessaoCurlEmail c;
    if (!c.h) throw Erro(QStringLiteral("Não foi possível iniciar o envio do e-mail."));
    const QByteArray url = "smtp://" + s.host.trimmed().toUtf8() + ":" + QByteArray::number(s.porta);
    const QByteArray usuario = s.usuario.toUtf8();
    const QByteArray senha = s.senha.toUtf8();
    const QByteArray ca = s.arquivoCa.toLocal8Bit();
    const QByteArray de = "<" + semQuebras(m.remetente).trimmed().toUtf8() + ">";
    const QByteArray para = "<" + semQuebras(m.destinatario).trimmed().toUtf8() + ">";
    curl_easy_setopt(c.h, CURLOPT_URL, url.constData());
    curl_easy_setopt(c.h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c.h, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    curl_easy_setopt(c.h, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 demands that the certificate names the host of the URL; checking the chain alone would
    // accept a certificate issued for another host.
    curl_easy_setopt(c.h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty()) curl_easy_setopt(c.h, CURLOPT_CAINFO, ca.constData());
    if (!usuario.isEmpty()) {
        curl_easy_setopt(c.h, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(c.h, CURLOPT_PASSWORD, senha.constData());
    }
    // There is no limit on the whole transfer, so a large attachment may take its time. What ends
    // it is a connection not made within tempoLimiteS seconds, or less than 1 byte per second for
    // that long.
    curl_easy_setopt(c.h, CURLOPT_CONNECTTIMEOUT, long(s.tempoLimiteS));
    curl_easy_setopt(c.h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c.h, CURLOPT_LOW_SPEED_TIME, long(s.tempoLimiteS));
    curl_easy_setopt(c.h, CURLOPT_MAIL_FROM, de.constData());
    c.destinatarios = curl_slist_append(c.destinatarios, para.constData());
    curl_easy_setopt(c.h, CURLOPT_MAIL_RCPT, c.destinatarios);

    const QByteArray hDe = "From: " + enderecoCabecalho(m.remetenteNome, m.remetente);
    const QByteArray hPara = "To: " + enderecoCabecalho(m.destinatarioNome, m.destinatario);
    const QByteArray hAssunto = "Subject: " + palavraCabecalho(semQuebras(m.assunto));
    for (const QByteArray* h : {&hDe, &hPara, &hAssunto}) c.cabecalhos = curl_slist_append(c.cabecalhos, h->constData());
    curl_easy_setopt(c.h, CURLOPT_HTTPHEADER, c.cabecalhos);

    c.mime = curl_mime_init(c.h);
    const QByteArray texto = m.linhas.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
    curl_mimepart* parte = curl_mime_addpart(c.mime);
    curl_mime_data(parte, texto.constData(), size_t(texto.size()));
    curl_mime_type(parte, "text/plain; charset=UTF-8");
    curl_mime_encoder(parte, "quoted-printable");
    const QByteArray arquivo = anexo.absoluteFilePath().toLocal8Bit();
    // The title "Boleto 12" with a file x.PDF gives "Boleto 12.PDF"; a file without a suffix
    // leaves the title as it is.
    const QByteArray nome =
        (m.tituloAnexo + (anexo.suffix().isEmpty() ? QString() : QLatin1Char('.') + anexo.suffix())).toUtf8();
    parte = curl_mime_addpart(c.mime);
    if (curl_mime_filedata(parte, arquivo.constData()) != CURLE_OK)
        throw Erro(QStringLiteral("Não foi possível anexar o arquivo %1.").arg(m.anexo));
    // Must follow curl_mime_filedata, which sets the part's name to that of the file on disk.
    curl_mime_filename(parte, nome.constData());
    curl_mime_type(parte, anexo.suffix().compare(u"pdf", Qt::CaseInsensitive) == 0 ? "application/pdf"
                                                                                    : "application/octet-stream");
    curl_mime_encoder(parte, "base64");
    curl_easy_setopt(c.h, CURLOPT_MIMEPOST, c.mime);

    // Zeroed, so that an empty buffer after a failure means libcurl gave no detail and the general
    // text of the result code is used.
    char detalhe[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c.h, CURLOPT_ERRORBUFFER, detalhe);
    const CURLcode r = curl_easy_perform(c.h);
    if (r != CURLE_OK) {
        // The password is masked before the user name: with user ana and password ana2024 the
        // other order would leave ***2024. The length test also keeps out an empty text, which
        // would match between all the characters.
        QString motivo = QString::fromUtf8(detalhe[0] ? detalhe : curl_easy_strerror(r));
        // the relay's account never goes into a message
        for (const QString& segredo : {s.senha, s.usuario})
            if (segredo.size() >= 3) motivo.replace(segredo, QStringLiteral("***"));
        throw Erro(QStringLiteral("O e-mail não foi enviado: ") + motivo);
    }
}

}  // namespace BoletoMotor
