// Settling a table's single order: the sale, its lines and stock, the order's
// own columns, the audit row and the freeing of the table; what is refused
// before anything is written, and a failure half-way that leaves nothing.
#include "BaixaBanco.h"
#include "fixtures/Respostas.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using Lista = QStringList;

class BdBaixaPedido : public BaixaBanco {
protected:
    // What the settlement leaves in the order's own tables and the stock,
    // to compare before and after a refusal.
    Lista retrato()
    {
        Lista r;
        for (const char* consulta :
             {"SELECT COUNT(*) FROM Lancto", "SELECT COUNT(*) FROM IteLcto", "SELECT COUNT(*) FROM Parcela",
              "SELECT COUNT(*) FROM Caixa", "SELECT COUNT(*) FROM Recibo", "SELECT COUNT(*) FROM IteRecibo",
              "SELECT COUNT(*) FROM MovConta", "SELECT COUNT(*) FROM LogEventos",
              "SELECT dsImpresso, vlValor, dsLancamento_1, cdCliente, vlServico FROM Orcamento ORDER BY nrOrcamento",
              "SELECT dsSituacao FROM IteOrcamento ORDER BY nrOrcamento, cdIteLcto",
              "SELECT dsStatus, hrChegada, dtFinalizacao FROM AndamentoPedido ORDER BY nrOrcamento",
              "SELECT cdProduto, nrQtdReal FROM Produto ORDER BY cdProduto", "SELECT EmUso FROM Mesa"})
            r << linhas(consulta).join(u';');
        return r;
    }
};

// Cash only: the sale document of the payer with the lines at their gross
// prices, the paid instalment, a receipt whose number came from its insert,
// one cash entry carrying it, no card document; the order settled with the
// fee passed in, its progress finished at the workstation's time, the stock
// lowered, the audit row, and the table freed.
TEST_F(BdBaixaPedido, DinheiroGravaVendaParcelaReciboECaixa)
{
    const TResultadoBaixa r = baixa(dados());

    EXPECT_EQ(r.numeroRecibo, QStringLiteral("3"));
    EXPECT_EQ(linhas("SELECT dsLancamento, cdPessoa, dsStatus, cdTipo, dsUF, vlAcrescimo, dtEmissao, Dt_Efefiva_E_S, "
                     "nrParcelas, vlValor, vlDesconto, dsflag, vlFrete, cdConvenio, CDTIPOCARTAO, cdComissao FROM Lancto"),
              Lista{"000123|8|F|6|SE|0|2026-01-10|2026-01-10|1|50|0|1|0|NULL|NULL|3"});
    EXPECT_EQ(linhas("SELECT cdIteLcto, cdProduto, dsLancamento, cdPessoa, dsStatus, vlUnitario, nrQtd, nrNumeroItem, "
                     "nrValorDesconto, vlUnitario_Bruto FROM IteLcto ORDER BY nrNumeroItem"),
              (Lista{"1|7|000123|8|F|30|1|1|0|30", "2|3|000123|8|F|10|2|2|0|10"}));
    EXPECT_EQ(linhas("SELECT dsLancamento, cdPessoa, dsStatus, nrParcelas, dsDocumento, vlValor, dtVencimento, "
                     "vlAmortizado, dtPagamento, vlAcrescimo, vlDesconto, dsObservacao FROM Parcela"),
              Lista{"000123|7|F|1|000123-1/1|50|2026-01-10|50|2026-01-10|0|0|NULL"});
    EXPECT_EQ(linhas("SELECT idRecibo, cdPessoa, dtEmissao, cdPessoa_1, vlValor FROM Recibo WHERE idRecibo > 2"),
              Lista{"3|7|2026-01-10|8|50"});
    EXPECT_EQ(linhas("SELECT nrRecibo, dsLancamento, dsDocumento, vlpagamento, dtEmissao_Doc, dtVencimento_Doc, "
                     "vlValorParcela, vlAcrescimo, vlDesconto FROM IteRecibo"),
              Lista{"3|000123|000123-1/1|50|2026-01-10|2026-01-10|50|0|0"});
    EXPECT_EQ(linhas("SELECT dsLancamento, cdPessoa, dtEfetiva, dsStatus, cdPessoa_1, dtData, nrRecibo, vlValor, "
                     "dsDeb_Cred, dsExtenso, dsCaixa, cdTurno, cd_Caixa, dsFlag FROM Caixa"),
              Lista{"000123|7|2026-01-10 08:00:00|F|3|2026-01-10|3|50|C|Dinheiro|Venda de Produtos|2|1|F"});
    EXPECT_EQ(conta("SELECT COUNT(*) FROM MovConta"), 0);

    EXPECT_EQ(linhas("SELECT dsImpresso, vlValor, dtEntrega, dsLancamento_1, cdCliente, vlServico FROM Orcamento"),
              Lista{"S|50|2026-01-10|000123|8|5"});
    EXPECT_EQ(linhas("SELECT dsStatus, hrChegada, dtFinalizacao FROM AndamentoPedido"),
              Lista{"F|21:35:40|2025-04-05 21:35:40"});
    EXPECT_EQ(linhas("SELECT cdProduto, nrQtdReal FROM Produto ORDER BY cdProduto"),
              (Lista{"3|8", "5|10", "7|9", "21|10", "22|10"}));
    // the audit's document text is cut to its column, as every writer of it
    EXPECT_EQ(linhas("SELECT dsEvento, dtEvento, hrEvento, dsLancamento, dsDocumento, vlValor, cdUsuario, cdOpcao "
                     "FROM LogEventos"),
              Lista{"Pedido finalizado no delivery|2026-01-10 00:00:00|08:00:00|000123|Vesk Vizeruv|0|3|8"});
    EXPECT_EQ(linhas("SELECT EmUso FROM Mesa"), Lista{"0"});
    EXPECT_EQ(r.mesa.texto, QStringLiteral("Mesa finalizada com sucesso!"));
    EXPECT_EQ(r.mesa.icone, Mensagem::Icone::Informacao);
}

