// The price composition tab of the product window: its result column, the
// routines that fill it (the arithmetic is TComposicaoPreco's), the
// substitution margins and the supplier box.
#include "products/ComposicaoPrecoExata.h"
#include "products/ControlesProduto.h"
#include "products/FrmCdProduto.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/FuncoesTexto.h"
#include "platform/Erros.h"
#include "products/DAOCadastroProduto.h"
#include "platform/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <functional>

using namespace ControlesProduto;
using ComposicaoExata::figuraDoRotuloComposicao;

namespace {

// Changes just the Base role, the colour Qt paints behind typed text, on a copy of the widget's
// own palette, so the other colours stay as they were. mostraComposicao uses it for the blue
// substitution fields and for the shade of Edt_IcmsSub.
void fundoCampoComposicao(QWidget* w, const QColor& cor)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, cor);
    w->setPalette(p);
}

// Leaving the field for another control of the window runs its exit, as
// long as the field may be typed in.
class SaidaCampoComposicao : public QObject {
public:
    // The filter is a child of the field it watches, so Qt deletes both together and
    // ligaComposicao can create it without keeping the pointer.
    SaidaCampoComposicao(QLineEdit* campo, std::function<void()> sai)
        : QObject(campo), m_campo(campo), m_sai(std::move(sai))
    {
        campo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* ev) override
    {
        if (o != m_campo || ev->type() != QEvent::FocusOut) return false;
        const Qt::FocusReason razao = static_cast<QFocusEvent*>(ev)->reason();
        // Losing focus because another window became active, or because a popup such as the
        // context menu opened, is not leaving the field: the user comes back to the same text. The
        // other tests keep the exit from running for a field that is hidden or locked.
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason && m_campo->isVisible()
            && !m_campo->isReadOnly() && m_campo->isEnabled())
            m_sai();
        // False lets the event go on to the field, which still has to handle its own loss of
        // focus.
        return false;
    }

private:
    QLineEdit* m_campo;
    std::function<void()> m_sai;
};

const QString kHintRemarcacao = QStringLiteral("Informe a remarcação do produto para que a alteração tenha efeito.");

}  // namespace

// The closing example works out 150,00 x 17% less 7,00, giving 18,50; if the substitution
// arithmetic changes, this text has to change with it.
QString TFrmCdProduto::textoInfoMVA()
{
    return QStringLiteral(
        "A MVA (Margem de Valor Agregado) é um percentual estipulado pelo Fisco\r"
        "para estimar o preço de venda ao consumidor final de uma mercadoria\r"
        "sujeita à substituição tributária do ICMS.\r"
        "Quando o fornecedor já reteve o ICMS da operação seguinte (ICMS-ST),\r"
        "informe aqui a MVA usada por ele na retenção: o custo de aquisição passa\r"
        "a incluir o ICMS retido, e a venda deste produto não gera novo débito de ICMS.\r"
        "A base do ICMS-ST é o preço de compra mais o IPI e o frete, acrescido da MVA;\r"
        "sobre ela aplica-se a alíquota interna do estado, e do resultado desconta-se\r"
        "o ICMS destacado na nota de compra.\r"
        "Caso não exista, preencha com 0,00.\r"
        "Exemplo: MVA 50%, preço de compra 100,00, ICMS da compra 7%,\r"
        "alíquota interna 17%:\r"
        "base do ICMS-ST = 100,00 + 50% = 150,00;\r"
        "ICMS-ST = 150,00 x 17% - 100,00 x 7% = 25,50 - 7,00 = 18,50.");
}

