/*
 * Drives the prize dialog against a real database: the fixture stores two customers, their sales
 * and two prizes, and a test opens the dialog for one customer, sends keys or clicks and checks
 * what was chosen. The dialog writes its answer through a reference to the fixture's escolhido, so
 * that pointer has to outlive it. Null there means no prize was taken. The last test goes through
 * the static opener instead, where an installed responder plays the user while the modal window is
 * up.
 */
#include "FidelidadeBanco.h"

#include "core/ArquivosEstacao.h"
#include "domain/FrmConsultaPremios.h"
#include "fixtures/PastaPrograma.h"
#include "fixtures/Respostas.h"
#include "platform/FiltroMensagens.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest/QTest>

namespace {

// Ana (12345678909) has 50 points on 31/03/2025; Beto has 5, too few for
// any prize. The shop's tax number is 12.345.678/0001-95.
class BdFrmConsultaPremios : public FidelidadeBanco {
protected:
    void SetUp() override
    {
        agora = QDateTime(QDate(2025, 3, 31), QTime(14, 0));
        FidelidadeBanco::SetUp();
        // A fatal failure or skip in the base SetUp returns from that function alone, so it is
        // checked again here before touching the database.
        if (IsSkipped() || HasFatalFailure()) return;
        sql("INSERT INTO Configuracao (cdConfiguracao, dsCGC) VALUES (1, '12.345.678/0001-95')");
        tipoPremio(1, "R$");
        produtoFidelidade(7, "PIZZA CALABRESA", "12.90", false);
        // With a factor of 1.0000 a sale of 50.00 gives Ana 50 points and one of 5.00 gives Beto
        // 5. Prize 2 asks for 50, exactly Ana's balance, so both prizes reach her list and the
        // limit is inclusive.
        fator(1, "1.0000", 60);
        cliente(30, "ANA", "12345678909", 1, QDate(2025, 3, 1));
        vendaSimples("000701", 30, QDate(2025, 3, 20), "50.00");
        cliente(31, "BETO", "11144477735", 1, QDate(2025, 3, 1));
        vendaSimples("000702", 31, QDate(2025, 3, 20), "5.00");
        premio(1, 1, "PIZZA GRANDE", 10, 7, "5.00", QDate(2025, 1, 1), QDate(2025, 12, 31));
        premio(2, 1, "REFRIGERANTE", 50, {}, "8.00", QDate(2025, 1, 1), QDate(2025, 12, 31));
    }
    void TearDown() override
    {
        // Goes before the base teardown so the dialog never outlives the fixture's database. If it
        // is already gone the QPointer is null and the delete does nothing.
        delete dialogo.data();
        FidelidadeBanco::TearDown();
    }
    // An ASSERT here returns from this helper but does not end the calling test. The window has to
    // be active before the grid takes the focus, or the keys sent later would not meet the focused
    // grid they rely on.
    void abre(int cdCliente)
    {
        const auto c = carrega(cdCliente);
        ASSERT_TRUE(c);
        dialogo = new TFormConsultaPremios(nullptr, *c, escolhido);
        dialogo->show();
        QApplication::setActiveWindow(dialogo);
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialogo));
        dialogo->SgDados->setFocus();
    }
    // Deleted and merely hidden both count as closed, so tests do not depend on when the dialog is
    // freed.
    bool fechado() const { return !dialogo || !dialogo->isVisible(); }
    // Takes tax numbers as digits separated by commas. Call it before pressing F2.
    void confirmaPara(const QString& cnpjs)
    {
        GravaIni("Fidelidade", "CnpjConfirmaPremio", cnpjs, pasta.arquivo("Corvane.ini"));
    }

    PastaPrograma pasta;
    std::unique_ptr<TPremio> escolhido = std::make_unique<TPremio>();  // the dialog empties it
    QPointer<TFormConsultaPremios> dialogo;
};

