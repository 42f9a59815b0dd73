/*
 * Measures how long the order window takes to show a busy table once its number is typed. One
 * transaction writes the table and its order, then the window opens in table mode and the number
 * is set in its field again and again. Reproducao::medeEmTurnos fills two results from those runs,
 * the 99th percentile and the median. The order must be stored before the first run, and what the
 * window shows after the last one decides whether the figure stands.
 */
#include "Figuras.h"

#include "ModuloBench.h"
#include "Reproducao.h"
#include "core/EstadoLogin.h"
#include "orders/FrmPedidos.h"
#include "platform/Transacao.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableWidget>
#include <stdexcept>

namespace Figuras {

namespace {

// The table the figure types, out of the way of the shop's tables and of
// the other figures', with an open order above every number of the history.
constexpr int kPedidoDaCarga = 995001;
constexpr int kMesaDaCarga = 995;
// Also the range of product codes used, 1 to 30, and the base of the side items' codes, so a
// change moves both. The figure's title and the order's value of 300 are written out by hand and
// must follow.
constexpr int kLinhasDaCarga = 30;
constexpr int kAcompanhamentosDaCarga = 10;
constexpr int kCargasMedidas = 200;  // enough runs for a 99th percentile
constexpr int kClienteDaCarga = 1001;
constexpr int kGarcomDaCarga = 904;

// Binds all four names whatever the statement uses: the deletes name just :n or :m. A statement
// with a further placeholder needs its own Consulta, as the progress row has for its two dates.
void executaNaCarga(const QSqlDatabase& db, const char* sql)
{
    Consulta(db)
        .sql(QString::fromLatin1(sql))
        .bind(QStringLiteral(":n"), kPedidoDaCarga)
        .bind(QStringLiteral(":m"), kMesaDaCarga)
        .bind(QStringLiteral(":c"), kClienteDaCarga)
        .bind(QStringLiteral(":g"), kGarcomDaCarga)
        .exec();
}

// Table 995 in use, its order of 30 lines (products 1 to 30) with a side
// item on each of the first ten, a note and a progress row. The shop is kept
// between runs: an earlier run's order and table go first.
void criaPedidoDaCarga(const QSqlDatabase& db)
{
    Transacao t(db);
    // Rows that carry the order number go before the order, and the order before the table it
    // names, so no statement leaves a row pointing at something already gone.
    for (const char* sql :
         {"DELETE FROM IteAcompanhamento WHERE nrOrcamento = :n", "DELETE FROM IteOrcamento WHERE nrOrcamento = :n",
          "DELETE FROM MemoOrcamento WHERE nrOrcamento = :n", "DELETE FROM AndamentoPedido WHERE nrOrcamento = :n",
          "DELETE FROM Orcamento WHERE nrOrcamento = :n", "DELETE FROM Mesa WHERE cdMesa = :m"})
        executaNaCarga(db, sql);
    executaNaCarga(db, "INSERT INTO Mesa (cdMesa, dsMesa, EmUso) VALUES (:m, 'MESA DA CARGA', 1)");
    // The value 300 is the 30 lines at 10 each. The waiter's code fills both cdPessoa and
    // cdGarcom.
    executaNaCarga(db, "INSERT INTO Orcamento (nrOrcamento, tipoPedido, cdMesa, cdPessoa, cdCliente, cdGarcom, dsFlag, "
                       "dsImpresso, dsEmUso, vlValor, nrDesconto, nrOrcamentoDia, formaPgto) "
                       "VALUES (:n, 'M', :m, :g, :c, :g, 'X', 'N', 'N', 300, 0, 1, 'DI')");
    executaNaCarga(db, "INSERT INTO MemoOrcamento (nrOrcamento, dsMemo) VALUES (:n, 'PERTO DA JANELA')");
    Consulta(db)
        .sql(QStringLiteral("INSERT INTO AndamentoPedido (nrOrcamento, dsStatus, dtDataPedido, dtUltimaAlteracao) "
                            "VALUES (:n, 'E', :abertura, :ultima)"))
        .bind(QStringLiteral(":n"), kPedidoDaCarga)
        .bind(QStringLiteral(":abertura"), QDateTime::currentDateTime().addSecs(-3600))
        .bind(QStringLiteral(":ultima"), QDateTime::currentDateTime().addSecs(-600))
        .exec();
    for (int i = 1; i <= kLinhasDaCarga; ++i) {
        Consulta(db)
            .sql(QStringLiteral("INSERT INTO IteOrcamento (nrOrcamento, cdIteLcto, cdProduto, nrQtd, vlPreco, "
                                "vlDesconto, dsSituacao, observacao, impresso, cdGarcom) "
                                "VALUES (:n, :i, :p, 1, 10, 10, '', 'SEM CEBOLA', 1, :g)"))
            .bind(QStringLiteral(":n"), kPedidoDaCarga)
            .bind(QStringLiteral(":i"), i)
            .bind(QStringLiteral(":p"), i)
            .bind(QStringLiteral(":g"), kGarcomDaCarga)
            .exec();
        if (i > kAcompanhamentosDaCarga) continue;
        Consulta(db)
            .sql(QStringLiteral("INSERT INTO IteAcompanhamento (nrOrcamento, cdProduto, cdIteLcto, cdProdAcomp, "
                                "nrQtd, vlValor, observacao) VALUES (:n, :p, :i, :a, 1, 2, 'GELADO')"))
            .bind(QStringLiteral(":n"), kPedidoDaCarga)
            .bind(QStringLiteral(":p"), i)
            .bind(QStringLiteral(":i"), i)
            .bind(QStringLiteral(":a"), kLinhasDaCarga + i)
            .exec();
    }
    t.commit();
}

}  // namespace

QList<Resultado> cargaMesa(const Contexto& c)
{
    const QString figura = QStringLiteral("pedidos: mesa digitada, pedido de 30 linhas e 10 acompanhamentos");
    Resultado p99{figura, c.nomeMotor};
    Resultado mediana{figura, c.nomeMotor};
    ModuloBench m(c.banco);
    criaPedidoDaCarga(m.modulo.Conexao);
    // Cleared before the user is set, so nothing of an earlier figure's login reaches the window.
    // It is cleared again ahead of the final checks, so that their exceptions leave no login
    // behind.
    LimpaEstadoLogin();
    gCodigoUsuario = QStringLiteral("1");

    TFrmPedidos j;
    j.show();
    j.AtivaModo(TFrmPedidos::OpcaoMesa);
    const QString mesa = QString::number(kMesaDaCarga);
    const auto umaCarga = [&] {
        {
            // Setting a text the field already holds emits no change signal, so the field is
            // emptied first. The blocker keeps the window from reacting to that, and its scope
            // ends before the timed setText, which must be heard.
            const QSignalBlocker semCarga(j.EdtCdMesa);
            j.EdtCdMesa->clear();
        }
        return Medicao::cronometra([&] { j.EdtCdMesa->setText(mesa); });
    };
    const int instrucoes = Reproducao::medeEmTurnos(m.modulo.Conexao, kCargasMedidas, umaCarga, p99, mediana);
    p99.observacao = QStringLiteral("%1 cargas; %2 linhas na grade, itens %3; %4 instruções")
                         .arg(kCargasMedidas)
                         .arg(j.SgDados->rowCount() - 1)
                         .arg(j.EdtVlItens->text())
                         .arg(instrucoes);
    mediana.observacao = p99.observacao;
    // A full load gives 41 rows: the heading, 30 lines and 10 side items. The order number is
    // compared in the form the window displays.
    const bool carregada = j.SgDados->rowCount() == kLinhasDaCarga + kAcompanhamentosDaCarga + 1
                           && j.EdtLancamento->text() == TFrmPedidos::numeroPedidoNaTela(kPedidoDaCarga);
    LimpaEstadoLogin();
    if (!carregada) throw std::runtime_error("a mesa da carga não mostrou seu pedido");
    if (m.mensagens) throw std::runtime_error("a carga da mesa mostrou mensagens");
    return {p99, mediana};
}

}  // namespace Figuras
