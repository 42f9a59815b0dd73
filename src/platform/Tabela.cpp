/*
 * Turns the logical table declarations into SQL text without running it. criar gathers what
 * definicao writes for each column, adds the table's keys and then one statement per index;
 * adicionarColuna goes through the same definicao, so a column added later gets the same type and
 * constraints as one created with its table. tipo picks the SQL type and asks Dialeto for those
 * that depend on the engine.
 */
#include "platform/Tabela.h"

#include "platform/Dialeto.h"
#include "platform/TextoLongo.h"

#include <QSet>

// The pointer aims into colunas, so it must not be kept once that vector changes or the table is
// gone; null when no name matches, case aside.
const Coluna* Tabela::coluna(const QString& n) const
{
    for (const Coluna& c : colunas)
        if (c.nome.compare(n, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

QString cortaNaLargura(const QString& texto, int largura)
{
    qsizetype unidades = 0;
    // Steps over whole characters, one or two units each. For "a😀b" (4 units) and width 2, the
    // steps reach 1 and then 3, so left(3) keeps "a😀". An unpaired surrogate counts as one, and a
    // width of zero or less gives an empty text.
    for (int c = 0; c < largura && unidades < texto.size(); ++c) {
        const bool par = texto.at(unidades).isHighSurrogate() && unidades + 1 < texto.size()
                         && texto.at(unidades + 1).isLowSurrogate();
        unidades += par ? 2 : 1;
    }
    return texto.left(unidades);
}

namespace Ddl {

bool reservada(const QString& nome)
{
    // PostgreSQL 15, pg_get_keywords() of categories R and T: words that can
    // name neither a table nor a column unless quoted.
    static const QSet<QString> palavras = [] {
        QSet<QString> p;
        for (const char* w :
             {"all", "analyse", "analyze", "and", "any", "array", "as", "asc", "asymmetric", "authorization",
              "binary", "both", "case", "cast", "check", "collate", "collation", "column", "concurrently",
              "constraint", "create", "cross", "current_catalog", "current_date", "current_role",
              "current_schema", "current_time", "current_timestamp", "current_user", "default", "deferrable",
              "desc", "distinct", "do", "else", "end", "except", "false", "fetch", "for", "foreign", "freeze",
              "from", "full", "grant", "group", "having", "ilike", "in", "initially", "inner", "intersect", "into",
              "is", "isnull", "join", "lateral", "leading", "left", "like", "limit", "localtime",
              "localtimestamp", "natural", "not", "notnull", "null", "offset", "on", "only", "or", "order",
              "outer", "overlaps", "placing", "primary", "references", "returning", "right", "select",
              "session_user", "similar", "some", "symmetric", "table", "tablesample", "then", "to", "trailing",
              "true", "union", "unique", "user", "using", "variadic", "verbose", "when", "where", "window",
              "with"})
            p.insert(QString::fromLatin1(w));
        return p;
    }();
    // The list is in lower case, so the name must be folded before the lookup: "User" and "USER"
    // both match "user".
    return palavras.contains(nome.toLower());
}

QString identificador(const QString& nome)
{
    return reservada(nome) ? u'"' + nome.toLower() + u'"' : nome;
}

QString identificadorLido(const QString& nome)
{
    // replace changes the string in place, hence the copy of the const name. For example, a"b
    // comes out as "a""b".
    return u'"' + QString(nome).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

namespace {
QStringList identificadores(const QStringList& nomes)
{
    QStringList out;
    for (const QString& n : nomes) out << identificador(n);
    return out;
}
}  // namespace

QString tipo(const Coluna& c, Motor m)
{
    const Dialeto d(m);
    switch (c.tipo) {
    case TipoColuna::Inteiro: return QStringLiteral("INTEGER");
    case TipoColuna::InteiroLongo: return QStringLiteral("BIGINT");
    case TipoColuna::Identidade: return d.tipoIdentidade();
    case TipoColuna::Texto:
        return c.tamanho > 0 ? QStringLiteral("VARCHAR(%1)").arg(c.tamanho) : QStringLiteral("TEXT");
    case TipoColuna::Moeda: return QStringLiteral("NUMERIC(19,4)");
    // tamanho is the total of digits here and escala the decimals: Col::decimal(n, 10, 3) gives
    // NUMERIC(10,3). Moeda above ignores both fields.
    case TipoColuna::Decimal: return QStringLiteral("NUMERIC(%1,%2)").arg(c.tamanho).arg(c.escala);
    case TipoColuna::Real: return d.tipoReal();
    case TipoColuna::Data: return d.tipoData();
    case TipoColuna::DataHora: return d.tipoDataHora();
    case TipoColuna::Hora: return d.tipoHora();
    case TipoColuna::Bit: return QStringLiteral("SMALLINT");
    case TipoColuna::Blob: return d.tipoBlob();
    }
    // Reached only by a value outside the enum. The switch has no default, so compilers can warn
    // when a new TipoColuna lacks its case.
    return QStringLiteral("TEXT");
}

QString definicao(const QString& tabela, const Coluna& c, Motor m)
{
    QString s = identificador(c.nome) + u' ' + tipo(c, m);
    // The dialect's identity type stands alone. Col::identidade marks the column required, so
    // without this return NOT NULL would be appended to it.
    if (c.tipo == TipoColuna::Identidade) return s;
    if (c.obrigatoria) s += QStringLiteral(" NOT NULL");
    if (!c.padrao.isEmpty()) s += QStringLiteral(" DEFAULT ") + c.padrao;
    // Column nmPessoa of table Pessoa with width 40 gets CONSTRAINT "Pessoa.nmPessoa(40)" CHECK
    // (length(nmPessoa) <= 40). The name needs its quotes for the dot and parentheses, and
    // TextoLongo parses this very form, so both must change together. NULL still passes, as a
    // CHECK fails only on false.
    if (m == Motor::SQLite && c.tipo == TipoColuna::Texto && c.tamanho > 0)
        s += QStringLiteral(" CONSTRAINT %1 CHECK (length(%2) <= %3)")
                 .arg(identificadorLido(TextoLongo::restricao(tabela, c.nome, c.tamanho)), identificador(c.nome))
                 .arg(c.tamanho);
    return s;
}

QStringList criar(const Tabela& t, Motor m)
{
    QStringList partes;
    bool temIdentidade = false;
    for (const Coluna& c : t.colunas) {
        partes << definicao(t.nome, c, m);
        temIdentidade = temIdentidade || c.tipo == TipoColuna::Identidade;
    }
    // An identity column is already the primary key, so chavePrimaria is ignored when the table
    // has one; a table can't have two.
    if (!t.chavePrimaria.isEmpty() && !temIdentidade)
        partes << QStringLiteral("PRIMARY KEY (%1)").arg(identificadores(t.chavePrimaria).join(QStringLiteral(", ")));
    // colunas and referencias pair up by position, so both lists need the same length and order.
    for (const ChaveEstrangeira& fk : t.estrangeiras)
        partes << QStringLiteral("FOREIGN KEY (%1) REFERENCES %2 (%3)")
                      .arg(identificadores(fk.colunas).join(QStringLiteral(", ")), identificador(fk.tabela),
                           identificadores(fk.referencias).join(QStringLiteral(", ")));
    QStringList out;
    // The table's statement must come first in the list, since the indexes after it name the
    // table.
    out << QStringLiteral("CREATE TABLE %1 (\n  %2\n)").arg(identificador(t.nome), partes.join(QStringLiteral(",\n  ")));
    for (const Indice& i : t.indices) out << criarIndice(t.nome, i);
    return out;
}

QString criarIndice(const QString& tabela, const Indice& i)
{
    // The index name goes in as given, without the quoting that table and column names get, so it
    // must not be a reserved word.
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(i.unico ? QStringLiteral("UNIQUE ") : QString(), i.nome, identificador(tabela),
             identificadores(i.colunas).join(QStringLiteral(", ")));
}

// On a table that already has rows, a required column needs a padrao that isn't null, or the
// engine refuses the statement.
QString adicionarColuna(const QString& tabela, const Coluna& c, Motor m)
{
    return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(identificador(tabela), definicao(tabela, c, m));
}

}  // namespace Ddl
