// Two workstations registering customers from the order window at the same
// moment: the second waits for the first to commit and takes the next person
// and phone codes, where a plain read of the greatest code would give both
// the same one.
#include "ClientesPedidoBanco.h"
#include "fixtures/OutraEstacao.h"
#include "orders/DaoClientePedido.h"

#include <QSet>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

const QString kEstacaoClientes = QStringLiteral("DISABLED_EstacaoDeClientes.Atende");

std::string textoDaEstacao(const std::optional<QString>& resposta)
{
    return resposta ? resposta->toStdString() : std::string("(sem resposta)");
}

// A delivery customer as the other workstation's window hands it over.
TClienteRapido clienteDaOutraEstacao()
{
    TClienteRapido c;
    c.nome = QStringLiteral("OUTRA ESTACAO");
    c.documento = QStringLiteral("11122233344");
    c.telefone = QStringLiteral("2222-0000");
    c.logradouro = QStringLiteral("RUA B");
    c.dtCadastro = QDate(2025, 4, 5);
    c.dsUsuario = QStringLiteral("2 JOAO");
    c.cdUsuario = 2;
    c.cidade = QStringLiteral("SAO PAULO");
    c.uf = QStringLiteral("SP");
    return c;
}

// The other workstation: each line registers a new customer in a
// transaction of its own and answers its code.
TEST(DISABLED_EstacaoDeClientes, Atende)
{
    OutraEstacao::atende([](const QString&) {
        Transacao t(DModulo->Conexao);
        const int codigo = TDaoClientePedido::SalvaCliente(clienteDaOutraEstacao());
        t.commit();
        return QString::number(codigo);
    });
}

class BdClientesConcorrentes : public ClientesPedidoBanco {
protected:
    static void novoCliente(TFrmPedidos* j)
    {
        j->EdtCdPessoa->clear();
        j->EdtTelefone->setText(QStringLiteral("3333-0000"));
        j->EdtNome->setText(QStringLiteral("ESTA ESTACAO"));
        j->EdtCPFDelivery->setText(QStringLiteral("99988877766"));
    }
};

TEST_F(BdClientesConcorrentes, DuasEstacoesCadastrandoClientes)
{
    cliente({.cd = 50, .nome = "ANA", .telefone = "9912-3456"});
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    OutraEstacao outra(kEstacaoClientes, descricao());
    ASSERT_TRUE(outra.pronta());

    // the other workstation waits while this one's registration is open
    {
        Transacao t(db());
        TClienteRapido c = clienteDaOutraEstacao();
        c.nome = QStringLiteral("ESTA ESTACAO");
        EXPECT_EQ(TDaoClientePedido::SalvaCliente(c), 51);
        outra.pede(QStringLiteral("CLIENTE"));
        EXPECT_EQ(textoDaEstacao(outra.resposta(700)), "(sem resposta)") << "the other workstation did not wait";
        t.commit();
    }
    EXPECT_EQ(textoDaEstacao(outra.resposta()), "OK 52");
    EXPECT_EQ(escalar(QStringLiteral("SELECT MAX(CdTelefone) FROM Telefone")).toInt(), 502);

    // then both at once, 50 times: nothing refused, every customer whole
    QStringList erros;
    QList<int> codigos{51, 52};
    for (int rodada = 0; rodada < 50; ++rodada) {
        outra.pede(QStringLiteral("CLIENTE"));
        novoCliente(j);
        try {
            j->SalvaClienteDelivery();
            codigos << j->EdtCdPessoa->text().toInt();
        } catch (const Erro& e) {
            erros << e.texto();
        }
        const std::optional<QString> dela = outra.resposta();
        if (dela && dela->startsWith(u"OK "))
            codigos << dela->mid(3).toInt();
        else
            erros << QString::fromStdString(textoDaEstacao(dela));
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(QSet<int>(codigos.begin(), codigos.end()).size(), 102);
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM Pessoa")).toInt(), 103);
    EXPECT_EQ(escalar(QStringLiteral("SELECT MAX(cdPessoa) FROM Pessoa")).toInt(), 152);
    // one row of each kind per person, phones each under a code of their own
    for (const char* tabela : {"Cliente", "P_Fisica", "Endereco", "Telefone"})
        EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM Pessoa P WHERE (SELECT COUNT(*) FROM %1 X "
                                         "WHERE X.cdPessoa = P.cdPessoa) = 1")
                              .arg(QString::fromLatin1(tabela)))
                      .toInt(),
                  103)
            << tabela;
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(DISTINCT CdTelefone) FROM Telefone")).toInt(), 103);
}

}  // namespace
