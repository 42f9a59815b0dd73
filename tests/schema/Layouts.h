#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

// The tables of the order, domain and core subsystems as their layouts (or,
// where no layout exists, their readers and writers) name them, transcribed
// column by column. Orcamento.cdMesa and IteOrcamento.cdTipoEmbalagem are not
// here: the start-up upgrade adds them with their foreign keys.
struct Layout {
    QString tabela;
    QStringList colunas;
};

QVector<Layout> layoutsNucleoDominioPedidos();
