#include "Figuras.h"

#include "ModuloBench.h"
#include "Reproducao.h"
#include "orders/FrmControleEntregas.h"
#include "platform/ModeloConsulta.h"
#include "platform/Transacao.h"

#include <QTimer>
#include <stdexcept>

namespace Figuras {

namespace {

// Today's delivery orders the figure adds, numbered above every order of the
// history and below the open counter orders' figure; each of a customer of
// the shop with a phone and a main address (one in fifty has none: the
// customer codes 1001 + 50 i all have one).
constexpr int kPrimeiroControleEntregas = 995001;
constexpr int kPedidosControleEntregas = 400;
constexpr int kAtualizacoesControleEntregas = 200;  // enough runs for a 99th percentile

void executaNoControleEntregas(const QSqlDatabase& db, const QString& sql)
{
    Consulta(db)
        .sql(sql)
        .bind(QStringLiteral(":de"), kPrimeiroControleEntregas)
        .bind(QStringLiteral(":ate"), kPrimeiroControleEntregas + kPedidosControleEntregas - 1)
        .exec();
}

// The shop is kept between runs: an earlier run's orders go first. A third
// of the orders open, a third out with a courier, a third delivered, taken
// over the last hours.
void criaPedidosDoDia(const QSqlDatabase& db)
{
    Transacao t(db);
    executaNoControleEntregas(db, QStringLiteral("DELETE FROM AndamentoPedido WHERE nrOrcamento BETWEEN :de AND :ate"));
    executaNoControleEntregas(db, QStringLiteral("DELETE FROM Orcamento WHERE nrOrcamento BETWEEN :de AND :ate"));
    const QDateTime agora = QDateTime::currentDateTime();
    const QDateTime entrega(agora.date(), QTime(23, 0));
    for (int i = 0; i < kPedidosControleEntregas; ++i) {
        const int nr = kPrimeiroControleEntregas + i;
        Consulta(db)
            .sql(QStringLiteral("INSERT INTO Orcamento (nrOrcamento, tipoPedido, cdPessoa, cdCliente, dsFlag, "
                                "dsImpresso, dsEmUso, vlValor, nrDesconto, nrOrcamentoDia, dtEmissao, "
                                "dtEntregaPrevista, tipoEndereco) "
                                "VALUES (:n, 'D', 901, :c, 'C', 'N', 'N', :v, 0, :d, :hoje, :entrega, 0)"))
            .bind(QStringLiteral(":n"), nr)
            .bind(QStringLiteral(":c"), 1001 + 50 * i)
            .bind(QStringLiteral(":v"), 20 + i % 50)
            .bind(QStringLiteral(":d"), i + 1)
            .bind(QStringLiteral(":hoje"), agora.date())
            .bind(QStringLiteral(":entrega"), entrega)
            .exec();
        const bool saiu = i % 3 != 0;
        Consulta(db)
            .sql(QStringLiteral("INSERT INTO AndamentoPedido (nrOrcamento, dsStatus, dtDataPedido, dtUltimaAlteracao, "
                                "dsEntregaResidencia, cdMotoboy, hrSaida) "
                                "VALUES (:n, :st, :abertura, :abertura, 'S', :m, :s)"))
            .bind(QStringLiteral(":n"), nr)
            .bind(QStringLiteral(":st"), i % 3 == 0 ? "A" : i % 3 == 1 ? "E" : "F")
            .bind(QStringLiteral(":abertura"), agora.addSecs(-30 * i))
            .bind(QStringLiteral(":m"), saiu ? QVariant(951 + i % 5) : QVariant(QMetaType::fromType<int>()))
            .bind(QStringLiteral(":s"), saiu ? QVariant(agora.addSecs(-20 * i).time().toString(QStringLiteral("hh:mm:ss")))
                                             : QVariant(QMetaType::fromType<QString>()))
            .exec();
    }
    t.commit();
}

}  // namespace

QList<Resultado> controleEntregas(const Contexto& c)
{
    const QString figura = QStringLiteral("controle de entregas: atualização da lista com 400 pedidos do dia");
    Resultado p99{figura, c.nomeMotor};
    Resultado mediana{figura, c.nomeMotor};
    ModuloBench m(c.banco);
    criaPedidosDoDia(m.modulo.Conexao);

    TFrmControleEntregas j;
    j.Timer1->stop();
    j.show();
    const int instrucoes = Reproducao::medeEmTurnos(
        m.modulo.Conexao, kAtualizacoesControleEntregas,
        [&] { return Medicao::cronometra([&] { j.AtualizaLista(); }); }, p99, mediana);
    const int listados = j.AdoQryConsulta() ? j.AdoQryConsulta()->rowCount() : 0;
    p99.observacao = QStringLiteral("%1 atualizações; %2 pedidos listados; %3 instruções")
                         .arg(kAtualizacoesControleEntregas)
                         .arg(listados)
                         .arg(instrucoes);
    mediana.observacao = p99.observacao;
    if (listados < kPedidosControleEntregas) throw std::runtime_error("a lista do controle de entregas veio incompleta");
    if (m.mensagens) throw std::runtime_error("o controle de entregas mostrou mensagens");
    return {p99, mediana};
}

}  // namespace Figuras
