/*
 * Exercises suppliers and makers against the database set up by FornecedoresBanco, mostly through
 * the facades TNEGFornecedor and TNEGFabricante. Both live in the same rows: a person, its
 * supplier row, a natural or legal person row and an address, and a maker is a supplier whose flag
 * is "S". The tests cover reading by product or by code, the discount limit by kind of customer,
 * and quick registration, which writes those rows in a transaction of its own and leaves nothing
 * behind on failure.
 */
#include "domain/NEGFabricante.h"
#include "domain/NEGFornecedor.h"
#include "FornecedoresBanco.h"
#include "platform/Erros.h"
#include "platform/Transacao.h"

#include <QDate>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

class BdFornecedorTeste : public FornecedoresBanco {};

// Runs the call and returns the text of the Erro it throws, or an empty string when it throws
// none. Other exception types pass through and fail the test.
QString mensagemDe(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Erro& e) {
        return e.texto();
    }
    return QString();
}

TEST_F(BdFornecedorTeste, FreteLidoComoTextoPelaFachada)
{
    struct Caso {
        int cd;
        QVariant codigo;
        const char* texto;
    };
    // Codes 0 and 1 become CIF and FOB; a code such as 2, and NULL, both read as empty text at the
    // facade.
    const Caso casos[] = {{1, 0, "CIF"}, {2, 1, "FOB"}, {3, 2, ""}, {4, QVariant(), ""}};
    for (const Caso& c : casos) {
        pessoa(c.cd, "FORNECEDOR " + QString::number(c.cd));
        fornecedor(c.cd, c.codigo, 5.0, 7.5);
        produto(100 + c.cd, c.cd);
    }
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cd);
        const auto doProduto = TNEGFornecedor::getFornecedor(100 + c.cd);
        EXPECT_EQ(doProduto->TipoFreteFornecedor, QString::fromUtf8(c.texto));
        EXPECT_EQ(doProduto->codigo, c.cd);
        EXPECT_EQ(doProduto->formaPagamento, "30 DIAS");
        EXPECT_EQ(doProduto->descontoMaximoPessoaFisica, Moeda::inteiro(5));
        // Moeda::deDecimos counts ten-thousandths, so 75000 is the 7.5 written above.
        EXPECT_EQ(doProduto->descontoMaximoPessoaJuridica, Moeda::deDecimos(75000));
        EXPECT_EQ(TNEGFornecedor::getFornecedorPorCodigo(c.cd)->TipoFreteFornecedor, QString::fromUtf8(c.texto));
    }
    // the data access hands over the stored code; NULL is no code at all
    EXPECT_EQ(TDAOFornecedor::getFornecedor(101)->TipoFreteFornecedor, "0");
    EXPECT_EQ(TDAOFornecedor::getFornecedor(104)->TipoFreteFornecedor, "");
}

TEST_F(BdFornecedorTeste, ProdutoSemFornecedorNaoTemFornecedor)
{
    pessoa(1, "CLIENTE", "C");  // a person, but no supplier row
    produto(10, QVariant());
    // Product 11 points at person 1, who exists but has no supplier row; product 10 has no
    // supplier code and 999 does not exist. All end in the same message, as does asking for person
    // 1 directly.
    produto(11, 1);
    const QString esperado = QString::fromUtf8("Fornecedor não encontrado!");
    EXPECT_EQ(mensagemDe([] { TNEGFornecedor::getFornecedor(10); }), esperado);
    EXPECT_EQ(mensagemDe([] { TNEGFornecedor::getFornecedor(11); }), esperado);
    EXPECT_EQ(mensagemDe([] { TNEGFornecedor::getFornecedor(999); }), esperado);
    EXPECT_EQ(mensagemDe([] { TNEGFornecedor::getFornecedorPorCodigo(1); }), esperado);
}

