// The phone window: how its callers open it, the person each window keeps,
// activation, the tabs and the buttons they leave, deletion, and the
// customer window showing what was added there.
#include "TelefonesBanco.h"

#include "shell/FrmPrincipal.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using Abridor = void(const QString&, const QString&);

// The fixture adds nothing of its own: the helpers called without an object, such as telefone(),
// telefones(), dados() and gravados(), come from BancoTelefones. Most tests store rows first, open
// a window for a person, act on its tabs and buttons, then compare the grid with what the table
// holds. In the strings gravados() returns, the code comes first, then the number, and "//" ends a
// phone with no extension and no type.
class BdFrmCdTelefone : public BancoTelefones {};

TEST_F(BdFrmCdTelefone, CadaChamadaDoAbridorAbreUmaJanelaFilhaNovaComOsTextosCortados)
{
    // The opener exists only once RegistraCadastros() has run, so this also fails if an earlier
    // test left its registration behind.
    EXPECT_FALSE(RegistroBuscas::registrada(QStringLiteral("TFrmCdTelefone")));
    RegistraCadastros();
    const auto abre = RegistroBuscas::abridor<Abridor>(QStringLiteral("TFrmCdTelefone"));
    ASSERT_TRUE(abre);
    RespostasMensagem respostas;
    auto frame = std::make_unique<TFormPrincipal>();
    // Replaced by an empty function before the frame is shown, so that nothing else runs when the
    // frame ends inside the test.
    frame->aoTerminar = [] {};
    frame->show();

    // 17 characters and 28 X make 45, five more than the window keeps: the fields show the 17 and
    // the first 23 X. The code loses its ninth digit in the same way, "123456789" becoming
    // "12345678".
    const QString nomeLongo = QStringLiteral("MARIA DE LOURDES ") + QString(28, u'X');
    ASSERT_EQ(nomeLongo.size(), 45);
    abre(QStringLiteral("123456789"), nomeLongo);
    // A QPointer turns null when its window is destroyed, which is how the end of this test can
    // tell a freed window from one merely closed. FrmCdTelefone() gives the window opened last.
    QPointer<TFrmCdTelefone> primeira = FrmCdTelefone();
    ASSERT_TRUE(primeira);
    m_abertas.append(primeira);
    EXPECT_EQ(primeira->windowTitle(), QStringLiteral("Cadastro de Telefones"));
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(primeira->parentWidget()));
    EXPECT_FALSE(primeira->isModal());
    for (QLineEdit* e : {primeira->EdtCdPessoa, primeira->EdtCodigo})
        EXPECT_EQ(e->text(), QStringLiteral("12345678")) << e->objectName().toStdString();
    for (QLineEdit* e : {primeira->EdtConsulta, primeira->EdtNome})
        EXPECT_EQ(e->text(), nomeLongo.left(40)) << e->objectName().toStdString();

    // every press makes a further window, which lists its person's phones as it comes up
    telefone(1, 102, "11 3211-2222");
    // The phone of person 102 is stored before this call, so the list can only show it if opening
    // the window reads the table; nothing here activates it by hand.
    abre(QStringLiteral("102"), QStringLiteral("BETO LTDA"));
    QPointer<TFrmCdTelefone> segunda = FrmCdTelefone();
    ASSERT_TRUE(segunda);
    m_abertas.append(segunda);
    EXPECT_NE(segunda.data(), primeira.data());
    EXPECT_EQ(frame->areaFilhas()->subWindowList().size(), 2);
    EXPECT_EQ(segunda->EdtCodigo->text(), QStringLiteral("102"));
    EXPECT_EQ(frame->areaFilhas()->activeSubWindow(), segunda->parentWidget());
    EXPECT_EQ(numeros(segunda), QStringList{QStringLiteral("11 3211-2222")});
    // The second opening passed code 102; the first window must still show its own, since a person
    // kept in common would have changed it.
    EXPECT_EQ(primeira->EdtCodigo->text(), QStringLiteral("12345678"));
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();

    // closed, the window is freed with its frame
    clica(segunda->BtnMdSair);
    // The closed window is deleted through a posted event, and no event loop runs in the test.
    // Without this call the QPointer would still be set on the next line.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(segunda);
    // It goes back to null although the first window is still alive: it does not fall back to an
    // older window.
    EXPECT_EQ(FrmCdTelefone(), nullptr);
    EXPECT_TRUE(primeira);
    // The first window is still a child in the frame's area, so it goes with the frame; the call
    // after it carries out any deletion posted on the way.
    frame.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The codes 7 and 3 are stored in the opposite order to their numbers, so the expected list proves
