// The product window's list on a real database: the order of the grid's
// columns kept in the workstation's "Corvane.ini", the type-ahead's wait,
// the arrow keys of the search box, inactive rows in red and CREMBOLT's
// zero-stock box.
#include "ProdutosCadastroBanco.h"

#include "core/DestaqueLinhaAtual.h"
#include "platform/ArquivoIni.h"

#include <QAction>
#include <QHeaderView>
#include <QStyleOptionViewItem>

namespace {

class BdFrmCdProdutoLista : public BancoProdutos {
protected:
    void tresProdutos()
    {
        produto({1, "AGUA"});
        produto({2, "SUCO DE UVA"});
        produto({3, "SUCO DE LARANJA", "", 3, "N"});
    }

    // The field names of the visible columns, left to right.
    static QStringList colunasVisiveis(TFrmCdProduto& j)
    {
        const QHeaderView* h = j.DBGrid1->horizontalHeader();
        QStringList nomes;
        for (int v = 0; v < h->count(); ++v) {
            const int logico = h->logicalIndex(v);
            if (!j.DBGrid1->isColumnHidden(logico)) nomes << j.ADOQryConsulta->nomeColuna(logico);
        }
        return nomes;
    }
    static QStringList ordemDaForma()
    {
        QStringList nomes;
        for (const ListaProdutos::ColunaGrade& c : ListaProdutos::colunasGrade())
            if (!c.oculta && !nomes.contains(c.campo) && c.campo != u"dsIcmsAntecipado") nomes << c.campo;
        return nomes;
    }
    // Drags the column of `campo` to the visual position `destino`.
    static void arrasta(TFrmCdProduto& j, const QString& campo, int destino)
    {
        QHeaderView* h = j.DBGrid1->horizontalHeader();
        h->moveSection(h->visualIndex(j.ADOQryConsulta->indiceColuna(campo)), destino);
    }
    static QString chaveColuna(int i)
    {
        return ArquivoIni(ArquivosEstacao::arquivoCorvane()).le(QStringLiteral("FrmCdProduto.dbGrid1"), QString::number(i));
    }
    static QColor corDaLinha(TFrmCdProduto& j, int linha)
    {
        QStyleOptionViewItem o;
        o.initFrom(j.DBGrid1);
        static_cast<DestaqueLinhaAtual*>(j.DBGrid1->itemDelegate())->initStyleOption(&o, j.ADOQryConsulta->index(linha, 1));
        return o.palette.color(QPalette::Text);
    }
};

TEST_F(BdFrmCdProdutoLista, ColunaArrastadaVoltaNaProximaJanelaEOResetVoltaAOrdemDaForma)
{
    tresProdutos();
    RespostasMensagem respostas;
    {
        auto j = abre();
        EXPECT_EQ(colunasVisiveis(*j), ordemDaForma());
        arrasta(*j, QStringLiteral("PrecoVenda"), 0);
        EXPECT_EQ(chaveColuna(0), QStringLiteral("PrecoVenda"));
        EXPECT_EQ(chaveColuna(1), QStringLiteral("Código"));
    }
    {
        auto j = abre();
        QStringList esperada = ordemDaForma();
        esperada.move(esperada.indexOf(QStringLiteral("PrecoVenda")), 0);
        EXPECT_EQ(colunasVisiveis(*j), esperada);
        // a column dragged past every other one is the last the next time
        arrasta(*j, QStringLiteral("Código"), j->DBGrid1->horizontalHeader()->count() - 1);
        EXPECT_EQ(colunasVisiveis(*j).last(), QStringLiteral("Código"));
    }
    {
        auto j = abre();
        EXPECT_EQ(colunasVisiveis(*j).first(), QStringLiteral("PrecoVenda"));
        EXPECT_EQ(colunasVisiveis(*j).last(), QStringLiteral("Código"));
        j->Resetaaordermdascolunas1->trigger();
        // the window open keeps its order
        EXPECT_EQ(colunasVisiveis(*j).first(), QStringLiteral("PrecoVenda"));
    }
    auto j = abre();
    EXPECT_EQ(colunasVisiveis(*j), ordemDaForma());
    EXPECT_TRUE(respostas.exibidas.isEmpty());
}

TEST_F(BdFrmCdProdutoLista, ChaveQueNaoNomeiaColunaDeixaAPosicao)
{
    tresProdutos();
    const QString arquivo = ArquivosEstacao::arquivoCorvane();
    GravaIni(QStringLiteral("FrmCdProduto.dbGrid1"), QStringLiteral("0"), QStringLiteral("NADA"), arquivo);
    GravaIni(QStringLiteral("FrmCdProduto.dbGrid1"), QStringLiteral("1"), QStringLiteral("PrecoVenda"), arquivo);
    RespostasMensagem respostas;
    auto j = abre();
    const QStringList colunas = colunasVisiveis(*j);
    ASSERT_GE(colunas.size(), 3);
    EXPECT_EQ(colunas[0], QStringLiteral("Código"));
    EXPECT_EQ(colunas[1], QStringLiteral("PrecoVenda"));
    EXPECT_EQ(colunas.count(QStringLiteral("Descrição")), 1);
    EXPECT_EQ(colunas.size(), ordemDaForma().size());
}

// With the search at the end of the typing, keys restart a wait and the list
// follows only when it ends; the arrow keys start none.
TEST_F(BdFrmCdProdutoLista, BuscaAoFimDaDigitacaoEsperaOTimer)
{
    tresProdutos();
    gCampo_41 = QStringLiteral("S");
    RespostasMensagem respostas;
    auto j = abre();
    j->TimerRealizarPesquisa->setInterval(50);
    EXPECT_EQ(codigos(*j), (QList<int>{1, 2}));
    QTest::keyClicks(j->EdtConsulta, QStringLiteral("SUCO"));
    EXPECT_TRUE(j->TimerRealizarPesquisa->isActive());
    EXPECT_EQ(codigos(*j), (QList<int>{1, 2}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return codigos(*j) == QList<int>{2}; }, 60000));
    EXPECT_FALSE(j->TimerRealizarPesquisa->isActive());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    QTest::keyClick(j->EdtConsulta, Qt::Key_Left);
    EXPECT_FALSE(j->TimerRealizarPesquisa->isActive());

