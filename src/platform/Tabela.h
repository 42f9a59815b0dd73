#pragma once
#include "platform/Conexao.h"

#include <QString>
#include <QStringList>
#include <QVector>

// A table of the shop database declared once, in logical types, and rendered
// into each engine's DDL. Names are never quoted: both engines then compare
// them without regard to case, as the shop's SQL Server did.
enum class TipoColuna {
    Inteiro,       // INTEGER
    InteiroLongo,  // BIGINT
    Identidade,    // auto-numbered primary key
    Texto,         // VARCHAR(tamanho), or TEXT when tamanho is 0
    Moeda,         // NUMERIC(19,4)
    Decimal,       // NUMERIC(tamanho, escala): quantities, rates
    Real,          // floating point, only where a Part keeps a float
    Data,
    DataHora,
    Hora,
    Bit,           // SMALLINT 0/1
    Blob,
};

struct Coluna {
    QString nome;
    TipoColuna tipo = TipoColuna::Texto;
    int tamanho = 0;
    int escala = 0;
    bool obrigatoria = false;
    QString padrao;  // a SQL literal written in code ("0", "'N'"), never outside input
};

struct ChaveEstrangeira {
    QStringList colunas;
    QString tabela;
    QStringList referencias;
};

struct Indice {
    QString nome;
    QStringList colunas;
    bool unico = false;
};

struct Tabela {
    QString nome;
    QVector<Coluna> colunas;
    QStringList chavePrimaria;  // empty when a column is Identidade
    QVector<ChaveEstrangeira> estrangeiras;
    QVector<Indice> indices;

    const Coluna* coluna(const QString& nome) const;
};

// The first `largura` characters of a text, counted as both engines count a
// text column's width: PostgreSQL's VARCHAR(n) and SQLite's length() count
// code points, not UTF-16 units, so a character outside the basic plane counts
// once and is kept or dropped whole. Splitting it would leave half a character
// that SQLite stores as invalid UTF-8 and that no search finds again.
QString cortaNaLargura(const QString& texto, int largura);

// Shorthands for declaring tables legibly.
namespace Col {
inline Coluna inteiro(const QString& n, bool obrig = false, const QString& padrao = {}) { return {n, TipoColuna::Inteiro, 0, 0, obrig, padrao}; }
inline Coluna longo(const QString& n, bool obrig = false, const QString& padrao = {}) { return {n, TipoColuna::InteiroLongo, 0, 0, obrig, padrao}; }
inline Coluna identidade(const QString& n) { return {n, TipoColuna::Identidade, 0, 0, true, {}}; }
inline Coluna texto(const QString& n, int tam, bool obrig = false, const QString& padrao = {}) { return {n, TipoColuna::Texto, tam, 0, obrig, padrao}; }
inline Coluna moeda(const QString& n, bool obrig = false, const QString& padrao = {}) { return {n, TipoColuna::Moeda, 19, 4, obrig, padrao}; }
inline Coluna decimal(const QString& n, int prec, int esc, bool obrig = false, const QString& padrao = {}) { return {n, TipoColuna::Decimal, prec, esc, obrig, padrao}; }
inline Coluna real(const QString& n, bool obrig = false, const QString& padrao = {}) { return {n, TipoColuna::Real, 0, 0, obrig, padrao}; }
inline Coluna data(const QString& n, bool obrig = false) { return {n, TipoColuna::Data, 0, 0, obrig, {}}; }
inline Coluna dataHora(const QString& n, bool obrig = false) { return {n, TipoColuna::DataHora, 0, 0, obrig, {}}; }
inline Coluna hora(const QString& n, bool obrig = false) { return {n, TipoColuna::Hora, 0, 0, obrig, {}}; }
inline Coluna bit(const QString& n, bool obrig = false, const QString& padrao = {}) { return {n, TipoColuna::Bit, 0, 0, obrig, padrao}; }
inline Coluna blob(const QString& n) { return {n, TipoColuna::Blob, 0, 0, false, {}}; }
}  // namespace Col

namespace Ddl {

// A table or column name as the DDL writes it: unquoted, except a word that
// PostgreSQL reserves (SIMILAR, USER, ...), which is written "in lower case"
// between double quotes. That is the name an unquoted identifier would fold
// to, so the inspector finds it as usual, and a statement that writes it the
// same way runs on both engines.
QString identificador(const QString& nome);
bool reservada(const QString& nome);
// A name read from the catalogue, written between double quotes exactly as
// the catalogue holds it (its own double quotes doubled): it then names that
// very table, column or constraint on both engines, whatever case or
// characters it holds, and can never end the statement it is written into.
QString identificadorLido(const QString& nome);

// The SQL type of one column on one engine.
QString tipo(const Coluna& c, Motor m);
// "nome TIPO [NOT NULL] [DEFAULT x]" as used in CREATE TABLE and ADD COLUMN.
// SQLite ignores a declared width, so there a text column with one also gets
// a CHECK on its length, named after the table, the column and the width
// (TextoLongo reads the name back into the message the user sees): both
// engines then refuse a text too long alike.
QString definicao(const QString& tabela, const Coluna& c, Motor m);
// CREATE TABLE followed by its CREATE INDEX statements.
QStringList criar(const Tabela& t, Motor m);
// CREATE [UNIQUE] INDEX of one of the table's indexes.
QString criarIndice(const QString& tabela, const Indice& i);
QString adicionarColuna(const QString& tabela, const Coluna& c, Motor m);

}  // namespace Ddl
