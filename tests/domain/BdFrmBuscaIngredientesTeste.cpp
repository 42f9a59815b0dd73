/*
 * Drives the ingredient picker on a seeded database: each fixture test opens the dialog for
 * product 10, picks groups, ticks items and compares the list, the tree and the returned
 * ingredients with what was stored. The fixture seeds the rows before a dialog exists, and abre()
 * hands the dialog the list escolhidos and caches its three widgets, so the helpers that read them
 * work only after abre(). Ticks go in by keyboard, show up in the tree and reach escolhidos when
 * the dialog closes. Closing destroys the dialog through a deferred deletion, which fechado()
 * forces before it looks. The last test checks two static helpers and needs no database.
 */
#include "domain/FrmBuscaIngredientes.h"
#include "fixtures/BancoLoja.h"
#include "fixtures/IngredientesBanco.h"
#include "fixtures/Respostas.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Product 10 takes three cheeses and two meats; a fourth cheese belongs to
// no product and a third group to nothing of product 10.
class BdFrmBuscaIngredientes : public BancoLoja {
protected:
    // The base runs first because the seeding below uses its connection. When it skipped or
    // failed, nothing is seeded; gtest still calls TearDown(), which copes with the null pointers
    // left here.
    void SetUp() override
    {
        BancoLoja::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        queijos = IngredientesBanco::grupo(db(), "QUEIJOS", 2);
        carnes = IngredientesBanco::grupo(db(), "CARNES", 1);
        // The code of this group is not kept because tests reach it by name. It has no
        // ingredients, so choosing it must empty the list.
        IngredientesBanco::grupo(db(), "MOLHOS");
        for (const char* n : {"MUSSARELA", "PROVOLONE", "CHEDDAR"})
            IngredientesBanco::liga(db(), 10, IngredientesBanco::ingrediente(db(), n, queijos));
        for (const char* n : {"CALABRESA", "BACON"})
            IngredientesBanco::liga(db(), 10, IngredientesBanco::ingrediente(db(), n, carnes));
        // In the group but linked to no product, so a list filtered by group alone would show four
        // cheeses instead of three.
        IngredientesBanco::ingrediente(db(), "GORGONZOLA", queijos);
        respostas = std::make_unique<RespostasMensagem>();
    }
    void TearDown() override
    {
        respostas.reset();
        // The pointer is null when the dialog has already destroyed itself, and deleting null does
        // nothing. A dialog left open by a test goes here, before the base tears down what lies
        // beneath it.
        delete dialogo.data();
        BancoLoja::TearDown();
    }
    // Can be called more than once in a test, but the previous dialog must be gone first: dialogo
    // is overwritten and would lose track of it. A failed assertion here leaves only abre(), not
    // the calling test.
    void abre()
    {
        escolhidos.clear();
        dialogo = new TFormBuscaIngredientes(nullptr, 10, escolhidos);
        dialogo->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialogo));
        // Found by object name. These pointers die with the dialog, so they must not be used after
        // it closes; the next abre() renews them.
        combo = dialogo->findChild<QComboBox*>("cbxGrupoIngredientes");
        lista = dialogo->findChild<QListWidget*>("CbxIngredientes");
        arvore = dialogo->findChild<QTreeWidget*>("trvwIngredientes");
        ASSERT_TRUE(combo && lista && arvore);
    }
    // Entries read "name|code", and the bar is part of the match, so a name must match whole:
    // "CARNES" finds "CARNES|2" but would not find "CARNES FRIAS|5". An unknown name fails the
    // test and leaves the choice as it was.
    void grupoEscolhido(const QString& nome)
    {
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemText(i).startsWith(nome + u'|')) return combo->setCurrentIndex(i);
        ADD_FAILURE() << "no group " << nome.toStdString();
    }
    // The blank that follows the name in the item text closes the match, so one name cannot match
    // a longer one that starts the same way. Gives null when the name is not listed.
    QListWidgetItem* item(const QString& nome) const
    {
        for (int i = 0; i < lista->count(); ++i)
            if (lista->item(i)->text().startsWith(nome + u' ')) return lista->item(i);
        return nullptr;
    }
    // As the attendant does it: the item made current, Space on the list.
    void marca(const QString& nome)
    {
        QListWidgetItem* i = item(nome);
        ASSERT_NE(i, nullptr) << nome.toStdString();
        lista->setCurrentItem(i);
        // Space toggles the item, so calling marca() twice for one name ticks it and then unticks
        // it.
        QTest::keyClick(lista, Qt::Key_Space);
    }
    // Cuts each text at its first blank, which gives the name only while names are single words.
    QStringList nomesDaLista() const
    {
        QStringList r;
        for (int i = 0; i < lista->count(); ++i) r << lista->item(i)->text().section(u' ', 0, 0);
        return r;
    }
    // Follows the order of the list, not the order of ticking; arvoreTexto() is the one that shows
    // the latter.
    QStringList marcados() const
    {
        QStringList r;
        for (int i = 0; i < lista->count(); ++i)
            if (lista->item(i)->checkState() == Qt::Checked) r << lista->item(i)->text().section(u' ', 0, 0);
        return r;
    }
    // The tree as "GROUP: a, b" per group node.
    QStringList arvoreTexto() const
    {
        // Group nodes are cut at the bar and ingredients at the first blank, so "QUEIJOS|1"
        // holding one padded "CHEDDAR" reads "QUEIJOS: CHEDDAR".
        QStringList r;
        for (int g = 0; g < arvore->topLevelItemCount(); ++g) {
            const QTreeWidgetItem* no = arvore->topLevelItem(g);
            QStringList filhos;
            for (int i = 0; i < no->childCount(); ++i) filhos << no->child(i)->text(0).section(u' ', 0, 0);
            r << no->text(0).section(u'|', 0, 0) + QStringLiteral(": ") + filhos.join(QStringLiteral(", "));
        }
        return r;
    }
    // Keeps the order in which the dialog returned them, which the tests compare as well.
    QStringList nomesEscolhidos() const
    {
        QStringList r;
        for (const TIngrediente& i : escolhidos) r << i.dsIngrediente;
        return r;
    }
    bool fechado()
    {
        // A deferred deletion waits for the event loop, which does not run between test lines.
        // Sending the pending deletions by hand destroys a closed dialog now, and the QPointer
        // then turns null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return dialogo.isNull();
    }
    // Codes are read back from the database, so no test depends on how they were numbered.
    int codigo(const QString& nome)
    {
        return escalar(QStringLiteral("SELECT cdIngrediente FROM Ingrediente WHERE dsIngrediente = '%1'").arg(nome))
            .toInt();
    }

    int queijos = 0, carnes = 0;
    // Belongs to the fixture and not to a test body, so it is still there whenever the dialog
    // fills it on closing.
    QList<TIngrediente> escolhidos;
    // Turns null by itself when the dialog is destroyed, which is what fechado() and TearDown()
    // rely on.
    QPointer<TFormBuscaIngredientes> dialogo;
    QComboBox* combo = nullptr;
    QListWidget* lista = nullptr;
    QTreeWidget* arvore = nullptr;
    std::unique_ptr<RespostasMensagem> respostas;  // no box ever waits for a hand
};