// A line cancelled in the panel is marked cancelled on the order and sold
// with no sale line and no stock; the sale's value still counts it (all the
// order's lines at net prices) and its discount is that less the amount
// settled. The other lines keep their grid numbers.
TEST_F(BdBaixaPedido, LinhaCanceladaNoPainelFicaForaDaVendaEDoEstoque)
{
    linha(123, 3, kSuco, 1, "4.5", "5");
    TDadosBaixa d = dados();
    d.linhas.append({kSuco, 1, m("5"), 3, false});
    d.linhas[0].cancelada = true;
    d.valor = m("25");
    d.pagamento = dinheiro("25");
    baixa(d);

    EXPECT_EQ(linhas("SELECT cdIteLcto, dsSituacao FROM IteOrcamento ORDER BY cdIteLcto"), (Lista{"1|C", "2|", "3|"}));
    EXPECT_EQ(linhas("SELECT cdIteLcto, cdProduto, vlUnitario, vlUnitario_Bruto, nrNumeroItem FROM IteLcto "
                     "ORDER BY nrNumeroItem"),
              (Lista{"2|3|10|10|2", "3|5|5|5|3"}));
    EXPECT_EQ(linhas("SELECT vlValor, vlDesconto FROM Lancto"), Lista{"54.5|29.5"});
    EXPECT_EQ(linhas("SELECT vlValor FROM Orcamento"), Lista{"25"});
    EXPECT_EQ(linhas("SELECT cdProduto, nrQtdReal FROM Produto WHERE cdProduto IN (3, 5, 7) ORDER BY cdProduto"),
              (Lista{"3|8", "5|9", "7|10"}));
}

