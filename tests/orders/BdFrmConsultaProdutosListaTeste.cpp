// The product search of order entry: what each kind of search lists, the
// grid's prices and stock, and the product answered.
#include "ConsultaProdutosBanco.h"

#include "domain/CelulasBuscaProduto.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// The tests type into an open product search and compare the codes listed, the painted cells or
// the product answered with a fixed stock of products. The products are chosen so that each search
// has near misses: names that match on a product that must stay out, or a text found only in the
// reference. The base fixture opens the dialog and types for the tests. The globals for the
// company and for the price decimals are set before the list is read, because they shape what it
// shows.
class BdFrmConsultaProdutosLista : public ConsultaProdutosBanco {
protected:
    void SetUp() override
    {
        ConsultaProdutosBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        produto({1, "PIZZA CALABRESA", Pizza, "S", "P1", "REF-1"});
        // The one inactive product, so it is the whole answer whenever the box is unticked.
        produto({2, "CALABRESA VELHA", Pizza, "N"});
        // Its name lacks "cala" and only its reference holds it, which shows that the search by
        // description looks at references too.
        produto({3, "MUSSARELA", Pizza, "S", "XCALAX"});
        // This product and the next three have CALABRESA in the name but each lacks one thing:
        // promotion, a matching tax rate, manufacturer or group. A search for "cala" would list
        // them if that condition were dropped.
        produto({.cd = 4, .nome = "CALABRESA SEM PROMOCAO", .promocao = false});
        produto({.cd = 5, .nome = "CALABRESA SEM ALIQUOTA", .tributacao = "09"});
        produto({.cd = 6, .nome = "CALABRESA SEM FABRICANTE", .fabricante = false});
        produto({7, "CALABRESA SEM GRUPO", SemGrupo});
        produto({8, "D'AGUA TONICA", Bebidas});
        produto({12, "COCA", Bebidas});
        // The digits 12 are in this name and are also the code of COCA, so "12" finds one product
        // by code and the other by name.
        produto({13, "PIZZA AB12", Pizza});
        produto({20, "AGUA", Bebidas, "S", "", "REF-7"});
        // REF-77 begins with REF-7, which tells an exact match from a match on the beginning.
        produto({21, "AGUA COM GAS", Bebidas, "S", "", "REF-77"});
        // Found by "cala" only through its reference: listed in the product search, left out in
        // the side dish search.
        produto({30, "BATATA", Acompanhamento, "S", "CALA-30", "REF-30"});
        produto({31, "CALABRESA EXTRA", Acompanhamento});
        produto({40, "PRATO FEITO", Restaurante});
    }
    // The text of a cell as the grid paints it, and its colour.
    QStyleOptionViewItem celula(int linha, const char* coluna) const
    {
        QStyleOptionViewItem o;
        o.initFrom(dialogo->DBGrid1);
        const int c = dialogo->AdoQryConsulta->indiceColuna(QString::fromUtf8(coluna));
        // Asks the delegate directly for the text, font and colours it would paint with, so no
        // pixels have to be examined. The cast needs the grid to carry this very delegate.
        static_cast<DestaqueLinhaAtual*>(dialogo->DBGrid1->itemDelegate())
            ->initStyleOption(&o, dialogo->AdoQryConsulta->index(linha, c));
        return o;
    }
};

struct CasoConsultaProdutos {
    const char* nome;
    const char* tipoConsulta;
    int tipoBusca;
    const char* texto;
    QList<int> esperados;
    // The defaults let most rows of the table leave out the box and the company.
    bool ativos = true;
    const char* empresa = "";
};

