/*
 * Defines the view that joins composition rows to their components' product rows; cria asks falta
 * first, so repeating it changes nothing.
 */
#include "schema/ViewMontagemProdutos.h"

#include "platform/Consulta.h"
#include "platform/Esquema.h"

namespace ViewMontagemProdutos {

bool falta(const QSqlDatabase& db)
{
    return Esquema::tabelaExiste(db, QStringLiteral("Formula")) && Esquema::tabelaExiste(db, QStringLiteral("Produto"))
           && !Esquema::tabelaExiste(db, QStringLiteral("viewMontagemProdutos"));
}

void cria(const QSqlDatabase& db)
{
    if (!falta(db)) return;
    // Produto's key is cdProduto, so a Formula row gives at most one view row; the inner join
    // drops it when its component has no product row.
    executa(db, QStringLiteral("CREATE VIEW viewMontagemProdutos AS SELECT F.cdProduto, F.cdProdFormula, "
                               "C.dsProdutoNota, C.cdFabricante AS codigoBarras, C.dsUnidade, C.dsReferencia, F.nrQtd, "
                               "C.vlPreco AS vlItemVarejo, C.vlAtacado AS vlItemAtacado, C.dsCodTributacao "
                               "FROM Formula F INNER JOIN Produto C ON C.cdProduto = F.cdProdFormula"));
}

}  // namespace ViewMontagemProdutos
