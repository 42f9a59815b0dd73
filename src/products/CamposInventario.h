#pragma once
#include "platform/DadosRelatorio.h"

#include <QList>
#include <QString>

// A field of an inventory's query: its name, its display label (empty when
// it has none: the name stands for it) and what it holds.
struct CampoInventario {
    QString nome;
    QString rotulo;
    TipoCampo tipo = TipoCampo::Texto;
};

// The open query of an inventory as its spreadsheet export reads it: the
// rows and the query's fields in order.
struct ConsultaInventario {
    const DadosRelatorio* linhas = nullptr;
    QList<CampoInventario> campos;

    // Leaves a field out of the query's fields; the rows keep its values.
    void removeCampo(const QString& nome)
    {
        campos.removeIf([&](const CampoInventario& c) { return c.nome.compare(nome, Qt::CaseInsensitive) == 0; });
    }
};

// Declares the fields in the report's data, in their order and kinds.
inline void DeclaraCamposInventario(DadosRelatorio& dados, const QList<CampoInventario>& campos)
{
    for (const CampoInventario& c : campos) dados.campo(c.nome, c.tipo);
}
