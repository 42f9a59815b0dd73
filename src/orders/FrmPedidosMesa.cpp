// A table's order on screen: the table code's change handler, and the load
// of the open order of the table (or of the comanda typed), or the new order
// prepared when there is none. The load runs at every keystroke in the code,
// so each part of it is one statement.
#include "orders/FrmPedidos.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/RelogioEstacao.h"
#include "core/RotinasTela.h"
#include "domain/NEGCliente.h"
#include "orders/CodigosPedido.h"
#include "orders/DaoCargaPedido.h"
#include "orders/NEGMesa.h"
#include "orders/RotinasPedido.h"
#include "orders/ValoresPedido.h"
#include "platform/Datas.h"
#include "platform/Erros.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>

namespace {

const QString kMesaInexistente = QStringLiteral("Mesa inexistente no cadastro de mesas!");

// The previews of the next order's numbers: nothing is taken until the first
// line creates the order.
void proximosNumerosMesa(TFrmPedidos& j)
{
    j.EdtLancamento->setText(TFrmPedidos::numeroPedidoNaTela(j.ProximoNumeroPedido(false)));
    j.EdtLancamentoDia->setText(QString::number(j.ProximoNumeroDia()));
}

void novoPedidoMesa(TFrmPedidos& j)
{
    LimpaGrid(j.SgDados);
    j.RbNovo->setChecked(true);
    j.RbAlterar->setChecked(false);
    proximosNumerosMesa(j);
}

// Opening time and whole minutes since the last change, by the workstation's
// clock that wrote them; empty without a progress row or a time.
void mostraTemposMesa(TFrmPedidos& j, const std::optional<TemposPedido>& tempos)
{
    j.LblAbertura->clear();
    j.LbltempoSemConsumo->clear();
    if (!tempos) return;
    if (tempos->dtDataPedido.isValid()) j.LblAbertura->setText(Datas::dataHora(tempos->dtDataPedido));
    if (tempos->dtUltimaAlteracao.isValid()) {
        const qint64 minutos = qAbs(tempos->dtUltimaAlteracao.secsTo(RelogioEstacao::agora())) / 60;
        j.LbltempoSemConsumo->setText(QString::number(minutos) + QStringLiteral(" minutos"));
    }
}

// With comandas: the times of the order shown when the table code is below
// 1 (while its comanda is open), else those of the table's first open
// comanda, whichever comanda is on screen.
void temposComandaMesa(TFrmPedidos& j)
{
    bool ok = false;
    int cdMesa = j.EdtCdMesa->text().trimmed().toInt(&ok);
    if (!ok) cdMesa = 0;
    if (cdMesa < 1) mostraTemposMesa(j, TDaoCargaPedido::temposDaComandaAberta(j.EdtLancamento->text().toInt()));
    else mostraTemposMesa(j, TDaoCargaPedido::temposDaPrimeiraComanda(cdMesa));
}

bool pedidoMesaLivre(const PedidoMesaCarregado& p)
{
    return p.dsEmUso != EmUsoPedido::NoCaixa && p.dsImpresso != ImpressoPedido::Quitado;
}

// An order the till holds or has settled is not loaded: the window goes back
// to a new order, ready for another table.
void recusaPedidoMesa(TFrmPedidos& j, const PedidoMesaCarregado& p)
{
    Mensagem::atencao(p.dsEmUso == EmUsoPedido::NoCaixa ? QStringLiteral("Esse lançamento está em uso no caixa.")
                                                        : QStringLiteral("Esse lançamento já foi consumado no caixa."),
                      &j);
    novoPedidoMesa(j);
    j.EdtNrComanda->clear();
    j.EdtCdMesa->selectAll();
    j.EdtCdMesa->setFocus();
}

void mostraClienteMesa(TFrmPedidos& j)
{
    if (j.clienteMesa) {
        j.EdtCdCliente->setText(QString::number(j.clienteMesa->codigo));
        j.EdtNomeCliente->setEditText(j.clienteMesa->nome);
    } else {
        j.EdtCdCliente->clear();
        j.EdtNomeCliente->setEditText(QString());
    }
}

void carregaPedidoMesa(TFrmPedidos& j, const PedidoMesaCarregado& p)
{
    j.RbAlterar->setChecked(true);
    j.EdtLancamento->setText(TFrmPedidos::numeroPedidoNaTela(p.nrOrcamento));
    j.EdtLancamentoDia->setText(p.nrOrcamentoDia);
    escrevePercentualPedido(j.EdtDesconto, Moeda::deDouble(p.nrDesconto));
    escreveDinheiroPedido(j.EdtBruto, p.vlValor);
    {
        // the name alone: the combo's change would take a code from it
        const QSignalBlocker bloqueio(j.CbxGarcom);
        j.CbxGarcom->setCurrentIndex(-1);
        j.CbxGarcom->setEditText(p.nmGarcom);
    }
    j.EdtCdGarcom->setText(p.cdGarcom);
    // inactive customers too; one whose row is gone leaves the consumer
    // customer to every later use
    j.clienteMesa = TNEGCliente::getCliente(p.cdCliente, false);
    mostraClienteMesa(j);
    const QString forma = FormaPgto::entrada(p.formaPgto);
    if (!forma.isEmpty()) j.CbxFormaPgto->setCurrentIndex(FormaPgto::entradas().indexOf(forma));

    int linha = 0;
    if (!p.linhas.isEmpty()) {
        const TDaoCargaPedido::Acompanhamentos acompanhamentos = TDaoCargaPedido::acompanhamentos(p.nrOrcamento);
        int linhas = 1;
        for (const LinhaCarregada& l : p.linhas) linhas += 1 + int(acompanhamentos.value({l.cdProduto, l.cdIteLcto}).size());
        // The rows are made first, in the view's sight; the hundreds of
        // cells then go in without one change signal each, and the view
        // repaints once.
        j.SgDados->setRowCount(linhas);
        {
            const QSignalBlocker semAvisos(j.SgDados->model());
            for (const LinhaCarregada& l : p.linhas)
                linha = j.escreveLinhaCarregada(linha, l, acompanhamentos.value({l.cdProduto, l.cdIteLcto}), true);
        }
        j.SgDados->viewport()->update();
    }
    j.EdtObs->setText(TDaoCargaPedido::memo(p.nrOrcamento));
}

}  // namespace

