// The inventories of the product window: the accounting layout and the
// product inventory, previewed (text forms, golden files) and written to a
// spreadsheet read back from the file.
#include "products/ProdutosCadastroBanco.h"

#include "domain/NEGLoja.h"
#include "fixtures/ArquivosExportados.h"
#include "fixtures/EstilosPlanilha.h"
#include "fixtures/Referencias.h"
#include "platform/DocumentoRelatorio.h"
#include "platform/PreviaRelatorio.h"

#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QProgressBar>

namespace {

using ArquivosExportados::CelulaLida;

// Water 42 (bought at 10,00 with freight 1,00 and IPI 10 %, shelf "A1-03")
// and cheese 44 (another group, subgroup and maker's class, shelf "B2"),
// both of supplier 3 and maker 30; a delivery service 46; the report and
// the shelf box answered and kept, the workbook's file caught.
class BdFrmCdProdutoInventario : public BancoProdutos {
protected:
    void SetUp() override
    {
        BancoProdutos::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The workbook tests expect quantities in the format "0.000", while money has "0.00".
        gCasasQtd = 3;
        sql("UPDATE Configuracao SET nmEmpresa = 'PIZZARIA BOA MASSA', dsCgc = '12.345.678/0001-90', "
            "dsInscricao = '27.123.456-7', dsEndereco = 'RUA DAS FLORES, 10'");
        // The cheese needs a group of its own so that the group filter and the group totals can
        // tell it from the water.
        sql("INSERT INTO Grupo (cdGrupo, nmGrupo, vlComissao) VALUES (2, 'ADICIONAIS', 5)");
        sql("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo, cdGrupo) VALUES (2, 'QUEIJOS', 2)");
        sql("INSERT INTO ClFiscal (cdCodigo, cdClassificacao) VALUES (1, '22011000')");
        sql("INSERT INTO ClFiscal (cdCodigo, cdClassificacao) VALUES (2, '04061010')");
        produto({42, "AGUA MINERAL", "", 3, "S", true, 30, "A1-03", 3.5, 20});
        produto({44, "QUEIJO", "", 3, "S", true, 30, "B2", 12, 5});
        produto({46, "ENTREGA", "", 3, "S", true, 30, "A1", 8, 1});
        // Without a WHERE this reaches all three products, so it must run before the update of
        // product 44, which replaces the class and the packaging. The reference of product 42
        // becomes "REF42".
        sql("UPDATE Produto SET cdClassificacaoFiscal = 1, dsEmbalagem = 'FD', "
            "dsReferencia = 'REF' || CAST(cdProduto AS VARCHAR(10))");
        // The figures behind most expected values: 10,00 + 1,00 + 10 % of 10,00 = 12,00 with
        // freight and IPI, and 20 in stock, which makes 240,00.
        sql("UPDATE Produto SET vlCompra = 10, nrFrete = 1, nrIpi = 10, vlCustoMedio = 9.5, nrQtdReal = 20, "
            "nrQtdMinima = 6, nrCustoAquisicao = 12, dtCompra = '2026-02-15 14:30:00' WHERE cdProduto = 42");
        // With no freight and no IPI the cheese costs 4,00 whichever way the question is answered:
        // 5 of them make 20,00.
        sql("UPDATE Produto SET cdGrupo = 2, cdSubGrupo = 2, cdClassificacaoFiscal = 2, dsEmbalagem = 'KG', vlCompra = "
            "4, "
            "nrFrete = 0, nrIpi = 0, vlCustoMedio = 3.8, nrQtdReal = 5, nrQtdMinima = 1 WHERE cdProduto = 44");
        // This code is what sets the delivery apart as a service, which CkbServicos lets into the
        // product inventory.
        sql("UPDATE Produto SET dsCodTributacao = 'S1' WHERE cdProduto = 46");
        // A preview is turned into text, counted and closed. The shelf box has its title and label
        // joined by "|" for a single comparison and is accepted with the text in prateleira. Other
        // dialogs are rejected.
        Dialogos::instalaRespondedor([this](QDialog* d) {
            if (auto* p = qobject_cast<PreviaRelatorio*>(d)) {
                texto = TextoRelatorio::de(p->documento());
                ++previas;
            } else if (auto* caixa = qobject_cast<QInputDialog*>(d)) {
                caixaPrateleira = caixa->windowTitle() + u'|' + caixa->labelText();
                caixa->setTextValue(prateleira);
                return int(QDialog::Accepted);
            }
            return int(QDialog::Rejected);
        });
        // Takes the place of the program that would open the finished workbook: it keeps the path
        // for the test to read the file, and its result tells the caller whether the file was
        // opened.
        TNEGLoja::defineAbridorPlanilha([this](const QString& arquivo) {
            planilha = arquivo;
            return abrePlanilha;
        });
    }
    void TearDown() override
    {
        Dialogos::removeRespondedor();
        // The opener captures this fixture, so it must not stay installed after the test.
        TNEGLoja::defineAbridorPlanilha({});
        // Removes the folder of the workbook with everything in it, so the path kept in planilha
        // must belong to a folder made for the export.
        if (!planilha.isEmpty()) QDir(QFileInfo(planilha).path()).removeRecursively();
        j.reset();
        BancoProdutos::TearDown();
    }

