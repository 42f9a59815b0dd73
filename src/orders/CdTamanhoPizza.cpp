/*
 * Builds the pizza-size window and moves each size between the list, the data tab and the
 * database. New sizes, alterations and deletions share one route: salvaEmTransacao leads to
 * salvaRegistro, and a failure is told by falhaAoSalvar. Two pieces of state steer that route:
 * m_excluindo, set just while a deletion runs, is tested first, and Status then separates a new
 * size from an alteration. The code field carries the key between steps, so an alteration or a
 * deletion acts on whatever code is on screen.
 */
#include "orders/CdTamanhoPizza.h"

#include "core/EstadoLogin.h"
#include "core/FuncoesTexto.h"
#include "core/LogEventos.h"
#include "core/RegistroErros.h"
#include "core/RelogioServidor.h"
#include "core/RotinasTela.h"
#include "orders/CadastroPedido.h"
#include "orders/DaoTamanhoPizza.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// montaConsulta compares the combo's text with this same constant, so the filter list and the
// query cannot drift apart.
const QString kFiltroTodos = QStringLiteral("Todos");
const QString kOpcaoTamanhos = QStringLiteral("7");

QLabel* rotuloTamanho(QWidget* pai, const char* nome, const QString& texto)
{
    auto* r = new QLabel(texto, pai);
    r->setObjectName(QString::fromLatin1(nome));
    return r;
}

QLineEdit* campoTamanho(QWidget* pai, const char* nome, const QString& dica)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setToolTip(dica);
    return e;
}

}  // namespace

TFrmcdTamanhoPizza::TFrmcdTamanhoPizza(QWidget* pai) : TFrmCadFamilia(pai)
{
    setObjectName(QStringLiteral("FrmcdTamanhoPizza"));
    setWindowTitle(QStringLiteral("Cadastro de tamanho das pizzas"));
    m_config.itensFiltro = {kFiltroTodos, QStringLiteral("Descrição")};
    m_config.filtroPadrao = 1;
    m_config.textoAtivacao = QStringLiteral("%");
    // the data tab shown from the list gives back the buttons the list put out
    m_config.padraoNaTrocaDeAba = true;

    QWidget* dados = TBSheetMdCadastroDados;
    LblCodigo = rotuloTamanho(dados, "LblCodigo", QStringLiteral("Código"));
    EdtCodigo = campoTamanho(dados, "EdtCodigo", QStringLiteral("Campo gerado automaticamente pelo sistema"));
    EdtCodigo->setReadOnly(true);
    // ClickFocus keeps the generated code out of the Tab chain, while a click still lets the user
    // select and copy it.
    EdtCodigo->setFocusPolicy(Qt::ClickFocus);
    EdtCodigo->setMaximumWidth(80);
    LblDescricao = rotuloTamanho(dados, "LblDescricao", QStringLiteral("Descrição"));
    EdtDescricao = campoTamanho(dados, "EdtDescricao",
                                QStringLiteral("Descrição do fracionamento. Ex: Pequena, média, grande..."));
    EdtDescricao->setMaxLength(50);
    EdtDescricao->setProperty("obrigatorio", true);
    MaiusculasAoDigitar(EdtDescricao);
    LblQuantd = rotuloTamanho(dados, "LblQuantd", QStringLiteral("Quantidade fracionada"));
    edtQuantd = campoTamanho(dados, "edtQuantd",
                             QStringLiteral("Quantidade do fracionamento. Ex: Pizza grande 10 fatias."));
    // Two characters cap the slice count that can be entered at 99.
    edtQuantd->setMaxLength(2);
    edtQuantd->setMaximumWidth(80);
    edtQuantd->setText(QStringLiteral("1"));
    edtQuantd->setProperty("obrigatorio", true);
    InstalaFiltroTecla(edtQuantd, FiltroTecla::Numero);

    auto* campos = new QGridLayout;
    campos->addWidget(LblCodigo, 0, 0);
    campos->addWidget(EdtCodigo, 1, 0);
    campos->addWidget(LblDescricao, 2, 0);
    campos->addWidget(EdtDescricao, 3, 0, 1, 2);
    campos->addWidget(LblQuantd, 4, 0);
    campos->addWidget(edtQuantd, 5, 0);
    // The empty second column takes the spare width. The description spans both columns and grows
    // with the window, while the code and quantity stay narrow.
    campos->setColumnStretch(1, 1);
    // between the two bevels of the template's data tab
    if (auto* coluna = qobject_cast<QVBoxLayout*>(dados->layout())) coluna->insertLayout(1, campos);
    QWidget::setTabOrder(EdtDescricao, edtQuantd);

    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(TBSheetMdCdRelatorio), false);
    // AtualizaCampos reads the current row by these same three column names, so a column renamed
    // in the query has to be renamed in both places.
    ADOQryConsulta->defineTitulo(QStringLiteral("Codigo"), QStringLiteral("Código"));
    ADOQryConsulta->defineTitulo(QStringLiteral("Descricao"), QStringLiteral("Descrição"));
    ADOQryConsulta->defineTitulo(QStringLiteral("Quantd_Fatias"), QStringLiteral("Qtd Fatias"));
    // Must stay last: FormCreate ends in DesativaCampos, which uses the fields created above.
    // Called from a constructor, it runs this class's version even if a subclass overrides it.
    FormCreate();
}

