#pragma once
#include <QString>
#include <QStringList>

// The installation's lists of store tax numbers that switch rules of the
// product window: "Corvane.ini", section CadastroProduto, one key per list,
// the numbers separated by commas (digits only), empty by default. Each rule
// holds when the configured store's number (gDsCGC) is in its list.
namespace ListasCadastroProduto {

QStringList lista(const QString& chave);
bool contemLoja(const QString& chave);

inline bool descricaoLonga() { return contemLoja(QStringLiteral("DescricaoLonga")); }
inline bool descricaoNotaLonga() { return contemLoja(QStringLiteral("DescricaoNotaLonga")); }
inline bool codigoNutricional() { return contemLoja(QStringLiteral("CodigoNutricional")); }
inline bool barrasSemUnicidade() { return contemLoja(QStringLiteral("CodigoBarrasRepetido")); }
inline bool margemNegativa() { return contemLoja(QStringLiteral("MargemNegativa")); }
inline bool codigoDigitado() { return contemLoja(QStringLiteral("CodigoDigitado")); }

}  // namespace ListasCadastroProduto
