#pragma once
#include "platform/ListaConsulta.h"
#include "platform/Mensagens.h"

#include <QDialog>
#include <QGroupBox>
#include <QStringList>
#include <optional>

class Erro;
class QButtonGroup;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QVBoxLayout;

// A titled group of exclusive choices read by position ("radio group"),
// side by side or one under the other. itemIndexChanged is emitted when the
// user picks a choice (click or arrow keys), not when code sets it.
class GrupoOpcoes : public QGroupBox {
    Q_OBJECT
public:
    GrupoOpcoes(const QString& titulo, const QStringList& itens, QWidget* pai = nullptr,
                Qt::Orientation orientacao = Qt::Horizontal);
    // -1 while no choice is made.
    int itemIndex() const;
    // A position outside the choices (-1) leaves none chosen.
    void setItemIndex(int i);
    QRadioButton* botao(int i) const;
    int quantidade() const;
    // Lays the choices out in that many columns, filled one column after the
    // other, as the older dialogs' groups show them.
    void dispoeEmColunas(int colunas);
    // Puts these choices in place of the group's, none chosen.
    void defineItens(const QStringList& itens);

Q_SIGNALS:
    void itemIndexChanged(int i);

private:
    QButtonGroup* m_grupo;
};

// The common body of the search dialogs: a filter text whose every change
// runs the list query again, a situation group, a grid fed page by page, the
// row count, Up and Down to move, Enter or a double click to choose, Esc to
// leave with nothing chosen.
//
// A derived dialog adds its filter choice to areaFiltros(), builds the list
// query in montaConsulta() (the first column's name is "Codigo", the code the
// choice reads, unless defineColunaCodigo() names another), loads the chosen
// object in escolhe() and says in filtraDigitos() when only digits may be
// typed. The query runs in FormShow(), called when the dialog is shown.
class TFormBuscaBase : public QDialog {
    Q_OBJECT
public:
    // RGAtvInatv's items: every person, the active ones, the inactive ones.
    enum Situacao { Todos, Ativos, Inativos };

    ~TFormBuscaBase() override;

    QWidget* PnlConsulta;  // everything below, so a derived dialog can put it in a tab
    QLabel* LblMdConsulta;
    QLineEdit* EdtConsulta;
    GrupoOpcoes* RGAtvInatv;
    QTableView* DBGrid1;
    QLabel* LblListados;
    QLabel* Label1;
    QFrame* PnlMoBotoes;  // hidden; its Next and Previous serve the arrow keys
    QPushButton* BtnMdProximo;
    QPushButton* BtnMdAnterior;
    ModeloConsulta* AdoQryConsulta;

    // Runs the list query with the current filter; a database failure shows
    // its message and leaves the list empty.
    void executaConsulta();
    // Code of the current row; -1 when the list is empty.
    int codigoAtual() const;
    int linhaAtual() const;
    // A cell of the current row by column name.
    QVariant valorAtual(const QString& coluna) const;

    // " AND P.dsAtivo = 'S'" for Ativos, 'N' for Inativos, nothing for Todos.
    // The conditions of codes and names are ListaConsulta's, shared with the
    // registration windows' lists.
    static QString condicaoSituacao(int situacao);

public Q_SLOTS:
    void BtnMdProximoClick();
    void BtnMdAnteriorClick();
    void DBGrid1CellClick();
    void DBGrid1DblClick();

protected:
    TFormBuscaBase(QWidget* pai, Situacao situacaoInicial);

    virtual ConsultaPaginada montaConsulta() const = 0;
    // Loads the object of codigo into the caller's variable; an Erro thrown
    // here is shown by mostraFalhaNaEscolha() and the dialog stays open.
    virtual void escolhe(int codigo) = 0;
    // Shows why escolhe() failed; an error box unless the dialog says otherwise.
    virtual void mostraFalhaNaEscolha(const Erro& e);
    virtual bool filtraDigitos() const = 0;
    // Runs once when the dialog is first shown.
    virtual void FormShow();
    // After each query: hide columns, set widths.
    virtual void depoisDaConsulta() {}

    // Chooses the current row when the list has rows.
    void escolheLinhaAtual();
    // Binds or frees the digits-only filter of EdtConsulta as filtraDigitos() says.
    void ajustaFiltroTeclas();
    // Sets the filter text without running the query.
    void defineTextoFiltro(const QString& texto);
    // The column codigoAtual() reads, when the list does not call it "Codigo".
    void defineColunaCodigo(const QString& coluna) { m_colunaCodigo = coluna; }
    // The list itself, for a dialog that moves its current row.
    ListaConsulta* lista() const { return m_lista; }

    // Shows PnlMoBotoes under the list with First, Previous, Next, Last and
    // "Sai&r"; none of them takes the focus from the search text.
    struct Navegacao {
        QPushButton* primeiro;
        QPushButton* ultimo;
        QPushButton* sair;
    };
    // proximoAntes: Next stands left of Previous, as the product search has it.
    Navegacao mostraNavegacao(bool proximoAntes);

    // Moves the list onto the tab "Consulta em &Lista" of a page control
    // whose print tab "Imprime Dad&os" stays hidden, as the registration
    // windows show a list; PnlConsulta becomes that tab.
    struct Abas {
        QTabWidget* paginas;
        QWidget* consulta;
        QWidget* relatorio;
    };
    Abas poeEmAbas();

    QHBoxLayout* areaFiltros() const { return m_areaFiltros; }
    QVBoxLayout* corpo() const { return m_corpo; }
    // Lays out painel, the filter panel of a dialog that chooses what to
    // filter by: that choice (its label over the list), the filter text
    // beside it taking the rest of the width, then the active/inactive choice.
    void dispoeFiltroComLista(QFrame* painel, QLabel* rotulo, QWidget* lista);
    // "Filtrar Por:" and its empty choice of column (LblCmbConsulta over
    // CmbConsulta) beside the filter text, above the list; rotulo takes the
    // label.
    QComboBox* filtroPorColuna(QLabel*& rotulo);

    // Both switches are set before the dialog is shown.
    // Off: the dialog has no keys of its own. Enter in the filter text
    // follows the program's Enter rule (the focus moves on), the arrows do
    // nothing there, Esc nothing anywhere, and only a double click chooses.
    void defineTeclasProprias(bool ligadas) { m_teclasProprias = ligadas; }
    // Off: LblListados keeps its text instead of showing the row count.
    void defineContagem(bool mostrada) { m_contagem = mostrada; }
    // A right click on the dialog or on its list opens `menu`.
    void ligaMenuDeContexto(QMenu* menu);

    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    ListaConsulta* m_lista;
    QString m_colunaCodigo = QStringLiteral("Codigo");
    QHBoxLayout* m_areaFiltros;
    QVBoxLayout* m_corpo;
    bool m_mostrado = false;
    bool m_teclasProprias = true;
    bool m_contagem = true;
    // The filter edit acts on Enter itself: the program's Enter-to-Tab rule
    // stands aside while it has the focus.
    std::optional<SuspendeEnter> m_semEnter;
};
