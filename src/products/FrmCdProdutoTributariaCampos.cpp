// The tax fields of the product window typed by hand: the four CFOPs, the
// Anvisa code, and the purchase-side rates of the price tab that enter the
// acquisition cost.
#include "products/FrmCdProduto.h"

#include "core/CamposValor.h"
#include "core/ConfiguracaoSnapshot.h"
#include "core/FuncoesTexto.h"
#include "core/SaidaCampo.h"
#include "platform/Mensagens.h"
#include "products/NEGCFOP.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>
#include <functional>

namespace {

// A CFOP starts with the digit of its kind of operation: while the caret
// stands at the start of the field no other key is taken.
class PrimeiroDigitoCFOP : public QObject {
public:
    // The field is both the parent and the object watched, so the filter cannot outlive the
    // pointer it keeps.
    PrimeiroDigitoCFOP(QLineEdit* campo, QChar primeiro) : QObject(campo), m_campo(campo), m_primeiro(primeiro) {}

protected:
    bool eventFilter(QObject* o, QEvent* ev) override
    {
        if (o != m_campo || ev->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<QKeyEvent*>(ev);
        if (k->text().isEmpty() || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Tab) return false;
        // A typed key replaces the selection, so the start of the selection counts, not the caret.
        // With 5102 fully selected the caret may be at 4, but the new text begins at 0 and only
        // the first digit is taken.
        const int inicio = m_campo->hasSelectedText() ? m_campo->selectionStart() : m_campo->cursorPosition();
        return inicio == 0 && k->text() != QString(m_primeiro);
    }

private:
    QLineEdit* m_campo;
    QChar m_primeiro;
};

// Reads the colour from the window and not from the field, whose own Base this function
// overwrites; asking for Base again therefore brings the normal background back.
void fundoCampoTributaria(QLineEdit* campo, QPalette::ColorRole papel)
{
    QPalette cores = campo->palette();
    cores.setColor(QPalette::Base, campo->window()->palette().color(papel));
    campo->setPalette(cores);
}

// While a refused field takes the focus back, the field the user had gone
// to is left without its own check: two refused fields would otherwise pass
// the focus and their messages back and forth for ever.
bool devolvendoFocoTributaria = false;

// After the focus has settled where the exit was taking it.
void devolveFocoTributaria(QLineEdit* campo, bool seleciona)
{
    // The field may be destroyed before the timer fires; the QPointer then turns null and nothing
    // is done.
    QPointer<QLineEdit> volta(campo);
    // A zero timer runs once control is back in the event loop. Calling setFocus directly would
    // act in the middle of the focus change that is still going on.
    QTimer::singleShot(0, campo, [volta, seleciona] {
        if (!volta) return;
        // The flag needs to be up only during setFocus, because the field losing the focus gets
        // its focus-out event inside that call.
        devolvendoFocoTributaria = true;
        volta->setFocus(Qt::OtherFocusReason);
        devolvendoFocoTributaria = false;
        if (seleciona) volta->selectAll();
    });
}

// The exit of a field typed by hand, unless the focus is being given back.
void saidaTributaria(QWidget* campo, std::function<void()> acao)
{
    // The flag is read at the moment of each exit, not when the handler is attached, so one
    // attachment serves both cases.
    AoSairDoCampo(campo, [acao = std::move(acao)] {
        if (!devolvendoFocoTributaria) acao();
    });
}

}  // namespace

void TFrmCdProduto::ligaCamposTributaria()
{
    const std::initializer_list<std::pair<QLineEdit*, char16_t>> cfops = {
        {EdtCFOPD, u'5'}, {EdtCFOPF, u'6'}, {edtCFOPentradaD, u'1'}, {edtCFOPentradaF, u'2'}};
    // Two filters share the work: one keeps the field to digits, the other fixes the first digit,
    // 5 or 6 for sales and 1 or 2 for purchases, inside and outside the state.
    for (const auto& [campo, primeiro] : cfops) {
        InstalaFiltroTecla(campo, FiltroTecla::Numero);
        campo->installEventFilter(new PrimeiroDigitoCFOP(campo, QChar(primeiro)));
    }
    EdtCFOPD->setToolTip(QStringLiteral("CFOP para nota fiscal de venda cliente do MESMO estado."));
    EdtCFOPF->setToolTip(QStringLiteral("CFOP para nota fiscal de venda cliente de OUTRO estado."));
    edtCFOPentradaD->setToolTip(QStringLiteral("CFOP para nota fiscal de entrada fornecedor do MESMO estado."));
    edtCFOPentradaF->setToolTip(QStringLiteral("CFOP para nota fiscal de entrada fornecedor de OUTRO estado."));
    saidaTributaria(EdtCFOPD, [this] { EdtCFOPDExit(); });
    saidaTributaria(EdtCFOPF, [this] { EdtCFOPFExit(); });
    saidaTributaria(edtCFOPentradaD, [this] { edtCFOPentradaDExit(); });
    saidaTributaria(edtCFOPentradaF, [this] { edtCFOPentradaFExit(); });

    // The digit filter keeps letters from being typed, so the word ISENTO gets here through the
    // check box, which sets the text by code.
    InstalaFiltroTecla(EdtAnvisa, FiltroTecla::Numero);
    saidaTributaria(EdtAnvisa, [this] { EdtAnvisaExit(); });
    // clicked fires for the user's click but not for setChecked, so code that ticks the box has to
    // call chkAnvisaClick itself if the field is to follow.
    connect(chkAnvisa, &QCheckBox::clicked, this, [this] { chkAnvisaClick(); });

    for (QLineEdit* e : {EdtIpi, EdtIcms, EdtFrete, EdtRedIcmComp, edtDistRed, edtAliqCredPisCofins, edtANP})
        InstalaFiltroTecla(e, FiltroTecla::Valor);
    EdtIpi->setToolTip(QStringLiteral("Aliquota de IPI de compra (%)"));
    EdtIcms->setToolTip(QStringLiteral("Alíquota de crédito de ICMS (%)"));
    EdtFrete->setToolTip(QStringLiteral("Frete pago por este produto em R$"));
    EdtRedIcmComp->setToolTip(QStringLiteral("Percentual de redução da aliquota de Icms de crédito em %"));
    edtAliqCredPisCofins->setToolTip(QStringLiteral(
        "Alíquota de crédito do PIS + COFINS (%). Permitido somente para o regime de Lucro Real."));
    saidaTributaria(EdtIpi, [this] { EdtIpiExit(); });
    saidaTributaria(EdtIcms, [this] { EdtIcmsExit(); });
    saidaTributaria(EdtFrete, [this] { EdtFreteExit(); });
    // the credit rate's exit is the ICMS rate's
    saidaTributaria(edtAliqCredPisCofins, [this] { EdtIcmsExit(); });
    saidaTributaria(EdtRedIcmComp, [this] { EdtRedIcmCompExit(); });
    saidaTributaria(edtDistRed, [this] { edtDistRedExit(); });
}

// An empty CFOP is accepted. An unknown one stays in the field, which takes the focus back with
// the text selected, so that the next key replaces it.
void TFrmCdProduto::saidaCFOP(QLineEdit* campo)
{
    const QString cfop = campo->text();
    if (cfop.isEmpty() || TNEGCFOP::existe(cfop)) return;
    {
        // The inner block ends the suspension as soon as the message is closed, before the focus
        // is sent back.
        SuspendeEnter semEnter;
        Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("CFOP não cadastrado"), Mensagem::Icone::Aviso,
                         QMessageBox::Ok, QMessageBox::NoButton, this);
    }
    devolveFocoTributaria(campo, true);
}

