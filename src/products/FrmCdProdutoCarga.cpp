// Loading the current list row into the product window, and the display
// and edit modes of its data tabs.
#include "products/FrmCdProduto.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/FuncoesTexto.h"
#include "core/RelogioEstacao.h"
#include "core/RelogioServidor.h"
#include "core/RotinasTela.h"
#include "domain/FrmBuscaBase.h"
#include "platform/Consulta.h"
#include "platform/Datas.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "platform/Moeda.h"
#include "products/DAOCadastroProduto.h"
#include "products/ListasCadastroProduto.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QHeaderView>
#include <QKeyEvent>

namespace {

// Copies the current row of the product list into the window's controls, completes it with queries
// through TDAOCadastroProduto, and switches the data tabs between display and edit.
// CarregarDadosProduto drives the load; later steps read controls that earlier ones filled, so its
// order matters: carregaTributacao, for one, takes the classification from edtcdclass and not from
// the row. BloquearCamposProduto and LiberarCamposProduto walk the same two lists of control
// names, one closing them and the other opening them before it applies its exceptions.
QString comMascara(const QVariant& v, int casas) { return FormataValor(casas, v.toDouble()); }

// The item equal to texto, or none.
void selecionaIgual(QComboBox* c, const QString& texto)
{
    // Signals are blocked so that selecting an item from code does not run the handlers meant for
    // a user's choice. Callers that need the handler's effect call it themselves, as the load does
    // with CbxTributacaoIPIChange and CbxSitIPIChange. When nothing matches, findText gives -1 and
    // the combo is left without a selection.
    const QSignalBlocker sem(c);
    c->setCurrentIndex(c->findText(texto, Qt::MatchFixedString | Qt::MatchCaseSensitive));
}

// NULL gives an empty text, unlike comMascara, which turns it into a formatted zero. The 'g'
// format with 15 digits drops trailing zeros, so 12.50 becomes "12.5" before the separator is
// handled, and it changes to exponent form from 1e15 upwards.
QString textoNumero(const QVariant& v)
{
    if (v.isNull()) return {};
    return TrocaPontoPorVirgula(QString::number(v.toDouble(), 'g', 15));
}

}  // namespace

