/*
 * Checks how persons are found, listed, deactivated, saved and altered through TNEGPEssoa and
 * TDAOPessoa, with the results read back from the tables. The read tests insert rows with the
 * fixture's helpers, which bypass the domain. The save tests go the other way: they fill a
 * TCliente, hand it to the domain and query Pessoa and the tables that hang on its code (P_Fisica,
 * P_Juridica, Endereco, Telefone, Cliente). Several tests hold the two database engines to the
 * same order, and others check that a failed operation leaves nothing behind. The configuration
 * row from the set-up supplies the default state and credit limit that a save falls back on.
 */
#include "domain/DOMCliente.h"
#include "domain/NEGPessoa.h"
#include "domain/NEGTelefone.h"
#include "fixtures/BancoLoja.h"
#include "platform/Erros.h"

#include <gtest/gtest.h>

namespace {

// A shop whose configuration row gives the state SP and a credit limit with
// more than two decimals, and a few persons of every shape.
class BdDAOPessoa : public BancoLoja {
protected:
    void SetUp() override
    {
        // the main address reads the neighbourhoods the start-up upgrade creates
        SetUpComBairros();
        // A skip or fatal failure in the base set-up returns here as well, and the inserts below
        // need the database it prepares.
        if (IsSkipped() || HasFatalFailure()) return;
        // The save tests depend on both values: 'SP' is the state written for a person without an
        // address, and 250.456 must reach a new customer as 250,46.
        sql("INSERT INTO Configuracao (cdConfiguracao, dsUf, nrLimiteCredito) VALUES (1, 'SP', 250.456)");
        // Region 4 exists for the customers below; code 77, used by one of them, is left out on
        // purpose of the test.
        sql("INSERT INTO Regiao (cdRegiao, dsRegiao) VALUES (4, 'Zona Sul')");
    }

    // The e-mail, the commission of 5 and the note are the same for each person. The test for
    // altering relies on them to see that empty values do not overwrite what is stored.
    void pessoa(int cd, const QString& nome, const char* ser, const char* existir, const char* ativo = "S",
                const char* dtCadastro = "2020-03-04")
    {
        Consulta(db())
            .sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo, dtCadastro, dsEmail, vlComissao, "
                 "dsMemo) VALUES (:c, :n, :s, :e, :a, :d, 'antigo@loja.com', 5, 'nota')")
            .bind(":c", cd)
            .bind(":n", nome)
            .bind(":s", ser)
            .bind(":e", existir)
            .bind(":a", ativo)
            .bind(":d", dtCadastro)
            .exec();
    }
    // The default 'Zeca' goes into dsNaturalidade, the column from which a natural person's
    // nickname is read.
    void fisica(int cd, const char* cpf, const char* naturalidade = "Zeca")
    {
        Consulta(db())
            .sql("INSERT INTO P_Fisica (cdPessoa, dsCpf, dsNaturalidade, dtNascimento, dsInscricaoEstadual) "
                 "VALUES (:c, :cpf, :n, '1990-05-06', 'ISENTO')")
            .bind(":c", cd)
            .bind(":cpf", cpf)
            .bind(":n", naturalidade)
            .exec();
    }
    // For a company the nickname is read from nmContato, here 'Marta'. No birth date is stored, so
    // the load has to take another date.
    void juridica(int cd, const char* cgc)
    {
        Consulta(db())
            .sql("INSERT INTO P_Juridica (cdPessoa, CGC, nmRazao, nmContato, dsInscricaoEstadual) "
                 "VALUES (:c, :cgc, 'Pizzas Ltda', 'Marta', '123')")
            .bind(":c", cd)
            .bind(":cgc", cgc)
            .exec();
    }
    int contagem(const QString& sqlTexto) { return escalar(sqlTexto).toInt(); }
};

TEST_F(BdDAOPessoa, CodigoInexistenteDaPessoaNaoEncontrada)
{
    // The facade answers an unknown code with an object whose codigo is -1, not with null, so a
    // caller must look at the code and not at the pointer. The short form of the data access
    // further down leaves it at 0 instead.
    const auto p = TNEGPEssoa::getPessoa(999999);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->codigo, -1);
    EXPECT_TRUE(p->nome.isEmpty());
    EXPECT_FALSE(p->endereco.has_value());
    EXPECT_FALSE(p->regiao.has_value());

    const TPessoaDelivery curta = TDAOPessoa::getPessoa(999999, true);
    EXPECT_EQ(curta.codigo, 0);
    EXPECT_TRUE(curta.nome.isEmpty());
}

