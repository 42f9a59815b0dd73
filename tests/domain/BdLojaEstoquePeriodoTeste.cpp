// Stock over a period (TNEGLoja::getQueryEstoquePeriodo) on a small shop whose
// expected balances and values are worked by hand below.
#include "RelatoriosLojaBanco.h"

#include <gtest/gtest.h>

namespace {

// The shop, period 10-20 March 2023 unless a test says otherwise:
//
// products (code name group/subgroup maker; all goods for resale "00"):
//   1 COCA  BEBIDAS/REFRIGERANTES ZETA   purchase 3.00, retail 6.00, final retail cost 4.50,
//           ICMS 12, IPI 5, freight 1.00, MVA 40, ICMS-ST 18, classification rate 12
//   2 VELA  ACESSORIOS(group 0)/VELAS MEIO   purchase 1.00, retail 2.00
//   3 SKOL  BEBIDAS/CERVEJAS ALFA  purchase 2.00, retail 3.00, final retail cost 2.50
//   4 SEM GRUPO (no group)                   never listed
//   5 NOVO  BEBIDAS/REFRIGERANTES ZETA, registered 20 March 15:00: listed (by its day)
//   6 FUTURO registered 21 March: never listed for March
//   7 ASPAS item type "0'": only when that type is asked for
//
// snapshots (ite_Inventario):
//   March (Ano 32023) dated 1 March: COCA physical 100, book 80, purchase 4.00, average 4.20,
//     final retail 5.00, final wholesale 4.80, ICMS 18, IPI 10, freight 0.50, acquisition cost
//     NULL; VELA 7/7, purchase 1.20, acquisition cost 1.50; SEM GRUPO 3.
//   April (Ano 42023) dated 15 April: COCA 999/999.
//
// COCA's documents (stock flag 2 unless said):
//   C0 purchase 20 Dec 2022: +40           V0 sale 20 Feb: 9
//   C1 purchase 5 March: +20 (SKOL +12)    V1 sale 8 March: 10
//   --- period ---
//   V2 sale 12 March: 15 (SKOL 2)          V3 sale 13 March, header cancelled: 7 (out)
//   V4 sale 14 March: 3, plus 4 marked X and 8 on a cancelled line (both out)
//   C2 purchase emitted 2 March, effective 15 March: +30 (counts in the period)
//   A1 entry adjustment '+' 16 March: 5 (vlPis 2)
//   A2 exit adjustment '-' 17 March: -2 (vlPis -1)
//   A3 '+' 18 March marked X: -1 (vlPis -0.5), an exit
//   V5 sale 19 March, header flag NULL, line flag 2: 1
//   V6 flag 0: 100 (never)   V7 flag 3: 6 (book only)   V8 flag 1: 2 (physical only)
//   V9 sale 25 March: 50 (after the period)
//
// Physical stock of COCA: opening 100 + 20 - 10 = 110; entries 30 + 5 = 35;
// exits 15 + 3 + 1 + 2 + |-2 - 1| = 24; closing 121.
// Book stock: opening 80 + 20 - 10 = 90; entries 30 + vlPis 2 = 32;
// exits 15 + 3 + 1 + 6 + |-1 - 0.5| = 26.5; closing 95.5.
class BdLojaEstoquePeriodoTeste : public RelatoriosLojaBanco {
protected:
    void SetUp() override
    {
        RelatoriosLojaBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        insere("Configuracao", {{"cdConfiguracao", 1}, {"tpEmpresa", "N"}});
        pessoa(50, "DISTRIBUIDORA", "F");
        pessoa(60, "ZETA", "F");
        pessoa(61, "ALFA", "F");
        pessoa(62, "MEIO", "F");
        pessoa(70, "CLIENTE", "C");
        grupo(0, "ACESSORIOS");
        grupo(1, "BEBIDAS");
        subgrupo(1, "REFRIGERANTES", 1);
        subgrupo(2, "CERVEJAS", 1);
        subgrupo(3, "VELAS", 0);
        insere("ClFiscal", {{"cdCodigo", 7}, {"cdClassificacao", "22021000"}, {"vlTaxa", 12}});
        const Valores bebida{{"cdGrupo", 1}, {"cdSubGrupo", 1}, {"cdPessoa_1", 60}};
        produto(1, "COCA",
                {{"cdGrupo", 1}, {"cdSubGrupo", 1}, {"cdPessoa", 50}, {"cdPessoa_1", 60}, {"vlCompra", 3},
                 {"vlPreco", 6}, {"vlCustoMedio", 3.5}, {"nrCustofinal_v", 4.5}, {"nrCustofinal_a", 4.4},
                 {"nrIcms", 12}, {"nrIpi", 5}, {"nrFrete", 1}, {"MVASTRET", 40}, {"nrIcmsSub", 18},
                 {"cdClassificacaoFiscal", 7}});
        produto(2, "VELA", {{"cdGrupo", 0}, {"cdSubGrupo", 3}, {"cdPessoa", 50}, {"cdPessoa_1", 62}, {"vlCompra", 1},
                            {"vlPreco", 2}});
        produto(3, "SKOL", {{"cdGrupo", 1}, {"cdSubGrupo", 2}, {"cdPessoa", 50}, {"cdPessoa_1", 61}, {"vlCompra", 2},
                            {"vlPreco", 3}, {"nrCustofinal_v", 2.5}});
        produto(4, "SEM GRUPO", {{"cdSubGrupo", 1}, {"cdPessoa_1", 60}});
        produto(5, "NOVO", bebida + Valores{{"dtCadastro", QDateTime(QDate(2023, 3, 20), QTime(15, 0))}});
        produto(6, "FUTURO", bebida + Valores{{"dtCadastro", QDateTime(QDate(2023, 3, 21), QTime(8, 0))}});
        produto(7, "ASPAS", bebida + Valores{{"dsTIPO_ITEM", "0'"}});

        const QDateTime primeiroDeMarco(QDate(2023, 3, 1), QTime(0, 0));
        inventario(1, 32023, primeiroDeMarco,
                   {{"nrQtdReal", 100}, {"nrQtdContab", 80}, {"VLCOMPRA", 4}, {"VLCUSTOMEDIO", 4.2},
                    {"NRCUSTOFINAL_V", 5}, {"NRCUSTOFINAL_A", 4.8}, {"NRICMS", 18}, {"NRIPI", 10}, {"NRFRETE", 0.5}});
        inventario(2, 32023, primeiroDeMarco,
                   {{"nrQtdReal", 7}, {"nrQtdContab", 7}, {"VLCOMPRA", 1.2}, {"NRCUSTOAQUISICAO", 1.5}});
        inventario(4, 32023, primeiroDeMarco, {{"nrQtdReal", 3}, {"nrQtdContab", 3}});
        inventario(1, 42023, QDateTime(QDate(2023, 4, 15), QTime(0, 0)), {{"nrQtdReal", 999}, {"nrQtdContab", 999}});

        compra("C0", QDate(2022, 12, 20), QDate(2022, 12, 20), {{1, 40}});
        venda("V0", QDate(2023, 2, 20), 1, 9);
        compra("C1", QDate(2023, 3, 5), QDate(2023, 3, 5), {{1, 20}, {3, 12}});
        venda("V1", QDate(2023, 3, 8), 1, 10);
        venda("V2", QDate(2023, 3, 12), 1, 15);
        linha("V2", 70, "E", 3, 2);
        venda("V3", QDate(2023, 3, 13), 1, 7, {{"dsCancelado", "S"}});
        venda("V4", QDate(2023, 3, 14), 1, 3);
        linha("V4", 70, "F", 1, 4, {{"DSNUMSERIE", "X"}});
        linha("V4", 70, "F", 1, 8, {{"dsCancelado", "S"}});
        compra("C2", QDate(2023, 3, 2), QDate(2023, 3, 15), {{1, 30}});
        ajuste("A1", "+", QDate(2023, 3, 16), 5, 2);
        ajuste("A2", "-", QDate(2023, 3, 17), -2, -1);
        ajuste("A3", "+", QDate(2023, 3, 18), -1, -0.5, {{"DSNUMSERIE", "X"}});
        lancamento("V5", 70, "F", QDate(2023, 3, 19));
        linha("V5", 70, "F", 1, 1, {{"fl_estoque", 2}});
        venda("V6", QDate(2023, 3, 19), 1, 100, {{"dsflag", 0}});
        venda("V7", QDate(2023, 3, 19), 1, 6, {{"dsflag", 3}});
        venda("V8", QDate(2023, 3, 19), 1, 2, {{"dsflag", 1}});
        venda("V9", QDate(2023, 3, 25), 1, 50);
    }

