// The configuration window's two states: locked (viewing) and editing, and
// the buttons that move between them.
#include "admin/FrmConfigurar.h"

#include "admin/FrmConfigurarControles.h"
#include "core/ConfiguracaoSnapshot.h"
#include "domain/FrmBuscaBase.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The fields the locked state makes read-only or disabled, panel by panel
// (the accountant's come from the map).
const char* const kCamposTravados[] = {
    // company
    "EdtEmpresa", "EdtContato", "EdtEndereco", "EdtLogradouro", "EdtComplemento", "EdtBairro", "EdtCep", "EdtFax",
    "EdtTel", "EdtRazao", "EdtCgc", "EdtInscricao", "EdtIEMunicipal", "EdtNumero", "EdtHomePage", "EdtEmail",
    "CbxEstado", "CbxCidade", "CbxCNAe", "EdtcdCNAe",
    // general 1
    "EdtCobranca", "EdtDesconto", "EdtJuros", "EdtMensagem", "EdtPrazoOrcamento", "EdtDesativar", "EdtLimite",
    "EdtCustoFixo", "EdtOutrosImpostos", "edtBsCalcICMS", "edtAliquotaIcmsSimples", "edtICMSAntecipado", "EdtAliqIss",
    "CkbEstoque", "CkbConcessionaria", "CbxLivraria", "CkbOtimiza", "CkbAtacadista", "CkbDias", "CkbCredito",
    "CkbCheques", "CkbDescricao", "CkbPrecoVenda", "ckbMostraPedido", "CkbCadastroCheques", "CkbCartao",
    "rgTpEmpresa", "RgRamo",
    // general 2
    "EdtQtdMaxima", "EdtCarencia", "edtFlagCliente", "MaskEdit1", "ckbInformarRemarcacao",
    "CbxRemarcarAutomaticamente", "CkbAtacarejo", "rgBaixaCredito", "CkbConsumo", "ckbBaixaEstoque",
    "chkDescontoCliente", "chkBloquearVendaAbaixoDoCusto", "CkbQtdEstoque", "chkbxConsumo", "CbxBloqueiaPreVenda",
    "CbxControleBancario", "CkbQtdLote", "ChBCartaoFidel", "RgComissao", "CbxUsarLoteValidade",
    "cbxDesabilitarBoletoSemRemessa", "CbxVisualizarBoletosCorvane",
    // pre-sale
    "EdtMensagemVendedor", "edtDiasOrc", "cbxBloquearDescontoAtacado", "CbxInserirMesmoProdutoPrevenda",
    "CbxOcultarPrevenda", "ckbExibirQuantidadesReservadasPrevenda", "CkbPrevenda", "CkbFinanceiro",
    "ckbFinanceiroNaConfirmacao", "ChkLimitarDescontoForn", "CkbCFOP", "ckbDestaque", "cbxConferencia",
    "ckbPrevendaLogoff", "CkbSelecionarForma", "EdtdsObsPrevenda", "CbxOcultarReferencia", "CbxOrdemImpressaoPreVenda",
    "Ckb80Colunas", "Ckb40Colunas", "cbxImpressora40w", "cbxDuasViasPrevenda", "CbxImprimirComprovanteDetalhado",
    "CkbImprePreVenda", "CkbOcultaDesconto", "edtQtdPrints", "CkbTPImpressao", "chkbxPreVisualizar", "CkbPrintSetup",
    "LblMensagemPreVenda", "LblQtdDIas", "LblMensagemImpressao", "LblQtdImpressoes", "lblOrdemImpressaoPreVenda",
    "EdtPgDebito", "EdtPgUmaVez", "EdtPgDuasVezes", "EdtPgTresVezes", "EdtPgQuatroVezes", "EdtPgCincoVezes",
    "EdtPgSeisVezes", "EdtPgSeteVezes", "EdtPgOitoVezes", "EdtPgNoveVezes", "EdtPgDezVezes", "EdtPgOnzeVezes",
    "EdtPgDozeVezes",
    // service orders
    "edtTelAssistencia", "edtEmailAssistencia", "EdtOS1", "EdtOS2", "EdtOS3", "EdtOS4", "EdtOS5", "EdtOS6", "EdtOS7",
    "EdtOS8", "EdtOS9", "memoMsgOS", "EdtGarantiaPecas", "EdtGarantiaServicos", "EdtRetornoLigacaoOS",
    "ckbOSDescItens", "ckbComissaoServico", "ckbOSPermitirEstoqueZerado", "ckbOSTecnico", "ckbRequisicao",
    "rgDescontoOS", "rgImprimirRequisicao",
    // network
    "EdtProxy", "EdtUsuario", "EdtSenhaProxy", "EdtendServ",
    // receipts and logo
    "BtBtnLogoMarca", "BtnLimpar", "rgImagem", "CkbImpPedido", "CBxPergImpCompr",
    // consumer invoice
    "CbxSerie", "cbxIdToken", "ckbNumeroNotaConsumidor", "edtNumNotaConsumidor", "EdtQtdCopiaCartao", "edtCSC",
    "CbxGaveta", "CkbPerguntaFinanceiro", "ckbImpCancelamento", "cbxTipoEnvioNFC",
    // electronic invoice
    "EdtNumNota", "ckbNumeroPedido", "CkbImpressaoNota", "CkbDesconto", "EdtCasasQtd", "EdtCasasPreco", "RgRefBarras",
    "RGTipoNF", "CKBEnviarDanfe", "ckbImpostoCupom", "CbxDanfeDuasLinhas", "cbxIndPresenca", "RgWebService",
    "EdtSegundos", "EdtSenhaEmail", "EdtEnviaEmail", "RgTpAmbiente", "RgTpNota", "BtnCertificado", "cbbDllEnvioNF",
    // service invoice
    "cbxNFSe", "EdtSenha2", "cbxAmbienteNFs", "cbxProvedorNFSe", "CkbNumeroNotaServico", "EdtNumNotaServico",
    // hand-written invoices
    "EdtNumNota_SD1", "EdtNumNota_S1",
    // SPED
    "EdtIEST", "EdtCFOPD", "EdtCFOPF", "CbxPis", "CbxCofins", "ckbGerarSpedFiscal", "ckbGerarSpedPis",
    "ckbGerarSintegra",
    // this program's orders
    "CbxUsaDelivery", "CbxComanda", "CbxCobrarServico", "EdtCodServico", "edtCaminhoCatraca",
    // returns
    "chkImpressaoDevolucao80", "chkImpressaoDevolucao40"};

