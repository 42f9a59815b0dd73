#pragma once
#include "domain/ProdutoAlterado.h"
#include "products/CadastroProduto.h"
#include "products/EtiquetasProduto.h"
#include "products/ListaProdutos.h"
#include "domain/DAOPessoa.h"
#include "shell/FrmCadFamilia.h"

#include <QDateTime>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

class GrupoOpcoes;
class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPixmap;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTimer;
class QToolButton;
class SuspendeEnter;
class TDOMProduto;
class TComposicaoPreco;
class TFrmRelInvRep;
struct ConsultaInventario;

// "Cadastro de produtos": the shop's products listed under 16 (21 in the
// hospital branch) criteria, one product's data on seven inner tabs, New,
// Alter, Delete, Cancel and Save. A new product is inserted in one
// transaction with its promotion row and its audit row; an alteration
// likewise, after checking that no entry document changed the product since
// it was loaded.
//
// The window maps fields; the statements are TDAOCadastroProduto's and
// ListaProdutos'.
class TFrmCdProduto : public TFrmCadFamilia {
    Q_OBJECT
public:
    explicit TFrmCdProduto(QWidget* pai = nullptr);
    ~TFrmCdProduto() override;

    // The product as the save would write it, from the controls.
    TCadastroProduto registroDosCampos(bool novo) const;

    // The controls a later piece of work connects: disabled until then,
    // whatever the state would enable.
    QList<QWidget*> naoLigados() const;
    QList<QAction*> itensNaoLigados() const;

    // List tab.
    GrupoOpcoes* RGAtvInatv;
    QComboBox* cbxTipoItem;
    QCheckBox* chkbxZerado;
    QLabel* LblListados;
    QTimer* TimerRealizarPesquisa;

    // Data tab.
    QTabWidget* PgCtrolDadosProdutos;
    QWidget* TbSheetGeral;
    QWidget* TabSheetInfoTributaria;
    QWidget* TabSheetComposicaoPreco;
    QWidget* TbShtSped;
    QWidget* TbSheetMdEspecificacao;
    QWidget* TabSheFormula;
    QWidget* TbSheetIngredientes;

    // "Geral".
    QLineEdit* EdtCodProd;
    QLineEdit* EdtDescricao;
    QLineEdit* EdtNotaFiscal;
    QComboBox* EdtUnd;
    QLineEdit* EdtReferencia;
    QLineEdit* EdtCodigoDic;
    QLineEdit* EdtCodFabrica;
    QLineEdit* EdtcEAN;
    QLineEdit* EdtPrateleira;
    QLineEdit* EdtEmbalagem;
    QCheckBox* CkbAtivosD;
    QComboBox* CBxIndicProducao;
    QComboBox* CBxTpItem;
    QLineEdit* CbxCdFornecedor;
    QComboBox* CbxFornecedor;
    QLabel* Edt_Uf_Forneced;
    QToolButton* BtnFornecedor;
    QLineEdit* EdtCdFabricante;
    QComboBox* CbxFabricante;
    QToolButton* BtnFabricante;
    QLineEdit* EdtCdGrupo;
    QComboBox* CbGrupo;
    QToolButton* BtnGrupo;
    QLineEdit* EdtcdSubGrupo;
    QComboBox* CmbSubGrupo;
    QToolButton* BtnSubGrupo;
    QLineEdit* EdtQtdMinima;
    QLineEdit* EdtQtdMaxima;
    QLabel* LblQtdContabil;
    QLineEdit* EdtQtdContabil;
    QLabel* LblQtdREal;
    QLineEdit* EdtQtdReal;
    QLineEdit* EdtPeso;
    QLineEdit* EdtPesoBruto;
    QLineEdit* EdtFatorAtacarejo;
    QDateEdit* DtCompra;
    QLineEdit* edtdsCaminho;
    QPushButton* BtnFotos;
    QPushButton* BtnExFotos;
    QPushButton* BtnIteLote;
    QToolButton* SpdBProdutoTipCli;
    QToolButton* spdbtnSyncProdutoFilial;
    QToolButton* spdbtnLstProdFilial;
    QCheckBox* chkBxLotes;
    QCheckBox* CbxExcluirProdutoFidelidade;
    QCheckBox* chkbxVenderApp;
    // The photo (FrmCdProdutoFoto.cpp).
    QLabel* Image1;
    QLabel* lblLoadingImage;
    QTimer* TimerLoadImagem;

