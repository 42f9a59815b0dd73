/*
 * Keeps the openers by name in one map, as std::any, so that abridor can check the signature when
 * it casts.
 */
#include "shell/RegistroBuscas.h"

#include <QHash>

namespace RegistroBuscas {

namespace {

QHash<QString, std::any>& abridores()
{
    static QHash<QString, std::any> a;
    return a;
}

}  // namespace

void registraQualquer(const QString& nome, std::any abridor) { abridores().insert(nome, std::move(abridor)); }

void remove(const QString& nome) { abridores().remove(nome); }

bool registrada(const QString& nome) { return abridores().contains(nome); }

const std::any* procura(const QString& nome)
{
    const auto i = abridores().constFind(nome);
    // This points into the map, so use or copy it before the map changes.
    return i == abridores().constEnd() ? nullptr : &*i;
}

}  // namespace RegistroBuscas