TEST_F(BdFrmConsultaProdutosLista, CadaBuscaListaOQueDiz)
{
    using T = TFrmConsultaProdutos;
    // With "ab12" the digits alone are also tried as a code, giving 12, while the full text finds
    // 13 by name. Eleven nines fit no code and must list nothing, without an error. An empty
    // search kind behaves like "A", and "REF" finds 30 there because side dishes match the start
    // of the internal reference, where products need the whole of it.
    const CasoConsultaProdutos casos[] = {
        {"nome ou referencia em qualquer caixa", "P", T::PorCodigoDescricao, "cala", {1, 3, 30, 31}},
        {"sem texto: todos os completos", "P", T::PorCodigoDescricao, "  ", {1, 3, 8, 12, 13, 20, 21, 30, 31, 40}},
        {"digitos: o codigo tambem", "P", T::PorCodigoDescricao, "12", {12, 13}},
        {"digitos entre letras", "P", T::PorCodigoDescricao, "ab12", {12, 13}},
        {"digitos demais para um codigo", "P", T::PorCodigoDescricao, "99999999999", {}},
        {"apostrofo como valor", "P", T::PorCodigoDescricao, "d'agua", {8}},
        {"desmarcado: so inativos", "P", T::PorCodigoDescricao, "", {2}, false},
        {"desmarcado com texto", "P", T::PorCodigoDescricao, "cala", {2}, false},
        {"referencia interna igual", "P", T::PorReferenciaInterna, "ref-7", {20}},
        {"referencia interna vazia", "P", T::PorReferenciaInterna, "", {3, 8, 12, 13, 31, 40}},
        {"acompanhamento por nome, nao por referencia", "A", T::PorCodigoDescricao, "cala", {31}},
        {"acompanhamento por codigo", "A", T::PorCodigoDescricao, "30", {30}},
        {"acompanhamentos sem texto", "", T::PorCodigoDescricao, "", {30, 31}},
        {"acompanhamento: referencia interna pelo comeco", "A", T::PorReferenciaInterna, "REF", {30}},
        {"so grupos da cozinha", "P", T::PorCodigoDescricao, "", {40}, true, "trincalho"},
        {"so grupos da cozinha, com texto", "P", T::PorCodigoDescricao, "A", {40}, true, "SOLBERIX"},
    };
    for (const CasoConsultaProdutos& c : casos) {
        SCOPED_TRACE(c.nome);
        // Assigned in every round, so a company from one case does not carry over to the next, and
        // before the dialog opens and lists.
        gFlagEmpresa = QString::fromLatin1(c.empresa);
        abre(c.tipoConsulta);
        dialogo->RadioGroup1->botao(c.tipoBusca)->click();
        // A click toggles the box, so it is clicked only when its state differs from the one
        // wanted.
        if (dialogo->CheckBox1->isChecked() != c.ativos) dialogo->CheckBox1->click();
        // Typed last, because changing the kind of search empties the text.
        digita(QString::fromUtf8(c.texto));
        EXPECT_EQ(codigos(), c.esperados);
        EXPECT_EQ(dialogo->LblListados->text(), QStringLiteral("Listados--> %1").arg(c.esperados.size()));
    }
    // Covers all rounds at once, so neither the apostrophe nor the oversized number may have
    // raised a message.
    EXPECT_TRUE(respostas->exibidas.isEmpty()) << respostas->ultimoTexto().toStdString();
}

TEST_F(BdFrmConsultaProdutosLista, ListaVaziaNaoEscolhe)
{
    abre();
    digita(QStringLiteral("NADA DISSO"));
    EXPECT_EQ(dialogo->LblListados->text(), QStringLiteral("Listados--> 0"));
    QTest::keyClick(dialogo->EdtConsulta, Qt::Key_Return);
    EXPECT_TRUE(dialogo->isVisible());
    // Zero is also the value of a rejected dialog, so it is the visibility above that shows the
    // dialog is still waiting.
    EXPECT_EQ(dialogo->result(), 0);
}

