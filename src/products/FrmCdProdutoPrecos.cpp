// The price and margin edits of the product window: what each numeric edit
// shows once it is left and which step of the price composition it runs; the
// federal taxes' breakdown rows and their detail dialog.
#include "products/ComposicaoPrecoExata.h"
#include "products/ControlesProduto.h"
#include "products/FrmCdProduto.h"
#include "products/FrmConsultaImpFederais.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/FuncoesTexto.h"
#include "core/SaidaCampo.h"
#include "platform/Mensagens.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace ControlesProduto;
using ComposicaoExata::figuraDoRotuloComposicao;

void TFrmCdProduto::ligaPrecos()
{
    QWidget* p = TabSheetComposicaoPreco;
    auto* grade = qobject_cast<QGridLayout*>(p->layout());
    auto* caixa = new QGroupBox(QStringLiteral("Impostos Federais"), p);
    caixa->setObjectName(QStringLiteral("grpImpostosFederais"));
    grade->setRowStretch(grade->rowCount() - 1, 0);
    grade->addWidget(caixa, grade->rowCount(), 0, 1, grade->columnCount());
    grade->setRowStretch(grade->rowCount(), 1);
    auto* g = new QGridLayout(caixa);
    const auto figura = [&](const char* nome) { return rotulo(caixa, nome, QStringLiteral("0,00")); };
    lblCredPisCofins = figura("lblCredPisCofins");
    lblAliqDebPisCofins = figura("lblAliqDebPisCofins");
    lblDebPisCofins = figura("lblDebPisCofins");
    lblDebPisCofins_A = figura("lblDebPisCofins_A");
    lblAliqDebIrCsll = figura("lblAliqDebIrCsll");
    lblDebIrCsll = figura("lblDebIrCsll");
    lblDebIrCsll_A = figura("lblDebIrCsll_A");
    int linha = 0, coluna = 1;
    for (const char* titulo : {"Alíquota", "Varejo", "Atacado"})
        g->addWidget(new QLabel(QString::fromUtf8(titulo), caixa), linha, coluna++);
    const auto poe = [&](const QString& legenda, QLabel* aliquota, QLabel* varejo, QLabel* atacado) {
        ++linha;
        g->addWidget(new QLabel(legenda, caixa), linha, 0);
        if (aliquota) g->addWidget(aliquota, linha, 1);
        g->addWidget(varejo, linha, 2);
        if (atacado) g->addWidget(atacado, linha, 3);
    };
    // the credit's rate is the tax tab's edtAliqCredPisCofins
    poe(QStringLiteral("Crédito PIS + COFINS"), nullptr, lblCredPisCofins, nullptr);
    poe(QStringLiteral("Débito PIS + COFINS"), lblAliqDebPisCofins, lblDebPisCofins, lblDebPisCofins_A);
    poe(QStringLiteral("Débito IR + CSLL"), lblAliqDebIrCsll, lblDebIrCsll, lblDebIrCsll_A);
    g->setColumnStretch(4, 1);
    btnImpFederais->setToolTip(QStringLiteral("Visualizar impostos federais"));
    connect(btnImpFederais, &QPushButton::clicked, this, [this] { btnImpFederaisClick(); });

    for (QLineEdit* e : {EdtOutrosImpostos, EdtMargemT, EdtVlCustoAvulso, edtPrecoMaxConsumidor, EdtQtdReal,
                         EdtQtdContabil, EdtPedidoEspecifc, EdtEstoqueEspecifc})
        InstalaFiltroTecla(e, FiltroTecla::Valor);
    const auto sai = [](QLineEdit* e, std::function<void()> acao) { AoSairDoCampo(e, std::move(acao)); };
    sai(EdtValCompra, [this] { EdtValCompraExit(); });
    sai(EdtValor, [this] { EdtValorExit(); });
    sai(edtValorNovo, [this] { edtValorNovoExit(); });
    sai(EdtVlatacado, [this] { EdtVlatacadoExit(); });
    sai(edtVlAtacadoNovo, [this] { edtVlAtacadoNovoExit(); });
    sai(EdtMarkup, [this] { EdtMarkupExit(); });
    sai(EdtMarkup_A, [this] { EdtMarkup_AExit(); });
    sai(EdtMargem, [this] { EdtMargemExit(); });
    sai(EdtMargem_A, [this] { EdtMargem_AExit(); });
    sai(EdtMargemT, [this] {
        if (normalizaCampoPreco(EdtMargemT, 2)) CalculaPrecoTeorico();
    });
    sai(EdtOutrosImpostos, [this] { EdtOutrosImpostosExit(); });
    sai(EdtCustoFixo, [this] {
        if (normalizaCampoPreco(EdtCustoFixo, 2)) CalculaComposicaoPreco();
    });
    sai(EdtCustoMedio, [this] { normalizaCampoPreco(EdtCustoMedio, 2); });
    sai(EdtVlCustoAvulso, [this] { normalizaCampoPreco(EdtVlCustoAvulso, 2, true); });
    for (QLineEdit* e : {EdtQtdMinima, EdtQtdMaxima, EdtPeso, EdtPesoBruto})
        sai(e, [this, e] { normalizaCampoPreco(e, 3); });
    sai(EdtFatorAtacarejo, [this] { normalizaCampoPreco(EdtFatorAtacarejo, 3, true); });
    sai(edtPrecoMaxConsumidor, [this] { normalizaCampoPreco(edtPrecoMaxConsumidor, 2); });
    // the two edits of "Especificações" run the handlers of "Geral"'s own
    for (QLineEdit* e : {EdtQtdReal, EdtPedidoEspecifc}) sai(e, [this] { EdtQtdRealExit(); });
    for (QLineEdit* e : {EdtQtdContabil, EdtEstoqueEspecifc}) sai(e, [this] { EdtQtdContabilExit(); });
}

