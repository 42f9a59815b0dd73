#pragma once
#include "registration/TelefoneCadastro.h"

struct ConsultaPaginada;

// The statements of the phone window over Telefone, on the main connection.
// The writes run inside the caller's transaction and open none; every
// failure raises ErroBanco with the database's message. Texts go as typed.
class TDAOCadastroTelefone {
public:
    // The phones of one person for the window's list: nmTelefone, dsRamal,
    // dsTelefone, cdPessoa and cdTelefone, ordered by number.
    static ConsultaPaginada lista(int cdPessoa);

    // A new phone of the person, its code the highest plus one taken under
    // the phone codes' lock (so only inside a transaction). Answers the code.
    static int insere(int cdPessoa, const TelefoneCadastro& telefone);
    // Number, extension and kind of the phone with that code.
    static void altera(int cdTelefone, const TelefoneCadastro& telefone);
    // Every phone of the person holding that number: two rows with the same
    // number go together. Answers how many went.
    static int exclui(int cdPessoa, const QString& numero);
};
