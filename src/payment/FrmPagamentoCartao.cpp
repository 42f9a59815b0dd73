/*
 * Builds the card payment dialog and turns its fields into one TCartao added to the payment it was
 * given. Choosing an administrator reloads the card list, and the kind of payment decides whether
 * the number of instalments can be chosen. The POS button then checks the fields in turn, looks up
 * the rate and term, generates the instalments and stores the card. Nothing reaches the payment
 * before all checks pass. The database date, read once on opening, serves both the transaction and
 * its instalments.
 */
#include "payment/FrmPagamentoCartao.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/DataModulo.h"
#include "core/FuncoesTexto.h"
#include "core/RelogioServidor.h"
#include "core/RotinasTela.h"
#include "payment/ControlesPagamento.h"
#include "payment/PagamentoComposto.h"
#include "platform/Consulta.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace ControlesPagamento;

namespace {

// The payment kinds in list order, with the transaction type each stands for.
const char* const tiposPagamentoCartao[][2] = {
    {"Crédito Vencimento", "10"}, {"Débito", "20"}, {"Parc. Loja", "11"}, {"Parc. ADM", "12"}};

// A list item "NAME | code" split in its two parts, trimmed.
QString parteItemCartao(const QString& item, int parte)
{
    // For "NAME | 12", part 0 gives "NAME" and part 1 gives "12". Text without a bar has an empty
    // part 1, which toInt() turns into 0.
    return item.section(u'|', parte, parte).trimmed();
}

void recusaCombo(QComboBox* combo, const QString& texto, QWidget* pai)
{
    Mensagem::atencao(texto, pai);
    combo->setFocus(Qt::OtherFocusReason);
}

QComboBox* listaCartao(QWidget* pai, const char* nome)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

}  // namespace

TfrmPagamentoCartao::TfrmPagamentoCartao(QWidget* pai, TPagamentoComposto& pagamento)
    : QDialog(pai), m_pagamento(pagamento)
{
    setObjectName(QStringLiteral("frmPagamentoCartao"));
    setWindowTitle(QStringLiteral("Pagamento com Cartão"));

    edtValor = campoValor(this, QStringLiteral("edtValor"), false);
    // unlike the other amount fields: no minus, the point kept, no beep
    InstalaFiltroTecla(edtValor, FiltroTecla::ValorSilencioso);
    cbxAdm = listaCartao(this, "cbxAdm");
    cbxAdm->setToolTip(QStringLiteral("Nome da administradora do cartão"));
    cbxCartao = listaCartao(this, "cbxCartao");
    cbxTipoPagamento = listaCartao(this, "cbxTipoPagamento");
    // The rows follow the order of tiposPagamentoCartao: btnPOSClick uses the row as an index into
    // it, and cbxTipoPagamentoChange tests for row 2. Reordering the table means changing that
    // test too.
    for (const auto& t : tiposPagamentoCartao) cbxTipoPagamento->addItem(QString::fromUtf8(t[0]));
    // No kind is preselected, so the user has to choose one before POS accepts the card.
    cbxTipoPagamento->setCurrentIndex(-1);
    cbxNumParcelas = listaCartao(this, "cbxNumParcelas");
    // Row 0 is "1" and row 19 is "20", so a selected row is one less than the number of
    // instalments.
    for (int i = 1; i <= 20; ++i) cbxNumParcelas->addItem(QString::number(i));
    cbxNumParcelas->setCurrentIndex(0);
    cbxNumParcelas->setEnabled(false);
    EdtAutorizacao = new QLineEdit(this);
    EdtAutorizacao->setObjectName(QStringLiteral("EdtAutorizacao"));
    EdtAutorizacao->setMaxLength(10);
    EdtAutorizacao->setToolTip(QStringLiteral("Número da autorização. Obrigatório no XML em alguns estados."));
    InstalaFiltroTecla(EdtAutorizacao, FiltroTecla::Valor);

    btnPOS = new BotaoPagamento(QStringLiteral("btnPOS"), QStringLiteral("F2 POS"), this);
    btnPOS->setToolTip(QStringLiteral("Efetivar a venda com cartão atravéz de POS"));
    btnTEF = new BotaoPagamento(QStringLiteral("btnTEF"), QStringLiteral("F3 TEF..."), this);
    btnTEF->setToolTip(QStringLiteral("Efetivar o pagamento com cartão atravéz de TEF"));
    btnTefBanese = new BotaoPagamento(QStringLiteral("btnTefBanese"), QStringLiteral("F7 TEF Banse"), this);
    btnTefBanese->setToolTip(
        QStringLiteral("Apeas para quem tem o módulo TEF do Banese instalado separadamente."));
    btnCancelar = new BotaoPagamento(QStringLiteral("btnCancelar"), QStringLiteral("F4 Cancelar"), this);
    for (BotaoPagamento* b : {btnPOS, btnTEF, btnTefBanese}) b->setEnabled(false);
    lblMensagem = new QLabel(this);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));

    auto* campos = new QGridLayout;
    // Puts the label on the given row and its field on the row below, which is why the calls use
    // rows 0, 2 and 4.
    const auto rotulo = [this, campos](const char* texto, QWidget* campo, int linha, int coluna) {
        auto* l = new QLabel(QString::fromUtf8(texto), this);
        l->setBuddy(campo);
        campos->addWidget(l, linha, coluna);
        campos->addWidget(campo, linha + 1, coluna);
    };
    rotulo("Valor", edtValor, 0, 0);
    rotulo("Administradora|Cód.", cbxAdm, 0, 1);
    rotulo("Bandeira | Código", cbxCartao, 2, 0);
    rotulo("Tipo de pagamento", cbxTipoPagamento, 2, 1);
    rotulo("Nº de parcelas", cbxNumParcelas, 4, 0);
    rotulo("Código Autorização", EdtAutorizacao, 4, 1);
    auto* botoes = new QHBoxLayout;
    for (BotaoPagamento* b : {btnPOS, btnTEF, btnTefBanese, btnCancelar}) botoes->addWidget(b);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(campos);
    principal->addWidget(lblMensagem);
    principal->addLayout(botoes);

    // each item clicks its button only while the button is enabled, and is
    // disabled with it
    ppmCartao = new QMenu(this);
    ppmCartao->setObjectName(QStringLiteral("ppmCartao"));
    const auto item = [this](const char* texto, const QKeySequence& atalho, BotaoPagamento* botao) {
        QAction* a = itemMenu(this, ppmCartao, QString::fromUtf8(texto), atalho);
        connect(a, &QAction::triggered, botao, [botao] {
            if (botao->isEnabled()) botao->click();
        });
        // Pairs the button with its menu item so that habilita can switch both together.
        m_itens.insert(botao, a);
    };
    item("Confirmar com POS", Qt::Key_F2, btnPOS);
    item("Confirmar com TEF", Qt::Key_F3, btnTEF);
    item("Cancelar", Qt::Key_F4, btnCancelar);
    item("Confirmar com TEF Banese", Qt::Key_F7, btnTefBanese);
    ligaMenuContexto(this, ppmCartao);
    // The buttons were disabled before their menu items existed; this second pass brings the items
    // into the same state.
    for (BotaoPagamento* b : {btnPOS, btnTEF, btnTefBanese}) habilita(b, false);

    connect(btnPOS, &QToolButton::clicked, this, &TfrmPagamentoCartao::btnPOSClick);
    connect(btnCancelar, &QToolButton::clicked, this, &QDialog::reject);
    // activated fires only when the user picks an entry, not when code changes the selection.
    connect(cbxTipoPagamento, &QComboBox::activated, this, [this] { cbxTipoPagamentoChange(); });
    // currentIndexChanged also fires on changes made by code, so filling this list has to block
    // its signals.
    connect(cbxAdm, &QComboBox::currentIndexChanged, this, [this] { carregarCartoes(); });

    aplicaHabitos(this, azulClaro);
    m_dataBase = PegaDatabanco();
    // Comes last because loading the cards also switches buttons and menu items, which must
    // already exist.
    carregarAdministradoras();
}

