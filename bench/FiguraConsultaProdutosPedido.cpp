#include "Figuras.h"

#include "ModuloBench.h"
#include "Reproducao.h"
#include "orders/FrmConsultaProdutos.h"
#include "platform/Transacao.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <stdexcept>

namespace Figuras {

namespace {

constexpr int kLetrasConsultaPedido = 200;  // enough letters for a 99th percentile

void rodaConsultaPedido(const QSqlDatabase& db, const QString& sql) { Consulta(db).sql(sql).exec(); }

// What the search joins and the bench's catalogue lacks: a maker, the
// groups and a tax-rate row for every product. Given inside the figure's
// transaction, which is never committed, so the shop stays as the other
// figures expect it.
void completaProdutosConsultaPedido(const QSqlDatabase& db)
{
    rodaConsultaPedido(db, QStringLiteral("INSERT INTO Aliquotas (DSCODTRIBUTACAO, VLVALOR, DSFLAG) SELECT '01', 18, 'N' "
                                          "WHERE NOT EXISTS (SELECT 1 FROM Aliquotas WHERE DSCODTRIBUTACAO = '01')"));
    rodaConsultaPedido(db, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 8) "
                                          "INSERT INTO Grupo (cdGrupo, nmGrupo) SELECT i, 'GRUPO ' || i FROM n "
                                          "WHERE i NOT IN (SELECT cdGrupo FROM Grupo)"));
    rodaConsultaPedido(db, QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, dsAtivo) SELECT 990, 'FABRICANTE', 'S' "
                                          "WHERE NOT EXISTS (SELECT 1 FROM Pessoa WHERE cdPessoa = 990)"));
    rodaConsultaPedido(db, QStringLiteral("UPDATE Produto SET dsCodTributacao = '01', cdPessoa_1 = 990"));
    executa(db, QStringLiteral("ANALYZE"));
}

}  // namespace

QList<Resultado> consultaProdutosPedido(const Contexto& c)
{
    const QString figura = QStringLiteral("consulta de produtos do pedido: cada letra de \"PIZZA\"");
    Resultado p99{figura, c.nomeMotor};
    p99.percentil = 99;
    p99.tetoMs = 50;
    Resultado mediana{figura, c.nomeMotor};
    mediana.razaoMaxima = 2;
    ModuloBench m(c.banco);
    Transacao t(m.modulo.Conexao);
    completaProdutosConsultaPedido(m.modulo.Conexao);

    TFrmConsultaProdutos d(nullptr, 0);
    d.tipoConsulta = QStringLiteral("P");
    d.RadioGroup1->setItemIndex(TFrmConsultaProdutos::PorCodigoDescricao);
    d.show();
    const QString nome = QStringLiteral("PIZZA");
    const auto letra = [&](int i) {
        if (i == 0) {
            const QSignalBlocker semConsulta(d.EdtConsulta);
            d.EdtConsulta->clear();
        }
        return Medicao::cronometra([&] { d.EdtConsulta->setText(nome.left(i + 1)); });
    };
    // the statements of each letter, replayed raw as its floor
    QList<QList<Consulta::Executada>> instrucoes;
    for (int i = 0; i < nome.size(); ++i) instrucoes << Reproducao::grava([&] { letra(i); });
    const auto piso = [&](int i) { return Reproducao::reproduz(m.modulo.Conexao, instrucoes[i]); };
    // taken in turns, so that a slow moment of the machine falls on both alike
    QList<double> nossos, pisos;
    for (int n = 0; n < kLetrasConsultaPedido; ++n) {
        const int i = n % int(nome.size());
        nossos << letra(i);
        pisos << piso(i);
    }
    p99.medianaMs = Medicao::percentil(nossos, 99);
    p99.pisoMs = Medicao::percentil(pisos, 99);
    mediana.medianaMs = Medicao::percentil(nossos, 50);
    mediana.pisoMs = Medicao::percentil(pisos, 50);
    qsizetype n = 0;
    for (const auto& l : instrucoes) n += l.size();
    p99.observacao = QStringLiteral("%1 letras; %2; %3 instruções por nome")
                         .arg(kLetrasConsultaPedido)
                         .arg(d.LblListados->text())
                         .arg(n);
    mediana.observacao = p99.observacao;
    if (d.AdoQryConsulta->rowCount() == 0) throw std::runtime_error("a consulta de produtos não achou pizzas");
    if (m.mensagens) throw std::runtime_error("a consulta de produtos mostrou mensagens");
    return {p99, mediana};
}

}  // namespace Figuras
