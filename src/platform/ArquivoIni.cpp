#include "platform/ArquivoIni.h"

#include "platform/CodePage1252.h"
#include "platform/Erros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

bool ehSecao(const QString& linha, QString* nome = nullptr)
{
    const QString t = linha.trimmed();
    if (!t.startsWith(u'[')) return false;
    if (nome) {
        const qsizetype fim = t.indexOf(u']');
        *nome = (fim < 0 ? t.mid(1) : t.mid(1, fim - 1)).trimmed();
    }
    return true;
}

// Splits "chave = valor"; false for a line that holds no key.
bool ehChave(const QString& linha, QString* chave, QString* valor)
{
    const qsizetype eq = linha.indexOf(u'=');
    if (eq < 0) return false;
    const QString k = linha.left(eq).trimmed();
    if (k.isEmpty() || k.startsWith(u';')) return false;
    if (chave) *chave = k;
    if (valor) {
        QString v = linha.mid(eq + 1).trimmed();
        if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
            v = v.mid(1, v.size() - 2);
        *valor = v;
    }
    return true;
}

bool quebraLinha(const QString& s) { return s.contains(u'\r') || s.contains(u'\n'); }

}  // namespace

ArquivoIni::ArquivoIni(const QString& caminho) : m_caminho(localiza(caminho)) { carrega(); }

QString ArquivoIni::localiza(const QString& caminho)
{
    const QFileInfo fi(caminho);
    if (fi.exists()) return caminho;
    const QDir pasta = fi.absoluteDir();
    const QStringList nomes = pasta.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& n : nomes)
        if (n.compare(fi.fileName(), Qt::CaseInsensitive) == 0) return pasta.filePath(n);
    return caminho;
}

void ArquivoIni::carrega()
{
    m_linhas.clear();
    QFile f(m_caminho);
    m_existe = f.exists();
    // An unreadable file reads like an absent one: every key gives its default.
    if (!m_existe || !f.open(QIODevice::ReadOnly)) return;
    QString texto = CodePage1252::decodifica(f.readAll());
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(u'\r', u'\n');
    m_linhas = texto.split(u'\n');
    if (!m_linhas.isEmpty() && m_linhas.last().isEmpty()) m_linhas.removeLast();
}

qsizetype ArquivoIni::linhaSecao(const QString& secao) const
{
    QString nome;
    for (qsizetype i = 0; i < m_linhas.size(); ++i)
        if (ehSecao(m_linhas[i], &nome) && nome.compare(secao.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

qsizetype ArquivoIni::linhaChave(qsizetype inicio, const QString& chave) const
{
    QString k;
    for (qsizetype i = inicio + 1; i < m_linhas.size() && !ehSecao(m_linhas[i]); ++i)
        if (ehChave(m_linhas[i], &k, nullptr) && k.compare(chave.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString ArquivoIni::le(const QString& secao, const QString& chave, const QString& padrao) const
{
    const qsizetype s = linhaSecao(secao);
    if (s < 0) return padrao;
    const qsizetype k = linhaChave(s, chave);
    if (k < 0) return padrao;
    QString valor;
    ehChave(m_linhas[k], nullptr, &valor);
    return valor;
}

bool ArquivoIni::contem(const QString& secao, const QString& chave) const
{
    const qsizetype s = linhaSecao(secao);
    return s >= 0 && linhaChave(s, chave) >= 0;
}

QStringList ArquivoIni::secoes() const
{
    QStringList r;
    QString nome;
    for (const QString& l : m_linhas)
        if (ehSecao(l, &nome)) r << nome;
    return r;
}

void ArquivoIni::grava(const QString& secao, const QString& chave, const QString& valor)
{
    if (secao.trimmed().isEmpty() || secao.contains(u']') || quebraLinha(secao)
        || chave.trimmed().isEmpty() || chave.contains(u'=') || chave.trimmed().startsWith(u';')
        || quebraLinha(chave) || quebraLinha(valor))
        throw Erro(QStringLiteral("Seção, chave ou valor inválido para o arquivo \"%1\".")
                       .arg(QFileInfo(m_caminho).fileName()));

    // Another program may have written the file since it was read.
    m_caminho = localiza(m_caminho);
    carrega();

    const QString linhaNova = chave.trimmed() + u'=' + valor;
    const qsizetype s = linhaSecao(secao);
    if (s < 0) {
        if (!m_linhas.isEmpty() && !m_linhas.last().trimmed().isEmpty()) m_linhas << QString();
        m_linhas << u'[' + secao.trimmed() + u']' << linhaNova;
    } else if (const qsizetype k = linhaChave(s, chave); k >= 0) {
        QString existente;
        ehChave(m_linhas[k], &existente, nullptr);
        m_linhas[k] = existente + u'=' + valor;
    } else {
        // after the section's last key, before the blank lines that part it from the next
        qsizetype fim = s;
        for (qsizetype i = s + 1; i < m_linhas.size() && !ehSecao(m_linhas[i]); ++i)
            if (!m_linhas[i].trimmed().isEmpty()) fim = i;
        m_linhas.insert(fim + 1, linhaNova);
    }

    QSaveFile f(m_caminho);
    bool ok = f.open(QIODevice::WriteOnly);
    if (ok) {
        QByteArray bytes;
        for (const QString& l : std::as_const(m_linhas)) bytes += CodePage1252::codifica(l) + "\r\n";
        ok = f.write(bytes) == bytes.size() && f.commit();
    }
    if (!ok)
        throw Erro(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                       .arg(QDir::toNativeSeparators(m_caminho), f.errorString()));
    carrega();
}