void TFrmcdTamanhoPizza::FormCreate()
{
    TFrmCadFamilia::FormCreate();
    voltaAoPadrao();
    DesativaCampos();
}

// A deletion does not count as editing: it is marked by m_excluindo, not by Status.
bool TFrmcdTamanhoPizza::editando() const { return Status.contem(Tstatus::Novo) || Status.contem(Tstatus::Alterar); }

void TFrmcdTamanhoPizza::FormActivate()
{
    // a size being typed or altered stays as it is when the user comes back
    if (editando()) return;
    TFrmCadFamilia::FormActivate();
}

void TFrmcdTamanhoPizza::PgCtrolMdCadastroChange()
{
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroDados && editando()) {
        // back from the list in the middle of typing: what was typed stays,
        // and so do Save and Cancel, which the list tab put out
        TFrmMdCadastro::PgCtrolMdCadastroChange();
        // The buttons are set again for the mode in progress, after the template's handler has
        // run, so that this choice is the one that stands.
        TrataBotoesPadrao(this, Status.contem(Tstatus::Novo) ? Tstatus::Novo : Tstatus::Alterar);
        return;
    }
    TFrmCadFamilia::PgCtrolMdCadastroChange();
}

ConsultaPaginada TFrmcdTamanhoPizza::montaConsulta() const
{
    const auto filtro = CmbConsulta->currentText() == kFiltroTodos ? TDaoTamanhoPizza::Filtro::Todos
                                                                   : TDaoTamanhoPizza::Filtro::Descricao;
    return TDaoTamanhoPizza::consulta(filtro, EdtConsulta->text(), Conexoes::motor(conexao()));
}

void TFrmcdTamanhoPizza::AtualizaCampos()
{
    // With the code field emptied, excluiRegistro finds no number to delete and returns before
    // asking anything.
    if (linhaAtual() < 0) {
        // nothing listed (the last size deleted): no size left on screen
        LimpaCampos(TBSheetMdCadastroDados);
        return;
    }
    EdtCodigo->setText(valorAtual(QStringLiteral("Codigo")).toString());
    EdtDescricao->setText(valorAtual(QStringLiteral("Descricao")).toString());
    edtQuantd->setText(valorAtual(QStringLiteral("Quantd_Fatias")).toString());
}

void TFrmcdTamanhoPizza::AtivaCampos()
{
    // The code field is not touched here or in DesativaCampos: it stays read-only from the
    // constructor on, in every mode.
    EdtDescricao->setReadOnly(false);
    edtQuantd->setReadOnly(false);
}

void TFrmcdTamanhoPizza::DesativaCampos()
{
    EdtDescricao->setReadOnly(true);
    edtQuantd->setReadOnly(true);
}

void TFrmcdTamanhoPizza::preparaNovo()
{
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroDados);
    LimpaCampos(TBSheetMdCadastroDados);
    AtivaCampos();
    EdtDescricao->setFocus();
}

void TFrmcdTamanhoPizza::preparaAlteracao()
{
    // Nothing is cleared, unlike preparaNovo: the fields keep the size on screen, and
    // salvaRegistro reads its code back from EdtCodigo to know which row to alter.
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroDados);
    AtivaCampos();
    EdtDescricao->setFocus();
}

void TFrmcdTamanhoPizza::BtnMdSalvarClick()
{
    TFrmCadFamilia::BtnMdSalvarClick();
    // Read before voltaAoPadrao puts the window back to its default state, because the closing
    // message still needs to know which kind of save this was. Both early returns below skip the
    // steps that lock the fields, so the user can correct and save again.
    const bool novo = Status.contem(Tstatus::Novo);
    // an alteration is saved as it stands, as the users have always had it
    if (novo && !CamposObrigatoriosPreenchidos(TBSheetMdCadastroDados)) return;
    // a failed save has told the user and leaves what was typed to try again
    if (!salvaEmTransacao()) return;
    Mensagem::informacao(novo ? QStringLiteral("Inclusão Ok!") : QStringLiteral("Alteração Ok!"), this);
    voltaAoPadrao();
    AtualizaQryConsulta();
    DesativaCampos();
}

