// The product window's cost consultation and its two bulk maintenance
// actions: the recalculation of every listed product's costs, markups and
// margins, and the copy of the supplier state's substitution margin.
#include "products/FrmCdProduto.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/FuncoesTexto.h"
#include "core/SenhaServico.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "platform/Transacao.h"
#include "products/ComposicaoPrecoExata.h"
#include "products/DAOProdAux.h"
#include "products/FrmProdAux.h"

#include <QAction>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScopeGuard>
#include <optional>

namespace {

using ComposicaoExata::ExatoComposicao;

// The service password as typed in its box (echo hidden), cut to its first
// 10 characters; empty when the box is cancelled.
QString senhaDeServicoDigitada(QWidget* pai, const QString& titulo)
{
    QInputDialog caixa(pai);
    caixa.setObjectName(QStringLiteral("CaixaSenhaServico"));
    caixa.setWindowTitle(titulo);
    caixa.setLabelText(QStringLiteral("Entre com a senha!"));
    caixa.setInputMode(QInputDialog::TextInput);
    caixa.setTextEchoMode(QLineEdit::Password);
    caixa.setTextValue(QString());
    int resposta;
    {
        // The guard is confined to this block, so it ends as soon as the box closes.
        const SuspendeEnter enterNaCaixa;
        resposta = Dialogos::executa(&caixa);
    }
    // A cancelled box and an accepted empty one give the callers the same value.
    return resposta == QDialog::Accepted ? caixa.textValue().left(10) : QString();
}

// A figure of the price tab; an empty one is 0, any other that is no number
// raises Erro.
Moeda figuraDoCusto(const QString& texto)
{
    // Spaces alone count as empty. Within a walk over the list, the Erro from a bad figure reaches
    // percorreLista and undoes the whole run.
    const QString t = texto.trimmed();
    return t.isEmpty() ? Moeda{} : Moeda::deTexto(t);
}

// (P − acquisition − ICMS debit − federal taxes − fixed cost) × 100 ÷ P,
// rounded once to two decimals; a price of 0 has markup 0, as the price
// composition gives it.
Moeda markupDoCusto(const Moeda& preco, const Moeda& aquisicao, const Moeda& icms, const Moeda& outros,
                    const Moeda& fixo)
{
    if (preco.zero()) return {};
    const ExatoComposicao liquido = ExatoComposicao::de(preco) - ExatoComposicao::de(aquisicao)
                                  - ExatoComposicao::de(icms) - ExatoComposicao::de(outros) - ExatoComposicao::de(fixo);
    // A price of 90,00 with acquisition 50,00, ICMS 10,00, federal taxes 5,00 and fixed cost 5,00
    // leaves 20,00, and 20 x 100 / 90 gives 22,22. Costs above the price give a negative markup.
    return (liquido * ExatoComposicao::inteiro(100) / ExatoComposicao::de(preco)).arredonda(2);
}

// Turns a percentage margin into money on the given cost, to three decimals: 30 on 12,35 is 3,705.
// The product is rounded once, at the end.
QString margemEmReais(const Moeda& margem, const Moeda& custo)
{
    return FormataValor(3, (ExatoComposicao::de(margem) * ExatoComposicao::de(custo)).cento().arredonda(3));
}

}  // namespace

// Both buttons are created hidden. The menu actions reach the same work by calling the click
// handlers directly, after their own password check.
void TFrmCdProduto::montaCusto()
{
    BitBtn2 = new QPushButton(QStringLiteral("&Markup"), PnlMoBotoes);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->hide();
    BitBtn1 = new QPushButton(QStringLiteral("&Markup"), PnlMoBotoes);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->hide();
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(CustodeMercadorias1, &QAction::triggered, this, [this] { CustodeMercadorias1Click(); });
    connect(GravaTrasf1, &QAction::triggered, this, [this] { GravaTrasf1Click(); });
    connect(ColarMVAdocadastrodeestadossomentepAutopeas1, &QAction::triggered, this,
            [this] { ColarMVAdocadastrodeestadossomentepAutopeas1Click(); });
    CustodeMercadorias1->setStatusTip(
        QStringLiteral("Abordagem mais completa do custo do produto e atribuição do preço dos concorrentes"));
    CustodeMercadorias1->setToolTip(CustodeMercadorias1->statusTip());
}

void TFrmCdProduto::CustodeMercadorias1Click()
{
    // the product window waits minimised while the consultation is open
    QWidget* moldura = qobject_cast<QMdiSubWindow*>(parentWidget());
    QWidget* janela = moldura ? moldura : this;
    janela->showMinimized();
    try {
        TFrmProdAux aux(this, valorAtual(QStringLiteral("CdFornecedor")).toInt());
        Dialogos::executa(&aux);
        aux.FormClose();
    } catch (const Erro& e) {
        // The window is restored first, so that the error does not appear over a minimised one.
        janela->showNormal();
        SuspendeEnter semEnter;
        Mensagem::erro(e.texto(), this);
    }
}

// A refused password ends the action without a message, while an Erro from the check is shown. The
// list is searched again before the recalculation starts.
void TFrmCdProduto::GravaTrasf1Click()
{
    const QString senha = senhaDeServicoDigitada(this, QStringLiteral("Somente p ser rodada uma vez"));
    try {
        if (!SenhaServico::confere(senha)) return;
    } catch (const Erro& e) {
        SuspendeEnter semEnter;
        Mensagem::erro(e.texto(), this);
        return;
    }
    RealizarPesquisa();
    BitBtn2Click();
}

