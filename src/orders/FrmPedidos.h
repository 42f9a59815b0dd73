#pragma once
#include "domain/DOMCliente.h"
#include "domain/DOMEndereco.h"
#include "domain/HoraEntrega.h"
#include "orders/DOMMesa.h"
#include "orders/OrcamentoDelivery.h"
#include "platform/Mensagens.h"
#include "platform/Moeda.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class GrupoOpcoes;
struct TSituacaoCaixaPedido;
struct AcompanhamentoCarregado;
struct LinhaCarregada;
class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QModelIndex;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QStackedWidget;
class QStyleOptionViewItem;
class QTableView;
class QTableWidget;
class QTimer;
class QToolButton;

// The columns of the order's line grid SgDados. A row is an order line, or
// one side item below it (its Codigo empty).
namespace ColSgDados {
enum : int {
    Codigo = 0,          // product code of a main line
    Descricao = 1,       // product description
    Tipo = 2,            // packaging type name
    Qtd = 3,             // quantity as typed
    VlUnit = 4,          // unit price "0.00"
    Total = 5,           // quantity x unit price "0.00"
    ProdutoPai = 6,      // side item: the parent line's product code (hidden)
    ProdutoAcomp = 7,    // side item: its own product code (hidden)
    QtdAcomp = 8,        // side item: its quantity (hidden)
    VlAcomp = 9,         // side item: its unit price "0.00" (hidden)
    CdTpEmbalagem = 10,  // packaging type code (hidden)
    Sequencia = 11,      // the line's cdIteLcto; side items carry their parent's
    CdGarcom = 12,       // waiter code (hidden)
    Impresso = 13,       // "T": entered since the order was loaded
    Garcom = 14,         // waiter text as chosen
    Observacao = 15,     // line note
    Situacao = 16,       // "C": a cancelled line
    Quantidade = 17
};
}  // namespace ColSgDados

// A product of the description list (AdoQryProduto): what item entry looks a
// chosen name or a barcode up in.
struct ProdutoDaListaPedido {
    QString nmProduto;
    int cdProduto = 0;
    Moeda vlPreco;
    Moeda Valor;  // the wholesale price (vlAtacado)
    QString dsUnidade;
    QString cdFabricante;  // the barcode
    QString nmGrupo;
};

// The product of a code as the code field finds it (ADOQryConsulta): its
// prices with the promotion's in force.
struct ProdutoDoCodigoPedido {
    int cdProduto = 0;
    QString nmProduto;
    QString nmGrupo;
    Moeda Preco;  // retail
    Moeda Valor;  // wholesale
};

// A packaging type of the packaging list (AdoQryTpEmbalagem).
struct TipoEmbalagemPedido {
    QString dsTipoEmbalagem;
    int cdTipoEmbalagem = 0;
    double qtdAcompanhamentos = 0;  // side items a line in it may take
};

// A product taken out of the open order, whose manufactured stock the next
// save gives back.
struct TProdutoExcluido {
    int cdProduto = 0;
    double qtd = 0;
};

// The order window (caption "Pedidos"): delivery, table and counter orders
// taken by the attendants. One exists at a time; while it lives other windows
// reach it as RegistroFilhas::aberta<TFrmPedidos>("FrmPedidos") and write its
// named controls and call its handlers, so both are its public face.
//
// The window is one class spread over files by concern: FrmPedidos.cpp
// (creation, showing, closing), FrmPedidosTela*.cpp (the controls and their
// layout), FrmPedidosModos.cpp (modes, new and alter, clearing),
// FrmPedidosLigacoes.cpp (controls whose handler comes later),
// FrmPedidosListas.cpp (the lists it loads and the numbers it shows),
// FrmPedidosCliente.cpp (the customer's date, phones and postal code),
// FrmPedidosClienteTelefone.cpp (the customer found by phone),
// FrmPedidosClienteCodigo.cpp (the customer fields' keys and codes),
// FrmPedidosClienteCadastro.cpp (the quick registration),
// FrmPedidosItensCodigo.cpp (the product of the line being entered),
// FrmPedidosItensCampos.cpp (the item fields and the side item's row),
// FrmPedidosGrade.cpp (the line grid), FrmPedidosTotais*.cpp (totals,
// discounts and the supervisor's authorisation), FrmPedidosPendentes.cpp,
// FrmPedidosCabecalho.cpp (the order's header from the screen),
// FrmPedidosConfirma*.cpp (confirming the order), FrmPedidosMesa.cpp (a
// table's order), FrmPedidosLinhaCarregada.cpp (a stored line on the
// grid), FrmPedidosFechaMesa.cpp (closing a table), FrmPedidosTelaBaixa.cpp
// and FrmPedidosBaixa*.cpp (the settlement panel), FrmPedidosComandas.cpp
// (comandas, moving a table), FrmPedidosPagamento.cpp (the panel's
// payment, discarding an unconfirmed order) and FrmPedidosSaiLancamento.cpp
// (leaving the order number).
//
// Enter moves to the next field through the application's Enter rule
// (FiltroMensagens); a field that keeps Enter for itself holds the rule off
// with semRegraEnter() until comRegraEnter(), which the window also calls
// when it is deactivated or closed.
class TFrmPedidos : public QWidget {
    Q_OBJECT
public:
    // RgOpcao's items.
    enum Opcao { OpcaoDelivery = 0, OpcaoMesa = 1, OpcaoBalcao = 2 };

