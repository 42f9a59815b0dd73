/*
 * Keeps the units products are sold in, each with an abbreviation, a description, a whole or
 * fractional choice and a fiscal code worked out from the abbreviation. The list's current row
 * fills the data tab and names the unit to delete; preparaAlteracao also keeps its abbreviation,
 * because that is the key and the user may change it. A save trims the fields, checks them in
 * confereParaSalvar, writes through salvaRegistro and moves the list to the saved unit. The fiscal
 * table is loaded by FormCreate and must stay loaded while saves are possible, since
 * CodigoSPEDUnidade searches it.
 */
#include "registration/FrmCdUnidade.h"

#include "core/FuncoesTexto.h"
#include "core/RotinasTela.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "registration/DAOCadastroUnidade.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <iterator>

namespace {

const QString kFiltroUnidadeSigla = QStringLiteral("Unidade");
const QString kFiltroUnidadeDescricao = QStringLiteral("Descrição");
const QString kUnidadeColunaSigla = QStringLiteral("dsUnidade");
// The code for an abbreviation the fiscal table does not hold. It is the position of the table's
// last entry, "99", so the two must change together.
constexpr int kCodigoSpedSemUnidade = 67;

// Only a to z change: the fiscal table's "°", "µ" and "ç" must match only
// themselves, so "pç" typed as "PÇ" is no fiscal "pç".
QString maiusculasAscii(const QString& texto)
{
    QString r = texto;
    for (QChar& c : r)
        if (c >= u'a' && c <= u'z') c = QChar(char16_t(c.unicode() - (u'a' - u'A')));
    // For example "kg" becomes "KG" and "x°" becomes "X°", while "pç" becomes "Pç" and so differs
    // from "PÇ".
    return r;
}

// The abbreviation in upper case as it is typed, letter by letter. The micro
// sign stays: its capital is a Greek letter, which the fiscal table does not
// hold.
void MaiusculasDaUnidade(QLineEdit* campo)
{
    // textEdited fires for the user's typing and not for setText, so the correction below does not
    // call itself, and a unit loaded from the list keeps the case it was stored with.
    QObject::connect(campo, &QLineEdit::textEdited, campo, [campo](const QString& texto) {
        QString maiusculas = texto;
        for (QChar& c : maiusculas)
            if (c != u'\u00B5') c = c.toUpper();
        if (maiusculas == texto) return;
        // setText sends the cursor to the end. Capitals are made letter by letter, so the length
        // does not change and the old position still fits when a letter is typed in the middle.
        const int posicao = campo->cursorPosition();
        campo->setText(maiusculas);
        campo->setCursorPosition(posicao);
    });
}

}  // namespace

TFrmCdUnidade::TFrmCdUnidade(QWidget* pai) : TFrmCadSimples(QStringLiteral("257"), pai)
{
    setObjectName(QStringLiteral("FrmCdUnidade"));
    setWindowTitle(QStringLiteral("Cadastro de Unidade dos Produtos"));
    m_config.itensFiltro = {kFiltroUnidadeSigla, kFiltroUnidadeDescricao};
    m_config.textoAtivacao = QStringLiteral("%");
    // no report: the button would only ask the print right
    BtnMdImprimir->hide();
    montaCampos();

    ADOQryConsulta->defineTitulo(kUnidadeColunaSigla, QStringLiteral("Unidade"));
    ADOQryConsulta->defineTitulo(QStringLiteral("dsDescricaoUnidade"), QStringLiteral("Descrição"));
    lista()->depoisDaConsulta = [this] {
        const int c = ADOQryConsulta->indiceColuna(QStringLiteral("Fracionado"));
        // The check covers a result without that column. The column is hidden but still read by
        // AtualizaCampos.
        if (c >= 0) DBGrid1->setColumnHidden(c, true);
    };
    // Last, because it queries the list and fills the fields built above.
    FormCreate();
}

