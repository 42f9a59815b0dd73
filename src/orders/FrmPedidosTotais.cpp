// The order window's totals: items, delivery fee, the table's service fee,
// subtotal, discount as an amount and as a percentage, and the net total.
// Each lives as text in its edit; every step reads the texts back and writes
// its results rounded, money to two places and the percentage to four.
#include "orders/FrmPedidos.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/DataModulo.h"
#include "domain/FrmBuscaBase.h"
#include "orders/CodigosPedido.h"
#include "orders/ValoresPedido.h"
#include "platform/Consulta.h"

#include <QLineEdit>
#include <QTableWidget>

namespace {

QString celulaTotaisPedido(const QTableWidget* grade, int linha, int coluna)
{
    const QTableWidgetItem* item = grade->item(linha, coluna);
    return item ? item->text() : QString();
}

// The code of the service product as the grid writes product codes.
QString codigoServicoPedido() { return QString::number(gCdServico); }

}  // namespace

bool TFrmPedidos::ServicoLancado(const QString& nrOrcamento) const
{
    if (nrOrcamento.trimmed().isEmpty() || deletouServico) return false;
    const QString servico = codigoServicoPedido();
    for (int linha = 0; linha < SgDados->rowCount(); ++linha)
        if (celulaTotaisPedido(SgDados, linha, ColSgDados::Codigo).trimmed() == servico) return true;
    bool numerico = false;
    const int numero = nrOrcamento.trimmed().toInt(&numerico);
    if (!numerico) return false;  // no order of that number can be on file
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT nrOrcamento FROM IteOrcamento WHERE nrOrcamento = :nrOrcamento "
                         "AND cdProduto = :cdServico"))
        .bind(QStringLiteral(":nrOrcamento"), numero)
        .bind(QStringLiteral(":cdServico"), gCdServico)
        .exec();
    return q.next();
}

void TFrmPedidos::CalculaTotais()
{
    // The lines that count: a main line (side items have no total), not the
    // service fee's, not cancelled.
    const QString servico = codigoServicoPedido();
    Moeda itens;
    for (int linha = 0; linha < SgDados->rowCount(); ++linha) {
        const QString total = celulaTotaisPedido(SgDados, linha, ColSgDados::Total);
        if (celulaTotaisPedido(SgDados, linha, ColSgDados::Descricao).isEmpty() || total.isEmpty()) continue;
        if (celulaTotaisPedido(SgDados, linha, ColSgDados::Codigo).trimmed() == servico) continue;
        if (celulaTotaisPedido(SgDados, linha, ColSgDados::Situacao) == SituacaoItem::Cancelado) continue;
        Moeda valor;
        if (Moeda::tentaTexto(total, &valor)) itens += valor;
    }
    const int opcao = RgOpcao->itemIndex();
    const Moeda taxa = opcao == OpcaoDelivery ? valorCampoPedido(EdtVlEntrega) : Moeda();

    escreveDinheiroPedido(EdtVlItens, itens);
    if (opcao != OpcaoMesa) {
        // the amount is the master value
        escreveDinheiroPedido(EdtBruto, itens + taxa);
        const Moeda total = itens - valorCampoPedido(EdtDescontoReal) + taxa;
        escreveDinheiroPedido(EdtDescontoReal, itens + taxa - total);
        escreveDinheiroPedido(EdtTotal, total);
    } else {
        // the percentage is the master value
        Moeda taxaServico;
        if (gCobrarServico) {
            if (ServicoLancado(EdtLancamento->text())) taxaServico = itens.divide(10);
            escreveDinheiroPedido(EdtTxServico, taxaServico);
        }
        const Moeda base = itens + taxaServico;
        escreveDinheiroPedido(EdtBruto, base + taxa);
        const Moeda total = base - base.percentual(valorCampoPedido(EdtDesconto)) + taxa;
        escreveDinheiroPedido(EdtTotal, total);
        escreveDinheiroPedido(EdtDescontoReal, base + taxa - total);
    }
    CalculaDescontos();
}

void TFrmPedidos::CalculaDescontos()
{
    // the fee as shown, whatever the mode
    const Moeda liquido = valorCampoPedido(EdtTotal) - valorCampoPedido(EdtVlEntrega);
    const Moeda itens = valorCampoPedido(EdtVlItens);
    if (liquido <= Moeda() || itens <= Moeda()) return;
    Moeda base = itens;
    if (gCobrarServico && !EdtLancamento->text().isEmpty() && ServicoLancado(EdtLancamento->text()))
        base = itens.divide(10) + itens;
    // 100 - net x 100 / base, rounded once
    escrevePercentualPedido(EdtDesconto, ((base - liquido) * 100).divide(base));
    // Items times the unrounded percentage over 100 is exactly what the
    // total leaves of the items: no rounding of the percentage reaches the
    // amount. With the service fee the amount stays as it was.
    if (!gCobrarServico) escreveDinheiroPedido(EdtDescontoReal, itens - liquido);
}
