#include "domain/DAOFornecedor.h"

#include "core/DataModulo.h"
#include "domain/DAOEndereco.h"
#include "domain/FornecedorRapido.h"
#include "domain/TransacaoPropria.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"

namespace {

const QString kNaoEncontrado = QStringLiteral("Fornecedor não encontrado!");

// The freight code as text, "" for NULL (which PostgreSQL would hand over
// as "0", and 0 is CIF).
QString codigoFrete(const Consulta& q)
{
    return q.nulo(QStringLiteral("TipoFreteFornecedor")) ? QString() : q.texto(QStringLiteral("TipoFreteFornecedor"));
}

// The limits are REAL columns: read as floating point, kept to the
// ten-thousandth.
Moeda limite(const Consulta& q, const QString& coluna) { return Moeda::deDouble(q.real(coluna)); }

std::unique_ptr<DOMFornecedor::TFornecedor> fornecedorDaLinha(const Consulta& q)
{
    auto f = std::make_unique<DOMFornecedor::TFornecedor>();
    f->codigo = q.inteiro(QStringLiteral("cdPessoa"));
    f->nome = q.texto(QStringLiteral("nmPessoa"));
    f->formaPagamento = q.texto(QStringLiteral("dsFormaPagamento"));
    f->TipoFreteFornecedor = codigoFrete(q);
    f->descontoMaximoPessoaFisica = limite(q, QStringLiteral("DescontoMaxPFisica"));
    f->descontoMaximoPessoaJuridica = limite(q, QStringLiteral("DescontoMaxPJuridica"));
    return f;
}

}  // namespace

std::unique_ptr<DOMFornecedor::TFornecedor> TDAOFornecedor::getFornecedor(int codigoProduto)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT F.DescontoMaxPFisica, F.DescontoMaxPJuridica, F.cdPessoa, P.nmPessoa, "
                         "F.dsFormaPagamento, F.TipoFreteFornecedor "
                         "FROM Produto PR INNER JOIN Fornecedor F ON PR.cdPessoa = F.cdPessoa "
                         "INNER JOIN Pessoa P ON F.cdPessoa = P.cdPessoa "
                         "WHERE PR.cdProduto = :cdProduto"))
        .bind(QStringLiteral(":cdProduto"), codigoProduto)
        .exec();
    if (!q.next()) throw Erro(kNaoEncontrado);
    return fornecedorDaLinha(q);
}

std::unique_ptr<DOMFornecedor::TFornecedor> TDAOFornecedor::getFornecedorPorCodigo(int codigoFornecedor)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral(
              "SELECT P.cdPessoa, P.nmPessoa, F.DescontoMaxPFisica, F.DescontoMaxPJuridica, F.dsFormaPagamento, "
              "F.TipoFreteFornecedor, F.dsFlag, P.Existir, PJ.CGC, PJ.nmRazao, PF.dsCPF, "
              "CASE WHEN P.Existir = 'J' THEN PJ.dsInscricaoEstadual ELSE PF.dsInscricaoEstadual END "
              "AS dsInscricaoEstadual, "
              "CASE WHEN P.Existir = 'J' THEN PJ.CGC ELSE PF.dsCPF END AS CPF_CNPJ "
              "FROM Pessoa P INNER JOIN Fornecedor F ON F.cdPessoa = P.cdPessoa "
              "LEFT JOIN P_Juridica PJ ON PJ.cdPessoa = P.cdPessoa "
              "LEFT JOIN P_Fisica PF ON PF.cdPessoa = P.cdPessoa "
              "WHERE P.Ser = 'F' AND P.cdPessoa = :CDPESSOA"))
        .bind(QStringLiteral(":CDPESSOA"), codigoFornecedor)
        .exec();
    if (!q.next()) throw Erro(kNaoEncontrado);
    auto f = fornecedorDaLinha(q);
    f->dsFlag = q.texto(QStringLiteral("dsFlag"));
    f->isPessoaFisica = q.texto(QStringLiteral("Existir")) == u"F";
    f->setCPF_CNPJ(q.texto(QStringLiteral("CPF_CNPJ")));
    TPessoaFisicaJuridica& d = f->pessoaFisicaJuridica;
    d.dsCPF = q.texto(QStringLiteral("dsCPF"));
    d.CGC = q.texto(QStringLiteral("CGC"));
    d.nmRazao = q.texto(QStringLiteral("nmRazao"));
    d.dsInscricaoEstadual = q.texto(QStringLiteral("dsInscricaoEstadual"));
    f->endereco = TDAOEndereco::GetEnderecoPrincipal(f->codigo);
    return f;
}

double TDAOFornecedor::GetLimiteDescontoFornecedor(int cdCliente, int cdProduto)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral(
              "SELECT CASE (SELECT Existir FROM Pessoa WHERE cdPessoa = :cdCliente) "
              "WHEN 'F' THEN (SELECT F.DescontoMaxPFisica FROM Produto P "
              "INNER JOIN Fornecedor F ON P.cdPessoa = F.cdPessoa WHERE P.cdProduto = :cdProduto1) "
              "WHEN 'J' THEN (SELECT F.DescontoMaxPJuridica FROM Produto P "
              "INNER JOIN Fornecedor F ON P.cdPessoa = F.cdPessoa WHERE P.cdProduto = :cdProduto2) "
              "END AS LimiteDescontoFor"))
        .bind(QStringLiteral(":cdCliente"), cdCliente)
        .bind(QStringLiteral(":cdProduto1"), cdProduto)
        .bind(QStringLiteral(":cdProduto2"), cdProduto);
    const QVariant v = q.execEscalar();
    const double limite = v.isNull() ? 0.0 : v.toDouble();
    return limite > 0.0 ? limite : 100.0;
}

std::unique_ptr<DOMFornecedor::TFornecedor> TDAOFornecedor::inserirFornecedor(
    const DOMFornecedor::TFornecedor& fornecedor)
{
    int codigo = 0;
    const bool gravou = gravaEmTransacaoPropria([&] {
        const TPessoaFisicaJuridica& d = fornecedor.pessoaFisicaJuridica;
        codigo = FornecedorRapido::insere(
            fornecedor, {fornecedor.isPessoaFisica ? d.dsCPF : d.CGC, d.dsInscricaoEstadual, d.nmRazao});
    });
    // After a rollback the code may already be another workstation's new
    // supplier: reading it back would answer someone else.
    if (!gravou) throw Erro(kNaoEncontrado);
    return getFornecedorPorCodigo(codigo);
}
