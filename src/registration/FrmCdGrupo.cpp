/*
 * Keeps the product groups: a filtered list with the selected group's subgroups under it, and a
 * data tab with the name, three commissions, some flags and a price factor. Moving through the
 * list refreshes the subgroups, AtualizaCampos copies the current row into the fields, and
 * salvaRegistro gathers them into a GrupoCadastro for the DAO. Hooks that run inside a transaction
 * signal refusal by throwing Erro, and a separate handler words the message. The fields must be
 * built before FormCreate runs, since it already uses them.
 */
#include "registration/FrmCdGrupo.h"

#include "core/CamposValor.h"
#include "core/ConfiguracaoSnapshot.h"
#include "core/FuncoesTexto.h"
#include "core/RegistroErros.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/ListaConsulta.h"
#include "platform/Mensagens.h"
#include "registration/DAOCadastroGrupo.h"
#include "registration/RelGrupo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// These texts are both the items shown in the filter combo and the keys filtroGrupoDe compares, so
// the two uses cannot drift apart.
const QString kFiltroGrupoCodigo = QStringLiteral("Codigo");
const QString kFiltroGrupoNome = QStringLiteral("Grupo");
// Passed with each audit entry this window records: insert, alteration and deletion.
const QString kOpcaoGrupos = QStringLiteral("7");

TDAOCadastroGrupo::Filtro filtroGrupoDe(const QString& escolha)
{
    if (escolha == kFiltroGrupoCodigo) return TDAOCadastroGrupo::Filtro::Codigo;
    if (escolha == kFiltroGrupoNome) return TDAOCadastroGrupo::Filtro::Grupo;
    return TDAOCadastroGrupo::Filtro::Todos;
}

// "0.00" under the decimal comma, as the fields show a number when left.
QString formataDuasCasas(const Moeda& m) { return m.formata(2, false); }

}  // namespace

// The settings in m_config and the widgets come first, because FormCreate, called last, resets the
// window and locks fields that must already exist.
TFrmCdGrupo::TFrmCdGrupo(QWidget* pai) : TFrmCadSimples(QStringLiteral("101"), pai)
{
    setObjectName(QStringLiteral("FrmCdGrupo"));
    setWindowTitle(QStringLiteral("Cadastro de grupo de produtos"));
    m_config.itensFiltro = {QStringLiteral("Todos"), kFiltroGrupoCodigo, kFiltroGrupoNome};
    m_config.filtroPadrao = 1;
    m_config.textoAtivacao = QStringLiteral("%");
    m_config.impressaoVerificada = false;
    m_config.listaHabilitaImpressao = true;
    m_config.contextoAjuda = 2;
    montaCampos();

    // The first argument is the column name in the query and the second the heading shown. Prazo
    // and Cartao hold commissions, which only their headings make clear.
    ADOQryConsulta->defineTitulo(QStringLiteral("Codigo"), QStringLiteral("Codigo"));
    ADOQryConsulta->defineTitulo(QStringLiteral("Grupo"), QStringLiteral("Grupo"));
    ADOQryConsulta->defineTitulo(QStringLiteral("Comissao"), QStringLiteral("Comissao"));
    ADOQryConsulta->defineTitulo(QStringLiteral("Prazo"), QStringLiteral("Com. Prazo"));
    ADOQryConsulta->defineTitulo(QStringLiteral("Cartao"), QStringLiteral("Com. Cartão"));
    // Runs after a query, when the columns are known. The four columns are hidden and not dropped
    // from the query because AtualizaCampos still reads them from the current row. A column that
    // is absent has a negative index and is skipped.
    lista()->depoisDaConsulta = [this] {
        for (const char* oculta : {"dsLote", "vlFator", "dsAtivoVESKComanda", "AtivoApp"}) {
            const int c = ADOQryConsulta->indiceColuna(QString::fromLatin1(oculta));
            if (c >= 0) DBGrid1->setColumnHidden(c, true);
        }
        const int cartao = ADOQryConsulta->indiceColuna(QStringLiteral("Cartao"));
        if (cartao >= 0) DBGrid1->setColumnWidth(cartao, 64);
    };
    // Tied to the selection model the grid has at this moment; Qt creates a new one on setModel,
    // so giving the grid another model later would silently lose this connection. The slot uses
    // m_subgrupos, which montaCampos has already created.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { AtualizaSubGrupos(); });
    FormCreate();
}

