/*
 * Window that keeps the job titles given to employees: it lists them, shows the selected one and
 * handles new, save and delete on top of a common registration form. The constructor builds the
 * fields and the settings before FormCreate puts the form in its resting state. The code shown in
 * EdtCodigo is the key that update and delete work on, so the fields must follow the selected row.
 * Writes go through TDAOCadastroCargo, each followed by an audit entry.
 */
#include "registration/FrmCdCargos.h"

#include "core/RegistroErros.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "registration/DAOCadastroCargo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The same constants fill the filter box and are compared in montaConsulta, so a change of wording
// can't separate the two.
const QString kFiltroCargoCodigo = QStringLiteral("Codigo");
const QString kFiltroCargoNome = QStringLiteral("Cargo");
const QString kOpcaoCargos = QStringLiteral("1");

}  // namespace

TFrmCdCargos::TFrmCdCargos(QWidget* pai) : TFrmCadSimples(QStringLiteral("102"), pai)
{
    setObjectName(QStringLiteral("FrmCdCargos"));
    setWindowTitle(QStringLiteral("Cadastro de cargos dos funcionários"));
    m_config.itensFiltro = {QStringLiteral("Todos"), kFiltroCargoCodigo, kFiltroCargoNome};
    m_config.textoAtivacao = QStringLiteral(" ");
    m_config.contextoAjuda = 14;
    BtnMdImprimir->hide();

    LblCodigo = rotulo("LblCodigo", QStringLiteral("Código"));
    EdtCodigo = campo("EdtCodigo", QStringLiteral("Código do cargo"));
    EdtCodigo->setReadOnly(true);
    // Tab skips the code, which the user can't type, but a click can still enter it to select and
    // copy.
    EdtCodigo->setFocusPolicy(Qt::ClickFocus);
    EdtCodigo->setMaximumWidth(80);
    LblCargo = rotulo("LblCargo", QStringLiteral("Cargo"));
    EdtCargo = campo("EdtCargo", QStringLiteral("Cargo dos funcionários"));
    EdtCargo->setMaxLength(20);
    EdtCargo->setProperty("obrigatorio", true);
    auto* grade = new QGridLayout;
    grade->addWidget(LblCodigo, 0, 0);
    grade->addWidget(EdtCodigo, 1, 0);
    grade->addWidget(LblCargo, 2, 0);
    grade->addWidget(EdtCargo, 3, 0, 1, 2);
    grade->setColumnStretch(1, 1);
    colocaCampos(grade);
    aoSair(EdtCargo, [this] { EdtCargoExit(); });

    ADOQryConsulta->defineTitulo(QStringLiteral("Codigo"), QStringLiteral("Código"));
    // PostgreSQL hands the names back in lower case
    ADOQryConsulta->defineTitulo(QStringLiteral("Cargo"), QStringLiteral("Cargo"));
    // Must come last: it ends in DesativaCampos, which uses EdtCargo.
    FormCreate();
}

void TFrmCdCargos::FormCreate()
{
    TFrmCadSimples::FormCreate();
    voltaAoPadrao();
    DesativaCampos();
}

ConsultaPaginada TFrmCdCargos::montaConsulta() const
{
    auto filtro = TDAOCadastroCargo::Filtro::Todos;
    if (CmbConsulta->currentText() == kFiltroCargoCodigo) filtro = TDAOCadastroCargo::Filtro::Codigo;
    if (CmbConsulta->currentText() == kFiltroCargoNome) filtro = TDAOCadastroCargo::Filtro::Cargo;
    return TDAOCadastroCargo::consulta(filtro, EdtConsulta->text(), Conexoes::motor(conexao()));
}

void TFrmCdCargos::AtualizaCampos()
{
    if (linhaAtual() < 0) {
        // nothing listed: no title left on screen
        EdtCodigo->clear();
        EdtCargo->clear();
        return;
    }
    EdtCodigo->setText(valorAtual(QStringLiteral("Codigo")).toString());
    EdtCargo->setText(valorAtual(QStringLiteral("Cargo")).toString());
}

void TFrmCdCargos::AtivaCampos()
{
    EdtCargo->setReadOnly(false);
    EdtCargo->setFocus();
}

void TFrmCdCargos::DesativaCampos()
{
    // Read-only rather than disabled, so the field can still take the focus and its text be
    // selected.
    EdtCargo->setReadOnly(true);
    EdtCargo->setFocus();
}

