/*
 * Turns an enrolled customer's net purchases into whole loyalty points. The enrolment test comes
 * first because the calculation reads the factor straight from its optional.
 */
#include "domain/NEGCliente.h"

#include "core/RelogioEstacao.h"
#include "domain/NEGUsoPontos.h"

bool TNEGCliente::isClienteFidelizado(const TCliente& cliente)
{
    return cliente.dtFidelizacao.isValid() && cliente.fator.has_value();
}

int TNEGCliente::GetTotalPontosClienteFidelidade(const TCliente* cliente)
{
    if (!cliente || !isClienteFidelizado(*cliente)) return 0;
    const QDate inicio = TNEGUsoPontos::GetUltimaDataDeUsoDePontos(*cliente).date();
    const QDate fim = RelogioEstacao::agora().addDays(-1).date();
    const Moeda liquido = GetValorLiquidoComprasCliente(inicio, fim, *cliente);
    // money and factor both in ten-thousandths: the exact product, then one
    // rounding to whole points
    const __int128 produto = static_cast<__int128>(liquido.decimos()) * cliente->fator->vlFator.decimos();
    constexpr __int128 escala = static_cast<__int128>(Moeda::Escala) * Moeda::Escala;
    // The half takes the product's sign because integer division truncates toward zero. 155.00 ×
    // 0.1 is 1550000 × 1000 = 1550000000; plus 50000000, divided by 100000000, gives 16, and
    // -155.00 gives -16.
    const __int128 metade = produto < 0 ? -escala / 2 : escala / 2;
    return static_cast<int>((produto + metade) / escala);
}