    // The window on its report tab with the inventory chosen, as clicks do.
    void abreInventario(bool contabil)
    {
        j = abre();
        j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCdRelatorio);
        escolheTipo(*j, QStringLiteral("Inventário"));
        // A click flips the box, which counts on a new window starting with the layout unchecked.
        if (contabil) j->CkbLayout->click();
    }
    void filtro(int i, const QString& item = {})
    {
        j->RGPImprimir->setItemIndex(i);
        j->RGPImprimirClick();
        // Looked up after the handler has run, since the items in the box depend on the filter. A
        // text that is not there gives index -1, which is no selection.
        if (!item.isEmpty()) j->CBGrupo1->setCurrentIndex(j->CBGrupo1->findText(item));
    }
    // Print, answering the questions in order.
    void imprime(std::initializer_list<QMessageBox::StandardButton> respostasDadas)
    {
        respostas.exibidas.clear();
        // A print may ask fewer questions than it was given answers for. What is left over would
        // otherwise answer the first question of the next print.
        respostas.respostas.clear();
        for (QMessageBox::StandardButton r : respostasDadas) respostas.respostas.enqueue(r);
        clica(j->BtnMdImprimir);
    }
    bool contem(const QString& t) const { return texto.contains(t); }
    // The workbook's row of a product, by its code in column A (from 1).
    static int linhaDoProduto(const QMap<QString, CelulaLida>& celulas, const QString& codigo)
    {
        // The keys are cell names such as "A3"; cutting off the letter leaves the row, here 3. A
        // code that is not found gives 0, and since rows start at 1 the later look-ups then find
        // empty cells.
        for (auto it = celulas.cbegin(); it != celulas.cend(); ++it)
            if (it.key().startsWith(u'A') && it.value().valor == codigo) return it.key().mid(1).toInt();
        return 0;
    }
    // Stores an order with its lines given as product, quantity and situation. Here nrObjeto 0
    // stands for an order without a table, dsImpresso "A" for an open order and a line with "C"
    // for a cancelled one.
    void pedido(int numero, int objeto, const char* impresso,
                std::initializer_list<std::tuple<int, double, const char*>> linhas)
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Orcamento (nrOrcamento, nrObjeto, dsImpresso) VALUES (:N, :O, :I)"))
            .bind(QStringLiteral(":N"), numero)
            .bind(QStringLiteral(":O"), objeto)
            .bind(QStringLiteral(":I"), QString::fromLatin1(impresso))
            .exec();
        int item = 0;
        for (const auto& [produto, qtd, situacao] : linhas)
            Consulta(db())
                .sql(QStringLiteral("INSERT INTO IteOrcamento (nrOrcamento, cdIteLcto, cdProduto, nrQtd, dsSituacao) "
                                    "VALUES (:N, :I, :P, :Q, :S)"))
                .bind(QStringLiteral(":N"), numero)
                .bind(QStringLiteral(":I"), ++item)
                .bind(QStringLiteral(":P"), produto)
                .bind(QStringLiteral(":Q"), qtd)
                .bind(QStringLiteral(":S"), QString::fromLatin1(situacao))
                .exec();
    }

    std::unique_ptr<TFrmCdProduto> j;
    RespostasMensagem respostas;
    // texto keeps the last preview. A print that shows none leaves the old text in place, so tests
    // look at previas before they trust it.
    QString texto, caixaPrateleira, prateleira, planilha;
    // False plays a machine where no program opens the workbook.
    bool abrePlanilha = true;
    int previas = 0;
};