// Locked with the rest, but "Alterar" leaves them so: the technical fields of
// electronic invoicing wait for the service password; the consumer invoice's
// series follows its next-number box.
const char* const kCamposNaoLiberados[] = {"RgTpAmbiente",    "BtnCertificado", "cbbDllEnvioNF", "cbxAmbienteNFs",
                                           "cbxProvedorNFSe", "CbxSerie"};

}  // namespace

// Editing is read from Status and kept in no flag of its own. BloqueiaCampos ends it by setting
// Status to Padrao alone; HabilitaCampos does not touch Status, so opening the fields by itself
// does not make this true.
bool TFrmConfigurar::editando() const { return Status.contem(Tstatus::Alterar); }

// This is the way back to viewing, run after both a save and a cancel. It works on whatever values
// the controls hold at that moment, so the callers reload the stored configuration first and lock
// afterwards.
void TFrmConfigurar::BloqueiaCampos()
{
    // A name in the list that has no widget in the window is passed over, because findChild then
    // returns null. A misspelt name therefore raises no error; its control just stays unlocked.
    for (const char* nome : kCamposTravados)
        if (QWidget* w = findChild<QWidget*>(QString::fromLatin1(nome))) TravaCampoConfiguracao(w, true);
    for (const CampoConfiguracao& c : MapaConfiguracao::campos())
        if (c.tabela == u"Contabilista") TravaCampoConfiguracao(campo(c.controle), true);
    // The next consumer invoice number is a request for one save, so it is dropped when the window
    // locks. setChecked() does not emit clicked, so ckbNumeroNotaConsumidorClick does not run and
    // the number and the series are emptied here by hand. Locking before a reload could let loaded
    // values undo this.
    campo<QCheckBox>(QStringLiteral("ckbNumeroNotaConsumidor"))->setChecked(false);
    campo<QLineEdit>(QStringLiteral("edtNumNotaConsumidor"))->clear();
    campo<QComboBox>(QStringLiteral("CbxSerie"))->setCurrentIndex(-1);
    // what the service password opened closes with the rest
    campo<QLineEdit>(QStringLiteral("EdtCertificado"))->setReadOnly(true);
    BtnMdSalvar->setEnabled(false);
    BtnMdCancelar->setEnabled(false);
    BtnMdImprimir->setEnabled(false);
    BtnMdAlterar->setEnabled(true);
    // Status is replaced, not added to, so Alterar is gone from it and editando() answers false
    // from here on.
    Status = {Tstatus::Padrao};
}

