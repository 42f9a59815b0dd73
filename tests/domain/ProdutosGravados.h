/*
 * Supplies one fully filled product and the tables saying which column must hold each of its
 * properties, so that a written row can be checked column by column. The expected values are
 * computed from the product itself, so the same tables serve both variants. guardado takes a
 * column and its expected value, reads the row back through lido and compares. The scheme rests on
 * distinct values: two swapped columns are noticed only because their contents differ.
 */
#pragma once
#include "ProdutosBanco.h"
#include "domain/Produto.h"
#include "platform/Datas.h"

#include <QVariant>
#include <cmath>
#include <functional>
#include <memory>

// Products for the tests of the product writes and the replication queue:
// every written property filled, each with a value of its own, in two
// variants (1 and 2) that differ in every property; and the columns each
// property must land in, as the product's column map lays them out.
class ProdutosGravados : public ProdutosBanco {
protected:
    void SetUp() override
    {
        ProdutosBanco::SetUp();
        // A GTEST_SKIP or a fatal assertion inside the base SetUp returns only from that function,
        // so control still arrives here. Without this check the calls below would run on a fixture
        // that was skipped or left half built.
        if (IsSkipped() || HasFatalFailure()) return;
        basico();
        // T2 is the code that variant 2 carries in dsSituacaoTributaria.
        aliquota("T2", 12);
    }

    // A value per property that no other property has, in either variant.
    static double valorDe(int propriedade, int variante) { return propriedade + (variante == 1 ? 0.5 : 0.75); }

