/*
 * Seeds a database with products and their related rows, then checks what TNEGProduto and
 * TDAOProduto read back: full loads, single lookups, filtered lists and short questions about one
 * product. A test usually fills a NovoProduto, hands it to novoProduto(), adjusts further columns
 * with plain SQL and then calls the static methods, which find their rows by code, text or filter.
 * The database and the log folder belong to the fixture, so what a test drops or changes is seen
 * by the later loads in that same test. Expected values are mostly chosen to differ from each
 * other, so that a value read from the wrong column or the wrong database shows up.
 */
#include "ProdutosBanco.h"
#include "core/ArquivosEstacao.h"
#include "domain/NEGProduto.h"
#include "fixtures/PastaPrograma.h"
#include "platform/Conexao.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Passed as one text with the quotes included; the listing takes it apart into single types. Type
// '02' is left out on purpose of the tests: listaDeliveryComTiposDeItem stores a product of that
// type and expects it to stay off the list.
const QString kTiposPizzaria = "'00','01','04','09','99'";

// Adds a log folder and helpers that reduce a result to codes or names, so that one comparison
// covers content, order and duplicates together.
class BdProdutoTeste : public ProdutosBanco {
protected:
    void SetUp() override
    {
        // The base must run first, because basico() writes to the database it prepares. A skip or
        // fatal failure inside the base only leaves that function, so without the check below
        // basico() would still run with no usable database.
        ProdutosBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        basico();
    }

    // Gives the whole error log as text. A file that cannot be opened reads as empty, so "nothing
    // was logged" holds both for a log that was never created and for one without content.
    QString log() const
    {
        QFile f(ArquivosEstacao::arquivoLog());
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromLatin1(f.readAll());
    }

    static QStringList nomes(const QList<TDOMProdutoDelivery>& lista)
    {
        QStringList r;
        for (const auto& d : lista) r << d.descricao;
        return r;
    }
    static QList<int> codigos(const TNEGProduto::ListaProdutos& lista)
    {
        QList<int> r;
        for (const auto& p : lista) r << p->cdProduto;
        return r;
    }
    // The pointer leads into the caller's list, so the list must be a named variable that outlives
    // it; a list returned by a call and passed straight in would be gone after the statement. An
    // absent code gives nullptr, which callers assert on before use.
    static const TDOMProdutoDelivery* linha(const QList<TDOMProdutoDelivery>& lista, int cd)
    {
        for (const auto& d : lista)
            if (d.cdProduto == cd) return &d;
        return nullptr;
    }

    PastaPrograma m_pasta;  // the error log lands here
};

// ---------------------------------------------------------------- full load

