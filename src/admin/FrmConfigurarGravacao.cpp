// The configuration window's save: its checks, its questions, one
// transaction, and what follows it.
#include "admin/FrmConfigurar.h"

#include "admin/RegimeTributario.h"
#include "core/ConfiguracaoSnapshot.h"
#include "core/RotinasTela.h"
#include "domain/FrmBuscaBase.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "platform/Transacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTreeWidget>

namespace {

// The trailing space lets the cause be appended directly. An error whose text already starts with
// this phrase is shown as it is, so the phrase does not appear twice.
const QString kFalhaAoGravar = QStringLiteral("Não foi possivel alterar os dados! ");

void mostraMensagemDaGravacao(const MensagemConfiguracao& m, QWidget* pai)
{
    switch (m.icone) {
    case Mensagem::Icone::Erro:
        Mensagem::erro(m.texto, pai);
        break;
    case Mensagem::Icone::Aviso:
        Mensagem::atencao(m.texto, pai);
        break;
    default:
        Mensagem::informacao(m.texto, pai);
        break;
    }
}

}  // namespace

bool TFrmConfigurar::camposObrigatoriosDaEmpresa()
{
    // The panel comes to the front first, so the field left empty can take
    // the focus; when none is, the panel the user was on comes back.
    QWidget* anterior = painelAFrente();
    trazAFrente(PnlDadosEmpresa);
    if (CamposObrigatoriosPreenchidos(PnlDadosEmpresa)) {
        trazAFrente(anterior);
        return true;
    }
    // The company panel is already in front, so the tree is only brought into line with it. Its
    // signals are held back so that changing the current item starts no navigation, and for that
    // reason the title has to be set by hand.
    const QSignalBlocker bloqueio(TreeView1);
    TreeView1->setCurrentItem(TreeView1->topLevelItem(NoEmpresa));
    LblTitulo->setText(TreeView1->currentItem()->text(0));
    return false;
}

NumerosSeguintes TFrmConfigurar::numerosSeguintes() const
{
    auto numero = [this](const char* caixa, const char* campoNumero) -> std::optional<QString> {
        // nullopt means the box is not ticked and no number was asked for; a ticked box with an
        // empty field gives an empty string instead. The two must stay distinct for whoever reads
        // the structure.
        if (!campo<QCheckBox>(QString::fromLatin1(caixa))->isChecked()) return std::nullopt;
        return campo<QLineEdit>(QString::fromLatin1(campoNumero))->text();
    };
    NumerosSeguintes n;
    n.nota = numero("CkbNumeroNota", "EdtNumNota");
    n.notaServico = numero("CkbNumeroNotaServico", "EdtNumNotaServico");
    n.notaSerie1 = numero("CkbNumeroNota_S1", "EdtNumNota_S1");
    n.notaSerieD1 = numero("CkbNumeroNota_SD1", "EdtNumNota_SD1");
    n.notaConsumidor = numero("ckbNumeroNotaConsumidor", "edtNumNotaConsumidor");
    n.serieConsumidor = campo<QComboBox>(QStringLiteral("CbxSerie"))->currentText();
    return n;
}

// True means that none of the numbers asked for was found in use. The look-up can throw Erro,
// which is left to BtnMdSalvarClick.
bool TFrmConfigurar::numerosSeguintesLivres(const NumerosSeguintes& numeros)
{
    const std::optional<NumeroJaUsado> usado = TDAOConfiguracao::VerificaNumerosUsados(numeros);
    if (!usado) return true;
    Mensagem::atencao(usado->mensagem, this);
    auto* numero = campo<QLineEdit>(usado->controle);
    // the number's own panel in front, for the number to take the focus
    for (int no = 0; no < QuantidadeNos; ++no)
        if (painelDoNo(no) && painelDoNo(no)->isAncestorOf(numero)) selecionaNo(no);
    numero->selectAll();
    numero->setFocus(Qt::OtherFocusReason);
    return false;
}

void TFrmConfigurar::recusaServico(const QString& aviso)
{
    // The panel is shown before the warning so the user sees what it refers to, and the focus is
    // set after it, since an open dialog would hold the focus itself.
    selecionaNo(NoVizeruvo);
    Mensagem::atencao(aviso, this);
    campo(QStringLiteral("EdtCodServico"))->setFocus(Qt::OtherFocusReason);
}

