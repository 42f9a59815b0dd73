#pragma once
#include <QByteArray>
#include <QString>

// The single-byte code page of the shops' workstations. Tickets, receipts,
// INI files and the files outside programs read are written in it; Qt has no
// codec for it, so this is our own table.
namespace CodePage1252 {

// A character that has no byte of its own is written as its nearest plain
// letter when it has one ("Ā" as "A"), otherwise as "?", as the
// workstations' own conversion does.
char paraByte(char16_t c);
char16_t deByte(unsigned char b);

QByteArray codifica(const QString& texto);
QString decodifica(const QByteArray& bytes);

// What a text becomes after a round trip through the code page.
QString normaliza(const QString& texto);

}  // namespace CodePage1252
