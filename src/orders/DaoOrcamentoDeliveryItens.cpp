/*
 * Keeps the lines of an order, their ingredients and side items, and the totals that follow from
 * them. A line stores its gross price in vlDesconto and its net price in vlPreco, and the discount
 * and total calculations rest on that pair. SalvaIteOrcamento numbers a line within its order, and
 * that number ties the ingredients and side items to it. Adding, weighing or deleting an ordinary
 * line leaves the order's total as it was until RecalcularOrcamento is run; only the service fee
 * is added to and taken from the total directly. Transactions belong to the caller.
 */
#include "orders/DaoOrcamentoDelivery.h"

#include "core/DataModulo.h"
#include "domain/RepassaComMotivo.h"
#include "platform/Consulta.h"
#include "platform/Dialeto.h"
#include "schema/LarguraColuna.h"
#include "shell/AtualizaBanco.h"

#include <QList>

namespace {

// Whether a line counts in its order's totals: neither cancelled nor of no
// state at all (dsSituacao NULL, as on rows of older programs; NULL <> 'C'
// is not true).
const QString kItemNoTotal = QStringLiteral("CASE WHEN dsSituacao <> 'C' THEN 1 ELSE 0 END AS noTotal");

// A line as a total sees it: its number, its prices and quantity (the line
// record computes the amounts), whether it counts, and whether it has a net
// price stored at all.
struct LinhaDoTotal {
    // Only the number, the two prices and the quantity are filled in; the other fields keep their
    // defaults and must not be relied on.
    TIteOrcamentoDelivery item;
    bool noTotal = false;
    // False when vlPreco is NULL, which the amount alone may not show.
    bool liquidoGravado = false;
};

// Returns cancelled lines too, because RecalcularOrcamento renews their net price as well; whoever
// sums the lines must test noTotal. An order without lines gives an empty list.
QList<LinhaDoTotal> linhasDoTotal(const QSqlDatabase& db, int nr)
{
    Consulta q(db);
    q.sql(QStringLiteral("SELECT cdIteLcto, vlDesconto, vlPreco, nrQtd, ") + kItemNoTotal
          + QStringLiteral(" FROM IteOrcamento WHERE nrOrcamento = :nrOrcamento"))
        .bind(QStringLiteral(":nrOrcamento"), nr)
        .exec();
    // The rows are copied out in full, so the caller can update IteOrcamento without a read of the
    // same table still under way.
    QList<LinhaDoTotal> linhas;
    while (q.next()) {
        LinhaDoTotal l;
        l.item.cdIteLcto = q.inteiro(QStringLiteral("cdIteLcto"));
        // In spite of its name the column holds the unit price before the discount; vlPreco is the
        // price after it.
        l.item.vlDesconto = q.moeda(QStringLiteral("vlDesconto"));
        l.item.vlPreco = q.moeda(QStringLiteral("vlPreco"));
        l.liquidoGravado = !q.nulo(QStringLiteral("vlPreco"));
        l.item.nrQtd = q.real(QStringLiteral("nrQtd"));
        l.noTotal = q.inteiro(QStringLiteral("noTotal")) == 1;
        linhas.append(l);
    }
    return linhas;
}

}  // namespace

