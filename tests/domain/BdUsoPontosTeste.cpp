/*
 * Exercises the recording, lookup and cancelling of loyalty point uses on a real database. Each
 * test starts from one prize and two customers, then goes through TNEGUsoPontos and checks the
 * UsoPontos rows left behind. Together they show that a record belongs to the caller's
 * transaction, that a cancel matches customer, document and status, and which text each failure
 * carries.
 */
#include "FidelidadeBanco.h"

#include "domain/NEGUsoPontos.h"
#include "platform/Erros.h"

namespace {

class BdUsoPontos : public FidelidadeBanco {
protected:
    void SetUp() override
    {
        FidelidadeBanco::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it must be
        // tested here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        tipoPremio(1, "R$");
        premio(4, 1, "PIZZA GRANDE", 10, {}, "10.00", QDate(2025, 1, 1), QDate(2025, 12, 31));
        cliente(40, "ANA", "12345678909");
        cliente(41, "BETO", "11144477735");
        // Loaded after the insert of customer 40, since it is read from the database.
        ana = carrega(40);
        premioEscolhido.idPremio = 4;
    }
    std::unique_ptr<TCliente> ana;
    TPremio premioEscolhido;
};

TEST_F(BdUsoPontos, RegistraNaTransacaoDoChamador)
{
    {
        // This scope ends without a commit: the use is visible inside it, yet the count afterwards
        // is 0.
        Transacao t(db());
        TNEGUsoPontos::RegistraUsoPontosFidelidade(&premioEscolhido, *ana, "000801", "F");
        EXPECT_TRUE(TNEGUsoPontos::GetLancamento(40, "000801", "F"));
    }
    EXPECT_EQ(conta("UsoPontos"), 0);

    {
        Transacao t(db());
        TNEGUsoPontos::RegistraUsoPontosFidelidade(&premioEscolhido, *ana, "000801", "F");
        // A null prize records nothing and raises nothing, so the count stays at 1.
        TNEGUsoPontos::RegistraUsoPontosFidelidade(nullptr, *ana, "000802", "F");
        t.commit();
    }
    EXPECT_EQ(conta("UsoPontos"), 1);
    Consulta q(db());
    q.sql("SELECT idPremio, cdPessoa, dsLancamento, dsStatus, dtUso FROM UsoPontos").exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.inteiro("idPremio"), 4);
    EXPECT_EQ(q.inteiro("cdPessoa"), 40);
    EXPECT_EQ(q.texto("dsLancamento"), "000801");
    EXPECT_EQ(q.texto("dsStatus"), "F");
    EXPECT_EQ(q.dataHora("dtUso"), agora);  // the workstation's moment
}

// A failed record raises with its prefix and the caller's transaction
// writes nothing of what it did before.
TEST_F(BdUsoPontos, FalhaAoRegistrarDesfazOQueOChamadorFez)
{
    // Without the table the record fails after the sale was written; the exception leaves before
    // commit, so the sale goes too and Lancto stays empty.
    executa(db(), "DROP TABLE UsoPontos");
    try {
        Transacao t(db());
        venda("000803", 40, agora);
        TNEGUsoPontos::RegistraUsoPontosFidelidade(&premioEscolhido, *ana, "000803", "F");
        t.commit();
        FAIL() << "registrou sem a tabela";
    } catch (const Erro& e) {
        EXPECT_TRUE(e.texto().startsWith("Erro ao registrar uso de pontos. Motivo: ")) << e.texto().toStdString();
        EXPECT_GT(e.texto().size(), QStringLiteral("Erro ao registrar uso de pontos. Motivo: ").size());
    }
    EXPECT_EQ(conta("Lancto"), 0);
}

TEST_F(BdUsoPontos, CancelaSoOsUsosDoClienteDocumentoEStatus)
{
    // Of the five uses the first two match and are both cancelled; the others differ in status,
    // document or customer, which leaves 3.
    const QDateTime ontem = agora.addDays(-1);
    uso(4, 40, "000901", ontem, "F");
    uso(4, 40, "000901", ontem, "F");
    uso(4, 40, "000901", ontem, "E");
    uso(4, 40, "000902", ontem, "F");
    uso(4, 41, "000901", ontem, "F");
    EXPECT_TRUE(TNEGUsoPontos::GetLancamento(40, "000901", "F"));

    TNEGUsoPontos::CancelaUsoPontosFidelidade(40, "000901", "F");
    EXPECT_FALSE(TNEGUsoPontos::GetLancamento(40, "000901", "F"));
    EXPECT_TRUE(TNEGUsoPontos::GetLancamento(40, "000901", "E"));
    EXPECT_TRUE(TNEGUsoPontos::GetLancamento(40, "000902", "F"));
    EXPECT_TRUE(TNEGUsoPontos::GetLancamento(41, "000901", "F"));
    EXPECT_EQ(conta("UsoPontos"), 3);
}

TEST_F(BdUsoPontos, FalhaAoCancelarTemOPrefixoSemMotivo)
{
    // The cancel has to raise here, and its message, unlike the recording one, has no Motivo part.
    semBanco();
    try {
        TNEGUsoPontos::CancelaUsoPontosFidelidade(40, "000901", "F");
        FAIL() << "cancelou sem banco";
    } catch (const Erro& e) {
        EXPECT_TRUE(e.texto().startsWith("Erro ao cancelar uso de pontos. ")) << e.texto().toStdString();
        EXPECT_FALSE(e.texto().contains("Motivo")) << e.texto().toStdString();
    }
}

// Two workstations record uses of the same customer at once: each row is
// kept, and the one committed last is the customer's last use.
TEST_F(BdUsoPontos, DuasEstacoesRegistramUsosDoMesmoCliente)
{
    const QSqlDatabase outra = outraConexao("outraEstacao");
    {
        Transacao t(db());
        TNEGUsoPontos::RegistraUsoPontosFidelidade(&premioEscolhido, *ana, "001001", "F");
        t.commit();
    }
    Consulta(outra)
        .sql("INSERT INTO UsoPontos (idPremio, cdPessoa, dsLancamento, dsStatus, dtUso) "
             "VALUES (4, 40, '001002', 'F', :u)")
        .bind(":u", agora)
        .exec();
    // Both uses are stamped agora, so the expected date, two days back, can only come from the
    // sale of 001002, the later of the two.
    venda("001001", 40, agora.addDays(-3));
    venda("001002", 40, agora.addDays(-2));
    EXPECT_EQ(conta("UsoPontos"), 2);
    EXPECT_EQ(TDAOUsoPontos::GetUltimaDataDeUsoDePontos(*ana), agora.addDays(-2));
}

}  // namespace
