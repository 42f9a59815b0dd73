#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

// Dates are real dates in the database and travel as "dd/MM/yyyy" text only
// on screen and on paper. Both engines take and give them as ISO text here,
// which no server date style can misread.
namespace Datas {

// "05/04/2023" is 5 April. Also takes "5/4/2023" and two-digit years
// (00-49 → 20xx). An invalid or empty text gives an invalid date.
QDate deTexto(const QString& texto);
QString texto(const QDate& d);          // "dd/MM/yyyy"; "" for an invalid date
QString hora(const QTime& t);           // "hh:mm:ss"
QString dataHora(const QDateTime& dt);  // "dd/MM/yyyy hh:mm:ss"

QVariant paraBanco(const QDate& d);
QVariant paraBanco(const QDateTime& dt);
QVariant paraBanco(const QTime& t);

QDate dataDoBanco(const QVariant& v);
QDateTime dataHoraDoBanco(const QVariant& v);
QTime horaDoBanco(const QVariant& v);

}  // namespace Datas
