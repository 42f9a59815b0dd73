/*
 * Runs the customer reads of TNEGCliente and TDAOCliente against a test database: loading by code,
 * the default customer, discounts, overdue instalments, returned cheques, wholesale and
 * restriction fields, address text and the lists for payment slips. A test writes its rows
 * directly with SQL or the fixture's helpers, calls the domain and compares the answer with those
 * rows. The fixture first stores a configuration row with a three-day tolerance and fixes the
 * clock at 17 December 2026. The overdue test counts its dates from that same day, so the clock,
 * the tolerance and its date offsets have to change together.
 */
#include "domain/LiberacaoVendas.h"
#include "domain/NEGCliente.h"
#include "fixtures/BancoLoja.h"
#include "platform/Erros.h"

#include <gtest/gtest.h>

namespace {

// Adds no fields. The helpers write straight to the tables instead of going through the domain's
// saves, so a test can store a person without its Cliente row or a paid-off instalment without a
// payment date.
class BdCliente : public BancoLoja {
protected:
    void SetUp() override
    {
        // the main address reads the neighbourhoods the start-up upgrade creates
        SetUpComBairros();
        // GTEST_SKIP and fatal assertions leave just the function that raised them, so a skip
        // inside the base set-up still returns here. Without this test the inserts below would run
        // with no database prepared.
        if (IsSkipped() || HasFatalFailure()) return;
        sql("INSERT INTO Configuracao (cdConfiguracao, dsUf, dsDiasAtrazo) VALUES (1, 'SP', 3)");
        relogioEm(QDateTime(QDate(2026, 12, 17), QTime(15, 0)));
    }

    // The defaults give an active customer who is a natural person. Just the Pessoa row is
    // written; a test that needs Cliente, P_Fisica or P_Juridica data inserts that row itself.
    void pessoa(int cd, const char* nome, const char* ser = "C", const char* ativo = "S", const char* existir = "F")
    {
        Consulta(db())
            .sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo, dtCadastro) "
                 "VALUES (:c, :n, :s, :e, :a, '2021-07-08')")
            .bind(":c", cd)
            .bind(":n", nome)
            .bind(":s", ser)
            .bind(":e", existir)
            .bind(":a", ativo)
            .exec();
    }
    // A sale document of the customer with one instalment.
    void parcela(const char* documento, int cdPessoa, const QDate& vencimento, const char* valor,
                 const char* amortizado = "0", bool paga = false, const char* cancelado = nullptr,
                 bool cartao = false)
    {
        Consulta l(db());
        // The sale and its instalment are tied by the same dsLancamento, so a document number may
        // be used once per test.
        l.sql("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dsCancelado, cdConvenio) "
              "VALUES (:d, :c, 'F', :x, :cv)")
            .bind(":d", documento)
            .bind(":c", cdPessoa);
        cancelado ? l.bind(":x", cancelado) : l.bindNulo(":x");
        // The null still carries the int type, because an empty variant would have no value from
        // which to tell the column's type.
        cartao ? l.bind(":cv", 900) : l.bind(":cv", QVariant(QMetaType::fromType<int>()));
        l.exec();
        Consulta p(db());
        // Surcharge and discount are stored as 0, so the open amount is vlValor less vlAmortizado:
        // 50,00 with 20,00 amortised leaves 30,00. A paid instalment gets its own due date as
        // dtPagamento, an unpaid one an empty date.
        p.sql("INSERT INTO Parcela (dsLancamento, cdPessoa, dsStatus, nrParcelas, vlValor, dtVencimento, vlAmortizado, "
              "dtPagamento, vlAcrescimo, vlDesconto) VALUES (:d, :c, 'F', 1, :v, :venc, :a, :pg, 0, 0)")
            .bind(":d", documento)
            .bind(":c", cdPessoa)
            .bind(":v", Moeda::deTexto(QString::fromLatin1(valor)))
            .bind(":venc", vencimento)
            .bind(":a", Moeda::deTexto(QString::fromLatin1(amortizado)))
            .bind(":pg", paga ? vencimento : QDate())
            .exec();
    }
};