TEST_F(BdFornecedorTeste, FornecedorPorCodigoTrazDocumentosEEndereco)
{
    pessoa(3, "DISTRIBUIDORA", "F", "J");
    // The flag "N" does not hide a supplier from a search by code, unlike the search for a maker
    // further down.
    fornecedor(3, 1, 4.0, 6.0, "N");
    juridica(3, "11222333000181", "123456789", "DISTRIBUIDORA LTDA");
    endereco(3, "RUA A", "CAMPINAS");
    pessoa(4, "JOSE", "F", "F");
    fornecedor(4, 0);
    fisica(4, "12345678909", "ISENTO");
    // a supplier row under a person of another kind is not a supplier
    pessoa(5, "CLIENTE", "C");
    fornecedor(5);

    const auto pj = TNEGFornecedor::getFornecedorPorCodigo(3);
    EXPECT_EQ(pj->nome, "DISTRIBUIDORA");
    EXPECT_FALSE(pj->isPessoaFisica);
    EXPECT_EQ(pj->CPF_CNPJ(), "11222333000181");
    EXPECT_EQ(pj->dsFlag, "N");
    EXPECT_EQ(pj->TipoFreteFornecedor, "FOB");
    EXPECT_EQ(pj->pessoaFisicaJuridica.CGC, "11222333000181");
    EXPECT_EQ(pj->pessoaFisicaJuridica.nmRazao, "DISTRIBUIDORA LTDA");
    EXPECT_EQ(pj->pessoaFisicaJuridica.dsInscricaoEstadual, "123456789");
    ASSERT_TRUE(pj->endereco.has_value());
    EXPECT_EQ(pj->endereco->nmLogradouro, "RUA A");
    EXPECT_EQ(pj->endereco->dsCidade, "CAMPINAS");
    EXPECT_EQ(pj->tipoPessoa, tpFornecedor);

    const auto pf = TNEGFornecedor::getFornecedorPorCodigo(4);
    EXPECT_TRUE(pf->isPessoaFisica);
    EXPECT_EQ(pf->CPF_CNPJ(), "12345678909");
    EXPECT_EQ(pf->pessoaFisicaJuridica.dsCPF, "12345678909");
    EXPECT_EQ(pf->pessoaFisicaJuridica.dsInscricaoEstadual, "ISENTO");
    ASSERT_TRUE(pf->endereco.has_value());  // a person without an address row gets an empty one
    EXPECT_TRUE(pf->endereco->nmLogradouro.isEmpty());

    EXPECT_EQ(mensagemDe([] { TNEGFornecedor::getFornecedorPorCodigo(5); }),
              QString::fromUtf8("Fornecedor não encontrado!"));
}

TEST_F(BdFornecedorTeste, LimiteDeDescontoPeloTipoDoCliente)
{
    pessoa(1, "FORNECEDOR COM LIMITE");
    fornecedor(1, 0, 12.5, 8.0);
    produto(10, 1);
    pessoa(20, "MARIA", "C", "F");
    pessoa(21, "EMPRESA", "C", "J");
    pessoa(22, "SEM TIPO", "C", "");

    // The customer's kind picks the limit: F takes the first, 12.5, and J the second, 8.0. Where
    // the kind is empty, or the customer or product is unknown, the answer is 100.0, which means
    // no limit.
    EXPECT_DOUBLE_EQ(TNEGFornecedor::GetLimiteDescontoFornecedor(20, 10), 12.5);
    EXPECT_DOUBLE_EQ(TNEGFornecedor::GetLimiteDescontoFornecedor(21, 10), 8.0);
    EXPECT_DOUBLE_EQ(TNEGFornecedor::GetLimiteDescontoFornecedor(22, 10), 100.0);
    EXPECT_DOUBLE_EQ(TNEGFornecedor::GetLimiteDescontoFornecedor(999, 10), 100.0);  // unknown customer
    EXPECT_DOUBLE_EQ(TNEGFornecedor::GetLimiteDescontoFornecedor(20, 999), 100.0);  // unknown product
}

