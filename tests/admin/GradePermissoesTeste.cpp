// The permission grid's rules without the window: the mass buttons, the
// dependent boxes, the load from rows other programs may have written and
// the rows a save writes; and the password strength meter.
#include "AcessoTotalEsperado.h"
#include "admin/ForcaSenha.h"
#include "admin/GradePermissoes.h"
#include "admin/RegrasGradePermissoes.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

Direitos direitosGrade(const char* l) { return direitosDeLetras(QString::fromLatin1(l)); }

// Keyed by tag, so the comparisons do not depend on the order in which the grid lists its rows. A
// repeated tag fails the test without stopping it, and the later row replaces the earlier one in
// the map.
QMap<int, Direitos> linhasPorTag(const QVector<LinhaPermissao>& linhas)
{
    QMap<int, Direitos> m;
    for (const LinhaPermissao& l : linhas) {
        EXPECT_FALSE(m.contains(l.nrTag)) << "duas linhas da tag " << l.nrTag;
        m.insert(l.nrTag, l.direitos);
    }
    return m;
}

// Checks the full-access button against the expected table and then against values spelled out
// here, which still hold the grid to account if that table is edited along with it.
TEST(GradePermissoes, AcessoTotalGravaCadaItemComSeusDireitosMenosAsExcecoes)
{
    GradePermissoes g;
    g.acessoTotal();
    const QMap<int, Direitos> gravado = linhasPorTag(g.linhasParaGravar());
    EXPECT_EQ(gravado, esperadoAcessoTotal());
    // Every item of the catalogue gets a row except 853, which the button leaves alone.
    EXPECT_EQ(gravado.size(), catalogoPermissoes().size() - 1);
    EXPECT_FALSE(gravado.contains(853));
    EXPECT_EQ(gravado.value(21), direitosGrade("VA"));
    EXPECT_EQ(gravado.value(611), direitosGrade("VN"));
    for (int t : {612, 613, 614, 615}) EXPECT_EQ(gravado.value(t), direitosGrade("V")) << t;
    EXPECT_EQ(gravado.value(119), direitosGrade("VNAEIB"));
    EXPECT_EQ(gravado.value(256), direitosGrade("VNAEIB"));
    EXPECT_EQ(gravado.value(419), direitosGrade("VI"));
    EXPECT_EQ(gravado.value(616), direitosGrade("VNAEIB"));
    EXPECT_EQ(gravado.value(617), direitosGrade("VNAEIB"));
    EXPECT_EQ(gravado.value(725), direitosGrade("VI"));
    EXPECT_EQ(gravado.value(831), direitosGrade("VA"));
    EXPECT_EQ(gravado.value(20), direitosGrade("VNAEI"));
    EXPECT_EQ(gravado.value(111), direitosGrade("VNAEI"));
    for (int t : {623, 624, 625, 626}) EXPECT_EQ(gravado.value(t), direitosGrade("V")) << t;
}

// The button adds rights and clears none. Tag 21 starts with V and E and gains A, ending as VAE,
// while 853 keeps the V it had.
TEST(GradePermissoes, AcessoTotalNaoTocaOQueJaEstavaNasExcecoes)
{
    GradePermissoes g;
    g.define(853, Direito::Visualizar, true);
    g.define(21, Direito::Visualizar, true);
    g.define(21, Direito::Excluir, true);
    g.acessoTotal();
    EXPECT_TRUE(g.marcada(853, Direito::Visualizar));
    EXPECT_EQ(g.marcadas(21), direitosGrade("VAE"));
}

// The printing right of 419 outlives the clearing, yet nothing is saved, because a tag without
// Visualizar gives no row.
TEST(GradePermissoes, NenhumDepoisDoAcessoTotalDeixaSoAImpressaoDe419)
{
    GradePermissoes g;
    g.acessoTotal();
    g.nenhum();
    for (const ItemPermissao& item : catalogoPermissoes())
        EXPECT_EQ(g.marcadas(item.nrTag), item.nrTag == 419 ? direitosGrade("I") : Direitos()) << item.nrTag;
    EXPECT_TRUE(g.linhasParaGravar().isEmpty());
}

