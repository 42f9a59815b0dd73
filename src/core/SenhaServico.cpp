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

namespace {

QString senhaArmazenada()
{
    ArquivoIni segredos(Segredos::arquivo(), ArquivoIni::Criacao::SoDono);
    QString armazenada = segredos.le(kSecaoServico, kChaveSenha).trimmed();
    if (armazenada.isEmpty()) {
        armazenada = geraHashSenha(senhaEntregue());
        segredos.grava(kSecaoServico, kChaveSenha, armazenada);
    }
    return armazenada;
}

}  // namespace

bool confere(const QString& digitada)
{
    return !digitada.isEmpty() && verificaSenha(digitada.toUpper(), senhaArmazenada());
}

bool confereComoDigitada(const QString& digitada)
{
    return !digitada.isEmpty() && verificaSenha(digitada, senhaArmazenada());
}

}  // namespace SenhaServico