TEST_F(BdProdutoTeste, cargaCompletaLeLinhaPromocaoAliquotasEObjetosApontados)
{
    // The linked rows get different codes and names, supplier 40 and maker 41 for instance, so a
    // load that mixed up two references would fail on the name.
    aliquotaIPI("I5", 5);
    grupo(3, "PIZZA");
    subgrupo(7, "SALGADAS", 3);
    pessoa(40, "DISTRIBUIDORA SUL");
    fornecedor(40, 1);
    pessoa(41, "FABRICA NORTE");
    fornecedor(41, 0, QVariant(), QVariant(), "S");
    Consulta(db())
        .sql("INSERT INTO ClFiscal (cdCodigo, cdClassificacao, dsClassificacao, vlTaxa) VALUES (9, '19059090', 'PAES', 13.45)")
        .exec();

    NovoProduto p;
    p.cd = 1;
    p.nome = "PIZZA MUSSARELA";
    p.preco = "45.90";
    p.atacado = "40.00";
    p.grupo = 3;
    p.subgrupo = 7;
    p.fornecedor = 40;
    p.fabricante = 41;
    p.ipi = "I5";
    p.impressora = "CZ";
    p.cst = "0102";
    p.promocao = "S";
    p.precoPromocao = "39.90";
    p.atacadoPromocao = "35.50";
    novoProduto(p);
    // The product's own nrIcms is set to 12 while its tax row holds 18, which lets the checks
    // below tell the stored column from the sale rate worked out from the tax row.
    sql("UPDATE Produto SET cdClassificacaoFiscal = 9, nrDiasValidade = 3, PesoVariado = 1, "
        "dtCadastro = '2024-03-05 10:20:30', nrCustoAquisicao = 12.345678, nrIcms = 12 WHERE cdProduto = 1");
    // Retail promotion stays 'S' and wholesale becomes 'N', so the two flags cannot be swapped
    // unnoticed.
    sql("UPDATE ItePromocao SET dtInicio = '2024-03-01', dtFim = '2024-03-31', dsPromocaoAtacado = 'N' "
        "WHERE cdProduto = 1");

    const auto produto = TNEGProduto::buscarProduto(1);
    ASSERT_TRUE(produto);
    EXPECT_EQ(produto->cdProduto, 1);
    EXPECT_EQ(produto->descricao, "PIZZA MUSSARELA");
    EXPECT_TRUE(produto->dsAtivo);
    EXPECT_EQ(produto->vlPreco, Moeda::deTexto("45,90"));
    EXPECT_EQ(produto->vlAtacado, Moeda::deTexto("40,00"));
    // The fifth decimal is rounded, not cut: 12.345678 becomes 12.3457, where cutting would give
    // 12.3456.
    EXPECT_EQ(produto->nrCustoAquisicao, Moeda::deTexto("12,3457"));  // money keeps four decimals
    EXPECT_DOUBLE_EQ(produto->nrIcms, 12.0);
    EXPECT_DOUBLE_EQ(produto->nrIcmsVenda, 16.2);  // 18 % reduced by 10 %
    EXPECT_EQ(produto->dsSituacaoTributaria, "T1");
    EXPECT_EQ(produto->cst, "0102");
    EXPECT_EQ(produto->impressoraComanda, "CZ");
    EXPECT_EQ(produto->nrDiasValidade, 3);
    EXPECT_TRUE(produto->PesoVariado);
    EXPECT_EQ(produto->dtCadastro, QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30)));
    EXPECT_EQ(produto->tipoComposicao, TTipoComposicaoProduto::simples);
    EXPECT_FALSE(produto->formula);

    // promotion row
    EXPECT_EQ(produto->dsPromocao, "S");
    EXPECT_EQ(produto->dsPromocaoAtacado, "N");
    EXPECT_EQ(produto->PrecoPromocao, Moeda::deTexto("39,90"));
    EXPECT_EQ(produto->AtacadoPromocao, Moeda::deTexto("35,50"));
    EXPECT_EQ(produto->dtInicioPromocao, QDate(2024, 3, 1));
    EXPECT_EQ(produto->dtFimPromocao, QDate(2024, 3, 31));

    // rows it points to
    ASSERT_TRUE(produto->unidade);
    EXPECT_EQ(produto->unidade->unidade, "UN");
    EXPECT_FALSE(produto->isFracionado);  // the unit's column, inverted
    ASSERT_TRUE(produto->ncm);
    EXPECT_EQ(produto->ncm->ncm, "19059090");
    // The product keeps the key of the fiscal class row, 9, while ncm carries that row's
    // classification text.
    EXPECT_EQ(produto->cdClassificacaoFiscal, 9);
    ASSERT_TRUE(produto->Grupo);
    EXPECT_EQ(produto->Grupo->nome, "PIZZA");
    ASSERT_TRUE(produto->Subgrupo);
    EXPECT_EQ(produto->Subgrupo->nome, "SALGADAS");
    ASSERT_TRUE(produto->Fornecedor);
    EXPECT_EQ(produto->Fornecedor->nome, "DISTRIBUIDORA SUL");
    EXPECT_EQ(produto->Fornecedor->TipoFreteFornecedor, "FOB");
    ASSERT_TRUE(produto->Fabricante);
    EXPECT_EQ(produto->Fabricante->nome, "FABRICA NORTE");
    ASSERT_TRUE(produto->aliquota);
    // The linked rate object holds the raw 18; the reduction is applied only in nrIcmsVenda, 18 -
    // 1.8 = 16.2.
    EXPECT_DOUBLE_EQ(produto->aliquota->vlValor, 18.0);
    ASSERT_TRUE(produto->aliquotaIPI);
    EXPECT_DOUBLE_EQ(produto->aliquotaIPI->vlValor, 5.0);
}

TEST_F(BdProdutoTeste, semLinhaDePromocaoOuDeAliquotaNaoHaProduto)
{
    // Two products each lack one row: 1 has no promotion row, 2 has a tax code with no rate behind
    // it. The full load needs both rows and so finds neither product, and code 99 stands for a
    // product that does not exist at all.
    NovoProduto sem;
    sem.cd = 1;
    sem.comPromocao = false;
    novoProduto(sem);
    NovoProduto semAliquota;
    semAliquota.cd = 2;
    semAliquota.codTributacao = "ZZ";
    novoProduto(semAliquota);

    EXPECT_FALSE(TNEGProduto::buscarProduto(1));
    EXPECT_FALSE(TNEGProduto::buscarProduto(2));
    EXPECT_FALSE(TNEGProduto::buscarProduto(99));
    // the delivery list asks for the promotion row only
    const auto delivery = TNEGProduto::getProdutos(kTiposPizzaria, true, true, "", "", "");
    ASSERT_EQ(delivery.size(), 1);
    EXPECT_EQ(delivery[0].cdProduto, 2);
    // The two-argument overload returns fully loaded products and therefore demands the tax row
    // too, so product 2, listed for delivery just above, is missing here.
    EXPECT_TRUE(TNEGProduto::getProdutos(kTiposPizzaria, true).empty());
}

