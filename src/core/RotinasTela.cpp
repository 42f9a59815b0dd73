/*
 * Works directly on the Qt controls it is handed and keeps nothing between calls; settings such as
 * a required field or a check list are read from dynamic properties on the controls. A list fill
 * runs the query, turns its rows into text in memory and then puts that text in the control with
 * signals blocked. Clearing and checking a panel walk its direct children and branch on the
 * control type. The filter frame is a sibling widget that follows its control through an event
 * filter and is found again by its object name.
 */
#include "core/RotinasTela.h"

#include "core/RegistroErros.h"
#include "core/EstadoLogin.h"
#include "core/RelogioServidor.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSqlField>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTextEdit>

namespace {

bool ehLista(QWidget* w)
{
    return qobject_cast<QComboBox*>(w) || qobject_cast<QListWidget*>(w);
}

// List fills change the items without the change signals a user's choice
// gives, so a window's change handler does not run half-way through a fill.
void limpaItens(QWidget* w)
{
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        const QSignalBlocker bloqueio(c);
        c->clear();
        c->clearEditText();
    } else if (auto* l = qobject_cast<QListWidget*>(w)) {
        const QSignalBlocker bloqueio(l);
        l->clear();
    }
}

// Expects a list already emptied by limpaItens, since items are appended to what is there. The
// "marcavel" property is read here, so it must be set before the fill.
void adicionaItens(QWidget* w, const QStringList& itens)
{
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        const QSignalBlocker bloqueio(c);
        c->addItems(itens);
        // A combo selects its first item by itself when items enter an empty box, so the selection
        // is taken back while the signals are still blocked.
        c->setCurrentIndex(-1);  // filled, nothing chosen yet
    } else if (auto* l = qobject_cast<QListWidget*>(w)) {
        const QSignalBlocker bloqueio(l);
        const bool marcavel = l->property("marcavel").toBool();
        for (const QString& t : itens) {
            // Giving the list as parent both appends the item and hands its ownership to the list.
            auto* item = new QListWidgetItem(t, l);
            if (marcavel) {
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                // The check box is drawn only for an item that has a check state, so an unmarked
                // list shows plain text.
                item->setCheckState(Qt::Unchecked);
            }
        }
    }
}

// Columns as list text. Decimal columns come as a double (SQLite) or as
// exact text (PostgreSQL); both are shown the same way, with a decimal comma.
class TextoColunas {
public:
    // Build it after the query has run, because the column types come from the result's record.
    // They are read once and hold for every row. The query is kept by reference and must outlive
    // this object.
    explicit TextoColunas(const QSqlQuery& q) : m_q(q)
    {
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i) m_decimal << (r.field(i).metaType().id() == QMetaType::Double);
        m_local.setNumberOptions(QLocale::OmitGroupSeparator);
    }

    int colunas() const { return int(m_decimal.size()); }

    // Gives the text of column i in the row the query stands on; null becomes "". A decimal that
    // arrives as text is parsed first, so "12.50" and the double 12.5 both end as "12,5" under a
    // decimal-comma locale. Text that does not parse is returned unchanged.
    QString texto(int i) const
    {
        const QVariant v = m_q.value(i);
        if (v.isNull()) return {};
        if (m_decimal.value(i) || v.typeId() == QMetaType::Double) {
            bool ok = false;
            const double d = v.typeId() == QMetaType::QString ? v.toString().toDouble(&ok) : v.toDouble(&ok);
            // Fifteen significant digits hide binary noise: 0.1 + 0.2 shows as 0,3 and not
            // 0,30000000000000004.
            if (ok) return m_local.toString(d, 'g', 15);
        }
        return v.toString();
    }

private:
    const QSqlQuery& m_q;
    QList<bool> m_decimal;
    QLocale m_local;
};

// Reads from the current position to the end, so the query must be freshly executed. Rows with a
// null first column stay in the list as empty items.
QStringList primeiraColuna(Consulta& dados)
{
    const TextoColunas colunas(dados.qsql());
    QStringList itens;
    while (dados.next()) itens << colunas.texto(0);
    return itens;
}

// With a mask, text() still returns the fixed separators, so an untouched date field gives "//"
// and not an empty text. The displayed text is therefore compared with a blank date. For the mask
// "99/99/9999;_" the blank is "_", and "__/__/____" becomes two spaces, slash, two spaces, slash,
// four spaces.
bool mascaraVazia(const QLineEdit* e)
{
    if (e->text().isEmpty()) return true;
    // The mask's blanks read as blanks, whatever character shows them.
    QString mostrado = e->displayText();
    const QString mascara = e->inputMask();
    const qsizetype p = mascara.lastIndexOf(u';');
    // The character after the last ";" is the mask's blank. Without one, or with nothing after the
    // ";", Qt's default space applies.
    const QChar branco = p >= 0 && p + 1 < mascara.size() ? mascara[p + 1] : QChar(u' ');
    mostrado.replace(branco, u' ');
    return mostrado == QStringLiteral("  /  /    ");
}

