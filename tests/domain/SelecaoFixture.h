#pragma once
// The tick list of the selection dialogs, driven as the user does it: the
// line made current, Space on the list.
#include "domain/FrmSelecionaBase.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

struct ListaDeMarcar {
    QListWidget* lista = nullptr;

    explicit ListaDeMarcar(TFormSelecionaBase* d) : lista(d->CheckListBox1) {}

    void alterna(int linha) const
    {
        lista->setCurrentRow(linha);
        QTest::keyClick(lista, Qt::Key_Space);
    }
    bool marcada(int linha) const { return lista->item(linha)->checkState() == Qt::Checked; }
    // Ticked or not, every line from the first.
    QList<bool> marcas() const
    {
        QList<bool> r;
        for (int i = 0; i < lista->count(); ++i) r << marcada(i);
        return r;
    }
    // The code at the end of each object's line, in list order.
    QList<int> codigos() const
    {
        QList<int> r;
        for (int i = 1; i < lista->count(); ++i) r << lista->item(i)->text().section(u'|', -1).toInt();
        return r;
    }
};

// True once the dialog has closed and freed itself.
template <class D>
bool liberado(const QPointer<D>& d)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return d.isNull();
}
