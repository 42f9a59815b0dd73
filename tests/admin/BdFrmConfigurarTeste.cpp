// The configuration window opened from the menu: how it opens and locks,
// what "Alterar" unlocks, and the tree of topics.
#include "JanelaConfiguracao.h"
#include "shell/FrmMudancasSistemaTodas.h"

#include <QMdiArea>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// Adds nothing to the base fixture; the derived name groups these tests as a suite of their own in
// gtest. What the tests use without declaring it here, such as janela, abre() and altera(), comes
// in through the included header.
class BdFrmConfigurar : public JanelaConfiguracao {};

// Locked means something different for each kind of control. A text editor counts as locked when
// it is read-only, even while enabled; other widgets have no such state and count as locked when
// disabled. The argument must not be null, because the last line dereferences it.
bool travado(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->isReadOnly();
    if (auto* m = qobject_cast<QPlainTextEdit*>(w)) return m->isReadOnly();
    // isEnabled() is also false when an ancestor is disabled, so a combo inside a disabled panel
    // counts as locked.
    return !w->isEnabled();
}

// Checked twice in the next test but one: locked after opening, unlocked after altera(). A field
// added to the company panel is covered only once its object name is listed here.
const char* const kCamposDaEmpresa[] = {"EdtEmpresa", "EdtContato", "EdtEndereco", "EdtLogradouro", "EdtComplemento",
                                        "EdtBairro",  "EdtCep",     "EdtFax",      "EdtTel",        "EdtRazao",
                                        "EdtCgc",     "EdtInscricao", "EdtIEMunicipal", "EdtNumero", "EdtHomePage",
                                        "EdtEmail",   "CbxEstado",  "CbxCidade",   "CbxCNAe",       "EdtcdCNAe"};

}  // namespace

// Every column of the map has its control, of the kind the map says, and
// the rows load into the window and back out of it unchanged.
TEST_F(BdFrmConfigurar, CadaColunaDoMapaTemSeuControle)
{
    ASSERT_TRUE(abre());
    for (const CampoConfiguracao& campo : MapaConfiguracao::campos()) {
        // Looked up as a plain QWidget, so a control of the wrong class is still found and is
        // reported by the class check below, not as missing.
        QWidget* w = janela->findChild<QWidget*>(campo.controle);
        ASSERT_TRUE(w) << campo.controle.toStdString();
        // A kind added to TipoControle needs a case below; without one this stays null and
        // inherits() is handed no class name.
        const char* classe = nullptr;
        switch (campo.tipoControle) {
        case TipoControle::Edicao: classe = "QLineEdit"; break;
        // Shares its class with Edicao; what tells the two apart is the input mask tested after
        // the switch.
        case TipoControle::Mascara: classe = "QLineEdit"; break;
        case TipoControle::Combo:
        case TipoControle::Lista: classe = "QComboBox"; break;
        case TipoControle::Radio: classe = "GrupoOpcoes"; break;
        case TipoControle::Marcacao: classe = "QCheckBox"; break;
        case TipoControle::Memo: classe = "QPlainTextEdit"; break;
        case TipoControle::Imagem: classe = "QLabel"; break;
        }
        // inherits() accepts subclasses too, so a control may be a specialised QLineEdit or
        // QComboBox and still pass.
        EXPECT_TRUE(w->inherits(classe)) << campo.controle.toStdString() << " " << classe;
        if (campo.tipoControle == TipoControle::Mascara) {
            EXPECT_FALSE(qobject_cast<QLineEdit*>(w)->inputMask().isEmpty()) << campo.controle.toStdString();
        }
        // Only these two kinds have their texts compared with the map; a plain Combo is left out.
        // The list comparison is sensitive to order, so swapping two options fails even when the
        // texts are the same.
        if (campo.tipoControle == TipoControle::Radio || campo.tipoControle == TipoControle::Lista) {
            QStringList textos;
            if (auto* g = qobject_cast<GrupoOpcoes*>(w)) {
                for (int i = 0; i < g->quantidade(); ++i) textos << g->botao(i)->text();
            } else {
                textos = itens(qobject_cast<QComboBox*>(w));
            }
            EXPECT_EQ(textos, campo.itens) << campo.controle.toStdString();
        }
    }
}

