// Boleto rows: the save with its code and audit row, the list and its
// filters, the flags, the payer and the unlinked check.
#include "core/DataModulo.h"
#include "domain/NEGBanco.h"
#include "domain/NEGBoleto.h"
#include "fixtures/OutraEstacao.h"
#include "platform/Erros.h"
#include "BoletosBanco.h"

namespace {

// Must match the suite and test name of the disabled test near the end of these cases. The
// DISABLED_ prefix keeps gtest from running it in a normal run, so renaming one side without the
// other breaks the two-station test.
const QString kEstacaoBoleto = QStringLiteral("DISABLED_EstacaoDeBoleto.Atende");

// Callers choose the bank, payer and document texts, and everything else is fixed. The tests count
// on these constants: value 200, 0,033 percent a day, due 10 May 2023, issued 10 April 2023, entry
// 000001.
std::unique_ptr<TBoleto> boletoDe(std::shared_ptr<TBanco> banco, std::shared_ptr<const TPessoa> cliente,
                                  const QString& documento, const QString& docs = {})
{
    return std::make_unique<TBoleto>(std::move(banco), std::move(cliente), QDate(2023, 5, 10), QDate(2023, 4, 10),
                                     QDate(2023, 4, 10), QDate(2023, 5, 11), QDate(2023, 5, 10), QDate(2023, 5, 11),
                                     QDate(2023, 5, 11), documento, Moeda::inteiro(200), Moeda(), Moeda::deTexto("0,033"),
                                     Moeda(), Moeda::inteiro(2), QStringLiteral("INSTRUCOES"), QStringLiteral("000001"),
                                     false, false, 0, docs, false);
}

class BdBoletoRegistros : public BoletosBanco {
protected:
    void SetUp() override
    {
        BoletosBanco::SetUp();
        // A skip or fatal failure in the base SetUp returns here without stopping this one, so it
        // has to be checked before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // The account row must exist before getBanco reads it. Its next our-number is 7, which is
        // why the first boletos below carry 7.
        conta(237, "51234-0", "12345", 7);
        m_banco = std::shared_ptr<TBanco>(TNEGBanco::getBanco("237", "51234-0"));
        m_cliente = cliente(10, QStringLiteral("MARIA"));
    }
    std::shared_ptr<TBanco> m_banco;
    std::shared_ptr<TPessoa> m_cliente;
};

TEST_F(BdBoletoRegistros, PrimeiroBoletoCodigoUmComRegistroDeAuditoria)
{
    auto b = boletoDe(m_banco, m_cliente, "D1", "D1, D2");
    // The save writes the new code back into the object: 1 on an empty table, then 2 for the
    // second boleto.
    TNEGBoleto::SalvaBoleto(*b, 5);
    EXPECT_EQ(b->cdBoleto, 1);
    Consulta q(db());
    q.sql("SELECT NumBoleto, cdPessoa, Valor, dtVencimento, dtEmissao, dsLancamento, NumDocumento, cdBanco, "
          "ContaCorrente, docsSelecionados, protestar, gerouArquivoRemessa FROM Boleto")
        .exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.texto("NumBoleto"), QStringLiteral("7"));
    EXPECT_EQ(q.inteiro("cdPessoa"), 10);
    EXPECT_EQ(q.moeda("Valor"), Moeda::inteiro(200));
    EXPECT_EQ(q.data("dtVencimento"), QDate(2023, 5, 10));
    EXPECT_EQ(q.data("dtEmissao"), QDate(2023, 4, 10));
    EXPECT_EQ(q.texto("dsLancamento"), QStringLiteral("000001"));
    EXPECT_EQ(q.texto("cdBanco"), QStringLiteral("237"));
    // The account 51234-0 is stored as its first six characters, so the row holds 51234-.
    EXPECT_EQ(q.texto("ContaCorrente"), QStringLiteral("51234-"));
    EXPECT_EQ(q.texto("docsSelecionados"), QStringLiteral("D1, D2"));
    EXPECT_FALSE(q.bit("protestar"));
    Consulta l(db());
    l.sql("SELECT dsEvento, dsLancamento, dsDocumento, cdUsuario, cdOpcao FROM LogEventos").exec();
    ASSERT_TRUE(l.next());
    // The event text ends with the our-number, here 7, and not with the boleto code, here 1.
    EXPECT_EQ(l.texto("dsEvento"), QStringLiteral("Impressão de boleto bancario A4. 7"));
    EXPECT_EQ(l.texto("dsDocumento"), QStringLiteral("D1"));
    EXPECT_EQ(l.inteiro("cdUsuario"), 5);
    EXPECT_EQ(l.texto("cdOpcao"), QStringLiteral("14"));
    EXPECT_FALSE(l.next());