// Builds the data tab, then the subgroup grid on the list tab, and at the end hides what this
// installation does not use. The three commission edits have to exist before comissoes() is
// called, because that list copies the member pointers.
void TFrmCdGrupo::montaCampos()
{
    // Returns the label it was given, so that it can wrap a label directly inside addWidget.
    auto negrito = [](QLabel* r) {
        QFont f = r->font();
        f.setBold(true);
        r->setFont(f);
        return r;
    };
    EdtCodgrup = campo("EdtCodgrup", QStringLiteral("Código do grupo"));
    // The code is never typed: salvaRegistro takes it from proximoCodigo for a new group and from
    // the loaded row for an alteration.
    EdtCodgrup->setReadOnly(true);
    EdtCodgrup->setEnabled(false);
    EdtCodgrup->setMaximumWidth(80);
    EdtGrupo = campo("EdtGrupo", QStringLiteral("Nome do grupo"));
    EdtGrupo->setMaxLength(20);
    InstalaFiltroTecla(EdtGrupo, FiltroTecla::BarraSilenciosa);
    aoSair(EdtGrupo, [this] { EdtGrupo->setText(EdtGrupo->text().trimmed()); });
    LblComissao = rotulo("LblComissao", QStringLiteral("Comissão a vista %"));
    EdtComissao = campo("EdtComissao", QStringLiteral("Comissão das vendas a vista"));
    LblComParc = rotulo("LblComParc", QStringLiteral("Comissão a prazo %"));
    EdtComParc = campo("EdtComParc", QStringLiteral("Comissão das vendas a prazo"));
    LblComCartao = rotulo("LblComCartao", QStringLiteral("Comissão cartão %"));
    EdtComCartao = campo("EdtComCartao", QStringLiteral("Comissão das vendas no cartão"));
    // EdtFator is left out of the required fields: a group may have no factor, and salvaRegistro
    // then stores 0.
    for (QLineEdit* e : {EdtCodgrup, EdtGrupo, EdtComissao, EdtComParc, EdtComCartao}) e->setProperty("obrigatorio", true);
    for (QLineEdit* e : comissoes()) {
        e->setMaxLength(12);
        InstalaFiltroTecla(e, FiltroTecla::Valor);
        // The exit rule used here is the same one BtnMdSalvarClick repeats, so a value refused on
        // leaving the field is also refused on saving.
        InstalaSaidaValor(e, RegraSaidaValor::Grupo);
    }
    CkbLote = new QCheckBox(QStringLiteral("Solicitar lote e a validade durante a emissão da NF-e"), TBSheetMdCadastroDados);
    CkbLote->setObjectName(QStringLiteral("CkbLote"));
    chkbxVESKComanda = new QCheckBox(QStringLiteral("Listar no aplicativo VESK Comanda"), TBSheetMdCadastroDados);
    chkbxVESKComanda->setObjectName(QStringLiteral("chkbxVESKComanda"));
    chkbxAtivoApp = new QCheckBox(QStringLiteral("Vender pelo aplicativo"), TBSheetMdCadastroDados);
    chkbxAtivoApp->setObjectName(QStringLiteral("chkbxAtivoApp"));

    GbFator = new QGroupBox(QStringLiteral("Fator multiplicador para cálculo dos preços dos produtos"), TBSheetMdCadastroDados);
    GbFator->setObjectName(QStringLiteral("GbFator"));
    GbFator->setToolTip(QStringLiteral("Calcula o preço dos produtos desse grupo utilizando a fórmula: (Fator * Peso Líquido)"));
    auto* lblFator = new QLabel(QStringLiteral("Fator"), GbFator);
    lblFator->setObjectName(QStringLiteral("LblFator"));
    // The edit is a child of the group box, not of the tab. AtivaCampos and DesativaCampos touch
    // neither it nor the button, so a factor can be typed and applied without entering New or
    // Alter.
    EdtFator = new QLineEdit(GbFator);
    EdtFator->setObjectName(QStringLiteral("EdtFator"));
    EdtFator->setMaxLength(12);
    InstalaFiltroTecla(EdtFator, FiltroTecla::Valor);
    InstalaSaidaValor(EdtFator, RegraSaidaValor::Grupo);
    btnAplicarFator = new QPushButton(QStringLiteral("Aplicar Fator Multiplicador"), GbFator);
    btnAplicarFator->setObjectName(QStringLiteral("btnAplicarFator"));
    connect(btnAplicarFator, &QPushButton::clicked, this, &TFrmCdGrupo::btnAplicarFatorClick);
    auto* fator = new QHBoxLayout(GbFator);
    fator->addWidget(lblFator);
    fator->addWidget(EdtFator);
    fator->addWidget(btnAplicarFator);
    fator->addStretch(1);

    auto* grade = new QGridLayout;
    grade->addWidget(negrito(rotulo("LblCodgrup", QStringLiteral("Código"))), 0, 0);
    grade->addWidget(EdtCodgrup, 1, 0);
    grade->addWidget(negrito(rotulo("LblGrupo", QStringLiteral("Grupo"))), 0, 1);
    grade->addWidget(EdtGrupo, 1, 1, 1, 2);
    grade->addWidget(negrito(LblComissao), 2, 0);
    grade->addWidget(EdtComissao, 3, 0);
    grade->addWidget(negrito(LblComParc), 2, 1);
    grade->addWidget(EdtComParc, 3, 1);
    grade->addWidget(negrito(LblComCartao), 2, 2);
    grade->addWidget(EdtComCartao, 3, 2);
    grade->addWidget(CkbLote, 4, 0, 1, 3);
    grade->addWidget(chkbxVESKComanda, 5, 0, 1, 3);
    grade->addWidget(chkbxAtivoApp, 6, 0, 1, 3);
    grade->addWidget(GbFator, 7, 0, 1, 3);
    grade->setColumnStretch(3, 1);
    colocaCampos(grade);

    // the subgroups of the selected group, under the list
    auto* lblSub = new QLabel(QStringLiteral("Subgrupo(s) do grupo selecionado acima"), TBSheetMdCadastroConsulta);
    lblSub->setObjectName(QStringLiteral("LblSubGrupos"));
    DBGridSubGrupo = new QTableView(TBSheetMdCadastroConsulta);
    DBGridSubGrupo->setObjectName(QStringLiteral("DBGridSubGrupo"));
    DBGridSubGrupo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridSubGrupo->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridSubGrupo->verticalHeader()->hide();
    DBGridSubGrupo->setMaximumHeight(140);
    // The cast gives null when the list tab has no vertical layout; the label and the grid are
    // then simply not added to one.
    if (auto* coluna = qobject_cast<QVBoxLayout*>(TBSheetMdCadastroConsulta->layout())) {
        coluna->addWidget(lblSub);
        coluna->addWidget(DBGridSubGrupo);
    }
    // Connection and query are passed as functions, so each run of the subgroup list uses the
    // group that is current at that moment. Without a valid code the query is empty, which stands
    // for a list with no subgroups.
    m_subgrupos = new ListaConsulta(
        DBGridSubGrupo, [this] { return conexao(); },
        [this] {
            const int codigo = codigoNaLista();
            return codigo < 0 ? ConsultaPaginada{} : TDAOCadastroGrupo::subgrupos(codigo);
        });
    // Makes the window the owner, so the list object is destroyed with it.
    m_subgrupos->setParent(this);
    m_subgrupos->modelo()->defineTitulo(QStringLiteral("cdSubGrupo"), QStringLiteral("Código"));
    m_subgrupos->modelo()->defineTitulo(QStringLiteral("nmSubGrupo"), QStringLiteral("Subgrupo"));

    // what the configuration and the installation show
    const bool porFabricante = gCampo_11.texto() == QStringLiteral("1");
    for (QWidget* w : std::initializer_list<QWidget*>{LblComissao, EdtComissao, LblComParc, EdtComParc, LblComCartao,
                                                      EdtComCartao})
        w->setVisible(!porFabricante);
    CkbLote->setVisible(gFlagEmpresa.texto() == QStringLiteral("BORVANTE"));
    GbFator->setVisible(gFlagEmpresa.texto() == QStringLiteral("DUNEK"));
    chkbxVESKComanda->setVisible(gUsaVeskDelivery);
}

