#pragma once
#include "admin/DAOConfiguracao.h"
#include "admin/RegrasCamposConfiguracao.h"
#include "shell/FrmCadEstados.h"

#include <QHash>
#include <QPointer>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QMdiSubWindow;
class QStackedWidget;
class QTabWidget;
class QTreeWidget;

// The configuration window ("Configurações do sistema"): the shop's one
// configuration row, its accountant and the next invoice numbers, shown on
// topic panels that a tree on the left brings to the front. It opens
// locked; "Alterar" unlocks the fields, "Salvar" checks and stores them in
// one transaction, "Cancelar" reads the row again. Controls are reached by
// the names the configuration map gives them (objectName), and the row is
// loaded into them and read back from them through that map.
class TFrmConfigurar : public TFrmMdCadastro {
    Q_OBJECT
public:
    explicit TFrmConfigurar(QWidget* pai = nullptr);
    ~TFrmConfigurar() override;

    // The tree's nodes, in order; "Histórico das Versões" has no panel.
    enum NoArvore {
        NoAtualizacao, NoPreVenda, NoOS, NoRede, NoTruvo, NoGerais1, NoGerais2, NoContabilista, NoEmpresa,
        NoHistorico, NoNotaManual, NoNfce, NoNfe, NoNfse, NoSped, NoVizeruvo, NoDevolucao, QuantidadeNos
    };

    QLabel* LblTitulo;
    QTreeWidget* TreeView1;
    QStackedWidget* PnlPaineis;  // the topic panels, one in front
    QTabWidget* PgControlPreVenda;
    QWidget* PnlDadosEmpresa;
    QWidget* PnlVeskDelivery;
    QWidget* PnlNotaFiscal;
    QWidget* PnlChavesCorvane;

    // The panel of a tree node (nullptr for "Histórico das Versões").
    QWidget* painelDoNo(int no) const;
    // The panel in front.
    QWidget* painelAFrente() const;

    void CarregaConfiguracao();
    void CarregaDadosEmpresa();
    void BloqueiaCampos();
    void HabilitaCampos();
    void FocaPrimeiroCampo();

    // The workstation's name (16 characters at most) and its address: the
    // last IPv4 address its name resolves to, dotted; empty when the name
    // does not resolve.
    static QString NomeEstacao();
    static QString IPEstacao();
    // The parts of a connection text the database display shows: the
    // catalogue (after "log=" up to ";") and everything after "rce=".
    static QString ExtraiNomeBanco(const QString& conexao);
    static QString ExtraiLocalBanco(const QString& conexao);

public Q_SLOTS:
    void BtnMdAlterarClick() override;
    void BtnMdCancelarClick() override;
    void BtnMdSalvarClick() override;
    void PgCtrolMdCadastroChange() override;
    void Help1Click() override;

    void TreeView1Click();
    void TreeView1Change() { TreeView1Click(); }
    void FormActivate();
    void memoMsgOSChange();
    void SpeedButton1Click();
    void CbxUsaDeliveryClick();
    void CbxCobrarServicoClick();
    void edtQtdPrintsExit();
    void CbxEstadoChange();
    void CbxCidadeChange();
    void CbxUF_ContChange();
    void CbxCidade_ContChange();

public:
    // The field rules (FrmConfigurarRegras.cpp, FrmConfigurarDependencias.cpp)
    // and the service tools (FrmConfigurarServicos.cpp), bound to their
    // controls' events in code. An exit handler shared by several fields
    // takes the field it runs for.
    void EdtLimiteExit(QLineEdit* Sender);  // also EdtDesconto, EdtJuros
    void EdtQtdMaximaExit();
    void EdtQtdCopiaCartaoExit();
    void MaskEdit1Exit();
    void EdtPgDebitoExit(QLineEdit* Sender);  // every card surcharge
    // also EdtOutrosImpostos, edtBsCalcICMS, edtICMSAntecipado, EdtAliqIss
    void EdtCustoFixoExit(QLineEdit* Sender);
    void edtAliquotaIcmsSimplesExit();
    void EdtVersaoExit();
    void EdtCasasQtdExit();
    void EdtCasasPrecoExit();
    void EdtNumNotaExit();
    void edtNumNotaConsumidorExit();
    void EdtNumNota_SD1Exit(QLineEdit* Sender);  // also EdtNumNota_S1, EdtNumNotaServico
    void EdtCarenciaExit();
    void EdtGarantiaPecasExit(QLineEdit* Sender);  // also EdtRetornoLigacaoOS
    void EdtGarantiaServicosExit();
    void EdtMensagemVendedorExit();  // also on leaving EdtdsObsPrevenda
    void EdtInscricaoExit();
    void EdtIEMunicipalExit();
    void EdtIENDGExit();
    // Sets Key to QChar(0) to drop it.
    void EdtCFOPDKeyPress(QChar& Key);
    void EdtCFOPFKeyPress(QChar& Key);
    void CbxCNAeChange();
    void CbxCNAeExit();
    void EdtcdCNAeChange();
    void rgTpEmpresaClick();
    void CbxImprimirPedidoClick();
    void CbxRemarcarAutomaticamenteClick();
    void ckbInformarRemarcacaoClick();
    void CkbFinanceiroClick();
    void CkbEstoqueClick();
    void ckbDestaqueClick();  // also CbxOcultarReferencia's click
    void Ckb40ColunasClick();
    void Ckb80ColunasClick();
    void CkbPrintSetupClick();
    void CkbNumeroNotaClick();
    void CkbNumeroNotaServicoClick();
    void ckbNumeroNotaConsumidorClick();
    void RGTipoNFChange();  // also RgRefBarras's change
    void cbxNFSeChange();

