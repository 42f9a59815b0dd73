#pragma once
#include "shell/FrmCadEstados.h"

class QLabel;
class QLineEdit;

// "Cadastro de tamanho das pizzas": the pizza sizes (TamanhoPizza) with the
// slices each is cut into, on the registration-window template. A new size
// takes the table's highest code plus one inside its saving transaction.
// Every save and deletion writes an audit row of option "7".
class TFrmcdTamanhoPizza : public TFrmMdCadastro {
    Q_OBJECT
public:
    explicit TFrmcdTamanhoPizza(QWidget* pai = nullptr);

    QLabel* LblCodigo;
    QLineEdit* EdtCodigo;
    QLabel* LblDescricao;
    QLineEdit* EdtDescricao;
    QLabel* LblQuantd;
    QLineEdit* edtQuantd;

public Q_SLOTS:
    void FormCreate() override;
    void FormActivate();
    void PgCtrolMdCadastroChange() override;
    void EdtConsultaChange();
    void DBGrid1DblClick();
    void BtnMdNovoClick() override;
    void BtnMdAlterarClick() override;
    void BtnMdSalvarClick() override;
    void BtnMdExcluirClick() override;
    void BtnMdCancelarClick() override;
    void BtnMdPrimeiroClick() override;
    void BtnMdAnteriorClick() override;
    void BtnMdProximoClick() override;
    void BtnMdUltimoClick() override;

protected:
    ConsultaPaginada montaConsulta() const override;
    void salvaRegistro() override;
    void falhaAoSalvar(const Erro& erro) override;
    void showEvent(QShowEvent* evento) override;

private:
    void AtualizaConsulta();
    void CarregaCampos();
    void AtivaCampos();
    void DesativaCampos();
    bool editando() const;
    // One audit row of option "7" for the size, dated as the audit trail of
    // the registrations is: the business date and the server's time.
    void registraTamanho(const QString& evento, int cdTamanhoPizza);

    bool m_ativacaoLigada = false;
};
