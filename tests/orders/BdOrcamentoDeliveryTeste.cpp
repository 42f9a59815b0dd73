// The order header: its numbers, what each kind of order stores, its
// rewrite and its reading back.
#include "LojaDePedidos.h"
#include "platform/Erros.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

class BdOrcamentoDelivery : public LojaDePedidos {
protected:
    // A column as text: "NULL" for NULL, dates and times as the screens show them.
    QString coluna(const char* tabela, const char* coluna, const QString& nr)
    {
        Consulta q(db());
        q.sql(QStringLiteral("SELECT %1 AS v FROM %2 WHERE nrOrcamento = :nr")
                  .arg(QString::fromLatin1(coluna), QString::fromLatin1(tabela)))
            .bind(QStringLiteral(":nr"), nr.toInt())
            .exec();
        if (!q.next()) return QStringLiteral("SEM LINHA");
        if (q.nulo(QStringLiteral("v"))) return QStringLiteral("NULL");
        const QString c = QString::fromLatin1(coluna);
        if (c.startsWith(u"dt") || c.startsWith(u"hr")) return Datas::dataHora(q.dataHora(QStringLiteral("v")));
        if (c.startsWith(u"vl")) return q.moeda(QStringLiteral("v")).paraSql();
        return q.texto(QStringLiteral("v"));
    }
    QString orcamento(const char* c, const QString& nr) { return coluna("Orcamento", c, nr); }
    void salva(const TOrcamentoDelivery& o)
    {
        Transacao t(db());
        TDaoOrcamentoDelivery::SalvaOrcamento(o);
        t.commit();
    }
    void altera(const TOrcamentoDelivery& o)
    {
        Transacao t(db());
        TDaoOrcamentoDelivery::AlteraOrcamento(o);
        t.commit();
    }
};

// The counter's next number is shown without taking it; the number is taken
// only inside the creating transaction and a rollback gives it back.
TEST_F(BdOrcamentoDelivery, NumeroDoPedidoTomadoNaTransacaoDeCriacao)
{
    EXPECT_EQ(TDaoOrcamentoDelivery::GetProximoNumeroPedido(), 42);
    EXPECT_EQ(TDaoOrcamentoDelivery::GetProximoNumeroPedido(), 42);
    EXPECT_EQ(conta("SELECT nrPedidos FROM Sequencial WHERE cdCodigo = 1"), 41);
    {
        Transacao t(db());
        EXPECT_EQ(gravaNovoPedido(pedido(TipoPedido::Delivery)).first, 42);
    }
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Orcamento"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM MemoOrcamento"), 0);
    EXPECT_EQ(conta("SELECT nrPedidos FROM Sequencial WHERE cdCodigo = 1"), 41);
    EXPECT_EQ(criaPedido(), QStringLiteral("000042"));
    EXPECT_EQ(TDaoOrcamentoDelivery::GetProximoNumeroPedido(), 43);
    // outside a transaction a number could never be given back
    EXPECT_THROW(TDaoOrcamentoDelivery::TomaNumeroPedido(), std::logic_error);
    EXPECT_EQ(conta("SELECT nrPedidos FROM Sequencial WHERE cdCodigo = 1"), 42);

    // no counter row: no number, rather than an order 0
    sql("DELETE FROM Sequencial");
    Transacao t(db());
    try {
        TDaoOrcamentoDelivery::TomaNumeroPedido();
        ADD_FAILURE() << "a number without the counter";
    } catch (const Erro& e) {
        EXPECT_EQ(e.texto(), QString::fromUtf8("A linha de contadores (Sequencial, código 1) não existe no banco de dados."));
    }
}

