#pragma once
#include "domain/DOMFornecedor.h"
#include "platform/Mensagens.h"

#include <QDialog>
#include <memory>
#include <optional>

class QButtonGroup;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;

// The supplier search ("Pesquisar"): lists the persons of kind 'F' by name,
// filtered by code or by the beginning of the name and by situation, and
// answers the chosen one as a full supplier through the caller's variable.
// Modal; it frees itself when closed. Nothing chosen leaves the variable
// empty.
//
//   std::unique_ptr<DOMFornecedor::TFornecedor> escolhido;
//   Dialogos::executa(new TFormBuscaFornecedor(janela, escolhido));
class TFormBuscaFornecedor : public QDialog {
    Q_OBJECT
public:
    // Empties Fornecedor at once; the choice is written there.
    TFormBuscaFornecedor(QWidget* AOwner, std::unique_ptr<DOMFornecedor::TFornecedor>& Fornecedor);
    ~TFormBuscaFornecedor() override;

    // The list again, from the filter, the filter text and the situation.
    void Pesquisa();

    QTabWidget* PgCtrolMdCadastro;
    QWidget* TBSheetMdCadastroConsulta;
    QWidget* TBSheetMdCdRelatorio;  // never shown
    QFrame* PnlMdConsulta;
    QLabel* LblCmbConsulta;
    QComboBox* CmbConsulta;         // "Código" or "Nome"
    QLabel* LblMdConsulta;
    QLineEdit* EdtConsulta;
    QGroupBox* RGAtvInatv;          // "Todos", "Ativos", "Inativos"
    QTableView* DBGrid1;
    QStandardItemModel* AdoQryConsulta;
    QLabel* LblListados;
    QLabel* Label1;
    QFrame* PnlMoBotoes;            // hidden: the arrow keys press these
    QPushButton* BtnMdProximo;
    QPushButton* BtnMdAnterior;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void FormShow();
    void CmbConsultaChange();
    bool EdtConsultaKeyPress(QKeyEvent* k);
    void moveLinha(int passo);
    // Loads the supplier of the current row into the caller's variable and
    // closes; a code without a supplier row leaves the dialog open.
    void escolhe();
    int situacao() const;  // 0 all, 1 active, 2 inactive

    std::unique_ptr<DOMFornecedor::TFornecedor>& m_fornecedor;
    QButtonGroup* m_situacao;
    // The filter edit acts on Enter itself while it has the focus.
    std::optional<SuspendeEnter> m_enterProprio;
};