    // "Info. Tributárias de Venda".
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* EdtMercosul;
    QToolButton* BtnNCM;
    QLineEdit* edtcdclass;
    QPushButton* btnValidarNCM;  // hidden
    QLineEdit* EditRegimeTributario;
    QLineEdit* edtCest;
    QLineEdit* Edit8;
    QLineEdit* Edit9;
    QLineEdit* Edit10;
    QLineEdit* Edit11;
    QLineEdit* edtAliqCredPisCofins;
    QTabWidget* PageControl1;
    QComboBox* CbxTributacao;
    QLabel* LblCST;
    QComboBox* CbxST;
    QLabel* LblDescricaoCST;
    QLineEdit* EditDescricaoCST;
    QLabel* Label13;
    QLineEdit* EdtValorImposto;
    QLineEdit* EdtReducao;
    QLabel* LblIcmsC01;
    QCheckBox* CkbMVAST;
    QLineEdit* EdtMVAST;
    QLineEdit* EdtMVASTRET;
    QCheckBox* ckbFundoCombatePobreza;
    QLineEdit* edtCdControleFCI;
    QLineEdit* EdtCFOPD;
    QLineEdit* EdtCFOPF;
    QLineEdit* edtCFOPentradaD;
    QLineEdit* edtCFOPentradaF;
    QComboBox* CbxTributacaoIPI;
    QComboBox* CbxSitIPI;
    // The IPI situation's description and the sale IPI rate; lblpIpi repeats
    // the rate on the price tab (FrmCdProdutoTributaria.cpp).
    QLineEdit* EdtStIPI;
    QLineEdit* EdtValorIPI;
    QLabel* lblpIpi;
    QComboBox* CbxTpProduto;
    QComboBox* CbxReferenciaST;
    QLineEdit* edtPrecoMaxConsumidor;

    // "Composição de Preço".
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* EdtValCompra;
    QLineEdit* EdtFrete;
    QLineEdit* EdtIpi;
    QLineEdit* EdtIcms;
    QLineEdit* EdtRedIcmComp;
    QLineEdit* Edt_IcmsSub;
    QLabel* Label37;
    QLineEdit* EdtOutrosImpostos;
    QLineEdit* EdtCustoFixo;
    QLineEdit* EdtCustoMedio;
    QLabel* LblAquisicao;
    QLabel* LblCustoFinal;
    QLabel* LblCustoFinal_A;
    QLineEdit* EdtMargem;
    QLineEdit* EdtMargem_A;
    QLineEdit* EdtMarkup;
    QLineEdit* EdtMarkup_A;
    QLineEdit* EdtMargemT;
    QLineEdit* EdtValor;
    QLineEdit* edtValorNovo;
    QLineEdit* EdtVlatacado;
    QLineEdit* edtVlAtacadoNovo;
    QLineEdit* edtPromocaoVarejo;
    QLineEdit* edtPromocaoAtacado;
    QLineEdit* EdtVlCustoAvulso;
    QPushButton* btnImpFederais;

    // "SPED".
    QGroupBox* grpReducao;
    QLineEdit* edtDistRed;
    QLabel* Label124;
    QLineEdit* edtCSTfora;
    QLineEdit* edtDescCST;
    // The sale by factor and multiplier (FrmCdProdutoFator.cpp).
    QGroupBox* GBFator;
    QLineEdit* Edit14;
    QLineEdit* Edit15;
    QLineEdit* EdtEmbalagem2;
    QLineEdit* EdtReferencia2;
    QLineEdit* EdtGrupo;
    QLineEdit* EdtSubGrupo;
    QLineEdit* EdtFatorVenda;
    QLineEdit* EdtMultiplicador;
    QLineEdit* EdtPVFator;
    QLineEdit* EdtFatorCompra;

