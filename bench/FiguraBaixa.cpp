#include "Figuras.h"

#include "Reproducao.h"
#include "core/ConfiguracaoSnapshot.h"
#include "core/DataModulo.h"
#include "core/EstadoLogin.h"
#include "core/RelogioServidor.h"
#include "orders/BaixaPedido.h"
#include "platform/Consulta.h"
#include "platform/Transacao.h"

namespace Figuras {

namespace {

// The table order the figure settles, out of the way of the shop's numbers
// and of the other figures' table.
constexpr int kPedidoDaBaixa = 990001;
constexpr int kMesaDaBaixa = 990;
constexpr int kLinhasDaBaixa = 20;
constexpr int kBaixasMedidas = 200;  // enough runs for a 99th percentile
constexpr int kClienteDaBaixa = 1001;
constexpr int kOperadoraDaBaixa = 1002;  // the card company, a person of the shop
constexpr int kAtendenteDaBaixa = 901;
const QString kDocumentoDaBaixa = QStringLiteral("990001");

void executaNaBaixa(const QSqlDatabase& db, const char* sql)
{
    Consulta(db)
        .sql(QString::fromLatin1(sql))
        .bind(QStringLiteral(":d"), kDocumentoDaBaixa)
        .bind(QStringLiteral(":n"), kPedidoDaBaixa)
        .bind(QStringLiteral(":m"), kMesaDaBaixa)
        .bind(QStringLiteral(":c"), kClienteDaBaixa)
        .bind(QStringLiteral(":a"), kAtendenteDaBaixa)
        .bind(QStringLiteral(":u"), kLinhasDaBaixa)
        .exec();
}

// A table in use with an order of twenty lines (products 1 to 20, 10,00
// each), confirmed and not settled, its progress row out. The shop is kept
// between runs: an earlier run's order and table go first.
void criaPedidoDaBaixa(const QSqlDatabase& db)
{
    Transacao t(db);
    for (const char* sql :
         {"DELETE FROM IteOrcamento WHERE nrOrcamento = :n", "DELETE FROM AndamentoPedido WHERE nrOrcamento = :n",
          "DELETE FROM Orcamento WHERE nrOrcamento = :n", "DELETE FROM Mesa WHERE cdMesa = :m"})
        executaNaBaixa(db, sql);
    executaNaBaixa(db, "INSERT INTO Mesa (cdMesa, dsMesa, EmUso) VALUES (:m, 'MESA DA BAIXA', 1)");
    executaNaBaixa(db, "INSERT INTO Orcamento (nrOrcamento, tipoPedido, cdMesa, cdPessoa, cdCliente, dsFlag, "
                       "dsImpresso, dsEmUso, vlValor) VALUES (:n, 'M', :m, :a, :c, 'C', 'N', 'N', 200)");
    executaNaBaixa(db, "INSERT INTO AndamentoPedido (nrOrcamento, dsStatus) VALUES (:n, 'E')");
    for (int i = 1; i <= kLinhasDaBaixa; ++i)
        Consulta(db)
            .sql(QStringLiteral("INSERT INTO IteOrcamento (nrOrcamento, cdIteLcto, cdProduto, nrQtd, vlPreco, "
                                "vlDesconto, dsSituacao) VALUES (:n, :i, :i, 1, 10, 10, '')"))
            .bind(QStringLiteral(":n"), kPedidoDaBaixa)
            .bind(QStringLiteral(":i"), i)
            .exec();
    t.commit();
}

// The order open again with nothing of its last settlement left, the table
// in use and the stock back at 1000, so that every run does the same work
// (untimed, before each run of ours and of the floor).
void desfazBaixa(const QSqlDatabase& db)
{
    Transacao t(db);
    for (const char* sql :
         {"DELETE FROM Recibo WHERE idRecibo IN (SELECT nrRecibo FROM IteRecibo WHERE dsLancamento = :d)",
          "DELETE FROM IteRecibo WHERE dsLancamento = :d", "DELETE FROM Lancto WHERE dsLancamento = :d",
          "DELETE FROM IteLcto WHERE dsLancamento = :d", "DELETE FROM Parcela WHERE dsLancamento = :d",
          "DELETE FROM Caixa WHERE dsLancamento = :d", "DELETE FROM MovConta WHERE dsCheque = :d",
          "DELETE FROM LogEventos WHERE dsLancamento = :d",
          "UPDATE Orcamento SET dsImpresso = 'N', cdCliente = :c WHERE nrOrcamento = :n",
          "UPDATE AndamentoPedido SET dsStatus = 'E', hrChegada = NULL, dtFinalizacao = NULL WHERE nrOrcamento = :n",
          "UPDATE Mesa SET EmUso = 1 WHERE cdMesa = :m", "UPDATE Produto SET nrQtdReal = 1000 WHERE cdProduto <= :u"})
        executaNaBaixa(db, sql);
    t.commit();
}

// The panel over that order: 100,00 in cash, a card of 60,00 in three
// instalments and 40,00 by transfer to an account.
TDadosBaixa dadosDaBaixa()
{
    TDadosBaixa d;
    d.nrOrcamento = kDocumentoDaBaixa;
    d.cdMesa = QString::number(kMesaDaBaixa);
    d.modoMesa = true;
    d.nrLancamento = kDocumentoDaBaixa;
    d.cdPagador = QString::number(kClienteDaBaixa);
    d.cdCliente = QString::number(kClienteDaBaixa);
    d.valor = Moeda::inteiro(200);
    for (int i = 1; i <= kLinhasDaBaixa; ++i) d.linhas.append({i, 1, Moeda::inteiro(10), i, false});
    TPagamentoPedido& p = d.pagamento;
    p.dinheiro = p.recebido = Moeda::inteiro(100);
    p.transferencia = Moeda::inteiro(40);
    p.transferencias = {{Moeda::inteiro(40), QStringLiteral("12345-6")}};
    TPagamentoPedido::Cartao c;
    c.codigo = kOperadoraDaBaixa;
    c.tipoTransacao = QStringLiteral("11");
    c.codigoTipoCartao = 4;
    c.numeroParcelas = 3;
    for (int k = 1; k <= 3; ++k)
        c.parcelas.append({Moeda::inteiro(20), Moeda::inteiro(1), QDate::currentDate().addMonths(k), QString()});
    c.valor = Moeda::inteiro(60);
    p.cartao = c.valor;
    p.cartoes = {c};
    p.valor = d.valor;
    return d;
}

}  // namespace

QList<Resultado> baixaPedidoMesa(const Contexto& c)
{
    TDModulo modulo;
    DModulo = &modulo;
    modulo.conecta(c.banco);
    const QSqlDatabase& db = modulo.Conexao;
    LimpaEstadoLogin();
    LimpaConfiguracaoSnapshot();
    gCodigoUsuario = "1";
    gTurno = "1";
    gDsUf = "SP";
    RelogioServidor::leDataSistema();  // the start-up's reading of the business date
    criaPedidoDaBaixa(db);

    const TDadosBaixa dados = dadosDaBaixa();
    const auto baixa = [&] {
        return Medicao::cronometra([&] {
            Transacao t(db);
            TBaixaPedido::confirma(db, dados);
            t.commit();
        });
    };
    desfazBaixa(db);
    const QList<Consulta::Executada> instrucoes = Reproducao::grava([&] { baixa(); });
    // the lines and the stock run through one statement each, prepared once
    const auto piso = [&] { return Reproducao::reproduz(db, instrucoes, -1, Reproducao::Repeticao::MantemPreparo); };
    // both warmed, then taken in turns so that a slow moment of the machine
    // falls on both alike
    QList<double> nossas, pisos;
    for (int i = -1; i < kBaixasMedidas; ++i) {
        desfazBaixa(db);
        const double nossa = baixa();
        desfazBaixa(db);
        const double doPiso = piso();
        if (i < 0) continue;
        nossas << nossa;
        pisos << doPiso;
    }
    desfazBaixa(db);
    LimpaEstadoLogin();
    LimpaConfiguracaoSnapshot();
    RelogioServidor::esqueceDataSistema();
    DModulo = nullptr;

    const QString figura = QStringLiteral("baixa de mesa, 20 itens, 3 formas de pagamento");
    Resultado mediana = Medicao::linha(figura, c.nomeMotor, nossas, pisos);
    mediana.razaoMaxima = 2;
    mediana.observacao = QStringLiteral("%1 baixas, %2 instruções").arg(kBaixasMedidas).arg(instrucoes.size());
    Resultado p99 = Medicao::linha(figura, c.nomeMotor, nossas, pisos, 99);
    p99.tetoMs = 50;
    return {mediana, p99};
}

}  // namespace Figuras
