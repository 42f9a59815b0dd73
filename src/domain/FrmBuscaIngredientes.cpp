/*
 * Lets ingredients be ticked one group at a time and turns the ticks into objects when the dialog
 * closes. The item texts carry the codes, so the widgets themselves hold the choices: choosing a
 * group refills the check list, a tick adds or removes the same text in the tree, and closing
 * reads the codes back out of the tree. The check list shows a single group, while the tree keeps
 * the ticks of every group visited.
 */
#include "domain/FrmBuscaIngredientes.h"

#include "domain/NEGGrupoIngrediente.h"
#include "domain/NEGIngrediente.h"
#include "domain/NEGIngredienteProduto.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// Reads nothing from the database: the groups are loaded on the first show, and a group's
// ingredients when it is chosen. The address of lista is kept and used again on closing.
TFormBuscaIngredientes::TFormBuscaIngredientes(QWidget* AOwner, int cdProduto, QList<TIngrediente>& lista)
    : QDialog(AOwner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      codProduto(cdProduto),
      ListaIngredientesSelecionado(&lista)
{
    setObjectName(QStringLiteral("FormBuscaIngredientes"));
    setWindowTitle(QStringLiteral("Ingredientes"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);

    PnlTitulo = new QLabel(QStringLiteral("Selecione os Ingredientes"), this);
    PnlTitulo->setObjectName(QStringLiteral("PnlTitulo"));
    PnlTitulo->setAlignment(Qt::AlignCenter);
    PnlTitulo->setAutoFillBackground(true);
    {
        QPalette p = PnlTitulo->palette();
        p.setColor(QPalette::Window, QColor(0, 0, 128));
        p.setColor(QPalette::WindowText, Qt::white);
        PnlTitulo->setPalette(p);
        QFont f = PnlTitulo->font();
        f.setBold(true);
        PnlTitulo->setFont(f);
        // Measured after setFont, so the height follows the bold font.
        PnlTitulo->setMinimumHeight(PnlTitulo->fontMetrics().height() * 2);
    }

    LblGrupoIngredientes = new QLabel(QStringLiteral("Grupo de Ingredientes"), this);
    LblGrupoIngredientes->setObjectName(QStringLiteral("LblGrupoIngredientes"));
    cbxGrupoIngredientes = new QComboBox(this);
    cbxGrupoIngredientes->setObjectName(QStringLiteral("cbxGrupoIngredientes"));
    cbxGrupoIngredientes->setPlaceholderText(QStringLiteral("<<Escolha um grupo de ingredientes>>"));
    LblGrupoIngredientes->setBuddy(cbxGrupoIngredientes);

    CbxIngredientes = new QListWidget(this);
    CbxIngredientes->setObjectName(QStringLiteral("CbxIngredientes"));
    // the code at the end of each item stays out of sight
    CbxIngredientes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CbxIngredientes->setTextElideMode(Qt::ElideNone);

    trvwIngredientes = new QTreeWidget(this);
    trvwIngredientes->setObjectName(QStringLiteral("trvwIngredientes"));
    trvwIngredientes->setHeaderHidden(true);
    trvwIngredientes->setColumnCount(1);
    trvwIngredientes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    trvwIngredientes->setTextElideMode(Qt::ElideNone);
    trvwIngredientes->header()->setStretchLastSection(true);

    BtnSalvarIngredientes = new QPushButton(QStringLiteral("Confirmar"), this);
    BtnSalvarIngredientes->setObjectName(QStringLiteral("BtnSalvarIngredientes"));
    BtnSalvarIngredientes->setToolTip(QStringLiteral("Salva os ingredientes desta formulação"));
    BtnSair = new QPushButton(QStringLiteral("Sai&r"), this);
    BtnSair->setObjectName(QStringLiteral("BtnSair"));
    BtnSair->setToolTip(QStringLiteral("Fecha este formulário"));
    // Enter moves on (the program's rule) instead of closing the dialog
    for (QPushButton* b : {BtnSalvarIngredientes, BtnSair}) b->setAutoDefault(false);

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(PnlTitulo);
    principal->addWidget(LblGrupoIngredientes);
    principal->addWidget(cbxGrupoIngredientes);
    auto* listas = new QHBoxLayout;
    listas->addWidget(CbxIngredientes, 1);
    listas->addWidget(trvwIngredientes, 1);
    principal->addLayout(listas, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnSalvarIngredientes);
    botoes->addWidget(BtnSair);
    principal->addLayout(botoes);
    resize(640, 440);

    connect(cbxGrupoIngredientes, &QComboBox::currentIndexChanged, this,
            &TFormBuscaIngredientes::cbxGrupoIngredientesChange);
    connect(CbxIngredientes, &QListWidget::itemChanged, this, &TFormBuscaIngredientes::CbxIngredientesClickCheck);
    connect(BtnSalvarIngredientes, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnSair, &QPushButton::clicked, this, &QDialog::reject);
}

TFormBuscaIngredientes::~TFormBuscaIngredientes() = default;

// A group "Molhos" with code 3 gives "Molhos|3". The same string is the combo item and the text of
// the tree node, which is how one is found from the other.
QString TFormBuscaIngredientes::textoGrupo(const QString& nmNome, int cdCodigo)
{
    return nmNome + u'|' + QString::number(cdCodigo);
}

// "Sal" with code 7 gives "Sal", 86 blanks and "|7", from which codigoDoTexto gets 7 again.
QString TFormBuscaIngredientes::textoIngrediente(const TIngrediente& i)
{
    return i.dsIngrediente + QString(86, u' ') + u'|' + QString::number(i.cdIngrediente);
}

// After the last "|": a name that holds one itself still gives its own code.
int TFormBuscaIngredientes::codigoDoTexto(const QString& texto)
{
    // In "A|B|12" the last bar is at index 3, so the text from index 4, "12", gives 12. A tail
    // that is no number gives 0, like a text without a bar.
    const qsizetype barra = texto.lastIndexOf(u'|');
    return barra < 0 ? 0 : texto.mid(barra + 1).trimmed().toInt();
}

QTreeWidgetItem* TFormBuscaIngredientes::GetNodeByText(QTreeWidget* ATree, const QString& AValue, bool AVisible)
{
    // The iterator visits ingredient nodes as well as groups. The blanks before an ingredient's
    // bar keep its text apart from that of a group with the same name and code.
    for (QTreeWidgetItemIterator it(ATree); *it; ++it) {
        if ((*it)->text(0).compare(AValue, Qt::CaseInsensitive) != 0) continue;
        if (AVisible) ATree->scrollToItem(*it);
        return *it;
    }
    return nullptr;
}

void TFormBuscaIngredientes::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A dialog can get more than one show event; filling the combo again would drop the group
    // already chosen.
    if (m_mostrado) return;
    m_mostrado = true;
    PreencheComboGrupo();
}

void TFormBuscaIngredientes::PreencheComboGrupo()
{
    // Clearing, filling and resetting the index may each change the current item. With the signals
    // blocked, none of that loads a group's ingredients before the user has picked one.
    const QSignalBlocker bloqueio(cbxGrupoIngredientes);
    cbxGrupoIngredientes->clear();
    try {
        for (const TGrupoIngrediente& g : TNegGrupoIngrediente::GetGrupoIngredientes())
            cbxGrupoIngredientes->addItem(textoGrupo(g.nmNome, g.cdCodigo));
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
    // No group is chosen at first, so the placeholder text shows. After a failed read the combo is
    // simply empty, because the loop never started.
    cbxGrupoIngredientes->setCurrentIndex(-1);
}

void TFormBuscaIngredientes::cbxGrupoIngredientesChange() { CarregaIngredientesGrupo(); }

void TFormBuscaIngredientes::CarregaIngredientesGrupo()
{
    const QString grupo = cbxGrupoIngredientes->currentText();
    // Setting a check state on an item already in the list emits itemChanged. Unblocked, each
    // restored tick would reach CbxIngredientesClickCheck and add the ingredient to the tree a
    // second time.
    const QSignalBlocker bloqueio(CbxIngredientes);
    // Cleared before the read, so after a failure the previous group's ingredients do not stand
    // under the new group's name.
    CbxIngredientes->clear();
    QList<TIngredienteProduto> ingredientes;
    try {
        ingredientes = TNegIngredienteProduto::GetIngredientesProduto(codProduto, codigoDoTexto(grupo));
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        return;
    }
    // ticks survive moving between groups: the tree remembers them
    QStringList escolhidos;
    if (QTreeWidgetItem* no = GetNodeByText(trvwIngredientes, grupo, false))
        for (int i = 0; i < no->childCount(); ++i) escolhidos << no->child(i)->text(0);
    for (const TIngredienteProduto& l : ingredientes) {
        auto* item = new QListWidgetItem(textoIngrediente(l.Ingrediente), CbxIngredientes);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // Ticks are matched by the whole text, name and code together, so two ingredients with the
        // same name stay distinct.
        item->setCheckState(escolhidos.contains(item->text()) ? Qt::Checked : Qt::Unchecked);
    }
}

void TFormBuscaIngredientes::CbxIngredientesClickCheck(QListWidgetItem* item)
{
    const QString grupo = cbxGrupoIngredientes->currentText();
    QTreeWidgetItem* no = GetNodeByText(trvwIngredientes, grupo, false);
    // The items are not editable and filling is done with signals blocked, so a change that
    // arrives here is a tick set or cleared by the user.
    if (item->checkState() == Qt::Checked) {
        if (!no) no = new QTreeWidgetItem(trvwIngredientes, {grupo});
        new QTreeWidgetItem(no, {item->text()});
        no->setExpanded(true);
        return;
    }
    if (!no) return;
    for (int i = 0; i < no->childCount(); ++i)
        if (no->child(i)->text(0) == item->text()) {
            // takeChild only detaches the node, so it must be deleted here. The loop ends at once,
            // as the later indexes have shifted.
            delete no->takeChild(i);
            break;
        }
    // A group node exists only while it has choices. Ticking in the group again creates a new node
    // at the end of the tree, which also moves the group to the end of the resulting order.
    if (no->childCount() == 0) delete no;
}

bool TFormBuscaIngredientes::PreencheListaSelecionados()
{
    // Gathered apart and appended only once every read has succeeded, so closing again after a
    // failure halfway does not add the first ingredients twice.
    QList<TIngrediente> escolhidos;
    try {
        for (int g = 0; g < trvwIngredientes->topLevelItemCount(); ++g) {
            const QTreeWidgetItem* no = trvwIngredientes->topLevelItem(g);
            for (int i = 0; i < no->childCount(); ++i)
                escolhidos.append(TNegIngrediente::GetIngrediente(codigoDoTexto(no->child(i)->text(0))));
        }
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        return false;
    }
    ListaIngredientesSelecionado->append(escolhidos);
    return true;
}

void TFormBuscaIngredientes::done(int r)
{
    // Guards against a second call appending the same choices again. After a failed read the flag
    // stays false and QDialog::done is not reached, so the next attempt to close reads everything
    // anew.
    if (!m_preenchida) {
        if (!PreencheListaSelecionados()) return;
        m_preenchida = true;
    }
    QDialog::done(r);
}
