#pragma once
#include <QString>

// The printing route of every ticket, receipt and bill of the orders: the text
// is written to a text file of the program's folder ("Texto.txt", or
// "Texto2.txt" for the local printer) and the shop's script for that printer
// ("Print.bat", "Print_COZINHA.bat", "Print_BAR.bat", "Print2.bat") is
// started once per copy, each start followed by the pause of
// ScriptsLoja::pausaAposImpressao. The starts and their pauses run apart from
// the caller (ScriptsLoja::iniciaSemEsperar); the next text file written here
// waits until they are over.
//
// With verificaArquivos, a missing script is told in a box captioned "Erro ao
// imprimir" ("Arquivo Print_BAR.bat não foi encontrado!"), and a missing text
// file or script stops the print before anything is written; a missing text
// file is not told. Without it, the text file is created when missing and a
// missing script is simply not started. With copias 0 or less the file is
// written and nothing started. janelaVisivel (the script's console window)
// has no meaning on this platform.
//
// Answers whether the script's starts were asked. A file that cannot be written
// raises Erro, and nothing is started.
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
// Rewrites the text file (created when missing), once the prints started
// before and their pauses are over. Raises Erro when it cannot be written.
void GravaArquivoImpressao(const QString& texto, const QString& arquivoTexto);
// Starts the script copias times, each start followed by the pause, without
// waiting for them; a missing script is not started. Answers whether the
// starts were asked.
bool IniciaImpressoes(const QString& arquivoBat, int copias);
