// The product window's reports: the report tab's rules, Print's dispatch by
// tab and kind, and the reports' text forms against golden files.
#include "products/ProdutosCadastroBanco.h"

#include "core/RelogioServidor.h"
#include "domain/FrmBuscaBase.h"
#include "fixtures/Referencias.h"
#include "platform/DocumentoRelatorio.h"
#include "platform/Esquema.h"
#include "platform/PreviaRelatorio.h"
#include "shell/AtualizaBanco.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QPlainTextEdit>

namespace {

// Water 42, and a pizza box 43 sold composed of cheese 44 and a box 45 of
// item type "02"; a second group; the report previews answered and kept.
class BdFrmCdProdutoRelatorios : public BancoProdutos {
protected:
    void SetUp() override
    {
        BancoProdutos::SetUp();
        // Leaving early keeps the inserts and the responder from being set up on a database that
        // the base class skipped or failed to prepare.
        if (IsSkipped() || HasFatalFailure()) return;
        // Three decimal places for quantities are what the expected texts rely on, such as 3,500
        // for the raw material and 2,000 for weight times stock.
        gCasasQtd = 3;
        gNmEmpresa = QStringLiteral("PIZZARIA BOA MASSA");
        // The name is written to the configuration row as well as to the global, so that a report
        // heading reads the same from either of them.
        sql("UPDATE Configuracao SET nmEmpresa = 'PIZZARIA BOA MASSA'");
        sql("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (2, 'ADICIONAIS')");
        produto({42, "AGUA MINERAL", "7891000100103", 3, "S", true, 30, "A1", 3.5, 20});
        produto({43, "PIZZA CALABRESA", "", 3, "S", true, 30, "", 45, 0});
        produto({44, "QUEIJO", "", 3, "S", true, 30, "", 12, 5});
        produto({45, "CAIXA PIZZA", "", 3, "S", true, 30, "", 2, 50});
        // Derives a distinct reference from each code, REF42 for product 42 for instance, so a
        // report line can be matched to its product.
        sql("UPDATE Produto SET dsReferencia = 'REF' || CAST(cdProduto AS VARCHAR(10)), dsMercosul = '22011000'");
        sql("UPDATE Produto SET tipoComposicao = 2, qtdFabricada = 10, nrRendimento = 9, nrCustofinal_v = 20 "
            "WHERE cdProduto = 43");
        // Cheese gets a wholesale price of 11 next to its retail price of 12, which makes swapped
        // columns visible. Its cost of 6 and the box's 1.5 feed the cost sheet; the box's purchase
        // price of 1.2 differs from its cost, so using the wrong one would change the totals.
        sql("UPDATE Produto SET nrCustoAquisicao = 6, vlAtacado = 11 WHERE cdProduto = 44");
        sql("UPDATE Produto SET nrCustoAquisicao = 1.5, vlCompra = 1.2, dsTIPO_ITEM = '02' WHERE cdProduto = 45");
        // One pizza takes 0.25 of cheese, a quantity that grows with the number made, and one box
        // marked as fixed, which does not. The cost sheet test depends on this difference.
        sql("INSERT INTO Formula (cdProduto, cdProdFormula, nrQtd, qtdFixa) VALUES (43, 44, 0.25, 0)");
        sql("INSERT INTO Formula (cdProduto, cdProdFormula, nrQtd, qtdFixa) VALUES (43, 45, 1, 1)");
        // Answers every dialog with Rejected so that no test blocks, but records just the report
        // previews. The text is taken here because the preview exists only while it is being
        // answered. The lambda holds this, so TearDown has to remove it.
        Dialogos::instalaRespondedor([this](QDialog* d) {
            if (auto* p = qobject_cast<PreviaRelatorio*>(d)) {
                texto = TextoRelatorio::de(p->documento());
                ++previas;
            }
            return int(QDialog::Rejected);
        });
    }
    void TearDown() override
    {
        Dialogos::removeRespondedor();
        // The window is destroyed before the base class takes down what it stands on, and after
        // the responder is gone, so that closing it cannot reach the fixture through a dialog.
        j.reset();
        BancoProdutos::TearDown();
    }

