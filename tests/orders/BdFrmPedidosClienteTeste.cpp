// The delivery customer's date and postal code in the order window.
#include "JanelaPedidosBanco.h"
#include "core/Rede.h"
#include "fixtures/ServidorHttpTeste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Opens the order window on a prepared database and checks the delivery date it keeps, the fee
// found through the customer's address and the fields filled from a postal code. The date and fee
// suites run one body over a table of cases. The postal code tests point
// gConfiguracaoRede.urlServicoCep at a local HTTP server, so a click on the button sends a request
// there and gets back the text held in corpo. Global settings, rows and the reply are put in place
// before the window opens.
struct CasoDataEntrega {
    const char* nome;
    QDate antes;  // chosen first, when valid
    QDate escolhida;
    QDate fica;
    bool futura;
    // In the cases below this is the opposite of futura: a later date ticks the box and locks it,
    // while today leaves it clear and free.
    bool futuraHabilitada;
};

class BdFrmPedidosDataEntrega : public JanelaPedidosBanco, public ::testing::WithParamInterface<CasoDataEntrega> {};

// Today is the server's date (05/04/2025), whatever the workstation's clock.
TEST_P(BdFrmPedidosDataEntrega, DataDaEntregaNuncaAntesDeHoje)
{
    const CasoDataEntrega& c = GetParam();
    // A global, set before abre() so that the window opens with scheduling already on.
    gAgendaEntregaDelivery = true;
    TFrmPedidos* j = abre();
    ASSERT_TRUE(j);
    // A default QDate is not valid, so the cases with {} start from the date the window opened
    // with.
    if (c.antes.isValid()) j->DtEntrega->setDate(c.antes);
    j->DtEntrega->setDate(c.escolhida);
    EXPECT_EQ(j->DtEntrega->date(), c.fica);
    EXPECT_EQ(j->CbxEntregaFutura->isChecked(), c.futura);
    EXPECT_EQ(j->CbxEntregaFutura->isEnabled(), c.futuraHabilitada);
}

// With today at 5 April, choosing the 4th gives the 5th. The last two cases go to the 6th first,
// which ticks and locks the box, so they also prove that coming back to today undoes both.
INSTANTIATE_TEST_SUITE_P(
    Casos, BdFrmPedidosDataEntrega,
    ::testing::Values(
        CasoDataEntrega{"ontemVoltaAHoje", {}, QDate(2025, 4, 4), QDate(2025, 4, 5), false, true},
        CasoDataEntrega{"amanhaEFutura", {}, QDate(2025, 4, 6), QDate(2025, 4, 6), true, false},
        CasoDataEntrega{"hojeDepoisDeAmanha", QDate(2025, 4, 6), QDate(2025, 4, 5), QDate(2025, 4, 5), false, true},
        CasoDataEntrega{"ontemDepoisDeAmanha", QDate(2025, 4, 6), QDate(2025, 3, 1), QDate(2025, 4, 5), false,
                        true}),
    [](const ::testing::TestParamInfo<CasoDataEntrega>& i) { return std::string(i.param.nome); });

struct CasoTaxaEndereco {
    const char* nome;
    // Text for EdtCdPessoa. Empty means no customer is chosen, even though the rows of customer 50
    // exist.
    const char* cdPessoa;
    bool enderecoEntrega;    // a delivery address in VILA MARIANA (7,50)
    bool enderecoPrincipal;  // the main address in CENTRO (3,00)
    Moeda taxa;
};

class BdFrmPedidosTaxaEndereco : public JanelaPedidosBanco, public ::testing::WithParamInterface<CasoTaxaEndereco> {};

// The fee of the customer's delivery address wins over its main address's.
TEST_P(BdFrmPedidosTaxaEndereco, TaxaDoEnderecoDoCliente)
{
    const CasoTaxaEndereco& c = GetParam();
    // Rows go in from the referenced to the referring: region and city, then neighbourhoods, then
    // the person and the addresses.
    sql("INSERT INTO Regiao (cdRegiao, dsRegiao) VALUES (1, 'Norte')");
    sql("INSERT INTO Municipio (cdMunicipio, dsMunicipio, dsUF) VALUES ('3550308', 'São Paulo', 'SP')");
    // The two fees differ, so the result tells which address was used.
    sql("INSERT INTO BAIRRO (CDBAIRRO, DSBAIRRO, VLTAXA, CDMUNICIPIO, CDREGIAO) VALUES "
        "(5, 'CENTRO', 3, '3550308', 1), (7, 'VILA MARIANA', 7.5, '3550308', 1)");
    sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, dsAtivo, Ser) VALUES (50, 'ANA SOUZA', 'S', 'C')");
    if (c.enderecoPrincipal)
        sql("INSERT INTO Endereco (cdEndereco, cdPessoa, nmLogradouro, cdBairro) VALUES (1, 50, 'RUA A', 5)");
    if (c.enderecoEntrega)
        sql("INSERT INTO EnderecoEntrega (cdPessoa, nmLogradouro, cdBairro) VALUES (50, 'RUA B', 7)");
    TFrmPedidos* j = abre();
    ASSERT_TRUE(j);
    // The lookup goes by the code in this field, so writing it is enough and no customer search
    // has to run.
    j->EdtCdPessoa->setText(QString::fromLatin1(c.cdPessoa));
    EXPECT_EQ(j->TaxaEntregaEndereco(), c.taxa);
}