// The order is cash, credit, card, and salvaRegistro pairs it by position with its destinations.
// Reordering here without changing that array would store commissions in the wrong columns.
QList<QLineEdit*> TFrmCdGrupo::comissoes() const { return {EdtComissao, EdtComParc, EdtComCartao}; }

// Gives -1 both when no row is current and when the code column is not a number, so callers need
// only one test.
int TFrmCdGrupo::codigoNaLista() const
{
    if (linhaAtual() < 0) return -1;
    bool numero = false;
    const int codigo = valorAtual(QStringLiteral("Codigo")).toInt(&numero);
    return numero ? codigo : -1;
}

// The base class prepares the window first; only then is it put in its resting state with the
// fields locked.
void TFrmCdGrupo::FormCreate()
{
    TFrmCadSimples::FormCreate();
    voltaAoPadrao();
    DesativaCampos();
}

// Filter and text are read from the screen at each call. imprime reads the same two controls, so
// the printed list follows the filter on screen.
ConsultaPaginada TFrmCdGrupo::montaConsulta() const
{
    return TDAOCadastroGrupo::consulta(filtroGrupoDe(CmbConsulta->currentText()), EdtConsulta->text(),
                                       Conexoes::motor(conexao()));
}

// The subgroups are refreshed explicitly because currentRowChanged cannot be relied on here: Qt
// does not emit it when a model reset clears the selection, nor when the same row stays current.
void TFrmCdGrupo::AtualizaQryConsulta()
{
    TFrmCadSimples::AtualizaQryConsulta();
    AtualizaSubGrupos();
}

