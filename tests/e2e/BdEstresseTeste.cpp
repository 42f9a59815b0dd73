// Workstations, each a process of its own, taking delivery, counter and
// table orders on the example shop and settling deliveries and tables on one
// PostgreSQL for a bounded time (CargaDaEstacao.h); then the database is
// checked against what each one journaled and against the rules of the road.
// `make stress` runs it with 8 workstations for STRESS_SECONDS (600 when
// unset); the test run with 4 for 20 seconds.
#include "EstacaoDaLoja.h"
#include "ExemploBanco.h"
#include "RegrasDaEstrada.h"
#include "platform/Transacao.h"

#include <QFile>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <iostream>

namespace {

// The queries below spell this out as 90000, so both must change together. Orders numbered above
// it count as the run's own.
constexpr int kContador = 90000;  // where the order counter starts
constexpr int kAtendentes = 601;  // each workstation's user, from this code on
constexpr int kPrimeiraMesa = 100;

// All the journals merged into one. Lines, failures and settlements are counted, and pedidos is a
// list, so that a repeat stays visible to the checks.
struct Diarios {
    QStringList pedidos;              // their numbers, in every journal
    QSet<QString> confirmados;
    QMap<QString, int> linhas;        // "nr produto" -> lines journaled
    QMap<QString, int> falhas;        // message -> times
    QMap<QString, int> baixas;        // "entrega dinheiro", "mesa pix", ... -> times
    QSet<int> entregasBaixadas;
    QSet<QString> pedidosPorBaixa;    // the orders each settlement settled, "nr,nr,..." in order
    QList<double> tempoItem, tempoBaixa;
};

// Sorts its own copy and takes the value at rank size * p / 100, rounded down: 200 values at p =
// 99 give index 198, the second largest. The min keeps p = 100 inside the list, and an empty list
// answers 0.
double percentil(QList<double> v, double p)
{
    if (v.isEmpty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min<qsizetype>(v.size() - 1, qsizetype(v.size() * p / 100.0))];
}

// The example shop as a Saturday evening finds it, with SUCO DE LARANJA (22)
// made from its formula when sold (half a kilo of LARANJA, 50 g of ACUCAR)
// and the order counter at 90000.
class BdEstresse : public ExemploBanco {
protected:
    void SetUp() override
    {
        ExemploBanco::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // looked for here before the database is touched.
        if (IsSkipped() || HasFatalFailure()) return;
        if (motor() != Motor::PostgreSQL) GTEST_SKIP() << "a carga de várias estações roda no PostgreSQL";
        // The order matters: the two ingredients exist before the formula that names them, and job
        // 90 before carga gives it to the attendants.
        for (const char* s :
             {"INSERT INTO Produto (cdProduto, nmProduto, cdGrupo, dsAtivo, dsTIPO_ITEM, dsCodTributacao, dsUnidade, "
              "vlPreco, vlAtacado, vlCompra, nrQtdReal) VALUES (30, 'LARANJA', 3, 'S', '00', 'FF', 'KG', 0, 0, 4, 1000), "
              "(31, 'ACUCAR', 3, 'S', '00', 'FF', 'KG', 0, 0, 5, 1000)",
              "INSERT INTO Formula (cdProduto, cdProdFormula, nrQtd, qtdFixa) VALUES (22, 30, 0.5, 0), (22, 31, 0.05, 0)",
              "UPDATE Produto SET tipoComposicao = 1 WHERE cdProduto = 22",
              "INSERT INTO Cargo (cdCargo, nmCargo) VALUES (90, 'ATENDENTE DA CARGA')"})
            Consulta(db()).sql(QString::fromLatin1(s)).exec();
        Consulta(db()).sql(QStringLiteral("UPDATE Sequencial SET nrPedidos = :nr")).bind(QStringLiteral(":nr"), kContador).exec();
    }

