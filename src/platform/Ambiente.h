#pragma once
#include <QString>

namespace Ambiente {

// The folder the program treats as its own: INI files, logs and print
// scripts live here. The executable's folder, unless VESK_PASTA names
// another (`make run` keeps everything in the checkout's data folder).
QString pastaPrograma();
// A file inside the program's folder.
QString arquivoPrograma(const QString& nome);

// pt_BR for the whole program: decimal comma, dd/MM/yyyy.
void configuraLocalidade();

}  // namespace Ambiente
