// The price table of the product window's report tab: its previewed text on
// both engines, and its spreadsheet read back from the written file.
#include "products/ProdutosCadastroBanco.h"

#include "domain/NEGLoja.h"
#include "fixtures/ArquivosExportados.h"
#include "fixtures/Referencias.h"
#include "platform/DocumentoRelatorio.h"
#include "platform/PreviaRelatorio.h"

#include <QDir>
#include <QFile>

namespace {

// Water 42 (retail 3,50, wholesale 3,00) and cola 43 (8,00 / 7,00) in
// BEBIDAS; cheese 46 (12,00 / 11,00) in ADICIONAIS made by another maker;
// a delivery service 44 and an inactive product 45, which the defaults
// leave out. Water is sold to two customer types, cola to one.
class BdFrmCdProdutoTabelaPreco : public BancoProdutos {
protected:
    // The order here matters: the rows are seeded and the hooks installed before abre() creates
    // the window, so the window opens on complete data and its dialogs and spreadsheets are
    // already caught.
    void SetUp() override
    {
        BancoProdutos::SetUp();
        // A skip or fatal failure in the base returns from the base's SetUp alone, so it has to be
        // tested again here, or the inserts below would run without a usable database.
        if (IsSkipped() || HasFatalFailure()) return;
        gNmEmpresa = QStringLiteral("PIZZARIA BOA MASSA");
        sql("UPDATE Configuracao SET nmEmpresa = 'PIZZARIA BOA MASSA'");
        sql("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (2, 'ADICIONAIS')");
        sql("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo, cdGrupo) VALUES (2, 'QUEIJOS', 2)");
        sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES (31, 'LATICINIOS SUL', 'F', 'J', 'S')");
        sql("INSERT INTO Fornecedor (cdPessoa, dsFlag) VALUES (31, 'S')");
        // The fields run code, name, barcode, supplier, active flag, promotion row, maker, shelf
        // and price. The four drinks and services share maker 30; the cheese has maker 31,
        // inserted above.
        produto({42, "AGUA MINERAL", "", 3, "S", true, 30, "", 3.5, 0});
        produto({43, "REFRIGERANTE COLA", "", 3, "S", true, 30, "", 8, 0});
        produto({44, "TAXA DE ENTREGA", "", 3, "S", true, 30, "", 5, 0});
        produto({45, "SUCO DE UVA", "", 3, "N", true, 30, "", 6, 0});
        produto({46, "QUEIJO MUSSARELA", "", 3, "S", true, 31, "", 12, 0});
        sql("UPDATE Produto SET dsReferencia = 'REF' || CAST(cdProduto AS VARCHAR(10)), dsEmbalagem = 'UNIDADE'");
        // Sets wholesale to retail minus one for all products, cola 8 to 7 and cheese 12 to 11. It
        // must run before the next update, which gives water its own 3,00; in the other order
        // water would end at 2,50.
        sql("UPDATE Produto SET vlAtacado = vlPreco - 1, nrQtdReal = 10, nrPeso = 0.5");
        sql("UPDATE Produto SET vlAtacado = 3, nrQtdReal = 24, nrPeso = 1250.5, dsEmbalagem = 'FARDO' WHERE cdProduto = 42");
        // The tax code S1 is what makes the delivery charge a service. It is otherwise an active
        // product like water and cola, so its absence from a default table can be put down to this
        // code.
        sql("UPDATE Produto SET dsCodTributacao = 'S1' WHERE cdProduto = 44");
        sql("UPDATE Produto SET cdGrupo = 2, cdSubGrupo = 2 WHERE cdProduto = 46");
        sql("INSERT INTO TpCliente (cdCodigo, nmTipo) VALUES (1, 'REVENDA')");
        sql("INSERT INTO TpCliente (cdCodigo, nmTipo) VALUES (2, 'CONSUMIDOR')");
        // Two rows for water and one for cola: a plain join to this table would return water
        // twice. Cheese has no row, so it can be listed only where customer types do not restrict.
        sql("INSERT INTO Produto_TipoCli (cdProduto, cdTipoCli) VALUES (42, 1)");
        sql("INSERT INTO Produto_TipoCli (cdProduto, cdTipoCli) VALUES (42, 2)");
        sql("INSERT INTO Produto_TipoCli (cdProduto, cdTipoCli) VALUES (43, 2)");
        // A preview is read at the moment it is shown and then rejected, so the modal dialog
        // returns at once. Other dialogs are rejected without touching texto, which therefore
        // keeps the last preview until another one appears; previas tells whether one did.
        Dialogos::instalaRespondedor([this](QDialog* d) {
            if (auto* p = qobject_cast<PreviaRelatorio*>(d)) {
                texto = TextoRelatorio::de(p->documento());
                ++previas;
            }
            return int(QDialog::Rejected);
        });
        m_tmpdir = qgetenv("TMPDIR");
        // On Unix, Qt takes its temporary directory from TMPDIR, so files put there land in the
        // fixture's folder. The former value is kept for TearDown.
        qputenv("TMPDIR", QFile::encodeName(pasta.caminho()));
        // Stands in for starting a spreadsheet program. The path is kept for planilha(), and the
        // wait form is looked up here because it is already closed when imprime() returns. The
        // value returned is the program's answer, which a test sets through programaAbre.
        TNEGLoja::defineAbridorPlanilha([this](const QString& arquivo) {
            planilhas << arquivo;
            aguardeAberto = TNEGLoja::formAguarde() != nullptr;
            return programaAbre;
        });
        j = abre();
        j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCdRelatorio);
        // The tests rely on the price table being the kind selected when the window opens; with
        // another kind their checks would mean nothing, so this stops them.
        ASSERT_EQ(j->tipoRelatorio(), QStringLiteral("Tabela de Preço"));
    }
    // The opener and the responder hold this fixture's address, so both are taken away before it
    // dies. The window is destroyed before the base tears down what the window was opened on.
    void TearDown() override
    {
        TNEGLoja::defineAbridorPlanilha({});
        qputenv("TMPDIR", m_tmpdir);
        Dialogos::removeRespondedor();
        j.reset();
        BancoProdutos::TearDown();
    }

