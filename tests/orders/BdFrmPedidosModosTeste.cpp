// The order window's modes, its layout by configuration, the controls whose
// handler comes later, and "Alterar Pedido".
#include "JanelaPedidosBanco.h"
#include "domain/FrmBuscaBase.h"
#include "shell/RegistroBuscas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Registration, in registraTelefones, and removal, in TearDown, both go by this key; were they to
// differ, the entry would outlive its test.
const QString kAberturaTelefones = QStringLiteral("TFrmCdTelefone");

class BdFrmPedidosModos : public JanelaPedidosBanco {
protected:
    // The registry is reached through static calls and so lasts beyond the fixture, while the
    // registered lambda holds this fixture's pointer. The entry therefore goes before the fixture
    // does. Tests that never registered the window pass through here too.
    void TearDown() override
    {
        RegistroBuscas::remove(kAberturaTelefones);
        JanelaPedidosBanco::TearDown();
    }
    // A phone window that only takes note of what it was handed.
    void registraTelefones()
    {
        // The signature is spelled out as the template argument, since a lambda's own type does
        // not give it. Each opening appends two entries, code and then name, so one click leaves a
        // list of exactly two.
        RegistroBuscas::registra<void(const QString&, const QString&)>(
            kAberturaTelefones, [this](const QString& cd, const QString& nome) { telefones << cd << nome; });
    }
    // White as the palette's Base colour is how these tests tell an open field from a closed one.
    // QWidget::palette() answers in the colour group of the widget's present state, so a disabled
    // field is judged by its disabled colours.
    static bool branco(const QWidget* w) { return w->palette().color(QPalette::Base) == QColor(Qt::white); }
    QStringList telefones;
};

// One opening of the window: the first four values after the name are the configuration set
// beforehand, the rest what must be seen before any click.
struct CasoModoAbertura {
    const char* nome;
    bool delivery, mesa, balcao;
    const char* empresa;
    // Index of the item chosen in RgOpcao, compared below with the Opcao constants of TFrmPedidos.
    int opcao;
    const char* painel;
    const char* foco;
    const char* primeiro;  // the first item's caption
    // When false, CbxBalcao must be showing in its place: the test demands exactly one of the two.
    bool balcaoNaLista;    // the third item shown
};

class BdFrmPedidosModoAbertura : public BdFrmPedidosModos, public ::testing::WithParamInterface<CasoModoAbertura> {};