void TFrmCdCargos::EdtCargoExit() { EdtCargo->setText(EdtCargo->text().trimmed()); }

std::optional<int> TFrmCdCargos::codigoMostrado() const
{
    // An empty field fails the conversion and gives no value, so an empty list isn't mistaken for
    // code 0; "12" gives 12.
    bool numero = false;
    const int codigo = EdtCodigo->text().toInt(&numero);
    return numero ? std::optional<int>(codigo) : std::nullopt;
}

void TFrmCdCargos::preparaNovo()
{
    // The data page comes forward first so that the focus AtivaCampos sets lands on a visible
    // field.
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroDados);
    AtivaCampos();
    EdtCargo->clear();
    try {
        // Only a preview: salvaRegistro takes the code to be stored, which may be another if
        // someone saved a title meanwhile.
        EdtCodigo->setText(QString::number(codigoPrevisto(QStringLiteral("Cargo"), QStringLiteral("cdCargo"))));
    } catch (const Erro& e) {
        // the save takes the code again; without a preview it still can
        EdtCodigo->clear();
        Mensagem::erro(e.texto(), this);
    }
}

void TFrmCdCargos::BtnMdSalvarClick()
{
    TFrmCadSimples::BtnMdSalvarClick();
    if (!editando()) return;
    // the name is stored as it stands once left
    EdtCargoExit();
    if (!CamposObrigatoriosPreenchidos(TBSheetMdCadastroDados)) return;
    salvaComMensagem(Status.contem(Tstatus::Novo) ? QStringLiteral("Inclusão Ok!") : QStringLiteral("Alteração Ok!"));
}

void TFrmCdCargos::salvaRegistro()
{
    if (Status.contem(Tstatus::Novo)) {
        // Replaces the previewed code on screen with the one really used, so that the fields match
        // the new row.
        const int codigo = proximoCodigo(QStringLiteral("Cargo"), QStringLiteral("cdCargo"));
        EdtCodigo->setText(QString::number(codigo));
        TDAOCadastroCargo::insere(conexao(), codigo, EdtCargo->text());
        // Comes after the insert, so a failed insert, which throws, leaves no audit entry.
        registraAuditoria(QStringLiteral("Cadastro de cargo de funcionário"), QString::number(codigo), kOpcaoCargos);
        return;
    }
    const std::optional<int> codigo = codigoMostrado();
    // With no code there is no row to update; throwing keeps this from passing as a successful
    // save.
    if (!codigo) throw Erro(QStringLiteral("Nenhum cargo escolhido para alterar."));
    TDAOCadastroCargo::altera(conexao(), *codigo, EdtCargo->text());
    registraAuditoria(QStringLiteral("Alteração de cargo de funcionário"), QString::number(*codigo), kOpcaoCargos);
}

void TFrmCdCargos::falhaAoSalvar(const Erro& e)
{
    // For a new title the error's own text goes to the log, while the user gets a plain message.
    if (Status.contem(Tstatus::Novo)) {
        RegistraErroNoLog(QStringLiteral("TFrmCdCargos.BtnMdSalvarClick"), e.texto());
        Mensagem::atencao(QStringLiteral("Não foi possível incluir este cargo."), this);
    } else {
        Mensagem::atencao(QStringLiteral("Não foi possivel alterar!"), this);
    }
}

void TFrmCdCargos::excluiRegistro()
{
    const std::optional<int> codigo = codigoMostrado();
    if (!codigo) return;  // no title on screen: the list is empty
    if (!Mensagem::confirma(QStringLiteral("Confirma a exclusão deste cargo?"), this)) return;
    const bool excluiu = emTransacao(
        [&] {
            // employees would vanish from the lists that join their title
            if (TDAOCadastroCargo::exclui(conexao(), *codigo) == ExclusaoSemUso::EmUso)
                throw Erro(QStringLiteral("Há funcionários com este cargo."));
            registraAuditoria(QStringLiteral("Exclusão de cargo de funcionário."), QString::number(*codigo),
                              kOpcaoCargos);
        },
        [this](const Erro&) { Mensagem::atencao(QStringLiteral("Não foi possível excluir este Cargo."), this); });
    if (!excluiu) return;
    Mensagem::informacao(QStringLiteral("Cargo excluído com sucesso!"), this);
    // The list is read again before the fields are filled, or they would still show the deleted
    // title.
    AtualizaQryConsulta();
    AtualizaCampos();
    EdtCargo->setFocus();
}
