#pragma once
#include <QLabel>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

// Small builders of controls, shared by the delivery window's panels and the
// order lists beside it (the delivery control list, the tables in use, the
// comandas).
namespace CamposEntregas {

// A caption over its control.
inline QWidget* campo(QWidget* pai, const QString& rotulo, QWidget* controle)
{
    auto* w = new QWidget(pai);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    auto* r = new QLabel(rotulo, w);
    r->setBuddy(controle);
    l->addWidget(r);
    l->addWidget(controle);
    return w;
}

template <class T>
T* nomeado(T* w, const char* nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

}  // namespace CamposEntregas