TEST_P(BdFrmPedidosModoAbertura, AbreNoModoQueAConfiguracaoPermite)
{
    const CasoModoAbertura& c = GetParam();
    // The configuration and the company flag are set before abre(), because the checks look at the
    // mode the window takes on opening; nothing is clicked in this test.
    liga("UsaOpcaoDelivery", c.delivery);
    liga("UsaOpcaoMesa", c.mesa);
    liga("UsaOpcaoBalcao", c.balcao);
    gFlagEmpresa = c.empresa;
    TFrmPedidos* j = abre();
    ASSERT_TRUE(j);

    EXPECT_EQ(j->RgOpcao->itemIndex(), c.opcao);
    // The header is a stack of pages, one per mode, so the current page's object name tells which
    // one is in front.
    EXPECT_EQ(j->PnlCabecalho->currentWidget()->objectName(), QString::fromLatin1(c.painel));
    EXPECT_EQ(j->focusWidget()->objectName(), QString::fromLatin1(c.foco));
    EXPECT_EQ(j->RgOpcao->botao(0)->text(), QString::fromLatin1(c.primeiro));
    EXPECT_EQ(j->RgOpcao->botao(0)->isEnabled(), c.delivery);
    EXPECT_EQ(j->RgOpcao->botao(1)->isEnabled(), c.mesa);
    // isHidden() tells whether the control itself was hidden, whatever its parents do, whereas
    // isVisible() would also depend on every ancestor being shown. In the "mirtale" case counter
    // service is configured (balcao true), yet the third item is hidden and CbxBalcao appears.
    EXPECT_EQ(!j->RgOpcao->botao(2)->isHidden(), c.balcaoNaLista);
    EXPECT_EQ(!j->CbxBalcao->isHidden(), !c.balcaoNaLista);
    // the fee is typed only for a delivery, and only with tag 851
    EXPECT_EQ(j->EdtVlEntrega->isEnabled(), c.opcao == TFrmPedidos::OpcaoDelivery);
    // nothing connects these yet, in any mode
    EXPECT_FALSE(j->SBtnTelefone->isEnabled());
    // the delivery address window is registered: its button with the
    // delivery fields
    EXPECT_EQ(j->btnEndereco->isEnabled(), c.opcao == TFrmPedidos::OpcaoDelivery);
    // the delivery control list is there, for delivery; the other modes hide its button
    EXPECT_EQ(!j->BtnVerEntregas->isHidden(), c.opcao == TFrmPedidos::OpcaoDelivery);
    // Enabled is demanded just where the button shows; in the other modes its hidden state is all
    // that is checked.
    if (c.opcao == TFrmPedidos::OpcaoDelivery) {
        EXPECT_TRUE(j->BtnVerEntregas->isEnabled());
    }
    // the open counter orders are there, for counter service
    EXPECT_EQ(j->btnVerBalcao->isEnabled(), c.opcao == TFrmPedidos::OpcaoBalcao);
    // the tables in use are there, for table service
    EXPECT_EQ(j->BtnVerMesas->isEnabled(), c.opcao == TFrmPedidos::OpcaoMesa);
    // closing and moving a table belong to table mode
    EXPECT_EQ(j->btnFecharMesa->isEnabled(), c.opcao == TFrmPedidos::OpcaoMesa);
    EXPECT_EQ(j->BtnTrocarMesa->isEnabled(), c.opcao == TFrmPedidos::OpcaoMesa);
    // the confirmation and the line removal
    EXPECT_TRUE(j->BtnConfirmar->isEnabled());
    // Unlike the buttons above, these do not depend on the mode: all five cases expect them
    // enabled.
    EXPECT_TRUE(j->MenuItem1->isEnabled());
    EXPECT_TRUE(j->Alterar1->isEnabled());
    // Table mode opens waiting for a table: the order's data group is closed and no order number
    // is shown yet, whereas delivery shows the next number at once.
    if (c.opcao == TFrmPedidos::OpcaoMesa) {
        EXPECT_EQ(j->GBMesa->title(), QStringLiteral("Selecione a Mesa"));
        EXPECT_FALSE(j->GBDados->isEnabled());
        EXPECT_TRUE(j->EdtLancamento->text().isEmpty());
        EXPECT_FALSE(j->BtnVerMesas->isHidden());
    }
    if (c.opcao == TFrmPedidos::OpcaoBalcao) {
        EXPECT_FALSE(j->btnVerBalcao->isHidden());
    }
}

// With no company flag the first permitted mode wins: "semVizeruvo" has delivery off and opens at
// 1, "soBalcao" has just the counter and opens at 2. "mirtale" and "velmoris" have all three on,
// as "todas" does, yet open at 1 instead of 0 and change the first caption to "Encomenda". The
// case names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Casos, BdFrmPedidosModoAbertura,
    ::testing::Values(
        CasoModoAbertura{"todas", true, true, true, "", 0, "GBDadosCliente", "EdtTelefone", "Vizeruvo", true},
        CasoModoAbertura{"semVizeruvo", false, true, true, "", 1, "GBMesa", "EdtCdMesa", "Vizeruvo", true},
        CasoModoAbertura{"soBalcao", false, false, true, "", 2, "GBDadosBalcao", "EdtTelefoneBalcao", "Vizeruvo",
                         true},
        CasoModoAbertura{"mirtale", true, true, true, "MIRTALE", 1, "GBMesa", "EdtCdMesa", "Encomenda", false},
        CasoModoAbertura{"velmoris", true, true, true, "velmoris", 1, "GBMesa", "EdtCdMesa", "Encomenda", false}),
    [](const ::testing::TestParamInfo<CasoModoAbertura>& i) { return std::string(i.param.nome); });

TEST_F(BdFrmPedidosModos, VelmorisAbreComOConsumidorNaMesa)
{
    // The customer must exist before the window opens, since the field is expected to be filled on
    // opening. The code 40 is given explicitly so that it can be compared below.
    sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, dsAtivo, Ser) VALUES (40, 'CLIENTE  CONSUMIDOR', 'S', 'C')");
    gFlagEmpresa = "VELMORIS";
    TFrmPedidos* j = abre();
    ASSERT_TRUE(j);
    EXPECT_EQ(j->EdtCdCliente->text(), QStringLiteral("40"));
    EXPECT_FALSE(j->EdtCdCliente->isEnabled());
}