    // Apart from cd, the contents follow from v, so two calls with the same v give equal products
    // under different codes. v has to be 1 or 2: another number falls into the second branch of
    // the conditionals, and 3 would repeat the amounts, flags and unit of variant 2. A new numeric
    // property needs a number not yet passed to n or m, which now use 1 to 40.
    static TDOMProduto produtoCompleto(int cd, int v)
    {
        const auto n = [v](int i) { return valorDe(i, v); };
        // The same scheme as n, for properties held as Moeda: m(3) is 3.5 in variant 1 and 3.75 in
        // variant 2. n and m share one numbering, so no number is given to both.
        const auto m = [v](int i) { return Moeda::deDouble(valorDe(i, v)); };
        const QString s = QString::number(v);
        TDOMProduto p(cd, "PRODUTO " + s);
        p.descricaoNota = "NOTA " + s;
        p.nrQtdReal = n(1);
        p.dsAtivo = v == 1;
        p.nrQtdContab = n(2);
        p.referenciaFabrica = "REF" + s;
        p.referenciaInterna = "INT" + s;
        p.codigoBarras = "78900" + s;
        // The column table reads p.unidade->unidade without a null test, so the object has to
        // exist. The same holds for ncm, Grupo, Subgrupo, Fornecedor and Fabricante below.
        p.unidade = std::make_shared<DOMUnidade::TUnidade>();
        p.unidade->unidade = v == 1 ? "UN" : "KG";
        p.prateleira = "PRAT" + s;
        p.vlPreco = m(3);
        p.vlPrecoNovo = m(4);
        p.vlAtacado = m(5);
        p.vlAtacadoNovo = m(6);
        p.ValorMarkupA = n(7);
        p.ValorMarkupV = n(8);
        p.vlCompra = m(9);
        p.nrCustoFinal_a = m(10);
        p.nrCustoFinal_v = m(11);
        p.nrCustoFinal_A_Antes = m(12);
        p.nrCustoFinal_V_Antes = m(13);
        p.margTeorica = n(14);
        p.especificacao = "ESPECIFICACAO " + s;
        p.nrCustoAquisicao = m(15);
        p.nrCustoFixo = n(16);
        p.nrIcms = n(17);
        p.nrOutrosImpostos = n(18);
        p.ncm = std::make_shared<TNcm>();
        p.ncm->codigo = 100 + v;
        p.ncm->ncm = "1905909" + s;
        p.cst = v == 1 ? "000" : "060";
        p.dsSituacaoTributaria = "T" + s;
        p.nrMargem = m(19);
        p.nrMargemAtacado = m(20);
        p.MVAST = n(21);
        p.MVASTRET = n(22);
        p.FlagMVAST = v == 1 ? "S" : "N";
        p.nrRedIcmsCompra = n(23);
        p.dtCompra = QDateTime(QDate(2025, 1 + v, 10), QTime(0, 0));
        p.nrIPI = n(24);
        p.nrIcmsSub = n(25);
        p.dsCFOPD = "510" + s;
        p.dsCFOPF = "610" + s;
        p.dsCFOPEntD = "110" + s;
        p.dsCFOPEntF = "210" + s;
        p.nrFrete = n(26);
        p.nrQtdMinima = n(27);
        p.nrQtdMaxima = n(28);
        p.nrPeso = n(29);
        p.nrPesoBruto = n(30);
        p.dsEmbalagem = "CX" + s;
        p.vlCustoMedio = n(31);
        p.DISTRED = n(32);
        // The tens digit tells the linked records apart and the units digit the variant: 11, 21,
        // 41 and 51 in variant 1, 12, 22, 42 and 52 in variant 2. A supplier code written to the
        // manufacturer's column is therefore noticed.
        p.Grupo = std::make_shared<TGrupo>(10 + v, "GRUPO", false);
        p.Subgrupo = std::make_shared<TSubgrupo>(20 + v, "SUBGRUPO");
        p.Fornecedor = std::make_shared<DOMFornecedor::TFornecedor>();
        p.Fornecedor->codigo = 40 + v;
        p.Fabricante = std::make_shared<DOMFabricante::TFabricante>(50 + v, "FABRICANTE");
        p.vlCustoAvulso = n(33);
        p.nrMargem_V_Antes = n(34);
        p.nrMargem_A_Antes = n(35);
        p.vlCompra_Antes = m(36);
        p.nrMarkup_V_Antes = n(37);
        p.nrMarkup_A_Antes = n(38);
        // The two flags are opposite within a variant as well as between variants. If both were S,
        // a write that swapped the retail and wholesale columns would still pass.
        p.dsPromocao = v == 1 ? "S" : "N";          // retail
        p.dsPromocaoAtacado = v == 1 ? "N" : "S";   // wholesale
        p.dsOcultarLote = v == 1 ? "1" : "0";
        p.nrDiasValidade = 30 * v;
        p.dsCaminho = "/fotos/" + s + ".jpg";
        p.dsTIPO_ITEM = "0" + s;
        p.PrecoPromocao = m(39);
        p.AtacadoPromocao = m(40);
        // v doubles as the month, and each wholesale date is one day after its retail counterpart:
        // variant 1 runs from 1 to 20 January 2026 retail and from 2 to 21 January wholesale,
        // variant 2 on the same days of February.
        p.dtInicioPromocao = QDate(2026, v, 1);
        p.dtFimPromocao = QDate(2026, v, 20);
        p.dtInicioPromocaoAtacado = QDate(2026, v, 2);
        p.dtFimPromocaoAtacado = QDate(2026, v, 21);
        return p;
    }

