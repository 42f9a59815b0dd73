/*
 * Tests the neighbourhood lookups by code, by name and as a whole list, through both TDaoBairro
 * and TNegBairro, against rows written straight into the database. The fixture sets up regions and
 * municipalities, and each test adds the neighbourhoods it needs before it reads. Between them the
 * tests fix what callers may rely on: no result for an unknown key, zeros for NULL columns, a set
 * order among equal names, and one error class when the database fails.
 */
#include "PedidosBanco.h"
#include "orders/NegBairro.h"
#include "platform/Erros.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Neighbourhoods of two regions in two municipalities, their codes given
// out of name order.
class BdBairro : public PedidosBanco {
protected:
    // A skip or fatal failure in the base's SetUp only returns from that function, so it has to be
    // checked here before any SQL runs.
    void SetUp() override
    {
        PedidosBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sql("INSERT INTO Regiao (cdRegiao, dsRegiao) VALUES (1, 'Norte'), (2, 'Sul')");
        sql("INSERT INTO Municipio (cdMunicipio, dsMunicipio, dsUF) VALUES ('3550308', 'São Paulo', 'SP'), "
            "('3548500', 'Santos', 'SP')");
    }

    // The fee and the municipality are QVariants so that a test can pass a typed null and store
    // NULL; the region is a plain int and always has a value.
    void bairro(int cd, const QString& nome, const QVariant& taxa, const QVariant& municipio, int regiao)
    {
        Consulta(db())
            .sql("INSERT INTO BAIRRO (CDBAIRRO, DSBAIRRO, VLTAXA, CDMUNICIPIO, CDREGIAO) VALUES (:c, :n, :t, :m, :r)")
            .bind(":c", cd)
            .bind(":n", nome)
            .bind(":t", taxa)
            .bind(":m", municipio)
            .bind(":r", regiao)
            .exec();
    }
    // Insertion order (3, 1, 2), code order (1, 2, 3) and name order (2, 3, 1) all differ, so a
    // list sorted by the wrong key can't pass by chance.
    void bairrosDaCidade()
    {
        bairro(3, "Centro", 5.5, "3550308", 1);
        bairro(1, QString::fromUtf8("São José"), 4.99, "3548500", 2);
        // The row with neither fee nor municipality, for the NULL cases.
        bairro(2, "Aparecida", QVariant(QMetaType::fromType<double>()), QVariant(QMetaType::fromType<QString>()), 2);
    }

    static QStringList nomes(const QList<TBairro>& l)
    {
        QStringList r;
        for (const TBairro& b : l) r << b.dsBairro;
        return r;
    }
};

const QVariant kSemMunicipio = QVariant(QMetaType::fromType<QString>());

// The table has rows here, so the lookups miss because of the key and not for want of data. A miss
// is an empty result, not an exception, and a null name counts as one.
TEST_F(BdBairro, CodigoENomeSemBairroNaoDaoNada)
{
    bairrosDaCidade();
    EXPECT_FALSE(TDaoBairro::GetBairro(999));
    EXPECT_FALSE(TNegBairro::GetBairro(999));
    EXPECT_FALSE(TDaoBairro::GetBairro(QStringLiteral("Nenhum")));
    EXPECT_FALSE(TNegBairro::GetBairro(QStringLiteral("Nenhum")));
    EXPECT_FALSE(TNegBairro::GetBairro(QString()));
}

TEST_F(BdBairro, PorCodigoComTaxaMunicipioERegiao)
{
    bairrosDaCidade();
    const auto centro = TNegBairro::GetBairro(3);
    ASSERT_TRUE(centro);
    EXPECT_EQ(centro->cdBairro, 3);
    EXPECT_EQ(centro->dsBairro, "Centro");
    EXPECT_EQ(centro->vlTaxa, Moeda::deTexto("5,50"));
    // The municipality is written as the text "3550308" and comes back as a number.
    EXPECT_EQ(centro->cdMunicipio, 3550308);
    EXPECT_EQ(centro->cdRegiao, 1);

    // a fee kept in a REAL column comes back to the cent it was typed with
    EXPECT_EQ(TNegBairro::GetBairro(1)->vlTaxa, Moeda::deTexto("4,99"));

    // NULL can't be told from a stored zero after the read: the fee gives zero and the
    // municipality 0, while the region is still filled in.
    const auto semTaxa = TDaoBairro::GetBairro(2);
    ASSERT_TRUE(semTaxa);
    EXPECT_TRUE(semTaxa->vlTaxa.zero());
    EXPECT_EQ(semTaxa->cdMunicipio, 0);
    EXPECT_EQ(semTaxa->cdRegiao, 2);
}

