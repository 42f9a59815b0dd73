// The daily closing tab of the cash window: the import of the day, the
// comparison with what the operator handed over, the closing row and the
// move of the day's carried balances into the safe.
#include "cash/FrmCaixa.h"

#include "cash/ConsultaCaixa.h"
#include "cash/FechamentoCaixa.h"
#include "core/EstadoLogin.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "platform/Transacao.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Runs the daily closing, with the controls themselves as its store: Button1Click imports the day
// and writes the amounts as text, and the later steps read them back with doCampo. An empty Edit15
// means all operators. That choice splits the work: with one operator the received amounts can be
// compared and saved as his summary, while only an import of all allows Button2Click to update the
// safe. A change of operator or day zeroes the amounts, so the import must be done again.
const QString kTodosFechamento = QStringLiteral("<Todos>");

// The text must stay readable for doCampo, which turns the balances on the labels back into
// amounts.
QString emTexto(Moeda m) { return m.formata(2, false); }

// What a closing field shows; a text that is no amount counts as zero.
Moeda doCampo(const QString& texto)
{
    Moeda m;
    return Moeda::tentaTexto(texto.trimmed(), &m) ? m : Moeda();
}
Moeda doCampo(const QLineEdit* campo) { return doCampo(campo->text()); }
Moeda doCampo(const QLabel* campo) { return doCampo(campo->text()); }

// The sign is dropped from the amount because the words carry it: 150,00 expected and 140,00
// received give "FALTA DE" and 10,00, while 160,00 received gives "SOBRA DE" and 10,00.
void mostraResultado(QLabel* resultado, QLabel* diferenca, Moeda esperado, Moeda recebido)
{
    const Moeda d = recebido - esperado;
    diferenca->setText(emTexto(d < Moeda() ? -d : d));
    // Takes away the red of an earlier difference before a match can return.
    resultado->setStyleSheet(QString());
    if (d.zero()) {
        resultado->setText(QStringLiteral("Confere"));
        return;
    }
    resultado->setText(d > Moeda() ? QStringLiteral("SOBRA DE") : QStringLiteral("FALTA DE"));
    resultado->setStyleSheet(QStringLiteral("QLabel { color: red; }"));
}

}  // namespace

// The controls must already exist, so this belongs after the tab is built. The two received fields
// also send their events through this window.
void TFrmCaixa::ligaSinaisFechamento()
{
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TFrmCaixa::ComboBox1Change);
    connect(DtData1, &QDateEdit::dateChanged, this, &TFrmCaixa::DtData1Change);
    connect(Button1, &QPushButton::clicked, this, &TFrmCaixa::Button1Click);
    connect(BtnResumo, &QPushButton::clicked, this, &TFrmCaixa::BtnResumoClick);
    connect(Button2, &QPushButton::clicked, this, &TFrmCaixa::Button2Click);
    for (QLineEdit* recebido : {Edit16, Edit17}) recebido->installEventFilter(this);
}

// Has three outcomes: an empty field gives true with no operator, meaning all; "7" gives true with
// 7; "7a" shows a message and gives false. Callers must test the result before the operator.
bool TFrmCaixa::operadorDoFechamento(std::optional<int>* operador)
{
    const QString texto = Edit15->text().trimmed();
    operador->reset();
    if (texto.isEmpty()) return true;
    bool numero = false;
    const int codigo = texto.toInt(&numero);
    if (!numero) {
        Mensagem::atencao(QStringLiteral("Código do operador inválido!"), this);
        return false;
    }
    *operador = codigo;
    return true;
}

void TFrmCaixa::ComboBox1Change()
{
    // The amounts belong to the operator chosen before, so they go first. The later steps read the
    // code in Edit15, not this list.
    ZeraValores();
    const QString nome = ComboBox1->currentText();
    Edit15->clear();
    if (ComboBox1->currentIndex() >= 0 && nome != kTodosFechamento) {
        try {
            const int codigo = ConsultaCaixa::codigoDoUsuario(conexao(), nome);
            if (codigo > 0) Edit15->setText(QString::number(codigo));
        } catch (const Erro& e) {
            Mensagem::erro(e.texto(), this);
        }
    }
    // "<Todos>" waits for its import before the safe may take its amounts
    HabilitaSalvarResumo();
}

// Figures of another day must not be saved under the new date, so the import is dropped along with
// them.
void TFrmCaixa::DtData1Change() { ZeraValores(); }

void TFrmCaixa::Button1Click()
{
    std::optional<int> operador;
    // Checked before anything is zeroed, so an invalid code leaves the figures on screen.
    if (!operadorDoFechamento(&operador)) return;
    // Should the import fail, the zeros stay and the safe's button is off.
    ZeraValores();
    FechamentoCaixa::Valores v;
    try {
        v = FechamentoCaixa::importa(conexao(), DtData1->date(), operador);
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        return;
    }
    // The pairs must agree with the layout of the tab: in the sales line Edit8 is money and Edit7
    // is cheque.
    const std::pair<QLineEdit*, Moeda> campos[] = {
        {Edit1, v.ecfSuprimentoDinheiro},    {Edit4, v.ecfSuprimentoCheque},    {Edit5, v.ecfSangriaDinheiro},
        {Edit6, v.ecfSangriaCheque},         {Edit8, v.ecfVendasDinheiro},      {Edit7, v.ecfVendasCheque},
        {Edit9, v.retSuprimentoDinheiro},    {Edit12, v.retSuprimentoCheque},   {Edit10, v.retSangriaDinheiro},
        {Edit13, v.retSangriaCheque},        {Edit11, v.retRecebimentosDinheiro}, {Edit14, v.retRecebimentosCheque}};
    for (const auto& [campo, valor] : campos) campo->setText(emTexto(valor));
    LblLED->setText(emTexto(v.saldoEcfDinheiro()));
    LblLEC->setText(emTexto(v.saldoEcfCheque()));
    LblLRD->setText(emTexto(v.saldoRetDinheiro()));
    LblLRC->setText(emTexto(v.saldoRetCheque()));
    // Amounts of a single operator must not pass for the day's balance in the safe, so only an
    // import without an operator sets this.
    m_importacaoDeTodos = !operador.has_value();
    Button2->setEnabled(m_importacaoDeTodos);
    // The received amounts were zeroed above, so a positive balance first shows as missing in
    // full.
    ConfereFechamento();
}