// Adds the result box below the tab's existing grid and creates the labels that
// composicaoDosCampos reads and mostraComposicao writes. Both use those pointers unchecked, so
// this has to run before any calculation.
void TFrmCdProduto::montaComposicao()
{
    QWidget* p = TabSheetComposicaoPreco;
    auto* grade = qobject_cast<QGridLayout*>(p->layout());
    auto* caixa = new QGroupBox(QStringLiteral("Composição"), p);
    caixa->setObjectName(QStringLiteral("grpComposicao"));
    grade->setRowStretch(grade->rowCount() - 1, 0);
    // rowCount() is one past the last row, so the box opens a new row. The next line asks again
    // after the insertion and so gives the stretch to the empty row below the box, where the spare
    // height gathers.
    grade->addWidget(caixa, grade->rowCount(), 0, 1, grade->columnCount());
    grade->setRowStretch(grade->rowCount(), 1);
    m_gradeComposicao = new QGridLayout(caixa);

    const auto sinal = [&](const char* nome, const QString& texto) { return rotulo(caixa, nome, texto); };
    // The figures start as a readable zero because composicaoDosCampos parses the label texts back
    // into numbers, even before a first calculation has written them.
    const auto figura = [&](const char* nome) { return rotulo(caixa, nome, QStringLiteral("0,00")); };
    LblIcms = figura("LblIcms");
    // This sign is kept in a member because it is also state: mostraComposicao switches it between
    // "( - )" and "(=)", and composicaoDosCampos reads the retention flag back from its text.
    Label28 = sinal("Label28", QStringLiteral("( - )"));
    LblIpi = figura("LblIpi");
    LblCompraIpi = figura("LblCompraIpi");
    LblIcms_Sub = figura("LblIcms_Sub");
    LblIcms_Sub->setToolTip(QStringLiteral("Valor do ICMS Substituto (R$)"));
    LblFrete = figura("LblFrete");
    LblIcmsFrete = figura("LblIcmsFrete");
    LblIcmsC02 = figura("LblIcmsC02");
    LblIcmsC02_A = figura("LblIcmsC02_A");
    LblOutrosImpostos = figura("LblOutrosImpostos");
    LblOutrosImpostos_A = figura("LblOutrosImpostos_A");
    LblCustoFixo = figura("LblCustoFixo");
    LblCustoFixo_A = figura("LblCustoFixo_A");
    lblvIpiVarejo = figura("lblvIpiVarejo");
    lblvIpiAtacado = figura("lblvIpiAtacado");
    LblMargem = figura("LblMargem");
    LblMargem_A = figura("LblMargem_A");
    LblPrecoSugerido = figura("LblPrecoSugerido");
    LblPrecoSugerido_A = figura("LblPrecoSugerido_A");
    LblPrecoSugeridoT = figura("LblPrecoSugeridoT");
    // It shares a cell with LblPrecoSugerido, so one of the two has to be hidden; criaComposicao
    // swaps them when the theoretical margin is in use.
    LblPrecoSugeridoT->hide();
    Label28->setStyleSheet(QStringLiteral("color: red"));
    // The loop runs over the addresses of the two members, so it can both assign the new label and
    // tell by address which object name to give it.
    for (auto** marcador : {&shpPrecoAlterado1, &shpPrecoAlterado2}) {
        *marcador = rotulo(caixa, marcador == &shpPrecoAlterado1 ? "shpPrecoAlterado1" : "shpPrecoAlterado2",
                           QStringLiteral("  "));
        (*marcador)->setStyleSheet(QStringLiteral("background: yellow"));
        (*marcador)->setToolTip(kHintRemarcacao);
        (*marcador)->hide();
    }

    // caption, sign, retail figure, wholesale figure
    struct Linha {
        const char* legenda;
        const char* sinal;
        QLabel* varejo;
        // Null for the purchase lines, which have a single figure; poe then leaves the wholesale
        // cell empty.
        QLabel* atacado;
    };
    const QList<Linha> compra = {
        {"ICMS Compra", nullptr, LblIcms, nullptr},       {"IPI Compra", "(+)", LblIpi, nullptr},
        {"Compra + IPI", "(=)", LblCompraIpi, nullptr},   {"ICMS Substituto", "(+)", LblIcms_Sub, nullptr},
        {"Frete %", nullptr, LblFrete, nullptr},          {"ICMS Frete", "( - )", LblIcmsFrete, nullptr},
    };
    const QList<Linha> venda = {
        {"Icms venda", "(+)", LblIcmsC02, LblIcmsC02_A},
        {"Outros impostos", "(+)", LblOutrosImpostos, LblOutrosImpostos_A},
        {"Custo Fixo + Var", "(+)", LblCustoFixo, LblCustoFixo_A},
        {"IPI venda", "(+)", lblvIpiVarejo, lblvIpiAtacado},
        {"Margem", "(+)", LblMargem, LblMargem_A},
        {"Preço Sugerido", "(=)", LblPrecoSugerido, LblPrecoSugerido_A},
    };
    int linha = 0;
    m_gradeComposicao->addWidget(new QLabel(QStringLiteral("Varejo"), caixa), linha, 2);
    m_gradeComposicao->addWidget(new QLabel(QStringLiteral("Atacado"), caixa), linha, 3);
    ++linha;
    // Places one line at the current row and moves on, so the order of the calls is the order on
    // screen. The caption is named after the retail label, LblIcms giving lgdLblIcms, which lets
    // it be found by name.
    const auto poe = [&](const Linha& l) {
        auto* legenda = new QLabel(QString::fromUtf8(l.legenda), caixa);
        legenda->setObjectName(QStringLiteral("lgd") + l.varejo->objectName());
        m_gradeComposicao->addWidget(legenda, linha, 0);
        if (l.sinal) m_gradeComposicao->addWidget(new QLabel(QString::fromUtf8(l.sinal), caixa), linha, 1);
        m_gradeComposicao->addWidget(l.varejo, linha, 2);
        if (l.atacado) m_gradeComposicao->addWidget(l.atacado, linha, 3);
        ++linha;
    };
    poe(compra[0]);
    // The headings took row 0, so the first purchase line is at row 1. Its sign is null in the
    // table, which leaves this cell free for the changeable sign.
    m_gradeComposicao->addWidget(Label28, 1, 1);
    for (int i = 1; i < compra.size(); ++i) poe(compra[i]);
    for (const Linha& l : venda) poe(l);
    // After six purchase and six sale lines linha is 13, so linha - 1 is row 12, that of the
    // suggested price. The change markers go to row 13 and the ST mark to row 14.
    m_gradeComposicao->addWidget(LblPrecoSugeridoT, linha - 1, 2);
    m_gradeComposicao->addWidget(shpPrecoAlterado1, linha, 2);
    m_gradeComposicao->addWidget(shpPrecoAlterado2, linha, 3);
    m_gradeComposicao->setColumnStretch(4, 1);

    // These two captions already exist beside their fields and are only looked up. They are used
    // unchecked a few lines below, so the fields' parents must hold labels with exactly these
    // names.
    lblMVAST = EdtMVAST->parentWidget()->findChild<QLabel*>(QStringLiteral("lblMVAST"));
    lblMVA = EdtMVASTRET->parentWidget()->findChild<QLabel*>(QStringLiteral("lblMVA"));
    Image2 = rotulo(caixa, "Image2", QStringLiteral("ST"));
    Image2->setStyleSheet(QStringLiteral("background: skyblue"));
    m_gradeComposicao->addWidget(Image2, linha + 1, 1);
    // The substitution controls start hidden. Their hidden state is read into the next calculation
    // and set again from its result, so it serves as input as well as layout.
    for (QWidget* w : std::initializer_list<QWidget*>{lblMVA, lblMVAST, Image2, EdtMVAST, EdtMVASTRET}) w->hide();
    // Six characters hold a percentage up to 999,99.
    EdtMVAST->setMaxLength(6);
    EdtMVASTRET->setMaxLength(6);
    EdtMVAST->setToolTip(
        QStringLiteral("MVA para calculo do ICMS Substituto na emissão de NF-e ( caso não exista preencher com 0,00 )"));
    infoMVA = textoInfoMVA();
    EdtMVASTRET->setToolTip(infoMVA);
    Edt_IcmsSub->setToolTip(QStringLiteral("Aliquota de Icms Substituição caso o mesmo seja substituto"));
    EdtOutrosImpostos->setToolTip(QStringLiteral("Outros impostos incidentes na venda do produto em %"));
    CkbMVAST->setToolTip(QStringLiteral("Possibilita o calculo de MVA substituto na emissão de Nota Fiscal"));
}

