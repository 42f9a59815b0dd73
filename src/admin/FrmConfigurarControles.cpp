/*
 * Builds the controls of the configuration panels and moves values between them and the types the
 * configuration map uses. MontaPainel places controls row by row in a two-column grid and enters
 * each under its name in a table that nested builders share, so that other code can find it later.
 * Values are then read and written according to a TipoControle, which must match the widget's real
 * class because the casts are not checked. Locking goes by the widget's class instead. A grid is
 * closed with fecha after its last row.
 */
#include "admin/FrmConfigurarControles.h"

#include "domain/FrmBuscaBase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>

namespace {

// The bytes of the picture a label shows, kept as they were stored: a
// picture this program cannot draw is saved back unchanged.
const char* const kBytesDaFigura = "bytesDaFigura";

QString utf8Controle(const char* t) { return QString::fromUtf8(t); }

}  // namespace

// Translates a mask of up to three parts separated by semicolons: the pattern, a middle part that
// is not used here, and the blank character. For example, "00/00;1;_" becomes "99/99;_".
QString MascaraParaQt(const QString& mascara)
{
    const QStringList secoes = mascara.split(QLatin1Char(';'));
    const QString padrao = secoes.value(0);
    // Qt gives these a meaning of their own; as literals they are escaped
    static const QString especiaisQt = QStringLiteral("AaNnXx90Dd#HhBb><![]{}\\");
    QString qt;
    for (qsizetype i = 0; i < padrao.size(); ++i) {
        const QChar ch = padrao.at(i);
        // A backslash makes the next character a literal, which is consumed here. It is escaped
        // again only if Qt would read it as special, so "\(" becomes "(" while "\A" stays "\A".
        if (ch == u'\\' && i + 1 < padrao.size()) {
            const QChar literal = padrao.at(++i);
            if (especiaisQt.contains(literal)) qt += u'\\';
            qt += literal;
        } else if (ch == u'0') {
            // The two digits swap because in a Qt mask 9 demands a digit and 0 merely allows one.
            qt += u'9';
        } else if (ch == u'9') {
            qt += u'0';
        } else if (ch == u'!') {
            continue;
        } else {
            // Characters that only Qt treats as special, such as "#" or "A", are plain text in the
            // source pattern and must be escaped to stay so.
            if (especiaisQt.contains(ch)) qt += u'\\';
            qt += ch;
        }
    }
    const QString branco = secoes.value(2);
    if (!branco.isEmpty()) qt += u';' + branco.left(1);
    return qt;
}

QVariant ValorDoCampoConfiguracao(const QWidget* controle, TipoControle tipo)
{
    switch (tipo) {
    case TipoControle::Edicao:
    case TipoControle::Mascara:
        return qobject_cast<const QLineEdit*>(controle)->text();
    case TipoControle::Combo:
        // A Combo is stored by its text and a Lista by its position, so reordering the items of a
        // Lista changes what stored numbers mean.
        return qobject_cast<const QComboBox*>(controle)->currentText();
    case TipoControle::Lista:
        return qobject_cast<const QComboBox*>(controle)->currentIndex();
    case TipoControle::Radio:
        return qobject_cast<const GrupoOpcoes*>(controle)->itemIndex();
    case TipoControle::Marcacao:
        return qobject_cast<const QCheckBox*>(controle)->isChecked();
    case TipoControle::Memo: {
        const QString texto = qobject_cast<const QPlainTextEdit*>(controle)->toPlainText();
        // Splitting an empty text would give a list with one empty line, so an empty memo is
        // returned as an empty list.
        return texto.isEmpty() ? QStringList() : texto.split(QLatin1Char('\n'));
    }
    // isHidden asks about the label's own state. isVisible would also be false for a picture on a
    // panel that is not in front, and the picture would then be lost on saving.
    case TipoControle::Imagem:
        // a hidden picture is no picture: the save stores none
        return controle->isHidden() ? QByteArray() : controle->property(kBytesDaFigura).toByteArray();
    }
    return {};
}

