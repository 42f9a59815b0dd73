// The product window's inner tabs and their controls.
#include "products/ControlesProduto.h"
#include "products/FrmCdProduto.h"

#include "core/RotinasTela.h"
#include "domain/FrmBuscaBase.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>

using namespace ControlesProduto;

namespace {

// Builds a small tool button owned by pai, so Qt deletes it with the page. The object name goes
// through fromLatin1 and must stay within Latin-1. The "..." text is only a default: montaGeral
// reuses this helper for wider buttons and replaces the text right after the call.
QToolButton* botaoBusca(QWidget* pai, const char* nome)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(QStringLiteral("..."));
    return b;
}

// No date is set here, so the field starts at Qt's own default of 01/01/2000 until other code
// fills it; BtnMdNovoClick, for one, puts the current date in DtCompra. The format is day first: 5
// March 2024 shows as 05/03/2024.
QDateEdit* dataProduto(QWidget* pai, const char* nome)
{
    auto* d = new QDateEdit(pai);
    d->setObjectName(QString::fromLatin1(nome));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

// addTab appends, so the order of the calls to this helper is the order of the tabs on screen. The
// page comes back without a layout; the caller has to give it one, or leave it empty as the last
// two pages of montaEspecificacoes are.
QWidget* pagina(QTabWidget* abas, const char* nome, const QString& titulo)
{
    auto* p = new QWidget(abas);
    p->setObjectName(QString::fromLatin1(nome));
    abas->addTab(p, titulo);
    return p;
}

// The code is part of the text, before the dash. Index and code agree for the first eleven entries
// (index 10 is "10"), but index 11 is "99", so a combo index must not be taken for the code.
// BtnMdNovoClick selects index 0 for a blank product, which makes the first entry the default.
const QStringList kTiposItem = {
    QStringLiteral("00 - Mercadoria para Revenda"), QStringLiteral("01 - Matéria-Prima"),
    QStringLiteral("02 - Embalagem"),               QStringLiteral("03 - Produto em Processo"),
    QStringLiteral("04 - Produto Acabado"),         QStringLiteral("05 - Subproduto"),
    QStringLiteral("06 - Produto Intermediário"),   QStringLiteral("07 - Material de Uso e Consumo"),
    QStringLiteral("08 - Ativo Imobilizado"),       QStringLiteral("09 - Serviços"),
    QStringLiteral("10 - Outros insumos"),          QStringLiteral("99 - Outras")};

}  // namespace

// Gives callers outside this file the same list that fills CBxTpItem, so both keep the same order
// and wording. It returns by value: a caller that edits its list leaves kTiposItem as it is.
QStringList tiposItemProduto() { return kTiposItem; }

