/*
 * Gathers what is known about one product's cost and prices into a dialog, from two sources: texts
 * copied from the open product window and lookups made through TDAOProdAux. The constructor builds
 * the fields, runs the lookups and then copies the window's texts, so the dialog is a snapshot
 * that later changes in the product window do not reach. The small editing path unlocks a fixed
 * set of fields, saves two competitor prices and the margin in one transaction, and locks the
 * fields again.
 */
#include "products/FrmProdAux.h"

#include "core/CamposValor.h"
#include "core/FuncoesTexto.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "platform/Transacao.h"
#include "products/DAOProdAux.h"
#include "products/FrmCdProduto.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Fields are born read-only, and LiberarEdt lifts that just for those listed in editaveis. The
// object name repeats the member's name.
QLineEdit* campoProdAux(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    return e;
}

// Used for the current prices handed to the lookups: an empty or malformed text in the product
// window then counts as zero and does not stop the dialog from opening.
Moeda moedaOuZeroProdAux(const QString& texto)
{
    Moeda v;
    return Moeda::tentaTexto(texto.trimmed(), &v) ? v : Moeda{};
}

// An empty moment is the earliest of all.
bool posteriorProdAux(const QDateTime& a, const QDateTime& b)
{
    // This test comes first so that two empty moments do not count as one being later. Equal
    // moments give false as well, which decides the tie between retail and wholesale in
    // FormCreate.
    if (!a.isValid()) return false;
    if (!b.isValid()) return true;
    return a > b;
}

// Purchases and sales are taken by their day alone, while a price change also has a time. Starting
// the day at midnight lets a change made at 14:30 on the day of a purchase count as later than
// that purchase.
QDateTime inicioDoDiaProdAux(const QDate& d) { return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime(); }

QString textoDataProdAux(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

}  // namespace

// The product window must exist here, as its connection is taken in the initialiser list, and must
// outlive the dialog, since FormClose still uses it. The fields have to be built before FormCreate
// and FormShow write into them.
TFrmProdAux::TFrmProdAux(TFrmCdProduto* produto, int cdFornecedor, QWidget* pai)
    : QDialog(pai), m_produto(produto), m_db(produto->conexao()), m_cdFornecedor(cdFornecedor)
{
    setObjectName(QStringLiteral("FrmProdAux"));
    setWindowTitle(QStringLiteral("Consulta do Custo do Produto"));
    monta();
    FormCreate();
    FormShow();
}

