#pragma once
#include "platform/Erros.h"

#include <QString>

class QWidget;

// Check digits of Brazilian document numbers: CPF, CNPJ, the state tax
// registration of every state, the store's customer card and GTIN barcodes.
// No state, no database.

// A character that should have been a digit.
class ErroConversao : public Erro {
public:
    using Erro::Erro;
};

// The base without its two check digits (9 digits: CPF, 12: CNPJ) followed by
// the two digits. Any other length raises Erro("Número inválido"); a
// non-digit raises ErroConversao.
QString CalculaDigitosCpfCnpj(const QString& base);

// True for 11 characters whose two check digits match. A non-digit raises
// ErroConversao; punctuation makes the text longer than 11 and so refused.
bool ValidaCPF(const QString& cpf);

// The state registration checked by the rule of its state (two-letter code).
// "AL" accepts anything; an unknown code refuses everything. Never raises.
bool ValidaInscricaoEstadual(const QString& inscricao, const QString& uf);

// One modulo-11 digit over weights 2..9 from the right (the customer card's
// digit). A non-digit raises ErroConversao.
QString DigitoModulo11(const QString& numero);

enum class TipoDocumento { GTIN };

// Why a GTIN (EAN-8, UPC-A, EAN-13, GTIN-14) is refused; empty when it is valid.
QString MotivoGtinInvalido(const QString& codigo);

// Checks the document; when invalid, says why in a warning box ("Atenção").
bool ValidaDocumento(TipoDocumento tipo, const QString& documento, QWidget* pai = nullptr);