void TFrmcdTamanhoPizza::salvaRegistro()
{
    // Tested before the fields are read: a deletion needs nothing but its code, so an unreadable
    // quantity on screen cannot stop it. The audit row goes through the same connection as the
    // statement.
    if (m_excluindo) {
        TDaoTamanhoPizza::exclui(conexao(), *m_excluindo);
        registraTamanho(QStringLiteral("Exclusaão de tamanho Pizza"), *m_excluindo);
        return;
    }
    TTamanhoPizza tamanho;
    tamanho.dsDescricao = EdtDescricao->text();
    bool numero = false;
    tamanho.nrFatiaMaxQtd = edtQuantd->text().toInt(&numero);
    // An emptied quantity ends here on an alteration, which skips the required-field check. The
    // throw comes before any statement is run.
    if (!numero)
        throw Erro(QStringLiteral("A quantidade fracionada não é um número: \"%1\".").arg(edtQuantd->text()));
    if (Status.contem(Tstatus::Novo)) {
        // The code is taken at saving time, not when the user starts a new size: with 7 as the
        // highest code in the table, this one becomes 8. It is shown at once, before the
        // transaction has ended, which is why falhaAoSalvar clears it again.
        tamanho.cdTamanhoPizza = proximoCodigo(QStringLiteral("TamanhoPizza"), QStringLiteral("cdTamanhoPizza"));
        EdtCodigo->setText(QString::number(tamanho.cdTamanhoPizza));
        TDaoTamanhoPizza::insere(conexao(), tamanho);
        registraTamanho(QStringLiteral("Tamanho pizza cadastrado com sucesso!"), tamanho.cdTamanhoPizza);
        return;
    }
    // toInt overwrites the flag, so the earlier result for the quantity does not leak into this
    // check.
    tamanho.cdTamanhoPizza = EdtCodigo->text().toInt(&numero);
    if (!numero) throw Erro(QStringLiteral("Nenhum tamanho escolhido para alterar."));
    TDaoTamanhoPizza::altera(conexao(), tamanho);
    registraTamanho(QStringLiteral("Alteração de tamanho pizza"), tamanho.cdTamanhoPizza);
}

void TFrmcdTamanhoPizza::falhaAoSalvar(const Erro& e)
{
    // The deletion is tested first, as in salvaRegistro, so that the message matches the branch
    // that failed. A failed alteration keeps its code on screen, since that row still exists and
    // the next try needs it.
    if (m_excluindo) {
        Mensagem::atencao(QStringLiteral("Erro ao excluir os tamahos relacionados a essa pizza!"), this);
    } else if (Status.contem(Tstatus::Novo)) {
        // the code shown went back with the rollback
        EdtCodigo->clear();
        RegistraErroNoLog(QStringLiteral("TFrmcdTamanhoPizza.BtnMdSalvarClick"), e.texto());
        Mensagem::atencao(QStringLiteral("Inclusão Cancelada!"), this);
    } else {
        Mensagem::atencao(QStringLiteral("Não foi possivel Alterar!"), this);
    }
}

void TFrmcdTamanhoPizza::excluiRegistro()
{
    bool numero = false;
    const int codigo = EdtCodigo->text().toInt(&numero);
    if (!numero) return;  // no size on screen: the list is empty
    if (!Mensagem::confirma(QStringLiteral("Confirma a exclusão deste registro?"), this)) return;
    // the same transaction path as a save, its failure told by falhaAoSalvar
    m_excluindo = codigo;
    const bool excluiu = salvaEmTransacao();
    // Reset after a failure too: a code left here would send the next save down the deletion
    // branch of salvaRegistro.
    m_excluindo.reset();
    if (excluiu) Mensagem::informacao(QStringLiteral("Exclusão ok!"), this);
    // Runs whether or not the deletion worked, so the list and the fields again show what the
    // table holds.
    AtualizaQryConsulta();
    AtualizaCampos();
    EdtDescricao->setFocus();
}

void TFrmcdTamanhoPizza::registraTamanho(const QString& evento, int cdTamanhoPizza)
{
    // The date goes in with its time at midnight, and the hour travels as a separate argument.
    SalvaLogEventosEm(conexao(), evento, QDateTime(PegaDatabanco(), QTime(0, 0)), pegaHoraBanco(),
                      QString::number(cdTamanhoPizza), QString(), 0, gCodigoUsuario.texto().toInt(), kOpcaoTamanhos);
}