    // "Especificações".
    QLabel* LblCod;
    QLabel* LblProduto;
    QLabel* LblRefer;
    QLabel* LblCdBarras;
    QLabel* LblUnd;
    QLabel* LblForn;
    QLabel* LblFab;
    QTableWidget* SgCodigos;
    QPlainTextEdit* Memo1;
    QDateEdit* DtCadastro;
    QLineEdit* edtDiasValidade;
    QLineEdit* edtANP;
    QLineEdit* edtGeap;
    QLineEdit* edtSUS;
    QLineEdit* edtUnimed;
    QLineEdit* edtSimpro;
    QLineEdit* edtSaoLucas;
    QLineEdit* EdtCodigoMS;
    QCheckBox* chkAnvisa;
    QLineEdit* EdtAnvisa;
    QLabel* LblCodPedidoOnline;
    QLineEdit* EdtCodPedidoOnline;
    QLabel* LblCdNutricionalBalanca;
    QLineEdit* edtCdNutricionalBalanca;
    GrupoOpcoes* RgImpressoraComanda;
    QCheckBox* cbxPesoVariado;
    QLabel* LblAlterou;
    QLineEdit* EdtPedidoEspecifc;
    QLineEdit* EdtEstoqueEspecifc;

    // "Composição de produtos" (FrmCdProdutoFormula.cpp): the grid is a working
    // copy of the stored composition, kept by GradeLinhasLivres' rule and
    // stored whole by BtSalvar.
    QLineEdit *EdtCodigo, *EdtFormula;
    QComboBox* cbxTipoComposicao;
    QLineEdit *edtQtdFabricada, *edtQtdRendimento, *EdtCdCodigo, *edtUnidadeF, *EdtQtdFormula;
    QToolButton* BtnPesquisaProduto;
    QComboBox* CbdescFormula;
    QTableWidget* SgFormulacao;
    QPushButton *BtSalvar, *BBtnImpFormula;
    QLabel* LblTotal;
    void TabSheFormulaEnter();
    void BtnPesquisaProdutoClick();
    // Enter in EdtCdCodigo: only another active product; leaving it: any.
    void EdtCdCodigoEnter();
    void EdtCdCodigoExit();
    // Enter in EdtQtdFormula: the component line goes into the grid.
    void InsereComponente();
    void SgIngredientes();  // double click on SgFormulacao
    void SgFormulacaoMouseUp();
    void cbxTipoComposicaoChange();
    void BtSalvarClick();

    // "Ingredientes" (FrmCdProdutoIngredientes.cpp): ingredient codes in
    // ingredient mode, group codes in group mode; stored as ingredients.
    QLineEdit *EdtCodigoProduto, *EdtDescricaoProduto;
    GrupoOpcoes* rgSelecaoIngredientes;
    QLabel *Label130, *Label131;
    QLineEdit* EdtCdIngrediente;
    QComboBox *CbxIngrediente, *cbxGrupoIngrediente;
    QPushButton *btnAddGrupoIngrediente, *BtnSalvarIngredientes;
    QTableWidget* SgIngredienteProduto;
    void MontarGrupoIngrediente();
    void TbSheetIngredientesEnter();
    void rgSelecaoIngredientesClick();
    void AlternarEntreGrupoeIngredientes(int opcao);
    // "*" in EdtCdIngrediente, and Enter there.
    void BuscaIngredienteClick();
    void InsereIngrediente();
    void btnAddGrupoIngredienteClick();
    void SgIngredienteProdutoDblClick();
    void BtnSalvarIngredientesClick();