    void abreNoRelatorio()
    {
        j = abre();
        // Printing depends on the current tab, so the report tab has to be in front before a test
        // chooses a type or prints.
        j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCdRelatorio);
    }
    void filtro(int i)
    {
        j->RGPImprimir->setItemIndex(i);
        // The handler is called explicitly after the index is set, so the filter list is rebuilt
        // whatever the group does on a change made by code.
        j->RGPImprimirClick();
    }
    QStringList itensFiltro() const
    {
        QStringList l;
        for (int i = 0; i < j->CBGrupo1->count(); ++i) l << j->CBGrupo1->itemText(i);
        return l;
    }
    bool contem(const QString& t) const { return texto.contains(t); }

    // Declared before the message recorder, it would be destroyed after it by the language's
    // order. TearDown resets it explicitly and does not rely on that.
    std::unique_ptr<TFrmCdProduto> j;
    RespostasMensagem respostas;
    // Holds the last preview and is not cleared when a print shows none. Check previas first, or
    // an assertion may pass on the text of an earlier report.
    QString texto;
    int previas = 0;
};

TEST_F(BdFrmCdProdutoRelatorios, ForaDoRamoHospitalarSemValidadeEComOsOutrosTiposHabilitados)
{
    abreNoRelatorio();
    QStringList tipos;
    QList<bool> habilitados;
    // Reads the types from the buttons in their display order. The expected list has four entries
    // and no "Validade", which appears in the test below once gCampo_8 is "H".
    for (int i = 0; i < j->RGPTipo->quantidade(); ++i) {
        tipos << j->RGPTipo->botao(i)->text();
        habilitados << j->RGPTipo->botao(i)->isEnabled();
    }
    EXPECT_EQ(tipos, (QStringList{"Tabela de Preço", "Inventário", "Produtos Compostos", "Produtos Fabricados"}));
    EXPECT_EQ(habilitados, (QList<bool>{true, true, true, true}));
    EXPECT_EQ(j->tipoRelatorio(), QStringLiteral("Tabela de Preço"));
    EXPECT_TRUE(j->GroupBox8->isHidden());
    // the workstation's month and day
    EXPECT_EQ(j->Data1->date(), QDate(2026, 3, 1));
    EXPECT_EQ(j->Data2->date(), QDate(2026, 3, 31));
    EXPECT_EQ(j->DtInventario->date(), QDate(2026, 3, 10));
    EXPECT_EQ(j->Label15->text(), QStringLiteral("Filtro -> Todos"));
    EXPECT_EQ(j->EdtAumento->text(), QStringLiteral("0,00"));
    EXPECT_EQ(j->CBxTpItem2->currentText(), QStringLiteral("(Todos)"));
    EXPECT_TRUE(j->BtnMdImprimir->isEnabled());
}

