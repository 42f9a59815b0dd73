// The product search as the order window opens it: "*" and "-" in the code
// field, the choice written into the item fields, and what each way out of
// the search leaves there.
#include "ItemPedidoBanco.h"
#include "orders/FrmConsultaProdutos.h"

#include <QPushButton>
#include <QSignalBlocker>
#include <gtest/gtest.h>

namespace {

// Drives the order window's product search through real key presses, with a responder answering
// the dialog in place of a user. The responder records what the order window and the search look
// like while the search is up, because the order window is back to normal once the key press is
// over. The tests then compare that record with the item fields left behind. The order of calls
// matters: janelaDeAtacadista sets the window the responder inspects, and respondeConsulta must be
// installed before "*" or "-" is typed.
class BdFrmPedidosConsultaProdutos : public ItemPedidoBanco {
protected:
    void SetUp() override
    {
        ItemPedidoBanco::SetUp();
        // A skip or fatal failure inside the base SetUp returns from that function alone, so it is
        // checked again here before more SQL runs.
        if (IsSkipped() || HasFatalFailure()) return;
        // what the search joins beside what the window's fixture gives
        sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, dsAtivo) VALUES (990, 'FABRICA', 'S')");
        sql("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (3, 'ACOMPANHAMENTO')");
        produto(16, "BATATA FRITA", "S", "01", 3, "00", 5, "");
        // There is no WHERE clause, so this has to follow the insert of product 16 for that row to
        // be updated too.
        sql("UPDATE Produto SET cdPessoa_1 = 990, impressoraComanda = 'N'");
        // Stored in lower case, while the first test expects the label to read RESTAURANTE.
        sql("UPDATE Grupo SET nmGrupo = 'restaurante' WHERE cdGrupo = 2");
        cliente({70, "JOAO ATACADISTA", "11977776666"});
        // The wholesale flag is what makes product 11 cost 10,00 instead of 11,00 in the first
        // test.
        sql("UPDATE Cliente SET dsAtacado = 'S' WHERE cdPessoa = 70");
    }
    // Answers the next search: what it showed, then `acao` on it.
    void respondeConsulta(const std::function<void(TFrmConsultaProdutos*)>& acao)
    {
        // The responder runs later, when the key opens the search, so acao is captured by copy and
        // not by reference.
        Dialogos::instalaRespondedor([this, acao](QDialog* d) {
            auto* consulta = dynamic_cast<TFrmConsultaProdutos*>(d);
            // A dialog of another kind is rejected without touching the recorded state, so abertas
            // counts product searches alone.
            if (!consulta) return int(QDialog::Rejected);
            ++abertas;
            // Read before acao runs, since leaving the search restores the window and clears
            // consultaProdutoAberta.
            minimizada = janelaAberta && moldura(janelaAberta)->isMinimized();
            aberta = janelaAberta && janelaAberta->consultaProdutoAberta;
            tipoConsulta = consulta->tipoConsulta;
            topoEsquerda = consulta->pos();
            listados.clear();
            for (int l = 0; l < consulta->AdoQryConsulta->rowCount(); ++l)
                listados << consulta->AdoQryConsulta->valor(l, QStringLiteral("CÓDIGO")).toInt();
            // Shown without its own event loop, so acao can send keys and clicks straight away;
            // the result returned is whatever the dialog's own handling of them set.
            consulta->show();
            focoNaBusca = consulta->focusWidget() == consulta->EdtConsulta;
            acao(consulta);
            return consulta->result();
        });
    }
    TFrmPedidos* janelaDeAtacadista()
    {
        janelaAberta = janela();
        if (!janelaAberta) return nullptr;
        digitaTelefone(janelaAberta, QStringLiteral("11977776666"));
        return janelaAberta;
    }
    void asterisco(TFrmPedidos* j)
    {
        entraEm(j->EdtCodigo);
        QTest::keyClick(j->EdtCodigo, Qt::Key_Asterisk);
        voltaAoFrame();
    }

    TFrmPedidos* janelaAberta = nullptr;
    // Adds up over the whole test, unlike the fields below, which hold the latest opening.
    int abertas = 0;
    bool minimizada = false;
    bool aberta = false;
    bool focoNaBusca = false;
    QString tipoConsulta;
    QPoint topoEsquerda;
    QList<int> listados;
};