TEST_F(BdFrmBuscaIngredientes, AbreComOsGruposEOsTextosDosItens)
{
    abre();
    EXPECT_EQ(dialogo->windowTitle(), "Ingredientes");
    EXPECT_EQ(dialogo->findChild<QLabel*>("LblGrupoIngredientes")->text(), "Grupo de Ingredientes");
    EXPECT_EQ(dialogo->findChild<QPushButton*>("BtnSalvarIngredientes")->text(), "Confirmar");
    EXPECT_EQ(dialogo->findChild<QPushButton*>("BtnSair")->text(), "Sai&r");
    // every group in code order, "name|code" with no blanks; none chosen yet
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("QUEIJOS|%1").arg(queijos));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("CARNES|%1").arg(carnes));
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(combo->currentText(), "");
    EXPECT_EQ(combo->placeholderText(), "<<Escolha um grupo de ingredientes>>");
    EXPECT_EQ(lista->count(), 0);
    EXPECT_EQ(arvore->topLevelItemCount(), 0);

    // the product's ingredients of the group by name; the code pushed out of sight
    grupoEscolhido("QUEIJOS");
    // GORGONZOLA is absent because it is not linked to product 10.
    EXPECT_EQ(nomesDaLista(), (QStringList{"CHEDDAR", "MUSSARELA", "PROVOLONE"}));
    // Nine letters and 86 blanks put the bar at index 95, with the code right after it.
    EXPECT_EQ(lista->item(1)->text(), QStringLiteral("MUSSARELA") + QString(86, u' ') + u'|'
                                          + QString::number(codigo("MUSSARELA")));
    EXPECT_TRUE(marcados().isEmpty());
    grupoEscolhido("MOLHOS");
    EXPECT_EQ(lista->count(), 0);
}