// A list that fails shows the database's message and the count of an empty one.
TEST_F(BdFrmConsultaProdutosLista, FalhaDoBancoMostraAMensagem)
{
    abre();
    // The connection goes only after the dialog has opened, so the single message expected comes
    // from the search and not from the opening.
    semBanco();
    digita(QStringLiteral("cala"));
    EXPECT_EQ(respostas->exibidas.size(), 1);
    EXPECT_EQ(dialogo->LblListados->text(), QStringLiteral("Listados--> 0"));
    EXPECT_TRUE(dialogo->isVisible());
}

TEST_F(BdFrmConsultaProdutosLista, ControlesEColunas)
{
    abre();
    EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Consulta de produtos"));
    EXPECT_EQ(dialogo->EdtConsulta->maxLength(), 35);
    EXPECT_EQ(dialogo->EdtConsulta->toolTip(), QStringLiteral("Digite aqui o texto para filtro"));
    EXPECT_EQ(dialogo->CheckBox1->text(), QStringLiteral("&Listar somente produtos ativos"));
    EXPECT_EQ(dialogo->RadioGroup1->title(), QStringLiteral("Pesquisar por"));
    EXPECT_EQ(dialogo->RadioGroup1->botao(0)->text(), QStringLiteral("F2 Código / Descrição"));
    EXPECT_EQ(dialogo->RadioGroup1->botao(1)->text(), QStringLiteral("F3 Referência Interna"));
    EXPECT_EQ(dialogo->CodigoDescricao1->text(), QStringLiteral("Código / Descrição"));
    EXPECT_EQ(dialogo->ReferenciaInterna1->text(), QStringLiteral("Referência Interna"));
    EXPECT_FALSE(dialogo->CmbConsulta->isVisible());
    EXPECT_FALSE(dialogo->RGAtvInatv->isVisible());
    EXPECT_FALSE(dialogo->Label1->isVisible());
    EXPECT_EQ(dialogo->BtnMdSair->text(), QStringLiteral("Sai&r"));
    EXPECT_EQ(dialogo->PgCtrolMdCadastro->tabText(dialogo->PgCtrolMdCadastro->currentIndex()),
              QStringLiteral("Consulta em &Lista"));
    EXPECT_EQ(dialogo->PgCtrolMdCadastro->tabText(dialogo->PgCtrolMdCadastro->indexOf(dialogo->TbSheetDados)),
              QStringLiteral("&Dados"));

    QStringList visiveis;
    // Goes through the whole model and keeps the headers of the columns not hidden, so a new
    // column that someone forgets to hide breaks the comparison.
    for (int c = 0; c < dialogo->AdoQryConsulta->columnCount(); ++c)
        if (!dialogo->DBGrid1->isColumnHidden(c))
            visiveis << dialogo->AdoQryConsulta->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(visiveis, (QStringList{QStringLiteral("CÓDIGO"), QStringLiteral("DESCRIÇÃO"), QStringLiteral("PREÇO"),
                                     QStringLiteral("ESTOQUE"), QStringLiteral("GRUPO")}));
    // the grid on the info-tip background
    EXPECT_EQ(dialogo->DBGrid1->palette().color(QPalette::Base),
              dialogo->DBGrid1->palette().color(QPalette::ToolTipBase));
    // Not among the five visible headers above, so these two must be in the model as hidden
    // columns.
    EXPECT_GE(dialogo->AdoQryConsulta->indiceColuna(QStringLiteral("PESO")), 0);
    EXPECT_GE(dialogo->AdoQryConsulta->indiceColuna(QStringLiteral("cdCodigoDic")), 0);
}

