#pragma once
#include "core/DestaqueLinhaAtual.h"
#include "platform/ListaConsulta.h"

#include <QSqlDatabase>
#include <QWidget>
#include <functional>
#include <initializer_list>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableView;
class Erro;

// The editing state of a registration window.
enum class Tstatus { Padrao, Novo, Alterar, Baixa };

// A set of Tstatus. Every handler of the template that changes Status leaves
// exactly one member in it; it is empty when the window is created.
class TipoStatus {
public:
    TipoStatus() = default;
    TipoStatus(std::initializer_list<Tstatus> membros)
    {
        for (Tstatus s : membros) m_bits |= bit(s);
    }
    bool contem(Tstatus s) const { return m_bits & bit(s); }
    bool vazio() const { return m_bits == 0; }
    bool operator==(const TipoStatus&) const = default;

private:
    static unsigned bit(Tstatus s) { return 1u << unsigned(s); }
    unsigned m_bits = 0;
};

// The base of every registration window: a column of buttons beside a list
// tab, a data tab and a print tab; one editing state (Status) with its rules
// for the buttons; the list (a ListaConsulta, as the search dialogs have it)
// with its navigation and the highlight of its current row.
//
// A derived window builds its data tab, fills CmbConsulta, builds the list
// query of its filter in montaConsulta() and runs it with executaConsulta()
// (when it opens, after a save, as its filter changes), and overrides the
// click handlers it needs, calling the
// template's handler first (as the windows this template serves expect). For
// the common save it overrides salvaRegistro() and lets BtnMdSalvarClick() of
// its own call salvaEmTransacao(), which opens the transaction on conexao(),
// so codes taken with proximoCodigo() there are taken under it.
class TFrmMdCadastro : public QWidget {
    Q_OBJECT
public:
    explicit TFrmMdCadastro(QWidget* pai = nullptr);
    ~TFrmMdCadastro() override;

    // The editing state; derived windows read it to choose insert or update.
    TipoStatus Status;

    // Enables and disables the buttons for estado; Status is left alone.
    void TrataBotoesPadrao(QObject* remetente, Tstatus estado);

    // The connection the window saves and lists on: DModulo->Conexao unless
    // another was given (a second workstation in tests).
    QSqlDatabase conexao() const;
    void defineConexao(const QSqlDatabase& db) { m_conexao = db; }

    // Opened by Help1Click with the help context; by default the program's
    // help file, when there is one.
    std::function<void(int contexto)> abreAjuda;

    // Components named for the derived windows (objectName = member name).
    QFrame* PnlMoBotoes;
    QPushButton* BtnMdNovo;
    QPushButton* BtnMdSalvar;
    QPushButton* BtnMdAlterar;
    QPushButton* BtnMdExcluir;
    QPushButton* BtnMdCancelar;
    QPushButton* BtnMdPrimeiro;
    QPushButton* BtnMdProximo;
    QPushButton* BtnMdAnterior;
    QPushButton* BtnMdUltimo;
    QPushButton* BtnMdImprimir;
    QPushButton* BtnMdSair;
    QTabWidget* PgCtrolMdCadastro;
    QWidget* TBSheetMdCadastroConsulta;
    QWidget* TBSheetMdCadastroDados;
    QWidget* TBSheetMdCdRelatorio;
    QFrame* PnlMdConsulta;
    QLabel* LblCmbConsulta;
    QComboBox* CmbConsulta;
    QLabel* LblMdConsulta;
    QLineEdit* EdtConsulta;
    QTableView* DBGrid1;
    QMenu* PopupMenu1;
    QAction* Help1;
    // The list shown in DBGrid1; the navigation buttons move its current row.
    ModeloConsulta* ADOQryConsulta;

    // Runs montaConsulta() on conexao() with its first row current; a
    // database failure shows its message, empties the list and answers false.
    bool executaConsulta();

public Q_SLOTS:
    virtual void BtnMdNovoClick();
    virtual void BtnMdAlterarClick();
    virtual void BtnMdCancelarClick();
    virtual void BtnMdSalvarClick();
    virtual void BtnMdExcluirClick();
    virtual void BtnMdPrimeiroClick();
    virtual void BtnMdAnteriorClick();
    virtual void BtnMdProximoClick();
    virtual void BtnMdUltimoClick();
    virtual void BtnMdSairClick();
    virtual void FormCreate();
    virtual void TBSheetMdCadastroDadosEnter();
    virtual void TBSheetMdCadastroConsultaEnter();
    virtual void TBSheetMdCdRelatorioEnter();
    virtual void PgCtrolMdCadastroChange();
    virtual void CmbConsultaClick();
    virtual void Help1Click();

protected:
    // Down and Up walk the list while the filter is typed. Derived windows
    // that want it call ligaTeclasConsulta() (the template binds it to nothing).
    void ligaTeclasConsulta();
    virtual bool EdtConsultaKeyDown(int tecla);

    // The list's query with the filter as it stands; by default none, and
    // the list stays empty.
    virtual ConsultaPaginada montaConsulta() const { return {}; }

    // The list of DBGrid1, for a window that shows it through a view of its
    // own (ListaConsulta::defineVisao) or moves its current row.
    ListaConsulta* lista() const { return m_lista; }

    // The list row the data tab should show; -1 when the list is empty.
    int linhaAtual() const;
    // A cell of that row by column name.
    QVariant valorAtual(const QString& coluna) const;

    // Runs salvaRegistro() inside one transaction on conexao(): all of it is
    // kept or none. A failure is rolled back, then told by falhaAoSalvar()
    // (what was typed stays on screen), and the answer is false; Status is
    // not changed here.
    bool salvaEmTransacao();
    // The derived window's insert or update (Status tells which), with its
    // audit-trail row; an exception rolls everything back.
    virtual void salvaRegistro() {}
    // Tells the user that a save failed, its transaction already rolled back:
    // "Não foi possível salvar os dados:" and the database's message. A
    // window with a text of its own (or an error-log line) says it here.
    virtual void falhaAoSalvar(const Erro& e);

    // Maximum plus one of coluna in tabela, read on conexao() under the
    // table's code lock (Dialeto::travaTabela): only inside the saving
    // transaction, which holds the code until it is used.
    // tabela and coluna are the derived window's own names, never user text.
    int proximoCodigo(const QString& tabela, const QString& coluna) const;
    // The same maximum plus one read without the lock: the code New shows,
    // which the save takes again.
    int codigoPrevisto(const QString& tabela, const QString& coluna) const;

    // One audit-trail row on conexao(), dated by the server clock.
    void registraEvento(const QString& dsEvento, const QString& dsLancamento, const QString& dsDocumento,
                        const QString& cdOpcao, const QString& dadosAlteracao = {});

    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    ListaConsulta* m_lista;
    QSqlDatabase m_conexao;
    bool m_teclasLigadas = false;
};
