/*
 * Lists cost centres from TpLancto, narrowed by three independent choices: the situation group,
 * the column being filtered and the kind given at construction. The base dialog asks
 * montaConsulta() for the query on each run and hands the code of the chosen row to escolhe(),
 * which loads the object. The caller's variable is held by reference, so it must outlive the
 * dialog.
 */
#include "domain/FrmBuscaCentroCusto.h"

#include "core/DataModulo.h"
#include "domain/NegCentroCusto.h"

#include <QComboBox>
#include <QLineEdit>

TFormBuscaCentroCusto::TFormBuscaCentroCusto(QWidget* AOwner, const QString& tipoStatus,
                                             std::unique_ptr<TCentroCusto>& CentroCusto)
    : TFormBuscaSimples(AOwner, {.titulo = QStringLiteral("Pesquisar"),
                                 .filtros = {QStringLiteral("Código"), QStringLiteral("Descrição")},
                                 .filtroInicial = FiltroDescricao,
                                 .situacao = true,
                                 .menuFechar = true}),
      m_tipoStatus(tipoStatus),
      m_centroCusto(CentroCusto)
{
    m_centroCusto.reset();
    setObjectName(QStringLiteral("FormBuscaCentroCusto"));
    // Called from this constructor because filtraDigitos() is virtual: while a base constructor
    // runs, the call would not reach this class's version.
    ajustaFiltroTeclas();
}

TFormBuscaCentroCusto::~TFormBuscaCentroCusto() = default;

ConsultaPaginada TFormBuscaCentroCusto::montaConsulta() const
{
    ConsultaPaginada c;
    // The always-true condition lets each filter below start with " AND ", whichever of them
    // apply.
    QString onde = QStringLiteral(" WHERE 1 = 1");
    if (RGAtvInatv->itemIndex() == Ativos)
        onde += QStringLiteral(" AND T.dsFlag = 'S'");
    else if (RGAtvInatv->itemIndex() == Inativos)
        onde += QStringLiteral(" AND T.dsFlag = 'N'");
    if (CmbConsulta->currentIndex() == FiltroCodigo)
        onde += condicaoCodigoComeca(QStringLiteral("T.cdTipo"), QStringLiteral(":cdTipo"), c.parametros);
    else
        onde += ListaConsulta::condicaoComo(EdtConsulta->text(), QStringLiteral("T.dsCusto"),
                                            QStringLiteral(":dsCusto"), c.parametros,
                                            Conexoes::motor(DModulo->Conexao));
    if (m_tipoStatus == u"D")
        onde += QStringLiteral(" AND T.dsStatus = 'D'");
    else if (m_tipoStatus == u"C")
        onde += QStringLiteral(" AND T.dsStatus = 'C'");
    const QString de = QStringLiteral(" FROM TpLancto T");
    c.selecao = QStringLiteral("SELECT T.cdTipo AS Codigo, T.dsCusto AS \"Descrição\"") + de + onde
              + QStringLiteral(" ORDER BY T.dsCusto NULLS FIRST, T.cdTipo");
    // Shares FROM and WHERE with selecao, so the count matches the rows listed and the same
    // parameters serve both.
    c.contagem = QStringLiteral("SELECT COUNT(*)") + de + onde;
    return c;
}

bool TFormBuscaCentroCusto::filtraDigitos() const { return CmbConsulta->currentIndex() == FiltroCodigo; }

void TFormBuscaCentroCusto::escolhe(int codigo)
{
    m_centroCusto = std::make_unique<TCentroCusto>(TNegCentroCusto::GetCentroCusto(codigo));
}
