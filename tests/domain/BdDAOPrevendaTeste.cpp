/*
 * These database tests seed products, documents and lines through the fixture's helpers, call
 * TDAOPrevenda, then check the objects it returns or read the tables back with direct SQL. Inserts
 * run inside a Transacao opened by the test: rows stay only if the test commits, and leaving the
 * scope without a commit undoes them. Settings and the clock are set before the call that depends
 * on them. Stock expectations start from the 10 units a seeded product has.
 */
#include "PrevendasBanco.h"
#include "domain/ConfiguracaoPrevenda.h"
#include "domain/DAOPrevenda.h"
#include "domain/NEGPrevenda.h"
#include "fixtures/TextoDoErro.h"
#include "platform/Erros.h"
#include "platform/Transacao.h"

#include <functional>

// Pre-sale documents in the order tables: loading, writing and the changes
// made to them afterwards.
class BdDAOPrevenda : public PrevendasBanco {
protected:
    // The base class runs first because the products need its database. A skip or fatal failure
    // inside the base SetUp returns only from that function, so it is checked again here before
    // anything is inserted.
    void SetUp() override
    {
        PrevendasBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        produtoVendido(1, "ARROZ");
        produtoVendido(2, "FEIJAO");
        produtoVendido(3, "MACARRAO");
    }
    // A NULL column comes back as an empty string here, so tests that must tell the two apart call
    // escalar and isNull directly.
    QString texto(const QString& sql) { return escalar(sql).toString(); }
};

// The constructor reads the product itself: an unknown code throws, a known one fills in
// description and unit. The quantity stays at 0 for the caller to set.
TEST_F(BdDAOPrevenda, LinhaDeProdutoQueFaltaFalhaENadaSeFaz)
{
    EXPECT_EQ(textoDoErro([] { TItemPrevenda i(999); }), "Produto 999 não encontrado.");
    TItemPrevenda i(2);
    EXPECT_EQ(i.cdProduto, 2);
    EXPECT_EQ(i.descricao, "FEIJAO");
    ASSERT_TRUE(i.unidade);
    EXPECT_EQ(i.unidade->unidade, "UN");
    EXPECT_EQ(i.quantidade, 0.0);
}

// The second argument of getPrevenda rejects a document marked "S" and the third rejects one
// marked "O". Both refusals give the same text as a missing document, so a caller cannot tell them
// apart. With both flags false, the same documents load and carry their state in prevendaAberta
// and isOrcamento.
TEST_F(BdDAOPrevenda, DocumentoBaixadoComSomenteAbertaNaoEEncontrado)
{
    documento(10, "S");
    linha(10, {.linha = 1, .produto = 1});
    EXPECT_EQ(textoDoErro([] { TDAOPrevenda::getPrevenda(10, true, false); }), "Pré-venda ou orçamento não encontrado.");
    auto p = TDAOPrevenda::getPrevenda(10, false, false);
    EXPECT_FALSE(p->prevendaAberta);
    documento(11, "O");
    linha(11, {.linha = 1, .produto = 1});
    EXPECT_EQ(textoDoErro([] { TDAOPrevenda::getPrevenda(11, false, true); }), "Pré-venda ou orçamento não encontrado.");
    EXPECT_TRUE(TDAOPrevenda::getPrevenda(11, false, false)->isOrcamento);
}

