#pragma once
#include "domain/FrmBuscaBase.h"

#include <functional>

class QComboBox;

// "Pesquisar": the lookup the product window's code fields open. Lists the
// suppliers ("Fornecedor"), makers ("Fabricante"), active products
// ("Produto"), groups ("Grupo") or the subgroups of cdGrupo ("SubGrupo"),
// filtered by the code or by the beginning of the name, and hands the chosen
// row to aoEscolher, which writes it into its own fields. A double click on
// an empty list hands an empty choice. Modal; it frees itself when closed.
//
//   auto* d = new TFormConsultaDados(janela, escreve);
//   d->tipo = QStringLiteral("Grupo");
//   Dialogos::executa(d);
class TFormConsultaDados : public TFormBuscaBase {
    Q_OBJECT
public:
    struct Escolha {
        QString codigo;
        QString nome;
        QString unidade;  // "Produto" only
    };

    TFormConsultaDados(QWidget* AOwner, std::function<void(const Escolha&)> aoEscolher);
    ~TFormConsultaDados() override;

    // Set by the opener before the dialog is shown.
    QString tipo;
    QString cdGrupo;    // limits "SubGrupo"
    QString cdProduto;  // the product being composed; not used here

    QLabel* LblCmbConsulta;
    QComboBox* CmbConsulta;  // 0 = code, 1 = name

public Q_SLOTS:
    void CmbConsultaChange();

protected:
    ConsultaPaginada montaConsulta() const override;
    void escolhe(int codigo) override;
    bool filtraDigitos() const override;
    void FormShow() override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    std::function<void(const Escolha&)> m_aoEscolher;
};
