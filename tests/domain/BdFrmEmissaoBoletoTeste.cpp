// The boleto issue window on both engines: the account combo and its
// settings, choosing instalments, issuing as one whole, refusals, a failure
// inside the issue and two workstations issuing at once.
#include "core/ArquivosEstacao.h"
#include "core/DataModulo.h"
#include "domain/FrmEmissaoBoleto.h"
#include "domain/NEGBanco.h"
#include "domain/NEGParcela.h"
#include "fixtures/OutraEstacao.h"
#include "fixtures/PastaPrograma.h"
#include "fixtures/Respostas.h"
#include "platform/Erros.h"
#include "BoletosBanco.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Must match the suite and test name of the other workstation's test below, written as suite.test.
// The DISABLED_ prefix keeps GoogleTest from running that one in an ordinary run.
const QString kEstacaoEmissao = QStringLiteral("DISABLED_EstacaoEmissaoBoleto.Atende");
// Falls between the two due dates: the instalment of 5 April is overdue and that of 20 April is
// still to come. Tomorrow, the window's default due date, is therefore 11 April.
const QDateTime kAgora(QDate(2023, 4, 10), QTime(9, 0));

// The shop every test of the window starts from; the other workstation
// reads the same rows.
ListaParcelas parcelasDaMaria()
{
    // Built in memory with the code of the stored customer. No e-mail is set here, so the address
    // the window shows has to come from the database.
    auto maria = std::make_shared<TPessoa>();
    maria->codigo = 10;
    maria->nome = QStringLiteral("MARIA");
    maria->isPessoaFisica = true;
    maria->setCPF_CNPJ(QStringLiteral("529.982.247-25"));
    maria->endereco = TEndereco(10, QStringLiteral("RUA DAS FLORES"), QString(), QStringLiteral("01310100"),
                                QStringLiteral("CENTRO"), QStringLiteral("SAO PAULO"), 0, QStringLiteral("10"), 0, 0,
                                QStringLiteral("SP"));
    return TNegParcela::getParcelas(maria, QDate(2023, 4, 1), QDate(2023, 4, 30), TTipoParcela::tpReceber, {}, {});
}

// Chooses the instalment of that row as a double click does.
void duploClique(TFormEmissaoBoleto& j, int linha)
{
    // Makes the cell current first, as a real double click would, then emits the signal directly.
    // Row 0 is the first instalment, because the header is not counted.
    j.SGConsulta->setCurrentCell(linha, 1);
    j.SGConsulta->cellDoubleClicked(linha, 1);
}

// Each test gets two accounts, one customer and two open instalments of 100,00 and 50,50. Settings
// that the window reads while opening must be written before janela() is called.
class BdFrmEmissaoBoleto : public BoletosBanco {
protected:
    void SetUp() override
    {
        BoletosBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Without this folder the window opens with a warning, which would break the tests that
        // expect no message.
        QDir(m_pasta.caminho()).mkpath(QStringLiteral("Imagens"));
        relogioDaEstacaoEm(kAgora);
        sql("INSERT INTO Configuracao (cdConfiguracao, dsRazaoSocial, dsCGC) VALUES (1, 'PIZZARIA', '12345678000195')");
        // The last argument is the number the next boleto will draw, so the first issue uses 100
        // and leaves 101. The second account is one the window refuses to issue for.
        conta(237, "51234-0", "12345", 100);
        conta(341, "1111", "0001", 1, false, QStringLiteral("ITAU COM REGISTRO"));
        cliente(10, QStringLiteral("MARIA"));
        sql("UPDATE Pessoa SET dsEmailNFe = 'maria@exemplo.com.br' WHERE cdPessoa = 10");
        lancto("000001", 10);
        parcela("000001", 10, 1, "D1", QDate(2023, 4, 5), "100,00");
        parcela("000001", 10, 2, "D2", QDate(2023, 4, 20), "50,50");
        // Answers 0 to any dialog opened during the issue, so that none blocks the test waiting
        // for a user.
        Dialogos::instalaRespondedor([](QDialog*) { return 0; });
    }
    void TearDown() override
    {
        Dialogos::removeRespondedor();
        BoletosBanco::TearDown();
    }
    // Stores the combo position this workstation remembers. Without it the first account is taken,
    // which the issuing tests rely on.
    void indice(const QString& valor)
    {
        GravaIni(QStringLiteral("BANCOPADRAO"), QStringLiteral("INDICE"), valor, ArquivosEstacao::arquivoCorvane());
    }
    // The caller owns the window. The 5 is the user code that the event log is later checked for.
    std::unique_ptr<TFormEmissaoBoleto> janela()
    {
        auto j = std::make_unique<TFormEmissaoBoleto>(nullptr, parcelasDaMaria(), QStringLiteral("5"));
        j->show();
        return j;
    }
    int boletos() { return contagem("SELECT COUNT(*) FROM Boleto"); }

