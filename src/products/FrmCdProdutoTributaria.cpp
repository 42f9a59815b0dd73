// The tax tab of the product window: the rate code, which also tells goods
// from a service, the situation code with what follows from it, and the IPI
// code and situation.
#include "products/ControlesProduto.h"
#include "products/FrmCdProduto.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/FuncoesTexto.h"
#include "core/SaidaCampo.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "platform/Moeda.h"
#include "products/DAOCadastroProduto.h"
#include "products/DAOTributacaoProduto.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

using namespace ControlesProduto;

namespace {

// This caption is also the mode flag: mostraAliquota writes it to Label13 and
// AlternarTributacaoIcmsIss compares Label13 with it. A different wording set on the label
// elsewhere would be taken for goods.
const QString kModoServicoTributaria = QStringLiteral("Alí ISS%");

// The lists of IPI codes and situations change by mouse or arrow keys only:
// every typed character is discarded.
class SemDigitacaoTributaria : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* ev) override
    {
        if (ev->type() != QEvent::KeyPress) return QObject::eventFilter(o, ev);
        const auto* k = static_cast<QKeyEvent*>(ev);
        // These keys carry a control character as their text, so they must be let through before
        // the text test below would swallow them.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Escape
            || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
            return false;
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
        // Arrow and function keys carry no text and go on to the list; a letter or digit has text,
        // and the true returned here ends its event.
        return !k->text().isEmpty();
    }
};

Moeda moedaDoTextoTributaria(const QString& texto)
{
    Moeda m;
    Moeda::tentaTexto(texto, &m);
    return m;
}

}  // namespace

// Runs once the pages are built: CbxSitIPI must already sit in a page laid out by a QGridLayout,
// and lblvIpiVarejo in m_gradeComposicao, because both layouts are looked up from those controls
// and used at once.
void TFrmCdProduto::ligaTributaria()
{
    // the IPI page: the situation's description and the code's rate
    QWidget* ipi = CbxSitIPI->parentWidget();
    auto* grade = qobject_cast<QGridLayout*>(ipi->layout());
    EdtStIPI = edita(ipi, "EdtStIPI");
    EdtValorIPI = edita(ipi, "EdtValorIPI");
    for (QLineEdit* e : {EdtStIPI, EdtValorIPI}) e->setReadOnly(true);
    grade->addWidget(new QLabel(QStringLiteral("Descrição CST IPI"), ipi), 1, 0);
    grade->addWidget(EdtStIPI, 1, 1);
    grade->addWidget(new QLabel(QStringLiteral("Alíquota%"), ipi), 1, 2);
    grade->addWidget(EdtValorIPI, 1, 3);
    // the sale IPI rate beside its figures on the price tab
    lblpIpi = rotulo(lblvIpiVarejo->parentWidget(), "lblpIpi", QStringLiteral("0,00"));
    // getItemPosition fills four values, but only the row is wanted: the rate goes to column 4 of
    // whatever row holds lblvIpiVarejo.
    int linha = 0, coluna = 0, l = 0, c = 0;
    m_gradeComposicao->getItemPosition(m_gradeComposicao->indexOf(lblvIpiVarejo), &linha, &coluna, &l, &c);
    m_gradeComposicao->addWidget(lblpIpi, linha, 4);

    // activated comes only from a choice by the user. Code that moves one of these lists with
    // setCurrentIndex has to call the handler itself, as AlternarTributacaoIcmsIss does with
    // CbxSTChange.
    connect(CbxTributacao, &QComboBox::activated, this, [this] { CbxTributacaoChange(); });
    connect(CbxST, &QComboBox::activated, this, [this] { CbxSTChange(); });
    connect(CbxTributacaoIPI, &QComboBox::activated, this, [this] { CbxTributacaoIPIChange(); });
    connect(CbxSitIPI, &QComboBox::activated, this, [this] { CbxSitIPIChange(); });
    // Each list gets its own filter and is its parent, so the filter lives exactly as long as the
    // list.
    for (QComboBox* lista : {CbxTributacaoIPI, CbxSitIPI}) lista->installEventFilter(new SemDigitacaoTributaria(lista));
    AoSairDoCampo(CbxTributacao, [this] { CbxTributacaoExit(); });
    AoSairDoCampo(CbxST, [this] { CbxSTExit(); });
    // Unlike activated, currentIndexChanged also fires when code moves the list, so the handler
    // has to check for itself that the window has been shown.
    connect(cbxTipoItem, &QComboBox::currentIndexChanged, this, [this] { cbxTipoItemChange(); });
    ligaCamposTributaria();
}