// the order is by number, "79 3211-1111" before "79 9999-1111". The row of person 102 must stay
// out.
TEST_F(BdFrmCdTelefone, AtivacaoListaOsTelefonesDaPessoaEAAbaDeDadosDevolveOsBotoes)
{
    telefone(7, 101, "79 9999-1111", "", "CELULAR");
    telefone(3, 101, "79 3211-1111", "21", "FIXO");
    telefone(4, 102, "11 3211-2222");
    RespostasMensagem respostas;
    TFrmCdTelefone* j = telefones(QStringLiteral("101"), QStringLiteral("ANA PAULA"));

    EXPECT_EQ(j->PgCtrolMdCadastro->currentWidget(), j->TBSheetMdCadastroConsulta);
    EXPECT_EQ(numeros(j), (QStringList{QStringLiteral("79 3211-1111"), QStringLiteral("79 9999-1111")}));
    QStringList titulos;
    // Only visible columns count: the query also carries fields the user does not see, such as
    // cdTelefone, which the deletion test reads from the same model.
    for (int c = 0; c < j->ADOQryConsulta->columnCount(); ++c)
        if (!j->DBGrid1->isColumnHidden(c))
            titulos << j->ADOQryConsulta->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Número"), QStringLiteral("Ramal"), QStringLiteral("Tipo")}));
    // On the list tab the editing buttons are all off; Next is the exception, as it moves through
    // the rows on either tab.
    for (QPushButton* b : {j->BtnMdNovo, j->BtnMdSalvar, j->BtnMdAlterar, j->BtnMdExcluir, j->BtnMdCancelar})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(j->BtnMdProximo->isEnabled());
    // The list type is spelled out because buttons and a combo box have no common pointer type the
    // compiler would deduce. isHidden() is true only for a widget hidden itself, not for one whose
    // tab is merely not showing.
    for (QWidget* w : std::initializer_list<QWidget*>{j->BtnMdPrimeiro, j->BtnMdUltimo, j->BtnMdImprimir,
                                                      j->CmbConsulta})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_FALSE(j->PgCtrolMdCadastro->isTabVisible(j->PgCtrolMdCadastro->indexOf(j->TBSheetMdCdRelatorio)));
    // The person comes from the caller and cannot be changed here, so both fields that show it are
    // read-only.
    EXPECT_TRUE(j->EdtCdPessoa->isReadOnly());
    EXPECT_TRUE(j->EdtConsulta->isReadOnly());

    dados(j);
    EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Padrao});
    for (QPushButton* b : {j->BtnMdNovo, j->BtnMdAlterar, j->BtnMdExcluir})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(j->BtnMdSalvar->isEnabled());
    // The data tab shows the current row of the list, which is the first one, code 3; Next then
    // moves to code 7.
    EXPECT_EQ(j->EdtTelefone->text(), QStringLiteral("79 3211-1111"));
    EXPECT_EQ(j->EdtRamal->text(), QStringLiteral("21"));
    EXPECT_EQ(j->EdtTipo->text(), QStringLiteral("FIXO"));
    EXPECT_TRUE(j->EdtTelefone->isReadOnly());
    clica(j->BtnMdProximo);
    EXPECT_EQ(j->EdtTelefone->text(), QStringLiteral("79 9999-1111"));
    EXPECT_EQ(j->EdtTipo->text(), QStringLiteral("CELULAR"));

    // back on the list, a phone added meanwhile is there; a double click shows it
    lista(j);
    EXPECT_FALSE(j->BtnMdNovo->isEnabled());
    // Written straight to the table, so the open window knows nothing of it until the activation
    // below reads the list again.
    telefone(1, 101, "79 1000-0000");
    ativa(j);
    ASSERT_EQ(numeros(j).size(), 3);
    // the grid's double click on its second row
    j->DBGrid1->setCurrentIndex(j->ADOQryConsulta->index(1, 0));
    // Emitting the signal by hand does not move the grid's current row as a real click would, so
    // the row is set first. With the new phone on top, row 1 is "79 3211-1111".
    Q_EMIT j->DBGrid1->doubleClicked(j->ADOQryConsulta->index(1, 0));
    EXPECT_EQ(j->PgCtrolMdCadastro->currentWidget(), j->TBSheetMdCadastroDados);
    EXPECT_EQ(j->EdtTelefone->text(), QStringLiteral("79 3211-1111"));
    EXPECT_TRUE(j->BtnMdAlterar->isEnabled());
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
}

