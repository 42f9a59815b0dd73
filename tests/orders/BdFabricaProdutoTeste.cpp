/*
 * Manufactures products by their formulas and reads back what that left: stocks, cost, the
 * document's header and lines, and the counter that numbers it. The fixture builds a small shop,
 * fabrica runs one call inside its own transaction, and the confere helpers compare the stored
 * document with the expected one. Numbers come from a single row of Sequencial, so the document a
 * test looks for depends on how many manufactures it committed before. Further tests cover
 * products that are left alone, rounding, failures undone by a rollback, and two connections
 * competing for the next number.
 */
#include "PedidosBanco.h"
#include "core/EstadoLogin.h"
#include "fixtures/EsperaDeTrava.h"
#include "orders/FabricaProduto.h"
#include "platform/Erros.h"

#include <QSemaphore>
#include <QThread>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace {

// The text put before the reason of a failed manufacture. The failure test uses its length to cut
// the reason out.
const QString kMotivo = QStringLiteral("Erro ao fabricar produto. Motivo: ");

// Codes of the example shop: a pizza made of olives and bacon, listed in the
// formula bacon first and with the olives under the higher code, so that the
// lines can only come out in name order.
constexpr int kPizza = 10;
constexpr int kBacon = 2;
constexpr int kAzeitona = 3;

// One line of a document as stored.
struct LinhaLida {
    // Starts at -1 because 0 is a real line number, that of the manufactured product.
    int linha = -1;
    int produto = 0;
    double qtd = 0;
    QString referencia;
    // Kept as a QVariant so that a stored 0 can be told from NULL.
    QVariant anterior;  // CONV_QTD
    QVariant serie;     // DSNUMSERIE
    QString status;
    Moeda unitario;
    int pessoa = 0;
};

// What a line must hold: its number, product, quantity, the item's stock
// before the move, and whether it is a component (serial mark "1").
struct LinhaEsperada {
    int linha;
    int produto;
    // Signed the opposite way to the stock: negative for what is made, positive for what is
    // consumed, and the reverse in a reversal.
    double qtd;
    double anterior;
    bool componente;
};

