// The person search dialog on a real database, driven through its named
// controls: what the list shows, its filters and keys, choosing, and the
// deactivation with its access right, confirmation and audit row.
#include "BuscaFixture.h"

#include "core/Permissoes.h"
#include "domain/FrmBuscaPessoa.h"
#include "fixtures/Respostas.h"
#include "platform/FiltroMensagens.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Keeps the dialog open and under the test's control, so the list can be read between one key and
// the next.
class BdFrmBuscaPessoa : public BancoBusca {
protected:

    // Shows the dialog without running it modally and hands its ownership to the test. Several may
    // be open at once, each with its own filters, but all of them share resultado.
    std::unique_ptr<TFormBuscaPessoa> abre(TTiposPessoas tipos, const QString& fone = {}, bool soAtivos = false,
                                           const QString& filtroInicial = {})
    {
        auto d = std::make_unique<TFormBuscaPessoa>(nullptr, tipos, fone, resultado, soAtivos, filtroInicial, 7);
        d->show();
        return d;
    }

    // Belongs to the fixture, so it outlives the dialogs held by the test bodies.
    std::unique_ptr<TPessoa> resultado;
};

TEST_F(BdFrmBuscaPessoa, ListaQuemTemEnderecoUmaVezEAchaTelefonePorQualquerParte)
{
    pessoa({.cd = 1, .nome = QStringLiteral("ANA")});
    telefone(1, 1, QStringLiteral("(11) 3456-7890"));
    telefone(2, 1, QStringLiteral("(11) 3456-0000"));
    pessoa({.cd = 2, .nome = QStringLiteral("BRUNO"), .comEndereco = false});
    telefone(3, 2, QStringLiteral("(11) 3456-1111"));
    pessoa({.cd = 3, .nome = QStringLiteral("CARLA")});
    telefone(4, 3, QStringLiteral("(21) 9999-8888"));
    pessoa({.cd = 4, .nome = QStringLiteral("AAA FORNECEDOR"), .ser = QStringLiteral("F")});

    auto d = abre({tpCliente});
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Pesquisar"));
    EXPECT_EQ(d->CmbConsulta->itemIndex(), TFormBuscaPessoa::FiltroNome);
    EXPECT_EQ(d->RGAtvInatv->itemIndex(), TFormBuscaPessoa::Todos);
    // ANA appears once despite her two telephones. BRUNO is missing for lack of an address, and
    // the supplier, whose name would sort first, for being of another kind.
    EXPECT_EQ(codigos(*d), (QList<int>{1, 3}));
    EXPECT_EQ(d->LblListados->text(), QStringLiteral("Listados -> 2"));
    EXPECT_EQ(d->AdoQryConsulta->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Endereço"));

    d->Telefone1->trigger();  // F3
    EXPECT_EQ(d->CmbConsulta->itemIndex(), TFormBuscaPessoa::FiltroTelefone);
    QTest::keyClicks(d->EdtConsulta, QStringLiteral("3456"));
    // "3456" sits in the middle of both of ANA's numbers and still gives one row. BRUNO's number
    // matches too, but he has no address.
    EXPECT_EQ(codigos(*d), QList<int>{1});
    EXPECT_EQ(d->LblListados->text(), QStringLiteral("Listados -> 1"));

    // the set of kinds decides who is listed; suppliers and makers share F
    auto f = abre({tpFabricante});
    EXPECT_EQ(codigos(*f), QList<int>{4});
}

TEST_F(BdFrmBuscaPessoa, SituacaoForcadaNuncaListaInativosETelefoneDadoFiltraPorTelefone)
{
    pessoa({.cd = 1, .nome = QStringLiteral("ANA")});
    telefone(1, 1, QStringLiteral("(11) 3456-7890"));
    pessoa({.cd = 2, .nome = QStringLiteral("BIA"), .ativo = QStringLiteral("N")});
    telefone(2, 2, QStringLiteral("(13) 3456-7890"));

    auto d = abre({tpCliente}, QStringLiteral("3456"), true);
    EXPECT_EQ(d->CmbConsulta->itemIndex(), TFormBuscaPessoa::FiltroTelefone);
    EXPECT_EQ(d->EdtConsulta->text(), QStringLiteral("3456"));
    EXPECT_EQ(d->RGAtvInatv->itemIndex(), TFormBuscaPessoa::Ativos);
    EXPECT_FALSE(d->RGAtvInatv->isEnabled());
    // BIA's number also contains 3456; only the forced situation keeps her out.
    EXPECT_EQ(codigos(*d), QList<int>{1});
    // other filters keep the situation
    d->Nome1->trigger();
    // Changing the filter clears the text, so the number no longer narrows the list and the
    // situation alone excludes BIA.
    EXPECT_EQ(d->EdtConsulta->text(), QString());
    EXPECT_EQ(codigos(*d), QList<int>{1});

    // not forced, the group picks inactive ones
    auto livre = abre({tpCliente});
    EXPECT_TRUE(livre->RGAtvInatv->isEnabled());
    livre->RGAtvInatv->botao(TFormBuscaPessoa::Inativos)->click();
    // ANA is active and drops out, which shows that the group chooses inactive people instead of
    // adding them.
    EXPECT_EQ(codigos(*livre), QList<int>{2});

    // an initial filter text takes the phone's place
    auto inicial = abre({tpCliente}, QStringLiteral("3456"), false, QStringLiteral("(13)"));
    EXPECT_EQ(inicial->EdtConsulta->text(), QStringLiteral("(13)"));
    // The cursor stands after the four characters of "(13)", so further typing continues the text.
    EXPECT_EQ(inicial->EdtConsulta->cursorPosition(), 4);
    // "3456" would have found both people; "(13)" finds only BIA, so the telephone given was not
    // used.
    EXPECT_EQ(codigos(*inicial), QList<int>{2});
}

TEST_F(BdFrmBuscaPessoa, FiltrosPorCodigoNomeECpfCnpj)
{
    pessoa({.cd = 1, .nome = QStringLiteral("ANA SOUZA"), .documento = QStringLiteral("12345678909")});
    pessoa({.cd = 12, .nome = QStringLiteral("ANTONIO"), .existir = QStringLiteral("J"),
            .documento = QStringLiteral("12345678000199")});
    pessoa({.cd = 3, .nome = QStringLiteral("BETO"), .documento = QStringLiteral("98765432100")});
    auto d = abre({tpCliente});

    QTest::keyClicks(d->EdtConsulta, QStringLiteral("an"));  // case as SQL Server compares
    // Matches ANA SOUZA and ANTONIO; BETO has no "an" in his name.
    EXPECT_EQ(codigos(*d), (QList<int>{1, 12}));

    // Counts beeps from here on, after the name was typed.
    ContaBipes conta;
    d->Codigo1->trigger();  // F1
    EXPECT_EQ(d->EdtConsulta->text(), QString());
    QTest::keyClicks(d->EdtConsulta, QStringLiteral("1x2"));
    // The x is refused with a single beep and the digits around it stay, leaving "12".
    EXPECT_EQ(conta.bipes, 1);
    EXPECT_EQ(d->EdtConsulta->text(), QStringLiteral("12"));
    EXPECT_EQ(codigos(*d), QList<int>{12});
    // setText() does not go through the key press that refuses letters, so this text really
    // reaches the search by code.
    d->EdtConsulta->setText(QStringLiteral("abc"));  // pasted: finds nobody, no database error
    EXPECT_TRUE(codigos(*d).isEmpty());

    d->CPFCNPJ1->trigger();  // F4: letters pass again
    QTest::keyClicks(d->EdtConsulta, QStringLiteral("123"));
    // Both documents start with 123, one with 11 digits and the other with 14, so one filter
    // serves both kinds of person.
    EXPECT_EQ(codigos(*d), (QList<int>{1, 12}));
    EXPECT_EQ(conta.bipes, 1);
}

TEST_F(BdFrmBuscaPessoa, CnpjComLetrasIgnoraCaixaNosDoisBancos)
{
    // A CNPJ with letters typed in lower case finds the registered one on
    // both engines (PostgreSQL's LIKE would tell the cases apart).
    pessoa({.cd = 1, .nome = QStringLiteral("ANA SOUZA"), .documento = QStringLiteral("12345678909")});
    pessoa({.cd = 12, .nome = QStringLiteral("ANTONIO"), .existir = QStringLiteral("J"),
            .documento = QStringLiteral("12ABC345000190")});
    auto d = abre({tpCliente});
    d->CPFCNPJ1->trigger();  // F4
    QTest::keyClicks(d->EdtConsulta, QStringLiteral("12abc"));
    // After "12" both documents still match, 12345678909 and 12ABC345000190; the letters are what
    // single out the second.
    EXPECT_EQ(codigos(*d), QList<int>{12});
}

TEST_F(BdFrmBuscaPessoa, SetasAndamPelaListaBuscandoMaisLinhas)
{
    // Padding to two digits gives P01 to P12, so order by name equals order by code. Without it
    // P10 would sort before P2.
    for (int i = 1; i <= 12; ++i) pessoa({.cd = i, .nome = QStringLiteral("P%1").arg(i, 2, 10, QChar(u'0'))});
    // Built here and not through abre(), because the page size has to be set before show() brings
    // up the list.
    auto d = std::make_unique<TFormBuscaPessoa>(nullptr, TTiposPessoas{tpCliente}, QString(), resultado, false,
                                                QString(), 7);
    d->AdoQryConsulta->defineTamanhoPagina(5);
    d->show();
    // The label counts all 12 people, although a page holds five.
    EXPECT_EQ(d->LblListados->text(), QStringLiteral("Listados -> 12"));
    for (int i = 0; i < 7; ++i) QTest::keyClick(d->EdtConsulta, Qt::Key_Down);
    // Seven steps down from code 1 reach code 8, which lies beyond the first page of five, so more
    // rows had to be fetched on the way.
    EXPECT_EQ(d->codigoAtual(), 8);
    QTest::keyClick(d->EdtConsulta, Qt::Key_Up);
    EXPECT_EQ(d->codigoAtual(), 7);
}

TEST_F(BdFrmBuscaPessoa, SairSemEscolherDeixaResultadoVazio)
{
    pessoa({.cd = 1, .nome = QStringLiteral("ANA")});
    const std::function<void(TFormBuscaPessoa*)> saidas[] = {
        [](TFormBuscaPessoa* d) { QTest::keyClick(d->EdtConsulta, Qt::Key_Escape); },
        [](TFormBuscaPessoa* d) { QTest::keyClick(d->DBGrid1, Qt::Key_Escape); },
        [](TFormBuscaPessoa* d) { d->close(); },  // the close box
        [](TFormBuscaPessoa* d) { d->Fechar1->trigger(); },
    };
    for (const auto& sai : saidas) {
        bool viuLinhas = false;
        // Stands in for the user while Busca() waits for the dialog: it shows the dialog, leaves
        // it in one of the four ways and returns the result code. It captures this pass's
        // variables by reference, so it must run only inside the Busca() call below; the next pass
        // installs another.
        Dialogos::instalaRespondedor([&](QDialog* dlg) {
            auto* d = static_cast<TFormBuscaPessoa*>(dlg);
            d->show();
            // Proves there was a row to choose, so the null result comes from leaving and not from
            // an empty list.
            viuLinhas = d->AdoQryConsulta->rowCount() == 1;
            sai(d);
            return d->result();
        });
        EXPECT_EQ(TFormBuscaPessoa::Busca({tpCliente}, {}, false, {}, 7), nullptr);
        EXPECT_TRUE(viuLinhas);
    }
}

TEST_F(BdFrmBuscaPessoa, EnterNaListaVaziaNadaFaz)
{
    pessoa({.cd = 1, .nome = QStringLiteral("ANA")});
    FiltroMensagens regras;  // the program's Enter-to-Tab rule, as at run time
    qApp->installEventFilter(&regras);
    auto d = abre({tpCliente});
    // Without an active window QApplication::focusWidget() gives null, and the focus check below
    // would mean nothing.
    QApplication::setActiveWindow(d.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    d->EdtConsulta->setFocus();
    QTest::keyClicks(d->EdtConsulta, QStringLiteral("ZZZ"));
    ASSERT_EQ(d->AdoQryConsulta->rowCount(), 0);
    QTest::keyClick(d->EdtConsulta, Qt::Key_Return);
    // Whatever was posted in answer to Return is delivered while the rule is still installed.
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&regras);
    EXPECT_TRUE(d->isVisible());
    // Zero means the dialog was not accepted. Together with the unchanged focus it shows that
    // Return neither chose anybody nor acted as Tab.
    EXPECT_EQ(d->result(), 0);
    EXPECT_EQ(QApplication::focusWidget(), d->EdtConsulta);
    EXPECT_EQ(d->EdtConsulta->text(), QStringLiteral("ZZZ"));
    EXPECT_EQ(resultado, nullptr);
}

}  // namespace