// Adapts the finished tab to the company's settings, so montaComposicao must have run first. A
// failed rate lookup is reported and the rest of the setup still goes on, with vAliquota left as
// it was.
void TFrmCdProduto::criaComposicao()
{
    try {
        vAliquota = TDAOCadastroProduto::aliquotaIcmsEstado(conexao(), gDsUf.texto());
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
    if (gFlagEmpresa.texto().toUpper() == u"MIRTALE") {
        OcultarCamposAtacado();
        // the theoretical margin is typed where the margin was
        auto* grade = qobject_cast<QGridLayout*>(TabSheetComposicaoPreco->layout());
        int linha = 0, coluna = 0, l = 0, c = 0;
        // EdtMargem is hidden later but stays in the layout, so its cell can be asked for here and
        // then shared with EdtMargemT.
        grade->getItemPosition(grade->indexOf(EdtMargem), &linha, &coluna, &l, &c);
        grade->removeWidget(EdtMargemT);
        grade->addWidget(EdtMargemT, linha, coluna);
        EdtMargem->hide();
        EdtMargemT->show();
        // rotuloDe goes by position, so after the move it finds the caption that belonged to
        // EdtMargem. Before the move it would have renamed a different label.
        rotuloDe(EdtMargemT)->setText(QStringLiteral("Margem Teórica"));
        rotuloDe(EdtMarkup)->setText(QStringLiteral("Margem Real"));
        LblPrecoSugerido->hide();
        LblPrecoSugeridoT->show();
    }
    // The result column already follows the purchase lines with the sale
    // ICMS line; under the Simples the federal-taxes detail does not apply.
    if (gTpEmpresa.texto() == u"S") btnImpFederais->hide();
}

// Finds a field's caption by position: the label in the column just left of it in the tab's grid.
// The result is null when the widget is not directly in that grid, sits in column 0 or has
// something other than a label beside it, so callers that cannot be sure must test it.
QLabel* TFrmCdProduto::rotuloDe(QWidget* campo) const
{
    auto* grade = qobject_cast<QGridLayout*>(TabSheetComposicaoPreco->layout());
    const int indice = grade->indexOf(campo);
    if (indice < 0) return nullptr;
    int linha = 0, coluna = 0, l = 0, c = 0;
    grade->getItemPosition(indice, &linha, &coluna, &l, &c);
    if (coluna == 0) return nullptr;
    QLayoutItem* item = grade->itemAtPosition(linha, coluna - 1);
    return item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
}

void TFrmCdProduto::OcultarCamposAtacado()
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             LblCustoFinal_A, EdtMargem_A, EdtMarkup_A, LblPrecoSugerido_A, shpPrecoAlterado2, edtVlAtacadoNovo,
             edtPromocaoAtacado, EdtVlatacado, LblOutrosImpostos_A, LblIcmsC02_A, LblCustoFixo_A, lblvIpiAtacado,
             LblMargem_A}) {
        w->hide();
        // The figures inside the composition box belong to the box's own grid, so they have no
        // caption here and only the figure is hidden. Their line captions stay, as the retail
        // column still uses them.
        if (QLabel* r = rotuloDe(w)) r->hide();
    }
    if (QLabel* r = rotuloDe(EdtValor)) r->setText(QStringLiteral("Preço Venda"));
    // With the current price locked, a new one is entered through edtValorNovo, which is moved
    // below.
    EdtValor->setReadOnly(true);
    // The wholesale price's row now holds the altered price: its caption is
    // kept for it and the new retail price takes the wholesale field's place.
    auto* grade = qobject_cast<QGridLayout*>(TabSheetComposicaoPreco->layout());
    // The hidden wholesale field still occupies its cell, so both its caption and its position can
    // be found. The loop above has just hidden that caption, hence the show().
    if (QLabel* r = rotuloDe(EdtVlatacado)) {
        r->setText(QStringLiteral("Preço Alterado"));
        r->show();
        int linha = 0, coluna = 0, l = 0, c = 0;
        grade->getItemPosition(grade->indexOf(EdtVlatacado), &linha, &coluna, &l, &c);
        grade->removeWidget(edtValorNovo);
        grade->addWidget(edtValorNovo, linha, coluna);
    }
}