    explicit TFrmPedidos(QWidget* pai = nullptr);
    ~TFrmPedidos() override;

    // ---- components (objectName = member name) ----
    GrupoOpcoes* RgOpcao;
    QStackedWidget* PnlCabecalho;  // the three header panels; the mode's one in front

    QGroupBox* GBDados;
    QLineEdit* EdtLancamento;
    QLineEdit* EdtLancamentoDia;
    QRadioButton* RbNovo;
    QRadioButton* RbAlterar;
    QLabel* lblFuncionario;

    QGroupBox* GBDadosCliente;
    QLineEdit* EdtTelefone;
    QLineEdit* EdtNome;
    QLabel* lblCPF;
    QLineEdit* EdtCPFDelivery;
    QLineEdit* EdtCep;
    QToolButton* SpdBtnCEP;
    QLineEdit* EdtEndereco;
    QLineEdit* EdtNumero;
    QLineEdit* EdtReferencia;
    QComboBox* CbxBairro;
    QLineEdit* EdtCdPessoa;
    QLineEdit* EdtCdTelefone;
    QLineEdit* EdtCdBairro;
    QLineEdit* EdtCdMunicipio;
    QToolButton* SBtnTelefone;
    QLabel* LblDtEntrega;
    QDateEdit* DtEntrega;
    QLineEdit* EdtHora;
    QLabel* lblHoraEntrega;
    QComboBox* CbxHoraEntrega;
    QCheckBox* CbxEnderecoEntrega;
    QPushButton* btnEndereco;
    QCheckBox* CbxEntregaFutura;
    QCheckBox* CbxBalcao;
    QLabel* LblUsuario;
    QComboBox* CbxUsuario;

    QGroupBox* GBDadosBalcao;
    QLineEdit* EdtTelefoneBalcao;
    QLineEdit* EdtCdClienteBalcao;
    QLineEdit* EdtNomeSolicitante;
    QLineEdit* EdtCPFCNPJ;
    QLabel* LblHoraEntregaBalcao;
    QComboBox* CbxHoraEntregaBalcao;

    QGroupBox* GBMesa;
    QLineEdit* EdtCdMesa;
    QComboBox* CbxMesa;
    QLabel* LblStatus;
    QLabel* Lbl1;
    QLabel* LblAbertura;
    QLabel* Lbl2;
    QLabel* LbltempoSemConsumo;
    QLabel* LblNrComanda;
    QLineEdit* EdtNrComanda;
    QLabel* LblCodGarcom;
    QLineEdit* EdtCdGarcom;
    QLabel* LblGarcom;
    QComboBox* CbxGarcom;
    QLabel* LblCliente;
    QLineEdit* EdtCdCliente;
    QComboBox* EdtNomeCliente;
    QPushButton* BtnTrocarMesa;

    QGroupBox* GBItens;
    QLineEdit* EdtCodigo;
    QComboBox* CbxDescricao;
    QComboBox* CbxTpEmbalagem;
    QLineEdit* EdtCdTpEmbalagem;
    QLineEdit* EdtQtd;
    QLineEdit* EdtPreco;
    QLineEdit* EdtQtdAcompanhamentos;
    QLineEdit* LblTipoItem;
    QPushButton* btnMultiSabor;
    QPushButton* btnLerPeso;

    QGroupBox* GBComposicao;
    QTableWidget* SgDados;
    QLineEdit* EdtObs;
    QCheckBox* CbxQuitado;

    QGroupBox* GroupBox1;
    QLineEdit* EdtVlItens;
    QLineEdit* EdtVlEntrega;
    QLineEdit* EdtTxServico;
    QLineEdit* EdtBruto;
    QLineEdit* EdtDescontoReal;
    QLineEdit* EdtDesconto;
    QLineEdit* EdtTotal;
    QComboBox* CbxFormaPgto;
    QLineEdit* EdtTrocoPara;