// Loads in stages: plain columns first, then what needs the database, then the IPI and price
// figures, and last the item type and indicator combos. With no current row it only warns and
// leaves the controls as they were.
void TFrmCdProduto::CarregarDadosProduto()
{
    if (linhaAtual() < 0) {
        SuspendeEnter semEnter;
        Mensagem::atencao(QStringLiteral("Nenhum produto encontrado."), this);
        return;
    }
    // Column names are written with accents, such as "Código", so they have to be decoded as UTF-8
    // to match the names in the result.
    const auto v = [this](const char* coluna) { return valorAtual(QString::fromUtf8(coluna)); };
    // a NULL number reads as "0" through PostgreSQL's driver: shown empty
    const auto t = [&](const char* coluna) {
        const QVariant x = v(coluna);
        return x.isNull() ? QString() : x.toString();
    };
    const QSqlDatabase db = conexao();
    Listarentradasdoproduto1->setVisible(true);
    // Both promotion prices start at zero because they are filled further down only when
    // PromocaoVarejo is "S"; otherwise the previous product's promotion would stay on screen.
    edtPromocaoVarejo->setText(QStringLiteral("0,00"));
    edtPromocaoAtacado->setText(QStringLiteral("0,00"));
    limparValoresTemp();
    LimparFotoProduto();
    dtInicioSessao = RelogioEstacao::agora();

    const int codigo = v("Código").toInt();
    EdtCodProd->setText(t("Código"));
    EdtDescricao->setText(t("Descrição"));
    EdtNotaFiscal->setText(t("dsProdutoNota"));
    EdtCodFabrica->setText(t("CodBarras"));
    EdtcEAN->setText(t("cEAN"));
    EdtFatorAtacarejo->setText(comMascara(v("nrQtdAtacarejo"), 3));
    CkbAtivosD->setChecked(t("dsAtivo") == u"S");
    // isHidden() is true only when the box itself was hidden, so a box that is merely on a tab not
    // in front can still be checked.
    CkbMVAST->setChecked(t("FlagMVAST") == u"S" && !CkbMVAST->isHidden());
    EdtPrateleira->setText(t("Prateleira"));
    EdtMVAST->setText(comMascara(v("MVAST"), 2));
    EdtMVASTRET->setText(comMascara(v("MVASTRET"), 2));
    selecionaIgual(EdtUnd, t("Und"));
    Edit1->setText(t("Código"));
    Edit3->setText(t("Código"));
    Edit2->setText(t("Descrição"));
    Edit4->setText(t("Descrição"));
    // A NULL type converts to 0 and so selects the first item.
    cbxTipoComposicao->setCurrentIndex(v("tipoComposicao").toInt());
    EdtMargem->setText(comMascara(v("Margem"), 2));
    EdtMargem_A->setText(comMascara(v("nrMargemAtacado"), 2));
    EdtMargemT->setText(comMascara(v("Margteorica"), 2));
    EdtRedIcmComp->setText(comMascara(v("Red_Icms_Compra"), 2));
    // Stands in for a missing or invalid purchase or registration date. A product without dtCompra
    // therefore shows the server's current date, not an empty field.
    const QDate hoje = RelogioServidor::agora().date();
    const QDate compra = Datas::dataDoBanco(v("dtCompra"));
    const QDate cadastro = Datas::dataDoBanco(v("dtCadastro"));
    DtCompra->setDate(compra.isValid() ? compra : hoje);
    DtCadastro->setDate(cadastro.isValid() ? cadastro : hoje);
    EdtReferencia->setText(t("Referencia"));
    EdtCodPedidoOnline->setText(t("codPedidoOnline"));
    edtCdNutricionalBalanca->setText(t("cdNutricionalBalanca"));
    EdtIpi->setText(textoNumero(v("IPI")));
    Edt_IcmsSub->setText(textoNumero(v("IcmsSub")));
    EdtIcms->setText(textoNumero(v("ICMS")));
    EdtFrete->setText(textoNumero(v("Frete")));
    EdtCFOPD->setText(t("dsCFOPD"));
    EdtCFOPF->setText(t("dsCFOPF"));
    edtCFOPentradaD->setText(t("dsCFOPEntD"));
    edtCFOPentradaF->setText(t("dsCFOPEntF"));
    EdtValCompra->setText(FormataValor(gCasasPreco, Moeda::deVariant(v("PrecoCompra"))));
    EdtQtdMinima->setText(textoNumero(v("QtdMinima")));
    EdtQtdMaxima->setText(textoNumero(v("QtdMaxima")));
    EdtQtdReal->setText(textoNumero(v("Pedido")));
    EdtPedidoEspecifc->setText(EdtQtdReal->text());
    EdtQtdContabil->setText(textoNumero(v("Estoque")));
    EdtEstoqueEspecifc->setText(EdtQtdContabil->text());
    EdtPeso->setText(textoNumero(v("Peso")));
    // An unknown gross weight is shown as "0,00", while the net weight above is left empty when
    // NULL.
    EdtPesoBruto->setText(v("nrPesoBruto").isNull() ? QStringLiteral("0,00") : textoNumero(v("nrPesoBruto")));
    EdtEmbalagem->setText(t("Embalagem"));
    EdtCustoMedio->setText(textoNumero(v("CustoMedio")));
    EdtValor->setText(FormataValor(gCasasPreco, Moeda::deVariant(v("PrecoVenda"))));
    edtValorNovo->setText(FormataValor(gCasasPreco, Moeda::deVariant(v("vlPrecoNovo"))));
    EdtVlatacado->setText(FormataValor(gCasasPreco, Moeda::deVariant(v("vlAtacado"))));
    edtVlAtacadoNovo->setText(FormataValor(gCasasPreco, Moeda::deVariant(v("vlAtacadoNovo"))));
    EdtCodigoDic->setText(t("cdCodigoDic"));
    EdtMercosul->clear();
    edtcdclass->setText(t("cdClassificacaoFiscal"));
    edtDistRed->setText(comMascara(v("DISTRED"), 2));
    EdtCustoFixo->setText(textoNumero(v("nrCustoFixo")));
    EdtOutrosImpostos->setText(textoNumero(v("nrOutrosImpostos")));
    // Has to come before the sub-group is filled: ligaCodigos connects this edit's textChanged to
    // a handler that empties EdtcdSubGrupo and CmbSubGrupo. Set the other way round, a change of
    // group would wipe the sub-group just loaded.
    EdtCdGrupo->setText(t("cdGrupo"));
    CbGrupo->setEditText(t("Grupo"));
    CbGrupo->clear();
    CbGrupo->addItem(t("Grupo"));
    EdtcdSubGrupo->setText(t("cdSubGrupo"));
    EdtCdFabricante->setText(t("cdPessoa_1"));
    CbxFabricante->clear();
    CbxFabricante->addItem(t("Fabricante"));
    EdtVlCustoAvulso->setText(comMascara(v("vlCustoAvulso"), 2));
    CbxExcluirProdutoFidelidade->setChecked(Consulta::bitDe(v("ExcluirProdutoFidelidade")));
    cbxPesoVariado->setChecked(Consulta::bitDe(v("PesoVariado")));
    chkbxVenderApp->setChecked(Consulta::bitDe(v("AtivoApp")));
    if (t("PromocaoVarejo").trimmed() == u"S") {
        edtPromocaoVarejo->setText(comMascara(v("PrecoPromocao"), 2));
        edtPromocaoAtacado->setText(comMascara(v("AtacadoPromocao"), 2));
    }
    chkBxLotes->setChecked(t("dsOcultarLote") == u"1");
    CbxCdFornecedor->setText(t("CdFornecedor"));

    // An Erro raised in this block is shown and ends the load, so the formula, IPI, composition
    // and item type steps after it do not run for that product.
    try {
        MontarProdutosFiliais(codigo);
        MontarProdutosTipoCliente(codigo);
        CmbSubGrupo->clear();
        // The row brings only the sub-group's code, so its name is queried here, after the change
        // of group has blanked the combo.
        CmbSubGrupo->addItem(TDAOCadastroProduto::nomeSubGrupo(db, v("cdSubGrupo").toInt()));
        const auto f = TDAOCadastroProduto::fornecedor(db, v("CdFornecedor").toInt());
        CbxFornecedor->clear();
        CbxFornecedor->addItem(f.nome);
        mostraUfFornecedor(f.uf);

        selecionaIgual(CbxTributacao, t("Tribut"));
        selecionaIgual(CbxST, t("ST"));
        // The description is queried for the item actually selected. A situation missing from the
        // combo gives index -1, and the description is then left empty without a query.
        const QString descricao =
            CbxST->currentIndex() < 0 ? QString() : TDAOCadastroProduto::descricaoSituacao(db, CbxST->currentText());
        EditDescricaoCST->setText(descricao);
        EditDescricaoCST->setToolTip(descricao);
        // Hidden for every product before carregaTributacao, which calls mostraReducaoVeterinaria
        // only when gCampo_8 is "D".
        grpReducao->hide();
        carregaTributacao(codigo);
        AlternarTributacaoIcmsIss();
        preencherProdutoAlterado();
        verificaCodigoFCI();

        const auto e = TDAOCadastroProduto::especificacoes(db, codigo);
        Memo1->setPlainText(e.especificacao);
        edtGeap->setText(e.geap);
        edtDiasValidade->setText(e.diasValidade);
        edtdsCaminho->setText(e.caminho);
        // The picture is left to the timer, and only when the general tab is in front, so moving
        // through the list with another tab open does not start it.
        if (PgCtrolDadosProdutos->currentWidget() == TbSheetGeral) {
            lblLoadingImage->show();
            TimerLoadImagem->start();
        }
        edtUnimed->setText(e.unimed);
        edtSaoLucas->setText(e.saoLucas);
        EdtCodigoMS->setText(e.registroMS);
        edtANP->setText(e.anp);
        edtSUS->setText(e.sus);
        edtSimpro->setText(e.simpro);
        EdtAnvisa->setText(e.anvisa);
        // These labels repeat the contents of the edits and combos, so they must be set after
        // them; LblForn in particular needs the supplier name queried above.
        LblProduto->setText(EdtDescricao->text());
        LblRefer->setText(EdtReferencia->text());
        LblCdBarras->setText(EdtCodFabrica->text());
        LblUnd->setText(EdtUnd->currentText());
        LblForn->setText(CbxFornecedor->currentText());
        LblFab->setText(CbxFabricante->currentText());
        LblCod->setText(EdtCodProd->text() + QStringLiteral(" - "));
        LblAlterou->setText(QStringLiteral("Preço alterado por: ") + e.sus + QStringLiteral("  ")
                            + (e.alteracao.isValid() ? e.alteracao.toString(QStringLiteral("dd/MM/yyyy")) : QString()));
        MostrarAlteracoesPreco(codigo);

        // Blanks the whole row first, since the new list may be shorter than the previous
        // product's. With three codes, columns 0 to 2 are written and the others stay empty.
        LimparCodigosAdicionais();
        ListDepois = TDAOCadastroProduto::codigosAdicionais(db, codigo);
        // Codes beyond the grid's columns stay in ListDepois but are not shown, and an empty code
        // is shown as "0". The grid takes ownership of each item and deletes the one it replaces.
        for (int i = 0; i < ListDepois.size() && i < SgCodigos->columnCount(); ++i)
            SgCodigos->setItem(0, i, new QTableWidgetItem(ListDepois[i].isEmpty() ? QStringLiteral("0") : ListDepois[i]));
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        return;
    }
    carregaFormulaEIngredientes();
    LimparProdutoFator();
    // the sale IPI rate enters the figures at the stored prices, composed once
    selecionaIgual(CbxTributacaoIPI, t("CDIPI"));
    // Called by hand because selecionaIgual blocked the combo's signals.
    CbxTributacaoIPIChange(false);
    selecionaIgual(CbxSitIPI, t("DSSTIPI"));
    CbxSitIPIChange();
    // the figures at the stored prices, then the theoretical layout's
    ComposicaoDaCarga();

    // Enables the price fields for every product before the type is examined, so that those
    // switched off for a type "07" product come back when the next one is loaded.
    ExibiCamposConsumo();
    ckbFundoCombatePobreza->setChecked(Consulta::bitDe(v("dsICMSCombatePobreza")));
    const QString tipo = t("Tipo_Item");
    bool numero = false;
    const int nTipo = tipo.toInt(&numero);
    // The combo's index follows the two-digit code: "00" to "10" give 0 to 10, and "99" gives 11.
    // Everything else gives no selection; "7" is refused because it has one digit, while "07"
    // selects index 7.
    CBxTpItem->setCurrentIndex(tipo == u"99" ? 11 : (numero && tipo.size() == 2 && nTipo <= 10 ? nTipo : -1));
    if (tipo == u"07") {
        OcultaCamposConsumo();
        for (QLineEdit* e : {EdtMargem, EdtMarkup, EdtMargem_A, EdtMarkup_A}) e->setText(QStringLiteral("0,00"));
    }
    // Only "T" selects the first item; an empty indicator falls into the second, like other
    // values.
    CBxIndicProducao->setCurrentIndex(t("Indicador_Produção") == u"T" ? 0 : 1);
    static const QString tipos = QStringLiteral("SGE");
    const QString tp = t("TP_PROD");
    // The letter's position in "SGE" is the combo's index: "G" gives 1, and an unknown letter
    // gives 3. The length test is needed because contains() is true for an empty text, which would
    // otherwise select index 0.
    CbxTpProduto->setCurrentIndex(tp.size() == 1 && tipos.contains(tp) ? int(tipos.indexOf(tp)) : 3);
    edtPrecoMaxConsumidor->setText(comMascara(v("PrecoMaxConsumidor"), 2));
    static const QString referencias = QStringLiteral("TANPU");
    const QString im = t("IND_MED");
    // Same scheme over "TANPU": "N" gives index 2, and an empty or unknown value gives 5. The
    // order of the letters must stay that of the combo's items.
    CbxReferenciaST->setCurrentIndex(im.size() == 1 && referencias.contains(im) ? int(referencias.indexOf(im)) : 5);
    MarcaPrecoAlterado();
    static const QString impressoras = QStringLiteral("NLBC");
    const QString imp = t("impressoraComanda").trimmed();
    if (imp.size() == 1 && impressoras.contains(imp)) RgImpressoraComanda->setItemIndex(int(impressoras.indexOf(imp)));

    // Warns only for an active product of type "00" with no classification code, while the
    // registration data tab is in front and the label is not the ISS one. It comes last because it
    // reads controls set above; the product is already loaded and stays so.
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroDados && CkbAtivosD->isChecked()
        && edtcdclass->text().isEmpty() && CBxTpItem->currentIndex() == 0 && Label13->text() != u"Alí ISS%") {
        SuspendeEnter semEnter;
        Mensagem::atencao(QStringLiteral("É obrigatório o campo NCM para os produtos definidos como: Mercadoria para "
                                         "Revenda"),
                          this);
    }
}

