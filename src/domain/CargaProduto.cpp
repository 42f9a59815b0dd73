#include "domain/CargaProduto.h"

#include "core/DataModulo.h"
#include "core/RegistroErros.h"
#include "domain/NEGAliquota.h"
#include "domain/NEGFabricante.h"
#include "domain/NEGFornecedor.h"
#include "domain/NEGGrupo.h"
#include "domain/NEGLoja.h"
#include "domain/NEGNcm.h"
#include "domain/NEGSubGrupo.h"
#include "domain/NEGUnidade.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/Transacao.h"

#include <QSqlRecord>
#include <QStringList>
#include <algorithm>

namespace {

// One reader per kind of property, so that each column below is read into
// its property whatever type the property has.
void le(QString& campo, const QVariant& v) { campo = v.isNull() ? QString() : v.toString(); }
void le(double& campo, const QVariant& v) { campo = v.toDouble(); }
void le(int& campo, const QVariant& v) { campo = v.toInt(); }
void le(bool& campo, const QVariant& v) { campo = Consulta::bitDe(v); }
void le(Moeda& campo, const QVariant& v)
{
    try {
        campo = Moeda::deVariant(v);
    } catch (const Erro&) {
        // SQLite hands a tiny REAL back in exponent form ("1.0e-05")
        campo = Moeda::deDouble(v.toDouble());
    }
}
void le(QDate& campo, const QVariant& v) { campo = Datas::dataDoBanco(v); }
void le(QDateTime& campo, const QVariant& v) { campo = Datas::dataHoraDoBanco(v); }

struct Campo {
    const char* sql;
    void (*preenche)(TDOMProduto&, const QVariant&);
};

#define CAMPO(expr, membro) {expr, [](TDOMProduto& p, const QVariant& v) { le(p.membro, v); }}

// The product row as the whole product carries it, in the order the columns
// are selected. Promotion columns come from ItePromocao (I); the effective
// ICMS rate of the sale from the product's rate (A).
const Campo kCampos[] = {
    CAMPO("P.nmProduto", descricao),
    CAMPO("P.dsProdutoNota", descricaoNota),
    CAMPO("P.nrQtdReal", nrQtdReal),
    CAMPO("P.nrQtdContab", nrQtdContab),
    {"P.dsAtivo", [](TDOMProduto& p, const QVariant& v) { p.dsAtivo = v.toString() == u"S"; }},
    CAMPO("P.vlPreco", vlPreco),
    CAMPO("P.vlPrecoNovo", vlPrecoNovo),
    CAMPO("P.dsCaminho", dsCaminho),
    CAMPO("P.vlAtacado", vlAtacado),
    CAMPO("P.vlAtacadoNovo", vlAtacadoNovo),
    CAMPO("P.cdFabricante", codigoBarras),
    CAMPO("P.cEAN", cEAN),
    {"P.tipoComposicao",
     [](TDOMProduto& p, const QVariant& v) {
         const int t = v.toInt();
         p.tipoComposicao = (t == 1 || t == 2) ? TTipoComposicaoProduto(t) : TTipoComposicaoProduto::simples;
     }},
    CAMPO("P.dsReferencia", referenciaFabrica),
    CAMPO("P.cdCodigoDic", referenciaInterna),
    CAMPO("P.dsEspecificacao", especificacao),
    CAMPO("P.nrMarkup_A", ValorMarkupA),
    CAMPO("P.dsPrateleira", prateleira),
    CAMPO("P.nrMarkup_V", ValorMarkupV),
    CAMPO("P.vlCompra", ValorCompra),
    CAMPO("P.nrCustoFinal_a", nrCustoFinal_a),
    CAMPO("P.nrCustoFinal_v", nrCustoFinal_v),
    CAMPO("P.nrCustoFinal_A_Antes", nrCustoFinal_A_Antes),
    CAMPO("P.nrCustoFinal_V_Antes", nrCustoFinal_V_Antes),
    CAMPO("P.margTeorica", margTeorica),
    CAMPO("P.dsTIPO_ITEM", dsTIPO_ITEM),
    CAMPO("P.vlCompra", vlCompra),
    CAMPO("P.nrCustoAquisicao", nrCustoAquisicao),
    CAMPO("P.NrCustoFixo", nrCustoFixo),
    CAMPO("P.nrIcms", nrIcms),
    // 100.0: SQLite keeps whole percentages as integers and would divide them as such
    CAMPO("A.vlValor - ((A.vlValor * A.nrReducao) / 100.0)", nrIcmsVenda),
    CAMPO("P.dsCodTributacao", dsSituacaoTributaria),
    CAMPO("P.NrOutrosImpostos", nrOutrosImpostos),
    CAMPO("P.dsSituacaoTributaria", cst),
    CAMPO("P.nrMargem", nrMargem),
    CAMPO("P.nrMargemAtacado", nrMargemAtacado),
    CAMPO("P.FlagMVAST", FlagMVAST),
    CAMPO("P.MVASTRET", MVASTRET),
    CAMPO("P.MVAST", MVAST),
    CAMPO("P.nrRedIcmsCompra", nrRedIcmsCompra),
    CAMPO("P.dtCompra", dtCompra),
    CAMPO("P.dtCadastro", dtCadastro),
    CAMPO("P.nrIPI", nrIPI),
    CAMPO("P.nrIcmsSub", nrIcmsSub),
    CAMPO("P.dsCFOPD", dsCFOPD),
    CAMPO("P.dsCFOPF", dsCFOPF),
    CAMPO("P.dsCFOPEntD", dsCFOPEntD),
    CAMPO("P.dsCFOPEntF", dsCFOPEntF),
    CAMPO("P.nrFrete", nrFrete),
    CAMPO("P.nrQtdMinima", nrQtdMinima),
    CAMPO("P.nrQtdMaxima", nrQtdMaxima),
    CAMPO("P.nrPeso", nrPeso),
    CAMPO("P.nrPesoBruto", nrPesoBruto),
    CAMPO("P.dsEmbalagem", dsEmbalagem),
    CAMPO("P.vlCustoMedio", vlCustoMedio),
    CAMPO("P.cdClassificacaoFiscal", cdClassificacaoFiscal),
    CAMPO("P.DISTRED", DISTRED),
    CAMPO("P.vlCustoAvulso", vlCustoAvulso),
    CAMPO("P.nrMargem_V_Antes", nrMargem_V_Antes),
    CAMPO("P.nrMargem_A_Antes", nrMargem_A_Antes),
    CAMPO("P.vlCompra_Antes", vlCompra_Antes),
    CAMPO("P.nrMarkup_V_Antes", nrMarkup_V_Antes),
    CAMPO("P.nrMarkup_A_Antes", nrMarkup_A_Antes),
    CAMPO("I.dsPromocao", dsPromocao),
    CAMPO("I.dsPromocaoAtacado", dsPromocaoAtacado),
    // kept as text by other programs of the shop: anything but a whole number is 0
    {"P.nrDiasValidade",
     [](TDOMProduto& p, const QVariant& v) {
         bool ok = false;
         const int dias = v.toString().trimmed().toInt(&ok);
         p.nrDiasValidade = ok ? dias : 0;
     }},
    CAMPO("I.vlPreco", PrecoPromocao),
    CAMPO("I.vlAtacado", AtacadoPromocao),
    CAMPO("P.dsOcultarLote", dsOcultarLote),
    CAMPO("I.dtInicio", dtInicioPromocao),
    CAMPO("I.dtInicioAtacado", dtInicioPromocaoAtacado),
    CAMPO("I.dtFim", dtFimPromocao),
    CAMPO("I.dtFimAtacado", dtFimPromocaoAtacado),
    CAMPO("P.impressoraComanda", impressoraComanda),
    CAMPO("P.codPedidoOnline", codPedidoOnline),
    CAMPO("P.nrQtdAtacarejo", nrQtdAtacarejo),
    CAMPO("P.PesoVariado", PesoVariado),
    CAMPO("P.cdProduto", cdProduto),
};

#undef CAMPO

constexpr int kNumCampos = int(sizeof kCampos / sizeof kCampos[0]);

// The codes of the rows a product points to, selected after the fields.
const char* const kChaves[] = {"P.dsUnidade", "P.cdClassificacaoFiscal", "P.cdGrupo", "P.cdSubGrupo",
                               "P.cdPessoa_1", "P.cdPessoa",             "P.dsCodTributacao", "P.cdIPI"};
enum Chave { kUnidade, kNcm, kGrupo, kSubGrupo, kFabricante, kFornecedor, kAliquota, kAliquotaIPI, kNumChaves };

// A statement of many bound codes is cut at this many, well within what
// either engine takes.
constexpr int kLoteFormulas = 400;

}  // namespace

