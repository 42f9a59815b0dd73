/*
 * Forwards the reading and saving of a person's telephones to TDaoTelefone, keeping no state.
 */
#pragma once
#include "domain/DAOTelefone.h"

class TNegTelefone {
public:
    static QList<TTelefone> GetTelefones(int cdPessoa) { return TDaoTelefone::GetTelefones(cdPessoa); }
    static void SalvarTelefone(const TTelefone& telefone, int cdPessoa) { TDaoTelefone::SalvarTelefone(telefone, cdPessoa); }
};
