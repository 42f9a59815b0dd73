// The configuration window's field rules while the user types and moves on:
// the key filters, the normalisation of a field when it is left and the
// economic-activity look-ups. They act in every state of the window, locked
// too; a field the load fills keeps the stored text until it is left.
#include "admin/FrmConfigurar.h"

#include "core/CamposValor.h"
#include "core/FuncoesTexto.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Object names of the fields that take the Numero key filter. ligaRegras finds each widget by this
// text, so a name here must match the widget's own. The two CFOP fields get the window's own
// filter as well.
const char* const kCamposNumero[] = {
    "EdtCobranca",    "EdtCarencia",        "edtDiasOrc",         "edtQtdPrints",   "EdtQtdMaxima",
    "EdtQtdCopiaCartao", "EdtNumNota",      "EdtNumNota_SD1",     "EdtNumNota_S1",  "EdtNumNotaServico",
    "edtNumNotaConsumidor", "EdtCasasQtd",  "EdtSegundos",        "EdtCasasPreco",  "EdtGarantiaPecas",
    "EdtGarantiaServicos", "EdtRetornoLigacaoOS", "EdtCFOPD",     "EdtCFOPF"};

// Fields that take the Valor key filter. The filter sets no rule for leaving: EdtDesativar,
// EdtFone_Cont and EdtFax_Cont get none in ligaRegras, while the others listed here do.
const char* const kCamposValor[] = {
    "EdtDesconto", "EdtLimite", "EdtJuros", "EdtDesativar", "EdtOutrosImpostos", "EdtCustoFixo",
    "edtBsCalcICMS", "edtICMSAntecipado", "EdtAliqIss", "edtAliquotaIcmsSimples", "EdtVersao", "EdtIENDG",
    "EdtFone_Cont", "EdtFax_Cont"};

// The thirteen card surcharges, debit first, then one to twelve instalments.
const char* const kAcrescimosCartao[] = {
    "EdtPgDebito",    "EdtPgUmaVez",   "EdtPgDuasVezes", "EdtPgTresVezes", "EdtPgQuatroVezes",
    "EdtPgCincoVezes", "EdtPgSeisVezes", "EdtPgSeteVezes", "EdtPgOitoVezes", "EdtPgNoveVezes",
    "EdtPgDezVezes",  "EdtPgOnzeVezes", "EdtPgDozeVezes"};

}  // namespace