    QFrame* PnlBotoes;
    QPushButton* BtnConfirmar;
    QPushButton* btnFecharMesa;
    QPushButton* BtnVerMesas;
    QPushButton* BtnVerEntregas;
    QPushButton* btnVerBalcao;
    QPushButton* BtnCancelar;
    QPushButton* BtnSair;

    // the settlement panel, hidden until a table is closed with payment on
    // the spot (FrmPedidosTelaBaixa.cpp)
    QGroupBox* GBBaixa;
    QFrame* Pnl1;
    QFrame* Pnl2;
    QFrame* Pnl3;
    QListWidget* CLBPedidos;  // a check list
    QCheckBox* CbxTodos;
    QTableView* DbGridItensPedido;
    QTableWidget* SgDadosPedido;
    QLabel* LblTotComanda;
    QLabel* LblVlComanda;
    QLineEdit* EdtTot;
    QDateEdit* DtVencimento;
    QLabel* LblNrOrcamento;
    QLabel* LblNrMesa;
    QLineEdit* EdtCdPessoaBaixa;
    QComboBox* CbxPessoaBaixa;
    QLineEdit* edtTotMesa;
    QLineEdit* EdtServico;  // hidden
    QLineEdit* EdtDinheiro;
    QLineEdit* EdtCartao;
    QLineEdit* EdtChequeV;
    QLineEdit* EdtPrazo;
    QLineEdit* EdtTransferencia;
    QLineEdit* EdtCredito;
    QLineEdit* EdtTroco;
    QPushButton* BtnAprazo;
    QPushButton* btnConfirma;
    QPushButton* BtnCancel;
    QStandardItemModel* QryProdutos;  // the selected comanda's lines in DbGridItensPedido

    QMenu* PopupMenu1;  // on the grid
    QAction* Alterar1;  // "Excluir", F3
    QMenu* PopupMenu2;  // on the window
    QAction* MenuItem1;  // "Confirmar", F2
    QTimer* tmrCapturar;

    // ---- the state every part of the window shares ----
    int cdProdutoPai = 0;
    int cdIteLctoSalvo = 0;
    QString tipoItem;           // "normal" or "acompanhamento"
    QString entregaResidencia;  // "S" carried to the customer, "N" fetched
    QString lancamentoBaixa;    // Orcamento.dsLancamento_1 of the loaded order
    double qtdAcompanhamentosRestantes = 0;
    Moeda descontoRealAnterior;
    int linhaAcompanhamentoExcluido = 0;
    int linhaAcompanhamento = 0;
    QString brutoAnterior;
    QString totalAnterior;
    QString descontoAnterior;
    int sequenciaItemPai = 0;
    bool totalDigitado = false;
    bool descontoDigitado = false;
    bool entregaOutroEndereco = false;
    QString tipoPagamento;
    bool baixaComandaSelecionada = false;
    bool baixandoComandas = false;
    bool servicoAlterado = false;
    int indiceComandaBaixa = 0;
    bool deletouServico = false;
    bool carregandoUltimoPedido = false;
    std::optional<TEndereco> enderecoEntrega;
    bool precoLivre = false;
    std::optional<TDOMMEsa> mesaAtual;
    std::unique_ptr<TCliente> clienteMesa;  // none: the consumer customer
    std::unique_ptr<TCliente> clienteBaixa;
    QList<TProdutoExcluido> produtosExcluidos;
    std::optional<TEndereco> enderecoCliente;
    std::optional<TOrcamentoDelivery> orcamentoAtual;
    Moeda taxaEntregaAnterior;
    Moeda taxaEntregaDigitada;
    bool consultaProdutoAberta = false;
    // a note the pizza composition leaves for the next line
    QString saborObservacao;

    // AdoQryProduto and AdoQryTpEmbalagem as last loaded, in list order
    QList<ProdutoDaListaPedido> AdoQryProduto;
    QList<TipoEmbalagemPedido> AdoQryTpEmbalagem;

    // ---- handlers ----
    void FormCreate();
    void FormShow();
    void FormActivate() {}
    void FormDeactivate();
    // false: the window stays open
    void FormCloseQuery(bool& podeFechar);
    void FormClose();
    void BtnSairClick();
    void RbNovoClick();
    void RbAlterarClick();
    // The option switch: the chosen mode put in force on a new, empty order.
    void RgOpcaoClick();
    void DtEntregaChange();
    void SBtnTelefoneClick();
    void SpdBtnCEPClick();
    // The paint of one cell of SgDados: red text for a cancelled row and for
    // a main line not yet priced (a weighed item not yet weighed), the
    // default colour otherwise; the text 2 pixels in.
    void SgDadosDrawCell(QStyleOptionViewItem& opcao, const QModelIndex& indice) const;

