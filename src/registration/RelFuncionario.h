#pragma once
#include "shell/RelModelo.h"

struct ConsultaPaginada;

// "Relatório de Funcionários": the employee window's list as it stands
// (same rows, filter and order), one line per employee with his code,
// name, address, job title, and the number of lines listed. Landscape
// Letter, 10 mm margins.
class TFrmRelFuncionario : public TFrmMdRel {
public:
    TFrmRelFuncionario();

    // Reads the rows of the list's statement. Raises ErroBanco.
    void carrega(const ConsultaPaginada& consulta);
};
