#include "domain/GravacaoProduto.h"

#include "core/RelogioEstacao.h"
#include "platform/Consulta.h"

#include <QVariant>
#include <stdexcept>

namespace {

using namespace GravacaoProduto;

// The code of a row the product points to; NULL when it points to none (a
// pizzeria's product often has no supplier or maker).
template <class T>
QVariant codigoApontado(const std::shared_ptr<T>& apontado)
{
    return apontado ? QVariant(apontado->codigo) : QVariant(QMetaType::fromType<int>());
}

QVariant textoOuNulo(bool tem, const QString& texto)
{
    return tem ? QVariant(texto) : QVariant(QMetaType::fromType<QString>());
}

// dsOcultarLote travels as text in the product and is a number in its column.
QVariant inteiroDoTexto(const QString& texto)
{
    if (texto.trimmed().isEmpty()) return QVariant(QMetaType::fromType<int>());
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? QVariant(n) : QVariant(texto);  // anything else: the database decides
}

// The insert writes the shelf life as it is; the updates and the queue row
// send one below 1 as NULL, which an update turns into "keep the stored one".
QVariant diasDeValidade(const TDOMProduto& p, const Escrita& e)
{
    if (e.uso != Insercao && p.nrDiasValidade < 1) return QVariant(QMetaType::fromType<int>());
    return p.nrDiasValidade;
}

// An empty specification keeps the stored one on update.
QVariant especificacaoGravada(const TDOMProduto& p, const Escrita& e)
{
    if (e.uso != Insercao && p.especificacao.isEmpty()) return QVariant(QMetaType::fromType<QString>());
    return p.especificacao;
}

bool zeradoNaImportacao(const Escrita& e) { return e.uso == Insercao && e.importacaoFilial; }
bool precoRemarcado(const Escrita& e) { return e.uso == Replicacao && e.remarcacao; }

struct ColunaGravada {
    const char* nome;
    unsigned usos;
    bool mantemGuardado;  // a NULL value keeps the stored one on update
    void (*liga)(Consulta&, const QString&, const TDOMProduto&, const Escrita&);
};

constexpr unsigned I = Insercao, U = Alteracao, F = AlteracaoCompleta, S = Replicacao;

#define GRAVA(expr)                                                                  \
    [](Consulta& q, const QString& m, const TDOMProduto& p, const Escrita& e) {      \
        (void)p;                                                                     \
        (void)e;                                                                     \
        q.bind(m, expr);                                                             \
    }

// In the order of the Produto insert.
const ColunaGravada kColunasGravadas[] = {
    {"CDPRODUTO", I | S, false, GRAVA(e.codigo)},
    {"NMPRODUTO", I | U | S, false, GRAVA(p.descricao)},
    {"DSPRODUTONOTA", I | U | S, false, GRAVA(p.descricaoNota)},
    {"NRQTDREAL", I | F, false, GRAVA(zeradoNaImportacao(e) ? 0.0 : p.nrQtdReal)},
    {"DSATIVO", I | U | S, false, GRAVA(p.dsAtivo ? QStringLiteral("S") : QStringLiteral("N"))},
    {"NRQTDCONTAB", I | F, false, GRAVA(zeradoNaImportacao(e) ? 0.0 : p.nrQtdContab)},
    {"DSREFERENCIA", I | U | S, false, GRAVA(p.referenciaFabrica)},
    {"CDCODIGODIC", I | U | S, false, GRAVA(p.referenciaInterna)},
    {"CDFABRICANTE", I | U | S, false, GRAVA(p.codigoBarras)},
    {"DSUNIDADE", I | U | S, false, GRAVA(textoOuNulo(bool(p.unidade), p.unidade ? p.unidade->unidade : QString()))},
    {"DSPRATELEIRA", I | F | S, false, GRAVA(p.prateleira)},
    {"VLPRECO", I | U | S, false, GRAVA(precoRemarcado(e) ? p.vlPrecoNovo : p.vlPreco)},
    {"VLPRECONOVO", I | U, false, GRAVA(p.vlPrecoNovo)},
    {"VLATACADO", I | U | S, false, GRAVA(precoRemarcado(e) ? p.vlAtacadoNovo : p.vlAtacado)},
    {"VLATACADONOVO", I | U, false, GRAVA(p.vlAtacadoNovo)},
    {"NRMARKUP_A", I | F, false, GRAVA(p.ValorMarkupA)},
    {"NRMARKUP_V", I | F, false, GRAVA(p.ValorMarkupV)},
    {"VLCOMPRA", I | U | S, false, GRAVA(p.vlCompra)},
    {"NRCUSTOFINAL_A", I | F, false, GRAVA(p.nrCustoFinal_a)},
    {"NRCUSTOFINAL_V", I | F, false, GRAVA(p.nrCustoFinal_v)},
    {"NRCUSTOFINAL_A_ANTES", I | F, false, GRAVA(p.nrCustoFinal_A_Antes)},
    {"NRCUSTOFINAL_V_ANTES", I | F, false, GRAVA(p.nrCustoFinal_V_Antes)},
    {"MARGTEORICA", I | F, false, GRAVA(p.margTeorica)},
    {"DSESPECIFICACAO", I | U, true, GRAVA(especificacaoGravada(p, e))},
    {"NRCUSTOAQUISICAO", I | F, false, GRAVA(p.nrCustoAquisicao)},
    {"NRCUSTOFIXO", I | F, false, GRAVA(p.nrCustoFixo)},
    {"NRICMS", I | F, false, GRAVA(p.nrIcms)},
    {"NROUTROSIMPOSTOS", I | F, false, GRAVA(p.nrOutrosImpostos)},
    {"DSMERCOSUL", I | U | S, false, GRAVA(textoOuNulo(bool(p.ncm), p.ncm ? p.ncm->ncm : QString()))},
    {"CDCLASSIFICACAOFISCAL", I | U | S, false, GRAVA(codigoApontado(p.ncm))},
    {"DSSITUACAOTRIBUTARIA", I | U | S, false, GRAVA(p.cst)},
    {"DSCODTRIBUTACAO", I | F | S, false, GRAVA(p.dsSituacaoTributaria)},
    {"NRMARGEM", I | F, false, GRAVA(p.nrMargem)},
    {"NRMARGEMATACADO", I | F, false, GRAVA(p.nrMargemAtacado)},
    {"MVAST", I | F, false, GRAVA(p.MVAST)},
    {"MVASTRET", I | F, false, GRAVA(p.MVASTRET)},
    {"FLAGMVAST", I | F, false, GRAVA(p.FlagMVAST)},
    {"NRREDICMSCOMPRA", I | F, false, GRAVA(p.nrRedIcmsCompra)},
    {"DTCOMPRA", I | F, false, GRAVA(p.dtCompra)},
    // the workstation's date, as every product inserted here has always had
    {"DTCADASTRO", I, false, GRAVA(QDateTime(RelogioEstacao::agora().date(), QTime(0, 0)))},
    {"NRIPI", I | F, false, GRAVA(p.nrIPI)},
    {"NRICMSSUB", I | F, false, GRAVA(p.nrIcmsSub)},
    {"DSCFOPD", I | F | S, false, GRAVA(p.dsCFOPD)},
    {"DSCFOPF", I | F | S, false, GRAVA(p.dsCFOPF)},
    {"DSCFOPENTD", I | F | S, false, GRAVA(p.dsCFOPEntD)},
    {"DSCFOPENTF", I | F | S, false, GRAVA(p.dsCFOPEntF)},
    {"NRFRETE", I | F, false, GRAVA(p.nrFrete)},
    {"NRQTDMINIMA", I | F, false, GRAVA(p.nrQtdMinima)},
    {"NRQTDMAXIMA", I | F, false, GRAVA(p.nrQtdMaxima)},
    {"NRPESO", I | F | S, false, GRAVA(p.nrPeso)},
    {"NRPESOBRUTO", I | F | S, false, GRAVA(p.nrPesoBruto)},
    {"DSEMBALAGEM", I | F | S, false, GRAVA(p.dsEmbalagem)},
    {"VLCUSTOMEDIO", I | F, false, GRAVA(zeradoNaImportacao(e) ? 0.0 : p.vlCustoMedio)},
    {"DISTRED", I | F, false, GRAVA(p.DISTRED)},
    {"CDGRUPO", I | U | S, false, GRAVA(codigoApontado(p.Grupo))},
    {"CDSUBGRUPO", I | U | S, false, GRAVA(codigoApontado(p.Subgrupo))},
    {"CDPESSOA", I | U | S, false, GRAVA(codigoApontado(p.Fornecedor))},
    {"CDPESSOA_1", I | U | S, false, GRAVA(codigoApontado(p.Fabricante))},
    {"VLCUSTOAVULSO", I | F, false, GRAVA(p.vlCustoAvulso)},
    {"NRMARGEM_V_ANTES", I | F, false, GRAVA(p.nrMargem_V_Antes)},
    {"NRMARGEM_A_ANTES", I | F, false, GRAVA(p.nrMargem_A_Antes)},
    {"VLCOMPRA_ANTES", I | F, false, GRAVA(p.vlCompra_Antes)},
    {"NRMARKUP_V_ANTES", I | F, false, GRAVA(p.nrMarkup_V_Antes)},
    {"NRMARKUP_A_ANTES", I | F, false, GRAVA(p.nrMarkup_A_Antes)},
    // in Produto DSPROMOCAO is the wholesale promotion flag, DSPROMOCAOVAREJO the retail one
    {"DSPROMOCAO", I | F, false, GRAVA(p.dsPromocaoAtacado)},
    {"DSPROMOCAOVAREJO", I | F, false, GRAVA(p.dsPromocao)},
    {"DSOCULTARLOTE", I | F | S, false, GRAVA(inteiroDoTexto(p.dsOcultarLote))},
    {"NRDIASVALIDADE", I | U | S, true, GRAVA(diasDeValidade(p, e))},
    {"DSCAMINHO", S, false, GRAVA(p.dsCaminho)},
    {"DSTIPO_ITEM", S, false, GRAVA(p.dsTIPO_ITEM)},
};

#undef GRAVA

const ColunaGravada& colunaGravada(const QString& nome)
{
    for (const ColunaGravada& c : kColunasGravadas)
        if (nome.compare(QLatin1String(c.nome), Qt::CaseInsensitive) == 0) return c;
    throw std::logic_error("Coluna de produto desconhecida: " + nome.toStdString());
}

QString marcaDaColuna(const QString& coluna) { return QLatin1Char(':') + coluna.toUpper(); }

}  // namespace

QStringList GravacaoProduto::colunas(unsigned usos)
{
    QStringList r;
    for (const ColunaGravada& c : kColunasGravadas)
        if (c.usos & usos) r << QLatin1String(c.nome);
    return r;
}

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
        atribuicoes << (colunaGravada(c).mantemGuardado
                            ? QStringLiteral("%1 = COALESCE(%2, %1)").arg(c, marca)
                            : QStringLiteral("%1 = %2").arg(c, marca));
    }
    return QStringLiteral("UPDATE %1 SET %2 WHERE cdProduto = :CDPRODUTO")
        .arg(tabela, atribuicoes.join(QStringLiteral(", ")));
}

void GravacaoProduto::liga(Consulta& q, const QString& coluna, const TDOMProduto& p, const Escrita& e)
{
    colunaGravada(coluna).liga(q, marcaDaColuna(coluna), p, e);
}
