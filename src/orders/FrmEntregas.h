#pragma once
#include "orders/DaoEntregas.h"

#include <QList>
#include <QUrl>
#include <QWidget>
#include <functional>

class GrupoOpcoes;
class ListaConsulta;
class ModeloConsulta;
class QAction;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableView;
class QTableWidget;
class QToolButton;

// "Entregas dos Pedidos": the dispatcher's window over the confirmed orders
// of one delivery day. It lists them with their progress, sends an order out
// with a courier, confirms its delivery and settles it as a sale, undoes
// either, toggles a MIRTALE shop's payment mark, shows the customer's address
// on a web map and hands an order's lines to the analytic orders report.
//
// Four panels share one place, one shown at a time: the list (PnlGeral), the
// courier choice (PnlMotoBoy), the settlement (PnlBaixaPedido) and the map
// (PnlMapa). Its writes run on the main connection, each in a transaction of
// its own as the window's handlers open them. Only the settlement locks the
// order's row, so that an order is sold once; for the rest two workstations
// acting on one order leave the last write. The times it writes are the
// workstation's (RelogioEstacao).
class TFrmEntregas : public QWidget {
    Q_OBJECT
public:
    explicit TFrmEntregas(QWidget* pai = nullptr);
    ~TFrmEntregas() override;

    // The list panel.
    QFrame* PnlGeral;
    GrupoOpcoes* RgEntrega;  // 0 delivered orders, 1 orders fetched at the counter
    QRadioButton* RbTodos;
    QRadioButton* RbNaoEntregues;
    QRadioButton* RbEmEntrega;
    QRadioButton* RbEntregues;
    QLineEdit* EdtSeq;
    QLineEdit* EdtOrcamento;
    QLineEdit* EdtNome;
    QLineEdit* EdtTelefone;
    QComboBox* CbxRegiao;
    QLineEdit* EdtCdRegiao;
    QComboBox* CbxMotoFiltro;
    QLineEdit* EdtCdMotoFiltro;
    QDateEdit* DtInicial;
    QToolButton* BtnAtualizar;
    QComboBox* CbxOrdenar;
    QTableView* DBGrid1;
    ModeloConsulta* AdoQryConsulta;
    QLabel* LblVlMotoboy;
    QPushButton* btnConfirmaSaida;
    QPushButton* btnConfirmaEntrega;
    QPushButton* BtnSair;
    QMenu* PopupMenu1;
    QAction* ConfirmarSadaparaEntrega1;
    QAction* ConfirmarEntrega1;
    QAction* CancelarEntregadoPedido1;
    QAction* CancelarSadaparaEntrega1;
    QAction* VisualizarMapadoendereodocliente1;
    QAction* Visualizarprodutos1;
    QAction* InverterStatusdopagamento1;

    // The courier panel.
    QFrame* PnlMotoBoy;
    QComboBox* CbxMotoboy;
    QLineEdit* EdtcdMotoboy;
    QPushButton* BtnConfirmaMotoboy;
    QPushButton* btnCancelaMotoBoy;

    // The settlement panel. SgDados holds the order's lines from its first
    // row on, an empty row after the last: code, description, quantity, net
    // unit price, line total, the line's cdIteLcto (hidden) and "C" for a
    // line dropped from the settlement.
    QFrame* PnlBaixaPedido;
    QLabel* LblNrOrcamento;
    QLabel* LblNmCliente;
    QTableWidget* SgDados;
    QLineEdit* EdtVlEntrega;
    QLineEdit* EdtTotal;
    QLineEdit* EdtDinheiro;
    QLineEdit* EdtCartao;
    QComboBox* CbxCartao;  // "name | code" of every active card company
    QComboBox* cbxTpCartao;
    QLineEdit* EdtChequeV;
    QLineEdit* EdtPrazo;
    QDateEdit* DtVencimento;
    QPushButton* btnConfirma;
    QPushButton* BtnCancelar;

    // The map panel. The map itself opens in the desktop's web browser;
    // WebBrowser1 shows its address as a link.
    QFrame* PnlMapa;
    QLabel* LblNrOrcamentoMP;
    QLabel* LblnmClienteMP;
    QLabel* LblEnderecoMP;
    QLabel* WebBrowser1;
    QPushButton* BitBtn1;

public Q_SLOTS:
    // Runs the list again with the filters as they stand, adds up its values
    // into LblVlMotoboy and leaves the last row current.
    void AtualizaConsulta();
    void ConfirmaSaida(int nrOrcamento, const QString& nmCliente, const QString& dsStatus);
    void ConfirmaEntrega(int nrOrcamento, const QString& nmCliente, const QString& dsStatus);
    void BtnConfirmaMotoboyClick();
    void btnCancelaMotoBoyClick();
    void CbxMotoboyChange();
    void CancelarEntregadoPedido1Click();
    void CancelarSadaparaEntrega1Click();
    void InverterStatusdopagamento1Click();
    void VisualizarMapadoendereodocliente1Click();
    void BitBtn1Click();
    void Visualizarprodutos1Click();

    // The settlement panel.
    // Loads the current order's lines that are not cancelled into grade.
    void CarregaItens(QTableWidget* grade);
    // Drops the clicked line from the settlement, after the question.
    void SgDadosDblClick();
    // The lines kept plus the delivery fee, into EdtTotal.
    void AtualizaTotal();
    // Checks, asks and settles in a transaction on the main connection.
    void btnConfirmaClick();
    // Back to the list; the amounts typed stay.
    void BtnCancelarClick();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    QWidget* montaGeral();
    QWidget* montaFiltros();
    QWidget* montaMotoboy();
    QWidget* montaMapa();
    QWidget* montaBaixa();
    void montaMenu();
    void ligaFiltros();
    void preencheListas();
    void ajustaColunas();

    TFiltroEntregas filtro() const;
    void mostraPainel(QFrame* painel);
    // The current row's order number (0 without one) and cells.
    int nrAtual() const;
    QString textoAtual(const QString& coluna) const;
    // The settlement panel opened on the order.
    void abreBaixa(int nrOrcamento, const QString& nmCliente);
    // Writes the settlement of the panel's order, inside the caller's
    // transaction; false when it was settled before and only delivered again.
    bool BaixaPedido();
    // MIRTALE and VELMORIS lay the grid out their own way and see the payment
    // mark, which acts only for MIRTALE.
    static bool layoutMirtaleVelmoris();
    static bool pagamentoMirtale();
    // Runs f in a transaction on the main connection; false after a failure,
    // which is rolled back and written to the error log under origem, its
    // reason left in motivo when one is given.
    bool gravaEmTransacao(const char* origem, const std::function<void()>& f, QString* motivo = nullptr);
    // The undoing of a departure or a delivery: its question, the write and its messages.
    void cancela(const QString& pergunta, const QString& sucesso, const QString& falha, const char* origem);

    ListaConsulta* m_lista;
    QStackedWidget* m_paineis;
    QList<TOpcaoEntregas> m_regioes;
    QList<TOpcaoEntregas> m_motoboys;
    int m_nrBaixa = 0;        // the order the settlement panel shows
    int m_cdClienteBaixa = 0;  // its customer
    int m_cdMotoboy = 0;  // the courier chosen in the courier panel; 0 when none
    int m_nrSaida = 0;    // the order the courier panel sends out
    bool m_montando = true;
    bool m_larguras = false;  // the grid's column widths set
};