struct CargaProduto::Chaves {
    QVariant v[kNumChaves];
    // The code as a cache key; a NULL or blank code is no code at all.
    QString texto(Chave c) const { return v[c].isNull() ? QString() : v[c].toString().trimmed().toUpper(); }
};

CargaProduto::CargaProduto(const QString& origem) : m_origem(origem) {}

QString CargaProduto::select(const QString& colunasExtras)
{
    QStringList colunas;
    for (const Campo& c : kCampos) colunas << QLatin1String(c.sql);
    for (const char* c : kChaves) colunas << QLatin1String(c);
    if (!colunasExtras.isEmpty()) colunas << colunasExtras;
    // Codes of tax rates compare without regard to case, as their lookups do.
    return QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", "))
           + QStringLiteral(" FROM Produto P "
                            "INNER JOIN Aliquotas A ON UPPER(A.dsCodTributacao) = UPPER(P.dsCodTributacao) "
                            "INNER JOIN ItePromocao I ON I.cdProduto = P.cdProduto ");
}

void CargaProduto::registra(const QString& mensagem) const { RegistraErroNoLog(m_origem, mensagem); }

std::vector<std::unique_ptr<TDOMProduto>> CargaProduto::carrega(Consulta& q, const QSqlDatabase& conexao,
                                                                std::vector<QVariantList>* extras)
{
    // The rows are read whole before any lookup runs, so that no other
    // statement interleaves with this one.
    std::vector<std::unique_ptr<TDOMProduto>> produtos;
    std::vector<Chaves> chaves;
    const int numColunas = q.qsql().record().count();
    while (q.next()) {
        auto p = std::make_unique<TDOMProduto>();
        for (int i = 0; i < kNumCampos; ++i) kCampos[i].preenche(*p, q.valor(i));
        Chaves c;
        for (int i = 0; i < kNumChaves; ++i) c.v[i] = q.valor(kNumCampos + i);
        if (extras) {
            QVariantList e;
            for (int i = kNumCampos + kNumChaves; i < numColunas; ++i) e << q.valor(i);
            extras->push_back(e);
        }
        produtos.push_back(std::move(p));
        chaves.push_back(c);
    }
    q.qsql().finish();

    std::vector<TDOMProduto*> compostos;
    for (size_t i = 0; i < produtos.size(); ++i) {
        TDOMProduto& p = *produtos[i];
        // One shop's wholesale price is its retail price.
        if (clienteUsaVarejoNoAtacado()) {
            p.vlAtacado = p.vlPreco;
            p.vlAtacadoNovo = p.vlPrecoNovo;
        }
        resolve(p, chaves[i]);
        if (p.tipoComposicao != TTipoComposicaoProduto::simples) compostos.push_back(&p);
    }
    if (!compostos.empty()) carregaFormulas(conexao, compostos);
    return produtos;
}

