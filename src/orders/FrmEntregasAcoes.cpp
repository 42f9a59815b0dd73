// What the delivery window does to the order of the current row: departure
// with a courier, delivery, undoing either, the payment mark, the map and
// the products report.
#include "orders/FrmEntregas.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/DataModulo.h"
#include "core/FuncoesTexto.h"
#include "core/MapaEndereco.h"
#include "core/Permissoes.h"
#include "core/Rede.h"
#include "core/RegistroErros.h"
#include "core/RelogioEstacao.h"
#include "orders/CodigosPedido.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "platform/Transacao.h"
#include "shell/BuscaObjetos.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QUrlQuery>

namespace {

// The workstation's time as the progress row keeps it.
QString horaDaEstacaoEntregas() { return RelogioEstacao::agora().time().toString(QStringLiteral("hh:mm:ss")); }

// Puts the order under the question, as in "Nº 120, Cliente: ANA" on a second line. The name is
// filled in last, so a percent sign followed by a digit inside it is not taken for a placeholder.
QString perguntaEntregas(const QString& texto, int nrOrcamento, const QString& nmCliente)
{
    return texto + u'\n' + QStringLiteral("Nº %1, Cliente: %2").arg(nrOrcamento).arg(nmCliente);
}

}  // namespace

// f reports failure only by throwing, since a value it returns is dropped. When f or the commit
// throws, t is destroyed while the stack unwinds, before a handler's body runs. An exception that
// is neither Erro nor std::exception is not logged here and goes on to the caller.
bool TFrmEntregas::gravaEmTransacao(const char* origem, const std::function<void()>& f, QString* motivo)
{
    QString falha;
    try {
        Transacao t(DModulo->Conexao);
        f();
        t.commit();
        return true;
    } catch (const Erro& e) {
        falha = e.texto();
    } catch (const std::exception& e) {
        falha = QString::fromUtf8(e.what());
    }
    // the transaction is gone by now: the log's own read of the clock runs outside it
    RegistraErroNoLog(QStringLiteral("TFrmEntregas.") + QString::fromLatin1(origem), falha);
    if (motivo) *motivo = falha;
    return false;
}

// Writes nothing: it checks the order, asks, and opens the courier panel. The departure is
// recorded by BtnConfirmaMotoboyClick once a courier is chosen.
void TFrmEntregas::ConfirmaSaida(int nrOrcamento, const QString& nmCliente, const QString& dsStatus)
{
    if (dsStatus == AndamentoPedido::Finalizado) {
        Mensagem::atencao(QStringLiteral("Este pedido já foi finalizado!"), this);
        return;
    }
    if (dsStatus == AndamentoPedido::EmEntrega) {
        Mensagem::atencao(QStringLiteral("Este pedido já saiu para entrega!"), this);
        return;
    }
    // Taken from the current row and not from the arguments, so the caller has to pass the values
    // of that same row, as the adapter in ligaFiltros does.
    if (textoAtual(QStringLiteral("dsEntregaResidencia")) == AndamentoPedido::RetiradaPeloCliente) {
        Mensagem::atencao(QStringLiteral("O cliente virá buscar esse pedido, portanto não será preciso realizar a "
                                         "saída para entrega!"),
                          this);
        return;
    }
    if (nrOrcamento == 0 || nmCliente.isEmpty()) return;
    if (!Mensagem::confirma(
            perguntaEntregas(QStringLiteral("Confirma saída para entrega deste Pedido?"), nrOrcamento, nmCliente),
            this))
        return;
    // The order is kept in a member, so the later confirmation does not depend on which row is
    // current by then. The code and its edit are cleared by hand because CbxMotoboyChange ignores
    // index -1 and would leave the previous courier in place.
    m_nrSaida = nrOrcamento;
    m_cdMotoboy = 0;
    EdtcdMotoboy->clear();
    CbxMotoboy->setCurrentIndex(-1);
    mostraPainel(PnlMotoBoy);
    CbxMotoboy->setFocus();
}

