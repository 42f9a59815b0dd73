/*
 * Builds the window's data fields, fills the employee pickers and handles the moves between the
 * list tab and the data tab. The constructor lays out the fields first, then the permission tabs
 * inside PageControl1, and runs FormCreate last, because that step needs both. CbxFun and
 * CbxCodigo hold the same employees at the same indexes, and a choice in the first carries its
 * index to the second. A single strength meter serves both the new user's password and a changed
 * one; PosicionaCamposSenha moves it according to Status, and mostraForca repaints it as the user
 * types.
 */
#include "admin/FrmCdSenha.h"

#include "admin/ForcaSenha.h"
#include "core/ConfiguracaoSnapshot.h"
#include "core/FuncoesTexto.h"
#include "domain/NEGLoja.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The strength indicators' pictures: a small rounded block in the colour of
// its level; the blank one transparent.
QPixmap figuraForca(const QColor& cor)
{
    // An invalid QColor gives the empty picture, at the same 16 by 16 size as the coloured ones,
    // so switching a lamp on or off never moves the layout around it.
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    if (!cor.isValid()) return p;
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setBrush(cor);
    pintor.setPen(cor.darker(130));
    // The half-pixel edges, 1.5 to 14.5 across and 3.5 to 12.5 down, put the one-pixel outline on
    // whole pixels, so antialiasing softens the corners and not the straight sides.
    pintor.drawRoundedRect(QRectF(1.5, 3.5, 13, 9), 2, 2);
    return p;
}

QLabel* rotuloSenha(const char* nome, const QString& texto, QWidget* pai)
{
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

QLineEdit* campoSenha(const char* nome, const QString& dica, QWidget* pai)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setToolTip(dica);
    e->setEchoMode(QLineEdit::Password);
    // the login's width: the release and login windows take as much
    e->setMaxLength(15);
    return e;
}

}  // namespace

TFrmCdSenha::TFrmCdSenha(QWidget* pai) : TFrmCadFamilia(pai), m_grade(new GradePermissoes(this))
{
    setObjectName(QStringLiteral("FrmCdSenha"));
    setWindowTitle(QStringLiteral("Cadastro de Senhas"));
    resize(760, 600);

    m_config.contextoAjuda = 41;
    m_config.padraoNaTrocaDeAba = true;

    PnlMdConsulta->hide();
    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(TBSheetMdCdRelatorio), false);
    BtnMdImprimir->hide();
    DBGrid1->installEventFilter(this);
    // Runs after a query has filled the list, since the columns are found by name and exist only
    // then. Senha and Codigo are hidden and not dropped from the query: AtualizaCampos still reads
    // both from the current row to build m_chave.
    lista()->depoisDaConsulta = [this] {
        for (int c = 0; c < ADOQryConsulta->columnCount(); ++c) {
            const QString nome = ADOQryConsulta->nomeColuna(c);
            DBGrid1->setColumnHidden(c, nome.compare(QStringLiteral("Senha"), Qt::CaseInsensitive) == 0
                                            || nome.compare(QStringLiteral("Codigo"), Qt::CaseInsensitive) == 0);
        }
    };

    // The order matters. montaDados creates PageControl1, which montaGrade fills with tabs;
    // montaGrade fills m_caixas, which DesativaCampos walks, and sets TBsDelivery, which
    // FormCreate looks up.
    montaDados();
    montaGrade();
    PosicionaCamposSenha();
    DesativaCampos();
    FormCreate();
}

TFrmCdSenha::~TFrmCdSenha() = default;