    // The mode table: panels, buttons, the delivery fee field and the focus
    // of the mode, on a new order ("Novo Pedido" checked and its handler
    // run). Other switches than the radio group's call it too.
    void AtivaModo(int opcao);
    void AtivaCamposDelivery();
    void DesativaCamposDelivery();
    void AtivaCamposBalcao();
    void DesativaCamposBalcao();

    void LimparVariaveis();
    void LimparTela();
    void HabilitaCamposMesa(bool habilitar);
    void MostraMesaOcupada();
    void MostraMesaLivre();

    // With travar the number is taken (inside the caller's transaction: the
    // first line's save); otherwise it is only a preview and takes nothing.
    int ProximoNumeroPedido(bool travar);
    int ProximoNumeroDia();
    void CarregaBairros();
    void CarregaGarcons();
    void CarregaHorasEntrega();
    void CarregaProdutos();
    void CarregaTiposEmbalagem();
    // The delivery fee of the customer in EdtCdPessoa: its alternative
    // delivery address's, else its main address's; 0 without a customer.
    Moeda TaxaEntregaEndereco();

    // ---- totals and discounts (FrmPedidosTotais*.cpp) ----
    // Every money field of GroupBox1 recomputed from the lines, the fee and
    // the discount: the amount rules delivery and counter orders, the
    // percentage table orders.
    void CalculaTotais();
    // The percentage (and, without the service fee, the amount) from the
    // total.
    void CalculaDescontos();
    void EdtDescontoExit();
    void EdtTotalEnter();
    void EdtDescontoEnter();
    void EdtDescontoRealEnter();
    void EdtDescontoChange();
    // Also EdtBruto's. A typed total becomes a discount, and one above the
    // configured limit is asked of a supervisor.
    void EdtTotalExit();
    void EdtDescontoRealExit();
    // The supervisor's authorisation of kind tipo ("desconto", "liberacao",
    // "cancelamento") in TFrmLimiteDesconto; the window stays disabled
    // while it is open. True when granted.
    bool PedeLiberacao(const QString& tipo);

    // ---- the customer: phone lookup, field handlers, quick registration ----
    // The match list of the customer whose phone contains telefone (of the
    // person cdPessoa only, when given): twelve entries (code, name, street,
    // number, neighbourhood, postal code, complement, fee "0.00",
    // municipality, neighbourhood code, phone code, CPF), all empty but the
    // fee "0,00" when nobody matches; no entry for an empty telefone.
    QStringList BuscaClientesTelefone(const QString& telefone, const QString& cdPessoa);
    // Registers the delivery customer, or brings the one shown up to date,
    // in a transaction of its own; the code reaches EdtCdPessoa once
    // committed. Raises "Erro ao salvar cliente. Motivo: " and the cause.
    void SalvaClienteDelivery();
    // The same for the counter's customer, inside the caller's transaction;
    // answers the customer's code (the new one, or codigo).
    int SalvaClienteBalcao(int codigo);
    // Offers to load the last order of the delivery customer shown.
    void OfereceUltimoPedido();
    // The load of an order into the window (the alteration's BuscaDados);
    // until it is set the offer of the last order clears and asks nothing.
    std::function<void(int nrOrcamento)> buscaDados;

    // ---- loading an order for alteration (FrmPedidosBuscaDados.cpp,
    // FrmPedidosAlteracao.cpp) ----
    // Loads the order: with carregandoUltimoPedido (the last order's offer)
    // its values, note and lines alone, numbered as no line of the order on
    // screen; otherwise also its header, refusing an order not found or one
    // settled at the cash. A database failure stops the load where it
    // happens and is shown. Clears carregandoUltimoPedido.
    void BuscaDados(int nrOrcamento);
    // The order opened by a side list (the open counter orders, the delivery
    // control list): the window cleared (a declined discard goes on), put in
    // "Alterar Pedido", the caller's fields written by campos, the order
    // loaded and the window brought to the front, the focus in EdtCodigo
    // when the grid holds a line. Without the right to alter nothing is
    // loaded; answers whether the order was loaded.
    bool AbrePedidoParaAlteracao(int nrOrcamento, const std::function<void()>& campos);
    // The order number's leave for another control of the window: a number
    // other than the one the field held when the attendant came into it is
    // loaded in "Alterar Pedido", once the order on screen is discarded or
    // cleared; a declined discard keeps that order and its number.
    void EdtLancamentoSaida();