// The order window hands an empty code for a customer not saved yet: such a
// window lists nothing and offers no New, so no phone is stored without an owner.
TEST_F(BdFrmCdTelefone, SemCodigoDePessoaAListaFicaVaziaESemNovo)
{
    // QString::toInt() gives 0 for a text that is no number, so a window that used such a code
    // unchecked would list this phone of person 0.
    telefone(1, 0, "79 0000-0000");
    // "12A" must count as no code at all, neither 0 nor the 12 it begins with; a single blank is
    // treated like the empty text.
    for (const char* codigo : {"", "12A", " "}) {
        SCOPED_TRACE(codigo);
        TFrmCdTelefone* j = telefones(QString::fromLatin1(codigo), QStringLiteral("NOVO CLIENTE"));
        EXPECT_EQ(j->ADOQryConsulta->rowCount(), 0);
        dados(j);
        // New is off too, unlike for a known person with no phones, where it is the one editing
        // button left on.
        for (QPushButton* b : {j->BtnMdNovo, j->BtnMdAlterar, j->BtnMdExcluir, j->BtnMdSalvar})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_EQ(j->EdtNome->text(), QStringLiteral("NOVO CLIENTE"));
        EXPECT_TRUE(j->EdtTelefone->text().isEmpty());
    }
    // Still the one row stored at the start.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Telefone"), 1);
}

// A person with no phone yet: nothing to alter or delete, New adds the first.
TEST_F(BdFrmCdTelefone, PessoaSemTelefonesSoPodeIncluir)
{
    RespostasMensagem respostas;
    TFrmCdTelefone* j = telefones(QStringLiteral("102"), QStringLiteral("BETO LTDA"));
    EXPECT_EQ(j->ADOQryConsulta->rowCount(), 0);
    dados(j);
    EXPECT_EQ(j->EdtCodigo->text(), QStringLiteral("102"));
    EXPECT_EQ(j->EdtNome->text(), QStringLiteral("BETO LTDA"));
    EXPECT_TRUE(j->EdtTelefone->text().isEmpty());
    EXPECT_TRUE(j->BtnMdNovo->isEnabled());
    EXPECT_FALSE(j->BtnMdAlterar->isEnabled());
    EXPECT_FALSE(j->BtnMdExcluir->isEnabled());
    novo(j, QStringLiteral("11 4000-1000"));
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
    // The table was empty, so the first phone gets code 1.
    EXPECT_EQ(gravados(102), QStringList{QStringLiteral("1 11 4000-1000//")});
    // the phone shown is the new one, so it can be altered and deleted
    EXPECT_TRUE(j->BtnMdAlterar->isEnabled());
    EXPECT_TRUE(j->BtnMdExcluir->isEnabled());
}

