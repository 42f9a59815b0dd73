/*
 * Supplies the region table to the shared code-and-name search and turns the code chosen into a
 * region object in the caller's variable. The dialog keeps only a reference to that variable, so
 * the variable must outlive the dialog.
 */
#include "domain/FrmBuscaRegiao.h"

#include "domain/NEGRegiao.h"

TFormBuscaRegiao::TFormBuscaRegiao(QWidget* AOwner, std::unique_ptr<TRegiao>& Regiao)
    : TFormBuscaSimples(AOwner, {.titulo = QStringLiteral("Pesquisa de Região"),
                                 .filtros = {QStringLiteral("Todos"), QStringLiteral("Código"),
                                             QStringLiteral("Região")},
                                 .filtroInicial = FiltroCodigo,
                                 .contagem = Contagem::Oculta}),
      m_regiao(Regiao)
{
    m_regiao.reset();
    setObjectName(QStringLiteral("FormBuscaRegiao"));
}

TFormBuscaRegiao::~TFormBuscaRegiao() = default;

ConsultaPaginada TFormBuscaRegiao::montaConsulta() const
{
    return consultaCodigoNome({.tabela = QStringLiteral("Regiao"),
                               .codigo = QStringLiteral("cdRegiao"),
                               .nome = QStringLiteral("dsRegiao"),
                               .tituloNome = QStringLiteral("Região")});
}

void TFormBuscaRegiao::escolhe(int codigo)
{
    // The region is looked up again by its code and copied only when found; otherwise the variable
    // stays null, as the constructor left it.
    if (const auto r = TNegRegiao::GetRegiao(codigo)) m_regiao = std::make_unique<TRegiao>(*r);
}
