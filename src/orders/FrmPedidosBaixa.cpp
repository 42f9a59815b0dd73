// The settlement panel's confirmation and cancellation: the table's single
// order, or the comandas ticked in the list, settled with the current
// payment in one transaction.
#include "orders/BaixaPedido.h"
#include "orders/FrmPedidos.h"
#include "orders/ImpressaoRecibo.h"
#include "orders/ValoresPedido.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/DataModulo.h"
#include "core/FuncoesTexto.h"
#include "core/RotinasTela.h"
#include "domain/FrmBuscaBase.h"
#include "platform/Erros.h"
#include "platform/Transacao.h"
#include "shell/BuscaObjetos.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableWidget>

namespace {

const QString kBaixaOk = QStringLiteral("Baixa OK!");

// QTableWidget gives a null item for a cell nothing was set in, so such a cell reads as empty text
// and callers need just one test for both cases.
QString celulaConfirmaBaixa(const QTableWidget* grade, int linha, int coluna)
{
    const QTableWidgetItem* item = grade->item(linha, coluna);
    return item ? item->text().trimmed() : QString();
}

// The rows of the settlement grid that name a product: code, quantity,
// gross unit price, the order line (hidden column 5) and the panel's
// cancellation (hidden column 6).
QList<TDadosBaixa::Linha> linhasDaGradeBaixa(const QTableWidget* grade)
{
    QList<TDadosBaixa::Linha> linhas;
    for (int l = 0; l < grade->rowCount(); ++l) {
        // The name in column 1 decides whether a row counts. CarregaItensPedido sizes the grid one
        // row longer than the order, and that spare row must not become a line with product 0.
        if (celulaConfirmaBaixa(grade, l, 1).isEmpty()) continue;
        TDadosBaixa::Linha linha;
        linha.cdProduto = celulaConfirmaBaixa(grade, l, 0).toInt();
        Moeda qtd;
        Moeda::tentaTexto(celulaConfirmaBaixa(grade, l, 2), &qtd);
        linha.nrQtd = qtd.paraDouble();
        Moeda::tentaTexto(celulaConfirmaBaixa(grade, l, 3), &linha.vlUnitario);
        linha.cdIteLcto = celulaConfirmaBaixa(grade, l, 5).toInt();
        // A line cancelled in the panel still goes into the list, carrying its flag, so
        // TBaixaPedido::confirma receives its cdIteLcto along with the lines that stay.
        linha.cancelada = celulaConfirmaBaixa(grade, l, 6) == u"C";
        linhas.append(linha);
    }
    return linhas;
}

// An Erro carries its own text. Other exceptions offer just what(), whose bytes are taken as
// UTF-8.
QString textoDoErroBaixa(const std::exception& e)
{
    const auto* erro = dynamic_cast<const Erro*>(&e);
    return erro ? erro->texto() : QString::fromUtf8(e.what());
}

}  // namespace