TEST_F(BdFrmPedidosModos, UmControleLigadoSegueAsRegrasDoModo)
{
    TFrmPedidos* j = abre();
    ASSERT_TRUE(j);
    // Marking the button as connected does not by itself open it for good: it follows the mode,
    // enabled after the switch to table and disabled again after the switch to delivery.
    j->marcaLigado(QStringLiteral("btnFecharMesa"));
    j->RgOpcao->botao(TFrmPedidos::OpcaoMesa)->click();
    EXPECT_EQ(j->RgOpcao->itemIndex(), TFrmPedidos::OpcaoMesa);
    EXPECT_TRUE(j->btnFecharMesa->isEnabled());
    EXPECT_TRUE(j->BtnVerEntregas->isHidden());
    j->RgOpcao->botao(TFrmPedidos::OpcaoDelivery)->click();
    EXPECT_FALSE(j->btnFecharMesa->isEnabled());
    EXPECT_FALSE(j->BtnVerEntregas->isHidden());
    EXPECT_TRUE(j->BtnVerEntregas->isEnabled());
    EXPECT_EQ(j->PnlCabecalho->currentWidget(), j->GBDadosCliente);
    // Back in delivery the next number is shown: the sequence stands at 123, so 124, padded with
    // zeros to six digits.
    EXPECT_EQ(j->EdtLancamento->text(), QStringLiteral("000124"));
}

struct CasoJanelasLaterais {
    const char* nome;
    // Differs from opcao in each case, so that the second click is a real change of mode.
    int de;  // the mode in force when the side windows are opened
    int opcao;
    const char* fica;  // the side window of the chosen mode
};

class BdFrmPedidosJanelasLaterais : public BdFrmPedidosModos,
                                    public ::testing::WithParamInterface<CasoJanelasLaterais> {};

