/*
 * Lists the active persons of kind 'V' and loads the one chosen into the caller's variable. The
 * form comes from the doctor search with another title, so a change to forma() there also changes
 * this dialog.
 */
#include "domain/FrmBuscaConvenio.h"

#include "domain/FrmBuscaMedico.h"
#include "domain/NEGConvenio.h"

TFormBuscaConvenio::TFormBuscaConvenio(QWidget* AOwner, std::unique_ptr<TConvenio>& Convenio)
    : TFormBuscaSimples(AOwner, TformBuscaMedico::forma(QStringLiteral("Pesquisa de Convenios"))),
      m_convenio(Convenio)
{
    m_convenio.reset();
    setObjectName(QStringLiteral("FormBuscaConvenio"));
    // With the dialog's own keys off, only a double click on a row leads to escolhe().
    defineTeclasProprias(false);
}

TFormBuscaConvenio::~TFormBuscaConvenio() = default;

ConsultaPaginada TFormBuscaConvenio::montaConsulta() const
{
    return consultaCodigoNome({.tabela = QStringLiteral("Pessoa"),
                               .codigo = QStringLiteral("cdPessoa"),
                               .nome = QStringLiteral("nmPessoa"),
                               .tituloNome = QStringLiteral("Nome"),
                               .onde = QStringLiteral("dsAtivo = 'S' AND Ser = 'V'")});
}

void TFormBuscaConvenio::escolhe(int codigo)
{
    m_convenio = std::make_unique<TConvenio>(TNEGConvenio::GetConvenio(codigo));
}
