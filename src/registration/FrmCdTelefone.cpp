/*
 * Lists and edits the phones of one person, whose code and name are handed over through two static
 * strings just before the window is made. The constructor copies them, and from then on queries
 * and saves use the copy. m_cdTelefone follows the list's current row and is the key of an
 * alteration, while m_codigoNovo brings the code of an added phone out of the transaction.
 * Inserting, altering and deleting share salvaRegistro and falhaAoSalvar, with m_excluindo telling
 * a deletion apart. Handlers that let the family code set the buttons call restringeBotoes
 * afterwards, to take away what has no person or phone to work on.
 */
#include "registration/FrmCdTelefone.h"

#include "core/RegistroErros.h"
#include "core/RotinasTela.h"
#include "platform/Erros.h"
#include "platform/ListaConsulta.h"
#include "platform/Mensagens.h"
#include "registration/DAOCadastroTelefone.h"
#include "shell/FrmPrincipal.h"
#include "shell/RegistroFilhas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// abre registers the window under this name and FrmCdTelefone() looks it up by it, so both must
// use the same text.
const QString kInstanciaTelefone = QStringLiteral("FrmCdTelefone");

QLabel* rotuloTelefone(QWidget* pai, const char* nome, const QString& texto)
{
    auto* r = new QLabel(texto, pai);
    r->setObjectName(QString::fromLatin1(nome));
    return r;
}

QLineEdit* campoTelefone(QWidget* pai, const char* nome, int maximo)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    // A maximum of 0 means no limit of its own and leaves Qt's default length; the read-only
    // fields are made that way.
    if (maximo > 0) e->setMaxLength(maximo);
    return e;
}

}  // namespace

QString TFrmCdTelefone::FormQueChamamouC(const QString& Texto1)
{
    s_cdPessoaRepassado = Texto1.left(8);
    return {};
}

QString TFrmCdTelefone::FormQueChamamouN(const QString& Texto2)
{
    s_nomeRepassado = Texto2.left(40);
    return {};
}

TFrmCdTelefone* TFrmCdTelefone::abre(const QString& cdPessoa, const QString& nome)
{
    // The hand-over must come before the window is made, since the constructor reads the static
    // strings in its initializer list. Set later, they would reach the next window instead of this
    // one.
    FormQueChamamouC(cdPessoa);
    FormQueChamamouN(nome);
    auto* janela = new TFrmCdTelefone;
    if (FormPrincipal) FormPrincipal->mostraFilha(janela);
    else janela->show();
    RegistroFilhas::defineAberta(kInstanciaTelefone, janela);
    return janela;
}

TFrmCdTelefone* FrmCdTelefone() { return RegistroFilhas::aberta<TFrmCdTelefone>(kInstanciaTelefone); }

TFrmCdTelefone::TFrmCdTelefone(QWidget* pai)
    : TFrmCadFamilia(pai), m_cdPessoa(s_cdPessoaRepassado), m_nome(s_nomeRepassado)
{
    setObjectName(QStringLiteral("FrmCdTelefone"));
    setWindowTitle(QStringLiteral("Cadastro de Telefones"));
    // no right asked, no filter, help context 0: what the family leaves empty
    m_config.padraoNaTrocaDeAba = true;

    bool numero = false;
    const int codigo = m_cdPessoa.trimmed().toInt(&numero);
    // " 42 " gives person 42; an empty text, "12A", "0" or "-3" leaves m_pessoa empty, and the
    // window then has nobody to list or add phones for.
    if (numero && codigo > 0) m_pessoa = codigo;

    // Both builders come before the rest of the constructor, which fills and locks the fields they
    // create.
    montaLista();
    montaDados();
    for (QPushButton* b : {BtnMdPrimeiro, BtnMdUltimo, BtnMdImprimir}) b->hide();
    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(TBSheetMdCdRelatorio), false);
    for (QPushButton* b : {BtnMdNovo, BtnMdSalvar, BtnMdAlterar, BtnMdExcluir, BtnMdCancelar}) b->setEnabled(false);
    EdtCdPessoa->setText(m_cdPessoa);
    EdtConsulta->setText(m_nome);
    EdtCodigo->setText(m_cdPessoa);
    EdtNome->setText(m_nome);
    DesativaCampos();
}

