/*
 * Saves pre-sales, quotes, NFe and transfers, checks discounts and stock, and computes document
 * totals. The three saves share TDAOPrevenda::inserirPrevenda and the error wrapper; only
 * inserirPrevenda here adds an audit row, which for a quote takes its value from getTotalBruto.
 * The checks read their switches from the store's configuration and throw at the first line that
 * fails. The totals work on the items in memory and round at different moments, so two of them
 * need not agree to the cent.
 */
#include "domain/NEGPrevenda.h"

#include "domain/NEGFornecedor.h"
#include "domain/NEGLoja.h"
#include "platform/Erros.h"

#include <cmath>

namespace {

// Compared in capitals, so the letter case of the configured flag does not matter.
bool instalacaoDruventalOld() { return TNEGLoja::getFlagEmpresaConfiguracao().toUpper() == u"DRUVENTAL_OLD"; }

// The IPI of a line at four decimals: rate % × quantity × net price.
Moeda ipiDaLinhaPrevenda(const TItemPrevenda& i)
{
    // Callers check aliquotaIPI for null first, since it is dereferenced here. A rate of 10 on 3
    // units at 20.00 gives the factor 3 × 10 / 100 = 0.3 and an IPI of 6.00.
    return i.precoVenda.vezesReal(i.quantidade * i.aliquotaIPI->vlValor / 100.0);
}

// Runs a save, every error carried under the operation's own sentence.
template <class F>
void salvaComMotivoPrevenda(const QString& frase, F&& f)
{
    try {
        f();
    } catch (const Erro& e) {
        throw Erro(frase + QChar(13) + e.texto());
    } catch (const std::exception& e) {
        // Standard exceptions leave as Erro too, so a caller can handle both kinds with one catch.
        throw Erro(frase + QChar(13) + QString::fromUtf8(e.what()));
    }
}

// A quote records its discount percentage and gross total; a pre-sale leaves the document text
// empty and the value 0, and carries the hidden-discount flag inside the event text.
void auditoriaPrevenda(const TPrevenda& p)
{
    QString evento;
    QString documento;
    double valor = 0.0;
    if (p.isOrcamento) {
        evento = p.isAlteracao ? QStringLiteral("Alteração de Orcamento") : QStringLiteral("Inclusão de Orcamento");
        documento = QStringLiteral("Desc ") + Moeda::deDouble(p.descontoPercentual).formata(2, false);
        valor = TNEGPrevenda::getTotalBruto(p).paraDouble();
    } else {
        evento = (p.isAlteracao ? QStringLiteral("Alteração PreVenda(Ocultar desconto:")
                                : QStringLiteral("Inclusão PreVenda(Ocultar desconto:"))
                 + p.isDescontoOculto + QStringLiteral(")");
    }
    // An alteration is logged under its authoriser, whose presence inserirPrevenda has already
    // checked; a new document is logged under its seller, who must be set.
    const int usuario = p.isAlteracao ? p.Autorizador->codigo : p.vendedor->codigo;
    TNEGLoja::SalvaLogEventos(evento, QString::number(p.numeroPrevenda), documento, valor, usuario, QStringLiteral("16"));
}

// Percentages compared at four decimals, past the noise of a derived one.
qint64 decimosDePercentual(double v) { return std::llround(v * 10000.0); }

}  // namespace

void TNEGPrevenda::inserirPrevenda(const TPrevenda& prevenda, bool baixarEstoque)
{
    salvaComMotivoPrevenda(QStringLiteral("Não foi possível salvar esta Pré Venda \\ Orçamento!"), [&] {
        // the audit row names who authorised an alteration: without one it would name nobody
        if (prevenda.isAlteracao && !prevenda.Autorizador) throw Erro(QStringLiteral("Autorizador não informado."));
        TDAOPrevenda::inserirPrevenda(prevenda, true, baixarEstoque);
        // Comes after the document, so a save that fails writes no audit row.
        auditoriaPrevenda(prevenda);
    });
}

void TNEGPrevenda::inserirNFe(const TPrevenda& prevenda)
{
    salvaComMotivoPrevenda(QStringLiteral("Não foi possível salvar esta NFe!"),
                           [&] { TDAOPrevenda::inserirPrevenda(prevenda, true, false); });
}

void TNEGPrevenda::inserirTransferencia(const TPrevenda& prevenda)
{
    salvaComMotivoPrevenda(QStringLiteral("Não foi possível salvar esta transferência!"),
                           [&] { TDAOPrevenda::inserirPrevenda(prevenda, true, false); });
}

bool TNEGPrevenda::validarDescontoNosProdutos(const TPrevenda& prevenda)
{
    return validarDescontoNosProdutos(prevenda, prevenda.descontoPercentual);
}

