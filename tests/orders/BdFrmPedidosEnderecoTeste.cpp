// Where a delivery goes and its fee: the neighbourhood picked, the counter
// sale, the customer's other delivery address and a street edited away from
// the registered customer's.
#include "CamposPedidoBanco.h"
#include "core/ConfiguracaoSnapshot.h"
#include "orders/FrmEnderecoEntrega.h"
#include "shell/RegistroBuscas.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// Checks which delivery address, neighbourhood codes and fee the order window ends up with after
// the attendant works its controls. Orders here hold no items, so the total equals the fee and
// shows whether a new fee reached it. The address window is found in a registry under this key,
// and most tests that need one register a replacement that returns a fixed address and notes the
// customer it was opened for. The last test goes through the real address window instead.
// Settings, customers and registry entries are put in place before the order window is opened.
const QString kEnderecoEntrega = QStringLiteral("EnderecoEntrega");

class BdFrmPedidosEndereco : public CamposPedidoBanco {
protected:
    void SetUp() override
    {
        CamposPedidoBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Switched on before a test opens the order window, as all of them use the other-address
        // controls or run beside them.
        liga("UsaOutroEnderecoEntrega");
    }
    void TearDown() override
    {
        // The registry outlives the fixture and its entry captures this, so it has to go before
        // the fixture does; otherwise a later lookup would call into a destroyed object.
        RegistroBuscas::remove(kEnderecoEntrega);
        CamposPedidoBanco::TearDown();
    }
    // A delivery address window that answers `resposta` for the customer it
    // is opened for, and keeps that customer.
    void registraEnderecos(std::optional<TEndereco> resposta)
    {
        // The signature is spelled out because a lambda does not by itself name the function type
        // to register. The answer is held by value, so each opening returns the same address.
        RegistroBuscas::registra<std::optional<TEndereco>(int)>(kEnderecoEntrega, [this, resposta](int cdPessoa) {
            abertosPara << cdPessoa;
            return resposta;
        });
    }
    static TEndereco enderecoEscolhido()
    {
        TEndereco e;
        e.nmLogradouro = QStringLiteral("RUA DO PORTO");
        // A fee of 9 matches neither CENTRO (3,00) nor VILA MARIANA (7,50), so 9,00 in the order
        // can have come from this address alone.
        e.taxaEntrega = Moeda::inteiro(9);
        return e;
    }
    // One entry per opening, in order, so it tells both how often the window opened and for whom.
    QList<int> abertosPara;
};

struct CasoBairroPedido {
    // Becomes the suffix of the generated test name, so it must be unique and hold no spaces or
    // punctuation.
    const char* nome;
    const char* empresa;
    const char* bairro;
    bool outroEndereco;  // customer 50, with another address in VILA MARIANA, and the box ticked
    // From here on, the values expected once the neighbourhood is picked; empty codes mean it was
    // not found.
    const char* cdBairro;
    const char* cdMunicipio;
    const char* taxa;
};

// Adds the parameter to the same fixture, so the cases share its SetUp and TearDown.
class BdFrmPedidosBairro : public BdFrmPedidosEndereco, public ::testing::WithParamInterface<CasoBairroPedido> {};