void DefineCampoConfiguracao(QWidget* controle, TipoControle tipo, const QVariant& valor)
{
    switch (tipo) {
    case TipoControle::Edicao:
    case TipoControle::Mascara:
        qobject_cast<QLineEdit*>(controle)->setText(valor.toString());
        return;
    case TipoControle::Combo: {
        auto* c = qobject_cast<QComboBox*>(controle);
        const QString texto = valor.toString();
        // The search ignores case, so "sp" selects "SP"; no match gives -1 and clears the
        // selection. The typed text of an editable box is set afterwards, because changing the
        // index replaces it.
        c->setCurrentIndex(c->findText(texto, Qt::MatchFixedString));
        if (c->isEditable()) c->setEditText(texto);
        return;
    }
    case TipoControle::Lista:
        qobject_cast<QComboBox*>(controle)->setCurrentIndex(valor.toInt());
        return;
    case TipoControle::Radio:
        qobject_cast<GrupoOpcoes*>(controle)->setItemIndex(valor.toInt());
        return;
    case TipoControle::Marcacao:
        qobject_cast<QCheckBox*>(controle)->setChecked(valor.toBool());
        return;
    case TipoControle::Memo:
        qobject_cast<QPlainTextEdit*>(controle)->setPlainText(valor.toStringList().join(QLatin1Char('\n')));
        return;
    case TipoControle::Imagem: {
        const QByteArray bytes = valor.toByteArray();
        auto* figura = qobject_cast<QLabel*>(controle);
        figura->setProperty(kBytesDaFigura, bytes);
        // The picture is shrunk or enlarged to fit 200 by 120 with its proportions kept: 400 by
        // 300 is shown as 160 by 120. Only the display is scaled, not the stored bytes.
        QPixmap imagem;
        if (!bytes.isEmpty() && imagem.loadFromData(bytes))
            figura->setPixmap(imagem.scaled(200, 120, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        else
            figura->clear();
        // Visibility follows the bytes, not whether they could be drawn. An undrawable picture
        // leaves an empty but visible label, so ValorDoCampoConfiguracao still returns its bytes.
        figura->setVisible(!bytes.isEmpty());
        return;
    }
    }
}

void TravaCampoConfiguracao(QWidget* controle, bool travado)
{
    // Text fields become read-only instead of disabled, so their content can still be selected and
    // copied while locked.
    if (auto* e = qobject_cast<QLineEdit*>(controle))
        e->setReadOnly(travado);
    else if (auto* m = qobject_cast<QPlainTextEdit*>(controle))
        m->setReadOnly(travado);
    else
        controle->setEnabled(!travado);
}

// ---------------------------------------------------------------------------

MontaPainel::MontaPainel(QWidget* pai, QHash<QString, QWidget*>& controles)
    : m_pai(pai), m_grade(new QGridLayout(pai)), m_controles(controles)
{
    m_grade->setColumnStretch(1, 1);
}

template <class T>
T* MontaPainel::registra(T* w, const char* nome)
{
    const QString n = QString::fromLatin1(nome);
    w->setObjectName(n);
    m_controles.insert(n, w);
    return w;
}

void MontaPainel::linha(const QString& rotulo, QWidget* controle)
{
    // The buddy link lets a shortcut in the label's text move the focus to the control. The label
    // itself gets no name here and is not entered in m_controles.
    m_ultimoRotulo = new QLabel(rotulo, m_pai);
    m_ultimoRotulo->setBuddy(controle);
    m_ultimoRotulo->setWordWrap(true);
    m_grade->addWidget(m_ultimoRotulo, m_linha, 0);
    m_grade->addWidget(controle, m_linha, 1);
    ++m_linha;
}

void MontaPainel::linhaInteira(QWidget* w)
{
    m_grade->addWidget(w, m_linha++, 0, 1, 2);
}

QLineEdit* MontaPainel::edicao(const char* nome, const QString& rotulo, int limite, const QString& dica)
{
    // Registered first because the map lookup below uses the object name. A limit given by the
    // caller wins; with 0 the map's width applies, unless the field's adjustment is Corta.
    auto* e = registra(new QLineEdit(m_pai), nome);
    // a mapped text takes no more than the map allows
    if (limite == 0)
        if (const CampoConfiguracao* c = MapaConfiguracao::doControle(e->objectName());
            c && c->largura > 0 && c->ajuste != AjusteTexto::Corta)
            limite = c->largura;
    if (limite > 0) e->setMaxLength(limite);
    e->setToolTip(dica);
    linha(rotulo, e);
    return e;
}

QLineEdit* MontaPainel::senha(const char* nome, const QString& rotulo, int limite)
{
    QLineEdit* e = edicao(nome, rotulo, limite);
    e->setEchoMode(QLineEdit::Password);
    return e;
}

QLineEdit* MontaPainel::mascara(const char* nome, const QString& rotulo, const QString& mascaraLoja)
{
    QLineEdit* e = edicao(nome, rotulo);
    // Lifts the limit that edicao may have taken from the map, so that the mask alone decides the
    // length.
    e->setMaxLength(32767);
    e->setInputMask(MascaraParaQt(mascaraLoja));
    return e;
}

QComboBox* MontaPainel::combo(const char* nome, const QString& rotulo, bool editavel, const QStringList& itens)
{
    auto* c = registra(new QComboBox(m_pai), nome);
    c->setEditable(editavel);
    const CampoConfiguracao* campo = MapaConfiguracao::doControle(c->objectName());
    // Items passed by the caller take precedence over the map's. Adding them selects the first,
    // which the next line undoes.
    c->addItems(itens.isEmpty() && campo ? campo->itens : itens);
    c->setCurrentIndex(-1);
    if (editavel) c->setInsertPolicy(QComboBox::NoInsert);
    linha(rotulo, c);
    return c;
}

QCheckBox* MontaPainel::marcacao(const char* nome, const QString& texto, const QString& dica)
{
    auto* k = registra(new QCheckBox(texto, m_pai), nome);
    k->setToolTip(dica);
    linhaInteira(k);
    return k;
}

GrupoOpcoes* MontaPainel::radio(const char* nome, const QString& titulo, bool emLinha)
{
    // The lookup comes before the group is created because its options are passed to the
    // constructor. A name missing from the map gives a group without options.
    const CampoConfiguracao* campo = MapaConfiguracao::doControle(utf8Controle(nome));
    const QStringList itens = campo ? campo->itens : QStringList();
    auto* g = registra(new GrupoOpcoes(titulo, itens, m_pai, emLinha ? Qt::Horizontal : Qt::Vertical), nome);
    g->setItemIndex(-1);
    linhaInteira(g);
    return g;
}

QPlainTextEdit* MontaPainel::memo(const char* nome, const QString& titulo)
{
    auto* m = registra(new QPlainTextEdit(m_pai), nome);
    // Tab moves on to the next control instead of typing a tab into the text.
    m->setTabChangesFocus(true);
    if (titulo.isEmpty())
        linhaInteira(m);
    else
        linha(titulo, m);
    return m;
}

QLabel* MontaPainel::rotulo(const char* nome, const QString& texto)
{
    auto* l = registra(new QLabel(texto, m_pai), nome);
    l->setWordWrap(true);
    linhaInteira(l);
    return l;
}

QLabel* MontaPainel::informacao(const char* nome, const QString& rotulo)
{
    auto* l = registra(new QLabel(m_pai), nome);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    linha(rotulo, l);
    return l;
}

QPushButton* MontaPainel::botao(const char* nome, const QString& texto, const QString& dica)
{
    auto* b = registra(new QPushButton(texto, m_pai), nome);
    b->setToolTip(dica);
    linhaInteira(b);
    return b;
}

MontaPainel MontaPainel::grupo(const char* nome, const QString& titulo)
{
    auto* g = registra(new QGroupBox(titulo, m_pai), nome);
    linhaInteira(g);
    // The returned builder has its own grid and row count but writes to the same name table, so
    // nested controls are found like any others.
    return MontaPainel(g, m_controles);
}

MontaPainel MontaPainel::painel(const char* nome)
{
    auto* p = registra(new QWidget(m_pai), nome);
    linhaInteira(p);
    MontaPainel interno(p, m_controles);
    // Without margins the inner rows line up with those of the surrounding panel.
    interno.m_grade->setContentsMargins(0, 0, 0, 0);
    return interno;
}

void MontaPainel::poe(QWidget* w, const char* nome)
{
    registra(w, nome);
    linhaInteira(w);
}

// Row m_linha is the first unused one. Giving it the spare height keeps the filled rows together
// at the top.
void MontaPainel::fecha() { m_grade->setRowStretch(m_linha, 1); }
