/*
 * Turns the values of a settlement into rows of the sale, receipt, cash and bank tables and into
 * updates of the order and the stock. The writers are free functions without state of their own;
 * what ties them together is the connection, which carries the caller's transaction. TBaixaEstoque
 * is the exception: it gathers quantities in memory and changes Produto only in grava, so the
 * sequence is adiciona for each product sold, then adicionaComponentes, then grava.
 * GravaCabecalhoRecibo answers the number that the receipt's lines carry, so it has to run before
 * GravaItemRecibo.
 */
#include "orders/LancamentoVenda.h"

#include "core/RelogioEstacao.h"
#include "orders/CodigosPedido.h"
#include "platform/Consulta.h"
#include "platform/Datas.h"
#include "platform/Dialeto.h"
#include "schema/LarguraColuna.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace {

// One null value, typed as text, that stands for NULL whether the column takes an integer, a text
// or a date.
const QVariant kNuloVenda = QVariant(QMetaType::fromType<QString>());

// A present 0 is written as 0; only an absent value becomes NULL.
QVariant inteiroOuNulo(const std::optional<int>& v)
{
    return v ? QVariant(*v) : kNuloVenda;
}

// Tests isNull, not isEmpty: a QString never assigned becomes NULL, while an empty but non-null
// text is stored as an empty text.
QVariant textoOuNulo(const QString& s)
{
    return s.isNull() ? kNuloVenda : QVariant(s);
}

// A default-constructed QDate is invalid, so a date field the caller leaves unset ends up as NULL.
QVariant dataOuNulo(const QDate& d)
{
    return d.isValid() ? Datas::paraBanco(d) : kNuloVenda;
}

// The amount goes to bind as a Moeda rather than as a QVariant built here, so the NULL case needs
// a call of its own. An amount of zero is still written as zero.
void ligaMoedaOuNulo(Consulta& q, const QString& nome, const std::optional<Moeda>& v)
{
    if (v) q.bind(nome, *v);
    else q.bindNulo(nome);
}

// Stock quantities keep six decimals: a decrease travels rounded to them, so
// both engines subtract the same number.
constexpr qint64 kMilionesimosEstoque = 1000000;

// Rounds to the nearest millionth, halves away from zero: 0.25 gives 250000 and a third gives
// 333333. The quantity must be finite and below about 9.2e12, or the result does not fit a qint64.
qint64 milionesimosDeEstoque(double quantidade)
{
    return std::llround(quantidade * double(kMilionesimosEstoque));
}

}  // namespace

void GravaDocumentoVenda(const QSqlDatabase& db, const TDocumentoVenda& d)
{
    // The placeholder :dtEmissao stands twice in the VALUES list and is bound once, so the issue
    // date and the effective date cannot differ.
    Consulta(db)
        .sql(QStringLiteral(
            "INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, cdTipo, dsUF, vlAcrescimo, dtEmissao, "
            "Dt_Efefiva_E_S, nrParcelas, vlValor, vlDesconto, dsflag, vlFrete, cdConvenio, CDTIPOCARTAO, cdComissao) "
            "VALUES (:dsLancamento, :cdPessoa, 'F', 6, 'SE', 0, :dtEmissao, :dtEmissao, :nrParcelas, :vlValor, "
            ":vlDesconto, 1, :vlFrete, :cdConvenio, :CDTIPOCARTAO, :cdComissao)"))
        .bind(QStringLiteral(":dsLancamento"), d.dsLancamento)
        .bind(QStringLiteral(":cdPessoa"), d.cdPessoa)
        .bind(QStringLiteral(":dtEmissao"), dataOuNulo(d.dtEmissao))
        .bind(QStringLiteral(":nrParcelas"), d.nrParcelas)
        .bind(QStringLiteral(":vlValor"), d.vlValor)
        .bind(QStringLiteral(":vlDesconto"), d.vlDesconto)
        .bind(QStringLiteral(":vlFrete"), d.vlFrete)
        .bind(QStringLiteral(":cdConvenio"), inteiroOuNulo(d.cdConvenio))
        .bind(QStringLiteral(":CDTIPOCARTAO"), inteiroOuNulo(d.cdTipoCartao))
        .bind(QStringLiteral(":cdComissao"), inteiroOuNulo(d.cdComissao))
        .exec();
}

