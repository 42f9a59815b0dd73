// The golden-file helper every report test leans on: a difference must
// fail and say where, and only the developer's switch writes the file.
#include "fixtures/Referencias.h"

#include <QDir>
#include <QFile>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

// The first two lines of the golden file, used both to confirm its start and as a text that ends
// too early.
const QString kGruposReferencia = QStringLiteral("=== página 1 ===\n[CabPedido] Pedido 10\n");

}  // namespace

TEST(ConfereReferencia, DiferencaFalhaComAsLinhas)
{
    QFile f(QDir(PastaReferencias()).filePath(QStringLiteral("GruposESubDetalhe.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << PastaReferencias().toStdString();
    QString texto = QString::fromUtf8(f.readAll());
    ASSERT_TRUE(texto.startsWith(kGruposReferencia));
    EXPECT_TRUE(ConfereReferencia(texto, QStringLiteral("GruposESubDetalhe.txt")));

    texto.replace(QStringLiteral("Lasanha"), QStringLiteral("Lasanha à bolonhesa"));
    const ::testing::AssertionResult r = ConfereReferencia(texto, QStringLiteral("GruposESubDetalhe.txt"));
    EXPECT_FALSE(r);
    const std::string msg = r.message();
    EXPECT_NE(msg.find("linha 4:\n  esperada: [Detalhe] 2 | Lasanha\n  obtida:   [Detalhe] 2 | Lasanha à bolonhesa"),
              std::string::npos)
        << msg;
    EXPECT_EQ(msg.find("linha 3:"), std::string::npos) << msg;  // equal lines are not listed

    // These two lines match the start of the file, so the failure comes from the lines that are
    // absent, which the message reports as (nenhuma).
    const ::testing::AssertionResult curto = ConfereReferencia(kGruposReferencia, QStringLiteral("GruposESubDetalhe.txt"));
    EXPECT_FALSE(curto);
    EXPECT_NE(std::string(curto.message()).find("obtida:   (nenhuma)"), std::string::npos) << curto.message();
}

TEST(ConfereReferencia, ArquivoQueFaltaFalhaESoOInterruptorGrava)
{
    // The random name ensures that no file left by an earlier run can stand in for the missing
    // one.
    const QString nome = QStringLiteral("temporaria-%1.txt").arg(QUuid::createUuid().toString(QUuid::Id128));
    const QString caminho = QDir(PastaReferencias()).filePath(nome);
    const ::testing::AssertionResult falta = ConfereReferencia(QStringLiteral("x\n"), nome);
    EXPECT_FALSE(falta);
    EXPECT_NE(std::string(falta.message()).find("VESK_ATUALIZA_REFERENCIAS=1"), std::string::npos);
    EXPECT_FALSE(QFile::exists(caminho));

    qputenv("VESK_ATUALIZA_REFERENCIAS", "1");
    EXPECT_TRUE(ConfereReferencia(QStringLiteral("página\n"), nome));
    // The switch is an environment variable of the whole process; left set, it would make later
    // comparisons write their golden files and not check them.
    qunsetenv("VESK_ATUALIZA_REFERENCIAS");
    EXPECT_TRUE(ConfereReferencia(QStringLiteral("página\n"), nome));
    // The same word without its accent counts as a difference.
    EXPECT_FALSE(ConfereReferencia(QStringLiteral("pagina\n"), nome));
    // The file was written among the real golden files, so it is removed, and a failed removal
    // shows that it was never there.
    EXPECT_TRUE(QFile::remove(caminho));
}
