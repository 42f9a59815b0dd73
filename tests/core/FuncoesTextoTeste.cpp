/*
 * Fixes the behaviour of the key filters and of the text and number routines, mostly through
 * tables of inputs and results. The filters are tested first as plain calls, where FiltraTecla
 * keeps, replaces or blanks one key, and then through InstalaFiltroTecla on a real QLineEdit that
 * receives typed keys. ContaBipes counts the beeps, which separate a refusal with a sound from a
 * silent one. The other tests call the routines directly, with attention to rounding, padding and
 * inputs that must come back unchanged.
 */
#include "core/FuncoesTexto.h"

#include "fixtures/Bipes.h"
#include "fixtures/Respostas.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A default QChar is character 0, which is how a filter reports a refused key.
const QChar Nulo;
// Character 8 is what the Backspace key produces; a filter that refused it would leave the user
// unable to erase.
const QChar Backspace(8);

}  // namespace

TEST(FiltrosTecla, CadaFiltroDeixaTrocaOuRecusaConformeATabela)
{
    // The text is what the field holds before the key. It matters to Decimal, whose answer depends
    // on what is already typed.
    struct Caso { FiltroTecla filtro; QString texto; QChar tecla; QChar esperado; bool bipa; };
    // The same key can end differently by filter: a point becomes a comma for Valor and stays a
    // point for ValorSilencioso. For Decimal it becomes a comma in "12", but in "1,2" it would be
    // a second comma and is refused. Unidade turns the superscripts ² and ³ into plain digits.
    const Caso casos[] = {
        {FiltroTecla::Valor, {}, u'.', u',', false},
        {FiltroTecla::Valor, {}, u'*', u'*', false},
        {FiltroTecla::Valor, {}, u'-', u'-', false},
        {FiltroTecla::Valor, {}, u',', u',', false},
        {FiltroTecla::Valor, {}, u'7', u'7', false},
        {FiltroTecla::Valor, {}, Backspace, Backspace, false},
        {FiltroTecla::Valor, {}, u'a', Nulo, true},
        {FiltroTecla::Valor, {}, u' ', Nulo, true},
        {FiltroTecla::Numero, {}, u'0', u'0', false},
        {FiltroTecla::Numero, {}, Backspace, Backspace, false},
        {FiltroTecla::Numero, {}, u',', Nulo, true},
        {FiltroTecla::Numero, {}, u'-', Nulo, true},
        {FiltroTecla::BarraVertical, {}, u'|', Nulo, true},
        {FiltroTecla::BarraVertical, {}, u'a', u'a', false},
        {FiltroTecla::SemNumero, {}, u'5', Nulo, false},
        {FiltroTecla::SemNumero, {}, u'x', u'x', false},
        {FiltroTecla::Login, {}, u'3', Nulo, false},
        // the silent filters of the registration windows
        {FiltroTecla::BarraSilenciosa, {}, u'|', Nulo, false},
        {FiltroTecla::BarraSilenciosa, {}, u' ', u' ', false},
        {FiltroTecla::SemBranco, {}, u' ', Nulo, false},
        {FiltroTecla::SemBranco, {}, u'9', u'9', false},
        {FiltroTecla::Unidade, {}, u'\u00B2', u'2', false},
        {FiltroTecla::Unidade, {}, u'\u00B3', u'3', false},
        {FiltroTecla::Unidade, {}, u'|', Nulo, false},
        {FiltroTecla::Unidade, {}, u'K', u'K', false},
        // the card dialog's amount: the point is kept, no minus, no beep
        {FiltroTecla::ValorSilencioso, {}, u'.', u'.', false},
        {FiltroTecla::ValorSilencioso, {}, u',', u',', false},
        {FiltroTecla::ValorSilencioso, {}, u'0', u'0', false},
        {FiltroTecla::ValorSilencioso, {}, Backspace, Backspace, false},
        {FiltroTecla::ValorSilencioso, {}, u'-', Nulo, false},
        {FiltroTecla::ValorSilencioso, {}, u'*', Nulo, false},
        {FiltroTecla::ValorSilencioso, {}, u'a', Nulo, false},
        // barcode fields: one comma, a minus only in an empty field
        {FiltroTecla::Decimal, {}, u'.', u',', false},
        {FiltroTecla::Decimal, {}, u'-', u'-', false},
        {FiltroTecla::Decimal, {}, u',', u',', false},
        {FiltroTecla::Decimal, QStringLiteral("12"), u'-', Nulo, false},
        {FiltroTecla::Decimal, QStringLiteral("12"), u'.', u',', false},
        {FiltroTecla::Decimal, QStringLiteral("12"), u',', u',', false},
        {FiltroTecla::Decimal, QStringLiteral("1,2"), u',', Nulo, false},
        {FiltroTecla::Decimal, QStringLiteral("1,2"), u'.', Nulo, false},
        {FiltroTecla::Decimal, QStringLiteral("1,2"), u'9', u'9', false},
        {FiltroTecla::Decimal, QStringLiteral("1,2"), Backspace, Backspace, false},
        {FiltroTecla::Decimal, QStringLiteral("12"), u'x', Nulo, true},
    };
    for (const Caso& c : casos) {
        ContaBipes bipes;
        // A copy, because FiltraTecla changes the key in place and the messages below still need
        // the original.
        QChar tecla = c.tecla;
        FiltraTecla(c.filtro, tecla, c.texto);
        EXPECT_EQ(tecla, c.esperado) << int(c.filtro) << " '" << QString(c.tecla).toStdString() << "' sobre \""
                                     << c.texto.toStdString() << "\"";
        // Checked apart from the key, since a refused key may be silent: SemNumero blanks a 5
        // without a beep, Valor blanks an a with one.
        EXPECT_EQ(bipes.bipes, c.bipa ? 1 : 0) << int(c.filtro) << " '" << QString(c.tecla).toStdString() << "'";
    }
}

