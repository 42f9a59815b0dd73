// The product window on a real database: its list and criteria, a new
// product with the rows it writes, an alteration, the checks that stop a
// save, a failing save and two workstations saving at once.
#include "ProdutosCadastroBanco.h"

#include "fixtures/EsperaDeTrava.h"
#include "fixtures/OutraEstacao.h"
#include "fixtures/Referencias.h"
#include "core/DataModulo.h"
#include "platform/Transacao.h"
#include "products/DAOCadastroProduto.h"
#include "products/FrmListarEntradas.h"

#include <QAction>
#include <QTableWidget>
#include <functional>
#include <iostream>

#include <QRegularExpression>
#include <QSqlDatabase>

namespace {

// The window is not opened here: each test that needs it calls abre() itself, after seeding its
// rows and setting the globals the window reads while opening.
class BdFrmCdProduto : public BancoProdutos {
protected:
    // Eight products: five listed, one without its promotion row, one
    // whose maker is gone, one inactive.
    void oitoProdutos()
    {
        // Fields left out take the base's defaults, such as an active product with its promotion
        // row, an existing maker and a price of 10,00. Codes 12, 120 and 1200 share a beginning
        // for the search by code, and 120 has supplier 30 so that a search for supplier 3 can tell
        // the two apart.
        produto({12, "PÃO DE QUEIJO", "7891000000012", 3});
        produto({120, "COPO D'AGUA", "7891000000120", 30, "S", true, 30, "B2", 3});
        produto({1200, "AGUA MINERAL", "212345", 3, "S", true, 30, "A1", 2});
        produto({21, "REFRIGERANTE", "7891000000021", 3, "S", true, 30, "A1", 7});
        produto({5, "SUCO", "7891000000005", 3, "S", true, 30, "C3", 1, -1});
        produto({6, "SEM PROMOCAO", "", 3, "S", false});
        // Maker 99 has no person row, which is enough to keep the product out of the list even
        // though it is active and has its promotion row.
        produto({7, "SEM FABRICANTE", "", 3, "S", true, 99});
        produto({8, "INATIVO", "", 3, "N"});
    }
};

TEST_F(BdFrmCdProduto, AbreNaListaComOsAtivosEOsControlesNaoLigadosDesabilitados)
{
    oitoProdutos();
    RespostasMensagem respostas;
    auto j = abre();
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Cadastro de produtos"));
    EXPECT_EQ(j->PgCtrolMdCadastro->currentWidget(), j->TBSheetMdCadastroConsulta);
    // Of the eight products, 6, 7 and 8 are left out.
    EXPECT_EQ(j->LblListados->text(), QStringLiteral("Listados--> 5"));
    // an empty regime is taken as presumed profit: three-character CSTs
    EXPECT_EQ(gTpEmpresa.texto(), QStringLiteral("N"));
    EXPECT_EQ(j->LblCST->text(), QStringLiteral("CST ICMS"));
    // A four-character code must be missing and a three-character one present, which shows that
    // the list was filled for the regime and not with both sets.
    EXPECT_EQ(j->CbxST->findText(QStringLiteral("0102")), -1);
    EXPECT_GE(j->CbxST->findText(QStringLiteral("000")), 0);
    EXPECT_FALSE(j->PgCtrolDadosProdutos->isTabVisible(j->PgCtrolDadosProdutos->indexOf(j->TbShtSped)));
    EXPECT_FALSE(j->PgCtrolDadosProdutos->isTabVisible(j->PgCtrolDadosProdutos->indexOf(j->TbSheetIngredientes)));
    // Controls without a handler must be disabled, so that a user cannot press something that does
    // nothing. The window itself supplies the list, and the object name in the output tells which
    // one failed.
    for (QWidget* w : j->naoLigados()) EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    for (QAction* a : j->itensNaoLigados()) EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    // Opening must show no message. Going through them reports the text of each one, which a check
    // on the count would not.
    for (const auto& m : respostas.exibidas) ADD_FAILURE() << m.texto.toStdString();
}

TEST_F(BdFrmCdProduto, SemDireitoDoPrecoNaoVeAAbaESemFornecedorAvisaEAbre)
{
    // The right is withdrawn before abre(), because the window decides which tabs to show while it
    // opens.
    concede(QStringLiteral("XXXXX"), false);
    // Suppliers go first, then the persons they refer to.
    sql("DELETE FROM Fornecedor");
    sql("DELETE FROM Pessoa");
    RespostasMensagem respostas;
    auto j = abre();
    EXPECT_FALSE(j->PgCtrolDadosProdutos->isTabVisible(j->PgCtrolDadosProdutos->indexOf(j->TabSheetComposicaoPreco)));
    // The entries below are read by index, so the test must stop here if fewer messages were
    // shown.
    ASSERT_GE(respostas.exibidas.size(), 2);
    EXPECT_EQ(respostas.exibidas[0].texto,
              QStringLiteral("Para cadastrar os produtos você deverá cadastrar primeiro pelo menos um fornecedor!\n \n"
                             "Acesse o menu de cadastro e selecione a opção Fornecedores e ou Fabricantes"));
    EXPECT_EQ(respostas.exibidas[0].titulo, QStringLiteral("Vesk Vizeruvo"));
    // A right that is missing at opening hides the tab silently; the denial message would be wrong
    // before the user has asked for anything.
    for (const auto& m : respostas.exibidas) EXPECT_NE(m.texto, QStringLiteral("Acesso Negado!"));
}

TEST_F(BdFrmCdProduto, CriteriosDaLista)
{
    oitoProdutos();
    RespostasMensagem respostas;
    auto j = abre();
    struct Caso {
        const char* criterio;
        const char* texto;
        QList<int> esperados;
    };
    // Codes match by their beginning, so 12 also finds 120 and 1200, while the supplier code
    // matches whole and 3 does not find 30. Descriptions ignore case, accented letters included,
    // and an apostrophe is searched as ordinary text. The label 2123405000012 finds nothing yet,
    // because its first six characters are 212340 and product 1200 holds 212345.
    const Caso casos[] = {
        {"Código", "12", {12, 120, 1200}},
        {"Cód Fornecedor", "3", {12, 1200, 21, 5}},
        {"Descrição", "pão", {12}},
        {"Descrição", "copo d'", {120}},
        {"Cód Barras", "2123405000012", {}},
        {"Prateleira", "", {12, 1200, 21, 120, 5}},
    };
    for (const Caso& c : casos) {
        pesquisa(*j, QString::fromUtf8(c.criterio), QString::fromUtf8(c.texto));
        auto achados = codigos(*j);
        // Only the shelf criterion has an order worth checking: 12 without a shelf, then A1, B2
        // and C3. The others are compared as sets, so both sides are sorted.
        if (QByteArray(c.criterio) != "Prateleira") std::sort(achados.begin(), achados.end());
        auto esperados = c.esperados;
        if (QByteArray(c.criterio) != "Prateleira") std::sort(esperados.begin(), esperados.end());
        EXPECT_EQ(achados, esperados) << c.criterio << " " << c.texto;
    }
    // a weighed item's label finds the scale code of its first six characters
    sql("UPDATE Produto SET cdFabricante = '212340' WHERE cdProduto = 1200");
    pesquisa(*j, QStringLiteral("Cód Barras"), QStringLiteral("2123405000012"));
    EXPECT_EQ(codigos(*j), QList<int>{1200});
    // fewer than six characters run nothing: the list stays
    pesquisa(*j, QStringLiteral("Cód Barras"), QStringLiteral("21234"));
    EXPECT_EQ(codigos(*j), QList<int>{1200});
    // A search that is too short is ignored silently; it must not show a message either.
    EXPECT_TRUE(respostas.exibidas.isEmpty());
}

TEST_F(BdFrmCdProduto, TituloClicadoOrdenaAsPesquisasSeguintes)
{
    oitoProdutos();
    auto j = abre();
    // The click stores the column for later searches. With "%" matching all descriptions, the
    // listed products come by price: 1, 2, 3, 7 and 10.
    j->DBGrid1TitleClick(QStringLiteral("PrecoVenda"));
    pesquisa(*j, QStringLiteral("Descrição"), QStringLiteral("%"));
    EXPECT_EQ(codigos(*j), (QList<int>{5, 1200, 120, 21, 12}));
    // a criterion that keeps its own order
    pesquisa(*j, QStringLiteral("Prateleira"), QString());
    // The shelf order replaces the clicked column for this search, so the result equals that of a
    // window without any click.
    EXPECT_EQ(codigos(*j), (QList<int>{12, 1200, 21, 120, 5}));
    RespostasMensagem respostas;
    // The button reruns the list by itself, without another search, and leaves the one inactive
    // product.
    clica(j->RGAtvInatv->botao(ListaProdutos::Inativos));
    EXPECT_EQ(codigos(*j), QList<int>{8});
}

TEST_F(BdFrmCdProduto, CarregaOProdutoDaLinha)
{
    oitoProdutos();
    // Neither value exists in its combo box, so product 21 shows what loading does with data that
    // has no matching entry.
    sql("UPDATE Produto SET dsUnidade = 'XX', dsSituacaoTributaria = '999' WHERE cdProduto = 21");
    // Nine codes, A0 to A8, for a grid that shows seven: from the highest down it ends at A2, and
    // A1 and A0 are left out.
    for (int i = 0; i < 9; ++i)
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO CodAdicional (cdProduto, cdAdicional) VALUES (12, :A)"))
            .bind(QStringLiteral(":A"), QStringLiteral("A%1").arg(i))
            .exec();
    RespostasMensagem respostas;
    auto j = abre();
    pesquisa(*j, QStringLiteral("Código"), QStringLiteral("12"));
    // The double click loads the selected row into the data fields. The search for 12 also lists
    // 120 and 1200, so the checks below prove that the row of 12 was the one taken.
    j->DBGrid1DblClick();
    EXPECT_EQ(j->EdtCodProd->text(), QStringLiteral("12"));
    EXPECT_EQ(j->EdtDescricao->text(), QStringLiteral("PÃO DE QUEIJO"));
    EXPECT_EQ(j->EdtUnd->currentText(), QStringLiteral("UN"));
    EXPECT_EQ(j->EditDescricaoCST->text(), QStringLiteral("SITUACAO 000"));
    EXPECT_EQ(j->EdtValor->text(), QStringLiteral("10,00"));
    EXPECT_EQ(j->EdtValorImposto->text(), QStringLiteral("18,00"));
    EXPECT_EQ(j->Label13->text(), QStringLiteral("Alí ICMS%"));
    EXPECT_EQ(j->CbxFornecedor->currentText(), QStringLiteral("DISTRIBUIDORA"));
    EXPECT_EQ(j->CmbSubGrupo->currentText(), QStringLiteral("REFRIGERANTES"));
    // Loading alone leaves the fields locked; typing is allowed after the change or new button.
    EXPECT_TRUE(j->EdtDescricao->isReadOnly());
    // the first seven additional codes, highest first
    EXPECT_EQ(j->SgCodigos->item(0, 0)->text(), QStringLiteral("A8"));
    EXPECT_EQ(j->SgCodigos->item(0, 6)->text(), QStringLiteral("A2"));
    EXPECT_TRUE(respostas.exibidas.isEmpty());

    pesquisa(*j, QStringLiteral("Código"), QStringLiteral("21"));
    j->EdtCodProd->clear();
    pesquisa(*j, QStringLiteral("Código"), QStringLiteral("21"));
    j->DBGrid1DblClick();
    // A value without an entry must clear the box. Otherwise the unit and tax situation of product
    // 12, loaded before, would remain and be saved with product 21.
    EXPECT_EQ(j->EdtUnd->currentIndex(), -1);
    EXPECT_EQ(j->CbxST->currentIndex(), -1);
    EXPECT_TRUE(j->EditDescricaoCST->text().isEmpty());

    // No product has this code, so the list is empty and loading has no row to take: the user gets
    // a message.
    pesquisa(*j, QStringLiteral("Código"), QStringLiteral("999"));
    j->CarregarDadosProduto();
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Nenhum produto encontrado."));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Atenção"));
}

