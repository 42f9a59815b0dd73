/*
 * Finds products and loads them as full objects through CargaProduto, or as short delivery entries
 * read straight from a query. The searches by online code, barcode or name first find a single
 * product code and then hand it to BuscarProduto, which does the loading. The list methods collect
 * their filters in Condicoes, which keeps each SQL condition together with its bound value, and
 * two of them share carregaLista to run and load. A type filter that names no type ends a list
 * method with an empty result before anything is queried.
 */
#include "domain/DAOProduto.h"

#include "core/DataModulo.h"
#include "core/RegistroErros.h"
#include "domain/CargaProduto.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/Transacao.h"

#include <QPair>
#include <optional>
#include <QStringList>

namespace {

// The conditions of a list statement and the values they bind.
class Condicoes {
public:
    void adiciona(const QString& sql) { m_sql << sql; }
    // The marker must be the one written in the condition. Adding both in one call keeps the
    // statement and its bindings in step when a filter is optional.
    void adiciona(const QString& sql, const QString& marca, const QVariant& valor)
    {
        m_sql << sql;
        m_valores << qMakePair(marca, valor);
    }
    // "'00','01'" → P.dsTIPO_ITEM IN (:TIPO0, :TIPO1), each code bound. False
    // when the text names no type: nothing can match.
    bool tipos(const QString& tipoProduto)
    {
        QStringList marcas;
        for (QString tipo : tipoProduto.split(u',')) {
            tipo = tipo.trimmed();
            // At most one quote is taken from each end, after trimming, so both '00' with quotes
            // and a bare 00 give the code 00.
            if (tipo.startsWith(u'\'')) tipo.remove(0, 1);
            if (tipo.endsWith(u'\'')) tipo.chop(1);
            // Skipping empty pieces before numbering keeps the markers consecutive: "'00',,'01'"
            // yields :TIPO0 and :TIPO1.
            if (tipo.isEmpty()) continue;
            const QString marca = QStringLiteral(":TIPO%1").arg(marcas.size());
            marcas << marca;
            m_valores << qMakePair(marca, QVariant(tipo));
        }
        // Returning before the condition is added avoids an empty IN (), which would be a syntax
        // error.
        if (marcas.isEmpty()) return false;
        m_sql << QStringLiteral("P.dsTIPO_ITEM IN (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
        return true;
    }
    // Needs at least one condition, or the text ends in a bare WHERE. The callers satisfy this by
    // adding the type filter first and the active filter after it.
    QString where() const { return QStringLiteral(" WHERE ") + m_sql.join(QStringLiteral(" AND ")); }
    // Call it after the statement text has been set on the query and before exec(), as the markers
    // belong to that text.
    void liga(Consulta& q) const
    {
        for (const auto& [marca, valor] : m_valores) q.bind(marca, valor);
    }

private:
    QStringList m_sql;
    QList<QPair<QString, QVariant>> m_valores;
};

// A code filter typed as text: empty applies none; anything but a whole
// number is refused rather than matching nothing in silence.
std::optional<int> codigoFiltro(const QString& texto, const QString& oQue)
{
    // Text made only of blanks counts as empty too, so it applies no filter.
    if (texto.trimmed().isEmpty()) return std::nullopt;
    bool ok = false;
    // toInt rejects trailing letters and numbers outside the int range: " 12 " gives 12, while
    // "12a" raises the error.
    const int codigo = texto.trimmed().toInt(&ok);
    if (!ok) throw Erro(QStringLiteral("Código de %1 inválido: %2").arg(oQue, texto));
    return codigo;
}

// The code in the first row of a statement on the main connection that
// selects product codes, or nothing. The statements order by code, so that
// both engines answer the same product when several match.
std::optional<int> primeiroCodigo(Consulta& q)
{
    // The statement is executed here, so callers only set the text and bind the values.
    q.exec();
    if (!q.next()) return std::nullopt;
    // The code is read by position and must be the first selected column.
    return q.valor(0).toInt();
}

// The conditions in c must be the same ones whose where() went into sql, otherwise markers and
// values do not match. origem is passed on to CargaProduto to name the calling method.
TDAOProduto::ListaProdutos carregaLista(const QString& origem, const QString& sql, const Condicoes& c)
{
    Consulta q(DModulo->Conexao);
    q.sql(sql);
    c.liga(q);
    q.exec();
    CargaProduto carga(origem);
    auto lista = carga.carrega(q, DModulo->Conexao);
    // The connection is released only after carrega has turned the rows into products.
    TDModulo::LiberarConexao(DModulo->Conexao);
    return lista;
}

}  // namespace

// A null result means either that no such product was loaded or that the load failed and was
// logged, and the caller cannot tell which. It must test the pointer before using it.
// buscarNaNuvem switches both the query and the loading to the web connection.
std::unique_ptr<TDOMProduto> TDAOProduto::BuscarProduto(int cdProduto, bool buscarNaNuvem)
{
    const QString origem = QStringLiteral("TDAOProduto.BuscarProduto");
    try {
        // The connection is chosen inside the try block, so a failure to reach the web database is
        // also logged and answered with null.
        const QSqlDatabase db = buscarNaNuvem ? DModulo->conectaWEB() : DModulo->Conexao;
        // a failure is logged and answers "no product": the caller's save goes on
        return PontoSalvamento::isola(db, [&]() -> std::unique_ptr<TDOMProduto> {
            Consulta q(db);
            q.sql(CargaProduto::select() + QStringLiteral("WHERE P.cdProduto = :CDPRODUTO"))
                .bind(QStringLiteral(":CDPRODUTO"), cdProduto)
                .exec();
            CargaProduto carga(origem);
            auto lista = carga.carrega(q, db);
            if (lista.empty()) return nullptr;
            // The list owns its products through unique pointers, so the first one is moved out to
            // the caller before the list is destroyed.
            return std::move(lista.front());
        });
    } catch (const Erro& e) {
        RegistraErroNoLog(origem, e.texto());
    } catch (const std::exception& e) {
        RegistraErroNoLog(origem, QString::fromUtf8(e.what()));
    }
    return nullptr;
}

// With acompanhamento set, the product must also belong to the group named "Acompanhamento",
// compared without regard to case. Loading through BuscarProduto means that a load failure gives
// null here as well, whereas an error in the code search itself reaches the caller.
std::unique_ptr<TDOMProduto> TDAOProduto::BuscarProdutoPorCodigoPedidoOnline(int codPedidoOnline, bool acompanhamento)
{
    Consulta q(DModulo->Conexao);
    QString sql = QStringLiteral("SELECT P.cdProduto FROM Produto P INNER JOIN Grupo G ON P.cdGrupo = G.cdGrupo "
                                 "WHERE P.codPedidoOnline = :CODPEDIDOONLINE");
    if (acompanhamento)
        sql += QStringLiteral(" AND ") + q.dialeto().igualSemCaixa(QStringLiteral("G.nmGrupo"), QStringLiteral(":GRUPO"));
    q.sql(sql + QStringLiteral(" ORDER BY P.cdProduto")).bind(QStringLiteral(":CODPEDIDOONLINE"), codPedidoOnline);
    // :GRUPO exists in the statement only when the group condition was added, so it is bound under
    // the same test.
    if (acompanhamento) q.bind(QStringLiteral(":GRUPO"), QStringLiteral("Acompanhamento"));
    const auto codigo = primeiroCodigo(q);
    return codigo ? BuscarProduto(*codigo) : nullptr;
}

// The barcode is looked up in cdFabricante, and only among active products.
std::unique_ptr<TDOMProduto> TDAOProduto::BuscarProdutoPorCodigoBarras(const QString& cdBarras)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT P.cdProduto FROM Produto P WHERE P.dsAtivo = 'S' AND P.cdFabricante = :CDBARRAS "
                         "ORDER BY P.cdProduto"))
        .bind(QStringLiteral(":CDBARRAS"), cdBarras);
    const auto codigo = primeiroCodigo(q);
    return codigo ? BuscarProduto(*codigo) : nullptr;
}

