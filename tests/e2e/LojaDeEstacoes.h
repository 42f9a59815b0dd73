#pragma once
#include "EstacaoDaLoja.h"
#include "RegrasDaEstrada.h"
#include "orders/FechaMesaBanco.h"

#include <QMap>
#include <memory>

// The order window's table shop (FechaMesaBanco) served by workstations in
// processes of their own, with orders to settle written straight in: the
// products hold 1000 in stock, tables and comandas as the workstations need
// them. The rows an operation leaves are compared as a picture of the
// database (retrato) before and after it.
class LojaDeEstacoes : public FechaMesaBanco {
protected:
    using Retrato = QMap<QString, double>;

    void SetUp() override
    {
        FechaMesaBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sql("UPDATE Produto SET nrQtdReal = 1000");
        memo(123, "");
    }

    std::unique_ptr<EstacaoDaLoja> estacao(int usuario = 1)
    {
        auto e = std::make_unique<EstacaoDaLoja>(descricao(), kHojeJanela, usuario);
        EXPECT_TRUE(e->pronta());
        return e;
    }

    // A delivery order of ANA MESA out with its courier: two PIZZA CALABRESA
    // at 10,00 and a REFRIGERANTE at 11,00 (the REFRIGERANTE's line first
    // when refrigeranteAntes), the fee 3,00, 34,00 in all.
    void entregaNaRua(int nr, bool refrigeranteAntes = false)
    {
        roda("INSERT INTO Orcamento (nrOrcamento, tipoPedido, dsFlag, dtEmissao, dtEntregaPrevista, dsImpresso, "
             "dsEmUso, cdCliente, cdPessoa, nrOrcamentoDia, vlValor, vlTaxaEntrega) VALUES (:v0, 'D', 'C', "
             "'2025-04-05', '2025-04-05 19:30:00', 'N', 'N', 20, 1, :v0, 34, 3)",
             {nr});
        roda("INSERT INTO AndamentoPedido (nrOrcamento, dsStatus, dsEntregaResidencia, cdMotoboy, hrSaida) "
             "VALUES (:v0, 'E', 'S', 501, '18:40:00')",
             {nr});
        linha({nr, refrigeranteAntes ? 2 : 1, 10, 2, 10});
        linha({nr, refrigeranteAntes ? 1 : 2, 11, 1, 11});
        memo(nr, "");
    }

    // Table t in use with two open comandas: 1 on order nr (two PIZZA
    // CALABRESA at 10,00) and 2 on order nr + 1 (a REFRIGERANTE at 11,00).
    void mesaComComandas(int t, int nr)
    {
        mesa(t, "salao", true);
        pedido({nr, t});
        linha({nr, 1, 10, 2, 10});
        comanda(nr, 1, false);
        pedido({nr + 1, t});
        linha({nr + 1, 1, 11, 1, 11});
        comanda(nr + 1, 2, false);
        roda("UPDATE Orcamento SET vlValor = 20 WHERE nrOrcamento = :v0", {nr});
        roda("UPDATE Orcamento SET vlValor = 11 WHERE nrOrcamento = :v0", {nr + 1});
        for (int n : {nr, nr + 1}) {
            andamento(n, QDateTime(kHojeJanela, QTime(18, 30)), QDateTime(kHojeJanela, QTime(18, 50)));
            memo(n, "");
        }
    }

    // The rules of the road (RegrasDaEstrada) broken now: the tables from 30
    // on are the workstations'; every product started at 1000.
    QStringList regrasQuebradas()
    {
        QSqlDatabase c = outraConexao(QStringLiteral("regras%1").arg(++m_retratos));
        RegrasDaEstrada regras;
        regras.primeiraMesa = 30;
        Consulta q(c);
        q.sql(QStringLiteral("SELECT cdProduto FROM Produto")).exec();
        while (q.next()) regras.estoqueInicial.insert(q.valor(0).toInt(), 1000);
        return regras.quebradas(c);
    }

    // What an operation of the order road writes, read on a connection of
    // its own (the database opens after a workstation died in it): the rows
    // of each table it touches, the orders' settlement, the tables in use,
    // the counters and the stock.
    Retrato retrato()
    {
        QSqlDatabase c = outraConexao(QStringLiteral("retrato%1").arg(++m_retratos));
        Retrato r;
        const char* contagens[] = {
            "Orcamento", "IteOrcamento", "AndamentoPedido", "MemoOrcamento", "Comanda", "Lancto", "IteLcto",
            "Parcela", "Recibo", "IteRecibo", "Caixa", "MovConta", "LogEventos"};
        for (const char* t : contagens)
            r[QString::fromLatin1(t)] =
                Consulta(c).sql(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(t))).execEscalar().toDouble();
        const char* leituras[][2] = {
            {"baixados", "SELECT COUNT(*) FROM Orcamento WHERE dsLancamento_1 IS NOT NULL"},
            {"quitados", "SELECT COUNT(*) FROM Orcamento WHERE dsImpresso <> 'N'"},
            {"andamentoF", "SELECT COUNT(*) FROM AndamentoPedido WHERE dsStatus = 'F'"},
            {"comandasFechadas", "SELECT COUNT(*) FROM Comanda WHERE finalizada = 1"},
            {"mesasEmUso", "SELECT COUNT(*) FROM Mesa WHERE EmUso = 1"},
            {"nrPedidos", "SELECT nrPedidos FROM Sequencial"},
            {"estoque", "SELECT SUM(nrQtdReal) FROM Produto"},
            {"caixa", "SELECT SUM(vlValor) FROM Caixa"}};
        for (const auto& [nome, texto] : leituras)
            r[QString::fromLatin1(nome)] = Consulta(c).sql(QString::fromLatin1(texto)).execEscalar().toDouble();
        if (motor() == Motor::SQLite) {
            EXPECT_EQ(Consulta(c).sql(QStringLiteral("PRAGMA integrity_check")).execEscalar().toString(),
                      QStringLiteral("ok"));
        }
        return r;
    }

    // What changed from one picture to the next, "name +delta", in name
    // order: two operations that wrote alike give the same text.
    static QString variacao(const Retrato& antes, const Retrato& depois)
    {
        QStringList d;
        for (auto it = depois.cbegin(); it != depois.cend(); ++it)
            if (const double v = it.value() - antes.value(it.key()); v != 0)
                d << it.key() + (v > 0 ? QStringLiteral(" +") : QStringLiteral(" ")) + QString::number(v);
        return d.join(QStringLiteral(", "));
    }

private:
    int m_retratos = 0;
};