// The first delivery order of a server date is number 1 of the day whatever
// the day before reached; counter and table orders take no daily number.
TEST_F(BdOrcamentoDelivery, NumeroDoDiaRecomecaACadaDataDoServidor)
{
    sql("INSERT INTO Orcamento (nrOrcamento, dtEmissao, nrOrcamentoDia, tipoPedido) VALUES (7, '2026-12-16', 37, 'D')");
    sql("INSERT INTO Orcamento (nrOrcamento, dtEmissao, nrOrcamentoDia, tipoPedido) VALUES (8, '2026-12-17', NULL, 'B')");
    EXPECT_EQ(TDaoOrcamentoDelivery::GetProximoNumeroDia(), 1);
    const QString primeiro = criaPedido(TipoPedido::Delivery);
    const QString balcao = criaPedido(TipoPedido::Balcao);
    const QString mesa = criaPedido(TipoPedido::Mesa);
    const QString segundo = criaPedido(TipoPedido::Delivery);
    EXPECT_EQ(orcamento("nrOrcamentoDia", primeiro), QStringLiteral("1"));
    EXPECT_EQ(orcamento("nrOrcamentoDia", balcao), QStringLiteral("NULL"));
    EXPECT_EQ(orcamento("nrOrcamentoDia", mesa), QStringLiteral("NULL"));
    EXPECT_EQ(orcamento("nrOrcamentoDia", segundo), QStringLiteral("2"));
    EXPECT_EQ(TDaoOrcamentoDelivery::GetProximoNumeroDia(), 3);

    relogioEm(QDateTime(kHoje.addDays(1), QTime(0, 0, 5)));
    EXPECT_EQ(TDaoOrcamentoDelivery::GetProximoNumeroDia(), 1);
}

// Each kind of order stores its own columns; the others' stay NULL or zero
// whatever the record holds. Every order gets its note row, and a table order
// occupies its table.
TEST_F(BdOrcamentoDelivery, CadaTipoDePedidoGravaSuasColunas)
{
    const struct {
        const QString& tipo;
        const char* mesa;
        const char* garcom;
        const char* dia;
        const char* entregaPrevista;
        const char* entregaFutura;
        const char* taxa;
        const char* tipoEndereco;
        const char* solicitante;
        const char* mesaEmUso;
    } casos[] = {
        {TipoPedido::Balcao, "NULL", "NULL", "NULL", "NULL", "NULL", "0.0000", "0", "JOANA", "0"},
        {TipoPedido::Mesa, "5", "3", "NULL", "NULL", "NULL", "0.0000", "0", "NULL", "1"},
        {TipoPedido::Delivery, "NULL", "NULL", "9", "17/12/2026 20:30:00", "1", "4.0000", "1", "NULL", "0"},
    };
    int n = 100;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo.toStdString());
        sql("UPDATE Mesa SET EmUso = 0");
        TOrcamentoDelivery o = pedido(c.tipo);
        o.nrOrcamento = QString::number(++n);
        o.nrOrcamentoDia = QStringLiteral("9");
        salva(o);
        EXPECT_EQ(orcamento("cdMesa", o.nrOrcamento), c.mesa);
        EXPECT_EQ(orcamento("cdGarcom", o.nrOrcamento), c.garcom);
        EXPECT_EQ(orcamento("nrOrcamentoDia", o.nrOrcamento), c.dia);
        EXPECT_EQ(orcamento("dtEntregaPrevista", o.nrOrcamento), c.entregaPrevista);
        EXPECT_EQ(orcamento("EntregaFutura", o.nrOrcamento), c.entregaFutura);
        EXPECT_EQ(orcamento("vlTaxaEntrega", o.nrOrcamento), c.taxa);
        EXPECT_EQ(orcamento("tipoEndereco", o.nrOrcamento), c.tipoEndereco);
        EXPECT_EQ(orcamento("dsSolicitante", o.nrOrcamento), c.solicitante);
        EXPECT_EQ(conta("SELECT EmUso FROM Mesa WHERE cdMesa = 5"), QString::fromLatin1(c.mesaEmUso).toInt());
        EXPECT_EQ(coluna("MemoOrcamento", "dsMemo", o.nrOrcamento), QString());  // empty text, not NULL
        EXPECT_EQ(coluna("AndamentoPedido", "dsStatus", o.nrOrcamento), QStringLiteral("A"));
        EXPECT_EQ(orcamento("dsLancamento_1", o.nrOrcamento), QStringLiteral("NULL"));
        EXPECT_EQ(orcamento("hrHora", o.nrOrcamento), QStringLiteral("17/12/2026 19:45:12"));
        EXPECT_EQ(orcamento("formaPgto", o.nrOrcamento), QStringLiteral("DI"));
    }
}