// Use this rather than setEnabled on the button alone, or the menu item would keep its former
// state. A button without an item is accepted.
void TfrmPagamentoCartao::habilita(BotaoPagamento* botao, bool sim)
{
    botao->setEnabled(sim);
    if (QAction* a = m_itens.value(botao)) a->setEnabled(sim);
}

void TfrmPagamentoCartao::carregarAdministradoras()
{
    Consulta q(DModulo->Conexao);
    // a NULL priority first, as the shop's former server sorted it
    q.sql(QStringLiteral("SELECT P.nmPessoa, P.cdPessoa FROM admCartao A JOIN Pessoa P ON P.cdPessoa = A.cdPessoa "
                         "WHERE P.dsAtivo = 'S' "
                         "ORDER BY CASE WHEN A.Prioridade IS NULL THEN 0 ELSE 1 END, A.Prioridade, P.nmPessoa DESC"));
    // Filling an empty combo box selects its first entry, and that would load the cards in the
    // middle of the fill. With signals blocked they are loaded once, by the explicit call at the
    // end.
    const QSignalBlocker semCarga(cbxAdm);
    PreencheListaCampos(q, cbxAdm, 2);
    for (int i = 0; i < cbxAdm->count(); ++i) cbxAdm->setItemText(i, cbxAdm->itemText(i).toUpper());
    // The first administrator in priority order is preselected; an empty list leaves no selection.
    cbxAdm->setCurrentIndex(cbxAdm->count() > 0 ? 0 : -1);
    carregarCartoes();
}