// Works from edtcdclass and Label13 as they stand on screen, so both must be right for the product
// before the call.
void TFrmCdProduto::carregaTributacao(int codigo)
{
    const QSqlDatabase db = conexao();
    if (gCampo_8.texto() == u"D") mostraReducaoVeterinaria();
    mostraAliquota();
    // Cleared before the early returns, so a product with no classification, or one whose
    // classification is not found, does not show the previous product's rates and codes.
    for (QLineEdit* e : {Edit8, Edit9, Edit10, Edit11, edtCest, edtCdControleFCI}) e->clear();
    const QString classe = edtcdclass->text().trimmed();
    if (classe.isEmpty()) return;
    // The label's text decides what the code in edtcdclass means: a fiscal classification under
    // ICMS, a service classification otherwise. Changing the caption changes which query runs.
    if (Label13->text() == u"Alí ICMS%") {
        const auto c = TDAOCadastroProduto::classificacaoFiscal(db, classe.toInt());
        if (!c) return;
        EdtMercosul->setText(c->ncm);
        edtCdControleFCI->setText(TDAOCadastroProduto::codigoFCI(db, codigo));
        Edit9->setText(FormataValor(2, c->pis));
        // dsPis holds a two-character code, a three-character separator and a description: "01 -
        // Abc" gives "01" here and "Abc" from position 5, cut at 95 characters.
        Edit8->setText(c->dsPis.left(2));
        Edit10->setText(c->dsPis.mid(5, 95));
        Edit11->setText(FormataValor(2, c->cofins));
        edtCest->setText(c->cest);
    } else {
        EdtMercosul->setText(TDAOCadastroProduto::classificacaoServico(db, classe.toInt()));
    }
}