// Needs PgCtrolDadosProdutos to exist already, because the page is added to it. Each control is
// stored in its member first and then handed to the form, so the order of the calls on f is the
// order of the fields. Methods such as BtnMdNovoClick use these members without a null test, so
// this must have run before them.
void TFrmCdProduto::montaGeral()
{
    QWidget* g = TbSheetGeral = pagina(PgCtrolDadosProdutos, "TbSheetGeral", QStringLiteral("Geral"));
    Formulario f(g, 3);
    EdtCodProd = edita(g, "EdtCodProd", 6);
    f.par(QStringLiteral("Código"), EdtCodProd);
    EdtDescricao = edita(g, "EdtDescricao", 40);
    f.par(QStringLiteral("Descrição"), EdtDescricao);
    EdtNotaFiscal = edita(g, "EdtNotaFiscal", 50);
    f.par(QStringLiteral("Descrição Nota Fiscal"), EdtNotaFiscal);
    EdtUnd = combo(g, "EdtUnd");
    f.par(QStringLiteral("Unidade"), EdtUnd);
    EdtReferencia = edita(g, "EdtReferencia", 20);
    f.par(QStringLiteral("Referência Fábrica"), EdtReferencia);
    EdtCodigoDic = edita(g, "EdtCodigoDic", 20);
    f.par(QStringLiteral("Referência Interna"), EdtCodigoDic);
    EdtCodFabrica = edita(g, "EdtCodFabrica", 15);
    f.par(QStringLiteral("C. Barras (cEANTrib)"), EdtCodFabrica);
    EdtcEAN = edita(g, "EdtcEAN", 14);
    f.par(QStringLiteral("C. Barras (cEAN)"), EdtcEAN);
    EdtPrateleira = edita(g, "EdtPrateleira", 10);
    f.par(QStringLiteral("Prateleira"), EdtPrateleira);
    EdtEmbalagem = edita(g, "EdtEmbalagem", 15);
    f.par(QStringLiteral("Embalagem"), EdtEmbalagem);
    // Index 0, "T - Terceiros", is what a blank new product gets in BtnMdNovoClick, so moving the
    // entries changes that default.
    CBxIndicProducao =
        combo(g, "CBxIndicProducao", {QStringLiteral("T - Terceiros"), QStringLiteral("P - Própria")});
    f.par(QStringLiteral("Indicador de Produção"), CBxIndicProducao);
    CBxTpItem = combo(g, "CBxTpItem", kTiposItem);
    f.par(QStringLiteral("Tipo do Item"), CBxTpItem);
    CkbAtivosD = marca(g, "CkbAtivosD", QStringLiteral("Ativo"));
    f.sozinho(CkbAtivosD);
    f.novaLinha();

    // Made with edita, so despite its prefix this is the text field for the supplier code; the
    // combo is CbxFornecedor, next to it. Fabricante, Grupo and Sub Grupo repeat the pattern of
    // code field, combo and search button.
    CbxCdFornecedor = edita(g, "CbxCdFornecedor", 6);
    f.par(QStringLiteral("Últ. Fornecedor"), CbxCdFornecedor);
    CbxFornecedor = combo(g, "CbxFornecedor");
    // The combo starts disabled, so the user cannot pick a name that disagrees with the code
    // beside it. The other three name combos start the same way, and BtnMdNovoClick empties all
    // four for a blank product.
    CbxFornecedor->setEnabled(false);
    f.sozinho(CbxFornecedor);
    BtnFornecedor = botaoBusca(g, "BtnFornecedor");
    // A label, in spite of its Edt prefix. The underscores hold its place until a state is shown.
    Edt_Uf_Forneced = rotulo(g, "Edt_Uf_Forneced", QStringLiteral("___"));
    f.par({}, BtnFornecedor, Edt_Uf_Forneced);
    EdtCdFabricante = edita(g, "EdtCdFabricante", 6);
    f.par(QStringLiteral("Fabricante"), EdtCdFabricante);
    CbxFabricante = combo(g, "CbxFabricante");
    CbxFabricante->setEnabled(false);
    f.sozinho(CbxFabricante);
    BtnFabricante = botaoBusca(g, "BtnFabricante");
    f.sozinho(BtnFabricante);
    EdtCdGrupo = edita(g, "EdtCdGrupo", 6);
    f.par(QStringLiteral("Grupo"), EdtCdGrupo);
    CbGrupo = combo(g, "CbGrupo");
    CbGrupo->setEnabled(false);
    f.sozinho(CbGrupo);
    BtnGrupo = botaoBusca(g, "BtnGrupo");
    f.sozinho(BtnGrupo);
    EdtcdSubGrupo = edita(g, "EdtcdSubGrupo", 6);
    f.par(QStringLiteral("Sub Grupo"), EdtcdSubGrupo);
    CmbSubGrupo = combo(g, "CmbSubGrupo");
    CmbSubGrupo->setEnabled(false);
    f.sozinho(CmbSubGrupo);
    BtnSubGrupo = botaoBusca(g, "BtnSubGrupo");
    f.sozinho(BtnSubGrupo);

    EdtQtdMinima = edita(g, "EdtQtdMinima");
    f.par(QStringLiteral("Qtd Mínima"), EdtQtdMinima);
    EdtQtdMaxima = edita(g, "EdtQtdMaxima");
    f.par(QStringLiteral("Qtd Máxima"), EdtQtdMaxima);
    EdtQtdContabil = edita(g, "EdtQtdContabil");
    // When the caption has to stay reachable, par gets an empty text and a label made by the
    // caller, and the label it returns is kept in a member. The same form is used wherever a Lbl
    // or Label member sits next to a field.
    LblQtdContabil = f.par({}, EdtQtdContabil, rotulo(g, "LblQtdContabil", QStringLiteral("Estoque")));
    EdtQtdReal = edita(g, "EdtQtdReal");
    LblQtdREal = f.par({}, EdtQtdReal, rotulo(g, "LblQtdREal", QStringLiteral("Pedido")));
    EdtPeso = edita(g, "EdtPeso");
    f.par(QStringLiteral("Peso Líquido"), EdtPeso);
    EdtPesoBruto = edita(g, "EdtPesoBruto");
    f.par(QStringLiteral("Peso Bruto"), EdtPesoBruto);
    EdtFatorAtacarejo = edita(g, "EdtFatorAtacarejo");
    f.par(QStringLiteral("Fator Atacarejo"), EdtFatorAtacarejo);
    DtCompra = dataProduto(g, "DtCompra");
    f.par(QStringLiteral("Data Compra"), DtCompra);
    edtdsCaminho = edita(g, "edtdsCaminho");
    // This field is hidden and never handed to f, so it has no place in the layout; showing it
    // would leave it in the top left corner of the page. It serves as a text holder, and
    // BtnMdNovoClick empties it together with the bar codes.
    edtdsCaminho->hide();
    f.novaLinha();

    BtnFotos = new QPushButton(QStringLiteral("Inserir Foto"), g);
    BtnFotos->setObjectName(QStringLiteral("BtnFotos"));
    f.sozinho(BtnFotos);
    BtnExFotos = new QPushButton(QStringLiteral("Excluir Foto"), g);
    BtnExFotos->setObjectName(QStringLiteral("BtnExFotos"));
    f.sozinho(BtnExFotos);
    BtnIteLote = new QPushButton(QStringLiteral("Lotes"), g);
    BtnIteLote->setObjectName(QStringLiteral("BtnIteLote"));
    BtnIteLote->setToolTip(QStringLiteral("Clique aqui para visualizar as quantidades do produto por lote"));
    f.sozinho(BtnIteLote);
    SpdBProdutoTipCli = botaoBusca(g, "SpdBProdutoTipCli");
    // Replaces the "..." that botaoBusca has just set. The two buttons after it do the same,
    // because an ellipsis would not tell the three apart.
    SpdBProdutoTipCli->setText(QStringLiteral("Tipos de Cliente"));
    f.sozinho(SpdBProdutoTipCli);
    spdbtnSyncProdutoFilial = botaoBusca(g, "spdbtnSyncProdutoFilial");
    spdbtnSyncProdutoFilial->setText(QStringLiteral("Filiais"));
    f.sozinho(spdbtnSyncProdutoFilial);
    spdbtnLstProdFilial = botaoBusca(g, "spdbtnLstProdFilial");
    spdbtnLstProdFilial->setText(QStringLiteral("Lista Filiais"));
    f.sozinho(spdbtnLstProdFilial);
    f.novaLinha();
    chkBxLotes = marca(g, "chkBxLotes", QStringLiteral("Não exibir os lotes nas telas de venda"));
    f.sozinho(chkBxLotes);
    CbxExcluirProdutoFidelidade =
        marca(g, "CbxExcluirProdutoFidelidade", QStringLiteral("Excluir produto da fidelidade"));
    f.sozinho(CbxExcluirProdutoFidelidade);
    chkbxVenderApp =
        marca(g, "chkbxVenderApp", QStringLiteral("Vender através do módulo de e-commerce e aplicativo"));
    f.sozinho(chkbxVenderApp);
    f.fim();

    // Runs at the end because the list copies the pointers as they are now; a field listed before
    // its creation would pass an unset pointer. The list type is spelled out since EdtUnd is a
    // combo among text fields, and a plain braced list of mixed pointer types does not compile.
    // The code fields are marked, not the name combos beside them.
    for (QWidget* w : std::initializer_list<QWidget*>{EdtDescricao, EdtUnd, EdtNotaFiscal, CbxCdFornecedor,
                                                      EdtCdFabricante, EdtCdGrupo, EdtcdSubGrupo})
        obrigatorio(w);
}