    // Chooses what the table is filtered and grouped by: 0 nothing, 1 group, 2 maker, 3 supplier,
    // 4 subgroup, 5 customer type. The click handler is called explicitly, so a test does not
    // depend on setItemIndex() running it.
    void filtro(int i)
    {
        j->RGPImprimir->setItemIndex(i);
        j->RGPImprimirClick();
    }
    // The label must match in full, in the form "name | code". An unknown label gives index -1,
    // which clears the selection instead of failing the test.
    void item(const QString& texto) { j->CBGrupo1->setCurrentIndex(j->CBGrupo1->findText(texto)); }
    // 0 is wholesale, 1 retail and 2 both.
    void precoDe(int i) { j->RgAtacadoVarejo->setItemIndex(i); }
    void imprime() { clica(j->BtnMdImprimir); }
    bool contem(const QString& t) const { return texto.contains(t); }

    // The rows of the last sheet written.
    QList<QStringList> planilha()
    {
        // Without this guard last() would be called on an empty list. An empty result lets the
        // callers' check on the number of rows fail cleanly.
        if (planilhas.isEmpty()) return {};
        return ArquivosExportados::linhasDaPlanilha(planilhas.last());
    }

    // A pointer, so that TearDown can destroy the window at a chosen point and not with the other
    // members.
    std::unique_ptr<TFrmCdProduto> j;
    RespostasMensagem respostas;
    QString texto;
    int previas = 0;
    QStringList planilhas;
    bool aguardeAberto = false;
    bool programaAbre = true;  // what the spreadsheet program answers
    QByteArray m_tmpdir;
};

