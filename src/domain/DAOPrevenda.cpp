/*
 * Loads one pre-sale or quote as a TPrevenda with its lines. getPrevenda runs a joined statement,
 * copies the rows, and goes over them once to see whether the discount is uniform; it then fills
 * the header from the first row and builds an item from each row. The store's configuration
 * decides the order of the lines, where the unit comes from and whether lots are read. Net and
 * gross totals build up while the items are made, so the discount results depend on the order of
 * the rows.
 */
#include "domain/DAOPrevenda.h"

#include "core/DataModulo.h"
#include "domain/NEGCliente.h"
#include "domain/NEGFuncionario.h"
#include "domain/NEGLoja.h"
#include "domain/NEGProduto.h"
#include "domain/NEGUnidade.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"

#include <QSqlRecord>
#include <vector>

// Loading a document: one statement for the header and its lines; each line
// then loads its product, as a line built by code always does.

namespace {

// One row of the load, kept: the rows are read twice (the discount pass,
// then the lines).
struct LinhaCargaPrevenda {
    // A copy of the row, which stays readable after the query has moved on. A NULL, or a column
    // name the statement does not return, reads as 0 or empty text through the plain getters, so
    // use nulo where the difference matters.
    QSqlRecord r;
    QVariant valor(const QString& c) const { return r.value(c); }
    bool nulo(const QString& c) const { return r.value(c).isNull(); }
    QString texto(const QString& c) const { return r.value(c).toString(); }
    int inteiro(const QString& c) const { return r.value(c).toInt(); }
    double real(const QString& c) const { return r.value(c).toDouble(); }
    bool bit(const QString& c) const { return Consulta::bitDe(r.value(c)); }
    Moeda moeda(const QString& c) const { return Moeda::deVariant(r.value(c)); }
    QDate data(const QString& c) const { return Datas::dataDoBanco(r.value(c)); }
};

// The print order's ORDER BY, from a fixed list; any other order adds none.
QString ordemDaCargaPrevenda(int ordem)
{
    // The order affects more than printing: the discount passes in getPrevenda compare and add up
    // the rows in this sequence. Rows that tie come in whatever order the database gives.
    switch (ordem) {
    case 0: return QStringLiteral(" ORDER BY T.cdProduto");
    case 1: return QStringLiteral(" ORDER BY T.nmProduto");
    case 2: return QStringLiteral(" ORDER BY T.dsReferencia");
    case 3: return QStringLiteral(" ORDER BY T.dsPrateleira, T.nmProduto");
    case 4: return QStringLiteral(" ORDER BY I.cdIteLcto");
    default: return {};
    }
}

// The aliases separate columns that share a name, such as the product's vlPreco and the line's, or
// the two dsReferencia. The inner joins mean that a header without lines gives no row at all,
// while unit, note and customer may be missing. A second unit or note row for the same key would
// repeat lines. A NULL dsSituacao counts as active. The text ends inside its WHERE, so the caller
// can add AND conditions and then an order.
QString selectCargaPrevenda()
{
    return QStringLiteral(
        "SELECT T.nrQtdReal, T.nrQtdContab, T.dsAtivo, T.vlPreco AS precoVarejo, T.vlAtacado AS precoAtacado, "
        "T.vlPrecoNovo, T.vlAtacadoNovo, T.nrMarkup_A, T.nrMarkup_V, T.nrCustoFinal_V, T.nrCustoFinal_A, "
        "T.vlCompra, T.nmProduto, T.dsReferencia, T.cdCodigoDic AS referenciaInterna, T.tipoComposicao, "
        "T.cdFabricante, T.dsUnidade, T.dsPrateleira, T.dsProdutoNota, U.fracionado, "
        "O.cdPessoa, O.nrOrcamento, O.nrOrcamentoDia, O.dtEmissao, O.vlValor, O.nrDesconto, O.dsImpresso, "
        "O.cdCliente, O.cdLista, O.dsEmUso AS EmUso, O.cdProfissional, O.dsFormatacao AS codigoFormaPagamento, "
        "O.cdTurno, O.Conferido, O.tipoForracao, O.dsReferencia AS nrPedido, "
        "I.cdProduto, I.nrQtd, COALESCE(I.AliqIPI, 0) AS AliqIPI, I.vlPreco, I.vlDesconto, I.nrLote, "
        "I.cdpessoa AS cdFabricanteLote, I.dsServico, I.nrFatorConversao, I.dsMetragem, I.dsCFOP, I.cdAmbiente, "
        "I.descontoItem, I.itemPromocao, I.ID_Entrega, CLI.nmPessoa AS nomeCliente, M.dsMemo AS observacao "
        "FROM Orcamento O "
        "INNER JOIN IteOrcamento I ON I.nrOrcamento = O.nrOrcamento "
        "INNER JOIN Produto T ON T.cdProduto = I.cdProduto "
        "LEFT JOIN Unidade U ON U.dsUnidade = T.dsUnidade "
        "LEFT JOIN MemoOrcamento M ON M.nrOrcamento = O.nrOrcamento "
        "LEFT JOIN Pessoa CLI ON CLI.cdPessoa = O.cdCliente "
        "WHERE COALESCE(I.dsSituacao, '') NOT IN ('C', 'T') AND O.nrOrcamento = :NRORCAMENTO "
        "AND O.nrObjeto = 0");
}

// A percentage kept with four decimals, as the uniform-discount pass compares them.
qint64 percentualDaLinhaPrevenda(Moeda liquido, Moeda bruto)
{
    // Without a gross price there is nothing to divide by, so the line counts as undiscounted. Net
    // 90.00 of gross 100.00 gives 10 percent; net 0.89 of gross 0.99 gives 10.1010, which counts
    // as a different discount even if both came from 10 percent rounded to cents.
    if (bruto.zero()) return 0;
    return (Moeda::inteiro(100) - Moeda::inteiro(100).vezesReal(liquido.paraDouble() / bruto.paraDouble())).decimos();
}

// Empty, non-numeric or out-of-range text gives -1, which keeps "no list" apart from a list of
// code 0.
int inteiroOuMenosUm(const QString& texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : -1;
}

// Gives the place's description and its code, for example "Loja | 3" for code 3. A NULL,
// non-numeric or below-1 code gives empty text without a query, and so does a code with no row,
// after one.
QString localEntregaDaLinha(const QVariant& idEntrega)
{
    const int id = idEntrega.toString().trimmed().toInt();
    if (id < 1) return {};
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT descricao FROM LocalEntrega WHERE id = :codigo")).bind(QStringLiteral(":codigo"), id).exec();
    if (!q.next()) return {};
    return q.texto(QStringLiteral("descricao")) + QStringLiteral(" | ") + idEntrega.toString().trimmed();
}

// Reads the columns that repeat on each row of the document, so any row would do; getPrevenda
// passes the first.
void cabecalhoDaCargaPrevenda(TPrevenda& p, const LinhaCargaPrevenda& q)
{
    p.vendedor = TNEGFuncionario::getFuncionario(q.inteiro(QStringLiteral("cdPessoa")));
    p.Cliente = TNEGCliente::getCliente(q.inteiro(QStringLiteral("cdCliente")), false);
    p.numeroPrevenda = q.inteiro(QStringLiteral("nrOrcamento"));
    p.nrOrcamentoDia = q.inteiro(QStringLiteral("nrOrcamentoDia"));
    p.dataEmissao = q.data(QStringLiteral("dtEmissao"));
    p.dsImpresso = q.texto(QStringLiteral("dsImpresso"));
    // Anything other than 'S' counts as open, so a quote ('O') is both open and isOrcamento.
    p.prevendaAberta = p.dsImpresso != u"S";
    p.isOrcamento = p.dsImpresso == u"O";
    p.codigoFormaPagamento = q.texto(QStringLiteral("codigoFormaPagamento"));
    p.codigoDaLista = inteiroOuMenosUm(q.texto(QStringLiteral("cdLista")));
    p.observacao = q.texto(QStringLiteral("observacao"));
    p.emUso = q.texto(QStringLiteral("EmUso"));
    p.tipoForracao = q.texto(QStringLiteral("tipoForracao"));
    p.dsReferencia = q.texto(QStringLiteral("nrPedido"));
    p.conferida = q.bit(QStringLiteral("Conferido"));
    p.turno = q.texto(QStringLiteral("cdTurno"));
    p.vlValor = q.moeda(QStringLiteral("vlValor"));
    p.codigoDoProfissional = q.inteiro(QStringLiteral("cdProfissional"));
}

// The constructor receives the product code, and the row's values are then written over what it
// left. Fields skipped here under a condition keep the constructor's value.
std::shared_ptr<TItemPrevenda> linhaDaCargaPrevenda(const LinhaCargaPrevenda& q, bool unidadeDaLinha, bool usaLote)
{
    auto item = std::make_shared<TItemPrevenda>(q.inteiro(QStringLiteral("cdProduto")));
    TItemPrevenda& i = *item;
    const QString servico = q.texto(QStringLiteral("dsServico"));
    // Text typed for the line takes the place of the product's name.
    i.descricao = servico.isEmpty() ? q.texto(QStringLiteral("nmProduto")) : servico;
    i.descricaoNota = q.texto(QStringLiteral("dsProdutoNota"));
    i.nrQtdReal = q.real(QStringLiteral("nrQtdReal"));
    i.dsAtivo = q.texto(QStringLiteral("dsAtivo")) == u"S";
    i.nrQtdContab = q.real(QStringLiteral("nrQtdContab"));
    i.tipoComposicao = TTipoComposicaoProduto(q.inteiro(QStringLiteral("tipoComposicao")));
    i.referenciaFabrica = q.texto(QStringLiteral("dsReferencia"));
    i.referenciaInterna = q.texto(QStringLiteral("referenciaInterna"));
    i.codigoBarras = q.texto(QStringLiteral("cdFabricante"));
    // In this mode the unit is a new object carrying just the line's dsMetragem text, with no
    // lookup in the unit table.
    if (unidadeDaLinha) {
        i.unidade = std::make_shared<DOMUnidade::TUnidade>();
        i.unidade->unidade = q.texto(QStringLiteral("dsMetragem"));
    } else {
        i.unidade = TNEGUnidade::getUnidade(q.texto(QStringLiteral("dsUnidade")));
    }
    i.prateleira = q.texto(QStringLiteral("dsPrateleira"));
    if (usaLote) {
        if (!q.texto(QStringLiteral("nrLote")).isEmpty()) i.lote = q.texto(QStringLiteral("nrLote"));
        if (!q.texto(QStringLiteral("cdFabricanteLote")).isEmpty())
            i.cdFabricanteLote = q.inteiro(QStringLiteral("cdFabricanteLote"));
    }
    // These prices, markups and costs come from the product's row as it stands now; the prices
    // recorded on the document's line are read further down.
    i.vlPreco = q.moeda(QStringLiteral("precoVarejo"));
    i.vlPrecoNovo = q.moeda(QStringLiteral("vlPrecoNovo"));
    i.vlAtacado = q.moeda(QStringLiteral("precoAtacado"));
    i.vlAtacadoNovo = q.moeda(QStringLiteral("vlAtacadoNovo"));
    i.ValorMarkupA = q.real(QStringLiteral("nrMarkup_A"));
    i.ValorMarkupV = q.real(QStringLiteral("nrMarkup_V"));
    i.ValorCompra = q.moeda(QStringLiteral("vlCompra"));
    i.nrCustoFinal_v = q.moeda(QStringLiteral("nrCustoFinal_V"));
    i.nrCustoFinal_a = q.moeda(QStringLiteral("nrCustoFinal_A"));
    i.quantidade = q.real(QStringLiteral("nrQtd"));
    i.precoVenda = q.moeda(QStringLiteral("vlPreco"));
    // The line's vlDesconto column holds the gross unit price, not a discount amount, and vlPreco
    // holds the net one. A line of vlDesconto 10.00 and vlPreco 9.00 was sold at 10 percent off.
    i.precoBruto = q.moeda(QStringLiteral("vlDesconto"));
    const double ipi = q.real(QStringLiteral("AliqIPI"));
    // A rate of 0 or less is represented by no rate object, so any the item already had is
    // dropped.
    if (ipi <= 0) {
        i.aliquotaIPI.reset();
    } else {
        i.aliquotaIPI = std::make_shared<TAliquota>();
        i.aliquotaIPI->vlValor = ipi;
    }
    if (!q.nulo(QStringLiteral("itemPromocao"))) i.itemPromocao = q.bit(QStringLiteral("itemPromocao"));
    i.fatorConversao = q.real(QStringLiteral("nrFatorConversao"));
    i.localEntrega = localEntregaDaLinha(q.valor(QStringLiteral("ID_Entrega")));
    // the same rule as the product load
    if (!q.nulo(QStringLiteral("fracionado"))) i.isFracionado = !q.bit(QStringLiteral("fracionado"));
    return item;
}

}  // namespace

