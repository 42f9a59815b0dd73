#pragma once
#include "platform/Conexao.h"
#include "registration/ExclusaoSemUso.h"

#include <QSqlDatabase>
#include <QString>

struct ConsultaPaginada;

// A unit of measure as the units window writes it. fracionado is the
// Fracionado column as stored: 1 means whole quantities only.
struct UnidadeCadastro {
    QString unidade;
    QString descricao;
    int fracionado = 0;
    int codigoSped = 67;
};

// The statements of the units window over Unidade, on the connection the
// window saves on. The writes open no transaction of their own; a failure
// raises ErroBanco with the database's message.
//
// Products name their unit by abbreviation, found as the shop's database
// compares texts (ignoring case), so the guards and the rename of the
// products compare that way too; a unit row itself is found by its key as
// stored.
class TDAOCadastroUnidade {
public:
    enum class Filtro { Unidade, Descricao };

    // The window's list, columns dsUnidade, dsDescricaoUnidade and
    // Fracionado: the units whose abbreviation (Unidade) or description
    // (Descricao) begins with texto, ordered by that column.
    static ConsultaPaginada consulta(Filtro filtro, const QString& texto, Motor motor);

    // A unit of that abbreviation exists.
    static bool UnidadeExiste(const QSqlDatabase& db, const QString& unidade);
    // A product carries that abbreviation.
    static bool UnidadeEmUso(const QSqlDatabase& db, const QString& unidade);

    static void InsereUnidade(const QSqlDatabase& db, const UnidadeCadastro& u);
    // Saves the unit whose key was anterior; when the abbreviation changed,
    // the products that carried the old one carry the new one. False, with
    // nothing written, when no unit has that key.
    static bool AlteraUnidade(const QSqlDatabase& db, const UnidadeCadastro& u, const QString& anterior);
    // The unit goes unless a product carries it (EmUso), checked by the
    // deleting statement itself.
    static ExclusaoSemUso ExcluiUnidade(const QSqlDatabase& db, const QString& unidade);
};
