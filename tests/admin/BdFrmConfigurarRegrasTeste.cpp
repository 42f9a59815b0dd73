// The configuration window's field rules as the user meets them: what a
// field shows once left, the keys the fields take, the options that depend
// on each other, the invoice kind's panels, the regime's display and the
// economic-activity look-ups.
#include "JanelaConfiguracao.h"
#include "fixtures/Bipes.h"

#include <QTabWidget>

namespace {

// Each rule checked here acts when a field loses the focus or a box is clicked, so these helpers
// bring the right panel forward, type as a user would and then move the focus away. Text set by
// code moves no focus, so on its own it does not set off the rules for leaving a field.
class BdFrmConfigurarRegras : public JanelaConfiguracao {
protected:
    // The window open and editing.
    void editando()
    {
        // A failed ASSERT leaves only this helper: altera() is skipped, but the test that called
        // it goes on.
        ASSERT_TRUE(abre());
        altera();
    }
    // Types into the field (or empties it) on its panel, then leaves it.
    void digitaESai(int no, int pagina, QLineEdit* campo, const QString& texto)
    {
        // The panel comes first, because a field on a hidden panel does not take the focus and so
        // would have none to lose at the end.
        escolheNo(no);
        // A pagina of -1 stands for a field outside this tab control; 0 and above is the index of
        // its page.
        if (pagina >= 0) c<QTabWidget>("PgControlPreVenda")->setCurrentIndex(pagina);
        campo->setFocus();
        campo->selectAll();
        // The selected text is deleted explicitly for an empty case, since keyClicks with an empty
        // string sends no key and the old text would stay.
        if (texto.isEmpty())
            campo->del();
        else
            QTest::keyClicks(campo, texto);
        sai();
    }
    // The tree is the neutral place for the focus to go: moving it there is what makes the field
    // left run its rule.
    void sai() { janela->TreeView1->setFocus(); }
    QStringList itensDoGrupo(GrupoOpcoes* g)
    {
        QStringList r;
        for (int i = 0; i < g->quantidade(); ++i) r << g->botao(i)->text();
        return r;
    }
};

using NoCfg = TFrmConfigurar::NoArvore;

}  // namespace

