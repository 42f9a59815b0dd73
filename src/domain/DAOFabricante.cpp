#include "domain/DAOFabricante.h"

#include "core/DataModulo.h"
#include "domain/DAOEndereco.h"
#include "domain/FornecedorRapido.h"
#include "domain/TransacaoPropria.h"
#include "platform/Consulta.h"

#include <optional>

namespace {

// The supplier that already carries this CPF (natural person) or CNPJ. A
// maker without a tax number is nobody's: an empty number would match every
// supplier registered without one.
std::optional<int> fornecedorComDocumento(bool pessoaFisica, const QString& documento)
{
    if (documento.isEmpty()) return std::nullopt;
    Consulta q(DModulo->Conexao);
    q.sql(pessoaFisica ? QStringLiteral("SELECT F.cdPessoa FROM Fornecedor F "
                                        "INNER JOIN P_Fisica PF ON PF.cdPessoa = F.cdPessoa "
                                        "INNER JOIN Pessoa P ON P.cdPessoa = F.cdPessoa "
                                        "WHERE PF.dsCPF = :VALOR ORDER BY F.cdPessoa")
                       : QStringLiteral("SELECT F.cdPessoa FROM Fornecedor F "
                                        "INNER JOIN P_Juridica PJ ON PJ.cdPessoa = F.cdPessoa "
                                        "INNER JOIN Pessoa P ON P.cdPessoa = F.cdPessoa "
                                        "WHERE PJ.CGC = :VALOR ORDER BY F.cdPessoa"))
        .bind(QStringLiteral(":VALOR"), documento)
        .exec();
    if (!q.next()) return std::nullopt;
    return q.inteiro(QStringLiteral("cdPessoa"));
}

}  // namespace

std::unique_ptr<DOMFabricante::TFabricante> TDAOFabricante::buscarFabricante(int cdPessoa)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT P.cdPessoa, P.nmPessoa, P.Existir, "
                         "CASE WHEN P.Existir = 'J' THEN PJ.CGC ELSE PF.dsCPF END AS CNPJ_CPF "
                         "FROM Pessoa P INNER JOIN Fornecedor F ON F.cdPessoa = P.cdPessoa "
                         "LEFT JOIN P_Juridica PJ ON PJ.cdPessoa = P.cdPessoa "
                         "LEFT JOIN P_Fisica PF ON PF.cdPessoa = P.cdPessoa "
                         "WHERE P.cdPessoa = :CODIGO AND F.dsFlag = 'S'"))
        .bind(QStringLiteral(":CODIGO"), cdPessoa)
        .exec();
    if (!q.next()) return nullptr;
    auto f = std::make_unique<DOMFabricante::TFabricante>(q.inteiro(QStringLiteral("cdPessoa")),
                                                          q.texto(QStringLiteral("nmPessoa")));
    f->isPessoaFisica = q.texto(QStringLiteral("Existir")) == u"F";
    f->setCPF_CNPJ(q.texto(QStringLiteral("CNPJ_CPF")));
    f->endereco = TDAOEndereco::GetEnderecoPrincipal(f->codigo);
    return f;
}

std::unique_ptr<DOMFabricante::TFabricante> TDAOFabricante::inserirFabricante(
    const DOMFabricante::TFabricante& fabricante)
{
    int codigo = 0;
    const bool gravou = gravaEmTransacaoPropria([&] {
        if (const auto existente = fornecedorComDocumento(fabricante.isPessoaFisica, fabricante.CPF_CNPJ())) {
            codigo = *existente;
            Consulta(DModulo->Conexao)
                .sql(QStringLiteral("UPDATE Fornecedor SET dsFlag = 'S' WHERE cdPessoa = :CDPESSOA"))
                .bind(QStringLiteral(":CDPESSOA"), codigo)
                .exec();
        } else {
            codigo = FornecedorRapido::insere(fabricante, {fabricante.CPF_CNPJ(), QString(), QString()});
        }
    });
    // After a rollback the code may already be another workstation's.
    if (!gravou) return nullptr;
    return buscarFabricante(codigo);
}
