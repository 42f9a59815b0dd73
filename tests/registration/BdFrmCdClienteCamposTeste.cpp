// The data and due-date tabs of the customer window: the loyalty card, the
// due days, the postal code and its lookup, the map, the salespeople and the
// cities of a state.
#include "ClientesBanco.h"

#include "core/MapaEndereco.h"
#include "fixtures/ServidorHttpTeste.h"

#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

// Each test starts from one stored customer, 101, and TearDown clears the network addresses and
// the browser opener that a test may have set, since these outlive the window.
class BdFrmCdClienteCampos : public BancoClientes {
protected:
    void SetUp() override
    {
        BancoClientes::SetUp();
        // A skip or an ASSERT in the base SetUp only returns from that function, so without this
        // check the insert below would run with no database prepared.
        if (IsSkipped() || HasFatalFailure()) return;
        // The "&" in the street is there for the map test, where it must survive the trip through
        // a URL query.
        cliente({.codigo = 101, .nome = "ANA PAULA", .vendedor = 50, .rua = "Rua A & B"});
    }
    void TearDown() override
    {
        gConfiguracaoRede.urlServicoCep.clear();
        gConfiguracaoRede.urlMapa.clear();
        // The map test installs an opener that captures a local list by reference; it must not
        // stay installed once that test has ended.
        DefineAbridorNavegador({});
        BancoClientes::TearDown();
    }
    static void altera(TFrmCdCliente& j)
    {
        j.PgCtrolMdCadastro->setCurrentWidget(j.TBSheetMdCadastroDados);
        clica(j.BtnMdAlterar);
    }
};

TEST_F(BdFrmCdClienteCampos, CartaoFidelidadeEOCodigoComSeuDigito)
{
    auto j = abre();
    // The card number is the code followed by one digit. Both samples fit a modulo 11 with weights
    // 2, 3, 4 from the right: 3*2 + 2*3 + 1*4 = 16, 16 mod 11 = 5, 11 - 5 = 6; and 5*2 = 10, 11 -
    // 10 = 1.
    for (const auto& [codigo, cartao] : {std::pair{"123", "1236"}, std::pair{"5", "51"}}) {
        j->EdtCodigo->setText(QString::fromLatin1(codigo));
        // The handler is called directly because the window is only browsing here, where the
        // button itself is disabled, as checked below.
        j->BtnCriarNrCartaoClick();
        EXPECT_EQ(j->EdtnrCartao->text(), QString::fromLatin1(cartao));
    }
    // the button is there only while a record is edited
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    EXPECT_FALSE(j->BtnCriarNrCartao->isEnabled());
    clica(j->BtnMdAlterar);
    EXPECT_TRUE(j->BtnCriarNrCartao->isEnabled());
}

TEST_F(BdFrmCdClienteCampos, DiaDeVencimentoDeUmATrintaNasEscolhasComDia)
{
    const QString limite = QStringLiteral("O dia do vencimento não pode ser \"ZERO\", nem maior do que o dia 30 de cada mês!");
    // Choice 1 takes 1 to 30 and refuses an empty day as it refuses zero; choice 3 also refuses
    // 31. Choices 2 and 0 do not check the day, so even 45 and 0 pass.
    const struct {
        int escolha;
        const char* dia;
        bool aceito;
    } casos[] = {
        {1, "31", false}, {1, "30", true}, {1, "1", true}, {1, "0", false}, {1, "", false},
        {2, "45", true},  {0, "0", true},  {3, "31", false},
    };
    RespostasMensagem respostas;
    auto j = abre();
    altera(*j);
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.escolha) + " " + c.dia);
        // Emptied for each case, so that the count below is 0 or 1 for this case alone.
        respostas.exibidas.clear();
        j->RgTpVencimento->setItemIndex(c.escolha);
        j->RgTpVencimentoClick();
        j->EdtDias->setText(QString::fromLatin1(c.dia));
        EXPECT_EQ(j->EdtDiasExit(), c.aceito);
        EXPECT_EQ(respostas.exibidas.size(), c.aceito ? 0 : 1);
        if (!c.aceito) {
            EXPECT_EQ(respostas.ultimoTexto(), limite);
        }
    }
    // the second day has its own text, and only "Dois vencimentos" shows it
    EXPECT_FALSE(j->EdtDia2->isHidden());
    // The loop ended on choice 3, which is why the second day is showing. Its message differs from
    // the first day's only by the missing space after the comma, so the two texts cannot share one
    // constant.
    j->EdtDia2->setText(QStringLiteral("0"));
    EXPECT_FALSE(j->EdtDia2Exit());
    EXPECT_EQ(respostas.ultimoTexto(),
              QStringLiteral("O dia do vencimento não pode ser \"ZERO\",nem maior do que o dia 30 de cada mês!"));
    j->RgTpVencimento->setItemIndex(1);
    j->RgTpVencimentoClick();
    EXPECT_TRUE(j->EdtDia2->isHidden());
    EXPECT_EQ(j->Label9->text(), QStringLiteral("Data base"));

    // leaving the field keeps the focus on a refused day
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetVencimentos);
    // The due-date tab has to be current first, because a widget on a hidden page cannot take the
    // focus.
    j->EdtDias->setFocus();
    j->EdtDias->setText(QStringLiteral("31"));
    j->EdtnrCartao->setFocus();
    // Polls while running the event loop, since the focus may come back only after the events of
    // the change are processed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == j->EdtDias; }, 30000));
}

