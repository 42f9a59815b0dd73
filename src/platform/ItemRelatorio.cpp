/*
 * Turns a value into report text by one of two routes: a numeric value with a mask is formatted as
 * Moeda by the counts read from the mask, and the rest goes by its type. Null leaves before
 * either. The mask is read only on the first route, so a faulty one raises only when a numeric
 * value meets it.
 */
#include "platform/ItemRelatorio.h"

#include "platform/Datas.h"
#include "platform/Erros.h"

#include <QLocale>

namespace {

struct MascaraNumerica {
    int casas = 0;      // decimals always shown ("0")
    int opcionais = 0;  // further decimals shown only when not zero ("#")
    bool agrupada = false;
    QString sufixo;     // literal text after the number: " ítens" of "#,##0.## ítens"
};

// "#,##0.## ítens" splits at the space: no fixed decimals, two optional ones, grouped, suffix "
// ítens".
MascaraNumerica leMascaraNumerica(const QString& mascara)
{
    MascaraNumerica m;
    qsizetype fim = 0;
    while (fim < mascara.size() && QStringView(u"#0,.").contains(mascara[fim])) ++fim;
    const QString numero = mascara.left(fim);
    m.sufixo = mascara.mid(fim);
    const qsizetype ponto = numero.indexOf(u'.');
    const QString inteira = ponto < 0 ? numero : numero.left(ponto);
    const QString decimais = ponto < 0 ? QString() : numero.mid(ponto + 1);
    bool ok = !inteira.isEmpty() && inteira.endsWith(u'0') && !m.sufixo.contains(u'0') && !m.sufixo.contains(u'#');
    for (QChar c : inteira) ok = ok && (c == u'#' || c == u'0' || c == u',');
    while (m.casas < decimais.size() && decimais[m.casas] == u'0') ++m.casas;
    while (m.casas + m.opcionais < decimais.size() && decimais[m.casas + m.opcionais] == u'#') ++m.opcionais;
    // The two runs must cover all the decimals, so "0.0#0" is refused: one "0" and one "#" account
    // for two of its three.
    ok = ok && m.casas + m.opcionais == decimais.size() && decimais.size() <= 4;
    if (!ok) throw Erro(QStringLiteral("Máscara de exibição não suportada no relatório: \"%1\".").arg(mascara));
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
    // Text counts as a number here, so a mask applies to it too; a date does not, and ignores the
    // mask.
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
    // The comma stops the trimming above, so "10,0000" becomes "10," and then "10", keeping the
    // zero of the ten.
    if (t.endsWith(u',')) t.chop(1);
    return t;
}

}  // namespace

QString FormataValorRelatorio(const QVariant& valor, const QString& mascara)
{
    if (valor.isNull() || !valor.isValid()) return {};
    if (!mascara.isEmpty() && ehNumero(valor)) {
        const MascaraNumerica m = leMascaraNumerica(mascara);
        QString t = Moeda::deVariant(valor).formata(m.casas + m.opcionais, m.agrupada);
        // Only the optional decimals may go: with "0.0#", 2 is formatted as "2,00" and ends as
        // "2,0".
        for (int i = 0; i < m.opcionais && t.endsWith(u'0'); ++i) t.chop(1);
        if (m.casas == 0 && t.endsWith(u',')) t.chop(1);
        return t + m.sufixo;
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
        // The C locale writes a point and no thousands groups, so the replacement touches only the
        // decimal separator.
        return QLocale::c().toString(valor.toDouble(), 'f', QLocale::FloatingPointShortest).replace(u'.', u',');
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return valor.toString();
    default:
        break;
    }
    // A registered type gets its id at run time, so it cannot be a case label above.
    if (valor.userType() == qMetaTypeId<Moeda>()) return valorCurto(valor.value<Moeda>());
    return valor.toString();
}
