#pragma once
#include <QString>

// A text cut to the width its column declares in the table descriptors, the
// one place that width is written, so a writer never repeats the number. The
// cut keeps whole characters, counted as both engines count the width
// (cortaNaLargura). A table or column that is not declared as text with a
// width is a programming error and throws std::logic_error.
QString cortaParaColuna(const QString& tabela, const QString& coluna, const QString& texto);