    // Operator 0 saves the boleto but leaves no audit row, so the log count stays at 1 while the
    // code moves on to 2.
    auto semOperador = boletoDe(m_banco, m_cliente, "D3");
    TNEGBoleto::SalvaBoleto(*semOperador, 0);
    EXPECT_EQ(semOperador->cdBoleto, 2);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM LogEventos"), 1);

    // Both boletos carry our-number 7 because they share m_banco, yet one row stays: the delete
    // does not go by that number alone. Unlike the save, it writes its audit row even for operator
    // 0.
    TNEGBoleto::DeletaBoleto(*semOperador, 0);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM Boleto"), 1);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM LogEventos WHERE dsEvento = 'Exclusão de boleto bancario. 7'"), 1);
}

TEST_F(BdBoletoRegistros, DocumentosVaziosOuLongosEAvulso)
{
    // With no selected documents given, the boleto falls back to its own document number, and that
    // text is what reaches the row.
    auto vazio = boletoDe(m_banco, m_cliente, "DOC9");
    EXPECT_EQ(vazio->docsSelecionados(), QStringLiteral("DOC9"));
    TNEGBoleto::SalvaBoleto(*vazio, 1);
    // 250 characters go in and the row keeps the first 200, so an overlong list of documents is
    // cut and does not make the save fail.
    auto longo = boletoDe(m_banco, m_cliente, "D1", QString(250, QLatin1Char('X')));
    // The flag makes the save write Avulso as the entry, in place of the 000001 that the helper
    // passed.
    longo->Avulso = true;
    // The bank object is shared by both boletos, so the number changes after the first save: row 1
    // keeps 7 and row 2 gets 8.
    m_banco->nossoNumero = QStringLiteral("8");
    TNEGBoleto::SalvaBoleto(*longo, 1);
    EXPECT_EQ(escalar("SELECT docsSelecionados FROM Boleto WHERE cdBoleto = 1").toString(), QStringLiteral("DOC9"));
    EXPECT_EQ(escalar("SELECT docsSelecionados FROM Boleto WHERE cdBoleto = 2").toString(), QString(200, QLatin1Char('X')));
    EXPECT_EQ(escalar("SELECT dsLancamento FROM Boleto WHERE cdBoleto = 2").toString(), QStringLiteral("Avulso"));
    EXPECT_TRUE(TNEGBoleto::BoletoIsAvulso(*m_banco, "8"));
    EXPECT_FALSE(TNEGBoleto::BoletoIsAvulso(*m_banco, "7"));
    // An our-number without a row counts as not unlinked, and the payer lookup below likewise
    // gives an empty result instead of throwing.
    EXPECT_FALSE(TNEGBoleto::BoletoIsAvulso(*m_banco, "99"));
    const auto sacado = TNEGBoleto::GetSacado(*m_banco, "8");
    ASSERT_TRUE(sacado);
    EXPECT_EQ(sacado->codigo, 10);
    EXPECT_FALSE(TNEGBoleto::GetSacado(*m_banco, "99"));
}

// Amounts are written as text with a decimal comma and turned into Moeda by deTexto, so no binary
// fraction blurs the halfway cases.
struct CasoJuros {
    const char* valor;
    const char* percentual;
    const char* juros;
};

