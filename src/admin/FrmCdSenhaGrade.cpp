// The user window's permission grid: one tab per tab of the catalogue, one
// line per item, the boxes mirroring GradePermissoes.
#include "admin/FrmCdSenha.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <utility>

namespace {

// The right columns of a line, with their box prefix, heading and hint.
struct ColunaGrade {
    Direito direito;
    // Start of the box's object name, followed by the item's number. It also makes the key in
    // m_caixas, so two rights can't share a prefix.
    const char* prefixo;
    const char* titulo;
    const char* dica;
};
// Entry c is drawn in grid column c + 1, since column 0 holds the item's own box.
// Direito::Visualizar has no entry because that box stands for it. The loops in montaGrade count
// to 5 and the group headings span 6 columns, so a sixth right means changing those too.
constexpr ColunaGrade kColunasGrade[] = {
    {Direito::Incluir, "CBN", "&Novo", "Inclui novo"},
    {Direito::Alterar, "CBA", "&Alterar", "Altera dados"},
    {Direito::Excluir, "CBE", "&Excluir", "Exclui dados"},
    {Direito::Imprimir, "CBI", "&Imprimir", "Impressão de Relatório"},
    {Direito::Baixa, "CBB", "&Baixas", "Dar baixa nos documentos"},
};

// Lines drawn under the one above them.
bool recuado(int nrTag) { return nrTag == 121 || nrTag == 853 || (nrTag >= 833 && nrTag <= 836); }

// The headings that group the lines of the delivery tab.
QString tituloAntes(int nrTag)
{
    // A heading hangs on one item number and is drawn right above that item's line. Moving the
    // item in the catalogue takes the heading along, and an item put before it falls outside the
    // group. The empty default means no heading.
    switch (nrTag) {
    case 800: return QStringLiteral("Cadastros / Parâmetros");
    case 802: return QStringLiteral("Movimentação");
    case 808: return QStringLiteral("Gráficos");
    case 804: return QStringLiteral("Relatórios");
    default: return {};
    }
}

// nomeCaixa("CBN", 121) gives "CBN121" and nomeCaixa("CB", 121) gives "CB121". The same text is
// the box's object name and its key in m_caixas, so montaGrade and caixa must both build it here.
QString nomeCaixa(const char* prefixo, int nrTag) { return QString::fromLatin1(prefixo) + QString::number(nrTag); }

}  // namespace

