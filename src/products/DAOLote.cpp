/*
 * Builds and runs the SQL for product lots kept as rows of IteLote. The listing returns a
 * statement with its parameters for the caller to run, while the other functions run theirs at
 * once on the connection they are given. Saving works by difference: it sums the lot's document
 * rows and stores the remainder in one adjustment row, so that documents plus adjustment give the
 * typed total, up to rounding.
 */
#include "products/DAOLote.h"

#include "platform/Consulta.h"
#include "platform/Dialeto.h"
#include "platform/ListaConsulta.h"

namespace {

const QString kLoteProduto = QStringLiteral(":PRODUTO");
const QString kLoteNumero = QStringLiteral(":LOTE");

// The rows of documents; NULLs make neither a document nor the adjustment.
const QString kLinhaDocumento = QStringLiteral(
    "TRIM(dslancamento) <> '' AND TRIM(dsstatus) <> '' AND cdpessoa <> -1");
// The two conditions are not complements: a row with dslancamento filled in but dsstatus empty
// meets neither, so it is left out of the documents' sum and is not taken for the adjustment row.
const QString kLinhaAjuste = QStringLiteral("dslancamento = '' AND dsstatus = '' AND cdpessoa = -1");

Consulta& doLote(Consulta& q, int cdProduto, const QString& nrLote)
{
    return q.bind(kLoteProduto, cdProduto).bind(kLoteNumero, nrLote);
}

}  // namespace

ConsultaPaginada TDAOLote::consulta(int cdProduto, Filtro filtro, const QString& texto, Motor motor)
{
    const Dialeto d(motor);
    ConsultaPaginada c;
    c.parametros.insert(kLoteProduto, cdProduto);
    QString condicao;
    if (filtro == Filtro::Lote)
        condicao = ListaConsulta::condicaoComo(texto, QStringLiteral("L.nrLote"), QStringLiteral(":TEXTO"),
                                               c.parametros, motor);
    else if (filtro == Filtro::Produto)
        condicao = ListaConsulta::condicaoComo(texto, QStringLiteral("P.nmProduto"), QStringLiteral(":TEXTO"),
                                               c.parametros, motor);
    c.selecao = QStringLiteral("SELECT L.nrLote AS Lote, %1 AS Quantidade, %2 AS Fabricacao, %3 AS Validade, "
                               "SUM(L.nrqtd) AS nrQtdLote, MAX(L.dsLote) AS dsLote, L.cdProduto, P.cdPessoa_1 AS cdFabricante, "
                               "F.nmPessoa AS nmFabricante, P.nmProduto, P.dsReferencia "
                               "FROM IteLote L INNER JOIN Produto P ON P.cdProduto = L.cdProduto "
                               "INNER JOIN Pessoa F ON F.cdPessoa = P.cdPessoa_1 "
                               "WHERE L.cdProduto = :PRODUTO%4 "
                               "GROUP BY L.nrLote, L.cdProduto, P.cdPessoa_1, F.nmPessoa, P.nmProduto, P.dsReferencia "
                               "ORDER BY CASE WHEN MAX(L.Validade) IS NULL THEN 1 ELSE 0 END, MAX(L.Validade) DESC, "
                               "L.nrLote")
                     .arg(d.decimais(QStringLiteral("SUM(L.nrqtd)"), 2), d.textoData(QStringLiteral("MAX(L.dtFabricacao)")),
                          d.textoData(QStringLiteral("MAX(L.Validade)")), condicao);
    return c;
}

Moeda TDAOLote::quantidadeDocumentos(const QSqlDatabase& db, int cdProduto, const QString& nrLote)
{
    Consulta q(db);
    // SUM over no rows is NULL, which COALESCE turns into 0, so the adjustment of a lot without
    // documents is its whole total.
    q.sql(QStringLiteral("SELECT COALESCE(SUM(nrqtd), 0) FROM IteLote WHERE cdProduto = :PRODUTO AND nrLote = :LOTE "
                         "AND ")
          + kLinhaDocumento);
    return Moeda::deVariant(doLote(q, cdProduto, nrLote).execEscalar());
}

