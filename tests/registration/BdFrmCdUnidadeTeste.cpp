// The units window on a real database: the fiscal unit table and its
// lookup, the typing rules of the two fields, the save's checks in their
// order, the whole-or-fractional choice stored and shown, the list and its
// filters, the rights of item 257 and the menu item that opens the window.
#include "UnidadesBanco.h"
#include "registration/RegistroCadastros.h"
#include "shell/FrmPrincipal.h"
#include "shell/RegistroBuscas.h"
#include "shell/RegistroFilhas.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// The fiscal unit table as published: code and abbreviation, four pairs a
// line, in columns.
const char* const kTabelaSpedPublicada = R"(
| 1 | "A" | 18 | "HP" | 35 | "m" | 52 | "Nm" |
| 2 | "Ah" | 19 | "HRC" | 36 | "m-" | 53 | "ns" |
| 3 | "ASTM" | 20 | "Hz" | 37 | "m2" | 54 | "o-" |
| 4 | "Bq" | 21 | "ISO" | 38 | "m3" | 55 | "p-" |
| 5 | "°C" | 22 | "IV" | 39 | "mbar" | 56 | "pH" |
| 6 | "CCD" | 23 | "kbit" | 40 | "Mbit" | 57 | "s" |
| 7 | "cg" | 24 | "kcal" | 41 | "µCi" | 58 | "t" |
| 8 | "cm" | 25 | "kg" | 42 | "mg" | 59 | "UV" |
| 9 | "cm2" | 26 | "kgf" | 43 | "MHz" | 60 | "V" |
| 10 | "cm3" | 27 | "kHz" | 44 | "min" | 61 | "vol" |
| 11 | "cN" | 28 | "kN" | 45 | "mm" | 62 | "W" |
| 12 | "cSt" | 29 | "kPa" | 46 | "mN" | 63 | "x°" |
| 13 | "DCI" | 30 | "kV" | 47 | "MPa" | 64 | "%" |
| 14 | "g" | 31 | "kVA" | 48 | "MW" | 65 | "pç" |
| 15 | "Gbit" | 32 | "kvar" | 49 | "N" | 66 | "unid" |
| 16 | "GHz" | 33 | "kW" | 50 | "n°" | 67 | "99" |
| 17 | "h" | 34 | "l" | 51 | "nm" | | |
)";

// Nothing is added to UnidadesBanco, whose helpers the tests use throughout: unidade() stores a
// row, abre() opens the window, mostraUnidade() brings a unit to the data tab and coluna() reads
// the grid. unidades() returns the stored rows as "abbreviation|description|choice|fiscal code",
// so "KG|QUILOGRAMA|0|25" is a unit sold in fractions with code 25. Most tests end by comparing
// these strings, which shows what was stored as well as what was shown.
class BdFrmCdUnidade : public UnidadesBanco {};

TEST_F(BdFrmCdUnidade, TabelaFiscalComoPublicada)
{
    // Keyed by code because the text runs down its columns: its first line holds codes 1, 18, 35
    // and 52.
    QMap<int, QString> publicada;
    // A match takes a bar, a number, a bar and a quoted text, and stops before the next bar, which
    // then opens the following pair. The quoted "99" is not mistaken for a code, and the empty
    // cells at the end match nothing.
    const QRegularExpression par(QStringLiteral("\\|\\s*(\\d+)\\s*\\|\\s*\"([^\"]*)\""));
    for (auto m = par.globalMatch(QString::fromUtf8(kTabelaSpedPublicada)); m.hasNext();) {
        const auto achado = m.next();
        publicada.insert(achado.captured(1).toInt(), achado.captured(2));
    }
    // Sixteen lines of four pairs and a last one of three make 67. A code repeated in the text
    // would overwrite its entry and leave the map short.
    ASSERT_EQ(publicada.size(), 67);
    RespostasMensagem respostas;
    auto j = abre();
    // Asserted, not just expected, because the loop below indexes the table up to 66.
    ASSERT_EQ(j->gUnidadesSped.size(), 67);
    for (int i = 0; i < 67; ++i) {
        SCOPED_TRACE(i);
        // The table is in code order without gaps, so index i holds code i + 1.
        EXPECT_EQ(j->gUnidadesSped[i].codigoSPED, i + 1);
        EXPECT_EQ(j->gUnidadesSped[i].unidade, publicada.value(i + 1));
    }
    // the characters outside ASCII, one by one
    EXPECT_EQ(j->gUnidadesSped[4].unidade, QString::fromUtf16(u"\u00B0C"));
    // Written as code points, these checks do not depend on how a source file was encoded, which
    // could spoil both tables alike and still leave them equal. This one is the micro sign, not
    // the Greek letter that looks the same.
    EXPECT_EQ(j->gUnidadesSped[40].unidade, QString::fromUtf16(u"\u00B5Ci"));
    EXPECT_EQ(j->gUnidadesSped[49].unidade, QString::fromUtf16(u"n\u00B0"));
    EXPECT_EQ(j->gUnidadesSped[62].unidade, QString::fromUtf16(u"x\u00B0"));
    EXPECT_EQ(j->gUnidadesSped[64].unidade, QString::fromUtf16(u"p\u00E7"));
    // Codes 36, 54 and 55 end in the plain ASCII hyphen, not in a dash or minus sign that looks
    // like it.
    for (int i : {35, 53, 54}) EXPECT_EQ(j->gUnidadesSped[i].unidade.at(1), QChar(u'\x2D')) << i;
    EXPECT_TRUE(respostas.exibidas.isEmpty());

    // the table lives as long as the window
    j->close();
    // Closing empties the table while the window object itself still exists, so it can still be
    // asked here.
    EXPECT_TRUE(j->gUnidadesSped.isEmpty());
}

