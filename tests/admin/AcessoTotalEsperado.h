#pragma once
#include "admin/RegrasGradePermissoes.h"

#include <QMap>

// What a save writes after "Acesso Total" on a clear grid, worked out from
// the catalogue and the button's exception table.
inline QMap<int, Direitos> esperadoAcessoTotal()
{
    QMap<int, Direitos> m;
    for (const ItemPermissao& item : catalogoPermissoes()) {
        const ExcecaoAcessoTotal* e = nullptr;
        for (const ExcecaoAcessoTotal& x : excecoesAcessoTotal())
            if (x.nrTag == item.nrTag) e = &x;
        if (e && e->intocados.testFlag(Direito::Visualizar)) continue;
        Direitos d = item.oferece;
        if (e) d = ((d & ~e->intocados) | e->marcados) & ~e->limpos;
        m.insert(item.nrTag, d | item.fixos | Direito::Visualizar);
    }
    return m;
}
