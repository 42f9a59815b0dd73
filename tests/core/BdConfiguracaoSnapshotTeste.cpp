/*
 * Checks how the configuration row of a shop database becomes the global values the program reads.
 * Each test changes the row by SQL, then calls CarregaConfiguracaoSnapshot for a full load or
 * AtualizaConfiguracaoSnapshot for the partial refresh, and compares the globals. Since the
 * globals outlive a test, the fixture clears them before and after. A refresh makes sense only
 * after a load, because the values it leaves alone are those the load put there.
 */
#include "core/Cifra.h"
#include "core/ConfiguracaoSnapshot.h"
#include "fixtures/BancoTeste.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/Transacao.h"
#include "schema/EsquemaBase.h"

#include <gtest/gtest.h>

namespace {

// The snapshot read from a shop database with every base table and its one
// configuration row.
class BdConfiguracaoSnapshot : public BancoTeste {
protected:
    void SetUp() override
    {
        BancoTeste::SetUp();
        // A skip or failure in the base SetUp does not stop this one by itself; without the return
        // it would go on to use a database that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        // The tables and the row are committed together, before any test reads them.
        Transacao t(db());
        EsquemaBase::cria(db());
        Consulta(db()).sql(QStringLiteral("INSERT INTO Configuracao (cdConfiguracao) VALUES (1)")).exec();
        t.commit();
        LimpaConfiguracaoSnapshot();
        // A secret drawn for this test alone; TearDown drops it so that the next test starts
        // without one.
        Segredos::define(Segredos::sorteia());
    }
    void TearDown() override
    {
        // Clears the globals before the base class ends, so no shop's values reach the next test.
        LimpaConfiguracaoSnapshot();
        Segredos::esquece();
        BancoTeste::TearDown();
    }
};

}  // namespace

TEST_F(BdConfiguracaoSnapshot, CarregaDaLinhaDaLoja)
{
    // The values are picked so that the conversions show: a lower-case s, a percentage, a
    // seven-digit municipality code, a logo with bytes that are not text and a ciphered password.
    Consulta(db())
        .sql(QStringLiteral("UPDATE Configuracao SET campo_52 = 's', campo_53 = 'S', nrOutrosImpostos = :imp, "
                            "dsCidade = 'Campinas', nmEmpresa = :nome, Codigo_Municipio = '3509502', "
                            "ControleBancario = 1, UsaComanda = 0, CasasPreco = 3, LogoMarca = :logo, HabilitaLoteValidade = 1, "
                            "dsSenhaFTP = :ftp, Campo_19 = 'GARVEN'"))
        .bind(QStringLiteral(":imp"), 6.5)
        .bind(QStringLiteral(":nome"), QStringLiteral("Pizzaria Bella Napoli"))
        .bind(QStringLiteral(":logo"), QVariant(QByteArray("\x89PNG\r\n\x1a\n", 8)))
        .bind(QStringLiteral(":ftp"), CifraTexto(QStringLiteral("C"), QStringLiteral("ftp-123")))
        .exec();

    CarregaConfiguracaoSnapshot(db());
    EXPECT_FALSE(gCampo_52);  // lower case is not "S"
    EXPECT_TRUE(gCampo_53);
    // The column holds a percentage and the global a fraction: 6.5 / 100 = 0.065.
    EXPECT_DOUBLE_EQ(gAliquotaSimples, 0.065);
    // The city is kept with a comma after it.
    EXPECT_EQ(gDsCidade.texto(), QStringLiteral("Campinas,"));
    EXPECT_EQ(gNmEmpresa.texto(), QStringLiteral("Pizzaria Bella Napoli"));
    // The state comes from the first two digits of the municipality, 35 of 3509502, and the NF-e
    // service SP goes with it.
    EXPECT_EQ(gCodigoUF, QStringLiteral("35"));
    EXPECT_EQ(gWebServiceNFe, QStringLiteral("SP"));
    // This global keeps the first five characters of 3509502.
    EXPECT_EQ(gCodigo_Municipio.texto(), QStringLiteral("35095"));
    EXPECT_TRUE(gControleBancario);
    EXPECT_FALSE(gUsaComanda);
    EXPECT_TRUE(gHabilitaLoteValidade);
    EXPECT_EQ(gCasasPreco, 3);
    EXPECT_EQ(gLogoMarca, QByteArray("\x89PNG\r\n\x1a\n", 8));
    // The row holds the ciphered text; the load gives back the plain one.
    EXPECT_EQ(gDsSenhaFTP, QStringLiteral("ftp-123"));
    EXPECT_EQ(gFlagEmpresa.texto(), QStringLiteral("GARVEN"));
}