// Loading works out both the document percentage and a flag for each line from the stored gross
// and net prices. In the first case 20,00 gross against 19,00 net gives 5 %. In the last, 30,00
// against 27,00 gives 10 %, and that percentage stays even though the flag is on from the second
// line.
TEST_F(BdDAOPrevenda, DescontoUniformeOuPorLinha)
{
    struct Caso {
        const char* nome;
        QString brutos[3];
        QString liquidos[3];
        QVariant descontoItem[3];
        double percentual;
        bool promocao[3];
    };
    const Caso casos[] = {
        // 0 % then 10 %: uniform, the percentage over the whole document
        {"0 e 10", {"10,00", "10,00", ""}, {"10,00", "9,00", ""}, {}, 5.0, {false, false, false}},
        // 10 % then 0 %: per line from the first line, so no document percentage
        {"10 e 0", {"10,00", "10,00", ""}, {"9,00", "10,00", ""}, {}, 0.0, {true, true, false}},
        // the column set on the middle line switches the flag from there on
        {"coluna no meio", {"10,00", "10,00", "10,00"}, {"9,00", "9,00", "9,00"}, {QVariant(), 1, QVariant()}, 10.0,
         {false, true, true}},
    };
    // Rows from earlier cases stay in the database during the loop, so each case takes a fresh
    // document number.
    int nr = 100;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ++nr;
        documento(nr, "N");
        int linhas = 0;
        for (int k = 0; k < 3; ++k) {
            // An empty gross price means the case has no such line, which is why the lines written
            // are counted separately.
            if (c.brutos[k].isEmpty()) continue;
            linha(nr, {.linha = k + 1, .produto = k + 1, .liquido = c.liquidos[k], .bruto = c.brutos[k],
                       .descontoItem = c.descontoItem[k]});
            ++linhas;
        }
        // Flags are compared by position further down, so the order setting has to be in place
        // before the document is loaded.
        config("ordemImpressaoPreVenda", 4);
        auto p = TDAOPrevenda::getPrevenda(nr, false, false);
        // This has to be fatal, because the loop below indexes itens up to this count.
        ASSERT_EQ(int(p->itens.size()), linhas);
        EXPECT_NEAR(p->descontoPercentual, c.percentual, 1e-9);
        for (int k = 0; k < linhas; ++k) EXPECT_EQ(p->itens[k]->Promocao_desconto_Item, c.promocao[k]) << k;
    }
}

// A gross price of zero cannot serve as a divisor for the percentage. Such a line must load as 0 %
// with its flag off, not as an invalid number or an error.
TEST_F(BdDAOPrevenda, LinhaDeBrutoZeroCarregaComZeroPorCento)
{
    documento(20, "N");
    linha(20, {.linha = 1, .produto = 1, .liquido = "0,00", .bruto = "0,00"});
    auto p = TDAOPrevenda::getPrevenda(20, false, false);
    EXPECT_EQ(p->descontoPercentual, 0.0);
    EXPECT_FALSE(p->itens[0]->Promocao_desconto_Item);
}

TEST_F(BdDAOPrevenda, LinhasCanceladasEExcluidasNaoCarregamEOrdemPorPrateleira)
{
    sql("UPDATE Produto SET dsPrateleira = 'B' WHERE cdProduto = 1");
    sql("UPDATE Produto SET dsPrateleira = 'A' WHERE cdProduto IN (2, 3)");
    produtoVendido(4, "BATATA");
    documento(30, "N");
    linha(30, {.linha = 1, .produto = 1});
    linha(30, {.linha = 2, .produto = 3});
    linha(30, {.linha = 3, .produto = 2});
    linha(30, {.linha = 4, .produto = 4, .situacao = "C"});
    linha(30, {.linha = 5, .produto = 4, .situacao = "T"});
    config("ordemImpressaoPreVenda", 3);
    auto p = TDAOPrevenda::getPrevenda(30, false, false);
    ASSERT_EQ(p->itens.size(), 3u);
    EXPECT_EQ(p->itens[0]->descricao, "FEIJAO");
    EXPECT_EQ(p->itens[1]->descricao, "MACARRAO");
    EXPECT_EQ(p->itens[2]->descricao, "ARROZ");
    ASSERT_TRUE(p->vendedor);
    EXPECT_EQ(p->vendedor->codigo, 50);
    ASSERT_TRUE(p->Cliente);
    EXPECT_EQ(p->Cliente->codigo, 60);
}

