#pragma once
#include <QDateTime>
#include <QPixmap>
#include <QString>

// Facts about the running program and the installation's own settings of the
// frame window.
namespace Programa {

// The program's version, four numbers joined by points ("1.0.0.0").
QString versao();
// A version as report footers print it (gVersaoSistema): its first two
// numbers, "1.0.0.0" giving 1.0; 0 when it does not start with a number.
double versaoSistema(const QString& versao);
// The program's own file: the running executable, unless a test put a
// stand-in in its place (the self-updates replace this file).
QString arquivoExecutavel();
// Tests only: a stand-in; an empty name goes back to the running executable.
void defineArquivoExecutavel(const QString& arquivo);
// The date and time of the executable's file.
QDateTime dataExecutavel();
// A date and time as the workstation shows them ("dd/MM/yyyy hh:mm:ss").
QString dataHoraTexto(const QDateTime& dt);

// Settings of the installation: the vendor's web address and contact line,
// the frame window's background picture and the QR code of the address
// (picture files; empty when the installation has none).
struct Ajustes {
    QString site;
    QString contato;
    QString arquivoFundo;
    QString arquivoQRCode;
};
// Read from "Corvane.ini" beside the program, section VESK.
Ajustes ajustes();

// The picture in a file the settings name; none when the file is missing or
// is not a regular file of reasonable size: a FIFO named there held the
// start for good, and a huge file would hold it for long.
QPixmap figura(const QString& arquivo);

}  // namespace Programa
