/*
 * Checks that the turnstile folder is read from the Configuracao table, with empty text as the
 * answer when there is no row or no value.
 */
#include "domain/NEGCatracaHenry.h"
#include "fixtures/BancoLoja.h"
#include "platform/Consulta.h"
#include "platform/Transacao.h"
#include "schema/EsquemaBase.h"

#include <gtest/gtest.h>

namespace {

class BdCatracaHenry : public BancoLoja {
protected:
    void SetUp() override
    {
        BancoLoja::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
    }
    void sql(const QString& texto) { Consulta(db()).sql(texto).exec(); }
};

TEST_F(BdCatracaHenry, pastaDaCatracaVemDaConfiguracao)
{
    EXPECT_EQ(TNEGCatracaHenry::getCaminhoXML(), "");  // no configuration row

    sql("INSERT INTO Configuracao (cdConfiguracao) VALUES (1)");
    EXPECT_EQ(TNEGCatracaHenry::getCaminhoXML(), "");  // the column is NULL

    // The path comes back exactly as stored, final slash included, so callers see no added or
    // removed separator.
    sql("UPDATE Configuracao SET dsCaminhoCatraca = '/srv/catraca/'");
    EXPECT_EQ(TNEGCatracaHenry::getCaminhoXML(), "/srv/catraca/");
}

}  // namespace
