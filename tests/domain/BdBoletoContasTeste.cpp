// Bank accounts with their two counters and the customer's open instalments
// that boletos are issued for.
#include "domain/NEGBanco.h"
#include "domain/NEGParcela.h"
#include "platform/Erros.h"
#include "BoletosBanco.h"

#include <cstring>
#include <functional>
#include <stdexcept>

namespace {

class BdBoletoContas : public BoletosBanco {};

// A stored agency and account, followed by the four parts that getBanco should make of them.
struct CasoConta {
    int cdBanco;
    const char* agenciaGravada;
    const char* contaGravada;
    const char* agencia;
    const char* digitoAgencia;
    const char* conta;
    const char* digitoConta;
};

TEST_F(BdBoletoContas, AgenciaEContaDivididasPeloNumeroDoBanco)
{
    // The split depends on the bank. For 1 and 237 the last character of both texts becomes the
    // digit: 12345 gives 1234 and 5, and 51234-0 gives 51234- and 0, dash kept. For 4 and 47 only
    // the account is cut. For 748, 104 and 756 both texts stay whole and a digit is still read
    // from them, such as 10 from agency 0710 at 748.
    const CasoConta casos[] = {
        {1, "12345", "67890", "1234", "5", "6789", "0"},
        {748, "0710", "12345", "0710", "10", "12345", "5"},
        {104, "1234", "00012345", "1234", "3", "00012345", "5"},
        {237, "12345", "51234-0", "1234", "5", "51234-", "0"},
        {4, "0123", "98765", "0123", "3", "9876", "5"},
        {47, "0456", "55555-1", "0456", "6", "55555-", "1"},
        {756, "3001", "7788", "3001", "1", "7788", "8"},
    };
    // The helper takes the account before the agency, the reverse of the struct. The rows go in
    // before the first lookup, so each lookup has to pick its own among seven.
    for (const CasoConta& c : casos) conta(c.cdBanco, c.contaGravada, c.agenciaGravada);
    for (const CasoConta& c : casos) {
        SCOPED_TRACE(c.cdBanco);
        // Banks are stored as numbers but looked up as three-digit text, so 4 becomes 004.
        const QString numero = QStringLiteral("%1").arg(c.cdBanco, 3, 10, QLatin1Char('0'));
        const auto b = TNEGBanco::getBanco(numero, c.contaGravada);
        EXPECT_EQ(b->numeroBanco, numero);
        EXPECT_EQ(b->agencia, c.agencia);
        EXPECT_EQ(b->digitoAgencia, c.digitoAgencia);
        EXPECT_EQ(b->conta, c.conta);
        EXPECT_EQ(b->digitoConta, c.digitoConta);
        EXPECT_EQ(b->nossoNumero, QStringLiteral("100"));
        EXPECT_EQ(b->sequencialRemessa, QStringLiteral("0000000"));
        EXPECT_EQ(b->jurosDia, Moeda::deTexto("0,033"));
        EXPECT_EQ(b->diasBaixa, 30);
        EXPECT_TRUE(b->semRegistro);
    }
    // the window's combo shows the split account; it still finds its row
    EXPECT_EQ(TNEGBanco::getBanco("237", "51234-")->conta, QStringLiteral("51234-"));
    EXPECT_EQ(TNEGBanco::getBanco("004", "9876")->digitoConta, QStringLiteral("5"));
}

TEST_F(BdBoletoContas, ContaInexistenteVemVazia)
{
    conta(341, "1234", "0001");
    EXPECT_TRUE(TNEGBanco::getBanco("341", "999")->numeroBanco.isEmpty());
    // Account 1234 exists, but at bank 341: bank and account must both match. The result is an
    // object with empty fields, not a null pointer.
    EXPECT_TRUE(TNEGBanco::getBanco("237", "1234")->numeroBanco.isEmpty());
    EXPECT_EQ(TNEGBanco::GetNossoNumero("341", "999"), QStringLiteral("0"));
    EXPECT_EQ(TNEGBanco::GetSequencialRemessa("341", "999"), 0);
    // Reading the counter of a missing account gives 0, while taking a number gives an empty text,
    // so a caller can tell that no number was issued.
    EXPECT_TRUE(TNEGBanco::TomaNossoNumero("341", "999").isEmpty());
}

// Account "1234" is part of "51234-0": each account's counters move alone.
TEST_F(BdBoletoContas, ContadoresSoDaPropriaConta)
{
    conta(237, "1234", "0001", 10);
    conta(237, "51234-0", "0002", 500);
    TNEGBanco::AtualizaNossoNumero("237", "1234");
    TNEGBanco::AtualizaSequencialRemessa("237", "1234");
    EXPECT_EQ(nossoNumero(237, "1234"), 11);
    EXPECT_EQ(nossoNumero(237, "51234-0"), 500);
    EXPECT_EQ(TNEGBanco::GetSequencialRemessa("237", "1234"), 1);
    EXPECT_EQ(TNEGBanco::GetSequencialRemessa("237", "51234-0"), 0);
    EXPECT_EQ(TNEGBanco::GetNossoNumero("237", "1234"), QStringLiteral("11"));

    // 51234 is neither the stored text nor the split form 51234-, yet it finds 51234-0. The
    // shorter 1234, though contained in that text, still gets its own row with 11.
    const auto outra = TNEGBanco::getBanco("237", "51234");
    EXPECT_EQ(outra->numeroBanco, QStringLiteral("237"));
    EXPECT_EQ(outra->nossoNumero, QStringLiteral("500"));
    EXPECT_EQ(TNEGBanco::getBanco("237", "1234")->nossoNumero, QStringLiteral("11"));
}

TEST_F(BdBoletoContas, SequencialDeContaInexistenteRecusado)
{
    conta(237, "1234", "0001");
    try {
        // An update that touches no row is an error, so a remittance cannot go on with a sequence
        // that was not stored.
        TNEGBanco::AtualizaSequencialRemessa("237", "999");
        FAIL() << "aceitou uma conta que não existe";
    } catch (const Erro& e) {
        EXPECT_EQ(e.texto(), QStringLiteral("Erro ao atualizar o sequencial da remessa!\nLinhas afetadas: 0\n"
                                            "Agencia: 237\nConta corrente: 999\n\nErro: Nenhuma linha foi afetada!"));
    }
    EXPECT_EQ(TNEGBanco::GetSequencialRemessa("237", "1234"), 0);
    // its transaction is its own: inside a caller's it is refused and moves nothing
    {
        Transacao t(db());
        // A logic_error and not an Erro: calling it inside an open transaction is a mistake in the
        // calling code, not a database failure.
        EXPECT_THROW(TNEGBanco::AtualizaSequencialRemessa("237", "1234"), std::logic_error);
    }
    EXPECT_EQ(TNEGBanco::GetSequencialRemessa("237", "1234"), 0);
}

// The number taken and the counter moved in one statement; a rolled-back
// issue gives its number back.
TEST_F(BdBoletoContas, NossoNumeroTomadoComOContador)
{
    conta(1, "67890", "12345", 41);
    {
        Transacao t(db());
        // 6789 is the split form of 67890. Each call returns the current value and moves the
        // counter on, so two calls give 41 and 42 and leave 43 until the block ends without a
        // commit.
        EXPECT_EQ(TNEGBanco::TomaNossoNumero("001", "6789"), QStringLiteral("41"));
        EXPECT_EQ(TNEGBanco::TomaNossoNumero("001", "6789"), QStringLiteral("42"));
    }
    // The rollback brought the counter back to 41, so the next issue takes 41 again and, once
    // committed, leaves 42.
    EXPECT_EQ(nossoNumero(1, "67890"), 41);
    Transacao t(db());
    EXPECT_EQ(TNEGBanco::TomaNossoNumero("001", "6789"), QStringLiteral("41"));
    t.commit();
    EXPECT_EQ(nossoNumero(1, "67890"), 42);
}

TEST_F(BdBoletoContas, ListaDeContasPorNomeComAgenciaEConta)
{
    conta(341, "1111", "0001", 1, true, QStringLiteral("ITAU"));
    conta(1, "22220", "33330", 1, true, QStringLiteral("BRASIL"));
    // This account has no agency, which keeps it out of the list: three rows are stored and two
    // come back.
    conta(237, "3333", "", 1, true, QStringLiteral("BRADESCO"));
    const ListaBancos bancos = TNEGBanco::getBancos();
    ASSERT_EQ(bancos.size(), 2u);
    // BRASIL was inserted after ITAU, so the order comes from the name. Its account is already
    // split, 22220 into 2222.
    EXPECT_EQ(bancos[0]->nomeBanco, QStringLiteral("BRASIL"));
    EXPECT_EQ(bancos[0]->conta, QStringLiteral("2222"));
    EXPECT_EQ(bancos[1]->numeroBanco, QStringLiteral("341"));
    EXPECT_EQ(TNEGBanco::getNomeBanco(341), QStringLiteral("ITAU"));
    EXPECT_TRUE(TNEGBanco::getNomeBanco(33).isEmpty());
}

// Seeds customer 10 so that D1 and D2 are the only open receivables due in April. The other rows
// each miss a condition: paid in full, cancelled, under a convenio, status P, payable, due in May,
// or belonging to another person. A new filter in getParcelas needs a row of its own here.
class BdParcelasBoleto : public BoletosBanco {
protected:
    void SetUp() override
    {
        BoletosBanco::SetUp();
        // The base SetUp may have skipped or failed, and the inserts below need its database.
        if (IsSkipped() || HasFatalFailure()) return;
        m_cliente = cliente(10, QStringLiteral("MARIA"));
        lancto("000001", 10);
        // Instalment 2 goes in before instalment 1, so a result in due-date order cannot come from
        // the order of insertion.
        parcela("000001", 10, 2, "D2", QDate(2023, 4, 20), "50,50");
        parcela("000001", 10, 1, "D1", QDate(2023, 4, 5), "100,00");
        lancto("000002", 10);
        parcela("000002", 10, 1, "PAGA", QDate(2023, 4, 10), "80,00", "80,00");
        lancto("000003", 10);
        sql("UPDATE Lancto SET dsCancelado = 'S' WHERE dsLancamento = '000003'");
        parcela("000003", 10, 1, "CANCELADA", QDate(2023, 4, 10), "80,00");
        lancto("000004", 10);
        sql("UPDATE Lancto SET cdConvenio = 5 WHERE dsLancamento = '000004'");
        parcela("000004", 10, 1, "CARTAO", QDate(2023, 4, 10), "80,00");
        lancto("000005", 10, "P");
        parcela("000005", 10, 1, "STATUS", QDate(2023, 4, 10), "80,00", "0", "P");
        lancto("000006", 10, "E", 2);
        parcela("000006", 10, 1, "PAGAR", QDate(2023, 4, 10), "80,00");
        lancto("000007", 10);
        parcela("000007", 10, 1, "MAIO", QDate(2023, 5, 4), "80,00");
        cliente(12, QStringLiteral("FORNECEDOR"), "F");
        lancto("000008", 12);
        parcela("000008", 12, 1, "F1", QDate(2023, 4, 10), "80,00");
    }
    std::shared_ptr<TPessoa> m_cliente;
};

TEST_F(BdParcelasBoleto, SoParcelasAbertasDoClienteNoPeriodoPorVencimento)
{
    // D1 falls due on the first day of the period and is returned, so the lower bound is included.
    const ListaParcelas lista = TNegParcela::getParcelas(m_cliente, Datas::deTexto("05/04/2023"),
                                                         Datas::deTexto("30/04/2023"), TTipoParcela::tpReceber, {}, {});
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(lista[0].documento, QStringLiteral("D1"));
    EXPECT_EQ(lista[0].vencimento, QDate(2023, 4, 5));
    EXPECT_EQ(lista[0].saldo, Moeda::inteiro(100));
    EXPECT_EQ(lista[0].emissao, QDate(2023, 4, 1));
    EXPECT_EQ(lista[0].parcela, QStringLiteral("1"));
    EXPECT_EQ(lista[0].dsStatus, QStringLiteral("E"));
    // The list shares the caller's person object instead of loading another one.
    EXPECT_EQ(lista[0].pessoa, m_cliente);
    EXPECT_FALSE(lista[0].selecionadaParaBoleto);
    EXPECT_EQ(lista[1].documento, QStringLiteral("D2"));
    EXPECT_EQ(lista[1].valor, Moeda::deTexto("50,50"));

    // This wider period also takes in MAIO, so it is the document filter that cuts three
    // instalments down to one.
    EXPECT_EQ(TNegParcela::getParcelas(m_cliente, QDate(2023, 4, 1), QDate(2023, 5, 31), TTipoParcela::tpReceber,
                                       {}, QStringLiteral("D2"))
                  .size(),
              1);
    EXPECT_EQ(TNegParcela::getParcelas(m_cliente, QDate(2023, 4, 1), QDate(2023, 5, 31), TTipoParcela::tpPagar, {}, {})
                  .size(),
              1);
    auto fornecedor = cliente(13, QStringLiteral("OUTRO"));
    // With code 12 the query reaches the person stored with F. Instalment F1 is open, receivable
    // and inside the period, yet it is not listed.
    fornecedor->codigo = 12;
    EXPECT_TRUE(TNegParcela::getParcelas(fornecedor, QDate(2023, 4, 1), QDate(2023, 5, 31), TTipoParcela::tpReceber,
                                         {}, {})
                    .isEmpty());
}

TEST_F(BdParcelasBoleto, UmaParcelaONumeroDoBoletoEAQuitacao)
{
    TParcela p = TNegParcela::getParcela(m_cliente, "000001", "2");
    EXPECT_EQ(p.documento, QStringLiteral("D2"));
    EXPECT_EQ(p.saldo, Moeda::deTexto("50,50"));
    EXPECT_TRUE(TNegParcela::getParcela(m_cliente, "000001", "9").documento.isEmpty());
    // This instalment exists but is paid, and it comes back just as empty as a missing one.
    EXPECT_FALSE(TNegParcela::getParcela(m_cliente, "000002", "1").vencimento.isValid());

    // True means that no open instalment was found, so a boleto number nobody has yet also counts
    // as paid.
    EXPECT_TRUE(TNegParcela::VerificaSeParcelaEstaPaga("10", "00012", "X"));
    TNegParcela::AtualizaNossoNumero(p, "00012");
    EXPECT_EQ(TNegParcela::getParcela(m_cliente, "000001", "2").numeroBoleto, QStringLiteral("00012"));
    EXPECT_TRUE(TNegParcela::getParcela(m_cliente, "000001", "1").numeroBoleto.isEmpty());
    // D2 now carries 00012 and is still open. The document X does not prevent the match, so a
    // given number is enough; the next call, with no number, goes by the document.
    EXPECT_FALSE(TNegParcela::VerificaSeParcelaEstaPaga("10", "00012", "X"));
    EXPECT_FALSE(TNegParcela::VerificaSeParcelaEstaPaga("", "", "D1"));
    // D1 is open but belongs to customer 10, so nothing open is found for customer 12.
    EXPECT_TRUE(TNegParcela::VerificaSeParcelaEstaPaga("12", "00012", "D1"));
    EXPECT_TRUE(TNegParcela::VerificaSeParcelaEstaPaga("10", "", "PAGA"));
}

TEST_F(BdParcelasBoleto, SelecaoDocumentosEMaiorVencimento)
{
    relogioDaEstacaoEm(QDateTime(QDate(2023, 5, 10), QTime(9, 0)));
    ListaParcelas lista = TNegParcela::getParcelas(m_cliente, QDate(2023, 4, 1), QDate(2023, 4, 30),
                                                   TTipoParcela::tpReceber, {}, {});
    ASSERT_EQ(lista.size(), 2);
    EXPECT_TRUE(TNegParcela::GetDocumentosSelecionados(lista).isEmpty());
    // The result is never earlier than tomorrow on the station's clock: with the clock at
    // 10/05/2023 that is 11/05, whether nothing is selected or the selected dates, 05/04 and
    // 20/04, have passed. A later date such as 01/06 wins.
    EXPECT_EQ(TNegParcela::GetMaiorDataVencimento(lista), QDate(2023, 5, 11));
    lista[0].selecionadaParaBoleto = true;
    lista[1].selecionadaParaBoleto = true;
    EXPECT_EQ(TNegParcela::GetDocumentosSelecionados(lista), QStringLiteral("D1, D2"));
    EXPECT_EQ(TNegParcela::GetTotalParcelasSelecionadas(lista), 2);
    EXPECT_EQ(TNegParcela::GetMaiorDataVencimento(lista), QDate(2023, 5, 11));
    lista[1].vencimento = QDate(2023, 6, 1);
    EXPECT_EQ(TNegParcela::GetMaiorDataVencimento(lista), QDate(2023, 6, 1));
    lista[1].selecionadaParaBoleto = false;
    EXPECT_EQ(TNegParcela::GetDocumentosSelecionados(lista), QStringLiteral("D1"));
}

TEST_F(BdParcelasBoleto, FalhaDoBancoComOPrefixoDaFachada)
{
    semBanco();
    const struct {
        const char* prefixo;
        std::function<void()> chama;
    } casos[] = {
        {"Erro ao buscar a parcela. \n", [&] { TNegParcela::getParcela(m_cliente, "000001", "1"); }},
        {"Erro ao buscar as parcelas. \n",
         [&] { TNegParcela::getParcelas(m_cliente, {}, {}, TTipoParcela::tpReceber, {}, {}); }},
        {"Erro ao buscar a dados da parcela. \n", [] { TNegParcela::VerificaSeParcelaEstaPaga("1", "2", "3"); }},
        {"Erro ao atualizar nosso número da parcela. \n", [] { TNegParcela::AtualizaNossoNumero({}, "1"); }},
    };
    // Each facade function puts its own prefix before the database error, and ADD_FAILURE instead
    // of FAIL lets the remaining cases run when one does not throw.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.prefixo);
        try {
            c.chama();
            ADD_FAILURE() << "sem erro";
        } catch (const Erro& e) {
            EXPECT_TRUE(e.texto().startsWith(QString::fromUtf8(c.prefixo))) << e.what();
            // Something must follow the prefix, namely the cause. strlen counts UTF-8 bytes, so
            // the accent in "número" raises the bound by one, which only makes the check stricter.
            EXPECT_GT(e.texto().size(), int(strlen(c.prefixo)));
        }
    }
}

}  // namespace
