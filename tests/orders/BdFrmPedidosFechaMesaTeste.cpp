// Closing a table from the order window: its refusals, the three-way
// question, closing for the till after the supervisor's release (or without
// it at MIRTALE), with comandas, and the comanda number's keys and exit.
#include "FechaMesaBanco.h"
#include "fixtures/Bipes.h"
#include "orders/CodigosPedido.h"

#include <gtest/gtest.h>

namespace {

// Clicks the close-table button of a live order window, then checks the result on three sides: the
// messages shown, the window's fields, and the rows in the database. The fixture supplies order
// 123 open on table 5. Global switches and comandas are set before the window opens, and the
// supervisor's answer before the click. A RespostasMensagem object supplies the replies and
// records what was shown while it lives, so where it is created decides which messages a test
// counts.
class BdFrmPedidosFechaMesa : public FechaMesaBanco {
protected:
    // Reads the state from the table and not from the window, so a test can tell a change that was
    // written from one that is only shown on screen.
    QString flag(int nr)
    {
        return escalar(QStringLiteral("SELECT dsFlag FROM Orcamento WHERE nrOrcamento = %1").arg(nr)).toString();
    }
};

TEST_F(BdFrmPedidosFechaMesa, RecusasNaoMudamNada)
{
    struct Caso {
        const char* nome;
        const char* mesa;
        const char* aviso;
    };
    const Caso casos[] = {{"sem mesa", "", "Digite o numero da mesa!"},
                          {"mesa livre", "7", "A mesa não está ocupada!"},
                          {"linha aguardando peso", "5", "Existem produtos aguardando a inserção do peso"}};
    // This line is the one reason table 5 is refused here, since other tests close the same order
    // without it. It is written before the window loads the table.
    linha({123, 4, 10, 1, 0});  // weighed, not yet priced
    TFrmPedidos* j = janelaNaMesa();
    ASSERT_TRUE(j);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        RespostasMensagem respostas;
        // One window serves the three cases, so the table left by the case before has to go first.
        // The first case types nothing and needs the field really empty.
        j->EdtCdMesa->clear();
        digitaMesa(j, c.mesa);
        // Drops whatever was shown while the table was typed, so that the count of one below
        // speaks of the button alone.
        respostas.exibidas.clear();
        j->btnFecharMesa->click();
        ASSERT_EQ(respostas.exibidas.size(), 1);
        EXPECT_EQ(respostas.ultimoTexto(), QString::fromUtf8(c.aviso));
        EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Atenção"));
        EXPECT_TRUE(j->GBBaixa->isHidden());
    }
    // Checked once after the three refusals: table 5 was the one at risk, and neither its order
    // nor the printer may have been touched.
    EXPECT_TRUE(emUso(5));
    EXPECT_EQ(flag(123), FlagPedido::EmDigitacao);
    EXPECT_TRUE(impressoras->impressoes().isEmpty());
}

