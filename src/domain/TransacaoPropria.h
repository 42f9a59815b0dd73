#pragma once
#include "core/DataModulo.h"
#include "platform/Erros.h"
#include "platform/Transacao.h"

// For the few inserts that open and commit a transaction of their own on the
// main connection and answer nothing on failure: runs `grava` inside it and
// commits. A database error rolls everything back and answers false; a
// transaction the caller still holds is a programming error and throws.
template <class F>
bool gravaEmTransacaoPropria(F&& grava)
{
    Transacao t(DModulo->Conexao);
    try {
        grava();
        t.commit();
        return true;
    } catch (const Erro&) {
        return false;  // the transaction rolls back as it leaves scope
    }
}