void GravaItemVenda(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa, const TItemVenda& i)
{
    // Goes through the list version so that a single line gets the same statement and the same
    // rounding of its quantity.
    GravaItensVenda(db, dsLancamento, cdPessoa, {i});
}

void GravaItensVenda(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa, const QList<TItemVenda>& itens)
{
    if (itens.isEmpty()) return;
    Consulta q(db);
    q.sql(QStringLiteral(
        "INSERT INTO IteLcto (cdIteLcto, cdProduto, dsLancamento, cdPessoa, dsStatus, vlUnitario, nrQtd, "
        "nrNumeroItem, nrValorDesconto, vlUnitario_Bruto) VALUES (:cdIteLcto, :cdProduto, :dsLancamento, "
        ":cdPessoa, 'F', :vlUnitario, :nrQtd, :nrNumeroItem, 0, :vlUnitario_Bruto)"));
    // Each turn binds every placeholder again, so nothing of the previous line carries over. The
    // quantity goes to millionths and back, which makes the number recorded here the same one
    // TBaixaEstoque::adiciona derives from that quantity.
    for (const TItemVenda& i : itens)
        q.bind(QStringLiteral(":cdIteLcto"), i.cdIteLcto)
            .bind(QStringLiteral(":cdProduto"), i.cdProduto)
            .bind(QStringLiteral(":dsLancamento"), dsLancamento)
            .bind(QStringLiteral(":cdPessoa"), cdPessoa)
            .bind(QStringLiteral(":vlUnitario"), i.vlUnitario)
            .bind(QStringLiteral(":nrQtd"), double(milionesimosDeEstoque(i.nrQtd)) / double(kMilionesimosEstoque))
            .bind(QStringLiteral(":nrNumeroItem"), i.nrNumeroItem)
            .bind(QStringLiteral(":vlUnitario_Bruto"), i.vlUnitarioBruto)
            .exec();
}

// An order without a progress row is no error: the update then matches nothing. hrChegada receives
// the time of day only, without the date.
void FinalizaAndamentoPedido(const QSqlDatabase& db, int nrOrcamento)
{
    Consulta(db)
        .sql(QStringLiteral("UPDATE AndamentoPedido SET dsStatus = :dsStatus, hrChegada = :hrChegada "
                            "WHERE nrOrcamento = :nrOrcamento"))
        .bind(QStringLiteral(":dsStatus"), AndamentoPedido::Finalizado)
        .bind(QStringLiteral(":hrChegada"), Datas::hora(RelogioEstacao::agora().time()))
        .bind(QStringLiteral(":nrOrcamento"), nrOrcamento)
        .exec();
}

// The line stays in the table and only its situation changes. Both keys are needed, since
// cdIteLcto numbers the lines within one order.
void CancelaItemPedido(const QSqlDatabase& db, int nrOrcamento, int cdIteLcto)
{
    Consulta(db)
        .sql(QStringLiteral("UPDATE IteOrcamento SET dsSituacao = 'C' WHERE nrOrcamento = :nrOrcamento "
                            "AND cdIteLcto = :cdIteLcto"))
        .bind(QStringLiteral(":nrOrcamento"), nrOrcamento)
        .bind(QStringLiteral(":cdIteLcto"), cdIteLcto)
        .exec();
}

// Entries are appended, never merged: a product sold on two lines stays two entries and is lowered
// twice by grava.
void TBaixaEstoque::adiciona(int cdProduto, double quantidade)
{
    m_saidas.append({cdProduto, milionesimosDeEstoque(quantidade)});
}