void TFrmCdSenha::montaDados()
{
    // Created in the order the required-field check visits them: login,
    // password, employee.
    QWidget* dados = TBSheetMdCadastroDados;
    auto* lblUsuario = rotuloSenha("Label3", QStringLiteral("Login"), dados);
    EditUsuario = new QLineEdit(dados);
    EditUsuario->setObjectName(QStringLiteral("EditUsuario"));
    EditUsuario->setMaxLength(10);
    EditUsuario->setToolTip(QStringLiteral("Permitido digitar somente letras. "));
    InstalaFiltroTecla(EditUsuario, FiltroTecla::Login);
    Label5 = rotuloSenha("Label5", QStringLiteral("Senha"), dados);
    EditSenha = campoSenha("EditSenha", QStringLiteral("Para uma maior segurança, mesclar letras e números."), dados);
    InstalaFiltroTecla(EditSenha, FiltroTecla::Valor);
    auto* lblFun = rotuloSenha("Label1", QStringLiteral("Nome do Funcionário no cadastro"), dados);
    CbxFun = new QComboBox(dados);
    CbxFun->setObjectName(QStringLiteral("CbxFun"));
    CbxFun->setEditable(true);
    CbxFun->setInsertPolicy(QComboBox::NoInsert);
    auto* lblCodigo = rotuloSenha("Label2", QStringLiteral("Código"), dados);
    CbxCodigo = new QComboBox(dados);
    CbxCodigo->setObjectName(QStringLiteral("CbxCodigo"));
    // The code takes no keyboard focus: its row follows the name chosen in CbxFun, through
    // CbxFunChange. The tooltip colour below sets it apart from the fields to be filled in.
    CbxCodigo->setFocusPolicy(Qt::NoFocus);
    QPalette info = CbxCodigo->palette();
    info.setColor(QPalette::Base, info.color(QPalette::ToolTipBase));
    info.setColor(QPalette::Button, info.color(QPalette::ToolTipBase));
    CbxCodigo->setPalette(info);
    CbxCodigo->setAutoFillBackground(true);

    // The three change fields and their labels share one parent, so PosicionaCamposSenha shows or
    // hides them all with one call.
    m_camposAlteracao = new QWidget(dados);
    m_camposAlteracao->setObjectName(QStringLiteral("PnlAlteraSenha"));
    LblAtual = rotuloSenha("LblAtual", QStringLiteral("Senha atual"), m_camposAlteracao);
    EdtAtual = campoSenha("EdtAtual", QStringLiteral("Digite a senha atual a ser alterada"), m_camposAlteracao);
    LblNova = rotuloSenha("LblNova", QStringLiteral("Nova senha"), m_camposAlteracao);
    EdtNova = campoSenha("EdtNova", QStringLiteral("Para uma maior segurança, mesclar letras e números."),
                         m_camposAlteracao);
    InstalaFiltroTecla(EdtNova, FiltroTecla::Valor);
    LblConfirma = rotuloSenha("LblConfirma", QStringLiteral("Confirmar senha"), m_camposAlteracao);
    EdtConfirma = campoSenha("EdtConfirma", QStringLiteral("Confirme a nova senha"), m_camposAlteracao);
    InstalaFiltroTecla(EdtConfirma, FiltroTecla::Valor);

    // The meter's caption and three lamps live in one widget so that they travel together when it
    // changes place. It starts directly under the data tab, in neither place; the first
    // PosicionaCamposSenha, called from the constructor, puts it in one.
    m_medidor = new QWidget(dados);
    m_medidor->setObjectName(QStringLiteral("PnlForcaSenha"));
    lblSenha = rotuloSenha("lblSenha", QString(), m_medidor);
    // Stays hidden for good: it only keeps the blank picture that unlit lamps copy.
    imgTransparente = rotuloSenha("imgTransparente", QString(), m_medidor);
    imgTransparente->setPixmap(figuraForca(QColor()));
    imgTransparente->hide();
    Image2 = rotuloSenha("Image2", QString(), m_medidor);
    Image3 = rotuloSenha("Image3", QString(), m_medidor);
    Image4 = rotuloSenha("Image4", QString(), m_medidor);
    for (QLabel* i : {Image2, Image3, Image4}) i->setPixmap(imgTransparente->pixmap());
    auto* medidor = new QGridLayout(m_medidor);
    medidor->setContentsMargins(0, 0, 0, 0);
    medidor->addWidget(lblSenha, 0, 0, 1, 3);
    medidor->addWidget(Image2, 1, 0);
    medidor->addWidget(Image3, 1, 1);
    medidor->addWidget(Image4, 1, 2);

    BtnTotal = new QPushButton(QStringLiteral("Acesso Total"), dados);
    BtnTotal->setObjectName(QStringLiteral("BtnTotal"));
    BtnNenhum = new QPushButton(QStringLiteral("Nenhum"), dados);
    BtnNenhum->setObjectName(QStringLiteral("BtnNenhum"));

    auto* linhaFun = new QGridLayout;
    linhaFun->addWidget(lblFun, 0, 0);
    linhaFun->addWidget(CbxFun, 1, 0);
    linhaFun->addWidget(lblCodigo, 0, 1);
    linhaFun->addWidget(CbxCodigo, 1, 1);
    linhaFun->setColumnStretch(0, 1);

    // One of two empty places for the meter, this one beside EditSenha and the other beside
    // EdtConfirma. Each needs a layout of its own, because PosicionaCamposSenha adds the meter
    // through lugar->layout().
    m_lugarMedidorNovo = new QWidget(dados);
    new QHBoxLayout(m_lugarMedidorNovo);
    m_lugarMedidorNovo->layout()->setContentsMargins(0, 0, 0, 0);
    auto* linhaSenha = new QGridLayout;
    linhaSenha->addWidget(lblUsuario, 0, 0);
    linhaSenha->addWidget(EditUsuario, 1, 0);
    linhaSenha->addWidget(Label5, 0, 1);
    linhaSenha->addWidget(EditSenha, 1, 1);
    linhaSenha->addWidget(m_lugarMedidorNovo, 0, 2, 2, 1);
    linhaSenha->setColumnStretch(3, 1);

    m_lugarMedidorAlteracao = new QWidget(m_camposAlteracao);
    new QHBoxLayout(m_lugarMedidorAlteracao);
    m_lugarMedidorAlteracao->layout()->setContentsMargins(0, 0, 0, 0);
    auto* alteracao = new QGridLayout(m_camposAlteracao);
    alteracao->setContentsMargins(0, 0, 0, 0);
    alteracao->addWidget(LblAtual, 0, 0);
    alteracao->addWidget(EdtAtual, 1, 0);
    alteracao->addWidget(LblNova, 0, 1);
    alteracao->addWidget(EdtNova, 1, 1);
    alteracao->addWidget(LblConfirma, 0, 2);
    alteracao->addWidget(EdtConfirma, 1, 2);
    alteracao->addWidget(m_lugarMedidorAlteracao, 0, 3, 2, 1);
    alteracao->setColumnStretch(4, 1);
    // Column 4 of the same row, after the stretch column 3: the new user's fields stay at the left
    // and the change panel stands to their right, over both rows.
    linhaSenha->addWidget(m_camposAlteracao, 0, 4, 2, 1);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BtnTotal);
    botoes->addWidget(BtnNenhum);
    botoes->addStretch();

    PageControl1 = new QTabWidget(dados);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    auto* coluna = qobject_cast<QVBoxLayout*>(dados->layout());
    // With only the closing stretch in the layout, count() is 1 and onde starts at 0: the three
    // rows go in at 0, 1 and 2, the tabs at 3, and the stretch ends up at 4. The tabs take stretch
    // 1 so that they get the spare height.
    int onde = coluna ? coluna->count() - 1 : 0;  // before the template's closing stretch
    for (QLayout* l : std::initializer_list<QLayout*>{linhaFun, linhaSenha, botoes}) coluna->insertLayout(onde++, l);
    coluna->insertWidget(onde, PageControl1, 1);

    // Both signals are needed because the combo is editable: one tells of a row picked, the other
    // of text typed that may match no row.
    connect(CbxFun, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { CbxFunChange(); });
    connect(CbxFun, &QComboBox::editTextChanged, this, [this] { CbxFunChange(); });
    // textEdited fires for the user's typing only, not for setText or clear. Code that empties a
    // password field has to call mostraForca itself, as limpaDadosDoUsuario does, or the old
    // strength stays on show.
    connect(EditSenha, &QLineEdit::textEdited, this, [this](const QString& t) { mostraForca(t); });
    connect(EdtNova, &QLineEdit::textEdited, this, [this](const QString& t) { mostraForca(t); });
    connect(BtnTotal, &QPushButton::clicked, this, [this] { BtnTotalClick(); });
    connect(BtnNenhum, &QPushButton::clicked, this, [this] { BtnNenhumClick(); });
}

