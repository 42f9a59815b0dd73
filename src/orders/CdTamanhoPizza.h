#pragma once
#include "shell/FrmCadFamilia.h"

#include <optional>

class QLabel;
class QLineEdit;

// "Cadastro de tamanho das pizzas": the pizza sizes (TamanhoPizza) with the
// slices each is cut into, in the registration-window family. A new size
// takes the table's highest code plus one inside its saving transaction;
// every save and deletion writes an audit row of option "7". A failed save
// keeps what was typed, to be saved again.
//
// The window maps fields; the statements are TDaoTamanhoPizza's.
class TFrmcdTamanhoPizza : public TFrmCadFamilia {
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
    void FormActivate() override;
    void PgCtrolMdCadastroChange() override;
    void BtnMdSalvarClick() override;
    void AtualizaCampos() override;
    void AtivaCampos() override;
    void DesativaCampos() override;

protected:
    ConsultaPaginada montaConsulta() const override;
    void preparaNovo() override;
    void preparaAlteracao() override;
    void excluiRegistro() override;
    void salvaRegistro() override;
    void falhaAoSalvar(const Erro& e) override;

private:
    bool editando() const;
    // One audit row of option "7" for the size, dated with the business
    // date and the server's time.
    void registraTamanho(const QString& evento, int cdTamanhoPizza);

    // The size a deletion removes, while it runs through the save's transaction.
    std::optional<int> m_excluindo;
};