// Call it once, after the last product sold was added. It expands everything gathered so far, so a
// second call would add the same components again and expand the components as well.
void TBaixaEstoque::adicionaComponentes(const QSqlDatabase& db)
{
    // Repeated products are dropped only from the query; each gathered entry is still expanded
    // below.
    QList<int> produtos;
    for (const Saida& s : std::as_const(m_saidas))
        if (!produtos.contains(s.cdProduto)) produtos.append(s.cdProduto);
    // Without products the query would contain IN (), which PostgreSQL rejects.
    if (produtos.isEmpty()) return;

    QStringList marcas;
    // One placeholder for each distinct product, :p0, :p1 and so on: the codes are bound, and only
    // the marks enter the SQL text.
    for (qsizetype i = 0; i < produtos.size(); ++i) marcas << QStringLiteral(":p%1").arg(i);
    Consulta q(db);
    q.sql(QStringLiteral("SELECT cdProduto, cdProdFormula, nrQtd FROM Formula WHERE cdProduto IN (%1) "
                         "ORDER BY cdProduto, cdProdFormula")
              .arg(marcas.join(u',')));
    for (qsizetype i = 0; i < produtos.size(); ++i) q.bind(marcas[i], produtos[i]);
    q.exec();
    QHash<int, QList<Saida>> porProduto;  // a product's components, each with its share of one unit
    while (q.next())
        porProduto[q.inteiro(QStringLiteral("cdProduto"))].append(
            {q.inteiro(QStringLiteral("cdProdFormula")), milionesimosDeEstoque(q.real(QStringLiteral("nrQtd")))});

    // adiciona appends to m_saidas, which can invalidate iterators over it, so the loop walks a
    // copy. The copy also limits the expansion to one level: a component with a formula of its own
    // is not broken down further.
    const QList<Saida> linhas = m_saidas;
    for (const Saida& linha : linhas) {
        // value answers an empty list for a product without a formula, so such an entry adds
        // nothing.
        for (const Saida& c : porProduto.value(linha.cdProduto)) {
            // Both factors are in millionths, hence the two divisions. Two units sold (2000000)
            // with a share of 0.15 (150000) give 3e11, then 300000, then 0.3, which adiciona
            // stores as 300000. The product is taken in double because in qint64 5000 units times
            // a share of 2000 would already overflow.
            const double quantidade = double(linha.milionesimos) * double(c.milionesimos)
                / double(kMilionesimosEstoque) / double(kMilionesimosEstoque);
            adiciona(c.cdProduto, quantidade);
        }
    }
}

// The gathered entries are left in place, so a second call would lower the stock again.
void TBaixaEstoque::grava(const QSqlDatabase& db) const
{
    QList<Saida> ordem = m_saidas;
    // The stable sort keeps the entries of one product in the order they were added, which can
    // matter because the stock is rounded after each of them.
    std::stable_sort(ordem.begin(), ordem.end(),
                     [](const Saida& a, const Saida& b) { return a.cdProduto < b.cdProduto; });
    if (ordem.isEmpty()) return;
    Consulta q(db);
    // Rounding after each decrease means entries cannot be merged without changing the outcome: a
    // stock of 10 lowered twice by 0.0004 stays 10.000, while 0.0008 at once would leave 9.999.
    q.sql(QStringLiteral("UPDATE Produto SET nrQtdReal = ROUND(nrQtdReal - :nrQtdReal, 3) WHERE cdProduto = :cdProduto"));
    for (const Saida& s : ordem)
        q.bind(QStringLiteral(":nrQtdReal"), double(s.milionesimos) / double(kMilionesimosEstoque))
            .bind(QStringLiteral(":cdProduto"), s.cdProduto)
            .exec();
}