    PastaPrograma m_pasta;
    // Lives as long as the fixture, so messages given while the window is still opening are
    // captured too.
    RespostasMensagem m_respostas;
};

TEST_F(BdFrmEmissaoBoleto, AberturaComContaDaEstacaoEParcelas)
{
    indice("0");
    GravaIni(QStringLiteral("BANCOPADRAO"), QStringLiteral("GERAR_ARQUIVO_REMESSA"), QStringLiteral("1"),
             ArquivosEstacao::arquivoCorvane());
    auto j = janela();
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Emissão de boleto bancário"));
    EXPECT_EQ(j->CBXBanco->count(), 2);
    // The last character of account 51234-0 gets a field of its own, and the dash stays with the
    // rest.
    EXPECT_EQ(j->CBXBanco->currentText(), QStringLiteral("BANCO TESTE | 237 | 1234 | 51234- | 0"));
    EXPECT_EQ(j->bancoEscolhido().numeroBanco, QStringLiteral("237"));
    EXPECT_TRUE(j->CbxGeraArquivoRemessa->isChecked());
    EXPECT_EQ(j->SGConsulta->columnCount(), 14);
    EXPECT_TRUE(j->SGConsulta->isColumnHidden(13));
    // Two instalments plus the blank row that closes the list.
    EXPECT_EQ(j->SGConsulta->rowCount(), 3);
    EXPECT_EQ(j->SGConsulta->item(0, 0)->text(), QStringLiteral("N"));
    EXPECT_EQ(j->SGConsulta->item(1, 7)->text(), QStringLiteral("50,50"));
    EXPECT_EQ(j->SGConsulta->item(1, 13)->text(), QStringLiteral("2"));
    EXPECT_EQ(j->edtEmail->text(), QStringLiteral("maria@exemplo.com.br"));
    EXPECT_EQ(j->DtDocumento->date(), QDate(2023, 4, 10));
    EXPECT_EQ(j->DtVencimento->date(), QDate(2023, 4, 11));
    EXPECT_TRUE(m_respostas.exibidas.isEmpty());

    // leaving the combo keeps the choice for the next opening
    j->CbxGeraArquivoRemessa->setChecked(false);
    // Called directly in place of the focus leaving the combo. It saves both the account position
    // and the remittance choice.
    j->CBXBancoExit();
    EXPECT_EQ(LeIni(QStringLiteral("BANCOPADRAO"), QStringLiteral("GERAR_ARQUIVO_REMESSA"), {}), QStringLiteral("0"));
    EXPECT_EQ(LeIni(QStringLiteral("BANCOPADRAO"), QStringLiteral("INDICE"), {}), QStringLiteral("0"));
}

TEST_F(BdFrmEmissaoBoleto, SemAPastaDeImagensAvisa)
{
    // SetUp created the folder, so it is removed before the window opens and looks for it.
    QDir(m_pasta.arquivo(QStringLiteral("Imagens"))).removeRecursively();
    GravaIni(QStringLiteral("BOLETO"), QStringLiteral("TELEFONE_SUPORTE"), QStringLiteral("(11) 4000-0000"),
             ArquivosEstacao::arquivoCorvane());
    auto j = janela();
    ASSERT_EQ(m_respostas.exibidas.size(), 1);
    EXPECT_EQ(m_respostas.ultimoTitulo(), QStringLiteral("Aviso"));
    EXPECT_TRUE(m_respostas.ultimoTexto().startsWith(
        QStringLiteral("Pasta com as imagens necessárias para a impressão do boleto não encontrada.")));
    EXPECT_TRUE(m_respostas.ultimoTexto().contains(QStringLiteral("(11) 4000-0000")));
}

