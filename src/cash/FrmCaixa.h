#pragma once
#include "platform/Moeda.h"
#include "shell/FrmCadEstados.h"

#include <QString>
#include <optional>

class GradeLancamentosCaixa;
class GrupoOpcoes;
class QAction;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The back-office cash register ("Consulta de caixa - Lançamentos"): the
// query of the cash entries of a period with its filters, totals per payment
// form, search boxes and order, beside the tabs of the safe, the supplies and
// withdrawals, the safe entries and the daily closing, each entered under
// its own permission.
//
// A user without the alter right of tag 32 (gAlteraCaixa "N") sees only his
// own entries of the opening period. The installation whose store tax number
// is the one configured in "Corvane.ini" ([CAIXA] CnpjFiltroHora) counts its
// nights as one period: the window then opens on yesterday to today and
// compares the entries' moment between the two hour fields.
class TFrmCaixa : public TFrmMdCadastro {
    Q_OBJECT
public:
    explicit TFrmCaixa(QWidget* pai = nullptr);
    ~TFrmCaixa() override;

    // Resets the totals, runs the query with the filters as they stand and
    // shows the totals, the count, the search and the order.
    void ConsultaLancamentos();
    // Narrows the rows read by the four search boxes, without a query.
    void FiltraBusca();
    // Every amount of the window to "0,00" (the query's boxes, the supply
    // amount, the closing fields) and three search boxes emptied; the value
    // search keeps its text.
    void ZeraValores();

    // The tabs, in their order; the supply tab is the template's data tab.
    QWidget* TBSheetCofre;
    QWidget* TBSheetLancamentosCofre;
    QWidget* TBSheetFechamento;

    // ---- the query tab ----
    QComboBox* CmbCodigo;
    QDateEdit* DtInicial;
    QDateEdit* DtFinal;
    QComboBox* cbxFormaPag;
    QComboBox* cbxTurno;
    QComboBox* cbxECF;
    QComboBox* cbxTipo;
    QComboBox* cbxCategoria;
    QComboBox* cbxOrdem;
    QFrame* pnlFiltroHora;
    QLineEdit* MskEdtHora1;
    QLineEdit* MskEdtHora2;
    QLineEdit* edtbuscaRecibo;
    QLineEdit* edtBuscaLancto;
    QLineEdit* edtBuscaDestinatario;
    QPushButton* BtnFornecedor;
    QLineEdit* edtbuscaValor;
    QFrame* pnlTotais;
    // credits
    QLineEdit* edtCredDinheiro;
    QLineEdit* EdtChVista;
    QLineEdit* EdtChPrazo;
    QLineEdit* EdtCartao;
    QLineEdit* EdtVPrazo;
    QLineEdit* EdtDeposito;
    QLineEdit* EdtDupbanco;
    QLineEdit* EdtTicket;
    // debits
    QLineEdit* Edit18;
    QLineEdit* EdtSangDin;
    QLineEdit* EdtPgtoCheque;
    QLineEdit* EdtSangChe;
    QLineEdit* EdtCompAPrazo;
    QLineEdit* EdtCompDep;
    QLineEdit* EdtDuplBancoDeb;
    QLineEdit* EdtCartaoDebito;
    QLineEdit* Edit19;
    // balances and totals
    QLineEdit* EdtSaldo;
    QLineEdit* EdtSaldoCheque;
    QLabel* lblTotalCredito;
    QLabel* lblTotalDebito;
    QLabel* LblListados;
    QAction* ProcuraLanamentos1;
    QPushButton* BtnMdResumo;
    QPushButton* BtnResumo2;
    GradeLancamentosCaixa* GradeLancamentos;

    // ---- the supplies and withdrawals ----
    QFrame* pnlSuprimentos;  // the required fields' panel
    QDateEdit* DtTransf;
    GrupoOpcoes* RgOpcoes;
    QComboBox* CbxCaixa;
    QLineEdit* Edit2;  // the chosen operator's code
    QLineEdit* Edit3;
    QDateEdit* DtInicio;
    QDateEdit* DtFim;
    QPushButton* BitBtn1;  // "Imprimir Sangrias"
    QPushButton* btn1;     // "Imprimir Suprimentos"
    // ---- the safe entries ----
    QFrame* pnlLancamentosCofre;
    QDateEdit* DTData;
    GrupoOpcoes* RGCredDeb;
    QLineEdit* EdtHistorico;
    GrupoOpcoes* RgEspecie;
    QLineEdit* EdtValor;
    QGroupBox* GrbBanco;
    QComboBox* CbnmBanco;
    QComboBox* CbConta;
    QLineEdit* EdtCdBanco;  // hidden
    // ---- the closing ----
    QDateEdit* DtData1;
    QComboBox* ComboBox1;
    // the closing's amounts: Edit1, Edit4 to Edit14, Edit16 and Edit17
    QLineEdit* Edit1;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QLineEdit* Edit6;
    QLineEdit* Edit7;
    QLineEdit* Edit8;
    QLineEdit* Edit9;
    QLineEdit* Edit10;
    QLineEdit* Edit11;
    QLineEdit* Edit12;
    QLineEdit* Edit13;
    QLineEdit* Edit14;
    QLineEdit* Edit16;
    QLineEdit* Edit17;
    QLabel* LblLED;
    QLabel* LblLEC;
    QLabel* LblLRD;
    QLabel* LblLRC;
    QLineEdit* Edit15;  // the operator's code; empty: every operator
    QLabel* Label63;    // the money difference
    QLabel* Label64;    // the cheque difference
    QLabel* LblDinheiro;
    QLabel* LblCheque;
    QPushButton* Button1;    // "Importar Lançamentos"
    QPushButton* BtnResumo;  // "Salvar Resumo"
    QPushButton* Button2;    // "Atualizar Saldos no Cofre"

