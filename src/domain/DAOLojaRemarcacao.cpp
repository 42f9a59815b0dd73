// Price re-marking queries: the products waiting for one, the re-markings
// recorded, and the report of their lines.
#include "domain/DAOLoja.h"

#include "core/DataModulo.h"
#include "core/RotinasLoja.h"

namespace {

// The header, its lines and each line's product name; `operador` is the
// operator's column, when read.
QString remarcacoesComItens(const QString& operador)
{
    // The %1 stands right before I.codigo, so a non-empty `operador` must end with its own comma
    // and space. Plain `codigo` is the re-marking's and `codigoItem` the line's. With inner joins,
    // a re-marking without lines, or a line whose product is gone, gives no row.
    return QStringLiteral("SELECT R.codigo, R.data, %1I.codigo AS codigoItem, I.codigoProduto, P.nmProduto, "
                          "I.precoVarejoAntigo, I.precoVarejoNovo, I.precoAtacadoAntigo, I.precoAtacadoNovo "
                          "FROM remarcacao R INNER JOIN itemRemarcacao I ON I.codigoRemarcacao = R.codigo "
                          "INNER JOIN Produto P ON P.cdProduto = I.codigoProduto")
        .arg(operador);
}

// Reads the row q stands on without moving it, so the caller must have had a true next(). Columns
// are found by name, which lets queries with and without the operator's column share it.
TItemRemarcacao itemRemarcacaoDaLinha(const Consulta& q)
{
    TItemRemarcacao item;
    item.codigo = q.inteiro(QStringLiteral("codigoItem"));
    item.codigoProduto = q.inteiro(QStringLiteral("codigoProduto"));
    item.descricaoProduto = q.texto(QStringLiteral("nmProduto"));
    item.precoVarejoAntigo = q.moeda(QStringLiteral("precoVarejoAntigo"));
    item.precoVarejoNovo = q.moeda(QStringLiteral("precoVarejoNovo"));
    item.precoAtacadoAntigo = q.moeda(QStringLiteral("precoAtacadoAntigo"));
    item.precoAtacadoNovo = q.moeda(QStringLiteral("precoAtacadoNovo"));
    return item;
}

// " IN (:<prefixo>0, :<prefixo>1, ...)" with one parameter per code, or a
// condition no row meets for an empty list.
QString listaDeCodigos(const QString& coluna, const QString& prefixo, qsizetype quantos)
{
    // PostgreSQL rejects an empty "IN ()" as a syntax error.
    if (quantos == 0) return QStringLiteral("1 = 0");
    QStringList nomes;
    // Only positions enter the text, never the codes: prefix ITEM with two codes gives ":ITEM0,
    // :ITEM1".
    for (qsizetype i = 0; i < quantos; ++i) nomes << QStringLiteral(":%1%2").arg(prefixo).arg(i);
    return QStringLiteral("%1 IN (%2)").arg(coluna, nomes.join(QStringLiteral(", ")));
}

// Must get the same prefix and list that listaDeCodigos was given, or the names won't match. An
// empty list binds nothing, which suits its "1 = 0", a condition without parameters.
void bindCodigos(Consulta& q, const QString& prefixo, const QList<int>& codigos)
{
    for (qsizetype i = 0; i < codigos.size(); ++i) q.bind(QStringLiteral(":%1%2").arg(prefixo).arg(i), codigos.at(i));
}

// The weekday's name in the words of DiaDaSemanaExtenso, from the weekday
// number both engines give (0 Sunday).
QString nomeDiaDaSemana(const Dialeto& d, const QString& data)
{
    // 1 January 2023 was a Sunday, so adding the weekday number gives a date of that weekday: 0
    // stays on Sunday, 3 gives 4 January, a Wednesday.
    const QDate domingo(2023, 1, 1);
    QString texto = QStringLiteral("CASE %1").arg(d.diaDaSemana(data));
    // There is no ELSE, so a weekday number that is NULL or outside 0 to 6 gives a NULL name.
    for (int dia = 0; dia < 7; ++dia)
        texto += QStringLiteral(" WHEN %1 THEN '%2'").arg(dia).arg(DiaDaSemanaExtenso(domingo.addDays(dia)));
    return texto + QStringLiteral(" END");
}

}  // namespace

