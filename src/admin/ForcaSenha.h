#pragma once
#include <QString>

// The strength meter of a password being typed: a caption and which of the
// three indicators (low, medium, high) is lit; none for an empty text.
struct ForcaDaSenha {
    enum class Indicador { Nenhum, Baixo, Medio, Alto };
    QString legenda;
    Indicador aceso = Indicador::Nenhum;
};

// Up to four characters "Fraca"; five or more with a digit and something
// else "Forte"; five or more otherwise "Média".
ForcaDaSenha ForcaSenha(const QString& texto);
