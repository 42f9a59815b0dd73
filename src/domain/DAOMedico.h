#pragma once
#include "domain/DOMPessoa.h"
#include "domain/Medico.h"

// Doctors, read from Pessoa on the main connection. Database failures raise
// ErroBanco with the database's message.
class TDAOMedico {
public:
    // Always a doctor: code 0 and an empty name when no person of kind 'M'
    // has that code. An inactive doctor is loaded all the same.
    static TMedico GetMedico(int cdPessoa);
};

namespace PessoaDoTipo {
// Code and name of the person of that kind letter ('M', 'V') with that code,
// active or not; code 0 and an empty name when there is none.
TPessoaDelivery codigoENome(int cdPessoa, const QString& ser);
}  // namespace PessoaDoTipo
