// The delivery customer found by the phone typed in the order window: the
// match list, leaving the phone field, and Enter as its first key.
#include "ClientesPedidoBanco.h"
#include "core/FuncoesTexto.h"
#include "shell/RegistroBuscas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class BdFrmPedidosTelefone : public ClientesPedidoBanco {
protected:
    void TearDown() override
    {
        RegistroBuscas::remove(QStringLiteral("TFrmCdTelefone"));
        ClientesPedidoBanco::TearDown();
    }
};

struct CasoTelefone {
    const char* nome;
    const char* guardado;  // the phone of ANA (50), who has an address
    const char* digitado;
    const char* codigo;    // the match list's code; "" for nobody
};

class BdFrmPedidosTelefoneCasos : public BdFrmPedidosTelefone, public ::testing::WithParamInterface<CasoTelefone> {};

TEST_P(BdFrmPedidosTelefoneCasos, QuemOTelefoneEncontra)
{
    const CasoTelefone& c = GetParam();
    cliente({.cd = 50, .nome = "ANA", .telefone = c.guardado});
    // ZECA shares no phone with anybody, and has none of these digits
    cliente({.cd = 40, .nome = "ZECA", .telefone = "7777-0000"});
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    const QStringList lista = j->BuscaClientesTelefone(QString::fromLatin1(c.digitado), QString());
    ASSERT_EQ(lista.size(), 12);
    EXPECT_EQ(lista[0], QString::fromLatin1(c.codigo));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, BdFrmPedidosTelefoneCasos,
    ::testing::Values(
        // eight digits without the hyphen find it through the second search
        CasoTelefone{"oitoDigitosAchamComHifen", "9912-3456", "99123456", "50"},
        CasoTelefone{"parteDoNumero", "9912-3456", "3456", "50"},
        CasoTelefone{"comHifenNaoAchaSemHifen", "99123456", "9912-3456", ""},
        CasoTelefone{"ddd", "(11) 9912-3456", "11", "50"},
        CasoTelefone{"ninguem", "9912-3456", "5555", ""}),
    [](const ::testing::TestParamInfo<CasoTelefone>& i) { return std::string(i.param.nome); });

TEST_F(BdFrmPedidosTelefone, AListaTrazOClienteComOEnderecoEOBairro)
{
    cliente({.cd = 50, .nome = "ANA", .telefone = "9912-3456", .cdBairro = 7, .documento = "11122233344"});
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    EXPECT_EQ(j->BuscaClientesTelefone(QStringLiteral("3456"), QString()),
              (QStringList{"50", "ANA", "RUA DAS FLORES", "120", "VILA MARIANA", "01310100", "APTO 3", "7,50",
                           "3550308", "7", "500", "11122233344"}));
    // nobody: twelve entries, empty but the fee
    QStringList vazia;
    for (int i = 0; i < 12; ++i) vazia << (i == 7 ? QStringLiteral("0,00") : QString());
    EXPECT_EQ(j->BuscaClientesTelefone(QStringLiteral("0000"), QString()), vazia);
    // a code shown restricts the lookup to that person
    EXPECT_EQ(j->BuscaClientesTelefone(QStringLiteral("3456"), QStringLiteral("40")), vazia);
    EXPECT_TRUE(j->BuscaClientesTelefone(QString(), QString()).isEmpty());
}

TEST_F(BdFrmPedidosTelefone, SemEnderecoNuncaEDeDoisOMenorCodigo)
{
    // a person without an address is never found, whatever its code
    cliente({.cd = 30, .nome = "SEM ENDERECO", .telefone = "3333-1000", .comEndereco = false});
    cliente({.cd = 70, .nome = "SETENTA", .telefone = "3333-1000"});
    cliente({.cd = 55, .nome = "CINQUENTA E CINCO", .telefone = "3333-1000"});
    // an employee is found as well
    cliente({.cd = 60, .nome = "FUNCIONARIO", .telefone = "4444-2000", .ser = "U"});
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    EXPECT_EQ(j->BuscaClientesTelefone(QStringLiteral("3333-1000"), QString())[0], QStringLiteral("55"));
    EXPECT_EQ(j->BuscaClientesTelefone(QStringLiteral("3333-1000"), QStringLiteral("30"))[0], QString());
    EXPECT_EQ(j->BuscaClientesTelefone(QStringLiteral("4444"), QString())[0], QStringLiteral("60"));
}

