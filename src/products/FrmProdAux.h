#pragma once
#include <QDialog>
#include <QSqlDatabase>

class QLabel;
class QLineEdit;
class QPushButton;
class TFrmCdProduto;

// "Consulta do Custo do Produto": the supplier, the cost build-up of the
// product shown in the product window, its last purchase and sale prices
// other than the current ones, the theoretical margin and the prices of the
// two competitors of its latest survey. Built (FormCreate's lookups, then
// FormShow's copies) from the product window as it stands; it only reads,
// its edit-and-save path sitting behind "Alterar", which stays disabled.
//
//   TFrmProdAux aux(produto, cdFornecedor);
//   Dialogos::executa(&aux);
//   aux.FormClose();
class TFrmProdAux : public QDialog {
    Q_OBJECT
public:
    // cdFornecedor is the product list row's supplier. Raises the database's
    // error when a lookup cannot be read.
    TFrmProdAux(TFrmCdProduto* produto, int cdFornecedor, QWidget* pai = nullptr);

    QLabel* LbcdForn;  // hidden
    QLineEdit *EditnmForn, *EdtufFon, *EdtEndForn, *EdtCidForn, *EdtCep;
    QLineEdit *EdtnmProd, *EdtcdProd, *EdtRef;
    QLineEdit *EdtPrCAta, *EdtDesAta, *EdtFreteAta, *EdtICMSEnAta;
    QLineEdit *EdtICMSSaiAta, *EdtICMSSaiVAr, *EdtIPIAta, *EdtIPIVar, *EdtImpFedAta, *EdtImpFedVar;
    QLineEdit *EdtPrCustAta, *EdtPrCustVar, *EdtMarkAta, *EdtMarkVar, *EdtPvRealAta, *EdtPvRealVar;
    QLineEdit *EdtPvSugAta, *EdtPvSugVar;
    QLineEdit *EdtUltAltPv, *EdtDtUltAltPV, *EdtUltAltPC, *EdtdtAlt, *EdtMgTeorica;
    QLineEdit *EdtNmConc1, *EdtpvCon1, *EdtNmConc2, *EdtpvCon2;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3;  // "Alterar", "Salvar", "Sai&r"

    void FormCreate();
    void FormShow();
    // The product window back to its normal state; the fields locked.
    void FormClose();
    void BitBtn1Click();
    void BitBtn2Click();
    void LiberarEdt();
    void TravarEdt();

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void monta();
    QList<QLineEdit*> editaveis() const;
    TFrmCdProduto* m_produto;
    QSqlDatabase m_db;
    int m_cdFornecedor;
};
