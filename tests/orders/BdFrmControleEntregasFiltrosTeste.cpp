// The delivery control list's filters: the four edits, the courier and
// neighbourhood combos with their hidden codes.
#include "ControleEntregasBanco.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

using BdFrmControleEntregasFiltros = ControleEntregasBanco;

// Runs the delivery list's filters against a database seeded with the orders 12, 42 and 120. Each
// case of the table carries a lambda that works one or two filter widgets, and the parameterized
// test then compares the listed orders, the count label and the two hidden code edits with what
// the case expects. The plain tests below look at what surrounds a filter: the case of the typed
// name, the contents of the combos and the choice between couriers of one name.
struct CasoFiltroControle {
    const char* nome;
    std::function<void(TFrmControleEntregas*)> filtra;
    QStringList pedidos;
    // A case that leaves the codes out expects both hidden edits to hold none, so every text
    // filter also checks that it sets no courier or neighbourhood code.
    const char* cdMotoboy = "";
    const char* cdBairro = "";
};

class BdFrmControleEntregasFiltro : public ControleEntregasBanco, public ::testing::WithParamInterface<CasoFiltroControle> {};

TEST_P(BdFrmControleEntregasFiltro, Filtra)
{
    const CasoFiltroControle& caso = GetParam();
    TFrmControleEntregas* c = controle();
    ASSERT_TRUE(c);
    // Created after the window is open and before the filter runs, so the check that nothing was
    // shown is about the filtering step.
    RespostasMensagem respostas;
    caso.filtra(c);
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
    EXPECT_EQ(pedidos(c), caso.pedidos);
    // The label is derived from the expected list, so a case that expects no orders also requires
    // "Listados: 0".
    EXPECT_EQ(c->LblListados->text(), QStringLiteral("Listados: %1").arg(caso.pedidos.size()));
    EXPECT_EQ(c->EdtCdMotoFiltro->text(), QString::fromLatin1(caso.cdMotoboy));
    EXPECT_EQ(c->EdtCdBairro->text(), QString::fromLatin1(caso.cdBairro));
}

// The name has to match an item exactly, case included: findText gives -1 otherwise, which clears
// the choice and leaves that filter off.
void escolheNoControle(QComboBox* combo, const char* nome) { combo->setCurrentIndex(combo->findText(QString::fromUtf8(nome))); }

// The field nome becomes the suffix of the test's name, so it must be unique here and made of
// ASCII letters, digits and underscores. Where a case expects 12, 42 and 120, the list is
// unfiltered.
INSTANTIATE_TEST_SUITE_P(
    Casos, BdFrmControleEntregasFiltro,
    ::testing::Values(
        // the number of the day whole: not 70 nor 17
        CasoFiltroControle{"seq", [](TFrmControleEntregas* c) { QTest::keyClicks(c->EdtSeq, QStringLiteral("7")); }, {"12"}},
        // the order number whole: not 120
        CasoFiltroControle{"pedido", [](TFrmControleEntregas* c) { QTest::keyClicks(c->EdtOrcamento, QStringLiteral("12")); },
                   {"12"}},
        // a name that is no number's leaves the rows of "12"
        CasoFiltroControle{"pedido_com_letra",
                   [](TFrmControleEntregas* c) { QTest::keyClicks(c->EdtOrcamento, QStringLiteral("12a")); },
                   {"12"}},
        CasoFiltroControle{"seq_com_letra", [](TFrmControleEntregas* c) { QTest::keyClicks(c->EdtSeq, QStringLiteral("x")); },
                   {"12", "42", "120"}},
        CasoFiltroControle{"nome", [](TFrmControleEntregas* c) { QTest::keyClicks(c->EdtNome, QStringLiteral("jos")); }, {"42"}},
        CasoFiltroControle{"telefone", [](TFrmControleEntregas* c) { QTest::keyClicks(c->EdtTelefone, QStringLiteral("9912")); },
                   {"12"}},
        // any of the customer's phones
        CasoFiltroControle{"segundo_telefone",
                   [](TFrmControleEntregas* c) { QTest::keyClicks(c->EdtTelefone, QStringLiteral("3333")); }, {"12"}},
        CasoFiltroControle{"motoboy", [](TFrmControleEntregas* c) { escolheNoControle(c->CbxMotoFiltro, "CARLOS"); }, {"120"}, "20"},
        CasoFiltroControle{"bairro", [](TFrmControleEntregas* c) { escolheNoControle(c->CbxBairro, "VILA MARIANA"); }, {"42"}, "", "7"},
        CasoFiltroControle{"motoboy_e_bairro",
                   [](TFrmControleEntregas* c) {
                       // The two filters add up: CARLOS alone leaves 120 and VILA MARIANA alone
                       // leaves 42, so together they leave no row, while both codes stay filled.
                       escolheNoControle(c->CbxMotoFiltro, "CARLOS");
                       escolheNoControle(c->CbxBairro, "VILA MARIANA");
                   },
                   {}, "20", "7"},
        CasoFiltroControle{"combos_esvaziados",
                   [](TFrmControleEntregas* c) {
                       // DIEGO has only 42, which is not in CENTRO, so these two choices match
                       // nothing together. All three orders come back only if both filters are
                       // dropped.
                       escolheNoControle(c->CbxMotoFiltro, "DIEGO");
                       escolheNoControle(c->CbxBairro, "CENTRO");
                       // The combos are emptied in two ways: here only the edit text is erased,
                       // which does not itself move the current index, and on the next line the
                       // index is reset.
                       c->CbxMotoFiltro->setEditText(QString());
                       c->CbxBairro->setCurrentIndex(-1);
                   },
                   {"12", "42", "120"}},
        // a name typed that is nobody's filters nothing
        CasoFiltroControle{"nome_digitado_desconhecido",
                   [](TFrmControleEntregas* c) {
                       escolheNoControle(c->CbxBairro, "CENTRO");
                       // Cutting one letter from a chosen name must also drop its code. If the
                       // code of CENTRO stayed behind, 42 would be missing from the result.
                       c->CbxBairro->setEditText(QStringLiteral("CENTR"));
                       c->CbxMotoFiltro->setEditText(QStringLiteral("TODOS"));
                   },
                   {"12", "42", "120"}}),
    [](const ::testing::TestParamInfo<CasoFiltroControle>& i) { return std::string(i.param.nome); });

