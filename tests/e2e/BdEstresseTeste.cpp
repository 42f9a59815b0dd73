// Workstations, each a process of its own, taking table orders and settling
// tables and deliveries on one PostgreSQL for a bounded time; then the
// database is checked against what each one journaled. `make stress` runs
// it with 8 workstations for STRESS_SECONDS (600 when unset); the test run
// with 4 for 20 seconds.
#include "LojaDeEstacoes.h"

#include <QFile>
#include <QHash>
#include <QMap>
#include <QTextStream>
#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>

namespace {

constexpr int kEntregas = 20000;  // the delivery orders out, from this number on
constexpr int kContador = 90000;  // where the order counter starts
constexpr int kAtendentes = 601;  // each workstation's user, from this code on

struct Diarios {
    QStringList pedidos;              // "nr mesa", in every journal
    QMap<QString, int> linhas;        // "nr produto" -> lines journaled
    QMap<QString, int> falhas;        // message -> times
    QList<double> tempoItem, tempoBaixa;
    int baixas = 0;
    int confirmados = 0;
};

double percentil(QList<double> v, double p)
{
    if (v.isEmpty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min<qsizetype>(v.size() - 1, qsizetype(v.size() * p / 100.0))];
}

class BdEstresse : public LojaDeEstacoes {
protected:
    void SetUp() override
    {
        LojaDeEstacoes::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (motor() != Motor::PostgreSQL) GTEST_SKIP() << "a carga de várias estações roda no PostgreSQL";
        for (int cd = 16; cd <= 25; ++cd) produto(cd, "PRODUTO DA CARGA", "S", "01", 1, "00", 1000, "");
        sql("UPDATE Produto SET nrQtdReal = 1000, impressoraComanda = 'N'");
        roda("UPDATE Sequencial SET nrPedidos = :v0", {kContador});
    }

    // Runs `estacoes` workstations for `segundos` and checks the shop.
    void carga(int estacoes, int segundos)
    {
        {
            Transacao t(db());
            for (int m = 100; m < 100 + 50 * estacoes; ++m) mesa(m, "carga", false);
            for (int k = 0; k < 40 * estacoes + segundos * estacoes; ++k) entregaNaRua(kEntregas + k);
            t.commit();
        }
        std::vector<std::unique_ptr<EstacaoDaLoja>> todas;
        for (int w = 0; w < estacoes; ++w) {
            funcionario(kAtendentes + w, "ATENDENTE", "ATENDENTE");
            todas.push_back(estacao(kAtendentes + w));
            ASSERT_TRUE(todas.back()->pronta());
        }
        for (int w = 0; w < estacoes; ++w)
            todas[w]->envia(QStringLiteral("ESTRESSE %1 %2 %3").arg(segundos).arg(w).arg(diario(w)));
        for (int w = 0; w < estacoes; ++w)
            EXPECT_EQ(todas[w]->resposta(segundos * 1000 + 300000), QStringLiteral("OK")) << "estação " << w;
        todas.clear();

        const Diarios d = le(estacoes);
        confere(d);
        relata(d, estacoes, segundos);
    }

private:
    QString diario(int w) const { return BancoTeste::pasta() + QStringLiteral("/estacao%1.txt").arg(w); }

    Diarios le(int estacoes) const
    {
        Diarios d;
        for (int w = 0; w < estacoes; ++w) {
            QFile f(diario(w));
            EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << qPrintable(diario(w));
            QTextStream in(&f);
            while (!in.atEnd()) {
                const QString l = in.readLine();
                const QString tipo = l.section(u' ', 0, 0), resto = l.section(u' ', 1);
                if (tipo == u"PEDIDO") d.pedidos << resto;
                else if (tipo == u"LINHA") ++d.linhas[resto];
                else if (tipo == u"FALHA") ++d.falhas[resto];
                else if (tipo == u"BAIXA") ++d.baixas;
                else if (tipo == u"CONFIRMADO") ++d.confirmados;
                else if (l.startsWith(u"TEMPO ITEM ")) d.tempoItem << l.section(u' ', 2).toDouble();
                else if (l.startsWith(u"TEMPO BAIXA ")) d.tempoBaixa << l.section(u' ', 2).toDouble();
            }
        }
        return d;
    }