// deDecimos takes ten-thousandths: 75000 is the 7.5 stored for VILA MARIANA. No address and no
// customer both give zero, not an error.
INSTANTIATE_TEST_SUITE_P(
    Casos, BdFrmPedidosTaxaEndereco,
    ::testing::Values(CasoTaxaEndereco{"entregaEPrincipal", "50", true, true, Moeda::deDecimos(75000)},
                      CasoTaxaEndereco{"soEntrega", "50", true, false, Moeda::deDecimos(75000)},
                      CasoTaxaEndereco{"soPrincipal", "50", false, true, Moeda::inteiro(3)},
                      CasoTaxaEndereco{"semEndereco", "50", false, false, Moeda()},
                      CasoTaxaEndereco{"semCliente", "", true, true, Moeda()}),
    [](const ::testing::TestParamInfo<CasoTaxaEndereco>& i) { return std::string(i.param.nome); });

// Common start of a successful reply, to which the tests append the neighbourhood and the street.
// It is URL-encoded with Latin-1 bytes: %e3 is ã and + is a space, so the city reads "são paulo"
// and has to match the stored São Paulo.
const QByteArray kInicioRespostaCep = "resultado=1&resultado_txt=sucesso%20-%20cep%20completo&uf=SP&cidade=s%e3o+paulo";

// A postal-code service on the loopback answering `corpo`; neighbourhoods of
// São Paulo (and one of the same name in Santos) on file.
class BdFrmPedidosCep : public JanelaPedidosBanco {
protected:
    void SetUp() override
    {
        JanelaPedidosBanco::SetUp();
        // The base set-up may skip or fail, and a return from it does not stop this method, so the
        // inserts need their own check.
        if (IsSkipped() || HasFatalFailure()) return;
        sql("INSERT INTO Regiao (cdRegiao, dsRegiao) VALUES (1, 'Norte')");
        sql("INSERT INTO Municipio (cdMunicipio, dsMunicipio, dsUF) VALUES ('3550308', 'São Paulo', 'SP'), "
            "('3548500', 'Santos', 'SP')");
        // VILA MARIANA costs 9 in Santos and 7,50 in São Paulo, so a match by name alone would
        // show in the fee.
        sql("INSERT INTO BAIRRO (CDBAIRRO, DSBAIRRO, VLTAXA, CDMUNICIPIO, CDREGIAO) VALUES "
            "(5, 'CENTRO', 3, '3550308', 1), (6, 'VILA MARIANA', 9, '3548500', 1), "
            "(7, 'VILA MARIANA', 7.5, '3550308', 1), (8, 'SAO JOSE', 4, '3550308', 1)");
        // The handler reads corpo when a request arrives, not now, so a test can still set the
        // reply after SetUp.
        servico = std::make_unique<ServidorHttpTeste>([this](const PedidoHttpTeste&) {
            return RespostaHttpTeste{200, corpo, {}, false};
        });
        gConfiguracaoRede.urlServicoCep = servico->url(QStringLiteral("/"));
    }
    void TearDown() override
    {
        // The address goes before the server, so the setting never points at a closed one. Google
        // Test runs TearDown even after a skipped SetUp; servico is then null and reset() does
        // nothing.
        gConfiguracaoRede = TConfiguracaoRede{};
        servico.reset();
        JanelaPedidosBanco::TearDown();
    }
    // The window with CENTRO chosen and its fee, before the button.
    TFrmPedidos* janelaComCentro()
    {
        TFrmPedidos* j = abre();
        if (!j) return nullptr;
        j->CbxBairro->setCurrentIndex(j->CbxBairro->findText(QStringLiteral("CENTRO")));
        // Code and fee are written after the neighbourhood is chosen, so they hold these values
        // whatever that choice filled in.
        j->EdtCdBairro->setText(QStringLiteral("5"));
        j->EdtVlEntrega->setText(QStringLiteral("3,00"));
        j->EdtCep->setText(QStringLiteral("04010100"));
        return j;
    }