    void EdtTelefoneEnter();
    void EdtTelefoneChange();
    // A typed character (Enter as "\r"); a handler sets it null to swallow it.
    void EdtTelefoneKeyPress(QChar& tecla);
    void EdtTelefoneExit();
    void EdtTelefoneBalcaoKeyPress(QChar& tecla);
    void EdtTelefoneBalcaoExit();
    void EdtCdClienteBalcaoKeyPress(QChar& tecla);
    void EdtCdClienteKeyPress(QChar& tecla);
    void EdtCdClienteExit();
    void EdtCepKeyPress(QChar& tecla);

    // ---- a table's order (FrmPedidosMesa.cpp, FrmPedidosLinhaCarregada.cpp) ----
    // At every change of the table code in table mode, and to read the
    // table again: a blank code clears the window; otherwise the table and
    // its open order (or a new one) are put on screen. A failure is shown
    // and leaves no order of another table on screen.
    void EdtCdMesaChange();
    // The open order of table cdMesa (with comandas, the one of the comanda
    // number typed) loaded, or a new order prepared with the next numbers.
    void BuscaDadosMesa(int cdMesa);
    // A stored line written into SgDados at row linha with its side items
    // right below it; comGarcom adds the waiter's code and name. The line
    // becomes the one the next side item attaches to. Answers the row after
    // the last one written.
    int escreveLinhaCarregada(int linha, const LinhaCarregada& item, const QList<AcompanhamentoCarregado>& acompanhamentos,
                              bool comGarcom);
    // After a stored order's lines are written: the named rows and one empty
    // entry row below them.
    void ajustaLinhasCarregadas();

    // ---- the product of the line (FrmPedidosItensCodigo.cpp) ----
    // The customer whose prices and searches the line takes: the delivery
    // customer's code, the table's customer (else the consumer customer),
    // the counter's code; 0 when the field holds no number.
    int ClienteDoModo() const;
    // The active product of the code in EdtCodigo; none for a code that is
    // not a number, an inactive product or one without its promotion row.
    std::optional<ProdutoDoCodigoPedido> ConsultaProdutoCodigo();
    void EdtCodigoEnter();
    // Prefills the line from the code: code, description, price for the
    // customer, group, quantity format and the pizza button.
    void EdtCodigoExit();
    // EdtQtd rewritten whole for a side item or a unit sold whole, with the
    // configured decimals otherwise.
    void FormataQuantidadeItem();
    void CbxDescricaoChange();
    void CbxDescricaoClick();
    void CbxGarcomChange();

    // ---- the item fields (FrmPedidosItensCampos.cpp) ----
    // The item fields emptied after a save; quantity "1".
    void LimpaCamposItem();
    void CbxTpEmbalagemChange();
    void EdtQtdEnter();
    void EdtQtdExit();
    void EdtPrecoExit();
    // Also the grid's mouse release: the line the next side item attaches to.
    void SgDadosSelectCell(int linha);
    // A blank row opened after the block of line indice (or the first row
    // without a number), its index left in linhaAcompanhamento.
    void Inserir_Linha_Grid(int indice);
    // The row Inserir_Linha_Grid would open; -1 on a grid without lines.
    int linhaParaAcompanhamento(int indice) const;

    // ---- saving a line (FrmPedidosItensValida.cpp, FrmPedidosItensSalva.cpp) ----
    // Saves the line or side item of the item fields: the checks of the
    // quantity and the order's header first, then one transaction that takes
    // the order's numbers and writes its header with its first line, the
    // line, the recalculation and the manufacture. The grid row appears only
    // once committed; a refusal or a failure leaves the window as it was, the
    // fields as typed.
    void InsereItemPedido();
    // A typed character (Enter as "\r", Tab as "\t"); a handler sets it null
    // to swallow it. Outside free prices Enter in the quantity saves the
    // line; with them the price's Enter does.
    void EdtQtdKeyPress(QChar& tecla);
    // "*" and "-" open the product search (side items for "-", on a line
    // that takes them); Enter turns a barcode into its product's code, and a
    // scale label into the product and its quantity, and saves that line.
    void EdtCodigoKeyPress(QChar& tecla);
    // Each second while the quantity has the focus and a scale is set: the
    // weight of a product sold by weight; a silent scale stops the timer.
    void tmrCapturarTimer();
    void btnLerPesoClick();
    // The grid's double click and "Excluir" (F3): weighs a line not yet
    // priced, or cancels a line or a side item, each in one transaction.
    void SgDadosDblClick();
    void Alterar1Click() { SgDadosDblClick(); }
    // A message box whose buttons are renamed by modal result (1 "Pequena",
    // 2 "Grande", 3 "Abortada", 4 "Tente Novamente", 5 "Nada", 6 "Excluir",
    // 7 "Alterar"); answers the modal result of the button chosen, 2 when
    // the box is closed. padrao is the default button's modal result.
    int MensagemComBotoes(const QString& mensagem, const QString& titulo, int ajuda, int padrao,
                          QMessageBox::StandardButtons botoes, Mensagem::Icone tipo);
    void EdtPrecoKeyPress(QChar& tecla);
    // The order number as the window shows it, "000000".
    static QString numeroPedidoNaTela(int numero);

