/*
 * Checks the letters that stand for person types, the set of types, the state of a new person and
 * an employee's permissions. Writing a type and reading its letter back is not an exact round
 * trip, because two types share a letter and one has none. The set is turned into letters by the
 * same mapping, type by type.
 */
#include "domain/DOMFuncionario.h"
#include "domain/DOMPessoa.h"

#include <gtest/gtest.h>

namespace {

TEST(Pessoa, LetrasDosTiposNosDoisSentidos)
{
    struct Caso {
        TTipoPessoa tipo;
        const char* escrita;
        TTipoPessoa lida;  // what the written letter reads back as
    };
    // Two rows do not come back as they went in: tpFabricante returns as tpFornecedor, and
    // tpCredor, which has no letter, returns as tpCliente.
    const Caso casos[] = {
        {tpCliente, "C", tpCliente},
        {tpFuncionario, "U", tpFuncionario},
        {tpFornecedor, "F", tpFornecedor},
        {tpFabricante, "F", tpFornecedor},  // makers share the suppliers' letter
        {tpCartao, "T", tpCartao},
        {tpFilial, "I", tpFilial},
        {tpTransportador, "P", tpTransportador},
        {tpCredor, "", tpCliente},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(letraTipoPessoa(c.tipo), QString::fromLatin1(c.escrita)) << int(c.tipo);
        EXPECT_EQ(tipoPessoaDaLetra(letraTipoPessoa(c.tipo)), c.lida) << int(c.tipo);
    }
    // letters of other programs (doctors, health plans) and anything unknown load as customers
    for (const char* outra : {"M", "V", "X", "c", "", "CU"})
        EXPECT_EQ(tipoPessoaDaLetra(QString::fromLatin1(outra)), tpCliente) << outra;
}

TEST(Pessoa, LetrasDeUmConjunto)
{
    EXPECT_TRUE(letrasTiposPessoas({tpCredor}).isEmpty());
    EXPECT_TRUE(letrasTiposPessoas({}).isEmpty());
    EXPECT_EQ(letrasTiposPessoas({tpFilial}), QStringList({"I"}));
    EXPECT_EQ(letrasTiposPessoas({tpFabricante}), QStringList({"F"}));
    // The letters come in a fixed order, whatever order the set was written in; tpCredor adds
    // nothing.
    EXPECT_EQ(letrasTiposPessoas({tpFilial, tpCliente, tpCredor, tpTransportador, tpFuncionario}),
              QStringList({"C", "U", "P", "I"}));
    // The shared letter is not merged: two types give two F entries.
    EXPECT_EQ(letrasTiposPessoas({tpCartao, tpFabricante, tpFornecedor}), QStringList({"F", "F", "T"}));

    TTiposPessoas s{tpCliente, tpCredor};
    // tpCliente is bit 0 and tpCredor bit 7, so the value is 1 + 128 = 129.
    EXPECT_EQ(s.bits(), 0b1000'0001);  // one bit per member, in the enumeration's order
    s.exclui(tpCliente);
    EXPECT_FALSE(s.contem(tpCliente));
    EXPECT_TRUE(s.contem(tpCredor));
    s.exclui(tpCredor);
    EXPECT_TRUE(s.vazio());
}

TEST(Pessoa, NovaPessoa)
{
    const TPessoa p;
    EXPECT_EQ(p.tipoPessoa, tpCliente);
    EXPECT_EQ(p.codigo, 0);
    EXPECT_TRUE(p.nome.isEmpty());
    EXPECT_TRUE(p.CPF_CNPJ().isEmpty());
    EXPECT_FALSE(p.ativo);
    EXPECT_FALSE(p.isPessoaFisica);
    EXPECT_FALSE(p.endereco.has_value());
    EXPECT_FALSE(p.regiao.has_value());
    EXPECT_FALSE(p.dtNascimento.isValid());
    EXPECT_TRUE(p.pessoaFisicaJuridica.nmRazao.isEmpty());  // there at once, empty
}

TEST(Pessoa, CpfCnpjPerdeOsBrancosDasPontas)
{
    TPessoa p;
    // Only the ends are trimmed; the blank and the dot inside stay. Tabs and line ends count as
    // blanks too.
    p.setCPF_CNPJ("  123.456 789 ");
    EXPECT_EQ(p.CPF_CNPJ(), "123.456 789");
    p.setCPF_CNPJ("\t12.345.678/0001-95\r\n");
    EXPECT_EQ(p.CPF_CNPJ(), "12.345.678/0001-95");
    p.setCPF_CNPJ("   ");
    EXPECT_TRUE(p.CPF_CNPJ().isEmpty());
}

TEST(Funcionario, CriacaoEPermissoes)
{
    const TFuncionario vazio;
    EXPECT_TRUE(vazio.permissoes.isEmpty());
    EXPECT_FALSE(vazio.possuiPermissao(TPermissao(1, u'N')));

    TFuncionario f(7, "ANA");
    EXPECT_EQ(f.codigo, 7);
    EXPECT_EQ(f.nome, "ANA");
    // One number may be held with several letters. Number and letter must both match, so 9 with V
    // does not grant 9 with A, and the letter's case counts.
    f.permissoes = {TPermissao(5, u'N'), TPermissao(5, u'A'), TPermissao(9, u'V')};
    EXPECT_TRUE(f.possuiPermissao(TPermissao(5, u'A')));
    EXPECT_TRUE(f.possuiPermissao(TPermissao(9, u'V')));
    EXPECT_FALSE(f.possuiPermissao(TPermissao(9, u'A')));
    EXPECT_FALSE(f.possuiPermissao(TPermissao(5, u'a')));
    EXPECT_FALSE(f.possuiPermissao(TPermissao(6, u'N')));
    EXPECT_TRUE(TPermissao(5, u'N').igual(TPermissao(5, u'N')));
    EXPECT_FALSE(TPermissao(5, u'N').igual(TPermissao(50, u'N')));
}

}  // namespace
