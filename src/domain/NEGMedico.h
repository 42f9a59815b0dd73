/*
 * Hands the lookup of a TMedico by person code to TDAOMedico unchanged.
 */
#pragma once
#include "domain/DAOMedico.h"

class TNEGMedico {
public:
    static TMedico GetMedico(int cdPessoa) { return TDAOMedico::GetMedico(cdPessoa); }
};