void TFrmCdGrupo::AtualizaSubGrupos() { m_subgrupos->executa(); }

// With no current row the code, name, commissions and flags are blanked, so no earlier group seems
// selected. An empty code field is also what makes deletion and the factor button do nothing.
void TFrmCdGrupo::AtualizaCampos()
{
    EdtCodgrup->setEnabled(false);
    if (linhaAtual() < 0) {
        for (QLineEdit* e : {EdtCodgrup, EdtGrupo, EdtComissao, EdtComParc, EdtComCartao}) e->clear();
        for (QCheckBox* c : {CkbLote, chkbxVESKComanda, chkbxAtivoApp}) c->setChecked(false);
        return;
    }
    EdtCodgrup->setText(valorAtual(QStringLiteral("Codigo")).toString());
    EdtGrupo->setText(valorAtual(QStringLiteral("Grupo")).toString());
    EdtComissao->setText(formataDuasCasas(Moeda::deVariant(valorAtual(QStringLiteral("Comissao")))));
    EdtComParc->setText(formataDuasCasas(Moeda::deVariant(valorAtual(QStringLiteral("Prazo")))));
    EdtComCartao->setText(formataDuasCasas(Moeda::deVariant(valorAtual(QStringLiteral("Cartao")))));
    // The factor is handled as a double, unlike the commissions, so it passes through Moeda just
    // to be formatted; salvaRegistro turns it back with paraDouble.
    EdtFator->setText(formataDuasCasas(Moeda::deDouble(valorAtual(QStringLiteral("vlFator")).toDouble())));
    // The lot flag is text, where only "S" means yes, while the two flags below are read as bits.
    CkbLote->setChecked(valorAtual(QStringLiteral("dsLote")).toString() == QStringLiteral("S"));
    chkbxVESKComanda->setChecked(Consulta::bitDe(valorAtual(QStringLiteral("dsAtivoVESKComanda"))));
    chkbxAtivoApp->setChecked(Consulta::bitDe(valorAtual(QStringLiteral("AtivoApp"))));
}