TEST_F(BdFornecedorTeste, LimiteVazioZeroOuNegativoEhSemLimite)
{
    pessoa(20, "MARIA", "C", "F");
    pessoa(21, "EMPRESA", "C", "J");
    // NULL, zero and a negative limit all mean that none was set, so the answer is 100 and not a
    // ban on discounts. Suppliers take codes 1 to 3 and products 11 to 13, clear of customers 20
    // and 21.
    const QVariant limites[] = {QVariant(), 0.0, -3.0};
    int cd = 1;
    for (const QVariant& l : limites) {
        pessoa(cd, "FORNECEDOR");
        fornecedor(cd, 0, l, l);
        produto(10 + cd, cd);
        SCOPED_TRACE(l.toString().toStdString());
        EXPECT_DOUBLE_EQ(TNEGFornecedor::GetLimiteDescontoFornecedor(20, 10 + cd), 100.0);
        EXPECT_DOUBLE_EQ(TNEGFornecedor::GetLimiteDescontoFornecedor(21, 10 + cd), 100.0);
        ++cd;
    }
    produto(50, QVariant());  // a product without a supplier
    EXPECT_DOUBLE_EQ(TNEGFornecedor::GetLimiteDescontoFornecedor(20, 50), 100.0);
}

// Leaves code and flag unset: the tests expect registration to supply the code and the flag "S".
// Callers dereference the returned pointer in the argument itself; the temporary lives until the
// end of that full expression, so the object outlasts the call.
std::unique_ptr<DOMFornecedor::TFornecedor> novoFornecedorJuridico()
{
    auto p = std::make_unique<DOMFornecedor::TFornecedor>();
    DOMFornecedor::TFornecedor& f = *p;
    f.nome = "ATACADO NOVO";
    f.isPessoaFisica = false;
    f.pessoaFisicaJuridica.CGC = "11222333000181";
    f.pessoaFisicaJuridica.dsInscricaoEstadual = "987654";
    f.pessoaFisicaJuridica.nmRazao = "ATACADO NOVO LTDA";
    f.endereco = TEndereco(0, "AV BRASIL", "SALA 2", "13000000", "CENTRO", "CAMPINAS", 3509502, "100", 3509502, 0,
                           "SP");
    return p;
}

TEST_F(BdFornecedorTeste, CadastroRapidoDeFornecedorComecaDoUmEmTabelaVazia)
{
    const auto f = TNEGFornecedor::inserirFornecedor(*novoFornecedorJuridico());
    ASSERT_TRUE(f);
    EXPECT_EQ(f->codigo, 1);
    EXPECT_EQ(f->nome, "ATACADO NOVO");
    EXPECT_EQ(f->dsFlag, "S");
    EXPECT_EQ(f->CPF_CNPJ(), "11222333000181");
    EXPECT_EQ(f->pessoaFisicaJuridica.nmRazao, "ATACADO NOVO LTDA");
    EXPECT_EQ(f->pessoaFisicaJuridica.dsInscricaoEstadual, "987654");
    ASSERT_TRUE(f->endereco.has_value());
    EXPECT_EQ(f->endereco->nmLogradouro, "AV BRASIL");
    EXPECT_EQ(f->endereco->dsBairro, "CENTRO");
    EXPECT_EQ(f->endereco->cdMunicipio, 3509502);
    EXPECT_EQ(f->endereco->cdBairro, -1);  // no neighbourhood code is written
    // registered today by the workstation's date, active, a supplier
    Consulta q(db());
    q.sql("SELECT dtCadastro, dsAtivo, Ser, Existir FROM Pessoa WHERE cdPessoa = 1").exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.data("dtCadastro"), QDate::currentDate());
    EXPECT_EQ(q.texto("dsAtivo"), "S");
    EXPECT_EQ(q.texto("Ser"), "F");
    EXPECT_EQ(q.texto("Existir"), "J");
    EXPECT_EQ(escalar("SELECT nrIR + nrTR FROM Fornecedor WHERE cdPessoa = 1").toInt(), 0);

    // the next takes the code after the largest
    pessoa(41, "OUTRO", "C");
    DOMFornecedor::TFornecedor pf;
    pf.nome = "JOAO DA SILVA";
    pf.isPessoaFisica = true;
    pf.pessoaFisicaJuridica.dsCPF = "12345678909";
    const auto segundo = TNEGFornecedor::inserirFornecedor(pf);
    // Codes are drawn from all of Pessoa, not from the suppliers alone: customer 41 is the
    // largest, so the next is 42.
    EXPECT_EQ(segundo->codigo, 42);
    EXPECT_TRUE(segundo->isPessoaFisica);
    EXPECT_EQ(segundo->CPF_CNPJ(), "12345678909");
    EXPECT_EQ(contagem("P_Juridica"), 1);
    EXPECT_EQ(contagem("P_Fisica"), 1);
}