// Nothing is trimmed, so a plain edit holding one space counts as filled. A list box counts by its
// selected rows, not by ticked check boxes.
bool campoVazio(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->inputMask().isEmpty() ? e->text().isEmpty() : mascaraVazia(e);
    if (auto* m = qobject_cast<QPlainTextEdit*>(w)) return m->toPlainText().isEmpty();
    if (auto* m = qobject_cast<QTextEdit*>(w)) return m->toPlainText().isEmpty();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText().isEmpty();
    if (auto* l = qobject_cast<QListWidget*>(w)) return l->selectedItems().isEmpty();
    return false;  // other kinds of control are not checked
}

// Controls nested in a group box or an inner panel are not returned, so clearing and checking do
// not reach them.
QList<QWidget*> filhosDiretos(QWidget* w)
{
    return w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
}

// The red frame of an active filter: beneath the control, 3 pixels larger on
// every side, following it as the layout moves it.
class MolduraDestaque : public QWidget {
public:
    // The frame is a child of the control's parent, because a child of the control would be
    // clipped to it and could not show around its edge. It deletes itself when the control is
    // destroyed.
    explicit MolduraDestaque(QWidget* controle) : QWidget(controle->parentWidget()), m_controle(controle)
    {
        setObjectName(controle->objectName() + QStringLiteral("Destaque"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::red);
        setPalette(p);
        acompanha();
        controle->installEventFilter(this);
        QObject::connect(controle, &QObject::destroyed, this, &QObject::deleteLater);
    }

protected:
    bool eventFilter(QObject* o, QEvent* ev) override
    {
        if (o == m_controle) {
            switch (ev->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
                acompanha();
                break;
            default: break;
            }
        }
        // The event is only observed; returning true would keep the control from handling its own
        // move, resize, show or hide.
        return false;
    }

private:
    // A control at (10, 10) sized 100 × 20 gets a frame at (7, 7) sized 106 × 26. isHidden() is
    // used rather than isVisible() because a control on a page not yet shown is invisible without
    // being hidden, and its frame should appear along with the page.
    void acompanha()
    {
        setGeometry(m_controle->geometry().adjusted(-3, -3, 3, 3));
        setVisible(!m_controle->isHidden());
        stackUnder(m_controle);
    }

    QWidget* m_controle;
};

}  // namespace

// The list is emptied before the query runs, so when exec() raises, the caller is left with an
// empty list.
bool PreencheLista(Consulta& dados, QWidget* lista)
{
    if (!ehLista(lista)) return true;
    limpaItens(lista);
    dados.exec();
    const QStringList itens = primeiraColuna(dados);
    // The texts are already copied into itens, so the result can be released before the control is
    // filled.
    dados.qsql().finish();
    adicionaItens(lista, itens);
    return !itens.isEmpty();
}

bool PreencheListaQuery(Consulta& consulta, QWidget* lista)
{
    if (!ehLista(lista)) return true;
    limpaItens(lista);
    // Scrolling has to be requested before exec(); a forward-only result could not be rewound
    // after primeiraColuna has read it to the end.
    consulta.qsql().setForwardOnly(false);
    consulta.exec();
    const QStringList itens = primeiraColuna(consulta);
    adicionaItens(lista, itens);
    return !itens.isEmpty();
}

// Rows are collected before the list is touched, which is what lets a failed query leave the old
// items in place. Unlike the other two fills, the query runs whatever the control type is.
bool PreencheListaCampos(Consulta& consulta, QWidget* lista, int nCampos)
{
    QStringList itens;
    try {
        consulta.exec();
        const TextoColunas colunas(consulta.qsql());
        // Asking for 5 fields of a 3-column query joins 3.
        const int campos = qMin(nCampos, colunas.colunas());
        while (consulta.next()) {
            QStringList partes;
            for (int i = 0; i < campos; ++i) partes << colunas.texto(i);
            itens << partes.join(QStringView(SeparadorItemLista));
        }
        consulta.qsql().finish();
    } catch (const Erro& e) {
        consulta.qsql().finish();
        RegistraErroNoLog(QStringLiteral("PreencheListaCampos(%1)").arg(lista ? lista->objectName() : QString()),
                          e.texto());
        return false;
    }
    limpaItens(lista);
    if (itens.isEmpty()) return false;
    adicionaItens(lista, itens);
    return true;
}

// The whole item text must match: "12" does not find "12 | ANA". With duplicates the lowest index
// wins.
int IndiceItemLista(QWidget* lista, const QString& texto)
{
    if (auto* c = qobject_cast<QComboBox*>(lista)) {
        for (int i = 0; i < c->count(); ++i)
            if (c->itemText(i).compare(texto, Qt::CaseInsensitive) == 0) return i;
        return -1;
    }
    if (auto* l = qobject_cast<QListWidget*>(lista)) {
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->text().compare(texto, Qt::CaseInsensitive) == 0) return i;
        return -1;
    }
    Mensagem::erro(QStringLiteral("Parâmetro ComboList de tipo errado"));
    return 0;
}