// The daily interest is value times percentage over 100, kept to four decimals: 200,00 x 0,033 /
// 100 = 0,066. The two small percentages land exactly halfway between neighbouring results, where
// the rounding rule shows.
TEST_F(BdBoletoRegistros, JurosDoDiaSobreOValorMeioParaPar)
{
    const CasoJuros casos[] = {
        {"200,00", "0,033", "0,066"},
        {"0,00", "0,033", "0"},
        {"10,00", "0,0005", "0"},       // 0,00005: half to even goes down to 0
        {"30,00", "0,0005", "0,0002"},  // 0,00015: half to even goes up
    };
    for (const CasoJuros& c : casos) {
        SCOPED_TRACE(c.valor);
        TBoleto b(m_banco, m_cliente, {}, {}, {}, {}, {}, {}, {}, "D", Moeda::deTexto(c.valor), {},
                  Moeda::deTexto(c.percentual), {}, {}, {}, {}, false, false, 0, {}, false);
        EXPECT_EQ(b.ValorMoraJuros(), Moeda::deTexto(c.juros));
    }
}

// The audit row is part of the save: when it fails, no boleto row stays.
TEST_F(BdBoletoRegistros, FalhaNoRegistroDeAuditoriaDesfazOBoleto)
{
    // With the table renamed, the audit insert finds no LogEventos and fails, after operator 5 has
    // made that insert necessary.
    executa(db(), QStringLiteral("ALTER TABLE LogEventos RENAME TO LogEventosFora"));
    auto b = boletoDe(m_banco, m_cliente, "D1");
    try {
        TNEGBoleto::SalvaBoleto(*b, 5);
        FAIL() << "gravou sem o registro de auditoria";
    } catch (const Erro& e) {
        EXPECT_TRUE(e.texto().startsWith(QStringLiteral("Erro ao salvar boleto no banco de dados. \n"))) << e.what();
    }
    executa(db(), QStringLiteral("ALTER TABLE LogEventosFora RENAME TO LogEventos"));
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM Boleto"), 0);
}

TEST_F(BdBoletoRegistros, ListaComFiltrosEOrdem)
{
    const auto ana = cliente(11, QStringLiteral("ANA"));
    // Entry 000001 has a parcel with 200,00 paid and 000002 has one with no payment. That
    // difference is what the settled and open filters pick up later.
    lancto("000001", 10);
    parcela("000001", 10, 1, "D1", QDate(2023, 5, 10), "200,00", "200,00");
    lancto("000002", 11);
    parcela("000002", 11, 1, "D2", QDate(2023, 5, 10), "200,00");
    auto pago = boletoDe(m_banco, m_cliente, "D1");
    m_banco->nossoNumero = QStringLiteral("9");
    TNEGBoleto::SalvaBoleto(*pago, 1);
    auto aberto = boletoDe(m_banco, ana, "D2");
    aberto->lancamento = QStringLiteral("000002");
    // The first boleto is already stored with 9, so changing the shared bank now affects just the
    // second. Saving 9 before 8 lets the list order be told from the order of saving.
    m_banco->nossoNumero = QStringLiteral("8");
    TNEGBoleto::SalvaBoleto(*aberto, 1);

    // The second argument of GetBoletos selects the date that the period tests: false goes with
    // May, where the due date lies, and true with April, where the issue date lies.
    const auto lista = [&](TStatusQuitacao s, int ordem) {
        QStringList nums;
        for (const auto& b : TNEGBoleto::GetBoletos(nullptr, false, QDate(2023, 5, 1), QDate(2023, 5, 31),
                                                    TVinculoFinanceiro::tfTodos, {}, {}, s, false, ordem))
            nums << b->banco->nossoNumero;
        return nums;
    };
    EXPECT_EQ(lista(TStatusQuitacao::tsTodos, 0), QStringList({"8", "9"}));
    EXPECT_EQ(lista(TStatusQuitacao::tsTodos, 1), QStringList({"8", "9"}));  // ANA before MARIA
    EXPECT_EQ(lista(TStatusQuitacao::tsQuitado, 3), QStringList({"9"}));
    EXPECT_EQ(lista(TStatusQuitacao::tsAberto, 3), QStringList({"8"}));
    // Ordering 3 is checked by size here, so its sequence is left open.
    EXPECT_EQ(lista(TStatusQuitacao::tsTodos, 3).size(), 2);

    const auto todos = TNEGBoleto::GetBoletos(m_banco.get(), true, QDate(2023, 4, 1), QDate(2023, 4, 30),
                                              TVinculoFinanceiro::tfComVinculo, "10", "9", TStatusQuitacao::tsTodos,
                                              true, 0);
    ASSERT_EQ(todos.size(), 1u);
    TBoleto& b = *todos[0];
    EXPECT_EQ(b.cdBoleto, 1);
    EXPECT_EQ(b.cliente->codigo, 10);
    EXPECT_EQ(b.banco->conta, QStringLiteral("51234-"));
    EXPECT_EQ(b.DataProtesto, QDate(2023, 5, 11));
    EXPECT_EQ(b.ValorMoraJuros(), Moeda::deTexto("0,066"));
    EXPECT_EQ(b.Mensagem, QStringLiteral("NAO RECEBER APOS 30 DIAS"));

    // Once the flag is stored, the same kind of query with true as its ninth argument no longer
    // returns payer 10's boleto: that argument leaves out those already sent to a remittance file.
    b.gerouArquivoRemessa = true;
    TNEGBoleto::AtualizaGerouArquivoBoleto(b);
    EXPECT_TRUE(TNEGBoleto::GetBoletos(nullptr, true, QDate(2023, 4, 1), QDate(2023, 4, 30),
                                       TVinculoFinanceiro::tfTodos, "10", {}, TStatusQuitacao::tsTodos, true, 0)
                    .empty());
    // Here the ninth argument is false, so the remittance flag cannot empty the list. It is empty
    // because both boletos are linked to an entry.
    EXPECT_TRUE(TNEGBoleto::GetBoletos(nullptr, true, QDate(2023, 4, 1), QDate(2023, 4, 30),
                                       TVinculoFinanceiro::tfSemVinculo, {}, {}, TStatusQuitacao::tsTodos, false, 0)
                    .empty());
}

