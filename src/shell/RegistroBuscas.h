#pragma once
#include <QString>
#include <any>
#include <functional>
#include <typeinfo>

#include "platform/Erros.h"

// The modal windows and the openers that answer a value, by name: the search
// and selection dialogs that TBuscaObjeto opens ("LiberaAutorizacao"), and
// what one feature folder asks of another (the payment window, the phone
// window, an order search). The folder that owns the window registers, when
// the program starts, a function that opens it and answers what the user
// chose; until then the name answers nothing and opens no window, and the
// caller keeps its button disabled.
//
// Each name's signature is written once: for TBuscaObjeto's entry points
// beside the entry point (for instance void() for "ExisteAtualizacao");
// for a name of its own in the list below, one line each:
// the name, the signature, the folder that registers it.
//
// Names of their own:
//   "TFrmCdTelefone"  void(const QString& cdPessoa, const QString& nome):
//       shows the phone window of that person, not modally (the code cut to
//       8 characters and the name to 40); src/registration.
//   "AbrePagamento", "PagamentoAtual", "DescartaPagamento": the entry points
//       of PagamentoVenda, signatures beside them (BuscaObjetos.h); src/payment.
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
