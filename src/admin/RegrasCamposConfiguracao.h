#pragma once
#include <QString>
#include <optional>

// What a field of the configuration window shows once the user leaves it:
// the rules of its numbers, one per kind of field. Pure text in, text out.
enum class SaidaConfiguracao {
    DuasCasas,           // EdtLimite, EdtDesconto, EdtJuros: the number with two decimals
    DuasCasasVazioZero,  // EdtQtdMaxima, EdtCustoFixo and the taxes: empty (or one blank) is 0
    CopiasCartao,        // EdtQtdCopiaCartao: empty, or anything but 1 and 2, is 1
    Aidf,                // MaskEdit1: its digits, nine with leading zeros
    Acrescimo,           // the card surcharges: 0 when no money value or not above zero
    NaoNegativo,         // edtAliquotaIcmsSimples: 0 when no number or below zero
    ZeroSeInvalido,      // EdtVersao: 0 when no number
    CasasQuantidade,     // EdtCasasQtd: a whole number within 2..4 (0 when none)
    CasasPreco,          // EdtCasasPreco: a whole number within 2..10 (0 when none)
    SeteDigitos,         // EdtNumNota: empty is 0, seven digits
    SeteDigitosSemFalha, // edtNumNotaConsumidor: 0 when no number, seven digits
    CincoDigitos,        // the other invoice numbers: empty is 0, five digits
    TresDigitos,         // EdtCarencia: empty (or one blank) is 0, three digits
};

// The text the field shows after leaving it, or nothing when the text is not
// a number and the rule takes no default for it (the field keeps what was
// typed and "Valor inválido!" is shown). Numbers are written with a decimal
// comma.
std::optional<QString> TextoSaidaConfiguracao(SaidaConfiguracao regra, const QString& texto);
