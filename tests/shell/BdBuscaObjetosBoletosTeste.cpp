// The two boleto windows of the domain as the search facade opens them.
#include "domain/FrmBuscaRecibosParcelas.h"
#include "domain/FrmEmissaoBoleto.h"
#include "fixtures/BancoLoja.h"
#include "platform/Erros.h"
#include "fixtures/PastaPrograma.h"
#include "fixtures/Respostas.h"
#include "shell/BuscaObjetos.h"
#include "shell/FrmPrincipal.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace {

// Opens the windows without a user. The installed answer notes each dialog's title, points janela
// at it and returns 0 at once, so a test can tell whether a dialog opened and whether it still
// exists afterwards.
class BdBuscaObjetosBoletos : public BancoLoja {
protected:
    void SetUp() override
    {
        BancoLoja::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // checked here before the rest of the fixture is built.
        if (IsSkipped() || HasFatalFailure()) return;
        QDir(m_pasta.caminho()).mkpath(QStringLiteral("Imagens"));
        Dialogos::instalaRespondedor([this](QDialog* d) {
            abertos << d->windowTitle();
            janela = d;
            return 0;
        });
        auto maria = std::make_shared<TPessoa>();
        maria->codigo = 10;
        TParcela p;
        p.pessoa = maria;
        p.documento = QStringLiteral("D1");
        parcelas << p;
    }
    void TearDown() override
    {
        // The answer captures this fixture, so it is removed while the members it writes to still
        // exist.
        Dialogos::removeRespondedor();
        BancoLoja::TearDown();
    }
    PastaPrograma m_pasta;
    RespostasMensagem m_respostas;
    QStringList abertos;
    // QPointer turns null when the dialog is destroyed, which is how the tests see that it was
    // released.
    QPointer<QDialog> janela;
    ListaParcelas parcelas;
};

TEST_F(BdBuscaObjetosBoletos, EmissaoSoComParcelasEContaEFechadaLibera)
{
    // No window opens for an empty list, nor for a filled one while Banco has no row.
    TBuscaObjeto::EmiteBoletoBancario({}, QStringLiteral("1"));
    TBuscaObjeto::EmiteBoletoBancario(parcelas, QStringLiteral("1"));
    EXPECT_TRUE(abertos.isEmpty());

    sql("INSERT INTO Banco (cdBanco, ContaCorrente, nmBanco, cdAgencia, semRegistro) VALUES (237, '1234-5', 'B', '1', 1)");
    TBuscaObjeto::EmiteBoletoBancario(parcelas, QStringLiteral("1"));
    EXPECT_EQ(abertos, QStringList({"Emissão de boleto bancário"}));
    EXPECT_TRUE(janela.isNull());

    // a failure while it opens reaches the caller
    executa(db(), QStringLiteral("ALTER TABLE Pessoa RENAME TO PessoaFora"));
    // With Pessoa renamed the opening fails, and the count stays at 1 from the successful call
    // above.
    EXPECT_THROW(TBuscaObjeto::EmiteBoletoBancario(parcelas, QStringLiteral("1")), Erro);
    executa(db(), QStringLiteral("ALTER TABLE PessoaFora RENAME TO Pessoa"));
    EXPECT_EQ(abertos.size(), 1);
}

TEST_F(BdBuscaObjetosBoletos, RecibosComoJanelaFilhaSemEsperar)
{
    TFormPrincipal frame;
    frame.aoTerminar = [] {};
    TFormPrincipal* antes = FormPrincipal;
    // The global main window points at the local frame only for this call and is put back before
    // frame goes out of scope.
    FormPrincipal = &frame;
    frame.show();
    TBuscaObjeto::BuscaRecibosParcelas(nullptr, "000001", "10,00", "10", "D1", "E", "05/04/2023");
    FormPrincipal = antes;
    const auto filhas = frame.findChildren<TformBuscaRecibosParcelas*>();
    ASSERT_EQ(filhas.size(), 1);
    EXPECT_TRUE(filhas.first()->isVisible());
    EXPECT_TRUE(abertos.isEmpty());
    QPointer<TformBuscaRecibosParcelas> filha = filhas.first();
    const auto subs = frame.findChildren<QMdiSubWindow*>();
    ASSERT_FALSE(subs.isEmpty());
    subs.first()->close();
    // No event loop runs here, so the deferred deletion that follows the close has to be delivered
    // by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(filha.isNull());
}

}  // namespace
