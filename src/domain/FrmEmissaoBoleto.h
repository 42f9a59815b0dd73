#pragma once
#include "domain/DOMBanco.h"
#include "domain/DOMParcela.h"

#include <QDialog>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "Emissão de boleto bancário": the user picks open instalments of one
// customer by double click and issues one boleto for their sum on one of the
// shop's accounts that issue boletos without registration. The window works
// on its own copy of the list. The number, the counter, the boleto row, its
// audit row and the instalments' boleto numbers are written as one whole;
// printing, the PDF, the e-mail and the remittance file follow it and never
// undo it.
class TFormEmissaoBoleto : public QDialog {
    Q_OBJECT
public:
    TFormEmissaoBoleto(QWidget* AOwner, const ListaParcelas& listaParcelas, const QString& cdOperador);
    ~TFormEmissaoBoleto() override;

    QLabel* Label47;
    QComboBox* CBXBanco;
    QLabel* Label1;
    QLabel* LblListados;
    QLabel* Lblqtdnrdoc;
    QTableWidget* SGConsulta;  // 14 columns, the last three hidden
    QGroupBox* GbDadosBoleto;
    QLineEdit* edtNumDoc;
    QLineEdit* edtValor;
    QLineEdit* edtDesconto;
    QDateEdit* DtDocumento;
    QDateEdit* DtProcessamento;
    QDateEdit* DtVencimento;
    QLineEdit* EdtNumLancamento;
    QCheckBox* CbxGeraArquivoRemessa;
    QCheckBox* cbxEnviarEmail;
    QLineEdit* edtEmail;
    QGroupBox* rgLayout;
    QButtonGroup* rgLayoutItens;  // 0 Padrão, 1 Carne, 2 Fatura, 3 Entrega
    QPushButton* btnImprimir;
    QPushButton* BtnCancelar;

    // The account chosen (empty when none).
    const TBanco& bancoEscolhido() const { return *m_banco; }
    const ListaParcelas& parcelas() const { return m_parcelas; }

    void CBXBancoChange();
    void CBXBancoExit();
    void SGConsultaDblClick();
    void btnImprimirClick();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void montaTela();
    void carregaBanco();
    void preencheGrade();
    void datasIniciais();
    void emite();
    void reinicia();

    ListaParcelas m_parcelas;
    QString m_cdOperador;
    std::unique_ptr<TBanco> m_banco;
};
