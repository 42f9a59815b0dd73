#pragma once
#include "shell/FrmCadEstados.h"

#include <QPointer>
#include <QStringList>
#include <optional>

class QMdiSubWindow;

// The handlers every registration window of the back office repeats around
// the template, held once: the filter combo filled at creation, the list run
// again at each change of the filter text, the list tab's entry, the switch
// between list and data tab, the double click, navigation that loads the
// current row, the permission check heading New, Alter, Delete and Print,
// Cancel back to the current row, Help, activation, the ordering by a
// clicked column title, the painting of inactive rows and the phone list of
// the person shown.
//
// A window says how it departs from the family in its Configuracao (set in
// its constructor, before FormCreate) and by overriding the four operations
// every one of them has under the same names (AtualizaQryConsulta,
// AtualizaCampos, AtivaCampos, DesativaCampos) and the steps after a granted
// check (preparaNovo, preparaAlteracao, excluiRegistro, imprime).
class TFrmCadFamilia : public TFrmMdCadastro {
    Q_OBJECT
public:
    explicit TFrmCadFamilia(QWidget* pai = nullptr);
    ~TFrmCadFamilia() override;

    struct Configuracao {
        // The permission item whose rights New ("N"), Alter ("A"), Delete
        // ("E") and Print ("I") ask for; empty: the window checks nothing.
        QString tag;
        // Print asks the print right of the tag first (false: it prints
        // without asking).
        bool impressaoVerificada = true;
        // The filter columns of CmbConsulta and the one chosen at creation.
        QStringList itensFiltro;
        int filtroPadrao = 0;
        // What activation writes into the filter box (" ", "%"); nothing:
        // activation leaves the list alone.
        std::optional<QString> textoAtivacao;
        // The customer, supplier and employee windows: activation sets the
        // filter text only while their list tab shows; with the data tab it
        // refreshes the phone list of the person shown.
        bool telefonesNaAtivacao = false;
        // Showing the data tab through a tab change also returns to Padrao.
        bool padraoNaTrocaDeAba = false;
        // Entering the list tab makes Print available and focuses the filter.
        bool listaHabilitaImpressao = false;
        bool listaFocaFiltro = false;
        // Help context of the window, asked after the template's context 0.
        int contextoAjuda = 0;
        // Column titles order the list (the customer and supplier windows).
        bool ordenaPorTitulo = false;
        // Cell painting: rows whose column colunaAtivo holds "N" are red; the
        // money column is written "#0.00" and blank when empty.
        QString colunaAtivo;
        QString colunaMoeda;
    };
    const Configuracao& configuracao() const { return m_config; }

    // The ordering chosen by a column title: whether one was accepted and
    // the result column it names. PARAM starts as the window sets it.
    bool Clickou = false;
    QString PARAM;

    // Whether the check of `modo` on the window's tag grants it (showing
    // "Acesso Negado!" when it does not); true when the window has no tag.
    bool permite(const QString& modo) const;

public Q_SLOTS:
    void FormCreate() override;
    // The window became the active child window (or top-level window).
    virtual void FormActivate();
    virtual void EdtConsultaChange();
    void PgCtrolMdCadastroChange() override;
    void TBSheetMdCadastroConsultaEnter() override;
    virtual void DBGrid1DblClick();
    void BtnMdPrimeiroClick() override;
    void BtnMdAnteriorClick() override;
    void BtnMdProximoClick() override;
    void BtnMdUltimoClick() override;
    void BtnMdNovoClick() override;
    void BtnMdAlterarClick() override;
    void BtnMdExcluirClick() override;
    void BtnMdCancelarClick() override;
    virtual void BtnMdImprimirClick();
    void Help1Click() override;
    // A click on the title of the list column named coluna (a name of the
    // list's result, as colunasOrdenaveis() gives them).
    virtual void DBGrid1TitleClick(const QString& coluna);

    // The four operations every window of the family has.
    virtual void AtualizaQryConsulta();
    virtual void AtualizaCampos() {}
    virtual void AtivaCampos() {}
    virtual void DesativaCampos() {}

protected:
    Configuracao m_config;

    // The window's steps once New, Alter or Delete is granted; Print once
    // granted (or asked nothing).
    virtual void preparaNovo() {}
    virtual void preparaAlteracao() { AtivaCampos(); }
    virtual void excluiRegistro() {}
    virtual void imprime() {}
    // Cancel's reload of lists that depend on the state (the customer's
    // salespeople), between DesativaCampos and AtualizaCampos.
    virtual void recarregaListas() {}
    // Activation with the data tab showing, for telefonesNaAtivacao.
    virtual void atualizaListaTelefones() {}
    // Entering the list tab with listaFocaFiltro: the filter box by default.
    virtual void focaFiltro();

    // The result columns a title may order by, a fixed list of the window,
    // and those of unbounded text (memos), which cannot order.
    virtual QStringList colunasOrdenaveis() const { return {}; }
    virtual QStringList colunasTextoLongo() const { return {}; }

    // Back to Padrao: the buttons of browsing and Status.
    void voltaAoPadrao();

    bool event(QEvent* evento) override;

private:
    void ligaAtivacaoMdi();

    QPointer<QMdiSubWindow> m_sub;
};