TEST_F(BdProdutoTeste, atacadoDaClienteMirtaleEhOPrecoDeVarejo)
{
    NovoProduto p;
    p.cd = 1;
    p.preco = "30.00";
    p.atacado = "25.00";
    novoProduto(p);

    // A null flag means no Configuracao row at all, which must behave like a flag of another
    // customer: wholesale stays 25,00. Only the first flag makes it follow the retail price of
    // 30,00.
    const struct {
        const char* flag;
        const char* atacado;
    } casos[] = {{"mirtale", "30,00"}, {"OUTRA", "25,00"}, {nullptr, "25,00"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.flag ? caso.flag : "sem configuracao");
        // Leaves at most one configuration row per round; otherwise the flag of the round before
        // would still be there to read.
        sql("DELETE FROM Configuracao");
        if (caso.flag) configuracao(caso.flag);
        const auto produto = TNEGProduto::buscarProduto(1);
        ASSERT_TRUE(produto);
        EXPECT_EQ(produto->vlAtacado, Moeda::deTexto(caso.atacado));
        // The new wholesale price follows the same rule as the current one, so a repricing does
        // not bring the stored 25,00 back.
        EXPECT_EQ(produto->vlAtacadoNovo, Moeda::deTexto(caso.atacado));
        EXPECT_EQ(produto->vlPreco, Moeda::deTexto("30,00"));
        // the lists load the same way
        const auto lista = TNEGProduto::getProdutos(kTiposPizzaria, true);
        ASSERT_EQ(lista.size(), 1u);
        EXPECT_EQ(lista[0]->vlAtacado, Moeda::deTexto(caso.atacado));
    }
}

TEST_F(BdProdutoTeste, formulaSoDeProdutoFabricadoOuComposto)
{
    const char* componentes[] = {"MASSA", "MOLHO", "QUEIJO"};
    for (int i = 0; i < 3; ++i) {
        NovoProduto c;
        c.cd = 10 + i;
        c.nome = componentes[i];
        novoProduto(c);
        // The references run from REF0 to REF2 for codes 10 to 12, so component 11 must come back
        // with REF1.
        sql(QStringLiteral("UPDATE Produto SET dsReferencia = 'REF%1' WHERE cdProduto = %2").arg(i).arg(10 + i));
    }
    NovoProduto composto;
    composto.cd = 1;
    composto.tipoComposicao = 2;
    novoProduto(composto);
    formula(1, 10, 1);
    formula(1, 11, 0.25);
    formula(1, 12, 0.3);
    NovoProduto simples;
    simples.cd = 2;
    novoProduto(simples);
    formula(2, 10, 1);  // left behind: a simple product has no formula
    // Type 1 allows a formula but no line is stored. The result is a null formula, not an object
    // with an empty list, so code reading a manufactured product has to test the pointer.
    NovoProduto fabricadoSemLinhas;
    fabricadoSemLinhas.cd = 3;
    fabricadoSemLinhas.tipoComposicao = 1;
    novoProduto(fabricadoSemLinhas);

    const auto p = TNEGProduto::buscarProduto(1);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->tipoComposicao, TTipoComposicaoProduto::composto);
    ASSERT_TRUE(p->formula);
    ASSERT_EQ(p->formula->listaIngredientes.size(), 3);
    // Keyed by code because the order of the formula lines is not part of what is checked. The
    // size check before it is needed as well, since the map would merge two lines of the same
    // component.
    QMap<int, TIngredientes> porCodigo;
    for (const auto& l : p->formula->listaIngredientes) porCodigo.insert(l.cdproduto, l);
    EXPECT_EQ(porCodigo.keys(), (QList<int>{10, 11, 12}));
    EXPECT_EQ(porCodigo[11].nmProduto, "MOLHO");
    EXPECT_EQ(porCodigo[11].dsReferencia, "REF1");
    EXPECT_DOUBLE_EQ(porCodigo[11].quantidade, 0.25);
    EXPECT_DOUBLE_EQ(porCodigo[12].quantidade, 0.3);

    const auto s = TNEGProduto::buscarProduto(2);
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->formula);
    const auto f = TNEGProduto::buscarProduto(3);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->tipoComposicao, TTipoComposicaoProduto::fabricado);
    EXPECT_FALSE(f->formula);

    // a list reads the same formulas
    const auto lista = TNEGProduto::getProdutos(kTiposPizzaria, true);
    // Fixes the positions used below: indexes 0, 1 and 2 are the composed, the simple and the
    // manufactured product.
    ASSERT_EQ(codigos(lista), (QList<int>{1, 2, 3, 10, 11, 12}));
    ASSERT_TRUE(lista[0]->formula);
    EXPECT_EQ(lista[0]->formula->listaIngredientes.size(), 3);
    EXPECT_FALSE(lista[1]->formula);
    EXPECT_FALSE(lista[2]->formula);
}

