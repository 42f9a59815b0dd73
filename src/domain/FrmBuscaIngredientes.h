#pragma once
#include "domain/Ingrediente.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The ingredient picker ("Ingredientes"): the attendant picks, group by
// group, which of a product's ingredients go into an order line. The choices
// gather in a tree, one node per group in the order the groups were first
// ticked; however the dialog closes, the ticked ingredients are appended to
// the caller's list in that order. Modal; it frees itself when closed.
//
//   QList<TIngrediente> escolhidos;
//   Dialogos::executa(new TFormBuscaIngredientes(janela, cdProduto, escolhidos));
class TFormBuscaIngredientes : public QDialog {
    Q_OBJECT
public:
    // lista is the caller's; it must outlive the dialog.
    TFormBuscaIngredientes(QWidget* AOwner, int cdProduto, QList<TIngrediente>& lista);
    ~TFormBuscaIngredientes() override;

    int codProduto;
    QList<TIngrediente>* ListaIngredientesSelecionado;

    QLabel* PnlTitulo;
    QLabel* LblGrupoIngredientes;
    QComboBox* cbxGrupoIngredientes;   // "nome|código" of every group
    QListWidget* CbxIngredientes;      // the product's ingredients of the chosen group, to tick
    QTreeWidget* trvwIngredientes;     // the choices: group nodes, ingredient children
    QPushButton* BtnSalvarIngredientes;
    QPushButton* BtnSair;

    // The text of a group's item and of an ingredient's item: the code after
    // "|", the ingredient's pushed out of sight by blanks.
    static QString textoGrupo(const QString& nmNome, int cdCodigo);
    static QString textoIngrediente(const TIngrediente& i);
    // The code an item's text carries after its last "|"; 0 when none.
    static int codigoDoTexto(const QString& texto);

    // The first node of the whole tree, in tree order, whose text equals
    // AValue ignoring case, scrolled into view when AVisible; nullptr when none.
    static QTreeWidgetItem* GetNodeByText(QTreeWidget* ATree, const QString& AValue, bool AVisible);

    void PreencheComboGrupo();

public Q_SLOTS:
    void cbxGrupoIngredientesChange();
    void CbxIngredientesClickCheck(QListWidgetItem* item);

protected:
    void showEvent(QShowEvent* e) override;
    // Every way of closing (Confirmar, Sair, Esc, the close box) ends here:
    // the choices go to the caller's list first; a failed read keeps the
    // dialog open with its ticks.
    void done(int r) override;

private:
    void CarregaIngredientesGrupo();
    // The chosen ingredients, read again, into the caller's list; false (and
    // the error shown, the list untouched) when a read failed.
    bool PreencheListaSelecionados();

    bool m_mostrado = false;
    bool m_preenchida = false;
};
