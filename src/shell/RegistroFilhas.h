#pragma once
#include <QString>
#include <QWidget>
#include <functional>

// The child windows the main menu opens, by class name (TFrmCdCliente,
// TFrmPedidos, ...). The folder that owns a window registers how to build it
// when the program starts (src/main.cpp calls that folder's registration);
// a class nobody registered yet opens as a plain child window with the
// window's own caption, so every menu item can be used and tested before its
// window exists.
//
// The open child of each function is kept under its instance name
// (FrmPedidos, FrmCdCliente, ...), the way other windows reach it; the entry
// empties by itself when the window is freed.
namespace RegistroFilhas {

// Builds a new, not yet shown window. It may raise Erro (the menu shows the
// message and leaves its item enabled).
using Fabrica = std::function<QWidget*()>;

void registra(const QString& classe, Fabrica fabrica);
void remove(const QString& classe);
bool registrada(const QString& classe);

// A new window of the class: the registered one, or the plain placeholder
// named `instancia` and captioned `titulo`.
QWidget* cria(const QString& classe, const QString& instancia, const QString& titulo);

// The open window of an instance name, nullptr when it is closed.
void defineAberta(const QString& instancia, QWidget* janela);
QWidget* aberta(const QString& instancia);
template <class T>
T* aberta(const QString& instancia)
{
    return qobject_cast<T*>(aberta(instancia));
}

}  // namespace RegistroFilhas
