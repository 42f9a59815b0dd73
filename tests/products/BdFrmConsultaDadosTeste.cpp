/*
 * Drives the lookup dialog from the product window on a real database: which rows each kind lists,
 * how typed text narrows them, and what Enter, Escape or a double click leaves in the window's
 * fields. The window in j is already entering a new product with its data tab in front, so the
 * code fields can be used at once. Most tests go through consulta, which catches the dialog as it
 * opens, runs the test's steps on it and tells whether one appeared. What the dialog gave back is
 * checked on j after consulta returns.
 */
#include "products/FrmConsultaDados.h"
#include "products/ProdutosCadastroBanco.h"

#include <QPointer>
#include <QToolButton>
#include <functional>

namespace {

// The lookup dialog opened from the product window's code fields, with
// suppliers that are makers or not, a customer, an inactive product and
// groups whose names differ in case.
class BdFrmConsultaDados : public BancoProdutos {
protected:
    void SetUp() override
    {
        BancoProdutos::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The state of supplier 3, which FornecedorEscolhidoMostraAUfAoSairDoCodigo expects to see
        // on leaving the code.
        sql("UPDATE Endereco SET dsUf = 'MG' WHERE cdPessoa = 3");
        sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES (40, 'ATACADO', 'F', 'J', 'S')");
        sql("INSERT INTO Fornecedor (cdPessoa, dsFlag) VALUES (40, 'N')");
        // A customer and not a supplier, so CLIENTE must be missing from the supplier list.
        sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES (50, 'CLIENTE', 'C', 'F', 'S')");
        sql("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (7, 'MASSAS')");
        sql("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (8, 'Massa fina')");
        produto({12, "PÃO DE QUEIJO"});
        produto({5, "AGUA"});
        produto({8, "INATIVO", "", 3, "N"});
        j = abre();
        j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
        respostas.respostas.enqueue(QMessageBox::No);  // no similar product
        clica(j->BtnMdNovo);
        // Drops the question about a similar product, so each test starts with no messages
        // recorded.
        respostas.exibidas.clear();
    }
    void TearDown() override
    {
        // Removed here too, in case a test ends early. The window goes before the base TearDown,
        // while the database it works on is still there.
        Dialogos::removeRespondedor();
        j.reset();
        BancoProdutos::TearDown();
    }

    // Opens the dialog through abrir and runs passos on it while it is shown;
    // answers whether a dialog was opened.
    bool consulta(const std::function<void()>& abrir, const std::function<void(TFormConsultaDados&)>& passos)
    {
        bool aberto = false;
        // The responder refers to local variables of this call, so it must be removed before
        // consulta returns.
        Dialogos::instalaRespondedor([&](QDialog* d) {
            auto* c = qobject_cast<TFormConsultaDados*>(d);
            // Another kind of dialog is refused and aberto stays false, so the caller's
            // ASSERT_TRUE fails instead of passing on the wrong dialog.
            if (!c) return int(QDialog::Rejected);
            aberto = true;
            // The steps may close the dialog and so destroy it. The QPointer turns null then, and
            // d is not touched again.
            QPointer<QDialog> vivo(d);
            d->show();
            passos(*c);
            if (!vivo) return int(QDialog::Accepted);
            // A dialog the steps left open is rejected so that the opening code can go on; one
            // that was closed gives its own result.
            const int r = d->isVisible() ? (d->reject(), int(QDialog::Rejected)) : d->result();
            return r;
        });
        abrir();
        Dialogos::removeRespondedor();
        // The dialog took the activation. Without giving it back to the window, hasFocus would be
        // false for its fields.
        QApplication::setActiveWindow(j.get());
        return aberto;
    }

    // Values come in the order of the rows, so comparing the list checks the sorting as well as
    // the content.
    static QStringList coluna(TFormConsultaDados& d, const QString& nome)
    {
        QStringList l;
        for (int i = 0; i < d.AdoQryConsulta->rowCount(); ++i) l << d.AdoQryConsulta->valor(i, nome).toString();
        return l;
    }

