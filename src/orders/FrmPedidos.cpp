// The order window's creation, showing and closing.
#include "orders/FrmPedidos.h"

#include "core/ArquivosEstacao.h"
#include "core/ConfiguracaoSnapshot.h"
#include "core/DataModulo.h"
#include "core/Permissoes.h"
#include "core/RegistroErros.h"
#include "core/RelogioServidor.h"
#include "domain/FrmBuscaBase.h"
#include "domain/NEGBalanca.h"
#include "domain/NEGLoja.h"
#include "orders/RotinasPedido.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "shell/FrmPrincipal.h"
#include "shell/RegistroFilhas.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QListWidget>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <iterator>

namespace {

// The side window each mode opens beside the order window, by instance name
// and in RgOpcao's order: the delivery control list, the tables in use and
// the open counter orders.
const char* const kJanelasLateraisPedidos[] = {"FrmControleEntregas", "FrmMesasUso", "FrmPedidosBalcao"};

// Only the configured text is upper-cased, so nome must be given in capitals to match.
bool empresaPedidos(const char* nome) { return gFlagEmpresa.texto().toUpper() == QLatin1String(nome); }

}  // namespace

// The order matters: montaTela creates the controls that every later step uses. The signals are
// connected before aplicaLigacoes, which disables the controls not yet connected, and before
// FormCreate, whose habilita calls enable connected controls only. Values that FormCreate writes
// can therefore already run change handlers.
TFrmPedidos::TFrmPedidos(QWidget* pai) : QWidget(pai)
{
    montaTela();
    ligaSinais();
    ligaTotais();
    aplicaLigacoes();
    FormCreate();
}

TFrmPedidos::~TFrmPedidos() = default;

// One try covers every step, so the first failure skips all the steps after it: if the product
// list fails, for instance, the scale is not opened.
void TFrmPedidos::FormCreate()
{
    // Creation reads the shop's lists and settings; a failure leaves the
    // window as far as it got, written to the error log.
    try {
        subirPerquntaPreventiva = false;
        // Passing false only previews the number and reserves nothing. It is padded to six digits,
        // 42 showing as "000042".
        EdtLancamento->setText(QString::number(ProximoNumeroPedido(false)).rightJustified(6, u'0'));
        EdtLancamentoDia->setText(QString::number(ProximoNumeroDia()));

        CarregaProdutos();
        CarregaGarcons();
        CarregaBairros();
        CarregaTiposEmbalagem();

        LimparVariaveis();
        habilita(SBtnTelefone, false);
        PnlCabecalho->setCurrentWidget(GBDadosCliente);
        GBBaixa->hide();
        DtVencimento->setDate(hoje().addDays(30));

        if (gUsaComanda) {
            // The casts give the braced list a single element type; with mixed control pointers
            // the loop would not compile.
            for (QWidget* w : {static_cast<QWidget*>(LblNrComanda), static_cast<QWidget*>(EdtNrComanda),
                               static_cast<QWidget*>(Pnl1), static_cast<QWidget*>(Pnl2),
                               static_cast<QWidget*>(Pnl3), static_cast<QWidget*>(CLBPedidos),
                               static_cast<QWidget*>(DbGridItensPedido), static_cast<QWidget*>(LblTotComanda),
                               static_cast<QWidget*>(LblVlComanda), static_cast<QWidget*>(EdtTot)})
                w->show();
            // With comandas the panel works through the check list CLBPedidos and
            // DbGridItensPedido instead of this grid.
            SgDadosPedido->hide();
        }

        // hidden, the waiter's fields leave their line to the table's customer
        const bool garcom = gCobrarServico || PegaExibirGarcomDelivery();
        for (QWidget* w : {static_cast<QWidget*>(LblCodGarcom), static_cast<QWidget*>(LblGarcom),
                           static_cast<QWidget*>(EdtCdGarcom), static_cast<QWidget*>(CbxGarcom)})
            w->setVisible(garcom);

        const bool usuario = PegaHabilitaGarcomDelivery();
        CbxUsuario->setVisible(usuario);
        LblUsuario->setVisible(usuario);

        if (empresaPedidos("QUILMARETO")) {
            ativaCampo(CbxDescricao, false);
            for (QWidget* w : {static_cast<QWidget*>(CbxEnderecoEntrega), static_cast<QWidget*>(btnEndereco),
                               static_cast<QWidget*>(CbxBalcao), static_cast<QWidget*>(CbxEntregaFutura)})
                w->hide();
        } else if (empresaPedidos("ZENTORIVA")) {
            CbxEntregaFutura->hide();
        }

        for (QWidget* w : {static_cast<QWidget*>(DtEntrega), static_cast<QWidget*>(LblDtEntrega),
                           static_cast<QWidget*>(EdtHora)})
            w->setVisible(gAgendaEntregaDelivery);
        DtEntrega->setDate(hoje());
        EdtHora->setText(QStringLiteral("00:00"));
        if (empresaPedidos("BOLVERANTE")) {
            precoLivre = true;
            ativaCampo(EdtPreco, true);
        }

        abreBalanca();

        CarregaHorasEntrega();
        // This runs after the company's branch above, so the setting shows the two address
        // controls again even where QUILMARETO has just hidden them.
        if (TNEGLoja::getConfiguracaoUsaOutroEnderecoEntrega()) {
            CbxEnderecoEntrega->show();
            btnEndereco->show();
        }

        // Any answer other than exactly "S" leaves the fee field disabled.
        ativaCampo(EdtVlEntrega, VerificaPermissao(QStringLiteral("851"), QStringLiteral("V"), false) == u"S");
    } catch (const std::exception& e) {
        // An Erro carries its own text; the message of any other standard exception is read as
        // UTF-8.
        const auto* erro = dynamic_cast<const Erro*>(&e);
        RegistraErroNoLog(QStringLiteral("TFrmPedidos.FormCreate"),
                          erro ? erro->texto() : QString::fromUtf8(e.what()));
    }
}

