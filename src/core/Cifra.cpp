/*
 * Reads or creates the installation's key and offsets, keeps them in memory, and applies them to
 * texts. Each transformation fetches the set through Segredos::atuais(), which prefers what
 * define() put in, then the cached set, and goes to the disk only when neither serves. On disk,
 * carregaOuCria() either reads the existing file with le() or has cria() draw and store a new one.
 * g_mutex guards the cached sets and the random source. It is not recursive, so code holding it
 * must not call a function that locks it again.
 */
#include "core/Cifra.h"

#include "core/ArquivosEstacao.h"
#include "platform/Ambiente.h"
#include "platform/ArquivoIni.h"
#include "platform/CodePage1252.h"
#include "platform/Erros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QTemporaryFile>
#include <optional>

#include <cerrno>
#include <unistd.h>

namespace {

// Both the length valido() demands and the period at which CifraTexto() starts over with the key.
constexpr int kTamanhoChave = 94;
const QString kSecao = QStringLiteral("CIFRA");
const QString kChave = QStringLiteral("Chave");
const QString kDeslSenha = QStringLiteral("DeslocamentoSenha");
const QString kDeslNDG = QStringLiteral("DeslocamentoSenhaNDG");

QMutex g_mutex;
std::optional<SegredosInstalacao> g_definidos;
// The path g_lidos was read from: atuais() reads again when arquivo() gives another one.
QString g_arquivoLido;
std::optional<SegredosInstalacao> g_lidos;
FonteAleatoria g_fonte;

// A missing or non-numeric offset becomes 0, which valido() refuses because its range starts at 1;
// le() then reports the file as damaged.
int deslocamento(const ArquivoIni& ini, const QString& chave)
{
    bool ok = false;
    const int v = ini.le(kSecao, chave).toInt(&ok);
    return ok ? v : 0;
}

SegredosInstalacao le(const QString& arquivo)
{
    if (!QFileInfo(arquivo).isReadable())
        throw Erro(QStringLiteral("Não foi possível ler o arquivo de segredos da instalação \"%1\".")
                       .arg(QDir::toNativeSeparators(arquivo)));
    const ArquivoIni ini(arquivo);
    SegredosInstalacao s;
    s.chave = ini.le(kSecao, kChave);
    s.deslocamentoSenha = deslocamento(ini, kDeslSenha);
    s.deslocamentoSenhaNDG = deslocamento(ini, kDeslNDG);
    if (!s.valido())
        throw Erro(QStringLiteral("O arquivo de segredos da instalação \"%1\" está danificado: a chave "
                                  "deve ter %2 caracteres e os deslocamentos devem estar entre 1 e 255.")
                       .arg(QDir::toNativeSeparators(arquivo))
                       .arg(kTamanhoChave));
    // It holds the key of every enciphered setting: readable by its owner only.
    const auto outros = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // Reached only once the values passed valido(), so a damaged file keeps its mode as well as
    // its content.
    if (QFile::permissions(arquivo) & outros)
        QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return s;
}

// Written under a temporary name (created 0600) and linked into place, so two
// processes starting together never both create it: the loser reads the
// winner's values.
SegredosInstalacao cria(const QString& arquivo)
{
    const SegredosInstalacao s = Segredos::sorteia();
    // The temporary name lies in the target's own folder because a hard link cannot cross file
    // systems. QTemporaryFile removes that name when tmp goes out of scope; the linked name
    // remains.
    QTemporaryFile tmp(arquivo + QStringLiteral(".XXXXXX"));
    if (!tmp.open())
        throw Erro(QStringLiteral("Não foi possível criar o arquivo de segredos da instalação \"%1\": %2")
                       .arg(QDir::toNativeSeparators(arquivo), tmp.errorString()));
    // sorteia() may leave the blank at either end of the key; the quotes mark its full extent,
    // since valido() insists on all 94 characters.
    const QByteArray conteudo = "[" + kSecao.toLatin1() + "]\r\n"
        + kChave.toLatin1() + "=\"" + s.chave.toLatin1() + "\"\r\n"
        + kDeslSenha.toLatin1() + "=" + QByteArray::number(s.deslocamentoSenha) + "\r\n"
        + kDeslNDG.toLatin1() + "=" + QByteArray::number(s.deslocamentoSenhaNDG) + "\r\n";
    // flush() hands Qt's buffer to the system and fsync() brings it to the disk, both before the
    // final name exists, so that name never points to a half-written file.
    if (tmp.write(conteudo) != conteudo.size() || !tmp.flush() || ::fsync(tmp.handle()) != 0)
        throw Erro(QStringLiteral("Não foi possível gravar o arquivo de segredos da instalação \"%1\".")
                       .arg(QDir::toNativeSeparators(arquivo)));
    const QByteArray de = QFile::encodeName(tmp.fileName());
    const QByteArray para = QFile::encodeName(arquivo);
    // Unlike a rename, link() fails with EEXIST instead of replacing the target. The values drawn
    // above are then dropped and those already stored are returned.
    if (::link(de.constData(), para.constData()) != 0) {
        if (errno == EEXIST) return le(arquivo);
        throw Erro(QStringLiteral("Não foi possível criar o arquivo de segredos da instalação \"%1\": %2")
                       .arg(QDir::toNativeSeparators(arquivo), QString::fromLocal8Bit(strerror(errno))));
    }
    return s;
}

// Writes the low eight bits as exactly two digits: 10 gives "0A". The leading zero matters because
// deciphering walks the text in steps of two.
QString hex2(int v)
{
    static const char digitos[] = "0123456789ABCDEF";
    QString r(2, QChar());
    r[0] = QChar(digitos[(v >> 4) & 0xF]);
    r[1] = QChar(digitos[v & 0xF]);
    return r;
}

// Reads the two characters at pos in either letter case: "1A" gives 1 * 16 + 10 = 26. A pair cut
// short by the end of the text counts as invalid and throws.
int deHex(const QString& texto, qsizetype pos)
{
    const auto digito = [](QChar c) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9') return int(u - u'0');
        if (u >= u'A' && u <= u'F') return int(u - u'A' + 10);
        if (u >= u'a' && u <= u'f') return int(u - u'a' + 10);
        return -1;
    };
    const QString par = texto.mid(pos, 2);
    const int alto = par.size() == 2 ? digito(par[0]) : -1;
    const int baixo = par.size() == 2 ? digito(par[1]) : -1;
    const int v = alto * 16 + baixo;
    if (alto < 0 || baixo < 0) throw Erro(QStringLiteral("'%1' não é um valor hexadecimal válido.").arg(par));
    return v;
}

