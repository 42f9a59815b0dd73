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

// The tables of the payment, cash, administration, registration and product
// subsystems, transcribed the same way.
QVector<Layout> layoutsRetaguarda();
// The configuration row's columns as its layout lists them (216), and the
// product row's (99), without the columns other readers add.
QStringList layoutConfiguracao();
QStringList layoutProduto();