// What is expected is the sum of the two carried balances, money and cheque apart: 100,00 in the
// ECF block and 50,00 in the other mean 150,00 to be handed over.
void TFrmCaixa::ConfereFechamento()
{
    mostraResultado(LblDinheiro, Label63, doCampo(LblLED) + doCampo(LblLRD), doCampo(Edit16));
    mostraResultado(LblCheque, Label64, doCampo(LblLEC) + doCampo(LblLRC), doCampo(Edit17));
}

void TFrmCaixa::HabilitaSalvarResumo()
{
    // One of the two amounts is enough: 0,00 in money and 20,00 in cheques allows saving.
    const bool salva = !Edit15->text().trimmed().isEmpty() && doCampo(Edit16) + doCampo(Edit17) > Moeda();
    BtnResumo->setEnabled(salva);
    if (salva) return;
    Label63->setText(QStringLiteral("0,00"));
    Label64->setText(QStringLiteral("0,00"));
}

void TFrmCaixa::saiValorRecebido(QLineEdit* campo)
{
    if (campo->text().trimmed().isEmpty()) campo->setText(QStringLiteral("0"));
    Moeda valor;
    // A text that is no valid amount stops here, leaving the button and the comparison as they
    // were.
    if (!valorDigitado(campo, &valor)) return;
    campo->setText(emTexto(valor));
    // Must come before the comparison: when saving is not allowed it sets both differences to
    // zero, and ConfereFechamento then writes the real ones.
    HabilitaSalvarResumo();
    ConfereFechamento();
}

void TFrmCaixa::Edit16Exit() { saiValorRecebido(Edit16); }

void TFrmCaixa::Edit17Exit() { saiValorRecebido(Edit17); }

void TFrmCaixa::BtnResumoClick() { SalvaResumoCaixa(); }

void TFrmCaixa::SalvaResumoCaixa()
{
    std::optional<int> operador;
    // A summary belongs to one operator, so with none given nothing is saved.
    if (!operadorDoFechamento(&operador) || !operador) return;
    FechamentoCaixa::Resumo r;
    r.operador = *operador;
    r.dia = DtData1->date();
    // The same sums that ConfereFechamento compares, so the saved summary agrees with the verdict
    // on screen.
    r.dinheiroCaixa = doCampo(LblLED) + doCampo(LblLRD);
    r.chequeCaixa = doCampo(LblLEC) + doCampo(LblLRC);
    r.recebidoDinheiro = doCampo(Edit16);
    r.recebidoCheque = doCampo(Edit17);
    try {
        Transacao t(conexao());
        FechamentoCaixa::salvaResumo(conexao(), r);
        // Reached only when salvaResumo has not thrown.
        t.commit();
    } catch (const Erro& e) {
        // what was typed stays, so the user can try again
        Mensagem::erro(e.texto(), this);
        return;
    }
    Mensagem::informacao(QStringLiteral("Lançamento confirmado com sucesso!"), this);
    // Zeroed and disabled after the save, so a second click does not store the same summary again.
    for (QLineEdit* recebido : {Edit16, Edit17}) recebido->setText(QStringLiteral("0,00"));
    BtnResumo->setEnabled(false);
}

void TFrmCaixa::Button2Click()
{
    for (QPushButton* b : {BtnMdSalvar, BtnMdCancelar}) b->setEnabled(false);
    // Edit15 can be edited after the import, so its content is tested at the click and not taken
    // from the import.
    if (!Edit15->text().trimmed().isEmpty()) {
        Mensagem::mostra(QApplication::applicationName(),
                         QStringLiteral("Para atualizar você NÃO deverá selecionar um funcionário na caixa OPERADOR "
                                        "DE CAIXA.  Selecione <Todos>"),
                         Mensagem::Icone::Nenhum, QMessageBox::Ok, QMessageBox::NoButton, this);
        return;
    }
    // Tests the flag itself and not just the button's state: ZeraValores clears it whenever the
    // amounts on screen stop being an import of all.
    if (!m_importacaoDeTodos) return;
    try {
        Transacao t(conexao());
        // Stores money and cheques as separate balances for the day shown, along with the code of
        // the logged-in user.
        FechamentoCaixa::atualizaCofre(conexao(), DtData1->date(), doCampo(LblLED) + doCampo(LblLRD),
                                       doCampo(LblLEC) + doCampo(LblLRC), gCodigoUsuario.texto().toInt());
        t.commit();
    } catch (const Erro&) {
        Mensagem::erro(QStringLiteral("Não foi possivel salvar os dados!"), this);
        return;
    }
    Mensagem::informacao(QStringLiteral("Lançamento confirmado com sucesso!"), this);
}