// Puts the date and the person of the last purchase, retail and wholesale price changes into
// tooltips; the current and the new price edits share the same text.
void TFrmCdProduto::MostrarAlteracoesPreco(int codigo)
{
    const auto a = TDAOCadastroProduto::alteracoesPreco(conexao(), codigo);
    EdtValCompra->setToolTip(QStringLiteral("Preco de compra. Alterado em ") + a.compra + QStringLiteral(" por ")
                             + a.pessoaCompra);
    const QString varejo =
        QStringLiteral("Preco de venda para o varejo. Alterado em ") + a.varejo + QStringLiteral(" por ") + a.pessoaVarejo;
    EdtValor->setToolTip(varejo);
    edtValorNovo->setToolTip(varejo);
    const QString atacado = QStringLiteral("Preco de venda para o atacado. Alterado em ") + a.atacado
                          + QStringLiteral(" por ") + a.pessoaAtacado;
    EdtVlatacado->setToolTip(atacado);
    edtVlAtacadoNovo->setToolTip(atacado);
}

// Puts a fresh empty item in each column of row 0. Columns left without an item would return a
// null pointer from item().
void TFrmCdProduto::LimparCodigosAdicionais()
{
    for (int i = 0; i < SgCodigos->columnCount(); ++i) SgCodigos->setItem(0, i, new QTableWidgetItem());
}