// Clearing removes Visualizar from all four tags, but the other rights depend on the tag: 51 keeps
// all of them, 52 loses everything and 512 keeps only E.
TEST(GradePermissoes, NenhumDeixaOsDireitosMantidosQueATabelaNaoLimpa)
{
    GradePermissoes g;
    g.carrega({{51, direitosGrade("VNAEI")}, {52, direitosGrade("VNAEI")}, {512, direitosGrade("VNAEIB")}, {853, direitosGrade("VNAEIB")}});
    g.nenhum();
    EXPECT_EQ(g.marcadas(51), direitosGrade("NAEI"));
    EXPECT_EQ(g.marcadas(52), Direitos());
    EXPECT_EQ(g.marcadas(512), direitosGrade("E"));
    EXPECT_EQ(g.marcadas(853), direitosGrade("NAEIB"));
    // Ticking only Visualizar again shows what had stayed behind: 51 is saved as VNAEI and 52 as
    // V. Tags 512 and 853 still hold rights but write no row, since they remain without
    // Visualizar.
    g.define(51, Direito::Visualizar, true);
    g.define(52, Direito::Visualizar, true);
    const QMap<int, Direitos> gravado = linhasPorTag(g.linhasParaGravar());
    EXPECT_EQ(gravado, (QMap<int, Direitos>{{51, direitosGrade("VNAEI")}, {52, direitosGrade("V")}}));
}

// One click on a box and its consequences: the rows loaded first, the box set or cleared, and the
// result.
struct CasoDependente {
    const char* nome;
    // Goes through carrega(), which applies rules of its own, so the state before the click may
    // differ from these rows.
    QVector<LinhaPermissao> antes;
    int nrTag;
    Direito direito;
    bool marcar;
    // Tags missing from this map are not checked, so a case has to name each neighbour it cares
    // about.
    QMap<int, Direitos> depois;  // the tags looked at and what they hold afterwards
};

class Dependentes : public ::testing::TestWithParam<CasoDependente> {};

TEST_P(Dependentes, AplicaARegraDaCaixa)
{
    const CasoDependente& c = GetParam();
    GradePermissoes g;
    g.carrega(c.antes);
    g.define(c.nrTag, c.direito, c.marcar);
    for (auto it = c.depois.cbegin(); it != c.depois.cend(); ++it)
        EXPECT_EQ(g.marcadas(it.key()), it.value()) << c.nome << " tag " << it.key();
}

// The link between 613 and 615 runs one way: 615 needs 613, so ticking 615 ticks both and clearing
// 613 clears both, but clearing 615 leaves 613. For 833, 834 and 835, clearing the item also
// clears its other rights, and ticking 834 again does not bring them back.
INSTANTIATE_TEST_SUITE_P(
    GradePermissoes, Dependentes,
    ::testing::Values(
        CasoDependente{"desmarcar 613 limpa 615", {{613, direitosGrade("V")}, {615, direitosGrade("V")}}, 613,
                       Direito::Visualizar, false, {{613, {}}, {615, {}}}},
        CasoDependente{"marcar 615 marca 613", {}, 615, Direito::Visualizar, true,
                       {{613, direitosGrade("V")}, {615, direitosGrade("V")}}},
        CasoDependente{"desmarcar 615 deixa 613", {{613, direitosGrade("V")}, {615, direitosGrade("V")}}, 615,
                       Direito::Visualizar, false, {{613, direitosGrade("V")}, {615, {}}}},
        CasoDependente{"desmarcar 833 limpa a impressão", {{833, direitosGrade("VI")}}, 833, Direito::Visualizar, false,
                       {{833, {}}}},
        CasoDependente{"desmarcar 834 limpa inclusão e impressão", {{834, direitosGrade("VNI")}}, 834,
                       Direito::Visualizar, false, {{834, {}}}},
        CasoDependente{"marcar 834 de novo não marca os direitos", {}, 834, Direito::Visualizar, true,
                       {{834, direitosGrade("V")}}},
        CasoDependente{"desmarcar 835 limpa inclusão e impressão", {{835, direitosGrade("VNI")}}, 835,
                       Direito::Visualizar, false, {{835, {}}}},
        CasoDependente{"marcar um direito não marca o item", {}, 11, Direito::Incluir, true,
                       {{11, direitosGrade("N")}}},
        CasoDependente{"marcar o direito de 834 não marca o item", {}, 834, Direito::Incluir, true,
                       {{834, direitosGrade("N")}}},
        CasoDependente{"caixa inerte não guarda estado", {}, 11, Direito::Baixa, true, {{11, {}}}}));

