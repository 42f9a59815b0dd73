/*
 * Reaches the services outside the shop: the postal-code lookup, product pictures over HTTP and
 * their upload over FTP. They all take addresses, limits and accounts from gConfiguracaoRede, so
 * LeEnderecosRede or AtualizaConfiguracaoRede has to fill it first; the second also copies the
 * proxy and the FTP account from the globals. Failures are reported differently: the lookup stays
 * silent and leaves the caller's address untouched, while a picture that cannot be loaded raises
 * Erro.
 */
#include "core/Rede.h"

#include "core/ArquivosEstacao.h"
#include "core/ConfiguracaoSnapshot.h"
#include "platform/Erros.h"
#include "platform/Http.h"
#include "platform/Mensagens.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QRandomGenerator>
#include <QUrlQuery>

TConfiguracaoRede gConfiguracaoRede;

namespace {

QString semBarraFinal(QString s)
{
    while (s.endsWith(QLatin1Char('/'))) s.chop(1);
    return s;
}

// Slots of the answer, in the order the values fill them.
enum { kUf, kCidade, kBairro, kTipoLogradouro, kSlots };

// The answer is a query string: resultado, resultado_txt, then uf, cidade,
// bairro, tipo_logradouro and logradouro. From the third value on, each one
// goes to the first slot still empty; once the four hold text the next value
// is the street name. An answer that ends before that changes nothing.
bool interpretaRespostaCep(const QByteArray& corpo, TEnderecoCep& endereco)
{
    QString texto = QString::fromLatin1(corpo);
    while (texto.endsWith(QLatin1Char('\n')) || texto.endsWith(QLatin1Char('\r'))) texto.chop(1);
    // With each "&" turned into a line end, a value runs from its "=" to the next line end,
    // whether the pairs came separated by "&" or by lines.
    texto.replace(QLatin1Char('&'), QLatin1Char('\n'));

    QString slots[kSlots];
    int vistos = 0;
    for (qsizetype p = texto.indexOf(QLatin1Char('=')); p >= 0; p = texto.indexOf(QLatin1Char('='), p + 1)) {
        if (++vistos < 3) continue;
        qsizetype fim = texto.indexOf(QLatin1Char('\n'), p + 1);
        if (fim < 0) fim = texto.size();
        const QString valor = texto.mid(p + 1, fim - p - 1);

        int vazio = 0;
        while (vazio < kSlots && !slots[vazio].isEmpty()) ++vazio;
        if (vazio < kSlots) {
            slots[vazio] = valor;
            continue;
        }
        // Reached when the four slots are full. In
        // "resultado=1&resultado_txt=ok&uf=se&cidade=aracaju&bairro=centro&tipo_logradouro=rua&logradouro=a"
        // that is the seventh value, and the street becomes "RUA A". The caller's fields are
        // written together here, so a shorter answer cannot leave them half filled.
        endereco.uf = slots[kUf].toUpper();
        endereco.cidade = DecodificaTextoCep(slots[kCidade]);
        endereco.bairro = DecodificaTextoCep(slots[kBairro]);
        endereco.logradouro = DecodificaTextoCep(slots[kTipoLogradouro] + QLatin1Char(' ') + valor);
        return true;
    }
    return false;
}

// Shows the wait cursor for as long as the object lives; the destructor also runs when
// CarregaImagemUrl throws. Copies are forbidden because each one would restore the cursor again
// for a single override.
class CursorEspera {
public:
    CursorEspera() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QGuiApplication::restoreOverrideCursor(); }
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;
};

}  // namespace

void LeEnderecosRede()
{
    const QString secao = QStringLiteral("REDE");
    TConfiguracaoRede& cfg = gConfiguracaoRede;
    cfg.urlServicoCep = LeIni(secao, QStringLiteral("UrlCep"), QString()).trimmed();
    cfg.urlPublicaImagens = LeIni(secao, QStringLiteral("UrlImagens"), QString()).trimmed();
    cfg.urlMapa = LeIni(secao, QStringLiteral("UrlMapa"), QString()).trimmed();
    // The addresses are read more than once in a run, so the list is emptied first; otherwise each
    // reading would append the same probes again.
    cfg.enderecosSonda.clear();
    for (int i = 1; i <= 3; ++i) {
        const QString e = LeIni(secao, QStringLiteral("Sonda%1").arg(i), QString()).trimmed();
        if (!e.isEmpty()) cfg.enderecosSonda << e;
    }
}

void AtualizaConfiguracaoRede()
{
    LeEnderecosRede();
    TConfiguracaoRede& cfg = gConfiguracaoRede;
    cfg.hostProxy = gProxy.trimmed();
    cfg.usuarioProxy = gUsuarioProxy;
    cfg.senhaProxy = gSenhaProxy;
    cfg.ftpImagens.host = gIpFTP.trimmed();
    cfg.ftpImagens.usuario = gDsUsuarioFTP;
    cfg.ftpImagens.senha = gDsSenhaFTP;
}