TEST_F(BdFrmCdProduto, PrimeiroProdutoGravaLinhaPromocaoEAuditoria)
{
    RespostasMensagem respostas;
    // Answers are taken in the order in which the messages appear, so these two lines must follow
    // the order of the dialogs. A message added in between would receive the wrong answer.
    respostas.respostas.enqueue(QMessageBox::Ok);  // the data tab of an empty list
    respostas.respostas.enqueue(QMessageBox::No);  // no similar product next
    auto j = abre();
    novoPreenchido(*j);
    ASSERT_FALSE(respostas.exibidas.isEmpty());
    EXPECT_EQ(respostas.exibidas.first().texto, QStringLiteral("Nenhum produto encontrado."));
    // The first code on an empty table is 1.
    EXPECT_EQ(j->EdtCodProd->text(), QStringLiteral("1"));
    EXPECT_EQ(j->EdtCustoFixo->text(), QStringLiteral("12,50"));
    EXPECT_EQ(j->EdtOutrosImpostos->text(), QStringLiteral("6,00"));
    clica(j->BtnMdSalvar);

    ASSERT_EQ(conta("SELECT COUNT(*) FROM Produto"), 1) << respostas.ultimoTexto().toStdString();
    Consulta p(db());
    p.sql(QStringLiteral("SELECT * FROM Produto")).exec();
    ASSERT_TRUE(p.next());
    EXPECT_EQ(p.inteiro(QStringLiteral("cdProduto")), 1);
    EXPECT_EQ(p.texto(QStringLiteral("nmProduto")), QStringLiteral("GUARANA 2L"));
    EXPECT_EQ(p.texto(QStringLiteral("dsPromocao")), QStringLiteral("N"));
    EXPECT_EQ(p.texto(QStringLiteral("dsPromocaoVarejo")), QStringLiteral("N"));
    // The registration date comes from the test's fixed start date and not from the machine's
    // clock, which keeps the audit document below the same on any day.
    EXPECT_EQ(p.data(QStringLiteral("dtCadastro")), kStartup);
    // Fields left blank are stored as NULL, not as zero or empty text. The audit document omits
    // such columns, as checked further down.
    EXPECT_TRUE(p.nulo(QStringLiteral("cdClassificacaoFiscal")));
    EXPECT_TRUE(p.nulo(QStringLiteral("codPedidoOnline")));
    EXPECT_EQ(p.moeda(QStringLiteral("vlPreco")), Moeda::deTexto(QStringLiteral("8,50")));
    // A new product starts with its new price equal to the current one.
    EXPECT_EQ(p.moeda(QStringLiteral("vlPrecoNovo")), Moeda::deTexto(QStringLiteral("8,50")));
    EXPECT_EQ(p.texto(QStringLiteral("dsTIPO_ITEM")), QStringLiteral("04"));
    EXPECT_EQ(p.texto(QStringLiteral("cdSus")), QStringLiteral("7"));
    // There is no earlier cost on a new product, so the previous cost starts equal to the current
    // one. An alteration moves the old value there instead.
    EXPECT_EQ(p.moeda(QStringLiteral("nrCustoFinal_V_Antes")), p.moeda(QStringLiteral("nrCustofinal_v")));

    Consulta i(db());
    // The save has to write this row as well: a product without its promotion row does not appear
    // in the list, as product 6 of the eight shows. It starts without dates and with both
    // promotions off.
    i.sql(QStringLiteral("SELECT * FROM ItePromocao")).exec();
    ASSERT_TRUE(i.next());
    EXPECT_EQ(i.inteiro(QStringLiteral("cdProduto")), 1);
    EXPECT_TRUE(i.nulo(QStringLiteral("dtInicio")));
    EXPECT_EQ(i.texto(QStringLiteral("dsPromocao")), QStringLiteral("N"));
    EXPECT_EQ(i.texto(QStringLiteral("dsPromocaoAtacado")), QStringLiteral("N"));

    Consulta l(db());
    l.sql(QStringLiteral("SELECT * FROM LogEventos")).exec();
    ASSERT_TRUE(l.next());
    EXPECT_TRUE(l.texto(QStringLiteral("dsEvento")).startsWith(QStringLiteral("Cadastro de produto (")));
    EXPECT_EQ(l.texto(QStringLiteral("cdOpcao")), QStringLiteral("1"));
    EXPECT_EQ(l.texto(QStringLiteral("dsLancamento")), QStringLiteral("1"));
    // The audit keeps the whole inserted row as XML, with money at four decimals and dates with a
    // time part. The line break put in before each opening tag leaves closing tags where they are,
    // so a difference against the reference points to one column.
    const QString xml = l.texto(QStringLiteral("DadosAlteracao"));
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<Root><row><cdProduto>1</cdProduto><nmProduto>GUARANA 2L</nmProduto>")))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<vlPreco>8.5000</vlPreco>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<dtCadastro>2026-03-10T00:00:00</dtCadastro>")));
    EXPECT_FALSE(xml.contains(QStringLiteral("cdClassificacaoFiscal")));
    // the same document on both engines: one element a line for the diff
    EXPECT_TRUE(ConfereReferencia(QString(xml).replace(QRegularExpression(QStringLiteral("><(?!/)")), QStringLiteral(">\n<")) + u'\n',
                                  QStringLiteral("produto-novo.xml")));
    // One save writes one audit row.
    EXPECT_FALSE(l.next());

    // After the save and the No to a similar product, the window is back in its resting state.
    EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Padrao});
    // New left the list on item type "00": the saved "04" is not listed
    ASSERT_GE(respostas.exibidas.size(), 2);
    EXPECT_EQ(respostas.exibidas[1].texto,
              QStringLiteral("Inclusão ok!\rDeseja cadastrar outro produto semelhante a este?"));
}