// The whole name must match, ignoring case. There is no filter on dsAtivo, so unlike the barcode
// search this one can return an inactive product.
std::unique_ptr<TDOMProduto> TDAOProduto::BuscarProdutoPorDescricao(const QString& nmProduto)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT cdProduto FROM Produto WHERE ")
          + q.dialeto().igualSemCaixa(QStringLiteral("nmProduto"), QStringLiteral(":NMPRODUTO"))
          + QStringLiteral(" ORDER BY cdProduto"))
        .bind(QStringLiteral(":NMPRODUTO"), nmProduto);
    const auto codigo = primeiroCodigo(q);
    return codigo ? BuscarProduto(*codigo) : nullptr;
}

// "A" selects active products, and any other situacao selects the inactive ones. Only entries with
// enviadoParaWs = 0 are read, and that mark is not changed here, so the same entries come back on
// the next call until it is set elsewhere.
TDAOProduto::ListaProdutos TDAOProduto::BuscarProdutosParaSincronizacao(const QString& situacao)
{
    // An entry whose product cannot be loaded (no such product, or no
    // promotion or tax-rate row) is left out.
    Consulta q(DModulo->Conexao);
    // The two extra columns are handed back in entradas in this order, Flag at index 0 and
    // cdImportacao at index 1. Changing the order here means changing the reads below.
    q.sql(CargaProduto::select(QStringLiteral("S.Flag, S.cdImportacao"))
          + QStringLiteral("INNER JOIN SINCRONIZAPRODUTO S ON S.cdProduto = P.cdProduto "
                           "WHERE S.enviadoParaWs = 0 AND P.dsAtivo ")
          + (situacao == u"A" ? QStringLiteral("= 'S'") : QStringLiteral("= 'N'"))
          + QStringLiteral(" ORDER BY P.cdProduto"))
        .exec();
    CargaProduto carga(QStringLiteral("TDAOProduto.BuscarProdutosParaSincronizacao"));
    std::vector<QVariantList> entradas;
    auto lista = carga.carrega(q, DModulo->Conexao, &entradas);
    // Relies on entradas having one entry for each loaded product, in the same order as lista.
    for (size_t i = 0; i < lista.size(); ++i) {
        lista[i]->flag = entradas[i].value(0).toString();
        lista[i]->cdImportacao = entradas[i].value(1).toInt();
    }
    return lista;
}