// With the settlement lowering components (configuration "2"), a composed
// product lowers its own stock and each component's by the quantity sold
// times its share; with any other value, only its own.
TEST_F(BdBaixaPedido, ComponentesBaixamSoComConfiguracaoDois)
{
    for (const char* configuracao : {"2", "1"}) {
        SCOPED_TRACE(configuracao);
        sql("DELETE FROM Lancto");
        sql("DELETE FROM IteLcto");
        sql("UPDATE Orcamento SET dsImpresso = 'N'");
        sql("UPDATE Produto SET nrQtdReal = 10");
        gCampo_31 = configuracao;
        TDadosBaixa d = dados();
        d.linhas[0].nrQtd = 3;
        baixa(d);
        const bool componentes = QByteArray(configuracao) == "2";
        EXPECT_EQ(linhas("SELECT cdProduto, nrQtdReal FROM Produto ORDER BY cdProduto"),
                  (Lista{"3|8", "5|10", "7|7", componentes ? "21|9.25" : "21|10", componentes ? "22|4" : "22|10"}));
    }
}

// Each decrease is the stock less the quantity rounded to three decimals,
// the same on both engines; a stock never counted stays uncounted.
TEST_F(BdBaixaPedido, EstoqueArredondadoATresCasas)
{
    sql("UPDATE Produto SET nrQtdReal = NULL WHERE cdProduto = 3");
    linha(123, 3, kSuco, 1.23456, "0", "0");
    TDadosBaixa d = dados();
    d.linhas.append({kSuco, 1.23456, Moeda(), 3, false});
    baixa(d);
    EXPECT_EQ(linhas("SELECT cdProduto, nrQtdReal FROM Produto WHERE cdProduto IN (3, 5) ORDER BY cdProduto"),
              (Lista{"3|NULL", "5|8.765"}));
    EXPECT_EQ(linhas("SELECT nrQtd FROM IteLcto WHERE cdProduto = 5"), Lista{"1.23456"});
}

// The stock rows are updated in product-code order, components among them,
// whatever the grid's order; the sale lines keep the grid's.
TEST_F(BdBaixaPedido, EstoqueAtualizadoEmOrdemDeProduto)
{
    gCampo_31 = "2";
    linha(123, 3, kSuco, 1, "5", "5");
    TDadosBaixa d = dados();
    d.linhas.append({kSuco, 1, m("5"), 3, false});
    d.valor = m("55");
    d.pagamento = dinheiro("55");
    QList<int> produtos;
    Consulta::defineObservador([&](const Consulta::Executada& e) {
        if (!e.sql.startsWith(QStringLiteral("UPDATE Produto"))) return;
        for (const auto& [nome, valor] : e.valores)
            if (nome == u":cdProduto") produtos << valor.toInt();
    });
    baixa(d);
    Consulta::defineObservador({});
    EXPECT_EQ(produtos, (QList<int>{3, 5, 7, 21, 22}));
    EXPECT_EQ(linhas("SELECT cdProduto FROM IteLcto ORDER BY nrNumeroItem"), (Lista{"7", "3", "5"}));
}