    // Where each property goes. uso: 'U' both Produto updates, 'F' only the
    // full one, 'I' only the insert. naFila: staged in ProdutoAlteracoes.
    struct ColunaEsperada {
        const char* coluna;
        // Independent of naFila: VLPRECONOVO is 'U' yet not staged, while DSPRATELEIRA is 'F' yet
        // staged.
        char uso;
        bool naFila;
        // Works on whichever product is passed, so VLPRECO gives 3.5 for variant 1 and 3.75 for
        // variant 2. The type of the returned QVariant matters too, because guardado picks its
        // comparison by it.
        std::function<QVariant(const TDOMProduto&)> valor;  // an invalid QVariant: NULL
    };
    // Column names do not always follow the property names, so go by the lambda: CDFABRICANTE
    // takes the bar code while the manufacturer's code goes to CDPESSOA_1, and
    // DSSITUACAOTRIBUTARIA takes cst while dsSituacaoTributaria goes to DSCODTRIBUTACAO. The
    // promotion prices and dates are absent because colunasPromocao covers them.
    static const std::vector<ColunaEsperada>& colunasEsperadas()
    {
        using P = const TDOMProduto&;
        static const std::vector<ColunaEsperada> c = {
            {"NMPRODUTO", 'U', true, [](P p) { return QVariant(p.descricao); }},
            {"DSPRODUTONOTA", 'U', true, [](P p) { return QVariant(p.descricaoNota); }},
            {"NRQTDREAL", 'F', false, [](P p) { return QVariant(p.nrQtdReal); }},
            {"DSATIVO", 'U', true, [](P p) { return QVariant(p.dsAtivo ? "S" : "N"); }},
            {"NRQTDCONTAB", 'F', false, [](P p) { return QVariant(p.nrQtdContab); }},
            {"DSREFERENCIA", 'U', true, [](P p) { return QVariant(p.referenciaFabrica); }},
            {"CDCODIGODIC", 'U', true, [](P p) { return QVariant(p.referenciaInterna); }},
            {"CDFABRICANTE", 'U', true, [](P p) { return QVariant(p.codigoBarras); }},
            {"DSUNIDADE", 'U', true, [](P p) { return QVariant(p.unidade->unidade); }},
            {"DSPRATELEIRA", 'F', true, [](P p) { return QVariant(p.prateleira); }},
            {"VLPRECO", 'U', true, [](P p) { return QVariant(p.vlPreco.paraDouble()); }},
            {"VLPRECONOVO", 'U', false, [](P p) { return QVariant(p.vlPrecoNovo.paraDouble()); }},
            {"VLATACADO", 'U', true, [](P p) { return QVariant(p.vlAtacado.paraDouble()); }},
            {"VLATACADONOVO", 'U', false, [](P p) { return QVariant(p.vlAtacadoNovo.paraDouble()); }},
            {"NRMARKUP_A", 'F', false, [](P p) { return QVariant(p.ValorMarkupA); }},
            {"NRMARKUP_V", 'F', false, [](P p) { return QVariant(p.ValorMarkupV); }},
            {"VLCOMPRA", 'U', true, [](P p) { return QVariant(p.vlCompra.paraDouble()); }},
            {"NRCUSTOFINAL_A", 'F', false, [](P p) { return QVariant(p.nrCustoFinal_a.paraDouble()); }},
            {"NRCUSTOFINAL_V", 'F', false, [](P p) { return QVariant(p.nrCustoFinal_v.paraDouble()); }},
            {"NRCUSTOFINAL_A_ANTES", 'F', false, [](P p) { return QVariant(p.nrCustoFinal_A_Antes.paraDouble()); }},
            {"NRCUSTOFINAL_V_ANTES", 'F', false, [](P p) { return QVariant(p.nrCustoFinal_V_Antes.paraDouble()); }},
            {"MARGTEORICA", 'F', false, [](P p) { return QVariant(p.margTeorica); }},
            {"DSESPECIFICACAO", 'U', false, [](P p) { return QVariant(p.especificacao); }},
            {"NRCUSTOAQUISICAO", 'F', false, [](P p) { return QVariant(p.nrCustoAquisicao.paraDouble()); }},
            {"NRCUSTOFIXO", 'F', false, [](P p) { return QVariant(p.nrCustoFixo); }},
            {"NRICMS", 'F', false, [](P p) { return QVariant(p.nrIcms); }},
            {"NROUTROSIMPOSTOS", 'F', false, [](P p) { return QVariant(p.nrOutrosImpostos); }},
            {"DSMERCOSUL", 'U', true, [](P p) { return QVariant(p.ncm->ncm); }},
            {"CDCLASSIFICACAOFISCAL", 'U', true, [](P p) { return QVariant(p.ncm->codigo); }},
            {"DSSITUACAOTRIBUTARIA", 'U', true, [](P p) { return QVariant(p.cst); }},
            {"DSCODTRIBUTACAO", 'F', true, [](P p) { return QVariant(p.dsSituacaoTributaria); }},
            {"NRMARGEM", 'F', false, [](P p) { return QVariant(p.nrMargem.paraDouble()); }},
            {"NRMARGEMATACADO", 'F', false, [](P p) { return QVariant(p.nrMargemAtacado.paraDouble()); }},
            {"MVAST", 'F', false, [](P p) { return QVariant(p.MVAST); }},
            {"MVASTRET", 'F', false, [](P p) { return QVariant(p.MVASTRET); }},
            {"FLAGMVAST", 'F', false, [](P p) { return QVariant(p.FlagMVAST); }},
            {"NRREDICMSCOMPRA", 'F', false, [](P p) { return QVariant(p.nrRedIcmsCompra); }},
            {"DTCOMPRA", 'F', false, [](P p) { return QVariant(p.dtCompra); }},
            {"NRIPI", 'F', false, [](P p) { return QVariant(p.nrIPI); }},
            {"NRICMSSUB", 'F', false, [](P p) { return QVariant(p.nrIcmsSub); }},
            {"DSCFOPD", 'F', true, [](P p) { return QVariant(p.dsCFOPD); }},
            {"DSCFOPF", 'F', true, [](P p) { return QVariant(p.dsCFOPF); }},
            {"DSCFOPENTD", 'F', true, [](P p) { return QVariant(p.dsCFOPEntD); }},
            {"DSCFOPENTF", 'F', true, [](P p) { return QVariant(p.dsCFOPEntF); }},
            {"NRFRETE", 'F', false, [](P p) { return QVariant(p.nrFrete); }},
            {"NRQTDMINIMA", 'F', false, [](P p) { return QVariant(p.nrQtdMinima); }},
            {"NRQTDMAXIMA", 'F', false, [](P p) { return QVariant(p.nrQtdMaxima); }},
            {"NRPESO", 'F', true, [](P p) { return QVariant(p.nrPeso); }},
            {"NRPESOBRUTO", 'F', true, [](P p) { return QVariant(p.nrPesoBruto); }},
            {"DSEMBALAGEM", 'F', true, [](P p) { return QVariant(p.dsEmbalagem); }},
            {"VLCUSTOMEDIO", 'F', false, [](P p) { return QVariant(p.vlCustoMedio); }},
            {"DISTRED", 'F', false, [](P p) { return QVariant(p.DISTRED); }},
            {"CDGRUPO", 'U', true, [](P p) { return QVariant(p.Grupo->codigo); }},
            {"CDSUBGRUPO", 'U', true, [](P p) { return QVariant(p.Subgrupo->codigo); }},
            {"CDPESSOA", 'U', true, [](P p) { return QVariant(p.Fornecedor->codigo); }},
            {"CDPESSOA_1", 'U', true, [](P p) { return QVariant(p.Fabricante->codigo); }},
            {"VLCUSTOAVULSO", 'F', false, [](P p) { return QVariant(p.vlCustoAvulso); }},
            {"NRMARGEM_V_ANTES", 'F', false, [](P p) { return QVariant(p.nrMargem_V_Antes); }},
            {"NRMARGEM_A_ANTES", 'F', false, [](P p) { return QVariant(p.nrMargem_A_Antes); }},
            {"VLCOMPRA_ANTES", 'F', false, [](P p) { return QVariant(p.vlCompra_Antes.paraDouble()); }},
            {"NRMARKUP_V_ANTES", 'F', false, [](P p) { return QVariant(p.nrMarkup_V_Antes); }},
            {"NRMARKUP_A_ANTES", 'F', false, [](P p) { return QVariant(p.nrMarkup_A_Antes); }},
            // Produto.DSPROMOCAO is the wholesale flag, DSPROMOCAOVAREJO the retail one
            {"DSPROMOCAO", 'F', false, [](P p) { return QVariant(p.dsPromocaoAtacado); }},
            {"DSPROMOCAOVAREJO", 'F', false, [](P p) { return QVariant(p.dsPromocao); }},
            {"DSOCULTARLOTE", 'F', true, [](P p) { return QVariant(p.dsOcultarLote.toInt()); }},
            {"NRDIASVALIDADE", 'U', true, [](P p) { return QVariant(p.nrDiasValidade); }},
        };
        return c;
    }

