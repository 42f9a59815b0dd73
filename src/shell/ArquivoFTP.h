#pragma once
#include <QDateTime>
#include <QString>

// One file the update server lists: its name (locally and on the server),
// the date of the server's copy and a command carried along uninterpreted.
struct TArquivoFTP {
    QString descricao;
    QDateTime data;
    QString comando;
};