// Each test starts with a counter never used and user 7 logged in, and adds its own products.
class BdFabricaProduto : public PedidosBanco {
protected:
    void SetUp() override
    {
        PedidosBanco::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so this one
        // has to stop by itself before it touches the database.
        if (IsSkipped() || HasFatalFailure()) return;
        sql(QStringLiteral("INSERT INTO Sequencial (cdCodigo) VALUES (1)"));  // nrFabRacao NULL, as a new shop
        // The code is text with leading zeros. Header and lines are expected to hold it as person
        // 7.
        gCodigoUsuario = "000007";
        // the document's day is the workstation's, whatever the server's
        relogioDaEstacaoEm(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)));
        // The two clocks stand on different days and in different years, so a document dated by
        // the wrong one fails in confereCabecalho.
        relogioEm(QDateTime(QDate(2025, 3, 10), QTime(9, 0)));
    }
    void TearDown() override
    {
        LimpaEstadoLogin();
        PedidosBanco::TearDown();
    }

    // Status, type and stocks are QVariants so that a test can store NULL in them. The cost is
    // text with a decimal comma, read by Moeda.
    void produto(int cd, const QString& nome, const QVariant& ativo, const QVariant& tipo, const QVariant& real,
                 const QVariant& contab, const char* custo)
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsAtivo, tipoComposicao, nrQtdReal, "
                                "nrQtdContab, vlCompra) VALUES (:c, :n, :a, :t, :r, :q, :v)"))
            .bind(QStringLiteral(":c"), cd)
            .bind(QStringLiteral(":n"), nome)
            .bind(QStringLiteral(":a"), ativo)
            .bind(QStringLiteral(":t"), tipo)
            .bind(QStringLiteral(":r"), real)
            .bind(QStringLiteral(":q"), contab)
            .bind(QStringLiteral(":v"), Moeda::deTexto(QString::fromLatin1(custo)))
            .exec();
    }
    // The quantity is for one unit of the product: 0.5 here and 2 units made consume 1.
    void formula(int cd, int componente, double qtd)
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Formula (cdProduto, cdProdFormula, nrQtd) VALUES (:p, :c, :q)"))
            .bind(QStringLiteral(":p"), cd)
            .bind(QStringLiteral(":c"), componente)
            .bind(QStringLiteral(":q"), qtd)
            .exec();
    }
    // The pizza (stock 5, book stock 50, cost 9,99) takes 0,5 of olives
    // (cost 4,00; stocks 10 and 100) and 1 of bacon (1,50; 20 and 200).
    void lojaDoExemplo()
    {
        produto(kPizza, QStringLiteral("PIZZA BROTO"), "S", 1, 5, 50, "9,99");
        produto(kBacon, QStringLiteral("BACON"), "S", 0, 20, 200, "1,50");
        produto(kAzeitona, QStringLiteral("AZEITONA"), "S", 0, 10, 100, "4,00");
        formula(kPizza, kBacon, 1);
        formula(kPizza, kAzeitona, 0.5);
    }

    // FabricaProduto refuses to run without an open transaction and leaves the commit to its
    // caller, so this helper supplies both.
    void fabrica(int cd, double qtd, bool estorno, const QString& referencia)
    {
        Transacao t(db());
        FabricaProduto(cd, qtd, estorno, referencia);
        t.commit();
    }

    double real(int cd) { return valorDe(QStringLiteral("nrQtdReal"), cd).toDouble(); }
    double contabil(int cd) { return valorDe(QStringLiteral("nrQtdContab"), cd).toDouble(); }
    Moeda custo(int cd) { return Moeda::deVariant(valorDe(QStringLiteral("vlCompra"), cd)); }
    // Returned raw, because NULL, a counter never used, has to be told from 0.
    QVariant contador() { return escalar(QStringLiteral("SELECT nrFabRacao FROM Sequencial WHERE cdCodigo = 1")); }
    int conta(const QString& tabela) { return escalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt(); }

    // Sorted by line number, which lets confereLinhas compare by position.
    QList<LinhaLida> linhas(const QString& documento)
    {
        Consulta q(db());
        q.sql(QStringLiteral("SELECT cdIteLcto, cdProduto, nrQtd, dsServico, CONV_QTD, DSNUMSERIE, dsStatus, "
                             "vlUnitario, cdPessoa FROM IteLcto WHERE dsLancamento = :d ORDER BY cdIteLcto"))
            .bind(QStringLiteral(":d"), documento)
            .exec();
        QList<LinhaLida> r;
        // The braces fill LinhaLida by position, so the values have to follow the order of its
        // fields. The reference is what the column dsServico holds.
        while (q.next())
            r.append({q.inteiro(QStringLiteral("cdIteLcto")), q.inteiro(QStringLiteral("cdProduto")),
                      q.real(QStringLiteral("nrQtd")), q.texto(QStringLiteral("dsServico")),
                      q.valor(QStringLiteral("CONV_QTD")), q.valor(QStringLiteral("DSNUMSERIE")),
                      q.texto(QStringLiteral("dsStatus")), q.moeda(QStringLiteral("vlUnitario")),
                      q.inteiro(QStringLiteral("cdPessoa"))});
        return r;
    }

    void confereLinhas(const QString& documento, const QString& referencia, const QList<LinhaEsperada>& esperadas)
    {
        const QList<LinhaLida> lidas = linhas(documento);
        // Stops this helper before it indexes past the shorter list. The calling test goes on, as
        // a fatal check only leaves the function it is in.
        ASSERT_EQ(lidas.size(), esperadas.size()) << documento.toStdString();
        for (qsizetype i = 0; i < lidas.size(); ++i) {
            const LinhaLida& l = lidas[i];
            const LinhaEsperada& e = esperadas[i];
            SCOPED_TRACE(testing::Message() << documento.toStdString() << " linha " << e.linha);
            EXPECT_EQ(l.linha, e.linha);
            EXPECT_EQ(l.produto, e.produto);
            EXPECT_DOUBLE_EQ(l.qtd, e.qtd);
            // The earlier stock is the real one, not the book one: 5 for the example's pizza,
            // whose book stock is 50.
            EXPECT_DOUBLE_EQ(l.anterior.toDouble(), e.anterior);
            // Needed beside the comparison, since NULL would pass as 0 where the expected stock is
            // 0.
            EXPECT_FALSE(l.anterior.isNull());
            if (e.componente) EXPECT_EQ(l.serie.toString(), QStringLiteral("1"));
            else EXPECT_TRUE(l.serie.isNull());
            EXPECT_EQ(l.referencia, referencia);
            EXPECT_EQ(l.status, QStringLiteral("V"));
            // The lines carry no price, even for components that have a cost.
            EXPECT_TRUE(l.unitario.zero());
            EXPECT_EQ(l.pessoa, 7);
        }
    }

    void confereCabecalho(const QString& documento)
    {
        Consulta q(db());
        q.sql(QStringLiteral("SELECT dsStatus, cdTipo, dsUF, nrParcelas, vlValor, cdPessoa, dtEmissao FROM Lancto "
                             "WHERE dsLancamento = :d"))
            .bind(QStringLiteral(":d"), documento)
            .exec();
        ASSERT_TRUE(q.next()) << documento.toStdString();
        EXPECT_EQ(q.texto(QStringLiteral("dsStatus")), QStringLiteral("V"));
        EXPECT_EQ(q.inteiro(QStringLiteral("cdTipo")), 22);
        EXPECT_EQ(q.texto(QStringLiteral("dsUF")), QStringLiteral("SE"));
        // Compared as text so that NULL, which gives an empty text, does not pass for 0.
        EXPECT_EQ(q.valor(QStringLiteral("nrParcelas")).toString(), QStringLiteral("0"));
        EXPECT_FALSE(q.nulo(QStringLiteral("vlValor")));
        EXPECT_TRUE(q.moeda(QStringLiteral("vlValor")).zero());
        EXPECT_EQ(q.inteiro(QStringLiteral("cdPessoa")), 7);
        EXPECT_EQ(q.data(QStringLiteral("dtEmissao")), QDate(2024, 12, 31));
        // One header only for each number.
        EXPECT_FALSE(q.next());
    }