TEST_F(BdDAOPessoa, PessoaJuridicaEFisicaCarregadasPeloCodigo)
{
    pessoa(1, "PIZZAS LTDA", "F", "J", "N", "2019-01-02");
    juridica(1, "12345678000195");
    pessoa(2, "ANA", "C", "F");
    fisica(2, "12345678909");

    const auto j = TNEGPEssoa::getPessoa(1);
    EXPECT_EQ(j->codigo, 1);
    EXPECT_FALSE(j->isPessoaFisica);
    // The kind is derived from the letter in Ser: 'F' is read as a supplier and 'C' as a customer.
    EXPECT_EQ(j->tipoPessoa, tpFornecedor);
    EXPECT_FALSE(j->ativo);  // inactive persons are still found by code
    EXPECT_EQ(j->CPF_CNPJ(), "12345678000195");
    EXPECT_EQ(j->razaoSocial, "Pizzas Ltda");
    EXPECT_EQ(j->apelido, "Marta");
    EXPECT_EQ(j->dtNascimento, QDate(2019, 1, 2));  // its registration date
    EXPECT_EQ(j->dsObservacao, "nota");
    // no Cliente row
    EXPECT_TRUE(j->dsRestricao.isEmpty());
    EXPECT_TRUE(j->dsMotivo.isEmpty());
    EXPECT_TRUE(j->nomeFuncionario.isEmpty());
    EXPECT_FALSE(j->regiao.has_value());
    // the main address is always an object, empty without a row
    ASSERT_TRUE(j->endereco.has_value());
    // The address object exists even without an Endereco row, so its presence does not mean that
    // an address is stored.
    EXPECT_TRUE(j->endereco->nmLogradouro.isEmpty());

    const auto f = TNEGPEssoa::getPessoa(2);
    EXPECT_TRUE(f->isPessoaFisica);
    EXPECT_EQ(f->tipoPessoa, tpCliente);
    EXPECT_TRUE(f->ativo);
    // A natural person has no company name, and the birth date comes from P_Fisica instead of the
    // registration date used for the company above.
    EXPECT_EQ(f->razaoSocial, "");
    EXPECT_EQ(f->apelido, "Zeca");
    EXPECT_EQ(f->dsInscricaoEstadual, "ISENTO");
    EXPECT_EQ(f->dtNascimento, QDate(1990, 5, 6));
}

TEST_F(BdDAOPessoa, ClienteCarregaRestricaoVendedorERegiao)
{
    // The seller's name differs between Pessoa ('VENDEDOR') and Funcionario ('Joao Vendedor'). The
    // customer reaches the seller through cdPessoa_1, and the expected name shows that it is taken
    // from Funcionario.
    pessoa(3, "VENDEDOR", "U", "F");
    sql("INSERT INTO Funcionario (cdPessoa, cdCargo, nmFuncionario) VALUES (3, 1, 'Joao Vendedor')");
    pessoa(4, "BIA", "C", "F");
    sql("INSERT INTO Cliente (cdPessoa, cdPessoa_1, cdRegiao, dsRestricao, dsMotivo) VALUES (4, 3, 4, 'S', 'Deve')");
    sql("INSERT INTO Endereco (cdPessoa, cdEndereco, nmLogradouro, dsCidade, dsUf) VALUES (4, 4, 'Rua B', 'Santos', 'SP')");
    pessoa(5, "CAIO", "C", "F");
    sql("INSERT INTO Cliente (cdPessoa, cdRegiao) VALUES (5, 77)");  // a region that is gone

    const auto p = TNEGPEssoa::getPessoa(4);
    EXPECT_EQ(p->nomeFuncionario, "Joao Vendedor");
    EXPECT_EQ(p->dsRestricao, "S");
    EXPECT_EQ(p->dsMotivo, "Deve");
    ASSERT_TRUE(p->regiao.has_value());
    EXPECT_EQ(p->regiao->dsRegiao, "Zona Sul");
    EXPECT_EQ(p->endereco->nmLogradouro, "Rua B");

    // A region code without a row leaves the region empty and does not make the load fail.
    EXPECT_FALSE(TNEGPEssoa::getPessoa(5)->regiao.has_value());
}

