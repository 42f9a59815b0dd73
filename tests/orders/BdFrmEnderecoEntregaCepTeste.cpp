// The delivery address dialog filled from a postal code, against a small
// postal-code service on the loopback, and the neighbourhood as free text
// when the shop has no delivery module.
#include "EnderecoEntregaBanco.h"
#include "fixtures/ServidorHttpTeste.h"

#include <gtest/gtest.h>

namespace {

// Fills the delivery address dialog through a postal-code lookup answered by a local HTTP server.
// This function builds a successful reply, the fixture serves whatever reply is current, and each
// test opens the dialog, types the fields the lookup must not touch and presses the search button.
// The results are checked in the widgets and, after saving, in the stored row. Failed and
// suppressed lookups must leave the fields as they were, and without the delivery module the
// neighbourhood goes through a text edit instead of the combo.
RespostaHttpTeste respostaCep(const char* cidade, const char* bairro)
{
    // The body is form-encoded and the arguments go in as they are, so callers must pass blanks as
    // "+", as in "13+de+julho".
    return {200,
            QByteArray("resultado=1&resultado_txt=sucesso%20-%20cep%20completo&uf=se&cidade=") + cidade + "&bairro="
                + bairro + "&tipo_logradouro=Avenida&logradouro=beira+mar",
            {},
            false};
}

class BdFrmEnderecoEntregaCep : public EnderecoEntregaBanco {
protected:
    void SetUp() override
    {
        EnderecoEntregaBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The handler reads the member at each request, so a test can replace the reply between
        // two clicks without restarting the server.
        servico = std::make_unique<ServidorHttpTeste>([this](const PedidoHttpTeste&) { return resposta; });
        // The address is known only once the server exists, and it must be set before a lookup is
        // made.
        gConfiguracaoRede.urlServicoCep = servico->url(QStringLiteral("/"));
    }
    void TearDown() override
    {
        // The server goes first, so no request can be answered while the base fixture is being
        // taken down.
        servico.reset();
        EnderecoEntregaBanco::TearDown();
    }
    // The number, complement, recipient and phone typed first, and the code.
    static void digitados(TFrmEnderecoEntrega* d, const char* cep = "49010350")
    {
        d->EdtNumero->setText(QStringLiteral("77"));
        d->EdtComplemento->setText(QStringLiteral("BLOCO B"));
        d->EdtNomeDestinatario->setText(QStringLiteral("JOAO"));
        d->EdtTelefone->setText(QStringLiteral("79988887777"));
        d->EdtCep->setText(QString::fromLatin1(cep));
    }
    // The service knows nothing of these four fields, so a lookup must leave them alone whether it
    // succeeds or fails.
    static void continuamDigitados(TFrmEnderecoEntrega* d)
    {
        EXPECT_EQ(d->EdtNumero->text(), QStringLiteral("77"));
        EXPECT_EQ(d->EdtComplemento->text(), QStringLiteral("BLOCO B"));
        EXPECT_EQ(d->EdtNomeDestinatario->text(), QStringLiteral("JOAO"));
        EXPECT_EQ(d->EdtTelefone->text(), QStringLiteral("79988887777"));
    }

