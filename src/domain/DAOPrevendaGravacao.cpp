/*
 * Saves a pre-sale or quote as one header row, an optional memo and numbered lines, and later
 * deletes it, removes items, recomputes its total or marks its printing as confirmed. Inserting
 * validates the document first, then writes header, memo and lines in that order, lowering stock
 * line by line when asked. The helpers turn unset values into typed NULLs and decide which text
 * columns a line fills. Later changes work directly on the stored rows, so removing an item leaves
 * the header total as it was until recalculaValorTotal runs.
 */
#include "domain/DAOPrevenda.h"

#include "core/DataModulo.h"
#include "core/FuncoesTexto.h"
#include "core/RelogioServidor.h"
#include "domain/ConfiguracaoPrevenda.h"
#include "domain/NEGLoja.h"
#include "domain/NEGPrevenda.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"

#include <cmath>

// Writing a document and the changes made to one afterwards.

namespace {

// Values below the minimum are stored as NULL: with a minimum of 1, 0 becomes NULL and 7 stays 7.
// The null variant carries the int type, so the parameter still has a type when it is bound.
QVariant inteiroOuNuloPrevenda(int valor, int minimo)
{
    return valor < minimo ? QVariant(QMetaType::fromType<int>()) : QVariant(valor);
}

// Empty text is stored as NULL, again with its type kept for the binding.
QVariant textoOuNuloPrevenda(const QString& texto)
{
    return texto.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(texto);
}

// What the line's text columns hold in this installation.
enum class TextoLinhaPrevenda { Nenhum, Descricao, DescricaoEUnidade };

// The company code is tested first and the CNPJ list is consulted only when no code matched, so a
// listed CNPJ cannot change the answer for a company that has its own rule.
TextoLinhaPrevenda textoDasLinhasPrevenda(const QString& empresa, const QString& cnpj)
{
    if (empresa == u"WOBRAL") return TextoLinhaPrevenda::Descricao;
    if (empresa == u"RUXT" || empresa == u"SOLFIRKA" || empresa == u"FOLMEK"
        || ConfiguracaoPrevenda::contem(ConfiguracaoPrevenda::CnpjTextoServico, cnpj))
        return TextoLinhaPrevenda::DescricaoEUnidade;
    return TextoLinhaPrevenda::Nenhum;
}

// Dereferences vendedor and Cliente without a test, so inserirPrevenda must have checked both
// before calling. dsImpresso separates the two kinds of document: 'O' for a quote and 'N' for a
// pre-sale, and the stock check counts only 'N' as reserved. nrDesconto starts at 0, so a later
// recalculaValorTotal takes nothing off unless that column has been changed since.
void insereCabecalhoPrevenda(const TPrevenda& p)
{
    Consulta(DModulo->Conexao)
        .sql(QStringLiteral(
            "INSERT INTO Orcamento (nrOrcamento, cdPessoa, dsFlag, vlTaxaEntrega, dtEmissao, nrDesconto, dsImpresso, "
            "cdCliente, vlValor, cdProfissional, dsFormatacao, hrHora, simplesRemessa, dsLancamento_1, cdLista, "
            "tipoForracao, nrOrcamentoDia, cdTurno, Conferido, vlIPI, dsVendaWeb, dsReferencia, dsFPagamento, "
            "nrObjeto) VALUES (:nrOrcamento, :cdPessoa, 'C', :vlTaxaEntrega, :dtEmissao, 0, :dsImpresso, "
            ":cdCliente, :vlValor, :cdProfissional, :dsFormatacao, :hrHora, :simplesRemessa, NULL, :cdLista, "
            ":tipoForracao, :nrOrcamentoDia, :cdTurno, :Conferido, :vlIPI, :dsVendaWeb, :dsReferencia, "
            ":dsFPagamento, 0)"))
        .bind(QStringLiteral(":nrOrcamento"), p.numeroPrevenda)
        .bind(QStringLiteral(":cdPessoa"), p.vendedor->codigo)
        .bind(QStringLiteral(":vlTaxaEntrega"), p.vlTaxaEntrega)
        .bind(QStringLiteral(":dtEmissao"), p.dataEmissao)
        .bind(QStringLiteral(":dsImpresso"), p.isOrcamento ? QStringLiteral("O") : QStringLiteral("N"))
        .bind(QStringLiteral(":cdCliente"), p.Cliente->codigo)
        .bind(QStringLiteral(":vlValor"), TNEGPrevenda::getTotalLiquido(p))
        .bind(QStringLiteral(":cdProfissional"), inteiroOuNuloPrevenda(p.codigoDoProfissional, 1))
        .bind(QStringLiteral(":dsFormatacao"), textoOuNuloPrevenda(p.codigoFormaPagamento))
        .bind(QStringLiteral(":hrHora"), RelogioServidor::agora())
        .bind(QStringLiteral(":simplesRemessa"), p.simplesRemessa)
        .bind(QStringLiteral(":cdLista"), QString::number(p.codigoDaLista))
        .bind(QStringLiteral(":tipoForracao"), p.tipoForracao)
        .bind(QStringLiteral(":nrOrcamentoDia"), inteiroOuNuloPrevenda(p.nrOrcamentoDia, 1))
        .bind(QStringLiteral(":cdTurno"), textoOuNuloPrevenda(p.turno))
        .bind(QStringLiteral(":Conferido"), p.conferida)
        .bind(QStringLiteral(":vlIPI"), TNEGPrevenda::getTotalIPILiquido(p))
        .bind(QStringLiteral(":dsVendaWeb"), p.dsVendaWeb)
        .bind(QStringLiteral(":dsReferencia"), p.dsReferencia)
        .bind(QStringLiteral(":dsFPagamento"), p.parcelasCartao)
        .exec();
}

// numero becomes cdIteLcto, the key by which removerItemPrevenda later finds the line, so it must
// be unique within the document.
void insereLinhaPrevenda(const TPrevenda& p, const TItemPrevenda& i, int numero, TextoLinhaPrevenda texto,
                         bool ambientes)
{
    // Both text columns start as a typed NULL and are filled only when this installation uses
    // them. The factor starts at 1.0, which leaves a quantity unchanged when multiplied.
    QVariant servico = QVariant(QMetaType::fromType<QString>());
    QVariant metragem = servico;
    double fator = 1.0;
    if (texto != TextoLinhaPrevenda::Nenhum) servico = i.descricao;
    if (texto == TextoLinhaPrevenda::DescricaoEUnidade) {
        // An item may have no unit; the column then stays NULL while the conversion factor is
        // still taken from the item.
        if (i.unidade) metragem = i.unidade->unidade;
        fator = i.fatorConversao;
    }
    // The environment is stored only when the caller enables it and the item has one. Its code is
    // written as text, so the NULL is a text NULL too.
    const QVariant ambiente = ambientes && i.ambiente ? QVariant(QString::number(i.ambiente->codigo))
                                                      : QVariant(QMetaType::fromType<QString>());
    // localEntrega is text divided by '|', and only field 2 of it is stored as the delivery id. An
    // item without a delivery place stores NULL.
    const QVariant entrega = i.localEntrega.isEmpty() ? QVariant(QMetaType::fromType<QString>())
                                                      : QVariant(PegaCampo(i.localEntrega, QStringLiteral("|"), 2));
    // Mind the price columns: vlPreco receives the sale price and vlDesconto the gross price, not
    // a discount amount. getDescontoValor subtracts one from the other, so swapping or redefining
    // either changes its result. Cancelled items are written as well, marked 'C', and the total
    // and the stock reservation skip them by that mark.
    Consulta(DModulo->Conexao)
        .sql(QStringLiteral(
            "INSERT INTO IteOrcamento (cdIteLcto, nrOrcamento, cdpessoa, descontoItem, itemPromocao, cdProduto, "
            "nrQtd, vlPreco, dsSituacao, vlDesconto, dsServico, dsMetragem, dsCFOP, nrFatorConversao, nrLote, "
            "cdAmbiente, AliqIPI, ID_Entrega) VALUES (:cdIteLcto, :nrOrcamento, :cdpessoa, :descontoItem, "
            ":itemPromocao, :cdProduto, :nrQtd, :vlPreco, :dsSituacao, :vlDesconto, :dsServico, :dsMetragem, "
            ":dsCFOP, :nrFatorConversao, :nrLote, :cdAmbiente, :AliqIPI, :ID_Entrega)"))
        .bind(QStringLiteral(":cdIteLcto"), numero)
        .bind(QStringLiteral(":nrOrcamento"), p.numeroPrevenda)
        .bind(QStringLiteral(":cdpessoa"), i.cdFabricanteLote == 0 ? QVariant(QMetaType::fromType<int>())
                                                                   : QVariant(i.cdFabricanteLote))
        .bind(QStringLiteral(":descontoItem"), i.Promocao_desconto_Item)
        .bind(QStringLiteral(":itemPromocao"), i.itemPromocao)
        .bind(QStringLiteral(":cdProduto"), i.cdProduto)
        .bind(QStringLiteral(":nrQtd"), i.quantidade)
        .bind(QStringLiteral(":vlPreco"), i.precoVenda)
        .bind(QStringLiteral(":dsSituacao"), i.cancelado ? QStringLiteral("C") : QString(QLatin1String("")))
        .bind(QStringLiteral(":vlDesconto"), i.precoBruto)
        .bind(QStringLiteral(":dsServico"), servico)
        .bind(QStringLiteral(":dsMetragem"), metragem)
        .bind(QStringLiteral(":dsCFOP"), i.cfop)
        .bind(QStringLiteral(":nrFatorConversao"), fator)
        .bind(QStringLiteral(":nrLote"), i.lote)
        .bind(QStringLiteral(":cdAmbiente"), ambiente)
        .bind(QStringLiteral(":AliqIPI"), i.aliquotaIPI ? i.aliquotaIPI->vlValor : 0.0)
        .bind(QStringLiteral(":ID_Entrega"), entrega)
        .exec();
}

// Quantities are kept with six decimals; compared in millionths.
qint64 milionesimosPrevenda(double v) { return std::llround(v * 1000000.0); }

}  // namespace