TEST_F(BdFrmPedidosFechaMesa, PerguntaTresCaminhosECancelarNaoFazNada)
{
    TFrmPedidos* j = janelaNaMesa5();
    ASSERT_TRUE(j);
    RespostasMensagem respostas;
    respostas.respostas.enqueue(QMessageBox::Cancel);
    j->btnFecharMesa->click();
    ASSERT_EQ(respostas.exibidas.size(), 1);
    // A reference into the recorded list, good only while no further message is added to it.
    const Mensagem::Exibida& m = respostas.exibidas[0];
    EXPECT_EQ(m.titulo, QStringLiteral("Confimação"));
    EXPECT_EQ(m.texto, QStringLiteral("Fechar a mesa e se dirigir ao caixa para realizar o pagamento(SIM), ou "
                                      "realizar o pagamento agora(NÃO)?"));
    EXPECT_EQ(m.botoes, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Cancel must not end up in the "pay now" branch, so the settlement box stays hidden and the
    // order stays loaded.
    EXPECT_TRUE(j->GBBaixa->isHidden());
    EXPECT_EQ(j->EdtLancamento->text(), QStringLiteral("000123"));
    EXPECT_TRUE(emUso(5));
    EXPECT_EQ(flag(123), FlagPedido::EmDigitacao);
}

TEST_F(BdFrmPedidosFechaMesa, SimComLiberacaoFechaParaOCaixa)
{
    TFrmPedidos* j = janelaNaMesa5();
    ASSERT_TRUE(j);
    liberacao(true);
    RespostasMensagem respostas;
    // No reply was queued, so the question gets the default one, which acts as "yes" here: the
    // table goes on to be closed for the till.
    j->btnFecharMesa->click();

    EXPECT_EQ(liberacoesPedidas, 1);
    // The first message is the question itself. mid(1) skips it, and the comparison then demands
    // the success notice and nothing else.
    EXPECT_EQ(textos(respostas).mid(1), QStringList{QStringLiteral("Mesa fechada com sucesso!")});
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Informação"));
    const QStringList contas = impressos(1);
    // Stops the test before contas[0] is read from an empty list. The bill carries the number
    // padded to six digits, so 123 is looked for as 000123.
    ASSERT_EQ(contas.size(), 1);
    EXPECT_TRUE(contas[0].contains(QStringLiteral("000123"))) << contas[0].toStdString();
    EXPECT_FALSE(emUso(5));
    EXPECT_EQ(flag(123), FlagPedido::Confirmado);
    // left for the till: not settled
    EXPECT_EQ(linhas("SELECT dsImpresso, dsLancamento_1 FROM Orcamento WHERE nrOrcamento = 123"),
              QStringList{"N|NULL"});
    EXPECT_TRUE(j->EdtCdMesa->text().isEmpty());
    EXPECT_TRUE(j->EdtLancamento->text().isEmpty());
    // A cleared grid may hold no item at all or an item with empty text, and both count as empty.
    EXPECT_TRUE(j->SgDados->item(0, ColSgDados::Codigo) == nullptr
                || j->SgDados->item(0, ColSgDados::Codigo)->text().isEmpty());
}

TEST_F(BdFrmPedidosFechaMesa, SimComLiberacaoNegadaNaoFechaNada)
{
    TFrmPedidos* j = janelaNaMesa5();
    ASSERT_TRUE(j);
    liberacao(false);
    RespostasMensagem respostas;
    j->btnFecharMesa->click();
    EXPECT_EQ(liberacoesPedidas, 1);
    // The one message is the question, so a denied release adds no notice of its own.
    EXPECT_EQ(textos(respostas).size(), 1);
    EXPECT_TRUE(impressoras->impressoes().isEmpty());
    EXPECT_TRUE(emUso(5));
    EXPECT_EQ(flag(123), FlagPedido::EmDigitacao);
    EXPECT_EQ(j->EdtLancamento->text(), QStringLiteral("000123"));
}

TEST_F(BdFrmPedidosFechaMesa, MirtaleConfirmaEFechaSemLiberacao)
{
    // Set before the window is opened, so that the window works under this company's rules from
    // the start.
    gFlagEmpresa = QStringLiteral("MIRTALE");
    TFrmPedidos* j = janelaNaMesa5();
    ASSERT_TRUE(j);
    // The release would be granted if asked for. The count of zero below therefore shows that it
    // was never requested, and not that it was refused.
    liberacao(true);
    RespostasMensagem respostas;
    j->btnFecharMesa->click();
    ASSERT_FALSE(respostas.exibidas.isEmpty());
    EXPECT_EQ(respostas.exibidas[0].texto, QStringLiteral("Confirma o fechamento da mesa 5?"));
    EXPECT_EQ(respostas.exibidas[0].titulo, QStringLiteral("Confirmação"));
    EXPECT_EQ(liberacoesPedidas, 0);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Mesa fechada com sucesso!"));
    EXPECT_FALSE(emUso(5));
    EXPECT_EQ(flag(123), FlagPedido::Confirmado);
}

// With comandas the order's comandas close; the table stays in use while
// another order of it has a comanda open, and is freed with the last one.
TEST_F(BdFrmPedidosFechaMesa, ComComandasFechaAComandaEAMesaSoComAUltima)
{
    gUsaComanda = true;
    comanda(123, 12, false);
    // A second order on the same table, with its own comanda 14, so that closing comanda 12 still
    // leaves something open on table 5.
    pedido({124, 5});
    linha({124, 1, 11, 1, 11});
    comanda(124, 14, false);
    TFrmPedidos* j = janelaNaMesa();
    ASSERT_TRUE(j);
    liberacao(true);
    for (const char* c : {"12", "14"}) {
        SCOPED_TRACE(c);
        // A fresh recorder for each pass, so the last message belongs to the comanda being closed
        // and not to the one before.
        RespostasMensagem respostas;
        // the table, then the comanda, whose exit loads its order
        digitaMesa(j, "5");
        j->EdtNrComanda->setText(QString::fromLatin1(c));
        j->EdtNrComandaExit();
        EXPECT_EQ(j->EdtLancamento->text(), QByteArray(c) == "12" ? QStringLiteral("000123") : QStringLiteral("000124"));
        j->btnFecharMesa->click();
        EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Comanda fechada com sucesso!"));
        // After 12 the table must still be in use, because 124 has comanda 14 open. After 14
        // nothing is open and the table must be free.
        EXPECT_EQ(emUso(5), QByteArray(c) == "12");
    }
    EXPECT_EQ(linhas("SELECT nrOrcamento, nrComanda, finalizada FROM Comanda ORDER BY nrOrcamento"),
              (QStringList{"123|12|1", "124|14|1"}));
    EXPECT_EQ(linhas("SELECT dsFlag FROM Orcamento ORDER BY nrOrcamento"), (QStringList{"C", "C"}));
}

// A failure while closing rolls the closing back whole.
TEST_F(BdFrmPedidosFechaMesa, FalhaAoFecharDesfazTudo)
{
    gUsaComanda = true;
    comanda(123, 12, false);
    TFrmPedidos* j = janelaNaMesa();
    ASSERT_TRUE(j);
    j->EdtNrComanda->setText(QStringLiteral("12"));
    {
        // Swallows what loading the order may show. The recorder made later then sees only the
        // closing.
        RespostasMensagem semAvisos;
        digitaMesa(j, "5");
    }
    liberacao(true);
    // freeing the table fails once the comanda and the order were written
    if (motor() == Motor::SQLite) {
        // Installed after the window has loaded its data, because from here on an update of any
        // row of Mesa fails. SQLite takes the failing statement inside the trigger itself.
        executa(db(), QStringLiteral("CREATE TRIGGER recusa_mesa BEFORE UPDATE ON Mesa BEGIN "
                                     "SELECT RAISE(ABORT, 'recusada pelo teste'); END"));
    } else {
        // PostgreSQL keeps a trigger's body in a function, so the function has to exist before the
        // trigger that names it.
        executa(db(), QStringLiteral("CREATE OR REPLACE FUNCTION recusa_mesa() RETURNS trigger LANGUAGE plpgsql "
                                     "AS $$ BEGIN RAISE EXCEPTION 'recusada pelo teste'; END $$"));
        executa(db(), QStringLiteral("CREATE TRIGGER recusa_mesa BEFORE UPDATE ON Mesa FOR EACH ROW "
                                     "EXECUTE FUNCTION recusa_mesa()"));
    }
    RespostasMensagem respostas;
    j->btnFecharMesa->click();
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Erro"));
    EXPECT_TRUE(respostas.ultimoTexto().contains(QStringLiteral("recusada pelo teste")))
        << respostas.ultimoTexto().toStdString();
    EXPECT_TRUE(emUso(5));
    EXPECT_EQ(flag(123), FlagPedido::EmDigitacao);
    // If the steps were committed one by one, this would read 1 and the order would be confirmed
    // while its table was still in use.
    EXPECT_EQ(linhas("SELECT finalizada FROM Comanda"), QStringList{"0"});
    EXPECT_EQ(j->EdtLancamento->text(), QStringLiteral("000123"));
}

TEST_F(BdFrmPedidosFechaMesa, NumeroDaComanda)
{
    gUsaComanda = true;
    comanda(123, 7, false);
    // the order window without its side windows of table service
    RegistroFilhas::remove(QStringLiteral("TFrmConsultaComandas"));
    // Both registrations are removed before the window opens, because the checks on "*" and on the
    // tables button depend on these windows being absent.
    RegistroFilhas::remove(QStringLiteral("TFrmMesasUso"));
    TFrmPedidos* j = janelaNaMesa();
    ASSERT_TRUE(j);
    RespostasMensagem respostas;

    // "*" without a table: a beep and the warning
    {
        ContaBipes bipes;
        // The field needs the focus first, since its checks on leaving run when the focus moves
        // on.
        entraEm(j->EdtNrComanda);
        QTest::keyClick(j->EdtNrComanda, Qt::Key_Asterisk);
        EXPECT_EQ(bipes.bipes, 1);
        EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Digite o número da mesa!"));
        EXPECT_TRUE(j->EdtNrComanda->text().isEmpty());
    }
    // with a table, "*" is only a key the digit filter drops while the
    // comandas' window is not there
    digitaMesa(j, "5");
    {
        ContaBipes bipes;
        respostas.exibidas.clear();
        entraEm(j->EdtNrComanda);
        QTest::keyClicks(j->EdtNrComanda, QStringLiteral("0a*07"));
        // Of the five keys 0, a, *, 0, 7 the filter drops "a" and "*", with one beep each. The
        // three digits stay, which gives 007.
        EXPECT_EQ(bipes.bipes, 2);
        EXPECT_TRUE(respostas.exibidas.isEmpty());
        EXPECT_EQ(j->EdtNrComanda->text(), QStringLiteral("007"));
    }
    // leaving it: 007 is comanda 7, whose order is loaded
    entraEm(j->EdtCodigo);
    EXPECT_EQ(j->EdtNrComanda->text(), QStringLiteral("7"));
    EXPECT_EQ(j->EdtLancamento->text(), QStringLiteral("000123"));

    // "00" is also the number zero, so the test covers the value and not just the single
    // character.
    j->EdtNrComanda->setText(QStringLiteral("00"));
    entraEm(j->EdtNrComanda);
    entraEm(j->EdtCodigo);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Não é permitido comanda com o número \"0\"!"));
    // The focus had been sent to the code field, and the refusal must bring it back so the number
    // can be corrected.
    EXPECT_EQ(QApplication::focusWidget(), j->EdtNrComanda);
    // before the tables-in-use window exists its button stays disabled
    EXPECT_FALSE(j->BtnVerMesas->isEnabled());
}