    void Button2Click();
    void Button3Click();
    void Button4Click();
    void BitBtn4Click();
    void BitBtn3Click();
    void BtnCertificadoClick();
    void BtBtnLogoMarcaClick();
    void BtnLimparClick();
    void EdtSenhaExit();  // also on leaving EdtEnviaEmail and EdtSenhaEmail
    void EdtSenha2Exit();

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    template <class T>
    T* campo(const QString& nome) const
    {
        return qobject_cast<T*>(m_campos.value(nome));
    }
    QWidget* campo(const QString& nome) const { return m_campos.value(nome); }

    void FormCreate() override;
    void montaJanela();
    void montaPaineis();
    void ligaOpcoes();
    void estadoEscolhido(QComboBox* estados, QComboBox* cidades);
    void municipioEscolhido(QComboBox* cidades, const QString& campoCodigo);
    void substituiPaginasDoModelo();
    void CarregaPisCofinsPadrao();
    void preencheMunicipios(const QString& uf, QComboBox* cidades);
    void aplicaValores(const ValoresControles& valores);
    ValoresControles valoresDosControles() const;
    void exibicaoDerivada();
    void rotuloDoImposto();
    void trazAFrente(QWidget* painel);
    void selecionaNo(int no);
    void acompanhaAtivacao();
    void subjanelaAtivada(QMdiSubWindow* subjanela);
    bool editando() const;

    // The steps of the save.
    bool camposObrigatoriosDaEmpresa();
    bool numerosSeguintesLivres(const NumerosSeguintes& numeros);
    bool codigoDoServicoValido();
    NumerosSeguintes numerosSeguintes() const;
    bool ZeraEstoqueUsoConsumo();
    void recusaServico(const QString& aviso);

    // The field rules' and the tools' bindings.
    void ligaRegras();
    void ligaDependencias();
    void ligaServicos();
    // Runs acao each time the control loses the focus to another control
    // of the program (not when a window or menu takes it away).
    void aoSair(const QString& nome, std::function<void()> acao);
    void aoSairComRegra(const QString& nome, SaidaConfiguracao regra);
    void saiComRegra(QLineEdit* campo, SaidaConfiguracao regra);
    bool teclaDoCfop(QObject* alvo, QEvent* evento);
    void marcacaoSegue(const char* caixa, std::initializer_list<const char*> dependentes);
    // false when the connection text cannot be deciphered (told to the user)
    bool LeConfiguracaoBanco(const QString& caminho);
    void mostraScript(const QString& arquivo);

    QHash<QString, QWidget*> m_campos;
    QHash<QObject*, std::function<void()>> m_saidas;
    // The deciphered connection text of the database display; never shown.
    QString Msg_erro;
    QString m_arquivoScript;  // the script file chosen last
    QHash<QWidget*, QWidget*> m_paginaDoPainel;  // a panel and the scrolling page that holds it
    QVector<QWidget*> m_paineisDosNos;
    QList<QWidget*> m_paginasModelo;  // the hidden page control's four pages
    QPointer<QMdiSubWindow> m_ultimaAtiva;
    bool m_montada = false;
    bool m_ativada = false;
    bool m_aparandoMemo = false;
};
