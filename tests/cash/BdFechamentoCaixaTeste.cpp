// The daily closing on a real database: the two sides of the day's import,
// the closing row of one operator and day (again, failing, and from two
// workstations at once) and the move of the carried balances into the safe.
#include "CaixaBanco.h"
#include "cash/FechamentoCaixa.h"
#include "core/DataModulo.h"
#include "fixtures/OutraEstacao.h"
#include "platform/Transacao.h"

#include <gtest/gtest.h>

namespace {

// Seeds a day's cash entries in a real database, runs the closing over them and checks the
// returned totals and the rows left behind. Entries flagged F feed the fiscal (ecf) balances and
// unflagged ones the back-office (ret) balances, both filled by one import. Saving the closing and
// updating the safe happen inside a transaction the test opens and commits, and queries then read
// the tables. The simultaneous save also needs a second workstation, played by the disabled test
// below, whose operator and day must match those of the test that calls it.
Moeda dinheiroDe(const char* texto) { return Moeda::deTexto(QString::fromUtf8(texto)); }

class BdFechamentoCaixa : public CaixaBanco {
protected:
    // One entry of the closing day.
    void entrada(const char* categoria, const char* forma, const char* tipo, const char* valor, const char* flag,
                 int operador = kOperador, QDate dia = kHoje)
    {
        Lancamento l;
        l.categoria = QString::fromUtf8(categoria);
        l.forma = QString::fromUtf8(forma);
        l.tipo = QString::fromUtf8(tipo);
        // The amount goes in as text with a decimal point ("200.00"), unlike the expected values,
        // which dinheiroDe reads with a decimal comma ("200,00").
        l.valor = QString::fromUtf8(valor);
        l.flag = QString::fromUtf8(flag);
        l.operador = operador;
        l.dia = dia;
        lancamento(l);
    }
    // Cash comes to 200 + 50 - 80 = 170 and cheques to 30 + 10 - 5 = 35. Both cheque forms, Ch a
    // Vista and Ch a Prazo, count as cheque, as does plain Cheque.
    void ladoFiscal()
    {
        entrada("Venda de Produtos", "Dinheiro", "C", "200.00", "F");
        entrada("Venda de Produtos", "Ch a Vista", "C", "30.00", "F");
        entrada("Abertura", "Dinheiro", "C", "50.00", "F");
        entrada("Suprimento", "Cheque", "C", "10.00", "F");
        entrada("Sangria", "Dinheiro", "D", "80.00", "F");
        entrada("Sangria", "Ch a Prazo", "D", "5.00", "F");
        // This withdrawal of 15 and the card sale of 40 below are neither cash nor cheque, so they
        // must leave both balances alone.
        entrada("Sangria", "Retiradas", "D", "15.00", "F");
        entrada("Venda de Produtos", "Cartão", "C", "40.00", "F");
        // A receipt flagged F belongs to neither side: were it counted, the cash balance of one
        // side would be off by 12.
        entrada("Recebimento de Contas", "Dinheiro", "C", "12.00", "F");
    }
    // Cash comes to 40 - 30 + (60 - 90) = -20: the payments are netted into the receipts field,
    // which can go negative. For cheques the expected receipts stay at 20, the payment of 45 not
    // being deducted, so the balance is -25 + 20 = -5.
    void ladoRetaguarda()
    {
        entrada("Suprimento Retaguarda", "Dinheiro", "C", "40.00", "");
        entrada("Sangria", "Dinheiro", "D", "30.00", "");
        entrada("Sangria Retaguarda", "Cheque", "D", "25.00", "");
        entrada("Recebimento de Contas", "Dinheiro", "C", "60.00", "");
        entrada("Recebimento de Contas", "Ch a Prazo", "C", "20.00", "");
        entrada("Pagamento de Contas", "Dinheiro", "D", "90.00", "");
        entrada("Pagamento de Contas", "Ch a Vista", "D", "45.00", "");
    }
    int conta(const QString& sql) { return Consulta(db()).sql(sql).execEscalar().toInt(); }
};

TEST_F(BdFechamentoCaixa, LadoFiscalSomaCadaCampo)
{
    ladoFiscal();
    const FechamentoCaixa::Valores v = FechamentoCaixa::importa(db(), kHoje, std::nullopt);
    EXPECT_EQ(v.ecfVendasDinheiro, dinheiroDe("200,00"));
    EXPECT_EQ(v.ecfVendasCheque, dinheiroDe("30,00"));
    EXPECT_EQ(v.ecfSuprimentoDinheiro, dinheiroDe("50,00"));
    EXPECT_EQ(v.ecfSuprimentoCheque, dinheiroDe("10,00"));
    EXPECT_EQ(v.ecfSangriaDinheiro, dinheiroDe("80,00"));
    EXPECT_EQ(v.ecfSangriaCheque, dinheiroDe("5,00"));
    EXPECT_EQ(v.saldoEcfDinheiro(), dinheiroDe("170,00"));
    EXPECT_EQ(v.saldoEcfCheque(), dinheiroDe("35,00"));
    // With only flagged entries in the table, the back-office balances have to be exactly zero.
    EXPECT_EQ(v.saldoRetDinheiro(), Moeda());
    EXPECT_EQ(v.saldoRetCheque(), Moeda());
}

TEST_F(BdFechamentoCaixa, LadoRetaguardaEOsDoisJuntos)
{
    ladoFiscal();
    ladoRetaguarda();
    // another day, and another operator's, count only where they belong
    entrada("Recebimento de Contas", "Dinheiro", "C", "999.00", "", kOperador, kHoje.addDays(-1));
    // Left out while the import is narrowed to kOperador, and counted once the operator filter is
    // lifted at the end of the test.
    entrada("Recebimento de Contas", "Dinheiro", "C", "500.00", "", kOutroOperador);
    const FechamentoCaixa::Valores v = FechamentoCaixa::importa(db(), kHoje, kOperador);
    EXPECT_EQ(v.retSuprimentoDinheiro, dinheiroDe("40,00"));
    EXPECT_EQ(v.retSangriaDinheiro, dinheiroDe("30,00"));
    EXPECT_EQ(v.retSangriaCheque, dinheiroDe("25,00"));
    EXPECT_EQ(v.retRecebimentosDinheiro, dinheiroDe("-30,00"));
    EXPECT_EQ(v.retRecebimentosCheque, dinheiroDe("20,00"));
    EXPECT_EQ(v.retSuprimentoCheque, Moeda());
    EXPECT_EQ(v.saldoRetDinheiro(), dinheiroDe("-20,00"));
    EXPECT_EQ(v.saldoRetCheque(), dinheiroDe("-5,00"));
    // The two sides add up to the day's figures: 170 - 20 = 150 in cash and 35 - 5 = 30 in
    // cheques.
    EXPECT_EQ(v.saldoEcfDinheiro() + v.saldoRetDinheiro(), dinheiroDe("150,00"));
    EXPECT_EQ(v.saldoEcfCheque() + v.saldoRetCheque(), dinheiroDe("30,00"));

    // Without an operator the 500 of the other one joins in, -30 + 500 = 470; the 999 of the day
    // before still stays out.
    const FechamentoCaixa::Valores todos = FechamentoCaixa::importa(db(), kHoje, std::nullopt);
    EXPECT_EQ(todos.retRecebimentosDinheiro, dinheiroDe("470,00"));
}

TEST_F(BdFechamentoCaixa, ResumoSalvoDuasVezesFicaUmaLinhaComOsSegundosValores)
{
    // The four amounts are positional: cash and cheque of the till, then cash and cheque received.
    // They land in VlDinCaixa, VlChequeCaixa, VlRecbDin and VlRecbCheque.
    FechamentoCaixa::Resumo r{kOperador, kHoje, dinheiroDe("150,00"), dinheiroDe("30,00"), dinheiroDe("140,00"), dinheiroDe("30,00")};
    {
        Transacao t(db());
        FechamentoCaixa::salvaResumo(db(), r);
        t.commit();
    }
    // Only this amount changes between the two saves, so 150 in VlRecbDin instead of 140 shows
    // that the second save replaced the first.
    r.recebidoDinheiro = dinheiroDe("150,00");
    {
        Transacao t(db());
        FechamentoCaixa::salvaResumo(db(), r);
        t.commit();
    }
    Consulta q(db());
    // Read without a filter, so the failing second next() at the end proves that no duplicate row
    // exists anywhere in the table.
    q.sql(QStringLiteral("SELECT * FROM ResumoCaixa")).exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.inteiro(QStringLiteral("cdPessoa")), kOperador);
    EXPECT_EQ(q.data(QStringLiteral("dtResumo")), kHoje);
    EXPECT_EQ(q.moeda(QStringLiteral("VlDinCaixa")), dinheiroDe("150,00"));
    EXPECT_EQ(q.moeda(QStringLiteral("VlChequeCaixa")), dinheiroDe("30,00"));
    EXPECT_EQ(q.moeda(QStringLiteral("VlRecbDin")), dinheiroDe("150,00"));
    EXPECT_EQ(q.moeda(QStringLiteral("VlRecbCheque")), dinheiroDe("30,00"));
    EXPECT_FALSE(q.next());
}

