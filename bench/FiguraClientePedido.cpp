#include "Figuras.h"

#include "ModuloBench.h"
#include "Reproducao.h"
#include "core/ConfiguracaoSnapshot.h"
#include "core/EstadoLogin.h"
#include "orders/FrmPedidos.h"

#include <QLineEdit>
#include <stdexcept>

namespace Figuras {

namespace {

// A customer's phone as the attendant types it (without the area code): of
// a customer with an address and orders, whom nobody of a lower code shares
// it with (the lookup would show that one).
QString telefoneComPedidos(const QSqlDatabase& db)
{
    Consulta q(db);
    q.sql(QStringLiteral("SELECT T.nmTelefone FROM Telefone T INNER JOIN Endereco E ON E.cdPessoa = T.cdPessoa "
                         "WHERE EXISTS (SELECT 1 FROM Orcamento O WHERE O.cdCliente = T.cdPessoa) "
                         "AND NOT EXISTS (SELECT 1 FROM Telefone D WHERE D.nmTelefone = T.nmTelefone "
                         "AND D.cdPessoa < T.cdPessoa) "
                         "ORDER BY T.cdPessoa DESC LIMIT 1"))
        .exec();
    if (!q.next()) throw std::runtime_error("nenhum cliente com pedidos para a figura do telefone");
    return q.texto(QStringLiteral("nmTelefone")).section(u' ', 1);
}

Resultado saidaDoTelefone(const Contexto& c, bool deCliente)
{
    Resultado r{deCliente ? QStringLiteral("pedidos: telefone de um cliente deixado (com o último pedido)")
                          : QStringLiteral("pedidos: telefone de ninguém deixado (duas buscas)"),
                c.nomeMotor};
    r.tetoMs = deCliente ? 50 : 100;
    ModuloBench m(c.banco);
    // the question of the last order is answered No; anything else shown counts
    int perguntas = 0;
    Mensagem::instalaRespondedor([&](const Mensagem::Exibida& e) {
        if (e.titulo == u"Confirmação") {
            ++perguntas;
            return QMessageBox::No;
        }
        ++m.mensagens;
        return QMessageBox::Ok;
    });
    LimpaEstadoLogin();
    gCodigoUsuario = QStringLiteral("1");
    gCarregarUltimoPedidoDelivery = true;

    // eight digits of nobody: the second search looks for "0000-0000", which
    // no phone of the bench's shop holds
    const QString telefone = deCliente ? telefoneComPedidos(m.modulo.Conexao) : QStringLiteral("000000000");
    TFrmPedidos j;
    j.buscaDados = [](int) {};
    j.show();
    QString achado;
    auto umaSaida = [&] {
        j.EdtCdPessoa->clear();
        j.EdtTelefone->setText(telefone);
        const double ms = Medicao::cronometra([&] { j.EdtTelefoneExit(); });
        achado = j.EdtNome->text();
        return ms;
    };
    const auto instrucoes = Reproducao::grava([&] { umaSaida(); });
    r.medianaMs = Medicao::mediana(c.repeticoes, umaSaida);
    r.pisoMs = Medicao::mediana(c.repeticoes, [&] { return Reproducao::reproduz(m.modulo.Conexao, instrucoes); });
    r.observacao = QStringLiteral("\"%1\": %2; %3 instruções")
                       .arg(telefone, achado.isEmpty() ? QStringLiteral("ninguém") : achado)
                       .arg(instrucoes.size());
    gCarregarUltimoPedidoDelivery = false;
    LimpaEstadoLogin();
    if (deCliente == achado.isEmpty()) throw std::runtime_error("a figura do telefone não achou o que devia");
    if (deCliente && perguntas == 0) throw std::runtime_error("o último pedido não foi oferecido");
    if (m.mensagens) throw std::runtime_error("a saída do telefone mostrou mensagens");
    return r;
}

}  // namespace

Resultado telefoneDeClientePedido(const Contexto& c) { return saidaDoTelefone(c, true); }

Resultado telefoneDeNinguemPedido(const Contexto& c) { return saidaDoTelefone(c, false); }

}  // namespace Figuras