void TFrmCdProduto::ColarMVAdocadastrodeestadossomentepAutopeas1Click()
{
    // Tested before the password is asked for, so other kinds of business are turned away at once.
    if (gCampo_8.texto() != u"A") {
        mensagemSimples(QStringLiteral("Disponível somente para Autopeças"));
        return;
    }
    const QString senha =
        senhaDeServicoDigitada(this, QStringLiteral("Somente p ser rodada uma vez,e somente para autopeças"));
    bool confere = false;
    try {
        // The result is kept apart from the Erro, so a check that failed to run and a wrong
        // password give different messages.
        confere = SenhaServico::confereComoDigitada(senha);
    } catch (const Erro& e) {
        SuspendeEnter semEnter;
        Mensagem::erro(e.texto(), this);
        return;
    }
    if (!confere) {
        mensagemSimples(QStringLiteral("Senha inválida!!!"));
        return;
    }
    BitBtn1Click();
}

// Runs the query, then loads each product into the window and calls porProduto, which can
// therefore read its figures from the fields. The whole walk is one transaction: an Erro at any
// product undoes the writes for the earlier ones too. Returns true only after the commit.
bool TFrmCdProduto::percorreLista(const std::function<void()>& porProduto)
{
    if (!executaConsulta()) return false;
    if (linhaAtual() < 0) {
        CarregarDadosProduto();  // says that no product was found
        return false;
    }
    lista()->primeiro();
    CarregarDadosProduto();
    // Declared outside the try so that the handler can still reach it. It is empty there if
    // opening the transaction itself failed.
    std::optional<Transacao> t;
    try {
        t.emplace(conexao());
        for (;;) {
            porProduto();
            const int antes = linhaAtual();
            lista()->proximo();
            // At the last row proximo() leaves the position unchanged, which ends the loop. The
            // test comes after porProduto, so a list of one product is still handled once.
            if (linhaAtual() == antes) break;
            CarregarDadosProduto();
        }
        t->commit();
    } catch (const Erro&) {
        // rolled back before the cancel reloads the product shown
        if (t) t->rollback();
        {
            SuspendeEnter semEnter;
            Mensagem::erro(QStringLiteral("Inclusão cancelada"), this);
        }
        BtnMdCancelarClick();
        return false;
    }
    return true;
}

void TFrmCdProduto::BitBtn2Click()
{
    const QSqlDatabase db = conexao();
    try {
        // This step has its own transaction, committed before the walk, so a later rollback of the
        // walk does not undo it.
        Transacao t(db);
        TDAOProdAux::normalizaPrecosBase(db);
        t.commit();
    } catch (const Erro&) {
        // the walk goes on over the prices as they are
    }
    // The inputs are the texts the load has just put on the tab, and the results go both to the
    // tab and to the database.
    percorreLista([this, db] {
        const Moeda custoV = figuraDoCusto(LblCustoFinal->text());
        const Moeda custoA = figuraDoCusto(LblCustoFinal_A->text());
        const Moeda margemV = figuraDoCusto(EdtMargem->text());
        const Moeda margemA = figuraDoCusto(EdtMargem_A->text());
        const Moeda aquisicao = figuraDoCusto(LblAquisicao->text());
        LblMargem->setText(margemEmReais(margemV, custoV));
        LblMargem_A->setText(margemEmReais(margemA, custoA));
        // under Simples Nacional no ICMS debit is taken from the price
        const bool simples = gTpEmpresa.texto() == u"S";
        // Where price changes have to be declared, the markup is measured on the new price,
        // otherwise on the current one.
        const Moeda precoV = figuraDoCusto(gInformarRemarcacao ? edtValorNovo->text() : EdtValor->text());
        const Moeda precoA = figuraDoCusto(gInformarRemarcacao ? edtVlAtacadoNovo->text() : EdtVlatacado->text());
        const Moeda markupV =
            markupDoCusto(precoV, aquisicao, simples ? Moeda{} : figuraDoCusto(LblIcmsC02->text()),
                          figuraDoCusto(LblOutrosImpostos->text()), figuraDoCusto(LblCustoFixo->text()));
        const Moeda markupA =
            markupDoCusto(precoA, aquisicao, simples ? Moeda{} : figuraDoCusto(LblIcmsC02_A->text()),
                          figuraDoCusto(LblOutrosImpostos_A->text()), figuraDoCusto(LblCustoFixo_A->text()));
        EdtMarkup->setText(FormataValor(2, markupV));
        EdtMarkup_A->setText(FormataValor(2, markupA));
        // The seven figures are passed by position and are all Moeda, so a swapped pair would
        // compile and be stored under the wrong name. Keep the order: final costs, acquisition,
        // markups, margins, retail before wholesale.
        TDAOProdAux::gravaCustos(db, valorAtual(QStringLiteral("Código")).toInt(),
                                 {custoV, custoA, aquisicao, markupV, markupA, margemV, margemA});
    });
}

void TFrmCdProduto::BitBtn1Click()
{
    const QSqlDatabase db = conexao();
    m_listaTodos = true;
    // The flag has to be up while percorreLista runs its query and walk. The guard lowers it again
    // on every way out, exceptions included.
    const auto semTodos = qScopeGuard([this] { m_listaTodos = false; });
    percorreLista([this, db] {
        // The state is the one the load has just shown for this product's supplier. The margin
        // stays a QVariant on its way to the update, so a null is not turned into 0 here.
        const QVariant mva = TDAOProdAux::mvaDoEstado(db, Edt_Uf_Forneced->text().trimmed());
        TDAOProdAux::gravaMvaRetido(db, valorAtual(QStringLiteral("Código")).toInt(), mva);
    });
}