// Opened once from the menu; locked on the company panel; a new shop's row
// shows the design values; "Alterar" unlocks the fields with their rules.
TEST_F(BdFrmConfigurar, AbreTravadaNaEmpresaEAlterarDestrava)
{
    // Collects the messages shown from here on; the last check of the test relies on it having
    // been in place before the window opened.
    RespostasMensagem respostas;
    ASSERT_TRUE(abre());
    QAction* item = frame->acao(QStringLiteral("MiConfigurar"));
    EXPECT_FALSE(item->isEnabled());
    // Triggering a disabled QAction does nothing, so the count below stays at one window.
    item->trigger();
    EXPECT_EQ(frame->areaFilhas()->subWindowList().size(), 1);
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Configurações do sistema"));
    EXPECT_EQ(painelAFrente(), janela->PnlDadosEmpresa);
    EXPECT_EQ(janela->LblTitulo->text(), QStringLiteral("Configurações"));
    EXPECT_FALSE(janela->PgCtrolMdCadastro->isVisible());
    // The current tab can be read although the tab widget is not visible. The text includes the
    // mnemonic marker, hence the ampersand inside the word.
    EXPECT_EQ(janela->PgCtrolMdCadastro->tabText(janela->PgCtrolMdCadastro->currentIndex()),
              QStringLiteral("D&ados da empresa"));
    for (const char* nome : kCamposDaEmpresa) EXPECT_TRUE(travado(c<QWidget>(nome))) << nome;
    EXPECT_TRUE(c<QPushButton>("BtnMdAlterar")->isEnabled());
    EXPECT_FALSE(c<QPushButton>("BtnMdSalvar")->isEnabled());
    EXPECT_FALSE(c<QPushButton>("BtnMdCancelar")->isEnabled());
    // isHidden() looks at the button itself, whereas isVisible() would also be false merely
    // because a parent is not shown.
    for (const char* oculto : {"BtnMdNovo", "BtnMdExcluir", "BtnMdImprimir", "BtnMdPrimeiro", "BtnMdProximo",
                               "BtnMdAnterior", "BtnMdUltimo"})
        EXPECT_TRUE(c<QPushButton>(oculto)->isHidden()) << oculto;

    // These compare the text as displayed, not the stored number: amounts carry a decimal comma
    // and two places, and the grace field is padded to three digits, so 5 reads 005.
    EXPECT_EQ(edicao("EdtCobranca")->text(), QStringLiteral("3"));
    EXPECT_EQ(edicao("EdtDesconto")->text(), QStringLiteral("1,00"));
    EXPECT_EQ(edicao("EdtJuros")->text(), QStringLiteral("0,33"));
    EXPECT_EQ(edicao("EdtLimite")->text(), QStringLiteral("300,00"));
    EXPECT_EQ(edicao("EdtAliqIss")->text(), QStringLiteral("5,00"));
    EXPECT_EQ(edicao("EdtCarencia")->text(), QStringLiteral("005"));
    // Reads the caption of the selected button, so the check holds the selection and the order of
    // the options together.
    EXPECT_EQ(radio("rgTpEmpresa")->botao(radio("rgTpEmpresa")->itemIndex())->text(), QStringLiteral("Lucro Presumido"));
    EXPECT_EQ(radio("RgRamo")->botao(radio("RgRamo")->itemIndex())->text(), QStringLiteral("Outros"));
    EXPECT_TRUE(marcacao("chkbxConsumo")->isChecked());
    EXPECT_EQ(c<QPlainTextEdit>("memoMsgOS")->toPlainText(),
              QStringLiteral("O aparelho será entregue com a apresentação deste formulário\n"
                             "Período de atendimento: exclusivamente em horário comercial"));
    EXPECT_EQ(combo("cbxTipoEnvioNFC")->currentText(), QStringLiteral("4 - DANFE NFC-e"));
    EXPECT_TRUE(c<QWidget>("CkbQtdEstoque")->isHidden());  // branch "Outros"
    EXPECT_TRUE(c<QWidget>("pnlConfNFe")->isHidden());
    EXPECT_EQ(c<QTabWidget>("PgControlPreVenda")->currentIndex(), 0);
    EXPECT_EQ(c<QLabel>("Label16")->text(), QStringLiteral("Impostos federais sobre as vendas dos produtos"));

    altera();
    for (const char* nome : kCamposDaEmpresa) EXPECT_FALSE(travado(c<QWidget>(nome))) << nome;
    // Controls from outside the company list, showing that one altera() unlocks more than the
    // panel in front.
    for (const char* nome : {"EdtCobranca", "CkbEstoque", "rgTpEmpresa", "RgRamo", "chkbxConsumo", "memoMsgOS",
                             "CbxUsaDelivery", "CbxCobrarServico", "EdtNome_Cont", "CbxUF_Cont", "EdtNumNota_S1",
                             "RgComissao", "EdtSenha2", "ckbGerarSpedFiscal"})
        EXPECT_FALSE(travado(c<QWidget>(nome))) << nome;
    // not unlocked here: the service password opens these; the series follows its box
    for (const char* nome : {"RgTpAmbiente", "BtnCertificado", "cbbDllEnvioNF", "cbxAmbienteNFs", "cbxProvedorNFSe",
                             "CbxSerie"})
        EXPECT_FALSE(c<QWidget>(nome)->isEnabled()) << nome;
    // Checked for read-only, not for disabled: even while editing, this text cannot be typed over.
    EXPECT_TRUE(edicao("EdtCertificado")->isReadOnly());
    for (const char* nome : {"BtBtnLogoMarca", "BtnLimpar", "ckbNumeroNotaConsumidor", "CkbNumeroNota",
                             "CkbNumeroNotaServico", "Button2", "Button3", "Button4", "BitBtn3", "BitBtn4"})
        EXPECT_TRUE(c<QWidget>(nome)->isEnabled()) << nome;
    // The group as a whole is unlocked, so its buttons are checked one by one: the second stays
    // off while the first can be chosen.
    EXPECT_FALSE(radio("RgComissao")->botao(1)->isEnabled());
    EXPECT_TRUE(radio("RgComissao")->botao(0)->isEnabled());
    EXPECT_FALSE(marcacao("CbxComanda")->isEnabled());  // "Usa o sistema Vizeruvo" is clear
    EXPECT_TRUE(combo("CbxPis")->isEnabled());  // a new shop is under Lucro Presumido
    EXPECT_FALSE(c<QWidget>("EdtCodServico")->isEnabled());
    EXPECT_FALSE(marcacao("CbxImprimirComprovanteDetalhado")->isEnabled());
    EXPECT_TRUE(c<QPushButton>("BtnMdSalvar")->isEnabled());
    EXPECT_TRUE(c<QPushButton>("BtnMdCancelar")->isEnabled());
    EXPECT_FALSE(c<QPushButton>("BtnMdAlterar")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), edicao("EdtEmpresa"));

    // cancel locks again
    clica("BtnMdCancelar");
    // The same field that took the focus a moment ago must be read-only again.
    EXPECT_TRUE(travado(edicao("EdtEmpresa")));
    EXPECT_TRUE(c<QPushButton>("BtnMdAlterar")->isEnabled());
    EXPECT_FALSE(c<QPushButton>("BtnMdSalvar")->isEnabled());
    EXPECT_TRUE(respostas.exibidas.isEmpty());
}

