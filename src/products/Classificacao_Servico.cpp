/*
 * Supplies the service picker's fixed texts and SQL and gives two columns accented titles;
 * searching, choosing and closing are inherited. It adds no escreveLinha, so a choice writes just
 * the key and the code.
 */
#include "products/Classificacao_Servico.h"

namespace {

// The aliases Codigo and Class must stay, as the base reads the chosen row by them.
const TClassificacaoBusca::Tipo kClassServico{
    "Class_Servico",
    "Selecione o código da classificação do Serviço e press. enter",
    {"Código", "Classificação", "Descrição"},
    {"Digite o código da classificação", "Digite a classificação", "Digite a descrição da classificação"},
    "Digite o código da classificação",
    "SELECT CAST(S.cdAtividade AS VARCHAR(20)) AS \"Codigo\", S.cdClassificacao AS \"Class\", "
    "S.dsClassificacao AS \"Descricao\" FROM ClServico S WHERE 1 = 1",
    {"CAST(S.cdAtividade AS VARCHAR(20))", "S.cdClassificacao", "S.dsClassificacao"},
    "S.cdAtividade"};

}  // namespace

TClass_Servico::TClass_Servico(QWidget* pai, const CamposClassificacao& campos)
    : TClassificacaoBusca(pai, kClassServico, campos)
{
    AdoQryConsulta->defineTitulo(QStringLiteral("Codigo"), QStringLiteral("Código"));
    AdoQryConsulta->defineTitulo(QStringLiteral("Class"), QStringLiteral("Classificação"));
}

TClass_Servico::~TClass_Servico() = default;