TEST_F(BdFrmPedidosConsultaProdutos, EnterEscreveOProdutoNosCampos)
{
    TFrmPedidos* j = janelaDeAtacadista();
    ASSERT_TRUE(j);
    ASSERT_EQ(j->EdtCdPessoa->text(), QStringLiteral("70"));
    RespostasMensagem respostas;
    respondeConsulta([](TFrmConsultaProdutos* c) {
        // Down moves from the first listed product, 10, to the second, 11, and Enter takes that
        // one.
        QTest::keyClick(c->EdtConsulta, Qt::Key_Down);
        QTest::keyClick(c->EdtConsulta, Qt::Key_Return);
    });
    asterisco(j);
    EXPECT_EQ(abertas, 1);
    EXPECT_TRUE(minimizada);
    EXPECT_TRUE(aberta);
    EXPECT_TRUE(focoNaBusca);
    EXPECT_EQ(tipoConsulta, QStringLiteral("P"));
    // The search opens 10 pixels right of and 20 below the top left corner of the area holding the
    // child windows, in screen coordinates.
    EXPECT_EQ(topoEsquerda, frame->areaFilhas()->viewport()->mapToGlobal(QPoint(10, 20)));
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(listados, (QList<int>{10, 11, 14, 15, 16}));

    EXPECT_EQ(j->EdtCodigo->text(), QStringLiteral("11"));
    EXPECT_EQ(j->CbxDescricao->currentText(), QStringLiteral("REFRIGERANTE"));
    EXPECT_EQ(j->EdtPreco->text(), QStringLiteral("10,00"));  // the wholesale price, not 11,00
    EXPECT_EQ(j->LblTipoItem->text(), QStringLiteral("RESTAURANTE"));
    EXPECT_FALSE(moldura(j)->isMinimized());
    EXPECT_FALSE(j->consultaProdutoAberta);
    EXPECT_EQ(QApplication::focusWidget(), j->EdtCodigo);
    // The code comes back focused and fully selected, so the next typing replaces it.
    EXPECT_EQ(j->EdtCodigo->selectedText(), QStringLiteral("11"));
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
}

TEST_F(BdFrmPedidosConsultaProdutos, CadaSaidaDeixaOsCamposComoDiz)
{
    // Starting from 12 and COCA, Esc empties both fields, Sair empties the code but leaves the
    // description, and closing the window leaves both.
    const struct {
        const char* nome;
        std::function<void(TFrmConsultaProdutos*)> sai;
        const char* codigo;
        const char* descricao;
    } casos[] = {
        {"Esc", [](TFrmConsultaProdutos* c) { QTest::keyClick(c->EdtConsulta, Qt::Key_Escape); }, "", ""},
        {"Sair", [](TFrmConsultaProdutos* c) { c->BtnMdSair->click(); }, "", "COCA"},
        {"fechar", [](TFrmConsultaProdutos* c) { c->close(); }, "12", "COCA"},
    };
    TFrmPedidos* j = janelaDeAtacadista();
    ASSERT_TRUE(j);
    RespostasMensagem respostas;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        {
            // Filling the fields must not set off the window's own handlers. The blockers end with
            // this block, so signals work again before the search opens.
            const QSignalBlocker semCodigo(j->EdtCodigo);
            const QSignalBlocker semDescricao(j->CbxDescricao);
            j->EdtCodigo->setText(QStringLiteral("12"));
            j->CbxDescricao->setEditText(QStringLiteral("COCA"));
        }
        respondeConsulta(c.sai);
        asterisco(j);
        EXPECT_TRUE(minimizada);
        EXPECT_EQ(j->EdtCodigo->text(), QString::fromLatin1(c.codigo));
        EXPECT_EQ(j->CbxDescricao->currentText(), QString::fromLatin1(c.descricao));
        EXPECT_FALSE(moldura(j)->isMinimized());
        EXPECT_FALSE(j->consultaProdutoAberta);
        EXPECT_EQ(QApplication::focusWidget(), j->EdtCodigo);
        EXPECT_EQ(j->EdtCodigo->selectedText(), QString::fromLatin1(c.codigo));
    }
    EXPECT_EQ(abertas, 3);
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
}

TEST_F(BdFrmPedidosConsultaProdutos, MenosListaSoAcompanhamentos)
{
    // Done before the window opens and the item is entered, so product 10 already has this
    // composition type when it becomes the parent item.
    sql("UPDATE Produto SET tipoComposicao = 2 WHERE cdProduto = 10");
    TFrmPedidos* j = janelaDeAtacadista();
    ASSERT_TRUE(j);
    {
        // Messages raised while the item is inserted stay with this inner object, so the final
        // check on respostas covers the search alone.
        RespostasMensagem semPerguntas;
        produtoNaLinha(j, 10, "1");
        j->InsereItemPedido();
    }
    // Selecting the first row makes item 1 the parent, which the "-" search for side dishes starts
    // from.
    j->SgDados->setCurrentCell(0, ColSgDados::Descricao);
    ASSERT_EQ(j->sequenciaItemPai, 1);
    RespostasMensagem respostas;
    respondeConsulta([](TFrmConsultaProdutos* c) { QTest::keyClick(c->EdtConsulta, Qt::Key_Return); });
    entraEm(j->EdtCodigo);
    QTest::keyClick(j->EdtCodigo, Qt::Key_Minus);
    voltaAoFrame();
    EXPECT_EQ(tipoConsulta, QStringLiteral("A"));
    // Of the five products that "*" lists, just 16, the one set up as a side dish, remains; Enter
    // therefore takes it without moving down.
    EXPECT_EQ(listados, QList<int>{16});
    EXPECT_EQ(j->EdtCodigo->text(), QStringLiteral("16"));
    EXPECT_EQ(j->LblTipoItem->text(), QStringLiteral("ACOMPANHAMENTO"));
    EXPECT_EQ(j->tipoItem, QStringLiteral("acompanhamento"));
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
}

}  // namespace
