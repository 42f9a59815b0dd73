/*
 * Runs the SQL that closes, moves or discards a table's order, with the reads that lead up to it.
 * The state is spread over Mesa.EmUso, Orcamento.dsFlag and Comanda.finalizada: a comanda names
 * only its order, and the order names the table, so questions about a table's comandas join
 * through Orcamento. The writes take several statements each and rely on the caller's transaction
 * to undo the earlier ones when a later one fails.
 */
#include "orders/DaoFechamentoMesa.h"

#include "core/DataModulo.h"
#include "orders/CodigosPedido.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"

namespace {

// Frees the table without looking at what is still on it, so the decision belongs to the callers:
// fechaParaCaixa counts the open comandas first when there are any, and trocaMesa moves the orders
// away first.
void liberaMesaFechada(const QSqlDatabase& db, int cdMesa)
{
    Consulta(db)
        .sql(QStringLiteral("UPDATE Mesa SET EmUso = 0 WHERE cdMesa = :cdMesa"))
        .bind(QStringLiteral(":cdMesa"), cdMesa)
        .exec();
}

// The present flag is not tested. Once it is changed here, descarta refuses the order, because it
// accepts only EmDigitacao.
void confirmaPedidoFechado(const QSqlDatabase& db, int nrOrcamento)
{
    Consulta(db)
        .sql(QStringLiteral("UPDATE Orcamento SET dsFlag = :dsFlag WHERE nrOrcamento = :nrOrcamento"))
        .bind(QStringLiteral(":dsFlag"), FlagPedido::Confirmado)
        .bind(QStringLiteral(":nrOrcamento"), nrOrcamento)
        .exec();
}

// A table name cannot be a bound parameter, so it is written into the text; pass only names fixed
// in the code, as descarta does.
void apagaDoPedido(const QSqlDatabase& db, const QString& tabela, int nrOrcamento)
{
    Consulta(db)
        .sql(QStringLiteral("DELETE FROM %1 WHERE nrOrcamento = :nrOrcamento").arg(tabela))
        .bind(QStringLiteral(":nrOrcamento"), nrOrcamento)
        .exec();
}

}  // namespace

bool TDaoFechamentoMesa::mesaEmUso(int cdMesa)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT EmUso FROM Mesa WHERE cdMesa = :cdMesa")).bind(QStringLiteral(":cdMesa"), cdMesa).exec();
    return q.next() && q.bit(QStringLiteral("EmUso"));
}

void TDaoFechamentoMesa::fechaParaCaixa(const QSqlDatabase& db, int cdMesa, int nrOrcamento, bool comComandas)
{
    if (!comComandas) {
        liberaMesaFechada(db, cdMesa);
        confirmaPedidoFechado(db, nrOrcamento);
        return;
    }
    // The order's own comandas must be finished before the count below, or they would still count
    // as open and keep the table in use.
    Consulta(db)
        .sql(QStringLiteral("UPDATE Comanda SET finalizada = 1 WHERE nrOrcamento = :nrOrcamento"))
        .bind(QStringLiteral(":nrOrcamento"), nrOrcamento)
        .exec();
    confirmaPedidoFechado(db, nrOrcamento);
    // Counts over the whole table, not just this order. With orders 10 and 11 on table 5, each
    // with one open comanda, closing 10 leaves a count of 1 and the table stays in use; closing 11
    // then gives 0 and frees it. It runs on db so that it sees the update made above in the same
    // transaction.
    const int abertas = Consulta(db)
                            .sql(QStringLiteral("SELECT COUNT(*) FROM Comanda C INNER JOIN Orcamento O "
                                                "ON O.nrOrcamento = C.nrOrcamento "
                                                "WHERE O.cdMesa = :cdMesa AND C.finalizada = 0"))
                            .bind(QStringLiteral(":cdMesa"), cdMesa)
                            .execEscalar()
                            .toInt();
    if (abertas == 0) liberaMesaFechada(db, cdMesa);
}

QList<ComandaDaMesa> TDaoFechamentoMesa::comandasAbertas(int cdMesa)
{
    Consulta q(DModulo->Conexao);
    // One row per open comanda: an order with two of them would come twice, each row carrying the
    // whole order's vlValor, so the values must not simply be summed.
    q.sql(QStringLiteral("SELECT O.nrOrcamento, C.nrComanda, O.vlValor FROM Comanda C INNER JOIN Orcamento O "
                         "ON O.nrOrcamento = C.nrOrcamento WHERE O.cdMesa = :cdMesa AND C.finalizada = 0 "
                         "ORDER BY O.nrOrcamento, C.nrComanda"))
        .bind(QStringLiteral(":cdMesa"), cdMesa)
        .exec();
    QList<ComandaDaMesa> comandas;
    while (q.next())
        comandas.append({q.inteiro(QStringLiteral("nrOrcamento")), q.inteiro(QStringLiteral("nrComanda")),
                         q.moeda(QStringLiteral("vlValor"))});
    return comandas;
}