// What a field shows once left, a case per rule of the table.
TEST_F(BdFrmConfigurarRegras, NormalizacaoAoSair)
{
    editando();
    // Both next-number fields open only while their boxes are ticked, and the table below types
    // into each of them, so the boxes are clicked before the loop.
    marcacao("CkbNumeroNota")->click();
    marcacao("ckbNumeroNotaConsumidor")->click();
    // One row: the tree node and tab page that hold the field, the field's object name, the keys
    // typed and the text expected after leaving it.
    struct Caso {
        int no;
        int pagina;
        const char* campo;
        const char* digitado;
        const char* mostrado;
    };
    // Rows of one field run in order on the same widget. EdtQtdCopiaCartao takes 2 before it is
    // emptied, so the 1 that follows is the default and not a leftover. Out of range does not mean
    // the nearest limit everywhere: EdtCasasQtd turns 9 into 4 but 0 into 2, and EdtQtdCopiaCartao
    // turns 3 into 1. MaskEdit1 pads on the left to nine digits and puts the last four after the
    // slash, so 1234 gives 00000/1234.
    const Caso casos[] = {
        {NoCfg::NoNfce, -1, "EdtQtdCopiaCartao", "3", "1"},
        {NoCfg::NoNfce, -1, "EdtQtdCopiaCartao", "2", "2"},
        {NoCfg::NoNfce, -1, "EdtQtdCopiaCartao", "", "1"},
        {NoCfg::NoNfe, -1, "EdtCasasQtd", "9", "4"},
        {NoCfg::NoNfe, -1, "EdtCasasQtd", "0", "2"},
        {NoCfg::NoNfe, -1, "EdtCasasPreco", "12", "10"},
        {NoCfg::NoNfe, -1, "EdtCasasPreco", "1", "2"},
        {NoCfg::NoPreVenda, 2, "EdtPgDebito", "-2", "0,00"},
        {NoCfg::NoPreVenda, 2, "EdtPgSeisVezes", "2,,5", "0,00"},
        {NoCfg::NoPreVenda, 2, "EdtPgDozeVezes", "2,5", "2,50"},
        {NoCfg::NoPreVenda, 2, "EdtPgUmaVez", "5*", "0,00"},
        {NoCfg::NoNfe, -1, "EdtNumNota", "123", "0000123"},
        {NoCfg::NoNfce, -1, "edtNumNotaConsumidor", "", "0000000"},
        {NoCfg::NoNotaManual, -1, "EdtNumNota_S1", "123", "00123"},
        {NoCfg::NoNotaManual, -1, "EdtNumNota_SD1", "", "00000"},
        {NoCfg::NoGerais2, -1, "EdtCarencia", "5", "005"},
        {NoCfg::NoGerais2, -1, "EdtQtdMaxima", "", "0,00"},
        {NoCfg::NoGerais2, -1, "MaskEdit1", "123456789", "12345/6789"},
        {NoCfg::NoGerais2, -1, "MaskEdit1", "1234", "00000/1234"},
        {NoCfg::NoOS, -1, "EdtGarantiaServicos", "", "60"},
        {NoCfg::NoOS, -1, "EdtGarantiaPecas", "", "30"},
        {NoCfg::NoOS, -1, "EdtRetornoLigacaoOS", "45", "45"},
        {NoCfg::NoGerais1, -1, "EdtLimite", "1250,5", "1250,50"},
        {NoCfg::NoGerais1, -1, "EdtCustoFixo", "", "0,00"},
        {NoCfg::NoGerais1, -1, "EdtOutrosImpostos", "3,456", "3,46"},
        {NoCfg::NoAtualizacao, -1, "EdtVersao", "-", "0,00"},
        {NoCfg::NoEmpresa, -1, "EdtIEMunicipal", "12.34-5", "12345"},
    };
    RespostasMensagem respostas;
    for (const Caso& caso : casos) {
        QLineEdit* campo = edicao(caso.campo);
        digitaESai(caso.no, caso.pagina, campo, QString::fromLatin1(caso.digitado));
        EXPECT_EQ(campo->text(), QString::fromLatin1(caso.mostrado)) << caso.campo << " " << caso.digitado;
    }
    // Every correction in the table is silent, even for malformed numbers such as "2,,5", which
    // becomes 0,00. EdtLimite, in the next test, is a field that complains instead.
    EXPECT_TRUE(respostas.exibidas.isEmpty());
}

// Blank messages, the state registration copied for the consumer-invoice
// site, and a text that is not a number where the rule takes no default.
TEST_F(BdFrmConfigurarRegras, MensagemInscricaoEValorInvalido)
{
    editando();
    QLineEdit* mensagem = edicao("EdtMensagemVendedor");
    digitaESai(NoCfg::NoPreVenda, 0, mensagem, QStringLiteral("   "));
    // Three blanks typed come back as six: a message with nothing but blanks is replaced by the
    // fixed six, not kept at its own length.
    EXPECT_EQ(mensagem->text(), QString(6, u' '));
    // Emptied by code, without a focus change, so the six blanks found further down can come only
    // from leaving the other field.
    mensagem->setText(QString());
    // leaving the printed message applies the rule to the salespeople's one
    digitaESai(NoCfg::NoPreVenda, 1, edicao("EdtdsObsPrevenda"), QStringLiteral("Obrigado"));
    EXPECT_EQ(mensagem->text(), QString(6, u' '));
    EXPECT_EQ(edicao("EdtdsObsPrevenda")->text(), QStringLiteral("Obrigado"));

    digitaESai(NoCfg::NoEmpresa, -1, edicao("EdtInscricao"), QStringLiteral("12.345.678-9"));
    EXPECT_EQ(edicao("EdtInscricao")->text(), QStringLiteral("123456789"));
    // This field was never typed into; its digits are the copy made when EdtInscricao was left,
    // already without the dots and the hyphen.
    EXPECT_EQ(edicao("EdtIENDG")->text(), QStringLiteral("123456789"));

    RespostasMensagem respostas;
    QLineEdit* limite = edicao("EdtLimite");
    // Two commas make this no number. The rule then keeps the text as typed for the user to
    // correct, rather than putting 0,00 in its place as it does for an empty EdtCustoFixo.
    digitaESai(NoCfg::NoGerais1, -1, limite, QStringLiteral("1,2,3"));
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Erro"));
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Valor inválido!"));
    EXPECT_EQ(limite->text(), QStringLiteral("1,2,3"));
    // Leaving the field had just sent the focus to the tree. Pending events run first, so that a
    // return of the focus that is queued is also seen by the check.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), limite);
}