// The same insert serves quotes and pre-sales; isOrcamento alone decides whether dsImpresso
// becomes "O" or "N".
TEST_F(BdDAOPrevenda, GravaTresLinhasNumeradasComHoraDoServidor)
{
    relogioEm(QDateTime(QDate(2026, 12, 17), QTime(10, 11, 12)));
    for (bool orcamento : {true, false}) {
        SCOPED_TRACE(orcamento);
        const int nr = orcamento ? 40 : 41;
        auto p = novaPrevenda(nr, {3, 1, 2});
        p->isOrcamento = orcamento;
        // A third decimal place makes the total sensitive to rounding: three times 1,004 is 3,012,
        // while three times 1,00 is 3,00. The stored header value must agree with getTotalLiquido,
        // whichever way that rounds.
        p->itens[0]->precoVenda = Moeda::deTexto("1,004");
        p->itens[1]->precoVenda = Moeda::deTexto("1,004");
        p->itens[2]->precoVenda = Moeda::deTexto("1,004");
        Transacao t(db());
        EXPECT_TRUE(TDAOPrevenda::inserirPrevenda(*p, true, false));
        t.commit();
        EXPECT_EQ(texto(QString("SELECT dsImpresso FROM Orcamento WHERE nrOrcamento = %1").arg(nr)),
                  orcamento ? "O" : "N");
        // Cutting to 19 characters and replacing the "T" drops fractions of a second and the ISO
        // separator, so only the date and time set on the clock are compared.
        EXPECT_EQ(Consulta(db()).sql("SELECT hrHora FROM Orcamento WHERE nrOrcamento = :n").bind(":n", nr)
                      .execEscalar().toString().left(19).replace('T', ' '),
                  "2026-12-17 10:11:12");
        EXPECT_EQ(Moeda::deVariant(escalar(QString("SELECT vlValor FROM Orcamento WHERE nrOrcamento = %1").arg(nr))),
                  TNEGPrevenda::getTotalLiquido(*p));
        Consulta q(db());
        q.sql("SELECT cdIteLcto, cdProduto FROM IteOrcamento WHERE nrOrcamento = :n ORDER BY cdIteLcto").bind(":n", nr).exec();
        QStringList linhas;
        while (q.next()) linhas << q.texto("cdIteLcto") + ":" + q.texto("cdProduto");
        EXPECT_EQ(linhas, QStringList({"1:3", "2:1", "3:2"}));
    }
}

// A missing salesperson and an empty item list are both refused, with the reason appended to a
// common prefix.
TEST_F(BdDAOPrevenda, SemVendedorNadaSeGrava)
{
    auto p = novaPrevenda(42, {1});
    p->vendedor.reset();
    Transacao t(db());
    EXPECT_EQ(textoDoErro([&] { TDAOPrevenda::inserirPrevenda(*p, true, false); }),
              "Falha ao inserir pré-venda. Motivo: Vendedor não encontrado");
    auto vazia = novaPrevenda(43, {});
    EXPECT_EQ(textoDoErro([&] { TDAOPrevenda::inserirPrevenda(*vazia, true, false); }),
              "Falha ao inserir pré-venda. Motivo: Pré-venda sem itens");
    // Committing after the two failures is deliberate: the empty tables then show that the checks
    // ran before any write, not that a rollback cleaned up.
    t.commit();
    EXPECT_EQ(contagem("Orcamento"), 0);
    EXPECT_EQ(contagem("IteOrcamento"), 0);
}

// By the time the second line fails, the header and first line may already be written.
// inserirPrevenda reports the failure by throwing, and the Transacao leaving its scope uncommitted
// removes the partial document. The stock of product 1 must also be back at 10.
TEST_F(BdDAOPrevenda, FalhaNaLinhaDesfazOCabecalhoComATransacao)
{
    auto p = novaPrevenda(44, {1, 2});
    p->itens[1]->lote = QString(30, 'L');  // wider than the column: the second line fails
    {
        Transacao t(db());
        EXPECT_TRUE(textoDoErro([&] { TDAOPrevenda::inserirPrevenda(*p, true, true); })
                        .startsWith("Falha ao inserir pré-venda. Motivo: "));
    }
    EXPECT_EQ(contagem("Orcamento"), 0);
    EXPECT_EQ(contagem("IteOrcamento"), 0);
    EXPECT_EQ(escalar("SELECT nrQtdReal FROM Produto WHERE cdProduto = 1").toDouble(), 10.0);
}