    // The value the map gives one Produto column of the product.
    static QVariant valorEsperado(const char* coluna, const TDOMProduto& p)
    {
        for (const ColunaEsperada& c : colunasEsperadas())
            if (QLatin1String(c.coluna) == QLatin1String(coluna)) return c.valor(p);
        // ADD_FAILURE marks the test failed without stopping it. That matters because the invalid
        // QVariant returned next would otherwise read as an expected NULL.
        ADD_FAILURE() << "coluna fora do mapa: " << coluna;
        return {};
    }

    // The promotion row's columns (ItePromocao.DSPROMOCAO is the retail flag).
    static const std::vector<ColunaEsperada>& colunasPromocao()
    {
        using P = const TDOMProduto&;
        // Three names also occur in the product table with other sources: VLPRECO is PrecoPromocao
        // here (39.5 in variant 1) but vlPreco there (3.5), VLATACADO differs likewise, and
        // DSPROMOCAO changes from wholesale to retail. The tables must therefore stay apart, and
        // valorEsperado searches only the product one. Dates are widened with startOfDay so that
        // guardado takes its date-time branch.
        static const std::vector<ColunaEsperada> c = {
            {"VLPRECO", 'F', false, [](P p) { return QVariant(p.PrecoPromocao.paraDouble()); }},
            {"VLATACADO", 'F', false, [](P p) { return QVariant(p.AtacadoPromocao.paraDouble()); }},
            {"DSPROMOCAO", 'F', false, [](P p) { return QVariant(p.dsPromocao); }},
            {"DSPROMOCAOATACADO", 'F', false, [](P p) { return QVariant(p.dsPromocaoAtacado); }},
            {"DTINICIO", 'F', false, [](P p) { return QVariant(p.dtInicioPromocao.startOfDay()); }},
            {"DTFIM", 'F', false, [](P p) { return QVariant(p.dtFimPromocao.startOfDay()); }},
            {"DTINICIOATACADO", 'F', false, [](P p) { return QVariant(p.dtInicioPromocaoAtacado.startOfDay()); }},
            {"DTFIMATACADO", 'F', false, [](P p) { return QVariant(p.dtFimPromocaoAtacado.startOfDay()); }},
        };
        return c;
    }