// The total is stored rounded to two decimals when the header is written,
// on creation and on rewrite alike.
TEST_F(BdOrcamentoDelivery, TotalDoCabecalhoComDuasCasas)
{
    TOrcamentoDelivery o = pedido(TipoPedido::Delivery);
    o.nrOrcamento = QStringLiteral("000050");
    o.vlValor = Moeda::deTexto(QStringLiteral("10,006"));
    salva(o);
    EXPECT_EQ(TDaoOrcamentoDelivery::GetvlValor(QStringLiteral("50")), Moeda::deTexto(QStringLiteral("10,01")));
    o.vlValor = Moeda::deTexto(QStringLiteral("10,004"));
    altera(o);
    EXPECT_EQ(orcamento("vlValor", o.nrOrcamento), QStringLiteral("10.0000"));
}

// A note, a comanda and a delivery window travel with the order and come
// back with it.
TEST_F(BdOrcamentoDelivery, PedidoLidoDeVoltaComNotaComandaEJanela)
{
    const int janela = escalar(QStringLiteral("INSERT INTO HoraEntrega (hrInicial, hrFinal) VALUES ('19:00:00', "
                                              "'20:00:00') RETURNING id")).toInt();
    TOrcamentoDelivery o = pedido(TipoPedido::Mesa);
    o.memoOrcamento = TMemoOrcamento{QStringLiteral("SEM CEBOLA"), QString()};
    o.comanda = TComanda{QStringLiteral("12"), false, QString()};
    o.horaEntrega = THoraEntrega{janela, QTime(20, 0), QTime(19, 0)};
    o.nrDesconto = 12.5;
    const QString nr = criaPedido(o);
    salvaItem(item(nr, kPizza, "30,00"));
    auto cancelado = item(nr, kRefrigerante, "8,00");
    cancelado.dsSituacao = SituacaoItem::Cancelado;
    salvaItem(cancelado);

    const TOrcamentoDelivery lido = TDaoOrcamentoDelivery::GetOrcamento(nr);
    EXPECT_EQ(lido.nrOrcamento, nr);
    EXPECT_EQ(lido.cdCliente, kCliente);
    EXPECT_EQ(lido.tipoPedido, TipoPedido::Mesa);
    EXPECT_EQ(lido.vlValor, Moeda::inteiro(30));
    EXPECT_EQ(lido.trocoPara, Moeda::inteiro(50));
    EXPECT_EQ(lido.dsFlag, FlagPedido::EmDigitacao);
    EXPECT_EQ(lido.dtEmissao, kHoje);
    EXPECT_EQ(lido.hrHora, QDateTime(kHoje, QTime(19, 45, 12)));
    EXPECT_DOUBLE_EQ(lido.nrDesconto, 12.5);
    EXPECT_EQ(lido.cdMesa, kMesa);
    EXPECT_EQ(lido.cdGarcom, 3);
    EXPECT_EQ(lido.formaPgto, FormaPgto::Dinheiro);
    EXPECT_EQ(lido.dsEmUso, EmUsoPedido::Livre);
    EXPECT_TRUE(lido.dsLancamento_1.isEmpty());
    ASSERT_TRUE(lido.memoOrcamento);
    EXPECT_EQ(lido.memoOrcamento->dsMemo, QStringLiteral("SEM CEBOLA"));
    ASSERT_TRUE(lido.andamentoPedido);
    EXPECT_EQ(lido.andamentoPedido->dsStatus, AndamentoPedido::Aberto);
    EXPECT_EQ(lido.andamentoPedido->dtDataPedido, QDateTime(kHoje, QTime(19, 45, 12)));
    ASSERT_TRUE(lido.comanda);
    EXPECT_EQ(lido.comanda->nrComanda, QStringLiteral("12"));
    EXPECT_FALSE(lido.comanda->finalizada);
    ASSERT_TRUE(lido.horaEntrega);
    EXPECT_EQ(lido.horaEntrega->id, janela);
    EXPECT_EQ(lido.horaEntrega->hrInicial, QTime(19, 0));
    EXPECT_EQ(lido.nrItens, 2);  // the cancelled line counted too
}