// A switch closes the side windows of the other modes and keeps its own.
TEST_P(BdFrmPedidosJanelasLaterais, ATrocaDeModoFechaAsJanelasDosOutros)
{
    const CasoJanelasLaterais& c = GetParam();
    TFrmPedidos* j = abre();
    ASSERT_TRUE(j);
    // The starting mode is entered before the side windows exist, so this first switch cannot
    // close any of them.
    j->RgOpcao->botao(c.de)->click();
    const QStringList nomes{QStringLiteral("FrmControleEntregas"), QStringLiteral("FrmMesasUso"),
                            QStringLiteral("FrmPedidosBalcao")};
    // A QPointer turns null when its widget is destroyed, so the test can ask whether a window
    // survived without touching freed memory. The list keeps the order of nomes, which lets one
    // index serve both.
    QList<QPointer<QWidget>> laterais;
    for (const QString& nome : nomes) {
        auto* lateral = new QWidget;
        lateral->setObjectName(nome);
        frame->mostraFilha(lateral);
        // Plain widgets stand in for the real side windows; the object name and this entry in the
        // registry are what identify them.
        RegistroFilhas::defineAberta(nome, lateral);
        laterais << QPointer<QWidget>(lateral);
    }
    j->RgOpcao->botao(c.opcao)->click();
    // A closed window that still awaits deletion would leave its pointer non-null, so the closed
    // ones are released before the checks.
    liberaFechadas();
    for (int i = 0; i < nomes.size(); ++i) {
        // True for exactly one of the three names. The widget and its registry entry must agree:
        // both remain for the chosen mode, both are gone for the others.
        const bool fica = nomes[i] == QLatin1String(c.fica);
        EXPECT_EQ(!laterais[i].isNull(), fica) << nomes[i].toStdString();
        EXPECT_EQ(RegistroFilhas::aberta(nomes[i]) != nullptr, fica) << nomes[i].toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, BdFrmPedidosJanelasLaterais,
    ::testing::Values(
        CasoJanelasLaterais{"vizeruvo", TFrmPedidos::OpcaoBalcao, TFrmPedidos::OpcaoDelivery, "FrmControleEntregas"},
        CasoJanelasLaterais{"mesa", TFrmPedidos::OpcaoDelivery, TFrmPedidos::OpcaoMesa, "FrmMesasUso"},
        CasoJanelasLaterais{"balcao", TFrmPedidos::OpcaoMesa, TFrmPedidos::OpcaoBalcao, "FrmPedidosBalcao"}),
    [](const ::testing::TestParamInfo<CasoJanelasLaterais>& i) { return std::string(i.param.nome); });

TEST_F(BdFrmPedidosModos, MesaLivreOcupadaEOsCamposDaMesa)
{
    TFrmPedidos* j = abre();
    ASSERT_TRUE(j);
    // isVisible() below needs the table page in front, as a label on a page of the stack that is
    // not current is never visible.
    j->RgOpcao->botao(TFrmPedidos::OpcaoMesa)->click();
    j->MostraMesaOcupada();
    EXPECT_EQ(j->LblStatus->text(), QStringLiteral("Ocupada"));
    EXPECT_EQ(j->LblStatus->palette().color(QPalette::WindowText), QColor(Qt::red));
    for (QLabel* l : {j->Lbl1, j->LblAbertura, j->Lbl2, j->LbltempoSemConsumo}) EXPECT_TRUE(l->isVisible());
    j->MostraMesaLivre();
    EXPECT_EQ(j->LblStatus->text(), QStringLiteral("Livre"));
    EXPECT_EQ(j->LblStatus->palette().color(QPalette::WindowText), QColor(0, 128, 0));  // the dark green of "Livre"
    for (QLabel* l : {j->Lbl1, j->LblAbertura, j->Lbl2, j->LbltempoSemConsumo}) EXPECT_FALSE(l->isVisible());

    j->HabilitaCamposMesa(false);
    EXPECT_FALSE(j->EdtCdMesa->isEnabled());
    EXPECT_FALSE(j->EdtNrComanda->isEnabled());
    // The order slip field is closed twice over, disabled and read-only, and both have to be
    // undone when the fields open again.
    EXPECT_TRUE(j->EdtNrComanda->isReadOnly());
    EXPECT_FALSE(branco(j->EdtCdMesa));
    j->HabilitaCamposMesa(true);
    EXPECT_TRUE(j->EdtCdMesa->isEnabled());
    EXPECT_FALSE(j->EdtNrComanda->isReadOnly());
    EXPECT_TRUE(branco(j->EdtCdMesa));
}

TEST_F(BdFrmPedidosModos, OBotaoDeTelefonesSoComAJanelaDeTelefonesRegistrada)
{
    TFrmPedidos* j = abre();
    ASSERT_TRUE(j);
    // The request to enable is refused while no phone window is registered. The same call after
    // registraTelefones() succeeds, so the registry is consulted at each call and not just once on
    // opening.
    j->habilita(j->SBtnTelefone, true);
    EXPECT_FALSE(j->SBtnTelefone->isEnabled());

    registraTelefones();
    j->habilita(j->SBtnTelefone, true);
    EXPECT_TRUE(j->SBtnTelefone->isEnabled());
    // Nine digits go in and eight come out: "123456789" reaches the phone window as "12345678",
    // while the name arrives whole.
    j->EdtCdPessoa->setText(QStringLiteral("123456789"));
    j->EdtNome->setText(QStringLiteral("MARIA DA SILVA"));
    j->SBtnTelefone->click();
    EXPECT_EQ(telefones, (QStringList{QStringLiteral("12345678"), QStringLiteral("MARIA DA SILVA")}));
}

TEST_F(BdFrmPedidosModos, SemATaxaDeEntrega851OCampoFicaFechadoSemAviso)
{
    retira("851", Permissoes::Visualizar);
    // Created before abre() so that a message raised during the opening would be caught too; the
    // missing right must close the field silently.
    RespostasMensagem respostas;
    TFrmPedidos* j = abre();
    ASSERT_TRUE(j);
    EXPECT_FALSE(j->EdtVlEntrega->isEnabled());
    EXPECT_FALSE(branco(j->EdtVlEntrega));
    EXPECT_TRUE(respostas.exibidas.isEmpty());
}

TEST_F(BdFrmPedidosModos, ComATaxaDeEntrega851OCampoAbreEmBranco)
{
    TFrmPedidos* j = abre();
    ASSERT_TRUE(j);
    // The counterpart of the test above: with no right withdrawn, the same opening in delivery
    // gives an enabled, white field.
    EXPECT_TRUE(j->EdtVlEntrega->isEnabled());
    EXPECT_TRUE(branco(j->EdtVlEntrega));
}

// In these cases the waiter's fields show when either the service charge or ExibirGarcomDelivery
// is on; the order slip alone ("soComanda") does not bring them up.
struct CasoGarcom {
    const char* nome;
    bool cobrarServico;
    bool exibirGarcomDelivery;
    bool comanda;
    bool garcomVisivel;
};

class BdFrmPedidosGarcom : public BdFrmPedidosModos, public ::testing::WithParamInterface<CasoGarcom> {};

// Hidden, the waiter's fields leave their line to the table's customer.
TEST_P(BdFrmPedidosGarcom, CamposDoGarcomPelaConfiguracao)
{
    const CasoGarcom& c = GetParam();
    funcionario(21, "BRUNO", "GARCOM");
    gCobrarServico = c.cobrarServico;
    gUsaComanda = c.comanda;
    liga("ExibirGarcomDelivery", c.exibirGarcomDelivery);
    TFrmPedidos* j = abre();
    ASSERT_TRUE(j);
    j->RgOpcao->botao(TFrmPedidos::OpcaoMesa)->click();
    // Lets pending show and layout events run before visibility is read.
    QCoreApplication::processEvents();

    // The casts give the list a single element type, which the braces need in order to be
    // iterated.
    for (QWidget* w : {static_cast<QWidget*>(j->EdtCdGarcom), static_cast<QWidget*>(j->CbxGarcom),
                       static_cast<QWidget*>(j->LblCodGarcom), static_cast<QWidget*>(j->LblGarcom)})
        EXPECT_EQ(w->isVisible(), c.garcomVisivel) << w->objectName().toStdString();
    EXPECT_EQ(j->EdtNrComanda->isVisible(), c.comanda);
    EXPECT_EQ(j->LblNrComanda->isVisible(), c.comanda);
    // The grid and the list of slips take turns: with the order slip on, CLBPedidos replaces
    // SgDadosPedido.
    EXPECT_EQ(j->SgDadosPedido->isHidden(), c.comanda);
    EXPECT_EQ(j->CLBPedidos->isHidden(), !c.comanda);
    if (c.garcomVisivel) {
        // Items read as name, bar and code, so the employee added above as 21 appears as "BRUNO |
        // 21".
        EXPECT_EQ(j->CbxGarcom->itemText(0), QStringLiteral("BRUNO | 21"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, BdFrmPedidosGarcom,
    ::testing::Values(CasoGarcom{"nada", false, false, false, false}, CasoGarcom{"soComanda", false, false, true, false},
                      CasoGarcom{"taxaDeServico", true, false, false, true},
                      CasoGarcom{"exibirGarcomDelivery", false, true, false, true}),
    [](const ::testing::TestParamInfo<CasoGarcom>& i) { return std::string(i.param.nome); });

// Where the waiter's fields hide, the customer's fields sit on the line the
// waiter's take when shown.
TEST_F(BdFrmPedidosModos, SemGarcomOClienteDaMesaSobeParaALinhaDele)
{
    funcionario(21, "BRUNO", "GARCOM");
    // Opens a fresh window for each setting, since the setting has to be in place before the
    // opening, and closes it so that the next call starts anew.
    const auto posicoes = [this](bool servico) {
        gCobrarServico = servico;
        TFrmPedidos* j = abre();
        j->RgOpcao->botao(TFrmPedidos::OpcaoMesa)->click();
        QCoreApplication::processEvents();
        // mapTo() gives both heights in the coordinates of GBMesa, which makes them comparable
        // even if the fields have different direct parents.
        const int cliente = j->EdtCdCliente->mapTo(j->GBMesa, QPoint()).y();
        const int garcom = j->EdtCdGarcom->mapTo(j->GBMesa, QPoint()).y();
        moldura(j)->close();
        liberaFechadas();
        return std::pair{cliente, garcom};
    };
    // The waiter's height is discarded here, as the fields are hidden; the reference line comes
    // from the second window, where they show.
    const auto [clienteSemGarcom, ignorado] = posicoes(false);
    const auto [clienteComGarcom, garcom] = posicoes(true);
    EXPECT_EQ(clienteSemGarcom, garcom);
    EXPECT_GT(clienteComGarcom, garcom);
}

TEST_F(BdFrmPedidosModos, FuncionarioDoPedidoSoQuandoConfigurado)
{
    TFrmPedidos* sem = abre();
    ASSERT_TRUE(sem);
    EXPECT_TRUE(sem->CbxUsuario->isHidden());
    EXPECT_TRUE(sem->LblUsuario->isHidden());
    // The first window is closed and released before the setting changes, so the second abre()
    // shows the effect of the new configuration.
    moldura(sem)->close();
    liberaFechadas();

    liga("HabilitaGarcomDelivery");
    TFrmPedidos* com = abre();
    ASSERT_TRUE(com);
    EXPECT_FALSE(com->CbxUsuario->isHidden());
    EXPECT_FALSE(com->LblUsuario->isHidden());
}

TEST_F(BdFrmPedidosModos, AlterarPedidoSemODireitoVoltaAoNovo)
{
    retira("802", Permissoes::Alterar);
    TFrmPedidos* j = abre();
    ASSERT_TRUE(j);
    // Starts listening after the opening, so the two messages counted below come from the click
    // alone.
    RespostasMensagem respostas;
    j->RbAlterar->click();
    // the refusal, then the cancelling of the lines entered (none here)
    ASSERT_EQ(respostas.exibidas.size(), 2);
    EXPECT_EQ(respostas.exibidas[0].texto, QStringLiteral("Acesso Negado!"));
    EXPECT_EQ(respostas.exibidas[1].texto, QStringLiteral("Deseja cancelar este lançamento?"));
    EXPECT_TRUE(j->RbNovo->isChecked());
    EXPECT_FALSE(j->RbAlterar->isChecked());
    EXPECT_EQ(j->EdtLancamento->text(), QStringLiteral("000124"));
    EXPECT_FALSE(j->EdtLancamento->isEnabled());
    EXPECT_TRUE(j->EdtTelefone->isEnabled());
    // The number shown is 124 but the stored sequence is still 123: neither opening the window nor
    // the refused change uses up a number.
    EXPECT_EQ(sequencial(), 123);
}

TEST_F(BdFrmPedidosModos, AlterarPedidoAbreONumeroEFechaOCliente)
{
    registraTelefones();
    TFrmPedidos* j = abre();
    ASSERT_TRUE(j);
    // The button is opened first so that finding it disabled later proves that the click on
    // "Alterar" closed it.
    j->habilita(j->SBtnTelefone, true);
    ASSERT_TRUE(j->SBtnTelefone->isEnabled());
    RespostasMensagem respostas;
    j->RbAlterar->click();
    EXPECT_TRUE(respostas.exibidas.isEmpty());
    EXPECT_TRUE(j->RbAlterar->isChecked());
    EXPECT_TRUE(j->EdtLancamento->isEnabled());
    EXPECT_TRUE(branco(j->EdtLancamento));
    EXPECT_FALSE(j->SBtnTelefone->isEnabled());
    for (QWidget* w : {static_cast<QWidget*>(j->EdtTelefone), static_cast<QWidget*>(j->EdtNome),
                       static_cast<QWidget*>(j->EdtCep), static_cast<QWidget*>(j->EdtCPFDelivery),
                       static_cast<QWidget*>(j->EdtNumero), static_cast<QWidget*>(j->CbxEnderecoEntrega)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // The address and the reference are checked for being read-only, not disabled as the fields
    // above are.
    EXPECT_TRUE(j->EdtEndereco->isReadOnly());
    EXPECT_TRUE(j->EdtReferencia->isReadOnly());
    EXPECT_FALSE(j->EdtTelefoneBalcao->isEnabled());

    // back to a new order: the customer's fields open again
    j->RbNovo->click();
    // The return undoes the change: the number closes again and shows 000124, the same new order
    // as before.
    EXPECT_FALSE(j->EdtLancamento->isEnabled());
    EXPECT_TRUE(j->EdtTelefone->isEnabled());
    EXPECT_FALSE(j->EdtEndereco->isReadOnly());
    EXPECT_EQ(j->EdtLancamento->text(), QStringLiteral("000124"));
}

}  // namespace
