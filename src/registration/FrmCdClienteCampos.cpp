// The customer window's field handlers: the person kind, the exits, the
// lookup lists, the postal code, the map, the phone and neighbourhood
// windows, the due dates and the loyalty card.
#include "registration/FrmCdCliente.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/DocumentosBR.h"
#include "core/EstadoLogin.h"
#include "core/FuncoesTexto.h"
#include "core/MapaEndereco.h"
#include "core/Rede.h"
#include "domain/FrmBuscaBase.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "shell/FrmPrincipal.h"
#include "shell/RegistroBuscas.h"
#include "shell/RegistroFilhas.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

namespace {

// The focus back on a field whose exit refused its text, once the focus has
// settled where the exit was taking it.
void voltaAoCampo(QWidget* campo)
{
    // The pointer turns null if the field is destroyed before the event loop reaches the timer, as
    // when the window closes meanwhile.
    QPointer<QWidget> volta(campo);
    QTimer::singleShot(0, campo, [volta] {
        if (volta) volta->setFocus(Qt::OtherFocusReason);
    });
}

// Turns "São+Paulo" into "São Paulo", so that a city from the postal code lookup can match a name
// in the combo.
QString semMais(QString texto) { return texto.replace(u'+', u' '); }

}  // namespace

// Only index 1 is a company; every other value, including -1 for no choice, shows the person's
// fields. Each kind has its own registration field, MskInscricao2 for a person and MskInscricao
// for a company. Hiding a field does not clear it, so what was typed is still there after
// switching back and forth.
void TFrmCdCliente::RgPessoaDClick()
{
    const bool fisica = RgPessoaD->itemIndex() != 1;
    for (QWidget* w : std::initializer_list<QWidget*>{LblCpf, MskCpf, LblIdade, MskNascimento, LblIdentidade,
                                                      EdtIdentidade, MskInscricao2, LblNaruralidade, EdtNaturalidade})
        w->setVisible(fisica);
    for (QWidget* w : std::initializer_list<QWidget*>{LblCgc, MskCgc, MskInscricao, Label1, EdtRazao, LblContato,
                                                      EdtContato, Label2, EdtTelContato, LblRamalContato,
                                                      EdtRamalContato, LblInscMunicipal, MskInscricaoMunic})
        w->setVisible(!fisica);
}

void TFrmCdCliente::MskInscricaoExit() { MskInscricao->setText(SoNumeros(MskInscricao->text())); }

void TFrmCdCliente::MskInscricao2Exit() { MskInscricao2->setText(SoNumeros(MskInscricao2->text())); }

// Only the digits are counted, so punctuation does not matter: "12345-678" has eight and passes,
// "1234-567" has seven and is refused. An empty code is accepted, and the text itself is never
// rewritten.
bool TFrmCdCliente::EdtCepExit()
{
    const QString digitos = SoNumeros(EdtCep->text());
    if (digitos.isEmpty() || digitos.size() == 8) return true;
    mensagemSimples(QStringLiteral("CEP inválido, favor preencher corretamente."));
    voltaAoCampo(EdtCep);
    return false;
}