void TFrmEntregas::CbxMotoboyChange()
{
    const int i = CbxMotoboy->currentIndex();
    // Index -1, sent when the selection is cleared, leaves code and edit as they are; the upper
    // bound keeps the access inside m_motoboys.
    if (i < 0 || i >= m_motoboys.size()) return;
    m_cdMotoboy = m_motoboys[i].codigo;
    EdtcdMotoboy->setText(QString::number(m_cdMotoboy));
}

void TFrmEntregas::BtnConfirmaMotoboyClick()
{
    if (EdtcdMotoboy->text().isEmpty() || CbxMotoboy->currentText().isEmpty()) {
        Mensagem::mostra(QStringLiteral("Atenção"), QStringLiteral("Selecione o funcionário que realizará a entrega."),
                         Mensagem::Icone::Informacao, QMessageBox::Ok, QMessageBox::NoButton, this);
        CbxMotoboy->setFocus();
        return;
    }
    // Order, courier and time are fixed before the transaction opens. If the write fails, the
    // panel stays open with its selection, so the user can confirm again.
    const int nr = m_nrSaida, cdMotoboy = m_cdMotoboy;
    const QString hora = horaDaEstacaoEntregas();
    if (!gravaEmTransacao("BtnConfirmaMotoboyClick", [&] { TDaoEntregas::ConfirmaSaida(nr, cdMotoboy, hora); })) {
        Mensagem::erro(QStringLiteral("Erro ao confirmar saída este Pedido!"), this);
        return;
    }
    Mensagem::informacao(QStringLiteral("Saída efetuada com sucesso!"), this);
    mostraPainel(PnlGeral);
    // Read again so that the row shows its new progress and drops out if the status filter no
    // longer matches it.
    AtualizaConsulta();
}

// m_nrSaida keeps its value, which does no harm to the next departure: ConfirmaSaida sets it again
// before it opens this panel.
void TFrmEntregas::btnCancelaMotoBoyClick()
{
    mostraPainel(PnlGeral);
    m_cdMotoboy = 0;
}

// Ends in one of two ways after the same checks and question: with gAgendaEntregaDelivery set the
// delivery is written at once, without it the settlement panel opens and the write waits for
// btnConfirmaClick.
void TFrmEntregas::ConfirmaEntrega(int nrOrcamento, const QString& nmCliente, const QString& dsStatus)
{
    if (dsStatus == AndamentoPedido::Finalizado) {
        Mensagem::atencao(QStringLiteral("Este pedido já foi entregue!"), this);
        return;
    }
    // an order fetched at the counter goes from open to delivered at once
    if (textoAtual(QStringLiteral("dsEntregaResidencia")) == AndamentoPedido::EntregaNaResidencia
        && dsStatus != AndamentoPedido::EmEntrega) {
        Mensagem::atencao(QStringLiteral("Confirme a saída antes de confirmar a entrega!"), this);
        return;
    }
    if (nrOrcamento == 0 || nmCliente.isEmpty()) return;
    if (!Mensagem::confirma(
            perguntaEntregas(QStringLiteral("Confirma a entrega deste Pedido?"), nrOrcamento, nmCliente), this))
        return;
    // abreBaixa only loads and shows the order, so neither a success message nor a refresh belongs
    // on this path.
    if (!gAgendaEntregaDelivery) {
        abreBaixa(nrOrcamento, nmCliente);
        return;
    }
    // one statement, without a transaction of its own
    try {
        TDaoEntregas::ConfirmaEntrega(nrOrcamento, horaDaEstacaoEntregas());
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        return;
    }
    AtualizaConsulta();
    Mensagem::informacao(QStringLiteral("Baixa de Pedido efetuada com sucesso!"), this);
}

// Shared by both undo actions, which differ in their texts and the name in the error log but run
// the same CancelaSaida. Callers make sure beforehand that there is a current row.
void TFrmEntregas::cancela(const QString& textoPergunta, const QString& sucesso, const QString& falha,
                           const char* origem)
{
    // Taken before the dialog, so the write goes to the order that was current when the question
    // was asked.
    const int nr = nrAtual();
    if (!Mensagem::confirma(textoPergunta, this)) return;
    if (!gravaEmTransacao(origem, [nr] { TDaoEntregas::CancelaSaida(nr); })) {
        Mensagem::erro(falha, this);
        return;
    }
    Mensagem::informacao(sucesso, this);
    AtualizaConsulta();
}

