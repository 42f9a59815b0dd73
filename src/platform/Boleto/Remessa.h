#pragma once
#include "platform/Boleto/TituloBoleto.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// Remittance files in the generic CNAB 400 and CNAB 240 layouts (the bank's
// layout chosen by Banco::layout): a header, the titles' records (CNAB 400:
// one detail; CNAB 240: a batch with segments P and Q of each title) and
// the trailers, records numbered in order, the file's sequence in its
// header. Texts go upper case without accents, in ASCII, lines ended by
// CR LF. The return reader takes files of the same layouts.
namespace BoletoMotor {

QByteArray geraRemessa(const Lote& lote, int sequencial, const QDateTime& geracao);
// Writes geraRemessa's file; raises Erro when it cannot be written.
void gravaRemessa(const Lote& lote, int sequencial, const QDateTime& geracao, const QString& caminho);

struct Ocorrencia {
    QString codigo;  // two digits
    QString descricao;
};
// The remittance occurrence kinds of these layouts.
QList<Ocorrencia> ocorrenciasRemessa();

struct TituloRetorno {
    QString nossoNumero;      // as the record carries it, without leading zeros
    Ocorrencia ocorrencia;    // the return occurrence
    Moeda valor;
};
// The titles of a return file, CNAB 400 or 240 told by the length of its
// records. A file that is neither raises Erro and gives nothing.
QList<TituloRetorno> leRetorno(const QString& caminho);

}  // namespace BoletoMotor