TEST(FiltrosTecla, ColarNumCampoDecimalFiltraAAreaDeTransferencia)
{
    QClipboard* area = QGuiApplication::clipboard();
    area->setText(QStringLiteral("-12.345,6,7"));
    // Character 22 is what Ctrl+V produces, V being the 22nd letter.
    QChar ctrlV(22);
    // The filter cleans the clipboard, not the key. The text 99 does not count here: the minus
    // survives because it comes first in the pasted text.
    FiltraTeclaDecimal(ctrlV, QStringLiteral("99"));
    EXPECT_EQ(ctrlV, QChar(22));  // the key stays, so the field pastes
    EXPECT_EQ(area->text(), QStringLiteral("-12345,67"));

    // through the field: Ctrl+V pastes the filtered text
    area->setText(QStringLiteral("-12.345,6,7"));
    QLineEdit campo;
    InstalaFiltroTecla(&campo, FiltroTecla::Decimal);
    // The key goes straight to the widget, so the field need not be shown.
    QTest::keyClick(&campo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(campo.text(), QStringLiteral("-12345,67"));
    // The clipboard itself was rewritten, so any later paste gets the filtered text as well.
    EXPECT_EQ(area->text(), QStringLiteral("-12345,67"));

    // The minus is not in first place and is dropped, as are the letter and the second comma,
    // which leaves 12,34.
    EXPECT_EQ(FiltraTextoDecimal(QStringLiteral("1-2a,3,4")), QStringLiteral("12,34"));
}

TEST(FiltrosTecla, CampoComFiltroInstaladoFiltraODigitado)
{
    struct Caso { FiltroTecla filtro; QString digitado, esperado; int bipes; };
    // Typed text is judged key by key, unlike a paste: "4.2x" beeps twice under Numero, once for
    // the point and once for the x, and the good digits stay. In "12.5a*3" the point is replaced,
    // which costs no beep, and only the a sounds.
    const Caso casos[] = {
        {FiltroTecla::Valor, "12.5a*3", "12,5*3", 1},
        {FiltroTecla::Numero, "4.2x", "42", 2},
        {FiltroTecla::BarraVertical, "a|b", "ab", 1},
        {FiltroTecla::SemNumero, "a1b2", "ab", 0},
        {FiltroTecla::BarraSilenciosa, "a|b", "ab", 0},
        {FiltroTecla::SemBranco, "1 2", "12", 0},
        {FiltroTecla::Unidade, "m\u00B2|", "m2", 0},
        {FiltroTecla::ValorSilencioso, "-1x2.5*", "12.5", 0},
        {FiltroTecla::Decimal, "-1.2,3-4", "-1,234", 0},  // second comma and inner minus refused
    };
    for (const Caso& c : casos) {
        ContaBipes bipes;
        QLineEdit campo;
        InstalaFiltroTecla(&campo, c.filtro);
        // Each key meets the text left by the earlier ones, so the Decimal case follows the field
        // as it grows.
        QTest::keyClicks(&campo, c.digitado);
        EXPECT_EQ(campo.text(), c.esperado) << c.digitado.toStdString();
        EXPECT_EQ(bipes.bipes, c.bipes) << c.digitado.toStdString();
    }
}

// Enter, Backspace and shortcuts are not in the set of characters Valor accepts for amounts, yet
// they must reach the field without a beep.
TEST(FiltrosTecla, CampoFiltradoDeixaPassarEnterApagarEAtalhos)
{
    ContaBipes bipes;
    QLineEdit campo;
    InstalaFiltroTecla(&campo, FiltroTecla::Valor);
    QTest::keyClicks(&campo, QStringLiteral("12,53"));
    QTest::keyClick(&campo, Qt::Key_Return);
    // Erases the 3 of 12,53, so the text checked below proves that the key did its work.
    QTest::keyClick(&campo, Qt::Key_Backspace);
    QTest::keyClick(&campo, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(bipes.bipes, 0);
    EXPECT_EQ(campo.text(), QStringLiteral("12,5"));
    // The selection shows that Ctrl+A acted as a shortcut and was not merely let off without a
    // beep.
    EXPECT_EQ(campo.selectedText(), QStringLiteral("12,5"));

    // installing another filter replaces the first
    campo.clear();
    InstalaFiltroTecla(&campo, FiltroTecla::Numero);
    QTest::keyClicks(&campo, QStringLiteral("4.2"));
    EXPECT_EQ(campo.text(), QStringLiteral("42"));
    // The first half made no sound, so this single beep belongs to the point that Numero refused.
    EXPECT_EQ(bipes.bipes, 1);
}

TEST(RotinasTexto, PegaCampo)
{
    struct Caso { QString texto, separador; int n; QString esperado; };
    // Fields count from 1 and come back trimmed; number 0 or one past the end gives an empty
    // string. An empty separator makes the whole text field 1, whereas a separator that does not
    // occur, like "||" in "a|b|c", gives nothing even for field 1.
    const Caso casos[] = {
        {"a|b|c", "|", 2, "b"},
        {"a|b|c", "|", 3, "c"},
        {"a|b|c", "|", 4, ""},
        {"a|b|c", "||", 1, ""},
        {"a|b|c", "|", 0, ""},
        {"  12 | Pizza  ", "|", 1, "12"},
        {"  12 | Pizza  ", "|", 2, "Pizza"},
        {"a||c", "|", 2, ""},
        {"  inteiro  ", "", 1, "inteiro"},
        {"  inteiro  ", "", 2, ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(PegaCampo(c.texto, c.separador, c.n), c.esperado)
            << c.texto.toStdString() << " / " << c.separador.toStdString() << " / " << c.n;
}

TEST(RotinasTexto, TextoAntesDoSeparadorLeAChaveDeUmItem)
{
    // The key is trimmed. Without a separator the result is empty, not the whole text, so a caller
    // can tell that an item carries no key.
    EXPECT_EQ(TextoAntesDoSeparador(QStringLiteral("12 | NOME"), u'|'), QStringLiteral("12"));
    EXPECT_EQ(TextoAntesDoSeparador(QStringLiteral("12 NOME"), u'|'), QString());
    EXPECT_EQ(TextoAntesDoSeparador(QStringLiteral("|NOME"), u'|'), QString());
}

// Some routines put a space where a character was, so lengths hold: in "Pão & Cia" the & becomes a
// space between two others, giving three. RetiraAcento also turns a quote into &quot;, which
// RetiraAcentoSemEscape leaves alone. EscapaHtml must run once only, because a second pass turns
// &amp; into &amp;amp;.
TEST(RotinasTexto, LimpezaDeTexto)
{
    // All these routines share one signature, so a function pointer lets a single table drive
    // them; the name is there for the failure message.
    struct Caso { QString (*rotina)(const QString&); const char* nome; QString entrada, esperado; };
    // FormataNomeProprio keeps a particle small only when it was typed small: "da" stays, but "DA"
    // becomes "Da". FormataCpfCnpj has to go by the digits, not the characters, since a punctuated
    // CPF is 14 characters long, the digit count of a CNPJ. Twelve digits fit neither document and
    // come back as they were.
    const Caso casos[] = {
        {RetiraAcento, "RetiraAcento", "Pão & Cia", "Pao   Cia"},
        {RetiraAcento, "RetiraAcento", "diz \"oi\"", "diz &quot;oi&quot;"},
        {RetiraAcento, "RetiraAcento", "<ÀÁÂÃÄ ÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜ>", " AAAAA CEEEEIIIINOOOOOUUUU "},
        {RetiraAcento, "RetiraAcento", "àáâãä çèéêëìíîïñòóôõöùúûü", "aaaaa ceeeeiiiinooooouuuu"},
        {RetiraAcento, "RetiraAcento", "ÅÆØÝßÿ", "ÅÆØÝßÿ"},
        {RetiraAcentoSemEscape, "RetiraAcentoSemEscape", "Preço \"Pré\" & <x>", "Preco \"Pre\"    x "},
        {RetiraCaracteresEspeciais, "RetiraCaracteresEspeciais", "a!b&c(d)e,f-g.h/i<j=k>l?m[n\\o]p{q}r\"s",
         "a b c d e f g h i j k l m n o p q r&quot;s"},
        {EscapaHtml, "EscapaHtml", "<a & \"b\">", "&lt;a &amp; &quot;b&quot;&gt;"},
        {EscapaHtml, "EscapaHtml", "&amp;", "&amp;amp;"},
        {SoNumeros, "SoNumeros", "(11) 4.321-0987 r", "1143210987"},
        {SoNumerosVirgulaPonto, "SoNumerosVirgulaPonto", "R$ 1.234,50 x", "1.234,50"},
        {TrocaPontoPorVirgula, "TrocaPontoPorVirgula", "1.234.5", "1,234,5"},
        {FormataNomeProprio, "FormataNomeProprio", "rua da estação", "Rua da Estação"},
        {FormataNomeProprio, "FormataNomeProprio", "RUA DA ESTAÇÃO", "Rua Da Estação"},
        {FormataNomeProprio, "FormataNomeProprio", "beco d'areia", "Beco d'Areia"},
        {FormataNomeProprio, "FormataNomeProprio", "d'avila", "d'Avila"},
        {FormataNomeProprio, "FormataNomeProprio", "joão DOS santos", "João Dos Santos"},
        {FormataNomeProprio, "FormataNomeProprio", "", ""},
        {FormataCpfCnpj, "FormataCpfCnpj", "12345678901", "123.456.789-01"},
        {FormataCpfCnpj, "FormataCpfCnpj", "123.456.789-01", "123.456.789-01"},
        {FormataCpfCnpj, "FormataCpfCnpj", "12345678000195", "12.345.678/0001-95"},
        {FormataCpfCnpj, "FormataCpfCnpj", "12.345.678/0001-95", "12.345.678/0001-95"},
        {FormataCpfCnpj, "FormataCpfCnpj", "123456789012", "123456789012"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(c.rotina(c.entrada), c.esperado) << c.nome << "(" << c.entrada.toStdString() << ")";
}

TEST(RotinasTexto, RemoveTextoRepeteAteNaoSobrarNada)
{
    // Taking the inner ab out of aabb joins a new ab, which must go as well.
    EXPECT_EQ(RemoveTexto(QStringLiteral("aabb"), QStringLiteral("ab")), QString());
    EXPECT_EQ(RemoveTexto(QStringLiteral("xaby ab"), QStringLiteral("ab")), QStringLiteral("xy "));
    // An empty search text has to return the input at once, for it would be found again on every
    // pass.
    EXPECT_EQ(RemoveTexto(QStringLiteral("abc"), QString()), QStringLiteral("abc"));
}

TEST(RotinasTexto, CaixaDasLetrasLatin1)
{
    // In Latin-1 the two cases lie 32 apart: ç is 231 and Ç is 199. Characters without a partner
    // there, such as ÿ and ß, come back unchanged, as do digits.
    EXPECT_EQ(LetraMaiuscula(u'ç'), QChar(u'Ç'));
    EXPECT_EQ(LetraMaiuscula(u'ÿ'), QChar(u'ÿ'));  // 255 is outside the mapped range
    EXPECT_EQ(LetraMaiuscula(u'1'), QChar(u'1'));
    EXPECT_EQ(LetraMinuscula(u'Ã'), QChar(u'ã'));
    EXPECT_EQ(LetraMinuscula(u'ß'), QChar(u'ß'));
}

TEST(RotinasTexto, PreenchimentoECentralizacao)
{
    // The results fit (width - length) / 2 - 2: ten characters in 40 give 15 - 2 = 13, and eleven
    // give 12.5, cut to 12. A text wider than the width gives a negative count.
    EXPECT_EQ(EspacosParaCentralizar(QStringLiteral("0123456789"), 40), 13);
    EXPECT_EQ(EspacosParaCentralizar(QString(11, u'x'), 40), 12);
    EXPECT_EQ(EspacosParaCentralizar(QString(45, u'x'), 40), -4);  // truncated towards zero
    EXPECT_EQ(CompletaEspacosDireita(QStringLiteral("ab"), 5), QStringLiteral("ab   "));
    // Padding never cuts: a text already longer than the width comes back whole, here and in the
    // zero-filling routines below.
    EXPECT_EQ(CompletaEspacosDireita(QStringLiteral("abcdef"), 5), QStringLiteral("abcdef"));
    EXPECT_EQ(CompletaZerosEsquerda(QStringLiteral("12"), 5), QStringLiteral("00012"));
    EXPECT_EQ(CompletaZerosEsquerda(QStringLiteral("123456"), 5), QStringLiteral("123456"));
    EXPECT_EQ(NumeroComZerosEsquerda(9, 1234), QStringLiteral("000001234"));
    // The width counts the comma too: 1,5 takes three places and three zeros make up the six.
    EXPECT_EQ(NumeroComZerosEsquerda(6, 1.5), QStringLiteral("0001,5"));
    EXPECT_EQ(NumeroComZerosEsquerda(2, 123456), QStringLiteral("123456"));
}

TEST(RotinasNumero, MascaraEFormatacao)
{
    // The mask is written with a point, while FormataValor below writes a comma. Zero or fewer
    // places give no decimal part.
    EXPECT_EQ(MascaraDecimais(0), QStringLiteral("0"));
    EXPECT_EQ(MascaraDecimais(-2), QStringLiteral("0"));
    EXPECT_EQ(MascaraDecimais(3), QStringLiteral("0.000"));

    struct Caso { int casas; double valor; QString esperado; };
    // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. A carry may lengthen the
    // number, as when 999.999 becomes 1000,00. A negative value that rounds to zero loses its
    // minus, and no separator is put between thousands.
    const Caso casos[] = {
        {2, 1234.5, "1234,50"},
        {2, 1234567.891, "1234567,89"},
        {3, 0.5, "0,500"},
        {0, 2.5, "3"},
        {0, -2.5, "-3"},
        {2, 1.005, "1,01"},   // the decimal the user typed, not its binary neighbour
        {2, 0.995, "1,00"},
        {2, -2.345, "-2,35"},
        {2, -0.001, "0,00"},
        {2, 999.999, "1000,00"},
        {1, 3.0 * 0.1, "0,3"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(FormataValor(c.casas, c.valor), c.esperado) << c.casas << " " << c.valor;

    // The Moeda form follows the same rules, and places beyond the value's own decimals are filled
    // with zeros.
    EXPECT_EQ(FormataValor(2, Moeda::deTexto(QStringLiteral("1234,5"))), QStringLiteral("1234,50"));
    EXPECT_EQ(FormataValor(0, Moeda::deTexto(QStringLiteral("2,5"))), QStringLiteral("3"));
    EXPECT_EQ(FormataValor(6, Moeda::deTexto(QStringLiteral("-1,5"))), QStringLiteral("-1,500000"));
}

// The result counts ten-thousandths: 12.5% of 100 is 12,5, held as 125000. Exact halves go to the
// even neighbour, unlike in FormataValor: 7.5% of 19.99 is 14992.5 of these units and stays at
// 14992, while 3.5 units become 4.
TEST(RotinasNumero, CalculaPercentualArredondaMeioParNaQuartaCasa)
{
    struct Caso { double valor, percentual; int64_t decimos; };
    const Caso casos[] = {
        {100, 12.5, 125000},
        {0.5, 0.01, 0},      // 0,00005 → 0,0000
        {1.5, 0.01, 2},      // 0,00015 → 0,0002
        {2.5, 0.01, 2},      // 0,00025 → 0,0002
        {3.5, 0.01, 4},      // 0,00035 → 0,0004
        {-1.5, 0.01, -2},
        {19.99, 7.5, 14992}, // 1,49925 → 1,4992
        {0, 50, 0},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CalculaPercentual(c.valor, c.percentual).decimos(), c.decimos) << c.valor << " " << c.percentual;

    // The Moeda form must agree with the double one, so two cases of the table are repeated with
    // it.
    EXPECT_EQ(CalculaPercentual(Moeda::deTexto(QStringLiteral("2,5")), Moeda::deTexto(QStringLiteral("0,01"))).decimos(), 2);
    EXPECT_EQ(CalculaPercentual(Moeda::deTexto(QStringLiteral("19,99")), Moeda::deTexto(QStringLiteral("7,5"))).decimos(), 14992);
}

TEST(RotinasNumero, LimitaValor)
{
    // The arguments are the value, the lower limit and the upper one; a value between them passes
    // unchanged.
    EXPECT_EQ(LimitaValor(-1, 0, 4), 0);
    EXPECT_EQ(LimitaValor(9, 0, 4), 4);
    EXPECT_EQ(LimitaValor(2, 0, 4), 2);
}