void TFrmCdSenha::montaGrade()
{
    // The tabs are built first and their grids kept by tab name; the second loop then drops each
    // item into the grid of its tab, whatever order the catalogue has.
    QHash<QString, QGridLayout*> linhas;
    TBsDelivery = nullptr;
    for (const QString& aba : abasPermissoes()) {
        auto* pagina = new QScrollArea(PageControl1);
        // The tab is known by its exact text. TBsDelivery is set from this match, and FormCreate
        // uses it to show or hide the tab.
        const bool delivery = aba == u"Vesk Vizeruvo";
        // count() is read before addTab, so the number is the tab's position from 1. The delivery
        // page uses up a number too: if it came third, the next page would be TBsPermissao4.
        pagina->setObjectName(delivery ? QStringLiteral("TBsDelivery")
                                       : QStringLiteral("TBsPermissao%1").arg(PageControl1->count() + 1));
        if (delivery) TBsDelivery = pagina;
        pagina->setWidgetResizable(true);
        auto* conteudo = new QWidget(pagina);
        auto* grade = new QGridLayout(conteudo);
        grade->setColumnStretch(0, 1);
        for (int c = 0; c < 5; ++c) {
            auto* titulo = new QLabel(QString::fromUtf8(kColunasGrade[c].titulo), conteudo);
            titulo->setTextFormat(Qt::PlainText);
            titulo->setToolTip(QString::fromUtf8(kColunasGrade[c].dica));
            titulo->setAlignment(Qt::AlignCenter);
            grade->addWidget(titulo, 0, c + 1);
        }
        pagina->setWidget(conteudo);
        PageControl1->addTab(pagina, aba);
        linhas.insert(aba, grade);
    }

    for (const ItemPermissao& item : catalogoPermissoes()) {
        // An item's aba must be one of the names in abasPermissoes(): for another name value()
        // gives a null grid, and the next line dereferences it.
        QGridLayout* grade = linhas.value(item.aba);
        QWidget* conteudo = grade->parentWidget();
        // The column headings fill row 0, so rowCount() starts at 1. An item with a group heading
        // puts the heading on 1 and itself on 2, and the next item gets 3.
        int linha = grade->rowCount();
        const QString titulo = tituloAntes(item.nrTag);
        if (!titulo.isEmpty()) {
            auto* grupo = new QLabel(titulo, conteudo);
            QFont negrito = grupo->font();
            negrito.setBold(true);
            grupo->setFont(negrito);
            grade->addWidget(grupo, linha++, 0, 1, 6);
        }
        auto* cb = new QCheckBox(item.descricao, conteudo);
        cb->setObjectName(nomeCaixa("CB", item.nrTag));
        if (recuado(item.nrTag)) cb->setStyleSheet(QStringLiteral("margin-left: 20px;"));
        // Needs the object name set above, because ligaCaixa files the box in m_caixas under it.
        ligaCaixa(cb, item.nrTag, Direito::Visualizar);
        grade->addWidget(cb, linha, 0);
        for (int c = 0; c < 5; ++c) {
            auto* r = new QCheckBox(conteudo);
            r->setObjectName(nomeCaixa(kColunasGrade[c].prefixo, item.nrTag));
            r->setToolTip(QString::fromUtf8(kColunasGrade[c].dica));
            ligaCaixa(r, item.nrTag, kColunasGrade[c].direito);
            grade->addWidget(r, linha, c + 1, Qt::AlignCenter);
            // A hidden box is still created and filed, because AtivaCampos uses the box of each
            // item and right without testing for null.
            if (item.oculto || item.ocultos.testFlag(kColunasGrade[c].direito)) r->hide();
        }
        if (item.oculto) cb->hide();
    }
    // The stretch goes to the unused row after the last one, which keeps the lines together at the
    // top of a tall tab.
    for (QGridLayout* grade : std::as_const(linhas)) grade->setRowStretch(grade->rowCount(), 1);

    // The way back from the grid to the boxes, for changes that start in GradePermissoes. The
    // blocker matters because toggled fires for setChecked too: without it the box would call
    // define again for a value that came from the grid.
    connect(m_grade, &GradePermissoes::caixaMudou, this, [this](int nrTag, Direito direito, bool marcada) {
        if (QCheckBox* c = caixa(nrTag, direito)) {
            const QSignalBlocker semClique(c);
            c->setChecked(marcada);
        }
    });
}

void TFrmCdSenha::ligaCaixa(QCheckBox* c, int nrTag, Direito direito)
{
    m_caixas.insert(c->objectName(), c);
    // Five item boxes go through slots of their own, which all end in caixaClicada. Each case
    // returns, so the box isn't connected a second time below. The other rights of those items,
    // such as CBN613, take the common connection.
    if (direito == Direito::Visualizar) {
        switch (nrTag) {
        case 613: connect(c, &QCheckBox::toggled, this, [this] { CB613Click(); }); return;
        case 615: connect(c, &QCheckBox::toggled, this, [this] { CB615Click(); }); return;
        case 833: connect(c, &QCheckBox::toggled, this, [this] { CB833Click(); }); return;
        case 834: connect(c, &QCheckBox::toggled, this, [this] { CB834Click(); }); return;
        case 835: connect(c, &QCheckBox::toggled, this, [this] { CB835Click(); }); return;
        default: break;
        }
    }
    connect(c, &QCheckBox::toggled, this, [this, nrTag, direito] { caixaClicada(nrTag, direito); });
}