// Builds two levels: a form on the page itself and, below it, a nested tab widget whose three
// pages each have a form of their own. The outer form can be finished before the inner pages are
// filled, because PageControl1 already has its place in it.
void TFrmCdProduto::montaTributaria()
{
    QWidget* t = TabSheetInfoTributaria =
        pagina(PgCtrolDadosProdutos, "TabSheetInfoTributaria", QStringLiteral("Info. Tributárias de Venda"));
    Formulario f(t, 3);
    Edit3 = edita(t, "Edit3");
    f.par(QStringLiteral("Código"), Edit3);
    Edit4 = edita(t, "Edit4");
    f.par(QStringLiteral("Descrição"), Edit4);
    EditRegimeTributario = edita(t, "EditRegimeTributario");
    f.par(QStringLiteral("Regime Tributário"), EditRegimeTributario);
    EdtMercosul = edita(t, "EdtMercosul", 20);
    f.par(QStringLiteral("NCM / Cód. Serviço"), EdtMercosul);
    // Created before edtcdclass but placed after it. Qt's default Tab key order follows creation,
    // not position, so swapping these lines can change how the keyboard moves through the fields.
    BtnNCM = botaoBusca(t, "BtnNCM");
    edtcdclass = edita(t, "edtcdclass");
    f.par({}, edtcdclass, nullptr);
    f.sozinho(BtnNCM);
    edtCest = edita(t, "edtCest");
    f.par(QStringLiteral("CEST"), edtCest);
    Edit8 = edita(t, "Edit8");
    f.par(QStringLiteral("CST PIS/COFINS"), Edit8);
    Edit9 = edita(t, "Edit9");
    f.par(QStringLiteral("PIS %"), Edit9);
    Edit11 = edita(t, "Edit11");
    f.par(QStringLiteral("COFINS %"), Edit11);
    Edit10 = edita(t, "Edit10");
    f.linhaInteira(Edit10);
    edtAliqCredPisCofins = edita(t, "edtAliqCredPisCofins");
    edtAliqCredPisCofins->setReadOnly(true);
    f.par(QStringLiteral("Alíq. Crédito PIS/COFINS"), edtAliqCredPisCofins);
    // Read-only still lets the program call setText and the user select and copy, which a disabled
    // field would not. EdtMercosul and edtcdclass are left out and stay open to typing. The plain
    // braced list works here because every entry is a QLineEdit.
    for (QLineEdit* e : {Edit3, Edit4, EditRegimeTributario, edtCest, Edit8, Edit9, Edit10, Edit11})
        e->setReadOnly(true);

    // Parented to the tax page and not to PgCtrolDadosProdutos, so its pages are counted
    // separately: index 0 here is the ICMS page, not Geral.
    PageControl1 = new QTabWidget(t);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    f.linhaInteira(PageControl1);
    f.fim();

    QWidget* icms = pagina(PageControl1, "TabSheetIcms", QStringLiteral("Tributação do débito do ICMS"));
    Formulario fi(icms, 3);
    CbxTributacao = combo(icms, "CbxTributacao");
    fi.par(QStringLiteral("Cód. Alíquota"), CbxTributacao);
    CbxST = combo(icms, "CbxST");
    LblCST = fi.par({}, CbxST, rotulo(icms, "LblCST", QStringLiteral("CST ICMS")));
    EditDescricaoCST = edita(icms, "EditDescricaoCST");
    // The description belongs to the code chosen in CbxST and is not typed. The rate and the
    // reduction below are read-only too; after copying a product, BtnMdNovoClick calls
    // CbxTributacaoChange and CbxSTChange to bring the rate fields into line.
    EditDescricaoCST->setReadOnly(true);
    LblDescricaoCST = fi.par({}, EditDescricaoCST, rotulo(icms, "LblDescricaoCST", QStringLiteral("Descrição CST")));
    EdtValorImposto = edita(icms, "EdtValorImposto");
    EdtValorImposto->setReadOnly(true);
    Label13 = fi.par({}, EdtValorImposto, rotulo(icms, "Label13", QStringLiteral("Alí ICMS%")));
    EdtReducao = edita(icms, "EdtReducao");
    EdtReducao->setReadOnly(true);
    fi.par(QStringLiteral("Redução"), EdtReducao);
    // A label stands in the field position, since the effective rate is a result and not an input.
    // It starts with the same "0,00" that BtnMdNovoClick writes back for a blank product.
    LblIcmsC01 = rotulo(icms, "LblIcmsC01", QStringLiteral("0,00"));
    fi.par(QStringLiteral("Alíq. efetiva"), LblIcmsC01);
    CkbMVAST = marca(icms, "CkbMVAST", QStringLiteral("MVA ST"));
    fi.sozinho(CkbMVAST);
    EdtMVAST = edita(icms, "EdtMVAST");
    // The caption that par returns gets only an object name and no member, so it has to be looked
    // up by that name. Mind the pairing: the caption "MVA" is lblMVAST, while "MVA%" on the next
    // field is lblMVA.
    fi.par(QStringLiteral("MVA"), EdtMVAST)->setObjectName(QStringLiteral("lblMVAST"));
    EdtMVASTRET = edita(icms, "EdtMVASTRET");
    fi.par(QStringLiteral("MVA%"), EdtMVASTRET)->setObjectName(QStringLiteral("lblMVA"));
    ckbFundoCombatePobreza = marca(icms, "ckbFundoCombatePobreza", QStringLiteral("Fundo de Combate à Pobreza"));
    fi.sozinho(ckbFundoCombatePobreza);
    edtCdControleFCI = edita(icms, "edtCdControleFCI", 36);
    fi.par(QStringLiteral("Código FCI"), edtCdControleFCI);
    fi.novaLinha();
    // By their captions, the names ending in F are for operations outside the state and those
    // ending in D for inside, with purchase first and sale on the next row. BtnMdNovoClick empties
    // the four only for a blank product; one made from a similar product keeps its codes.
    edtCFOPentradaF = edita(icms, "edtCFOPentradaF", 4);
    fi.par(QStringLiteral("CFOP Compra Fora"), edtCFOPentradaF);
    edtCFOPentradaD = edita(icms, "edtCFOPentradaD", 4);
    fi.par(QStringLiteral("CFOP Compra Dentro"), edtCFOPentradaD);
    fi.novaLinha();
    EdtCFOPF = edita(icms, "EdtCFOPF", 4);
    fi.par(QStringLiteral("CFOP Venda Fora"), EdtCFOPF);
    EdtCFOPD = edita(icms, "EdtCFOPD", 4);
    fi.par(QStringLiteral("CFOP Venda Dentro"), EdtCFOPD);
    fi.fim();

    QWidget* ipi = pagina(PageControl1, "TabSheetIpi", QStringLiteral("Tributação do débito do IPI"));
    Formulario fp(ipi, 2);
    CbxTributacaoIPI = combo(ipi, "CbxTributacaoIPI");
    fp.par(QStringLiteral("Cód. Alíquota IPI"), CbxTributacaoIPI);
    CbxSitIPI = combo(ipi, "CbxSitIPI");
    fp.par(QStringLiteral("CST IPI"), CbxSitIPI);
    fp.fim();

    QWidget* med = pagina(PageControl1, "TabSheetMedicamentos", QStringLiteral("Medicamentos"));
    Formulario fm(med, 2);
    // The letter before the dash identifies the entry, except in the last one, where the first
    // character would be "<". "None" is index 3 and index 0 means Similar, so resetting this combo
    // to 0 would state a type instead of clearing it.
    CbxTpProduto = combo(med, "CbxTpProduto",
                         {QStringLiteral("S - Similar"), QStringLiteral("G - Genérico"),
                          QStringLiteral("E - Ético ou de Marca"), QStringLiteral("<Nenhum tipo>")});
    fm.par(QStringLiteral("Tipo"), CbxTpProduto);
    // Same scheme as the combo above: a letter before the dash, and the "none" entry last, here at
    // index 5. Code that looks for "none" must not share one index between the two combos.
    CbxReferenciaST = combo(med, "CbxReferenciaST",
                            {QStringLiteral("T - Tabelado ou Preço Máximo Sugerido"),
                             QStringLiteral("A - Margem Valor Agregado"), QStringLiteral("N - Lista Negativa"),
                             QStringLiteral("P - Lista Positiva"), QStringLiteral("U - Lista Neutra"),
                             QStringLiteral("<Nenhum tipo>")});
    fm.par(QStringLiteral("Referência ST"), CbxReferenciaST);
    edtPrecoMaxConsumidor = edita(med, "edtPrecoMaxConsumidor");
    fm.par(QStringLiteral("Preço Máx. Consumidor"), edtPrecoMaxConsumidor);
    fm.fim();
}

