/*
 * Sets up the shared code and name search over Pessoa, narrowed to the rows with dsAtivo 'S' and
 * Ser 'M', and loads the doctor of the chosen code into the caller's variable.
 */
#include "domain/FrmBuscaMedico.h"

#include "domain/NEGMedico.h"

TFormBuscaSimples::Forma TformBuscaMedico::forma(const QString& titulo)
{
    return {.titulo = titulo,
            .filtros = {QStringLiteral("Todos"), QStringLiteral("Código"), QStringLiteral("Nome")},
            .filtroInicial = FiltroNome,
            .contagem = Contagem::Fixa,
            .menuFechar = true};
}

TformBuscaMedico::TformBuscaMedico(QWidget* AOwner, std::unique_ptr<TMedico>& Medico)
    : TFormBuscaSimples(AOwner, forma(QStringLiteral("Pesquisa de Médicos"))),
      m_medico(Medico)
{
    // The variable may still hold the doctor of an earlier search, which would look like a choice
    // after a cancel.
    m_medico.reset();
    setObjectName(QStringLiteral("formBuscaMedico"));
    defineTeclasProprias(false);
}

TformBuscaMedico::~TformBuscaMedico() = default;

ConsultaPaginada TformBuscaMedico::montaConsulta() const
{
    return consultaCodigoNome({.tabela = QStringLiteral("Pessoa"),
                               .codigo = QStringLiteral("cdPessoa"),
                               .nome = QStringLiteral("nmPessoa"),
                               .tituloNome = QStringLiteral("Nome"),
                               .onde = QStringLiteral("dsAtivo = 'S' AND Ser = 'M'")});
}

// If the read throws, nothing is assigned and the variable keeps what it held.
void TformBuscaMedico::escolhe(int codigo) { m_medico = std::make_unique<TMedico>(TNEGMedico::GetMedico(codigo)); }
