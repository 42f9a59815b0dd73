// The permission catalogue: its items, tabs and the rights each item offers.
#include "schema/CatalogoPermissoes.h"

#include <QHash>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Letters come out in the order of direitosPermissao(), not in the order the flags were set, so
// the texts compared below have to be written N, A, E, V, I, B. An empty set gives an empty text,
// which equals the "" of the tables.
QString letras(Direitos d)
{
    QString s;
    for (const InfoDireito& i : direitosPermissao())
        if (d.testFlag(i.direito)) s += i.letra;
    return s;
}

TEST(CatalogoPermissoes, DuzentosEUmItensComTagsUnicas)
{
    const QVector<ItemPermissao>& c = catalogoPermissoes();
    // ASSERT stops the test at a wrong size, while the EXPECT checks in the loop go on and report
    // each bad item by its tag.
    ASSERT_EQ(c.size(), 201);
    QSet<int> tags;
    for (const ItemPermissao& i : c) {
        EXPECT_TRUE(i.oferece.testFlag(Direito::Visualizar)) << i.nrTag;
        EXPECT_FALSE(i.descricao.isEmpty()) << i.nrTag;
        tags.insert(i.nrTag);
        // Has to be an ASSERT, since the next line dereferences the pointer.
        ASSERT_NE(itemPermissao(i.nrTag), nullptr);
        EXPECT_EQ(itemPermissao(i.nrTag)->descricao, i.descricao);
    }
    // The set drops repeats, so 201 entries for 201 items means that no two items share a tag. One
    // repeated tag would leave 200.
    EXPECT_EQ(tags.size(), 201);
    EXPECT_EQ(itemPermissao(999), nullptr);
}

TEST(CatalogoPermissoes, AbasNaOrdemDaGradeComSeusItens)
{
    // The counts add up to the 201 items of the test above (14 + 21 + 30 and so on), so an item
    // moved to another tab changes two of them. Changing the catalogue means changing both tests.
    const QVector<QPair<QString, int>> esperadas = {
        {QStringLiteral("Cadastro"), 14},       {QString::fromUtf8("Parâmetros"), 21},
        {QString::fromUtf8("Movimentações"), 30}, {QStringLiteral("Consultas"), 20},
        {QString::fromUtf8("Relatórios"), 25},  {QString::fromUtf8("Utilitários"), 15},
        {QString::fromUtf8("Permissões"), 7},   {QString::fromUtf8("O. Serviço"), 5},
        {QStringLiteral("NFC-e / NF-e"), 12},   {QStringLiteral("Rel Gerenciais"), 18},
        {QStringLiteral("Vesk Fiscal"), 6},     {QStringLiteral("Vesk Vizeruvo"), 16},
        {QString::fromUtf8("Pré-venda"), 5},    {QStringLiteral("Fidelidade"), 7},
    };
    QStringList nomes;
    for (const auto& e : esperadas) nomes << e.first;
    // Compares the lists in order, so swapped tabs fail here even when their counts are right.
    EXPECT_EQ(abasPermissoes(), nomes);

    QHash<QString, int> porAba;
    QString anterior;
    QSet<QString> vistas;
    for (const ItemPermissao& i : catalogoPermissoes()) {
        ++porAba[i.aba];
        // A change of tab name starts a new run. Cadastro, Parâmetros, Cadastro would fail at the
        // third run, because the name is already in vistas; the counts alone would not notice it.
        if (i.aba != anterior) {  // items of one tab stand together, tabs in order
            EXPECT_FALSE(vistas.contains(i.aba)) << i.aba.toStdString();
            vistas.insert(i.aba);
            anterior = i.aba;
        }
    }
    // value() gives 0 for a tab that no item names, so a missing tab shows up as a wrong count.
    for (const auto& e : esperadas) EXPECT_EQ(porAba.value(e.first), e.second) << e.first.toStdString();
}

