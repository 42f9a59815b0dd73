/*
 * Lets the user list, add, renumber, describe and delete the restaurant's tables. The constructor
 * builds the fields and then runs FormCreate, which fills the list and locks them; AtualizaCampos
 * copies the current list row into them. Saving takes two steps that share m_cdMesa:
 * BtnMdSalvarClick checks the input and parses the number, and salvaRegistro later writes that
 * parsed number, not the field's text. Deleting checks for linked orders first and reports only
 * after its transaction has ended.
 */
#include "orders/FormCdMesas.h"

#include "orders/NEGMesa.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace {

// The two captions are both the combo's items and the texts montaConsulta compares with, so a
// caption changed in one place only would silently list every table.
const QString kFiltroNumeroMesa = QStringLiteral("Nº Mesa");
const QString kFiltroDescricaoMesa = QStringLiteral("Descrição");
// Has to equal the text the statement gives in Ocupacao for a free table; AtualizaCampos paints
// any other text red.
const QString kMesaLivre = QStringLiteral("Livre");

}  // namespace

// The fields must exist before the FormCreate call near the end, since that call reaches
// DesativaCampos, which uses them. Being made from a constructor, the call runs this class's
// FormCreate even for an object of a derived class.
TFrmCdMesas::TFrmCdMesas(QWidget* pai) : TFrmCadPedido(QStringLiteral("811"), pai)
{
    setObjectName(QStringLiteral("FrmCdMesas"));
    setWindowTitle(QStringLiteral("Cadastro de Mesas"));
    m_config.itensFiltro = {kFiltroNumeroMesa, kFiltroDescricaoMesa};

    LblCdMesa = rotulo("LblCdMesa", QStringLiteral("Nº Mesa"));
    EdtCdMesa = campo("EdtCdMesa");
    // Three characters keep the number parsed in BtnMdSalvarClick at 999 or less.
    EdtCdMesa->setMaxLength(3);
    EdtCdMesa->setMaximumWidth(80);
    LblDsMesa = rotulo("LblDsMesa", QStringLiteral("Descrição da  Mesa"));
    EdtDsMesa = campo("EdtDsMesa");
    EdtDsMesa->setMaxLength(20);
    LblOcupacao = rotulo("LblOcupacao", QStringLiteral("Ocupação"));
    EdtOcupacao = campo("EdtOcupacao");
    // Occupation comes from the query and is not typed, so it stays read-only for good:
    // AtivaCampos leaves it out, and without a focus policy Tab passes over it.
    EdtOcupacao->setReadOnly(true);
    EdtOcupacao->setFocusPolicy(Qt::NoFocus);
    EdtOcupacao->setMaximumWidth(120);

    auto* grade = new QGridLayout;
    grade->addWidget(LblCdMesa, 0, 0);
    grade->addWidget(EdtCdMesa, 1, 0);
    grade->addWidget(LblDsMesa, 0, 1);
    grade->addWidget(EdtDsMesa, 1, 1);
    grade->addWidget(LblOcupacao, 2, 0);
    grade->addWidget(EdtOcupacao, 3, 0);
    grade->setColumnStretch(1, 1);
    colocaCampos(grade);
    QWidget::setTabOrder(EdtCdMesa, EdtDsMesa);

    ADOQryConsulta->defineTitulo(QStringLiteral("cdMesa"), QStringLiteral("Nº Mesa"));
    ADOQryConsulta->defineTitulo(QStringLiteral("dsMesa"), QStringLiteral("Descrição "));
    ADOQryConsulta->defineTitulo(QStringLiteral("Ocupacao"), QStringLiteral("Ocupação"));
    FormCreate();
    // only the navigation, until the data tab is shown
    TFrmMdCadastro::TBSheetMdCadastroConsultaEnter();
}

void TFrmCdMesas::FormCreate()
{
    TFrmCadPedido::FormCreate();
    CmbConsulta->setCurrentIndex(-1);
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    // Comes before the query, so that a table 0 created just now is already in the first list.
    TNEGMesa::criaMesaVirtual();
    AtualizaQryConsulta();
    DesativaCampos();
}

ConsultaPaginada TFrmCdMesas::montaConsulta() const
{
    auto filtro = TDAOMesa::Filtro::Todos;
    if (CmbConsulta->currentText() == kFiltroNumeroMesa) filtro = TDAOMesa::Filtro::Numero;
    if (CmbConsulta->currentText() == kFiltroDescricaoMesa) filtro = TDAOMesa::Filtro::Descricao;
    return TNEGMesa::consulta(filtro, EdtConsulta->text(), Conexoes::motor(conexao()));
}

void TFrmCdMesas::LimparTela()
{
    EdtCdMesa->clear();
    EdtDsMesa->clear();
}

void TFrmCdMesas::AtualizaCampos()
{
    // No current row, as with an empty list: the colour is removed along with the text, or an
    // empty field would stay lime or red from the table shown before.
    if (linhaAtual() < 0) {
        LimparTela();
        EdtOcupacao->clear();
        EdtOcupacao->setStyleSheet(QString());
        return;
    }
    EdtCdMesa->setText(valorAtual(QStringLiteral("cdMesa")).toString());
    EdtDsMesa->setText(valorAtual(QStringLiteral("dsMesa")).toString());
    const QString ocupacao = valorAtual(QStringLiteral("Ocupacao")).toString();
    EdtOcupacao->setText(ocupacao);
    EdtOcupacao->setStyleSheet(ocupacao == kMesaLivre ? QStringLiteral("background-color: lime;")
                                                      : QStringLiteral("background-color: red;"));
}

void TFrmCdMesas::AtivaCampos()
{
    EdtCdMesa->setReadOnly(false);
    EdtDsMesa->setReadOnly(false);
}

