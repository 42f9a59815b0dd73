// The delivery address dialog: the address on file shown, the lists of
// states, cities and neighbourhoods, and the save with its check, its
// failure and its answer to the caller.
#include "EnderecoEntregaBanco.h"
#include "fixtures/FalhaForcada.h"
#include "orders/RegistroPedidos.h"
#include "shell/RegistroBuscas.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

// Drives the delivery address dialog against a test database and compares what it shows, what it
// stores and what it hands back. The tests open it for a customer code, pick or type values, click
// a button, then read the widgets, the recorded messages, the saved row and enderecoInformado. The
// lists depend on one another: the state fills the cities, the city sets its code and fills the
// neighbourhoods, and the neighbourhood sets its own code, so choices have to be made in that
// order. The fixture supplies the connection and the message recorder the tests share.
class BdFrmEnderecoEntrega : public EnderecoEntregaBanco {};

TEST_F(BdFrmEnderecoEntrega, ComponentesEListas)
{
    auto d = abre(50);
    EXPECT_EQ(d->objectName(), QStringLiteral("FrmEnderecoEntrega"));
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Endereço para entrega"));
    EXPECT_TRUE(d->isModal());
    struct Campo {
        QLineEdit* campo;
        int maximo;
        const char* rotulo;
    };
    // Each row pairs a field with its length limit and its label. The labels hold accented
    // letters, so they are read as UTF-8 when compared.
    for (const Campo& c : {Campo{d->EdtNomeDestinatario, 40, "Nome do Destinatário"},
                           Campo{d->EdtTelefone, 20, "Telefone"}, Campo{d->EdtEndereco, 40, "Endereço"},
                           Campo{d->EdtNumero, 15, "Nº"}, Campo{d->EdtComplemento, 500, "Complemento do Endereço"}}) {
        SCOPED_TRACE(c.campo->objectName().toStdString());
        EXPECT_EQ(c.campo->maxLength(), c.maximo);
        // typed letters become capitals
        c.campo->setFocus();
        c.campo->clear();
        QTest::keyClicks(c.campo, QStringLiteral("rua a"));
        EXPECT_EQ(c.campo->text(), QStringLiteral("RUA A"));
        c.campo->clear();
        // Text and buddy must match on the same label: the right words tied to another field would
        // still fail.
        bool rotulado = false;
        for (const QLabel* l : d->findChildren<QLabel*>())
            rotulado = rotulado || (l->buddy() == c.campo && l->text() == QString::fromUtf8(c.rotulo));
        EXPECT_TRUE(rotulado);
    }
    // Kept out of the loop because this field is hidden in this setup and can't take the focus the
    // typing needs.
    EXPECT_EQ(d->EdtBairro->maxLength(), 20);
    EXPECT_EQ(d->SpdBtnCEP->toolTip(),
              QStringLiteral("Retorna o endereço referente ao CEP informado. É necessário conexão com a internet."));
    EXPECT_EQ(d->BtnMdSalvar->text(), QStringLiteral("&Salvar"));
    EXPECT_EQ(d->BtnMdSair->text(), QStringLiteral("Sai&r"));
    d->EdtCep->setFocus();
    // The cursor goes to the start so the eight digits fill the field from its first position. The
    // dots and the hyphen come from the field: 49010350 typed reads 49.010-350.
    d->EdtCep->home(false);
    QTest::keyClicks(d->EdtCep, QStringLiteral("49010350"));
    EXPECT_EQ(d->EdtCep->text(), QStringLiteral("49.010-350"));

    // the delivery module on: the neighbourhood from the list, its code hidden
    EXPECT_FALSE(d->CbxBairro->isHidden());
    EXPECT_TRUE(d->EdtBairro->isHidden());
    EXPECT_TRUE(d->EdtCdBairro->isHidden());
    EXPECT_TRUE(d->EdtCdMunicipio->isHidden());
    EXPECT_FALSE(d->CbxEstado->isEditable());
    // The city alone accepts free text, so its text can differ from every item; the tests below
    // check that the code then goes away.
    EXPECT_TRUE(d->CbxCidade->isEditable());
    EXPECT_FALSE(d->CbxBairro->isEditable());

    EXPECT_EQ(itens(d->CbxEstado), (QStringList{"BA", "SE", "SP"}));
    EXPECT_EQ(d->CbxEstado->currentIndex(), -1);
    // Choosing SE refills the city list with that state's cities but chooses none of them.
    escolhe(d->CbxEstado, QStringLiteral("SE"));
    EXPECT_EQ(itens(d->CbxCidade), (QStringList{"Aracaju", "Nossa Senhora do Socorro"}));
    EXPECT_TRUE(d->CbxCidade->currentText().isEmpty());
    escolhe(d->CbxCidade, QStringLiteral("Aracaju"));
    EXPECT_EQ(d->EdtCdMunicipio->text(), QStringLiteral("2800308"));
    EXPECT_EQ(itens(d->CbxBairro), (QStringList{"13 DE JULHO", "CENTRO", "JARDINS"}));
    escolhe(d->CbxBairro, QStringLiteral("CENTRO"));
    EXPECT_EQ(d->EdtCdBairro->text(), QStringLiteral("5"));

    // the other city's CENTRO is its own
    escolhe(d->CbxCidade, QStringLiteral("Nossa Senhora do Socorro"));
    EXPECT_EQ(d->EdtCdMunicipio->text(), QStringLiteral("2804805"));
    // Changing the city must drop code 5 of Aracaju's CENTRO at once. Left in place, it would pair
    // a neighbourhood of one city with the code of another until a new choice was made.
    EXPECT_TRUE(d->EdtCdBairro->text().isEmpty());
    escolhe(d->CbxBairro, QStringLiteral("CENTRO"));
    EXPECT_EQ(d->EdtCdBairro->text(), QStringLiteral("8"));

    // a city typed that is not the item chosen has no code
    d->CbxCidade->lineEdit()->setFocus();
    QTest::keyClick(d->CbxCidade->lineEdit(), Qt::Key_Backspace);
    EXPECT_TRUE(d->EdtCdMunicipio->text().isEmpty());

    // another state: no city, and nothing of the city left
    escolhe(d->CbxCidade, QStringLiteral("Aracaju"));
    escolhe(d->CbxBairro, QStringLiteral("JARDINS"));
    escolhe(d->CbxEstado, QStringLiteral("SP"));
    EXPECT_EQ(itens(d->CbxCidade), QStringList{QStringLiteral("São Paulo")});
    EXPECT_TRUE(d->CbxCidade->currentText().isEmpty());
    EXPECT_TRUE(d->EdtCdMunicipio->text().isEmpty());
    EXPECT_TRUE(itens(d->CbxBairro).isEmpty());
    EXPECT_TRUE(d->EdtCdBairro->text().isEmpty());
    // A city with no neighbourhoods registered gives an empty list and no message; it is not an
    // error.
    escolhe(d->CbxCidade, QStringLiteral("São Paulo"));
    EXPECT_TRUE(itens(d->CbxBairro).isEmpty());
    EXPECT_TRUE(mensagens->exibidas.isEmpty());
}