TEST_F(BdFrmCdUnidade, CodigoFiscalDaSigla)
{
    // An abbreviation the table lacks, such as "UN", "CX" or an empty one, gets 67, the code of
    // the entry "99". Upper and lower case count as equal for ASCII letters only: "KG" finds "kg",
    // but a capital cedilla does not find code 65. The Greek capital mu, which Unicode gives as
    // the capital of the micro sign, must not find code 41 either.
    const struct {
        const char16_t* sigla;
        int codigo;
    } casos[] = {{u"KG", 25},           {u"M2", 37},  {u"UNID", 66},         {u"L", 34},   {u"%", 64},
                 {u"UN", 67},           {u"CX", 67},  {u"", 67},             {u"NM", 51},  {u"nm", 51},
                 {u"Nm", 51},           {u"P\u00C7", 67}, {u"p\u00E7", 65},  {u"\u00B5CI", 41},
                 {u"\u00B0C", 5},       {u"N\u00B0", 50}, {u"X\u00B0", 63},  {u"99", 67}, {u"\u039CCI", 67}};
    RespostasMensagem respostas;
    auto j = abre();
    for (const auto& c : casos) {
        const QString sigla = QString::fromUtf16(c.sigla);
        // "nm" is code 51 and "Nm" is 52, equal once case is ignored, so the first in the table
        // wins and every spelling gives 51.
        EXPECT_EQ(j->CodigoSPEDUnidade(sigla), c.codigo) << sigla.toStdString();
    }
}

TEST_F(BdFrmCdUnidade, DigitarSiglaTrocaExpoentesEVaiEmMaiusculas)
{
    RespostasMensagem respostas;
    auto j = abre();
    // Superscript two and three become plain digits, the bar is refused and outer blanks go, so "
    // k|g " ends as "KG". The micro sign stays as it is, since turned into the Greek capital it
    // would lose its fiscal code 41.
    const struct {
        const char16_t* digitada;
        const char16_t* sigla;
        const char* descricao;
        int numero;
    } casos[] = {{u"m\u00B2", u"M2", "METRO QUADRADO", 37},
                 {u"cm\u00B3", u"CM3", "CENTIMETRO CUBICO", 10},
                 {u" k|g ", u"KG", "QUILOGRAMA", 25},
                 {u"\u00B5ci", u"\u00B5CI", "MICROCURIE", 41}};
    QStringList esperadas;
    for (const auto& c : casos) {
        const QString sigla = QString::fromUtf16(c.sigla);
        SCOPED_TRACE(sigla.toStdString());
        // Each save returns the window to browsing, so every round has to start a new unit.
        clica(j->BtnMdNovo);
        ASSERT_EQ(j->Status, TipoStatus{Tstatus::Novo});
        digita(j->edtUnidade, QString::fromUtf16(c.digitada));
        // typed in small letters, the description too; "|" refused, blanks trimmed on leaving
        digita(j->edtDescricao, QStringLiteral("  ") + QString::fromUtf8(c.descricao).toLower().insert(3, u'|'));
        // Checked only after the description was typed, when the focus has already left this field
        // and its blanks are trimmed.
        EXPECT_EQ(j->edtUnidade->text(), sigla);
        // Moving the focus back makes the description lose it, and that is what trims its blanks.
        // "  met|ro quadrado" has become "METRO QUADRADO" by the next line.
        j->edtUnidade->setFocus();
        EXPECT_EQ(j->edtDescricao->text(), QString::fromUtf8(c.descricao));
        clica(j->BtnMdSalvar);
        EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
        // The two texts are filled in by a single call, so a percent sign in one of them could not
        // be taken for a marker; the number then takes the marker left. The 0 is the choice, left
        // untouched in this test.
        esperadas << QStringLiteral("%1|%2|0|%3").arg(sigla, QString::fromUtf8(c.descricao)).arg(c.numero);
    }
    // The units were saved in the order of the cases, but unidades() lists them by name: CM3, KG,
    // M2, and last the micro sign, whose code is above all ASCII letters.
    std::sort(esperadas.begin(), esperadas.end());
    EXPECT_EQ(unidades(), esperadas);
    EXPECT_TRUE(eventos().isEmpty());
}

