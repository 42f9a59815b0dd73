#pragma once
#include <QString>

// An ingredient group (a row of GrupoIngrediente). qtdItemSelecionar is the
// most ingredients of this group one product may take, kept in the column
// qtdMaxItemSelecionado.
struct TGrupoIngrediente {
    QString nmNome;
    int cdCodigo = 0;
    int qtdItemSelecionar = 0;
};