// Returns true or throws; there is no false result. The caller must have assigned the document
// number already, because 0 is refused and no number is generated here.
bool TDAOPrevenda::inserirPrevenda(const TPrevenda& prevenda, bool atualizarNumeroPrevenda, bool baixarEstoque)
{
    Q_UNUSED(atualizarNumeroPrevenda);
    try {
        // The settings are read inside the try block, so a failure there reaches the caller with
        // the same prefix as a failed insert.
        const QString empresa = TNEGLoja::getFlagEmpresaConfiguracao();
        const QString cnpj = TNEGLoja::getCongiguracaoCNPJ();
        // The four checks come before the first INSERT, so a refused document writes nothing.
        if (!prevenda.vendedor) throw Erro(QStringLiteral("Vendedor não encontrado"));
        if (!prevenda.Cliente) throw Erro(QStringLiteral("Cliente não encontrado"));
        if (prevenda.numeroPrevenda == 0)
            throw Erro(QStringLiteral("Ocorreu um erro ao salvar a pré-venda. Motivo: Pré-Venda com número 0"));
        if (prevenda.itens.empty()) throw Erro(QStringLiteral("Pré-venda sem itens"));

        insereCabecalhoPrevenda(prevenda);
        if (!prevenda.observacao.isEmpty())
            Consulta(DModulo->Conexao)
                .sql(QStringLiteral("INSERT INTO MemoOrcamento (nrOrcamento, dsMemo) VALUES (:nrOrcamento, :dsMemo)"))
                .bind(QStringLiteral(":nrOrcamento"), prevenda.numeroPrevenda)
                .bind(QStringLiteral(":dsMemo"), prevenda.observacao)
                .exec();
        // Decided once per document, so its lines all follow the same text rule.
        const TextoLinhaPrevenda texto = textoDasLinhasPrevenda(empresa, cnpj);
        const bool ambientes = empresa == u"AMBIENTE";
        int numero = 0;
        // Lines are numbered from 1 in list order, so three items get 1, 2 and 3. The list holds
        // pointers that are dereferenced untested, so it must not contain a null one.
        for (const auto& item : prevenda.itens) {
            insereLinhaPrevenda(prevenda, *item, ++numero, texto, ambientes);
            // The subtraction happens inside the UPDATE, so it works on the stock stored at that
            // moment and not on a value read earlier. The result is rounded to three decimals: 10
            // less 0.1234 is stored as 9.877.
            if (baixarEstoque)
                Consulta(DModulo->Conexao)
                    .sql(QStringLiteral("UPDATE Produto SET nrQtdReal = ROUND(nrQtdReal - :nrQtdReal, 3) "
                                        "WHERE cdProduto = :cdProduto"))
                    .bind(QStringLiteral(":nrQtdReal"), item->quantidade)
                    .bind(QStringLiteral(":cdProduto"), item->cdProduto)
                    .exec();
        }
        return true;
    } catch (const Erro& e) {
        // Both handlers rethrow as Erro with the same prefix, so callers see one kind of error,
        // such as "Falha ao inserir pré-venda. Motivo: Cliente não encontrado".
        throw Erro(QStringLiteral("Falha ao inserir pré-venda. Motivo: ") + e.texto());
    } catch (const std::exception& e) {
        throw Erro(QStringLiteral("Falha ao inserir pré-venda. Motivo: ") + QString::fromUtf8(e.what()));
    }
}

