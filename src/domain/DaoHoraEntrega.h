#pragma once
#include "domain/HoraEntrega.h"

#include <QList>
#include <optional>

// Delivery time windows in table HoraEntrega. Each operation runs one
// statement on the main connection and opens no transaction, so a caller's
// transaction holds it. Database failures raise ErroBanco with the
// database's message.
class TDaoHoraEntrega {
public:
    // Inserts the two times; the database gives the id, which h does not get.
    static void SalvaHoraEntrega(const THoraEntrega& h);
    // Rewrites the two times of the row whose id is h's.
    static void AlteraHoraEntrega(const THoraEntrega& h);
    static void ExcluirHoraEntrega(int id);
    // Nothing when no row has that id.
    static std::optional<THoraEntrega> GetHoraEntrega(int id);
    // Every window by its start (the id settles equal starts); empty when
    // there is none.
    static QList<THoraEntrega> GetHorasEntregas();
};