// Returns active products of the given types as full objects. Unless estoqueNegativo is true,
// those with zero or negative stock are left out.
TDAOProduto::ListaProdutos TDAOProduto::getProdutos(const QString& tipoProduto, bool estoqueNegativo)
{
    Condicoes c;
    if (!c.tipos(tipoProduto)) return {};
    c.adiciona(QStringLiteral("P.dsAtivo = 'S'"));
    if (!estoqueNegativo) c.adiciona(QStringLiteral("P.nrQtdReal > 0"));
    return carregaLista(QStringLiteral("TDAOProduto.getProdutos"),
                        CargaProduto::select() + c.where() + QStringLiteral(" ORDER BY P.cdProduto"), c);
}

// Gives short entries for a delivery menu and skips CargaProduto altogether. The price is the
// promotional one when the ItePromocao flag is 'S', and the inner join leaves out products that
// have no row in that table.
QList<TDOMProdutoDelivery> TDAOProduto::getProdutos(const QString& tipoProduto, bool estoqueNegativo, bool /*isApp*/,
                                                    const QString& descricao, const QString& cdGrupo,
                                                    const QString& cdSubGrupo)
{
    // Both codes are parsed before the types are looked at, so a malformed code raises its error
    // even when the type list is empty.
    const auto grupo = codigoFiltro(cdGrupo, QStringLiteral("grupo"));
    const auto subgrupo = codigoFiltro(cdSubGrupo, QStringLiteral("subgrupo"));
    Condicoes c;
    if (!c.tipos(tipoProduto)) return {};
    c.adiciona(QStringLiteral("P.dsAtivo = 'S'"));

    Consulta q(DModulo->Conexao);
    // The description matches from the start of the name, ignoring case: "piz" is bound as "piz%"
    // and finds "Pizza" but not "Mini pizza".
    if (!descricao.isEmpty())
        c.adiciona(q.dialeto().comoSemCaixa(QStringLiteral("P.nmProduto"), QStringLiteral(":DESCRICAO")),
                   QStringLiteral(":DESCRICAO"), QString(descricao + QLatin1Char('%')));
    if (grupo) c.adiciona(QStringLiteral("P.cdGrupo = :CDGRUPO"), QStringLiteral(":CDGRUPO"), *grupo);
    if (subgrupo) c.adiciona(QStringLiteral("P.cdSubGrupo = :CDSUBGRUPO"), QStringLiteral(":CDSUBGRUPO"), *subgrupo);
    if (!estoqueNegativo) c.adiciona(QStringLiteral("P.nrQtdReal > 0"));

    // One statement for the whole list: whether a product has ingredients is
    // asked inside it, so a product with many ingredient rows is one line.
    q.sql(QStringLiteral("SELECT P.cdProduto, P.nmProduto, "
                         "CASE I.dsPromocao WHEN 'S' THEN I.vlPreco ELSE P.vlPreco END AS vlPreco, "
                         "P.vlAtacado, P.tipoComposicao, "
                         "CASE WHEN EXISTS (SELECT 1 FROM IngredienteProduto IP WHERE IP.cdProduto = P.cdProduto) "
                         "THEN 1 ELSE 0 END AS TemIngrediente "
                         "FROM Produto P INNER JOIN ItePromocao I ON I.cdProduto = P.cdProduto")
          + c.where() + QStringLiteral(" ORDER BY UPPER(P.nmProduto) NULLS FIRST, P.cdProduto"));
    c.liga(q);
    q.exec();

    QList<TDOMProdutoDelivery> lista;
    while (q.next()) {
        TDOMProdutoDelivery d;
        // Columns are read by position, so these indexes must follow the order of the SELECT list
        // above.
        d.cdProduto = q.valor(0).toInt();
        d.descricao = q.valor(1).toString();
        // Whether sizes apply is decided by the name alone: any product with "pizza" in its
        // description, in upper or lower case, gets them.
        d.usaTamanho = d.descricao.toUpper().contains(QLatin1String("PIZZA"));
        d.vlPreco = Moeda::deVariant(q.valor(2));
        d.vlAtacado = Moeda::deVariant(q.valor(3));
        d.composto = q.valor(4).toInt() == int(TTipoComposicaoProduto::composto);
        d.usaIngredientes = q.valor(5).toInt() > 0;
        lista << d;
    }
    // The result set is closed before the connection it was read from is released.
    q.qsql().finish();
    TDModulo::LiberarConexao(DModulo->Conexao);
    return lista;
}

