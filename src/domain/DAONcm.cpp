/*
 * Reads, adds and updates the ClFiscal classifications that products point to through
 * cdClassificacaoFiscal. Full reads go through leCompleto, which also brings the CEST, while short
 * reads use curto and leave the other fields at their defaults. A new classification borrows its
 * rates from rows already registered and is then read back in full by its new key. Both writes
 * open a Transacao of their own, and their work stays only once commit is reached.
 */
#include "domain/DAONcm.h"

#include "core/DataModulo.h"
#include "platform/Consulta.h"
#include "platform/Transacao.h"

namespace {


// The full read of one classification, by a column chosen here in code.
enum class Chave { Ncm, Codigo };

// Gives a null pointer when no row matches. Several rows may share an NCM code, and the lowest
// cdCodigo wins: of rows 5 and 12, row 5 is returned. The left join keeps a classification that
// has no CEST.
std::unique_ptr<TNcm> leCompleto(Chave chave, const QVariant& valor)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT DISTINCT C.cdClassificacao, C.dsClassificacao, C.cdCodigo, C.vlTaxa, C.nrPIS, "
                         "C.nrCOFINS, C.dsPis, CE.CEST "
                         "FROM ClFiscal C LEFT JOIN TB_CEST CE ON C.idCEST = CE.idCEST WHERE ")
          + (chave == Chave::Ncm ? QStringLiteral("C.cdClassificacao = :valor") : QStringLiteral("C.cdCodigo = :valor"))
          + QStringLiteral(" ORDER BY C.cdCodigo") + q.dialeto().limite(1))
        .bind(":valor", valor)
        .exec();
    if (!q.next()) return nullptr;
    auto n = std::make_unique<TNcm>();
    n->ncm = q.texto("cdClassificacao");
    n->descricao = q.texto("dsClassificacao");
    n->codigo = q.inteiro("cdCodigo");
    n->vlTaxa = q.real("vlTaxa");
    n->nrPIS = q.real("nrPIS");
    n->nrCOFINS = q.real("nrCOFINS");
    const QString dsPis = q.texto("dsPis");
    // "01 - Operação tributável...": the code, then the description from
    // the sixth character on.
    n->CSTPIS = dsPis.left(2);
    // Index 5 lies past the two digits and the three characters of " - ". At most 95 characters
    // are taken, and a text of five or fewer gives an empty description.
    n->descPIS = dsPis.mid(5, 95);
    n->CEST = q.texto("CEST");
    return n;
}

// The four fields of the short read.
TNcm curto(const Consulta& q)
{
    TNcm n;
    n.ncm = q.texto("cdClassificacao");
    n.descricao = q.texto("dsClassificacao");
    n.codigo = q.inteiro("cdCodigo");
    n.vlTaxa = q.real("vlTaxa");
    return n;
}

// Moves q to its first row, so it needs a query just executed. No row, a NULL and an empty text
// all come back as an empty string.
QString primeiroTexto(Consulta& q) { return q.next() ? q.valor(0).toString() : QString(); }

// The product's NCM code, or its classification's PIS text.
QString daClassificacaoDoProduto(int cdProduto, bool pis)
{
    // A column name cannot be a bound parameter, so `pis` picks between two fixed names. A product
    // without a classification gives no row, hence an empty text.
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT ") + (pis ? QStringLiteral("C.dsPis") : QStringLiteral("C.cdClassificacao"))
          + QStringLiteral(" FROM Produto P INNER JOIN ClFiscal C ON P.cdClassificacaoFiscal = C.cdCodigo "
                           "WHERE P.cdProduto = :cdProduto"))
        .bind(":cdProduto", cdProduto)
        .exec();
    return primeiroTexto(q);
}

// The first row by `ordem` (a column of this file) when the table has a
// key: PostgreSQL keeps no order of its own, so both engines answer the same.
QString descricaoCst(const QString& tabela, const QString& cst, const QString& ordem = {})
{
    // `cst` must be the two-character code, since it is compared with exactly two characters: "01"
    // can match, "1" cannot. `tabela` and `ordem` are joined into the SQL, so they must be names
    // fixed in code. What follows the code is returned with its separator: "01 - X" gives " - X".
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT dsPis FROM ") + tabela + QStringLiteral(" WHERE SUBSTR(dsPis, 1, 2) = :CST")
          + (ordem.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + ordem) + q.dialeto().limite(1))
        .bind(":CST", cst)
        .exec();
    return primeiroTexto(q).mid(2);
}

}  // namespace