// The caller must use the returned number for everything that hangs on the line, such as its side
// items, since the number in the record is ignored. An ordinary line changes no total here;
// RecalcularOrcamento has to follow.
int TDaoOrcamentoDelivery::SalvaIteOrcamento(const TIteOrcamentoDelivery& item, bool atualizaDesconto)
{
    const int nr = numero(item.nrOrcamento);
    const QSqlDatabase& db = DModulo->Conexao;
    return repassaComoErro([&] {
        // a second workstation adding a line to any order waits here until
        // this transaction ends, then reads the greatest number this one took
        Dialeto::travaTabela(db, QStringLiteral("IteOrcamento"));
        const int cdIteLcto =
            Consulta(db)
                .sql(QStringLiteral(
                    "SELECT COALESCE(MAX(cdIteLcto), 0) + 1 FROM IteOrcamento WHERE nrOrcamento = :nrOrcamento"))
                .bind(QStringLiteral(":nrOrcamento"), nr)
                .execEscalar()
                .toInt();
        // The note is cut to the width of its column before textoGravado turns an absent one into
        // empty text, and a packaging code below 1 is stored as NULL.
        Consulta(db)
            .sql(QStringLiteral(
                "INSERT INTO IteOrcamento (nrOrcamento, cdIteLcto, cdProduto, nrQtd, vlPreco, dsSituacao, vlDesconto, "
                "dsServico, dsMetragem, dsCFOP, cdTipoEmbalagem, observacao, impresso) VALUES (:nrOrcamento, "
                ":cdIteLcto, :cdProduto, :nrQtd, :vlPreco, :dsSituacao, :vlDesconto, NULL, NULL, NULL, "
                ":cdTipoEmbalagem, :observacao, :impresso)"))
            .bind(QStringLiteral(":nrOrcamento"), nr)
            .bind(QStringLiteral(":cdIteLcto"), cdIteLcto)
            .bind(QStringLiteral(":cdProduto"), item.cdProduto)
            .bind(QStringLiteral(":nrQtd"), item.nrQtd)
            .bind(QStringLiteral(":vlPreco"), item.vlPreco)
            .bind(QStringLiteral(":dsSituacao"), textoGravado(item.dsSituacao))
            .bind(QStringLiteral(":vlDesconto"), item.vlDesconto)
            .bind(QStringLiteral(":cdTipoEmbalagem"),
                  item.cdTipoEmbalagem < 1 ? QVariant(QMetaType::fromType<int>()) : QVariant(item.cdTipoEmbalagem))
            .bind(QStringLiteral(":observacao"),
                  textoGravado(cortaParaColuna(QStringLiteral("IteOrcamento"), QStringLiteral("observacao"),
                                               item.observacao)))
            .bind(QStringLiteral(":impresso"), item.impresso)
            .exec();
        if (!item.listaIngredientesSelecionados.isEmpty()) {
            // One statement serves all the ingredients; each pass binds the full set of values
            // again and runs it once. The rows carry the number just taken, not the one in the
            // record.
            Consulta ingrediente(db);
            ingrediente.sql(QStringLiteral("INSERT INTO IngredientesSelecionados (nrOrcamento, cdIteLcto, cdProduto, "
                                           "cdIngrediente) VALUES (:nrOrcamento, :cdIteLcto, :cdProduto, :cdIngrediente)"));
            for (const TIngrediente& i : item.listaIngredientesSelecionados)
                ingrediente.bind(QStringLiteral(":nrOrcamento"), nr)
                    .bind(QStringLiteral(":cdIteLcto"), cdIteLcto)
                    .bind(QStringLiteral(":cdProduto"), item.cdProduto)
                    .bind(QStringLiteral(":cdIngrediente"), i.cdIngrediente)
                    .exec();
        }
        // vlServico is replaced while the total is added to, so an earlier fee must first be
        // removed with DeletaIteServico. A total of 100.00 with a fee of 10.00 becomes 110.00; a
        // second fee of 12.00 on top would give 122.00 with only 12.00 remembered in vlServico,
        // and removing it would leave 110.00.
        if (atualizaDesconto)
            Consulta(db)
                .sql(QStringLiteral("UPDATE Orcamento SET vlServico = :vlServico, "
                                    "vlValor = COALESCE(vlValor, 0) + :acrescimo WHERE nrOrcamento = :nrOrcamento"))
                .bind(QStringLiteral(":vlServico"), item.vlPreco)
                .bind(QStringLiteral(":acrescimo"), item.vlPreco)
                .bind(QStringLiteral(":nrOrcamento"), nr)
                .exec();
        return cdIteLcto;
    });
}