void TFrmCdProduto::regimeTributaria()
{
    // the PIS/COFINS credit is taken only under the real-profit regime
    if (gTpEmpresa.texto() != u"R") return;
    edtAliqCredPisCofins->setReadOnly(false);
    edtAliqCredPisCofins->setFocusPolicy(Qt::StrongFocus);
    // The background is taken from the window's own palette, so that the field, now open to
    // typing, looks like an ordinary editable one.
    QPalette cores = edtAliqCredPisCofins->palette();
    cores.setColor(QPalette::Base, palette().color(QPalette::Base));
    edtAliqCredPisCofins->setPalette(cores);
}

void TFrmCdProduto::CbxTributacaoChange()
{
    // The order matters: mostraAliquota sets Label13, AlternarTributacaoIcmsIss reads the mode
    // from it, and the price is composed last from the fields both have left. If the lookup
    // throws, neither the mode nor the price is touched.
    try {
        mostraAliquota();
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        return;
    }
    AlternarTributacaoIcmsIss();
    CalculaComposicaoPreco();
}

// Writes the rate fields and, for a known code, the goods or service caption. It does not catch
// Erro: the caller must, and must then call AlternarTributacaoIcmsIss for a changed caption to
// take effect.
void TFrmCdProduto::mostraAliquota()
{
    const auto a = TDAOCadastroProduto::aliquota(conexao(), CbxTributacao->currentText());
    if (!a) {
        // a code the rates table does not hold: no rate, no reduction, the mode kept
        EdtValorImposto->setText(QStringLiteral("0,00"));
        EdtReducao->setText(QStringLiteral("0,0000"));
        LblIcmsC01->setText(QStringLiteral("0,00"));
        return;
    }
    // The rate shown includes the fcp part: a valor of 18 with an fcp of 2 shows as 20,00.
    EdtValorImposto->setText(FormataValor(2, a->valor + a->fcp));
    EdtReducao->setText(FormataValor(4, a->reducao));
    // A reduced rate above zero takes precedence; otherwise the price tab repeats the full rate
    // just written, fcp included, which is why EdtValorImposto has to be set first.
    LblIcmsC01->setText(a->reduzida > 0 ? FormataValor(2, a->reduzida) : EdtValorImposto->text());
    // Only the flag C means goods; any other value puts the window in service mode.
    Label13->setText(a->flag == u"C" ? QStringLiteral("Alí ICMS%") : kModoServicoTributaria);
}

void TFrmCdProduto::limparValoresTemp()
{
    // The first four slots are the situation, the unit, EdtEmbalagem and EdtPrateleira, which are
    // text and go blank; from slot 4 on they are weights, cost and quantities, which go to 0,00.
    for (int i = 0; i < int(valores_temp.size()); ++i)
        valores_temp[i] = i < 4 ? QString() : QStringLiteral("0,00");
}