bool TFrmConfigurar::codigoDoServicoValido()
{
    if (!campo<QCheckBox>(QStringLiteral("CbxCobrarServico"))->isChecked()) return true;
    // Spaces around the code are ignored: " 12 " is looked up as "12", and a field of spaces
    // counts as empty.
    const QString codigo = campo<QLineEdit>(QStringLiteral("EdtCodServico"))->text().trimmed();
    if (codigo.isEmpty()) {
        recusaServico(QStringLiteral("Digite o código do serviço!"));
        return false;
    }
    if (!TDAOConfiguracao::ExisteProduto(codigo)) {
        recusaServico(QStringLiteral("O código do serviço digitado não existe no cadastro de produtos!"));
        return false;
    }
    return true;
}

// This only collects the answer. Nothing is zeroed here; the reply travels in the structure to
// SalvaConfiguracao, so the reset stands or falls with the rest of the save.
bool TFrmConfigurar::ZeraEstoqueUsoConsumo()
{
    // Asked once: while the stored option says the stock was given up
    // ("07"), later saves do not ask again.
    if (campo<QCheckBox>(QStringLiteral("chkbxConsumo"))->isChecked()) return false;
    if (gCampo_55 == "07") return false;
    return Mensagem::confirma(QStringLiteral("Deseja zerar o estoque dos produtos de uso e consumo?"), this);
}

// The order is checks, questions, collecting, writing, reloading, locking. Each return before the
// transaction leaves the window editing with the typed values untouched.
void TFrmConfigurar::BtnMdSalvarClick()
{
    if (!camposObrigatoriosDaEmpresa()) return;
    GravacaoConfiguracao g;
    g.numeros = numerosSeguintes();
    try {
        // The first check that fails stops the second, so the user gets one warning and one field
        // to correct at a time.
        if (!numerosSeguintesLivres(g.numeros) || !codigoDoServicoValido()) return;
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        return;
    }
    // The questions come after the checks, so nobody answers them for a save that is then refused,
    // and before the transaction, so none stays open while a dialog waits.
    g.zeraEstoqueConsumo = ZeraEstoqueUsoConsumo();
    auto* regime = campo<GrupoOpcoes>(QStringLiteral("rgTpEmpresa"));
    g.regime = PerguntaAlteracaoRegime(regime->itemIndex());
    // keeping the old regime shows it again, and the save stores it
    if (g.regime.novo != regime->itemIndex()) regime->setItemIndex(g.regime.novo);
    // The values are gathered only after the regime group shows the final answer; taken earlier,
    // they would carry a regime the user has just declined.
    g.controles = valoresDosControles();
    g.inscricaoSite = campo<QLineEdit>(QStringLiteral("EdtIENDG"))->text();

    ResultadoGravacaoConfiguracao resultado;
    try {
        // Leaving this block by an exception skips commit(), and the catch below then reports that
        // nothing was changed.
        Transacao t(conexao());
        resultado = TDAOConfiguracao::SalvaConfiguracao(g);
        t.commit();
    } catch (const Erro& e) {
        // Nothing of it stays, the stock reset and the conversions included;
        // what was typed stays on screen, still editing.
        const QString texto = e.texto().startsWith(kFalhaAoGravar) ? e.texto() : kFalhaAoGravar + e.texto();
        Mensagem::mostra(QStringLiteral("Informação"), texto, Mensagem::Icone::Erro, QMessageBox::Ok,
                         QMessageBox::NoButton, this);
        return;
    }
    // The messages wait until the commit, so they speak only of what was really stored.
    for (const MensagemConfiguracao& m : resultado.mensagens) mostraMensagemDaGravacao(m, this);
    Mensagem::informacao(QStringLiteral("Alteração Ok!"), this);
    try {
        // Reading everything back shows what was stored, not what was typed. A failure here cannot
        // undo the committed save, so it is reported and the window is still locked.
        CarregaConfiguracao();
        CarregaDadosEmpresa();
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
    BloqueiaCampos();
    try {
        // The snapshot is refreshed in a try of its own: it must follow the commit to see the new
        // values, and its failure leaves both the save and the locked state as they are.
        AtualizaConfiguracaoSnapshot(conexao());
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
}