TEST_F(BdCliente, CarregaClienteSoDeTipoCliente)
{
    pessoa(1, "FORNECEDOR", "F");
    pessoa(2, "INATIVO", "C", "N");
    pessoa(3, "EMPRESA CLIENTE", "C", "S", "J");
    sql("INSERT INTO P_Juridica (cdPessoa, CGC, nmRazao, nmContato) VALUES (3, '12345678000195', 'Empresa SA', 'Rui')");
    // Thirty days counted from 2 January 2026 end on 1 February, long before the fixture's clock,
    // and the load below is still expected to bring the factor.
    sql("INSERT INTO Fator (idFator, dsFator, vlFator, diasExpiracao) VALUES (5, 'Ouro', 2, 30)");
    sql("INSERT INTO Cliente (cdPessoa, vlDescVista, dsAtacado, idFator, dtFidelizacao, cdTabelaPreco, dsPreVenda, "
        "dsIsento) VALUES (3, 7.5, 'S', 5, '2026-01-02', NULL, 'ligar antes', 'S')");
    sql("INSERT INTO Cliente (cdPessoa, idFator, dtFidelizacao) VALUES (2, NULL, '2026-01-02')");
    sql("INSERT INTO Endereco (cdPessoa, cdEndereco, nmLogradouro, dsCidade, dsUf) VALUES (3, 3, 'Rua Ação', 'Santos', 'SP')");

    // Code 1 exists but is a supplier and 999 does not exist. Both answer null without an error,
    // so a caller cannot tell the two apart.
    EXPECT_EQ(TNEGCliente::getCliente(1, false), nullptr);
    EXPECT_EQ(TNEGCliente::getCliente(999, false), nullptr);

    // The second argument asks for active customers: with true the inactive code 2 gives null,
    // with false it gives an object whose ativo is false.
    EXPECT_EQ(TNEGCliente::getCliente(2, true), nullptr);
    const auto inativo = TNEGCliente::getCliente(2, false);
    ASSERT_TRUE(inativo);
    EXPECT_FALSE(inativo->ativo);
    EXPECT_FALSE(inativo->fator.has_value());  // no factor, whatever its date

    const auto c = TNEGCliente::getCliente(3, true);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->codigo, 3);
    EXPECT_EQ(c->tipoPessoa, tpCliente);
    EXPECT_EQ(c->nome, "EMPRESA CLIENTE");
    EXPECT_DOUBLE_EQ(c->descontoPercentual, 7.5);
    EXPECT_TRUE(c->isAtacado);
    EXPECT_FALSE(c->atacado);  // the saves' field is not filled by the load
    EXPECT_EQ(c->apelido, "Rui");
    // The customer's apelido hides a field of the same name in TPessoa. The load fills the
    // customer's one, so code that reads the object as a TPessoa finds an empty nickname.
    EXPECT_EQ(static_cast<const TPessoa&>(*c).apelido, "");
    EXPECT_FALSE(c->isPessoaFisica);
    EXPECT_EQ(c->CPF_CNPJ(), "12345678000195");
    EXPECT_EQ(c->razaoSocial, "Empresa SA");
    EXPECT_EQ(c->observacaoPrevenda, "ligar antes");
    EXPECT_EQ(c->dsIsento, "S");
    // The NULL price table of the row is read as 0.
    EXPECT_EQ(c->cdTabelaPreco, 0);
    EXPECT_EQ(c->dtCadastro, QDate(2021, 7, 8));
    EXPECT_EQ(c->dtFidelizacao, QDate(2026, 1, 2));
    ASSERT_TRUE(c->fator.has_value());
    EXPECT_EQ(c->fator->dsFator, "Ouro");
    // the facade attaches the cleaned address; the data access does not
    ASSERT_TRUE(c->endereco.has_value());
    // The cleaning replaces the accented letters: 'Rua Ação' comes back as 'Rua Acao'.
    EXPECT_EQ(c->endereco->nmLogradouro, "Rua Acao");
    EXPECT_FALSE(TDAOCliente::getCliente(3, true)->endereco.has_value());

    // a customer person without a Cliente row
    pessoa(4, "SEM LINHA");
    // A missing Cliente row must not lose the person: the load still answers, with discount 0, no
    // wholesale and no factor.
    const auto semLinha = TDAOCliente::getCliente(4, true);
    ASSERT_TRUE(semLinha);
    EXPECT_EQ(semLinha->descontoPercentual, 0.0);
    EXPECT_FALSE(semLinha->isAtacado);
    EXPECT_FALSE(semLinha->fator.has_value());
}