void TFrmProdAux::monta()
{
    auto* raiz = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Formulário de consulta do custo do produto"), this);
    titulo->setObjectName(QStringLiteral("PnlTitulo"));
    titulo->setAlignment(Qt::AlignCenter);
    raiz->addWidget(titulo);

    // Places a caption in column c and its edit in c + 1, so neighbouring pairs in a row start two
    // columns apart.
    const auto par = [](QGridLayout* g, int l, int c, const QString& rotulo, QLineEdit* e) {
        g->addWidget(new QLabel(rotulo), l, c);
        g->addWidget(e, l, c + 1);
    };

    auto* forn = new QGroupBox(QStringLiteral("Fornecedor"), this);
    auto* gf = new QGridLayout(forn);
    // Holds the supplier's code, which FormShow writes, without showing it.
    LbcdForn = new QLabel(forn);
    LbcdForn->setObjectName(QStringLiteral("LbcdForn"));
    LbcdForn->hide();
    EditnmForn = campoProdAux(forn, "EditnmForn");
    EdtufFon = campoProdAux(forn, "EdtufFon");
    EdtEndForn = campoProdAux(forn, "EdtEndForn");
    EdtCidForn = campoProdAux(forn, "EdtCidForn");
    EdtCep = campoProdAux(forn, "EdtCep");
    par(gf, 0, 0, QStringLiteral("Fornecedor"), EditnmForn);
    par(gf, 0, 2, QStringLiteral("UF"), EdtufFon);
    par(gf, 1, 0, QStringLiteral("Endereço"), EdtEndForn);
    par(gf, 1, 2, QStringLiteral("Cidade"), EdtCidForn);
    par(gf, 2, 0, QStringLiteral("C.E.P"), EdtCep);
    gf->addWidget(LbcdForn, 2, 2);
    raiz->addWidget(forn);

    auto* prod = new QGroupBox(QStringLiteral("Produto"), this);
    auto* gp = new QGridLayout(prod);
    EdtnmProd = campoProdAux(prod, "EdtnmProd");
    EdtcdProd = campoProdAux(prod, "EdtcdProd");
    EdtRef = campoProdAux(prod, "EdtRef");
    par(gp, 0, 0, QStringLiteral("Descrição do Produto"), EdtnmProd);
    par(gp, 0, 2, QStringLiteral("Código"), EdtcdProd);
    par(gp, 0, 4, QStringLiteral("Referência"), EdtRef);
    raiz->addWidget(prod);

    auto* valores = new QGroupBox(QStringLiteral("VALORES"), this);
    auto* gv = new QGridLayout(valores);
    EdtPrCAta = campoProdAux(valores, "EdtPrCAta");
    EdtDesAta = campoProdAux(valores, "EdtDesAta");
    EdtFreteAta = campoProdAux(valores, "EdtFreteAta");
    EdtICMSEnAta = campoProdAux(valores, "EdtICMSEnAta");
    par(gv, 0, 0, QStringLiteral("Preço de Compra"), EdtPrCAta);
    par(gv, 1, 0, QStringLiteral("Desconto"), EdtDesAta);
    par(gv, 2, 0, QStringLiteral("Frete"), EdtFreteAta);
    par(gv, 3, 0, QStringLiteral("ICMS Crédito"), EdtICMSEnAta);
    gv->addWidget(new QLabel(QStringLiteral("Atacado")), 4, 1);
    gv->addWidget(new QLabel(QStringLiteral("Varejo")), 4, 2);
    // The pointers are taken by reference because this creates the edits and stores them in the
    // members. The wholesale edit goes in column 1 and the retail one in column 2, under the two
    // headings of row 4.
    const auto linha = [&](int l, const QString& rotulo, QLineEdit*& ata, const char* nAta, QLineEdit*& var,
                           const char* nVar) {
        ata = campoProdAux(valores, nAta);
        var = campoProdAux(valores, nVar);
        gv->addWidget(new QLabel(rotulo), l, 0);
        gv->addWidget(ata, l, 1);
        gv->addWidget(var, l, 2);
    };
    linha(5, QStringLiteral("ICMS Débito"), EdtICMSSaiAta, "EdtICMSSaiAta", EdtICMSSaiVAr, "EdtICMSSaiVAr");
    linha(6, QStringLiteral("IPI"), EdtIPIAta, "EdtIPIAta", EdtIPIVar, "EdtIPIVar");
    linha(7, QStringLiteral("Impostos Federais"), EdtImpFedAta, "EdtImpFedAta", EdtImpFedVar, "EdtImpFedVar");
    linha(8, QStringLiteral("Preço de Custo"), EdtPrCustAta, "EdtPrCustAta", EdtPrCustVar, "EdtPrCustVar");
    linha(9, QStringLiteral("Markup"), EdtMarkAta, "EdtMarkAta", EdtMarkVar, "EdtMarkVar");
    linha(10, QStringLiteral("PV Real"), EdtPvRealAta, "EdtPvRealAta", EdtPvRealVar, "EdtPvRealVar");
    linha(11, QStringLiteral("PV.Sugerido"), EdtPvSugAta, "EdtPvSugAta", EdtPvSugVar, "EdtPvSugVar");
    EdtUltAltPv = campoProdAux(valores, "EdtUltAltPv");
    EdtDtUltAltPV = campoProdAux(valores, "EdtDtUltAltPV");
    EdtUltAltPC = campoProdAux(valores, "EdtUltAltPC");
    EdtdtAlt = campoProdAux(valores, "EdtdtAlt");
    EdtMgTeorica = campoProdAux(valores, "EdtMgTeorica");
    EdtMgTeorica->setToolTip(
        QStringLiteral("Margem teórica, ou seja, margem em que o produto teria que ser vendido"));
    par(gv, 0, 3, QStringLiteral("Ult Alt PV"), EdtUltAltPv);
    par(gv, 1, 3, QStringLiteral("Dt Ult Alt PV"), EdtDtUltAltPV);
    par(gv, 2, 3, QStringLiteral("Ult Alt PC"), EdtUltAltPC);
    par(gv, 3, 3, QStringLiteral("Dt Ult Alt PC"), EdtdtAlt);
    par(gv, 5, 3, QStringLiteral("Margem Teórica %"), EdtMgTeorica);
    raiz->addWidget(valores);

    auto* conc = new QGroupBox(QStringLiteral("Preços da Concorrência"), this);
    auto* gc = new QGridLayout(conc);
    EdtNmConc1 = campoProdAux(conc, "EdtNmConc1");
    EdtpvCon1 = campoProdAux(conc, "EdtpvCon1");
    EdtNmConc2 = campoProdAux(conc, "EdtNmConc2");
    EdtpvCon2 = campoProdAux(conc, "EdtpvCon2");
    gc->addWidget(EdtNmConc1, 0, 0);
    gc->addWidget(EdtpvCon1, 0, 1);
    gc->addWidget(EdtNmConc2, 1, 0);
    gc->addWidget(EdtpvCon2, 1, 1);
    // FormCreate overwrites these just for the competitors it finds. With one competitor or none,
    // the unused price is still a valid number when BitBtn2Click parses it.
    EdtpvCon1->setText(QStringLiteral("0,00"));
    EdtpvCon2->setText(QStringLiteral("0,00"));
    raiz->addWidget(conc);

    auto* botoes = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("Alterar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setEnabled(false);  // nothing in this window enables it
    BitBtn2 = new QPushButton(QStringLiteral("Salvar"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setEnabled(false);
    BitBtn3 = new QPushButton(QStringLiteral("Sai&r"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    botoes->addStretch(1);
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3}) botoes->addWidget(b);
    raiz->addLayout(botoes);

    // editaveis returns the current values of the members, so this loop has to stay after the
    // creation of those fields.
    for (QLineEdit* e : editaveis()) InstalaFiltroTecla(e, FiltroTecla::Valor);
    // The other editable fields are left out on purpose of the check on leaving: two are dates,
    // which would not parse as amounts, and two are prices shown at three decimals, which it would
    // rewrite at two.
    for (QLineEdit* e : {EdtpvCon1, EdtpvCon2, EdtMgTeorica}) e->installEventFilter(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmProdAux::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFrmProdAux::BitBtn2Click);
    // Leaving by this button does not run FormClose; the opener calls that after the dialog has
    // ended.
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::close);
}

// The single list of fields that locking, unlocking and the key filter work on. A new editable
// field has to be added here to take part in all three.
QList<QLineEdit*> TFrmProdAux::editaveis() const
{
    return {EdtUltAltPv, EdtDtUltAltPV, EdtUltAltPC, EdtdtAlt, EdtpvCon1, EdtpvCon2, EdtMgTeorica};
}

// Fills the last purchase, the last sale and the competitors. For each price it starts from the
// latest document at another price and lets a later recorded change replace both the date and the
// price.
void TFrmProdAux::FormCreate()
{
    // A code that is no number becomes 0, and the lookups then run with 0.
    const int codigo = m_produto->EdtCodProd->text().trimmed().toInt();
    const TFrmCdProduto& p = *m_produto;

    // the last purchase at another price, then a later recorded change of
    // the purchase price with the current one
    const auto compra = TDAOProdAux::ultimaCompraDiferente(m_db, codigo, moedaOuZeroProdAux(p.EdtValCompra->text()));
    EdtUltAltPC->setText(FormataValor(3, compra ? compra->preco : Moeda{}));
    // Without such a purchase the moment stays empty, so that a recorded change of any date counts
    // as later and fills the fields.
    QDateTime dtCompra = compra ? inicioDoDiaProdAux(compra->data) : QDateTime();
    EdtdtAlt->setText(compra ? textoDataProdAux(compra->data) : QString());
    const TDAOProdAux::AlteracaoPrecos alteracao = TDAOProdAux::alteracaoPreco(m_db, codigo);
    // Example: the last purchase at another price was on the 10th and a change was recorded on the
    // 15th. The fields then show the 15th and the purchase price now in the product window, not
    // the price paid on the 10th.
    if (posteriorProdAux(alteracao.compra, dtCompra)) {
        EdtdtAlt->setText(textoDataProdAux(alteracao.compra.date()));
        EdtUltAltPC->setText(p.EdtValCompra->text());
    }

    // the same for the sale, against the later of the retail and wholesale changes
    const auto venda = TDAOProdAux::ultimaVendaDiferente(m_db, codigo, moedaOuZeroProdAux(p.EdtValor->text()));
    EdtUltAltPv->setText(FormataValor(3, venda ? venda->preco : Moeda{}));
    const QDateTime dtVenda = venda ? inicioDoDiaProdAux(venda->data) : QDateTime();
    EdtDtUltAltPV->setText(venda ? textoDataProdAux(venda->data) : QString());
    // It is enough that one of the two changes is later than the sale: the later of them is then
    // later than the sale too, so the inner test need only compare them with each other.
    if (posteriorProdAux(alteracao.varejo, dtVenda) || posteriorProdAux(alteracao.atacado, dtVenda)) {
        // With the sale on the 10th, retail changed on the 12th and wholesale on the 15th, the
        // wholesale date and price are shown. When both changed at the same moment, wholesale is
        // shown as well.
        if (posteriorProdAux(alteracao.varejo, alteracao.atacado)) {
            EdtDtUltAltPV->setText(textoDataProdAux(alteracao.varejo.date()));
            EdtUltAltPv->setText(p.EdtValor->text());
        } else {
            EdtDtUltAltPV->setText(textoDataProdAux(alteracao.atacado.date()));
            EdtUltAltPv->setText(p.EdtVlatacado->text());
        }
    }

    const QList<TDAOProdAux::PrecoConcorrente> concorrentes = TDAOProdAux::concorrentes(m_db, codigo);
    // The dialog has two slots, filled in the order the lookup returns, and further competitors
    // are not shown. Each slot has its own size test, so a list of one leaves the second slot as
    // monta set it.
    if (!concorrentes.isEmpty()) {
        EdtNmConc1->setText(concorrentes[0].nome);
        EdtpvCon1->setText(FormataValor(2, concorrentes[0].preco));
    }
    if (concorrentes.size() > 1) {
        EdtNmConc2->setText(concorrentes[1].nome);
        EdtpvCon2->setText(FormataValor(2, concorrentes[1].preco));
    }
}

// Reads the margin and the supplier and copies the rest from the product window. Calling it again
// refreshes those fields, discards a margin typed but not saved, and locks the editable fields.
void TFrmProdAux::FormShow()
{
    const TFrmCdProduto& p = *m_produto;
    const QVariant margem = TDAOProdAux::margemTeorica(m_db, p.EdtCodProd->text().trimmed().toInt());
    // A margin that was not recorded shows as blank, which keeps it apart from a recorded margin
    // of 0,00.
    EdtMgTeorica->setText(margem.isNull() ? QString() : FormataValor(2, Moeda::deVariant(margem)));

    LbcdForn->setText(QString::number(m_cdFornecedor));
    const TDAOProdAux::FornecedorProduto f = TDAOProdAux::fornecedor(m_db, m_cdFornecedor);
    EditnmForn->setText(f.nome);
    EdtufFon->setText(f.uf);
    EdtEndForn->setText(f.logradouro);
    EdtCidForn->setText(f.cidade);
    EdtCep->setText(f.cep);
    EdtnmProd->setText(p.EdtDescricao->text());
    EdtcdProd->setText(p.EdtCodProd->text());
    EdtRef->setText(p.EdtReferencia->text());

    // the sources as the price tab shows them ("ICMS Crédito" and "IPI" read
    // the fields the shop has always seen there)
    const std::initializer_list<std::pair<QLineEdit*, QString>> copias = {
        {EdtPrCAta, p.EdtValCompra->text()},        {EdtFreteAta, p.EdtFrete->text()},
        {EdtICMSEnAta, p.EdtIpi->text()},           {EdtICMSSaiAta, p.LblIcmsC02_A->text()},
        {EdtICMSSaiVAr, p.LblIcmsC02->text()},      {EdtIPIAta, p.LblIpi->text()},
        {EdtIPIVar, p.LblCompraIpi->text()},        {EdtImpFedAta, p.LblOutrosImpostos_A->text()},
        {EdtImpFedVar, p.LblOutrosImpostos->text()}, {EdtPrCustAta, p.LblCustoFinal_A->text()},
        {EdtPrCustVar, p.LblCustoFinal->text()},    {EdtMarkAta, p.EdtMarkup_A->text()},
        {EdtMarkVar, p.EdtMarkup->text()},          {EdtPvRealAta, p.EdtVlatacado->text()},
        {EdtPvRealVar, p.EdtValor->text()},         {EdtPvSugAta, p.LblPrecoSugerido_A->text()},
        {EdtPvSugVar, p.LblPrecoSugerido->text()}};
    // The texts are copied as they stand, with no parsing or recalculation, so the figures match
    // the price tab to the last digit, and an empty source gives an empty field.
    for (const auto& [campo, texto] : copias) campo->setText(texto);
    EdtDesAta->clear();
    TravarEdt();
}

void TFrmProdAux::FormClose()
{
    // Inside an MDI area the product window is wrapped in a QMdiSubWindow, and it is the wrapper
    // that gets minimised or maximised. Restoring the inner widget would not bring it back, so
    // that one is used just when there is no wrapper.
    QWidget* alvo = qobject_cast<QMdiSubWindow*>(m_produto->parentWidget());
    (alvo ? alvo : m_produto)->showNormal();
    TravarEdt();
}

void TFrmProdAux::LiberarEdt()
{
    for (QLineEdit* e : editaveis()) e->setReadOnly(false);
}

void TFrmProdAux::TravarEdt()
{
    for (QLineEdit* e : editaveis()) e->setReadOnly(true);
}

// Opens the editing path: the fields are unlocked before the focus moves, so the first
// competitor's price can be typed over at once.
void TFrmProdAux::BitBtn1Click()
{
    LiberarEdt();
    BitBtn2->setEnabled(true);
    EdtpvCon1->setFocus();
}

// Saves the two prices and the margin, then closes the editing path whether or not the save
// worked. To try again the user has to start from Alterar.
void TFrmProdAux::BitBtn2Click()
{
    try {
        // All three texts are parsed before the transaction starts, so a text that raises an Erro
        // is reported without anything having been written.
        const Moeda pv1 = Moeda::deTexto(EdtpvCon1->text());
        const Moeda pv2 = Moeda::deTexto(EdtpvCon2->text());
        const Moeda margem = Moeda::deTexto(EdtMgTeorica->text());
        Transacao t(m_db);
        // The product code comes from this dialog's own copy, so the save goes to the product on
        // display even if the product window has moved to another. The prices go in slot order,
        // the first competitor's before the second's.
        TDAOProdAux::gravaConcorrencia(m_db, EdtcdProd->text().trimmed().toInt(), pv1, pv2, margem);
        t.commit();
    } catch (const Erro& e) {
        // Locking comes before the message because the message takes the focus: eventFilter
        // ignores a read-only field, so no second warning about an invalid value can appear on top
        // of this one.
        BitBtn2->setEnabled(false);
        TravarEdt();
        SuspendeEnter semEnter;
        Mensagem::erro(QStringLiteral("Não foi possivel realizar a Operação ,Motivo") + e.texto(), this);
        return;
    }
    TravarEdt();
    BitBtn2->setEnabled(false);
    // Declared before the message and alive until the end of the method, so it is in force for as
    // long as the message is open.
    SuspendeEnter semEnter;
    Mensagem::informacao(QStringLiteral("Operação realizada com Suicesso !"), this);
}

bool TFrmProdAux::eventFilter(QObject* alvo, QEvent* evento)
{
    auto* campo = qobject_cast<QLineEdit*>(alvo);
    // Fields are checked just while they can be edited and the dialog is visible, so focus lost
    // because the dialog is being hidden does not raise a warning.
    if (campo && evento->type() == QEvent::FocusOut && !campo->isReadOnly() && isVisible()) {
        Moeda v;
        if (Moeda::tentaTexto(campo->text().trimmed(), &v)) campo->setText(FormataValor(2, v));
        else MostraValorInvalido(campo);
    }
    // The event is passed on in both cases, as the edit still needs its own focus-out handling.
    return QDialog::eventFilter(alvo, evento);
}