TEST_F(BdFrmCdProdutoTabelaPreco, TabelaAgrupadaConfereComSuaReferencia)
{
    precoDe(2);
    j->CBXEstoque->setChecked(true);
    j->CkbFornecedor->setChecked(true);
    // Group is chosen as the filter but no item is picked, so the table is grouped without being
    // restricted and all three default products remain.
    filtro(1);
    imprime();
    ASSERT_EQ(previas, 1);
    // The reference covers the whole text; the checks after it repeat the parts that matter most,
    // so a failure there names what was lost.
    EXPECT_TRUE(ConfereReferencia(texto, QStringLiteral("produtos_tabela_preco.txt")));
    EXPECT_TRUE(contem(QStringLiteral("Tabela: | A/V")));
    EXPECT_TRUE(contem(QStringLiteral("[QRGroup2] ADICIONAIS\n")));
    EXPECT_TRUE(contem(QStringLiteral("Listados--> | 3")));
}

TEST_F(BdFrmCdProdutoTabelaPreco, PercentualMudaSoOsPrecosImpressos)
{
    precoDe(2);
    struct Caso {
        const char* percentual;
        const char* agua;  // wholesale | retail
        const char* cola;
    };
    // The percentage is applied to each price and rounded to cents with halves going up. For 5,50:
    // 3,00 x 1,055 = 3,165 prints 3,17; 3,50 gives 3,6925 and prints 3,69; 7,00 gives 7,385 and
    // prints 7,39; 8,00 gives exactly 8,44.
    const Caso casos[] = {
        {"0,00", "3,00 | 3,50", "7,00 | 8,00"},
        {"-10,00", "2,70 | 3,15", "6,30 | 7,20"},
        {"5,50", "3,17 | 3,69", "7,39 | 8,44"},
    };
    // The same window prints all three cases, which also shows that percentages do not build on
    // each other: 5,50 after -10,00 gives 3,17 from the stored 3,00, not 2,85 from the printed
    // 2,70.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.percentual);
        j->EdtAumento->setText(QString::fromLatin1(c.percentual));
        imprime();
        EXPECT_TRUE(contem(QStringLiteral("AGUA MINERAL | UN | FARDO | REF42 | ") + QString::fromLatin1(c.agua)))
            << texto.toStdString();
        EXPECT_TRUE(contem(QStringLiteral("REFRIGERANTE COLA | UN | UNIDADE | REF43 | ") + QString::fromLatin1(c.cola)));
    }
    EXPECT_EQ(previas, 3);
    // The stored prices are read back from the table, because a percentage that leaked into the
    // product would not show in the preview.
    Consulta q(db());
    q.sql(QStringLiteral("SELECT vlPreco, vlAtacado FROM Produto WHERE cdProduto = 42")).exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.moeda(QStringLiteral("vlPreco")), Moeda::deTexto(QStringLiteral("3,50")));
    EXPECT_EQ(q.moeda(QStringLiteral("vlAtacado")), Moeda::deTexto(QStringLiteral("3,00")));
}