// Lays out the purchase inputs, then the costs and margins, then the sale prices. Nothing is
// calculated here; the fields and labels only receive their places and starting texts. Names
// ending in _A belong to the wholesale side, those without it to retail.
void TFrmCdProduto::montaPreco()
{
    QWidget* p = TabSheetComposicaoPreco =
        pagina(PgCtrolDadosProdutos, "TabSheetComposicaoPreco", QStringLiteral("Composição de Preço"));
    Formulario f(p, 3);
    Edit1 = edita(p, "Edit1");
    f.par(QStringLiteral("Código"), Edit1);
    Edit2 = edita(p, "Edit2");
    f.par(QStringLiteral("Descrição"), Edit2);
    Edit1->setReadOnly(true);
    Edit2->setReadOnly(true);
    f.novaLinha();
    EdtValCompra = edita(p, "EdtValCompra");
    f.par(QStringLiteral("Preço Compra"), EdtValCompra);
    EdtFrete = edita(p, "EdtFrete");
    f.par(QStringLiteral("Frete"), EdtFrete);
    EdtIpi = edita(p, "EdtIpi");
    f.par(QStringLiteral("IPI %"), EdtIpi);
    EdtIcms = edita(p, "EdtIcms");
    f.par(QStringLiteral("ICMS Compra %"), EdtIcms);
    EdtRedIcmComp = edita(p, "EdtRedIcmComp");
    f.par(QStringLiteral("Red. ICMS Compra %"), EdtRedIcmComp);
    Edt_IcmsSub = edita(p, "Edt_IcmsSub");
    f.par(QStringLiteral("ICMS ST %"), Edt_IcmsSub);
    EdtOutrosImpostos = edita(p, "EdtOutrosImpostos");
    Label37 = f.par({}, EdtOutrosImpostos, rotulo(p, "Label37", QStringLiteral("Impostos Federais")));
    EdtCustoFixo = edita(p, "EdtCustoFixo");
    f.par(QStringLiteral("Custo Fixo + Var"), EdtCustoFixo);
    EdtCustoMedio = edita(p, "EdtCustoMedio");
    f.par(QStringLiteral("Custo Médio"), EdtCustoMedio);
    // The cost results are labels, so the user cannot overwrite them. They also count as data:
    // their texts can feed later calculations, which is why BtnMdNovoClick sets them back to
    // "0,00" and does not leave the last product's figures.
    LblAquisicao = rotulo(p, "LblAquisicao", QStringLiteral("0,00"));
    f.par(QStringLiteral("Custo Aquisição"), LblAquisicao);
    LblCustoFinal = rotulo(p, "LblCustoFinal", QStringLiteral("0,00"));
    f.par(QStringLiteral("Custo Final Varejo"), LblCustoFinal);
    LblCustoFinal_A = rotulo(p, "LblCustoFinal_A", QStringLiteral("0,00"));
    f.par(QStringLiteral("Custo Final Atacado"), LblCustoFinal_A);
    EdtMargem = edita(p, "EdtMargem");
    f.par(QStringLiteral("Margem Lucro"), EdtMargem);
    EdtMarkup = edita(p, "EdtMarkup");
    f.par(QStringLiteral("Markup"), EdtMarkup);
    EdtMargemT = edita(p, "EdtMargemT");
    // Hidden yet placed in the form, unlike edtdsCaminho: a hidden widget takes no room in a Qt
    // layout and appears in its own cell if shown. An explicit hide() also survives the moment the
    // page itself is shown.
    EdtMargemT->hide();
    f.sozinho(EdtMargemT);
    EdtMargem_A = edita(p, "EdtMargem_A");
    // Retail and wholesale use the same captions, "Margem Lucro" and "Markup", so only the order
    // on screen and the _A in the object name tell them apart. Keep the retail pair first.
    f.par(QStringLiteral("Margem Lucro"), EdtMargem_A);
    EdtMarkup_A = edita(p, "EdtMarkup_A");
    f.par(QStringLiteral("Markup"), EdtMarkup_A);
    f.novaLinha();
    EdtValor = edita(p, "EdtValor");
    f.par(QStringLiteral("Preço Varejo"), EdtValor);
    // The new price is a hidden twin of EdtValor, as edtVlAtacadoNovo is of EdtVlatacado.
    // BtnMdNovoClick writes the same zero into all four, so a reset must cover the hidden ones as
    // well.
    edtValorNovo = edita(p, "edtValorNovo");
    edtValorNovo->hide();
    f.sozinho(edtValorNovo);
    edtPromocaoVarejo = edita(p, "edtPromocaoVarejo");
    // This "Prom." belongs to the retail price and the later one to the wholesale price; the
    // shared caption makes sense only while each follows its own price.
    f.par(QStringLiteral("Prom."), edtPromocaoVarejo);
    EdtVlatacado = edita(p, "EdtVlatacado");
    f.par(QStringLiteral("Preço Atacado"), EdtVlatacado);
    edtVlAtacadoNovo = edita(p, "edtVlAtacadoNovo");
    edtVlAtacadoNovo->hide();
    f.sozinho(edtVlAtacadoNovo);
    edtPromocaoAtacado = edita(p, "edtPromocaoAtacado");
    f.par(QStringLiteral("Prom."), edtPromocaoAtacado);
    EdtVlCustoAvulso = edita(p, "EdtVlCustoAvulso");
    EdtVlCustoAvulso->hide();
    f.sozinho(EdtVlCustoAvulso);
    btnImpFederais = new QPushButton(QStringLiteral("Impostos Federais..."), p);
    btnImpFederais->setObjectName(QStringLiteral("btnImpFederais"));
    f.sozinho(btnImpFederais);
    f.fim();
}