TEST_F(BdFrmEnderecoEntrega, MostraOEnderecoGuardado)
{
    // The neighbourhood is stored in lower case on purpose: the dialog must still find the item
    // JARDINS and its code 6.
    guardaEndereco(db(), "AV BEIRA MAR", "1500", "jardins", 6);
    auto d = abre(50);
    EXPECT_EQ(d->EdtNomeDestinatario->text(), QStringLiteral("MARIA"));
    EXPECT_EQ(d->EdtTelefone->text(), QStringLiteral("7933334444"));
    EXPECT_EQ(d->EdtEndereco->text(), QStringLiteral("AV BEIRA MAR"));
    EXPECT_EQ(d->EdtNumero->text(), QStringLiteral("1500"));
    EXPECT_EQ(d->EdtComplemento->text(), QStringLiteral("FUNDOS"));
    // The field's text carries the separators, so only its digits are compared with the stored
    // value.
    EXPECT_EQ(SoNumeros(d->EdtCep->text()), QStringLiteral("49010000"));
    // chosen ignoring case, the lists filled by their changes
    EXPECT_EQ(d->CbxEstado->currentText(), QStringLiteral("SE"));
    EXPECT_EQ(d->CbxCidade->currentText(), QStringLiteral("Aracaju"));
    EXPECT_EQ(d->CbxBairro->currentText(), QStringLiteral("JARDINS"));
    EXPECT_EQ(d->EdtCdMunicipio->text(), QStringLiteral("2800308"));
    EXPECT_EQ(d->EdtCdBairro->text(), QStringLiteral("6"));
    EXPECT_EQ(itens(d->CbxBairro), (QStringList{"13 DE JULHO", "CENTRO", "JARDINS"}));
    EXPECT_TRUE(mensagens->exibidas.isEmpty());

    // a customer without one: every field empty
    auto vazio = abre(51);
    EXPECT_TRUE(vazio->EdtEndereco->text().isEmpty());
    EXPECT_EQ(vazio->CbxEstado->currentIndex(), -1);
    EXPECT_TRUE(vazio->EdtCdMunicipio->text().isEmpty());
    EXPECT_TRUE(vazio->EdtCdBairro->text().isEmpty());
}