std::unique_ptr<TNcm> TDaoNcm::GetNCM(const QString& ncm) { return leCompleto(Chave::Ncm, ncm); }

// Unlike the overload by NCM text, this one does not answer null: an unknown code gives a default
// TNcm. Only the four fields of the short read are filled.
std::unique_ptr<TNcm> TDaoNcm::GetNCM(int cdCodigo)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT DISTINCT C.cdClassificacao, C.dsClassificacao, C.cdCodigo, C.vlTaxa "
                         "FROM ClFiscal C WHERE C.cdCodigo = :cdCodigo"))
        .bind(":cdCodigo", cdCodigo)
        .exec();
    return std::make_unique<TNcm>(q.next() ? curto(q) : TNcm());
}

QString TDaoNcm::getNCMProduto(int cdProduto) { return daClassificacaoDoProduto(cdProduto, false); }

QList<TNcm> TDaoNcm::GetNCMsVinculadosAosProdutos()
{
    Consulta q(DModulo->Conexao);
    // DISTINCT lists a classification once however many products share it. PostgreSQL sorts nulls
    // last by default, so NULLS FIRST is spelled out to fix their place.
    q.sql(QStringLiteral("SELECT DISTINCT C.cdClassificacao, C.dsClassificacao, C.cdCodigo, C.vlTaxa FROM Produto P "
                         "INNER JOIN ClFiscal C ON P.cdClassificacaoFiscal = C.cdCodigo "
                         "ORDER BY C.cdClassificacao NULLS FIRST, C.cdCodigo"))
        .exec();
    QList<TNcm> lista;
    while (q.next()) lista << curto(q);
    return lista;
}

QString TDaoNcm::getCstPis(int cdProduto) { return daClassificacaoDoProduto(cdProduto, true).left(2); }

QString TDaoNcm::getDescricaoCst(const QString& CST) { return descricaoCst(QStringLiteral("ClFiscal"), CST, QStringLiteral("cdCodigo")); }

QString TDaoNcm::getDescricaoCst_PIS(const QString& CST) { return descricaoCst(QStringLiteral("TB_PIS"), CST); }

// Takes only the NCM code and the description from `ncm`; rates and PIS text come from the most
// common group, and the other fields of the argument are ignored.
std::unique_ptr<TNcm> TDaoNcm::inserirNCM(const TNcm& ncm)
{
    const QSqlDatabase db = DModulo->Conexao;
    int codigo = 0;
    {
        Transacao t(db);  // a failure below rolls back as it leaves scope and goes on to the caller
        // The rates most classifications already share, the first registered
        // of a tie (the same on both engines); none in an empty table.
        Consulta comum(db);
        // COUNT(dsPis) skips NULLs, so a group without PIS text counts 0 and comes after every
        // group that has one. A group of 30 rows beats one of 12; at 30 each, the one holding the
        // lowest cdCodigo wins.
        comum.sql(QStringLiteral("SELECT vlTaxa, nrPIS, nrCOFINS, dsPis FROM ClFiscal "
                                 "GROUP BY vlTaxa, nrPIS, nrCOFINS, dsPis ORDER BY COUNT(dsPis) DESC, MIN(cdCodigo)")
                  + comum.dialeto().limite(1))
            .exec();
        const bool temComum = comum.next();
        // The first classification of an empty table gets code 1.
        Dialeto::travaTabela(db, QStringLiteral("ClFiscal"));
        // Read under the lock: without it two inserts could both see 57 as the largest and both
        // take 58.
        codigo = Consulta(db)
                     .sql(QStringLiteral("SELECT COALESCE(MAX(cdCodigo), 0) + 1 FROM ClFiscal"))
                     .execEscalar()
                     .toInt();
        Consulta ins(db);
        ins.sql(QStringLiteral("INSERT INTO ClFiscal (cdClassificacao, dsClassificacao, vlTaxa, cdCodigo, nrPIS, "
                               "nrCOFINS, dsPis, dsCofins, EX_IPI, MemoAdic, idCEST) "
                               "VALUES (:NCM, :DESCRICAO, :VLTAXA, :CODIGO, :NRPIS, :NRCOFINS, :DSPIS, :DSCOFINS, "
                               "NULL, NULL, NULL)"))
            .bind(":NCM", ncm.ncm)
            .bind(":DESCRICAO", ncm.descricao)
            .bind(":CODIGO", codigo);
        // Pairs each parameter with the column of `comum` that feeds it. dsPis serves twice,
        // filling dsCofins as well. A NULL, or the lack of a common row, is written as NULL rather
        // than as 0 or empty text.
        const char* copiados[][2] = {{":VLTAXA", "vlTaxa"}, {":NRPIS", "nrPIS"}, {":NRCOFINS", "nrCOFINS"},
                                     {":DSPIS", "dsPis"}, {":DSCOFINS", "dsPis"}};
        for (const auto& c : copiados) {
            const QString parametro = QLatin1String(c[0]);
            if (temComum && !comum.nulo(QLatin1String(c[1]))) ins.bind(parametro, comum.valor(QLatin1String(c[1])));
            else ins.bindNulo(parametro);
        }
        ins.exec();
        t.commit();
    }
    // Read back by the key just written: another row may share the NCM code.
    return leCompleto(Chave::Codigo, codigo);
}