void TFrmCdSenha::FormCreate()
{
    TFrmCadFamilia::FormCreate();
    // Only the tab is hidden. Its page and boxes stay in m_caixas, so the loops over the whole
    // catalogue still find a box for each of its items.
    PageControl1->setTabVisible(PageControl1->indexOf(TBsDelivery), gUsaVeskDelivery);
    carregaFuncionarios();
    AtualizaQryConsulta();
}

void TFrmCdSenha::carregaFuncionarios()
{
    // Filling the combos changes their current row, which would run CbxFunChange while the lists
    // are half built, so both are silenced until the method ends.
    const QSignalBlocker semTrocaNome(CbxFun);
    const QSignalBlocker semTrocaCodigo(CbxCodigo);
    CbxFun->clear();
    CbxCodigo->clear();
    // Both lists grow in the same pass, so index i is the same employee in each. Sorting or
    // filtering one alone would store the wrong code for a name.
    for (const auto& f : TNEGLoja::getFuncionarios(false)) {
        CbxFun->addItem(f->nome);
        CbxCodigo->addItem(QString::number(f->codigo));
    }
    // The first item added to an empty combo becomes the current one; -1 puts both back to no
    // employee chosen.
    CbxFun->setCurrentIndex(-1);
    CbxCodigo->setCurrentIndex(-1);
}