TEST_F(BdFrmCdProduto, ProdutoDeServicoGravaUnidadeSer)
{
    RespostasMensagem respostas;
    // The same two dialogs as in a plain first save: the empty list, then the offer of a similar
    // product.
    respostas.respostas.enqueue(QMessageBox::Ok);
    respostas.respostas.enqueue(QMessageBox::No);
    auto j = abre();
    novoPreenchido(*j);
    // The caption is set by hand to the ISS form a service has, where a product of goods reads
    // "Alí ICMS%". Together with tax code S1 this makes the new product a service.
    j->Label13->setText(QStringLiteral("Alí ISS%"));
    j->CbxTributacao->setCurrentIndex(j->CbxTributacao->findText(QStringLiteral("S1")));
    clica(j->BtnMdSalvar);
    // The save puts SER in place of the unit chosen on the form.
    EXPECT_EQ(escalar("SELECT dsUnidade FROM Produto").toString(), QStringLiteral("SER"));
    // The unit must also exist in its own table with its description, or the product would refer
    // to a unit that cannot be looked up.
    EXPECT_EQ(escalar("SELECT dsDescricaoUnidade FROM Unidade WHERE dsUnidade = 'SER'").toString(),
              QStringLiteral("Serviços"));
}

TEST_F(BdFrmCdProduto, VerificacoesParamSemGravar)
{
    struct Caso {
        const char* nome;
        // Changes one thing on a form that is otherwise ready to save, so the message that follows
        // can come from that change alone.
        std::function<void(TFrmCdProduto&)> prepara;
        QString texto;
    };
    const Caso casos[] = {
        {"descricao vazia", [](TFrmCdProduto& j) { j.EdtDescricao->clear(); },
         QStringLiteral("Você não preencheu os campos obrigatórios!")},
        {"aliquota com CST 040",
         [](TFrmCdProduto& j) {
             // Tax situation 040 accepts no ICMS rate above zero, so the 18,00 is what blocks the
             // save.
             j.CbxST->setCurrentIndex(j.CbxST->findText(QStringLiteral("040")));
             j.EdtValorImposto->setText(QStringLiteral("18,00"));
         },
         QStringLiteral("Não é possível salvar um produto com a alíquota de ICMS maior que zero com este CST de ICMS")},
        {"CST 020 sem reducao",
         [](TFrmCdProduto& j) {
             // 020 requires a reduction, so a reduction of zero is refused.
             j.CbxST->setCurrentIndex(j.CbxST->findText(QStringLiteral("020")));
             j.EdtReducao->setText(QStringLiteral("0,0000"));
         },
         QStringLiteral("Não é possível salvar um produto sem redução de ICMS com este CST de ICMS")},
        {"origem 3 sem FCI",
         [](TFrmCdProduto& j) {
             // The leading 3 of 300 is the origin that requires the FCI code. "ABC" is not blank
             // and is refused all the same, so having some text in the field is not enough.
             j.CbxST->setCurrentIndex(j.CbxST->findText(QStringLiteral("300")));
             j.edtCdControleFCI->setText(QStringLiteral("ABC"));
         },
         QStringLiteral("É obrigatório o preenchimento do Código FCI para esse CST do ICMS.")},
        // the save's price exits take the margin from the price: 8,50 below a cost of 10,00
        {"margem negativa", [](TFrmCdProduto& j) { j.LblAquisicao->setText(QStringLiteral("10,00")); },
         QStringLiteral("Não é possível salvar um produto com lucro negativo... Ou seja com prejuízo!")},
        {"precos zerados",
         [](TFrmCdProduto& j) {
             // All three prices are cleared together, leaving no price from which the sale price
             // could be taken.
             for (QLineEdit* e : {j.EdtValor, j.EdtVlatacado, j.EdtValCompra}) e->setText(QStringLiteral("0,00"));
         },
         QStringLiteral("Você não preencheu o campo referente ao preço de venda")},
        {"codigo de barras repetido", [](TFrmCdProduto& j) { j.EdtCodFabrica->setText(QStringLiteral("7891000000099")); },
         QStringLiteral("Este código de barras já está cadastrado com o produto --> EXISTENTE")},
    };
    // Holds the barcode for the last case, and is the one product that the counts below expect.
    produto({99, "EXISTENTE", "7891000000099"});
    // Responder and window are new in each case, so neither a message nor a half-filled form
    // carries over to the next.
    for (const Caso& c : casos) {
        RespostasMensagem respostas;
        auto j = abre();
        novoPreenchido(*j);
        c.prepara(*j);
        clica(j->BtnMdSalvar);
        EXPECT_EQ(respostas.ultimoTexto(), c.texto) << c.nome;
        // One row is the seeded product 99; a second would mean that the refused save was written.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM Produto"), 1) << c.nome;
        EXPECT_EQ(conta("SELECT COUNT(*) FROM LogEventos"), 0) << c.nome;
        // The window stays in its new-product state, so the user can correct the field and save
        // again.
        EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Novo}) << c.nome;
    }
}