TEST_F(BdFrmBuscaIngredientes, MarcasSobrevivemATrocaDeGrupoEVoltamAgrupadas)
{
    abre();
    grupoEscolhido("QUEIJOS");
    marca("PROVOLONE");
    marca("CHEDDAR");
    grupoEscolhido("CARNES");
    EXPECT_TRUE(marcados().isEmpty());
    marca("BACON");
    grupoEscolhido("QUEIJOS");
    // Back in the first group the ticks return, read in list order: CHEDDAR comes first although
    // PROVOLONE was ticked before it.
    EXPECT_EQ(marcados(), (QStringList{"CHEDDAR", "PROVOLONE"}));
    // The tree keeps the order of ticking inside each group, so here PROVOLONE leads.
    EXPECT_EQ(arvoreTexto(), (QStringList{"QUEIJOS: PROVOLONE, CHEDDAR", "CARNES: BACON"}));
    EXPECT_EQ(arvore->topLevelItem(0)->text(0), combo->itemText(0));
    EXPECT_TRUE(arvore->topLevelItem(0)->isExpanded());

    QTest::mouseClick(dialogo->findChild<QPushButton*>("BtnSalvarIngredientes"), Qt::LeftButton);
    EXPECT_TRUE(fechado());
    // The result follows the tree from top to bottom: group by group, and by tick inside each one.
    EXPECT_EQ(nomesEscolhidos(), (QStringList{"PROVOLONE", "CHEDDAR", "BACON"}));
    ASSERT_EQ(escolhidos.size(), 3);
    EXPECT_EQ(escolhidos[2].cdIngrediente, codigo("BACON"));
    // cdCodigo carries the code of the ingredient's group.
    EXPECT_EQ(escolhidos[2].cdCodigo, carnes);
    EXPECT_TRUE(respostas->exibidas.isEmpty());
}

TEST_F(BdFrmBuscaIngredientes, GruposNaOrdemDaPrimeiraMarca)
{
    abre();
    grupoEscolhido("CARNES");
    marca("CALABRESA");
    grupoEscolhido("QUEIJOS");
    marca("MUSSARELA");
    grupoEscolhido("CARNES");
    marca("BACON");
    QTest::keyClick(dialogo, Qt::Key_Escape);
    // BACON was ticked last yet comes second, because it joins the CARNES group that CALABRESA had
    // already opened. escolhidos is filled during the key press, so there is no need to wait for
    // the deletion.
    EXPECT_EQ(nomesEscolhidos(), (QStringList{"CALABRESA", "BACON", "MUSSARELA"}));
}

TEST_F(BdFrmBuscaIngredientes, DesmarcarOUnicoDoGrupoTiraOGrupoDaArvore)
{
    abre();
    grupoEscolhido("QUEIJOS");
    marca("MUSSARELA");
    marca("CHEDDAR");
    grupoEscolhido("CARNES");
    marca("BACON");
    // The second call unticks BACON, the only one of its group, and the CARNES node must go with
    // it.
    marca("BACON");
    EXPECT_EQ(arvoreTexto(), QStringList{"QUEIJOS: MUSSARELA, CHEDDAR"});
    grupoEscolhido("QUEIJOS");
    marca("MUSSARELA");
    EXPECT_EQ(arvoreTexto(), QStringList{"QUEIJOS: CHEDDAR"});
    marca("CHEDDAR");
    // With the last tick gone no empty group node stays behind, and confirming then returns an
    // empty list.
    EXPECT_EQ(arvore->topLevelItemCount(), 0);
    dialogo->findChild<QPushButton*>("BtnSalvarIngredientes")->click();
    EXPECT_TRUE(escolhidos.isEmpty());
}

// Confirmar, Sair, Esc and the close box all hand back the ticks.
TEST_F(BdFrmBuscaIngredientes, TodoJeitoDeFecharDevolveOsMarcados)
{
    // Each way of closing takes the dialog as a parameter because the loop opens a new one for
    // each pass.
    const std::pair<const char*, std::function<void(TFormBuscaIngredientes*)>> jeitos[] = {
        {"Confirmar", [](TFormBuscaIngredientes* d) { QTest::mouseClick(d->BtnSalvarIngredientes, Qt::LeftButton); }},
        {"Sair", [](TFormBuscaIngredientes* d) { QTest::mouseClick(d->BtnSair, Qt::LeftButton); }},
        {"Esc", [](TFormBuscaIngredientes* d) { QTest::keyClick(d->CbxIngredientes, Qt::Key_Escape); }},
        {"fechar", [](TFormBuscaIngredientes* d) { d->close(); }},
    };
    for (const auto& [nome, fecha] : jeitos) {
        abre();
        grupoEscolhido("CARNES");
        marca("CALABRESA");
        fecha(dialogo);
        // Also needed for the next abre(): it destroys the closed dialog before dialogo is
        // overwritten.
        EXPECT_TRUE(fechado()) << nome;
        EXPECT_EQ(nomesEscolhidos(), QStringList{"CALABRESA"}) << nome;

        abre();  // nothing ticked: an empty list
        fecha(dialogo);
        EXPECT_TRUE(fechado()) << nome;
        EXPECT_TRUE(escolhidos.isEmpty()) << nome;
    }
}