// The stored codes are the ones shown, even where the names would give
// others: an address saved before its neighbourhood was renamed keeps its fee.
TEST_F(BdFrmEnderecoEntrega, OsCodigosGuardadosValemSobreOsNomes)
{
    // The row is written straight to the table with names and codes that disagree: the city is
    // Aracaju and cdMunicipio is its 2800308, but cdCidade is 2804805, the other city's code.
    Consulta(db())
        .sql(QStringLiteral("INSERT INTO EnderecoEntrega (cdPessoa, nmLogradouro, nrNumero, dsBairro, dsCidade, dsUF, "
                            "cdMunicipio, cdCidade, cdBairro) VALUES (50, 'RUA A', '1', 'BAIRRO ANTIGO', 'Aracaju', "
                            "'SE', '2800308', 2804805, 6)"))
        .exec();
    auto d = abre(50);
    EXPECT_EQ(d->CbxCidade->currentText(), QStringLiteral("Aracaju"));
    // The code shown is the one from cdCidade, not the one the name Aracaju would give.
    EXPECT_EQ(d->EdtCdMunicipio->text(), QStringLiteral("2804805"));
    // BAIRRO ANTIGO is not in the list, so nothing is chosen there, yet the stored code 6 stays.
    // Clearing the code along with the choice would lose it.
    EXPECT_EQ(d->CbxBairro->currentIndex(), -1);
    EXPECT_EQ(d->EdtCdBairro->text(), QStringLiteral("6"));
}

// A database failure while a list is refilled reaches the attendant as an
// error box with the database's reason, and the dialog stays usable.
TEST_F(BdFrmEnderecoEntrega, FalhaDoBancoNasListasMostraErro)
{
    auto d = abre(50);
    // The state is chosen while the database still answers, so the cities are already listed when
    // it goes away.
    escolhe(d->CbxEstado, QStringLiteral("SE"));
    semBanco();
    escolhe(d->CbxCidade, QStringLiteral("Aracaju"));
    escolhe(d->CbxEstado, QStringLiteral("SP"));
    // One box for each refill that failed: the neighbourhoods of Aracaju, then the cities of SP.
    ASSERT_EQ(mensagens->exibidas.size(), 2);
    for (const Mensagem::Exibida& m : mensagens->exibidas) {
        EXPECT_EQ(m.titulo, QStringLiteral("Erro"));
        EXPECT_FALSE(m.texto.isEmpty());
    }
    EXPECT_TRUE(d->isVisible());
}

struct CasoSalvaEndereco {
    // Becomes the last part of the test's name, so it must be unique in the suite and hold only
    // letters and digits.
    const char* nome;
    bool guardado;  // an address on file before
};