// Used for item type "07". The list must stay equal to the one in ExibiCamposConsumo, or a control
// disabled here would remain off for the next product.
void TFrmCdProduto::OcultaCamposConsumo()
{
    for (QWidget* w : std::initializer_list<QWidget*>{Label37, EdtOutrosImpostos, EdtCustoFixo, EdtMargem, EdtMarkup,
                                                      EdtValor, edtValorNovo, edtPromocaoVarejo, EdtMargemT,
                                                      EdtMargem_A, EdtMarkup_A, EdtVlatacado, edtVlAtacadoNovo,
                                                      edtPromocaoAtacado})
        w->setEnabled(false);
}

void TFrmCdProduto::ExibiCamposConsumo()
{
    for (QWidget* w : std::initializer_list<QWidget*>{Label37, EdtOutrosImpostos, EdtCustoFixo, EdtMargem, EdtMarkup,
                                                      EdtValor, edtValorNovo, edtPromocaoVarejo, EdtMargemT,
                                                      EdtMargem_A, EdtMarkup_A, EdtVlatacado, edtVlAtacadoNovo,
                                                      edtPromocaoAtacado})
        w->setEnabled(true);
    // the wholesale margin and markup follow the retail price there
    if (gAtacadoPeloVarejo == u"S")
        for (QWidget* w : std::initializer_list<QWidget*>{EdtMargem_A, EdtMarkup_A}) w->setEnabled(false);
}