TEST_P(BdFrmPedidosBairro, OBairroEscolhidoDaOsCodigosEATaxa)
{
    const CasoBairroPedido& c = GetParam();
    gFlagEmpresa = c.empresa;
    cliente({.cd = 50, .nome = "ANA", .telefone = "9912-3456", .cdBairro = 5});
    // Customer 50 lives in neighbourhood 5 but has another address in 7, so the two fees, 3,00 and
    // 7,50, can be told apart.
    enderecoDeEntrega(50, 7);
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    j->RgOpcao->botao(TFrmPedidos::OpcaoDelivery)->click();
    QCoreApplication::processEvents();
    j->CbxBairro->addItem(QStringLiteral("JARDIM"));  // gone from the database since the list was loaded
    // Leftover codes that the choice must replace. For JARDIM they have to end up empty, which
    // would prove nothing had they started empty.
    j->EdtCdBairro->setText(QStringLiteral("99"));
    j->EdtCdMunicipio->setText(QStringLiteral("99"));
    if (c.outroEndereco) {
        // The customer code goes in before the box is clicked, because the click looks up that
        // customer's other address.
        j->EdtCdPessoa->setText(QStringLiteral("50"));
        j->CbxEnderecoEntrega->click();
        ASSERT_TRUE(j->CbxEnderecoEntrega->isChecked());
    }
    escolhe(j->CbxBairro, QString::fromLatin1(c.bairro));
    EXPECT_EQ(j->EdtCdBairro->text(), QString::fromLatin1(c.cdBairro));
    EXPECT_EQ(j->EdtCdMunicipio->text(), QString::fromLatin1(c.cdMunicipio));
    EXPECT_EQ(j->EdtVlEntrega->text(), QString::fromLatin1(c.taxa));
    // Without items the total is the fee itself.
    EXPECT_EQ(j->EdtTotal->text(), QString::fromLatin1(c.taxa));
}

// In the last case CENTRO is picked, so the codes become those of CENTRO, yet the fee is 7,50 and
// not 3,00: with the box ticked it follows the other address, in VILA MARIANA. In the third case
// the codes are filled as usual but the fee stays at zero.
INSTANTIATE_TEST_SUITE_P(
    Casos, BdFrmPedidosBairro,
    ::testing::Values(CasoBairroPedido{"cadastrado", "", "VILA MARIANA", false, "7", "3550308", "7,50"},
                      CasoBairroPedido{"naoCadastrado", "", "JARDIM", false, "", "", "0,00"},
                      CasoBairroPedido{"vendaBalcaoVisivel", "MIRTALE", "VILA MARIANA", false, "7", "3550308", "0,00"},
                      CasoBairroPedido{"outroEndereco", "", "CENTRO", true, "5", "3550308", "7,50"}),
    [](const ::testing::TestParamInfo<CasoBairroPedido>& i) { return std::string(i.param.nome); });

// A neighbourhood a lookup shows is not one the attendant picked; the hour
// lists' change reads the neighbourhood again.
TEST_F(BdFrmPedidosEndereco, SoAEscolhaDoAtendenteOuDaHoraLeOBairro)
{
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    // Setting the index from code does not emit activated, which Qt keeps for a choice made by the
    // user, so the codes and the fee stay untouched.
    j->CbxBairro->setCurrentIndex(j->CbxBairro->findText(QStringLiteral("CENTRO")));
    EXPECT_TRUE(j->EdtCdBairro->text().isEmpty());
    EXPECT_EQ(j->EdtVlEntrega->text(), QStringLiteral("0,00"));
    // Emitted by hand to stand for the attendant choosing an hour. CENTRO, already showing, is now
    // read: code 5 and fee 3,00.
    Q_EMIT j->CbxHoraEntrega->activated(0);
    EXPECT_EQ(j->EdtCdBairro->text(), QStringLiteral("5"));
    EXPECT_EQ(j->EdtVlEntrega->text(), QStringLiteral("3,00"));
    EXPECT_EQ(j->EdtTotal->text(), QStringLiteral("3,00"));
}

TEST_F(BdFrmPedidosEndereco, VendaBalcaoZeraEDesmarcadaVoltaATaxaDoCliente)
{
    // Set before the window is opened, like the other settings.
    gFlagEmpresa = "MIRTALE";
    cliente({.cd = 50, .nome = "ANA", .telefone = "9912-3456", .cdBairro = 7});
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    j->RgOpcao->botao(TFrmPedidos::OpcaoDelivery)->click();
    QCoreApplication::processEvents();
    j->EdtCdPessoa->setText(QStringLiteral("50"));
    // Writing the fee is enough to update the total, as the next check confirms, so both start at
    // 7,50 before the box is ticked.
    j->EdtVlEntrega->setText(QStringLiteral("7,50"));
    ASSERT_EQ(j->EdtTotal->text(), QStringLiteral("7,50"));
    // The first click ticks the counter sale and drops the fee to zero; the second one below
    // unticks it and brings 7,50 back.
    j->CbxBalcao->click();
    EXPECT_EQ(j->EdtVlEntrega->text(), QStringLiteral("0,00"));
    EXPECT_EQ(j->EdtTotal->text(), QStringLiteral("0,00"));
    j->CbxBalcao->click();
    EXPECT_EQ(j->EdtVlEntrega->text(), QStringLiteral("7,50"));
    EXPECT_EQ(j->EdtTotal->text(), QStringLiteral("7,50"));
}