TEST_F(BdFrmCdUnidade, ConferenciasDoSalvarNaoGravamNada)
{
    unidade("KG", "QUILOGRAMA");
    // Kept in small letters on purpose, for the case that types "LT".
    unidade("lt", "LITRO");
    // Taken after the two units are stored; every refused save must leave the table equal to this.
    const QStringList antes = unidades();
    const QString atencao = QStringLiteral("Atenção! A descrição está igual à unidade! Elas tem que ser diferentes "
                                           "devido às legislações do SPED Fiscal");
    // Names the field that should get the focus, since the window and its edits do not exist yet
    // when the cases are built.
    enum Campo { Sigla, Descricao };
    // The cases also fix the order of the checks: with both fields empty only the unit is asked
    // for. Blanks alone count as empty, and " UN " is trimmed before it is compared with "UN".
    const struct {
        const char* sigla;
        const char* descricao;
        QString mensagem;
        Mensagem::Icone icone;
        Campo foco;
    } casos[] = {
        {"", "QUILO", QStringLiteral("Digite uma unidade. Ex.: UN ou KG!"), Mensagem::Icone::Informacao, Sigla},
        {"   ", "QUILO", QStringLiteral("Digite uma unidade. Ex.: UN ou KG!"), Mensagem::Icone::Informacao, Sigla},
        {"UN", "", QStringLiteral("Digite uma descrição para a unidade!"), Mensagem::Icone::Informacao, Descricao},
        {"", "", QStringLiteral("Digite uma unidade. Ex.: UN ou KG!"), Mensagem::Icone::Informacao, Sigla},
        {"K", "K", atencao, Mensagem::Icone::Aviso, Descricao},
        {"UN", " UN ", atencao, Mensagem::Icone::Aviso, Descricao},
        {"KG", "QUILO", QStringLiteral("Atenção! Unidade Já cadastrada com esse nome!"), Mensagem::Icone::Informacao,
         Sigla},
        // the shop's database compares names ignoring case
        {"LT", "LITROS", QStringLiteral("Atenção! Unidade Já cadastrada com esse nome!"), Mensagem::Icone::Informacao,
         Sigla},
    };
    RespostasMensagem respostas;
    auto j = abre();
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.sigla) + "/" + c.descricao);
        // Cancel left the list showing, where New is not offered
        j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
        clica(j->BtnMdNovo);
        // Set whole, without key presses, so the text reaches the save without the rules applied
        // to each key.
        j->edtUnidade->setText(QString::fromUtf8(c.sigla));
        j->edtDescricao->setText(QString::fromUtf8(c.descricao));
        // Cleared each round so that a count of one means this save gave one message: the first
        // check that fails stops the others.
        respostas.exibidas.clear();
        clica(j->BtnMdSalvar);
        ASSERT_EQ(respostas.exibidas.size(), 1);
        EXPECT_EQ(respostas.ultimoTexto(), c.mensagem);
        EXPECT_EQ(respostas.exibidas[0].icone, c.icone);
        // A refused save does not end the entry: the unit is still new, Save stays on and the
        // focus is on the field to correct.
        EXPECT_EQ(j->Status, TipoStatus{Tstatus::Novo});
        EXPECT_EQ(j->focusWidget(), c.foco == Sigla ? j->edtUnidade : j->edtDescricao);
        EXPECT_TRUE(j->BtnMdSalvar->isEnabled());
        EXPECT_EQ(unidades(), antes);
        // Drops the entry, so that the next case does not begin in the middle of this one.
        clica(j->BtnMdCancelar);
    }
    // an alteration keeping its name is no duplicate
    mostraUnidade(*j, QStringLiteral("KG"));
    // The duplicate check must not find the very row being altered, or no unit could be saved
    // again under its own name.
    clica(j->BtnMdAlterar);
    j->edtDescricao->setText(QStringLiteral("QUILOS"));
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Alteração Ok!"));
    // KG was stored with fiscal code 67 and now has 25: saving works the code out again from the
    // abbreviation. The other row was never saved by the window and keeps its 67.
    EXPECT_EQ(unidades(), (QStringList{"KG|QUILOS|0|25", "lt|LITRO|0|67"}));
}

