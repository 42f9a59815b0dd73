// The saves of the cash window's two entry tabs (a supply or withdrawal, a
// safe entry), their vouchers, and the period lists of the supply tab.
#include "cash/FrmCaixa.h"

#include "cash/ComprovanteSuprimento.h"
#include "cash/GravacaoSuprimentos.h"
#include "cash/RelatoriosSuprimentos.h"
#include "core/ConfiguracaoSnapshot.h"
#include "core/EstadoLogin.h"
#include "core/Permissoes.h"
#include "core/RelogioServidor.h"
#include "core/RotinasLoja.h"
#include "core/RotinasTela.h"
#include "domain/FrmBuscaBase.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "platform/Transacao.h"

#include <QComboBox>
#include <QDateEdit>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

const QString kFalhaAoGravar = QStringLiteral("Não foi possivel salvar os dados!");

// The user's shift of today's server date; "" when the server cannot tell.
QString turnoDeHoje(const QString& codigo)
{
    try {
        return TurnoAtualOperador(codigo, DataServidor());
    } catch (const Erro&) {
        return QString();
    }
}

// While a supply or withdrawal is saved, gTurno holds the chosen operator's
// shift; the logged-in user's comes back however the save ends.
class TurnoDoOperador {
public:
    explicit TurnoDoOperador(const QString& operador) { gTurno = turnoDeHoje(operador); }
    // The old value is not kept but looked up again for the logged-in user. turnoDeHoje catches
    // Erro itself, which matters here: an exception leaving a destructor would end the program.
    ~TurnoDoOperador() { gTurno = turnoDeHoje(gCodigoUsuario.texto()); }
    // Not copyable, because the end of a copy would put the user's shift back while the save is
    // still running.
    TurnoDoOperador(const TurnoDoOperador&) = delete;
    TurnoDoOperador& operator=(const TurnoDoOperador&) = delete;
};

// The reason of a supply or withdrawal; empty when the box is cancelled.
QString pedeMotivo(const QString& titulo, QWidget* pai)
{
    QInputDialog caixa(pai);
    caixa.setObjectName(QStringLiteral("InputMotivo"));
    caixa.setWindowTitle(titulo);
    caixa.setLabelText(QStringLiteral("Informe o Motivo"));
    caixa.setInputMode(QInputDialog::TextInput);
    caixa.setTextValue(QString());
    int resposta;
    {
        // The inner block limits this object to the time the box is open; it is gone before the
        // answer is read.
        const SuspendeEnter enterNaCaixa;
        resposta = Dialogos::executa(&caixa);
    }
    // An accepted but blank box gives the same empty text as a cancelled one, so the caller cannot
    // tell them apart.
    return resposta == QDialog::Accepted ? caixa.textValue() : QString();
}

}  // namespace

// Returns true with the amount in valor; otherwise it shows the error, puts the focus back in the
// field and returns false, and the caller should stop. It judges only whether the text is an
// amount: zero passes here and is refused by the callers.
bool TFrmCaixa::valorDigitado(QLineEdit* campo, Moeda* valor)
{
    if (Moeda::tentaTexto(campo->text().trimmed(), valor)) return true;
    Mensagem::mostra(QStringLiteral("Erro"), QStringLiteral("Valor inválido!"), Mensagem::Icone::Erro, QMessageBox::Ok,
                     QMessageBox::NoButton, this);
    campo->setFocus(Qt::OtherFocusReason);
    return false;
}

void TFrmCaixa::BtnMdSalvarClick()
{
    QWidget* aba = PgCtrolMdCadastro->currentWidget();
    if (aba == TBSheetMdCadastroDados)
        salvaSuprimento();
    else if (aba == TBSheetLancamentosCofre)
        salvaLancamentoCofre();
}