TEST_F(BdProdutoTeste, produtoSemFornecedorFabricanteOuUnidadeCarregaORestante)
{
    grupo(3, "BEBIDAS");
    aliquotaIPI("I5", 5);
    // supplier code with no supplier row, a maker that does not exist, a unit
    // that does not exist: each part stays empty and the rest is there
    NovoProduto p;
    p.cd = 1;
    p.nome = "SUCO";
    p.fornecedor = 77;
    p.fabricante = 78;
    p.unidade = "CX";
    p.grupo = 3;
    p.ipi = "I5";
    p.impressora = "BR";
    // Made a composed product on promotion so the checks can see that the formula, tax rows and
    // promotion still load although three other references lead nowhere.
    p.tipoComposicao = 2;
    p.promocao = "S";
    p.precoPromocao = "4.50";
    novoProduto(p);
    NovoProduto componente;
    componente.cd = 2;
    novoProduto(componente);
    formula(1, 2, 1);
    // no supplier code at all
    NovoProduto semCodigo;
    semCodigo.cd = 3;
    semCodigo.impressora = "CZ";
    novoProduto(semCodigo);

    const auto suco = TNEGProduto::buscarProduto(1);
    ASSERT_TRUE(suco);
    EXPECT_FALSE(suco->Fornecedor);
    EXPECT_FALSE(suco->Fabricante);
    EXPECT_FALSE(suco->unidade);
    // Without a unit row there is no column to invert, and the flag stays false.
    EXPECT_FALSE(suco->isFracionado);
    EXPECT_EQ(suco->impressoraComanda, "BR");
    EXPECT_EQ(suco->dsPromocao, "S");
    EXPECT_EQ(suco->PrecoPromocao, Moeda::deTexto("4,50"));
    ASSERT_TRUE(suco->aliquota);
    EXPECT_EQ(suco->aliquota->dsCodTributacao, "T1");
    ASSERT_TRUE(suco->aliquotaIPI);
    ASSERT_TRUE(suco->Grupo);
    ASSERT_TRUE(suco->formula);
    EXPECT_EQ(suco->formula->listaIngredientes.size(), 1);

    const auto outro = TNEGProduto::buscarProduto(3);
    ASSERT_TRUE(outro);
    EXPECT_FALSE(outro->Fornecedor);
    EXPECT_EQ(outro->impressoraComanda, "CZ");
    ASSERT_TRUE(outro->aliquota);
    // a missing row is no failure: nothing goes to the error log
    EXPECT_EQ(log(), QString());
}

TEST_F(BdProdutoTeste, falhaDoBancoNumaParteVaiAoLogEACargaContinua)
{
    grupo(3, "BEBIDAS");
    NovoProduto p;
    p.cd = 1;
    p.grupo = 3;
    p.impressora = "BR";
    novoProduto(p);
    // Dropped after the product is stored, so the main row still reads well and only the group
    // lookup fails with a database error. That differs from a missing group row, which is not
    // logged.
    executa(db(), "DROP TABLE Grupo");

    const auto produto = TNEGProduto::buscarProduto(1);
    ASSERT_TRUE(produto);
    EXPECT_FALSE(produto->Grupo);
    EXPECT_EQ(produto->impressoraComanda, "BR");
    ASSERT_TRUE(produto->aliquota);
    EXPECT_TRUE(log().contains("TDAOProduto.BuscarProduto")) << log().toStdString();

    // the product row itself unreadable: nothing, logged, no exception
    executa(db(), "DROP TABLE ItePromocao");
    EXPECT_NO_THROW(EXPECT_FALSE(TNEGProduto::buscarProduto(1)));
    // The log is added to across calls: one entry from the failed group lookup, one from the
    // failed product row. The second load stops at the product row; had it gone on to the group,
    // there would be three.
    EXPECT_EQ(log().count("TDAOProduto.BuscarProduto"), 2);
}

TEST_F(BdProdutoTeste, cargaDaSegundaBaseLeProdutoEFormulaDelaEOsCadastrosDaPrincipal)
{
    // the second database: a SQLite file of its own with the product, which
    // the main database does not have
    DescricaoConexao web;
    web.motor = Motor::SQLite;
    web.arquivo = pasta() + "/nuvem.db";
    {
        // The block ends the life of this handle before the connection is closed by name below. Qt
        // expects no QSqlDatabase copy to be in use when a named connection is removed.
        QSqlDatabase nuvem = Conexoes::abrir(web, "nuvem_teste");
        {
            // The schema is committed in its own block before any row goes in; a Transacao that
            // ends without commit() rolls its work back, and the inserts below would find no
            // tables.
            Transacao t(nuvem);
            EsquemaBase::cria(nuvem);
            t.commit();
        }
        // The same tax code is 7 here and 18 in the main database, so the value read later tells
        // which database it came from.
        executa(nuvem, "INSERT INTO Aliquotas (DSCODTRIBUTACAO, VLVALOR, NRREDUCAO) VALUES ('T1', 7, 0)");
        executa(nuvem, "INSERT INTO Produto (cdProduto, nmProduto, dsCodTributacao, tipoComposicao, cdGrupo, vlPreco) "
                       "VALUES (50, 'COMBO NUVEM', 'T1', 2, 3, 20)");
        // Product 51 has neither promotion nor tax row and could not be loaded by itself. As a
        // component it only has to supply its name.
        executa(nuvem, "INSERT INTO Produto (cdProduto, nmProduto) VALUES (51, 'REFRI NUVEM')");
        executa(nuvem, "INSERT INTO ItePromocao (cdProduto, dsPromocao) VALUES (50, 'N')");
        executa(nuvem, "INSERT INTO Formula (cdProduto, cdProdFormula, nrQtd) VALUES (50, 51, 2)");
    }
    Conexoes::fechar("nuvem_teste");
    // Group 3 is created in the main database only; product 50 refers to it by code from the other
    // one.
    grupo(3, "COMBOS");
    m_modulo->defineWEB(web);

    // Without the second argument the search stays in the main database, where code 50 is unknown.
    EXPECT_FALSE(TNEGProduto::buscarProduto(50));
    const auto p = TNEGProduto::buscarProduto(50, true);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->descricao, "COMBO NUVEM");
    // Worked out from the second database's tax row, 7 with no reduction, although the aliquota
    // object checked below comes from the main one.
    EXPECT_DOUBLE_EQ(p->nrIcmsVenda, 7.0);
    ASSERT_TRUE(p->Grupo);  // looked up in the main database
    EXPECT_EQ(p->Grupo->nome, "COMBOS");
    ASSERT_TRUE(p->aliquota);
    EXPECT_DOUBLE_EQ(p->aliquota->vlValor, 18.0);  // the main database's rate
    ASSERT_TRUE(p->formula);
    ASSERT_EQ(p->formula->listaIngredientes.size(), 1);
    EXPECT_EQ(p->formula->listaIngredientes[0].nmProduto, "REFRI NUVEM");
}