TEST_F(BdFrmEmissaoBoleto, IndiceAlemDaListaNaoEscolheContaENadaEmite)
{
    // Only positions 0 and 1 exist. A remembered position past the end selects nothing instead of
    // falling back to the first account.
    indice("5");
    auto j = janela();
    EXPECT_EQ(j->CBXBanco->currentIndex(), -1);
    EXPECT_TRUE(j->bancoEscolhido().numeroBanco.isEmpty());
    // An instalment is chosen so that the missing bank is the one reason left to refuse.
    duploClique(*j, 0);
    j->btnImprimir->click();
    EXPECT_EQ(m_respostas.ultimoTexto(), QStringLiteral("Selecione um banco!"));
    EXPECT_EQ(m_respostas.ultimoTitulo(), QStringLiteral("Erro"));
    EXPECT_EQ(boletos(), 0);
    // The refusal comes before a number is drawn, so the counter has not moved.
    EXPECT_EQ(nossoNumero(237, "51234-0"), 100);
    EXPECT_TRUE(j->btnImprimir->isEnabled());
}

TEST_F(BdFrmEmissaoBoleto, ContaComRegistroRecusada)
{
    indice("0");
    auto j = janela();
    j->CBXBanco->setCurrentIndex(1);
    // The handler is called by hand after the index is set. Refusing clears the combo as well as
    // the account, so the rejected one cannot be used by mistake.
    j->CBXBancoChange();
    EXPECT_EQ(m_respostas.ultimoTexto(), QStringLiteral("Não é possível gerar boletos com registro para esse banco!"));
    EXPECT_EQ(m_respostas.ultimoTitulo(), QStringLiteral("Atenção"));
    EXPECT_EQ(j->CBXBanco->currentIndex(), -1);
    EXPECT_TRUE(j->CBXBanco->currentText().isEmpty());
    EXPECT_TRUE(j->bancoEscolhido().numeroBanco.isEmpty());
}

TEST_F(BdFrmEmissaoBoleto, DuploCliqueSomaEscolheEDesfaz)
{
    auto j = janela();
    duploClique(*j, 0);
    duploClique(*j, 1);
    // 100,00 + 50,50 = 150,50. The document and due date come from the instalment chosen last.
    EXPECT_EQ(j->edtValor->text(), QStringLiteral("150,50"));
    EXPECT_EQ(j->edtNumDoc->text(), QStringLiteral("D2"));
    EXPECT_EQ(j->EdtNumLancamento->text(), QStringLiteral("000001"));
    EXPECT_EQ(j->DtVencimento->date(), QDate(2023, 4, 20));
    EXPECT_EQ(j->Lblqtdnrdoc->text(), QStringLiteral("Selecionados--> 2"));
    EXPECT_EQ(j->SGConsulta->item(1, 0)->text(), QStringLiteral("S"));
    // A second double click on a chosen row takes it out again: 150,50 - 50,50 = 100,00. The due
    // date goes back to the remaining instalment's, but 5 April has passed, so tomorrow is used.
    duploClique(*j, 1);
    EXPECT_EQ(j->edtValor->text(), QStringLiteral("100,00"));
    EXPECT_EQ(j->Lblqtdnrdoc->text(), QStringLiteral("Selecionados--> 1"));
    EXPECT_EQ(j->DtVencimento->date(), QDate(2023, 4, 11));  // tomorrow, past the first one's
    duploClique(*j, 2);  // the blank row closing the list
    EXPECT_EQ(j->edtValor->text(), QStringLiteral("100,00"));
}

TEST_F(BdFrmEmissaoBoleto, SemParcelaEscolhidaNadaEmite)
{
    auto j = janela();
    // The first account is already selected by default, so the check that fails is the one on
    // instalments.
    j->btnImprimir->click();
    EXPECT_EQ(m_respostas.ultimoTexto(), QStringLiteral("Selecione uma parcela para impressão do boleto"));
    EXPECT_EQ(m_respostas.ultimoTitulo(), QStringLiteral("Aviso"));
    EXPECT_EQ(boletos(), 0);
}