private:
    QVariant valorDe(const QString& coluna, int cd)
    {
        // the column comes from the fixed calls above
        return Consulta(db())
            .sql(QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM Produto WHERE cdProduto = :c"))
            .bind(QStringLiteral(":c"), cd)
            .execEscalar();
    }
};

TEST_F(BdFabricaProduto, FabricaPelaFormulaEGravaODocumento)
{
    lojaDoExemplo();
    fabrica(kPizza, 2, false, QStringLiteral("000123"));

    // Two pizzas raise both stocks by 2. They consume 0.5 x 2 = 1 of olives, from 10 to 9, and 1 x
    // 2 = 2 of bacon, from 20 to 18; the book stocks move by the same amounts.
    EXPECT_DOUBLE_EQ(real(kPizza), 7);
    EXPECT_DOUBLE_EQ(contabil(kPizza), 52);
    EXPECT_DOUBLE_EQ(real(kAzeitona), 9);
    EXPECT_DOUBLE_EQ(contabil(kAzeitona), 99);
    EXPECT_DOUBLE_EQ(real(kBacon), 18);
    EXPECT_DOUBLE_EQ(contabil(kBacon), 198);
    // The cost is worked out from the formula for one unit, 0,5 x 4,00 + 1 x 1,50 = 3,50, and
    // replaces the 9,99 the product had. The components keep theirs.
    EXPECT_EQ(custo(kPizza), Moeda::deTexto(QStringLiteral("3,50")));
    EXPECT_EQ(custo(kAzeitona), Moeda::deTexto(QStringLiteral("4,00")));

    EXPECT_EQ(conta(QStringLiteral("Lancto")), 1);
    EXPECT_EQ(contador().toInt(), 1);
    confereCabecalho(QStringLiteral("000001"));
    confereLinhas(QStringLiteral("000001"), QStringLiteral("000123"),
                  {{0, kPizza, -2, 5, false}, {1, kAzeitona, 1, 10, true}, {2, kBacon, 2, 20, true}});
    // Counts the whole table, so a line stored under some other document would show.
    EXPECT_EQ(conta(QStringLiteral("IteLcto")), 3);
}

