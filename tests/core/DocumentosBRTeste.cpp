/*
 * Exercises the check digits of Brazilian documents: CPF, CNPJ, state registrations, a card
 * number's modulo 11 digit and GTIN bar codes. Most tables pair a valid number with one that
 * differs in a digit. CalculaDigitosCpfCnpj is first held to fixed results and then supplies the
 * numbers that ValidaCPF must accept. A bad input can end in false, in an exception or, for
 * ValidaDocumento, in false plus a warning message, and the tests keep these outcomes apart.
 */
#include "core/DocumentosBR.h"
#include "fixtures/Respostas.h"

#include <gtest/gtest.h>

// The length of the base picks the document: nine digits grow to an 11-digit CPF, twelve to a
// 14-digit CNPJ. For 000000001 the first sum is 1*2 = 2 and 11 - 2 gives 9; the second is 1*3 +
// 9*2 = 21, remainder 10, which gives 1, hence 91.
TEST(CalculaDigitosCpfCnpj, AcrescentaOsDoisDigitos)
{
    const struct {
        const char* base;
        const char* esperado;
    } casos[] = {
        {"000000000", "00000000000"},
        {"000000000000", "00000000000000"},
        {"000000001", "00000000191"},
        {"123456789", "12345678909"},        // a well-known CPF
        {"112223330001", "11222333000181"},  // a well-known CNPJ
    };
    for (const auto& c : casos)
        EXPECT_EQ(CalculaDigitosCpfCnpj(QString::fromLatin1(c.base)), QString::fromLatin1(c.esperado))
            << c.base;
}

TEST(CalculaDigitosCpfCnpj, RecusaTamanhoEForaDosDigitos)
{
    // Ten, zero, eight and thirteen digits: anything but nine or twelve is refused with the same
    // text.
    for (const char* base : {"0123456789", "", "12345678", "1234567890123"}) {
        try {
            CalculaDigitosCpfCnpj(QString::fromLatin1(base));
            // Reached only when nothing was thrown; unlike FAIL, it lets the remaining lengths
            // run.
            ADD_FAILURE() << base << " aceito";
        } catch (const Erro& e) {
            EXPECT_EQ(e.texto(), QStringLiteral("Número inválido")) << base;
        }
    }
    // Nine characters is an accepted length, so here the letter itself causes the failure, with
    // its own exception type.
    EXPECT_THROW(CalculaDigitosCpfCnpj(QStringLiteral("12345678a")), ErroConversao);
}

TEST(ValidaCPF, AceitaOCalculadoERecusaUmDigitoTrocado)
{
    for (const char* base : {"000000001", "123456789", "529982247", "111444777", "000000000"}) {
        const QString cpf = CalculaDigitosCpfCnpj(QString::fromLatin1(base));
        EXPECT_TRUE(ValidaCPF(cpf)) << qPrintable(cpf);
        // Positions 9 and 10 hold the two check digits, and each is altered alone.
        for (int pos : {9, 10}) {
            QString trocado = cpf;
            // Adds one and wraps 9 to 0, so the digit always changes: 12345678909 becomes
            // 12345678919 and then 12345678900.
            trocado[pos] = QChar('0' + (cpf[pos].unicode() - '0' + 1) % 10);
            EXPECT_FALSE(ValidaCPF(trocado)) << qPrintable(trocado);
        }
    }
    // The digits do satisfy the rule: the weights 10 to 2 add up to 54 and 11 to 2 to 65, both
    // leave 10, and 11 - 10 is 1.
    EXPECT_TRUE(ValidaCPF(QStringLiteral("11111111111")));  // all equal digits pass
}

TEST(ValidaCPF, RecusaPontuadoEConverteSoDigitos)
{
    // The punctuated form has 14 characters and gives false, not an exception, so the length is
    // judged before any character is converted. The last case has eleven characters and fails at
    // the x.
    EXPECT_FALSE(ValidaCPF(QStringLiteral("123.456.789-09")));
    EXPECT_FALSE(ValidaCPF(QStringLiteral("1234567890")));
    EXPECT_THROW(ValidaCPF(QStringLiteral("1234567890x")), ErroConversao);
}

