#pragma once
#include "registration/DAOCadastroCliente.h"
#include "registration/ListaClientes.h"
#include "registration/LogSped.h"
#include "registration/VisitasContrato.h"
#include "shell/FrmCadFamilia.h"

#include <memory>
#include <optional>

class GrupoOpcoes;
class QGroupBox;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QToolButton;
class SuspendeEnter;

// "Cadastro de Clientes": the shop's customers, listed under sixteen filter
// items and four filter groups, one customer's data on the data and due-date
// tabs, with the lookups that fill an address (state, city, neighbourhood,
// postal code), the region, the salesperson, the customer type, the phones,
// the web map of the address and the loyalty card number. New, Alter, Save
// and Delete write Pessoa and its rows in one transaction each, with the
// audit row and, for an alteration, the SPED change log.
//
// For one installation (PALOMBARI) the window also keeps each customer's
// service contract on the "Contratos" tab, schedules its preventive visits
// as technician calls and prints the contract list from the "Relatórios" tab.
//
// The window maps fields; the statements are TDAOCadastroCliente's,
// ListaClientes', VisitasContrato's and the two reports'.
class TFrmCdCliente : public TFrmCadFamilia {
    Q_OBJECT
public:
    explicit TFrmCdCliente(QWidget* pai = nullptr);
    ~TFrmCdCliente() override;

    // The record being shown, as the save would write it.
    TCadastroCliente registroDosCampos() const;

    // The due-date tab, between the data tab and the hidden report tab.
    QWidget* TBSheetVencimentos;

    // List tab.
    QDateEdit* dtData1;
    QDateEdit* dtData2;
    QLabel* LblA;
    QLabel* LblListados;
    GrupoOpcoes* RgPessoa;
    GrupoOpcoes* RGAtvInatv;
    GrupoOpcoes* RGTipoCliente;
    QCheckBox* ChkBTpcliente;
    QComboBox* CBTpCliente;
    QLineEdit* EdtcdTpCliente;

    // Data tab.
    QLineEdit* EdtCodigo;
    QLineEdit* EdtNome;
    GrupoOpcoes* RgPessoaD;
    QCheckBox* CkbAtivosD;
    QDateEdit* DtCadastro;
    QLineEdit* EdtLimite;
    QComboBox* CbBtpCli;
    QLineEdit* EdtcdtpCli;
    QComboBox* CbxRegiao;
    QLineEdit* EdtCdRegiao;
    QLineEdit* EdtEndereco;
    QLineEdit* EdtNumero;
    QLineEdit* EdtComplemento;
    QLineEdit* EdtCep;
    QComboBox* CbxEstado;
    QComboBox* CbxCidade;
    QLineEdit* EdtCdMunicipio;
    QLineEdit* EdtBairro;
    QComboBox* CbxBairro;
    QLineEdit* EdtCdBairro;
    QToolButton* spBairro;
    QToolButton* spAtualizaBairro;
    QToolButton* SpdBtnCEP;
    QPushButton* BtBtnMapa;
    QComboBox* CbxTelefone;
    QLineEdit* EdtRamal;
    QLineEdit* EdtTipoTel;
    QToolButton* SBtnTelefone;
    QLineEdit* EdtHomePage;
    QLineEdit* EdtEmail;
    QLineEdit* EdtEmail_Danfe;
    QComboBox* CbxVendedor;
    QLineEdit* EdtCdVendedor;
    QLabel* LblCpf;
    QLineEdit* MskCpf;
    QLabel* LblIdentidade;
    QLineEdit* EdtIdentidade;
    QLabel* LblIdade;
    QLineEdit* MskNascimento;
    QLabel* LblNaruralidade;
    QLineEdit* EdtNaturalidade;
    QLineEdit* MskInscricao2;
    QLabel* LblCgc;
    QLineEdit* MskCgc;
    QLineEdit* MskInscricao;
    QLabel* LblInscMunicipal;
    QLineEdit* MskInscricaoMunic;
    QLabel* Label1;
    QLineEdit* EdtRazao;
    QLabel* LblContato;
    QLineEdit* EdtContato;
    QLabel* Label2;
    QLineEdit* EdtTelContato;
    QLabel* LblRamalContato;
    QLineEdit* EdtRamalContato;
    QPlainTextEdit* MmCliente;
    QLineEdit* EdtFormaReceb;
    QLineEdit* edtComissao;
    QLabel* LblDescVista;
    QLineEdit* EdtDescVista;
    QLabel* LblDescPrazo;
    QLineEdit* EdtDescPrazo;
    QCheckBox* ckRestricao;
    QLineEdit* EdtMotivo;
    QCheckBox* CkAtacado;
    QCheckBox* CkVista;
    QLabel* LblLocalizacao;
    QLineEdit* EdtLocalizacao;
    QLineEdit* EdtPrevenda;
    QLabel* LblBairro;

    // Due-date tab.
    GrupoOpcoes* RgTpVencimento;
    QLabel* Label9;
    QLineEdit* EdtDias;
    QLabel* Label11;
    QLineEdit* EdtDia2;
    QLabel* StaticText1;
    QLabel* StaticText2;
    QLabel* StaticText3;
    QLineEdit* EdtnrCartao;
    QPushButton* BtnCriarNrCartao;
    QLabel* Label10;
    QLabel* LblCadastro;