// A null dsObservacao skips the cut and is stored as NULL; other notes are shortened to the
// column's width first. Either date may be left unset and is then NULL.
void GravaParcela(const QSqlDatabase& db, const TParcelaVenda& p)
{
    Consulta(db)
        .sql(QStringLiteral(
            "INSERT INTO Parcela (dsLancamento, cdPessoa, dsStatus, nrParcelas, dsDocumento, vlValor, dtVencimento, "
            "vlAmortizado, dtPagamento, vlAcrescimo, vlDesconto, dsObservacao) VALUES (:dsLancamento, :cdPessoa, "
            ":dsStatus, :nrParcelas, :dsDocumento, :vlValor, :dtVencimento, :vlAmortizado, :dtPagamento, "
            ":vlAcrescimo, :vlDesconto, :dsObservacao)"))
        .bind(QStringLiteral(":dsLancamento"), p.dsLancamento)
        .bind(QStringLiteral(":cdPessoa"), p.cdPessoa)
        .bind(QStringLiteral(":dsStatus"), p.dsStatus)
        .bind(QStringLiteral(":nrParcelas"), p.nrParcelas)
        .bind(QStringLiteral(":dsDocumento"), p.dsDocumento)
        .bind(QStringLiteral(":vlValor"), p.vlValor)
        .bind(QStringLiteral(":dtVencimento"), dataOuNulo(p.dtVencimento))
        .bind(QStringLiteral(":vlAmortizado"), p.vlAmortizado)
        .bind(QStringLiteral(":dtPagamento"), dataOuNulo(p.dtPagamento))
        .bind(QStringLiteral(":vlAcrescimo"), p.vlAcrescimo)
        .bind(QStringLiteral(":vlDesconto"), p.vlDesconto)
        .bind(QStringLiteral(":dsObservacao"),
              textoOuNulo(p.dsObservacao.isNull()
                              ? QString()
                              : cortaParaColuna(QStringLiteral("Parcela"), QStringLiteral("dsObservacao"),
                                                p.dsObservacao)))
        .exec();
}

// dtEfetiva carries a time as well, so it is tested in place instead of through dataOuNulo, which
// takes dates only. An absent cdTurno and a null cdCaixa become NULL, while the other texts are
// bound as they come.
void GravaCaixa(const QSqlDatabase& db, const TCaixaVenda& c)
{
    Consulta(db)
        .sql(QStringLiteral(
            "INSERT INTO Caixa (dsLancamento, cdPessoa, dtEfetiva, dsStatus, cdPessoa_1, dtData, nrRecibo, vlValor, "
            "dsDeb_Cred, dsExtenso, dsCaixa, cdTurno, cd_Caixa, dsFlag) VALUES (:dsLancamento, :cdPessoa, "
            ":dtEfetiva, :dsStatus, :cdPessoa_1, :dtData, :nrRecibo, :vlValor, :dsDeb_Cred, :dsExtenso, :dsCaixa, "
            ":cdTurno, :cd_Caixa, :dsFlag)"))
        .bind(QStringLiteral(":dsLancamento"), c.dsLancamento)
        .bind(QStringLiteral(":cdPessoa"), c.cdPessoa)
        .bind(QStringLiteral(":dtEfetiva"), c.dtEfetiva.isValid() ? Datas::paraBanco(c.dtEfetiva) : kNuloVenda)
        .bind(QStringLiteral(":dsStatus"), c.dsStatus)
        .bind(QStringLiteral(":cdPessoa_1"), c.cdPessoa_1)
        .bind(QStringLiteral(":dtData"), dataOuNulo(c.dtData))
        .bind(QStringLiteral(":nrRecibo"), c.nrRecibo >= 1 ? QVariant(c.nrRecibo) : kNuloVenda)
        .bind(QStringLiteral(":vlValor"), c.vlValor)
        .bind(QStringLiteral(":dsDeb_Cred"), c.dsDebCred)
        .bind(QStringLiteral(":dsExtenso"), c.dsExtenso)
        .bind(QStringLiteral(":dsCaixa"), c.dsCaixa)
        .bind(QStringLiteral(":cdTurno"), inteiroOuNulo(c.cdTurno))
        .bind(QStringLiteral(":cd_Caixa"), textoOuNulo(c.cdCaixa))
        .bind(QStringLiteral(":dsFlag"), c.dsFlag)
        .exec();
}