// Leaving the phone with a number nobody has empties the customer's fields:
// the order goes on as a new customer's.
TEST_F(BdFrmPedidosTelefone, SaindoComTelefoneDeNinguemOsCamposSeEsvaziam)
{
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    for (QLineEdit* e : {j->EdtCdPessoa, j->EdtNome, j->EdtEndereco, j->EdtNumero, j->EdtReferencia,
                         j->EdtCdMunicipio, j->EdtCdBairro, j->EdtCdTelefone})
        e->setText(QStringLiteral("7"));
    j->EdtCep->setText(QStringLiteral("01310100"));
    j->CbxBairro->setCurrentIndex(j->CbxBairro->findText(QStringLiteral("CENTRO")));
    digitaTelefone(j, QStringLiteral("5555-0000"));
    for (QLineEdit* e : {j->EdtCdPessoa, j->EdtNome, j->EdtEndereco, j->EdtNumero, j->EdtReferencia,
                         j->EdtCdMunicipio, j->EdtCdBairro, j->EdtCdTelefone})
        EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
    EXPECT_TRUE(SoNumeros(j->EdtCep->text()).isEmpty());
    EXPECT_EQ(j->CbxBairro->currentIndex(), -1);
    EXPECT_FALSE(j->SBtnTelefone->isEnabled());
}

TEST_F(BdFrmPedidosTelefone, SaindoComOTelefoneDeUmClienteEleAparece)
{
    cliente({.cd = 50, .nome = "ANA", .telefone = "9912-3456", .cdBairro = 7});
    cliente({.cd = 51, .nome = "BIA", .telefone = "8888-1111", .cdBairro = 0});
    RegistroBuscas::registra<void(const QString&, const QString&)>(QStringLiteral("TFrmCdTelefone"),
                                                                  [](const QString&, const QString&) {});
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    // no customer yet, so no address on file: the address window is left
    Dialogos::instalaRespondedor([](QDialog*) { return int(QDialog::Rejected); });
    j->CbxEnderecoEntrega->setChecked(true);
    digitaTelefone(j, QStringLiteral("99123456"));
    EXPECT_EQ(j->EdtCdPessoa->text(), QStringLiteral("50"));
    EXPECT_EQ(j->EdtNome->text(), QStringLiteral("ANA"));
    EXPECT_EQ(j->EdtEndereco->text(), QStringLiteral("RUA DAS FLORES"));
    EXPECT_EQ(j->EdtNumero->text(), QStringLiteral("120"));
    EXPECT_EQ(j->EdtReferencia->text(), QStringLiteral("APTO 3"));
    EXPECT_EQ(SoNumeros(j->EdtCep->text()), QStringLiteral("01310100"));
    EXPECT_EQ(j->CbxBairro->currentText(), QStringLiteral("VILA MARIANA"));
    EXPECT_EQ(j->EdtCdBairro->text(), QStringLiteral("7"));
    EXPECT_EQ(j->EdtCdMunicipio->text(), QStringLiteral("3550308"));
    EXPECT_EQ(j->EdtCdTelefone->text(), QStringLiteral("500"));
    EXPECT_TRUE(j->SBtnTelefone->isEnabled());
    // changing the phone unchecks the other delivery address
    EXPECT_FALSE(j->CbxEnderecoEntrega->isChecked());
    // the fee of the neighbourhood is not taken here
    EXPECT_EQ(j->EdtVlEntrega->text(), QStringLiteral("0,00"));

    // a customer without a neighbourhood: none chosen, no codes
    j->EdtCdPessoa->clear();
    digitaTelefone(j, QStringLiteral("8888-1111"));
    EXPECT_EQ(j->EdtCdPessoa->text(), QStringLiteral("51"));
    EXPECT_EQ(j->CbxBairro->currentIndex(), -1);
    EXPECT_TRUE(j->EdtCdBairro->text().isEmpty());
    EXPECT_TRUE(j->EdtCdMunicipio->text().isEmpty());
}

