/*
 * Seeds a small database with persons of differing shapes and checks the list calls of TNEGPEssoa
 * against it. The yardstick is getPessoa: a listed person must equal, field by field, the one
 * loaded alone by the same code, so both ways of loading have to change together. The first test
 * covers lists by kind, the second the synchronisation queue, where the queue row adds two fields
 * and may replace the person by an empty one. The last test counts SQL statements through the
 * Consulta observer before and after adding persons, so that a query per person shows up as a
 * rising count.
 */
#include "domain/NEGPessoa.h"
#include "fixtures/BancoLoja.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

// Persons of every shape a list meets: natural and legal, with and without a
// main address (a registered neighbourhood with its fee, one known only by
// the name typed, one whose code is gone), with and without a Cliente row, a
// region, a region that is gone, an employee who serves them.
class BdListasPessoas : public BancoLoja {
protected:
    void SetUp() override
    {
        // Runs before the check below, because a skip or fatal failure raised inside a called
        // function leaves that function alone and not this one. Without the return the inserts
        // would go on against a database that may not be there.
        SetUpComBairros();
        if (IsSkipped() || HasFatalFailure()) return;
        // The city code here is what ANA's address, stored with a NULL cdMunicipio, is expected to
        // read back: 3548500.
        sql("INSERT INTO Configuracao (cdConfiguracao, dsUf, Codigo_Municipio) VALUES (1, 'SP', '3548500')");
        sql("INSERT INTO Regiao (cdRegiao, dsRegiao) VALUES (4, 'Zona Sul')");
        // The one neighbourhood inserted here, with its fee: code 1 in an address finds it, 999
        // does not.
        sql("INSERT INTO Bairro (cdBairro, dsBairro, vlTaxa, cdRegiao) VALUES (1, 'Centro', 5.5, 4)");
        sql("INSERT INTO Cargo (cdCargo, nmCargo) VALUES (1, 'Vendedor')");

        // The two letters are Ser, the role, and then Existir, natural (F) or legal (J). F
        // therefore means supplier in the first place and natural person in the second.
        pessoa(1, "PIZZAS LTDA", "F", "J");
        sql("INSERT INTO P_Juridica (cdPessoa, CGC, nmRazao, nmContato, dsInscricaoEstadual) "
            "VALUES (1, '12345678000195', 'Pizzas Ltda', 'Marta', '123')");
        endereco(1, "'Rua A'", "1", "'Digitado'", "'3550308'");
        // Inactive, yet still expected in the list by kind: getPessoas does not filter on dsAtivo,
        // unlike the synchronisation list.
        pessoa(2, "BETO", "F", "F", "N");
        sql("INSERT INTO P_Fisica (cdPessoa, dsCpf, dsNaturalidade, dtNascimento, dsInscricaoEstadual) "
            "VALUES (2, '12345678909', 'Zeca', '1990-05-06', 'ISENTO')");
        pessoa(3, "VENDEDOR", "U", "F");
        sql("INSERT INTO Funcionario (cdPessoa, cdCargo, nmFuncionario) VALUES (3, 1, 'Joao Vendedor')");
        // a customer with everything: region, restriction, salesperson, and
        // a neighbourhood known only by its typed name, the city code taken
        // from the configuration row
        pessoa(10, "ANA", "C", "F");
        sql("INSERT INTO P_Fisica (cdPessoa, dsCpf, dtNascimento) VALUES (10, '98765432100', '1985-01-02')");
        sql("INSERT INTO Cliente (cdPessoa, cdPessoa_1, cdRegiao, dsRestricao, dsMotivo) "
            "VALUES (10, 3, 4, 'S', 'Deve')");
        // A NULL neighbourhood code leaves the typed name as the sole source; it must come back as
        // "Vila Nova" with code -1.
        endereco(10, "'Rua B'", "NULL", "'Vila Nova'", "NULL");
        // a legal customer without a region, its neighbourhood's code gone
        pessoa(11, "BAR DO ZE", "C", "J");
        sql("INSERT INTO P_Juridica (cdPessoa, CGC, nmRazao) VALUES (11, '11222333000181', 'Ze Bebidas ME')");
        sql("INSERT INTO Cliente (cdPessoa, cdRegiao) VALUES (11, NULL)");
        endereco(11, "'Rua C'", "999", "'Bairro Velho'", "'3550308'");
        // a region that is gone gives no region
        pessoa(12, "CAIO", "C", "F");
        // No Regiao row has code 77, so a plain inner join on the region would drop this customer
        // from the list instead of leaving the region out.
        sql("INSERT INTO Cliente (cdPessoa, cdRegiao) VALUES (12, 77)");
        // no Cliente row, no address, no physical or legal row
        pessoa(13, "DUDA", "C", "F");
        // Inactive and without a Cliente row, but with an address: this is the person the "I"
        // synchronisation list must find.
        pessoa(14, "EDU", "C", "F", "N");
        endereco(14, "'Rua D'", "1", "'Centro'", "'3550308'");
    }