TEST_F(BdFechamentoCaixa, DuasEstacoesSalvandoOMesmoDiaDeixamUmaLinha)
{
    QSqlDatabase outra = outraConexao(QStringLiteral("outraEstacaoFechamento"));
    const FechamentoCaixa::Resumo a{kOperador, kHoje, dinheiroDe("1,00"), dinheiroDe("2,00"), dinheiroDe("3,00"), dinheiroDe("4,00")};
    const FechamentoCaixa::Resumo b{kOperador, kHoje, dinheiroDe("5,00"), dinheiroDe("6,00"), dinheiroDe("7,00"), dinheiroDe("8,00")};
    {
        Transacao ta(db());
        FechamentoCaixa::salvaResumo(db(), a);
        ta.commit();
    }
    {
        // the other workstation never read the first row: the key alone
        // turns its insert into the update
        Transacao tb(outra);
        FechamentoCaixa::salvaResumo(outra, b);
        tb.commit();
    }
    // Both saves carry the same operator and day, so a plain second insert would either fail or
    // leave two rows here.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ResumoCaixa")), 1);
    // 8,00 is the last amount of b, where a has 4,00: the later save wins.
    EXPECT_EQ(Moeda::deVariant(
                  Consulta(db()).sql(QStringLiteral("SELECT VlRecbCheque FROM ResumoCaixa")).execEscalar()),
              dinheiroDe("8,00"));
}