int GravaCabecalhoRecibo(const QSqlDatabase& db, int cdPessoa, const QDate& dtEmissao, int cdPessoa_1, Moeda vlValor)
{
    // RETURNING brings the generated number back from the insert itself, so no second query can
    // pick up a receipt that another workstation has just added.
    const int numero = Consulta(db)
                           .sql(QStringLiteral("INSERT INTO Recibo (cdPessoa, dtEmissao, cdPessoa_1, vlValor) "
                                               "VALUES (:cdPessoa, :dtEmissao, :cdPessoa_1, :vlValor) RETURNING idRecibo"))
                           .bind(QStringLiteral(":cdPessoa"), cdPessoa)
                           .bind(QStringLiteral(":dtEmissao"), dataOuNulo(dtEmissao))
                           .bind(QStringLiteral(":cdPessoa_1"), cdPessoa_1)
                           .bind(QStringLiteral(":vlValor"), vlValor)
                           .execEscalar()
                           .toInt();
    // The answer is thus never 0, a number that GravaCaixa and GravaMovimentoConta would write as
    // NULL, meaning no receipt.
    return numero == 0 ? 1 : numero;
}

void GravaItemRecibo(const QSqlDatabase& db, const TItemRecibo& i)
{
    Consulta q(db);
    q.sql(QStringLiteral(
            "INSERT INTO IteRecibo (nrRecibo, dsLancamento, dsDocumento, vlpagamento, dtEmissao_Doc, "
            "dtVencimento_Doc, vlValorParcela, vlAcrescimo, vlDesconto) VALUES (:nrRecibo, :dsLancamento, "
            ":dsDocumento, :vlpagamento, :dtEmissao_Doc, :dtVencimento_Doc, :vlValorParcela, :vlAcrescimo, "
            ":vlDesconto)"))
        .bind(QStringLiteral(":nrRecibo"), i.nrRecibo)
        .bind(QStringLiteral(":dsLancamento"), i.dsLancamento)
        .bind(QStringLiteral(":dsDocumento"), i.dsDocumento)
        .bind(QStringLiteral(":vlpagamento"), i.vlPagamento)
        .bind(QStringLiteral(":dtEmissao_Doc"), dataOuNulo(i.dtEmissaoDoc))
        .bind(QStringLiteral(":dtVencimento_Doc"), dataOuNulo(i.dtVencimentoDoc));
    // The statement is kept in q because the helper binds on it by reference. These three must be
    // bound before exec, and an absent amount stays distinct from an amount of zero.
    ligaMoedaOuNulo(q, QStringLiteral(":vlValorParcela"), i.vlValorParcela);
    ligaMoedaOuNulo(q, QStringLiteral(":vlAcrescimo"), i.vlAcrescimo);
    ligaMoedaOuNulo(q, QStringLiteral(":vlDesconto"), i.vlDesconto);
    q.exec();
}

int GravaMovimentoConta(const QSqlDatabase& db, const TMovimentoConta& m)
{
    // The lock comes before the largest key is read. Otherwise two settlements could both read 41
    // and both try to insert 42.
    Dialeto::travaTabela(db, QStringLiteral("MovConta"));
    // MAX over an empty table is NULL; COALESCE turns it into 0, so the first key is 1.
    const int chave =
        Consulta(db).sql(QStringLiteral("SELECT COALESCE(MAX(cdlancto), 0) + 1 FROM MovConta")).execEscalar().toInt();
    Consulta(db)
        .sql(QStringLiteral("INSERT INTO MovConta (cdlancto, nrConta, dtdata, dstipo, vlValor, dsCheque, dsHistorico, "
                            "nrRecibo) VALUES (:cdlancto, :nrConta, :dtdata, :dstipo, :vlValor, :dsCheque, "
                            ":dsHistorico, :nrRecibo)"))
        .bind(QStringLiteral(":cdlancto"), chave)
        .bind(QStringLiteral(":nrConta"), m.nrConta)
        .bind(QStringLiteral(":dtdata"), dataOuNulo(m.dtData))
        .bind(QStringLiteral(":dstipo"), m.dsTipo)
        .bind(QStringLiteral(":vlValor"), m.vlValor)
        .bind(QStringLiteral(":dsCheque"), m.dsCheque)
        .bind(QStringLiteral(":dsHistorico"), m.dsHistorico)
        .bind(QStringLiteral(":nrRecibo"), m.nrRecibo >= 1 ? QVariant(m.nrRecibo) : kNuloVenda)
        .exec();
    return chave;
}