    void pessoa(int cd, const QString& nome, const char* ser, const char* existir, const char* ativo = "S")
    {
        // The memo is built from the name, so an observation handed to the wrong person of a list
        // would show in the comparison.
        Consulta(db())
            .sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo, dtCadastro, dsMemo, dsEmailNfe) "
                 "VALUES (:c, :n, :s, :e, :a, '2020-03-04', :memo, 'nfe@loja.com')")
            .bind(":c", cd)
            .bind(":n", nome)
            .bind(":s", ser)
            .bind(":e", existir)
            .bind(":a", ativo)
            .bind(":memo", QStringLiteral("nota de %1").arg(nome))
            .exec();
    }
    // the main address: cdEndereco = cdPessoa; the other arguments are SQL literals
    void endereco(int cd, const QString& rua, const QString& cdBairro, const QString& dsBairro,
                  const QString& cdMunicipio)
    {
        // The first arg fills both %1, and the second call fills %2 to %5 in one pass. The order
        // there follows the columns, dsBairro before cdBairro, which is the reverse of this
        // method's parameters. Text arguments bring their own quotes so that NULL can be passed as
        // well.
        sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, cdEndereco, nmLogradouro, nrNumero, dsComplemento, "
                           "dsBairro, cdBairro, dsCidade, cdMunicipio, cdCidade, dsUf, dsCep) VALUES (%1, %1, %2, "
                           "'12', 'fundos', %3, %4, 'Santos', %5, NULL, 'SP', '11010000')")
                .arg(cd)
                .arg(rua, dsBairro, cdBairro, cdMunicipio));
    }
    // Puts a person in the synchronisation queue. A row with enviado at 1 counts as sent and must
    // stay out of the lists.
    void naFila(int cd, int cdImportacao, const char* flag, int enviado = 0)
    {
        sql(QStringLiteral("INSERT INTO SINCRONIZACliente (cdPessoa, cdImportacao, Flag, enviadoParaWs) "
                           "VALUES (%1, %2, '%3', %4)")
                .arg(cd)
                .arg(cdImportacao)
                .arg(QString::fromLatin1(flag))
                .arg(enviado));
    }
    // Statements a call runs, counted through the statement observer.
    static int instrucoes(const std::function<void()>& f)
    {
        // The observer holds a reference to this local counter, so it is cleared before the method
        // returns; a later statement would otherwise write to a dead variable.
        int n = 0;
        Consulta::defineObservador([&n](const Consulta::Executada&) { ++n; });
        f();
        Consulta::defineObservador({});
        return n;
    }
    // Persons of the kind from code `primeiro` on, each with an address and
    // a Cliente row, and queued.
    void maisPessoas(int primeiro, int quantas, const char* ser)
    {
        // With 100 and 27 the codes run from 100 to 126. Odd codes are natural persons and even
        // ones legal, and the import code is 5000 above the person's, such as 5100.
        for (int cd = primeiro; cd < primeiro + quantas; ++cd) {
            pessoa(cd, QStringLiteral("PESSOA %1").arg(cd), ser, cd % 2 ? "F" : "J");
            sql(QStringLiteral("INSERT INTO Cliente (cdPessoa, cdRegiao) VALUES (%1, 4)").arg(cd));
            endereco(cd, "'Rua E'", "1", "'Centro'", "'3550308'");
            naFila(cd, 5000 + cd, "A");
        }
    }
};

