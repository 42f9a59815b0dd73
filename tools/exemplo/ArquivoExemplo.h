#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// One of the example's tab-separated files: its first line names the
// columns (when it has a header), lines starting with "#" and empty lines
// are skipped. Throws Erro naming the file and the line when a row has more
// cells than the header or the file cannot be read.
struct ArquivoExemplo {
    QString caminho;
    QStringList cabecalho;
    QList<QStringList> linhas;

    static ArquivoExemplo le(const QString& caminho, bool comCabecalho);
};
