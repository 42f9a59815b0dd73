/*
 * Turns an INI file's bytes into indexed lines and back, and keeps recent readings in a
 * process-wide table. le stats the path and answers from that table when the identity matches and
 * the copy is old enough; otherwise it opens, reads, decodes and stores the file. decodifica
 * settles the encoding, splits the text and hands the lines to Conteudo::de, which builds the
 * indexes; codifica goes the other way. The table is touched with g_mutexIni held, while the const
 * contents it hands out are read without a lock.
 */
#include "platform/ArquivoIniConteudo.h"

#include "platform/CodePage1252.h"

#include <QFile>
#include <QMutex>
#include <QStringDecoder>
#include <QStringEncoder>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

using Codificacao = ArquivoIni::Codificacao;
using Conteudo = ArquivoIni::Conteudo;

namespace {

const QByteArray kBomUtf8("\xEF\xBB\xBF");
const QByteArray kBomUtf16LE("\xFF\xFE");
const QByteArray kBomUtf16BE("\xFE\xFF");

// Section and key names compare without regard to case.
QString dobra(const QString& nome) { return nome.trimmed().toCaseFolded(); }
// Lines are split at line feeds, so no name read from a file holds one: "ab" with "c" cannot
// collide with "a" with "bc".
QString chaveIndice(const QString& secao, const QString& chave) { return dobra(secao) + u'\n' + dobra(chave); }

QString decodificaCom(QStringConverter::Encoding e, QByteArrayView bytes, bool* erro = nullptr)
{
    // Stateless makes a sequence cut short at the end count as an error instead of waiting for
    // more bytes. Decoding happens at the conversion to QString, so hasError has to be asked after
    // it.
    QStringDecoder d(e, QStringConverter::Flag::Stateless);
    QString s = d(bytes);
    if (erro) *erro = d.hasError();
    return s;
}

bool temByteAlto(const QByteArray& bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) > 127) return true;
    return false;
}

// A kept copy is trusted only when the file had not been written for a while
// when it was read: a write in the same tick of the file system's clock, by
// another program, would leave the modification time as it was.
constexpr qint64 kMargemSegundos = 2;

struct Guardado {
    ConteudoIni::Identidade id;
    qint64 lidoEm = 0;  // seconds of the system clock
    std::shared_ptr<const Conteudo> conteudo;
};

QMutex g_mutexIni;
QHash<QString, Guardado>& guardados()
{
    static QHash<QString, Guardado> g;
    return g;
}
// A handful of files are read in a run; tests read many more.
constexpr qsizetype kMaximoGuardados = 32;

// Wall-clock seconds, because confiavel subtracts a file's modification time from them; a
// monotonic clock would not compare.
qint64 agora()
{
    struct timespec t {};
    ::clock_gettime(CLOCK_REALTIME, &t);
    return t.tv_sec;
}

ConteudoIni::Identidade deStat(const struct stat& st)
{
    ConteudoIni::Identidade id;
    id.dispositivo = quint64(st.st_dev);
    id.inode = quint64(st.st_ino);
    id.tamanho = qint64(st.st_size);
    id.segundos = qint64(st.st_mtim.tv_sec);
    id.nanos = qint64(st.st_mtim.tv_nsec);
    return id;
}

// A file modified at second 100 and read at 102 is not trusted (2 > 2 fails); read at 103 it is.
// The age is fixed at the reading, so a doubtful copy stays doubtful until a new reading replaces
// it.
bool confiavel(const Guardado& g) { return g.lidoEm - g.id.segundos > kMargemSegundos; }

// The caller must hold g_mutexIni. A new path arriving at a full table empties it; contents
// already handed out live on through their shared pointers.
void guardaTravado(const QString& caminho, const ConteudoIni::Identidade& id, qint64 lidoEm,
                   std::shared_ptr<const Conteudo> conteudo)
{
    auto& g = guardados();
    if (!g.contains(caminho) && g.size() >= kMaximoGuardados) g.clear();
    g.insert(caminho, Guardado{id, lidoEm, std::move(conteudo)});
}

}  // namespace