// Checks the payer and the payment first, then splits on gUsaComanda: the first branch settles the
// order on screen and returns, the rest settles the ticked comandas. Each refusal returns before a
// transaction is opened, so the panel stays as filled in and the attendant can correct it.
void TFrmPedidos::btnConfirmaClick()
{
    if (EdtCdPessoaBaixa->text().trimmed().isEmpty()) {
        Mensagem::atencao(QStringLiteral("Selecione o cliente novamente!"), this);
        EdtCdPessoaBaixa->setFocus();
        return;
    }
    const std::optional<TPagamentoPedido> pagamento = PagamentoVenda::atual();
    if (!pagamento) {
        Mensagem::atencao(QStringLiteral("Para confirmar é necessário selecionar a forma de pagamento."), this);
        return;
    }
    // The comparison is exact in both directions: with EdtTot at 48,00, a payment of 50,00 is
    // refused just like one of 45,00. It is worked out once here, but each branch reports it at
    // its own point, the single order after its test for an empty item list.
    const bool diverge = pagamento->montante() != valorCampoPedido(EdtTot);

    TDadosBaixa dados;
    dados.nrOrcamento = LblNrOrcamento->text();
    dados.cdMesa = EdtCdMesa->text();
    dados.modoMesa = opcaoAtual() == OpcaoMesa;
    dados.nrLancamento = EdtLancamento->text();
    dados.cdPagador = EdtCdPessoaBaixa->text();
    dados.cdCliente = EdtCdCliente->text();
    dados.valor = valorCampoPedido(EdtTot);
    dados.porComandas = gUsaComanda;
    dados.pagamento = *pagamento;

    if (!gUsaComanda) {
        // The first row of the order's own grid stands for the whole list: without a code there,
        // the order has no items to settle.
        if (celulaConfirmaBaixa(SgDados, 0, ColSgDados::Codigo).isEmpty()) {
            Mensagem::atencao(
                QStringLiteral("Nenhum item na Lista do Pedido.\r\nCancele e efetue a confirmação novamente!"), this);
            return;
        }
        if (diverge) {
            Mensagem::atencao(QStringLiteral("A soma dos valores diverge com o valor total do pedido. Verifique!"), this);
            return;
        }
        // The single order takes its service charge from BuscaTaxaServico by order number, while
        // the comandas branch takes the amount shown in EdtServico.
        dados.servico = BuscaTaxaServico(LblNrOrcamento->text().toInt());
        dados.linhas = linhasDaGradeBaixa(SgDadosPedido);
        // Declared outside the try because resultado.mesa is shown further down, once the commit
        // has gone through.
        TResultadoBaixa resultado;
        try {
            // The commit is reached when confirma returns without throwing. On an exception, t is
            // destroyed before the catch body runs, so the error box does not wait for the user
            // with the transaction object still alive.
            Transacao t(DModulo->Conexao);
            resultado = TBaixaPedido::confirma(DModulo->Conexao, dados);
            t.commit();
        } catch (const std::exception& e) {
            Mensagem::erro(QStringLiteral("Erro ao baixar este Pedido!") + u'\n' + QStringLiteral("Motivo: ")
                               + textoDoErroBaixa(e),
                           this);
            return;
        }
        GBBaixa->hide();
        servicoAlterado = false;
        for (QLineEdit* e : {EdtVlEntrega, EdtTot, EdtServico}) e->setText(QStringLiteral("0,00"));
        ZeraCamposPagamento();
        resultado.mesa.mostra();
        EdtCdMesa->setFocus();
        // The receipt reads EdtLancamento and the payment, so it is offered before the payment is
        // discarded and the screen cleared. The pointer passed refers to this method's own
        // optional, which lives until the method returns.
        if (Mensagem::confirma(QStringLiteral("Deseja imprimir o comprovante de pagamento?"), this))
            TImpressaoRecibo::ImprimeOrcamento(EdtLancamento->text(), QString(), RgOpcao->itemIndex(), &*pagamento,
                                               [this] { habilita(BtnConfirmar, true); });
        PagamentoVenda::descarta();
        LimparTela();
        LimparVariaveis();
        return;
    }

    if (diverge) {
        Mensagem::atencao(
            QStringLiteral("A soma dos valores diverge com o valor total do pedido selecionado. Verifique!"), this);
        EdtDinheiro->setFocus();
        return;
    }
    dados.servico = valorCampoPedido(EdtServico);
    QList<QListWidgetItem*> marcadas;
    // The rows are read back by position from the text textoComanda built: field 1 is the order, 2
    // the comanda, 3 the value. The item pointers are kept apart so that the list can be marked
    // after the commit and stays untouched if the settlement fails.
    for (int i = 0; i < CLBPedidos->count(); ++i) {
        QListWidgetItem* item = CLBPedidos->item(i);
        if (item->checkState() != Qt::Checked) continue;
        const QString texto = item->text();
        Moeda valor;
        Moeda::tentaTexto(PegaCampo(texto, QStringLiteral("|"), 3), &valor);
        dados.comandas.append({PegaCampo(texto, QStringLiteral("|"), 1), PegaCampo(texto, QStringLiteral("|"), 2), valor});
        marcadas.append(item);
    }
    // Raised before the transaction and lowered on both ways out: in the catch, and on success
    // after EdtCdMesaChange, which therefore still runs with the flag up.
    baixandoComandas = true;
    try {
        Transacao t(DModulo->Conexao);
        TBaixaPedido::confirma(DModulo->Conexao, dados);
        t.commit();
    } catch (const std::exception& e) {
        baixandoComandas = false;
        Mensagem::erro(QStringLiteral("Erro ao baixar este Pedido!") + u'\n' + QStringLiteral("Motivo: ")
                           + textoDoErroBaixa(e),
                       this);
        return;
    }
    // The marking comes right after the commit, while the pointers are still good: clearing the
    // list, as CarregaComandasMesa does, deletes its items.
    marcaComandasBaixadas(marcadas);
    Mensagem::informacao(QStringLiteral("Baixa efetuada com sucesso!"), this);
    EdtCdMesaChange();
    baixandoComandas = servicoAlterado = false;
    for (QLineEdit* e : {EdtVlEntrega, EdtTot, EdtServico}) e->setText(QStringLiteral("0,00"));
    ZeraCamposPagamento();
    PagamentoVenda::descarta();
    GBBaixa->hide();
}

// Both setText and setCheckState make the list emit itemChanged, whose handler in ligaBaixa would
// run CLBPedidosClick for every change; m_marcandoComandas holds it back meanwhile. The mark is
// added as a fourth field, so order, comanda and value can still be read from the row, and the
// cleared tick keeps a second confirmation from picking it up.
void TFrmPedidos::marcaComandasBaixadas(const QList<QListWidgetItem*>& baixadas)
{
    m_marcandoComandas = true;
    for (QListWidgetItem* item : baixadas) {
        item->setText(item->text() + QStringLiteral("  |  ") + kBaixaOk + u' ');
        item->setCheckState(Qt::Unchecked);
    }
    m_marcandoComandas = false;
}

// Leaves the settlement without touching the database: the line cancellations exist just in
// SgDadosPedido and go away with it.
void TFrmPedidos::BtnCancelClick()
{
    PagamentoVenda::descarta();
    GBBaixa->hide();
    servicoAlterado = false;
    QryProdutos->removeRows(0, QryProdutos->rowCount());
    CLBPedidos->clear();
    // setChecked does not emit clicked, so CbxTodosClick does not run over the list that was just
    // emptied.
    CbxTodos->setChecked(false);
    LimpaGrid(SgDadosPedido);
    for (QLineEdit* e : {EdtDinheiro, EdtCartao, EdtChequeV, EdtPrazo, EdtTransferencia, EdtCredito})
        e->setText(QStringLiteral("0,00"));
    baixandoComandas = false;
    BtnAprazo->setEnabled(true);
}
