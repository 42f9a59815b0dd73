/*
 * Checks the supplier and ingredient dialogs that TBuscaObjeto opens, from the rows in the
 * database to the object the caller receives. Each test stores its own rows, installs an answer
 * that presses keys on the dialog's named controls, and then calls the facade. The answer runs
 * inside that call, so the caption it records can be checked once the call returns. Installing a
 * second answer replaces the first, which is how the same test covers both choosing and leaving
 * with Esc.
 */
#include "shell/BuscaObjetos.h"
#include "domain/FrmBuscaFornecedor.h"
#include "fixtures/BancoLoja.h"
#include "fixtures/IngredientesBanco.h"
#include "fixtures/Respostas.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The facade's entry points that open the domain's own dialogs, on a real
// database, the dialog driven through its named controls by the respondent.
class BdBuscaObjetos : public BancoLoja {
protected:
    void SetUp() override
    {
        SetUpComBairros();
        // The message recorder is created only when the database setup went through. TearDown can
        // still reset it, as resetting an empty unique_ptr does nothing.
        if (IsSkipped() || HasFatalFailure()) return;
        respostas = std::make_unique<RespostasMensagem>();
    }
    void TearDown() override
    {
        // The answers refer to local variables of the test that installed them, so none may stay
        // installed for a later dialog.
        Dialogos::removeRespondedor();
        respostas.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        BancoLoja::TearDown();
    }
    // Stores one supplier as three rows sharing cdPessoa, with the person written first and then
    // its Fornecedor and P_Juridica rows. Each code can be used once per test.
    void fornecedor(int cd, const QString& nome)
    {
        Consulta(db())
            .sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES (:c, :n, 'F', 'J', 'S')")
            .bind(":c", cd)
            .bind(":n", nome)
            .exec();
        Consulta(db())
            .sql("INSERT INTO Fornecedor (cdPessoa, TipoFreteFornecedor, dsFlag, dsFormaPagamento) "
                 "VALUES (:c, 0, 'S', '30 DIAS')")
            .bind(":c", cd)
            .exec();
        Consulta(db()).sql("INSERT INTO P_Juridica (cdPessoa, CGC) VALUES (:c, '')").bind(":c", cd).exec();
    }
    std::unique_ptr<RespostasMensagem> respostas;
};

TEST_F(BdBuscaObjetos, fornecedorEscolhidoVoltaEFecharSemEscolhaNaoDaNada)
{
    fornecedor(1, "ZECA BEBIDAS");
    fornecedor(2, "ATACADAO");

    QString titulo;
    Dialogos::instalaRespondedor([&](QDialog* d) {
        titulo = d->windowTitle();
        d->show();
        auto* edt = d->findChild<QLineEdit*>("EdtConsulta");
        // The list is in name order, ATACADAO and then ZECA BEBIDAS, the reverse of the order of
        // insertion. One Down therefore gives code 1; in insertion order it would give code 2.
        EXPECT_EQ(d->findChild<QTableView*>("DBGrid1")->model()->rowCount(), 2);
        QTest::keyClick(edt, Qt::Key_Down);  // second row: ZECA BEBIDAS
        QTest::keyClick(edt, Qt::Key_Return);
        return d->result();
    });
    const auto escolhido = TBuscaObjeto::BuscaFornecedor();
    EXPECT_EQ(titulo, "Pesquisar");
    ASSERT_NE(escolhido, nullptr);
    EXPECT_EQ(escolhido->codigo, 1);

    Dialogos::instalaRespondedor([&](QDialog* d) {
        d->show();
        QTest::keyClick(d->findChild<QLineEdit*>("EdtConsulta"), Qt::Key_Escape);
        return d->result();
    });
    EXPECT_EQ(TBuscaObjeto::BuscaFornecedor(), nullptr);
}

TEST_F(BdBuscaObjetos, ingredienteEscolhidoVoltaEEscNaoDaNada)
{
    const int carnes = IngredientesBanco::grupo(db(), "CARNES");
    // The generated codes are kept, because the assertions compare the chosen ingredient and its
    // group with them and not with fixed numbers.
    const int bacon = IngredientesBanco::ingrediente(db(), "BACON", carnes);
    IngredientesBanco::ingrediente(db(), "CALABRESA", carnes);

    QString titulo;
    Dialogos::instalaRespondedor([&](QDialog* d) {
        titulo = d->windowTitle();
        d->show();
        auto* edt = d->findChild<QLineEdit*>("EdtConsulta");
        // Typing "bac" matches BACON but not CALABRESA, so Enter has a single candidate.
        QTest::keyClicks(edt, "bac");
        QTest::keyClick(edt, Qt::Key_Return);
        return d->result();
    });
    const auto escolhido = TBuscaObjeto::BuscaIngrediente();
    EXPECT_EQ(titulo, "Pesquisar Ingrediente");
    ASSERT_NE(escolhido, nullptr);
    EXPECT_EQ(escolhido->cdIngrediente, bacon);
    // cdCodigo carries the code of the ingredient's group, here CARNES.
    EXPECT_EQ(escolhido->cdCodigo, carnes);

    Dialogos::instalaRespondedor([&](QDialog* d) {
        d->show();
        QTest::keyClick(d->findChild<QLineEdit*>("EdtConsulta"), Qt::Key_Escape);
        return d->result();
    });
    EXPECT_EQ(TBuscaObjeto::BuscaIngrediente(), nullptr);
}

TEST_F(BdBuscaObjetos, ingredientesDoProdutoSoComDialogoQuandoHaIngredientes)
{
    const int carnes = IngredientesBanco::grupo(db(), "CARNES");
    const int bacon = IngredientesBanco::ingrediente(db(), "BACON", carnes);
    // Both ingredients are linked to product 10 and none to product 11, which gives the two cases
    // tested below.
    IngredientesBanco::liga(db(), 10, bacon);
    IngredientesBanco::liga(db(), 10, IngredientesBanco::ingrediente(db(), "CALABRESA", carnes));

    QStringList abertos;
    Dialogos::instalaRespondedor([&](QDialog* d) {
        abertos << d->windowTitle();
        d->show();
        // The group is selected before the list is touched, so that row 0 is read from the
        // ingredients of that group.
        d->findChild<QComboBox*>("cbxGrupoIngredientes")->setCurrentIndex(0);
        auto* lista = d->findChild<QListWidget*>("CbxIngredientes");
        lista->setCurrentRow(0);  // BACON
        QTest::keyClick(lista, Qt::Key_Space);
        // Esc does not discard the ticks in this dialog: BACON, ticked just before, is still
        // returned. In the searches above the same key gives null.
        QTest::keyClick(lista, Qt::Key_Escape);
        return d->result();
    });
    // no ingredient in any group: nothing, and no dialog
    EXPECT_EQ(TBuscaObjeto::BuscaIngredientes(11), nullptr);
    EXPECT_TRUE(abertos.isEmpty());

    const auto escolhidos = TBuscaObjeto::BuscaIngredientes(10);
    // A single caption proves that only the call for product 10 opened a dialog.
    EXPECT_EQ(abertos, QStringList{"Ingredientes"});
    ASSERT_NE(escolhidos, nullptr);
    ASSERT_EQ(escolhidos->size(), 1);
    EXPECT_EQ(escolhidos->first().cdIngrediente, bacon);
    EXPECT_EQ(escolhidos->first().dsIngrediente, "BACON");
}

}  // namespace
