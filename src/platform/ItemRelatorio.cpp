#include "platform/ItemRelatorio.h"

#include "platform/Datas.h"
#include "platform/Erros.h"

#include <QLocale>

namespace {

struct MascaraNumerica {
    int casas = 0;
    bool agrupada = false;
};

MascaraNumerica leMascaraNumerica(const QString& mascara)
{
    MascaraNumerica m;
    const int ponto = mascara.indexOf(u'.');
    const QString inteira = ponto < 0 ? mascara : mascara.left(ponto);
    const QString decimais = ponto < 0 ? QString() : mascara.mid(ponto + 1);
    bool ok = !inteira.isEmpty() && inteira.endsWith(u'0') && decimais.size() <= 4;
    for (QChar c : inteira) ok = ok && (c == u'#' || c == u'0' || c == u',');
    for (QChar c : decimais) ok = ok && c == u'0';
    if (!ok) throw Erro(QStringLiteral("Máscara de exibição não suportada no relatório: \"%1\".").arg(mascara));
    m.casas = int(decimais.size());
    m.agrupada = inteira.contains(u',');
    return m;
}

bool ehNumero(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::QString:
        return true;
    default:
        return v.userType() == qMetaTypeId<Moeda>();
    }
}

// "12,5" for 12.5000; "3" for 3.0000.
QString valorCurto(const Moeda& m)
{
    QString t = m.formata(4, false);
    while (t.endsWith(u'0')) t.chop(1);
    if (t.endsWith(u',')) t.chop(1);
    return t;
}

}  // namespace

QString FormataValorRelatorio(const QVariant& valor, const QString& mascara)
{
    if (valor.isNull() || !valor.isValid()) return {};
    if (!mascara.isEmpty() && ehNumero(valor)) {
        const MascaraNumerica m = leMascaraNumerica(mascara);
        return Moeda::deVariant(valor).formata(m.casas, m.agrupada);
    }
    switch (valor.typeId()) {
    case QMetaType::QDate: return Datas::texto(valor.toDate());
    case QMetaType::QTime: return Datas::hora(valor.toTime());
    case QMetaType::QDateTime: {
        const QDateTime dt = valor.toDateTime();
        return dt.time() == QTime(0, 0) ? Datas::texto(dt.date()) : Datas::dataHora(dt);
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return QLocale::c().toString(valor.toDouble(), 'f', QLocale::FloatingPointShortest).replace(u'.', u',');
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return valor.toString();
    default:
        break;
    }
    if (valor.userType() == qMetaTypeId<Moeda>()) return valorCurto(valor.value<Moeda>());
    return valor.toString();
}
