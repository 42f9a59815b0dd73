#pragma once
#include <QString>

// The unit of measure a product points to: one row of Unidade.
//
// It lives in namespace DOMUnidade because the unit registration window has
// a TUnidade of its own, a different thing: an entry of the fiscal (SPED)
// unit table that window offers (abbreviation and SPED code). Code that
// handles products and sale items means this one, DOMUnidade::TUnidade.
namespace DOMUnidade {

struct TUnidade {
    QString dsDescricaoUnidade;
    int numero = 0;
    bool fracionado = false;  // the Unidade.fracionado column as stored
    QString unidade;          // the unit's code (dsUnidade), the key
};

}  // namespace DOMUnidade