void TFrmCdMesas::DesativaCampos()
{
    EdtCdMesa->setReadOnly(true);
    EdtDsMesa->setReadOnly(true);
}

// The data tab is brought forward first, so that EdtCdMesa is on the visible page when it takes
// the focus.
void TFrmCdMesas::preparaNovo()
{
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroDados);
    LimparTela();
    AtivaCampos();
    EdtCdMesa->setFocus();
}

// The current values stay in the fields as the starting point, and the number is unlocked too,
// since a table may be renumbered.
void TFrmCdMesas::preparaAlteracao() { AtivaCampos(); }

// Chosen from Status at the moment of the call, so it has to be asked while Status still tells a
// new table from a changed one.
QString TFrmCdMesas::textoFalha() const
{
    return Status.contem(Tstatus::Novo) ? QStringLiteral("Erro ao cadastrar mesa!")
                                        : QStringLiteral("Erro ao alterar mesa!");
}

void TFrmCdMesas::BtnMdSalvarClick()
{
    TFrmCadPedido::BtnMdSalvarClick();
    if (EdtCdMesa->text().trimmed().isEmpty()) {
        Mensagem::atencao(QStringLiteral("Digite o número da mesa!"), this);
        EdtCdMesa->setFocus();
        return;
    }
    if (EdtDsMesa->text().trimmed().isEmpty()) {
        Mensagem::atencao(QStringLiteral("Digite a descrição da mesa! (Ex: Mesa 01)"), this);
        EdtDsMesa->setFocus();
        return;
    }
    // SQLite would keep "1a" as it is: nothing is sent that is not a number
    bool numero = false;
    // Blanks around the number are dropped, so " 7" gives 7. Text such as "x7" gives 0 with numero
    // false, and the test below leaves before that 0 could be taken for table 0.
    m_cdMesa = EdtCdMesa->text().trimmed().toInt(&numero);
    if (!numero) {
        Mensagem::erro(textoFalha(), this);
        return;
    }
    const bool novo = Status.contem(Tstatus::Novo);
    // The number the table had before the edit, read from the list row because the field may
    // already hold the new one: table 5 retyped as 8 gives atual 5 and m_cdMesa 8. It is empty for
    // a new table or when no row is current.
    const std::optional<int> atual =
        novo || linhaAtual() < 0 ? std::nullopt : std::optional<int>(valorAtual(QStringLiteral("cdMesa")).toInt());
    try {
        if (TNEGMesa::existeDescricao(EdtDsMesa->text(), atual)) {
            Mensagem::atencao(QStringLiteral("Já existe uma mesa cadastrada com essa descrição!"), this);
            EdtDsMesa->setFocus();
            return;
        }
        // Asked only when the number really changed, since an unchanged one would find the table
        // itself and block every change of description.
        if (!novo && atual && m_cdMesa != *atual && TNEGMesa::existeNumero(m_cdMesa)) {
            Mensagem::atencao(QStringLiteral("Já existe uma mesa cadastrada com esse número"), this);
            EdtCdMesa->setFocus();
            return;
        }
    } catch (const Erro&) {
        // These checks query the database before salvaComMensagem is reached, so their failures
        // are reported here.
        Mensagem::erro(textoFalha(), this);
        return;
    }
    salvaComMensagem(novo ? QStringLiteral("Mesa cadastrada com sucesso!") : QStringLiteral("Mesa alterada com sucesso!"));
}

// A change needs two numbers: the list row's finds the table and m_cdMesa is the one it receives,
// for example 5 and 8.
void TFrmCdMesas::salvaRegistro()
{
    if (Status.contem(Tstatus::Novo)) {
        TNEGMesa::insere(conexao(), m_cdMesa, EdtDsMesa->text());
        return;
    }
    // BtnMdSalvarClick lets a change through with no current row, so this stops it before
    // valorAtual is asked for a row that is not there.
    if (linhaAtual() < 0) throw Erro(QStringLiteral("Nenhuma mesa escolhida para alterar."));
    TNEGMesa::altera(conexao(), valorAtual(QStringLiteral("cdMesa")).toInt(), m_cdMesa, EdtDsMesa->text());
}

void TFrmCdMesas::falhaAoSalvar(const Erro&) { Mensagem::erro(textoFalha(), this); }

void TFrmCdMesas::excluiRegistro()
{
    if (!Mensagem::confirma(QStringLiteral("Confirma a exclusão desta Mesa?"), this, QMessageBox::No)) return;
    // Serves both the unreadable number below and a failed transaction, so the user gets the same
    // message for either.
    const auto falha = [this](const Erro&) { Mensagem::erro(QStringLiteral("Erro ao excluir mesa!"), this); };
    bool numero = false;
    const int cdMesa = EdtCdMesa->text().trimmed().toInt(&numero);
    if (!numero) {
        falha(Erro(QString()));
        return;
    }
    // Set inside the transaction and read after it, so the message about a linked sale does not
    // hold the transaction open while the user reads it. Three outcomes follow: failed, already
    // reported by falha; linked, with nothing deleted; or deleted.
    bool vinculada = false;
    const bool excluiu = emTransacao(
        [&] {
            vinculada = TNEGMesa::temOrcamento(cdMesa);
            if (!vinculada) TNEGMesa::exclui(conexao(), cdMesa);
        },
        falha);
    if (!excluiu) return;
    if (vinculada) {
        Mensagem::erro(QStringLiteral("Esta mesa não pode ser excluída pois está vinculada a alguma venda!"), this);
        return;
    }
    Mensagem::informacao(QStringLiteral("Mesa excluída com sucesso!"), this);
    // The list is reloaded first, so that AtualizaCampos reads a row that still exists and not the
    // table just deleted.
    AtualizaQryConsulta();
    AtualizaCampos();
}
