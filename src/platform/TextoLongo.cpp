#include "platform/TextoLongo.h"

#include <QRegularExpression>
#include <QStringList>

namespace TextoLongo {

namespace {

// What the check's name holds, as SQLite quotes it back in its message.
const QRegularExpression& formaRestricao()
{
    static const QRegularExpression r(QStringLiteral("CHECK constraint failed: \"?(\\w+)\\.(\\w+)\\((\\d+)\\)\"?"));
    return r;
}

// Calls f(i, c, profundidade) for each character of t outside quotes, with the
// depth of parentheses before c; stops at, and answers, the first i for which
// f answers true; -1 when none does.
template <class F>
qsizetype percorre(QStringView t, qsizetype inicio, F f)
{
    int profundidade = 0;
    QChar aspa;
    for (qsizetype i = inicio; i < t.size(); ++i) {
        const QChar c = t[i];
        if (!aspa.isNull()) {
            if (c == aspa) aspa = QChar();  // a doubled quote closes and opens again
            continue;
        }
        if (c == u'\'' || c == u'"') {
            aspa = c;
            continue;
        }
        if (f(i, c, profundidade)) return i;
        if (c == u'(') ++profundidade;
        if (c == u')') --profundidade;
    }
    return -1;
}

// The parts of t between its commas outside parentheses and quotes.
QStringList divide(QStringView t)
{
    QStringList partes;
    qsizetype inicio = 0;
    percorre(t, 0, [&](qsizetype i, QChar c, int p) {
        if (c == u',' && p == 0) {
            partes << t.mid(inicio, i - inicio).trimmed().toString();
            inicio = i + 1;
        }
        return false;
    });
    partes << t.mid(inicio).trimmed().toString();
    return partes;
}

// The ')' that closes the '(' at `abre`.
qsizetype fecha(QStringView t, qsizetype abre)
{
    return percorre(t, abre, [](qsizetype, QChar c, int p) { return c == u')' && p == 1; });
}

// Where the first of these keywords stands outside parentheses and quotes.
qsizetype palavraNoTopo(QStringView t, const QStringList& palavras)
{
    const auto letra = [&t](qsizetype i) { return i >= 0 && i < t.size() && (t[i].isLetterOrNumber() || t[i] == u'_'); };
    return percorre(t, 0, [&](qsizetype i, QChar, int p) {
        if (p != 0 || letra(i - 1)) return false;
        for (const QString& w : palavras)
            if (t.mid(i, w.size()).compare(w, Qt::CaseInsensitive) == 0 && !letra(i + w.size())) return true;
        return false;
    });
}

qsizetype pulaEspacos(QStringView t, qsizetype i)
{
    while (i < t.size() && t[i].isSpace()) ++i;
    return i;
}

QString semAspas(QString nome) { return nome.remove(u'"'); }

// Each column a statement writes, with the expression it writes there.
struct Atribuicao {
    QString coluna;
    QString expressao;
};

// INSERT INTO t (a, b) VALUES (x, y)[, (...)] or UPDATE t SET a = x, b = y ...
QVector<Atribuicao> analisa(const QString& sql, QString* tabela)
{
    static const QRegularExpression insert(QStringLiteral("^\\s*INSERT\\s+INTO\\s+([\\w\"]+)\\s*\\("),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression update(QStringLiteral("^\\s*UPDATE\\s+([\\w\"]+)\\s+SET\\s"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QStringView t(sql);
    QVector<Atribuicao> out;
    if (const auto m = insert.match(sql); m.hasMatch()) {
        *tabela = semAspas(m.captured(1));
        const qsizetype abre = m.capturedEnd() - 1, fim = fecha(t, abre);
        if (fim < 0) return out;
        const QStringList colunas = divide(t.mid(abre + 1, fim - abre - 1));
        qsizetype i = pulaEspacos(t, fim + 1);
        if (t.mid(i, 6).compare(QLatin1String("VALUES"), Qt::CaseInsensitive) != 0) return out;
        i = pulaEspacos(t, i + 6);
        while (i < t.size() && t[i] == u'(') {
            const qsizetype f = fecha(t, i);
            if (f < 0) break;
            const QStringList valores = divide(t.mid(i + 1, f - i - 1));
            for (qsizetype k = 0; k < valores.size() && k < colunas.size(); ++k)
                out.append({semAspas(colunas[k]), valores[k]});
            i = pulaEspacos(t, f + 1);
            if (i >= t.size() || t[i] != u',') break;
            i = pulaEspacos(t, i + 1);
        }
    } else if (const auto u = update.match(sql); u.hasMatch()) {
        *tabela = semAspas(u.captured(1));
        QStringView sets = t.mid(u.capturedEnd());
        const qsizetype fim = palavraNoTopo(sets, {QStringLiteral("WHERE"), QStringLiteral("FROM"), QStringLiteral("RETURNING")});
        if (fim >= 0) sets = sets.left(fim);
        for (const QString& parte : divide(sets)) {
            const qsizetype igual = parte.indexOf(u'=');
            if (igual > 0) out.append({semAspas(parte.left(igual).trimmed()), parte.mid(igual + 1)});
        }
    }
    return out;
}

int caracteres(const QString& t) { return int(QStringView(t).toUcs4().size()); }

// The columns of the statement that were given a bound text longer than `largura`.
QStringList colunasLongas(const QVector<Atribuicao>& atribuicoes, int largura,
                          const std::function<QVariant(const QString&)>& valor)
{
    static const QRegularExpression marcador(QStringLiteral("(?<![:\\w]):([A-Za-z_]\\w*)"));
    QStringList out;
    for (const Atribuicao& a : atribuicoes)
        for (auto it = marcador.globalMatch(a.expressao); it.hasNext();) {
            const QVariant v = valor(it.next().captured(0));
            if (!v.isNull() && caracteres(v.toString()) > largura && !out.contains(a.coluna)) out << a.coluna;
        }
    return out;
}

QString texto(const QStringList& colunas, const QString& tabela, int largura)
{
    const QString maximo = largura > 0 ? QStringLiteral(" passa do tamanho máximo de %1 caracteres").arg(largura)
                                       : QStringLiteral(" passa do tamanho máximo");
    if (colunas.size() == 1)
        return QStringLiteral("O texto do campo %1 da tabela %2%3.").arg(colunas.first(), tabela, maximo);
    if (!colunas.isEmpty())
        return QStringLiteral("O texto de um dos campos %1 da tabela %2%3.")
            .arg(colunas.join(QStringLiteral(", ")), tabela, maximo);
    if (!tabela.isEmpty()) return QStringLiteral("Um texto de um campo da tabela %1%2.").arg(tabela, maximo);
    return QStringLiteral("Um texto de um campo%1.").arg(maximo);
}

}  // namespace

QString restricao(const QString& tabela, const QString& coluna, int largura)
{
    return QStringLiteral("%1.%2(%3)").arg(tabela, coluna).arg(largura);
}

QString mensagem(const QSqlError& erro, const QString& sql, const std::function<QVariant(const QString&)>& valor)
{
    const QString banco = erro.databaseText();
    if (const auto m = formaRestricao().match(banco); m.hasMatch())
        return texto({m.captured(2)}, m.captured(1), m.captured(3).toInt());
    // string data, right truncation: the width is the type's, the first
    // number in parentheses (the driver adds the code after it, "(22001)")
    if (erro.nativeErrorCode() != QLatin1String("22001")) return {};
    static const QRegularExpression tipo(QStringLiteral("\\((\\d+)\\)"));
    const int largura = tipo.match(banco).captured(1).toInt();
    QString tabela;
    const QVector<Atribuicao> atribuicoes = analisa(sql, &tabela);
    return texto(largura > 0 ? colunasLongas(atribuicoes, largura, valor) : QStringList(), tabela, largura);
}

}  // namespace TextoLongo