// Needs the widgets to exist already, since it looks each one up by name. The two CFOP installs
// must stay below the kCamposNumero loop: Qt calls the filter installed last first, and the
// first-digit check has to see the key before the digit filter.
void TFrmConfigurar::ligaRegras()
{
    for (const char* nome : kCamposNumero) InstalaFiltroTecla(campo(QString::fromLatin1(nome)), FiltroTecla::Numero);
    for (const char* nome : kCamposValor) InstalaFiltroTecla(campo(QString::fromLatin1(nome)), FiltroTecla::Valor);
    for (const char* nome : kAcrescimosCartao) {
        const QString n = QString::fromLatin1(nome);
        InstalaFiltroTecla(campo(n), FiltroTecla::Valor);
        // The lambda copies the name because n ends with each turn of the loop. The handler gets
        // the field as its argument, so one method serves all thirteen surcharges.
        aoSair(n, [this, n] { EdtPgDebitoExit(campo<QLineEdit>(n)); });
    }
    // on top of the digit filter, which sees the key after this window
    campo(QStringLiteral("EdtCFOPD"))->installEventFilter(this);
    campo(QStringLiteral("EdtCFOPF"))->installEventFilter(this);

    for (const char* nome : {"EdtLimite", "EdtDesconto", "EdtJuros"}) {
        const QString n = QString::fromLatin1(nome);
        aoSair(n, [this, n] { EdtLimiteExit(campo<QLineEdit>(n)); });
    }
    for (const char* nome : {"EdtCustoFixo", "EdtOutrosImpostos", "edtBsCalcICMS", "edtICMSAntecipado", "EdtAliqIss"}) {
        const QString n = QString::fromLatin1(nome);
        aoSair(n, [this, n] { EdtCustoFixoExit(campo<QLineEdit>(n)); });
    }
    for (const char* nome : {"EdtNumNota_SD1", "EdtNumNota_S1", "EdtNumNotaServico"}) {
        const QString n = QString::fromLatin1(nome);
        aoSair(n, [this, n] { EdtNumNota_SD1Exit(campo<QLineEdit>(n)); });
    }
    for (const char* nome : {"EdtGarantiaPecas", "EdtRetornoLigacaoOS"}) {
        const QString n = QString::fromLatin1(nome);
        aoSair(n, [this, n] { EdtGarantiaPecasExit(campo<QLineEdit>(n)); });
    }
    aoSair(QStringLiteral("EdtQtdMaxima"), [this] { EdtQtdMaximaExit(); });
    aoSair(QStringLiteral("EdtQtdCopiaCartao"), [this] { EdtQtdCopiaCartaoExit(); });
    aoSair(QStringLiteral("MaskEdit1"), [this] { MaskEdit1Exit(); });
    aoSair(QStringLiteral("edtAliquotaIcmsSimples"), [this] { edtAliquotaIcmsSimplesExit(); });
    aoSair(QStringLiteral("EdtVersao"), [this] { EdtVersaoExit(); });
    aoSair(QStringLiteral("EdtCasasQtd"), [this] { EdtCasasQtdExit(); });
    aoSair(QStringLiteral("EdtCasasPreco"), [this] { EdtCasasPrecoExit(); });
    aoSair(QStringLiteral("EdtNumNota"), [this] { EdtNumNotaExit(); });
    aoSair(QStringLiteral("edtNumNotaConsumidor"), [this] { edtNumNotaConsumidorExit(); });
    aoSair(QStringLiteral("EdtCarencia"), [this] { EdtCarenciaExit(); });
    aoSair(QStringLiteral("EdtGarantiaServicos"), [this] { EdtGarantiaServicosExit(); });
    aoSair(QStringLiteral("EdtMensagemVendedor"), [this] { EdtMensagemVendedorExit(); });
    aoSair(QStringLiteral("EdtdsObsPrevenda"), [this] { EdtMensagemVendedorExit(); });
    aoSair(QStringLiteral("EdtInscricao"), [this] { EdtInscricaoExit(); });
    aoSair(QStringLiteral("EdtIEMunicipal"), [this] { EdtIEMunicipalExit(); });
    aoSair(QStringLiteral("EdtIENDG"), [this] { EdtIENDGExit(); });

    // the activity: the user's choice or typing, not the load
    auto* cnae = campo<QComboBox>(QStringLiteral("CbxCNAe"));
    connect(cnae, &QComboBox::activated, this, [this] { CbxCNAeChange(); });
    // lineEdit() is null on a combo that is not editable, so CbxCNAe must be editable by the time
    // this runs.
    connect(cnae->lineEdit(), &QLineEdit::textEdited, this, [this] { CbxCNAeChange(); });
    aoSair(QStringLiteral("CbxCNAe"), [this] { CbxCNAeExit(); });
    // textEdited stays silent on setText, so a code written by CbxCNAeExit does not start
    // EdtcdCNAeChange. Without that the two look-ups would call each other.
    connect(campo<QLineEdit>(QStringLiteral("EdtcdCNAe")), &QLineEdit::textEdited, this,
            [this] { EdtcdCNAeChange(); });
}

// Ties an action to the moment the field loses the focus. The widget is the key in m_saidas and
// also the object filtered, which is how eventFilter finds the action again. One action is run for
// a widget, so a field needs its whole leave rule in a single call.
void TFrmConfigurar::aoSair(const QString& nome, std::function<void()> acao)
{
    QWidget* w = campo(nome);
    // an editable combo's focus is its line edit's
    if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit()) w = c->lineEdit();
    m_saidas.insert(w, std::move(acao));
    w->installEventFilter(this);
}

