#pragma once
#include "shell/FrmCadSimples.h"

#include <optional>

class QLabel;
class QLineEdit;

// "Cadastro de cargos dos funcionários": the employees' job titles (Cargo),
// in the registration-window family. A few names pick employees elsewhere
// (see the table's declaration). A new title takes the table's highest code
// plus one inside its saving transaction; every save and deletion writes its
// audit row of option "1" inside the same transaction, so nothing is kept
// without it. A failed save keeps what was typed, to be saved again.
//
// A title that employees hold is never deleted.
//
// The window maps fields; the statements are TDAOCadastroCargo's.
class TFrmCdCargos : public TFrmCadSimples {
    Q_OBJECT
public:
    explicit TFrmCdCargos(QWidget* pai = nullptr);

    QLabel* LblCodigo;
    QLineEdit* EdtCodigo;
    QLabel* LblCargo;
    QLineEdit* EdtCargo;

public Q_SLOTS:
    void FormCreate() override;
    void BtnMdSalvarClick() override;
    void AtualizaCampos() override;
    void AtivaCampos() override;
    void DesativaCampos() override;
    void EdtCargoExit();

protected:
    ConsultaPaginada montaConsulta() const override;
    void preparaNovo() override;
    void excluiRegistro() override;
    void salvaRegistro() override;
    void falhaAoSalvar(const Erro& e) override;

private:
    // The shown title's code; nothing when none is shown.
    std::optional<int> codigoMostrado() const;
};
