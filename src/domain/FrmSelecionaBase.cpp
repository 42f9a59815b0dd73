/*
 * Builds a modal tick-list dialog whose subclasses supply the objects and take the answer. A
 * subclass constructor hands its objects to preenche, and its BtnConfirmarClick later gets the
 * ticked codes from codigosMarcados. The list widget is the only store of the choice: the codes
 * sit in the line texts and the ticks in the items. Row 0 is kept for the mark-all line, so loops
 * over the objects start at 1.
 */
#include "domain/FrmSelecionaBase.h"

#include "core/FuncoesTexto.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TFormSelecionaBase::TFormSelecionaBase(QWidget* AOwner, const QString& titulo, const QString& textoMarcaTodas,
                                       const QString& textoSair, bool soPelosBotoes)
    : QDialog(AOwner, soPelosBotoes ? Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                    : Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                          | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      m_textoMarcaTodas(textoMarcaTodas),
      m_soPelosBotoes(soPelosBotoes)
{
    setWindowTitle(titulo);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);

    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    CheckListBox1->setToolTip(
        QStringLiteral("Clique no retangulo para marcar marcar ou desmarcar o grupo para montar lista"));
    CheckListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CheckListBox1->setTextElideMode(Qt::ElideNone);
    {
        QPalette p = CheckListBox1->palette();
        p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
        p.setColor(QPalette::Text, p.color(QPalette::ToolTipText));
        CheckListBox1->setPalette(p);
    }

    BtnConfirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    BtnConfirmar->setObjectName(QStringLiteral("BtnConfirmar"));
    btnSair = new QPushButton(textoSair, this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    // An autoDefault button in a dialog is pressed by Enter; switched off, Enter in the list
    // confirms nothing by accident.
    for (QPushButton* b : {BtnConfirmar, btnSair}) b->setAutoDefault(false);

    m_corpo = new QVBoxLayout(this);
    m_corpo->addWidget(CheckListBox1, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnConfirmar);
    botoes->addWidget(btnSair);
    // m_corpo changes meaning here: first the dialog's outer layout, then an empty inner one
    // between list and buttons, so that what a subclass adds through corpo() lands above the
    // buttons.
    auto* principal = m_corpo;
    m_corpo = new QVBoxLayout;
    principal->addLayout(m_corpo);
    principal->addLayout(botoes);

    connect(CheckListBox1, &QListWidget::itemChanged, this, &TFormSelecionaBase::CheckListBox1ClickCheck);
    // The virtual call happens at click time, when the subclass is fully built; a pure virtual
    // could not be called from this constructor.
    connect(BtnConfirmar, &QPushButton::clicked, this, [this] { mostraFalha([this] { BtnConfirmarClick(); }); });
    connect(btnSair, &QPushButton::clicked, this, [this] { btnSairClick(); });
}

TFormSelecionaBase::~TFormSelecionaBase() = default;

// codigosMarcados undoes this format, so the code must stay the last field and the two methods
// must change together.
QString TFormSelecionaBase::textoItem(const QString& nome, int codigo)
{
    return nome + QString(80, u' ') + u'|' + QString::number(codigo);
}

void TFormSelecionaBase::preenche(const QList<Item>& itens, const QSet<int>& padrao)
{
    // Filling would otherwise raise itemChanged for the lines and run CheckListBox1ClickCheck on a
    // half-built list.
    const QSignalBlocker bloqueio(CheckListBox1);
    CheckListBox1->clear();
    const int altura = CheckListBox1->fontMetrics().height() + 4;
    auto acrescenta = [&](const QString& texto, bool marcado) {
        auto* item = new QListWidgetItem(texto, CheckListBox1);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
        // as wide as nothing: the line takes the list's width and the rest of
        // its text, the code included, is cut off instead of scrolled to
        item->setSizeHint(QSize(1, altura));
    };
    acrescenta(m_textoMarcaTodas, false);
    // With objects 3 and 5, a padrao of {3, 5, 9} ticks the first line, since the unlisted 9 is
    // not looked at; {3} alone does not.
    bool todos = !itens.isEmpty();
    for (const Item& i : itens) {
        const bool marcado = padrao.contains(i.codigo);
        todos = todos && marcado;
        acrescenta(textoItem(i.nome, i.codigo), marcado);
    }
    if (todos) CheckListBox1->item(0)->setCheckState(Qt::Checked);
}

QList<int> TFormSelecionaBase::codigosMarcados() const
{
    QList<int> codigos;
    for (int i = 1; i < CheckListBox1->count(); ++i) {
        const QListWidgetItem* item = CheckListBox1->item(i);
        if (item->checkState() != Qt::Checked) continue;
        // the last field: a name may hold a bar of its own
        const QString texto = item->text();
        // "A|B", the blanks and "|7" hold two bars, so field 3 is taken and gives 7.
        codigos << PegaCampo(texto, QStringLiteral("|"), int(texto.count(u'|')) + 1).toInt();
    }
    return codigos;
}

void TFormSelecionaBase::CheckListBox1ClickCheck(QListWidgetItem* item)
{
    // A change in an object's line ends here: the first line is not worked out again and may stay
    // ticked after one object is cleared. The answer does not depend on it.
    if (CheckListBox1->row(item) != 0) return;
    const Qt::CheckState estado = item->checkState();
    const QSignalBlocker bloqueio(CheckListBox1);
    for (int i = 1; i < CheckListBox1->count(); ++i) CheckListBox1->item(i)->setCheckState(estado);
}

void TFormSelecionaBase::mostraFalha(const std::function<void()>& passo)
{
    try {
        // Only Erro is turned into a message; any other exception passes on to the caller.
        passo();
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
}

void TFormSelecionaBase::keyPressEvent(QKeyEvent* e)
{
    // QDialog answers Esc with reject(), which would close the dialog without going through
    // btnSairClick.
    if (m_soPelosBotoes && e->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(e);
}