// The registration date is the workstation's, whatever day the server is on.
TEST_F(BdFornecedorTeste, CadastroRapidoDatadoPeloRelogioDaEstacao)
{
    // The two clocks are 20 seconds apart but on different days, so the stored date tells which
    // was used: the server is already in 2025, the workstation still in 2024.
    relogioEm(QDateTime(QDate(2025, 1, 1), QTime(0, 0, 10)));
    relogioDaEstacaoEm(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 50)));
    const auto f = TNEGFornecedor::inserirFornecedor(*novoFornecedorJuridico());
    ASSERT_TRUE(f);
    EXPECT_EQ(Datas::dataDoBanco(escalar("SELECT dtCadastro FROM Pessoa WHERE cdPessoa = 1")), QDate(2024, 12, 31));
}

TEST_F(BdFornecedorTeste, CadastroRapidoQueFalhaNaoDeixaNada)
{
    pessoa(1, "EXISTENTE", "C");
    // the address row of the next code is taken: the last insert fails
    endereco(2, "OCUPADO", "X");
    const int pessoas = contagem("Pessoa");
    // Person 1 makes the next code 2, whose address is already taken. The person, supplier and
    // legal person rows of the new supplier must not remain, and the facade reports its usual
    // not-found text.
    EXPECT_EQ(mensagemDe([] { TNEGFornecedor::inserirFornecedor(*novoFornecedorJuridico()); }),
              QString::fromUtf8("Fornecedor não encontrado!"));
    EXPECT_EQ(contagem("Pessoa"), pessoas);
    EXPECT_EQ(contagem("Fornecedor"), 0);
    EXPECT_EQ(contagem("P_Juridica"), 0);
    EXPECT_FALSE(Transacao::emCurso(db()));
}

TEST_F(BdFornecedorTeste, CadastroRapidoRecusaTransacaoDoChamador)
{
    // Registration needs a transaction of its own, so it refuses to start inside an open one. The
    // refusal is a logic_error that reaches the caller, even from inserirFabricante, which answers
    // a failed insert with an empty pointer.
    Transacao t(db());
    EXPECT_THROW(TNEGFornecedor::inserirFornecedor(*novoFornecedorJuridico()), std::logic_error);
    DOMFabricante::TFabricante fab(0, "FAB");
    EXPECT_THROW(TNEGFabricante::inserirFabricante(&fab), std::logic_error);
}

TEST_F(BdFornecedorTeste, FabricanteEhFornecedorAtivo)
{
    pessoa(1, "FABRICA ATIVA", "F", "J");
    fornecedor(1, 0, QVariant(), QVariant(), "S");
    juridica(1, "11222333000181");
    endereco(1, "RUA DA FABRICA", "JUNDIAI");
    pessoa(2, "INATIVO", "F", "J");
    fornecedor(2, 0, QVariant(), QVariant(), "N");
    pessoa(3, "SEM SINAL", "F", "F");
    // An empty flag counts as inactive, just as "N" does; of the three suppliers only the one with
    // "S" is found as a maker.
    fornecedor(3, 0, QVariant(), QVariant(), "");

    const auto f = TNEGFabricante::buscarFabricante(1);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->codigo, 1);
    EXPECT_EQ(f->nome, "FABRICA ATIVA");
    EXPECT_FALSE(f->isPessoaFisica);
    EXPECT_EQ(f->CPF_CNPJ(), "11222333000181");
    ASSERT_TRUE(f->endereco.has_value());
    EXPECT_EQ(f->endereco->nmLogradouro, "RUA DA FABRICA");
    EXPECT_EQ(f->tipoPessoa, tpFabricante);

    EXPECT_FALSE(TNEGFabricante::buscarFabricante(2));
    EXPECT_FALSE(TNEGFabricante::buscarFabricante(3));
    EXPECT_FALSE(TNEGFabricante::buscarFabricante(99));
}