// Without a comanda or a delivery window the order has none; a window whose
// row is gone is none either.
TEST_F(BdOrcamentoDelivery, PedidoSemComandaNemJanela)
{
    const QString nr = criaPedido(TipoPedido::Delivery);
    TOrcamentoDelivery lido = TDaoOrcamentoDelivery::GetOrcamento(nr);
    EXPECT_FALSE(lido.comanda);
    EXPECT_FALSE(lido.horaEntrega);
    EXPECT_EQ(lido.nrItens, 0);
    EXPECT_EQ(lido.nrOrcamentoDia, QStringLiteral("1"));
    EXPECT_TRUE(lido.entregaFutura);
    EXPECT_EQ(lido.dtEntregaPrevista, QDateTime(kHoje, QTime(20, 30)));

    sql("UPDATE Orcamento SET idHoraEntrega = 999");
    lido = TDaoOrcamentoDelivery::GetOrcamento(nr);
    EXPECT_FALSE(lido.horaEntrega);
}

// An order that does not exist reads as an empty record under that number.
TEST_F(BdOrcamentoDelivery, PedidoInexistenteLidoVazio)
{
    const TOrcamentoDelivery lido = TDaoOrcamentoDelivery::GetOrcamento(QStringLiteral("000999"));
    EXPECT_EQ(lido.nrOrcamento, QStringLiteral("000999"));
    EXPECT_EQ(lido.cdCliente, 0);
    EXPECT_TRUE(lido.tipoPedido.isEmpty());
    EXPECT_TRUE(lido.vlValor.zero());
    EXPECT_FALSE(lido.dtEmissao.isValid());
    ASSERT_TRUE(lido.memoOrcamento);
    EXPECT_TRUE(lido.memoOrcamento->dsMemo.isEmpty());
    ASSERT_TRUE(lido.andamentoPedido);
    EXPECT_TRUE(lido.andamentoPedido->dsStatus.isEmpty());
    EXPECT_FALSE(lido.comanda);
    EXPECT_FALSE(lido.horaEntrega);
    EXPECT_TRUE(TDaoOrcamentoDelivery::GetvlValor(QStringLiteral("999")).zero());
    EXPECT_TRUE(TDaoOrcamentoDelivery::GetvlServico(QStringLiteral("999")).zero());
    EXPECT_TRUE(TDaoOrcamentoDelivery::GetTipoPedido(QStringLiteral("999")).isEmpty());
    EXPECT_EQ(TDaoOrcamentoDelivery::GetTipoPedido(criaPedido(TipoPedido::Balcao)), TipoPedido::Balcao);
}

// The rewrite: a progress "Z" keeps the stored status; a table order's
// waiter 0 is NULL; the comanda's state and the note follow the record; the
// till-use mark is left alone; the customer is active again.
TEST_F(BdOrcamentoDelivery, AlteracaoDoPedido)
{
    TOrcamentoDelivery o = pedido(TipoPedido::Mesa);
    o.comanda = TComanda{QStringLiteral("12"), false, QString()};
    o.nrOrcamento = criaPedido(o);
    sql("UPDATE Orcamento SET dsEmUso = 'S'");

    o.dsFlag = FlagPedido::Confirmado;
    o.cdGarcom = 0;
    o.memoOrcamento = TMemoOrcamento{QStringLiteral("MESA DO FUNDO"), QString()};
    o.andamentoPedido = TAndamentoPedido{QDateTime(), AndamentoPedido::MantemStatus,
                                         AndamentoPedido::RetiradaPeloCliente, QString(),
                                         QDateTime(kHoje, QTime(21, 5, 0))};
    o.comanda->finalizada = true;
    o.dsEmUso = EmUsoPedido::Livre;
    altera(o);
    EXPECT_EQ(orcamento("dsFlag", o.nrOrcamento), QStringLiteral("C"));
    EXPECT_EQ(orcamento("cdGarcom", o.nrOrcamento), QStringLiteral("NULL"));
    EXPECT_EQ(orcamento("cdMesa", o.nrOrcamento), QStringLiteral("5"));
    EXPECT_EQ(orcamento("dsEmUso", o.nrOrcamento), QStringLiteral("S"));
    EXPECT_EQ(coluna("AndamentoPedido", "dsStatus", o.nrOrcamento), QStringLiteral("A"));
    EXPECT_EQ(coluna("AndamentoPedido", "dsEntregaResidencia", o.nrOrcamento), QStringLiteral("N"));
    EXPECT_EQ(coluna("AndamentoPedido", "dtUltimaAlteracao", o.nrOrcamento), QStringLiteral("17/12/2026 21:05:00"));
    EXPECT_EQ(coluna("MemoOrcamento", "dsMemo", o.nrOrcamento), QStringLiteral("MESA DO FUNDO"));
    EXPECT_EQ(coluna("Comanda", "finalizada", o.nrOrcamento), QStringLiteral("1"));
    EXPECT_EQ(valor("SELECT dsAtivo FROM Pessoa WHERE cdPessoa = 7").toString(), QStringLiteral("S"));

    // any other status is written; a record without a note leaves it
    o.andamentoPedido->dsStatus = AndamentoPedido::EmEntrega;
    o.memoOrcamento.reset();
    o.cdGarcom = 4;
    altera(o);
    EXPECT_EQ(coluna("AndamentoPedido", "dsStatus", o.nrOrcamento), QStringLiteral("E"));
    EXPECT_EQ(coluna("MemoOrcamento", "dsMemo", o.nrOrcamento), QStringLiteral("MESA DO FUNDO"));
    EXPECT_EQ(orcamento("cdGarcom", o.nrOrcamento), QStringLiteral("4"));
}