// The code is the text after the last "|", even when the name holds one.
TEST_F(BdFrmBuscaIngredientes, NomeComBarraDevolveOProprioIngrediente)
{
    // Linked before the dialog opens, so the new ingredient is there when its group is chosen.
    const int meia = IngredientesBanco::ingrediente(db(), "MEIA|MEIA", carnes);
    IngredientesBanco::liga(db(), 10, meia);
    abre();
    grupoEscolhido("CARNES");
    marca("MEIA|MEIA");
    dialogo->BtnSalvarIngredientes->click();
    ASSERT_EQ(escolhidos.size(), 1);
    EXPECT_EQ(escolhidos[0].cdIngrediente, meia);
    // Cutting at the first bar would give the name "MEIA" and leave "MEIA" with its padding where
    // the code should be.
    EXPECT_EQ(escolhidos[0].dsIngrediente, "MEIA|MEIA");
}

// A failed reading on closing is shown and the dialog stays with its ticks,
// handing back nothing half read.
TEST_F(BdFrmBuscaIngredientes, FalhaAoLerNoFechamentoMantemODialogo)
{
    abre();
    grupoEscolhido("CARNES");
    marca("CALABRESA");
    for (const char* t : {"IngredientesSelecionados", "IngredienteProduto", "Ingrediente"})
        executa(db(), QStringLiteral("DROP TABLE ") + QString::fromLatin1(t));
    // The tables vanish only after the tick, so list and tree were filled normally and the reading
    // done on confirming is the one that fails.
    dialogo->BtnSalvarIngredientes->click();
    ASSERT_EQ(respostas->exibidas.size(), 1);
    EXPECT_EQ(respostas->ultimoTitulo(), "Erro");
    // Only the fixed start is compared; the reason that follows is not the same text for each
    // engine.
    EXPECT_TRUE(respostas->ultimoTexto().startsWith("Erro ao buscar ingrediente. Motivo: "));
    // fechado() sends pending deletions first, so false means that none was even scheduled.
    // TearDown() deletes this dialog.
    EXPECT_FALSE(fechado());
    EXPECT_TRUE(dialogo->isVisible());
    EXPECT_TRUE(escolhidos.isEmpty());
    EXPECT_EQ(arvoreTexto(), QStringList{"CARNES: CALABRESA"});
}

TEST(FrmBuscaIngredientes, NoPorTextoSemCaixaNaOrdemDaArvore)
{
    // The tree owns the items built below and frees them when it goes out of scope.
    QTreeWidget arvore;
    auto* a = new QTreeWidgetItem(&arvore, {QStringLiteral("QUEIJOS|1")});
    auto* filho = new QTreeWidgetItem(a, {QStringLiteral("Carnes|2")});
    new QTreeWidgetItem(&arvore, {QStringLiteral("CARNES|2")});
    EXPECT_EQ(TFormBuscaIngredientes::GetNodeByText(&arvore, QStringLiteral("queijos|1"), false), a);
    // Two nodes match when case is ignored. The child "Carnes|2" comes before the top-level
    // "CARNES|2" in tree order, so it wins even though the other matches letter for letter.
    EXPECT_EQ(TFormBuscaIngredientes::GetNodeByText(&arvore, QStringLiteral("CARNES|2"), true), filho);
    EXPECT_EQ(TFormBuscaIngredientes::GetNodeByText(&arvore, QStringLiteral("MOLHOS|3"), false), nullptr);
    EXPECT_EQ(TFormBuscaIngredientes::codigoDoTexto(QStringLiteral("QUEIJOS|12")), 12);
    // Without a bar there is no code to read, and the answer is 0.
    EXPECT_EQ(TFormBuscaIngredientes::codigoDoTexto(QStringLiteral("SEM CODIGO")), 0);
}

}  // namespace