TEST_F(BdConfiguracaoSnapshot, SemALinhaOSnapshotFicaVazio)
{
    CarregaConfiguracaoSnapshot(db());
    Consulta(db()).sql(QStringLiteral("UPDATE Configuracao SET nmEmpresa = 'Bella Napoli'")).exec();
    CarregaConfiguracaoSnapshot(db());
    // Shows that the name was filled before the row goes; otherwise the empty name expected below
    // would prove nothing.
    EXPECT_EQ(gNmEmpresa.texto(), QStringLiteral("Bella Napoli"));

    Consulta(db()).sql(QStringLiteral("DELETE FROM Configuracao")).exec();
    // A load without the row must not keep the old values nor throw.
    CarregaConfiguracaoSnapshot(db());
    EXPECT_TRUE(gNmEmpresa.isEmpty());
    EXPECT_DOUBLE_EQ(gAliquotaSimples, 0.0);
}

// The refresh after a configuration save takes only the values the save
// changes, each with the cut and conversion of the login, and leaves every
// other value as the login read it: a delivery switch waits for the next
// login, the logo stays unless the row holds one.
TEST_F(BdConfiguracaoSnapshot, AtualizacaoDepoisDaGravacao)
{
    const QByteArray logoDoLogin("\x89PNG\r\n\x1a\n", 8);
    Consulta(db())
        .sql(QStringLiteral("UPDATE Configuracao SET nmEmpresa = 'Antiga', CasasPreco = 2, UsaVeskDelivery = 0, "
                            "dsCGC = '111', Codigo_Municipio = '2800308', LogoMarca = :logo, Campo_19 = 'A'"))
        .bind(QStringLiteral(":logo"), QVariant(logoDoLogin))
        .exec();
    // Plays the part of the login: what it reads here is the base for the values that the refresh
    // must not touch.
    CarregaConfiguracaoSnapshot(db());

    // Changes refreshed and untouched columns in the same save, so a refresh that took too much or
    // too little fails.
    Consulta(db())
        .sql(QStringLiteral("UPDATE Configuracao SET nmEmpresa = :nome, CasasPreco = 3, UsaVeskDelivery = 1, "
                            "dsCGC = '222', Codigo_Municipio = '3550308', LogoMarca = NULL, Campo_19 = 'GARVEN', "
                            "dsCidade = 'Campinas', AliqIss = 2.345, campo_55 = '07', nrJurosDia = 0.5"))
        .bind(QStringLiteral(":nome"), QStringLiteral("Pizzaria Nova"))
        .exec();
    AtualizaConfiguracaoSnapshot(db());
    EXPECT_EQ(gNmEmpresa.texto(), QStringLiteral("Pizzaria Nova"));
    EXPECT_EQ(gCasasPreco, 3);
    EXPECT_EQ(gFlagEmpresa.texto(), QStringLiteral("GARVEN"));
    EXPECT_EQ(gDsCidade.texto(), QStringLiteral("Campinas,"));
    // The rate is rounded to two decimals, 2.345 to 2.35.
    EXPECT_DOUBLE_EQ(gAliqIss, 2.35);
    EXPECT_EQ(gCampo_55.texto(), QStringLiteral("07"));
    EXPECT_DOUBLE_EQ(gNrJurosDia, 0.5);
    // The five-digit code follows the new 3550308, while gCodigoMunicipio and gCodigoUF stay with
    // the old 2800308. After a refresh the two can therefore name different places until the next
    // load.
    EXPECT_EQ(gCodigo_Municipio.texto(), QStringLiteral("35503"));
    // not refreshed: as the login read them
    EXPECT_FALSE(gUsaVeskDelivery);
    EXPECT_EQ(gDsCGC.texto(), QStringLiteral("111"));
    EXPECT_EQ(gCodigoMunicipio, QStringLiteral("2800308"));
    EXPECT_EQ(gCodigoUF, QStringLiteral("28"));
    // The save set the column to NULL, and an empty logo does not replace the one in memory.
    EXPECT_EQ(gLogoMarca, logoDoLogin);

    const QByteArray novoLogo("GIF89a", 6);
    Consulta(db()).sql(QStringLiteral("UPDATE Configuracao SET LogoMarca = :logo")).bind(QStringLiteral(":logo"),
                                                                                      QVariant(novoLogo)).exec();
    AtualizaConfiguracaoSnapshot(db());
    // A logo present in the row does replace it, without a new load.
    EXPECT_EQ(gLogoMarca, novoLogo);

    // without the row the refreshed values empty, the others stay
    Consulta(db()).sql(QStringLiteral("DELETE FROM Configuracao")).exec();
    AtualizaConfiguracaoSnapshot(db());
    EXPECT_TRUE(gNmEmpresa.isEmpty());
    EXPECT_EQ(gCasasPreco, 0);
    // The comma is added even to an empty city, so this value is never empty after a refresh; a
    // test for an empty city has to allow for it.
    EXPECT_EQ(gDsCidade.texto(), QStringLiteral(","));
    EXPECT_EQ(gDsCGC.texto(), QStringLiteral("111"));
    EXPECT_EQ(gLogoMarca, novoLogo);
}