// The other workstation: at each line it saves the closing of the same
// operator and day with its own values, in a transaction of its own.
TEST(DISABLED_EstacaoDeFechamento, Atende)
{
    // The DISABLED_ prefix keeps this out of ordinary runs; it does its work when OutraEstacao
    // starts it by name. Each request runs the lambda once, and the returned text reaches the
    // caller with "OK " in front.
    OutraEstacao::atende([](const QString&) -> QString {
        // Must be the same operator and day as kOperador and kHoje. With another key the two saves
        // would not compete for one row, so the caller would see no wait and count two rows.
        const FechamentoCaixa::Resumo b{7, QDate(2026, 3, 14), dinheiroDe("5,00"), dinheiroDe("6,00"),
                                        dinheiroDe("7,00"), dinheiroDe("8,00")};
        Transacao t(DModulo->Conexao);
        FechamentoCaixa::salvaResumo(DModulo->Conexao, b);
        t.commit();
        return QStringLiteral("salvo");
    });
}

// Two workstations saving the same closing at the same moment: the second
// waits on the first's row and then replaces its values; one row stays.
TEST_F(BdFechamentoCaixa, DuasEstacoesAoMesmoTempoDeixamUmaLinhaComUmSalvamento)
{
    // The string is the suite and test name of the helper above, so renaming either one there
    // means changing it here.
    OutraEstacao outra(QStringLiteral("DISABLED_EstacaoDeFechamento.Atende"), descricao());
    ASSERT_TRUE(outra.pronta());
    const FechamentoCaixa::Resumo a{kOperador, kHoje, dinheiroDe("1,00"), dinheiroDe("2,00"), dinheiroDe("3,00"), dinheiroDe("4,00")};
    {
        Transacao t(db());
        FechamentoCaixa::salvaResumo(db(), a);
        // Asked after the first save but before its commit, while this transaction still holds the
        // row.
        outra.pede(QStringLiteral("S"));
        // No answer yet is the expected outcome: the other save has to be blocked. An answer at
        // this point would mean it went through without waiting for the commit.
        EXPECT_FALSE(outra.resposta(700)) << "a outra estação não esperou";
        t.commit();
    }
    // The commit released the row, so the pending answer to the same request can now arrive;
    // nothing is asked a second time.
    const std::optional<QString> dela = outra.resposta();
    ASSERT_TRUE(dela);
    EXPECT_EQ(*dela, QStringLiteral("OK salvo"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ResumoCaixa")), 1);
    Consulta q(db());
    q.sql(QStringLiteral("SELECT * FROM ResumoCaixa")).exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.inteiro(QStringLiteral("cdPessoa")), kOperador);
    EXPECT_EQ(q.data(QStringLiteral("dtResumo")), kHoje);
    // All four amounts are those of the other workstation, which finished last; a mix of 1 to 4
    // with 5 to 8 would mean a partial update.
    EXPECT_EQ(q.moeda(QStringLiteral("VlDinCaixa")), dinheiroDe("5,00"));
    EXPECT_EQ(q.moeda(QStringLiteral("VlChequeCaixa")), dinheiroDe("6,00"));
    EXPECT_EQ(q.moeda(QStringLiteral("VlRecbDin")), dinheiroDe("7,00"));
    EXPECT_EQ(q.moeda(QStringLiteral("VlRecbCheque")), dinheiroDe("8,00"));
}

// A negative balance is stored as a positive amount of type D: -20,00 becomes a debit of 20,00.
TEST_F(BdFechamentoCaixa, CofreRecebeOSaldoNegativoComoDebito)
{
    // the day's old balances go, other days and histories stay
    for (const auto& [dia, historico] : {std::pair{kHoje, "Saldo Transp.. de Caixa"},
                                         std::pair{kHoje, "Saldo Transp.. Sangria ECF"},
                                         std::pair{kHoje.addDays(-1), "Saldo Transp.. de Caixa"},
                                         std::pair{kHoje, "Suprimento Retaguarda"}})
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO MovCaixa (cdPessoa, dtData, dsHistorico, vlValor, dsFlag, dsTipo) "
                                "VALUES (1, :d, :h, 1, 'Dinheiro', 'C')"))
            .bind(QStringLiteral(":d"), dia)
            .bind(QStringLiteral(":h"), QString::fromUtf8(historico))
            .exec();
    {
        Transacao t(db());
        // The cash balance is -20 and the cheque balance zero; the zero one writes no row. The
        // final 7 is the person recorded on the new row.
        FechamentoCaixa::atualizaCofre(db(), kHoje, dinheiroDe("-20,00"), Moeda(), 7);
        t.commit();
    }
    // Four rows seeded, minus the two carried balances of the day, plus one new cash row. The old
    // ones belonged to person 1, so the removal does not depend on the person passed in.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MovCaixa")), 3);
    Consulta q(db());
    q.sql(QStringLiteral("SELECT * FROM MovCaixa WHERE dtData = :d AND dsHistorico = 'Saldo Transp.. de Caixa'"))
        .bind(QStringLiteral(":d"), kHoje)
        .exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.texto(QStringLiteral("dsFlag")), QStringLiteral("Dinheiro"));
    EXPECT_EQ(q.texto(QStringLiteral("dsTipo")), QStringLiteral("D"));
    EXPECT_EQ(q.moeda(QStringLiteral("vlValor")), dinheiroDe("20,00"));
    // Person 7 tells the new row from the seeded one, which had the same day and history but
    // person 1.
    EXPECT_EQ(q.inteiro(QStringLiteral("cdPessoa")), 7);
    EXPECT_FALSE(q.next());
    Consulta log(db());
    log.sql(QStringLiteral("SELECT * FROM LogEventos")).exec();
    ASSERT_TRUE(log.next());
    // The trailing space is part of the stored event text and the comparison is exact.
    EXPECT_EQ(log.texto(QStringLiteral("dsEvento")), QStringLiteral("Importação de lançamentos p caixa "));
    EXPECT_EQ(log.texto(QStringLiteral("cdOpcao")), QStringLiteral("8"));
    EXPECT_EQ(log.moeda(QStringLiteral("vlValor")), Moeda());
}

