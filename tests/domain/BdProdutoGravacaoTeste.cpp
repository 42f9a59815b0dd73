// The product writes: the Produto insert and its two updates, the promotion
// row, the formula rewrite and the NCM and tax-rate update.
#include "ProdutosGravados.h"
#include "domain/NEGProduto.h"
#include "fixtures/OutraEstacao.h"
#include "platform/Erros.h"

#include <QSet>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

namespace {

const QString kEstacaoGravaProduto = QStringLiteral("DISABLED_EstacaoGravaProduto.Atende");

// What the other workstation inserts: a product whose code 1 is taken.
TDOMProduto produtoDaOutraEstacao(int i)
{
    TDOMProduto p(1, QStringLiteral("ESTACAO 2 / %1").arg(i));
    p.dsAtivo = true;
    return p;
}

// The other workstation: "INSERE n" inserts a product with the taken code 1
// and answers the code it got.
TEST(DISABLED_EstacaoGravaProduto, Atende)
{
    OutraEstacao::atende([](const QString& pedido) {
        TDOMProduto p = produtoDaOutraEstacao(pedido.section(u' ', 1).toInt());
        TNEGProduto::inserirProduto(p, false);
        return QString::number(p.cdProduto);
    });
}

class BdProdutoGravacao : public ProdutosGravados {
protected:
    int contagem(const QString& sql) { return escalar(sql).toInt(); }

    // Every Produto column of the map holds the product's value; `uso`
    // chooses the columns ('U', 'F' or both with "UF").
    void confereProduto(int cd, const TDOMProduto& p, const char* usos)
    {
        for (const ColunaEsperada& c : colunasEsperadas())
            if (std::strchr(usos, c.uso)) {
                EXPECT_TRUE(guardado("Produto", c.coluna, cd, c.valor(p)));
            }
    }
    void conferePromocao(int cd, const TDOMProduto& p)
    {
        for (const ColunaEsperada& c : colunasPromocao()) {
            EXPECT_TRUE(guardado("ItePromocao", c.coluna, cd, c.valor(p)));
        }
    }
    static void formulaDe(TDOMProduto& p, const QList<std::pair<int, double>>& linhas)
    {
        p.formula = std::make_shared<TFormula>();
        for (const auto& [componente, quantidade] : linhas) {
            TIngredientes i;
            i.cdproduto = componente;
            i.nmProduto = QStringLiteral("COMPONENTE %1").arg(componente);
            i.quantidade = quantidade;
            p.formula->listaIngredientes << i;
        }
    }
    // The formula rows of a product as "component x quantity", by component.
    QStringList formulaGuardada(int cd)
    {
        Consulta q(db());
        q.sql("SELECT cdProdFormula, nrQtd FROM Formula WHERE cdProduto = :c ORDER BY cdProdFormula")
            .bind(":c", cd)
            .exec();
        QStringList r;
        while (q.next()) r << QStringLiteral("%1x%2").arg(q.valor(0).toInt()).arg(q.valor(1).toDouble());
        return r;
    }
};

// ---------------------------------------------------------------- insert

TEST_F(BdProdutoGravacao, InsercaoGravaCadaColunaEAPromocaoComADataDaEstacao)
{
    relogioDaEstacaoEm(QDateTime(QDate(2026, 3, 14), QTime(21, 45, 10)));
    TDOMProduto p = produtoCompleto(20, 1);
    TNEGProduto::inserirProduto(p, false);

    EXPECT_EQ(p.cdProduto, 20);  // a free code is used as given
    confereProduto(20, p, "UFI");
    conferePromocao(20, p);
    EXPECT_TRUE(guardado("Produto", "DTCADASTRO", 20, QDateTime(QDate(2026, 3, 14), QTime(0, 0))));
    EXPECT_FALSE(Transacao::emCurso(db()));
}

TEST_F(BdProdutoGravacao, ImportacaoDaFilialEntraSemEstoqueNemCustoMedio)
{
    TDOMProduto p = produtoCompleto(20, 1);
    TNEGProduto::inserirProduto(p, true);
    for (const char* c : {"NRQTDREAL", "NRQTDCONTAB", "VLCUSTOMEDIO"}) EXPECT_TRUE(guardado("Produto", c, 20, 0.0));
    EXPECT_TRUE(guardado("Produto", "NRMARKUP_A", 20, p.ValorMarkupA));
    EXPECT_TRUE(guardado("Produto", "VLPRECO", 20, p.vlPreco.paraDouble()));
}

// The code taken gives the highest plus one to the product, its promotion row
// and every formula row, and the object carries it from then on.
TEST_F(BdProdutoGravacao, CodigoTomadoDaOMaiorMaisUmATodasAsLinhasEAoObjeto)
{
    NovoProduto existente;
    existente.cd = 5;
    existente.nome = "JA EXISTE";
    novoProduto(existente);
    existente.cd = 9;
    novoProduto(existente);

    TDOMProduto p = produtoCompleto(5, 1);
    p.tipoComposicao = TTipoComposicaoProduto::composto;
    formulaDe(p, {{1, 2}, {2, 0.5}});
    TNEGProduto::inserirProduto(p, false);

    EXPECT_EQ(p.cdProduto, 10);
    EXPECT_EQ(escalar("SELECT nmProduto FROM Produto WHERE cdProduto = 10").toString(), "PRODUTO 1");
    EXPECT_EQ(escalar("SELECT nmProduto FROM Produto WHERE cdProduto = 5").toString(), "JA EXISTE");
    conferePromocao(10, p);
    EXPECT_EQ(formulaGuardada(10), (QStringList{"1x2", "2x0.5"}));
    EXPECT_TRUE(formulaGuardada(5).isEmpty());
}

// Old rows of the code go; the lines are written up to the first free one.
TEST_F(BdProdutoGravacao, FormulaAteAPrimeiraLinhaLivre)
{
    formula(20, 99, 7);  // left behind by an earlier product of that code
    TDOMProduto p = produtoCompleto(20, 1);
    p.tipoComposicao = TTipoComposicaoProduto::composto;
    formulaDe(p, {{1, 1}, {2, 2}, {3, 3}, {0, 0}, {4, 4}});
    p.formula->listaIngredientes[3].nmProduto.clear();  // the free fourth line
    TNEGProduto::inserirProduto(p, false);
    EXPECT_EQ(formulaGuardada(20), (QStringList{"1x1", "2x2", "3x3"}));

    // a simple product leaves the rows of its code alone
    TDOMProduto simples = produtoCompleto(21, 1);
    formulaDe(simples, {{5, 1}});
    formula(21, 98, 1);
    TNEGProduto::inserirProduto(simples, false);
    EXPECT_EQ(formulaGuardada(21), QStringList{"98x1"});
}

// A failure after the product row (the promotion row's code is taken by a
// leftover row) leaves nothing of the insert behind.
TEST_F(BdProdutoGravacao, FalhaNaLinhaDePromocaoNaoDeixaOProduto)
{
    promocao(20, "N", "1", "1");
    TDOMProduto p = produtoCompleto(20, 1);
    p.tipoComposicao = TTipoComposicaoProduto::composto;
    formulaDe(p, {{1, 1}});
    EXPECT_THROW(TNEGProduto::inserirProduto(p, false), ErroBanco);
    EXPECT_FALSE(Transacao::emCurso(db()));
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM Produto"), 0);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM Formula"), 0);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM ItePromocao"), 1);
    EXPECT_EQ(p.cdProduto, 20);
}