void TFrmCdProduto::EdtCFOPDExit() { saidaCFOP(EdtCFOPD); }
void TFrmCdProduto::EdtCFOPFExit() { saidaCFOP(EdtCFOPF); }
void TFrmCdProduto::edtCFOPentradaDExit() { saidaCFOP(edtCFOPentradaD); }
void TFrmCdProduto::edtCFOPentradaFExit() { saidaCFOP(edtCFOPentradaF); }

void TFrmCdProduto::EdtAnvisaExit()
{
    const QString codigo = EdtAnvisa->text();
    // Neither an empty field nor the exemption word may be padded; a shorter code is filled with
    // zeros on the left up to 13, so 123456789 becomes 0000123456789.
    if (codigo.isEmpty() || codigo == u"ISENTO") return;
    EdtAnvisa->setText(CompletaZerosEsquerda(codigo, 13));
}

void TFrmCdProduto::chkAnvisaClick()
{
    // Ticking overwrites any code already typed, and the read-only field then shows the exemption
    // with the tooltip background.
    if (chkAnvisa->isChecked()) {
        EdtAnvisa->setText(QStringLiteral("ISENTO"));
        EdtAnvisa->setReadOnly(true);
        fundoCampoTributaria(EdtAnvisa, QPalette::ToolTipBase);
        return;
    }
    EdtAnvisa->setReadOnly(false);
    fundoCampoTributaria(EdtAnvisa, QPalette::Base);
    // Only the exemption word is cleared; a real code in the field survives the unticking.
    if (EdtAnvisa->text() == u"ISENTO") EdtAnvisa->clear();
}

// Shared exit of the purchase rates. Text that cannot be read as a value stays as typed, the field
// takes the focus back and nothing is recomputed; otherwise the text is rewritten in its normal
// form first, so the composition reads that one.
void TFrmCdProduto::saidaTaxaCompra(QLineEdit* campo, bool recalcula)
{
    const auto texto = TextoSaidaValor(RegraSaidaValor::Cadastro, campo->text());
    if (!texto) {
        {
            SuspendeEnter semEnter;
            Mensagem::erro(QStringLiteral("Valor inválido!"), this);
        }
        devolveFocoTributaria(campo, false);
        return;
    }
    campo->setText(*texto);
    if (recalcula) CalculaComposicaoPreco();
}

void TFrmCdProduto::EdtIpiExit() { saidaTaxaCompra(EdtIpi, true); }
void TFrmCdProduto::EdtIcmsExit() { saidaTaxaCompra(EdtIcms, true); }
void TFrmCdProduto::EdtFreteExit() { saidaTaxaCompra(EdtFrete, true); }
// This reduction is only tidied up; its exit does not recompute the price.
void TFrmCdProduto::edtDistRedExit() { saidaTaxaCompra(edtDistRed, false); }

void TFrmCdProduto::EdtRedIcmCompExit()
{
    const double reducao = NumeroDigitado(EdtRedIcmComp->text());
    EdtRedIcmComp->setText(FormataValor(2, reducao));
    // Both ends are allowed: 0 and 100 pass, while 150 is reported, replaced by 0,00 and given the
    // focus back. The price is not recomputed on that path.
    if (reducao < 0 || reducao > 100) {
        mensagemSimples(QStringLiteral("Valor não valido. Digite um valor entre 0 e 100!"));
        EdtRedIcmComp->setText(QStringLiteral("0,00"));
        devolveFocoTributaria(EdtRedIcmComp, false);
        return;
    }
    CalculaComposicaoPreco();
}

void TFrmCdProduto::cbxTipoItemChange()
{
    // The list also changes while the window is being prepared; the search is repeated only once
    // the window has been shown and the search page is in front.
    if (m_mostrado && PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroConsulta) RealizarPesquisa();
}
