// Two dispatchers acting on one order at the same moment: nothing is locked
// beyond the write itself, so the second write waits for the first to commit
// and then stands, on both engines, without an error.
#include "EntregasBanco.h"
#include "fixtures/OutraEstacao.h"
#include "orders/DaoEntregas.h"

#include <gtest/gtest.h>
#include <string>

namespace {

const QString kEstacaoDeEntregas = QStringLiteral("DISABLED_EstacaoDeEntregas.Atende");

std::string respostaDeEntregas(const std::optional<QString>& resposta)
{
    return resposta ? resposta->toStdString() : std::string("(sem resposta)");
}

// The other dispatcher: "SAIDA nr motoboy hora" sends the order out in a
// transaction of its own, as the courier panel does; "ENTREGA nr hora"
// confirms a scheduled delivery in one statement, as the window does.
TEST(DISABLED_EstacaoDeEntregas, Atende)
{
    OutraEstacao::atende([](const QString& pedido) {
        const QStringList p = pedido.split(u' ');
        if (p.value(0) == u"SAIDA") {
            Transacao t(DModulo->Conexao);
            TDaoEntregas::ConfirmaSaida(p.value(1).toInt(), p.value(2).toInt(), p.value(3));
            t.commit();
        } else if (p.value(0) == u"ENTREGA") {
            TDaoEntregas::ConfirmaEntrega(p.value(1).toInt(), p.value(2));
        }
        return QStringLiteral("feito");
    });
}

class BdEntregasConcorrentes : public EntregasBanco {};

TEST_F(BdEntregasConcorrentes, EscritaDaOutraEstacaoEsperaACommitEFicaPorUltimo)
{
    grava({.nr = 1, .status = QStringLiteral("E"), .motoboy = kRui, .hrSaida = QStringLiteral("18:00:00")});
    OutraEstacao outra(kEstacaoDeEntregas, descricao());
    ASSERT_TRUE(outra.pronta());

    // this dispatcher undoes the departure while the other sends the order out with CAIO
    {
        Transacao t(db());
        TDaoEntregas::CancelaSaida(1);
        outra.pede(QStringLiteral("SAIDA 1 %1 19:05:00").arg(kCaio));
        EXPECT_EQ(respostaDeEntregas(outra.resposta(700)), "(sem resposta)") << "the other workstation did not wait";
        t.commit();
    }
    EXPECT_EQ(respostaDeEntregas(outra.resposta()), "OK feito");
    EXPECT_EQ(andamento(1, "dsStatus").toString(), QStringLiteral("E"));
    EXPECT_EQ(andamento(1, "cdMotoboy").toInt(), kCaio);
    EXPECT_EQ(andamento(1, "hrSaida").toString(), QStringLiteral("19:05:00"));

    // a scheduled delivery, one statement without a transaction, waits for an open departure too
    {
        Transacao t(db());
        TDaoEntregas::ConfirmaSaida(1, kRui, QStringLiteral("19:10:00"));
        outra.pede(QStringLiteral("ENTREGA 1 19:20:00"));
        EXPECT_EQ(respostaDeEntregas(outra.resposta(700)), "(sem resposta)") << "the other workstation did not wait";
        t.commit();
    }
    EXPECT_EQ(respostaDeEntregas(outra.resposta()), "OK feito");
    EXPECT_EQ(andamento(1, "dsStatus").toString(), QStringLiteral("F"));
    EXPECT_EQ(andamento(1, "hrChegada").toString(), QStringLiteral("19:20:00"));
    EXPECT_EQ(andamento(1, "cdMotoboy").toInt(), kRui);
    EXPECT_EQ(andamento(1, "hrSaida").toString(), QStringLiteral("19:10:00"));
}

}  // namespace
