/*
 * Builds and runs the SQL that lists, reports, saves and deletes product groups and reprices the
 * products in them. One helper turns the chosen filter and the typed text into a WHERE and ORDER
 * BY tail, which the paged list and the report both append to their own SELECT, so the two show
 * the same groups in the same order. Another binds a whole record for the insert and the update
 * alike. The paged queries are returned as text and parameters for the caller to run; the rest
 * executes at once on the connection or query received.
 */
#include "registration/DAOCadastroGrupo.h"

#include "platform/Consulta.h"
#include "platform/ListaConsulta.h"
#include "platform/ModeloConsulta.h"
#include "registration/ExclusaoSemUso.h"

namespace {

// The filter's condition and order over the group columns of alias `g`
// ("" or "G.").
QString filtroDoGrupo(TDAOCadastroGrupo::Filtro filtro, const QString& texto, const QString& g, QVariantMap& parametros,
                      Motor motor)
{
    // Whatever the condition helpers leave in parametros has to be bound by whoever runs the SQL,
    // as relatorio does.
    if (filtro == TDAOCadastroGrupo::Filtro::Codigo) {
        // the "%" the window's activation writes lists every code
        const bool todos = QString(texto).remove(u'%').isEmpty();
        // The condition is appended after WHERE 1 = 1, so it can be left out without touching the
        // rest: "%" or an empty text gives " WHERE 1 = 1 ORDER BY cdGrupo", while "12" adds its
        // condition between the two.
        return QStringLiteral(" WHERE 1 = 1") +
               (todos ? QString()
                      : ListaConsulta::condicaoCodigoComeca(texto, g + QStringLiteral("cdGrupo"),
                                                            QStringLiteral(":cdGrupo"), parametros, motor)) +
               QStringLiteral(" ORDER BY ") + g + QStringLiteral("cdGrupo");
    }
    QString onde;
    if (filtro == TDAOCadastroGrupo::Filtro::Grupo)
        onde = QStringLiteral(" WHERE 1 = 1") + ListaConsulta::condicaoComo(texto, g + QStringLiteral("nmGrupo"),
                                                                            QStringLiteral(":nmGrupo"), parametros,
                                                                            motor);
    // UPPER makes the order ignore case, and the code settles ties between equal names so that
    // rows keep their place from page to page. PostgreSQL would put null names last in an
    // ascending order without NULLS FIRST.
    return onde + QStringLiteral(" ORDER BY UPPER(") + g + QStringLiteral("nmGrupo) NULLS FIRST, ") + g +
           QStringLiteral("cdGrupo");
}

// The markers must stay the same in the statements of insere and altera, which both set their SQL
// before calling this. The lot flag goes as the text "S" or "N", the two app flags as booleans.
// Returns the same query so that exec can follow.
Consulta& bindGrupo(Consulta& q, const GrupoCadastro& g)
{
    return q.bind(QStringLiteral(":CODIGO"), g.codigo)
        .bind(QStringLiteral(":GRUPO_"), g.nome)
        .bind(QStringLiteral(":COMISSAO"), g.comissao)
        .bind(QStringLiteral(":PRAZO"), g.comissaoPrazo)
        .bind(QStringLiteral(":CARTAO"), g.comissaoCartao)
        .bind(QStringLiteral(":DSLOTE"), g.lote ? QStringLiteral("S") : QStringLiteral("N"))
        .bind(QStringLiteral(":vlFator"), g.fator)
        .bind(QStringLiteral(":dsAtivoVESKComanda"), g.comanda)
        .bind(QStringLiteral(":AtivoApp"), g.app);
}

// The given SQL must use :cdGrupo and end where a row limit can be appended in the engine's own
// syntax; one row is enough to answer.
bool grupoTemLinha(const QSqlDatabase& db, const QString& sql, int cdGrupo)
{
    Consulta q(db);
    q.sql(sql + q.dialeto().limite(1)).bind(QStringLiteral(":cdGrupo"), cdGrupo).exec();
    return q.next();
}

}  // namespace

ConsultaPaginada TDAOCadastroGrupo::consulta(Filtro filtro, const QString& texto, Motor motor)
{
    ConsultaPaginada c;
    const QString ondeOrdem = filtroDoGrupo(filtro, texto, QString(), c.parametros, motor);
    c.selecao = QStringLiteral("SELECT cdGrupo AS Codigo, nmGrupo AS Grupo, vlComissao AS Comissao, vlComissao1 AS Prazo, "
                               "vlComissao2 AS Cartao, dsLote, vlFator, dsAtivoVESKComanda, AtivoApp FROM Grupo") +
                ondeOrdem;
    c.contagem = QStringLiteral("SELECT COUNT(*) FROM Grupo") + ondeOrdem.left(ondeOrdem.indexOf(QStringLiteral(" ORDER BY")));
    return c;
}

