// The counter's and the table's customer in the order window: the phone and
// code fields, the counter's quick registration inside its caller's
// transaction, and the table customer's code.
#include "ClientesPedidoBanco.h"
#include "domain/FrmBuscaCliente.h"
#include "domain/FrmBuscaPessoa.h"
#include "fixtures/Respostas.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

class BdFrmPedidosClienteBalcao : public ClientesPedidoBanco {
protected:
    // The window in counter mode.
    TFrmPedidos* balcao()
    {
        TFrmPedidos* j = janela();
        if (!j) return nullptr;
        j->RgOpcao->botao(TFrmPedidos::OpcaoBalcao)->click();
        QCoreApplication::processEvents();
        return j;
    }
    // The window in table mode with a table chosen, so that its customer
    // fields take the focus.
    TFrmPedidos* mesa()
    {
        TFrmPedidos* j = janela();
        if (!j) return nullptr;
        j->RgOpcao->botao(TFrmPedidos::OpcaoMesa)->click();
        QCoreApplication::processEvents();
        return j;
    }
};

TEST_F(BdFrmPedidosClienteBalcao, TelefoneDoBalcaoTrazCodigoNomeECpf)
{
    cliente({.cd = 50, .nome = "ANA", .telefone = "9912-3456", .documento = "11122233344"});
    TFrmPedidos* j = balcao();
    ASSERT_TRUE(j);
    entraEm(j->EdtTelefoneBalcao);
    QTest::keyClicks(j->EdtTelefoneBalcao, QStringLiteral("99123456"));
    entraEm(j->EdtNomeSolicitante);
    EXPECT_EQ(j->EdtCdClienteBalcao->text(), QStringLiteral("50"));
    EXPECT_EQ(j->EdtNomeSolicitante->text(), QStringLiteral("ANA"));
    EXPECT_EQ(j->EdtCPFCNPJ->text(), QStringLiteral("11122233344"));

    // a phone nobody has empties the three
    entraEm(j->EdtTelefoneBalcao);
    j->EdtTelefoneBalcao->setText(QStringLiteral("5555-0000"));
    entraEm(j->EdtNomeSolicitante);
    for (QLineEdit* e : {j->EdtCdClienteBalcao, j->EdtNomeSolicitante, j->EdtCPFCNPJ})
        EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
}