TEST_F(BdFornecedorTeste, FabricanteComCnpjDeFornecedorInativoReativaOFornecedor)
{
    pessoa(7, "INDUSTRIA", "F", "J");
    fornecedor(7, 0, QVariant(), QVariant(), "N");
    juridica(7, "11222333000181");
    // A second inactive supplier with another number shows that only the matching one is
    // reactivated.
    pessoa(8, "OUTRA", "F", "J");
    fornecedor(8, 0, QVariant(), QVariant(), "N");
    juridica(8, "99888777000166");
    const int pessoas = contagem("Pessoa");

    DOMFabricante::TFabricante novo(0, "INDUSTRIA DIGITADA");
    novo.isPessoaFisica = false;
    // The blanks around the number do not prevent the match, so supplier 7 is found, switched to
    // "S" and returned under its stored name; the typed name is dropped and no person is added.
    novo.setCPF_CNPJ(" 11222333000181 ");
    const auto f = TNEGFabricante::inserirFabricante(&novo);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->codigo, 7);
    EXPECT_EQ(f->nome, "INDUSTRIA");
    EXPECT_EQ(contagem("Pessoa"), pessoas);
    EXPECT_EQ(escalar("SELECT dsFlag FROM Fornecedor WHERE cdPessoa = 7").toString(), "S");
    EXPECT_EQ(escalar("SELECT dsFlag FROM Fornecedor WHERE cdPessoa = 8").toString(), "N");
}

TEST_F(BdFornecedorTeste, FabricanteNovoViraFornecedorAtivo)
{
    pessoa(3, "FORNECEDOR COM CPF", "F", "F");
    fornecedor(3, 0);
    fisica(3, "12345678909");

    // the same number as a company's is not the natural person's
    DOMFabricante::TFabricante juridico(0, "METALURGICA");
    // isPessoaFisica is not set, and the maker counts as a company. Supplier 3 has the same digits
    // as a CPF and does not match, so a new person 4 is created.
    juridico.setCPF_CNPJ("12345678909");
    const auto f = TNEGFabricante::inserirFabricante(&juridico);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->codigo, 4);
    EXPECT_FALSE(f->isPessoaFisica);
    EXPECT_EQ(f->CPF_CNPJ(), "12345678909");
    EXPECT_TRUE(escalar("SELECT nmRazao FROM P_Juridica WHERE cdPessoa = 4").isNull());

    // a maker without a tax number is a new one, not any supplier without one
    pessoa(5, "SEM DOCUMENTO", "F", "F");
    fornecedor(5, 0, QVariant(), QVariant(), "N");
    fisica(5, "");
    DOMFabricante::TFabricante semNumero(0, "ARTESAO");
    // No number is given, and supplier 5 has an empty CPF. Matching the two would reactivate a
    // stranger, so a new person 6 is created and supplier 5 keeps its "N".
    semNumero.isPessoaFisica = true;
    const auto s = TNEGFabricante::inserirFabricante(&semNumero);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->codigo, 6);
    EXPECT_EQ(escalar("SELECT dsFlag FROM Fornecedor WHERE cdPessoa = 5").toString(), "N");

    EXPECT_FALSE(TNEGFabricante::inserirFabricante(nullptr));
}

TEST_F(BdFornecedorTeste, FabricanteQueFalhaNaoDeixaNada)
{
    endereco(1, "OCUPADO", "X");
    DOMFabricante::TFabricante f(0, "FALHA");
    f.setCPF_CNPJ("11222333000181");
    // Pessoa is empty, so the next code is 1, whose address is taken. The failure comes back as an
    // empty pointer, where the supplier registration throws.
    EXPECT_FALSE(TNEGFabricante::inserirFabricante(&f));
    EXPECT_EQ(contagem("Pessoa"), 0);
    EXPECT_EQ(contagem("Fornecedor"), 0);
}

}  // namespace