TEST_F(BdFrmEmissaoBoleto, EmissaoGravaTudoERecomeca)
{
    // Has to be set before the window opens, which is when the remittance box takes its state.
    GravaIni(QStringLiteral("BANCOPADRAO"), QStringLiteral("GERAR_ARQUIVO_REMESSA"), QStringLiteral("1"),
             ArquivosEstacao::arquivoCorvane());
    auto j = janela();
    duploClique(*j, 0);
    duploClique(*j, 1);
    j->rgLayoutItens->button(1)->setChecked(true);
    j->btnImprimir->click();

    Consulta q(db());
    q.sql("SELECT NumBoleto, Valor, dtVencimento, docsSelecionados, gerouArquivoRemessa, cdPessoa FROM Boleto").exec();
    ASSERT_TRUE(q.next());
    // The drawn number 100 is padded to eleven digits, 00000000100, and a further digit, 7, is
    // appended. The instalments below keep the eleven digits without it.
    EXPECT_EQ(q.texto("NumBoleto"), QStringLiteral("000000001007"));
    EXPECT_EQ(q.moeda("Valor"), Moeda::deTexto("150,50"));
    EXPECT_EQ(q.data("dtVencimento"), QDate(2023, 4, 20));
    EXPECT_EQ(q.texto("docsSelecionados"), QStringLiteral("D1, D2"));
    EXPECT_TRUE(q.bit("gerouArquivoRemessa"));
    EXPECT_EQ(q.inteiro("cdPessoa"), 10);
    // Two instalments chosen together give a single boleto with their sum and both document
    // numbers.
    EXPECT_FALSE(q.next());
    EXPECT_EQ(nossoNumero(237, "51234-0"), 101);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM Parcela WHERE dsBoleto = '00000000100'"), 2);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM LogEventos WHERE cdOpcao = '14' AND cdUsuario = 5"), 1);
    EXPECT_TRUE(QFile::exists(QDir(m_pasta.raiz()).filePath(QStringLiteral("Boletos/PDF/04-2023/MARIA 000000001007.pdf"))));
    EXPECT_TRUE(QFile::exists(QDir(m_pasta.raiz()).filePath(QStringLiteral("Boletos/Remessa/Banco-237/1.rem"))));
    // The first remittance of this account takes sequence 1, which is also the name of its file.
    EXPECT_EQ(TNEGBanco::GetSequencialRemessa("237", "51234-0"), 1);
    // the mail could not go (no sender configured): said, and the issue stands
    EXPECT_TRUE(std::any_of(m_respostas.exibidas.begin(), m_respostas.exibidas.end(), [](const Mensagem::Exibida& m) {
        return m.titulo == u"Atenção" && m.texto.startsWith(QStringLiteral("Não foi possível enviar o e-mail do boleto.\n"));
    }));

    // After a successful issue the choices are cleared, while the account stays selected for the
    // next one.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(j->SGConsulta->item(i, 0)->text(), QStringLiteral("N"));
    EXPECT_EQ(j->edtValor->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(j->edtNumDoc->text().isEmpty());
    EXPECT_TRUE(j->btnImprimir->isEnabled());
    EXPECT_EQ(j->bancoEscolhido().numeroBanco, QStringLiteral("237"));
}