void esperaEnderecoIgual(const std::optional<TEndereco>& a, const std::optional<TEndereco>& b)
{
    // An address on one side alone ends the comparison here, before anything is dereferenced. Two
    // absent addresses count as equal.
    ASSERT_EQ(a.has_value(), b.has_value());
    if (!a) return;
    EXPECT_EQ(a->cdPessoa, b->cdPessoa);
    EXPECT_EQ(a->nmLogradouro, b->nmLogradouro);
    EXPECT_EQ(a->nrNumero, b->nrNumero);
    EXPECT_EQ(a->dsComplemento, b->dsComplemento);
    EXPECT_EQ(a->dsBairro, b->dsBairro);
    EXPECT_EQ(a->cdBairro, b->cdBairro);
    EXPECT_EQ(a->dsCidade, b->dsCidade);
    EXPECT_EQ(a->cdCidade, b->cdCidade);
    EXPECT_EQ(a->cdMunicipio, b->cdMunicipio);
    EXPECT_EQ(a->dsUF, b->dsUF);
    EXPECT_EQ(a->dsCep, b->dsCep);
    EXPECT_EQ(a->taxaEntrega, b->taxaEntrega);
    EXPECT_EQ(a->nomePessoa, b->nomePessoa);
    EXPECT_EQ(a->telefone, b->telefone);
}

// Every field a load fills, compared; the phones stay unread on both sides.
void esperaPessoaIgual(const TPessoa& a, const TPessoa& b)
{
    // Adds the person's code to a failure message, since the callers compare whole lists and the
    // field alone would not tell which entry differs.
    SCOPED_TRACE(QStringLiteral("pessoa %1").arg(b.codigo).toStdString());
    EXPECT_EQ(a.codigo, b.codigo);
    EXPECT_EQ(a.nome, b.nome);
    EXPECT_EQ(a.dsObservacao, b.dsObservacao);
    EXPECT_EQ(a.CPF_CNPJ(), b.CPF_CNPJ());
    EXPECT_EQ(a.isPessoaFisica, b.isPessoaFisica);
    EXPECT_EQ(a.tipoPessoa, b.tipoPessoa);
    EXPECT_EQ(a.dsEmailNFE, b.dsEmailNFE);
    EXPECT_EQ(a.apelido, b.apelido);
    EXPECT_EQ(a.dsInscricaoEstadual, b.dsInscricaoEstadual);
    EXPECT_EQ(a.nomeFuncionario, b.nomeFuncionario);
    EXPECT_EQ(a.dsRestricao, b.dsRestricao);
    EXPECT_EQ(a.dsMotivo, b.dsMotivo);
    EXPECT_EQ(a.ativo, b.ativo);
    EXPECT_EQ(a.razaoSocial, b.razaoSocial);
    EXPECT_EQ(a.dtNascimento, b.dtNascimento);
    EXPECT_EQ(a.dtCadastro, b.dtCadastro);
    EXPECT_EQ(a.dtAlteracao, b.dtAlteracao);
    EXPECT_EQ(a.dsEmail, b.dsEmail);
    EXPECT_EQ(a.formaRecebimento, b.formaRecebimento);
    EXPECT_EQ(a.dsHomePage, b.dsHomePage);
    EXPECT_EQ(a.dsUsuario, b.dsUsuario);
    EXPECT_EQ(a.vlComissao, b.vlComissao);
    EXPECT_EQ(a.dsIndIEDest, b.dsIndIEDest);
    EXPECT_EQ(a.telefone, b.telefone);
    EXPECT_EQ(a.flag, b.flag);
    EXPECT_EQ(a.cdImportacao, b.cdImportacao);
    // The assertion leaves this function when one side alone has a region, so the address is then
    // not compared either.
    ASSERT_EQ(a.regiao.has_value(), b.regiao.has_value());
    if (a.regiao) {
        EXPECT_EQ(a.regiao->cdRegiao, b.regiao->cdRegiao);
        EXPECT_EQ(a.regiao->dsRegiao, b.regiao->dsRegiao);
    }
    esperaEnderecoIgual(a.endereco, b.endereco);
}