// Each window keeps the person it was opened for: activating one after the
// other opened lists and saves its own person's phones.
TEST_F(BdFrmCdTelefone, DuasJanelasAbertasGravamCadaUmaParaASuaPessoa)
{
    telefone(1, 101, "79 3211-1111");
    RespostasMensagem respostas;
    TFrmCdTelefone* a = telefones(QStringLiteral("101"), QStringLiteral("ANA PAULA"));
    TFrmCdTelefone* b = telefones(QStringLiteral("102"), QStringLiteral("BETO LTDA"));
    // The window of 102 was opened last. If the person were held outside the window, this
    // activation would show and save for 102.
    ativa(a);
    EXPECT_EQ(a->EdtCdPessoa->text(), QStringLiteral("101"));
    EXPECT_EQ(a->EdtConsulta->text(), QStringLiteral("ANA PAULA"));
    EXPECT_EQ(numeros(a), QStringList{QStringLiteral("79 3211-1111")});
    dados(a);
    // Row 1 exists already, so this phone gets code 2. The codes run over the whole table and not
    // per person: the other window's phone takes 3 and the next one saved here takes 4.
    novo(a, QStringLiteral("79 8888-0001"));
    ASSERT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));

    ativa(b);
    EXPECT_TRUE(numeros(b).isEmpty());
    dados(b);
    novo(b, QStringLiteral("11 8888-0002"));
    ASSERT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));

    ativa(a);
    dados(a);
    novo(a, QStringLiteral("79 8888-0003"));
    ASSERT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));

    // Codes 1, 2 and 4 belong to 101 and 3 to 102, which shows that the saves alternated between
    // the windows and each went to its own person.
    EXPECT_EQ(gravados(101), (QStringList{QStringLiteral("1 79 3211-1111//"), QStringLiteral("2 79 8888-0001//"),
                                          QStringLiteral("4 79 8888-0003//")}));
    EXPECT_EQ(gravados(102), QStringList{QStringLiteral("3 11 8888-0002//")});
    lista(a);
    EXPECT_EQ(numeros(a).size(), 3);
}

// Deletion goes by person and number, not by the code of the row shown. Codes 1 and 2 share a
// number and differ only in the extension, so they go together; code 4 has the same number under
// another person and must stay.
TEST_F(BdFrmCdTelefone, ExcluirLevaOsNumerosIguaisDaPessoaEONaoAindaReleALista)
{
    telefone(1, 101, "79 5555-0000", "1");
    telefone(2, 101, "79 5555-0000", "2");
    telefone(3, 101, "79 6666-0000");
    telefone(4, 102, "79 5555-0000");
    RespostasMensagem respostas;
    TFrmCdTelefone* j = telefones(QStringLiteral("101"), QStringLiteral("ANA PAULA"));
    dados(j);
    // The list runs 5555, 5555, 6666, so two steps reach the third row.
    clica(j->BtnMdProximo);
    clica(j->BtnMdProximo);
    ASSERT_EQ(j->EdtTelefone->text(), QStringLiteral("79 6666-0000"));
    // Added behind the window's back: it can appear in the list only if answering No reads the
    // table again.
    telefone(5, 101, "79 1000-0000");

    // The queued answer serves the first question alone; the later deletions queue none and go
    // ahead.
    respostas.respostas.enqueue(QMessageBox::No);
    clica(j->BtnMdExcluir);
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Confirma a exclusão deste telefone?"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Confirmação"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Telefone"), 5);
    // read again, on its first row
    EXPECT_EQ(numeros(j).size(), 4);
    // Code 3 was showing when No was answered. The new list begins with code 5, as "79 1000-0000"
    // sorts before the rest, and the data fields follow it.
    EXPECT_EQ(j->ADOQryConsulta->valor(j->DBGrid1->currentIndex().row(), QStringLiteral("cdTelefone")).toInt(), 5);
    EXPECT_EQ(j->EdtTelefone->text(), QStringLiteral("79 1000-0000"));

    // One step from "79 1000-0000" lands on the first of the two equal numbers.
    clica(j->BtnMdProximo);
    ASSERT_EQ(j->EdtTelefone->text(), QStringLiteral("79 5555-0000"));
    clica(j->BtnMdExcluir);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Telefone excluído com sucesso!"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Informação"));
    // Five rows less the two equal ones leave 3 and 5 here and 4 with the other person.
    EXPECT_EQ(gravados(101), (QStringList{QStringLiteral("3 79 6666-0000//"), QStringLiteral("5 79 1000-0000//")}));
    EXPECT_EQ(gravados(102), QStringList{QStringLiteral("4 79 5555-0000//")});
    EXPECT_EQ(numeros(j), (QStringList{QStringLiteral("79 1000-0000"), QStringLiteral("79 6666-0000")}));
    EXPECT_EQ(j->EdtTelefone->text(), QStringLiteral("79 1000-0000"));
    EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Padrao});

    // the last phones gone, nothing is left to alter or delete
    clica(j->BtnMdExcluir);
    // After each deletion the window shows the first row left, so no Next is needed: code 5 goes
    // with the first click and code 3 with this one.
    clica(j->BtnMdExcluir);
    EXPECT_TRUE(gravados(101).isEmpty());
    EXPECT_TRUE(j->EdtTelefone->text().isEmpty());
    EXPECT_FALSE(j->BtnMdExcluir->isEnabled());
    EXPECT_FALSE(j->BtnMdAlterar->isEnabled());
    EXPECT_TRUE(j->BtnMdNovo->isEnabled());
}