TEST_F(BdFabricaProduto, EstornoGravaODocumentoOpostoEDevolveOsEstoques)
{
    lojaDoExemplo();
    fabrica(kPizza, 2, false, QStringLiteral("000123"));
    // The quantity stays positive; the flag alone turns the movement round.
    fabrica(kPizza, 2, true, QStringLiteral("000123C"));

    EXPECT_DOUBLE_EQ(real(kPizza), 5);
    EXPECT_DOUBLE_EQ(contabil(kPizza), 50);
    EXPECT_DOUBLE_EQ(real(kAzeitona), 10);
    EXPECT_DOUBLE_EQ(contabil(kAzeitona), 100);
    EXPECT_DOUBLE_EQ(real(kBacon), 20);
    EXPECT_DOUBLE_EQ(contabil(kBacon), 200);
    // The reversal gives back stock but not the former cost: 3,50 stays and 9,99 does not return.
    EXPECT_EQ(custo(kPizza), Moeda::deTexto(QStringLiteral("3,50")));

    EXPECT_EQ(contador().toInt(), 2);
    confereCabecalho(QStringLiteral("000002"));
    // The signs are those of the first document inverted, and the earlier stocks are the ones it
    // left: 7, 9 and 18.
    confereLinhas(QStringLiteral("000002"), QStringLiteral("000123C"),
                  {{0, kPizza, 2, 7, false}, {1, kAzeitona, -1, 9, true}, {2, kBacon, -2, 18, true}});
    // the first document stays as it was
    confereLinhas(QStringLiteral("000001"), QStringLiteral("000123"),
                  {{0, kPizza, -2, 5, false}, {1, kAzeitona, 1, 10, true}, {2, kBacon, 2, 20, true}});
}

