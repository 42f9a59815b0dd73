// The example shop as loaded, answering the program's own lookups on both
// engines, and the loader's refusal.
#include "ExemploBanco.h"

#include "core/Senhas.h"
#include "domain/NEGEndereco.h"
#include "domain/NEGFuncionario.h"
#include "domain/NEGPessoa.h"
#include "domain/NEGProduto.h"
#include "orders/DaoTamanhoPizza.h"
#include "orders/NegOrcamentoDelivery.h"
#include "platform/Erros.h"

#include <gtest/gtest.h>

namespace {

using Lista = QStringList;

// Queries the loaded example data through the domain and login functions rather than by SQL alone,
// so both the rows and the lookups over them are checked. The tests cover a customer's address and
// fee, the delivery list, pizza sizes and prices, couriers, permissions and passwords. Each reads
// the data the fixture provides and none depends on another's result. Direct counts are added
// where a lookup could not show that a row is absent.
class BdExemplo : public ExemploBanco {};

TEST_F(BdExemplo, OTelefoneDaPrimeiraClienteAchaElaComEnderecoNoCentro)
{
    const std::unique_ptr<TPessoa> p = TNEGPEssoa::getPessoaPorTelefone(QStringLiteral("32141000"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->nome, QStringLiteral("MARIA DAS GRACAS SOUZA"));
    // The fee is reached in steps: the person's code gives the main address, its district name
    // gives the district code, and that code gives the 5,00.
    const TEndereco e = TNEGEndereco::GetEnderecoPrincipal(p->codigo);
    EXPECT_EQ(e.dsBairro, QStringLiteral("CENTRO"));
    EXPECT_EQ(TNEGEndereco::GetTaxaEntrega(TNEGEndereco::GetCdBairro(e.dsBairro)), Moeda::inteiro(5));
}

TEST_F(BdExemplo, AListaDoDeliveryTemAPizzaGrandePorTamanho)
{
    // The flag keeps the test from passing when the product is not in the list at all.
    bool achou = false;
    for (const TDOMProdutoDelivery& p : TNEGProduto::getProdutos(QStringLiteral("'00'"), false, false, QString(),
                                                                 QString(), QString())) {
        if (p.descricao != u"PIZZA GRANDE") continue;
        achou = true;
        EXPECT_TRUE(p.usaTamanho);
    }
    EXPECT_TRUE(achou);
}

// Every flavour has a price in every size.
TEST_F(BdExemplo, TamanhosComSuasFatiasESaboresComPrecoEmCadaTamanho)
{
    Lista tamanhos;
    for (const TTamanhoPizza& t : TDaoTamanhoPizza::getTamanhos())
        tamanhos << t.dsDescricao + u' ' + QString::number(t.nrFatiaMaxQtd);
    EXPECT_EQ(tamanhos, (Lista{"BROTO 4", "MEDIA 6", "GRANDE 8"}));
    // Pairs each flavour with each size and counts the pairs without a price, so one gap is enough
    // to fail. The count would also be 0 with no flavours loaded, which the total of 15 below
    // rules out.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Produto P CROSS JOIN TamanhoPizza T WHERE P.cdGrupo = 2 "
                    "AND P.nmProduto <> 'BORDA DE CATUPIRY' AND NOT EXISTS (SELECT 1 FROM IteTamanhoPizza I "
                    "WHERE I.cdProduto = P.cdProduto AND I.cdTamanhoPizza = T.cdTamanhoPizza)"),
              0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM IteTamanhoPizza"), 15);
    // Both arguments matter: 11 costs 40 with 3 but 34 with 2, and 10 costs 48 with 3.
    EXPECT_EQ(TNegOrcamentoDelivery::getPrecoTamanho(3, 10), Moeda::inteiro(48));
    EXPECT_EQ(TNegOrcamentoDelivery::getPrecoTamanho(3, 11), Moeda::inteiro(40));
    EXPECT_EQ(TNegOrcamentoDelivery::getPrecoTamanho(2, 11), Moeda::inteiro(34));
}

TEST_F(BdExemplo, DoisMotoboys)
{
    Lista nomes;
    for (const auto& f : TNEGFuncionario::getMotoboys()) nomes << f->nome;
    // An exact list, so an extra courier or another order fails too.
    EXPECT_EQ(nomes, (Lista{"CARLOS ENTREGADOR", "PAULO ENTREGADOR"}));
}

// The rights each user was given, read as the login loads them.
TEST_F(BdExemplo, PermissoesDosUsuarios)
{
    struct Caso {
        const char* usuario;
        const char* tag;
        const char* operacao;
        const char* resposta;
    };
    // One right granted and one refused for each user, so an answer that is the same for
    // everything cannot pass.
    const Caso casos[] = {
        {"ATENDENTE", "802", "A", "S"},
        {"ATENDENTE", "32", "V", "N"},
        {"CAIXA", "836", "V", "S"},
        {"CAIXA", "861", "V", "N"},
    };
    for (const Caso& c : casos) {
        const QString usuario = QString::fromLatin1(c.usuario);
        // The permissions are loaded with the stored form of the password, so it is read from
        // Senha instead of using the typed one.
        const QString hash = Consulta(db())
                                 .sql(QStringLiteral("SELECT dsSenha FROM Senha WHERE dsNome = :n"))
                                 .bind(QStringLiteral(":n"), usuario)
                                 .execEscalar()
                                 .toString();
        // VerificaPermissao takes no user, so the rights have to be loaded again for each case
        // before asking.
        CarregaPermissoes(db(), usuario, hash);
        EXPECT_EQ(VerificaPermissao(QString::fromLatin1(c.tag), QString::fromLatin1(c.operacao), false),
                  QString::fromLatin1(c.resposta))
            << c.usuario << ' ' << c.tag << ' ' << c.operacao;
    }
}

// Each user enters with the password typed for them at load time, not with
// ADM's nor with the other's; the three stored forms differ.
TEST_F(BdExemplo, CadaUsuarioEntraComASuaSenha)
{
    EXPECT_TRUE(entra(QStringLiteral("ATENDENTE"), kSenhaAtendente));
    EXPECT_TRUE(entra(QStringLiteral("CAIXA"), kSenhaCaixa));
    EXPECT_FALSE(entra(QStringLiteral("ATENDENTE"), kSenhaAdm));
    EXPECT_FALSE(entra(QStringLiteral("ATENDENTE"), kSenhaCaixa));
    EXPECT_FALSE(entra(QStringLiteral("CAIXA"), kSenhaAtendente));
    EXPECT_EQ(conta("SELECT COUNT(DISTINCT dsSenha) FROM Senha"), 3);
    // Looks for each typed password inside each stored form, so a password kept in clear, even
    // with text around it, would fail.
    for (const QString& s : linhas("SELECT dsSenha FROM Senha"))
        for (const QString& clara : {kSenhaAdm, kSenhaAtendente, kSenhaCaixa}) EXPECT_FALSE(s.contains(clara));
}

}  // namespace
