#pragma once
#include <QString>

// The room a pre-sale line is meant for (shops that furnish rooms).
struct TAmbiente {
    QString descricao;
    int codigo = 0;
};