// It works in two passes: first every listed field is opened except those in kCamposNaoLiberados,
// then the fields that depend on an option are closed again where that option is off. The order
// matters, since the first pass opens dependents without looking at their boxes.
void TFrmConfigurar::HabilitaCampos()
{
    // The names are turned into a QStringList so that contains() compares text; comparing the
    // const char* pointers of the two arrays would not be a reliable test of equal names.
    QStringList fechados;
    for (const char* nome : kCamposNaoLiberados) fechados << QString::fromLatin1(nome);
    for (const char* nome : kCamposTravados)
        if (QWidget* w = findChild<QWidget*>(QString::fromLatin1(nome)); w && !fechados.contains(w->objectName()))
            TravaCampoConfiguracao(w, false);
    for (const CampoConfiguracao& c : MapaConfiguracao::campos())
        if (c.tabela == u"Contabilista") TravaCampoConfiguracao(campo(c.controle), false);

    auto marcada = [this](const char* nome) { return campo<QCheckBox>(QString::fromLatin1(nome))->isChecked(); };
    // Loading the row emits no clicked signal, so the click handlers have not tied these controls
    // to their boxes; it is done here from the loaded values. With Ckb80Colunas unticked, for
    // example, the loop above has just enabled CkbPrintSetup and the lines below disable it again.
    campo(QStringLiteral("ckbFinanceiroNaConfirmacao"))->setEnabled(marcada("CkbFinanceiro"));
    for (const char* nome : {"CkbTPImpressao", "chkbxPreVisualizar", "CkbPrintSetup"})
        campo(QString::fromLatin1(nome))->setEnabled(marcada("Ckb80Colunas"));
    campo(QStringLiteral("CbxImprimirComprovanteDetalhado"))->setEnabled(marcada("Ckb40Colunas"));
    // BloqueiaCampos left ckbNumeroNotaConsumidor unticked, so after it the series starts closed
    // and opens only when the user ticks that box.
    campo(QStringLiteral("CbxSerie"))->setEnabled(marcada("ckbNumeroNotaConsumidor"));
    auto* comanda = campo<QCheckBox>(QStringLiteral("CbxComanda"));
    comanda->setEnabled(marcada("CbxUsaDelivery"));
    // The same rule as CbxUsaDeliveryClick: without delivery CbxComanda is not only disabled but
    // unticked, even if it was loaded ticked.
    if (!marcada("CbxUsaDelivery")) comanda->setChecked(false);
    // Unlocking an edit only lifts its read-only state, so enabling is a separate matter: the code
    // takes typing only when it is both writable and enabled, the latter following
    // CbxCobrarServico.
    campo(QStringLiteral("EdtCodServico"))->setEnabled(marcada("CbxCobrarServico"));
    findChild<QWidget*>(QStringLiteral("LblServico"))->setEnabled(marcada("CbxCobrarServico"));
    // the default situation codes serve the profit regimes only
    const bool lucro = gTpEmpresa == "N" || gTpEmpresa == "R";
    // The test reads gTpEmpresa, not the choice showing in rgTpEmpresa. A regime picked during
    // this edit does not open or close the two combo boxes here; they are decided once, on
    // entering the editing state.
    campo(QStringLiteral("CbxPis"))->setEnabled(lucro);
    campo(QStringLiteral("CbxCofins"))->setEnabled(lucro);
    // This comes after the group as a whole was unlocked, so that one button stays unavailable
    // while the others can be chosen.
    campo<GrupoOpcoes>(QStringLiteral("RgComissao"))->botao(1)->setEnabled(false);

    // Focus is given only now that the fields are enabled, since a disabled widget cannot take it.
    FocaPrimeiroCampo();
    BtnMdSalvar->setEnabled(true);
    BtnMdCancelar->setEnabled(true);
    BtnMdAlterar->setEnabled(false);
}

void TFrmConfigurar::BtnMdAlterarClick()
{
    // The base form's own step runs first, then this window opens its fields. HabilitaCampos
    // relies on the values already on screen and reloads nothing.
    TFrmMdCadastro::BtnMdAlterarClick();
    HabilitaCampos();
}

void TFrmConfigurar::BtnMdCancelarClick()
{
    TFrmMdCadastro::BtnMdCancelarClick();
    BtnMdSalvar->setEnabled(false);
    // Alterar is off as well while the stored values are read back; BloqueiaCampos turns it on
    // again at the end.
    BtnMdAlterar->setEnabled(false);
    try {
        // Reading the configuration and the company again is what discards the user's typing. If
        // either fails, the message is shown and the window is locked all the same, so it does not
        // stay half in the editing state.
        CarregaConfiguracao();
        CarregaDadosEmpresa();
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
    BloqueiaCampos();
}