void TFrmCdProduto::criaPrecos()
{
    gAtacadoPeloVarejo = gFlagEmpresa.texto().toUpper() == u"WOBRAL" ? QStringLiteral("S") : QStringLiteral("N");
    if (gAtacadoPeloVarejo == u"S") {
        EdtMargem_A->setEnabled(false);
        EdtMarkup_A->setEnabled(false);
    }
}

bool TFrmCdProduto::normalizaCampoPreco(QLineEdit* campo, int casas, bool ou0)
{
    Moeda v;
    if (!campo->text().trimmed().isEmpty() && !Moeda::tentaTexto(campo->text(), &v)) {
        if (!ou0) {
            SuspendeEnter semEnter;
            Mensagem::erro(QStringLiteral("Valor inválido!"), this);
            return false;
        }
        v = Moeda();
    }
    campo->setText(FormataValor(casas, v));
    return true;
}

void TFrmCdProduto::leFigurasPrecos(TComposicaoPreco& c) const
{
    c.pis = Edit9->text();
    c.cofins = Edit11->text();
    c.atacadoPeloVarejo = gAtacadoPeloVarejo == u"S";
    // the deduction last applied, which the breakdown takes off the rate
    c.descFederal = Moeda::deDouble(Desc_Federal);
    const std::initializer_list<std::pair<FiguraPreco*, QLabel*>> figuras = {
        {&c.credPisCofins, lblCredPisCofins}, {&c.aliqDebPisCofins, lblAliqDebPisCofins},
        {&c.debPisCofins, lblDebPisCofins},   {&c.debPisCofinsA, lblDebPisCofins_A},
        {&c.aliqDebIrCsll, lblAliqDebIrCsll}, {&c.debIrCsll, lblDebIrCsll},
        {&c.debIrCsllA, lblDebIrCsll_A}};
    for (const auto& [fig, rotulo] : figuras) *fig = figuraDoRotuloComposicao(rotulo->text());
}

void TFrmCdProduto::mostraFigurasPrecos(const TComposicaoPreco& c)
{
    const std::initializer_list<std::pair<const FiguraPreco*, QLabel*>> figuras = {
        {&c.credPisCofins, lblCredPisCofins}, {&c.aliqDebPisCofins, lblAliqDebPisCofins},
        {&c.debPisCofins, lblDebPisCofins},   {&c.debPisCofinsA, lblDebPisCofins_A},
        {&c.aliqDebIrCsll, lblAliqDebIrCsll}, {&c.debIrCsll, lblDebIrCsll},
        {&c.debIrCsllA, lblDebIrCsll_A}};
    for (const auto& [fig, rotulo] : figuras) rotulo->setText(fig->texto());
    if (edtAliqCredPisCofins->text() != c.pcCred) edtAliqCredPisCofins->setText(c.pcCred);
    if (EdtVlatacado->text() != c.PA) EdtVlatacado->setText(c.PA);
}