// A phone being typed is not lost when the user looks at another window and
// comes back.
TEST_F(BdFrmCdTelefone, AtivacaoNoMeioDaDigitacaoDeixaODigitado)
{
    TFrmCdTelefone* j = telefones(QStringLiteral("101"), QStringLiteral("ANA PAULA"));
    dados(j);
    clica(j->BtnMdNovo);
    QTest::keyClicks(j->EdtTelefone, QStringLiteral("79 1234"));
    // Activation would normally read the list again and refill the fields; while a new phone is
    // being entered it must leave the tab, the text and the status alone.
    ativa(j);
    EXPECT_EQ(j->PgCtrolMdCadastro->currentWidget(), j->TBSheetMdCadastroDados);
    EXPECT_EQ(j->EdtTelefone->text(), QStringLiteral("79 1234"));
    EXPECT_TRUE(j->BtnMdSalvar->isEnabled());
    EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Novo});
}

// The customer window opens the phone window for the customer shown and,
// active again on its data tab, lists what was added there.
TEST_F(BdFrmCdTelefone, JanelaDeClientesAbreOsTelefonesDoClienteEMostraOQueFoiIncluido)
{
    telefone(1, 101, "79 3211-1111");
    // Puts the phone window's opener under its name before the customer window is asked to open
    // it.
    RegistraCadastros();
    RespostasMensagem respostas;
    // This is the fixture's abre(), which opens the customer window, not the local opener of the
    // first test.
    auto cliente = abre();
    cliente->EdtConsulta->setText(QStringLiteral("ANA"));
    cliente->PgCtrolMdCadastro->setCurrentWidget(cliente->TBSheetMdCadastroDados);
    ASSERT_EQ(cliente->EdtCodigo->text(), QStringLiteral("101"));
    // Starting from exactly one phone lets the count of 2 at the end stand for the one added in
    // between.
    ASSERT_EQ(cliente->CbxTelefone->count(), 1);
    ASSERT_TRUE(cliente->SBtnTelefone->isEnabled());

    QTest::mouseClick(cliente->SBtnTelefone, Qt::LeftButton);
    QPointer<TFrmCdTelefone> j = FrmCdTelefone();
    ASSERT_TRUE(j);
    m_abertas.append(j);
    ativa(j);
    EXPECT_EQ(j->EdtCdPessoa->text(), QStringLiteral("101"));
    EXPECT_EQ(j->EdtConsulta->text(), QStringLiteral("ANA PAULA"));
    dados(j);
    novo(j, QStringLiteral("79 9876-5432"), QStringLiteral("9"), QStringLiteral("CELULAR"));
    ASSERT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));

    // The activation is called by hand as well, so the test does not depend on the window system
    // delivering it.
    QApplication::setActiveWindow(cliente.get());
    cliente->FormActivate();
    EXPECT_EQ(cliente->CbxTelefone->count(), 2);
    // findText() gives -1 when the text is not in the combo box.
    EXPECT_NE(cliente->CbxTelefone->findText(QStringLiteral("79 9876-5432")), -1);
}

}  // namespace