// Takes a full snapshot of the tab and settings, so that the routines work without touching a
// widget. The typed fields are passed on as raw text; it is the routine that meets a bad number,
// inside the try of executaComposicao.
TComposicaoPreco TFrmCdProduto::composicaoDosCampos() const
{
    TComposicaoPreco c;
    c.C = EdtValCompra->text();
    c.icmsC = EdtIcms->text();
    c.redC = EdtRedIcmComp->text();
    c.ipiC = EdtIpi->text();
    c.stRate = Edt_IcmsSub->text();
    c.mvaRet = EdtMVASTRET->text();
    c.mvaST = EdtMVAST->text();
    c.F = EdtFrete->text();
    c.pcCred = edtAliqCredPisCofins->text();
    c.icmsV = LblIcmsC01->text();
    c.icmsVnom = EdtValorImposto->text();
    c.redV = EdtReducao->text();
    // the sale IPI rate's edit belongs to the tax tab's IPI fields
    if (auto* ipi = findChild<QLineEdit*>(QStringLiteral("EdtValorIPI"))) c.ipiV = ipi->text();
    c.cst = CbxST->currentText();
    c.codTrib = CbxTributacao->currentText();
    c.ufForn = Edt_Uf_Forneced->text();
    c.o = EdtOutrosImpostos->text();
    c.f = EdtCustoFixo->text();
    c.m = EdtMargem->text();
    c.mA = EdtMargem_A->text();
    c.mT = EdtMargemT->text();
    c.PV = EdtValor->text();
    c.PA = EdtVlatacado->text();
    c.PVn = edtValorNovo->text();
    c.PAn = edtVlAtacadoNovo->text();

    c.regime = gTpEmpresa.texto();
    c.ufLoja = gDsUf.texto();
    c.cliente = gFlagEmpresa.texto().toUpper();
    c.casasPreco = gCasasPreco;
    c.informarRemarcacao = gInformarRemarcacao;
    c.novo = Status.contem(Tstatus::Novo);
    c.vAliquota = Moeda::deDouble(vAliquota);
    c.vDescFederal = Moeda::deDouble(vDesc_Federal);
    // The setting is scaled to a percentage, 0,06 becoming 6.
    c.aliquotaSimples = Moeda::deDouble(gAliquotaSimples * 100);
    // With no current row, as for a product not yet stored, there is nothing to read and the
    // stored margin counts as zero. The earlier final costs below are likewise read only when a
    // row exists.
    c.mvaArmazenada = linhaAtual() < 0 ? Moeda() : Moeda::deVariant(valorAtual(QStringLiteral("MVAST")));
    if (linhaAtual() >= 0) {
        c.custoFinalVAntes = Moeda::deVariant(valorAtual(QStringLiteral("nrCustoFinal_V_Antes")));
        c.custoFinalAAntes = Moeda::deVariant(valorAtual(QStringLiteral("nrCustoFinal_A_Antes")));
    }
    c.ckbMVAST = CkbMVAST->isChecked();
    // isHidden() tells whether the field itself was hidden. isVisible() would also be false while
    // another tab is in front, and a calculation run then would take the field for unused.
    c.mvaRetVisivel = !EdtMVASTRET->isHidden();
    c.mvaSTVisivel = !EdtMVAST->isHidden();
    c.icmsSubSomenteLeitura = Edt_IcmsSub->isReadOnly();

    // The figures on screen are read back so that a routine which recalculates only some of them
    // returns the others unchanged. mostraComposicao holds the same pairs, and a new figure has to
    // be added to both tables.
    const std::initializer_list<std::pair<FiguraPreco*, QLabel*>> figuras = {
        {&c.ICMSc, LblIcms},        {&c.IPIc, LblIpi},           {&c.CI, LblCompraIpi},
        {&c.ST, LblIcms_Sub},       {&c.Fp, LblFrete},           {&c.ICMSf, LblIcmsFrete},
        {&c.A, LblAquisicao},       {&c.DV, LblIcmsC02},         {&c.DA, LblIcmsC02_A},
        {&c.OV, LblOutrosImpostos}, {&c.OA, LblOutrosImpostos_A}, {&c.FV, LblCustoFixo},
        {&c.FA, LblCustoFixo_A},    {&c.IV, lblvIpiVarejo},      {&c.IA, lblvIpiAtacado},
        {&c.CFV, LblCustoFinal},    {&c.CFA, LblCustoFinal_A},   {&c.MV, LblMargem},
        {&c.MA, LblMargem_A},       {&c.SV, LblPrecoSugerido},   {&c.SA, LblPrecoSugerido_A},
        {&c.ST_T, LblPrecoSugeridoT}};
    for (const auto& [fig, rotulo] : figuras) *fig = figuraDoRotuloComposicao(rotulo->text());
    c.kV = figuraDoRotuloComposicao(EdtMarkup->text());
    c.kA = figuraDoRotuloComposicao(EdtMarkup_A->text());
    c.retencao = Label28->text() == u"(=)";
    c.marcador1 = !shpPrecoAlterado1->isHidden();
    c.marcador2 = !shpPrecoAlterado2->isHidden();
    leFigurasPrecos(c);
    return c;
}