// Lists the cards of the selected administrator, whose code is taken from the text after the bar.
// Without an administrator the code is 0.
void TfrmPagamentoCartao::carregarCartoes()
{
    cbxCartao->setCurrentIndex(-1);
    Consulta q(DModulo->Conexao);
    // Inactive cards are left out, except those with a person code below 10, which are listed
    // regardless.
    q.sql(QStringLiteral("SELECT P.nmPessoa, P.cdPessoa FROM Cartao C JOIN Pessoa P ON P.cdPessoa = C.cdPessoa "
                         "WHERE (P.dsAtivo = 'S' OR P.cdPessoa < 10) AND C.idADM = :adm ORDER BY P.nmPessoa"))
        .bind(QStringLiteral(":adm"), parteItemCartao(cbxAdm->currentText(), 1).toInt());
    PreencheListaCampos(q, cbxCartao, 2);
    for (int i = 0; i < cbxCartao->count(); ++i) cbxCartao->setItemText(i, cbxCartao->itemText(i).toUpper());
    // Qt selects the first entry while an empty list is filled. Clearing it makes the user choose,
    // and btnPOSClick refuses a card left unchosen.
    cbxCartao->setCurrentIndex(-1);
    habilita(btnTEF, false);
    habilita(btnPOS, true);
}

// Only row 2, "Parc. Loja", opens the number of instalments, and it clears the selection so that a
// number must be picked. The other kinds go back to row 0, one instalment, with the list disabled.
void TfrmPagamentoCartao::cbxTipoPagamentoChange()
{
    const bool parcelaLoja = cbxTipoPagamento->currentIndex() == 2;
    cbxNumParcelas->setEnabled(parcelaLoja);
    cbxNumParcelas->setCurrentIndex(parcelaLoja ? -1 : 0);
}

// Checks run one at a time, and the first that fails shows its message and leaves the dialog open
// with nothing stored.
void TfrmPagamentoCartao::btnPOSClick()
{
    // Whether the authorisation number is mandatory depends on the configured state; the same
    // answer decides below whether it is stored.
    const bool grupoCartao = TCartao::isObrigadoGrupoCartao(gDsUf.texto());
    if (grupoCartao && EdtAutorizacao->text().trimmed().isEmpty()) {
        recusa(EdtAutorizacao, QStringLiteral("Informe o número da autorização"), this);
        return;
    }
    if (cbxCartao->currentIndex() < 0) {
        recusaCombo(cbxCartao, QStringLiteral("Informe o cartão"), this);
        return;
    }
    const int tipo = cbxTipoPagamento->currentIndex();
    if (tipo < 0) {
        recusaCombo(cbxTipoPagamento, QStringLiteral("Informe o tipo de pagamento"), this);
        return;
    }
    // Happens after "Parc. Loja" was chosen and no number picked, since that choice clears the
    // list.
    if (cbxNumParcelas->currentIndex() < 0) {
        recusaCombo(cbxNumParcelas, QStringLiteral("Informe o número de parcelas"), this);
        return;
    }
    Moeda valor;
    if (!leValor(edtValor, &valor)) {
        recusa(edtValor, QStringLiteral("Valor inválido!"), this);
        return;
    }
    // The field is corrected before the message: with 50.00 left, a typed 60.00 becomes 50.00 and
    // the user must confirm again. Paying exactly what is left passes.
    if (valor > m_pagamento.valorRestante()) {
        edtValor->setText(textoSimples(m_pagamento.valorRestante()));
        recusa(edtValor, QStringLiteral("O valor é maior que o que resta a pagar!"), this);
        return;
    }
    if (valor < Moeda()) {
        edtValor->setText(textoSimples(m_pagamento.valorRestante()));
        recusa(edtValor, QStringLiteral("O valor deve ser maior ou igual a zero"), this);
        return;
    }
    // An amount of zero counts as giving up: the dialog closes as if cancelled and adds no card.
    if (valor.zero()) {
        reject();
        return;
    }

    const QSqlDatabase conexao = DModulo->Conexao;
    TCartao cartao;
    cartao.dataTransacao = m_dataBase.startOfDay();
    cartao.nomeCartaoSistema = parteItemCartao(cbxCartao->currentText(), 0);
    cartao.codigo = parteItemCartao(cbxCartao->currentText(), 1).toInt();
    cartao.valor = valor;
    // Both values come from the same table row: row 2 gives "Parc. Loja" and type "11".
    cartao.TipoPagamentoSistema = QString::fromUtf8(tiposPagamentoCartao[tipo][0]);
    cartao.tipoTransacao = QString::fromLatin1(tiposPagamentoCartao[tipo][1]);
    cartao.numeroParcelas = cbxNumParcelas->currentText().toInt();
    // The rate depends on the card, the kind of payment and the number of instalments, so those
    // three fields have to be filled first.
    cartao.taxaAdiministracao =
        TCartao::getTaxaAdministracao(conexao, cartao.codigo, cartao.TipoPagamentoSistema, cartao.numeroParcelas);
    cartao.prazoCadastro = TCartao::getQtdDiasCadastro(conexao, cartao.codigo, cartao.tipoTransacao.toInt());
    // Generated from the date read when the dialog opened, so the instalments agree with
    // dataTransacao even if midnight passes meanwhile.
    cartao.gerarParcelas(cartao.numeroParcelas, m_dataBase);
    cartao.tpIntegra = 2;
    // Where the number is not mandatory, one typed anyway is not stored.
    if (grupoCartao) cartao.cAut = EdtAutorizacao->text();
    // The payment window reads the new card from the shared payment, not from this dialog, so it
    // has to be added before the dialog closes.
    m_pagamento.cartao.adicionarCartao(cartao);
    accept();
}