TEST_F(BdFrmCdProdutoInventario, InventarioOferecido)
{
    j = abre();
    ASSERT_EQ(j->RGPTipo->botao(1)->text(), QStringLiteral("Inventário"));
    EXPECT_TRUE(j->RGPTipo->botao(1)->isEnabled());
}

TEST_F(BdFrmCdProdutoInventario, ContabilComFreteEIpiNoPrecoDaUltimaCompra)
{
    abreInventario(true);
    j->CkbServicos->setChecked(true);  // services stay out of this layout all the same
    j->DtInventario->setDate(QDate(2025, 12, 31));
    // In this layout the first answer decides whether freight and IPI are added, the second
    // whether the average cost (Yes) or the last purchase price (No) is printed.
    imprime({QMessageBox::Yes, QMessageBox::No});
    ASSERT_EQ(previas, 1);
    ASSERT_EQ(respostas.exibidas.size(), 2);
    EXPECT_EQ(respostas.exibidas[0].titulo, QStringLiteral("Confirmação"));
    EXPECT_EQ(respostas.exibidas[0].texto,
              QStringLiteral("Agregar IPI, Frete e ICMS Substituto ao preço de compra do produto?"));
    EXPECT_EQ(respostas.exibidas[1].texto,
              QStringLiteral("Selecione \"Sim\" para imprimir no relatório o custo médio do produto, ou \"Não\" para "
                             "imprimir o preço da ultima compra!"));
    // The reference file covers the whole page; the checks below single out the figures that
    // matter, so that a failure shows which rule broke.
    EXPECT_TRUE(ConfereReferencia(texto, QStringLiteral("inventario_contabil.txt")));
    // 10,00 + 1,00 + 10 % of 10,00; 20 of them
    EXPECT_TRUE(contem(QStringLiteral("| Ult_Comp |"))) << texto.toStdString();
    EXPECT_TRUE(contem(QStringLiteral("AGUA MINERAL | FD | UN | 20,00 | 12,00 | 12,00 | 240,00")))
        << texto.toStdString();
    EXPECT_FALSE(contem(QStringLiteral("ENTREGA")));
    // 20 + 5 units, and 240,00 + 20,00 in value. The delivery is not counted.
    EXPECT_TRUE(contem(QStringLiteral("Listados ---> | 2 ítens | 25,00 | 260,00"))) << texto.toStdString();
    EXPECT_TRUE(contem(QStringLiteral("| 31/12/2025"))) << texto.toStdString();
    // The page number is printed twice, and the one in white does not show on white paper. Here
    // the visible one is 1.
    EXPECT_TRUE(contem(QStringLiteral("Página: | 1 | 1{#FFFFFF}"))) << texto.toStdString();
}

TEST_F(BdFrmCdProdutoInventario, ContabilPeloCustoMedioSemAgregarEPaginasAPartirDe2)
{
    abreInventario(true);
    j->CkbPagina->setChecked(true);
    // No extras on the price, and the average cost in the cost column.
    imprime({QMessageBox::No, QMessageBox::Yes});
    ASSERT_EQ(previas, 1);
    EXPECT_TRUE(contem(QStringLiteral("| Custo_M |"))) << texto.toStdString();
    // the average cost in the cost column, the purchase price in the acquisition cost
    EXPECT_TRUE(contem(QStringLiteral("AGUA MINERAL | FD | UN | 20,00 | 9,50 | 10,00 | 200,00")))
        << texto.toStdString();
    // With CkbPagina checked the white moves to the first number, so the reader sees 2 on the
    // first page.
    EXPECT_TRUE(contem(QStringLiteral("Página: | 1{#FFFFFF} | 2"))) << texto.toStdString();
    EXPECT_FALSE(contem(QStringLiteral("=== página 2 ===")));
    // and so on, page after page
    for (int cd = 100; cd < 160; ++cd) produto({cd, "PRODUTO DE ESTOQUE"});
    sql("UPDATE Produto SET cdClassificacaoFiscal = 1 WHERE cdProduto >= 100");
    imprime({QMessageBox::No, QMessageBox::Yes});
    ASSERT_TRUE(contem(QStringLiteral("=== página 2 ===")));
    // Cut at the heading of the second page, so that the footer of the first cannot satisfy the
    // check.
    const QString segunda = texto.mid(texto.indexOf(QStringLiteral("=== página 2 ===")));
    EXPECT_TRUE(segunda.contains(QStringLiteral("Página: | 2{#FFFFFF} | 3"))) << segunda.toStdString();
    // The sixty new products with the water and the cheese.
    EXPECT_TRUE(contem(QStringLiteral("Listados ---> | 62 ítens")));
}