    // "Imprime Dad&os" and Print (FrmCdProdutoRelatorio.cpp, FrmCdProdutoImpressao.cpp):
    // the kind, filter and options of the product reports; Print picks the
    // report by the active tab and, on this one, by the chosen kind's caption.
    GrupoOpcoes *RGPTipo, *RGPImprimir, *RgOrdenar, *RgAtacadoVarejo;
    QComboBox *CBGrupo1, *CBxTpItem2;
    QLineEdit *EdtCdFAb, *EdtAumento;
    QLabel *Label15, *LblDtImpressa;
    QCheckBox *CkbPreco, *CkbServicos, *CkbIAtivos, *CkbFornecedor, *CkbComplemento, *CkbPeso, *CBXEstoque,
        *CBXEstoquePositivo, *ckbVarejoDifAtacado, *CbxTabelaPrecoExcel, *CheckBox1, *CkbExcel, *CkbLayout,
        *CkbPagina, *ckbImprimirItens;
    QDateEdit *DtInventario, *Data1, *Data2;
    QGroupBox* GroupBox8;
    QProgressBar* pbInventarioExcel;
    void RGPTipoClick();
    void RGPImprimirClick();
    void CBGrupo1Change();
    void EdtAumentoExit();
    void CkbLayoutClick();
    // The caption of the chosen kind, empty when none is chosen.
    QString tipoRelatorio() const;
    void ImprimirValidade();
    // The price table, previewed or written to a spreadsheet (FrmCdProdutoTabelaPreco.cpp).
    void ImprimirTabelaPreco();
    void ImprimirProdutosCompostos(const QString& tipo);
    void ImprimirListaProdutos();
    void ImprimirEspecificacao();
    // The inventories and their workbook (FrmCdProdutoInventario*.cpp): the
    // accounting layout or the product inventory, previewed or written to a
    // spreadsheet; the value columns of the product inventory.
    void ImprimirInventario();
    void ExportarInventarioExcel(const ConsultaInventario& consulta, bool layoutContabil);
    void ExibirValoresInventario(TFrmRelInvRep& relatorio);
    // The cost sheet of the composition tab (FrmCdProdutoCustoFormula.cpp).
    void BBtnImpFormulaClick();

    // Pop-up items.
    QAction* aaaa1;
    QAction* CustodeMercadorias1;
    QAction* GravaTrasf1;
    QAction* ColarMVAdocadastrodeestadossomentepAutopeas1;
    QAction* ImprimirEtiquetas1;
    QAction* Listarentradasdoproduto1;
    QAction* Resetaaordermdascolunas1;

    // The cost consultation and the bulk maintenance actions
    // (FrmCdProdutoCusto.cpp): two hidden "&Markup" buttons run the
    // recalculation (BitBtn2) and the margin copy (BitBtn1) the pop-up items
    // click after the service password.
    QPushButton *BitBtn1, *BitBtn2;
    void CustodeMercadorias1Click();
    void GravaTrasf1Click();
    void ColarMVAdocadastrodeestadossomentepAutopeas1Click();
    void BitBtn2Click();
    void BitBtn1Click();

    // The order of a clicked title and the type-ahead's wait (tests shorten it).
    QStringList ListDepois;
    QDateTime dtInicioSessao;
    double vAliquota = 0;
    // The PIS+COFINS deduction of the product's NCM, in percentage points.
    double vDesc_Federal = 0;