// Gross and net price both become preco, so the line stands without the order's discount until
// RecalcularOrcamento derives the net price again and renews the total. The order, product and
// line number must all match, or nothing is changed.
void TDaoOrcamentoDelivery::AtualizaPesoIteOrcamento(const QString& nrOrcamento, int cdProduto, int cdIteLcto,
                                                     double peso, Moeda preco)
{
    const int nr = numero(nrOrcamento);
    repassaComoErro([&] {
        Consulta(DModulo->Conexao)
            .sql(QStringLiteral("UPDATE IteOrcamento SET nrQtd = :nrQtd, vlPreco = :vlPreco, vlDesconto = :vlDesconto "
                                "WHERE nrOrcamento = :nrOrcamento AND cdProduto = :cdProduto AND cdIteLcto = :cdIteLcto"))
            .bind(QStringLiteral(":nrQtd"), peso)
            .bind(QStringLiteral(":vlPreco"), preco)
            .bind(QStringLiteral(":vlDesconto"), preco)
            .bind(QStringLiteral(":nrOrcamento"), nr)
            .bind(QStringLiteral(":cdProduto"), cdProduto)
            .bind(QStringLiteral(":cdIteLcto"), cdIteLcto)
            .exec();
    });
}

// Removes the row itself instead of setting dsSituacao to 'C'. The line's side items are left to
// CancelaIteAcompanhamento and the order's total to RecalcularOrcamento.
bool TDaoOrcamentoDelivery::CancelaIteOrcamento(const QString& nrOrcamento, int cdProduto, int cdIteLcto)
{
    const int nr = numero(nrOrcamento);
    bool apagou = false;
    repassaComoErro([&] {
        const QSqlDatabase& db = DModulo->Conexao;
        Consulta linha(db);
        linha.sql(QStringLiteral("DELETE FROM IteOrcamento "
                                 "WHERE nrOrcamento = :nrOrcamento AND cdProduto = :cdProduto AND cdIteLcto = :cdIteLcto"))
            .bind(QStringLiteral(":nrOrcamento"), nr)
            .bind(QStringLiteral(":cdProduto"), cdProduto)
            .bind(QStringLiteral(":cdIteLcto"), cdIteLcto)
            .exec();
        // Taken from the line's own DELETE, so the number of ingredients removed below has no say
        // in the result.
        apagou = linha.linhasAfetadas() > 0;
        // The ingredients go with their line: a deleted highest number is
        // taken again by the next line, which would otherwise carry them as
        // its own (on its kitchen ticket too). They stay while a line of that
        // number is still there (another product's number was given).
        Consulta(db)
            .sql(QStringLiteral("DELETE FROM IngredientesSelecionados WHERE nrOrcamento = :nrOrcamento "
                                "AND cdIteLcto = :cdIteLcto AND NOT EXISTS (SELECT 1 FROM IteOrcamento I "
                                "WHERE I.nrOrcamento = :nrLinha AND I.cdIteLcto = :cdLinha)"))
            .bind(QStringLiteral(":nrOrcamento"), nr)
            .bind(QStringLiteral(":cdIteLcto"), cdIteLcto)
            .bind(QStringLiteral(":nrLinha"), nr)
            .bind(QStringLiteral(":cdLinha"), cdIteLcto)
            .exec();
    });
    return apagou;
}

// With a total of 110.00 and a fee of 10.00 the order goes back to 100.00 and a fee of 0. Because
// the fee is zeroed in the same statement, a second call subtracts 0 and does no harm.
bool TDaoOrcamentoDelivery::DeletaIteServico(const QString& nrOrcamento)
{
    const int nr = numero(nrOrcamento);
    return repassaComoErro([&] {
        const QSqlDatabase& db = DModulo->Conexao;
        // the stored fee leaves the total whether or not a fee line is found
        Consulta(db)
            .sql(QStringLiteral("UPDATE Orcamento SET vlValor = COALESCE(vlValor, 0) - COALESCE(vlServico, 0), "
                                "vlServico = 0 WHERE nrOrcamento = :nrOrcamento"))
            .bind(QStringLiteral(":nrOrcamento"), nr)
            .exec();
        Consulta linhas(db);
        linhas
            .sql(QStringLiteral("DELETE FROM IteOrcamento WHERE nrOrcamento = :nrOrcamento "
                                "AND cdProduto IN (SELECT cdServico FROM Configuracao)"))
            .bind(QStringLiteral(":nrOrcamento"), nr)
            .exec();
        // Tells whether a fee line was deleted, not whether the total changed: a stored fee
        // without a line has been subtracted and still gives false.
        return linhas.linhasAfetadas() > 0;
    });
}

