// The cancelling of the lines entered since the order was loaded.
#include "orders/FrmPedidos.h"

#include "core/ArquivosEstacao.h"
#include "core/DataModulo.h"
#include "core/EstadoLogin.h"
#include "core/LogEventos.h"
#include "orders/CodigosPedido.h"
#include "orders/FabricaProduto.h"
#include "orders/NegOrcamentoDelivery.h"
#include "platform/Transacao.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

namespace {

// Cancels, once confirmed, the grid lines whose printed column holds T, gives their stock back and
// returns the window to a new order. Each line is handled in its own transaction, so a failure
// does not undo the lines cancelled before it. The window is cleared before RbNovoClick runs: with
// the order number empty, that handler has no order to ask about.
QString celulaPendente(const QTableWidget* grade, int linha, int coluna)
{
    const QTableWidgetItem* item = grade->item(linha, coluna);
    return item ? item->text() : QString();
}

}  // namespace

void TFrmPedidos::BtnCancelarClick()
{
    if (!Mensagem::confirma(QStringLiteral("Deseja cancelar este lançamento?"), this, QMessageBox::No)) return;
    // Kept in a variable because LimparTela empties the field further down.
    const QString nr = EdtLancamento->text();
    // Logged before any line is touched, so the click is on record even when a cancellation fails.
    SalvaLogEventosHoraServidor(QStringLiteral("Clicou em cancelar na tela de venda. Comanda: ")
                                    + EdtNrComanda->text() + QStringLiteral(". PC: ") + NomeComputador(),
                                nr, QStringLiteral("Vesk Vizeruvo"), numeroDoCampo(EdtTotal).paraDouble(),
                                gCodigoUsuario.texto().toInt(), QStringLiteral("16"));
    for (int linha = 0; linha < SgDados->rowCount(); ++linha) {
        const QString codigo = celulaPendente(SgDados, linha, ColSgDados::Codigo).trimmed();
        // a row cancelled already gave its stock back; one without a number
        // names no stored line
        if (codigo.isEmpty() || celulaPendente(SgDados, linha, ColSgDados::Impresso) != u"T"
            || celulaPendente(SgDados, linha, ColSgDados::Situacao) == SituacaoItem::Cancelado
            || celulaPendente(SgDados, linha, ColSgDados::Sequencia).trimmed().isEmpty())
            continue;
        Moeda qtd;
        Moeda::tentaTexto(celulaPendente(SgDados, linha, ColSgDados::Qtd).trimmed(), &qtd);
        try {
            Transacao t(DModulo->Conexao);
            // a line another workstation cancelled first gave its stock back there
            const bool estavaGravada = TNegOrcamentoDelivery::CancelaIteOrcamento(
                nr, codigo.toInt(), celulaPendente(SgDados, linha, ColSgDados::Sequencia).trimmed().toInt());
            // Inside the same transaction as the cancelled line, so the order's totals and its
            // lines change together.
            TNegOrcamentoDelivery::RecalcularOrcamento(nr);
            if (estavaGravada) FabricaProduto(codigo.toInt(), qtd.paraDouble(), true, nr);
            t.commit();
        } catch (const Erro& e) {
            Mensagem::erro(QStringLiteral("Erro ao deletar produto. Motivo: ") + e.texto(), this);
            // If the second of three lines fails, the first stays cancelled, the second is not
            // committed and the third is not tried; the window is still cleared afterwards.
            break;
        }
    }
    LimparTela();
    LimparVariaveis();
    RbNovo->setChecked(true);
    RbNovoClick();
    QWidget* primeiro = opcaoAtual() == OpcaoMesa ? EdtCdMesa
                        : opcaoAtual() == OpcaoBalcao ? EdtTelefoneBalcao
                                                      : EdtTelefone;
    if (primeiro->isEnabled()) primeiro->setFocus();
}