bool TNEGPrevenda::validarDescontoNosProdutos(const TPrevenda& prevenda, double desconto)
{
    if (!TNEGLoja::getConfiguracaoLimitarDescontoFornecedor()) return true;
    // Code 0 stands for a document without a customer in the limit lookup.
    const int cliente = prevenda.Cliente ? prevenda.Cliente->codigo : 0;
    for (const auto& item : prevenda.itens) {
        const double limite = TNEGFornecedor::GetLimiteDescontoFornecedor(cliente, item->cdProduto);
        // A discount equal to the limit passes. With a limit of 10, a discount of 10.0001 compares
        // 100000 with 100001 and is refused.
        if (decimosDePercentual(limite) < decimosDePercentual(desconto))
            throw Erro(QStringLiteral("Desconto Máx definido pelo fornecedor é de ") + Moeda::deDouble(limite).formata(2, false)
                       + QStringLiteral("% no produto: ") + item->descricao);
    }
    return true;
}

bool TNEGPrevenda::validarEstoqueSuficiente(const TPrevenda& prevenda)
{
    if (TNEGLoja::getConfiguracaoVenderComEstoqueNegativo()) return true;
    // Both sides are compared in whole millionths, so a quantity summed as 0.1 + 0.2 still passes
    // against a stock of 0.3 despite binary noise.
    for (const auto& item : prevenda.itens)
        if (std::llround(item->nrQtdReal * 1000000.0) < std::llround(item->quantidade * 1000000.0))
            throw Erro(QStringLiteral("O produto ") + item->descricao + QStringLiteral(" não possui estoque suficiente!"));
    // Reservations are looked at only after every line has passed the stock test, so a shortage on
    // the last line is reported before a reservation on the first.
    if (!TNEGLoja::getConfiguracaoDestacarItensOcupadosPreVenda()) return true;
    for (const auto& item : prevenda.itens)
        if (!TDAOPrevenda::validarQuantidadeSuficienteParaPrevendas(prevenda, item->cdProduto, item->quantidade))
            throw Erro(QStringLiteral("O produto ") + item->descricao
                       + QStringLiteral(" já está reservado por outra(s) prevenda(s), \r\n"
                                        "clique sobre o produto para obter mais detalhes."));
    return true;
}

Moeda TNEGPrevenda::getTotalBruto(const TPrevenda& prevenda)
{
    // A document without a customer is counted at the retail price.
    const bool atacado = prevenda.Cliente && prevenda.Cliente->isAtacado;
    Moeda total;
    for (const auto& item : prevenda.itens)
        total += (atacado ? item->vlAtacado : item->vlPreco).vezesReal(item->quantidade);
    return total;
}

Moeda TNEGPrevenda::getTotalLiquido(const TPrevenda& prevenda)
{
    Moeda total;
    // Rounding after each line is part of the result: two lines worth 0.004 each give 0.00, while
    // rounding only the finished sum would give 0.01.
    for (const auto& item : prevenda.itens)
        total = (total + item->precoVenda.vezesReal(item->quantidade)).arredondado(2);
    // The IPI joins after the loop and is not rounded line by line; only the final rounding brings
    // it to cents.
    if (instalacaoDruventalOld())
        for (const auto& item : prevenda.itens)
            if (item->aliquotaIPI) total += ipiDaLinhaPrevenda(*item);
    return total.arredondado(2);
}

Moeda TNEGPrevenda::getTotalIPILiquido(const TPrevenda& prevenda)
{
    if (!instalacaoDruventalOld()) return {};
    Moeda total;
    // Here each line's IPI is rounded before it is added, so the sum can differ by cents from the
    // IPI contained in getTotalLiquido.
    for (const auto& item : prevenda.itens)
        if (item->aliquotaIPI) total += ipiDaLinhaPrevenda(*item).arredondado(2);
    return total.arredondado(2);
}

Moeda TNEGPrevenda::GetValorItensComPromocao(const TPrevenda& prevenda)
{
    Moeda total;
    for (const auto& item : prevenda.itens)
        if (item->Promocao_desconto_Item) total += item->precoBruto.vezesReal(item->quantidade);
    return total;
}

Moeda TNEGPrevenda::GetValorItensSemPromocao(const TPrevenda& prevenda)
{
    Moeda total;
    // Takes exactly the lines GetValorItensComPromocao leaves out; vezesReal gets an explicit 2
    // here, which the other sum does not pass.
    for (const auto& item : prevenda.itens)
        if (!item->Promocao_desconto_Item) total += item->precoBruto.vezesReal(item->quantidade, 2);
    return total;
}
