#pragma once
#include <QString>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QWidget;

// Small builders of the order window's controls, shared by the files that
// lay it out.
namespace ComponentesPedidos {

// A new control of class W on pai, named.
template <class W>
W* cria(QWidget* pai, const char* nome)
{
    auto* w = new W(pai);
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// An edit with its maximum length (0: none) and hint.
QLineEdit* edit(QWidget* pai, const char* nome, int maximo = 0, const QString& dica = {});
// A caption; named only where other parts of the window reach it.
QLabel* rotulo(QWidget* pai, const QString& texto, const char* nome = nullptr);
// The field with its caption above it, as one column of a row of fields. A
// column whose caption and field are both hidden takes no room in the row.
void coluna(QHBoxLayout* linha, QLabel* rotulo, QWidget* campo, int estica = 0);

}  // namespace ComponentesPedidos
