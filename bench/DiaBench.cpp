/*
 * Adds one current day of orders to a filled shop and replaces it when the date changes. prepara
 * reads the mark row first: the same date ends the call, while another date sends the old range to
 * apagaDia before pedidosDoDia writes a new one. An order's kind follows from its position i in
 * the day, and later statements read it back from the columns of Orcamento. Removal and lookup
 * both depend on the day's orders having consecutive numbers, since the mark keeps just the first
 * and the last.
 */
#include "DiaBench.h"

#include "DadosBench.h"
#include "HistoricoBench.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/Esquema.h"
#include "platform/Transacao.h"

#include <QDateTime>
#include <algorithm>
#include <optional>

namespace DiaBench {

namespace {

// A one-row table with the date and the first and last order numbers of the day the database now
// holds.
const QString kMarcaDia = QStringLiteral("BenchDiaCorrente");
constexpr int kGarcomDoDia = 904;
constexpr int kMotoboyDoDia = 903;

// Binds every value a statement of the day names; each placeholder is used
// once, as the drivers want.
void rodaNoDia(const QSqlDatabase& db, const QString& sql, const QList<std::pair<QString, QVariant>>& valores = {})
{
    Consulta q(db);
    q.sql(sql);
    for (const auto& [nome, valor] : valores) q.bind(nome, valor);
    q.exec();
}

// Order o's line k, whole reais from 8 to 47, and the sum of its first n
// lines.
QString precoDoDia(const QString& o, const QString& k)
{
    return QStringLiteral("(8 + (%1 * 7 + %2 * 13) % 40)").arg(o, k);
}
QString somaDoDia(const QString& o, int n)
{
    // Uses the same price expression as the inserted lines, so totals and lines agree: order 1000
    // with four lines is 21 + 34 + 47 + 20 = 122. n must be at least 1, or the SQL would contain
    // '()'.
    QStringList termos;
    for (int k = 1; k <= n; ++k) termos << precoDoDia(o, QString::number(k));
    return u'(' + termos.join(QStringLiteral(" + ")) + u')';
}

// The rows of the day that starts at order `primeiro` and ends at `ultimo`.
void apagaDia(const QSqlDatabase& db, int primeiro, int ultimo)
{
    const QString faixa = QStringLiteral("BETWEEN %1 AND %2").arg(primeiro).arg(ultimo);
    // The next five tables are reached through the orders' dsLancamento_1, so they must be emptied
    // while Orcamento still has its rows. That is why Orcamento is deleted last.
    const QString documentos =
        QStringLiteral("(SELECT dsLancamento_1 FROM Orcamento WHERE dsLancamento_1 IS NOT NULL AND nrOrcamento %1)")
            .arg(faixa);
    for (const char* tabela : {"IteLcto", "Parcela", "IteRecibo", "Caixa", "Lancto"})
        rodaNoDia(db, QStringLiteral("DELETE FROM %1 WHERE dsLancamento IN %2").arg(QLatin1String(tabela), documentos));
    rodaNoDia(db, QStringLiteral("DELETE FROM Recibo WHERE idRecibo %1").arg(faixa));
    for (const char* tabela : {"IteOrcamento", "AndamentoPedido", "Comanda", "Orcamento"})
        rodaNoDia(db, QStringLiteral("DELETE FROM %1 WHERE nrOrcamento %2").arg(QLatin1String(tabela), faixa));
}

void pedidosDoDia(const QSqlDatabase& db, int primeiro, int clientes, int produtos, const QDate& hoje,
                  const QDateTime& noite)
{
    // the tables first: an order names its table
    rodaNoDia(db, QStringLiteral("DELETE FROM Mesa WHERE cdMesa BETWEEN %1 AND %2")
                      .arg(kPrimeiraMesa)
                      .arg(kPrimeiraMesa + kMesas - 1));
    // Table numbers are the same every day and apagaDia leaves them alone, hence the delete just
    // above. i = 1 becomes table 101 and i = 40 table 140.
    rodaNoDia(db, DadosBench::contador(kMesas)
                      + QStringLiteral("INSERT INTO Mesa (cdMesa, dsMesa, EmUso) SELECT %1 + i, 'MESA ' || (%1 + i), 1 "
                                       "FROM n")
                            .arg(kPrimeiraMesa - 1));
    const QString o = QStringLiteral("(%1 + i - 1)").arg(primeiro);
    // The day splits by i: 1 to 80 are comandas, 81 to 200 settled, 201 to 250 open. Past 80,
    // multiples of 4 are type 'B' and the others 'D', and only 'D' carries the fee of 5.
    const QString comanda = QStringLiteral("i <= %1").arg(kPedidosComanda);
    const QString vendido = QStringLiteral("(i > %1 AND i <= %2)").arg(kPedidosComanda).arg(kPedidosComanda + kVendidos);
    const QString tipo = QStringLiteral("CASE WHEN %1 THEN 'M' WHEN i % 4 = 0 THEN 'B' ELSE 'D' END").arg(comanda);
    const QString taxa = QStringLiteral("CASE WHEN %1 OR i % 4 = 0 THEN 0 ELSE 5 END").arg(comanda);
    // arg() fills the lowest markers left, so the calls must keep the order %1 to %11. Remainders
    // need the space after the percent sign, also in the pasted pieces, or '%4' would be read as a
    // marker. Whole-number division seats comandas 1 and 2 at table 101 and 80 at 140. Settled
    // orders get their own number in dsLancamento_1, which apagaDia later follows.
    rodaNoDia(db,
              DadosBench::contador(kPedidos)
                  + QStringLiteral(
                        "INSERT INTO Orcamento (nrOrcamento, cdPessoa, dsFlag, dtEmissao, nrDesconto, dsImpresso, "
                        "cdCliente, vlValor, dsFormatacao, vlTaxaEntrega, nrOrcamentoDia, dtEntregaPrevista, "
                        "tipoEndereco, dsLancamento_1, tipoPedido, formaPgto, hrHora, vlServico, cdGarcom, cdMesa) "
                        "SELECT %1, 901 + i % 2, 'C', :D, 0, CASE WHEN %2 THEN 'S' ELSE 'N' END, "
                        "1001 + (i * 7919) % %3, CASE WHEN %4 THEN %5 ELSE %6 + %7 END, '0', %7, i, :E, 1, "
                        "CASE WHEN %2 THEN CAST(%1 AS VARCHAR(10)) END, %8, '1', :H, 0, "
                        "CASE WHEN %4 THEN %9 END, CASE WHEN %4 THEN %10 + (i - 1) / %11 END FROM n")
                        .arg(o, vendido)
                        .arg(clientes)
                        .arg(comanda, somaDoDia(o, kLinhasPorComanda), somaDoDia(o, kLinhasPorPedido), taxa, tipo)
                        .arg(kGarcomDoDia)
                        .arg(kPrimeiraMesa)
                        .arg(kComandasPorMesa),
              {{QStringLiteral(":D"), hoje}, {QStringLiteral(":E"), noite}, {QStringLiteral(":H"), noite}});
    const QString ultimo = QString::number(primeiro + kPedidos - 1);
    // The join gives one row per line: 80 comandas with 4 and 170 other orders with 5, 1170 in
    // all. K is written out up to 5, so a larger kLinhasPorPedido needs more rows there, or totals
    // and lines would differ.
    rodaNoDia(db, QStringLiteral("INSERT INTO IteOrcamento (nrOrcamento, cdIteLcto, cdProduto, nrQtd, vlPreco, "
                                 "vlDesconto, cdGarcom) SELECT O.nrOrcamento, K.k, 1 + (O.nrOrcamento * 31 + K.k * 17) "
                                 "% %1, 1, %2, %2, O.cdGarcom FROM Orcamento O, (SELECT 1 AS k UNION ALL SELECT 2 "
                                 "UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL SELECT 5) K "
                                 "WHERE O.nrOrcamento BETWEEN %3 AND %4 AND (K.k <= %5 OR O.tipoPedido <> 'M')")
                      .arg(produtos)
                      .arg(precoDoDia(QStringLiteral("O.nrOrcamento"), QStringLiteral("K.k")))
                      .arg(primeiro)
                      .arg(ultimo)
                      .arg(kLinhasPorComanda));
    // settled ones delivered; tables open as the window opens them ('E'); of
    // the open delivery orders every other one out
    rodaNoDia(db,
              QStringLiteral("INSERT INTO AndamentoPedido (nrOrcamento, cdMotoboy, dsStatus, hrSaida, hrChegada, "
                             "dtDataPedido, dtUltimaAlteracao, dsEntregaResidencia) "
                             "SELECT nrOrcamento, CASE WHEN tipoPedido = 'D' AND "
                             "(dsImpresso = 'S' OR nrOrcamento % 2 = 0) THEN %1 END, "
                             "CASE WHEN dsImpresso = 'S' THEN 'F' WHEN tipoPedido = 'M' OR "
                             "(tipoPedido = 'D' AND nrOrcamento % 2 = 0) THEN 'E' ELSE 'A' END, "
                             "CASE WHEN tipoPedido = 'D' AND (dsImpresso = 'S' OR nrOrcamento % 2 = 0) "
                             "THEN '19:10:00' END, CASE WHEN dsImpresso = 'S' "
                             "AND tipoPedido = 'D' THEN '19:45:00' END, hrHora, hrHora, "
                             "CASE WHEN tipoPedido = 'D' THEN 'S' ELSE 'N' END FROM Orcamento "
                             "WHERE nrOrcamento BETWEEN %2 AND %3")
                  .arg(kMotoboyDoDia)
                  .arg(primeiro)
                  .arg(ultimo));
    rodaNoDia(db, QStringLiteral("UPDATE Orcamento SET dtEntrega = dtEmissao WHERE dsImpresso = 'S' AND "
                                 "nrOrcamento BETWEEN %1 AND %2")
                      .arg(primeiro)
                      .arg(ultimo));
    // comandas numbered 1 on through the day, open
    rodaNoDia(db, QStringLiteral("INSERT INTO Comanda (nrOrcamento, nrComanda, finalizada) "
                                 "SELECT nrOrcamento, nrOrcamento - %1 + 1, 0 FROM Orcamento "
                                 "WHERE nrOrcamento BETWEEN %1 AND %2")
                      .arg(primeiro)
                      .arg(primeiro + kPedidosComanda - 1));
    // The same range as the settled condition above: with a first order of 1001, numbers 1081 to
    // 1200. It runs once their orders and lines are in place.
    HistoricoBench::vendas(db, primeiro + kPedidosComanda, primeiro + kPedidosComanda + kVendidos - 1);
}

}  // namespace

// Needs the mark table, so prepara must have run on this database before.
int primeiroPedido(const QSqlDatabase& db)
{
    return Consulta(db).sql(QStringLiteral("SELECT primeiro FROM ") + kMarcaDia).execEscalar().toInt();
}

int ultimoPedido(const QSqlDatabase& db)
{
    return Consulta(db).sql(QStringLiteral("SELECT ultimo FROM ") + kMarcaDia).execEscalar().toInt();
}

// Both counts are divisors in the SQL, so they must be above 0, and no larger than what the
// database was filled with. They are not kept in the mark: a second call on the same date returns
// without comparing them.
void prepara(const QSqlDatabase& db, const QDate& hoje, int clientes, int produtos)
{
    const QString dia = hoje.toString(Qt::ISODate);
    if (!Esquema::tabelaExiste(db, kMarcaDia))
        executa(db, QStringLiteral("CREATE TABLE %1 (dia VARCHAR(10), primeiro INTEGER, ultimo INTEGER)").arg(kMarcaDia));
    std::optional<std::pair<int, int>> anterior;
    {
        Consulta marca(db);
        marca.sql(QStringLiteral("SELECT dia, primeiro, ultimo FROM ") + kMarcaDia).exec();
        if (marca.next()) {
            if (marca.texto(QStringLiteral("dia")) == dia) return;
            anterior = {marca.inteiro(QStringLiteral("primeiro")), marca.inteiro(QStringLiteral("ultimo"))};
        }
    }

    // From here the removal, the new orders, the counter and the mark are committed together, so
    // the mark cannot name a half-made day.
    Transacao t(db);
    // Deleting does not lower the counter: if it stands at 100250, the new day starts at 100251,
    // or higher if a receipt is above that.
    if (anterior) apagaDia(db, anterior->first, anterior->second);
    // after the counter, as the shop numbers its orders (figures keep orders
    // of their own far above it), and above every receipt: the settled
    // orders' receipts take their orders' numbers
    const int primeiro = Consulta(db)
                             .sql(QStringLiteral("SELECT MAX(n) + 1 FROM (SELECT nrPedidos AS n FROM Sequencial "
                                                 "WHERE cdCodigo = 1 UNION ALL SELECT COALESCE(MAX(idRecibo), 0) "
                                                 "FROM Recibo) T"))
                             .execEscalar()
                             .toInt();
    // the evening's orders came in an hour ago, or at midnight for a run
    // early in the morning
    const QDateTime agora = QDateTime::currentDateTime();
    const QDateTime noite = std::max(QDateTime(hoje, QTime(0, 0)), agora.addSecs(-3600));
    pedidosDoDia(db, primeiro, clientes, produtos, hoje, noite);
    rodaNoDia(db,
              QStringLiteral("UPDATE Sequencial SET nrPedidos = %1 WHERE cdCodigo = 1").arg(primeiro + kPedidos - 1));
    // Ids written explicitly do not advance a PostgreSQL sequence, so without this the next
    // receipt numbered by the database could collide. The names are lower case because PostgreSQL
    // folds unquoted names that way.
    if (Conexoes::motor(db) == Motor::PostgreSQL)
        rodaNoDia(db, QStringLiteral("SELECT setval(pg_get_serial_sequence('recibo', 'idrecibo'), "
                                     "(SELECT MAX(idRecibo) FROM Recibo))"));
    // Keeps the table at one row; primeiroPedido and ultimoPedido select from it without a WHERE.
    rodaNoDia(db, QStringLiteral("DELETE FROM ") + kMarcaDia);
    rodaNoDia(db, QStringLiteral("INSERT INTO %1 (dia, primeiro, ultimo) VALUES (:d, :p, :u)").arg(kMarcaDia),
              {{QStringLiteral(":d"), dia},
               {QStringLiteral(":p"), primeiro},
               {QStringLiteral(":u"), primeiro + kPedidos - 1}});
    t.commit();
}

}  // namespace DiaBench