// Without a candidate the answer is null. Of the five persons, 5 is a supplier, 6 is inactive and
// 7 lacks the word, which leaves 8 and 9. Code 8 wins although it was inserted later, and its name
// 'o consumidor' shows that the word may be in lower case and need not start the name.
TEST_F(BdCliente, ClientePadraoEOConsumidorAtivoDeMenorCodigo)
{
    EXPECT_EQ(TNEGCliente::GetClientePadrao(), nullptr);
    pessoa(5, "Fornecedor Consumidor", "F");
    pessoa(6, "CONSUMIDOR ANTIGO", "C", "N");
    pessoa(9, "CONSUMIDOR FINAL");
    pessoa(8, "o consumidor");
    pessoa(7, "BALCAO");
    const auto c = TNEGCliente::GetClientePadrao();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->codigo, 8);
}

// The factor is 1 less the discount divided by 100: a discount of 10 gives 0.9, and a negative one
// of -5 raises the price to 1.05. A NULL discount (10) and a person that does not exist (13) both
// count as 0.
TEST_F(BdCliente, FatorDoPrecoPeloDesconto)
{
    pessoa(10, "A");
    pessoa(11, "B");
    pessoa(12, "C");
    sql("INSERT INTO Cliente (cdPessoa, vlDescVista) VALUES (10, NULL), (11, 10), (12, -5)");
    const struct {
        int codigo;
        double fator;
        double desconto;
    } casos[] = {{10, 1.0, 0.0}, {11, 0.9, 10.0}, {12, 1.05, -5.0}, {13, 1.0, 0.0}};
    for (const auto& c : casos) {
        EXPECT_DOUBLE_EQ(TNEGCliente::getPercentualDoPrecoComDescontoDecimal(c.codigo), c.fator) << c.codigo;
        EXPECT_DOUBLE_EQ(TNEGCliente::getDescontoPercentual(c.codigo), c.desconto) << c.codigo;
    }
}

TEST_F(BdCliente, EmAtrasoSoAlemDaTolerancia)
{
    pessoa(20, "DEVEDOR");
    pessoa(21, "EM DIA");
    pessoa(22, "NO PRAZO DE TOLERANCIA");
    const QDate hoje(2026, 12, 17);
    // 50,00 less 20,00 leaves 30,00 open, ten days late against a tolerance of three, so customer
    // 20 is overdue.
    parcela("100", 20, hoje.addDays(-10), "50,00", "20,00");
    parcela("101", 21, hoje.addDays(-10), "50,00", "50,00");               // paid off, date not set
    parcela("102", 21, hoje.addDays(-20), "80,00", "80,00", true);         // paid
    parcela("103", 21, hoje.addDays(-20), "80,00", "0", false, "S");       // cancelled sale
    parcela("104", 21, hoje.addDays(-20), "80,00", "0", false, nullptr, true);  // card receivable
    // Two days late is still within the three days, and the next instalment is not yet due, so
    // customer 22 is not overdue.
    parcela("105", 22, hoje.addDays(-2), "30,00");
    parcela("106", 22, hoje.addDays(5), "30,00");

    TCliente c;
    for (const auto& [codigo, esperado] : {std::pair{20, true}, std::pair{21, false}, std::pair{22, false}}) {
        c.codigo = codigo;
        EXPECT_EQ(TDAOCliente::emAtraso(c), esperado) << codigo;
    }
    // The limit date is 14 December and the instalment fell due on the 7th, so its open part of
    // 30,00 is returned. The customer code is passed as text, and one that is not a number gives
    // zero money.
    EXPECT_EQ(sp_liberacaovendas02(hoje.addDays(-3), "20"), Moeda::deTexto("30,00"));
    EXPECT_EQ(sp_liberacaovendas02(hoje.addDays(-3), "x"), Moeda());

    // no tolerance: the instalment due two days ago is overdue too
    sql("UPDATE Configuracao SET dsDiasAtrazo = 0");
    // The same customer was answered false in the loop above, so the tolerance has to be read from
    // the database again at the new call.
    c.codigo = 22;
    EXPECT_TRUE(TDAOCliente::emAtraso(c));
}

