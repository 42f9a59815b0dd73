/*
 * Fills, checks, saves, deletes and prints product subgroups through one form, leaving the SQL to
 * TDAOCadastroSubGrupo. The group code in EdtCdGrupo is the value that gets saved; the combo box
 * drives it through CbGrupoChange, which looks the typed or picked name up in m_grupos.
 * AtualizaCampos copies the current list row into the widgets, and salvaRegistro copies the
 * widgets into a SubGrupoCadastro. preparaAlteracao notes the group in grupo_Old before anything
 * is edited, salvaRegistro hands it on, and a cancel or a successful save puts it back to 0.
 */
#include "registration/FrmSubGrupo.h"

#include "core/CamposValor.h"
#include "core/ConfiguracaoSnapshot.h"
#include "core/FuncoesTexto.h"
#include "domain/NEGGrupo.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "registration/DAOCadastroSubGrupo.h"
#include "registration/RelGrupo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// These two captions both fill the filter box and are compared with its text in montaConsulta, so
// a caption changed here stays matched in both places.
const QString kFiltroSubGrupoNome = QStringLiteral("Sub-Grupo");
const QString kFiltroSubGrupoGrupo = QStringLiteral("Grupo");
// Passed with each audit entry written below, for inclusion, change and deletion alike.
const QString kOpcaoSubGrupos = QStringLiteral("7");
const QString kObrigatoriosSubGrupo = QStringLiteral("Você não preencheu os campos obrigatórios!");

// The commission as its field's exit leaves it: no number counts as 0.
double comissaoDoTexto(const QString& texto)
{
    // There are two fallbacks: a text the exit rule turns down becomes an empty one, and a text
    // that does not read as a Moeda gives 0.0, so the caller gets a number whatever was typed.
    Moeda m;
    return Moeda::tentaTexto(TextoSaidaValor(RegraSaidaValor::SubGrupo, texto).value_or(QString()), &m) ? m.paraDouble()
                                                                                                       : 0.0;
}

}  // namespace

TFrmSubGrupo::TFrmSubGrupo(QWidget* pai) : TFrmCadSimples(QStringLiteral("101"), pai)
{
    setObjectName(QStringLiteral("FrmSubGrupo"));
    setWindowTitle(QStringLiteral("Cadastro de sub-grupo de produtos"));
    m_config.itensFiltro = {QStringLiteral("Todos"), kFiltroSubGrupoNome, kFiltroSubGrupoGrupo};
    m_config.filtroPadrao = 1;
    m_config.textoAtivacao = QStringLiteral("%");
    m_config.impressaoVerificada = false;
    m_config.listaHabilitaImpressao = true;
    // The widgets have to exist before FormCreate, which fills CbGrupo and locks the fields.
    montaCampos();
    ADOQryConsulta->defineTitulo(QStringLiteral("Comissao"), QStringLiteral("Comissão"));
    // Called from this constructor, not left to the base one: while the base is being constructed,
    // a virtual call would not reach this class's override.
    FormCreate();
}

