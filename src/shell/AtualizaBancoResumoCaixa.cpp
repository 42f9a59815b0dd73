/*
 * Builds the upgrade step that makes the operator-and-day index of ResumoCaixa unique, as the base
 * schema declares it. The guard asks for the step when the table exists without that unique index.
 * The body moves the repeated closings to a side table, then replaces the index. It relies on the
 * step runner's transaction, so a failure at the index undoes the move as well.
 */
#include "shell/AtualizaBancoResumoCaixa.h"

#include "platform/Consulta.h"
#include "platform/Esquema.h"
#include "platform/Tabela.h"
#include "schema/EsquemaBase.h"

#include <algorithm>
#include <stdexcept>

namespace AtualizaBanco {

namespace {

const QString kResumoCaixa = QStringLiteral("ResumoCaixa");
const QString kIndiceResumo = QStringLiteral("IX_ResumoCaixa_PessoaData");

// The declaration must be unique as well as bear the name: creating a plain index from it would
// leave the guard asking for this step at every start.
Indice indiceDeclarado()
{
    const QVector<Tabela> base = EsquemaBase::tabelas();
    for (const Tabela& t : base)
        if (t.nome.compare(kResumoCaixa, Qt::CaseInsensitive) == 0)
            for (const Indice& i : t.indices)
                if (i.nome.compare(kIndiceResumo, Qt::CaseInsensitive) == 0 && i.unico) return i;
    throw std::logic_error("the base schema declares no unique operator-and-day key of the closing rows");
}

// The closings that repeat an operator and day of a closing with a lower key.
const QString kRepetidos = QStringLiteral(
    "SELECT r.cdResumo FROM ResumoCaixa r JOIN ResumoCaixa k ON k.cdPessoa = r.cdPessoa "
    "AND k.dtResumo = r.dtResumo AND k.cdResumo < r.cdResumo");

void guardaRepetidos(const QSqlDatabase& db)
{
    if (!Consulta(db).sql(kRepetidos).exec().next()) return;
    const QString destino = tabelaResumosRepetidos();
    if (!Esquema::tabelaExiste(db, destino)) {
        // the closing table's own columns and types, whatever program made it
        executa(db, QStringLiteral("CREATE TABLE %1 AS SELECT * FROM ResumoCaixa WHERE 1 = 0").arg(destino));
    }
    // a table kept from an earlier upgrade takes what it has columns for
    const QStringList origem = Esquema::colunas(db, kResumoCaixa);
    QStringList comuns;
    for (const QString& c : Esquema::colunas(db, destino))
        if (origem.contains(c)) comuns << Ddl::identificadorLido(c);
    const QString lista = comuns.join(QStringLiteral(", "));
    // With keys 5, 8 and 9 for one operator and day, 8 matches 5 and 9 matches both, so 8 and 9
    // move and 5 stays. IN takes 9 once although the query answers it twice.
    executa(db, QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM ResumoCaixa WHERE cdResumo IN (%3)")
                    .arg(destino, lista, kRepetidos));
    executa(db, QStringLiteral("DELETE FROM ResumoCaixa WHERE cdResumo IN (%1)").arg(kRepetidos));
}

}  // namespace

QString tabelaResumosRepetidos() { return QStringLiteral("ResumoCaixaRepetido"); }

Passo resumoCaixaUnico()
{
    return {kIndiceResumo + QStringLiteral(" único"),
            [](const QSqlDatabase& db) {
                return Esquema::tabelaExiste(db, kResumoCaixa) && !Esquema::indiceUnico(db, kIndiceResumo);
            },
            [](const QSqlDatabase& db) {
                // The repeated rows must be gone before the unique index is created, or the
                // database refuses it. The drop then frees the name a plain index may hold.
                guardaRepetidos(db);
                executa(db, QStringLiteral("DROP INDEX IF EXISTS ") + kIndiceResumo);
                executa(db, Ddl::criarIndice(kResumoCaixa, indiceDeclarado()));
            }};
}

}  // namespace AtualizaBanco
