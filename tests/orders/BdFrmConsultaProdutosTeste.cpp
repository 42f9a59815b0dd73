// The product search of order entry: the details of the current product
// with what orders not settled hold of it, the ways out, and the search kind
// kept in "Corvane.ini".
#include "ConsultaProdutosBanco.h"

#include "platform/ArquivoIni.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// The tests move through an open product search and check what follows the current row: the detail
// labels, the quantity held by orders not settled and the product answered. Orders are written
// straight to the tables by linha(), detalhes() reads the labels in one fixed order, and
// indiceGravado() reads the search kind back from the ini file. Tests that depend on a stored kind
// write the file before they open the dialog, because it is read on opening.
class BdFrmConsultaProdutos : public ConsultaProdutosBanco {
protected:
    void SetUp() override
    {
        ConsultaProdutosBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        produto({.cd = 1, .nome = "PIZZA CALABRESA", .estoque = "7"});
        // The last three values are the ordinary price, a second price and the stock. The label
        // shows the second, 11,00, and the simple creation at the end answers with the first,
        // 12,00.
        produto({2, "PIZZA MUSSARELA", Pizza, "S", "MUS-2", "REF-2", "12", "11", "10"});
        produto({3, "PIZZA PORTUGUESA", Pizza, "S", "", "REF-3"});
    }
    // An order with its settlement mark (NULL: none) and one line of the product.
    void linha(int nrOrcamento, const char* impresso, int cdProduto, int qtd)
    {
        // A null mark is bound as a typed null, so the column really holds NULL and not an empty
        // text.
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Orcamento (nrOrcamento, tipoPedido, dsFlag, dsImpresso) "
                                "VALUES (:nr, 'D', 'C', :im)"))
            .bind(QStringLiteral(":nr"), nrOrcamento)
            .bind(QStringLiteral(":im"), impresso ? QVariant(QString::fromLatin1(impresso))
                                                  : QVariant(QMetaType::fromType<QString>()))
            .exec();
        // The line number is fixed at 1, so an order can be given only one line here; a further
        // line has to be inserted with a number of its own, as the test below does with 2.
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO IteOrcamento (nrOrcamento, cdIteLcto, cdProduto, nrQtd, vlPreco, "
                                "vlDesconto) VALUES (:nr, 1, :cd, :qt, 10, 10)"))
            .bind(QStringLiteral(":nr"), nrOrcamento)
            .bind(QStringLiteral(":cd"), cdProduto)
            .bind(QStringLiteral(":qt"), qtd)
            .exec();
    }
    QStringList detalhes() const
    {
        QStringList r;
        // The expected lists in the tests follow this order: code, barcode, reference,
        // description, manufacturer, price, stock, quantity in open orders, quantity available.
        for (QLabel* l : {dialogo->LblCodigo, dialogo->LblBarras, dialogo->LblReferencia, dialogo->LblDescricao,
                          dialogo->LblFabricante, dialogo->LblValor, dialogo->LblEstoque, dialogo->LblPreVenda,
                          dialogo->LblDisponivel})
            r << l->text();
        return r;
    }
    QString indiceGravado() const
    {
        // Reads the file anew on each call, so it gives what was saved and not what the dialog
        // holds.
        return ArquivoIni(corvane()).le(QStringLiteral("BUSCAPRODUTODELIVERY"), QStringLiteral("INDICE"));
    }
};