    // Runs `estacoes` workstations for `segundos` and checks the shop.
    void carga(int estacoes, int segundos)
    {
        {
            // The tables and users are committed before a workstation starts, because each one has
            // a connection of its own and would not see uncommitted rows.
            Transacao t(db());
            // Fifty tables for each workstation: 4 of them get tables 100 to 299.
            for (int m = kPrimeiraMesa; m < kPrimeiraMesa + 50 * estacoes; ++m)
                Consulta(db())
                    .sql(QStringLiteral("INSERT INTO Mesa (cdMesa, dsMesa, EmUso) VALUES (:cd, :nome, 0)"))
                    .bind(QStringLiteral(":cd"), m)
                    .bind(QStringLiteral(":nome"), QStringLiteral("MESA %1").arg(m))
                    .exec();
            // Each workstation gets its own user, a person and an employee under the same code:
            // 601 for the first, 604 for the fourth.
            for (int w = 0; w < estacoes; ++w) {
                const QString nome = QStringLiteral("ATENDENTE %1").arg(w);
                Consulta(db())
                    .sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, dsAtivo, Ser, Existir) VALUES (:cd, "
                                        ":nome, 'S', 'U', 'F')"))
                    .bind(QStringLiteral(":cd"), kAtendentes + w)
                    .bind(QStringLiteral(":nome"), nome)
                    .exec();
                Consulta(db())
                    .sql(QStringLiteral("INSERT INTO Funcionario (cdPessoa, cdCargo, nmFuncionario) VALUES (:cd, 90, "
                                        ":nome)"))
                    .bind(QStringLiteral(":cd"), kAtendentes + w)
                    .bind(QStringLiteral(":nome"), nome)
                    .exec();
            }
            t.commit();
        }
        RegrasDaEstrada regras;
        regras.primeiraMesa = kPrimeiraMesa;
        Consulta q(db());
        // The opening stock has to be read before the first sale, as the rules get it as their
        // starting point. A product with no stock recorded counts as 0.
        q.sql(QStringLiteral("SELECT cdProduto, COALESCE(nrQtdReal, 0) FROM Produto")).exec();
        while (q.next()) regras.estoqueInicial.insert(q.valor(0).toInt(), q.valor(1).toDouble());

        std::vector<std::unique_ptr<EstacaoDaLoja>> todas;
        // Every workstation is up before the first command goes out, so a slow start does not eat
        // into the time they share. The ASSERT leaves carga if one does not come up.
        for (int w = 0; w < estacoes; ++w) {
            todas.push_back(std::make_unique<EstacaoDaLoja>(descricao(), hoje, kAtendentes + w));
            ASSERT_TRUE(todas.back()->pronta());
        }
        // The command goes to all of them before any answer is awaited. Sending and waiting in one
        // loop would run the workstations one after another, with no contention between them.
        for (int w = 0; w < estacoes; ++w)
            todas[w]->envia(QStringLiteral("ESTRESSE %1 %2 %3").arg(segundos).arg(w).arg(diario(w)));
        // The answer comes only after the whole run, so the wait is its length plus five minutes
        // to finish: 320000 ms for 20 s.
        for (int w = 0; w < estacoes; ++w)
            EXPECT_EQ(todas[w]->resposta(segundos * 1000 + 300000), QStringLiteral("OK")) << "estação " << w;
        // The workstations are let go before their journals are read and the database is checked.
        todas.clear();

        const Diarios d = le(estacoes);
        confere(d);
        const QStringList quebradas = regras.quebradas(outraConexao(QStringLiteral("regras")));
        EXPECT_TRUE(quebradas.isEmpty()) << qPrintable(quebradas.join(u'\n'));
        relata(d, estacoes, segundos);
    }