// Codes that are no whole number, eight cards, an order open at the cash or
// settled already, or gone: refused with their message, nothing written.
TEST_F(BdBaixaPedido, RecusasNaoGravamNada)
{
    const Lista antes = retrato();
    const struct {
        const char* caso;
        std::function<void(TDadosBaixa&)> ajusta;
        const char* preparo;
        const char* mensagem;
    } casos[] = {
        {"pagador com letras", [](TDadosBaixa& d) { d.cdPagador = QStringLiteral("abc"); }, nullptr,
         "Código do cliente inválido!"},
        {"pagador vazio", [](TDadosBaixa& d) { d.cdPagador.clear(); }, nullptr, "Código do cliente inválido!"},
        {"cliente fracionado", [](TDadosBaixa& d) { d.cdCliente = QStringLiteral("7.5"); }, nullptr,
         "Código do cliente inválido!"},
        {"oito cartões",
         [](TDadosBaixa& d) {
             d.pagamento = TPagamentoPedido();
             for (int i = 0; i < 8; ++i) comCartoes(d.pagamento, {cartao(60 + i, {"6.25"})});
         },
         nullptr, "Máximo de 7 cartões por venda!"},
        {"em uso no caixa", [](TDadosBaixa&) {}, "UPDATE Orcamento SET dsEmUso = 'S'",
         "Esse lançamento está em uso no caixa."},
        {"em uso e quitado", [](TDadosBaixa&) {}, "UPDATE Orcamento SET dsEmUso = 'S', dsImpresso = 'S'",
         "Esse lançamento está em uso no caixa."},
        {"já quitado", [](TDadosBaixa&) {}, "UPDATE Orcamento SET dsImpresso = 'S'",
         "Esse lançamento já foi consumado no caixa."},
        {"pedido apagado", [](TDadosBaixa&) {}, "DELETE FROM Orcamento", "O pedido 123 não existe mais."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TDadosBaixa d = dados();
        c.ajusta(d);
        Transacao t(db());
        if (c.preparo) sql(c.preparo);  // undone with the refusal's rollback
        try {
            TBaixaPedido::confirma(db(), d);
            ADD_FAILURE() << "a baixa não foi recusada";
        } catch (const Erro& e) {
            EXPECT_EQ(e.texto(), QString::fromUtf8(c.mensagem));
        }
        t.rollback();
        EXPECT_EQ(retrato(), antes);
    }
}

// Seven cards are taken: the first as the sale's own instalments, the other
// six as card documents.
TEST_F(BdBaixaPedido, SeteCartoesAceitos)
{
    TDadosBaixa d = dados();
    d.pagamento = dinheiro("8");
    for (int i = 0; i < 7; ++i) comCartoes(d.pagamento, {cartao(60 + i, {"6"})});
    baixa(d);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Lancto WHERE dsStatus = 'B'"), 6);
    EXPECT_EQ(linhas("SELECT SUM(vlValor) FROM Caixa"), Lista{"50"});
}

// A statement that fails half-way (the cash entry refused) reaches the
// caller, whose rollback leaves nothing of the settlement.
TEST_F(BdBaixaPedido, FalhaNoMeioDesfazTudo)
{
    const Lista antes = retrato();
    Transacao t(db());
    if (motor() == Motor::PostgreSQL) {
        executa(db(), QStringLiteral("CREATE FUNCTION recusa_caixa() RETURNS trigger AS $$ BEGIN "
                                     "RAISE EXCEPTION 'caixa fechado'; END $$ LANGUAGE plpgsql"));
        executa(db(), QStringLiteral("CREATE TRIGGER recusa_caixa BEFORE INSERT ON Caixa FOR EACH ROW "
                                     "EXECUTE FUNCTION recusa_caixa()"));
    } else {
        executa(db(), QStringLiteral("CREATE TRIGGER recusa_caixa BEFORE INSERT ON Caixa "
                                     "BEGIN SELECT RAISE(ABORT, 'caixa fechado'); END"));
    }
    try {
        TBaixaPedido::confirma(db(), dados());
        ADD_FAILURE() << "a baixa não falhou";
    } catch (const Erro& e) {
        EXPECT_TRUE(e.texto().contains(QStringLiteral("caixa fechado"))) << e.what();
    }
    t.rollback();
    EXPECT_EQ(retrato(), antes);
}

// Freeing the table: nothing outside table mode; a missing table code and a
// table not in use are only reported; a failure of its statements (refused
// here) is reported and leaves the settlement committed, on PostgreSQL too,
// where the failed statement would otherwise abort the transaction.
TEST_F(BdBaixaPedido, FinalizaMesaInformaSemDesfazerABaixa)
{
    const struct {
        const char* caso;
        std::function<void(TDadosBaixa&)> ajusta;
        bool recusaMesa;
        const char* texto;
        Mensagem::Icone icone;
        const char* emUso;
    } casos[] = {
        {"fora do modo mesa", [](TDadosBaixa& d) { d.modoMesa = false; }, false, "", Mensagem::Icone::Nenhum, "1"},
        {"sem mesa", [](TDadosBaixa& d) { d.cdMesa.clear(); }, false, "Selecione uma mesa!", Mensagem::Icone::Aviso,
         "1"},
        {"mesa livre", [](TDadosBaixa& d) { d.cdMesa = QStringLiteral("9"); }, false, "A mesa não está ocupada!",
         Mensagem::Icone::Aviso, "1"},
        {"falha ao liberar", [](TDadosBaixa&) {}, true, "Erro ao finalizar mesa!", Mensagem::Icone::Erro, "1"},
    };
    sql("INSERT INTO Mesa (cdMesa, dsMesa, EmUso) VALUES (9, 'SALAO', 0)");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        sql("DELETE FROM Lancto");
        sql("DELETE FROM IteLcto");
        sql("UPDATE Orcamento SET dsImpresso = 'N'");
        if (c.recusaMesa) {
            if (motor() == Motor::PostgreSQL) {
                executa(db(), QStringLiteral("CREATE FUNCTION recusa_mesa() RETURNS trigger AS $$ BEGIN "
                                             "RAISE EXCEPTION 'mesa travada'; END $$ LANGUAGE plpgsql"));
                executa(db(), QStringLiteral("CREATE TRIGGER recusa_mesa BEFORE UPDATE ON Mesa FOR EACH ROW "
                                             "EXECUTE FUNCTION recusa_mesa()"));
            } else {
                executa(db(), QStringLiteral("CREATE TRIGGER recusa_mesa BEFORE UPDATE ON Mesa "
                                             "BEGIN SELECT RAISE(ABORT, 'mesa travada'); END"));
            }
        }
        TDadosBaixa d = dados();
        c.ajusta(d);
        const TResultadoBaixa r = baixa(d);
        EXPECT_EQ(r.mesa.texto, QString::fromUtf8(c.texto));
        EXPECT_EQ(r.mesa.icone, c.icone);
        EXPECT_EQ(linhas("SELECT EmUso FROM Mesa WHERE cdMesa = 5"), Lista{QString::fromLatin1(c.emUso)});
        EXPECT_EQ(linhas("SELECT dsStatus, dtFinalizacao FROM AndamentoPedido"), Lista{"F|NULL"});
        EXPECT_EQ(linhas("SELECT dsStatus, vlValor FROM Lancto"), Lista{"F|50"});
        EXPECT_EQ(linhas("SELECT dsImpresso FROM Orcamento"), Lista{"S"});
    }
}

// The caller shows the table's outcome after its commit, in the box its
// kind calls for.
TEST_F(BdBaixaPedido, AvisoDaMesaMostradoComSeuTitulo)
{
    RespostasMensagem mensagens;
    TAvisoMesa{}.mostra();
    TAvisoMesa{QStringLiteral("Selecione uma mesa!"), Mensagem::Icone::Aviso}.mostra();
    TAvisoMesa{QStringLiteral("Mesa finalizada com sucesso!"), Mensagem::Icone::Informacao}.mostra();
    TAvisoMesa{QStringLiteral("Erro ao finalizar mesa!"), Mensagem::Icone::Erro}.mostra();
    Lista vistas;
    for (const auto& m : mensagens.exibidas) vistas << m.titulo + u'|' + m.texto;
    EXPECT_EQ(vistas, (Lista{QStringLiteral("Atenção|Selecione uma mesa!"),
                             QStringLiteral("Informação|Mesa finalizada com sucesso!"),
                             QStringLiteral("Erro|Erro ao finalizar mesa!")}));
}

}  // namespace
