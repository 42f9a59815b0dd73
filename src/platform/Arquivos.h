#pragma once
#include <QByteArray>
#include <QString>

// Files the workstation shares with the shop's own scripts and with outside
// programs, which were named on machines whose file names ignore case.
namespace Arquivos {

// The existing file in caminho's folder whose name equals caminho's without
// regard to case (the exact spelling preferred); caminho itself when there is
// none.
QString localiza(const QString& caminho);

// Rewrites a text file for the shop's printers and outside programs: the
// file is truncated (created when missing), the text is written in the
// workstations' code page with every line ending in CR LF (a bare LF in the
// text becomes CR LF), and one CR LF follows the text. Throws Erro naming the
// file when it cannot be opened or written; the file is closed either way.
void gravaTextoEstacao(const QString& caminho, const QString& texto);
// The bytes gravaTextoEstacao writes for texto.
QByteArray textoEstacao(const QString& texto);

}  // namespace Arquivos