void TFrmCdGrupo::AtivaCampos()
{
    EdtGrupo->setReadOnly(false);
    for (QLineEdit* e : comissoes()) e->setReadOnly(false);
    for (QCheckBox* c : {CkbLote, chkbxVESKComanda, chkbxAtivoApp}) c->setEnabled(true);
    EdtGrupo->setFocus();
}

// The text fields become read-only instead of disabled, so they can still take focus and have
// their text selected and copied. The check boxes have no read-only mode and are disabled.
void TFrmCdGrupo::DesativaCampos()
{
    EdtGrupo->setReadOnly(true);
    for (QLineEdit* e : comissoes()) e->setReadOnly(true);
    for (QCheckBox* c : {CkbLote, chkbxVESKComanda, chkbxAtivoApp}) c->setEnabled(false);
    EdtGrupo->setFocus();
}

void TFrmCdGrupo::preparaNovo()
{
    // The data tab is shown first because AtivaCampos ends by focusing the name, which needs a
    // visible field.
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroDados);
    AtivaCampos();
    // the factor sits in its box: a new group starts with the one last shown
    const QString fator = EdtFator->text();
    LimpaCampos(TBSheetMdCadastroDados);
    EdtFator->setText(fator);
    // Set after LimpaCampos, which would wipe them. With zeros in place the commissions do not
    // stop the required-field check when the user leaves them alone.
    for (QLineEdit* e : comissoes()) e->setText(QStringLiteral("0,00"));
    try {
        EdtCodgrup->setText(QString::number(codigoPrevisto(QStringLiteral("Grupo"), QStringLiteral("cdGrupo"))));
    } catch (const Erro& e) {
        // the save takes the code again; without a preview it still can
        EdtCodgrup->clear();
        Mensagem::erro(e.texto(), this);
    }
}

// Checks the fields and leaves the writing to salvaComMensagem, which receives the text for a
// successful save. Outside New or Alter nothing happens after the base handler.
void TFrmCdGrupo::BtnMdSalvarClick()
{
    TFrmCadSimples::BtnMdSalvarClick();
    if (!editando()) return;
    EdtGrupo->setText(EdtGrupo->text().trimmed());
    const bool novo = Status.contem(Tstatus::Novo);
    // Only a new group must have every required field filled. On an alteration a blank commission
    // passes, and salvaRegistro stores it as an empty Moeda.
    if (novo && !CamposObrigatoriosPreenchidos(TBSheetMdCadastroDados)) return;
    // a commission that is no number is refused as its field's exit refuses it
    for (QLineEdit* e : comissoes()) {
        // Blank text is let through because salvaRegistro handles it apart. For the rest, a text
        // the exit rule cannot convert stops the save here, before Moeda::deTexto has to deal with
        // it. The first bad field is the only one reported.
        if (!e->text().trimmed().isEmpty() && !TextoSaidaValor(RegraSaidaValor::Grupo, e->text())) {
            MostraValorInvalido(e);
            return;
        }
    }
    salvaComMensagem(novo ? QStringLiteral("Inclusão Ok!") : QStringLiteral("Alteração Ok!"));
}