TEST_F(BdFrmControleEntregasFiltros, NomeEmMaiusculasAoDigitar)
{
    TFrmControleEntregas* c = controle();
    ASSERT_TRUE(c);
    // Key clicks go through the edit's own key handling, which setText would bypass. The letters
    // stop before the accent of JOSÉ, so the match does not depend on it.
    QTest::keyClicks(c->EdtNome, QStringLiteral("jos"));
    EXPECT_EQ(c->EdtNome->text(), QStringLiteral("JOS"));
    EXPECT_EQ(coluna(c, "nmPessoa"), QStringList{"JOSÉ DA SILVA"});
}

TEST_F(BdFrmControleEntregasFiltros, CombosSoComMotoboysEBairrosComMunicipio)
{
    // Both rows go in before the window opens. ZONA SUL is last by name but has the lowest code,
    // so its first place shows the order by code; SEM CIDADE has no CDMUNICIPIO and must stay out
    // of the combo.
    sql("INSERT INTO BAIRRO (CDBAIRRO, DSBAIRRO, VLTAXA, CDMUNICIPIO, CDREGIAO) VALUES "
        "(3, 'ZONA SUL', 4, '3550308', 1), (8, 'SEM CIDADE', 4, NULL, 1)");
    // The role is in lower case here and in capitals for the courier added in the next test; both
    // must be accepted.
    funcionario(19, "BETO", "motoboy");
    TFrmControleEntregas* c = controle();
    ASSERT_TRUE(c);
    QStringList bairros, motoboys;
    for (int i = 0; i < c->CbxBairro->count(); ++i) bairros << c->CbxBairro->itemText(i);
    for (int i = 0; i < c->CbxMotoFiltro->count(); ++i) motoboys << c->CbxMotoFiltro->itemText(i);
    // by code; no "TODOS" item, nothing chosen
    EXPECT_EQ(bairros, (QStringList{"ZONA SUL", "CENTRO", "VILA MARIANA"}));
    EXPECT_EQ(motoboys, (QStringList{"BETO", "CARLOS", "DIEGO"}));
    EXPECT_EQ(c->CbxBairro->currentIndex(), -1);
    EXPECT_EQ(c->CbxMotoFiltro->currentIndex(), -1);
}

// Two couriers of one name: the lowest code filters.
TEST_F(BdFrmControleEntregasFiltros, MotoboysDeMesmoNomePeloMenorCodigo)
{
    // The new CARLOS has code 25 and the seeded one 20. Order 120 belongs to 20, so filtering by
    // 25 would lose it.
    funcionario(25, "CARLOS", "MOTOBOY");
    TFrmControleEntregas* c = controle();
    ASSERT_TRUE(c);
    c->CbxMotoFiltro->setCurrentIndex(c->CbxMotoFiltro->findText(QStringLiteral("CARLOS")));
    EXPECT_EQ(c->EdtCdMotoFiltro->text(), QStringLiteral("20"));
    EXPECT_EQ(pedidos(c), QStringList{"120"});
}

}  // namespace
