#include "core/TextoLimitado.h"

#include <gtest/gtest.h>

namespace {

// A limited text keeps whole characters, as the column it is written back to
// counts them.
TEST(TextoLimitado, GuardaCaracteresInteiros)
{
    const QString rosto = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character, two UTF-16 units
    TextoLimitado<4> t(QString(QStringLiteral("abc") + rosto + u'd'));
    EXPECT_EQ(t.texto(), QStringLiteral("abc") + rosto);
    t = QStringLiteral("abcd") + rosto;
    EXPECT_EQ(t.texto(), QStringLiteral("abcd"));
    const TextoLimitado<2> u("ção");
    EXPECT_EQ(u.texto(), QStringLiteral("çã"));
}

}  // namespace