TEST_F(BdListasPessoas, ListaPorTipoIgualACargaDeCadaCodigo)
{
    struct Caso {
        TTiposPessoas tipos;
        QList<int> codigos;
    };
    // The codes are also the expected order. PIZZAS LTDA (1) comes before BETO (2), so these lists
    // run by code and not by name. In the third case the suppliers appear through tpFabricante, as
    // that kind is stored under the same letter.
    const Caso casos[] = {
        {{tpFornecedor}, {1, 2}},
        {{tpCliente}, {10, 11, 12, 13, 14}},
        {{tpCliente, tpFuncionario, tpFabricante}, {1, 2, 3, 10, 11, 12, 13, 14}},
        {{tpFilial}, {}},
    };
    for (const Caso& c : casos) {
        const ListaPessoas lista = TNEGPEssoa::getPessoas(c.tipos);
        // Fatal, because the loop indexes the expected codes by the list's positions.
        ASSERT_EQ(lista.size(), std::size_t(c.codigos.size()));
        for (std::size_t i = 0; i < lista.size(); ++i)
            esperaPessoaIgual(*lista[i], *TNEGPEssoa::getPessoa(c.codigos[qsizetype(i)]));
    }

    // the fixture's shapes did reach the list
    const ListaPessoas clientes = TNEGPEssoa::getPessoas({tpCliente});
    // The positions used from here on rest on the second case above, which has already asserted
    // five customers in code order.
    const TPessoa& ana = *clientes[0];
    EXPECT_EQ(ana.endereco->dsBairro, "Vila Nova");
    EXPECT_EQ(ana.endereco->cdBairro, -1);
    EXPECT_EQ(ana.endereco->cdMunicipio, 3548500);
    ASSERT_TRUE(ana.regiao.has_value());
    EXPECT_EQ(ana.regiao->dsRegiao, "Zona Sul");
    EXPECT_EQ(ana.nomeFuncionario, "Joao Vendedor");
    // Code 999 finds no neighbourhood, so the name typed into the address is used.
    EXPECT_EQ(clientes[1]->endereco->dsBairro, "Bairro Velho");
    EXPECT_EQ(clientes[1]->razaoSocial, "Ze Bebidas ME");
    EXPECT_FALSE(clientes[2]->regiao.has_value());
    // DUDA has no address row, yet the person still carries an address object, with its fields
    // empty.
    ASSERT_TRUE(clientes[3]->endereco.has_value());
    EXPECT_TRUE(clientes[3]->endereco->nmLogradouro.isEmpty());
    // The fee comes from the neighbourhood row, stored as 5.5; deTexto reads the decimal comma.
    EXPECT_EQ(clientes[4]->endereco->taxaEntrega, Moeda::deTexto("5,5"));
}

