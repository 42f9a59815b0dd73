#pragma once
#include "registration/DAOCadastroCliente.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TFrmCdFuncionarios;

// The replacement salesperson of an employee whose customers are handed
// over when he stops being an active salesperson: the active salespeople
// but him, one to choose. It answers through the employee window's
// cdAlteraVend (the chosen code; empty when cancelled).
class TfrmAlteraVendedor : public QDialog {
    Q_OBJECT
public:
    // Takes the employee's name and code from the window's fields; the list
    // is read here (ErroBanco on a database failure).
    explicit TfrmAlteraVendedor(TFrmCdFuncionarios* dono);

    QLabel* lblInf;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QComboBox* CbxVendedor;
    QLineEdit* EdtCdVendedor;
    QPushButton* BtnMdSalvar;
    QPushButton* BitBtn1;

public Q_SLOTS:
    void CbxVendedorChange();
    void BtnMdSalvarClick();
    void BitBtn1Click();
    void reject() override;

private:
    void MontaComboVendedor();

    TFrmCdFuncionarios* m_dono;
    // The salesperson query: names and codes as listed.
    ListaItensCodigo m_vendedores;
};