TEST_F(BdFrmCdProduto, CodigoDeBarrasDeSeteCaracteresSemDoisSalvaSemEle)
{
    RespostasMensagem respostas;
    respostas.respostas.enqueue(QMessageBox::Ok);  // the data tab of an empty list
    // This answer belongs to the barcode warning, which appears between the message on opening the
    // data tab and the offer of a similar product.
    respostas.respostas.enqueue(QMessageBox::Ok);
    respostas.respostas.enqueue(QMessageBox::No);
    auto j = abre();
    novoPreenchido(*j);
    // Seven characters is the length of a scale code, and those have to begin with 2; this one
    // begins with 1.
    j->EdtCodFabrica->setText(QStringLiteral("1234567"));
    clica(j->BtnMdSalvar);
    ASSERT_GE(respostas.exibidas.size(), 2);
    EXPECT_EQ(respostas.exibidas[1].texto,
              QStringLiteral("O código de barras com 7 caracteres no caso de código de balança, tem que começar com o "
                             "número 2 (dois)!"));
    // Unlike the checks that stop a save, this warning lets it go on; just the barcode is dropped.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Produto"), 1);
    // Comparing with QString() accepts both NULL and empty text, since Qt treats the two as equal.
    EXPECT_EQ(escalar("SELECT cdFabricante FROM Produto").toString(), QString());
}

