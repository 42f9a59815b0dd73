/*
 * Loads the municipality table from a resource built into the program, keeps it in memory and
 * writes it to a database together with the states found in it. The state list is derived from the
 * municipality rows, so both tables come from one source. completaSeFaltam puts a lock, a check
 * and a transaction around grava, while a direct caller of grava brings its own transaction.
 */
#include "core/DadosReferencia.h"

#include "platform/Consulta.h"
#include "platform/Dialeto.h"
#include "platform/Transacao.h"

#include <QFile>
#include <QSet>
#include <QStringList>
#include <stdexcept>

namespace {

// Rows per INSERT: few trips to the server, well under either engine's limit
// of bound values in one statement.
constexpr int kLinhasPorInsert = 400;

// Fields come as state, code and name, and only the first two have their lengths checked. Lines
// are split at the line feed alone, so a carriage return in the file would end up in the name.
QVector<DadosReferencia::Municipio> leArquivoMunicipios()
{
    QFile f(QStringLiteral(":/dados/municipios.tsv"));
    if (!f.open(QIODevice::ReadOnly)) throw std::logic_error("municipios.tsv is not compiled into the program");
    QVector<DadosReferencia::Municipio> lista;
    const QStringList linhas = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    lista.reserve(linhas.size());
    for (const QString& linha : linhas) {
        const QStringList campos = linha.split(u'\t');
        if (campos.size() != 3 || campos[0].size() != 2 || campos[1].size() != 7)
            throw std::logic_error("municipios.tsv: malformed line");
        lista.append({campos[0], campos[1], campos[2]});
    }
    return lista;
}

void insereMunicipios(const QSqlDatabase& db, const QVector<DadosReferencia::Municipio>& lista)
{
    // With 1000 rows the batches are 0 to 399, 400 to 799 and 800 to 999; qMin shortens the last
    // one.
    for (qsizetype inicio = 0; inicio < lista.size(); inicio += kLinhasPorInsert) {
        const qsizetype fim = qMin(lista.size(), inicio + kLinhasPorInsert);
        QStringList valores;
        // Placeholder numbers restart at 0 in each batch, so row 400 is bound as :c0, :n0 and :u0.
        // The binding loop below must number them the same way.
        for (qsizetype i = inicio; i < fim; ++i)
            valores << QStringLiteral("(:c%1, :n%1, :u%1)").arg(i - inicio);
        Consulta q(db);
        q.sql(QStringLiteral("INSERT INTO Municipio (CDMUNICIPIO, DSMUNICIPIO, DSUF) VALUES ")
              + valores.join(QStringLiteral(", ")));
        for (qsizetype i = inicio; i < fim; ++i) {
            const QString n = QString::number(i - inicio);
            q.bind(u":c" + n, lista[i].codigo).bind(u":n" + n, lista[i].nome).bind(u":u" + n, lista[i].uf);
        }
        q.exec();
    }
}

}  // namespace

namespace DadosReferencia {

const QVector<Municipio>& municipios()
{
    // Read on the first call only; if the read throws, the next call tries again.
    static const QVector<Municipio> lista = leArquivoMunicipios();
    return lista;
}

void grava(const QSqlDatabase& db)
{
    const QVector<Municipio>& lista = municipios();
    QStringList ufs;
    QSet<QString> vistas;
    // The set only answers whether a state was already seen; the list keeps the order of first
    // appearance, which a QSet would lose.
    for (const Municipio& m : lista)
        if (!vistas.contains(m.uf)) {
            vistas.insert(m.uf);
            ufs << m.uf;
        }
    QStringList valores;
    for (int i = 0; i < ufs.size(); ++i) valores << QStringLiteral("(:uf%1)").arg(i);
    Consulta estados(db);
    estados.sql(QStringLiteral("INSERT INTO Estado (dsUf) VALUES ") + valores.join(QStringLiteral(", ")));
    for (int i = 0; i < ufs.size(); ++i) estados.bind(QStringLiteral(":uf%1").arg(i), ufs[i]);
    estados.exec();

    insereMunicipios(db, lista);

    Consulta(db)
        .sql(QStringLiteral("INSERT INTO Regiao (cdRegiao, dsRegiao) SELECT 1, :ds "
                            "WHERE NOT EXISTS (SELECT 1 FROM Regiao)"))
        .bind(QStringLiteral(":ds"), QStringLiteral("GERAL"))
        .exec();
}

bool completaSeFaltam(const QSqlDatabase& db)
{
    Transacao t(db);
    // The lock must come before the count, or two workstations could both count zero and both
    // insert. An exception in grava skips the commit.
    Dialeto::travaTabela(db, QStringLiteral("Estado"));
    if (Consulta(db).sql(QStringLiteral("SELECT COUNT(*) FROM Estado")).execEscalar().toInt() > 0) return false;
    grava(db);
    t.commit();
    return true;
}

}  // namespace DadosReferencia