// Counts lines and not quantities: one line of 3 units counts as 1. NULL has to be named because
// NULL <> 'C' is not true. The totals in this file leave such lines out, so this count can be
// higher than the number of lines summed. A database failure is not converted by repassaComoErro
// here.
int TDaoOrcamentoDelivery::ContaItensAtivos(const QString& nrOrcamento)
{
    return Consulta(DModulo->Conexao)
        .sql(QStringLiteral("SELECT COUNT(*) FROM IteOrcamento WHERE nrOrcamento = :nrOrcamento "
                            "AND (dsSituacao IS NULL OR dsSituacao <> 'C')"))
        .bind(QStringLiteral(":nrOrcamento"), numero(nrOrcamento))
        .execEscalar()
        .toInt();
}

// Everything is derived from the stored gross prices, so it can be run again at any time with the
// same result. It has to run after lines, the delivery fee or the discount have changed, and in
// the same transaction if the total is to match them.
void TDaoOrcamentoDelivery::RecalcularOrcamento(const QString& nrOrcamento)
{
    const int nr = numero(nrOrcamento);
    repassaComoErro([&] {
        const QSqlDatabase& db = DModulo->Conexao;
        const QList<LinhaDoTotal> linhas = linhasDoTotal(db, nr);
        // Both keep their initial value when the order is missing; the UPDATE of the header then
        // finds no row.
        Moeda taxa, percentual;
        {
            Consulta q(db);
            q.sql(QStringLiteral("SELECT vlTaxaEntrega, nrDesconto FROM Orcamento WHERE nrOrcamento = :nrOrcamento"))
                .bind(QStringLiteral(":nrOrcamento"), nr)
                .exec();
            if (q.next()) {
                taxa = q.moeda(QStringLiteral("vlTaxaEntrega"));
                percentual = q.moeda(QStringLiteral("nrDesconto"));
            }
        }
        // the service-fee line counts among the lines; the delivery fee is
        // not discounted
        Moeda itens;
        for (const LinhaDoTotal& l : linhas)
            if (l.noTotal) itens += l.item.valorBruto();
        // With counted lines of 40.00, a delivery fee of 6.00 and a discount of 10 percent the
        // total is 40.00 + 6.00 - 4.00 = 42.00. An order without counted lines is left with its
        // delivery fee alone.
        Consulta(db)
            .sql(QStringLiteral("UPDATE Orcamento SET vlValor = :vlValor WHERE nrOrcamento = :nrOrcamento"))
            .bind(QStringLiteral(":vlValor"), itens + taxa - itens.percentual(percentual))
            .bind(QStringLiteral(":nrOrcamento"), nr)
            .exec();
        // every line's net price, the cancelled ones' too; a line whose net
        // price is right already is left alone (a table of fifty lines would
        // otherwise be rewritten whole at each item)
        Consulta preco(db);
        // Prepared once for the loop below, which runs it only for the lines whose price must
        // change.
        preco.sql(QStringLiteral("UPDATE IteOrcamento SET vlPreco = :vlPreco "
                                 "WHERE nrOrcamento = :nrOrcamento AND cdIteLcto = :cdIteLcto"));
        for (const LinhaDoTotal& l : linhas) {
            // Starts from the gross price and never from the old net one, or the discount would
            // pile up: 20.00 less 10 percent is 18.00 on each run, where working on vlPreco would
            // give 16.20 on the second.
            const Moeda liquido = l.item.vlDesconto - l.item.vlDesconto.percentual(percentual);
            // A NULL net price is written even when the amounts compare equal, as they could for a
            // line whose price is zero.
            if (l.liquidoGravado && liquido == l.item.vlPreco) continue;
            preco.bind(QStringLiteral(":vlPreco"), liquido)
                .bind(QStringLiteral(":nrOrcamento"), nr)
                .bind(QStringLiteral(":cdIteLcto"), l.item.cdIteLcto)
                .exec();
        }
    });
}

