#pragma once
#include <QString>
#include <functional>
#include <optional>

class QWidget;

// The choice of the digital certificate the shop signs its electronic
// invoices with. The program offers a file choice over certificate files
// (PEM or DER) and reads the chosen one; tests install a chooser of their
// own.
namespace Certificados {

struct Escolhido {
    QString descricao;    // the subject's common name
    QString numeroSerie;  // the serial number's hexadecimal digits, upper case
};

// Lets the user pick a certificate: nothing when the choice is cancelled.
// Throws Erro, naming the file, when the chosen file holds no certificate.
std::optional<Escolhido> escolhe(QWidget* pai);

// The certificate in a PEM or DER file. Throws Erro when the file cannot be
// read or holds no certificate.
Escolhido le(const QString& arquivo);

using Escolha = std::function<std::optional<Escolhido>(QWidget*)>;
void instalaEscolha(Escolha escolha);
void removeEscolha();

}  // namespace Certificados
