/*
 * Completes a loaded customer with its main address from TNEGEndereco, and reads the wholesale
 * flag and the credit limit with their own queries, so neither needs a loaded customer.
 */
#include "domain/NEGCliente.h"

#include "core/DataModulo.h"
#include "domain/NEGEndereco.h"
#include "platform/Consulta.h"

std::unique_ptr<TCliente> TNEGCliente::getCliente(int codigoCliente, bool somenteAtivo)
{
    auto c = TDAOCliente::getCliente(codigoCliente, somenteAtivo);
    // An unknown customer stays null and costs no address query.
    if (c) c->endereco = TNEGEndereco::GetEnderecoPrincipal(codigoCliente);
    return c;
}

bool TNEGCliente::clienteAtacado(int cdCliente)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT dsAtacado FROM Cliente WHERE cdPessoa = :cdpessoa"))
        .bind(QStringLiteral(":cdpessoa"), cdCliente)
        .exec();
    // next() has to come first: it moves to the row that texto reads.
    return q.next() && q.texto(QStringLiteral("dsAtacado")) == u"S";
}

Moeda TNEGCliente::getLimiteCredito(int cdCliente)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT dsLimCredito AS limiteCredito FROM Cliente WHERE cdPessoa = :CLIENTE"))
        .bind(QStringLiteral(":CLIENTE"), cdCliente)
        .exec();
    return q.next() ? q.moeda(QStringLiteral("limiteCredito")) : Moeda();
}

bool TNEGCliente::possuiRestricaoFinanceira(const TCliente&, QString& restricao)
{
    // Drops any text an earlier check left in the caller's variable.
    restricao.clear();
    return false;
}