// Signals are not blocked here, unlike in the list fills, so change handlers of the cleared
// controls do run. Lists keep their items and any ticks; only the selection goes.
void LimpaCampos(QWidget* aba)
{
    for (QWidget* w : filhosDiretos(aba)) {
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->clear();
        else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) m->clear();
        else if (auto* m = qobject_cast<QTextEdit*>(w)) m->clear();
        else if (auto* c = qobject_cast<QComboBox*>(w)) {
            c->setCurrentIndex(-1);
            if (c->isEditable()) c->clearEditText();
        } else if (auto* l = qobject_cast<QListWidget*>(w)) {
            l->setCurrentRow(-1);
            l->clearSelection();
        } else if (auto* r = qobject_cast<QRadioButton*>(w)) {
            // an exclusive radio button cannot be unticked while exclusive
            const bool exclusivo = r->autoExclusive();
            r->setAutoExclusive(false);
            r->setChecked(false);
            r->setAutoExclusive(exclusivo);
        } else if (auto* k = qobject_cast<QCheckBox*>(w)) {
            k->setCheckState(Qt::Unchecked);
        }
    }
}

bool CamposObrigatoriosPreenchidos(QWidget* painel)
{
    // Enter closes the message box instead of moving on
    const SuspendeEnter semEnter;
    // "First" means the order of the parent's child list, normally creation order, which can
    // differ from the tab order. A control without the property reads as false and is skipped.
    for (QWidget* w : filhosDiretos(painel)) {
        if (!w->property("obrigatorio").toBool() || !campoVazio(w)) continue;
        Mensagem::atencao(QStringLiteral("Você não preencheu os campos obrigatórios!"), painel);
        w->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void MaiusculasAoDigitar(QLineEdit* campo)
{
    // textEdited is emitted for user edits but not for setText(), so the replacement below does
    // not call this handler again. The field is also the connection's context, which ends the
    // connection with it.
    QObject::connect(campo, &QLineEdit::textEdited, campo, [campo](const QString& texto) {
        const QString maiusculas = texto.toUpper();
        if (maiusculas == texto) return;
        // setText() sends the cursor to the end, which would break typing in the middle of a word,
        // so the position is saved and put back.
        const int posicao = campo->cursorPosition();
        campo->setText(maiusculas);
        campo->setCursorPosition(posicao);
    });
}

void LimpaGrid(QTableWidget* grade)
{
    grade->clearContents();
    grade->setRowCount(1);
    grade->viewport()->update();
}

// With 5 rows, removing row 2 moves rows 3 and 4 to 2 and 3; without reduzir a blank row is added
// as row 4 and the count stays 5. A row outside the grid is ignored.
void ExcluiLinhaGrid(QTableWidget* grade, int linha, bool reduzir)
{
    if (linha < 0 || linha >= grade->rowCount()) return;
    grade->removeRow(linha);
    if (!reduzir) grade->insertRow(grade->rowCount());
}

int PrimeiraLinhaVaziaGrid(QTableWidget* grade)
{
    grade->viewport()->update();
    for (int r = 0; r < grade->rowCount(); ++r) {
        const QTableWidgetItem* item = grade->item(r, 0);
        // A cell never filled has no item at all, as in a row just inserted by ExcluiLinhaGrid,
        // and counts as empty.
        if (!item || item->text().isEmpty()) return r;
    }
    return -1;
}

// Acts on the windows that exist at the moment of the call, so the preview must already have been
// created.
void AjustaPreviewRelatorio()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!qobject_cast<QPrintPreviewDialog*>(w) && !w->findChild<QPrintPreviewWidget*>()) continue;
        // Read before the flags change, because afterwards the window is always hidden; a preview
        // not yet shown stays that way.
        const bool visivel = w->isVisible();
        Qt::WindowFlags f = w->windowFlags();
        f &= ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
        f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::MSWindowsFixedSizeDialogHint;
        w->setWindowFlags(f);  // hides the window until shown again
        w->setWindowState(Qt::WindowMaximized);
        if (visivel) w->show();
    }
}

void HabilitaBotoesCadastro(QAbstractButton* salvar, QAbstractButton* excluir, QAbstractButton* cancelar,
                            QAbstractButton* novo, QAbstractButton* alterar, QAbstractButton* origem)
{
    // The null test on origem matters because the buttons may be null too: a null origem would
    // otherwise equal a missing button. With no origem, or an unrelated one, all five buttons end
    // up disabled.
    const bool editando = origem && (origem == novo || origem == alterar);
    const bool parado = origem && (origem == salvar || origem == excluir || origem == cancelar);
    for (QAbstractButton* b : {novo, alterar, excluir})
        if (b) b->setEnabled(parado);
    for (QAbstractButton* b : {cancelar, salvar})
        if (b) b->setEnabled(editando);
}

void DestacaControle(QWidget* controle, bool apenasRemover)
{
    QWidget* pai = controle->parentWidget();
    if (!pai) return;
    const QString nome = controle->objectName() + QStringLiteral("Destaque");
    // Deleted at once, so the old frame is gone before a new one takes the same name. Controls
    // under one parent need distinct object names, or highlighting one removes the frame of
    // another.
    for (QWidget* m : pai->findChildren<QWidget*>(nome, Qt::FindDirectChildrenOnly)) delete m;
    if (!apenasRemover) new MolduraDestaque(controle);
}