// An empty brand means no scale, and nothing is opened. An exception raised here ends in
// FormCreate's catch, which skips the steps after the scale; marcaBalanca stays set, so FormClose
// still tries to close the port.
void TFrmPedidos::abreBalanca()
{
    LeConfiguracaoBalanca(marcaBalanca, portaBalanca, velocidadePortaBalanca);
    if (marcaBalanca.isEmpty()) return;
    // Whatever follows the first six letters is dropped: "Toledo X" becomes "TOLEDO". A port given
    // as the single character "3" becomes "COM3", while "COM3" is left as it is.
    if (marcaBalanca.left(6).toUpper() == u"TOLEDO") {
        marcaBalanca = QStringLiteral("TOLEDO");
        if (portaBalanca.size() == 1) portaBalanca = QStringLiteral("COM") + portaBalanca;
    }
    if (!FormPrincipal) return;
    TNEGBalanca::configurarBalanca(FormPrincipal->ACBrBAL, marcaBalanca, portaBalanca, velocidadePortaBalanca);
    TNEGBalanca::abrirPorta(FormPrincipal->ACBrBAL);
    // Reached only once the port call has returned, so a failed opening does not offer the
    // weighing button.
    btnLerPeso->show();
    habilita(btnLerPeso, true);
}

void TFrmPedidos::opcoesConfiguradas(bool& delivery, bool& mesa, bool& balcao)
{
    // Set before the query so that a Configuracao without rows leaves the three modes available.
    delivery = mesa = balcao = true;
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT UsaOpcaoDelivery, UsaOpcaoMesa, UsaOpcaoBalcao FROM Configuracao")).exec();
    if (!q.next()) return;
    delivery = q.bit(QStringLiteral("UsaOpcaoDelivery"));
    mesa = q.bit(QStringLiteral("UsaOpcaoMesa"));
    balcao = q.bit(QStringLiteral("UsaOpcaoBalcao"));
}

