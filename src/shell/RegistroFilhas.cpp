/*
 * Keeps two maps: factories by class name, which cria calls, and open windows by instance name.
 * cria does not record the window it makes; defineAberta does that separately.
 */
#include "shell/RegistroFilhas.h"

#include <QHash>
#include <QPointer>

namespace RegistroFilhas {

namespace {

QHash<QString, Fabrica>& fabricas()
{
    static QHash<QString, Fabrica> f;
    return f;
}

// A QPointer turns null when its window is destroyed, so aberta then answers nullptr, as for an
// unknown name.
QHash<QString, QPointer<QWidget>>& abertas()
{
    static QHash<QString, QPointer<QWidget>> a;
    return a;
}

}  // namespace

void registra(const QString& classe, Fabrica fabrica) { fabricas().insert(classe, std::move(fabrica)); }

void remove(const QString& classe) { fabricas().remove(classe); }

bool registrada(const QString& classe) { return fabricas().contains(classe); }

QWidget* cria(const QString& classe, const QString& instancia, const QString& titulo)
{
    const auto f = fabricas().constFind(classe);
    // An empty factory counts as none and gets the plain window below.
    if (f != fabricas().constEnd() && *f) return (*f)();
    auto* janela = new QWidget;
    janela->setObjectName(instancia);
    janela->setWindowTitle(titulo);
    janela->resize(640, 420);
    return janela;
}

void defineAberta(const QString& instancia, QWidget* janela) { abertas().insert(instancia, janela); }

QWidget* aberta(const QString& instancia) { return abertas().value(instancia).data(); }

}  // namespace RegistroFilhas
