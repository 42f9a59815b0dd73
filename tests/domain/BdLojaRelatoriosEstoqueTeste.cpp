// Stock turnover, the position of a day, stock against its limits and batches
// by expiry, on small shops whose expected rows are worked by hand.
#include "RelatoriosLojaBanco.h"
#include "platform/Erros.h"

#include <gtest/gtest.h>

namespace {

class BdLojaRelatoriosEstoqueTeste : public RelatoriosLojaBanco {
protected:
    // A sale (or any document) of one line of `produto`, stock flag 2 unless
    // the header says otherwise.
    void documento(const QString& numero, const char* status, const QDate& dia, int produto, double qtd,
                   const Valores& cabecalho = {}, const Valores& doItem = {})
    {
        Valores v{{"dsflag", 2}};
        for (const auto& c : cabecalho) {
            if (c.first == u"dsflag") v.removeFirst();
            v.append(c);
        }
        lancamento(numero, 70, status, dia, v);
        linha(numero, 70, status, produto, qtd, doItem);
    }
};

// ---- turnover ----
//
// The server's clock stands at 30 June 2023 14:00; giroMin 60: the window
// starts 1 May 14:00, so documents (dated without a time) count from 2 May.
//   1 COCA  BEBIDAS, supplier ALFA DISTRIB (50), maker 60, stock 40 at 5.00 = 200
//   2 PEPSI BEBIDAS, ALFA DISTRIB, maker 61, stock 20 at 15.00 = 300
//   3 ARROZ ALIMENTOS, BETA DISTRIB (51), maker 60, stock 10 at 10.00 = 100
//   4 SAL   ALIMENTOS, BETA DISTRIB, maker 61, stock 0
//   5 FEIJAO inactive (stock 100 at 1.00, not in BETA's value); 6 SEM GRUPO without
//   group, stock 0: never listed
// Stock value per supplier: ALFA 500 (COCA 40 %, PEPSI 60 %), BETA 100 (ARROZ 100 %).
// COCA sold 40 + 12 (cancelled 'G') + 8 (cancelled 'D', one instalment) = 60
// in the window; PEPSI 10.
class BdLojaGiroEstoqueTeste : public BdLojaRelatoriosEstoqueTeste {
protected:
    void SetUp() override
    {
        BdLojaRelatoriosEstoqueTeste::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        relogioEm(QDateTime(QDate(2023, 6, 30), QTime(14, 0)));
        pessoa(50, "ALFA DISTRIB", "F");
        pessoa(51, "BETA DISTRIB", "F");
        pessoa(70, "CLIENTE", "C");
        grupo(1, "BEBIDAS");
        grupo(2, "ALIMENTOS");
        produto(1, "COCA", {{"cdGrupo", 1}, {"cdPessoa", 50}, {"cdPessoa_1", 60}, {"nrQtdReal", 40}, {"vlPreco", 5},
                            {"dsUnidade", "UN"}});
        produto(2, "PEPSI", {{"cdGrupo", 1}, {"cdPessoa", 50}, {"cdPessoa_1", 61}, {"nrQtdReal", 20}, {"vlPreco", 15}});
        produto(3, "ARROZ", {{"cdGrupo", 2}, {"cdPessoa", 51}, {"cdPessoa_1", 60}, {"nrQtdReal", 10}, {"vlPreco", 10}});
        produto(4, "SAL", {{"cdGrupo", 2}, {"cdPessoa", 51}, {"cdPessoa_1", 61}, {"nrQtdReal", 0}, {"vlPreco", 2}});
        produto(5, "FEIJAO", {{"cdGrupo", 2}, {"cdPessoa", 51}, {"nrQtdReal", 100}, {"vlPreco", 1}, {"dsAtivo", "N"}});
        produto(6, "SEM GRUPO", {{"cdPessoa", 50}, {"nrQtdReal", 0}, {"vlPreco", 1}});

        documento("V1", "F", QDate(2023, 5, 15), 1, 40);
        documento("V2", "E", QDate(2023, 6, 10), 1, 12, {{"dsCancelado", "G"}});
        documento("V3", "X", QDate(2023, 6, 20), 1, 8, {{"dsCancelado", "D"}, {"nrParcelas", 1}});
        // none of these counts
        documento("N1", "F", QDate(2023, 5, 1), 1, 7);  // before the window's first whole day
        documento("N2", "F", QDate(2023, 6, 1), 1, 5, {{"dsCancelado", "S"}});
        documento("N3", "F", QDate(2023, 6, 1), 1, 4, {{"dsCancelado", "D"}, {"nrParcelas", 2}});
        documento("N4", "F", QDate(2023, 6, 1), 1, 3, {}, {{"DSNUMSERIE", "X"}});
        documento("N5", "F", QDate(2023, 6, 1), 1, 2, {}, {{"dsCancelado", "S"}});
        documento("N6", "F", QDate(2023, 6, 1), 1, 6, {{"dsflag", QVariant()}});
        documento("N7", "F", QDate(2023, 6, 1), 1, 1, {{"dsflag", 1000}});
        documento("N8", "F", QDate(2023, 6, 1), 1, 11, {{"dsflag", 3000}});
        documento("N9", "L", QDate(2023, 6, 1), 1, 13);  // not a sale of this report
        documento("P1", "E", QDate(2023, 6, 2), 2, 10);
        // purchases: the last day holds two documents
        documento("C1", "C", QDate(2023, 3, 1), 1, 10);
        documento("C2", "D", QDate(2023, 4, 2), 1, 7);
        documento("C3", "C", QDate(2023, 4, 2), 1, 5);
        for (const auto& [dia, qtd] : QList<QPair<QDate, double>>{
                 {QDate(2023, 5, 1), 3}, {QDate(2023, 5, 2), 2}, {QDate(2023, 6, 30), 4}})
            insere("VendasPerdidas", {{"cdProduto", 1}, {"nrQtd", qtd}, {"data", dia}});
    }
    QList<QMap<QString, QVariant>> giro(int agrupar, int grupo = -1, int fabricante = -1, int filtro = 0)
    {
        auto q = TNEGLoja::getQueryGiroEstoque(agrupar, 60, 45, 30, grupo, fabricante, filtro);
        q->exec();
        return linhas(*q);
    }
};

TEST_F(BdLojaGiroEstoqueTeste, VendidoNaJanelaEEstoquesMaximoEIdealEmDecimais)
{
    const auto rows = giro(0);
    const auto coca = de(rows, "COCA");
    EXPECT_DOUBLE_EQ(coca.value("giro").toDouble(), 60);
    // 60 x 30 / 60 and 60 x 45 / 60, divided as decimals
    EXPECT_DOUBLE_EQ(coca.value("estoquemaximo").toDouble(), 30);
    EXPECT_DOUBLE_EQ(coca.value("estoqueideal").toDouble(), 45);
    EXPECT_DOUBLE_EQ(coca.value("estoqueatual").toDouble(), 40);
    EXPECT_EQ(coca.value("dias").toString(), "30");
    EXPECT_DOUBLE_EQ(coca.value("valor").toDouble(), 200);
    EXPECT_EQ(coca.value("dsunidade").toString(), "UN");
    EXPECT_EQ(coca.value("idfornecedor").toInt(), 50);
    EXPECT_EQ(coca.value("nmfornecedor").toString(), "ALFA DISTRIB");
    EXPECT_EQ(coca.value("nmgrupo").toString(), "BEBIDAS");
    EXPECT_DOUBLE_EQ(coca.value("vendasperdidas").toDouble(), 6);  // 2 May and 30 June
    EXPECT_EQ(Datas::dataDoBanco(coca.value("dtemissao")), QDate(2023, 4, 2));
    EXPECT_DOUBLE_EQ(coca.value("nrqtd").toDouble(), 12);
    const auto pepsi = de(rows, "PEPSI");
    EXPECT_DOUBLE_EQ(pepsi.value("estoquemaximo").toDouble(), 5);
    EXPECT_DOUBLE_EQ(pepsi.value("estoqueideal").toDouble(), 7.5);
    const auto arroz = de(rows, "ARROZ");
    EXPECT_DOUBLE_EQ(arroz.value("giro").toDouble(), 0);
    EXPECT_TRUE(arroz.value("dtemissao").isNull());
    EXPECT_DOUBLE_EQ(arroz.value("vendasperdidas").toDouble(), 0);
}

TEST_F(BdLojaGiroEstoqueTeste, ParticipacaoNoValorDoFornecedor)
{
    const auto rows = giro(0);
    EXPECT_NEAR(de(rows, "COCA").value("xrank").toDouble(), 40, 1e-9);
    EXPECT_NEAR(de(rows, "PEPSI").value("xrank").toDouble(), 60, 1e-9);
    EXPECT_NEAR(de(rows, "ARROZ").value("xrank").toDouble(), 100, 1e-9);
    EXPECT_NEAR(de(rows, "SAL").value("xrank").toDouble(), 0, 1e-9);
}

TEST_F(BdLojaGiroEstoqueTeste, OrdemFiltrosEAgruparDesconhecido)
{
    EXPECT_EQ(coluna(giro(0), "nmproduto"), "ARROZ PEPSI COCA SAL");
    EXPECT_EQ(coluna(giro(7), "nmproduto"), "ARROZ PEPSI COCA SAL");
    EXPECT_EQ(coluna(giro(1), "nmproduto"), "ARROZ SAL PEPSI COCA");  // ALIMENTOS, BEBIDAS
    EXPECT_EQ(coluna(giro(2), "nmproduto"), "PEPSI COCA ARROZ SAL");  // ALFA, BETA
    EXPECT_EQ(coluna(giro(0, 2), "nmproduto"), "ARROZ SAL");
    EXPECT_EQ(coluna(giro(0, -1, 61), "nmproduto"), "PEPSI SAL");
    // 1: stock at or below what sold; 2: at or above the ideal stock
    EXPECT_EQ(coluna(giro(0, -1, -1, 1), "nmproduto"), "COCA SAL");
    EXPECT_EQ(coluna(giro(0, -1, -1, 2), "nmproduto"), "ARROZ PEPSI SAL");
}

TEST_F(BdLojaGiroEstoqueTeste, GiroMinimoZeroRecusado)
{
    for (int giroMin : {0, -5}) {
        try {
            TNEGLoja::getQueryGiroEstoque(0, giroMin, 45, 30, -1, -1, 0);
            ADD_FAILURE() << giroMin;
        } catch (const Erro& e) {
            EXPECT_EQ(e.texto(), QStringLiteral("O giro mínimo deve ser maior que zero."));
        }
    }
}

// ---- the position of one day (15 March 2023) ----
//   COCA (BEBIDAS, stock 30): purchase effective that day (emitted the 10th) 10, an entry
//     adjustment emitted that day 2, a cancelled purchase line 100 (out) -> entries 12;
//     sales 3 and 1 (cancelled 'G'); cancelled 'S' 50, returned 4 and the 14th's 9 out -> exits 4;
//     open orders of the day 2 (a printed one 5 and the 14th's 7 out)
//   PAO (PADARIA, shelf A'B): sale 6     LEITE (BEBIDAS) inactive: purchase 1
//   SAL: only a cancelled document that day, ARROZ: none -> not listed
class BdLojaPosicaoEstoqueTeste : public BdLojaRelatoriosEstoqueTeste {
protected:
    void SetUp() override
    {
        BdLojaRelatoriosEstoqueTeste::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        pessoa(70, "CLIENTE", "C");
        grupo(1, "BEBIDAS");
        grupo(2, "PADARIA");
        produto(1, "COCA", {{"cdGrupo", 1}, {"cdPessoa", 50}, {"nrQtdReal", 30}, {"dsPrateleira", "A1"}});
        produto(2, "PAO", {{"cdGrupo", 2}, {"cdSubGrupo", 4}, {"nrQtdReal", 8}, {"dsPrateleira", "A'B"}});
        produto(3, "LEITE", {{"cdGrupo", 1}, {"dsAtivo", "N"}});
        produto(4, "SAL", {{"cdGrupo", 2}});
        produto(5, "ARROZ", {{"cdGrupo", 2}});
        const QDate dia(2023, 3, 15);
        documento("C1", "C", QDate(2023, 3, 10), 1, 10, {{"Dt_Efefiva_E_S", dia}});
        linha("C1", 70, "C", 1, 100, {{"dsCancelado", "S"}});
        documento("A1", "+", dia, 1, 2);
        documento("V1", "F", dia, 1, 3);
        documento("V2", "E", dia, 1, 1, {{"dsCancelado", "G"}});
        documento("V3", "X", dia, 1, 50, {{"dsCancelado", "S"}});
        documento("V4", "F", dia, 1, 4, {{"dsLancamento_1", "999"}});
        documento("V5", "F", QDate(2023, 3, 14), 1, 9);
        documento("V6", "F", dia, 2, 6);
        documento("C2", "C", dia, 3, 1);
        documento("V7", "F", dia, 4, 5, {{"dsCancelado", "S"}});
        pedido(1, dia, "N", 2);
        pedido(2, dia, "S", 5);
        pedido(3, QDate(2023, 3, 14), "N", 7);
    }
    void pedido(int numero, const QDate& dia, const char* impresso, double qtdCoca)
    {
        insere("Orcamento", {{"nrOrcamento", numero}, {"dtEmissao", dia}, {"dsImpresso", impresso}});
        insere("IteOrcamento", {{"nrOrcamento", numero}, {"cdIteLcto", 1}, {"cdProduto", 1}, {"nrQtd", qtdCoca}});
    }
    QList<QMap<QString, QVariant>> posicao(bool ativos, const QString& prateleira = {}, int grupo = 0, int fornecedor = 0)
    {
        auto q = TNEGLoja::getQueryPosicaoEstoque(fornecedor, grupo, 0, ativos, 0, prateleira);
        q->bind(":data", QDate(2023, 3, 15)).exec();
        return linhas(*q);
    }
};

TEST_F(BdLojaPosicaoEstoqueTeste, EntradasSaidasERequisitadoDoDia)
{
    const auto rows = posicao(false);
    EXPECT_EQ(coluna(rows, "nmproduto"), "COCA LEITE PAO");  // BEBIDAS, then PADARIA
    const auto& coca = rows.at(0);
    EXPECT_DOUBLE_EQ(coca.value("entradas").toDouble(), 12);
    EXPECT_DOUBLE_EQ(coca.value("saidas").toDouble(), 4);
    EXPECT_DOUBLE_EQ(coca.value("requisitado").toDouble(), 2);
    EXPECT_DOUBLE_EQ(coca.value("saldo").toDouble(), 30);
    EXPECT_EQ(coca.value("nmgrupo").toString(), "BEBIDAS");
    EXPECT_EQ(coca.value("dsativo").toString(), "S");
    const auto& pao = rows.at(2);
    EXPECT_DOUBLE_EQ(pao.value("entradas").toDouble(), 0);
    EXPECT_DOUBLE_EQ(pao.value("saidas").toDouble(), 6);
    EXPECT_DOUBLE_EQ(pao.value("requisitado").toDouble(), 0);
}

TEST_F(BdLojaPosicaoEstoqueTeste, FiltrosAtivosPrateleiraComAspaGrupoFornecedor)
{
    EXPECT_EQ(coluna(posicao(true), "nmproduto"), "COCA PAO");
    EXPECT_EQ(coluna(posicao(false, "A'B"), "nmproduto"), "PAO");
    EXPECT_EQ(coluna(posicao(false, {}, 1), "nmproduto"), "COCA LEITE");
    EXPECT_EQ(coluna(posicao(false, {}, 0, 50), "nmproduto"), "COCA");
}

// ---- stock against its limits (minimum 5, maximum 10) ----
TEST_F(BdLojaRelatoriosEstoqueTeste, ComparativoComMinimoEMaximo)
{
    grupo(1, "BEBIDAS");
    const struct {
        int codigo;
        const char* nome;
        double qtd;
    } produtos[] = {{1, "ABAIXO", 3}, {2, "MINIMO", 5}, {3, "ENTRE", 7}, {4, "MAXIMO", 10}, {5, "ACIMA", 12}};
    for (const auto& p : produtos)
        produto(p.codigo, p.nome, {{"nrQtdMinima", 5}, {"nrQtdMaxima", 10}, {"nrQtdReal", p.qtd}, {"cdGrupo", p.codigo == 3 ? 1 : 2}});
    produto(6, "INATIVO", {{"nrQtdMinima", 5}, {"nrQtdMaxima", 10}, {"nrQtdReal", 7}, {"dsAtivo", "N"}});
    const struct {
        int opcao, grupo;
        const char* nomes;
    } casos[] = {
        {1, 0, "ABAIXO MINIMO"}, {2, 0, "ACIMA MAXIMO"}, {3, 0, "ENTRE"},
        {0, 0, "ABAIXO ACIMA ENTRE MAXIMO MINIMO"}, {0, 1, "ENTRE"},
    };
    for (const auto& c : casos) {
        auto q = TNEGLoja::getQueryComparativoEstoque(c.opcao, 0, c.grupo, 0, 0);
        q->exec();
        const auto rows = linhas(*q);
        EXPECT_EQ(coluna(rows, "nmproduto"), c.nomes) << c.opcao;
        if (c.opcao == 3 && !rows.isEmpty()) {
            EXPECT_DOUBLE_EQ(rows.at(0).value("nrqtdminima").toDouble(), 5);
            EXPECT_DOUBLE_EQ(rows.at(0).value("nrqtdmaxima").toDouble(), 10);
            EXPECT_DOUBLE_EQ(rows.at(0).value("nrqtdreal").toDouble(), 7);
        }
    }
}

// ---- batches by expiry ----
//   COCA (maker 60, group 1): L1 expiring 10 May 10 - 4 = 6; L2 5 - 5 = 0 (left out)
//   SABAO (not for resale): L9 3 (left out)     PAO (maker 61, group 2): L3 expiring 1 June 2
TEST_F(BdLojaRelatoriosEstoqueTeste, LotesPorValidadeComOTextoDaInstrucao)
{
    produto(1, "COCA", {{"cdPessoa_1", 60}, {"cdGrupo", 1}, {"vlPreco", 5}});
    produto(2, "SABAO", {{"dsTIPO_ITEM", "07"}});
    produto(3, "PAO", {{"cdPessoa_1", 61}, {"cdGrupo", 2}});
    const auto lote = [this](int produto, const char* nr, const QDate& validade, double qtd) {
        insere("IteLote", {{"cdProduto", produto}, {"nrLote", nr}, {"Validade", validade},
                           {"dtFabricacao", QDate(2023, 1, 10)}, {"nrqtd", qtd}});
    };
    lote(1, "L1", QDate(2023, 5, 10), 10);
    lote(1, "L1", QDate(2023, 5, 10), -4);
    lote(1, "L2", QDate(2023, 8, 1), 5);
    lote(1, "L2", QDate(2023, 8, 1), -5);
    lote(2, "L9", QDate(2023, 5, 10), 3);
    lote(3, "L3", QDate(2023, 6, 1), 2);

    const auto roda = [this](int produto, int fabricante, int grupo, bool porData) {
        Consulta q(db());
        q.sql(TNEGLoja::getRelatorioLotesValidades(produto, fabricante, grupo, porData));
        if (porData) q.bind(":dtInicial", QDate(2023, 5, 1)).bind(":dtFinal", QDate(2023, 5, 31));
        if (produto > 0) q.bind(":codigoProduto", produto);
        if (fabricante > 0) q.bind(":codigoFabricante", fabricante);
        if (grupo > 0) q.bind(":codigoGrupo", grupo);
        q.exec();
        return linhas(q);
    };
    const auto todos = roda(0, 0, 0, false);  // no date to bind
    ASSERT_EQ(todos.size(), 2);
    EXPECT_EQ(coluna(todos, "descricao"), "COCA PAO");
    EXPECT_EQ(todos.at(0).value("lote").toString(), "L1");
    EXPECT_DOUBLE_EQ(todos.at(0).value("nrqtd").toDouble(), 6);
    EXPECT_DOUBLE_EQ(todos.at(0).value("vlpreco").toDouble(), 5);
    EXPECT_EQ(Datas::dataDoBanco(todos.at(0).value("validade")), QDate(2023, 5, 10));
    EXPECT_EQ(Datas::dataDoBanco(todos.at(0).value("dtfabricacao")), QDate(2023, 1, 10));
    EXPECT_EQ(coluna(roda(0, 0, 0, true), "lote"), "L1");
    EXPECT_EQ(coluna(roda(3, 0, 0, false), "lote"), "L3");
    EXPECT_EQ(coluna(roda(0, 60, 0, false), "lote"), "L1");
    EXPECT_EQ(coluna(roda(0, 0, 2, false), "lote"), "L3");
}

}  // namespace
