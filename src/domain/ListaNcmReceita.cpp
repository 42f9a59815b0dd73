/*
 * Checks NCM codes against a list kept in a local file. Validar normalizes the code and asks
 * codigos for the set, which fetches the file when it is missing or too old, then reads it through
 * a cache shared by the process and guarded by a mutex. Downloaded and stored contents pass
 * through the same interpreta, so what is saved has already been read once as a list.
 */
#include "domain/ListaNcmReceita.h"

#include "core/ArquivosEstacao.h"
#include "platform/Ambiente.h"
#include "platform/Erros.h"
#include "platform/Http.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

// The service's public download of the nomenclature in force.
const char* const kEnderecoPadrao =
    "https://portalunico.siscomex.gov.br/classif/api/publico/nomenclatura/download/json";

// The last list read, kept while its file is unchanged: the check runs from
// a button and the list holds some ten thousand codes.
struct Cache {
    // Path, modification time and size together identify the file the codes came from; a change in
    // one of them forces a new reading.
    QString arquivo;
    QDateTime alteracao;
    // No real file has size -1, so the first comparison fails and the file is read.
    qint64 tamanho = -1;
    QSet<QString> codigos;
};
QMutex g_mutex;
Cache& cache()
{
    static Cache c;
    return c;
}

bool vencido(const QJsonObject& item)
{
    const QDate fim = QDate::fromString(item.value(QStringLiteral("Data_Fim")).toString().trimmed(),
                                        QStringLiteral("dd/MM/yyyy"));
    // The end date itself still counts as in force. A missing or unreadable date leaves the code
    // in the list.
    return fim.isValid() && fim < QDate::currentDate();
}

QString erroLista(const QString& arquivo, const QString& motivo)
{
    return QStringLiteral("A lista de NCM da Receita Federal (%1) não pôde ser lida: %2").arg(arquivo, motivo);
}

}  // namespace

TListaNcmReceita::Configuracao TListaNcmReceita::daInstalacao()
{
    const QString secao = QStringLiteral("NCM");
    Configuracao c;
    const QString arquivo = LeIni(secao, QStringLiteral("ArquivoLista"), QStringLiteral("ListaNCM.json")).trimmed();
    c.arquivo = QDir::isAbsolutePath(arquivo) ? arquivo : Ambiente::arquivoPrograma(arquivo);
    c.endereco = QUrl(LeIni(secao, QStringLiteral("UrlLista"), QLatin1String(kEnderecoPadrao)).trimmed());
    bool ok = false;
    const int dias = LeIni(secao, QStringLiteral("DiasValidade"), QStringLiteral("30")).trimmed().toInt(&ok);
    // Text that is not a number, or a negative one, keeps the default of 30 days; 0 is accepted
    // and turns renewal by age off.
    if (ok && dias >= 0) c.diasValidade = dias;
    return c;
}

// "0101.21.00" becomes "01012100"; "0101.21" leaves six digits and gives an empty text, which is
// how chapters and headings drop out of the list. Another character, such as a hyphen, rejects the
// whole code.
QString TListaNcmReceita::normaliza(const QString& ncm)
{
    QString digitos;
    for (QChar ch : ncm) {
        if (ch == QLatin1Char('.') || ch.isSpace()) continue;
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return QString();
        digitos.append(ch);
    }
    return digitos.size() == 8 ? digitos : QString();
}

QSet<QString> TListaNcmReceita::interpreta(const QByteArray& conteudo)
{
    QSet<QString> codigos;
    const QByteArray texto = conteudo.trimmed();
    // The first character that is not blank picks the format: an opening brace means JSON,
    // anything else is read line by line.
    if (texto.startsWith('{')) {
        QJsonParseError erro;
        const QJsonDocument doc = QJsonDocument::fromJson(texto, &erro);
        const QJsonValue lista = doc.object().value(QStringLiteral("Nomenclaturas"));
        // A failed parse leaves an empty document, so looking up the array before this test does
        // no harm.
        if (erro.error != QJsonParseError::NoError || !lista.isArray())
            throw Erro(QStringLiteral("o conteúdo não é a lista de nomenclaturas"));
        for (const QJsonValue& v : lista.toArray()) {
            const QJsonObject item = v.toObject();
            const QString codigo = normaliza(item.value(QStringLiteral("Codigo")).toString());
            if (!codigo.isEmpty() && !vencido(item)) codigos.insert(codigo);
        }
    } else {
        // Takes the leading run of digits and dots, so "0101.21.00 Cavalos" yields "0101.21.00".
        // This format carries no end date, hence no expiry test.
        static const QRegularExpression inicio(QStringLiteral("^\\s*([0-9][0-9.]*)"));
        for (const QByteArray& linha : texto.split('\n')) {
            const QRegularExpressionMatch m = inicio.match(QString::fromLatin1(linha));
            const QString codigo = m.hasMatch() ? normaliza(m.captured(1)) : QString();
            if (!codigo.isEmpty()) codigos.insert(codigo);
        }
    }
    // An empty result is an error and not an empty list. This also turns away a web page received
    // in place of the list, since it has no codes at its line starts.
    if (codigos.isEmpty()) throw Erro(QStringLiteral("nenhum código de NCM encontrado"));
    return codigos;
}

