/*
 * Exercises how TNegNcm reads, lists, inserts and updates fiscal classification rows in ClFiscal,
 * against a database. Most tests seed rows with the fixture's own SQL helpers, call TNegNcm, and
 * then check either the TNcm it returns or the columns left in the table. The two calls that write
 * open a transaction of their own, so they have to be called with none in progress. Several tests
 * also pin which row answers when more than one could, so that the result does not depend on the
 * engine.
 */
#include "domain/NEGNcm.h"
#include "fixtures/BancoLoja.h"
#include "platform/Erros.h"

#include <gtest/gtest.h>

namespace {

// A situation is stored as one text: the code, " - " and the description. The full read splits it,
// so this one comes back as CSTPIS "01" and descPIS "Operação Tributável com Alíquota Básica".
const char* const kPis01 = "01 - Operação Tributável com Alíquota Básica";
const char* const kPis06 = "06 - Operação Tributável a Alíquota Zero";

class BdNcmTeste : public BancoLoja {
protected:
    // The one dsPis argument fills both dsPis and dsCofins, so rows made here carry the same
    // situation for the two taxes. An invalid QVariant for the situation or the CEST leaves the
    // column NULL.
    void classificacao(int codigo, const QString& ncm, const QString& descricao, double taxa, double pis,
                       double cofins, const QVariant& dsPis, const QVariant& idCest = QVariant(),
                       const QString& natureza = QString())
    {
        Consulta(db())
            .sql("INSERT INTO ClFiscal (cdCodigo, cdClassificacao, dsClassificacao, vlTaxa, nrPIS, nrCOFINS, dsPis, "
                 "dsCofins, idCEST, dsCodigoNaturezaReceita) VALUES (:c, :n, :d, :t, :p, :f, :dp, :dc, :ce, :nat)")
            .bind(":c", codigo)
            .bind(":n", ncm)
            .bind(":d", descricao)
            .bind(":t", taxa)
            .bind(":p", pis)
            .bind(":f", cofins)
            .bind(":dp", dsPis)
            .bind(":dc", dsPis)
            .bind(":ce", idCest)
            .bind(":nat", natureza)
            .exec();
    }
    // An invalid QVariant makes a product with no fiscal classification.
    void produto(int codigo, const QVariant& classificacao)
    {
        Consulta(db())
            .sql("INSERT INTO Produto (cdProduto, nmProduto, cdClassificacaoFiscal) VALUES (:c, 'X', :g)")
            .bind(":c", codigo)
            .bind(":g", classificacao)
            .exec();
    }
    QString textoDe(const char* sqlTexto) { return escalar(QString::fromUtf8(sqlTexto)).toString(); }
};

TEST_F(BdNcmTeste, chaveSemLinhaDaObjetoVazioENcmSemLinhaNaoDaNada)
{
    // The two overloads report a missing row differently: by key there is still an object, with
    // codigo 0, while by NCM text the pointer itself is empty. A caller has to test the one that
    // fits the overload it uses.
    const auto porChave = TNegNcm::GetNCM(7);
    ASSERT_TRUE(porChave);
    EXPECT_EQ(porChave->codigo, 0);
    EXPECT_TRUE(porChave->ncm.isEmpty());
    EXPECT_TRUE(porChave->descricao.isEmpty());
    EXPECT_FALSE(TNegNcm::GetNCM(QStringLiteral("21069090")));
}

TEST_F(BdNcmTeste, leituraPeloNcmTrazTaxasSituacaoECest)
{
    // The classification holds only the key 3; the read by NCM has to follow it to this row to
    // come back with "1703000".
    sql("INSERT INTO TB_CEST (idCEST, CEST) VALUES (3, '1703000')");
    classificacao(4, "21069090", "PREPARACOES ALIMENTICIAS", 31.45, 1.65, 7.6, QString::fromUtf8(kPis01), 3);

    const auto n = TNegNcm::GetNCM(QStringLiteral("21069090"));
    ASSERT_TRUE(n);
    EXPECT_EQ(n->codigo, 4);
    EXPECT_EQ(n->ncm, "21069090");
    EXPECT_EQ(n->descricao, "PREPARACOES ALIMENTICIAS");
    EXPECT_DOUBLE_EQ(n->vlTaxa, 31.45);
    EXPECT_DOUBLE_EQ(n->nrPIS, 1.65);
    EXPECT_DOUBLE_EQ(n->nrCOFINS, 7.6);
    EXPECT_EQ(n->CSTPIS, "01");
    EXPECT_EQ(n->descPIS, QString::fromUtf8("Operação Tributável com Alíquota Básica"));
    EXPECT_EQ(n->CEST, "1703000");
    EXPECT_EQ(n->idCEST, 0);  // not read
    // The seed put the PIS text in dsCofins as well, so an empty value here shows that this read
    // does not fill the COFINS situation.
    EXPECT_TRUE(n->CSTCOFINS.isEmpty());

    // The same row read by its key gives fewer fields: its PIS rate is stored as 1.65 and still
    // comes back as 0.
    const auto porChave = TNegNcm::GetNCM(4);
    EXPECT_EQ(porChave->ncm, "21069090");
    EXPECT_DOUBLE_EQ(porChave->vlTaxa, 31.45);
    EXPECT_DOUBLE_EQ(porChave->nrPIS, 0.0);  // the short read stops at the rate
}

TEST_F(BdNcmTeste, ncmESituacaoDoProdutoEClassificacoesEmUso)
{
    classificacao(1, "22021000", "AGUAS", 20, 0, 0, QString::fromUtf8(kPis06));
    classificacao(2, "19059090", "PAES", 15, 1.65, 7.6, QString::fromUtf8(kPis01));
    // No product points to classification 3, so it must not appear in the list of those in use.
    classificacao(3, "04061010", "QUEIJOS", 10, 0, 0, QVariant());
    // Products 10 and 12 share classification 2, which must be listed once, and product 13 has
    // none and adds nothing: four products give two entries.
    produto(10, 2);
    produto(11, 1);
    produto(12, 2);
    produto(13, QVariant());

    EXPECT_EQ(TNegNcm::getNCMProduto(10), "19059090");
    EXPECT_EQ(TNegNcm::getNCMProduto(13), "");
    EXPECT_EQ(TNegNcm::getCstPis(11), "06");
    // A product that does not exist gives empty text, not an error.
    EXPECT_EQ(TNegNcm::getCstPis(99), "");

    const QList<TNcm> emUso = TNegNcm::GetNCMsVinculadosAosProdutos();
    ASSERT_EQ(emUso.size(), 2);
    // The order is by NCM code, not by key: 19059090 has key 2 and still comes before 22021000,
    // which has key 1.
    EXPECT_EQ(emUso[0].ncm, "19059090");
    EXPECT_EQ(emUso[0].codigo, 2);
    EXPECT_EQ(emUso[1].ncm, "22021000");
    EXPECT_EQ(emUso[1].descricao, "AGUAS");
}

TEST_F(BdNcmTeste, classificacaoEmUsoSemNcmVemPrimeiroNosDoisBancos)
{
    // A classification without an NCM code comes before the others on both
    // engines, as on the shop's older database (PostgreSQL would put it last).
    classificacao(1, "22021000", "AGUAS", 20, 0, 0, QVariant());
    // This row has the higher key, so its first place in the list cannot come from key order.
    classificacao(2, QString(), "SEM NCM", 15, 0, 0, QVariant());
    produto(10, 1);
    produto(11, 2);
    const QList<TNcm> emUso = TNegNcm::GetNCMsVinculadosAosProdutos();
    ASSERT_EQ(emUso.size(), 2);
    EXPECT_EQ(emUso[0].codigo, 2);
    EXPECT_EQ(emUso[1].codigo, 1);
}

TEST_F(BdNcmTeste, descricaoDaSituacaoDePis)
{
    // Situation 06 exists only in ClFiscal and 49 only in TB_PIS. Each lookup finds one and misses
    // the other, which shows that getDescricaoCst searches the first table and getDescricaoCst_PIS
    // the second.
    classificacao(1, "22021000", "AGUAS", 20, 0, 0, QString::fromUtf8(kPis06));
    sql("INSERT INTO TB_PIS (dsPis) VALUES ('49 - Outras Operações de Saída')");

    // The result is the stored text without its code, so the " - " separator stays in front,
    // unlike in descPIS.
    EXPECT_EQ(TNegNcm::getDescricaoCst("06"), QString::fromUtf8(" - Operação Tributável a Alíquota Zero"));
    EXPECT_EQ(TNegNcm::getDescricaoCst("49"), "");
    EXPECT_EQ(TNegNcm::getDescricaoCst_PIS("49"), QString::fromUtf8(" - Outras Operações de Saída"));
    EXPECT_EQ(TNegNcm::getDescricaoCst_PIS("06"), "");
}

TEST_F(BdNcmTeste, inserirCopiaACombinacaoMaisComumELeDeVoltaPeloCodigo)
{
    // Rows 2 and 3 share the rates 31.45, 1.65 and 7.6 with situation 01, so that combination
    // counts two against one for row 1 and one for row 4. It is the one the insert must copy.
    classificacao(1, "22021000", "AGUAS", 20, 0, 0, QString::fromUtf8(kPis06));
    classificacao(2, "19059090", "PAES", 31.45, 1.65, 7.6, QString::fromUtf8(kPis01));
    classificacao(3, "19053100", "BISCOITOS", 31.45, 1.65, 7.6, QString::fromUtf8(kPis01));
    classificacao(4, "21069090", "ANTIGA", 1, 1, 1, QString::fromUtf8(kPis06));

    TNcm novo;
    novo.ncm = "21069090";  // another row already carries this code
    novo.descricao = "PREPARACOES";
    const auto inserido = TNegNcm::inserirNCM(novo);
    ASSERT_TRUE(inserido);
    // The new key is one past the highest, 4. Reading back by NCM could have returned row 4,
    // "ANTIGA"; key 5 with "PREPARACOES" shows that the new row itself was read.
    EXPECT_EQ(inserido->codigo, 5);
    EXPECT_EQ(inserido->descricao, "PREPARACOES");
    EXPECT_DOUBLE_EQ(inserido->vlTaxa, 31.45);
    EXPECT_DOUBLE_EQ(inserido->nrPIS, 1.65);
    EXPECT_DOUBLE_EQ(inserido->nrCOFINS, 7.6);
    EXPECT_EQ(inserido->CSTPIS, "01");
    // The situation is copied as the whole stored text, not just the code that CSTPIS shows.
    EXPECT_EQ(textoDe("SELECT dsCofins FROM ClFiscal WHERE cdCodigo = 5"), QString::fromUtf8(kPis01));
    // The new classification was given no CEST, and the column stays NULL.
    EXPECT_TRUE(escalar("SELECT idCEST FROM ClFiscal WHERE cdCodigo = 5").isNull());
    EXPECT_FALSE(Transacao::emCurso(db()));
}

TEST_F(BdNcmTeste, escolhasEntreVariasLinhasIguaisNosDoisBancos)
{
    // Where several rows could answer, both engines answer the same one,
    // whatever order the rows were last written in (PostgreSQL would hand
    // them over in the order it keeps them, which moves with every update).
    classificacao(1, "22021000", "AGUAS", 20, 0, 0, QString::fromUtf8("06 - Alíquota Zero"));
    // This text also begins with 06, so two rows can answer the lookup below; the one with the
    // lower key must.
    classificacao(2, "19059090", "PAES", 10, 1.65, 7.6, QString::fromUtf8("06 - Alíquota Zero (outra redação)"));
    // The value is the one row 1 already has. The update is there only to make PostgreSQL write
    // the row again and so move it behind row 2.
    sql("UPDATE ClFiscal SET vlTaxa = 20 WHERE cdCodigo = 1");
    EXPECT_EQ(TNegNcm::getDescricaoCst("06"), QString::fromUtf8(" - Alíquota Zero"));

    // two combinations of rates, each used once: the first registered wins
    TNcm novo;
    novo.ncm = "21069090";
    const auto inserido = TNegNcm::inserirNCM(novo);
    ASSERT_TRUE(inserido);
    // Row 1 carries the rate 20 and row 2 the rate 10, so 20 tells which combination was taken.
    EXPECT_DOUBLE_EQ(inserido->vlTaxa, 20);
}

TEST_F(BdNcmTeste, inserirEmTabelaVaziaComecaEmUmSemTaxas)
{
    // With no rows there is neither a highest key nor a combination to copy, so the key starts at
    // 1 and the rates and situation stay empty.
    TNcm novo;
    novo.ncm = "22021000";
    novo.descricao = "AGUAS";
    const auto inserido = TNegNcm::inserirNCM(novo);
    ASSERT_TRUE(inserido);
    EXPECT_EQ(inserido->codigo, 1);
    EXPECT_EQ(inserido->ncm, "22021000");
    EXPECT_DOUBLE_EQ(inserido->vlTaxa, 0.0);
    EXPECT_TRUE(inserido->CSTPIS.isEmpty());
}

TEST_F(BdNcmTeste, inserirComTransacaoDoChamadorEErroDeProgramacao)
{
    // This transaction stays open until the test ends. Both writes must refuse to run inside it,
    // with std::logic_error because the mistake is in the calling code.
    Transacao t(db());
    EXPECT_THROW(TNegNcm::inserirNCM(TNcm()), std::logic_error);
    EXPECT_THROW(TNegNcm::updateNcmAliquotaPisCofins(TNcm()), std::logic_error);
}

TEST_F(BdNcmTeste, falhaNaGravacaoDesfazESobeAMensagemDoBanco)
{
    classificacao(1, "22021000", "AGUAS", 20, 0, 0, QString::fromUtf8(kPis06));
    // Both writes use this column, so renaming it makes their SQL fail in the database while the
    // existing row stays intact.
    executa(db(), "ALTER TABLE ClFiscal RENAME COLUMN EX_IPI TO EX_IPI_ANTIGO");

    TNcm n;
    n.ncm = "19059090";
    n.descricao = "PAES";
    EXPECT_THROW(TNegNcm::inserirNCM(n), ErroBanco);
    // A transaction left open here would make the update below fail with std::logic_error instead
    // of ErroBanco.
    EXPECT_FALSE(Transacao::emCurso(db()));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM ClFiscal").toInt(), 1);

    n.codigo = 1;
    n.vlTaxa = 99;
    EXPECT_THROW(TNegNcm::updateNcmAliquotaPisCofins(n), ErroBanco);
    EXPECT_FALSE(Transacao::emCurso(db()));
    // The refused update carried "19059090", so the old code shows that nothing of it was kept.
    EXPECT_EQ(TNegNcm::GetNCM(1)->ncm, "22021000");
}

// What the save leaves in the row's description, CEST and revenue nature.
struct CasoGravacao {
    const char* nome;
    const char* descricao;
    int idCEST;
    const char* natureza;
    const char* cstPis;
    // The fields ending in Fica are what the row must hold after the save; the ones before them
    // are what the caller sends.
    const char* descricaoFica;
    int cestFica;
    const char* naturezaFica;
};

// The row starts as "ANTIGA", CEST 5 and nature "101", so each expected value tells kept from
// replaced. An idCEST of 0 means "not given" when there is no description, and 5 stays; with a
// description it replaces the 5.
const CasoGravacao casosGravacao[] = {
    // a description saves description, CEST and nature as given, even empty ones
    {"comDescricao", "NOVA", 0, "", "06", "NOVA", 0, ""},
    {"comDescricaoENatureza", "NOVA", 8, "999", "01", "NOVA", 8, "999"},
    // a nature without description: the CEST only when given
    {"soNatureza", "", 0, "123", "01", "ANTIGA", 5, "123"},
    {"naturezaECest", "", 8, "123", "01", "ANTIGA", 8, "123"},
    // neither: situations 04 to 09 keep the stored nature, the others clear it
    {"cst06MantemNatureza", "", 0, "", "06", "ANTIGA", 5, "101"},
    {"cst04MantemNatureza", "", 8, "", "04", "ANTIGA", 8, "101"},
    {"cst01LimpaNatureza", "", 0, "", "01", "ANTIGA", 5, ""},
    {"cst49LimpaNatureza", "", 0, "", "49", "ANTIGA", 5, ""},
    {"cstNaoNumericoLimpa", "", 0, "", "XX", "ANTIGA", 5, ""},
};

TEST_F(BdNcmTeste, gravacaoDeTaxasSegueAsRegrasDaNaturezaEDoCest)
{
    for (const CasoGravacao& c : casosGravacao) {
        SCOPED_TRACE(c.nome);
        // Each case needs the same starting row, since the rules under test depend on what is
        // already stored.
        sql("DELETE FROM ClFiscal");
        classificacao(9, "22021000", "ANTIGA", 1, 1, 1, QString::fromUtf8(kPis06), 5, "101");

        TNcm n;
        n.codigo = 9;
        n.ncm = "22029000";
        n.descricao = QString::fromUtf8(c.descricao);
        n.vlTaxa = 20.5;
        n.nrPIS = 0.65;
        n.nrCOFINS = 3;
        n.CSTPIS = QString::fromUtf8(c.cstPis);
        n.CSTCOFINS = "70";
        n.EX_IPI = "01";
        n.MemoAdic = "obs";
        n.idCEST = c.idCEST;
        n.dsCodigoNaturezaReceita = QString::fromUtf8(c.natureza);
        EXPECT_TRUE(TNegNcm::updateNcmAliquotaPisCofins(n));

        Consulta q(db());
        q.sql("SELECT * FROM ClFiscal WHERE cdCodigo = 9").exec();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.texto("cdClassificacao"), "22029000");
        EXPECT_DOUBLE_EQ(q.real("vlTaxa"), 20.5);
        EXPECT_DOUBLE_EQ(q.real("nrPIS"), 0.65);
        EXPECT_DOUBLE_EQ(q.real("nrCOFINS"), 3.0);
        // The save writes the bare code it was given: "06" replaces the seeded "06 - Operação
        // Tributável a Alíquota Zero".
        EXPECT_EQ(q.texto("dsPis"), QString::fromUtf8(c.cstPis));
        EXPECT_EQ(q.texto("dsCofins"), "70");
        EXPECT_EQ(q.texto("EX_IPI"), "01");
        EXPECT_EQ(q.texto("MemoAdic"), "obs");
        // The columns above are replaced in every case; from here on the result depends on the
        // rules in the table.
        EXPECT_EQ(q.texto("dsClassificacao"), QString::fromUtf8(c.descricaoFica));
        EXPECT_EQ(q.inteiro("idCEST"), c.cestFica);
        EXPECT_EQ(q.texto("dsCodigoNaturezaReceita"), QString::fromUtf8(c.naturezaFica));
    }
}

}  // namespace
