// The workbook writer's sheet names and cell kinds, read back from its XML.
#include "fixtures/ArquivosExportados.h"
#include "platform/PlanilhaXlsx.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using ArquivosExportados::CelulaLida;

// Forbidden characters become underscores, and so do apostrophes at either end, while the one
// inside d'Ávila stays. Longer names are cut at 31 characters: thirty x and the emoji are 31
// characters but 32 UTF-16 units, so the surrogate pair survives whole and only the y is dropped.
// An empty name stays empty.
TEST(PlanilhaXlsx, NomeValidoDaPlanilha)
{
    const QString rosto = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character, two UTF-16 units
    const struct {
        QString nome;
        QString valido;
    } casos[] = {
        {QStringLiteral("Vendas"), QStringLiteral("Vendas")},
        {QStringLiteral("a[b]c:d*e?f/g\\h"), QStringLiteral("a_b_c_d_e_f_g_h")},
        {QStringLiteral("'Caixa'"), QStringLiteral("_Caixa_")},
        {QStringLiteral("d'Ávila"), QStringLiteral("d'Ávila")},
        {QStringLiteral("Relatório de vendas por região e mês"), QStringLiteral("Relatório de vendas por região ")},
        {QString(30, u'x') + rosto + QStringLiteral("y"), QString(30, u'x') + rosto},
        {QString(), QString()},
    };
    for (const auto& c : casos) EXPECT_EQ(PlanilhaXlsx::nomeValido(c.nome), c.valido) << c.nome.toStdString();
}

TEST(PlanilhaXlsx, NomeRecusadoViraValidoEmVezDeFalhar)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("n.xlsx"));
    // The slash, the colon and both brackets are replaced, and the constructor accepts the name
    // without throwing.
    PlanilhaXlsx p(arquivo, QStringLiteral("Caixa 01/2024: turno [A]"));
    p.texto(0, 0, QStringLiteral("ok"));
    p.fecha();
    EXPECT_TRUE(ArquivosExportados::membroDoZip(arquivo, QStringLiteral("xl/workbook.xml"))
                    .contains("name=\"Caixa 01_2024_ turno _A_\""));
}

TEST(PlanilhaXlsx, CelulasComFormatoLarguraESelecao)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("c.xlsx"));
    PlanilhaXlsx p(arquivo);
    // Stored as text, 007 keeps its leading zeros.
    p.texto(0, 0, QStringLiteral("007"), QStringLiteral("@"));
    // 9007199254740992 is 2 to the 53rd, the end of the range in which a double holds every
    // integer; all its digits must reach the file.
    p.inteiro(0, 1, 9007199254740992LL, QStringLiteral("0"));
    p.numero(0, 2, 12.5, QStringLiteral("0.000"));
    // Row 1, column 2 counted from zero is C2: a cell with a number format and no value.
    p.vazia(1, 2, QStringLiteral("0.000"));
    p.larguraColuna(0, 30);
    p.seleciona(2, 1);
    p.fecha();

    const QMap<QString, CelulaLida> esperadas{
        {QStringLiteral("A1"), {QStringLiteral("007"), CelulaLida::Texto, QStringLiteral("@")}},
        {QStringLiteral("B1"), {QStringLiteral("9007199254740992"), CelulaLida::Numero, QStringLiteral("0")}},
        {QStringLiteral("C1"), {QStringLiteral("12.5"), CelulaLida::Numero, QStringLiteral("0.000")}},
        {QStringLiteral("C2"), {QString(), CelulaLida::Vazia, QStringLiteral("0.000")}},
    };
    EXPECT_EQ(ArquivosExportados::celulasDaPlanilha(arquivo), esperadas);
    const QByteArray folha = ArquivosExportados::membroDoZip(arquivo, QStringLiteral("xl/worksheets/sheet1.xml"));
    // Only the beginning of the width is compared, so the digits after 30.7 are left open.
    EXPECT_TRUE(folha.contains("<col min=\"1\" max=\"1\" width=\"30.7")) << folha.toStdString();
    // Row 2, column 1 counted from zero is B3 in the sheet.
    EXPECT_TRUE(folha.contains("activeCell=\"B3\"")) << folha.toStdString();
}

}  // namespace
