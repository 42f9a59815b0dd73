// Confirming an order: the checks that write nothing, the delivery
// customer's own save, the rule of who may alter, and the one transaction
// that rewrites the header confirmed.
#include "orders/FrmPedidos.h"

#include "core/ArquivosEstacao.h"
#include "core/ConfiguracaoSnapshot.h"
#include "core/DataModulo.h"
#include "core/EstadoLogin.h"
#include "core/LogEventos.h"
#include "core/RegistroErros.h"
#include "core/RelogioServidor.h"
#include "orders/CodigosPedido.h"
#include "orders/FabricaProduto.h"
#include "orders/NegOrcamentoDelivery.h"
#include "platform/Datas.h"
#include "platform/Dialeto.h"
#include "platform/Erros.h"
#include "platform/Transacao.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// As long as a line's save, a confirmation waits for another workstation
// holding the order's row (a settlement in course) before it fails.
constexpr int kSegundosTravaConfirmacao = 90;

const QString kOpcaoEventoPedido = QStringLiteral("16");
const QString kDocumentoEventoPedido = QStringLiteral("Vesk Vizeruvo");

// The installations that alter and confirm orders already settled.
bool confirmaPedidosBaixados()
{
    const QString empresa = gFlagEmpresa.texto().toUpper();
    return empresa == u"MIRTALE" || empresa == u"VELMORIS";
}

QString textoDaFalha(const std::exception& e)
{
    const auto* erro = dynamic_cast<const Erro*>(&e);
    return erro ? erro->texto() : QString::fromUtf8(e.what());
}

}  // namespace

void TFrmPedidos::ligaConfirmacao()
{
    connect(BtnConfirmar, &QPushButton::clicked, this,
            [this] { protegido("BtnConfirmarClick", [this] { BtnConfirmarClick(); }); });
    connect(MenuItem1, &QAction::triggered, this,
            [this] { protegido("MenuItem1Click", [this] { MenuItem1Click(); }); });
}

bool TFrmPedidos::cabecalhoParaConfirmar()
{
    switch (opcaoAtual()) {
    case OpcaoDelivery:
        if (EdtTelefone->text().isEmpty()) return recusaItem(QStringLiteral("Digite o telefone do cliente."), EdtTelefone);
        if (EdtNome->text().isEmpty()) return recusaItem(QStringLiteral("Digite o nome do cliente."), EdtNome);
        if (EdtCdBairro->text().isEmpty())
            return recusaItem(QStringLiteral("Selecione o bairro do cliente."), CbxBairro);
        break;
    case OpcaoMesa:
        if (EdtCdCliente->text().trimmed().isEmpty() && EdtCdMesa->text().trimmed().isEmpty()) return false;
        break;
    default:
        if (EdtCdClienteBalcao->text().trimmed().isEmpty()) return false;
        break;
    }
    const bool semNumero = EdtLancamento->text().trimmed().isEmpty();
    if (RbAlterar->isChecked() && semNumero)
        return recusaItem(QStringLiteral("Busque um pedido apertando (*) ou realize um novo pedido!"), EdtLancamento);
    // "Novo Pedido" shows only the number the next order would take: until
    // a line is saved (which checks "Alterar Pedido") there is no order
    return !semNumero && RbAlterar->isChecked();
}

void TFrmPedidos::BtnConfirmarClick()
{
    if (!cabecalhoParaConfirmar()) return;
    // the delivery customer is committed in its own transaction, before the
    // order's; the counter customer is saved with the order
    if (opcaoAtual() == OpcaoDelivery) SalvaClienteDelivery();
    // an attendant who changed the fee, or who may change it, confirms
    // whoever launched the order
    if (!EdtVlEntrega->isEnabled() && taxaEntregaAnterior == taxaEntregaDigitada && alteracaoDeOutroUsuario()) return;

    const QString nr = EdtLancamento->text();
    habilita(BtnConfirmar, false);
    try {
        Transacao t(DModulo->Conexao);
        gravaConfirmacao(nr);
        t.commit();
    } catch (const std::exception& e) {
        const QString texto = textoDaFalha(e);
        RegistraErroNoLog(QStringLiteral("TFrmPedidos.BtnConfirmarClick"), texto);
        habilita(BtnConfirmar, true);
        Mensagem::erro(QStringLiteral("Erro ao salvar este Pedido!\nMotivo: ") + texto, this);
        return;
    }
    concluiConfirmacao(nr);
}

void TFrmPedidos::gravaConfirmacao(const QString& nr)
{
    Dialeto::tempoLimiteTrava(DModulo->Conexao, kSegundosTravaConfirmacao);
    // Locked to the commit: a settlement at another workstation has either
    // committed and is refused here, or waits and finds the order confirmed.
    const std::optional<TSituacaoCaixaPedido> situacao = TNegOrcamentoDelivery::TravaPedido(nr);
    if (!situacao) throw Erro(QStringLiteral("Lançamento não encontrado."));
    if (RbAlterar->isChecked() && !confirmaPedidosBaixados()) {
        if (!situacao->dsLancamento_1.isEmpty()) throw Erro(QStringLiteral("Esse pedido já foi baixado no caixa!"));
        if (situacao->dsEmUso == EmUsoPedido::NoCaixa) throw Erro(QStringLiteral("Esse pedido está em uso no caixa!"));
    }
    // the counter customer with the order: a failure undoes both whole
    int clienteBalcao = 0;
    if (opcaoAtual() == OpcaoBalcao) clienteBalcao = SalvaClienteBalcao(EdtCdClienteBalcao->text().trimmed().toInt());

    for (const TProdutoExcluido& p : produtosExcluidos)
        FabricaProduto(p.cdProduto, p.qtd, true, nr + QStringLiteral("C"));
    // the server's clock asked once: the audit row's time and the header's date
    const QDateTime servidor = RelogioServidor::agora();
    SalvaLogEventos(textoDoEventoConfirmado(nr), PegaDatabanco(), Datas::hora(servidor.time()), nr,
                    kDocumentoEventoPedido, numeroDoCampo(EdtTotal).paraDouble(), gCodigoUsuario.texto().toInt(),
                    kOpcaoEventoPedido);
    TNegOrcamentoDelivery::AlteraOrcamento(cabecalhoConfirmado(nr, clienteBalcao, *situacao, servidor.date()));
    TNegOrcamentoDelivery::RecalcularOrcamento(nr);
}

QString TFrmPedidos::textoDoEventoConfirmado(const QString& nr) const
{
    const QString acao = !pedidoCriadoNaJanela.isEmpty() && pedidoCriadoNaJanela == nr ? QStringLiteral("Inclusão")
                                                                                       : QStringLiteral("Alteração");
    switch (opcaoAtual()) {
    case OpcaoDelivery: return acao + QStringLiteral(" de pedido delivery");
    case OpcaoMesa:
        return acao + QStringLiteral(" de pedido comanda/mesa. Comanda: ") + EdtNrComanda->text()
               + QStringLiteral(". PC: ") + NomeComputador();
    default: return acao + QStringLiteral(" de pedido balcão");
    }
}