TEST_F(BdFechamentoCaixa, CofreAtualizadoDeNovoTrocaAsLinhasDoDia)
{
    // Each pass is a complete update in its own transaction. The second must remove what the first
    // wrote, or four rows would remain instead of two.
    for (Moeda dinheiro : {dinheiroDe("10,00"), dinheiroDe("150,00")}) {
        Transacao t(db());
        FechamentoCaixa::atualizaCofre(db(), kHoje, dinheiro, dinheiroDe("30,00"), 7);
        t.commit();
    }
    Consulta q(db());
    // Sorting by dsFlag fixes the order the checks rely on: Cheque comes before Dinheiro.
    q.sql(QStringLiteral("SELECT dsFlag, dsTipo, vlValor FROM MovCaixa ORDER BY dsFlag")).exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.texto(QStringLiteral("dsFlag")), QStringLiteral("Cheque"));
    EXPECT_EQ(q.texto(QStringLiteral("dsTipo")), QStringLiteral("C"));
    EXPECT_EQ(q.moeda(QStringLiteral("vlValor")), dinheiroDe("30,00"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.texto(QStringLiteral("dsFlag")), QStringLiteral("Dinheiro"));
    EXPECT_EQ(q.texto(QStringLiteral("dsTipo")), QStringLiteral("C"));
    // 150,00 from the second pass, neither the first pass's 10,00 nor the sum of 160,00.
    EXPECT_EQ(q.moeda(QStringLiteral("vlValor")), dinheiroDe("150,00"));
    EXPECT_FALSE(q.next());
}

}  // namespace