// The comanda option follows delivery, and the default PIS and COFINS codes
// the login's regime, when "Alterar" unlocks the row as stored.
TEST_F(BdFrmConfigurar, DestravaConformeALinhaEORegimeDoLogin)
{
    // The row must be written before abre(), since the window shows what was stored when it loads.
    // It also reverses conditions of the previous test: delivery is on here, so the comanda box
    // ends up enabled and checked.
    sql(QStringLiteral("UPDATE Configuracao SET UsaVeskDelivery = 1, UsaComanda = 1, Campo_16 = '1', "
                       "Campo_22 = 'S', tpEmpresa = 'R', campo_8 = 'H'"));
    gTpEmpresa = "R";
    ASSERT_TRUE(abre());
    EXPECT_FALSE(c<QWidget>("CkbQtdEstoque")->isHidden());  // branch "Material Hospitalar"
    altera();
    EXPECT_TRUE(marcacao("CbxComanda")->isEnabled());
    EXPECT_TRUE(marcacao("CbxComanda")->isChecked());
    EXPECT_TRUE(combo("CbxPis")->isEnabled());
    EXPECT_TRUE(combo("CbxCofins")->isEnabled());
    EXPECT_TRUE(marcacao("ckbFinanceiroNaConfirmacao")->isEnabled());
    for (const char* nome : {"CkbTPImpressao", "chkbxPreVisualizar", "CkbPrintSetup"})
        EXPECT_TRUE(c<QWidget>(nome)->isEnabled()) << nome;
    // Alterar is off while editing, so the edit has to be cancelled before altera() can start
    // another one.
    clica("BtnMdCancelar");

    // Only the login's regime changes; the row still holds R and the window is not reopened. The
    // combos going off therefore shows that the regime is read from this global at each unlock,
    // not from the row or once at opening.
    gTpEmpresa = "S";
    altera();
    EXPECT_FALSE(combo("CbxPis")->isEnabled());
    EXPECT_FALSE(combo("CbxCofins")->isEnabled());
}

