/*
 * Carries a region's code and description between the list, the data tab and the database calls.
 * The list's current row fills the fields through AtualizaCampos, AtivaCampos and DesativaCampos
 * open and close the description for typing, and salvaRegistro inserts or alters according to
 * Status. The code is never typed: it comes from the listed row, from a preview when a region is
 * begun, or from the save itself. After a deletion the list is read again before the fields, which
 * copy whatever row the list stands on.
 */
#include "registration/FrmCdRegioes.h"

#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "registration/DAOCadastroRegiao.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// These texts are both the entries of the filter box and what montaConsulta compares the chosen
// entry with, so the two uses must share one constant.
const QString kFiltroRegiaoCodigo = QStringLiteral("Codigo");
const QString kFiltroRegiaoDescricao = QStringLiteral("Regiao");
const QString kOpcaoRegioes = QStringLiteral("7");

}  // namespace

TFrmCdRegioes::TFrmCdRegioes(QWidget* pai) : TFrmCadSimples(QStringLiteral("116"), pai)
{
    setObjectName(QStringLiteral("FrmCdRegioes"));
    setWindowTitle(QStringLiteral("Cadastro de regiões"));
    m_config.itensFiltro = {QStringLiteral("Todos"), kFiltroRegiaoCodigo, kFiltroRegiaoDescricao};
    m_config.textoAtivacao = QStringLiteral(" ");
    BtnMdImprimir->hide();

    LblCodgrup = rotulo("LblCodgrup", QStringLiteral("Código"));
    EdtCodgrup = campo("EdtCodgrup", QStringLiteral("Código da região"));
    EdtCodgrup->setReadOnly(true);
    EdtCodgrup->setEnabled(false);
    EdtCodgrup->setMaximumWidth(80);
    EdtCodgrup->setProperty("obrigatorio", true);
    LblGrupo = rotulo("LblGrupo", QStringLiteral("Região"));
    EdtGrupo = campo("EdtGrupo", QStringLiteral("Descrição da região"));
    EdtGrupo->setMaxLength(30);
    EdtGrupo->setProperty("obrigatorio", true);
    for (QLabel* r : {LblCodgrup, LblGrupo}) {
        QFont negrito = r->font();
        negrito.setBold(true);
        r->setFont(negrito);
    }
    auto* grade = new QGridLayout;
    grade->addWidget(LblCodgrup, 0, 0);
    grade->addWidget(EdtCodgrup, 1, 0);
    grade->addWidget(LblGrupo, 2, 0);
    grade->addWidget(EdtGrupo, 3, 0, 1, 2);
    grade->setColumnStretch(1, 1);
    colocaCampos(grade);
    aoSair(EdtGrupo, [this] { EdtGrupoExit(); });

    ADOQryConsulta->defineTitulo(QStringLiteral("Codigo"), QStringLiteral("Código"));
    // PostgreSQL hands the names back in lower case
    ADOQryConsulta->defineTitulo(QStringLiteral("Regiao"), QStringLiteral("Regiao"));
    // Runs last because DesativaCampos works on EdtGrupo, which must exist by now. The base
    // constructor could not do this instead: a virtual call made there does not reach this class.
    FormCreate();
}

void TFrmCdRegioes::FormCreate()
{
    TFrmCadSimples::FormCreate();
    voltaAoPadrao();
    DesativaCampos();
}

ConsultaPaginada TFrmCdRegioes::montaConsulta() const
{
    auto filtro = TDAOCadastroRegiao::Filtro::Todos;
    if (CmbConsulta->currentText() == kFiltroRegiaoCodigo) filtro = TDAOCadastroRegiao::Filtro::Codigo;
    if (CmbConsulta->currentText() == kFiltroRegiaoDescricao) filtro = TDAOCadastroRegiao::Filtro::Regiao;
    return TDAOCadastroRegiao::consulta(filtro, EdtConsulta->text(), Conexoes::motor(conexao()));
}

void TFrmCdRegioes::AtualizaCampos()
{
    // The code stays locked whatever the list holds: an alteration or a deletion uses it as its
    // key, so it must remain the one of the row shown.
    EdtCodgrup->setEnabled(false);
    if (linhaAtual() < 0) {
        // nothing listed: no region left on screen
        EdtCodgrup->clear();
        EdtGrupo->clear();
        return;
    }
    EdtCodgrup->setText(valorAtual(QStringLiteral("Codigo")).toString());
    EdtGrupo->setText(valorAtual(QStringLiteral("Regiao")).toString());
}

void TFrmCdRegioes::AtivaCampos()
{
    EdtGrupo->setReadOnly(false);
    EdtGrupo->setFocus();
}