// ---------------------------------------------------------- other lookups

TEST_F(BdProdutoTeste, buscasPorCodigoDeBarrasPedidoOnlineENome)
{
    grupo(1, "ACOMPANHAMENTO");
    grupo(2, "BEBIDAS");
    NovoProduto batata;
    batata.cd = 1;
    batata.nome = "Batata Frita";
    batata.grupo = 1;
    batata.codPedidoOnline = 500;
    batata.codigoBarras = "7891000100103";
    novoProduto(batata);
    NovoProduto refri;
    refri.cd = 2;
    refri.nome = "REFRIGERANTE";
    refri.grupo = 2;
    refri.codPedidoOnline = 501;
    refri.codigoBarras = "7894900011517";
    refri.ativo = "N";
    novoProduto(refri);

    auto p = TNEGProduto::BuscarProdutoPorCodigoBarras("7891000100103");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->cdProduto, 1);
    EXPECT_FALSE(TNEGProduto::BuscarProdutoPorCodigoBarras("7894900011517"));  // inactive
    EXPECT_FALSE(TNEGProduto::BuscarProdutoPorCodigoBarras("0000"));

    p = TNEGProduto::BuscarProdutoPorCodigoPedidoOnline(500, true);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->cdProduto, 1);
    EXPECT_FALSE(TNEGProduto::BuscarProdutoPorCodigoPedidoOnline(501, true));  // not a side item
    // Product 2 is inactive and is still found, so this search does not filter on the active flag
    // as the bar code search does.
    p = TNEGProduto::BuscarProdutoPorCodigoPedidoOnline(501, false);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->cdProduto, 2);

    // Upper or lower case does not matter here: the stored name is "Batata Frita".
    p = TNEGProduto::BuscarProdutoPorDescricao("BATATA FRITA");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->cdProduto, 1);
    EXPECT_FALSE(TNEGProduto::BuscarProdutoPorDescricao("Batata"));  // the whole name only
}

TEST_F(BdProdutoTeste, buscasQueAchamMaisDeUmDaoOMenorCodigoNosDoisBancos)
{
    // Two products with the same bar code, online-ordering code and name:
    // each search answers the lower code on both engines, even after that
    // row was changed (PostgreSQL would hand over the rows in the order it
    // keeps them, which moves with every update).
    grupo(1, "ACOMPANHAMENTO");
    for (int cd : {1, 2}) {
        NovoProduto p;
        p.cd = cd;
        p.nome = "Batata Frita";
        p.grupo = 1;
        p.codPedidoOnline = 500;
        p.codigoBarras = "7891000100103";
        novoProduto(p);
    }
    sql("UPDATE Produto SET dsProdutoNota = 'alterado' WHERE cdProduto = 1");
    // codes typed wrong on the first product and corrected
    sql("UPDATE Produto SET cdFabricante = '0', codPedidoOnline = 0 WHERE cdProduto = 1");
    // Puts back the values the line above took away. The data ends as it began, but PostgreSQL has
    // written new versions of row 1, so an unordered search could meet row 2 first.
    sql("UPDATE Produto SET cdFabricante = '7891000100103', codPedidoOnline = 500 WHERE cdProduto = 1");

    const auto porBarras = TNEGProduto::BuscarProdutoPorCodigoBarras("7891000100103");
    ASSERT_TRUE(porBarras);
    EXPECT_EQ(porBarras->cdProduto, 1);
    for (bool acompanhamento : {false, true}) {
        const auto porPedido = TNEGProduto::BuscarProdutoPorCodigoPedidoOnline(500, acompanhamento);
        ASSERT_TRUE(porPedido);
        EXPECT_EQ(porPedido->cdProduto, 1) << acompanhamento;
    }
    const auto porNome = TNEGProduto::BuscarProdutoPorDescricao("batata frita");
    ASSERT_TRUE(porNome);
    EXPECT_EQ(porNome->cdProduto, 1);
}