void TFrmSubGrupo::montaCampos()
{
    EdtcdSubGrup = campo("EdtcdSubGrup", QStringLiteral("Código do sub-grupo"));
    EdtcdSubGrup->setReadOnly(true);
    // The code comes from the numbering, so the field is there to be read, not typed in.
    EdtcdSubGrup->setEnabled(false);
    EdtcdSubGrup->setMaximumWidth(80);
    EdtSubGrupo = campo("EdtSubGrupo", QStringLiteral("Nome do sub-grupo"));
    EdtSubGrupo->setMaxLength(20);
    InstalaFiltroTecla(EdtSubGrupo, FiltroTecla::BarraSilenciosa);
    CbGrupo = new QComboBox(TBSheetMdCadastroDados);
    CbGrupo->setObjectName(QStringLiteral("CbGrupo"));
    CbGrupo->setEditable(true);
    // Without NoInsert, pressing Enter on a typed name would add it to the box as an item with no
    // group code behind it.
    CbGrupo->setInsertPolicy(QComboBox::NoInsert);
    CbGrupo->setToolTip(QStringLiteral("Grupo do sub-grupo"));
    // currentTextChanged covers picking, typing and changes made by code, so the group code
    // follows all three. The slot writes to EdtCdGrupo, created just below, so the combo's text
    // must not change before that.
    connect(CbGrupo, &QComboBox::currentTextChanged, this, [this] { CbGrupoChange(); });
    EdtCdGrupo = campo("EdtCdGrupo", QStringLiteral("Código do grupo"));
    EdtCdGrupo->setReadOnly(true);
    EdtCdGrupo->setMaximumWidth(80);
    EdtComissao = campo("EdtComissao", QStringLiteral("Comissão do sub-grupo"));
    EdtComissao->setMaxLength(12);
    aoSair(EdtComissao, [this] { SaiCampoValor(EdtComissao, RegraSaidaValor::SubGrupo); });
    for (QWidget* w : std::initializer_list<QWidget*>{EdtcdSubGrup, EdtSubGrupo, CbGrupo, EdtComissao})
        w->setProperty("obrigatorio", true);
    chkbxVESKComanda = new QCheckBox(QStringLiteral("Listar no aplicativo VESK Comanda"), TBSheetMdCadastroDados);
    chkbxVESKComanda->setObjectName(QStringLiteral("chkbxVESKComanda"));
    // While hidden, the box still carries the row's flag from AtualizaCampos to salvaRegistro, so
    // a change to the subgroup keeps the stored value.
    chkbxVESKComanda->setVisible(gUsaVeskDelivery);
    // Unticking asks nothing, which also keeps the setChecked(false) in chkbxVESKComandaClick from
    // calling that method again.
    connect(chkbxVESKComanda, &QCheckBox::toggled, this, [this](bool marcado) {
        if (marcado) chkbxVESKComandaClick();
    });
    chkbxAtivoApp = new QCheckBox(QStringLiteral("Vender pelo aplicativo"), TBSheetMdCadastroDados);
    chkbxAtivoApp->setObjectName(QStringLiteral("chkbxAtivoApp"));

    auto negrito = [this](const char* nome, const QString& texto) {
        QLabel* r = rotulo(nome, texto);
        QFont f = r->font();
        f.setBold(true);
        r->setFont(f);
        return r;
    };
    auto* grade = new QGridLayout;
    grade->addWidget(negrito("LblcdSubGrup", QStringLiteral("Código")), 0, 0);
    grade->addWidget(EdtcdSubGrup, 1, 0);
    grade->addWidget(negrito("LblSubGrupo", QStringLiteral("Sub-Grupo")), 0, 1);
    grade->addWidget(EdtSubGrupo, 1, 1);
    grade->addWidget(negrito("LblCdGrupo", QStringLiteral("Código")), 2, 0);
    grade->addWidget(EdtCdGrupo, 3, 0);
    grade->addWidget(negrito("LblGrupo", QStringLiteral("Grupo")), 2, 1);
    grade->addWidget(CbGrupo, 3, 1);
    grade->addWidget(negrito("LblComissao", QStringLiteral("Comissão %")), 4, 0);
    grade->addWidget(EdtComissao, 5, 0);
    grade->addWidget(chkbxVESKComanda, 6, 0, 1, 2);
    grade->addWidget(chkbxAtivoApp, 7, 0, 1, 2);
    // The third column holds no widget and takes the spare width, so the fields do not stretch
    // with the window.
    grade->setColumnStretch(2, 1);
    colocaCampos(grade);
}

void TFrmSubGrupo::FormCreate()
{
    TFrmCadSimples::FormCreate();
    carregaGrupos();
    voltaAoPadrao();
    // The form opens locked; preparaNovo and preparaAlteracao unlock it through AtivaCampos.
    DesativaCampos();
    // The report takes neither a row nor a filter from the window, so the button is switched on
    // again after the base class has run, here, in FormActivate and in PgCtrolMdCadastroChange.
    BtnMdImprimir->setEnabled(true);
}

