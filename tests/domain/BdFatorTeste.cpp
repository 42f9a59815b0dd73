/*
 * Checks the loyalty factor through its two layers, TNegFator above and TDaoFator below, against
 * the database that BancoLoja sets up. Rows are written through one of the layers or by direct
 * SQL, read back through either and compared. The layers answer differently to a code of zero or
 * less, and the tests hold that difference along with the order of the lists, the filter text and
 * the way a database error travels upwards.
 */
#include "domain/DAOFator.h"
#include "domain/NEGFator.h"
#include "fixtures/BancoLoja.h"
#include "platform/Erros.h"

#include <gtest/gtest.h>

namespace {

class BdFatorTeste : public BancoLoja {
protected:
    // Takes the value as text with a decimal comma, so "2,1234" reaches Moeda without passing
    // through a binary fraction. The code is not set here; a test that needs one assigns idFator
    // afterwards.
    static TFator fator(const char* descricao, const char* valor, int dias)
    {
        TFator f;
        f.dsFator = QString::fromUtf8(descricao);
        f.vlFator = Moeda::deTexto(QString::fromUtf8(valor));
        f.diasExpiracao = dias;
        return f;
    }
    // The saving calls are used here without a returned code, so a test finds it again by
    // description. That works as long as one description names one row within the test.
    int codigoDe(const char* descricao)
    {
        return Consulta(db())
            .sql("SELECT idFator FROM Fator WHERE dsFator = :d")
            .bind(":d", descricao)
            .execEscalar()
            .toInt();
    }
    // Runs a text built by getQueryFator as its caller does and lists the
    // descriptions it returns.
    QStringList executa(int idFator, const QString& dsFator)
    {
        Consulta q(db());
        q.sql(TNegFator::getQueryFator(idFator, dsFator));
        // The placeholders are in the text only for the filters asked for, so each bind repeats
        // the condition of its filter: -5 binds nothing and lists the whole table.
        if (idFator > 0) q.bind(":idFator", idFator);
        if (!dsFator.isEmpty()) q.bind(":dsFator", dsFator);
        q.exec();
        QStringList d;
        while (q.next()) d << q.texto("dsFator");
        // The unfiltered text has no ORDER BY, so the engine may return the rows in any order;
        // sorting makes the lists comparable.
        d.sort();
        return d;
    }
};

TEST_F(BdFatorTeste, CodigoZeroOuNegativoNaFachadaNaoDaNadaNoAcessoDaFatorVazio)
{
    TDaoFator::SalvaFator(fator("Ouro", "2", 90));
    for (int codigo : {0, -1}) {
        EXPECT_FALSE(TNegFator::getFator(codigo).has_value()) << codigo;
        const TFator f = TDaoFator::getFator(codigo);
        EXPECT_EQ(f.idFator, 0);
        EXPECT_TRUE(f.dsFator.isEmpty());
        EXPECT_TRUE(f.vlFator.zero());
        EXPECT_EQ(f.diasExpiracao, 0);
    }
}

TEST_F(BdFatorTeste, CodigoDeFatorExcluidoDaFatorZeradoPelaFachada)
{
    TNegFator::SalvaFator(fator("Prata", "1,5", 30));
    const int codigo = codigoDe("Prata");
    ASSERT_GT(codigo, 0);
    // The code stays positive after the row is gone, which separates this case from code 0: the
    // facade returns a factor with its fields at zero instead of nullopt.
    TNegFator::ExcuirFator(codigo);
    const std::optional<TFator> f = TNegFator::getFator(codigo);
    ASSERT_TRUE(f.has_value());  // an enrolled customer stays enrolled, earning nothing
    EXPECT_EQ(f->idFator, 0);
    EXPECT_TRUE(f->vlFator.zero());
}

TEST_F(BdFatorTeste, GravaAtualizaEListaPorDescricao)
{
    TFator ouro = fator("Ouro", "2,1234", 90);
    ouro.idFator = 999;  // never written: the database gives the code
    TNegFator::SalvaFator(ouro);
    TNegFator::SalvaFator(fator("Bronze", "0,5", 15));
    TNegFator::SalvaFator(fator("Prata", "1", 30));
    const int cdOuro = codigoDe("Ouro");
    EXPECT_NE(cdOuro, 999);

    const std::optional<TFator> lido = TNegFator::getFator(cdOuro);
    ASSERT_TRUE(lido.has_value());
    EXPECT_EQ(lido->idFator, cdOuro);
    EXPECT_EQ(lido->dsFator, "Ouro");
    EXPECT_EQ(lido->vlFator, Moeda::deTexto("2,1234"));  // exact to the fourth decimal
    EXPECT_EQ(lido->diasExpiracao, 90);

    QStringList ordem;
    for (const TFator& f : TNegFator::getFatores()) ordem << f.dsFator;
    EXPECT_EQ(ordem, QStringList({"Bronze", "Ouro", "Prata"}));

    // the code of the argument decides which row changes, not the object's
    TFator novo = fator("Diamante", "3,75", 120);
    // The object carries the code of Bronze while the argument is that of Ouro, so following the
    // object would overwrite Bronze; the last check of this step shows Bronze untouched.
    novo.idFator = codigoDe("Bronze");
    TNegFator::AtualizaFator(cdOuro, novo);
    const TFator depois = TDaoFator::getFator(cdOuro);
    EXPECT_EQ(depois.dsFator, "Diamante");
    EXPECT_EQ(depois.vlFator, Moeda::deTexto("3,75"));
    EXPECT_EQ(depois.diasExpiracao, 120);
    EXPECT_EQ(TDaoFator::getFator(codigoDe("Bronze")).dsFator, "Bronze");

    TNegFator::ExcuirFator(cdOuro);
    ordem.clear();
    for (const TFator& f : TDaoFator::getFatores()) ordem << f.dsFator;
    EXPECT_EQ(ordem, QStringList({"Bronze", "Prata"}));
}

TEST_F(BdFatorTeste, SemDescricaoVemPrimeiroNosDoisBancos)
{
    // A factor without a description comes before the described ones on both
    // engines, as on the shop's older database (PostgreSQL would put it last).
    TNegFator::SalvaFator(fator("Ouro", "2", 90));
    sql("INSERT INTO Fator (dsFator, vlFator, diasExpiracao) VALUES (NULL, 1, 30)");
    // The row without a description was inserted second, so its first place comes from the
    // ordering; its 30 days identify it.
    const QList<TFator> todos = TNegFator::getFatores();
    ASSERT_EQ(todos.size(), 2);
    EXPECT_EQ(todos[0].diasExpiracao, 30);
    EXPECT_EQ(todos[1].dsFator, "Ouro");
}

TEST_F(BdFatorTeste, ConsultaFiltradaMontaAsCondicoesPedidas)
{
    TDaoFator::SalvaFator(fator("Ouro", "2", 90));
    TDaoFator::SalvaFator(fator("Ouro Plus", "3", 90));
    TDaoFator::SalvaFator(fator("Prata", "1", 30));
    const int cdOuro = codigoDe("Ouro");
    const int cdPrata = codigoDe("Prata");

    EXPECT_EQ(TNegFator::getQueryFator(0, QString()),
              "SELECT idFator, dsFator, vlFator, diasExpiracao FROM Fator");

    struct Caso {
        int id;
        QString descricao;
        QStringList esperado;
    };
    // Matching ignores case, so "ouro" finds Ouro but not Ouro Plus, which needs the % given by
    // the caller. When both filters are given both must hold: the code of Prata with "Ouro%" gives
    // no row.
    const Caso casos[] = {
        {0, QString(), {"Ouro", "Ouro Plus", "Prata"}},
        {-5, QString(), {"Ouro", "Ouro Plus", "Prata"}},
        {cdPrata, QString(), {"Prata"}},
        // the description is the pattern itself: no wildcard is added
        {0, "ouro", {"Ouro"}},
        {0, "OURO%", {"Ouro", "Ouro Plus"}},
        {cdOuro, "ouro%", {"Ouro"}},
        {cdPrata, "Ouro%", {}},
        {0, "Bronze", {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(executa(c.id, c.descricao), c.esperado) << c.id << " " << c.descricao.toStdString();
}

TEST_F(BdFatorTeste, FalhaDoBancoChegaComAMensagemDoBanco)
{
    ::executa(db(), "DROP TABLE Fator");
    QString doAcesso;
    try {
        TDaoFator::SalvaFator(fator("Ouro", "2", 90));
    } catch (const ErroBanco& e) {
        doAcesso = e.texto();
    }
    // Stops here if the access layer gave no text, since two empty first lines would compare equal
    // below.
    ASSERT_FALSE(doAcesso.isEmpty());
    try {
        TNegFator::SalvaFator(fator("Ouro", "2", 90));
        FAIL() << "a falha não chegou";
    } catch (const Erro& e) {
        // PostgreSQL names each prepared statement anew, further down the text
        EXPECT_EQ(e.texto().section(u'\n', 0, 0), doAcesso.section(u'\n', 0, 0));
    }
    EXPECT_THROW(TNegFator::getFator(1), Erro);
    EXPECT_THROW(TNegFator::getFatores(), Erro);
}

}  // namespace
