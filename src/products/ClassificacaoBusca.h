#pragma once
#include "domain/FrmBuscaBase.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// The product window's fields a classification picker writes into.
struct CamposClassificacao {
    QLineEdit* chave = nullptr;   // the row's key (edtcdclass)
    QLineEdit* codigo = nullptr;  // the NCM or the municipal service code (EdtMercosul)
    // The PIS/COFINS group, written by the NCM picker only: the CST, the PIS
    // rate, the CST's description and the COFINS rate.
    QLineEdit* cstPis = nullptr;
    QLineEdit* pis = nullptr;
    QLineEdit* descricaoCstPis = nullptr;
    QLineEdit* cofins = nullptr;
};

// The body the NCM picker and the service picker share: a filter kind among
// three (the key as text, the classification, the description), each a
// prefix ignoring case that orders the list by its column; Enter or a double
// click writes the row into the window's fields, Esc leaves.
//
// Opening empties the window's key field, as the user is about to choose
// another; leaving without a choice (Esc, the close box) puts back the key
// it held, so a cancelled picker does not take the product's classification
// away at the next save.
class TClassificacaoBusca : public TFormBuscaBase {
    Q_OBJECT
public:
    // Fixed texts of one picker.
    struct Tipo {
        const char* objeto;
        const char* titulo;
        const char* filtros[3];
        const char* avisos[3];      // the prompt of each filter
        const char* avisoAbertura;  // the prompt at opening
        const char* selecao;        // up to its conditions
        const char* colunas[3];     // the column each filter compares
        const char* chave;          // breaks ties of the order
    };

    ~TClassificacaoBusca() override;

    QComboBox* CbxPesquisa;
    QPushButton* BtnMdPrimeiro;
    QPushButton* BtnMdUltimo;

public Q_SLOTS:
    void CbxPesquisaChange();
    void BtnMdPrimeiroClick();
    void BtnMdUltimoClick();

protected:
    TClassificacaoBusca(QWidget* pai, const Tipo& tipo, const CamposClassificacao& campos);

    ConsultaPaginada montaConsulta() const override;
    // SelecionarClassificacao: the row into the window's fields.
    void escolhe(int codigo) override;
    bool filtraDigitos() const override { return false; }
    void depoisDaConsulta() override;
    bool eventFilter(QObject* alvo, QEvent* e) override;
    void done(int resultado) override;

    // What a picker writes beside the key and the code.
    virtual void escreveLinha() {}
    const CamposClassificacao& campos() const { return m_campos; }

private:
    const Tipo& m_tipo;
    CamposClassificacao m_campos;
    QString m_chaveAntes;
    bool m_escolhido = false;
};
