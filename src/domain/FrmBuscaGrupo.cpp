/*
 * Describes the product group list to the shared search base as data: a form that fixes the
 * filters and options, and a table with its code and name columns, from which the query is made.
 * The chosen row comes back as a code, which is loaded into the caller's variable.
 */
#include "domain/FrmBuscaGrupo.h"

#include "domain/NEGGrupo.h"

#include <QComboBox>

TFormBuscaSimples::Forma TFormBuscaGrupo::forma()
{
    return {.titulo = QStringLiteral("Pesquisar"),
            .filtros = {QStringLiteral("Todos"), QStringLiteral("Código"), QStringLiteral("Grupo")},
            .filtroInicial = FiltroGrupo,
            .situacao = true,
            .contagem = Contagem::Fixa,
            .menuFechar = true};
}

TFormBuscaGrupo::TFormBuscaGrupo(QWidget* AOwner, std::unique_ptr<TGrupo>& Grupo)
    : TFormBuscaSimples(AOwner, forma()),
      m_grupo(Grupo)
{
    // Emptied before the dialog is shown, so a value left from an earlier search cannot pass for a
    // choice when this one is cancelled.
    m_grupo.reset();
    setObjectName(QStringLiteral("FormBuscaGrupo"));
    ajustaFiltroTeclas();
}

TFormBuscaGrupo::~TFormBuscaGrupo() = default;

ConsultaPaginada TFormBuscaGrupo::montaConsulta() const
{
    return consultaCodigoNome({.tabela = QStringLiteral("Grupo"),
                               .codigo = QStringLiteral("cdGrupo"),
                               .nome = QStringLiteral("nmGrupo"),
                               .tituloNome = QStringLiteral("Grupo")});
}

void TFormBuscaGrupo::escolhe(int codigo) { m_grupo = TNEGGrupo::getGrupo(codigo); }

bool TFormBuscaGrupo::filtraDigitos() const { return CmbConsulta->currentIndex() == FiltroTodos; }