TEST_F(BdFrmCdProdutoInventario, ContabilMirtalePorGrupoComTotaisDoGrupo)
{
    // The accounting layout prints group bands for this installation, as the second half of the
    // test confirms.
    gFlagEmpresa = QStringLiteral("mirtale");
    abreInventario(true);
    filtro(1);
    imprime({QMessageBox::Yes, QMessageBox::No});
    ASSERT_EQ(previas, 1);
    EXPECT_TRUE(ConfereReferencia(texto, QStringLiteral("inventario_contabil_grupos.txt")));
    EXPECT_TRUE(contem(QStringLiteral("Relatório do Estoque -->(TODOS)")));
    EXPECT_TRUE(contem(QStringLiteral("[QRGroup1] ADICIONAIS")));
    // Each group closes with its own totals: 5 x 4,00 for the cheese, then 20 x 12,00 for the
    // water. The summary adds them up to 25,00 and 260,00.
    EXPECT_TRUE(contem(QStringLiteral("[QRBand3] Listados ---> | 1 ítens | 5,00 | 20,00"))) << texto.toStdString();
    EXPECT_TRUE(contem(QStringLiteral("[QRBand3] Listados ---> | 1 ítens | 20,00 | 240,00"))) << texto.toStdString();
    EXPECT_TRUE(contem(QStringLiteral("[QRBSumario] Listados ---> | 2 ítens | 25,00 | 260,00")));
    // another installation prints no group
    gFlagEmpresa = QString();
    // Same window and same filter: the flag is looked at again on printing, not just when the
    // window opens.
    imprime({QMessageBox::Yes, QMessageBox::No});
    EXPECT_FALSE(contem(QStringLiteral("[QRGroup1]")));
    EXPECT_FALSE(contem(QStringLiteral("[QRBand3]")));
}