// The value in campo_19, or a match on the registered tax number, changes what is written into the
// text and conversion columns of a line. The third argument of inserirPrevenda decides separately
// whether stock is reduced.
TEST_F(BdDAOPrevenda, TextoDasLinhasPorInstalacaoEBaixaDeEstoque)
{
    sql("UPDATE Configuracao SET campo_19 = 'WOBRAL'");
    auto w = novaPrevenda(45, {1});
    w->itens[0]->fatorConversao = 3;
    w->itens[0]->quantidade = 2.5;
    {
        Transacao t(db());
        TDAOPrevenda::inserirPrevenda(*w, true, true);
        t.commit();
    }
    // In this variant the unit is stored as NULL and the factor as 1, although the item carried 3.
    // Stock falls by the plain quantity, 10 - 2.5 = 7.5, without multiplying by the factor.
    EXPECT_EQ(texto("SELECT dsServico FROM IteOrcamento WHERE nrOrcamento = 45"), "ARROZ");
    EXPECT_TRUE(escalar("SELECT dsMetragem FROM IteOrcamento WHERE nrOrcamento = 45").isNull());
    EXPECT_EQ(escalar("SELECT nrFatorConversao FROM IteOrcamento WHERE nrOrcamento = 45").toDouble(), 1.0);
    EXPECT_EQ(escalar("SELECT nrQtdReal FROM Produto WHERE cdProduto = 1").toDouble(), 7.5);

    sql("UPDATE Configuracao SET campo_19 = 'RUXT'");
    auto r = novaPrevenda(46, {2});
    r->itens[0]->fatorConversao = 3;
    {
        Transacao t(db());
        TDAOPrevenda::inserirPrevenda(*r, true, false);
        t.commit();
    }
    // Here the unit and the factor 3 are both kept. Stock remains at 10 because the third argument
    // was false.
    EXPECT_EQ(texto("SELECT dsServico FROM IteOrcamento WHERE nrOrcamento = 46"), "FEIJAO");
    EXPECT_EQ(texto("SELECT dsMetragem FROM IteOrcamento WHERE nrOrcamento = 46"), "UN");
    EXPECT_EQ(escalar("SELECT nrFatorConversao FROM IteOrcamento WHERE nrOrcamento = 46").toDouble(), 3.0);
    EXPECT_EQ(escalar("SELECT nrQtdReal FROM Produto WHERE cdProduto = 2").toDouble(), 10.0);

    // The tax number is stored with punctuation while the list holds digits only, and the matching
    // entry comes second, after a comma and a space. The match therefore has to ignore punctuation
    // and surrounding blanks.
    sql("UPDATE Configuracao SET campo_19 = '', dsCGC = '12.345.678/0001-90'");
    ini(ConfiguracaoPrevenda::CnpjTextoServico, "11111111000111, 12345678000190");
    auto c = novaPrevenda(47, {3});
    {
        Transacao t(db());
        TDAOPrevenda::inserirPrevenda(*c, true, false);
        t.commit();
    }
    EXPECT_EQ(texto("SELECT dsMetragem FROM IteOrcamento WHERE nrOrcamento = 47"), "UN");
}

// A pre-sale another workstation is still saving holds nothing yet; once
// committed, its quantity counts here.
TEST_F(BdDAOPrevenda, ReservaDeOutraEstacaoContaDepoisDeGravada)
{
    // A second connection is needed because a transaction sees its own uncommitted rows; only
    // another session can show that they are not counted yet.
    QSqlDatabase outra = outraConexao("outra");
    TPrevenda qualquer;
    {
        Transacao t(outra);
        Consulta(outra)
            .sql("INSERT INTO Orcamento (nrOrcamento, cdPessoa, cdCliente, dsImpresso, nrObjeto) VALUES (95, 50, 60, 'N', 0)")
            .exec();
        Consulta(outra)
            .sql("INSERT INTO IteOrcamento (nrOrcamento, cdIteLcto, cdProduto, nrQtd, vlPreco, vlDesconto, dsSituacao) "
                 "VALUES (95, 1, 1, 8, 1, 1, '')")
            .exec();
        EXPECT_TRUE(TDAOPrevenda::validarQuantidadeSuficienteParaPrevendas(qualquer, 1, 10));
        t.commit();
    }
    // After the commit, 8 of the 10 units are reserved. A request for exactly the remaining 2
    // passes, and 2.5 does not.
    EXPECT_TRUE(TDAOPrevenda::validarQuantidadeSuficienteParaPrevendas(qualquer, 1, 2));
    EXPECT_FALSE(TDAOPrevenda::validarQuantidadeSuficienteParaPrevendas(qualquer, 1, 2.5));
}

