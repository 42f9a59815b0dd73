#include "orders/DaoMesasUso.h"

#include "core/DataModulo.h"
#include "platform/Consulta.h"
#include "platform/Dialeto.h"

#include <optional>
#include <utility>

namespace {

// The table code of a filter; nothing when it is no whole number.
std::optional<int> mesaDoFiltroMesasUso(const QString& cdMesa, bool& vazio)
{
    const QString texto = cdMesa.trimmed();
    vazio = texto.isEmpty();
    bool ok = false;
    const int n = texto.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// The ORDER BY of the list, by the name of the column clicked: a fixed list,
// so nothing typed or stored ever reaches the statement. The order number
// last keeps the rows in one order from one refresh to the next.
QString ordemMesasUso(bool comComandas, const QString& campo)
{
    const std::pair<const char*, const char*> ordens[] = {
        {"nrComanda", "nrComanda"},
        {"dtDataPedido", "dtDataPedido"},
        // the longest open or idle first: the earliest moment
        {"Permanencia", comComandas ? "dtDataPedido" : "Permanencia"},
        {"TempoSemConsumo", comComandas ? "UltimoPedido" : "TempoSemConsumo"},
        {"vlValor", "vlValor"},
        {"dsMesa", "dsMesa"},
        {"UltimoPedido", "UltimoPedido"},
        {"nrOrcamento", "nrOrcamento"},
    };
    QString ordem = QStringLiteral("cdMesa");
    for (const auto& [nome, expressao] : ordens)
        if (campo.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0) ordem = QLatin1String(expressao);
    return QStringLiteral(" ORDER BY %1, nrOrcamento").arg(ordem);
}

}  // namespace

ConsultaPaginada TDaoMesasUso::consulta(Motor motor, bool comComandas, const QString& cdMesa,
                                        const QString& campoOrdenacao)
{
    const Dialeto d(motor);
    const QString minutos = QStringLiteral("CAST(%1 AS VARCHAR(20)) || ' min'");
    // every column named, so that the ORDER BY names the result's
    const QString colunas =
        QStringLiteral("SELECT %1O.cdMesa AS cdMesa, %2 AS nrComanda, A.dtDataPedido AS dtDataPedido, "
                       "%3 AS Permanencia, %4 AS TempoSemConsumo, O.vlValor AS vlValor, M.dsMesa AS dsMesa, "
                       "A.dtUltimaAlteracao AS UltimoPedido, O.nrOrcamento AS nrOrcamento, "
                       "O.SolicitouConta AS solicitouConta FROM Mesa M ")
            .arg(comComandas ? QStringLiteral("DISTINCT ") : QString(),
                 comComandas ? QStringLiteral("CAST(C.nrComanda AS VARCHAR(50))") : QStringLiteral("CAST('' AS VARCHAR(50))"),
                 minutos.arg(d.minutosEntre(QStringLiteral("A.dtDataPedido"), d.agora())),
                 minutos.arg(d.minutosEntre(QStringLiteral("A.dtUltimaAlteracao"), d.agora())));
    ConsultaPaginada c;
    bool vazio = true;
    const std::optional<int> mesa = mesaDoFiltroMesasUso(cdMesa, vazio);
    int parametros = 0;
    const auto filtro = [&]() -> QString {
        if (vazio) return {};
        if (!mesa) return QStringLiteral(" AND 1 = 0");
        const QString nome = QStringLiteral(":cdMesa%1").arg(++parametros);
        c.parametros.insert(nome, *mesa);
        return QStringLiteral(" AND M.cdMesa = ") + nome;
    };
    QString sql;
    if (comComandas) {
        // From the few tables in use to their open orders by table and
        // dsImpresso (IX_Orcamento_cdMesa), "not S or NULL" sought as three
        // ranges of that index, each in a part of its own: as one condition
        // the engines read every order the tables ever had. SQLite, without
        // statistics, would rather walk every order in the table's order to
        // spare the sort: its CROSS JOIN keeps the tables first.
        for (const char* impresso : {"O.dsImpresso < 'S'", "O.dsImpresso > 'S'", "O.dsImpresso IS NULL"}) {
            if (!sql.isEmpty()) sql += QStringLiteral(" UNION ALL ");
            sql += colunas
                   + QStringLiteral("CROSS JOIN Orcamento O "
                                    "JOIN AndamentoPedido A ON A.nrOrcamento = O.nrOrcamento "
                                    "JOIN Comanda C ON C.nrOrcamento = O.nrOrcamento "
                                    "WHERE O.cdMesa = M.cdMesa AND %1 AND M.EmUso = 1 AND C.finalizada = 0 "
                                    "AND O.tipoPedido = 'M' AND O.dsFlag = 'C'")
                         .arg(QLatin1String(impresso))
                   + filtro();
        }
    } else {
        // each table in use with its highest open order, which the index of
        // the open orders (IX_Orcamento_MesaAberta) gives at once
        sql = colunas
              + QStringLiteral("CROSS JOIN Orcamento O "
                               "JOIN AndamentoPedido A ON A.nrOrcamento = O.nrOrcamento "
                               "WHERE O.nrOrcamento = (SELECT MAX(U.nrOrcamento) FROM Orcamento U "
                               "WHERE U.cdMesa = M.cdMesa AND U.dsImpresso <> 'S') "
                               "AND M.EmUso = 1 AND O.dsFlag = 'C' AND O.tipoPedido = 'M'")
              + filtro();
    }
    c.selecao = sql + ordemMesasUso(comComandas, campoOrdenacao);
    c.contagem = QStringLiteral("SELECT COUNT(*) FROM (%1) T").arg(sql);
    return c;
}

QList<TDaoMesasUso::MesaCadastrada> TDaoMesasUso::mesas()
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT cdMesa, dsMesa FROM Mesa ORDER BY cdMesa")).exec();
    QList<MesaCadastrada> r;
    while (q.next()) r.append({q.inteiro(QStringLiteral("cdMesa")), q.texto(QStringLiteral("dsMesa"))});
    return r;
}