TEST_F(BdFrmCdUnidade, InteiroGravaUmEVoltaComoInteiro)
{
    // The last two values are the choice and the fiscal code, as they are stored.
    unidade("UN", "UNIDADE", 1, 67);
    unidade("KG", "QUILOGRAMA", 0, 25);
    RespostasMensagem respostas;
    auto j = abre();
    EXPECT_EQ(j->RGFracionado->title(), QStringLiteral("Permitir vender produtos"));
    EXPECT_EQ(j->RGFracionadoItens->button(0)->text(), QStringLiteral("Fracionado"));
    // The position of the button is the value stored, so a 1 in the column Fracionado means sold
    // whole, the opposite of what its name suggests.
    EXPECT_EQ(j->RGFracionadoItens->button(1)->text(), QStringLiteral("Inteiro"));

    // a row stored with 1 shows "Inteiro", one with 0 "Fracionado"
    mostraUnidade(*j, QStringLiteral("UN"));
    EXPECT_EQ(j->indiceFracionado(), 1);
    // While browsing, the choice is shown but cannot be changed; altering the unit enables it
    // further down.
    EXPECT_FALSE(j->RGFracionado->isEnabled());
    mostraUnidade(*j, QStringLiteral("KG"));
    EXPECT_EQ(j->indiceFracionado(), 0);

    // New keeps the choice of the unit last shown
    mostraUnidade(*j, QStringLiteral("UN"));
    // UN is shown again just before, because KG left the choice at 0; only a choice of 1 carried
    // over from UN can prove that New keeps it.
    clica(j->BtnMdNovo);
    EXPECT_EQ(j->PgCtrolMdCadastro->currentWidget(), j->TBSheetMdCadastroDados);
    EXPECT_TRUE(j->edtUnidade->text().isEmpty());
    EXPECT_TRUE(j->edtDescricao->text().isEmpty());
    EXPECT_TRUE(j->RGFracionadoItens->button(1)->isChecked());
    EXPECT_EQ(j->focusWidget(), j->edtUnidade);
    digita(j->edtUnidade, QStringLiteral("cx"));
    digita(j->edtDescricao, QStringLiteral("caixa"));
    clica(j->BtnMdSalvar);
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Informação"));
    // CX was saved with the 1 taken over from UN, though no button was pressed, and with 67
    // because the fiscal table has no such abbreviation.
    EXPECT_EQ(unidades(), (QStringList{"CX|CAIXA|1|67", "KG|QUILOGRAMA|0|25", "UN|UNIDADE|1|67"}));
    // browsing again, on the unit just saved
    EXPECT_EQ(j->Status, TipoStatus{Tstatus::Padrao});
    EXPECT_FALSE(j->edtUnidade->isEnabled());
    // Read from the grid's current row and not from the edits, so it shows that the list was read
    // again and placed on the new unit.
    EXPECT_EQ(j->ADOQryConsulta->valor(j->DBGrid1->currentIndex().row(), QStringLiteral("dsUnidade")).toString(),
              QStringLiteral("CX"));

    // "Fracionado" chosen on alteration stores 0
    clica(j->BtnMdAlterar);
    EXPECT_TRUE(j->RGFracionado->isEnabled());
    j->RGFracionadoItens->button(0)->click();
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Alteração Ok!"));
    // CX sorts first, so it is row 0. value() gives an empty text for a missing row, where plain
    // indexing would be out of range.
    EXPECT_EQ(unidades().value(0), QStringLiteral("CX|CAIXA|0|67"));
    // the window writes no audit row
    EXPECT_TRUE(eventos().isEmpty());
}

