/*
 * Writes the SQL that stores a product and binds its values, for the product insert, the two kinds
 * of update and the replication queue row. One table, kColunasGravadas, says for each column which
 * statements use it and how its value is taken from the product. A caller gets the names from
 * colunas, passes them to insercao or alteracao for the text, and then calls liga for each column.
 * The Escrita given to liga must describe the same statement, because some values depend on it.
 */
#include "domain/GravacaoProduto.h"

#include "core/RelogioEstacao.h"
#include "platform/Consulta.h"

#include <QVariant>
#include <stdexcept>

namespace {

using EscritaDoProduto = GravacaoProduto::Escrita;

// The code of a row the product points to; NULL when it points to none (a
// pizzeria's product often has no supplier or maker).
template <class T>
QVariant codigoApontado(const std::shared_ptr<T>& apontado)
{
    // A QVariant made from a type alone is null but still knows it is an integer, so the bind
    // carries the column's type.
    return apontado ? QVariant(apontado->codigo) : QVariant(QMetaType::fromType<int>());
}

// The flag is separate from the text so that a unit present with empty text is not mistaken for a
// missing one. Both arguments are evaluated before the call, so the caller has to guard its own
// pointer access.
QVariant textoOuNulo(bool tem, const QString& texto)
{
    return tem ? QVariant(texto) : QVariant(QMetaType::fromType<QString>());
}

// dsOcultarLote travels as text in the product and is a number in its column.
QVariant inteiroDoTexto(const QString& texto)
{
    // " 3 " gives the number 3, blank text gives NULL, and "S" is passed on unchanged as text.
    if (texto.trimmed().isEmpty()) return QVariant(QMetaType::fromType<int>());
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? QVariant(n) : QVariant(texto);  // anything else: the database decides
}

// The insert writes the shelf life as it is; the updates and the queue row
// send one below 1 as NULL, which an update turns into "keep the stored one".
QVariant diasDeValidade(const TDOMProduto& p, const EscritaDoProduto& e)
{
    // uso is compared as a whole, so it has to name a single use here, not a combination of bits.
    if (e.uso != GravacaoProduto::Insercao && p.nrDiasValidade < 1) return QVariant(QMetaType::fromType<int>());
    return p.nrDiasValidade;
}

// An empty descriptive text keeps the stored one on update.
QVariant especificacaoGravada(const TDOMProduto& p, const EscritaDoProduto& e)
{
    if (e.uso != GravacaoProduto::Insercao && p.especificacao.isEmpty())
        return QVariant(QMetaType::fromType<QString>());
    return p.especificacao;
}

// True only for an insert made by a branch import: the two stock quantities and the average cost
// then start at 0. An update with the same flag still writes the product's own figures.
bool zeradoNaImportacao(const EscritaDoProduto& e)
{
    return e.uso == GravacaoProduto::Insercao && e.importacaoFilial;
}
// The queue row has no column for the new prices, so on a repricing they travel in VLPRECO and
// VLATACADO. With vlPreco 10 and vlPrecoNovo 12 the queue row gets 12, while Produto gets 10 and
// 12 in their own columns.
bool precoRemarcado(const EscritaDoProduto& e) { return e.uso == GravacaoProduto::Replicacao && e.remarcacao; }

// One column of the table: its name, the statements it takes part in as a bit mask, and the
// function that binds its value. liga is a plain function pointer, so it can hold only a lambda
// without captures.
struct ColunaGravada {
    const char* nome;
    unsigned usos;
    bool mantemGuardado;  // a NULL value keeps the stored one on update
    void (*liga)(Consulta&, const QString&, const TDOMProduto&, const EscritaDoProduto&);
};

// The statements a column is in: the Produto insert, both Produto updates,
// only the full update, the replication queue row.
constexpr unsigned kGravaI = GravacaoProduto::Insercao, kGravaU = GravacaoProduto::Alteracao,
                   kGravaF = GravacaoProduto::AlteracaoCompleta, kGravaS = GravacaoProduto::Replicacao;

// Wraps an expression over p and e in a lambda, so it is evaluated at each bind and not when the
// table is built; the registration date depends on that. The void casts quiet the warnings for
// expressions that use only one of the two. A comma in the expression must be inside parentheses,
// or the preprocessor takes it for a second argument.
#define GRAVA(expr)                                                                     \
    [](Consulta& q, const QString& m, const TDOMProduto& p, const EscritaDoProduto& e) { \
        (void)p;                                                                        \
        (void)e;                                                                        \
        q.bind(m, expr);                                                                \
    }

// In the order of the Produto insert.
const ColunaGravada kColunasGravadas[] = {
    {"CDPRODUTO", kGravaI | kGravaS, false, GRAVA(e.codigo)},
    {"NMPRODUTO", kGravaI | kGravaU | kGravaS, false, GRAVA(p.descricao)},
    {"DSPRODUTONOTA", kGravaI | kGravaU | kGravaS, false, GRAVA(p.descricaoNota)},
    {"NRQTDREAL", kGravaI | kGravaF, false, GRAVA(zeradoNaImportacao(e) ? 0.0 : p.nrQtdReal)},
    {"DSATIVO", kGravaI | kGravaU | kGravaS, false, GRAVA(p.dsAtivo ? QStringLiteral("S") : QStringLiteral("N"))},
    {"NRQTDCONTAB", kGravaI | kGravaF, false, GRAVA(zeradoNaImportacao(e) ? 0.0 : p.nrQtdContab)},
    {"DSREFERENCIA", kGravaI | kGravaU | kGravaS, false, GRAVA(p.referenciaFabrica)},
    {"CDCODIGODIC", kGravaI | kGravaU | kGravaS, false, GRAVA(p.referenciaInterna)},
    {"CDFABRICANTE", kGravaI | kGravaU | kGravaS, false, GRAVA(p.codigoBarras)},
    {"DSUNIDADE", kGravaI | kGravaU | kGravaS, false,
     GRAVA(textoOuNulo(bool(p.unidade), p.unidade ? p.unidade->unidade : QString()))},
    {"DSPRATELEIRA", kGravaI | kGravaF | kGravaS, false, GRAVA(p.prateleira)},
    {"VLPRECO", kGravaI | kGravaU | kGravaS, false, GRAVA(precoRemarcado(e) ? p.vlPrecoNovo : p.vlPreco)},
    {"VLPRECONOVO", kGravaI | kGravaU, false, GRAVA(p.vlPrecoNovo)},
    {"VLATACADO", kGravaI | kGravaU | kGravaS, false, GRAVA(precoRemarcado(e) ? p.vlAtacadoNovo : p.vlAtacado)},
    {"VLATACADONOVO", kGravaI | kGravaU, false, GRAVA(p.vlAtacadoNovo)},
    {"NRMARKUP_A", kGravaI | kGravaF, false, GRAVA(p.ValorMarkupA)},
    {"NRMARKUP_V", kGravaI | kGravaF, false, GRAVA(p.ValorMarkupV)},
    {"VLCOMPRA", kGravaI | kGravaU | kGravaS, false, GRAVA(p.vlCompra)},
    {"NRCUSTOFINAL_A", kGravaI | kGravaF, false, GRAVA(p.nrCustoFinal_a)},
    {"NRCUSTOFINAL_V", kGravaI | kGravaF, false, GRAVA(p.nrCustoFinal_v)},
    {"NRCUSTOFINAL_A_ANTES", kGravaI | kGravaF, false, GRAVA(p.nrCustoFinal_A_Antes)},
    {"NRCUSTOFINAL_V_ANTES", kGravaI | kGravaF, false, GRAVA(p.nrCustoFinal_V_Antes)},
    {"MARGTEORICA", kGravaI | kGravaF, false, GRAVA(p.margTeorica)},
    {"DSESPECIFICACAO", kGravaI | kGravaU, true, GRAVA(especificacaoGravada(p, e))},
    {"NRCUSTOAQUISICAO", kGravaI | kGravaF, false, GRAVA(p.nrCustoAquisicao)},
    {"NRCUSTOFIXO", kGravaI | kGravaF, false, GRAVA(p.nrCustoFixo)},
    {"NRICMS", kGravaI | kGravaF, false, GRAVA(p.nrIcms)},
    {"NROUTROSIMPOSTOS", kGravaI | kGravaF, false, GRAVA(p.nrOutrosImpostos)},
    {"DSMERCOSUL", kGravaI | kGravaU | kGravaS, false,
     GRAVA(textoOuNulo(bool(p.ncm), p.ncm ? p.ncm->ncm : QString()))},
    {"CDCLASSIFICACAOFISCAL", kGravaI | kGravaU | kGravaS, false, GRAVA(codigoApontado(p.ncm))},
    {"DSSITUACAOTRIBUTARIA", kGravaI | kGravaU | kGravaS, false, GRAVA(p.cst)},
    {"DSCODTRIBUTACAO", kGravaI | kGravaF | kGravaS, false, GRAVA(p.dsSituacaoTributaria)},
    {"NRMARGEM", kGravaI | kGravaF, false, GRAVA(p.nrMargem)},
    {"NRMARGEMATACADO", kGravaI | kGravaF, false, GRAVA(p.nrMargemAtacado)},
    {"MVAST", kGravaI | kGravaF, false, GRAVA(p.MVAST)},
    {"MVASTRET", kGravaI | kGravaF, false, GRAVA(p.MVASTRET)},
    {"FLAGMVAST", kGravaI | kGravaF, false, GRAVA(p.FlagMVAST)},
    {"NRREDICMSCOMPRA", kGravaI | kGravaF, false, GRAVA(p.nrRedIcmsCompra)},
    {"DTCOMPRA", kGravaI | kGravaF, false, GRAVA(p.dtCompra)},
    // the workstation's date, as every product inserted here has always had
    {"DTCADASTRO", kGravaI, false, GRAVA(QDateTime(RelogioEstacao::agora().date(), QTime(0, 0)))},
    {"NRIPI", kGravaI | kGravaF, false, GRAVA(p.nrIPI)},
    {"NRICMSSUB", kGravaI | kGravaF, false, GRAVA(p.nrIcmsSub)},
    {"DSCFOPD", kGravaI | kGravaF | kGravaS, false, GRAVA(p.dsCFOPD)},
    {"DSCFOPF", kGravaI | kGravaF | kGravaS, false, GRAVA(p.dsCFOPF)},
    {"DSCFOPENTD", kGravaI | kGravaF | kGravaS, false, GRAVA(p.dsCFOPEntD)},
    {"DSCFOPENTF", kGravaI | kGravaF | kGravaS, false, GRAVA(p.dsCFOPEntF)},
    {"NRFRETE", kGravaI | kGravaF, false, GRAVA(p.nrFrete)},
    {"NRQTDMINIMA", kGravaI | kGravaF, false, GRAVA(p.nrQtdMinima)},
    {"NRQTDMAXIMA", kGravaI | kGravaF, false, GRAVA(p.nrQtdMaxima)},
    {"NRPESO", kGravaI | kGravaF | kGravaS, false, GRAVA(p.nrPeso)},
    {"NRPESOBRUTO", kGravaI | kGravaF | kGravaS, false, GRAVA(p.nrPesoBruto)},
    {"DSEMBALAGEM", kGravaI | kGravaF | kGravaS, false, GRAVA(p.dsEmbalagem)},
    {"VLCUSTOMEDIO", kGravaI | kGravaF, false, GRAVA(zeradoNaImportacao(e) ? 0.0 : p.vlCustoMedio)},
    {"DISTRED", kGravaI | kGravaF, false, GRAVA(p.DISTRED)},
    {"CDGRUPO", kGravaI | kGravaU | kGravaS, false, GRAVA(codigoApontado(p.Grupo))},
    {"CDSUBGRUPO", kGravaI | kGravaU | kGravaS, false, GRAVA(codigoApontado(p.Subgrupo))},
    {"CDPESSOA", kGravaI | kGravaU | kGravaS, false, GRAVA(codigoApontado(p.Fornecedor))},
    {"CDPESSOA_1", kGravaI | kGravaU | kGravaS, false, GRAVA(codigoApontado(p.Fabricante))},
    {"VLCUSTOAVULSO", kGravaI | kGravaF, false, GRAVA(p.vlCustoAvulso)},
    {"NRMARGEM_V_ANTES", kGravaI | kGravaF, false, GRAVA(p.nrMargem_V_Antes)},
    {"NRMARGEM_A_ANTES", kGravaI | kGravaF, false, GRAVA(p.nrMargem_A_Antes)},
    {"VLCOMPRA_ANTES", kGravaI | kGravaF, false, GRAVA(p.vlCompra_Antes)},
    {"NRMARKUP_V_ANTES", kGravaI | kGravaF, false, GRAVA(p.nrMarkup_V_Antes)},
    {"NRMARKUP_A_ANTES", kGravaI | kGravaF, false, GRAVA(p.nrMarkup_A_Antes)},
    // in Produto DSPROMOCAO is the wholesale promotion flag, DSPROMOCAOVAREJO the retail one
    {"DSPROMOCAO", kGravaI | kGravaF, false, GRAVA(p.dsPromocaoAtacado)},
    {"DSPROMOCAOVAREJO", kGravaI | kGravaF, false, GRAVA(p.dsPromocao)},
    {"DSOCULTARLOTE", kGravaI | kGravaF | kGravaS, false, GRAVA(inteiroDoTexto(p.dsOcultarLote))},
    {"NRDIASVALIDADE", kGravaI | kGravaU | kGravaS, true, GRAVA(diasDeValidade(p, e))},
    {"DSCAMINHO", kGravaS, false, GRAVA(p.dsCaminho)},
    {"DSTIPO_ITEM", kGravaS, false, GRAVA(p.dsTIPO_ITEM)},
};

#undef GRAVA

// Searches without regard to case and returns a reference into the constant table, which stays
// valid. A name not in the table throws, so a mistyped column stops the write.
const ColunaGravada& colunaGravada(const QString& nome)
{
    for (const ColunaGravada& c : kColunasGravadas)
        if (nome.compare(QLatin1String(c.nome), Qt::CaseInsensitive) == 0) return c;
    throw std::logic_error("Coluna de produto desconhecida: " + nome.toStdString());
}

// Statement text and binding both get their marker here, which keeps them equal whatever case the
// caller uses: "cdProduto" gives :CDPRODUTO in both.
QString marcaDaColuna(const QString& coluna) { return QLatin1Char(':') + coluna.toUpper(); }

}  // namespace