// A save that fails half-way (here its progress row is refused) raises a
// plain Erro with the database's text, and the caller's rollback leaves
// nothing of the order, its number given back.
TEST_F(BdOrcamentoDelivery, FalhaNaCriacaoNaoDeixaNadaDoPedido)
{
    TOrcamentoDelivery o = pedido(TipoPedido::Mesa);
    o.andamentoPedido->dsStatus = QStringLiteral("AB");
    o.memoOrcamento = TMemoOrcamento{QStringLiteral("NOTA"), QString()};
    {
        Transacao t(db());
        try {
            gravaNovoPedido(o);
            ADD_FAILURE() << "the progress row was taken";
        } catch (const ErroBanco& e) {
            ADD_FAILURE() << "the database's own error class: " << e.what();
        } catch (const Erro& e) {
            EXPECT_TRUE(e.texto().contains(QStringLiteral("dsStatus"), Qt::CaseInsensitive)) << e.what();
        }
    }
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Orcamento"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM MemoOrcamento"), 0);
    EXPECT_EQ(conta("SELECT EmUso FROM Mesa WHERE cdMesa = 5"), 0);
    EXPECT_EQ(conta("SELECT nrPedidos FROM Sequencial WHERE cdCodigo = 1"), 41);
}

// A rewrite refused after the header and the note were written (its
// progress status does not fit) is undone whole by the caller's rollback.
TEST_F(BdOrcamentoDelivery, FalhaNaAlteracaoNaoDeixaMeiaAlteracao)
{
    TOrcamentoDelivery o = pedido(TipoPedido::Delivery);
    o.nrOrcamento = criaPedido(o);
    o.dsFlag = FlagPedido::Confirmado;
    o.vlValor = Moeda::inteiro(99);
    o.memoOrcamento = TMemoOrcamento{QStringLiteral("TROCO PARA 100"), QString()};
    o.andamentoPedido->dsStatus = QStringLiteral("EF");
    {
        Transacao t(db());
        EXPECT_THROW(TDaoOrcamentoDelivery::AlteraOrcamento(o), Erro);
    }
    EXPECT_EQ(orcamento("dsFlag", o.nrOrcamento), QStringLiteral("X"));
    EXPECT_EQ(orcamento("vlValor", o.nrOrcamento), QStringLiteral("30.0000"));
    EXPECT_EQ(coluna("MemoOrcamento", "dsMemo", o.nrOrcamento), QString());
    EXPECT_EQ(coluna("AndamentoPedido", "dsStatus", o.nrOrcamento), QStringLiteral("A"));
    EXPECT_EQ(valor("SELECT dsAtivo FROM Pessoa WHERE cdPessoa = 7").toString(), QStringLiteral("N"));
}