// Moves the window between goods and service according to Label13. Going to service stashes the
// goods values in valores_temp, fills in fixed ones and locks the fields; going back to goods
// restores the stash and unlocks them.
void TFrmCdProduto::AlternarTributacaoIcmsIss()
{
    // This order is the layout of the stash: field i lives in slot i + 2, so EdtEmbalagem is slot
    // 2 and EdtQtdContabil slot 10. limparValoresTemp relies on it too, and valores_temp needs at
    // least 11 slots.
    const QList<QLineEdit*> campos = {EdtEmbalagem, EdtPrateleira, EdtPeso,      EdtPesoBruto, EdtCustoMedio,
                                      EdtQtdMinima, EdtQtdMaxima,  EdtQtdReal,   EdtQtdContabil};
    const bool novo = Status == TipoStatus{Tstatus::Novo};
    if (Label13->text() != kModoServicoTributaria) {
        edtcdclass->setToolTip(QStringLiteral("Pressione * para obter a tabela de classificação fiscal (NCM)"));
        EdtMercosul->setToolTip(QStringLiteral("NCM do produto"));
        // A new product is given back the emptied stash only when it was a
        // service: a goods code chosen for goods keeps what was typed.
        if (!valores_temp[0].isEmpty() || (novo && m_camposDeServico)) {
            // A text missing from the list gives -1, which leaves the list without a choice, and
            // CbxSTChange then returns early.
            CbxST->setCurrentIndex(CbxST->findText(valores_temp[0], Qt::MatchFixedString | Qt::MatchCaseSensitive));
            CbxSTChange();
            EdtUnd->setCurrentIndex(EdtUnd->findText(valores_temp[1], Qt::MatchFixedString | Qt::MatchCaseSensitive));
            for (int i = 0; i < campos.size(); ++i) campos[i]->setText(valores_temp[i + 2]);
        }
        // the goods fields come back whatever the stash held; the situation
        // list only where it may be chosen
        if (m_camposDeServico) {
            for (QLineEdit* e : campos) e->setEnabled(true);
            CbxST->setEnabled(Status != TipoStatus{Tstatus::Padrao});
        }
        m_camposDeServico = false;
        return;
    }
    edtcdclass->setToolTip(QStringLiteral("Pressione * para obter a tabela de classificação dos Serviços"));
    EdtMercosul->setToolTip(QStringLiteral("NCM do serviço"));
    // While the record is new nothing is stashed, so going back to goods writes whatever
    // valores_temp already holds.
    if (!novo) {
        valores_temp[0] = CbxST->currentText();
        valores_temp[1] = EdtUnd->currentText();
        for (int i = 0; i < campos.size(); ++i) valores_temp[i + 2] = campos[i]->text();
    }
    // The situation for services depends on the company type: 0400 for S, 041 for the others. The
    // whole text has to match, and if the list lacks it the current situation stays.
    const int servico = CbxST->findText(gTpEmpresa.texto() == u"S" ? QStringLiteral("0400") : QStringLiteral("041"),
                                        Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (servico >= 0) {
        CbxST->setCurrentIndex(servico);
        CbxSTChange();
    }
    // The unit is added only when missing, so repeated switches do not pile up copies, and the
    // selection below always finds it.
    if (EdtUnd->findText(QStringLiteral("SER")) < 0) EdtUnd->addItem(QStringLiteral("SER"));
    EdtUnd->setCurrentIndex(EdtUnd->findText(QStringLiteral("SER")));
    EdtEmbalagem->clear();
    EdtPrateleira->clear();
    for (QLineEdit* e : {EdtPeso, EdtPesoBruto, EdtCustoMedio, EdtQtdMinima, EdtQtdMaxima})
        e->setText(QStringLiteral("0,00"));
    EdtQtdReal->setText(QStringLiteral("1000,00"));
    EdtQtdContabil->setText(QStringLiteral("1000,00"));
    CbxST->setEnabled(false);
    for (QLineEdit* e : campos) e->setEnabled(false);
    // Remembers that the fields were locked here; the goods branch unlocks them only when this is
    // set, and so leaves alone fields disabled for another reason.
    m_camposDeServico = true;
}

void TFrmCdProduto::CbxSTChange()
{
    if (CbxST->currentIndex() < 0) {
        // the items stay: the situation may still be chosen
        CbxST->setCurrentIndex(-1);
        return;
    }
    // What follows needs a chosen situation, hence the early return above. If the description
    // lookup fails, the MVA fields and the two tax amounts below keep their former values.
    verificaCodigoFCI();
    try {
        const QString d = TDAOCadastroProduto::descricaoSituacao(conexao(), CbxST->currentText());
        EditDescricaoCST->setText(d);
        EditDescricaoCST->setToolTip(d);
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        return;
    }
    ConfigurarCamposMVA();
    // The federal discount comes off the rate before it is applied to both suggested prices: 10,00
    // typed with a Desc_Federal of 2 leaves 8.
    const Moeda taxa = moedaDoTextoTributaria(EdtOutrosImpostos->text()) - Moeda::deDouble(Desc_Federal);
    LblOutrosImpostos->setText(
        FormataValor(2, CalculaPercentual(moedaDoTextoTributaria(LblPrecoSugerido->text()), taxa)));
    LblOutrosImpostos_A->setText(
        FormataValor(2, CalculaPercentual(moedaDoTextoTributaria(LblPrecoSugerido_A->text()), taxa)));
    if (gCampo_8.texto() == u"D") mostraReducaoVeterinaria();
}

// Offers the counterpart situation for sales on the other side of the state border. Returns true
// only when it has filled and shown the panel; on false it changes nothing.
bool TFrmCdProduto::mostraReducaoVeterinaria()
{
    const QString cst = CbxST->currentText();
    if (cst.size() < 3 || gFlagEmpresa.texto().toUpper() == u"VOSKEM") return false;
    // The first character is kept apart from the two that decide: 040 gives 40 here, and 020 in
    // edtCSTfora.
    const QString situacao = cst.mid(1, 2);
    if (situacao == u"40") {
        grpReducao->show();
        edtDistRed->show();
        Label124->show();
        edtCSTfora->setText(cst.left(1) + QStringLiteral("20"));
        edtDescCST->setText(QStringLiteral("Redução de ICMS"));
        grpReducao->setTitle(QStringLiteral("Fora do estado"));
        return true;
    }
    if (situacao == u"20" && CbGrupo->currentText().toUpper() != u"EQUIP. AGRICOLA") {
        grpReducao->show();
        // Zeroed before it is hidden, so that no earlier reduction stays behind in a field the
        // user cannot see.
        edtDistRed->setText(QStringLiteral("0,00"));
        edtDistRed->hide();
        Label124->hide();
        edtCSTfora->setText(cst.left(1) + QStringLiteral("40"));
        edtDescCST->setText(QStringLiteral("Nacional. NAO tributado"));
        grpReducao->setTitle(QStringLiteral("Dentro do estado"));
        return true;
    }
    return false;
}

void TFrmCdProduto::CbxTributacaoExit()
{
    if (NumeroDigitado(LblAquisicao->text()) <= 0 || NumeroDigitado(EdtValCompra->text()) <= 0) return;
    // isHidden tells whether the field itself was hidden, whereas isVisible would also be false
    // when its tab is merely not in front, and the wrong calculation would then run.
    if (!EdtMargemT->isHidden()) CalculaPrecoTeorico();
    else CalculaComposicaoPreco();
}

void TFrmCdProduto::CbxSTExit() { CbxTributacaoExit(); }

// Callers that only want the IPI fields filled pass recompoe as false. A failed lookup returns
// before the composition, leaving the former rate and price.
void TFrmCdProduto::CbxTributacaoIPIChange(bool recompoe)
{
    const QString codigo = CbxTributacaoIPI->currentText().trimmed();
    if (codigo.isEmpty()) {
        EdtValorIPI->clear();
        for (QLabel* l : {lblpIpi, lblvIpiVarejo, lblvIpiAtacado}) l->setText(QStringLiteral("0,00"));
    } else {
        double aliquota = 0;
        try {
            // A code without a rate counts as 0 and still goes through the composition.
            aliquota = TDAOTributacaoProduto::aliquotaIpi(conexao(), codigo).value_or(0);
        } catch (const Erro& e) {
            Mensagem::erro(e.texto(), this);
            return;
        }
        EdtValorIPI->setText(FormataValor(2, aliquota));
        // For one company the sale rate on the price tab stays at 0,00, although EdtValorIPI still
        // shows the rate of the code.
        lblpIpi->setText(gFlagEmpresa.texto().toUpper() == u"DRUVENTAL" ? QStringLiteral("0,00")
                                                                         : EdtValorIPI->text());
    }
    if (recompoe) CalculaComposicaoPreco();
}

void TFrmCdProduto::CbxSitIPIChange()
{
    // The trimmed text only decides whether there is a choice; the lookup receives the text
    // exactly as the list holds it.
    const QString situacao = CbxSitIPI->currentText().trimmed();
    if (situacao.isEmpty()) {
        EdtStIPI->clear();
        return;
    }
    try {
        EdtStIPI->setText(TDAOTributacaoProduto::descricaoSituacaoIpi(conexao(), CbxSitIPI->currentText()));
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
}