TEST_F(BdDAOPessoa, BuscaPorCpfOuCnpjComparaDigitosEntrePessoasAtivas)
{
    pessoa(10, "ANA", "C", "F");
    fisica(10, "12345678909");
    pessoa(11, "VELHO", "C", "F", "N");
    fisica(11, "98765432100");
    pessoa(12, "FILIAL CENTRO", "I", "J");
    juridica(12, "12345678000195");
    pessoa(13, "CURTO", "F", "J");
    juridica(13, "123456");

    // The punctuation and spaces are dropped first, and the number of digits then picks the table:
    // 11 digits search P_Fisica, other counts P_Juridica. An empty set of kinds means no filter.
    const struct {
        const char* documento;
        TTiposPessoas tipos;
        int codigo;
    } casos[] = {
        {"123.456.789-09", {}, 10},
        {" 12345678909 ", {tpCliente}, 10},
        {"123.456.789-09", {tpFilial}, -1},            // a customer is not a branch
        {"987.654.321-00", {}, -1},                    // inactive: never found this way
        {"12.345.678/0001-95", {tpFilial}, 12},        // 14 digits: P_Juridica
        {"12.345.678/0001-95", {tpCredor}, 12},        // no letter: no filter
        {"123-456", {tpFornecedor}, 13},               // any other count: P_Juridica too
        {"12345678909", {tpFabricante}, -1},
        {"", {}, -1},
    };
    for (const auto& c : casos) {
        const auto p = TNEGPEssoa::getPessoaPorCPFCNPJ(QString::fromUtf8(c.documento), c.tipos);
        // A miss also gives an object, with codigo -1, so the pointer must be set in each case.
        ASSERT_TRUE(p);
        EXPECT_EQ(p->codigo, c.codigo) << c.documento;
    }
    EXPECT_EQ(TNEGPEssoa::getPessoaPorCPFCNPJ("12345678909", {})->nome, "ANA");
}

TEST_F(BdDAOPessoa, BuscaPorTelefoneEPorNome)
{
    pessoa(20, "Dona Maria", "C", "F");
    fisica(20, "11122233344");
    TNegTelefone::SalvarTelefone(TTelefone{"33221100", "Residencial", "13"}, 20);

    const auto p = TNEGPEssoa::getPessoaPorTelefone("33221100");
    EXPECT_EQ(p->codigo, 20);
    EXPECT_EQ(p->nome, "Dona Maria");
    EXPECT_EQ(p->CPF_CNPJ(), "11122233344");
    EXPECT_TRUE(p->isPessoaFisica);
    EXPECT_TRUE(p->endereco.has_value());
    // This search raises an error when nobody is found, unlike those by document and by name,
    // which answer -1. The number tried is the stored one without its last digit, so a partial
    // match would be noticed.
    try {
        TNEGPEssoa::getPessoaPorTelefone("3322110");
        FAIL() << "um telefone sem pessoa deveria levantar erro";
    } catch (const Erro& e) {
        EXPECT_EQ(e.texto(), "Pessoa não encontrada");
    }

    EXPECT_EQ(TNEGPEssoa::getPessoaPorNome("Dona Maria")->codigo, 20);
    EXPECT_EQ(TNEGPEssoa::getPessoaPorNome("DONA MARIA")->codigo, 20);  // the shop's database ignores case
    EXPECT_EQ(TNEGPEssoa::getPessoaPorNome("Dona")->codigo, -1);        // whole name only
}

TEST_F(BdDAOPessoa, BuscasQueAchamMaisDeUmaDaoOMenorCodigoNosDoisBancos)
{
    // Two registrations of the same person: each search answers the lower
    // code on both engines, even after that row was changed (PostgreSQL
    // would hand over the rows in the order it keeps them, which moves with
    // every update; SQLite and the shop's older database go by the code).
    for (int cd : {20, 21}) {
        // Both persons share name, CPF and phone, so each of the three searches below has two
        // candidates to choose from.
        pessoa(cd, "JOSE DA SILVA", "C", "F");
        fisica(cd, "11122233344");
        TNegTelefone::SalvarTelefone(TTelefone{"33221100", "Residencial", "13"}, cd);
    }
    sql("UPDATE Pessoa SET dsMemo = 'alterada' WHERE cdPessoa = 20");
    // the CPF typed wrong on the first registration and corrected
    sql("UPDATE P_Fisica SET dsCpf = '0' WHERE cdPessoa = 20");
    // The CPF is back to its old value, so both persons match again, but the row has been
    // rewritten twice.
    sql("UPDATE P_Fisica SET dsCpf = '11122233344' WHERE cdPessoa = 20");
    // The phone row of person 20 is changed as well, so that the search by phone also meets a row
    // that was updated later than its rival.
    sql("UPDATE Telefone SET dsRamal = '1' WHERE cdPessoa = 20");

    EXPECT_EQ(TNEGPEssoa::getPessoaPorNome("jose da silva")->codigo, 20);
    EXPECT_EQ(TNEGPEssoa::getPessoaPorCPFCNPJ("111.222.333-44", {})->codigo, 20);
    EXPECT_EQ(TNEGPEssoa::getPessoaPorTelefone("33221100")->codigo, 20);
}