TEST_F(BdFabricaProduto, ProdutoQueNaoSeFabricaFicaIntocadoENaoTomaNumero)
{
    // Three types that are not 1 on active products, then type 1 on a product that is inactive or
    // has no status. Only an active product of type 1 is manufactured.
    const struct {
        const char* caso;
        QVariant ativo;
        QVariant tipo;
    } casos[] = {
        {"simples", "S", 0},
        {"com acompanhamentos", "S", 2},
        {"sem tipo", "S", QVariant(QMetaType::fromType<int>())},
        {"inativo", "N", 1},
        {"sem situacao", QVariant(QMetaType::fromType<QString>()), 1},
    };
    int cd = 20;
    for (const auto& c : casos) {
        // The codes run from 21 to 25. Each product gets a usable formula, so nothing but its
        // status or type can be what stops the manufacture.
        produto(++cd, QString::fromLatin1(c.caso).toUpper(), c.ativo, c.tipo, 5, 50, "9,99");
        formula(cd, kBacon, 1);
    }
    produto(kBacon, QStringLiteral("BACON"), "S", 0, 20, 200, "1,50");

    for (int p = 21; p <= cd + 1; ++p) {  // the last code has no product at all
        SCOPED_TRACE(p);
        Transacao t(db());
        FabricaProduto(p, 2, false, QStringLiteral("000123"));
        FabricaProduto(p, 2, true, QStringLiteral("000123C"));
        t.commit();
        // A manufacture followed by its reversal would bring the stocks back by itself. The
        // untouched counter, the empty tables and the unchanged cost are what show that neither
        // call did anything.
        EXPECT_TRUE(contador().isNull());
        EXPECT_EQ(conta(QStringLiteral("Lancto")), 0);
        EXPECT_EQ(conta(QStringLiteral("IteLcto")), 0);
        if (p <= cd) {
            EXPECT_DOUBLE_EQ(real(p), 5);
            EXPECT_DOUBLE_EQ(contabil(p), 50);
            EXPECT_EQ(custo(p), Moeda::deTexto(QStringLiteral("9,99")));
        }
        EXPECT_DOUBLE_EQ(real(kBacon), 20);
    }

    // the first document after a counter never used is number 1
    sql(QStringLiteral("UPDATE Produto SET tipoComposicao = 1 WHERE cdProduto = 21"));
    // Code 21 is the one left out above as simple; with type 1 the same formula now gives two
    // lines, the product and its bacon.
    fabrica(21, 2, false, QStringLiteral("000123"));
    EXPECT_EQ(contador().toInt(), 1);
    EXPECT_EQ(linhas(QStringLiteral("000001")).size(), 2);
}

TEST_F(BdFabricaProduto, FormulaVaziaGravaSoALinhaDoProdutoComCustoZero)
{
    produto(kPizza, QStringLiteral("PIZZA BROTO"), "S", 1, 5, 50, "9,99");
    fabrica(kPizza, 3, false, QStringLiteral("000042"));
    EXPECT_DOUBLE_EQ(real(kPizza), 8);
    EXPECT_DOUBLE_EQ(contabil(kPizza), 53);
    // Zero is the sum over no components, and it has to be stored as a value, so NULL is ruled out
    // on the raw column first.
    EXPECT_FALSE(escalar(QStringLiteral("SELECT vlCompra FROM Produto WHERE cdProduto = 10")).isNull());
    EXPECT_TRUE(custo(kPizza).zero());
    confereCabecalho(QStringLiteral("000001"));
    confereLinhas(QStringLiteral("000001"), QStringLiteral("000042"), {{0, kPizza, -3, 5, false}});
}

// A stock never counted (NULL) moves from zero instead of staying unknown.
TEST_F(BdFabricaProduto, EstoqueSemValorContaComoZero)
{
    // A null that still carries a type, for binding to a numeric column.
    const QVariant nulo(QMetaType::fromType<double>());
    produto(kPizza, QStringLiteral("PIZZA BROTO"), "S", 1, nulo, nulo, "0,00");
    produto(kBacon, QStringLiteral("BACON"), "S", 0, nulo, nulo, "1,50");
    formula(kPizza, kBacon, 0.5);
    fabrica(kPizza, 2, false, QStringLiteral("000001"));
    EXPECT_DOUBLE_EQ(real(kPizza), 2);
    EXPECT_DOUBLE_EQ(contabil(kPizza), 2);
    // 0.5 x 2 = 1 taken from nothing gives -1: a lack of stock does not stop the manufacture.
    EXPECT_DOUBLE_EQ(real(kBacon), -1);
    EXPECT_DOUBLE_EQ(contabil(kBacon), -1);
    // The earlier stock is recorded as 0, not NULL; confereLinhas checks both.
    confereLinhas(QStringLiteral("000001"), QStringLiteral("000001"),
                  {{0, kPizza, -2, 0, false}, {1, kBacon, 1, 0, true}});
}