TEST_F(BdFrmConsultaProdutosLista, PrecoComAsCasasDaLojaEEstoqueEmVermelho)
{
    // Written before the dialog opens, since the grid shows the rows as they were read.
    sql("UPDATE Produto SET nrQtdReal = -2 WHERE cdProduto = 1");
    gCasasPreco = 3;
    abre();
    EXPECT_EQ(celula(0, "PRECO").text, QStringLiteral("10,500"));
    EXPECT_EQ(celula(0, "ESTOQUE").text, QStringLiteral("-2,000"));
    // The colour is checked on the description, because negative stock turns the row's text red
    // and not just the stock cell.
    EXPECT_EQ(celula(0, "DESCRIÇÃO").palette.color(QPalette::Text), QColor(Qt::red));
    // Row 1 is product 3, since the inactive product 2 is not listed. Stock keeps three decimals
    // whatever the price uses.
    EXPECT_EQ(celula(1, "ESTOQUE").text, QStringLiteral("4,000"));
    EXPECT_EQ(celula(1, "DESCRIÇÃO").palette.color(QPalette::Text), QColor(Qt::black));
    // the current row sky blue and bold
    EXPECT_EQ(celula(0, "CÓDIGO").backgroundBrush.color(), DestaqueLinhaAtual::cor());
    EXPECT_TRUE(celula(0, "CÓDIGO").font.bold());

    // Numbers of decimals that are not accepted: the refresh falls back to two and writes the 2
    // into the global itself, so 10,500 becomes 10,50.
    for (int casas : {0, 6}) {
        SCOPED_TRACE(casas);
        gCasasPreco = casas;
        dialogo->AtualizaQryConsulta();
        EXPECT_EQ(celula(0, "PRECO").text, QStringLiteral("10,50"));
        EXPECT_EQ(gCasasPreco, 2);
    }
}

TEST_F(BdFrmConsultaProdutosLista, EscolhaLevaOPrecoDoCliente)
{
    // The group's name is stored in lower case, while the answer below must carry it in capitals.
    sql("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (5, 'pizza')");
    produto({50, "PIZZA DA CASA", 5});
    cliente(60, true);
    cliente(61, false);
    // Only the wholesale customer gets 9,00. An ordinary customer and no customer at all, given as
    // 0, both get 10,50.
    const struct {
        int cliente;
        const char* preco;
    } casos[] = {{60, "9,00"}, {61, "10,50"}, {0, "10,50"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cliente);
        abre("P", c.cliente);
        digita(QStringLiteral("DA CASA"));
        QTest::keyClick(dialogo->EdtConsulta, Qt::Key_Return);
        EXPECT_FALSE(dialogo->isVisible());
        const ProdutoConsultado r = dialogo->resposta();
        EXPECT_EQ(r.saida, ProdutoConsultado::Saida::Escolha);
        EXPECT_EQ(r.cdProduto, 50);
        EXPECT_EQ(r.nmProduto, QStringLiteral("PIZZA DA CASA"));
        EXPECT_EQ(r.preco, QString::fromLatin1(c.preco));
        EXPECT_EQ(r.nmGrupo, QStringLiteral("PIZZA"));
    }
}

// A double click chooses as Enter does; a click puts the focus back in the text.
TEST_F(BdFrmConsultaProdutosLista, CliqueEDuploCliqueNaGrade)
{
    abre();
    digita(QStringLiteral("AGUA"));
    // Fatal on failure, because the steps below rely on row 1 being product 20.
    ASSERT_EQ(codigos(), (QList<int>{8, 20, 21}));
    const QModelIndex segunda = dialogo->AdoQryConsulta->index(1, 0);
    dialogo->DBGrid1->setCurrentIndex(segunda);
    const QPoint ponto = dialogo->DBGrid1->visualRect(segunda).center();
    // An item view gets its mouse events on the viewport, and visualRect() is in the viewport's
    // coordinates too.
    QTest::mouseClick(dialogo->DBGrid1->viewport(), Qt::LeftButton, {}, ponto);
    EXPECT_EQ(QApplication::focusWidget(), dialogo->EdtConsulta)
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
    // The signal is emitted directly, so the check rests on what the dialog connects to it and not
    // on the timing of a simulated double click.
    Q_EMIT dialogo->DBGrid1->doubleClicked(segunda);
    EXPECT_EQ(dialogo->result(), int(QDialog::Accepted));
    EXPECT_EQ(dialogo->resposta().cdProduto, 20);
}

}  // namespace