// The reverse of composicaoDosCampos: writes texts, figures, signs and visibility back to the tab.
// Fields that are input only, such as EdtIcms, EdtFrete or EdtVlatacado, are not written.
void TFrmCdProduto::mostraComposicao(const TComposicaoPreco& c)
{
    // Setting an equal text would still move the cursor and clear the undo history of a QLineEdit,
    // so unchanged fields are left alone.
    const auto poe = [](QLineEdit* e, const QString& t) {
        if (e->text() != t) e->setText(t);
    };
    poe(EdtValCompra, c.C);
    poe(Edt_IcmsSub, c.stRate);
    poe(EdtMVASTRET, c.mvaRet);
    poe(EdtMVAST, c.mvaST);
    LblIcmsC01->setText(c.icmsV);
    poe(EdtOutrosImpostos, c.o);
    poe(EdtMargem, c.m);
    poe(EdtMargem_A, c.mA);
    poe(EdtValor, c.PV);
    poe(edtValorNovo, c.PVn);
    poe(edtVlAtacadoNovo, c.PAn);
    const std::initializer_list<std::pair<const FiguraPreco*, QLabel*>> figuras = {
        {&c.ICMSc, LblIcms},        {&c.IPIc, LblIpi},           {&c.CI, LblCompraIpi},
        {&c.ST, LblIcms_Sub},       {&c.Fp, LblFrete},           {&c.ICMSf, LblIcmsFrete},
        {&c.A, LblAquisicao},       {&c.DV, LblIcmsC02},         {&c.DA, LblIcmsC02_A},
        {&c.OV, LblOutrosImpostos}, {&c.OA, LblOutrosImpostos_A}, {&c.FV, LblCustoFixo},
        {&c.FA, LblCustoFixo_A},    {&c.IV, lblvIpiVarejo},      {&c.IA, lblvIpiAtacado},
        {&c.CFV, LblCustoFinal},    {&c.CFA, LblCustoFinal_A},   {&c.MV, LblMargem},
        {&c.MA, LblMargem_A},       {&c.SV, LblPrecoSugerido},   {&c.SA, LblPrecoSugerido_A},
        {&c.ST_T, LblPrecoSugeridoT}};
    for (const auto& [fig, rotulo] : figuras) rotulo->setText(fig->texto());
    poe(EdtMarkup, c.kV.texto());
    poe(EdtMarkup_A, c.kA.texto());
    // The exact text "(=)" matters, since the next snapshot compares against it.
    Label28->setText(c.retencao ? QStringLiteral("(=)") : QStringLiteral("( - )"));
    Label28->setStyleSheet(c.retencao ? QStringLiteral("color: teal") : QStringLiteral("color: red"));
    Desc_Federal = c.descFederal.paraDouble();
    vauxi_Credito_PIS_COFINS = c.creditoPisCofins.paraDouble();
    shpPrecoAlterado1->setVisible(c.marcador1);
    shpPrecoAlterado2->setVisible(c.marcador2);
    mostraFigurasPrecos(c);

    // the substitution fields' layout
    const QColor azul(0x87, 0xce, 0xeb);
    EdtMVAST->setVisible(c.mvaSTVisivel);
    for (QWidget* w : std::initializer_list<QWidget*>{EdtMVASTRET, Image2, lblMVA}) w->setVisible(c.mvaRetVisivel);
    lblMVAST->setVisible(c.mvaSTVisivel);
    // The blue is applied only when the field is shown; a hidden one keeps its last colour.
    if (c.mvaSTVisivel) fundoCampoComposicao(EdtMVAST, azul);
    if (c.mvaRetVisivel) fundoCampoComposicao(EdtMVASTRET, azul);
    Edt_IcmsSub->setReadOnly(c.icmsSubSomenteLeitura);
    fundoCampoComposicao(Edt_IcmsSub, c.icmsSubSomenteLeitura ? palette().color(QPalette::ToolTipBase)
                                                    : palette().color(QPalette::Base));
}