    // The branches offering the product and its customer types, as the
    // product shown has them (FrmCdProdutoFiliais.cpp); an empty pointer
    // stands for "nothing".
    std::shared_ptr<ListaPessoas> FiliaisProduto;
    std::shared_ptr<ListaTiposCliente> TiposClienteProduto;
    // The price composition (FrmCdProdutoComposicao.cpp): its result column,
    // the deduction applied and the PIS+COFINS credit last applied.
    QLabel *LblIcms, *Label28, *LblIpi, *LblCompraIpi, *LblIcms_Sub, *LblFrete, *LblIcmsFrete, *LblIcmsC02,
        *LblIcmsC02_A, *LblOutrosImpostos, *LblOutrosImpostos_A, *LblCustoFixo, *LblCustoFixo_A, *lblvIpiVarejo,
        *lblvIpiAtacado, *LblMargem, *LblMargem_A, *LblPrecoSugerido, *LblPrecoSugerido_A, *LblPrecoSugeridoT,
        *shpPrecoAlterado1, *shpPrecoAlterado2, *lblMVAST, *lblMVA, *Image2;
    double Desc_Federal = 0;
    double vauxi_Credito_PIS_COFINS = 0;
    QString infoMVA;
    static QString textoInfoMVA();
    // Each runs its routine of TComposicaoPreco on the controls; false when a
    // text read as a number was none ("Valor inválido!" shown).
    bool CalculaComposicaoPreco();
    bool CalculaCustoAquisicao();
    bool AjustaIcmsSimples();
    bool CalculaIcmsVenda();
    bool CalculaIpiVenda();
    bool AplicaDescontoFederal();
    bool CalculaPrecoTeorico();
    bool MarcaPrecoAlterado();
    bool ConfigurarCamposMVA();
    // The load's figures at the stored (or, remarking, the new) prices, and
    // the theoretical price where its layout is shown.
    bool ComposicaoDaCarga();
    void CkbMVASTClick();
    void EdtMVASTExit();
    void EdtMVASTRETExit();
    void Edt_IcmsSubExit();
    void CbxFornecedorChange();
    // The price and margin edits (FrmCdProdutoPrecos.cpp): each field's exit
    // as it is left; the routines answer false when a text read was no
    // number ("Valor inválido!" shown). The price warnings inform only.
    QString gAtacadoPeloVarejo;  // "S": the wholesale price follows the retail one
    QLabel *lblCredPisCofins, *lblAliqDebPisCofins, *lblDebPisCofins, *lblDebPisCofins_A, *lblAliqDebIrCsll,
        *lblDebIrCsll, *lblDebIrCsll_A;
    bool AplicaPrecoVarejo();
    bool AplicaPrecoAtacadoNovo();
    bool VerificaPrecoVarejo();
    bool detalharImpostosFederais();
    bool EdtValCompraExit();
    bool EdtValorExit();
    bool edtValorNovoExit();
    bool EdtVlatacadoExit();
    bool edtVlAtacadoNovoExit();
    bool EdtMarkupExit();
    bool EdtMarkup_AExit();
    bool EdtMargemExit();
    bool EdtMargem_AExit();
    bool EdtOutrosImpostosExit();
    // The quantity edits shared by "Geral" and "Especificações".
    bool EdtQtdRealExit();
    bool EdtQtdContabilExit();
    void btnImpFederaisClick();

public Q_SLOTS:
    void FormCreate() override;
    void FormShow();
    void PgCtrolMdCadastroChange() override;
    void DBGrid1DblClick() override;
    void BtnMdNovoClick() override;
    void BtnMdCancelarClick() override;
    void BtnMdSalvarClick() override;
    void BtnMdPrimeiroClick() override;
    void BtnMdAnteriorClick() override;
    void BtnMdProximoClick() override;
    void BtnMdUltimoClick() override;
    void AtualizaQryConsulta() override;
    void EdtConsultaChange() override;
    void AtualizaCampos() override;
    void AtivaCampos() override;
    void DesativaCampos() override;
    void aaaa1Click();
    void Listarentradasdoproduto1Click();
    void ImprimirEtiquetas1Click();
    // The lot window of the product shown; this window waits disabled
    // until it closes.
    void BtnIteLoteClick();

    // The list, its count and the return to the product shown.
    void RealizarPesquisa();
    void CarregarDadosProduto();
    void BloquearCamposProduto();
    void LiberarCamposProduto();
    void OcultaCamposConsumo();
    void ExibiCamposConsumo();
    void LimparCodigosAdicionais();
    void SalvarOrdemColunas();
    // Side records of the save (FrmCdProdutoLaterais.cpp, FrmCdProdutoFator.cpp).
    bool ExistemCodigosAdicionaisIguais();
    void verificaCodigoFCI();
    void edtCdControleFCIExit();
    void EdtCodFabricaExit();
    void EdtcEANExit();
    void preencherProdutoAlterado();
    void MostrarFatorProduto();
    void LimparProdutoFator();
    void EdtFatorVendaExit();
    void SalvarFatorMultiplicador();
    void RestaurarOrdemColunas();
    void ResetarOrdemColunas();

    // The code fields of "Geral" (FrmCdProdutoCodigos.cpp): the typed code's
    // lookup, run on Enter and when the field is left.
    void CbxCdFornecedorExit();
    void EdtCdFabricanteExit();
    void EdtCdGrupoExit();
    void EdtcdSubGrupoExit();
    // "*" in a code edit does the same: the lookup dialog of that kind.
    void BtnFornecedorClick();
    void BtnFabricanteClick();
    void BtnGrupoClick();
    void BtnSubGrupoClick();