TEST_F(BdFrmCdProduto, AlteracaoGuardaOCustoAnteriorEFalhaMantemODigitado)
{
    produto({7, "AGUA", "7891000000007"});
    RespostasMensagem respostas;
    auto j = abre();
    // Opening the data tab loads the product of the current row, so no double click is needed
    // before altering it.
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    clica(j->BtnMdAlterar);
    j->EdtDescricao->setText(QStringLiteral("AGUA COM GAS"));
    // the save's price exits compose the final cost: the acquisition cost
    // alone, nothing on the price
    for (QLineEdit* e : {j->EdtOutrosImpostos, j->EdtCustoFixo}) e->setText(QStringLiteral("0,00"));
    j->LblIcmsC01->setText(QStringLiteral("0,00"));
    j->LblAquisicao->setText(QStringLiteral("6,00"));
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Produto alterado com sucesso!"));
    Consulta p(db());
    p.sql(QStringLiteral("SELECT * FROM Produto WHERE cdProduto = 7")).exec();
    ASSERT_TRUE(p.next());
    EXPECT_EQ(p.texto(QStringLiteral("nmProduto")), QStringLiteral("AGUA COM GAS"));
    // The cost stored before the save, 5, moves to the previous-cost column while the new 6 takes
    // its place. The old value must be picked up before the update overwrites it.
    EXPECT_EQ(p.moeda(QStringLiteral("nrCustoFinal_V_Antes")), Moeda::inteiro(5));
    EXPECT_EQ(p.moeda(QStringLiteral("nrCustofinal_v")), Moeda::inteiro(6));
    EXPECT_EQ(p.real(QStringLiteral("nrQtdContab")), 5.0);  // gCampo_10 "N": stock untouched
    EXPECT_TRUE(escalar("SELECT dsEvento FROM LogEventos").toString().startsWith(QStringLiteral("Alteração de produto (")));

    // the audit row, the last statement of the transaction, fails after the
    // product's update ran: nothing written, the typing kept
    clica(j->BtnMdAlterar);
    j->EdtDescricao->setText(QStringLiteral("AGUA QUE NAO FICA"));
    // Renaming the table makes the audit insert fail on a real database error. The name is put
    // back right after the click, since the checks below read the table again.
    executa(db(), QStringLiteral("ALTER TABLE LogEventos RENAME TO LogEventosFora"));
    clica(j->BtnMdSalvar);
    executa(db(), QStringLiteral("ALTER TABLE LogEventosFora RENAME TO LogEventos"));
    EXPECT_TRUE(respostas.ultimoTexto().startsWith(QStringLiteral("Produto não pode ser alterado!\r")))
        << respostas.ultimoTexto().toStdString();
    // The message must be longer than its fixed first line, which shows that the reason for the
    // failure follows it.
    EXPECT_GT(respostas.ultimoTexto().size(), QStringLiteral("Produto não pode ser alterado!\r").size());
    // The product's update had already run, so finding the earlier name proves that it was rolled
    // back together with the audit row.
    EXPECT_EQ(escalar("SELECT nmProduto FROM Produto WHERE cdProduto = 7").toString(), QStringLiteral("AGUA COM GAS"));
    EXPECT_EQ(j->EdtDescricao->text(), QStringLiteral("AGUA QUE NAO FICA"));
    // Still altering, with the typed text in place, so the user can try the save again.
    EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Alterar});
    // The one row left is from the first, successful alteration.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM LogEventos"), 1);
}