TEST_F(BdProdutoGravacao, DentroDaTransacaoDeQuemChamaRecusaENadaGrava)
{
    Transacao t(db());
    TDOMProduto p = produtoCompleto(20, 1);
    EXPECT_THROW(TNEGProduto::inserirProduto(p, false), std::logic_error);
    EXPECT_THROW(TNEGProduto::AlteraProduto(p, false), std::logic_error);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM Produto"), 0);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM ItePromocao"), 0);
    t.commit();  // the caller's transaction is still its own
}

TEST_F(BdProdutoGravacao, ProdutoSemLinhasApontadasGravaNulo)
{
    TDOMProduto p = produtoCompleto(20, 1);
    p.unidade.reset();
    p.ncm.reset();
    p.Grupo.reset();
    p.Subgrupo.reset();
    p.Fornecedor.reset();
    p.Fabricante.reset();
    TNEGProduto::inserirProduto(p, false);
    for (const char* c : {"DSUNIDADE", "DSMERCOSUL", "CDCLASSIFICACAOFISCAL", "CDGRUPO", "CDSUBGRUPO", "CDPESSOA",
                          "CDPESSOA_1"})
        EXPECT_TRUE(guardado("Produto", c, 20, QVariant()));
}

// Another workstation in the middle of its own product insert holds this
// one's code; it waits, then takes the next code. Then both insert products
// whose codes are taken at the same moment, 20 times: every code distinct,
// no insert refused.
TEST_F(BdProdutoGravacao, DuasEstacoesInserindoComCodigosTomados)
{
    NovoProduto existente;
    existente.cd = 1;
    novoProduto(existente);
    OutraEstacao outra(kEstacaoGravaProduto, descricao());
    ASSERT_TRUE(outra.pronta());
    {
        QSqlDatabase meio = outraConexao(QStringLiteral("estacao_no_meio"));
        Transacao t(meio);
        Dialeto::travaTabela(meio, QStringLiteral("Produto"));
        Consulta(meio).sql("INSERT INTO Produto (cdProduto, nmProduto) VALUES (2, 'NO MEIO')").exec();
        outra.pede(QStringLiteral("INSERE 0"));
        EXPECT_FALSE(outra.resposta(700).has_value()) << "the other workstation did not wait";
        t.commit();
    }
    EXPECT_EQ(outra.resposta().value_or("(sem resposta)").toStdString(), "OK 3");

    QList<int> codigos;
    QStringList erros;
    for (int rodada = 1; rodada <= 20; ++rodada) {
        outra.pede(QStringLiteral("INSERE %1").arg(rodada));
        TDOMProduto p(1, QStringLiteral("ESTACAO 1 / %1").arg(rodada));
        try {
            TNEGProduto::inserirProduto(p, false);
            codigos << p.cdProduto;
        } catch (const Erro& e) {
            erros << e.texto();
        }
        const std::optional<QString> dela = outra.resposta();
        if (dela && dela->startsWith(u"OK "))
            codigos << dela->mid(3).toInt();
        else
            erros << dela.value_or(QStringLiteral("(sem resposta)"));
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(QSet<int>(codigos.begin(), codigos.end()).size(), 40);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM Produto"), 43);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM ItePromocao"), 42);  // the row in the middle had none
}

