// Loading the example into a new shop: what it refuses, a failure halfway,
// and a workstation registering a person while it loads.
#include "ExemploBanco.h"

#include "domain/DOMCliente.h"
#include "domain/NEGPessoa.h"
#include "fixtures/FalhaForcada.h"
#include "fixtures/OutraEstacao.h"
#include "orders/TextoNoTeste.h"
#include "platform/Erros.h"

#include <gtest/gtest.h>

namespace {

using Lista = QStringList;

const QString kRecusa = QStringLiteral("O exemplo só é carregado numa loja nova: este banco de dados já tem pedidos ou "
                                       "pessoas cadastradas. Nada foi gravado.");
const QString kEstacaoQueCarrega = QStringLiteral("DISABLED_EstacaoQueCarregaOExemplo.Atende");

// The other workstation: "CARREGA" loads the example with passwords of its own.
TEST(DISABLED_EstacaoQueCarregaOExemplo, Atende)
{
    Senhas::defineLimites(Senhas::Limites::leves());
    OutraEstacao::atende([](const QString&) {
        CargaExemplo::carrega(DModulo->Conexao, CargaExemplo::pastaPadrao(),
                              {QStringLiteral("Outra#1"), QStringLiteral("Outra#2")});
        return QStringLiteral("carregado");
    });
}

class BdCargaExemplo : public ExemploBanco {
protected:
    bool carregaExemplo() const override { return false; }

    // The loading's message, or "carregado".
    QString carrega()
    {
        try {
            CargaExemplo::carrega(db(), CargaExemplo::pastaPadrao(), {kSenhaAtendente, kSenhaCaixa});
            return QStringLiteral("carregado");
        } catch (const Erro& e) {
            return e.texto();
        }
    }
    // What a load leaves behind, in a few counts.
    Lista contagens()
    {
        return linhas("SELECT (SELECT COUNT(*) FROM Pessoa), (SELECT COUNT(*) FROM Produto), "
                      "(SELECT COUNT(*) FROM Senha), (SELECT COUNT(*) FROM Permissao WHERE dsNome <> 'ADM'), "
                      "(SELECT COUNT(*) FROM Mesa), (SELECT COUNT(*) FROM Configuracao WHERE nmEmpresa IS NOT NULL)");
    }
    static void salvaCliente(const QString& nome)
    {
        TCliente c;
        c.nome = nome;
        c.isPessoaFisica = true;
        c.ativo = true;
        c.setTelefones({});
        TNEGPEssoa::SalvarPessoa(c, 0);
    }
};

TEST_F(BdCargaExemplo, LojaComPedidoOuOutraPessoaRecusaSemGravarNada)
{
    const Lista vazia = contagens();
    ASSERT_EQ(vazia, Lista{"0|0|1|0|0|0"});
    executa(db(), QStringLiteral("INSERT INTO Orcamento (nrOrcamento) VALUES (1)"));
    EXPECT_EQ(carrega(), kRecusa);
    EXPECT_EQ(contagens(), vazia);

    executa(db(), QStringLiteral("DELETE FROM Orcamento"));
    salvaCliente(QStringLiteral("JOAO"));
    EXPECT_EQ(carrega(), kRecusa);
    EXPECT_EQ(contagens(), (Lista{"1|0|1|0|0|0"}));
}

// The consumer customer already there is kept and not written twice.
TEST_F(BdCargaExemplo, ComOConsumidorJaCadastradoCarregaSemRepeti_lo)
{
    salvaCliente(QStringLiteral("  CONSUMIDOR"));
    EXPECT_EQ(carrega(), QStringLiteral("carregado"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Pessoa WHERE nmPessoa LIKE '%CONSUMIDOR%'"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Cliente"), 6);
}

// A failure at the customers' phones, near the end, leaves nothing of the
// rest; once it is gone the same load goes through.
TEST_F(BdCargaExemplo, FalhaNoMeioDaCargaNaoDeixaNada)
{
    const Lista vazia = contagens();
    FalhaForcada::em(db(), motor(), "Telefone", "INSERT");
    EXPECT_TRUE(carrega().contains(QStringLiteral("falha forcada")));
    EXPECT_EQ(contagens(), vazia);
    FalhaForcada::retira(db(), motor(), "Telefone", "INSERT");
    EXPECT_EQ(carrega(), QStringLiteral("carregado"));
    EXPECT_EQ(contagens(), (Lista{"16|13|3|10|13|1"}));
}

// Another workstation asked to load while this one registers a customer
// waits for it, then sees the customer and refuses.
TEST_F(BdCargaExemplo, OutraEstacaoCarregandoEsperaOCadastroEmCursoERecusa)
{
    OutraEstacao outra(kEstacaoQueCarrega, descricao());
    ASSERT_TRUE(outra.pronta());
    {
        Transacao t(db());
        salvaCliente(QStringLiteral("JOAO"));
        outra.pede(QStringLiteral("CARREGA"));
        EXPECT_FALSE(outra.resposta(700).has_value()) << "the other workstation did not wait";
        t.commit();
    }
    const std::optional<QString> r = outra.resposta();
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(*r, QStringLiteral("ERRO ") + kRecusa);
    EXPECT_EQ(contagens(), (Lista{"1|0|1|0|0|0"}));
}

}  // namespace