bool CargaProduto::clienteUsaVarejoNoAtacado()
{
    if (m_mirtale < 0) {
        try {
            const QString flag =
                PontoSalvamento::isola(DModulo->Conexao, [] { return TNEGLoja::getFlagEmpresaConfiguracao(); });
            m_mirtale = flag == u"MIRTALE" ? 1 : 0;
        } catch (const Erro& e) {
            registra(e.texto());
            m_mirtale = 0;
        }
    }
    return m_mirtale == 1;
}

template <class T, class F>
std::shared_ptr<T> CargaProduto::emCache(QHash<QString, std::shared_ptr<T>>& cache, const QString& chave, F&& busca)
{
    const auto achado = cache.constFind(chave);
    if (achado != cache.constEnd()) return *achado;
    std::shared_ptr<T> r;
    try {
        // the lookups read on the main connection, maybe inside the caller's save
        r = PontoSalvamento::isola(DModulo->Conexao, busca);
    } catch (const ErroBanco& e) {
        registra(e.texto());
    } catch (const Erro&) {
        // a missing row some lookups report by raising: that part stays empty
    }
    // a failure is remembered too, so a list does not ask again for every product
    cache.insert(chave, r);
    return r;
}

void CargaProduto::resolve(TDOMProduto& p, const Chaves& c)
{
    const QString unidade = c.texto(kUnidade);
    if (!unidade.isEmpty())
        p.unidade = emCache(m_unidades, unidade, [&] { return std::shared_ptr(TNEGUnidade::getUnidade(unidade)); });
    // The fraction flag reads the unit's column inverted; with no unit it stays false.
    if (p.unidade) p.isFracionado = !p.unidade->fracionado;

    // Always an object: a code with no row gives empty values.
    const int cdNcm = c.v[kNcm].toInt();
    p.ncm = emCache(m_ncms, QString::number(cdNcm), [&] { return std::shared_ptr(TNegNcm::GetNCM(cdNcm)); });

    const QString grupo = c.texto(kGrupo);
    if (!grupo.isEmpty())
        p.Grupo = emCache(m_grupos, grupo, [&] { return std::shared_ptr(TNEGGrupo::getGrupo(c.v[kGrupo].toInt())); });
    const QString subgrupo = c.texto(kSubGrupo);
    if (!subgrupo.isEmpty())
        p.Subgrupo = emCache(m_subgrupos, subgrupo,
                             [&] { return std::shared_ptr(TNEGSubGrupo::buscarSubGrupo(c.v[kSubGrupo].toInt())); });

    const QString fabricante = c.texto(kFabricante);
    if (!fabricante.isEmpty())
        p.Fabricante = emCache(m_fabricantes, fabricante, [&] {
            return std::shared_ptr(TNEGFabricante::buscarFabricante(c.v[kFabricante].toInt()));
        });
    // The supplier is read through its product; every product of one
    // supplier code points to the same supplier row.
    const QString fornecedor = c.texto(kFornecedor);
    if (!fornecedor.isEmpty())
        p.Fornecedor = emCache(m_fornecedores, fornecedor,
                               [&] { return std::shared_ptr(TNEGFornecedor::getFornecedor(p.cdProduto)); });

    const QString aliquota = c.texto(kAliquota);
    if (!aliquota.isEmpty())
        p.aliquota = emCache(m_aliquotas, aliquota,
                             [&] { return std::shared_ptr(TNEGAliquota::buscarAliquota(c.v[kAliquota].toString())); });
    const QString ipi = c.texto(kAliquotaIPI);
    if (!ipi.isEmpty())
        p.aliquotaIPI = emCache(m_aliquotasIPI, ipi, [&] {
            return std::shared_ptr(TNEGAliquota::buscarAliquotaIPI(c.v[kAliquotaIPI].toString()));
        });
}

