// The label command texts: layout choice, label rows, the description's two
// lines and fields that cannot break out of their commands.
#include "products/EtiquetasProduto.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using EtiquetasProduto::Layout;

// Everything but the description is fixed, so the tests can compare whole command lines. The
// internal code has 15 digits, more than the 12 that fit the first part of the ZPL barcode.
EtiquetasProduto::Dados dadosCom(const QString& descricao)
{
    EtiquetasProduto::Dados d;
    d.codigo = QStringLiteral("42");
    d.descricao = descricao;
    d.preco = QStringLiteral("39,90");
    d.interno = QStringLiteral("789123456789012");
    d.barras = QStringLiteral("7891234567895");
    return d;
}

// Splitting at line feeds lets a test address a command by its position, and the size of the list
// shows whether some field slipped in an extra line.
QStringList linhasDe(Layout layout, const EtiquetasProduto::Dados& d, qint64 n = 1)
{
    return EtiquetasProduto::comandos(layout, d, n).split(u'\n');
}

struct CasoLayout {
    const char* empresa;
    const char* flag;
    Layout esperado;
};

TEST(EtiquetasProduto, AEmpresaVenceOFlagDaEtiqueta)
{
    // Names match in either case. The flag is looked at when the company has no layout of its own,
    // which is why the first and fourth rows ignore it; with neither known the result is Nenhum.
    const CasoLayout casos[] = {
        {"oskane", "MERIDOLT", Layout::Zpl},      {"Farne", "", Layout::EplDupla},
        {"TOLVIRA", "", Layout::Dpl},             {"broskalendo", "meridolt", Layout::EplTripla},
        {"OUTRA", "meridolt", Layout::EplPrateleira}, {"", "MERIDOLT", Layout::EplPrateleira},
        {"OUTRA", "OUTRO", Layout::Nenhum},        {"", "", Layout::Nenhum},
    };
    for (const auto& c : casos)
        EXPECT_EQ(EtiquetasProduto::escolhe(QString::fromLatin1(c.empresa), QString::fromLatin1(c.flag)), c.esperado)
            << c.empresa << "/" << c.flag;
}

struct CasoLinhas {
    const char* quantidade;
    int porLinha;
    qint64 linhas;
};

TEST(EtiquetasProduto, LinhasDeEtiquetas)
{
    // Whole quantities round up to full rows: 4 labels at 3 per row need 2 rows, and 7 need 3.
    // Spaces around the number are accepted.
    const CasoLinhas casos[] = {
        {"1", 3, 1}, {"2", 3, 1}, {"3", 3, 1}, {"4", 3, 2}, {"6", 3, 2}, {"7", 3, 3},
        {"3", 2, 2}, {"4", 2, 2}, {" 5 ", 2, 3},
        // a fraction is rounded half to even before the division
        {"4,5", 3, 2}, {"5,5", 2, 4},
    };
    for (const auto& c : casos) {
        // Starts at a value no row expects, so a result that was not written cannot pass.
        qint64 n = -1;
        ASSERT_TRUE(EtiquetasProduto::linhas(QString::fromLatin1(c.quantidade), c.porLinha, &n)) << c.quantidade;
        EXPECT_EQ(n, c.linhas) << c.quantidade << " / " << c.porLinha;
    }
    // Blank text, trailing letters and a number too large for the count are refused through the
    // return value.
    for (const char* ruim : {"abc", "", "  ", "1e30", "3x"}) {
        qint64 n = -1;
        EXPECT_FALSE(EtiquetasProduto::linhas(QString::fromLatin1(ruim), 3, &n)) << ruim;
    }
}

TEST(EtiquetasProduto, TolviraEscreveAsLinhasComQuatroDigitos)
{
    qint64 n = 0;
    ASSERT_TRUE(EtiquetasProduto::linhas(QStringLiteral("3"), EtiquetasProduto::porLinha(Layout::Dpl), &n));
    const QStringList l = linhasDe(Layout::Dpl, dadosCom(QStringLiteral("X")), n);
    ASSERT_EQ(l.size(), 39);
    // Three labels at two per row make 2 rows, padded to four digits. The count comes just before
    // the closing line.
    EXPECT_EQ(l[37], QStringLiteral("Q0002"));
    EXPECT_EQ(l[38], QStringLiteral("E"));
}