void TDAOPrevenda::excluirPrevenda(int numeroPrevenda)
{
    // the lines go too: a later document taking the number would carry them
    for (const char* tabela : {"IteOrcamento", "MemoOrcamento", "Orcamento"}) {
        // A table name cannot be a bound parameter, so it is put into the text from the fixed list
        // above, while the document number is bound. The header goes last, after the rows that
        // refer to it.
        const QString sql = QStringLiteral("DELETE FROM %1 WHERE nrOrcamento = :NRORCAMENTO").arg(QLatin1String(tabela));
        Consulta(DModulo->Conexao).sql(sql).bind(QStringLiteral(":NRORCAMENTO"), numeroPrevenda).exec();
    }
}

// Rebuilds the header total from the stored lines, leaving out those marked 'C' or 'T', then takes
// off the header's percentage. Two units at 10.00 with nrDesconto 10 give 20.00 less 2.00, so
// 18.00 is stored.
void TDAOPrevenda::recalculaValorTotal(int numeroPrevenda)
{
    Consulta q(DModulo->Conexao);
    // The status test sits in the join condition on purpose. In the WHERE clause it would act
    // after the join, and a document whose lines are all cancelled would no longer return its
    // header row with nrDesconto.
    q.sql(QStringLiteral("SELECT I.nrQtd, I.vlPreco, O.nrDesconto FROM Orcamento O "
                         "LEFT JOIN IteOrcamento I ON I.nrOrcamento = O.nrOrcamento "
                         "AND COALESCE(I.dsSituacao, '') NOT IN ('C', 'T') WHERE O.nrOrcamento = :nrOrcamento"))
        .bind(QStringLiteral(":nrOrcamento"), numeroPrevenda)
        .exec();
    Moeda total;
    double desconto = 0.0;
    while (q.next()) {
        // The percentage belongs to the header and repeats on each row, so reading it again on
        // every pass gives the same value.
        desconto = q.real(QStringLiteral("nrDesconto"));
        // A document without counting lines still yields one row with NULL line columns; skipping
        // it leaves the total at zero.
        if (!q.nulo(QStringLiteral("nrQtd")))
            total += q.moeda(QStringLiteral("vlPreco")).vezesReal(q.real(QStringLiteral("nrQtd")));
    }
    const Moeda valor = total - total.vezesReal(desconto / 100.0);
    Consulta(DModulo->Conexao)
        .sql(QStringLiteral("UPDATE Orcamento SET vlValor = :vlValor WHERE nrOrcamento = :nrOrcamento"))
        .bind(QStringLiteral(":vlValor"), valor)
        .bind(QStringLiteral(":nrOrcamento"), numeroPrevenda)
        .exec();
}