TEST_F(BdDAOPessoa, ListasPorTipo)
{
    pessoa(33, "Ana Filial", "I", "J");
    pessoa(31, "ANTONIO", "C", "F");
    pessoa(32, "", "C", "F");                  // no name: never in the short list
    pessoa(34, "ANDRE", "C", "F", "N");        // inactive
    pessoa(35, "BRUNO", "C", "F");
    pessoa(36, "ANIBAL", "F", "J");

    // The short list takes a name prefix and ignores its case. ANDRE is left out as inactive and
    // ANIBAL as a supplier, and 31 comes before 33 although it was inserted later.
    const QList<TPessoaDelivery> curta = TNEGPEssoa::getPessoas({tpCliente, tpFilial}, true, "an");
    ASSERT_EQ(curta.size(), 2);
    EXPECT_EQ(curta[0].codigo, 31);
    EXPECT_EQ(curta[0].nome, "ANTONIO");
    EXPECT_EQ(curta[1].codigo, 33);
    // An empty prefix does not filter by name, yet person 32 with the empty name and the inactive
    // 34 stay out.
    EXPECT_EQ(TNEGPEssoa::getPessoas({tpCliente}, true, "").size(), 2);  // 31 and 35

    const ListaPessoas filiais = TNEGPEssoa::getPessoas({tpFilial});
    ASSERT_EQ(filiais.size(), 1u);
    EXPECT_EQ(filiais[0]->nome, "Ana Filial");
    EXPECT_EQ(filiais[0]->tipoPessoa, tpFilial);
    // suppliers and makers share their letter
    EXPECT_EQ(TNEGPEssoa::getPessoas({tpFabricante}).size(), 1u);

    // a set that selects no letter is refused on both engines
    EXPECT_THROW(TNEGPEssoa::getPessoas({tpCredor}), Erro);
    // An empty set is an error for the lists, whereas the search by document takes it as no filter
    // at all.
    EXPECT_THROW(TNEGPEssoa::getPessoas(TTiposPessoas{}, true, ""), Erro);
}

TEST_F(BdDAOPessoa, ListaParaSincronizacao)
{
    pessoa(40, "ZECA", "C", "F");
    pessoa(41, "ALICE", "C", "F");
    pessoa(42, "BETO", "C", "F", "N");
    pessoa(43, "CACA", "C", "F");
    // The four rows cover the cases: 40 is waiting to be sent, 41 was deleted outside ('E'), 42
    // belongs to an inactive person and 43 has already been sent, so it must appear in neither
    // list.
    sql("INSERT INTO SINCRONIZACliente (cdPessoa, cdImportacao, Flag, enviadoParaWs) VALUES "
        "(40, 900, 'A', 0), (41, 901, 'E', 0), (42, 902, 'A', 0), (43, 903, 'A', 1)");

    const ListaPessoas ativas = TNEGPEssoa::getPessoasParaSincronizacao({tpCliente}, "A");
    ASSERT_EQ(ativas.size(), 2u);
    // by name: ALICE (deleted outside: an empty person) then ZECA
    EXPECT_EQ(ativas[0]->codigo, 0);
    EXPECT_TRUE(ativas[0]->nome.isEmpty());
    EXPECT_EQ(ativas[0]->flag, "E");
    // The import code is filled even for the empty person; with codigo at 0 it is what still
    // identifies the deleted record.
    EXPECT_EQ(ativas[0]->cdImportacao, 901);
    EXPECT_EQ(ativas[1]->codigo, 40);
    EXPECT_EQ(ativas[1]->nome, "ZECA");
    EXPECT_EQ(ativas[1]->cdImportacao, 900);

    const ListaPessoas inativas = TNEGPEssoa::getPessoasParaSincronizacao({tpCliente}, "I");
    // With 'I' the list holds the inactive person 42 and not the active ones.
    ASSERT_EQ(inativas.size(), 1u);
    EXPECT_EQ(inativas[0]->codigo, 42);
}

TEST_F(BdDAOPessoa, SemNomeVemPrimeiroNaListaParaSincronizacaoNosDoisBancos)
{
    // A person without a name comes before the named ones on both engines,
    // as on the shop's older database (PostgreSQL would put it last).
    pessoa(40, "ZECA", "C", "F");
    pessoa(41, "ALICE", "C", "F");
    // Person 41 has the higher code, so its first place below cannot come from the order of the
    // codes or of the inserts.
    sql("UPDATE Pessoa SET nmPessoa = NULL WHERE cdPessoa = 41");
    sql("INSERT INTO SINCRONIZACliente (cdPessoa, cdImportacao, Flag, enviadoParaWs) VALUES "
        "(40, 900, 'A', 0), (41, 901, 'A', 0)");
    const ListaPessoas ativas = TNEGPEssoa::getPessoasParaSincronizacao({tpCliente}, "A");
    ASSERT_EQ(ativas.size(), 2u);
    EXPECT_EQ(ativas[0]->cdImportacao, 901);
    EXPECT_EQ(ativas[1]->cdImportacao, 900);
}

