// The configuration window's options that depend on each other, the tax
// regime's display and the invoice kind's panels. Bound to the user's
// clicks and choices: loading the row sets none of them off.
#include "admin/FrmConfigurar.h"

#include "admin/RegimeTributario.h"
#include "domain/FrmBuscaBase.h"
#include "platform/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

const int kNotaEletronica = 1;  // RGTipoNF's "Nota Fiscal Eletrônica"

}  // namespace

// The handlers read their controls through campo() and write to others, so the order in which they
// are connected does not matter. Each table entry pairs a check box's name with the member that
// runs when it is clicked, and the groups and the combo box are connected one by one below it.
void TFrmConfigurar::ligaDependencias()
{
    const std::pair<const char*, void (TFrmConfigurar::*)()> cliques[] = {
        {"CbxImprimirPedido", &TFrmConfigurar::CbxImprimirPedidoClick},
        {"CbxRemarcarAutomaticamente", &TFrmConfigurar::CbxRemarcarAutomaticamenteClick},
        {"ckbInformarRemarcacao", &TFrmConfigurar::ckbInformarRemarcacaoClick},
        {"CkbFinanceiro", &TFrmConfigurar::CkbFinanceiroClick},
        {"CkbEstoque", &TFrmConfigurar::CkbEstoqueClick},
        {"ckbDestaque", &TFrmConfigurar::ckbDestaqueClick},
        {"CbxOcultarReferencia", &TFrmConfigurar::ckbDestaqueClick},
        {"Ckb40Colunas", &TFrmConfigurar::Ckb40ColunasClick},
        {"Ckb80Colunas", &TFrmConfigurar::Ckb80ColunasClick},
        {"CkbPrintSetup", &TFrmConfigurar::CkbPrintSetupClick},
        {"CkbNumeroNota", &TFrmConfigurar::CkbNumeroNotaClick},
        {"CkbNumeroNotaServico", &TFrmConfigurar::CkbNumeroNotaServicoClick},
        {"ckbNumeroNotaConsumidor", &TFrmConfigurar::ckbNumeroNotaConsumidorClick},
    };
    // The signal is clicked, not toggled: setChecked() does not emit it, so a handler that unticks
    // its own box or another's starts no second handler. It arrives after the box has changed,
    // which is why the handlers take isChecked() as the user's new choice.
    for (const auto& [nome, tratador] : cliques)
        connect(campo<QCheckBox>(QString::fromLatin1(nome)), &QCheckBox::clicked, this, tratador);
    connect(campo<GrupoOpcoes>(QStringLiteral("rgTpEmpresa")), &GrupoOpcoes::itemIndexChanged, this,
            &TFrmConfigurar::rgTpEmpresaClick);
    connect(campo<GrupoOpcoes>(QStringLiteral("RGTipoNF")), &GrupoOpcoes::itemIndexChanged, this,
            &TFrmConfigurar::RGTipoNFChange);
    connect(campo<GrupoOpcoes>(QStringLiteral("RgRefBarras")), &GrupoOpcoes::itemIndexChanged, this,
            &TFrmConfigurar::RGTipoNFChange);
    // activated comes from the user's choice only; setCurrentIndex() while a row is loaded does
    // not emit it.
    connect(campo<QComboBox>(QStringLiteral("cbxNFSe")), &QComboBox::activated, this,
            &TFrmConfigurar::cbxNFSeChange);
}

// ---------------------------------------------------------------------------
// The tax regime

void TFrmConfigurar::rgTpEmpresaClick()
{
    const int regime = campo<GrupoOpcoes>(QStringLiteral("rgTpEmpresa"))->itemIndex();
    // Both Simples regimes share the caption, but only RegimeSimplesNacional decides the
    // visibility of the ICMS fields further down. Going from RegimeSimplesNacional to
    // RegimeSimplesExcesso leaves them shown; coming to RegimeSimplesExcesso from another regime
    // leaves them hidden.
    const bool simples = regime == RegimeSimplesNacional || regime == RegimeSimplesExcesso;
    findChild<QLabel*>(QStringLiteral("Label16"))
        ->setText(simples ? QStringLiteral("Alíquota do Simples")
                          : QStringLiteral("Impostos federais sobre as vendas dos produtos"));
    // past the Simples' gross revenue limit the fields stay as they were
    if (regime == RegimeSimplesExcesso) return;
    for (const char* nome : {"edtBsCalcICMS", "LblBsCalcICMS", "edtAliquotaIcmsSimples", "LblAliquotaIcmsSimples"})
        findChild<QWidget*>(QString::fromLatin1(nome))->setVisible(regime == RegimeSimplesNacional);
}