// Prepares the mode switch in a fixed order: captions, hidden options, disabled options, then the
// first mode, which is chosen from the buttons still enabled.
void TFrmPedidos::FormShow()
{
    const bool encomenda = empresaPedidos("MIRTALE") || empresaPedidos("VELMORIS");
    if (empresaPedidos("VELMORIS")) {
        ativaCampo(EdtCdCliente, false);
        EdtCdCliente->setText(QString::number(ClienteConsumidorPadrao()));
        // Writing the text does not make the field lose focus, so its leave handler is called by
        // hand.
        EdtCdClienteExit();
    }

    RgOpcao->botao(OpcaoDelivery)->setText(encomenda ? QStringLiteral("Encomenda") : QStringLiteral("Vizeruvo"));
    RgOpcao->botao(OpcaoMesa)->setText(QStringLiteral("Mesa"));
    RgOpcao->botao(OpcaoBalcao)->setText(QStringLiteral("Balcão"));
    if (encomenda) {
        RgOpcao->botao(OpcaoBalcao)->hide();
        CbxBalcao->show();
    }

    bool delivery = true, mesa = true, balcao = true;
    opcoesConfiguradas(delivery, mesa, balcao);
    if (!delivery) RgOpcao->botao(OpcaoDelivery)->setEnabled(false);
    if (!mesa) RgOpcao->botao(OpcaoMesa)->setEnabled(false);
    // isVisibleTo tells whether the button itself was hidden, even while the window is not yet on
    // screen. For the two encomenda companies the counter flag thus has no effect.
    if (!balcao && RgOpcao->botao(OpcaoBalcao)->isVisibleTo(RgOpcao))
        RgOpcao->botao(OpcaoBalcao)->setEnabled(false);

    // Delivery comes first, then table, then counter: with delivery off and table on, the result
    // is OpcaoMesa. Counter is also the fallback when the three are disabled, and encomenda
    // overrides the choice with table.
    int opcao = OpcaoBalcao;
    if (RgOpcao->botao(OpcaoDelivery)->isEnabled()) opcao = OpcaoDelivery;
    else if (RgOpcao->botao(OpcaoMesa)->isEnabled()) opcao = OpcaoMesa;
    if (encomenda) opcao = OpcaoMesa;
    RgOpcao->setItemIndex(opcao);
    // Called directly, so the mode is put in force whether or not setting the index ran
    // RgOpcaoClick.
    AtivaModo(opcao);
}

void TFrmPedidos::FormDeactivate() { comRegraEnter(); }

void TFrmPedidos::FormCloseQuery(bool& podeFechar)
{
    // While the product search is open the close is refused at once, before any question about
    // discarding the order.
    if (consultaProdutoAberta) {
        podeFechar = false;
        return;
    }
    // May ask the attendant and undo the unconfirmed order in the database; a declined discard
    // keeps the window open.
    podeFechar = CancelaPedidoComEstorno();
}

void TFrmPedidos::FormClose()
{
    if (!marcaBalanca.isEmpty() && FormPrincipal) {
        // An Erro from the port is only logged, so the side windows are still closed and the Enter
        // rule given back.
        try {
            TNEGBalanca::fechaPorta(FormPrincipal->ACBrBAL);
        } catch (const Erro& e) {
            RegistraErroNoLog(QStringLiteral("TFrmPedidos.FormClose"), e.texto());
        }
    }
    fechaJanelasLaterais();
    comRegraEnter();
}

// exceto is an index in RgOpcao's order: 1 keeps FrmMesasUso and closes the other two, while the
// default -1 matches no index and closes them all.
void TFrmPedidos::fechaJanelasLaterais(int exceto)
{
    for (int opcao = 0; opcao < int(std::size(kJanelasLateraisPedidos)); ++opcao) {
        if (opcao == exceto) continue;
        const QString instancia = QString::fromLatin1(kJanelasLateraisPedidos[opcao]);
        QWidget* janela = RegistroFilhas::aberta(instancia);
        if (!janela) continue;
        janela->close();
        // Deletion waits for the event loop, so a handler of that window still running can finish.
        janela->deleteLater();
        // Cleared at once, so that no caller gets a window that is only waiting to be deleted.
        RegistroFilhas::defineAberta(instancia, nullptr);
    }
}