    // without the switch each change lists at once
    gCampo_41 = QStringLiteral("N");
    j->EdtConsulta->setText(QStringLiteral("AG"));
    EXPECT_EQ(codigos(*j), QList<int>{1});
    EXPECT_TRUE(respostas.exibidas.isEmpty());
}

// Down and Up in the search box move through the list and load the product;
// under "Código" only digits are typed.
TEST_F(BdFrmCdProdutoLista, SetasDaBuscaPercorremALista)
{
    tresProdutos();
    produto({4, "VINHO"});
    RespostasMensagem respostas;
    auto j = abre();
    ASSERT_EQ(codigos(*j), (QList<int>{1, 2, 4}));
    QTest::keyClick(j->EdtConsulta, Qt::Key_Down);
    EXPECT_EQ(j->EdtCodProd->text(), QStringLiteral("2"));
    EXPECT_EQ(j->EdtDescricao->text(), QStringLiteral("SUCO DE UVA"));
    QTest::keyClick(j->EdtConsulta, Qt::Key_Down);
    EXPECT_EQ(j->EdtCodProd->text(), QStringLiteral("4"));
    QTest::keyClick(j->EdtConsulta, Qt::Key_Up);
    EXPECT_EQ(j->EdtCodProd->text(), QStringLiteral("2"));
    EXPECT_EQ(j->EdtConsulta->text(), QStringLiteral("%"));

    j->CmbConsulta->setCurrentIndex(j->CmbConsulta->findText(QStringLiteral("Código")));
    j->EdtConsulta->clear();
    QTest::keyClicks(j->EdtConsulta, QStringLiteral("4a"));
    EXPECT_EQ(j->EdtConsulta->text(), QStringLiteral("4"));
    EXPECT_TRUE(respostas.exibidas.isEmpty());
}

TEST_F(BdFrmCdProdutoLista, InativosEmVermelho)
{
    tresProdutos();
    RespostasMensagem respostas;
    auto j = abre();
    clica(j->RGAtvInatv->botao(ListaProdutos::Todos));
    ASSERT_EQ(codigos(*j), (QList<int>{1, 3, 2}));
    EXPECT_EQ(corDaLinha(*j, 1), QColor(Qt::red));
    EXPECT_NE(corDaLinha(*j, 0), QColor(Qt::red));
    EXPECT_NE(corDaLinha(*j, 2), QColor(Qt::red));
    clica(j->RGAtvInatv->botao(ListaProdutos::Inativos));
    ASSERT_EQ(codigos(*j), QList<int>{3});
    EXPECT_EQ(corDaLinha(*j, 0), QColor(Qt::red));
}

// CREMBOLT's box hides a stock of exactly zero and keeps a negative one.
TEST_F(BdFrmCdProdutoLista, EstoqueZeradoSoParaCrembolt)
{
    produto({1, "ZERADO", "", 3, "S", true, 30, "", 10, 0});
    produto({2, "NEGATIVO", "", 3, "S", true, 30, "", 10, -1});
    produto({3, "POSITIVO", "", 3, "S", true, 30, "", 10, 2});
    RespostasMensagem respostas;
    {
        auto j = abre();
        EXPECT_FALSE(j->chkbxZerado->isVisible());
    }
    gFlagEmpresa = QStringLiteral("CREMBOLT");
    auto j = abre();
    ASSERT_TRUE(j->chkbxZerado->isVisible());
    EXPECT_EQ(codigos(*j).size(), 3);
    clica(j->chkbxZerado);
    EXPECT_EQ(codigos(*j), (QList<int>{2, 3}));
    EXPECT_EQ(j->LblListados->text(), QStringLiteral("Listados--> 2"));
}

}  // namespace
