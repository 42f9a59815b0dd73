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
        if (IsSkipped() || HasFatalFailure()) return;
        Transacao t(db());
        EsquemaBase::cria(db());
        Consulta(db()).sql(QStringLiteral("INSERT INTO Configuracao (cdConfiguracao) VALUES (1)")).exec();
        t.commit();
        LimpaConfiguracaoSnapshot();
        Segredos::define(Segredos::sorteia());
    }
    void TearDown() override
    {
        LimpaConfiguracaoSnapshot();
        Segredos::esquece();
        BancoTeste::TearDown();
    }
};

}  // namespace

TEST_F(BdConfiguracaoSnapshot, CarregaDaLinhaDaLoja)
{
    Consulta(db())
        .sql(QStringLiteral("UPDATE Configuracao SET campo_52 = 's', campo_53 = 'S', nrOutrosImpostos = :imp, "
                            "dsCidade = 'Campinas', nmEmpresa = :nome, Codigo_Municipio = '3509502', "
                            "ControleBancario = 1, UsaComanda = 0, CasasPreco = 3, LogoMarca = :logo, "
                            "dsSenhaFTP = :ftp, Campo_19 = 'GARVEN'"))
        .bind(QStringLiteral(":imp"), 6.5)
        .bind(QStringLiteral(":nome"), QStringLiteral("Pizzaria Bella Napoli"))
        .bind(QStringLiteral(":logo"), QVariant(QByteArray("\x89PNG\r\n\x1a\n", 8)))
        .bind(QStringLiteral(":ftp"), CifraTexto(QStringLiteral("C"), QStringLiteral("ftp-123")))
        .exec();

    CarregaConfiguracaoSnapshot(db());
    EXPECT_FALSE(gCampo_52);  // lower case is not "S"
    EXPECT_TRUE(gCampo_53);
    EXPECT_DOUBLE_EQ(gAliquotaSimples, 0.065);
    EXPECT_EQ(gDsCidade.texto(), QStringLiteral("Campinas,"));
    EXPECT_EQ(gNmEmpresa.texto(), QStringLiteral("Pizzaria Bella Napoli"));
    EXPECT_EQ(gCodigoUF, QStringLiteral("35"));
    EXPECT_EQ(gWebServiceNFe, QStringLiteral("SP"));
    EXPECT_EQ(gCodigo_Municipio.texto(), QStringLiteral("35095"));
    EXPECT_TRUE(gControleBancario);
    EXPECT_FALSE(gUsaComanda);
    EXPECT_EQ(gCasasPreco, 3);
    EXPECT_EQ(gLogoMarca, QByteArray("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(gDsSenhaFTP, QStringLiteral("ftp-123"));
    EXPECT_EQ(gFlagEmpresa.texto(), QStringLiteral("GARVEN"));
}

TEST_F(BdConfiguracaoSnapshot, SemALinhaOSnapshotFicaVazio)
{
    CarregaConfiguracaoSnapshot(db());
    Consulta(db()).sql(QStringLiteral("UPDATE Configuracao SET nmEmpresa = 'Bella Napoli'")).exec();
    CarregaConfiguracaoSnapshot(db());
    EXPECT_EQ(gNmEmpresa.texto(), QStringLiteral("Bella Napoli"));

    Consulta(db()).sql(QStringLiteral("DELETE FROM Configuracao")).exec();
    CarregaConfiguracaoSnapshot(db());
    EXPECT_TRUE(gNmEmpresa.isEmpty());
    EXPECT_DOUBLE_EQ(gAliquotaSimples, 0.0);
}