    // ---- confirming the order (FrmPedidosConfirma*.cpp) ----
    // BtnConfirmar and "Confirmar" (F2): the header's checks, the delivery
    // customer's own save, the rule of who may alter, then one transaction
    // that locks the order's row and tests it, saves the counter customer,
    // gives back the stock of the products taken out, writes the audit row
    // and rewrites the header confirmed; after the commit the turnstile's
    // block file, the tickets, the order ticket and the window cleared for
    // the next order. A refusal writes nothing; a failure before the commit
    // rolls back whole and keeps the order on screen; one after it is shown
    // and the window is cleared all the same.
    void BtnConfirmarClick();
    void MenuItem1Click() { BtnConfirmarClick(); }

    // Cancels the lines entered since the order was loaded.
    void BtnCancelarClick();

    // ---- closing and settling a table (FrmPedidosFechaMesa.cpp,
    // FrmPedidosBaixa*.cpp, FrmPedidosComandas.cpp, FrmPedidosPagamento.cpp) ----
    // Closes the table: for the till (the bill printed, the table or the
    // comanda closed in one transaction) or with payment now (the panel).
    void btnFecharMesaClick();
    // "*" opens the comandas of the table; keys pass the digit filter
    // (every key at MIRTALE).
    void EdtNrComandaKeyPress(QChar& tecla);
    // The comanda number made whole and the table loaded again.
    void EdtNrComandaExit();
    void BtnVerMesasClick();
    // The open side window of the mode glued to the right edge of this one;
    // runs at every move and resize.
    void PosicionaJanelaLateral();
    // The panel's settlement: the single order or the ticked comandas, with
    // the current payment, in one transaction; a failure keeps the payment
    // and the list as they were.
    void btnConfirmaClick();
    void BtnCancelClick();
    // The active lines of the order in EdtLancamento, from the grid's first
    // row on; one empty row below them.
    void CarregaItensPedido(QTableWidget* grade);
    // The open comandas of the table in EdtCdMesa, the one in EdtNrComanda ticked.
    void CarregaComandasMesa(QListWidget* lista);
    // Cancels the settlement grid's selected line before settling.
    void SgDadosPedidoDblClick();
    void RecalculaTotalBaixa();
    // "*" searches the payer; other keys pass the digit filter.
    void EdtCdPessoaBaixaKeyPress(QChar& tecla);
    // The change and leave handlers of the amount edits: a blank text
    // becomes "0,00"; the text left is rewritten "0.00" (0 when no number).
    void ValorBaixaChange(QLineEdit* campo);
    void ValorBaixaExit(QLineEdit* campo);

    // EdtTot: the ticked comandas' values; edtTotMesa: all of them.
    void TotalizaComandas();
    void CbxTodosClick();
    // Settled comandas lose their tick; the selected one's lines shown.
    void CLBPedidosClick();
    void CLBPedidosExit();
    void BtnTrocarMesaClick();
    // The order's service fee; zero without a row.
    Moeda BuscaTaxaServico(int nrOrcamento);
    void LimpaCamposMesa();
    void EdtServicoChange();
    void EdtServicoExit();
    // EdtLancamento := the highest order with the open comanda of
    // EdtNrComanda on the table while it is in use.
    void BuscaOrcamentoMesa(int cdMesa);
    // The six amount edits and EdtTroco := "0,00".
    void ZeraCamposPagamento();
    void DesabilitaCamposPagamento();
    // The payment window over EdtTot; its parts written into the amount edits.
    void BtnAprazoClick();
    void CbxFormaPgtoExit();
    // Discards an order the logged-in user entered and never confirmed,
    // when the attendant agrees. True when the caller may go on; a database
    // failure is rolled back and reaches the caller.
    bool CancelaPedidoComEstorno();
    // The comanda list's fields ("|"-separated): 1 order, 2 comanda, 3
    // value, 4 the settlement mark.
    static QString textoComanda(int nrOrcamento, int nrComanda, const Moeda& valor);