TEST_F(BdDAOPessoa, InativarGravaAuditoriaEFalhaChegaAoChamador)
{
    // the audit row is dated by the workstation, not by the server
    relogioEm(QDateTime(QDate(2025, 1, 1), QTime(0, 0, 10)));
    // The two clocks are twenty seconds apart but lie on either side of midnight at the year's
    // end, so both the date and the time of the audit row tell which clock was used.
    relogioDaEstacaoEm(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 50)));
    pessoa(50, "DUDA", "C", "F");
    {
        // The transaction belongs to the caller: the deactivation and its audit row are kept
        // together by the commit here.
        Transacao t(db());
        EXPECT_TRUE(TNEGPEssoa::inativarPessoaporCodigo(50, 7));
        t.commit();
    }
    EXPECT_EQ(escalar("SELECT dsAtivo FROM Pessoa WHERE cdPessoa = 50").toString(), "N");
    Consulta q(db());
    q.sql("SELECT dsEvento, dsLancamento, dsDocumento, vlValor, cdUsuario, cdOpcao, dtEvento, hrEvento FROM LogEventos")
        .exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.texto("dsEvento"), "Alteração de Cliente");
    EXPECT_EQ(q.texto("dsLancamento"), "50");
    EXPECT_EQ(q.texto("dsDocumento"), "");
    // A deactivation has no amount, and the column is read as zero.
    EXPECT_EQ(q.moeda("vlValor"), Moeda());
    EXPECT_EQ(q.inteiro("cdUsuario"), 7);
    EXPECT_EQ(q.texto("cdOpcao"), "1");
    EXPECT_EQ(q.data("dtEvento"), QDate(2024, 12, 31));
    EXPECT_EQ(q.texto("hrEvento"), "23:59:50");
    // One deactivation writes exactly one audit row.
    EXPECT_FALSE(q.next());

    // the audit row cannot be written: the caller hears of it and its
    // transaction undoes the deactivation too
    pessoa(51, "EDU", "C", "F");
    // Without the table the audit insert must fail, while the update of Pessoa on its own would
    // still succeed.
    executa(db(), "DROP TABLE LogEventos");
    {
        Transacao t(db());
        // No commit follows, so the transaction is undone when it goes out of scope. The check
        // after the block finds the person active again.
        EXPECT_THROW(TNEGPEssoa::inativarPessoaporCodigo(51, 7), ErroBanco);
    }
    EXPECT_EQ(escalar("SELECT dsAtivo FROM Pessoa WHERE cdPessoa = 51").toString(), "S");
}

TEST_F(BdDAOPessoa, ProximoCodigo)
{
    // Reading the next code requires an open transaction; the following test shows the call
    // refused without one.
    Transacao t(db());
    EXPECT_EQ(TDAOPessoa::GetUltimoCodigoPessoa(), 1);
    pessoa(17, "X", "C", "F");
    pessoa(9, "Y", "C", "F");
    // The code is the highest one plus one: 17 gives 18, although 9 was inserted last. The empty
    // table above gives 1.
    EXPECT_EQ(TDAOPessoa::GetUltimoCodigoPessoa(), 18);
}

// A code read outside the transaction that stores it could be anybody's by then.
TEST_F(BdDAOPessoa, ProximoCodigoForaDeTransacaoRecusado)
{
    EXPECT_THROW(TDAOPessoa::GetUltimoCodigoPessoa(), std::logic_error);
}