void TFrmCdUnidade::montaCampos()
{
    LblUnidade = rotulo("LblUnidade", QStringLiteral("Unidade"));
    edtUnidade = campo("edtUnidade", QStringLiteral("Sigla da unidade. Ex.: UN ou KG"));
    edtUnidade->setMaxLength(6);
    edtUnidade->setMaximumWidth(100);
    InstalaFiltroTecla(edtUnidade, FiltroTecla::Unidade);
    MaiusculasDaUnidade(edtUnidade);
    aoSair(edtUnidade, [this] { edtUnidade->setText(edtUnidade->text().trimmed()); });
    LblDescricao = rotulo("LblDescricao", QStringLiteral("Descrição"));
    edtDescricao = campo("edtDescricao", QStringLiteral("Descrição da unidade"));
    edtDescricao->setMaxLength(40);
    InstalaFiltroTecla(edtDescricao, FiltroTecla::BarraSilenciosa);
    MaiusculasAoDigitar(edtDescricao);
    aoSair(edtDescricao, [this] { edtDescricao->setText(edtDescricao->text().trimmed()); });

    RGFracionado = new QGroupBox(QStringLiteral("Permitir vender produtos"), TBSheetMdCadastroDados);
    RGFracionado->setObjectName(QStringLiteral("RGFracionado"));
    // The button ids are the values stored in the column Fracionado: 0 is the choice "Fracionado"
    // and 1 is "Inteiro". A 1 in the column therefore means whole quantities, whatever its name
    // suggests.
    RGFracionadoItens = new QButtonGroup(this);
    auto* itens = new QHBoxLayout(RGFracionado);
    const QString nomes[] = {QStringLiteral("Fracionado"), QStringLiteral("Inteiro")};
    for (int i = 0; i < 2; ++i) {
        auto* r = new QRadioButton(nomes[i], RGFracionado);
        r->setObjectName(QStringLiteral("RGFracionado%1").arg(i));
        RGFracionadoItens->addButton(r, i);
        itens->addWidget(r);
    }
    defineFracionado(0);

    auto* grade = new QGridLayout;
    grade->addWidget(LblUnidade, 0, 0);
    grade->addWidget(edtUnidade, 1, 0);
    grade->addWidget(LblDescricao, 0, 1);
    grade->addWidget(edtDescricao, 1, 1);
    grade->addWidget(RGFracionado, 2, 0, 1, 2);
    grade->setColumnStretch(2, 1);
    colocaCampos(grade);
}

// An entry's code is its place in the table, counted from 1: "A" is 1, "kg" 25 and "99" 67.
// Adding, removing or moving an entry anywhere but at the end would change the codes of those
// after it.
void TFrmCdUnidade::CarregaUnidades()
{
    static const char16_t* const siglas[] = {
        u"A",    u"Ah",   u"ASTM", u"Bq",   u"\u00B0C", u"CCD",  u"cg",   u"cm",   u"cm2",  u"cm3",  u"cN",
        u"cSt",  u"DCI",  u"g",    u"Gbit", u"GHz",     u"h",    u"HP",   u"HRC",  u"Hz",   u"ISO",  u"IV",
        u"kbit", u"kcal", u"kg",   u"kgf",  u"kHz",     u"kN",   u"kPa",  u"kV",   u"kVA",  u"kvar", u"kW",
        u"l",    u"m",    u"m-",   u"m2",   u"m3",      u"mbar", u"Mbit", u"\u00B5Ci", u"mg", u"MHz", u"min",
        u"mm",   u"mN",   u"MPa",  u"MW",   u"N",       u"n\u00B0", u"nm", u"Nm",  u"ns",   u"o-",   u"p-",
        u"pH",   u"s",    u"t",    u"UV",   u"V",       u"vol",  u"W",    u"x\u00B0", u"%",  u"p\u00E7", u"unid",
        u"99"};
    // Emptied first, so loading again does not double the table.
    gUnidadesSped.clear();
    gUnidadesSped.reserve(int(std::size(siglas)));
    int codigo = 0;
    for (const char16_t* sigla : siglas) gUnidadesSped.append(TUnidade::nova(++codigo, QString::fromUtf16(sigla)));
}

// Compares both sides with a to z in capitals, as units are typed in capitals: "KG" finds "kg" and
// gives 25, while "UN" is not in the table and gives 67. The first match wins, so "NM" stops at
// "nm", code 51, and does not reach "Nm".
int TFrmCdUnidade::CodigoSPEDUnidade(const QString& unidade) const
{
    const QString procurada = maiusculasAscii(unidade);
    for (const TUnidade& u : gUnidadesSped)
        if (maiusculasAscii(u.unidade) == procurada) return u.codigoSPED;
    return kCodigoSpedSemUnidade;
}

// checkedId is -1 when no button is marked, which counts here as 0, "Fracionado".
int TFrmCdUnidade::indiceFracionado() const { return qMax(0, RGFracionadoItens->checkedId()); }

void TFrmCdUnidade::defineFracionado(int indice)
{
    // Any index other than 1 marks button 0. The group is exclusive, so marking one button clears
    // the other.
    if (QAbstractButton* b = RGFracionadoItens->button(indice == 1 ? 1 : 0)) b->setChecked(true);
}

