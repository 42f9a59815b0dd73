#include "shell/NegFtp.h"

#include "core/ArquivosEstacao.h"
#include "core/Cifra.h"
#include "core/FuncoesTexto.h"
#include "core/Rede.h"
#include "domain/DAOFtp.h"
#include "platform/Ambiente.h"
#include "platform/ArquivoIni.h"
#include "platform/CodePage1252.h"
#include "platform/Erros.h"
#include "platform/PacoteAssinado.h"

#include <QBuffer>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>

namespace {

const QString kSecaoAtualizacao = QStringLiteral("ATUALIZACAO");
const QString kInfoArquivos = QStringLiteral("infoArquivos.txt");
const QString kMensagem = QStringLiteral("mensagem.txt");
// A list or message file is a few lines; anything larger is not one.
constexpr qint64 kTamanhoMaximoTexto = 1024 * 1024;

Ftp::Conta contaDoIni(const QString& sufixo)
{
    Ftp::Conta c;
    c.host = LeIni(kSecaoAtualizacao, QStringLiteral("Servidor") + sufixo, QString()).trimmed();
    bool ok = false;
    const int porta = LeIni(kSecaoAtualizacao, QStringLiteral("Porta") + sufixo, QString()).trimmed().toInt(&ok);
    c.porta = ok && porta > 0 && porta < 65536 ? porta : 21;
    c.usuario = LeIni(kSecaoAtualizacao, QStringLiteral("Usuario") + sufixo, QString()).trimmed();
    c.senha = ArquivoIni(Segredos::arquivo()).le(kSecaoAtualizacao, QStringLiteral("Senha") + sufixo);
    return c;
}

// The lines of a text file of the server in the current folder, read in the
// workstation code page; raises Erro when it cannot be downloaded.
QStringList linhasDoServidor(Ftp::Sessao& ftp, const QString& nome)
{
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    ftp.baixa(nome, b, kTamanhoMaximoTexto);
    QStringList linhas = CodePage1252::decodifica(b.data()).split(QLatin1Char('\n'));
    for (QString& l : linhas)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();  // the last line's own end
    return linhas;
}

// The entries of the current folder's infoArquivos.txt that the program's
// folder lacks or has older. A line whose name is not a bare file name or
// whose date does not read is skipped.
QList<TArquivoFTP> listaDoServidor(Ftp::Sessao& ftp)
{
    QList<TArquivoFTP> lista;
    for (const QString& linha : linhasDoServidor(ftp, kInfoArquivos)) {
        TArquivoFTP a;
        a.descricao = PegaCampo(linha, QStringLiteral("|"), 1);
        a.data = QDateTime::fromString(PegaCampo(linha, QStringLiteral("|"), 2), QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        a.comando = PegaCampo(linha, QStringLiteral("|"), 3);
        if (!TNegFtp::nomeSeguro(a.descricao) || !a.data.isValid()) continue;
        const QString local = Ambiente::arquivoPrograma(a.descricao);
        if (QFileInfo::exists(local) && DataArquivo(local) >= a.data) continue;
        lista << a;
    }
    return lista;
}

// Goes back up the levels a list operation went down, whatever happened there.
void sobe(Ftp::Sessao& ftp, int niveis)
{
    for (int i = 0; i < niveis; ++i) {
        try {
            ftp.pastaAcima();
        } catch (const Erro&) {
            return;
        }
    }
}

// One listed file into the program's folder: false when it was refused.
// Transfer errors raise.
bool instalaArquivoFtp(Ftp::Sessao& ftp, const QString& nome)
{
    const QString destino = Ambiente::arquivoPrograma(nome);
    QTemporaryFile copia(Ambiente::arquivoPrograma(QStringLiteral(".") + nome + QStringLiteral("-XXXXXX")));
    if (!copia.open()) return false;
    ftp.baixa(nome, copia);
    const bool gravou = copia.flush();
    copia.close();
    if (!gravou || !PacoteAssinado::verificaArquivo(copia.fileName())) return false;

    const QFileInfo atual(destino);
    const QFileDevice::Permissions permissoes = atual.exists()
        ? QFile::permissions(destino)
        : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    if (!QFile::setPermissions(copia.fileName(), permissoes)) return false;
    // one rename over the local file: it is the old one or the new one, whole
    std::error_code erro;
    std::filesystem::rename(copia.fileName().toStdString(), destino.toStdString(), erro);
    if (erro) return false;
    copia.setAutoRemove(false);
    return true;
}

}  // namespace

bool TNegFtp::nomeSeguro(const QString& nome)
{
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String("..")) return false;
    for (QChar c : nome)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control) return false;
    return true;
}

int TNegFtp::getCodFtp()
{
    bool ok = false;
    const int n = TDAOFtp::getCodFtp().trimmed().toInt(&ok);
    return ok ? n : 0;
}

Ftp::Conta TNegFtp::contaAtualizacao()
{
    Ftp::Conta c = contaDoIni(QString());
    c.proxy = TDAOFtp::getVProxy().trimmed();
    c.usuarioProxy = TDAOFtp::getVUsuarioProxy();
    c.senhaProxy = TDAOFtp::getVSenhaProxy();
    return c;
}

Ftp::Conta TNegFtp::contaVerificacao() { return contaDoIni(QStringLiteral("Verificacao")); }