// The filters build an inner select of waiting product codes, and the outer select gives those
// products' prices through Dialeto::decimais with 2 places. A code of 0 or less, or a blank text,
// leaves its filter out. The query is executed here and handed to the caller, who owns it.
TDAOLoja::QueryRelatorio TDAOLoja::getQueryProdutosARemarcar(int codigoGrupo, int codigoFabricante,
                                                             int codigoFornecedor, const QString& lancamento,
                                                             const QString& prateleira)
{
    const Dialeto d(DModulo->Conexao);
    // One differing price is enough: retail going from 10.00 to 12.00 counts even with wholesale
    // unchanged. The parentheses matter because the filters below are appended with AND, which
    // binds tighter than OR. A NULL price makes its comparison unknown, so that pair alone does
    // not select the product.
    QString espera = QStringLiteral("SELECT cdProduto FROM Produto WHERE dsAtivo = 'S' "
                                    "AND (vlPrecoNovo <> vlPreco OR vlAtacadoNovo <> vlAtacado)");
    if (codigoGrupo > 0) espera += QStringLiteral(" AND cdGrupo = :codigoGrupo");
    if (codigoFabricante > 0) espera += QStringLiteral(" AND cdPessoa_1 = :codigoFabricante");
    if (codigoFornecedor > 0) espera += QStringLiteral(" AND cdPessoa = :codigoFornecedor");
    // The trim only decides whether the filter applies; the text itself is bound as it came,
    // spaces included.
    const bool porLancamento = !lancamento.trimmed().isEmpty();
    const bool porPrateleira = !prateleira.trimmed().isEmpty();
    // The same lancamento text under another cdPessoa does not count. The person has a parameter
    // of its own because :codigoFornecedor is in the text only when the code is above 0.
    if (porLancamento)
        espera += QStringLiteral(" AND cdProduto IN (SELECT cdProduto FROM IteLcto "
                                 "WHERE dsLancamento = :lancamento AND cdPessoa = :pessoaLancamento)");
    if (porPrateleira) espera += QStringLiteral(" AND dsPrateleira = :prateleira");

    auto q = std::make_unique<Consulta>(DModulo->Conexao);
    // All the texts go into one arg call, which replaces the markers in a single pass, so a
    // percent sign inside an inserted expression is not taken for a marker.
    q->sql(QStringLiteral("SELECT cdProduto, nmProduto AS nmproduto, %1 AS precoVarejoAntigo, %2 AS precoVarejoNovo, "
                          "%3 AS precoAtacadoAntigo, %4 AS precoAtacadoNovo FROM Produto WHERE cdProduto IN (%5)")
               .arg(d.decimais(QStringLiteral("vlPreco"), 2), d.decimais(QStringLiteral("vlPrecoNovo"), 2),
                    d.decimais(QStringLiteral("vlAtacado"), 2), d.decimais(QStringLiteral("vlAtacadoNovo"), 2), espera));
    // These tests repeat the ones that appended the conditions, so a value is bound exactly when
    // its marker is in the text. A new filter needs both halves.
    if (codigoGrupo > 0) q->bind(QStringLiteral(":codigoGrupo"), codigoGrupo);
    if (codigoFabricante > 0) q->bind(QStringLiteral(":codigoFabricante"), codigoFabricante);
    if (codigoFornecedor > 0) q->bind(QStringLiteral(":codigoFornecedor"), codigoFornecedor);
    if (porLancamento) {
        q->bind(QStringLiteral(":lancamento"), lancamento);
        // the supplier's code as given, 0 included
        q->bind(QStringLiteral(":pessoaLancamento"), codigoFornecedor);
    }
    if (porPrateleira) q->bind(QStringLiteral(":prateleira"), prateleira);
    q->exec();
    return q;
}

// Each joined row repeats the header beside one line, so the header is taken once and the lines
// pile up in `itens`. A code that yields no row gives a default TRemarcacao with empty `itens`.
// The operator is not read here, so cdOperador keeps its default.
TRemarcacao TDAOLoja::getRemarcacao(int codigo)
{
    Consulta q(DModulo->Conexao);
    // by line number, as the lines of a period come
    q.sql(remarcacoesComItens({}) + QStringLiteral(" WHERE R.codigo = :codigoRemarcacao ORDER BY I.codigo"))
        .bind(QStringLiteral(":codigoRemarcacao"), codigo)
        .exec();
    TRemarcacao r;
    while (q.next()) {
        // Every pass adds a line, so `itens` is empty only on the first row.
        if (r.itens.empty()) {
            r.codigo = q.inteiro(QStringLiteral("codigo"));
            r.dataHora = q.dataHora(QStringLiteral("data"));
        }
        r.itens.push_back(itemRemarcacaoDaLinha(q));
    }
    return r;
}