TEST_F(BdDAOPessoa, SalvarClienteSemEnderecoNemRegiao)
{
    // An employee takes code 60, so the new customer must get 61: the kinds of person share one
    // sequence.
    pessoa(60, "EXISTENTE", "U", "F");
    TCliente c;
    // Longer than the 40 characters that are stored, so the saved name must be cut and not
    // refused.
    c.nome = QStringLiteral("Cliente de nome muito comprido que passa dos quarenta");
    c.isPessoaFisica = true;
    c.ativo = true;
    c.dtCadastro = QDate(2026, 12, 1);
    // The spaces and punctuation are removed on the way to P_Fisica, which must hold 12345678909.
    c.setCPF_CNPJ(" 123.456.789-09 ");
    c.pessoaFisicaJuridica.dsNaturalidade = "Cacau";
    c.pessoaFisicaJuridica.dtNascimento = QDate(2000, 2, 29);
    c.dsEmail = "c@x.com";
    c.dsIndIEDest = true;
    c.setTelefones({TTelefone{"991112222", "Celular", "13"}, TTelefone{"33334444", "Fixo", "13"}});
    c.atacado = true;
    c.dsMotivo = "sem motivo";
    c.vlDescVista = 2.5;
    c.somenteAVista = true;
    c.dsInscricaoMunicipal = "  IM-9  ";
    // A head office code of 0 means none and must be stored as NULL, not as 0.
    c.cdMatriz = 0;
    // Differs from dtCadastro, so the row shows that the registration date comes from the object
    // and the alteration date from this clock.
    relogioEm(QDateTime(QDate(2026, 12, 17), QTime(10, 20, 30)));

    TNEGPEssoa::SalvarPessoa(c, 3);
    // The save writes the new code back into the object. The test stops here if it is another one,
    // since the queries below ask for 61.
    ASSERT_EQ(c.codigo, 61);

    Consulta p(db());
    p.sql("SELECT nmPessoa, Ser, Existir, dsAtivo, dtCadastro, dtAlteracao, dsIndIEDest FROM Pessoa WHERE cdPessoa = 61")
        .exec();
    ASSERT_TRUE(p.next());
    EXPECT_EQ(p.texto("nmPessoa"), c.nome.left(40));
    EXPECT_EQ(p.texto("Ser"), "C");
    EXPECT_EQ(p.texto("Existir"), "F");
    EXPECT_EQ(p.texto("dsAtivo"), "S");
    EXPECT_EQ(p.data("dtCadastro"), QDate(2026, 12, 1));
    EXPECT_EQ(p.data("dtAlteracao"), QDate(2026, 12, 17));
    EXPECT_EQ(p.inteiro("dsIndIEDest"), 1);
    EXPECT_EQ(escalar("SELECT dsCpf FROM P_Fisica WHERE cdPessoa = 61").toString(), "12345678909");
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM Telefone WHERE cdPessoa = 61"), 2);

    Consulta e(db());
    e.sql("SELECT cdEndereco, nmLogradouro, dsComplemento, dsCep, dsBairro, dsCidade, cdMunicipio, dsUf, nrNumero "
          "FROM Endereco WHERE cdPessoa = 61")
        .exec();
    ASSERT_TRUE(e.next());
    // The address row is written even when no address was given, under the person's own code. Its
    // columns stay NULL except for the state, which comes from the configuration.
    EXPECT_EQ(e.inteiro("cdEndereco"), 61);
    for (const char* col : {"nmLogradouro", "dsComplemento", "dsCep", "dsBairro", "dsCidade", "cdMunicipio", "nrNumero"})
        EXPECT_TRUE(e.nulo(QString::fromLatin1(col))) << col;
    EXPECT_EQ(e.texto("dsUf"), "SP");

    Consulta k(db());
    k.sql("SELECT * FROM Cliente WHERE cdPessoa = 61").exec();
    ASSERT_TRUE(k.next());
    // The fields from here on that the object did not set get the defaults of a new customer,
    // while region and seller stay NULL instead of 0.
    EXPECT_EQ(k.inteiro("cdCodigo"), 1);
    EXPECT_EQ(k.texto("dsPublicoPrivado"), "I");
    EXPECT_EQ(k.texto("dsExcluir"), "S");
    // The limit comes from the configuration and is rounded to cents: 250.456 becomes 250,46.
    EXPECT_EQ(k.moeda("dsLimCredito"), Moeda::deTexto("250,46"));
    EXPECT_EQ(k.inteiro("nrDiaVenc"), 0);
    EXPECT_EQ(k.inteiro("nrDiaVenc2"), 0);
    EXPECT_TRUE(k.nulo("cdRegiao"));
    EXPECT_TRUE(k.nulo("cdPessoa_1"));
    EXPECT_TRUE(k.nulo("cdMatriz"));
    EXPECT_EQ(k.texto("dsMotivo"), "sem motivo");
    EXPECT_EQ(k.texto("dsAtacado"), "S");
    EXPECT_EQ(k.texto("dsRestricao"), "N");
    // somenteAVista is stored as the letter 'S' in dsVista, as atacado is in dsAtacado.
    EXPECT_EQ(k.texto("dsVista"), "S");
    EXPECT_DOUBLE_EQ(k.real("vlDescVista"), 2.5);
    // The text '  IM-9  ' loses its outer spaces.
    EXPECT_EQ(k.texto("dsInscricaoMunicipal"), "IM-9");
    EXPECT_EQ(k.inteiro("dsIndIEDest"), 1);
    EXPECT_EQ(k.inteiro("dsFaturaUnica"), 0);

    Consulta l(db());
    l.sql("SELECT dsEvento, dsLancamento, dsDocumento, vlValor, cdUsuario, cdOpcao FROM LogEventos").exec();
    ASSERT_TRUE(l.next());
    EXPECT_EQ(l.texto("dsEvento"), "Cadastro de cliente");
    EXPECT_EQ(l.texto("dsLancamento"), "61");
    EXPECT_EQ(l.texto("dsDocumento"), "");
    // The user recorded is the second argument of SalvarPessoa.
    EXPECT_EQ(l.inteiro("cdUsuario"), 3);
    EXPECT_EQ(l.texto("cdOpcao"), "1");
    EXPECT_FALSE(l.next());
}