// Runs the leave actions and holds back refused CFOP keys. A leave action does not consume the
// event: it goes on to the base class, so the field still handles its own loss of focus. The
// isVisible test keeps the rules from running when the focus moves while the window is hidden.
bool TFrmConfigurar::eventFilter(QObject* alvo, QEvent* evento)
{
    if (evento->type() == QEvent::FocusOut && isVisible()) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
        // a box or menu opening is no leaving of the field
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
            if (const auto saida = m_saidas.constFind(alvo); saida != m_saidas.constEnd()) (*saida)();
    } else if (evento->type() == QEvent::KeyPress && teclaDoCfop(alvo, evento)) {
        return true;
    }
    return TFrmMdCadastro::eventFilter(alvo, evento);
}

// ---------------------------------------------------------------------------
// Keys

bool TFrmConfigurar::teclaDoCfop(QObject* alvo, QEvent* evento)
{
    // Settles which of the two CFOP fields got the key; for another widget the key is not held
    // back here.
    const bool dentro = alvo == campo(QStringLiteral("EdtCFOPD"));
    if (!dentro && alvo != campo(QStringLiteral("EdtCFOPF"))) return false;
    const QString texto = static_cast<QKeyEvent*>(evento)->text();
    // Arrows and function keys carry no text and pass untouched. Backspace carries one control
    // character, which is no digit, so it passes the check below.
    if (texto.size() != 1) return false;
    QChar tecla = texto.at(0);
    if (dentro)
        EdtCFOPDKeyPress(tecla);
    else
        EdtCFOPFKeyPress(tecla);
    // The handlers refuse a key by setting it to the null character. Returning true then makes
    // eventFilter swallow it, and neither the digit filter nor the field sees it.
    return tecla.isNull();
}

namespace {

// The first digit of a fiscal operation code says where the buyer is: only
// `primeiro` may start it. Other keys go on to the digit filter.
void primeiroDigitoCfop(const QLineEdit* campo, QChar& tecla, QChar primeiro)
{
    // A typed character replaces the selection, so it lands at the selection's start and not at
    // the cursor. With "5102" fully selected the cursor may stand at 4, yet a typed 6 would become
    // the first digit: the start is 0 and EdtCFOPD refuses it. At position 2 the same 6 passes.
    const int inicio = campo->hasSelectedText() ? campo->selectionStart() : campo->cursorPosition();
    if (inicio == 0 && tecla.isDigit() && tecla != primeiro) tecla = QChar();
}

}  // namespace

// Outgoing operations inside the state have codes that start with 5, those to another state codes
// that start with 6; EdtCFOPFKeyPress is the counterpart.
void TFrmConfigurar::EdtCFOPDKeyPress(QChar& Key)
{
    primeiroDigitoCfop(campo<QLineEdit>(QStringLiteral("EdtCFOPD")), Key, u'5');
}

void TFrmConfigurar::EdtCFOPFKeyPress(QChar& Key)
{
    primeiroDigitoCfop(campo<QLineEdit>(QStringLiteral("EdtCFOPF")), Key, u'6');
}

// ---------------------------------------------------------------------------
// Leaving a field

void TFrmConfigurar::saiComRegra(QLineEdit* campo, SaidaConfiguracao regra)
{
    // The one path for the leave handlers that differ just in their SaidaConfiguracao value. The
    // rule returns the text to put in the field, or no value when it refuses what was typed; then
    // this method leaves the text alone and hands the field to MostraValorInvalido.
    const std::optional<QString> texto = TextoSaidaConfiguracao(regra, campo->text());
    if (texto)
        campo->setText(*texto);
    else
        MostraValorInvalido(campo);
}