// TEST_P needs a fixture with a parameter, so this one adds WithParamInterface to the same base
// the plain tests use.
class BdFrmEnderecoEntregaSalva : public EnderecoEntregaBanco,
                                   public ::testing::WithParamInterface<CasoSalvaEndereco> {};

TEST_P(BdFrmEnderecoEntregaSalva, GravaAUnicaLinhaERespondeComATaxa)
{
    // With a row on file the save has to update it; without one it has to insert. Everything but
    // the two columns kept from the first save must come out the same.
    if (GetParam().guardado) guardaEndereco(db(), "AV BEIRA MAR", "1500", "CENTRO", 5);
    auto d = abre(50);
    preenche(d.get());
    d->BtnMdSalvar->click();

    ASSERT_EQ(mensagens->exibidas.size(), 1);
    EXPECT_EQ(mensagens->ultimoTitulo(), QStringLiteral("Informação"));
    EXPECT_EQ(mensagens->ultimoTexto(), QStringLiteral("Endereço de entrega salvo com sucesso!"));
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_FALSE(d->isVisible());
    // One row in both cases: an insert over an address already on file would make this 2.
    EXPECT_EQ(enderecosGravados(), 1);
    // The postal code is stored as digits only. The city's code appears twice, for cdMunicipio and
    // cdCidade, followed by 6 for JARDINS.
    EXPECT_EQ(gravado(50), QStringLiteral("RUA DO SOL|12|CASA 2|49000000|JARDINS|Aracaju|SE|2800308|2800308|6|JOAO|"
                                          "79999990000"));
    // an outside app's order number and the tax number stay as first saved
    EXPECT_EQ(linhas("SELECT nrPedidoApp, COALESCE(CpfCnpj, '') FROM EnderecoEntrega").value(0),
              GetParam().guardado ? QStringLiteral("77|12345678909") : QStringLiteral("0|"));
    // Asserted before the value is read, since dereferencing an empty optional is undefined.
    ASSERT_TRUE(d->enderecoInformado.has_value());
    const TEndereco& e = *d->enderecoInformado;
    EXPECT_EQ(e.cdPessoa, 50);
    EXPECT_EQ(e.nmLogradouro, QStringLiteral("RUA DO SOL"));
    EXPECT_EQ(e.dsBairro, QStringLiteral("JARDINS"));
    EXPECT_EQ(e.cdBairro, 6);
    EXPECT_EQ(e.cdMunicipio, 2800308);
    EXPECT_EQ(e.cdCidade, 2800308);
    EXPECT_EQ(e.dsUF, QStringLiteral("SE"));
    EXPECT_EQ(e.nomePessoa, QStringLiteral("JOAO"));
    EXPECT_EQ(e.telefone, QStringLiteral("79999990000"));
    // The delivery fee goes with the neighbourhood chosen: 4,50 for JARDINS, code 6.
    EXPECT_EQ(e.taxaEntrega, Moeda::deTexto(QStringLiteral("4,50")));
}

INSTANTIATE_TEST_SUITE_P(Casos, BdFrmEnderecoEntregaSalva,
                         ::testing::Values(CasoSalvaEndereco{"semEnderecoGuardado", false},
                                           CasoSalvaEndereco{"comEnderecoGuardado", true}),
                         [](const ::testing::TestParamInfo<CasoSalvaEndereco>& i) {
                             return std::string(i.param.nome);
                         });

TEST_F(BdFrmEnderecoEntrega, SemNumeroNaoPassaNaConferencia)
{
    guardaEndereco(db(), "AV BEIRA MAR", "1500", "CENTRO", 5);
    // Taken before the dialog opens, to prove the refused save left the stored row as it was.
    const QString antes = gravado(50);
    auto d = abre(50);
    preenche(d.get());
    // Everything else stays filled in, so the number is the only thing the check can complain
    // about.
    d->EdtNumero->clear();
    d->BtnMdSalvar->click();

    ASSERT_EQ(mensagens->exibidas.size(), 1);
    EXPECT_EQ(mensagens->ultimoTitulo(), QStringLiteral("Atenção"));
    EXPECT_EQ(mensagens->ultimoTexto(), QStringLiteral("Erro ao validar os dados: Campo número não preenchido!"));
    EXPECT_EQ(gravado(50), antes);
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->enderecoInformado.has_value());
    EXPECT_EQ(d->EdtEndereco->text(), QStringLiteral("RUA DO SOL"));
}