// On failure returns nothing and sets the reason. A successful answer with an empty body leaves
// the reason blank, which codigos reports as "download vazio".
QByteArray TListaNcmReceita::baixa(QString* erro) const
{
    if (m_cfg.endereco.isEmpty()) {
        *erro = QStringLiteral("o endereço de download da lista não está configurado");
        return {};
    }
    Http::Opcoes opcoes;
    opcoes.tempoLimiteMs = m_cfg.tempoLimiteMs;
    opcoes.tamanhoMaximo = m_cfg.tamanhoMaximo;
    opcoes.redirecionamentos = 5;
    const Http::Resposta r = Http::obtem(m_cfg.endereco, opcoes);
    if (!r.ok) {
        *erro = r.erro.isEmpty() ? QStringLiteral("resposta %1 do servidor").arg(r.status) : r.erro;
        return {};
    }
    return r.corpo;
}

QSet<QString> TListaNcmReceita::codigos()
{
    QFileInfo info(m_cfg.arquivo);
    const bool existe = info.exists();
    // daysTo counts calendar days, not periods of 24 hours: a file saved at 23:50 is one day old
    // ten minutes later.
    const bool velho = existe && m_cfg.diasValidade > 0
        && info.lastModified().daysTo(QDateTime::currentDateTime()) >= m_cfg.diasValidade;

    if (!existe || velho) {
        QString erro;
        const QByteArray novo = baixa(&erro);
        if (!novo.isEmpty()) {
            // Only a download that reads as a list replaces the file.
            try {
                (void)interpreta(novo);
                // QSaveFile writes to a temporary file and replaces the target only on commit, so
                // an interrupted write leaves the former list intact.
                QSaveFile f(m_cfg.arquivo);
                if (f.open(QIODevice::WriteOnly) && f.write(novo) == novo.size() && f.commit()) {
                    // QFileInfo caches what it read. Without the refresh a first download would
                    // still seem missing below, and the cache would be compared with the old time
                    // and size.
                    info.refresh();
                } else if (!existe) {
                    erro = QStringLiteral("não foi possível gravar %1").arg(m_cfg.arquivo);
                }
            } catch (const Erro& e) {
                erro = e.texto();
            }
        }
        // With a former file at hand, a failed renewal is passed over and that file is read.
        if (!existe && !info.exists())
            throw Erro(QStringLiteral("Não foi possível obter a lista de NCM da Receita Federal: %1.")
                           .arg(erro.isEmpty() ? QStringLiteral("download vazio") : erro));
    }

    // Held until the set has been copied for the caller, so no other thread replaces the cache
    // meanwhile.
    QMutexLocker l(&g_mutex);
    Cache& c = cache();
    if (c.arquivo != info.absoluteFilePath() || c.alteracao != info.lastModified() || c.tamanho != info.size()) {
        QFile f(m_cfg.arquivo);
        if (!f.open(QIODevice::ReadOnly)) throw Erro(erroLista(m_cfg.arquivo, f.errorString()));
        QSet<QString> lidos;
        try {
            lidos = interpreta(f.readAll());
        } catch (const Erro& e) {
            throw Erro(erroLista(m_cfg.arquivo, e.texto()));
        }
        // Assigned only after a complete reading; a failure above leaves the previous entry as it
        // was.
        c = Cache{info.absoluteFilePath(), info.lastModified(), info.size(), std::move(lidos)};
    }
    return c.codigos;
}

bool TListaNcmReceita::Validar(const QString& ncm)
{
    const QString codigo = normaliza(ncm);
    // A malformed code answers false before the list is touched, so it raises no error even when
    // no list can be had.
    return !codigo.isEmpty() && codigos().contains(codigo);
}