QList<LinhaParaBaixa> TDaoFechamentoMesa::linhasAtivas(int nrOrcamento)
{
    Consulta q(DModulo->Conexao);
    // In SQL a NULL dsSituacao compared with <> is neither true nor false, so without the IS NULL
    // test the lines that have no situation would vanish from the list.
    q.sql(QStringLiteral("SELECT I.cdProduto, P.nmProduto, I.nrQtd, I.vlDesconto, I.cdIteLcto FROM IteOrcamento I "
                         "INNER JOIN Produto P ON P.cdProduto = I.cdProduto WHERE I.nrOrcamento = :nrOrcamento "
                         "AND (I.dsSituacao IS NULL OR I.dsSituacao <> :cancelado) ORDER BY I.cdIteLcto"))
        .bind(QStringLiteral(":nrOrcamento"), nrOrcamento)
        .bind(QStringLiteral(":cancelado"), SituacaoItem::Cancelado)
        .exec();
    QList<LinhaParaBaixa> linhas;
    // The braces fill LinhaParaBaixa by position, so the values must keep the order of its fields;
    // vlDesconto lands in vlBruto.
    while (q.next())
        linhas.append({q.inteiro(QStringLiteral("cdProduto")), q.texto(QStringLiteral("nmProduto")),
                       q.real(QStringLiteral("nrQtd")), q.moeda(QStringLiteral("vlDesconto")),
                       q.inteiro(QStringLiteral("cdIteLcto"))});
    return linhas;
}

// Takes the value stored on the order and does not add up its lines, so it is as current as the
// last write of vlValor.
Moeda TDaoFechamentoMesa::valorDoPedido(int nrOrcamento)
{
    return Moeda::deVariant(Consulta(DModulo->Conexao)
                                .sql(QStringLiteral("SELECT vlValor FROM Orcamento WHERE nrOrcamento = :nrOrcamento"))
                                .bind(QStringLiteral(":nrOrcamento"), nrOrcamento)
                                .execEscalar());
}

QList<ItemDaComanda> TDaoFechamentoMesa::itensDaComanda(int cdMesa, int nrOrcamento, int nrComanda)
{
    Consulta q(DModulo->Conexao);
    // Lines belong to the order, not to a comanda: the comanda number only checks that the order
    // has it, and the result is all of the order's active lines. Finished comandas match too, as
    // finalizada is not tested.
    q.sql(QStringLiteral("SELECT I.cdProduto, P.nmProduto, I.vlPreco FROM IteOrcamento I "
                         "INNER JOIN Orcamento O ON O.nrOrcamento = I.nrOrcamento "
                         "INNER JOIN Comanda C ON C.nrOrcamento = O.nrOrcamento "
                         "INNER JOIN Produto P ON P.cdProduto = I.cdProduto "
                         "WHERE O.cdMesa = :cdMesa AND O.nrOrcamento = :nrOrcamento AND C.nrComanda = :nrComanda "
                         "AND (I.dsSituacao IS NULL OR I.dsSituacao <> :cancelado) ORDER BY I.cdIteLcto"))
        .bind(QStringLiteral(":cdMesa"), cdMesa)
        .bind(QStringLiteral(":nrOrcamento"), nrOrcamento)
        .bind(QStringLiteral(":nrComanda"), nrComanda)
        .bind(QStringLiteral(":cancelado"), SituacaoItem::Cancelado)
        .exec();
    QList<ItemDaComanda> itens;
    while (q.next())
        itens.append({q.inteiro(QStringLiteral("cdProduto")), q.texto(QStringLiteral("nmProduto")),
                      q.moeda(QStringLiteral("vlPreco"))});
    return itens;
}

Moeda TDaoFechamentoMesa::taxaServico(int nrOrcamento)
{
    return Moeda::deVariant(Consulta(DModulo->Conexao)
                                .sql(QStringLiteral("SELECT vlServico FROM Orcamento WHERE nrOrcamento = :nrOrcamento"))
                                .bind(QStringLiteral(":nrOrcamento"), nrOrcamento)
                                .execEscalar());
}

std::optional<int> TDaoFechamentoMesa::orcamentoDaComanda(int cdMesa, int nrComanda)
{
    // MAX without grouping returns one row even when nothing matches, with NULL in it. The test
    // below therefore looks at the value; without it toInt would turn "no order" into order 0.
    const QVariant nr = Consulta(DModulo->Conexao)
                            .sql(QStringLiteral("SELECT MAX(O.nrOrcamento) FROM Orcamento O "
                                                "INNER JOIN Comanda C ON C.nrOrcamento = O.nrOrcamento "
                                                "INNER JOIN Mesa M ON M.cdMesa = O.cdMesa "
                                                "WHERE O.cdMesa = :cdMesa AND C.nrComanda = :nrComanda "
                                                "AND C.finalizada = 0 AND M.EmUso = 1"))
                            .bind(QStringLiteral(":cdMesa"), cdMesa)
                            .bind(QStringLiteral(":nrComanda"), nrComanda)
                            .execEscalar();
    if (!nr.isValid() || nr.isNull()) return std::nullopt;
    return nr.toInt();
}

