#pragma once
#include "shell/RelModelo.h"

#include <QHash>

// "Relatório de Fornecedores": the suppliers of the list tab's person,
// situation and type groups (the search and its text do not apply), by
// name, in landscape: code, name, street, neighbourhood, city, state and
// every phone of the supplier joined with " * "; the page footer counts the
// suppliers printed so far.
class TFrmRelFornecedor : public TFrmMdRel {
public:
    // pessoa, situacao and tipo are the item indexes of the list tab's
    // groups (ListaFornecedores). Reads the rows and their phones; a
    // database error raises ErroBanco.
    TFrmRelFornecedor(int pessoa, int situacao, int tipo);

    ItemRelatorio* QRLblPessoa = nullptr;
    ItemRelatorio* QRLblSituacao = nullptr;

    void QRMdRelBeforePrint() override;
    // The phone cell of the row being printed, rebuilt as its state prints.
    void QRExpr6Print(const LinhaRelatorio& linha);

private:
    QHash<qint64, QString> m_telefones;
    QString m_telefoneLinha;
    int m_impressos = 0;
};