// The rules act while the window is locked too, and a loaded field keeps
// the stored text until it is left.
TEST_F(BdFrmConfigurarRegras, RegrasComAJanelaTravada)
{
    // Written before the window opens, so the 3 comes in by loading. It is a value the rule would
    // not let stand, which shows that loading does not apply the rule.
    sql(QStringLiteral("UPDATE Configuracao SET nrQtdViaTef = 3"));
    ASSERT_TRUE(abre());
    escolheNo(NoCfg::NoNfce);
    QLineEdit* copias = edicao("EdtQtdCopiaCartao");
    EXPECT_EQ(copias->text(), QStringLiteral("3"));
    EXPECT_TRUE(copias->isReadOnly());
    // A read-only field still takes the focus, so entering and leaving it without a key is enough
    // to turn the stored 3 into 1 on the screen.
    copias->setFocus();
    sai();
    EXPECT_EQ(copias->text(), QStringLiteral("1"));
}

// The keys each field takes.
TEST_F(BdFrmConfigurarRegras, Teclas)
{
    editando();
    // the default fiscal operation codes stay hidden in this layout; shown
    // here only to type into them
    c<QWidget>("GrpCFOPPadrao")->show();
    escolheNo(NoCfg::NoSped);
    // Keys sent to a disabled widget do not reach it, so both fields are enabled by hand before
    // the typing.
    for (const char* nome : {"EdtCFOPD", "EdtCFOPF"}) edicao(nome)->setEnabled(true);
    QLineEdit* dentro = edicao("EdtCFOPD");
    // The key is judged by its position: 7 is refused as the first digit and the field stays
    // empty, while 5 is taken and the rest of 5102 follows.
    digita(dentro, QStringLiteral("7"));
    EXPECT_EQ(dentro->text(), QString());
    digita(dentro, QStringLiteral("5102"));
    EXPECT_EQ(dentro->text(), QStringLiteral("5102"));
    // only the first position is held to it
    dentro->setText(QStringLiteral("5"));
    // With the cursor after the 5, the 9 lands in the second position, where it is accepted,
    // giving 59.
    dentro->setCursorPosition(1);
    QTest::keyClicks(dentro, QStringLiteral("9"));
    EXPECT_EQ(dentro->text(), QStringLiteral("59"));
    // The opposite of the field above: a leading 5, good there, is refused here, and a leading 6
    // is taken.
    QLineEdit* fora = edicao("EdtCFOPF");
    digita(fora, QStringLiteral("5"));
    EXPECT_EQ(fora->text(), QString());
    digita(fora, QStringLiteral("6108"));
    EXPECT_EQ(fora->text(), QStringLiteral("6108"));

    escolheNo(NoCfg::NoGerais1);
    digita(edicao("EdtDesconto"), QStringLiteral("2.5"));
    // The dot typed becomes the decimal comma instead of being refused.
    EXPECT_EQ(edicao("EdtDesconto")->text(), QStringLiteral("2,5"));
    // Created only now, so that the keys refused earlier stay out of the count: of 1, a and 0 just
    // the letter is dropped, with one beep.
    ContaBipes bipes;
    digita(edicao("EdtCobranca"), QStringLiteral("1a0"));
    EXPECT_EQ(edicao("EdtCobranca")->text(), QStringLiteral("10"));
    EXPECT_EQ(bipes.bipes, 1);
}