std::unique_ptr<TPrevenda> TDAOPrevenda::getPrevenda(int numeroPrevenda, bool somenteAberta, bool somentePrevenda)
{
    // Read before the statement is built, because the order is part of its text.
    const int ordem = TNEGLoja::getConfiguracaoOrdemImpressaoPreVenda();
    QString sql = selectCargaPrevenda();
    // Both filters must be added before the ORDER BY. With both flags set, neither quotes nor
    // settled documents are found.
    if (somentePrevenda) sql += QStringLiteral(" AND O.dsImpresso <> 'O'");
    if (somenteAberta) sql += QStringLiteral(" AND O.dsImpresso <> 'S'");
    sql += ordemDaCargaPrevenda(ordem);

    Consulta q(DModulo->Conexao);
    q.sql(sql).bind(QStringLiteral(":NRORCAMENTO"), numeroPrevenda).exec();
    // The rows are all copied before any item is built, since building items runs further
    // statements on the same connection.
    std::vector<LinhaCargaPrevenda> linhas;
    while (q.next()) linhas.push_back({q.qsql().record()});
    // Also reached when the document exists but the flags exclude it, or when all its lines are
    // cancelled.
    if (linhas.empty()) throw Erro(QStringLiteral("Pré-venda ou orçamento não encontrado."));

    // Whether the lines all carry the same discount: the first difference
    // after a non-zero percentage makes it a document of per-line discounts.
    bool descontoPorLinha = false;
    // Starting at 0 means leading undiscounted lines do not count as a difference: 0, 10, 10 stays
    // uniform, while 10, 0 or 10, 5 makes the discount per line.
    qint64 anterior = 0;
    for (const LinhaCargaPrevenda& r : linhas) {
        const qint64 atual =
            percentualDaLinhaPrevenda(r.moeda(QStringLiteral("vlPreco")), r.moeda(QStringLiteral("vlDesconto")));
        if (atual != anterior && anterior != 0) {
            descontoPorLinha = true;
            break;
        }
        anterior = atual;
    }

    const QString empresa = TNEGLoja::getFlagEmpresaConfiguracao();
    const bool unidadeDaLinha = empresa == u"RUXT" || empresa == u"FOLMEK";
    const bool usaLote = TNEGLoja::getUsarLoteConfiguracao();

    auto prevenda = std::make_unique<TPrevenda>();
    // linhas has at least one row here, as the empty case has already raised.
    cabecalhoDaCargaPrevenda(*prevenda, linhas.front());
    Moeda liquido, bruto;
    for (const LinhaCargaPrevenda& r : linhas) {
        std::shared_ptr<TItemPrevenda> item = linhaDaCargaPrevenda(r, unidadeDaLinha, usaLote);
        liquido += item->precoVenda.vezesReal(item->quantidade, 2);
        bruto += item->precoBruto.vezesReal(item->quantidade, 2);
        // A descontoItem stored on the line overrules the guess made from the percentages. The
        // value also carries over to the following rows until another one has descontoItem filled.
        if (!r.nulo(QStringLiteral("descontoItem"))) descontoPorLinha = r.bit(QStringLiteral("descontoItem"));
        // Worked out again at each such line from the totals so far, so the last one sets the
        // final figure. Two units at gross 10.00 and net 9.00 give 18.00 over 20.00, that is 10
        // percent. The totals include per-line discounted rows too, though those do not update the
        // percentage.
        if (!descontoPorLinha)
            prevenda->descontoPercentual =
                bruto.zero() ? 0.0 : (1.0 - liquido.paraDouble() / bruto.paraDouble()) * 100.0;
        // With a uniform discount no line is marked. Otherwise a line is marked outright unless
        // itemPromocao is set; then it needs the product to be in promotion now, or a gross price
        // above the net, such as 10.00 against 8.00.
        if (!descontoPorLinha)
            item->Promocao_desconto_Item = false;
        else if (!item->itemPromocao)
            item->Promocao_desconto_Item = true;
        else
            item->Promocao_desconto_Item = TNEGProduto::VerificaSeProdutoEstaEmPromocao(item->cdProduto)
                                           || item->precoBruto > item->precoVenda;
        // The move empties item, so this must stay the last use of it in the loop.
        prevenda->itens.push_back(std::move(item));
    }
    return prevenda;
}
