#pragma once
#include "domain/DOMEndereco.h"
#include "orders/DaoBairro.h"

#include <QDialog>
#include <QList>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

// "Endereço para entrega": the attendant types a customer's other delivery
// address, or fills it from its postal code, and the dialog hands it back
// with the fee of its neighbourhood. For a registered customer it shows the
// address on file and saves the typed one over it (one per customer); for an
// order without one (code 0 or less) it only hands the address back. Modal,
// centred on the frame window; the caller reads enderecoInformado once it
// is closed.
class TFrmEnderecoEntrega : public QDialog {
    Q_OBJECT
public:
    explicit TFrmEnderecoEntrega(int cdPessoaEndereco, QWidget* pai = nullptr);

    int cdPessoaEndereco;
    // Set only when the dialog hands an address back; never cleared here.
    std::optional<TEndereco> enderecoInformado;

    QLineEdit* EdtNomeDestinatario;
    QLineEdit* EdtTelefone;
    QLineEdit* EdtEndereco;
    QLineEdit* EdtNumero;
    QLineEdit* EdtComplemento;
    QLineEdit* EdtCep;  // masked; SoNumeros of its text is the postal code
    QToolButton* SpdBtnCEP;
    QComboBox* CbxEstado;
    QComboBox* CbxCidade;
    QLineEdit* EdtCdMunicipio;  // hidden
    QComboBox* CbxBairro;       // with the delivery module on
    QLineEdit* EdtCdBairro;     // hidden
    QLineEdit* EdtBairro;       // with the delivery module off
    QPushButton* BtnMdSalvar;
    QPushButton* BtnMdSair;

    void FormCreate();
    void FormShow();
    // The customer's address on file into the fields; none leaves them empty.
    void CarregaEnderecoEntrega();
    void CbxEstadoChange();
    void CbxCidadeChange();
    void CbxBairroChange();
    void SpdBtnCEPClick();
    void BtnMdSalvarClick();
    void BtnMdSairClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    // Runs a list handler: a database failure there is shown captioned
    // "Erro" with its message, rather than escaping the window.
    template <class F>
    void protegido(F&& f);
    TEndereco enderecoDigitado() const;

    bool m_usaDelivery;
    bool m_mostrado = false;
    QList<ItemCodigoNome> m_municipios;
    QList<ItemCodigoNome> m_bairros;
};

// The "EnderecoEntrega" entry of RegistroBuscas (its signature in
// shell/BuscaObjetos.h): the dialog for that customer over the frame window;
// the address handed back, nothing when none was.
std::optional<TEndereco> AbreEnderecoEntrega(int cdPessoaEndereco);
