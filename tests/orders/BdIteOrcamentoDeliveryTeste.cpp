// Order lines: their numbers and chosen ingredients, the service fee, the
// recalculated total, side items and the line reader.
#include "LojaDePedidos.h"
#include "fixtures/IngredientesBanco.h"
#include "platform/Erros.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

class BdIteOrcamentoDelivery : public LojaDePedidos {
protected:
    void SetUp() override
    {
        LojaDePedidos::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const int grupo = IngredientesBanco::grupo(db(), QStringLiteral("PIZZA"));
        calabresa = {QStringLiteral("CALABRESA"), IngredientesBanco::ingrediente(db(), QStringLiteral("CALABRESA"), grupo), grupo};
        cebola = {QStringLiteral("CEBOLA"), IngredientesBanco::ingrediente(db(), QStringLiteral("CEBOLA"), grupo), grupo};
        gelo = {QStringLiteral("GELO"), IngredientesBanco::ingrediente(db(), QStringLiteral("GELO"), grupo), grupo};
    }
    // "produto:ingrediente" of each chosen ingredient stored for the line, in code order.
    QStringList ingredientes(const QString& nr, int cdIteLcto)
    {
        Consulta q(db());
        q.sql(QStringLiteral("SELECT cdProduto, cdIngrediente FROM IngredientesSelecionados "
                             "WHERE nrOrcamento = :nr AND cdIteLcto = :ite ORDER BY cdIngrediente"))
            .bind(QStringLiteral(":nr"), nr.toInt())
            .bind(QStringLiteral(":ite"), cdIteLcto)
            .exec();
        QStringList l;
        while (q.next()) l << q.texto(QStringLiteral("cdProduto")) + u':' + q.texto(QStringLiteral("cdIngrediente"));
        return l;
    }
    static QString par(int produto, const TIngrediente& i) { return QStringLiteral("%1:%2").arg(produto).arg(i.cdIngrediente); }
    Moeda moedaDe(const QString& sql, const QString& nr, int ite = 0)
    {
        Consulta q(db());
        q.sql(sql).bind(QStringLiteral(":nr"), nr.toInt());
        if (sql.contains(QStringLiteral(":ite"))) q.bind(QStringLiteral(":ite"), ite);
        return Moeda::deVariant(q.execEscalar());
    }
    Moeda total(const QString& nr) { return moedaDe(QStringLiteral("SELECT vlValor FROM Orcamento WHERE nrOrcamento = :nr"), nr); }
    Moeda precoLiquido(const QString& nr, int ite)
    {
        return moedaDe(QStringLiteral("SELECT vlPreco FROM IteOrcamento WHERE nrOrcamento = :nr AND cdIteLcto = :ite"), nr, ite);
    }
    void emTransacao(const std::function<void()>& f)
    {
        Transacao t(db());
        f();
        t.commit();
    }
    static Moeda m(const char* texto) { return Moeda::deTexto(QString::fromLatin1(texto)); }

    TIngrediente calabresa, cebola, gelo;
};