// Document 51 holds the same product and must survive, which shows that the delete is limited to
// the given number. The memo row makes the delete reach a third table besides header and lines.
TEST_F(BdDAOPrevenda, ExcluirLevaAsLinhas)
{
    documento(50, "N");
    linha(50, {.linha = 1, .produto = 1});
    sql("INSERT INTO MemoOrcamento (nrOrcamento, dsMemo) VALUES (50, 'NOTA')");
    documento(51, "N");
    linha(51, {.linha = 1, .produto = 1});
    TDAOPrevenda::excluirPrevenda(50);
    EXPECT_EQ(contaLinhas(50), 0);
    EXPECT_FALSE(TDAOPrevenda::existe(50));
    EXPECT_TRUE(TDAOPrevenda::existe(51));
    EXPECT_EQ(contaLinhas(51), 1);
    EXPECT_EQ(contagem("MemoOrcamento"), 0);
}

TEST_F(BdDAOPrevenda, RemoverItemAgeSoNaPrimeiraLinhaDoProduto)
{
    struct Caso {
        double qtd;
        QStringList esperado;
    };
    // The first line holds 2 units. Removing 2 deletes it, removing 1 leaves 1, and asking for 9
    // changes nothing. The second line keeps its 5 in every case.
    const Caso casos[] = {{2, {"2:5"}}, {1, {"1:1", "2:5"}}, {9, {"1:2", "2:5"}}};
    int nr = 60;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.qtd);
        ++nr;
        documento(nr, "N");
        linha(nr, {.linha = 1, .produto = 2, .qtd = 2});
        linha(nr, {.linha = 2, .produto = 2, .qtd = 5});
        TDAOPrevenda::removerItemPrevenda(nr, 2, c.qtd);
        Consulta q(db());
        q.sql("SELECT cdIteLcto, nrQtd FROM IteOrcamento WHERE nrOrcamento = :n ORDER BY cdIteLcto").bind(":n", nr).exec();
        QStringList linhas;
        while (q.next()) linhas << q.texto("cdIteLcto") + ":" + QString::number(q.real("nrQtd"));
        EXPECT_EQ(linhas, c.esperado);
    }
}

// The header discount applies to the sum of the active lines: 2 x 10,00 = 20,00, less 10 % gives
// 18. Counting the cancelled line would give 63.
TEST_F(BdDAOPrevenda, RecalculoIgnoraLinhaCancelada)
{
    documento(70, "N");
    sql("UPDATE Orcamento SET nrDesconto = 10 WHERE nrOrcamento = 70");
    linha(70, {.linha = 1, .produto = 1, .qtd = 2, .liquido = "10,00"});
    linha(70, {.linha = 2, .produto = 2, .qtd = 1, .liquido = "50,00", .situacao = "C"});
    TDAOPrevenda::recalculaValorTotal(70);
    EXPECT_EQ(Moeda::deVariant(escalar("SELECT vlValor FROM Orcamento WHERE nrOrcamento = 70")), Moeda::inteiro(18));
}

