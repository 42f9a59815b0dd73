#pragma once
#include <QString>

// The service password that unlocks the technical fields of electronic
// invoicing in the configuration window. It is a setting of the installation,
// kept in its stored form (geraHashSenha) in the installation secrets file
// (Segredos::arquivo(), section SERVICO, key Senha) and never shown. When
// the key is missing the stored form of the delivered password is written
// there, so an installation behaves as delivered; a shop changes the
// password by replacing the key.
namespace SenhaServico {

// Whether `digitada`, upper-cased, is the installation's service password.
// An empty text never is. Throws Erro when the secrets file cannot be
// written where the key had to be made.
bool confere(const QString& digitada);
// The same, with `digitada` compared as typed (case counts).
bool confereComoDigitada(const QString& digitada);

}  // namespace SenhaServico