TEST_F(BdFrmConsultaProdutos, DetalhesComOQueEstaEmPedidosAbertos)
{
    // For product 2 only orders 100 and 101 count: 3 + 2 = 5 held, which leaves 5 of its stock of
    // 10.
    linha(100, "N", 2, 3);
    linha(101, "N", 2, 2);
    linha(102, "S", 2, 5);  // settled
    linha(103, nullptr, 2, 4);  // no mark: the comparison leaves it out
    linha(104, "N", 1, 1);
    abre();
    const QStringList produto2 = {QStringLiteral("2"),        QStringLiteral("7892"),  QStringLiteral("MUS-2"),
                                  QStringLiteral("PIZZA MUSSARELA"), QStringLiteral("FABRICA BOA"),
                                  QStringLiteral("11,00"),    QStringLiteral("10,00"), QStringLiteral("5,00"),
                                  QStringLiteral("5,00")};
    dialogo->BtnMdProximo->click();
    EXPECT_EQ(detalhes(), produto2);

    const QStringList produto3 = {QStringLiteral("3"),     QStringLiteral("7893"),
                                  QString(),               QStringLiteral("PIZZA PORTUGUESA"),
                                  QStringLiteral("FABRICA BOA"), QStringLiteral("9,00"),
                                  QStringLiteral("4,00"),  QStringLiteral("0,00"),
                                  QStringLiteral("0,00")};
    // The arrow is pressed in the text field, which keeps the focus while the grid's row moves.
    QTest::keyClick(dialogo->EdtConsulta, Qt::Key_Down);
    EXPECT_EQ(detalhes(), produto3);
    EXPECT_EQ(dialogo->linhaAtual(), 2);

    // another workstation adds a line to an open order: the next move reads it
    {
        // A separate connection stands for the other workstation, so the new quantity can reach
        // the dialog only through a fresh query.
        QSqlDatabase outra = outraConexao(QStringLiteral("outra_consulta_produtos"));
        Consulta(outra)
            .sql(QStringLiteral("INSERT INTO IteOrcamento (nrOrcamento, cdIteLcto, cdProduto, nrQtd, vlPreco, "
                                "vlDesconto) VALUES (100, 2, 2, 1, 10, 10)"))
            .exec();
    }
    // Back on product 2, the extra unit makes 5 + 1 = 6 held and 10 - 6 = 4 available.
    QTest::keyClick(dialogo->EdtConsulta, Qt::Key_Up);
    EXPECT_EQ(dialogo->LblPreVenda->text(), QStringLiteral("6,00"));
    EXPECT_EQ(dialogo->LblDisponivel->text(), QStringLiteral("4,00"));

    dialogo->BtnMdPrimeiro->click();
    EXPECT_EQ(dialogo->LblCodigo->text(), QStringLiteral("1"));
    // Order 104 holds one unit of product 1, so 7 - 1 = 6 are available.
    EXPECT_EQ(dialogo->LblPreVenda->text(), QStringLiteral("1,00"));
    EXPECT_EQ(dialogo->LblDisponivel->text(), QStringLiteral("6,00"));
    dialogo->BtnMdUltimo->click();
    EXPECT_EQ(dialogo->LblCodigo->text(), QStringLiteral("3"));
    dialogo->BtnMdAnterior->click();
    EXPECT_EQ(dialogo->LblCodigo->text(), QStringLiteral("2"));

    // nothing listed: the labels emptied, the amounts zero
    digita(QStringLiteral("NADA DISSO"));
    // With no row to move to, the button still refreshes the details, which otherwise could go on
    // showing the last product.
    dialogo->BtnMdProximo->click();
    // The stock label is among those emptied, while the price and the two calculated quantities
    // show zero.
    EXPECT_EQ(detalhes(), (QStringList{QString(), QString(), QString(), QString(), QString(), QStringLiteral("0,00"),
                                       QString(), QStringLiteral("0,00"), QStringLiteral("0,00")}));
    EXPECT_TRUE(respostas->exibidas.isEmpty()) << respostas->ultimoTexto().toStdString();
}

TEST_F(BdFrmConsultaProdutos, FalhaNosDetalhesMostraAMensagem)
{
    abre();
    // Cut after the list is loaded, so the row can still move and only the query for the open
    // orders fails.
    semBanco();
    dialogo->BtnMdProximo->click();
    // The product's own data comes from the row already read and is shown in spite of the failure.
    EXPECT_EQ(dialogo->LblCodigo->text(), QStringLiteral("2"));
    EXPECT_EQ(respostas->exibidas.size(), 1);
    EXPECT_EQ(dialogo->LblPreVenda->text(), QStringLiteral("0,00"));
}

