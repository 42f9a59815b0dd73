/*
 * Times the customer registration window in three ways: its opening, a letter typed in the name
 * search and the count shown once the typing pauses. The three share janelaDeClientes, which hands
 * over a window already shown, activated and known to have rows. Each records its statements once
 * and replays them raw as the floor, so what is left outside the recording matters as much as what
 * is left outside the timing.
 */
#include "Figuras.h"

#include "ModuloBench.h"
#include "Reproducao.h"
#include "registration/FrmCdCliente.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <memory>
#include <stdexcept>

namespace Figuras {

namespace {

// The window as the menu leaves it: shown and activated on its list tab.
std::unique_ptr<TFrmCdCliente> janelaDeClientes()
{
    auto j = std::make_unique<TFrmCdCliente>();
    // The unique_ptr owns the window; deleting itself on close as well would free it twice.
    j->setAttribute(Qt::WA_DeleteOnClose, false);
    j->show();
    // Called directly, so that its work is done before this returns and falls inside the timing of
    // an opening.
    j->FormActivate();
    if (j->ADOQryConsulta->rowCount() == 0) throw std::runtime_error("o cadastro de clientes abriu vazio");
    return j;
}

}  // namespace

Resultado cadastroClientesAbertura(const Contexto& c)
{
    Resultado r{QStringLiteral("cadastro de clientes: aberto até as primeiras linhas"), c.nomeMotor};
    r.tetoMs = 200;
    ModuloBench m(c.banco);

    QString listados;
    auto umaAbertura = [&] {
        // Declared outside the timed call so that destroying the window is not timed and its label
        // can still be read. The timing takes in the construction, the showing and the activation.
        std::unique_ptr<TFrmCdCliente> j;
        const double ms = Medicao::cronometra([&] { j = janelaDeClientes(); });
        listados = j->LblListados->text();
        return ms;
    };
    const auto instrucoes = Reproducao::grava([&] { umaAbertura(); });
    r.medianaMs = Medicao::mediana(c.repeticoes, umaAbertura);
    r.pisoMs = Medicao::mediana(c.repeticoes, [&] { return Reproducao::reproduz(m.modulo.Conexao, instrucoes); });
    r.observacao = QStringLiteral("%1; %2 instruções").arg(listados).arg(instrucoes.size());
    if (m.mensagens) throw std::runtime_error("o cadastro de clientes mostrou mensagens");
    return r;
}

Resultado cadastroClientesDigitacao(const Contexto& c)
{
    Resultado r{QStringLiteral("cadastro de clientes: cada letra de \"MARIA\" em Nome"), c.nomeMotor};
    r.tetoMs = 100;
    ModuloBench m(c.banco);
    const auto j = janelaDeClientes();
    const QString nome = QStringLiteral("MARIA");

    // The next letter to type, kept from one call to the next. From 0 the call types "M" and
    // leaves 1; from 4 it types "MARIA" and 5 % 5 brings it back to 0, where the following call
    // clears the field silently and starts over.
    int letra = 0;
    auto umaLetra = [&] {
        if (letra == 0) {
            const QSignalBlocker semConsulta(j->EdtConsulta);
            j->EdtConsulta->clear();
        }
        const QString texto = nome.left(++letra);
        letra %= int(nome.size());
        return Medicao::cronometra([&] { j->EdtConsulta->setText(texto); });
    };
    // One whole name, which also leaves letra at 0, so the timed runs begin at "M".
    const auto instrucoes = Reproducao::grava([&] {
        for (int i = 0; i < nome.size(); ++i) umaLetra();
    });
    // Whole names again, so that each prefix weighs the same in the median: 10 repetitions make 50
    // letters.
    r.medianaMs = Medicao::mediana(c.repeticoes * int(nome.size()), umaLetra);
    // A replay runs the statements of the five letters together, so it is divided by five to stand
    // beside a single letter: 10 ms for the name is a floor of 2 ms.
    r.pisoMs = Medicao::mediana(c.repeticoes, [&] {
        return Reproducao::reproduz(m.modulo.Conexao, instrucoes) / double(nome.size());
    });
    r.observacao = QStringLiteral("%1; %2 instruções por nome").arg(j->LblListados->text()).arg(instrucoes.size());
    if (m.mensagens) throw std::runtime_error("o cadastro de clientes mostrou mensagens");
    return r;
}

Resultado cadastroClientesContagem(const Contexto& c)
{
    Resultado r{QStringLiteral("cadastro de clientes: \"Listados\" de \"MARIA\" ao parar de digitar"), c.nomeMotor};
    // shown after the rows, when the typing pauses: no goal of its own
    ModuloBench m(c.banco);
    const auto j = janelaDeClientes();
    j->EdtConsulta->setText(QStringLiteral("MARIA"));
    // the rows again before each count: a count is kept until the list runs again
    auto umaContagem = [&] {
        j->AtualizaQryConsulta();
        return Medicao::cronometra([&] { j->mostraListados(); });
    };
    // The list runs outside the recording, so that the floor holds the statements of the count and
    // not those of the rows.
    j->AtualizaQryConsulta();
    const auto instrucoes = Reproducao::grava([&] { j->mostraListados(); });
    r.medianaMs = Medicao::mediana(c.repeticoes, umaContagem);
    r.pisoMs = Medicao::mediana(c.repeticoes, [&] { return Reproducao::reproduz(m.modulo.Conexao, instrucoes); });
    r.observacao = QStringLiteral("%1; %2 instruções").arg(j->LblListados->text()).arg(instrucoes.size());
    if (m.mensagens) throw std::runtime_error("o cadastro de clientes mostrou mensagens");
    return r;
}

}  // namespace Figuras