// Punctuation is dropped before the digits are weighed. In 110042490114 the first eight digits,
// with weights 1, 3, 4, 5, 6, 7, 8 and 10, add up to 164, whose remainder 10 is written as 0, the
// ninth digit. The first eleven, with weights 3, 2, 10, 9, 8, 7, 6, 5, 4, 3 and 2, add up to 125,
// and the remainder 4 is the last one. State codes must be in capitals.
TEST(ValidaInscricaoEstadual, RegrasDosEstados)
{
    const struct {
        const char* uf;
        const char* ie;
        bool valida;
    } casos[] = {
        // SP: both digits as the remainder itself
        {"SP", "110.042.490.114", true},
        {"SP", "110.042.490.115", false},
        {"SP", "110.042.491.114", false},
        {"SP", "9110042490114", true},  // longer: only the rightmost 12 digits count
        // MG: first digit modulo 10 over the sums of the products' digits
        {"MG", "062.307.904/0081", true},
        {"MG", "062.307.904/0082", false},
        {"MG", "062.307.904/0091", false},
        // BA: modulus 10 or 11 by the first character typed; digits crossed
        {"BA", "123456-63", true},
        {"BA", "123456-64", false},
        {"BA", "123456-73", false},
        {"BA", "612345-57", true},
        {"BA", "612345-58", false},
        {"BA", "1234567", false},  // too few digits
        // RO: nine digits, or fourteen through the second variant
        {"RO", "101.62521-3", true},
        {"RO", "101.62521-4", false},
        {"RO", "0000000062521-3", true},
        {"RO", "00000123456789", true},  // only the second variant accepts it
        {"RO", "00000123456788", false},
        // prefixes
        {"MA", "120000385", true},
        {"MA", "130000388", false},  // digit right, prefix wrong
        {"PA", "159999995", true},
        {"MS", "283123451", true},
        {"RR", "240066281", true},
        {"RR", "240066282", false},
        {"AP", "030123459", true},   // sum starts at 5
        {"AP", "030180301", true},   // sum starts at 9 and 11 gives 1
        {"AP", "030180300", false},
        {"GO", "110944020", true},
        {"GO", "110944021", true},   // the 11094402 exception
        {"GO", "110944022", false},
        {"RN", "200400401", true},
        {"RN", "200400402", false},
        {"AM", "04.123.456-1", true},
        {"AM", "04.123.456-2", false},
        // the empty registration is all zeros
        {"SP", "", true},
        {"CE", "ISENTO", true},
        {"RO", "", false},
        {"MA", "", false},
        {"DF", "", false},
        // AL takes anything; an unknown state nothing
        {"AL", "qualquer texto", true},
        {"AL", "", true},
        {"XX", "110042490114", false},
        {"", "110042490114", false},
        {"sp", "110042490114", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ValidaInscricaoEstadual(QString::fromUtf8(c.ie), QString::fromLatin1(c.uf)), c.valida)
            << c.uf << " " << c.ie;
}

// Weights 2 to 9 run from the right and start again at 2. The digit is 11 minus the remainder r,
// so "1" gives 11 - 2 = 9, while r = 0 gives 1.
TEST(DigitoModulo11, DigitoDoCartao)
{
    const struct {
        const char* numero;
        const char* digito;
    } casos[] = {
        {"1", "9"},
        {"0", "1"},           // r = 0
        {"261533", "9"},      // 3*2+3*3+5*4+1*5+6*6+2*7 = 90, r = 2
        {"1234567890", "1"},  // weights wrap after 9: sum 231, r = 0
        {"1234567891", "9"},  // sum 233, r = 2
        {"5", "1"},           // 5*2 = 10, r = 10 gives 1
    };
    for (const auto& c : casos)
        EXPECT_EQ(DigitoModulo11(QString::fromLatin1(c.numero)), QString::fromLatin1(c.digito)) << c.numero;
    EXPECT_THROW(DigitoModulo11(QStringLiteral("12a")), ErroConversao);
}

TEST(ValidaDocumento, Gtin)
{
    RespostasMensagem respostas;
    // Lengths 13, 8, 12 and 14 are accepted. In 7891000315507 the weights 1 and 3 alternate to a
    // sum of 73, and 7 completes it to 80; the 1 put in front adds 3, so the 14-digit code ends in
    // 4.
    for (const char* valido : {"7891000315507", "4006381333931", "96385074", "036000291452", "17891000315504"}) {
        EXPECT_TRUE(ValidaDocumento(TipoDocumento::GTIN, QString::fromLatin1(valido))) << valido;
    }
    EXPECT_TRUE(respostas.exibidas.isEmpty());

    for (const char* invalido : {"7891000315508", "96385075", "7891000315", "78910003155O7", ""}) {
        // Emptied for each code, so the size check counts that code's message alone.
        respostas.exibidas.clear();
        EXPECT_FALSE(ValidaDocumento(TipoDocumento::GTIN, QString::fromLatin1(invalido))) << invalido;
        // The next lines read the last message, which must exist.
        ASSERT_EQ(respostas.exibidas.size(), 1) << invalido;
        EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Atenção"));
        EXPECT_EQ(respostas.exibidas.last().icone, Mensagem::Icone::Aviso);
        EXPECT_TRUE(respostas.ultimoTexto().startsWith(QStringLiteral("Código de barras (GTIN)")));
    }
    // The loop compares only the common start of the message; this fixes the whole sentence for a
    // wrong check digit.
    EXPECT_EQ(MotivoGtinInvalido(QStringLiteral("7891000315508")),
              QStringLiteral("Código de barras (GTIN) inválido: o dígito verificador não confere."));
}
