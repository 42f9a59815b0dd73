/*
 * Checks how one configuration row becomes the g... globals that the rest of the program reads. A
 * case builds a row with linha, passes it to AplicaConfiguracaoSnapshot and then looks at the
 * globals. Since these outlive a test, the fixture calls LimpaConfiguracaoSnapshot on both sides
 * of each test. Beyond the conversions, the tests fix what happens to a row without a column, to a
 * value that is no column, and to a password that cannot be decrypted.
 */
#include "core/Cifra.h"
#include "core/ConfiguracaoSnapshot.h"
#include "platform/Erros.h"

#include <QSqlField>
#include <QSqlRecord>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A Configuracao row as the loader receives it: every column it reads, all
// empty, with the values a case sets.
QSqlRecord linha(const QList<QPair<QString, QVariant>>& valores = {})
{
    QSqlRecord r;
    for (const QString& c : ColunasConfiguracaoSnapshot()) r.append(QSqlField(c, QMetaType(QMetaType::QString)));
    // QSqlRecord ignores a name it does not hold, so a misspelt column in a case leaves the row
    // empty there instead of failing here.
    for (const auto& [coluna, valor] : valores) r.setValue(coluna, valor);
    return r;
}

class ConfiguracaoSnapshotTeste : public ::testing::Test {
protected:
    // Clearing first shields a test from globals set by other tests in the same process; clearing
    // afterwards keeps its own values from reaching them, even when an assertion failed.
    void SetUp() override { LimpaConfiguracaoSnapshot(); }
    void TearDown() override { LimpaConfiguracaoSnapshot(); }
};

}  // namespace

TEST_F(ConfiguracaoSnapshotTeste, ConversoesDeCadaColuna)
{
    // The check is a function because the globals must be read after the load, not while the table
    // is being built.
    struct Caso {
        const char* coluna;
        QVariant valor;
        std::function<void()> confere;
    };
    // With the X added in the nmEmpresa case the name has 45 characters, and the first 40 are
    // expected, ending in "da P".
    const QString nome45 = QStringLiteral("Pizzaria e Restaurante Bella Napoli da Praça");  // 44
    // Only a capital S switches a flag on. AliquotaSimples is a percentage stored as a fraction
    // with four decimals: 6.555 becomes 0.06555, then 0.0656. BsCalcIcmsSubst rounds 2.675 up to
    // 2.68 although the nearest double lies slightly below it. dsCidade gets its comma before the
    // cut at 30 characters, so a long name loses it.
    const Caso casos[] = {
        {"campo_52", QStringLiteral("s"), [] { EXPECT_FALSE(gCampo_52); }},
        {"campo_52", QStringLiteral("S"), [] { EXPECT_TRUE(gCampo_52); }},
        {"campo_53", QStringLiteral("N"), [] { EXPECT_FALSE(gCampo_53); }},
        {"campo_54", QStringLiteral("S"), [] { EXPECT_TRUE(gCampo_54); }},
        {"Campo_43", QStringLiteral("x"), [] { EXPECT_EQ(gCampo_43, 1); }},
        {"Campo_43", 2, [] { EXPECT_EQ(gCampo_43, 2); }},
        {"Campo_43", QVariant(), [] { EXPECT_EQ(gCampo_43, 0); }},
        {"AliquotaSimples", 6.5, [] { EXPECT_DOUBLE_EQ(gAliquotaSimples, 0.065); }},
        {"AliquotaSimples", QStringLiteral("6.5000"), [] { EXPECT_DOUBLE_EQ(gAliquotaSimples, 0.065); }},
        {"AliquotaSimples", 6.555, [] { EXPECT_DOUBLE_EQ(gAliquotaSimples, 0.0656); }},
        {"dsCidade", QStringLiteral("Campinas"), [] { EXPECT_EQ(gDsCidade.texto(), QStringLiteral("Campinas,")); }},
        {"dsCidade", QStringLiteral("São José dos Campos do Norte Velho"),  // 34: the comma is cut too
         [] { EXPECT_EQ(gDsCidade.texto(), QStringLiteral("São José dos Campos do Norte V")); }},
        {"nmEmpresa", QString(nome45 + QStringLiteral("X")), [nome45] { EXPECT_EQ(gNmEmpresa.texto(), nome45.left(40)); }},
        {"Campo_19", QString(51, u'G'), [] { EXPECT_EQ(gFlagEmpresa.texto(), QString(50, u'G')); }},
        {"BsCalcIcmsSubst", 2.675, [] { EXPECT_DOUBLE_EQ(gBsCalcIcmsSubst, 2.68); }},
        {"AliqIss", QStringLiteral("5.005"), [] { EXPECT_DOUBLE_EQ(gAliqIss, 5.01); }},
        {"nrJurosDia", 0.33, [] { EXPECT_DOUBLE_EQ(gNrJurosDia, 0.33); }},
        {"Campo_6", QString(), [] { EXPECT_EQ(gCampo_6, 0); }},
        {"Campo_6", QStringLiteral("1"), [] { EXPECT_EQ(gCampo_6, 1); }},
        {"cdServico", QStringLiteral("125"), [] { EXPECT_EQ(gCdServico, 125); }},
        {"CasasPreco", 3, [] { EXPECT_EQ(gCasasPreco, 3); }},
        {"ControleBancario", 1, [] { EXPECT_TRUE(gControleBancario); }},
        {"UsaComanda", QVariant(), [] { EXPECT_FALSE(gUsaComanda); }},
        {"HabilitaLoteValidade", 1, [] { EXPECT_TRUE(gHabilitaLoteValidade); }},
        {"HabilitaLoteValidade", QVariant(), [] { EXPECT_FALSE(gHabilitaLoteValidade); }},
        {"Campo_31", QStringLiteral("2"), [] { EXPECT_EQ(gCampo_31.texto(), QStringLiteral("2")); }},
        {"aliqIcmsSimples", 1.25, [] { EXPECT_DOUBLE_EQ(gAliqIcmsSimples, 1.25); }},
        {"AltCliente", QStringLiteral("SN"), [] { EXPECT_EQ(gAltCliente.texto(), QStringLiteral("S")); }},
        {"campo_55", QStringLiteral("07"), [] { EXPECT_EQ(gCampo_55.texto(), QStringLiteral("07")); }},
        {"Codigo_Municipio", QStringLiteral("3509502"),
         [] {
             // One code fills four globals: the short text keeps five characters, the string all
             // seven, the first two digits give the state, and 35 leads to SP, the same pair the
             // RetornaWS test expects.
             EXPECT_EQ(gCodigo_Municipio.texto(), QStringLiteral("35095"));
             EXPECT_EQ(gCodigoMunicipio, QStringLiteral("3509502"));
             EXPECT_EQ(gCodigoUF, QStringLiteral("35"));
             EXPECT_EQ(gWebServiceNFe, QStringLiteral("SP"));
         }},
        {"LogoMarca", QByteArray("\x89PNG\r\n", 6), [] { EXPECT_EQ(gLogoMarca, QByteArray("\x89PNG\r\n", 6)); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.coluna) + " = " + c.valor.toString().toStdString());
        // SetUp runs once for the whole table, so each case needs its own reset or a value from
        // the previous one could satisfy it.
        LimpaConfiguracaoSnapshot();
        AplicaConfiguracaoSnapshot(linha({{QString::fromLatin1(c.coluna), c.valor}}));
        c.confere();
    }
}

