// The table's comandas in the settlement panel (ticking them and their
// totals), moving a table's orders to another table, and the service-fee
// field of the panel.
#include "orders/DaoFechamentoMesa.h"
#include "orders/FrmPedidos.h"
#include "orders/NEGMesa.h"
#include "orders/ValoresPedido.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/DataModulo.h"
#include "core/FuncoesTexto.h"
#include "platform/Transacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStandardItemModel>

namespace {

// Works on the rows of CLBPedidos, whose text holds fields parted by "|": the fourth marks a
// settled comanda and the third is its value. Ticks change first and TotalizaComandas then sums
// the rows into EdtTot and edtTotMesa, so the order of the two matters. The service-fee handlers
// read EdtTot in turn and carry it into the field of the chosen payment type. Moving a table goes
// through its checks and a confirmation before the single transaction that writes it.
bool comandaBaixada(const QListWidgetItem* item)
{
    return PegaCampo(item->text(), QStringLiteral("|"), 4) == u"Baixa OK!";
}

// A value that cannot be read as money counts as zero, so one such row does not stop the sum.
Moeda valorDaComanda(const QListWidgetItem* item)
{
    Moeda valor;
    return Moeda::tentaTexto(PegaCampo(item->text(), QStringLiteral("|"), 3), &valor) ? valor : Moeda();
}

}  // namespace

void TFrmPedidos::TotalizaComandas()
{
    Moeda marcadas, todas;
    for (int i = 0; i < CLBPedidos->count(); ++i) {
        const QListWidgetItem* item = CLBPedidos->item(i);
        const Moeda valor = valorDaComanda(item);
        todas += valor;
        if (item->checkState() == Qt::Checked) marcadas += valor;
    }
    escreveDinheiroPedido(EdtTot, marcadas);
    escreveDinheiroPedido(edtTotMesa, todas);
}

void TFrmPedidos::CbxTodosClick()
{
    // Changing a tick makes the list emit itemChanged row by row; the flag stays up for the whole
    // loop, and the sum is made once after it.
    m_marcandoComandas = true;
    for (int i = 0; i < CLBPedidos->count(); ++i) {
        QListWidgetItem* item = CLBPedidos->item(i);
        // A settled comanda is unticked even when the box asks for all, which keeps its value out
        // of EdtTot.
        item->setCheckState(CbxTodos->isChecked() && !comandaBaixada(item) ? Qt::Checked : Qt::Unchecked);
    }
    m_marcandoComandas = false;
    TotalizaComandas();
}

void TFrmPedidos::CLBPedidosClick()
{
    // Settled rows lose their tick before the sum at the end, or a click on one would add its
    // value to EdtTot.
    CLBPedidosExit();
    QryProdutos->removeRows(0, QryProdutos->rowCount());
    if (CLBPedidos->count() > 0) {
        // With no current row, currentRow() is -1 and the first comanda's products are shown.
        const int indice = CLBPedidos->currentRow() >= 0 ? CLBPedidos->currentRow() : 0;
        const QString texto = CLBPedidos->item(indice)->text();
        // The table comes from LblNrMesa, which abrePainelBaixa fills, and not from the field of
        // the order screen.
        const QList<ItemDaComanda> itens = TDaoFechamentoMesa::itensDaComanda(
            LblNrMesa->text().trimmed().toInt(), PegaCampo(texto, QStringLiteral("|"), 1).toInt(),
            PegaCampo(texto, QStringLiteral("|"), 2).toInt());
        for (const ItemDaComanda& i : itens)
            QryProdutos->appendRow({new QStandardItem(QString::number(i.cdProduto)), new QStandardItem(i.nmProduto),
                                    new QStandardItem(FormataValor(2, i.vlPreco))});
    }
    TotalizaComandas();
}

// Changes ticks only and leaves the totals as they were; CLBPedidosClick sums after calling it.
void TFrmPedidos::CLBPedidosExit()
{
    m_marcandoComandas = true;
    for (int i = 0; i < CLBPedidos->count(); ++i)
        if (comandaBaixada(CLBPedidos->item(i))) CLBPedidos->item(i)->setCheckState(Qt::Unchecked);
    m_marcandoComandas = false;
}