bool TDAOLote::existe(const QSqlDatabase& db, int cdProduto, const QString& nrLote)
{
    Consulta q(db);
    q.sql(QStringLiteral("SELECT 1 FROM IteLote WHERE cdProduto = :PRODUTO AND nrLote = :LOTE") + Dialeto(db).limite(1));
    doLote(q, cdProduto, nrLote).exec();
    return !q.vazia();
}

void TDAOLote::grava(const QSqlDatabase& db, const Lote& lote, int casasQtd)
{
    // one lot save at a time: the documents' sum read here stays what the
    // adjustment row is made against, and a second save of a new lot finds
    // the first one's row
    Dialeto::travaTabela(db, QStringLiteral("IteLote"));
    // Stays empty when no quantity is given, which leaves a stored adjustment as it is. With 10
    // typed, documents adding up to 7.655 and casasQtd 2, the difference 2.345 becomes 2.34;
    // documents above the total give a negative adjustment. casasQtd is held within 0 to 4, so 6
    // counts as 4.
    std::optional<Moeda> ajuste;
    if (lote.quantidade)
        ajuste = (*lote.quantidade - quantidadeDocumentos(db, lote.cdProduto, lote.nrLote))
                     .arredondado(qBound(0, casasQtd, 4), Moeda::Arredonda::MeioPar);

    Consulta linha(db);
    linha.sql(QStringLiteral("SELECT cdLote FROM IteLote WHERE cdProduto = :PRODUTO AND nrLote = :LOTE AND ")
              + kLinhaAjuste + QStringLiteral(" ORDER BY cdLote") + Dialeto(db).limite(1));
    const QVariant cdAjuste = doLote(linha, lote.cdProduto, lote.nrLote).execEscalar();

    if (cdAjuste.isValid() && !cdAjuste.isNull()) {
        if (ajuste)
            Consulta(db)
                .sql(QStringLiteral("UPDATE IteLote SET nrqtd = :QTD WHERE cdLote = :CD"))
                .bind(QStringLiteral(":QTD"), *ajuste)
                .bind(QStringLiteral(":CD"), cdAjuste.toInt())
                .exec();
        // Has no row condition, so the lot's document rows take these values too. The maker is not
        // written on this path.
        Consulta todas(db);
        todas.sql(QStringLiteral("UPDATE IteLote SET Validade = :VALIDADE, dsLote = :DS, dtFabricacao = :FABRICACAO "
                                 "WHERE cdProduto = :PRODUTO AND nrLote = :LOTE"))
            .bind(QStringLiteral(":VALIDADE"), lote.validade)
            .bind(QStringLiteral(":DS"), lote.dsLote)
            .bind(QStringLiteral(":FABRICACAO"), lote.fabricacao);
        doLote(todas, lote.cdProduto, lote.nrLote).exec();
        return;
    }
    Consulta nova(db);
    // The literals '', -1 and '' are what kLinhaAjuste looks for; with other values the next save
    // would not find this row and would insert another. The lot's document rows keep their own
    // dates and description here.
    nova.sql(QStringLiteral("INSERT INTO IteLote (cdFabricante, cdProduto, nrLote, dsLote, Validade, dtFabricacao, "
                            "nrqtd, dslancamento, cdpessoa, dsstatus) VALUES (:FABRICANTE, :PRODUTO, :LOTE, :DS, "
                            ":VALIDADE, :FABRICACAO, :QTD, '', -1, '')"))
        .bind(QStringLiteral(":DS"), lote.dsLote)
        .bind(QStringLiteral(":VALIDADE"), lote.validade)
        .bind(QStringLiteral(":FABRICACAO"), lote.fabricacao)
        .bind(QStringLiteral(":QTD"), ajuste.value_or(Moeda()));
    if (lote.cdFabricante) nova.bind(QStringLiteral(":FABRICANTE"), *lote.cdFabricante);
    else nova.bindNulo(QStringLiteral(":FABRICANTE"));
    doLote(nova, lote.cdProduto, lote.nrLote).exec();
}

void TDAOLote::exclui(const QSqlDatabase& db, int cdProduto, const QString& nrLote)
{
    Consulta q(db);
    q.sql(QStringLiteral("DELETE FROM IteLote WHERE cdProduto = :PRODUTO AND nrLote = :LOTE"));
    doLote(q, cdProduto, nrLote).exec();
}