// ---------------------------------------------------------------------------
// Dependent options

void TFrmConfigurar::marcacaoSegue(const char* caixa, std::initializer_list<const char*> dependentes)
{
    // Ticking the box only makes the dependents available, it does not tick them; unticking it
    // also clears them, so no disabled option stays on. Clearing does not run a dependent's own
    // click handler, so whatever hangs on that dependent must be reset by the caller, as
    // Ckb80ColunasClick does with the number of copies.
    const bool marcada = campo<QCheckBox>(QString::fromLatin1(caixa))->isChecked();
    for (const char* nome : dependentes) {
        auto* dependente = campo<QCheckBox>(QString::fromLatin1(nome));
        dependente->setEnabled(marcada);
        if (!marcada) dependente->setChecked(false);
    }
}

void TFrmConfigurar::CbxImprimirPedidoClick()
{
    auto* perguntar = campo<QCheckBox>(QStringLiteral("CbxPerguntarImprimirPedido"));
    perguntar->setEnabled(campo<QCheckBox>(QStringLiteral("CbxImprimirPedido"))->isChecked());
    // Unlike marcacaoSegue, this clears the question in both directions: ticking CbxImprimirPedido
    // again offers it unticked, whatever it held before.
    perguntar->setChecked(false);
}

// Together with ckbInformarRemarcacaoClick this keeps one rule: CbxRemarcarAutomaticamente is not
// left ticked without ckbInformarRemarcacao. Ticking the first ticks the second, and unticking the
// second unticks the first; the other two moves change nothing else.
void TFrmConfigurar::CbxRemarcarAutomaticamenteClick()
{
    if (campo<QCheckBox>(QStringLiteral("CbxRemarcarAutomaticamente"))->isChecked())
        campo<QCheckBox>(QStringLiteral("ckbInformarRemarcacao"))->setChecked(true);
}

void TFrmConfigurar::ckbInformarRemarcacaoClick()
{
    if (!campo<QCheckBox>(QStringLiteral("ckbInformarRemarcacao"))->isChecked())
        campo<QCheckBox>(QStringLiteral("CbxRemarcarAutomaticamente"))->setChecked(false);
}

void TFrmConfigurar::CkbFinanceiroClick() { marcacaoSegue("CkbFinanceiro", {"ckbFinanceiroNaConfirmacao"}); }

void TFrmConfigurar::CkbEstoqueClick()
{
    auto* estoque = campo<QCheckBox>(QStringLiteral("CkbEstoque"));
    auto* destaque = campo<QCheckBox>(QStringLiteral("ckbDestaque"));
    // CkbEstoque and ckbDestaque exclude each other. The question is needed only when this click
    // has just ticked the first while the second was already on; unticking never asks.
    if (!estoque->isChecked() || !destaque->isChecked()) return;
    const auto resposta = Mensagem::mostra(
        QStringLiteral("Atenção"),
        QStringLiteral("Ativar essa opção desativará a configuração da Prevenda: \n"
                       "  -\"Destacar os produtos que já estiverem vinculados à outra(s) prevenda(s)\".\n"
                       "Deseja continuar?"),
        Mensagem::Icone::Aviso, QMessageBox::Yes | QMessageBox::No, QMessageBox::No, this);
    // Only an explicit Yes gives up ckbDestaque. Any other answer takes back the tick the user has
    // just made, so one of the two is off either way.
    if (resposta == QMessageBox::Yes)
        destaque->setChecked(false);
    else
        estoque->setChecked(false);
}

void TFrmConfigurar::ckbDestaqueClick()
{
    auto* destaque = campo<QCheckBox>(QStringLiteral("ckbDestaque"));
    // This is the other side of the exclusion in CkbEstoqueClick, without a choice: when both are
    // ticked, ckbDestaque gives way and the stock option stays.
    if (!destaque->isChecked() || !campo<QCheckBox>(QStringLiteral("CkbEstoque"))->isChecked()) return;
    Mensagem::atencao(QStringLiteral("Não é possível ativar essa opção enquanto a configuração \"Vender com "
                                     "estoque negativo\" estiver ativa!"),
                      this);
    destaque->setChecked(false);
}