std::unique_ptr<Ftp::Sessao> TNegFtp::getFtp() { return std::make_unique<Ftp::Sessao>(contaAtualizacao()); }

QList<TArquivoFTP> TNegFtp::getListaArquivosParaDownload(Ftp::Sessao* FTp)
{
    QList<TArquivoFTP> lista;
    std::unique_ptr<Ftp::Sessao> propria;
    try {
        if (!FTp) FTp = (propria = getFtp()).get();
        FTp->mudaPasta(QStringLiteral("Geral"));
    } catch (const Erro&) {
        return lista;
    }
    try {
        lista = listaDoServidor(*FTp);
    } catch (const Erro&) {
        // nothing listed: nothing to download
    }
    sobe(*FTp, 1);
    return lista;
}

QList<TArquivoFTP> TNegFtp::getListaArquivosEspecifico(Ftp::Sessao* FTp)
{
    int codFtp = 0;
    try {
        codFtp = getCodFtp();
    } catch (const Erro&) {
        return {};
    }
    return getListaArquivosEspecifico(FTp, codFtp);
}

QList<TArquivoFTP> TNegFtp::getListaArquivosEspecifico(Ftp::Sessao* FTp, int codFtp)
{
    QList<TArquivoFTP> lista;
    std::unique_ptr<Ftp::Sessao> propria;
    int niveis = 0;
    try {
        if (!FTp) FTp = (propria = getFtp()).get();
        if (codFtp > 0) {
            FTp->mudaPasta(QStringLiteral("Clientes"));
            ++niveis;
        }
        const QString pasta = QString::number(codFtp);
        try {
            FTp->criaPasta(pasta);
        } catch (const Erro&) {
            // it exists already
        }
        FTp->mudaPasta(pasta);
        ++niveis;
        if (FTp->listaNomes().contains(kInfoArquivos)) lista = listaDoServidor(*FTp);
    } catch (const Erro&) {
        // what was added so far
    }
    if (FTp) sobe(*FTp, niveis);
    return lista;
}

QStringList TNegFtp::baixarArquivosFtp(std::unique_ptr<Ftp::Sessao>& Ftp, const QList<TArquivoFTP>& listaArquivos)
{
    QStringList naoInstalados;
    qsizetype i = 0;
    try {
        if (!Ftp) Ftp = getFtp();
        Ftp->mudaPasta(QStringLiteral("httpdocs/Arquivos/Atualizacoes/Geral"));
        for (; i < listaArquivos.size(); ++i) {
            const QString& nome = listaArquivos[i].descricao;
            if (!nomeSeguro(nome) || !instalaArquivoFtp(*Ftp, nome)) naoInstalados << nome;
        }
    } catch (const Erro&) {
        for (; i < listaArquivos.size(); ++i) naoInstalados << listaArquivos[i].descricao;
    }
    Ftp.reset();
    return naoInstalados;
}

QStringList TNegFtp::getMensagem(Ftp::Sessao* FTp)
{
    QStringList linhas;
    std::unique_ptr<Ftp::Sessao> propria;
    try {
        const int codFtp = getCodFtp();
        if (!FTp) FTp = (propria = getFtp()).get();
        FTp->mudaPasta(QStringLiteral("Download/Arquivos/Atualizacoes/Geral"));
        try {
            linhas << linhasDoServidor(*FTp, kMensagem);
        } catch (const Erro&) {
            // no common message
        }
        FTp->pastaAcima();
        FTp->mudaPasta(QStringLiteral("Clientes/") + QString::number(codFtp));
        linhas << QString();
        try {
            linhas << linhasDoServidor(*FTp, kMensagem);
        } catch (const Erro&) {
            // no message of this installation
        }
        sobe(*FTp, 2);
    } catch (const Erro&) {
        // what was read so far
    }
    return linhas;
}

QString TNegFtp::UploadXml(Ftp::Sessao& Ftp, const QString& caminhoArquivo, const QString& cnpj, const QString& mesAno)
{
    const QString numero = QString::number(getCodFtp());
    const QString nome = NomeArquivoSeguro(cnpj + QLatin1Char('-') + mesAno + QStringLiteral(".rar"));
    Ftp.reconecta();
    for (const QString& nivel : {QStringLiteral("httpdocs"), QStringLiteral("Arquivos"), QStringLiteral("XML"), numero}) {
        try {
            Ftp.criaPasta(nivel);
        } catch (const Erro&) {
            // it exists already
        }
        Ftp.mudaPasta(nivel);
    }
    QStringList existentes;
    try {
        existentes = Ftp.listaNomes();
    } catch (const Erro&) {
        // nothing to delete
    }
    for (const QString& arquivo : std::as_const(existentes)) {
        if (!arquivo.endsWith(QLatin1String(".rar"), Qt::CaseInsensitive) || !nomeSeguro(arquivo)) continue;
        try {
            Ftp.apaga(arquivo);
        } catch (const Erro&) {
            // left there
        }
    }
    // The address answered must point at the archive: a failed upload raises.
    Ftp.envia(caminhoArquivo, nome);
    QString base = LeIni(kSecaoAtualizacao, QStringLiteral("UrlArquivos"), QString()).trimmed();
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    return base + QStringLiteral("/Arquivos/XML/") + numero + QLatin1Char('/') + nome;
}
