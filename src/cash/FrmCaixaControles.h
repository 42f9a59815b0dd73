#pragma once
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QVBoxLayout>

// The controls the cash window's tabs are made of, named as the window's
// members (objectName = member name).
namespace ControlesCaixa {

inline QDateEdit* campoData(const char* nome, QWidget* pai)
{
    auto* d = new QDateEdit(pai);
    d->setObjectName(QString::fromLatin1(nome));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

inline QComboBox* campoLista(const char* nome, QWidget* pai, const QStringList& itens = {})
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->addItems(itens);
    return c;
}

// A read-only amount, "0,00" until a total fills it.
inline QLineEdit* campoValor(const char* nome, QWidget* pai)
{
    auto* e = new QLineEdit(QStringLiteral("0,00"), pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    return e;
}

inline QLineEdit* campoTexto(const char* nome, QWidget* pai)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
}

inline QLabel* rotulo(const QString& texto, QWidget* pai, const char* nome = nullptr)
{
    auto* l = new QLabel(texto, pai);
    if (nome) l->setObjectName(QString::fromLatin1(nome));
    return l;
}

// The help panel of a tab, one line per paragraph.
inline QLabel* ajudaDaAba(const QStringList& linhas, QWidget* pai, const char* nome)
{
    auto* l = rotulo(linhas.join(u'\n'), pai, nome);
    l->setWordWrap(true);
    l->setFrameShape(QFrame::StyledPanel);
    l->setStyleSheet(QStringLiteral("QLabel { background-color: #ffffe1; color: navy; padding: 4px; }"));
    return l;
}

inline QVBoxLayout* colunaDaAba(QWidget* aba)
{
    if (auto* v = qobject_cast<QVBoxLayout*>(aba->layout())) return v;
    return new QVBoxLayout(aba);
}

}  // namespace ControlesCaixa