private:
    // The same path goes to the workstation in its ESTRESSE command and is read back by le, so
    // both take it from here.
    QString diario(int w) const { return BancoTeste::pasta() + QStringLiteral("/estacao%1.txt").arg(w); }

    // Turns each journal line into an entry by its first word; a line of another kind is passed
    // over. "LINHA 090001 22" adds one to linhas["090001 22"], and "BAIXA mesa 101 pix
    // 090001,090002" adds one to baixas["mesa pix"] and puts "090001,090002" in pedidosPorBaixa.
    Diarios le(int estacoes) const
    {
        Diarios d;
        for (int w = 0; w < estacoes; ++w) {
            QFile f(diario(w));
            EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << qPrintable(diario(w));
            QTextStream in(&f);
            while (!in.atEnd()) {
                const QString l = in.readLine();
                const QStringList p = l.split(u' ');
                // resto keeps everything after the first space, so a failure message with spaces
                // stays whole as a key.
                const QString tipo = p.value(0), resto = l.section(u' ', 1);
                if (tipo == u"PEDIDO") d.pedidos << p.value(1);
                else if (tipo == u"LINHA") ++d.linhas[resto];
                else if (tipo == u"CONFIRMADO") d.confirmados << p.value(1);
                else if (tipo == u"FALHA") ++d.falhas[resto];
                else if (tipo == u"BAIXA") {
                    ++d.baixas[p.value(1) + u' ' + p.value(3)];
                    // A delivery settles the one order in its third field, while another
                    // settlement lists its orders in the fifth.
                    if (p.value(1) == u"entrega") d.entregasBaixadas << p.value(2).toInt();
                    // a second settlement of a delivery finds it settled and writes nothing: the same one
                    d.pedidosPorBaixa << (p.value(1) == u"entrega" ? p.value(2) : p.value(4));
                } else if (l.startsWith(u"TEMPO ITEM ")) d.tempoItem << p.value(2).toDouble();
                else if (l.startsWith(u"TEMPO BAIXA ")) d.tempoBaixa << p.value(2).toDouble();
            }
        }
        return d;
    }

    // Order numbers as the order window shows them.
    QStringList numeros(const char* consulta)
    {
        QStringList r;
        // Six digits match the text in the journals, 90001 becoming "090001". With equal widths,
        // the text sort in confere also agrees with the numeric ORDER BY of the queries.
        for (const QString& n : linhas(consulta)) r << n.rightJustified(6, u'0');
        return r;
    }

    // The journals against the database.
    void confere(const Diarios& d)
    {
        // Two workstations given the same number would both journal it, so the list shrinks when
        // its duplicates go. The list without them is then compared with the database, which
        // catches an order missing on either side.
        QStringList pedidos = d.pedidos;
        pedidos.removeDuplicates();
        EXPECT_EQ(pedidos.size(), d.pedidos.size()) << "número de pedido tomado duas vezes";
        pedidos.sort();
        EXPECT_EQ(numeros("SELECT nrOrcamento FROM Orcamento WHERE nrOrcamento > 90000 ORDER BY nrOrcamento"), pedidos)
            << "pedidos gravados e pedidos dos diários";
        // The counter holds the last number given out, so it must equal the highest order stored.
        EXPECT_EQ(conta("SELECT nrPedidos FROM Sequencial"), conta("SELECT MAX(nrOrcamento) FROM Orcamento"));
        // The day's number may repeat on another date but not within one; orders that have none
        // are left out.
        EXPECT_EQ(linhas("SELECT dtEmissao, nrOrcamentoDia FROM Orcamento WHERE nrOrcamento > 90000 "
                         "AND nrOrcamentoDia IS NOT NULL GROUP BY dtEmissao, nrOrcamentoDia HAVING COUNT(*) > 1"),
                  QStringList{})
            << "número do dia repetido";
        // A QSet has no order of its own, so the numbers are sorted to line up with the query.
        QStringList confirmados(d.confirmados.cbegin(), d.confirmados.cend());
        confirmados.sort();
        EXPECT_EQ(numeros("SELECT nrOrcamento FROM Orcamento WHERE nrOrcamento > 90000 AND dsFlag = 'C' "
                          "ORDER BY nrOrcamento"),
                  confirmados)
            << "pedidos confirmados e confirmações dos diários";

        // Counts the stored rows under the journals' key: "90001|22" becomes "090001 22". Two rows
        // of one product in an order count as 2, so a line lost or written twice shows.
        QMap<QString, int> gravadas;
        for (const QString& l : linhas("SELECT nrOrcamento, cdProduto FROM IteOrcamento WHERE nrOrcamento > 90000"))
            ++gravadas[l.section(u'|', 0, 0).rightJustified(6, u'0') + u' ' + l.section(u'|', 1)];
        QStringList diferentes;
        // Walks the keys of both maps, since a line may be missing on either side; value() gives 0
        // for an absent key. A differing key present in both is listed twice, hence the
        // removeDuplicates.
        for (const QString& k : QStringList(gravadas.keys()) + QStringList(d.linhas.keys()))
            if (gravadas.value(k) != d.linhas.value(k))
                diferentes << QStringLiteral("%1: %2 gravadas, %3 no diário").arg(k).arg(gravadas.value(k)).arg(d.linhas.value(k));
        diferentes.removeDuplicates();
        EXPECT_TRUE(diferentes.isEmpty()) << "linhas gravadas e linhas dos diários:\n" << qPrintable(diferentes.join(u'\n'));

        // A delivery journaled as settled must carry a sale document in the database; a null here
        // means the settlement was reported but not kept.
        QStringList semBaixa;
        for (int nr : d.entregasBaixadas)
            if (valor(qPrintable(QStringLiteral("SELECT dsLancamento_1 FROM Orcamento WHERE nrOrcamento = %1").arg(nr)))
                    .isNull())
                semBaixa << QString::number(nr);
        EXPECT_TRUE(semBaixa.isEmpty()) << "baixas dos diários que o banco não tem: " << qPrintable(semBaixa.join(u','));
        confereBaixas(d);
        // A refused transaction does not fail the test by itself and is only listed by relata, but
        // a message that mentions a deadlock does.
        for (auto it = d.falhas.cbegin(); it != d.falhas.cend(); ++it)
            EXPECT_FALSE(it.key().contains(QStringLiteral("deadlock"), Qt::CaseInsensitive)) << qPrintable(it.key());
    }

    // The sum of a column by the number of the sale document its rows name.
    QHash<int, double> somaPorDocumento(const char* consulta)
    {
        QHash<int, double> r;
        // The number is read as an integer, so a padded document matches an unpadded one, and
        // several rows of one document add up: "000123|10" and "000123|90" give 100 under 123.
        for (const QString& l : linhas(consulta)) r[l.section(u'|', 0, 0).toInt()] += l.section(u'|', 1).toDouble();
        return r;
    }

    // Each settlement on its own: the cash entries and the instalments of
    // the documents of the orders it settled add up to what those orders
    // are worth; and every order settled is so by one journaled settlement.
    void confereBaixas(const Diarios& d)
    {
        QHash<int, std::pair<double, int>> baixados;  // order -> its value, its document
        for (const QString& l : linhas("SELECT nrOrcamento, vlValor, dsLancamento_1 FROM Orcamento WHERE nrOrcamento "
                                       "> 90000 AND dsLancamento_1 IS NOT NULL"))
            baixados.insert(l.section(u'|', 0, 0).toInt(), {l.section(u'|', 1, 1).toDouble(), l.section(u'|', 2).toInt()});
        const QHash<int, double> caixa = somaPorDocumento("SELECT dsLancamento, vlValor FROM Caixa");
        const QHash<int, double> parcelas = somaPorDocumento("SELECT dsLancamento, vlValor FROM Parcela");
        QHash<int, int> vezes;
        QStringList desequilibradas;
        // Adds up the orders of one settlement and compares the total with its cash entries and,
        // separately, with its instalments.
        for (const QString& baixa : d.pedidosPorBaixa) {
            double valor = 0, pago = 0, parcelado = 0;
            QSet<int> documentos;
            for (const QString& n : baixa.split(u',')) {
                const int nr = n.toInt();
                ++vezes[nr];
                valor += baixados.value(nr).first;
                // Orders settled together may share a document, and the set counts it once. Two
                // orders of 60 and 40 on one document with 100 in cash balance at 100; adding per
                // order would give 200.
                documentos << baixados.value(nr).second;
            }
            for (int doc : std::as_const(documentos)) {
                pago += caixa.value(doc);
                parcelado += parcelas.value(doc);
            }
            // The sums are doubles, so half a cent of difference is allowed for rounding.
            if (std::abs(pago - valor) > 0.005 || std::abs(parcelado - valor) > 0.005)
                desequilibradas << QStringLiteral("%1: pedidos %2, caixa %3, parcelas %4").arg(baixa).arg(valor).arg(pago).arg(parcelado);
        }
        EXPECT_TRUE(desequilibradas.isEmpty()) << "baixas desequilibradas:\n" << qPrintable(desequilibradas.join(u'\n'));
        QStringList fora;
        // Exactly one is expected: 0 means an order settled with no journal entry, 2 or more that
        // different settlements claim it. A repeat with the same list of orders was already merged
        // by the set.
        for (auto it = baixados.cbegin(); it != baixados.cend(); ++it)
            if (vezes.value(it.key()) != 1) fora << QStringLiteral("%1 (%2 baixas)").arg(it.key()).arg(vezes.value(it.key()));
        EXPECT_TRUE(fora.isEmpty()) << "pedidos baixados fora de uma baixa dos diários: " << qPrintable(fora.join(u", "));
    }

    // Only prints and checks nothing, so a slow run does not fail. The hourly rate is scaled from
    // the length asked for: 50 orders in 20 s are shown as 9000.
    static void relata(const Diarios& d, int estacoes, int segundos)
    {
        int baixas = 0, linhas = 0;
        for (int n : d.baixas) baixas += n;
        for (int n : d.linhas) linhas += n;
        std::cout << "Carga: " << estacoes << " estações, " << segundos << " s\n"
                  << "  pedidos por hora: " << qRound(d.pedidos.size() * 3600.0 / segundos) << " (" << d.pedidos.size()
                  << " pedidos, " << d.confirmados.size() << " confirmados, " << linhas << " linhas, "
                  << baixas << " baixas)\n"
                  << "  baixas por forma:";
        for (auto it = d.baixas.cbegin(); it != d.baixas.cend(); ++it)
            std::cout << ' ' << qPrintable(it.key()) << " " << it.value() << ';';
        std::cout << "\n  p99 da linha gravada: " << percentil(d.tempoItem, 99) << " ms; p99 da baixa: "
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
    // Qt answers 0 when the variable is unset or not a number, so those cases, like a negative
    // value, fall back to 600 seconds.
    const int segundos = qEnvironmentVariableIntValue("STRESS_SECONDS");
    carga(8, segundos > 0 ? segundos : 600);
}

}  // namespace
