// The workstation's clock: the local time, never the database's.
#include "core/RelogioEstacao.h"
#include "fixtures/BancoLoja.h"

#include <gtest/gtest.h>

namespace {

class BdRelogioEstacao : public BancoLoja {};

const QDateTime kFimDeAno(QDate(2024, 12, 31), QTime(23, 59, 50));

TEST_F(BdRelogioEstacao, RelogioFixadoValeMesmoComOServidorEmOutroDiaESemConexao)
{
    relogioEm(QDateTime(QDate(2025, 1, 1), QTime(0, 0, 10)));
    relogioDaEstacaoEm(kFimDeAno);
    EXPECT_EQ(RelogioEstacao::agora(), kFimDeAno);
    EXPECT_EQ(RelogioServidor::agora().date(), QDate(2025, 1, 1));  // the two clocks stay apart

    semBanco();
    EXPECT_EQ(RelogioEstacao::agora(), kFimDeAno);
}

// Without a clock of its own the workstation's is the local one: it answers
// with the database gone, and in whole seconds, as the server's.
TEST_F(BdRelogioEstacao, SemFonteLeORelogioLocalSemPerguntarAoBanco)
{
    relogioDaEstacaoEm(kFimDeAno);
    RelogioEstacao::defineFonte({});
    semBanco();
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    const QDateTime lido = RelogioEstacao::agora();
    const QDateTime depois = QDateTime::currentDateTime();
    EXPECT_GE(lido, antes);
    EXPECT_LE(lido, depois);
    EXPECT_EQ(lido.time().msec(), 0);
}

}  // namespace