TEST_F(BdFrmConsultaProdutos, TeclasETipoDeBusca)
{
    // Stores the first kind explicitly, so the switch to the second one below is a real change.
    escreveCorvane("[BUSCAPRODUTODELIVERY]\r\nINDICE=0\r\n");
    abre();
    EXPECT_EQ(dialogo->RadioGroup1->itemIndex(), TFrmConsultaProdutos::PorCodigoDescricao);
    EXPECT_EQ(dialogo->CmbConsulta->count(), 2);
    EXPECT_EQ(dialogo->CmbConsulta->currentText(), QStringLiteral("Descrição"));
    digita(QStringLiteral("PIZZA"));
    ASSERT_EQ(codigos(), (QList<int>{1, 2, 3}));

    // The key changes the radio group and the combo box together, empties the text and lists
    // again.
    QTest::keyClick(dialogo->EdtConsulta, Qt::Key_F3);
    EXPECT_EQ(dialogo->RadioGroup1->itemIndex(), TFrmConsultaProdutos::PorReferenciaInterna);
    EXPECT_EQ(dialogo->CmbConsulta->currentIndex(), 1);
    EXPECT_TRUE(dialogo->EdtConsulta->text().isEmpty());
    EXPECT_EQ(codigos(), (QList<int>{1}));  // the one without an internal reference
    // Typed in lower case while the stored reference is in capitals, so the comparison has to
    // ignore case.
    digita(QStringLiteral("ref-3"));
    EXPECT_EQ(codigos(), (QList<int>{3}));
    QTest::keyClick(dialogo->EdtConsulta, Qt::Key_F2);
    EXPECT_EQ(dialogo->RadioGroup1->itemIndex(), TFrmConsultaProdutos::PorCodigoDescricao);
    EXPECT_EQ(dialogo->CmbConsulta->currentIndex(), 0);
    EXPECT_EQ(codigos(), (QList<int>{1, 2, 3}));

    // unticking selects the text and lists again
    digita(QStringLiteral("PIZZA"));
    // With the box unticked only inactive products are listed, and this fixture has none, hence
    // the count of 0.
    dialogo->CheckBox1->click();
    EXPECT_EQ(QApplication::focusWidget(), dialogo->EdtConsulta);
    EXPECT_EQ(dialogo->EdtConsulta->selectedText(), QStringLiteral("PIZZA"));
    EXPECT_EQ(dialogo->LblListados->text(), QStringLiteral("Listados--> 0"));
}

TEST_F(BdFrmConsultaProdutos, CadaSaidaGravaOTipoDeBusca)
{
    using S = ProdutoConsultado::Saida;
    // Enter belongs here too because, after F3 with an empty text, product 1 is still listed and
    // can be chosen.
    const struct {
        const char* nome;
        S saida;
    } casos[] = {{"Esc", S::Esc}, {"Sair", S::Sair}, {"fechar", S::Fechamento}, {"Enter", S::Escolha}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Put back to 0 in every round; otherwise the 1 saved by the round before would satisfy
        // the check even if this exit wrote nothing.
        escreveCorvane("[BUSCAPRODUTODELIVERY]\r\nINDICE=0\r\n");
        abre();
        QTest::keyClick(dialogo->EdtConsulta, Qt::Key_F3);
        switch (c.saida) {
        case S::Esc: QTest::keyClick(dialogo->EdtConsulta, Qt::Key_Escape); break;
        case S::Sair: dialogo->BtnMdSair->click(); break;
        case S::Fechamento: dialogo->close(); break;
        case S::Escolha: QTest::keyClick(dialogo->EdtConsulta, Qt::Key_Return); break;
        }
        EXPECT_FALSE(dialogo->isVisible());
        // Each way of closing has its own value in the answer, so the caller can tell Esc from the
        // button and from the window being closed.
        EXPECT_EQ(dialogo->resposta().saida, c.saida);
        EXPECT_EQ(indiceGravado(), QStringLiteral("1"));
        // A new dialog has to start from the saved kind, which shows that the value written is
        // also one it accepts.
        abre();
        EXPECT_EQ(dialogo->RadioGroup1->itemIndex(), TFrmConsultaProdutos::PorReferenciaInterna);
    }
}