// Turns the fields into a record and inserts or alters it according to Status. The audit entry
// follows the DAO call, so a write that throws leaves no entry for itself.
void TFrmCdGrupo::salvaRegistro()
{
    GrupoCadastro g;
    g.nome = EdtGrupo->text();
    // Destination i belongs to field i of comissoes(): 0 is cash, 1 is credit and 2 is card.
    Moeda* destinos[] = {&g.comissao, &g.comissaoPrazo, &g.comissaoCartao};
    const QList<QLineEdit*> campos = comissoes();
    for (int i = 0; i < 3; ++i) {
        const QString texto = campos[i]->text().trimmed();
        *destinos[i] = texto.isEmpty() ? Moeda() : Moeda::deTexto(texto);
    }
    Moeda fator;
    // a factor that is no number is stored as 0
    if (Moeda::tentaTexto(EdtFator->text().trimmed(), &fator)) g.fator = fator.paraDouble();
    g.lote = CkbLote->isChecked();
    g.comanda = chkbxVESKComanda->isChecked();
    g.app = chkbxAtivoApp->isChecked();
    if (Status.contem(Tstatus::Novo)) {
        // The code shown since preparaNovo was only a preview and may have been used by another
        // station in the meantime. It is taken anew here, and the field is updated to the code
        // really used.
        g.codigo = proximoCodigo(QStringLiteral("Grupo"), QStringLiteral("cdGrupo"));
        EdtCodgrup->setText(QString::number(g.codigo));
        TDAOCadastroGrupo::insere(conexao(), g);
        registraAuditoria(QStringLiteral("Cadastro de grupo"), QString::number(g.codigo), kOpcaoGrupos);
        return;
    }
    bool numero = false;
    g.codigo = EdtCodgrup->text().toInt(&numero);
    // Without a numeric code there is no row to alter; throwing leads to the failure path instead
    // of calling altera with code 0.
    if (!numero) throw Erro(QStringLiteral("Nenhum grupo escolhido para alterar."));
    TDAOCadastroGrupo::altera(conexao(), g);
    registraAuditoria(QStringLiteral("Alteração de grupo"), QString::number(g.codigo), kOpcaoGrupos);
}

// The user gets a fixed text in both cases. The real reason is kept only for a failed insert, in
// the log with the server's date.
void TFrmCdGrupo::falhaAoSalvar(const Erro& e)
{
    if (Status.contem(Tstatus::Novo)) {
        RegistraErroNoLog(QStringLiteral("TFrmCdGrupo.BtnMdSalvarClick"), e.texto(), DataDoLog::Servidor);
        Mensagem::atencao(QStringLiteral("Inclusão Cancelada"), this);
    } else {
        Mensagem::informacao(QStringLiteral("Não é possivel Alterar !"), this);
    }
}

// The product link is tested twice. The first test, before the question, spares the user from
// confirming a deletion that cannot happen; the second is the result of exclui inside the
// transaction and covers a product linked while the question was open.
void TFrmCdGrupo::excluiRegistro()
{
    bool numero = false;
    const int codigo = EdtCodgrup->text().toInt(&numero);
    if (!numero) return;  // no group on screen: the list is empty
    try {
        if (TDAOCadastroGrupo::temProduto(conexao(), codigo)) {
            Mensagem::atencao(QStringLiteral("Esse grupo não poderá ser excluido, enquanto o mesmo estiver vinculado a "
                                             "um ou mais produto(s)"),
                              this);
            return;
        }
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        return;
    }
    if (!Mensagem::confirma(QStringLiteral("Confirma a exclusão deste grupo?"), this)) return;
    // A false result from exclui is turned into an Erro so that it takes the same way out as a
    // database failure: the audit line is skipped and the handler below shows the refusal.
    const bool ok = emTransacao(
        [&] {
            // a product given the group meanwhile keeps it, subgroups included
            if (!TDAOCadastroGrupo::exclui(conexao(), codigo))
                throw Erro(QStringLiteral("Grupo vinculado a um produto."));
            registraAuditoria(QStringLiteral("Exclusaão de grupo"), QString::number(codigo), kOpcaoGrupos);
        },
        [this](const Erro&) { Mensagem::atencao(QStringLiteral("Você não  pode excluir este grupo!"), this); });
    if (ok) Mensagem::informacao(QStringLiteral("Grupo excluído com sucesso!"), this);
    // Done after success and failure alike. The list is reloaded before the fields, which copy its
    // current row, so a deleted group does not stay on the data tab.
    AtualizaQryConsulta();
    AtualizaCampos();
    EdtGrupo->setFocus();
}