// Adds up the gap between the gross and net amounts as stored and does not read the order's
// percentage. The result is therefore only as current as the last RecalcularOrcamento: a line
// whose two prices are still equal contributes nothing, whatever the discount.
Moeda TDaoOrcamentoDelivery::GetVlDescontoReal(const QString& nrOrcamento)
{
    const int nr = numero(nrOrcamento);
    return repassaComoErro([&] {
        Moeda desconto;
        for (const LinhaDoTotal& l : linhasDoTotal(DModulo->Conexao, nr))
            if (l.noTotal) desconto += l.item.valorBruto() - l.item.valorLiquido();
        return desconto;
    });
}

// cdProduto is the main product of the line and cdProdAcomp the side item itself. cdIteLcto must
// be the number SalvaIteOrcamento returned, since the deletions below find the row by it. The
// quantity is rounded to the nearest whole, so 1.6 is stored as 2 and 0.4 as 0.
void TDaoOrcamentoDelivery::SalvaIteAcompanhamento(const TIteAcompanhamento& a)
{
    const int nr = numero(a.nrOrcamento);
    repassaComoErro([&] {
        Consulta(DModulo->Conexao)
            .sql(QStringLiteral("INSERT INTO IteAcompanhamento (nrOrcamento, cdProduto, cdProdAcomp, nrQtd, vlValor, "
                                "cdIteLcto, observacao) VALUES (:nrOrcamento, :cdProduto, :cdProdAcomp, :nrQtd, "
                                ":vlValor, :cdIteLcto, :observacao)"))
            .bind(QStringLiteral(":nrOrcamento"), nr)
            .bind(QStringLiteral(":cdProduto"), a.cdProduto)
            .bind(QStringLiteral(":cdProdAcomp"), a.cdProdAcomp)
            .bind(QStringLiteral(":nrQtd"), qRound(a.nrQtd))  // the column counts whole side items
            .bind(QStringLiteral(":vlValor"), a.vlValor)
            .bind(QStringLiteral(":cdIteLcto"), a.cdIteLcto)
            .bind(QStringLiteral(":observacao"),
                  textoGravado(AtualizaBanco::cortaParaColuna(QStringLiteral("IteAcompanhamento"),
                                                              QStringLiteral("observacao"), a.observacao)))
            .exec();
    });
}

// Here cdProduto is the line's main product, so all side items of the line go at once. It deletes
// neither the line nor its ingredients; that is the work of CancelaIteOrcamento.
void TDaoOrcamentoDelivery::CancelaIteAcompanhamento(const QString& nrOrcamento, int cdProduto, int cdIteLcto)
{
    const int nr = numero(nrOrcamento);
    repassaComoErro([&] {
        Consulta(DModulo->Conexao)
            .sql(QStringLiteral("DELETE FROM IteAcompanhamento "
                                "WHERE nrOrcamento = :nrOrcamento AND cdProduto = :cdProduto AND cdIteLcto = :cdIteLcto"))
            .bind(QStringLiteral(":nrOrcamento"), nr)
            .bind(QStringLiteral(":cdProduto"), cdProduto)
            .bind(QStringLiteral(":cdIteLcto"), cdIteLcto)
            .exec();
    });
}

// Takes the same arguments as CancelaIteAcompanhamento but compares cdProduto with cdProdAcomp.
// Passing the main product's code here would look for it among the side items. Every row of that
// side item on the line is deleted, and the others stay.
void TDaoOrcamentoDelivery::DeletaIteAcompanhamento(const QString& nrOrcamento, int cdProduto, int cdIteLcto)
{
    const int nr = numero(nrOrcamento);
    repassaComoErro([&] {
        Consulta(DModulo->Conexao)
            .sql(QStringLiteral("DELETE FROM IteAcompanhamento "
                                "WHERE nrOrcamento = :nrOrcamento AND cdIteLcto = :cdIteLcto AND cdProdAcomp = :cdProduto"))
            .bind(QStringLiteral(":nrOrcamento"), nr)
            .bind(QStringLiteral(":cdIteLcto"), cdIteLcto)
            .bind(QStringLiteral(":cdProduto"), cdProduto)
            .exec();
    });
}
