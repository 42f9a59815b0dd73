#pragma once
#include "domain/CentroCusto.h"
#include "domain/FrmSelecionaBase.h"

#include <memory>

class QCheckBox;

// The cost-centre selection ("Selecione os Centros de Custos"): the cost
// centres of one kind by description as tick lines, only the active ones
// while "Listar Somente os Ativos" is ticked, those of the default list
// ticked. "Confirmar" answers the ticked cost centres loaded afresh, in list
// order, or nothing when none is ticked; "Sair" answers nothing. No
// title-bar buttons: only the buttons close it, Esc does nothing. Modal; it
// frees itself when closed.
//
//   std::shared_ptr<ListaCentrosCustos> escolhidos;
//   Dialogos::executa(new TFormSelecionaCentroCustos(janela, "D", escolhidos, padrao));
class TFormSelecionaCentroCustos : public TFormSelecionaBase {
    Q_OBJECT
public:
    // tipoStatus: the kind listed, "D" or "C". Empties listaCentrosCustos at
    // once; the answer is written there.
    TFormSelecionaCentroCustos(QWidget* AOwner, const QString& tipoStatus,
                               std::shared_ptr<ListaCentrosCustos>& listaCentrosCustos,
                               std::shared_ptr<ListaCentrosCustos> checkedDefault);
    ~TFormSelecionaCentroCustos() override;

    QCheckBox* ChkSomenteAtivos;  // "Listar Somente os Ativos"

public Q_SLOTS:
    // Lists again as the check box says; ticks made by hand give way to the
    // default ones.
    void ChkSomenteAtivosClick();

protected:
    void BtnConfirmarClick() override;
    void btnSairClick() override;

private:
    QString m_tipoStatus;
    std::shared_ptr<ListaCentrosCustos>& m_listaCentrosCustos;
    std::shared_ptr<ListaCentrosCustos> m_padrao;
};