    // Declared before the server and therefore destroyed after it, since the server's handler
    // reads it.
    RespostaHttpTeste resposta = respostaCep("aracaju", "13+de+julho");
    std::unique_ptr<ServidorHttpTeste> servico;
};

TEST_F(BdFrmEnderecoEntregaCep, PreencheEstadoCidadeBairroERua)
{
    auto d = abre(50);
    digitados(d.get());
    d->SpdBtnCEP->click();

    // One click makes one request. The check is fatal because the first request is read next.
    ASSERT_EQ(servico->pedidos.size(), 1);
    EXPECT_TRUE(servico->pedidos[0].alvo.contains("cep=49010350"));
    EXPECT_EQ(d->CbxEstado->currentText(), QStringLiteral("SE"));
    EXPECT_EQ(d->CbxCidade->currentText(), QStringLiteral("Aracaju"));
    EXPECT_EQ(d->EdtCdMunicipio->text(), QStringLiteral("2800308"));
    // "+" read as blanks, the neighbourhood matched as it is written
    EXPECT_EQ(d->CbxBairro->currentText(), QStringLiteral("13 DE JULHO"));
    EXPECT_EQ(d->EdtCdBairro->text(), QStringLiteral("4"));
    // The street is put together from two fields of the reply, "Avenida" and "beira+mar", and
    // turned into capitals.
    EXPECT_EQ(d->EdtEndereco->text(), QStringLiteral("AVENIDA BEIRA MAR"));
    continuamDigitados(d.get());
    EXPECT_TRUE(mensagens->exibidas.isEmpty());

    d->BtnMdSalvar->click();
    ASSERT_TRUE(d->enderecoInformado.has_value());
    EXPECT_EQ(d->enderecoInformado->taxaEntrega, Moeda::inteiro(5));
    // The stored row is compared as one string split by "|". Counting from 0, the neighbourhood's
    // name is at 4 and its code at 9.
    EXPECT_EQ(gravado(50), QStringLiteral("AVENIDA BEIRA MAR|77|BLOCO B|49010350|13 DE JULHO|Aracaju|SE|2800308|"
                                          "2800308|4|JOAO|79988887777"));
}

// A city of several words comes with "+" between them and in capitals.
TEST_F(BdFrmEnderecoEntregaCep, CidadeDeVariasPalavrasIgnorandoCaixa)
{
    resposta = respostaCep("nossa+senhora+do+socorro", "centro");
    auto d = abre(50);
    digitados(d.get());
    d->SpdBtnCEP->click();
    // The reply is in lower case, while the combo shows the spelling of its own list: the item is
    // matched and selected, not overwritten with the reply.
    EXPECT_EQ(d->CbxCidade->currentText(), QStringLiteral("Nossa Senhora do Socorro"));
    EXPECT_EQ(d->EdtCdMunicipio->text(), QStringLiteral("2804805"));
    EXPECT_EQ(d->EdtCdBairro->text(), QStringLiteral("8"));
}

// A city missing from the state's list: none chosen and no code, though one
// was chosen before.
TEST_F(BdFrmEnderecoEntregaCep, CidadeForaDaListaFicaSemCidadeESemCodigo)
{
    resposta = respostaCep("lagarto", "centro");
    auto d = abre(50);
    digitados(d.get());
    // State, city and neighbourhood are chosen beforehand so that there are old codes to clear;
    // otherwise empty fields would prove nothing.
    escolhe(d->CbxEstado, QStringLiteral("SE"));
    escolhe(d->CbxCidade, QStringLiteral("Aracaju"));
    escolhe(d->CbxBairro, QStringLiteral("JARDINS"));
    d->SpdBtnCEP->click();
    EXPECT_EQ(d->CbxEstado->currentText(), QStringLiteral("SE"));
    EXPECT_TRUE(d->CbxCidade->currentText().isEmpty());
    EXPECT_TRUE(d->EdtCdMunicipio->text().isEmpty());
    // The neighbourhood goes with the city, even though the reply names one: a code kept from
    // Aracaju would belong to the wrong city.
    EXPECT_TRUE(d->EdtCdBairro->text().isEmpty());
    EXPECT_EQ(d->EdtEndereco->text(), QStringLiteral("AVENIDA BEIRA MAR"));
    continuamDigitados(d.get());

    // A second lookup in the same dialog must recover from the unknown city. "Jardins" also has to
    // find JARDINS whatever the case.
    resposta = respostaCep("aracaju", "Jardins");
    d->SpdBtnCEP->click();
    EXPECT_EQ(d->CbxCidade->currentText(), QStringLiteral("Aracaju"));
    EXPECT_EQ(d->EdtCdMunicipio->text(), QStringLiteral("2800308"));
    EXPECT_EQ(d->CbxBairro->currentText(), QStringLiteral("JARDINS"));
}

TEST_F(BdFrmEnderecoEntregaCep, SemBairroCepNaoEncontradoENadaMuda)
{
    // The HTTP status is still 200, so the failure can be told only from resultado=0 in the body.
    resposta = {200, "resultado=0&resultado_txt=servico+indisponivel%2Fcep+nao+encontrado", {}, false};
    auto d = abre(50);
    digitados(d.get());
    d->EdtEndereco->setText(QStringLiteral("RUA ANTIGA"));
    escolhe(d->CbxEstado, QStringLiteral("SE"));
    escolhe(d->CbxCidade, QStringLiteral("Aracaju"));
    escolhe(d->CbxBairro, QStringLiteral("JARDINS"));
    // The focus is put elsewhere first, so finding it on the postal code afterwards shows that the
    // dialog moved it there.
    d->EdtNumero->setFocus();
    d->SpdBtnCEP->click();

    ASSERT_EQ(mensagens->exibidas.size(), 1);
    EXPECT_EQ(mensagens->ultimoTitulo(), QStringLiteral("Informação"));
    EXPECT_EQ(mensagens->ultimoTexto(), QStringLiteral("CEP não encontrado."));
    EXPECT_EQ(QApplication::focusWidget(), d->EdtCep);
    EXPECT_EQ(d->EdtEndereco->text(), QStringLiteral("RUA ANTIGA"));
    EXPECT_EQ(d->CbxCidade->currentText(), QStringLiteral("Aracaju"));
    EXPECT_EQ(d->EdtCdMunicipio->text(), QStringLiteral("2800308"));
    EXPECT_EQ(d->EdtCdBairro->text(), QStringLiteral("6"));
    continuamDigitados(d.get());
}

TEST_F(BdFrmEnderecoEntregaCep, SemInternetOuSemCepNadaVaiAoServico)
{
    auto d = abre(50);
    digitados(d.get());
    gInternetConectada = false;
    d->SpdBtnCEP->click();
    // The connection is restored before the code is cleared, so each click has a single reason to
    // send nothing: first no internet, then no postal code.
    gInternetConectada = true;
    d->EdtCep->clear();
    d->SpdBtnCEP->click();
    EXPECT_TRUE(servico->pedidos.isEmpty());
    EXPECT_TRUE(mensagens->exibidas.isEmpty());
    EXPECT_EQ(d->CbxEstado->currentIndex(), -1);
    EXPECT_TRUE(d->EdtEndereco->text().isEmpty());
}

// Without the delivery module the neighbourhood is free text: the lookup
// writes it, it is saved as typed, without a code and without a fee.
TEST_F(BdFrmEnderecoEntregaCep, SemModuloDeliveryOBairroEDigitado)
{
    // Switched off before the dialog opens, because the choice between edit and combo is already
    // checked right after opening.
    semModuloDelivery();
    auto d = abre(50);
    EXPECT_FALSE(d->EdtBairro->isHidden());
    EXPECT_TRUE(d->CbxBairro->isHidden());
    digitados(d.get());
    d->SpdBtnCEP->click();
    EXPECT_EQ(d->EdtBairro->text(), QStringLiteral("13 DE JULHO"));
    EXPECT_EQ(d->EdtCdMunicipio->text(), QStringLiteral("2800308"));
    // With the module, this same reply gave code 4; here the name is written but no code is looked
    // up.
    EXPECT_TRUE(d->EdtCdBairro->text().isEmpty());
    EXPECT_EQ(d->CbxBairro->count(), 0);

    // Mixed case shows that the text is saved exactly as typed, and that it replaces what the
    // lookup wrote.
    d->EdtBairro->setText(QStringLiteral("Bairro Novo"));
    d->BtnMdSalvar->click();
    EXPECT_EQ(mensagens->ultimoTexto(), QStringLiteral("Endereço de entrega salvo com sucesso!"));
    ASSERT_TRUE(d->enderecoInformado.has_value());
    EXPECT_EQ(d->enderecoInformado->dsBairro, QStringLiteral("Bairro Novo"));
    // Free text has no registered neighbourhood behind it, so the code is 0 and the fee is a zero
    // amount, in contrast to the 5 charged for 13 DE JULHO.
    EXPECT_EQ(d->enderecoInformado->cdBairro, 0);
    EXPECT_EQ(d->enderecoInformado->taxaEntrega, Moeda());
    EXPECT_EQ(gravado(50).section(u'|', 4, 4), QStringLiteral("Bairro Novo"));
    EXPECT_EQ(gravado(50).section(u'|', 9, 9), QStringLiteral("0"));

    // the stored neighbourhood comes back as text
    auto outra = abre(50);
    // A second dialog for the same order reads the row back. With code 0 stored, the name can come
    // only from the saved text.
    EXPECT_EQ(outra->EdtBairro->text(), QStringLiteral("Bairro Novo"));
    EXPECT_EQ(outra->CbxCidade->currentText(), QStringLiteral("Aracaju"));
}

}  // namespace
