// Price re-markings: the products waiting for one, the re-markings recorded
// and their report, on both engines.
#include "RelatoriosLojaBanco.h"
#include "domain/DOMRemarcacao.h"

#include <gtest/gtest.h>

namespace {

// Checks that a new re-marking starts empty, then how re-markings are listed, loaded and reported
// from one seeded shop. The fixture's SetUp stores the products first and then three re-markings
// with five interleaved lines, and the tests after it read that data without changing it. Products
// still waiting come from a query over current and new prices, recorded re-markings come back as
// TRemarcacao objects holding their lines, and the report is a query the test must execute itself.
// Small helpers turn the results into short texts, so that one comparison covers content, grouping
// and order.
TEST(RemarcacaoTeste, NovaTemListaDeItensVazia)
{
    const TRemarcacao r;
    EXPECT_TRUE(r.itens.empty());
    EXPECT_EQ(r.codigo, 0);
    EXPECT_EQ(r.cdOperador, 0);
    EXPECT_FALSE(r.dataHora.isValid());
    const TItemRemarcacao i;
    EXPECT_EQ(i.codigo, 0);
    EXPECT_EQ(i.precoCompraNovo, Moeda());
    EXPECT_EQ(i.nrCustoFinal_V_Antes, 0.0);
    EXPECT_TRUE(i.descricaoProduto.isEmpty());
}

// Products (group, maker, supplier, shelf; retail and wholesale, current -> new):
//   1 COCA    1, 60, 50, "A'B"; 5.00 -> 5.00, 4.00 -> 4.50   waiting (wholesale)
//   2 PEPSI   2, 61, 51, "B1";  6.00 -> 6.50, 5.00 -> 5.00   waiting (retail)
//   3 GUARANA inactive, 3.00 -> 3.50                          not waiting
//   4 AGUA    nothing changes; 5 SUCO no new price (NULL)     not waiting
// Re-markings (lines inserted interleaved):
//   1 on Monday 3 April 2023 10:00 by OPERADOR (80): line 1 COCA, line 3 PEPSI
//   2 the same day at 23:59, no operator: line 2 COCA, line 4 PEPSI
//   3 on Tuesday 4 April 00:00 by OPERADOR: line 5 COCA
class BdLojaRemarcacaoTeste : public RelatoriosLojaBanco {
protected:
    void SetUp() override
    {
        RelatoriosLojaBanco::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, and
        // control comes back here. Without this check the inserts below would run on a database
        // that was not prepared.
        if (IsSkipped() || HasFatalFailure()) return;
        pessoa(80, "OPERADOR", "U");
        // Retail stays at 5.00 and wholesale alone changes, while PEPSI is the reverse: a
        // difference in either price is enough to put a product on the waiting list.
        produto(1, "COCA", {{"cdGrupo", 1}, {"cdPessoa_1", 60}, {"cdPessoa", 50}, {"dsPrateleira", "A'B"},
                            {"vlPreco", 5}, {"vlPrecoNovo", 5}, {"vlAtacado", 4}, {"vlAtacadoNovo", 4.5}});
        produto(2, "PEPSI", {{"cdGrupo", 2}, {"cdPessoa_1", 61}, {"cdPessoa", 51}, {"dsPrateleira", "B1"},
                             {"vlPreco", 6}, {"vlPrecoNovo", 6.5}, {"vlAtacado", 5}, {"vlAtacadoNovo", 5}});
        produto(3, "GUARANA", {{"dsAtivo", "N"}, {"vlPreco", 3}, {"vlPrecoNovo", 3.5}, {"vlAtacado", 3},
                               {"vlAtacadoNovo", 3}});
        produto(4, "AGUA", {{"vlPreco", 2}, {"vlPrecoNovo", 2}, {"vlAtacado", 2}, {"vlAtacadoNovo", 2}});
        produto(5, "SUCO", {{"vlPreco", 4}, {"vlAtacado", 4}});
        // the purchase documents whose products a re-marking can be narrowed to
        linha("X'1", 50, "C", 1, 10);
        // The same document number is stored under persons 50 and 0 with different products. That
        // shows whether the supplier code takes part in finding the document, and that 0 is then a
        // real code and not "any supplier".
        linha("X'1", 0, "C", 2, 10);

        remarcacao(1, QDateTime(QDate(2023, 4, 3), QTime(10, 0)), 80);
        // The empty QVariant stores NULL as the operator; getRemarcacoes later reports it as -1.
        remarcacao(2, QDateTime(QDate(2023, 4, 3), QTime(23, 59)), QVariant());
        remarcacao(3, QDateTime(QDate(2023, 4, 4), QTime(0, 0)), 80);
        // Line codes alternate between re-markings 1 and 2. A reader that opened a new header
        // whenever the number changed, over rows in line order, would produce 1, 2, 1, 2 instead
        // of two headers.
        item(1, 1, 1, 5, 5, 4, 4.5);
        item(2, 2, 1, 5, 5, 4.5, 4.75);
        item(3, 1, 2, 6, 6.5, 5, 5);
        item(4, 2, 2, 6.5, 6.6, 5, 5.1);
        item(5, 3, 1, 5, 5.2, 4.75, 4.75);
    }
    void remarcacao(int codigo, const QDateTime& data, const QVariant& operador)
    {
        insere("remarcacao", {{"codigo", codigo}, {"data", data}, {"cdOperador", operador}});
    }
    // The four prices go old then new, retail before wholesale. They are all doubles, so the
    // compiler cannot notice two of them swapped.
    void item(int codigo, int remarcacao, int produto, double varejoAntes, double varejoNovo, double atacadoAntes,
              double atacadoNovo)
    {
        insere("itemRemarcacao", {{"codigo", codigo}, {"codigoRemarcacao", remarcacao}, {"codigoProduto", produto},
                                  {"precoVarejoAntigo", varejoAntes}, {"precoVarejoNovo", varejoNovo},
                                  {"precoAtacadoAntigo", atacadoAntes}, {"precoAtacadoNovo", atacadoNovo}});
    }
    // The products waiting, by code (the query sets no order).
    QString aRemarcar(int grupo, int fabricante, int fornecedor, const QString& lancamento, const QString& prateleira)
    {
        // The query is read without an exec because the builder has already opened it; the
        // report's builder, getQueryRemarcacaoPrecos, leaves that to the caller.
        auto q = TNEGLoja::getQueryProdutosARemarcar(grupo, fabricante, fornecedor, lancamento, prateleira);
        auto rows = linhas(*q);
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
            return a.value("cdproduto").toInt() < b.value("cdproduto").toInt();
        });
        return coluna(rows, "nmproduto");
    }
    // Each re-marking as "number:line,line".
    static QString resumo(const std::vector<TRemarcacao>& lista)
    {
        QStringList r;
        for (const auto& rem : lista) {
            QStringList itens;
            for (const auto& i : rem.itens) itens << QString::number(i.codigo);
            r << QStringLiteral("%1:%2").arg(rem.codigo).arg(itens.join(u','));
        }
        return r.join(u' ');
    }
    static std::vector<TRemarcacao> doDia(const QDate& inicio, const QDate& fim, int fornecedor = 0, int fabricante = 0,
                                          int grupo = 0, const QString& prateleira = {}, int numero = 0)
    {
        // For a single day this asks from 15:00 to 08:00, a start later than its end. Re-marking
        // 1, made at 10:00, can be found only if the times are dropped and whole days are used.
        return TNEGLoja::getRemarcacoes(QDateTime(inicio, QTime(15, 0)), QDateTime(fim, QTime(8, 0)), fornecedor,
                                        fabricante, grupo, prateleira, numero);
    }
};

