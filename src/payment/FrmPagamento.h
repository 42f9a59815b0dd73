#pragma once
#include "platform/Moeda.h"

#include <QDialog>
#include <QString>

class BotaoPagamento;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTabWidget;
class QTableWidget;
class TPagamentoComposto;

// "Formas de Pagamento": splits one sale among the kinds of payment. It
// keeps no amount of its own: everything lives in the current sale's
// payment (gPagamentoComposto), which it starts or resumes, fills through
// one dialog per kind, and either confirms or discards.
//
// The card, store-instalment, cheque and credit dialogs are not part of the
// program yet: their buttons and menu items stay disabled.
class TfrmPagamento : public QDialog {
    Q_OBJECT
public:
    // Starts a new payment for valorVenda (the customer's person code as
    // codigoDestinatario), or resumes the current one when it holds a card
    // amount: a card already authorised cannot be dropped by reopening.
    // tipoNF makes no difference. valorVenda is above zero.
    TfrmPagamento(QWidget* dono, const Moeda& valorVenda, const Moeda& descontoNF, bool tipoNF,
                  const QString& codigoDestinatario);
    ~TfrmPagamento() override;

    // Whether the customer may buy on credit (Cliente.dsVista is not "S").
    bool podeComprarPrazo() const { return comprarPrazo; }

    BotaoPagamento* btnDinheiro;
    BotaoPagamento* btnCartao;
    BotaoPagamento* btnCrediario;
    BotaoPagamento* btnCheque;
    BotaoPagamento* btnCredito;
    BotaoPagamento* btnDeposito;
    BotaoPagamento* btnDesconto;
    BotaoPagamento* btnConfirmar;
    BotaoPagamento* btnCancelar;
    QCheckBox* chkRecibo;
    QLineEdit* EdtObservacao;

    QLabel* lblDinheiro;
    QLabel* lblCartao;
    QLabel* lblCrediario;
    QLabel* lblCheque;
    QLabel* lblTransf;
    QLabel* lblCredito;
    QLabel* lblDesctoPorcentagem;
    QLabel* lblDesctoValor;
    QLabel* lblSubtotal;
    QLabel* lblTotal;
    QLabel* lblRecebido;
    QLabel* lblTrocoDinheiro;
    QLabel* lblTipoCobranca;

    QTabWidget* pg;
    QWidget* tabCartao;
    QWidget* tabCrediario;
    QWidget* tabCheque;
    QWidget* TabTransferencia;
    QTableWidget* sgCartao;
    QTableWidget* sgCrediario;
    QTableWidget* sgCheque;
    QTableWidget* sgTransferencia;

    QMenu* ppmPagamentos;

public Q_SLOTS:
    void btnDinheiroClick();
    void btnDepositoClick();
    void btnConfirmarClick();
    void btnCancelarClick();
    void FinalizacaoRapidaClick();
    void sgTransferenciaDblClick(int linha);
    void btnCartaoClick();
    void sgCartaoDblClick(int linha);
    void ConsultarParcelasCartaoClick();

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void montaJanela();
    QWidget* montaBotoes();
    QWidget* montaTotais();
    void montaAbas();
    void montaMenu();
    // The Confirm rule: enabled exactly when what is paid is the total.
    void tratarBotoes();
    // The amounts of the parts, the change and what was received.
    void atualizaTotais();
    void montaGradeCartoes();
    void montaGradeCrediario();
    void montaGradeTransferencias();
    void leComprarPrazo(const QString& codigoDestinatario);
    // "Rotina não disponível...": the discount is given on the order window.
    void descontoIndisponivel();

    bool isNFC = false;
    bool comprarPrazo = true;
};