std::shared_ptr<const Conteudo> Conteudo::de(QStringList linhas, Codificacao codificacao)
{
    auto c = std::make_shared<Conteudo>();
    c->linhas = std::move(linhas);
    c->codificacao = codificacao;
    QString secao;
    bool primeira = false;  // inside the first section of its name
    QString nome, chave;
    for (qsizetype i = 0; i < c->linhas.size(); ++i) {
        const QString& l = c->linhas[i];
        if (ConteudoIni::ehSecao(l, &nome)) {
            secao = dobra(nome);
            primeira = !c->m_secoes.contains(secao);
            if (primeira) c->m_secoes.insert(secao, i);
        } else if (primeira && ConteudoIni::ehChave(l, &chave, nullptr)) {
            const QString k = chaveIndice(secao, chave);
            if (!c->m_chaves.contains(k)) c->m_chaves.insert(k, i);
        }
    }
    return c;
}

std::shared_ptr<const Conteudo> Conteudo::vazio()
{
    static const std::shared_ptr<const Conteudo> v = de({}, Codificacao::Cp1252);
    return v;
}

qsizetype Conteudo::linhaSecao(const QString& secao) const { return m_secoes.value(dobra(secao), -1); }

qsizetype Conteudo::linhaChave(const QString& secao, const QString& chave) const
{
    return m_chaves.value(chaveIndice(secao, chave), -1);
}

namespace ConteudoIni {

// Text after the bracket is ignored, and a header never closed still counts: "[Db] x" and "[Db"
// both name "Db".
bool ehSecao(const QString& linha, QString* nome)
{
    const QString t = linha.trimmed();
    if (!t.startsWith(u'[')) return false;
    if (nome) {
        const qsizetype fim = t.indexOf(u']');
        *nome = (fim < 0 ? t.mid(1) : t.mid(1, fim - 1)).trimmed();
    }
    return true;
}

// The split is at the first "=", so "a=b=c" gives "a" and "b=c". "[a=b]" would pass as a key here:
// test ehSecao first, as Conteudo::de does.
bool ehChave(const QString& linha, QString* chave, QString* valor)
{
    const qsizetype eq = linha.indexOf(u'=');
    if (eq < 0) return false;
    const QString k = linha.left(eq).trimmed();
    if (k.isEmpty() || k.startsWith(u';')) return false;
    if (chave) *chave = k;
    if (valor) {
        QString v = linha.mid(eq + 1).trimmed();
        // The size test keeps a value that is one lone quote mark from being taken for an
        // enclosing pair.
        if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
            v = v.mid(1, v.size() - 2);
        *valor = v;
    }
    return true;
}

std::shared_ptr<const Conteudo> decodifica(const QByteArray& bytes)
{
    Codificacao c = Codificacao::Cp1252;
    QString texto;
    if (bytes.startsWith(kBomUtf8)) {
        c = Codificacao::Utf8ComBom;
        texto = decodificaCom(QStringConverter::Utf8, QByteArrayView(bytes).sliced(kBomUtf8.size()));
    } else if (bytes.startsWith(kBomUtf16LE)) {
        c = Codificacao::Utf16LE;
        texto = decodificaCom(QStringConverter::Utf16LE, QByteArrayView(bytes).sliced(2));
    } else if (bytes.startsWith(kBomUtf16BE)) {
        c = Codificacao::Utf16BE;
        texto = decodificaCom(QStringConverter::Utf16BE, QByteArrayView(bytes).sliced(2));
    } else {
        bool invalido = true;
        // Plain ASCII reads alike either way: it stays in the code page.
        if (temByteAlto(bytes)) texto = decodificaCom(QStringConverter::Utf8, bytes, &invalido);
        // invalido is still true when UTF-8 was not tried, so plain ASCII lands here along with
        // bytes that are not valid UTF-8.
        if (invalido) texto = CodePage1252::decodifica(bytes);
        else c = Codificacao::Utf8;
    }
    // Lines end in CR LF, LF or CR alike; in one pass, since a big file is
    // what this must stay quick for.
    QStringList linhas;
    const qsizetype n = texto.size();
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ch = texto.at(i).unicode();
        if (ch != u'\r' && ch != u'\n') continue;
        linhas << texto.sliced(inicio, i - inicio);
        if (ch == u'\r' && i + 1 < n && texto.at(i + 1) == u'\n') ++i;
        inicio = i + 1;
    }
    // A final line break adds no empty line here. As codifica ends every line with CR LF, a file
    // would otherwise grow by one line at each write.
    if (inicio < n) linhas << texto.sliced(inicio);
    return Conteudo::de(std::move(linhas), c);
}