    std::unique_ptr<TFrmCdProduto> j;
    RespostasMensagem respostas;
};

// ATACADO is flagged as no maker, yet it is listed beside FABRICA; the search starts on the name,
// and the counter agrees with the three rows.
TEST_F(BdFrmConsultaDados, FornecedorListaOsFabricantesTambem)
{
    ASSERT_TRUE(consulta([&] { clica(j->BtnFornecedor); }, [](TFormConsultaDados& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Pesquisar Fornecedores"));
        EXPECT_EQ(d.CmbConsulta->currentIndex(), 1);
        EXPECT_EQ(d.CmbConsulta->itemText(1), QStringLiteral("Nome"));
        EXPECT_EQ(coluna(d, QStringLiteral("Nome")),
                  (QStringList{QStringLiteral("ATACADO"), QStringLiteral("DISTRIBUIDORA"), QStringLiteral("FABRICA")}));
        EXPECT_EQ(d.LblListados->text(), QStringLiteral("Listados -> 3"));
    }));
}

TEST_F(BdFrmConsultaDados, ProdutoSoOsAtivosPorNomeComAUnidade)
{
    // This kind is opened directly, with a callback that ignores the choice. j is the parent, so
    // the dialog goes with the window at the latest.
    auto* d = new TFormConsultaDados(j.get(), [](const TFormConsultaDados::Escolha&) {});
    d->tipo = QStringLiteral("Produto");
    QPointer<TFormConsultaDados> vivo(d);
    d->show();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Pesquisar Produto"));
    // INATIVO is left out and the rest is sorted by name, although PÃO DE QUEIJO was inserted
    // first.
    EXPECT_EQ(coluna(*d, QStringLiteral("Descrição")), (QStringList{QStringLiteral("AGUA"), QStringLiteral("PÃO DE QUEIJO")}));
    EXPECT_EQ(coluna(*d, QStringLiteral("Unidade")), (QStringList{QStringLiteral("UN"), QStringLiteral("UN")}));
    d->close();
}

TEST_F(BdFrmConsultaDados, GrupoPeloComecoDoNomeSemCaixaEDigitosSoNoCodigo)
{
    j->EdtcdSubGrupo->setText(QStringLiteral("1"));
    ASSERT_TRUE(consulta([&] { QTest::keyClick(j->EdtCdGrupo, '*'); }, [](TFormConsultaDados& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Pesquisar Grupo dos Produtos"));
        // Case is ignored both in matching and in sorting: the space in Massa fina comes before
        // the final S of MASSAS.
        QTest::keyClicks(d.EdtConsulta, QStringLiteral("ma"));
        EXPECT_EQ(coluna(d, QStringLiteral("Grupo")), (QStringList{QStringLiteral("Massa fina"), QStringLiteral("MASSAS")}));
        // Changing the search column empties the text. On the code column the letter of a7 is
        // dropped, so only group 7 is left for Enter to choose.
        d.CmbConsulta->setCurrentIndex(0);
        EXPECT_EQ(d.EdtConsulta->text(), QString());
        QTest::keyClicks(d.EdtConsulta, QStringLiteral("a7"));
        EXPECT_EQ(d.EdtConsulta->text(), QStringLiteral("7"));
        EXPECT_EQ(coluna(d, QStringLiteral("Grupo")), (QStringList{QStringLiteral("MASSAS")}));
        QTest::keyClick(d.EdtConsulta, Qt::Key_Return);
    }));
    EXPECT_EQ(j->EdtCdGrupo->text(), QStringLiteral("7"));
    EXPECT_EQ(j->CbGrupo->currentText(), QStringLiteral("MASSAS"));
    EXPECT_EQ(j->focusWidget(), j->EdtCdGrupo);
    // the group changed: the subgroup typed before is gone
    EXPECT_EQ(j->EdtcdSubGrupo->text(), QString());
}

TEST_F(BdFrmConsultaDados, EnterNaListaVaziaNadaFazEEscNaoMudaAJanela)
{
    j->EdtCdFabricante->setText(QStringLiteral("30"));
    ASSERT_TRUE(consulta([&] { clica(j->BtnFabricante); }, [](TFormConsultaDados& d) {
        // No name begins with zz, so Enter has no row to take and must leave the dialog open.
        QTest::keyClicks(d.EdtConsulta, QStringLiteral("zz"));
        EXPECT_EQ(d.AdoQryConsulta->rowCount(), 0);
        QTest::keyClick(d.EdtConsulta, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        QTest::keyClick(d.EdtConsulta, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    }));
    EXPECT_EQ(j->EdtCdFabricante->text(), QStringLiteral("30"));
    EXPECT_TRUE(respostas.exibidas.isEmpty());
}

TEST_F(BdFrmConsultaDados, FornecedorEscolhidoMostraAUfAoSairDoCodigo)
{
    ASSERT_TRUE(consulta([&] { clica(j->BtnFornecedor); }, [](TFormConsultaDados& d) {
        QTest::keyClicks(d.EdtConsulta, QStringLiteral("dis"));
        QTest::keyClick(d.EdtConsulta, Qt::Key_Return);
    }));
    EXPECT_EQ(j->CbxCdFornecedor->text(), QStringLiteral("3"));
    EXPECT_EQ(j->CbxFornecedor->currentText(), QStringLiteral("DISTRIBUIDORA"));
    // The choice fills the code and the name but not the state, which is looked up only when the
    // focus leaves the code.
    EXPECT_EQ(j->Edt_Uf_Forneced->text(), QStringLiteral("___"));
    QApplication::setActiveWindow(j.get());
    ASSERT_TRUE(j->CbxCdFornecedor->hasFocus());
    j->EdtCdFabricante->setFocus();
    EXPECT_EQ(j->Edt_Uf_Forneced->text(), QStringLiteral("MG"));
}

TEST_F(BdFrmConsultaDados, DuploCliqueNaListaVaziaEsvaziaCodigoENome)
{
    j->EdtCdGrupo->setText(QStringLiteral("1"));
    j->EdtcdSubGrupo->setText(QStringLiteral("1"));
    // Called directly, as setText alone does not bring the name that belongs to the code.
    j->EdtcdSubGrupoExit();
    ASSERT_EQ(j->CmbSubGrupo->currentText(), QStringLiteral("REFRIGERANTES"));
    ASSERT_TRUE(consulta([&] { clica(j->BtnSubGrupo); }, [](TFormConsultaDados& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Pesquisar Sub Grupo dos Produtos"));
        EXPECT_EQ(coluna(d, QStringLiteral("SubGrupo")), QStringList{QStringLiteral("REFRIGERANTES")});
        QTest::keyClicks(d.EdtConsulta, QStringLiteral("x"));
        // The click goes to the viewport, which receives a table's mouse events. With no row under
        // it the double click gives back an empty choice and clears both fields, whereas Enter on
        // an empty list does nothing.
        QTest::mouseDClick(d.DBGrid1->viewport(), Qt::LeftButton);
    }));
    EXPECT_EQ(j->EdtcdSubGrupo->text(), QString());
    EXPECT_EQ(j->CmbSubGrupo->currentText(), QString());
}

// "*" in each code edit opens its kind's dialog and is not typed.
TEST_F(BdFrmConsultaDados, AsteriscoAbreODialogoDoCampo)
{
    j->EdtCdGrupo->setText(QStringLiteral("1"));
    const struct {
        QLineEdit* campo;
        const char* titulo;
    } casos[] = {
        {j->CbxCdFornecedor, "Pesquisar Fornecedores"},
        {j->EdtCdFabricante, "Pesquisar Fabricantes"},
        {j->EdtCdGrupo, "Pesquisar Grupo dos Produtos"},
        {j->EdtcdSubGrupo, "Pesquisar Sub Grupo dos Produtos"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.titulo);
        c.campo->setText(QStringLiteral("9"));
        c.campo->setFocus();
        // The cursor goes to the end with nothing selected, so an asterisk that was typed would
        // show as 9* instead of replacing the text.
        c.campo->end(false);
        QString titulo;
        QStringList subgrupos;
        ASSERT_TRUE(consulta([&] { QTest::keyClick(c.campo, '*'); }, [&](TFormConsultaDados& d) {
            titulo = d.windowTitle();
            subgrupos = coluna(d, QStringLiteral("SubGrupo"));
            QTest::keyClick(d.EdtConsulta, Qt::Key_Escape);
        }));
        EXPECT_EQ(titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(c.campo->text(), QStringLiteral("9"));
        if (c.campo == j->EdtcdSubGrupo) {
            EXPECT_EQ(subgrupos, QStringList{QStringLiteral("REFRIGERANTES")});
        }
        // The group's own case left 9 in the field. The subgroup case comes next and lists the
        // subgroups of the group typed there, so 1 has to be put back.
        if (c.campo == j->EdtCdGrupo) c.campo->setText(QStringLiteral("1"));
    }
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
}

// Subgroups belong to a group, so without one the button only warns and sends the focus to the
// group code; consulta answers false because no dialog appeared.
TEST_F(BdFrmConsultaDados, SubgrupoSemGrupoAvisaSemAbrir)
{
    j->EdtCdGrupo->clear();
    EXPECT_FALSE(consulta([&] { clica(j->BtnSubGrupo); }, [](TFormConsultaDados&) {}));
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Digite o grupo do produto!"));
    EXPECT_TRUE(j->EdtCdGrupo->hasFocus());
}

}  // namespace
