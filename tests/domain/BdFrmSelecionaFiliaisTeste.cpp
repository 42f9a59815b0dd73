#include "BuscaFixture.h"
#include "SelecaoFixture.h"

#include "domain/FrmSelecionaFiliais.h"
#include "domain/NEGPessoa.h"
#include "fixtures/Respostas.h"

#include <QPushButton>
#include <QScrollBar>

namespace {

// Two branches and a customer, who is never listed.
class BdFrmSelecionaFiliais : public BancoBusca {
protected:
    void SetUp() override
    {
        BancoBusca::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The codes 1 and 3 leave a gap where the customer sits, so a code cannot be mistaken for
        // a position in the list.
        pessoa({.cd = 1, .nome = QStringLiteral("FILIAL CENTRO"), .ser = QStringLiteral("I")});
        pessoa({.cd = 2, .nome = QStringLiteral("CLIENTE"), .ser = QStringLiteral("C")});
        pessoa({.cd = 3, .nome = QStringLiteral("FILIAL NORTE"), .ser = QStringLiteral("I")});
    }
    void TearDown() override
    {
        delete dialogo.data();
        BancoBusca::TearDown();
    }
    // The default is shared, not copied, which lets a test check that cancelling returns the same
    // object. Reopening overwrites the QPointer, so the previous dialog should have been closed
    // first.
    void abre(std::shared_ptr<ListaPessoas> padrao)
    {
        dialogo = new TFormSelecionaFiliais(nullptr, QStringLiteral("A"), escolhidas, std::move(padrao));
        dialogo->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialogo));
    }
    // Queries the database on each call, so the objects are new every time.
    static std::shared_ptr<ListaPessoas> todasAsFiliais()
    {
        return std::make_shared<ListaPessoas>(TNEGPEssoa::getPessoas({tpFilial}));
    }

    // Something else, so a test sees the dialog empty it.
    std::shared_ptr<ListaPessoas> escolhidas = std::make_shared<ListaPessoas>();
    QPointer<TFormSelecionaFiliais> dialogo;
};