TEST_F(BdFrmCdUnidade, ListaPorUnidadeOuDescricao)
{
    unidade("UN", "UNIDADE");
    unidade("KG", "QUILOGRAMA");
    unidade("CX", "CAIXA");
    unidade("PC", "PECA");
    RespostasMensagem respostas;
    auto j = abre();
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Cadastro de Unidade dos Produtos"));
    ASSERT_EQ(j->CmbConsulta->count(), 2);
    EXPECT_EQ(j->CmbConsulta->itemText(0), QStringLiteral("Unidade"));
    EXPECT_EQ(j->CmbConsulta->itemText(1), QStringLiteral("Descrição"));
    EXPECT_EQ(j->CmbConsulta->currentText(), QStringLiteral("Unidade"));
    // The window opens with the pattern that matches everything, so the whole list is there before
    // anything is typed.
    EXPECT_EQ(j->EdtConsulta->text(), QStringLiteral("%"));
    EXPECT_EQ(j->PgCtrolMdCadastro->currentWidget(), j->TBSheetMdCadastroConsulta);
    EXPECT_EQ(coluna(*j, "dsUnidade"), (QStringList{"CX", "KG", "PC", "UN"}));
    // Titles are looked up by field name, so the test does not depend on the order of the columns.
    const auto titulo = [&](const char* c) {
        return j->ADOQryConsulta->headerData(j->ADOQryConsulta->indiceColuna(QString::fromLatin1(c)), Qt::Horizontal)
            .toString();
    };
    EXPECT_EQ(titulo("dsUnidade"), QStringLiteral("Unidade"));
    EXPECT_EQ(titulo("dsDescricaoUnidade"), QStringLiteral("Descrição"));
    EXPECT_TRUE(j->DBGrid1->isColumnHidden(j->ADOQryConsulta->indiceColuna(QStringLiteral("Fracionado"))));

    // Changing the text is enough to read the list again, and a small "k" finds "KG".
    j->EdtConsulta->setText(QStringLiteral("k"));
    EXPECT_EQ(coluna(*j, "dsUnidade"), QStringList{"KG"});
    j->CmbConsulta->setCurrentIndex(1);
    j->EdtConsulta->setText(QStringLiteral("P"));
    EXPECT_EQ(coluna(*j, "dsUnidade"), QStringList{"PC"});
    // The descriptions run CAIXA, PECA, QUILOGRAMA, UNIDADE, which puts PC before KG; by
    // abbreviation they would stand the other way round.
    j->EdtConsulta->setText(QStringLiteral("%"));
    // ordered by description
    EXPECT_EQ(coluna(*j, "dsUnidade"), (QStringList{"CX", "PC", "KG", "UN"}));
    // a typed pattern travels as a parameter
    j->EdtConsulta->setText(QStringLiteral("' OR 1=1 --"));
    // Joined into the statement, the quote would close the text and the condition after it would
    // hold for every unit; compared as plain text it matches none.
    EXPECT_TRUE(coluna(*j, "dsUnidade").isEmpty());
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
}

TEST_F(BdFrmCdUnidade, SemDireitoCancelaESemBotaoDeImprimir)
{
    unidade("UN", "UNIDADE");
    // With item 257 set up like this, New, Alter and Delete all end in the refusal checked below.
    concedeTag("257", {Permissoes::Incluir, Permissoes::Alterar, Permissoes::Excluir});
    RespostasMensagem respostas;
    auto j = abre();
    EXPECT_TRUE(j->BtnMdImprimir->isHidden());
    EXPECT_FALSE(j->PgCtrolMdCadastro->isTabVisible(j->PgCtrolMdCadastro->indexOf(j->TBSheetMdCdRelatorio)));
    for (QPushButton* b : {j->BtnMdNovo, j->BtnMdAlterar, j->BtnMdExcluir}) {
        SCOPED_TRACE(b->objectName().toStdString());
        // A refusal sends the window back to the list, where these buttons are off, so each round
        // must bring up the unit again.
        mostraUnidade(*j, QStringLiteral("UN"));
        respostas.exibidas.clear();
        clica(b);
        ASSERT_EQ(respostas.exibidas.size(), 1);
        EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Acesso Negado!"));
        EXPECT_EQ(j->Status, TipoStatus{Tstatus::Padrao});
        EXPECT_FALSE(j->edtUnidade->isEnabled());
        // Cancel goes back to the list
        EXPECT_EQ(j->PgCtrolMdCadastro->currentWidget(), j->TBSheetMdCadastroConsulta);
        // Cancelling sets the buttons anew, and that must not bring Print back.
        EXPECT_TRUE(j->BtnMdImprimir->isHidden());
    }
    // The delete button was among those pressed, so the row still being there shows that the
    // refusal came before any change.
    EXPECT_EQ(unidades(), QStringList{"UN|UNIDADE|0|67"});
}

