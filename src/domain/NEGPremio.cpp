/*
 * Checks a prize against its field rules and passes the prize operations on to TDaoPremio. Saving
 * and updating run the check inside the same repassaComoErro call as the write, so a refused prize
 * never reaches the data access and its message leaves by the same way as a failure of the write.
 */
#include "domain/NEGPremio.h"

#include "domain/RepassaComMotivo.h"

bool TNegPremio::ValidaCamposPremio(const TPremio& premio)
{
    const QString semDescricao = QStringLiteral("O campo descrição do prêmio não pode ser vazio!");
    const QString naoPositivo = QStringLiteral("O valor não pode ser menor ou igual a zero");
    // A missing type is reported under the description's message; refusing it here is what lets
    // the code below dereference premio.tipo.
    if (premio.dsPremio.isEmpty() || !premio.tipo) throw Erro(semDescricao);
    if (premio.nrPontos == 0) throw Erro(QStringLiteral("O número de pontos não pode ser igual a zero!"));
    // Without a product the value must be above zero whatever the type, with separate messages for
    // zero and for a negative value.
    if (!premio.produto) {
        if (premio.vlValor.zero()) throw Erro(QStringLiteral("É necessário informar o valor do prêmio!"));
        if (premio.vlValor < Moeda()) throw Erro(naoPositivo);
    } else if (premio.tipo->percentual()) {
        // With a product, a percentage of 0 or -5 is refused, while another type accepts -5 and
        // refuses only 0.
        if (premio.vlValor <= Moeda()) throw Erro(naoPositivo);
    } else if (premio.vlValor.zero()) {
        throw Erro(QStringLiteral("O valor não pode ser Zero!"));
    }
    return true;
}

void TNegPremio::SalvaPremio(const TPremio& Premio)
{
    repassaComoErro([&] {
        ValidaCamposPremio(Premio);
        TDaoPremio::SalvaPremio(Premio);
    });
}

void TNegPremio::AtualizaPremio(int idPremio, const TPremio& Premio)
{
    repassaComoErro([&] {
        ValidaCamposPremio(Premio);
        TDaoPremio::AtualizaPremio(idPremio, Premio);
    });
}

void TNegPremio::ExcuirPremio(int idPremio)
{
    repassaComoErro([&] { TDaoPremio::ExcuirPremio(idPremio); });
}

TPremio TNegPremio::getPremio(int idPremio)
{
    return repassaComoErro([&] { return TDaoPremio::getPremio(idPremio); });
}

ListaPremios TNegPremio::getPremios()
{
    return repassaComoErro([] { return TDaoPremio::getPremios(); });
}

ListaPremios TNegPremio::getPremios(const TCliente& Cliente)
{
    return repassaComoErro([&] { return TDaoPremio::getPremios(Cliente); });
}

TPremio TNegPremio::GetPremioZerarPontuacao()
{
    return repassaComoErro([] { return TDaoPremio::GetPremioZerarPontuacao(); });
}