// The fixed columns are overwritten from `ncm`, so a field left at its default replaces what the
// row held. The description, the CEST and the revenue nature enter the statement only in the cases
// chosen below. True tells that the commit was reached, not that a row had that code.
bool TDaoNcm::updateNcmAliquotaPisCofins(const TNcm& ncm)
{
    // Grava writes the nature given, Mantem leaves its column out of the statement, and Limpa sets
    // it to empty text.
    enum class Natureza { Grava, Mantem, Limpa };
    bool gravaCest = ncm.idCEST > 0;
    Natureza natureza;
    // With a description, idCEST and the nature are written whatever they hold, even 0 or empty.
    if (!ncm.descricao.isEmpty()) {
        gravaCest = true;
        natureza = Natureza::Grava;
    } else if (!ncm.dsCodigoNaturezaReceita.isEmpty()) {
        natureza = Natureza::Grava;
    } else {
        // Situations 04 to 09 carry a revenue nature that the row keeps.
        bool numero = false;
        // Reached only with no description and no nature. "06" gives 6 and keeps the row's nature;
        // "01" clears it, and so does an empty or non-numeric text, which counts as 0.
        int cst = ncm.CSTPIS.left(2).toInt(&numero);
        if (!numero) cst = 0;
        natureza = cst >= 4 && cst <= 9 ? Natureza::Mantem : Natureza::Limpa;
    }

    QString sql = QStringLiteral("UPDATE ClFiscal SET cdClassificacao = :NCM, vlTaxa = :VLTAXA, nrPIS = :NRPIS, "
                                 "nrCOFINS = :NRCOFINS, dsPis = :DSPIS, dsCofins = :DSCOFINS, EX_IPI = :EX_IPI, "
                                 "MemoAdic = :MEMOADIC");
    if (!ncm.descricao.isEmpty()) sql += QStringLiteral(", dsClassificacao = :DESCRICAO");
    if (gravaCest) sql += QStringLiteral(", idCEST = :IDCEST");
    if (natureza == Natureza::Grava) sql += QStringLiteral(", dsCodigoNaturezaReceita = :NATUREZA");
    if (natureza == Natureza::Limpa) sql += QStringLiteral(", dsCodigoNaturezaReceita = ''");
    sql += QStringLiteral(" WHERE cdCodigo = :CODIGO");

    const QSqlDatabase db = DModulo->Conexao;
    Transacao t(db);
    Consulta q(db);
    q.sql(sql)
        .bind(":NCM", ncm.ncm)
        .bind(":VLTAXA", ncm.vlTaxa)
        .bind(":NRPIS", ncm.nrPIS)
        .bind(":NRCOFINS", ncm.nrCOFINS)
        .bind(":DSPIS", ncm.CSTPIS)
        .bind(":DSCOFINS", ncm.CSTCOFINS)
        .bind(":EX_IPI", ncm.EX_IPI)
        .bind(":MEMOADIC", ncm.MemoAdic)
        .bind(":CODIGO", ncm.codigo);
    // Same tests as when the text was built, so each optional marker gets its value and no other
    // is bound.
    if (!ncm.descricao.isEmpty()) q.bind(":DESCRICAO", ncm.descricao);
    if (gravaCest) q.bind(":IDCEST", ncm.idCEST);
    if (natureza == Natureza::Grava) q.bind(":NATUREZA", ncm.dsCodigoNaturezaReceita);
    q.exec();
    t.commit();
    return true;
}