bool TDaoFechamentoMesa::trocaMesa(const QSqlDatabase& db, int antiga, int nova, std::optional<int> nrOrcamento)
{
    // Testing EmUso and setting it in one statement lets only one workstation win: if two pick
    // free table 7, one update affects 1 row and the other 0. A table without a row, or a new
    // table equal to an old one in use, also affects 0.
    Consulta ocupa(db);
    ocupa.sql(QStringLiteral("UPDATE Mesa SET EmUso = 1 WHERE cdMesa = :cdMesa AND EmUso = 0"))
        .bind(QStringLiteral(":cdMesa"), nova)
        .exec();
    if (ocupa.linhasAfetadas() != 1) return false;
    Consulta move(db);
    // A given order is moved by its number alone, without checking that it stands on antiga; the
    // caller must see to that.
    if (nrOrcamento) {
        move.sql(QStringLiteral("UPDATE Orcamento SET cdMesa = :nova WHERE nrOrcamento = :nrOrcamento"))
            .bind(QStringLiteral(":nrOrcamento"), *nrOrcamento);
    } else {
        // Orders of the old table whose comandas are all finished, or that have none, keep their
        // cdMesa.
        move.sql(QStringLiteral("UPDATE Orcamento SET cdMesa = :nova WHERE cdMesa = :antiga AND nrOrcamento IN "
                                "(SELECT C.nrOrcamento FROM Comanda C WHERE C.finalizada = 0)"))
            .bind(QStringLiteral(":antiga"), antiga);
    }
    // Both texts contain :nova, so it is bound once here after either branch.
    move.bind(QStringLiteral(":nova"), nova).exec();
    liberaMesaFechada(db, antiga);
    return true;
}

// An unknown number gives false just as a confirmed order does, so false does not prove that the
// order exists. No lock is taken, which is why descarta tests the flag again.
bool TDaoFechamentoMesa::naoConfirmado(int nrOrcamento)
{
    return Consulta(DModulo->Conexao)
               .sql(QStringLiteral("SELECT COUNT(*) FROM Orcamento WHERE nrOrcamento = :nrOrcamento AND dsFlag = :dsFlag"))
               .bind(QStringLiteral(":nrOrcamento"), nrOrcamento)
               .bind(QStringLiteral(":dsFlag"), FlagPedido::EmDigitacao)
               .execEscalar()
               .toInt()
           > 0;
}

bool TDaoFechamentoMesa::descarta(const QSqlDatabase& db, int nrOrcamento, const QString& documento)
{
    // The order's row locked and tested first: one another workstation
    // confirmed meanwhile keeps everything.
    Consulta trava(db);
    // The locking clause comes from the connection's dialect and has to end the statement. The
    // lock lasts until the caller's transaction ends, which keeps the flag unchanged between this
    // test and the deletes.
    trava.sql(QStringLiteral("SELECT dsFlag FROM Orcamento WHERE nrOrcamento = :nrOrcamento")
              + trava.dialeto().travaLinhas())
        .bind(QStringLiteral(":nrOrcamento"), nrOrcamento)
        .exec();
    if (!trava.next() || trava.texto(QStringLiteral("dsFlag")) != FlagPedido::EmDigitacao) return false;
    // the children first: the comanda's key names the order
    for (const char* tabela : {"IngredientesSelecionados", "IteAcompanhamento", "IteOrcamento", "MemoOrcamento",
                               "AndamentoPedido", "Comanda"})
        apagaDoPedido(db, QString::fromLatin1(tabela), nrOrcamento);
    Consulta(db)
        .sql(QStringLiteral("DELETE FROM Orcamento WHERE nrOrcamento = :nrOrcamento AND dsFlag = :dsFlag"))
        .bind(QStringLiteral(":nrOrcamento"), nrOrcamento)
        .bind(QStringLiteral(":dsFlag"), FlagPedido::EmDigitacao)
        .exec();

    Consulta docs(db);
    // DISTINCT gives each document once, however many of its items name the order: three items of
    // one document make one pass of the loop below.
    docs.sql(QStringLiteral("SELECT DISTINCT dsLancamento FROM IteLcto WHERE dsServico = :documento AND dsStatus = 'V'"))
        .bind(QStringLiteral(":documento"), documento)
        .exec();
    // The numbers are read out in full before any delete, because the deletes remove the very rows
    // this query selects.
    QStringList fabricacoes;
    while (docs.next()) fabricacoes << docs.texto(QStringLiteral("dsLancamento"));
    // Deletes by document number, items before the Lancto row. All 'V' items of the document go,
    // including any whose dsServico differs; rows of the same number with another dsStatus stay.
    for (const QString& d : std::as_const(fabricacoes))
        for (const char* tabela : {"IteLcto", "Lancto"})
            Consulta(db)
                .sql(QStringLiteral("DELETE FROM %1 WHERE dsLancamento = :dsLancamento AND dsStatus = 'V'")
                         .arg(QLatin1String(tabela)))
                .bind(QStringLiteral(":dsLancamento"), d)
                .exec();
    return true;
}
