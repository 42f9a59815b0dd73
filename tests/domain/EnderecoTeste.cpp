#include "domain/DOMEndereco.h"

#include <gtest/gtest.h>

// The eleven-field constructor takes its arguments in an order unlike the
// field order; a swap between two texts or two codes would go unnoticed.
TEST(Endereco, construtorPoeCadaArgumentoEmSeuCampo)
{
    const TEndereco e(7, QStringLiteral("Rua A"), QStringLiteral("apto 2"), QStringLiteral("01001000"),
                      QStringLiteral("Centro"), QStringLiteral("Santos"), 3548500, QStringLiteral("12B"), 11, 5,
                      QStringLiteral("SP"));
    EXPECT_EQ(e.cdPessoa, 7);
    EXPECT_EQ(e.nmLogradouro, QStringLiteral("Rua A"));
    EXPECT_EQ(e.dsComplemento, QStringLiteral("apto 2"));
    EXPECT_EQ(e.dsCep, QStringLiteral("01001000"));
    EXPECT_EQ(e.dsBairro, QStringLiteral("Centro"));
    EXPECT_EQ(e.dsCidade, QStringLiteral("Santos"));
    EXPECT_EQ(e.cdMunicipio, 3548500);
    EXPECT_EQ(e.nrNumero, QStringLiteral("12B"));
    EXPECT_EQ(e.cdCidade, 11);
    EXPECT_EQ(e.cdBairro, 5);
    EXPECT_EQ(e.dsUF, QStringLiteral("SP"));
    EXPECT_TRUE(e.taxaEntrega.zero());
    EXPECT_TRUE(e.nomePessoa.isEmpty() && e.telefone.isEmpty() && e.pontoDeReferencia.isEmpty()
                && e.CpfCnpj.isEmpty());
    EXPECT_EQ(e.nrPedidoApp, 0);
}