// ---------------------------------------------------------------- update

TEST_F(BdProdutoGravacao, ImportacaoDaFilialAlteraSoAsColunasComunsEReescreveAFormula)
{
    TDOMProduto a = produtoCompleto(20, 1);
    a.tipoComposicao = TTipoComposicaoProduto::composto;
    formulaDe(a, {{1, 1}, {2, 2}});
    TNEGProduto::inserirProduto(a, false);

    TDOMProduto b = produtoCompleto(20, 2);
    b.tipoComposicao = TTipoComposicaoProduto::composto;
    formulaDe(b, {{3, 3}});
    TNEGProduto::AlteraProduto(b, true);

    confereProduto(20, b, "U");
    confereProduto(20, a, "F");
    conferePromocao(20, a);
    EXPECT_EQ(formulaGuardada(20), QStringList{"3x3"});
}

TEST_F(BdProdutoGravacao, AlteracaoCompletaGravaTudoEAPromocao)
{
    relogioDaEstacaoEm(QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
    TDOMProduto a = produtoCompleto(20, 1);
    TNEGProduto::inserirProduto(a, false);
    relogioDaEstacaoEm(QDateTime(QDate(2030, 1, 1), QTime(8, 0)));
    TDOMProduto b = produtoCompleto(20, 2);
    TNEGProduto::AlteraProduto(b, false);
    confereProduto(20, b, "UF");
    conferePromocao(20, b);
    EXPECT_TRUE(guardado("Produto", "DTCADASTRO", 20, QDateTime(QDate(2026, 3, 14), QTime(0, 0))));
}

TEST_F(BdProdutoGravacao, EspecificacaoVaziaEValidadeZeroMantemAsGuardadas)
{
    TDOMProduto a = produtoCompleto(20, 1);
    TNEGProduto::inserirProduto(a, false);
    for (bool importacao : {true, false}) {
        TDOMProduto b = produtoCompleto(20, 2);
        b.especificacao.clear();
        b.nrDiasValidade = 0;
        TNEGProduto::AlteraProduto(b, importacao);
        EXPECT_TRUE(guardado("Produto", "DSESPECIFICACAO", 20, a.especificacao)) << importacao;
        EXPECT_TRUE(guardado("Produto", "NRDIASVALIDADE", 20, 30)) << importacao;
        EXPECT_TRUE(guardado("Produto", "NMPRODUTO", 20, b.descricao)) << importacao;
    }
}

// The formula rewrite fails after the product row and the promotion row were
// written: all of it is undone.
TEST_F(BdProdutoGravacao, FalhaNaFormulaDesfazAAlteracaoInteira)
{
    TDOMProduto a = produtoCompleto(20, 1);
    TNEGProduto::inserirProduto(a, false);
    // DDL is not prepared on PostgreSQL; the view of composed products goes first
    executa(db(), QStringLiteral("DROP VIEW viewMontagemProdutos"));
    executa(db(), QStringLiteral("DROP TABLE Formula"));
    TDOMProduto b = produtoCompleto(20, 2);
    b.tipoComposicao = TTipoComposicaoProduto::fabricado;
    formulaDe(b, {{1, 1}});
    EXPECT_THROW(TNEGProduto::AlteraProduto(b, false), ErroBanco);
    EXPECT_FALSE(Transacao::emCurso(db()));
    confereProduto(20, a, "UF");
    conferePromocao(20, a);
}

// ---------------------------------------------------------------- NCM and tax rate

TEST_F(BdProdutoGravacao, NcmEAliquotaSoParaProducaoDosTiposDeItemDosLivros)
{
    struct Caso {
        const char* nome;
        QString ippt;
        QString tipoItem;
        QString aliquota;
        bool grava;
        QString codTributacaoGuardado;  // when it writes
    };
    const Caso casos[] = {
        {"IPPT de fora", "X", "04", "T2", false, {}},
        {"tipo de item que não é número", "T", "ab", "T2", false, {}},
        {"tipo de item 10", "P", "10", "T2", false, {}},
        {"terceiros, item 04, alíquota existente", "T", "04", "T2", true, "T2"},
        {"própria, item 99, alíquota inexistente", "P", "99", "ZZ", true, "T1"},
        {"própria, item 00", "P", "00", "T2", true, "T2"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sql("DELETE FROM Produto");
        sql("DELETE FROM ItePromocao");
        TDOMProduto a = produtoCompleto(20, 1);
        a.dsSituacaoTributaria = "T1";
        TNEGProduto::inserirProduto(a, false);

        TDOMProduto b = produtoCompleto(20, 2);
        b.dsIPPT = c.ippt;
        b.dsTIPO_ITEM = c.tipoItem;
        b.aliquota = std::make_shared<TAliquota>();
        b.aliquota->dsCodTributacao = c.aliquota;
        EXPECT_TRUE(TNEGProduto::updateProdutoNCMAliquotaICMS(b));

        const TDOMProduto& esperado = c.grava ? b : a;
        EXPECT_TRUE(guardado("Produto", "CDCLASSIFICACAOFISCAL", 20, esperado.ncm->codigo));
        EXPECT_TRUE(guardado("Produto", "DSMERCOSUL", 20, esperado.ncm->ncm));
        for (const char* col : {"DSCFOPD", "DSCFOPF", "DSCFOPENTD", "DSCFOPENTF", "MVASTRET", "DSSITUACAOTRIBUTARIA"})
            EXPECT_TRUE(guardado("Produto", col, 20, valorEsperado(col, esperado)));
        EXPECT_TRUE(guardado("Produto", "DSTIPO_ITEM", 20, c.grava ? c.tipoItem : QVariant()));
        EXPECT_TRUE(guardado("Produto", "DSIPPT", 20, c.grava ? c.ippt : QVariant()));
        EXPECT_TRUE(guardado("Produto", "DSCODTRIBUTACAO", 20, c.grava ? c.codTributacaoGuardado : "T1"));
        // nothing else is touched
        EXPECT_TRUE(guardado("Produto", "NMPRODUTO", 20, a.descricao));
    }
}

// A refused update answers false; inside a caller's transaction that
// transaction goes on and keeps what it did before and after.
TEST_F(BdProdutoGravacao, FalhaNoNcmRespondeFalsoEATransacaoDeQuemChamaContinua)
{
    TDOMProduto a = produtoCompleto(20, 1);
    TNEGProduto::inserirProduto(a, false);
    TDOMProduto b = produtoCompleto(20, 2);
    b.dsIPPT = "T";
    b.dsCFOPD = "510299";  // wider than the column
    EXPECT_FALSE(TNEGProduto::updateProdutoNCMAliquotaICMS(b));
    EXPECT_TRUE(guardado("Produto", "DSMERCOSUL", 20, a.ncm->ncm));
    {
        Transacao t(db());
        TNEGProduto::BaixarEstoqueFisico(20, 1);
        EXPECT_FALSE(TNEGProduto::updateProdutoNCMAliquotaICMS(b));
        TNEGProduto::BaixarEstoqueContabil(20, 2);
        t.commit();
    }
    EXPECT_TRUE(guardado("Produto", "NRQTDREAL", 20, a.nrQtdReal - 1));
    EXPECT_TRUE(guardado("Produto", "NRQTDCONTAB", 20, a.nrQtdContab - 2));
    EXPECT_TRUE(guardado("Produto", "DSMERCOSUL", 20, a.ncm->ncm));
}

}  // namespace