// Checks amount, option and required fields in that order, and each refusal returns with the
// fields still open for correction. Once the data has gone to the database, success and failure
// both end in BtnMdCancelarClick, which clears the tab.
void TFrmCaixa::salvaSuprimento()
{
    Moeda valor;
    if (!valorDigitado(Edit3, &valor)) return;
    if (valor <= Moeda()) {
        Mensagem::atencao(QStringLiteral("Não pode salvar com valor igual ou menor do que zero!"), this);
        return;
    }
    const int indice = RgOpcoes->itemIndex();
    if (indice < 0) {
        Mensagem::atencao(QStringLiteral("Marque um das tres opções"), this);
        return;
    }
    if (!CamposObrigatoriosPreenchidos(pnlSuprimentos)) return;

    using GravacaoSuprimentos::Opcao;
    GravacaoSuprimentos::Suprimento s;
    // The index is known to be zero or more here, as the unmarked case returned above.
    s.opcao = Opcao(indice);
    s.dia = DtTransf->date();
    s.operador = Edit2->text().toInt();
    s.valor = valor;
    s.usuario = gCodigoUsuario.texto().toInt();
    // what the vouchers show, as it stands on screen
    const bool suprimento = s.opcao == Opcao::Suprimento;
    // The texts are copied from the screen before the save, and the reason is added once it has
    // been asked. botao needs a valid index, which the check above ensures.
    RelatoriosSuprimentos::Comprovante comprovante{QString(), CbxCaixa->currentText(),
                                                   RgOpcoes->botao(indice)->text(),
                                                   DtTransf->date().toString(QStringLiteral("dd/MM/yyyy")), Edit3->text()};
    {
        // The shift stays switched through the save and the vouchers, up to the end of this block,
        // and the early return after a failure ends it too. s.turno has to be read after this
        // line, or it would hold the logged-in user's shift.
        const TurnoDoOperador turno(Edit2->text());
        s.turno = gTurno.texto();
        // Asked before the transaction opens, so none is held while the user types. An empty
        // reason does not stop the save; for a supply it means that no voucher is shown.
        s.motivo = pedeMotivo(suprimento ? QStringLiteral("Suprimento Retaguarda!") : QStringLiteral("Sangria Retaguarda!"),
                              this);
        comprovante.motivo = s.motivo;
        try {
            // If grava throws, the transaction object is destroyed without reaching commit, before
            // the message appears.
            Transacao t(conexao());
            GravacaoSuprimentos::grava(conexao(), s);
            t.commit();
        } catch (const Erro&) {
            Mensagem::erro(kFalhaAoGravar, this);
            BtnMdCancelarClick();
            return;
        }
        // Vouchers come after the commit, so an error in printing does not undo the entry.
        if (suprimento) {
            if (!s.motivo.trimmed().isEmpty()) RelatoriosSuprimentos::mostraComprovante(comprovante, this);
        } else {
            const auto resposta = Mensagem::mostra(
                QStringLiteral("Confirmação"),
                QStringLiteral("Clique Sim para imprimir em impressora Não Fiscal e Não para impressora comum."),
                Mensagem::Icone::Pergunta, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                QMessageBox::Yes, this);
            // Yes prints the text voucher, No opens the common one, and Cancel gives none; the
            // withdrawal is already stored in all three cases.
            if (resposta == QMessageBox::Yes) {
                const QString tipo = s.opcao == Opcao::SangriaCheque ? QStringLiteral("Sangria Retaguarda Cheque")
                                                                     : QStringLiteral("Sangria Retaguarda R$ ");
                try {
                    // The operator's name is looked up inside the try as well, so its failure is
                    // reported like a printing error and the tab still closes normally.
                    ImprimeComprovanteTexto(ImprimeSuprimentoSangria(s.motivo, tipo, comprovante.valor,
                                                                     BuscaNomePessoa(s.operador), comprovante.data));
                } catch (const Erro& e) {
                    Mensagem::erro(e.texto(), this);
                }
            } else if (resposta == QMessageBox::No) {
                RelatoriosSuprimentos::mostraComprovante(comprovante, this);
            }
        }
    }
    BtnMdCancelarClick();
}

void TFrmCaixa::salvaLancamentoCofre()
{
    // a refused save leaves the template's idle buttons behind
    TrataBotoesPadrao(BtnMdSalvar, Tstatus::Padrao);
    Status = {Tstatus::Padrao};
    Moeda valor;
    if (!valorDigitado(EdtValor, &valor)) return;
    if (valor <= Moeda()) {
        Mensagem::atencao(QStringLiteral("Não pode salvar com valor igual ou menor do que zero!"), this);
        return;
    }
    if (!CamposObrigatoriosPreenchidos(pnlLancamentosCofre)) return;

    GravacaoSuprimentos::LancamentoCofre l;
    // With index 0 in both groups this gives credit and cash; index 1 gives debit and cheque. If
    // nothing were marked, the entry would count as credit in cash.
    l.credito = RGCredDeb->itemIndex() != 1;
    l.cheque = RgEspecie->itemIndex() == 1;
    l.dia = DTData->date();
    l.historico = EdtHistorico->text();
    l.valor = valor;
    // Without bank control, or with no account chosen, conta keeps its initial value.
    if (gControleBancario && CbConta->currentIndex() >= 0) l.conta = CbConta->currentText();
    l.usuario = gCodigoUsuario.texto().toInt();
    try {
        // Same pattern as in salvaSuprimento: commit is reached only if grava returns, and a
        // failure closes the entry after the message.
        Transacao t(conexao());
        GravacaoSuprimentos::grava(conexao(), l);
        t.commit();
    } catch (const Erro&) {
        Mensagem::erro(kFalhaAoGravar, this);
        BtnMdCancelarClick();
        return;
    }
    Mensagem::informacao(QStringLiteral("Lançamento confirmado com sucesso!"), this);
    BtnMdCancelarClick();
}

void TFrmCaixa::BitBtn1Click() { imprimeListaDoPeriodo(true); }

void TFrmCaixa::btn1Click() { imprimeListaDoPeriodo(false); }

// Serves both print buttons, with true for withdrawals and false for supplies. The permission is
// checked before the query, and a query error ends the method without opening a list.
void TFrmCaixa::imprimeListaDoPeriodo(bool sangrias)
{
    if (VerificaPermissao(QStringLiteral("834"), QStringLiteral("I"), true) == u"N") return;
    RelatoriosSuprimentos::ListaPeriodo lista;
    lista.titulo = sangrias ? QStringLiteral("Relatório das sangrias") : QStringLiteral("Relatório dos suprimentos");
    lista.inicio = DtInicio->date();
    lista.fim = DtFim->date();
    try {
        lista.linhas = GravacaoSuprimentos::lista(conexao(), sangrias, lista.inicio, lista.fim);
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        return;
    }
    // The total is summed from the rows just read, so it matches what is listed: 10,00 and 2,50
    // give 12,50.
    for (const GravacaoSuprimentos::LinhaLista& l : lista.linhas) lista.total += l.valor;
    if (lista.linhas.isEmpty())
        Mensagem::informacao(QStringLiteral("Não foi encontrado lançamentos para este período!"), this);
    // An empty period is announced first, and the list is still shown, without rows.
    RelatoriosSuprimentos::mostraLista(lista, this);
}