    // The journals against the database, then the rules of the road.
    void confere(const Diarios& d)
    {
        QStringList numeros;
        for (const QString& p : d.pedidos) numeros << p.section(u' ', 0, 0);
        QStringList unicos = numeros;
        unicos.removeDuplicates();
        EXPECT_EQ(unicos.size(), numeros.size()) << "número de pedido tomado duas vezes";
        QStringList gravados;
        for (const QString& n : linhas(qPrintable(QStringLiteral("SELECT nrOrcamento FROM Orcamento WHERE nrOrcamento "
                                                                  "> %1 ORDER BY nrOrcamento")
                                                       .arg(kContador))))
            gravados << n.rightJustified(6, u'0');
        numeros.sort();
        EXPECT_EQ(gravados, numeros) << "pedidos gravados e pedidos dos diários";
        EXPECT_EQ(escalar(QStringLiteral("SELECT nrPedidos FROM Sequencial")).toInt(),
                  escalar(QStringLiteral("SELECT MAX(nrOrcamento) FROM Orcamento")).toInt());
        EXPECT_EQ(linhas("SELECT dtEmissao, nrOrcamentoDia FROM Orcamento WHERE nrOrcamento > 90000 "
                         "AND nrOrcamentoDia IS NOT NULL GROUP BY dtEmissao, nrOrcamentoDia HAVING COUNT(*) > 1"),
                  QStringList{})
            << "número do dia repetido";
        QMap<QString, int> gravadas;
        for (const QString& l : linhas("SELECT nrOrcamento, cdProduto FROM IteOrcamento WHERE nrOrcamento > 90000"))
            ++gravadas[l.section(u'|', 0, 0).rightJustified(6, u'0') + u' ' + l.section(u'|', 1)];
        QStringList diferentes;
        for (const QString& k : QStringList(gravadas.keys()) + QStringList(d.linhas.keys()))
            if (gravadas.value(k) != d.linhas.value(k))
                diferentes << QStringLiteral("%1: %2 gravadas, %3 no diário").arg(k).arg(gravadas.value(k)).arg(d.linhas.value(k));
        diferentes.removeDuplicates();
        EXPECT_TRUE(diferentes.isEmpty()) << "linhas gravadas e linhas dos diários:\n" << qPrintable(diferentes.join(u'\n'));
        EXPECT_EQ(linhas("SELECT dsLancamento FROM Lancto GROUP BY dsLancamento HAVING COUNT(*) > 1"), QStringList{});
        const QStringList quebradas = regrasQuebradas();
        EXPECT_TRUE(quebradas.isEmpty()) << qPrintable(quebradas.join(u'\n'));
        for (auto it = d.falhas.cbegin(); it != d.falhas.cend(); ++it)
            EXPECT_FALSE(it.key().contains(QStringLiteral("deadlock"), Qt::CaseInsensitive)) << qPrintable(it.key());
    }

    static void relata(const Diarios& d, int estacoes, int segundos)
    {
        std::cout << "Carga: " << estacoes << " estações, " << segundos << " s\n"
                  << "  pedidos por hora: " << qRound(d.pedidos.size() * 3600.0 / segundos) << " (" << d.pedidos.size()
                  << " pedidos, " << d.confirmados << " confirmados, " << d.baixas << " baixas)\n"
                  << "  p99 da linha gravada: " << percentil(d.tempoItem, 99) << " ms; p99 da baixa: "
                  << percentil(d.tempoBaixa, 99) << " ms\n"
                  << "  transações recusadas:";
        if (d.falhas.isEmpty()) std::cout << " nenhuma";
        std::cout << '\n';
        for (auto it = d.falhas.cbegin(); it != d.falhas.cend(); ++it)
            std::cout << "    " << it.value() << "x " << qPrintable(it.key()) << '\n';
        std::cout << std::flush;
    }
};

TEST_F(BdEstresse, QuatroEstacoesPorVinteSegundos)
{
    carga(4, 20);
}

// `make stress`: run alone, by name.
TEST_F(BdEstresse, DISABLED_OitoEstacoes)
{
    const int segundos = qEnvironmentVariableIntValue("STRESS_SECONDS");
    carga(8, segundos > 0 ? segundos : 600);
}

}  // namespace
