/*
 * Fills a shop's database with a repeatable sales history by letting SQL expand a temporary
 * calendar, whose rows say how many orders and counter sales a day has and at which numbers they
 * start. The inserts join it with a counter and derive customer, product, price and payment from
 * each row's number by modulo, so equal inputs give equal rows. Calendar and staff come first,
 * then the orders, then their settlement, which reads the orders back from the database. Counter
 * sales and back-office movements hang on the calendar alone. The QString helpers return pieces of
 * SQL, not values.
 */
#include "HistoricoBench.h"

#include "platform/Consulta.h"
#include "platform/Dialeto.h"
#include "platform/Transacao.h"

#include <QDateTime>
#include <limits>

namespace HistoricoBench {

namespace {

// Orders and counter sales by weekday, Sunday first: the evenings fill with
// deliveries towards the weekend, the counter's sales at the fiscal printer
// come on working days.
const int kPedidosPorDia[7] = {70, 50, 55, 60, 70, 86, 250};
// Both tables are capped by the counters that expand them: pedidos() counts 300 rows and balcao()
// 200. A day set above its cap would get fewer rows than the calendar says and leave a gap in the
// numbers.
const int kBalcaoPorDia[7] = {150, 160, 160, 160, 160, 145, 45};

// These codes are also written as literals in equipe(), which inserts the people behind them;
// change both together.
const int kMotoboy = 903;
const int kGarcom = 904;
const int kCartao = 960;

// Nothing is bound here: values are already part of the text, so callers build it from integers
// and fixed strings.
void roda(const QSqlDatabase& db, const QString& sql) { Consulta(db).sql(sql).exec(); }

// 0 to ate - 1, as the table n(i).
QString contador(int ate)
{
    // The recursion adds a row while i is below ate - 1, so contador(10) stops after 9. The first
    // row comes without a test, hence even 0 would give one row. The text ends in a space because
    // the INSERT follows it directly.
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(ate - 1);
}

// A derived table of the numbers 1 to ate, for cross joins: numeros(2, "t") gives (SELECT 1 AS t
// UNION ALL SELECT 2 AS t). The caller adds the alias, and ate must be at least 1, or the
// parentheses stay empty.
QString numeros(int ate, const char* coluna)
{
    QStringList partes;
    for (int i = 1; i <= ate; ++i) partes << QStringLiteral("SELECT %1 AS %2").arg(i).arg(QLatin1String(coluna));
    return u'(' + partes.join(QStringLiteral(" UNION ALL ")) + u')';
}

// The price of line k of order o, whole reais from 8 to 47.
QString preco(const QString& o, const QString& k)
{
    return QStringLiteral("(8 + (") + o + QStringLiteral(" * 7 + ") + k + QStringLiteral(" * 13) % 40)");
}

// The total has to be known when the order is inserted, before its lines exist, so it is written
// out as a sum. Order 10 gives 11 + 24 + 37 + 10 + 23 = 105. The 5 here must match the numeros(5,
// "k") that makes the lines in pedidos().
QString somaDasLinhas(const QString& o)
{
    QStringList termos;
    for (int k = 1; k <= 5; ++k) termos << preco(o, QString::number(k));
    return u'(' + termos.join(QStringLiteral(" + ")) + u')';
}

// Delivery orders, counter orders one in four, table orders one in eight.
QString tipoPedido(const QString& o)
{
    // Of eight consecutive orders, remainder 1 is 'M', remainders 0 and 4 are 'B' and the other
    // five are 'D'. The first two tests can't both hold, since a remainder of 1 is odd.
    return QStringLiteral("CASE WHEN %1 % 8 = 1 THEN 'M' WHEN %1 % 4 = 0 THEN 'B' ELSE 'D' END").arg(o);
}
// Repeats the tests of tipoPedido() the other way round, so that just the 'D' orders pay the fee
// of 5. A change to the types there has to be made here too.
QString taxaEntrega(const QString& o)
{
    return QStringLiteral("CASE WHEN %1 % 8 <> 1 AND %1 % 4 <> 0 THEN 5 ELSE 0 END").arg(o);
}

// How each order was paid, by its number's last digit: cash (0-2), card
// (3-5), card 20,00 and the rest in cash (6-8), a cheque of 30,00 and the
// rest in cash (9).
QString dinheiro()
{
    // This, cheque() and cartao() add up to O.vlValor for every last digit: a total of 110 gives
    // 90 + 0 + 20 on digit 7 and 80 + 30 + 0 on digit 9. The total must exceed the 20 or 30 taken
    // off; the history's five lines of at least 8 guarantee 40. All three fragments expect the
    // query to call Orcamento O.
    return QStringLiteral("CASE WHEN O.nrOrcamento % 10 <= 2 THEN O.vlValor WHEN O.nrOrcamento % 10 <= 5 THEN 0 "
                          "WHEN O.nrOrcamento % 10 <= 8 THEN O.vlValor - 20 ELSE O.vlValor - 30 END");
}
QString cheque() { return QStringLiteral("CASE WHEN O.nrOrcamento % 10 = 9 THEN 30 ELSE 0 END"); }
QString cartao()
{
    return QStringLiteral("CASE WHEN O.nrOrcamento % 10 BETWEEN 3 AND 5 THEN O.vlValor "
                          "WHEN O.nrOrcamento % 10 BETWEEN 6 AND 8 THEN 20 ELSE 0 END");
}

// The history's orders take numbers after those already in the shop (the
// delivery orders' ones), and every statement below reaches its own orders
// alone: the shop's other orders are neither doubled nor settled.
QString proprios(int primeiro, const char* numero)
{
    // The column comes as text so that joined queries can qualify it; IteOrcamento has an
    // nrOrcamento as well.
    return QStringLiteral("%1 >= %2").arg(QLatin1String(numero)).arg(primeiro);
}

// Builds the temporary table that pedidos(), balcao() and retaguarda() read, so it must run before
// them and on the same connection.
void calendario(const QSqlDatabase& db, const QDate& ultimo, int primeiro)
{
    executa(db, QStringLiteral("CREATE TEMP TABLE BenchDia (dia INTEGER NOT NULL PRIMARY KEY, data DATE, noite %1, "
                               "pedidos INTEGER, primeiroPedido INTEGER, balcao INTEGER, primeiroBalcao INTEGER)")
                    .arg(Dialeto(db).tipoDataHora()));
    // Running first numbers: each day starts where the one before ended. If the first day is a
    // Sunday and primeiro is 1001, the second day's orders start at 1001 + 70 = 1071.
    int pedido = primeiro, balcao = 1;
    for (int d = 0; d < kDias; ++d) {
        // Day 0 is kDias - 1 days before ultimo, and the last day, kDias - 1, is ultimo itself.
        const QDate data = ultimo.addDays(d - kDias + 1);
        // Qt counts Monday as 1 and Sunday as 7; the remainder turns Sunday into 0 and leaves
        // Saturday at 6, the index of the tables above.
        const int semana = data.dayOfWeek() % 7;
        Consulta(db)
            .sql(QStringLiteral("INSERT INTO BenchDia (dia, data, noite, pedidos, primeiroPedido, balcao, "
                                "primeiroBalcao) VALUES (:d, :data, :noite, :p, :pp, :b, :pb)"))
            .bind(QStringLiteral(":d"), d)
            .bind(QStringLiteral(":data"), data)
            .bind(QStringLiteral(":noite"), QDateTime(data, QTime(18, 0)))
            .bind(QStringLiteral(":p"), kPedidosPorDia[semana])
            .bind(QStringLiteral(":pp"), pedido)
            .bind(QStringLiteral(":b"), kBalcaoPorDia[semana])
            .bind(QStringLiteral(":pb"), balcao)
            .exec();
        pedido += kPedidosPorDia[semana];
        balcao += kBalcaoPorDia[semana];
    }
}

// Must run before the orders, which name these codes. Just the titles are checked against what the
// shop has; the people, the card and the tables go in with their fixed codes unconditionally.
void equipe(const QSqlDatabase& db)
{
    // the couriers' title may be in the shop already, under its code
    roda(db, QStringLiteral("INSERT INTO Cargo (cdCargo, nmCargo) SELECT c, n FROM (SELECT 1 AS c, 'MOTOBOY' AS n "
                            "UNION ALL SELECT 2, 'CAIXA' UNION ALL SELECT 3, 'GARCOM') T "
                            "WHERE c NOT IN (SELECT cdCargo FROM Cargo)"));
    roda(db, QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo, Existir) VALUES "
                            "(901, 'MARIA', 'U', 'S', 'F'), (902, 'JOAO', 'U', 'S', 'F'), "
                            "(903, 'CARLOS MOTOBOY', 'U', 'S', 'F'), (904, 'PEDRO GARCOM', 'U', 'S', 'F'), "
                            "(960, 'REDE CARTOES', 'T', 'S', 'J')"));
    roda(db, QStringLiteral("INSERT INTO Funcionario (cdPessoa, cdCargo, nmFuncionario) VALUES "
                            "(901, 2, 'MARIA'), (902, 2, 'JOAO'), (903, 1, 'CARLOS MOTOBOY'), (904, 3, 'PEDRO GARCOM')"));
    roda(db, QStringLiteral("INSERT INTO Cartao (cdPessoa, idADM, cdRede, nrTaxa) VALUES (960, 960, 0, 2.5)"));
    // Ten tables, 1 to 10, the range that 1 + X.o % 10 picks from in pedidos().
    roda(db, contador(10) + QStringLiteral("INSERT INTO Mesa (cdMesa, dsMesa, EmUso) SELECT i + 1, 'MESA ' || (i + 1), 0 "
                                           "FROM n"));
}