TEST_F(BdDAOPessoa, SalvarFabricanteJuridicoComEnderecoVendedorERegiao)
{
    TCliente fab;  // a customer object of another kind writes no Cliente row
    fab.tipoPessoa = tpFabricante;
    fab.nome = "FABRICA";
    fab.setCPF_CNPJ("12.345.678/0001-95");
    fab.pessoaFisicaJuridica.dsInscricaoEstadual = "110.042.490.114";
    // 120 letters, of which the first 100 are expected in the table.
    fab.pessoaFisicaJuridica.nmRazao = QString(120, u'R');
    fab.pessoaFisicaJuridica.nmContato = "Marta";
    // The points and the dash of the postal code are removed before it is stored: 11.010-000
    // becomes 11010000.
    fab.endereco = TEndereco(0, "Rua das Flores", "", "11.010-000", "Centro", "Santos", 3548500, "100", 0, 0, "SP");
    TNEGPEssoa::SalvarPessoa(fab, 1);
    EXPECT_EQ(escalar("SELECT Ser FROM Pessoa WHERE cdPessoa = 1").toString(), "F");
    // The maker comes back as a supplier, because both kinds are stored as 'F'. The kind given at
    // the save cannot be recovered from the row.
    EXPECT_EQ(TNEGPEssoa::getPessoa(1)->tipoPessoa, tpFornecedor);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM Cliente"), 0);
    Consulta j(db());
    j.sql("SELECT CGC, dsInscricaoEstadual, nmRazao, nmContato FROM P_Juridica WHERE cdPessoa = 1").exec();
    ASSERT_TRUE(j.next());
    EXPECT_EQ(j.texto("CGC"), "12345678000195");
    EXPECT_EQ(j.texto("dsInscricaoEstadual"), "110042490114");
    EXPECT_EQ(j.texto("nmRazao"), QString(100, u'R'));
    EXPECT_EQ(escalar("SELECT dsCep FROM Endereco WHERE cdPessoa = 1").toString(), "11010000");
    EXPECT_EQ(escalar("SELECT cdMunicipio FROM Endereco WHERE cdPessoa = 1").toString(), "3548500");

    TCliente c;
    c.nome = "COM REGIAO";
    c.isPessoaFisica = true;
    c.regiao = TRegiao{"Zona Sul", 4};
    // Just the seller's code reaches the customer's row, in cdPessoa_1. Code 1 is the person saved
    // above.
    c.vendedor = std::make_unique<TFuncionario>(1, "FABRICA");
    c.cdMatriz = 1;
    TNEGPEssoa::SalvarPessoa(c, 1);
    // The maker took code 1, so the customer gets 2.
    EXPECT_EQ(c.codigo, 2);
    EXPECT_EQ(escalar("SELECT cdRegiao FROM Cliente WHERE cdPessoa = 2").toInt(), 4);
    EXPECT_EQ(escalar("SELECT cdPessoa_1 FROM Cliente WHERE cdPessoa = 2").toInt(), 1);
    EXPECT_EQ(escalar("SELECT cdMatriz FROM Cliente WHERE cdPessoa = 2").toInt(), 1);
}

TEST_F(BdDAOPessoa, SalvarQueFalhaNaoDeixaNada)
{
    // With this table gone the customer's row cannot be written, while the other tables still
    // exist and can be checked for leftovers.
    executa(db(), "DROP TABLE Cliente");
    TCliente c;
    c.nome = "NOVO";
    c.isPessoaFisica = true;
    c.setTelefones({TTelefone{"991112222", "Celular", "13"}});
    try {
        TNEGPEssoa::SalvarPessoa(c, 1);
        FAIL() << "a gravação deveria falhar";
    } catch (const Erro& e) {
        // The text of the cause follows the fixed opening, so the test compares just the
        // beginning.
        EXPECT_TRUE(e.texto().startsWith("Erro ao salvar pessoa. ")) << e.texto().toStdString();
    }
    // The object keeps code 0, so a failed save does not leave it with the code of a person that
    // is not stored.
    EXPECT_EQ(c.codigo, 0);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM Pessoa"), 0);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM P_Fisica"), 0);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM Telefone"), 0);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM Endereco"), 0);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM LogEventos"), 0);
    // The failed save must also close its transaction, or the next one on this connection would
    // start inside it.
    EXPECT_FALSE(Transacao::emCurso(db()));
}

