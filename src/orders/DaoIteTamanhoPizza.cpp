/*
 * Builds the list of products priced per size and reads, deletes and inserts those prices. No
 * statement here updates a price: changing one means deleting it and then inserting it on the same
 * connection. The order matters, since excluiPrecosTamanhos deletes by size and would also remove
 * a price inserted just before.
 */
#include "orders/DaoIteTamanhoPizza.h"

#include "core/DataModulo.h"
#include "platform/Consulta.h"
#include "platform/ListaConsulta.h"

// Only builds the statements and runs nothing. Rows and count share the same condition and
// parameters, so the total agrees with the list.
ConsultaPaginada TDaoIteTamanhoPizza::consultaProdutos(Filtro filtro, const QString& texto, Motor motor)
{
    ConsultaPaginada c;
    // one row per product however many sizes it is priced in
    QString onde = QStringLiteral(" WHERE EXISTS (SELECT 1 FROM IteTamanhoPizza I WHERE I.cdProduto = P.cdProduto)");
    // The code breaks ties between equal names, which keeps the order fixed from page to page;
    // NULLS FIRST is spelled out because databases differ in where they sort NULL.
    QString ordem = QStringLiteral(" ORDER BY UPPER(P.nmProduto) NULLS FIRST, P.cdProduto");
    if (filtro == Filtro::Codigo) {
        // The code is compared as text to match its beginning: 12 finds 12, 120 and 1234. The sort
        // below stays numeric, so 120 comes before 1234 and after 13.
        onde += ListaConsulta::condicaoComo(texto, QStringLiteral("CAST(P.cdProduto AS VARCHAR(20))"),
                                            QStringLiteral(":cdProduto"), c.parametros, motor);
        ordem = QStringLiteral(" ORDER BY P.cdProduto");
    } else if (filtro == Filtro::Descricao) {
        onde += ListaConsulta::condicaoComo(texto, QStringLiteral("P.nmProduto"), QStringLiteral(":nmProduto"),
                                            c.parametros, motor);
    }
    c.selecao = QStringLiteral("SELECT P.cdProduto, P.nmProduto FROM Produto P") + onde + ordem;
    c.contagem = QStringLiteral("SELECT COUNT(*) FROM Produto P") + onde;
    return c;
}

QList<TPrecoTamanhoPizza> TDaoIteTamanhoPizza::getPrecosProduto(int cdProduto)
{
    Consulta q(DModulo->Conexao);
    // Prices hidden by this join stay in the table until one of the deletes below removes them.
    q.sql(QStringLiteral("SELECT I.cdTamanhoPizza, T.dsDescricao, T.nrFatiaMaxQtd, I.vlTamanhoPreco "
                         "FROM IteTamanhoPizza I INNER JOIN TamanhoPizza T ON T.cdTamanhoPizza = I.cdTamanhoPizza "
                         "WHERE I.cdProduto = :cdProduto ORDER BY I.cdTamanhoPizza"))
        .bind(QStringLiteral(":cdProduto"), cdProduto)
        .exec();
    QList<TPrecoTamanhoPizza> lista;
    while (q.next())
        lista.append({q.inteiro(QStringLiteral("cdTamanhoPizza")), q.texto(QStringLiteral("dsDescricao")),
                      q.inteiro(QStringLiteral("nrFatiaMaxQtd")), q.moeda(QStringLiteral("vlTamanhoPreco"))});
    return lista;
}

// A missing, an inactive and a wrongly typed product all give nullopt, so the caller cannot tell
// them apart.
std::optional<QString> TDaoIteTamanhoPizza::nomeSabor(int cdProduto)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT nmProduto FROM Produto WHERE cdProduto = :cdProduto AND dsAtivo = 'S' "
                         "AND dsTIPO_ITEM IN ('00', '03', '04')"))
        .bind(QStringLiteral(":cdProduto"), cdProduto)
        .exec();
    if (!q.next()) return std::nullopt;
    return q.texto(QStringLiteral("nmProduto"));
}

void TDaoIteTamanhoPizza::excluiPrecosTamanhos(const QSqlDatabase& db, int cdProduto, const QList<int>& tamanhos)
{
    QStringList marcas;
    // One marker per size, as a list cannot be bound whole: three sizes give ":t0, :t1, :t2".
    for (qsizetype i = 0; i < tamanhos.size(); ++i) marcas << QStringLiteral(":t%1").arg(i);
    // With no sizes the IN part is dropped, since an empty list is not valid in standard SQL; the
    // prices of vanished sizes are still deleted.
    const QString carregados = marcas.isEmpty() ? QString()
                                                : QStringLiteral("cdTamanhoPizza IN (%1) OR ").arg(marcas.join(u", "));
    Consulta q(db);
    // The parentheses keep cdProduto in force for both sides of the OR; without them the vanished
    // sizes of every product would be deleted.
    q.sql(QStringLiteral("DELETE FROM IteTamanhoPizza WHERE cdProduto = :cdProduto AND (")
          + carregados
          + QStringLiteral("NOT EXISTS (SELECT 1 FROM TamanhoPizza T "
                           "WHERE T.cdTamanhoPizza = IteTamanhoPizza.cdTamanhoPizza))"))
        .bind(QStringLiteral(":cdProduto"), cdProduto);
    for (qsizetype i = 0; i < tamanhos.size(); ++i) q.bind(marcas[i], tamanhos[i]);
    q.exec();
}

// Afterwards the product no longer appears in consultaProdutos, which requires at least one price
// row.
void TDaoIteTamanhoPizza::excluiPrecosProduto(const QSqlDatabase& db, int cdProduto)
{
    Consulta(db)
        .sql(QStringLiteral("DELETE FROM IteTamanhoPizza WHERE cdProduto = :cdProduto"))
        .bind(QStringLiteral(":cdProduto"), cdProduto)
        .exec();
}

void TDaoIteTamanhoPizza::inserePreco(const QSqlDatabase& db, int cdTamanhoPizza, int cdProduto,
                                      const Moeda& vlTamanhoPreco)
{
    Consulta(db)
        .sql(QStringLiteral("INSERT INTO IteTamanhoPizza (cdTamanhoPizza, cdProduto, vlTamanhoPreco) "
                            "VALUES (:cdTamanhoPizza, :cdProduto, :vlTamanhoPreco)"))
        .bind(QStringLiteral(":cdTamanhoPizza"), cdTamanhoPizza)
        .bind(QStringLiteral(":cdProduto"), cdProduto)
        .bind(QStringLiteral(":vlTamanhoPreco"), vlTamanhoPreco)
        .exec();
}
