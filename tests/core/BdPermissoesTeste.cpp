#include "core/EstadoLogin.h"
#include "core/Permissoes.h"
#include "fixtures/BancoLoja.h"
#include "platform/Consulta.h"
#include "platform/Transacao.h"
#include "schema/EsquemaBase.h"

#include <gtest/gtest.h>

namespace {

class BdPermissoes : public BancoLoja {
protected:
    void SetUp() override
    {
        BancoLoja::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        LimpaPermissoes();
    }
    void TearDown() override
    {
        LimpaPermissoes();
        gAlteraCaixa.clear();
        BancoLoja::TearDown();
    }

    // `n` permission rows of a user, tags from `primeira` on, view granted;
    // tag 32 also grants alter when `alteraCaixa`.
    void usuario(const QString& nome, const QString& senha, int primeira, int n, bool alteraCaixa = false)
    {
        Transacao t(db());
        Consulta q(db());
        q.sql(QStringLiteral("INSERT INTO Permissao (dsNome, dsSenha, nrTag, dsIncluir, dsAlterar, dsExcluir, "
                             "dsVisualizar, dsImprimir, dsBaixa) VALUES (:n, :s, :t, '', :a, '', 'X', '', '')"));
        for (int i = 0; i < n; ++i)
            q.bind(QStringLiteral(":n"), nome)
                .bind(QStringLiteral(":s"), senha)
                .bind(QStringLiteral(":t"), primeira + i)
                .bind(QStringLiteral(":a"), alteraCaixa && primeira + i == 32 ? QStringLiteral("X") : QString())
                .exec();
        t.commit();
    }
};

}  // namespace

TEST_F(BdPermissoes, TrocaDeUsuarioEsvaziaAsLinhasQueSobram)
{
    usuario(QStringLiteral("GERENTE"), QStringLiteral("h-gerente"), 1, 200);
    usuario(QStringLiteral("CAIXA"), QStringLiteral("h-caixa"), 30, 10, true);

    EXPECT_EQ(CarregaPermissoes(db(), QStringLiteral("GERENTE"), QStringLiteral("h-gerente")), 200);
    for (int i = 0; i < 200; ++i) ASSERT_FALSE(gPermissoes[i][Permissoes::Tag].isEmpty()) << i;
    EXPECT_TRUE(gPermissoes[200][Permissoes::Tag].isEmpty());
    EXPECT_EQ(gAlteraCaixa, QStringLiteral("N"));
    EXPECT_EQ(VerificaPermissao(QStringLiteral("150"), QStringLiteral("V"), false), QStringLiteral("S"));

    EXPECT_EQ(CarregaPermissoes(db(), QStringLiteral("CAIXA"), QStringLiteral("h-caixa")), 10);
    for (int i = 10; i < 200; ++i)
        for (const QString& celula : gPermissoes[i]) ASSERT_TRUE(celula.isEmpty()) << "linha " << i + 1;
    EXPECT_EQ(VerificaPermissao(QStringLiteral("150"), QStringLiteral("V"), false), QStringLiteral("N"));
    EXPECT_EQ(VerificaPermissao(QStringLiteral("35"), QStringLiteral("V"), false), QStringLiteral("S"));
    EXPECT_EQ(gAlteraCaixa, QStringLiteral("S"));  // tag 32 grants alter

    // another stored password finds none of the user's rows
    EXPECT_EQ(CarregaPermissoes(db(), QStringLiteral("CAIXA"), QStringLiteral("outra")), 0);
    EXPECT_EQ(VerificaPermissao(QStringLiteral("35"), QStringLiteral("0"), false), QStringLiteral("N"));
}