TEST_F(BdLojaRemarcacaoTeste, ProdutosAguardandoRemarcacao)
{
    EXPECT_EQ(aRemarcar(0, 0, 0, "", ""), "COCA PEPSI");
    EXPECT_EQ(aRemarcar(2, 0, 0, "", ""), "PEPSI");
    EXPECT_EQ(aRemarcar(0, 60, 0, "", ""), "COCA");
    EXPECT_EQ(aRemarcar(0, 0, 51, "", ""), "PEPSI");
    EXPECT_EQ(aRemarcar(0, 0, 0, "", "A'B"), "COCA");
    EXPECT_EQ(aRemarcar(0, 0, 0, "  ", "  "), "COCA PEPSI");  // blank narrows nothing
    // the document's person is whatever supplier code was given, 0 included
    EXPECT_EQ(aRemarcar(0, 0, 50, "X'1", ""), "COCA");
    EXPECT_EQ(aRemarcar(0, 0, 0, "X'1", ""), "PEPSI");

    // Maker 60 leaves COCA as the one row to read. The old prices are the product's current ones,
    // and the comparison is made in Moeda, not in floating point.
    auto q = TNEGLoja::getQueryProdutosARemarcar(0, 60, 0, "", "");
    ASSERT_TRUE(q->next());
    EXPECT_EQ(q->moeda("precoVarejoAntigo"), Moeda::deSql("5.00"));
    EXPECT_EQ(q->moeda("precoVarejoNovo"), Moeda::deSql("5.00"));
    EXPECT_EQ(q->moeda("precoAtacadoAntigo"), Moeda::deSql("4.00"));
    EXPECT_EQ(q->moeda("precoAtacadoNovo"), Moeda::deSql("4.50"));
}