// A cheque counts when its situation is 'devolvido', in upper or lower case, and its status is
// 'A'. Customer 31 has one cheque that fails on status ('B') and one that fails on situation
// (NULL), so neither condition may be dropped.
TEST_F(BdCliente, ChequeDevolvidoEmAberto)
{
    pessoa(30, "CHEQUE");
    pessoa(31, "PAGOU");
    sql("INSERT INTO Cheque (nrCodigo, cdPessoa, vlCheque, dsstatus, dsSitCheque) VALUES "
        "('1', 30, 120, 'A', 'devolvido'), ('2', 31, 80, 'B', 'DEVOLVIDO'), ('3', 31, 90, 'A', NULL)");
    TCliente c;
    c.codigo = 30;
    EXPECT_TRUE(TDAOCliente::possuiChequeDevolvido(c));
    c.codigo = 31;
    EXPECT_FALSE(TDAOCliente::possuiChequeDevolvido(c));
    EXPECT_EQ(SP_LIBERACAOVENDAS04("30"), Moeda::inteiro(120));
}

TEST_F(BdCliente, AtacadoLimiteRestricaoEDescontoEmTexto)
{
    pessoa(40, "ATACADO");
    pessoa(41, "MINUSCULO");
    pessoa(42, "RESTRITO");
    sql("INSERT INTO Cliente (cdPessoa, dsAtacado, dsLimCredito, dsRestricao, dsMotivo) VALUES "
        "(40, 'S', 1500.75, 'N', '2,5'), (41, 's', NULL, 's', 'Cheque sem fundo'), (42, 'N', 0, NULL, 'dez')");

    // Wholesale needs a capital 'S', so the 's' of customer 41 does not count, while the
    // restriction check further down does accept 's'.
    EXPECT_TRUE(TNEGCliente::clienteAtacado(40));
    EXPECT_FALSE(TNEGCliente::clienteAtacado(41));
    EXPECT_FALSE(TNEGCliente::clienteAtacado(99));

    EXPECT_EQ(TNEGCliente::getLimiteCredito(40), Moeda::deTexto("1500,75"));
    // A NULL limit and a customer that does not exist both read as zero.
    EXPECT_EQ(TNEGCliente::getLimiteCredito(41), Moeda());
    EXPECT_EQ(TNEGCliente::getLimiteCredito(99), Moeda());

    QString motivo = "antigo";
    EXPECT_TRUE(TNEGCliente::possuiRestricaoPrevenda(41, motivo));
    EXPECT_EQ(motivo, "Cheque sem fundo");
    // The reason is cleared when there is no restriction, even though customer 40 has '2,5' in
    // dsMotivo. A text left by an earlier call must not survive.
    EXPECT_FALSE(TNEGCliente::possuiRestricaoPrevenda(40, motivo));
    EXPECT_EQ(motivo, "");

    // This discount is read from dsMotivo, the column that also holds the restriction reason.
    // '2,5' becomes 2,50, a missing customer gives zero, and 'dez' raises an error instead of
    // counting as no discount.
    EXPECT_EQ(TNEGCliente::getDescontoSiltrek(40), Moeda::deTexto("2,50"));
    EXPECT_EQ(TNEGCliente::getDescontoSiltrek(99), Moeda());
    try {
        TNEGCliente::getDescontoSiltrek(42);
        FAIL() << "um desconto que não é número deveria levantar erro";
    } catch (const Erro& e) {
        EXPECT_EQ(e.texto(), "O desconto do cliente está definido incorretamente. Verifique no cadastro do cliente!");
    }

    QString restricao = "x";
    EXPECT_FALSE(TNEGCliente::possuiRestricaoFinanceira(TCliente{}, restricao));
    EXPECT_TRUE(restricao.isEmpty());
}

