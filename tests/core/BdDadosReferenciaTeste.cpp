// The states, municipalities and region 1 a shop starts with: written by the
// new shop's creation and, once, by the start-up step of an older database.
#include "core/DadosReferencia.h"
#include "core/NovaLoja.h"
#include "fixtures/BancoTeste.h"
#include "platform/Consulta.h"
#include "platform/Dialeto.h"
#include "platform/Erros.h"
#include "platform/Transacao.h"
#include "schema/EsquemaBase.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

class BdDadosReferencia : public BancoTeste {
protected:
    QVariant escalarRef(const QString& sql) { return Consulta(db()).sql(sql).execEscalar(); }
    int contaRef(const QString& sql) { return escalarRef(sql).toInt(); }
    void baseSemReferencias()
    {
        Transacao t(db());
        EsquemaBase::cria(db());
        t.commit();
    }
    QString municipio(const char* codigo)
    {
        Consulta q(db());
        q.sql(QStringLiteral("SELECT DSMUNICIPIO, DSUF FROM Municipio WHERE CDMUNICIPIO = :c"))
            .bind(QStringLiteral(":c"), QString::fromLatin1(codigo))
            .exec();
        if (!q.next()) return {};
        return q.texto(QStringLiteral("DSMUNICIPIO")) + u'/' + q.texto(QStringLiteral("DSUF"));
    }
    // What each state has, as the database counts it.
    QMap<QString, int> porEstado()
    {
        Consulta q(db());
        q.sql(QStringLiteral("SELECT E.dsUf, COUNT(M.CDMUNICIPIO) AS n FROM Estado E "
                             "LEFT JOIN Municipio M ON M.DSUF = E.dsUf GROUP BY E.dsUf"))
            .exec();
        QMap<QString, int> r;
        while (q.next()) r[q.texto(QStringLiteral("dsUf"))] = q.inteiro(QStringLiteral("n"));
        return r;
    }
};

TEST_F(BdDadosReferencia, LojaNovaTemOs27EstadosEOsMunicipiosComCodigoDoIbge)
{
    criaNovaLoja(db(), QStringLiteral("Pz9#k2"));
    EXPECT_EQ(municipio("2800308"), QStringLiteral("Aracaju/SE"));
    EXPECT_EQ(municipio("3550308"), QStringLiteral("São Paulo/SP"));
    EXPECT_EQ(municipio("5300108"), QStringLiteral("Brasília/DF"));
    const QMap<QString, int> esperado{{"AC", 22},  {"AL", 102}, {"AM", 62},  {"AP", 16},  {"BA", 417}, {"CE", 184},
                                      {"DF", 1},   {"ES", 78},  {"GO", 246}, {"MA", 217}, {"MG", 853}, {"MS", 79},
                                      {"MT", 141}, {"PA", 144}, {"PB", 223}, {"PE", 185}, {"PI", 224}, {"PR", 399},
                                      {"RJ", 92},  {"RN", 167}, {"RO", 52},  {"RR", 15},  {"RS", 497}, {"SC", 295},
                                      {"SE", 75},  {"SP", 645}, {"TO", 139}};
    EXPECT_EQ(porEstado(), esperado);
    EXPECT_EQ(contaRef(QStringLiteral("SELECT COUNT(*) FROM Municipio")), 5570);
    // every code is the state's two digits and five of its own
    EXPECT_EQ(contaRef(QStringLiteral("SELECT COUNT(*) FROM Municipio WHERE LENGTH(CDMUNICIPIO) <> 7")), 0);
    EXPECT_EQ(contaRef(QStringLiteral("SELECT COUNT(*) FROM Regiao")), 1);
    EXPECT_EQ(escalarRef(QStringLiteral("SELECT dsRegiao FROM Regiao WHERE cdRegiao = 1")).toString(),
              QStringLiteral("GERAL"));
}

TEST_F(BdDadosReferencia, PassoDaPartidaCompletaUmaVezSoEGuardaAsRegioesDaLoja)
{
    baseSemReferencias();
    Consulta(db()).sql(QStringLiteral("INSERT INTO Regiao (cdRegiao, dsRegiao) VALUES (4, 'NORTE')")).exec();
    EXPECT_TRUE(DadosReferencia::completaSeFaltam(db()));
    EXPECT_EQ(contaRef(QStringLiteral("SELECT COUNT(*) FROM Estado")), 27);
    EXPECT_EQ(contaRef(QStringLiteral("SELECT COUNT(*) FROM Municipio")), 5570);
    // a shop with regions of its own gets no region 1
    EXPECT_EQ(contaRef(QStringLiteral("SELECT COUNT(*) FROM Regiao")), 1);

    // the next start finds them, even after the user took some away
    Consulta(db()).sql(QStringLiteral("DELETE FROM Municipio WHERE DSUF = 'AC'")).exec();
    EXPECT_FALSE(DadosReferencia::completaSeFaltam(db()));
    EXPECT_EQ(contaRef(QStringLiteral("SELECT COUNT(*) FROM Municipio")), 5570 - 22);
}

TEST_F(BdDadosReferencia, PassoDaPartidaQueFalhaNaoDeixaNada)
{
    baseSemReferencias();
    // a municipality already there refuses the load's own row
    Consulta(db())
        .sql(QStringLiteral("INSERT INTO Municipio (CDMUNICIPIO, DSMUNICIPIO, DSUF) VALUES ('3550308', 'X', 'SP')"))
        .exec();
    EXPECT_THROW(DadosReferencia::completaSeFaltam(db()), ErroBanco);
    EXPECT_EQ(contaRef(QStringLiteral("SELECT COUNT(*) FROM Estado")), 0);
    EXPECT_EQ(contaRef(QStringLiteral("SELECT COUNT(*) FROM Municipio")), 1);
    EXPECT_EQ(contaRef(QStringLiteral("SELECT COUNT(*) FROM Regiao")), 0);
}

TEST_F(BdDadosReferencia, SegundaEstacaoEncontraOQueAPrimeiraGravou)
{
    baseSemReferencias();
    QSqlDatabase outra = outraConexao(QStringLiteral("ref2"));
    {
        Transacao primeira(db());
        Dialeto::travaTabela(db(), QStringLiteral("Estado"));
        DadosReferencia::grava(db());
        // not yet committed: the other workstation sees nothing
        EXPECT_EQ(Consulta(outra).sql(QStringLiteral("SELECT COUNT(*) FROM Estado")).execEscalar().toInt(), 0);
        primeira.commit();
    }
    EXPECT_FALSE(DadosReferencia::completaSeFaltam(outra));
    EXPECT_EQ(contaRef(QStringLiteral("SELECT COUNT(*) FROM Estado")), 27);
    EXPECT_EQ(contaRef(QStringLiteral("SELECT COUNT(*) FROM Municipio")), 5570);
}

}  // namespace