    void inventario(int produto, int ano, const QDateTime& data, const Valores& valores)
    {
        insere("ite_Inventario", Valores{{"cdProduto", produto}, {"Ano", ano}, {"dtData", data}} + valores);
    }
    // A sale 'F' (or 'E' for V2) to the customer, stock flag 2 unless `cabecalho` says otherwise.
    void venda(const QString& numero, const QDate& dia, int produto, double qtd, const Valores& cabecalho = {})
    {
        const char* status = numero == u"V2" ? "E" : "F";
        Valores v{{"dsflag", 2}};
        for (const auto& c : cabecalho) {
            if (c.first == u"dsflag") v.clear();
            v.append(c);
        }
        lancamento(numero, 70, status, dia, v);
        linha(numero, 70, status, produto, qtd);
    }
    void compra(const QString& numero, const QDate& emissao, const QDate& efetiva, const QList<QPair<int, double>>& itens)
    {
        lancamento(numero, 50, "C", emissao, {{"Dt_Efefiva_E_S", efetiva}, {"dsflag", 2}});
        for (const auto& i : itens) linha(numero, 50, "C", i.first, i.second);
    }
    void ajuste(const QString& numero, const char* status, const QDate& dia, double qtd, double vlPis,
                const Valores& outros = {})
    {
        lancamento(numero, 70, status, dia, {{"dsflag", 2}});
        linha(numero, 70, status, 1, qtd, Valores{{"vlPis", vlPis}} + outros);
    }