    // The stored value of one column of the product's row in `tabela`.
    // `coluna` comes from the tables above, never from outside.
    QVariant lido(const QString& tabela, const QString& coluna, int cd)
    {
        Consulta q(db());
        // A placeholder can stand for a value but not for a table or column name, so the names are
        // put into the text and only cd is bound.
        q.sql(QStringLiteral("SELECT %1 FROM %2 WHERE cdProduto = :c").arg(coluna, tabela)).bind(":c", cd).exec();
        // A marker text instead of a null, so a row that was never written does not pass for a
        // column holding NULL.
        if (!q.next()) return QStringLiteral("(sem linha)");
        return q.valor(0);
    }

    // Whether the stored value is the expected one, compared by the kind of
    // the expected value; the failure text names the column and both values.
    ::testing::AssertionResult guardado(const QString& tabela, const char* coluna, int cd, const QVariant& esperado)
    {
        const QVariant v = lido(tabela, QString::fromLatin1(coluna), cd);
        // The expected type decides the comparison, not the stored one, since a driver may hand
        // back a number or a date in another type. Numbers have to agree within 1e-9.
        bool igual = false;
        if (!esperado.isValid() || esperado.isNull())
            igual = v.isNull();
        else if (v.isNull())
            igual = false;
        else if (esperado.typeId() == QMetaType::QDateTime)
            igual = Datas::dataHoraDoBanco(v) == esperado.toDateTime();
        else if (esperado.typeId() == QMetaType::Double || esperado.typeId() == QMetaType::Int)
            igual = std::abs(v.toDouble() - esperado.toDouble()) < 1e-9;
        else
            igual = v.toString() == esperado.toString();
        if (igual) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << tabela.toStdString() << "." << coluna << " = "
                                             << (v.isNull() ? "NULL" : v.toString().toStdString()) << ", esperado "
                                             << (esperado.isNull() ? "NULL" : esperado.toString().toStdString());
    }
};