void CargaProduto::carregaFormulas(const QSqlDatabase& conexao, const std::vector<TDOMProduto*>& compostos)
{
    // A list may hold one product twice (two replication entries).
    QHash<int, QList<TDOMProduto*>> porCodigo;
    for (TDOMProduto* p : compostos) porCodigo[p->cdProduto] << p;
    for (size_t inicio = 0; inicio < compostos.size(); inicio += kLoteFormulas) {
        const size_t fim = std::min(compostos.size(), inicio + kLoteFormulas);
        QStringList marcas;
        for (size_t i = inicio; i < fim; ++i) marcas << QStringLiteral(":P%1").arg(i - inicio);
        // a failed lot leaves its products without formulas and the caller's transaction usable
        const auto leLote = [&] {
            Consulta q(conexao);
            q.sql(QStringLiteral("SELECT F.cdProduto, F.cdProdFormula, F.nrQtd, P.nmProduto, P.dsReferencia "
                                 "FROM Formula F INNER JOIN Produto P ON P.cdProduto = F.cdProdFormula "
                                 "WHERE F.cdProduto IN (")
                  + marcas.join(QStringLiteral(", ")) + QLatin1Char(')'));
            for (size_t i = inicio; i < fim; ++i)
                q.bind(QStringLiteral(":P%1").arg(i - inicio), compostos[i]->cdProduto);
            q.exec();
            // The lines keep the order the server gives them, per product.
            while (q.next()) {
                TIngredientes linha;
                linha.cdproduto = q.valor(1).toInt();
                linha.quantidade = q.valor(2).toDouble();
                linha.nmProduto = q.valor(3).toString();
                linha.dsReferencia = q.valor(4).toString();
                for (TDOMProduto* p : porCodigo.value(q.valor(0).toInt())) {
                    if (!p->formula) p->formula = std::make_shared<TFormula>();
                    p->formula->listaIngredientes.append(linha);
                }
            }
        };
        try {
            PontoSalvamento::isola(conexao, leLote);
        } catch (const Erro& e) {
            registra(e.texto());
        }
    }
}
