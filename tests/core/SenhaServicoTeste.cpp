// The service password of the configuration window: an installation
// setting in the secrets file, written in its stored form as delivered when
// missing, compared with the typed text upper-cased.
#include "core/Cifra.h"
#include "core/SenhaServico.h"
#include "core/Senhas.h"
#include "fixtures/PastaPrograma.h"
#include "platform/ArquivoIni.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

QString senhaGuardada()
{
    return ArquivoIni(Segredos::arquivo()).le(QStringLiteral("SERVICO"), QStringLiteral("Senha"));
}

}  // namespace

TEST(SenhaServico, ComoEntregue)
{
    PastaPrograma pasta;
    // an empty text never matches, and writes nothing
    EXPECT_FALSE(SenhaServico::confere(QString()));
    EXPECT_FALSE(QFileInfo::exists(Segredos::arquivo()));

    struct Caso {
        const char* digitada;
        bool confere;
    };
    const Caso casos[] = {{"mavelko7", true}, {"MAVELKO7", true}, {"MaVeLkO7", true},
                          {"mavelko", false}, {"MAVELK", false},  {"mavelko77", false}};
    for (const Caso& c : casos)
        EXPECT_EQ(SenhaServico::confere(QString::fromLatin1(c.digitada)), c.confere) << c.digitada;

    // only the stored form is in the file, readable by its owner alone
    const QString guardada = senhaGuardada();
    EXPECT_TRUE(guardada.startsWith(QStringLiteral("$argon2id$"))) << guardada.toStdString();
    QFile f(Segredos::arquivo());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().toUpper().contains("MAVELKO"));
    const QFile::Permissions outros = QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther;
    EXPECT_EQ(QFileInfo(f).permissions() & outros, QFile::Permissions());
    // written once: the next check reads it
    EXPECT_TRUE(SenhaServico::confere(QStringLiteral("mavelko7")));
    EXPECT_EQ(senhaGuardada(), guardada);
}

// The shop's own password replaces the delivered one; other keys of the
// file are left alone.
TEST(SenhaServico, SenhaDaLoja)
{
    PastaPrograma pasta;
    ArquivoIni segredos(Segredos::arquivo(), ArquivoIni::Criacao::SoDono);
    segredos.grava(QStringLiteral("NUVEM"), QStringLiteral("Usuario"), QStringLiteral("vesk"));
    segredos.grava(QStringLiteral("SERVICO"), QStringLiteral("Senha"), geraHashSenha(QStringLiteral("FORNO22")));
    EXPECT_TRUE(SenhaServico::confere(QStringLiteral("forno22")));
    EXPECT_FALSE(SenhaServico::confere(QStringLiteral("mavelko7")));
    EXPECT_EQ(ArquivoIni(Segredos::arquivo()).le(QStringLiteral("NUVEM"), QStringLiteral("Usuario")),
              QStringLiteral("vesk"));
}
