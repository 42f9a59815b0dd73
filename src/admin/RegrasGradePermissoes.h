#pragma once
#include "schema/CatalogoPermissoes.h"

#include <QVector>

// What the user window's two mass buttons and its dependent boxes do beyond
// the plain rule (tick or clear the item box and every right it offers),
// kept as data beside the catalogue. Direito::Visualizar stands for the
// item's own box.

// "Acesso Total": the boxes it leaves as they are, ticks although the item
// does not offer them, or clears.
struct ExcecaoAcessoTotal {
    int nrTag;
    Direitos intocados;
    Direitos marcados;
    Direitos limpos;
};
const QVector<ExcecaoAcessoTotal>& excecoesAcessoTotal();

// "Nenhum": the kept or inert boxes it clears besides the offered ones
// (the boxes it leaves are simply not listed).
struct ExcecaoNenhum {
    int nrTag;
    Direitos limpos;
};
const QVector<ExcecaoNenhum>& excecoesNenhum();

// A box whose change moves another box of the grid.
struct RegraDependente {
    int nrTag;
    Direito direito;
    bool quandoMarcada;  // the rule runs when the box becomes ticked (else cleared)
    int alvoTag;
    Direitos alvos;
    bool marcaAlvos;     // the targets are ticked (else cleared)
};
const QVector<RegraDependente>& regrasDependentes();