TEST_F(BdFrmCdProdutoTabelaPreco, ColunasPorPrecoEOpcoes)
{
    struct Caso {
        const char* nome;
        int precoDe;
        bool precoVenda;
        const char* empresa;
        const char* titulos;  // the heading line
        const char* agua;     // water's line
    };
    // The retail column needs both a price choice that includes retail and CkbPreco checked. The
    // first case has the box without the choice, the third the choice without the box, and both
    // print wholesale alone.
    const Caso casos[] = {
        {"atacado sem varejo mesmo pedido", 0, true, "", "Código | Descrição | Und | Embalagem | Referência | Atacado",
         "42 | AGUA MINERAL | UN | FARDO | REF42 | 3,00\n"},
        {"varejo", 1, true, "", "Código | Descrição | Und | Embalagem | Referência | Varejo",
         "42 | AGUA MINERAL | UN | FARDO | REF42 | 3,50\n"},
        {"ambos sem preço de venda", 2, false, "", "Código | Descrição | Und | Embalagem | Referência | Atacado",
         "42 | AGUA MINERAL | UN | FARDO | REF42 | 3,00\n"},
        {"peso líquido", 2, true, "DUNEK",
         "Código | Descrição | Und | Embalagem | Referência | Atacado | Varejo | Peso Liq",
         "42 | AGUA MINERAL | UN | FARDO | REF42 | 3,00 | 3,50 | 1.250,500\n"},
        {"fabricante sempre", 2, true, "QUESVAL",
         "Código | Descrição | Und | Embalagem | Referência | Atacado | Varejo | Fabricante",
         "42 | AGUA MINERAL | UN | FARDO | REF42 | 3,00 | 3,50 | FABRICA\n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The company flag changes while the window is open, so the report has to read it at each
        // print and not when the window is created.
        gFlagEmpresa = QString::fromLatin1(c.empresa);
        precoDe(c.precoDe);
        j->CkbPreco->setChecked(c.precoVenda);
        imprime();
        // The line break right after the last title proves that no further column follows; without
        // it a heading with an extra Varejo would still match the one ending in Atacado.
        EXPECT_TRUE(contem(QStringLiteral("[QRBColunas] ") + QString::fromUtf8(c.titulos) + u'\n')) << texto.toStdString();
        EXPECT_TRUE(contem(QStringLiteral("[QRBDetalhe] ") + QString::fromUtf8(c.agua))) << texto.toStdString();
    }
    // One preview per case. A print that showed nothing would leave the previous case's text in
    // place.
    EXPECT_EQ(previas, int(std::size(casos)));
}

TEST_F(BdFrmCdProdutoTabelaPreco, ProdutoDeDoisTiposDeClienteSaiUmaVez)
{
    imprime();
    ASSERT_EQ(previas, 1);
    // Water has two customer types, and the table must still print it on one line.
    EXPECT_EQ(texto.count(QStringLiteral("AGUA MINERAL")), 1);
    // services and inactive products stay out by default
    EXPECT_FALSE(contem(QStringLiteral("TAXA DE ENTREGA")));
    EXPECT_FALSE(contem(QStringLiteral("SUCO DE UVA")));
    EXPECT_TRUE(contem(QStringLiteral("Listados--> | 3")));
    j->CkbServicos->setChecked(true);
    // This box works the other way round from the one above: clearing it lets inactive products
    // in. Service 44 and inactive 45 then raise the count from three to five.
    j->CkbIAtivos->setChecked(false);
    imprime();
    EXPECT_TRUE(contem(QStringLiteral("TAXA DE ENTREGA")));
    EXPECT_TRUE(contem(QStringLiteral("SUCO DE UVA")));
    EXPECT_TRUE(contem(QStringLiteral("Listados--> | 5")));
}

TEST_F(BdFrmCdProdutoTabelaPreco, FiltroPorTipoDeCliente)
{
    filtro(5);
    item(QStringLiteral("REVENDA | 1"));
    // Choosing an item copies the code half of its label to this field. It is checked before
    // printing, so that a wrong table below can be blamed on the report and not on the choice.
    ASSERT_EQ(j->EdtCdFAb->text(), QStringLiteral("1"));
    imprime();
    ASSERT_EQ(previas, 1);
    EXPECT_TRUE(contem(QStringLiteral("Tabela de Preço - Tipo de Cliente: REVENDA | 1"))) << texto.toStdString();
    EXPECT_TRUE(contem(QStringLiteral("AGUA MINERAL")));
    EXPECT_FALSE(contem(QStringLiteral("REFRIGERANTE")));
    EXPECT_FALSE(contem(QStringLiteral("[QRGroup2]")));
    // Both water and cola are sold to this type. Cheese has no customer type row at all and stays
    // out.
    item(QStringLiteral("CONSUMIDOR | 2"));
    imprime();
    EXPECT_TRUE(contem(QStringLiteral("AGUA MINERAL")));
    EXPECT_TRUE(contem(QStringLiteral("REFRIGERANTE COLA")));
    EXPECT_FALSE(contem(QStringLiteral("QUEIJO")));
}

TEST_F(BdFrmCdProdutoTabelaPreco, FiltrosCondicoesETitulos)
{
    filtro(2);
    item(QStringLiteral("LATICINIOS SUL | 31"));
    imprime();
    EXPECT_TRUE(contem(QStringLiteral("Tabela de Preço Fabricante: LATICINIOS SUL | 31")));
    EXPECT_TRUE(contem(QStringLiteral("[QRGroup2] LATICINIOS SUL\n"))) << texto.toStdString();
    // Cheese is the one product of maker 31.
    EXPECT_TRUE(contem(QStringLiteral("Listados--> | 1")));
    filtro(3);
    item(QStringLiteral("DISTRIBUIDORA | 3"));
    imprime();
    EXPECT_TRUE(contem(QStringLiteral("Tabela de Preço Fornecedor: DISTRIBUIDORA | 3")));
    EXPECT_TRUE(contem(QStringLiteral("[QRGroup2] DISTRIBUIDORA\n"))) << texto.toStdString();
    filtro(4);
    item(QStringLiteral("QUEIJOS | 2"));
    imprime();
    // A subgroup heading carries its group in front. The title checked below stays plain, whereas
    // maker and supplier filters add the chosen item to it.
    EXPECT_TRUE(contem(QStringLiteral("[QRGroup2] ADICIONAIS | QUEIJOS\n"))) << texto.toStdString();
    EXPECT_TRUE(contem(QStringLiteral("Listados--> | 1")));
    EXPECT_TRUE(contem(QStringLiteral("| Tabela de Preço |")));
    // retail unlike wholesale, positive stock, an item type
    filtro(0);
    sql("UPDATE Produto SET vlAtacado = vlPreco WHERE cdProduto = 43");
    sql("UPDATE Produto SET nrQtdReal = 0 WHERE cdProduto = 46");
    sql("UPDATE Produto SET dsTIPO_ITEM = '00' WHERE cdProduto = 42");
    const struct {
        QCheckBox* marca;
        const char* fora;
    } casos[] = {{j->ckbVarejoDifAtacado, "REFRIGERANTE"}, {j->CBXEstoquePositivo, "QUEIJO"}};
    // Each condition is printed twice. The first print shows the product while the box is clear,
    // so its absence in the second is due to the box; the box is cleared again so that conditions
    // do not add up.
    for (const auto& c : casos) {
        imprime();
        EXPECT_TRUE(contem(QString::fromLatin1(c.fora)));
        c.marca->setChecked(true);
        imprime();
        EXPECT_FALSE(contem(QString::fromLatin1(c.fora))) << c.fora;
        c.marca->setChecked(false);
    }
    // The first entry of the list stands for type '00', which water alone was given above.
    j->CBxTpItem2->setCurrentIndex(0);
    imprime();
    EXPECT_TRUE(contem(QStringLiteral("Listados--> | 1")));
    EXPECT_TRUE(contem(QStringLiteral("AGUA MINERAL")));
}

TEST_F(BdFrmCdProdutoTabelaPreco, TrocaDeTipoComFiltroSemItemNaoRestringe)
{
    filtro(1);
    item(QStringLiteral("ADICIONAIS | 2"));
    imprime();
    EXPECT_TRUE(contem(QStringLiteral("Listados--> | 1")));
    // another kind and back, as clicks
    j->RGPTipo->setItemIndex(j->RGPTipo->quantidade() - 1);
    j->RGPTipoClick();
    j->RGPTipo->setItemIndex(0);
    j->RGPTipoClick();
    ASSERT_EQ(j->tipoRelatorio(), QStringLiteral("Tabela de Preço"));
    // Changing kinds must empty the filter's code. If the 2 of ADICIONAIS stayed behind, the table
    // below would still list one product instead of three.
    ASSERT_TRUE(j->EdtCdFAb->text().isEmpty());
    imprime();
    EXPECT_TRUE(contem(QStringLiteral("Listados--> | 3"))) << texto.toStdString();
}

TEST_F(BdFrmCdProdutoTabelaPreco, PlanilhaDoVarejoSemPrecoDeVendaNaoTemPreco)
{
    j->CbxTabelaPrecoExcel->setChecked(true);
    precoDe(1);
    j->CkbPreco->setChecked(false);
    imprime();
    // With the spreadsheet box checked the same button writes a file and shows no preview.
    EXPECT_EQ(previas, 0);
    ASSERT_EQ(planilhas.size(), 1);
    EXPECT_EQ(QFileInfo(planilhas[0]).fileName(), QStringLiteral("Tabela_de_Precos.xlsx"));  // the title as a safe file name
    // The wait form was up while the program was being started, and the next line shows it closed
    // afterwards.
    EXPECT_TRUE(aguardeAberto);
    EXPECT_EQ(TNEGLoja::formAguarde(), nullptr);
    const QList<QStringList> linhas = planilha();
    ASSERT_EQ(linhas.size(), 4);
    // Retail was chosen but CkbPreco is clear, so neither price column exists. The maker's code
    // and name are there without being asked for.
    EXPECT_EQ(linhas[0], (QStringList{"Codigo", "Descricao", "Und", "nmGrupo", "Embalagem", "Referencia",
                                      "Cod_Fabricante", "Fabricante"}));
    EXPECT_EQ(linhas[1], (QStringList{"42", "AGUA MINERAL", "UN", "BEBIDAS", "FARDO", "REF42", "30", "FABRICA"}));
}

TEST_F(BdFrmCdProdutoTabelaPreco, PlanilhaComEstoquePrecosPercentualEPeso)
{
    // Lower case on purpose: the weight column appears just as it does for DUNEK in the preview,
    // so the flag is compared without regard to case.
    gFlagEmpresa = QStringLiteral("dunek");
    j->CbxTabelaPrecoExcel->setChecked(true);
    precoDe(2);
    j->CBXEstoque->setChecked(true);
    // This box renames the packing column from Embalagem to Complem; its content is the same
    // FARDO.
    j->CkbComplemento->setChecked(true);
    j->EdtAumento->setText(QStringLiteral("-10,00"));
    imprime();
    const QList<QStringList> linhas = planilha();
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas[0], (QStringList{"Codigo", "Descricao", "Und", "nmGrupo", "Complem", "Referencia", "Estoque",
                                      "Atacado", "Varejo", "Cod_Fabricante", "Fabricante", "Peso_Liquido"}));
    // The sheet holds plain numbers, not the preview's formatted text: 3,00 less 10% reads back as
    // 2.7, and the weight as 1250.5 where the preview prints 1.250,500.
    EXPECT_EQ(linhas[1], (QStringList{"42", "AGUA MINERAL", "UN", "BEBIDAS", "FARDO", "REF42", "24", "2.7", "3.15",
                                      "30", "FABRICA", "1250.5"}));
}