    struct Pedido {
        int fornecedor = -1;
        int fabricante = -1;
        int grupo = -1;
        int subgrupo = -1;
        QString tipo = QStringLiteral("00");
        QString agrupar;
        QString empresa;
        int base = 0;
        int tpQtd = 0;
        QDate inicio = QDate(2023, 3, 10);
        QDate fim = QDate(2023, 3, 20);
    };
    // Runs the query as its caller does: the dates and the codes it left.
    QList<QMap<QString, QVariant>> estoque(const Pedido& p)
    {
        auto q = TNEGLoja::getQueryEstoquePeriodo(p.fornecedor, p.fabricante, p.grupo, p.subgrupo, p.tipo, p.agrupar,
                                                  p.empresa, true, true, p.base, p.tpQtd);
        q->bind(":DATAINI", p.inicio).bind(":DATAFIM", p.fim);
        if (p.grupo >= 0) q->bind(":CDGRUPO", p.grupo);
        if (p.subgrupo >= 0) q->bind(":CDSUBGRUPO", p.subgrupo);
        if (p.fornecedor >= 0) q->bind(":CDFORNECEDOR", p.fornecedor);
        if (p.fabricante >= 0) q->bind(":CDFABRICANTE", p.fabricante);
        if (p.tipo != u"(Todos)") q->bind(":dsTIPO_ITEM", p.tipo);
        q->exec();
        return linhas(*q);
    }
    // The four figures of a product's row, quantities or values.
    static void confere(const QMap<QString, QVariant>& r, const char* sufixo, double ini, double ent, double sai,
                        double fim)
    {
        const QString s = QString::fromLatin1(sufixo);
        const std::string nome = r.value("nmproduto").toString().toStdString();
        EXPECT_NEAR(r.value("qtd_ini" + s).toDouble(), ini, 1e-6) << nome;
        EXPECT_NEAR(r.value("entradas" + s).toDouble(), ent, 1e-6) << nome;
        EXPECT_NEAR(r.value("saidas" + s).toDouble(), sai, 1e-6) << nome;
        EXPECT_NEAR(r.value("qtd_final" + s).toDouble(), fim, 1e-6) << nome;
    }
};

TEST_F(BdLojaEstoquePeriodoTeste, SaldosDoPeriodoPorProduto)
{
    const auto rows = estoque({});
    EXPECT_EQ(coluna(rows, "nmproduto"), "COCA NOVO SKOL VELA");
    confere(de(rows, "COCA"), "", 110, 35, 24, 121);
    confere(de(rows, "SKOL"), "", 12, 0, 2, 10);  // no snapshot row: opening from its documents
    confere(de(rows, "VELA"), "", 7, 0, 0, 7);
    confere(de(rows, "NOVO"), "", 0, 0, 0, 0);
    const auto coca = de(rows, "COCA");
    EXPECT_EQ(coca.value("nmgrupo").toString(), "BEBIDAS");
    EXPECT_EQ(coca.value("nmsubgrupo").toString(), "REFRIGERANTES");
    EXPECT_EQ(coca.value("nmfabricante").toString(), "ZETA");
    EXPECT_EQ(coca.value("cdgrupo").toInt(), 1);
    EXPECT_EQ(coca.value("cdsubgrupo").toInt(), 1);
}

// Book stock: flag 3 documents count and flag 1 ones do not; adjustments
// count their vlPis.
TEST_F(BdLojaEstoquePeriodoTeste, EstoqueContabilSomaVlPisDosAjustes)
{
    Pedido p;
    p.tpQtd = 1;
    const auto rows = estoque(p);
    confere(de(rows, "COCA"), "", 90, 32, 26.5, 95.5);
    confere(de(rows, "VELA"), "", 7, 0, 0, 7);
}

// Values of COCA (110 / 35 / 24 / 121) and of the others on each basis; the
// entries' and exits' values to two decimals.
TEST_F(BdLojaEstoquePeriodoTeste, ValoresPorBase)
{
    // Acquisition cost of COCA from its March row (v = 4.00, ICMS 18 of the
    // snapshot; MVA 40, ICMS-ST 18 of the product):
    //   st    = ((4 + 4*5% + 1.00) + 4*40%) * 18% - 4*18% = 6.8*0.18 - 0.72 = 0.504
    //   cost  = 4 + (4*10% + 0.50 + 0.504 - 0.72) - 1.00*18% = 4.504
    // regime R: cost4 with the product's freight in its own term and the
    // snapshot's IPI and freight in its ST base:
    //   st4   = ((4 + 0.40 + 0.50) + 1.60) * 0.18 - 0.72 = 0.45
    //   cost4 = 4 + (0.40 + 1.00 + 0.45 - 0.72) - 0.18 = 4.95; 4.504 - 4.95*12% = 3.91
    const struct {
        int base;
        const char* regime;
        const char* nome;
        double ini, ent, sai, fim;
    } casos[] = {
        {0, "N", "COCA", 440, 140, 96, 484},  // snapshot purchase 4.00 (the product's is 3.00)
        {0, "N", "SKOL", 24, 0, 4, 20},       // no snapshot row: the product's 2.00
        {0, "N", "VELA", 8.4, 0, 0, 8.4},
        {2, "N", "COCA", 550, 175, 120, 605},
        {2, "N", "SKOL", 30, 0, 5, 25},
        {4, "N", "COCA", 495.44, 157.64, 108.10, 544.984},  // 24 * 4.504 = 108.096
        {4, "N", "SKOL", 24, 0, 4, 20},                     // no row: the product's purchase price
        {4, "N", "VELA", 10.5, 0, 0, 10.5},                 // the snapshot's acquisition cost
        {4, "R", "COCA", 430.1, 136.85, 93.84, 473.11},
        {4, "R", "VELA", 10.5, 0, 0, 10.5},
        {5, "N", "COCA", 660, 210, 144, 726},
        {5, "N", "VELA", 14, 0, 0, 14},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << "base " << c.base << " regime " << c.regime << " " << c.nome);
        Consulta(db()).sql("UPDATE Configuracao SET tpEmpresa = :r").bind(":r", c.regime).exec();
        Pedido p;
        p.base = c.base;
        confere(de(estoque(p), c.nome), "_valor", c.ini, c.ent, c.sai, c.fim);
    }
}