TEST_F(BdDAOPrevenda, PerguntasPequenas)
{
    documento(80, "N");
    linha(80, {.linha = 1, .produto = 1, .liquido = "9,00", .bruto = "10,00", .servico = "SERVICO DO ARROZ"});
    linha(80, {.linha = 2, .produto = 2, .qtd = 3, .liquido = "7,50", .bruto = "8,00"});
    sql("UPDATE Orcamento SET dsEmUso = 'S', simplesRemessa = 1, cdProfissional = 70 WHERE nrOrcamento = 80");
    pessoa(70, "DRA ANA", "F", "F");
    sql("INSERT INTO Profissional (cdPessoa) VALUES (70)");
    EXPECT_TRUE(TDAOPrevenda::emUso(80));
    // An unknown document makes emUso throw, whereas getDescontoValor returns zero for the same
    // number.
    EXPECT_EQ(textoDoErro([] { TDAOPrevenda::emUso(81); }), "Pré-venda ou orçamento não encontrado");
    EXPECT_TRUE(TDAOPrevenda::isSimplesRemessa(80));
    // The difference between gross and net is added once per line, without the quantity: 1,00 +
    // 0,50 = 1,50, although the second line has 3 units.
    EXPECT_EQ(TDAOPrevenda::getDescontoValor(80), Moeda::deTexto("1,50"));
    EXPECT_EQ(TDAOPrevenda::getDescontoValor(81), Moeda());
    EXPECT_EQ(TDAOPrevenda::getdsServicoItemPrevenda(80, 1), "SERVICO DO ARROZ");
    EXPECT_EQ(TDAOPrevenda::getdsServicoItemPrevenda(80, 3), "");
    EXPECT_EQ(TDAOPrevenda::getNomeProfissional(80), "DRA ANA");
    TDAOPrevenda::ConfirmaImpressao(80);
    EXPECT_EQ(escalar("SELECT confirmarImpressao FROM Orcamento WHERE nrOrcamento = 80").toInt(), 1);
    // The purchase order is found through the link between document and product. Zero means that
    // no order is linked, and this is what the lookup must return after the removal.
    sql("INSERT INTO LivroPedido (nrLancto, nrOrcamento, cdProduto) VALUES (900, 80, 2)");
    sql("INSERT INTO itePedComp (nrLancto, cdProduto) VALUES (900, 2)");
    EXPECT_EQ(TDAOPrevenda::buscaPedidoDeCompraVinculadoAProduto(80, 2), 900);
    TDAOPrevenda::removerItemDoPedidoDeCompra(80, 2);
    EXPECT_EQ(TDAOPrevenda::buscaPedidoDeCompraVinculadoAProduto(80, 2), 0);
    EXPECT_EQ(contagem("itePedComp"), 0);
}

// Only active lines of open documents reserve stock: 4 + 3 = 7 for product 1. The cancelled line
// and the document marked "S" do not count, so 3 units remain and a request for 4 is refused.
// Product 2 has no reservation and all 10 units are available.
TEST_F(BdDAOPrevenda, EstoqueReservadoPorPrevendasAbertas)
{
    documento(90, "N");
    linha(90, {.linha = 1, .produto = 1, .qtd = 4});
    linha(90, {.linha = 2, .produto = 1, .qtd = 2, .situacao = "C"});
    documento(91, "N");
    linha(91, {.linha = 1, .produto = 1, .qtd = 3});
    documento(92, "S");
    linha(92, {.linha = 1, .produto = 1, .qtd = 5});
    TPrevenda qualquer;
    EXPECT_TRUE(TDAOPrevenda::validarQuantidadeSuficienteParaPrevendas(qualquer, 1, 3));
    EXPECT_FALSE(TDAOPrevenda::validarQuantidadeSuficienteParaPrevendas(qualquer, 1, 4));
    EXPECT_TRUE(TDAOPrevenda::validarQuantidadeSuficienteParaPrevendas(qualquer, 2, 10));
}