void TFrmEntregas::CancelarEntregadoPedido1Click()
{
    // without a row there is nothing to cancel, and no success to report
    if (nrAtual() == 0) return;
    cancela(QStringLiteral("Deseja cancelar a entrega deste pedido?"),
            QStringLiteral("Cancelamento de Entrega efetuado com sucesso!"),
            QStringLiteral("Erro ao cancelar entrega deste Pedido!"), "CancelarEntregadoPedido1Click");
}

void TFrmEntregas::CancelarSadaparaEntrega1Click()
{
    // The permission is tested before the row, so a refusal does not depend on an order being
    // selected.
    if (VerificaPermissao(QStringLiteral("23"), QStringLiteral("0"), true) == u"N") return;
    if (nrAtual() == 0) return;
    // A finished order is turned away here; its undoing goes through
    // CancelarEntregadoPedido1Click.
    if (textoAtual(QStringLiteral("dsStatus")) == AndamentoPedido::Finalizado) {
        Mensagem::atencao(QStringLiteral("Este pedido já foi Finalizado!"), this);
        return;
    }
    cancela(QStringLiteral("Deseja cancelar a saída deste pedido?"),
            QStringLiteral("Cancelamento de Saída efetuado com sucesso!"),
            QStringLiteral("Erro ao cancelar saída este Pedido!"), "CancelarSadaparaEntrega1Click");
}

void TFrmEntregas::InverterStatusdopagamento1Click()
{
    // shown to VELMORIS too, where it changes nothing
    if (!pagamentoMirtale()) return;
    const int nr = nrAtual();
    if (nr == 0) return;
    try {
        TDaoEntregas::InverteStatusPagamento(nr);
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        return;
    }
    // The new mark is not known on this side, so the list is read again to show it.
    AtualizaConsulta();
}

void TFrmEntregas::VisualizarMapadoendereodocliente1Click()
{
    const int nr = nrAtual();
    if (nr == 0) return;
    QString endereco;
    try {
        // Read before any label changes: if it fails, the list stays in view and the map panel
        // keeps its old contents.
        endereco = RetiraAcento(TDaoEntregas::EnderecoMapa(nr));
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        return;
    }
    LblNrOrcamentoMP->setText(QString::number(nr));
    LblnmClienteMP->setText(textoAtual(QStringLiteral("nmPessoa")));
    LblEnderecoMP->setText(endereco);
    // Cleared before the early returns below, so an order without an address, or a station without
    // a configured map, does not show the link of the previous order.
    WebBrowser1->clear();
    mostraPainel(PnlMapa);
    if (endereco.isEmpty()) return;
    if (!MapaConfigurado()) {
        Mensagem::atencao(QStringLiteral("O endereço do mapa não está configurado (Corvane.ini, seção REDE, chave "
                                         "UrlMapa)."),
                          this);
        return;
    }
    // The label renders rich text, so both forms of the address are escaped: an ampersand between
    // query parameters becomes &amp; in the markup. The encoded form is the link's target and the
    // readable form its text.
    const QUrl url = UrlMapaEndereco(endereco);
    WebBrowser1->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                             .arg(QString::fromLatin1(url.toEncoded()).toHtmlEscaped(),
                                  url.toDisplayString().toHtmlEscaped()));
    AbreMapaEndereco(endereco);
}

void TFrmEntregas::BitBtn1Click() { mostraPainel(PnlGeral); }

// The lines are fetched in full before the report opens, so a failed read or an order without
// lines ends in a message and not in an empty report.
void TFrmEntregas::Visualizarprodutos1Click()
{
    const int nr = nrAtual();
    if (nr == 0) return;
    QList<TLinhaRelatorioPedido> linhas;
    try {
        linhas = TDaoEntregas::LinhasRelatorio(nr);
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        return;
    }
    if (linhas.isEmpty()) {
        Mensagem::informacao(QStringLiteral("Nenhum dado encontrato!"), this);
        return;
    }
    TBuscaObjeto::RelatorioPedidosAnalitico(linhas, QStringLiteral("Relatório de Pedidos (Analítico)"));
}