TEST_F(BdFrmCdProdutoTabelaPreco, PlanilhaPorFabricanteSemFiltroOrdenaPorGrupoSubGrupoEFabricante)
{
    // Water moves to the other maker so that the maker order differs from the name order: by name
    // AGUA would come before REFRIGERANTE, by maker FABRICA's cola comes first.
    sql("UPDATE Produto SET cdPessoa_1 = 31 WHERE cdProduto = 42");
    j->CbxTabelaPrecoExcel->setChecked(true);
    j->RgOrdenar->setItemIndex(2);
    // Neither choice groups by a product column, yet ordering by maker still sorts by group and
    // subgroup. With 5 and no item picked, cheese stays although it has no customer type, and
    // water is not doubled.
    for (int filtroSemGrupo : {0, 5}) {
        SCOPED_TRACE(filtroSemGrupo);
        filtro(filtroSemGrupo);
        imprime();
        // A query refused by the database would show up as a message, so this is checked before
        // the sheet is read.
        EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
        const QList<QStringList> linhas = planilha();
        ASSERT_EQ(linhas.size(), 4);
        EXPECT_EQ(linhas[0], (QStringList{"Codigo", "Descricao", "Und", "nmGrupo", "Embalagem", "Referencia", "Atacado",
                                          "Cod_Fabricante", "Fabricante"}));
        // ADICIONAIS first; in BEBIDAS/REFRIGERANTES, FABRICA before LATICINIOS SUL
        QList<QString> ordem;
        for (int i = 1; i < linhas.size(); ++i) ordem << linhas[i][1];
        EXPECT_EQ(ordem, (QList<QString>{"QUEIJO MUSSARELA", "REFRIGERANTE COLA", "AGUA MINERAL"}));
    }
}

