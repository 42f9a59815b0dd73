/*
 * Checks that NomeBancoDados gives the same name from a connection's text and from the open
 * connection, and throws ErroBanco when the server cannot be reached.
 */
#include "core/ArquivosEstacao.h"
#include "fixtures/BancoTeste.h"
#include "platform/Erros.h"

#include <gtest/gtest.h>

namespace {

class BdArquivosEstacao : public BancoTeste {};

TEST_F(BdArquivosEstacao, NomeBancoDados)
{
    // On SQLite the expected name is loja and not the description's banco.
    const QString esperado = motor() == Motor::SQLite ? QStringLiteral("loja") : descricao().banco;
    EXPECT_EQ(NomeBancoDados(descricao().paraTexto()), esperado);
    EXPECT_EQ(NomeBancoDados(db()), esperado);

    DescricaoConexao fora;
    fora.motor = Motor::PostgreSQL;
    fora.servidor = QStringLiteral("127.0.0.1");
    fora.porta = 1;  // nobody listens there
    fora.banco = QStringLiteral("loja");
    EXPECT_THROW(NomeBancoDados(fora.paraTexto()), ErroBanco);
}

}  // namespace
