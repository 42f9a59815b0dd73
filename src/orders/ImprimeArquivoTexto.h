#pragma once
#include <QString>

// The printing route of every ticket, receipt and bill of the orders: the text
// is written to a text file of the program's folder ("Texto.txt", or
// "Texto2.txt" for the local printer) and the shop's script for that printer
// ("Print.bat", "Print_COZINHA.bat", "Print_BAR.bat", "Print2.bat") is
// started once per copy, each start followed by the pause of
// ScriptsLoja::pausaAposImpressao.
//
// With verificaArquivos, a missing script is told in a box captioned "Erro ao
// imprimir" ("Arquivo Print_BAR.bat não foi encontrado!"), and a missing text
// file or script stops the print before anything is written; a missing text
// file is not told. Without it, the text file is created when missing and a
// missing script is simply not started. With copias 0 or less the file is
// written and nothing started. janelaVisivel (the script's console window)
// has no meaning on this platform.
//
// Answers whether the script was started. A file that cannot be written
// raises Erro, and nothing is started.
bool ImprimeArquivoTexto(const QString& texto, const QString& arquivoTexto, const QString& arquivoBat,
                         bool verificaArquivos, bool janelaVisivel, int copias);