// The name is compared as the shop's database compares text: case aside,
// accents not.
TEST_F(BdBairro, PorNomeSemCaixaMasComAcentos)
{
    bairrosDaCidade();
    const auto centro = TNegBairro::GetBairro(QStringLiteral("centro"));
    ASSERT_TRUE(centro);
    EXPECT_EQ(centro->cdBairro, 3);
    EXPECT_EQ(centro->dsBairro, "Centro");
    EXPECT_EQ(centro->vlTaxa, Moeda::deTexto("5,50"));
    EXPECT_EQ(centro->cdMunicipio, 3550308);

    EXPECT_FALSE(TNegBairro::GetBairro(QStringLiteral("sao jose")));
    // Ã and É must match their lower-case forms too, so folding only A to Z would not be enough.
    const auto comAcento = TNegBairro::GetBairro(QString::fromUtf8("SÃO JOSÉ"));
    ASSERT_TRUE(comAcento);
    EXPECT_EQ(comAcento->cdBairro, 1);
    EXPECT_FALSE(TNegBairro::GetBairro(QStringLiteral("Cent")));  // the whole name only
}

// The smallest code, 4, is inserted between the other two, so neither the first nor the last row
// written wins. Code 9 has the exact spelling searched for and still loses to "CENTRO".
TEST_F(BdBairro, NomeRepetidoDaOMenorCodigo)
{
    bairro(9, "Centro", 7, "3550308", 1);
    bairro(4, "CENTRO", 6, "3548500", 2);
    bairro(6, "centro", 8, kSemMunicipio, 2);
    const auto achado = TDaoBairro::GetBairro(QStringLiteral("Centro"));
    ASSERT_TRUE(achado);
    EXPECT_EQ(achado->cdBairro, 4);
    EXPECT_EQ(achado->dsBairro, "CENTRO");
    EXPECT_EQ(achado->vlTaxa, Moeda::inteiro(6));
}

TEST_F(BdBairro, ListaPorNomeEVaziaSemBairros)
{
    EXPECT_TRUE(TNegBairro::GetBairros().isEmpty());

    bairrosDaCidade();
    // In plain byte order "bela vista" would come after "São José", since lower-case letters
    // follow the capitals.
    bairro(8, "bela vista", 3, kSemMunicipio, 1);  // lower case sorts among the others
    bairro(5, "Centro", 6, kSemMunicipio, 2);      // the code settles equal names
    const QList<TBairro> lista = TNegBairro::GetBairros();
    EXPECT_EQ(nomes(lista), (QStringList{"Aparecida", "bela vista", "Centro", "Centro", QString::fromUtf8("São José")}));
    // Fatal on purpose: the indexes below would run past a shorter list.
    ASSERT_EQ(lista.size(), 5);
    EXPECT_EQ(lista[2].cdBairro, 3);
    EXPECT_EQ(lista[3].cdBairro, 5);
    // each read as by its code
    EXPECT_EQ(lista[2].vlTaxa, Moeda::deTexto("5,50"));
    EXPECT_EQ(lista[2].cdMunicipio, 3550308);
    EXPECT_EQ(lista[4].cdRegiao, 2);
    EXPECT_EQ(lista[4].vlTaxa, Moeda::deTexto("4,99"));
}

// A database failure reaches the caller of either layer as a plain Erro
// carrying the database's own text.
TEST_F(BdBairro, FalhaDoBancoChegaComoErroComOTextoDoBanco)
{
    // With the table renamed, the lookups' statements have nothing to read from and fail in the
    // database itself.
    executa(db(), QStringLiteral("ALTER TABLE BAIRRO RENAME TO BAIRRO_ANTIGO"));
    const std::function<void()> operacoes[] = {
        [] { TDaoBairro::GetBairro(1); },
        [] { TNegBairro::GetBairro(1); },
        [] { TDaoBairro::GetBairro(QStringLiteral("Centro")); },
        [] { TNegBairro::GetBairro(QStringLiteral("Centro")); },
        [] { TDaoBairro::GetBairros(); },
        [] { TNegBairro::GetBairros(); },
    };
    int i = 0;
    for (const auto& f : operacoes) {
        // The trace number tells which call failed: 0 and 1 by code, 2 and 3 by name, 4 and 5 the
        // list, with the even ones on TDaoBairro.
        SCOPED_TRACE(i++);
        try {
            f();
            ADD_FAILURE() << "no failure";
        } catch (const ErroBanco& e) {
            // Handlers are tried in order, so this one has to stand before the one for Erro, which
            // would also take any class derived from it.
            ADD_FAILURE() << "the database's own class: " << e.what();
        } catch (const Erro& e) {
            // Only the table's name is looked for, in either case, so the test doesn't hang on the
            // database's exact wording.
            EXPECT_TRUE(e.texto().contains("bairro", Qt::CaseInsensitive)) << e.what();
        }
    }
}

}  // namespace
