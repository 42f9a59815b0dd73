/*
 * Resolves the station's files and reads or writes them: settings, error log, instance lock and
 * databases in use. The paths come from the functions of ArquivosEstacao, built on the program's
 * folder or the one above it, and the other functions ask for them at each call. InstanciaUnica
 * combines the lock with the two database slots, while the NomeBancoDados pair asks the database
 * itself for its name.
 */
#include "core/ArquivosEstacao.h"

#include "core/FuncoesTexto.h"
#include "platform/Ambiente.h"
#include "platform/ArquivoIni.h"
#include "platform/CodePage1252.h"
#include "platform/Conexao.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/TravaInstancia.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kSecaoBanco1 = QStringLiteral("BANCO_EM_USO_1");
const QString kSecaoBanco2 = QStringLiteral("BANCO_EM_USO_2");
const QString kNome = QStringLiteral("nome");

// absolutePath removes the ".." from the text of the path without following symbolic links.
QString pastaAcima() { return QDir(Ambiente::pastaPrograma() + QStringLiteral("/..")).absolutePath(); }

// A message of several lines would break the log's two lines per entry.
QString umaLinha(QString s)
{
    s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    s.replace(u'\r', u' ');
    s.replace(u'\n', u' ');
    return s;
}

}  // namespace

namespace ArquivosEstacao {

QString arquivoCorvane()
{
    return ArquivoIni::localiza(Ambiente::arquivoPrograma(QStringLiteral("Corvane.ini")));
}

QString arquivoConexao()
{
    return ArquivoIni::localiza(Ambiente::arquivoPrograma(QStringLiteral("ConfSQL.ini")));
}

QString arquivoLog()
{
    // Only the last extension goes: "caixa.v2.exe" logs to "caixa.v2.log".
    QString nome = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    if (nome.isEmpty()) nome = QStringLiteral("vesk");
    return Ambiente::arquivoPrograma(nome + QStringLiteral(".log"));
}

QString arquivoBancosEmUso() { return ArquivoIni::localiza(pastaAcima() + QStringLiteral("/corvane.ini")); }

QString arquivoTrava() { return pastaAcima() + QStringLiteral("/Vesk.trava"); }

bool RegistraInstancia() { return TravaInstancia::toma(arquivoTrava()); }

}  // namespace ArquivosEstacao

QString LeIni(const QString& secao, const QString& chave, const QString& padrao)
{
    return ArquivoIni(ArquivosEstacao::arquivoCorvane()).le(secao, chave, padrao);
}

bool CnpjNaListaIni(const QString& secao, const QString& chave, const QString& cnpj)
{
    const QString digitos = SoNumeros(cnpj);
    // Without this an empty number would match an empty item, and splitting the empty text of an
    // absent key yields exactly one such item.
    if (digitos.isEmpty()) return false;
    for (const QString& item : LeIni(secao, chave, QString()).split(u','))
        if (SoNumeros(item) == digitos) return true;
    return false;
}

void GravaIni(const QString& secao, const QString& chave, const QString& valor, const QString& arquivo)
{
    ArquivoIni(arquivo).grava(secao, chave, valor);
}

void LeConfiguracaoBalanca(QString& marca, QString& porta, QString& velocidade)
{
    const ArquivoIni ini(ArquivosEstacao::arquivoCorvane());
    marca = ini.le(QStringLiteral("MARCA_BALANCA"), QStringLiteral("tipo"));
    porta = ini.le(QStringLiteral("Porta_Balanca"), QStringLiteral("porta"));
    velocidade = ini.le(QStringLiteral("VELOCIDADE_PORTA_BALANCA"), QStringLiteral("velocidade"));
    // Index 3 is the digit after "COM". "COM10" has five characters and stays whole. The brand may
    // be in any case and may go on after its first six letters.
    if (marca.left(6).toUpper() == u"TOLEDO" && porta.size() == 4) porta = porta.mid(3, 1);
}