TEST_F(BdFrmCdClienteCampos, CepDeOutroTamanhoERecusado)
{
    RespostasMensagem respostas;
    auto j = abre();
    altera(*j);
    j->EdtCep->setText(QStringLiteral("4900000"));
    EXPECT_FALSE(j->EdtCepExit());
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("CEP inválido, favor preencher corretamente."));
    j->EdtCep->clear();
    EXPECT_TRUE(j->EdtCepExit());
    j->EdtCep->setText(QStringLiteral("49000000"));
    EXPECT_TRUE(j->EdtCepExit());
    // One message in all: the empty code and the eight digits passed in silence, only the seven
    // digits complained.
    EXPECT_EQ(respostas.exibidas.size(), 1);
}

TEST_F(BdFrmCdClienteCampos, CepPreencheOEnderecoSoEditandoEConectado)
{
    // The answer is form-encoded in Latin-1: "%e3" is a single byte for "ã" and "+" is a space, so
    // "s%e3o+paulo" reads "são paulo". Decoded as UTF-8 that byte would be invalid and the city
    // would not match.
    QByteArray resposta = "resultado=1&resultado_txt=sucesso&uf=SP&cidade=s%e3o+paulo&bairro=vila+mariana"
                          "&tipo_logradouro=rua&logradouro=domingos+de+morais";
    // The handler captures the answer by reference, so assigning a new text further down changes
    // what the same server replies.
    ServidorHttpTeste servidor([&](const PedidoHttpTeste&) { return RespostaHttpTeste{200, resposta, {}}; });
    gConfiguracaoRede.urlServicoCep = servidor.url();
    RespostasMensagem respostas;
    auto j = abre();

    // browsing, or offline: nothing asked
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    j->EdtCep->setText(QStringLiteral("04010100"));
    j->SpdBtnCEPClick();
    clica(j->BtnMdAlterar);
    // The window is already editing here, so only the missing connection can stop this second
    // attempt; the first was stopped by browsing.
    gInternetConectada = false;
    j->SpdBtnCEPClick();
    EXPECT_TRUE(servidor.pedidos.isEmpty());
    gInternetConectada = true;

    j->SpdBtnCEPClick();
    ASSERT_EQ(servidor.pedidos.size(), 1);
    EXPECT_EQ(j->CbxEstado->currentText(), QStringLiteral("SP"));
    // City and code come out as the city list has them, while the district and the street are put
    // in capitals, the street built from its type plus its name.
    EXPECT_EQ(j->CbxCidade->currentText(), QStringLiteral("São Paulo"));
    EXPECT_EQ(j->EdtCdMunicipio->text(), QStringLiteral("3550308"));
    EXPECT_EQ(j->EdtBairro->text(), QStringLiteral("VILA MARIANA"));
    EXPECT_EQ(j->EdtEndereco->text(), QStringLiteral("RUA DOMINGOS DE MORAIS"));
    EXPECT_TRUE(respostas.exibidas.isEmpty());

    // Marked as a success but with only state and city filled: this counts as not found, and the
    // street of the earlier lookup stays.
    resposta = "resultado=1&resultado_txt=sucesso&uf=SP&cidade=campinas&bairro=&tipo_logradouro=&logradouro=";
    j->SpdBtnCEPClick();
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("CEP não encontrado."));
    EXPECT_EQ(j->EdtEndereco->text(), QStringLiteral("RUA DOMINGOS DE MORAIS"));
}

