#pragma once
#include "platform/Moeda.h"

#include <QString>

// Numbers as the invoice window's grid and boxes hold them: texts with a
// decimal comma.
namespace NumerosNota {

// Empty or invalid text reads as 0.
Moeda le(const QString& texto);
// Invalid text (empty included) throws Erro.
Moeda leEstrito(const QString& texto);
// An integer code; anything else (empty included) throws Erro.
int inteiroEstrito(const QString& texto);
// Rounded to two decimals, halves away from zero, without thousands
// separators: "1234,50", "0,00".
QString formata(Moeda valor);
// As few decimals as the value needs: "3,5", "18".
QString simples(Moeda valor);
// valor × pct / 100.
Moeda percentual(Moeda valor, Moeda pct);
// Rounded to two decimals, halves away from zero.
Moeda arredonda(Moeda valor);

// The text of a zeroed cell or box.
inline const QString kZeroNota = QStringLiteral("0,00");
// Characters 2-3 of the situation code: the CST of the regular regime.
inline QString cstDaSituacao(const QString& situacao) { return situacao.mid(1, 2); }
// The origin digit of imported goods: 1, 2, 3 or 8.
bool origemImportada(const QString& situacao);

}  // namespace NumerosNota
