#include "core/SenhaServico.h"

#include "core/Cifra.h"
#include "core/Senhas.h"
#include "platform/ArquivoIni.h"

namespace {

const QString kSecaoServico = QStringLiteral("SERVICO");
const QString kChaveSenha = QStringLiteral("Senha");

// What every installation was delivered with; only its stored form is ever
// written, and a shop's own replaces it.
QString senhaEntregue() { return QStringLiteral("MAVELKO7"); }

}  // namespace

namespace SenhaServico {

bool confere(const QString& digitada)
{
    if (digitada.isEmpty()) return false;
    ArquivoIni segredos(Segredos::arquivo(), ArquivoIni::Criacao::SoDono);
    QString armazenada = segredos.le(kSecaoServico, kChaveSenha).trimmed();
    if (armazenada.isEmpty()) {
        armazenada = geraHashSenha(senhaEntregue());
        segredos.grava(kSecaoServico, kChaveSenha, armazenada);
    }
    return verificaSenha(digitada.toUpper(), armazenada);
}

}  // namespace SenhaServico
