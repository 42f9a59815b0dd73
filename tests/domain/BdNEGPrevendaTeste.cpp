/*
 * Checks the pre-sale facade against a test database: it computes totals, applies the discount and
 * stock rules, and saves a pre-sale together with its audit row. Each test builds a pre-sale in
 * memory, changes a few fields or configuration values, then calls the facade. Saves run inside a
 * transaction opened by the caller, which must commit it; leaving the scope without a commit
 * undoes the work. Refusals arrive as exceptions whose text is compared.
 */
#include "PrevendasBanco.h"
#include "domain/NEGPrevenda.h"
#include "fixtures/TextoDoErro.h"
#include "platform/Erros.h"
#include "platform/Transacao.h"

#include <functional>

// The pre-sale facade: totals, the supplier and stock checks, and the save
// with its audit row.
class BdNEGPrevenda : public PrevendasBanco {
protected:
    // The expected totals rest on these two products selling at 10,00 retail and 8,00 wholesale,
    // with 10 in stock.
    void SetUp() override
    {
        PrevendasBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        produtoVendido(1, "ARROZ");
        produtoVendido(2, "FEIJAO");
    }
};

TEST_F(BdNEGPrevenda, TotalLiquidoArredondaASomaACadaLinha)
{
    auto p = novaPrevenda(1, {1, 2});
    for (auto& i : p->itens) i->precoVenda = Moeda::deTexto("1,004");
    // The running sum is rounded after each line: 1,004 gives 1,00, then 2,004 gives 2,00.
    // Rounding once at the end would turn 2,008 into 2,01.
    EXPECT_EQ(TNEGPrevenda::getTotalLiquido(*p), Moeda::inteiro(2));
    EXPECT_EQ(TNEGPrevenda::getTotalIPILiquido(*p), Moeda());

    // DRUVENTAL_OLD adds the IPI of the lines that carry a rate
    sql("UPDATE Configuracao SET campo_19 = 'druvental_old'");
    // The IPI is 5 % of 3 × 100,00 = 15,00. The total is 300,00 + 15,00 + 1,004 from the other
    // line, rounded to 316,00.
    p->itens[0]->precoVenda = Moeda::inteiro(100);
    p->itens[0]->quantidade = 3;
    p->itens[0]->aliquotaIPI = std::make_shared<TAliquota>();
    p->itens[0]->aliquotaIPI->vlValor = 5;
    EXPECT_EQ(TNEGPrevenda::getTotalIPILiquido(*p), Moeda::inteiro(15));
    EXPECT_EQ(TNEGPrevenda::getTotalLiquido(*p), Moeda::deTexto("316,00"));
}

TEST_F(BdNEGPrevenda, TotaisBrutoEPromocao)
{
    auto p = novaPrevenda(1, {1, 2});
    p->itens[0]->quantidade = 2;
    // These gross prices feed the promotion totals, 2 × 1,005 = 2,01 and 3,333 to 3,33, while
    // getTotalBruto goes by the product's own prices.
    p->itens[0]->precoBruto = Moeda::deTexto("1,005");
    p->itens[0]->Promocao_desconto_Item = true;
    p->itens[1]->precoBruto = Moeda::deTexto("3,333");
    EXPECT_EQ(TNEGPrevenda::getTotalBruto(*p), Moeda::inteiro(30));  // retail prices 10 × 3
    p->Cliente->isAtacado = true;
    EXPECT_EQ(TNEGPrevenda::getTotalBruto(*p), Moeda::inteiro(24));  // wholesale 8 × 3
    EXPECT_EQ(TNEGPrevenda::GetValorItensComPromocao(*p), Moeda::deTexto("2,01"));
    EXPECT_EQ(TNEGPrevenda::GetValorItensSemPromocao(*p), Moeda::deTexto("3,33"));
}

TEST_F(BdNEGPrevenda, LimiteDoFornecedor)
{
    pessoa(30, "FORNECEDOR", "F", "J");
    fornecedor(30, 0, 10, 10);
    sql("UPDATE Produto SET cdPessoa = 30");
    auto p = novaPrevenda(1, {1});
    p->descontoPercentual = 10.01;
    EXPECT_TRUE(TNEGPrevenda::validarDescontoNosProdutos(*p));  // limits off
    config("LimitarDescontoFornecedor", 1);
    // The explicit 10 takes the place of the 10,01 in the pre-sale. A discount equal to the limit
    // passes; 10,01 is refused.
    EXPECT_TRUE(TNEGPrevenda::validarDescontoNosProdutos(*p, 10));
    EXPECT_EQ(textoDoErro([&] { TNEGPrevenda::validarDescontoNosProdutos(*p); }),
              "Desconto Máx definido pelo fornecedor é de 10,00% no produto: ARROZ");
}