TEST_F(BdLojaEstoquePeriodoTeste, KelbruValoraPeloPrecoDeVarejo)
{
    Pedido p;
    p.empresa = "kelbru";
    p.base = 0;
    confere(de(estoque(p), "COCA"), "_valor", 660, 210, 144, 726);
}

TEST_F(BdLojaEstoquePeriodoTeste, FiltrosPorCodigoZeroFiltraMenosUmNao)
{
    const struct {
        int grupo, subgrupo, fornecedor, fabricante;
        const char* produtos;
    } casos[] = {
        {0, -1, -1, -1, "VELA"},
        {1, -1, -1, -1, "COCA NOVO SKOL"},
        {-1, -1, -1, -1, "COCA NOVO SKOL VELA"},
        {-1, 2, -1, -1, "SKOL"},
        {-1, -1, 50, -1, "COCA SKOL VELA"},
        {-1, -1, -1, 60, "COCA NOVO"},
        {1, 1, -1, 60, "COCA NOVO"},
    };
    for (const auto& c : casos) {
        Pedido p;
        p.grupo = c.grupo;
        p.subgrupo = c.subgrupo;
        p.fornecedor = c.fornecedor;
        p.fabricante = c.fabricante;
        EXPECT_EQ(coluna(estoque(p), "nmproduto"), c.produtos)
            << c.grupo << " " << c.subgrupo << " " << c.fornecedor << " " << c.fabricante;
    }
}