TEST_F(BdLojaRemarcacaoTeste, UmaRemarcacaoComSeusItens)
{
    const TRemarcacao r = TNEGLoja::getRemarcacao(1);
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(r.dataHora, QDateTime(QDate(2023, 4, 3), QTime(10, 0)));
    EXPECT_EQ(r.cdOperador, 0);  // not read
    // A fatal check, because the lines are read by index just below.
    ASSERT_EQ(r.itens.size(), 2u);
    EXPECT_EQ(r.itens[0].codigo, 1);
    EXPECT_EQ(r.itens[0].codigoProduto, 1);
    EXPECT_EQ(r.itens[0].descricaoProduto, "COCA");
    EXPECT_EQ(r.itens[0].precoAtacadoNovo, Moeda::deSql("4.50"));
    EXPECT_EQ(r.itens[1].codigo, 3);
    EXPECT_EQ(r.itens[1].descricaoProduto, "PEPSI");
    EXPECT_EQ(r.itens[1].precoVarejoAntigo, Moeda::deSql("6.00"));
    EXPECT_EQ(r.itens[1].precoVarejoNovo, Moeda::deSql("6.50"));

    // An unknown number does not throw: it gives a default object, so a caller recognises it by
    // codigo 0 and the empty list.
    const TRemarcacao nenhuma = TNEGLoja::getRemarcacao(999);
    EXPECT_EQ(nenhuma.codigo, 0);
    EXPECT_TRUE(nenhuma.itens.empty());
}

TEST_F(BdLojaRemarcacaoTeste, RemarcacoesDoPeriodoEmDiasInteiros)
{
    const QDate dia3(2023, 4, 3), dia4(2023, 4, 4);
    // interleaved lines still give one header each, 23:59 included
    const auto doDia3 = doDia(dia3, dia3);
    EXPECT_EQ(resumo(doDia3), "1:1,3 2:2,4");
    ASSERT_EQ(doDia3.size(), 2u);
    EXPECT_EQ(doDia3[0].cdOperador, 80);
    // -1 stands for a re-marking stored without an operator, which differs from the 0 that
    // getRemarcacao leaves when it does not read the field.
    EXPECT_EQ(doDia3[1].cdOperador, -1);
    EXPECT_EQ(doDia3[1].dataHora, QDateTime(dia3, QTime(23, 59)));
    EXPECT_EQ(doDia3[1].itens[1].precoVarejoNovo, Moeda::deSql("6.60"));
    EXPECT_EQ(resumo(doDia(dia3, dia4)), "1:1,3 2:2,4 3:5");
    EXPECT_EQ(resumo(doDia(dia4, dia4)), "3:5");
    EXPECT_TRUE(doDia(QDate(2023, 4, 5), QDate(2023, 4, 9)).empty());
}

TEST_F(BdLojaRemarcacaoTeste, RemarcacoesFiltradas)
{
    const QDate dia3(2023, 4, 3), dia4(2023, 4, 4);
    // The filters act on lines, not on whole re-markings: 1 and 2 keep just their PEPSI line, and
    // 3, left with no line, disappears from the list. Filtering by number, further down, keeps
    // both lines of re-marking 2.
    EXPECT_EQ(resumo(doDia(dia3, dia4, 51)), "1:3 2:4");
    EXPECT_EQ(resumo(doDia(dia3, dia4, 0, 60)), "1:1 2:2 3:5");
    EXPECT_EQ(resumo(doDia(dia3, dia4, 0, 0, 2)), "1:3 2:4");
    EXPECT_EQ(resumo(doDia(dia3, dia4, 0, 0, 0, {}, 2)), "2:2,4");
    // the shelf compares upper-cased, a quote bound with it
    EXPECT_EQ(resumo(doDia(dia3, dia3, 0, 0, 0, "a'b")), "1:1 2:2");
}

TEST_F(BdLojaRemarcacaoTeste, RelatorioComODiaDaSemanaPorExtenso)
{
    // The second list holds product codes, not line codes. Product 1 appears in all three
    // re-markings and gives three rows, whereas line code 1 would give one.
    auto q = TNEGLoja::getQueryRemarcacaoPrecos({1, 2, 3}, {1});
    q->exec();
    const auto rows = linhas(*q);
    EXPECT_EQ(coluna(rows, "cdremarcacao"), "1 2 3");
    // 3 April 2023 was a Monday and the 4th a Tuesday; the names are expected in lower case and
    // without the cedilla.
    EXPECT_EQ(coluna(rows, "dia"), "segunda segunda terca");
    EXPECT_EQ(rows.at(0).value("nmpessoa").toString(), "OPERADOR");
    // Without an operator the row stays in the report, with NULL as the name.
    EXPECT_TRUE(rows.at(1).value("nmpessoa").isNull());
    EXPECT_EQ(rows.at(1).value("nmproduto").toString(), "COCA");
    EXPECT_DOUBLE_EQ(rows.at(1).value("precoatacadonovo").toDouble(), 4.75);

    auto soPepsi = TNEGLoja::getQueryRemarcacaoPrecos({2}, {2, 3});
    soPepsi->exec();
    EXPECT_EQ(coluna(linhas(*soPepsi), "nmproduto"), "PEPSI");
    // An empty list on either side selects nothing, unlike the 0 and blank filters above, which
    // narrow nothing. The query must still execute without an error in both cases.
    for (const auto& [remarcacoes, itens] : QList<QPair<QList<int>, QList<int>>>{{{}, {1}}, {{1}, {}}}) {
        auto vazia = TNEGLoja::getQueryRemarcacaoPrecos(remarcacoes, itens);
        vazia->exec();
        EXPECT_FALSE(vazia->next());
    }
}

}  // namespace
