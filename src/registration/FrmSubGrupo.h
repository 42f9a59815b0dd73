#pragma once
#include "shell/FrmCadSimples.h"

#include <QList>
#include <QPair>

class QCheckBox;
class QComboBox;
class QLineEdit;

// "Cadastro de sub-grupo de produtos": the product subgroups (SubGrupo),
// each in a group chosen by name, with its commission and app flags, and the
// list of every subgroup by group. New, Alter and Delete ask the rights of
// the groups' item (101); the menu opens the window on its own item (107).
//
// Moving a subgroup to another group moves, in the same transaction, its
// products that were in the old group. Ticking the comanda-app flag of a
// subgroup whose group is not listed in that app offers to list the group,
// at once and on its own, whatever becomes of the subgroup.
//
// The groups offered are read once, when the window is created. The window
// maps fields; the statements are TDAOCadastroSubGrupo's.
class TFrmSubGrupo : public TFrmCadSimples {
    Q_OBJECT
public:
    explicit TFrmSubGrupo(QWidget* pai = nullptr);

    QLineEdit* EdtcdSubGrup;
    QLineEdit* EdtSubGrupo;
    QComboBox* CbGrupo;
    QLineEdit* EdtCdGrupo;
    QLineEdit* EdtComissao;
    QCheckBox* chkbxVESKComanda;
    QCheckBox* chkbxAtivoApp;

    // The group code shown when Alter was pressed; 0 at all other times.
    int grupo_Old = 0;

public Q_SLOTS:
    void FormCreate() override;
    void FormActivate() override;
    void PgCtrolMdCadastroChange() override;
    void BtnMdSalvarClick() override;
    void BtnMdCancelarClick() override;
    void AtualizaCampos() override;
    void AtivaCampos() override;
    void DesativaCampos() override;
    void PegaProximoCodigo();
    void CbGrupoChange();
    void chkbxVESKComandaClick();

protected:
    ConsultaPaginada montaConsulta() const override;
    void preparaNovo() override;
    void preparaAlteracao() override;
    void excluiRegistro() override;
    void salvaRegistro() override;
    void falhaAoSalvar(const Erro& e) override;
    void imprime() override;

private:
    void montaCampos();
    void carregaGrupos();
    // The group code shown, when it names a group of the list.
    std::optional<int> grupoEscolhido() const;

    QList<QPair<QString, int>> m_grupos;
};