// Lines are numbered from the order's greatest number, whatever the record
// says; the chosen ingredients go under the number given, and leave with
// their line, so the next line that takes a deleted number again carries
// only its own.
TEST_F(BdIteOrcamentoDelivery, NumeracaoDasLinhasEIngredientesEscolhidos)
{
    const QString nr = criaPedido();
    TIteOrcamentoDelivery pizza = item(nr, kPizza, "30,00");
    pizza.cdIteLcto = 77;
    EXPECT_EQ(salvaItem(pizza), 1);
    EXPECT_EQ(salvaItem(pizza), 2);
    pizza.listaIngredientesSelecionados = {calabresa, cebola};
    EXPECT_EQ(salvaItem(pizza), 3);
    EXPECT_EQ(ingredientes(nr, 3), (QStringList{par(kPizza, calabresa), par(kPizza, cebola)}));

    // a line of another product under that number deletes nothing
    emTransacao([&] { TDaoOrcamentoDelivery::CancelaIteOrcamento(nr, kRefrigerante, 3); });
    EXPECT_EQ(conta("SELECT COUNT(*) FROM IteOrcamento"), 3);
    EXPECT_EQ(ingredientes(nr, 3).size(), 2);

    emTransacao([&] { TDaoOrcamentoDelivery::CancelaIteOrcamento(nr, kPizza, 3); });
    EXPECT_TRUE(ingredientes(nr, 3).isEmpty());
    TIteOrcamentoDelivery refrigerante = item(nr, kRefrigerante, "8,00");
    refrigerante.listaIngredientesSelecionados = {gelo};
    EXPECT_EQ(salvaItem(refrigerante), 3);
    EXPECT_EQ(ingredientes(nr, 3), QStringList{par(kRefrigerante, gelo)});
    EXPECT_EQ(conta("SELECT cdProduto FROM IteOrcamento WHERE cdIteLcto = 3"), kRefrigerante);
    // another order numbers its own lines
    EXPECT_EQ(salvaItem(item(criaPedido(), kPizza, "30,00")), 1);
}

// What a line stores: the note cut to its column, no packaging as NULL, the
// columns this program leaves empty as NULL, an active line as empty text.
TEST_F(BdIteOrcamentoDelivery, ColunasDaLinha)
{
    const QString nr = criaPedido();
    const int embalagem =
        escalar(QStringLiteral("INSERT INTO tipoEmbalagem (dsTipoEmbalagem) VALUES ('CAIXA') RETURNING cdTipoEmbalagem")).toInt();
    TIteOrcamentoDelivery i = item(nr, kPizza, "30,00", 0.5);
    i.observacao = QStringLiteral("BEM PASSADA ").repeated(25).left(250);
    i.cdTipoEmbalagem = 0;
    salvaItem(i);
    i.observacao = QString();
    i.cdTipoEmbalagem = embalagem;
    i.impresso = true;
    salvaItem(i);

    Consulta q(db());
    q.sql(QStringLiteral("SELECT cdIteLcto, observacao, cdTipoEmbalagem, dsServico, dsMetragem, dsCFOP, dsSituacao, "
                         "impresso, nrQtd FROM IteOrcamento ORDER BY cdIteLcto"))
        .exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.texto(QStringLiteral("observacao")), QStringLiteral("BEM PASSADA ").repeated(25).left(200));
    EXPECT_TRUE(q.nulo(QStringLiteral("cdTipoEmbalagem")));
    for (const char* c : {"dsServico", "dsMetragem", "dsCFOP"}) EXPECT_TRUE(q.nulo(QString::fromLatin1(c))) << c;
    EXPECT_FALSE(q.nulo(QStringLiteral("dsSituacao")));
    EXPECT_TRUE(q.texto(QStringLiteral("dsSituacao")).isEmpty());
    EXPECT_FALSE(q.bit(QStringLiteral("impresso")));
    EXPECT_DOUBLE_EQ(q.real(QStringLiteral("nrQtd")), 0.5);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.inteiro(QStringLiteral("cdTipoEmbalagem")), embalagem);
    EXPECT_FALSE(q.nulo(QStringLiteral("observacao")));
    EXPECT_TRUE(q.bit(QStringLiteral("impresso")));
}

// The service-fee line sets the order's fee to its price and adds it to the
// total.
TEST_F(BdIteOrcamentoDelivery, LinhaDeServicoAtualizaTaxaETotal)
{
    const QString nr = criaPedido(TipoPedido::Mesa);
    EXPECT_EQ(salvaItem(item(nr, kServico, "3,00"), true), 1);
    EXPECT_EQ(TDaoOrcamentoDelivery::GetvlServico(nr), m("3,00"));
    EXPECT_EQ(TDaoOrcamentoDelivery::GetvlValor(nr), m("33,00"));
}