// Where the code may be typed, an alteration renumbers the product and its
// own rows go with it: it stays listed with its promotion and additional codes.
TEST_F(BdFrmCdProduto, RenumeracaoLevaAsLinhasDoProduto)
{
    // The flag is set before the window opens; under it the product code can be typed during an
    // alteration, which the ASSERT below confirms before the test types one.
    gFlagEmpresa = QStringLiteral("TIRVELDO");
    produto({7, "AGUA", "7891000000007"});
    // An additional code, so that the test covers a dependent row besides the promotion row that
    // produto() creates.
    sql("INSERT INTO CodAdicional (cdProduto, cdAdicional) VALUES (7, 'X7')");
    RespostasMensagem respostas;
    auto j = abre();
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    clica(j->BtnMdAlterar);
    ASSERT_FALSE(j->EdtCodProd->isReadOnly());
    j->EdtCodProd->setText(QStringLiteral("70"));
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Produto alterado com sucesso!"));
    // The product moves to the new code; it is not copied, so nothing may remain under 7.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Produto WHERE cdProduto = 7"), 0);
    EXPECT_EQ(escalar("SELECT nmProduto FROM Produto WHERE cdProduto = 70").toString(), QStringLiteral("AGUA"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ItePromocao WHERE cdProduto = 70"), 1);
    EXPECT_EQ(escalar("SELECT cdAdicional FROM CodAdicional WHERE cdProduto = 70").toString(), QStringLiteral("X7"));
    // Being found in the list is the practical proof: without its promotion row the renumbered
    // product would have vanished from it.
    pesquisa(*j, QStringLiteral("Código"), QStringLiteral("70"));
    EXPECT_EQ(codigos(*j), QList<int>{70});
}

TEST_F(BdFrmCdProduto, EntradaPosteriorAoCarregamentoDescartaAAlteracao)
{
    produto({7, "AGUA", "7891000000007"});
    RespostasMensagem respostas;
    auto j = abre();
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    // The product is loaded by now, so the entry inserted below comes after the data on the screen
    // was read.
    clica(j->BtnMdAlterar);
    j->EdtDescricao->setText(QStringLiteral("OUTRA"));
    // A purchase entry for the same product, as another user could record it while this form is
    // open. The header carries the time and the item row ties it to product 7, so both are needed.
    sql("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dtDataHora) VALUES ('E1', 3, 'C', '2026-03-10 09:30:00')");
    sql("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdIteLcto, cdProduto) VALUES ('E1', 3, 'C', 1, 7)");
    clica(j->BtnMdSalvar);
    EXPECT_TRUE(respostas.ultimoTexto().startsWith(QStringLiteral("Esse produto sofreu alterações devido há uma entrada")));
    // Saving would overwrite what the entry changed with older values from the screen, so nothing
    // is written.
    EXPECT_EQ(escalar("SELECT nmProduto FROM Produto").toString(), QStringLiteral("AGUA"));
    // The typed name is discarded and the stored one loaded again. This differs from a save that
    // fails, which keeps the typing: here the data behind the form is out of date.
    EXPECT_EQ(j->EdtDescricao->text(), QStringLiteral("AGUA"));
}

TEST_F(BdFrmCdProduto, ExclusaoDeProdutoEmUsoOuComponenteOuLivre)
{
    produto({1, "EM USO"});
    produto({2, "COMPONENTE"});
    produto({3, "LIVRE"});
    // One product for each outcome: 1 appears in a sale, 2 is a component in the formula of 1, and
    // 3 is free but has an additional code that must go with it.
    sql("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdIteLcto, cdProduto) VALUES ('V1', 3, 'V', 1, 1)");
    sql("INSERT INTO Formula (cdProduto, cdProdFormula, nrQtd) VALUES (1, 2, 1)");
    sql("INSERT INTO CodAdicional (cdProduto, cdAdicional) VALUES (3, 'X3')");
    RespostasMensagem respostas;
    auto j = abre();
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    pesquisa(*j, QStringLiteral("Código"), QStringLiteral("1"));
    j->DBGrid1DblClick();
    clica(j->BtnMdExcluir);
    EXPECT_EQ(respostas.ultimoTexto(),
              QStringLiteral("Este produto está presente em algum tipo de lançamento, logo, não será excluído."));
    // Yes is the message's one button, so it informs and asks nothing.
    EXPECT_EQ(respostas.exibidas.last().botoes, QMessageBox::StandardButtons(QMessageBox::Yes));

    // The code is typed straight into the field without loading the product, which is enough
    // because the deletion goes by this field.
    j->EdtCodProd->setText(QStringLiteral("2"));
    clica(j->BtnMdExcluir);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Este produto é componente de outro produto, logo, não será excluído."));
    // Both refusals left all three products in place.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Produto"), 3);

    j->EdtCodProd->setText(QStringLiteral("3"));
    clica(j->BtnMdExcluir);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Produto excluído com sucesso!"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Produto WHERE cdProduto = 3"), 0);
    // The promotion row and the additional code go with the product; otherwise they would be left
    // pointing at a code that no longer exists.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ItePromocao WHERE cdProduto = 3"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CodAdicional"), 0);
    EXPECT_TRUE(escalar("SELECT dsEvento FROM LogEventos").toString().startsWith(QStringLiteral("Exclusão de produto. (")));
}