void TFrmCdUnidade::FormCreate()
{
    TFrmCadSimples::FormCreate();
    // The list is read before AtualizaCampos below, which copies its current row into the fields.
    AtualizaQryConsulta();
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    CarregaUnidades();
    voltaAoPadrao();
    // the data tab shows the list's row from the start, as Delete reads it
    AtualizaCampos();
    DesativaCampos();
}

ConsultaPaginada TFrmCdUnidade::montaConsulta() const
{
    // The abbreviation is the fallback: any entry other than the description's searches by it.
    const auto filtro = CmbConsulta->currentText() == kFiltroUnidadeDescricao ? TDAOCadastroUnidade::Filtro::Descricao
                                                                               : TDAOCadastroUnidade::Filtro::Unidade;
    return TDAOCadastroUnidade::consulta(filtro, EdtConsulta->text(), Conexoes::motor(conexao()));
}

void TFrmCdUnidade::PgCtrolMdCadastroChange()
{
    // the list is searched again by its filter and after a save or a
    // deletion, not by a look at it
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroConsulta) {
        // Names the class further up on purpose, passing over TFrmCadSimples's handler.
        TFrmMdCadastro::PgCtrolMdCadastroChange();
        return;
    }
    TFrmCadSimples::PgCtrolMdCadastroChange();
}

void TFrmCdUnidade::AtualizaCampos()
{
    if (linhaAtual() < 0) {
        edtUnidade->clear();
        edtDescricao->clear();
        // With no row the texts are emptied, but the whole or fractional choice stays as it was.
        return;
    }
    edtUnidade->setText(valorAtual(kUnidadeColunaSigla).toString());
    edtDescricao->setText(valorAtual(QStringLiteral("dsDescricaoUnidade")).toString());
    defineFracionado(Consulta::bitDe(valorAtual(QStringLiteral("Fracionado"))) ? 1 : 0);
}

void TFrmCdUnidade::AtivaCampos()
{
    // Enabled and disabled as a whole, since a group of radio buttons has no read-only state.
    // Enabling comes before setFocus, as a disabled field cannot take the focus.
    for (QWidget* w : std::initializer_list<QWidget*>{edtUnidade, edtDescricao, RGFracionado}) w->setEnabled(true);
    edtUnidade->setFocus();
}

void TFrmCdUnidade::DesativaCampos()
{
    for (QWidget* w : std::initializer_list<QWidget*>{edtUnidade, edtDescricao, RGFracionado}) w->setEnabled(false);
}

void TFrmCdUnidade::preparaNovo()
{
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroDados);
    AtivaCampos();
    // a new unit starts on the choice of the unit last shown
    const int fracionado = indiceFracionado();
    LimpaCampos(TBSheetMdCadastroDados);
    edtUnidade->clear();
    edtDescricao->clear();
    // Put back after the clearing, from the value read before it: if the last unit shown was
    // "Inteiro", the new one starts on "Inteiro".
    defineFracionado(fracionado);
}

void TFrmCdUnidade::preparaAlteracao()
{
    // The key as stored, taken before anything can be typed. If "CX" is renamed to "CXA", the
    // alteration still has to look for "CX". With no row it stays empty, and salvaRegistro then
    // refuses.
    m_unidadeCarregada = linhaAtual() < 0 ? QString() : valorAtual(kUnidadeColunaSigla).toString();
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroDados);
    AtivaCampos();
}

void TFrmCdUnidade::BtnMdCancelarClick()
{
    TFrmCadSimples::BtnMdCancelarClick();
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
}

// Stops at the first rule broken, tells the user and puts the cursor in the field to correct. It
// expects texts already trimmed, as BtnMdSalvarClick leaves them, so a field of spaces counts as
// empty.
bool TFrmCdUnidade::confereParaSalvar()
{
    if (edtUnidade->text().isEmpty()) {
        Mensagem::informacao(QStringLiteral("Digite uma unidade. Ex.: UN ou KG!"), this);
        edtUnidade->setFocus();
        return false;
    }
    if (edtDescricao->text().isEmpty()) {
        Mensagem::informacao(QStringLiteral("Digite uma descrição para a unidade!"), this);
        edtDescricao->setFocus();
        return false;
    }
    if (edtUnidade->text() == edtDescricao->text()) {
        Mensagem::atencao(QStringLiteral("Atenção! A descrição está igual à unidade! Elas tem que ser diferentes "
                                         "devido às legislações do SPED Fiscal"),
                          this);
        edtDescricao->setFocus();
        return false;
    }
    // The search for an existing unit is for new ones: an alteration that keeps its abbreviation
    // would find itself and be refused.
    if (!Status.contem(Tstatus::Novo)) return true;
    try {
        if (!TDAOCadastroUnidade::UnidadeExiste(conexao(), edtUnidade->text())) return true;
    } catch (const Erro& e) {
        // If the question cannot be answered the save does not go on, as a duplicate cannot be
        // ruled out.
        Mensagem::erro(e.texto(), this);
        return false;
    }
    Mensagem::informacao(QStringLiteral("Atenção! Unidade Já cadastrada com esse nome!"), this);
    edtUnidade->setFocus();
    return false;
}