TEST_F(BdFrmPedidosEndereco, RuaTrocadaDoClienteEscolhidoTiraOCliente)
{
    cliente({.cd = 50, .nome = "ANA", .telefone = "9912-3456", .cdBairro = 7});
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    j->EdtTelefone->setText(QStringLiteral("9912-3456"));
    entraEm(j->EdtNome);
    // Leaving the phone field may already have found the customer. Clearing the code makes sure
    // that the 50 checked below comes from the search started with Enter.
    j->EdtCdPessoa->clear();
    // Has to be in place before Enter is pressed, since that key opens the search it answers.
    respondeBusca(true);
    entraEm(j->EdtTelefone);
    QTest::keyClick(j->EdtTelefone, Qt::Key_Return);
    QCoreApplication::processEvents();
    voltaAoFrame();
    ASSERT_EQ(j->EdtCdPessoa->text(), QStringLiteral("50"));

    // The street is compared when the field is left, hence the move to the number. This spelling
    // keeps customer 50, while RUA DAS ROSAS below clears the code.
    digitaESai(j->EdtEndereco, QStringLiteral("Rua Das Flores"), j->EdtNumero);
    EXPECT_EQ(j->EdtCdPessoa->text(), QStringLiteral("50"));
    digitaESai(j->EdtEndereco, QStringLiteral("RUA DAS ROSAS"), j->EdtNumero);
    EXPECT_TRUE(j->EdtCdPessoa->text().isEmpty());
}

// Found by leaving the phone, no registered address is kept to compare.
TEST_F(BdFrmPedidosEndereco, ClienteAchadoPeloTelefoneFicaComQualquerRua)
{
    cliente({.cd = 50, .nome = "ANA", .telefone = "9912-3456", .cdBairro = 7});
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    digitaTelefone(j, QStringLiteral("9912-3456"));
    ASSERT_EQ(j->EdtCdPessoa->text(), QStringLiteral("50"));
    // The same edit that removes the customer in the test above leaves 50 in place here, because
    // the customer was reached by another route.
    digitaESai(j->EdtEndereco, QStringLiteral("RUA DAS ROSAS"), j->EdtNumero);
    EXPECT_EQ(j->EdtCdPessoa->text(), QStringLiteral("50"));
}

TEST_F(BdFrmPedidosEndereco, ComplementoDeixadoLevaAoCodigoDoProduto)
{
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    entraEm(j->EdtReferencia);
    // Focus is sent to the number, but leaving the reference field takes it on to the product
    // code.
    entraEm(j->EdtNumero);
    EXPECT_EQ(QApplication::focusWidget(), j->EdtCodigo);
}

TEST_F(BdFrmPedidosEndereco, OutroEnderecoGuardadoVemSemAbrirJanela)
{
    cliente({.cd = 50, .nome = "ANA", .telefone = "9912-3456", .cdBairro = 5});
    enderecoDeEntrega(50, 7);
    // Registered just to prove that it is not used: abertosPara must stay empty when an address is
    // on file.
    registraEnderecos(enderecoEscolhido());
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    j->EdtCdPessoa->setText(QStringLiteral("50"));
    j->EdtVlEntrega->setText(QStringLiteral("3,00"));
    j->CbxEnderecoEntrega->click();
    EXPECT_TRUE(j->entregaOutroEndereco);
    ASSERT_TRUE(j->enderecoEntrega.has_value());
    EXPECT_EQ(j->enderecoEntrega->nmLogradouro, QStringLiteral("AV PAULISTA"));
    EXPECT_TRUE(abertosPara.isEmpty());
    // Ticking the box takes the stored address but does not recalculate the fee: it stays at 3,00
    // although that address lies in neighbourhood 7, whose fee is 7,50.
    EXPECT_EQ(j->EdtVlEntrega->text(), QStringLiteral("3,00"));

    j->CbxEnderecoEntrega->click();
    EXPECT_FALSE(j->entregaOutroEndereco);
}