void TFrmConfigurar::Ckb40ColunasClick() { marcacaoSegue("Ckb40Colunas", {"CbxImprimirComprovanteDetalhado"}); }

void TFrmConfigurar::Ckb80ColunasClick()
{
    // CkbPrintSetup is both a dependent here and the switch for edtQtdPrints. With Ckb80Colunas
    // unticked it is cleared without its click handler running, so the copies are closed and set
    // back to 1 below. When ticked, the method returns early and the copies stay closed until
    // CkbPrintSetup itself is clicked.
    marcacaoSegue("Ckb80Colunas", {"CkbTPImpressao", "chkbxPreVisualizar", "CkbPrintSetup"});
    if (campo<QCheckBox>(QStringLiteral("Ckb80Colunas"))->isChecked()) return;
    auto* copias = campo<QLineEdit>(QStringLiteral("edtQtdPrints"));
    copias->setEnabled(false);
    copias->setText(QStringLiteral("1"));
}

void TFrmConfigurar::CkbPrintSetupClick()
{
    const bool escolhe = campo<QCheckBox>(QStringLiteral("CkbPrintSetup"))->isChecked();
    auto* copias = campo<QLineEdit>(QStringLiteral("edtQtdPrints"));
    copias->setEnabled(escolhe);
    findChild<QLabel*>(QStringLiteral("LblQtdImpressoes"))->setEnabled(escolhe);
    // The field goes back to one copy, not to empty, so a count typed earlier does not survive
    // once it can no longer be edited.
    if (!escolhe) copias->setText(QStringLiteral("1"));
}

namespace {

// A next number typed only while its box says so; cleared when it does not.
void numeroSegueCaixa(const QCheckBox* caixa, QLineEdit* numero)
{
    // numerosSeguintes() in the save takes the field's text only while the same box is ticked, so
    // an unticked box means no next number at all, not an empty one. Clearing the text keeps a
    // discarded number from coming back when the box is ticked again.
    numero->setEnabled(caixa->isChecked());
    if (!caixa->isChecked()) numero->clear();
}

}  // namespace

void TFrmConfigurar::CkbNumeroNotaClick()
{
    numeroSegueCaixa(campo<QCheckBox>(QStringLiteral("CkbNumeroNota")), campo<QLineEdit>(QStringLiteral("EdtNumNota")));
}

void TFrmConfigurar::CkbNumeroNotaServicoClick()
{
    numeroSegueCaixa(campo<QCheckBox>(QStringLiteral("CkbNumeroNotaServico")),
                     campo<QLineEdit>(QStringLiteral("EdtNumNotaServico")));
}

void TFrmConfigurar::ckbNumeroNotaConsumidorClick()
{
    auto* caixa = campo<QCheckBox>(QStringLiteral("ckbNumeroNotaConsumidor"));
    numeroSegueCaixa(caixa, campo<QLineEdit>(QStringLiteral("edtNumNotaConsumidor")));
    auto* serie = campo<QComboBox>(QStringLiteral("CbxSerie"));
    // The series belongs to the number typed beside it, so it opens and closes with the same box.
    // Index -1 leaves no item chosen.
    serie->setEnabled(caixa->isChecked());
    if (!caixa->isChecked()) serie->setCurrentIndex(-1);
}

// ---------------------------------------------------------------------------
// Invoice kind and service invoices

void TFrmConfigurar::RGTipoNFChange()
{
    const bool eletronica = campo<GrupoOpcoes>(QStringLiteral("RGTipoNF"))->itemIndex() == kNotaEletronica;
    auto* itens = campo<GrupoOpcoes>(QStringLiteral("RgTpNota"));
    // an electronic invoice holds the items of one page
    if (eletronica) {
        // The list is replaced before an index is set, so that index 0 refers to the new, single
        // item. A choice of 30 items made for another kind of invoice therefore cannot remain once
        // the electronic one is chosen.
        itens->defineItens({QStringLiteral("20 Itens")});
        itens->setItemIndex(0);
    } else {
        itens->defineItens({QStringLiteral("20 Itens"), QStringLiteral("30 Itens")});
    }
    campo(QStringLiteral("pnlConfNFe"))->setVisible(eletronica);
}

void TFrmConfigurar::cbxNFSeChange()
{
    // The text must be exactly "Sim"; anything else, an empty choice included, hides the panel.
    campo(QStringLiteral("pnlConfNFSe"))
        ->setVisible(campo<QComboBox>(QStringLiteral("cbxNFSe"))->currentText() == u"Sim");
}