    // ---- the fields' handlers (FrmPedidosCampos.cpp), the address and the
    // fee (FrmPedidosEndereco.cpp), the bill, pizza and side-window buttons
    // (FrmPedidosBotoes.cpp) ----
    QPushButton* BtnImprimir;  // "&Imp Conta"
    void RgOpcaoEnter();
    // "*" opens the order search; every key then passes the digit filter.
    void EdtLancamentoKeyPress(QChar& tecla);
    void EdtLancamentoEnter();
    // Also EdtLancamentoDia's: the unconfirmed order on screen discarded
    // when the attendant agrees (refused: the focus to the product code and
    // nothing else), then the window cleared and the focus in EdtCodigo.
    void EdtLancamentoExit();
    void EdtVlEntregaEnter();
    void EdtVlEntregaChange();
    void EdtVlEntregaExit();
    void EdtTxServicoExit();
    void EdtTrocoParaExit();
    void BtnImprimirClick();
    void btnMultiSaborClick();
    // Also CbxHoraEntrega's and CbxHoraEntregaBalcao's change.
    void CbxBairroChange();
    void CbxBairroEnter();
    void CbxBalcaoClick();
    void CbxEnderecoEntregaClick();
    void btnEnderecoClick();
    void EdtEnderecoExit();
    void EdtReferenciaExit();
    void BtnVerEntregasClick();
    void btnVerBalcaoClick();

    // ---- controls whose handler or window comes later ----
    // Enables the control (a widget or a menu action) only once it is
    // connected; disabling always goes through.
    void habilita(QObject* controle, bool habilitar);
    bool ligado(const QObject* controle) const;
    // Marks a control connected for this window (tests stand in for the
    // later handler this way).
    void marcaLigado(const QString& nome) { m_ligados.insert(nome); }

    // The text of a delivery hour window in CbxHoraEntrega ("18:00:00 a
    // 18:30:00"), by which loaders find it again.
    static QString textoHoraEntrega(const THoraEntrega& hora);

    // Enabled (white) or read-only colour of a field.
    static void corCampo(QWidget* campo, bool editavel);
    // Enabled and white, or disabled in the read-only colour.
    static void ativaCampo(QWidget* campo, bool ativo);

    // The Enter rule held off for a field that keeps Enter, and given back.
    void semRegraEnter();
    void comRegraEnter();

    // The mode in force (the last switch accepted).
    int opcaoAtual() const { return ponteiroOpcaoBefore; }

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void montaTela();
    QWidget* montaCabecalho();
    QGroupBox* montaDadosCliente();
    QGroupBox* montaDadosBalcao();
    QGroupBox* montaMesa();
    QGroupBox* montaItens();
    QGroupBox* montaComposicao();
    QGroupBox* montaValores();
    QFrame* montaBotoes();
    QGroupBox* montaBaixa();
    void montaMenus();
    void ligaSinais();
    // The order load's handlers and the loader of the last order's offer.
    void ligaAlteracao();
    void carregaPedidoAlteracao(int nrOrcamento, bool ultimoPedido);
    // EdtLancamento's text when the attendant last came into it.
    QString m_lancamentoNaEntrada;
    // The handlers of the totals' fields.
    void ligaTotais();
    // Whether the order carries its service-fee line, saved or on the grid.
    bool ServicoLancado(const QString& nrOrcamento) const;
    // The customer fields' focus, key and change handlers.
    void ligaCliente();
    // The table code's change handler.
    void ligaMesa();
    // The item fields' focus and choice handlers.
    void ligaItens();
    // The handlers of the fields, the address and the buttons above; the
    // bill button is made here too.
    void ligaCampos();
    void ligaEndereco();
    void ligaBotoes();
    // The table closing's, the settlement panel's and the comanda list's handlers.
    void ligaFechamento();
    void ligaBaixa();
    void fechaMesaParaCaixa();
    void abrePainelBaixa();
    // The panel's marks, after a committed settlement of comandas.
    void marcaComandasBaixadas(const QList<QListWidgetItem*>& baixadas);
    bool m_marcandoComandas = false;
    // The side window of class `classe` beside this one, created as the
    // frame's child window on first use (after `antesDeCriar`).
    void mostraJanelaLateral(const QString& classe, const QString& instancia, const QString& titulo,
                             const std::function<void()>& antesDeCriar);
    // Each control of the later handlers disabled until it is connected.
    void aplicaLigacoes();
    void montaGrade();
    void criaComponentes();
    void escondeMostraOpcaoVer(QPushButton* mostrado);
    // The three flags of FormShow step 3; true for each when there is no row.
    void opcoesConfiguradas(bool& delivery, bool& mesa, bool& balcao);
    void abreBalanca();
    // The side windows of the modes, but the one of the mode `exceto`.
    void fechaJanelasLaterais(int exceto = -1);
    QDate hoje() const;
    // Runs a handler of a control; a failure is shown and logged.
    void protegido(const char* origem, const std::function<void()>& acao);