// Without a fee line the stored fee still leaves the total; with one, the
// line goes and the others stay.
TEST_F(BdIteOrcamentoDelivery, RetiradaDoServico)
{
    const QString nr = criaPedido(TipoPedido::Mesa);
    sql("UPDATE Orcamento SET vlServico = 3, vlValor = 33");
    bool tirou = true;
    emTransacao([&] { tirou = TDaoOrcamentoDelivery::DeletaIteServico(nr); });
    EXPECT_FALSE(tirou);
    EXPECT_EQ(TDaoOrcamentoDelivery::GetvlValor(nr), m("30,00"));
    EXPECT_TRUE(TDaoOrcamentoDelivery::GetvlServico(nr).zero());

    salvaItem(item(nr, kPizza, "30,00"));
    salvaItem(item(nr, kServico, "3,00"), true);
    emTransacao([&] { tirou = TDaoOrcamentoDelivery::DeletaIteServico(nr); });
    EXPECT_TRUE(tirou);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM IteOrcamento"), 1);
    EXPECT_EQ(conta("SELECT cdProduto FROM IteOrcamento"), kPizza);
    EXPECT_EQ(TDaoOrcamentoDelivery::GetvlValor(nr), m("30,00"));
}

// The recalculated total keeps its four decimals; cancelled lines and lines
// of no state are left out of it, the delivery fee is not discounted, and
// every line's net price follows the percentage, the cancelled ones' too.
TEST_F(BdIteOrcamentoDelivery, RecalculoDoPedido)
{
    const QString balcao = criaPedido(TipoPedido::Balcao);
    salvaItem(item(balcao, kPizza, "33,33"));
    sql("UPDATE Orcamento SET nrDesconto = 10");
    emTransacao([&] { TDaoOrcamentoDelivery::RecalcularOrcamento(balcao); });
    EXPECT_EQ(total(balcao), m("29,997"));
    EXPECT_EQ(precoLiquido(balcao, 1), m("29,997"));
    // a net price missing, as older programs left it, is written even where
    // it comes to 0
    sql("UPDATE IteOrcamento SET vlDesconto = 0, vlPreco = NULL");
    emTransacao([&] { TDaoOrcamentoDelivery::RecalcularOrcamento(balcao); });
    EXPECT_FALSE(valor("SELECT vlPreco FROM IteOrcamento").isNull());
    sql("UPDATE IteOrcamento SET vlDesconto = 33.33");
    emTransacao([&] { TDaoOrcamentoDelivery::RecalcularOrcamento(balcao); });
    EXPECT_EQ(precoLiquido(balcao, 1), m("29,997"));

    const QString delivery = criaPedido(TipoPedido::Delivery);  // fee 4,00
    salvaItem(item(delivery, kPizza, "10,00", 2));
    TIteOrcamentoDelivery cancelado = item(delivery, kRefrigerante, "5,00");
    cancelado.dsSituacao = SituacaoItem::Cancelado;
    salvaItem(cancelado);
    salvaItem(item(delivery, kRefrigerante, "7,00"));
    sql(QStringLiteral("UPDATE IteOrcamento SET dsSituacao = NULL WHERE nrOrcamento = %1 AND cdIteLcto = 3").arg(delivery.toInt()));
    sql(QStringLiteral("UPDATE Orcamento SET nrDesconto = 10 WHERE nrOrcamento = %1").arg(delivery.toInt()));
    emTransacao([&] { TDaoOrcamentoDelivery::RecalcularOrcamento(delivery); });
    EXPECT_EQ(total(delivery), m("22,00"));  // 20,00 + 4,00 - 2,00
    EXPECT_EQ(precoLiquido(delivery, 1), m("9,00"));
    EXPECT_EQ(precoLiquido(delivery, 2), m("4,50"));
    EXPECT_EQ(precoLiquido(delivery, 3), m("6,30"));
    EXPECT_EQ(TDaoOrcamentoDelivery::GetVlDescontoReal(delivery), m("2,00"));
    EXPECT_EQ(TDaoOrcamentoDelivery::GetVlDescontoReal(balcao), m("3,333"));

    // no line that counts: the delivery fee alone
    const QString semLinhas = criaPedido(TipoPedido::Delivery);
    emTransacao([&] { TDaoOrcamentoDelivery::RecalcularOrcamento(semLinhas); });
    EXPECT_EQ(total(semLinhas), m("4,00"));
    sql("UPDATE IteOrcamento SET dsSituacao = 'C'");
    emTransacao([&] { TDaoOrcamentoDelivery::RecalcularOrcamento(delivery); });
    EXPECT_EQ(total(delivery), m("4,00"));
}