TFrmCdTelefone::~TFrmCdTelefone() = default;

// Turns the family's filter row into a display of the person: the choice of filter is hidden, the
// search box holds the name, and a code field is put in front of it.
void TFrmCdTelefone::montaLista()
{
    CmbConsulta->hide();
    LblCmbConsulta->hide();
    LblMdConsulta->setText(QStringLiteral("Nome"));
    EdtConsulta->setReadOnly(true);
    LblCdPessoa = rotuloTelefone(PnlMdConsulta, "LblCdPessoa", QStringLiteral("Código"));
    EdtCdPessoa = campoTelefone(PnlMdConsulta, "EdtCdPessoa", 0);
    EdtCdPessoa->setReadOnly(true);
    EdtCdPessoa->setMaximumWidth(90);
    auto* coluna = new QVBoxLayout;
    coluna->addWidget(LblCdPessoa);
    coluna->addWidget(EdtCdPessoa);
    if (auto* filtro = qobject_cast<QHBoxLayout*>(PnlMdConsulta->layout())) filtro->insertLayout(0, coluna);

    ADOQryConsulta->defineTitulo(QStringLiteral("nmTelefone"), QStringLiteral("Número"));
    ADOQryConsulta->defineTitulo(QStringLiteral("dsRamal"), QStringLiteral("Ramal"));
    ADOQryConsulta->defineTitulo(QStringLiteral("dsTelefone"), QStringLiteral("Tipo"));
    // The two key columns are hidden after the query has run, when their positions can be looked
    // up. They stay in the result because AtualizaCampos reads cdTelefone from it.
    lista()->depoisDaConsulta = [this] {
        for (const char* oculta : {"cdPessoa", "cdTelefone"})
            DBGrid1->setColumnHidden(ADOQryConsulta->indiceColuna(QString::fromLatin1(oculta)), true);
    };
}

void TFrmCdTelefone::montaDados()
{
    QWidget* dados = TBSheetMdCadastroDados;
    LblCodigo = rotuloTelefone(dados, "LblCodigo", QStringLiteral("Código"));
    EdtCodigo = campoTelefone(dados, "EdtCodigo", 0);
    EdtCodigo->setReadOnly(true);
    EdtCodigo->setMaximumWidth(90);
    LblNome = rotuloTelefone(dados, "LblNome", QStringLiteral("Nome"));
    EdtNome = campoTelefone(dados, "EdtNome", 0);
    EdtNome->setReadOnly(true);
    LblTelefone = rotuloTelefone(dados, "LblTelefone", QStringLiteral("Telefone"));
    EdtTelefone = campoTelefone(dados, "EdtTelefone", 15);
    // The number is the one field marked as required; extension and kind may stay empty.
    EdtTelefone->setProperty("obrigatorio", true);
    LblRamal = rotuloTelefone(dados, "LblRamal", QStringLiteral("Ramal"));
    EdtRamal = campoTelefone(dados, "EdtRamal", 4);
    EdtRamal->setMaximumWidth(60);
    LblTipo = rotuloTelefone(dados, "LblTipo", QStringLiteral("Tipo"));
    EdtTipo = campoTelefone(dados, "EdtTipo", 20);

    auto* campos = new QGridLayout;
    campos->addWidget(LblCodigo, 0, 0);
    campos->addWidget(EdtCodigo, 1, 0);
    campos->addWidget(LblNome, 0, 1, 1, 2);
    campos->addWidget(EdtNome, 1, 1, 1, 2);
    campos->addWidget(LblTelefone, 2, 0);
    campos->addWidget(EdtTelefone, 3, 0);
    campos->addWidget(LblRamal, 2, 1);
    campos->addWidget(EdtRamal, 3, 1);
    campos->addWidget(LblTipo, 2, 2);
    campos->addWidget(EdtTipo, 3, 2);
    campos->setColumnStretch(2, 1);
    // between the two bevels of the template's data tab
    if (auto* coluna = qobject_cast<QVBoxLayout*>(dados->layout())) coluna->insertLayout(1, campos);
    QWidget::setTabOrder(EdtTelefone, EdtRamal);
    QWidget::setTabOrder(EdtRamal, EdtTipo);
}