// Takes a code through the code page's byte and back. The mask comes first because CodificaSenha()
// can subtract below zero: -3 becomes 65533.
QChar naPaginaDeCodigo(int codigo)
{
    return QChar(CodePage1252::deByte(static_cast<unsigned char>(CodePage1252::paraByte(char16_t(codigo & 0xFFFF)))));
}

}  // namespace

bool SegredosInstalacao::valido() const
{
    // Key codes below 128 also keep CifraTexto() within one byte: a remainder of at most 254
    // combined by XOR with seven bits stays at or below 255, which hex2() needs.
    if (chave.size() != kTamanhoChave) return false;
    for (const QChar c : chave)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E) return false;
    return deslocamentoSenha >= 1 && deslocamentoSenha <= 255 && deslocamentoSenhaNDG >= 1
        && deslocamentoSenhaNDG <= 255;
}

namespace Segredos {

QString arquivo() { return Ambiente::arquivoPrograma(QStringLiteral("Segredos.ini")); }

bool existe() { return QFileInfo::exists(ArquivoIni::localiza(arquivo())); }

SegredosInstalacao carregaOuCria(const QString& caminho)
{
    // An existing file is opened under the spelling found on the disk; a new one gets the name as
    // passed in.
    const QString existente = ArquivoIni::localiza(caminho);
    if (QFileInfo::exists(existente)) return le(existente);
    return cria(caminho);
}

SegredosInstalacao atuais()
{
    QMutexLocker l(&g_mutex);
    if (g_definidos) return *g_definidos;
    const QString caminho = arquivo();
    if (!g_lidos || g_arquivoLido != caminho) {
        // This check must come before carregaOuCria(), which would otherwise answer a missing file
        // by creating one.
        const QString conexao = ArquivosEstacao::arquivoConexao();
        if (!existe() && QFileInfo::exists(conexao))
            throw Erro(QStringLiteral("O arquivo de segredos da instalação \"%1\" não foi encontrado; sem ele a "
                                      "conexão gravada em \"%2\" não pode ser lida.")
                           .arg(QDir::toNativeSeparators(caminho), QDir::toNativeSeparators(conexao)));
        // When this throws, the cache and its path stay as they were, so the next call tries the
        // disk again.
        g_lidos = carregaOuCria(caminho);
        g_arquivoLido = caminho;
    }
    return *g_lidos;
}

SegredosInstalacao recria()
{
    QMutexLocker l(&g_mutex);
    const QString caminho = arquivo();
    // cria() does not replace a file that already exists; its stored values are then what is
    // returned. A set from define() keeps its precedence in atuais().
    g_lidos = cria(caminho);
    g_arquivoLido = caminho;
    return *g_lidos;
}

void define(const SegredosInstalacao& s)
{
    // Checked before anything is assigned, so a refused set leaves the previous one in use.
    if (!s.valido()) throw Erro(QStringLiteral("Segredos da instalação inválidos."));
    QMutexLocker l(&g_mutex);
    g_definidos = s;
}

void esquece()
{
    QMutexLocker l(&g_mutex);
    g_definidos.reset();
    // The file's cached set goes too, so the next atuais() reads the disk again. The random source
    // is kept.
    g_lidos.reset();
    g_arquivoLido.clear();
}

SegredosInstalacao sorteia()
{
    static const char alfabeto[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QRandomGenerator* g = QRandomGenerator::system();
    SegredosInstalacao s;
    s.chave.reserve(kTamanhoChave);
    // bounded(36) gives 0 to 35, matching the 26 letters and 10 digits and leaving out the array's
    // closing zero.
    for (int i = 0; i < kTamanhoChave; ++i) s.chave += QChar(alfabeto[g->bounded(36)]);
    s.chave[g->bounded(kTamanhoChave)] = u' ';
    // The upper bound is exclusive, so this gives 1 to 255.
    s.deslocamentoSenha = int(g->bounded(1, 256));
    s.deslocamentoSenhaNDG = int(g->bounded(1, 256));
    return s;
}

}  // namespace Segredos

// CifraTexto() calls the source while holding g_mutex, so the source itself must not use anything
// here that locks it.
void defineFonteAleatoria(FonteAleatoria fonte)
{
    QMutexLocker l(&g_mutex);
    g_fonte = std::move(fonte);
}

QString CifraTexto(const QString& modo, const QString& texto)
{
    if (texto.isEmpty() || (modo != u"C" && modo != u"D")) return QString();
    // Fetched before the lock below, because atuais() takes the same mutex.
    const QString chave = Segredos::atuais().chave;

    QString r;
    if (modo == u"C") {
        int a;
        {
            QMutexLocker l(&g_mutex);
            a = (g_fonte ? g_fonte() : int(QRandomGenerator::global()->bounded(256))) & 0xFF;
        }
        r.reserve(2 + 2 * texto.size());
        r += hex2(a);
        for (qsizetype i = 0; i < texto.size(); ++i) {
            // Each result feeds the next step, so equal characters seldom give equal pairs. With a
            // = 16, "A" (65) and key character "K" (75): (16 + 65) % 255 = 81, and 81 ^ 75 = 26,
            // written "1A" after the start value "10".
            a = ((a + texto.at(i).unicode()) % 255) ^ chave.at(i % kTamanhoChave).unicode();
            r += hex2(a);
        }
        return r;
    }

    if (texto.size() % 2 != 0) throw Erro(QStringLiteral("'%1' não é um valor hexadecimal válido.").arg(texto.right(1)));
    if (texto.size() == 2) throw Erro(QStringLiteral("'' não é um valor hexadecimal válido."));
    int a = deHex(texto, 0);
    r.reserve(texto.size() / 2 - 1);
    for (qsizetype pos = 2, k = 0; pos < texto.size(); pos += 2, ++k) {
        const int b = deHex(texto, pos);
        const int c = b ^ chave.at(k % kTamanhoChave).unicode();
        // Undoes the remainder by 255. From the pair above, 26 ^ 75 = 81 and 81 - 16 = 65. Where
        // the sum had wrapped, as with a = 200 and 65 giving 10, the difference -190 needs the 255
        // added back.
        r += QChar(c > a ? c - a : c - a + 255);
        // The chain continues with the enciphered value b, just as enciphering carried its own
        // output forward.
        a = b;
    }
    return r;
}

QString CodificaSenha(const QString& senha, const QString& modo)
{
    const int desl = Segredos::atuais().deslocamentoSenha;
    const bool codifica = modo == u"C";
    QString r;
    // Characters past the sixth are dropped in both directions.
    const qsizetype n = qMin<qsizetype>(senha.size(), 6);
    r.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        const int pos = int(i) + 1;
        const int c = senha.at(i).unicode();
        // The shift grows with the position, counted from 1: with an offset of 10, a first "A"
        // (65) becomes 65 + 10 + 1 = 76, "L", and a second "A" becomes "M".
        r += naPaginaDeCodigo(codifica ? c + desl + pos : c - desl - pos);
    }
    return r;
}

// Here the position counts from 0, the whole length is kept and no code page is involved: with an
// offset of 10, "AA" becomes "KL".
QString CodificaSenhaNDG(const QString& senha)
{
    const int desl = Segredos::atuais().deslocamentoSenhaNDG;
    QString r(senha.size(), QChar());
    for (qsizetype i = 0; i < senha.size(); ++i)
        r[i] = QChar(char16_t((senha.at(i).unicode() + int(i) + desl) & 0xFFFF));
    return r;
}

// Exact inverse of CodificaSenhaNDG() while the offset stays the same: both work modulo 65536, so
// a code that wrapped past the top wraps back.
QString DecodificaSenhaNDG(const QString& texto)
{
    const int desl = Segredos::atuais().deslocamentoSenhaNDG;
    QString r(texto.size(), QChar());
    for (qsizetype i = 0; i < texto.size(); ++i)
        r[i] = QChar(char16_t((texto.at(i).unicode() - int(i) - desl) & 0xFFFF));
    return r;
}