namespace {

// Object names of line edits that become read-only in display mode, so their text can still be
// selected and copied. They are resolved with findChild, and a name that matches no QLineEdit is
// skipped silently; renaming a control means changing it here too.
const std::initializer_list<const char*> kSomenteLeitura = {
    "EdtCodProd", "EdtDescricao", "edtcdclass", "EdtNotaFiscal", "EdtCodFabrica", "EdtcEAN", "EdtPrateleira",
    "EdtMargem", "EdtMargem_A", "EdtMarkup", "EdtMarkup_A", "EdtCFOPD", "EdtCFOPF", "edtCFOPentradaD",
    "edtCFOPentradaF", "EdtIpi", "Edt_IcmsSub", "EdtIcms", "EdtValor", "edtValorNovo", "EdtVlatacado",
    "edtVlAtacadoNovo", "EdtFatorAtacarejo", "EdtValCompra", "EdtCustoFixo", "EdtQtdMinima", "EdtQtdMaxima",
    "EdtQtdReal", "EdtQtdContabil", "EdtEmbalagem", "EdtReferencia", "EdtPeso", "EdtPesoBruto", "edtSaoLucas",
    "EdtCodigoMS", "edtANP", "edtSUS", "edtSimpro", "EdtAnvisa", "edtUnimed", "edtGeap", "edtDiasValidade",
    "EdtCustoMedio", "EdtFrete", "EdtOutrosImpostos", "EdtCodigoDic"};

// Controls disabled outright in display mode, among them combos, check boxes and buttons, which
// have no read-only state. EdtCodProd and EdtAnvisa are in both lists, so edit mode has to undo
// both states for them.
const std::initializer_list<const char*> kDesabilitados = {
    "BtnFornecedor", "BtnFabricante", "BtnGrupo", "BtnSubGrupo", "BtnNCM",
    "EdtMercosul", "CbxCdFornecedor", "EdtCdFabricante", "edtCdNutricionalBalanca", "CkbMVAST", "edtDistRed",
    "EdtUnd", "CbxTributacao", "EdtCodProd", "EdtCdGrupo", "EdtcdSubGrupo", "EdtRedIcmComp", "CbxST", "CBxTpItem",
    "ckbFundoCombatePobreza", "CBxIndicProducao", "CbxReferenciaST", "CbxTpProduto", "chkAnvisa", "EdtAnvisa",
    "edtPrecoMaxConsumidor", "CkbAtivosD", "chkBxLotes", "CbxTributacaoIPI", "CbxSitIPI", "EdtVlCustoAvulso",
    "CbxExcluirProdutoFidelidade", "cbxPesoVariado", "chkbxVenderApp", "RgImpressoraComanda", "edtPromocaoVarejo",
    "edtPromocaoAtacado", "SgCodigos"};

}  // namespace