// Counts are per sale, not per line. Product 1 appears in three valid sales, V1 to V3; product 2
// shares two of them and product 3 also two, since its repeated line in V3 counts once. Product 4
// is missing because its sales with product 1 are too old or cancelled.
TEST_F(BdDAOPrevenda, ProdutosVendidosJuntoNosUltimosDozeMeses)
{
    // The twelve months are counted back from this fixed clock, so the dates below do not age with
    // the real calendar.
    relogioEm(QDateTime(QDate(2026, 12, 17), QTime(12, 0)));
    produtoVendido(4, "OLEO");
    sql("UPDATE ItePromocao SET dsPromocao = 'S', vlPreco = 7 WHERE cdProduto = 2");
    const auto venda = [this](const QString& doc, const QDate& dia, std::initializer_list<int> produtos,
                              const QString& cancelado = "N") {
        Consulta(db())
            .sql("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dtEmissao, dsCancelado) VALUES (:d, 60, 'F', :e, :c)")
            .bind(":d", doc).bind(":e", dia).bind(":c", cancelado).exec();
        for (int p : produtos)
            Consulta(db())
                .sql("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdProduto, nrQtd, vlUnitario) "
                     "VALUES (:d, 60, 'F', :p, 1, 1)")
                .bind(":d", doc).bind(":p", p).exec();
    };
    venda("V1", QDate(2026, 12, 1), {1, 2, 3});
    venda("V2", QDate(2026, 6, 1), {1, 2});
    venda("V3", QDate(2026, 1, 5), {1, 3, 3});
    venda("V4", QDate(2026, 3, 1), {2, 4});
    venda("V5", QDate(2025, 11, 30), {1, 4});  // older than twelve months
    venda("V6", QDate(2026, 11, 30), {1, 4}, "S");  // cancelled
    const ListaProdutosVendidosJunto l = TDAOPrevenda::getProdutosVendidosJunto(1);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].cdProduto, 2);
    EXPECT_EQ(l[0].descricao, "FEIJAO");
    EXPECT_EQ(l[0].nrVezes_comprados_juntos, 2);
    EXPECT_EQ(l[0].nrVezes_primario, 3);
    EXPECT_NEAR(l[0].frequencia, 2.0 / 3.0, 1e-12);
    // An active promotion replaces the normal price, 7 instead of 10, and leaves the wholesale
    // price at 8.
    EXPECT_EQ(l[0].vlPreco, Moeda::inteiro(7));
    EXPECT_EQ(l[0].vlAtacado, Moeda::inteiro(8));
    EXPECT_EQ(l[1].cdProduto, 3);
    EXPECT_EQ(l[1].nrVezes_comprados_juntos, 2);
    EXPECT_EQ(l[1].vlPreco, Moeda::inteiro(10));
    EXPECT_FALSE(TNEGPrevenda::getProdutosVendidosJunto(0));
    // Only V4 counts for product 4, and its single companion there is product 2.
    EXPECT_EQ(TNEGPrevenda::getProdutosVendidosJunto(4)->size(), 1u);
}

TEST_F(BdDAOPrevenda, UltimasVendasAoClienteMaisNovasPrimeiro)
{
    // An empty cancelled argument is stored as NULL. In SQL a plain "not equal to S" test is not
    // true for NULL and would lose those sales, so they have to be covered.
    const auto venda = [this](const QString& doc, const QDate& dia, const QString& preco, const QString& cancelado) {
        Consulta(db())
            .sql("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dtEmissao, dsCancelado) VALUES (:d, 60, 'E', :e, :c)")
            .bind(":d", doc).bind(":e", dia).bind(":c", cancelado.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : cancelado).exec();
        Consulta(db())
            .sql("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdProduto, nrQtd, vlUnitario) "
                 "VALUES (:d, 60, 'E', 1, 2, :v)")
            .bind(":d", doc).bind(":v", Moeda::deTexto(preco)).exec();
    };
    venda("A", QDate(2026, 1, 1), "1,00", "");
    venda("B", QDate(2026, 3, 1), "3,00", "G");
    venda("C", QDate(2026, 2, 1), "2,00", "");
    venda("D", QDate(2026, 4, 1), "4,00", "S");
    // The limit applies after cancelled sales are dropped and the rest sorted by date. D is the
    // newest but cancelled with "S"; B, marked "G", still counts. That leaves B and C, and A falls
    // outside the limit of 2.
    const ListaVendasDeProduto l = TDAOPrevenda::getUltimasVendasDoProdutoAoCliente(1, 60, 2);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].lancamento, "B");
    EXPECT_EQ(l[0].precoVenda, Moeda::inteiro(3));
    EXPECT_EQ(l[0].dataLancamento, QDate(2026, 3, 1));
    EXPECT_EQ(l[1].lancamento, "C");
    EXPECT_EQ(l[1].quantidadeVendida, 2.0);
    // A limit of zero means no rows, not an unlimited list.
    EXPECT_TRUE(TDAOPrevenda::getUltimasVendasDoProdutoAoCliente(1, 60, 0).empty());
}