// The new stocks are rounded to three decimals by the statement, the lines
// keep the quantity with the six decimals of their column, alike on both
// engines.
TEST_F(BdFabricaProduto, EstoquesArredondadosATresCasas)
{
    // For each case: quantity per unit, units made, starting stock, quantity on the line and final
    // stock. First, 10 - 1.23456 = 8.76544 gives 8.765. Last, 0.333333 x 0.5 = 0.1666665 is kept
    // as 0.166667 on the line, and the stock goes to -0.167.
    const struct {
        double porUnidade, qtd, estoque, consumo, resultado;
    } casos[] = {
        {1.23456, 1, 10, 1.23456, 8.765},
        {0.1, 3, 1, 0.3, 0.7},         // 0,1 x 3 is no exact double
        {0.333333, 0.5, 0, 0.166667, -0.167},
    };
    int cd = 100;
    for (const auto& c : casos) {
        // New codes for each case, so stocks and lines of one never mix with those of another.
        const int componente = ++cd;
        const int fabricado = ++cd;
        SCOPED_TRACE(c.porUnidade);
        produto(componente, QStringLiteral("FARINHA %1").arg(cd), "S", 0, c.estoque, c.estoque, "1,00");
        produto(fabricado, QStringLiteral("MASSA %1").arg(cd), "S", 1, 0, 0, "0,00");
        formula(fabricado, componente, c.porUnidade);
        fabrica(fabricado, c.qtd, false, QStringLiteral("000001"));
        EXPECT_DOUBLE_EQ(real(componente), c.resultado);
        EXPECT_DOUBLE_EQ(contabil(componente), c.resultado);
        const QVariant consumido = escalar(
            QStringLiteral("SELECT nrQtd FROM IteLcto WHERE cdProduto = %1 AND cdIteLcto = 1").arg(componente));
        EXPECT_DOUBLE_EQ(consumido.toDouble(), c.consumo);
    }
}