TEST_F(BdFrmCdProdutoTabelaPreco, PlanilhaPorFornecedorEPorSubGrupoTrazEssaColuna)
{
    j->CbxTabelaPrecoExcel->setChecked(true);
    // These two filters put their own column last, in place of the two maker columns.
    const std::pair<int, const char*> casos[] = {{3, "nmPessoa"}, {4, "nmSubGrupo"}};
    for (const auto& [f, coluna] : casos) {
        SCOPED_TRACE(coluna);
        filtro(f);
        imprime();
        const QList<QStringList> linhas = planilha();
        ASSERT_EQ(linhas.size(), 4);
        EXPECT_EQ(linhas[0].last(), QString::fromLatin1(coluna));
        EXPECT_FALSE(linhas[0].contains(QStringLiteral("Fabricante")));
    }
    // planilha() reads the last file, the one by subgroup, whose first data row is the cheese of
    // ADICIONAIS.
    EXPECT_EQ(planilha()[1].last(), QStringLiteral("QUEIJOS"));
}

TEST_F(BdFrmCdProdutoTabelaPreco, PlanilhaQueNaoAbreAvisaEFechaAEspera)
{
    j->CbxTabelaPrecoExcel->setChecked(true);
    programaAbre = false;
    imprime();
    // The file was written and handed to the opener before the refusal, so what is tested here is
    // the answer to a failed opening.
    ASSERT_EQ(planilhas.size(), 1);
    EXPECT_TRUE(respostas.ultimoTexto().contains(QStringLiteral("nenhum programa a abriu"))) << respostas.ultimoTexto().toStdString();
    // The wait form must also close on the failing path.
    EXPECT_EQ(TNEGLoja::formAguarde(), nullptr);
}