TEST_F(BdFrmConsultaPremios, ClienteEPremiosAoAbrir)
{
    abre(30);
    EXPECT_EQ(escolhido, nullptr);
    EXPECT_EQ(dialogo->windowTitle(), "Consulta de prêmios para escolha do cliente");
    EXPECT_EQ(dialogo->GrpCliente->title(), "Dados do Cliente");
    EXPECT_EQ(dialogo->GrpPontuacao->title(), "Pontuação:");
    EXPECT_EQ(dialogo->LblCPFCNPJ->text(), "12345678909");
    EXPECT_EQ(dialogo->LblNomeCliente->text(), "ANA");
    EXPECT_TRUE(dialogo->LblNomeCliente->font().bold());
    EXPECT_EQ(dialogo->LblPontos->text(), "50");
    EXPECT_EQ(dialogo->BtnConfirmar->text(), "F2 Confirmar");
    EXPECT_EQ(dialogo->BtnCancelar->text(), "F4 Cancelar");
    EXPECT_EQ(dialogo->BtnConfirmar->focusPolicy(), Qt::NoFocus);

    QTableWidget* g = dialogo->SgDados;
    QStringList titulos;
    for (int c = 0; c < g->columnCount(); ++c) titulos << g->horizontalHeaderItem(c)->text();
    EXPECT_EQ(titulos, QStringList({"Prêmio", "Tipo", "Valor", "Codigo do Produto", "Descrição do produto",
                                    "Id Premio"}));
    // The product code and the prize id stay in hidden columns, where their text can still be
    // read.
    EXPECT_TRUE(g->isColumnHidden(3));
    EXPECT_TRUE(g->isColumnHidden(5));
    EXPECT_EQ(g->verticalHeader()->defaultSectionSize(), 35);
    ASSERT_EQ(g->rowCount(), 2);
    QStringList linha;
    for (int c = 0; c < g->columnCount(); ++c) linha << g->item(0, c)->text();
    // The value shown is the 12.90 of product 7, not the 5.00 stored with the prize.
    EXPECT_EQ(linha, QStringList({"PIZZA GRANDE", "R$", "12,90", "7", "7 - PIZZA CALABRESA", "1"}));
    // Prize 2 has no product, which gives empty cells rather than a zero.
    EXPECT_EQ(g->item(1, 3)->text(), "");
    EXPECT_EQ(g->item(1, 4)->text(), "");
    EXPECT_EQ(g->item(1, 5)->text(), "2");
}

TEST_F(BdFrmConsultaPremios, EnterEscolheAPremioDaLinha)
{
    FiltroMensagens regras;  // the program's Enter-to-Tab rule, as at run time
    qApp->installEventFilter(&regras);
    abre(30);
    EXPECT_TRUE(SuspendeEnter::ativo());  // the grid holds Enter while focused
    dialogo->SgDados->selectRow(1);
    QTest::keyClick(dialogo->SgDados, Qt::Key_Return);
    // Taken off before the first ASSERT of this test, which could return early.
    qApp->removeEventFilter(&regras);
    ASSERT_NE(escolhido, nullptr);
    EXPECT_EQ(escolhido->idPremio, 2);
    EXPECT_TRUE(fechado());
    EXPECT_FALSE(SuspendeEnter::ativo());
}

TEST_F(BdFrmConsultaPremios, EscEF4NaoEscolhem)
{
    for (Qt::Key tecla : {Qt::Key_Escape, Qt::Key_F4}) {
        // Starts from a non-null pointer again, so null afterwards proves that this round's dialog
        // emptied it.
        escolhido = std::make_unique<TPremio>();
        abre(30);
        QTest::keyClick(dialogo->SgDados, tecla);
        EXPECT_EQ(escolhido, nullptr) << tecla;
        EXPECT_TRUE(fechado()) << tecla;
        delete dialogo.data();
    }
}

