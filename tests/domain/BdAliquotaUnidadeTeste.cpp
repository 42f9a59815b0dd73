/*
 * Checks reading and inserting tax rates and units of measure against a test database. The fixture
 * seeds one ICMS rate, one IPI rate and three units; the tests then go through the TNEGAliquota
 * and TNEGUnidade facades and look at the returned objects, the rows and the state of the
 * transaction. Refused inserts matter most here: they must report nothing inserted and leave the
 * connection usable.
 */
#include "domain/NEGAliquota.h"
#include "domain/NEGUnidade.h"
#include "fixtures/BancoLoja.h"
#include "platform/Erros.h"

#include <gtest/gtest.h>

using DOMUnidade::TUnidade;

namespace {

class BdAliquotaUnidadeTeste : public BancoLoja {
protected:
    void SetUp() override
    {
        BancoLoja::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be tested here before using the database.
        if (IsSkipped() || HasFatalFailure()) return;
        sql("INSERT INTO Aliquotas (DSCODTRIBUTACAO, VLVALOR, DSFLAG, NRREDUCAO, VLALIQUOTAREDUZIDA) "
            "VALUES ('T1', 18, 'N', 33.33, 12)");
        sql("INSERT INTO AliquotasIPI (DSCODTRIBUTACAO, vlValor) VALUES ('I5', 5)");
        sql("INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade, fracionado, numero) VALUES ('KG', 'QUILO', 1, 3)");
        sql("INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade, fracionado, numero) VALUES ('UN', 'UNIDADE', 0, 1)");
        sql("INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade, fracionado, numero) VALUES ('PC', 'PECA', NULL, 2)");
    }
};

TEST_F(BdAliquotaUnidadeTeste, aliquotaComOsCincoCamposEIpiSoComOValor)
{
    const auto icms = TNEGAliquota::buscarAliquota("t1");  // codes compare without regard to case
    ASSERT_TRUE(icms);
    EXPECT_EQ(icms->dsCodTributacao, "T1");
    EXPECT_DOUBLE_EQ(icms->vlValor, 18.0);
    EXPECT_EQ(icms->dsFlag, "N");
    EXPECT_DOUBLE_EQ(icms->nrReducao, 33.33);
    EXPECT_DOUBLE_EQ(icms->vlAliquotaReduzida, 12.0);
    EXPECT_FALSE(TNEGAliquota::buscarAliquota("F"));

    const auto ipi = TNEGAliquota::buscarAliquotaIPI("I5");
    ASSERT_TRUE(ipi);
    EXPECT_DOUBLE_EQ(ipi->vlValor, 5.0);
    // The IPI lookup fills in the value alone; the code stays empty even though the row was found
    // by it.
    EXPECT_TRUE(ipi->dsCodTributacao.isEmpty());
    // T1 exists only in Aliquotas, so the two tables are not mixed.
    EXPECT_FALSE(TNEGAliquota::buscarAliquotaIPI("T1"));
}

TEST_F(BdAliquotaUnidadeTeste, inserirAliquotaNovaLeDeVoltaEExistenteNaoDaNadaEDesfaz)
{
    TAliquota iss;
    iss.dsCodTributacao = "S1";
    iss.vlValor = 5;
    iss.dsFlag = "S";
    const auto nova = TNEGAliquota::InserirAliquota(iss);
    ASSERT_TRUE(nova);
    EXPECT_EQ(nova->dsCodTributacao, "S1");
    EXPECT_EQ(nova->dsFlag, "S");
    EXPECT_DOUBLE_EQ(nova->vlValor, 5.0);

    TAliquota repetida;
    repetida.dsCodTributacao = "T1";
    repetida.vlValor = 7;
    EXPECT_FALSE(TNEGAliquota::InserirAliquota(repetida));
    EXPECT_FALSE(Transacao::emCurso(db()));
    EXPECT_DOUBLE_EQ(TNEGAliquota::buscarAliquota("T1")->vlValor, 18.0);
    // T1 from SetUp and S1 from above; the refused row added none, and T1 keeps 18 instead of 7.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM Aliquotas").toInt(), 2);
    // the connection is left fit for the next operation
    Transacao t(db());
    sql("INSERT INTO AliquotasIPI (DSCODTRIBUTACAO, vlValor) VALUES ('I0', 0)");
    t.commit();
}

TEST_F(BdAliquotaUnidadeTeste, unidadeLidaPeloCodigo)
{
    const auto kg = TNEGUnidade::getUnidade("kg");
    ASSERT_TRUE(kg);
    EXPECT_EQ(kg->unidade, "KG");
    EXPECT_EQ(kg->dsDescricaoUnidade, "QUILO");
    EXPECT_TRUE(kg->fracionado);
    EXPECT_EQ(kg->numero, 3);
    EXPECT_FALSE(TNEGUnidade::getUnidade("CX"));
}

TEST_F(BdAliquotaUnidadeTeste, unidadeFracionadaComoGravadaEDesconhecidaAvisa)
{
    EXPECT_TRUE(TNEGUnidade::isFracionada("KG"));
    EXPECT_FALSE(TNEGUnidade::isFracionada("UN"));
    EXPECT_FALSE(TNEGUnidade::isFracionada("PC"));  // NULL
    try {
        TNEGUnidade::isFracionada("CX");
        // FAIL returns from the test and does not throw, so the handler below cannot swallow it.
        FAIL() << "sem erro";
    } catch (const Erro& e) {
        EXPECT_EQ(e.texto(), QString::fromUtf8("Unidade não encontrada!"));
    }
}

TEST_F(BdAliquotaUnidadeTeste, inserirUnidadeDevolveOMesmoObjetoOuNada)
{
    TUnidade cx;
    cx.unidade = "CX";
    cx.dsDescricaoUnidade = "CAIXA";
    cx.numero = 4;
    // Success is the address of the caller's own object, which here lives on the stack: the caller
    // must not delete the result.
    EXPECT_EQ(TNEGUnidade::inserirUnidade(cx), &cx);
    EXPECT_FALSE(TNEGUnidade::isFracionada("CX"));

    TUnidade repetida;
    repetida.unidade = "KG";
    EXPECT_EQ(TNEGUnidade::inserirUnidade(repetida), nullptr);
}

TEST_F(BdAliquotaUnidadeTeste, falhaDentroDaTransacaoDoChamadorNaoAEstraga)
{
    TUnidade repetida;
    repetida.unidade = "UN";
    TUnidade lt;
    lt.unidade = "LT";
    lt.fracionado = true;
    {
        Transacao t(db());
        // The duplicate is refused inside the caller's transaction, which must stay usable: LT
        // goes in afterwards and is still there after the commit.
        EXPECT_EQ(TNEGUnidade::inserirUnidade(repetida), nullptr);
        EXPECT_EQ(TNEGUnidade::inserirUnidade(lt), &lt);
        t.commit();
    }
    EXPECT_TRUE(TNEGUnidade::isFracionada("LT"));
}

}  // namespace
