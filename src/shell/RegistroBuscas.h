#pragma once
#include <QString>
#include <any>
#include <functional>
#include <typeinfo>

#include "platform/Erros.h"

// The search and selection dialogs that TBuscaObjeto opens, by the name of
// the facade's entry point ("BuscaGrupo", "GetFilialSelecionadas", ...).
// The folder that owns a dialog registers, when the program starts, a
// function that opens it modally and answers what the user chose; until
// then the entry point answers nothing and opens no window.
//
// The function's signature is the one TBuscaObjeto documents for the entry
// point (for instance std::unique_ptr<TGrupo>() for "BuscaGrupo").
namespace RegistroBuscas {

void registraQualquer(const QString& nome, std::any abridor);
void remove(const QString& nome);
bool registrada(const QString& nome);
// The stored opener; nullptr when nothing is registered under nome.
const std::any* procura(const QString& nome);

template <class Assinatura>
void registra(const QString& nome, std::function<Assinatura> abridor)
{
    registraQualquer(nome, std::any(std::move(abridor)));
}

// The opener registered under nome; an empty function when there is none.
// An opener of another signature is a programming error and raises Erro.
template <class Assinatura>
std::function<Assinatura> abridor(const QString& nome)
{
    const std::any* a = procura(nome);
    if (!a) return {};
    if (const auto* f = std::any_cast<std::function<Assinatura>>(a)) return *f;
    throw Erro(QStringLiteral("A pesquisa %1 foi registrada com outra assinatura.").arg(nome));
}

}  // namespace RegistroBuscas
