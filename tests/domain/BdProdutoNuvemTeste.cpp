// The replication queue: one ProdutoAlteracoes row per product, written on
// the main connection inside whatever transaction the caller holds there.
#include "ProdutosGravados.h"
#include "domain/NEGProduto.h"
#include "fixtures/OutraEstacao.h"
#include "platform/Erros.h"

#include <gtest/gtest.h>

namespace {

const QString kEstacaoFilaProduto = QStringLiteral("DISABLED_EstacaoFilaProduto.Atende");

// The other workstation saves product 7 as the product window does: the
// product row, then its queue row, in one transaction.
TEST(DISABLED_EstacaoFilaProduto, Atende)
{
    OutraEstacao::atende([](const QString&) {
        Transacao t(DModulo->Conexao);
        Consulta(DModulo->Conexao).sql("UPDATE Produto SET nmProduto = 'ESTACAO 2' WHERE cdProduto = 7").exec();
        TNEGProduto::AlteraProdutoNuvem(TDOMProduto(7, QStringLiteral("ESTACAO 2")), false);
        t.commit();
        return QStringLiteral("7");
    });
}

class BdProdutoNuvem : public ProdutosGravados {
protected:
    int linhasNaFila() { return escalar("SELECT COUNT(*) FROM ProdutoAlteracoes").toInt(); }

    // Every column of the queue row holds the product's value.
    void confereFila(int cd, const TDOMProduto& p)
    {
        for (const ColunaEsperada& c : colunasEsperadas())
            if (c.naFila) {
                EXPECT_TRUE(guardado("ProdutoAlteracoes", c.coluna, cd, c.valor(p)));
            }
        EXPECT_TRUE(guardado("ProdutoAlteracoes", "DSCAMINHO", cd, p.dsCaminho));
        EXPECT_TRUE(guardado("ProdutoAlteracoes", "DSTIPO_ITEM", cd, p.dsTIPO_ITEM));
    }
    // The error a staging raised, or an empty text when none.
    static QString erroDe(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const ErroBanco& e) {
            return e.texto();
        }
        return {};
    }
};

TEST_F(BdProdutoNuvem, DuasVezesUmaSoLinhaComOsValoresDaSegunda)
{
    const TDOMProduto a = produtoCompleto(7, 1);
    const TDOMProduto b = produtoCompleto(7, 2);
    TNEGProduto::AlteraProdutoNuvem(a, false);  // no row yet: inserted
    EXPECT_EQ(linhasNaFila(), 1);
    confereFila(7, a);
    TNEGProduto::AlteraProdutoNuvem(b, false);
    EXPECT_EQ(linhasNaFila(), 1);
    confereFila(7, b);

    TNEGProduto::inserirProdutoNuvem(produtoCompleto(8, 2), false);
    TNEGProduto::AlteraProdutoNuvem(a, false);
    EXPECT_EQ(linhasNaFila(), 2);
    confereFila(7, a);
    confereFila(8, b);
}

TEST_F(BdProdutoNuvem, RemarcacaoEnfileiraOsPrecosNovos)
{
    const TDOMProduto p = produtoCompleto(7, 1);
    const struct {
        const char* nome;
        std::function<void(bool)> enfileira;
    } caminhos[] = {
        {"inserção", [&](bool r) { TNEGProduto::inserirProdutoNuvem(p, r); }},
        {"inserção pela alteração", [&](bool r) { TNEGProduto::AlteraProdutoNuvem(p, r); }},
        {"alteração", [&](bool r) {
             TNEGProduto::AlteraProdutoNuvem(produtoCompleto(7, 2), !r);
             TNEGProduto::AlteraProdutoNuvem(p, r);
         }},
    };
    for (const auto& c : caminhos) {
        for (bool remarcacao : {true, false}) {
            SCOPED_TRACE(std::string(c.nome) + (remarcacao ? " com remarcação" : " sem remarcação"));
            sql("DELETE FROM ProdutoAlteracoes");
            c.enfileira(remarcacao);
            EXPECT_TRUE(guardado("ProdutoAlteracoes", "VLPRECO", 7,
                                 (remarcacao ? p.vlPrecoNovo : p.vlPreco).paraDouble()));
            EXPECT_TRUE(guardado("ProdutoAlteracoes", "VLATACADO", 7,
                                 (remarcacao ? p.vlAtacadoNovo : p.vlAtacado).paraDouble()));
        }
    }
}

TEST_F(BdProdutoNuvem, ValidadeZeroEntraNulaEMantemAGuardada)
{
    TDOMProduto p = produtoCompleto(7, 1);
    p.nrDiasValidade = 0;
    TNEGProduto::inserirProdutoNuvem(p, false);
    EXPECT_TRUE(guardado("ProdutoAlteracoes", "NRDIASVALIDADE", 7, QVariant()));
    TNEGProduto::AlteraProdutoNuvem(p, false);
    EXPECT_TRUE(guardado("ProdutoAlteracoes", "NRDIASVALIDADE", 7, QVariant()));

    p.nrDiasValidade = 30;
    TNEGProduto::AlteraProdutoNuvem(p, false);
    EXPECT_TRUE(guardado("ProdutoAlteracoes", "NRDIASVALIDADE", 7, 30));
    p.nrDiasValidade = 0;
    p.descricao = "RENOMEADO";
    TNEGProduto::AlteraProdutoNuvem(p, false);
    EXPECT_TRUE(guardado("ProdutoAlteracoes", "NRDIASVALIDADE", 7, 30));
    EXPECT_TRUE(guardado("ProdutoAlteracoes", "NMPRODUTO", 7, "RENOMEADO"));

    sql("DELETE FROM ProdutoAlteracoes");
    TNEGProduto::AlteraProdutoNuvem(p, false);  // inserted: nothing stored to keep
    EXPECT_TRUE(guardado("ProdutoAlteracoes", "NRDIASVALIDADE", 7, QVariant()));
}

