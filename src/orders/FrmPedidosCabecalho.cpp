// The order's header as the screen gives it: the columns every save of it
// takes alike, and the header a confirmation writes.
#include "orders/FrmPedidos.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/EstadoLogin.h"
#include "core/FuncoesTexto.h"
#include "core/RelogioEstacao.h"
#include "core/RelogioServidor.h"
#include "orders/CodigosPedido.h"
#include "orders/NegOrcamentoDelivery.h"
#include "orders/RotinasPedido.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

namespace {

// The conversion goes unchecked, so text that is no integer, an empty field included, comes out as
// 0: an empty EdtCdMesa gives cdMesa 0.
int inteiroDoCabecalho(const QLineEdit* campo) { return campo->text().trimmed().toInt(); }

}  // namespace

// Only reads the window. The fields common to every option are filled first, then the switch adds
// or replaces those of the current option; the rest keep the defaults of TOrcamentoDelivery.
// cabecalhoConfirmado builds on this result.
TOrcamentoDelivery TFrmPedidos::cabecalhoDaTela(const QDateTime& agora, const QDate& dataServidor)
{
    const int usuario = gCodigoUsuario.texto().toInt();
    TOrcamentoDelivery o;
    o.nrOrcamento = EdtLancamento->text();
    // The caller's server date saves a second reading of the clock; an invalid one makes the
    // method ask the server itself.
    o.dtEmissao = dataServidor.isValid() ? dataServidor : RelogioServidor::agora().date();
    o.nrDesconto = numeroDoCampo(EdtDesconto).paraDouble();
    o.dsImpresso = ImpressoPedido::Aberto;
    o.vlValor = numeroDoCampo(EdtTotal);
    o.dsFormatacao = QStringLiteral("0");
    o.quitado = CbxQuitado->isChecked();
    o.formaPgto = FormaPgto::codigo(CbxFormaPgto->currentIndex());
    o.trocoPara = numeroDoCampo(EdtTrocoPara);
    o.hrHora = agora;
    o.dsEmUso = EmUsoPedido::Livre;
    o.memoOrcamento = TMemoOrcamento{EdtObs->text(), o.nrOrcamento};
    // The logged user is the taker unless the delivery case below finds another in the list.
    o.cdPessoa = usuario;

    switch (opcaoAtual()) {
    case OpcaoDelivery: {
        o.tipoPedido = TipoPedido::Delivery;
        const QString atendente = CbxUsuario->currentText().trimmed();
        // The code is the second field of the text: "ANA|12" gives 12. An empty box keeps the
        // logged user.
        if (!atendente.isEmpty()) o.cdPessoa = PegaCampo(atendente, QStringLiteral("|"), 2).trimmed().toInt();
        o.cdCliente = inteiroDoCabecalho(EdtCdPessoa);
        o.vlTaxaEntrega = numeroDoCampo(EdtVlEntrega);
        o.nrOrcamentoDia = EdtLancamentoDia->text();
        // The field holds hours and minutes, so "19:30" is read as "19:30:00". Text that doesn't
        // match the format gives an invalid time, which QDateTime turns into midnight of that
        // date.
        o.dtEntregaPrevista = QDateTime(DtEntrega->date(), QTime::fromString(EdtHora->text() + QStringLiteral(":00"),
                                                                              QStringLiteral("hh:mm:ss")));
        o.tipoEndereco = CbxEnderecoEntrega->isChecked() ? 1 : 0;
        o.entregaFutura = CbxEntregaFutura->isChecked();
        // Index -1 means no hour is selected, and horaEntrega is then left unset.
        if (CbxHoraEntrega->currentIndex() >= 0) o.horaEntrega = CbxHoraEntrega->currentData().value<THoraEntrega>();
        break;
    }
    case OpcaoMesa:
        o.tipoPedido = TipoPedido::Mesa;
        // clienteMesa is the customer that the table's code field or its search resolved; without
        // one the order goes to the default consumer.
        o.cdCliente = clienteMesa ? clienteMesa->codigo : ClienteConsumidorPadrao();
        o.cdMesa = inteiroDoCabecalho(EdtCdMesa);
        if (gUsaComanda) o.comanda = TComanda{EdtNrComanda->text(), false, o.nrOrcamento};
        break;
    // Whatever is neither delivery nor table counts as counter. cdCliente isn't set here:
    // cabecalhoConfirmado gives it from its clienteBalcao argument.
    default:
        o.tipoPedido = TipoPedido::Balcao;
        o.dsSolicitante = EdtNomeSolicitante->text();
        if (CbxHoraEntregaBalcao->currentIndex() >= 0)
            o.horaEntrega = CbxHoraEntregaBalcao->currentData().value<THoraEntrega>();
        break;
    }
    return o;
}

// Completes the screen's header with what only a confirmation knows: flag, settlement and progress
// record. It also updates the member entregaResidencia for a delivery. clienteBalcao matters for
// the counter alone.
TOrcamentoDelivery TFrmPedidos::cabecalhoConfirmado(const QString& nr, int clienteBalcao,
                                                    const TSituacaoCaixaPedido& situacao, const QDate& dataServidor)
{
    // One reading serves both hrHora and dtUltimaAlteracao, so the two can't differ.
    const QDateTime agora = RelogioEstacao::agora();
    TOrcamentoDelivery o = cabecalhoDaTela(agora, dataServidor);
    o.dsFlag = FlagPedido::Confirmado;
    // A settlement stays: the one the loaded order carried, or one another
    // workstation committed before this confirmation locked the order (only
    // the installations that confirm settled orders get this far with it).
    o.dsLancamento_1 = situacao.dsLancamento_1.isEmpty() ? lancamentoBaixa : situacao.dsLancamento_1;
    // cabecalhoDaTela marks the order as open each time; without this line confirming a settled
    // order would reopen it.
    if (situacao.dsImpresso == ImpressoPedido::Quitado) o.dsImpresso = ImpressoPedido::Quitado;

    TAndamentoPedido andamento;
    andamento.nrOrcamento = nr;
    andamento.dsStatus = AndamentoPedido::MantemStatus;
    // Pickup is the starting value, which table and counter orders keep; the delivery case
    // replaces it from CbxBalcao.
    andamento.dsEntregaResidencia = AndamentoPedido::RetiradaPeloCliente;
    andamento.dtUltimaAlteracao = agora;
    switch (opcaoAtual()) {
    case OpcaoDelivery:
        entregaResidencia = CbxBalcao->isChecked() ? AndamentoPedido::RetiradaPeloCliente
                                                   : AndamentoPedido::EntregaNaResidencia;
        andamento.dsEntregaResidencia = entregaResidencia;
        break;
    case OpcaoMesa:
        // An empty field gives -1, which keeps "no waiter" apart from the 0 that unreadable text
        // gives.
        o.cdGarcom = EdtCdGarcom->text().trimmed().isEmpty() ? -1 : inteiroDoCabecalho(EdtCdGarcom);
        // The service value is looked up by order number, not read from the screen, and is zero
        // when the service isn't charged.
        o.vlServico = gCobrarServico ? TNegOrcamentoDelivery::GetvlServico(nr) : Moeda();
        break;
    default:
        // A code of 0 or less stands for no customer, and the default consumer takes its place.
        o.cdCliente = clienteBalcao > 0 ? clienteBalcao : ClienteConsumidorPadrao();
        break;
    }
    o.andamentoPedido = andamento;
    return o;
}
