#pragma once
#include <QSqlDatabase>
#include <QString>

// Loads the example shop "PIZZARIA EXEMPLO" (tests/fixtures/exemplo) into a
// new shop's database: one made by the first start, with the upgrade run over
// it and nothing typed in yet. The store's configuration and the rows no
// registration window of the program writes are written as their readers
// read them; customers go through the program's own customer save; the users
// ATENDENTE and CAIXA get the passwords given here, stored as any password
// is. A developer's tool, never part of the program.
namespace CargaExemplo {

struct SenhasUsuarios {
    QString atendente;
    QString caixa;
};

// The folder of the example's files in the source tree.
QString pastaPadrao();

// Why the database may not take the example (it holds an order, or a person
// besides the consumer customer); empty when it may.
QString recusa(const QSqlDatabase& db);

// Loads the example in one transaction on db, which must be DModulo's main
// connection (the customer save writes there). Throws Erro with the reason,
// writing nothing, when the database refuses it (recusa), a password is
// empty, a file is missing or malformed, or a statement fails.
void carrega(const QSqlDatabase& db, const QString& pasta, const SenhasUsuarios& senhas);

}  // namespace CargaExemplo