QByteArray codifica(const QStringList& linhas, Codificacao codificacao)
{
    QString texto;
    for (const QString& l : linhas) texto += l + QStringLiteral("\r\n");
    switch (codificacao) {
    case Codificacao::Cp1252: return CodePage1252::codifica(texto);
    case Codificacao::Utf8: return texto.toUtf8();
    case Codificacao::Utf8ComBom: return kBomUtf8 + texto.toUtf8();
    // The encoder writes no byte-order mark unless asked to, so the mark is put in front by hand;
    // without it the next reading would not recognise UTF-16.
    case Codificacao::Utf16LE: return kBomUtf16LE + QByteArray(QStringEncoder(QStringConverter::Utf16LE)(texto));
    case Codificacao::Utf16BE: return kBomUtf16BE + QByteArray(QStringEncoder(QStringConverter::Utf16BE)(texto));
    }
    return CodePage1252::codifica(texto);
}

bool identidade(int descritor, Identidade* id)
{
    struct stat st {};
    if (::fstat(descritor, &st) != 0) return false;
    *id = deStat(st);
    return S_ISREG(st.st_mode);
}

Leitura le(const QString& caminho, bool guardada)
{
    Leitura r;
    r.conteudo = Conteudo::vazio();
    const QByteArray nome = QFile::encodeName(caminho);
    struct stat st {};
    if (::stat(nome.constData(), &st) != 0) return r;
    r.existe = true;
    // A FIFO or a device would keep the program waiting: it reads as unreadable.
    r.ilegivel = true;
    // ilegivel was set beforehand and is cleared on success, so each early return from here on
    // reports a file that exists but could not be read.
    if (!S_ISREG(st.st_mode)) return r;
    if (guardada) {
        // The lock ends with this block and is not held while the file is read. Two threads may
        // then read the same file at once, and the later one's copy stays.
        QMutexLocker l(&g_mutexIni);
        const auto it = guardados().constFind(caminho);
        if (it != guardados().cend() && it->id == deStat(st) && confiavel(*it)) {
            r.ilegivel = false;
            r.conteudo = it->conteudo;
            return r;
        }
    }
    // The copy kept is the opened file's, should the name have been replaced meanwhile.
    const int fd = ::open(nome.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return r;
    Identidade id;
    // The name may point to something else since the stat, so the descriptor is checked again;
    // O_NONBLOCK keeps the open from waiting on a FIFO.
    if (!identidade(fd, &id)) {
        ::close(fd);
        return r;
    }
    // Identity and time are taken before the bytes: a write during the reading then leaves the
    // copy under the old identity, not old bytes under the new one.
    const qint64 lidoEm = agora();
    QFile f;
    // Once this succeeds, the QFile closes the descriptor on every return; when it fails, the
    // descriptor is still ours to close.
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return r;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) return r;
    r.ilegivel = false;
    r.conteudo = decodifica(bytes);
    QMutexLocker l(&g_mutexIni);
    guardaTravado(caminho, id, lidoEm, r.conteudo);
    return r;
}

void guarda(const QString& caminho, const Identidade& id, std::shared_ptr<const Conteudo> conteudo)
{
    QMutexLocker l(&g_mutexIni);
    guardaTravado(caminho, id, agora(), std::move(conteudo));
}

}  // namespace ConteudoIni