TEST_F(BdFrmPedidosEndereco, SemEnderecoGuardadoNemJanelaACaixaFicaMarcada)
{
    // Removed before the window opens, so that the address button starts out disabled.
    RegistroBuscas::remove(kEnderecoEntrega);
    cliente({.cd = 50, .nome = "ANA", .telefone = "9912-3456", .cdBairro = 5});
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    EXPECT_FALSE(j->btnEndereco->isEnabled());
    j->EdtCdPessoa->setText(QStringLiteral("50"));
    j->EdtVlEntrega->setText(QStringLiteral("3,00"));
    j->CbxEnderecoEntrega->click();
    // With no address on file and no window to ask, the box keeps its tick while enderecoEntrega
    // stays empty, so a ticked box does not guarantee an address.
    EXPECT_TRUE(j->CbxEnderecoEntrega->isChecked());
    EXPECT_FALSE(j->enderecoEntrega.has_value());
    EXPECT_EQ(j->EdtVlEntrega->text(), QStringLiteral("3,00"));
    EXPECT_FALSE(j->btnEndereco->isEnabled());
}

TEST_F(BdFrmPedidosEndereco, SemEnderecoGuardadoAJanelaDaOEnderecoESuaTaxa)
{
    cliente({.cd = 50, .nome = "ANA", .telefone = "9912-3456", .cdBairro = 5});
    registraEnderecos(enderecoEscolhido());
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    j->EdtCdPessoa->setText(QStringLiteral("50"));
    j->CbxEnderecoEntrega->click();
    // Opened once, for the customer whose code is in the field.
    EXPECT_EQ(abertosPara, QList<int>{50});
    ASSERT_TRUE(j->enderecoEntrega.has_value());
    EXPECT_EQ(j->enderecoEntrega->nmLogradouro, QStringLiteral("RUA DO PORTO"));
    // The fee comes from the address returned by the window, not from the 3,00 of the customer's
    // own neighbourhood.
    EXPECT_EQ(j->EdtVlEntrega->text(), QStringLiteral("9,00"));
    EXPECT_EQ(j->EdtTotal->text(), QStringLiteral("9,00"));
}

// No keeps the box as it was, yet the order goes to the address chosen.
TEST_F(BdFrmPedidosEndereco, BotaoEnderecoPerguntaSeMarcaACaixa)
{
    cliente({.cd = 50, .nome = "ANA", .telefone = "9912-3456", .cdBairro = 5});
    registraEnderecos(enderecoEscolhido());
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    ASSERT_TRUE(j->btnEndereco->isEnabled());
    j->EdtCdPessoa->setText(QStringLiteral("50"));
    RespostasMensagem respostas;
    // Answers the first question alone; the second click finds the queue empty and gets the
    // default answer, which ticks the box.
    respostas.respostas.enqueue(QMessageBox::No);
    j->btnEndereco->click();
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.exibidas[0].titulo, QStringLiteral("Confirmação"));
    EXPECT_EQ(respostas.exibidas[0].texto, QStringLiteral("Deseja selecionar esse endereço para entrega deste pedido?"));
    EXPECT_FALSE(j->CbxEnderecoEntrega->isChecked());
    ASSERT_TRUE(j->enderecoEntrega.has_value());
    EXPECT_EQ(j->enderecoEntrega->nmLogradouro, QStringLiteral("RUA DO PORTO"));
    EXPECT_EQ(j->EdtVlEntrega->text(), QStringLiteral("9,00"));
    EXPECT_EQ(j->EdtTotal->text(), QStringLiteral("9,00"));

    j->btnEndereco->click();
    EXPECT_TRUE(j->CbxEnderecoEntrega->isChecked());
    EXPECT_TRUE(j->entregaOutroEndereco);
    // the box's own lookup did not run again: the window opened once a click
    EXPECT_EQ(abertosPara, (QList<int>{50, 50}));
    // The second click asked again because the box was still clear after the No.
    EXPECT_EQ(respostas.exibidas.size(), 2);

    // ticked, nothing is asked
    j->btnEndereco->click();
    EXPECT_EQ(respostas.exibidas.size(), 2);
}