    // The product search of "*" and "-" through the registry; its choice
    // written into the item fields.
    void abreConsultaProdutos(bool acompanhamentos);
    // The weighing of a row not yet priced; false when the attendant chose
    // to cancel it instead.
    bool pesaLinha(int linha);
    // The cancellation of a row, once permitted.
    void cancelaLinha(int linha);
    // ---- a line's save ----
    struct ItemParaSalvar;
    // A number typed in a field; 0 when it is none.
    static Moeda numeroDoCampo(const QLineEdit* campo);
    // A refusal in an "Atenção" box, the focus put in foco; always false.
    bool recusaItem(const QString& texto, QWidget* foco);
    // The CPF or CNPJ of the field, when one is typed, checked; a wrong one
    // is said in a plain box and the focus goes to the field.
    bool documentoDoItemConfere(QLineEdit* campo, bool somenteOnzeSaoCpf, const QString& cpfInvalido,
                                const QString& cnpjInvalido);
    // The quantity and the header of the mode; the delivery customer is
    // saved by the time it answers true.
    bool validaCabecalhoItem();
    bool validaEntregaItem();
    // True (and said) when only the user who entered the order may alter it.
    bool alteracaoDeOutroUsuario();
    // The product and the quantity of the quantity's or the price's Enter,
    // the quantity rewritten.
    bool quantidadeParaSalvar(bool negativaZerada);
    // What the save writes and where its row goes, gathered from the fields
    // and the dialogs (ingredients, note) before the transaction.
    void preparaItem(ItemParaSalvar& item);
    // The note of a line whose product (the parent's, for a side item) goes
    // to a kitchen or bar printer: the pizza composition's, else asked.
    QString observacaoDoItem(int cdProdutoImpressora, int limite);
    // The transaction's steps. Nothing when everything was written (the
    // caller commits); else a refusal to show after the rollback, empty when
    // the supervisor already refused.
    std::optional<QString> gravaItem(ItemParaSalvar& item);
    TOrcamentoDelivery cabecalhoNovoPedido(ItemParaSalvar& item);
    // The committed line on the grid, the window in "Alterar Pedido".
    void mostraItemSalvo(ItemParaSalvar& item);
    // The header's columns that every save of it takes from the screen alike
    // (hrHora is agora): numbers, values, payment, note, and by mode the
    // kind, the user, a delivery's customer, fee and delivery, a table's
    // table and comanda, a counter's requester and pick-up window.
    // dtEmissao is dataServidor, or the server's date asked when invalid.
    TOrcamentoDelivery cabecalhoDaTela(const QDateTime& agora, const QDate& dataServidor = {});

    // ---- the confirmation's steps (FrmPedidosConfirma*.cpp) ----
    void ligaConfirmacao();
    // Steps 1 and 2: false stops the confirmation (said, or silently).
    bool cabecalhoParaConfirmar();
    // The transaction's steps; the caller commits.
    void gravaConfirmacao(const QString& nr);
    TOrcamentoDelivery cabecalhoConfirmado(const QString& nr, int clienteBalcao, const TSituacaoCaixaPedido& situacao,
                                           const QDate& dataServidor);
    QString textoDoEventoConfirmado(const QString& nr) const;
    // After the commit: each failure shown, the next step run all the same.
    void concluiConfirmacao(const QString& nr);
    void imprimeConfirmado(const QString& nr);
    void atualizaMesasEmUso();
    // The order whose first line this window saved since it was cleared:
    // its confirmation is an inclusion, any other one an alteration.
    QString pedidoCriadoNaJanela;

    QString marcaBalanca;
    QString portaBalanca;
    QString velocidadePortaBalanca;
    QString lancto_temp;
    bool subirPerquntaPreventiva = false;
    int ponteiroOpcaoBefore = OpcaoDelivery;

    bool m_mostrada = false;
    QSet<QString> m_ligados;
    std::optional<SuspendeEnter> m_semEnter;
};
