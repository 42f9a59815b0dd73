#pragma once
#include <QString>
#include <optional>

class QLineEdit;

// What a money or percentage field of a registration window shows once it is
// left. Each family of windows has always written its fields its own way, and
// the shop's users know each; the field starts as "0,00" and takes the keys of
// FiltraTeclaValor.
enum class RegraSaidaValor {
    // Customer credit limit, discounts and commission: empty becomes "0,00",
    // any other value two decimals ("0.00").
    Cadastro,
    // Supplier discounts and commission, employee commissions, maximum
    // discount and salary: empty or "0" becomes "0,00", any other value two
    // decimals after rounding to 8 significant digits (a value of more than
    // 8 whole digits in scientific notation).
    Pessoal,
    // Group commissions and price factor: as Cadastro.
    Grupo,
    // Subgroup commission: a text that is no number counts as 0.
    SubGrupo,
    // The amounts of the payment dialogs: as SubGrupo.
    Pagamento,
    // The cash window's supply amount: as Cadastro, a negative value
    // becoming "0,00" too.
    Suprimento,
    // The cash window's safe entry: two decimals; an empty text is no number.
    Cofre,
};

// The text the field shows for texto; nothing when texto is not a number and
// the rule does not take it as 0. Numbers are written with a decimal comma
// and no thousands separator.
std::optional<QString> TextoSaidaValor(RegraSaidaValor regra, const QString& texto);

// Rewrites the field as it is left. A text that is not a number shows "Valor
// inválido!" (caption "Erro"), leaves the text as typed, gives the focus back
// and answers false.
bool SaiCampoValor(QLineEdit* campo, RegraSaidaValor regra);

// The refusal of a text that is not a number: "Valor inválido!" (caption
// "Erro"); the text stays as typed and the field gets the focus back once
// the exit that showed it has settled.
void MostraValorInvalido(QLineEdit* campo);

// Runs SaiCampoValor each time the field loses the focus, unless the field is
// read-only, disabled or no longer shown (its window closing).
void InstalaSaidaValor(QLineEdit* campo, RegraSaidaValor regra);
