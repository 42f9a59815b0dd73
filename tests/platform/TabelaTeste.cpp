// Widths of text columns as the DDL renders them and as texts are cut to
// them, without a database.
#include "platform/Tabela.h"

#include <gtest/gtest.h>

namespace {

const QString rosto = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character, two UTF-16 units

TEST(Largura, CorteContaCaracteresComoOsBancos)
{
    const struct {
        const char* caso;
        QString texto;
        int largura;
        QString esperado;
    } casos[] = {
        {"curto fica", QStringLiteral("Ana"), 5, QStringLiteral("Ana")},
        {"acentos contam um", QStringLiteral("çãoéü"), 3, QStringLiteral("çãoéü").left(3)},
        {"par inteiro cabe no último", QStringLiteral("abc") + rosto, 4, QStringLiteral("abc") + rosto},
        {"par inteiro fora", QStringLiteral("abcd") + rosto, 4, QStringLiteral("abcd")},
        {"par conta um", rosto + rosto + rosto, 2, rosto + rosto},
        {"largura zero", QStringLiteral("abc"), 0, QString()},
        {"metade solta conta um", QString(QChar(0xD83D)) + QStringLiteral("ab"), 2, QString(QChar(0xD83D)) + u'a'},
    };
    for (const auto& c : casos) EXPECT_EQ(cortaNaLargura(c.texto, c.largura), c.esperado) << c.caso;
    // a missing text stays missing, an empty one empty
    EXPECT_TRUE(cortaNaLargura(QString(), 3).isNull());
    EXPECT_FALSE(cortaNaLargura(QStringLiteral(""), 3).isNull());
}

TEST(Ddl, TextoComLarguraGanhaChecagemNomeadaSoNoSQLite)
{
    const Coluna nome = Col::texto(QStringLiteral("nmPessoa"), 40, true);
    EXPECT_EQ(Ddl::definicao(QStringLiteral("Pessoa"), nome, Motor::SQLite),
              QStringLiteral("nmPessoa VARCHAR(40) NOT NULL CONSTRAINT \"Pessoa.nmPessoa(40)\" "
                             "CHECK (length(nmPessoa) <= 40)"));
    EXPECT_EQ(Ddl::definicao(QStringLiteral("Pessoa"), nome, Motor::PostgreSQL),
              QStringLiteral("nmPessoa VARCHAR(40) NOT NULL"));
    // a reserved name is checked under the name the DDL gives it
    EXPECT_TRUE(Ddl::definicao(QStringLiteral("T"), Col::texto(QStringLiteral("user"), 5), Motor::SQLite)
                    .endsWith(QStringLiteral("CHECK (length(\"user\") <= 5)")));
    // no width, or no text: nothing to check
    for (const Coluna& c : {Col::texto(QStringLiteral("dsMemo"), 0), Col::inteiro(QStringLiteral("cdPessoa")),
                            Col::decimal(QStringLiteral("nrQtd"), 18, 6)})
        EXPECT_FALSE(Ddl::definicao(QStringLiteral("Pessoa"), c, Motor::SQLite).contains(QStringLiteral("CHECK")))
            << c.nome.toStdString();
    // the column added later is checked as the one made with its table
    EXPECT_TRUE(Ddl::adicionarColuna(QStringLiteral("Pessoa"), nome, Motor::SQLite)
                    .endsWith(QStringLiteral("CONSTRAINT \"Pessoa.nmPessoa(40)\" CHECK (length(nmPessoa) <= 40)")));
}

TEST(Ddl, NomeLidoDoCatalogoSempreEntreAspas)
{
    EXPECT_EQ(Ddl::identificadorLido(QStringLiteral("pk_mesa")), QStringLiteral("\"pk_mesa\""));
    EXPECT_EQ(Ddl::identificadorLido(QStringLiteral("PK Mesa")), QStringLiteral("\"PK Mesa\""));
    EXPECT_EQ(Ddl::identificadorLido(QStringLiteral("x\"; DROP TABLE Pessoa; --")),
              QStringLiteral("\"x\"\"; DROP TABLE Pessoa; --\""));
}

}  // namespace