TEST_F(BdFrmCdClienteCampos, MapaDaLinhaAtualDaLista)
{
    gConfiguracaoRede.urlMapa = QStringLiteral("https://mapas.teste.local");
    QList<QUrl> abertas;
    // Stands in for the browser: it records the address and reports success, so nothing is really
    // opened.
    DefineAbridorNavegador([&](const QUrl& u) {
        abertas << u;
        return true;
    });
    RespostasMensagem respostas;
    auto j = abre();
    ASSERT_TRUE(j->BtBtnMapa->isEnabled());
    // The button stays clickable offline; the click answers with the message and opens no address.
    gInternetConectada = false;
    clica(j->BtBtnMapa);
    EXPECT_EQ(respostas.ultimoTexto(),
              QStringLiteral("Não é possível realizar essa operação sem uma conexão com a internet."));
    EXPECT_TRUE(abertas.isEmpty());

    gInternetConectada = true;
    // what is typed for a new customer is not the list's row
    novoPreenchido(*j, QStringLiteral("OUTRO"));
    j->EdtEndereco->setText(QStringLiteral("RUA DIGITADA"));
    clica(j->BtBtnMapa);
    ASSERT_EQ(abertas.size(), 1);
    EXPECT_EQ(abertas[0].host(), QStringLiteral("mapas.teste.local"));
    // Read back fully decoded to prove the "&" was escaped; left bare it would end the value at
    // "Rua A ".
    EXPECT_EQ(QUrlQuery(abertas[0]).queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded),
              QStringLiteral("Rua A & B, 10, Aracaju-SE"));
}

TEST_F(BdFrmCdClienteCampos, VendedoresAtivosSoNaEdicaoEOutroEstadoEsvaziaACidade)
{
    auto j = abre();
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    // browsing: the inactive salesperson of the customer still shows
    EXPECT_EQ(j->CbxVendedor->currentText(), QStringLiteral("CARLA VENDEDORA"));
    QStringList nomes;
    for (int i = 0; i < j->CbxVendedor->count(); ++i) nomes << j->CbxVendedor->itemText(i);
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("ANA VENDEDORA"), QStringLiteral("BRUNO VENDEDOR"),
                                  QStringLiteral("CARLA VENDEDORA")}));

    clica(j->BtnMdAlterar);
    // Editing reloads the list with active salespeople only. The customer's own is no longer among
    // them, so the selection turns empty.
    nomes.clear();
    for (int i = 0; i < j->CbxVendedor->count(); ++i) nomes << j->CbxVendedor->itemText(i);
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("ANA VENDEDORA"), QStringLiteral("BRUNO VENDEDOR")}));
    EXPECT_EQ(j->CbxVendedor->currentText(), QString());

    EXPECT_EQ(j->CbxCidade->currentText(), QStringLiteral("Aracaju"));
    // A new state reloads the cities and must drop both the old city and its code, or the code of
    // Aracaju would stay beside BA.
    escolhe(j->CbxEstado, QStringLiteral("BA"));
    EXPECT_EQ(j->CbxCidade->currentText(), QString());
    EXPECT_TRUE(j->EdtCdMunicipio->text().isEmpty());
    EXPECT_EQ(j->CbxCidade->count(), 1);
    // a city typed as it is listed is that city
    j->CbxCidade->setEditText(QStringLiteral("salvador"));
    // Leaving the field matches the typed text without regard to case, then sets the code and the
    // spelling of the list.
    j->CbxCidadeExit();
    EXPECT_EQ(j->EdtCdMunicipio->text(), QStringLiteral("2927408"));
    EXPECT_EQ(j->CbxCidade->currentText(), QStringLiteral("Salvador"));
}

TEST_F(BdFrmCdClienteCampos, PessoaJuridicaMostraSeusCamposEEscondeOsDaFisica)
{
    auto j = abre();
    // isVisible is also false for widgets on a page that is not current, so the data tab is opened
    // before anything is checked.
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    EXPECT_TRUE(j->MskCpf->isVisible());
    EXPECT_FALSE(j->MskCgc->isVisible());
    j->RgPessoaD->botao(1)->click();
    EXPECT_FALSE(j->MskCpf->isVisible());
    EXPECT_FALSE(j->MskNascimento->isVisible());
    for (QWidget* w : std::initializer_list<QWidget*>{j->MskCgc, j->MskInscricao, j->EdtRazao, j->EdtContato,
                                                      j->EdtTelContato, j->EdtRamalContato, j->MskInscricaoMunic})
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
}

}  // namespace
