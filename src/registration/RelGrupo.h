#pragma once
#include "shell/RelModelo.h"

// "Relatório de grupo dos produtos": a band per group (code, name and the
// three commissions) each time the name changes and, when asked for, a line
// per subgroup under it. The rows are the group window's report query.
class TRelgrupo : public TFrmMdRel {
public:
    TRelgrupo();
    // The subgroup lines and their label printed or not (off at creation).
    void mostraSubGrupos(bool mostrar);

    BandaRelatorio* QRBGrupo = nullptr;
    BandaRelatorio* QRBSubGrupo = nullptr;
};

// "Relatório dos Sub Grupos dos Produtos": a band per group, a line per
// subgroup and the number listed. The rows are every subgroup whose group
// exists (TDAOCadastroSubGrupo::relatorio).
class TFormRelSubGrupo : public TFrmMdRel {
public:
    TFormRelSubGrupo();
};