void TFrmCdProduto::BloquearCamposProduto()
{
    for (const char* nome : kDesabilitados)
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(nome))) w->setEnabled(false);
    for (const char* nome : kSomenteLeitura)
        if (auto* e = findChild<QLineEdit*>(QString::fromLatin1(nome))) e->setReadOnly(true);
    Memo1->setReadOnly(true);
    BtnFotos->setEnabled(false);
    BtnExFotos->setEnabled(false);
    // The controls from naoLigados() stay disabled in edit mode as well; LiberarCamposProduto
    // repeats this step.
    for (QWidget* w : naoLigados()) w->setEnabled(false);
    // the lots are those of a stored product
    BtnIteLote->setEnabled(linhaAtual() >= 0);
    if (PgCtrolDadosProdutos->currentWidget() == TbSheetGeral) EdtDescricao->setFocus();
}

// Opens everything in the two lists and then closes the exceptions. The exceptions must come after
// the loops, which would otherwise reopen them.
void TFrmCdProduto::LiberarCamposProduto()
{
    verificaCodigoFCI();
    for (const char* nome : kDesabilitados)
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(nome))) w->setEnabled(true);
    for (const char* nome : kSomenteLeitura)
        if (auto* e = findChild<QLineEdit*>(QString::fromLatin1(nome))) e->setReadOnly(false);
    Memo1->setReadOnly(false);
    // These three are in kSomenteLeitura, so the loop above has just made them editable; they are
    // for display in both modes.
    for (QLineEdit* e : {EdtQtdReal, EdtQtdContabil, EdtOutrosImpostos}) e->setReadOnly(true);
    CbxFabricante->setEnabled(false);
    const QString empresa = gFlagEmpresa.texto().toUpper();
    const bool mirtale = empresa == u"MIRTALE";
    EdtValor->setEnabled(true);
    // For the company tested above, the retail price cannot be typed while altering a product, and
    // the new price is disabled while creating one. Other companies can edit both.
    EdtValor->setReadOnly(mirtale && Status == TipoStatus{Tstatus::Alterar});
    edtValorNovo->setEnabled(!(mirtale && Status == TipoStatus{Tstatus::Novo}));
    // The product code can be typed only for one company flag or when codigoDigitado() says that
    // codes are entered by hand.
    EdtCodProd->setReadOnly(!(empresa == u"TIRVELDO" || ListasCadastroProduto::codigoDigitado()));
    // The three controls below are usable only when gCampo_8 is "H" or "D"; the loop over
    // kDesabilitados has already enabled them, so this may turn them off again.
    const bool saude = gCampo_8.texto() == u"H" || gCampo_8.texto() == u"D";
    for (QWidget* w : std::initializer_list<QWidget*>{CbxReferenciaST, CbxTpProduto, edtPrecoMaxConsumidor})
        w->setEnabled(saude);
    // Repeated after the loops so that nothing enabled by name stays available here.
    for (QWidget* w : naoLigados()) w->setEnabled(false);
    QWidget* p = PgCtrolDadosProdutos->currentWidget();
    if (p == TbSheetGeral) EdtDescricao->setFocus();
    else if (p == TabSheetInfoTributaria) EdtMercosul->setFocus();
    else if (p == TabSheetComposicaoPreco) EdtValCompra->setFocus();
    else if (p == TbShtSped) CBxTpItem->setFocus();
    else Memo1->setFocus();
}
