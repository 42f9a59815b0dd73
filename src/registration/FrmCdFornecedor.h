#pragma once
#include "registration/CadastroFornecedor.h"
#include "registration/DAOCadastroCliente.h"
#include "registration/ListaFornecedores.h"
#include "registration/LogSped.h"
#include "shell/FrmCadFamilia.h"

#include <memory>
#include <optional>

class GrupoOpcoes;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QToolButton;
class SuspendeEnter;

// "Cadastro de Fornecedores e ou Fabricantes": the shop's suppliers, a maker
// being a supplier whose Fornecedor.dsFlag is 'S'. The list under eight
// searches and three filter groups, one supplier's data with the lookups
// that fill an address (state, city, postal code) and its phones, the two
// rating tabs of a hospital-supplies shop, and the printed list. New, Alter,
// Save and Delete write Pessoa and its rows in one transaction each, with
// the audit row and, for an alteration, the SPED change log.
//
// The window maps fields; the statements are TDAOCadastroFornecedor's and
// ListaFornecedores'.
class TFrmCdFornecedor : public TFrmCadFamilia {
    Q_OBJECT
public:
    explicit TFrmCdFornecedor(QWidget* pai = nullptr);
    ~TFrmCdFornecedor() override;

    // The record being shown, as the save would write it.
    TCadastroFornecedor registroDosCampos() const;
    // The data tab's controls in their tab order (hidden ones included).
    QList<QWidget*> ordemTabulacao() const { return m_ordemTabulacao; }

    // List tab.
    QLabel* LblListados;
    GrupoOpcoes* RgPessoa;
    GrupoOpcoes* RGAtvInatv;
    GrupoOpcoes* RgTipo;

    // Data tab.
    QLineEdit* EdtCodigo;
    QLineEdit* EdtNome;
    GrupoOpcoes* RgPessoaD;
    QCheckBox* CkbAtivosD;
    QCheckBox* CkbFabricante;
    QDateEdit* DtCadastro;
    QLineEdit* edtComissao;
    QLineEdit* EdtIR;
    QLineEdit* EdtTR;
    QLabel* LblDescontoPFisica;
    QLineEdit* edtDescontoPFisica;
    QLabel* LblDescontoPJuridica;
    QLineEdit* edtDescontoPJuridica;
    QLineEdit* EdtEndereco;
    QLineEdit* EdtNumero;
    QLineEdit* EdtComplemento;
    QComboBox* CbxCidade;
    QLineEdit* EdtCdMunicipio;
    QLineEdit* EdtBairro;
    QLineEdit* EdtCep;
    QToolButton* SpdBtnCEP;
    QComboBox* CbxEstado;
    QComboBox* CbxTelefone;
    QLineEdit* EdtRamal;
    QLineEdit* EdtTipoTel;
    QToolButton* SBtnTelefone;
    QLineEdit* EdtHomePage;
    QLineEdit* EdtEmail_Danfe;
    QLineEdit* EdtEmail;
    QLineEdit* EdtFormaPagamento;
    GrupoOpcoes* RgFrete;
    QLabel* LblCpf;
    QLineEdit* MskCpf;
    QLabel* LblIdentidade;
    QLineEdit* EdtIdentidade;
    QLabel* LblNascimento;
    QLineEdit* MskNascimento;
    QLabel* LblNaturalidade;
    QLineEdit* EdtNaturalidade;
    QLabel* LblCgc;
    QLineEdit* MskCgc;
    QLabel* LblRazao;
    QLineEdit* EdtRazao;
    QLabel* LblContato;
    QLineEdit* EdtContato;
    QLabel* LblTelContato;
    QLineEdit* EdtTelContato;
    QLabel* LblRamalContato;
    QLineEdit* EdtRamalContato;
    QCheckBox* ckbIndIEDest;
    QLabel* LblInscricao;
    QLineEdit* MskInscricao;
    QPlainTextEdit* MmCliente;
    QLabel* LblCadastro;

