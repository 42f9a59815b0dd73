#include "Figuras.h"

#include "app/core/DataModulo.h"
#include "domain/FrmBuscaCliente.h"
#include "domain/FrmBuscaPessoa.h"
#include "platform/Consulta.h"
#include "platform/Mensagens.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QSqlRecord>
#include <memory>

namespace Figuras {

namespace {

// What the dialog ran, replayed as a bare driver user would: prepare, bind,
// run, read every column of every row.
double replay(const QSqlDatabase& db, const QList<Consulta::Executada>& instrucoes)
{
    QElapsedTimer t;
    t.start();
    for (const Consulta::Executada& e : instrucoes) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.prepare(e.sql)) throw std::runtime_error("preparo: " + e.sql.toStdString());
        for (const auto& [nome, valor] : e.valores) q.bindValue(nome, valor);
        if (!q.exec()) throw std::runtime_error("execução: " + e.sql.toStdString());
        const int colunas = q.record().count();
        while (q.next())
            for (int i = 0; i < colunas; ++i) (void)q.value(i);
    }
    return double(t.nsecsElapsed()) / 1e6;
}

// Runs f once under the statement observer and answers what it ran.
QList<Consulta::Executada> instrucoesDe(const std::function<void()>& f)
{
    QList<Consulta::Executada> r;
    Consulta::defineObservador([&](const Consulta::Executada& e) { r.append(e); });
    f();
    Consulta::defineObservador({});
    return r;
}

struct Modulo {
    explicit Modulo(const DescricaoConexao& banco)
    {
        DModulo = &modulo;
        modulo.conecta(banco);
        Mensagem::instalaRespondedor([this](const Mensagem::Exibida&) {
            ++mensagens;
            return QMessageBox::Ok;
        });
    }
    ~Modulo()
    {
        Mensagem::removeRespondedor();
        DModulo = nullptr;
    }
    TDModulo modulo;
    int mensagens = 0;  // a database error in a list shows one
};

}  // namespace

Resultado buscaTelefone(const Contexto& c)
{
    Resultado r{QStringLiteral("busca de pessoa: telefone \"3456\" digitado"), c.nomeMotor};
    r.razaoMaxima = 1.5;
    r.tetoMs = 100;
    Modulo m(c.banco);

    std::unique_ptr<TPessoa> escolhida;
    TFormBuscaPessoa d(nullptr, {tpCliente}, QString(), escolhida, false, QString(), 1);
    d.show();
    d.Telefone1->trigger();
    auto umaBusca = [&] {
        {
            const QSignalBlocker semConsulta(d.EdtConsulta);
            d.EdtConsulta->clear();
        }
        return Medicao::cronometra([&] { d.EdtConsulta->setText(QStringLiteral("3456")); });
    };
    const auto instrucoes = instrucoesDe([&] { umaBusca(); });
    r.medianaMs = Medicao::mediana(c.repeticoes, umaBusca);
    r.pisoMs = Medicao::mediana(c.repeticoes, [&] { return replay(m.modulo.Conexao, instrucoes); });
    r.observacao = QStringLiteral("%1; %2 instruções").arg(d.LblListados->text()).arg(instrucoes.size());
    if (m.mensagens) throw std::runtime_error("a busca por telefone mostrou mensagens");
    return r;
}

Resultado buscaClientes(const Contexto& c)
{
    Resultado r{QStringLiteral("busca de cliente: aberta em \"%\" até as primeiras linhas"), c.nomeMotor};
    // the goal is the attendant's wait alone; the floor is shown for comparison
    r.tetoMs = 200;
    Modulo m(c.banco);

    QString listados;
    auto umaAbertura = [&] {
        std::unique_ptr<TCliente> escolhido;
        TFormBuscaCliente d(nullptr, false, escolhido);
        const double ms = Medicao::cronometra([&] { d.show(); });
        if (d.AdoQryConsulta->rowCount() == 0) throw std::runtime_error("a busca de clientes abriu vazia");
        listados = d.LblListados->text();
        return ms;
    };
    const auto instrucoes = instrucoesDe([&] { umaAbertura(); });
    r.medianaMs = Medicao::mediana(c.repeticoes, umaAbertura);
    r.pisoMs = Medicao::mediana(c.repeticoes, [&] { return replay(m.modulo.Conexao, instrucoes); });
    r.observacao = QStringLiteral("%1; %2 instruções").arg(listados).arg(instrucoes.size());
    if (m.mensagens) throw std::runtime_error("a busca de clientes mostrou mensagens");
    return r;
}

}  // namespace Figuras