void TFrmCdRegioes::DesativaCampos()
{
    // Read-only rather than disabled, so the description can still take the focus and be copied.
    EdtGrupo->setReadOnly(true);
    EdtGrupo->setFocus();
}

void TFrmCdRegioes::EdtGrupoExit() { EdtGrupo->setText(EdtGrupo->text().trimmed()); }

void TFrmCdRegioes::preparaNovo()
{
    // The data tab comes to the front first, so that the focus set by AtivaCampos falls on a field
    // the user can see.
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroDados);
    AtivaCampos();
    EdtGrupo->clear();
    try {
        // A preview, not a reservation: with 12 as the highest code it shows 13, but if another
        // workstation stores its own 13 first, the save takes 14.
        EdtCodgrup->setText(QString::number(codigoPrevisto(QStringLiteral("Regiao"), QStringLiteral("cdRegiao"))));
    } catch (const Erro& e) {
        // the save takes the code again; without a preview it still can
        EdtCodgrup->clear();
        Mensagem::erro(e.texto(), this);
    }
}

void TFrmCdRegioes::BtnMdSalvarClick()
{
    TFrmCadSimples::BtnMdSalvarClick();
    if (!editando()) return;
    // the description is stored as it stands once left
    EdtGrupoExit();
    const bool novo = Status.contem(Tstatus::Novo);
    // an alteration is saved as typed, empty description included
    if (novo && !CamposObrigatoriosPreenchidos(TBSheetMdCadastroDados)) return;
    salvaComMensagem(novo ? QStringLiteral("Inclusão Ok!") : QStringLiteral("Alteração Ok!"));
}

// Runs inside the saving transaction, so the region and its audit row are kept or dropped
// together. An Erro thrown here makes the whole save fail.
void TFrmCdRegioes::salvaRegistro()
{
    if (Status.contem(Tstatus::Novo)) {
        const int codigo = proximoCodigo(QStringLiteral("Regiao"), QStringLiteral("cdRegiao"));
        // Replaces the preview, which may be out of date, with the code this save really uses.
        EdtCodgrup->setText(QString::number(codigo));
        TDAOCadastroRegiao::insere(conexao(), codigo, EdtGrupo->text());
        registraAuditoria(QStringLiteral("Inclusão de Rota / Região"), QString::number(codigo), kOpcaoRegioes);
        return;
    }
    bool numero = false;
    // An empty field, as AtualizaCampos leaves it when nothing is listed, does not convert: numero
    // comes back false and the alteration is refused.
    const int codigo = EdtCodgrup->text().toInt(&numero);
    if (!numero) throw Erro(QStringLiteral("Nenhuma região escolhida para alterar."));
    TDAOCadastroRegiao::altera(conexao(), codigo, EdtGrupo->text());
    registraAuditoria(QStringLiteral("Alteração de Rota / Região"), QString::number(codigo), kOpcaoRegioes);
}

// The error's own text is not shown; the user gets a fixed message chosen by whether a region was
// being added or altered.
void TFrmCdRegioes::falhaAoSalvar(const Erro&)
{
    if (Status.contem(Tstatus::Novo)) Mensagem::atencao(QStringLiteral("Inclusão Cancelada"), this);
    else Mensagem::informacao(QStringLiteral("Não é possivel Alterar !"), this);
}

void TFrmCdRegioes::excluiRegistro()
{
    bool numero = false;
    const int codigo = EdtCodgrup->text().toInt(&numero);
    if (!numero) return;  // no region on screen: the list is empty
    if (!Mensagem::confirma(QStringLiteral("Confirma a exclusão desta Região?"), this)) return;
    try {
        // The two refusals arrive by different ways: a customer in the region comes back as the
        // value EmUso, a refusal by the database as an Erro.
        if (TDAOCadastroRegiao::exclui(conexao(), codigo) == ExclusaoSemUso::EmUso) {
            Mensagem::mostra(QApplication::applicationName(),
                             QStringLiteral("Região não pode ser excluida. Existe algum cliente lotado nessa região!"),
                             Mensagem::Icone::Nenhum, QMessageBox::Ok, QMessageBox::NoButton, this);
            EdtGrupo->setFocus();
            return;
        }
    } catch (const Erro&) {
        // a neighbourhood still in the region: its key refuses
        Mensagem::atencao(QStringLiteral("Você não  pode excluir essa região!"), this);
        return;
    }
    Mensagem::informacao(QStringLiteral("Região excluída com sucesso!"), this);
    // List first, fields second: in the other order AtualizaCampos would copy the deleted region
    // back from the old row.
    AtualizaQryConsulta();
    AtualizaCampos();
    EdtGrupo->setFocus();
}