// Each node brings its panel to the front and names it in the title; the
// focus goes to the company's first field only where it can be seen; while
// editing, Alterar stays off and Cancelar on.
TEST_F(BdFrmConfigurar, CadaNoDaArvoreMostraSeuPainel)
{
    // texto is expected twice, as the tree item's caption and as the window's title label; painel
    // is the object name of the panel that must come to the front.
    struct Caso {
        int no;
        const char* texto;
        const char* painel;
    };
    // NoHistorico has no entry because it opens another window and leaves the panel alone; the
    // next test covers it.
    const Caso casos[] = {
        {TFrmConfigurar::NoAtualizacao, "Atualizador de versão", "PnlAtualizacao"},
        {TFrmConfigurar::NoPreVenda, "Config. da Pré-Venda", "PnlConfPrevenda"},
        {TFrmConfigurar::NoOS, "Config. da O.S", "PnlOS"},
        {TFrmConfigurar::NoRede, "Config. de Rede", "PnlConfRede"},
        {TFrmConfigurar::NoTruvo, "Config. do TRUVO100", "PnlConfTRUVO100"},
        {TFrmConfigurar::NoGerais1, "Configurações Gerais 1", "PnlConf1"},
        {TFrmConfigurar::NoGerais2, "Configurações Gerais 2", "PnlConfg2"},
        {TFrmConfigurar::NoContabilista, "Contabilista", "PnlContabilista"},
        {TFrmConfigurar::NoEmpresa, "Dados da Empresa", "PnlDadosEmpresa"},
        {TFrmConfigurar::NoNotaManual, "NF Manual", "PnlNotaFiscal"},
        {TFrmConfigurar::NoNfce, "NFC-e", "PnlConfImpressoraECF"},
        {TFrmConfigurar::NoNfe, "NF-e", "PnlNFe"},
        {TFrmConfigurar::NoNfse, "NFS-e", "PnlNFSe"},
        {TFrmConfigurar::NoSped, "SPED", "PnlSPED"},
        {TFrmConfigurar::NoVizeruvo, "Vesk Vizeruvo", "PnlVeskDelivery"},
        {TFrmConfigurar::NoDevolucao, "Conf. Devolução", "pnlDevolucao"},
    };
    ASSERT_TRUE(abre());
    // Stops the test if the tree and the node constants disagree, because topLevelItem() returns
    // null for an index out of range and the result is dereferenced below.
    ASSERT_EQ(janela->TreeView1->topLevelItemCount(), TFrmConfigurar::QuantidadeNos);
    EXPECT_EQ(janela->TreeView1->topLevelItem(TFrmConfigurar::NoHistorico)->text(0),
              QStringLiteral("Histórico das Versões"));
    altera();
    for (const Caso& k : casos) {
        // Going back to the company first gives its field the focus in each round. For NoSped the
        // focus must then leave it; for NoEmpresa the same node is chosen twice and the field must
        // still hold it.
        escolheNo(TFrmConfigurar::NoEmpresa);
        escolheNo(k.no);
        const QString texto = QString::fromUtf8(k.texto);
        EXPECT_EQ(janela->TreeView1->topLevelItem(k.no)->text(0), texto);
        ASSERT_TRUE(painelAFrente()) << k.texto;
        EXPECT_EQ(painelAFrente()->objectName(), QString::fromLatin1(k.painel)) << k.texto;
        EXPECT_TRUE(painelAFrente()->isVisible()) << k.texto;
        EXPECT_EQ(janela->LblTitulo->text(), texto);
        // a field out of sight takes no focus: keys typed would land there
        EXPECT_EQ(edicao("EdtEmpresa")->hasFocus(), k.no == TFrmConfigurar::NoEmpresa) << k.texto;
        EXPECT_FALSE(c<QPushButton>("BtnMdAlterar")->isEnabled()) << k.texto;
        EXPECT_TRUE(c<QPushButton>("BtnMdCancelar")->isEnabled()) << k.texto;
    }
    // typing after choosing another topic leaves the company's name alone
    escolheNo(TFrmConfigurar::NoSped);
    // The keys go to whichever widget has the focus, as a user's typing would; the window stands
    // in when none has it.
    QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : janela, QStringLiteral("xyz"));
    // Works because the company's name is empty in this row; with a stored name the comparison
    // would need that value.
    EXPECT_TRUE(edicao("EdtEmpresa")->text().isEmpty());

    clica("BtnMdCancelar");
    // Choosing a topic after the cancel must not bring the editing state of the buttons back.
    escolheNo(TFrmConfigurar::NoOS);
    EXPECT_TRUE(c<QPushButton>("BtnMdAlterar")->isEnabled());
    EXPECT_FALSE(c<QPushButton>("BtnMdCancelar")->isEnabled());
}