TEST_F(BdFrmCdProdutoInventario, ContabilNaPlanilha)
{
    // A name that begins with "=" must reach the sheet as text and not as a formula; cell B of the
    // cheese is checked for it below.
    sql("UPDATE Produto SET nmProduto = '=SOMA(1)' WHERE cdProduto = 44");
    abreInventario(true);
    j->CkbExcel->setChecked(true);
    imprime({QMessageBox::Yes, QMessageBox::No});
    EXPECT_EQ(previas, 0);
    ASSERT_FALSE(planilha.isEmpty());
    EXPECT_EQ(QFileInfo(planilha).fileName(), QStringLiteral("Inventario.xlsx"));
    EXPECT_EQ(ArquivosExportados::planilhasDoLivro(planilha), QStringList{QStringLiteral("Inventario")});
    const QList<QStringList> linhas = ArquivosExportados::linhasDaPlanilha(planilha);
    // The header and the two products; the service stays out.
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[0],
              (QStringList{"Código", "Descrição", "nrQtdContab", "vlCustoMedio", "Total", "Referência", "UND",
                           "Embalagem", "Preço Compra", "Custo_Aquisicao", "Grupo", "cdClassificacao"}));
    const QMap<QString, CelulaLida> celulas = ArquivosExportados::celulasDaPlanilha(planilha);
    const QString agua = QString::number(linhaDoProduto(celulas, QStringLiteral("42")));
    const QString queijo = QString::number(linhaDoProduto(celulas, QStringLiteral("44")));
    // Joins a column letter and a row into a cell name, such as "C" and "2" into "C2". A missing
    // cell gives a default CelulaLida.
    const auto celula = [&](const char* coluna, const QString& linha) {
        return celulas.value(QString::fromLatin1(coluna) + linha);
    };
    // Codes are written as text, not as numbers.
    EXPECT_EQ(celula("A", agua), (CelulaLida{"42", CelulaLida::Texto, "General"}));
    EXPECT_EQ(celula("C", agua), (CelulaLida{"20", CelulaLida::Numero, "0.000"}));
    EXPECT_EQ(celula("D", agua), (CelulaLida{"9.5", CelulaLida::Numero, "0.00"}));
    EXPECT_EQ(celula("E", agua), (CelulaLida{"190", CelulaLida::Numero, "0.00"}));
    EXPECT_EQ(celula("I", agua), (CelulaLida{"10", CelulaLida::Numero, "0.00"}));
    // This cost is written as text, so it carries no number format, unlike the price in column I.
    EXPECT_EQ(celula("J", agua), (CelulaLida{"12", CelulaLida::Texto, "General"}));
    EXPECT_EQ(celula("L", agua), (CelulaLida{"22011000", CelulaLida::Texto, "General"}));
    EXPECT_EQ(celula("B", queijo), (CelulaLida{"=SOMA(1)", CelulaLida::Texto, "General"}));
    EXPECT_EQ(celula("K", queijo).valor, QStringLiteral("ADICIONAIS"));
    // The headings end at column L. The frame checked below runs on to column O over empty cells.
    EXPECT_EQ(celula("M", agua).tipo, CelulaLida::Vazia);

    const QMap<QString, ArquivosExportados::EstiloLido> estilos = ArquivosExportados::estilosDaPlanilha(planilha);
    EXPECT_EQ(estilos.size(), 15 * 3) << "A1:O3 framed";
    for (auto it = estilos.cbegin(); it != estilos.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        EXPECT_TRUE(it.value().bordaFinaPreta);
        // The length keeps a name such as "A11" from passing for a header cell because it ends in
        // 1.
        const bool cabecalho = it.key().endsWith(u'1') && it.key().size() == 2;
        EXPECT_EQ(it.value().fundo, cabecalho ? QStringLiteral("FF9CCFFF") : QString());
        // The three traits are taken together: a header cell must have all of them, while a body
        // cell fails only if it has all three.
        EXPECT_EQ(it.value().negrito && it.value().italico && it.value().tamanhoFonte == 12, cabecalho);
        const bool direita = !cabecalho && (it.key().startsWith(u'H') || it.key().startsWith(u'I'));
        EXPECT_EQ(it.value().horizontal, cabecalho ? QStringLiteral("center")
                                         : direita ? QStringLiteral("right")
                                                   : QString());
    }
    const QMap<QString, double> larguras = ArquivosExportados::largurasDasColunas(planilha);
    EXPECT_GT(larguras.value(QStringLiteral("B")), larguras.value(QStringLiteral("G")));  // "AGUA MINERAL" against "UN"
    EXPECT_TRUE(j->pbInventarioExcel->isHidden());
    // One step for each product written, and the bar reaches its end before it is hidden.
    EXPECT_EQ(j->pbInventarioExcel->maximum(), 2);
    EXPECT_EQ(j->pbInventarioExcel->value(), 2);
}

TEST_F(BdFrmCdProdutoInventario, InventarioVazioNaPlanilhaSoOCabecalhoEmoldurado)
{
    abreInventario(true);
    j->CkbExcel->setChecked(true);
    // No product of the fixture has this item type, so the inventory has no rows.
    j->CBxTpItem2->setCurrentIndex(j->CBxTpItem2->findText(QStringLiteral("99 - Outras")));
    imprime({QMessageBox::Yes, QMessageBox::Yes});
    ASSERT_FALSE(planilha.isEmpty());
    EXPECT_EQ(ArquivosExportados::linhasDaPlanilha(planilha).size(), 1);
    const QMap<QString, ArquivosExportados::EstiloLido> estilos = ArquivosExportados::estilosDaPlanilha(planilha);
    // The frame shrinks to the header row, A1:O1, and still covers all 15 columns.
    EXPECT_EQ(estilos.size(), 15);
    EXPECT_TRUE(estilos.value(QStringLiteral("O1")).bordaFinaPreta);
    EXPECT_EQ(estilos.value(QStringLiteral("O1")).fundo, QStringLiteral("FF9CCFFF"));
}