TEST_F(BdListasPessoas, ListaParaSincronizacaoIgualACargaDeCadaCodigo)
{
    // Queued out of name order on purpose: 13 goes in before 10, while the list is expected by
    // name.
    naFila(13, 903, "A");
    naFila(10, 900, "A");
    naFila(11, 901, "E");  // deleted outside: an empty person
    naFila(12, 902, "A", 1);  // already sent
    naFila(14, 904, "A");  // inactive
    naFila(1, 905, "A");   // a supplier

    // The "A" here selects active persons and is unrelated to the "A" in the queue's Flag. Of the
    // six queued, 12 is sent, 14 inactive and 1 a supplier, which leaves three.
    const ListaPessoas ativas = TNEGPEssoa::getPessoasParaSincronizacao({tpCliente}, "A");
    ASSERT_EQ(ativas.size(), 3u);
    // by name: ANA, BAR DO ZE, DUDA
    auto ana = TNEGPEssoa::getPessoa(10);
    // getPessoa knows nothing of the queue, so the two fields taken from the queue row are set by
    // hand before comparing.
    ana->flag = "A";
    ana->cdImportacao = 900;
    esperaPessoaIgual(*ativas[0], *ana);
    // Person 11 still has its rows, but the flag E makes the list return an empty person that
    // keeps its place by name and carries just the flag and import code. Unlike DUDA, it has no
    // address object at all.
    EXPECT_EQ(ativas[1]->codigo, 0);
    EXPECT_TRUE(ativas[1]->nome.isEmpty());
    EXPECT_EQ(ativas[1]->flag, "E");
    EXPECT_EQ(ativas[1]->cdImportacao, 901);
    EXPECT_FALSE(ativas[1]->endereco.has_value());
    EXPECT_FALSE(ativas[1]->regiao.has_value());
    auto duda = TNEGPEssoa::getPessoa(13);
    duda->flag = "A";
    duda->cdImportacao = 903;
    esperaPessoaIgual(*ativas[2], *duda);

    const ListaPessoas inativas = TNEGPEssoa::getPessoasParaSincronizacao({tpCliente}, "I");
    ASSERT_EQ(inativas.size(), 1u);
    auto edu = TNEGPEssoa::getPessoa(14);
    edu->flag = "A";
    edu->cdImportacao = 904;
    esperaPessoaIgual(*inativas[0], *edu);

    EXPECT_TRUE(TNEGPEssoa::getPessoasParaSincronizacao({tpFilial}, "A").empty());
}

TEST_F(BdListasPessoas, InstrucoesDeUmaListaNaoCrescemComAsPessoas)
{
    naFila(10, 900, "A");
    naFila(11, 901, "E");
    naFila(13, 903, "A");
    const TTiposPessoas fornecedores{tpFornecedor, tpFuncionario};
    // Persons 1 and 2 are suppliers and 3 is the employee. The size is checked inside the counted
    // call, so a cheap but short list cannot pass.
    const int porTipoCom3 = instrucoes([&] { EXPECT_EQ(TNEGPEssoa::getPessoas(fornecedores).size(), 3u); });
    const int filaCom3 = instrucoes([] { EXPECT_EQ(TNEGPEssoa::getPessoasParaSincronizacao({tpCliente}, "A").size(), 3u); });

    // The first group enlarges the list by kind and the second the queue list, each from 3 to 30.
    // The suppliers are queued too, but the kind filter keeps them out of the customers' queue
    // list.
    maisPessoas(100, 27, "F");
    maisPessoas(200, 27, "C");
    const int porTipoCom30 = instrucoes([&] { EXPECT_EQ(TNEGPEssoa::getPessoas(fornecedores).size(), 30u); });
    const int filaCom30 = instrucoes([] { EXPECT_EQ(TNEGPEssoa::getPessoasParaSincronizacao({tpCliente}, "A").size(), 30u); });
    // One query per person would add 27 statements here.
    EXPECT_EQ(porTipoCom30, porTipoCom3);
    EXPECT_EQ(filaCom30, filaCom3);
    // the persons, then their addresses
    EXPECT_EQ(porTipoCom3, 2);
    EXPECT_EQ(filaCom3, 2);
}

}  // namespace