// Enter on a phone some person has opens the person search; its pick fills
// the customer and the focus stays on its code (the Tab of the Enter does
// not reach the search window).
TEST_F(BdFrmPedidosClienteBalcao, EnterNoTelefoneDoBalcaoAbreABusca)
{
    cliente({.cd = 50, .nome = "ANA", .telefone = "9912-3456", .documento = "11122233344"});
    TFrmPedidos* j = balcao();
    ASSERT_TRUE(j);
    respondeBusca(true);
    entraEm(j->EdtTelefoneBalcao);
    QTest::keyClicks(j->EdtTelefoneBalcao, QStringLiteral("9912-3456"));
    QTest::keyClick(j->EdtTelefoneBalcao, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(buscasAbertas, 1);
    EXPECT_EQ(filtroBusca, QStringLiteral("9912-3456"));
    voltaAoFrame();
    EXPECT_EQ(QApplication::focusWidget(), j->EdtCdClienteBalcao);
    EXPECT_EQ(j->EdtCdClienteBalcao->text(), QStringLiteral("50"));
    EXPECT_EQ(j->EdtNomeSolicitante->text(), QStringLiteral("ANA"));
    EXPECT_EQ(j->EdtCPFCNPJ->text(), QStringLiteral("11122233344"));

    // a phone nobody has opens nothing; the Enter moves on
    entraEm(j->EdtTelefoneBalcao);
    j->EdtTelefoneBalcao->setText(QStringLiteral("5555-0000"));
    QTest::keyClick(j->EdtTelefoneBalcao, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(buscasAbertas, 1);
    EXPECT_TRUE(j->EdtCdClienteBalcao->text().isEmpty());
}

TEST_F(BdFrmPedidosClienteBalcao, CodigoDoBalcaoComEnterEComAsterisco)
{
    cliente({.cd = 50, .nome = "PADARIA", .telefone = nullptr, .existir = "J", .documento = "12345678000190"});
    cliente({.cd = 60, .nome = "FUNCIONARIO", .telefone = nullptr, .ser = "U"});
    TFrmPedidos* j = balcao();
    ASSERT_TRUE(j);
    entraEm(j->EdtCdClienteBalcao);
    QTest::keyClicks(j->EdtCdClienteBalcao, QStringLiteral("50"));
    QTest::keyClick(j->EdtCdClienteBalcao, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(j->EdtCdClienteBalcao->text(), QStringLiteral("50"));
    EXPECT_EQ(j->EdtNomeSolicitante->text(), QStringLiteral("PADARIA"));
    EXPECT_EQ(j->EdtCPFCNPJ->text(), QStringLiteral("12345678000190"));

    // a code that names nobody shows -1
    entraEm(j->EdtCdClienteBalcao);
    j->EdtCdClienteBalcao->setText(QStringLiteral("77"));
    QTest::keyClick(j->EdtCdClienteBalcao, Qt::Key_Return);
    EXPECT_EQ(j->EdtCdClienteBalcao->text(), QStringLiteral("-1"));
    EXPECT_TRUE(j->EdtNomeSolicitante->text().isEmpty());

    // "*" is swallowed and opens the search of customers only
    Dialogos::instalaRespondedor([&](QDialog* dlg) {
        auto* d = dynamic_cast<TFormBuscaPessoa*>(dlg);
        if (!d) return int(QDialog::Rejected);
        d->show();
        EXPECT_EQ(d->filtros().tipos, TTiposPessoas{tpCliente});
        ++buscasAbertas;
        QTest::keyClick(d->EdtConsulta, Qt::Key_Return);
        return d->result();
    });
    entraEm(j->EdtCdClienteBalcao);
    j->EdtCdClienteBalcao->clear();
    QTest::keyClick(j->EdtCdClienteBalcao, Qt::Key_Asterisk);
    EXPECT_EQ(buscasAbertas, 1);
    EXPECT_EQ(j->EdtCdClienteBalcao->text(), QStringLiteral("50"));
    EXPECT_EQ(j->EdtCPFCNPJ->text(), QStringLiteral("12345678000190"));
}

// Inside the caller's transaction: a new customer (code 0, or a code that
// names nobody) with the counter's phone as the company's contact; a stored
// one keeps its phones and address.
TEST_F(BdFrmPedidosClienteBalcao, CadastroDoBalcaoNaTransacaoDoChamador)
{
    relogioDaEstacaoEm(QDateTime(QDate(2025, 4, 7), QTime(9, 0)));
    cliente({.cd = 50, .nome = "ANA", .telefone = "9912-3456", .documento = "11122233344"});
    TFrmPedidos* j = balcao();
    ASSERT_TRUE(j);
    j->EdtTelefoneBalcao->setText(QStringLiteral("3232-1010"));
    j->EdtNomeSolicitante->setText(QStringLiteral("MERCADO BOM"));
    j->EdtCPFCNPJ->setText(QStringLiteral("12345678000190"));
    for (int codigo : {0, -1, 77}) {
        SCOPED_TRACE(codigo);
        Transacao t(db());
        EXPECT_EQ(j->SalvaClienteBalcao(codigo), 51);
        // the caller decides: undone here, so the next takes the same code
    }
    {
        Transacao t(db());
        EXPECT_EQ(j->SalvaClienteBalcao(0), 51);
        t.commit();
    }
    EXPECT_EQ(coluna("SELECT Existir || '|' || Ser || '|' || COALESCE(dsMemo, 'NULL') FROM Pessoa WHERE cdPessoa = :cd",
                     51),
              QStringLiteral("J|C|NULL"));
    EXPECT_EQ(coluna("SELECT CGC || '|' || nmRazao || '|' || dsTelefContato FROM P_Juridica WHERE cdPessoa = :cd", 51),
              QStringLiteral("12345678000190|MERCADO BOM|3232-1010"));
    EXPECT_EQ(coluna("SELECT nmTelefone FROM Telefone WHERE cdPessoa = :cd", 51), QStringLiteral("3232-1010"));
    // an empty address in the store's city
    EXPECT_EQ(coluna("SELECT nmLogradouro || '|' || nrNumero || '|' || dsBairro || '|' || dsCep || '|' || "
                     "COALESCE(CAST(cdBairro AS VARCHAR(5)), 'NULL') || '|' || COALESCE(cdMunicipio, 'NULL') || '|' || "
                     "dsCidade || '|' || dsUf FROM Endereco WHERE cdPessoa = :cd",
                     51),
              QStringLiteral("||||NULL|NULL|SÃO PAULO|SP"));

    // ANA, stored: her name, stamp and CPF; no phone, no address change
    j->EdtNomeSolicitante->setText(QStringLiteral("ANA MARIA"));
    j->EdtCPFCNPJ->setText(QStringLiteral("99988877766"));
    {
        Transacao t(db());
        EXPECT_EQ(j->SalvaClienteBalcao(50), 50);
        t.commit();
    }
    EXPECT_EQ(coluna("SELECT nmPessoa || '|' || dsUsuario FROM Pessoa WHERE cdPessoa = :cd", 50),
              QStringLiteral("ANA MARIA|1 MARIA"));
    EXPECT_EQ(coluna("SELECT dsCpf || '|' || CAST(dtNascimento AS VARCHAR(10)) FROM P_Fisica WHERE cdPessoa = :cd", 50),
              QStringLiteral("99988877766|1985-06-15"));
    EXPECT_EQ(coluna("SELECT COUNT(*) || '|' || MAX(nmTelefone) FROM Telefone WHERE cdPessoa = :cd", 50),
              QStringLiteral("1|9912-3456"));
    EXPECT_EQ(coluna("SELECT nmLogradouro || '|' || cdPessoa_1 FROM Endereco E JOIN Cliente C ON C.cdPessoa = "
                     "E.cdPessoa WHERE E.cdPessoa = :cd",
                     50),
              QStringLiteral("RUA DAS FLORES|900"));
}

// The counter's registration raises the database's message unchanged, and
// its caller's transaction undoes it whole.
TEST_F(BdFrmPedidosClienteBalcao, FalhaNoCadastroDoBalcaoVaiAoChamador)
{
    TFrmPedidos* j = balcao();
    ASSERT_TRUE(j);
    j->EdtNomeSolicitante->setText(QStringLiteral("MERCADO BOM"));
    // 15 digits are taken for a CPF, one of 11 digits at most
    j->EdtCPFCNPJ->setText(QStringLiteral("123456789012345"));
    QString texto;
    try {
        Transacao t(db());
        j->SalvaClienteBalcao(0);
        t.commit();
    } catch (const ErroBanco& e) {
        texto = e.texto();
    }
    EXPECT_EQ(texto, QStringLiteral("O texto do campo dsCpf da tabela P_Fisica passa do tamanho máximo de 11 caracteres."));
    for (const char* tabela : {"Pessoa", "Cliente", "P_Fisica"})
        EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(tabela))).toInt(), 0)
            << tabela;
}