    // The NCM / service code field (FrmCdProdutoNcm.cpp): "*" in EdtMercosul
    // or edtcdclass, or BtnNCM, opens the picker of the product's mode;
    // leaving either looks the key up again.
    void BtnNCMClick();
    void EdtMercosulExit();
    void edtcdclassExit();
    void btnValidarNCMClick();
    // The classification's code and the product's federal deduction
    // (vDesc_Federal) for the key ncm under the tax regime.
    void BuscaAliquotaPisCofins(const QString& ncm, const QString& regime);

    // The tax data (FrmCdProdutoTributaria.cpp, FrmCdProdutoTributariaCampos.cpp):
    // the rate code, which also says goods or service, the situation, IPI,
    // CFOPs, the Anvisa code and the purchase-side rates.
    void CbxTributacaoChange();
    void CbxTributacaoExit();
    void CbxSTChange();
    void CbxSTExit();
    // The load composes the prices once itself: recompoe false.
    void CbxTributacaoIPIChange(bool recompoe = true);
    void CbxSitIPIChange();
    void EdtCFOPDExit();
    void EdtCFOPFExit();
    void edtCFOPentradaDExit();
    void edtCFOPentradaFExit();
    void EdtAnvisaExit();
    void chkAnvisaClick();
    void EdtIpiExit();
    void EdtIcmsExit();
    void EdtFreteExit();
    void EdtRedIcmCompExit();
    void edtDistRedExit();
    void cbxTipoItemChange();
    // Empties the stash of the goods fields that a service keeps.
    void limparValoresTemp();

    // Branches, customer types and the photo.
    void MontarProdutosFiliais(int cdProduto);
    void MontarProdutosTipoCliente(int cdProduto);
    void spdbtnSyncProdutoFilialClick();
    void SpdBProdutoTipCliClick();
    void spdbtnLstProdFilialClick();
    void LimparFotoProduto();
    void TimerLoadImagemTimer();
    void BtnFotosClick();
    void BtnExFotosClick();

protected:
    void imprime() override;
    ConsultaPaginada montaConsulta() const override;
    void preparaAlteracao() override;
    void excluiRegistro() override;
    QStringList colunasOrdenaveis() const override { return ListaProdutos::colunasOrdenaveis(); }
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    // The report tab: built, then set up at creation; Print's button on
    // the data tab, enabled on the "Especificações" page only.
    void montaRelatorio();
    void criaRelatorio();
    void habilitaImpressaoDados();

    // The composition and ingredient tabs: built, connected, and filled by
    // the load and by the inner tab change.
    void montaFormula();
    void montaIngredientes();
    void ligaFormulaEIngredientes();
    void carregaFormulaEIngredientes();
    void entraNaFormulaOuIngredientes();
    void mostraEstoquePossivel();
    void mostraModoIngredientes(int opcao);

    void montaComposicao();
    void criaComposicao();
    void ligaComposicao();
    void OcultarCamposAtacado();
    QLabel* rotuloDe(QWidget* campo) const;
    TComposicaoPreco composicaoDosCampos() const;
    void mostraComposicao(const TComposicaoPreco& c);
    bool executaComposicao(const std::function<void(TComposicaoPreco&)>& rotina);
    void ligaPrecos();
    void criaPrecos();
    void leFigurasPrecos(TComposicaoPreco& c) const;
    void mostraFigurasPrecos(const TComposicaoPreco& c);
    // The number typed in campo in casas decimals (an empty text is 0); a
    // text that is no number shows "Valor inválido!" unless ou0 takes it as 0.
    bool normalizaCampoPreco(QLineEdit* campo, int casas, bool ou0 = false);
    QGridLayout* m_gradeComposicao = nullptr;

