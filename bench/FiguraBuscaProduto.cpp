/*
 * Times a product search while "PIZZA" is typed letter by letter and reports the same samples
 * twice: the 99th percentile against an absolute goal and the median against a ratio to the floor.
 * The statements of each prefix are recorded first, so that a timed letter is followed at once by
 * the replay of that very prefix.
 */
#include "Figuras.h"

#include "ModuloBench.h"
#include "Reproducao.h"
#include "domain/FrmBuscaProduto.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <memory>
#include <stdexcept>

namespace Figuras {

namespace {

// Over the five letters of the name this makes 40 rounds.
constexpr int kLetras = 200;  // enough letters for a 99th percentile

}  // namespace

QList<Resultado> buscaProduto(const Contexto& c)
{
    const QString figura = QStringLiteral("busca de produto: cada letra de \"PIZZA\" em Descrição");
    Resultado p99{figura, c.nomeMotor};
    p99.percentil = 99;
    p99.tetoMs = 50;
    Resultado mediana{figura, c.nomeMotor};
    mediana.razaoMaxima = 2;
    ModuloBench m(c.banco);

    std::unique_ptr<TDOMProduto> escolhido;
    TFormBuscaProduto d(nullptr, QStringLiteral("1"), QString(), false, escolhido);
    // The window lives on the stack, so closing it must not delete it.
    d.setAttribute(Qt::WA_DeleteOnClose, false);
    d.show();
    if (d.RadioGroup1->itemIndex() != TFormBuscaProduto::PorDescricao)
        throw std::runtime_error("a busca de produto não abriu em Descrição");
    const QString nome = QStringLiteral("PIZZA");
    // Types the first i + 1 letters: 0 gives "P" and 4 gives "PIZZA". Before the first one the
    // name of the last round is cleared, untimed and with the signals blocked, so that going back
    // to an empty field runs no search.
    const auto letra = [&](int i) {
        if (i == 0) {
            const QSignalBlocker semConsulta(d.EdtConsulta);
            d.EdtConsulta->clear();
        }
        return Medicao::cronometra([&] { d.EdtConsulta->setText(nome.left(i + 1)); });
    };
    // the statements of each letter, replayed raw as its floor
    QList<QList<Consulta::Executada>> instrucoes;
    // Recorded in typing order, one list per prefix, so that instrucoes[i] is the floor of
    // letra(i).
    for (int i = 0; i < nome.size(); ++i) instrucoes << Reproducao::grava([&] { letra(i); });
    const auto piso = [&](int i) { return Reproducao::reproduz(m.modulo.Conexao, instrucoes[i]); };
    // taken in turns, so that a slow moment of the machine falls on both alike
    QList<double> nossos, pisos;
    for (int n = 0; n < kLetras; ++n) {
        // Goes round the name: n = 7 gives i = 2, "PIZ".
        const int i = n % int(nome.size());
        nossos << letra(i);
        pisos << piso(i);
    }
    p99.medianaMs = Medicao::percentil(nossos, 99);
    p99.pisoMs = Medicao::percentil(pisos, 99);
    mediana.medianaMs = Medicao::percentil(nossos, 50);
    mediana.pisoMs = Medicao::percentil(pisos, 50);
    // The five lists added up are the statements of typing the name once.
    qsizetype n = 0;
    for (const auto& l : instrucoes) n += l.size();
    p99.observacao =
        QStringLiteral("%1 letras; %2; %3 instruções por nome").arg(kLetras).arg(d.LblListados->text()).arg(n);
    mediana.observacao = p99.observacao;
    // The last letter timed is n = 199, i = 4, so the rows and the label read here are those of
    // the whole "PIZZA".
    if (d.AdoQryConsulta->rowCount() == 0) throw std::runtime_error("a busca de produto não achou pizzas");
    if (m.mensagens) throw std::runtime_error("a busca de produto mostrou mensagens");
    return {p99, mediana};
}

}  // namespace Figuras