// A column is taken when it shares at least one bit with usos, so the full update needs Alteracao
// and AlteracaoCompleta together. Alteracao alone leaves out NRQTDREAL, for example. The result
// keeps the table's order.
QStringList GravacaoProduto::colunas(unsigned usos)
{
    QStringList r;
    for (const ColunaGravada& c : kColunasGravadas)
        if (c.usos & usos) r << QLatin1String(c.nome);
    return r;
}

// The columns cdProduto and nmProduto give "(cdProduto, nmProduto) VALUES (:CDPRODUTO,
// :NMPRODUTO)". Names are not checked here; an unknown one is noticed when liga looks it up. The
// list must not be empty.
QString GravacaoProduto::insercao(const QString& tabela, const QStringList& colunas)
{
    QStringList marcas;
    for (const QString& c : colunas) marcas << marcaDaColuna(c);
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(tabela, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
}

QString GravacaoProduto::alteracao(const QString& tabela, const QStringList& colunas)
{
    QStringList atribuicoes;
    for (const QString& c : colunas) {
        const QString marca = marcaDaColuna(c);
        // A product with nrDiasValidade 0 binds NULL through diasDeValidade, so COALESCE falls
        // back on the column itself and a stored 30 stays 30. Other columns take a NULL as it is,
        // which is how a removed supplier is cleared.
        atribuicoes << (colunaGravada(c).mantemGuardado
                            ? QStringLiteral("%1 = COALESCE(%2, %1)").arg(c, marca)
                            : QStringLiteral("%1 = %2").arg(c, marca));
    }
    // The key is not among the columns that colunas gives for an update, so the caller has to bind
    // CDPRODUTO through liga as well; its value is e.codigo.
    return QStringLiteral("UPDATE %1 SET %2 WHERE cdProduto = :CDPRODUTO")
        .arg(tabela, atribuicoes.join(QStringLiteral(", ")));
}

// Binds one column and nothing more. It has to be called for every marker in the statement, with
// the same e each time, so that the values agree with each other.
void GravacaoProduto::liga(Consulta& q, const QString& coluna, const TDOMProduto& p, const EscritaDoProduto& e)
{
    colunaGravada(coluna).liga(q, marcaDaColuna(coluna), p, e);
}