TEST_F(BdFrmPedidosFechaMesa, ComandaNaMirtaleFicaComoDigitada)
{
    gUsaComanda = true;
    gFlagEmpresa = QStringLiteral("MIRTALE");
    TFrmPedidos* j = janelaNaMesa();
    ASSERT_TRUE(j);
    RespostasMensagem respostas;
    digitaMesa(j, "5");
    entraEm(j->EdtNrComanda);
    QTest::keyClicks(j->EdtNrComanda, QStringLiteral("007"));
    entraEm(j->EdtCodigo);
    // The same keys become 7 in the test above, but here the leading zeros have to survive leaving
    // the field.
    EXPECT_EQ(j->EdtNrComanda->text(), QStringLiteral("007"));
}

// With the tables-in-use window registered, "Ver Mesas" opens it beside the
// order window, and it stays glued to its right edge as the order window
// moves and resizes.
TEST_F(BdFrmPedidosFechaMesa, MesasEmUsoAoLadoDaJanela)
{
    // The destructor takes the registration back even when an ASSERT leaves the test early, so
    // later tests do not find this window. It must be declared before the order window opens, as
    // the button is expected to be enabled from then on.
    struct Registro {
        Registro()
        {
            RegistroFilhas::registra(QStringLiteral("TFrmMesasUso"), [] {
                auto* w = new QWidget;
                // The object name is the key by which the open window is looked up below.
                w->setObjectName(QStringLiteral("FrmMesasUso"));
                return w;
            });
        }
        ~Registro() { RegistroFilhas::remove(QStringLiteral("TFrmMesasUso")); }
    } registro;
    TFrmPedidos* j = janelaNaMesa();
    ASSERT_TRUE(j);
    ASSERT_TRUE(j->BtnVerMesas->isEnabled());
    j->BtnVerMesas->click();
    QWidget* mesas = RegistroFilhas::aberta(QStringLiteral("FrmMesasUso"));
    ASSERT_TRUE(mesas);
    // Positions are compared between the frames around the two windows, because it is the frames
    // that move in the shared area.
    QWidget* moldura = j->parentWidget();
    QWidget* lateral = mesas->parentWidget();
    ASSERT_TRUE(moldura && lateral);
    moldura->move(30, 40);
    // One pixel is left between the frames: a frame 800 wide at x 30 puts its neighbour at 831.
    EXPECT_EQ(lateral->pos(), QPoint(30 + moldura->width() + 1, 40));
    // The order window is not moved here, so the side window can only follow through the resize.
    // The width is read again afterwards, which keeps the check right if a minimum size limits the
    // shrinking.
    moldura->resize(moldura->width() - 50, moldura->height());
    EXPECT_EQ(lateral->pos(), QPoint(30 + moldura->width() + 1, 40));
}

}  // namespace