// Unlike the other pages, this one has a vertical box as its layout and puts the form inside a
// group box. montaFator runs last and receives a page that already has its layout; a Qt widget
// accepts only one, so a second cannot be installed on it.
void TFrmCdProduto::montaSped()
{
    QWidget* s = TbShtSped = pagina(PgCtrolDadosProdutos, "TbShtSped", QStringLiteral("SPED"));
    auto* v = new QVBoxLayout(s);
    grpReducao = new QGroupBox(QStringLiteral("Fora do estado"), s);
    grpReducao->setObjectName(QStringLiteral("grpReducao"));
    Formulario f(grpReducao, 2);
    edtCSTfora = edita(grpReducao, "edtCSTfora");
    f.par(QStringLiteral("CST"), edtCSTfora);
    edtDescCST = edita(grpReducao, "edtDescCST");
    f.par(QStringLiteral("Descrição CST"), edtDescCST);
    edtDistRed = edita(grpReducao, "edtDistRed");
    // Label124 is assigned inside the argument list, so the member and par receive the same label.
    f.par({}, edtDistRed, Label124 = rotulo(grpReducao, "Label124", QStringLiteral("Redução %")));
    // edtDistRed is left out on purpose of the loop's effect: the CST and its description are for
    // display, while the reduction stays an input, and preparaAlteracao enables it from the search
    // page.
    for (QLineEdit* e : {edtCSTfora, edtDescCST}) e->setReadOnly(true);
    // Hiding the group hides every field in it. Showing or enabling one of those fields alone has
    // no visible effect until the group itself is shown.
    grpReducao->hide();
    v->addWidget(grpReducao);
    v->addStretch(1);
    montaFator(s);
}