TEST_F(BdNEGPrevenda, Estoque)
{
    auto p = novaPrevenda(1, {1, 2});
    p->itens[1]->nrQtdReal = 1;
    p->itens[1]->quantidade = 2;
    // Go by the effect, not the key's name: "S" lets 2 units be sold with 1 in stock, and "N"
    // refuses them.
    config("dsBloqEstqNegativo", "S");
    EXPECT_TRUE(TNEGPrevenda::validarEstoqueSuficiente(*p));
    config("dsBloqEstqNegativo", "N");
    EXPECT_EQ(textoDoErro([&] { TNEGPrevenda::validarEstoqueSuficiente(*p); }),
              "O produto FEIJAO não possui estoque suficiente!");

    // Stock is put back so that the second line no longer fails first and hides the reservation
    // check.
    p->itens[1]->nrQtdReal = 10;
    documento(5, "N");
    // With 9,5 of the 10 units reserved, 0,5 is left for the 1 unit of ARROZ asked for.
    linha(5, {.linha = 1, .produto = 1, .qtd = 9.5});
    EXPECT_TRUE(TNEGPrevenda::validarEstoqueSuficiente(*p));  // reservations not highlighted
    config("pv_destaque", "S");
    EXPECT_EQ(textoDoErro([&] { TNEGPrevenda::validarEstoqueSuficiente(*p); }),
              "O produto ARROZ já está reservado por outra(s) prevenda(s), \r\n"
              "clique sobre o produto para obter mais detalhes.");
}

TEST_F(BdNEGPrevenda, SalvarOrcamentoNovoGravaAAuditoria)
{
    relogioEm(QDateTime(QDate(2026, 12, 17), QTime(9, 0)));
    auto p = novaPrevenda(7, {1, 2});
    p->isOrcamento = true;
    {
        Transacao t(db());
        TNEGPrevenda::inserirPrevenda(*p, false);
        t.commit();
    }
    Consulta q(db());
    q.sql("SELECT dsEvento, dsLancamento, dsDocumento, vlValor, cdUsuario, cdOpcao FROM LogEventos").exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.texto("dsEvento"), "Inclusão de Orcamento");
    EXPECT_EQ(q.texto("dsLancamento"), "7");
    EXPECT_EQ(q.texto("dsDocumento"), "Desc 0,00");
    EXPECT_EQ(q.moeda("vlValor"), Moeda::inteiro(20));
    EXPECT_EQ(q.inteiro("cdUsuario"), 50);
    EXPECT_EQ(q.texto("cdOpcao"), "16");
    // Exactly one audit row is written per save.
    EXPECT_FALSE(q.next());

    auto v = novaPrevenda(8, {1});
    // A changed pre-sale is audited under its authoriser, 51, where the new one above was logged
    // under user 50.
    v->isAlteracao = true;
    v->isDescontoOculto = "S";
    v->Autorizador = std::make_shared<TFuncionario>(51, "SUPERVISOR");
    {
        Transacao t(db());
        TNEGPrevenda::inserirPrevenda(*v, false);
        t.commit();
    }
    EXPECT_EQ(escalar("SELECT dsEvento FROM LogEventos WHERE dsLancamento = '8'").toString(),
              "Alteração PreVenda(Ocultar desconto:S)");
    EXPECT_EQ(escalar("SELECT cdUsuario FROM LogEventos WHERE dsLancamento = '8'").toInt(), 51);
}

TEST_F(BdNEGPrevenda, FalhaDaAuditoriaEnvolvidaEORollbackNaoDeixaNada)
{
    relogioEm(QDateTime(QDate(2026, 12, 17), QTime(9, 0)));
    auto p = novaPrevenda(9, {1});
    // Dropped before the transaction opens, so the rollback does not bring the table back.
    executa(db(), "DROP TABLE LogEventos");  // the audit row cannot be written
    {
        Transacao t(db());
        // No commit follows, so the end of this block rolls back whatever the save wrote before
        // the audit failed.
        const QString m = textoDoErro([&] { TNEGPrevenda::inserirPrevenda(*p, true); });
        EXPECT_TRUE(m.startsWith(QStringLiteral("Não foi possível salvar esta Pré Venda \\ Orçamento!\r"))) << m.toStdString();
    }
    EXPECT_EQ(contagem("Orcamento"), 0);
    EXPECT_EQ(contagem("IteOrcamento"), 0);
    EXPECT_EQ(escalar("SELECT nrQtdReal FROM Produto WHERE cdProduto = 1").toDouble(), 10.0);
}

TEST_F(BdNEGPrevenda, AlteracaoSemAutorizadorRecusada)
{
    auto p = novaPrevenda(10, {1});
    p->isAlteracao = true;
    {
        Transacao t(db());
        EXPECT_EQ(textoDoErro([&] { TNEGPrevenda::inserirPrevenda(*p, false); }),
                  "Não foi possível salvar esta Pré Venda \\ Orçamento!\rAutorizador não informado.");
        // Committing after the refusal makes the zero count below meaningful: nothing had been
        // written when the error was thrown.
        t.commit();
    }
    EXPECT_EQ(contagem("Orcamento"), 0);
    // The NFe save wraps the pre-sale error in its own text, so both prefixes appear before the
    // reason, number 0.
    EXPECT_EQ(textoDoErro([&] {
                  Transacao t(db());
                  auto sem = novaPrevenda(0, {1});
                  TNEGPrevenda::inserirNFe(*sem);
              }),
              "Não foi possível salvar esta NFe!\rFalha ao inserir pré-venda. Motivo: Ocorreu um erro ao salvar a "
              "pré-venda. Motivo: Pré-Venda com número 0");
}