TEST_F(BdFrmCdProdutoRelatorios, CadaTipoHabilitaSuasOpcoes)
{
    // Set before the window opens, so that the expiry type and its group of options are there to
    // be chosen.
    gCampo_8 = QStringLiteral("H");
    abreNoRelatorio();
    EXPECT_FALSE(j->GroupBox8->isHidden());
    // The flags describe groups of controls and not single ones: aumento also stands for the
    // ordering, price and spreadsheet options, and inventario for the accounting layout and
    // CheckBox1.
    struct Caso {
        const char* tipo;
        bool filtro, aumento, ativos, inventario, validade, itens;
    };
    const Caso casos[] = {
        {"Tabela de Preço", true, true, true, false, false, false},
        {"Inventário", true, false, false, true, false, false},
        {"Validade", true, false, false, false, true, false},
        {"Produtos Compostos", false, false, true, false, false, true},
        {"Produtos Fabricados", false, false, true, false, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        // The spreadsheet tick and the filter code are put back before each change of type.
        // Otherwise the later checks would pass simply because an earlier case had already cleared
        // them.
        j->CbxTabelaPrecoExcel->setChecked(true);
        j->EdtCdFAb->setText(QStringLiteral("9"));
        escolheTipo(*j, QString::fromUtf8(c.tipo));
        EXPECT_EQ(j->RGPImprimir->isEnabled(), c.filtro);
        EXPECT_EQ(j->CBxTpItem2->isEnabled(), c.filtro);
        EXPECT_EQ(j->EdtAumento->isEnabled(), c.aumento);
        EXPECT_EQ(j->RgOrdenar->isEnabled(), c.aumento);
        EXPECT_EQ(j->CkbPreco->isEnabled(), c.aumento);
        EXPECT_EQ(j->CkbIAtivos->isEnabled(), c.ativos);
        EXPECT_EQ(j->CbxTabelaPrecoExcel->isChecked(), c.aumento);  // kept only for the price table
        EXPECT_EQ(j->CkbLayout->isEnabled(), c.inventario);
        EXPECT_EQ(j->CheckBox1->isEnabled(), c.inventario);
        EXPECT_EQ(j->Data1->isEnabled(), c.validade);
        // isVisible is true only when the parents are shown too, so this check needs the report
        // tab to be the current one.
        EXPECT_EQ(j->ckbImprimirItens->isVisible(), c.itens);
        EXPECT_FALSE(j->DtInventario->isEnabled());  // the accounting layout is not ticked
        EXPECT_TRUE(j->EdtCdFAb->text().isEmpty());
        EXPECT_FALSE(j->CkbPagina->isEnabled());
    }
    escolheTipo(*j, QStringLiteral("Inventário"));
    // click() is used since it emits the clicked signal, which setChecked would not. The second
    // click below takes the layout away again, and the page option must then be both disabled and
    // unticked, so that no hidden choice remains.
    j->CkbLayout->click();
    EXPECT_TRUE(j->DtInventario->isEnabled());
    EXPECT_TRUE(j->CkbPagina->isEnabled());
    j->CkbPagina->setChecked(true);
    j->CkbLayout->click();
    EXPECT_FALSE(j->CkbPagina->isEnabled());
    EXPECT_FALSE(j->CkbPagina->isChecked());
}

TEST_F(BdFrmCdProdutoRelatorios, FiltroPorGrupoListaNomeECodigoComTodosNoFim)
{
    abreNoRelatorio();
    escolheTipo(*j, QStringLiteral("Produtos Compostos"));
    // Choosing the composed products disables the filter, as the table of types above shows. It is
    // enabled again by hand to exercise the lists under this type.
    j->RGPImprimir->setEnabled(true);
    filtro(1);
    EXPECT_EQ(j->Label15->text(), QStringLiteral("Filtro -> Grupo"));
    EXPECT_EQ(itensFiltro(), (QStringList{"ADICIONAIS | 2", "BEBIDAS | 1", "(TODOS)"}));
    EXPECT_EQ(j->CBGrupo1->currentText(), QStringLiteral("(TODOS)"));
    EXPECT_TRUE(j->CBGrupo1->isEnabled());
    EXPECT_TRUE(j->EdtCdFAb->text().isEmpty());
    j->CBGrupo1->setCurrentIndex(1);
    EXPECT_EQ(j->EdtCdFAb->text(), QStringLiteral("1"));
    j->CBGrupo1->setCurrentIndex(2);
    EXPECT_TRUE(j->EdtCdFAb->text().isEmpty());
    // the maker's list unticks the maker's column
    j->CkbFornecedor->setChecked(true);
    filtro(2);
    EXPECT_EQ(itensFiltro(), (QStringList{"DISTRIBUIDORA | 3", "FABRICA | 30", "(TODOS)"}));
    EXPECT_FALSE(j->CkbFornecedor->isChecked());
    filtro(0);
    EXPECT_EQ(j->Label15->text(), QStringLiteral("Filtro -> Sem filtro"));
    EXPECT_EQ(j->CBGrupo1->count(), 0);
    EXPECT_FALSE(j->CBGrupo1->isEnabled());
}

TEST_F(BdFrmCdProdutoRelatorios, PercentualDeAumentoComDuasCasas)
{
    abreNoRelatorio();
    escolheTipo(*j, QStringLiteral("Tabela de Preço"));
    // A negative percentage is accepted as a reduction, text that is no number becomes zero
    // without stopping the user, and a single decimal is filled up to two.
    const std::pair<const char*, const char*> casos[] = {{"-10", "-10,00"}, {"x", "0,00"}, {"5,5", "5,50"}};
    for (const auto& [digitado, mostrado] : casos) {
        j->EdtAumento->setText(QString::fromUtf8(digitado));
        j->EdtAumentoExit();
        EXPECT_EQ(j->EdtAumento->text(), QString::fromUtf8(mostrado)) << digitado;
    }
}

TEST_F(BdFrmCdProdutoRelatorios, SemDireitoDeImprimirNadaSaiETipoDeClienteSoNaTabela)
{
    // The two grants differ only in their fifth character. With a blank there the print handler
    // yields no preview, even though it is called directly and not through the button.
    concede(QStringLiteral("XXXX "), true);
    abreNoRelatorio();
    j->BtnMdImprimirClick();
    EXPECT_EQ(previas, 0);
    concede(QStringLiteral("XXXXX"), true);
    escolheTipo(*j, QStringLiteral("Produtos Compostos"));
    // The index is set without the filtro helper, as no list is needed: the refusal has to come
    // from the print itself. It is checked from the report tab and from the search tab, with the
    // messages cleared in between so that the second one must be new.
    j->RGPImprimir->setItemIndex(5);
    for (QWidget* aba : {j->TBSheetMdCdRelatorio, j->TBSheetMdCadastroConsulta}) {
        j->PgCtrolMdCadastro->setCurrentWidget(aba);
        respostas.exibidas.clear();
        j->BtnMdImprimirClick();
        EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Esta opção somente disponível para tabela de Preço!"));
        EXPECT_EQ(previas, 0);
    }
}

TEST_F(BdFrmCdProdutoRelatorios, AbaDeDadosSoImprimeAsEspecificacoes)
{
    j = abre();
    mostraProduto(*j, 42);
    j->PgCtrolDadosProdutos->setCurrentWidget(j->TbSheetGeral);
    EXPECT_FALSE(j->BtnMdImprimir->isEnabled());
    // The button is disabled on this page, so the handler is called directly to show that it
    // refuses by itself and does not depend on the button's state.
    j->BtnMdImprimirClick();
    EXPECT_EQ(previas, 0);
    j->PgCtrolDadosProdutos->setCurrentWidget(j->TbSheetMdEspecificacao);
    EXPECT_TRUE(j->BtnMdImprimir->isEnabled());
    // The memo's line break comes out as " / " in the text form, so two lines of specification are
    // checked as one string.
    j->Memo1->setPlainText(QStringLiteral("Agua sem gas\nGarrafa 500 ml"));
    clica(j->BtnMdImprimir);
    ASSERT_EQ(previas, 1);
    // the title is the code label, a blank and the name label
    EXPECT_TRUE(contem(QStringLiteral("Produto:{#000080} | ") + j->LblCod->text() + u' ' + j->LblProduto->text()))
        << texto.toStdString();
    EXPECT_TRUE(contem(QStringLiteral("Preço....: | 3,50"))) << texto.toStdString();
    EXPECT_TRUE(contem(QStringLiteral("Agua sem gas / Garrafa 500 ml"))) << texto.toStdString();
    EXPECT_FALSE(contem(QStringLiteral("Página:")));
}

TEST_F(BdFrmCdProdutoRelatorios, ListaDeProdutosDaPesquisa)
{
    j = abre();
    pesquisa(*j, QStringLiteral("Código"), QStringLiteral("42"));
    clica(j->BtnMdImprimir);
    ASSERT_EQ(previas, 1);
    // The golden file covers the whole layout; the checks after it name the parts that matter,
    // such as the code padded to six digits, and make a failure easier to read.
    EXPECT_TRUE(ConfereReferencia(texto, QStringLiteral("produtos_lista.txt")));
    EXPECT_TRUE(contem(QStringLiteral("000042 | 7891000100103 | REF42")));
    EXPECT_TRUE(contem(QStringLiteral("Relatório de Produtos")));
    EXPECT_TRUE(contem(QStringLiteral("Listados--> | 1")));
    // an empty search prints its header and a count of 0
    pesquisa(*j, QStringLiteral("Código"), QStringLiteral("999"));
    clica(j->BtnMdImprimir);
    ASSERT_EQ(previas, 2);
    EXPECT_TRUE(contem(QStringLiteral("Relatório de Produtos")));
    EXPECT_TRUE(contem(QStringLiteral("Listados--> | 0")));
}

TEST_F(BdFrmCdProdutoRelatorios, ProdutosCompostosComESemOsItens)
{
    abreNoRelatorio();
    escolheTipo(*j, QStringLiteral("Produtos Compostos"));
    clica(j->BtnMdImprimir);
    ASSERT_EQ(previas, 1);
    EXPECT_TRUE(ConfereReferencia(texto, QStringLiteral("produtos_compostos.txt")));
    EXPECT_TRUE(contem(QStringLiteral("Relatório de Produtos Compostos")));
    // The last two columns are retail 12 and wholesale 11, in that order.
    EXPECT_TRUE(contem(QStringLiteral("[QRBandItem] 44 | QUEIJO | REF44 | 12,00 | 11,00")));
    j->ckbImprimirItens->setChecked(false);
    clica(j->BtnMdImprimir);
    ASSERT_EQ(previas, 2);
    EXPECT_TRUE(ConfereReferencia(texto, QStringLiteral("produtos_compostos_sem_itens.txt")));
    // Without the items the whole component band disappears, while the composed product's own line
    // stays, as the next check shows.
    EXPECT_FALSE(contem(QStringLiteral("[QRBandItem]")));
    EXPECT_TRUE(contem(QStringLiteral("PIZZA CALABRESA")));
    // no manufactured product: a message, no preview
    escolheTipo(*j, QStringLiteral("Produtos Fabricados"));
    clica(j->BtnMdImprimir);
    // The count stays at 2 because product 43 is composed but not manufactured. texto still holds
    // the previous report here, so the message is checked instead.
    EXPECT_EQ(previas, 2);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Não existem dados para o relatório!"));
    // an inactive composed product is left out unless asked for
    sql("UPDATE Produto SET dsAtivo = 'N' WHERE cdProduto = 43");
    escolheTipo(*j, QStringLiteral("Produtos Compostos"));
    clica(j->BtnMdImprimir);
    EXPECT_EQ(previas, 2);
    // While this box is ticked, inactive products are left out; with the only composed product
    // inactive, nothing can be printed. Unticking it brings the product back and the preview
    // opens.
    j->CkbIAtivos->setChecked(false);
    clica(j->BtnMdImprimir);
    EXPECT_EQ(previas, 3);
}

TEST_F(BdFrmCdProdutoRelatorios, ValidadeDosLotesNoPeriodo)
{
    gCampo_8 = QStringLiteral("H");
    // Stock 4 and weight 0.5 are chosen apart from the lot quantities 12 and 3, so the weight
    // column shows which quantity it was multiplied by.
    sql("UPDATE Produto SET nrQtdReal = 4, nrQtdMinima = 1, nrPeso = 0.5");
    // L1 and L2 expire within March 2026, the period the window opens with, and L3 two days after
    // it ends. The total of 2,00 therefore counts lots, not units.
    sql("INSERT INTO IteLote (cdProduto, nrLote, Validade, nrqtd) VALUES (42, 'L1', '2026-03-20', 12)");
    sql("INSERT INTO IteLote (cdProduto, nrLote, Validade, nrqtd) VALUES (44, 'L2', '2026-03-05', 3)");
    sql("INSERT INTO IteLote (cdProduto, nrLote, Validade, nrqtd) VALUES (45, 'L3', '2026-04-02', 7)");
    abreNoRelatorio();
    escolheTipo(*j, QStringLiteral("Validade"));
    clica(j->BtnMdImprimir);
    ASSERT_EQ(previas, 1);
    EXPECT_TRUE(ConfereReferencia(texto, QStringLiteral("produtos_validade.txt")));
    EXPECT_TRUE(contem(QStringLiteral("Produtos com validade entre: 01/03/2026 a 31/03/2026")));
    EXPECT_TRUE(contem(QStringLiteral("L1 | 20/03/2026")));
    EXPECT_FALSE(contem(QStringLiteral("L3")));
    EXPECT_TRUE(contem(QStringLiteral("Listados -> | 2,00")));
    // weight times stock in the lot's column
    j->CkbPeso->setChecked(true);
    clica(j->BtnMdImprimir);
    EXPECT_TRUE(contem(QStringLiteral("| 2,000 |"))) << texto.toStdString();
}

TEST_F(BdFrmCdProdutoRelatorios, TrocaDeTipoComFiltroSemItemNaoRestringe)
{
    gCampo_8 = QStringLiteral("H");
    sql("UPDATE Produto SET nrQtdReal = 4");
    // Moves the cheese into the second group, so that a filter on group 1 separates L1 from L2.
    sql("UPDATE Produto SET cdGrupo = 2 WHERE cdProduto = 44");
    sql("INSERT INTO IteLote (cdProduto, nrLote, Validade, nrqtd) VALUES (42, 'L1', '2026-03-20', 12)");
    sql("INSERT INTO IteLote (cdProduto, nrLote, Validade, nrqtd) VALUES (44, 'L2', '2026-03-05', 3)");
    abreNoRelatorio();
    escolheTipo(*j, QStringLiteral("Validade"));
    filtro(1);
    // The entry is looked up by its text and not by a fixed index, so the test does not depend on
    // its place in the list.
    j->CBGrupo1->setCurrentIndex(j->CBGrupo1->findText(QStringLiteral("BEBIDAS | 1")));
    clica(j->BtnMdImprimir);
    EXPECT_TRUE(contem(QStringLiteral("L1")));
    EXPECT_FALSE(contem(QStringLiteral("L2")));
    EXPECT_TRUE(contem(QStringLiteral("Produtos por validade")));
    // Going to another type and back clears the filter code, as the assertion below confirms. The
    // print must then treat the empty code as no restriction and list both lots again, although
    // the group filter had been chosen earlier.
    escolheTipo(*j, QStringLiteral("Produtos Compostos"));
    escolheTipo(*j, QStringLiteral("Validade"));
    ASSERT_TRUE(j->EdtCdFAb->text().isEmpty());
    clica(j->BtnMdImprimir);
    EXPECT_TRUE(contem(QStringLiteral("L1")));
    EXPECT_TRUE(contem(QStringLiteral("L2")));
}

TEST_F(BdFrmCdProdutoRelatorios, FichaDeCustoDaComposicao)
{
    j = abre();
    mostraProduto(*j, 43);
    j->PgCtrolDadosProdutos->setCurrentWidget(j->TabSheFormula);
    // The sheet is calculated from the quantities in these edits. In the weight of raw material
    // the fixed box counts once for the whole batch, but its 1,50 is part of the unit cost of 3,
    // which is multiplied by the 10 made.
    j->edtQtdFabricada->setText(QStringLiteral("10"));
    j->edtQtdRendimento->setText(QStringLiteral("9"));
    ASSERT_TRUE(j->BBtnImpFormula->isEnabled());
    clica(j->BBtnImpFormula);
    ASSERT_EQ(previas, 1);
    EXPECT_TRUE(ConfereReferencia(texto, QStringLiteral("produtos_ficha_custo.txt")));
    // M = 10 × 0,25 + 1 (fixed) = 3,5; yield 9: (9 / 3,5 − 1) × 100
    EXPECT_TRUE(contem(QStringLiteral("Quantidade Matéria Prima: 3,500"))) << texto.toStdString();
    EXPECT_TRUE(contem(QStringLiteral("Rendimento (%): 157,14%")));
    // cost 0,25 × 6 + 1 × 1,5 = 3; made 10: 30; per unit of the yield 30 / 9
    EXPECT_TRUE(contem(QStringLiteral("Custo Fabricação R$: 30,00")));
    EXPECT_TRUE(contem(QStringLiteral("Custo Produção R$: 3,33")));
    // Both headings are expected because the components differ in item type: the box has type "02"
    // and the cheese does not.
    EXPECT_TRUE(contem(QStringLiteral("EMBALAGENS")));
    EXPECT_TRUE(contem(QStringLiteral("COMPONENTES")));
    EXPECT_TRUE(contem(QStringLiteral("PRODUTO COMPOSTO")));
}

TEST_F(BdFrmCdProdutoRelatorios, FichaDeCustoSemMateriaPrimaERendimentoVazio)
{
    // With the component quantities at zero the raw material adds up to zero, which would be the
    // divisor of the yield percentage. The report has to show 0,00% instead of failing.
    sql("UPDATE Formula SET nrQtd = 0 WHERE cdProduto = 43");
    sql("UPDATE Produto SET vlPreco = 0 WHERE cdProduto = 43");
    j = abre();
    mostraProduto(*j, 43);
    j->PgCtrolDadosProdutos->setCurrentWidget(j->TabSheFormula);
    j->edtQtdFabricada->setText(QStringLiteral("10"));
    // A yield of zero would also be the divisor of the cost per unit. Printing replaces it by the
    // 10 made, both in the edit and on the sheet.
    j->edtQtdRendimento->setText(QStringLiteral("0"));
    clica(j->BBtnImpFormula);
    ASSERT_EQ(previas, 1);
    EXPECT_TRUE(contem(QStringLiteral("Rendimento (%): 0,00%"))) << texto.toStdString();
    // the yield takes the quantity made
    EXPECT_EQ(j->edtQtdRendimento->text(), QStringLiteral("10"));
    EXPECT_TRUE(contem(QStringLiteral("Rendimento: 10")));
}

TEST_F(BdFrmCdProdutoRelatorios, VisaoDosComponentesNaLojaNovaENaAtualizada)
{
    // Reads the view into plain lines so that the same comparison can run before and after it is
    // recreated. The ordering by component code keeps the result stable.
    const auto componentes = [this] {
        QStringList l;
        Consulta q(db());
        q.sql(QStringLiteral("SELECT cdProdFormula, dsProdutoNota, codigoBarras, vlItemVarejo, vlItemAtacado "
                             "FROM viewMontagemProdutos WHERE cdProduto = 43 ORDER BY cdProdFormula"))
            .exec();
        while (q.next())
            l << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(q.valor(0).toInt())
                     .arg(q.texto(QStringLiteral("dsProdutoNota")), q.texto(QStringLiteral("codigoBarras")))
                     .arg(q.valor(3).toDouble())
                     .arg(q.valor(4).toDouble());
        return l;
    };
    // The double space after QUEIJO is its empty barcode. Prices are printed as plain numbers, so
    // 12.00 reads 12.
    const QStringList esperado{"44 QUEIJO  12 11", "45 CAIXA PIZZA  2 2"};
    EXPECT_EQ(componentes(), esperado);
    // Dropping the view stands for a store whose database does not have it yet. The update has to
    // create it and give the same rows as the view of a new database, so a change to one
    // definition must be made in the other too.
    executa(db(), QStringLiteral("DROP VIEW viewMontagemProdutos"));
    ASSERT_FALSE(Esquema::tabelaExiste(db(), QStringLiteral("viewMontagemProdutos")));
    AtualizaBanco::AtualizaEstruturaBanco(db());
    EXPECT_TRUE(Esquema::tabelaExiste(db(), QStringLiteral("viewMontagemProdutos")));
    EXPECT_EQ(componentes(), esperado);
}

}  // namespace