// The database refuses the write inside the save's transaction: nothing
// stays written, the message names the database's reason, and what was
// typed is still there for another try.
TEST_F(BdFrmEnderecoEntrega, FalhaAoGravarMantemODigitado)
{
    // An empty table makes the save insert and a row on file makes it update, so each round
    // prepares the state that leads to the write it blocks.
    for (const char* evento : {"INSERT", "UPDATE"}) {
        SCOPED_TRACE(evento);
        // The first round ends with a successful save; its row has to go before the second round
        // prepares its own.
        sql("DELETE FROM EnderecoEntrega");
        if (QByteArray(evento) == "UPDATE") guardaEndereco(db(), "AV BEIRA MAR", "1500", "CENTRO", 5);
        const QString antes = gravado(50);
        // The recorder is shared by both rounds, and the count of one below holds only if it
        // starts empty.
        mensagens->exibidas.clear();
        FalhaForcada::em(db(), motor(), "EnderecoEntrega", evento);
        auto d = abre(50);
        preenche(d.get());
        d->BtnMdSalvar->click();

        ASSERT_EQ(mensagens->exibidas.size(), 1);
        EXPECT_EQ(mensagens->ultimoTitulo(), QStringLiteral("Erro"));
        EXPECT_TRUE(mensagens->ultimoTexto().startsWith(QStringLiteral("Erro ao salvar os dados: ")));
        EXPECT_TRUE(mensagens->ultimoTexto().contains(QStringLiteral("falha forcada")))
            << mensagens->ultimoTexto().toStdString();
        EXPECT_EQ(gravado(50), antes);
        // The failed save must have ended its transaction, because the retry below runs on the
        // same connection.
        EXPECT_FALSE(Transacao::emCurso(db()));
        EXPECT_TRUE(d->isVisible());
        EXPECT_FALSE(d->enderecoInformado.has_value());
        EXPECT_EQ(d->EdtNomeDestinatario->text(), QStringLiteral("JOAO"));
        EXPECT_EQ(d->EdtEndereco->text(), QStringLiteral("RUA DO SOL"));
        EXPECT_EQ(d->CbxBairro->currentText(), QStringLiteral("JARDINS"));

        // the next try, the database willing, saves what stayed typed
        FalhaForcada::retira(db(), motor(), "EnderecoEntrega", evento);
        d->BtnMdSalvar->click();
        EXPECT_EQ(mensagens->ultimoTexto(), QStringLiteral("Endereço de entrega salvo com sucesso!"));
        // Sections 0 to 1 are the first two fields, street and number, enough to tell the new
        // address from AV BEIRA MAR.
        EXPECT_EQ(gravado(50).section(u'|', 0, 1), QStringLiteral("RUA DO SOL|12"));
    }
}

// Another workstation saved the customer's address after this dialog found
// none: the save updates that one row instead of adding a second.
TEST_F(BdFrmEnderecoEntrega, OutraEstacaoGravouDepoisDeAberto)
{
    auto d = abre(50);
    EXPECT_TRUE(d->EdtEndereco->text().isEmpty());
    // Written through a second connection and after the dialog was opened, so what the dialog
    // loaded is already out of date. A save that trusted it would insert a second row.
    guardaEndereco(outraConexao(QStringLiteral("outraEstacao")), "AV BEIRA MAR", "1500", "CENTRO", 5);
    preenche(d.get());
    d->BtnMdSalvar->click();
    EXPECT_EQ(mensagens->ultimoTexto(), QStringLiteral("Endereço de entrega salvo com sucesso!"));
    EXPECT_EQ(enderecosGravados(), 1);
    EXPECT_EQ(gravado(50).section(u'|', 0, 1), QStringLiteral("RUA DO SOL|12"));
}

