#include "fixtures/OutraInstancia.h"
#include "platform/TravaInstancia.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(TravaInstancia, VeSoOutrosProcessos)
{
    QTemporaryDir dir;
    const QString trava = QDir(dir.path()).filePath(QStringLiteral("Vesk.trava"));

    EXPECT_FALSE(TravaInstancia::outroProcesso(trava));  // no file yet
    ASSERT_TRUE(TravaInstancia::toma(trava));
    ASSERT_TRUE(TravaInstancia::toma(trava));  // again: harmless
    EXPECT_FALSE(TravaInstancia::outroProcesso(trava));  // its own hold does not count
    // ...but another instance sees it, also after this process asked
    EXPECT_TRUE(OutraInstancia::ve(trava));

    {
        OutraInstancia outra(trava);
        ASSERT_TRUE(outra.segurando());  // shared: both hold it at once
        EXPECT_TRUE(TravaInstancia::outroProcesso(trava));
    }
    // the other process ended: its hold went with it
    EXPECT_FALSE(TravaInstancia::outroProcesso(trava));

    TravaInstancia::solta(trava);
    EXPECT_FALSE(OutraInstancia::ve(trava));
    {
        OutraInstancia outra(trava);
        ASSERT_TRUE(outra.segurando());
        EXPECT_TRUE(TravaInstancia::outroProcesso(trava));  // seen without a hold of our own
    }
}