ConsultaPaginada TDAOCadastroGrupo::subgrupos(int cdGrupo)
{
    ConsultaPaginada c;
    c.parametros.insert(QStringLiteral(":Codigo"), cdGrupo);
    c.selecao = QStringLiteral("SELECT cdSubGrupo, nmSubGrupo FROM SubGrupo WHERE cdGrupo = :Codigo ORDER BY cdSubGrupo");
    c.contagem = QStringLiteral("SELECT COUNT(*) FROM SubGrupo WHERE cdGrupo = :Codigo");
    return c;
}

void TDAOCadastroGrupo::relatorio(Consulta& q, Filtro filtro, const QString& texto)
{
    QVariantMap parametros;
    // Both joined tables have a cdGrupo, so a column without the "G." prefix would be ambiguous.
    // The engine comes from the connection q already has.
    const QString ondeOrdem =
        filtroDoGrupo(filtro, texto, QStringLiteral("G."), parametros, Conexoes::motor(q.banco()));
    // The subgroup code can be appended with a comma because the tail ends inside its ORDER BY
    // list. The group code stands before it, which keeps the rows of two groups with the same name
    // apart.
    q.sql(QStringLiteral("SELECT G.cdGrupo AS Codigo, G.nmGrupo AS Grupo, G.vlComissao AS Comissao, "
                         "G.vlComissao1 AS Prazo, G.dsLote, G.vlComissao2 AS Cartao, S.cdSubGrupo AS cod_subgrupo, "
                         "S.nmSubGrupo AS subgrupo FROM Grupo G LEFT JOIN SubGrupo S ON G.cdGrupo = S.cdGrupo") +
          ondeOrdem + QStringLiteral(", S.cdSubGrupo"));
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it) q.bind(it.key(), it.value());
    q.exec();
}

void TDAOCadastroGrupo::insere(const QSqlDatabase& db, const GrupoCadastro& g)
{
    Consulta q(db);
    q.sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo, vlComissao, vlComissao1, vlComissao2, dsLote, vlFator, "
                         "dsAtivoVESKComanda, AtivoApp) VALUES (:CODIGO, :GRUPO_, :COMISSAO, :PRAZO, :CARTAO, :DSLOTE, "
                         ":vlFator, :dsAtivoVESKComanda, :AtivoApp)"));
    bindGrupo(q, g).exec();
}

void TDAOCadastroGrupo::altera(const QSqlDatabase& db, const GrupoCadastro& g)
{
    Consulta q(db);
    // The code finds the row and is never changed; when no group has it, nothing is written and
    // the caller isn't told.
    q.sql(QStringLiteral("UPDATE Grupo SET nmGrupo = :GRUPO_, vlComissao = :COMISSAO, vlComissao1 = :PRAZO, "
                         "vlComissao2 = :CARTAO, AtivoApp = :AtivoApp, dsLote = :DSLOTE, vlFator = :vlFator, "
                         "dsAtivoVESKComanda = :dsAtivoVESKComanda WHERE cdGrupo = :CODIGO"));
    bindGrupo(q, g).exec();
}

bool TDAOCadastroGrupo::temProduto(const QSqlDatabase& db, int cdGrupo)
{
    return grupoTemLinha(db, QStringLiteral("SELECT cdProduto FROM Produto WHERE cdGrupo = :cdGrupo"), cdGrupo);
}

bool TDAOCadastroGrupo::exclui(const QSqlDatabase& db, int cdGrupo)
{
    // Runs before the product check, so the subgroups are already gone if the next step answers
    // EmUso. The caller must then roll back, or the group would stay without them.
    Consulta(db)
        .sql(QStringLiteral("DELETE FROM SubGrupo WHERE cdGrupo = :CODIGO"))
        .bind(QStringLiteral(":CODIGO"), cdGrupo)
        .exec();
    // A group that had already disappeared counts as Excluido, so it answers true as well.
    return excluiSemUso(db, QStringLiteral("Grupo"), QStringLiteral("cdGrupo"), QStringLiteral("Produto"), cdGrupo) ==
           ExclusaoSemUso::Excluido;
}

bool TDAOCadastroGrupo::temProdutoSemPeso(const QSqlDatabase& db, int cdGrupo)
{
    // The null test is needed because nrPeso <= 0 is not true for a null weight.
    return grupoTemLinha(
        db, QStringLiteral("SELECT cdProduto FROM Produto WHERE cdGrupo = :cdGrupo AND (nrPeso <= 0 OR nrPeso IS NULL)"),
        cdGrupo);
}

void TDAOCadastroGrupo::aplicaFator(const QSqlDatabase& db, int cdGrupo, double fator)
{
    // The same factor serves both prices: a product weighing 2.5 with factor 10 gets 25 as vlPreco
    // and as vlAtacado. The products temProdutoSemPeso looks for keep the prices they had.
    Consulta(db)
        .sql(QStringLiteral("UPDATE Produto SET vlPreco = (nrPeso * :Fator), vlAtacado = (nrPeso * :Fator2) "
                            "WHERE cdGrupo = :grupo AND nrPeso > 0"))
        .bind(QStringLiteral(":Fator"), fator)
        .bind(QStringLiteral(":Fator2"), fator)
        .bind(QStringLiteral(":grupo"), cdGrupo)
        .exec();
}