TEST_F(BdProdutoTeste, listaDeSincronizacaoPelaSituacao)
{
    for (int cd : {1, 2, 3, 4}) {
        NovoProduto p;
        p.cd = cd;
        p.ativo = cd == 3 ? "N" : "S";
        novoProduto(p);
    }
    // Product 1 carries Flag 'I' and yet belongs to the "A" list, so the argument is not compared
    // directly with the Flag column. Product 2 is left out because it is already marked as sent,
    // and product 3 answers to "I" with Flag 'E'.
    sql("INSERT INTO SINCRONIZAPRODUTO (cdProduto, cdImportacao, Flag, enviadoParaWs) VALUES (1, 901, 'I', 0)");
    sql("INSERT INTO SINCRONIZAPRODUTO (cdProduto, cdImportacao, Flag, enviadoParaWs) VALUES (2, 902, 'A', 1)");
    sql("INSERT INTO SINCRONIZAPRODUTO (cdProduto, cdImportacao, Flag, enviadoParaWs) VALUES (3, 903, 'E', 0)");
    sql("INSERT INTO SINCRONIZAPRODUTO (cdProduto, cdImportacao, Flag, enviadoParaWs) VALUES (4, 904, 'A', 0)");

    const auto ativos = TNEGProduto::BuscarProdutosParaSincronizacao("A");
    ASSERT_EQ(codigos(ativos), (QList<int>{1, 4}));
    EXPECT_EQ(ativos[0]->flag, "I");
    EXPECT_EQ(ativos[0]->cdImportacao, 901);
    EXPECT_EQ(ativos[1]->flag, "A");
    const auto inativos = TNEGProduto::BuscarProdutosParaSincronizacao("I");
    ASSERT_EQ(codigos(inativos), (QList<int>{3}));
    EXPECT_EQ(inativos[0]->flag, "E");
    EXPECT_EQ(inativos[0]->cdImportacao, 903);
}

// ------------------------------------------------------------------- lists

TEST_F(BdProdutoTeste, listaDeliveryComTiposDeItem)
{
    NovoProduto calabresa;
    calabresa.cd = 1;
    calabresa.nome = "Pizza Calabresa";
    novoProduto(calabresa);
    NovoProduto xis;
    xis.cd = 2;
    xis.nome = "X-Salada";
    novoProduto(xis);
    // Several ingredient rows for one product must set its flag without repeating the product; the
    // name list below expects X-Salada once.
    for (int i = 0; i < 3; ++i) ingrediente(2);
    NovoProduto refri;
    refri.cd = 3;
    refri.nome = "Refrigerante";
    refri.preco = "8.00";
    refri.atacado = "7.00";
    refri.promocao = "S";
    refri.precoPromocao = "6.50";
    novoProduto(refri);
    NovoProduto combo;
    combo.cd = 4;
    combo.nome = "Combo Familia";
    combo.tipoComposicao = 2;
    novoProduto(combo);
    NovoProduto inativo;
    inativo.cd = 5;
    inativo.nome = "Agua";
    inativo.ativo = "N";
    novoProduto(inativo);
    NovoProduto embalagem;
    embalagem.cd = 6;
    embalagem.nome = "Caixa de Pizza";
    embalagem.tipoItem = "02";  // not among the types asked for
    novoProduto(embalagem);

    const auto lista = TNEGProduto::getProdutos(kTiposPizzaria, true, true, "", "", "");
    // The order is by name, not by code: product 4 comes first. "Agua" would lead the list if
    // inactive products were let in.
    EXPECT_EQ(nomes(lista), (QStringList{"Combo Familia", "Pizza Calabresa", "Refrigerante", "X-Salada"}));

    const auto* pizza = linha(lista, 1);
    ASSERT_TRUE(pizza);
    EXPECT_TRUE(pizza->usaTamanho);
    EXPECT_FALSE(pizza->usaIngredientes);
    EXPECT_EQ(pizza->vlPreco, Moeda::deTexto("10,00"));
    const auto* sanduiche = linha(lista, 2);
    ASSERT_TRUE(sanduiche);
    EXPECT_TRUE(sanduiche->usaIngredientes);
    EXPECT_FALSE(sanduiche->usaTamanho);
    const auto* refrigerante = linha(lista, 3);
    ASSERT_TRUE(refrigerante);
    EXPECT_EQ(refrigerante->vlPreco, Moeda::deTexto("6,50"));  // the promotion price
    EXPECT_EQ(refrigerante->vlAtacado, Moeda::deTexto("7,00"));
    EXPECT_FALSE(refrigerante->composto);
    ASSERT_TRUE(linha(lista, 4));
    EXPECT_TRUE(linha(lista, 4)->composto);

    // the types are bound, one by one: a text that names none lists nothing
    EXPECT_EQ(nomes(TNEGProduto::getProdutos("'02'", true, true, "", "", "")), QStringList{"Caixa de Pizza"});
    EXPECT_TRUE(TNEGProduto::getProdutos("", true, true, "", "", "").isEmpty());
    // Pasted into the statement, this text would make the condition true for every product; bound
    // as a value it matches no item type, and the list is empty.
    EXPECT_TRUE(TNEGProduto::getProdutos("'00') OR (1=1", true, true, "", "", "").isEmpty());
}

