// What the invoice computation reads from the shop database: the products'
// tax data, the states' rates, the recipient's indicator and an order's
// transport complement. Every value is bound.
#include "products/CalculoItensNota.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/DataModulo.h"
#include "platform/Consulta.h"

#include <QRegularExpression>

namespace {

// The statement for the products of one invoice. Each code gets a
// parameter of its own, named here; the codes themselves are bound.
QString sqlImpostos(int quantos, bool comVarianteGarven)
{
    // Three codes give ":p0, :p1, :p2". The names must match the ones ligaCodigos binds, counted
    // from zero in the same order.
    QStringList parametros;
    for (int i = 0; i < quantos; ++i) parametros << QStringLiteral(":p%1").arg(i);
    // A column name cannot be bound, so it is put into the text; it comes from one of these two
    // literals.
    const QString referencia = comVarianteGarven && gFlagEmpresa == "GARVEN" ? QStringLiteral("P.cdCodigoDic")
                                                                             : QStringLiteral("P.dsReferencia");
    // CF and SV are both joined on the product's cdClassificacaoFiscal, and dsFlag decides which
    // of the two supplies dsMercosul. These two are left joins, so a product without a
    // classification still returns its row, with the CF fields NULL.
    return QStringLiteral(
               "SELECT P.cdProduto,"
               " CASE WHEN A.dsFlag = 'S' THEN SV.cdClassificacao ELSE CF.cdClassificacao END AS dsMercosul,"
               " P.nrIcmsSub, P.dsCodTributacao, P.dsSituacaoTributaria, %1 AS dsReferencia,"
               " A.vlValor AS ICMS, A.nrReducao, A.vlAliquotaReduzida, A.dsFlag, G.nmGrupo,"
               " ST.AliqCredSN, ST.MEMOADIC, CF.nrCOFINS, SUBSTR(CF.dsPis, 1, 2) AS dsPIS,"
               " SUBSTR(CF.dsCofins, 1, 2) AS dsCofins, CF.nrPIS, COALESCE(P.DistRed, 0) AS DistRed,"
               " P.cdClassificacaoFiscal, CF.MemoAdic AS MEMONCM, P.dsTIPO_ITEM, CF.idCEST AS CEST"
               " FROM Produto P"
               " INNER JOIN Aliquotas A ON A.dsCodTributacao = P.dsCodTributacao"
               " INNER JOIN Grupo G ON G.cdGrupo = P.cdGrupo"
               " INNER JOIN CodigoST ST ON ST.dsSituacaoTributaria = P.dsSituacaoTributaria"
               " LEFT JOIN ClFiscal CF ON CF.cdCodigo = P.cdClassificacaoFiscal"
               " LEFT JOIN ClServico SV ON SV.cdAtividade = P.cdClassificacaoFiscal"
               " WHERE P.cdProduto IN (%2)")
        .arg(referencia, parametros.join(QStringLiteral(", ")));
}

// Reads the row the query stands on, so next() must have succeeded first. The names are the column
// aliases of sqlImpostos: renaming one there means renaming it here.
ImpostoProduto impostoDaLinha(const Consulta& q)
{
    ImpostoProduto p;
    p.cdProduto = q.inteiro(QStringLiteral("cdProduto"));
    p.dsMercosul = q.texto(QStringLiteral("dsMercosul"));
    p.nrIcmsSub = q.moeda(QStringLiteral("nrIcmsSub"));
    p.dsCodTributacao = q.texto(QStringLiteral("dsCodTributacao"));
    p.dsSituacaoTributaria = q.texto(QStringLiteral("dsSituacaoTributaria"));
    p.dsReferencia = q.texto(QStringLiteral("dsReferencia"));
    p.ICMS = q.moeda(QStringLiteral("ICMS"));
    p.nrReducao = q.moeda(QStringLiteral("nrReducao"));
    p.vlAliquotaReduzida = q.moeda(QStringLiteral("vlAliquotaReduzida"));
    p.dsFlag = q.texto(QStringLiteral("dsFlag"));
    p.nmGrupo = q.texto(QStringLiteral("nmGrupo"));
    p.AliqCredSN = q.moeda(QStringLiteral("AliqCredSN"));
    p.MEMOADIC = q.texto(QStringLiteral("MEMOADIC"));
    p.nrCOFINS = q.moeda(QStringLiteral("nrCOFINS"));
    p.dsPIS = q.texto(QStringLiteral("dsPIS"));
    p.dsCofins = q.texto(QStringLiteral("dsCofins"));
    p.nrPIS = q.moeda(QStringLiteral("nrPIS"));
    p.DistRed = q.moeda(QStringLiteral("DistRed"));
    p.cdclassificacaofiscal = q.inteiro(QStringLiteral("cdClassificacaoFiscal"));
    p.MEMONCM = q.texto(QStringLiteral("MEMONCM"));
    p.dsTIPO_ITEM = q.texto(QStringLiteral("dsTIPO_ITEM"));
    // an integer column: its NULL must not read as "0"
    p.CEST = q.nulo(QStringLiteral("CEST")) ? QString() : q.texto(QStringLiteral("CEST"));
    return p;
}

// The distinct codes, each bound to its parameter of sqlImpostos's kind.
QList<int> codigosDistintos(const QList<int>& codigos)
{
    // Keeps the order of first appearance: 7, 3, 7 gives 7, 3. The size of this list sets the
    // number of parameters, so the statement and the binding must both use it and not the raw
    // list.
    QList<int> d;
    for (int c : codigos)
        if (!d.contains(c)) d.append(c);
    return d;
}

// The statement must already be set on q and hold one :p parameter for each code. Returning q lets
// the caller chain exec().
Consulta& ligaCodigos(Consulta& q, const QList<int>& codigos)
{
    for (int i = 0; i < codigos.size(); ++i) q.bind(QStringLiteral(":p%1").arg(i), codigos[i]);
    return q;
}

// The statement must name :UF and select the rate as its first column. A state without a row gives
// zero, which the caller cannot tell from a stored rate of zero.
Moeda percentualDoEstado(const QString& sql, const QString& uf)
{
    Consulta q(DModulo->Conexao);
    q.sql(sql).bind(QStringLiteral(":UF"), uf).exec();
    return q.next() ? Moeda::deVariant(q.valor(0)) : Moeda();
}

}  // namespace