void TFrmPedidos::BtnSairClick() { close(); }

void TFrmPedidos::semRegraEnter()
{
    // A second call changes nothing: the holds do not nest, and one comRegraEnter ends them.
    if (!m_semEnter) m_semEnter.emplace();
}

void TFrmPedidos::comRegraEnter() { m_semEnter.reset(); }

// Taken from RelogioServidor instead of the station's own clock, so the due and delivery dates do
// not depend on the station's setting.
QDate TFrmPedidos::hoje() const { return RelogioServidor::agora().date(); }

// Logs before showing the box, and the failure goes no further. The caller is not told, so
// variables the action was to set keep their earlier values.
void TFrmPedidos::protegido(const char* origem, const std::function<void()>& acao)
{
    try {
        acao();
    } catch (const std::exception& e) {
        const auto* erro = dynamic_cast<const Erro*>(&e);
        const QString texto = erro ? erro->texto() : QString::fromUtf8(e.what());
        RegistraErroNoLog(QStringLiteral("TFrmPedidos.") + QLatin1String(origem), texto);
        Mensagem::erro(texto, this);
    }
}

bool TFrmPedidos::event(QEvent* e)
{
    // The Enter rule belongs to the whole application, so a hold left on here would also affect
    // the window that becomes active next.
    if (e->type() == QEvent::WindowDeactivate) FormDeactivate();
    return QWidget::event(e);
}

void TFrmPedidos::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_mostrada) return;
    // Set before FormShow runs: later shows, such as a restore, do not reset the mode, and a
    // failed FormShow is not repeated.
    m_mostrada = true;
    protegido("FormShow", [this] { FormShow(); });
}

void TFrmPedidos::closeEvent(QCloseEvent* e)
{
    // Starts true, so when FormCloseQuery fails the error is shown and the window still closes.
    bool podeFechar = true;
    protegido("FormCloseQuery", [&] { FormCloseQuery(podeFechar); });
    if (!podeFechar) {
        e->ignore();
        return;
    }
    FormClose();
    e->accept();
}

// Each lambda goes through protegido because an exception must not leave a slot into Qt's event
// loop; the name passed identifies the handler in the log.
void TFrmPedidos::ligaSinais()
{
    connect(RgOpcao, &GrupoOpcoes::itemIndexChanged, this, [this] { protegido("RgOpcaoClick", [this] { RgOpcaoClick(); }); });
    // clicked, unlike toggled, is not emitted when code calls setChecked, so code that checks the
    // button must run the handler itself.
    connect(RbNovo, &QRadioButton::clicked, this, [this] { protegido("RbNovoClick", [this] { RbNovoClick(); }); });
    connect(RbAlterar, &QRadioButton::clicked, this,
            [this] { protegido("RbAlterarClick", [this] { RbAlterarClick(); }); });
    // dateChanged also follows a setDate made by code, as in FormCreate, whenever the date really
    // changes.
    connect(DtEntrega, &QDateEdit::dateChanged, this,
            [this] { protegido("DtEntregaChange", [this] { DtEntregaChange(); }); });
    connect(SBtnTelefone, &QAbstractButton::clicked, this,
            [this] { protegido("SBtnTelefoneClick", [this] { SBtnTelefoneClick(); }); });
    connect(SpdBtnCEP, &QAbstractButton::clicked, this,
            [this] { protegido("SpdBtnCEPClick", [this] { SpdBtnCEPClick(); }); });
    // Needs no protegido of its own: close() leads to closeEvent, which guards the closing
    // question itself.
    connect(BtnSair, &QPushButton::clicked, this, &TFrmPedidos::BtnSairClick);
    ligaCliente();
    ligaItens();
    ligaConfirmacao();
    ligaCampos();
    ligaEndereco();
    ligaBotoes();
    ligaMesa();
    ligaFechamento();
    ligaBaixa();
    ligaAlteracao();
}