    // The tax number that turns the hour filter on: "Corvane.ini", section
    // CAIXA, key CnpjFiltroHora; empty (no installation) by default.
    static QString cnpjFiltroHora();

    // The entry fields of the active tab (supplies or safe entries) opened
    // for a new entry, or cleared and closed.
    void HabilitaCampos();
    void DesabilitaCampos();

public Q_SLOTS:
    void FormCreate() override;
    void PgCtrolMdCadastroChange() override;
    void TBSheetMdCadastroConsultaEnter() override;
    void BtnMdPrimeiroClick() override;
    void BtnMdAnteriorClick() override;
    void BtnMdProximoClick() override;
    void BtnMdUltimoClick() override;
    void BtnMdAlterarClick() override;
    void BtnMdExcluirClick() override;
    void BtnMdNovoClick() override;
    void BtnMdSalvarClick() override;
    void BtnMdCancelarClick() override;
    void Help1Click() override;
    void FormActivate();
    void CmbConsultaChange();
    void DtInicialChange();
    void DtFinalChange();
    void cbxOrdemChange();
    void BtnFornecedorClick();
    void ProcuraLanamentos1Click();
    void CbxCaixaChange();
    void Edit3Exit();
    void EdtValorExit();
    void CbnmBancoChange();
    void BitBtn1Click();
    void btn1Click();
    // the daily closing (FrmCaixaFechamento.cpp)
    void ComboBox1Change();
    void DtData1Change();
    void Button1Click();
    void Edit16Exit();
    void Edit17Exit();
    void BtnResumoClick();
    void Button2Click();

protected:
    ConsultaPaginada montaConsulta() const override;
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void montaAbaConsulta();
    QWidget* montaFiltros();
    QWidget* montaBusca();
    QWidget* montaTotais();
    void montaOutrasAbas();
    void montaAbaSuprimentos();
    void montaAbaLancamentosCofre();
    void montaAbaFechamento();
    void ligaSinais();
    void ligaSinaisSuprimentos();
    void ligaSinaisFechamento();

    // The daily closing (FrmCaixaFechamento.cpp).
    void ConfereFechamento();
    void HabilitaSalvarResumo();
    void SalvaResumoCaixa();
    // The code field as an operator: nullopt when empty; false, after the
    // refusal, when it is no whole number.
    bool operadorDoFechamento(std::optional<int>* operador);
    void saiValorRecebido(QLineEdit* campo);

    // The two entry tabs (FrmCaixaSuprimentos.cpp).
    bool ehAbaDeLancamento(QWidget* aba) const;
    void camposDaAba(QWidget* aba, bool habilitados);
    void salvaSuprimento();
    void salvaLancamentoCofre();
    void imprimeListaDoPeriodo(bool sangrias);
    // The amount typed into campo; false after the conversion error.
    bool valorDigitado(QLineEdit* campo, Moeda* valor);

    // The operator lists of the period DtInicial to DtFinal. On creation the
    // supply tab lists every active user; afterwards the period's operators.
    void preencheOperadores(bool criacao);
    // Runs after each query: the totals, the count, the search and the order.
    void depoisDaConsulta();
    // A filter list changed: the query, then its red frame.
    void filtroAlterado(QComboBox* filtro, bool destaca);
    // The permission tag that opens a tab; empty for the query tab.
    QString tagDaAba(QWidget* aba) const;
    void estadoBotoes(QWidget* aba);
    bool naAbaConsulta() const;
    // Whether the entries are compared by their moment.
    bool porHora() const { return m_porHora; }
    bool horasValidas() const;

    bool m_porHora = false;
    // While the query resets the search boxes, their changes wait for it.
    bool m_consultando = false;
    // While an amount field's exit rule runs (its message box takes the focus).
    bool m_saindoDoValor = false;
    // The closing's amounts come from an import of the day shown, made for
    // every operator: only then may they go into the safe.
    bool m_importacaoDeTodos = false;
};