// The single path for the calculations: snapshot the tab, run one routine on the copy, write the
// copy back, then show its messages. Returns false when the routine raised Erro.
bool TFrmCdProduto::executaComposicao(const std::function<void(TComposicaoPreco&)>& rotina)
{
    TComposicaoPreco c = composicaoDosCampos();
    // The routine calls this from inside its own run, so the message and the move to the supplier
    // field come before the figures are written back.
    c.semFornecedor = [this] {
        SuspendeEnter semEnter;
        Mensagem::atencao(
            QStringLiteral("Para calcular o custo dos produtos você deverá primeiro selecionar um fornecedor!"), this);
        PgCtrolDadosProdutos->setCurrentWidget(TbSheetGeral);
        CbxCdFornecedor->setFocus();
    };
    bool ok = true;
    try {
        rotina(c);
    } catch (const Erro&) {
        ok = false;  // the figures written until the bad text stay
    }
    mostraComposicao(c);
    // The notices wait until the tab shows the new figures, so the user reads them against the
    // result they speak of.
    for (const QString& aviso : std::as_const(c.avisos)) mensagemSimples(aviso);
    if (!ok) {
        SuspendeEnter semEnter;
        Mensagem::erro(QStringLiteral("Valor inválido!"), this);
    }
    return ok;
}

