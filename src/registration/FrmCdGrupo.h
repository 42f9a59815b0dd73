#pragma once
#include "shell/FrmCadSimples.h"

class ListaConsulta;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// "Cadastro de grupo de produtos": the product groups (Grupo) with their
// commissions by kind of sale, the app and lot flags and the price factor,
// the subgroups of the selected group under the list, and the group report.
// A new group takes the table's highest code plus one inside its saving
// transaction; saves and the deletion write audit rows of option "7". A
// failed save keeps what was typed, to be saved again.
//
// One customer firm also rewrites the prices of a group's products from
// their net weight and the factor (btnAplicarFatorClick), in one
// transaction, with no audit row.
//
// The window maps fields; the statements are TDAOCadastroGrupo's.
class TFrmCdGrupo : public TFrmCadSimples {
    Q_OBJECT
public:
    explicit TFrmCdGrupo(QWidget* pai = nullptr);

    QLineEdit* EdtCodgrup;
    QLineEdit* EdtGrupo;
    QLabel* LblComissao;
    QLineEdit* EdtComissao;
    QLabel* LblComParc;
    QLineEdit* EdtComParc;
    QLabel* LblComCartao;
    QLineEdit* EdtComCartao;
    QCheckBox* CkbLote;
    QCheckBox* chkbxVESKComanda;
    QCheckBox* chkbxAtivoApp;
    QGroupBox* GbFator;
    QLineEdit* EdtFator;
    QPushButton* btnAplicarFator;
    QTableView* DBGridSubGrupo;

public Q_SLOTS:
    void FormCreate() override;
    void BtnMdSalvarClick() override;
    void AtualizaQryConsulta() override;
    void AtualizaCampos() override;
    void AtivaCampos() override;
    void DesativaCampos() override;
    void btnAplicarFatorClick();
    void AtualizaSubGrupos();

protected:
    ConsultaPaginada montaConsulta() const override;
    void preparaNovo() override;
    void excluiRegistro() override;
    void salvaRegistro() override;
    void falhaAoSalvar(const Erro& e) override;
    void imprime() override;

private:
    void montaCampos();
    QList<QLineEdit*> comissoes() const;
    int codigoNaLista() const;

    ListaConsulta* m_subgrupos = nullptr;
};