void BuscaCep(const QString& cep, TEnderecoCep& endereco)
{
    QString digitos;
    // isDigit also accepts the digits of other scripts, hence the limit to ASCII. "49000-123"
    // becomes "49000123" and passes the length test below.
    for (QChar c : cep)
        if (c.isDigit() && c.unicode() < 128) digitos.append(c);
    const TConfiguracaoRede& cfg = gConfiguracaoRede;
    if (digitos.size() != 8 || cfg.urlServicoCep.trimmed().isEmpty()) return;

    QUrl url(semBarraFinal(cfg.urlServicoCep.trimmed()) + QStringLiteral("/web_cep.php"));
    QUrlQuery consulta;
    consulta.addQueryItem(QStringLiteral("cep"), digitos);
    consulta.addQueryItem(QStringLiteral("formato"), QStringLiteral("query_string"));
    url.setQuery(consulta);

    Http::Opcoes opcoes;
    opcoes.tempoLimiteMs = cfg.tempoLimiteCepMs;
    opcoes.tamanhoMaximo = 64 * 1024;
    Http::Resposta r = Http::obtem(url, opcoes);
    // The direct attempt comes first; the proxy is tried only after it fails and only when a host
    // is set. The second attempt reuses the same options, so it gets the full time limit again.
    if (!r.ok && !cfg.hostProxy.trimmed().isEmpty()) {
        opcoes.proxy = QNetworkProxy(QNetworkProxy::HttpProxy, cfg.hostProxy.trimmed(),
                                     quint16(cfg.portaProxy), cfg.usuarioProxy, cfg.senhaProxy);
        r = Http::obtem(url, opcoes);
    }
    if (r.ok) interpretaRespostaCep(r.corpo, endereco);
}

QString DecodificaCaractereCep(const QString& escape)
{
    bool ok = false;
    const uint byte = escape.size() == 3 && escape[0] == QLatin1Char('%')
        ? escape.mid(1).toUInt(&ok, 16)
        : 0;
    if (!ok) return escape;
    // A Latin-1 byte has the same number as its Unicode character, so no table is needed: "%E7" is
    // 231, "ç", returned as "Ç".
    return QString(QChar(byte)).toUpper();
}

QString DecodificaTextoCep(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        // An escape needs two characters after the "%", so one cut off at the end, as in "50%", is
        // copied as it stands. After a full escape, i += 2 and the loop's own step pass over its
        // three characters.
        if (texto[i] == QLatin1Char('%') && i + 2 < texto.size()) {
            r += DecodificaCaractereCep(texto.mid(i, 3));
            i += 2;
        } else {
            r += texto[i];
        }
    }
    return r.toUpper();
}

bool CarregaImagemUrl(QLabel& imagem, const QString& url)
{
    const QString endereco = url.trimmed();
    if (endereco.isEmpty()) {
        imagem.setPixmap(QPixmap());
        return true;
    }

    CursorEspera espera;
    const TConfiguracaoRede& cfg = gConfiguracaoRede;
    Http::Opcoes opcoes;
    opcoes.redirecionamentos = cfg.redirecionamentosImagem;
    opcoes.tamanhoMaximo = cfg.tamanhoMaximoImagem;
    opcoes.tempoLimiteMs = cfg.tempoLimiteImagemMs;
    const Http::Resposta r = Http::obtem(QUrl(endereco), opcoes);

    QImage figura;
    // An empty body skips the decoder and leaves figura null; the null test below then keeps the
    // current picture, which a null pixmap would clear.
    if (r.ok && (r.corpo.isEmpty() || figura.loadFromData(r.corpo, "JPEG"))) {
        if (!figura.isNull()) imagem.setPixmap(QPixmap::fromImage(figura));
        return true;
    }
    // Cleared before the throw, so that the picture shown earlier is not taken for the one that
    // failed to load.
    imagem.setPixmap(QPixmap());
    throw Erro(QStringLiteral("Erro ao carregar o link da imagem"));
}

QString NomeArquivoSeguro(const QString& nome)
{
    QString r;
    // Form D splits an accented letter into the plain letter and a combining mark, and the loop
    // drops the mark: "Pão 1.jpg" gives "Pao_1.jpg". Without this step "ã" would turn into "_".
    const QString decomposto = nome.normalized(QString::NormalizationForm_D);
    r.reserve(decomposto.size());
    for (QChar c : decomposto) {
        if (c.category() == QChar::Mark_NonSpacing) continue;
        const bool seguro = (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.')
            || c == QLatin1Char('-') || c == QLatin1Char('_');
        r.append(seguro ? c : QLatin1Char('_'));
    }
    return r;
}

QString EnviaImagemProdutoFTP(const QString& pasta, const QString& prefixo, QWidget* pai)
{
    const TConfiguracaoRede& cfg = gConfiguracaoRede;
    Ftp::Sessao ftp(cfg.ftpImagens);
    // Entered before the dialog opens, so a failure raised here comes before the user has spent
    // time choosing a file.
    ftp.entraNaPasta(pasta);

    QFileDialog dialogo(pai, QStringLiteral("Abrir"), QString(),
                        QStringLiteral("All Files (*.jpg *.jpeg)"));
    dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    if (Dialogos::executa(&dialogo) != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return {};
    const QString arquivo = dialogo.selectedFiles().constFirst();

    QString nome = QFileInfo(arquivo).fileName().replace(QLatin1Char(' '), QLatin1Char('_'));
    // The number, from 0 to 99998, makes it unlikely that equal file names collide. Prefix "P",
    // number 42 and "foto 1.jpg" give "P42foto_1.jpg".
    nome = NomeArquivoSeguro(prefixo + QString::number(QRandomGenerator::global()->bounded(99999)) + nome);
    ftp.envia(arquivo, nome);
    return semBarraFinal(cfg.urlPublicaImagens.trimmed()) + QStringLiteral("/imagens/") + pasta
        + QLatin1Char('/') + nome;
}