// Like the wrappers below, this is a complete round trip through the screen. Called one after
// another, each starts from the texts the previous one left, including their rounding.
bool TFrmCdProduto::CalculaComposicaoPreco()
{
    return executaComposicao([](TComposicaoPreco& c) { c.CalculaComposicaoPreco(); });
}
bool TFrmCdProduto::CalculaCustoAquisicao()
{
    return executaComposicao([](TComposicaoPreco& c) { c.CalculaCustoAquisicao(); });
}
bool TFrmCdProduto::AjustaIcmsSimples()
{
    return executaComposicao([](TComposicaoPreco& c) { c.AjustaIcmsSimples(); });
}
bool TFrmCdProduto::CalculaIcmsVenda()
{
    return executaComposicao([](TComposicaoPreco& c) { c.CalculaIcmsVenda(); });
}
bool TFrmCdProduto::CalculaIpiVenda()
{
    return executaComposicao([](TComposicaoPreco& c) { c.CalculaIpiVenda(); });
}
bool TFrmCdProduto::AplicaDescontoFederal()
{
    return executaComposicao([](TComposicaoPreco& c) { c.AplicaDescontoFederal(); });
}
bool TFrmCdProduto::CalculaPrecoTeorico()
{
    return executaComposicao([](TComposicaoPreco& c) { c.CalculaPrecoTeorico(); });
}
bool TFrmCdProduto::MarcaPrecoAlterado()
{
    return executaComposicao([](TComposicaoPreco& c) { c.MarcaPrecoAlterado(); });
}
bool TFrmCdProduto::ConfigurarCamposMVA()
{
    return executaComposicao([](TComposicaoPreco& c) { c.ConfigurarCamposMVA(); });
}

// Composes the figures from the prices already loaded into the fields. These come from the
// new-price fields when price changes have to be declared, otherwise from the current ones.
bool TFrmCdProduto::ComposicaoDaCarga()
{
    const QString P = gInformarRemarcacao ? edtValorNovo->text() : EdtValor->text();
    const QString W = gInformarRemarcacao ? edtVlAtacadoNovo->text() : EdtVlatacado->text();
    bool ok = executaComposicao([&](TComposicaoPreco& c) { c.CompoePrecosArmazenados(P, W); });
    // The theoretical price is worked out only where criaComposicao put its margin in use, and
    // only after the first pass succeeded, because it starts from the figures that pass wrote.
    if (ok && !EdtMargemT->isHidden()) ok = CalculaPrecoTeorico();
    return ok;
}