// A failure from the formula on comes back with the manufacture's prefix;
// one while reading the product comes back as the database said it. Either
// way the caller's rollback leaves no document, no stock moved and the
// counter where it was.
TEST_F(BdFabricaProduto, FalhaDesfeitaInteiraPeloRollbackDoChamador)
{
    lojaDoExemplo();
    // With the counter at 41 the next document is 000042, the number that one of the cases
    // occupies beforehand.
    sql(QStringLiteral("UPDATE Sequencial SET nrFabRacao = 41"));
    // Each case spoils one thing and then makes the same manufacture. comMotivo says whether the
    // message must carry the prefix; it is false only for the unreadable product table, which is
    // read before the formula.
    const struct {
        const char* caso;
        std::function<void()> prepara;
        QString referencia;
        bool comMotivo;
        const char* trecho;  // of the database's message, in any case
    } casos[] = {
        {"produto ilegivel", [&] { executa(db(), QStringLiteral("ALTER TABLE Produto RENAME TO ProdutoAntigo")); },
         QStringLiteral("000123"), false, "produto"},
        {"formula ilegivel", [&] { executa(db(), QStringLiteral("ALTER TABLE Formula RENAME TO FormulaAntiga")); },
         QStringLiteral("000123"), true, "formula"},
        {"sem contadores", [&] { sql(QStringLiteral("DELETE FROM Sequencial")); }, QStringLiteral("000123"), true,
         "Sequencial, código 1"},
        {"documento ja existe",
         [&] {
             // Takes the number 41 + 1 in advance, so that storing the header collides with this
             // row.
             sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus) VALUES ('000042', 7, 'V')"));
         },
         QStringLiteral("000123"), true, "lancto"},
        {"referencia longa", [] {}, QString(151, u'9'), true, "dsServico"},
        // the olives have moved already when the bacon fails
        {"segundo componente travado",
         [&] {
             // PostgreSQL needs a function for the trigger to call, hence two statements; SQLite
             // holds the body in the trigger itself. Both raise the same text, so one expected
             // fragment serves for both.
             const char* pg[] = {"CREATE FUNCTION trava_estoque() RETURNS trigger AS $$ BEGIN "
                                 "RAISE EXCEPTION 'estoque travado'; END $$ LANGUAGE plpgsql",
                                 "CREATE TRIGGER trava_bacon BEFORE UPDATE ON Produto FOR EACH ROW "
                                 "WHEN (NEW.cdProduto = 2) EXECUTE FUNCTION trava_estoque()"};
             const char* sqlite[] = {"CREATE TRIGGER trava_bacon BEFORE UPDATE ON Produto WHEN NEW.cdProduto = 2 "
                                     "BEGIN SELECT RAISE(ABORT, 'estoque travado'); END"};
             if (motor() == Motor::PostgreSQL)
                 for (const char* ddl : pg) executa(db(), QString::fromLatin1(ddl));
             else
                 for (const char* ddl : sqlite) executa(db(), QString::fromLatin1(ddl));
         },
         QStringLiteral("000123"), true, "estoque travado"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QString texto;
        bool doBanco = false;
        {
            Transacao t(db());
            // Runs inside the transaction the rollback will end, so renamed tables and triggers
            // are gone before the next case.
            c.prepara();  // undone with the rollback, on both engines
            try {
                FabricaProduto(kPizza, 2, false, c.referencia);
                // Records the failure without leaving the block, so the rollback below still runs.
                ADD_FAILURE() << "nada foi levantado";
            } catch (const ErroBanco& e) {
                doBanco = true;
                texto = e.texto();
            } catch (const Erro& e) {
                texto = e.texto();
            }
            // The checks wait until after this: on PostgreSQL a failed statement leaves the
            // transaction refusing further queries until it is rolled back.
            t.rollback();
        }
        // The kind of exception and the prefix go together: ErroBanco comes without the prefix,
        // the other failures as Erro with it.
        EXPECT_EQ(doBanco, !c.comMotivo);
        EXPECT_EQ(texto.startsWith(kMotivo), c.comMotivo) << texto.toStdString();
        // the database's own message follows the prefix
        const QString motivo = c.comMotivo ? texto.mid(kMotivo.size()) : texto;
        // Case is ignored because PostgreSQL folds unquoted names to lower case, so the engines
        // spell a table or column differently in their messages.
        EXPECT_TRUE(motivo.contains(QString::fromUtf8(c.trecho), Qt::CaseInsensitive)) << texto.toStdString();

        EXPECT_EQ(contador().toInt(), 41);
        EXPECT_EQ(conta(QStringLiteral("Lancto")), 0);
        EXPECT_EQ(conta(QStringLiteral("IteLcto")), 0);
        EXPECT_DOUBLE_EQ(real(kPizza), 5);
        EXPECT_DOUBLE_EQ(contabil(kPizza), 50);
        EXPECT_DOUBLE_EQ(real(kAzeitona), 10);
        EXPECT_DOUBLE_EQ(real(kBacon), 20);
        EXPECT_EQ(custo(kPizza), Moeda::deTexto(QStringLiteral("9,99")));
    }
    // and the next manufacture goes on from the counter
    fabrica(kPizza, 2, false, QStringLiteral("000123"));
    // Reaching 000042 also shows that the header inserted by the colliding case was undone.
    EXPECT_EQ(linhas(QStringLiteral("000042")).size(), 3);
}

// Without the caller's transaction a failure half-way would leave a number
// taken and stocks half moved: the call is refused before anything is read.
TEST_F(BdFabricaProduto, SemTransacaoDoChamadorNadaEGravado)
{
    lojaDoExemplo();
    // A std::logic_error, unlike the failures above: the mistake lies in the calling code, not in
    // the data.
    EXPECT_THROW(FabricaProduto(kPizza, 2, false, QStringLiteral("000123")), std::logic_error);
    EXPECT_TRUE(contador().isNull());
    EXPECT_EQ(conta(QStringLiteral("Lancto")), 0);
    EXPECT_DOUBLE_EQ(real(kPizza), 5);
    EXPECT_DOUBLE_EQ(real(kBacon), 20);
}