// The customer shown restricts the lookup: another customer's phone first
// empties every field, then, left once more, shows that customer.
TEST_F(BdFrmPedidosTelefone, OutroTelefoneComUmClienteNaTela)
{
    cliente({.cd = 50, .nome = "ANA", .telefone = "9912-3456", .documento = "11122233344"});
    cliente({.cd = 51, .nome = "BIA", .telefone = "8888-1111", .cdBairro = 7});
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    digitaTelefone(j, QStringLiteral("9912-3456"));
    ASSERT_EQ(j->EdtCdPessoa->text(), QStringLiteral("50"));
    j->EdtCPFDelivery->setText(QStringLiteral("11122233344"));

    digitaTelefone(j, QStringLiteral("8888-1111"));
    for (QLineEdit* e : {j->EdtCdPessoa, j->EdtNome, j->EdtEndereco, j->EdtNumero, j->EdtReferencia,
                         j->EdtCdMunicipio, j->EdtCdBairro, j->EdtCdTelefone, j->EdtCPFDelivery})
        EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
    EXPECT_EQ(j->CbxBairro->currentIndex(), -1);

    entraEm(j->EdtTelefone);
    entraEm(j->EdtNome);
    EXPECT_EQ(j->EdtCdPessoa->text(), QStringLiteral("51"));
    EXPECT_EQ(j->EdtNome->text(), QStringLiteral("BIA"));
    EXPECT_EQ(j->CbxBairro->currentText(), QStringLiteral("VILA MARIANA"));
    // without a phone window registered its button stays off
    EXPECT_FALSE(j->SBtnTelefone->isEnabled());
}

// Enter as the first key since the field got the focus opens the person
// search on the phone; its pick fills the customer, the fee of its
// neighbourhood and its CPF, and the focus goes to the name.
TEST_F(BdFrmPedidosTelefone, EnterComoPrimeiraTeclaAbreABuscaDePessoas)
{
    cliente({.cd = 50, .nome = "ANA", .telefone = "9912-3456", .cdBairro = 7, .documento = "11122233344"});
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    j->EdtTelefone->setText(QStringLiteral("9912-3456"));
    entraEm(j->EdtNome);
    j->EdtCdPessoa->clear();
    j->EdtNome->clear();
    respondeBusca(true);
    entraEm(j->EdtTelefone);
    QTest::keyClick(j->EdtTelefone, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(buscasAbertas, 1);
    EXPECT_EQ(tituloBusca, QStringLiteral("Pesquisar"));
    EXPECT_EQ(filtroBusca, QStringLiteral("9912-3456"));
    EXPECT_EQ(listadosBusca, QList<int>{50});
    EXPECT_EQ(j->EdtCdPessoa->text(), QStringLiteral("50"));
    EXPECT_EQ(j->EdtNome->text(), QStringLiteral("ANA"));
    EXPECT_EQ(j->EdtCPFDelivery->text(), QStringLiteral("11122233344"));
    EXPECT_EQ(j->EdtEndereco->text(), QStringLiteral("RUA DAS FLORES"));
    EXPECT_EQ(j->CbxBairro->currentText(), QStringLiteral("VILA MARIANA"));
    EXPECT_EQ(j->EdtCdBairro->text(), QStringLiteral("7"));
    EXPECT_EQ(j->EdtVlEntrega->text(), QStringLiteral("7,50"));
    ASSERT_TRUE(j->enderecoCliente.has_value());
    EXPECT_EQ(j->enderecoCliente->cdBairro, 7);
    // the phone was left: its lookup ran with the picked code
    EXPECT_EQ(j->EdtCdTelefone->text(), QStringLiteral("500"));
    voltaAoFrame();
    EXPECT_EQ(QApplication::focusWidget(), j->EdtNome);
}

TEST_F(BdFrmPedidosTelefone, EnterSemPrimeiraTeclaOuSemDonoNaoAbreNada)
{
    cliente({.cd = 50, .nome = "ANA", .telefone = "9912-3456"});
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    respondeBusca(true);

    // nobody has that phone: nothing opens and the field keeps the focus
    j->EdtTelefone->setText(QStringLiteral("5555-0000"));
    entraEm(j->EdtNome);
    entraEm(j->EdtTelefone);
    QTest::keyClick(j->EdtTelefone, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(buscasAbertas, 0);
    EXPECT_EQ(QApplication::focusWidget(), j->EdtTelefone);

    // after another key Enter moves on, as in every field, and leaving
    // looks the phone up
    j->EdtTelefone->clear();
    QTest::keyClicks(j->EdtTelefone, QStringLiteral("9912-3456"));
    QTest::keyClick(j->EdtTelefone, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(buscasAbertas, 0);
    EXPECT_NE(QApplication::focusWidget(), j->EdtTelefone);
    EXPECT_EQ(j->EdtCdPessoa->text(), QStringLiteral("50"));
}

}  // namespace