TEST(CatalogoPermissoes, DireitosDeCadaItem)
{
    // One expected item. The two captions are UTF-8, and the last three fields are right letters
    // in the order letras() writes: "VN" would never match, "NV" does.
    struct Caso {
        int tag;
        const char* aba;
        const char* descricao;
        const char* oferece;
        const char* mantidos;
        const char* fixos;
    };
    // Captions are compared exactly, including the space that ends "Alíquotas tributárias ". Tags
    // 802 and 804 share tab and caption and differ only in the rights they offer, AV against V.
    const Caso casos[] = {
        {11, "Cadastro", "Clientes", "NAEVI", "", ""},
        {121, "Cadastro", "Visualizar Custo dos Produtos", "V", "", ""},
        {108, "Parâmetros", "Alíquotas tributárias ", "NAEVI", "", ""},
        {118, "Parâmetros", "Cidades", "NAEV", "", ""},
        {119, "Parâmetros", "Concorrentes", "NAEVI", "B", ""},
        {257, "Parâmetros", "Unidades dos Produtos", "NAEVIB", "", ""},
        {21, "Movimentações", "Entrada de produtos", "AEV", "NI", ""},
        {22, "Movimentações", "Saídas de produtos", "AV", "NEI", ""},
        {32, "Movimentações", "Caixa", "AVI", "", ""},
        {834, "Movimentações", "Suprimentos ou Sangrias", "NVI", "", ""},
        {853, "Movimentações", "Somente contas a pagar", "V", "NAEIB", ""},
        {20, "Movimentações", "Conferência de Produtos", "NAEVI", "", ""},
        {37, "Consultas", "Pré-Vendas e Orçamentos", "AEVI", "", ""},
        {24, "Consultas", "Consulta de Inventario", "V", "NAEI", ""},
        {419, "Relatórios", "Recebimentos e Pagamentos", "V", "", ""},
        {51, "Utilitários", "Senhas", "V", "NAEI", ""},
        {52, "Utilitários", "Configurações do sistema", "V", "NAEI", ""},
        {611, "Permissões", "Ajuste de Estoque", "NV", "", ""},
        {615, "Permissões", "Desconto acima do limite", "V", "", ""},
        {511, "O. Serviço", "Ordem de Serviço", "NAVIB", "E", ""},
        {512, "O. Serviço", "Cancelamento Peças/Serviços", "V", "NAEIB", ""},
        {616, "NFC-e / NF-e", "Cancelar nota fiscal emitida", "V", "", "NAEIB"},
        {617, "NFC-e / NF-e", "Alterar o valor unitário dos produtos da NFCe", "V", "", "NAEIB"},
        {111, "NFC-e / NF-e", "Inutilizar NF-e/NFC-e", "NAEVI", "", ""},
        {720, "Vesk Fiscal", "Lançamentos das Reduções Z", "NAVI", "", ""},
        {725, "Vesk Fiscal", "Imprimir Relatórios", "V", "", "I"},
        {802, "Vesk Vizeruvo", "Pedidos", "AV", "", ""},
        {804, "Vesk Vizeruvo", "Pedidos", "V", "", ""},
        {801, "Vesk Vizeruvo", "Bairros", "NAEVI", "", ""},
        {820, "Pré-venda", "Pré-venda", "NAV", "", ""},
        {831, "Pré-venda", "Transformar orçamento em pré-venda", "V", "", "A"},
        {844, "Fidelidade", "Fidelizar clientes", "NAEV", "", ""},
    };
    for (const Caso& c : casos) {
        const ItemPermissao* i = itemPermissao(c.tag);
        // Ends the whole test at the first unknown tag, so the cases after it are not run; the
        // checks below need a valid pointer.
        ASSERT_NE(i, nullptr) << c.tag;
        EXPECT_EQ(i->aba, QString::fromUtf8(c.aba)) << c.tag;
        EXPECT_EQ(i->descricao, QString::fromUtf8(c.descricao)) << c.tag;
        EXPECT_EQ(letras(i->oferece), QString::fromLatin1(c.oferece)) << c.tag;
        EXPECT_EQ(letras(i->mantidos), QString::fromLatin1(c.mantidos)) << c.tag;
        EXPECT_EQ(letras(i->fixos), QString::fromLatin1(c.fixos)) << c.tag;
        // mantidos stays out of the complete set. Item 853 offers V and has NAEIB in mantidos, so
        // it is complete with V alone; item 616 has the same letters in fixos and is complete with
        // all six.
        EXPECT_EQ(i->completos(), i->oferece | i->fixos) << c.tag;
    }
    // Holding 616 grants every letter; holding 725 grants print; 831 alter.
    EXPECT_EQ(letras(itemPermissao(616)->completos()), QStringLiteral("NAEVIB"));
    EXPECT_EQ(letras(itemPermissao(725)->completos()), QStringLiteral("VI"));
    // The case lists V as offered and A as fixed, yet the union reads AV because of the order of
    // letras().
    EXPECT_EQ(letras(itemPermissao(831)->completos()), QStringLiteral("AV"));
    EXPECT_EQ(letras(itemPermissao(419)->soAcessoTotal), QStringLiteral("I"));
}