TEST_F(BdLojaEstoquePeriodoTeste, OrdemPorAgruparPor)
{
    const struct {
        const char* agrupar;
        const char* produtos;
    } casos[] = {
        {"", "COCA NOVO SKOL VELA"},
        {"GRUPO", "VELA COCA NOVO SKOL"},        // ACESSORIOS, BEBIDAS
        {"SUBGRUPO", "SKOL COCA NOVO VELA"},     // CERVEJAS, REFRIGERANTES, VELAS
        {"FABRICANTE", "SKOL VELA COCA NOVO"},   // ALFA, MEIO, ZETA
        {"CODIGO", "COCA VELA SKOL NOVO"},       // 1, 2, 3, 5
        {"grupo", "COCA NOVO SKOL VELA"},        // only the exact words choose an order
    };
    for (const auto& c : casos) {
        Pedido p;
        p.agrupar = c.agrupar;
        EXPECT_EQ(coluna(estoque(p), "nmproduto"), c.produtos) << c.agrupar;
    }
}

TEST_F(BdLojaEstoquePeriodoTeste, TipoDoItemLigadoComoParametro)
{
    Pedido p;
    p.tipo = "0'";
    EXPECT_EQ(coluna(estoque(p), "nmproduto"), "ASPAS");
    p.tipo = "(Todos)";
    EXPECT_EQ(coluna(estoque(p), "nmproduto"), "ASPAS COCA NOVO SKOL VELA");
}

// The opening balance's base snapshot: the start month's when it is dated on
// or before the first day, else the previous month's; with neither, no base
// and every document from the first.
TEST_F(BdLojaEstoquePeriodoTeste, InventarioBaseDoMesOuDoAnterior)
{
    const struct {
        QDate inicio, fim;
        double abertura;
        const char* porque;
    } casos[] = {
        // April's snapshot is dated the 15th: March's (100) and 1 March to 9 April,
        // 100 + 20 + 30 + 5 - (10 + 15 + 3 + 1 + 2 + 50) - 3 = 71
        {QDate(2023, 4, 10), QDate(2023, 4, 20), 71, "abril datado depois"},
        {QDate(2023, 4, 15), QDate(2023, 4, 20), 999, "abril no dia"},
        {QDate(2023, 5, 2), QDate(2023, 5, 5), 999, "maio sem inventario: o de abril"},
        // no February nor January snapshot: 40 bought in December - 9 sold on 20 February
        {QDate(2023, 2, 25), QDate(2023, 2, 28), 31, "sem inventario algum"},
    };
    for (const auto& c : casos) {
        Pedido p;
        p.inicio = c.inicio;
        p.fim = c.fim;
        EXPECT_NEAR(de(estoque(p), "COCA").value("qtd_ini").toDouble(), c.abertura, 1e-6) << c.porque;
    }
}

// The statement leaves its dates and codes to the caller under their names,
// each bound once though the statement uses the dates in many places.
TEST_F(BdLojaEstoquePeriodoTeste, ParametrosDoChamadorPorNome)
{
    auto q = TNEGLoja::getQueryEstoquePeriodo(-1, -1, 1, -1, "00", "", "", false, false, 0, 0);
    const QString texto = q->qsql().lastQuery();
    for (const char* nome : {":DATAINI", ":DATAFIM", ":CDGRUPO", ":dsTIPO_ITEM"})
        EXPECT_TRUE(texto.contains(QLatin1String(nome))) << nome;
    for (const char* nome : {":CDSUBGRUPO", ":CDFORNECEDOR", ":CDFABRICANTE"}) EXPECT_FALSE(texto.contains(QLatin1String(nome))) << nome;
}

}  // namespace
