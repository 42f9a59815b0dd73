/*
 * Checks the CFOP lookup against a shop database that holds the single code 5102, then takes the
 * database away to show that a code of another length is refused before a query runs.
 */
#include "fixtures/BancoLoja.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "products/DAOCFOP.h"
#include "products/NEGCFOP.h"

namespace {

class BdCFOP : public BancoLoja {
protected:
    void SetUp() override
    {
        BancoLoja::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Consulta(db()).sql(QStringLiteral("INSERT INTO CFOP (cdCFOP) VALUES ('5102')")).exec();
    }
};

TEST_F(BdCFOP, SoQuatroCaracteresRegistrados)
{
    EXPECT_TRUE(TNEGCFOP::existe(QStringLiteral("5102")));
    EXPECT_FALSE(TNEGCFOP::existe(QStringLiteral("5999")));
    EXPECT_TRUE(TDAOCFOP::existe(QStringLiteral("5102")));
}

TEST_F(BdCFOP, OutroTamanhoRecusadoSemConsulta)
{
    // without a database any statement raises: the answers below ran none
    semBanco();
    for (const char* c : {"510", "51020", "", "51 02"})
        EXPECT_FALSE(TNEGCFOP::existe(QString::fromLatin1(c))) << c;
    // Four characters pass the length check, so the query is attempted and raises.
    EXPECT_THROW(TNEGCFOP::existe(QStringLiteral("5999")), Erro);
}

}  // namespace