TEST_F(BdFrmConsultaPremios, F2PerguntaSoNaLojaConfigurada)
{
    // The shop's number is stored with punctuation and the setting holds bare digits, yet the two
    // match. Answering No still closes the window, with nothing chosen.
    const struct {
        const char* caso;
        QString cnpjs;
        std::optional<QMessageBox::StandardButton> resposta;  // nothing: no question
        int premio;                                          // 0: none chosen
    } casos[] = {
        {"loja configurada, Nao", "11111111000191, 12345678000195", QMessageBox::No, 0},
        {"loja configurada, Sim", "12345678000195", QMessageBox::Yes, 1},
        {"outra loja", "11111111000191", std::nullopt, 1},
        {"nenhuma loja", "", std::nullopt, 1},
    };
    for (const auto& c : casos) {
        confirmaPara(c.cnpjs);
        RespostasMensagem respostas;
        // Queued before the key press, because the question is asked and answered inside keyClick.
        if (c.resposta) respostas.respostas.enqueue(*c.resposta);
        escolhido = std::make_unique<TPremio>();
        abre(30);
        // No row is selected by the test, so F2 takes the first one, prize 1.
        QTest::keyClick(dialogo->SgDados, Qt::Key_F2);
        EXPECT_TRUE(fechado()) << c.caso;
        if (c.premio) {
            ASSERT_NE(escolhido, nullptr) << c.caso;
            EXPECT_EQ(escolhido->idPremio, c.premio) << c.caso;
        } else {
            EXPECT_EQ(escolhido, nullptr) << c.caso;
        }
        ASSERT_EQ(respostas.exibidas.size(), c.resposta ? 1 : 0) << c.caso;
        if (c.resposta) {
            const Mensagem::Exibida& m = respostas.exibidas.front();
            EXPECT_EQ(m.titulo, "Aviso");
            EXPECT_EQ(m.texto, "Confirma o uso do premio de fidelidade agora?");
            EXPECT_EQ(m.botoes, QMessageBox::Yes | QMessageBox::No);
            EXPECT_EQ(m.padrao, QMessageBox::No);
        }
        delete dialogo.data();
    }
}

TEST_F(BdFrmConsultaPremios, ListaVaziaNadaEscolhe)
{
    // The shop is configured to ask, so the absence of a question at the end comes from the empty
    // list.
    confirmaPara("12345678000195");
    RespostasMensagem respostas;
    abre(31);
    EXPECT_EQ(dialogo->LblPontos->text(), "5");
    EXPECT_EQ(dialogo->SgDados->rowCount(), 0);
    QTest::keyClick(dialogo->SgDados, Qt::Key_Return);
    // Enter on an empty grid leaves the window open, while F2 closes it with no prize.
    EXPECT_FALSE(fechado());
    EXPECT_EQ(escolhido, nullptr);
    QTest::keyClick(dialogo->SgDados, Qt::Key_F2);
    EXPECT_TRUE(fechado());
    EXPECT_EQ(escolhido, nullptr);
    EXPECT_TRUE(respostas.exibidas.isEmpty());
}

TEST_F(BdFrmConsultaPremios, CliqueNaJanelaFocaAGrade)
{
    abre(30);
    dialogo->SgDados->clearFocus();
    ASSERT_NE(QApplication::focusWidget(), dialogo->SgDados);
    QTest::mouseClick(dialogo, Qt::LeftButton, {}, QPoint(5, dialogo->height() - 5));
    EXPECT_EQ(QApplication::focusWidget(), dialogo->SgDados);
}

// The opener keeps nothing of the dialog: it answers what was chosen.
TEST_F(BdFrmConsultaPremios, EscolheAbreOModalEDevolveOPremio)
{
    QStringList abertos;
    // Runs in place of the user for each dialog opened. Titles are recorded before the cast, so an
    // unexpected extra window would show up in the final comparison.
    Dialogos::instalaRespondedor([&](QDialog* d) {
        abertos << d->windowTitle();
        auto* janela = qobject_cast<TFormConsultaPremios*>(d);
        if (!janela) return int(QDialog::Rejected);
        janela->SgDados->selectRow(1);
        janela->BtnConfirmarClick();
        return d->result();
    });
    const auto ana = carrega(30);
    const auto premio = TFormConsultaPremios::Escolhe(nullptr, *ana);
    // Removed before the ASSERT, since the responder holds a reference to a local list.
    Dialogos::removeRespondedor();
    ASSERT_NE(premio, nullptr);
    EXPECT_EQ(premio->idPremio, 2);
    EXPECT_EQ(abertos, QStringList({"Consulta de prêmios para escolha do cliente"}));
}

}  // namespace