void TFrmPedidos::ajustaLinhasCarregadas()
{
    int nomeadas = 0;
    for (int linha = 0; linha < SgDados->rowCount(); ++linha)
        if (const QTableWidgetItem* i = SgDados->item(linha, ColSgDados::Descricao); i && !i->text().isEmpty())
            ++nomeadas;
    SgDados->setRowCount(nomeadas + 1);
}

void TFrmPedidos::ligaMesa()
{
    connect(EdtCdMesa, &QLineEdit::textChanged, this,
            [this] { protegido("EdtCdMesaChange", [this] { EdtCdMesaChange(); }); });
}

void TFrmPedidos::EdtCdMesaChange()
{
    // The table fields belong to table mode: a code written while another
    // mode is on (clearing the window, say) loads nothing.
    if (opcaoAtual() != OpcaoMesa) return;
    const QString codigo = EdtCdMesa->text().trimmed();
    if (codigo.isEmpty()) {
        LimpaCamposMesa();
        LimparTela();
        LimparVariaveis();
        return;
    }
    try {
        LimpaGrid(SgDados);
        CalculaTotais();
        LblAbertura->clear();
        LbltempoSemConsumo->clear();
        bool numero = false;
        const int cdMesa = codigo.toInt(&numero);
        if (!numero) throw Erro(kMesaInexistente);
        mesaAtual = TNEGMesa::getMesa(cdMesa);
        CbxMesa->setEditText(mesaAtual->dsMesa);
        BuscaDadosMesa(cdMesa);
        if (mesaAtual->emUso) MostraMesaOcupada();
        else MostraMesaLivre();
    } catch (const std::exception& e) {
        const auto* erro = dynamic_cast<const Erro*>(&e);
        Mensagem::atencao(erro ? erro->texto() : QString::fromUtf8(e.what()), this);
        CbxMesa->setCurrentIndex(-1);
        CbxMesa->clearEditText();
        LblStatus->hide();
        // The order of the table shown before must not stay open under a
        // code it does not belong to: a line entered now would land in it.
        mesaAtual.reset();
        RbNovo->setChecked(true);
        EdtLancamento->clear();
        EdtLancamentoDia->clear();
        EdtCdMesa->setFocus();
    }
}

void TFrmPedidos::BuscaDadosMesa(int cdMesa)
{
    if (gUsaComanda) {
        const QString comanda = EdtNrComanda->text().trimmed();
        if (!comanda.isEmpty()) {
            proximosNumerosMesa(*this);
            bool numero = false;
            const int nrComanda = comanda.toInt(&numero);
            if (const auto pedido = numero ? TDaoCargaPedido::pedidoDaComanda(cdMesa, nrComanda) : std::nullopt) {
                LimparVariaveis();
                if (!pedidoMesaLivre(*pedido)) {
                    recusaPedidoMesa(*this, *pedido);
                    return;
                }
                carregaPedidoMesa(*this, *pedido);
                ajustaLinhasCarregadas();
                CalculaTotais();
                temposComandaMesa(*this);
                return;
            }
        }
        novoPedidoMesa(*this);
        temposComandaMesa(*this);
        return;
    }

    const auto pedido = TDaoCargaPedido::pedidoDaMesa(cdMesa);
    if (!pedido) {
        LimpaGrid(SgDados);
        RbNovo->setChecked(true);
        RbAlterar->setChecked(false);
        EdtCdCliente->setText(QString::number(ClienteConsumidorMesa()));
        // the attendant may still be typing the table's number
        const bool digitandoMesa = QApplication::focusWidget() == EdtCdMesa;
        EdtCdClienteExit();
        if (digitandoMesa) EdtCdMesa->setFocus();
        proximosNumerosMesa(*this);
        return;
    }
    LimparVariaveis();
    if (!pedidoMesaLivre(*pedido)) {
        recusaPedidoMesa(*this, *pedido);
        return;
    }
    carregaPedidoMesa(*this, *pedido);
    mostraTemposMesa(*this, TDaoCargaPedido::temposDoPedido(pedido->nrOrcamento));
    ajustaLinhasCarregadas();
    CalculaTotais();
}