// Shared by EdtLimite, EdtDesconto and EdtJuros. They use DuasCasas, not the DuasCasasVazioZero of
// EdtCustoFixoExit, so the two handlers are not interchangeable.
void TFrmConfigurar::EdtLimiteExit(QLineEdit* Sender) { saiComRegra(Sender, SaidaConfiguracao::DuasCasas); }

void TFrmConfigurar::EdtQtdMaximaExit()
{
    // Typed under the Numero filter, but left under the same rule as the EdtCustoFixo group.
    saiComRegra(campo<QLineEdit>(QStringLiteral("EdtQtdMaxima")), SaidaConfiguracao::DuasCasasVazioZero);
}

void TFrmConfigurar::EdtQtdCopiaCartaoExit()
{
    saiComRegra(campo<QLineEdit>(QStringLiteral("EdtQtdCopiaCartao")), SaidaConfiguracao::CopiasCartao);
}

void TFrmConfigurar::MaskEdit1Exit()
{
    saiComRegra(campo<QLineEdit>(QStringLiteral("MaskEdit1")), SaidaConfiguracao::Aidf);
}

void TFrmConfigurar::EdtPgDebitoExit(QLineEdit* Sender) { saiComRegra(Sender, SaidaConfiguracao::Acrescimo); }

void TFrmConfigurar::EdtCustoFixoExit(QLineEdit* Sender) { saiComRegra(Sender, SaidaConfiguracao::DuasCasasVazioZero); }

void TFrmConfigurar::edtAliquotaIcmsSimplesExit()
{
    saiComRegra(campo<QLineEdit>(QStringLiteral("edtAliquotaIcmsSimples")), SaidaConfiguracao::NaoNegativo);
}

void TFrmConfigurar::EdtVersaoExit()
{
    saiComRegra(campo<QLineEdit>(QStringLiteral("EdtVersao")), SaidaConfiguracao::ZeroSeInvalido);
}

void TFrmConfigurar::EdtCasasQtdExit()
{
    saiComRegra(campo<QLineEdit>(QStringLiteral("EdtCasasQtd")), SaidaConfiguracao::CasasQuantidade);
}

void TFrmConfigurar::EdtCasasPrecoExit()
{
    saiComRegra(campo<QLineEdit>(QStringLiteral("EdtCasasPreco")), SaidaConfiguracao::CasasPreco);
}

void TFrmConfigurar::EdtNumNotaExit()
{
    saiComRegra(campo<QLineEdit>(QStringLiteral("EdtNumNota")), SaidaConfiguracao::SeteDigitos);
}

void TFrmConfigurar::edtNumNotaConsumidorExit()
{
    saiComRegra(campo<QLineEdit>(QStringLiteral("edtNumNotaConsumidor")), SaidaConfiguracao::SeteDigitosSemFalha);
}

void TFrmConfigurar::EdtNumNota_SD1Exit(QLineEdit* Sender) { saiComRegra(Sender, SaidaConfiguracao::CincoDigitos); }

void TFrmConfigurar::EdtCarenciaExit()
{
    saiComRegra(campo<QLineEdit>(QStringLiteral("EdtCarencia")), SaidaConfiguracao::TresDigitos);
}

void TFrmConfigurar::EdtGarantiaPecasExit(QLineEdit* Sender)
{
    // Serves EdtGarantiaPecas and EdtRetornoLigacaoOS. Just an empty field gets the default: a
    // typed "0" is not empty and stays.
    if (Sender->text().isEmpty()) Sender->setText(QStringLiteral("30"));
}

void TFrmConfigurar::EdtGarantiaServicosExit()
{
    auto* garantia = campo<QLineEdit>(QStringLiteral("EdtGarantiaServicos"));
    // Kept apart from EdtGarantiaPecasExit because the default differs, 60 against 30.
    if (garantia->text().isEmpty()) garantia->setText(QStringLiteral("60"));
}