TEST(EtiquetasProduto, DescricaoDeDezenoveCaracteres)
{
    const QString dezenove = QStringLiteral("PIZZA DE CALABRESAS");
    // Guards the sample itself: 19 characters is exactly what the first line holds, the length at
    // which the layouts differ.
    ASSERT_EQ(dezenove.size(), 19);
    const auto d = dadosCom(dezenove);
    // FARNE and TOLVIRA repeat the 19th character on the second line
    const QStringList farne = linhasDe(Layout::EplDupla, d);
    EXPECT_EQ(farne[9], QStringLiteral("A362,312,0,2,1,1,N,\"PIZZA DE CALABRESAS\""));
    EXPECT_EQ(farne[21], QStringLiteral("A26,106,0,2,1,1,N,\"S\""));
    const QStringList tolvira = linhasDe(Layout::Dpl, d);
    EXPECT_EQ(tolvira[14], QStringLiteral("191100202100029PIZZA DE CALABRESAS"));
    EXPECT_EQ(tolvira[15], QStringLiteral("191100201970029S"));
    // the others leave the second line empty
    EXPECT_EQ(linhasDe(Layout::Zpl, d)[7], QStringLiteral("^FT582,36^ABN,11,7^FH\\^FD^FS"));
    EXPECT_EQ(linhasDe(Layout::EplTripla, d)[20], QStringLiteral("A244,126,2,1,1,2,N,\"\""));
    EXPECT_EQ(linhasDe(Layout::EplPrateleira, d)[19], QStringLiteral("A419,84,0,3,1,1,N,\"\""));
}

TEST(EtiquetasProduto, AspasEPrefixosNaoEncerramOCampo)
{
    // quote, caret, tilde and backslash all inside the first 19 characters
    const auto d = dadosCom(QStringLiteral("TUBO 1/2\" ^XA~JA\\ PVC"));
    // The text is cut to 19 characters first and escaped afterwards, so the added backslashes take
    // no room from the description and no escape is split. Caret and tilde stay as they are,
    // having no special meaning in EPL.
    EXPECT_EQ(linhasDe(Layout::EplDupla, d)[9], QStringLiteral("A362,312,0,2,1,1,N,\"TUBO 1/2\\\" ^XA~JA\\\\ P\""));
    EXPECT_EQ(linhasDe(Layout::EplTripla, d)[22], QStringLiteral("A244,153,2,1,1,2,N,\"TUBO 1/2\\\" ^XA~JA\\\\ P\""));
    const QStringList zpl = linhasDe(Layout::Zpl, d);
    EXPECT_EQ(zpl[9], QStringLiteral("^FT582,20^ABN,11,7^FH\\^FDTUBO 1/2\" \\5EXA\\7EJA\\5C P^FS"));
    EXPECT_EQ(zpl.size(), 23);
    // every field of a ^FH\ line holds no command prefix of its own
    for (const QString& l : zpl) {
        const qsizetype i = l.indexOf(QStringLiteral("^FH\\^FD"));
        if (i < 0) continue;
        // Skips the 7 characters of ^FH\^FD and drops the 3 of the closing ^FS, leaving the
        // field's content.
        const QString campo = l.mid(i + 7, l.size() - i - 7 - 3);
        EXPECT_FALSE(campo.contains(u'^') || campo.contains(u'~')) << l.toStdString();
        EXPECT_TRUE(l.endsWith(QStringLiteral("^FS"))) << l.toStdString();
    }
}

TEST(EtiquetasProduto, CaracteresDeControleNaoAbremLinhas)
{
    // The literal is split after \x02 because the compiler would otherwise take the C and D as
    // further hexadecimal digits.
    auto d = dadosCom(QStringLiteral("AB\r\nN\x02" "CD"));
    d.interno = QStringLiteral("1234^XZ~JA");
    const QStringList dpl = linhasDe(Layout::Dpl, d);
    // The same 39 lines as with a plain description: a line feed that survived would raise the
    // count and start a command of its own.
    ASSERT_EQ(dpl.size(), 39);
    EXPECT_EQ(dpl[14], QStringLiteral("191100202100029ABNCD"));
    EXPECT_EQ(linhasDe(Layout::EplPrateleira, d).size(), 25);
    const QStringList zpl = linhasDe(Layout::Zpl, d);
    ASSERT_EQ(zpl.size(), 23);
    // the barcode's field has no ^FH\: prefixes are left out of it
    EXPECT_EQ(zpl[14], QStringLiteral("^FD>;1234XZJA>6^FS"));
}

TEST(EtiquetasProduto, CodigoInternoLongoEmDuasPartes)
{
    auto d = dadosCom(QStringLiteral("X"));
    d.interno = QStringLiteral("12345678901234567890");
    // The first 12 digits go before >6 and the other 8 after it. With a shorter code, as in the
    // test above, >6 stays and nothing follows it.
    EXPECT_EQ(linhasDe(Layout::Zpl, d)[14], QStringLiteral("^FD>;123456789012>634567890^FS"));
    // The last of 23 lines holds both the row count, 1 by default, and the end of the label.
    EXPECT_EQ(linhasDe(Layout::Zpl, d)[23 - 1], QStringLiteral("^PQ1,0,1,Y^XZ"));
}

}  // namespace