// The options that depend on each other.
TEST_F(BdFrmConfigurarRegras, OpcoesDependentes)
{
    editando();
    RespostasMensagem respostas;
    QCheckBox* estoque = marcacao("CkbEstoque");
    QCheckBox* destaque = marcacao("ckbDestaque");

    estoque->click();
    destaque->click();
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Não é possível ativar essa opção enquanto a configuração "
                                                      "\"Vender com estoque negativo\" estiver ativa!"));
    EXPECT_EQ(respostas.exibidas.last().botoes, QMessageBox::StandardButtons(QMessageBox::Ok));
    // The click had ticked the box; the rule unticks it again after the message and leaves the
    // other option on.
    EXPECT_FALSE(destaque->isChecked());
    EXPECT_TRUE(estoque->isChecked());

    const QString pergunta = QStringLiteral(
        "Ativar essa opção desativará a configuração da Prevenda: \n"
        "  -\"Destacar os produtos que já estiverem vinculados à outra(s) prevenda(s)\".\nDeseja continuar?");
    for (const bool sim : {false, true}) {
        // Both rounds start from the same state. The stock option goes off first because destaque
        // cannot be ticked while it is on, and setChecked emits no clicked signal, unlike click().
        estoque->setChecked(false);
        destaque->setChecked(false);
        destaque->click();
        ASSERT_TRUE(destaque->isChecked());
        // The answer is queued before the click because the question is put and answered while the
        // click is being handled.
        respostas.respostas.enqueue(sim ? QMessageBox::Yes : QMessageBox::No);
        estoque->click();
        EXPECT_EQ(respostas.ultimoTexto(), pergunta);
        EXPECT_EQ(respostas.exibidas.last().botoes, QMessageBox::Yes | QMessageBox::No);
        // The two options never end up both on: Yes keeps estoque and drops destaque, No undoes
        // the click and keeps destaque.
        EXPECT_EQ(estoque->isChecked(), sim) << sim;
        EXPECT_EQ(destaque->isChecked(), !sim) << sim;
    }

    QCheckBox* oitenta = marcacao("Ckb80Colunas");
    QLineEdit* copias = edicao("edtQtdPrints");
    if (!oitenta->isChecked()) oitenta->click();
    for (const char* nome : {"CkbTPImpressao", "chkbxPreVisualizar", "CkbPrintSetup"})
        EXPECT_TRUE(marcacao(nome)->isEnabled()) << nome;
    // Two of the dependent boxes are ticked and the copies set to 3, so that turning the 80-column
    // option off has something to clear and to reset to 1.
    marcacao("CkbTPImpressao")->click();
    marcacao("CkbPrintSetup")->click();
    ASSERT_TRUE(copias->isEnabled());
    copias->setText(QStringLiteral("3"));
    oitenta->click();
    for (const char* nome : {"CkbTPImpressao", "chkbxPreVisualizar", "CkbPrintSetup"}) {
        EXPECT_FALSE(marcacao(nome)->isEnabled()) << nome;
        EXPECT_FALSE(marcacao(nome)->isChecked()) << nome;
    }
    EXPECT_EQ(copias->text(), QStringLiteral("1"));
    EXPECT_FALSE(copias->isEnabled());

    QCheckBox* automatica = marcacao("CbxRemarcarAutomaticamente");
    QCheckBox* informar = marcacao("ckbInformarRemarcacao");
    // Starting with informar off proves that the tick seen next comes from the automatic option.
    // The link works both ways: removing informar takes the automatic option off too.
    if (informar->isChecked()) informar->click();
    automatica->click();
    EXPECT_TRUE(informar->isChecked());
    informar->click();
    EXPECT_FALSE(automatica->isChecked());

    // Forced off and then clicked, so the option ends up on through a real click whatever value
    // was loaded. The dependent box is ticked next, to show that it is cleared as well as
    // disabled.
    marcacao("CkbFinanceiro")->setChecked(false);
    marcacao("CkbFinanceiro")->click();
    EXPECT_TRUE(marcacao("ckbFinanceiroNaConfirmacao")->isEnabled());
    marcacao("ckbFinanceiroNaConfirmacao")->click();
    marcacao("CkbFinanceiro")->click();
    EXPECT_FALSE(marcacao("ckbFinanceiroNaConfirmacao")->isEnabled());
    EXPECT_FALSE(marcacao("ckbFinanceiroNaConfirmacao")->isChecked());
}

