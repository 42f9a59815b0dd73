/*
 * Reads and updates instalments with short SQL statements on the main connection. The two reads
 * extend one shared SELECT whose text already ends inside its WHERE clause, so they append only
 * AND conditions, and one row reader turns the titled columns into an instalment. The paid check
 * and the boleto number update go to Parcela directly, without the joins. Each method that touches
 * the database runs inside repassaComoErro, and nothing is kept between calls. The list of
 * selected documents works in memory alone.
 */
#include "domain/DAOParcela.h"

#include "core/DataModulo.h"
#include "domain/RepassaComMotivo.h"
#include "platform/Consulta.h"
#include "schema/LarguraColuna.h"

namespace {

// The columns of one instalment under the titles the boleto code has always
// shown them with, and the joins and conditions every read of an open
// instalment carries. Sums treat a missing amount as zero.
const QString kLeituraParcela = QStringLiteral(
    "SELECT DISTINCT A.dsLancamento AS \"Lançamento\", A.dsDocumento AS \"Documento\", L.dtEmissao AS \"Emissão\", "
    "L.dsStatus AS \"Status\", COALESCE(L.vlAcrescimo, 0) AS \"Acréscimo\", A.nrParcelas AS \"Parcela\", "
    "COALESCE(A.vlValor, 0) + COALESCE(A.vlAcrescimo, 0) AS \"Valor\", COALESCE(A.vlAmortizado, 0) AS \"Amortizado\", "
    "(COALESCE(A.vlValor, 0) + COALESCE(A.vlAcrescimo, 0)) - (COALESCE(A.vlAmortizado, 0) + COALESCE(A.vlDesconto, 0)) "
    "AS \"Saldo\", A.dtVencimento AS \"Vencimento\", A.dsBoleto AS \"Boleto\", A.dsObservacao AS \"OBS\", "
    "COALESCE(A.vlDesconto, 0) AS vlDesconto "
    "FROM Parcela A "
    "JOIN Lancto L ON L.dsStatus = A.dsStatus AND L.cdPessoa = A.cdPessoa AND L.dsLancamento = A.dsLancamento "
    "JOIN Pessoa P ON P.cdPessoa = L.cdPessoa "
    "JOIN TpLancto T ON T.cdTipo = L.cdTipo "
    "WHERE L.dsStatus IN ('E', 'X', 'F', 'B', 'Q') AND L.dsCancelado IS NULL AND P.Ser IN ('C', 'I') "
    "AND L.cdConvenio IS NULL AND P.cdPessoa = :CDPESSOA "
    "AND (COALESCE(A.vlValor, 0) + COALESCE(A.vlAcrescimo, 0)) > (COALESCE(A.vlAmortizado, 0) + COALESCE(A.vlDesconto, 0)) ");

// Columns are found by their titles, so a title changed in kLeituraParcela must change here too.
// The customer is not read from the row: every instalment shares the pointer the caller passed.
TParcela parcelaDaLinha(const Consulta& q, const std::shared_ptr<const TPessoa>& cliente)
{
    TParcela p;
    p.lancamento = q.texto(QStringLiteral("Lançamento"));
    p.pessoa = cliente;
    p.dsStatus = q.texto(QStringLiteral("Status"));
    p.documento = q.texto(QStringLiteral("Documento"));
    p.emissao = q.data(QStringLiteral("Emissão"));
    p.vencimento = q.data(QStringLiteral("Vencimento"));
    // This is the document's surcharge, from Lancto. The instalment's own is already inside Valor:
    // 100 plus 5 of surcharge, with 30 paid and 10 of discount, gives Valor 105 and Saldo 65.
    p.acrescimo = q.moeda(QStringLiteral("Acréscimo"));
    p.desconto = q.moeda(QStringLiteral("vlDesconto"));
    p.valor = q.moeda(QStringLiteral("Valor"));
    p.amortizado = q.moeda(QStringLiteral("Amortizado"));
    p.saldo = q.moeda(QStringLiteral("Saldo"));
    p.numeroBoleto = q.texto(QStringLiteral("Boleto"));
    p.parcela = q.texto(QStringLiteral("Parcela"));
    p.observacao = q.texto(QStringLiteral("OBS"));
    return p;
}

// A null customer becomes code 0, so the statements still run instead of dereferencing it.
int codigoDaPessoa(const std::shared_ptr<const TPessoa>& cliente) { return cliente ? cliente->codigo : 0; }

}  // namespace

TParcela TDaoParcela::getParcela(const std::shared_ptr<const TPessoa>& cliente, const QString& lancamento,
                                 const QString& nrParcela)
{
    return repassaComoErro([&] {
        Consulta q(DModulo->Conexao);
        q.sql(kLeituraParcela + QStringLiteral("AND A.dsLancamento = :dsLancamento AND A.nrParcelas = :nrParcela"))
            .bind(QStringLiteral(":CDPESSOA"), codigoDaPessoa(cliente))
            .bind(QStringLiteral(":dsLancamento"), lancamento)
            .bind(QStringLiteral(":nrParcela"), nrParcela.trimmed().toInt())
            .exec();
        if (q.next()) return parcelaDaLinha(q, cliente);
        // The shared conditions leave out settled and cancelled documents, so those end here as
        // well as unknown numbers. The customer is kept in the empty result.
        TParcela vazia;
        vazia.pessoa = cliente;
        return vazia;
    });
}