TEST_F(BdFrmSelecionaFiliais, PadraoComTodasMarcaTudoEDesmarcarTudoConfirmaNada)
{
    abre(todasAsFiliais());
    EXPECT_EQ(escolhidas, nullptr);  // emptied at once
    EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Selecione as Filiais"));
    EXPECT_EQ(dialogo->size(), QSize(310, 381));
    EXPECT_FALSE(dialogo->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(dialogo->tipoStatus(), QStringLiteral("A"));
    ListaDeMarcar lista(dialogo);
    ASSERT_EQ(lista.lista->count(), 3);
    EXPECT_EQ(lista.lista->item(0)->text(), QStringLiteral(" Marca/Desm. Todas as filiais"));
    // Eighty spaces push the bar and the code away from the name, so the line carries its code
    // without showing it beside the name.
    EXPECT_EQ(lista.lista->item(1)->text(), QStringLiteral("FILIAL CENTRO") + QString(80, u' ') + QStringLiteral("|1"));
    // The first mark belongs to the line that switches the others. It starts ticked because the
    // default names both branches.
    EXPECT_EQ(lista.marcas(), QList<bool>({true, true, true}));
    EXPECT_EQ(lista.lista->toolTip(),
              QStringLiteral("Clique no retangulo para marcar marcar ou desmarcar o grupo para montar lista"));

    lista.alterna(0);
    EXPECT_EQ(lista.marcas(), QList<bool>({false, false, false}));
    dialogo->BtnConfirmar->click();
    // Confirming with no ticks gives null, not an empty list.
    EXPECT_EQ(escolhidas, nullptr);
    EXPECT_TRUE(liberado(dialogo));
}

TEST_F(BdFrmSelecionaFiliais, ConfirmarCarregaDeNovoAsMarcadasNaOrdemDaLista)
{
    auto padrao = todasAsFiliais();
    // Changed in memory only. If confirming reused the default's objects, this name would come
    // back instead of the stored one.
    padrao->front()->nome = QStringLiteral("NOME ANTIGO");
    abre(padrao);
    ListaDeMarcar lista(dialogo);
    const QList<int> ordem = lista.codigos();
    ASSERT_EQ(ordem.size(), 2);
    // one line cleared by hand leaves the first line as it was
    lista.alterna(1);
    EXPECT_EQ(lista.marcas(), QList<bool>({true, false, true}));
    lista.alterna(1);
    dialogo->BtnConfirmar->click();
    ASSERT_NE(escolhidas, nullptr);
    ASSERT_EQ(escolhidas->size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ((*escolhidas)[i]->codigo, ordem[int(i)]);
        EXPECT_NE((*escolhidas)[i].get(), (*padrao)[i].get());  // fresh objects
        EXPECT_TRUE((*escolhidas)[i]->nome.startsWith(QStringLiteral("FILIAL")));
    }
    EXPECT_EQ(padrao->size(), 2u);  // the caller's list is left alone
}

TEST_F(BdFrmSelecionaFiliais, CancelarDevolveOProprioPadraoMesmoVazio)
{
    auto padrao = todasAsFiliais();
    abre(padrao);
    // Unticks the lot before cancelling, to show that changes to the ticks do not reach the
    // returned list.
    ListaDeMarcar(dialogo).alterna(0);
    dialogo->btnSair->click();
    EXPECT_EQ(escolhidas, padrao);
    EXPECT_TRUE(liberado(dialogo));

    // An empty default ticks nothing, not even the first line, and comes back as itself rather
    // than as null.
    auto vazio = std::make_shared<ListaPessoas>();
    abre(vazio);
    EXPECT_EQ(ListaDeMarcar(dialogo).marcas(), QList<bool>({false, false, false}));
    dialogo->btnSair->click();
    EXPECT_EQ(escolhidas, vazio);

    abre(nullptr);
    dialogo->btnSair->click();
    EXPECT_EQ(escolhidas, nullptr);
}

TEST_F(BdFrmSelecionaFiliais, EscNaoFechaENomeLongoNaoRolaDeLado)
{
    // as long as a name is kept, and far wider than the list
    pessoa({.cd = 12, .nome = QString(40, u'W'), .ser = QStringLiteral("I")});
    abre(nullptr);
    ListaDeMarcar lista(dialogo);
    // codigos() leaves out the first line, so a position there is one less than the row. A code
    // not found gives -1 + 1 = 0, which the next check catches.
    const int linha = int(lista.codigos().indexOf(12)) + 1;
    ASSERT_GT(linha, 0);
    // Proves the premise: the text really is wider than the view, so the list would have something
    // to scroll to.
    EXPECT_GT(lista.lista->fontMetrics().horizontalAdvance(lista.lista->item(linha)->text()),
              lista.lista->viewport()->width());
    lista.alterna(linha);
    QTest::keyClick(lista.lista, Qt::Key_End);
    QTest::keyClick(lista.lista, Qt::Key_Right);
    const QScrollBar* lado = lista.lista->horizontalScrollBar();
    EXPECT_FALSE(lado->isVisible());
    EXPECT_EQ(lado->maximum(), 0);
    EXPECT_EQ(lado->value(), 0);

    QTest::keyClick(lista.lista, Qt::Key_Escape);
    QTest::keyClick(dialogo, Qt::Key_Escape);
    EXPECT_TRUE(dialogo->isVisible());
    EXPECT_EQ(escolhidas, nullptr);
}

TEST_F(BdFrmSelecionaFiliais, BancoQueNaoRespondeAoConfirmarEMostradoEODialogoFica)
{
    abre(todasAsFiliais());
    RespostasMensagem respostas;
    // Cut off after the list has loaded, so the failure happens in the reload done by confirming.
    // The ticks survive it and the user can try again.
    semBanco();
    dialogo->BtnConfirmar->click();
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Erro"));
    EXPECT_TRUE(dialogo->isVisible());
    EXPECT_EQ(ListaDeMarcar(dialogo).marcas(), QList<bool>({true, true, true}));
    EXPECT_EQ(escolhidas, nullptr);
}

}  // namespace