TEST_F(BdFrmPedidosEndereco, BotaoEnderecoSemClienteNaoMudaNada)
{
    registraEnderecos(enderecoEscolhido());
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    RespostasMensagem respostas;
    j->btnEndereco->click();
    // An empty customer code reaches the window as 0. The window still returns an address, but the
    // order takes neither it nor its fee.
    EXPECT_EQ(abertosPara, QList<int>{0});
    EXPECT_TRUE(respostas.exibidas.isEmpty());
    EXPECT_FALSE(j->enderecoEntrega.has_value());
    EXPECT_EQ(j->EdtVlEntrega->text(), QStringLiteral("0,00"));
}

// The address window of this folder, as the order window reaches it: for a
// customer without another address on file the box opens it, and the
// address saved there brings its neighbourhood's fee into the order.
TEST_F(BdFrmPedidosEndereco, CaixaAbreAJanelaDeEnderecoESuaTaxaEntraNoPedido)
{
    // The address window needs this state on file for SP to be picked from its list below.
    sql("INSERT INTO Estado (dsUf) VALUES ('SP')");
    sql("UPDATE Configuracao SET UsaVeskDelivery = 1");
    gUsaVeskDelivery = true;
    cliente({.cd = 50, .nome = "ANA", .telefone = "9912-3456", .cdBairro = 5});
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    EXPECT_TRUE(j->btnEndereco->isEnabled());
    j->EdtCdPessoa->setText(QStringLiteral("50"));
    // Starts at the fee of CENTRO so that the change to 7,50 can be seen.
    j->EdtVlEntrega->setText(QStringLiteral("3,00"));
    RespostasMensagem mensagens;
    int aberto = 0;
    // Capturing by reference is fine here because the click below opens and answers the dialog
    // while aberto is still in scope.
    Dialogos::instalaRespondedor([&](QDialog* dlg) {
        auto* d = qobject_cast<TFrmEnderecoEntrega*>(dlg);
        // ASSERT_TRUE would not compile in a lambda that returns a value, so the check is followed
        // by an explicit return.
        EXPECT_TRUE(d);
        if (!d) return int(QDialog::Rejected);
        aberto = d->cdPessoaEndereco;
        d->show();
        d->EdtEndereco->setText(QStringLiteral("RUA DO PORTO"));
        d->EdtNumero->setText(QStringLiteral("15"));
        escolhe(d->CbxEstado, QStringLiteral("SP"));
        escolhe(d->CbxCidade, QStringLiteral("São Paulo"));
        escolhe(d->CbxBairro, QStringLiteral("VILA MARIANA"));
        // Saving is what sets the dialog's result, so it has to be the last step before that
        // result is returned.
        d->BtnMdSalvar->click();
        return d->result();
    });
    j->CbxEnderecoEntrega->click();

    EXPECT_EQ(aberto, 50);
    EXPECT_EQ(mensagens.ultimoTexto(), QStringLiteral("Endereço de entrega salvo com sucesso!"));
    ASSERT_TRUE(j->enderecoEntrega.has_value());
    EXPECT_EQ(j->enderecoEntrega->nmLogradouro, QStringLiteral("RUA DO PORTO"));
    // VILA MARIANA's fee replaces the 3,00 set earlier, so the address saved in the dialog has
    // reached the order and its total.
    EXPECT_EQ(j->EdtVlEntrega->text(), QStringLiteral("7,50"));
    EXPECT_EQ(j->EdtTotal->text(), QStringLiteral("7,50"));
    // Columns are joined with a bar: the street as typed, then 7, the code stored for the
    // neighbourhood picked by name.
    EXPECT_EQ(linhas("SELECT nmLogradouro, cdBairro FROM EnderecoEntrega WHERE cdPessoa = 50"),
              QStringList{QStringLiteral("RUA DO PORTO|7")});
}

}  // namespace