void TFrmCdSenha::CbxFunChange()
{
    // Say two employees named Ana sit at rows 3 and 7. Picking the second gives atual 7, whose
    // text matches, so the code at 7 is taken, where findText would have answered 3. Text that
    // matches no entry gives -1, which leaves CbxCodigo empty and makes camposPreenchidos refuse a
    // new user.
    const int atual = CbxFun->currentIndex();
    const QString texto = CbxFun->currentText();
    // a name chosen keeps its own place (two employees may share a name); a
    // typed one counts only when it is an entry
    const int indice = atual >= 0 && CbxFun->itemText(atual) == texto ? atual : CbxFun->findText(texto);
    CbxCodigo->setCurrentIndex(texto.isEmpty() ? -1 : indice);
}

void TFrmCdSenha::AtualizaQryConsulta() { executaConsulta(); }

void TFrmCdSenha::showEvent(QShowEvent* evento)
{
    TFrmCadFamilia::showEvent(evento);
    // A spontaneous show comes from the window system, for instance when a minimised window is
    // restored. Going on would throw the user back to the list in the middle of an edit.
    if (evento->spontaneous()) return;
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    voltaAoPadrao();
    // Has to follow voltaAoPadrao, so that the four buttons end up disabled whatever state it
    // gives them.
    for (QPushButton* b : {BtnMdNovo, BtnMdAlterar, BtnMdSalvar, BtnMdExcluir}) b->setEnabled(false);
}

bool TFrmCdSenha::eventFilter(QObject* alvo, QEvent* evento)
{
    if (alvo == DBGrid1 && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            DBGrid1DblClick();
            // The key stops here, so the table doesn't act on it as well; the main Enter key and
            // the keypad's both open the row as a double click does.
            return true;
        }
    }
    return TFrmCadFamilia::eventFilter(alvo, evento);
}

void TFrmCdSenha::PgCtrolMdCadastroChange()
{
    TFrmCadFamilia::PgCtrolMdCadastroChange();
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroDados) PageControl1->setCurrentIndex(0);
}

void TFrmCdSenha::DBGrid1DblClick()
{
    TFrmCadFamilia::DBGrid1DblClick();
    PageControl1->setCurrentIndex(0);
}

void TFrmCdSenha::mostraForca(const QString& texto)
{
    const ForcaDaSenha f = ForcaSenha(texto);
    // An empty text is valid input: callers pass it to bring the meter back to its resting state.
    lblSenha->setText(f.legenda);
    const QPixmap cores[] = {figuraForca(QColor(220, 40, 40)), figuraForca(QColor(240, 200, 0)),
                             figuraForca(QColor(40, 170, 60))};
    const ForcaDaSenha::Indicador niveis[] = {ForcaDaSenha::Indicador::Baixo, ForcaDaSenha::Indicador::Medio,
                                              ForcaDaSenha::Indicador::Alto};
    QLabel* imagens[] = {Image2, Image3, Image4};
    // Position i ties together a level, its colour and its lamp, so the three arrays must keep the
    // same order. A lamp whose level isn't the one in f.aceso gets the blank picture, which also
    // puts out the one lit before.
    for (int i = 0; i < 3; ++i) imagens[i]->setPixmap(f.aceso == niveis[i] ? cores[i] : imgTransparente->pixmap());
}

void TFrmCdSenha::PosicionaCamposSenha()
{
    const bool novo = Status.contem(Tstatus::Novo);
    // Set before the early return below, so the panel follows Status even when the meter is
    // already in its place.
    m_camposAlteracao->setVisible(!novo);
    QWidget* lugar = novo ? m_lugarMedidorNovo : m_lugarMedidorAlteracao;
    if (m_medidor->parentWidget() == lugar) return;
    // On the first call the parent is the data tab, whose layout doesn't hold the meter, and
    // removeWidget then does nothing.
    if (QLayout* antes = m_medidor->parentWidget()->layout()) antes->removeWidget(m_medidor);
    lugar->layout()->addWidget(m_medidor);
    // Adding the meter to the other layout gives it a new parent, and Qt hides a widget when its
    // parent changes; without this call it would vanish after the first move.
    m_medidor->show();
}