TEST_F(BdProdutoTeste, listaDeliveryFiltraNomeGrupoSubgrupoEEstoque)
{
    grupo(1, "PIZZA");
    grupo(2, "ACOMPANHAMENTO");
    subgrupo(10, "DOCES", 1);
    const struct {
        int cd;
        const char* nome;
        int grupo;
        QVariant subgrupo;
        double estoque;
    } produtos[] = {
        {1, "PIZZA DE CHOCOLATE", 1, 10, 0},
        {2, "PIZZA PORTUGUESA", 1, QVariant(), 3},
        {3, "BORDA RECHEADA", 2, QVariant(), 4},
        {4, "BATATA", 2, QVariant(), -2},
    };
    for (const auto& d : produtos) {
        NovoProduto p;
        p.cd = d.cd;
        p.nome = d.nome;
        p.grupo = d.grupo;
        p.subgrupo = d.subgrupo;
        p.estoque = d.estoque;
        novoProduto(p);
    }

    EXPECT_EQ(nomes(TNEGProduto::getProdutos(kTiposPizzaria, true, true, "", "1", "")),
              (QStringList{"PIZZA DE CHOCOLATE", "PIZZA PORTUGUESA"}));
    EXPECT_EQ(nomes(TNEGProduto::getProdutos(kTiposPizzaria, true, true, "", "1", "10")),
              QStringList{"PIZZA DE CHOCOLATE"});
    // The search ignores case and uses the text beyond the first word: "pizza p" takes PIZZA
    // PORTUGUESA and leaves PIZZA DE CHOCOLATE.
    EXPECT_EQ(nomes(TNEGProduto::getProdutos(kTiposPizzaria, true, true, "pizza p", "", "")),
              QStringList{"PIZZA PORTUGUESA"});
    // without negative stock only what is in stock
    EXPECT_EQ(nomes(TNEGProduto::getProdutos(kTiposPizzaria, false, true, "", "", "")),
              (QStringList{"BORDA RECHEADA", "PIZZA PORTUGUESA"}));
    // The group comes in as text but must be a number; a name raises Erro and is not treated as
    // "no filter".
    EXPECT_THROW(TNEGProduto::getProdutos(kTiposPizzaria, true, true, "", "PIZZA", ""), Erro);
}

TEST_F(BdProdutoTeste, listaDeliverySemNomeVemPrimeiroNosDoisBancos)
{
    // A product without a name comes before the named ones on both engines,
    // as on the shop's older database (PostgreSQL would put it last).
    for (int cd : {1, 2}) {
        NovoProduto p;
        p.cd = cd;
        p.nome = "Refrigerante";
        novoProduto(p);
    }
    // The nameless product has the higher code, so it can only come first because of its missing
    // name.
    sql("UPDATE Produto SET nmProduto = NULL WHERE cdProduto = 2");
    const auto lista = TNEGProduto::getProdutos(kTiposPizzaria, true, true, "", "", "");
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(lista[0].cdProduto, 2);
    EXPECT_EQ(lista[1].cdProduto, 1);
}

TEST_F(BdProdutoTeste, listaCompletaFiltradaPorFornecedorFabricanteEGrupo)
{
    grupo(1, "PIZZA");
    pessoa(40, "DISTRIBUIDORA");
    fornecedor(40);
    pessoa(41, "FABRICA");
    fornecedor(41);
    const struct {
        int cd;
        const char* nome;
        int grupo;
        QVariant fornecedor;
        QVariant fabricante;
        double estoque;
    } produtos[] = {
        {4, "MUSSARELA", 1, 40, 41, 2},
        {2, "CALABRESA", 1, 40, QVariant(), 0},
        {3, "QUEIJO PRATO", 0, QVariant(), 41, 1},
    };
    for (const auto& d : produtos) {
        NovoProduto p;
        p.cd = d.cd;
        p.nome = d.nome;
        p.grupo = d.grupo;
        p.fornecedor = d.fornecedor;
        p.fabricante = d.fabricante;
        p.estoque = d.estoque;
        novoProduto(p);
    }

    auto lista = TNEGProduto::getProdutos(kTiposPizzaria, true, true, "", -1, -1, -1, -1);
    // The products were stored as 4, 2, 3 and by name would come as 2, 4, 3, so the expected 2, 3,
    // 4 shows that this list is ordered by code. A filter of -1 means no restriction.
    EXPECT_EQ(codigos(lista), (QList<int>{2, 3, 4}));
    lista = TNEGProduto::getProdutos(kTiposPizzaria, true, true, "", -1, -1, 40, -1);
    ASSERT_EQ(codigos(lista), (QList<int>{2, 4}));
    ASSERT_TRUE(lista[0]->Fornecedor);
    ASSERT_TRUE(lista[1]->Fornecedor);
    EXPECT_EQ(lista[1]->Fornecedor->nome, "DISTRIBUIDORA");
    ASSERT_TRUE(lista[1]->Fabricante);
    EXPECT_FALSE(lista[0]->Fabricante);
    EXPECT_EQ(codigos(TNEGProduto::getProdutos(kTiposPizzaria, true, true, "", -1, -1, -1, 41)), (QList<int>{3, 4}));
    EXPECT_EQ(codigos(TNEGProduto::getProdutos(kTiposPizzaria, true, true, "queijo", 0, -1, -1, -1)), QList<int>{3});
    // Group 1 holds products 2 and 4, but 2 has no stock and drops out when negative stock is not
    // allowed.
    EXPECT_EQ(codigos(TNEGProduto::getProdutos(kTiposPizzaria, false, true, "", 1, -1, -1, -1)), QList<int>{4});
    EXPECT_EQ(codigos(TNEGProduto::getProdutos(kTiposPizzaria, false)), (QList<int>{3, 4}));
}

// --------------------------------------------------------- small questions