    void montaLista();
    void ligaCodigos();
    void abreConsultaDados(const QString& tipo);
    void ligaNcm();
    // The tax tab: its IPI fields, its handlers and the regime's credit rate.
    void ligaTributaria();
    void ligaCamposTributaria();
    void regimeTributaria();
    void AlternarTributacaoIcmsIss();
    void mostraAliquota();
    // The veterinary branch's reduction group for the situation shown; false
    // when neither of its situations applies (the group is left as it was).
    bool mostraReducaoVeterinaria();
    void saidaCFOP(QLineEdit* campo);
    void saidaTaxaCompra(QLineEdit* campo, bool recalcula);
    // While the product is a service: the situation and the ten goods fields
    // it replaced, restored when it is goods again.
    std::array<QString, 11> valores_temp;
    bool m_camposDeServico = false;
    // "___" when the supplier has no state.
    void mostraUfFornecedor(const QString& uf);
    void montaGeral();
    void montaTributaria();
    void montaPreco();
    void montaSped();
    void montaEspecificacoes();
    void montaMenu();
    void ligaSinais();
    void montaGradeLista();
    void preencheCombos();
    void verificaPrerequisitos();
    void padraoDoStatus();
    void carregaTributacao(int codigo);
    void MostrarAlteracoesPreco(int codigo);
    void trocaColunas(int de, int para);
    void restauraCursorDeEspera();

    // Save.
    bool verificacoesComuns();
    bool verificaNovo();
    void gravaNovo();
    void gravaAlteracao();
    bool servico() const;
    bool replicacao() const;
    QString documentoAuditoria(const QSqlDatabase& db, int codigo) const;
    // Side records (FrmCdProdutoLaterais.cpp, FrmCdProdutoFator.cpp).
    void montaFator(QWidget* sped);
    // The executable's date as the audit rows write it.
    static QString dataDoPrograma();
    // A message box without caption word or icon, the Enter rule set aside.
    void mensagemSimples(const QString& texto);
    void ligaLaterais();
    QStringList celulasCodigosAdicionais() const;
    QString textoFCI() const;
    bool vendaPorFator() const;
    void salvaPorFator();

    // Branches, customer types and the photo: built, shown and connected
    // once; the branch rows, customer types and replication of a save.
    void montaFotoEFiliais();
    void montaFiliais(int cdProduto, const QSqlDatabase& db);
    QString ListaFiliaisAssociadas() const;
    void mostraFoto(const QPixmap& foto);
    void gravaFiliaisNovo(const QSqlDatabase& db, int codigo);
    void gravaFiliaisAlteracao(const QSqlDatabase& db, int codigo);
    void gravaTiposClienteNovo(const QSqlDatabase& db, int codigo);
    // The product as the replication queue takes it, read back inside the
    // save; raises when it cannot be read.
    std::unique_ptr<TDOMProduto> produtoReplicado(int codigo, bool daNuvem) const;
    // The customer types chosen while creating, which the insert stores.
    bool m_tiposClienteDoNovo = false;

    // Labels: one writer per printer layout, over one frame.
    void ImprimirEtiquetaZpl();
    void ImprimirEtiquetaEplDupla();
    void ImprimirEtiquetaDpl();
    void ImprimirEtiquetaEplTripla();
    void ImprimirEtiquetaEplPrateleira();
    void imprimeEtiquetas(EtiquetasProduto::Layout layout);
    EtiquetasProduto::Dados dadosEtiqueta() const;
    // While the label of a product just inserted prints: its code is shown,
    // though New emptied the list's search.
    bool m_etiquetaDoSalvo = false;

    int codigoAtual() const;
    // The stored code of the product being altered: where the code may be
    // typed (renumbering), the list row's, else the one shown.
    int codigoEmAlteracao() const;
    bool m_mostrado = false;
    bool m_cursorDeEspera = false;  // the type-ahead's hour-glass is on
    std::unique_ptr<SuspendeEnter> m_memoSemEnter;
    bool m_criando = false;
    QString m_codBarrasAnterior;
    QString m_descricaoNotaAnterior;
    // The price-change record of the product shown, on the window's connection.
    std::unique_ptr<TProdutoAlterado> gProdutoAlterado;
    QStringList m_colunasForma;
    // The bulk actions: their buttons and menu items, the walk of the list,
    // and the list set to every product (the margin copy's).
    void montaCusto();
    bool percorreLista(const std::function<void()>& porProduto);
    bool m_listaTodos = false;
};

// The open product window, nullptr when it is closed.
TFrmCdProduto* FrmCdProduto();
