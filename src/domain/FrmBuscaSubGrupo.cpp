/*
 * Applies the shared code-and-name search to the SubGrupo table, in the form borrowed from the
 * group search, and puts the chosen subgroup in the caller's variable, which must outlive the
 * dialog.
 */
#include "domain/FrmBuscaSubGrupo.h"

#include "domain/FrmBuscaGrupo.h"
#include "domain/NEGSubGrupo.h"

#include <QComboBox>

TFormBuscaSubGrupo::TFormBuscaSubGrupo(QWidget* AOwner, std::unique_ptr<TSubgrupo>& SubGrupo)
    : TFormBuscaSimples(AOwner, TFormBuscaGrupo::forma()),
      m_subGrupo(SubGrupo)
{
    m_subGrupo.reset();
    setObjectName(QStringLiteral("FormBuscaSubGrupo"));
    // While the base constructor runs, virtual calls do not reach this class's filtraDigitos, so
    // the key rule is set here.
    ajustaFiltroTeclas();
}

TFormBuscaSubGrupo::~TFormBuscaSubGrupo() = default;

ConsultaPaginada TFormBuscaSubGrupo::montaConsulta() const
{
    return consultaCodigoNome({.tabela = QStringLiteral("SubGrupo"),
                               .codigo = QStringLiteral("cdSubGrupo"),
                               .nome = QStringLiteral("nmSubGrupo"),
                               .tituloNome = QStringLiteral("SubGrupo")});
}

void TFormBuscaSubGrupo::escolhe(int codigo) { m_subGrupo = TNEGSubGrupo::buscarSubGrupo(codigo); }

bool TFormBuscaSubGrupo::filtraDigitos() const { return CmbConsulta->currentIndex() == FiltroTodos; }