// A table order's discount lowers its service-fee line too.
TEST_F(BdIteOrcamentoDelivery, DescontoDaMesaAlcancaALinhaDeServico)
{
    const QString nr = criaPedido(TipoPedido::Mesa);
    salvaItem(item(nr, kPizza, "50,00"));
    salvaItem(item(nr, kServico, "5,00"), true);
    sql("UPDATE Orcamento SET nrDesconto = 10");
    emTransacao([&] { TDaoOrcamentoDelivery::RecalcularOrcamento(nr); });
    EXPECT_EQ(precoLiquido(nr, 2), m("4,50"));
    EXPECT_EQ(total(nr), m("49,50"));
}

TEST_F(BdIteOrcamentoDelivery, PesoDaLinhaPesada)
{
    const QString nr = criaPedido();
    salvaItem(item(nr, kPizza, "30,00"));
    salvaItem(item(nr, kRefrigerante, "8,00"));
    emTransacao([&] { TDaoOrcamentoDelivery::AtualizaPesoIteOrcamento(nr, kPizza, 1, 0.35, m("45,90")); });
    Consulta q(db());
    q.sql(QStringLiteral("SELECT nrQtd, vlPreco, vlDesconto FROM IteOrcamento ORDER BY cdIteLcto")).exec();
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.real(QStringLiteral("nrQtd")), 0.35);
    EXPECT_EQ(q.moeda(QStringLiteral("vlPreco")), m("45,90"));
    EXPECT_EQ(q.moeda(QStringLiteral("vlDesconto")), m("45,90"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.moeda(QStringLiteral("vlPreco")), m("8,00"));
}

// The line reader gives both prices as the gross one, an unprinted line for
// NULL, and nothing for a line whose product row is gone.
TEST_F(BdIteOrcamentoDelivery, LinhaLidaDeVolta)
{
    const QString nr = criaPedido();
    TIteOrcamentoDelivery i = item(nr, kPizza, "12,00", 2);
    i.vlPreco = m("10,80");
    i.observacao = QStringLiteral("SEM AZEITONA");
    i.listaIngredientesSelecionados = {cebola};
    salvaItem(i);
    sql("UPDATE IteOrcamento SET impresso = NULL");

    const auto lida = TDaoOrcamentoDelivery::GetIteOrcamentoDelivery(nr, 1);
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->cdIteLcto, 1);
    EXPECT_EQ(lida->nrOrcamento.toInt(), nr.toInt());
    EXPECT_EQ(lida->cdProduto, kPizza);
    EXPECT_DOUBLE_EQ(lida->nrQtd, 2);
    EXPECT_EQ(lida->vlDesconto, m("12,00"));
    EXPECT_EQ(lida->vlPreco, m("12,00"));
    EXPECT_FALSE(lida->impresso);
    EXPECT_EQ(lida->observacao, QStringLiteral("SEM AZEITONA"));
    EXPECT_EQ(lida->cdTipoEmbalagem, 0);
    EXPECT_TRUE(lida->listaIngredientesSelecionados.isEmpty());

    EXPECT_FALSE(TDaoOrcamentoDelivery::GetIteOrcamentoDelivery(nr, 2));
    sql("DELETE FROM Produto WHERE cdProduto = 10");
    EXPECT_FALSE(TDaoOrcamentoDelivery::GetIteOrcamentoDelivery(nr, 1));
}