// True from New or Alter until the status is set back. While it holds, FormActivate does not read
// the list again and restringeBotoes leaves the buttons alone.
bool TFrmCdTelefone::editando() const { return Status.contem(Tstatus::Novo) || Status.contem(Tstatus::Alterar); }

void TFrmCdTelefone::FormActivate()
{
    // a phone being typed or altered stays as it is when the user comes back
    if (editando()) return;
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroConsulta) AtualizaQryConsulta();
    else PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);  // lists again through the tab change
    // Comes last because the tab change above may have set the buttons through its own handler.
    // With the list in front, all five stay off.
    for (QPushButton* b : {BtnMdNovo, BtnMdSalvar, BtnMdExcluir, BtnMdCancelar, BtnMdAlterar}) b->setEnabled(false);
}

// The family's handler goes first, as it may switch buttons on; restringeBotoes can then take some
// away. The three handlers below keep the same order.
void TFrmCdTelefone::PgCtrolMdCadastroChange()
{
    TFrmCadFamilia::PgCtrolMdCadastroChange();
    restringeBotoes();
}

void TFrmCdTelefone::TBSheetMdCadastroDadosEnter()
{
    TFrmCadFamilia::TBSheetMdCadastroDadosEnter();
    restringeBotoes();
}

void TFrmCdTelefone::DBGrid1DblClick()
{
    TFrmCadFamilia::DBGrid1DblClick();
    restringeBotoes();
}

void TFrmCdTelefone::BtnMdCancelarClick()
{
    TFrmCadFamilia::BtnMdCancelarClick();
    restringeBotoes();
}

// Can switch a button off but never on, as each new state includes the old one. With no person New
// goes off; with no phone shown Alter and Delete do. It must therefore follow whatever enables the
// buttons.
void TFrmCdTelefone::restringeBotoes()
{
    if (PgCtrolMdCadastro->currentWidget() != TBSheetMdCadastroDados || editando()) return;
    BtnMdNovo->setEnabled(BtnMdNovo->isEnabled() && m_pessoa);
    for (QPushButton* b : {BtnMdAlterar, BtnMdExcluir}) b->setEnabled(b->isEnabled() && m_cdTelefone);
}

ConsultaPaginada TFrmCdTelefone::montaConsulta() const
{
    // no person, no phones: the list stays empty
    if (!m_pessoa) return {};
    return TDAOCadastroTelefone::lista(*m_pessoa);
}

// Writes this window's own copy of the person into both tabs before the query, never the static
// strings, which may already belong to a window opened later.
void TFrmCdTelefone::AtualizaQryConsulta()
{
    EdtCdPessoa->setText(m_cdPessoa);
    EdtCodigo->setText(m_cdPessoa);
    EdtConsulta->setText(m_nome);
    EdtNome->setText(m_nome);
    executaConsulta();
}

void TFrmCdTelefone::AtualizaCampos()
{
    EdtCodigo->setText(m_cdPessoa);
    EdtNome->setText(m_nome);
    if (linhaAtual() < 0) {
        for (QLineEdit* e : {EdtTelefone, EdtRamal, EdtTipo}) e->clear();
        // Forgets the old phone along with its text; a code left behind would let Alter and Delete
        // stay available with nothing shown.
        m_cdTelefone.reset();
        return;
    }
    EdtTelefone->setText(valorAtual(QStringLiteral("nmTelefone")).toString());
    EdtRamal->setText(valorAtual(QStringLiteral("dsRamal")).toString());
    EdtTipo->setText(valorAtual(QStringLiteral("dsTelefone")).toString());
    m_cdTelefone = valorAtual(QStringLiteral("cdTelefone")).toInt();
}

void TFrmCdTelefone::AtivaCampos()
{
    for (QLineEdit* e : {EdtTelefone, EdtRamal, EdtTipo}) e->setReadOnly(false);
}

void TFrmCdTelefone::DesativaCampos()
{
    for (QLineEdit* e : {EdtTelefone, EdtRamal, EdtTipo}) e->setReadOnly(true);
}

