/*
 * Checks how a street address becomes a map link and how that link reaches the browser. Each test
 * sets the global map page through a guard object, whose destructor clears both the page and the
 * browser opener, so an opener that refers to a test's locals does not outlive them.
 */
#include "core/MapaEndereco.h"

#include "core/Rede.h"

#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

struct PaginaDeMapa {
    explicit PaginaDeMapa(const QString& url) { gConfiguracaoRede.urlMapa = url; }
    ~PaginaDeMapa()
    {
        gConfiguracaoRede.urlMapa.clear();
        DefineAbridorNavegador({});
    }
};

}  // namespace

TEST(MapaEndereco, EnderecoVaiInteiroComoUmValorDaConsulta)
{
    PaginaDeMapa mapa(QStringLiteral("https://mapas.exemplo.com.br"));
    // Left unescaped, the & would end the value and the # would start a fragment, so the query has
    // to carry them escaped and FullyDecoded turns them back for the comparison.
    const QUrl url = UrlMapaEndereco(QStringLiteral("Rua A & B #2, 10, São Cristóvão-SE"));
    EXPECT_EQ(url.host(), QStringLiteral("mapas.exemplo.com.br"));
    EXPECT_EQ(url.path(), QStringLiteral("/maps"));
    const QUrlQuery consulta(url);
    EXPECT_EQ(consulta.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded),
              QStringLiteral("Rua A & B #2, 10, São Cristóvão-SE"));
    EXPECT_EQ(consulta.queryItemValue(QStringLiteral("hl")), QStringLiteral("pt-BR"));
    EXPECT_EQ(consulta.queryItemValue(QStringLiteral("cd")), QStringLiteral("1"));
    EXPECT_TRUE(url.fragment().isEmpty());

    QUrl aberta;
    DefineAbridorNavegador([&](const QUrl& u) {
        aberta = u;
        return true;
    });
    EXPECT_TRUE(AbreMapaEndereco(QStringLiteral("Rua A & B #2, 10, São Cristóvão-SE")));
    EXPECT_EQ(aberta, url);
}

TEST(MapaEndereco, SemPaginaConfiguradaNadaAbre)
{
    PaginaDeMapa mapa{QString()};
    bool abriu = false;
    DefineAbridorNavegador([&](const QUrl&) { return abriu = true; });
    EXPECT_FALSE(MapaConfigurado());
    EXPECT_TRUE(UrlMapaEndereco(QStringLiteral("Rua A, 1")).isEmpty());
    EXPECT_FALSE(AbreMapaEndereco(QStringLiteral("Rua A, 1")));
    EXPECT_FALSE(abriu);
}
