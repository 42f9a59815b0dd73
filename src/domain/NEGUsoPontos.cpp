#include "domain/NEGUsoPontos.h"

#include "core/RelogioEstacao.h"

namespace {

// Whole days of 24 hours from one moment to the next, the fraction dropped.
qint64 diasInteirosEntre(const QDateTime& de, const QDateTime& ate)
{
    return de.secsTo(ate) / 86400;
}

}  // namespace

QDateTime TNEGUsoPontos::GetUltimaDataDeUsoDePontos(const TCliente& cliente)
{
    const QDate hoje = RelogioEstacao::agora().date();
    const QDateTime inicioDoDia(hoje, QTime(0, 0));
    const int diasExpiracao = cliente.fator ? cliente.fator->diasExpiracao : 0;
    const QDateTime limite(hoje.addDays(-diasExpiracao), QTime(0, 0));

    const QDateTime uso = TDAOUsoPontos::GetUltimaDataDeUsoDePontos(cliente);
    const QDateTime zerou = TDAOUsoPontos::GetUltimaDataZerouPontos(cliente);
    QDateTime ultima = uso;
    if (zerou.isValid() && (!ultima.isValid() || zerou > ultima)) ultima = zerou;
    // neither a use nor a reset: the enrolment day, which without a date
    // lies too far back to count
    if (!ultima.isValid()) {
        if (!cliente.dtFidelizacao.isValid()) return limite;
        ultima = QDateTime(cliente.dtFidelizacao, QTime(0, 0));
    }
    return diasInteirosEntre(ultima, inicioDoDia) <= diasExpiracao ? ultima : limite;
}