void TDaoMesasUso::MarcaContaSolicitada(int nrOrcamento)
{
    Consulta(DModulo->Conexao)
        .sql(QStringLiteral("UPDATE Orcamento SET SolicitouConta = 1 WHERE nrOrcamento = :nr"))
        .bind(QStringLiteral(":nr"), nrOrcamento)
        .exec();
}

QList<TDaoMesasUso::ComandaAberta> TDaoMesasUso::comandasAbertas(int cdMesa)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT O.cdMesa, O.nrOrcamento, C.nrComanda FROM Orcamento O "
                         "JOIN Comanda C ON O.nrOrcamento = C.nrOrcamento WHERE O.cdMesa = :cdMesa AND C.finalizada = 0"))
        .bind(QStringLiteral(":cdMesa"), cdMesa)
        .exec();
    QList<ComandaAberta> r;
    while (q.next())
        r.append({q.inteiro(QStringLiteral("cdMesa")), q.inteiro(QStringLiteral("nrOrcamento")),
                  q.inteiro(QStringLiteral("nrComanda"))});
    return r;
}

ConsultaPaginada TDaoMesasUso::consultaComandas(const QString& cdMesa)
{
    ConsultaPaginada c;
    bool vazio = true;
    const std::optional<int> mesa = mesaDoFiltroMesasUso(cdMesa, vazio);
    const QString origem = QStringLiteral("FROM Orcamento O JOIN Comanda C ON O.nrOrcamento = C.nrOrcamento "
                                          "WHERE O.cdMesa = :cdMesa AND C.finalizada = 0");
    c.parametros.insert(QStringLiteral(":cdMesa"), mesa.value_or(-1));
    if (!mesa) return c;  // an empty SELECT: an empty list
    c.selecao = QStringLiteral("SELECT O.cdMesa AS cdmesa, O.nrOrcamento, C.nrComanda %1 ORDER BY C.nrComanda, O.nrOrcamento")
                    .arg(origem);
    c.contagem = QStringLiteral("SELECT COUNT(*) %1").arg(origem);
    return c;
}