TEST_F(BdFrmConsultaProdutos, IndiceInvalidoAbreNoPrimeiroTipo)
{
    // Text, a number past the two kinds, a negative number and nothing at all: each falls back to
    // the first kind.
    for (const char* valor : {"abc", "7", "-1", ""}) {
        SCOPED_TRACE(valor);
        escreveCorvane(QByteArray("[BUSCAPRODUTODELIVERY]\r\nINDICE=") + valor + "\r\n");
        abre();
        EXPECT_EQ(dialogo->RadioGroup1->itemIndex(), TFrmConsultaProdutos::PorCodigoDescricao);
    }
    // With no file to read, the dialog opens on the same default.
    QFile::remove(corvane());
    abre();
    EXPECT_EQ(dialogo->RadioGroup1->itemIndex(), TFrmConsultaProdutos::PorCodigoDescricao);
}

TEST_F(BdFrmConsultaProdutos, IniQueNaoSeGravaFechaSemMensagem)
{
    abre();
    dialogo->RadioGroup1->botao(TFrmConsultaProdutos::PorReferenciaInterna)->click();
    // a folder where the file should be: nothing can write it
    ASSERT_TRUE(QDir().mkpath(corvane()));
    // The kind is written on closing, so this is where the write fails: the dialog has to close
    // all the same and show no message.
    QTest::keyClick(dialogo->EdtConsulta, Qt::Key_Escape);
    EXPECT_FALSE(dialogo->isVisible());
    EXPECT_TRUE(respostas->exibidas.isEmpty()) << respostas->ultimoTexto().toStdString();
    // After this close the first kind is selected again, not the one clicked above.
    EXPECT_EQ(dialogo->RadioGroup1->itemIndex(), TFrmConsultaProdutos::PorCodigoDescricao);
}

// The quick table order window's creation reads no kind and answers no
// wholesale price, yet its close writes the kind.
TEST_F(BdFrmConsultaProdutos, CriacaoSimples)
{
    cliente(60, true);
    // The stored 0 stands for the first kind, so opening on the internal reference shows that the
    // file was not read.
    escreveCorvane("[BUSCAPRODUTODELIVERY]\r\nINDICE=0\r\n");
    abreSimples();
    EXPECT_EQ(dialogo->RadioGroup1->itemIndex(), TFrmConsultaProdutos::PorReferenciaInterna);
    EXPECT_EQ(dialogo->CmbConsulta->count(), 0);
    EXPECT_FALSE(dialogo->usaPrecoAtacado);
    digita(QStringLiteral("REF-2"));
    QTest::keyClick(dialogo->EdtConsulta, Qt::Key_Return);
    EXPECT_EQ(dialogo->resposta().cdProduto, 2);
    // The first price of product 2, 12,00, although a wholesale customer exists in the database.
    EXPECT_EQ(dialogo->resposta().preco, QStringLiteral("12,00"));
    // The 0 written at the start has become 1, so closing saved the kind even though opening
    // ignored it.
    EXPECT_EQ(indiceGravado(), QStringLiteral("1"));

    // The full creation with the same customer does turn wholesale on, so the difference lies in
    // how the dialog was created and not in the customer's data.
    abre("P", 60);
    EXPECT_TRUE(dialogo->usaPrecoAtacado);
}

}  // namespace
