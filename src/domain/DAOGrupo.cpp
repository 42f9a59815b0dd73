/*
 * Reads, adds and switches on rows of Grupo over the main connection. The queries start from one
 * shared column list and turn rows into groups with one shared reader, so a column added to the
 * list must also be read there. Single-row lookups end in primeiro, listings in lista. Insertion
 * keeps its lock, numbering, insert and read-back inside one transaction.
 */
#include "domain/DAOGrupo.h"

#include "core/DataModulo.h"
#include "platform/Consulta.h"
#include "domain/TransacaoPropria.h"

namespace {

// Ends in a space because each query appends its own JOIN, WHERE or ORDER BY, which must use the
// alias G.
const char* const kColunas = "SELECT G.cdGrupo, G.nmGrupo, G.dsAtivoVESKComanda FROM Grupo G ";

TGrupo grupoDaLinha(const Consulta& q)
{
    return TGrupo(q.inteiro("cdGrupo"), q.texto("nmGrupo"), q.bit("dsAtivoVESKComanda"));
}

std::unique_ptr<TGrupo> primeiro(Consulta& q)
{
    if (!q.next()) return nullptr;
    return std::make_unique<TGrupo>(grupoDaLinha(q));
}

std::optional<QList<TGrupo>> lista(Consulta& q)
{
    QList<TGrupo> grupos;
    while (q.next()) grupos << grupoDaLinha(q);
    // Called only after the rows are copied out, as nothing is read from the query past this
    // point.
    TDModulo::LiberarConexao(DModulo->Conexao);
    if (grupos.isEmpty()) return std::nullopt;
    return grupos;
}

}  // namespace

std::unique_ptr<TGrupo> TDAOGrupo::buscaGrupo(int cdProduto)
{
    Consulta q(DModulo->Conexao);
    q.sql(QLatin1String(kColunas) + QStringLiteral("INNER JOIN Produto P ON P.cdGrupo = G.cdGrupo "
                                                   "WHERE P.cdProduto = :cdProduto"))
        .bind(":cdProduto", cdProduto)
        .exec();
    return primeiro(q);
}

std::unique_ptr<TGrupo> TDAOGrupo::getGrupo(int cdGrupo)
{
    Consulta q(DModulo->Conexao);
    q.sql(QLatin1String(kColunas) + QStringLiteral("WHERE G.cdGrupo = :CDGRUPO")).bind(":CDGRUPO", cdGrupo).exec();
    return primeiro(q);
}

std::optional<QList<TGrupo>> TDAOGrupo::getGrupos()
{
    Consulta q(DModulo->Conexao);
    q.sql(QLatin1String(kColunas) + QStringLiteral("ORDER BY G.nmGrupo NULLS FIRST")).exec();
    return lista(q);
}

std::optional<QList<TGrupo>> TDAOGrupo::getGrupos(bool /*isApp*/, const QString& nome)
{
    Consulta q(DModulo->Conexao);
    QString sql = QLatin1String(kColunas) + QStringLiteral("WHERE G.dsAtivoVESKComanda = 1 ");
    if (!nome.isEmpty()) sql += QStringLiteral(" AND ") + q.dialeto().comoSemCaixa(QStringLiteral("G.nmGrupo"), QStringLiteral(":NMGRUPO"));
    sql += QStringLiteral(" ORDER BY G.nmGrupo NULLS FIRST");
    q.sql(sql);
    // Bound under the same test that added the placeholder, so the two conditions must stay alike.
    // "Beb" is bound as "Beb%", which ties the match to the start of the name.
    if (!nome.isEmpty()) q.bind(":NMGRUPO", nome + QLatin1Char('%'));
    q.exec();
    return lista(q);
}

std::unique_ptr<TGrupo> TDAOGrupo::InserirGrupo(const TGrupo& grupo)
{
    std::unique_ptr<TGrupo> novo;
    gravaEmTransacaoPropria([&] {
        const QSqlDatabase& db = DModulo->Conexao;
        // The first group of an empty table gets code 1.
        Dialeto::travaTabela(db, QStringLiteral("Grupo"));
        // Read after the table lock, so two insertions made this way cannot both see the same
        // maximum: with 41 as the highest code, this one takes 42.
        const int codigo =
            Consulta(db).sql(QStringLiteral("SELECT COALESCE(MAX(cdGrupo), 0) + 1 FROM Grupo")).execEscalar().toInt();
        Consulta(db)
            .sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo, vlComissao, vlComissao1, vlComissao2, dsLote, vlFator) "
                                "VALUES (:CODIGO, :NOME, 0, 0, 0, NULL, NULL)"))
            .bind(":CODIGO", codigo)
            .bind(":NOME", grupo.nome)
            .exec();
        // Read back by the code just written: a name may repeat.
        novo = getGrupo(codigo);
    });
    return novo;
}

bool TDAOGrupo::ativarNoVeskComanda(int cdGrupo)
{
    Consulta(DModulo->Conexao)
        .sql(QStringLiteral("UPDATE Grupo SET dsAtivoVESKComanda = 1 WHERE cdGrupo = :CDGRUPO"))
        .bind(":CDGRUPO", cdGrupo)
        .exec();
    return true;
}