    QByteArray corpo;
    // Also keeps the requests it received, which lets the tests count them and look at their
    // address.
    std::unique_ptr<ServidorHttpTeste> servico;
};

struct CasoCep {
    const char* nome;
    const char* resposta;  // after the state and the city
    // Expected after the click. The values 3,00, 5 and CENTRO are those set by janelaComCentro, so
    // they mean nothing changed.
    const char* taxa;
    const char* cdBairro;
    const char* bairro;
    const char* rua;
};

class BdFrmPedidosCepBairro : public BdFrmPedidosCep, public ::testing::WithParamInterface<CasoCep> {};

// Street type and name are joined and put in capitals: Rua and domingos de morais give RUA
// DOMINGOS DE MORAIS.
TEST_P(BdFrmPedidosCepBairro, OCepTrazARuaEOBairroCadastradoNaCidade)
{
    const CasoCep& c = GetParam();
    corpo = kInicioRespostaCep + c.resposta;
    TFrmPedidos* j = janelaComCentro();
    ASSERT_TRUE(j);
    RespostasMensagem respostas;
    j->SpdBtnCEP->click();
    // Holds for the unregistered neighbourhood too: it is passed over without a warning.
    EXPECT_TRUE(respostas.exibidas.isEmpty());
    EXPECT_EQ(j->EdtVlEntrega->text(), QString::fromUtf8(c.taxa));
    EXPECT_EQ(j->EdtCdBairro->text(), QString::fromUtf8(c.cdBairro));
    EXPECT_EQ(j->CbxBairro->currentText(), QString::fromUtf8(c.bairro));
    EXPECT_EQ(j->EdtEndereco->text(), QString::fromUtf8(c.rua));
    // One click makes one request, and it carries the digits of EdtCep.
    ASSERT_EQ(servico->pedidos.size(), 1);
    EXPECT_TRUE(servico->pedidos[0].alvo.contains("cep=04010100"));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, BdFrmPedidosCepBairro,
    ::testing::Values(
        // the one of the returned city, not Santos's of the same name
        CasoCep{"cadastrado", "&bairro=vila+mariana&tipo_logradouro=Rua&logradouro=domingos+de+morais", "7,50", "7",
                "VILA MARIANA", "RUA DOMINGOS DE MORAIS"},
        // compared without accents
        CasoCep{"comAcento", "&bairro=s%e3o+jos%e9&tipo_logradouro=Avenida&logradouro=paulista", "4,00", "8",
                "SAO JOSE", "AVENIDA PAULISTA"},
        // fee and neighbourhood stay; the street is written all the same
        CasoCep{"naoCadastrado", "&bairro=moema&tipo_logradouro=Rua&logradouro=ibirapuera", "3,00", "5", "CENTRO",
                "RUA IBIRAPUERA"}),
    [](const ::testing::TestParamInfo<CasoCep>& i) { return std::string(i.param.nome); });

// The reply has neither neighbourhood nor street. The window must warn once, put the focus back on
// the postal code and keep what was there.
TEST_F(BdFrmPedidosCep, SemBairroNaRespostaAvisaEVoltaAoCep)
{
    corpo = "resultado=0&resultado_txt=sucesso%20-%20cep%20nao%20encontrado";
    TFrmPedidos* j = janelaComCentro();
    ASSERT_TRUE(j);
    // An old street, to show that a failed lookup does not blank the field.
    j->EdtEndereco->setText(QStringLiteral("RUA ANTIGA"));
    RespostasMensagem respostas;
    j->SpdBtnCEP->click();
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("CEP não encontrado."));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Informação"));
    EXPECT_EQ(j->focusWidget(), j->EdtCep);
    EXPECT_EQ(j->EdtEndereco->text(), QStringLiteral("RUA ANTIGA"));
    EXPECT_EQ(j->EdtVlEntrega->text(), QStringLiteral("3,00"));
}

TEST_F(BdFrmPedidosCep, CepVazioNaoFazNada)
{
    // A complete reply, so a request sent by mistake would change the fee to 7,50 and write a
    // street.
    corpo = kInicioRespostaCep + "&bairro=vila+mariana&tipo_logradouro=Rua&logradouro=domingos+de+morais";
    TFrmPedidos* j = janelaComCentro();
    ASSERT_TRUE(j);
    // Has to follow janelaComCentro, which fills the postal code.
    j->EdtCep->clear();
    RespostasMensagem respostas;
    j->SpdBtnCEP->click();
    EXPECT_TRUE(respostas.exibidas.isEmpty());
    EXPECT_TRUE(servico->pedidos.isEmpty());
    EXPECT_TRUE(j->EdtEndereco->text().isEmpty());
    EXPECT_EQ(j->EdtVlEntrega->text(), QStringLiteral("3,00"));
}

}  // namespace