// Works on one line only, the lowest numbered one with this product. If that line holds 2.5,
// removing 1 leaves 1.5, removing 2.5 deletes the line, and asking for 3 changes nothing and
// raises no error. Neither the header total nor the stock is adjusted here.
void TDAOPrevenda::removerItemPrevenda(int numeroPrevenda, int cdProduto, double qtd)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT cdIteLcto, nrQtd FROM IteOrcamento WHERE nrOrcamento = :nrOrcamento "
                         "AND cdProduto = :cdProduto ORDER BY cdIteLcto")
          + q.dialeto().limite(1))
        .bind(QStringLiteral(":nrOrcamento"), numeroPrevenda)
        .bind(QStringLiteral(":cdProduto"), cdProduto)
        .exec();
    if (!q.next()) return;
    const int linha = q.inteiro(QStringLiteral("cdIteLcto"));
    // Comparing in millionths lets a full removal be recognised as equal despite floating-point
    // noise, so the line is deleted and does not linger with a tiny remainder.
    const qint64 naLinha = milionesimosPrevenda(q.real(QStringLiteral("nrQtd")));
    const qint64 pedida = milionesimosPrevenda(qtd);
    if (pedida > naLinha) return;
    Consulta acao(DModulo->Conexao);
    // Only the UPDATE has a :qtd marker, so that value is bound in its branch; the two markers
    // shared by both statements are bound once afterwards.
    if (pedida == naLinha)
        acao.sql(QStringLiteral("DELETE FROM IteOrcamento WHERE nrOrcamento = :nrOrcamento AND cdIteLcto = :linha"));
    else
        acao.sql(QStringLiteral("UPDATE IteOrcamento SET nrQtd = nrQtd - :qtd "
                                "WHERE nrOrcamento = :nrOrcamento AND cdIteLcto = :linha"))
            .bind(QStringLiteral(":qtd"), qtd);
    acao.bind(QStringLiteral(":nrOrcamento"), numeroPrevenda).bind(QStringLiteral(":linha"), linha).exec();
}

