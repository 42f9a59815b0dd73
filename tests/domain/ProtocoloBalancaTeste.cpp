/*
 * Checks how ProtocoloBalanca turns the bytes received from a scale into a weight, with no device
 * attached. interpreta has three outcomes, each with its own test: a number (a weight or a status
 * constant), an empty optional while the answer is still incomplete, and Erro when it cannot be
 * read. The request sent to the scale is covered last.
 */
#include "domain/ProtocoloBalanca.h"
#include "platform/Erros.h"

#include <gtest/gtest.h>

namespace {

// Toledo continuous frame: STX, SWA (decimal point code in bits 0-2), SWB,
// SWC, six digits of weight, six of tare, CR.
QByteArray continuo(char swa, char swb, const char* peso)
{
    // peso must be six characters, which makes a frame of 17 bytes. The decimal places are the
    // code minus 2: 0x25 gives 3, 0x24 gives 2 and 0x22 none. In swb, 0x02 marks a negative
    // weight, 0x04 overload and 0x08 movement.
    return QByteArray("\x02") + swa + swb + ' ' + peso + "000000\r";
}

struct CasoLeitura {
    const char* nome;
    TModeloBalanca modelo;
    QByteArray recebido;
    // Either a weight or one of the ProtocoloBalanca status constants, which come back through the
    // same double.
    double peso;
};

class LeituraBalanca : public ::testing::TestWithParam<CasoLeitura> {};

TEST_P(LeituraBalanca, lePesoDaResposta)
{
    const auto& c = GetParam();
    const auto peso = ProtocoloBalanca::interpreta(c.modelo, c.recebido);
    // Has to be an ASSERT: the next line dereferences the optional.
    ASSERT_TRUE(peso.has_value());
    EXPECT_DOUBLE_EQ(*peso, c.peso);
}

// Literals such as "\x02" "01500" are split because a hex escape takes in every hex digit that
// follows it. Filizola and balToledo digits count thousandths: 01500 is 1.5 and 012345 is 12.345.
INSTANTIATE_TEST_SUITE_P(
    Modelos, LeituraBalanca,
    ::testing::Values(
        CasoLeitura{"filizola_gramas", balFilizola, QByteArray("\x02" "01500" "\x03"), 1.5},
        CasoLeitura{"toledo_seis_digitos", balToledo, QByteArray("\x02" "012345" "\x03"), 12.345},
        CasoLeitura{"filizola_zero", balFilizola, QByteArray("\x02" "00000" "\x03"), 0.0},
        CasoLeitura{"filizola_instavel", balFilizola, QByteArray("\x02IIIII\x03"), ProtocoloBalanca::kInstavel},
        CasoLeitura{"filizola_negativo", balFilizola, QByteArray("\x02NNNNN\x03"), ProtocoloBalanca::kNegativo},
        CasoLeitura{"filizola_sobrecarga", balFilizola, QByteArray("\x02SSSSS\x03"), ProtocoloBalanca::kSobrecarga},
        CasoLeitura{"lixo_antes_do_stx", balToledo, QByteArray("0\x03\x02" "00250" "\x03"), 0.25},
        CasoLeitura{"urano_texto_kg", balUrano, QByteArray("  1,500 kg\r\n"), 1.5},
        CasoLeitura{"urano_ponto", balUrano, QByteArray("\r\n0.750\r\n"), 0.75},
        CasoLeitura{"urano_negativo", balUrano, QByteArray("-0,120\r"), -0.12},
        CasoLeitura{"t2090_tres_decimais", balToledo2090, continuo('\x25', '\x20', "001500"), 1.5},
        CasoLeitura{"t2180_dois_decimais", balToledo2180, continuo('\x24', '\x20', "012345"), 123.45},
        CasoLeitura{"t2090_sem_decimais", balToledo2090, continuo('\x22', '\x20', "000042"), 42.0},
        CasoLeitura{"t2090_brancos", balToledo2090, continuo('\x25', '\x20', "   750"), 0.75},
        CasoLeitura{"t2090_quadro_cortado_antes", balToledo2090,
                    QByteArray("0000\r") + continuo('\x25', '\x20', "002000"), 2.0},
        CasoLeitura{"t2090_movimento", balToledo2090, continuo('\x25', '\x28', "001500"),
                    ProtocoloBalanca::kInstavel},
        CasoLeitura{"t2090_negativo", balToledo2090, continuo('\x25', '\x22', "000100"),
                    ProtocoloBalanca::kNegativo},
        CasoLeitura{"t2180_sobrecarga", balToledo2180, continuo('\x25', '\x24', "999999"),
                    ProtocoloBalanca::kSobrecarga}),
    [](const auto& info) { return std::string(info.param.nome); });

// An unfinished answer yields no value rather than an error, so a caller can keep collecting
// bytes. For Urano a blank line counts as unfinished too.
TEST(ProtocoloBalanca, respostaIncompletaEsperaMaisBytes)
{
    EXPECT_FALSE(ProtocoloBalanca::interpreta(balFilizola, "").has_value());
    EXPECT_FALSE(ProtocoloBalanca::interpreta(balFilizola, "\x02" "015").has_value());
    EXPECT_FALSE(ProtocoloBalanca::interpreta(balUrano, "\r\n").has_value());
    EXPECT_FALSE(ProtocoloBalanca::interpreta(balToledo2090, "\x02\x25\x20 0015").has_value());
    EXPECT_FALSE(ProtocoloBalanca::interpreta(balToledo2090, "lixo sem inicio").has_value());
}

TEST(ProtocoloBalanca, respostaIlegivelOuSemModeloLevantaErro)
{
    EXPECT_THROW(ProtocoloBalanca::interpreta(balFilizola, "\x02" "01A00" "\x03"), Erro);
    EXPECT_THROW(ProtocoloBalanca::interpreta(balUrano, "PESO?\r"), Erro);
    EXPECT_THROW(ProtocoloBalanca::interpreta(balToledo2090, continuo('\x25', '\x20', "00X500")), Erro);
    // The bytes are a well-formed Filizola answer; it is the model balNenhum that is refused.
    EXPECT_THROW(ProtocoloBalanca::interpreta(balNenhum, "\x02" "01500" "\x03"), Erro);
}

TEST(ProtocoloBalanca, todoModeloPedeComEnq)
{
    for (auto m : {balFilizola, balToledo, balToledo2090, balToledo2180, balUrano})
        EXPECT_EQ(ProtocoloBalanca::pedido(m), QByteArray("\x05"));
}

}  // namespace