void AnexaLinhaLog(const QString& quando, const QString& usuario, const QString& origem,
                   const QString& mensagem)
{
    const QString arquivo = ArquivosEstacao::arquivoLog();
    const QString linha = umaLinha(quando) + QStringLiteral(" | ") + umaLinha(usuario)
        + QStringLiteral(" | ") + umaLinha(origem) + QStringLiteral(" | ") + umaLinha(mensagem);
    // The text is stored in code page 1252 with CR LF line ends, so an entry takes two lines
    // whatever the message held.
    const QByteArray bytes = CodePage1252::codifica(linha) + "\r\n" + QByteArray(84, '-') + "\r\n";

    // The error number comes in as an argument because building the message could itself change
    // errno.
    const auto falha = [&arquivo](int erro) {
        return Erro(QStringLiteral("Não foi possível gravar o arquivo de log \"%1\": %2")
                        .arg(QDir::toNativeSeparators(arquivo), QString::fromLocal8Bit(strerror(erro))));
    };
    const QByteArray nome = QFile::encodeName(arquivo);
    // The mode counts only when the file is created; the fchmod further down narrows a log that
    // already existed with wider rights. O_APPEND puts each write at the current end, even when
    // another program has added to the file since it was opened.
    const int fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) throw falha(errno);
    // One write per entry, so entries of two programs never interleave.
    qsizetype escrito = 0;
    // write may take fewer bytes than asked, so the loop goes on from where it stopped. An
    // interrupted call wrote nothing and is repeated.
    while (escrito < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + escrito, size_t(bytes.size() - escrito));
        if (n < 0) {
            if (errno == EINTR) continue;
            // Kept before close, which can overwrite errno.
            const int e = errno;
            ::close(fd);
            throw falha(e);
        }
        escrito += n;
    }
    // Error texts can hold customer data: the log stays its owner's.
    ::fchmod(fd, 0600);
    // close can still report a failed write, so the entry counts as written only after it.
    if (::close(fd) != 0) throw falha(errno);
}

int InstanciaUnica()
{
    try {
        const QString trava = ArquivosEstacao::arquivoTrava();
        // The result is not looked at: the answer rests on outroProcesso alone.
        TravaInstancia::toma(trava);
        if (!TravaInstancia::outroProcesso(trava)) return 0;
        const ArquivoIni ini(ArquivosEstacao::arquivoBancosEmUso());
        // Both slots must hold a name for 2; one filled slot gives 1, the same as none.
        return !ini.le(kSecaoBanco1, kNome).isEmpty() && !ini.le(kSecaoBanco2, kNome).isEmpty() ? 2 : 1;
    } catch (...) {
        // Callers cannot tell this 0 from that of a sole instance, and GravarBancoEmUso empties
        // both slots on either.
        return 0;
    }
}

QString NomeBancoDados(const QSqlDatabase& db)
{
    Consulta q(db);
    if (Conexoes::motor(db) == Motor::PostgreSQL) {
        q.sql(QStringLiteral("SELECT current_database() AS DataBaseName")).exec();
        return q.next() ? q.texto(QStringLiteral("DataBaseName")) : QString();
    }
    // an embedded database is known by its file's name
    q.sql(QStringLiteral("SELECT file AS DataBaseName FROM pragma_database_list WHERE name = 'main'")).exec();
    // The path loses its folder and last extension: "/dados/loja.db" gives "loja". A database held
    // in memory has no file and gives an empty name.
    return q.next() ? QFileInfo(q.texto(QStringLiteral("DataBaseName"))).completeBaseName() : QString();
}

QString NomeBancoDados(const QString& stringConexao)
{
    // Gives each call its own connection name, since Qt replaces an open connection when another
    // is added under the same name. Only uniqueness matters, so relaxed ordering is enough.
    static QAtomicInt contador;
    const DescricaoConexao d = DescricaoConexao::deTexto(stringConexao);
    const QString nomeConexao = QStringLiteral("NomeBancoDados_%1").arg(contador.fetchAndAddRelaxed(1));
    QString nome;
    {
        // The inner block ends db before the connection is closed below: Qt requires that no
        // QSqlDatabase still refers to a connection when it is removed.
        QSqlDatabase db = Conexoes::abrir(d, nomeConexao);
        try {
            nome = NomeBancoDados(db);
        } catch (...) {
            // db is still alive inside the catch, so it is let go by hand before closing; the
            // error then goes on to the caller.
            db = QSqlDatabase();
            Conexoes::fechar(nomeConexao);
            throw;
        }
    }
    Conexoes::fechar(nomeConexao);
    return nome;
}

QString NomeComputador() { return QSysInfo::machineHostName(); }

QDateTime DataArquivo(const QString& arquivo)
{
    const QFileInfo fi(arquivo);
    const QDateTime quando = fi.exists() ? fi.lastModified() : QDateTime();
    // The fixed old date means callers always get a valid one to compare.
    return quando.isValid() ? quando : QDateTime(QDate(1999, 1, 1), QTime(0, 0));
}

double TamanhoArquivoMB(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw Erro(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2")
                       .arg(QDir::toNativeSeparators(arquivo), f.errorString()));
    // Divides as double to keep fractions: 1572864 bytes give 1.5.
    return double(f.size()) / 1024.0 / 1024.0;
}