void TFrmCdTelefone::preparaNovo()
{
    if (!m_pessoa) {
        // phones without an owner are never stored
        BtnMdCancelarClick();
        return;
    }
    for (QLineEdit* e : {EdtRamal, EdtTelefone, EdtTipo}) e->clear();
    AtivaCampos();
    EdtTelefone->setFocus();
}

TelefoneCadastro TFrmCdTelefone::telefoneDosCampos() const
{
    // Filled by position: number, extension, kind. Swapping two of them would still compile and
    // store the texts in the wrong places.
    return {EdtTelefone->text(), EdtRamal->text(), EdtTipo->text()};
}

void TFrmCdTelefone::BtnMdSalvarClick()
{
    TFrmCadFamilia::BtnMdSalvarClick();
    if (!editando()) return;
    if (!CamposObrigatoriosPreenchidos(TBSheetMdCadastroDados)) return;
    const bool novo = Status.contem(Tstatus::Novo);
    // Emptied before the save, so a code given by an earlier attempt that failed cannot be taken
    // for this one's.
    m_codigoNovo.reset();
    // a failed save has told the user and leaves what was typed to try again
    if (!salvaEmTransacao()) return;
    // Set by an insertion alone. The phone just added becomes the one shown, so it can be altered
    // at once without going back to the list; after an alteration m_cdTelefone stays as it was.
    if (m_codigoNovo) m_cdTelefone = m_codigoNovo;
    Mensagem::informacao(novo ? QStringLiteral("Inclusão Ok!") : QStringLiteral("Alteração Ok!"), this);
    // the list is read again when it is shown, not here
    DesativaCampos();
    // The status must be back to normal before restringeBotoes, which returns at once while
    // editing.
    voltaAoPadrao();
    restringeBotoes();
}

// The one body for the three kinds of write. The deletion is tested first because Status does not
// tell it apart, and it goes by person and number on screen, so the field must still hold the
// phone when this runs.
void TFrmCdTelefone::salvaRegistro()
{
    if (m_excluindo) {
        if (m_pessoa) TDAOCadastroTelefone::exclui(*m_pessoa, EdtTelefone->text());
        return;
    }
    if (Status.contem(Tstatus::Novo)) {
        if (!m_pessoa) throw Erro(QStringLiteral("Nenhuma pessoa escolhida para o telefone."));
        m_codigoNovo = TDAOCadastroTelefone::insere(*m_pessoa, telefoneDosCampos());
        return;
    }
    if (!m_cdTelefone) throw Erro(QStringLiteral("Nenhum telefone escolhido para alterar."));
    TDAOCadastroTelefone::altera(*m_cdTelefone, telefoneDosCampos());
}

// Looks at m_excluindo first, as salvaRegistro does. Of the three failures, a failed insertion is
// also written to the log.
void TFrmCdTelefone::falhaAoSalvar(const Erro& e)
{
    if (m_excluindo) {
        Mensagem::informacao(QStringLiteral("Você não pode excluir este telefone!"), this);
    } else if (Status.contem(Tstatus::Novo)) {
        RegistraErroNoLog(QStringLiteral("TFrmCdTelefone.BtnMdSalvarClick"), e.texto(), DataDoLog::Servidor);
        Mensagem::erro(QStringLiteral("Não foi possivel salvar os dados!"), this);
    } else {
        Mensagem::erro(QStringLiteral("Não foi possivel alterar os dados!"), this);
    }
}

void TFrmCdTelefone::excluiRegistro()
{
    if (m_pessoa && m_cdTelefone && Mensagem::confirma(QStringLiteral("Confirma a exclusão deste telefone?"), this)) {
        // the same transaction path as a save, its failure told by falhaAoSalvar
        m_excluindo = true;
        const bool excluiu = salvaEmTransacao();
        // Lowered as soon as the transaction ends: left up, it would turn the next save into a
        // deletion.
        m_excluindo = false;
        if (excluiu) Mensagem::informacao(QStringLiteral("Telefone excluído com sucesso!"), this);
    }
    // whatever the answer, the list is read again and shows its first row
    TFrmMdCadastro::BtnMdProximoClick();
    // The query, the fields and the buttons go in this order, each relying on the one before. When
    // the last phone is gone no row is current, m_cdTelefone empties, and Alter and Delete go off.
    AtualizaQryConsulta();
    AtualizaCampos();
    restringeBotoes();
}
