#pragma once
#include "domain/DaoHoraEntrega.h"

// The facade over TDaoHoraEntrega: it forwards, and database failures pass
// unchanged.
class TNegHoraEntrega {
public:
    static void SalvaHoraEntrega(const THoraEntrega& h) { TDaoHoraEntrega::SalvaHoraEntrega(h); }
    static void AlteraHoraEntrega(const THoraEntrega& h) { TDaoHoraEntrega::AlteraHoraEntrega(h); }
    static void ExcluirHoraEntrega(int id) { TDaoHoraEntrega::ExcluirHoraEntrega(id); }
    // Nothing, without asking the database, for an id of 0 or less: an
    // order without a window (idHoraEntrega NULL) reads as 0.
    static std::optional<THoraEntrega> GetHoraEntrega(int id)
    {
        if (id <= 0) return std::nullopt;
        return TDaoHoraEntrega::GetHoraEntrega(id);
    }
    static QList<THoraEntrega> GetHorasEntregas() { return TDaoHoraEntrega::GetHorasEntregas(); }
};
