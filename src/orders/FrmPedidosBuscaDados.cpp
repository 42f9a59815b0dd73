// A delivery or counter order brought back into the window for alteration:
// its header and customer, its delivery, its values and its lines; and, for
// the offer of a customer's last order, its values and lines alone, as the
// template of a new order.
#include "orders/FrmPedidos.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/FuncoesTexto.h"
#include "domain/NegHoraEntrega.h"
#include "orders/CodigosPedido.h"
#include "orders/DaoCargaPedido.h"
#include "orders/DaoPedidoAlteracao.h"
#include "orders/NegOrcamentoDelivery.h"
#include "orders/ValoresPedido.h"
#include "platform/Datas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableWidget>

namespace {

bool carregaBaixadoPermitido()
{
    const QString empresa = gFlagEmpresa.texto().toUpper();
    return empresa == u"MIRTALE" || empresa == u"VELMORIS";
}

// The taker as the list names it: its item when the list has its code,
// else its login name and code typed in, so that the confirmation, which
// takes the code after "|", keeps the order's taker.
void mostraAtendenteAlteracao(TFrmPedidos& j, int cdPessoa)
{
    const QString nome = TDaoPedidoAlteracao::nomeUsuario(cdPessoa);
    const QString codigo = QString::number(cdPessoa);
    int item = -1;
    for (int i = 0; i < j.CbxUsuario->count() && item < 0; ++i)
        if (PegaCampo(j.CbxUsuario->itemText(i), QStringLiteral("|"), 2).trimmed() == codigo) item = i;
    const QSignalBlocker bloqueio(j.CbxUsuario);
    j.CbxUsuario->setCurrentIndex(item);
    if (item < 0) j.CbxUsuario->setEditText(nome + QStringLiteral("|") + codigo);
    j.lblFuncionario->setText(nome);
}

void selecionaHoraAlteracao(QComboBox* lista, const std::optional<THoraEntrega>& hora)
{
    lista->setCurrentIndex(hora ? lista->findText(TFrmPedidos::textoHoraEntrega(*hora)) : -1);
}

// The stored delivery date and hour, without the date's change handler: the
// rule for the attendant's edits would move an old order's date to today.
void mostraEntregaAlteracao(TFrmPedidos& j, const QDateTime& prevista, const QDate& hoje)
{
    const QSignalBlocker bloqueio(j.DtEntrega);
    if (prevista.isValid()) {
        j.DtEntrega->setDate(prevista.date());
        j.EdtHora->setText(prevista.time().toString(QStringLiteral("hh:mm")));
    } else {
        j.DtEntrega->setDate(hoje);
        j.EdtHora->setText(QStringLiteral("00:00"));
    }
}

}  // namespace

void TFrmPedidos::BuscaDados(int nrOrcamento)
{
    // The flag is the last-order mode of this load only: left set, the next
    // load from a side list would skip its header.
    const bool ultimoPedido = carregandoUltimoPedido;
    protegido("BuscaDados", [&] { carregaPedidoAlteracao(nrOrcamento, ultimoPedido); });
    carregandoUltimoPedido = false;
}

void TFrmPedidos::carregaPedidoAlteracao(int nrOrcamento, bool ultimoPedido)
{
    const std::optional<PedidoAlteracao> pedido = TDaoPedidoAlteracao::pedido(nrOrcamento);
    if (!ultimoPedido) {
        if (!pedido || !pedido->qualifica) {
            Mensagem::atencao(QStringLiteral("Lançamento não encontrado."), this);
            EdtLancamento->clear();
            return;
        }
        if (TDaoPedidoAlteracao::baixadoNoCaixa(nrOrcamento) && !carregaBaixadoPermitido()) {
            Mensagem::atencao(QStringLiteral("Esse pedido ja foi baixado no caixa."), this);
            return;
        }
        mostraAtendenteAlteracao(*this, pedido->cdPessoa);
        escreveDinheiroPedido(EdtTrocoPara, pedido->trocoPara);
        EdtCdPessoa->setText(QString::number(pedido->cdCliente));
        EdtTelefone->setText(pedido->nmTelefone);
        lancamentoBaixa = pedido->dsLancamento_1;
        EdtTelefoneExit();
        entregaOutroEndereco = false;
        // as a click sets it: its handler takes the delivery address
        CbxEnderecoEntrega->setChecked(pedido->tipoEndereco != 0);
        mostraEntregaAlteracao(*this, pedido->dtEntregaPrevista, hoje());
        const std::optional<THoraEntrega> hora =
            pedido->idHoraEntrega ? TNegHoraEntrega::GetHoraEntrega(pedido->idHoraEntrega) : std::nullopt;
        CbxEntregaFutura->setChecked(pedido->entregaFutura);
        if (pedido->tipoPedido == TipoPedido::Balcao) {
            EdtTelefoneBalcao->setText(pedido->nmTelefone);
            EdtCdClienteBalcao->setText(QString::number(pedido->cdCliente));
            EdtNomeSolicitante->setText(pedido->nmPessoa);
            EdtCPFCNPJ->setText(pedido->dsCPF);
            selecionaHoraAlteracao(CbxHoraEntregaBalcao, hora);
        } else if (pedido->tipoPedido == TipoPedido::Delivery) {
            EdtCPFDelivery->setText(pedido->dsCPF);
            selecionaHoraAlteracao(CbxHoraEntrega, hora);
        }
    } else if (!pedido) {
        return;
    }

    entregaResidencia = TDaoPedidoAlteracao::entregaResidencia(nrOrcamento);
    if (entregaResidencia == AndamentoPedido::RetiradaPeloCliente) {
        EdtVlEntrega->setText(QStringLiteral("0,00"));
        CbxBalcao->setChecked(true);
    } else {
        CbxBalcao->setChecked(false);
    }
    EdtObs->setText(TDaoCargaPedido::memo(nrOrcamento));

    EdtLancamentoDia->setText(QString::number(pedido->nrOrcamentoDia).rightJustified(6, u'0'));
    escrevePercentualPedido(EdtDesconto, Moeda::deDouble(pedido->nrDesconto));
    escreveDinheiroPedido(EdtBruto, pedido->vlValor);
    escreveDinheiroPedido(EdtVlEntrega, pedido->vlTaxaEntrega);
    escreveDinheiroPedido(EdtDescontoReal, TNegOrcamentoDelivery::GetVlDescontoReal(QString::number(nrOrcamento)));
    CbxQuitado->setChecked(pedido->quitado);
    const QString forma = FormaPgto::entrada(pedido->formaPgto);
    if (!forma.isEmpty()) CbxFormaPgto->setCurrentIndex(FormaPgto::entradas().indexOf(forma));

    const QList<LinhaCarregada> linhas = TDaoPedidoAlteracao::linhasAtivas(nrOrcamento);
    const TDaoCargaPedido::Acompanhamentos acompanhamentos =
        linhas.isEmpty() ? TDaoCargaPedido::Acompanhamentos() : TDaoCargaPedido::acompanhamentos(nrOrcamento);
    int linha = 0;
    for (const LinhaCarregada& l : linhas)
        linha = escreveLinhaCarregada(linha, l, acompanhamentos.value({l.cdProduto, l.cdIteLcto}), false);
    if (ultimoPedido) {
        // The template's rows name no line of the new order: with the old
        // numbers a cancel would delete the new order's line of that number
        // and a side item would go under it.
        for (int r = 0; r < linha; ++r) SgDados->setItem(r, ColSgDados::Sequencia, new QTableWidgetItem);
        cdProdutoPai = sequenciaItemPai = 0;
    }
    ajustaLinhasCarregadas();
    CalculaTotais();
}
