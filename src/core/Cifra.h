#pragma once
#include <QString>
#include <functional>

// The three reversible transformations applied to texts the shops already
// hold: the keyed cipher of settings read back in clear (the connection in
// ConfSql.ini, the FTP password of the configuration row), the scramble of
// the passwords of older user rows, and the scramble of the store's password
// for the state's invoice site. Their key and offsets are the installation's
// own (see Segredos), never part of the program.

// The installation's secrets: the cipher key and the two scramble offsets.
struct SegredosInstalacao {
    QString chave;                 // 94 printable ASCII characters
    int deslocamentoSenha = 0;     // 1..255
    int deslocamentoSenhaNDG = 0;  // 1..255
    bool valido() const;
};

namespace Segredos {

// "Segredos.ini" in the program's folder.
QString arquivo();

// Whether arquivo() exists (its name matched without regard to case).
bool existe();

// Reads the secrets file; when it is missing, creates it (mode 0600) with
// fresh random values. A file that exists but cannot be read or holds
// malformed values throws Erro and is left alone: what this installation
// already enciphered reads back only with its own values.
SegredosInstalacao carregaOuCria(const QString& arquivo);

// The secrets in use: those put in use by define(), otherwise those of
// arquivo(), read on first use. A missing file is created only while the
// workstation has no connection file yet: once one exists it was enciphered
// with the lost values, and new ones would make it unreadable for good, so
// this throws Erro naming both files instead.
SegredosInstalacao atuais();

// Creates arquivo() with fresh values and puts them in use, when the user,
// told that the secrets file was lost, chose to set the connection again.
SegredosInstalacao recria();

// Puts a set of secrets in use for this process (tests, the set-up);
// throws Erro for an invalid set. esquece() goes back to the file.
void define(const SegredosInstalacao& s);
void esquece();

// A new set drawn from the system's cryptographic random source: 93
// upper-case letters and digits with one blank among them, and two offsets.
SegredosInstalacao sorteia();

}  // namespace Segredos

// The start value of each enciphering, 0..255. Tests put a fixed sequence in;
// an empty function brings the system's generator back.
using FonteAleatoria = std::function<int()>;
void defineFonteAleatoria(FonteAleatoria fonte);

// modo "C" enciphers, "D" deciphers (exactly these letters); any other mode
// and an empty texto give an empty text. Enciphered text is upper-case hex:
// the start value, then one pair per character. Deciphering throws Erro on a
// pair that is not hexadecimal or a text holding only the start value.
// Characters with codes 1 to 254 survive the round trip; others do not.
QString CifraTexto(const QString& modo, const QString& texto);

// modo "C" scrambles, any other mode reverses. The result keeps six
// characters, each one what the workstation code page makes of it.
QString CodificaSenha(const QString& senha, const QString& modo);

QString CodificaSenhaNDG(const QString& senha);
QString DecodificaSenhaNDG(const QString& texto);