// Applies the factor typed in the box, not the one stored in the row, to the products of the group
// on screen. By the formula in the tooltip, a factor of 2,50 and a net weight of 4 give a price of
// 10,00. Text that does not parse, a value of zero or less, or any answer but Yes ends it before
// anything is written.
void TFrmCdGrupo::btnAplicarFatorClick()
{
    bool numero = false;
    const int codigo = EdtCodgrup->text().toInt(&numero);
    if (!numero) return;  // no group on screen
    Moeda fator;
    if (!Moeda::tentaTexto(EdtFator->text().trimmed(), &fator)) {
        MostraValorInvalido(EdtFator);
        return;
    }
    // Zero and negative values parse well, so they need this separate test; "0,00", the value of a
    // group without a factor, stops here.
    if (fator <= Moeda()) {
        Mensagem::atencao(QStringLiteral("Digite um valor maior que zero para o fator!"), this);
        EdtFator->setFocus();
        return;
    }
    if (Mensagem::mostra(QStringLiteral("Atenção"),
                         QStringLiteral("Este procedimento altera os preços dos produtos desse grupo.\n"
                                        "Deseja prosseguir com a aplicação do fator? \n"),
                         Mensagem::Icone::Aviso, QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton,
                         this) != QMessageBox::Yes)
        return;
    // Shared by the weight query and the transaction, so a failure in either is reported with the
    // same title and wording.
    const auto falhou = [this](const Erro& e) {
        Mensagem::mostra(QStringLiteral("Erro"), QStringLiteral("Erro ao aplicar fator!\nMotivo: ") + e.texto(),
                         Mensagem::Icone::Erro, QMessageBox::Ok, QMessageBox::NoButton, this);
    };
    try {
        // This is a notice and not a question: after OK the factor is applied anyway, and products
        // without a net weight are left out, as the text says.
        if (TDAOCadastroGrupo::temProdutoSemPeso(conexao(), codigo))
            Mensagem::mostra(QStringLiteral("Aviso"),
                             QStringLiteral("Existem produtos deste grupo com o Peso líquido zerado!\n"
                                            "Esse fator será aplicado somente nos produtos com peso líquido maior que "
                                            "zero!"),
                             Mensagem::Icone::Aviso, QMessageBox::Ok, QMessageBox::NoButton, this);
    } catch (const Erro& e) {
        falhou(e);
        return;
    }
    // The success message depends on the result of emTransacao; on failure falhou has already told
    // the user why.
    if (emTransacao([&] { TDAOCadastroGrupo::aplicaFator(conexao(), codigo, fator.paraDouble()); }, falhou))
        Mensagem::mostra(QStringLiteral("Informação"), QStringLiteral("Fator aplicado com sucesso!"),
                         Mensagem::Icone::Informacao, QMessageBox::Ok, QMessageBox::NoButton, this);
}

// Runs its own report query with the filter on screen and loads the rows into the report before
// asking anything.
void TFrmCdGrupo::imprime()
{
    try {
        TRelgrupo r;
        Consulta q(conexao());
        TDAOCadastroGrupo::relatorio(q, filtroGrupoDe(CmbConsulta->currentText()), EdtConsulta->text());
        r.ADOQryRelDados.carrega(q);
        // An empty result ends quietly, ahead of the subgroup question, which would make no sense
        // with nothing to print.
        if (r.ADOQryRelDados.vazia()) return;
        // Answering No still prints the groups, only without their subgroups.
        r.mostraSubGrupos(Mensagem::confirma(QStringLiteral("Exibir os subgrupos dos grupos listados?"), this));
        r.QRMdRel.previa(this);
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
}