TEST_F(ConfiguracaoSnapshotTeste, ColunaQueFaltaFalhaSemMudarNada)
{
    AplicaConfiguracaoSnapshot(linha({{QStringLiteral("nmEmpresa"), QStringLiteral("Bella Napoli")},
                                      {QStringLiteral("CasasQtd"), 3}}));
    // Both values differ from the first load, so a row applied only in part would show up in the
    // checks at the end.
    QSqlRecord semColuna = linha({{QStringLiteral("nmEmpresa"), QStringLiteral("Outra")}, {QStringLiteral("CasasQtd"), 2}});
    semColuna.remove(semColuna.indexOf(QStringLiteral("campo_53")));
    // Caught by hand, since the message has to name the column that is absent.
    try {
        AplicaConfiguracaoSnapshot(semColuna);
        FAIL() << "aceitou a linha sem campo_53";
    } catch (const ErroBanco& e) {
        EXPECT_TRUE(e.texto().contains(QStringLiteral("campo_53"))) << e.what();
    }
    // A refused row must leave the earlier configuration whole, so the loader may not write these
    // globals before it knows that no column is missing.
    EXPECT_EQ(gNmEmpresa.texto(), QStringLiteral("Bella Napoli"));
    EXPECT_EQ(gCasasQtd, 3);
}

// The version is no column: a login's load leaves what the start-up set,
// and only a reset puts it back to 0.
TEST_F(ConfiguracaoSnapshotTeste, VersaoDoSistemaForaDaLinha)
{
    EXPECT_EQ(gVersaoSistema, 0.0);
    gVersaoSistema = 1.5;
    AplicaConfiguracaoSnapshot(linha({{QStringLiteral("nmEmpresa"), QStringLiteral("Bella Napoli")}}));
    EXPECT_EQ(gVersaoSistema, 1.5);
    LimpaConfiguracaoSnapshot();
    EXPECT_EQ(gVersaoSistema, 0.0);
}

// The lot switch of one login does not outlive it.
TEST_F(ConfiguracaoSnapshotTeste, ControleDeLoteDesligadoAoLimpar)
{
    AplicaConfiguracaoSnapshot(linha({{QStringLiteral("HabilitaLoteValidade"), 1}}));
    // Stops here if the switch never went on, because the check after the reset would then prove
    // nothing.
    ASSERT_TRUE(gHabilitaLoteValidade);
    LimpaConfiguracaoSnapshot();
    EXPECT_FALSE(gHabilitaLoteValidade);
}

// A code that is unknown, empty or not numeric gives an empty string, not an error.
TEST(RetornaWS, CodigosDosEstados)
{
    const std::pair<const char*, const char*> casos[] = {
        {"28", "SVRS"}, {"13", "AM"}, {"21", "SVAN"}, {"35", "SP"}, {"43", "RS"}, {"", ""}, {"99", ""}, {"x", ""}};
    for (const auto& [uf, ws] : casos) EXPECT_EQ(RetornaWS(QString::fromLatin1(uf)), QString::fromLatin1(ws)) << uf;
}

TEST_F(ConfiguracaoSnapshotTeste, SenhaDoFtpDecifrada)
{
    // The secrets have to be set before CifraTexto runs and stay the same through the load, which
    // decrypts with them.
    Segredos::define(Segredos::sorteia());
    AplicaConfiguracaoSnapshot(linha({{QStringLiteral("DsSenhaFTP"), CifraTexto(QStringLiteral("C"), QStringLiteral("s3gr3do"))}}));
    EXPECT_EQ(gDsSenhaFTP, QStringLiteral("s3gr3do"));
    // a damaged value leaves the upload without a password, not the user
    // without a login
    AplicaConfiguracaoSnapshot(linha({{QStringLiteral("DsSenhaFTP"), QStringLiteral("ZZ41")}}));
    // The previous load left s3gr3do here, so an empty value shows that the damaged one replaced
    // it and that no exception came out.
    EXPECT_TRUE(gDsSenhaFTP.isEmpty());
    Segredos::esquece();
}