// A failure at the last write leaves nothing of the issue, and the number
// is drawn again by the next one.
TEST_F(BdFrmEmissaoBoleto, FalhaNaAtualizacaoDaParcelaDesfazTudo)
{
    auto j = janela();
    j->cbxEnviarEmail->setChecked(false);
    duploClique(*j, 0);
    // Hiding the column makes the final update fail after the boleto was stored and the number
    // drawn. This is done once the window has loaded its instalments. The name is restored before
    // the checks, as the second attempt needs it.
    executa(db(), QStringLiteral("ALTER TABLE Parcela RENAME COLUMN dsBoleto TO dsBoletoFora"));
    j->btnImprimir->click();
    executa(db(), QStringLiteral("ALTER TABLE Parcela RENAME COLUMN dsBoletoFora TO dsBoleto"));
    EXPECT_EQ(m_respostas.ultimoTitulo(), QStringLiteral("Erro"));
    EXPECT_TRUE(m_respostas.ultimoTexto().startsWith(QStringLiteral("Erro ao atualizar nosso número da parcela. \n")));
    EXPECT_EQ(boletos(), 0);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM LogEventos"), 0);
    // The counter is back at 100 along with the boleto and the log entry, so the whole issue
    // shares one transaction.
    EXPECT_EQ(nossoNumero(237, "51234-0"), 100);
    EXPECT_TRUE(j->btnImprimir->isEnabled());
    EXPECT_EQ(j->edtValor->text(), QStringLiteral("100,00"));  // what was chosen stays

    // The instalment is still chosen, so pressing the button again is enough, and the new boleto
    // gets 100 once more.
    j->btnImprimir->click();
    EXPECT_EQ(escalar("SELECT NumBoleto FROM Boleto").toString(), QStringLiteral("000000001007"));
}

// The other workstation: its own issue window choosing the first instalment
// and issuing at each line; answers the our-number it stored.
TEST(DISABLED_EstacaoEmissaoBoleto, Atende)
{
    // Served by a separate process that does not use the fixture, hence its own message recorder
    // and dialog responder. The text of the request is ignored: each one triggers an issue.
    OutraEstacao::atende([](const QString&) -> QString {
        RespostasMensagem respostas;
        Dialogos::instalaRespondedor([](QDialog*) { return 0; });
        TFormEmissaoBoleto j(nullptr, parcelasDaMaria(), QStringLiteral("2"));
        j.cbxEnviarEmail->setChecked(false);
        duploClique(j, 0);
        j.btnImprimir->click();
        Dialogos::removeRespondedor();
        // An error box would otherwise go unnoticed. Throwing turns it into a failed answer
        // instead of returning an older boleto's number.
        for (const auto& m : respostas.exibidas)
            if (m.titulo == u"Erro") throw Erro(m.texto);
        return Consulta(DModulo->Conexao)
            .sql(QStringLiteral("SELECT NumBoleto FROM Boleto WHERE cdBoleto = (SELECT MAX(cdBoleto) FROM Boleto)"))
            .execEscalar()
            .toString();
    });
}

TEST_F(BdFrmEmissaoBoleto, DuasEstacoesEmitindoNaMesmaContaTemNumerosDiferentes)
{
    OutraEstacao outra(kEstacaoEmissao, descricao());
    ASSERT_TRUE(outra.pronta());
    auto j = janela();
    j->cbxEnviarEmail->setChecked(false);
    // The other workstation takes the first instalment and this one the second, so the two compete
    // for the account's number and not for an instalment.
    duploClique(*j, 1);
    {
        // this workstation in the middle of its issue, its number drawn
        Transacao t(db());
        // Drawing inside an open transaction holds the account's counter, which makes the other
        // workstation wait.
        EXPECT_EQ(TNEGBanco::TomaNossoNumero("237", "51234-0"), QStringLiteral("100"));
        outra.pede(QStringLiteral("E"));
        // No answer within 700 ms is the expected result here. An answer would mean both had been
        // able to draw at once.
        EXPECT_FALSE(outra.resposta(700)) << "a outra estação não esperou";
        // Gives 100 back and frees the other workstation, which then draws it and answers
        // 000000001007.
        t.rollback();
    }
    const std::optional<QString> dela = outra.resposta();
    ASSERT_TRUE(dela);
    EXPECT_EQ(*dela, QStringLiteral("OK 000000001007"));
    // Runs after the other issue is finished, so it draws 101. That becomes 00000000101 plus a
    // final 5, and the counter ends at 102.
    j->btnImprimir->click();
    EXPECT_EQ(escalar("SELECT NumBoleto FROM Boleto WHERE cdBoleto = 2").toString(), QStringLiteral("000000001015"));
    EXPECT_EQ(nossoNumero(237, "51234-0"), 102);
}

}  // namespace