// Here -1 switches off a code filter, whereas 0 is an ordinary value and would be searched for.
// The result is full products ordered by code, not the delivery entries ordered by name.
TDAOProduto::ListaProdutos TDAOProduto::getProdutos(const QString& tipoProduto, bool estoqueNegativo, bool /*isApp*/,
                                                    const QString& descricao, int cdGrupo, int cdSubGrupo,
                                                    int codigoFornecedor, int codigoFabricante)
{
    Condicoes c;
    if (!c.tipos(tipoProduto)) return {};
    c.adiciona(QStringLiteral("P.dsAtivo = 'S'"));
    if (!descricao.isEmpty())
        c.adiciona(Dialeto(DModulo->Conexao).comoSemCaixa(QStringLiteral("P.nmProduto"), QStringLiteral(":DESCRICAO")),
                   QStringLiteral(":DESCRICAO"), QString(descricao + QLatin1Char('%')));
    if (cdGrupo != -1) c.adiciona(QStringLiteral("P.cdGrupo = :CDGRUPO"), QStringLiteral(":CDGRUPO"), cdGrupo);
    if (cdSubGrupo != -1)
        c.adiciona(QStringLiteral("P.cdSubGrupo = :CDSUBGRUPO"), QStringLiteral(":CDSUBGRUPO"), cdSubGrupo);
    // Supplier and manufacturer are both person codes on the product: cdPessoa is the supplier and
    // cdPessoa_1 the manufacturer.
    if (codigoFornecedor != -1)
        c.adiciona(QStringLiteral("P.cdPessoa = :CDFORNECEDOR"), QStringLiteral(":CDFORNECEDOR"), codigoFornecedor);
    if (codigoFabricante != -1)
        c.adiciona(QStringLiteral("P.cdPessoa_1 = :CDFABRICANTE"), QStringLiteral(":CDFABRICANTE"), codigoFabricante);
    if (!estoqueNegativo) c.adiciona(QStringLiteral("P.nrQtdReal > 0"));
    return carregaLista(QStringLiteral("TDAOProduto.getProdutos"),
                        CargaProduto::select() + c.where() + QStringLiteral(" ORDER BY P.cdProduto"), c);
}