QHash<int, ImpostoProduto> TCalculoItensNota::carregaImpostos(const QList<int>& codigos, bool comVarianteGarven)
{
    QHash<int, ImpostoProduto> impostos;
    const QList<int> distintos = codigosDistintos(codigos);
    // With no codes the statement would end in "IN ()", which is not valid standard SQL, so the
    // empty result is returned before the database is touched.
    if (distintos.isEmpty()) return impostos;
    Consulta q(DModulo->Conexao);
    q.sql(sqlImpostos(int(distintos.size()), comVarianteGarven));
    ligaCodigos(q, distintos).exec();
    while (q.next()) {
        const ImpostoProduto p = impostoDaLinha(q);
        // Should the joins yield several rows for one product, the last one read replaces the
        // others.
        impostos.insert(p.cdProduto, p);
    }
    return impostos;
}

// The reference points into m_impostos or to the shared empty row, so loading m_impostos again
// invalidates a reference taken earlier.
const ImpostoProduto& TCalculoItensNota::impostoDoProduto(const QString& cdProduto) const
{
    // A product the query does not return has no rates: it never takes the
    // CEST and rates of the row before it.
    static const ImpostoProduto kSemImpostos;
    // " 12 " is looked up as 12. Blank or non-numeric text fails the conversion and ends at the
    // same empty row as an unknown product, without an error.
    bool ok = false;
    const int codigo = cdProduto.trimmed().toInt(&ok);
    const auto it = ok ? m_impostos.constFind(codigo) : m_impostos.constEnd();
    return it == m_impostos.constEnd() ? kSemImpostos : *it;
}

Moeda TCalculoItensNota::AliquotaInternaUf(const QString& uf)
{
    return percentualDoEstado(QStringLiteral("SELECT nrICMS FROM Estado WHERE dsUF = :UF"), uf);
}

// COALESCE turns a NULL rate into zero, and percentualDoEstado does the same for a missing state.
Moeda TCalculoItensNota::AliquotaFcpUf(const QString& uf)
{
    return percentualDoEstado(QStringLiteral("SELECT COALESCE(aliqCombatePobreza, 0) FROM Estado WHERE dsUF = :UF"),
                              uf);
}

// DefineAliquotaIcms puts this rate in AliquotaRevenda, or directly in AliquotaIcms for a return
// to a supplier.
Moeda TCalculoItensNota::icmsRevenda(const QString& uf)
{
    return percentualDoEstado(QStringLiteral("SELECT Icms_Revenda FROM Estado WHERE dsUf = :UF"), uf);
}

// Runs one query per call; for a whole list of products produtosComFcp needs a single statement.
bool TCalculoItensNota::ProdutoTemFcp(int cdProduto)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT dsICMSCombatePobreza FROM Produto WHERE cdProduto = :CDPRODUTO"))
        .bind(QStringLiteral(":CDPRODUTO"), cdProduto)
        .exec();
    // The value is read only after next() succeeds, so an unknown product counts as having no FCP.
    return q.next() && Consulta::bitDe(q.valor(0));
}

