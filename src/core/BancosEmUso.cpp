#include "core/BancosEmUso.h"

#include "core/ArquivosEstacao.h"
#include "core/DataModulo.h"
#include "platform/ArquivoIni.h"

namespace {
const QString kSlot1 = QStringLiteral("BANCO_EM_USO_1");
const QString kSlot2 = QStringLiteral("BANCO_EM_USO_2");
const QString kChaveNome = QStringLiteral("nome");
}  // namespace

void GravarBancoEmUso(const TDModulo& modulo)
{
    // the connection at hand answers: a second one would cost a connection's
    // set-up (a new session on a server) at every start
    const QString nome = NomeBancoDados(modulo.Conexao);
    const QString arquivo = ArquivosEstacao::arquivoBancosEmUso();
    if (InstanciaUnica() == 0) {
        GravaIni(kSlot1, kChaveNome, QString(), arquivo);
        GravaIni(kSlot2, kChaveNome, QString(), arquivo);
        return;
    }
    // Another instance still works on its database: only this name goes.
    ArquivoIni ini(arquivo);
    const QString antes1 = ini.le(kSlot1, kChaveNome);
    const QString antes2 = ini.le(kSlot2, kChaveNome);
    QString slot1 = antes1 == nome ? QString() : antes1;
    QString slot2 = antes2 == nome ? QString() : antes2;
    if (slot1.isEmpty()) std::swap(slot1, slot2);
    if (slot1 != antes1) ini.grava(kSlot1, kChaveNome, slot1);
    if (slot2 != antes2) ini.grava(kSlot2, kChaveNome, slot2);
}