// Side items: the note cut to its column; a line's are all deleted with it,
// or one kind of them alone.
TEST_F(BdIteOrcamentoDelivery, AcompanhamentosDaLinha)
{
    const QString nr = criaPedido();
    const auto acompanhamento = [&](int linha, int produto, const QString& obs) {
        TIteAcompanhamento a;
        a.nrOrcamento = nr;
        a.cdIteLcto = linha;
        a.cdProduto = kPizza;
        a.cdProdAcomp = produto;
        a.nrQtd = 2;
        a.vlValor = m("1,50");
        a.observacao = obs;
        emTransacao([&] { TDaoOrcamentoDelivery::SalvaIteAcompanhamento(a); });
    };
    acompanhamento(1, kRefrigerante, QStringLiteral("x").repeated(250));
    acompanhamento(1, kServico, QString());
    acompanhamento(2, kRefrigerante, QStringLiteral("OUTRA LINHA"));
    EXPECT_EQ(valor("SELECT observacao FROM IteAcompanhamento WHERE cdIteLcto = 1 AND cdProdAcomp = 11").toString(),
              QStringLiteral("x").repeated(200));
    EXPECT_EQ(conta("SELECT nrQtd FROM IteAcompanhamento WHERE cdIteLcto = 2"), 2);
    EXPECT_EQ(Moeda::deVariant(valor("SELECT vlValor FROM IteAcompanhamento WHERE cdIteLcto = 2")), m("1,50"));

    emTransacao([&] { TDaoOrcamentoDelivery::DeletaIteAcompanhamento(nr, kServico, 1); });
    EXPECT_EQ(conta("SELECT COUNT(*) FROM IteAcompanhamento WHERE cdIteLcto = 1"), 1);
    emTransacao([&] { TDaoOrcamentoDelivery::CancelaIteAcompanhamento(nr, kRefrigerante, 1); });  // not the main product
    EXPECT_EQ(conta("SELECT COUNT(*) FROM IteAcompanhamento WHERE cdIteLcto = 1"), 1);
    emTransacao([&] { TDaoOrcamentoDelivery::CancelaIteAcompanhamento(nr, kPizza, 1); });
    EXPECT_EQ(conta("SELECT COUNT(*) FROM IteAcompanhamento WHERE cdIteLcto = 1"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM IteAcompanhamento WHERE cdIteLcto = 2"), 1);
}

// A line whose ingredient is refused fails whole with the database's text as
// a plain Erro; the caller's rollback leaves neither the line nor the fee.
TEST_F(BdIteOrcamentoDelivery, FalhaAoGravarLinhaNaoDeixaNada)
{
    const QString nr = criaPedido(TipoPedido::Mesa);
    TIteOrcamentoDelivery servico = item(nr, kServico, "3,00");
    servico.listaIngredientesSelecionados = {cebola, TIngrediente{QStringLiteral("INEXISTENTE"), 999, 0}};
    {
        Transacao t(db());
        try {
            TDaoOrcamentoDelivery::SalvaIteOrcamento(servico, true);
            ADD_FAILURE() << "an ingredient that does not exist was taken";
        } catch (const ErroBanco& e) {
            ADD_FAILURE() << "the database's own error class: " << e.what();
        } catch (const Erro& e) {
            EXPECT_FALSE(e.texto().isEmpty());
        }
    }
    EXPECT_EQ(conta("SELECT COUNT(*) FROM IteOrcamento"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM IngredientesSelecionados"), 0);
    EXPECT_TRUE(TDaoOrcamentoDelivery::GetvlServico(nr).zero());
    // outside a transaction no line number can be taken safely
    EXPECT_THROW(TDaoOrcamentoDelivery::SalvaIteOrcamento(item(nr, kPizza, "1,00"), false), std::logic_error);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM IteOrcamento"), 0);
}

}  // namespace