ListaParcelas TDaoParcela::getParcelas(const std::shared_ptr<const TPessoa>& cliente, const QDate& dtInicial,
                                       const QDate& dtFinal, TTipoParcela tipoParcela, const QString& dsLancamento,
                                       const QString& dsDocumento)
{
    return repassaComoErro([&] {
        QString texto = kLeituraParcela + QStringLiteral("AND T.dsStatus = :tipoParcela "
                                                         "AND A.dtVencimento BETWEEN :DTV1 AND :DTV2 ");
        // The optional conditions enter the text only when their value is given. The same tests
        // guard the binds below, and both must change together, or a placeholder would lack its
        // value.
        if (!dsLancamento.isEmpty()) texto += QStringLiteral("AND A.dsLancamento = :dsLancamento ");
        if (!dsDocumento.isEmpty()) texto += QStringLiteral("AND A.dsDocumento = :dsDocumento ");
        // The sort uses the titles of the SELECT list, as DISTINCT allows sorting only by selected
        // columns in PostgreSQL. Equal due dates go by document and then by instalment.
        texto += QStringLiteral("ORDER BY \"Vencimento\", \"Lançamento\", \"Parcela\"");
        Consulta q(DModulo->Conexao);
        q.sql(texto)
            .bind(QStringLiteral(":CDPESSOA"), codigoDaPessoa(cliente))
            .bind(QStringLiteral(":tipoParcela"),
                  tipoParcela == TTipoParcela::tpReceber ? QStringLiteral("C") : QStringLiteral("D"))
            .bind(QStringLiteral(":DTV1"), dtInicial)
            .bind(QStringLiteral(":DTV2"), dtFinal);
        if (!dsLancamento.isEmpty()) q.bind(QStringLiteral(":dsLancamento"), dsLancamento);
        if (!dsDocumento.isEmpty()) q.bind(QStringLiteral(":dsDocumento"), dsDocumento);
        q.exec();
        ListaParcelas lista;
        while (q.next()) lista << parcelaDaLinha(q, cliente);
        return lista;
    });
}

bool TDaoParcela::VerificaSeParcelaEstaPaga(const QString& cdPessoa, const QString& nossoNumero,
                                            const QString& documento)
{
    return repassaComoErro([&] {
        // The search is for a row still owing, so the answer is inverted: an instalment of 100
        // with 40 paid and no payment date is found and gives false. The parentheses around the OR
        // make the person condition added below apply to both alternatives.
        QString texto = QStringLiteral("SELECT 1 FROM Parcela WHERE dtPagamento IS NULL AND vlAmortizado < vlValor "
                                       "AND (dsBoleto = :dsBoleto OR dsDocumento = :documento)");
        if (!cdPessoa.isEmpty()) texto += QStringLiteral(" AND cdPessoa = :cdPessoa");
        Consulta q(DModulo->Conexao);
        q.sql(texto).bind(QStringLiteral(":dsBoleto"), nossoNumero).bind(QStringLiteral(":documento"), documento);
        if (!cdPessoa.isEmpty()) q.bind(QStringLiteral(":cdPessoa"), cdPessoa.trimmed().toInt());
        return q.exec().vazia();
    });
}

// The four key columns pick one instalment number of the document under its status. Only the row
// changes: the object passed in keeps its old numeroBoleto.
void TDaoParcela::AtualizaNossoNumero(const TParcela& parcela, const QString& nossoNumero)
{
    repassaComoErro([&] {
        Consulta(DModulo->Conexao)
            .sql(QStringLiteral("UPDATE Parcela SET dsBoleto = :nossoNumero WHERE dsLancamento = :dsLancamento "
                                "AND cdPessoa = :cdPessoa AND dsStatus = :dsStatus AND nrParcelas = :nrParcelas"))
            .bind(QStringLiteral(":nossoNumero"),
                  cortaParaColuna(QStringLiteral("Parcela"), QStringLiteral("dsBoleto"), nossoNumero))
            .bind(QStringLiteral(":dsLancamento"), parcela.lancamento)
            .bind(QStringLiteral(":cdPessoa"), codigoDaPessoa(parcela.pessoa))
            .bind(QStringLiteral(":dsStatus"), parcela.dsStatus)
            .bind(QStringLiteral(":nrParcelas"), parcela.parcela.trimmed().toInt())
            .exec();
    });
}

// Keeps the list's order and repeats a document once per selected instalment: two of document 10
// give "10, 10". With none selected the text is empty.
QString TDaoParcela::GetDocumentosSelecionados(const ListaParcelas& listaParcelas)
{
    QStringList documentos;
    for (const TParcela& p : listaParcelas)
        if (p.selecionadaParaBoleto) documentos << p.documento;
    return documentos.join(QStringLiteral(", "));
}