void TFrmPedidos::BtnTrocarMesaClick()
{
    const QString mesa = EdtCdMesa->text().trimmed();
    if (mesa.isEmpty()) {
        Mensagem::atencao(QStringLiteral("Digite o número da mesa!"), this);
        EdtCdMesa->setFocus();
        return;
    }
    // The label's text is the state tested here, so the caption written to LblStatus must stay
    // exactly "Ocupada".
    if (LblStatus->text() != u"Ocupada") {
        Mensagem::atencao(QStringLiteral("A mesa ") + mesa + QStringLiteral(" não está ocupada!"), this);
        EdtCdMesa->setFocus();
        return;
    }
    QInputDialog caixa(this);
    caixa.setWindowTitle(QStringLiteral("Digite o número da nova mesa"));
    caixa.setLabelText(QStringLiteral("Nº da nova Mesa"));
    caixa.setInputMode(QInputDialog::TextInput);
    int resposta;
    {
        // The inner block ends this object as soon as the box closes, before the messages below.
        const SuspendeEnter enterNaCaixa;
        resposta = Dialogos::executa(&caixa);
    }
    const QString nova = resposta == QDialog::Accepted ? SoNumeros(caixa.textValue()) : QString();
    // A cancelled box and an answer with nothing left after SoNumeros both leave without a
    // message.
    if (nova.isEmpty()) return;
    const int cdNova = nova.toInt();
    if (!TNEGMesa::existeNumero(cdNova)) {
        Mensagem::atencao(QStringLiteral("A mesa ") + nova + QStringLiteral(" não está cadastrada!"), this);
        return;
    }
    const QString ocupada = QStringLiteral("A mesa ") + nova + QStringLiteral(" está ocupada");
    if (TDaoFechamentoMesa::mesaEmUso(cdNova)) {
        Mensagem::atencao(ocupada, this);
        return;
    }
    if (!Mensagem::confirma(QStringLiteral("Confirma a transferência da mesa ") + mesa + QStringLiteral(" para a mesa ")
                                + nova + u'?',
                            this))
        return;
    try {
        Transacao t(DModulo->Conexao);
        // With comandas in use no order number is passed; otherwise the move names the one in
        // EdtLancamento.
        const std::optional<int> pedido =
            gUsaComanda ? std::nullopt : std::optional<int>(EdtLancamento->text().trimmed().toInt());
        // The new table may be taken while the question is open. A false result rolls back and
        // gives the same message as the earlier check.
        if (!TDaoFechamentoMesa::trocaMesa(DModulo->Conexao, mesa.toInt(), cdNova, pedido)) {
            t.rollback();
            Mensagem::atencao(ocupada, this);
            return;
        }
        t.commit();
    } catch (const Erro&) {
        Mensagem::erro(QStringLiteral("Erro ao trocar mesas!"), this);
        return;
    }
    Mensagem::informacao(QStringLiteral("Mesa trocada com sucesso!"), this);
    LimparTela();
    EdtCdMesa->setFocus();
}

Moeda TFrmPedidos::BuscaTaxaServico(int nrOrcamento) { return TDaoFechamentoMesa::taxaServico(nrOrcamento); }

void TFrmPedidos::LimpaCamposMesa()
{
    EdtCdMesa->clear();
    CbxMesa->setCurrentIndex(-1);
    CbxMesa->clearEditText();
    // the captions stay for the next table; only the values go
    for (QLabel* l : {LblStatus, LblAbertura, LbltempoSemConsumo}) l->clear();
    for (QLabel* l : {LblStatus, Lbl1, LblAbertura, Lbl2, LbltempoSemConsumo}) l->hide();
    LimparVariaveis();
}

void TFrmPedidos::EdtServicoChange()
{
    escreveDinheiroPedido(EdtServico, valorCampoPedido(EdtServico));
    QLineEdit* campo = tipoPagamento == u"1"   ? EdtDinheiro
                       : tipoPagamento == u"2" ? EdtCartao
                       : tipoPagamento == u"3" ? EdtPrazo
                       : tipoPagamento == u"4" ? EdtTransferencia
                                               : nullptr;
    if (!campo) return;
    if (gCobrarServico) escreveDinheiroPedido(campo, valorCampoPedido(EdtTot) + valorCampoPedido(EdtServico));
    else campo->setText(EdtTot->text());
}

void TFrmPedidos::EdtServicoExit()
{
    // The standard fee is a tenth of EdtTot: on 80.00, a fee of 8.00 counts as unchanged and 5.00
    // as altered.
    servicoAlterado = valorCampoPedido(EdtServico) != valorCampoPedido(EdtTot).divide(10);
}

void TFrmPedidos::BuscaOrcamentoMesa(int cdMesa)
{
    const std::optional<int> nr =
        TDaoFechamentoMesa::orcamentoDaComanda(cdMesa, EdtNrComanda->text().trimmed().toInt());
    // When no order is found, 0 goes to numeroPedidoNaTela.
    EdtLancamento->setText(numeroPedidoNaTela(nr.value_or(0)));
}