// The other workstation: saves one boleto of account 237 / 51234-0 at each
// line, inside its own transaction with the our-number taken as the issue
// takes it, and answers "cdBoleto nossoNumero".
TEST(DISABLED_EstacaoDeBoleto, Atende)
{
    OutraEstacao::atende([](const QString&) -> QString {
        // Opened before the our-number is taken, so the number and the boleto are committed
        // together.
        Transacao t(DModulo->Conexao);
        auto banco = std::shared_ptr<TBanco>(TNEGBanco::getBanco("237", "51234-0"));
        banco->nossoNumero = TNEGBanco::TomaNossoNumero("237", "51234-0");
        auto pessoa = std::make_shared<TPessoa>();
        pessoa->codigo = 10;
        auto b = boletoDe(banco, pessoa, "OUTRA");
        TNEGBoleto::SalvaBoleto(*b, 2);
        t.commit();
        // The reply carries code and number, for example "2 8". The caller sees it with OK in
        // front.
        return QStringLiteral("%1 %2").arg(b->cdBoleto).arg(banco->nossoNumero);
    });
}

TEST_F(BdBoletoRegistros, DuasEstacoesGravandoBoletosAoMesmoTempo)
{
    OutraEstacao outra(kEstacaoBoleto, descricao());
    ASSERT_TRUE(outra.pronta());
    {
        // The our-number is taken and the boleto saved while this transaction stays open, so the
        // other station has something to wait for.
        Transacao t(db());
        m_banco->nossoNumero = TNEGBanco::TomaNossoNumero("237", "51234-0");
        auto b = boletoDe(m_banco, m_cliente, "ESTA");
        TNEGBoleto::SalvaBoleto(*b, 1);
        EXPECT_EQ(b->cdBoleto, 1);
        outra.pede(QStringLiteral("B"));
        // Must come before the commit: the lack of an answer is the proof that the other station
        // is blocked. An answer here would mean both could work from the same number or code.
        EXPECT_FALSE(outra.resposta(700)) << "a outra estação não esperou";
        t.commit();
    }
    const std::optional<QString> dela = outra.resposta();
    ASSERT_TRUE(dela);
    // After the commit the other station goes on with the next values, code 2 and our-number 8.
    // The account then stands at 9, having moved 7, 8, 9.
    EXPECT_EQ(*dela, QStringLiteral("OK 2 8"));
    EXPECT_EQ(escalar("SELECT NumBoleto FROM Boleto WHERE cdBoleto = 1").toString(), QStringLiteral("7"));
    EXPECT_EQ(nossoNumero(237, "51234-0"), 9);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM LogEventos"), 2);
}

}  // namespace