TEST_F(BdFrmPedidosClienteBalcao, CodigoDoClienteDaMesa)
{
    cliente({.cd = 50, .nome = "ANA", .telefone = nullptr});
    sql("UPDATE Pessoa SET dsAtivo = 'N' WHERE cdPessoa = 50");
    cliente({.cd = 51, .nome = "BIA", .telefone = nullptr});
    TFrmPedidos* j = mesa();
    ASSERT_TRUE(j);

    // an inactive customer is shown all the same
    entraEm(j->EdtCdCliente);
    QTest::keyClicks(j->EdtCdCliente, QStringLiteral("5x0"));
    EXPECT_EQ(j->EdtCdCliente->text(), QStringLiteral("50"));
    entraEm(j->EdtCdMesa);
    ASSERT_TRUE(j->clienteMesa);
    EXPECT_EQ(j->clienteMesa->codigo, 50);
    EXPECT_EQ(j->EdtNomeCliente->currentText(), QStringLiteral("ANA"));

    // a code of nobody leaves no customer and no name
    j->clienteMesa.reset();
    entraEm(j->EdtCdCliente);
    j->EdtCdCliente->setText(QStringLiteral("999"));
    entraEm(j->EdtCdMesa);
    EXPECT_FALSE(j->clienteMesa);
    EXPECT_TRUE(j->EdtNomeCliente->currentText().isEmpty());

    // "*" empties both and opens the customer search
    Dialogos::instalaRespondedor([&](QDialog* dlg) {
        auto* d = dynamic_cast<TFormBuscaCliente*>(dlg);
        if (!d) return int(QDialog::Rejected);
        d->show();
        ++buscasAbertas;
        EXPECT_TRUE(j->EdtCdCliente->text().isEmpty());
        EXPECT_TRUE(j->EdtNomeCliente->currentText().isEmpty());
        // BIA, the active one
        QTest::keyClick(d->EdtConsulta, Qt::Key_Return);
        return d->result();
    });
    entraEm(j->EdtCdCliente);
    j->EdtCdCliente->setText(QStringLiteral("50"));
    j->EdtNomeCliente->setEditText(QStringLiteral("ANA"));
    QTest::keyClick(j->EdtCdCliente, Qt::Key_Asterisk);
    EXPECT_EQ(buscasAbertas, 1);
    ASSERT_TRUE(j->clienteMesa);
    EXPECT_EQ(j->EdtCdCliente->text(), QString::number(j->clienteMesa->codigo));
    EXPECT_EQ(j->EdtNomeCliente->currentText(), j->clienteMesa->nome);
}

TEST_F(BdFrmPedidosClienteBalcao, CodigoDaMesaIlegivelAvisaELimpa)
{
    TFrmPedidos* j = mesa();
    ASSERT_TRUE(j);
    entraEm(j->EdtCdCliente);
    j->EdtCdCliente->setText(QStringLiteral("50"));
    j->EdtNomeCliente->setEditText(QStringLiteral("ANA"));
    executa(db(), QStringLiteral("ALTER TABLE Cliente RENAME TO ClienteGuardado"));
    RespostasMensagem respostas;
    entraEm(j->EdtCdMesa);
    executa(db(), QStringLiteral("ALTER TABLE ClienteGuardado RENAME TO Cliente"));
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Erro"));
    EXPECT_EQ(respostas.exibidas[0].icone, Mensagem::Icone::Aviso);
    EXPECT_FALSE(respostas.ultimoTexto().isEmpty());
    EXPECT_TRUE(j->EdtCdCliente->text().isEmpty());
    EXPECT_TRUE(j->EdtNomeCliente->currentText().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), j->EdtCdCliente);
}

}  // namespace
