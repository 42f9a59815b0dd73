#pragma once
#include <QString>

// A kind of loyalty prize (a row of TipoValorPremio). A type whose text is
// "%" is a percentage prize; any other is a value prize. A plain value; a new
// one has code 0 and no text.
struct TTipoPremio {
    int idTipo = 0;
    QString dsTipo;

    bool percentual() const { return dsTipo == u"%"; }
};