void TDAOPrevenda::removerItemDoPedidoDeCompra(int numeroPrevenda, int cdProduto)
{
    // The order number must be read before the loop, since the loop deletes the LivroPedido row it
    // comes from.
    const int pedido = buscaPedidoDeCompraVinculadoAProduto(numeroPrevenda, cdProduto);
    for (const char* tabela : {"itePedComp", "LivroPedido"}) {
        // Both deletes are limited to this product, so other products on the same purchase order
        // stay.
        const QString sql =
            QStringLiteral("DELETE FROM %1 WHERE nrLancto = :nrLancto AND cdProduto = :cdProduto").arg(QLatin1String(tabela));
        Consulta(DModulo->Conexao)
            .sql(sql)
            .bind(QStringLiteral(":nrLancto"), pedido)
            .bind(QStringLiteral(":cdProduto"), cdProduto)
            .exec();
    }
}

// Sets confirmarImpressao and leaves dsImpresso alone, so a pre-sale still marked 'N' goes on
// reserving stock after the confirmation.
void TDAOPrevenda::ConfirmaImpressao(int numeroPrevenda)
{
    Consulta(DModulo->Conexao)
        .sql(QStringLiteral("UPDATE Orcamento SET confirmarImpressao = 1 WHERE nrOrcamento = :nrOrcamento"))
        .bind(QStringLiteral(":nrOrcamento"), numeroPrevenda)
        .exec();
}
