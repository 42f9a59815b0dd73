// The product window opened under each business branch and tax regime, and
// the loading of a product: a consumption item, the NCM warning, a tax code
// the rates table does not hold.
#include "ProdutosCadastroBanco.h"

namespace {

class BdFrmCdProdutoCarga : public BancoProdutos {
protected:
    static bool abaVisivel(TFrmCdProduto& j, QWidget* aba)
    {
        return j.PgCtrolDadosProdutos->isTabVisible(j.PgCtrolDadosProdutos->indexOf(aba));
    }
    // The list on the code, and its first row loaded by the arrow key of the
    // search box (the list tab stays in front).
    static void carregaPelaLista(TFrmCdProduto& j, int codigo)
    {
        pesquisa(j, QStringLiteral("Código"), QString::number(codigo));
        ASSERT_EQ(codigos(j).value(0), codigo);
        QTest::keyClick(j.EdtConsulta, Qt::Key_Up);
    }
};

// The branch decides the SPED tab, the regime the CST list and its captions.
TEST_F(BdFrmCdProdutoCarga, RamoERegimeNaAbertura)
{
    struct Caso {
        const char* ramo;
        const char* regime;
        bool sped;
        const char* rotulo;
        const char* cst;       // listed
        const char* outroCst;  // not listed
    };
    const Caso casos[] = {
        {"O", "", false, "CST ICMS", "000", "0102"},
        {"O", "N", false, "CST ICMS", "060", "0102"},
        {"D", "S", true, "CSOSN ICMS", "0102", "000"},
    };
    for (const Caso& c : casos) {
        const QString nome = QStringLiteral("%1/%2").arg(QString::fromLatin1(c.ramo), QString::fromLatin1(c.regime));
        gCampo_8 = QString::fromLatin1(c.ramo);
        gTpEmpresa = QString::fromLatin1(c.regime);
        RespostasMensagem respostas;
        auto j = abre();
        EXPECT_EQ(abaVisivel(*j, j->TbShtSped), c.sped) << nome.toStdString();
        EXPECT_EQ(j->LblCST->text(), QString::fromLatin1(c.rotulo)) << nome.toStdString();
        EXPECT_EQ(j->CmbConsulta->itemText(6), QString::fromLatin1(c.rotulo)) << nome.toStdString();
        EXPECT_GE(j->CbxST->findText(QString::fromLatin1(c.cst)), 0) << nome.toStdString();
        EXPECT_EQ(j->CbxST->findText(QString::fromLatin1(c.outroCst)), -1) << nome.toStdString();
        EXPECT_TRUE(respostas.exibidas.isEmpty()) << nome.toStdString();
    }
}

// A material for use and consumption shows no margins and no prices to type.
TEST_F(BdFrmCdProdutoCarga, ItemDeUsoEConsumoSemMargensEPrecos)
{
    produto({1, "AGUA"});
    produto({2, "DETERGENTE"});
    sql("UPDATE Produto SET dsTIPO_ITEM = '07' WHERE cdProduto = 2");
    RespostasMensagem respostas;
    auto j = abre();
    carregaPelaLista(*j, 1);
    // the stored price's margin over its final cost: 10 / (4 + 1,80 of ICMS) - 100 %
    EXPECT_EQ(j->EdtMargem->text(), QStringLiteral("72,41"));
    EXPECT_TRUE(j->EdtValor->isEnabled());
    carregaPelaLista(*j, 2);
    EXPECT_EQ(j->CBxTpItem->currentIndex(), 7);
    for (QLineEdit* e : {j->EdtMargem, j->EdtMarkup, j->EdtMargem_A, j->EdtMarkup_A})
        EXPECT_EQ(e->text(), QStringLiteral("0,00")) << e->objectName().toStdString();
    for (QLineEdit* e : {j->EdtValor, j->EdtVlatacado, j->EdtMargem, j->EdtMarkup})
        EXPECT_FALSE(e->isEnabled()) << e->objectName().toStdString();
    // the next product enables them again
    carregaPelaLista(*j, 1);
    EXPECT_TRUE(j->EdtValor->isEnabled());
    EXPECT_TRUE(respostas.exibidas.isEmpty());
}

// Goods for resale without NCM are warned about on the data tab only, and
// never for an inactive product or a service.
TEST_F(BdFrmCdProdutoCarga, AvisoDeNcmSoComOsDadosNaFrente)
{
    const QString aviso =
        QStringLiteral("É obrigatório o campo NCM para os produtos definidos como: Mercadoria para Revenda");
    produto({1, "REVENDA"});
    produto({2, "SERVICO"});
    produto({3, "INATIVO", "", 3, "N"});
    sql("UPDATE Produto SET dsTIPO_ITEM = '00'");
    sql("UPDATE Produto SET dsCodTributacao = 'S1' WHERE cdProduto = 2");
    RespostasMensagem respostas;
    auto j = abre();
    clica(j->RGAtvInatv->botao(ListaProdutos::Todos));
    carregaPelaLista(*j, 1);
    EXPECT_TRUE(respostas.exibidas.isEmpty());

    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(), aviso);
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Atenção"));
    EXPECT_EQ(j->EdtCodProd->text(), QStringLiteral("1"));

    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroConsulta);
    for (int codigo : {2, 3}) {
        pesquisa(*j, QStringLiteral("Código"), QString::number(codigo));
        j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
        EXPECT_EQ(j->EdtCodProd->text(), QString::number(codigo));
        EXPECT_EQ(respostas.exibidas.size(), 1) << codigo;
        j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroConsulta);
    }
}

// A tax code the rates table does not hold shows no rate and no reduction,
// and leaves the goods-or-service caption as it was.
TEST_F(BdFrmCdProdutoCarga, CodigoTributarioSemAliquota)
{
    produto({1, "SERVICO"});
    produto({2, "SEM ALIQUOTA"});
    sql("UPDATE Produto SET dsCodTributacao = 'S1' WHERE cdProduto = 1");
    sql("UPDATE Produto SET dsCodTributacao = 'ZZ' WHERE cdProduto = 2");
    RespostasMensagem respostas;
    auto j = abre();
    carregaPelaLista(*j, 1);
    EXPECT_EQ(j->EdtValorImposto->text(), QStringLiteral("5,00"));
    EXPECT_EQ(j->Label13->text(), QStringLiteral("Alí ISS%"));
    carregaPelaLista(*j, 2);
    EXPECT_EQ(j->CbxTributacao->currentIndex(), -1);
    EXPECT_EQ(j->EdtValorImposto->text(), QStringLiteral("0,00"));
    EXPECT_EQ(j->EdtReducao->text(), QStringLiteral("0,0000"));
    EXPECT_EQ(j->LblIcmsC01->text(), QStringLiteral("0,00"));
    EXPECT_EQ(j->Label13->text(), QStringLiteral("Alí ISS%"));
    EXPECT_TRUE(respostas.exibidas.isEmpty());
}

}  // namespace