TEST(CatalogoPermissoes, ItensEDireitosOcultos)
{
    QList<int> ocultos;
    for (const ItemPermissao& i : catalogoPermissoes()) {
        // oculto hides the item as a whole and ocultos names single boxes of it; the two are
        // checked apart because one can be set without the other.
        if (i.oculto) ocultos << i.nrTag;
        // a hidden box is still a box the grid offers
        EXPECT_EQ(i.ocultos & ~i.oferece, Direitos()) << i.nrTag;
    }
    // The list is filled in catalogue order and compared in order, so item 20 must stand before
    // 623.
    EXPECT_EQ(ocultos, (QList<int>{20, 623, 624, 625, 626}));
    EXPECT_EQ(letras(itemPermissao(20)->ocultos), QStringLiteral("NAEI"));
    EXPECT_EQ(letras(itemPermissao(111)->ocultos), QStringLiteral("NAEI"));
    // Item 111 offers NAEVI and hides NAEI, which leaves V to show, so the item itself is not
    // hidden.
    EXPECT_FALSE(itemPermissao(111)->oculto);
}

// Every tag that a menu command or a window of the program checks is an item.
TEST(CatalogoPermissoes, TagsVerificadasPeloSistemaExistem)
{
    for (int tag : {11, 12, 13, 19, 23, 32, 51, 52, 101, 102, 107, 116, 121, 257, 413, 800, 801, 802, 803, 804,
                    805, 807, 808, 809, 810, 811, 812, 833, 834, 835, 836, 851, 852, 861, 862, 613, 614, 615})
        EXPECT_NE(itemPermissao(tag), nullptr) << tag;
}

// A caption may stand on two items; the tag tells them apart. ("Relatórios"
// is also a heading of the delivery tab, but only one item.)
TEST(CatalogoPermissoes, LegendasRepetidasSoEmDoisItens)
{
    // operator[] starts a new caption at 0, so the first item brings it to 1 and a second one to
    // 2.
    QHash<QString, int> vezes;
    for (const ItemPermissao& i : catalogoPermissoes()) ++vezes[i.descricao];
    QStringList repetidas;
    for (auto it = vezes.cbegin(); it != vezes.cend(); ++it) {
        if (it.value() > 1) {
            repetidas << it.key();
            EXPECT_EQ(it.value(), 2) << it.key().toStdString();
        }
    }
    // QHash iterates in no fixed order; without the sort the joined text below could differ from
    // run to run.
    repetidas.sort();
    EXPECT_EQ(repetidas.join(u'|').toStdString(),
              "Cancelamento|Cancelar um ou todos os item na tela|Entregas dos Pedidos|Pedidos|Produtos mais vendidos");
    EXPECT_EQ(vezes.value(QString::fromUtf8("Relatórios")), 1);
}

TEST(CatalogoPermissoes, LetrasEColunas)
{
    // Input order is lost in the set: BIVEAN goes in and NAEVIB comes out.
    EXPECT_EQ(letras(direitosDeLetras(QStringLiteral("BIVEAN"))), QStringLiteral("NAEVIB"));
    // Characters that are no right letter are skipped and set no flag.
    EXPECT_EQ(direitosDeLetras(QStringLiteral("0xz")), Direitos());
    QStringList colunas;
    for (const InfoDireito& i : direitosPermissao()) colunas << i.coluna;
    // The columns stand in the same order as the letters, so dsIncluir pairs with N and dsBaixa
    // with B. The Permissao entry of layoutsRetaguarda() lists the same six names.
    EXPECT_EQ(colunas, (QStringList{QStringLiteral("dsIncluir"), QStringLiteral("dsAlterar"), QStringLiteral("dsExcluir"),
                                    QStringLiteral("dsVisualizar"), QStringLiteral("dsImprimir"),
                                    QStringLiteral("dsBaixa")}));
    EXPECT_EQ(infoDireito(Direito::Baixa).letra, u'B');
}

}  // namespace