TEST_F(BdFrmCdProdutoTabelaPreco, QuesvalComAsDuasColunasDeCompra)
{
    gFlagEmpresa = QStringLiteral("QUESVAL");
    precoDe(2);
    j->EdtAumento->setText(QStringLiteral("10,00"));
    imprime();
    ASSERT_EQ(previas, 1);
    // 10% on 3,00 and 3,50 gives 3,30 and 3,85. The maker prints although its box was not checked.
    EXPECT_TRUE(contem(QStringLiteral("REF42 | 3,30 | 3,85 | FABRICA"))) << texto.toStdString();
    j->CbxTabelaPrecoExcel->setChecked(true);
    imprime();
    const QList<QStringList> linhas = planilha();
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas[0], (QStringList{"Codigo", "Descricao", "Und", "nmGrupo", "Embalagem", "Referencia", "Atacado",
                                      "Valor_Compra", "Varejo", "Valor_Compra", "Cod_Fabricante", "Fabricante"}));
    // Each price is followed by a purchase column holding the other price: wholesale 3.3 with
    // 3.85, then retail 3.85 with 3.3. Both purchase columns have the same heading, so they are
    // told apart by position, columns 6 to 9.
    EXPECT_EQ(linhas[1].mid(6, 4), (QStringList{"3.3", "3.85", "3.85", "3.3"}));
}

}  // namespace