// Writes the orders first, then reads them back for the lines, the delivery progress and the
// comandas. clientes and produtos must be above zero, as both are divisors of a modulo.
void pedidos(const QSqlDatabase& db, int clientes, int produtos, int primeiro)
{
    const QString o = QStringLiteral("X.o");
    // The join repeats each calendar row D.pedidos times, and X turns the pair into an order
    // number o and a position k within the day. Customers spread over 1001 to 1000 + clientes:
    // with 500 of them, order 10 gets 1001 + 370 = 1371. vlValor already contains the delivery
    // fee. The order number as text goes into dsLancamento_1, the key under which vendas() settles
    // the order.
    roda(db, contador(300)
                 + QStringLiteral(
                     "INSERT INTO Orcamento (nrOrcamento, cdPessoa, dsFlag, dtEmissao, nrDesconto, dsImpresso, "
                     "cdCliente, vlValor, dsFormatacao, vlTaxaEntrega, nrOrcamentoDia, dtEntregaPrevista, "
                     "tipoEndereco, dsLancamento_1, tipoPedido, formaPgto, hrHora, vlServico, cdGarcom, cdMesa, "
                     "dtEntrega) "
                     "SELECT X.o, 901 + X.o % 2, 'C', X.data, 0, 'S', 1001 + (X.o * 37) % %1, ")
                       .arg(clientes)
                 + somaDasLinhas(o) + QStringLiteral(" + ") + taxaEntrega(o) + QStringLiteral(", '0', ")
                 + taxaEntrega(o) + QStringLiteral(", X.k + 1, X.noite, 1, CAST(X.o AS VARCHAR(10)), ") + tipoPedido(o)
                 + QStringLiteral(", '1', X.noite, 0, CASE WHEN X.o % 8 = 1 THEN %1 END, "
                                  "CASE WHEN X.o % 8 = 1 THEN 1 + X.o % 10 END, X.data "
                                  "FROM (SELECT D.primeiroPedido + n.i AS o, n.i AS k, D.data, D.noite "
                                  "FROM BenchDia D JOIN n ON n.i < D.pedidos) X")
                       .arg(kGarcom));
    // The cross join with K gives each order five lines, whose price comes from the same preco()
    // that made the total. The products fall in 1 to produtos.
    roda(db, QStringLiteral("INSERT INTO IteOrcamento (nrOrcamento, cdIteLcto, cdProduto, nrQtd, vlPreco, vlDesconto, "
                            "cdGarcom) SELECT O.nrOrcamento, K.k, 1 + (O.nrOrcamento * 31 + K.k * 17) % %1, 1, ")
                     .arg(produtos)
                 + preco(QStringLiteral("O.nrOrcamento"), QStringLiteral("K.k")) + QStringLiteral(", ")
                 + preco(QStringLiteral("O.nrOrcamento"), QStringLiteral("K.k"))
                 + QStringLiteral(", O.cdGarcom FROM Orcamento O, ") + numeros(5, "k") + QStringLiteral(" K WHERE ")
                 + proprios(primeiro, "O.nrOrcamento"));
    // Every order of the history gets a progress row, but the courier stays null unless the order
    // is a delivery.
    roda(db, QStringLiteral("INSERT INTO AndamentoPedido (nrOrcamento, cdMotoboy, dsStatus, hrSaida, hrChegada, "
                            "dtDataPedido, dsEntregaResidencia) "
                            "SELECT nrOrcamento, CASE WHEN tipoPedido = 'D' THEN %1 END, 'F', '19:10:00', '19:45:00', "
                            "hrHora, CASE WHEN tipoPedido = 'D' THEN 'S' ELSE 'N' END FROM Orcamento WHERE %2")
                 .arg(kMotoboy)
                 .arg(proprios(primeiro, "nrOrcamento")));
    roda(db, QStringLiteral("INSERT INTO Comanda (nrOrcamento, nrComanda, finalizada) "
                            "SELECT nrOrcamento, 1, 1 FROM Orcamento WHERE tipoPedido = 'M' AND ")
                 + proprios(primeiro, "nrOrcamento"));
}

}  // namespace