// "Histórico das Versões" opens the alerts window once, leaves the panel
// and the title as they were, and opens it again once it was closed.
TEST_F(BdFrmConfigurar, HistoricoAbreOsAlertasUmaVez)
{
    ASSERT_TRUE(abre());
    // Moves off the panel shown at opening, so that a fall back to the company panel or its title
    // would be noticed below.
    escolheNo(TFrmConfigurar::NoSped);
    QMdiArea* area = frame->areaFilhas();
    // Counts by the class of the inner widget, so the configuration window, which sits in the same
    // area, is not included.
    const auto alertas = [area] {
        int n = 0;
        for (QMdiSubWindow* s : area->subWindowList()) n += qobject_cast<TFormMudancasSistemaTodas*>(s->widget()) != nullptr;
        return n;
    };
    escolheNo(TFrmConfigurar::NoHistorico);
    escolheNo(TFrmConfigurar::NoHistorico);
    EXPECT_EQ(alertas(), 1);
    ASSERT_TRUE(FormMudancasSistemaTodas);
    EXPECT_EQ(painelAFrente()->objectName(), QStringLiteral("PnlSPED"));
    EXPECT_EQ(janela->LblTitulo->text(), QStringLiteral("SPED"));

    FormMudancasSistemaTodas->close();
    // Deletion on close goes through deleteLater() in Qt, and no event loop runs here to carry it
    // out, so the pending deletions are delivered by hand. Without this the pointer and the count
    // would still show the old window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(FormMudancasSistemaTodas);
    EXPECT_EQ(alertas(), 0);
    escolheNo(TFrmConfigurar::NoHistorico);
    EXPECT_EQ(alertas(), 1);
}