TEST_F(BdFrmCdProdutoInventario, PlanilhaQueNenhumProgramaAbreAvisaEEscondeOProgresso)
{
    // Read by the opener when it is called, so it has to be set before printing.
    abrePlanilha = false;
    abreInventario(true);
    j->CkbExcel->setChecked(true);
    imprime({QMessageBox::Yes, QMessageBox::Yes});
    // The file was written and handed to the opener; what fails is the opening. The progress bar
    // must disappear on this path too.
    ASSERT_FALSE(planilha.isEmpty());
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Erro"));
    EXPECT_TRUE(respostas.ultimoTexto().contains(QStringLiteral("nenhum programa a abriu")))
        << respostas.ultimoTexto().toStdString();
    EXPECT_TRUE(j->pbInventarioExcel->isHidden());
}

TEST_F(BdFrmCdProdutoInventario, ProdutosComValoresAgregadosPorGrupo)
{
    abreInventario(false);
    filtro(1);
    // The product inventory asks about freight and IPI but not about the average cost, hence a
    // single answer.
    imprime({QMessageBox::Yes});
    ASSERT_EQ(previas, 1);
    EXPECT_EQ(respostas.exibidas.size(), 1);
    EXPECT_TRUE(ConfereReferencia(texto, QStringLiteral("inventario_produtos.txt")));
    EXPECT_TRUE(contem(QStringLiteral("Inventário -> Grupo: (TODOS)")));
    EXPECT_TRUE(contem(QStringLiteral("[QRGroup2] ADICIONAIS")));
    // the value columns shown; the purchase price with freight and IPI
    EXPECT_TRUE(contem(QStringLiteral("| 6,00 | 20,00 | 20,00 | 12,00 | 3,50 | DISTRIBUIDORA | 15/02/2026 14:30:00")))
        << texto.toStdString();
    // Services are left out until CkbServicos is checked. Unlike the accounting layout, this one
    // then lists them.
    EXPECT_FALSE(contem(QStringLiteral("ENTREGA")));
    j->CkbServicos->setChecked(true);
    // The same row with No: the purchase price falls from 12,00 to the bare 10,00 and the other
    // columns stay.
    imprime({QMessageBox::No});
    EXPECT_TRUE(contem(QStringLiteral("ENTREGA")));
    EXPECT_TRUE(contem(QStringLiteral("| 6,00 | 20,00 | 20,00 | 10,00 | 3,50 | DISTRIBUIDORA | 15/02/2026 14:30:00")))
        << texto.toStdString();
}

TEST_F(BdFrmCdProdutoInventario, ProdutosPorFabricanteAgrupamPeloFabricante)
{
    sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES (31, 'LATICINIOS', 'F', 'J', 'S')");
    sql("INSERT INTO Fornecedor (cdPessoa, dsFlag) VALUES (31, 'S')");
    // Moves the cheese to the second maker while its supplier remains 3. The maker's filter can
    // then separate it from the water and the supplier's filter still finds both.
    sql("UPDATE Produto SET cdPessoa_1 = 31 WHERE cdProduto = 44");
    abreInventario(false);
    filtro(2, QStringLiteral("FABRICA | 30"));
    imprime({QMessageBox::No});
    ASSERT_EQ(previas, 1);
    EXPECT_TRUE(contem(QStringLiteral("Inventário -> Fabricante: FABRICA | 30")));
    // The group heading has the name alone, without the code that the title and the filter box
    // show.
    EXPECT_TRUE(contem(QStringLiteral("[QRGroup2] FABRICA")));
    EXPECT_TRUE(contem(QStringLiteral("AGUA MINERAL")));
    EXPECT_FALSE(contem(QStringLiteral("QUEIJO")));
    // the supplier's filter joins the supplier
    filtro(3, QStringLiteral("DISTRIBUIDORA | 3"));
    imprime({QMessageBox::No});
    EXPECT_TRUE(contem(QStringLiteral("[QRGroup2] DISTRIBUIDORA")));
    EXPECT_TRUE(contem(QStringLiteral("QUEIJO")));
    // The count of products, water and cheese, printed with decimals.
    EXPECT_TRUE(contem(QStringLiteral("Listados -> | 2,00")));
}