// An order without a registered customer gets the address back as typed,
// unchecked, and nothing is written.
TEST_F(BdFrmEnderecoEntrega, SemClienteSoDevolve)
{
    // Zero and a negative code both count as no registered customer.
    for (int codigo : {0, -1}) {
        SCOPED_TRACE(codigo);
        auto vazio = abre(codigo);
        vazio->BtnMdSalvar->click();
        EXPECT_EQ(vazio->result(), QDialog::Accepted);
        ASSERT_TRUE(vazio->enderecoInformado.has_value());
        EXPECT_EQ(vazio->enderecoInformado->taxaEntrega, Moeda());
        EXPECT_EQ(vazio->enderecoInformado->cdBairro, 0);
        EXPECT_EQ(vazio->enderecoInformado->cdMunicipio, 0);
        EXPECT_TRUE(vazio->enderecoInformado->nmLogradouro.isEmpty());
        // An untouched postal code must come back empty, without the separators the field
        // displays.
        EXPECT_TRUE(vazio->enderecoInformado->dsCep.isEmpty());
    }
    auto d = abre(0);
    preenche(d.get());
    d->EdtNumero->clear();  // no check either
    d->BtnMdSalvar->click();
    ASSERT_TRUE(d->enderecoInformado.has_value());
    EXPECT_EQ(d->enderecoInformado->nmLogradouro, QStringLiteral("RUA DO SOL"));
    // Skipping the check and the write does not skip the fee: JARDINS still brings 4,50.
    EXPECT_EQ(d->enderecoInformado->taxaEntrega, Moeda::deTexto(QStringLiteral("4,50")));
    EXPECT_TRUE(mensagens->exibidas.isEmpty());
    EXPECT_EQ(enderecosGravados(), 0);
}

// Through the search registry, as the order window opens it: "Sai&r" hands
// nothing back, a save hands the address.
TEST_F(BdFrmEnderecoEntrega, PeloRegistroSairNaoDevolveNada)
{
    guardaEndereco(db(), "AV BEIRA MAR", "1500", "CENTRO", 5);
    // Has to run before the lookup below, which finds the opener by its name.
    RegistraPedidos();
    const auto abreRegistrada =
        RegistroBuscas::abridor<std::optional<TEndereco>(int)>(QStringLiteral("EnderecoEntrega"));
    ASSERT_TRUE(abreRegistrada);
    int aberto = 0;
    bool salvar = false;
    // Answers in place of the attendant whenever a dialog is run. It captures salvar and aberto by
    // reference, so changing salvar later changes the button clicked without installing it again.
    Dialogos::instalaRespondedor([&](QDialog* dlg) {
        auto* d = qobject_cast<TFrmEnderecoEntrega*>(dlg);
        EXPECT_TRUE(d);
        // ASSERT_TRUE returns no value and can't be used in a lambda that returns int, hence the
        // return by hand. The cast keeps both returns of the same type.
        if (!d) return int(QDialog::Rejected);
        aberto = d->cdPessoaEndereco;
        d->show();
        EXPECT_EQ(d->EdtEndereco->text(), QStringLiteral("AV BEIRA MAR"));
        (salvar ? d->BtnMdSalvar : d->BtnMdSair)->click();
        return d->result();
    });
    EXPECT_FALSE(abreRegistrada(50).has_value());
    EXPECT_EQ(aberto, 50);
    EXPECT_TRUE(mensagens->exibidas.isEmpty());

    salvar = true;
    const std::optional<TEndereco> salvo = abreRegistrada(50);
    ASSERT_TRUE(salvo.has_value());
    EXPECT_EQ(salvo->nmLogradouro, QStringLiteral("AV BEIRA MAR"));
    // The address on file is saved unchanged, so the fee is the 3 of CENTRO, code 5, not the 4,50
    // of JARDINS.
    EXPECT_EQ(salvo->taxaEntrega, Moeda::inteiro(3));
}

}  // namespace