// Settles the orders from primeiro to ultimo, both included, with one INSERT per table. It opens
// no transaction, so the caller decides what is committed together. The orders and their lines
// must already be there, and the card company must exist for those paid by card.
void vendas(const QSqlDatabase& db, int primeiro, int ultimo)
{
    // Every statement below has to name Orcamento as O, because this filter does.
    const QString deles = QStringLiteral(" WHERE ") + proprios(primeiro, "O.nrOrcamento")
                        + QStringLiteral(" AND O.nrOrcamento <= %1").arg(ultimo);
    // The card company and card type are filled in when some part was paid by card, and stay null
    // otherwise. vlFrete repeats a fee that vlValor already includes.
    roda(db, QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, cdTipo, dsUF, vlAcrescimo, dtEmissao, "
                            "Dt_Efefiva_E_S, nrParcelas, vlValor, vlDesconto, dsflag, vlFrete, cdConvenio, "
                            "CDTIPOCARTAO) "
                            "SELECT O.dsLancamento_1, O.cdCliente, 'F', 6, 'SE', 0, O.dtEmissao, O.dtEmissao, 1, "
                            "O.vlValor, 0, 1, O.vlTaxaEntrega, CASE WHEN ")
                 + cartao() + QStringLiteral(" > 0 THEN %1 END, CASE WHEN ").arg(kCartao) + cartao()
                 + QStringLiteral(" > 0 THEN 1 END FROM Orcamento O") + deles);
    roda(db, QStringLiteral("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdIteLcto, cdProduto, vlUnitario, "
                            "nrQtd, nrNumeroItem, nrValorDesconto, vlUnitario_Bruto) "
                            "SELECT O.dsLancamento_1, O.cdCliente, 'F', I.cdIteLcto, I.cdProduto, I.vlPreco, I.nrQtd, "
                            "I.cdIteLcto, 0, I.vlPreco FROM IteOrcamento I JOIN Orcamento O "
                            "ON O.nrOrcamento = I.nrOrcamento")
                 + deles);
    // The document's name, the order number followed by 1/1, is built again for IteRecibo below;
    // the two must stay equal for the receipt to point at this instalment. vlAmortizado equals
    // vlValor, so nothing is left owing.
    roda(db, QStringLiteral("INSERT INTO Parcela (dsLancamento, cdPessoa, dsStatus, nrParcelas, dsDocumento, vlValor, "
                            "dtVencimento, vlAmortizado, dtPagamento, vlAcrescimo, vlDesconto) "
                            "SELECT dsLancamento_1, cdCliente, 'F', 1, dsLancamento_1 || '1/1', vlValor, dtEmissao, "
                            "vlValor, dtEmissao, 0, 0 FROM Orcamento O")
                 + deles);
    // the receipt's number is the order's, so the cash entries can name it
    roda(db, QStringLiteral("INSERT INTO Recibo (idRecibo, cdPessoa, dtEmissao, cdPessoa_1, vlValor) "
                            "SELECT nrOrcamento, cdCliente, dtEmissao, cdPessoa, vlValor FROM Orcamento O")
                 + deles);
    roda(db, QStringLiteral("INSERT INTO IteRecibo (nrRecibo, dsLancamento, dsDocumento, vlpagamento) "
                            "SELECT nrOrcamento, dsLancamento_1, dsLancamento_1 || '1/1', vlValor FROM Orcamento O")
                 + deles);
    // The cross join with F offers three rows per order, cash, cheque and card, and X.valor > 0
    // drops the kinds not used. A total of 110 on digit 7 leaves two entries, 90 in cash and 20 by
    // card.
    roda(db, QStringLiteral("INSERT INTO Caixa (dsLancamento, cdPessoa, dtEfetiva, dsStatus, cdPessoa_1, dtData, "
                            "nrRecibo, vlValor, dsDeb_Cred, dsExtenso, dsCaixa, dsFlag) "
                            "SELECT X.doc, X.cliente, X.dia, 'F', X.operador, X.dia, X.o, X.valor, 'C', X.forma, "
                            "'Venda de Produtos', 'F' FROM (SELECT O.dsLancamento_1 AS doc, O.cdCliente AS cliente, "
                            "O.dtEmissao AS dia, O.cdPessoa AS operador, O.nrOrcamento AS o, F.f, "
                            "CASE F.f WHEN 1 THEN ")
                 + dinheiro() + QStringLiteral(" WHEN 2 THEN ") + cheque() + QStringLiteral(" ELSE ") + cartao()
                 + QStringLiteral(" END AS valor, CASE F.f WHEN 1 THEN 'Dinheiro' WHEN 2 THEN 'Ch a Vista' "
                                  "ELSE 'Cartão' END AS forma FROM Orcamento O, ")
                 + numeros(3, "f") + QStringLiteral(" F") + deles
                 + QStringLiteral(") X WHERE X.valor > 0 ORDER BY X.o, X.f"));
}