TEST_F(BdCliente, EnderecoApelidoTipoECrediario)
{
    pessoa(50, "RUA E CIDADE");
    pessoa(51, "COMPLETO", "C", "S", "J");
    sql("INSERT INTO Endereco (cdPessoa, cdEndereco, nmLogradouro, dsCidade) VALUES (50, 50, 'Rua A', 'Santos')");
    sql("INSERT INTO Endereco (cdPessoa, cdEndereco, nmLogradouro, nrNumero, dsBairro, dsComplemento, dsCidade, dsUf) "
        "VALUES (51, 51, 'Rua B', '12', 'Centro', 'fundos', 'Santos', 'SP')");
    // Lines are parted by a carriage return alone. Without number, district and complement their
    // labels disappear, but one break of the empty part stays, hence the two in a row. The full
    // address below has three breaks.
    EXPECT_EQ(TNEGCliente::getEndereco(50), QStringLiteral("Rua A\r\rCIDADE: Santos"));
    EXPECT_EQ(TNEGCliente::getEndereco(51),
              QStringLiteral("Rua B\rNR: 12  BAIRRO: Centro\rCOMPLEMENTO: fundos\rCIDADE: Santos ESTADO: SP"));
    EXPECT_EQ(TNEGCliente::getEndereco(99), "");

    sql("INSERT INTO P_Fisica (cdPessoa, dsNaturalidade) VALUES (50, 'Zeca')");
    sql("INSERT INTO P_Juridica (cdPessoa, nmContato) VALUES (51, 'Marta')");
    // The nickname comes from dsNaturalidade for a natural person and from nmContato for a
    // company.
    EXPECT_EQ(TNEGCliente::getApelido(50), "Zeca");
    EXPECT_EQ(TNEGCliente::getApelido(51), "Marta");
    EXPECT_EQ(TNEGCliente::getTipoPessoa(51), "J");
    EXPECT_EQ(TNEGCliente::getTipoPessoa(99), "");

    sql("INSERT INTO TpCliente (cdCodigo, nmTipo) VALUES (1, 'Varejo'), (2, 'Crediário Loja'), (3, 'crediario')");
    pessoa(52, "TIPO 3");
    sql("INSERT INTO Cliente (cdPessoa, cdCodigo) VALUES (50, 1), (51, 2), (52, 3)");
    EXPECT_FALSE(TNEGCliente::isCliente_Crediario("50"));
    // 'Crediário Loja' and 'crediario' both match, so accents and case are ignored and more text
    // may follow the word.
    EXPECT_TRUE(TNEGCliente::isCliente_Crediario("51"));
    EXPECT_TRUE(TNEGCliente::isCliente_Crediario("52"));
    EXPECT_FALSE(TNEGCliente::isCliente_Crediario("abc"));
}

TEST_F(BdCliente, ClientesParaBoletoPorNome)
{
    pessoa(60, "ZULU");
    pessoa(61, "ALFA");
    pessoa(62, "FORNECEDOR", "F");
    parcela("200", 60, QDate(2026, 12, 1), "10,00");
    parcela("201", 61, QDate(2026, 12, 1), "10,00", "10,00", true);

    // With false the customers are listed by name and the supplier is left out. With true ALFA
    // drops out as well, because its single instalment is paid.
    ListaClientes todos = TNEGCliente::getClientesBoleto(false);
    ASSERT_EQ(todos.size(), 2u);
    EXPECT_EQ(todos[0]->nome, "ALFA");
    EXPECT_EQ(todos[1]->nome, "ZULU");
    ListaClientes abertos = TNEGCliente::getClientesBoleto(true);
    ASSERT_EQ(abertos.size(), 1u);
    EXPECT_EQ(abertos[0]->codigo, 60);
}

TEST_F(BdCliente, ClienteSemNomeVemPrimeiroParaBoletoNosDoisBancos)
{
    // A customer without a name comes before the named ones on both engines,
    // as on the shop's older database (PostgreSQL would put it last).
    pessoa(60, "ZULU");
    pessoa(61, "ALFA");
    // By name ZULU would come after ALFA, as in the test above, so its first place can come only
    // from the missing name.
    sql("UPDATE Pessoa SET nmPessoa = NULL WHERE cdPessoa = 60");
    ListaClientes todos = TNEGCliente::getClientesBoleto(false);
    ASSERT_EQ(todos.size(), 2u);
    EXPECT_EQ(todos[0]->codigo, 60);
    EXPECT_EQ(todos[1]->codigo, 61);
}

}  // namespace