// The dependency is applied on loading too, so a stored 615 without its 613 is completed in memory
// and the next save writes both rows.
TEST(GradePermissoes, Carrega615SozinhoMarcaOs2EGravaOs2)
{
    GradePermissoes g;
    g.carrega({{615, direitosGrade("V")}});
    EXPECT_EQ(linhasPorTag(g.linhasParaGravar()), (QMap<int, Direitos>{{613, direitosGrade("V")}, {615, direitosGrade("V")}}));
}

// Loading tolerates odd rows and the save writes them back tidied, with at most one row for each
// tag.
TEST(GradePermissoes, CargaEGravacaoDeLinhasDeOutroPrograma)
{
    GradePermissoes g;
    g.carrega({
        {11, direitosGrade("VNI")},     // "S" or "X", any text ticks
        {9999, direitosGrade("VNAEI")}, // no such item
        {12, direitosGrade("VN")},
        {12, direitosGrade("VE")},      // two rows of one tag
        {13, direitosGrade("A")},       // dsVisualizar NULL
        {252, direitosGrade("VN")},     // a right the line does not carry
        {616, direitosGrade("V")},
        {725, direitosGrade("V")},
        {21, direitosGrade("VNIB")},    // kept N and I survive, B is no box of its line
    });
    // The two rows of 12 merge into VNE, and 13 gains V although its row had only A. The unknown
    // 9999 disappears, 252 loses the N it has no box for, and a plain V on 616 or 725 expands to
    // the item's full rights.
    EXPECT_EQ(linhasPorTag(g.linhasParaGravar()), (QMap<int, Direitos>{{11, direitosGrade("VNI")},
                                                                 {12, direitosGrade("VNE")},
                                                                 {13, direitosGrade("VA")},
                                                                 {21, direitosGrade("VNI")},
                                                                 {252, direitosGrade("V")},
                                                                 {616, direitosGrade("VNAEIB")},
                                                                 {725, direitosGrade("VI")}}));
}

TEST(GradePermissoes, ImpressaoDe419VemSoDoAcessoTotal)
{
    GradePermissoes g;
    g.acessoTotal();
    const QVector<LinhaPermissao> gravadas = g.linhasParaGravar();
    EXPECT_EQ(linhasPorTag(gravadas).value(419), direitosGrade("VI"));
    g.carrega(gravadas);
    EXPECT_EQ(linhasPorTag(g.linhasParaGravar()).value(419), direitosGrade("V"));
}

TEST(GradePermissoes, CadaMudancaAvisaACaixaUmaVez)
{
    GradePermissoes g;
    QList<QPair<int, bool>> avisos;
    // Only changes of Visualizar are recorded; signals for other rights would otherwise mix into
    // the list.
    QObject::connect(&g, &GradePermissoes::caixaMudou,
                     [&](int tag, Direito d, bool m) { if (d == Direito::Visualizar) avisos.append({tag, m}); });
    g.define(615, Direito::Visualizar, true);
    // The box is already ticked, so this repeat must send no signal.
    g.define(615, Direito::Visualizar, true);
    // The order matters: the box clicked reports first, then the 613 it pulled in.
    EXPECT_EQ(avisos, (QList<QPair<int, bool>>{{615, true}, {613, true}}));
}

// Checks that the caption and the lit indicator agree for each sample password.
TEST(ForcaSenha, LegendaEUmIndicadorAceso)
{
    using I = ForcaDaSenha::Indicador;
    // Length and mixture both count: four digits are weak, and five characters of one kind are
    // medium, whether digits or asterisks. Five characters mixing digits with a comma are strong.
    // An empty password has no caption and lights nothing.
    const struct {
        const char* texto;
        const char* legenda;
        I aceso;
    } casos[] = {
        {"", "", I::Nenhum},        {"1", "Fraca", I::Baixo},      {"1234", "Fraca", I::Baixo},
        {"12345", "Média", I::Medio}, {"*****", "Média", I::Medio}, {"1234,", "Forte", I::Alto},
        {"-12,34", "Forte", I::Alto},
    };
    for (const auto& c : casos) {
        // Captions such as "Média" are narrow literals with accents, so both sides must be decoded
        // as UTF-8 to compare equal.
        const ForcaDaSenha f = ForcaSenha(QString::fromUtf8(c.texto));
        EXPECT_EQ(f.legenda, QString::fromUtf8(c.legenda)) << c.texto;
        EXPECT_EQ(f.aceso, c.aceso) << c.texto;
    }
}

}  // namespace