// The next-number boxes open their numbers; unticked they empty them.
TEST_F(BdFrmConfigurarRegras, NumerosSeguintes)
{
    editando();
    QCheckBox* consumidor = marcacao("ckbNumeroNotaConsumidor");
    QLineEdit* numero = edicao("edtNumNotaConsumidor");
    QComboBox* serie = combo("CbxSerie");
    ASSERT_TRUE(consumidor->isEnabled());
    EXPECT_FALSE(serie->isEnabled());
    consumidor->click();
    EXPECT_TRUE(numero->isEnabled());
    EXPECT_TRUE(serie->isEnabled());
    numero->setText(QStringLiteral("15"));
    serie->setCurrentIndex(serie->findText(QStringLiteral("02")));
    consumidor->click();
    // Unticking leaves the number truly empty, unlike leaving the emptied field by focus, which
    // shows 0000000.
    EXPECT_TRUE(numero->text().isEmpty());
    EXPECT_EQ(serie->currentIndex(), -1);
    EXPECT_TRUE(serie->currentText().isEmpty());
    EXPECT_FALSE(numero->isEnabled());
    EXPECT_FALSE(serie->isEnabled());

    for (auto [caixa, campo] : {std::pair{"CkbNumeroNota", "EdtNumNota"},
                                std::pair{"CkbNumeroNotaServico", "EdtNumNotaServico"}}) {
        marcacao(caixa)->click();
        EXPECT_TRUE(edicao(campo)->isEnabled()) << campo;
        // Set by code, so no focus leaves the field and the 77 is not padded; it is there only to
        // be seen disappearing when the box is unticked.
        edicao(campo)->setText(QStringLiteral("77"));
        marcacao(caixa)->click();
        EXPECT_FALSE(edicao(campo)->isEnabled()) << campo;
        EXPECT_TRUE(edicao(campo)->text().isEmpty()) << campo;
    }

    QCheckBox* cozinha = marcacao("CbxImprimirPedido");
    QCheckBox* perguntar = marcacao("CbxPerguntarImprimirPedido");
    if (cozinha->isChecked()) cozinha->click();
    cozinha->click();
    EXPECT_TRUE(perguntar->isEnabled());
    perguntar->click();
    cozinha->click();
    EXPECT_FALSE(perguntar->isEnabled());
    EXPECT_FALSE(perguntar->isChecked());

    marcacao("Ckb40Colunas")->setChecked(false);
    marcacao("Ckb40Colunas")->click();
    marcacao("CbxImprimirComprovanteDetalhado")->click();
    marcacao("Ckb40Colunas")->click();
    EXPECT_FALSE(marcacao("CbxImprimirComprovanteDetalhado")->isEnabled());
    EXPECT_FALSE(marcacao("CbxImprimirComprovanteDetalhado")->isChecked());
}