TEST_F(BdProdutoTeste, produtoIsentoPelaSituacaoTributaria)
{
    // Of these codes only the three-character ones ending in 40 or 41 count as exempt. Longer
    // texts fail even when they begin with 040, and a trailing space is not trimmed away.
    const struct {
        const char* cst;
        bool isento;
    } casos[] = {{"040", true}, {"141", true},  {"0400", false}, {"040 ", false}, {"060", false},
                 {"", false},   {"4", false},   {"04", false},   {"0A0", false}};
    int cd = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.cst);
        NovoProduto p;
        p.cd = ++cd;
        p.cst = caso.cst;
        novoProduto(p);
        EXPECT_EQ(TNEGProduto::isProdutoIsento(cd), caso.isento);
    }
    EXPECT_FALSE(TNEGProduto::isProdutoIsento(999));  // no product
}

TEST_F(BdProdutoTeste, perguntasSobreUmProduto)
{
    aliquota("S1", 5, 0, "S");
    aliquotaIPI("I1", 7.5);
    NovoProduto servico;
    servico.cd = 1;
    servico.codTributacao = "S1";
    servico.ipi = "I1";
    servico.atacado = "25.00";
    servico.promocao = "S";
    servico.atacadoPromocao = "20.00";
    novoProduto(servico);
    NovoProduto inativo;
    inativo.cd = 2;
    inativo.ativo = "N";
    inativo.atacado = "25.00";
    // Product 2 has a promotional wholesale price but no promotion switched on, so its answer must
    // remain the normal 25,00.
    inativo.atacadoPromocao = "20.00";
    novoProduto(inativo);
    sql("INSERT INTO TamanhoPizza (cdTamanhoPizza, dsDescricao) VALUES (1, 'GRANDE')");
    // Only product 2 gets a price by size. Its being inactive does not change the answer of
    // usaPrecoPorTamanho.
    sql("INSERT INTO IteTamanhoPizza (cdTamanhoPizza, cdProduto, vlTamanhoPreco) VALUES (1, 2, 50)");

    EXPECT_EQ(TNEGProduto::getValorAtacadoPreVenda(1), Moeda::deTexto("20,00"));  // retail promotion on
    EXPECT_EQ(TNEGProduto::getValorAtacadoPreVenda(2), Moeda::deTexto("25,00"));
    // An unknown product gives a zero amount and raises no error, so a caller cannot tell it from
    // a price of zero.
    EXPECT_EQ(TNEGProduto::getValorAtacadoPreVenda(99), Moeda());
    EXPECT_DOUBLE_EQ(TNEGProduto::getValorIPIVenda(1), 7.5);
    EXPECT_DOUBLE_EQ(TNEGProduto::getValorIPIVenda(2), 0.0);
    EXPECT_DOUBLE_EQ(TNEGProduto::getValorIPIVenda(99), 0.0);
    EXPECT_TRUE(TNEGProduto::produtoIsServico(1));
    EXPECT_FALSE(TNEGProduto::produtoIsServico(2));
    EXPECT_FALSE(TNEGProduto::produtoIsServico(99));
    EXPECT_TRUE(TDAOProduto::isProdutoAtivo(1));
    EXPECT_FALSE(TDAOProduto::isProdutoAtivo(2));
    EXPECT_FALSE(TDAOProduto::isProdutoAtivo(99));
    EXPECT_FALSE(TNEGProduto::usaPrecoPorTamanho(1));
    EXPECT_TRUE(TNEGProduto::usaPrecoPorTamanho(2));
}

// "Today" is the workstation's date, whatever day the server is on.
TEST_F(BdProdutoTeste, promocaoValeHojeDentroDoPeriodo)
{
    const QDate hoje(2024, 12, 31);
    // The two clocks are only 20 seconds apart but on different dates: the workstation is at
    // 23:59:50 on the 31st, the server at 00:00:10 on the 1st.
    relogioDaEstacaoEm(QDateTime(hoje, QTime(23, 59, 50)));
    relogioEm(QDateTime(hoje.addDays(1), QTime(0, 0, 10)));
    // Both ends of the period count: a promotion that starts and ends today is still on at
    // 23:59:50, so the end date covers its whole day. Empty dates never give a promotion, even
    // with the flag at 'S'.
    const struct {
        const char* ligada;
        QDate inicio, fim;
        bool emPromocao;
    } casos[] = {
        {"S", hoje.addDays(-3), hoje.addDays(3), true},
        {"S", hoje, hoje, true},
        {"S", hoje.addDays(1), hoje.addDays(1), false},  // the server's day
        {"S", hoje.addDays(1), hoje.addDays(5), false},
        {"S", hoje.addDays(-5), hoje.addDays(-1), false},
        {"N", hoje.addDays(-3), hoje.addDays(3), false},
        {"S", QDate(), QDate(), false},
    };
    int cd = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(cd);
        NovoProduto p;
        p.cd = ++cd;
        // Keeps novoProduto() from adding a promotion row of its own, so the row with this case's
        // dates is the only one for the product.
        p.comPromocao = false;
        novoProduto(p);
        promocao(cd, caso.ligada, "1.00", "1.00", caso.inicio, caso.fim);
        EXPECT_EQ(TNEGProduto::VerificaSeProdutoEstaEmPromocao(cd), caso.emPromocao);
    }
    EXPECT_FALSE(TNEGProduto::VerificaSeProdutoEstaEmPromocao(99));
}

}  // namespace