namespace {

// The sales the fiscal printer's program writes at the counter.
void balcao(const QSqlDatabase& db, int clientes)
{
    // Sale 7 becomes document 500007 of operator 902 in shift 2, worth 5 + 77 % 60 = 22 and paid
    // in cash, as 7 is no multiple of 3. These sales exist as cash entries alone, with no order or
    // receipt. Starting at 500000 keeps their documents apart from order numbers below that.
    roda(db, contador(200)
                 + QStringLiteral(
                       "INSERT INTO Caixa (dsLancamento, cdPessoa, dtEfetiva, dsStatus, cdPessoa_1, dtData, vlValor, "
                       "dsDeb_Cred, dsExtenso, dsCaixa, cdTurno, cd_Caixa, dsFlag, dtDataHora) "
                       "SELECT CAST(500000 + X.b AS VARCHAR(10)), 1001 + (X.b * 53) % %1, X.noite, 'E', 901 + X.b % 2, "
                       "X.data, 5 + (X.b * 11) % 60, 'C', CASE WHEN X.b % 3 = 0 THEN 'Cartão' ELSE 'Dinheiro' END, "
                       "'Venda de Produtos', 1 + X.b % 2, '01', 'F', X.noite "
                       "FROM (SELECT D.primeiroBalcao + n.i AS b, D.data, D.noite FROM BenchDia D "
                       "JOIN n ON n.i < D.balcao) X")
                       .arg(clientes));
}

// Each operator's supply and two withdrawals of the day (money and
// cheques), written by MARIA in the back office, and each day's closing.
void retaguarda(const QSqlDatabase& db)
{
    // Six rows a day, two operators times three movements. The fragments below depend on the
    // aliases D, P and T set here.
    const QString de = QStringLiteral(" FROM BenchDia D, (SELECT 901 AS op UNION ALL SELECT 902) P, ")
                     + numeros(3, "t") + QStringLiteral(" T");
    // Six numbers per day without overlap: day 0 takes 800001 to 800006 and day 1 starts at
    // 800007. Lancto and Caixa use the same expression, which ties each cash entry to its
    // document.
    const QString documento = QStringLiteral("CAST(800000 + D.dia * 6 + (P.op - 901) * 3 + T.t AS VARCHAR(10))");
    // The supply is 100, the cash withdrawal 200 to 260 and the cheque withdrawal 50. Day 10
    // withdraws 200 + 3 * 10 = 230.
    const QString valor = QStringLiteral("CASE T.t WHEN 1 THEN 100 WHEN 2 THEN 200 + (D.dia % 7) * 10 ELSE 50 END");
    const QString forma = QStringLiteral("CASE WHEN T.t = 3 THEN 'Cheque' ELSE 'Dinheiro' END");
    roda(db, QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dtEmissao, nrParcelas, vlValor, dsUF, "
                            "cdTipo, vlDesconto, vlAcrescimo, dsObs) SELECT ")
                 + documento + QStringLiteral(", 901, 'N', D.data, 1, ") + valor
                 + QStringLiteral(", 'SE', 13, 0, 0, CASE T.t WHEN 1 THEN 'Dinheiro: TROCO INICIAL' "
                                  "WHEN 2 THEN 'Dinheiro: SANGRIA DO DIA' ELSE 'Cheque: SANGRIA DO DIA' END")
                 + de);
    roda(db, QStringLiteral("INSERT INTO Caixa (dsLancamento, cdPessoa, dtEfetiva, dsStatus, cdPessoa_1, dtData, vlValor, "
                            "cdTurno, dsDeb_Cred, dsExtenso, dsCaixa) SELECT ")
                 + documento + QStringLiteral(", 901, D.noite, 'N', P.op, D.data, ") + valor
                 + QStringLiteral(", 1, CASE WHEN T.t = 1 THEN 'C' ELSE 'D' END, ") + forma
                 + QStringLiteral(", CASE WHEN T.t = 1 THEN 'Suprimento' ELSE 'Sangria' END") + de);
    // The same movement seen from the other side: what is a credit in Caixa is a debit here, and
    // the reverse.
    roda(db, QStringLiteral("INSERT INTO MovCaixa (cdPessoa, dtData, dsHistorico, vlValor, dsFlag, dsTipo) "
                            "SELECT 901, D.data, CASE WHEN T.t = 1 THEN 'Suprimento Retaguarda' "
                            "ELSE 'Sangria Retaguarda' END, ")
                 + valor + QStringLiteral(", ") + forma + QStringLiteral(", CASE WHEN T.t = 1 THEN 'D' ELSE 'C' END")
                 + de);
    roda(db, QStringLiteral("INSERT INTO ResumoCaixa (cdPessoa, dtResumo, VlDinCaixa, VlChequeCaixa, VlRecbDin, "
                            "VlRecbCheque) SELECT P.op, D.data, 900, 50, 900, 50 "
                            "FROM BenchDia D, (SELECT 901 AS op UNION ALL SELECT 902) P"));
    // The carried balances are the two operators' closings above added up, 2 * 900 and 2 * 50;
    // change them together.
    roda(db, QStringLiteral("INSERT INTO MovCaixa (cdPessoa, dtData, dsHistorico, vlValor, dsFlag, dsTipo) "
                            "SELECT 901, D.data, 'Saldo Transp.. de Caixa', CASE K.t WHEN 1 THEN 1800 ELSE 100 END, "
                            "CASE K.t WHEN 1 THEN 'Dinheiro' ELSE 'Cheque' END, 'C' FROM BenchDia D, ")
                 + numeros(2, "t") + QStringLiteral(" K"));
}

}  // namespace

