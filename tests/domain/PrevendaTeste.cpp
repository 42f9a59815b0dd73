/*
 * Tests the sorting of a pre-sale's lines, who owns its parts, and the cleaning of receipt text,
 * all on objects in memory. The sorting tests build loose lines with linhaSoltaPrevenda, sort the
 * list in place and compare the product codes in their new order.
 */
#include "domain/DOMPrevenda.h"
#include "domain/NEGPrevenda.h"

#include <gtest/gtest.h>

namespace {

// A negative grupo leaves the line without a group, which is not the same as a group whose code is
// 0.
std::shared_ptr<TItemPrevenda> linhaSoltaPrevenda(int codigo, const QString& descricao = {}, int grupo = -1)
{
    auto i = std::make_shared<TItemPrevenda>();
    i->cdProduto = codigo;
    i->descricao = descricao;
    if (grupo >= 0) i->Grupo = std::make_shared<TGrupo>(grupo, QStringLiteral("G"), false);
    return i;
}

QList<int> codigosDaListaPrevenda(const ListaItensPrevenda& l)
{
    QList<int> r;
    for (const auto& i : l) r << i->cdProduto;
    return r;
}

}  // namespace

TEST(OrdenarItemsPrevenda, PorCodigoComoTexto)
{
    ListaItensPrevenda l{linhaSoltaPrevenda(9), linhaSoltaPrevenda(10), linhaSoltaPrevenda(100)};
    TPrevenda::ordenarItemsPrevenda(l, 0);
    // Compared as text, "10" comes before "100" and both before "9".
    EXPECT_EQ(codigosDaListaPrevenda(l), (QList<int>{10, 100, 9}));
}

TEST(OrdenarItemsPrevenda, Ordem4EDesconhecidaDeixamALista)
{
    for (int ordem : {4, 6, -1}) {
        // Neither the codes nor the descriptions are in order here, so a sort by either would
        // show.
        ListaItensPrevenda l{linhaSoltaPrevenda(3, "c"), linhaSoltaPrevenda(1, "a"), linhaSoltaPrevenda(2, "b")};
        TPrevenda::ordenarItemsPrevenda(l, ordem);
        EXPECT_EQ(codigosDaListaPrevenda(l), (QList<int>{3, 1, 2})) << ordem;
    }
}

TEST(OrdenarItemsPrevenda, PorGrupoComoTextoESemGrupoPrimeiro)
{
    ListaItensPrevenda l{linhaSoltaPrevenda(1, {}, 9), linhaSoltaPrevenda(2, {}, 10), linhaSoltaPrevenda(3), linhaSoltaPrevenda(4, {}, 100)};
    TPrevenda::ordenarItemsPrevenda(l, 5);
    EXPECT_EQ(codigosDaListaPrevenda(l), (QList<int>{3, 2, 4, 1}));
}

TEST(OrdenarItemsPrevenda, DescricaoSemCaixaSoDeAaZ)
{
    // "_" (95) sorts between the capitals (65-90) and the small letters
    // (97-122): ignoring case for a-z only puts it after every letter
    ListaItensPrevenda l{linhaSoltaPrevenda(1, "beta"), linhaSoltaPrevenda(2, "_x"), linhaSoltaPrevenda(3, "ALFA"), linhaSoltaPrevenda(4, "Gama")};
    TPrevenda::ordenarItemsPrevenda(l, 1);
    EXPECT_EQ(codigosDaListaPrevenda(l), (QList<int>{3, 1, 4, 2}));
}

TEST(Prevenda, ClienteEVendedorVivemComODocumentoELinhasComQuemAsSegura)
{
    std::weak_ptr<TItemPrevenda> linhaFraca;
    std::shared_ptr<TItemPrevenda> segurada;
    {
        TPrevenda p;
        p.Cliente = std::make_unique<TCliente>();
        p.vendedor = std::make_unique<TFuncionario>(5, QStringLiteral("ANA"));
        p.itens.push_back(linhaSoltaPrevenda(1));
        p.itens.push_back(linhaSoltaPrevenda(2));
        // Watches the first line without owning it, so it can show when the line is freed.
        linhaFraca = p.itens[0];
        segurada = p.itens[1];
        EXPECT_FALSE(linhaFraca.expired());
    }
    EXPECT_TRUE(linhaFraca.expired());  // nobody else held it
    EXPECT_EQ(segurada->cdProduto, 2);   // still held here
    // destruir only resets the fields; the object itself lives until its last shared_ptr goes.
    segurada->destruir();
    EXPECT_EQ(segurada->cdProduto, -1);
    EXPECT_EQ(segurada->quantidade, 0.0);
}

TEST(Prevenda, LimpaTextoComprovante)
{
    // Accented letters become plain ones, and &, < and > each become one blank, so the length is
    // kept: " & <" turns into four blanks. Quotes, ß and € pass unchanged.
    EXPECT_EQ(TNEGPrevenda::LimpaTextoComprovante(QStringLiteral("Pão & <Açúcar> ÑÖÜ ñöü Ëë")),
              QStringLiteral("Pao    Acucar  NOU nou Ee"));
    EXPECT_EQ(TNEGPrevenda::LimpaTextoComprovante(QStringLiteral("\"ß€\"")), QStringLiteral("\"ß€\""));
}
