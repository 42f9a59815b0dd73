#pragma once
#include "domain/DOMTipoPremio.h"

#include <QList>
#include <QString>
#include <optional>

// Prize types in table TipoValorPremio, on the main connection. Nothing here
// opens a transaction; database failures raise ErroBanco with the
// database's message.
class TDAOTipoPremio {
public:
    // Never absent: code 0 and an empty text when there is no such row.
    static TTipoPremio GetTipoPremio(int idTipo);
    // The type of that text, compared ignoring case as the shop database
    // does; nothing when there is none (the lowest code when several).
    static std::optional<TTipoPremio> GetTipoPremio(const QString& dsTipo);
    // Every type, by text.
    static QList<TTipoPremio> GetTiposPremios();
};