// Fills the specifications page and then adds two more tabs, so those two come right after it. The
// form is finished before some fields are hidden, which leaves their members valid for other
// methods.
void TFrmCdProduto::montaEspecificacoes()
{
    QWidget* e = TbSheetMdEspecificacao =
        pagina(PgCtrolDadosProdutos, "TbSheetMdEspecificacao", QStringLiteral("Especificações"));
    Formulario f(e, 4);
    // The seven labels start empty and describe the product on show. BtnMdNovoClick clears the
    // same seven for a blank product, so a label added here needs a place in that list too.
    LblCod = rotulo(e, "LblCod", {});
    f.sozinho(LblCod);
    LblProduto = rotulo(e, "LblProduto", {});
    f.sozinho(LblProduto);
    LblRefer = rotulo(e, "LblRefer", {});
    f.sozinho(LblRefer);
    LblCdBarras = rotulo(e, "LblCdBarras", {});
    f.sozinho(LblCdBarras);
    LblUnd = rotulo(e, "LblUnd", {});
    f.sozinho(LblUnd);
    LblForn = rotulo(e, "LblForn", {});
    f.sozinho(LblForn);
    LblFab = rotulo(e, "LblFab", {});
    f.sozinho(LblFab);
    f.novaLinha();
    f.linhaInteira(new QLabel(QStringLiteral("CÓDIGOS ADICIONAIS DO PRODUTO (até 7)"), e));
    // The extra codes run across a single row: the third code is at row 0, column 2. The cells
    // start without items, so item(0, 2) is null until something is put there, and a reader has to
    // test for that.
    SgCodigos = new QTableWidget(1, 7, e);
    SgCodigos->setObjectName(QStringLiteral("SgCodigos"));
    // Makes seven copies of one heading. The count has to match the number of columns; a column
    // left without a heading would show its number instead.
    SgCodigos->setHorizontalHeaderLabels(QStringList(7, QStringLiteral("Código")));
    SgCodigos->setMaximumHeight(60);
    f.linhaInteira(SgCodigos);
    f.linhaInteira(new QLabel(QStringLiteral("ESPECIFICAÇÕES GERAIS"), e));
    Memo1 = new QPlainTextEdit(e);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    f.linhaInteira(Memo1);
    DtCadastro = dataProduto(e, "DtCadastro");
    // The registration date is for display only, so the calendar popup that dataProduto turns on
    // cannot be opened while the field is disabled.
    DtCadastro->setEnabled(false);
    f.par(QStringLiteral("Data Cadastro"), DtCadastro);
    edtDiasValidade = edita(e, "edtDiasValidade");
    f.par(QStringLiteral("Dias Validade"), edtDiasValidade);
    edtANP = edita(e, "edtANP", 9);
    f.par(QStringLiteral("Cód. ANP"), edtANP);
    EdtCodPedidoOnline = edita(e, "EdtCodPedidoOnline");
    LblCodPedidoOnline = f.par({}, EdtCodPedidoOnline,
                               rotulo(e, "LblCodPedidoOnline", QStringLiteral("Cód Ped Online")));
    edtCdNutricionalBalanca = edita(e, "edtCdNutricionalBalanca", 10);
    LblCdNutricionalBalanca = f.par({}, edtCdNutricionalBalanca,
                                    rotulo(e, "LblCdNutricionalBalanca", QStringLiteral("Código Nutricional")));
    edtGeap = edita(e, "edtGeap", 15);
    f.par(QStringLiteral("GEAP"), edtGeap);
    edtSUS = edita(e, "edtSUS", 15);
    f.par(QStringLiteral("SUS"), edtSUS);
    edtUnimed = edita(e, "edtUnimed", 15);
    f.par(QStringLiteral("Unimed"), edtUnimed);
    edtSimpro = edita(e, "edtSimpro", 15);
    f.par(QStringLiteral("Simpro"), edtSimpro);
    edtSaoLucas = edita(e, "edtSaoLucas", 15);
    f.par(QStringLiteral("São Lucas"), edtSaoLucas);
    EdtCodigoMS = edita(e, "EdtCodigoMS", 20);
    f.par(QStringLiteral("Código MS"), EdtCodigoMS);
    chkAnvisa = marca(e, "chkAnvisa", QStringLiteral("Isento de código Anvisa"));
    f.sozinho(chkAnvisa);
    EdtAnvisa = edita(e, "EdtAnvisa", 13);
    f.par(QStringLiteral("ANVISA"), EdtAnvisa);
    EdtPedidoEspecifc = edita(e, "EdtPedidoEspecifc");
    f.par(QStringLiteral("Pedido"), EdtPedidoEspecifc);
    EdtEstoqueEspecifc = edita(e, "EdtEstoqueEspecifc");
    f.par(QStringLiteral("Estoque"), EdtEstoqueEspecifc);
    // Order and stock figures are shown here for reference and cannot be typed over, though the
    // program can still set them.
    EdtPedidoEspecifc->setReadOnly(true);
    EdtEstoqueEspecifc->setReadOnly(true);
    RgImpressoraComanda = new GrupoOpcoes(QStringLiteral("Impressora Comanda:"),
                                          {QStringLiteral("Nenhum"), QStringLiteral("Local"), QStringLiteral("Bar"),
                                           QStringLiteral("Cozinha")},
                                          e);
    RgImpressoraComanda->setObjectName(QStringLiteral("RgImpressoraComanda"));
    f.linhaInteira(RgImpressoraComanda);
    // The group is built, named and placed before it is hidden, so showing it needs no further
    // layout work. "Nenhum" comes first, which makes the first option the neutral one.
    RgImpressoraComanda->hide();
    cbxPesoVariado = marca(e, "cbxPesoVariado", QStringLiteral("Marcar produto como peso variado"));
    f.sozinho(cbxPesoVariado);
    LblAlterou = rotulo(e, "LblAlterou", QStringLiteral("Preço alterado por: "));
    f.linhaInteira(LblAlterou);
    f.fim();
    // These fields are created even though they stay out of sight, so code that reads or fills
    // them needs no null test. Hidden line edits keep and return their text as visible ones do.
    for (QLineEdit* s : {edtGeap, edtSUS, edtUnimed, edtSimpro, edtSaoLucas, EdtCodigoMS, EdtAnvisa})
        s->setVisible(false);
    // Separate from the loop because a check box does not fit in a list of QLineEdit pointers.
    chkAnvisa->setVisible(false);

    // This page and the next get only a name and a title here, with no layout or controls. Code
    // that fills them can install its own layout.
    TabSheFormula = pagina(PgCtrolDadosProdutos, "TabSheFormula", QStringLiteral("Composição de produtos"));
    TbSheetIngredientes = pagina(PgCtrolDadosProdutos, "TbSheetIngredientes", QStringLiteral("Ingredientes"));
}