// The product filters act on lines, not on whole re-markings: if two of five lines are of the
// supplier asked for, the re-marking comes with those two, and with no matching line it does not
// come at all.
std::vector<TRemarcacao> TDAOLoja::getRemarcacoes(const QDateTime& dataInicio, const QDateTime& dataFim,
                                                  int codigoFornecedor, int codigoFabricante, int codigoGrupo,
                                                  const QString& prateleira, int cdRemarcacao)
{
    // whole days: from the start of the first to the start of the day after the last
    QString texto = remarcacoesComItens(QStringLiteral("COALESCE(R.cdOperador, -1) AS cdOperador, "))
                    + QStringLiteral(" WHERE R.data >= :inicio AND R.data < :fim");
    if (codigoFornecedor > 0) texto += QStringLiteral(" AND P.cdPessoa = :codigoFornecedor");
    if (cdRemarcacao > 0) texto += QStringLiteral(" AND R.codigo = :cdRemarcacao");
    if (codigoFabricante > 0) texto += QStringLiteral(" AND P.cdPessoa_1 = :codigoFabricante");
    if (codigoGrupo > 0) texto += QStringLiteral(" AND P.cdGrupo = :codigoGrupo");
    const bool porPrateleira = !prateleira.trimmed().isEmpty();
    // Both sides are put in upper case, so "a1" finds "A1".
    if (porPrateleira) texto += QStringLiteral(" AND UPPER(P.dsPrateleira) = :prateleira");
    // one re-marking's lines together, so it opens one header
    texto += QStringLiteral(" ORDER BY R.codigo, I.codigo");

    Consulta q(DModulo->Conexao);
    // The times of day are dropped: 3 March 15:00 to 5 March 09:00 becomes from 3 March 00:00 up
    // to, but not including, 6 March 00:00.
    q.sql(texto)
        .bind(QStringLiteral(":inicio"), QDateTime(dataInicio.date(), QTime(0, 0)))
        .bind(QStringLiteral(":fim"), QDateTime(dataFim.date().addDays(1), QTime(0, 0)));
    if (codigoFornecedor > 0) q.bind(QStringLiteral(":codigoFornecedor"), codigoFornecedor);
    if (cdRemarcacao > 0) q.bind(QStringLiteral(":cdRemarcacao"), cdRemarcacao);
    if (codigoFabricante > 0) q.bind(QStringLiteral(":codigoFabricante"), codigoFabricante);
    if (codigoGrupo > 0) q.bind(QStringLiteral(":codigoGrupo"), codigoGrupo);
    if (porPrateleira) q.bind(QStringLiteral(":prateleira"), prateleira.toUpper());
    q.exec();

    std::vector<TRemarcacao> lista;
    while (q.next()) {
        const int codigo = q.inteiro(QStringLiteral("codigo"));
        // Compares with the last header only, which is enough because the rows come sorted by
        // R.codigo: codes 7, 7, 9 give two re-markings, with two lines and one.
        if (lista.empty() || lista.back().codigo != codigo) {
            TRemarcacao r;
            r.codigo = codigo;
            r.dataHora = q.dataHora(QStringLiteral("data"));
            // A re-marking without an operator comes as -1, from the COALESCE in the select.
            r.cdOperador = q.inteiro(QStringLiteral("cdOperador"));
            lista.push_back(std::move(r));
        }
        lista.back().itens.push_back(itemRemarcacaoDaLinha(q));
    }
    return lista;
}

// A line must satisfy both lists: its re-marking in `Remarcacao` and its product in `Itens`, which
// holds product codes, not line codes. If either list is empty, no line qualifies. The left join
// keeps lines whose operator is missing, with a NULL nmPessoa.
TDAOLoja::QueryRelatorio TDAOLoja::getQueryRemarcacaoPrecos(const QList<int>& Remarcacao, const QList<int>& Itens)
{
    const Dialeto d(DModulo->Conexao);
    auto q = std::make_unique<Consulta>(DModulo->Conexao);
    q->sql(QStringLiteral("SELECT R.codigo AS cdRemarcacao, R.data, O.nmPessoa, %1 AS Dia, P.cdProduto, "
                          "P.nmProduto AS nmproduto, %2 AS precoVarejoAntigo, %3 AS precoVarejoNovo, "
                          "%4 AS precoAtacadoAntigo, %5 AS precoAtacadoNovo "
                          "FROM remarcacao R INNER JOIN itemRemarcacao I ON I.codigoRemarcacao = R.codigo "
                          "INNER JOIN Produto P ON P.cdProduto = I.codigoProduto "
                          "LEFT JOIN Pessoa O ON O.cdPessoa = R.cdOperador "
                          "WHERE %6 AND %7 ORDER BY R.codigo")
               .arg(nomeDiaDaSemana(d, QStringLiteral("R.data")), d.decimais(QStringLiteral("I.precoVarejoAntigo"), 2),
                    d.decimais(QStringLiteral("I.precoVarejoNovo"), 2), d.decimais(QStringLiteral("I.precoAtacadoAntigo"), 2),
                    d.decimais(QStringLiteral("I.precoAtacadoNovo"), 2),
                    listaDeCodigos(QStringLiteral("R.codigo"), QStringLiteral("REMARCACAO"), Remarcacao.size()),
                    listaDeCodigos(QStringLiteral("I.codigoProduto"), QStringLiteral("ITEM"), Itens.size())));
    // The two prefixes keep the parameters apart: lists {7, 9} and {40} bind :REMARCACAO0,
    // :REMARCACAO1 and :ITEM0.
    bindCodigos(*q, QStringLiteral("REMARCACAO"), Remarcacao);
    bindCodigos(*q, QStringLiteral("ITEM"), Itens);
    return q;
}