void TFrmCdProduto::CkbMVASTClick() { ConfigurarCamposMVA(); }

// Tidies the field without recalculating. Unreadable text is reported and left in place for
// correction.
void TFrmCdProduto::EdtMVASTExit()
{
    const QString t = EdtMVAST->text().trimmed();
    if (t.isEmpty()) {
        EdtMVAST->setText(QStringLiteral("0,00"));
        return;
    }
    Moeda v;
    if (!Moeda::tentaTexto(t, &v)) {
        SuspendeEnter semEnter;
        Mensagem::erro(QStringLiteral("Valor inválido!"), this);
        return;
    }
    EdtMVAST->setText(FormataValor(2, v));
}

// Unlike EdtMVASTExit, this reports no unreadable text: the field is rewritten from v. The rewrite
// comes before the calculation, which reads the field again.
void TFrmCdProduto::EdtMVASTRETExit()
{
    Moeda v;
    Moeda::tentaTexto(EdtMVASTRET->text(), &v);
    EdtMVASTRET->setText(FormataValor(2, v));
    CalculaComposicaoPreco();
}

void TFrmCdProduto::Edt_IcmsSubExit()
{
    Moeda v;
    Moeda::tentaTexto(Edt_IcmsSub->text(), &v);
    Edt_IcmsSub->setText(FormataValor(2, v));
    bool ok = false;
    // Skips the first character and reads up to three more: "060" gives 60 and "0500" gives 500.
    // Text that yields no number counts as 0 and therefore leads to the question below.
    int n = CbxST->currentText().mid(1, 3).toInt(&ok);
    if (!ok) n = 0;
    if (n != 60 && n != 500 && v > Moeda()) {
        SuspendeEnter semEnter;
        const auto r = Mensagem::mostra(
            QStringLiteral("Confirmação"),
            QStringLiteral("Não existe alíquota de ICMS Substituto para CSOSN ou CST diferentes de 60 ou 500.\n\n"
                           "Deseja zerar esse campo?"),
            Mensagem::Icone::Informacao, QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton, this);
        // Only Yes clears the rate. After any other answer it stays, and the calculation below
        // uses it as typed.
        if (r == QMessageBox::Yes) Edt_IcmsSub->setText(QStringLiteral("0,00"));
    }
    CalculaComposicaoPreco();
}

void TFrmCdProduto::CbxFornecedorChange()
{
    if (CbxFornecedor->currentIndex() < 0) {
        Edt_Uf_Forneced->clear();
        CbxCdFornecedor->clear();
        return;
    }
    // the product's supplier, as the load reads it, when its name is the one shown
    try {
        // A null code becomes 0 in the lookup; the isNull() test afterwards keeps that result from
        // being used.
        const QVariant codigo = linhaAtual() < 0 ? QVariant() : valorAtual(QStringLiteral("CdFornecedor"));
        const auto f = TDAOCadastroProduto::fornecedor(conexao(), codigo.toInt());
        if (!codigo.isNull() && f.nome == CbxFornecedor->currentText()) {
            CbxCdFornecedor->setText(codigo.toString());
            mostraUfFornecedor(f.uf);
        }
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        // After a failed lookup the substitution fields keep their layout, since the supplier's
        // state may not be the right one.
        return;
    }
    ConfigurarCamposMVA();
}

void TFrmCdProduto::ligaComposicao()
{
    connect(CkbMVAST, &QCheckBox::clicked, this, [this] { CkbMVASTClick(); });
    new SaidaCampoComposicao(EdtMVAST, [this] { EdtMVASTExit(); });
    new SaidaCampoComposicao(EdtMVASTRET, [this] { EdtMVASTRETExit(); });
    new SaidaCampoComposicao(Edt_IcmsSub, [this] { Edt_IcmsSubExit(); });
    // activated, like clicked above, is emitted for the user's own choice and not when code sets
    // the value, so loading a product does not run these handlers.
    connect(CbxFornecedor, &QComboBox::activated, this, [this] { CbxFornecedorChange(); });
    InstalaFiltroTecla(CbxFornecedor, FiltroTecla::BarraVertical);
}
