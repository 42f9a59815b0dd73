#include "schema/EsquemaBase.h"

#include "platform/Consulta.h"
#include "platform/Esquema.h"

namespace EsquemaBase {

QVector<Tabela> tabelas()
{
    return {};
}

void cria(const QSqlDatabase& db)
{
    const Motor m = Conexoes::motor(db);
    for (const Tabela& t : tabelas()) {
        if (Esquema::tabelaExiste(db, t.nome)) continue;
        for (const QString& sql : Ddl::criar(t, m)) executa(db, sql);
    }
}

}  // namespace EsquemaBase
