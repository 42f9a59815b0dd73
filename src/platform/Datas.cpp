#include "platform/Datas.h"

#include <QRegularExpression>

namespace {

// The number the digits of s from `de` up to `ate` write; -1 when one of them
// is no digit.
int digitos(QStringView s, int de, int ate)
{
    int n = 0;
    for (int i = de; i < ate; ++i) {
        if (!s[i].isDigit()) return -1;
        n = n * 10 + s[i].digitValue();
    }
    return n;
}

// "yyyy-MM-dd", "yyyy-MM-dd hh:mm" or "yyyy-MM-dd hh:mm:ss", as both engines
// send them, read by hand: QDateTime's reading of a format costs more than
// the statement that brought the text (the server's clock, asked at every
// save). Invalid for any other text.
QDateTime dataHoraFixa(QStringView s)
{
    const qsizetype n = s.size();
    if (n != 10 && n != 16 && n != 19) return {};
    if (s[4] != u'-' || s[7] != u'-') return {};
    if (n > 10 && (s[10] != u' ' || s[13] != u':')) return {};
    if (n > 16 && s[16] != u':') return {};
    const int hora = n > 10 ? digitos(s, 11, 13) : 0;
    const int minuto = n > 10 ? digitos(s, 14, 16) : 0;
    const int segundo = n > 16 ? digitos(s, 17, 19) : 0;
    const QDate d(digitos(s, 0, 4), digitos(s, 5, 7), digitos(s, 8, 10));
    if (hora < 0 || minuto < 0 || segundo < 0 || !d.isValid()) return {};
    const QTime t(hora, minuto, segundo);
    return t.isValid() ? QDateTime(d, t) : QDateTime();
}

}  // namespace

namespace Datas {

QDate deTexto(const QString& texto)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})\\s*$"));
    const auto m = re.match(texto);
    if (!m.hasMatch()) return {};
    int ano = m.captured(3).toInt();
    if (m.captured(3).size() == 2) ano += ano < 50 ? 2000 : 1900;
    return QDate(ano, m.captured(2).toInt(), m.captured(1).toInt());
}

QString texto(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString hora(const QTime& t)
{
    return t.isValid() ? t.toString(QStringLiteral("hh:mm:ss")) : QString();
}

QString dataHora(const QDateTime& dt)
{
    return dt.isValid() ? dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString();
}

QVariant paraBanco(const QDate& d)
{
    if (!d.isValid()) return QVariant(QMetaType::fromType<QString>());
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

QVariant paraBanco(const QDateTime& dt)
{
    if (!dt.isValid()) return QVariant(QMetaType::fromType<QString>());
    return dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
}

QVariant paraBanco(const QTime& t)
{
    if (!t.isValid()) return QVariant(QMetaType::fromType<QString>());
    return t.toString(QStringLiteral("hh:mm:ss"));
}

QDateTime dataHoraDoBanco(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return {};
    if (v.typeId() == QMetaType::QDateTime) {
        // the wall-clock value the column holds, whatever zone Qt tagged it with
        const QDateTime dt = v.toDateTime();
        return QDateTime(dt.date(), dt.time());
    }
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    QString s = v.toString().trimmed();
    s.replace(u'T', u' ');
    const int mais = s.indexOf(u'+', 10);
    if (mais > 0) s = s.left(mais);
    // the fraction of a second may come with any number of digits
    double fracao = 0;
    const int ponto = s.indexOf(u'.', 10);
    if (ponto > 0) {
        fracao = QString(QStringLiteral("0") + s.mid(ponto)).toDouble();
        s = s.left(ponto);
    }
    const qint64 milissegundos = qRound64(fracao * 1000);
    if (const QDateTime dt = dataHoraFixa(s); dt.isValid()) return milissegundos ? dt.addMSecs(milissegundos) : dt;
    for (const char* f : {"yyyy-MM-dd hh:mm:ss", "yyyy-MM-dd hh:mm", "yyyy-MM-dd"}) {
        const QDateTime dt = QDateTime::fromString(s, QString::fromLatin1(f));
        if (dt.isValid()) return dt.addMSecs(milissegundos);
    }
    return {};
}

QDate dataDoBanco(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    return dataHoraDoBanco(v).date();
}

QTime horaDoBanco(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return {};
    if (v.typeId() == QMetaType::QTime) return v.toTime();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().time();
    const QString s = v.toString().trimmed();
    if (s.size() > 10 && s[4] == u'-') return dataHoraDoBanco(v).time();
    for (const char* f : {"hh:mm:ss.zzz", "hh:mm:ss", "hh:mm"}) {
        QTime t = QTime::fromString(s.left(int(qstrlen(f))), QString::fromLatin1(f));
        if (t.isValid()) return t;
    }
    return {};
}

}  // namespace Datas