void TFrmSubGrupo::carregaGrupos()
{
    try {
        m_grupos = TDAOCadastroSubGrupo::grupos(conexao());
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
    // Refilling the box changes its text, and each change would otherwise run CbGrupoChange and
    // overwrite the group code.
    const QSignalBlocker quieto(CbGrupo);
    CbGrupo->clear();
    // The code travels as the item's data, which is how AtualizaCampos finds a group by code and
    // not by name.
    for (const auto& [nome, codigo] : m_grupos) CbGrupo->addItem(nome, codigo);
    // Qt selects the first item added to an empty box; going back to -1 keeps the first group from
    // looking chosen.
    CbGrupo->setCurrentIndex(-1);
    if (m_grupos.isEmpty())
        Mensagem::mostra(QApplication::applicationName(),
                         QStringLiteral("Para cadastrar os Sub-Grupos você deverá cadastrar primeiro pelo menos um "
                                        "Grupo!\n \nAcesse o menu de Cadastro>Parametros>Grupo dos Produtos"),
                         Mensagem::Icone::Nenhum, QMessageBox::Ok, QMessageBox::NoButton, this);
}

void TFrmSubGrupo::FormActivate()
{
    TFrmCadSimples::FormActivate();
    BtnMdImprimir->setEnabled(true);
}

void TFrmSubGrupo::PgCtrolMdCadastroChange()
{
    TFrmCadSimples::PgCtrolMdCadastroChange();
    BtnMdImprimir->setEnabled(true);
}

ConsultaPaginada TFrmSubGrupo::montaConsulta() const
{
    auto filtro = TDAOCadastroSubGrupo::Filtro::Todos;
    if (CmbConsulta->currentText() == kFiltroSubGrupoNome) filtro = TDAOCadastroSubGrupo::Filtro::SubGrupo;
    if (CmbConsulta->currentText() == kFiltroSubGrupoGrupo) filtro = TDAOCadastroSubGrupo::Filtro::Grupo;
    return TDAOCadastroSubGrupo::consulta(filtro, EdtConsulta->text(), Conexoes::motor(conexao()));
}

void TFrmSubGrupo::AtualizaCampos()
{
    EdtcdSubGrup->setEnabled(false);
    // With no current row, an empty list for example, the form is blanked. excluiRegistro and
    // salvaRegistro rely on the empty code field to tell that there is no subgroup to act on.
    if (linhaAtual() < 0) {
        for (QLineEdit* e : {EdtcdSubGrup, EdtSubGrupo, EdtCdGrupo, EdtComissao}) e->clear();
        CbGrupo->setCurrentIndex(-1);
        CbGrupo->setEditText(QString());
        for (QCheckBox* c : {chkbxVESKComanda, chkbxAtivoApp}) c->setChecked(false);
        return;
    }
    EdtSubGrupo->setText(valorAtual(QStringLiteral("Sub_Grupo")).toString());
    EdtcdSubGrup->setText(valorAtual(QStringLiteral("Cod_Sub_Grupo")).toString());
    const QVariant grupo = valorAtual(QStringLiteral("Cod_Grupo"));
    // The value's text may have a decimal point where the form uses a comma: 12.5 becomes 12,5
    // before the exit rule formats it. When the rule yields nothing, the field shows 0,00.
    EdtComissao->setText(TextoSaidaValor(RegraSaidaValor::SubGrupo, valorAtual(QStringLiteral("Comissao")).toString()
                                                                         .replace(u'.', u','))
                             .value_or(QStringLiteral("0,00")));
    // The lookup gives -1 for a group that is not in the box, such as one created after the window
    // loaded its groups.
    const int indice = CbGrupo->findData(grupo.toInt());
    CbGrupo->setCurrentIndex(indice);
    if (indice < 0) CbGrupo->setEditText(QString());
    // Written after the combo, whose change runs CbGrupoChange and rewrites this field. If the row
    // has group 9 and m_grupos lacks it, the combo is emptied, the code is cleared, and this line
    // shows 9 again; grupoEscolhido then finds no match and the save stops until a listed group is
    // chosen.
    EdtCdGrupo->setText(grupo.toString());
    chkbxAtivoApp->setChecked(Consulta::bitDe(valorAtual(QStringLiteral("AtivoApp"))));
    // Ticking by code also fires toggled, whose handler reads EdtCdGrupo, so the group code has to
    // be in place by now.
    chkbxVESKComanda->setChecked(Consulta::bitDe(valorAtual(QStringLiteral("dsAtivoVESKComanda"))));
}

void TFrmSubGrupo::AtivaCampos()
{
    EdtSubGrupo->setReadOnly(false);
    for (QWidget* w : std::initializer_list<QWidget*>{CbGrupo, EdtComissao, chkbxVESKComanda, chkbxAtivoApp})
        w->setEnabled(true);
    CbGrupo->setFocus();
}

void TFrmSubGrupo::DesativaCampos()
{
    // The name is made read-only where the others are disabled, so it can still take the focus,
    // which excluiRegistro gives it.
    EdtSubGrupo->setReadOnly(true);
    for (QWidget* w : std::initializer_list<QWidget*>{CbGrupo, EdtComissao, chkbxVESKComanda, chkbxAtivoApp})
        w->setEnabled(false);
}

void TFrmSubGrupo::PegaProximoCodigo()
{
    try {
        // This number is a preview: salvaRegistro draws the code again and writes it over the
        // field, so the saved code can differ from the one first shown.
        EdtcdSubGrup->setText(QString::number(codigoPrevisto(QStringLiteral("SubGrupo"), QStringLiteral("cdSubGrupo"))));
    } catch (const Erro& e) {
        // the save takes the code again; without a preview it still can
        EdtcdSubGrup->clear();
        Mensagem::erro(e.texto(), this);
    }
}

// The name has to match exactly, letter case included. With a group "Bebidas", typing "Beb" leaves
// the code empty until the whole name is there. If two groups share a name, the first in m_grupos
// gives the code.
void TFrmSubGrupo::CbGrupoChange()
{
    if (CbGrupo->currentIndex() < 0 && CbGrupo->currentText().isEmpty()) {
        EdtCdGrupo->clear();
        return;
    }
    const QString nome = CbGrupo->currentText();
    for (const auto& [nomeGrupo, codigo] : m_grupos) {
        if (nomeGrupo == nome) {
            EdtCdGrupo->setText(QString::number(codigo));
            return;
        }
    }
    EdtCdGrupo->clear();
}

std::optional<int> TFrmSubGrupo::grupoEscolhido() const
{
    // The field alone is not enough, since AtualizaCampos can show the code of a group that
    // m_grupos does not hold; the number has to be found in the list as well.
    bool numero = false;
    const int codigo = EdtCdGrupo->text().toInt(&numero);
    if (!numero) return std::nullopt;
    for (const auto& g : m_grupos)
        if (g.second == codigo) return codigo;
    return std::nullopt;
}

void TFrmSubGrupo::chkbxVESKComandaClick()
{
    bool numero = false;
    const int codigo = EdtCdGrupo->text().toInt(&numero);
    if (!numero) return;  // no group chosen: nothing to list
    try {
        // The group is fetched at each tick, not taken from m_grupos, which holds only names and
        // codes. A group that is not found, or is already active in the app, leaves the tick
        // without a question.
        const std::unique_ptr<TGrupo> grupo = TNEGGrupo::getGrupo(codigo);
        if (!grupo || grupo->dsAtivoVESKComanda) return;
        if (Mensagem::confirma(QStringLiteral("Grupo desativado no Vesk Comanda, é necessário ativá-lo para marcar este "
                                              "subgrupo. Deseja ativar agora?"),
                               this))
            TNEGGrupo::ativarNoVeskComanda(codigo);
        else
            chkbxVESKComanda->setChecked(false);
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
}

void TFrmSubGrupo::preparaNovo()
{
    // The data tab comes to the front first, so that the focus set by AtivaCampos lands on a
    // visible field.
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroDados);
    AtivaCampos();
    // The clearing has to come before the starting commission and the previewed code, or it would
    // wipe them.
    LimpaCampos(TBSheetMdCadastroDados);
    CbGrupo->setCurrentIndex(-1);
    CbGrupo->setEditText(QString());
    EdtComissao->setText(QStringLiteral("0,00"));
    PegaProximoCodigo();
}

void TFrmSubGrupo::preparaAlteracao()
{
    // Taken before the fields unlock, because choosing another group overwrites EdtCdGrupo. If it
    // shows 3 and the user picks group 5, altera receives 5 in s.grupo and 3 as the old group. An
    // empty field gives 0.
    grupo_Old = EdtCdGrupo->text().toInt();
    AtivaCampos();
}

void TFrmSubGrupo::BtnMdCancelarClick()
{
    grupo_Old = 0;
    TFrmCadSimples::BtnMdCancelarClick();
}

void TFrmSubGrupo::BtnMdSalvarClick()
{
    TFrmCadSimples::BtnMdSalvarClick();
    if (!editando()) return;
    const bool novo = Status.contem(Tstatus::Novo);
    // The required fields are checked for a new subgroup only; a change has just the group check
    // below to pass.
    if (novo && !CamposObrigatoriosPreenchidos(TBSheetMdCadastroDados)) return;
    // a subgroup always hangs on a group of the list
    if (!grupoEscolhido()) {
        Mensagem::atencao(kObrigatoriosSubGrupo, this);
        CbGrupo->setFocus();
        return;
    }
    // A save may start while the cursor is still in the commission field, before its exit handler
    // has run, so the rule is applied here too.
    SaiCampoValor(EdtComissao, RegraSaidaValor::SubGrupo);
    // The old group is forgotten only on success. After a failed save it is still needed, so that
    // a second try moves the products out of the right group.
    if (salvaComMensagem(novo ? QStringLiteral("Inclusão Ok!") : QStringLiteral("Alteração ok!"))) grupo_Old = 0;
}

void TFrmSubGrupo::salvaRegistro()
{
    SubGrupoCadastro s;
    s.nome = EdtSubGrupo->text();
    s.grupo = EdtCdGrupo->text().toInt();
    s.comissao = comissaoDoTexto(EdtComissao->text());
    s.comanda = chkbxVESKComanda->isChecked();
    s.app = chkbxAtivoApp->isChecked();
    if (Status.contem(Tstatus::Novo)) {
        // The definitive code is drawn at the save and replaces the preview on screen, so the row,
        // the audit entry and the field agree.
        s.codigo = proximoCodigo(QStringLiteral("SubGrupo"), QStringLiteral("cdSubGrupo"));
        EdtcdSubGrup->setText(QString::number(s.codigo));
        TDAOCadastroSubGrupo::insere(conexao(), s);
        // The audit entry comes after the insertion, so an insere that throws leaves none behind.
        registraAuditoria(QStringLiteral("Inclusão de Subgrupo"), QString::number(s.codigo), kOpcaoSubGrupos);
        return;
    }
    // The field is empty when no row is current; toInt would then give 0, and without the throw
    // altera would run for code 0.
    bool numero = false;
    s.codigo = EdtcdSubGrup->text().toInt(&numero);
    if (!numero) throw Erro(QStringLiteral("Nenhum sub-grupo escolhido para alterar."));
    TDAOCadastroSubGrupo::altera(conexao(), s, grupo_Old);
    registraAuditoria(QStringLiteral("Alteração de Subgrupo"), QString::number(s.codigo), kOpcaoSubGrupos);
}

void TFrmSubGrupo::falhaAoSalvar(const Erro& e)
{
    // A failed inclusion shows its cause; a failed change shows a fixed sentence without the
    // error's text.
    if (Status.contem(Tstatus::Novo)) Mensagem::atencao(QStringLiteral("Inclusão Cancelada. Motivo: ") + e.texto(), this);
    else Mensagem::informacao(QStringLiteral("Não é possivel Alterar !"), this);
}

void TFrmSubGrupo::excluiRegistro()
{
    bool numero = false;
    const int codigo = EdtcdSubGrup->text().toInt(&numero);
    if (!numero) return;  // no subgroup on screen: the list is empty
    try {
        // Asked before the confirmation, so the user does not confirm a deletion that linked
        // products already rule out.
        if (TDAOCadastroSubGrupo::temProduto(conexao(), codigo)) {
            Mensagem::atencao(QStringLiteral("Esse sub grupo não poderá ser excluido, enquanto o mesmo estiver vinculado "
                                             "a um ou mais produto(s)"),
                              this);
            return;
        }
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        return;
    }
    if (!Mensagem::confirma(QStringLiteral("Confirma a exclusão deste Sub-Grupo?"), this)) return;
    // Kept outside the lambda because a subgroup in use is no error: nothing is thrown,
    // emTransacao can still return true, and this flag alone tells that case from a real deletion.
    bool emUso = false;
    const bool ok = emTransacao(
        [&] {
            // asked again by the deletion itself: a product linked while the question was open
            emUso = TDAOCadastroSubGrupo::exclui(conexao(), codigo) == ExclusaoSemUso::EmUso;
            if (!emUso)
                registraAuditoria(QStringLiteral("Exclusão de Subgrupo"), QString::number(codigo), kOpcaoSubGrupos);
        },
        [this](const Erro&) { Mensagem::atencao(QStringLiteral("Você não  pode excluir este Sub-Grupo!"), this); });
    // There are three outcomes: an error, already reported by the second lambda; a subgroup in
    // use, which returns here with the list untouched; and a deletion, which is confirmed to the
    // user.
    if (ok && emUso) {
        Mensagem::mostra(QApplication::applicationName(),
                         QStringLiteral("SubGrupo não pode ser excluído. Existe algum produto vinculado a este subgrupo!"),
                         Mensagem::Icone::Nenhum, QMessageBox::Ok, QMessageBox::NoButton, this);
        EdtSubGrupo->setFocus();
        return;
    }
    if (ok) Mensagem::informacao(QStringLiteral("Sub-Grupo excluído com sucesso!"), this);
    // Reached after a deletion and after an error alike. The list is read again first, since
    // AtualizaCampos takes its values from the current row.
    AtualizaQryConsulta();
    AtualizaCampos();
}

void TFrmSubGrupo::imprime()
{
    try {
        // relatorio receives no filter, so what is typed in the search box does not narrow the
        // report. Its rows are handed to the report before the preview opens.
        TFormRelSubGrupo r;
        Consulta q(conexao());
        TDAOCadastroSubGrupo::relatorio(q);
        r.ADOQryRelDados.carrega(q);
        r.QRMdRel.previa(this);
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
}