TEST_F(BdFrmCdProdutoInventario, LindremPorPrateleiraComOQueOsPedidosReservam)
{
    // With this flag the product inventory asks for a shelf and takes the quantities held by
    // orders off the stock.
    gFlagEmpresa = QStringLiteral("LINDREM");
    // open table orders hold 3 of the water; a cancelled line, an order
    // without table and one already closed hold nothing
    pedido(1, 5, "A", {{42, 3, "A"}, {42, 2, "C"}});
    // Just the 3 units of the first line count, which leaves 20 - 3 = 17. If the other lines
    // counted as well, 20 - 3 - 2 - 4 - 1 would leave 10.
    pedido(2, 0, "A", {{42, 4, "A"}});
    pedido(3, 5, "F", {{42, 1, "A"}});
    abreInventario(false);
    j->CkbServicos->setChecked(true);
    // An empty answer lists all shelves. "A1" also finds the water on shelf "A1-03", and "B2X" is
    // cut to two characters, so it finds shelf "B2" and the title shows "B2".
    const struct {
        const char* resposta;
        const char* titulo;
        QStringList presentes, ausentes;
    } casos[] = {
        {"", "Inventário Prat --> ", {"AGUA MINERAL", "QUEIJO", "ENTREGA"}, {}},
        {"A1", "Inventário Prat --> A1", {"AGUA MINERAL", "ENTREGA"}, {"QUEIJO"}},
        {"B2X", "Inventário Prat --> B2", {"QUEIJO"}, {"AGUA MINERAL", "ENTREGA"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resposta);
        // The responder types this into the shelf box while imprime() runs.
        prateleira = QString::fromLatin1(c.resposta);
        imprime({QMessageBox::Yes});
        EXPECT_EQ(caixaPrateleira, QStringLiteral("Descrição da prateleira ou deixe em branco para selecionar todas|"
                                                  "Entre com a descrição da prateleira!"));
        // The separators on both sides make the title match as a whole. Without the last one, the
        // title for the empty answer would also be found in that of any shelf.
        EXPECT_TRUE(contem(QStringLiteral("| ") + QString::fromUtf8(c.titulo) + QStringLiteral(" | ")))
            << texto.toStdString();
        for (const QString& p : c.presentes) EXPECT_TRUE(contem(p)) << p.toStdString();
        for (const QString& p : c.ausentes) EXPECT_FALSE(contem(p)) << p.toStdString();
    }
    // Back to all shelves, so that water and cheese are both on the page for the quantities below.
    prateleira.clear();
    imprime({QMessageBox::Yes});
    // stock, then what is left of it; the purchase price without freight and IPI here
    EXPECT_TRUE(contem(QStringLiteral("AGUA MINERAL | UN | 6,00 | 20,00 | 17,00 | 10,00"))) << texto.toStdString();
    // No order holds any cheese, so the whole stock of 5,00 is left.
    EXPECT_TRUE(contem(QStringLiteral("QUEIJO | UN | 1,00 | 5,00 | 5,00 | 4,00"))) << texto.toStdString();
    // a filter appends the shelf to its title
    filtro(1, QStringLiteral("BEBIDAS | 1"));
    prateleira = QStringLiteral("A1");
    imprime({QMessageBox::Yes});
    EXPECT_TRUE(contem(QStringLiteral("Inventário -> Grupo: BEBIDAS | 1 Prat --> A1 | "))) << texto.toStdString();
}

TEST_F(BdFrmCdProdutoInventario, ProdutosNaPlanilhaSemComissaoNemSubgrupo)
{
    gFlagEmpresa = QStringLiteral("LINDREM");
    pedido(1, 5, "A", {{42, 3, "A"}});
    abreInventario(false);
    j->CkbExcel->setChecked(true);
    // prateleira is still empty, so no shelf narrows the list.
    imprime({QMessageBox::Yes});
    ASSERT_FALSE(planilha.isEmpty());
    const QList<QStringList> linhas = ArquivosExportados::linhasDaPlanilha(planilha);
    ASSERT_EQ(linhas.size(), 3);
    // The fifteen headings fill columns A to O; the cells below are read by those letters.
    EXPECT_EQ(linhas[0], (QStringList{"Código", "Referência", "Descrição", "UND", "Qtd Mínima", "Estoque", "Pedido",
                                      "Preço Compra", "Preço Venda", "Fabricante", "Ult Compra", "nmgrupo",
                                      "cdClassificacao", "Custo_Aquisicao_Final", "Prateleira"}));
    const QMap<QString, CelulaLida> celulas = ArquivosExportados::celulasDaPlanilha(planilha);
    const QString agua = QString::number(linhaDoProduto(celulas, QStringLiteral("42")));
    const auto celula = [&](const char* coluna) { return celulas.value(QString::fromLatin1(coluna) + agua); };
    EXPECT_EQ(celula("E"), (CelulaLida{"6", CelulaLida::Numero, "0.000"}));
    EXPECT_EQ(celula("F"), (CelulaLida{"20", CelulaLida::Numero, "0.000"}));
    // What is left after the open order: 20 - 3 = 17, under the heading "Pedido".
    EXPECT_EQ(celula("G"), (CelulaLida{"17", CelulaLida::Numero, "0.000"}));
    // The purchase price stays at the bare 10 even though Yes was answered.
    EXPECT_EQ(celula("H"), (CelulaLida{"10", CelulaLida::Numero, "0.00"}));
    EXPECT_EQ(celula("I"), (CelulaLida{"3.5", CelulaLida::Numero, "0.00"}));
    EXPECT_EQ(celula("J"), (CelulaLida{"DISTRIBUIDORA", CelulaLida::Texto, "General"}));
    // The date of purchase is written as text, already in the form the report prints.
    EXPECT_EQ(celula("K"), (CelulaLida{"15/02/2026 14:30:00", CelulaLida::Texto, "General"}));
    EXPECT_EQ(celula("L"), (CelulaLida{"BEBIDAS", CelulaLida::Texto, "General"}));
    EXPECT_EQ(celula("N"), (CelulaLida{"12", CelulaLida::Numero, "0.00"}));
    EXPECT_EQ(celula("O"), (CelulaLida{"A1-03", CelulaLida::Texto, "General"}));
    // Nothing follows column O, so neither commission nor subgroup has a column.
    EXPECT_FALSE(celulas.contains(QStringLiteral("P1")));
}

TEST_F(BdFrmCdProdutoInventario, TrocaDeTipoComFiltroSemItemListaTudoNosDoisLayouts)
{
    abreInventario(false);
    // Both layouts are tried in the same window, the product inventory first. The box is clicked
    // only when it is not yet in the wanted state, since a click would flip it.
    for (const bool contabil : {false, true}) {
        SCOPED_TRACE(contabil);
        if (j->CkbLayout->isChecked() != contabil) j->CkbLayout->click();
        filtro(1, QStringLiteral("BEBIDAS | 1"));
        // The product inventory uses just the first answer; the one left over is dropped by the
        // next imprime().
        imprime({QMessageBox::Yes, QMessageBox::Yes});
        EXPECT_TRUE(contem(QStringLiteral("AGUA MINERAL")));
        EXPECT_FALSE(contem(QStringLiteral("QUEIJO")));
        // Going to another report type and back drops the chosen item, which the empty code box
        // confirms. The next print must then list all groups again instead of filtering by an item
        // that is no longer chosen.
        escolheTipo(*j, QStringLiteral("Produtos Compostos"));
        escolheTipo(*j, QStringLiteral("Inventário"));
        ASSERT_TRUE(j->EdtCdFAb->text().isEmpty());
        imprime({QMessageBox::Yes, QMessageBox::Yes});
        EXPECT_TRUE(contem(QStringLiteral("AGUA MINERAL")));
        // The cheese belongs to the other group, so its return shows that the filter is gone.
        EXPECT_TRUE(contem(QStringLiteral("QUEIJO")));
    }
}

}  // namespace