TEST_F(BdFrmCdUnidade, CancelarVoltaParaAListaSemGravar)
{
    unidade("UN", "UNIDADE");
    RespostasMensagem respostas;
    auto j = abre();
    mostraUnidade(*j, QStringLiteral("UN"));
    clica(j->BtnMdAlterar);
    j->edtDescricao->setText(QStringLiteral("UNIDADES"));
    clica(j->BtnMdCancelar);
    EXPECT_EQ(j->PgCtrolMdCadastro->currentWidget(), j->TBSheetMdCadastroConsulta);
    EXPECT_EQ(j->Status, TipoStatus{Tstatus::Padrao});
    // The field goes back to the stored description, not to the text typed before Cancel.
    EXPECT_EQ(j->edtDescricao->text(), QStringLiteral("UNIDADE"));
    EXPECT_FALSE(j->edtDescricao->isEnabled());
    EXPECT_EQ(unidades(), QStringList{"UN|UNIDADE|0|67"});
    EXPECT_TRUE(respostas.exibidas.isEmpty());
}

// Used for the test that opens the window from the menu: it registers the windows before each test
// and takes them out again afterwards. The registries outlive a single test, and a name left in
// them would be found by tests that expect it to be absent.
class BdMenuUnidade : public UnidadesBanco {
protected:
    void SetUp() override
    {
        UnidadesBanco::SetUp();
        // A skip or failure in the base SetUp() only ends that function, so this one has to stop
        // by itself.
        if (IsSkipped() || HasFatalFailure()) return;
        RegistraCadastros();
    }
    // GoogleTest calls this even when SetUp() stopped early, so some of the names removed here may
    // never have been registered.
    void TearDown() override
    {
        for (const char* classe : {"TFrmCdCliente", "TFrmCdFornecedor", "TFrmCdRegioes", "TFrmCdCargos",
                                   "TFrmCdFuncionarios", "TFrmCdGrupo", "TFrmSubGrupo", "TFrmCdUnidade"})
            RegistroFilhas::remove(QString::fromLatin1(classe));
        RegistroBuscas::remove(QStringLiteral("TFrmCdTelefone"));
        // Called last, the reverse of SetUp(), so the base is taken down after what was built on
        // it.
        UnidadesBanco::TearDown();
    }
};

TEST_F(BdMenuUnidade, ItemAbreAJanelaEVoltaAoFechar)
{
    unidade("UN", "UNIDADE");
    RespostasMensagem respostas;
    auto frame = std::make_unique<TFormPrincipal>();
    frame->aoTerminar = [] {};
    frame->show();
    QAction* item = frame->acao(QStringLiteral("MiUnidade"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    QMdiSubWindow* sub = frame->areaFilhas()->activeSubWindow();
    ASSERT_NE(sub, nullptr);
    // The cast gives null for a window of another class, so it also checks that the item opened
    // the right one.
    auto* janela = qobject_cast<TFrmCdUnidade*>(sub->widget());
    ASSERT_NE(janela, nullptr);
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Cadastro de Unidade dos Produtos"));
    EXPECT_EQ(janela->gUnidadesSped.size(), 67);
    EXPECT_EQ(coluna(*janela, "dsUnidade"), QStringList{"UN"});
    // The item stays off while its window is open, so the menu cannot open a second one.
    EXPECT_FALSE(item->isEnabled());
    janela->BtnMdSairClick();
    // Carries out the deletion the closing posted, as no event loop runs here. The item is checked
    // only afterwards, and janela must not be used from here on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
}

}  // namespace
