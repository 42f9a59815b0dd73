#pragma once
#include "platform/Tabela.h"
#include "schema/CatalogoPermissoes.h"

#include <QSqlDatabase>
#include <QString>
#include <QVector>

// A new shop starts from an empty database: the base tables, the one
// configuration row, the counters row, the first user ADM, who holds every
// right of the permission catalogue and can then grant rights to others, and
// the reference rows of DadosReferencia (states, municipalities, region 1).

// The login of the first user.
inline const QString kUsuarioADM = QStringLiteral("ADM");

// The rights ADM's row of an item carries: every right the item offers, with
// the ones a save always adds to it.
Direitos direitosDoADM(const ItemPermissao& item);

// Whether the connection's database holds no table at all. Only such a
// database is turned into a new shop; one that holds anything is left alone.
bool bancoVazio(const QSqlDatabase& db);

// Creates the new shop in one transaction. The password is stored in its
// hashed form. Throws Erro with the reason when the password is empty, the
// database is not empty or any statement fails; nothing is left behind then.
void criaNovaLoja(const QSqlDatabase& db, const QString& senhaADM);
// The same with a given list of tables (tests force a failure with it).
void criaNovaLoja(const QSqlDatabase& db, const QString& senhaADM, const QVector<Tabela>& tabelas);
