/*
 * Times three screens through their real windows: a person search by telephone, the opening of the
 * customer search and a refresh of the deliveries list. A figure opens ModuloBench first, records
 * the statements one run executes, takes the median of further runs, then the median of those
 * statements replayed raw on the same connection as its floor. The recording has to come before
 * the replay that feeds on it, and it also warms the window up for the timed runs. Messages shown
 * on the way make the figure throw instead of returning numbers.
 */
#include "Figuras.h"

#include "ModuloBench.h"
#include "DadosBench.h"
#include "Reproducao.h"
#include "domain/FrmBuscaCliente.h"
#include "domain/FrmBuscaPessoa.h"
#include "orders/FrmEntregas.h"
#include "platform/Mensagens.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QSignalBlocker>
#include <memory>

namespace Figuras {

Resultado buscaTelefone(const Contexto& c)
{
    Resultado r{QStringLiteral("busca de pessoa: telefone \"3456\" digitado"), c.nomeMotor};
    r.razaoMaxima = 1.5;
    r.tetoMs = 100;
    ModuloBench m(c.banco);

    // Declared ahead of the window that is given it, so that it is destroyed after the window.
    std::unique_ptr<TPessoa> escolhida;
    TFormBuscaPessoa d(nullptr, {tpCliente}, QString(), escolhida, false, QString(), 1);
    d.show();
    d.Telefone1->trigger();
    auto umaBusca = [&] {
        {
            // Emptying the field is kept silent and outside the timing. It is needed because
            // setText with the text already there emits no textChanged, so a second "3456" in a
            // row would time no search.
            const QSignalBlocker semConsulta(d.EdtConsulta);
            d.EdtConsulta->clear();
        }
        return Medicao::cronometra([&] { d.EdtConsulta->setText(QStringLiteral("3456")); });
    };
    const auto instrucoes = Reproducao::grava([&] { umaBusca(); });
    r.medianaMs = Medicao::mediana(c.repeticoes, umaBusca);
    r.pisoMs = Medicao::mediana(c.repeticoes, [&] { return Reproducao::reproduz(m.modulo.Conexao, instrucoes); });
    r.observacao = QStringLiteral("%1; %2 instruções").arg(d.LblListados->text()).arg(instrucoes.size());
    if (m.mensagens) throw std::runtime_error("a busca por telefone mostrou mensagens");
    return r;
}

Resultado buscaClientes(const Contexto& c)
{
    Resultado r{QStringLiteral("busca de cliente: aberta em \"%\" até as primeiras linhas"), c.nomeMotor};
    // the goal is the attendant's wait alone; the floor is shown for comparison
    r.tetoMs = 200;
    ModuloBench m(c.banco);

    QString listados;
    // Each run builds a new window, since showing an old one again would not be an opening. The
    // construction stays outside the timing, which covers show() alone, and the label is copied
    // before the window goes out of scope.
    auto umaAbertura = [&] {
        std::unique_ptr<TCliente> escolhido;
        TFormBuscaCliente d(nullptr, false, escolhido);
        const double ms = Medicao::cronometra([&] { d.show(); });
        // An empty list would give a flattering time, so it fails the figure instead of being
        // reported.
        if (d.AdoQryConsulta->rowCount() == 0) throw std::runtime_error("a busca de clientes abriu vazia");
        listados = d.LblListados->text();
        return ms;
    };
    const auto instrucoes = Reproducao::grava([&] { umaAbertura(); });
    r.medianaMs = Medicao::mediana(c.repeticoes, umaAbertura);
    r.pisoMs = Medicao::mediana(c.repeticoes, [&] { return Reproducao::reproduz(m.modulo.Conexao, instrucoes); });
    r.observacao = QStringLiteral("%1; %2 instruções").arg(listados).arg(instrucoes.size());
    if (m.mensagens) throw std::runtime_error("a busca de clientes mostrou mensagens");
    return r;
}

Resultado listaEntregas(const Contexto& c)
{
    Resultado r{QStringLiteral("entregas: lista do dia a cada tecla de um filtro"), c.nomeMotor};
    r.razaoMaxima = 2;
    r.tetoMs = 50;
    ModuloBench m(c.banco);

    TFrmEntregas w;
    w.show();
    // The day and the filter are set before the recording, so whatever they make the window query
    // is neither timed nor replayed.
    w.DtInicial->setDate(DadosBench::kDiaEntregas);
    w.RbTodos->click();  // the whole day: the most a refresh reads
    // click() returns after the directly connected slots have run, so the timing covers the
    // refresh they do.
    auto umaAtualizacao = [&] { return Medicao::cronometra([&] { w.BtnAtualizar->click(); }); };
    const auto instrucoes = Reproducao::grava([&] { umaAtualizacao(); });
    r.medianaMs = Medicao::mediana(c.repeticoes, umaAtualizacao);
    r.pisoMs = Medicao::mediana(c.repeticoes, [&] { return Reproducao::reproduz(m.modulo.Conexao, instrucoes); });
    r.observacao = QStringLiteral("%1 pedidos, %2; %3 instruções")
                       .arg(w.AdoQryConsulta->rowCount())
                       .arg(w.LblVlMotoboy->text())
                       .arg(instrucoes.size());
    if (w.AdoQryConsulta->rowCount() == 0) throw std::runtime_error("a lista de entregas abriu vazia");
    if (m.mensagens) throw std::runtime_error("a lista de entregas mostrou mensagens");
    return r;
}

}  // namespace Figuras
