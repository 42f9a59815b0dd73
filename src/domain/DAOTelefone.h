#pragma once
#include "domain/DOMTelefone.h"

#include <QList>

// A person's phones in table Telefone. The code of a new phone is taken
// inside the caller's transaction, just before its insert (in one of its own
// when the caller holds none).
class TDaoTelefone {
public:
    // In the order the database gives them; empty when the person has none.
    static QList<TTelefone> GetTelefones(int cdPessoa);
    // The next free phone code: the highest plus one, 1 for an empty table.
    // Taken under the table's code lock, so only inside a transaction.
    static int GetUltimoCodigoTelefone();
    // Adds one phone with a new code; the number is cut to 15 characters and
    // the area code to 2, the extension left empty. A failed insert raises
    // "Erro ao salvar telefone. " followed by the database's message.
    static void SalvarTelefone(const TTelefone& telefone, int cdPessoa);
};