// preencheLista blocks the city combo's signals, so CbxCidadeChange does not run and the
// municipality code has to be cleared here. It is cleared after a failed query too.
void TFrmCdCliente::CbxEstadoChange()
{
    try {
        preencheLista(CbxCidade, TDAOCadastroCliente::municipios(CbxEstado->currentText()), m_municipios);
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
    EdtCdMunicipio->clear();
}

// The combo can be typed in, so its index may still point at a row whose name is no longer in the
// box. With "Campinas" selected and "Campin" typed, the texts differ and the code is cleared
// instead of keeping the old city's.
void TFrmCdCliente::CbxCidadeChange()
{
    const int i = CbxCidade->currentIndex();
    const QString anterior = EdtCdMunicipio->text();
    if (i < 0 || i >= m_municipios.size() || CbxCidade->itemText(i) != CbxCidade->currentText()) {
        EdtCdMunicipio->clear();
        return;
    }
    EdtCdMunicipio->setText(m_municipios[i].codigo);
    // Neighbourhoods are reloaded only when the code really changes. A second call for the same
    // city, as can happen when a caller sets the index and then calls this method, would otherwise
    // wipe the neighbourhood already chosen.
    if (!gUsaVeskDelivery || EdtCdMunicipio->text() == anterior) return;
    try {
        preencheLista(CbxBairro, TDAOCadastroCliente::bairros(EdtCdMunicipio->text()), m_bairros);
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
    EdtCdBairro->clear();
}

void TFrmCdCliente::CbxCidadeExit()
{
    // a city typed as it stands in the list is that item; any other keeps no code
    const int i = indicePorNome(CbxCidade, CbxCidade->currentText());
    if (i < 0) {
        EdtCdMunicipio->clear();
    } else if (CbxCidade->currentIndex() != i || EdtCdMunicipio->text().isEmpty()) {
        // Setting the index also restores the row's own spelling, even when the index was already
        // i. CbxCidadeChange compares the texts exactly, so a typed "campinas" has to become
        // "Campinas" before that call.
        CbxCidade->setCurrentIndex(i);
        CbxCidadeChange();
    }
    // Comes last because the reformatted name may differ from the row's text, which
    // CbxCidadeChange would take as no city.
    CbxCidade->setEditText(FormataNomeProprio(CbxCidade->currentText()));
}

// Reads the code by position, not by name, so two neighbourhoods of the same name keep their own
// codes. This holds as long as the combo is filled together with m_bairros.
void TFrmCdCliente::CbxBairroChange()
{
    const int i = CbxBairro->currentIndex();
    if (i < 0 || i >= m_bairros.size() || CbxBairro->currentText().isEmpty()) EdtCdBairro->clear();
    else EdtCdBairro->setText(m_bairros[i].codigo);
}

// With no row selected the hidden code is left alone, which keeps a code that selecionaPorCodigo
// stored without finding its row. The salesperson and customer type handlers below follow the same
// rule.
void TFrmCdCliente::CbxRegiaoChange()
{
    if (CbxRegiao->currentIndex() < 0) return;
    EdtCdRegiao->setText(codigoEscolhido(CbxRegiao, m_regioes));
    AtualizaQryConsulta();
}

void TFrmCdCliente::CbxVendedorChange()
{
    if (CbxVendedor->currentIndex() < 0) return;
    EdtCdVendedor->setText(codigoEscolhido(CbxVendedor, m_vendedores));
    AtualizaQryConsulta();
}

void TFrmCdCliente::CbBtpCliChange()
{
    if (CbBtpCli->currentIndex() < 0) return;
    EdtcdtpCli->setText(codigoEscolhido(CbBtpCli, m_tipos));
    AtualizaQryConsulta();
}

// The phones are matched by position, so m_telefones must keep the order of the combo's rows.
void TFrmCdCliente::CbxTelefoneChange()
{
    const int i = CbxTelefone->currentIndex();
    if (i < 0 || i >= m_telefones.size()) return;
    EdtRamal->setText(m_telefones[i].ramal);
    EdtTipoTel->setText(m_telefones[i].tipo);
}

void TFrmCdCliente::MmClienteEnter()
{
    // Enter starts a new line in the observations
    if (!m_semEnterMemo) m_semEnterMemo = std::make_unique<SuspendeEnter>();
}

void TFrmCdCliente::MmClienteExit() { m_semEnterMemo.reset(); }

// Refills the list and puts the current salesperson back. While editing, a salesperson who is no
// longer active has no row: the combo goes blank, but the hidden field keeps the code. A failed
// query throws to the caller, which must catch it.
bool TFrmCdCliente::CarregaVendedores()
{
    const QString atual = EdtCdVendedor->text();
    preencheLista(CbxVendedor, TDAOCadastroCliente::vendedores(editando()), m_vendedores);
    selecionaPorCodigo(CbxVendedor, m_vendedores, atual, EdtCdVendedor);
    return !m_vendedores.isEmpty();
}

// Keeps one neighbourhood window at a time: one already open is brought forward, otherwise it is
// created, shown, and then registered as open under the name that the first test looks up.
void TFrmCdCliente::spBairroClick()
{
    const QString instancia = QStringLiteral("FrmCdBairro");
    if (QWidget* aberta = RegistroFilhas::aberta(instancia)) {
        // A window hosted in the main window's area is activated through its MDI frame; one
        // standing alone has no such frame and is just shown.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(aberta->parentWidget()); sub && sub->mdiArea())
            sub->mdiArea()->setActiveSubWindow(sub);
        else
            aberta->show();
        return;
    }
    if (!RegistroFilhas::registrada(QStringLiteral("TFrmCdBairro"))) return;
    QWidget* janela = nullptr;
    try {
        janela = RegistroFilhas::cria(QStringLiteral("TFrmCdBairro"), instancia, QStringLiteral("Cadastro de Bairros"));
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        return;
    }
    // Without a main window there is neither a menu item nor an area to host the child, so it
    // opens as a window of its own.
    QAction* item = FormPrincipal ? FormPrincipal->acao(QStringLiteral("MiBairros")) : nullptr;
    if (FormPrincipal) FormPrincipal->mostraFilha(janela, item);
    else janela->show();
    RegistroFilhas::defineAberta(instancia, janela);
    if (item) item->setEnabled(false);
}

// Rereads the neighbourhoods of the same city, which CbxCidadeChange skips while the code is
// unchanged; this brings in those registered since. The choice is lost and has to be made again.
void TFrmCdCliente::spAtualizaBairroClick()
{
    try {
        preencheLista(CbxBairro, TDAOCadastroCliente::bairros(EdtCdMunicipio->text()), m_bairros);
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
    EdtCdBairro->clear();
}

// Fills the address in order of dependency: the state first, since choosing it reloads the cities,
// and then the city from that new list. The change handlers are called directly so that lists and
// codes are ready before the next step.
void TFrmCdCliente::SpdBtnCEPClick()
{
    if (!editando() || !gInternetConectada || SoNumeros(EdtCep->text()).isEmpty()) return;
    TEnderecoCep endereco;
    BuscaCep(EdtCep->text(), endereco);
    // An empty neighbourhood is taken as no answer; nothing has been written yet, so the address
    // on screen stays as it was.
    if (endereco.bairro.isEmpty()) {
        EdtCep->setFocus();
        Mensagem::informacao(QStringLiteral("CEP não encontrado."), this);
        return;
    }
    CbxEstado->setCurrentIndex(CbxEstado->findText(endereco.uf));
    CbxEstadoChange();
    const int cidade = indicePorNome(CbxCidade, semMais(endereco.cidade));
    if (cidade >= 0) {
        CbxCidade->setCurrentIndex(cidade);
        CbxCidadeChange();
    } else {
        // The new state's list does not have this city, so name and code are both emptied instead
        // of leaving a half-matched city.
        EdtCdMunicipio->clear();
        CbxCidade->clearEditText();
    }
    EdtBairro->setText(semMais(endereco.bairro));
    EdtEndereco->setText(semMais(endereco.logradouro));
}

void TFrmCdCliente::SBtnTelefoneClick()
{
    // Without a registered phone window the opener is empty and the click does nothing.
    const auto abre = RegistroBuscas::abridor<void(const QString&, const QString&)>(QStringLiteral("TFrmCdTelefone"));
    if (abre) abre(EdtCodigo->text().left(8), EdtNome->text().left(40));
}

void TFrmCdCliente::BtBtnMapaClick()
{
    if (!gInternetConectada) {
        Mensagem::erro(QStringLiteral("Não é possível realizar essa operação sem uma conexão com a internet."), this);
        return;
    }
    MostraMapa();
}

// Builds one line such as "Rua das Flores, 12, Campinas-SP". An empty column leaves its separators
// in place. The connection is tested in BtBtnMapaClick, not here, so another caller has to test it
// first.
void TFrmCdCliente::MostraMapa()
{
    // the list's current row, not what is being typed
    const auto coluna = [this](const QString& nome) { return valorAtual(nome).toString(); };
    AbreMapaEndereco(coluna(QStringLiteral("Endereço")) + QStringLiteral(", ") + coluna(QStringLiteral("nrNumero"))
                     + QStringLiteral(", ") + coluna(QStringLiteral("Cidade")) + u'-'
                     + coluna(QStringLiteral("Estado")));
}

// The card number is the customer's code followed by its check digit, so it needs a code on
// screen. It is only put in the field here; nothing is written to the database.
void TFrmCdCliente::BtnCriarNrCartaoClick()
{
    const QString codigo = EdtCodigo->text().trimmed();
    if (codigo.isEmpty()) return;
    try {
        EdtnrCartao->setText(codigo + DigitoModulo11(codigo));
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
}

// Adapts the day fields to the kind of due date: none, a day of the month, days after the sale, or
// two days of the month. Only kind 0 writes a number. Going from 0 to 1 leaves that "0" in place,
// and diaValido refuses it until a real day is typed.
void TFrmCdCliente::RgTpVencimentoClick()
{
    const int tipo = RgTpVencimento->itemIndex();
    const bool dois = tipo == 3;
    EdtDia2->setVisible(dois);
    Label11->setVisible(dois);
    EdtDias->setEnabled(true);
    switch (tipo) {
    case 0:
        Label9->setText(QStringLiteral("Sem vencimento"));
        EdtDias->setText(QStringLiteral("0"));
        break;
    case 1: Label9->setText(QStringLiteral("Data base")); break;
    case 2: Label9->setText(QStringLiteral("Dias após a venda")); break;
    case 3:
        Label9->setText(QStringLiteral("1º Venc"));
        Label11->setText(QStringLiteral("2º Venc"));
        break;
    default: break;
    }
}

bool TFrmCdCliente::diaValido(QLineEdit* dia, const QString& mensagem)
{
    const int tipo = RgTpVencimento->itemIndex();
    // Only kinds 1 and 3 hold days of the month. Kind 2 counts days after the sale, so 45 is
    // accepted there, while kind 1 refuses 31. Outside editing nothing is checked, so browsing
    // records never brings up the message.
    if ((tipo != 1 && tipo != 3) || !editando()) return true;
    // an empty day has no number and is refused as 0
    const int d = dia->text().trimmed().toInt();
    if (d >= 1 && d <= 30) return true;
    mensagemSimples(mensagem);
    voltaAoCampo(dia);
    return false;
}

bool TFrmCdCliente::EdtDiasExit()
{
    return diaValido(EdtDias, QStringLiteral("O dia do vencimento não pode ser \"ZERO\", nem maior do que o dia 30 de "
                                             "cada mês!"));
}

// diaValido also checks under kind 1, where this field is hidden. eventFilter calls this only for
// a visible field; a direct call under kind 1 would test a day the user cannot see.
bool TFrmCdCliente::EdtDia2Exit()
{
    return diaValido(EdtDia2, QStringLiteral("O dia do vencimento não pode ser \"ZERO\",nem maior do que o dia 30 de "
                                             "cada mês!"));
}

// Turns focus events into the fields' enter and exit handlers, then passes each event on to the
// base, so none is swallowed. The exits' results are ignored here: a refused field gets the focus
// back through voltaAoCampo.
bool TFrmCdCliente::eventFilter(QObject* alvo, QEvent* evento)
{
    if (evento->type() == QEvent::FocusIn && alvo == MmCliente) {
        MmClienteEnter();
    } else if (evento->type() == QEvent::FocusOut) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
        auto* campo = qobject_cast<QWidget*>(alvo);
        // a popup or another window taking the focus is no exit
        const bool saida = motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason && campo
                        && campo->isVisible();
        // A read-only line is not checked or rewritten, since the user could not have changed it.
        // Anything that is not a line edit counts as editable, which is why the city combo has its
        // own enabled test below.
        const auto* linha = qobject_cast<QLineEdit*>(alvo);
        const bool editavel = !linha || !linha->isReadOnly();
        // The memo is handled before the exit test, whatever took the focus, so that Enter gets
        // its usual role back even in a popup or another window. MmClienteEnter suspends it again
        // when the focus returns.
        if (alvo == MmCliente) {
            MmClienteExit();
        } else if (saida && editavel) {
            if (alvo == MskInscricao) MskInscricaoExit();
            else if (alvo == MskInscricao2) MskInscricao2Exit();
            else if (alvo == EdtCep) EdtCepExit();
            else if (alvo == CbxCidade && CbxCidade->isEnabled()) CbxCidadeExit();
            else if (alvo == EdtDias) EdtDiasExit();
            else if (alvo == EdtDia2) EdtDia2Exit();
        }
    }
    return TFrmCadFamilia::eventFilter(alvo, evento);
}
