/*
 * Searches the customer types with a query of its own, in which a code must equal the text instead
 * of beginning with it. montaConsulta builds the list and its count from one WHERE text and one
 * parameter map, and escolhe loads the type chosen into the caller's variable, which must outlive
 * the dialog.
 */
#include "domain/FrmBuscaTipoCliente.h"

#include "core/DataModulo.h"
#include "domain/NEGTipoCliente.h"

#include <QComboBox>
#include <QLineEdit>

TFormBuscaTipoCliente::TFormBuscaTipoCliente(QWidget* AOwner, std::unique_ptr<TDOMTipoCliente>& TipoCliente)
    : TFormBuscaSimples(AOwner, {.titulo = QStringLiteral("Pesquisar"),
                                 .filtros = {QStringLiteral("Todos"), QStringLiteral("Código"),
                                             QStringLiteral("Descrição")},
                                 .filtroInicial = FiltroDescricao,
                                 .limpaAoTrocar = false}),
      m_tipoCliente(TipoCliente)
{
    m_tipoCliente.reset();
    setObjectName(QStringLiteral("FormBuscaTipoCliente"));
    // Must wait until the base constructor has finished, since only then is this class's
    // filtraDigitos the one called. The dialog starts on the description, so it answers false at
    // this point.
    ajustaFiltroTeclas();
}

TFormBuscaTipoCliente::~TFormBuscaTipoCliente() = default;

ConsultaPaginada TFormBuscaTipoCliente::montaConsulta() const
{
    ConsultaPaginada c;
    QString onde = QStringLiteral(" WHERE 1 = 1");
    const QString texto = EdtConsulta->text();
    if (CmbConsulta->currentIndex() == FiltroCodigo) {
        // the shop's database read an empty text compared with a number as 0
        onde += ListaConsulta::condicaoCodigo(texto.trimmed().isEmpty() ? QStringLiteral("0") : texto,
                                              QStringLiteral("cdCodigo"), QStringLiteral(":cdCodigo"), c.parametros);
    } else if (CmbConsulta->currentIndex() == FiltroDescricao) {
        onde += ListaConsulta::condicaoComo(texto, QStringLiteral("nmTipo"), QStringLiteral(":nmTipo"), c.parametros,
                                            Conexoes::motor(DModulo->Conexao));
    }
    const QString de = QStringLiteral(" FROM TpCliente");
    c.selecao = QStringLiteral("SELECT cdCodigo AS Codigo, nmTipo AS \"Nome\"") + de + onde
              + QStringLiteral(" ORDER BY nmTipo NULLS FIRST, cdCodigo");
    c.contagem = QStringLiteral("SELECT COUNT(*)") + de + onde;
    return c;
}

bool TFormBuscaTipoCliente::filtraDigitos() const { return CmbConsulta->currentIndex() == FiltroTodos; }

void TFormBuscaTipoCliente::escolhe(int codigo)
{
    // After this returns the variable is not null, so the caller can tell a choice from a dialog
    // closed without one by testing the pointer.
    m_tipoCliente = std::make_unique<TDOMTipoCliente>(TNEGTipoCliente::getTipoCliente(codigo));
}
