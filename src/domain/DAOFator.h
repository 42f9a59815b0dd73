#pragma once
#include "domain/DOMFator.h"

#include <QList>
#include <QString>

// Loyalty factors in table Fator. Each operation runs its own statement on
// the main connection; none opens a transaction. Database failures raise
// ErroBanco with the database's message.
class TDaoFator {
public:
    // Never absent: with no such row every field stays 0 or empty.
    static TFator getFator(int idFator);
    // All factors, ordered by description (none first).
    static QList<TFator> getFatores();
    // Inserts a new factor; the database gives its code (the object's
    // idFator is neither written nor updated).
    static void SalvaFator(const TFator& Fator);
    // Updates the factor of code idFator with the object's values (the
    // object's own idFator is ignored).
    static void AtualizaFator(int idFator, const TFator& Fator);
    static void ExcuirFator(int idFator);
    // The text of a query over Fator: a condition on the parameter :idFator
    // when idFator > 0, and a case-insensitive LIKE on the parameter :dsFator
    // when dsFator is not empty (dsFator is the pattern as given: no
    // wildcards are added). The caller runs it and binds what it passed.
    static QString getQueryFator(int idFator, const QString& dsFator);
};