QCheckBox* TFrmCdSenha::caixa(int nrTag, Direito direito) const
{
    if (direito == Direito::Visualizar) return m_caixas.value(nomeCaixa("CB", nrTag));
    for (const ColunaGrade& c : kColunasGrade)
        if (c.direito == direito) return m_caixas.value(nomeCaixa(c.prefixo, nrTag));
    // A right that has no column gives null, as does a number with no box, so callers that aren't
    // walking the catalogue have to test the result.
    return nullptr;
}

void TFrmCdSenha::caixaClicada(int nrTag, Direito direito)
{
    QCheckBox* c = caixa(nrTag, direito);
    if (!c) return;
    // The box has already changed when this runs; the grid is told and then asked what it holds.
    // If a box was just ticked and marcada still answers false, the tick is taken off again, with
    // signals blocked so that this method isn't entered a second time.
    m_grade->define(nrTag, direito, c->isChecked());
    // a box the grid keeps no state for shows what the grid holds
    if (c->isChecked() != m_grade->marcada(nrTag, direito)) {
        const QSignalBlocker semClique(c);
        c->setChecked(m_grade->marcada(nrTag, direito));
    }
}

void TFrmCdSenha::CB613Click() { caixaClicada(613, Direito::Visualizar); }
void TFrmCdSenha::CB615Click() { caixaClicada(615, Direito::Visualizar); }
void TFrmCdSenha::CB833Click() { caixaClicada(833, Direito::Visualizar); }
void TFrmCdSenha::CB834Click() { caixaClicada(834, Direito::Visualizar); }
void TFrmCdSenha::CB835Click() { caixaClicada(835, Direito::Visualizar); }

// The boxes aren't touched here or in BtnNenhumClick: they follow what the grid reports through
// caixaMudou.
void TFrmCdSenha::BtnTotalClick() { m_grade->acessoTotal(); }

void TFrmCdSenha::BtnNenhumClick() { m_grade->nenhum(); }

void TFrmCdSenha::AtivaCampos()
{
    // Opens the fields as a new user needs them; preparaAlteracao calls this and then shuts some
    // again. EdtAtual, EdtNova and EdtConfirma are left out here and in DesativaCampos, as
    // BtnMdAlterarClick governs them.
    CbxFun->setEnabled(true);
    CbxCodigo->setEnabled(true);
    EditSenha->setReadOnly(false);
    EditUsuario->setReadOnly(false);
    BtnTotal->setEnabled(true);
    BtnNenhum->setEnabled(true);
    for (const ItemPermissao& item : catalogoPermissoes()) {
        caixa(item.nrTag, Direito::Visualizar)->setEnabled(true);
        // A right's box opens only where the item allows that right, so enabling m_caixas in one
        // sweep, the way DesativaCampos disables it, would be wrong here.
        for (const ColunaGrade& c : kColunasGrade)
            caixa(item.nrTag, c.direito)->setEnabled(GradePermissoes::habilitavel(item, c.direito));
    }
}

void TFrmCdSenha::DesativaCampos()
{
    CbxFun->setEnabled(false);
    CbxCodigo->setEnabled(false);
    EditSenha->setReadOnly(true);
    EditUsuario->setReadOnly(true);
    BtnTotal->setEnabled(false);
    BtnNenhum->setEnabled(false);
    for (QCheckBox* c : std::as_const(m_caixas)) c->setEnabled(false);
}

void TFrmCdSenha::SalvarPermissoes()
{
    // Writes under the login and stored password that BtnMdSalvarClick decided, not under m_chave,
    // which still holds the old password during an alteration. Rows already there must be removed
    // first, as salvaRegistro does.
    TDAOSenha::inserePermissoes(m_loginGravado, m_senhaGravada, m_grade->linhasParaGravar());
}
