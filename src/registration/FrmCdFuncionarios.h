#pragma once
#include "registration/CadastroFuncionario.h"
#include "registration/TelefoneCadastro.h"
#include "shell/FrmCadFamilia.h"

#include <QList>
#include <optional>

class GrupoOpcoes;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

// "Cadastro de Funcionários": the shop's employees (salespeople, cashiers,
// couriers, waiters), listed by code, name or job title and situation, one
// employee's person, address and job data on the data tab, with the fields
// each installation shows. Save writes Pessoa, P_Fisica, Endereco and
// Funcionario in one transaction; saving an employee as inactive deletes his
// logins, and a salesperson's customers may first be handed to another
// (TfrmAlteraVendedor). Delete is soft or hard by the configuration.
//
// The window maps fields; the statements are TDAOCadastroFuncionario's.
class TFrmCdFuncionarios : public TFrmCadFamilia {
    Q_OBJECT
public:
    explicit TFrmCdFuncionarios(QWidget* pai = nullptr);
    ~TFrmCdFuncionarios() override;

    // The record being shown, as the save would write it (job title and
    // sector codes not looked up).
    TCadastroFuncionario registroDosCampos() const;

    // The replacement salesperson chosen in TfrmAlteraVendedor; empty: none.
    QString cdAlteraVend;

    // List tab.
    GrupoOpcoes* RGAtvInatv;
    QFrame* ShpInativo;

    // Data tab.
    QLineEdit* EdtCodigo;
    QLineEdit* EdtNome;
    QComboBox* CbxCargo;
    QDateEdit* DtNascimento;
    QDateEdit* DtAdmissao;
    QLabel* LblSetor;
    QComboBox* CbxSetor;
    QCheckBox* CkbAtivosD;
    QLineEdit* MskDemissao;
    QLabel* LblSalario;
    QLineEdit* EdtSalario;
    QLabel* LblComAtacado;
    QLineEdit* EdtComAtacado;
    QLineEdit* MskCpf;
    QLineEdit* EdtIdentidade;
    QLineEdit* EdtTrabalho;
    QLineEdit* EdtNaturalidade;
    QLineEdit* EdtInss;
    QLineEdit* EdtIss;
    QLineEdit* EdtEndereco;
    QLineEdit* EdtComplemento;
    QLineEdit* MskCep;
    QLineEdit* EdtBairro;
    QLineEdit* EdtCidade;
    QComboBox* CbxEstado;
    QComboBox* CbxTelefone;
    QLineEdit* EdtRamal;
    QToolButton* SBtnTelefone;
    QLineEdit* EdtRemuneracao;
    QLabel* LblDesconto;
    QLineEdit* EdtDesconto;
    QLineEdit* EdtPai;
    QLineEdit* EdtMae;
    QLineEdit* EdtCivil;
    QPlainTextEdit* MemoObs;

    // Whether a date picker shows no date, and its date (not valid when none).
    static bool dataVazia(const QDateEdit* seletor);
    static QDate dataDoSeletor(const QDateEdit* seletor);

public Q_SLOTS:
    void FormCreate() override;
    void AtualizaQryConsulta() override;
    void AtualizaCampos() override;
    void AtivaCampos() override;
    void DesativaCampos() override;
    void BtnMdSalvarClick() override;
    void RGAtvInatvClick();
    void SBtnTelefoneClick();
    void CbxTelefoneClick();
    void EdtIdentidadeExit();
    void EdtNomeExit();

protected:
    ConsultaPaginada montaConsulta() const override;
    void preparaNovo() override;
    void preparaAlteracao() override;
    void excluiRegistro() override;
    void imprime() override;
    void atualizaListaTelefones() override;
    void salvaRegistro() override;
    void falhaAoSalvar(const Erro& e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    // What salvaEmTransacao runs: the insert or update of the fields, or
    // the deletion of the employee shown.
    enum class Operacao { Gravacao, Exclusao };

    void montaLista();
    void montaDados();
    void ligaSinais();
    void configuraCamposDaEmpresa();
    void carregaListas();
    void carregaTelefones(int cdPessoa);
    void preencheEstados();
    void mostraData(QDateEdit* seletor, const QDate& data);
    bool verificaCpf();
    // The update's questions and the customers' hand-over; false stops the save.
    bool confirmaAlteracao();
    void substituiVendedor(int codigo);
    void posicionaNoCodigo(const QString& codigo);
    bool editando() const;
    void mensagemSimples(const QString& texto);

    QList<TelefoneCadastro> m_telefones;
    Operacao m_operacao = Operacao::Gravacao;
    // The job title and sector codes the save looked up.
    std::optional<int> m_cdCargo;
    std::optional<int> m_cdSetor;
};

// The open employee window; nullptr when it is closed.
TFrmCdFuncionarios* FrmCdFuncionarios();
