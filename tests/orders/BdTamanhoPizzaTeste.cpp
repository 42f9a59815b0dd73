// Pizza sizes and prices per size on a real database: the sizes' list with
// its filters and their writes, a product's prices with their sizes, the
// products that have prices with their filters, and replacing a product's
// prices whole or not at all.
#include "PizzasBanco.h"
#include "orders/DaoIteTamanhoPizza.h"
#include "orders/DaoTamanhoPizza.h"
#include "platform/Erros.h"

#include <gtest/gtest.h>

namespace {

// The readers below turn results into string lists, so that one comparison covers the values,
// their format and the row order. coluna reads through the paginated query and its model.
// precosGravados uses plain SQL and so also shows rows that getPrecosProduto leaves out.
class BdTamanhoPizza : public PizzasBanco {
protected:
    // One column of every row of the list, as the window's grid reads it.
    QStringList coluna(const ConsultaPaginada& c, const QString& nome, const QSqlDatabase& banco)
    {
        ModeloConsulta m;
        // The connection is an argument, so one query can be run as this workstation or as
        // another. The model may hold only the first rows after this call. The loop below fetches
        // until none are left, because rowCount would otherwise miss the rest.
        m.defineConsulta(banco, c);
        while (m.canFetchMore()) m.fetchMore();
        QStringList r;
        for (int l = 0; l < m.rowCount(); ++l) r << m.valor(l, nome).toString();
        return r;
    }
    QStringList coluna(const ConsultaPaginada& c, const QString& nome) { return coluna(c, nome, db()); }
    // Each price becomes size, description, slices and price, as in "1 BROTO 4 20,00". The list is
    // not sorted here, so comparing it also checks the order in which getPrecosProduto returned
    // it.
    static QStringList precos(const QList<TPrecoTamanhoPizza>& lista)
    {
        QStringList r;
        for (const auto& p : lista)
            r << QStringLiteral("%1 %2 %3 %4")
                     .arg(p.cdTamanhoPizza)
                     .arg(p.dsDescricao)
                     .arg(p.nrFatiaMaxQtd)
                     .arg(p.vlTamanhoPreco.formata());
        return r;
    }
    // Reads IteTamanhoPizza without joining the sizes, each row as product/size and price, so
    // "10/5 60,00" still shows once size 5 is deleted. Ordering by both codes makes lists taken
    // before and after a change comparable.
    QStringList precosGravados(const QSqlDatabase& banco)
    {
        Consulta q(banco);
        q.sql(QStringLiteral("SELECT cdProduto, cdTamanhoPizza, vlTamanhoPreco FROM IteTamanhoPizza "
                             "ORDER BY cdProduto, cdTamanhoPizza"))
            .exec();
        QStringList r;
        while (q.next())
            r << QStringLiteral("%1/%2 %3")
                     .arg(q.inteiro(QStringLiteral("cdProduto")))
                     .arg(q.inteiro(QStringLiteral("cdTamanhoPizza")))
                     .arg(q.moeda(QStringLiteral("vlTamanhoPreco")).formata());
        return r;
    }
    // Products 1, 3, 10, 12 and 21 have prices (12 in two sizes); 5 has none.
    void produtosComPreco()
    {
        tamanho(1, QStringLiteral("BROTO"), 4);
        tamanho(2, QStringLiteral("GRANDE"), 8);
        const struct {
            int cd;
            const char* nome;
        } produtos[] = {{1, "CALABRESA"}, {3, "MARGUERITA"}, {5, "FRANGO"},
                        {10, "MUSSARELA"}, {12, "ATUM"},       {21, "PORTUGUESA"}};
        // All six products are registered but FRANGO (5) gets no price below, so a filter that
        // looked at the products alone would wrongly list it.
        for (const auto& p : produtos) produto(p.cd, QString::fromLatin1(p.nome));
        // The size comes first and the product second. Both are ints, so swapping them compiles
        // and prices another product.
        for (int cd : {1, 3, 10, 12, 21}) preco(1, cd, "20,00");
        // The second price of product 12 shows whether the products' list repeats a product for
        // each of its sizes: the tests expect 12 once.
        preco(2, 12, "38,00");
    }
};

TEST_F(BdTamanhoPizza, ListaDeTamanhosPelaDescricao)
{
    // The codes follow an order that is not alphabetical, so the expected lists prove a sort by
    // description. MEDIA GRANDE has GR in the middle, to tell a match at the start from a match
    // anywhere.
    tamanho(1, QStringLiteral("MEDIA GRANDE"), 10);
    tamanho(2, QStringLiteral("GRANDE"), 8);
    tamanho(3, QStringLiteral("BROTO"), 4);
    tamanho(4, QStringLiteral("GIGANTE"), 12);
    using F = TDaoTamanhoPizza::Filtro;
    const struct {
        F filtro;
        const char* texto;
        QStringList esperadas;
    } casos[] = {
        {F::Descricao, "GR", {"GRANDE"}},
        {F::Descricao, "gr", {"GRANDE"}},
        {F::Descricao, "G", {"GIGANTE", "GRANDE"}},
        {F::Descricao, "MEDIA", {"MEDIA GRANDE"}},
        {F::Descricao, "%", {"BROTO", "GIGANTE", "GRANDE", "MEDIA GRANDE"}},
        {F::Descricao, "X", {}},
        {F::Todos, "X", {"BROTO", "GIGANTE", "GRANDE", "MEDIA GRANDE"}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(coluna(TDaoTamanhoPizza::consulta(c.filtro, QString::fromLatin1(c.texto), motor()),
                         QStringLiteral("Descricao")),
                  c.esperadas)
            << c.texto;

    const ConsultaPaginada gr = TDaoTamanhoPizza::consulta(F::Descricao, QStringLiteral("GR"), motor());
    EXPECT_EQ(coluna(gr, QStringLiteral("Codigo")), QStringList{"2"});
    EXPECT_EQ(coluna(gr, QStringLiteral("Quantd_Fatias")), QStringList{"8"});
}

TEST_F(BdTamanhoPizza, TamanhoInsereAlteraEExcluiSemTocarOsPrecos)
{
    produto(10, QStringLiteral("MUSSARELA"));
    tamanho(1, QStringLiteral("BROTO"), 4);
    {
        // getTamanhos takes no connection, so each write is committed in a block of its own before
        // the list is read again.
        Transacao t(db());
        TDaoTamanhoPizza::insere(db(), {5, QStringLiteral("FAMILIA"), 12});
        t.commit();
    }
    preco(5, 10, "60,00");
    preco(1, 10, "20,00");
    {
        Transacao t(db());
        // Code 5 picks the row, and the description and slice count are both replaced. The accent
        // also checks that the text comes back unchanged from the database.
        TDaoTamanhoPizza::altera(db(), {5, QStringLiteral("FAMÍLIA"), 16});
        t.commit();
    }
    auto tamanhos = TDaoTamanhoPizza::getTamanhos();
    // ASSERT rather than EXPECT: the test must stop here if the list is shorter, before
    // tamanhos[1] reads past its end. The indexes also rely on the list coming in code order, 1
    // then 5.
    ASSERT_EQ(tamanhos.size(), 2);
    EXPECT_EQ(tamanhos[0].cdTamanhoPizza, 1);
    EXPECT_EQ(tamanhos[1].cdTamanhoPizza, 5);
    EXPECT_EQ(tamanhos[1].dsDescricao, QStringLiteral("FAMÍLIA"));
    EXPECT_EQ(tamanhos[1].nrFatiaMaxQtd, 16);

    {
        Transacao t(db());
        TDaoTamanhoPizza::exclui(db(), 5);
        t.commit();
    }
    tamanhos = TDaoTamanhoPizza::getTamanhos();
    ASSERT_EQ(tamanhos.size(), 1);
    EXPECT_EQ(tamanhos[0].cdTamanhoPizza, 1);
    // Deleting the size leaves its price behind: the 60,00 of product 10 in size 5 is still in the
    // table.
    EXPECT_EQ(precosGravados(db()), (QStringList{"10/1 20,00", "10/5 60,00"}));
    // a price whose size is gone is not one of the product's prices
    EXPECT_EQ(precos(TDaoIteTamanhoPizza::getPrecosProduto(10)), QStringList{"1 BROTO 4 20,00"});
}

TEST_F(BdTamanhoPizza, PrecosDoProdutoPorTamanhoComDescricaoEFatias)
{
    // Sizes and prices are added out of order, so the expected 1, 2, 3 comes from a sort by size
    // code and not from the order of insertion.
    tamanho(3, QStringLiteral("GRANDE"), 8);
    tamanho(1, QStringLiteral("BROTO"), 4);
    tamanho(2, QStringLiteral("MEDIA"), 6);
    produto(10, QStringLiteral("MUSSARELA"));
    produto(11, QStringLiteral("CALABRESA"));
    preco(3, 10, "40,00");
    preco(1, 10, "20,00");
    preco(2, 10, "30,50");
    // Another product's price in the same size BROTO, which must stay out of the list of product
    // 10.
    preco(1, 11, "21,00");
    EXPECT_EQ(precos(TDaoIteTamanhoPizza::getPrecosProduto(10)),
              (QStringList{"1 BROTO 4 20,00", "2 MEDIA 6 30,50", "3 GRANDE 8 40,00"}));
    EXPECT_TRUE(TDaoIteTamanhoPizza::getPrecosProduto(12).isEmpty());
}

TEST_F(BdTamanhoPizza, ProdutosComPrecoPorFiltro)
{
    produtosComPreco();
    using F = TDaoIteTamanhoPizza::Filtro;
    const struct {
        F filtro;
        const char* texto;
        QStringList codigos;
    } casos[] = {
        {F::Codigo, "1", {"1", "10", "12"}},
        {F::Codigo, "2", {"21"}},
        {F::Codigo, "", {"1", "3", "10", "12", "21"}},
        {F::Codigo, "5", {}},
        {F::Descricao, "m", {"3", "10"}},
        {F::Descricao, "", {"12", "1", "3", "10", "21"}},
        {F::Todos, "nada", {"12", "1", "3", "10", "21"}},
    };
    // The message gives the filter's number beside the text, since the empty text is tried under
    // two filters.
    for (const auto& c : casos)
        EXPECT_EQ(coluna(TDaoIteTamanhoPizza::consultaProdutos(c.filtro, QString::fromLatin1(c.texto), motor()),
                         QStringLiteral("cdProduto")),
                  c.codigos)
            << int(c.filtro) << " " << c.texto;
    EXPECT_EQ(coluna(TDaoIteTamanhoPizza::consultaProdutos(F::Codigo, QStringLiteral("1"), motor()),
                     QStringLiteral("nmProduto")),
              (QStringList{"CALABRESA", "MUSSARELA", "ATUM"}));
}

TEST_F(BdTamanhoPizza, TrocarOsPrecosDeUmProdutoDeixaSoOsNovos)
{
    produtosComPreco();
    // With this size, product 12 goes from sizes 1 and 2 to sizes 1 and 3, so one swap covers a
    // changed price, a removed one and a new one.
    tamanho(3, QStringLiteral("FAMILIA"), 12);
    {
        Transacao t(db());
        // The delete has to come first: product 12 already has a price in size 1, and inserting
        // another would be refused by the table's key.
        TDaoIteTamanhoPizza::excluiPrecosProduto(db(), 12);
        TDaoIteTamanhoPizza::inserePreco(db(), 3, 12, Moeda::deTexto(QStringLiteral("45,00")));
        TDaoIteTamanhoPizza::inserePreco(db(), 1, 12, Moeda::deTexto(QStringLiteral("22,50")));
        t.commit();
    }
    EXPECT_EQ(precos(TDaoIteTamanhoPizza::getPrecosProduto(12)),
              (QStringList{"1 BROTO 4 22,50", "3 FAMILIA 12 45,00"}));
    // the other products keep theirs
    EXPECT_EQ(precosGravados(db()), (QStringList{"1/1 20,00", "3/1 20,00", "10/1 20,00", "12/1 22,50",
                                                 "12/3 45,00", "21/1 20,00"}));

    // deleting every price takes the product off the list
    {
        Transacao t(db());
        TDaoIteTamanhoPizza::excluiPrecosProduto(db(), 12);
        t.commit();
    }
    // The same filter gave 1, 10 and 12 while product 12 had prices.
    EXPECT_EQ(coluna(TDaoIteTamanhoPizza::consultaProdutos(TDaoIteTamanhoPizza::Filtro::Codigo, QStringLiteral("1"),
                                                           motor()),
                     QStringLiteral("cdProduto")),
              (QStringList{"1", "10"}));
}

// A size given twice is refused by the table's key: the prices deleted
// before it come back with the rollback.
TEST_F(BdTamanhoPizza, FalhaAoTrocarOsPrecosDesfazTudo)
{
    produtosComPreco();
    const QStringList antes = precosGravados(db());
    // The delete and the first insert succeed, and the second insert repeats size 1 of product 12
    // and throws. The exception leaves the block before commit is reached, and destroying the
    // uncommitted Transacao undoes the work.
    EXPECT_THROW(
        {
            Transacao t(db());
            TDaoIteTamanhoPizza::excluiPrecosProduto(db(), 12);
            TDaoIteTamanhoPizza::inserePreco(db(), 1, 12, Moeda::inteiro(30));
            TDaoIteTamanhoPizza::inserePreco(db(), 1, 12, Moeda::inteiro(31));
            t.commit();
        },
        ErroBanco);
    // The whole table is compared: product 12 has its 20,00 and 38,00 again and nothing remains of
    // the 30,00.
    EXPECT_EQ(precosGravados(db()), antes);
}

// Another workstation keeps reading the old prices while the new ones are
// written, never a product without any, and reads the new ones once they are
// committed.
TEST_F(BdTamanhoPizza, OutraEstacaoLeOsPrecosAntigosAteOCommit)
{
    produtosComPreco();
    // A second connection is needed because the writing one sees its own changes before they are
    // committed.
    QSqlDatabase outra = outraConexao(QStringLiteral("estacaoB"));
    const QStringList antes = precosGravados(outra);
    {
        Transacao t(db());
        TDaoIteTamanhoPizza::excluiPrecosProduto(db(), 12);
        TDaoIteTamanhoPizza::inserePreco(db(), 2, 12, Moeda::inteiro(41));
        // These reads must return while the transaction is open. If they waited for the writer,
        // this single thread would never reach the commit.
        EXPECT_EQ(precosGravados(outra), antes);
        EXPECT_EQ(coluna(TDaoIteTamanhoPizza::consultaProdutos(TDaoIteTamanhoPizza::Filtro::Codigo,
                                                               QStringLiteral("12"), motor()),
                         QStringLiteral("cdProduto"), outra),
                  QStringList{"12"});
        t.commit();
    }
    // The same connection sees the new price in its next query, without being reopened: 12/2 at
    // 41,00 replaces both old rows.
    EXPECT_EQ(precosGravados(outra), (QStringList{"1/1 20,00", "3/1 20,00", "10/1 20,00", "12/2 41,00",
                                                  "21/1 20,00"}));
}

}  // namespace