// A pizzeria's product often has no supplier or maker: its row is staged
// with NULL there, on insert and on update.
TEST_F(BdProdutoNuvem, SemFornecedorNemFabricanteEnfileiraNulo)
{
    TDOMProduto p = produtoCompleto(7, 1);
    p.Fornecedor.reset();
    p.Fabricante.reset();
    p.unidade.reset();
    p.ncm.reset();
    p.Grupo.reset();
    p.Subgrupo.reset();
    const char* const nulas[] = {"CDPESSOA", "CDPESSOA_1", "DSUNIDADE", "DSMERCOSUL", "CDCLASSIFICACAOFISCAL",
                                 "CDGRUPO", "CDSUBGRUPO"};
    TNEGProduto::inserirProdutoNuvem(p, false);
    for (const char* c : nulas) EXPECT_TRUE(guardado("ProdutoAlteracoes", c, 7, QVariant()));
    TNEGProduto::AlteraProdutoNuvem(produtoCompleto(7, 2), false);
    TNEGProduto::AlteraProdutoNuvem(p, false);
    for (const char* c : nulas) EXPECT_TRUE(guardado("ProdutoAlteracoes", c, 7, QVariant()));
}

// An update refused by the database names the product and the last step
// reached; a refused insert names step 0 through the upsert and comes
// unchanged through the plain insert.
TEST_F(BdProdutoNuvem, FalhaDizOProdutoEOPasso)
{
    const TDOMProduto a = produtoCompleto(7, 1);
    TNEGProduto::AlteraProdutoNuvem(a, false);
    TDOMProduto longo = produtoCompleto(7, 2);
    longo.descricao = QString(101, u'X');  // wider than the column

    const QString naAlteracao = erroDe([&] { TNEGProduto::AlteraProdutoNuvem(longo, false); });
    EXPECT_TRUE(naAlteracao.endsWith(" Produto Cod. 7 - Cod. Field:30")) << naAlteracao.toStdString();
    EXPECT_GT(naAlteracao.size(), QString(" Produto Cod. 7 - Cod. Field:30").size());
    confereFila(7, a);

    longo.cdProduto = 8;
    const QString naInsercao = erroDe([&] { TNEGProduto::inserirProdutoNuvem(longo, false); });
    ASSERT_FALSE(naInsercao.isEmpty());
    EXPECT_EQ(erroDe([&] { TNEGProduto::AlteraProdutoNuvem(longo, false); }),
              naInsercao + " Produto Cod. 8 - Cod. Field:0");
    EXPECT_EQ(linhasNaFila(), 1);
}

// The row belongs to the caller's transaction: gone with its rollback, kept
// with its commit; without one it is written at once.
TEST_F(BdProdutoNuvem, LinhaPertenceATransacaoDeQuemChama)
{
    QSqlDatabase outra = outraConexao(QStringLiteral("estacaoB"));
    const auto naOutraEstacao = [&] {
        return Consulta(outra).sql("SELECT COUNT(*) FROM ProdutoAlteracoes").execEscalar().toInt();
    };
    {
        Transacao t(db());
        TNEGProduto::inserirProdutoNuvem(produtoCompleto(7, 1), false);
        TNEGProduto::AlteraProdutoNuvem(produtoCompleto(8, 1), false);
        EXPECT_EQ(linhasNaFila(), 2);
        EXPECT_THROW(sql("UPDATE TabelaQueNaoExiste SET x = 1"), ErroBanco);
    }
    EXPECT_EQ(linhasNaFila(), 0);

    TNEGProduto::AlteraProdutoNuvem(produtoCompleto(7, 1), false);
    EXPECT_EQ(naOutraEstacao(), 1);
    {
        Transacao t(db());
        TNEGProduto::AlteraProdutoNuvem(produtoCompleto(8, 1), false);
        EXPECT_EQ(naOutraEstacao(), 1);
        t.commit();
    }
    EXPECT_EQ(naOutraEstacao(), 2);
}

// Two workstations saving the same product: the second waits for the first
// and then overwrites its queue row; one row, no save refused.
TEST_F(BdProdutoNuvem, DuasEstacoesSalvandoOMesmoProduto)
{
    NovoProduto p;
    p.cd = 7;
    novoProduto(p);
    OutraEstacao outra(kEstacaoFilaProduto, descricao());
    ASSERT_TRUE(outra.pronta());
    {
        Transacao t(db());
        sql("UPDATE Produto SET nmProduto = 'PRODUTO 1' WHERE cdProduto = 7");
        TNEGProduto::AlteraProdutoNuvem(produtoCompleto(7, 1), false);
        outra.pede(QStringLiteral("SALVA"));
        EXPECT_FALSE(outra.resposta(700).has_value()) << "the other workstation did not wait";
        t.commit();
    }
    EXPECT_EQ(outra.resposta().value_or("(sem resposta)").toStdString(), "OK 7");
    EXPECT_EQ(linhasNaFila(), 1);
    EXPECT_TRUE(guardado("ProdutoAlteracoes", "NMPRODUTO", 7, "ESTACAO 2"));
    EXPECT_TRUE(guardado("ProdutoAlteracoes", "NRDIASVALIDADE", 7, 30));  // kept from the first
}

}  // namespace