// Two workstations manufacturing at once: the one that comes second waits
// for the first one's commit and takes the next number. The first commits
// once the second is seen waiting on it.
TEST_F(BdFabricaProduto, DuasEstacoesTomamNumerosSeguidos)
{
    lojaDoExemplo();
    const DescricaoConexao d = descricao();
    // Released by the other thread once its manufacture is done but not committed, so this thread
    // starts while the first document is still pending.
    QSemaphore segurando;
    // Raised just before the other's commit. If the second manufacture returns with it still
    // false, it did not wait.
    std::atomic<bool> comitando{false};
    QString erroOutra;
    // The other workstation. It opens its own connection inside its thread, as a Qt database
    // connection may only be used by the thread that created it.
    auto outraEstacao = [&] {
        const QString nome = QStringLiteral("fabrica_outra_estacao");
        try {
            QSqlDatabase c = Conexoes::abrir(d, nome);
            {
                // The inner block ends the transaction before the connection handle is given up.
                Transacao t(c);
                FabricaProdutoEm(c, kPizza, 2, false, QStringLiteral("000500"));
                segurando.release();
                // Keeps the transaction open until someone is seen waiting on this connection, so
                // the overlap does not rest on timing.
                EsperaDeTrava::seguraAteQuemEspere(c);
                // Has to come before the commit: set after it, the waiting thread could return and
                // read false although it had waited.
                comitando = true;
                t.commit();
            }
            // Drops the last copy of the handle, so that the connection is no longer in use when
            // it is closed by name.
            c = QSqlDatabase();
        } catch (const std::exception& e) {
            erroOutra = QString::fromUtf8(e.what());
            // Also released on failure, so the main thread does not sit out the whole wait; the
            // error text is reported after the join.
            segurando.release();
        }
        Conexoes::fechar(nome);
    };
    std::unique_ptr<QThread> outra(QThread::create(outraEstacao));
    outra->start();
    ASSERT_TRUE(segurando.tryAcquire(1, Espera::kPrazoMs));

    bool retornouDepois = false;
    {
        // Declared before the transaction, so it is in place when the manufacture starts to wait
        // and outlives that transaction.
        EsperaDeTrava::Anuncia anuncia(db());
        Transacao t(db());
        FabricaProduto(kPizza, 2, false, QStringLiteral("000501"));
        // Read as soon as the call returns, before this side commits.
        retornouDepois = comitando.load();
        t.commit();
    }
    // erroOutra is a plain string written by the other thread, so it is read only once that thread
    // has ended.
    outra->wait();
    ASSERT_TRUE(erroOutra.isEmpty()) << erroOutra.toStdString();
    EXPECT_TRUE(retornouDepois) << "did not wait for the other's commit";

    EXPECT_EQ(contador().toInt(), 2);
    confereLinhas(QStringLiteral("000001"), QStringLiteral("000500"),
                  {{0, kPizza, -2, 5, false}, {1, kAzeitona, 1, 10, true}, {2, kBacon, 2, 20, true}});
    // The earlier stocks are 7, 9 and 18, which the first document left. Reading them before that
    // commit would have given 5, 10 and 20 again.
    confereLinhas(QStringLiteral("000002"), QStringLiteral("000501"),
                  {{0, kPizza, -2, 7, false}, {1, kAzeitona, 1, 9, true}, {2, kBacon, 2, 18, true}});
    // Both manufactures add up: 5 + 2 + 2 = 9, 10 - 1 - 1 = 8 and 20 - 2 - 2 = 16, so neither
    // overwrote the other.
    EXPECT_DOUBLE_EQ(real(kPizza), 9);
    EXPECT_DOUBLE_EQ(real(kAzeitona), 8);
    EXPECT_DOUBLE_EQ(real(kBacon), 16);
}

}  // namespace
