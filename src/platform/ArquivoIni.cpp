#include "platform/ArquivoIni.h"

#include "platform/ArquivoIniConteudo.h"
#include "platform/Arquivos.h"
#include "platform/Erros.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>

namespace {

bool quebraLinha(const QString& s) { return s.contains(u'\r') || s.contains(u'\n'); }

}  // namespace

ArquivoIni::ArquivoIni(const QString& caminho, Criacao criacao)
    : m_caminho(localiza(caminho)), m_criacao(criacao)
{
    const ConteudoIni::Leitura l = ConteudoIni::le(m_caminho);
    m_conteudo = l.conteudo;
    m_existe = l.existe;
    m_ilegivel = l.ilegivel;
}

QString ArquivoIni::localiza(const QString& caminho) { return Arquivos::localiza(caminho); }

ArquivoIni::Codificacao ArquivoIni::codificacao() const { return m_conteudo->codificacao; }

QString ArquivoIni::le(const QString& secao, const QString& chave, const QString& padrao) const
{
    const qsizetype k = m_conteudo->linhaChave(secao, chave);
    if (k < 0) return padrao;
    QString valor;
    ConteudoIni::ehChave(m_conteudo->linhas[k], nullptr, &valor);
    return valor;
}

bool ArquivoIni::contem(const QString& secao, const QString& chave) const
{
    return m_conteudo->linhaChave(secao, chave) >= 0;
}

QStringList ArquivoIni::secoes() const
{
    QStringList r;
    QString nome;
    for (const QString& l : m_conteudo->linhas)
        if (ConteudoIni::ehSecao(l, &nome)) r << nome;
    return r;
}

void ArquivoIni::grava(const QString& secao, const QString& chave, const QString& valor)
{
    if (secao.trimmed().isEmpty() || secao.contains(u']') || quebraLinha(secao)
        || chave.trimmed().isEmpty() || chave.contains(u'=') || chave.trimmed().startsWith(u';')
        || quebraLinha(chave) || quebraLinha(valor))
        throw Erro(QStringLiteral("Seção, chave ou valor inválido para o arquivo \"%1\".")
                       .arg(QFileInfo(m_caminho).fileName()));

    // Another program may have written the file since it was read: the file
    // itself, not a kept copy, is what gets changed.
    m_caminho = localiza(m_caminho);
    const ConteudoIni::Leitura atual = ConteudoIni::le(m_caminho, false);
    if (atual.ilegivel)
        throw Erro(QStringLiteral("Não foi possível ler o arquivo \"%1\" para gravá-lo.")
                       .arg(QDir::toNativeSeparators(m_caminho)));
    const Conteudo& c = *atual.conteudo;
    QStringList linhas = c.linhas;

    const QString linhaNova = chave.trimmed() + u'=' + valor;
    const qsizetype s = c.linhaSecao(secao);
    if (s < 0) {
        if (!linhas.isEmpty() && !linhas.last().trimmed().isEmpty()) linhas << QString();
        linhas << u'[' + secao.trimmed() + u']' << linhaNova;
    } else if (const qsizetype k = c.linhaChave(secao, chave); k >= 0) {
        QString existente;
        ConteudoIni::ehChave(linhas[k], &existente, nullptr);
        linhas[k] = existente + u'=' + valor;
    } else {
        // after the section's last key, before the blank lines that part it from the next
        qsizetype fim = s;
        for (qsizetype i = s + 1; i < linhas.size() && !ConteudoIni::ehSecao(linhas[i]); ++i)
            if (!linhas[i].trimmed().isEmpty()) fim = i;
        linhas.insert(fim + 1, linhaNova);
    }

    auto novo = Conteudo::de(std::move(linhas), c.codificacao);
    QSaveFile f(m_caminho);
    bool ok = f.open(QIODevice::WriteOnly);
    // A new file is created under a temporary name and renamed into place:
    // its mode is set before anything is written to it.
    if (ok && !atual.existe && m_criacao == Criacao::SoDono) ok = ::fchmod(f.handle(), 0600) == 0;
    ConteudoIni::Identidade id;
    bool identificado = false;
    if (ok) {
        const QByteArray bytes = ConteudoIni::codifica(novo->linhas, novo->codificacao);
        ok = f.write(bytes) == bytes.size() && f.flush();
        // The file renamed into place is this one: the copy kept is known to
        // be what the file holds under this identity.
        identificado = ok && ConteudoIni::identidade(f.handle(), &id);
        ok = ok && f.commit();
    }
    if (!ok)
        throw Erro(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                       .arg(QDir::toNativeSeparators(m_caminho), f.errorString()));
    if (identificado) ConteudoIni::guarda(m_caminho, id, novo);
    m_conteudo = std::move(novo);
    m_existe = true;
    m_ilegivel = false;
}
