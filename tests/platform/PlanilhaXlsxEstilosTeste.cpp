// Styles over ranges of the workbook writer: fill, font, alignment and thin
// borders, read back from the file's styles.
#include "fixtures/ArquivosExportados.h"
#include "fixtures/EstilosPlanilha.h"
#include "platform/PlanilhaXlsx.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using ArquivosExportados::CelulaLida;
using ArquivosExportados::EstiloLido;

// Applies three overlapping styles and reads the file back, to show that a later style adds to an
// earlier one and does not replace it. A1 ends with fill, font, centring and border, although the
// border came from a separate call.
TEST(PlanilhaXlsxEstilos, EstilosSeSomamNaFaixaECelulasVaziasGanhamMoldura)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("e.xlsx"));
    {
        PlanilhaXlsx p(arquivo, QStringLiteral("Inventario"));
        p.texto(0, 0, QStringLiteral("Código"));
        // Text that begins with an equals sign must stay text; the end of the test checks that the
        // sheet holds no formula element.
        p.texto(1, 0, QStringLiteral("=SOMA(1)"));
        p.numero(1, 1, 2.5, QStringLiteral("0.000"));
        EstiloCelulas cabecalho;
        // 156, 207 and 255 are 9C, CF and FF in hex, which the file stores after an opaque alpha
        // byte as FF9CCFFF.
        cabecalho.fundo = qRgb(156, 207, 255);
        cabecalho.tamanhoFonte = 12;
        cabecalho.negrito = cabecalho.italico = true;
        cabecalho.horizontal = EstiloCelulas::Horizontal::Centro;
        // The arguments are row and column of one corner, then of the other, counted from zero:
        // this is A1:C1.
        p.estilo(0, 0, 0, 2, cabecalho);
        EstiloCelulas direita;
        direita.horizontal = EstiloCelulas::Horizontal::Direita;
        p.estilo(1, 1, 1, 1, direita);
        EstiloCelulas moldura;
        moldura.bordaFina = true;
        // From C3 back to A1, so the frame covers all nine cells, including those with no value.
        p.estilo(2, 2, 0, 0, moldura);  // corners in any order
        // a value after the styles takes them too
        p.texto(1, 2, QStringLiteral("depois"));
        // The file is closed before it is read back below.
        p.fecha();
    }
    EXPECT_EQ(ArquivosExportados::planilhasDoLivro(arquivo), QStringList{QStringLiteral("Inventario")});

    const QMap<QString, EstiloLido> estilos = ArquivosExportados::estilosDaPlanilha(arquivo);
    ASSERT_EQ(estilos.size(), 9) << "A1:C3, every cell framed";
    const EstiloLido a1 = estilos.value(QStringLiteral("A1"));
    EXPECT_EQ(a1.fundo, QStringLiteral("FF9CCFFF"));
    EXPECT_EQ(a1.tamanhoFonte, 12);
    EXPECT_TRUE(a1.negrito && a1.italico);
    EXPECT_EQ(a1.horizontal, QStringLiteral("center"));
    EXPECT_TRUE(a1.bordaFinaPreta);
    EXPECT_EQ(estilos.value(QStringLiteral("C1")).fundo, QStringLiteral("FF9CCFFF"));  // blank, styled
    // B2 had its number format from numero, its alignment from one style and its border from
    // another. It lies outside the header range, so it must have no fill or bold and keep the size
    // of 11.
    const EstiloLido b2 = estilos.value(QStringLiteral("B2"));
    EXPECT_EQ(b2.horizontal, QStringLiteral("right"));
    EXPECT_TRUE(b2.fundo.isEmpty());
    EXPECT_FALSE(b2.negrito);
    EXPECT_EQ(b2.tamanhoFonte, 11);
    for (const char* c : {"A2", "B2", "C2", "A3", "C3"})
        EXPECT_TRUE(estilos.value(QString::fromLatin1(c)).bordaFinaPreta) << c;

    const QMap<QString, CelulaLida> celulas = ArquivosExportados::celulasDaPlanilha(arquivo);
    EXPECT_EQ(celulas.value(QStringLiteral("A2")),
              (CelulaLida{QStringLiteral("=SOMA(1)"), CelulaLida::Texto, QStringLiteral("General")}));
    EXPECT_EQ(celulas.value(QStringLiteral("B2")),
              (CelulaLida{QStringLiteral("2.5"), CelulaLida::Numero, QStringLiteral("0.000")}));
    EXPECT_EQ(celulas.value(QStringLiteral("C2")).valor, QStringLiteral("depois"));
    // B3 never received a value; it is in the file because the border needs a cell to carry it.
    EXPECT_EQ(celulas.value(QStringLiteral("B3")).tipo, CelulaLida::Vazia);
    EXPECT_FALSE(ArquivosExportados::membroDoZip(arquivo, QStringLiteral("xl/worksheets/sheet1.xml")).contains("<f>"));
}

// The inner block ends the writer's life without fecha(), so the row read afterwards can only have
// been written by the destructor.
TEST(PlanilhaXlsxEstilos, SemFechaODestrutorAindaGravaAsCelulas)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("d.xlsx"));
    {
        PlanilhaXlsx p(arquivo);
        p.texto(0, 0, QStringLiteral("guardado"));
    }
    EXPECT_EQ(ArquivosExportados::linhasDaPlanilha(arquivo), (QList<QStringList>{{QStringLiteral("guardado")}}));
}

}  // namespace