// Products the query does not find have no entry, so callers should read with value(), which gives
// false for them, rather than assume a key for each code.
QHash<int, bool> TCalculoItensNota::produtosComFcp(const QList<int>& codigos)
{
    QHash<int, bool> comFcp;
    const QList<int> distintos = codigosDistintos(codigos);
    if (distintos.isEmpty()) return comFcp;
    QStringList parametros;
    for (int i = 0; i < distintos.size(); ++i) parametros << QStringLiteral(":p%1").arg(i);
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT cdProduto, dsICMSCombatePobreza FROM Produto WHERE cdProduto IN (%1)")
              .arg(parametros.join(QStringLiteral(", "))));
    ligaCodigos(q, distintos).exec();
    while (q.next())
        comFcp.insert(q.inteiro(QStringLiteral("cdProduto")), q.bit(QStringLiteral("dsICMSCombatePobreza")));
    return comFcp;
}

// Zero stands for two cases: a customer whose indicator is NULL and a code with no customer.
int TCalculoItensNota::IndicadorIeDestinatario(int cdPessoa)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT COALESCE(dsIndIEDest, 0) AS Ind FROM Cliente WHERE cdPessoa = :CODIGO"))
        .bind(QStringLiteral(":CODIGO"), cdPessoa)
        .exec();
    return q.next() ? q.inteiro(QStringLiteral("Ind")) : 0;
}

// The D/H steps pass the whole situation with its origin digit, such as "020", not the two-digit
// CST. An unknown code gives an empty text, which then replaces the one in the grid.
QString TCalculoItensNota::MemoAdicionalCst(const QString& cst)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT MEMOADIC FROM CodigoST WHERE dsSituacaoTributaria = :CST"))
        .bind(QStringLiteral(":CST"), cst)
        .exec();
    return q.next() ? q.texto(QStringLiteral("MEMOADIC")) : QString();
}

QStringList TCalculoItensNota::codigosSituacao()
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT DISTINCT dsSituacaoTributaria FROM CodigoST ORDER BY dsSituacaoTributaria")).exec();
    QStringList codigos;
    while (q.next()) codigos << q.texto(QStringLiteral("dsSituacaoTributaria"));
    return codigos;
}

// Appends the order's memo to EdtObs1 without removing earlier lines, so a second call for the
// same order adds the memo again.
void TCalculoItensNota::CarregaComplementoPedido()
{
    // An empty or invalid order number becomes 0, and both queries still run with it.
    const int pedido = NumeroPedido.trimmed().toInt();
    Consulta q(DModulo->Conexao);
    // The complement row leads and the memo is joined to it, so an order with a complement but no
    // memo still fills the transport boxes.
    q.sql(QStringLiteral("SELECT C.DSESPECIE, C.DSMARCA, C.NRVOLUME, C.NRNUMERO, M.DSMEMO"
                         " FROM COMPLEMENTOORCAMENTO C LEFT JOIN MemoOrcamento M ON M.nrOrcamento = C.NRORCAMENTO"
                         " WHERE C.NRORCAMENTO = :PEDIDO1 OR M.nrOrcamento = :PEDIDO2"))
        .bind(QStringLiteral(":PEDIDO1"), pedido)
        .bind(QStringLiteral(":PEDIDO2"), pedido)
        .exec();
    // One row is used. When there is none, the transport boxes keep their previous texts.
    if (q.next()) {
        EdtEspecieNota = q.texto(QStringLiteral("DSESPECIE"));
        EdtMarcaNota = q.texto(QStringLiteral("DSMARCA"));
        EdtQtdNota = q.texto(QStringLiteral("NRVOLUME"));
        EdtNumeroNota = q.texto(QStringLiteral("NRNUMERO"));
        const QString memo = q.texto(QStringLiteral("DSMEMO"));
        // The pair \r\n comes first in the pattern so that it counts as one break; matched singly,
        // it would leave an empty entry between two lines.
        if (!memo.isEmpty()) EdtObs1 << memo.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    }
    Consulta p(DModulo->Conexao);
    p.sql(QStringLiteral("SELECT NRORCAMENTO FROM PARCELAORCAMENTO WHERE NRORCAMENTO = :PEDIDO"))
        .bind(QStringLiteral(":PEDIDO"), pedido);
    // Assigned on each call, whether or not a complement was found, so the answer for a previous
    // order does not linger.
    TemParcelas = !p.exec().vazia();
}