void TFrmConfigurar::EdtMensagemVendedorExit()
{
    // the pre-sale screen shows the message as it is: blanks keep its place
    auto* mensagem = campo<QLineEdit>(QStringLiteral("EdtMensagemVendedor"));
    // trimmed() works on a copy, so a message with real text keeps its leading and trailing
    // blanks. A field of two blanks counts as empty and becomes six.
    if (mensagem->text().trimmed().isEmpty()) mensagem->setText(QString(6, u' '));
}

void TFrmConfigurar::EdtInscricaoExit()
{
    auto* inscricao = campo<QLineEdit>(QStringLiteral("EdtInscricao"));
    // The field is reduced first and read back afterwards, so EdtIENDG receives the reduced text
    // and not what was typed. Writing to EdtIENDG moves no focus, so its own leave rule does not
    // run in return.
    inscricao->setText(SoNumeros(inscricao->text()));
    campo<QLineEdit>(QStringLiteral("EdtIENDG"))->setText(inscricao->text());
}

void TFrmConfigurar::EdtIEMunicipalExit()
{
    auto* inscricao = campo<QLineEdit>(QStringLiteral("EdtIEMunicipal"));
    inscricao->setText(SoNumeros(inscricao->text()));
}

void TFrmConfigurar::EdtIENDGExit()
{
    // The other half of the pair: the text is copied as it stands, and EdtInscricao goes through
    // SoNumeros when it is itself left.
    campo<QLineEdit>(QStringLiteral("EdtInscricao"))->setText(campo<QLineEdit>(QStringLiteral("EdtIENDG"))->text());
}

// ---------------------------------------------------------------------------
// The economic activity

void TFrmConfigurar::CbxCNAeExit()
{
    // Also called by CbxCNAeChange while the user types, so a half-typed description clears the
    // code until the text equals an item of the list. The database is asked just for texts the
    // list holds.
    auto* cnae = campo<QComboBox>(QStringLiteral("CbxCNAe"));
    auto* codigo = campo<QLineEdit>(QStringLiteral("EdtcdCNAe"));
    const QString descricao = cnae->currentText();
    // a text typed that the list does not hold is no activity chosen
    if (descricao.isEmpty() || cnae->findText(descricao, Qt::MatchExactly) < 0) {
        codigo->clear();
        return;
    }
    try {
        // A description without a code empties the field. If the look-up fails, the field keeps
        // the code it had.
        codigo->setText(TDAOConfiguracao::CodigoCnae(descricao).value_or(QString()));
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
}

void TFrmConfigurar::CbxCNAeChange()
{
    CbxCNAeExit();
    auto* cnae = campo<QComboBox>(QStringLiteral("CbxCNAe"));
    // The tooltip gives the whole description even where the box is too narrow for it.
    cnae->setToolTip(cnae->currentText());
}

void TFrmConfigurar::EdtcdCNAeChange()
{
    auto* cnae = campo<QComboBox>(QStringLiteral("CbxCNAe"));
    const QString codigo = campo<QLineEdit>(QStringLiteral("EdtcdCNAe"))->text();
    std::optional<QString> descricao;
    // An emptied code skips the query and falls through with no description, which deselects the
    // activity below. A failed query returns early instead and leaves the combo as it was.
    if (!codigo.isEmpty()) {
        try {
            descricao = TDAOConfiguracao::DescricaoCnae(codigo);
        } catch (const Erro& e) {
            Mensagem::erro(e.texto(), this);
            return;
        }
    }
    // No description, or one the list lacks, gives -1. A partly typed code that matches nothing
    // therefore blanks the combo until it is complete.
    const int item = descricao ? cnae->findText(*descricao, Qt::MatchExactly) : -1;
    cnae->setCurrentIndex(item);
    // Free text may stand in the combo's line edit with no item selected, so it is cleared
    // explicitly. Neither setter emits activated or textEdited, so the code being typed is not
    // overwritten by CbxCNAeChange.
    if (item < 0) cnae->setEditText(QString());
}
