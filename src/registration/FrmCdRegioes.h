#pragma once
#include "shell/FrmCadSimples.h"

class QLabel;
class QLineEdit;

// "Cadastro de regiões": the regions, or routes, customers and
// neighbourhoods are grouped into (Regiao), in the registration-window
// family. A new region takes the table's highest code plus one inside its
// saving transaction, with its audit row of option "7"; a deletion writes
// none. A failed save keeps what was typed, to be saved again.
//
// A region that a customer is in is never deleted; one that a neighbourhood
// still points at is refused by the database's key and reported as a failed
// deletion.
//
// The window maps fields; the statements are TDAOCadastroRegiao's.
class TFrmCdRegioes : public TFrmCadSimples {
    Q_OBJECT
public:
    explicit TFrmCdRegioes(QWidget* pai = nullptr);

    QLabel* LblCodgrup;
    QLineEdit* EdtCodgrup;
    QLabel* LblGrupo;
    QLineEdit* EdtGrupo;

public Q_SLOTS:
    void FormCreate() override;
    void BtnMdSalvarClick() override;
    void AtualizaCampos() override;
    void AtivaCampos() override;
    void DesativaCampos() override;
    void EdtGrupoExit();

protected:
    ConsultaPaginada montaConsulta() const override;
    void preparaNovo() override;
    void excluiRegistro() override;
    void salvaRegistro() override;
    void falhaAoSalvar(const Erro& e) override;
};