    // Rating tabs.
    QWidget* TBSheetAvaliacao;
    QWidget* TBSheetPrestadores;
    QLabel* LblAvaliacaoFornecedor;
    QLabel* LblAvaliacaoPrestador;
    QCheckBox* ckAtendimento;
    QCheckBox* ckComprometimento;
    QCheckBox* ckPontualidade;
    QCheckBox* ckNaoConformidade;
    QCheckBox* ckQualidade;
    QLineEdit* edtAtendimento;
    QLineEdit* edtcomprometimento;
    QLineEdit* edtpontualidade;
    QLineEdit* edtnaoconformidade;
    QLineEdit* edtqualidade;
    QLineEdit* edtTotal;
    QRadioButton* rbPlena;
    QRadioButton* rbRestricao;
    QRadioButton* rbSuspensa;
    QRadioButton* rbReprovado;
    QCheckBox* ckAtendimentoP;
    QCheckBox* ckPontualidadeP;
    QCheckBox* ckQualidadeP;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QLineEdit* edtTotalPrestador;
    QRadioButton* rbPlenaP;
    QRadioButton* rbRestricaoP;
    QRadioButton* rbSuspensaP;
    QRadioButton* rbReprovadoP;

    // The state (UF) of the record last loaded into the data tab.
    QString ufOld;

public Q_SLOTS:
    void FormCreate() override;
    void AtualizaQryConsulta() override;
    void AtualizaCampos() override;
    void AtivaCampos() override;
    void DesativaCampos() override;
    void BtnMdSalvarClick() override;
    void BtnMdCancelarClick() override;
    void PgCtrolMdCadastroChange() override;
    void CmbConsultaClick() override;

    // List tab.
    void RgPessoaClick();

    // Data tab.
    void RgPessoaDClick();
    void procuraPosicaoInscricaoEstadual(int tipo);
    void CbxEstadoChange();
    void CbxCidadeChange();
    void CbxCidadeExit();
    void CbxTelefoneChange();
    void SBtnTelefoneClick();
    void SpdBtnCEPClick();
    void MskInscricaoChange();
    void MskInscricaoExit();
    void ckbIndIEDestClick();
    void EdtNomeExit();
    void MmClienteEnter();
    void MmClienteExit();

    // Rating tabs.
    void CarregaAvaliacao();
    void AtivaAvaliacao();
    void DesativaAvaliacao();
    void TrataBotoesAvaliacao();
    void CalculaAvaliacaoFornecedor();
    void CalculaAvaliacaoPrestador();
    // A score left: false when it is above the criterion's maximum.
    bool saiNota(QLineEdit* nota);

    // The duplicate CNPJ or CPF question; true to go on with the save.
    bool ConfirmaDocumentoDuplicado();
    // "Razão Social" required (or not) by the required-field check.
    void ExigeRazaoSocial(bool exige);

    // The SPED snapshot of the alteration under way (none outside one).
    const TLogSped* logSped() const { return m_sped.get(); }

protected:
    ConsultaPaginada montaConsulta() const override;
    void preparaNovo() override;
    void preparaAlteracao() override;
    void excluiRegistro() override;
    void imprime() override;
    void atualizaListaTelefones() override;
    QStringList colunasOrdenaveis() const override { return ListaFornecedores::colunasOrdenaveis(); }
    QStringList colunasTextoLongo() const override { return ListaFornecedores::colunasTextoLongo(); }
    void salvaRegistro() override;
    void falhaAoSalvar(const Erro& e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void montaLista();
    void montaDados();
    void montaAvaliacoes();
    void ligaSinais();
    void aplicaOrdemTabulacao();
    void carregaTelefones(int cdPessoa);
    void preencheSped(const QString& tipo);
    bool naAvaliacao() const;
    bool editando() const;
    void salvaAvaliacao();
    bool verificaRegistro();
    bool verificaDocumento();
    bool verificaAlteracao();
    QString dsUsuario() const;
    void mensagemSimples(const QString& texto);
    void mostraErroOperacao(const QString& texto);
    int indiceCidade(const QString& nome) const;

    QGridLayout* m_gradeDados = nullptr;
    // The state registration's label and edit, moved with the person's kind.
    QWidget* m_caixaInscricao = nullptr;
    QList<QWidget*> m_ordemTabulacao;
    ListaItensCodigo m_municipios;
    QList<TelefoneCadastro> m_telefones;
    std::unique_ptr<TLogSped> m_sped;
    std::unique_ptr<SuspendeEnter> m_semEnterMemo;
    // The CNPJ shown when Alter was pressed.
    QString m_cnpjAlteracao;
    // The supplier a deletion is removing, while its transaction runs.
    std::optional<int> m_excluindo;
    // What a deletion does to it: only deactivates it (cloud synchronisation).
    bool m_soDesativa = false;
};

// The open supplier window; nullptr when it is closed.
TFrmCdFornecedor* FrmCdFornecedor();