    // "Contratos" (PALOMBARI), between the hidden report tab and the due dates.
    QWidget* TBSheetContratos;
    QLineEdit* EdtContrato;
    QDateEdit* EdtDataChegada;
    QDateEdit* EdtDataSaida;
    QLineEdit* EdtVisitas;
    QComboBox* CBStatus;
    QComboBox* CbxEquipamento;
    QLineEdit* EdtNrObjeto;
    QLineEdit* EdtRamais;
    QLineEdit* EdtEquipamento;
    QLineEdit* Edtoutros;
    QComboBox* CBTecnico;
    QLineEdit* CBCodigoTec;
    QPushButton* Button1;

    // "Relatórios" (PALOMBARI): the contract list's filters.
    QWidget* TbSheetRelatorio;
    GrupoOpcoes* RadioGroup1;
    QComboBox* ComboBox2;
    QLineEdit* Edit1;
    QDateEdit* dtInicio;
    QDateEdit* dtFim;
    GrupoOpcoes* RadioGroup2;

    // The installation keeps service contracts (gFlagEmpresa PALOMBARI).
    static bool contratos();

public Q_SLOTS:
    void FormCreate() override;
    void AtualizaQryConsulta() override;
    void AtualizaCampos() override;
    void AtivaCampos() override;
    void DesativaCampos() override;
    void BtnMdSalvarClick() override;
    void CmbConsultaClick() override;

    // List tab.
    void RgPessoaClick();
    void ChkBTpclienteClick();
    void CBTpClienteChange();

    // Data and due-date tabs.
    void RgPessoaDClick();
    void MskInscricaoExit();
    void MskInscricao2Exit();
    bool EdtCepExit();
    void CbxEstadoChange();
    void CbxCidadeChange();
    void CbxCidadeExit();
    void CbxBairroChange();
    void CbxRegiaoChange();
    void CbxVendedorChange();
    void CbBtpCliChange();
    void CbxTelefoneChange();
    void MmClienteEnter();
    void MmClienteExit();
    void spBairroClick();
    void spAtualizaBairroClick();
    void SpdBtnCEPClick();
    void SBtnTelefoneClick();
    void BtBtnMapaClick();
    void BtnCriarNrCartaoClick();
    void RgTpVencimentoClick();
    bool EdtDiasExit();
    bool EdtDia2Exit();

    // Contracts and their report (PALOMBARI).
    void CBTecnicoChange();
    void CbxEquipamentoChange();
    void ComboBox2Change();
    void Button1Click();
    void TbSheetRelatorioEnter();
    void PgCtrolMdCadastroChange() override;

    // Whether any salesperson was found; only active ones while editing.
    bool CarregaVendedores();
    // The map of the current list row's address.
    void MostraMapa();
    // "Listados --> " and the number of rows of the list as it stands.
    void mostraListados();

    // The SPED snapshot of the alteration under way (none outside one).
    const TLogSped* logSped() const { return m_sped.get(); }

protected:
    ConsultaPaginada montaConsulta() const override;
    void preparaNovo() override;
    void preparaAlteracao() override;
    void excluiRegistro() override;
    void recarregaListas() override;
    void atualizaListaTelefones() override;
    void focaFiltro() override;
    void imprime() override;
    QStringList colunasOrdenaveis() const override { return ListaClientes::colunasOrdenaveis(contratos()); }
    QStringList colunasTextoLongo() const override { return ListaClientes::colunasTextoLongo(); }
    void falhaAoSalvar(const Erro& e) override;
    void salvaRegistro() override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void montaLista();
    void montaDados();
    void montaVencimentos();
    void montaContratos();
    void montaRelatorios();
    // FormCreate's part: the tabs shown or hidden, the lookups filled, the dates set.
    void preparaContratos(const QDate& hoje);
    // The contract controls from the current list row, and back.
    void mostraContrato();
    ContratoCliente contratoDosCampos() const;
    void imprimeLista();
    void imprimeContratos();
    void ligaSinais();
    void preencheLista(QComboBox* combo, const ListaItensCodigo& itens, ListaItensCodigo& guardados);
    // The code of the item shown in combo, looked up by its text; empty when none.
    static QString codigoEscolhido(const QComboBox* combo, const ListaItensCodigo& itens);
    static int indicePorNome(const QComboBox* combo, const QString& nome);
    void selecionaPorCodigo(QComboBox* combo, const ListaItensCodigo& itens, const QString& codigo,
                            QLineEdit* oculto);
    void carregaTelefones(int cdPessoa);
    void preencheSped(const QString& tipo);
    bool verificaSalvar();
    bool verificaDocumento();
    bool verificaDuplicado();
    bool diaValido(QLineEdit* dia, const QString& mensagem);
    void posicionaNoCodigo();
    void configuraGrade();
    QString dsUsuario() const;
    bool dataNascimentoValida() const;
    bool editando() const;
    void mostraErroOperacao(const QString& texto);
    // A plain box under the application's title, as the window's own checks show them.
    void mensagemSimples(const QString& texto);

    ListaItensCodigo m_municipios;
    ListaItensCodigo m_bairros;
    ListaItensCodigo m_regioes;
    ListaItensCodigo m_vendedores;
    ListaItensCodigo m_tipos;
    QList<VisitasContrato::Opcao> m_tecnicos;
    QList<VisitasContrato::Opcao> m_equipamentos;
    QList<TelefoneCadastro> m_telefones;
    std::unique_ptr<TLogSped> m_sped;
    std::unique_ptr<SuspendeEnter> m_semEnterMemo;
    QTimer* m_contagem;
    // The customer a deletion is removing, while its transaction runs.
    std::optional<int> m_excluindo;
    int m_filtroAnterior = ListaClientes::Nome;
};

// The open customer window; nullptr when it is closed.
TFrmCdCliente* FrmCdCliente();