void gera(const QSqlDatabase& db, int clientes, int produtos, const QDate& ultimo)
{
    // Covers everything down to the commit, the calendar table included.
    Transacao t(db);
    // Read before any order is inserted, since proprios() tells the history's orders from the
    // shop's by this number. An empty table gives 1.
    const int primeiro =
        Consulta(db).sql(QStringLiteral("SELECT COALESCE(MAX(nrOrcamento), 0) + 1 FROM Orcamento")).execEscalar().toInt();
    calendario(db, ultimo, primeiro);
    equipe(db);
    pedidos(db, clientes, produtos, primeiro);
    // The highest int leaves the range open at the top, so it takes every order from primeiro on.
    vendas(db, primeiro, std::numeric_limits<int>::max());
    balcao(db, clientes);
    retaguarda(db);
    // the next order and receipt numbers follow the history's
    roda(db, QStringLiteral("UPDATE Sequencial SET nrPedidos = (SELECT MAX(nrOrcamento) FROM Orcamento)"));
    // The receipts were inserted with explicit numbers, which does not advance a PostgreSQL
    // sequence. Without this, the next receipt could be given a number already in use.
    if (Conexoes::motor(db) == Motor::PostgreSQL)
        roda(db, QStringLiteral("SELECT setval(pg_get_serial_sequence('recibo', 'idrecibo'), "
                                "(SELECT MAX(idRecibo) FROM Recibo))"));
    executa(db, QStringLiteral("DROP TABLE BenchDia"));
    t.commit();
    // Refreshes the planner's statistics after the bulk load, so that queries aren't planned from
    // the table sizes of before.
    executa(db, QStringLiteral("ANALYZE"));
}

}  // namespace HistoricoBench