// The invoice kind sets the items per invoice and the electronic panel; the
// service invoice its own; the regime the display of the Simples fields.
// Nothing is written before the save.
TEST_F(BdFrmConfigurarRegras, TipoDeNotaNFSeERegime)
{
    // Stored before the window opens and read back at the end, to show that trying out the regimes
    // does not touch the products.
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsSituacaoTributaria, MVAST) "
                       "VALUES (1, 'P', '060', 10)"));
    editando();
    GrupoOpcoes* tipo = radio("RGTipoNF");
    GrupoOpcoes* itens = radio("RgTpNota");
    tipo->botao(1)->click();
    EXPECT_EQ(itensDoGrupo(itens), QStringList{QStringLiteral("20 Itens")});
    // A single choice is selected at once; with two choices, as for kind 0 below, the index is -1
    // and the user has to pick one.
    EXPECT_EQ(itens->itemIndex(), 0);
    // isHidden() reads the widget's own state, so the answer holds even while the panel around it
    // is not the one on show.
    EXPECT_FALSE(c<QWidget>("pnlConfNFe")->isHidden());
    tipo->botao(0)->click();
    EXPECT_EQ(itensDoGrupo(itens), (QStringList{QStringLiteral("20 Itens"), QStringLiteral("30 Itens")}));
    EXPECT_EQ(itens->itemIndex(), -1);
    EXPECT_TRUE(c<QWidget>("pnlConfNFe")->isHidden());
    // the printed reference runs the same rule, by the invoice kind
    tipo->setItemIndex(1);
    radio("RgRefBarras")->botao(2)->click();
    EXPECT_EQ(itensDoGrupo(itens), QStringList{QStringLiteral("20 Itens")});
    EXPECT_FALSE(c<QWidget>("pnlConfNFe")->isHidden());

    escolheNo(NoCfg::NoNfse);
    escolhe(combo("cbxNFSe"), QStringLiteral("Sim"));
    EXPECT_FALSE(c<QWidget>("pnlConfNFSe")->isHidden());
    escolhe(combo("cbxNFSe"), QStringLiteral("Não"));
    EXPECT_TRUE(c<QWidget>("pnlConfNFSe")->isHidden());

    GrupoOpcoes* regime = radio("rgTpEmpresa");
    const char* const simples[] = {"edtBsCalcICMS", "LblBsCalcICMS", "edtAliquotaIcmsSimples",
                                   "LblAliquotaIcmsSimples"};
    regime->botao(1)->click();
    for (const char* nome : simples) EXPECT_FALSE(c<QWidget>(nome)->isHidden()) << nome;
    EXPECT_EQ(c<QLabel>("Label16")->text(), QStringLiteral("Alíquota do Simples"));
    // The order matters: this regime leaves the fields alone, so after button 1 they are still
    // shown. Button 2 then hides them and changes the label.
    regime->botao(3)->click();  // past the revenue limit: the fields as they were
    for (const char* nome : simples) EXPECT_FALSE(c<QWidget>(nome)->isHidden()) << nome;
    EXPECT_EQ(c<QLabel>("Label16")->text(), QStringLiteral("Alíquota do Simples"));
    regime->botao(2)->click();
    for (const char* nome : simples) EXPECT_TRUE(c<QWidget>(nome)->isHidden()) << nome;
    EXPECT_EQ(c<QLabel>("Label16")->text(), QStringLiteral("Impostos federais sobre as vendas dos produtos"));

    // After all the clicks on the regime the stored value is still the one from before, since no
    // save was made.
    EXPECT_EQ(coluna(QStringLiteral("tpEmpresa")).toString(), QStringLiteral("N"));
    EXPECT_EQ(valor(QStringLiteral("SELECT MVAST FROM Produto WHERE cdProduto = 1")).toDouble(), 10.0);
    EXPECT_EQ(valor(QStringLiteral("SELECT dsSituacaoTributaria FROM Produto WHERE cdProduto = 1")).toString(),
              QStringLiteral("060"));
}

// The activity's description and code look each other up.
TEST_F(BdFrmConfigurarRegras, Cnae)
{
    // Inserted before opening, so that the window's list holds both activities when the look-ups
    // begin.
    sql(QStringLiteral("INSERT INTO CNAE (CDCNAE, DSCNAE) VALUES ('5611201', 'Restaurantes e similares'), "
                       "('5611203', 'Lanchonetes, casas de chá, de sucos e similares')"));
    editando();
    QComboBox* descricao = combo("CbxCNAe");
    QLineEdit* codigo = edicao("EdtcdCNAe");
    ASSERT_EQ(descricao->count(), 2);
    escolhe(descricao, QStringLiteral("Restaurantes e similares"));
    EXPECT_EQ(codigo->text(), QStringLiteral("5611201"));
    EXPECT_EQ(descricao->toolTip(), QStringLiteral("Restaurantes e similares"));

    codigo->clear();
    // clear() and setText() do not emit textEdited, which Qt keeps for changes made by the user,
    // so the test emits it to start the look-up from code to description.
    Q_EMIT codigo->textEdited(QString());
    EXPECT_TRUE(descricao->currentText().isEmpty());
    codigo->setText(QStringLiteral("5611203"));
    Q_EMIT codigo->textEdited(codigo->text());
    EXPECT_EQ(descricao->currentText(), QStringLiteral("Lanchonetes, casas de chá, de sucos e similares"));
    codigo->setText(QStringLiteral("9999999"));
    Q_EMIT codigo->textEdited(codigo->text());
    // An unknown code selects nothing and does not leave the previous activity showing beside it.
    EXPECT_EQ(descricao->currentIndex(), -1);

    // a typed text the list does not hold is no activity
    descricao->setEditText(QStringLiteral("Pizzarias"));
    // setEditText() does not emit the signal either. The code field still holds 9999999 at this
    // point, so finding it empty shows that the description's look-up cleared it.
    Q_EMIT descricao->lineEdit()->textEdited(descricao->currentText());
    EXPECT_TRUE(codigo->text().isEmpty());
}