// An order number that is no number reaches no statement.
TEST_F(BdOrcamentoDelivery, NumeroDePedidoInvalidoRecusado)
{
    TOrcamentoDelivery o = pedido(TipoPedido::Balcao);
    o.nrOrcamento = QStringLiteral("12A");
    Transacao t(db());
    EXPECT_THROW(TDaoOrcamentoDelivery::SalvaOrcamento(o), Erro);
    EXPECT_THROW(TDaoOrcamentoDelivery::GetOrcamento(QString()), Erro);
    t.commit();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Orcamento"), 0);
}

TEST_F(BdOrcamentoDelivery, AbrirMesaLiberaAMesa)
{
    criaPedido(TipoPedido::Mesa);
    EXPECT_EQ(conta("SELECT EmUso FROM Mesa WHERE cdMesa = 5"), 1);
    EXPECT_TRUE(TDaoOrcamentoDelivery::AbrirMesa(kMesa));
    EXPECT_EQ(conta("SELECT EmUso FROM Mesa WHERE cdMesa = 5"), 0);
}

TEST_F(BdOrcamentoDelivery, TamanhosDePizza)
{
    sql("INSERT INTO TamanhoPizza (cdTamanhoPizza, dsDescricao, nrFatiaMaxQtd) VALUES (2, 'GRANDE', 3)");
    sql("INSERT INTO IteTamanhoPizza (cdTamanhoPizza, cdProduto, vlTamanhoPreco) VALUES (2, 10, 42.90)");
    EXPECT_EQ(TDaoOrcamentoDelivery::getPrecoTamanho(2, kPizza), Moeda::deTexto(QStringLiteral("42,90")));
    EXPECT_TRUE(TDaoOrcamentoDelivery::getPrecoTamanho(2, kRefrigerante).zero());
    EXPECT_TRUE(TDaoOrcamentoDelivery::getPrecoTamanho(1, kPizza).zero());
    EXPECT_EQ(TDaoOrcamentoDelivery::getQtdFatiasMaxTamanho(2), 3);
    EXPECT_EQ(TDaoOrcamentoDelivery::getQtdFatiasMaxTamanho(1), 0);
}

// The writers and the three amount readers pass a database failure on as a
// plain Erro with the database's text; the other readers let it through.
TEST_F(BdOrcamentoDelivery, FalhaDoBancoPorOperacao)
{
    const QString nr = criaPedido(TipoPedido::Mesa);
    for (const char* t : {"Orcamento", "IteOrcamento", "TamanhoPizza"})
        executa(db(), QStringLiteral("ALTER TABLE %1 RENAME TO %1Antiga").arg(QString::fromLatin1(t)));
    const TOrcamentoDelivery o = pedido(TipoPedido::Delivery);
    const struct {
        const char* nome;
        bool doBanco;
        std::function<void()> operacao;
    } casos[] = {
        {"AlteraOrcamento", false, [&] { TOrcamentoDelivery a = o; a.nrOrcamento = nr; TDaoOrcamentoDelivery::AlteraOrcamento(a); }},
        {"RecalcularOrcamento", false, [&] { TDaoOrcamentoDelivery::RecalcularOrcamento(nr); }},
        {"GetVlDescontoReal", false, [&] { TDaoOrcamentoDelivery::GetVlDescontoReal(nr); }},
        {"GetvlServico", false, [&] { TDaoOrcamentoDelivery::GetvlServico(nr); }},
        {"GetvlValor", false, [&] { TDaoOrcamentoDelivery::GetvlValor(nr); }},
        {"DeletaIteServico", false, [&] { TDaoOrcamentoDelivery::DeletaIteServico(nr); }},
        {"GetOrcamento", true, [&] { TDaoOrcamentoDelivery::GetOrcamento(nr); }},
        {"GetIteOrcamentoDelivery", true, [&] { TDaoOrcamentoDelivery::GetIteOrcamentoDelivery(nr, 1); }},
        {"getQtdFatiasMaxTamanho", true, [&] { TDaoOrcamentoDelivery::getQtdFatiasMaxTamanho(1); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            c.operacao();
            ADD_FAILURE() << "no failure";
        } catch (const ErroBanco& e) {
            EXPECT_TRUE(c.doBanco) << e.what();
        } catch (const Erro& e) {
            EXPECT_FALSE(c.doBanco) << e.what();
            EXPECT_FALSE(e.texto().isEmpty());
        }
    }
}

}  // namespace