TEST_F(BdDAOPessoa, AlterarMantemOQueNaoFoiInformado)
{
    pessoa(70, "ORIGINAL", "C", "F");
    fisica(70, "12345678909", "Apelido Antigo");
    // The seller and the region are both stored here but not given in the object below; the
    // alteration treats the two differently.
    sql("INSERT INTO Cliente (cdPessoa, cdPessoa_1, cdRegiao, dsAtacado) VALUES (70, 3, 4, 'N')");
    // The state is 'RJ' and not the shop's 'SP', so that the overwritten address can be
    // recognised.
    sql("INSERT INTO Endereco (cdPessoa, cdEndereco, nmLogradouro, dsUf) VALUES (70, 70, 'Rua Velha', 'RJ')");
    TNegTelefone::SalvarTelefone(TTelefone{"33221100", "Fixo", "13"}, 70);
    TNegTelefone::SalvarTelefone(TTelefone{"991234567", "Celular", "13"}, 70);

    TCliente c;  // a fresh object: its phones were never read
    c.codigo = 70;
    c.nome = "NOVO NOME";
    c.isPessoaFisica = true;
    c.dsEmail = "";      // keeps the stored one
    c.vlComissao = 0;    // keeps the stored one
    c.atacado = true;
    // The one field of P_Fisica that is given; the CPF and the nickname are left empty and must
    // stay as they are.
    c.pessoaFisicaJuridica.dtNascimento = QDate(1980, 1, 2);
    TNEGPEssoa::AlterarPessoa(c);

    Consulta p(db());
    p.sql("SELECT nmPessoa, dsEmail, vlComissao, dsMemo, dsAtivo FROM Pessoa WHERE cdPessoa = 70").exec();
    ASSERT_TRUE(p.next());
    EXPECT_EQ(p.texto("nmPessoa"), "NOVO NOME");
    EXPECT_EQ(p.texto("dsEmail"), "antigo@loja.com");
    EXPECT_DOUBLE_EQ(p.real("vlComissao"), 5.0);
    EXPECT_EQ(p.texto("dsMemo"), "nota");
    EXPECT_EQ(p.texto("dsAtivo"), "S");

    Consulta t(db());
    t.sql("SELECT nmTelefone FROM Telefone WHERE cdPessoa = 70 ORDER BY nmTelefone").exec();
    QStringList numeros;
    while (t.next()) numeros << t.texto("nmTelefone");
    // Phones that were never set in the object are left alone, which is not the same as giving a
    // new list.
    EXPECT_EQ(numeros, QStringList({"33221100", "991234567"}));

    Consulta f(db());
    f.sql("SELECT dsCpf, dsNaturalidade, dtNascimento FROM P_Fisica WHERE cdPessoa = 70").exec();
    ASSERT_TRUE(f.next());
    EXPECT_EQ(f.texto("dsCpf"), "12345678909");
    EXPECT_EQ(f.texto("dsNaturalidade"), "Apelido Antigo");
    EXPECT_EQ(f.data("dtNascimento"), QDate(1980, 1, 2));

    // the address is written again: without one, the store's state
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM Endereco WHERE cdPessoa = 70"), 1);
    // An alteration without an address does not keep the old one: 'RJ' gives way to the shop's
    // 'SP'. A caller that wants to keep the address has to put it in the object.
    EXPECT_EQ(escalar("SELECT dsUf FROM Endereco WHERE cdPessoa = 70").toString(), "SP");
    // no seller given: the stored one stays; no region: none
    EXPECT_EQ(escalar("SELECT cdPessoa_1 FROM Cliente WHERE cdPessoa = 70").toInt(), 3);
    // Unlike the seller, a region that is not given is cleared, so it too must be set again before
    // each alteration.
    EXPECT_TRUE(escalar("SELECT cdRegiao FROM Cliente WHERE cdPessoa = 70").isNull());
    EXPECT_EQ(escalar("SELECT dsAtacado FROM Cliente WHERE cdPessoa = 70").toString(), "S");

    // phones given replace the stored ones; e-mail and commission now change
    c.setTelefones({TTelefone{"40028922", "Comercial", "11"}});
    // The same object is saved a second time, now with values that are neither empty nor zero, and
    // these do replace the stored ones.
    c.dsEmail = "novo@loja.com";
    c.vlComissao = 7.5;
    TNEGPEssoa::AlterarPessoa(c);
    // The two stored phones are gone and just the new one remains: the list given replaces the old
    // one instead of adding to it.
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM Telefone WHERE cdPessoa = 70"), 1);
    EXPECT_EQ(escalar("SELECT dsEmail FROM Pessoa WHERE cdPessoa = 70").toString(), "novo@loja.com");
    EXPECT_DOUBLE_EQ(escalar("SELECT vlComissao FROM Pessoa WHERE cdPessoa = 70").toDouble(), 7.5);
}

}  // namespace