// With products replicated to the cloud database a deletion deactivates the
// product and takes away only this store's branch row.
TEST_F(BdFrmCdProduto, ExclusaoComReplicacaoDesativaETiraAFilialPropria)
{
    gSyncProdutoNuvem = true;
    gDsIPMaquinaVirtual = QStringLiteral("10.0.0.9");
    // Written with punctuation here but as bare digits in P_Juridica below, so the store finds its
    // own branch only if the punctuation is ignored: 12.345.678/0001-90 is 12345678000190.
    gDsCGC = QStringLiteral("12.345.678/0001-90");
    criaBairros();  // the branches are read with their addresses
    produto({3, "LIVRE"});
    sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES (40, 'ESTA LOJA', 'I', 'J', 'S')");
    sql("INSERT INTO P_Juridica (cdPessoa, CGC) VALUES (40, '12345678000190')");
    sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES (41, 'OUTRA LOJA', 'I', 'J', 'S')");
    sql("INSERT INTO P_Juridica (cdPessoa, CGC) VALUES (41, '98765432000110')");
    // Two branches carry the same product: 40 is this store and 41 another one, whose row has to
    // survive.
    sql("INSERT INTO iteFilialProduto (cdFilial, cdProduto, vlPreco, vlAtacado) VALUES (40, 3, 10, 9)");
    sql("INSERT INTO iteFilialProduto (cdFilial, cdProduto, vlPreco, vlAtacado) VALUES (41, 3, 10, 9)");
    RespostasMensagem respostas;
    auto j = abre();
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    clica(j->BtnMdExcluir);
    // These globals outlive the test, so replication is switched off as soon as the deletion is
    // done and before the results are checked.
    gSyncProdutoNuvem = false;
    gDsIPMaquinaVirtual = QString();
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Produto excluído com sucesso!")) << respostas.ultimoTexto().toStdString();
    // The user reads the same success message as for a real deletion, but the row remains and is
    // marked inactive.
    EXPECT_EQ(escalar("SELECT dsAtivo FROM Produto WHERE cdProduto = 3").toString(), QStringLiteral("N"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM iteFilialProduto WHERE cdFilial = 40"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM iteFilialProduto WHERE cdFilial = 41"), 1);
    // The product still exists, so its promotion row stays too, unlike in the plain deletion.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ItePromocao WHERE cdProduto = 3"), 1);
}

// MIRTALE alters no sale price and types no new price on a new product.
TEST_F(BdFrmCdProduto, MirtaleNaoAlteraPrecoDeVenda)
{
    gFlagEmpresa = QStringLiteral("MIRTALE");
    produto({7, "AGUA", "7891000000007"});
    RespostasMensagem respostas;
    auto j = abre();
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    clica(j->BtnMdAlterar);
    // While altering, the current price is locked and the change goes through the new-price field.
    EXPECT_TRUE(j->EdtValor->isReadOnly());
    EXPECT_TRUE(j->edtValorNovo->isEnabled());
    // The alteration has to be left before a new product can be started.
    clica(j->BtnMdCancelar);
    respostas.respostas.enqueue(QMessageBox::No);  // not similar
    clica(j->BtnMdNovo);
    // The question appears because a product is already loaded. The queued No starts from a blank
    // form.
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Deseja cadastrar um produto semelhante a este?"));
    // The reverse of the alteration: a new product has no price yet, so the current price is typed
    // and the new-price field is closed.
    EXPECT_FALSE(j->EdtValor->isReadOnly());
    EXPECT_FALSE(j->edtValorNovo->isEnabled());
}

