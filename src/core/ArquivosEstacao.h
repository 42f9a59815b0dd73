#pragma once
#include <QDateTime>
#include <QString>

class QSqlDatabase;

// What a workstation keeps beside the program: the error log, "Corvane.ini"
// and its scale settings, the databases-in-use file one folder up with the
// lock every running instance holds, and small facts about files and the
// machine.

// The key's text in "Corvane.ini" beside the program, or padrao when absent.
QString LeIni(const QString& secao, const QString& chave, const QString& padrao);
// Whether the key of "Corvane.ini" lists the tax number: numbers separated by
// commas, compared as their digits ("12.345.678/0001-90" is 12345678000190).
// An empty tax number is in no list.
bool CnpjNaListaIni(const QString& secao, const QString& chave, const QString& cnpj);

// Writes the key into the INI file `arquivo` (a full path; its name is matched
// without regard to case). Throws Erro when the file cannot be written.
void GravaIni(const QString& secao, const QString& chave, const QString& valor, const QString& arquivo);

// Reads the scale's brand, port and speed from "Corvane.ini" (each empty when
// absent). A Toledo scale takes the port number alone: "COM3" becomes "3".
void LeConfiguracaoBalanca(QString& marca, QString& porta, QString& velocidade);

// Appends an entry to the error log: the four parts joined by " | ", then a
// line of 84 dashes. The log is readable by its owner only. Throws Erro when
// the log cannot be written.
void AnexaLinhaLog(const QString& quando, const QString& usuario, const QString& origem,
                   const QString& mensagem);

// 0 when no other instance of the program is running; 1 when another is and
// not both databases-in-use slots hold a name; 2 when another is and both do.
// Takes this instance's hold on the lock first. Any failure gives 0.
int InstanciaUnica();

// The name of the database the connection text points at. Throws ErroBanco
// when it does not connect.
QString NomeBancoDados(const QString& stringConexao);
// The same for a connection already open, without opening another.
QString NomeBancoDados(const QSqlDatabase& db);

// The machine's name; empty when it cannot be read.
QString NomeComputador();

// The file's last-write date and time; 01/01/1999 when the file is missing
// or its date cannot be read.
QDateTime DataArquivo(const QString& arquivo);

// The file's size in megabytes. Throws Erro when it cannot be opened for reading.
double TamanhoArquivoMB(const QString& arquivo);

namespace ArquivosEstacao {

QString arquivoCorvane();      // "Corvane.ini" beside the program
QString arquivoConexao();      // "ConfSQL.ini" beside the program: the enciphered connection
QString arquivoLog();          // "<executable name>.log" beside the program
QString arquivoBancosEmUso();  // "corvane.ini" in the folder above
QString arquivoTrava();        // the instances' lock file, beside the one above

// Takes this instance's hold on the lock for the rest of the run; called at
// start-up, so that an instance ending sees every other one still running.
bool RegistraInstancia();

}  // namespace ArquivosEstacao
