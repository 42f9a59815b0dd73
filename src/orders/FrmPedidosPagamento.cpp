// The settlement panel's payment: its amount edits cleared and locked, the
// payment window over the amount to settle and its parts written back; and
// the discarding of an order its attendant leaves unconfirmed.
#include "orders/DaoFechamentoMesa.h"
#include "orders/FabricaProduto.h"
#include "orders/FrmPedidos.h"
#include "orders/RotinasPedido.h"
#include "orders/ValoresPedido.h"

#include "core/DataModulo.h"
#include "core/EstadoLogin.h"
#include "platform/Transacao.h"
#include "shell/BuscaObjetos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Takes the payment for the amount to settle and spreads its parts over the panel's edits, and
// discards an unconfirmed order that its attendant leaves. CancelaPedidoComEstorno is the gate
// that a change of mode or a new order passes through: true lets the caller go on, whether or not
// anything was discarded, and false means the attendant chose to keep the order.
QString celulaDescarte(const QTableWidget* grade, int linha, int coluna)
{
    const QTableWidgetItem* item = grade->item(linha, coluna);
    return item ? item->text().trimmed() : QString();
}

}  // namespace

void TFrmPedidos::ZeraCamposPagamento()
{
    for (QLineEdit* e : {EdtDinheiro, EdtCartao, EdtChequeV, EdtPrazo, EdtTransferencia, EdtCredito, EdtTroco})
        e->setText(QStringLiteral("0,00"));
}

void TFrmPedidos::DesabilitaCamposPagamento()
{
    for (QWidget* w : {static_cast<QWidget*>(EdtDinheiro), static_cast<QWidget*>(EdtCartao),
                       static_cast<QWidget*>(EdtChequeV), static_cast<QWidget*>(EdtPrazo),
                       static_cast<QWidget*>(EdtTransferencia), static_cast<QWidget*>(EdtCredito),
                       static_cast<QWidget*>(DtVencimento)})
        ativaCampo(w, false);
}

void TFrmPedidos::BtnAprazoClick()
{
    const Moeda valor = valorCampoPedido(EdtTot);
    if (valor.zero()) {
        Mensagem::atencao(QStringLiteral("Selecione um lançamento."), this);
        return;
    }
    // Zeroed before the window opens: the code below writes positive parts only, so a part left
    // from an earlier payment would otherwise remain.
    ZeraCamposPagamento();
    if (PagamentoVenda::abre(this, valor, EdtCdCliente->text())) {
        // Once the payment is accepted the selection of orders is frozen, so the amount paid keeps
        // matching the orders it was taken for.
        CLBPedidos->setEnabled(false);
        CbxTodos->setEnabled(false);
    }
    if (const std::optional<TPagamentoPedido> p = PagamentoVenda::atual()) {
        const std::pair<QLineEdit*, Moeda> partes[] = {{EdtDinheiro, p->dinheiro},       {EdtCartao, p->cartao},
                                                       {EdtPrazo, p->crediario},         {EdtTransferencia, p->transferencia},
                                                       {EdtChequeV, p->cheque},          {EdtCredito, p->credito}};
        // For 50,00 paid as 30,00 in cash and 20,00 by card, those two edits are written and the
        // others keep their 0,00.
        for (const auto& [campo, parte] : partes)
            if (parte > Moeda()) escreveDinheiroPedido(campo, parte);
        if (p->troco > Moeda()) escreveDinheiroPedido(EdtTroco, p->troco);
    }
    tipoPagamento = QStringLiteral("3");
}

void TFrmPedidos::CbxFormaPgtoExit() { BtnConfirmar->setFocus(); }

bool TFrmPedidos::CancelaPedidoComEstorno()
{
    const QString nr = EdtLancamento->text().trimmed();
    // Clears lancto_temp on the ways out that discard nothing; the discarding path clears it
    // itself.
    const auto segue = [this](bool resposta) {
        lancto_temp.clear();
        return resposta;
    };
    // An order entered by another user is left alone and without a question; the caller simply
    // moves on.
    if (UsuarioLancouPedido(nr) != gCodigoUsuario.texto().toInt()) return segue(true);
    if (nr.isEmpty() || !TDaoFechamentoMesa::naoConfirmado(nr.toInt())) return segue(true);
    if (!Mensagem::confirma(QStringLiteral("Esse pedido será descartado. Deseja continuar?"), this)) return segue(false);

    lancto_temp.clear();
    // The discard and the stock returns share one transaction, so they are committed together.
    Transacao t(DModulo->Conexao);
    if (TDaoFechamentoMesa::descarta(DModulo->Conexao, nr.toInt(), nr)) {
        // a line cancelled earlier gave its stock back when it was cancelled
        for (int linha = 0; linha < SgDados->rowCount(); ++linha) {
            const QString codigo = celulaDescarte(SgDados, linha, ColSgDados::Codigo);
            Moeda qtd;
            // Rows without a product code, cancelled rows and rows whose quantity does not parse
            // return nothing. With an active line of 2 and a cancelled line of 1, only the 2 goes
            // back.
            if (codigo.isEmpty() || celulaDescarte(SgDados, linha, ColSgDados::Situacao) == u"C"
                || !Moeda::tentaTexto(celulaDescarte(SgDados, linha, ColSgDados::Qtd), &qtd))
                continue;
            FabricaProduto(codigo.toInt(), qtd.paraDouble(), true, nr);
        }
    }
    t.commit();
    return true;
}
