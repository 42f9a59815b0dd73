#pragma once
#include "platform/FilaImpressao.h"

#include <QString>

// The printing route of every ticket, receipt and bill: the text goes to a
// text file of the program's folder ("Texto.txt", or "Texto2.txt" for the
// local printer) and the shop's script for that printer ("Print.bat",
// "Print_COZINHA.bat", "Print_BAR.bat", "Print2.bat") runs once per copy,
// each run followed by the pause of FilaImpressao::pausaAposImpressao. The
// print queue (FilaImpressao) does that apart from the caller, in the order
// the prints were asked, each copy reading its own text.
//
// With verificaArquivos, a missing script is told in a box captioned "Erro ao
// imprimir" ("Arquivo Print_BAR.bat não foi encontrado!"), and a missing text
// file or script stops the print before anything is written; a missing text
// file is not told. Without it, the text file is created when missing and a
// missing script is simply not run. With copias 0 or less the text is put in
// the file and nothing runs. janelaVisivel (the script's console window) has
// no meaning on this platform.
//
// Answers whether the script's runs were queued. A text file that cannot be
// written raises Erro at once, and nothing is queued.
bool ImprimeArquivoTexto(const QString& texto, const QString& arquivoTexto, const QString& arquivoBat,
                         bool verificaArquivos, bool janelaVisivel, int copias);

// The route's three steps, for a caller that acts between them (a receipt
// gives its caller's confirm button back once its text is written, and
// chooses the script afterwards).

// The checks: tells a missing script as above; true when both the script and
// the text file are there.
bool ConfereArquivosImpressao(const QString& arquivoTexto, const QString& arquivoBat);
// The script's part of the checks alone: tells it when missing; true when there.
bool ConfereScriptImpressao(const QString& arquivoBat);
// Writes the text for the text file (which is created when missing), ready
// for the queue. Raises Erro when it cannot be written.
FilaImpressao::Preparada GravaArquivoImpressao(const QString& texto, const QString& arquivoTexto);
// Queues the text with the script's copias runs and returns at once; with no
// such script, or no copies, the text is only put in the file. Answers
// whether runs were queued.
bool IniciaImpressoes(FilaImpressao::Preparada&& texto, const QString& arquivoBat, int copias);