bool TFrmCdProduto::AplicaPrecoVarejo()
{
    return executaComposicao([](TComposicaoPreco& c) { c.AplicaPrecoVarejo(); });
}
bool TFrmCdProduto::AplicaPrecoAtacadoNovo()
{
    return executaComposicao([](TComposicaoPreco& c) { c.AplicaPrecoAtacadoNovo(); });
}
bool TFrmCdProduto::VerificaPrecoVarejo()
{
    return executaComposicao([](TComposicaoPreco& c) { c.VerificaPrecoVarejo(); });
}
bool TFrmCdProduto::detalharImpostosFederais()
{
    return executaComposicao([](TComposicaoPreco& c) { c.detalharImpostosFederais(); });
}

bool TFrmCdProduto::EdtValCompraExit()
{
    const bool ok = executaComposicao([](TComposicaoPreco& c) { c.C = c.NormalizaPreco(c.C); });
    return ok && CalculaComposicaoPreco();
}
bool TFrmCdProduto::EdtValorExit() { return AplicaPrecoVarejo(); }
bool TFrmCdProduto::edtValorNovoExit()
{
    return executaComposicao([](TComposicaoPreco& c) { c.EntradaPrecoVarejoNovo(); });
}
bool TFrmCdProduto::EdtVlatacadoExit()
{
    return executaComposicao([](TComposicaoPreco& c) { c.EntradaPrecoAtacado(); });
}
bool TFrmCdProduto::edtVlAtacadoNovoExit()
{
    if (!AplicaPrecoAtacadoNovo()) return false;
    if (BtnMdSalvar->isEnabled()) BtnMdSalvar->setFocus();
    return true;
}

bool TFrmCdProduto::EdtMarkupExit()
{
    if (!normalizaCampoPreco(EdtMarkup, 2)) return false;
    return executaComposicao([](TComposicaoPreco& c) { c.EntradaMarkupVarejo(); });
}
bool TFrmCdProduto::EdtMarkup_AExit()
{
    if (!normalizaCampoPreco(EdtMarkup_A, 2)) return false;
    return executaComposicao([](TComposicaoPreco& c) { c.EntradaMarkupAtacado(); });
}

bool TFrmCdProduto::EdtMargemExit()
{
    return normalizaCampoPreco(EdtMargem, 2) && CalculaComposicaoPreco() && VerificaPrecoVarejo();
}
bool TFrmCdProduto::EdtMargem_AExit()
{
    if (!normalizaCampoPreco(EdtMargem_A, 2)) return false;
    // the wholesale margin follows the retail price there
    if (gAtacadoPeloVarejo == u"S") return true;
    return CalculaComposicaoPreco() && VerificaPrecoVarejo();
}

bool TFrmCdProduto::EdtOutrosImpostosExit()
{
    return normalizaCampoPreco(EdtOutrosImpostos, 2) && CalculaComposicaoPreco();
}

bool TFrmCdProduto::EdtQtdRealExit() { return normalizaCampoPreco(EdtQtdReal, 3); }
bool TFrmCdProduto::EdtQtdContabilExit() { return normalizaCampoPreco(EdtQtdContabil, 3); }

void TFrmCdProduto::btnImpFederaisClick()
{
    const auto numero = [](const QLineEdit* e) {
        Moeda v;
        return Moeda::tentaTexto(e->text(), &v) ? v : Moeda();
    };
    const Moeda varejo = numero(gInformarRemarcacao ? edtValorNovo : EdtValor);
    const Moeda atacado = numero(gInformarRemarcacao ? edtVlAtacadoNovo : EdtVlatacado);
    const Moeda federais = numero(EdtOutrosImpostos) - Moeda::deDouble(Desc_Federal);
    // the detail only informs: a failure to build or show it shows nothing
    try {
        TFormConsultaImpFederais d(nullptr, edtcdclass->text(), numero(EdtValCompra), varejo, atacado, federais);
        Dialogos::executa(&d);
    } catch (...) {
    }
}