void TFrmCdUnidade::BtnMdSalvarClick()
{
    if (!editando()) return;
    // stored as they stand once left
    edtUnidade->setText(edtUnidade->text().trimmed());
    edtDescricao->setText(edtDescricao->text().trimmed());
    if (!confereParaSalvar()) return;
    // Kept aside so the list can be placed on this unit after the save, whatever the fields show
    // by then.
    const QString salva = edtUnidade->text();
    if (!salvaComMensagem(Status.contem(Tstatus::Novo) ? QStringLiteral("Inclusão Ok!")
                                                       : QStringLiteral("Alteração Ok!")))
        return;
    // Dropped after a successful save and not before: after a failed one the user may try again,
    // and the alteration still needs the old key.
    m_unidadeCarregada.clear();
    // the list's row is what a later Alter or Delete takes: the unit just saved
    lista()->posicionaEm(kUnidadeColunaSigla, salva);
    AtualizaCampos();
}

void TFrmCdUnidade::salvaRegistro()
{
    UnidadeCadastro u;
    u.unidade = edtUnidade->text();
    u.descricao = edtDescricao->text();
    u.fracionado = indiceFracionado();
    // Worked out again at each save, so renaming a unit also changes its fiscal code.
    u.codigoSped = CodigoSPEDUnidade(u.unidade);
    if (Status.contem(Tstatus::Novo)) {
        TDAOCadastroUnidade::InsereUnidade(conexao(), u);
        return;
    }
    // a unit another workstation took away meanwhile is no alteration saved
    if (m_unidadeCarregada.isEmpty() || !TDAOCadastroUnidade::AlteraUnidade(conexao(), u, m_unidadeCarregada))
        throw Erro(QStringLiteral("Unidade não encontrada para alterar."));
}

// Shows a fixed message in place of the error's text, so the reason given by salvaRegistro does
// not reach the user here.
void TFrmCdUnidade::falhaAoSalvar(const Erro&)
{
    Mensagem::erro(Status.contem(Tstatus::Novo) ? QStringLiteral("Erro na inclusão!")
                                                : QStringLiteral("Não foi possivel Alterar! Tente novamente"),
                   this);
}

void TFrmCdUnidade::excluiRegistro()
{
    // the list's row: what the data tab shows, or the row marked on the list
    if (linhaAtual() < 0) return;
    // Taken from the list's row rather than from the field, so it is the abbreviation as stored.
    const QString unidade = valorAtual(kUnidadeColunaSigla).toString();
    const QString emUso =
        QStringLiteral("Não é possivel excluir essa unidade pois ela está vinculada a um ou mais produtos!");
    try {
        // An early answer before any transaction starts. ExcluiUnidade can still report EmUso, and
        // that later answer is the one that decides.
        if (TDAOCadastroUnidade::UnidadeEmUso(conexao(), unidade)) {
            Mensagem::erro(emUso, this);
            return;
        }
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        return;
    }
    // Filled in from inside the transaction. It counts when ok is true; after a failure the
    // starting value means nothing, which is why ok is tested first below.
    auto resultado = ExclusaoSemUso::Excluido;
    const bool ok = emTransacao([&] { resultado = TDAOCadastroUnidade::ExcluiUnidade(conexao(), unidade); },
                                [this](const Erro&) {
                                    // Back to the list before the message is shown. The failure is
                                    // told here, so the code after the transaction says nothing
                                    // when ok is false.
                                    BtnMdCancelarClick();
                                    Mensagem::erro(QStringLiteral("Não foi possivel Excluir! Tente novamente"), this);
                                });
    // a product given the unit a moment ago keeps it
    if (ok && resultado == ExclusaoSemUso::EmUso) Mensagem::erro(emUso, this);
    else if (ok) Mensagem::informacao(QStringLiteral("Unidade excluída com sucesso!"), this);
    // Runs after a refusal or a failure inside the transaction too, so list and fields show what
    // the database now holds.
    AtualizaQryConsulta();
    AtualizaCampos();
}

void TFrmCdUnidade::closeEvent(QCloseEvent* evento)
{
    TFrmCadSimples::closeEvent(evento);
    // The base class decides first whether the window may close. If it stays open the table must
    // remain, or every unit saved afterwards would get code 67.
    if (evento->isAccepted()) gUnidadesSped.clear();
}