// The entries window lists the product's purchase entries only, newest first.
TEST_F(BdFrmCdProduto, EntradasDoProdutoDaMaisNova)
{
    produto({7, "AGUA"});
    sql("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, Dt_Efefiva_E_S) VALUES ('E1', 3, 'C', '2026-01-05')");
    sql("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, Dt_Efefiva_E_S) VALUES ('E2', 3, 'C', '2026-02-07')");
    // A sale dated after both purchases. If the window did not filter by kind, this would be its
    // first row.
    sql("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, Dt_Efefiva_E_S) VALUES ('V1', 3, 'V', '2026-03-01')");
    // The item's status follows from the first letter of its entry, V for the sale and C for the
    // two purchases, so each item agrees with its header row.
    for (const char* l : {"E1", "E2", "V1"})
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdIteLcto, cdProduto, nrQtd, "
                                "vlUnitario) VALUES (:L, 3, :S, 1, 7, 2, 3.5)"))
            .bind(QStringLiteral(":L"), QString::fromLatin1(l))
            .bind(QStringLiteral(":S"), QString::fromLatin1(l).left(1) == u"V" ? QStringLiteral("V") : QStringLiteral("C"))
            .exec();
    // The window is built directly with a code and a name, so the test does not depend on the
    // product window opening it.
    TfrmListarEntradas janela(7, QStringLiteral("AGUA"));
    ASSERT_EQ(janela.DBGrid1->rowCount(), 2);
    // E2 of 7 February comes before E1 of 5 January. Column 0 holds the date and column 1 the
    // entry's number.
    EXPECT_EQ(janela.DBGrid1->item(0, 1)->text(), QStringLiteral("E2"));
    EXPECT_EQ(janela.DBGrid1->item(0, 0)->text(), QStringLiteral("07/02/2026"));
    EXPECT_EQ(janela.DBGrid1->item(1, 1)->text(), QStringLiteral("E1"));
    EXPECT_EQ(janela.lblProduto->text(), QStringLiteral("AGUA"));
}

// Another workstation saving a new product while this one saves: it holds
// the product table's lock, this save waits for its commit and takes the
// next code.
TEST_F(BdFrmCdProduto, DuasEstacoesTomamCodigosSeguidos)
{
    // The other station runs the disabled test at the end of this file, found by its full name, on
    // the same database. Renaming that test or its suite means changing this string too.
    OutraEstacao outra(QStringLiteral("DISABLED_EstacaoGravandoProduto.Atende"), descricao());
    ASSERT_TRUE(outra.pronta());
    // With 5 as the highest code, both stations work out 6 as the next one, which is the collision
    // the test needs.
    produto({5, "EXISTENTE", "7891000000005"});
    RespostasMensagem respostas;
    respostas.respostas.enqueue(QMessageBox::No);  // not similar to the listed one
    respostas.respostas.enqueue(QMessageBox::No);  // no similar one after the save
    auto j = abre();
    novoPreenchido(*j);
    // The code shown on the form is provisional: the product will be saved as 7.
    EXPECT_EQ(j->EdtCodProd->text(), QStringLiteral("6"));

    outra.pede(QStringLiteral("GRAVA DA OUTRA"));
    // Waiting for this reply is what fixes the order. When it arrives, the other station has
    // written its product and holds the lock; saving earlier could let this station take 6 first.
    const std::optional<QString> travou = outra.resposta();
    ASSERT_TRUE(travou.has_value());
    ASSERT_EQ(*travou, QStringLiteral("OK gravando 6"));
    {
        // The announcement covers just this block. It lets the other station recognise that this
        // connection is waiting; without it the other would have nothing to release its
        // transaction on, while the click waits for that release.
        EsperaDeTrava::Anuncia anuncia(db());
        clica(j->BtnMdSalvar);  // waits on the other's transaction, which commits once it sees that
    }
    const std::optional<QString> terminou = outra.resposta();
    ASSERT_TRUE(terminou.has_value());
    EXPECT_EQ(*terminou, QStringLiteral("OK gravado"));
    EXPECT_EQ(escalar("SELECT nmProduto FROM Produto WHERE cdProduto = 6").toString(), QStringLiteral("DA OUTRA"));
    // The code is worked out again during the save, after the other's commit. Keeping the 6 from
    // the form would have collided with the other product.
    EXPECT_EQ(escalar("SELECT nmProduto FROM Produto WHERE cdProduto = 7").toString(), QStringLiteral("GUARANA 2L"));
    // The promotion row follows the final code, not the one first shown.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ItePromocao WHERE cdProduto = 7"), 1);
}

// The other workstation: "GRAVA nome" takes the next code under the table's
// lock, writes the product and says so while its transaction is still open,
// which it keeps until another workstation waits on it.
TEST(DISABLED_EstacaoGravandoProduto, Atende)
{
    OutraEstacao::atende([](const QString& pedido) {
        // The transaction opens before the next code is taken, so the lock that goes with it lasts
        // until the commit and no other station can work out the same code meanwhile.
        Transacao t(DModulo->Conexao);
        const int codigo = TDAOCadastroProduto::proximoCodigo(DModulo->Conexao);
        TCadastroProduto p;
        // All insert columns are first defined as NULL text, so that the insert finds a value for
        // each; the code and the name then replace two of them.
        for (const QString& c : TCadastroProduto::colunasInsercao()) p.define(c, QVariant(QMetaType::fromType<QString>()));
        p.define(QStringLiteral("cdProduto"), codigo);
        // Takes what follows the first space: "GRAVA DA OUTRA" gives "DA OUTRA".
        p.define(QStringLiteral("nmProduto"), pedido.section(u' ', 1));
        TDAOCadastroProduto::insere(DModulo->Conexao, p);
        // This has to be written before the wait below, because the first station starts its save
        // on reading it. std::endl also flushes the line; left in the buffer, it would keep both
        // stations waiting for each other.
        std::cout << "OK gravando " << codigo << std::endl;
        EsperaDeTrava::seguraAteQuemEspere(DModulo->Conexao);
        // The commit comes before the return, so the final "OK gravado" reaches the first station
        // when the product is already visible to it.
        t.commit();
        return QStringLiteral("gravado");
    });
}

}  // namespace
